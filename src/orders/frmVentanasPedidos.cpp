// The order-run windows in the window registry.
#include "orders/frmVentanasPedidos.h"

#include "orders/frmRecibirPedidos.h"
#include "orders/frmServirPedidos.h"
#include "services/ventanas/ventanas.h"

namespace pedidos {

void registra_ventanas_pedidos()
{
    servicios::registra_ventana(QStringLiteral("frmRecibirPedidos"), [] { return new frmRecibirPedidos; });
    servicios::registra_ventana(QStringLiteral("frmServirPedidos"), [] { return new frmServirPedidos; });
}

} // namespace pedidos
