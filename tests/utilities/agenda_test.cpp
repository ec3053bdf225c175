// Agenda, phone book and the in-cell editor: typed in place, saved on day or tab change and on
// closing, read back from the agenda file.
#include "utilidades_fixture.h"

#include "support/raton.h"
#include "support/ventana_prueba.h"

#include "utilities/agenda.h"
#include "utilities/frmTelefonos.h"
#include "utilities/frmUtiAgenda.h"
#include "utilities/ventanas/rejilla_editable.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace servicios;
using namespace utilidades;

namespace {

// Types texto into the current cell as a user does: the first key opens the box, Enter closes it.
void teclea(QTableWidget *g, EditorCeldas *e, const QString &texto)
{
    // The box is still closed here, so the first key has to go to the grid; from then on the box
    // takes the keys. texto must not be empty, since at(0) needs a character, and that first one
    // must exist in Latin-1. The closing Enter also moves the current cell one column to the right
    // unless it is in the last column, so calls in a row fill neighbouring cells.
    QTest::keyClick(g, texto.at(0).toLatin1());
    QTest::keyClicks(e->caja(), texto.mid(1));
    QTest::keyClick(e->caja(), Qt::Key_Return);
}

} // namespace

using Agenda = Utilidades;

// Row r stands for 7:00 plus r half hours: row 5 is 7:00 + 2:30 = 9:30, and row 34 is 7:00 + 17:00
// = 24:00. Both ends count, which gives 17 * 2 + 1 = 35 rows.
TEST_F(Agenda, EmptyDayShowsTheHalfHourLabels)
{
    auto w = prueba::abre_ventana<frmUtiAgenda>();
    ASSERT_TRUE(w->Cargado);
    ASSERT_EQ(w->gridAgenda->rowCount(), 35);
    EXPECT_EQ(w->gridAgenda->item(0, 0)->text(), QStringLiteral("7:00"));
    EXPECT_EQ(w->gridAgenda->item(5, 0)->text(), QStringLiteral("9:30"));
    EXPECT_EQ(w->gridAgenda->item(34, 0)->text(), QStringLiteral("24:00"));
    EXPECT_EQ(w->gridAgenda->horizontalHeaderItem(1)->text(), QStringLiteral("Descripción"));
}

TEST_F(Agenda, EntryTypedIsSavedOnDayChangeAndShownAgain)
{
    auto w = prueba::abre_ventana<frmUtiAgenda>();
    const QDate hoy = QDate::currentDate();
    // Row 5 is the 9:30 slot and column 1 its description.
    w->gridAgenda->setCurrentCell(5, 1);
    teclea(w->gridAgenda, w->txtEdit, QStringLiteral("Dentista"));
    EXPECT_EQ(w->gridAgenda->item(5, 1)->text(), QStringLiteral("Dentista"));
    // The label of an empty slot is not stored.
    w->gridAgenda->setCurrentCell(7, 0);
    // The first key replaces the label 10:30 instead of adding to it. Row 7 now has an hour of its
    // own but no description, so it must not reach the file.
    teclea(w->gridAgenda, w->txtEdit, QStringLiteral("10:45"));
    // Changing the date is what saves the day being left, and it reloads the grid for the new one.
    // The two checks that follow therefore see tomorrow's empty slots, with row 7 back at its
    // standard label.
    w->mvAgenda->setSelectedDate(hoy.addDays(1));
    EXPECT_EQ(w->gridAgenda->item(5, 1)->text(), QString());
    EXPECT_EQ(w->gridAgenda->item(7, 0)->text(), QStringLiteral("10:30"));
    {
        const auto filas = lee_dia(*agenda(), hoy);
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(filas[0].linea, 6);
        EXPECT_EQ(filas[0].hora, QStringLiteral("9:30"));
        EXPECT_EQ(filas[0].texto, QStringLiteral("Dentista"));
    }
    w->mvAgenda->setSelectedDate(hoy);
    EXPECT_EQ(w->gridAgenda->item(5, 1)->text(), QStringLiteral("Dentista"));
    // Emptying the entry removes the row.
    w->gridAgenda->setCurrentCell(5, 1);
    // Space opens the box. Its content is cleared next, so Enter commits an empty text whatever
    // the key put there.
    QTest::keyClick(w->gridAgenda, Qt::Key_Space);
    w->txtEdit->caja()->clear();
    QTest::keyClick(w->txtEdit->caja(), Qt::Key_Return);
    // The emptied entry is not written until the day is left, so the date has to move once more
    // before the file is read.
    w->mvAgenda->setSelectedDate(hoy.addDays(2));
    EXPECT_TRUE(lee_dia(*agenda(), hoy).empty());
}

TEST_F(Agenda, ClosingSavesTheDayShown)
{
    auto w = prueba::abre_ventana<frmUtiAgenda>();
    w->gridAgenda->setCurrentCell(0, 1);
    teclea(w->gridAgenda, w->txtEdit, QStringLiteral("Abrir tienda"));
    // No date change happens in this test, so closing is the sole trigger that can write the
    // entry.
    w->close();
    const auto filas = lee_dia(*agenda(), QDate::currentDate());
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].texto, QStringLiteral("Abrir tienda"));
}

TEST_F(Agenda, MissingAgendaFileIsReportedAndTheWindowCloses)
{
    // The file has to go before the window opens, because the window is expected to fail while
    // loading.
    QFile::remove(carpeta.filePath(QStringLiteral("AGENDA.MDB")));
    QPointer<frmUtiAgenda> w = prueba::abre_ventana<frmUtiAgenda>();
    // QPointer turns null when the window is destroyed, so this waits for the window to close and
    // delete itself without a call from the test.
    ASSERT_TRUE(espera([&] { return w.isNull(); }, 2000));
    EXPECT_TRUE(m::ultima().texto.startsWith(QStringLiteral("Se ha producido el error nº ")));
    // The failed opening must not leave a new, empty file behind at the same path.
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("AGENDA.MDB"))));
}

TEST_F(Agenda, EditorOpensKeepsReplacesAndDrops)
{
    auto w = prueba::abre_ventana<frmUtiAgenda>();
    QTableWidget *g = w->gridAgenda;
    EditorCeldas *e = w->txtEdit;
    // The text is set on the item directly, so the cell has a known content before the editor is
    // used for the first time.
    g->item(3, 1)->setText(QStringLiteral("Dentista"));
    g->setCurrentCell(3, 1);
    // Double click: the cell's text, caret at the end; Enter on the last column stays.
    prueba::doble_clic(g->viewport(), g->visualItemRect(g->item(3, 1)).center());
    ASSERT_TRUE(e->abierto());
    EXPECT_EQ(e->caja()->text(), QStringLiteral("Dentista"));
    // "Dentista" has 8 characters, so position 8 is just after the last one.
    EXPECT_EQ(e->caja()->cursorPosition(), 8);
    QTest::keyClick(e->caja(), Qt::Key_Return);
    EXPECT_EQ(g->currentRow(), 3);
    EXPECT_EQ(g->currentColumn(), 1);
    // A letter replaces the text.
    QTest::keyClick(g, 'x');
    EXPECT_EQ(e->caja()->text(), QStringLiteral("x"));
    // Esc drops the edit.
    QTest::keyClick(e->caja(), Qt::Key_Escape);
    EXPECT_FALSE(e->abierto());
    EXPECT_EQ(g->item(3, 1)->text(), QStringLiteral("Dentista"));
    // Enter in the hour column moves to the entry; the hour takes at most 5 characters.
    g->setCurrentCell(3, 0);
    // Enter on the grid opens the box with the cell's text kept, unlike a letter, which replaces
    // it. Row 3 holds "8:30", four characters, so of the six digits typed next just the "1" fits
    // and the box shows "8:301".
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClicks(e->caja(), "123456");
    EXPECT_EQ(e->caja()->text(), QStringLiteral("8:30123456").left(5));
    QTest::keyClick(e->caja(), Qt::Key_Return);
    EXPECT_EQ(g->currentColumn(), 1);
    // A click on another cell writes the edit into the cell being edited.
    g->setCurrentCell(10, 1);
    QTest::keyClick(g, 'y');
    // Moving the current cell while the box is open must commit to row 10, where the edit began,
    // and not to row 12, which is already current when the change is noticed.
    g->setCurrentCell(12, 1);
    EXPECT_EQ(g->item(10, 1)->text(), QStringLiteral("y"));
    EXPECT_FALSE(e->abierto());
}

TEST_F(Agenda, TheCellTypedIntoIsInView)
{
    auto w = prueba::abre_ventana<frmUtiAgenda>();
    QTableWidget *g = w->gridAgenda;
    EditorCeldas *e = w->txtEdit;
    // A day without entries opens on its last slot, below the visible rows.
    ASSERT_EQ(g->currentRow(), g->rowCount() - 1);
    // The current row starts outside the visible part, so the key has to scroll it into view as
    // well as open the box. A box placed without scrolling would lie below the viewport and the
    // user would type unseen.
    QTest::keyClick(g, 'x');
    ASSERT_TRUE(e->abierto());
    EXPECT_TRUE(g->viewport()->rect().contains(e->caja()->geometry())) << e->caja()->geometry().y();
    // The box must cover the description cell exactly, which also shows that it was placed after
    // the scroll and not at the row's earlier position.
    EXPECT_EQ(e->caja()->geometry(), g->visualRect(g->model()->index(g->currentRow(), 1)));
    w->close();
}

using Telefonos = Utilidades;

TEST_F(Telefonos, LineTypedOnATabIsSavedWhenTheTabIsLeft)
{
    auto w = prueba::abre_ventana<frmTelefonos>();
    ASSERT_TRUE(w->Cargado);
    ASSERT_EQ(w->tabFichero->count(), 12);
    EXPECT_EQ(w->tabFichero->tabText(6), QStringLiteral("&M-N-Ñ"));
    w->tabFichero->setCurrentIndex(1);
    // Each tab has its own grid and its own editor under the same index, so grid 1 must be driven
    // through txtEdit[1].
    QTableWidget *g = w->gridTelefonos[1];
    g->setCurrentCell(2, 0);
    // Enter carries the current cell from column 0 to 1 and then to 2, so these three calls fill
    // name, phone and mail of row 2 without selecting a cell again.
    teclea(g, w->txtEdit[1], QStringLiteral("Carlos Diaz"));
    teclea(g, w->txtEdit[1], QStringLiteral("600112233"));
    teclea(g, w->txtEdit[1], QStringLiteral("carlos@example.com"));
    // A line without phone stays on screen only.
    g->setCurrentCell(4, 0);
    teclea(g, w->txtEdit[1], QStringLiteral("Sin telefono"));
    w->tabFichero->setCurrentIndex(8);
    const auto filas = lee_letra(*agenda(), 1);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].linea, 3);
    EXPECT_EQ(filas[0].nombre, QStringLiteral("Carlos Diaz"));
    EXPECT_EQ(filas[0].telefono, QStringLiteral("600112233"));
    EXPECT_EQ(filas[0].correo, QStringLiteral("carlos@example.com"));
    // Saving does not reload the grid that was left, so the unsaved line is still there if the
    // user comes back.
    EXPECT_EQ(g->item(4, 0)->text(), QStringLiteral("Sin telefono"));
    EXPECT_EQ(w->gridTelefonos[8]->currentRow(), 0);
}

TEST_F(Telefonos, StoredLinesShowOnTheirTabsAndClosingSavesTheTabShowing)
{
    guarda_letra(*agenda(), 8, {{5, QStringLiteral("Ramon"), QStringLiteral("611223344"), QString()}});
    auto w = prueba::abre_ventana<frmTelefonos>();
    EXPECT_EQ(w->gridTelefonos[8]->item(4, 0)->text(), QStringLiteral("Ramon"));
    QTableWidget *g = w->gridTelefonos[0];
    g->setCurrentCell(0, 1);
    // A phone without a name is enough for the line to be stored; the phone decides, not the name.
    teclea(g, w->txtEdit[0], QStringLiteral("955000000"));
    w->close();
    const auto filas = lee_letra(*agenda(), 0);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].telefono, QStringLiteral("955000000"));
    // Closing writes the tab showing, here 0, and must leave the line already stored for tab 8
    // untouched.
    EXPECT_EQ(lee_letra(*agenda(), 8).size(), 1u);
}

TEST_F(Telefonos, PhoneLimitIsTenCharacters)
{
    auto w = prueba::abre_ventana<frmTelefonos>();
    QTableWidget *g = w->gridTelefonos[0];
    g->setCurrentCell(0, 1);
    QTest::keyClick(g, '1');
    // With the first "1" this makes 13 characters; the box keeps the first ten and drops "123".
    QTest::keyClicks(w->txtEdit[0]->caja(), "234567890123");
    EXPECT_EQ(w->txtEdit[0]->caja()->text(), QStringLiteral("1234567890"));
}
