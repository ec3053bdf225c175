// The calculator window: the display and the buttons of the widget-free calculator, its keys, and
// the pesetas and euros buttons.
#pragma once

#include "utilities/calculadora.h"
#include "utilities/ventanas/ventana_utilidad.h"

class QLabel;
class QPushButton;
class QToolBar;

namespace utilidades {

class frmUtiCalculadora : public VentanaUtilidad {
    Q_OBJECT
public:
    explicit frmUtiCalculadora(QWidget *parent = nullptr);

    utilidades::Calculadora calculo;

    QToolBar *toolFichero;
    QAction *botonPesetas, *botonEuros;
    QLabel *Readout;
    QPushButton *Number[10];
    QPushButton *Operator[5];   // "/", "+", "X", "-", "="
    QPushButton *Decimal, *Percent, *Cancel, *CancelEntry, *Borrar;

    void convierte_pesetas();
    void convierte_euros();

protected:
    void carga() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void paso(const std::function<void()> &accion);
    void apertura();
    bool tecla(int codigo, Qt::KeyboardModifiers mods);
};

} // namespace utilidades
