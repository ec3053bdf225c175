// The ticket customer dialog: one existing customer for the ticket on screen, typed or picked
// (none is proposed).
#pragma once

#include "services/ventanas/validacion.h"

#include <QDialog>
#include <QString>

#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tpv {

// The keys of a ticket dialog on a code box: F4 on the box presses its search button; Enter on
// a button presses it and elsewhere runs siguiente (the dialog's next control). true: taken.
bool tecla_dialogo_codigo(QObject *o, QKeyEvent *k, QLineEdit *codigo, QPushButton *buscar,
                          std::initializer_list<QPushButton *> botones, const std::function<void()> &siguiente);

class frmClienteTicket : public QDialog, public servicios::AltaPendiente {
    Q_OBJECT
public:
    explicit frmClienteTicket(QWidget *parent = nullptr);

    QString Resultado1;   // the accepted customer code; empty when closed otherwise

    QLineEdit *bdCampo1 = nullptr;
    QLabel *etiNombre1 = nullptr;
    QPushButton *btnBuscar1 = nullptr, *btnAceptar = nullptr, *btnCancelar = nullptr;

    void aceptar();
    void cancelar();
    // A missing customer is created over the dialog; its name is shown once it is saved.
    void muestra_alta(servicios::Ventana *alta) override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    void valida();
};

} // namespace tpv
