// Access passwords window "Accesos y Contraseñas": sets the five access passwords. Stored
// passwords are never shown back: a set password shows its box ticked and its boxes empty, and a
// ticked row left empty keeps it; typing a new one replaces it; unticking removes it.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class frmContraseñas : public QDialog {
public:
    explicit frmContraseñas(QWidget *parent = nullptr);

    QCheckBox *chkContrasena[5] = {};
    QLabel *etiCampo[10] = {};
    QLineEdit *bdCampo[10] = {};   // 2n password, 2n+1 confirmation
    QPushButton *btnAceptar = nullptr;

    // btnAceptar: compares the rows; closes the window when all agree (true).
    bool acepta();

    void done(int r) override;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void activa_fila(int n, bool activa);
    bool fila_coincide(int n) const;
    bool filas_coinciden();   // false after telling of the first row that differs
    void rechaza_fila(int n);
    void guarda();
    bool m_guardado = false;
    bool m_avisando = false;
    bool m_estaba[5] = {};   // set when the window opened
};

} // namespace shell
