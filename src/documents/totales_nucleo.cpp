// The totals of one document from plain header and line values, and the rounding they use.
#include "documents/totales_nucleo.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace documentos {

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

constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The rare case where the value lies too near a half to decide on the number: the decision is
// taken on the single's shortest decimal digits, as the written form has them.
float redondea_por_digitos(float x, int decimales)
{
    char buf[64];
    const auto fin = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific).ptr;
    // d.ddddde[+-]XX: the digits and the power of ten of the first one.
    char digitos[64];
    int n = 0;
    const char *p = buf;
    for (; p < fin && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digitos[n++] = *p;
    int exponente = 0;
    std::from_chars(p + 1 + (p[1] == '+'), fin, exponente);
    // Digit i stands for 10^(exponente - i); the last one kept stands for 10^-decimales.
    const int guardados = exponente + decimales + 1;
    if (guardados < 0)
        return 0.0f;
    char salida[96];
    int m = 0;
    bool sube = guardados < n && digitos[guardados] >= '5';
    for (int i = 0; i < guardados; ++i)
        salida[m++] = i < n ? digitos[i] : '0';
    if (sube) {
        int i = m - 1;
        for (; i >= 0 && salida[i] == '9'; --i)
            salida[i] = '0';
        if (i >= 0) {
            ++salida[i];
        } else {
            std::memmove(salida + 1, salida, size_t(m));
            salida[0] = '1';
            ++m;
            ++exponente;
        }
    }
    if (m == 0)
        return 0.0f;
    // The kept digits as an integer times 10^-decimales.
    int e = -decimales;
    m += std::snprintf(salida + m, sizeof salida - size_t(m), "e%d", e);
    double r = 0;
    std::from_chars(salida, salida + m, r);
    return float(r);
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


float redondea_decimales(float valor, int decimales)
{
    if (!std::isfinite(valor) || valor == 0.0f)
        return 0.0f;
    if (decimales < 0)
        decimales = 0;
    const float x = std::fabs(valor);
    float r = 0.0f;
    bool hecho = false;
    if (decimales <= 22) {
        const double escala = kPotencias[decimales];
        const double y = double(x) * escala;
        if (y < 1e15) {
            const double entero = std::floor(y);
            const double fraccion = y - entero;
            // The shortest decimal form of a single lies within half its unit in the last place of
            // the value (2^-24 of it); away from a half by more than that, the number decides.
            const double margen = y * 1.2e-7 + 1e-12;
            if (std::fabs(fraccion - 0.5) > margen) {
                const double k = fraccion > 0.5 ? entero + 1.0 : entero;
                r = float(k / escala);
                hecho = true;
            }
        }
    }
    if (!hecho)
        r = redondea_por_digitos(x, decimales);
    if (r == 0.0f)
        return 0.0f;
    return valor < 0 ? -r : r;
}

int ReglasTotales::decimales(int tipo) const
{
    switch (tipo) {
    case 1: return decimales_pesetas;
    case 2: return decimales_euros;
    case 3: return decimales_cantidades;
    case 4: return decimales_descuento;
    case 5: return decimales_total;
    case 9: return 6;
    default: return 0;
    }
}

float ReglasTotales::redondea(float valor, int tipo) const
{
    return redondea_decimales(valor, decimales(tipo));
}

namespace {

constexpr int kCantidades = 3;
constexpr int kDescuento = 4;

// A price in currency de, in currency a (1 pesetas, 2 euros): pesetas = euros / (1 / rate).
float convierte_precio(float precio, int de, int a, float relacion)
{
    if (de == a || (de != 1 && de != 2) || (a != 1 && a != 2))
        return precio;
    return a == 2 ? divide(precio, relacion) : divide(precio, divide(1.0f, relacion));
}

// The slots and the lone surcharge bases shared by a document and the notes it embeds.
struct Acumulado {
    RanurasImpuestos ranuras;
    float base_solo_re = 0;   // lines with surcharge and no VAT: their base stands alone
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

        const float precio = convierte_precio(l.precio, moneda_propia, moneda, reglas.relacion_monedas);
        const float importe_linea = redondea_decimales(precio, dec_moneda) * redondea_decimales(l.cantidad, dec_cantidad);
        const float descuento_linea = importe_linea * redondea_decimales(l.descuento, dec_descuento) / 100.0f;
        const float neto_linea = importe_linea - descuento_linea;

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
                    divide(redondea_decimales(neto_linea, dec_moneda), 1.0f + r.TiposIVA[k] / 100.0f);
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
        t.porcentaje_dto_pp = redondea_decimales(divide(t.importe_dto_pp * 100.0f, neto_lineas), dec_descuento);
    } else {
        t.porcentaje_dto_pp = redondea_decimales(d.descuento_pp, dec_descuento);
        t.importe_dto_pp = redondea_decimales(neto_lineas * t.porcentaje_dto_pp / 100.0f, dec_moneda);
    }
    t.suma_neto = t.suma_bruto - t.dtos_lineales - t.importe_dto_pp;
    t.gastos = redondea_decimales(d.gastos, dec_moneda);
    t.portes = redondea_decimales(d.portes, dec_moneda);
    t.total = t.suma_neto + t.gastos + t.portes;

    const float pct = t.porcentaje_dto_pp;
    const int dec_principal = reglas.decimales(reglas.moneda_principal);
    for (size_t k = 0; k < r.TiposIVA.size() && r.TiposIVA[k] != 0.0f; ++k) {
        float &base = r.BasesImponibles[k];
        if (d.ticket)
            base = base - redondea_decimales(base * pct / 100.0f, dec_principal);
        else if (!acumulando)
            base = base - base * pct / 100.0f;
        r.ImportesIVA[k] = base * r.TiposIVA[k] / 100.0f;
        t.base_imponible += base;
        t.importe_iva += r.ImportesIVA[k];
    }
    for (size_t k = 0; k < r.TiposRE.size() && r.TiposRE[k] != 0.0f; ++k) {
        float &base = r.BasesRE[k];
        if (!acumulando)
            base = base - base * pct / 100.0f;
        r.ImportesRE[k] = base * r.TiposRE[k] / 100.0f;
        t.importe_re += r.ImportesRE[k];
    }
    // A surcharged line's base is in its VAT slot already; only a line without VAT adds its own.
    float solo_re = acc.base_solo_re;
    if (!acumulando)
        solo_re = solo_re - solo_re * pct / 100.0f;
    t.base_imponible += solo_re;

    if (d.ticket)
        t.total = redondea_decimales(t.total, dec_moneda);
    else
        t.total = redondea_decimales(t.total, dec_moneda) + redondea_decimales(t.importe_iva, dec_moneda)
                  + redondea_decimales(t.importe_re, dec_moneda);
    t.moneda = d.moneda;
    t.existe = true;

    if (d.con_comision) {
        const float sobre = d.comision_sobre_total ? t.total : t.base_imponible;
        t.comision = redondea_decimales(d.comision * sobre / 100.0f, dec_moneda);
    }
    acc.camino.pop_back();
    return t;
}

} // namespace

TotalesDocumento calcula_totales(const DocumentoTotales &documento, const ReglasTotales &reglas, bool destacado)
{
    Acumulado acc;
    const Cifras c = totaliza(documento, reglas, false, destacado, acc, 0);
    TotalesDocumento t;
    t.suma_bruto = c.suma_bruto;
    t.dtos_lineales = c.dtos_lineales;
    t.porcentaje_dto_pp = c.porcentaje_dto_pp;
    t.importe_dto_pp = c.importe_dto_pp;
    t.suma_neto = c.suma_neto;
    t.base_imponible = c.base_imponible;
    t.gastos = c.gastos;
    t.portes = c.portes;
    t.total = c.total;
    t.comision = c.comision;
    t.importe_iva = c.importe_iva;
    t.importe_re = c.importe_re;
    t.suma_trabajos = c.suma_trabajos;
    t.suma_materiales = c.suma_materiales;
    t.moneda = c.moneda;
    t.existe = c.existe;
    t.ranuras = std::move(acc.ranuras);
    return t;
}

} // namespace documentos
