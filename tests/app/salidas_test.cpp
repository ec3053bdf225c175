// Opening and leaving a window: every menu item and toolbar button of the real main window opens
// its window with the focus in it, and left by each of its exits (Ctrl+S, Esc, its "Salir") it
// leaves no MDI frame behind; and the
// company change and the backup, refused while a window is open, name the windows that hold them.
#include "programa_prueba.h"

#include "platform/desktop/type_ahead.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "shell/ventanas/barra_herramientas.h"
#include "shell/ventanas/despacho.h"
#include "shell/ventanas/menus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace servicios;
using namespace shell;
namespace m = servicios::mensajes_prueba;

namespace {

// Modal windows an item or an exit shows (the cash register entry, a search) are cancelled once
// they have the keyboard, as a user answers them. One cancelled sooner gets its activation after it
// has gone, and with no window manager nothing gives the keyboard back to the main window. A box
// that never gets the keyboard is cancelled all the same after a while, so the walk never hangs.
class CancelaModales : public QObject {
public:
    CancelaModales()
    {
        connect(&m_reloj, &QTimer::timeout, this, [this] {
            QWidget *w = desktop::activeModal();
            if (!w || !w->isVisible())
                return;
            if (m_modal != w) {
                m_modal = w;
                m_visto.start();
            }
            if (w->isActiveWindow() || m_visto.elapsed() > 5000)
                cancela_modal();
        });
        m_reloj.start(10);
    }

private:
    QTimer m_reloj;
    QPointer<QWidget> m_modal;
    QElapsedTimer m_visto;
};

// What stands in the MDI area: one line per frame, "(vacío)" for a frame without its window.
QStringList marcos()
{
    QStringList r;
    for (QMdiSubWindow *s : area_mdi()->subWindowList()) {
        QWidget *w = s->widget();
        if (!w || w->isHidden())
            r << QStringLiteral("(vacío) ") + s->windowTitle();
        else
            r << w->objectName();
    }
    return r;
}

bool hay_marco_vacio()
{
    for (const QString &l : marcos())
        if (l.startsWith(QLatin1String("(vacío)")))
            return true;
    return false;
}

// Whether a control is the window's exit: captioned "Salir", or telling it leaves the window.
bool es_salida(const QString &texto, const QString &consejo)
{
    return QString(texto).remove(QLatin1Char('&')) == QLatin1String("Salir")
           || consejo.contains(QLatin1String("abandona esta ventana"), Qt::CaseInsensitive);
}

// The window's own "Salir": a toolbar command, a menu entry or a button of that caption.
std::function<void()> salir_de(QWidget *v)
{
    for (QAction *a : v->findChildren<QAction *>()) {
        if ((a->objectName() == QLatin1String("salir") || es_salida(a->text(), QString())) && a->isEnabled()) {
            QPointer<QAction> accion(a);
            return [accion] {
                if (accion)
                    accion->trigger();
            };
        }
    }
    for (QAbstractButton *b : v->findChildren<QAbstractButton *>()) {
        if (es_salida(b->text(), b->toolTip()) && b->isVisible() && b->isEnabled()) {
            QPointer<QAbstractButton> boton(b);
            return [boton] {
                if (boton)
                    boton->click();
            };
        }
    }
    return {};
}

class Salidas : public ProgramaPrueba {
protected:
    void prepara() override { prepara_puesto(); }
    void SetUp() override
    {
        ProgramaPrueba::SetUp();
        muestra_menus();
        QTest::qWait(20);
    }

    static QWidget *abierta()
    {
        const QList<QMdiSubWindow *> subs = area_mdi()->subWindowList();
        return subs.size() == 1 ? subs.first()->widget() : nullptr;
    }
    static void vacia_area()
    {
        m::responde_con([](m::Caja &) { return int(No); });
        cierra_todas();
        for (QMdiSubWindow *s : area_mdi()->subWindowList())
            delete s;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m::responde_con({});
    }
};

enum class Salida { CtrlS, Esc, Salir };
const char *nombre_salida(Salida s)
{
    switch (s) {
    case Salida::CtrlS: return "Ctrl+S";
    case Salida::Esc: return "Esc";
    case Salida::Salir: return "Salir";
    }
    return "";
}

} // namespace

TEST_F(Salidas, EveryItemAndButtonLeftByEachExitLeavesNoFrame)
{
    // What opens a window in the MDI area: the menu items and the toolbar buttons.
    struct Entrada {
        QString nombre;
        std::function<void()> abre;
    };
    std::vector<Entrada> entradas;
    for (const Despacho &d : tabla_despacho())
        if (!d.ventana.isEmpty() && !d.modal && item_disponible(d.item)) {
            const QString item = d.item;
            entradas.push_back({item, [item] { elemento_menu(item)->trigger(); }});
        }
    int botones = 0;
    for (QAction *a : principal->findChild<QToolBar *>(QStringLiteral("toolLumbreta"))->actions())
        for (const BotonBarra &b : tabla_botones())
            if (!a->isSeparator() && b.clave == a->objectName() && !b.item.isEmpty() && a->isEnabled()) {
                const Despacho *d = despacho(b.item);
                if (!d || d->modal || d->ventana.isEmpty())
                    continue;
                ++botones;
                QPointer<QAction> accion(a);
                entradas.push_back({QStringLiteral("botón ") + b.clave, [accion] { accion->trigger(); }});
            }
    EXPECT_GE(int(entradas.size()), 150);
    EXPECT_GE(botones, 10);

    QStringList fallos;
    int cerradas[3] = {0, 0, 0};
    QStringList abiertas[3];
    QStringList cerradas_esc, sin_foco;
    for (const Entrada &e : entradas) {
        for (Salida s : {Salida::CtrlS, Salida::Esc, Salida::Salir}) {
            const QString donde = e.nombre + QStringLiteral(" ") + QString::fromLatin1(nombre_salida(s)) + QStringLiteral(": ");
            m::limpia();
            m::responde_con([](m::Caja &) { return int(No); });
            {
                CancelaModales modales;
                e.abre();
                QTest::qWait(20);
                // On a loaded machine a window may show a few events later.
                static_cast<void>(QTest::qWaitFor([] { return abierta() && abierta()->isVisible(); }, 3000));
            }
            QPointer<QWidget> v = abierta();
            if (!v || !v->isVisible()) {
                fallos << donde + QStringLiteral("opened [") + marcos().join(QStringLiteral(", ")) + QLatin1Char(']');
                vacia_area();
                continue;
            }
            // It opens with the keyboard: its keys act at once.
            if (s == Salida::CtrlS) {
                // On a loaded machine the focus may arrive a few events later.
                static_cast<void>(QTest::qWaitFor([&] {
                    const QWidget *f = QApplication::focusWidget();
                    return !v || (f && (f == v || v->isAncestorOf(f)));
                }, 3000));
                if (!v) {
                    fallos << donde + QStringLiteral("closed by itself");
                    vacia_area();
                    continue;
                }
                QWidget *foco = QApplication::focusWidget();
                if (!foco || (foco != v && !v->isAncestorOf(foco)))
                    sin_foco << e.nombre + QStringLiteral(" (") + v->objectName() + QStringLiteral("): focus on ")
                                    + (foco ? QString::fromLatin1(foco->metaObject()->className()) + QLatin1Char(' ') + foco->objectName()
                                            : QStringLiteral("nothing"));
            }
            bool tiene = true;
            {
                CancelaModales modales;
                if (s == Salida::Salir) {
                    const std::function<void()> salir = salir_de(v);
                    tiene = bool(salir);
                    if (salir)
                        salir();
                } else {
                    QWidget *foco = QApplication::focusWidget();
                    if (!foco || (foco != v && !v->isAncestorOf(foco)))
                        foco = v;
                    QTest::keyClick(foco, s == Salida::CtrlS ? Qt::Key_S : Qt::Key_Escape,
                                    s == Salida::CtrlS ? Qt::ControlModifier : Qt::NoModifier);
                }
                QTest::qWait(20);
                // A leaving window may take its frame a few events later on a loaded machine.
                static_cast<void>(QTest::qWaitFor([&] {
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    return !hay_marco_vacio() && (v ? s != Salida::Salir : area_mdi()->subWindowList().isEmpty());
                }, 3000));
            }
            const QString salida = v ? v->objectName() : QString();
            if (hay_marco_vacio())
                fallos << donde + QStringLiteral("left [") + marcos().join(QStringLiteral(", ")) + QLatin1Char(']');
            else if (!v && !area_mdi()->subWindowList().isEmpty())
                fallos << donde + QStringLiteral("left [") + marcos().join(QStringLiteral(", ")) + QLatin1Char(']');
            else if (s == Salida::Salir && !tiene)
                fallos << donde + QStringLiteral("no \"Salir\" in ") + salida;
            else if (s == Salida::Salir && v)
                fallos << donde + QStringLiteral("\"Salir\" left ") + salida + QStringLiteral(" open");
            if (!v) {
                ++cerradas[int(s)];
                if (s == Salida::Esc)
                    cerradas_esc << e.nombre;
            } else if (s != Salida::Esc) {
                abiertas[int(s)] << e.nombre + QStringLiteral(" (") + salida + QLatin1Char(')');
            }
            // Nothing left loaded for the company change: its refusal would name it.
            vacia_area();
            if (ventanas_cargadas() != 1)
                fallos << donde + QStringLiteral("still loaded: ") + ventanas_abiertas().join(QStringLiteral(", "));
        }
    }
    EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << " faults\n" << fallos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(sin_foco.isEmpty()) << sin_foco.join(QLatin1Char('\n')).toStdString();
    // Ctrl+S leaves every window but the few whose exit is a button alone; Esc leaves those that
    // give it (the remittance's "Salir" is its cancel button).
    const QStringList sin_ctrl_s = {QStringLiteral("frmTablaDescuentos"), QStringLiteral("frmEmisionRecibos"),
                                    QStringLiteral("frmOpcionesGenerales")};
    for (const QString &a : abiertas[int(Salida::CtrlS)])
        EXPECT_TRUE(sin_ctrl_s.contains(a.section(QLatin1Char('('), 1).chopped(1))) << a.toStdString();
    EXPECT_GE(cerradas[int(Salida::CtrlS)], int(entradas.size()) - 4);
    EXPECT_TRUE(cerradas_esc.contains(QStringLiteral("mnuUtiEmisionRecibos")));
    EXPECT_EQ(cerradas[int(Salida::Salir)], int(entradas.size())) << abiertas[int(Salida::Salir)].join(QLatin1Char('\n')).toStdString();
}

// The company change and the backup wait for the windows to close and name them; a frame whose
// window has gone holds nothing.
TEST_F(Salidas, RefusalsNameTheWindowsThatHoldThem)
{
    m::responde_con([](m::Caja &) { return int(No); });
    ejecuta_item(QStringLiteral("mnuFicClientes"));
    ejecuta_item(QStringLiteral("mnuVenPresupuestos"));
    QTest::qWait(20);
    ASSERT_EQ(area_mdi()->subWindowList().size(), 2);
    QStringList titulos;
    for (QMdiSubWindow *s : area_mdi()->subWindowList())
        titulos << s->widget()->windowTitle();
    m::limpia();
    ejecuta_item(QStringLiteral("mnuEmpSeleccion"));
    ASSERT_FALSE(m::registro().isEmpty());
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Debe salir primero de todas las ventanas abiertas.\n\nVentanas abiertas:\n  ")
                                     + titulos.join(QStringLiteral("\n  ")));
    m::limpia();
    ejecuta_item(QStringLiteral("mnuFicCopiasSeguridad"));
    ASSERT_FALSE(m::registro().isEmpty());
    EXPECT_EQ(m::ultima().texto,
              QStringLiteral("Debe cerrar primero todas las ventanas para hacer copias de seguridad.\n\nVentanas abiertas:\n  ")
                  + titulos.join(QStringLiteral("\n  ")));

    // A frame left without its window (deleted behind the registry's back) goes and counts for nothing.
    QPointer<QMdiSubWindow> primero = area_mdi()->subWindowList().first();
    delete primero->widget();
    EXPECT_EQ(ventanas_abiertas(), QStringList{titulos.last()});
    EXPECT_TRUE(QTest::qWaitFor([&] { return primero.isNull(); }, 2000));

    // The last one left by its own exit: the company change goes ahead.
    QPointer<QWidget> ultima = area_mdi()->subWindowList().first()->widget();
    salir_de(ultima)();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area_mdi()->subWindowList().isEmpty());
    EXPECT_EQ(ventanas_cargadas(), 1);
    m::responde_con({});
}

// Chosen from the menu, the print-format designer has the keyboard as it opens, as every window has,
// with no format stored and with one.
TEST_F(Salidas, TheDesignerOpensWithTheFocusInIt)
{
    principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
    const auto abre = [] {
        ejecuta_item(QStringLiteral("mnuUtiFormatosImpresion"));
        QMdiSubWindow *sub = area_mdi()->activeSubWindow();
        return QPointer<QWidget>(sub ? sub->widget() : nullptr);
    };
    const auto con_foco = [](const QPointer<QWidget> &v) {
        return QTest::qWaitFor([&] {
            QWidget *foco = QApplication::focusWidget();
            return v && foco && (foco == v || v->isAncestorOf(foco));
        }, 2000);
    };
    QPointer<QWidget> v = abre();
    ASSERT_TRUE(v);
    ASSERT_TRUE(con_foco(v));
    // Typed at once: a new format, saved, and left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // the proposed code, then the name
    QTest::keyClicks(QApplication::focusWidget(), "Factura");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.isNull(); }, 2000)) << (m::registro().isEmpty() ? "" : m::ultima().texto.toStdString());
    EXPECT_TRUE(area_mdi()->subWindowList().isEmpty());
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Formatos Impresion Documentos\"")).toInt(), 1);

    v = abre();
    ASSERT_TRUE(v);
    EXPECT_TRUE(con_foco(v)) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : v.data(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.isNull(); }, 2000));
}
