// Sales invoices and sales notes (the second series): header and line tables.
#include "schema/documentos.h"

namespace schema {

namespace {

// Sales notes keep "Cierre Caja" too (always False there), so both types share one shape.
// On invoices "Facturado" is set by the accounting export.
void documento_factura(Tablas &t, const QString &tipo, const QString &prefijo, bool pedidoServido)
{
    std::vector<db::FieldDef> cabecera = cabecera_venta(true);
    if (pedidoServido)
        cabecera.push_back(db::long_("Pedido Servido"));
    tablas_documento(t, tipo, cabecera, indices_cabecera(prefijo, "Cliente", "CLI"), linea_documento(), prefijo);
}

} // namespace

void tablas_facturas_notas(Tablas &t)
{
    documento_factura(t, "Facturas de Venta", "FDV", true);
    documento_factura(t, "Notas de Venta", "NDV", false);
}

} // namespace schema
