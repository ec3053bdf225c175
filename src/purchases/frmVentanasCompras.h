// The registration of the purchase windows in the window registry.
#pragma once

namespace compras {

// Registers "frmDocCompras" for supplier orders and purchase delivery notes.
void registra_ventanas_compras();

} // namespace compras
