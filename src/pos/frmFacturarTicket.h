// The window "Facturar un Ticket": one stored ticket turned into a sales invoice for the customer
// typed, with its paid receipt, and printed after it as chosen.
#pragma once

#include "services/ventanas/validacion.h"
#include "services/ventanas/ventanas.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tpv {

class frmFacturarTicket : public servicios::Ventana, public servicios::AltaPendiente {
    Q_OBJECT
public:
    explicit frmFacturarTicket(QWidget *parent = nullptr);

    // The invoicing run of btnAceptar.
    void factura_ticket();

    QComboBox *comOpcionesImpresion, *comFormatoImpresion;
    QLabel *etiCampo1, *etiCampo5, *etiNombre1, *etiNombre5;
    QLineEdit *bdCampo1, *bdCampo5;
    QPushButton *btnBuscar1, *btnBuscar5, *btnAceptar, *btnCancelar;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga();
    void activa();
    void limpia();
    void busca(int i);
    void sale(int i);
    bool m_cargado = false, m_mostrado = false;
};

} // namespace tpv
