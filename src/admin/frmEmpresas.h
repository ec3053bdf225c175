// "Datos de Empresa": the open company's record on the master-record frame, cut down to its one
// row, with the company's statistics and monthly totals; opened with AltaRapida, the entry of a
// new company over the open company's values, saved as a new company file.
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
    void valores_nuevos() override;
    void antes_de_cargar() override;
    std::optional<bool> guarda_alta() override;

private:
    QString contraseña_guardada() const;
    // At every activation in new-company mode: the number, the current year and an empty name
    // over the values shown.
    void prepara_nueva_empresa();
    QString m_nueva;   // the number of the company to create; not empty: new-company mode
};

} // namespace admin
