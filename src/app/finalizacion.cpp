// The end asked by a signal or by the desktop session: a byte through a socket pair, read by the
// event loop, then every loop ended and the windows closed without questions.
#include "app/finalizacion.h"

#include "platform/desktop/type_ahead.h"
#include "services/mensajes.h"
#include "services/trabajo_largo.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace app {

namespace {

int g_pareja[2] = {-1, -1};   // [0] written by the handler, [1] read by the event loop

void al_recibir(int)
{
    const int guardado = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pareja[0], &byte, 1);
    errno = guardado;
}

// The boxes and windows shown over the main loop give way one by one, so that a loop of another
// kind under them (a work in steps, a wait for a worker) ends as it would; then the main loop ends.
// A window that will not give way does not keep the program: after a moment every loop ends.
void endLoops()
{
    static int vueltas = 0;
    // Long work (a backup, a repair, a restore) is never cut: its loop waits for it, however long
    // it takes, and the windows give way once it is over.
    if (servicios::trabajo_en_curso()) {
        QTimer::singleShot(50, qApp, endLoops);
        return;
    }
    if (QThread::currentThread()->loopLevel() > 1 && vueltas++ < 100) {
        if (QWidget *modal = desktop::activeModal()) {
            if (auto *dialogo = qobject_cast<QDialog *>(modal))
                dialogo->reject();
            else
                modal->close();
        }
        QTimer::singleShot(50, qApp, endLoops);
        return;
    }
    // None starts again until the main loop has returned.
    QCoreApplication::exit(0);
}

} // namespace

void catchEndingSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pareja) != 0)
        return;
    struct sigaction accion {};
    accion.sa_handler = al_recibir;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    for (const int senal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT})
        ::sigaction(senal, &accion, nullptr);
}

void installEndingRequests(QGuiApplication &application)
{
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [](QSessionManager &) { requestEnding(); });
    if (g_pareja[1] < 0)
        return;
    // A signal that came while the application was being made is read at the loop's first turn.
    auto *aviso = new QSocketNotifier(g_pareja[1], QSocketNotifier::Read, &application);
    QObject::connect(aviso, &QSocketNotifier::activated, &application, [] {
        char leidos[64];
        while (::read(g_pareja[1], leidos, sizeof leidos) > 0) {
        }
        requestEnding();
    });
}

void requestEnding()
{
    servicios::termina_sin_preguntas();
    endLoops();
}

bool endingRequested() { return servicios::terminando_sin_preguntas(); }

void closeForEnding(QWidget *principal)
{
    if (principal)
        principal->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace app
