// A supplier's delivery notes registered as one purchase invoice.
#include "purchases/registro.h"

#include "purchases/compras.h"

namespace compras {

using namespace documentos;

std::vector<AlbaranPendiente> albaranes_pendientes(db::Database &bd, qint32 proveedor)
{
    return documentos::albaranes_pendientes(bd, tipo_documento(Facturas), proveedor);
}

Rechazo registra_albaranes(db::Database &bd, const Registro &r)
{
    const QVariantMap cabecera{{QStringLiteral("Fecha"), r.fecha},
                               {QStringLiteral("Proveedor"), r.proveedor},
                               {QStringLiteral("Su Factura"), r.su_factura},
                               {QStringLiteral("Observaciones"), r.observaciones},
                               {QStringLiteral("Forma de Pago"), r.forma_pago},
                               {QStringLiteral("Transportista"), r.transportista},
                               {QStringLiteral("Tipo Portes"), r.tipo_portes},
                               {QStringLiteral("Gastos"), r.gastos},
                               {QStringLiteral("Portes"), r.portes}};
    return guarda_factura_albaranes(bd, tipo_documento(Facturas), r.numero, cabecera, r.albaranes,
                                    QStringLiteral("No hay ningún albarán de compra seleccionado para registrar."));
}

} // namespace compras
