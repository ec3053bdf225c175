// Building the rows of a master window's description.
#include "masters/descripcion_fichero.h"

#include "services/busquedas.h"
#include "services/formatos.h"

namespace maestros {

CampoFichero campo_fichero(int indice, const char *campo, const char *etiqueta, int pestana, int ancho,
                           TeclasCampo teclas, TipoCampo tipo, const char *grupo)
{
    CampoFichero c;
    c.indice = indice;
    c.campo = QString::fromUtf8(campo);
    c.etiqueta = QString::fromUtf8(etiqueta);
    c.pestana = pestana;
    c.ancho = ancho;
    c.teclas = teclas;
    c.tipo = tipo;
    c.grupo = QString::fromUtf8(grupo);
    return c;
}

CampoFichero busqueda(CampoFichero c, const char *tabla, const char *pista)
{
    c.tabla_busqueda = QString::fromUtf8(tabla);
    c.pista = QString::fromUtf8(pista);
    return c;
}

CampoFichero lista(int indice, const char *campo, const char *etiqueta, int pestana, const char *grupo,
                   QStringList opciones, QStringList codigos, const char *nuevo, int otra)
{
    CampoFichero c = campo_fichero(indice, campo, etiqueta, pestana, 1, TeclasCampo::Cualquiera, TipoCampo::Lista, grupo);
    c.opciones = std::move(opciones);
    c.codigos = std::move(codigos);
    c.valor_nuevo = QString::fromUtf8(nuevo);
    c.opcion_otra = otra;
    return c;
}

QString nombre_de_codigo(const QString &tabla, const QVariant &codigo, const QString &campo, bool con_codigo)
{
    const QString texto = servicios::formatea(codigo).trimmed();
    if (texto.isEmpty())
        return QString();
    if (texto != QLatin1String("0"))
        return servicios::busca_campo(tabla, codigo, campo, con_codigo, true);
    // No code at all, unless a record 0 is stored.
    if (!servicios::existe_registro(tabla, codigo))
        return QString();
    return servicios::busca_campo(tabla, codigo, campo, con_codigo);
}

} // namespace maestros
