// The listings, reports and labels menus of the real main window with every subsystem's windows:
// each item stands enabled and, chosen, opens its window.
#include "programa_prueba.h"
#include "platform/desktop/type_ahead.h"

#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "shell/ventanas/despacho.h"
#include "shell/ventanas/menus.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

using namespace servicios;
using namespace shell;
namespace m = servicios::mensajes_prueba;

namespace {

// A window's class without its namespace.
QString clase(const QObject *o)
{
    const QString c = QString::fromLatin1(o->metaObject()->className());
    return c.mid(c.lastIndexOf(QLatin1Char(':')) + 1);
}

// The items of a menu and of its submenus, in menu order.
void items_de(QMenu *menu, std::vector<QAction *> &items)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            items_de(a->menu(), items);
        else
            items.push_back(a);
    }
}

// The class of what an item opened: the MDI child windows and the modal windows it showed.
class Aperturas : public QObject {
public:
    QStringList modales;

    Aperturas()
    {
        // A modal window that the item shows first (the cash register entry) is noted and cancelled.
        connect(&m_reloj, &QTimer::timeout, this, [this] {
            auto *w = qobject_cast<Ventana *>(desktop::activeModal());
            if (!w || !w->isVisible() || w == m_ultima)
                return;
            m_ultima = w;
            modales << clase(w);
            cancela_modal();
        });
        m_reloj.start(10);
    }

private:
    QTimer m_reloj;
    QPointer<Ventana> m_ultima;
};

QStringList ventanas_mdi()
{
    QStringList r;
    for (QMdiSubWindow *s : area_mdi()->subWindowList())
        if (s->widget() && s->isVisible())
            r << clase(s->widget());
    return r;
}

class MenusInformes : public ProgramaPrueba {
protected:
    void prepara() override { maestro(QStringLiteral("Cajas"), 1, QStringLiteral("Mostrador")); }
    void SetUp() override
    {
        ProgramaPrueba::SetUp();
        muestra_menus();
        QTest::qWait(20);
    }
};

} // namespace

TEST_F(MenusInformes, EveryItemIsEnabledAndOpensItsWindow)
{
    struct Menu {
        const char *nombre;
        int items;
        int etiquetas;   // items that open a labels window
    };
    const Menu menus[] = {{"mnuListados", 39, 6}, {"mnuInformes", 56, 0}};
    for (const Menu &menu : menus) {
        SCOPED_TRACE(menu.nombre);
        QMenu *raiz = menu_por_nombre(QString::fromLatin1(menu.nombre));
        ASSERT_NE(raiz, nullptr);
        std::vector<QAction *> items;
        items_de(raiz, items);
        EXPECT_EQ(int(items.size()), menu.items);
        QStringList fallos;
        int etiquetas = 0;
        for (QAction *a : items) {
            const QString item = a->objectName();
            const Despacho *d = despacho(item);
            if (!d) {
                fallos << item + QStringLiteral(": no dispatch");
                continue;
            }
            if (!a->isEnabled()) {
                fallos << item + QStringLiteral(": disabled");
                continue;
            }
            m::limpia();
            Aperturas aperturas;
            a->trigger();
            QTest::qWait(30);
            const QStringList abiertas = ventanas_mdi();
            if (abiertas != QStringList{d->ventana})
                fallos << item + QStringLiteral(": opened [") + abiertas.join(QStringLiteral(", ")) +
                              QStringLiteral("] for ") + d->ventana;
            // A window the item needs besides its own (a report's definition aside) shows first.
            for (const QString &v : ventanas_necesarias(*d))
                if (v != d->ventana && !v.contains(QLatin1Char(' ')) && !aperturas.modales.contains(v))
                    fallos << item + QStringLiteral(": did not show ") + v + QStringLiteral(" first");
            for (const m::Caja &c : m::registro())
                fallos << item + QStringLiteral(": said \"") + c.texto + QLatin1Char('"');
            etiquetas += d->ventana.startsWith(QLatin1String("frmEtiquetas"));
            m::responde_con([](m::Caja &) { return int(No); });
            cierra_todas();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            m::responde_con({});
            if (!ventanas_mdi().isEmpty())
                fallos << item + QStringLiteral(": left open [") + ventanas_mdi().join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        EXPECT_TRUE(fallos.isEmpty()) << fallos.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(etiquetas, menu.etiquetas);
    }
}
