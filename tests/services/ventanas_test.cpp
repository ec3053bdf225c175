/*
 * Opens windows inside a real MDI area and checks where their frames land and how wide they become
 * when minimised. Each test first builds an Area, which registers itself as the place where
 * muestra_ventana puts windows, then shows a window and measures the subwindow it gets back. The
 * registration is global, so it lasts only as long as that object.
 */
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/ventanas.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyleOptionTitleBar>
#include <gtest/gtest.h>

using namespace servicios;

namespace {
// The destructor body runs before the member is destroyed, so the registered pointer is cleared
// while the area still exists.
struct Area {
    QMdiArea area;
    Area()
    {
        area.resize(800, 600);
        area.show();
        establece_area_mdi(&area);
    }
    ~Area() { establece_area_mdi(nullptr); }
};
} // namespace

TEST(MuestraVentana, ATallWindowOpensWithItsTopInReach)
{
    Area a;
    auto *v = new Ventana;
    // Far taller than the 600 pixels of the area, so the frame has to be cut to fit.
    v->resize(700, 2000);
    QPointer<QMdiSubWindow> sub = muestra_ventana(v);
    ASSERT_TRUE(sub);
    EXPECT_GE(sub->y(), 0);
    EXPECT_LE(sub->height(), a.area.viewport()->height());
    sub->close();
}

TEST(MuestraVentana, AWindowCentredBeforeItHadAPlaceIsCentredInTheArea)
{
    Area a;
    auto *v = new Ventana;
    v->resize(300, 200);
    // Called while the window has no frame yet, so the request must hold until muestra_ventana
    // places it.
    centra_formulario(v);
    QPointer<QMdiSubWindow> sub = muestra_ventana(v);
    ASSERT_TRUE(sub);
    const QSize dentro = a.area.viewport()->size();
    // Halving in whole pixels may differ by one.
    EXPECT_NEAR(sub->x(), (dentro.width() - sub->width()) / 2, 1);
    EXPECT_NEAR(sub->y(), (dentro.height() - sub->height()) / 2, 1);
    sub->close();
}

namespace {
// The room the frame's style gives a minimised frame's title, less the margin it is drawn in.
int hueco_del_titulo(QMdiSubWindow *sub)
{
    // Rebuilds the option a title bar is drawn with, because the style takes the room of the
    // buttons, which depend on flags and state, out of the label.
    QStyleOptionTitleBar barra;
    barra.initFrom(sub);
    barra.text = sub->windowTitle();
    barra.titleBarFlags = sub->windowFlags();
    barra.titleBarState = Qt::WindowMinimized;
    barra.subControls = QStyle::SC_All;
    barra.fontMetrics = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"));
    barra.rect = QRect(0, 0, sub->width(), sub->height());
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &barra, QStyle::SC_TitleBarLabel, sub).width() - 14;
}
} // namespace

TEST(MuestraVentana, AMinimisedWindowShowsItsTitleWhole)
{
    Area a;
    // The style's own minimised width is the lower bound, which matters for a short title such as
    // "Ayuda".
    const int fijo = QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowMinimizedWidth);
    for (const QString &titulo : {QStringLiteral("Ticket de Venta"), QStringLiteral("Facturación General"),
                                 QStringLiteral("Emisión de Recibos para Banco"), QStringLiteral("Ayuda")}) {
        SCOPED_TRACE(titulo.toStdString());
        auto *v = new Ventana(nullptr, QStringLiteral("v"), titulo);
        v->resize(300, 200);
        QPointer<QMdiSubWindow> sub = muestra_ventana(v);
        ASSERT_TRUE(sub);
        sub->showMinimized();
        const QFontMetrics letra(QApplication::font("QMdiSubWindowTitleBar"));
        EXPECT_GE(hueco_del_titulo(sub), letra.horizontalAdvance(titulo));
        EXPECT_GE(sub->width(), fijo);
        sub->close();
    }
}

TEST(MuestraVentana, AMinimisedWindowIsNoWiderThanHalfTheArea)
{
    Area a;
    // Two hundred wide letters cannot fit, so here the limit of half the area wins over showing
    // the title whole.
    auto *v = new Ventana(nullptr, QStringLiteral("v"), QString(200, QLatin1Char('M')));
    QPointer<QMdiSubWindow> sub = muestra_ventana(v);
    ASSERT_TRUE(sub);
    sub->showMinimized();
    EXPECT_LE(sub->width(), a.area.viewport()->width() / 2);
    sub->close();
}
