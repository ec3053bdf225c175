// Second-series documents window "Documentos serie B": switches the sales and purchase notes, and
// their collections and payments, on and off. Closing it in any way stores the choice in
// "Opciones"/"ModoB" and shows or hides the second-series menu items at once.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace shell {

class frmModoB : public QDialog {
    Q_OBJECT
public:
    explicit frmModoB(QWidget *parent = nullptr);

    QCheckBox *chkModoB = nullptr;
    QPushButton *btnAceptar = nullptr;

    void done(int r) override;
};

// Shows a new frmModoB modally over padre (the main window when null).
void muestra_modo_b(QWidget *padre = nullptr);

} // namespace shell
