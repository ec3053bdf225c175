// A ticket's own figures at any size: the totals panel, its VAT rows and the change, held side by
// side with a frozen copy of the single-precision computation they replaced (on the same totals
// core): below 131.072 no figure moves, and from it on the rows still add up to the TOTAL to the cent.
#include "pos/tickets.h"
#include "calculations/totales_nucleo.h"
#include "services/dinero.h"
#include "services/formatos.h"

#include "support/casos_al_azar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>

using servicios::doble_de_simple;
using servicios::LimiteSimple;

namespace {

// The panel and the change as they were worked in single precision.
namespace antes {

struct BaseTicket {
    float tipo = 0, base = 0, iva = 0;
};
struct TotalesTicket {
    float bruto = 0, dtos = 0, importe_dto = 0, neto = 0, base = 0, iva = 0, total = 0;
    std::vector<BaseTicket> bases;
};

TotalesTicket calcula_totales_ticket(const calculos::DocumentoTotales &ticket, const calculos::ReglasTotales &reglas)
{
    const calculos::TotalesDocumento c = calculos::calcula_totales(ticket, reglas);
    TotalesTicket t;
    t.bruto = c.suma_bruto;
    t.dtos = c.dtos_lineales;
    t.importe_dto = c.importe_dto_pp;
    t.neto = c.suma_neto;
    const int dec = reglas.decimales(ticket.moneda);
    const double escala = std::pow(10.0, dec);
    const auto unidades = [&](double v) { return std::llround(v * escala); };
    struct Fila {
        float tipo;
        qint64 importe = 0;
    };
    std::vector<Fila> filas;
    size_t j = 0;
    for (const calculos::LineaTotales &l : ticket.lineas) {
        if (l.albaran || j >= c.netos_lineas.size())
            continue;
        const float neto = c.netos_lineas[j++];
        auto f = std::find_if(filas.begin(), filas.end(), [&](const Fila &x) { return x.tipo == l.iva; });
        if (f == filas.end())
            f = filas.insert(filas.end(), Fila{l.iva});
        f->importe += unidades(servicios::redondea(neto, dec));
    }
    const qint64 total = unidades(c.total);
    qint64 suma = 0;
    size_t mayor = 0;
    for (size_t k = 0; k < filas.size(); ++k) {
        filas[k].importe -= std::llround(double(filas[k].importe) * double(c.porcentaje_dto_pp) / 100.0);
        suma += filas[k].importe;
        if (std::llabs(filas[k].importe) > std::llabs(filas[mayor].importe))
            mayor = k;
    }
    if (!filas.empty())
        filas[mayor].importe += total - suma;
    qint64 bases = 0;
    for (const Fila &f : filas) {
        qint64 base = f.importe;
        const auto &tipos = c.ranuras.TiposIVA;
        if (f.tipo != 0)
            if (const auto r = std::find(tipos.begin(), tipos.end(), f.tipo); r != tipos.end())
                base = unidades(servicios::redondea(c.ranuras.BasesImponibles[size_t(r - tipos.begin())], dec));
        bases += base;
        t.bases.push_back({f.tipo, float(double(base) / escala), float(double(f.importe - base) / escala)});
    }
    t.base = float(double(bases) / escala);
    t.iva = float(double(total - bases) / escala);
    t.total = float(double(total) / escala);
    return t;
}

QString texto_cambio(float total, float entrega, bool cuenta)
{
    if (cuenta || total > entrega)
        return QStringLiteral("0");
    return servicios::formatea(QVariant(double(entrega - total)), 5);
}

} // namespace antes

// An amount of cents drawn over every size, many of them near the limit.
double importe(std::mt19937_64 &g)
{
    switch (g() % 4) {
    case 0: return double(g() % 100000) / 100.0;                  // up to 1.000
    case 1: return double(g() % 5000000) / 100.0;                 // up to 50.000
    case 2: return double(12000000 + g() % 2000000) / 100.0;      // 120.000 to 140.000
    default: return double(g() % 100000000000ull) / 100.0;        // up to 1.000.000.000
    }
}

struct Par {
    double antes, ahora;
};

} // namespace

// Random tickets of every size, through the new panel and the frozen one. TOTALES_CASOS sets how
// many (two million in an optimised build).
TEST(DineroTickets, NingunaCifraBajoElLimiteSeMueveYLasGrandesSumanSuTotal)
{
    const long casos = prueba::casos_al_azar("TOTALES_CASOS");
    std::mt19937_64 g(131072);
    const calculos::ReglasTotales reglas;
    const float tipos[] = {0, 4, 10, 21};
    long figuras = 0, movidas = 0, pequenos = 0, grandes = 0, descuadres = 0, cambios = 0;
    for (long i = 0; i < casos; ++i) {
        calculos::DocumentoTotales d;
        d.ticket = true;
        d.moneda = g() % 8 ? 2 : 1;
        d.descuento_pp = g() % 3 ? 0.0f : float(g() % 200) / 10.0f;
        // Mostly the sizes a till meets, a ticket in three with some line of any size.
        const bool todo_tamano = g() % 3 == 0;
        double mayor = 0;
        std::map<float, double> antes_del_dto;
        for (int k = 0, n = 1 + int(g() % 8); k < n; ++k) {
            calculos::LineaTotales l;
            l.cantidad = (g() % 3 ? float(1 + g() % 20) : float(g() % 10000) / 100.0f) * (g() % 6 ? 1.0f : -1.0f);
            const double p = todo_tamano ? importe(g) : double(g() % 500000) / 100.0;
            l.precio = d.moneda == 1 ? std::round(p) : p;
            l.descuento = g() % 2 ? 0.0f : float(g() % 1000) / 10.0f;
            l.iva = tipos[g() % 4];
            d.lineas.push_back(l);
            mayor = std::max({mayor, std::abs(l.precio), std::abs(l.precio * double(l.cantidad))});
            antes_del_dto[l.iva] += l.precio * double(l.cantidad) * (1 - double(l.descuento) / 100) / (1 + double(l.iva) / 100);
        }
        // A rate's base before the prompt-payment discount is an amount the row is worked from.
        for (const auto &[tipo, base] : antes_del_dto)
            mayor = std::max(mayor, std::abs(base));
        const tpv::TotalesTicket b = tpv::calcula_totales_ticket(d, reglas);
        const antes::TotalesTicket a = antes::calcula_totales_ticket(d, reglas);
        const calculos::TotalesDocumento t = calculos::calcula_totales(d, reglas);

        // From the limit on: the rows add up to the TOTAL to the cent.
        const int dec = reglas.decimales(d.moneda);
        const auto u = [&](double v) { return servicios::centimos(v, dec); };
        qint64 filas = 0;
        for (const tpv::BaseTicket &x : b.bases)
            filas += u(x.base) + u(x.iva);
        descuadres += filas != u(b.total) || u(b.base) + u(b.iva) != u(b.total);

        // A ticket any of whose amounts reaches the limit has every figure worked from them.
        std::vector<double> del_nucleo = {t.suma_bruto, t.dtos_lineales, t.importe_dto_pp, t.suma_neto, t.total, mayor};
        for (const auto *v : {&t.netos_lineas, &t.ranuras.BasesImponibles, &t.ranuras.ImportesIVA})
            del_nucleo.insert(del_nucleo.end(), v->begin(), v->end());
        // Each figure as the panel writes it: the old single, the new amount as its single below the limit.
        const auto par = [](float antes, double ahora) {
            return Par{doble_de_simple(antes), servicios::como_importe(ahora).typeId() == QMetaType::Float
                                                   ? doble_de_simple(float(ahora))
                                                   : ahora};
        };
        std::vector<Par> pares = {par(a.bruto, b.bruto), par(a.dtos, b.dtos), par(a.importe_dto, b.importe_dto),
                                  par(a.neto, b.neto),   par(a.base, b.base), par(a.iva, b.iva),
                                  par(a.total, b.total)};
        EXPECT_EQ(a.bases.size(), b.bases.size()) << i;
        for (size_t k = 0; k < a.bases.size() && k < b.bases.size(); ++k) {
            pares.push_back({a.bases[k].tipo, b.bases[k].tipo});
            pares.push_back(par(a.bases[k].base, b.bases[k].base));
            pares.push_back(par(a.bases[k].iva, b.bases[k].iva));
        }
        bool grande = std::any_of(del_nucleo.begin(), del_nucleo.end(), [](double v) { return std::abs(v) >= LimiteSimple; });
        for (const Par &p : pares)
            grande = grande || std::abs(p.antes) >= LimiteSimple || std::abs(p.ahora) >= LimiteSimple;
        if (grande) {
            ++grandes;
            continue;
        }
        ++pequenos;
        for (const Par &p : pares) {
            ++figuras;
            if (p.antes != p.ahora && ++movidas < 10)
                ADD_FAILURE() << "ticket " << i << " cifra " << (&p - pares.data()) << ": " << p.antes << " ahora " << p.ahora;
        }
        // The change of an amount tendered as the box reads it, near the total or not.
        const double entregado = g() % 2 ? b.total + double(qint64(g() % 2001) - 1000) / 100.0 : importe(g);
        const QString caja = servicios::formatea(QVariant(entregado), 2);
        const bool cuenta = g() % 10 == 0;
        const QString ahora = tpv::texto_cambio(servicios::importe_tecleado(servicios::formatea(QVariant(b.total), 5)),
                                                servicios::importe_tecleado(caja), cuenta);
        const QString era = antes::texto_cambio(servicios::a_simple(servicios::formatea(QVariant(a.total), 5)),
                                                servicios::a_simple(caja), cuenta);
        if (std::abs(entregado) < LimiteSimple && std::abs(entregado - b.total) < LimiteSimple) {
            ++figuras;
            if (ahora != era && ++movidas < 10)
                ADD_FAILURE() << "ticket " << i << " cambio de " << caja.toStdString() << ": " << era.toStdString() << " ahora "
                              << ahora.toStdString();
        } else {
            ++cambios;
        }
    }
    std::printf("tickets %ld: bajo el limite %ld (cifras %ld, movidas %ld), con importes desde el limite %ld (que no "
                "suman su total %ld), cambios de entregas desde el limite %ld\n",
                casos, pequenos, figuras, movidas, grandes, descuadres, cambios);
    EXPECT_EQ(movidas, 0);
    EXPECT_EQ(descuadres, 0);
    EXPECT_GT(grandes, casos / 10);
    EXPECT_GT(pequenos, casos / 4);
}

// From the limit on, the change is the exact difference; below it, as it always was.
TEST(DineroTickets, ElCambioDeUnaEntregaGrande)
{
    struct Caso {
        double total, entrega;
        bool cuenta;
        const char *cambio;
    };
    const Caso casos[] = {
        {150002.01, 200000.01, false, "49.998,00"}, {131072.01, 131072.02, false, "0,01"},
        {9999999999.98, 9999999999.99, false, "0,01"}, {200000.01, 200000, false, "0"},
        {200000.01, 300000, true, "0"},             {12.1, 20, false, "7,90"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(tpv::texto_cambio(c.total, c.entrega, c.cuenta).toStdString(), c.cambio) << c.total << " " << c.entrega;
}
