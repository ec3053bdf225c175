// Collections and payments, income and expenses.
#include "schema/grupos.h"
#include "schema/tablas_tesoreria.h"

namespace schema {

using namespace db;

namespace {

namespace R = campos_recibo;

// The collection and payment record. The key comes first and "Vencimiento" second: the numbering
// reads the first field and the search dialog lists the first two.
TableDef recibos_pagos(const QString &tabla, const QString &clave, const QString &parte, const QString &enlace,
                       const QString &prefijo, const QString &indice_clave = {})
{
    return {tabla,
            une({{
                     long_(clave),
                     dateTime(R::Vencimiento),
                     integer(R::Moneda),
                     dinero(R::Importe),
                     text(R::Maquina, 15),
                     long_(parte),
                     long_(R::Caja),
                     dateTime(R::FechaLibramiento),
                     // "Pendiente", "Pagado" or "Remesa".
                     text(R::Estado, 10),
                     text(R::LugarLibramiento, 40),
                     long_(enlace),
                     integer(R::Orden),
                     text(R::Descripcion, 40),
                     text(R::Clausulas, 40),
                 },
                 banco_completo(),
                 {memo(R::Observaciones), text(R::IBAN, 4, QString())}}),
            {{indice_clave.isEmpty() ? prefijo + "_NUM" : indice_clave, {clave}, true},
             {prefijo + "_VEN", {R::Vencimiento}},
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
                dinero("Importe"),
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
    // Each table as its catalogue entry names it, with the prefix of its indexes.
    const auto recibos = [&t](Tesoreria e, const char *prefijo, const char *indice_clave = "") {
        const TablaTesoreria &d = tabla_tesoreria(e);
        t.push_back(recibos_pagos(d.nombre, d.clave, d.campo_tercero, d.enlace, prefijo, indice_clave));
    };
    const auto movimientos = [&t](Tesoreria e, const char *prefijo) {
        const TablaTesoreria &d = tabla_tesoreria(e);
        t.push_back(ingresos_gastos(d.nombre, d.clave, prefijo));
    };
    recibos(Tesoreria::Recibos, "RDC", "RDC_NUM");
    recibos(Tesoreria::CobrosNotas, "CNV");
    recibos(Tesoreria::PagosProveedores, "PAP");
    recibos(Tesoreria::PagosNotas, "PNC");
    recibos(Tesoreria::PagosRepresentantes, "PAR");
    recibos(Tesoreria::PagosEmpleados, "PAE");
    movimientos(Tesoreria::Ingresos, "ING");
    movimientos(Tesoreria::Gastos, "GAS");
    // A bank file whose receipts are marked as remitted and that does not yet stand under its name
    // ("Fichero", as the workstation "Puesto" that wrote it reaches it): its bytes (one a character),
    // kept until it does, with what the user is shown of it (when it was written, its charge date,
    // debits and total in the file's currency). Whoever is putting it in place holds it: a computer,
    // its process and the moment its hold lapses, so that no two workstations write it.
    t.push_back({FicherosBancoPendientes,
                 {counter("Id"), memo("Fichero"), text("Puesto", 64), boolean("Reemplazar"), memo("Contenido"),
                  dateTime("Fecha"), dateTime("Cargo"), long_("Recibos"), dinero("Total"), byte_("Moneda"),
                  text("Tomado Por", 64), long_("Proceso"), dateTime("Tomado Hasta")},
                 {{"FBP_ID", {"Id"}, true, true}}});
}

} // namespace schema
