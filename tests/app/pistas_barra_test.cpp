// The toolbar hints of every window follow the mouse onto the buttons: the pointer resting on a
// button writes what the bar writes for that point, offscreen and with the real pointer on a real
// display (Xvfb, a window manager and xdotool).
#include "programa_prueba.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/ventana_registro.h"
#include "services/mensajes.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using namespace servicios;

namespace {

class PistasBarra : public RegistroPrueba {
protected:
    // For every window opened as its menu opens it, every enabled button of its toolbars: the hint
    // the bar writes for a move at the button's middle, and what the pointer brought there by
    // lleva (in the button's coordinates) leaves. Answers the faults; vistas counts the windows whose
    // bars write a hint, with their titles in nombres.
    QStringList recorre(const std::function<void(QToolButton *, QPoint)> &lleva, int &vistas, QStringList &nombres)
    {
        QStringList fallos;
        const QString Nada = QStringLiteral("·");
        for (const Apertura &a : aperturas()) {
            mensajes_prueba::limpia();
            QPointer<Ventana> v = abre(a.nombre, a.miembros, a.modal, a.despacho);
            if (!v || !v->isVisible())
                continue;
            bool con_pistas = false;
            const auto recorre_barra = [&](QToolBar *barra) {
                for (QAction *accion : barra->actions()) {
                    auto *boton = qobject_cast<QToolButton *>(barra->widgetForAction(accion));
                    if (!v || !boton || !boton->isVisible() || !boton->isEnabled())
                        continue;
                    const QPoint centro = boton->rect().center();
                    escribe_mensaje(Nada);
                    const QPointF en_barra = boton->mapTo(barra, centro);
                    QMouseEvent m(QEvent::MouseMove, en_barra, barra->mapToGlobal(en_barra), Qt::NoButton, Qt::NoButton,
                                  Qt::NoModifier);
                    QApplication::sendEvent(barra, &m);
                    const QString esperada = texto_mensaje();
                    if (esperada == Nada || esperada.isEmpty())
                        continue;
                    con_pistas = true;
                    escribe_mensaje(Nada);
                    lleva(boton, centro);
                    if (!QTest::qWaitFor([&] { return texto_mensaje() == esperada; }, 1000))
                        fallos << a.titulo() + QStringLiteral(" \"") + accion->toolTip() + QStringLiteral("\": \"") + texto_mensaje() +
                                      QStringLiteral("\" instead of \"") + esperada + QLatin1Char('"');
                }
            };
            // As it opens, then with a new record begun (its save and cancel buttons enabled).
            for (QToolBar *barra : v->findChildren<QToolBar *>())
                if (barra->isVisible())
                    recorre_barra(barra);
            for (QPointer<QToolBar> barra : v->findChildren<QToolBar *>()) {
                QAction *anadir = barra ? boton_comando(barra, QStringLiteral("añadir")) : nullptr;
                if (!anadir || !anadir->isEnabled() || !barra->isVisible() || !boton_comando(barra, QStringLiteral("guardar")))
                    continue;
                anadir->trigger();
                QApplication::processEvents();
                if (barra)
                    recorre_barra(barra);
            }
            if (con_pistas) {
                ++vistas;
                nombres << a.nombre;
            }
            cierra(v);
        }
        return fallos;
    }
};

} // namespace

// Offscreen: the platform's move onto each button in turn.
TEST_F(PistasBarra, TheMouseOnAButtonWritesItsHint)
{
    int vistas = 0;
    QStringList nombres;
    const QStringList fallos = recorre([](QToolButton *b, QPoint p) {
        // From outside the bar, so that each button is entered anew.
        QTest::mouseMove(b->window(), QPoint(1, 1));
        QTest::mouseMove(b, p);
    }, vistas, nombres);
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(vistas, 20);
    EXPECT_TRUE(nombres.contains(QStringLiteral("frmFacturarCliente")));
}

// On a real display with a window manager, the real pointer moved by xdotool onto each button.
TEST_F(PistasBarra, TheRealPointerRestingOnAButtonWritesItsHint)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a real display: QT_QPA_PLATFORM=xcb under Xvfb with a window manager";
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    const auto mueve = [&](QPoint global) {
        QProcess::execute(xdotool, {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
    };
    int vistas = 0;
    QStringList nombres;
    const QStringList fallos = recorre([&](QToolButton *b, QPoint p) {
        mueve(b->window()->mapToGlobal(QPoint(2, 2)));
        QTest::qWait(30);
        mueve(b->mapToGlobal(p));
    }, vistas, nombres);
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(vistas, 20);
    EXPECT_TRUE(nombres.contains(QStringLiteral("frmFacturarCliente")));
}
