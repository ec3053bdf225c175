// Due dates moved to a party's payment days.
#pragma once

#include <QDate>

namespace servicios {

// The due date moved to the next of the party's payment days ("Dia Pago 1", "Dia Pago 2";
// 0: none). A day the month lacks gives the 28th of that month. A day past the year 9999 is no
// date: thrown as db::Error, so the save that asked rolls back and its window reports it.
QDate calcula_vencimiento(const QDate &vencimiento, int dia_pago1, int dia_pago2);

} // namespace servicios
