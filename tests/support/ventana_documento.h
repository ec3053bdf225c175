// Helpers of the document window tests: a dialog answered as it appears, a window shown active,
// a box left as the user leaves it and a grid cell typed into.
#pragma once

#include "document_windows/frmLineasDocumento.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace prueba {

// Runs f on the next visible top-level window of type T (a modal dialog the code under test opens).
template <typename T> void cuando_aparezca(std::function<void(T *)> f)
{
    auto *t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, t, [t, f] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) {
                t->stop();
                t->deleteLater();
                f(d);
                return;
            }
    });
    t->start();
}

// Shows the window at the size given and waits until it is the active one.
inline void muestra_activa(QWidget *w, const QSize &tam)
{
    w->resize(tam);
    w->show();
    QApplication::setActiveWindow(w);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    QApplication::processEvents();
}

// Focus in, the text typed over the box's own, Tab out.
inline void escribe_caja(QLineEdit *c, const QString &texto)
{
    c->setFocus();
    QApplication::processEvents();
    c->selectAll();
    QTest::keyClicks(c, texto);
    QTest::keyClick(c, Qt::Key_Tab);
    QApplication::processEvents();
}

// The cell made current, its editor opened by the first character, the rest typed and Enter.
inline void escribe_celda(documentos::RejillaLineas *g, int fila, int columna, const QString &texto)
{
    g->setFocus();
    g->situa(fila, columna);
    QTest::keyClicks(g, texto.left(1));
    ASSERT_TRUE(g->editando());
    QTest::keyClicks(g->txtEdit, texto.mid(1));
    QTest::keyClick(g->txtEdit, Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace prueba
