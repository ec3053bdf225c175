// The customer record as the customer window shows and writes it: the boxes, their fields and keys.
#pragma once

#include "masters/descripcion_fichero.h"

namespace maestros {

DescripcionFichero descripcion_clientes();

// The two lists of the window, which have no box number of their own.
inline constexpr int IndiceImpuestos = 51;
inline constexpr int IndicePortes = 52;

} // namespace maestros
