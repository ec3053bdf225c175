// The customer window: the master-record frame on "Clientes", with its currency label, its SMS
// buttons, and the statistics, monthly totals and documents tabs.
#pragma once

#include "masters/frmParte.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace maestros {

class frmClientes : public frmParte {
    Q_OBJECT
public:
    explicit frmClientes(QWidget *parent = nullptr);

    QComboBox *comImpuestos;
    QComboBox *comPortes;
    QLabel *etiEuro43;
    QToolButton *btnAbrir18;
    QToolButton *btnEditar18;
    QToolButton *btnSMS[3];

    void calcula_iban_cliente() { calcula_iban(); }
    void abre_sms(const QString &telefono);

protected:
    void habilita_extra(bool activo) override;
};

} // namespace maestros
