// The window "Recibir Pedidos a Proveedores": one supplier order received into a purchase delivery note or invoice.
#pragma once

#include "orders/frmPedidoPendiente.h"

namespace pedidos {

class frmRecibirPedidos : public frmPedidoPendiente {
    Q_OBJECT
public:
    explicit frmRecibirPedidos(QWidget *parent = nullptr);
};

} // namespace pedidos
