// The small code tables kept in master windows: tax types, article families, zones.
#pragma once

#include "masters/descripcion_fichero.h"

namespace maestros {

DescripcionFichero descripcion_tipos_impuestos();
DescripcionFichero descripcion_familias();
// Zones: the same shape (code of 2 digits, name, notes), for the zones window.
DescripcionFichero descripcion_zonas();

} // namespace maestros
