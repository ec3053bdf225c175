// The event loop watched while long work runs (an opening, a backup, a repair): whether it kept
// turning, the windows repainting, and what the box of long work said.
#pragma once

#include "platform/db/database.h"
#include "support/pagina_danada.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace prueba {

// Watches the event loop while long work runs: a timer's ticks, the longest time between two, the
// paints of a window asked on each tick, and when the box of long work first stood on screen and
// what it said.
class VigiaBucle : public QObject {
public:
    explicit VigiaBucle(QWidget *ventana) : m_ventana(ventana)
    {
        ventana->installEventFilter(this);
        connect(&m_tic, &QTimer::timeout, this, [this] { tic(); });
        m_tic.start(10);
        m_reloj.start();
    }
    // The longest stretch without a tick, up to now, and the longest while the box stood.
    qint64 hueco_mayor() const { return std::max(m_hueco, m_reloj.elapsed() - m_ultimo); }
    qint64 hueco_con_caja = 0;
    int pinturas = 0;
    qint64 caja_vista_en = -1;   // ms after the watch began
    QStringList dichos;

private:
    void tic()
    {
        const qint64 t = m_reloj.elapsed();
        m_hueco = std::max(m_hueco, t - m_ultimo);
        if (m_ventana)
            m_ventana->update();
        bool caja = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmAvance" && w->isVisible()) {
                caja = true;
                if (caja_vista_en < 0)
                    caja_vista_en = t;
                if (auto *e = w->findChild<QLabel *>("etiTexto"); e && !dichos.contains(e->text()))
                    dichos << e->text();
            }
        if (caja && m_caja)
            hueco_con_caja = std::max(hueco_con_caja, t - m_ultimo);
        m_caja = caja;
        m_ultimo = t;
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_ventana && e->type() == QEvent::Paint)
            ++pinturas;
        return false;
    }
    QPointer<QWidget> m_ventana;
    QTimer m_tic;
    QElapsedTimer m_reloj;
    qint64 m_ultimo = 0, m_hueco = 0;
    bool m_caja = false;
};

// A company made large: a table of filas rows of text with an index on it, which takes a while to
// copy and to read whole.
inline void agranda_empresa(const QString &ruta, int filas = 150000)
{
    auto d = db::Database::open(ruta);
    d->execute(QStringLiteral("CREATE TABLE Relleno (n INTEGER PRIMARY KEY, texto TEXT)"));
    d->execute(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?) "
                              "INSERT INTO Relleno SELECT i, printf('%06d una línea de un documento cualquiera', i) FROM s"),
               {filas});
    d->execute(QStringLiteral("CREATE INDEX \"Relleno Texto\" ON Relleno (texto)"));
    d->close();
}

// The large company damaged in the middle of a table that comes after the large one, so that what
// reads it whole reads the large table first. The damaged page; 0 when none could be damaged.
inline qint64 estropea_tras_relleno(const QString &ruta)
{
    {
        auto d = db::Database::open(ruta);
        d->execute(QStringLiteral("CREATE TABLE Zeta (\"Codigo\" INTEGER PRIMARY KEY, \"Texto\" TEXT)"));
        d->close();
    }
    return estropea_pagina_central(ruta, QStringLiteral("Zeta"), QStringLiteral("Texto"));
}

inline bool contiene(const QStringList &dichos, const QString &texto)
{
    return std::any_of(dichos.begin(), dichos.end(), [&](const QString &d) { return d.contains(texto); });
}

} // namespace prueba
