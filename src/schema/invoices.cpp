// Sales invoices and sales notes (the second series): header and line tables.
#include "schema/documentos.h"

namespace schema {

// Sales notes keep "Cierre Caja" too (always False there), so both types share one shape.
// On invoices "Facturado" is set by the accounting export.
void tablas_facturas_notas(Tablas &t)
{
    documento_venta(t, "Facturas de Venta", "FDV", true, true);
    documento_venta(t, "Notas de Venta", "NDV", true, false);
}

} // namespace schema
