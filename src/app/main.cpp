#include "admin/copias.h"
#include "admin/empresa.h"
#include "app/finalizacion.h"
#include "app/frmInicio.h"
#include "app/programa.h"
#include "platform/db/database.h"
#include "platform/desktop/type_ahead.h"
#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/ventanas/iconos.h"
#include "services/mensajes.h"
#include "services/ventanas/espera_bloqueo.h"
#include "services/ventanas/mensajes_cajas.h"
#include "shell/actualizaciones.h"
#include "shell/ventanas/arranque.h"
#include "shell/ventanas/reparacion.h"
#include "shell/frmVantoresca.h"

#include <QApplication>
#include <QTimer>

#include <exception>

using namespace app;
using namespace servicios;
using namespace shell;

int main(int argc, char **argv)
{
    // A shutdown or a logout from here on closes the program as "Salir" does.
    app::catchEndingSignals();
    app::Application application(argc, argv);
    app::installEndingRequests(application);
    application.setApplicationName(app::kTitulo);
    application.setApplicationVersion(app::kVersion);
    settings::setApplicationTitle(app::kTitulo);
    app::loadTranslations(application);
    // Keys typed while a dialog opens go into it, not lost on the window it covers.
    desktop::installTypeAhead();
    instala_cajas_pantalla();
    instala_aviso_espera_bloqueo();
    prepara_iconos();
    application.setWindowIcon(app::programIcon());
    const QString aviso_carpeta = app::chooseProgramFolder();
    if (!aviso_carpeta.isEmpty())
        mensaje(aviso_carpeta, Icono::Exclamacion, Botones::Aceptar, kTitulo);
    // What creations and writes that died left in the program folder goes before anything lists it,
    // and what they left in the folders files are sent to.
    admin::limpia_creaciones_muertas(app::programFolder());
    limpia_reparacion_muerta(app::programFolder());
    admin::limpia_restauraciones_muertas(app::programFolder());
    app::removeDeadOutputTemporaries();
    app::registerWindows();
    // A company restored under this workstation is opened again; the user is told once the step
    // that met it is over.
    db::setSharedRestoredHandler([] {
        QTimer::singleShot(0, [] {
            mensaje(QStringLiteral("La empresa ha sido restaurada desde una copia de seguridad en otro puesto. Se ha "
                                   "vuelto a abrir."),
                    Icono::Informacion, Botones::Aceptar, kTitulo);
        });
    });

    // Taken away by the first window that loads.
    servicios::PunteroEspera espera;
    int resultado = 1;
    try {
        {
            frmInicio splash;
            splash.exec();
        }
        if (!app::endingRequested()) {
            frmVantoresca principal;
            principal.showMaximized();
            // Without a window manager nothing activates the window; ask for it.
            principal.activateWindow();
            // An end asked while the window was being made: the loop would not end again.
            if (!app::endingRequested())
                resultado = application.exec();
            if (app::endingRequested())
                app::closeForEnding(&principal);
        }
        if (app::endingRequested())
            resultado = 0;
    } catch (const std::exception &e) {
        quita_punteros_espera();
        error_general(e);
    }
    // The company is closed, and its one-workstation lock removed, however the run ended: before
    // the program's statics go, in whatever order they go.
    db::closeShared();
    return resultado;
}
