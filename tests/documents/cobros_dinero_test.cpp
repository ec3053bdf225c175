// A schedule adds back to its total to the cent at any size, and below 131.072 every instalment is
// the one the single-precision split gave.
#include "documents/doc_cobros.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include "support/casos_al_azar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace servicios;

namespace {

// The split as it was worked in single precision: each share of the single total rounded, the
// last one the total less the others in whole units.
std::vector<float> reparte_simple(float total, const std::vector<float> &porcentajes, int dec)
{
    std::vector<float> r;
    for (float p : porcentajes)
        r.push_back(float(redondea_a_doble(total * p / 100.0f, dec)));
    qint64 resto = centimos(total, dec);
    for (size_t i = 0; i + 1 < r.size(); ++i)
        resto -= centimos(r[i], dec);
    r.back() = float(de_centimos(resto, dec));
    return r;
}

// Each total split at its shares as written, adding back to it in whole units of the euro decimals.
struct CasoPlazos {
    double total;
    std::vector<float> porcentajes;
    std::vector<const char *> plazos;
};

void comprueba_plazos(const std::vector<CasoPlazos> &casos)
{
    const int dec = G.DecimalesEuros;
    for (const CasoPlazos &c : casos) {
        const std::vector<double> r = documentos::reparte_cobros(c.total, c.porcentajes);
        ASSERT_EQ(r.size(), c.plazos.size());
        qint64 suma = 0;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(formatea(QVariant(r[i]), 2), c.plazos[i]) << c.total;
            suma += centimos(r[i], dec);
        }
        EXPECT_EQ(suma, centimos(c.total, dec)) << c.total;
    }
}

class CobrosDinero : public ::testing::Test {
protected:
    void SetUp() override { restablece_globales(); }
    void TearDown() override { restablece_globales(); }
};

} // namespace

TEST_F(CobrosDinero, LargeTotalsSplitAddingBackExactly)
{
    comprueba_plazos({
        {440598.75, {50, 50}, {"220.299,38", "220.299,37"}},
        {176000.01, {50, 50}, {"88.000,01", "88.000,00"}},
        {9999999999.99, {30, 30, 40}, {"3.000.000.000,00", "3.000.000.000,00", "3.999.999.999,99"}},
        {291430.19, {100}, {"291.430,19"}},
    });
}

// With three decimals a single loses the third one from 16.384 on: such a total splits exactly.
TEST_F(CobrosDinero, ThreeDecimalsSplitExactlyFromTheirOwnLimit)
{
    G.DecimalesEuros = 3;
    comprueba_plazos({
        {145616.55, {50, 50}, {"72.808,275", "72.808,275"}},
        {57459.815, {50, 50}, {"28.729,908", "28.729,907"}},
        {16383.999, {50, 50}, {"8.192,000", "8.191,999"}},
    });
}

// Side by side with the single-precision split over generated schedules. COBROS_CASOS sets how
// many (two million in an optimised build).
TEST_F(CobrosDinero, NoInstalmentBelowTheLimitMovesAndEveryScheduleAddsUp)
{
    const long casos = prueba::casos_al_azar("COBROS_CASOS", 300000);
    std::mt19937_64 g(44059875);
    const std::vector<float> formas[] = {{100}, {50, 50}, {30, 30, 40}, {33.33f, 33.33f, 33.34f}, {25, 25, 25, 25},
                                         {40, 60}, {10, 20, 30, 40}, {50, 40}};
    long movidos = 0, grandes = 0, no_suman = 0;
    for (long i = 0; i < casos; ++i) {
        const double total = g() % 2 ? double(g() % 26000000) / 100.0 : double(g() % 1000000000000ull) / 100.0;
        const std::vector<float> &p = formas[g() % 8];
        const std::vector<double> ahora = documentos::reparte_cobros(total, p);
        qint64 suma = 0;
        for (double v : ahora)
            suma += centimos(v, 2);
        no_suman += suma != centimos(total, 2);
        if (std::abs(total) >= LimiteSimple) {
            ++grandes;
            continue;
        }
        const std::vector<float> antes = reparte_simple(float(total), p, 2);
        for (size_t k = 0; k < antes.size(); ++k)
            movidos += doble_de_simple(antes[k]) != ahora[k];
    }
    std::printf("plazos %ld: desde el limite %ld, movidos bajo el limite %ld, que no suman %ld\n", casos, grandes,
                movidos, no_suman);
    EXPECT_EQ(movidos, 0);
    EXPECT_EQ(no_suman, 0);
    EXPECT_GT(grandes, casos / 3);
}
