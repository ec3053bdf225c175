// The composition editor: lines typed and looked up, saved in one transaction, the total handed to
// its opener, and the components' stock moved when a document moves the compound article.
#include "empresa_articulos.h"

#include "articles/composicion.h"
#include "articles/frmArticulosCompuestos.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/mensajes.h"
#include "support/ventana_prueba.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QAction>
#include <QTableWidget>
#include <QToolBar>
#include <QTest>

#include <tuple>

using namespace calculos;
using namespace servicios;

using namespace articulos;
namespace m = servicios::mensajes_prueba;

namespace {

// Adds to the base company a compound article, KIT, and two plain components with a price and
// stock. KIT starts without composition lines, so each test types or stores its own.
class Composicion : public EmpresaArticulos {
protected:
    void SetUp() override
    {
        // The base must run first: it opens the database that the inserts below write to.
        EmpresaArticulos::SetUp();
        inserta("Articulos", {{"Referencia", "KIT"}, {"Descripcion", "Kit de montaje"}, {"Compuesto", true}});
        inserta("Articulos", {{"Referencia", "C1"}, {"Descripcion", "Tornillo"}, {"PVP 1", 2.5f}, {"Stock", 10.0}});
        inserta("Articulos", {{"Referencia", "C2"}, {"Descripcion", "Tuerca"}, {"PVP 1", 4.0f}, {"Stock", 20.0}});
        m::activa();
        // Starts the message record empty, so that a test can count the messages its own window
        // raised.
        m::limpia();
    }
    double stock(const QString &r) { return bd->scalar("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = ?", {r}).toDouble(); }
};

// Types into whatever has the focus, as the user's keyboard does.
void teclea(const QString &texto)
{
    // The focus is asked for again at each key, since the first one can open a cell editor that
    // takes the focus from the grid. Only Latin-1 characters can be typed this way, and the window
    // must be active or there is no focus widget to send to.
    for (const QChar c : texto)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}
void pulsa(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), mods);
}

} // namespace

TEST_F(Composicion, TypedLinesAreLookedUpSavedAndTheTotalGoesToItsOpenerOnly)
{
    frmArticulosCompuestos w;
    w.ArticuloPadre = "KIT";
    w.DescripcionPadre = "Kit de montaje";
    // Keeps every call and not just the last, so a price sent too early or twice shows in the
    // count.
    std::vector<std::pair<int, QString>> recibidos;
    w.AjustaPrecio = [&](int tarifa, const QString &total) { recibidos.emplace_back(tarifa, total); };
    w.show();
    ASSERT_TRUE(prueba::activa_ventana(&w));
    // The title is made from the two fields set above, so they have to be filled in before the
    // window is shown.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Composición del Artículo KIT - Kit de montaje"));
    EXPECT_FALSE(w.botonGuardar->isEnabled());

    w.gridArticulos->setFocus();
    // An empty composition already opens with one blank row to type into; the Ctrl+N further down
    // makes the second.
    w.gridArticulos->setCurrentCell(0, 0);
    teclea("C1");
    // Return on the reference runs the lookup, which fills in the description, a quantity of 1 and
    // the price from "PVP 1".
    pulsa(Qt::Key_Return);
    EXPECT_EQ(w.gridArticulos->item(0, 1)->text(), QStringLiteral("Tornillo"));
    EXPECT_EQ(w.gridArticulos->item(0, 2)->text(), QStringLiteral("1"));
    EXPECT_EQ(w.gridArticulos->item(0, 3)->text(), QStringLiteral("2,50"));
    EXPECT_TRUE(w.botonGuardar->isEnabled());

    // Ctrl+N adds a row and leaves the cursor on its reference cell, so the next keys can be typed
    // without choosing a cell.
    pulsa(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(w.gridArticulos->rowCount(), 2);
    teclea("C2");
    pulsa(Qt::Key_Return);
    w.gridArticulos->setCurrentCell(1, 2);
    teclea("3");
    pulsa(Qt::Key_Return);
    EXPECT_EQ(w.gridArticulos->currentColumn(), 3);
    // 3 x 4,00 = 12,00 for this line; with the first line's 1 x 2,50 the total is 14,50.
    EXPECT_EQ(w.gridArticulos->item(1, 4)->text(), QStringLiteral("12,00"));
    EXPECT_EQ(w.etiTotal->text(), QStringLiteral("14,50"));

    // A reference that does not exist stays as typed and fills nothing.
    pulsa(Qt::Key_N, Qt::ControlModifier);
    teclea("NADA");
    pulsa(Qt::Key_Return);
    EXPECT_EQ(w.gridArticulos->item(2, 0)->text(), QStringLiteral("NADA"));
    EXPECT_EQ(w.gridArticulos->item(2, 1)->text(), QString());
    // Ctrl+E removes the current row, here the one with the unknown reference, before the
    // composition is saved.
    pulsa(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(w.gridArticulos->rowCount(), 2);

    // The opener gets the tariff's number, which is the list index plus one: index 2 arrives as
    // tariff 3. The total goes as the text shown, decimal comma included.
    w.comPVP->setCurrentIndex(2);
    w.btnAjustar->click();
    ASSERT_EQ(recibidos.size(), 1u);
    EXPECT_EQ(recibidos[0], std::make_pair(3, QStringLiteral("14,50")));

    pulsa(Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(w.modificado());
    // Read back from the database and not from the grid, so it proves what Ctrl+G stored.
    const std::vector<LineaComposicion> guardada = lee_composicion(bd, "KIT");
    ASSERT_EQ(guardada.size(), 2u);
    EXPECT_EQ(guardada[0].referencia, "C1");
    EXPECT_FLOAT_EQ(guardada[0].cantidad, 1);
    EXPECT_FLOAT_EQ(guardada[0].precio, 2.5f);
    EXPECT_EQ(guardada[1].referencia, "C2");
    EXPECT_FLOAT_EQ(guardada[1].cantidad, 3);
    EXPECT_EQ(bd->scalar("SELECT \"Linea\" FROM \"Articulos Compuestos\" WHERE \"Referencia\" = 'C2'").toInt(), 2);

    // A delivery note of two kits takes the components out of stock.
    EXPECT_EQ(mueve_stock_compuesto(bd, "KIT", 2, "menos"), 2);
    // Each component moves by its quantity in the kit times the kits: C1 goes from 10 to 10 - 1 x
    // 2 = 8, C2 from 20 to 20 - 3 x 2 = 14.
    EXPECT_DOUBLE_EQ(stock("C1"), 8);
    EXPECT_DOUBLE_EQ(stock("C2"), 14);

    // Shown again, the composition is as saved; leaving asks nothing.
    w.muestra_composicion();
    EXPECT_EQ(w.gridArticulos->rowCount(), 2);
    EXPECT_EQ(w.etiTotal->text(), QStringLiteral("14,50"));
    pulsa(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w.isVisible());
    // With the composition saved and reloaded there is nothing pending, so Ctrl+S closes the
    // window without a question on record.
    EXPECT_EQ(m::registro().size(), 0);
}

// A component's price typed at sizes a single cannot hold: the cell, the line, the total and the
// stored composition keep what was typed.
TEST_F(Composicion, APriceTypedIsKeptToTheCentAtAnySize)
{
    frmArticulosCompuestos w;
    w.ArticuloPadre = "KIT";
    w.show();
    ASSERT_TRUE(prueba::activa_ventana(&w));
    w.gridArticulos->setFocus();
    w.gridArticulos->setCurrentCell(0, 0);
    teclea("C1");
    pulsa(Qt::Key_Return);
    // Typed text, price shown, line and total shown, value stored. The first would fail through a
    // single, whose steps at that size are 1/64: 131072.01 becomes 131072.015625 and shows as ,02.
    // The second also checks that a typed point is taken as the decimal mark.
    const std::tuple<const char *, const char *, const char *, double> casos[] = {
        {"131072,01", "131.072,01", "131.072,01", 131072.01},
        {"300000.01", "300.000,01", "300.000,01", 300000.01},
        {"9999999999,99", "9.999.999.999,99", "9.999.999.999,99", 9999999999.99},
    };
    for (const auto &[tecleado, mostrado, total, valor] : casos) {
        SCOPED_TRACE(tecleado);
        // Every pass retypes the price of the same row, whose quantity is still the 1 brought by
        // the lookup, so price, line and total agree.
        w.gridArticulos->setCurrentCell(0, 3);
        teclea(QString::fromLatin1(tecleado));
        pulsa(Qt::Key_Return);
        EXPECT_EQ(w.gridArticulos->item(0, 3)->text(), QString::fromUtf8(mostrado));
        EXPECT_EQ(w.gridArticulos->item(0, 4)->text(), QString::fromUtf8(total));
        EXPECT_EQ(w.etiTotal->text(), QString::fromUtf8(total));
        pulsa(Qt::Key_G, Qt::ControlModifier);
        const std::vector<LineaComposicion> guardada = lee_composicion(bd, "KIT");
        // Each save replaces the one before, so the third pass still finds a single line.
        ASSERT_EQ(guardada.size(), 1u);
        EXPECT_DOUBLE_EQ(guardada[0].precio, valor);
    }
}

// A component looked up by its reference brings its "PVP 1" to the cent at any size.
TEST_F(Composicion, AComponentLookedUpBringsItsTariffToTheCent)
{
    // Reference, price stored and text expected. G3 as a single would be 1234567.875 and read ,88;
    // P1 is a value that a single holds exactly.
    const std::tuple<const char *, double, const char *> casos[] = {
        {"G1", 300000.01, "300.000,01"},   // its single is 300.000,00
        {"G2", 131072.01, "131.072,01"},
        {"G3", 1234567.89, "1.234.567,89"},
        {"P1", 2.5, "2,50"},
    };
    for (const auto &[ref, pvp, mostrado] : casos)
        inserta("Articulos", {{"Referencia", ref}, {"Descripcion", "Prensa"}, {"PVP 1", pvp}});
    frmArticulosCompuestos w;
    w.ArticuloPadre = "KIT";
    w.show();
    ASSERT_TRUE(prueba::activa_ventana(&w));
    w.gridArticulos->setFocus();
    for (const auto &[ref, pvp, mostrado] : casos) {
        SCOPED_TRACE(ref);
        // The same cell takes each reference in turn, so a lookup must also replace the price left
        // by the previous one.
        w.gridArticulos->setCurrentCell(0, 0);
        teclea(QString::fromLatin1(ref));
        pulsa(Qt::Key_Return);
        EXPECT_EQ(w.gridArticulos->item(0, 3)->text(), QString::fromUtf8(mostrado));
        EXPECT_EQ(w.gridArticulos->item(0, 4)->text(), QString::fromUtf8(mostrado));
        EXPECT_EQ(w.etiTotal->text(), QString::fromUtf8(mostrado));
    }
}

TEST_F(Composicion, LinesAreNumberedWithoutGapsAndAFailedSaveKeepsTheStoredComposition)
{
    // Four rows go in and three are kept: the wholly empty one is dropped, while the one with only
    // a description is a line of its own. Numbers run over the kept rows, so C2 gets 3 and not 4.
    guarda_composicion(bd, "KIT", {{"C1", "Tornillo", 1, 2.5f}, {"", "", 0, 0}, {"", "Solo texto", 0, 0}, {"C2", "Tuerca", 2, 4}});
    const auto l = lee_composicion(bd, "KIT");
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1].descripcion, "Solo texto");
    EXPECT_EQ(bd->scalar("SELECT MAX(\"Linea\") FROM \"Articulos Compuestos\"").toInt(), 3);

    // RAISE(ABORT) undoes only the statement that failed. The C1 row inserted just before it would
    // stay, so getting the old composition back depends on the whole save being one transaction.
    bd->execute("CREATE TRIGGER falla BEFORE INSERT ON \"Articulos Compuestos\" WHEN NEW.\"Referencia\" = 'MAL'"
                " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(guarda_composicion(bd, "KIT", {{"C1", "Tornillo", 5, 1}, {"MAL", "x", 1, 1}}), db::Error);
    // Still the three lines of the first save: neither the removal of the old lines nor the new C1
    // line survived the error.
    EXPECT_EQ(lee_composicion(bd, "KIT").size(), 3u);
}

TEST_F(Composicion, StockMovesByComponentsOnlyForACompoundArticle)
{
    // Besides the repeated C1 there is a line of text with no reference and a reference that no
    // article has; both must be passed over without stopping the others.
    guarda_composicion(bd, "KIT", {{"C1", "", 2, 0}, {"", "Mano de obra", 1, 0}, {"FALTA", "", 1, 0}, {"C1", "", 1, 0}});
    guarda_composicion(bd, "C2", {{"C1", "", 1, 0}});
    struct Caso { const char *articulo; double cantidad; const char *sentido; double c1; };
    // The cases run in order on the same stock, each starting from what the last one left: 10 + 6
    // = 16, then 16 - 3 = 13, and 13 from there on. Reordering them changes the expected figures.
    const Caso casos[] = {
        {"KIT", 2, "mas", 16},     // both C1 lines count: (2 + 1) x 2
        {"KIT", 1, "menos", 13},
        {"C2", 5, "menos", 13},    // not compound: its composition moves nothing
        {"KIT", 1, "otro", 13},
        {"NADIE", 1, "mas", 13},
    };
    for (const Caso &c : casos) {
        mueve_stock_compuesto(bd, c.articulo, c.cantidad, c.sentido);
        EXPECT_DOUBLE_EQ(stock("C1"), c.c1) << c.articulo << " " << c.sentido;
    }
    // C2 appears only as the article moved, never as a component, and its own stock is not touched
    // here.
    EXPECT_DOUBLE_EQ(stock("C2"), 20);
}

// The status-bar hints: the toolbar's by the pointer, the reference's keys on column 0 and when
// it is left, an empty panel elsewhere.
TEST_F(Composicion, StatusBarAndToolbarHints)
{
    // Declared outside the block below so that it outlives the window, which writes its hints to
    // it.
    QLabel panel;
    establece_panel_mensaje(&panel);
    {
        frmArticulosCompuestos w;
        w.ArticuloPadre = "KIT";
        w.show();
        ASSERT_TRUE(prueba::activa_ventana(&w));
        const struct {
            QAction *boton;
            const char *pista;
        } casos[] = {{w.botonGuardar, "Guarda los datos del articulo compuesto actual en disco."},
                     {w.botonCancelar, "Cancela el proceso de añadir o modificar un articulo compuesto "},
                     {w.toolFichero->findChild<QAction *>(QStringLiteral("ayuda")), "Ayuda."},
                     {w.toolFichero->findChild<QAction *>(QStringLiteral("salir")), "Cierra esta ventana."}};
        for (const auto &c : casos) {
            // A toolbar gives no widget for an action it does not hold, so the assertion below
            // also catches a button missing from the bar.
            QWidget *b = w.toolFichero->widgetForAction(c.boton);
            ASSERT_TRUE(c.boton && b) << c.pista;
            QTest::mouseMove(b, b->rect().center());
            EXPECT_EQ(texto_mensaje().toStdString(), c.pista);
        }
        // Moving the pointer off the toolbar onto the grid has to clear the last button's hint.
        QTest::mouseMove(w.gridArticulos->viewport(), QPoint(5, 5));
        EXPECT_EQ(texto_mensaje(), QString());
        w.gridArticulos->setFocus();
        w.gridArticulos->setCurrentCell(0, 0);
        // The hint of the reference column may come after a delay, so the test lets the event loop
        // run before reading it.
        QTest::qWait(400);
        EXPECT_EQ(texto_mensaje(), QStringLiteral("  F4  Buscar Referencia"));
        w.gridArticulos->setCurrentCell(0, 1);
        EXPECT_EQ(texto_mensaje(), QStringLiteral("F4  Buscar Referencia   F9  Cantidad"));
        // The second wait proves that no late update from column 0 overwrites the hint set on
        // leaving it.
        QTest::qWait(400);
        EXPECT_EQ(texto_mensaje(), QStringLiteral("F4  Buscar Referencia   F9  Cantidad"));
        w.gridArticulos->setCurrentCell(0, 2);
        EXPECT_EQ(texto_mensaje(), QString());
    }
    // The panel is a local, so it is unregistered before it goes away; later messages would
    // otherwise reach a destroyed label.
    establece_panel_mensaje(nullptr);
}
