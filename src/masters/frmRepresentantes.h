// The representative window: the master-record frame on "Representantes", with the statistics and
// commissions, monthly totals and documents tabs.
#pragma once

#include "masters/frmParte.h"

class QComboBox;
class QLabel;

namespace maestros {

class frmRepresentantes : public frmParte {
    Q_OBJECT
public:
    explicit frmRepresentantes(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 2004; }

    QComboBox *comAplicar;
    QLabel *ImagenRepresentante;
};

} // namespace maestros
