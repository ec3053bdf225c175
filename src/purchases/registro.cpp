// A supplier's delivery notes registered as one purchase invoice.
#include "purchases/registro.h"

#include "purchases/compras.h"

namespace compras {

using namespace documentos;

// Adapts the purchase side to the shared invoicing of delivery notes: both functions fix the
// document type to purchase invoices. Registration repacks a Registro as a FacturaAlbaranes and
// returns the shared writer's refusal unchanged, with escrita passed straight through.
std::vector<AlbaranPendiente> albaranes_pendientes(db::Database &bd, qint32 proveedor)
{
    return documentos::albaranes_pendientes(bd, schema::tipo_documento(schema::Tipo::FacturasCompra), proveedor);
}

Rechazo registra_albaranes(db::Database &bd, const Registro &r, FacturaEscrita *escrita)
{
    FacturaAlbaranes f;
    f.numero = r.numero;
    f.cabecera = {{QStringLiteral("Fecha"), r.fecha},
                  {QStringLiteral("Proveedor"), r.proveedor},
                  {QStringLiteral("Su Factura"), r.su_factura},
                  {QStringLiteral("Observaciones"), r.observaciones},
                  {QStringLiteral("Forma de Pago"), r.forma_pago},
                  {QStringLiteral("Transportista"), r.transportista},
                  {QStringLiteral("Tipo Portes"), r.tipo_portes}};
    f.albaranes = r.albaranes;
    // Passed beside the chosen numbers so that the writer can tell what changed since the window
    // showed the notes.
    f.mostrados = r.mostrados;
    f.sin_albaranes = QStringLiteral("No hay ningún albarán de compra seleccionado para registrar.");
    f.marca = QStringLiteral("En Factura Compra nº ");
    f.palabra_cobro = QStringLiteral("Factura Compra");
    return guarda_factura_albaranes(bd, schema::tipo_documento(schema::Tipo::FacturasCompra), f, escrita);
}

} // namespace compras
