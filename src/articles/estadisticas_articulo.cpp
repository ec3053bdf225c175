// Grouped queries behind the statistics and monthly totals of articles, families and zones.
#include "articles/estadisticas_articulo.h"

#include "documents/otra_empresa.h"
#include "documents/totales.h"
#include "documents/totales_lote.h"
#include "documents/valores.h"
#include "platform/db/database.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"

#include <QLocale>

#include <unordered_map>

using namespace documentos;
using namespace servicios;

namespace articulos {

using documentos::Origen;
using documentos::origen_empresa;

namespace {

// The order matters twice: acumulados_familia takes the first type alone to find its starting
// month, and on equal dates propone keeps the line of the type queried first.
const QString Ventas[] = {schema::nombre_tipo(schema::Tipo::FacturasVenta), schema::nombre_tipo(schema::Tipo::AlbaranesVenta), schema::nombre_tipo(schema::Tipo::Tickets)};
const QString Compras[] = {schema::nombre_tipo(schema::Tipo::FacturasCompra), schema::nombre_tipo(schema::Tipo::AlbaranesCompra)};
const QString NotasVenta = schema::nombre_tipo(schema::Tipo::NotasVenta);
const QString NotasCompra = schema::nombre_tipo(schema::Tipo::NotasCompra);

// Quotes a column name for the SQL text, needed for names with a blank such as "Numero Recibo".
QString q(const QString &nombre) { return db::quoted(nombre); }

// Gives the text to append to a WHERE and adds its two values to p, both ends included. Parameters
// are bound by position, so the text must come after every other placeholder already counted in p.
// An inactive range adds neither text nor values.
QString condicion_rango(const Rango &r, const QString &columna, QVariantList &p)
{
    if (!r.activo)
        return {};
    p << r.desde << r.hasta;
    return QStringLiteral(" AND ") + columna + QStringLiteral(" BETWEEN ? AND ?");
}

// Rounds to the decimals of the quantity format, the same format the quantity cells are later
// shown with.
double redondea_cantidad(double v) { return redondea_tipo(v, int(FormatoCantidades)); }

// A header's currency; a line without a header is taken as in the main currency.
int moneda_de(const QVariant &v) { return v.isNull() ? int(G.MonedaPrincipal) : int(documentos::entero_de(v)); }

// Line amount, net of the line discount and without VAT (ticket prices include it).
QString importe_linea(const QString &tipo)
{
    // The discount is a percentage taken off before VAT is removed. A ticket line of 2 units at
    // 12.10 with 10 % discount and 21 % VAT gives 2 x 12.10 x 0.9 = 21.78, and 21.78 / 1.21 =
    // 18.00. The 100.0 keeps the division out of integer arithmetic.
    const QString s = QStringLiteral("l.\"Cantidad\" * l.\"Precio\" * (1 - l.\"Descuento\" / 100.0)");
    return tipo == schema::nombre_tipo(schema::Tipo::Tickets) ? QLatin1Char('(') + s + QStringLiteral(") / (1 + l.\"IVA\" / 100.0)") : s;
}

// FROM part: the lines of a type with their headers.
QString lineas_de(const Origen &o, const QString &tipo)
{
    // The aliases l for the line and c for the header are relied on by every condition and column
    // list built around this text. The left join keeps lines whose header is missing; their header
    // columns read as null.
    return QStringLiteral(" FROM ") + o.tabla(QStringLiteral("Lineas ") + tipo) + QStringLiteral(" l LEFT JOIN ")
           + o.tabla(QStringLiteral("Cabecera ") + tipo) + QStringLiteral(" c ON c.\"Numero\" = l.\"Numero\"");
}

// Which lines count: a condition on l and its parameters.
struct Filtro {
    // May name only the aliases set by lineas_de, and holds one placeholder for each entry of
    // parametros, in the same order.
    QString sql;
    QVariantList parametros;
};

// Adds up one document type in one company. The database groups by currency, so each group's
// amount is converted once and only then added, while units are added across currencies. With an
// active range a line without a header drops out, because a null date is never between two dates;
// without a range it counts.
SumaLineas suma_lineas(const Origen &o, const QString &tipo, const Filtro &f, const Rango &rango)
{
    // A copy, because condicion_rango appends to it and the caller uses the same filter for
    // several types.
    QVariantList p = f.parametros;
    const QString sql = QStringLiteral("SELECT c.\"Moneda\", SUM(l.\"Cantidad\"), SUM(") + importe_linea(tipo) + QLatin1Char(')')
                        + lineas_de(o, tipo) + QStringLiteral(" WHERE ") + f.sql
                        + condicion_rango(rango, QStringLiteral("c.\"Fecha\""), p) + QStringLiteral(" GROUP BY c.\"Moneda\"");
    db::Query c(o.bd, sql, p);
    double cantidad = 0, importe = 0;
    while (c.next()) {
        cantidad += documentos::doble_de(c.value(1));
        importe += documentos::a_moneda_principal(documentos::doble_de(c.value(2)), moneda_de(c.value(0)));
    }
    // Only the units are rounded, once for the whole type; the amount keeps all its digits until
    // it is shown.
    return {redondea_cantidad(cantidad), importe};
}

// Adds figures that suma_lineas has already rounded and converted, so types and companies with
// different currencies can be added directly.
void suma(SumaLineas &a, const SumaLineas &s)
{
    a.cantidad += s.cantidad;
    a.importe += s.importe;
}

// The latest line of a type: its date and unit price without VAT, in the main currency.
std::optional<UltimaLinea> ultima_linea(const Origen &o, const QString &tipo, const Filtro &f, const Rango &rango)
{
    // The filter's values come first and the range's after them, as their placeholders do in the
    // text below.
    QVariantList p = f.parametros;
    // On the latest date the lowest document number wins, and within it the lowest line, so the
    // same data gives the same line each time.
    const QString sql = QStringLiteral("SELECT c.\"Fecha\", l.\"Precio\", l.\"IVA\", c.\"Moneda\"") + lineas_de(o, tipo)
                        + QStringLiteral(" WHERE ") + f.sql + QStringLiteral(" AND c.\"Fecha\" IS NOT NULL")
                        + condicion_rango(rango, QStringLiteral("c.\"Fecha\""), p)
                        + QStringLiteral(" ORDER BY c.\"Fecha\" DESC, l.\"Numero\", l.\"Linea\" LIMIT 1");
    db::Query c(o.bd, sql, p);
    if (!c.next())
        return std::nullopt;
    const auto fecha = documentos::fecha_de(c.value(0));
    if (!fecha)
        return std::nullopt;
    // The unit price as entered, without the line discount, unlike the amounts in suma_lineas.
    double precio = documentos::doble_de(c.value(1));
    if (tipo == schema::nombre_tipo(schema::Tipo::Tickets)) {
        // Ticket prices include VAT: 12.10 at 21 % becomes 12.10 / 1.21 = 10.00. A rate of -100
        // would make the divisor 0, and the price is then given as 0 instead of dividing.
        const double divisor = 1.0 + documentos::doble_de(c.value(2)) / 100.0;
        precio = divisor == 0.0 ? 0.0 : precio / divisor;
    }
    return UltimaLinea{*fecha, documentos::a_moneda_principal(precio, moneda_de(c.value(3)))};
}

// A later line replaces the one kept; on equal dates the one found first stays.
void propone(std::optional<UltimaLinea> &a, const std::optional<UltimaLinea> &u)
{
    // The comparison is strict, so the order of the calls settles ties: an invoice line stays
    // ahead of a delivery note or ticket line of the same day, and an earlier company ahead of a
    // later one.
    if (u && (!a || u->fecha > a->fecha))
        a = u;
}
// The same rule for bare dates, used for families, where no price is kept.
void propone(std::optional<QDate> &a, const std::optional<QDate> &f)
{
    if (f && (!a || *f > *a))
        a = f;
}

// Asks for a constant 1 rather than the column, so a row that is found cannot give a null and be
// taken for a missing one.
bool existe(const Origen &o, const QString &tabla, const QString &campo, const QVariant &valor)
{
    return !o.bd->scalar(QStringLiteral("SELECT 1 FROM ") + o.tabla(tabla) + QStringLiteral(" WHERE ") + q(campo)
                             + QStringLiteral(" = ? LIMIT 1"),
                         {valor})
                .isNull();
}

// Matches the reference stored in the line, so it needs no join to the article table.
Filtro filtro_articulo(const QString &referencia) { return {QStringLiteral("l.\"Articulo\" = ?"), {referencia}}; }

// The lines do not carry the family, so it is looked up through the article table of the same
// company. The family is the one the article has now: moving an article to another family moves
// its past lines with it.
Filtro filtro_familia(const Origen &o, qint32 familia)
{
    return {QStringLiteral("l.\"Articulo\" IN (SELECT \"Referencia\" FROM ") + o.tabla(QStringLiteral("Articulos"))
                + QStringLiteral(" WHERE \"Familia\" = ?)"),
            {familia}};
}

} // namespace

// ---- article ----

EstadisticasArticulo estadisticas_articulo(const QString &referencia, const Rango &rango, const QStringList &clausulas)
{
    // Read once, so every company in the loop is treated alike.
    const bool b = G.SerieBActiva;
    EstadisticasArticulo e;
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        // Counted before the article is looked for. A company without the article still makes the
        // totals valid, and they show as 0; they show empty only when no company was read at all.
        ++e.empresas;
        // A line counts only where the file's own table holds the article.
        if (!existe(o, QStringLiteral("Articulos"), QStringLiteral("Referencia"), referencia))
            continue;
        const Filtro f = filtro_articulo(referencia);
        for (const QString &t : Ventas)
            suma(e.ventas, suma_lineas(o, t, f, rango));
        for (const QString &t : Compras)
            suma(e.compras, suma_lineas(o, t, f, rango));
        // The notes have totals of their own and take no part in the search for the last sale and
        // purchase below.
        if (b) {
            suma(e.notas_venta, suma_lineas(o, NotasVenta, f, rango));
            suma(e.notas_compra, suma_lineas(o, NotasCompra, f, rango));
        }
        for (const QString &t : Ventas)
            propone(e.ultima_venta, ultima_linea(o, t, f, rango));
        for (const QString &t : Compras)
            propone(e.ultima_compra, ultima_linea(o, t, f, rango));
    }
    return e;
}

// Turns the totals into caption and text pairs in display order. The caller passes serie_b, which
// should agree with the setting the totals were gathered under; otherwise the notes rows show
// zeros or are left out.
Filas filas_estadisticas_articulo(const EstadisticasArticulo &e, bool serie_b)
{
    // With no company read, the cells are left empty instead of showing a 0 that nobody
    // calculated.
    const bool v = e.empresas > 0;
    auto cantidad = [&](double x) { return v ? formatea(QVariant(x), int(FormatoCantidades)) : QString(); };
    auto importe = [&](double x) { return v ? texto_importe_dual(x) : QString(); };
    Filas f;
    f.emplace_back(QStringLiteral("Beneficio Actual"), importe(e.beneficio()));
    f.emplace_back(QStringLiteral("Stock Vendido"), cantidad(e.ventas.cantidad));
    f.emplace_back(QStringLiteral("Importe Total Ventas"), importe(e.ventas.importe));
    f.emplace_back(QStringLiteral("Stock Comprado"), cantidad(e.compras.cantidad));
    f.emplace_back(QStringLiteral("Importe Total Compras"), importe(e.compras.importe));
    if (serie_b) {
        f.emplace_back(QStringLiteral("Stock Notas Venta"), cantidad(e.notas_venta.cantidad));
        f.emplace_back(QStringLiteral("Importe Notas Venta"), importe(e.notas_venta.importe));
        f.emplace_back(QStringLiteral("Stock Notas Compra"), cantidad(e.notas_compra.cantidad));
        f.emplace_back(QStringLiteral("Importe Notas Compra"), importe(e.notas_compra.importe));
    }
    // The last sale and purchase do not depend on v: they are empty whenever no dated line was
    // found, even if companies were read.
    f.emplace_back(QStringLiteral("Fecha Ultima Venta"), e.ultima_venta ? formatea(QVariant(e.ultima_venta->fecha)) : QString());
    f.emplace_back(QStringLiteral("Ultimo Precio Venta"), e.ultima_venta ? texto_importe_dual(e.ultima_venta->precio) : QString());
    f.emplace_back(QStringLiteral("Fecha Ultima Compra"), e.ultima_compra ? formatea(QVariant(e.ultima_compra->fecha)) : QString());
    f.emplace_back(QStringLiteral("Ultimo Precio Compra"), e.ultima_compra ? texto_importe_dual(e.ultima_compra->precio) : QString());
    return f;
}

// ---- family ----

EstadisticasFamilia estadisticas_familia(qint32 familia, const Rango &rango, const QStringList &clausulas)
{
    const bool b = G.SerieBActiva;
    EstadisticasFamilia e;
    // Reduces the line found to its date; no line stays no date, which propone then ignores.
    auto fecha = [](const std::optional<UltimaLinea> &u) { return u ? std::optional<QDate>(u->fecha) : std::nullopt; };
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        ++e.empresas;
        // The family must exist in this company's own table. The same code may be absent in
        // another company, whose lines are then not searched.
        if (!existe(o, QStringLiteral("Familias"), QStringLiteral("Codigo"), familia))
            continue;
        const Filtro f = filtro_familia(o, familia);
        for (const QString &t : Ventas)
            suma(e.ventas, suma_lineas(o, t, f, rango));
        for (const QString &t : Compras)
            suma(e.compras, suma_lineas(o, t, f, rango));
        if (b) {
            suma(e.notas_venta, suma_lineas(o, NotasVenta, f, rango));
            suma(e.notas_compra, suma_lineas(o, NotasCompra, f, rango));
        }
        for (const QString &t : Ventas)
            propone(e.ultima_venta, fecha(ultima_linea(o, t, f, rango)));
        for (const QString &t : Compras)
            propone(e.ultima_compra, fecha(ultima_linea(o, t, f, rango)));
    }
    return e;
}

// The layout of filas_estadisticas_articulo without the price rows, and with the balance in the
// first row.
Filas filas_estadisticas_familia(const EstadisticasFamilia &e, bool serie_b)
{
    const bool v = e.empresas > 0;
    auto cantidad = [&](double x) { return v ? formatea(QVariant(x), int(FormatoCantidades)) : QString(); };
    auto importe = [&](double x) { return v ? texto_importe_dual(x) : QString(); };
    Filas f;
    f.emplace_back(QStringLiteral("Saldo Actual"), importe(e.saldo()));
    f.emplace_back(QStringLiteral("Stock Vendido"), cantidad(e.ventas.cantidad));
    f.emplace_back(QStringLiteral("Importe Vendido"), importe(e.ventas.importe));
    f.emplace_back(QStringLiteral("Stock Comprado"), cantidad(e.compras.cantidad));
    f.emplace_back(QStringLiteral("Importe Comprado"), importe(e.compras.importe));
    if (serie_b) {
        f.emplace_back(QStringLiteral("Stock Notas Venta"), cantidad(e.notas_venta.cantidad));
        f.emplace_back(QStringLiteral("Importe Notas Venta"), importe(e.notas_venta.importe));
        f.emplace_back(QStringLiteral("Stock Notas Compra"), cantidad(e.notas_compra.cantidad));
        f.emplace_back(QStringLiteral("Importe Notas Compra"), importe(e.notas_compra.importe));
    }
    f.emplace_back(QStringLiteral("Fecha Ultima Venta"), e.ultima_venta ? formatea(QVariant(*e.ultima_venta)) : QString());
    f.emplace_back(QStringLiteral("Fecha Ultima Compra"), e.ultima_compra ? formatea(QVariant(*e.ultima_compra)) : QString());
    return f;
}

// ---- zone ----

namespace {

// A table of the zone's documents or collections.
struct FuenteZona {
    QString tabla;           // the table read
    // Also the switch between the two ways of reading: with a type the amount is worked out from
    // the document's totals, while without one it is taken from the row's "Importe" and only paid
    // rows count.
    QString tipo;            // document type for the totals; empty for a collection table
    // Column names as they stand in the table, unquoted; the date column is the one a range is
    // applied to.
    QString campo_numero, campo_fecha;
};

FuenteZona fuente_facturas() { return {schema::cabecera_de(schema::Tipo::FacturasVenta), schema::nombre_tipo(schema::Tipo::FacturasVenta), QStringLiteral("Numero"), QStringLiteral("Fecha")}; }
// A collection is dated by its due date, so ranges and months go by when it falls due.
FuenteZona fuente_recibos() { return {QStringLiteral("Recibos de Clientes"), QString(), QStringLiteral("Numero Recibo"), QStringLiteral("Vencimiento")}; }
FuenteZona fuente_notas() { return {schema::cabecera_de(schema::Tipo::NotasVenta), schema::nombre_tipo(schema::Tipo::NotasVenta), QStringLiteral("Numero"), QStringLiteral("Fecha")}; }
FuenteZona fuente_cobros() { return {QStringLiteral("Cobros de Notas de Venta"), QString(), QStringLiteral("Numero Cobro"), QStringLiteral("Vencimiento")}; }

// The position in this list is the series index of acumulados_zona, so the order has to match
// series_zona: invoices, receipts, sales notes, note collections.
std::vector<FuenteZona> fuentes_zona(bool serie_b)
{
    std::vector<FuenteZona> f = {fuente_facturas(), fuente_recibos()};
    if (serie_b) {
        f.push_back(fuente_notas());
        f.push_back(fuente_cobros());
    }
    return f;
}

// FROM and WHERE of the zone's rows of a source, with the range on its date column.
QString donde_zona(const Origen &o, const FuenteZona &s, qint32 zona, const Rango &rango, QVariantList &p)
{
    p << zona;
    QString sql = QStringLiteral(" FROM ") + o.tabla(s.tabla) + QStringLiteral(" m WHERE m.\"Cliente\" IN (SELECT \"Codigo\" FROM ")
                  + o.tabla(QStringLiteral("Clientes")) + QStringLiteral(" WHERE \"Zona\" = ?)");
    // Receipts and note collections count only once they are paid; documents count whatever their
    // state.
    if (s.tipo.isEmpty())
        sql += QStringLiteral(" AND m.\"Estado\" = 'Pagado'");
    return sql + condicion_rango(rango, QStringLiteral("m.") + q(s.campo_fecha), p);
}

// Each row of the zone in a source: its date and its amount in the main currency.
template <typename F>
void recorre_zona(const Origen &o, const FuenteZona &s, qint32 zona, const Rango &rango, F &&por_fila)
{
    QVariantList p;
    const QString donde = donde_zona(o, s, zona, rango, p);
    if (!s.tipo.isEmpty()) {
        // All the totals are fetched together and looked up by document number, which avoids one
        // query per document.
        const auto totales = documentos::totales_por_consulta(o, s.tipo, QStringLiteral("SELECT m.\"Numero\"") + donde, p);
        // The order by date and number matters to callers that keep the first or last document:
        // among those of one day, the lowest number arrives first.
        db::Query c(o.bd, QStringLiteral("SELECT m.\"Numero\", m.\"Fecha\"") + donde + QStringLiteral(" ORDER BY m.\"Fecha\", m.\"Numero\""), p);
        while (c.next()) {
            // A document without an entry in the totals is still passed on, with amount 0, so it
            // is counted.
            const auto it = totales.find(qint32(documentos::entero_de(c.value(0))));
            const double total = it == totales.end() ? 0.0 : a_doble(texto_componente(it->second, QStringLiteral("Total")));
            por_fila(documentos::fecha_de(c.value(1)).value_or(fecha_cero()), total);
        }
    } else {
        // No order is asked for here: the callers only count and add these rows, or place them by
        // their month.
        db::Query c(o.bd, QStringLiteral("SELECT m.") + q(s.campo_fecha) + QStringLiteral(", m.\"Importe\", m.\"Moneda\"") + donde, p);
        while (c.next())
            por_fila(documentos::fecha_de(c.value(0)).value_or(fecha_cero()),
                     a_doble(documentos::texto_importe_registro(documentos::simple_de(c.value(1)), int(documentos::entero_de(c.value(2))))));
    }
}

} // namespace

// Gathers, per company, the count and amount of each source and the two extreme invoices.
// Everything arrives through recorre_zona already in the main currency, so the companies can be
// added together.
EstadisticasZona estadisticas_zona(qint32 zona, const Rango &rango, const QStringList &clausulas)
{
    const bool b = G.SerieBActiva;
    EstadisticasZona e;
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        // As in the other statistics, counted even if the zone is missing, so that the cells show
        // 0 and not blanks.
        ++e.empresas;
        if (!existe(o, QStringLiteral("Zonas"), QStringLiteral("Codigo"), zona))
            continue;
        // The file's own earliest and latest invoice, then kept over the files: strictly earlier or later wins.
        std::optional<FacturaExtremo> primera, ultima;
        // One pass serves the count, the amount and both extremes. Because the rows come by date
        // and number and the comparisons are strict, the invoice kept for a day is the one with
        // the lowest number.
        recorre_zona(o, fuente_facturas(), zona, rango, [&](const QDate &f, double total) {
            ++e.facturas.numero;
            e.facturas.importe += total;
            if (!primera || f < primera->fecha)
                primera = FacturaExtremo{f, total};
            if (!ultima || f > ultima->fecha)
                ultima = FacturaExtremo{f, total};
        });
        // On equal dates the invoice of the company read first stays.
        if (primera && (!e.primera_factura || primera->fecha < e.primera_factura->fecha))
            e.primera_factura = primera;
        if (ultima && (!e.ultima_factura || ultima->fecha > e.ultima_factura->fecha))
            e.ultima_factura = ultima;
        // Builds a row handler that adds to the given total and ignores the date. It holds a
        // reference, so the total must outlive the call that uses it; here it is a member of e.
        auto cuenta = [](NumeroImporte &n) {
            return [&n](const QDate &, double importe) {
                ++n.numero;
                n.importe += importe;
            };
        };
        recorre_zona(o, fuente_recibos(), zona, rango, cuenta(e.recibos));
        if (b) {
            recorre_zona(o, fuente_notas(), zona, rango, cuenta(e.notas));
            recorre_zona(o, fuente_cobros(), zona, rango, cuenta(e.cobros_notas));
        }
    }
    return e;
}

// Counts are formatted without a format kind and amounts as in the other tables; both are empty
// when no company was read.
Filas filas_estadisticas_zona(const EstadisticasZona &e, bool serie_b)
{
    const bool v = e.empresas > 0;
    auto numero = [&](qint64 x) { return v ? formatea(x) : QString(); };
    auto importe = [&](double x) { return v ? texto_importe_dual(x) : QString(); };
    Filas f;
    f.emplace_back(QStringLiteral("Saldo Actual"), importe(e.saldo()));
    f.emplace_back(QStringLiteral("Nº Total Facturas"), numero(e.facturas.numero));
    f.emplace_back(QStringLiteral("Importe Total Facturas"), importe(e.facturas.importe));
    f.emplace_back(QStringLiteral("Nº Total Recibos"), numero(e.recibos.numero));
    f.emplace_back(QStringLiteral("Importe Total Recibos"), importe(e.recibos.importe));
    if (serie_b) {
        f.emplace_back(QStringLiteral("Nº Total Notas"), numero(e.notas.numero));
        f.emplace_back(QStringLiteral("Importe Total Notas"), importe(e.notas.importe));
        f.emplace_back(QStringLiteral("Nº Total Cobros de Notas"), numero(e.cobros_notas.numero));
        f.emplace_back(QStringLiteral("Importe Total Cobros de Notas"), importe(e.cobros_notas.importe));
    }
    // Adds a date row and an amount row together, both empty when the zone has no invoice. The
    // captions are plain literals, hence the conversion from UTF-8.
    auto extremo = [&](const char *fecha, const char *total, const std::optional<FacturaExtremo> &x) {
        f.emplace_back(QString::fromUtf8(fecha), x ? formatea(QVariant(x->fecha)) : QString());
        f.emplace_back(QString::fromUtf8(total), x ? texto_importe_dual(x->importe) : QString());
    };
    extremo("Fecha Ultima Factura", "Importe Ultima Factura", e.ultima_factura);
    extremo("Fecha Primera Factura", "Importe Primera Factura", e.primera_factura);
    return f;
}

// ---- monthly totals ----

QString etiqueta_mes(int mes, int anio)
{
    // The locale is fixed, so the label is in Spanish whatever the system's language: month 3 of
    // 2024 gives "marzo 2024". The year is filled with zeros to four digits.
    return QLocale(QLocale::Spanish, QLocale::Spain).monthName(mes, QLocale::LongFormat) + QLatin1Char(' ')
           + QString::number(anio).rightJustified(4, QLatin1Char('0'));
}

namespace {

// One entry per calendar month from inicio's to hoy's, both included, with every series at 0, so
// months without movement appear too. November 2023 to February 2024 gives four entries. If inicio
// lies in a later month than hoy, the list is empty.
std::vector<MesAcumulado> meses(const QDate &inicio, const QDate &hoy, size_t series)
{
    std::vector<MesAcumulado> r;
    int m = inicio.month(), a = inicio.year();
    while (a < hoy.year() || (a == hoy.year() && m <= hoy.month())) {
        r.push_back({m, a, std::vector<double>(series, 0.0), std::vector<double>(series, 0.0)});
        if (++m > 12) {
            m = 1;
            ++a;
        }
    }
    return r;
}

// Finds the month by arithmetic instead of searching, which works only because meses leaves no
// gaps. With November 2023 first, a date in February 2024 gives 12 + (2 - 11) = 3. An invalid date
// or one outside the list gives -1, which callers must test before indexing.
int posicion_mes(const std::vector<MesAcumulado> &r, const QDate &f)
{
    if (r.empty() || !f.isValid())
        return -1;
    const int i = (f.year() - r.front().anio) * 12 + (f.month() - r.front().mes);
    return i >= 0 && i < int(r.size()) ? i : -1;
}

// The whole run's range: the first day of the first month to the last day of hoy's month.
Rango rango_meses(const QDate &inicio, const QDate &hoy)
{
    // Widened to whole months, so the last month includes documents dated after hoy but still
    // within it.
    return {true, QDate(inicio.year(), inicio.month(), 1), QDate(hoy.year(), hoy.month(), dias_mes(hoy.month(), hoy.year()))};
}

} // namespace

// Captions for the series of acumulados_zona, in the order of fuentes_zona. A source added there
// needs its entry here at the same position.
std::vector<SerieAcumulados> series_zona(bool serie_b)
{
    std::vector<SerieAcumulados> s = {
        {schema::nombre_tipo(schema::Tipo::FacturasVenta), QStringLiteral("Nº Facturas"), QStringLiteral("Importe Facturas")},
        {QStringLiteral("Recibos de Cliente"), QStringLiteral("Nº Recibos"), QStringLiteral("Importe Recibos ")},
    };
    if (serie_b) {
        s.push_back({schema::nombre_tipo(schema::Tipo::NotasVenta), QStringLiteral("Nº Notas Venta"), QStringLiteral("Importe Notas de Venta")});
        s.push_back({QStringLiteral("Cobros de Notas"), QStringLiteral("Nº Cobros de Notas"), QStringLiteral("Importe Cobros de Notas")});
    }
    return s;
}

// Works in two passes over the companies: the first finds the earliest document date, which sets
// how many months there are, and the second places every row in its month.
std::vector<MesAcumulado> acumulados_zona(qint32 zona, const QStringList &clausulas, const QDate &hoy)
{
    const bool b = G.SerieBActiva;
    const auto fuentes = fuentes_zona(b);
    // Without any earlier document the list is just the current month.
    QDate inicio = hoy;
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        if (!existe(o, QStringLiteral("Zonas"), QStringLiteral("Codigo"), zona))
            continue;
        for (const FuenteZona &s : fuentes) {
            // Only the documents decide the first month. A paid collection due before it falls
            // outside the range and is not added.
            if (s.tipo.isEmpty())
                continue;
            QVariantList p;
            const QString donde = donde_zona(o, s, zona, Rango{}, p);
            // MIN over no rows gives null, which leaves inicio as it was, as does a date later
            // than today.
            const auto f = documentos::fecha_de(o.bd->scalar(QStringLiteral("SELECT MIN(m.\"Fecha\")") + donde, p));
            if (f && *f < inicio)
                inicio = *f;
        }
    }
    std::vector<MesAcumulado> r = meses(inicio, hoy, fuentes.size());
    const Rango todo = rango_meses(inicio, hoy);
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        if (!existe(o, QStringLiteral("Zonas"), QStringLiteral("Codigo"), zona))
            continue;
        for (size_t k = 0; k < fuentes.size(); ++k)
            recorre_zona(o, fuentes[k], zona, todo, [&](const QDate &f, double importe) {
                // Discards a date that has no month in the list, which would otherwise index
                // outside it.
                const int i = posicion_mes(r, f);
                if (i < 0)
                    return;
                r[size_t(i)].cantidades[k] += 1;
                r[size_t(i)].importes[k] += importe;
            });
    }
    return r;
}

// Captions for the series of acumulados_familia, in the order of its list tipos: sales, purchases,
// then both kinds of notes.
std::vector<SerieAcumulados> series_familia(bool serie_b)
{
    std::vector<SerieAcumulados> s = {
        {QStringLiteral("Importe Ventas"), QStringLiteral("Stock Ventas"), QStringLiteral("Importe Ventas"), 1200, 2300},
        {QStringLiteral("Importe Compras"), QStringLiteral("Stock Compras"), QStringLiteral("Importe Compras"), 1300, 2300},
    };
    if (serie_b) {
        s.push_back({QStringLiteral("Importe Notas Venta"), QStringLiteral("Stock N. Venta"), QStringLiteral("Importe Notas Venta"), 1300, 2300});
        s.push_back({QStringLiteral("Importe Notas Compra"), QStringLiteral("Stock N. Compra"), QStringLiteral("Importe Notas Compra"), 1400, 2300});
    }
    return s;
}

// Like acumulados_zona, first finds the starting month and then fills the months, but adds up
// lines in grouped queries instead of visiting document by document.
std::vector<MesAcumulado> acumulados_familia(qint32 familia, const QStringList &clausulas, const QDate &hoy)
{
    const bool b = G.SerieBActiva;
    QDate inicio = hoy;
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        if (!existe(o, QStringLiteral("Familias"), QStringLiteral("Codigo"), familia))
            continue;
        const Filtro fil = filtro_familia(o, familia);
        // The first month comes from sales invoices and, when active, sales notes. Lines of the
        // other types dated before that month are outside the range and are not added.
        QStringList primeros{Ventas[0]};
        if (b)
            primeros << NotasVenta;
        for (const QString &t : primeros) {
            const auto f = documentos::fecha_de(o.bd->scalar(QStringLiteral("SELECT MIN(c.\"Fecha\")") + lineas_de(o, t)
                                                                 + QStringLiteral(" WHERE ") + fil.sql,
                                                             fil.parametros));
            if (f && *f < inicio)
                inicio = *f;
        }
    }
    // Series k adds up the lines of these types.
    std::vector<QStringList> tipos = {{Ventas[0], Ventas[1], Ventas[2]}, {Compras[0], Compras[1]}};
    // Appended after sales and purchases, so the positions of the first two series do not depend
    // on the setting.
    if (b) {
        tipos.push_back({NotasVenta});
        tipos.push_back({NotasCompra});
    }
    std::vector<MesAcumulado> r = meses(inicio, hoy, tipos.size());
    const Rango todo = rango_meses(inicio, hoy);
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        if (!existe(o, QStringLiteral("Familias"), QStringLiteral("Codigo"), familia))
            continue;
        const Filtro fil = filtro_familia(o, familia);
        for (size_t k = 0; k < tipos.size(); ++k)
            for (const QString &t : tipos[k]) {
                // One grouped query per type; each month's units are rounded before they are added.
                QVariantList p = fil.parametros;
                // Cutting the date to seven characters relies on its being stored as text
                // beginning yyyy-MM. A month with documents in two currencies gives two rows, each
                // converted at its own currency below.
                const QString sql = QStringLiteral("SELECT substr(c.\"Fecha\", 1, 7) AS mes, c.\"Moneda\", SUM(l.\"Cantidad\"), SUM(")
                                    + importe_linea(t) + QLatin1Char(')') + lineas_de(o, t) + QStringLiteral(" WHERE ") + fil.sql
                                    + condicion_rango(todo, QStringLiteral("c.\"Fecha\""), p) + QStringLiteral(" GROUP BY mes, c.\"Moneda\"");
                db::Query c(o.bd, sql, p);
                // Units by month index, gathered over the currencies of this type, so that a month
                // split between two currencies is rounded once and not twice.
                std::unordered_map<int, double> unidades;
                while (c.next()) {
                    // Completes the month to its first day to obtain a date: "2024-03" becomes
                    // 2024-03-01. A text that is no month gives an invalid date, and posicion_mes
                    // then returns -1.
                    const QDate f = QDate::fromString(c.value(0).toString() + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
                    const int i = posicion_mes(r, f);
                    if (i < 0)
                        continue;
                    unidades[i] += documentos::doble_de(c.value(2));
                    r[size_t(i)].importes[k] += documentos::a_moneda_principal(documentos::doble_de(c.value(3)), moneda_de(c.value(1)));
                }
                // Added, not assigned, because several types share a series: invoices, delivery
                // notes and tickets all go into the sales units.
                for (const auto &[i, u] : unidades)
                    r[size_t(i)].cantidades[k] += redondea_cantidad(u);
            }
    }
    return r;
}

// Makes one row per month, then the sum and the monthly mean. The flag says whether the quantities
// are units, shown in the quantity format, or counts of documents, formatted without a kind.
std::vector<FilaAcumulados> filas_acumulados(const std::vector<MesAcumulado> &meses, bool cantidades_son_unidades)
{
    // Taken from the first month, so all months must hold the same number of series, as meses
    // makes them. With no months the result is just the two closing rows, without cells.
    const size_t series = meses.empty() ? 0 : meses.front().cantidades.size();
    auto fila = [&](const QString &etiqueta, const std::vector<double> &c, const std::vector<double> &i) {
        // The row keeps the amounts as numbers beside the formatted cells, which run quantity,
        // amount, quantity, amount through the series.
        FilaAcumulados f{etiqueta, {}, i};
        for (size_t k = 0; k < series; ++k) {
            f.celdas << (cantidades_son_unidades ? formatea(QVariant(c[k]), int(FormatoCantidades)) : formatea(QVariant(c[k])));
            f.celdas << texto_importe_dual(i[k]);
        }
        return f;
    };
    std::vector<FilaAcumulados> r;
    // The sums are taken from the numbers and not from the cells, so rounding for display does not
    // build up in them.
    std::vector<double> suma_c(series, 0.0), suma_i(series, 0.0);
    for (const MesAcumulado &m : meses) {
        r.push_back(fila(etiqueta_mes(m.mes, m.anio), m.cantidades, m.importes));
        for (size_t k = 0; k < series; ++k) {
            suma_c[k] += m.cantidades[k];
            suma_i[k] += m.importes[k];
        }
    }
    r.push_back(fila(QStringLiteral("Suma"), suma_c, suma_i));
    // Every month in the list counts, also those without movement: 100 sold over four months, two
    // of them empty, gives a mean of 25. The 1.0 for an empty list avoids dividing by zero.
    const double n = meses.empty() ? 1.0 : double(meses.size());
    std::vector<double> media_c(series), media_i(series);
    for (size_t k = 0; k < series; ++k) {
        media_c[k] = suma_c[k] / n;
        media_i[k] = suma_i[k] / n;
    }
    r.push_back(fila(QStringLiteral("Media Mensual"), media_c, media_i));
    return r;
}

} // namespace articulos
