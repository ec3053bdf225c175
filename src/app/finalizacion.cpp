// The end asked by a signal or by the desktop session: a byte through a socket pair, read by the
// event loop, then every loop ended and the windows closed without questions.
#include "app/finalizacion.h"

#include "services/mensajes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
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

} // namespace

void installEndingRequests(QGuiApplication &application)
{
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [](QSessionManager &) { requestEnding(); });
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pareja) != 0)
        return;
    auto *aviso = new QSocketNotifier(g_pareja[1], QSocketNotifier::Read, &application);
    QObject::connect(aviso, &QSocketNotifier::activated, &application, [] {
        char leidos[64];
        while (::read(g_pareja[1], leidos, sizeof leidos) > 0) {
        }
        requestEnding();
    });
    struct sigaction accion {};
    accion.sa_handler = al_recibir;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    for (const int senal : {SIGTERM, SIGHUP})
        ::sigaction(senal, &accion, nullptr);
}

void requestEnding()
{
    servicios::termina_sin_preguntas();
    // Every loop of the thread, the modal boxes' too; none starts again until the main loop's end.
    QCoreApplication::exit(0);
}

bool endingRequested() { return servicios::terminando_sin_preguntas(); }

void closeForEnding(QWidget *principal)
{
    if (principal)
        principal->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace app
