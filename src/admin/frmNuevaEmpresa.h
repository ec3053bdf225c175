// "Crear Nueva Empresa": the entry of a new company (number, name, legal name, year, password);
// the other values of its record start as the open company's.
#pragma once

#include "admin/empresa.h"
#include "services/ventanas.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace admin {

class frmNuevaEmpresa : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmNuevaEmpresa(QWidget *parent = nullptr);

    QLineEdit *bdCampo0 = nullptr;    // "Código:"
    QLineEdit *bdCampo1 = nullptr;    // "Nombre:"
    QLineEdit *bdCampo2 = nullptr;    // "Razon Social:"
    QLineEdit *bdCampo28 = nullptr;   // "Año:"
    QCheckBox *chkContraseña = nullptr;
    QLineEdit *bdCampo26 = nullptr;   // the new company's password, masked
    QPushButton *btnGuardar = nullptr;
    QPushButton *btnSalir = nullptr;

    // Creates the company; true when its file was made.
    bool guardar();

protected:
    void showEvent(QShowEvent *e) override;

private:
    ValoresEmpresa m_valores;
    bool m_preparada = false;
};

} // namespace admin
