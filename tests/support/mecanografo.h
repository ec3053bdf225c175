// A typist at the keyboard, with the event loop running: keys typed one by one at a pace, each into
// the window that has the keyboard when it is typed, as the window system sends them; and the message
// boxes on screen answered as a reader answers them, once the box has stood long enough to be read
// and the typist has stopped typing. Every box seen is logged, answered or not; past the time given,
// the boxes still on screen are closed (and logged), so that a test never waits for ever.
#pragma once

#include "platform/desktop/type_ahead.h"
#include "support/teclas_encoladas.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <functional>

namespace prueba {

// The paces a typist who does not look keeps, from a burst to 400 ms a key.
struct Ritmo {
    const char *nombre;
    int min, max;
};
inline constexpr Ritmo kRitmos[] = {{"a burst", 15, 15}, {"60-120 ms", 60, 120}, {"150-250 ms", 150, 250}, {"250-400 ms", 250, 400}};

class Mecanografo {
public:
    // Each key typed minMs to maxMs after the one before (the same: a steady pace).
    Mecanografo(int minMs, int maxMs, int plazoMs = 30000, quint32 semilla = 1)
        : m_min(minMs), m_max(maxMs), m_plazo(plazoMs), m_azar(semilla)
    {
        QObject::connect(&m_reloj, &QTimer::timeout, [this] { paso(); });
        m_reloj.start(5);
        m_ultima.start();
        m_desdeInicio.start();
    }

    // Plain ASCII text, a key a character ('\r' is Enter), or one named key.
    void teclea(const QString &texto)
    {
        for (const QChar c : texto)
            if (c == QLatin1Char('\r'))
                tecla(Qt::Key_Return, QStringLiteral("\r"));
            else
                tecla(Qt::Key(c.toUpper().unicode()), QString(c));
    }
    void tecla(Qt::Key k, const QString &texto = QString(), Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        m_pasos.push_back({k, m, texto, {}});
    }
    // Waits for a box whose text holds `caja` (or a dialog whose title does), reads it and answers it
    // with the key (and the text it types, if any).
    void responde(const QString &caja, Qt::Key k, const QString &texto = QString()) { m_pasos.push_back({k, Qt::NoModifier, texto, caja}); }

    bool terminado() const { return m_pasos.empty(); }
    // Waits until every key is typed, no modal window stands and `listo` holds, then a moment for
    // the last keys; true when that came in time. The boxes still on screen are closed then.
    bool acaba(const std::function<bool()> &listo = {})
    {
        const bool hecho = QTest::qWaitFor([&] { return terminado() && !desktop::activeModal() && (!listo || listo()); }, m_plazo + 5000);
        QTest::qWait(300);
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QMessageBox *>(v); b && b->isVisible())
                b->reject();
        return hecho;
    }
    // The boxes seen, in order of showing.
    QStringList vistas;

private:
    // A reader stops this long once a box shows, and after the last key typed, before answering it.
    static constexpr int kLeidaMs = 700;
    struct Paso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        QString texto;
        QString caja;
    };
    void mira_cajas()
    {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QMessageBox *>(v); b && b->isVisible() && !m_vistas.contains(b)) {
                m_vistas << b;
                vistas << b->text();
            }
        m_vistas.removeAll(nullptr);
    }
    void paso()
    {
        mira_cajas();
        if (m_desdeInicio.elapsed() > m_plazo) {
            m_pasos.clear();
            for (QWidget *v : QApplication::topLevelWidgets())
                if (auto *b = qobject_cast<QMessageBox *>(v); b && b->isVisible()) {
                    vistas << QStringLiteral("(cerrada por el plazo)");
                    b->reject();
                }
            return;
        }
        if (m_pasos.empty())
            return;
        const Paso p = m_pasos.front();
        if (p.caja.isEmpty()) {
            if (m_ultima.elapsed() < m_espera)
                return;
            QWindow *v = QGuiApplication::focusWindow();
            if (!v && QApplication::activeWindow())
                v = QApplication::activeWindow()->windowHandle();
            if (!v)
                return;
            m_pasos.pop_front();
            escribe(v, p);
            return;
        }
        QWidget *caja = nullptr;
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QMessageBox *>(v); b ? b->text().contains(p.caja) : v->windowTitle().contains(p.caja))
                if (v->isVisible() && qobject_cast<QDialog *>(v))
                    caja = v;
        if (caja != m_caja) {
            m_caja = caja;
            m_desde.start();
        }
        if (!caja || m_desde.elapsed() < kLeidaMs || m_ultima.elapsed() < kLeidaMs)
            return;
        m_pasos.pop_front();
        m_caja = nullptr;
        escribe(caja->windowHandle(), p);
    }
    // Queued, as the window system queues it: a key that opens a box does not hold back the next.
    void escribe(QWindow *v, const Paso &p)
    {
        m_ultima.start();
        m_espera = m_min + int(m_azar.bounded(quint32(m_max - m_min + 1)));
        encola(v, p.tecla, p.mod, p.texto);
    }

    int m_min, m_max, m_plazo;
    QRandomGenerator m_azar;
    std::deque<Paso> m_pasos;
    QTimer m_reloj;
    QElapsedTimer m_desdeInicio;
    QElapsedTimer m_ultima;   // since the last key typed
    int m_espera = 0;
    QPointer<QWidget> m_caja;
    QElapsedTimer m_desde;    // since m_caja showed
    QList<QPointer<QMessageBox>> m_vistas;
};

} // namespace prueba
