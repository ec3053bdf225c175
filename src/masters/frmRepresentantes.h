// The representative window: the master-record frame on "Representantes", with the statistics and
// commissions, monthly totals and documents tabs.
#pragma once

#include "masters/frmFichero.h"

class QComboBox;
class QLabel;

namespace maestros {

class frmRepresentantes : public frmFichero, public PestanasActividad {
    Q_OBJECT
public:
    explicit frmRepresentantes(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 2004; }

    QComboBox *comAplicar;
    QLabel *ImagenRepresentante;
};

} // namespace maestros
