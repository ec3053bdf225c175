// The money module: rounding gives what formatea shows, the kinds' decimals, the currency change.
#include "services/dinero.h"
#include "platform/db/amount_value.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <string>
#include <cmath>
#include <cstdio>
#include <random>

using namespace servicios;

namespace {

class Dinero : public ::testing::Test {
protected:
    void SetUp() override { restablece_globales(); }
    void TearDown() override { restablece_globales(); }
};

// A value of one of six shapes.
double valor_de_forma(std::mt19937_64 &g, int forma)
{
    switch (forma) {
    case 0: return double(qint64(g() % 2000000000) - 1000000000) / 100.0;     // amounts in cents
    case 1: return double(qint64(g() % 20000000) - 10000000) / 1000.0;         // three decimals
    case 2: return std::ldexp(double(g() % (1ull << 53)), int(g() % 200) - 120);   // any magnitude
    case 3: return double(float(qint64(g() % 1000000)) * 0.35f * 1.21f);       // single products
    case 4: return double(qint64(g() % 100000)) / 2.0 + double(g() % 3) * 1e-9; // near halves
    default: return std::bit_cast<double>(g());                                // every bit pattern
    }
}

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
        if (c.simple) {
            EXPECT_EQ(redondea(float(c.valor), c.decimales), float(c.esperado)) << c.valor;
        }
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
    EXPECT_EQ(convierte_moneda(1000.0f, 1, 2), float(1000.0 / double(166.386f)));
    EXPECT_EQ(convierte_moneda(6.01f, 2, 1), float(double(6.01f) * double(166.386f)));
    EXPECT_EQ(convierte_moneda(5.0f, 2, 2), 5.0f);
    EXPECT_EQ(convierte_moneda(5.0f, 0, 1), 5.0f);
    // The double form takes the rate's own digits, not the binary tail of its single.
    EXPECT_EQ(convierte_moneda(6.0, 2, 1), 6.0 * 166.386);
    EXPECT_EQ(convierte_moneda(7.0f, 1, 2, 0.0f), 0.0f);
    EXPECT_EQ(convierte_moneda(7.0, 1, 2, 0.0), 0.0);
}

// A conversion multiplies by the rate in double precision on the figures' own digits: a single
// product first rounded to a single (78.156,5) showed a peseta more.
TEST_F(Dinero, AConversionIsTheProductOfTheShownFigures)
{
    G.RelacionMonedas = 166.386f;
    G.DecimalesPesetas = 0;
    struct Caso {
        float euros;
        const char *pesetas;
    };
    for (const Caso &c : {Caso{469.73f, "78.156"}, Caso{6.01f, "1.000"}, Caso{100000.0f, "16.638.600"}}) {
        EXPECT_EQ(importe_otra_moneda(c.euros, 2), c.pesetas) << c.euros;
        G.MonedaPrincipal = 1;
        EXPECT_EQ(en_moneda_principal(c.euros, 2, 1), c.pesetas) << c.euros;
        EXPECT_EQ(importe_principal(c.euros, 2, 1), a_doble(c.pesetas)) << c.euros;
        G.MonedaPrincipal = 2;
    }
    // At ten thousand million the rate's binary tail alone would move 15.870 pesetas.
    EXPECT_EQ(importe_otra_moneda(9999999999.99, 2), "1.663.859.999.998");
    G.MonedaPrincipal = 1;
    EXPECT_EQ(en_moneda_principal(9999999999.99, 2, 1), "1.663.859.999.998");
}

// The shortest digits of a single, and amounts written below and from the limit.
TEST_F(Dinero, ASingleAsADoubleKeepsItsDigits)
{
    for (float f : {0.1f, 12.36f, 18.075f, 131071.99f, 1e-7f, 3.4e38f, -2.675f, 0.0f, 123456.78f, 16777217.0f}) {
        char buf[64];
        const auto fin = std::to_chars(buf, buf + sizeof buf, f).ptr;
        EXPECT_EQ(doble_de_simple(f), std::stod(std::string(buf, fin))) << f;
        EXPECT_EQ(float(doble_de_simple(f)), f) << f;
    }
    // It rounds as the single does: 2.675f is 2,68 on its digits, not 2,67 on its binary value.
    EXPECT_EQ(redondea(doble_de_simple(2.675f), 2), 2.68);
    EXPECT_EQ(redondea(double(2.675f), 2), 2.67);
    EXPECT_EQ(doble_de_simple(redondea(2.675f, 2)), 2.68);
    EXPECT_EQ(como_importe(150000.01).typeId(), QMetaType::Double);
    EXPECT_EQ(como_importe(15000.01).typeId(), QMetaType::Float);
    EXPECT_EQ(formatea(como_importe(150000.01), 2), "150.000,01");
    EXPECT_EQ(redondea_importe(150000.014, 2), 150000.01);
    EXPECT_EQ(redondea_importe(18.075, 2), 18.08);
}

// A typed amount is read through a single only below the limit of the main currency's decimals,
// so that its last decimal stays as typed; and it is written as it was read.
TEST_F(Dinero, ATypedAmountFollowsTheLimitOfTheMainCurrencysDecimals)
{
    struct Caso { int decimales; const char *texto; double valor; QMetaType::Type tipo; };
    const Caso casos[] = {
        {2, "131.071,99", 131071.99, QMetaType::Float}, {2, "150.000,01", 150000.01, QMetaType::Double},
        {3, "12,345", 12.345, QMetaType::Float},                   {3, "16.383,999", 16383.999, QMetaType::Float},
        {3, "20.000,124", 20000.124, QMetaType::Double},           {3, "16.384,005", 16384.005, QMetaType::Double},
        {3, "99.999,999", 99999.999, QMetaType::Double},           {4, "1.023,9999", 1023.9999, QMetaType::Float},
        {4, "1.024,0001", 1024.0001, QMetaType::Double},
    };
    G.MonedaPrincipal = 2;
    for (const Caso &c : casos) {
        G.DecimalesEuros = quint8(c.decimales);
        const double v = importe_tecleado(QString::fromUtf8(c.texto));
        EXPECT_EQ(v, c.valor) << c.texto;
        EXPECT_EQ(como_importe(v).typeId(), c.tipo) << c.texto;
        EXPECT_EQ(formatea(como_importe(v), 2), QString::fromUtf8(c.texto)) << c.texto;
    }
}

// Side by side with the text round trips the module replaces: the general form read back, and the
// amount in the other currency as each label wrote it. DINERO_CASOS sets how many values.
TEST_F(Dinero, GeneralRoundingAndOtherCurrencyGiveWhatTheTextRoundTripsGave)
{
    const long casos = qEnvironmentVariableIsSet("DINERO_CASOS") ? qEnvironmentVariable("DINERO_CASOS").toLong() : 150000;
    std::mt19937_64 g(5104);
    const float relaciones[] = {166.386f, 1.0f, 0.0f, 200.482f, 6.55957f};
    long distintos[7] = {}, cambiados = 0, hasta_cien_mil = 0, ruido = 0, por_la_cola = 0;
    for (long i = 0; i < casos; ++i) {
        const double v = valor_de_forma(g, int(i % 6));
        const float f = float(v);
        distintos[0] += std::bit_cast<quint64>(redondea_general(v)) != std::bit_cast<quint64>(a_doble(formatea(QVariant(v))));
        distintos[1] += std::bit_cast<quint64>(redondea_general_a_doble(f)) != std::bit_cast<quint64>(a_doble(formatea(QVariant(f))));
        distintos[2] += std::bit_cast<quint32>(redondea_general(f)) != std::bit_cast<quint32>(a_simple(formatea(QVariant(f))));

        // The labels: an amount read back from its shown text, in the other currency.
        G.RelacionMonedas = relaciones[i % 5];
        // The rate on its own digits (166,386), not its single's binary tail.
        const double r = doble_de_simple(G.RelacionMonedas), cola = double(G.RelacionMonedas);
        const double leido = a_simple(formatea(QVariant(f), 2));
        const int moneda = int(g() % 3);
        const QString nuevo = importe_otra_moneda(leido, moneda);
        const bool a_euros = moneda == 1;
        // Divided and multiplied by the rate (the tabs, the treasury, the labels, printing).
        distintos[3] += r != 0 && nuevo != (a_euros ? formatea(QVariant(leido / r), 2) : formatea(QVariant(leido * r), 1));
        // Where the binary tail gave another figure below the limit.
        if (r != 0 && std::fabs(leido * r) < LimiteSimple &&
            nuevo != (a_euros ? formatea(QVariant(leido / cola), 2) : formatea(QVariant(leido * cola), 1)))
            ++por_la_cola;
        // Pesetas as divided by the rate's reciprocal (the master windows, the offers): the same
        // below the limit; above it the reciprocal may move the last peseta, and the product stands.
        distintos[4] += r != 0 && !a_euros && std::fabs(leido * r) < LimiteSimple &&
                        nuevo != formatea(QVariant(leido / (1.0 / r)), 1);
        // A rate of 0: 0 in the other currency (the tabs wrote "inf" for euros; the rest 0).
        distintos[5] += r == 0 && nuevo != formatea(QVariant(0.0), a_euros ? 2 : 1);
        // Singles converted in double on their digits and the rate's, written as doubles (the totals
        // panel, the article prices).
        const float sl = float(leido), rf = G.RelacionMonedas;
        const double sd = doble_de_simple(sl), rd = doble_de_simple(rf);
        distintos[6] += importe_otra_moneda(sl, moneda)
                        != formatea(QVariant(rf == 0 ? 0.0 : a_euros ? sd / rd : sd * rd), a_euros ? 2 : 1);

        // Three labels worked in single precision (the amount in words with a single reciprocal,
        // the cash register windows): they now show the exact change the others show, and differ
        // only where the single was off, by no more than a single's error.
        if (r == 0)
            continue;
        const double unidad = a_euros ? 0.01 : 1.0;
        const QString antiguos[] = {
            a_euros ? formatea(QVariant(leido / r), 2) : formatea(QVariant(leido / double(1.0f / rf)), 1),
            formatea(QVariant(a_euros ? sl / rf : sl * rf), a_euros ? 2 : 1),
            formatea(QVariant(double(a_euros ? sl / rf : sl * rf)), a_euros ? 2 : 1),
        };
        for (const QString &antiguo : antiguos) {
            if (antiguo == nuevo)
                continue;
            ++cambiados;
            hasta_cien_mil += std::fabs(leido) <= 100000;
            const double n = a_doble(nuevo);
            // A single that overflowed wrote "inf"; any other differs by its rounding error alone.
            ruido += numero_de(antiguo) && std::fabs(a_doble(antiguo) - n) > std::fabs(n) * 2.4e-7 + unidad;
        }
    }
    std::printf("casos %ld: distintos %ld %ld %ld %ld %ld %ld %ld; de precision simple %ld cambiados (%ld de importes hasta 100.000), %ld fuera de su error; %ld bajo el limite cambiados por la cola del cambio\n", casos,
                distintos[0], distintos[1], distintos[2], distintos[3], distintos[4], distintos[5], distintos[6], cambiados, hasta_cien_mil, ruido, por_la_cola);
    for (long d : distintos)
        EXPECT_EQ(d, 0);
    EXPECT_EQ(ruido, 0);
}

// Side by side with the amounts the figures, the calculated columns, the invoices' tickets, the
// article card and the article labels read back from their own text: the amount of a record or a
// document in the main currency, a price with the main currency's decimals, a stored quantity with
// the decimals of quantities. DINERO_CASOS sets how many values.
TEST_F(Dinero, MainCurrencyAmountsGiveWhatTheirTextReadBackGave)
{
    const long casos = qEnvironmentVariableIsSet("DINERO_CASOS") ? qEnvironmentVariable("DINERO_CASOS").toLong() : 100000;
    std::mt19937_64 g(5905);
    const float relaciones[] = {166.386f, 1.0f, 0.0f, 200.482f, 6.55957f};
    const int principales[] = {1, 2, 2, 1, 0};
    long distintos[6] = {};
    const auto igual = [](double a, double b) { return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b); };
    const auto igual_simple = [](float a, float b) { return std::bit_cast<quint32>(a) == std::bit_cast<quint32>(b); };
    for (long i = 0; i < casos; ++i) {
        double v = valor_de_forma(g, int(i % 6));
        if (g() % 2)
            v = -v;
        const float f = float(v);
        G.MonedaPrincipal = principales[i % 5];
        G.RelacionMonedas = relaciones[(i / 5) % 5];
        G.DecimalesPesetas = int(g() % 3);
        G.DecimalesEuros = 2 + int(g() % 2);
        G.DecimalesCantidades = int(g() % 5);
        G.DecimalesTotal = 2 + int(g() % 3);
        const int moneda = int(g() % 3);
        const int tipo = int(g() % 6);

        // A treasury row's or a ticket's stored amount, as the record's text in the main currency read back.
        const double registro = a_doble(en_moneda_principal(redondea_tipo(f, moneda), moneda, G.MonedaPrincipal));
        distintos[0] += !igual(importe_registro(f, moneda), registro);
        // A document's total or component in the main currency with a kind's decimals.
        distintos[1] += !igual(importe_principal(f, moneda, tipo), a_doble(en_moneda_principal(f, moneda, tipo)));
        // The article card: a price with the main currency's decimals.
        distintos[2] += !igual_simple(redondea_tipo(f, G.MonedaPrincipal), a_simple(formatea(QVariant(f), G.MonedaPrincipal)));
        // The labels: a line's quantity as a single, a double, an integer or a text.
        distintos[3] += !igual_simple(redondea_valor(QVariant(f), FormatoCantidades),
                                      a_simple(formatea(QVariant(f), int(FormatoCantidades))));
        distintos[4] += !igual_simple(redondea_valor(QVariant(v), FormatoCantidades),
                                      a_simple(formatea(QVariant(v), int(FormatoCantidades))));
        const QVariant otros[] = {QVariant(std::fabs(v) < 9e18 ? qint64(v) : qint64(0)), QVariant(formatea(QVariant(v))), QVariant(), QVariant(QMetaType(QMetaType::Double))};
        for (const QVariant &o : otros)
            distintos[5] += !igual_simple(redondea_valor(o, FormatoCantidades), a_simple(formatea(o, int(FormatoCantidades))));
    }
    std::printf("casos %ld: distintos %ld %ld %ld %ld %ld %ld\n", casos, distintos[0], distintos[1], distintos[2],
                distintos[3], distintos[4], distintos[5]);
    for (long d : distintos)
        EXPECT_EQ(d, 0);
}

// An amount is no value to round as a single: a money field's value is refused in words (a single
// read of it would give 1234567.875 for 1.234.567,89), and every other kind of value still rounds.
TEST_F(Dinero, AnAmountIsNotRoundedAsASingleValue)
{
    for (double importe : {1234567.89, 12.34, 0.0}) {
        try {
            redondea_valor(db::amountValue(importe), FormatoCantidades);
            ADD_FAILURE() << importe << " rounded as a single";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), db::ErrTypeMismatch);
            EXPECT_FALSE(e.text().isEmpty());
        }
    }
    EXPECT_EQ(redondea_valor(QVariant(1234567.89), FormatoCantidades), a_simple(formatea(QVariant(1234567.89), int(FormatoCantidades))));
    EXPECT_EQ(redondea_valor(QVariant(2.5f), FormatoCantidades), 2.5f);
}

// A formula whose exact result lands on the limit, every amount it is worked from below it, gives
// the exact figure, whatever its single says.
TEST_F(Dinero, AFormulaLandingOnTheLimitIsWorkedExactly)
{
    struct Caso {
        int decimales;
        double a, b, c;   // a + b + c is the limit of decimales, each below it
    };
    const Caso casos[] = {{2, 41794.90, 18233.19, 71043.91}, {2, 51625.22, 36771.49, 42675.29},
                          {2, 54876.66, 53395.72, 22799.62}, {3, 4328.611, 6612.718, 5442.671},
                          {3, 6739.381, 4352.114, 5292.505}};
    for (const Caso &c : casos)
        for (double signo : {1.0, -1.0})
            for (bool redondeada : {false, true}) {
                const double r = en_su_precision(c.decimales, [&](const auto &p) {
                    const auto s = p(signo * c.a) + p(signo * c.b) + p(signo * c.c);
                    return redondeada ? redondea(s, c.decimales) : s;
                });
                EXPECT_EQ(centimos(r, c.decimales), centimos(signo * limite_simple(c.decimales), c.decimales))
                    << c.a << " " << signo << " " << redondeada;
            }
}

namespace {

// The formula decided by its single alone.
template <class Formula> double por_el_simple(int decimales, Formula &&formula)
{
    const Precision<float> simple(decimales);
    const auto s = formula(simple);
    if (simple.alcanzado() || alcanza_limite(double(s), decimales))
        return double(formula(Precision<double>(decimales)));
    if constexpr (std::is_same_v<decltype(s), const float>)
        return doble_de_simple(s);
    else
        return double(s);
}

} // namespace

// Below the limit, near it above all, a formula gives what its single alone gave.
TEST_F(Dinero, BelowTheLimitAFormulaGivesWhatItsSingleGave)
{
    std::mt19937_64 g(20261230);
    long cerca = 0, distintos = 0;
    for (int i = 0; i < 200000; ++i) {
        const int dec = 2 + int(g() % 3);
        const double limite = limite_simple(dec), unidad = std::pow(10.0, -dec);
        // An exact result below the limit, one case in two within 1/1024 of it.
        const double hueco = i % 2 ? limite / 1024 : limite;
        const double objetivo = limite - unidad * double(1 + g() % qint64(hueco / unidad));
        const double a = std::round(objetivo * double(g() % 1000) / 1000 / unidad) * unidad;
        const double b = std::round((objetivo - a) * double(g() % 1000) / 1000 / unidad) * unidad;
        const double c = std::round((objetivo - a - b) / unidad) * unidad;
        const float iva = float(g() % 3) * 10.5f;
        const auto suma = [&](const auto &p) { return redondea(p(a) + p(b) + p(c), dec); };
        const auto con_iva = [&](const auto &p) {
            const auto base = p(a / 2) + p(b / 2);
            return double(redondea(base + base * p(iva) / 100, dec));
        };
        cerca += cerca_del_limite(objetivo, dec);
        distintos += std::bit_cast<quint64>(en_su_precision(dec, suma)) != std::bit_cast<quint64>(por_el_simple(dec, suma));
        distintos += std::bit_cast<quint64>(en_su_precision(dec, FormaSimple::Valor, con_iva)) !=
                     std::bit_cast<quint64>(por_el_simple(dec, con_iva));
    }
    EXPECT_GT(cerca, 90000);
    EXPECT_EQ(distintos, 0);
}
