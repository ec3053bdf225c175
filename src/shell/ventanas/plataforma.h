// Small platform routines: a pause, a print of the active window, a test that a file exists, and
// handing a file or an address to the desktop.
#pragma once

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace shell {

// Suspends the program for the given milliseconds; events are not handled meanwhile.
void espera(long milisegundos);

// Prints a picture of the window the user works in on the default printer. Without any printer
// installed the user is told so and nothing is printed; a failure goes to error_general.
void imprime_pantalla();
// The same on a given device (tests print to a PDF). False when nothing could be printed.
bool imprime_ventana(QWidget *ventana, QPagedPaintDevice &dispositivo);

// The name (without folder) of the first file that matches the path, wildcards allowed; "" when
// none. A path without folder is looked up in the current folder.
QString existe_fichero(const QString &ruta);

// Hands a web or mail address, an image file or an HTML page to the desktop's handler. Nothing
// else is opened, and nothing is ever run. The verb is "open" in every use. False when refused.
bool abre_archivo(const QString &fichero, const QString &verbo = QStringLiteral("open"));

} // namespace shell
