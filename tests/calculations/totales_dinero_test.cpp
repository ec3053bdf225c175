// Money at any size: the totals core is exact to the cent up to 10.000.000.000, and every figure
// below the limit (131.072 at two decimals, where a single holds the cent; lower at more), not worked
// from an amount that reaches it, is the one the single-precision core gave.
#include "calculations/totales_nucleo.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "totales_congelado.h"
#include "totales_hoy.h"

#include "support/casos_al_azar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <random>

using namespace calculos;
using servicios::doble_de_simple;
using servicios::LimiteSimple;

namespace {

QString euros(double v)
{
    return servicios::formatea(QVariant(v), 2);
}

// Delivery notes that generated invoices embed, new and frozen side by side.
struct Notas {
    std::deque<DocumentoTotales> nuevas;
    std::deque<congelado::DocumentoTotales> congeladas;
};

congelado::DocumentoTotales congelado_de(const DocumentoTotales &d, const Notas &notas)
{
    congelado::DocumentoTotales c;
    c.ticket = d.ticket;
    c.moneda = d.moneda;
    c.descuento_pp = d.descuento_pp;
    c.gastos = float(d.gastos);
    c.portes = float(d.portes);
    c.con_comision = d.con_comision;
    c.comision_sobre_total = d.comision_sobre_total;
    c.comision = d.comision;
    for (const LineaTotales &l : d.lineas) {
        congelado::LineaTotales m;
        m.cantidad = l.cantidad;
        m.precio = float(l.precio);
        m.descuento = l.descuento;
        m.iva = l.iva;
        m.re = l.re;
        m.trabajo = l.trabajo;
        m.albaran = l.albaran;
        for (size_t j = 0; j < notas.nuevas.size(); ++j)
            if (l.incluido == &notas.nuevas[j])
                m.incluido = &notas.congeladas[j];
        c.lineas.push_back(m);
    }
    return c;
}

// Each figure: the frozen core's (its single's digits) and the new core's.
struct Par {
    double antes;
    double ahora;
    Par(float a, double b) : antes(doble_de_simple(a)), ahora(b) {}
    Par(double a, double b) : antes(a), ahora(b) {}
};

std::vector<Par> pares(const TotalesDocumento &a, const TotalesDocumento &b);

std::vector<Par> pares(const congelado::TotalesDocumento &a, const TotalesDocumento &b)
{
    TotalesDocumento c;
    for (auto [x, y] : {std::pair{&c.suma_bruto, a.suma_bruto}, {&c.dtos_lineales, a.dtos_lineales},
                        {&c.porcentaje_dto_pp, a.porcentaje_dto_pp}, {&c.importe_dto_pp, a.importe_dto_pp},
                        {&c.suma_neto, a.suma_neto}, {&c.base_imponible, a.base_imponible}, {&c.gastos, a.gastos},
                        {&c.portes, a.portes}, {&c.total, a.total}, {&c.comision, a.comision},
                        {&c.importe_iva, a.importe_iva}, {&c.importe_re, a.importe_re}})
        *x = doble_de_simple(y);
    c.suma_trabajos = a.suma_trabajos;
    c.suma_materiales = a.suma_materiales;
    const auto dobles = [](const std::vector<float> &v) {
        std::vector<double> r;
        for (float x : v)
            r.push_back(doble_de_simple(x));
        return r;
    };
    c.ranuras.TiposIVA = a.ranuras.TiposIVA;
    c.ranuras.TiposRE = a.ranuras.TiposRE;
    c.ranuras.BasesImponibles = dobles(a.ranuras.BasesImponibles);
    c.ranuras.ImportesIVA = dobles(a.ranuras.ImportesIVA);
    c.ranuras.BasesRE = dobles(a.ranuras.BasesRE);
    c.ranuras.ImportesRE = dobles(a.ranuras.ImportesRE);
    c.netos_lineas = dobles(a.netos_lineas);
    return pares(c, b);
}

// An amount of cents drawn over every size, many of them near the limit.
double importe(std::mt19937_64 &g)
{
    switch (g() % 4) {
    case 0: return double(g() % 100000) / 100.0;                       // up to 1.000
    case 1: return double(g() % 10000000) / 100.0;                     // up to 100.000
    case 2: return double(12000000 + g() % 2000000) / 100.0;           // 120.000 to 140.000
    default: return double(g() % 100000000000ull) / 100.0;             // up to 1.000.000.000
    }
}

DocumentoTotales documento(std::mt19937_64 &g, const Notas *notas = nullptr)
{
    static const float tipos[][2] = {{21, 5.2f}, {10, 1.4f}, {4, 0.5f}, {21, 0}, {0, 0}, {10, 0}};
    DocumentoTotales d;
    d.moneda = g() % 8 ? 2 : 1;
    d.ticket = g() % 6 == 0;
    d.descuento_pp = g() % 3 ? 0.0f : float(g() % 200) / 10.0f;
    d.gastos = g() % 3 ? 0.0 : double(g() % 100000) / 100.0;
    d.portes = g() % 4 ? 0.0 : double(g() % 10000) / 100.0;
    d.con_comision = g() % 5 == 0;
    d.comision_sobre_total = g() % 2;
    d.comision = float(g() % 100) / 10.0f;
    for (int i = 0, n = 1 + int(g() % 8); i < n; ++i) {
        const auto &t = tipos[g() % 6];
        LineaTotales l;
        l.cantidad = g() % 3 ? float(1 + g() % 20) : float(g() % 10000) / 100.0f;
        l.precio = d.moneda == 1 ? std::round(importe(g)) : importe(g);
        l.descuento = g() % 2 ? 0.0f : float(g() % 1000) / 10.0f;
        l.iva = t[0];
        l.re = d.ticket ? 0.0f : t[1];
        l.trabajo = g() % 2;
        // An invoice's line that embeds a whole delivery note.
        if (notas && !d.ticket && g() % 5 == 0) {
            l = LineaTotales();
            l.albaran = true;
            l.incluido = &notas->nuevas[g() % notas->nuevas.size()];
        }
        d.lineas.push_back(l);
    }
    return d;
}

} // namespace

namespace {

// The amounts of a document that reach the limit, told from its lines in double precision; near
// the limit (a thousandth either side) an amount counts as reaching it, as either run may take it.
struct Grandes {
    std::vector<float> iva, re;        // rates of the VAT and surcharge rows worked from such an amount
    bool exenta = false, lineas = false;
    std::vector<bool> netos;           // a ticket's lines
    std::map<float, double> suma_iva, suma_re;   // each rate's base before the prompt-payment discount
    double suma_exenta = 0;
};

bool cerca(double v, double limite)
{
    return std::abs(v) >= limite * 0.999;
}

void anota(const DocumentoTotales &d, int moneda, double limite, const ReglasTotales &reglas, Grandes &g, bool propio,
           std::vector<const DocumentoTotales *> &camino)
{
    if (std::find(camino.begin(), camino.end(), &d) != camino.end())
        return;
    camino.push_back(&d);
    const int dec = reglas.decimales(moneda);
    for (const LineaTotales &l : d.lineas) {
        if (l.albaran) {
            if (l.incluido)
                anota(*l.incluido, moneda, limite, reglas, g, false, camino);
            continue;
        }
        const double precio = servicios::convierte_moneda(l.precio, d.moneda, moneda, doble_de_simple(reglas.relacion_monedas));
        const double importe = servicios::redondea(precio, dec) * doble_de_simple(l.cantidad);
        const double neto = importe * (1 - doble_de_simple(l.descuento) / 100);
        const bool grande = cerca(precio, limite) || cerca(importe, limite) || cerca(neto, limite);
        g.lineas = g.lineas || grande;
        if (d.ticket && propio)
            g.netos.push_back(grande);
        const double base = d.ticket ? servicios::redondea(neto, dec) / (1 + doble_de_simple(l.iva) / 100) : neto;
        (l.iva != 0 ? g.suma_iva[l.iva] : g.suma_exenta) += base;
        if (l.re != 0)
            g.suma_re[l.re] += neto;
        if (!grande)
            continue;
        if (l.iva != 0)
            g.iva.push_back(l.iva);
        else
            g.exenta = true;
        if (l.re != 0)
            g.re.push_back(l.re);
    }
    camino.pop_back();
}

Grandes grandes(const DocumentoTotales &d, const ReglasTotales &reglas)
{
    Grandes g;
    std::vector<const DocumentoTotales *> camino;
    anota(d, d.moneda, servicios::limite_simple(reglas.decimales(d.moneda)), reglas, g, true, camino);
    return g;
}

bool tiene(const std::vector<float> &v, float x)
{
    return std::find(v.begin(), v.end(), x) != v.end();
}

// The figures of pares that are worked from an amount at or beyond the limit (which may move: they
// are the exact run's), by their place in pares.
std::vector<bool> derivadas(const DocumentoTotales &d, const ReglasTotales &reglas, const TotalesDocumento &b,
                            const std::vector<Par> &todos)
{
    const double limite = servicios::limite_simple(reglas.decimales(d.moneda));
    Grandes g = grandes(d, reglas);
    std::vector<bool> r(todos.size(), false);
    const auto grande = [&](size_t i) { return cerca(todos[i].antes, limite) || cerca(todos[i].ahora, limite); };
    // The sums over the lines and the prompt-payment discount.
    bool lineas = g.lineas;
    for (size_t i : {0, 1, 3, 4, 12, 13})
        lineas = lineas || grande(i);
    for (size_t i : {0, 1, 2, 3, 4, 12, 13})
        r[i] = lineas;
    // The rows, in pares' order: bases, VAT, surcharge bases, surcharge, ticket lines.
    const RanurasImpuestos &s = b.ranuras;
    const size_t n = s.TiposIVA.size(), m = s.TiposRE.size();
    bool filas = false;
    for (size_t k = 0; k < n; ++k) {
        const bool exenta = s.TiposIVA[k] == 0;
        const bool f = (exenta ? g.exenta || cerca(g.suma_exenta, limite)
                               : tiene(g.iva, s.TiposIVA[k]) || cerca(g.suma_iva[s.TiposIVA[k]], limite)) ||
                       grande(14 + k) || grande(14 + n + k);
        r[14 + k] = r[14 + n + k] = f;
        filas = filas || f;
    }
    for (size_t j = 0; j < m; ++j) {
        const bool f = tiene(g.re, s.TiposRE[j]) || cerca(g.suma_re[s.TiposRE[j]], limite) || grande(14 + 2 * n + j) ||
                       grande(14 + 2 * n + m + j);
        r[14 + 2 * n + j] = r[14 + 2 * n + m + j] = f;
        filas = filas || f;
    }
    for (size_t i = 0; i < g.netos.size(); ++i) {
        r[14 + 2 * n + 2 * m + i] = g.netos[i];
        filas = filas || g.netos[i];
    }
    // The sums of the rows, and the commission on one of them.
    const bool totales = filas || grande(6) || grande(7) || (d.ticket && lineas);
    for (size_t i : {5, 8, 10, 11})
        r[i] = totales || grande(i);
    const double sobre = d.comision_sobre_total ? b.total : b.base_imponible;
    r[9] = totales || cerca(sobre, limite);
    return r;
}

// A frozen core's figures beside the new core's: every one below the limit and not worked from an
// amount that reached it is the same; the others are counted.
struct Cuenta {
    long figuras = 0, debajo = 0, movidas = 0, derivadas = 0, derivadas_cambiadas = 0;
};

void compara(const std::vector<Par> &todos, const std::vector<bool> &derivada, double limite, long documento,
             Cuenta &c, const char *nucleo)
{
    for (size_t i = 0; i < todos.size(); ++i) {
        const Par &p = todos[i];
        ++c.figuras;
        if (derivada[i] || cerca(p.antes, limite) || cerca(p.ahora, limite)) {
            ++c.derivadas;
            c.derivadas_cambiadas += p.antes != p.ahora;
            continue;
        }
        ++c.debajo;
        if (p.antes != p.ahora && ++c.movidas < 10)
            ADD_FAILURE() << nucleo << ": documento " << documento << " cifra " << i << ": " << p.antes << " ahora "
                          << p.ahora;
    }
}

std::vector<Par> pares(const TotalesDocumento &a, const TotalesDocumento &b)
{
    std::vector<Par> r = {{a.suma_bruto, b.suma_bruto},         {a.dtos_lineales, b.dtos_lineales},
                          {a.porcentaje_dto_pp, b.porcentaje_dto_pp}, {a.importe_dto_pp, b.importe_dto_pp},
                          {a.suma_neto, b.suma_neto},           {a.base_imponible, b.base_imponible},
                          {a.gastos, b.gastos},                 {a.portes, b.portes},
                          {a.total, b.total},                   {a.comision, b.comision},
                          {a.importe_iva, b.importe_iva},       {a.importe_re, b.importe_re},
                          {a.suma_trabajos, b.suma_trabajos}, {a.suma_materiales, b.suma_materiales}};
    const auto une = [&](const std::vector<double> &x, const std::vector<double> &y) {
        EXPECT_EQ(x.size(), y.size());
        for (size_t i = 0; i < x.size() && i < y.size(); ++i)
            r.push_back({x[i], y[i]});
    };
    une(a.ranuras.BasesImponibles, b.ranuras.BasesImponibles);
    une(a.ranuras.ImportesIVA, b.ranuras.ImportesIVA);
    une(a.ranuras.BasesRE, b.ranuras.BasesRE);
    une(a.ranuras.ImportesRE, b.ranuras.ImportesRE);
    une(a.netos_lineas, b.netos_lineas);
    return r;
}

} // namespace

// Side by side with the frozen single-precision core and with the core as it stood when each
// formula was written twice, over generated documents of every size, in two and three decimals:
// no figure below the limit that is not worked from an amount reaching it moves. TOTALES_CASOS sets
// how many (a hundred thousand in an optimised build; ten million hold too).
TEST(DineroTotales, NoFigureBelowTheLimitMovesAgainstTheSingleCore)
{
    const long casos = prueba::casos_al_azar("TOTALES_CASOS", 20000, 100000);
    std::mt19937_64 g(65);
    ReglasTotales reglas, tres;
    tres.decimales_euros = 3;
    congelado::ReglasTotales antiguas;
    Cuenta simple, doble, tres_simple;
    long grandes = 0;
    Notas notas;
    for (int j = 0; j < 16; ++j) {
        notas.nuevas.push_back(documento(g));
        notas.nuevas.back().ticket = false;
        notas.congeladas.push_back(congelado_de(notas.nuevas.back(), notas));
    }
    for (long i = 0; i < casos; ++i) {
        const DocumentoTotales d = documento(g, &notas);
        const TotalesDocumento b = calcula_totales(d, reglas);
        const double limite = servicios::limite_simple(reglas.decimales(d.moneda));
        grandes += cerca(b.total, limite);
        const std::vector<Par> con_simple = pares(congelado::calcula_totales(congelado_de(d, notas), antiguas), b);
        compara(con_simple, derivadas(d, reglas, b, con_simple), limite, i, simple, "simple");
        const std::vector<Par> con_doble = pares(hoy::calcula_totales(d, reglas), b);
        compara(con_doble, derivadas(d, reglas, b, con_doble), limite, i, doble, "doble");
        // With three decimals the limit is lower: the single core still holds below it.
        if (i % 4 == 0 && d.moneda == 2) {
            const TotalesDocumento c = calcula_totales(d, tres);
            congelado::ReglasTotales t;
            t.decimales_euros = 3;
            const std::vector<Par> p = pares(congelado::calcula_totales(congelado_de(d, notas), t), c);
            compara(p, derivadas(d, tres, c, p), servicios::limite_simple(3), i, tres_simple, "tres decimales");
        }
    }
    for (const auto &[nombre, c] : {std::pair{"nucleo simple", simple}, std::pair{"nucleo doble", doble},
                                    std::pair{"simple, tres decimales", tres_simple}})
        std::printf("%s: documentos %ld, figuras %ld, bajo el limite %ld (movidas %ld), desde el limite o de "
                    "importes que lo alcanzan %ld (cambiadas %ld)\n",
                    nombre, casos, c.figuras, c.debajo, c.movidas, c.derivadas, c.derivadas_cambiadas);
    EXPECT_EQ(simple.movidas + doble.movidas + tres_simple.movidas, 0);
    EXPECT_GT(grandes, casos / 10);
}

// From the limit on, the shown rows add up to the sums and the TOTAL to the cent.
TEST(DineroTotales, LargeDocumentsAddUpToTheCent)
{
    struct Linea {
        float cantidad;
        double precio;
        float iva;
    };
    struct Caso {
        std::vector<Linea> lineas;
        const char *base, *iva, *total;
    };
    const Caso casos[] = {
        {{{1, 100000.00, 21}, {1, 50000.01, 10}}, "150.000,01", "26.000,00", "176.000,01"},
        {{{1, 9999999999.99, 0}}, "9.999.999.999,99", "0,00", "9.999.999.999,99"},
        {{{1, 8264462809.91, 21}}, "8.264.462.809,91", "1.735.537.190,08", "9.999.999.999,99"},
        {{{1, 440598.75, 21}, {1, 0.01, 4}}, "440.598,76", "92.525,74", "533.124,50"},
    };
    for (const Caso &c : casos) {
        DocumentoTotales d;
        d.moneda = 2;
        for (const Linea &l : c.lineas)
            d.lineas.push_back({.cantidad = l.cantidad, .precio = l.precio, .iva = l.iva});
        const TotalesDocumento t = calcula_totales(d, ReglasTotales());
        EXPECT_EQ(euros(t.base_imponible), c.base) << c.total;
        EXPECT_EQ(euros(t.importe_iva), c.iva) << c.total;
        EXPECT_EQ(euros(t.total), c.total);
        double filas = 0;
        for (size_t k = 0; k < t.ranuras.filas_iva(); ++k)
            filas += servicios::a_doble(euros(t.ranuras.BasesImponibles[k])) +
                     servicios::a_doble(euros(t.ranuras.ImportesIVA[k]));
        EXPECT_EQ(euros(filas), c.total);
    }
}

// Random large documents: the sums are those of the shown rows.
TEST(DineroTotales, TheSumsOfLargeDocumentsAreTheirShownRows)
{
    std::mt19937_64 g(131072);
    ReglasTotales reglas;
    int mal = 0, grandes = 0;
    for (int i = 0; i < 20000; ++i) {
        DocumentoTotales d = documento(g);
        d.moneda = 2;
        d.ticket = false;
        const TotalesDocumento t = calcula_totales(d, reglas);
        grandes += t.total >= LimiteSimple;
        qint64 bases = 0, iva = 0, re = 0;
        for (size_t k = 0; k < t.ranuras.filas_iva(); ++k) {
            bases += servicios::centimos(t.ranuras.BasesImponibles[k], 2);
            iva += servicios::centimos(t.ranuras.ImportesIVA[k], 2);
        }
        for (size_t k = 0; k < t.ranuras.TiposRE.size() && t.ranuras.TiposRE[k] != 0; ++k)
            re += servicios::centimos(t.ranuras.ImportesRE[k], 2);
        mal += euros(servicios::de_centimos(bases, 2)) != euros(t.base_imponible);
        mal += euros(servicios::de_centimos(iva, 2)) != euros(t.importe_iva);
        mal += euros(servicios::de_centimos(re, 2)) != euros(t.importe_re);
        mal += servicios::centimos(t.total, 2) != bases + iva + re + servicios::centimos(t.gastos, 2) +
                                                      servicios::centimos(t.portes, 2);
    }
    EXPECT_EQ(mal, 0);
    EXPECT_GT(grandes, 5000);
}

// A row worked from an amount that reached the limit is the exact one, whatever its own size; the
// limit follows the currency's decimals (a single loses the third decimal from 16.384 on).
TEST(DineroTotales, WorkedRowsFromTheLimitOnInTwoAndThreeDecimals)
{
    struct Linea {
        float cantidad;
        double precio;
        float iva;
    };
    struct Caso {
        int decimales;
        std::vector<Linea> lineas;
        const char *base, *iva, *total;
    };
    const Caso casos[] = {
        {2, {{1, 238594.21, 21}}, "238.594,21", "50.104,78", "288.698,99"},
        {3, {{1, 7953.76, 21}, {1, 39533.69, 21}}, "47.487,450", "9.972,365", "57.459,815"},
        {3, {{1, 16383.999, 21}}, "16.383,999", "3.440,640", "19.824,639"},
    };
    for (const Caso &c : casos) {
        ReglasTotales reglas;
        reglas.decimales_euros = c.decimales;
        DocumentoTotales d;
        d.moneda = 2;
        for (const Linea &l : c.lineas)
            d.lineas.push_back({.cantidad = l.cantidad, .precio = l.precio, .iva = l.iva});
        const TotalesDocumento t = calcula_totales(d, reglas);
        EXPECT_EQ(servicios::texto_decimales(t.base_imponible, c.decimales).toStdString(), c.base) << c.total;
        EXPECT_EQ(servicios::texto_decimales(t.ranuras.ImportesIVA[0], c.decimales).toStdString(), c.iva) << c.total;
        EXPECT_EQ(servicios::texto_decimales(t.total, c.decimales).toStdString(), c.total);
    }
}

namespace {

using Entero = __int128;

// n / d rounded half away from zero (d > 0).
Entero redondeo_entero(Entero n, Entero d)
{
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

// n / d units rounded as the program rounds a double, halves away from zero on its fifteen
// significant digits (d a power of ten).
qint64 redondeo(Entero n, Entero d)
{
    int cifras = 0;
    for (Entero q = (n < 0 ? -n : n) / d; q > 0; q /= 10)
        ++cifras;
    // Fifteen digits keep this many past the unit.
    const int mas = std::max(0, 15 - cifras);
    Entero escala = 1;
    for (int i = 0; i < mas; ++i)
        escala *= 10;
    const Entero quince = d % escala == 0 ? redondeo_entero(n, d / escala) : redondeo_entero(n * escala, d);
    return qint64(redondeo_entero(quince, escala));
}

// A rate's lines as whole numbers: the sum of price units x hundredths of quantity x (1000 - the
// discount's tenths), and whether a line or the base reached the limit (a thousandth past it).
struct FilaExacta {
    Entero suma = 0;
    bool grande = false, dudosa = false;
};

} // namespace

// Generated documents above the limit, in two and three decimals, against their rows worked in
// whole numbers: each VAT and surcharge row worked from an amount at or beyond the limit is its base
// times its rate rounded, the bases add up to the taxable base and the TOTAL is base + VAT + RE
// (+ expenses and carriage) to the unit of the currency's decimals.
TEST(DineroTotales, RowsOfDocumentsAboveTheLimitAreTheirBaseTimesTheRate)
{
    std::mt19937_64 g(23859421);
    static const int tipos[][2] = {{210, 52}, {100, 14}, {40, 5}, {210, 0}, {0, 0}};   // tenths
    long filas = 0, mal = 0, sumas_mal = 0;
    for (int decimales : {2, 3}) {
        ReglasTotales reglas;
        reglas.decimales_euros = decimales;
        const qint64 unidad = decimales == 2 ? 100 : 1000;
        const double limite = servicios::limite_simple(decimales);
        const auto marca = [&](FilaExacta &f, Entero unidades_1e5) {
            const double v = double(unidades_1e5) / 1e5 / double(unidad);
            f.grande = f.grande || v >= limite * 1.001;
            f.dudosa = f.dudosa || (v >= limite * 0.999 && v < limite * 1.001);
        };
        for (int i = 0; i < 10000; ++i) {
            DocumentoTotales d;
            d.moneda = 2;
            const int pp = g() % 3 ? 0 : int(g() % 200);
            d.descuento_pp = float(pp) / 10;
            d.gastos = g() % 3 ? 0.0 : double(g() % 10000000) / double(unidad);
            std::map<int, FilaExacta> iva, re;
            for (int j = 0, n = 1 + int(g() % 6); j < n; ++j) {
                const auto &t = tipos[g() % 5];
                // The first line above the limit, the others of any size.
                const qint64 precio = j == 0 || g() % 2 ? qint64(limite * 1.01) * unidad + qint64(g() % 100000000000ull)
                                                        : qint64(g() % (qint64(limite) * unidad));
                const int cantidad = g() % 3 ? 100 * int(1 + g() % 5) : int(1 + g() % 1000);
                const int dto = g() % 2 ? 0 : int(g() % 500);
                d.lineas.push_back({.cantidad = float(cantidad) / 100, .precio = double(precio) / double(unidad),
                                    .descuento = float(dto) / 10, .iva = float(t[0]) / 10, .re = float(t[1]) / 10});
                const Entero linea = Entero(precio) * cantidad * (1000 - dto);
                for (auto [fila, tipo] : {std::pair{&iva, t[0]}, std::pair{&re, t[1]}}) {
                    if (fila == &re && tipo == 0)
                        continue;
                    FilaExacta &f = (*fila)[tipo];
                    f.suma += linea;
                    marca(f, Entero(precio) * 100000);
                    marca(f, Entero(precio) * cantidad * 1000);
                    marca(f, linea);
                }
            }
            const TotalesDocumento t = calcula_totales(d, reglas);
            const RanurasImpuestos &r = t.ranuras;
            const auto unidades = [&](double v) { return servicios::centimos(v, decimales); };
            qint64 bases = 0, cuotas = 0;
            for (size_t k = 0; k < r.filas_iva(); ++k) {
                bases += unidades(r.BasesImponibles[k]);
                cuotas += unidades(r.ImportesIVA[k]);
                FilaExacta &f = iva[int(std::lround(r.TiposIVA[k] * 10))];
                marca(f, f.suma);
                const Entero despues = f.suma * (1000 - pp);
                marca(f, despues / 1000);
                if (!f.grande || f.dudosa)
                    continue;
                ++filas;
                const qint64 base = redondeo(despues, Entero(100000) * 1000);
                const qint64 cuota =
                    redondeo(despues * int(std::lround(r.TiposIVA[k] * 10)), Entero(100000) * 1000 * 1000);
                if ((unidades(r.BasesImponibles[k]) != base || unidades(r.ImportesIVA[k]) != cuota) && ++mal < 10)
                    ADD_FAILURE() << decimales << " decimales, documento " << i << " al " << r.TiposIVA[k]
                                  << " %: base " << r.BasesImponibles[k] << " (" << base << "), IVA "
                                  << r.ImportesIVA[k] << " (" << cuota << ")";
            }
            for (size_t k = 0; k < r.TiposRE.size() && r.TiposRE[k] != 0; ++k) {
                cuotas += unidades(r.ImportesRE[k]);
                FilaExacta &f = re[int(std::lround(r.TiposRE[k] * 10))];
                marca(f, f.suma);
                if (!f.grande || f.dudosa)
                    continue;
                ++filas;
                const qint64 cuota =
                    redondeo(f.suma * (1000 - pp) * int(std::lround(r.TiposRE[k] * 10)), Entero(100000) * 1000 * 1000);
                if (unidades(r.ImportesRE[k]) != cuota && ++mal < 10)
                    ADD_FAILURE() << decimales << " decimales, documento " << i << " RE " << r.TiposRE[k]
                                  << " %: " << r.ImportesRE[k] << " (" << cuota << ")";
            }
            sumas_mal += unidades(t.base_imponible) != bases;
            sumas_mal += unidades(t.total) != bases + cuotas + unidades(t.gastos);
        }
    }
    EXPECT_EQ(mal, 0);
    EXPECT_EQ(sumas_mal, 0);
    EXPECT_GT(filas, 20000);
}

namespace {

// Units of a rounded figure at two decimals.
qint64 cts(double v)
{
    return servicios::centimos(v, 2);
}

// n x rate / 100 cents, rounded half away from zero.
qint64 cuota(qint64 n, int tipo)
{
    return (n * tipo + 50) / 100;
}

} // namespace

// Documents whose exact amount lies at or about the limit: from 131.072,00 on, the exact figure
// stands whatever the single run makes of it; below, the single's.
TEST(DineroTotales, AtTheLimitTheExactAmountDecides)
{
    struct Caso {
        std::vector<double> precios;
        float cantidad, iva;
        const char *base, *iva_fila, *total;
    };
    const Caso casos[] = {
        {{41794.90, 18233.19, 71043.91}, 1, 21, "131.072,00", "27.525,12", "158.597,12"},
        {{131072.00}, 1, 21, "131.072,00", "27.525,12", "158.597,12"},
        {{65536.00, 65536.00}, 1, 10, "131.072,00", "13.107,20", "144.179,20"},
        {{131071.99}, 1, 21, "131.071,99", "27.525,12", "158.597,11"},
        {{43690.67}, 3, 4, "131.072,01", "5.242,88", "136.314,89"},
        {{100000.00, 31071.99, 0.01}, 1, 21, "131.072,00", "27.525,12", "158.597,12"},
        {{12345.67, 54321.09, 64405.24}, 1, 21, "131.072,00", "27.525,12", "158.597,12"},
    };
    for (const Caso &c : casos) {
        DocumentoTotales d;
        d.moneda = 2;
        for (double p : c.precios)
            d.lineas.push_back({.cantidad = c.cantidad, .precio = p, .iva = c.iva});
        const TotalesDocumento t = calcula_totales(d, ReglasTotales());
        EXPECT_EQ(euros(t.base_imponible).toStdString(), c.base) << c.total;
        EXPECT_EQ(euros(t.ranuras.BasesImponibles[0]).toStdString(), c.base) << c.total;
        EXPECT_EQ(euros(t.ranuras.ImportesIVA[0]).toStdString(), c.iva_fila) << c.total;
        EXPECT_EQ(euros(t.total).toStdString(), c.total);
    }
}

// Random documents whose exact gross lies within 0,10 of the limit, beside the frozen
// single-precision core: where the exact amount reaches the limit the rows are the exact ones;
// below it, where the single stays below it too, every figure is the frozen core's, and where the
// single reached it (and the exact did not), the exact one as before.
TEST(DineroTotales, NearTheLimitTheSingleCoreStandsBelowItAndTheExactFromIt)
{
    const long casos = prueba::casos_al_azar("TOTALES_CASOS", 20000, 200000);
    std::mt19937_64 g(13107200);
    const qint64 limite = qint64(LimiteSimple) * 100;
    static const int tipos[] = {21, 10, 4};
    long desde = 0, debajo = 0, simple_encima = 0, simple_corto = 0, mal = 0;
    Notas notas;
    for (long i = 0; i < casos; ++i) {
        const int tipo = tipos[g() % 3];
        DocumentoTotales d;
        d.moneda = 2;
        const int n = 2 + int(g() % 5);
        const qint64 objetivo = limite - 10 + qint64(g() % 21);
        qint64 resto = objetivo;
        for (int j = 0; j < n; ++j) {
            const qint64 c = j + 1 == n ? resto : 1 + qint64(g() % qint64(resto / (n - j) * 2 - 1));
            resto -= c;
            d.lineas.push_back({.cantidad = 1, .precio = double(c) / 100, .iva = float(tipo)});
        }
        const TotalesDocumento t = calcula_totales(d, ReglasTotales());
        const congelado::TotalesDocumento s = congelado::calcula_totales(congelado_de(d, notas), congelado::ReglasTotales());
        const qint64 iva = cuota(objetivo, tipo);
        const bool exacta = cts(t.base_imponible) == objetivo && cts(t.ranuras.BasesImponibles[0]) == objetivo &&
                            cts(t.ranuras.ImportesIVA[0]) == iva && cts(t.total) == objetivo + iva;
        if (objetivo >= limite) {
            ++desde;
            simple_corto += cts(s.base_imponible) != objetivo;
            if (!exacta && ++mal < 10)
                ADD_FAILURE() << "documento " << i << ": base " << t.base_imponible << " TOTAL " << t.total
                              << " de " << objetivo;
        } else if (std::abs(s.suma_bruto) < LimiteSimple && std::abs(s.suma_neto) < LimiteSimple &&
                   std::abs(s.ranuras.BasesImponibles[0]) < LimiteSimple) {
            // The TOTAL above the limit is the sum of the rows it stands under.
            ++debajo;
            for (const Par &p : pares(s, t))
                if (std::abs(p.antes) < LimiteSimple && p.antes != p.ahora && ++mal < 10)
                    ADD_FAILURE() << "documento " << i << ": " << p.antes << " ahora " << p.ahora;
            if (cts(t.total) != cts(t.base_imponible) + cts(t.importe_iva) && ++mal < 10)
                ADD_FAILURE() << "documento " << i << ": TOTAL " << t.total;
        } else {
            ++simple_encima;
            if (!exacta && ++mal < 10)
                ADD_FAILURE() << "documento " << i << ": base " << t.base_imponible << " de " << objetivo;
        }
    }
    std::printf("documentos %ld: desde el limite %ld (la simple lo erraba en %ld), debajo %ld, simple encima %ld\n",
                casos, desde, simple_corto, debajo, simple_encima);
    EXPECT_EQ(mal, 0);
    EXPECT_GT(simple_corto, 0);
    EXPECT_GT(debajo, casos / 4);
}
