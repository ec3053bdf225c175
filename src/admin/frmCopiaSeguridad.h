// "Copias de Seguridad": backs the open company's file up into a zip archive and restores it.
#pragma once

#include "services/ventanas/ventanas.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace admin {

class frmCopiaSeguridad : public servicios::Ventana {
    Q_OBJECT
    // Opened to restore the company (one refused as damaged): on the restore's tab, the keyboard in
    // its folder box.
    Q_PROPERTY(bool restaurar READ restaurar WRITE pon_restaurar)
public:
    explicit frmCopiaSeguridad(QWidget *parent = nullptr);

    QLabel *etiNombre[2] = {};
    QTabWidget *tabFichero = nullptr;
    QLineEdit *bdCampo[2] = {};
    QToolButton *btnAbrir[2] = {};
    QRadioButton *optUnicoFichero = nullptr;
    QRadioButton *optVariosFicheros = nullptr;
    QComboBox *comTamañoMaximo = nullptr;
    QPushButton *btnZip = nullptr;
    QPushButton *btnUnZip = nullptr;

    void limpia_todo();
    void limpia_pestaña_general() { limpia_todo(); }
    void hace_copia_seguridad();
    void restaura_copia_seguridad();
    bool restaurar() const;
    void pon_restaurar(bool si);

    int contextoAyuda() const override { return 0; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // A folder in box caja, and the user's yes to starting the process titled titulo.
    bool inicia(int caja, const QString &falta, const QString &titulo);
    // The process under the busy pointer, then its message hecho; a failure goes to error_general.
    void ejecuta(const std::function<void()> &proceso, const QString &hecho);
};

} // namespace admin
