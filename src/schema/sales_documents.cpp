// Quotes, pro-forma invoices, customer orders and sales delivery notes: one header table
// ("Cabecera " + type) and one line table ("Lineas " + type) per type, all of one shape.
#include "schema/documentos.h"

namespace schema {

void tablas_documentos_venta(Tablas &t)
{
    documento_venta(t, "Presupuestos de Venta", "PDV", false, false);
    documento_venta(t, "Facturas ProForma", "FP", false, false);
    documento_venta(t, "Pedidos de Clientes", "PDC", false, false);
    documento_venta(t, "Albaranes de Venta", "ADV", false, true);
}

} // namespace schema
