// The totals of one document from plain header and line values, and the rounding they use.
#include "calculations/totales_nucleo.h"

#include "services/dinero.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <initializer_list>
#include <type_traits>

namespace calculos {

using servicios::centimos;
using servicios::de_centimos;
using servicios::redondea;
using servicios::alcanza_exacto;
using servicios::cerca_del_limite;

namespace {

template <class Importe>
int busca_o_toma(std::vector<float> &tipos, float tipo, std::initializer_list<std::vector<Importe> *> otros)
{
    const int n = int(tipos.size());
    for (int k = 0; k < n; ++k) {
        if (tipos[k] == tipo)
            return k;
        if (tipos[k] == 0.0f) {
            tipos[k] = tipo;
            return k;
        }
    }
    // Every slot holds another rate: this one gets a slot of its own.
    tipos.push_back(tipo);
    for (auto *v : otros)
        v->push_back(Importe(0));
    return n;
}

template <class F>
F divide(F a, F b)
{
    return b == F(0) ? F(0) : a / b;
}

} // namespace

template <class Importe>
RanurasDe<Importe>::RanurasDe()
{
    limpia();
}

template <class Importe>
RanurasDe<Importe>::RanurasDe(std::vector<float> tipos_iva, std::vector<Importe> bases, std::vector<Importe> iva,
                              std::vector<float> tipos_re, std::vector<Importe> bases_re, std::vector<Importe> re,
                              bool exenta)
    : TiposIVA(std::move(tipos_iva)), BasesImponibles(std::move(bases)), ImportesIVA(std::move(iva)),
      TiposRE(std::move(tipos_re)), BasesRE(std::move(bases_re)), ImportesRE(std::move(re)), exenta(exenta)
{
}

template <class Importe>
void RanurasDe<Importe>::limpia()
{
    for (auto *v : {&TiposIVA, &TiposRE})
        v->assign(RanurasIniciales, 0.0f);
    for (auto *v : {&BasesImponibles, &ImportesIVA, &BasesRE, &ImportesRE})
        v->assign(RanurasIniciales, Importe(0));
    exenta = false;
}

template <class Importe>
size_t RanurasDe<Importe>::filas_iva() const
{
    size_t n = 0;
    while (n < TiposIVA.size() && TiposIVA[n] != 0.0f)
        ++n;
    return n + (exenta && n < TiposIVA.size() ? 1 : 0);
}

template <class Importe>
int RanurasDe<Importe>::ranura_iva(float tipo)
{
    return busca_o_toma<Importe>(TiposIVA, tipo, {&BasesImponibles, &ImportesIVA});
}

template <class Importe>
int RanurasDe<Importe>::ranura_re(float tipo)
{
    return busca_o_toma<Importe>(TiposRE, tipo, {&BasesRE, &ImportesRE});
}

template struct RanurasDe<float>;
template struct RanurasDe<double>;


int ReglasTotales::decimales(int tipo) const
{
    return servicios::decimales_tipo(tipo, *this);
}

float ReglasTotales::redondea(float valor, int tipo) const
{
    return servicios::redondea(valor, decimales(tipo));
}

namespace {

constexpr int kCantidades = 3;
constexpr int kDescuento = 4;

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
    // Of each run: the rows worked from an amount that reached the limit (a bit per VAT and
    // surcharge slot, the exempt base, a flag per ticket line), and the line sums that did.
    quint64 grande_iva = 0, grande_re = 0;
    bool grande_exenta = false, lineas_grandes = false;
    // Of the single run: an amount came near enough to the limit for the exact one to reach it.
    bool cerca = false;
    std::vector<char> grande_neto;

    // Empty again, keeping the memory: one per thread serves every document.
    Acumulado &limpio()
    {
        ranuras.limpia();
        base_exenta = 0;
        exenta = false;
        netos.clear();
        camino.clear();
        grande_iva = grande_re = 0;
        grande_exenta = lineas_grandes = cerca = false;
        grande_neto.clear();
        return *this;
    }
};

// The bit of slot k (slots from the 64th on share the last one).
quint64 bit(size_t k)
{
    return quint64(1) << std::min<size_t>(k, 63);
}

// The figures of TotalesDocumento without its slots, which live in Acumulado: an embedded note's
// figures then cost no allocation.
template <class F>
struct Cifras {
    F suma_bruto = 0, dtos_lineales = 0, porcentaje_dto_pp = 0, importe_dto_pp = 0;
    F suma_neto = 0, gastos = 0, portes = 0;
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
    // Each run notes the rows worked from an amount that reached the limit, and the single one
    // whether an amount came near it.
    constexpr bool simple = std::is_same_v<F, float>;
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
    const auto alcanza = [dec_moneda, &acc](F v) {
        if constexpr (simple) {
            acc.cerca = acc.cerca || cerca_del_limite(double(v), dec_moneda);
            return servicios::alcanza_limite(double(v), dec_moneda);
        } else {
            return alcanza_exacto(v, dec_moneda);
        }
    };
    qint64 dto_pp_notas = 0;   // the embedded notes' own prompt-payment amounts, in units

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
            acc.lineas_grandes = acc.lineas_grandes || alcanza(a.suma_bruto) || alcanza(a.dtos_lineales) ||
                                 alcanza(a.importe_dto_pp);
            continue;
        }
        if (destacado && i == 0)
            continue;

        const F precio = servicios::convierte_moneda(F(l.precio), moneda_propia, moneda, relacion);
        const F importe_linea = redondea(precio, dec_moneda) * redondea(de_simple<F>(l.cantidad), dec_cantidad);
        const F descuento_linea = importe_linea * redondea(de_simple<F>(l.descuento), dec_descuento) / F(100);
        const F neto_linea = importe_linea - descuento_linea;
        // Every row a line goes into is the double run's when the line reached the limit.
        const bool grande = alcanza(precio) || alcanza(importe_linea) || alcanza(neto_linea);
        acc.lineas_grandes = acc.lineas_grandes || grande;

        if (d.ticket && acc.camino.size() == 1) {
            acc.netos.push_back(neto_linea);
            acc.grande_neto.push_back(grande);
        }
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
            if (grande)
                acc.grande_iva |= bit(size_t(k));
        } else {
            acc.base_exenta += d.ticket ? redondea(neto_linea, dec_moneda) : neto_linea;
            acc.exenta = acc.exenta || neto_linea != F(0);
            acc.grande_exenta = acc.grande_exenta || grande;
        }
        if (l.re != 0.0f) {
            const int k = r.ranura_re(l.re);
            r.BasesRE[k] += neto_linea;
            if (grande)
                acc.grande_re |= bit(size_t(k));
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
    // A row is the double run's when it, or its base before the discount, reached the limit.
    size_t k = 0;
    for (; k < r.TiposIVA.size() && r.TiposIVA[k] != 0.0f; ++k) {
        F &base = r.BasesImponibles[k];
        const F antes = base;
        descuenta(base);
        r.ImportesIVA[k] = base * de_simple<F>(r.TiposIVA[k]) / F(100);
        if (alcanza(antes) || alcanza(base) || alcanza(r.ImportesIVA[k]))
            acc.grande_iva |= bit(k);
    }
    for (size_t j = 0; j < r.TiposRE.size() && r.TiposRE[j] != 0.0f; ++j) {
        F &base = r.BasesRE[j];
        const F antes = base;
        if (!acumulando)
            base = base - base * pct / F(100);
        r.ImportesRE[j] = base * de_simple<F>(r.TiposRE[j]) / F(100);
        if (alcanza(antes) || alcanza(base) || alcanza(r.ImportesRE[j]))
            acc.grande_re |= bit(j);
    }
    // The exempt base (a surcharged line without VAT among it) is a row of its own at rate 0, after
    // the rated ones.
    F exenta = acc.base_exenta;
    descuenta(exenta);
    acc.grande_exenta = acc.grande_exenta || alcanza(acc.base_exenta) || alcanza(exenta);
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
    t.moneda = d.moneda;
    t.existe = true;
    acc.camino.pop_back();
    return t;
}

// The sums of a document's rows as shown, in whole units of its currency's decimals, so that they
// are exact; its TOTAL is what it shows it is made of: the base rows and their tax rows (a ticket:
// its prices, the VAT inside them, less the prompt-payment discount), expenses and carriage. Where
// the shown net differs from the bases by a cent, the bases stand.
void suma_filas(TotalesDocumento &t, const DocumentoTotales &d, int dec)
{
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
    // The document is worked in single precision, and again in double precision when an amount
    // came near the limit: each figure is the single run's unless it, or an amount it is worked
    // from, reached the limit in either run (so an exact amount at the limit decides, whatever its
    // single says).
    thread_local Acumulado<float> reserva_simple;
    thread_local Acumulado<double> reserva_doble;
    Acumulado<float> &acc = reserva_simple.limpio();
    const Cifras<float> c = totaliza<float>(documento, reglas, false, destacado, acc, 0);
    const int dec = reglas.decimales(documento.moneda);
    using CF = Cifras<float>;
    using CD = Cifras<double>;
    bool cerca = acc.cerca;
    for (auto s : {&CF::suma_bruto, &CF::dtos_lineales, &CF::importe_dto_pp, &CF::suma_neto, &CF::gastos, &CF::portes})
        cerca = cerca || cerca_del_limite(double(c.*s), dec);
    cerca = cerca || cerca_del_limite(c.suma_trabajos, dec) || cerca_del_limite(c.suma_materiales, dec);
    Acumulado<double> *acd = nullptr;
    Cifras<double> e;
    if (cerca) {
        acd = &reserva_doble.limpio();
        e = totaliza<double>(documento, reglas, false, destacado, *acd, 0);
    }
    const auto alcanza = [dec](double v) { return servicios::alcanza_limite(v, dec); };
    // Without the exact run every amount stayed below the limit.
    const auto alcanzan = [&](const auto &s, double CD::*d) {
        return acd && (alcanza(double(c.*s)) || alcanza_exacto(e.*d, dec));
    };
    const bool lineas = (acd && (acc.lineas_grandes || acd->lineas_grandes)) ||
                        alcanzan(&CF::suma_bruto, &CD::suma_bruto) || alcanzan(&CF::dtos_lineales, &CD::dtos_lineales);
    const bool neto = lineas || alcanzan(&CF::importe_dto_pp, &CD::importe_dto_pp) ||
                      alcanzan(&CF::suma_neto, &CD::suma_neto);
    // Most slots are empty: a zero needs no digits.
    const auto elige = [&](bool doble, float s, double d) {
        return doble ? d : s == 0.0f ? double(s) : servicios::doble_de_simple(s);
    };
    const auto de = [&](bool doble, float CF::*s, double CD::*d) { return elige(doble || alcanzan(s, d), c.*s, e.*d); };
    const auto suma = [&](double CF::*s, double CD::*d) { return lineas || alcanzan(s, d) ? e.*d : c.*s; };
    const RanurasDe<float> &rs = acc.ranuras;
    const quint64 grande_iva = acd ? acc.grande_iva | acd->grande_iva : 0;
    const quint64 grande_re = acd ? acc.grande_re | acd->grande_re : 0;
    const bool grande_exenta = acd && (acc.grande_exenta || acd->grande_exenta);
    // The exempt row is the slot after the rated ones.
    const size_t exenta = rs.exenta ? rs.filas_iva() - 1 : SIZE_MAX;
    const auto filas = [&](quint64 grandes, const std::vector<float> &s, const std::vector<double> *d, size_t exenta) {
        std::vector<double> a(s.size());
        for (size_t k = 0; k < s.size(); ++k)
            a[k] = elige(d && (k == exenta ? grande_exenta : (grandes & bit(k)) != 0), s[k], d ? (*d)[k] : 0.0);
        return a;
    };
    const RanurasDe<double> *rd = acd ? &acd->ranuras : nullptr;
    // Built in one step: the slots are moved in, never laid out empty first.
    RanurasImpuestos ranuras(rs.TiposIVA,
                             filas(grande_iva, rs.BasesImponibles, rd ? &rd->BasesImponibles : nullptr, exenta),
                             filas(grande_iva, rs.ImportesIVA, rd ? &rd->ImportesIVA : nullptr, exenta), rs.TiposRE,
                             filas(grande_re, rs.BasesRE, rd ? &rd->BasesRE : nullptr, SIZE_MAX),
                             filas(grande_re, rs.ImportesRE, rd ? &rd->ImportesRE : nullptr, SIZE_MAX), rs.exenta);
    TotalesDocumento t{.suma_bruto = de(lineas, &CF::suma_bruto, &CD::suma_bruto),
                       .dtos_lineales = de(lineas, &CF::dtos_lineales, &CD::dtos_lineales),
                       .porcentaje_dto_pp = servicios::doble_de_simple(c.porcentaje_dto_pp),
                       .importe_dto_pp = de(neto, &CF::importe_dto_pp, &CD::importe_dto_pp),
                       .suma_neto = de(neto, &CF::suma_neto, &CD::suma_neto),
                       .gastos = de(false, &CF::gastos, &CD::gastos),
                       .portes = de(false, &CF::portes, &CD::portes),
                       .suma_trabajos = suma(&CF::suma_trabajos, &CD::suma_trabajos),
                       .suma_materiales = suma(&CF::suma_materiales, &CD::suma_materiales),
                       .moneda = c.moneda,
                       .existe = c.existe,
                       .dto_pp_albaranes = c.dto_pp_albaranes,
                       .ranuras = std::move(ranuras),
                       .netos_lineas = {}};
    t.netos_lineas.resize(acc.netos.size());
    bool de_doble = grande_iva || grande_re || grande_exenta;
    for (size_t i = 0; i < acc.netos.size(); ++i) {
        const bool doble = acd && (acc.grande_neto[i] || acd->grande_neto[i]);
        t.netos_lineas[i] = elige(doble, acc.netos[i], doble ? acd->netos[i] : 0.0);
        de_doble = de_doble || doble;
    }
    suma_filas(t, documento, dec);
    if (documento.con_comision) {
        // A share of the total or of the base: the exact one's when that is worked from the double run.
        const double sobre = documento.comision_sobre_total ? t.total : t.base_imponible;
        t.comision = servicios::en_su_precision(
            dec, [&](const auto &p) { return redondea(p(documento.comision) * p(sobre) / 100, dec); },
            de_doble || (documento.comision_sobre_total &&
                         ((documento.ticket && neto) || alcanza(t.gastos) || alcanza(t.portes))));
    }
    return t;
}

} // namespace calculos
