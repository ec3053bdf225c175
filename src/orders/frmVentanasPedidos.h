// The registration of the order-run windows in the window registry.
#pragma once

namespace pedidos {

// Registers "frmRecibirPedidos" and "frmServirPedidos".
void registra_ventanas_pedidos();

} // namespace pedidos
