// Long work on a thread of its own, told in a box while the event loop turns.
#include "services/trabajo_largo.h"

#include "services/puntero_espera.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>

#include <exception>
#include <mutex>
#include <thread>

namespace servicios {

namespace {

FabricaCajaAvance g_fabrica;

// The work's word, passed to the box on the thread that shows it. Only the latest word counts:
// a box told late skips what it missed.
class AvanceEnCola : public Avance {
public:
    AvanceEnCola(QObject *receptor, CajaAvance *caja) : m_receptor(receptor), m_caja(caja) {}
    void dice(const QString &texto, int hecho, int total) override
    {
        {
            const std::lock_guard<std::mutex> l(m_mutex);
            m_texto = texto;
            m_hecho = hecho;
            m_total = total;
            if (m_pendiente)
                return;
            m_pendiente = true;
        }
        QMetaObject::invokeMethod(m_receptor, [this] { muestra(); }, Qt::QueuedConnection);
    }
    void muestra()
    {
        QString texto;
        int hecho, total;
        {
            const std::lock_guard<std::mutex> l(m_mutex);
            m_pendiente = false;
            texto = m_texto;
            hecho = m_hecho;
            total = m_total;
        }
        if (m_caja)
            m_caja->muestra(texto, hecho, total);
    }

private:
    QObject *m_receptor;
    CajaAvance *m_caja;
    std::mutex m_mutex;
    QString m_texto;
    int m_hecho = 0, m_total = 0;
    bool m_pendiente = false;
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

void trabajo_largo(const QString &titulo, const std::function<void(Avance &)> &trabajo)
{
    if (!QCoreApplication::instance()) {
        trabajo_sin_caja(trabajo);
        return;
    }
    const PunteroEspera espera;
    const std::unique_ptr<CajaAvance> caja = g_fabrica ? g_fabrica(titulo) : nullptr;
    QEventLoop bucle;
    AvanceEnCola avance(&bucle, caja.get());
    std::exception_ptr fallo;
    std::thread hilo([&] {
        try {
            trabajo(avance);
        } catch (...) {
            fallo = std::current_exception();
        }
        QMetaObject::invokeMethod(&bucle, [&bucle] { bucle.quit(); }, Qt::QueuedConnection);
    });
    // What the user types or clicks meanwhile waits in the queue and goes in, in order, afterwards.
    bucle.exec(QEventLoop::ExcludeUserInputEvents);
    hilo.join();
    if (fallo)
        std::rethrow_exception(fallo);
}

} // namespace servicios
