// Calculated columns of the document headers: cost, profit, quantities, lines, what was collected
// or paid and what is pending, the tickets an invoice includes.
#include "documents/campos_internos.h"
#include "documents/totales_lote.h"
#include "documents/valores.h"
#include "platform/db/database.h"
#include "services/formatos.h"

namespace documentos {

namespace {

// Computes one named column for a whole batch of documents and returns it as text, one entry per
// key in the order of the keys. The table name picks a group, and the group and column name
// together pick a helper. Most helpers hand the keys to SQL as a JSON array, whose index comes
// back with each row and says where its result is stored. Profit and pending amounts are
// differences between a component of the totals and another column fetched by name, such as the
// cost or the amount collected.
enum class Grupo { Cinco, Tickets, FacturasVenta, NotasVenta, FacturasCompra, NotasCompra };

// Names are compared whole, and whatever matches none of them falls into Cinco. That group is
// treated as a sales one below, so a new type that works otherwise needs its own test here.
Grupo grupo_de(const QString &tipo)
{
    if (tipo == QLatin1String("Tickets de Venta"))
        return Grupo::Tickets;
    if (tipo == QLatin1String("Facturas de Venta"))
        return Grupo::FacturasVenta;
    if (tipo == QLatin1String("Notas de Venta"))
        return Grupo::NotasVenta;
    if (tipo == QLatin1String("Facturas de Compra"))
        return Grupo::FacturasCompra;
    if (tipo == QLatin1String("Notas de Compra"))
        return Grupo::NotasCompra;
    return Grupo::Cinco;
}

// Gives the tail of a query, with one placeholder for the JSON array of keys. Callers rely on its
// aliases: J.key is the position in the batch and M is the lines table, whose name contains spaces
// and so has to be quoted.
QString lineas_de(const QString &tipo)
{
    return QStringLiteral("FROM json_each(?) AS J JOIN %1 AS M ON M.\"Numero\" = J.value")
        .arg(db::quoted(QStringLiteral("Lineas ") + tipo));
}

// One aggregate over each document's lines, taken as the query gives it.
std::vector<double> agregado(const Claves &k, const QString &tipo, const QString &expresion)
{
    // The join yields no group for a document without lines, so its zero stays. For keys 7, 9 and
    // 12 with lines only under 9, just position 1 is written.
    std::vector<double> v(size_t(k.size()), 0.0);
    por_clave(k, QStringLiteral("SELECT J.key, %1 ").arg(expresion) + lineas_de(tipo) + QStringLiteral(" GROUP BY J.key"),
              [&](int p, const db::Query &q) { v[size_t(p)] = valor_consulta(q.value(1)); });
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
QStringList componente_de(const QString &tipo, const Claves &k, const QString &componente)
{
    // The totals of the whole batch are fetched in one call and then looked up by number. A
    // document not found among them shows the component of a default TotalesDocumento.
    const auto totales = totales_de(tipo, QStringLiteral("SELECT value FROM json_each(?)"), {k.json});
    const TotalesDocumento ninguno;
    QStringList r;
    for (const QVariant &v : k.valores) {
        const auto it = totales.find(qint32(v.toLongLong()));
        r << texto_componente(it == totales.end() ? ninguno : it->second, componente);
    }
    return r;
}

// A component less a column of the same table.
QStringList componente_menos(const QString &tabla, const QString &tipo, const Claves &k, const QString &componente,
                             const QString &nombre_columna)
{
    // Both operands come as text and are parsed back, so the subtraction works on the formatted
    // figures: a total of 121 less 100 collected gives 21. Each list must have an entry for every
    // key, as both are read up to k.size().
    const QStringList a = componente_de(tipo, k, componente);
    const QStringList b = columna(tabla, k, nombre_columna);
    std::vector<double> v;
    for (int i = 0; i < k.size(); ++i)
        v.push_back(a_doble(a.at(i)) - a_doble(b.at(i)));
    return como_importes(v);
}

// The sum of the paid collections or payments of each document.
QStringList pagado(const Claves &k, const QString &tabla_tesoreria)
{
    // Documents with no row in the state 'Pagado' keep zero. The treasury tables for notes are
    // joined by the same "Factura" column, which there is matched against the note's number.
    std::vector<double> v(size_t(k.size()), 0.0);
    por_clave(k,
              QStringLiteral("SELECT J.key, SUM(M.\"Importe\") FROM json_each(?) AS J JOIN %1 AS M "
                             "ON M.\"Factura\" = J.value WHERE M.\"Estado\" = 'Pagado' GROUP BY J.key")
                  .arg(db::quoted(tabla_tesoreria)),
              [&](int p, const db::Query &q) { v[size_t(p)] = valor_consulta(q.value(1)); });
    return como_importes(v);
}

// The cost of an invoice or a note: its lines', and each embedded delivery note's own cost.
QStringList coste_con_albaranes(const QString &tipo, const Claves &k)
{
    struct Linea {
        int p;
        bool albaran;
        qint32 numero;
        QVariant coste;
    };
    // Lines are gathered first and added up later, so that the costs of all the delivery notes
    // they mention can be fetched together instead of one by one.
    std::vector<Linea> lineas;
    std::vector<qint32> albaranes;
    por_clave(k,
              QStringLiteral("SELECT J.key, M.\"Articulo\", (M.\"Cantidad\" * M.\"Coste\") AS SumaCoste ") +
                  lineas_de(tipo) + QStringLiteral(" ORDER BY J.key, M.\"Linea\""),
              [&](int p, const db::Query &q) {
                  const QVariant articulo = q.value(1);
                  // The line's own cost is kept even for a delivery note line, but the sum at the
                  // end ignores it there and takes the note's cost.
                  Linea l{p, es_linea_albaran(articulo), 0, q.value(2)};
                  if (l.albaran) {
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
        const Claves ka = claves_numericas(numeros);
        const QStringList c = columna(QStringLiteral("Cabecera Albaranes de Venta"), ka, QStringLiteral("Coste"));
        // Keyed by the note's number, so several lines that refer to the same note find the same
        // cost.
        for (int i = 0; i < ka.size(); ++i)
            coste_albaran.insert(qint32(ka.valores.at(i).toLongLong()), a_doble(c.at(i)));
    }
    std::vector<double> v(size_t(k.size()), 0.0);
    for (const Linea &l : lineas)
        v[size_t(l.p)] += l.albaran ? coste_albaran.value(l.numero) : valor_consulta(l.coste);
    return como_importes(v);
}

// What was collected on each ticket: what was handed over, but no more than its total unless it
// is an account ticket (the change given back is not collected).
QStringList cobrado_tickets(const Claves &k)
{
    struct Ticket {
        // Tells a ticket that was found from the zeros the vector starts with.
        bool hay = false;
        bool cuenta = false;
        float entrega = 0;
        int moneda = 0;
    };
    std::vector<Ticket> t(size_t(k.size()));
    por_clave(k,
              QStringLiteral("SELECT J.key, M.\"Cuenta\", M.\"Entrega\", M.\"Moneda\" FROM json_each(?) AS J "
                             "JOIN \"Cabecera Tickets de Venta\" AS M ON M.\"Numero\" = J.value"),
              [&](int p, const db::Query &q) {
                  t[size_t(p)] = {true, q.value(1).toBool(), simple_de(q.value(2)), int(entero_de(q.value(3)))};
              });
    // One ticket without a header row fails the whole batch, before any totals are computed.
    for (const Ticket &x : t)
        if (!x.hay)
            throw db::Error(db::ErrNoCurrentRecord, QStringLiteral("No hay un registro activo."));
    const QStringList totales = componente_de(QStringLiteral("Tickets de Venta"), k, QStringLiteral("Total"));
    QStringList r;
    for (int i = 0; i < k.size(); ++i) {
        const Ticket &x = t[size_t(i)];
        // The amount passes through its text in the ticket's currency, so the comparison below is
        // between two values parsed from formatted figures.
        double valor = a_doble(formatea(QVariant(x.entrega), x.moneda));
        if (!x.cuenta) {
            const double total = a_doble(totales.at(i));
            // With a total of 18, handing over 20 counts as 18 and handing over 10 counts as 10;
            // on an account ticket the 20 would stand.
            if (valor > total)
                valor = total;
        }
        r << importe(valor);
    }
    return r;
}

QStringList tickets_incluidos(const Claves &k)
{
    QStringList r(k.size());
    por_clave(k,
              QStringLiteral("SELECT J.key, T.\"Numero Ticket\" FROM json_each(?) AS J "
                             "JOIN \"Tickets en Facturas de Venta\" AS T ON T.\"Numero Factura\" = J.value "
                             "ORDER BY J.key, T.\"Numero Ticket\""),
              [&](int p, const db::Query &q) {
                  QString &s = r[p];
                  // The comma goes before every number but the first, and the query's order makes
                  // them ascend: tickets 9 and 4 give "4,9". An invoice without tickets keeps an
                  // empty text.
                  if (!s.isEmpty())
                      s += QLatin1Char(',');
                  s += formatea(entero_de(q.value(1)));
              });
    return r;
}

} // namespace

// An empty optional means that there is no formula here for that column in that table, which
// differs from a column whose values are zero.
Valores campos_documento(const QString &tabla, const Claves &k, const QString &c)
{
    // The prefix is 9 characters long with its space, so "Cabecera Tickets de Venta" becomes
    // "Tickets de Venta". The table name must begin with it, as the rest selects the group and
    // names the lines table.
    const QString tipo = tabla.mid(9);   // without "Cabecera "
    const Grupo g = grupo_de(tipo);
    const bool ventas = g == Grupo::Cinco || g == Grupo::Tickets || g == Grupo::FacturasVenta || g == Grupo::NotasVenta;

    if (ventas && c == QLatin1String("Total Cantidad"))
        return como_cantidades(agregado(k, tipo, QStringLiteral("SUM(M.\"Cantidad\") AS SumaCantidad")));
    // The count goes through the same aggregate, so it comes back as a double and takes the
    // quantity format.
    if (ventas && c == QLatin1String("Numero Lineas"))
        return como_cantidades(agregado(k, tipo, QStringLiteral("COUNT(M.\"Linea\") AS NumeroLinea")));

    switch (g) {
    case Grupo::Cinco:
    case Grupo::Tickets:
        if (c == QLatin1String("Coste"))
            return como_importes(agregado(k, tipo, QStringLiteral("SUM(M.\"Cantidad\" * M.\"Coste\") AS SumaCoste")));
        // Tickets take the profit from the taxable base, the other types of this group from the
        // net sum.
        if (c == QLatin1String("Beneficio"))
            return componente_menos(tabla, tipo, k,
                                    g == Grupo::Tickets ? QStringLiteral("Base Imponible") : QStringLiteral("Suma Neto"),
                                    QStringLiteral("Coste"));
        if (g == Grupo::Tickets && c == QLatin1String("Total Cobrado"))
            return cobrado_tickets(k);
        if (g == Grupo::Tickets && c == QLatin1String("Pendiente Cobro"))
            return componente_menos(tabla, tipo, k, QStringLiteral("Total"), QStringLiteral("Total Cobrado"));
        return std::nullopt;
    case Grupo::FacturasVenta:
    case Grupo::NotasVenta:
        // A line here may stand for an entire delivery note, so the plain sum of quantity by cost
        // used for the previous groups would miss the note's own cost.
        if (c == QLatin1String("Coste"))
            return coste_con_albaranes(tipo, k);
        if (c == QLatin1String("Beneficio"))
            return componente_menos(tabla, tipo, k, QStringLiteral("Suma Neto"), QStringLiteral("Coste"));
        if (c == QLatin1String("Total Cobrado"))
            return pagado(k, g == Grupo::FacturasVenta ? QStringLiteral("Recibos de Clientes")
                                                      : QStringLiteral("Cobros de Notas de Venta"));
        if (c == QLatin1String("Pendiente Cobro"))
            return componente_menos(tabla, tipo, k, QStringLiteral("Total"), QStringLiteral("Total Cobrado"));
        if (g == Grupo::FacturasVenta && c == QLatin1String("Tickets Incluidos"))
            return tickets_incluidos(k);
        return std::nullopt;
    case Grupo::FacturasCompra:
    case Grupo::NotasCompra:
        if (c == QLatin1String("Total Pagado"))
            return pagado(k, g == Grupo::FacturasCompra ? QStringLiteral("Pagos a Proveedores")
                                                       : QStringLiteral("Pagos de Notas de Compra"));
        if (c == QLatin1String("Pendiente Pago"))
            return componente_menos(tabla, tipo, k, QStringLiteral("Total"), QStringLiteral("Total Pagado"));
        return std::nullopt;
    }
    // Each group returns inside the switch; this is reached only by a value without a case of its
    // own.
    return std::nullopt;
}

} // namespace documentos
