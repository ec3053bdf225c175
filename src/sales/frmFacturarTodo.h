// The general invoicing window ("Facturación General"): every customer with delivery notes pending
// in a date range invoiced in turn, each invoice in a transaction of its own, with a progress bar
// and a summary once the last invoice is committed.
#pragma once

#include "services/ventanas.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace ventas {

class frmFacturarTodo : public servicios::Ventana {
    Q_OBJECT
public:
    explicit frmFacturarTodo(QWidget *parent = nullptr);

    QLineEdit *txtDesde = nullptr, *txtHasta = nullptr, *txtSerie = nullptr, *txtFecha = nullptr;
    QPushButton *btnIniciar = nullptr, *btnCancelar = nullptr;
    QProgressBar *barProgreso = nullptr;
    QLabel *etiResumen = nullptr;

    void iniciar();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    bool m_detener = false, m_en_marcha = false;
};

} // namespace ventas
