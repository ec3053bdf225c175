// The cash-register window: the master-record frame on "Cajas", the opening balance in the other
// currency beside its box, and the register's statistics, monthly totals and documents tabs.
#pragma once

#include "masters/frmFichero.h"

class QLabel;
namespace maestros {
class PestanaEstadisticas;
class PestanaAcumulados;
class PestanaDocumentos;
} // namespace maestros

class frmCajas : public maestros::frmFichero {
    Q_OBJECT
public:
    explicit frmCajas(QWidget *parent = nullptr);
    int contextoAyuda() const override { return 6001; }

    QLabel *etiEuro4 = nullptr;
    maestros::PestanaEstadisticas *estadisticas = nullptr;
    maestros::PestanaAcumulados *acumulados = nullptr;
    maestros::PestanaDocumentos *documentos = nullptr;

protected:
    void al_cambiar_campo(int i) override;
    void limpia_extra() override;
};
