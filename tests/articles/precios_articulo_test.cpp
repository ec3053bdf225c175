// The article card's price and field rules on the worked cases: euros with two decimals (or
// pesetas with none), 166.386 pesetas a euro, decimal comma and thousands point.
#include "articles/precios_articulo.h"

#include "services/formatos.h"
#include "services/globales.h"

#include <gtest/gtest.h>

using namespace servicios;

using namespace articulos;

namespace {

// Checks the card's price, currency, box-format, article-type and reference functions against
// worked cases, several of them held in local tables looped over with the typed input as the
// failure message. The functions read their currency and decimals from the shared global G, so
// SetUp resets it and writes the same settings before each test. A test may then change G for its
// own purpose, because TearDown resets it again.
class Precios : public ::testing::Test {
protected:
    void SetUp() override
    {
        restablece_globales();
        // 2 makes the euro the main currency and 1 the peseta; the tests that switch to pesetas
        // change only this field.
        G.MonedaPrincipal = 2;
        G.DecimalesEuros = 2;
        G.DecimalesPesetas = 0;
        G.DecimalesCantidades = 2;
        G.RelacionMonedas = 166.386f;
    }
    void TearDown() override { restablece_globales(); }
};

} // namespace

TEST_F(Precios, LeavingTariffOneWritesThePriceWithVat)
{
    // Shown as an amount; stored with every digit typed.
    struct Caso { const char *pvp1; float iva; const char *pvp1_escrito, *con_iva; float valor; };
    // 2,4 x 1,21 = 2,904 shows as 2,90, and 1,900826 x 1,21 = 2,2999995 shows as 2,30. Unreadable
    // text counts as zero and is rewritten as 0,00, while an empty box counts as zero but is left
    // empty.
    const Caso casos[] = {
        {"100", 21, "100,00", "121,00", 100},
        {"2,4", 21, "2,40", "2,90", 2.4f},
        {"1234", 21, "1.234,00", "1.493,14", 1234},
        {"1,900826", 21, "1,90", "2,30", 1.900826f},
        {"7,5", 0, "7,50", "7,50", 7.5f},  // no tax type: the same price
        {"", 21, "", "0,00", 0},           // an empty box stays empty
        {"abc", 21, "0,00", "0,00", 0},
    };
    for (const Caso &c : casos) {
        const PreciosTarifa1 r = sale_pvp1(QString::fromUtf8(c.pvp1), c.iva);
        EXPECT_EQ(r.pvp1.toStdString(), c.pvp1_escrito) << c.pvp1;
        EXPECT_EQ(r.pvp1_iva.toStdString(), c.con_iva) << c.pvp1;
        // Exact equality on purpose: a value rounded to the 1,90 shown would differ from
        // 1.900826f.
        EXPECT_EQ(r.valor, c.valor) << c.pvp1;
    }
}

TEST_F(Precios, LeavingThePriceWithVatWorksTariffOneBack)
{
    struct Caso { const char *con_iva; float iva; const char *con_iva_escrito, *pvp1; };
    // The same rule in the other direction: 121 / 1,21 = 100, and an empty box stays empty while
    // tariff one becomes 0,00.
    const Caso casos[] = {
        {"121", 21, "121,00", "100,00"},
        {"7,5", 0, "7,50", "7,50"},
        {"", 21, "", "0,00"},
    };
    for (const Caso &c : casos) {
        const PreciosTarifa1 r = sale_pvp1_iva(QString::fromUtf8(c.con_iva), c.iva);
        EXPECT_EQ(r.pvp1_iva.toStdString(), c.con_iva_escrito) << c.con_iva;
        EXPECT_EQ(r.pvp1.toStdString(), c.pvp1) << c.con_iva;
    }
}

TEST_F(Precios, TariffOneKeepsEveryDigitSoVatGivesThePriceBack)
{
    // 10 / 1,21 = 8,264463 shows as 8,26. Had the rounded 8,26 been kept, 8,26 x 1,21 = 9,9946
    // would come back as 9,99 instead of 10,00.
    const PreciosTarifa1 r = sale_pvp1_iva(QStringLiteral("10"), 21);
    EXPECT_EQ(r.valor, 10.0f / 1.21f);
    EXPECT_EQ(r.pvp1.toStdString(), "8,26");
    EXPECT_EQ(texto_pvp1_iva(r.valor, 21).toStdString(), "10,00");
}

TEST_F(Precios, PesetasShowNoDecimalsForAnEmptyTariff)
{
    G.MonedaPrincipal = 1;
    EXPECT_EQ(sale_pvp1(QString(), 21).pvp1_iva.toStdString(), "0");
}

TEST_F(Precios, SecondCurrencyLabels)
{
    // 121 x 166,386 = 20.132,7, rounded to whole pesetas.
    EXPECT_EQ(texto_segunda_moneda(QStringLiteral("121,00")).toStdString(), "20.133");
    EXPECT_EQ(texto_segunda_moneda(QString()).toStdString(), "0");
    G.MonedaPrincipal = 1;
    // With pesetas as the main currency the label divides: 16639 / 166,386 = 100,002.
    EXPECT_EQ(texto_segunda_moneda(QStringLiteral("16639")).toStdString(), "100,00");
    // A rate of zero must give a zero amount, not a division by zero.
    G.RelacionMonedas = 0;
    EXPECT_EQ(texto_segunda_moneda(QStringLiteral("16639")).toStdString(), "0,00");
    for (int caja : {15, 16, 23, 30, 37, 60})
        EXPECT_TRUE(tiene_segunda_moneda(caja)) << caja;
    for (int caja : {14, 24, 52, 53, 54, 38})
        EXPECT_FALSE(tiene_segunda_moneda(caja)) << caja;
}

TEST_F(Precios, AdjustingATariffFromCostAndMarkup)
{
    struct Caso { const char *coste, *beneficio, *precio; };
    // Cost x (1 + markup / 100): 3,33 x 1,333 = 4,4389 gives 4,44, and a negative markup lowers
    // the price.
    const Caso casos[] = {
        {"10", "25", "12,50"},
        {"", "25", "0,00"},     // no cost: zero
        {"10", "", "10,00"},    // no markup: the cost
        {"10", "-20", "8,00"},  // below the cost
        {"3,33", "33,3", "4,44"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ajusta_precio(QString::fromUtf8(c.coste), QString::fromUtf8(c.beneficio)).toStdString(), c.precio)
            << c.coste << " " << c.beneficio;
    EXPECT_EQ(precio_por_beneficio(10, 25), 12.5f);
}

TEST_F(Precios, TheTariffListChoosesOneToNine)
{
    EXPECT_EQ(tarifa_elegida(QStringLiteral("PVP 1")), 1);
    EXPECT_EQ(tarifa_elegida(QStringLiteral("PVP 9")), 9);
    // Reading only the first digit would take this for tariff 1; the match is on the whole text
    // and its case.
    EXPECT_FALSE(tarifa_elegida(QStringLiteral("PVP 10")));
    EXPECT_FALSE(tarifa_elegida(QStringLiteral("pvp 1")));
    EXPECT_FALSE(tarifa_elegida(QString()));
    EXPECT_EQ(caja_pvp(3), 17);
    EXPECT_EQ(caja_beneficio(3), 40);
}

TEST_F(Precios, BoxesAreWrittenInTheirFormatWhenLeft)
{
    struct Caso { int caja; const char *texto, *escrito; };
    // The box number picks the format: 1,256 in quantity box 31 rounds to 1,26, while 0,333 in
    // free-number box 27 keeps its third decimal.
    const Caso casos[] = {
        {8, "3", "3,00"},          // quantity
        {31, "1,256", "1,26"},
        {16, "2,4", "2,40"},       // amount
        {16, "1234", "1.234,00"},
        {52, "5", "5,00"},
        {15, "2,4", "2,40"},
        {15, "1234", "1.234,00"},
        {40, "12,75", "12,75"},    // free number
        {27, "0,333", "0,333"},
        {7, "Estante 3", "Estante 3"}, // text: as typed
        {16, "", ""},              // empty stays empty
        {16, "xyz", "0,00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(texto_al_salir(c.caja, QString::fromUtf8(c.texto)).toStdString(), c.escrito) << c.caja << " " << c.texto;
    EXPECT_EQ(texto_pvp1_iva(2.4f, 21).toStdString(), "2,90");
    EXPECT_EQ(texto_pvp1_iva(2.4f, 0).toStdString(), "2,40");
}

TEST_F(Precios, ShortDescriptionTakesTwentyFiveCharacters)
{
    // The cut counts characters, not words: the result is "Tornillo hexagonal M8 x 4", ending
    // inside the 40.
    const QString d = QStringLiteral("Tornillo hexagonal M8 x 40 zincado");
    EXPECT_EQ(descripcion_corta(d), d.left(25));
    EXPECT_EQ(descripcion_corta(QStringLiteral("Corto")), QStringLiteral("Corto"));
}

TEST_F(Precios, ArticleTypeRules)
{
    const auto labor = regla_tipo_articulo(QStringLiteral("Mano de Obra"));
    // ASSERT stops the test here, since the lines below dereference the result.
    ASSERT_TRUE(labor);
    EXPECT_EQ(labor->unidad_medida, QStringLiteral("Horas"));
    EXPECT_TRUE(labor->marcas_stock);
    EXPECT_FALSE(labor->stock_activo);
    EXPECT_TRUE(labor->vacia_stock);
    const auto material = regla_tipo_articulo(QStringLiteral("Material"));
    ASSERT_TRUE(material);
    EXPECT_EQ(material->unidad_medida, QString());
    EXPECT_FALSE(material->marcas_stock);
    EXPECT_TRUE(material->stock_activo);
    EXPECT_FALSE(material->vacia_stock);
    EXPECT_FALSE(regla_tipo_articulo(QStringLiteral("Otro")));
}

TEST_F(Precios, ProposedReferenceFollowsTheHighestNumber)
{
    struct Caso { std::optional<QString> mayor; bool rellena; const char *propuesta; };
    // The highest number plus one, padded to at least five digits. The old width is not kept, so
    // 000123 gives 00124, and a longer number is not cut. Thirteen nines plus one needs fourteen
    // digits, so nothing is proposed.
    const Caso casos[] = {
        {std::nullopt, true, "00001"},
        {std::nullopt, false, "1"},
        {QStringLiteral("00012"), true, "00013"},
        {QStringLiteral("00012"), false, "13"},
        {QStringLiteral("7"), true, "00008"},
        {QStringLiteral("123456"), true, "123457"},
        {QStringLiteral("000123"), true, "00124"},
        {QStringLiteral("9999999999999"), true, ""},   // would not fit 13 characters
    };
    for (const Caso &c : casos)
        EXPECT_EQ(referencia_siguiente(c.mayor, c.rellena).toStdString(), c.propuesta) << c.mayor.value_or("-").toStdString();
}
