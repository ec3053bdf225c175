// The bank directory window: the master-record frame on "BIC", one row per bank entity code.
#pragma once

#include "masters/frmFichero.h"

namespace maestros {

// The frame's description of the directory: code, BIC (required) and name.
DescripcionFichero descripcion_bic();

class frmBic : public frmFichero {
    Q_OBJECT
public:
    explicit frmBic(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 27110; }
};

} // namespace maestros
