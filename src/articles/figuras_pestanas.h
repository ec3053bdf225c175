// The monthly totals of families and zones in the form the master windows' tabs take.
#pragma once

#include "articles/estadisticas_articulo.h"
#include "documents/figuras.h"

#include <vector>

namespace articulos {

std::vector<documentos::SerieMensualParte> series_pestana(const std::vector<SerieAcumulados> &series);
std::vector<documentos::Mes> meses_pestana(const std::vector<MesAcumulado> &meses);

} // namespace articulos
