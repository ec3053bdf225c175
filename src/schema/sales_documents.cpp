// Quotes, pro-forma invoices, customer orders and sales delivery notes: one header table
// ("Cabecera " + type) and one line table ("Lineas " + type) per type, all of one shape.
#include "schema/documentos.h"

namespace schema {

namespace {

void documento_venta(Tablas &t, const QString &tipo, const QString &prefijo, bool pedidoServido)
{
    std::vector<db::FieldDef> cabecera = cabecera_venta(false);
    if (pedidoServido)
        cabecera.push_back(db::long_("Pedido Servido"));   // the customer order it served
    tablas_documento(t, tipo, cabecera, indices_cabecera(prefijo, "Cliente", "CLI"), linea_documento(), prefijo);
}

} // namespace

void tablas_documentos_venta(Tablas &t)
{
    documento_venta(t, "Presupuestos de Venta", "PDV", false);
    documento_venta(t, "Facturas ProForma", "FP", false);
    documento_venta(t, "Pedidos de Clientes", "PDC", false);
    documento_venta(t, "Albaranes de Venta", "ADV", true);
}

} // namespace schema
