// The placing helpers: a grid row, and the body over its buttons (filling the row or pushed to the right).
#include "services/ventanas/colocacion.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace servicios;

// Checks positions relative to the body instead of pixel values, so the result does not hang on
// font or style. Both arrangements must end at the body's right edge; only the left edge of the
// first button differs.
TEST(CuerpoSobreBotones, TheButtonsStandUnderTheBodyAtTheLeftOrPushedToTheRight)
{
    for (const bool derecha : {false, true}) {
        QWidget v;
        auto *cuerpo = new QLabel(QStringLiteral("un cuerpo bastante más ancho que los dos botones juntos"), &v);
        auto *a = new QPushButton(QStringLiteral("A"), &v);
        auto *b = new QPushButton(QStringLiteral("B"), &v);
        cuerpo_sobre_botones(&v, cuerpo, {a, b}, derecha);
        v.show();
        // The layout gives the widgets their final geometry when the window is shown, so positions
        // are read only after this.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        EXPECT_GT(a->y(), cuerpo->y());
        EXPECT_LT(a->x(), b->x());
        // Equal limits mean that the window cannot be resized.
        EXPECT_EQ(v.minimumSize(), v.maximumSize());
        // Without the push the buttons share the whole row.
        EXPECT_EQ(b->geometry().right(), cuerpo->geometry().right());
        if (derecha)
            EXPECT_GT(a->x(), cuerpo->x());
        else
            EXPECT_EQ(a->x(), cuerpo->x());
    }
}

TEST(PonFila, EachWidgetTakesTheNextColumnOfItsRow)
{
    QWidget v;
    auto *g = new QGridLayout(&v);
    auto *x = new QLabel(&v), *y = new QLabel(&v), *z = new QLabel(&v);
    pon_fila(g, 2, {x, y, z});
    int fila = -1, columna = -1, filas = 0, columnas = 0;
    for (auto [w, esperada] : {std::pair{x, 0}, {y, 1}, {z, 2}}) {
        // Gives the position through its four output arguments; the two spans are not checked.
        g->getItemPosition(g->indexOf(w), &fila, &columna, &filas, &columnas);
        EXPECT_EQ(fila, 2);
        EXPECT_EQ(columna, esperada);
    }
}
