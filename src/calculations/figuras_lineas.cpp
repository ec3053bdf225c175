// The figures of the parties reached through the articles of their document lines: tax types,
// families and articles, their sums, last sales and purchases, columns and monthly totals.
#include "calculations/figuras.h"

#include "calculations/figuras_internas.h"
#include "calculations/valores.h"
#include "platform/db/database.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"

#include <QHash>

using namespace servicios;
using schema::nombre_tipo;
using schema::Tipo;

namespace calculos {

// ---- parties of document lines ----

namespace {

// The word builds the column names: "Vendido" gives "Stock Vendido" and "Importe Vendido", which
// columna_lineas later matches against the column asked for. The entry, titles and width serve the
// monthly series. The sign is what saldo multiplies the group's amount by.
GrupoLineas grupo(const char *palabra, QStringList tipos, int signo, const char *entrada, const char *cantidad,
                  const char *importe, int ancho, bool serie_b = false, bool primer_mes = false)
{
    GrupoLineas g;
    g.palabra = QString::fromUtf8(palabra);
    g.columna_cantidad = QStringLiteral("Stock ") + g.palabra;
    g.columna_importe = QStringLiteral("Importe ") + g.palabra;
    g.tipos = std::move(tipos);
    g.signo = signo;
    g.serie_b = serie_b;
    g.entrada = QString::fromUtf8(entrada);
    g.titulo_cantidad = QString::fromUtf8(cantidad);
    g.titulo_importe = QString::fromUtf8(importe);
    g.ancho_cantidad = ancho;
    g.primer_mes_primero = primer_mes;
    return g;
}

// Filled during static initialisation, so the functions below that build parties must not be
// called from another source file's static initialiser, where these names may not be constructed
// yet.
const QString FV = nombre_tipo(Tipo::FacturasVenta), AV = nombre_tipo(Tipo::AlbaranesVenta),
              TV = nombre_tipo(Tipo::Tickets), NV = nombre_tipo(Tipo::NotasVenta),
              FC = nombre_tipo(Tipo::FacturasCompra), AC = nombre_tipo(Tipo::AlbaranesCompra),
              NC = nombre_tipo(Tipo::NotasCompra);

// A party of article lines: its table, the article's field holding its code, and the groups of the
// lines sold (in the types given, which also give the last sale), bought, and series B's notes of
// sale and of purchase.
ParteLineas parte_lineas(const char *tabla, const char *campo, const QStringList &vendido)
{
    ParteLineas p;
    p.tabla = QString::fromUtf8(tabla);
    p.campo_articulo = QString::fromUtf8(campo);
    // The order is relied on elsewhere: parte_articulos and en_ventana change the sold group as
    // grupos[0], and parte_articulos the bought one as grupos[1]. Sales carry 1 and purchases -1.
    p.grupos = {grupo("Vendido", vendido, 1, "Importe Ventas", "Stock Ventas", "Importe Ventas", 1200, false, true),
                grupo("Comprado", {FC, AC}, -1, "Importe Compras", "Stock Compras", "Importe Compras", 1300),
                grupo("Notas Venta", {NV}, 1, "Importe Notas Venta", "Stock N. Venta", "Importe Notas Venta", 1300, true, true),
                grupo("Notas Compra", {NC}, -1, "Importe Notas Compra", "Stock N. Compra", "Importe Notas Compra", 1400, true)};
    p.tipos_venta = vendido;
    p.tipos_compra = {FC, AC};
    return p;
}

} // namespace

ParteLineas parte_tipos_impuestos() { return parte_lineas("Tipos de Impuestos", "Tipo Impuesto", {FV, AV, TV}); }

// Unlike the tax types, families leave tickets out of both the sums and the last sale, and their
// quantities are kept as whole units.
ParteLineas parte_familias()
{
    ParteLineas p = parte_lineas("Familias", "Familia", {FV, AV});
    p.unidades = true;
    return p;
}

ParteLineas parte_articulos()
{
    ParteLineas p = parte_lineas("Articulos", "Referencia", {TV, FV, AV});
    p.clave_texto = true;
    p.unidades = true;
    // Sets which types are searched for the first month. Without it acumulados_lineas would look
    // at the front of the sold types alone, here the tickets, and miss months that have just
    // invoices.
    p.grupos[0].tipos_primer_mes = QStringList{FV, TV};
    // Replaces the names grupo derived from the word, so an article's columns are asked for as
    // "Importe Total Ventas" and not "Importe Vendido".
    p.grupos[0].columna_importe = QStringLiteral("Importe Total Ventas");
    p.grupos[1].columna_importe = QStringLiteral("Importe Total Compras");
    // Narrower than the sold group: tickets add to an article's sales but do not move its last
    // sale date, until en_ventana puts them back.
    p.tipos_venta = {FV, AV};
    p.saldo = QStringLiteral("Beneficio Actual");
    return p;
}

namespace {

// The tabs count tickets among the sales and the last sales, and keep the quantities' decimals.
ParteLineas en_ventana(ParteLineas p)
{
    // Changes the types summed but not tipos_primer_mes. Families, which have none set, then take
    // their first month from the front of this list, the invoices.
    p.grupos[0].tipos = QStringList{FV, AV, TV};
    p.tipos_venta = QStringList{FV, AV, TV};
    p.unidades = false;
    return p;
}

} // namespace

ParteLineas parte_familias_ventana() { return en_ventana(parte_familias()); }

ParteLineas parte_articulos_ventana()
{
    ParteLineas p = en_ventana(parte_articulos());
    // Makes ultima_linea run a query per key to read the price, and adds the "Ultimo Precio" rows
    // in filas_estadisticas.
    p.precios = true;
    return p;
}

// Sales add and purchases subtract: 1000 sold, 600 bought, 50 in notes of sale and 20 in notes of
// purchase give 430. The party must have the groups the figures were computed with, since amounts
// are matched by position.
double FigurasLineas::saldo(const ParteLineas &p) const
{
    double s = 0;
    for (size_t g = 0; g < p.grupos.size(); ++g)
        s += p.grupos[g].signo * importes[g];
    return s;
}

namespace {

// The lines of a type whose article's field holds one of the keys, found through the lines'
// article index; a family or a tax type counts only where its file holds it. The key is the first
// column, none for a single key (una).
QString lineas_de(const ParteLineas &p, const QString &tipo, const Origen &o, QString &clave, bool una)
{
    const QString campo = QStringLiteral("X.") + q(p.campo_articulo);
    QString articulos = QStringLiteral("SELECT X.\"Referencia\" FROM ") + o.tabla(QStringLiteral("Articulos")) + QStringLiteral(" AS X");
    // The join drops articles whose code has no record in the party's table. Articles themselves
    // are looked up by "Referencia", so there is nothing to join.
    if (p.campo_articulo != QLatin1String("Referencia"))
        articulos += QStringLiteral(" JOIN ") + o.tabla(p.tabla) + QStringLiteral(" AS P ON P.\"Codigo\" = ") + campo;
    articulos += QStringLiteral(" WHERE ") + en_claves(campo);
    QString desde = QStringLiteral(" FROM ") + o.tabla(entrada_tipo(tipo).tabla_lineas()) + QStringLiteral(" AS M");
    if (una) {
        // The caller must then read the row as position 0 instead of looking up its first column,
        // as suma_lineas and ultima_linea do when k.size() is 1.
        clave = QStringLiteral("NULL");
    } else {
        desde += QStringLiteral(" JOIN ") + o.tabla(QStringLiteral("Articulos")) + QStringLiteral(" AS A ON A.\"Referencia\" = M.\"Articulo\"");
        clave = QStringLiteral("A.") + q(p.campo_articulo);
    }
    // The text ends inside its WHERE, so callers append further conditions with AND. The left join
    // keeps lines without a header; their null currency is read as the main one, and a date
    // condition leaves them out.
    return desde + QStringLiteral(" LEFT JOIN ") + o.tabla(entrada_tipo(tipo).tabla_cabecera())
           + QStringLiteral(" AS C ON C.\"Numero\" = M.\"Numero\" WHERE M.\"Articulo\" IN (") + articulos + QLatin1Char(')');
}

// A ticket line of 2 at 12.10 with 10% discount and 21% VAT gives 24.20, then 21.78, then 18.00.
// Writing 100.0 keeps the division from being cut to a whole number when the rate is stored as an
// integer.
QString importe_linea(const QString &tipo)
{
    // Ticket prices include VAT: it is taken off line by line at the line's own rate.
    return tipo == nombre_tipo(Tipo::Tickets)
               ? QStringLiteral("M.\"Cantidad\" * M.\"Precio\" * (1 - M.\"Descuento\" / 100.0) / (1 + M.\"IVA\" / 100.0)")
               : QStringLiteral("M.\"Cantidad\" * M.\"Precio\" * (1 - M.\"Descuento\" / 100.0)");
}

QString condicion_fecha(const Rango &r, QVariantList &p)
{
    if (!r.activo)
        return {};
    // The upper bound is the day after, exclusive, so a last day of 31 January takes in any time
    // on that day. These values follow the key list already in p, in the order of the
    // placeholders.
    p << r.desde << r.hasta.addDays(1);
    return QStringLiteral(" AND C.\"Fecha\" >= ? AND C.\"Fecha\" < ?");
}

// One query of one type: per key (and month), the rounded quantity and the amount in the main currency.
struct SumaLineas {
    // The position in the key list, not the party's code; figuras_lineas and acumulados_lineas
    // take it as it is.
    int clave = 0;
    // The first day of the month when summing by month, otherwise an invalid date.
    QDate mes;
    double cantidad = 0, importe = 0;
};

std::vector<SumaLineas> suma_lineas(const ParteLineas &p, const QString &tipo, const Claves &k, const Rango &r,
                                    const Origen &o, bool por_mes)
{
    QString clave;
    const QString desde = lineas_de(p, tipo, o, clave, k.size() == 1);
    QVariantList par{k.json};
    const QString cond = condicion_fecha(r, par);
    // The constant keeps the later columns at the same positions with or without months. By month,
    // "2024-03-15" becomes "2024-03".
    const QString mes = por_mes ? QStringLiteral("substr(C.\"Fecha\", 1, 7)") : QStringLiteral("''");
    db::Query c(o.bd,
                QStringLiteral("SELECT ") + clave + QStringLiteral(", ") + mes + QStringLiteral(" AS mes, SUM(M.\"Cantidad\"), SUM(")
                    + importe_linea(tipo) + QStringLiteral("), C.\"Moneda\"") + desde + cond + QStringLiteral(" GROUP BY ")
                    + clave + QStringLiteral(", mes, C.\"Moneda\""),
                par);
    // Rows of one key and month in different currencies are added before the quantity is rounded.
    QHash<QString, size_t> indice;
    std::vector<SumaLineas> r_;
    while (c.next()) {
        // A key may map to several positions, and the row is then added to each of them; a key
        // with no position adds nothing.
        const QList<int> pos = k.size() == 1 ? QList<int>{0} : k.de(c.value(0));
        const QString m = texto_de(c.value(1));
        const int moneda = moneda_de(c.value(4));
        for (int x : pos) {
            const QString id = QString::number(x) + QLatin1Char('/') + m;
            auto it = indice.find(id);
            if (it == indice.end()) {
                SumaLineas s;
                s.clave = x;
                if (por_mes)
                    s.mes = QDate::fromString(m + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
                // Stores an index rather than a pointer, because the push_back that follows may
                // move the elements.
                it = indice.insert(id, r_.size());
                r_.push_back(s);
            }
            SumaLineas &s = r_[*it];
            s.cantidad += doble_de(c.value(2));
            // The query groups by currency, so the row's whole sum can be converted at once before
            // it joins the others.
            s.importe += a_moneda_principal(valor_consulta(c.value(3)), moneda);
        }
    }
    // With two decimals, 0.004 in each of two currencies makes 0.008 and is kept as 0.01; rounded
    // row by row it would be 0.
    for (SumaLineas &s : r_)
        s.cantidad = redondea(s.cantidad, G.DecimalesCantidades);
    return r_;
}

// The latest line of the keys among the types, into the sale's or the purchase's: a later date
// replaces the one kept, so on equal dates the earlier type stays.
void ultima_linea(const ParteLineas &p, const QStringList &tipos, const Claves &k, const Rango &r, const Origen &o,
                  std::vector<FigurasLineas> &f, bool venta)
{
    auto propone = [&](const QVariant &clave, const QVariant &fecha, double precio) {
        const auto d = fecha_de(fecha);
        if (!d)
            return;
        for (int x : k.size() == 1 ? QList<int>{0} : k.de(clave)) {
            auto &u = venta ? f[size_t(x)].ultima_venta : f[size_t(x)].ultima_compra;
            // The figures live on between calls, so the comparison also runs across companies: on
            // equal dates the company read first keeps its line.
            if (!u || *d > u->fecha)
                u = FigurasLineas::Ultima{*d, precio};
        }
    };
    for (const QString &tipo : tipos) {
        QString clave;
        const QString desde = lineas_de(p, tipo, o, clave, k.size() == 1);
        // When no price is wanted, one grouped query per type serves all the keys. The 0 passed as
        // price is not shown, since filas_estadisticas prints prices under the same flag.
        if (!p.precios) {
            QVariantList par{k.json};
            const QString cond = condicion_fecha(r, par);
            db::Query c(o.bd, QStringLiteral("SELECT ") + clave + QStringLiteral(", MAX(C.\"Fecha\")") + desde + cond
                                  + QStringLiteral(" GROUP BY ") + clave,
                        par);
            while (c.next())
                propone(c.value(0), c.value(1), 0);
            continue;
        }
        // With the price, one key at a time: its line first by date, then by number and line.
        const bool ticket = tipo == TV;
        for (const QVariant &v : k.valores) {
            // Narrows just the bound value. The statement is still the one built for k, so with
            // several keys its first column names the key and propone finds its position in the
            // full list.
            const Claves una = k.size() == 1 ? k : k.texto ? claves_texto({v}) : claves_numericas({v});
            QVariantList par{una.json};
            const QString cond = condicion_fecha(r, par);
            db::Query c(o.bd,
                        QStringLiteral("SELECT ") + clave + QStringLiteral(", C.\"Fecha\", M.\"Precio\", ")
                            + (ticket ? QStringLiteral("M.\"IVA\"") : QStringLiteral("0")) + QStringLiteral(", C.\"Moneda\"") + desde
                            + QStringLiteral(" AND C.\"Fecha\" IS NOT NULL") + cond
                            + QStringLiteral(" ORDER BY C.\"Fecha\" DESC, M.\"Numero\", M.\"Linea\" LIMIT 1"),
                        par);
            if (!c.next())
                continue;
            double precio = doble_de(c.value(2));
            // Takes the VAT off a ticket's price: 12.10 at 21% gives 10. Other types select 0 as
            // the rate, so the divisor is 1. A rate of -100 would make it zero, and the price is
            // then set to 0. The line's discount is not applied.
            const double divisor = 1.0 + doble_de(c.value(3)) / 100.0;
            precio = divisor == 0.0 ? 0.0 : precio / divisor;
            propone(c.value(0), c.value(1), a_moneda_principal(precio, moneda_de(c.value(4))));
        }
    }
}

} // namespace

// Returns one entry per key, in the keys' order, added up over the companies of the clauses. Keys
// without lines keep zeros and no last dates.
std::vector<FigurasLineas> figuras_lineas(const ParteLineas &p, const Claves &k, const Rango &r, const QStringList &clausulas,
                                          bool con_serie_b, bool con_fechas)
{
    std::vector<FigurasLineas> f(size_t(k.size()));
    for (FigurasLineas &x : f) {
        x.cantidades.assign(p.grupos.size(), 0.0);
        x.importes.assign(p.grupos.size(), 0.0);
    }
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t g = 0; g < p.grupos.size(); ++g) {
            // A skipped group keeps its zeros and its place, so the group indexes stay valid for
            // saldo and filas_estadisticas.
            if (p.grupos[g].serie_b && !con_serie_b)
                continue;
            for (const QString &tipo : p.grupos[g].tipos)
                for (const SumaLineas &s : suma_lineas(p, tipo, k, r, o, false)) {
                    FigurasLineas &x = f[size_t(s.clave)];
                    // In whole units the running total is rounded after each type, not once at the
                    // end: 0.4 from invoices and 0.4 from delivery notes leave 0, not 1. The order
                    // of types and companies is therefore part of the result. Under the default
                    // rounding mode halves go to the even number, so 2.5 becomes 2.
                    x.cantidades[g] = p.unidades ? std::nearbyint(x.cantidades[g] + s.cantidad) : x.cantidades[g] + s.cantidad;
                    x.importes[g] += s.importe;
                }
        }
        if (con_fechas) {
            ultima_linea(p, p.tipos_venta, k, r, o, f, true);
            ultima_linea(p, p.tipos_compra, k, r, o, f, false);
        }
    }
    return f;
}

FilasTexto filas_estadisticas(const ParteLineas &p, const FigurasLineas &f, bool con_serie_b, bool vacias)
{
    // With vacias the row names stay and the amounts and quantities are blank, so the table keeps
    // its shape.
    auto dual = [&](double v) { return vacias ? QString() : texto_importe_dual(v); };
    FilasTexto r;
    r.emplace_back(p.saldo, dual(f.saldo(p)));
    for (size_t g = 0; g < p.grupos.size(); ++g) {
        if (p.grupos[g].serie_b && !con_serie_b)
            continue;
        r.emplace_back(p.grupos[g].columna_cantidad,
                       vacias ? QString() : formatea(QVariant(f.cantidades[g]), int(FormatoCantidades)));
        r.emplace_back(p.grupos[g].columna_importe, dual(f.importes[g]));
    }
    // The rows appear even when there is no last sale or purchase, with empty text.
    for (const auto &[palabra, u] : {std::pair{"Venta", f.ultima_venta}, std::pair{"Compra", f.ultima_compra}}) {
        r.emplace_back(QStringLiteral("Fecha Ultima ") + QLatin1String(palabra), u ? formatea(QVariant(u->fecha)) : QString());
        if (p.precios)
            r.emplace_back(QStringLiteral("Ultimo Precio ") + QLatin1String(palabra), u ? texto_importe_dual(u->precio) : QString());
    }
    return r;
}

Valores columna_lineas(const ParteLineas &p, const Claves &k, const QString &c)
{
    const bool fechas = c == QLatin1String("Fecha Ultima Venta") || c == QLatin1String("Fecha Ultima Compra");
    int grupo = -1;
    bool cantidad = false;
    for (size_t g = 0; g < p.grupos.size(); ++g)
        if (c == p.grupos[g].columna_cantidad || c == p.grupos[g].columna_importe) {
            grupo = int(g);
            cantidad = c == p.grupos[g].columna_cantidad;
        }
    // No value at all, as opposed to a list of empty texts, tells the caller that the column is
    // not one of this party's.
    if (!fechas && grupo < 0 && c != p.saldo)
        return std::nullopt;
    // Only the groups the column needs are read.
    ParteLineas parte = p;
    // The types are emptied instead of removing the groups, so grupo still points at the right
    // sums. For a date column grupo is -1 and every group is emptied; for the balance none is,
    // because it needs them all.
    if (grupo >= 0 || fechas)
        for (size_t g = 0; g < parte.grupos.size(); ++g)
            if (int(g) != grupo)
                parte.grupos[g].tipos.clear();
    if (!fechas)
        parte.tipos_venta.clear(), parte.tipos_compra.clear();
    const auto f = figuras_lineas(parte, k, Rango{}, {QString()}, true, fechas);
    QStringList r;
    for (const FigurasLineas &x : f) {
        if (fechas) {
            const auto &d = c == QLatin1String("Fecha Ultima Venta") ? x.ultima_venta : x.ultima_compra;
            r << (d ? formatea(QVariant(d->fecha)) : QString());
        } else if (grupo < 0) {
            r << importe(x.saldo(p));
        } else if (cantidad) {
            // The quantities were already rounded to whole units in figuras_lineas, so the
            // conversion to an integer loses nothing.
            r << (p.unidades ? formatea(qint64(x.cantidades[size_t(grupo)]))
                             : formatea(QVariant(x.cantidades[size_t(grupo)]), int(FormatoCantidades)));
        } else {
            r << importe(x.importes[size_t(grupo)]);
        }
    }
    return r;
}

// Must keep the same groups in the same order as acumulados_lineas, whose amounts are matched to
// these series by position.
std::vector<SerieMensualParte> series_lineas(const ParteLineas &p)
{
    std::vector<SerieMensualParte> r;
    for (const GrupoLineas &g : p.grupos)
        if (!g.serie_b || G.SerieBActiva)
            r.push_back({g.entrada, g.titulo_cantidad, g.titulo_importe, g.ancho_cantidad, 2300, false, {}, 2300});
    return r;
}

std::vector<Mes> acumulados_lineas(const ParteLineas &p, qint32 codigo, const QStringList &clausulas, const QDate &hoy)
{
    return acumulados_lineas(p, claves_numericas({codigo}), clausulas, hoy);
}

std::vector<Mes> acumulados_lineas(const ParteLineas &p, const Claves &k, const QStringList &clausulas, const QDate &hoy)
{
    // Maps a series' position to its group, so the monthly vectors have no gaps when series B is
    // off: then it holds 0 and 1.
    std::vector<size_t> grupos;
    for (size_t g = 0; g < p.grupos.size(); ++g)
        if (!p.grupos[g].serie_b || G.SerieBActiva)
            grupos.push_back(g);
    // Starting from today, a party with no earlier sale gets just the current month.
    QDate inicio = hoy;
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t g : grupos) {
            const GrupoLineas &x = p.grupos[g];
            // The sold group and the notes of sale set the first month. Purchases older than that
            // month are not counted, because the range below starts there.
            if (!x.primer_mes_primero || x.tipos.isEmpty())
                continue;
            for (const QString &tipo : x.tipos_primer_mes.isEmpty() ? QStringList{x.tipos.front()} : x.tipos_primer_mes) {
                QString clave;
                const QString desde = lineas_de(p, tipo, o, clave, k.size() == 1);
                const auto f = fecha_de(o.bd->scalar(QStringLiteral("SELECT MIN(C.\"Fecha\")") + desde
                                                         + QStringLiteral(" AND C.\"Fecha\" > '1899-12-30'"),
                                                     {k.json}));
                if (f && *f < inicio)
                    inicio = *f;
            }
        }
    }
    std::vector<Mes> r = meses_entre(inicio, hoy, grupos.size());
    // Widened to whole months: a first sale on 17 March and today 5 May give 1 March to 31 May, so
    // lines dated later in the current month count too.
    const Rango rango{true, QDate(inicio.year(), inicio.month(), 1), QDate(hoy.year(), hoy.month(), dias_mes(hoy.month(), hoy.year())), std::nullopt};
    for (const QString &clausula : clausulas) {
        const Origen o = origen_empresa(clausula);
        for (size_t s = 0; s < grupos.size(); ++s)
            for (const QString &tipo : p.grupos[grupos[s]].tipos)
                for (const SumaLineas &x : suma_lineas(p, tipo, k, rango, o, true)) {
                    // A negative position means the month is not among those built, and the row is
                    // dropped rather than written outside the vector.
                    const int m = posicion_mes(r, x.mes);
                    if (m < 0)
                        continue;
                    r[size_t(m)].cantidades[s] += x.cantidad;
                    r[size_t(m)].importes[s] += x.importe;
                }
    }
    return r;
}

} // namespace calculos
