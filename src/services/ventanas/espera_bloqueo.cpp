// The wait for another workstation's write, on screen.
#include "services/ventanas/espera_bloqueo.h"

#include "platform/db/database.h"
#include "services/ventanas/ayudas_ventana.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace servicios {

void muestra_espera_puesto()
{
    // Shown now: the wait happens inside the engine, with no event loop turning.
    const QString antes = texto_mensaje();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    escribe_mensaje(TextoEsperaPuesto);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->repaint();
    // The first turn of the event loop comes after the write that waited.
    QTimer::singleShot(0, [antes] {
        QGuiApplication::restoreOverrideCursor();
        if (texto_mensaje() == TextoEsperaPuesto)
            escribe_mensaje(antes);
    });
}

void instala_aviso_espera_bloqueo()
{
    db::setBusyWaitHandler([](bool esperando) {
        // Long work's own connections wait on their thread, under the box that tells the work.
        if (esperando && QThread::currentThread() == qApp->thread())
            muestra_espera_puesto();
    });
}

} // namespace servicios
