// The window "Recibir Pedidos a Proveedores" on the shared frame of order runs.
#include "orders/frmRecibirPedidos.h"

namespace pedidos {

frmRecibirPedidos::frmRecibirPedidos(QWidget *parent) : frmPedidoPendiente(Clase::Recepcion, parent)
{
    setObjectName(QStringLiteral("frmRecibirPedidos"));
}

} // namespace pedidos
