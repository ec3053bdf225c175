// The employee window: the master-record frame on "Empleados", with the price per hour in the
// other currency beside it and the activity tabs.
#pragma once

#include "masters/frmParte.h"

class QLabel;

namespace maestros {

class frmEmpleados : public frmParte {
    Q_OBJECT
public:
    explicit frmEmpleados(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 3002; }

    QLabel *etiEuro16;
    QLabel *ImagenEmpleado;
};

} // namespace maestros
