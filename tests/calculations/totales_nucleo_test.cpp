// The totals core on plain values: its rounding matches the written-and-read-back figures, and a
// document given as plain lines totals as the same document stored does.
#include "calculations/totales.h"
#include "calculations/totales_nucleo.h"
#include "documents/empresa_prueba.h"
#include "services/formatos.h"

#include <random>

using namespace servicios;

using namespace calculos;

namespace {

// The rounding the figures are defined by: written with the decimals, read back.
float por_texto(float v, int decimales)
{
    return a_simple(formatea_decimales(double(v), decimales, true));
}

} // namespace

TEST(NucleoTotales, RoundingOnTheNumberMatchesTheWrittenFigure)
{
    // Halves as the shortest decimal form has them, carries, negatives, tiny and large values.
    const float casos[] = {2.675f, 1.005f, 0.125f, 0.5f, 1.5f, 2.5f, -2.675f, -0.004f, 9.995f, 99.995f, 0.045f,
                           1234567.5f, 16777216.0f, 3.4e38f, 1e-30f, 0.0f, -0.0f, 4.72f * 0.0333f, 1.0f / 3.0f};
    for (int decimales = 0; decimales <= 6; ++decimales)
        for (float v : casos)
            EXPECT_EQ(servicios::redondea(v, decimales), por_texto(v, decimales)) << v << " " << decimales;

    std::mt19937 azar(17);
    std::uniform_real_distribution<float> importes(-100000.0f, 100000.0f);
    std::uniform_int_distribution<int> centimos(-1000000, 1000000);
    int distintos = 0;
    for (int i = 0; i < 20000; ++i) {
        const int decimales = i % 5;
        // Random values, and values one digit past the decimals that end in 5.
        const float v = i % 2 ? importes(azar) : float(centimos(azar) * 10 + 5) / float(std::pow(10.0, decimales + 1));
        if (servicios::redondea(v, decimales) != por_texto(v, decimales))
            ++distintos;
    }
    EXPECT_EQ(distintos, 0);
    EXPECT_EQ(servicios::redondea(std::numeric_limits<float>::infinity(), 2), 0.0f);
    EXPECT_EQ(servicios::redondea(std::nanf(""), 2), 0.0f);
}

class NucleoYDocumento : public EmpresaPrueba {};

TEST_F(NucleoYDocumento, PlainLinesTotalAsTheStoredDocument)
{
    const QString FV = QStringLiteral("Facturas de Venta");
    const QString AV = QStringLiteral("Albaranes de Venta");
    cabecera(AV, 7, 2, {{"Descuento PP", 3.0f}});
    linea(AV, 7, 1, "A1", 2, 12.345f, 5, 21, 5.2f);
    linea(AV, 7, 2, "A2", 1, 7.5f, 0, 10);
    cabecera(FV, 8, 2, {{"Descuento PP", 2.0f}, {"Gastos", 3.456f}, {"Portes", 1.0f}});
    linea(FV, 8, 1, "A1", 3, 19.99f, 10, 21);
    linea(FV, 8, 2, "ALBARA7", 0, 0);
    linea(FV, 8, 3, "A3", 1.5f, 4.125f, 0, 4, 0.5f);
    const TotalesDocumento guardado = calcula_totales_documento(8, FV);
    ASSERT_TRUE(guardado.existe);

    // The same document as a line grid holds it.
    DocumentoTotales albaran;
    albaran.moneda = 2;
    albaran.descuento_pp = 3;
    albaran.lineas = {{2, 12.345f, 5, 21, 5.2f, false}, {1, 7.5f, 0, 10, 0, false}};
    DocumentoTotales factura;
    factura.moneda = 2;
    factura.descuento_pp = 2;
    factura.gastos = 3.456f;
    factura.portes = 1;
    factura.con_comision = true;
    LineaTotales nota;
    nota.albaran = true;
    nota.incluido = &albaran;
    factura.lineas = {{3, 19.99f, 10, 21, 0, false}, nota, {1.5f, 4.125f, 0, 4, 0.5f, false}};
    const TotalesDocumento rejilla = calcula_totales(factura, reglas_de_la_empresa());

    EXPECT_EQ(rejilla.total, guardado.total);
    EXPECT_EQ(rejilla.suma_bruto, guardado.suma_bruto);
    EXPECT_EQ(rejilla.importe_dto_pp, guardado.importe_dto_pp);
    EXPECT_EQ(rejilla.base_imponible, guardado.base_imponible);
    EXPECT_EQ(rejilla.importe_iva, guardado.importe_iva);
    EXPECT_EQ(rejilla.importe_re, guardado.importe_re);
    EXPECT_EQ(rejilla.gastos, guardado.gastos);
    EXPECT_EQ(rejilla.ranuras.TiposIVA, guardado.ranuras.TiposIVA);
    EXPECT_EQ(rejilla.ranuras.BasesImponibles, guardado.ranuras.BasesImponibles);
    EXPECT_EQ(rejilla.ranuras.ImportesRE, guardado.ranuras.ImportesRE);
    EXPECT_GT(rejilla.total, 0.0f);
}

TEST(NucleoTotales, ANoteThatEmbedsItselfCountsOnce)
{
    DocumentoTotales nota;
    nota.moneda = 2;
    LineaTotales propia;
    propia.albaran = true;
    propia.incluido = &nota;
    nota.lineas = {{1, 10, 0, 21, 0, false}, propia};
    DocumentoTotales factura;
    factura.moneda = 2;
    LineaTotales l;
    l.albaran = true;
    l.incluido = &nota;
    factura.lineas = {l, l};
    const TotalesDocumento t = calcula_totales(factura, ReglasTotales());
    EXPECT_EQ(t.suma_bruto, 20.0f);   // the note twice, its line once each time
    EXPECT_EQ(t.total, 24.2);
}

namespace {

// The figures a reader of the panel adds: each shown text read back.
double suma_mostrada(std::initializer_list<QString> textos)
{
    double s = 0;
    for (const QString &t : textos)
        s += a_doble(t);
    return s;
}

// A core figure as the panel writes it, or a sum of read-back texts.
QString euros(double v)
{
    return formatea(QVariant(v), 2);
}

} // namespace

TEST(NucleoTotales, EachSumIsTheSumOfTheRoundedRowsUnderIt)
{
    // 44,13 at 21 % + 5,2 % and 74,63 at 10 % + 1,4 %: surcharges 2,29476 and 1,04482, shown 2,29
    // and 1,04, whose sum is 3,33 (not the 3,34 of the unrounded amounts); VAT 9,27 and 7,46.
    DocumentoTotales d;
    d.moneda = 2;
    d.lineas = {{1, 44.13f, 0, 21, 5.2f, false}, {1, 74.63f, 0, 10, 1.4f, false}};
    const TotalesDocumento t = calcula_totales(d, ReglasTotales());
    EXPECT_EQ(euros(t.ranuras.ImportesRE[0]), "2,29");
    EXPECT_EQ(euros(t.ranuras.ImportesRE[1]), "1,04");
    EXPECT_EQ(euros(t.importe_re), "3,33");
    EXPECT_EQ(euros(t.importe_iva), "16,73");
    EXPECT_EQ(euros(t.base_imponible), "118,76");
    EXPECT_EQ(euros(t.total), "138,82");

    // Random documents: the shown sums and TOTAL are what a reader adds from the shown rows.
    std::mt19937 azar(47);
    std::uniform_int_distribution<int> centimos(1, 20000), unidades(1, 30), pct(0, 15);
    const float tipos[][2] = {{21, 5.2f}, {10, 1.4f}, {4, 0.5f}, {21, 0}, {0, 0}};
    int mal = 0;
    for (int caso = 0; caso < 3000; ++caso) {
        DocumentoTotales doc;
        doc.moneda = 2;
        doc.descuento_pp = float(pct(azar)) / 2.0f;
        doc.gastos = float(centimos(azar) % 500) / 100.0f;
        doc.portes = float(centimos(azar) % 300) / 100.0f;
        for (int i = 0, n = 1 + caso % 7; i < n; ++i) {
            const auto &tp = tipos[size_t(centimos(azar)) % 5];
            doc.lineas.push_back({float(unidades(azar)), float(centimos(azar)) / 100.0f, float(pct(azar)), tp[0], tp[1], false});
        }
        const TotalesDocumento r = calcula_totales(doc, ReglasTotales());
        std::vector<QString> b, iv, re;
        for (size_t k = 0; k < r.ranuras.filas_iva(); ++k) {
            b.push_back(euros(r.ranuras.BasesImponibles[k]));
            iv.push_back(euros(r.ranuras.ImportesIVA[k]));
        }
        for (size_t k = 0; k < r.ranuras.TiposRE.size() && r.ranuras.TiposRE[k] != 0; ++k)
            re.push_back(euros(r.ranuras.ImportesRE[k]));
        auto suma = [](const std::vector<QString> &v) {
            double s = 0;
            for (const QString &x : v)
                s += suma_mostrada({x});
            return s;
        };
        // The bases are the VAT rows', the exempt one among them.
        mal += euros(suma(b)) != euros(r.base_imponible);
        mal += euros(suma(iv)) != euros(r.importe_iva);
        mal += euros(suma(re)) != euros(r.importe_re);
        // The TOTAL is its base rows, their taxes, expenses and carriage.
        mal += euros(suma_mostrada({euros(suma(b)), euros(r.importe_iva), euros(r.importe_re), euros(r.gastos),
                                    euros(r.portes)}))
               != euros(r.total);
    }
    EXPECT_EQ(mal, 0);
}

TEST(NucleoTotales, NineRowsAddUpToTheCentAtAnyAmount)
{
    // Nine rates, one line each: the bases' rows add up to 43.671,39, which a single-precision
    // running sum took to 43.671,40.
    DocumentoTotales d;
    d.moneda = 2;
    const float tipos[] = {21, 10, 4, 7, 16, 5, 12, 8, 3};
    const float precios[] = {2094.24f, 9237.76f, 655.63f, 8022.77f, 1583.07f, 331.80f, 6638.33f, 7911.69f, 7196.10f};
    for (int k = 0; k < 9; ++k)
        d.lineas.push_back({1, precios[k], 0, tipos[k], 0, false});
    const TotalesDocumento t = calcula_totales(d, ReglasTotales());
    std::vector<QString> bases, cuotas;
    for (size_t k = 0; k < t.ranuras.filas_iva(); ++k) {
        bases.push_back(euros(t.ranuras.BasesImponibles[k]));
        cuotas.push_back(euros(t.ranuras.ImportesIVA[k]));
    }
    ASSERT_EQ(bases.size(), 9u);
    double b = 0, c = 0;
    for (size_t k = 0; k < 9; ++k) {
        b += a_doble(bases[k]);
        c += a_doble(cuotas[k]);
    }
    EXPECT_EQ(euros(b), "43.671,39");
    EXPECT_EQ(euros(t.base_imponible), "43.671,39");
    EXPECT_EQ(euros(t.importe_iva), euros(c));
    EXPECT_EQ(euros(t.total), euros(suma_mostrada({euros(b), euros(c)})));
}

TEST(NucleoTotales, TheTotalIsTheSumOfTheRowsItShowsWhereTheNetDiffersByACent)
{
    struct Caso {
        const char *nombre;
        std::vector<LineaTotales> lineas;
        float dto_pp;
        const char *neto, *base, *iva, *total;
    };
    const Caso casos[] = {
        // Two lines of 1 x 10,04 less 10 %: the nets 9,036 show as bases of 9,04 each.
        {"two rates", {{1, 10.04f, 10, 21, 0, false}, {1, 10.04f, 10, 10, 0, false}}, 0, "18,07", "18,08", "2,80",
         "20,88"},
        // An exempt customer with a prompt-payment discount: base 73,596 shown 73,60.
        {"exempt",
         {{3, 12.36f, 10, 0, 0, false}, {7, 3.33f, 0, 0, 0, false}, {11, 0.99f, 0, 0, 0, false},
          {2, 4.15f, 0, 0, 0, false}},
         3, "73,59", "73,60", "0,00", "73,60"},
        // Three rates and a 0 % line: each base row of 90,045 shows 90,05.
        {"three rates",
         {{1, 100.05f, 10, 21, 0, false}, {1, 100.05f, 10, 10, 0, false}, {1, 100.05f, 10, 4, 0, false},
          {1, 100.05f, 10, 0, 0, false}},
         0, "360,18", "360,20", "31,51", "391,71"},
    };
    for (const Caso &c : casos) {
        DocumentoTotales d;
        d.moneda = 2;
        d.descuento_pp = c.dto_pp;
        d.lineas = c.lineas;
        const TotalesDocumento t = calcula_totales(d, ReglasTotales());
        EXPECT_EQ(euros(t.suma_neto).toStdString(), c.neto) << c.nombre;
        EXPECT_EQ(euros(t.base_imponible).toStdString(), c.base) << c.nombre;
        EXPECT_EQ(euros(t.importe_iva).toStdString(), c.iva) << c.nombre;
        EXPECT_EQ(euros(t.total).toStdString(), c.total) << c.nombre;
    }
}

TEST(NucleoTotales, AnExemptBaseHasItsRowAtRateZeroAndIsInTheSumOfBases)
{
    struct Caso {
        std::vector<LineaTotales> lineas;
        bool ticket;
        std::vector<std::pair<float, const char *>> filas;   // rate, base
        const char *base, *iva, *total;
    };
    const Caso casos[] = {
        // An exempt customer: every line at 0 %.
        {{{2, 59.5f, 0, 0, 0, false}, {1, 119, 0, 0, 0, false}}, false, {{0, "238,00"}}, "238,00", "0,00", "238,00"},
        // Exempt articles beside taxed ones: the exempt row after the rated ones.
        {{{1, 50, 0, 0, 0, false}, {1, 100, 0, 21, 0, false}, {1, 10, 0, 10, 0, false}},
         false, {{21, "100,00"}, {10, "10,00"}, {0, "50,00"}}, "160,00", "22,00", "182,00"},
        // A ticket's exempt line: its price is its base.
        {{{1, 12.1f, 0, 21, 0, false}, {1, 5, 0, 0, 0, false}}, true, {{21, "10,00"}, {0, "5,00"}}, "15,00", "0,00", "17,10"},
        // A line of no amount at 0 % (a text line) gives no row.
        {{{1, 100, 0, 21, 0, false}, {0, 0, 0, 0, 0, false}}, false, {{21, "100,00"}}, "100,00", "21,00", "121,00"},
    };
    for (const Caso &c : casos) {
        DocumentoTotales d;
        d.moneda = 2;
        d.ticket = c.ticket;
        d.lineas = c.lineas;
        const TotalesDocumento t = calcula_totales(d, ReglasTotales());
        ASSERT_EQ(t.ranuras.filas_iva(), c.filas.size()) << c.base;
        for (size_t k = 0; k < c.filas.size(); ++k) {
            EXPECT_EQ(t.ranuras.TiposIVA[k], c.filas[k].first) << c.base;
            EXPECT_EQ(euros(t.ranuras.BasesImponibles[k]), c.filas[k].second) << c.base;
        }
        EXPECT_EQ(euros(t.base_imponible), c.base);
        if (!c.ticket) {
            EXPECT_EQ(euros(t.importe_iva), c.iva);
        }
        EXPECT_EQ(euros(t.total), c.total) << c.base;
    }
}
