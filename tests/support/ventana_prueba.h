// Windows opened as the menus open them: deleted when they close, watched by a guarded pointer
// taken before any event runs, so a window that closes itself at once reads as null, never as
// freed memory.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace prueba {

// Shows a new W, deleted on close, and lets its first events run for ms.
template <class W>
QPointer<W> abre_ventana(int ms = 20)
{
    QPointer<W> w = new W;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QTest::qWait(ms);
    return w;
}

// Brings the window of w up as the active one, as the user does, and waits until the window system
// says it is: false when it never becomes active.
[[nodiscard]] inline bool activa_ventana(QWidget *w)
{
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Types texto into the focused box key by key, or pastes it there (Ctrl+V of the clipboard), and
// lets what the box does about it run.
inline void teclea_o_pega(QLineEdit *caja, const QString &texto, bool pegado)
{
    if (pegado) {
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(caja, texto);
    }
    QApplication::processEvents();
}

} // namespace prueba
