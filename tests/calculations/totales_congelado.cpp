// The frozen single-precision totals core (see totales_congelado.h).
#include "totales_congelado.h"

namespace congelado {


using servicios::centimos;
using servicios::de_centimos;
using servicios::redondea;

namespace {

int busca_o_toma(std::vector<float> &tipos, float tipo, std::initializer_list<std::vector<float> *> otros)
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
        v->push_back(0.0f);
    return n;
}

float divide(float a, float b)
{
    return b == 0.0f ? 0.0f : a / b;
}

} // namespace

RanurasImpuestos::RanurasImpuestos()
{
    limpia();
}

void RanurasImpuestos::limpia()
{
    for (auto *v : {&TiposIVA, &BasesImponibles, &ImportesIVA, &TiposRE, &BasesRE, &ImportesRE})
        v->assign(RanurasIniciales, 0.0f);
    exenta = false;
}

size_t RanurasImpuestos::filas_iva() const
{
    size_t n = 0;
    while (n < TiposIVA.size() && TiposIVA[n] != 0.0f)
        ++n;
    return n + (exenta && n < TiposIVA.size() ? 1 : 0);
}

int RanurasImpuestos::ranura_iva(float tipo)
{
    return busca_o_toma(TiposIVA, tipo, {&BasesImponibles, &ImportesIVA});
}

int RanurasImpuestos::ranura_re(float tipo)
{
    return busca_o_toma(TiposRE, tipo, {&BasesRE, &ImportesRE});
}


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

// The slots and the exempt base shared by a document and the notes it embeds.
struct Acumulado {
    RanurasImpuestos ranuras;
    float base_exenta = 0;    // lines at 0 % (with or without surcharge)
    bool exenta = false;      // a line at 0 % has an amount
    std::vector<float> netos;
    std::vector<const DocumentoTotales *> camino;
};

// The figures of TotalesDocumento without its slots, which live in Acumulado: an embedded note's
// figures then cost no allocation.
struct Cifras {
    float suma_bruto = 0, dtos_lineales = 0, porcentaje_dto_pp = 0, importe_dto_pp = 0;
    float suma_neto = 0, base_imponible = 0, gastos = 0, portes = 0, total = 0, comision = 0;
    float importe_iva = 0, importe_re = 0;
    double suma_trabajos = 0, suma_materiales = 0;
    qint16 moneda = 0;
    bool existe = false;
    bool dto_pp_albaranes = false;
};

// moneda_destino: the currency of the embedding document (0 for a document of its own).
Cifras totaliza(const DocumentoTotales &d, const ReglasTotales &reglas, bool acumulando,
                bool destacado, Acumulado &acc, int moneda_destino)
{
    Cifras t;
    for (const DocumentoTotales *c : acc.camino)
        if (c == &d)
            return t;
    acc.camino.push_back(&d);

    const int moneda_propia = d.moneda;
    const int moneda = moneda_destino ? moneda_destino : moneda_propia;
    RanurasImpuestos &r = acc.ranuras;
    const int dec_moneda = reglas.decimales(moneda);
    const int dec_cantidad = reglas.decimales(kCantidades);
    const int dec_descuento = reglas.decimales(kDescuento);
    qint64 dto_pp_notas = 0;   // the embedded notes' own prompt-payment amounts, in units
    qint64 precios = 0;        // the lines' amounts as shown, in units (a ticket's prices)

    for (size_t i = 0; i < d.lineas.size(); ++i) {
        const LineaTotales &l = d.lineas[i];
        if (l.albaran) {
            if (!l.incluido)
                continue;
            const Cifras a = totaliza(*l.incluido, reglas, true, false, acc, moneda);
            t.suma_trabajos += a.suma_trabajos;
            t.suma_materiales += a.suma_materiales;
            t.suma_bruto += a.suma_bruto;
            t.dtos_lineales += a.dtos_lineales;
            dto_pp_notas += centimos(a.importe_dto_pp, dec_moneda);
            t.importe_dto_pp = float(de_centimos(dto_pp_notas, dec_moneda));
            continue;
        }
        if (destacado && i == 0)
            continue;

        const float precio = servicios::convierte_moneda(l.precio, moneda_propia, moneda, reglas.relacion_monedas);
        const float importe_linea = redondea(precio, dec_moneda) * redondea(l.cantidad, dec_cantidad);
        const float descuento_linea = importe_linea * redondea(l.descuento, dec_descuento) / 100.0f;
        const float neto_linea = importe_linea - descuento_linea;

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
                    divide(redondea(neto_linea, dec_moneda), 1.0f + r.TiposIVA[k] / 100.0f);
            else
                r.BasesImponibles[k] += neto_linea;
        } else {
            acc.base_exenta += d.ticket ? redondea(neto_linea, dec_moneda) : neto_linea;
            acc.exenta = acc.exenta || neto_linea != 0.0f;
        }
        if (l.re != 0.0f) {
            const int k = r.ranura_re(l.re);
            r.BasesRE[k] += neto_linea;
        }
    }

    // Prompt-payment discount: embedded notes bring their own amounts, which give one percentage.
    const float neto_lineas = t.suma_bruto - t.dtos_lineales;
    if (t.importe_dto_pp != 0.0f) {
        t.dto_pp_albaranes = true;
        t.porcentaje_dto_pp = redondea(divide(t.importe_dto_pp * 100.0f, neto_lineas), dec_descuento);
    } else {
        t.porcentaje_dto_pp = redondea(d.descuento_pp, dec_descuento);
        t.importe_dto_pp = redondea(neto_lineas * t.porcentaje_dto_pp / 100.0f, dec_moneda);
    }
    t.suma_neto = t.suma_bruto - t.dtos_lineales - t.importe_dto_pp;
    t.gastos = redondea(d.gastos, dec_moneda);
    t.portes = redondea(d.portes, dec_moneda);

    const float pct = t.porcentaje_dto_pp;
    const int dec_principal = reglas.decimales(reglas.moneda_principal);
    const auto descuenta = [&](float &base) {
        if (d.ticket)
            base = base - redondea(base * pct / 100.0f, dec_principal);
        else if (!acumulando)
            base = base - base * pct / 100.0f;
    };
    // Each row is worked as before; the sums add the rows as they are shown, in whole units of the
    // currency's decimals, so they are exact.
    qint64 bases = 0, cuotas_iva = 0, cuotas_re = 0;
    size_t k = 0;
    for (; k < r.TiposIVA.size() && r.TiposIVA[k] != 0.0f; ++k) {
        float &base = r.BasesImponibles[k];
        descuenta(base);
        r.ImportesIVA[k] = base * r.TiposIVA[k] / 100.0f;
        bases += centimos(base, dec_moneda);
        cuotas_iva += centimos(r.ImportesIVA[k], dec_moneda);
    }
    for (size_t j = 0; j < r.TiposRE.size() && r.TiposRE[j] != 0.0f; ++j) {
        float &base = r.BasesRE[j];
        if (!acumulando)
            base = base - base * pct / 100.0f;
        r.ImportesRE[j] = base * r.TiposRE[j] / 100.0f;
        cuotas_re += centimos(r.ImportesRE[j], dec_moneda);
    }
    // The exempt base (a surcharged line without VAT among it) is a row of its own at rate 0, after
    // the rated ones.
    float exenta = acc.base_exenta;
    descuenta(exenta);
    bases += centimos(exenta, dec_moneda);
    if (acc.exenta && acc.camino.size() == 1) {
        if (k == r.TiposIVA.size())
            for (auto *v : {&r.TiposIVA, &r.BasesImponibles, &r.ImportesIVA})
                v->push_back(0.0f);
        r.BasesImponibles[k] = exenta;
        r.ImportesIVA[k] = 0.0f;
        r.exenta = true;
    }
    t.base_imponible = float(de_centimos(bases, dec_moneda));
    t.importe_iva = float(de_centimos(cuotas_iva, dec_moneda));
    t.importe_re = float(de_centimos(cuotas_re, dec_moneda));

    // The total is what the document shows it is made of: its base rows and their tax rows (a
    // ticket: its prices, the VAT inside them, less the prompt-payment discount), expenses and
    // carriage. Where the shown net differs from the bases by a cent, the bases stand.
    const qint64 total = (d.ticket ? precios - centimos(t.importe_dto_pp, dec_moneda) : bases + cuotas_iva + cuotas_re) +
                         centimos(t.gastos, dec_moneda) + centimos(t.portes, dec_moneda);
    t.total = float(de_centimos(total, dec_moneda));
    t.moneda = d.moneda;
    t.existe = true;

    if (d.con_comision) {
        const float sobre = d.comision_sobre_total ? t.total : t.base_imponible;
        t.comision = redondea(d.comision * sobre / 100.0f, dec_moneda);
    }
    acc.camino.pop_back();
    return t;
}

} // namespace

TotalesDocumento calcula_totales(const DocumentoTotales &documento, const ReglasTotales &reglas, bool destacado)
{
    Acumulado acc;
    const Cifras c = totaliza(documento, reglas, false, destacado, acc, 0);
    // Built in one step: the slots are moved in, never laid out empty first.
    return TotalesDocumento{.suma_bruto = c.suma_bruto,
                            .dtos_lineales = c.dtos_lineales,
                            .porcentaje_dto_pp = c.porcentaje_dto_pp,
                            .importe_dto_pp = c.importe_dto_pp,
                            .suma_neto = c.suma_neto,
                            .base_imponible = c.base_imponible,
                            .gastos = c.gastos,
                            .portes = c.portes,
                            .total = c.total,
                            .comision = c.comision,
                            .importe_iva = c.importe_iva,
                            .importe_re = c.importe_re,
                            .suma_trabajos = c.suma_trabajos,
                            .suma_materiales = c.suma_materiales,
                            .moneda = c.moneda,
                            .existe = c.existe,
                            .dto_pp_albaranes = c.dto_pp_albaranes,
                            .ranuras = std::move(acc.ranuras),
                            .netos_lineas = std::move(acc.netos)};
}

} // namespace congelado
