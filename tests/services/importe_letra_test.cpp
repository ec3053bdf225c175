// Amounts in words and in both currencies.
#include "platform/settings/settings.h"
#include "services/globales.h"
#include "services/importe_letra.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace servicios;

namespace {

// Cases are written with "·" for each blank, as receipts must hold them.
std::string con_puntos(const char *texto)
{
    // The dot takes two bytes in UTF-8, so the text is decoded first and each dot replaced as one
    // character. Two dots in a row become two blanks, which makes the cases check exact spacing.
    return QString::fromUtf8(texto).replace(QStringLiteral("·"), QStringLiteral(" ")).toStdString();
}

} // namespace

TEST(ImporteEnLetra, WorkedRows)
{
    struct Case { double importe; int moneda; const char *texto; };
    // Moneda 1 takes feminine forms (UNA, DOSCIENTAS), also in the thousands: 12345678 is read as
    // 12, 345 and 678, giving TRESCIENTAS before MIL and SEISCIENTAS after it. The blanks are part
    // of the result: 1 starts with one, and a round hundred such as 200 leaves two before the
    // currency. 21 is split as VEINTI UN before the currency but joined as VEINTIUN before MIL.
    const Case cases[] = {
        {0, 2, "CERO·EUROS"},
        {1, 2, "·UN·EUROS"},
        {1, 1, "·UNA·PESETAS"},
        {16, 2, "DIECISEIS·EUROS"},
        {21, 2, "VEINTI·UN·EUROS"},
        {22, 2, "VEINTIDOS·EUROS"},
        {31, 2, "TREINTA·Y··UN·EUROS"},
        {100, 2, "CIEN·EUROS"},
        {101, 2, "CIENTO··UN·EUROS"},
        {200, 1, "DOSCIENTAS··PESETAS"},
        {1000, 2, "·MIL··EUROS"},
        {1500, 1, "·MIL·QUINIENTAS··PESETAS"},
        {21000, 2, "VEINTIUN·MIL··EUROS"},
        {1000000, 2, "UN·MILLON··EUROS"},
        {12345678, 1, "DOCE·MILLONES·TRESCIENTAS·CUARENTA·Y·CINCO·MIL·SEISCIENTAS·SETENTA·Y·OCHO·PESETAS"},
        {123.45, 2, "CIENTO·VEINTITRES·EUROS·CUARENTA·Y·CINCO·CENTIMOS"},
        {0.50, 2, "CERO·EUROS·CINCUENTA·CENTIMOS"},
        {1.01, 2, "·UN·EUROS··UN·CENTIMOS"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(importe_en_letra(c.importe, c.moneda).toStdString(), con_puntos(c.texto)) << c.importe;
}

TEST(ImporteEnLetra, EdgeCases)
{
    struct Case { double importe; int moneda; const char *texto; };
    const Case cases[] = {
        {100.01, 2, "CIEN·EUROS··UN·CENTIMOS"},
        {115, 2, "CIENTO·QUINCE·EUROS"},
        {999, 2, "NOVECIENTOS·NOVENTA·Y·NUEVE·EUROS"},
        {999, 1, "NOVECIENTAS·NOVENTA·Y·NUEVE·PESETAS"},
        {12.995, 2, "DOCE·EUROS·CERO·CENTIMOS"},      // the cents round up to 1,00: nothing carried
        {1000000000, 2, "·MIL··MILLONES··EUROS"},
        {1000000000000.0, 2, "CERO·EUROS"},           // thirteen digits, the last twelve zeros
        {1000000000015.0, 2, "QUINCE·EUROS"},         // thirteen and fourteen: the last twelve digits
        {12000002000000.0, 2, "DOS·MILLONES··EUROS"},
        {10000000001000.0, 1, "·MIL··PESETAS"},
        {2000000, 2, "DOS·MILLONES··EUROS"},
        {10, 2, "DIEZ·EUROS"},
        {15, 1, "QUINCE·PESETAS"},
        {19, 2, "DIECINUEVE·EUROS"},
        {20, 2, "VEINTE·EUROS"},
        {45, 0, "CUARENTA·Y·CINCO·EUROS"},             // moneda 0 and 3 word like euros
        {45, 3, "CUARENTA·Y·CINCO·EUROS"},
        {0.05, 2, "CERO·EUROS·CINCO·CENTIMOS"},
        {300000, 1, "TRESCIENTAS··MIL··PESETAS"},
        {300000, 2, "TRESCIENTOS··MIL··EUROS"},
    };
    // The amount printed on failure does not identify the row by itself: 999, 45 and 300000 each
    // appear twice with a different moneda.
    for (const auto &c : cases)
        EXPECT_EQ(importe_en_letra(c.importe, c.moneda).toStdString(), con_puntos(c.texto)) << c.importe;
}

TEST(ImporteEnLetra, AnAmountWithCentsWordsEveryUnitOfItsWholePart)
{
    // A single held 123.456.789 as 123.456.792 and 9.999.999.999 as 10.000.000.000.
    for (const double importe : {123456789.5, 9999999999.99, 16777217.25})
        EXPECT_TRUE(importe_en_letra(importe, 2).startsWith(importe_en_letra(std::floor(importe), 2) + QLatin1Char(' ')))
            << importe << " " << importe_en_letra(importe, 2).toStdString();
}

// G and the stored settings outlive a test, so both are reset before and after each one. Tests
// here rely on the dual display and the 166.386 rate that the reset brings back, and set
// MonedaPrincipal themselves.
class TextoImporteDual : public ::testing::Test {
protected:
    void SetUp() override { restablece_globales(); limpia(); }
    void TearDown() override { restablece_globales(); limpia(); }
    static void limpia()
    {
        settings::remove(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"));
        settings::remove(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"));
    }
};

TEST_F(TextoImporteDual, BothCurrencies)
{
    settings::write(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"), QStringLiteral("Euros"));
    settings::write(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"), QStringLiteral("Pesetas"));
    G.MonedaPrincipal = 2;
    EXPECT_EQ(texto_importe_dual(1000).toStdString(), "1.000,00 (166.386 Pesetas)");
    G.MonedaPrincipal = 1;
    // 166386 / 166.386 = 1000, shown with the two euro decimals. The name in brackets comes from
    // TextoMonedaPrincipal although pesetas are now the main currency: that key names the euro and
    // TextoMonedaSecundaria the peseta, whichever one G.MonedaPrincipal selects.
    EXPECT_EQ(texto_importe_dual(166386).toStdString(), "166.386 (1.000,00 Euros)");
}

TEST_F(TextoImporteDual, SingleCurrencyAndDefaultNames)
{
    G.MonedaPrincipal = 2;
    G.MonedaDual = false;
    EXPECT_EQ(texto_importe_dual(12.5).toStdString(), "12,50");
    G.MonedaDual = true;
    EXPECT_EQ(texto_importe_dual(1000).toStdString(), "1.000,00 (166.386 pts.)");
    // A name stored as QString() gives the same default as a key that is absent.
    settings::write(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"), QString());
    EXPECT_EQ(texto_importe_dual(1000).toStdString(), "1.000,00 (166.386 pts.)");
    settings::write(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"), QStringLiteral("Ptas"));
    EXPECT_EQ(texto_importe_dual(1000).toStdString(), "1.000,00 (166.386 Ptas)");
    G.MonedaPrincipal = 1;
    EXPECT_EQ(texto_importe_dual(166386).toStdString(), "166.386 (1.000,00 euros)");
}

TEST_F(TextoImporteDual, ZeroRateGivesZeroNotAFailure)
{
    // Only the peseta case divides by the rate, where a plain 1000 / 0 would give infinity; the
    // euro case multiplies, 1000 x 0 = 0. TearDown puts the rate back for later tests.
    G.RelacionMonedas = 0.0f;
    G.MonedaPrincipal = 2;
    EXPECT_EQ(texto_importe_dual(1000).toStdString(), "1.000,00 (0 pts.)");
    G.MonedaPrincipal = 1;
    EXPECT_EQ(texto_importe_dual(1000).toStdString(), "1.000 (0,00 euros)");
}
