// Builders of the document windows' descriptions.
#include "documents/doc_descripcion.h"

#include "platform/settings/settings.h"

namespace documentos {

// Sets the fields every box needs and leaves the lookup ones at their defaults; busqueda adds
// those. Texts are read as UTF-8, so titles and field names may carry accents.
CajaDocumento caja(int indice, const char *titulo, const char *campo, ClaseCaja clase, int ancho, int lugar)
{
    CajaDocumento c;
    c.indice = indice;
    c.titulo = QString::fromUtf8(titulo);
    c.campo = QString::fromUtf8(campo);
    c.clase = clase;
    c.ancho = ancho;
    c.lugar = lugar;
    return c;
}

// Takes the box by value and returns it completed, so it can wrap a call to caja directly.
CajaDocumento busqueda(CajaDocumento c, const char *tabla, const char *nombre, const char *busca, bool actualiza,
                       const char *consejo, const char *pista)
{
    c.tabla = QString::fromUtf8(tabla);
    c.campo_nombre = QString::fromUtf8(nombre);
    c.campo_busqueda = QString::fromUtf8(busca);
    c.actualiza = actualiza;
    c.consejo = QString::fromUtf8(consejo);
    c.pista = QString::fromUtf8(pista);
    return c;
}

// A setting that is missing or stored empty both give defecto.
QString impuesto(const char *clave, const char *defecto)
{
    const QString t = settings::read(QStringLiteral("Opciones"), QString::fromLatin1(clave));
    return t.isEmpty() ? QString::fromLatin1(defecto) : t;
}

} // namespace documentos
