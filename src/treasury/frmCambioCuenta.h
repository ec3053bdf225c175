// The account change of one receipt, opened from the remittance list.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tesoreria {

class frmCambioCuenta : public QDialog {
    Q_OBJECT
public:
    // partes: entity, branch, control digits and account as the list holds them.
    frmCambioCuenta(qint32 recibo, const QStringList &partes, QWidget *parent = nullptr);

    QLineEdit *txtEntidadFila, *txtSucursalFila, *txtDCFila, *txtCuentaFila;
    QPushButton *btnAceptar, *btnCancelar;

private:
    void acepta();
    qint32 Recibo;
};

} // namespace tesoreria
