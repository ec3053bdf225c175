// The stock and price grid: selections, pages, the price with and without VAT, and a save that
// writes only the cells changed, moves stock by the difference and never brings back a deleted article;
// the window's hints and help.
#include "empresa_articulos.h"
#include "support/otro_proceso.h"

#include "articles/frmArticulosMantenimiento.h"
#include "articles/frmVentanasArticulos.h"
#include "articles/rejilla_stock.h"
#include "platform/desktop/help.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/mensajes.h"
#include "support/ventana_prueba.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QToolBar>
#include <QTableView>
#include <QTest>
#include <QThread>

using namespace calculos;
using namespace servicios;

using namespace articulos;
namespace m = servicios::mensajes_prueba;

namespace {

// Drives the stock and price grid through real key presses and checks both the cells shown and the
// rows stored. SetUp fills four articles, A1 to A4, and empties the message log; abre opens the
// window and loads it with F5, escribe types into a cell, celda reads the text shown and campo
// reads the database behind the window's back. Tests usually edit, sometimes change the same rows
// from outside, save, and then compare grid, database and messages.
class RejillaStock : public EmpresaArticulos {
protected:
    void SetUp() override
    {
        EmpresaArticulos::SetUp();
        // After the base SetUp, because bd must already be open to be dereferenced.
        llena(*bd);
        m::activa();
        // Messages left by an earlier test would upset the counts taken from the log.
        m::limpia();
    }
    static void llena(db::Database &d)
    {
        inserta(d, "Tipos de Impuestos", {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}});
        inserta(d, "Articulos", {{"Referencia", "A1"}, {"Descripcion", "Motor grande"}, {"Stock", 10.0}, {"PVP 1", 10.0f}, {"Tipo Impuesto", 1}});
        // The third decimal of 3.456 is deliberate: the grid shows 3,46, so a save that wrote back
        // the text shown would be caught.
        inserta(d, "Articulos", {{"Referencia", "A2"}, {"Descripcion", "Correa"}, {"Stock", 3.456}, {"PVP 1", 10.33f}, {"Tipo Impuesto", 1}});
        // Tax type 9 is not in the table, which gives the grid an article whose VAT cannot be
        // found.
        inserta(d, "Articulos", {{"Referencia", "A3"}, {"Descripcion", "ROTOR"}, {"Stock", 5.0}, {"PVP 1", 7.0f}, {"Tipo Impuesto", 9}});
        inserta(d, "Articulos", {{"Referencia", "A4"}, {"Descripcion", "Polea"}, {"Stock", 6.0}, {"PVP 1", 1.0f}, {"Tipo Impuesto", 1}});
    }
    QVariant campo(const QString &r, const QString &f)
    {
        // A column name cannot be bound as a value, so f goes into the SQL text and must be a
        // literal field name; the reference is bound. A deleted article gives a null QVariant,
        // which the deletion test relies on.
        return bd->scalar(QStringLiteral("SELECT \"%1\" FROM \"Articulos\" WHERE \"Referencia\" = ?").arg(f), {r});
    }
    std::unique_ptr<frmArticulosMantenimiento> abre()
    {
        auto w = std::make_unique<frmArticulosMantenimiento>();
        w->show();
        // EXPECT rather than ASSERT, which can only be used in a function returning void.
        EXPECT_TRUE(prueba::activa_ventana(w.get()));
        w->gridArticulos->setFocus();
        // F5 goes to the grid itself, hence the focus first; the tests count on its rows being
        // there when abre returns.
        QTest::keyClick(w->gridArticulos, Qt::Key_F5);
        return w;
    }
    static QString celda(frmArticulosMantenimiento &w, int f, int c)
    {
        return w.modelo->index(f, c).data().toString();
    }
    // Types the text over the cell and confirms it with Enter.
    static void escribe(frmArticulosMantenimiento &w, int f, int c, const QString &texto)
    {
        w.gridArticulos->setCurrentIndex(w.modelo->index(f, c));
        w.gridArticulos->setFocus();
        // The first key reaches the grid and opens the cell's editor, which takes the focus. The
        // target is therefore looked up again for each key, or the rest of the text would miss the
        // editor.
        for (const QChar ch : texto)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};

// Lists the references a selection finds, in the order of the page. One page of 100 is enough for
// the four articles. shared_from_this needs the database to be owned by a shared_ptr already, as
// bd is.
std::vector<QString> referencias(db::Database &bd, const SeleccionStock &s)
{
    std::vector<QString> r;
    for (const FilaStock &f : lee_pagina_stock(bd.shared_from_this(), filtro_seleccion(bd, s), std::nullopt, 100))
        r.push_back(f.referencia);
    return r;
}

} // namespace

TEST_F(RejillaStock, SelectionsListByRangeAndPatternWithValuesBound)
{
    // A selection left at its defaults filters nothing.
    SeleccionStock s;
    EXPECT_EQ(referencias(*bd, s).size(), 4u);
    s.modo = ModoSeleccion::Rango;
    s.campo = "Stock";
    s.desde = "0";
    s.hasta = "5";
    // Both bounds are included: A3 has exactly 5. A4 with 6 and A1 with 10 fall outside.
    EXPECT_EQ(referencias(*bd, s), (std::vector<QString>{"A2", "A3"}));
    // Bounds typed as every box reads an amount: decimal comma, thousands point.
    s.desde = "3,5";
    // A2's 3,456 lies just below 3,5, so dropping the decimals of the bound would wrongly list it.
    s.hasta = "6";
    EXPECT_EQ(referencias(*bd, s), (std::vector<QString>{"A3", "A4"}));
    s.desde = "0";
    // 1.000 must be read as a thousand; read as one, it would leave out all four articles, whose
    // stock starts at 3,456.
    s.hasta = "1.000";
    EXPECT_EQ(referencias(*bd, s).size(), 4u);
    s.campo = "Referencia";
    s.desde = "A2";
    s.hasta = "A3";
    EXPECT_EQ(referencias(*bd, s), (std::vector<QString>{"A2", "A3"}));
    s.campo = "Stock";
    s.desde = "0 OR 1=1";
    // The refusal comes while the filter is being built, before any page is read.
    EXPECT_THROW(filtro_seleccion(*bd, s), db::Error);
    s.campo = "Fecha Alta";
    s.desde = "32-13-2024";
    EXPECT_THROW(filtro_seleccion(*bd, s), db::Error);
    s.campo = "\"; DROP TABLE x; --";
    EXPECT_THROW(filtro_seleccion(*bd, s), db::Error);

    s.modo = ModoSeleccion::Busqueda;
    s.campo = "Descripcion";
    s.texto = "tor";
    // Matches inside the text and whatever the case: Motor grande and ROTOR.
    EXPECT_EQ(referencias(*bd, s), (std::vector<QString>{"A1", "A3"}));
    s.busqueda = TipoBusqueda::Empieza;
    s.texto = "co";
    EXPECT_EQ(referencias(*bd, s), (std::vector<QString>{"A2"}));
    s.busqueda = TipoBusqueda::Termina;
    s.texto = "e";
    EXPECT_EQ(referencias(*bd, s), (std::vector<QString>{"A1"}));
    s.busqueda = TipoBusqueda::Contiene;
    // A typed percent sign is an ordinary character and no description has one. Passed on as an
    // SQL wildcard it would list all the articles.
    s.texto = "%";
    EXPECT_TRUE(referencias(*bd, s).empty());
    // The asterisk is the user's wildcard, standing for the "ole" of Polea.
    s.texto = "p*a";
    EXPECT_EQ(referencias(*bd, s), (std::vector<QString>{"A4"}));

    // Pages follow one another by reference.
    const auto primera = lee_pagina_stock(bd, {}, std::nullopt, 3);
    ASSERT_EQ(primera.size(), 3u);
    // The next page starts after the last reference of the one before, not at a row number, so
    // that reference is not repeated.
    const auto segunda = lee_pagina_stock(bd, {}, primera.back().referencia, 3);
    ASSERT_EQ(segunda.size(), 1u);
    EXPECT_EQ(segunda[0].referencia, "A4");
}

TEST_F(RejillaStock, PricesShowWithAndWithoutVatAndFollowEachOther)
{
    auto w = abre();
    ASSERT_EQ(w->modelo->rowCount(), 4);
    // A price read from the database shows just the digits it has, while the price with VAT always
    // has the two decimals of an amount. Once typed, the price without VAT is written as an amount
    // too, as the 11,00 below shows.
    EXPECT_EQ(celda(*w, 0, 3), QStringLiteral("10"));
    EXPECT_EQ(celda(*w, 0, 4), QStringLiteral("12,10"));
    EXPECT_EQ(celda(*w, 1, 2), QStringLiteral("3,46"));
    EXPECT_EQ(celda(*w, 1, 3), QStringLiteral("10,33"));
    // 10,33 x 1,21 = 12,4993, shown as 12,50.
    EXPECT_EQ(celda(*w, 1, 4), QStringLiteral("12,50"));
    EXPECT_EQ(celda(*w, 2, 4), QStringLiteral("7,00"));   // tax type missing: no VAT

    escribe(*w, 0, 3, "11");
    EXPECT_EQ(celda(*w, 0, 3), QStringLiteral("11,00"));
    EXPECT_EQ(celda(*w, 0, 4), QStringLiteral("13,31"));
    // Enter confirms the cell and moves on to the next column.
    EXPECT_EQ(w->gridArticulos->currentIndex().column(), 4);
    escribe(*w, 3, 4, "2,42");
    // Worked back from the price with VAT: 2,42 / 1,21 = 2.
    EXPECT_EQ(celda(*w, 3, 3), QStringLiteral("2"));
    EXPECT_TRUE(w->modificado());
    QTest::keyClick(w->gridArticulos, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(campo("A1", "PVP 1").toDouble(), 11.f);
    EXPECT_FLOAT_EQ(campo("A4", "PVP 1").toDouble(), 2.f);
    // The untouched row keeps its stock of three decimals.
    EXPECT_DOUBLE_EQ(campo("A2", "Stock").toDouble(), 3.456);
}

// A price typed, without or with VAT, is what the grid shows and stores, at sizes a single cannot hold.
TEST_F(RejillaStock, APriceTypedIsKeptToTheCentAtAnySize)
{
    struct Caso {
        int columna;
        const char *tecleado, *sin_iva, *con_iva;
        double pvp1;
    };
    // From 131072 up, neighbouring singles lie 0,0156 apart, so a cent is lost unless doubles are
    // used all the way. The point in 300000.01 is read as a decimal mark. In the last case the
    // price with VAT is typed, and 363000,01 / 1,21 keeps its decimals instead of being rounded to
    // the cent.
    const Caso casos[] = {
        {3, "11", "11,00", "13,31", 11},
        {3, "131072,01", "131.072,01", "158.597,13", 131072.01},
        {3, "300000.01", "300.000,01", "363.000,01", 300000.01},
        {3, "9999999999,99", "9.999.999.999,99", "12.099.999.999,99", 9999999999.99},
        {4, "363000,01", "300000,008264463", "363.000,01", 363000.01 / 1.21},
    };
    auto w = abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        escribe(*w, 0, c.columna, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(celda(*w, 0, 3), QString::fromUtf8(c.sin_iva));
        EXPECT_EQ(celda(*w, 0, 4), QString::fromUtf8(c.con_iva));
        QTest::keyClick(w->gridArticulos, Qt::Key_G, Qt::ControlModifier);
        EXPECT_NEAR(campo("A1", "PVP 1").toDouble(), c.pvp1, 1e-9 * c.pvp1);
    }
}

// The figures' cells read what is typed or pasted as every amount box does: a thousands point is
// one, and a figure the box cannot take is refused in words, the cell keeping what it held and the
// save storing nothing of it.
TEST_F(RejillaStock, AFigureTheCellCannotTakeIsRefusedInWordsAndTheCellKeepsWhatItHeld)
{
    // guardado is what the edited field must hold after the save: the new figure when it was
    // taken, or the old 10 when it was refused.
    struct Caso {
        int columna;
        const char *texto;
        bool pegado;
        QString palabras;   // empty: taken
        const char *celda;
        double guardado;
    };
    const QString separador = TextoSeparadorRechazado;
    // A single point is a thousands mark in 150.000 but a decimal mark in 1.5. A second separator
    // that fits neither reading is refused, as are an exponent and a figure beyond the limit,
    // whose wording differs between the price and stock columns.
    const Caso casos[] = {
        {3, "150.000", false, {}, "150.000,00", 150000},
        {3, "1.234.567,89", true, {}, "1.234.567,89", 1234567.89},
        {3, "1.23,", false, separador, "10", 10},
        {3, "1,234.", false, separador, "10", 10},
        {3, "-999.999.999.999", false, texto_limite_importe(2), "10", 10},
        {3, "1,5e3", true, separador, "10", 10},
        {3, "-999.999.999.999,99", true, texto_limite_importe(2), "10", 10},
        {4, "1.2.", false, separador, "12,10", 10},
        {2, "1.5", false, {}, "1,50", 1.5},
        {2, "1.2.", false, separador, "10,00", 10},
        {2, "1,5e3", true, separador, "10,00", 10},
        {2, "99999999999", false, texto_limite_importe(3), "10,00", 10},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // A fresh window for each case, so that no edit or editor state is carried over from the
        // one before.
        auto w = abre();
        m::limpia();
        const QString texto = QString::fromUtf8(c.texto);
        w->gridArticulos->setCurrentIndex(w->modelo->index(0, c.columna));
        w->gridArticulos->setFocus();
        if (c.pegado) {
            w->gridArticulos->edit(w->modelo->index(0, c.columna));
            ASSERT_TRUE(w->editando());
            auto *caja = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_TRUE(caja);
            // The editor opens holding the cell's text; without selecting it the paste would be
            // inserted into the old figure instead of replacing it.
            caja->selectAll();
            QGuiApplication::clipboard()->setText(texto);
            QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        } else {
            // The first character is sent to the grid to open the editor, and the rest to the
            // editor that now has the focus.
            QTest::keyClicks(w->gridArticulos, texto.left(1));
            ASSERT_TRUE(w->editando());
            QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
        }
        QApplication::processEvents();
        if (c.palabras.isEmpty()) {
            EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
        } else {
            // Exactly one message, however many keys were typed.
            ASSERT_EQ(m::registro().size(), 1);
            EXPECT_EQ(m::ultima().texto, c.palabras);
        }
        // Enter after a refusal must not bring the refused text into the cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(celda(*w, 0, c.columna), QString::fromUtf8(c.celda));
        QTest::keyClick(w->gridArticulos, Qt::Key_G, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(campo("A1", c.columna == 2 ? "Stock" : "PVP 1").toDouble(), c.guardado);
        // A1 starts with 10 both as stock and as price, so the field not edited must still be 10
        // in all the cases.
        EXPECT_DOUBLE_EQ(campo("A1", c.columna == 2 ? "PVP 1" : "Stock").toDouble(), 10);
        // The window goes first; then the row is put back to 10 and 10, which the next case's
        // window will read.
        w.reset();
        bd->execute(QStringLiteral("UPDATE \"Articulos\" SET \"Stock\" = 10, \"PVP 1\" = 10 WHERE \"Referencia\" = 'A1'"));
    }
}

TEST_F(RejillaStock, OpeningTheEditorAndLeavingItWithoutTypingChangesNothing)
{
    auto w = abre();
    // Row 1 is A2, whose shown texts are rounded: 12,50 / 1,21 = 10,3306 rather than 10,33, and
    // 3,46 rather than 3,456. Taking the untouched text as an edit would alter the article.
    for (int c = 1; c <= 4; ++c) {
        for (const int tecla : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
            w->gridArticulos->setCurrentIndex(w->modelo->index(1, c));
            // As a double click does: the box opens with the cell's text.
            w->gridArticulos->edit(w->modelo->index(1, c));
            ASSERT_TRUE(w->editando()) << c;
            // On the way out with Escape a digit is typed first, so there is something to discard;
            // on the way out with Enter the text is left as it opened.
            if (tecla == Qt::Key_Escape)
                QTest::keyClick(QApplication::focusWidget(), '9');
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
            EXPECT_FALSE(w->modificado()) << c;
            EXPECT_EQ(celda(*w, 1, 3), QStringLiteral("10,33"));
            EXPECT_EQ(celda(*w, 1, 4), QStringLiteral("12,50"));
        }
    }
    EXPECT_FALSE(w->botonGuardar->isEnabled());
}

TEST_F(RejillaStock, SavingWritesOnlyTheEditedCells)
{
    auto w = abre();
    escribe(*w, 0, 1, "Motor nuevo");
    escribe(*w, 2, 2, "8");
    // Meanwhile another workstation changes other fields of the same articles.
    bd->execute("UPDATE \"Articulos\" SET \"PVP 1\" = 99, \"Descripcion\" = 'Rotor de fuera' WHERE \"Referencia\" = 'A3'");
    // A1's stock was not edited in the grid, so the 50 must survive although the grid still holds
    // 10.
    bd->execute("UPDATE \"Articulos\" SET \"Stock\" = 50 WHERE \"Referencia\" = 'A1'");
    ASSERT_TRUE(w->guardar());
    EXPECT_EQ(campo("A1", "Descripcion").toString(), "Motor nuevo");
    EXPECT_DOUBLE_EQ(campo("A1", "Stock").toDouble(), 50);
    // The edit from 5 to 8 is stored as a movement of +3 on a stock that is still 5.
    EXPECT_DOUBLE_EQ(campo("A3", "Stock").toDouble(), 8);
    EXPECT_FLOAT_EQ(campo("A3", "PVP 1").toDouble(), 99.f);
    EXPECT_EQ(campo("A3", "Descripcion").toString(), "Rotor de fuera");
    EXPECT_DOUBLE_EQ(campo("A2", "Stock").toDouble(), 3.456);
    EXPECT_FALSE(w->modificado());
    EXPECT_FALSE(w->botonGuardar->isEnabled());
}

TEST_F(RejillaStock, AFailedWriteKeepsEveryEditAndTheChangedFlag)
{
    auto w = abre();
    escribe(*w, 0, 1, "Motor nuevo");
    escribe(*w, 3, 2, "1");
    // Only A4's update is refused. A1's edit is valid by itself, so finding its old description
    // afterwards shows that the save is all or nothing.
    bd->execute("CREATE TRIGGER falla BEFORE UPDATE ON \"Articulos\" WHEN NEW.\"Referencia\" = 'A4'"
                " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Set before the save, so that the error message finds its answer waiting.
    m::responde(Aceptar);
    EXPECT_FALSE(w->guardar());
    EXPECT_TRUE(w->modificado());
    EXPECT_TRUE(w->botonGuardar->isEnabled());
    EXPECT_EQ(campo("A1", "Descripcion").toString(), "Motor grande");
    EXPECT_EQ(celda(*w, 0, 1), QStringLiteral("Motor nuevo"));
    bd->execute("DROP TRIGGER falla");
    // With the obstacle gone, the edits still held in the grid are saved without typing them
    // again.
    ASSERT_TRUE(w->guardar());
    EXPECT_EQ(campo("A1", "Descripcion").toString(), "Motor nuevo");
    EXPECT_DOUBLE_EQ(campo("A4", "Stock").toDouble(), 1);
}

TEST_F(RejillaStock, AnArticleDeletedMeanwhileIsNotAddedAgain)
{
    auto w = abre();
    escribe(*w, 3, 1, "Polea doble");
    escribe(*w, 0, 2, "12");
    bd->execute("DELETE FROM \"Articulos\" WHERE \"Referencia\" = 'A4'");
    m::responde(Aceptar);
    // A vanished article does not make the save fail: the other rows are written, and a message
    // names the one skipped.
    ASSERT_TRUE(w->guardar());
    EXPECT_TRUE(campo("A4", "Referencia").isNull());
    EXPECT_DOUBLE_EQ(campo("A1", "Stock").toDouble(), 12);
    EXPECT_TRUE(m::ultima().texto.contains("A4")) << m::ultima().texto.toStdString();
}

// Checks that the save adds the difference typed to the stock as it is now. Storing the figure in
// the cell would leave 7 and lose the five units added by the other process.
TEST_F(RejillaStock, AStockMovedByAnotherProcessSurvivesTheSave)
{
    // The path has to be read before bd is released, since bd is null afterwards. Both handles are
    // let go before the other process starts, and each side then opens the file for itself.
    const QString fichero = bd->path();
    const QString marca = carpeta.filePath("mueve");
    bd.reset();
    db::closeShared();
    OtroProceso otro([&](const auto &envia) {
        // The other process waits for the marker file, so its update falls after the grid has read
        // 5 and before the save.
        while (!QFileInfo::exists(marca))
            QThread::msleep(10);
        auto d = db::Database::open(fichero);
        d->execute("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" + 5 WHERE \"Referencia\" = 'A3'");
        d->close();
        envia("movido");
        return 0;
    });
    db::setSharedFile(fichero);
    bd = db::shared();

    auto w = abre();
    ASSERT_EQ(celda(*w, 2, 2), QStringLiteral("5,00"));
    escribe(*w, 2, 2, "7");
    // Creating the marker is the signal to go on.
    QFile(marca).open(QIODevice::WriteOnly);
    // Blocks until the other process has updated and closed the database, so the save below is
    // sure to meet the new stock.
    ASSERT_EQ(otro.linea(), "movido");
    EXPECT_EQ(otro.espera(), 0);
    ASSERT_TRUE(w->guardar());
    // 5 + 5 from the other station, + 2 typed here.
    EXPECT_DOUBLE_EQ(campo("A3", "Stock").toDouble(), 12);
}

TEST_F(RejillaStock, TheGridIsRegisteredForItsMenuItem)
{
    registra_ventanas_articulos();
    EXPECT_TRUE(ventana_registrada("frmArticulosMantenimiento"));
}

namespace {

TEST_F(RejillaStock, TheMouseOverTheToolbarWritesItsHintsAndF1HasItsHelpPage)
{
    auto w = abre();
    QLabel panel;
    establece_panel_mensaje(&panel);
    // Sends the move event straight to the centre of the widget, so the test does not depend on
    // where the real pointer is.
    const auto pasa = [](QWidget *sobre) {
        QMouseEvent e(QEvent::MouseMove, QPointF(sobre->width() / 2, sobre->height() / 2),
                      sobre->mapToGlobal(QPointF(sobre->width() / 2, sobre->height() / 2)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(sobre, &e);
    };
    // Separator, "Guardar", "Cancelar", separator, help, "Salir", separator.
    const char *const pistas[] = {"", "Guarda los datos del articulo actual en disco.",
                                  "Cancela el proceso de añadir o modificar un articulo ", "", "Ayuda.",
                                  "Cierra esta ventana.", ""};
    const QList<QAction *> botones = w->toolFichero->actions();
    ASSERT_EQ(botones.size(), 7);
    for (int i = 0; i < 7; ++i) {
        // A text put there beforehand, so that an empty hint proves the panel was cleared and not
        // merely left alone.
        panel.setText("otra");
        pasa(w->toolFichero->widgetForAction(botones[i]));
        EXPECT_EQ(panel.text(), QString::fromUtf8(pistas[i])) << i;
    }
    for (QWidget *limpia : std::initializer_list<QWidget *>{w->gridArticulos->viewport(), w->etiCampo[0], w->etiCampo[1], w->toolLista}) {
        panel.setText("otra");
        pasa(limpia);
        EXPECT_TRUE(panel.text().isEmpty()) << limpia->metaObject()->className();
    }
    // The label is local to this test, so it is withdrawn as the panel before it is destroyed.
    establece_panel_mensaje(nullptr);
    EXPECT_EQ(w->contextoAyuda(), 9003);
    EXPECT_TRUE(desktop::hasHelpPage(9003));
}

} // namespace
