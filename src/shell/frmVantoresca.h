// The main window: the MDI area where every data window is shown, the menu bar, the toolbar
// "toolLumbreta" and the status bar "PanelMensaje". Other windows reach its menus and panels by name
// through G.VentanaPrincipal.
#pragma once

#include <QMainWindow>
#include <QPixmap>

class QMdiArea;
class QStatusBar;
class QToolBar;

namespace shell {

class frmVantoresca : public QMainWindow {
    Q_OBJECT
public:
    explicit frmVantoresca(QWidget *parent = nullptr);
    ~frmVantoresca() override;

    QMdiArea *mdiArea() const { return m_mdi; }
    QToolBar *toolLumbreta = nullptr;
    QStatusBar *PanelMensaje = nullptr;

    // What the window does each time it becomes the active window: the company selection the first
    // time no company is open, the menus (and the point of sale when the options ask) once one is.
    void activacion();

    // The background: "fondo1024.jpg" of the current folder on a screen larger than 800 x 600,
    // otherwise the built-in one. True when the file is in use.
    void carga_fondo(const QSize &pantalla);
    bool fondo_de_fichero() const;

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void lista_ventanas();
    // Puts the focus into the active child window when it is not in it (from the event loop).
    void enfoca_hija_pronto();
    void enfoca_hija();
    void enfoca_en(QWidget *hija);
    // Out of the menu bar's keyboard mode once an entry is chosen, the keyboard in the child window.
    void deja_menus();
    QMdiArea *m_mdi;
    bool m_activacionPendiente = false;
    bool m_enfoquePendiente = false;
};

// Runs the activation of the main window, when it is a frmVantoresca.
void activacion_principal();

} // namespace shell
