// The supplier window: the master-record frame on "Proveedores", with the risk in the other currency
// and the statistics, monthly totals and documents tabs.
#pragma once

#include "masters/frmFichero.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace maestros {

class frmProveedores : public frmFichero, public PestanasActividad {
    Q_OBJECT
public:
    explicit frmProveedores(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 2003; }

    QComboBox *comImpuestos;
    QComboBox *comPortes;
    QLabel *etiEuro43;
    QLabel *ImagenProveedor;

protected:
    void al_cambiar_campo(int i) override;
};

} // namespace maestros
