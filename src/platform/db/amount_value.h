// An amount as a QVariant, as the database layer hands out a column or field that holds money.
#pragma once

#include "platform/db/database.h"

#include <QVariant>

namespace db {

// An Importe in a QVariant. It converts to double and to text, never to float: toFloat() of it
// gives 0, so a single read of an amount through a QVariant reads nothing.
QVariant amountValue(double v);
bool isAmount(const QVariant &v);
// Any other value as it is, an amount as its double (for code that tells values by their type).
QVariant plain(const QVariant &v);
// The amount a value holds: an Importe's, a number's (a stored real), none (0) for null.
Importe amountOf(const QVariant &v);

} // namespace db
