// The window "Servir Pedidos de Clientes": one customer order served into a sales delivery note or invoice.
#pragma once

#include "orders/frmPedidoPendiente.h"

namespace pedidos {

class frmServirPedidos : public frmPedidoPendiente {
    Q_OBJECT
public:
    explicit frmServirPedidos(QWidget *parent = nullptr);
};

} // namespace pedidos
