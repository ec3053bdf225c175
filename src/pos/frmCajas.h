// The cash-register window: the master-record frame on "Cajas", the opening balance in the other
// currency beside its box, and the register's statistics, monthly totals and documents tabs.
#pragma once

#include "masters/frmParte.h"

class QLabel;

namespace tpv {

class frmCajas : public maestros::frmParte {
    Q_OBJECT
public:
    explicit frmCajas(QWidget *parent = nullptr);

    QLabel *etiEuro4 = nullptr;

protected:
    void al_cambiar_campo(int i) override;
    void limpia_extra() override;
};

} // namespace tpv
