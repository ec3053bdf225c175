// The main window's toolbar "toolLumbreta" and its status bar "PanelMensaje".
#pragma once

#include <QList>
#include <QString>

class QLabel;
class QMainWindow;
class QStatusBar;
class QToolBar;

namespace shell {

// One toolbar position, in order; a separator has no key.
struct BotonBarra {
    QString clave;
    QString consejo;   // tool tip
    QString item;      // the menu item it runs ("" for the three of its own)
    QString pista;     // hint written into panel 1 under the mouse
};

// The 32 positions of the toolbar.
const QList<BotonBarra> &tabla_botones();
// The hint of the 1-based position; "" for separators and for positions outside the bar.
QString pista_boton(int indice);

// Builds the toolbar: one QAction per button, named by its key, with its tool tip.
QToolBar *crea_barra_herramientas(QMainWindow *ventana);
// Runs a button by its key, exactly as its menu item; an unknown key does nothing.
void pulsa_boton(const QString &clave);
// A button whose menu item is disabled is disabled too.
void actualiza_botones_disponibles();

// Builds the seven-panel status bar: hints, program folder, Caps Lock, Num Lock, Insert, date, time.
QStatusBar *crea_barra_estado(QMainWindow *ventana);
// Panel n (1 to 7) of the main window's status bar; null when there is none.
QLabel *panel_estado(int n);
// Refreshes the date and time panels.
void actualiza_fecha_hora();

} // namespace shell
