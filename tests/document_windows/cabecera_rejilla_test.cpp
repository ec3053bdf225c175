// A grid's heading measured once: beside a table with the usual heading, the same size and pixels
// through rows added and removed, new captions, a new font and a selection.
#include "document_windows/frmLineasDocumento.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds and shows one table; the flag changes nothing but the heading, so any difference found
// later comes from CabeceraRejilla. The table has no parent, so the caller owns it.
QTableWidget *tabla(bool medida_una_vez)
{
    auto *t = new QTableWidget(1, 3);
    if (medida_una_vez) {
        auto *c = new ventanas_documento::CabeceraRejilla(t);
        // A header view made by hand does not highlight the selected sections, while a table's own
        // heading does. The flag is copied before setHorizontalHeader replaces the heading it is
        // read from; otherwise the selection step would paint differently.
        c->setHighlightSections(t->horizontalHeader()->highlightSections());
        t->setHorizontalHeader(c);
    }
    t->setHorizontalHeaderLabels({QStringLiteral("B. Imponible"), QStringLiteral("%IVA"), QStringLiteral("Imp. IVA")});
    t->verticalHeader()->setVisible(false);
    t->resize(320, 110);
    t->show();
    return t;
}

} // namespace

TEST(CabeceraRejilla, MeasuresAndPaintsAsTheUsualHeading)
{
    std::unique_ptr<QTableWidget> usual(tabla(false)), una(tabla(true));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(una.get()));
    // The steps build on one another: rows go 1, 2, 1, 3, and the two-line caption is still there
    // when the font grows.
    const std::vector<std::pair<const char *, std::function<void(QTableWidget &)>>> pasos = {
        {"inicio", [](QTableWidget &) {}},
        {"dos filas", [](QTableWidget &t) { t.setRowCount(2); t.setItem(1, 0, new QTableWidgetItem(QStringLiteral("12,40"))); }},
        {"una fila", [](QTableWidget &t) { t.setRowCount(1); }},
        {"otro título", [](QTableWidget &t) { t.setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("%R.E.\nrecargo"))); }},
        {"otra letra", [](QTableWidget &t) { QFont f = t.font(); f.setPointSize(f.pointSize() + 4); t.setFont(f); }},
        {"seleccion", [](QTableWidget &t) { t.setCurrentCell(0, 2); }},
        {"tres filas", [](QTableWidget &t) { t.setRowCount(3); }},
    };
    for (const auto &[nombre, paso] : pasos) {
        paso(*usual);
        paso(*una);
        // Both tables have taken the step by now; pending layout and paint events run before
        // anything is compared.
        QApplication::processEvents();
        EXPECT_EQ(una->horizontalHeader()->sizeHint(), usual->horizontalHeader()->sizeHint()) << nombre;
        EXPECT_EQ(una->horizontalHeader()->height(), usual->horizontalHeader()->height()) << nombre;
        // The grab takes in the whole table, so cells displaced by a wrong heading height show up
        // too.
        EXPECT_EQ(una->grab().toImage(), usual->grab().toImage()) << nombre;
    }
}
