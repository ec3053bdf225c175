// The employee record as the employee window shows and writes it: its boxes, fields and keys.
#pragma once

#include "masters/descripcion_fichero.h"

namespace maestros {

DescripcionFichero descripcion_empleados();

// The price per hour, shown beside in the other currency.
inline constexpr int IndicePrecioHora = 16;

} // namespace maestros
