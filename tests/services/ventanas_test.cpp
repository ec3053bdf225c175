#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/ventanas.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

using namespace servicios;

namespace {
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
    centra_formulario(v);
    QPointer<QMdiSubWindow> sub = muestra_ventana(v);
    ASSERT_TRUE(sub);
    const QSize dentro = a.area.viewport()->size();
    EXPECT_NEAR(sub->x(), (dentro.width() - sub->width()) / 2, 1);
    EXPECT_NEAR(sub->y(), (dentro.height() - sub->height()) / 2, 1);
    sub->close();
}
