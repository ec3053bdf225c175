// Family and zone monthly totals handed to the tabs.
#include "articles/figuras_pestanas.h"

using namespace documentos;

namespace articulos {

// Copies the family and zone series and months one by one into the tabs' structures, keeping their
// order, so position n in a month's quantities and amounts still belongs to series n.
std::vector<documentos::SerieMensualParte> series_pestana(const std::vector<SerieAcumulados> &series)
{
    std::vector<documentos::SerieMensualParte> r;
    for (const SerieAcumulados &s : series)
        r.push_back({s.entrada, s.titulo_cantidad, s.titulo_importe, s.ancho_cantidad, s.ancho_importe, false, {}, 2300});
    return r;
}

std::vector<documentos::Mes> meses_pestana(const std::vector<MesAcumulado> &meses)
{
    std::vector<documentos::Mes> r;
    for (const MesAcumulado &m : meses)
        r.push_back({m.mes, m.anio, m.cantidades, m.importes, {}});
    return r;
}

} // namespace articulos
