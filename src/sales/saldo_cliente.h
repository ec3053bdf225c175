// A customer's balance for the credit-risk warning, in one query (its paid collections grouped by
// amount): what its tickets, invoices and sales notes total less what was collected on them, in
// the main currency.
#pragma once

#include "platform/db/database.h"

namespace ventas {

// The same figure as the customer's "Saldo Actual": each document's total worked out as the totals
// core does, its lines read in the same pass (documents that include delivery notes are totalled
// by the core itself), less the amounts handed over on tickets and the paid collections.
double saldo_cliente(db::Database &bd, qint32 cliente);

} // namespace ventas
