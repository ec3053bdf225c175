// Amounts as text: in both currencies, and in Spanish words for receipts and cheques.
#pragma once

#include <QString>

namespace servicios {

// The amount (in the main currency) and, when MonedaDual, the same in the other currency in
// brackets: "1.000,00 (166.386 Pesetas)". Any failure gives "".
QString texto_importe_dual(double importe);

// The amount in capitals: moneda 1 pesetas, any other euros. sin_moneda: no currency word
// (used for the cents).
QString importe_en_letra(double importe, int moneda, bool sin_moneda = false);

// A currency's name as the windows show it beside "Moneda:": moneda 1 the secondary currency's
// text ("Pesetas" when unset), any other the main currency's ("Euros" when unset).
QString nombre_moneda(int moneda);

} // namespace servicios
