// Point-of-sale tickets, and the tickets that a cash closing put into each closing invoice.
#include "schema/documentos.h"

namespace schema {

void tablas_tickets(Tablas &t)
{
    t.push_back({"Cabecera Tickets de Venta", {
        db::long_("Numero"),
        db::dateTime("Fecha"),            // date of the last save
        db::dateTime("Hora"),             // its time of day
        db::integer("Moneda"),
        db::long_("Cliente"),
        db::long_("Caja"),
        db::long_("Empleado"),
        db::text("Maquina", 15),
        db::boolean("Cuenta"),            // payment on account
        db::text("Forma de Pago", 10),    // "Efectivo" or "Tarjeta", not a payment-method code
        dinero("Entrega"),
        db::memo("Observaciones"),
        db::single("Descuento PP"),
        db::boolean("Aplazado"),
        db::boolean("Facturado"),
        db::text("Documento", 50),
    }, {
        {"CTDV_NUM", {"Numero"}, true, true},
        {"CTDV_CAJ", {"Caja", "Facturado"}, false, false},
        {"CTDV_FEC", {"Fecha"}, false, false},
        {"CTDV_CLI", {"Cliente", "Fecha"}, false, false},   // a customer's tickets
    }});

    // Prices include VAT; "RE" is always 0.
    t.push_back({"Lineas Tickets de Venta", linea_documento(), indices_lineas("TDV")});

    // Read by query on either field.
    t.push_back({"Tickets en Facturas de Venta", {
        db::long_("Numero Factura"),
        db::long_("Numero Ticket"),
    }, {
        {"TEFDV_FAC", {"Numero Factura", "Numero Ticket"}, false, false},
        {"TEFDV_TIC", {"Numero Ticket"}, false, false},
    }});
}

} // namespace schema
