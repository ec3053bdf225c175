// The money module: rounding gives what formatea shows, the kinds' decimals, the currency change.
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace servicios;

namespace {

class Dinero : public ::testing::Test {
protected:
    void SetUp() override { restablece_globales(); }
    void TearDown() override { restablece_globales(); }
};

} // namespace

TEST_F(Dinero, WorkedRoundings)
{
    struct Case { double valor; bool simple; int decimales; double esperado; };
    const Case cases[] = {
        {0.525, true, 2, 0.53},          // 3 x 0,35 at 50 %: the single's digits are 0,525
        {double(0.525f), false, 2, 0.52}, // the double of that single is 0,52499997...
        {4492.985, false, 2, 4492.99},
        {19.845, false, 2, 19.85},
        {1.005, false, 2, 1.01},         // 1,00499999999999989... on fifteen digits is 1,005
        {-2.5, false, 0, -3.0},
        {-0.004, false, 2, 0.0},
        {999.995, false, 2, 1000.0},
        {183492753934.9946, false, 2, 183492753935.0},   // its fifteen digits end in ,995
        {1e20, false, 2, 1e20},
        {0.1234565, true, 6, 0.123457},
    };
    for (const auto &c : cases) {
        const double r = c.simple ? redondea_a_doble(float(c.valor), c.decimales) : redondea(c.valor, c.decimales);
        EXPECT_EQ(r, c.esperado) << c.valor << " " << c.decimales;
        if (c.simple)
            EXPECT_EQ(redondea(float(c.valor), c.decimales), float(c.esperado)) << c.valor;
    }
    EXPECT_EQ(redondea(std::nanf(""), 2), 0.0f);
    EXPECT_EQ(redondea(HUGE_VAL, 2), 0.0);
    EXPECT_FALSE(std::signbit(redondea(-0.001f, 2)));
}

// On many values of every shape, the rounding is what formatea writes, read back.
TEST_F(Dinero, AgreesWithFormateaOnRandomValues)
{
    std::mt19937_64 g(20261217);
    long distintos = 0;
    for (int i = 0; i < 200000; ++i) {
        const int dec = i % 13 == 0 ? int(g() % 20) : int(g() % 7);
        double v;
        switch (i % 4) {
        case 0: v = double(qint64(g() % 2000000) - 1000000) / 1000.0; break;
        case 1: v = double(qint64(g() % 20000000) - 10000000) / 200.0; break;
        case 2: v = std::ldexp(double(g() % (1ull << 52)), int(g() % 120) - 80); break;
        default: v = double(float(qint64(g() % 100000)) * 0.35f * 0.5f); break;
        }
        const float f = float(v);
        distintos += redondea(f, dec) != a_simple(formatea_decimales(double(f), dec, true));
        distintos += redondea_a_doble(f, dec) != a_doble(formatea_decimales(double(f), dec, true));
        distintos += redondea(v, dec) != a_doble(formatea_decimales(v, dec, false));
    }
    EXPECT_EQ(distintos, 0);
}

TEST_F(Dinero, KindDecimalsAndCurrencyChange)
{
    G.DecimalesPesetas = 0;
    G.DecimalesEuros = 2;
    G.DecimalesCantidades = 3;
    G.DecimalesDescuento = 1;
    G.DecimalesTotal = 2;
    const int esperados[] = {0, 0, 2, 3, 1, 2, 0, 0, 0, 6};
    for (int tipo = 0; tipo <= 9; ++tipo)
        EXPECT_EQ(decimales_tipo(tipo), esperados[tipo]) << tipo;
    EXPECT_EQ(redondea_tipo(1234.5f, 1), 1235.0f);
    EXPECT_EQ(redondea_tipo(1.23456, 3), 1.235);

    G.RelacionMonedas = 166.386f;
    EXPECT_EQ(convierte_moneda(1000.0f, 1, 2), 1000.0f / 166.386f);
    EXPECT_EQ(convierte_moneda(6.01f, 2, 1), 6.01f / (1.0f / 166.386f));
    EXPECT_EQ(convierte_moneda(5.0f, 2, 2), 5.0f);
    EXPECT_EQ(convierte_moneda(5.0f, 0, 1), 5.0f);
    EXPECT_EQ(convierte_moneda(6.0, 2, 1), 6.0 * double(166.386f));
    EXPECT_EQ(convierte_moneda(7.0f, 1, 2, 0.0f), 0.0f);
    EXPECT_EQ(convierte_moneda(7.0, 1, 2, 0.0), 0.0);
}
