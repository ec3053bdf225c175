// Money at any size: the totals core is exact to the cent up to 10.000.000.000, and every figure
// below 131.072, where a single holds the cent, is the one the single-precision core gave.
#include "calculations/totales_nucleo.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "totales_congelado.h"

#include "support/casos_al_azar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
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

std::vector<Par> pares(const congelado::TotalesDocumento &a, const TotalesDocumento &b)
{
    std::vector<Par> r = {{a.suma_bruto, b.suma_bruto},         {a.dtos_lineales, b.dtos_lineales},
                          {a.porcentaje_dto_pp, b.porcentaje_dto_pp}, {a.importe_dto_pp, b.importe_dto_pp},
                          {a.suma_neto, b.suma_neto},           {a.base_imponible, b.base_imponible},
                          {a.gastos, b.gastos},                 {a.portes, b.portes},
                          {a.total, b.total},                   {a.comision, b.comision},
                          {a.importe_iva, b.importe_iva},       {a.importe_re, b.importe_re},
                          {a.suma_trabajos, b.suma_trabajos}, {a.suma_materiales, b.suma_materiales}};
    const auto une = [&](const std::vector<float> &x, const std::vector<double> &y) {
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

// Side by side with the frozen single-precision core over generated documents of every size:
// no figure below 131.072 moves. TOTALES_CASOS sets how many (two million in an optimised build).
TEST(DineroTotales, NoFigureBelowTheLimitMovesAgainstTheSingleCore)
{
    const long casos = prueba::casos_al_azar("TOTALES_CASOS");
    std::mt19937_64 g(65);
    ReglasTotales reglas;
    congelado::ReglasTotales antiguas;
    long figuras = 0, debajo = 0, movidas = 0, grandes = 0, derivadas = 0;
    Notas notas;
    for (int j = 0; j < 16; ++j) {
        notas.nuevas.push_back(documento(g));
        notas.nuevas.back().ticket = false;
        notas.congeladas.push_back(congelado_de(notas.nuevas.back(), notas));
    }
    for (long i = 0; i < casos; ++i) {
        const DocumentoTotales d = documento(g, &notas);
        const congelado::TotalesDocumento a = congelado::calcula_totales(congelado_de(d, notas), antiguas);
        const TotalesDocumento b = calcula_totales(d, reglas);
        const std::vector<Par> todos = pares(a, b);
        // A commission is a share of the total or the base, a sum is its rows' (a ticket's TOTAL its
        // prices less the discount): worked from a large figure, it is the exact figure's.
        const double sobre = d.comision_sobre_total ? b.total : b.base_imponible;
        bool filas_grandes = false;
        for (size_t k = 14; k < todos.size(); ++k)
            filas_grandes = filas_grandes || std::abs(todos[k].antes) >= LimiteSimple || std::abs(todos[k].ahora) >= LimiteSimple;
        for (const Par &p : todos) {
            ++figuras;
            const double antes = p.antes;
            if (std::abs(antes) >= LimiteSimple || std::abs(p.ahora) >= LimiteSimple) {
                ++grandes;
                continue;
            }
            const auto cifra = &p - todos.data();
            const bool suma = cifra == 5 || cifra == 8 || cifra == 10 || cifra == 11;
            if ((cifra == 9 && std::abs(sobre) >= LimiteSimple) || (suma && filas_grandes)) {
                derivadas += antes != p.ahora;
                continue;
            }
            ++debajo;
            if (antes != p.ahora && ++movidas < 10)
                ADD_FAILURE() << "documento " << i << " cifra " << (&p - todos.data()) << (d.ticket ? " ticket" : "")
                              << ": " << antes << " ahora " << p.ahora << " total " << b.total;
        }
    }
    std::printf("documentos %ld: figuras %ld, bajo el limite %ld (movidas %ld), desde el limite %ld, derivadas de "
                "importes grandes cambiadas %ld\n",
                casos, figuras, debajo, movidas, grandes, derivadas);
    EXPECT_EQ(movidas, 0);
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
