// "Datos de Empresa": the open company's record on the master-record frame, cut down to its one
// row, with the company's statistics and monthly totals.
#pragma once

#include "admin/empresa.h"
#include "masters/frmFichero.h"

class QCheckBox;
class QComboBox;

namespace maestros {
class PestanaEstadisticas;
class PestanaAcumulados;
}

namespace admin {

class frmEmpresas : public maestros::frmFichero {
    Q_OBJECT
public:
    explicit frmEmpresas(QWidget *parent = nullptr);

    // The controls that are no data box of the record's text.
    QCheckBox *chkDual() const;
    QCheckBox *chkRiesgo() const;
    QCheckBox *chkBeneficio() const;
    QCheckBox *chkContraseña() const;
    QCheckBox *chkRapidos() const;
    QComboBox *comMonedaPrincipal() const;
    QComboBox *comEstado() const;

    maestros::PestanaEstadisticas *estadisticas;
    maestros::PestanaAcumulados *acumulados;

    // The controls as the record's values.
    ValoresEmpresa valores() const;

protected:
    void muestra_campos() override;
    void escribe_campos(db::TableRecordset &rs) override;
    bool comprueba_campos() override;
    void al_cambiar_campo(int i) override;
    void guardado() override;

private:
    QString contraseña_guardada() const;
};

} // namespace admin
