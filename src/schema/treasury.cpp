// Collections and payments, income and expenses.
#include "schema/grupos.h"

namespace schema {

using namespace db;

namespace {

// The collection and payment record. The key comes first and "Vencimiento" second: the numbering
// reads the first field and the search dialog lists the first two.
TableDef recibos_pagos(const QString &tabla, const QString &clave, const QString &parte, const QString &enlace,
                       const QString &prefijo, const QString &indice_clave = {})
{
    return {tabla,
            une({{
                     long_(clave),
                     dateTime("Vencimiento"),
                     integer("Moneda"),
                     single("Importe"),
                     text("Maquina", 15),
                     long_(parte),
                     long_("Caja"),
                     dateTime("Fecha Libramiento"),
                     // "Pendiente", "Pagado" or "Remesa".
                     text("Estado", 10),
                     text("Lugar Libramiento", 40),
                     long_(enlace),
                     integer("Orden"),
                     text("Descripcion", 40),
                     text("Clausulas", 40),
                 },
                 banco_completo(),
                 {memo("Observaciones"), text("IBAN", 4, QString())}}),
            {{indice_clave.isEmpty() ? prefijo + "_NUM" : indice_clave, {clave}, true},
             {prefijo + "_VEN", {"Vencimiento"}},
             // Lookups by party and by document (statistics, a document's collections).
             {prefijo + "_PAR", {parte}},
             {prefijo + "_DOC", {enlace}}}};
}

TableDef ingresos_gastos(const QString &tabla, const QString &clave, const QString &prefijo)
{
    return {tabla,
            {
                long_(clave),
                dateTime("Fecha"),
                integer("Moneda"),
                single("Importe"),
                text("Maquina", 15),
                long_("Caja"),
                text("Causante", 40),
                text("Descripcion", 40),
                memo("Observaciones"),
            },
            {{prefijo + "_NUM", {clave}, true}, {prefijo + "_FEC", {"Fecha"}}}};
}

} // namespace

void tablas_tesoreria(Tablas &t)
{
    t.push_back(recibos_pagos("Recibos de Clientes", "Numero Recibo", "Cliente", "Factura", "RDC", "RDC_NUM"));
    t.push_back(recibos_pagos("Cobros de Notas de Venta", "Numero Cobro", "Cliente", "Factura", "CNV"));
    t.push_back(recibos_pagos("Pagos a Proveedores", "Numero Pago", "Proveedor", "Factura", "PAP"));
    t.push_back(recibos_pagos("Pagos de Notas de Compra", "Numero Pago", "Proveedor", "Factura", "PNC"));
    t.push_back(recibos_pagos("Pagos a Representantes", "Numero Pago", "Representante", "Factura", "PAR"));
    t.push_back(recibos_pagos("Pagos a Empleados", "Numero Pago", "Empleado", "Parte Trabajo", "PAE"));
    t.push_back(ingresos_gastos("Ingresos", "Numero Ingreso", "ING"));
    t.push_back(ingresos_gastos("Gastos", "Numero Gasto", "GAS"));
}

} // namespace schema
