// The window "Recibir Pedidos a Proveedores" on the shared frame of order runs.
#include "orders/frmRecibirPedidos.h"

namespace pedidos {

frmRecibirPedidos::frmRecibirPedidos(QWidget *parent)
    : frmPedidoPendiente(Clase::Recepcion, QStringLiteral("Recibir Pedidos a Proveedores"),
                         QStringLiteral("Recibir en:"), QStringLiteral("&Recibir Pedido"), parent)
{
    setObjectName(QStringLiteral("frmRecibirPedidos"));
}

} // namespace pedidos
