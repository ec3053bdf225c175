// The supplier window: the master-record frame on "Proveedores", with the risk in the other currency
// and the statistics, monthly totals and documents tabs.
#pragma once

#include "masters/frmParte.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace maestros {

class frmProveedores : public frmParte {
    Q_OBJECT
public:
    explicit frmProveedores(QWidget *parent = nullptr);

    QComboBox *comImpuestos;
    QComboBox *comPortes;
    QLabel *etiEuro43;
};

} // namespace maestros
