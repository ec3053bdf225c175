// Long work on a thread of its own, told in a box while the event loop turns.
#include "services/trabajo_largo.h"

#include "services/puntero_espera.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QScopeGuard>
#include <QTimer>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace servicios {

namespace {

FabricaCajaAvance g_fabrica;
std::atomic<int> g_en_curso{0};

// The work's word, kept for the box, which reads the latest a few times a second: a box told of
// every step would spend on painting what nobody can read.
class AvanceGuardado : public Avance {
public:
    void dice(const QString &texto, int hecho, int total) override
    {
        const std::lock_guard<std::mutex> l(m_mutex);
        m_texto = texto;
        m_hecho = hecho;
        m_total = total;
        m_nuevo = true;
    }
    void muestra(CajaAvance &caja)
    {
        QString texto;
        int hecho, total;
        {
            const std::lock_guard<std::mutex> l(m_mutex);
            if (!m_nuevo)
                return;
            m_nuevo = false;
            texto = m_texto;
            hecho = m_hecho;
            total = m_total;
        }
        caja.muestra(texto, hecho, total);
    }

private:
    std::mutex m_mutex;
    QString m_texto;
    int m_hecho = 0, m_total = 0;
    bool m_nuevo = false;
};

// Without an application there is no loop to turn: the work runs here.
void trabajo_sin_caja(const std::function<void(Avance &)> &trabajo)
{
    class Mudo : public Avance {
        void dice(const QString &, int, int) override {}
    } mudo;
    trabajo(mudo);
}

} // namespace

void establece_caja_avance(FabricaCajaAvance fabrica) { g_fabrica = std::move(fabrica); }

bool trabajo_en_curso() { return g_en_curso > 0; }

void trabajo_largo(const QString &titulo, const std::function<void(Avance &)> &trabajo)
{
    if (!QCoreApplication::instance()) {
        trabajo_sin_caja(trabajo);
        return;
    }
    const PunteroEspera espera;
    ++g_en_curso;
    const auto fin = qScopeGuard([] { --g_en_curso; });
    const std::unique_ptr<CajaAvance> caja = g_fabrica ? g_fabrica(titulo) : nullptr;
    QEventLoop bucle;
    AvanceGuardado avance;
    QTimer lectura;
    if (caja) {
        QObject::connect(&lectura, &QTimer::timeout, &bucle, [&] { avance.muestra(*caja); });
        lectura.start(100);
    }
    std::exception_ptr fallo;
    std::atomic<bool> hecho{false};
    std::thread hilo([&] {
        try {
            trabajo(avance);
        } catch (...) {
            fallo = std::current_exception();
        }
        hecho = true;
        QMetaObject::invokeMethod(&bucle, [&bucle] { bucle.quit(); }, Qt::QueuedConnection);
    });
    // What the user types or clicks meanwhile waits in the queue and goes in, in order, afterwards.
    bucle.exec(QEventLoop::ExcludeUserInputEvents);
    // Every loop told to end at once (the program's end) does not stop this one turning: the work
    // may need this thread, and the windows repaint until it is over.
    while (!hecho)
        bucle.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    hilo.join();
    if (fallo)
        std::rethrow_exception(fallo);
}

} // namespace servicios
