// Message boxes on screen answered as a reader answers them: each once it has stood long enough to
// be read, by a key typed then; a box that closes before is logged as taken by keys typed before it.
#pragma once

#include "support/teclas_encoladas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace prueba {

class CajasVistas {
public:
    // The keys that answer the boxes, in the order they show; a box past them is answered by Esc.
    // With `responde`, only the boxes whose text it takes are answered and logged; the others are
    // left to the keys typed before them.
    explicit CajasVistas(QList<Qt::Key> respuestas, std::function<bool(const QString &)> responde = {})
        : m_respuestas(std::move(respuestas)), m_responde(std::move(responde))
    {
        QObject::connect(&m_reloj, &QTimer::timeout, [this] { mira(); });
        m_reloj.start(10);
    }
    // The texts of the boxes seen, in order.
    QStringList vistas;
    bool abierta() const { return m_caja; }

private:
    // A reader stops this long once a box shows before answering it.
    static constexpr int kLeidaMs = 700;
    void mira()
    {
        if (m_caja && m_caja->isVisible()) {
            if (!m_respondida && m_desde.elapsed() >= kLeidaMs) {
                m_respondida = true;
                const qsizetype n = m_respondidas++;
                encola(m_caja->windowHandle(), n < m_respuestas.size() ? m_respuestas[n] : Qt::Key_Escape);
            }
            return;
        }
        if (m_caja && !m_respondida)
            vistas << QStringLiteral("(cerrada por teclas de antes)");
        m_caja = nullptr;
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QMessageBox *>(v); b && b->isVisible() && (!m_responde || m_responde(b->text()))) {
                m_caja = b;
                vistas << b->text();
                m_desde.start();
                m_respondida = false;
            }
    }
    QList<Qt::Key> m_respuestas;
    std::function<bool(const QString &)> m_responde;
    qsizetype m_respondidas = 0;
    QTimer m_reloj;
    QPointer<QMessageBox> m_caja;
    QElapsedTimer m_desde;
    bool m_respondida = false;
};

} // namespace prueba
