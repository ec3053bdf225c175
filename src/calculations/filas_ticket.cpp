// The till's VAT rows of a ticket.
#include "calculations/filas_ticket.h"

#include "services/dinero.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace calculos {

// Sums the line nets by rate in whole units (cents when dec is 2), so the additions are exact.
// With nets of 10.00 at 21 and 5.00 at 10, no discount and a total of 15.00, the rows are 1000 and
// 500; core bases of 8.26 and 4.55 then leave 1.74 and 0.45 of VAT.
FilasIvaTicket filas_iva_ticket(const TotalesDocumento &c, const std::vector<float> &tipos, int dec)
{
    FilasIvaTicket t;
    const double escala = std::pow(10.0, dec);
    const auto unidades = [&](double v) { return servicios::centimos_importe(v, dec); };
    struct Fila {
        float tipo;
        qint64 importe = 0;
    };
    std::vector<Fila> filas;
    // Rate j belongs to net j, so both lists must skip the same lines; the loop stops at the
    // shorter.
    for (size_t j = 0; j < tipos.size() && j < c.netos_lineas.size(); ++j) {
        const float tipo = tipos[j];
        auto f = std::find_if(filas.begin(), filas.end(), [&](const Fila &x) { return x.tipo == tipo; });
        if (f == filas.end())
            f = filas.insert(filas.end(), Fila{tipo});
        f->importe += unidades(c.netos_lineas[j]);
    }
    // Each row gives its share of the ticket discount; what the roundings leave goes to the largest.
    const qint64 total = unidades(c.total);
    qint64 suma = 0;
    size_t mayor = 0;
    for (size_t k = 0; k < filas.size(); ++k) {
        filas[k].importe -= std::llround(double(filas[k].importe) * double(c.porcentaje_dto_pp) / 100.0);
        suma += filas[k].importe;
        // The strict comparison keeps the first of equal rows. Three rows of 333 with a 10%
        // discount become 300 each; if the total is 899, the first ends at 299.
        if (std::llabs(filas[k].importe) > std::llabs(filas[mayor].importe))
            mayor = k;
    }
    if (!filas.empty())
        filas[mayor].importe += total - suma;
    qint64 bases = 0;
    for (const Fila &f : filas) {
        qint64 base = f.importe;
        const auto &rs = c.ranuras.TiposIVA;
        // A rate of 0, or one without a slot, keeps its whole amount as base and so shows no VAT.
        if (f.tipo != 0)
            if (const auto r = std::find(rs.begin(), rs.end(), f.tipo); r != rs.end())
                base = unidades(c.ranuras.BasesImponibles[size_t(r - rs.begin())]);
        bases += base;
        t.filas.push_back({f.tipo, double(base) / escala, double(f.importe - base) / escala});
    }
    t.base = double(bases) / escala;
    t.iva = double(total - bases) / escala;
    t.total = double(total) / escala;
    return t;
}

std::vector<float> tipos_ticket(const DocumentoTotales &ticket)
{
    std::vector<float> tipos;
    for (const LineaTotales &l : ticket.lineas)
        if (!l.albaran)
            tipos.push_back(l.iva);
    return tipos;
}

void pon_filas_ticket(TotalesDocumento &t, const FilasIvaTicket &f)
{
    RanurasImpuestos &r = t.ranuras;
    // Rates match by exact float equality; a slot that has no row keeps the core's figures.
    for (size_t k = 0; k < r.filas_iva(); ++k)
        for (const FilaIvaTicket &fila : f.filas)
            if (fila.tipo == r.TiposIVA[k]) {
                r.BasesImponibles[k] = fila.base;
                r.ImportesIVA[k] = fila.iva;
            }
    t.base_imponible = f.base;
    t.importe_iva = f.iva;
}

} // namespace calculos
