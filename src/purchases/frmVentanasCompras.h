// The registration of the purchase windows in the window registry.
#pragma once

namespace compras {

// Registers "frmDocCompras" for supplier orders and purchase delivery notes, and "frmFacCompras"
// for purchase invoices and notes, and the supplier invoicing window "frmFacturarProveedor".
void registra_ventanas_compras();

} // namespace compras
