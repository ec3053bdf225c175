// The income and expenses window: one window for "Ingresos" and "Gastos", the table named by
// NombreTabla.
#pragma once

#include "treasury/frmTesoreria.h"

namespace tesoreria {

class frmIngresosGastos : public frmTesoreria {
    Q_OBJECT
public:
    explicit frmIngresosGastos(QWidget *parent = nullptr);
    int contextoAyuda() const override;
};

} // namespace tesoreria
