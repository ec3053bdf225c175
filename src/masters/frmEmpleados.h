// The employee window: the master-record frame on "Empleados", with the price per hour in the
// other currency beside it and the activity tabs.
#pragma once

#include "masters/frmParte.h"

namespace maestros {

class frmEmpleados : public frmParte {
    Q_OBJECT
public:
    explicit frmEmpleados(QWidget *parent = nullptr);
};

} // namespace maestros
