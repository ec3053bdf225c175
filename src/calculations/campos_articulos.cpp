// Calculated columns of articles: units and net amounts sold and bought, the latest sale and
// purchase, average cost, stock values and the first tariff price with VAT.
#include "calculations/campos_internos.h"
#include "calculations/figuras.h"
#include "calculations/valores.h"
#include "platform/db/database.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <cmath>

using namespace servicios;

namespace calculos {

namespace {

// The article's lines of a type: the key is matched as a bound text value, letter case aside.
QString lineas_articulo(const QString &tipo, const QString &union_cabecera = {})
{
    // The header join goes between the line join and the WHERE, so callers that need the
    // document's date can add it. Selecting on the article's own reference, not the line's, hands
    // each row back under the spelling kept in the article.
    return QStringLiteral("FROM \"Articulos\" AS A JOIN %1 AS M ON M.\"Articulo\" = A.\"Referencia\"%2 WHERE %3")
        .arg(db::quoted(QStringLiteral("Lineas ") + tipo), union_cabecera,
             en_claves(QStringLiteral("A.\"Referencia\"")));
}

// The latest invoice or delivery note with a line of the article: its date, or its line's price.
QStringList ultimo_movimiento(const Claves &k, const QStringList &tipos, bool precio)
{
    // Two parallel lists, one place per key. An article with no line in the given types keeps the
    // empty text in both.
    QStringList fecha(k.size()), valor(k.size());
    for (const QString &tipo : tipos) {
        // The row numbering leaves one line per article and type: the latest date, then the
        // highest document number, then the lowest line. The left join keeps a line whose header
        // is missing; its null date sorts last, so it is chosen only when the article has no dated
        // line.
        por_clave(k,
                  QStringLiteral("SELECT k, Fecha, Precio FROM (SELECT A.\"Referencia\" AS k, C.\"Fecha\" AS Fecha, "
                                 "M.\"Precio\" AS Precio, ROW_NUMBER() OVER (PARTITION BY A.\"Referencia\" "
                                 "ORDER BY C.\"Fecha\" DESC, C.\"Numero\" DESC, M.\"Linea\") AS rn ") +
                      lineas_articulo(tipo, QStringLiteral(" LEFT JOIN %1 AS C ON C.\"Numero\" = M.\"Numero\"")
                                                .arg(db::quoted(QStringLiteral("Cabecera ") + tipo))) +
                      QStringLiteral(") WHERE rn = 1"),
                  [&](int p, const db::Query &q) {
                      const auto f = fecha_de(q.value(1));
                      QString &t = fecha[p];
                      // Types are read in the caller's order and a later one wins only with a
                      // strictly later date. With an invoice and a delivery note both of 5 March,
                      // the invoice, read first, keeps its date and price. An undated row leaves
                      // the date empty, so whatever the next type finds replaces it.
                      if (!t.isEmpty() && !(f && *f > a_fecha(t)))
                          return;
                      t = f ? formatea(QVariant(*f)) : QString();
                      const int m = int(G.MonedaPrincipal);
                      valor[p] = formatea(QVariant(a_su_precision(doble_de(q.value(2)), decimales_tipo(m))), m);
                  });
    }
    return precio ? valor : fecha;
}

// What the stock values and the price with VAT need from an article. A key that matches no article
// keeps hay false and ends up as a zero amount.
struct Ficha {
    bool hay = false;
    double stock = 0;
    double ultimo_precio = 0;   // amounts as stored
    bool ultimo_precio_nulo = true;
    double pvp1 = 0;
    QVariant iva;
};

std::vector<Ficha> fichas(const Claves &k)
{
    std::vector<Ficha> f(size_t(k.size()));
    // The left join keeps an article whose tax type is missing, with a null rate; an inner join
    // would drop it and its stock values would turn into 0.
    por_clave(k,
              QStringLiteral("SELECT A.\"Referencia\", A.\"Stock\", A.\"Ultimo Precio Compra\", A.\"PVP 1\", T.\"IVA\" "
                             "FROM \"Articulos\" AS A "
                             "LEFT JOIN \"Tipos de Impuestos\" AS T ON T.\"Codigo\" = A.\"Tipo Impuesto\" WHERE %1")
                  .arg(en_claves(QStringLiteral("A.\"Referencia\""))),
              [&](int p, const db::Query &q) {
                  Ficha &x = f[size_t(p)];
                  if (x.hay)
                      return;   // the first record the seek finds
                  x.hay = true;
                  x.stock = doble_de(q.value(1));
                  x.ultimo_precio_nulo = q.value(2).isNull();
                  x.ultimo_precio = doble_de(q.value(2));
                  x.pvp1 = doble_de(q.value(3));
                  x.iva = q.value(4);
              });
    return f;
}

} // namespace

// Tests the column name from the general to the particular. A "Stock " or "Importe " name that the
// line groups do not know falls through the remaining tests and ends as nullopt, which columna
// turns into empty texts.
Valores campos_articulos(const Claves &k, const QString &c)
{
    const QStringList ventas{schema::nombre_tipo(schema::Tipo::Tickets), schema::nombre_tipo(schema::Tipo::FacturasVenta),
                             schema::nombre_tipo(schema::Tipo::AlbaranesVenta)};
    const QStringList compras{schema::nombre_tipo(schema::Tipo::FacturasCompra), schema::nombre_tipo(schema::Tipo::AlbaranesCompra)};
    const QString articulos = QStringLiteral("Articulos");

    // Units and net amounts: the figures engine's line groups.
    if (c.startsWith(QLatin1String("Stock ")) || c.startsWith(QLatin1String("Importe ")))
        if (auto v = columna_lineas(parte_articulos(), k, c))
            return v;
    // Each part comes back through columna as a finished column. With 500 sold, 300 bought, 40 in
    // sales notes and 10 in purchase notes the result is 500 - 300 + 40 - 10 = 230.
    if (c == QLatin1String("Beneficio Actual"))
        return combina(articulos, k,
                       {{+1, QStringLiteral("Importe Total Ventas")}, {-1, QStringLiteral("Importe Total Compras")},
                        {+1, QStringLiteral("Importe Notas Venta")}, {-1, QStringLiteral("Importe Notas Compra")}});
    // Only positions 1 and 2 of the sales list are passed, so ticket lines do not count as a
    // latest sale. Invoices come first, which decides ties on the same date.
    if (c == QLatin1String("Fecha Ultima Venta"))
        return ultimo_movimiento(k, {ventas.at(1), ventas.at(2)}, false);
    if (c == QLatin1String("Ultimo Precio Venta"))
        return ultimo_movimiento(k, {ventas.at(1), ventas.at(2)}, true);
    if (c == QLatin1String("Fecha Ultima Compra"))
        return ultimo_movimiento(k, compras, false);
    if (c == QLatin1String("Ultimo Precio Compra"))
        return ultimo_movimiento(k, compras, true);
    // Works from the two finished columns, not from the lines again: 300 bought for 40 units gives
    // 7.5. With no units the result is 0, which avoids the division by zero.
    if (c == QLatin1String("Coste Promedio")) {
        const QStringList importe_ = columna(articulos, k, QStringLiteral("Importe Total Compras"));
        const QStringList unidades = columna(articulos, k, QStringLiteral("Stock Comprado"));
        QStringList r;
        for (int i = 0; i < k.size(); ++i) {
            const double u = a_doble(unidades.at(i));
            r << importe(u == 0.0 ? 0.0 : a_doble(importe_.at(i)) / u);
        }
        return r;
    }
    if (c == QLatin1String("Valor Ultimo") || c == QLatin1String("Valor Promedio") ||
        c == QLatin1String("PVP1 con IVA")) {
        const std::vector<Ficha> f = fichas(k);
        QStringList coste;
        // The average cost needs further queries over the purchase lines, so it is asked for only
        // by the column that uses it.
        if (c == QLatin1String("Valor Promedio"))
            coste = columna(articulos, k, QStringLiteral("Coste Promedio"));
        QStringList r;
        for (int i = 0; i < k.size(); ++i) {
            const Ficha &x = f[size_t(i)];
            double valor = 0;
            if (x.hay) {
                if (c == QLatin1String("Valor Ultimo")) {
                    // The price is rounded before it is multiplied by the stock. With two
                    // decimals, a stored 1.236 and 100 units give 1.24 * 100 = 124, not 123.6.
                    const double precio =
                        x.ultimo_precio_nulo ? 0.0 : redondea_importe(x.ultimo_precio, int(G.MonedaPrincipal));
                    valor = precio * x.stock;
                } else if (c == QLatin1String("Valor Promedio")) {
                    valor = x.stock * a_doble(coste.at(i));
                } else {
                    const float tipo = redondea_general(simple_de(x.iva));
                    // Below the limit the single's own value, as the Parts work it.
                    valor = en_su_precision(decimales_tipo(int(G.MonedaPrincipal)), FormaSimple::Valor, [&](const auto &p) {
                        return double(p(x.pvp1) + p(x.pvp1) * p(tipo) / 100);
                    });
                }
            }
            r << importe(valor);
        }
        return r;
    }
    return std::nullopt;
}

} // namespace calculos
