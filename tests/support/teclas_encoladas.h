// Keys of a typist faster than the windows: posted all at once to the widget that has the focus
// now, as the window system queues them, rather than sent one by one.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace prueba {

inline void encola(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &t = QString())
{
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, k, m, t));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, k, m, t));
}

// Plain ASCII text, a key a character.
inline void encola(QWidget *w, const QString &texto)
{
    for (const QChar c : texto)
        encola(w, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
}

} // namespace prueba
