// Amounts on paper and in the HTML copy as the totals panel writes them: each VAT and surcharge
// row of a large invoice, the thousandths of a three-decimal currency, and many large invoices row
// by row beside the core's figures.
#include "factura_prueba.h"
#include "calculations/totales.h"
#include "printing/html.h"
#include "printing/motor.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

using namespace servicios;
using namespace impresion;
using namespace prueba_impresion;

namespace {

const QString Venta = QStringLiteral("Facturas de Venta");
const char *const Filas[] = {"Base Imponible %1", "Importe IVA %1", "Importe RE %1"};

// A footer of every slot's base, VAT and surcharge (row n at 0,5 n cm, columns 4 cm apart) and the
// sums below them, on an A4 page without header or lines.
FormatoImpresion formato_filas(qint32 codigo)
{
    FormatoImpresion f;
    f.codigo = codigo;
    f.descripcion = "Filas";
    f.fichero = Venta;
    f.ancho = 21;
    f.alto = 29.7f;
    f.alto_cabecera = 1;
    f.alto_pie = 6;
    for (int n = 1; n <= 3; ++n)
        for (int k = 0; k < 3; ++k)
            f.pie.push_back(item(QString::fromLatin1(Filas[k]).arg(n), 5 + 4 * k, 0.5 * n, 10, true));
    f.pie.push_back(item("Total Base Imponible", 5, 2.5, 10, true));
    f.pie.push_back(item("Total IVA", 9, 2.5, 10, true));
    f.pie.push_back(item("Total RE", 13, 2.5, 10, true));
    f.pie.push_back(item("Total", 17, 2.5, 10, true));
    for (size_t i = 0; i < f.pie.size(); ++i)
        f.pie[i].linea = qint32(i + 1);
    return f;
}

// The texts of a composition by the item they stand for (the footer item at that row and column).
QMap<QString, QString> textos_pie(const Composicion &c, const FormatoImpresion &f)
{
    QMap<QString, QString> r;
    const double y0 = f.alto - f.alto_pie;
    for (const ElementoMaqueta &e : c.maqueta.paginas.back().elementos)
        for (const ElementoFormato &i : f.pie)
            if (std::abs(e.y - (y0 + i.vertical)) < 1e-6 && e.x < i.horizontal && e.x > i.horizontal - 4)
                r[i.campo] = e.texto;
    return r;
}

class Importes : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        escribe_factura(*this);
        guarda_formato(*bd, formato_filas(30));
    }
    // The panel's row: the core's figure written with the document's currency.
    static QString del_panel(const std::vector<double> &v, int n) { return formatea(QVariant(v[size_t(n - 1)]), 2); }
};

} // namespace

TEST_F(Importes, a_large_vat_row_prints_and_copies_as_the_panel_shows_it)
{
    // 1 x 238.594,21 at 21 %: VAT 50.104,7841, shown 50.104,78 on the panel; a single made it ,79.
    cabecera(Venta, 200001, 2, {{"Fecha", QDate(2026, 3, 2)}, {"Cliente", 4}});
    linea(Venta, 200001, 1, "G1", 1, 238594.21, 0, 21);
    const calculos::TotalesDocumento t = calculos::calcula_totales_documento(200001, Venta);
    ASSERT_EQ(del_panel(t.ranuras.ImportesIVA, 1), "50.104,78");

    const QString pdf = carpeta.filePath("grande.pdf");
    ASSERT_TRUE(imprime_documento_pdf(30, 200001, pdf));
    const auto p = palabras_pdf(pdf);
    EXPECT_EQ(busca(p, "50.104,78").size(), 2u);   // "Importe IVA 1" and "Total IVA"
    EXPECT_EQ(busca(p, "50.104,79").size(), 0u);
    EXPECT_EQ(busca(p, "238.594,21").size(), 2u);  // the base and its sum
    EXPECT_EQ(busca(p, "288.698,99").size(), 1u);

    const QString web = carpeta.filePath("web");
    QDir().mkpath(web);
    QString fichero;
    ASSERT_TRUE(documento_html(30, 200001, web, &fichero));
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(f.readAll());
    EXPECT_EQ(html.count(">\r\n50.104,78</div>"), 2) << html.toStdString();
    EXPECT_EQ(html.count("50.104,79"), 0);
}

TEST_F(Importes, a_three_decimal_currency_keeps_its_thousandth_in_every_slot_from_16384_on)
{
    // 1 x 64.478,567 at 21 %: VAT 13.540,49907, total 78.019,066; above 16.384 a single holds no
    // thousandth (64.478,566 or 64.478,570).
    G.DecimalesEuros = 3;
    G.DecimalesTotal = 3;
    cabecera(Venta, 200002, 2, {{"Fecha", QDate(2026, 3, 2)}, {"Cliente", 4}});
    linea(Venta, 200002, 1, "G2", 1, 0, 0, 21);
    // Stored as the window stores a figure the single cannot hold.
    bd->execute("UPDATE \"Lineas Facturas de Venta\" SET \"Precio\" = ? WHERE \"Numero\" = 200002", {64478.567});
    const QString pdf = carpeta.filePath("tres.pdf");
    ASSERT_TRUE(imprime_documento_pdf(30, 200002, pdf));
    const auto p = palabras_pdf(pdf);
    EXPECT_EQ(busca(p, "64.478,567").size(), 2u);
    EXPECT_EQ(busca(p, "13.540,499").size(), 2u);
    EXPECT_EQ(busca(p, "78.019,066").size(), 1u);
}

TEST_F(Importes, every_row_of_many_large_invoices_prints_as_the_panel_shows_it)
{
    QRandomGenerator azar(78);
    const float tipos[][2] = {{21, 5.2f}, {10, 1.4f}, {4, 0.5f}};
    int filas = 0;
    for (qint32 n = 210001; n <= 210150; ++n) {
        cabecera(Venta, n, 2, {{"Fecha", QDate(2026, 3, 2)}, {"Cliente", 4}});
        const int lineas = 1 + int(azar.bounded(4));
        for (int i = 1; i <= lineas; ++i) {
            const double precio = double(azar.bounded(13107200, 500000000)) / 100;
            const auto &t = tipos[azar.bounded(3)];
            linea(Venta, n, i, "G", 1 + azar.bounded(3), precio, azar.bounded(3) == 0 ? 5 : 0, t[0],
                  azar.bounded(2) ? t[1] : 0);
        }
        const calculos::TotalesDocumento t = calculos::calcula_totales_documento(n, Venta);
        const QMap<QString, QString> impreso = textos_pie(compone_documento(30, n), formato_filas(30));
        const std::vector<double> *de[] = {&t.ranuras.BasesImponibles, &t.ranuras.ImportesIVA, &t.ranuras.ImportesRE};
        for (int r = 1; r <= 3; ++r)
            for (int k = 0; k < 3; ++k) {
                const QString nombre = QString::fromLatin1(Filas[k]).arg(r);
                const QString panel = del_panel(*de[k], r);
                if (a_doble(panel) == 0)
                    continue;
                ++filas;
                EXPECT_EQ(impreso.value(nombre), panel) << n << " " << nombre.toStdString();
            }
    }
    EXPECT_GT(filas, 300);
}

TEST_F(Importes, a_figure_a_format_has_no_room_for_is_shown_whole_in_a_smaller_letter_clear_of_its_neighbour)
{
    // Quantity ending at 6 cm and price ending at 8 cm, in 10 points: 1.234.567,89 needs 2,6 cm
    // and ran into the quantity ("1,001.234.567,89").
    FormatoImpresion f = formato_filas(31);
    f.pie.clear();
    f.detalle_items = {item("Descripcion", 1, 0), item("Cantidad", 6, 0, 10, true), item("Precio", 8, 0, 10, true),
                       item("Importe", 8.5, 0, 10, false)};
    for (size_t i = 0; i < f.detalle_items.size(); ++i)
        f.detalle_items[i].linea = qint32(i + 1);
    guarda_formato(*bd, f);
    cabecera(Venta, 200003, 2, {{"Fecha", QDate(2026, 3, 2)}, {"Cliente", 4}});
    linea(Venta, 200003, 1, "G3", 1, 1234567.89, 0, 21, 0, 0, {{"Descripcion", "Torno"}});
    const QString pdf = carpeta.filePath("estrecho.pdf");
    ASSERT_TRUE(imprime_documento_pdf(31, 200003, pdf));
    const auto p = palabras_pdf(pdf);
    const auto cantidad = busca(p, "1,00"), precio = busca(p, "1.234.567,89");
    ASSERT_EQ(cantidad.size(), 1u);
    ASSERT_EQ(precio.size(), 2u);   // the price, and the amount after it
    const Palabra &pr = precio[0].x < precio[1].x ? precio[0] : precio[1];
    const Palabra &im = precio[0].x < precio[1].x ? precio[1] : precio[0];
    EXPECT_GT(pr.x, cantidad[0].x2);   // clear of the quantity
    EXPECT_LT(pr.x2, 8.0);             // still ending at its place
    EXPECT_LT(pr.y2 - pr.y, cantidad[0].y2 - cantidad[0].y);   // in a smaller letter
    // A left-aligned figure keeps its letter where nothing stands after it.
    EXPECT_NEAR(im.y2 - im.y, cantidad[0].y2 - cantidad[0].y, 0.01);
}
