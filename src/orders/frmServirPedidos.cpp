// The window "Servir Pedidos de Clientes" on the shared frame of order runs.
#include "orders/frmServirPedidos.h"

namespace pedidos {

frmServirPedidos::frmServirPedidos(QWidget *parent) : frmPedidoPendiente(Clase::Servicio, parent)
{
    setObjectName(QStringLiteral("frmServirPedidos"));
}

} // namespace pedidos
