// Start-up of the program: the start values of the global state, the program's number format,
// the wait window of long operations, and the checks the main window makes on its way.
#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

class QLabel;
class QMainWindow;

namespace shell {

// The start-up initialisation, run once from the main window's construction.
void inicializa_programa(QMainWindow *principal);

// The program's own number and currency format: decimal comma and thousands point, unless
// "OpcionesTPV"/"NoConfiguracionRegional" is "Si". The operating system's settings are never touched.
void aplica_configuracion_regional();

// True when the point of sale was opened in this run or a ticket window is loaded.
bool hay_tickets_abiertos();

// The background picture "fondo1024.jpg" is used only on a screen larger than 800 x 600 pixels.
bool usa_fondo(const QSize &pantalla, bool existe_fichero);

// Wait window: one shared instance, centred on the screen.
class frmMensaje : public QDialog {
    Q_OBJECT
public:
    explicit frmMensaje(QWidget *parent = nullptr);
    QLabel *Label1 = nullptr;   // the text passed in
    QLabel *Label2 = nullptr;   // "Espere un momento por favor ..."
};

// Hourglass, the text in the wait window, shown modeless and painted at once.
void muestra_mensaje_espera(const QString &texto);
// Normal pointer; the wait window unloaded (harmless when it is not shown).
void cierra_mensaje_espera();
// The wait window when shown; null otherwise.
frmMensaje *mensaje_espera();

} // namespace shell
