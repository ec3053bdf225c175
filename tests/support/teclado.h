// Typing with QTest as a keyboard types: only into the window that has the keyboard.
#pragma once

#include "services/ventanas/ayudas_ventana.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QWidget>

namespace prueba {

// QTest hands a key to a widget at once, a keyboard to the window the window system gave the focus.
// A dialog just shown, or the window under one that just closed, has it only once the window system
// says so, and its keys go in after what its focus set off (a box selects its text): both before
// typing there.
inline bool espera_teclado(QWidget *w)
{
    const bool activa = QTest::qWaitForWindowActive(w->window());
    QApplication::processEvents();
    return activa;
}

// Keys as a keyboard gives them: each to the control that has the focus when it comes, none waited for.
inline void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), k, m);
}
inline void intro(int veces = 1)
{
    for (int i = 0; i < veces; ++i)
        tecla(Qt::Key_Return);
}
inline void teclea(const char *texto)
{
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(texto));
}

// The name of the control with the focus: a tab widget's bar reads as the tab widget.
inline QString enfocado()
{
    QWidget *f = QApplication::focusWidget();
    if (!f)
        return QString();
    if (qobject_cast<QTabBar *>(f) && f->parentWidget())
        return f->parentWidget()->objectName();
    return f->objectName();
}

// The hint the mouse over the toolbar at x writes in the status bar.
inline QString pista_barra(QToolBar *barra, int x)
{
    const QPointF p(x, barra->height() / 2);
    QMouseEvent e(QEvent::MouseMove, p, barra->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(barra, &e);
    return servicios::texto_mensaje();
}

// The middle of the toolbar's button clave; -1 when it has none.
inline int centro_boton(QToolBar *barra, const char *clave)
{
    for (QAction *a : barra->actions())
        if (a->objectName() == QString::fromUtf8(clave))
            return barra->actionGeometry(a).center().x();
    return -1;
}

} // namespace prueba
