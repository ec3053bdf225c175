/*
 * Maps a document type to the name of its editing window and opens a window by name on a given
 * key. abre_formulario creates the window, hands it the key and the document type and shows it
 * last, so the window has both before it appears. Standard exceptions end here: the window is
 * deleted and the error goes to error_general.
 */
#include "services/abrir.h"

#include "platform/db/database.h"
#include "services/errores.h"
#include "services/ventanas.h"

#include <QGuiApplication>

#include <utility>

namespace {

// The hourglass while a window is created and shown; the normal pointer again after.
class PunteroEspera {
public:
    PunteroEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PunteroEspera()
    {
        // Restores only while an override is still set, since other code may have removed it
        // during the opening.
        if (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
};

} // namespace

QString formulario_documento(const QString &tipo)
{
    static const std::pair<const char *, const char *> tabla[] = {
        {"Tickets de Venta", "frmTicketVentas"},
        {"Presupuestos de Venta", "frmDocVentas"},
        {"Facturas ProForma", "frmDocVentas"},
        {"Pedidos de Clientes", "frmDocVentas"},
        {"Albaranes de Venta", "frmDocVentas"},
        {"Facturas de Venta", "frmFacVentas"},
        {"Notas de Venta", "frmFacVentas"},
        {"Pedidos a Proveedores", "frmDocCompras"},
        {"Albaranes de Compra", "frmDocCompras"},
        {"Facturas de Compra", "frmFacCompras"},
        {"Notas de Compra", "frmFacCompras"},
        {"Recibos de Clientes", "frmRecibosPagos"},
        {"Pagos a Proveedores", "frmRecibosPagos"},
        {"Pagos a Representantes", "frmRecibosPagos"},
        {"Pagos a Empleados", "frmRecibosPagos"},
        {"Cobros de Notas de Venta", "frmRecibosPagos"},
        {"Pagos de Notas de Compra", "frmRecibosPagos"},
        {"Partes de Asistencia", "frmPartesAsistencia"},
        {"Ingresos", "frmIngresosGastos"},
        {"Gastos", "frmIngresosGastos"},
    };
    // The comparison is exact, case included. Several types share one window, so the name returned
    // does not identify the type.
    for (const auto &[documento, ventana] : tabla)
        if (tipo == QLatin1String(documento))
            return QLatin1String(ventana);
    return {};
}

void abre_formulario(const QString &nombre, const QString &clave, const QString &tipo)
{
    if (tipo == QLatin1String("[Ninguno]"))
        return;
    Ventana *ventana = nullptr;
    try {
        // Lives inside the try, so it is destroyed before the catch runs and the error is reported
        // under the normal pointer.
        PunteroEspera espera;
        ventana = crea_ventana(nombre);
        if (!ventana)
            throw db::Error(0, QStringLiteral("No existe ninguna ventana llamada '%1'").arg(nombre));
        ventana->CodigoBusqueda = clave;
        if (!tipo.isEmpty())
            ventana->NombreDocumento = tipo;
        muestra_ventana(ventana);
    } catch (const std::exception &e) {
        // Still null when crea_ventana failed; deleting null does nothing.
        delete ventana;
        error_general(e);
    }
}
