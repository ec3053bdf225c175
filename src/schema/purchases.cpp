// Supplier orders, purchase delivery notes, purchase invoices and purchase notes: one header
// table and one line table per type, of one shape; only the supplier's reference field is named
// after the type, and the documents that can receive an order carry "Pedido Recibido".
#include "schema/documentos.h"

namespace schema {

namespace {

std::vector<db::FieldDef> cabecera_compra(const QString &suReferencia)
{
    return {
        db::long_("Numero"),
        db::dateTime("Fecha"),
        db::integer("Moneda"),
        db::long_("Proveedor"),
        db::text(suReferencia, 25),       // the supplier's own number of the document
        db::memo("Observaciones"),
        db::long_("Forma de Pago"),
        db::text("Transportista", 17),
        db::text("Tipo Portes", 1),       // "D" or "P"
        db::boolean("Facturado"),
        db::text("Documento", 50),
        db::single("Descuento PP"),
        dinero("Gastos"),
        dinero("Portes"),
    };
}

// The document line with the machine the goods are for; on invoices and notes "Articulo" may be
// "ALBARA" + the number of a registered delivery note.
std::vector<db::FieldDef> lineas_compra()
{
    std::vector<db::FieldDef> f = linea_documento();
    f.push_back(db::text("Maquina", 15));
    return f;
}

void documento_compra(Tablas &t, const QString &tipo, const QString &prefijo,
                      const QString &suReferencia, bool pedidoRecibido)
{
    // "Pedido Recibido": the supplier order it received.
    tablas_documento_parte(t, tipo, prefijo, cabecera_compra(suReferencia), pedidoRecibido ? "Pedido Recibido" : "",
                           "Proveedor", "PRO", lineas_compra());
}

} // namespace

void tablas_compras(Tablas &t)
{
    documento_compra(t, "Pedidos a Proveedores", "PAP", "Su Pedido", false);
    documento_compra(t, "Albaranes de Compra", "ADC", "Su Albaran", true);
    documento_compra(t, "Facturas de Compra", "FDC", "Su Factura", true);
    documento_compra(t, "Notas de Compra", "NDC", "Su Nota", false);
}

} // namespace schema
