// The account change of one receipt, opened from the remittance list.
#pragma once

#include "treasury/remesas.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tesoreria {

class frmCambioCuenta : public QDialog {
    Q_OBJECT
public:
    // The receipt as the list holds it.
    frmCambioCuenta(const servicios::Recibo &recibo, QWidget *parent = nullptr);

    QLineEdit *txtEntidadFila, *txtSucursalFila, *txtDCFila, *txtCuentaFila;
    QPushButton *btnAceptar, *btnCancelar;

private:
    void acepta();
    qint32 Recibo;
    servicios::Recibo m_listado;
};

} // namespace tesoreria
