/*
 * Waits, prints and looks up files through Qt and the desktop layer; imprime_pantalla prints by
 * way of imprime_ventana, and is the one routine here that reports trouble to the user itself.
 */
#include "shell/ventanas/plataforma.h"

#include "platform/desktop/open.h"
#include "platform/desktop/screen_print.h"
#include "services/errores.h"
#include "services/globales.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPrinter>
#include <QThread>

using namespace servicios;

namespace shell {

void espera(long milisegundos)
{
    // A negative value cast to unsigned long would become an enormous sleep, so zero and below
    // return at once.
    if (milisegundos > 0)
        QThread::msleep(static_cast<unsigned long>(milisegundos));
}

bool imprime_ventana(QWidget *ventana, QPagedPaintDevice &dispositivo)
{
    return desktop::printPicture(desktop::grabWindow(ventana), dispositivo);
}

void imprime_pantalla()
{
    if (!hay_impresora()) {
        aviso_sin_impresora();
        return;
    }
    QWidget *ventana = desktop::activeWindow(G.VentanaPrincipal);
    QPrinter impresora;   // the default printer
    if (!imprime_ventana(ventana, impresora))
        error_general(0, QStringLiteral("No se pudo imprimir en ") + impresora.printerName());
}

QString existe_fichero(const QString &ruta)
{
    const QFileInfo info(ruta);
    const QString carpeta = ruta.contains(QLatin1Char('/')) ? info.path() : QDir::currentPath();
    const QStringList hallados = QDir(carpeta).entryList({info.fileName()}, QDir::Files | QDir::Hidden, QDir::NoSort);
    return hallados.isEmpty() ? QString() : hallados.first();
}

bool abre_archivo(const QString &fichero, const QString &verbo)
{
    // "OPEN" passes too; "print" returns false before the desktop is asked.
    if (verbo.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return false;
    return desktop::open(fichero);
}

} // namespace shell
