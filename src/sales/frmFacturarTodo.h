// The general invoicing window ("Facturación General"): every customer with delivery notes pending,
// lowest code first, proposed in turn on the invoice screen with all its pending notes, which the
// user invoices (in a transaction of its own, committed before the next customer is proposed),
// skips, or stops.
#pragma once

#include "sales/frmFacturarCliente.h"

class QPushButton;

namespace ventas {

class frmFacturarTodo : public frmFacturarCliente {
    Q_OBJECT
public:
    explicit frmFacturarTodo(QWidget *parent = nullptr);

    QPushButton *btnIniciar = nullptr, *btnFacturar = nullptr, *btnNoFacturar = nullptr, *btnCancelar = nullptr;

    void iniciar();
    void facturar_y_continuar();
    void saltar_y_continuar();
    void cancelar_proceso();

private:
    // The buttons of the idle run, or of a customer proposed.
    void botones(bool proponiendo);
    // The lowest customer code above mayor_que with pending notes, read afresh; nullopt when none
    // is left. A failed lookup throws; the buttons' handler reports it and leaves the run idle.
    std::optional<qint32> siguiente(qint32 mayor_que);
    void propone(qint32 cliente);
    // The next customer above mayor_que proposed, or the proposal dropped and fin said.
    void continua(qint32 mayor_que, const QString &fin);
};

} // namespace ventas
