// The ticket customer dialog: one existing customer for the ticket on screen, the last one
// accepted on this machine proposed.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tpv {

class frmClienteTicket : public QDialog {
    Q_OBJECT
public:
    explicit frmClienteTicket(QWidget *parent = nullptr);

    QString Resultado1;   // the accepted customer code; empty when closed otherwise
    int CreandoAlta = 0;

    QLineEdit *bdCampo1 = nullptr;
    QLabel *etiNombre1 = nullptr;
    QPushButton *btnBuscar1 = nullptr, *btnAceptar = nullptr, *btnCancelar = nullptr;

    void aceptar();
    void cancelar();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    void valida();
};

} // namespace tpv
