// The totals core as it stood when every money formula was written twice (single and double
// precision, a figure taken from the double run when either reached 131.072), kept to hold the
// core against it.
#pragma once

#include "calculations/totales_nucleo.h"

namespace hoy {

calculos::TotalesDocumento calcula_totales(const calculos::DocumentoTotales &documento,
                                           const calculos::ReglasTotales &reglas, bool destacado = false);

} // namespace hoy
