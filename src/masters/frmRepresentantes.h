// The representative window: the master-record frame on "Representantes", with the statistics and
// commissions, monthly totals and documents tabs.
#pragma once

#include "masters/frmParte.h"

class QComboBox;

namespace maestros {

class frmRepresentantes : public frmParte {
    Q_OBJECT
public:
    explicit frmRepresentantes(QWidget *parent = nullptr);

    QComboBox *comAplicar;
};

} // namespace maestros
