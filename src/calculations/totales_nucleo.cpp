// The totals of one document from plain header and line values, and the rounding they use.
#include "calculations/totales_nucleo.h"

#include "services/dinero.h"

#include <initializer_list>

namespace calculos {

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

// The slots and the lone surcharge bases shared by a document and the notes it embeds.
struct Acumulado {
    RanurasImpuestos ranuras;
    float base_solo_re = 0;   // lines with surcharge and no VAT: their base stands alone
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
            t.importe_dto_pp += a.importe_dto_pp;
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
        }
        if (l.re != 0.0f) {
            const int k = r.ranura_re(l.re);
            r.BasesRE[k] += neto_linea;
            if (l.iva == 0.0f)
                acc.base_solo_re += neto_linea;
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
    for (size_t k = 0; k < r.TiposIVA.size() && r.TiposIVA[k] != 0.0f; ++k) {
        float &base = r.BasesImponibles[k];
        if (d.ticket)
            base = base - redondea(base * pct / 100.0f, dec_principal);
        else if (!acumulando)
            base = base - base * pct / 100.0f;
        r.ImportesIVA[k] = base * r.TiposIVA[k] / 100.0f;
        // The sums add the rows as they are shown, so each stands for the rows above it.
        t.base_imponible += redondea(base, dec_moneda);
        t.importe_iva += redondea(r.ImportesIVA[k], dec_moneda);
    }
    for (size_t k = 0; k < r.TiposRE.size() && r.TiposRE[k] != 0.0f; ++k) {
        float &base = r.BasesRE[k];
        if (!acumulando)
            base = base - base * pct / 100.0f;
        r.ImportesRE[k] = base * r.TiposRE[k] / 100.0f;
        t.importe_re += redondea(r.ImportesRE[k], dec_moneda);
    }
    // A surcharged line's base is in its VAT slot already; only a line without VAT adds its own.
    float solo_re = acc.base_solo_re;
    if (!acumulando)
        solo_re = solo_re - solo_re * pct / 100.0f;
    t.base_imponible = redondea(t.base_imponible + redondea(solo_re, dec_moneda), dec_moneda);
    t.importe_iva = redondea(t.importe_iva, dec_moneda);
    t.importe_re = redondea(t.importe_re, dec_moneda);

    // The total is the shown net, expenses and carriage, plus the shown tax sums (a ticket's VAT is
    // inside its prices).
    t.total = redondea(redondea(t.suma_neto, dec_moneda) + t.gastos + t.portes
                           + (d.ticket ? 0.0f : t.importe_iva + t.importe_re),
                       dec_moneda);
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

} // namespace calculos
