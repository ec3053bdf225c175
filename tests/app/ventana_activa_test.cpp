// The keyboard in the main window as a user types: windows opened through the menus' access keys
// take the keys typed at once, closing one gives the keyboard back to the window it was opened
// from, and a window closed without a change asks nothing.
#include "programa_prueba.h"

#include "masters/frmFichero.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "support/teclado.h"
#include "support/ventana_documento.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <vector>

using namespace servicios;
namespace m = servicios::mensajes_prueba;

namespace {

class VentanaActiva : public RegistroPrueba {
protected:
    // A menu entry chosen by its keys: Alt and the menu's letter, then each letter on the way.
    void elige(const std::vector<Qt::Key> &letras)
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

// The document windows opened by their menu's keys on a stored document have the keyboard in their
// first box that takes text: the digit typed at once replaces what it shows. "Facturar un cliente"
// and "Registrar Albaranes", all boxes disabled until a new invoice is started, take Ctrl+D at once
// and the series typed next replaces the one proposed.
TEST_F(VentanaActiva, AWindowOpenedByTheKeysTakesTheKeysTypedAtOnce)
{
    cliente(1, QStringLiteral("Cliente Uno"));
    inserta("Proveedores", {{"Codigo", 1}, {"Razon Social", "Proveedor Uno"}});
    struct Caso {
        const char *que;
        std::vector<Qt::Key> teclas;
        const char *tipo;   // the stored document's type; none: a run window
        const char *caja;   // the box that takes the keys
    };
    const Caso casos[] = {
        {"Presupuestos", {Qt::Key_V, Qt::Key_P}, "Presupuestos de Venta", "bdCampo1"},
        {"Facturas de Venta", {Qt::Key_V, Qt::Key_F}, "Facturas de Venta", "bdCampo1"},
        {"Albaranes de Compra", {Qt::Key_C, Qt::Key_A}, "Albaranes de Compra", "bdCampo1"},
        {"Facturas de Compra", {Qt::Key_C, Qt::Key_F}, "Facturas de Compra", "bdCampo1"},
        {"Facturar un cliente", {Qt::Key_V, Qt::Key_C}, nullptr, "bdCampo24"},
        {"Registrar Albaranes", {Qt::Key_C, Qt::Key_R}, nullptr, "bdCampo24"},
    };
    for (const Caso &c : casos)
        if (c.tipo)
            cabecera(QString::fromLatin1(c.tipo), 2400001, 2,
                     {{QString::fromLatin1(QByteArray(c.tipo).contains("Compra") ? "Proveedor" : "Cliente"), 1},
                      {"Fecha", QDate(2024, 5, 6)}});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        elige(c.teclas);
        QPointer<QWidget> v = activa();
        ASSERT_TRUE(v);
        if (!c.tipo)
            prueba::tecla(Qt::Key_D, Qt::ControlModifier);
        QWidget *foco = QApplication::focusWidget();
        EXPECT_TRUE(dentro(foco, v) && foco != v) << prueba::enfocado().toStdString();
        EXPECT_EQ(prueba::enfocado(), QString::fromLatin1(c.caja));
        auto *caja = qobject_cast<QLineEdit *>(foco);
        ASSERT_TRUE(caja);
        // What the box shows is replaced by what is typed.
        QApplication::processEvents();
        prueba::teclea("7");
        EXPECT_EQ(caja->text(), QStringLiteral("7"));
        m::responde_con([](m::Caja &) { return int(No); });
        marco(v)->close();
        QTest::qWait(50);
        m::responde_con({});
    }
}

// In a stored sales or purchase invoice with the focus in its customer or supplier box, a menu
// chosen by its keys (Tesorería › Cajas) is no leaving of the box: no credit-risk warning, and the
// menu's window opens. Leaving the box for another box of the invoice warns.
TEST_F(VentanaActiva, AMenuChosenFromThePartyBoxIsNoLeavingOfIt)
{
    const bool avisar = G.AvisarRiesgo;
    G.AvisarRiesgo = true;
    articulo(QStringLiteral("EX"), QStringLiteral("Exento"));
    cliente(5, QStringLiteral("Con riesgo"), {{"Riesgo", 100.0}});
    inserta("Proveedores", {{"Codigo", 5}, {"Razon Social", "Con riesgo"}, {"Riesgo", 100.0}});
    documento(QStringLiteral("Facturas de Venta"), 2400001, QDate(2024, 5, 6), QStringLiteral("Cliente"), 5, {{"EX", 1, 200}});
    documento(QStringLiteral("Facturas de Compra"), 2400001, QDate(2024, 5, 6), QStringLiteral("Proveedor"), 5, {{"EX", 1, 200}});
    const std::pair<const char *, std::vector<Qt::Key>> casos[] = {{"Facturas de Venta", {Qt::Key_V, Qt::Key_F}},
                                                                   {"Facturas de Compra", {Qt::Key_C, Qt::Key_F}}};
    for (const auto &[que, teclas] : casos) {
        SCOPED_TRACE(que);
        elige(teclas);
        QPointer<QWidget> v = activa();
        ASSERT_TRUE(v);
        QPointer<QLineEdit> tercero = v->findChild<QLineEdit *>(QStringLiteral("bdCampo4"));
        ASSERT_TRUE(tercero);
        ASSERT_EQ(tercero->text(), QStringLiteral("5"));
        tercero->setFocus();
        QTest::qWait(20);
        m::limpia();
        elige({Qt::Key_T, Qt::Key_C});
        QTest::qWait(50);
        EXPECT_TRUE(prueba::avisos_riesgo().isEmpty()) << prueba::avisos_riesgo().join(QLatin1Char('\n')).toStdString();
        QPointer<QWidget> cajas = activa();
        ASSERT_TRUE(cajas);
        EXPECT_EQ(cajas->objectName(), QStringLiteral("frmCajas"));
        prueba::tecla(Qt::Key_S, Qt::ControlModifier);
        QTest::qWait(80);
        ASSERT_EQ(activa(), v.data());
        tercero->setFocus();
        QTest::qWait(20);
        m::limpia();
        prueba::tecla(Qt::Key_Tab);
        QTest::qWait(50);
        EXPECT_EQ(prueba::avisos_riesgo().size(), 1);
        m::responde_con([](m::Caja &) { return int(No); });
        marco(v)->close();
        QTest::qWait(50);
        m::responde_con({});
    }
    G.AvisarRiesgo = avisar;
}

// "Copias de Seguridad", opened from its menu, has the keyboard in its folder box, the folder
// selected, and each of its exits leaves it: Esc, a click on its "Salir", Ctrl+S.
TEST_F(VentanaActiva, TheBackupWindowOpensInItsFolderBoxAndEachExitLeavesIt)
{
    for (const char *salida : {"Esc", "Salir", "Ctrl+S"}) {
        SCOPED_TRACE(salida);
        QString foco, seleccion, texto;
        bool rescatada = false;
        QPointer<QWidget> v;
        QTimer::singleShot(0, [&] {
            static_cast<void>(QTest::qWaitFor([&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("frmCopiaSeguridad") && w->isVisible())
                        v = w;
                return v && QApplication::focusWidget();
            }, 3000));
            if (!v)
                return;
            QTest::qWait(50);
            QWidget *f = QApplication::focusWidget();
            foco = f ? f->objectName() : QString();
            if (auto *caja = qobject_cast<QLineEdit *>(f)) {
                seleccion = caja->selectedText();
                texto = caja->text();
            }
            if (!qstrcmp(salida, "Salir")) {
                auto *barra = v->findChild<QToolBar *>(QStringLiteral("toolFichero"));
                QAction *a = v->findChild<QAction *>(QStringLiteral("salir"));
                if (barra && a && barra->widgetForAction(a))
                    QTest::mouseClick(barra->widgetForAction(a), Qt::LeftButton);
            } else {
                QTest::keyClick(f && v->isAncestorOf(f) ? f : v.data(), !qstrcmp(salida, "Esc") ? Qt::Key_Escape : Qt::Key_S,
                                !qstrcmp(salida, "Esc") ? Qt::NoModifier : Qt::ControlModifier);
            }
            QTest::qWait(50);
            // One left open is closed from here, so that the test goes on.
            if (v && v->isVisible()) {
                rescatada = true;
                v->close();
            }
        });
        shell::ejecuta_item(QStringLiteral("mnuFicCopiasSeguridad"));
        EXPECT_EQ(foco, QStringLiteral("bdCampo0"));
        EXPECT_FALSE(texto.isEmpty());
        EXPECT_EQ(seleccion, texto);
        EXPECT_FALSE(rescatada);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(v.isNull());
    }
}

} // namespace
