// The purchase invoices and purchase notes window: the purchase document window with the payments
// page (the schedule of a new document, the stored payments of a saved one, open and print one)
// and the included delivery notes unfolded in the grid.
#pragma once

#include "purchases/frmDocCompras.h"

namespace compras {

class frmFacCompras : public frmDocCompras {
    Q_OBJECT
public:
    explicit frmFacCompras(const QString &tipo = {}, QWidget *parent = nullptr);

protected:
    void prepara_propios() override;
};

} // namespace compras
