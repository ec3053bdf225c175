/*
 * Opens an editing window by name: it is created, given its search key and document type, and
 * shown last, so both are in place when it appears. An exception on the way ends in an error
 * message, with the window deleted.
 */
#include "services/ventanas/abrir.h"

#include "platform/db/database.h"
#include "schema/tipos_documento.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"

namespace servicios {

QString formulario_documento(const QString &tipo)
{
    return ventana_de_documento(tipo);
}

void abre_formulario(const QString &nombre, const QString &clave, const QString &tipo)
{
    if (tipo == QLatin1String("[Ninguno]"))
        return;
    Ventana *ventana = nullptr;
    try {
        // It lives inside the try block, so it has ended before the handler below shows the error.
        PunteroEspera espera;
        ventana = crea_ventana(nombre);
        if (!ventana)
            throw db::Error(0, QStringLiteral("No existe ninguna ventana llamada '%1'").arg(nombre));
        ventana->CodigoBusqueda = clave;
        if (!tipo.isEmpty()) {
            // The type comes as a list row's text: its catalogue entry, or no window.
            ventana->NombreDocumento = &schema::tipo_documento(tipo);
        }
        muestra_ventana(ventana);
    } catch (const std::exception &e) {
        delete ventana;
        error_general(e);
    }
}

void aviso_sin_programa(const QString &que, const QString &programa)
{
    mensaje(QStringLiteral("No se ha podido abrir ") + que + QStringLiteral(" en ") + programa + u'.', Icono::Exclamacion);
}

} // namespace servicios
