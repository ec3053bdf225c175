// Calculated columns of families, zones, employees, cash registers, sales representatives,
// suppliers and customers.
#include "documents/campos_internos.h"
#include "documents/valores.h"
#include "platform/db/database.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <cmath>

namespace documentos {

namespace {

// Answers a column name and a set of keys with one text per key, for the master tables. Each
// campos_ function compares the name with the wordings it knows and returns nullopt when none
// fits, so the caller learns that the table has no such column. The rows to count or add travel as
// a Filas, a key expression with its FROM and WHERE text, through documentos_de, tesoreria_de or
// extremos_de to the shared helpers. Balances are not queried directly: combina names other
// columns of the same table, so those names must stay in step with the branches that answer them.
QString tabla_sql(const QString &t)
{
    return db::quoted(t);
}

// Lets one branch serve a pair of columns: "Stock Vendido" starts with "Stock" and asks for units,
// while "Importe Vendido" does not and asks for amounts.
bool empieza(const QString &c, const char *prefijo)
{
    return c.startsWith(QLatin1String(prefijo));
}

// ---- families ----

// The units and net amounts of the family's articles on the lines of the types, in order.
QStringList movimientos_familia(const Claves &k, const QStringList &tipos, bool unidades)
{
    // One accumulator serves every type in tipos, so invoices and delivery notes end up in the
    // same figure for each key.
    Movimientos m(k.size());
    // The query groups by currency as well as by family, because amounts in different currencies
    // cannot be added before conversion; a family can therefore return several rows. A line of 10
    // units at 5 with a 10 % discount adds 10 * 5 * (1 - 10 / 100.0) = 45. The 100.0 matters: with
    // 100, a discount stored as an integer would be divided as an integer and 10 / 100 would give
    // 0. The LEFT JOIN keeps lines that have no header, with a null currency.
    for (const QString &tipo : tipos)
        acumula_movimientos(
            k,
            QStringLiteral("SELECT F.\"Codigo\", SUM(M.\"Cantidad\") AS SumaStock, "
                           "SUM(M.\"Cantidad\" * M.\"Precio\" * (1 - (M.\"Descuento\" / 100.0))) AS SumaImporte, "
                           "C.\"Moneda\" FROM \"Familias\" AS F JOIN \"Articulos\" AS A ON A.\"Familia\" = F.\"Codigo\" "
                           "JOIN %1 AS M ON M.\"Articulo\" = A.\"Referencia\" LEFT JOIN %2 AS C ON C.\"Numero\" = M.\"Numero\" "
                           "WHERE %3 GROUP BY F.\"Codigo\", C.\"Moneda\"")
                .arg(tabla_sql(QStringLiteral("Lineas ") + tipo), tabla_sql(QStringLiteral("Cabecera ") + tipo),
                     en_claves(QStringLiteral("F.\"Codigo\""))),
            m);
    // The same accumulated rows hold both figures; unidades chooses which of them becomes the
    // text.
    return m.textos(unidades);
}

// Finds the newest header date among the family's lines, type by type, and keeps the later one.
// Here the header is an inner join, so a line without a header gives no date, although
// movimientos_familia still counts it.
QStringList ultima_fecha_familia(const Claves &k, const QStringList &tipos)
{
    // Starts with one empty text per key; a family without dated documents keeps it.
    QStringList texto(k.size());
    for (const QString &tipo : tipos) {
        // MAX works within one type only, so the callback has to compare the results of the
        // different types.
        por_clave(k,
                  QStringLiteral("SELECT F.\"Codigo\", MAX(C.\"Fecha\") FROM \"Familias\" AS F "
                                 "JOIN \"Articulos\" AS A ON A.\"Familia\" = F.\"Codigo\" "
                                 "JOIN %1 AS M ON M.\"Articulo\" = A.\"Referencia\" "
                                 "JOIN %2 AS C ON C.\"Numero\" = M.\"Numero\" WHERE %3 GROUP BY F.\"Codigo\"")
                      .arg(tabla_sql(QStringLiteral("Lineas ") + tipo), tabla_sql(QStringLiteral("Cabecera ") + tipo),
                           en_claves(QStringLiteral("F.\"Codigo\""))),
                  [&](int p, const db::Query &q) {
                      // A group whose dates are all null gives a null MAX; such a row must leave
                      // the date found for an earlier type as it is.
                      const auto f = fecha_de(q.value(1));
                      if (!f)
                          return;
                      // The text doubles as the running maximum, so it is turned back into a date
                      // before comparing; formatted texts need not sort in date order. With 1
                      // March from the invoices and 5 March from the delivery notes, the second
                      // pass replaces the first; in the reverse order the text stays.
                      QString &t = texto[p];
                      if (t.isEmpty() || *f > a_fecha(t))
                          t = formatea(QVariant(*f));
                  });
    }
    return texto;
}

// ---- zones ----

// The rows of the customers whose zone is the key, at the time of the call.
Filas de_zona(const QString &tabla)
{
    // The key comes from the zone and not from the document: the joins go from the row to its
    // customer and on to the customer's zone. Moving a customer to another zone therefore moves
    // all its past documents too, and rows whose customer has no matching zone drop out.
    Filas f;
    f.clave = QStringLiteral("Z.\"Codigo\"");
    // The text has to end inside its WHERE clause, since pagados appends a further condition to
    // it. M must stay the alias of the document or treasury row, because the shared helpers refer
    // to its columns through M.
    f.desde = QStringLiteral("FROM %1 AS M JOIN \"Clientes\" AS C ON C.\"Codigo\" = M.\"Cliente\" "
                             "JOIN \"Zonas\" AS Z ON Z.\"Codigo\" = C.\"Zona\" WHERE %2")
                  .arg(tabla_sql(tabla), en_claves(f.clave));
    return f;
}

// Narrows treasury rows to those whose state is exactly 'Pagado', so pending ones do not reduce a
// balance. The Filas is taken by value, which leaves the caller's own copy unfiltered. It needs a
// desde that already has a WHERE.
Filas pagados(Filas f)
{
    f.desde += QStringLiteral(" AND M.\"Estado\" = 'Pagado'");
    return f;
}

// ---- shared by the parties ----

// The count and total of a party's documents of tipo: "Nº Total <que>", "Importe Total <que>".
Valores documentos_de(const Claves &k, const QString &c, const QString &que, const QString &tipo, const Filas &desde)
{
    // The wording is matched whole: with que "Notas", the name "Nº Total Notas" is answered here,
    // but "Nº Total Cobros de Notas" is not and goes on to the next helper.
    if (c == QStringLiteral("Nº Total ") + que)
        return cuenta(k, desde);
    if (c == QStringLiteral("Importe Total ") + que)
        return suma_totales(k, tipo, desde);
    return std::nullopt;
}

// The count and amount of a party's treasury rows: "Nº Total <que>", "Importe Total <que>".
Valores tesoreria_de(const Claves &k, const QString &c, const QString &que, const Filas &desde)
{
    // Shares its wording with documentos_de but adds amounts from the rows themselves, where
    // suma_totales needs a document type to work out totals. A que used for both helpers in one
    // table would be answered by whichever is called first.
    if (c == QStringLiteral("Nº Total ") + que)
        return cuenta(k, desde);
    if (c == QStringLiteral("Importe Total ") + que)
        return suma_importes(k, desde);
    return std::nullopt;
}

// The date and total of a party's last and first documents of tipo: "Fecha <ultimo>",
// "Importe <ultimo>", and the same of primero when there is one.
Valores extremos_de(const Claves &k, const QString &c, const QString &ultimo, const QString &primero,
                    const QString &tipo, const Filas &desde)
{
    // The first pass handles the last document and the second the first one; es_ultimo selects
    // both the wording and the end of the date order that extremo looks for.
    for (const bool es_ultimo : {true, false}) {
        const QString &que = es_ultimo ? ultimo : primero;
        // An empty primero means that the table has no columns for a first document. Without this
        // test the bare names "Fecha " and "Importe " would be accepted.
        if (que.isEmpty())
            continue;
        if (c == QStringLiteral("Fecha ") + que)
            return extremo(k, tipo, desde, es_ultimo, QStringLiteral("fecha"));
        if (c == QStringLiteral("Importe ") + que)
            return extremo(k, tipo, desde, es_ultimo, QStringLiteral("total"));
    }
    return std::nullopt;
}

} // namespace

// Each branch pairs a column with the document types that feed it. Invoices and delivery notes are
// read together: a delivery note folded into an invoice by pliega_albaranes leaves just a
// reference line there, so its articles have to be counted from the note's own lines.
Valores campos_familias(const Claves &k, const QString &c)
{
    const QStringList ventas{QStringLiteral("Facturas de Venta"), QStringLiteral("Albaranes de Venta")};
    const QStringList compras{QStringLiteral("Facturas de Compra"), QStringLiteral("Albaranes de Compra")};
    const QStringList notas_venta{QStringLiteral("Notas de Venta")};
    const QStringList notas_compra{QStringLiteral("Notas de Compra")};
    // Sales count up and purchases count down. With 1000 sold, 200 in sales notes, 700 bought and
    // 100 in purchase notes the balance is 1000 + 200 - 700 - 100 = 400.
    if (c == QLatin1String("Saldo Actual"))
        return combina(QStringLiteral("Familias"), k,
                       {{+1, QStringLiteral("Importe Vendido")}, {+1, QStringLiteral("Importe Notas Venta")},
                        {-1, QStringLiteral("Importe Comprado")}, {-1, QStringLiteral("Importe Notas Compra")}});
    if (c == QLatin1String("Stock Vendido") || c == QLatin1String("Importe Vendido"))
        return movimientos_familia(k, ventas, empieza(c, "Stock"));
    if (c == QLatin1String("Stock Comprado") || c == QLatin1String("Importe Comprado"))
        return movimientos_familia(k, compras, empieza(c, "Stock"));
    if (c == QLatin1String("Stock Notas Venta") || c == QLatin1String("Importe Notas Venta"))
        return movimientos_familia(k, notas_venta, empieza(c, "Stock"));
    if (c == QLatin1String("Stock Notas Compra") || c == QLatin1String("Importe Notas Compra"))
        return movimientos_familia(k, notas_compra, empieza(c, "Stock"));
    if (c == QLatin1String("Fecha Ultima Venta"))
        return ultima_fecha_familia(k, ventas);
    if (c == QLatin1String("Fecha Ultima Compra"))
        return ultima_fecha_familia(k, compras);
    return std::nullopt;
}

// Follows the customers' columns at zone level, with de_zona in place of a direct key on the row.
// Tickets take no part, neither as columns nor in the balance.
Valores campos_zonas(const Claves &k, const QString &c)
{
    const QString facturas = QStringLiteral("Facturas de Venta");
    const QString notas = QStringLiteral("Notas de Venta");
    // Charges count up and what was paid counts down: 800 in invoices and 100 in notes, less 500
    // in receipts and 60 collected on notes, leaves 340.
    if (c == QLatin1String("Saldo Actual"))
        return combina(QStringLiteral("Zonas"), k,
                       {{+1, QStringLiteral("Importe Total Facturas")}, {+1, QStringLiteral("Importe Total Notas")},
                        {-1, QStringLiteral("Importe Total Recibos")},
                        {-1, QStringLiteral("Importe Total Cobros de Notas")}});
    // The test is on the optional and not on the list inside it, so a recognised column with no
    // keys still returns its empty list instead of falling through to the next helper.
    if (auto v = documentos_de(k, c, QStringLiteral("Facturas"), facturas,
                               de_zona(QStringLiteral("Cabecera Facturas de Venta"))))
        return v;
    if (auto v = documentos_de(k, c, QStringLiteral("Notas"), notas,
                               de_zona(QStringLiteral("Cabecera Notas de Venta"))))
        return v;
    // Both kinds of money received are filtered by state, so the counts as well as the amounts
    // leave out rows that are not 'Pagado'.
    const Filas recibos = pagados(de_zona(QStringLiteral("Recibos de Clientes")));
    const Filas cobros = pagados(de_zona(QStringLiteral("Cobros de Notas de Venta")));
    if (auto v = tesoreria_de(k, c, QStringLiteral("Recibos"), recibos))
        return v;
    if (auto v = tesoreria_de(k, c, QStringLiteral("Cobros de Notas"), cobros))
        return v;
    // First and last refer to invoices alone; sales notes never supply these dates or amounts.
    const Filas desde = de_zona(QStringLiteral("Cabecera Facturas de Venta"));
    return extremos_de(k, c, QStringLiteral("Ultima Factura"), QStringLiteral("Primera Factura"), facturas, desde);
}

// The balance is what the employee sold in tickets less what the employee was paid: 900 in tickets
// and 250 in payments give 650.
Valores campos_empleados(const Claves &k, const QString &c)
{
    const QString tickets = QStringLiteral("Tickets de Venta");
    const Filas desde = filas_de(QStringLiteral("Cabecera Tickets de Venta"), QStringLiteral("Empleado"));
    const Filas pagos = filas_de(QStringLiteral("Pagos a Empleados"), QStringLiteral("Empleado"), true);
    if (c == QLatin1String("Saldo Actual"))
        return combina(QStringLiteral("Empleados"), k,
                       {{+1, QStringLiteral("Importe Total Tickets")}, {-1, QStringLiteral("Importe Total Pagos")}});
    if (auto v = documentos_de(k, c, QStringLiteral("Tickets"), tickets, desde))
        return v;
    if (auto v = tesoreria_de(k, c, QStringLiteral("Pagos"), pagos))
        return v;
    return extremos_de(k, c, QStringLiteral("Ultimo Ticket"), QStringLiteral("Primer Ticket"), tickets, desde);
}

// A register's balance adds money coming in and subtracts money going out. Each part named here
// has to match "Importe Total " plus a sufijo of the table below, letter for letter; a part that
// no branch answers has no values to add.
Valores campos_cajas(const Claves &k, const QString &c)
{
    if (c == QLatin1String("Saldo Actual"))
        return combina(QStringLiteral("Cajas"), k,
                       {{+1, QStringLiteral("Importe Total Recibos")},
                        {+1, QStringLiteral("Importe Total Ingresos")},
                        {+1, QStringLiteral("Importe Total Cobros Notas Venta")},
                        {-1, QStringLiteral("Importe Total Pagos a Proveedores")},
                        {-1, QStringLiteral("Importe Total Pagos a Representantes")},
                        {-1, QStringLiteral("Importe Total Pagos a Empleados")},
                        {-1, QStringLiteral("Importe Total Gastos")},
                        {-1, QStringLiteral("Importe Total Pagos Notas Compra")}});
    if (auto v = documentos_de(k, c, QStringLiteral("Tickets"), QStringLiteral("Tickets de Venta"),
                               filas_de(QStringLiteral("Cabecera Tickets de Venta"), QStringLiteral("Caja"))))
        return v;
    // The treasury rows booked on the register, by the column's wording.
    struct Fila {
        // The sufijo is the column's wording and the tabla is where its rows live; they can
        // differ, as "Cobros Notas Venta" does from "Cobros de Notas de Venta".
        const char *sufijo;
        const char *tabla;
        // Passed on to filas_de as its third argument; it is false for "Ingresos" and "Gastos" and
        // true for the others.
        bool con_estado;
    };
    static const Fila filas[] = {
        {"Recibos", "Recibos de Clientes", true},
        {"Ingresos", "Ingresos", false},
        {"Pagos a Proveedores", "Pagos a Proveedores", true},
        {"Pagos a Representantes", "Pagos a Representantes", true},
        {"Pagos a Empleados", "Pagos a Empleados", true},
        {"Gastos", "Gastos", false},
        {"Cobros Notas Venta", "Cobros de Notas de Venta", true},
        {"Pagos Notas Compra", "Pagos de Notas de Compra", true},
    };
    // Tries the rows in turn until one recognises the name. The wordings are distinct and compared
    // whole, so the order of the table does not change the answer.
    for (const Fila &f : filas) {
        const QString sufijo = QString::fromUtf8(f.sufijo);
        const Filas desde = filas_de(QString::fromUtf8(f.tabla), QStringLiteral("Caja"), f.con_estado);
        if (auto v = tesoreria_de(k, c, sufijo, desde))
            return v;
    }
    return std::nullopt;
}

// What a representative earns is the commission, not the document total, so the balance uses the
// commission columns. With 120 from invoices, 30 from notes and 100 paid it is 50.
Valores campos_representantes(const Claves &k, const QString &c)
{
    const QString facturas = QStringLiteral("Facturas de Venta");
    const QString notas = QStringLiteral("Notas de Venta");
    const Filas de_facturas = filas_de(QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Representante"));
    const Filas de_notas = filas_de(QStringLiteral("Cabecera Notas de Venta"), QStringLiteral("Representante"));
    const Filas pagos = filas_de(QStringLiteral("Pagos a Representantes"), QStringLiteral("Representante"), true);
    if (c == QLatin1String("Saldo Actual"))
        return combina(QStringLiteral("Representantes"), k,
                       {{+1, QStringLiteral("Importe Comisiones Facturas")},
                        {+1, QStringLiteral("Importe Comisiones Notas")},
                        {-1, QStringLiteral("Importe Total Pagos")}});
    if (auto v = documentos_de(k, c, QStringLiteral("Facturas"), facturas, de_facturas))
        return v;
    // Reads the same invoices as "Importe Total Facturas"; the last argument switches the sum from
    // the document totals to the commissions.
    if (c == QLatin1String("Importe Comisiones Facturas"))
        return suma_totales(k, facturas, de_facturas, true);
    if (auto v = documentos_de(k, c, QStringLiteral("Notas"), notas, de_notas))
        return v;
    if (c == QLatin1String("Importe Comisiones Notas"))
        return suma_totales(k, notas, de_notas, true);
    if (auto v = tesoreria_de(k, c, QStringLiteral("Pagos"), pagos))
        return v;
    // The empty primero leaves out the columns of a first invoice, so a representative has those
    // of the last one only.
    if (auto v = extremos_de(k, c, QStringLiteral("Ultima Factura"), QString(), facturas, de_facturas))
        return v;
    // Tested apart because extremos_de knows just the date and the total; this asks extremo for
    // the commission of that same last invoice.
    if (c == QLatin1String("Comision Ultima Factura"))
        return extremo(k, facturas, de_facturas, true, QStringLiteral("comision"));
    return std::nullopt;
}

// Purchases raise the balance and payments lower it, so a positive figure is what remains to be
// paid: 900 - 600 + 100 - 40 = 360.
Valores campos_proveedores(const Claves &k, const QString &c)
{
    const QString facturas = QStringLiteral("Facturas de Compra");
    const Filas de_facturas = filas_de(QStringLiteral("Cabecera Facturas de Compra"), QStringLiteral("Proveedor"));
    const Filas de_notas = filas_de(QStringLiteral("Cabecera Notas de Compra"), QStringLiteral("Proveedor"));
    const Filas pagos = filas_de(QStringLiteral("Pagos a Proveedores"), QStringLiteral("Proveedor"), true);
    // Payments of purchase notes live in their own table and have their own columns, "Pagos de
    // Notas"; they are not part of "Importe Total Pagos", so the balance has to subtract both.
    const Filas pagos_notas = filas_de(QStringLiteral("Pagos de Notas de Compra"), QStringLiteral("Proveedor"), true);
    if (c == QLatin1String("Saldo Actual"))
        return combina(QStringLiteral("Proveedores"), k,
                       {{+1, QStringLiteral("Importe Total Facturas")}, {-1, QStringLiteral("Importe Total Pagos")},
                        {+1, QStringLiteral("Importe Total Notas")},
                        {-1, QStringLiteral("Importe Total Pagos de Notas")}});
    if (auto v = documentos_de(k, c, QStringLiteral("Facturas"), facturas, de_facturas))
        return v;
    if (auto v = documentos_de(k, c, QStringLiteral("Notas"), QStringLiteral("Notas de Compra"), de_notas))
        return v;
    if (auto v = tesoreria_de(k, c, QStringLiteral("Pagos"), pagos))
        return v;
    if (auto v = tesoreria_de(k, c, QStringLiteral("Pagos de Notas"), pagos_notas))
        return v;
    return extremos_de(k, c, QStringLiteral("Ultima Factura"), QStringLiteral("Primera Factura"), facturas,
                       de_facturas);
}

// Tickets, invoices and sales notes each add their total and subtract what was collected on them.
// With 500 - 450 on tickets, 1000 - 800 on invoices and 200 - 50 on notes the customer owes 400.
Valores campos_clientes(const Claves &k, const QString &c)
{
    const QString facturas = QStringLiteral("Facturas de Venta");
    const Filas de_tickets = filas_de(QStringLiteral("Cabecera Tickets de Venta"), QStringLiteral("Cliente"));
    const Filas de_facturas = filas_de(QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Cliente"));
    const Filas de_notas = filas_de(QStringLiteral("Cabecera Notas de Venta"), QStringLiteral("Cliente"));
    const Filas recibos = filas_de(QStringLiteral("Recibos de Clientes"), QStringLiteral("Cliente"), true);
    const Filas cobros = filas_de(QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Cliente"), true);
    if (c == QLatin1String("Saldo Actual"))
        return combina(QStringLiteral("Clientes"), k,
                       {{+1, QStringLiteral("Importe Total Tickets")},
                        {-1, QStringLiteral("Importe Cobrado en Tickets")},
                        {+1, QStringLiteral("Importe Total Facturas")},
                        {-1, QStringLiteral("Importe Total Recibos")},
                        {+1, QStringLiteral("Importe Total Notas")},
                        {-1, QStringLiteral("Importe Total Cobros de Notas")}});
    if (auto v = documentos_de(k, c, QStringLiteral("Tickets"), QStringLiteral("Tickets de Venta"), de_tickets))
        return v;
    // Tickets have no treasury rows here: the money collected is the "Entrega" column of the
    // ticket header, so this column needs its own query.
    if (c == QLatin1String("Importe Cobrado en Tickets")) {
        // What was handed over, with the decimals of totals, taken from the ticket's currency.
        std::vector<double> suma(size_t(k.size()), 0.0);
        // The rows are not grouped, because each ticket is converted from its own currency before
        // it is added.
        por_clave(k, QStringLiteral("SELECT %1, M.\"Entrega\", M.\"Moneda\" %2").arg(de_tickets.clave, de_tickets.desde),
                  [&](int p, const db::Query &q) {
                      // A ticket without an "Entrega" adds nothing. Each amount is converted and
                      // given the decimals of totals before the addition, so the sum agrees with
                      // the tickets taken one by one.
                      if (!q.value(1).isNull())
                          suma[size_t(p)] += a_doble(
                              en_moneda_principal(simple_de(q.value(1)), int(entero_de(q.value(2))), int(FormatoTotal)));
                  });
        // There is one text per key, in key order; a customer without tickets gets the text of 0.0
        // and not an empty one.
        QStringList r;
        for (double v : suma)
            r << importe(v);
        return r;
    }
    if (auto v = documentos_de(k, c, QStringLiteral("Facturas"), facturas, de_facturas))
        return v;
    if (auto v = documentos_de(k, c, QStringLiteral("Notas"), QStringLiteral("Notas de Venta"), de_notas))
        return v;
    if (auto v = tesoreria_de(k, c, QStringLiteral("Recibos"), recibos))
        return v;
    if (auto v = tesoreria_de(k, c, QStringLiteral("Cobros de Notas"), cobros))
        return v;
    return extremos_de(k, c, QStringLiteral("Ultima Factura"), QStringLiteral("Primera Factura"), facturas,
                       de_facturas);
}

} // namespace documentos
