// The commission of invoiced delivery notes at any size, held side by side with a frozen copy of
// the single-precision computation it replaced: below 131.072 it does not move.
#include "sales/facturacion_albaranes.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include "support/casos_al_azar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

using servicios::LimiteSimple;

namespace {

// The commission as it was worked: a single percentage of a single base.
float comision_antes(float porcentaje, double base)
{
    return servicios::redondea_tipo(porcentaje * float(base) / 100.0f, int(servicios::G.MonedaPrincipal));
}

// Euros as the main currency while a test runs.
struct EnEuros {
    const qint16 antes = servicios::G.MonedaPrincipal;
    EnEuros() { servicios::G.MonedaPrincipal = 2; }
    ~EnEuros() { servicios::G.MonedaPrincipal = antes; }
};

} // namespace

// TOTALES_CASOS sets how many (two million in an optimised build).
TEST(DineroComision, BajoElLimiteNoSeMueve)
{
    const EnEuros euros;
    const long casos = prueba::casos_al_azar("TOTALES_CASOS");
    std::mt19937_64 g(17);
    long debajo = 0, movidas = 0, grandes = 0;
    for (long i = 0; i < casos; ++i) {
        const float porcentaje = g() % 4 ? float(g() % 2001) / 100.0f : float(g() % 1001) / 10.0f;
        double base = 0;
        switch (g() % 3) {
        case 0: base = double(g() % 1000000) / 100.0; break;                 // up to 10.000
        case 1: base = double(12000000 + g() % 2000000) / 100.0; break;      // 120.000 to 140.000
        default: base = double(g() % 100000000000ull) / 100.0; break;       // up to 1.000.000.000
        }
        if (g() % 8 == 0)
            base = -base;
        const double ahora = ventas::comision_albaranes(porcentaje, base);
        const double antes = servicios::doble_de_simple(comision_antes(porcentaje, base));
        if (std::abs(base) >= LimiteSimple || std::abs(ahora) >= LimiteSimple || std::abs(antes) >= LimiteSimple) {
            ++grandes;
            continue;
        }
        ++debajo;
        if (antes != ahora && ++movidas < 10)
            ADD_FAILURE() << porcentaje << " % de " << base << ": " << antes << " ahora " << ahora;
    }
    std::printf("comisiones %ld: bajo el limite %ld (movidas %ld), desde el limite %ld\n", casos, debajo, movidas, grandes);
    EXPECT_EQ(movidas, 0);
    EXPECT_GT(grandes, casos / 3);
}

TEST(DineroComision, DesdeElLimiteAlCentimo)
{
    const EnEuros euros;
    struct Caso {
        float porcentaje;
        double base;
        const char *comision;
    };
    const Caso casos[] = {
        {100, 181500.01, "181.500,01"}, {5, 9999999999.99, "500.000.000,00"}, {10, 131072.05, "13.107,21"},
        {3.5f, 140000.01, "4.900,00"},  {12.5f, 12.10, "1,51"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(servicios::formatea(QVariant(ventas::comision_albaranes(c.porcentaje, c.base)), 2).toStdString(), c.comision)
            << c.base;
}
