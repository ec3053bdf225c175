// A customer's "Saldo Actual" from one grouped query, for the credit-risk warning and the
// customers' calculated column alike.
#pragma once

#include "platform/db/database.h"

namespace calculos {

// The customer's balance in the main currency, as the figures engine adds it up: its tickets,
// invoices and notes, each totalled as the totals core does (documents including delivery notes by
// the core itself), less what the tickets took and the paid collections; not yet rounded.
double saldo_cliente(db::Database &bd, qint32 cliente);

} // namespace calculos
