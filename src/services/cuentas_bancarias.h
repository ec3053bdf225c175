// Spanish bank accounts: CCC control digits, IBAN prefix and grouped display.
#pragma once

#include "services/rechazo.h"

#include <QString>

namespace servicios {

// Computes the CCC control digits of banco_sucursal (8 digits) and cuenta (10 digits). With
// "Opciones"/"ComprobarDC" = "Si" compares them with dc: a mismatch is refused with the
// control-digit message. Otherwise writes them into dc.
Rechazo calcula_dc_ccc(QString &dc, const QString &banco_sucursal, const QString &cuenta);

// IBAN prefix (country code in capitals and two check digits) of an account: the bank, branch,
// control digits and account run together, blanks ignored. Empty account: ""; failure: "ZZZZ".
QString calcula_iban(const QString &cuenta, const QString &pais);

// The text in groups of four joined by single blanks: "ES68 1234 5678 0612 3456 7890".
QString agrupa_iban(const QString &texto);

} // namespace servicios
