// Statistics and monthly totals of an article, a family and a zone from the figures engine, on
// small fixtures worked out by hand (euros with two decimals, quantities with two, 166.386 pesetas
// a euro).
#include "calculations/figuras.h"
#include "masters/actividad.h"
#include "services/formatos.h"
#include "services/importe_letra.h"

#include "empresa_articulos.h"

using namespace servicios;
using namespace calculos;

namespace {

// Document names as the table names end: cabecera() and linea() put "Cabecera " or "Lineas " in
// front.
const QString FV = QStringLiteral("Facturas de Venta");
const QString AV = QStringLiteral("Albaranes de Venta");
const QString TV = QStringLiteral("Tickets de Venta");
const QString FC = QStringLiteral("Facturas de Compra");
const QString AC = QStringLiteral("Albaranes de Compra");
const QString NV = QStringLiteral("Notas de Venta");
const QString NC = QStringLiteral("Notas de Compra");

using Filas = FilasTexto;

Filas filas(std::initializer_list<std::pair<const char *, const char *>> f)
{
    Filas r;
    for (const auto &[a, b] : f)
        r.emplace_back(QString::fromUtf8(a), QString::fromUtf8(b));
    return r;
}

// Each description is built on first use and kept until the program ends, so the references handed
// out stay valid. Whether the second series counts is not fixed here; figuras_articulo passes it
// on each call.
const ParteLineas &articulos() { static const ParteLineas p = parte_articulos_ventana(); return p; }
const ParteLineas &familias() { static const ParteLineas p = parte_familias_ventana(); return p; }
const Parte &zonas() { static const Parte p = parte_zonas(); return p; }

// The rows of the tabs, as their windows ask them.
Filas estadisticas_articulo(const QString &referencia, const Rango &r, const QStringList &clausulas)
{
    return maestros::estadisticas_lineas(articulos(), referencia, r, clausulas);
}
Filas estadisticas_familia(qint32 familia, const Rango &r, const QStringList &clausulas)
{
    return maestros::estadisticas_lineas(familias(), familia, r, clausulas);
}
Filas estadisticas_zona(qint32 zona, const Rango &r, const QStringList &clausulas)
{
    return maestros::estadisticas_parte(zonas(), zona, r, clausulas);
}
FigurasLineas figuras_articulo(const QString &referencia, const QStringList &clausulas)
{
    // One key in gives one result out, in the order of the keys, hence at(0). The empty range sets
    // no limit of dates.
    return figuras_lineas(articulos(), claves_texto({referencia}), {}, clausulas, G.SerieBActiva).at(0);
}

// A monthly-totals list as its tab writes it: a row per month, then "Suma" and "Media Mensual";
// quantities of units through the quantity format, counts as plain numbers.
std::vector<std::string> filas_meses(const std::vector<Mes> &meses, bool unidades)
{
    // The number of columns comes from the first month, so every month must carry as many. With no
    // months there are no columns, and the last two rows hold just their labels.
    const size_t n = meses.empty() ? 0 : meses.front().cantidades.size();
    std::vector<std::string> r;
    auto fila = [&](const QString &etiqueta, const std::vector<double> &c, const std::vector<double> &i) {
        QStringList t{etiqueta};
        for (size_t k = 0; k < n; ++k)
            t << (unidades ? formatea(QVariant(c[k]), int(FormatoCantidades)) : formatea(QVariant(c[k]))) << texto_importe_dual(i[k]);
        r.push_back(t.join(QLatin1Char('|')).toStdString());
    };
    std::vector<double> c(n, 0.0), i(n, 0.0);
    for (const Mes &m : meses) {
        fila(maestros::etiqueta_mes(m.mes, m.anio), m.cantidades, m.importes);
        for (size_t k = 0; k < n; ++k)
            c[k] += m.cantidades[k], i[k] += m.importes[k];
    }
    fila(QStringLiteral("Suma"), c, i);
    // The mean divides by every month listed, including those without movement; 1 stands in for an
    // empty list to avoid dividing by zero.
    const double meses_n = meses.empty() ? 1.0 : double(meses.size());
    // The sums are turned into means in place, so the "Suma" row has to be written before this.
    for (size_t k = 0; k < n; ++k)
        c[k] /= meses_n, i[k] /= meses_n;
    fila(QStringLiteral("Media Mensual"), c, i);
    return r;
}

class Estadisticas : public EmpresaArticulos {
protected:
    // A list of one clause, for the open company alone. An empty list is another case: no company
    // at all, which gives labels without values.
    const QStringList propia{QString()};

    // Articles A1 and A2 of family 5, A3 of family 6, and their documents.
    void documentos_articulos()
    {
        inserta(QStringLiteral("Familias"), {{"Codigo", 5}, {"Nombre", QStringLiteral("Tornillería")}});
        inserta(QStringLiteral("Familias"), {{"Codigo", 6}, {"Nombre", QStringLiteral("Herramienta")}});
        articulo(QStringLiteral("A1"), 5);
        articulo(QStringLiteral("A2"), 5);
        articulo(QStringLiteral("A3"), 6);
        cabecera(FV, 1, QDate(2024, 1, 10));
        linea(FV, 1, 1, QStringLiteral("A1"), 0.5, 10);        // 5: goods sold by weight
        linea(FV, 1, 2, QStringLiteral("A1"), 0.75, 10, 10);   // 6,75
        linea(FV, 1, 3, QStringLiteral("A2"), 1, 4);
        linea(FV, 1, 4, QStringLiteral("ALBARA1"), 1, 100);    // the delivery note counts by its own lines
        linea(FV, 1, 5, QString(), 0, 0);
        // Currency 1 is pesetas: 1663.86 / 166.386 = 10 euros. Being the earliest sale, it also
        // sets the first month of the family's monthly list.
        cabecera(FV, 2, QDate(2023, 12, 1), 1);                // in pesetas: 10 euros
        linea(FV, 2, 1, QStringLiteral("A1"), 1, 1663.86);
        cabecera(AV, 1, QDate(2024, 2, 1));
        linea(AV, 1, 1, QStringLiteral("A1"), 1, 8);
        cabecera(TV, 1, QDate(2024, 2, 1));                    // same day as the note: the note stays the last sale
        linea(TV, 1, 1, QStringLiteral("A1"), 2, 12.10, 0, 21); // 20 without VAT
        cabecera(FC, 1, QDate(2024, 1, 5));
        linea(FC, 1, 1, QStringLiteral("A1"), 3, 5);
        cabecera(AC, 1, QDate(2024, 3, 1));
        linea(AC, 1, 1, QStringLiteral("A1"), 1, 6, 10);       // 5,4; last purchase price 6
        // The two kinds of note count only with the second series on, so the tests without it must
        // leave these lines out of every figure.
        cabecera(NV, 1, QDate(2024, 2, 15));
        linea(NV, 1, 1, QStringLiteral("A1"), 1.5, 10);
        cabecera(NC, 1, QDate(2024, 2, 16));
        linea(NC, 1, 1, QStringLiteral("A1"), 0.5, 4);
    }

    // Zones 1 and 2; customers 10 and 11 of zone 1, 12 of zone 2; their invoices and collections.
    void documentos_zonas()
    {
        inserta(QStringLiteral("Zonas"), {{"Codigo", 1}, {"Nombre", QStringLiteral("Norte")}});
        inserta(QStringLiteral("Zonas"), {{"Codigo", 2}, {"Nombre", QStringLiteral("Sur")}});
        for (auto [c, z] : {std::pair{10, 1}, {11, 1}, {12, 2}})
            inserta(QStringLiteral("Clientes"), {{"Codigo", c}, {"Razon Social", QStringLiteral("Cliente %1").arg(c)}, {"Zona", z}});
        // One line of quantity 1 per invoice; the price is before VAT and the zone's amounts
        // include it, so 100 at 21 % counts as 121.
        auto factura = [&](qint32 n, const QDate &f, qint32 cliente, double precio, double iva) {
            cabecera(FV, n, f, 2, cliente);
            linea(FV, n, 1, QStringLiteral("X"), 1, precio, 0, iva);
        };
        factura(10, QDate(2024, 1, 15), 10, 100, 21);   // 121
        factura(11, QDate(2024, 3, 2), 11, 50, 21);     // 60,5
        factura(12, QDate(2024, 2, 1), 12, 1000, 0);    // another zone
        factura(13, QDate(2024, 2, 1), 99, 1000, 0);    // a customer that does not exist
        // Receipts and note collections share these columns and differ in table and number field,
        // which are therefore parameters. Only those in state "Pagado" count for a zone; the
        // pending one and the "Remesa" one are there to be left out.
        auto recibo = [&](const char *tabla, const char *campo, qint32 n, qint32 cliente, double importe, int moneda,
                          const char *estado, const QDate &vence) {
            inserta(QString::fromUtf8(tabla), {{campo, n}, {"Cliente", cliente}, {"Importe", float(importe)}, {"Moneda", moneda},
                                               {"Estado", QString::fromUtf8(estado)}, {"Vencimiento", vence}});
        };
        recibo("Recibos de Clientes", "Numero Recibo", 1, 10, 100, 2, "Pagado", QDate(2024, 2, 1));
        recibo("Recibos de Clientes", "Numero Recibo", 2, 10, 50, 2, "Pendiente", QDate(2024, 2, 1));
        recibo("Recibos de Clientes", "Numero Recibo", 3, 11, 16638.6, 1, "Pagado", QDate(2024, 2, 20));   // 100 euros
        recibo("Recibos de Clientes", "Numero Recibo", 4, 12, 70, 2, "Pagado", QDate(2024, 2, 1));
        // The zone's only note is older than its invoices, so it moves the first month back when
        // the second series is on.
        cabecera(NV, 1, QDate(2023, 11, 20), 2, 10);
        linea(NV, 1, 1, QStringLiteral("X"), 1, 10);
        recibo("Cobros de Notas de Venta", "Numero Cobro", 1, 11, 10, 2, "Pagado", QDate(2024, 1, 1));
        recibo("Cobros de Notas de Venta", "Numero Cobro", 2, 11, 99, 2, "Remesa", QDate(2024, 1, 1));
    }
};

} // namespace

TEST_F(Estadisticas, ArticleFiguresOverEveryDocumentType)
{
    documentos_articulos();
    // Sold: 0.5 + 0.75 + 1 + 1 + 2 = 5.25 units for 5 + 6.75 + 10 + 8 + 20 = 49.75. Bought: 3 + 1
    // = 4 units for 15 + 5.4 = 20.4. The profit is 49.75 - 20.4 = 29.35, with the notes left out.
    EXPECT_EQ(estadisticas_articulo(QStringLiteral("A1"), {}, propia),
              filas({{"Beneficio Actual", "29,35"}, {"Stock Vendido", "5,25"}, {"Importe Total Ventas", "49,75"},
                     {"Stock Comprado", "4,00"}, {"Importe Total Compras", "20,40"}, {"Fecha Ultima Venta", "01-02-2024"},
                     {"Ultimo Precio Venta", "8,00"}, {"Fecha Ultima Compra", "01-03-2024"}, {"Ultimo Precio Compra", "6,00"}}));
}

TEST_F(Estadisticas, ArticleNotesWithTheSecondSeries)
{
    documentos_articulos();
    G.SerieBActiva = true;
    const auto f = estadisticas_articulo(QStringLiteral("A1"), {}, propia);
    // The nine rows of the plain case plus four for the notes, placed at 5 to 8, which pushes the
    // last dates and prices down.
    ASSERT_EQ(f.size(), 13u);
    // Sales notes add to the profit and purchase notes take from it: 29.35 + 15 - 2 = 42.35.
    EXPECT_EQ(f[0].second, QStringLiteral("42,35"));
    EXPECT_EQ(f[5], std::pair(QStringLiteral("Stock Notas Venta"), QStringLiteral("1,50")));
    EXPECT_EQ(f[6], std::pair(QStringLiteral("Importe Notas Venta"), QStringLiteral("15,00")));
    EXPECT_EQ(f[7], std::pair(QStringLiteral("Stock Notas Compra"), QStringLiteral("0,50")));
    EXPECT_EQ(f[8], std::pair(QStringLiteral("Importe Notas Compra"), QStringLiteral("2,00")));
    EXPECT_EQ(f[9].first, QStringLiteral("Fecha Ultima Venta"));
}

TEST_F(Estadisticas, ArticleRangeKeepsToHeaderDatesBothEndsIncluded)
{
    documentos_articulos();
    Rango enero;
    // The range limits the figures through this flag along with the two dates.
    enero.activo = true;
    // The ends are exactly the dates of the purchase invoice and of the sales invoice; leaving
    // either end out would lose one. What remains is 5 + 6.75 - 15 = -3.25.
    enero.desde = QDate(2024, 1, 5);
    enero.hasta = QDate(2024, 1, 10);
    EXPECT_EQ(estadisticas_articulo(QStringLiteral("A1"), enero, propia),
              filas({{"Beneficio Actual", "-3,25"}, {"Stock Vendido", "1,25"}, {"Importe Total Ventas", "11,75"},
                     {"Stock Comprado", "3,00"}, {"Importe Total Compras", "15,00"}, {"Fecha Ultima Venta", "10-01-2024"},
                     {"Ultimo Precio Venta", "10,00"}, {"Fecha Ultima Compra", "05-01-2024"}, {"Ultimo Precio Compra", "5,00"}}));
}

TEST_F(Estadisticas, ATicketAsLastSaleShowsItsPriceWithoutVat)
{
    documentos_articulos();
    // A3 starts with no sales, so everything read below comes from the new ticket.
    EXPECT_DOUBLE_EQ(figuras_articulo(QStringLiteral("A3"), propia).importes[0], 0);
    cabecera(TV, 2, QDate(2024, 4, 1));
    linea(TV, 2, 1, QStringLiteral("A3"), 2, 12.10, 0, 21);
    const auto f = estadisticas_articulo(QStringLiteral("A3"), {}, propia);
    // Ticket prices carry VAT: 12.10 / 1.21 = 10 a unit, which is the last price, and two units
    // make 20.
    EXPECT_EQ(f[2].second, QStringLiteral("20,00"));
    EXPECT_EQ(f[6].second, QStringLiteral("10,00"));
}

TEST_F(Estadisticas, AnArticleWithoutLinesReadsZeroAndNoDates)
{
    articulo(QStringLiteral("A9"));
    // Sums with nothing to add read as zero, but a last date or price that does not exist stays
    // blank, so it cannot be taken for a price of zero.
    EXPECT_EQ(estadisticas_articulo(QStringLiteral("A9"), {}, propia),
              filas({{"Beneficio Actual", "0,00"}, {"Stock Vendido", "0,00"}, {"Importe Total Ventas", "0,00"},
                     {"Stock Comprado", "0,00"}, {"Importe Total Compras", "0,00"}, {"Fecha Ultima Venta", ""},
                     {"Ultimo Precio Venta", ""}, {"Fecha Ultima Compra", ""}, {"Ultimo Precio Compra", ""}}));
}

TEST_F(Estadisticas, OtherCompaniesAddUpWhereTheyHoldTheArticle)
{
    documentos_articulos();
    {
        auto d = db::Database::open(crea_empresa(QStringLiteral("02.MDB")));
        // The second company holds A1 in its articles table, so its sale counts. The third sells
        // A1 in a line without having the article, and its 1000 must not appear.
        articulo(*d, QStringLiteral("A1"));
        cabecera(*d, FV, 7, QDate(2024, 4, 1));
        linea(*d, FV, 7, 1, QStringLiteral("A1"), 1, 100);
        d->close();
        auto t = db::Database::open(crea_empresa(QStringLiteral("03.MDB")));   // no article A1 here
        cabecera(*t, FV, 7, QDate(2024, 5, 1));
        linea(*t, FV, 7, 1, QStringLiteral("A1"), 1, 1000);
        t->close();
    }
    const QStringList tres{QStringLiteral(" IN 01.MDB "), QStringLiteral(" IN 02.MDB "), QStringLiteral(" IN 03.MDB ")};
    const FigurasLineas e = figuras_articulo(QStringLiteral("A1"), tres);
    // 5.25 of this company plus 1 of the second.
    EXPECT_DOUBLE_EQ(e.cantidades[0], 6.25);
    // 49.75 + 100, with a tolerance because the ticket's 12.10 was stored as a single.
    EXPECT_NEAR(e.importes[0], 149.75, 1e-4);
    ASSERT_TRUE(e.ultima_venta);
    // The last sale is sought over all the companies together, and the second one's April invoice
    // is later than the delivery note here.
    EXPECT_EQ(e.ultima_venta->fecha, QDate(2024, 4, 1));
    EXPECT_DOUBLE_EQ(e.ultima_venta->precio, 100);
    EXPECT_EQ(estadisticas_articulo(QStringLiteral("A1"), {}, tres)[1].second, QStringLiteral("6,25"));
    // No company file found: the labels alone.
    for (const auto &[etiqueta, valor] : estadisticas_articulo(QStringLiteral("A1"), {}, {}))
        EXPECT_EQ(valor, QString()) << etiqueta.toStdString();
}

TEST_F(Estadisticas, EachKeyKeepsItsOwnLastPrices)
{
    documentos_articulos();
    cabecera(TV, 2, QDate(2024, 4, 1));
    linea(TV, 2, 1, QStringLiteral("A3"), 2, 12.10, 0, 21);
    // The keys are given out of alphabetical order on purpose: the results must follow the order
    // asked, and each must keep its own last sale and purchase.
    const auto f = figuras_lineas(articulos(), claves_texto({QStringLiteral("A3"), QStringLiteral("A1"), QStringLiteral("A2")}), {},
                                  propia, false);
    ASSERT_EQ(f.size(), 3u);
    ASSERT_TRUE(f[0].ultima_venta && f[1].ultima_venta && f[2].ultima_venta);
    EXPECT_EQ(f[0].ultima_venta->fecha, QDate(2024, 4, 1));
    EXPECT_NEAR(f[0].ultima_venta->precio, 10, 1e-5);
    EXPECT_EQ(f[1].ultima_venta->fecha, QDate(2024, 2, 1));
    EXPECT_DOUBLE_EQ(f[1].ultima_venta->precio, 8);
    EXPECT_DOUBLE_EQ(f[1].ultima_compra->precio, 6);
    EXPECT_EQ(f[2].ultima_venta->fecha, QDate(2024, 1, 10));
    EXPECT_DOUBLE_EQ(f[2].ultima_venta->precio, 4);
    // A2 was sold but never bought, so it has no last purchase at all instead of one with a price
    // of zero.
    EXPECT_FALSE(f[2].ultima_compra);
}

TEST_F(Estadisticas, FamilyFiguresCountItsArticlesLines)
{
    documentos_articulos();
    // A1's figures plus A2's single sale: 5.25 + 1 = 6.25 units and 49.75 + 4 = 53.75, less
    // purchases of 20.40. A family shows last dates but no last prices, so there are seven rows.
    EXPECT_EQ(estadisticas_familia(5, {}, propia),
              filas({{"Saldo Actual", "33,35"}, {"Stock Vendido", "6,25"}, {"Importe Vendido", "53,75"},
                     {"Stock Comprado", "4,00"}, {"Importe Comprado", "20,40"}, {"Fecha Ultima Venta", "01-02-2024"},
                     {"Fecha Ultima Compra", "01-03-2024"}}));
    G.SerieBActiva = true;
    const auto b = estadisticas_familia(5, {}, propia);
    ASSERT_EQ(b.size(), 11u);
    // 33.35 + 15 - 2, with the same four extra rows for the notes.
    EXPECT_EQ(b[0].second, QStringLiteral("46,35"));
    // A family code missing from the families table counts nothing, whatever its articles sold.
    articulo(QStringLiteral("A4"), 7);
    linea(FV, 1, 6, QStringLiteral("A4"), 1, 50);
    // Family 7 has an article with a sale but no row in the families table, and the second series
    // is on so that nothing else explains the zero.
    const auto f7 = figuras_lineas(familias(), claves_numericas({7}), {}, propia, true).at(0);
    EXPECT_DOUBLE_EQ(f7.importes[0], 0);
    EXPECT_FALSE(f7.ultima_venta);
}

TEST_F(Estadisticas, FamilyMonthsRunFromItsFirstSaleToThisMonth)
{
    documentos_articulos();
    // The date passed plays the part of today, so the list ends in March 2024 whenever the test is
    // run.
    const auto meses = acumulados_lineas(familias(), 5, propia, QDate(2024, 3, 15));
    // January adds 0.5 + 0.75 + 1 = 2.25 units and 5 + 6.75 + 4 = 15.75. The means divide by the
    // four months: 6.25 / 4 = 1.5625 shows as 1,56 and 53.75 / 4 = 13.4375 as 13,44.
    const auto f = filas_meses(meses, true);
    // December to March, "Suma" and "Media Mensual".
    EXPECT_EQ(f, (std::vector<std::string>{"diciembre 2023|1,00|10,00|0,00|0,00", "enero 2024|2,25|15,75|3,00|15,00",
                                           "febrero 2024|3,00|28,00|0,00|0,00", "marzo 2024|0,00|0,00|1,00|5,40",
                                           "Suma|6,25|53,75|4,00|20,40", "Media Mensual|1,56|13,44|1,00|5,10"}));
    EXPECT_NEAR(meses[1].importes[0], 15.75, 1e-9);
}

TEST_F(Estadisticas, FamilyWithoutSalesShowsOnlyThisMonth)
{
    inserta(QStringLiteral("Familias"), {{"Codigo", 8}, {"Nombre", QStringLiteral("Vacía")}});
    const auto f = filas_meses(acumulados_lineas(familias(), 8, propia, QDate(2024, 2, 29)), true);
    ASSERT_EQ(f.size(), 3u);
    // Cuts off the label and keeps the figures from the first bar on: with a single month, its
    // row, the sum and the mean must all show the same ones.
    auto celdas = [](const std::string &fila) { return fila.substr(fila.find('|')); };
    EXPECT_EQ(f[0].substr(0, f[0].find('|')), "febrero 2024");
    EXPECT_EQ(celdas(f[1]), celdas(f[0]));
    EXPECT_EQ(celdas(f[2]), celdas(f[0]));
}

TEST_F(Estadisticas, ZoneFiguresReachDocumentsThroughTheCustomers)
{
    documentos_zonas();
    // Two invoices, 121 + 60.5 = 181.5, against two paid receipts, 100 and 16638.6 pesetas, which
    // is another 100: 181.5 - 200 = -18.5. The invoice of customer 99, who does not exist, reaches
    // no zone.
    EXPECT_EQ(estadisticas_zona(1, {}, propia),
              filas({{"Saldo Actual", "-18,50"}, {"Nº Total Facturas", "2"}, {"Importe Total Facturas", "181,50"},
                     {"Nº Total Recibos", "2"}, {"Importe Total Recibos", "200,00"}, {"Fecha Ultima Factura", "02-03-2024"},
                     {"Importe Ultima Factura", "60,50"}, {"Fecha Primera Factura", "15-01-2024"},
                     {"Importe Primera Factura", "121,00"}}));
}

TEST_F(Estadisticas, AnotherCompanyCountsForTheZoneOnlyWhereItHoldsTheZone)
{
    documentos_zonas();
    for (const char *nombre : {"02.MDB", "03.MDB"}) {
        auto d = db::Database::open(crea_empresa(QString::fromUtf8(nombre)));
        // Both companies get the same customer and invoice; the row in the zones table is the only
        // difference between them.
        if (QByteArray(nombre) == "02.MDB")
            inserta(*d, QStringLiteral("Zonas"), {{"Codigo", 1}, {"Nombre", QStringLiteral("Norte")}});
        inserta(*d, QStringLiteral("Clientes"), {{"Codigo", 10}, {"Razon Social", QStringLiteral("Cliente 10")}, {"Zona", 1}});
        cabecera(*d, FV, 1, QDate(2024, 6, 1), 2, 10);
        linea(*d, FV, 1, 1, QStringLiteral("X"), 1, 10);
        d->close();
    }
    const auto f = estadisticas_zona(1, {}, {QStringLiteral(" IN 01.MDB "), QStringLiteral(" IN 02.MDB "), QStringLiteral(" IN 03.MDB ")});
    EXPECT_EQ(f[1].second, QStringLiteral("3"));   // 03.MDB has the customer in zone 1 but no zone 1
    // 181.5 plus the 10 of 02.MDB, whose line carries no VAT.
    EXPECT_EQ(f[2].second, QStringLiteral("191,50"));
    EXPECT_EQ(f[5].second, QStringLiteral("01-06-2024"));
}

TEST_F(Estadisticas, ZoneRangeTakesReceiptsByTheirDueDate)
{
    documentos_zonas();
    Rango febrero;
    febrero.activo = true;
    // The two paid receipts fall due exactly on the first and last day of the range, so both ends
    // must be included. The zone has no invoice in those days, which leaves -200 and blank invoice
    // dates.
    febrero.desde = QDate(2024, 2, 1);
    febrero.hasta = QDate(2024, 2, 20);
    EXPECT_EQ(estadisticas_zona(1, febrero, propia),
              filas({{"Saldo Actual", "-200,00"}, {"Nº Total Facturas", "0"}, {"Importe Total Facturas", "0,00"},
                     {"Nº Total Recibos", "2"}, {"Importe Total Recibos", "200,00"}, {"Fecha Ultima Factura", ""},
                     {"Importe Ultima Factura", ""}, {"Fecha Primera Factura", ""}, {"Importe Primera Factura", ""}}));
}

TEST_F(Estadisticas, ZoneNotesAndPaidNoteCollectionsWithTheSecondSeries)
{
    documentos_zonas();
    G.SerieBActiva = true;
    const auto f = estadisticas_zona(1, {}, propia);
    // Nine rows without notes plus four: number and amount of the notes, then of their
    // collections.
    ASSERT_EQ(f.size(), 13u);
    EXPECT_EQ(f[0].second, QStringLiteral("-18,50"));   // 181,5 + 10 - 200 - 10
    EXPECT_EQ(f[5], std::pair(QStringLiteral("Nº Total Notas"), QStringLiteral("1")));
    EXPECT_EQ(f[6], std::pair(QStringLiteral("Importe Total Notas"), QStringLiteral("10,00")));
    // One and not two: the collection of 99 is in state "Remesa" and so is not paid.
    EXPECT_EQ(f[7], std::pair(QStringLiteral("Nº Total Cobros de Notas"), QStringLiteral("1")));
    EXPECT_EQ(f[8], std::pair(QStringLiteral("Importe Total Cobros de Notas"), QStringLiteral("10,00")));
}

TEST_F(Estadisticas, ZoneMonthsCountAndAddInvoicesAndPaidReceipts)
{
    documentos_zonas();
    // Counts are written as plain numbers, so the mean of two invoices over four months reads 0,5,
    // not 0,50. Amounts keep two decimals: 181.5 / 4 = 45.375 shows as 45,38.
    const auto f = filas_meses(acumulados_parte(zonas(), 1, propia, QDate(2024, 4, 10)), false);
    EXPECT_EQ(f, (std::vector<std::string>{"enero 2024|1|121,00|0|0,00", "febrero 2024|0|0,00|2|200,00", "marzo 2024|1|60,50|0|0,00",
                                           "abril 2024|0|0,00|0|0,00", "Suma|2|181,50|2|200,00",
                                           "Media Mensual|0,5|45,38|0,5|50,00"}));
    // With the second series the zone's first note moves the first month.
    G.SerieBActiva = true;
    const auto b = acumulados_parte(zonas(), 1, propia, QDate(2024, 4, 10));
    // November 2023 to April 2024: the note of 20 November opens the list two months before the
    // first invoice.
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[0].mes, 11);
    // The columns run invoices, receipts, notes and note collections, so November's single note is
    // the third.
    EXPECT_EQ(b[0].cantidades, (std::vector<double>{0, 0, 1, 0}));
    // January holds the invoice of 121 and the collection of 10 paid on a note.
    EXPECT_EQ(b[2].importes, (std::vector<double>{121, 0, 0, 10}));
}

TEST_F(Estadisticas, ColumnsOfZonesAndFamilies)
{
    // With the second series off only invoices and receipts are left; turning it on below adds the
    // notes, which is what makes index 3 valid for the families.
    EXPECT_EQ(series_parte(zonas()).size(), 2u);
    G.SerieBActiva = true;
    // The title ends in a blank that belongs to it, so the comparison keeps it.
    EXPECT_EQ(series_parte(zonas())[1].titulo_importe, QStringLiteral("Importe Recibos "));
    EXPECT_EQ(series_lineas(familias())[3].titulo_cantidad, QStringLiteral("Stock N. Compra"));
    EXPECT_EQ(series_lineas(familias())[3].ancho_cantidad, 1400);
    // Months count from 1, so 2 is February.
    EXPECT_EQ(maestros::etiqueta_mes(2, 2024), QStringLiteral("febrero 2024"));
}
