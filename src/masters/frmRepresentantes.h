// The representative window: the master-record frame on "Representantes", with the statistics and
// commissions, monthly totals and documents tabs.
#pragma once

#include "masters/frmFichero.h"

class QComboBox;
class QLabel;

namespace maestros {

class PestanaEstadisticas;
class PestanaAcumulados;
class PestanaDocumentos;

class frmRepresentantes : public frmFichero {
    Q_OBJECT
public:
    explicit frmRepresentantes(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 2004; }

    QComboBox *comAplicar;
    QLabel *ImagenRepresentante;
    PestanaEstadisticas *estadisticas;
    PestanaAcumulados *acumulados;
    PestanaDocumentos *documentos;
};

} // namespace maestros
