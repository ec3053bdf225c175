// The payment-methods window: the master-record frame on "Formas de Pago", with its twelve
// instalment rows and the lists of the customers and suppliers that use the shown method.
#pragma once

#include "masters/frmFichero.h"

class QLabel;
class QTreeWidget;

namespace maestros {

class PestanaRelacionados;

class frmFormasPago : public frmFichero {
    Q_OBJECT
public:
    explicit frmFormasPago(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 2007; }

    // Rows 1 to n enabled, the others emptied and disabled.
    void habilita_plazos(int n);

    PestanaRelacionados *clientes;
    PestanaRelacionados *proveedores;
    QTreeWidget *lvClientes;
    QTreeWidget *lvProveedores;
    QLabel *Label23[12];

protected:
    void muestra_campos() override;
    bool comprueba_campos() override;
    void al_salir_campo(int i) override;
    void habilita_extra(bool activo) override;
};

} // namespace maestros
