// Calculated columns of the document headers: cost, profit, quantities, lines, what was collected
// or paid and what is pending, the tickets an invoice includes.
#include "calculations/campos_internos.h"
#include "calculations/totales_lote.h"
#include "calculations/valores.h"
#include "platform/db/database.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QHash>

using namespace servicios;

namespace calculos {

namespace {

// The types that share one set of rules. Cinco is what grupo_de returns for a type it does not
// test: Presupuestos, ProForma, PedidosClientes, AlbaranesVenta and Partes among the tables
// columna sends here. A document type added to that list would also land there.
enum class Grupo { Cinco, Tickets, FacturasVenta, NotasVenta, FacturasCompra, NotasCompra };

Grupo grupo_de(const QString &tipo)
{
    if (tipo == schema::nombre_tipo(schema::Tipo::Tickets))
        return Grupo::Tickets;
    if (tipo == schema::nombre_tipo(schema::Tipo::FacturasVenta))
        return Grupo::FacturasVenta;
    if (tipo == schema::nombre_tipo(schema::Tipo::NotasVenta))
        return Grupo::NotasVenta;
    if (tipo == schema::nombre_tipo(schema::Tipo::FacturasCompra))
        return Grupo::FacturasCompra;
    if (tipo == schema::nombre_tipo(schema::Tipo::NotasCompra))
        return Grupo::NotasCompra;
    return Grupo::Cinco;
}

QString lineas_de(const QString &tipo)
{
    // Ends in the WHERE condition, so callers can add their own grouping or order directly after
    // it.
    return filas_de(QStringLiteral("Lineas ") + tipo, QStringLiteral("Numero")).desde;
}

// One aggregate over each document's lines, taken as the query gives it.
std::vector<double> agregado(const Claves &k, const QString &tipo, const QString &expresion)
{
    // A document without lines forms no group in the query and keeps the 0 set here.
    std::vector<double> v(size_t(k.size()), 0.0);
    por_clave(k, QStringLiteral("SELECT M.\"Numero\", %1 ").arg(expresion) + lineas_de(tipo) +
                     QStringLiteral(" GROUP BY M.\"Numero\""),
              [&](int p, const db::Query &q) { v[size_t(p)] = valor_consulta(q.value(1)); });
    return v;
}

// The currency of each document, by its number.
QHash<qint32, int> monedas_de(const QString &tipo, const Claves &k)
{
    // Documents whose header is not found are left out of the map; the callers then take the main
    // currency.
    QHash<qint32, int> m;
    por_clave(k,
              QStringLiteral("SELECT M.\"Numero\", M.\"Moneda\" ") +
                  filas_de(QStringLiteral("Cabecera ") + tipo, QStringLiteral("Numero")).desde,
              [&](int, const db::Query &q) { m.insert(qint32(entero_de(q.value(0))), int(entero_de(q.value(1)))); });
    return m;
}

// Each document's lines' cost, taken from its currency to the main one.
std::vector<double> coste(const Claves &k, const QString &tipo)
{
    // The lines share the currency of their header, so they are summed in it and converted once
    // per document. For example, 2 units at 10 and 1 at 5 make 25 before the conversion.
    std::vector<double> v = agregado(k, tipo, QStringLiteral("SUM(M.\"Cantidad\" * M.\"Coste\") AS SumaCoste"));
    const QHash<qint32, int> monedas = monedas_de(tipo, k);
    for (int i = 0; i < k.size(); ++i) {
        const qint32 n = qint32(k.valores.at(i).toLongLong());
        v[size_t(i)] = a_moneda_principal(v[size_t(i)], monedas.value(n, int(G.MonedaPrincipal)));
    }
    return v;
}

QStringList como_importes(const std::vector<double> &v)
{
    QStringList r;
    for (double x : v)
        r << importe(x);
    return r;
}

QStringList como_cantidades(const std::vector<double> &v)
{
    QStringList r;
    for (double x : v)
        r << formatea(QVariant(x), int(FormatoCantidades));
    return r;
}

// A component of each document's totals, as componente_total_documento gives it.
QStringList componente_de(const schema::TipoDocumento &tipo, const Claves &k, const QString &componente)
{
    // The key array itself serves as the subquery of document numbers, so the header table is not
    // needed to select them.
    const auto totales = totales_de(tipo, QStringLiteral("SELECT value FROM json_each(?)"), {k.json});
    const TotalesDocumento ninguno;
    QStringList r;
    for (const QVariant &v : k.valores) {
        // A number absent from the result, which includes every number when totales_de fails,
        // takes the components of an empty total instead of stopping the column.
        const auto it = totales.find(qint32(v.toLongLong()));
        r << texto_componente(it == totales.end() ? ninguno : it->second, componente);
    }
    return r;
}

// A component less a column of the same table.
QStringList componente_menos(const QString &tabla, const schema::TipoDocumento &tipo, const Claves &k,
                             const QString &componente, const QString &nombre_columna)
{
    // Both sides are read back from their shown texts, so the difference matches the two figures
    // on screen: a total of 121.00 with 50.00 collected leaves 71.00.
    const QStringList a = componente_de(tipo, k, componente);
    const QStringList b = columna(tabla, k, nombre_columna);
    std::vector<double> v;
    for (int i = 0; i < k.size(); ++i)
        v.push_back(a_doble(a.at(i)) - a_doble(b.at(i)));
    return como_importes(v);
}

// The sum of the paid collections or payments of each document, each in the main currency.
QStringList pagado(const Claves &k, const QString &tabla_tesoreria)
{
    // Rows are matched by their "Factura" column for invoices and notes alike; the table passed in
    // tells them apart. Only rows in the state 'Pagado' count, so a document with none gives a
    // zero amount.
    return suma_importes(k, filas_de(tabla_tesoreria, QStringLiteral("Factura"), true));
}

// The cost of an invoice or a note: its lines', and each embedded delivery note's own cost.
QStringList coste_con_albaranes(const QString &tipo, const Claves &k)
{
    // One line kept from the query until the delivery notes' costs are known: p is the document's
    // position in the keys, and numero is filled in only when the line stands for a delivery note.
    struct Linea {
        int p;
        bool albaran;
        qint32 numero;
        QVariant coste;
    };
    std::vector<Linea> lineas;
    std::vector<qint32> albaranes;
    // The lines are read once and the delivery notes only collected, so that their costs can be
    // worked out in one batch afterwards instead of with queries for each line.
    por_clave(k,
              QStringLiteral("SELECT M.\"Numero\", M.\"Articulo\", (M.\"Cantidad\" * M.\"Coste\") AS SumaCoste ") +
                  lineas_de(tipo) + QStringLiteral(" ORDER BY M.\"Numero\", M.\"Linea\""),
              [&](int p, const db::Query &q) {
                  const QVariant articulo = q.value(1);
                  Linea l{p, es_linea_albaran(articulo), 0, q.value(2)};
                  if (l.albaran) {
                      // A delivery note line carries the note's number inside its article text,
                      // and its own quantity and cost are then left out of the sum.
                      l.numero = numero_albaran_linea(articulo.toString());
                      albaranes.push_back(l.numero);
                  }
                  lineas.push_back(std::move(l));
              });
    QHash<qint32, double> coste_albaran;
    if (!albaranes.empty()) {
        QVariantList numeros;
        for (qint32 n : albaranes)
            numeros << qint64(n);
        // A note that appears on several lines is worked out once here, but its cost is still
        // added for each of those lines.
        const Claves ka = claves_numericas(numeros);
        const QStringList c = columna(schema::cabecera_de(schema::Tipo::AlbaranesVenta), ka, QStringLiteral("Coste"));
        for (int i = 0; i < ka.size(); ++i)
            coste_albaran.insert(qint32(ka.valores.at(i).toLongLong()), a_doble(c.at(i)));
    }
    const QHash<qint32, int> monedas = monedas_de(tipo, k);
    std::vector<double> v(size_t(k.size()), 0.0);
    for (const Linea &l : lineas) {
        const int moneda = monedas.value(qint32(k.valores.at(l.p).toLongLong()), int(G.MonedaPrincipal));
        // A delivery note's cost comes from its own "Coste" column, already in the main currency,
        // so it must not be converted again; the other lines are in the document's currency. Lines
        // worth 20 and a note that cost 35 give 55 when the invoice is in the main currency.
        v[size_t(l.p)] += l.albaran ? coste_albaran.value(l.numero) : a_moneda_principal(valor_consulta(l.coste), moneda);
    }
    return como_importes(v);
}

// What was collected on each ticket: what was handed over, but no more than its total unless it
// is an account ticket (the change given back is not collected).
QStringList cobrado_tickets(const Claves &k)
{
    // hay tells a ticket that was found from one that was not, which a zero amount alone could not
    // do.
    struct Ticket {
        bool hay = false;
        bool cuenta = false;
        double entrega = 0;
        int moneda = 0;
    };
    std::vector<Ticket> t(size_t(k.size()));
    por_clave(k,
              QStringLiteral("SELECT M.\"Numero\", M.\"Cuenta\", M.\"Entrega\", M.\"Moneda\" ") +
                  filas_de(schema::cabecera_de(schema::Tipo::Tickets), QStringLiteral("Numero")).desde,
              [&](int p, const db::Query &q) {
                  t[size_t(p)] = {true, q.value(1).toBool(), doble_de(q.value(2)), int(entero_de(q.value(3)))};
              });
    // One missing ticket makes the whole call fail, for the other keys too. The check comes before
    // the totals, which would give an empty total for that ticket and hide that it is missing.
    for (const Ticket &x : t)
        if (!x.hay)
            throw db::Error(db::ErrNoCurrentRecord, QStringLiteral("No hay un registro activo."));
    const QStringList totales = componente_de(schema::tipo_documento(schema::Tipo::Tickets), k, QStringLiteral("Total"));
    QStringList r;
    for (int i = 0; i < k.size(); ++i) {
        const Ticket &x = t[size_t(i)];
        double valor = importe_registro(x.entrega, x.moneda);
        // With a total of 18.50 and 20 handed over, an ordinary ticket counts 18.50 as collected
        // and an account ticket 20. The amount handed over is taken through its currency first, so
        // that it can be compared with the total.
        if (!x.cuenta) {
            const double total = a_doble(totales.at(i));
            if (valor > total)
                valor = total;
        }
        r << importe(valor);
    }
    return r;
}

QStringList tickets_incluidos(const QString &enlaces, const Claves &k)
{
    QStringList r(k.size());
    por_clave(k,
              QStringLiteral("SELECT M.\"Numero Factura\", M.\"Numero Ticket\" %1 "
                             "ORDER BY M.\"Numero Factura\", M.\"Numero Ticket\"")
                  .arg(filas_de(enlaces, QStringLiteral("Numero Factura")).desde),
              [&](int p, const db::Query &q) {
                  // The query's order makes the list ascending, as in "12,15,18", and the comma
                  // goes in only when there is already a number. An invoice without tickets keeps
                  // the empty text.
                  QString &s = r[p];
                  if (!s.isEmpty())
                      s += QLatin1Char(',');
                  s += formatea(entero_de(q.value(1)));
              });
    return r;
}

} // namespace

Valores campos_documento(const QString &tabla, const Claves &k, const QString &c)
{
    // "Cabecera Tickets" becomes "Tickets"; the table must start with that nine-character prefix.
    const QString tipo = tabla.mid(9);   // without "Cabecera "
    const schema::TipoDocumento &entrada = schema::tipo_documento(tipo);
    const Grupo g = grupo_de(tipo);
    // Leaves out the purchase groups, so quantity and line count columns asked of them end as
    // nullopt.
    const bool ventas = g == Grupo::Cinco || g == Grupo::Tickets || g == Grupo::FacturasVenta || g == Grupo::NotasVenta;

    if (ventas && c == QLatin1String("Total Cantidad"))
        return como_cantidades(agregado(k, tipo, QStringLiteral("SUM(M.\"Cantidad\") AS SumaCantidad")));
    if (ventas && c == QLatin1String("Numero Lineas"))
        return como_cantidades(agregado(k, tipo, QStringLiteral("COUNT(M.\"Linea\") AS NumeroLinea")));

    switch (g) {
    case Grupo::Cinco:
    case Grupo::Tickets:
        if (c == QLatin1String("Coste"))
            return como_importes(coste(k, tipo));
        // The profit starts from the base for tickets and from the net sum for the other types,
        // less the "Coste" column of the same table.
        if (c == QLatin1String("Beneficio"))
            return componente_menos(tabla, entrada, k,
                                    g == Grupo::Tickets ? QStringLiteral("Base Imponible") : QStringLiteral("Suma Neto"),
                                    QStringLiteral("Coste"));
        if (g == Grupo::Tickets && c == QLatin1String("Total Cobrado"))
            return cobrado_tickets(k);
        // Goes through the "Total Cobrado" column, so a ticket that does not exist throws here as
        // well.
        if (g == Grupo::Tickets && c == QLatin1String("Pendiente Cobro"))
            return componente_menos(tabla, entrada, k, QStringLiteral("Total"), QStringLiteral("Total Cobrado"));
        return std::nullopt;
    case Grupo::FacturasVenta:
    case Grupo::NotasVenta:
        // Unlike the groups above, these documents can embed delivery notes, whose cost must be
        // added to that of the ordinary lines.
        if (c == QLatin1String("Coste"))
            return coste_con_albaranes(tipo, k);
        if (c == QLatin1String("Beneficio"))
            return componente_menos(tabla, entrada, k, QStringLiteral("Suma Neto"), QStringLiteral("Coste"));
        if (c == QLatin1String("Total Cobrado"))
            return pagado(k, entrada.tabla_cobros);
        if (c == QLatin1String("Pendiente Cobro"))
            return componente_menos(tabla, entrada, k, QStringLiteral("Total"), QStringLiteral("Total Cobrado"));
        // The link table is read only for types marked as having tickets; for the others the
        // column counts as unknown and shows empty.
        if (entrada.con_tickets && c == QLatin1String("Tickets Incluidos"))
            return tickets_incluidos(entrada.tabla_tickets, k);
        return std::nullopt;
    case Grupo::FacturasCompra:
    case Grupo::NotasCompra:
        // For purchases the field tabla_cobros names the table of payments, so the same sum serves
        // both directions.
        if (c == QLatin1String("Total Pagado"))
            return pagado(k, entrada.tabla_cobros);
        if (c == QLatin1String("Pendiente Pago"))
            return componente_menos(tabla, entrada, k, QStringLiteral("Total"), QStringLiteral("Total Pagado"));
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace calculos
