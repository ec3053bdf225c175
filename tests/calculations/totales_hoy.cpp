// The totals core as it stood when every money formula was written twice, once in single and once
// in double precision, kept to hold the core against it: no figure below the limit moves.
#include "totales_hoy.h"

#include "services/dinero.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <type_traits>

namespace hoy {

using namespace calculos;
using servicios::centimos;
using servicios::de_centimos;
using servicios::redondea;

namespace {

template <class F>
F divide(F a, F b)
{
    return b == F(0) ? F(0) : a / b;
}


} // namespace

namespace {

constexpr int kCantidades = 3;
constexpr int kDescuento = 4;

// Amounts from 131.000 on may have a figure that a single cannot hold to the cent: the document is
// then worked again in double precision (the margin covers a single's error on the way there).
constexpr float kGrande = 131000.0f;

// A stored single (a quantity, a rate, a percentage) as the core's type takes it.
template <class F>
F de_simple(float v)
{
    if constexpr (std::is_same_v<F, float>)
        return v;
    else
        return servicios::doble_de_simple(v);
}

// The slots and the exempt base shared by a document and the notes it embeds.
template <class F>
struct Acumulado {
    RanurasDe<F> ranuras;
    F base_exenta = 0;        // lines at 0 % (with or without surcharge)
    bool exenta = false;      // a line at 0 % has an amount
    std::vector<F> netos;
    std::vector<const DocumentoTotales *> camino;
    F mayor = 0;              // the largest line amount met, before and after its discount
};

// The figures of TotalesDocumento without its slots, which live in Acumulado: an embedded note's
// figures then cost no allocation.
template <class F>
struct Cifras {
    F suma_bruto = 0, dtos_lineales = 0, porcentaje_dto_pp = 0, importe_dto_pp = 0;
    F suma_neto = 0, base_imponible = 0, gastos = 0, portes = 0, total = 0, comision = 0;
    F importe_iva = 0, importe_re = 0;
    double suma_trabajos = 0, suma_materiales = 0;
    qint16 moneda = 0;
    bool existe = false;
    bool dto_pp_albaranes = false;
};

// moneda_destino: the currency of the embedding document (0 for a document of its own).
template <class F>
Cifras<F> totaliza(const DocumentoTotales &d, const ReglasTotales &reglas, bool acumulando, bool destacado,
                   Acumulado<F> &acc, int moneda_destino)
{
    Cifras<F> t;
    for (const DocumentoTotales *c : acc.camino)
        if (c == &d)
            return t;
    acc.camino.push_back(&d);

    const int moneda_propia = d.moneda;
    const int moneda = moneda_destino ? moneda_destino : moneda_propia;
    RanurasDe<F> &r = acc.ranuras;
    const int dec_moneda = reglas.decimales(moneda);
    const int dec_cantidad = reglas.decimales(kCantidades);
    const int dec_descuento = reglas.decimales(kDescuento);
    const F relacion = de_simple<F>(reglas.relacion_monedas);
    qint64 dto_pp_notas = 0;   // the embedded notes' own prompt-payment amounts, in units
    qint64 precios = 0;        // the lines' amounts as shown, in units (a ticket's prices)

    for (size_t i = 0; i < d.lineas.size(); ++i) {
        const LineaTotales &l = d.lineas[i];
        if (l.albaran) {
            if (!l.incluido)
                continue;
            const Cifras<F> a = totaliza<F>(*l.incluido, reglas, true, false, acc, moneda);
            t.suma_trabajos += a.suma_trabajos;
            t.suma_materiales += a.suma_materiales;
            t.suma_bruto += a.suma_bruto;
            t.dtos_lineales += a.dtos_lineales;
            dto_pp_notas += centimos(a.importe_dto_pp, dec_moneda);
            t.importe_dto_pp = F(de_centimos(dto_pp_notas, dec_moneda));
            continue;
        }
        if (destacado && i == 0)
            continue;

        const F precio = servicios::convierte_moneda(F(l.precio), moneda_propia, moneda, relacion);
        const F importe_linea = redondea(precio, dec_moneda) * redondea(de_simple<F>(l.cantidad), dec_cantidad);
        const F descuento_linea = importe_linea * redondea(de_simple<F>(l.descuento), dec_descuento) / F(100);
        const F neto_linea = importe_linea - descuento_linea;
        acc.mayor = std::max({acc.mayor, std::abs(importe_linea), std::abs(neto_linea)});

        if (d.ticket && acc.camino.size() == 1)
            acc.netos.push_back(neto_linea);
        precios += centimos(neto_linea, dec_moneda);
        if (l.trabajo)
            t.suma_trabajos += double(neto_linea);
        else
            t.suma_materiales += double(neto_linea);
        t.suma_bruto += importe_linea;
        t.dtos_lineales += descuento_linea;

        if (l.iva != 0.0f) {
            const int k = r.ranura_iva(l.iva);
            if (d.ticket)
                r.BasesImponibles[k] +=
                    divide(redondea(neto_linea, dec_moneda), F(1) + de_simple<F>(r.TiposIVA[k]) / F(100));
            else
                r.BasesImponibles[k] += neto_linea;
        } else {
            acc.base_exenta += d.ticket ? redondea(neto_linea, dec_moneda) : neto_linea;
            acc.exenta = acc.exenta || neto_linea != F(0);
        }
        if (l.re != 0.0f) {
            const int k = r.ranura_re(l.re);
            r.BasesRE[k] += neto_linea;
        }
    }

    // Prompt-payment discount: embedded notes bring their own amounts, which give one percentage.
    const F neto_lineas = t.suma_bruto - t.dtos_lineales;
    if (t.importe_dto_pp != F(0)) {
        t.dto_pp_albaranes = true;
        t.porcentaje_dto_pp = redondea(divide(t.importe_dto_pp * F(100), neto_lineas), dec_descuento);
    } else {
        t.porcentaje_dto_pp = redondea(de_simple<F>(d.descuento_pp), dec_descuento);
        t.importe_dto_pp = redondea(neto_lineas * t.porcentaje_dto_pp / F(100), dec_moneda);
    }
    t.suma_neto = t.suma_bruto - t.dtos_lineales - t.importe_dto_pp;
    t.gastos = redondea(F(d.gastos), dec_moneda);
    t.portes = redondea(F(d.portes), dec_moneda);

    const F pct = t.porcentaje_dto_pp;
    const int dec_principal = reglas.decimales(reglas.moneda_principal);
    const auto descuenta = [&](F &base) {
        if (d.ticket)
            base = base - redondea(base * pct / F(100), dec_principal);
        else if (!acumulando)
            base = base - base * pct / F(100);
    };
    // Each row is worked as before; the sums add the rows as they are shown, in whole units of the
    // currency's decimals, so they are exact.
    qint64 bases = 0, cuotas_iva = 0, cuotas_re = 0;
    size_t k = 0;
    for (; k < r.TiposIVA.size() && r.TiposIVA[k] != 0.0f; ++k) {
        F &base = r.BasesImponibles[k];
        descuenta(base);
        r.ImportesIVA[k] = base * de_simple<F>(r.TiposIVA[k]) / F(100);
        bases += centimos(base, dec_moneda);
        cuotas_iva += centimos(r.ImportesIVA[k], dec_moneda);
    }
    for (size_t j = 0; j < r.TiposRE.size() && r.TiposRE[j] != 0.0f; ++j) {
        F &base = r.BasesRE[j];
        if (!acumulando)
            base = base - base * pct / F(100);
        r.ImportesRE[j] = base * de_simple<F>(r.TiposRE[j]) / F(100);
        cuotas_re += centimos(r.ImportesRE[j], dec_moneda);
    }
    // The exempt base (a surcharged line without VAT among it) is a row of its own at rate 0, after
    // the rated ones.
    F exenta = acc.base_exenta;
    descuenta(exenta);
    bases += centimos(exenta, dec_moneda);
    if (acc.exenta && acc.camino.size() == 1) {
        if (k == r.TiposIVA.size()) {
            r.TiposIVA.push_back(0.0f);
            for (auto *v : {&r.BasesImponibles, &r.ImportesIVA})
                v->push_back(F(0));
        }
        r.BasesImponibles[k] = exenta;
        r.ImportesIVA[k] = F(0);
        r.exenta = true;
    }
    t.base_imponible = F(de_centimos(bases, dec_moneda));
    t.importe_iva = F(de_centimos(cuotas_iva, dec_moneda));
    t.importe_re = F(de_centimos(cuotas_re, dec_moneda));

    // The total is what the document shows it is made of: its base rows and their tax rows (a
    // ticket: its prices, the VAT inside them, less the prompt-payment discount), expenses and
    // carriage. Where the shown net differs from the bases by a cent, the bases stand.
    const qint64 total = (d.ticket ? precios - centimos(t.importe_dto_pp, dec_moneda) : bases + cuotas_iva + cuotas_re) +
                         centimos(t.gastos, dec_moneda) + centimos(t.portes, dec_moneda);
    t.total = F(de_centimos(total, dec_moneda));
    t.moneda = d.moneda;
    t.existe = true;

    if (d.con_comision) {
        const F sobre = d.comision_sobre_total ? t.total : t.base_imponible;
        t.comision = redondea(de_simple<F>(d.comision) * sobre / F(100), dec_moneda);
    }
    acc.camino.pop_back();
    return t;
}

// A figure of the single run, or of the double run when either reaches the limit.
double elige(float simple, double doble)
{
    const double s = servicios::doble_de_simple(simple);
    return std::fabs(s) >= servicios::LimiteSimple || std::fabs(doble) >= servicios::LimiteSimple ? doble : s;
}

std::vector<double> elige(const std::vector<float> &simple, const std::vector<double> *doble)
{
    std::vector<double> r(simple.size());
    for (size_t i = 0; i < simple.size(); ++i)
        r[i] = doble ? elige(simple[i], (*doble)[i]) : servicios::doble_de_simple(simple[i]);
    return r;
}

bool grande(float v)
{
    return std::abs(v) >= kGrande;
}

bool alguno_grande(const std::vector<float> &v)
{
    return std::any_of(v.begin(), v.end(), [](float x) { return grande(x); });
}

// Some figure of the single run is near the limit.
bool necesita_doble(const Cifras<float> &c, const Acumulado<float> &acc)
{
    const RanurasDe<float> &r = acc.ranuras;
    return grande(acc.mayor) ||
           grande(c.suma_bruto) || grande(c.dtos_lineales) || grande(c.importe_dto_pp) || grande(c.suma_neto) ||
           grande(c.base_imponible) || grande(c.gastos) || grande(c.portes) || grande(c.total) ||
           grande(c.comision) || grande(c.importe_iva) || grande(c.importe_re) ||
           std::abs(c.suma_trabajos) >= kGrande || std::abs(c.suma_materiales) >= kGrande ||
           alguno_grande(r.BasesImponibles) || alguno_grande(r.ImportesIVA) || alguno_grande(r.BasesRE) ||
           alguno_grande(r.ImportesRE) || alguno_grande(acc.netos);
}

// The sums of the chosen rows, in whole units, as the single run adds its own.
void suma_filas(TotalesDocumento &t, const DocumentoTotales &d, const ReglasTotales &reglas)
{
    const int dec = reglas.decimales(d.moneda);
    const RanurasImpuestos &r = t.ranuras;
    qint64 bases = 0, cuotas_iva = 0, cuotas_re = 0, precios = 0;
    for (size_t k = 0; k < r.filas_iva(); ++k) {
        bases += centimos(r.BasesImponibles[k], dec);
        cuotas_iva += centimos(r.ImportesIVA[k], dec);
    }
    for (size_t j = 0; j < r.TiposRE.size() && r.TiposRE[j] != 0.0f; ++j)
        cuotas_re += centimos(r.ImportesRE[j], dec);
    for (double n : t.netos_lineas)
        precios += centimos(n, dec);
    t.base_imponible = de_centimos(bases, dec);
    t.importe_iva = de_centimos(cuotas_iva, dec);
    t.importe_re = de_centimos(cuotas_re, dec);
    const qint64 total = (d.ticket ? precios - centimos(t.importe_dto_pp, dec) : bases + cuotas_iva + cuotas_re) +
                         centimos(t.gastos, dec) + centimos(t.portes, dec);
    t.total = de_centimos(total, dec);
}

} // namespace

TotalesDocumento calcula_totales(const DocumentoTotales &documento, const ReglasTotales &reglas, bool destacado)
{
    Acumulado<float> acc;
    const Cifras<float> c = totaliza<float>(documento, reglas, false, destacado, acc, 0);
    // Below the limit every figure is the single run's; from it on, the double run's.
    std::optional<Acumulado<double>> acd;
    Cifras<double> e;
    if (necesita_doble(c, acc)) {
        acd.emplace();
        e = totaliza<double>(documento, reglas, false, destacado, *acd, 0);
    }
    const auto de = [&](float Cifras<float>::*s, double Cifras<double>::*d) {
        return acd ? elige(c.*s, e.*d) : servicios::doble_de_simple(c.*s);
    };
    const auto lista = [&](std::vector<float> RanurasDe<float>::*v, std::vector<double> RanurasDe<double>::*w) {
        return elige(acc.ranuras.*v, acd ? &(acd->ranuras.*w) : nullptr);
    };
    using CF = Cifras<float>;
    using CD = Cifras<double>;
    using RF = RanurasDe<float>;
    using RD = RanurasDe<double>;
    // Built in one step: the slots are moved in, never laid out empty first.
    TotalesDocumento t{.suma_bruto = de(&CF::suma_bruto, &CD::suma_bruto),
                       .dtos_lineales = de(&CF::dtos_lineales, &CD::dtos_lineales),
                       .porcentaje_dto_pp = servicios::doble_de_simple(c.porcentaje_dto_pp),
                       .importe_dto_pp = de(&CF::importe_dto_pp, &CD::importe_dto_pp),
                       .suma_neto = de(&CF::suma_neto, &CD::suma_neto),
                       .base_imponible = de(&CF::base_imponible, &CD::base_imponible),
                       .gastos = de(&CF::gastos, &CD::gastos),
                       .portes = de(&CF::portes, &CD::portes),
                       .total = de(&CF::total, &CD::total),
                       .comision = de(&CF::comision, &CD::comision),
                       .importe_iva = de(&CF::importe_iva, &CD::importe_iva),
                       .importe_re = de(&CF::importe_re, &CD::importe_re),
                       .suma_trabajos = acd && std::abs(e.suma_trabajos) >= servicios::LimiteSimple ? e.suma_trabajos
                                                                                                  : c.suma_trabajos,
                       .suma_materiales = acd && std::abs(e.suma_materiales) >= servicios::LimiteSimple
                                              ? e.suma_materiales
                                              : c.suma_materiales,
                       .moneda = c.moneda,
                       .existe = c.existe,
                       .dto_pp_albaranes = c.dto_pp_albaranes,
                       .ranuras = {},
                       .netos_lineas = elige(acc.netos, acd ? &acd->netos : nullptr)};
    t.ranuras.TiposIVA = std::move(acc.ranuras.TiposIVA);
    t.ranuras.TiposRE = std::move(acc.ranuras.TiposRE);
    t.ranuras.BasesImponibles = lista(&RF::BasesImponibles, &RD::BasesImponibles);
    t.ranuras.ImportesIVA = lista(&RF::ImportesIVA, &RD::ImportesIVA);
    t.ranuras.BasesRE = lista(&RF::BasesRE, &RD::BasesRE);
    t.ranuras.ImportesRE = lista(&RF::ImportesRE, &RD::ImportesRE);
    t.ranuras.exenta = acc.ranuras.exenta;
    if (acd) {
        // The sums are those of the rows as chosen, so that they still add up to the cent.
        suma_filas(t, documento, reglas);
        if (documento.con_comision) {
            const double sobre = documento.comision_sobre_total ? t.total : t.base_imponible;
            if (std::abs(sobre) >= servicios::LimiteSimple || std::abs(e.comision) >= servicios::LimiteSimple)
                t.comision = redondea(servicios::doble_de_simple(documento.comision) * sobre / 100.0,
                                      reglas.decimales(documento.moneda));
        }
    }
    return t;
}

} // namespace hoy
