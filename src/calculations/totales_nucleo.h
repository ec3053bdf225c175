// The totals of one document worked out from its header and lines: plain values in, plain values
// out, no database. A document window totals its line grid with it and a stored document is
// totalled with it, so the two always give the same figures.
#pragma once

#include "services/dinero.h"

#include <QtGlobal>

#include <vector>

namespace calculos {

// Tax slots start with this many; a further distinct rate appends one more.
inline constexpr int RanurasIniciales = 5;

// The breakdown by tax rate, as the global tax slots hold it: slot k ([k]) holds the k-th distinct
// non-zero rate met in line order, a rate of 0 marks an empty slot; five slots, more when needed.
// The exempt base (lines at 0 %) has the slot after the rated ones, at rate 0, when exenta.
// Amounts are of type Importe: double for a document's figures, float inside the core.
template <class Importe>
struct RanurasDe {
    std::vector<float> TiposIVA;
    std::vector<Importe> BasesImponibles, ImportesIVA;
    std::vector<float> TiposRE;
    std::vector<Importe> BasesRE, ImportesRE;
    bool exenta = false;

    RanurasDe();
    // The slots as given.
    RanurasDe(std::vector<float> tipos_iva, std::vector<Importe> bases, std::vector<Importe> iva,
              std::vector<float> tipos_re, std::vector<Importe> bases_re, std::vector<Importe> re, bool exenta);
    void limpia();
    // The VAT rows: the rated slots, then the exempt one.
    size_t filas_iva() const;
    // The slot of the VAT (surcharge) rate, taking the first empty one, or a new one, when none holds it.
    int ranura_iva(float tipo);
    int ranura_re(float tipo);
};
extern template struct RanurasDe<float>;
extern template struct RanurasDe<double>;
using RanurasImpuestos = RanurasDe<double>;

// The figures of one document, in the document's own currency. (totales_nucleo.cpp works them out
// in a copy of these fields without the slots: a new field goes there too.)
struct TotalesDocumento {
    double suma_bruto = 0, dtos_lineales = 0, porcentaje_dto_pp = 0, importe_dto_pp = 0;
    double suma_neto = 0, base_imponible = 0, gastos = 0, portes = 0, total = 0, comision = 0;
    double importe_iva = 0, importe_re = 0;
    double suma_trabajos = 0, suma_materiales = 0;
    qint16 moneda = 0;        // the header's "Moneda"; 0 when the document does not exist
    bool existe = false;      // the header was found
    bool dto_pp_albaranes = false;   // the prompt-payment discount is the included notes' own
    RanurasImpuestos ranuras;
    std::vector<double> netos_lineas;   // tickets: each line's net amount, unrounded, in line order
};


struct DocumentoTotales;

// One line as the totals read it.
struct LineaTotales {
    float cantidad = 0;
    double precio = 0;
    float descuento = 0, iva = 0, re = 0;
    bool trabajo = false;     // labour (else material)
    // A delivery-note line stands for the whole note it names; incluido is that note, or null when
    // the note does not exist (the line then adds nothing).
    bool albaran = false;
    const DocumentoTotales *incluido = nullptr;
};

// A line's five figures (quantity, price, discount, VAT, surcharge) from a row's columns desde on,
// for any row that reads a column as a single or a double (the price).
template <class Linea, class Fila>
void lee_cifras(Linea &l, const Fila &f, int desde)
{
    l.cantidad = f.single(desde);
    l.precio = f.real(desde + 1);
    l.descuento = f.single(desde + 2);
    l.iva = f.single(desde + 3);
    l.re = f.single(desde + 4);
}

// One document's header fields and lines.
struct DocumentoTotales {
    bool ticket = false;      // prices include VAT (sales tickets)
    qint16 moneda = 0;        // 1 pesetas, 2 euros
    float descuento_pp = 0;
    double gastos = 0, portes = 0;
    bool con_comision = false;          // the type has the commission fields
    bool comision_sobre_total = false;  // "Aplicar Comision" is "Total" (else the taxable base)
    float comision = 0;
    std::vector<LineaTotales> lineas;
};

// The company's rounding and currencies.
struct ReglasTotales : servicios::DecimalesTipos {
    int moneda_principal = 2;
    float relacion_monedas = 166.386f;   // pesetas per euro

    // Decimals of a format kind: 1 pesetas, 2 euros, 3 quantities, 4 discounts, 5 totals, 9 a rate.
    int decimales(int tipo) const;
    float redondea(float valor, int tipo) const;
};

// Kept for the callers not yet moved to servicios::redondea.
inline float redondea_decimales(float valor, int decimales) { return servicios::redondea(valor, decimales); }

// The totals of a document. destacado leaves its first line out. Embedded notes are priced in the
// embedding document's currency; a note met again inside itself counts once.
TotalesDocumento calcula_totales(const DocumentoTotales &documento, const ReglasTotales &reglas,
                                 bool destacado = false);

} // namespace calculos
