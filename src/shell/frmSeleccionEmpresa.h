// The company selection window: lists the company files of the program folder and opens the
// chosen one (modelo 0) or deletes it (modelo 1).
#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace shell {

class frmSeleccionEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit frmSeleccionEmpresa(QWidget *parent = nullptr);

    int modelo = 0;   // 0 select, 1 delete; set before showing

    // The single shared select-mode instance (parented to the main window when there is one).
    static frmSeleccionEmpresa *instancia();

    // Reminders after an accepted opening.
    void chequea_agenda_dia();
    void chequea_recibospagos_dia();

    // Fills the list; run when the window is shown.
    void carga();
    // btnAceptar / double click.
    void acepta();

    QTreeWidget *lvEmpresas = nullptr;
    QPushButton *btnAceptar = nullptr;
    QPushButton *btnCancelar = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void selecciona_fila_inicial();
    bool m_cargada = false;
};

// Shows the shared selection window modally in select mode (offering company 01 first when the
// folder holds no company file). True when a company was opened. sin_pedir: shown by the program
// by itself (at start, after the splash), it takes no key typed before it could be read.
bool muestra_seleccion_empresa(bool sin_pedir = false);

// Shows a new selection window modally in delete mode.
void muestra_eliminar_empresa();

} // namespace shell
