// The keyboard in the main window as a user types: windows opened through the menus' access keys
// take the keys typed at once, closing one gives the keyboard back to the window it was opened
// from, and a window closed without a change asks nothing.
#include "programa_prueba.h"

#include "masters/frmFichero.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "support/teclado.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace servicios;
namespace m = servicios::mensajes_prueba;

namespace {

class VentanaActiva : public RegistroPrueba {
protected:
    // A menu entry chosen by its keys: Alt and the menu's letter, then each letter on the way.
    void elige(std::initializer_list<Qt::Key> letras)
    {
        auto it = letras.begin();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : principal, *it, Qt::AltModifier);
        for (++it; it != letras.end(); ++it) {
            QWidget *menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            QTest::keyClick(menu, *it);
        }
        QTest::qWait(20);
        // Without a window manager the closed menu may stay the active window: the main window is
        // given back as a window manager gives it.
        if (QApplication::activeWindow() != principal) {
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            QApplication::setActiveWindow(principal);
            QT_WARNING_POP
        }
        QTest::qWait(60);
    }
    QWidget *activa() const
    {
        QMdiSubWindow *sub = principal->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    static bool dentro(const QWidget *w, const QWidget *ventana) { return w && (w == ventana || ventana->isAncestorOf(w)); }
};

// "Tipos de Impuestos" opened while in "Artículos" ("Clientes" opened before it) and closed with
// Ctrl+S gives the keyboard back to "Artículos": Ctrl+D there starts an article, not a customer.
TEST_F(VentanaActiva, ClosingAWindowGivesTheKeyboardBackToTheOneItWasOpenedFrom)
{
    elige({Qt::Key_F, Qt::Key_C});
    QPointer<QWidget> clientes = activa();
    ASSERT_TRUE(clientes);
    EXPECT_EQ(clientes->objectName(), QStringLiteral("frmClientes"));
    elige({Qt::Key_F, Qt::Key_A});
    QPointer<QWidget> articulos = activa();
    ASSERT_TRUE(articulos);
    EXPECT_EQ(articulos->objectName(), QStringLiteral("frmArticulos"));
    elige({Qt::Key_F, Qt::Key_G, Qt::Key_T});
    QPointer<QWidget> impuestos = activa();
    ASSERT_TRUE(impuestos);
    EXPECT_EQ(impuestos->objectName(), QStringLiteral("frmTiposImpuestos"));
    ASSERT_TRUE(dentro(QApplication::focusWidget(), impuestos));
    prueba::tecla(Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(80);
    EXPECT_TRUE(impuestos.isNull() || !impuestos->isVisible());
    EXPECT_EQ(activa(), articulos.data()) << (activa() ? activa()->objectName().toStdString() : "none");
    ASSERT_TRUE(dentro(QApplication::focusWidget(), articulos)) << prueba::enfocado().toStdString();
    prueba::tecla(Qt::Key_D, Qt::ControlModifier);
    QTest::qWait(20);
    auto *a = qobject_cast<maestros::frmFichero *>(articulos.data());
    auto *c = qobject_cast<maestros::frmFichero *>(clientes.data());
    ASSERT_TRUE(a && c);
    EXPECT_TRUE(a->Añadiendo);
    EXPECT_FALSE(c->Añadiendo);
}

// "Tesorería › Cajas" on a register whose opening balance is 200: Tab through "Saldo Inicial" (shown
// again as 200,00) and close: nothing was typed, so nothing is asked and nothing is written.
TEST_F(VentanaActiva, LeavingAnAmountUnchangedAsksNothingOnClosing)
{
    bd->execute(QStringLiteral("UPDATE \"Cajas\" SET \"Saldo Inicial\" = 200 WHERE \"Codigo\" = 1"));
    elige({Qt::Key_T, Qt::Key_C});
    QPointer<QWidget> cajas = activa();
    ASSERT_TRUE(cajas);
    ASSERT_EQ(cajas->objectName(), QStringLiteral("frmCajas"));
    auto *f = qobject_cast<maestros::frmFichero *>(cajas.data());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->texto(4), QStringLiteral("200"));
    m::limpia();
    prueba::tecla(Qt::Key_Tab);
    prueba::tecla(Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(f->texto(4), QStringLiteral("200,00"));
    EXPECT_FALSE(f->Modificando);
    prueba::tecla(Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
    EXPECT_TRUE(cajas.isNull() || !cajas->isVisible());
}

} // namespace
