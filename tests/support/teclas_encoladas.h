// Keys of a typist faster than the windows: posted all at once, as the window system queues them,
// rather than sent one by one: to the widget that has the focus now, or to a window, where each
// goes in as a typed key does (its shortcuts, then the focus it finds there when it arrives).
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace prueba {

inline void encola(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &t = QString())
{
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, k, m, t));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, k, m, t));
}

inline void encola(QWindow *v, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &t = QString())
{
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
        QMetaObject::invokeMethod(
            v,
            [v = QPointer<QWindow>(v), tipo, k, m, t] {
                if (v)
                    qt_handleKeyEvent(v, tipo, k, m, t);
            },
            Qt::QueuedConnection);
}

// Plain ASCII text, a key a character; '\r' is Enter.
template <typename Destino> void encola(Destino *d, const QString &texto)
{
    for (const QChar c : texto)
        encola(d, c == QLatin1Char('\r') ? Qt::Key_Return : Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
}

} // namespace prueba
