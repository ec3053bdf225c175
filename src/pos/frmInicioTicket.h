// The register entry dialog "Entrada de Caja": the register the following tickets are sold on and
// its opening balance, before the ticket window or the cash closing opens.
#pragma once

#include "services/ventanas/validacion.h"
#include "services/ventanas/ventanas.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tpv {

class frmInicioTicket : public servicios::Ventana, public servicios::AltaPendiente {
    Q_OBJECT
public:
    explicit frmInicioTicket(QWidget *parent = nullptr);

    bool Cargado = false;
    QLineEdit *bdCampo1 = nullptr, *bdCampo4 = nullptr;
    QLabel *etiNombre1 = nullptr, *etiEuro4 = nullptr;
    QPushButton *btnBuscar1 = nullptr, *btnAceptar = nullptr, *btnCancelar = nullptr;

    void muestra_caja();
    void guarda_caja();
    void salir();
    // A missing register is created over the dialog; its name is shown once it is saved.
    void muestra_alta(servicios::Ventana *alta) override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void cambia_saldo();
};

} // namespace tpv
