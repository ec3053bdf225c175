// The payment methods as their window shows and writes them: the description of the 27 boxes, the
// check that the instalments' percentages add up to 100 and the number text written back.
#pragma once

#include "masters/descripcion_fichero.h"

#include <vector>

namespace maestros {

inline constexpr int MaximoPlazos = 12;

DescripcionFichero descripcion_formas_pago();

// Box of the days and of the percentage of instalment k (1 to 12).
inline constexpr int caja_dias(int k) { return 2 * k + 1; }
inline constexpr int caja_porcentaje(int k) { return 2 * k + 2; }

struct AjustePorcentajes {
    bool suman_cien;   // the single-precision sum is exactly 100
    float ultimo;      // the last instalment's percentage that makes the total 100
};
// The percentages of instalments 1 to n, summed in single precision as they are stored; with no
// instalment nothing is checked (suman_cien, ultimo -1).
AjustePorcentajes comprueba_porcentajes(const std::vector<float> &porcentajes);

// A percentage as plain number text: up to seven significant digits, decimal comma, no grouping.
QString texto_porcentaje(float valor);

} // namespace maestros
