// The busy pointer: the application's override cursor.
#include "services/puntero_espera.h"

#include <QCursor>
#include <QGuiApplication>

namespace servicios {

// Override cursors stack, so nested instances each add one.
PunteroEspera::PunteroEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

PunteroEspera::~PunteroEspera()
{
    // quita_punteros_espera may have emptied the stack while this instance lived, leaving nothing
    // to restore.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void quita_punteros_espera()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace servicios
