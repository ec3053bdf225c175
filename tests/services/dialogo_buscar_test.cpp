// The record search dialog, driven by the keyboard on small company tables.
#include "empresa_servicios.h"

#include "platform/desktop/type_ahead.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/busquedas.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "support/ventana_prueba.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QSet>
#include <QTimer>
#include <QTableView>

#include <algorithm>

using namespace servicios;

namespace {

// Fixture for the dialog tests. The helpers fill the test company's tables, open a frmBuscar with
// its public fields set, and work it through its own widgets and key events, so the tests also
// cover focus, enabled state and Enter handling. The results are read back as the texts that the
// list shows.
class Buscar : public EmpresaServicios {
protected:
    void SetUp() override
    {
        EmpresaServicios::SetUp();
        // A marker value: a test can tell a selection list that was left alone from one that was
        // emptied or rewritten.
        G.CodigosSeleccionados = {QStringLiteral("sin tocar")};
    }

    void cliente(int codigo, const QString &nombre, const QString &domicilio = QString())
    {
        inserta(QStringLiteral("Clientes"), {{"Codigo", codigo}, {"Razon Social", nombre}, {"Domicilio", domicilio}});
    }

    // Opens the dialog as the windows do and lets its first activation run.
    std::unique_ptr<frmBuscar> abre(const QString &tabla, const QString &c1, const QString &c2, bool actualiza,
                                    const std::function<void(frmBuscar &)> &prepara = {}, bool activa = true)
    {
        // The fields are set before show(), because the first activation already works from them.
        // The extra preparation runs last and can change any of them.
        auto f = std::make_unique<frmBuscar>();
        f->tabla = tabla;
        f->Campo1 = c1;
        f->Campo2 = c2;
        f->Actualiza = actualiza;
        if (prepara)
            prepara(*f);
        f->show();
        f->activateWindow();
        // A dialog that closes itself on its first activation may not be active long enough to
        // wait for, so such a test passes false here.
        if (activa) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        }
        // Runs the events still pending after activation, so the caller sees the filled list and
        // the final focus.
        QCoreApplication::processEvents();
        return f;
    }

    std::unique_ptr<frmBuscar> clientes(bool actualiza = true, const std::function<void(frmBuscar &)> &prepara = {})
    {
        return abre(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), actualiza,
                    prepara);
    }

    // Reads the rows loaded so far, not the whole table: a long list gives its first page until
    // more is fetched.
    static QStringList columna(const frmBuscar &f, int c)
    {
        QStringList out;
        for (int i = 0; i < f.filas(); ++i)
            out << f.texto(i, c);
        return out;
    }

    // Types a search and presses Enter in the search box.
    static void busca(frmBuscar &f, const QString &campo, const QString &texto, QRadioButton *patron = nullptr)
    {
        // Choosing the mode comes first because it enables the search box, and a disabled box
        // can't take the focus.
        f.optBusqueda->click();
        f.comCampoBusqueda->setCurrentIndex(f.comCampoBusqueda->findText(campo));
        // Without a pattern option the one from the previous search stays chosen, which matters
        // when a test makes several searches in the same dialog.
        if (patron)
            patron->setChecked(true);
        f.texBusqueda->setFocus();
        // Selecting the old text makes the typed text replace it. With an empty argument nothing
        // is typed and the old text stays in the box.
        f.texBusqueda->selectAll();
        // The whole text goes in one key event with no key code, so letters such as ñ don't depend
        // on a keyboard layout and still pass through the box's key handling.
        if (!texto.isEmpty())
            QTest::sendKeyEvent(QTest::Click, f.texBusqueda, Qt::Key_unknown, texto, Qt::NoModifier);
        QTest::keyClick(f.texBusqueda, Qt::Key_Return);
    }

    // Searches between two bounds, both included. The bounds are set directly and not typed, so
    // they skip the key filters and reach the dialog's own checks; Enter in the second box starts
    // the search.
    static void rango(frmBuscar &f, const QString &campo, const QString &desde, const QString &hasta)
    {
        f.optSeleccion->click();
        f.comCampoSeleccion->setCurrentIndex(f.comCampoSeleccion->findText(campo));
        f.texSeleccion[0]->setText(desde);
        f.texSeleccion[1]->setText(hasta);
        f.texSeleccion[1]->setFocus();
        QTest::keyClick(f.texSeleccion[1], Qt::Key_Return);
    }
};

} // namespace

TEST_F(Buscar, ListsEverythingSortedByTheTextOfColumnOne)
{
    // Inserted out of order and with different lengths, to tell text order from number order:
    // "100" comes before "11" and "2" comes last.
    for (int c : {2, 10, 1, 11, 100})
        cliente(c, QStringLiteral("Cliente %1").arg(c));
    auto f = clientes();
    EXPECT_EQ(f->windowTitle(), "Buscar Clientes");
    EXPECT_EQ(f->optTodos->text(), "&Todos los Clientes");
    EXPECT_EQ(f->optSeleccion->text(), "&Selección de Clientes");
    EXPECT_EQ(f->optBusqueda->text(), "&Búsqueda de Clientes");
    EXPECT_EQ(columna(*f, 0), QStringList({"1", "10", "100", "11", "2"}));
    EXPECT_TRUE(f->lvRegistros->hasFocus());
    // 1 marks ascending order, 2 descending, and 0 a column that the list is not sorted by.
    EXPECT_EQ(f->imagen_columna(0), 1);
    EXPECT_EQ(f->comCampoBusqueda->currentText(), "Codigo");

    // No row was picked, so Enter takes the highlighted first one, closes the dialog and hands
    // over its first two columns.
    QTest::keyClick(f->lvRegistros, Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->Eleccion);
    EXPECT_EQ(f->Resultado1, "1");
    EXPECT_EQ(f->Resultado2, "Cliente 1");
    EXPECT_EQ(G.CodigosSeleccionados, QStringList{"sin tocar"});   // single selection leaves it alone
}

TEST_F(Buscar, WaitsForTheUserAndSearchesByPattern)
{
    cliente(1, QStringLiteral("Talleres Ruiz"));
    cliente(2, QStringLiteral("Ruiz Hermanos"));
    cliente(3, QStringLiteral("MUÑOZ e hijos"));
    inserta(QStringLiteral("Clientes"), {{"Codigo", 4}, {"Razon Social", QVariant()}});   // no value to match
    auto f = clientes(false, [](frmBuscar &b) { b.CampoBusqueda = QStringLiteral("Razon Social"); });
    // With Actualiza false the dialog opens empty in search mode, with the given field chosen in
    // both combo boxes.
    EXPECT_EQ(f->filas(), 0);
    EXPECT_TRUE(f->texBusqueda->hasFocus());
    EXPECT_EQ(f->comCampoSeleccion->currentText(), "Razon Social");
    EXPECT_TRUE(f->optBusContiene->isChecked());

    // An empty "Contiene" pattern matches any text but not a null, so customer 4 stays out.
    QTest::keyClick(f->texBusqueda, Qt::Key_Return);   // "Contiene" and nothing typed
    EXPECT_EQ(columna(*f, 0), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(f->lvRegistros->hasFocus());

    busca(*f, QStringLiteral("Razon Social"), QStringLiteral("ruiz"));
    EXPECT_EQ(columna(*f, 0), QStringList({"1", "2"}));
    // The same text under the three patterns: "Talleres Ruiz" ends with it, "Ruiz Hermanos" begins
    // with it, and both contain it.
    busca(*f, QStringLiteral("Razon Social"), QStringLiteral("ruiz"), f->optBusEmpieza);
    EXPECT_EQ(columna(*f, 0), QStringList({"2"}));
    busca(*f, QStringLiteral("Razon Social"), QStringLiteral("ruiz"), f->optBusTermina);
    EXPECT_EQ(columna(*f, 0), QStringList({"1"}));
    busca(*f, QStringLiteral("Razon Social"), QStringLiteral("muñoz"), f->optBusContiene);   // case of ñ too
    EXPECT_EQ(columna(*f, 0), QStringList({"3"}));
    // Here "?" stands for the u and "h*" for "Hermanos", still without regard to case.
    busca(*f, QStringLiteral("Razon Social"), QStringLiteral("r?iz h*"), f->optBusEmpieza);  // typed wildcards
    EXPECT_EQ(columna(*f, 0), QStringList({"2"}));
    // "#" stands for one digit, so every code that begins with a digit matches. Customer 4 appears
    // now, since its code is not null.
    busca(*f, QStringLiteral("Codigo"), QStringLiteral("#"), f->optBusEmpieza);
    EXPECT_EQ(f->filas(), 4);
}

// A list that waits for F5 says so in the status bar until it is filled; one filled at once says nothing.
TEST_F(Buscar, AListThatWaitsForF5SaysSo)
{
    cliente(1, QStringLiteral("Talleres Ruiz"));
    QLabel panel;
    establece_panel_mensaje(&panel);
    // The deleter runs at the end of the test even though the pointer is null. Declared after the
    // label, it is destroyed before it, so the message code doesn't keep a pointer to a dead
    // label.
    const std::shared_ptr<void> sin_panel(nullptr, [](void *) { establece_panel_mensaje(nullptr); });
    {
        // The block destroys this dialog before the next one opens, so each hint comes from one
        // dialog alone.
        auto f = clientes(false);
        EXPECT_EQ(f->filas(), 0);
        EXPECT_EQ(texto_mensaje(), QStringLiteral("  F5 Actualiza el contenido de la lista"));
        // F5 works from the search box too, and filling the list removes the hint.
        QTest::keyClick(f->texBusqueda, Qt::Key_F5);
        EXPECT_EQ(f->filas(), 1);
        EXPECT_EQ(texto_mensaje(), QString());
    }
    {
        // Closed before any filling: the hint goes with the dialog.
        auto f = clientes(false);
        EXPECT_EQ(texto_mensaje(), QStringLiteral("  F5 Actualiza el contenido de la lista"));
        QTest::keyClick(f->texBusqueda, Qt::Key_Escape);
        EXPECT_EQ(texto_mensaje(), QString());
    }
    auto f = clientes(true);
    EXPECT_EQ(f->filas(), 1);
    EXPECT_EQ(texto_mensaje(), QString());
}

TEST_F(Buscar, TypedTextIsAValueNeverSql)
{
    // Names with a quote and with pieces of SQL, to be found as plain text.
    cliente(1, QStringLiteral("O'Neil"));
    cliente(2, QStringLiteral("Oneil"));
    cliente(3, QStringLiteral("1) OR (1=1"));
    auto f = clientes(false);
    busca(*f, QStringLiteral("Razon Social"), QStringLiteral("O'Neil"));
    EXPECT_EQ(columna(*f, 0), QStringList({"1"}));
    // Placed inside a statement, this text would close the literal and match every row. Taken as a
    // value it matches no name.
    busca(*f, QStringLiteral("Razon Social"), QStringLiteral("') OR ('1'='1"));
    EXPECT_EQ(columna(*f, 0), QStringList({"[Ninguno]"}));
    busca(*f, QStringLiteral("Razon Social"), QStringLiteral("1) OR (1=1"));
    EXPECT_EQ(columna(*f, 0), QStringList({"3"}));
    // Equal bounds work as an equality: "O'Neil" is found and "Oneil" is not.
    rango(*f, QStringLiteral("Razon Social"), QStringLiteral("O'Neil"), QStringLiteral("O'Neil"));
    EXPECT_EQ(columna(*f, 0), QStringList({"1"}));
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Clientes\"")).toInt(), 3);
}

TEST_F(Buscar, NothingFoundShowsNinguno)
{
    cliente(1, QStringLiteral("Uno"));
    auto f = clientes(false);
    busca(*f, QStringLiteral("Razon Social"), QStringLiteral("zzz"));
    // The placeholder counts as a row, so a search without results gives one row, while a list not
    // yet filled gives none.
    ASSERT_EQ(f->filas(), 1);
    EXPECT_EQ(f->texto(0, 0), "[Ninguno]");
    EXPECT_EQ(f->texto(0, 1), "");
    f->btnSeleccionar->click();
    EXPECT_TRUE(f->Eleccion);   // so that the calling window empties its code
    EXPECT_EQ(f->Resultado1, "");
    EXPECT_EQ(f->Resultado2, "");
}

TEST_F(Buscar, ChoosingFromAnEmptyListOrCancelling)
{
    auto f = clientes(false);
    // Unlike the "[Ninguno]" row, a list with no rows at all gives no choice, though the button
    // still closes the dialog.
    f->btnSeleccionar->click();
    EXPECT_FALSE(f->Eleccion);
    EXPECT_FALSE(f->isVisible());

    cliente(1, QStringLiteral("Uno"));
    auto g = clientes(true);
    // Escape leaves the results empty even with a row highlighted.
    QTest::keyClick(g->lvRegistros, Qt::Key_Escape);
    EXPECT_FALSE(g->Eleccion);
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(g->Resultado1, "");
}

TEST_F(Buscar, Ranges)
{
    // Customer c joined c days after 1 December 2014, so the dates run from 2 December 2014 to 31
    // March 2015.
    for (int c = 1; c <= 120; ++c)
        inserta(QStringLiteral("Clientes"), {{"Codigo", c}, {"Antiguedad", QDate(2014, 12, 1).addDays(c)}});
    auto f = clientes(false);
    // The bounds compare as numbers: as text, only 1, 10 and 100 would lie between "1" and "100".
    // The rows found are still listed in text order.
    rango(*f, QStringLiteral("Codigo"), QStringLiteral("1"), QStringLiteral("100"));
    ASSERT_EQ(f->filas(), 100);
    EXPECT_EQ(columna(*f, 0).mid(0, 4), QStringList({"1", "10", "100", "11"}));

    // January 2015: the days 31 to 61 after the 1st of December.
    rango(*f, QStringLiteral("Antiguedad"), QStringLiteral("01/01/2015"), QStringLiteral("31/01/2015"));
    EXPECT_EQ(f->filas(), 31);
    // Typed as every date box takes a date: without separators, with a two-digit year.
    rango(*f, QStringLiteral("Antiguedad"), QStringLiteral("01012015"), QStringLiteral("310115"));
    EXPECT_EQ(f->filas(), 31);

    // A bad bound also clears the 31 rows of the previous search, so no old result stays beside
    // the message.
    rango(*f, QStringLiteral("Antiguedad"), QStringLiteral("01/01/2015"), QStringLiteral("no es fecha"));
    EXPECT_EQ(f->filas(), 0);   // refused before any query: no "[Ninguno]" either
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Fecha incorrecta.");
    EXPECT_EQ(mensajes_prueba::ultima().titulo, "Buscar Clientes");
    EXPECT_TRUE(f->isVisible());

    // Emptied so that the count below covers the next search alone.
    mensajes_prueba::limpia();
    rango(*f, QStringLiteral("Codigo"), QStringLiteral("1"), QStringLiteral("x"));
    EXPECT_EQ(f->filas(), 0);
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith(QStringLiteral("Se ha producido el error nº 13.")));
    // A range is not left open by an empty bound; on a number field it gives no rows, not those up
    // to 5.
    rango(*f, QStringLiteral("Codigo"), QString(), QStringLiteral("5"));   // an empty bound is no number
    EXPECT_EQ(f->filas(), 0);

    // The all-records option lists everything.
    f->optTodos->click();
    // Only the boxes of the chosen mode are enabled, and this mode uses none of them.
    EXPECT_FALSE(f->texBusqueda->isEnabled());
    EXPECT_FALSE(f->texSeleccion[0]->isEnabled());
    QTest::keyClick(f->lvRegistros, Qt::Key_F5);
    EXPECT_EQ(f->filas(), 100);   // a first page: the rest is read as the list scrolls
}

// A NUL never stands for "everything", and every letter's capital is the same letter in both boxes.
TEST_F(Buscar, ControlCharactersMatchNothingAndCaseCountsForNoLetter)
{
    cliente(1, QStringLiteral("Ñandú S.L."));
    cliente(2, QStringLiteral("ÑANDÚ S.L."));
    cliente(3, QStringLiteral("Otro"));
    auto f = clientes(false);

    // Typed or pasted, a NUL does not get into the box; set there, it matches nothing.
    busca(*f, QStringLiteral("Razon Social"), QString(QChar(0)));
    EXPECT_TRUE(f->texBusqueda->text().isEmpty());
    // The paste is refused whole: the box stays empty and does not keep "Otro" without the NUL.
    QApplication::clipboard()->setText(QStringLiteral("Ot") + QChar(0) + QStringLiteral("ro"));
    f->texBusqueda->setFocus();
    QTest::keyClick(f->texBusqueda, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(f->texBusqueda->text().isEmpty());
    // Setting the text skips the filter of the box, so the search itself has to deal with the NUL.
    f->texBusqueda->setText(QString(QChar(0)));
    QTest::keyClick(f->texBusqueda, Qt::Key_Return);
    EXPECT_EQ(columna(*f, 0), QStringList({"[Ninguno]"}));

    // Both spellings must match, which needs case folding for ñ and ú as well as for the plain
    // letters.
    busca(*f, QStringLiteral("Razon Social"), QStringLiteral("ñandú"));
    EXPECT_EQ(columna(*f, 0), QStringList({"1", "2"}));
    rango(*f, QStringLiteral("Razon Social"), QStringLiteral("ñandú s.l."), QStringLiteral("ñandú s.l."));
    EXPECT_EQ(columna(*f, 0), QStringList({"1", "2"}));
    // "ÑANDÚ S.L." lies between the bounds because S comes before Z after the common beginning.
    rango(*f, QStringLiteral("Razon Social"), QStringLiteral("ÑANDÚ"), QStringLiteral("ÑANDÚ Z"));
    EXPECT_EQ(columna(*f, 0), QStringList({"1", "2"}));
    // "Otro" would lie between A and Z; the NUL in one bound makes the whole range match nothing.
    rango(*f, QStringLiteral("Razon Social"), QStringLiteral("A") + QChar(0), QStringLiteral("Z"));
    EXPECT_EQ(columna(*f, 0), QStringList({"[Ninguno]"}));
}

// Pasted text passes the same filter as typed text: letters never get into a digits box.
TEST_F(Buscar, PastedTextPassesTheNumberFilters)
{
    QWidget ventana;
    auto *entero = new QLineEdit(&ventana);
    auto *decimal = new QLineEdit(&ventana);
    // The filters are attached to plain line edits, without the dialog. The false given to the
    // decimal one goes with a box that refuses a minus sign, as the "-5" case shows.
    solo_enteros(entero);
    solo_decimales(decimal, false);
    ventana.show();
    struct Caso { QLineEdit *campo; const char *pegado; const char *queda; };
    // Each case gives the box, the pasted text and what must remain. A wrong text is refused
    // whole, so "12ab" does not leave "12". A lone decimal point becomes a comma, while points
    // that part groups of three digits stay; "1.00,5" fails for its group of two.
    const Caso casos[] = {
        {entero, "12ab", ""},
        {entero, "12\n", ""},
        {entero, "123", "123"},
        {decimal, "-5", ""},
        {decimal, "1,5,5", ""},
        {decimal, "7.25", "7,25"},
        {decimal, "150.000,01", "150.000,01"},
        {decimal, "1.000.000,01", "1.000.000,01"},
        {decimal, "1.00,5", ""},
        {decimal, "x", ""},
    };
    for (const Caso &c : casos) {
        // A paste goes in beside the text already there, so each case has to start from an empty
        // box.
        c.campo->clear();
        c.campo->setFocus();
        QApplication::clipboard()->setText(QString::fromUtf8(c.pegado));
        QTest::keyClick(c.campo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c.campo->text().toStdString(), c.queda) << c.pegado;
        c.campo->clear();
        // The second paste shortcut must pass through the same filter as Ctrl+V.
        QTest::keyClick(c.campo, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(c.campo->text().toStdString(), c.queda) << c.pegado;
    }
}

TEST_F(Buscar, ModeOptionsMoveTheFocus)
{
    auto f = clientes(false);
    EXPECT_FALSE(f->comCampoSeleccion->isEnabled());
    // Choosing a mode enables its boxes, disables those of the other mode and puts the focus on
    // its field combo.
    f->optSeleccion->click();
    EXPECT_TRUE(f->comCampoSeleccion->hasFocus());
    EXPECT_TRUE(f->texSeleccion[1]->isEnabled());
    EXPECT_FALSE(f->texBusqueda->isEnabled());
    QTest::keyClick(f->comCampoSeleccion, Qt::Key_Return);   // Enter moves to the next field
    EXPECT_TRUE(f->texSeleccion[0]->hasFocus());
    QTest::keyClick(f->texSeleccion[0], Qt::Key_Return);
    EXPECT_TRUE(f->texSeleccion[1]->hasFocus());
    f->optBusqueda->click();
    EXPECT_TRUE(f->comCampoBusqueda->hasFocus());
    EXPECT_FALSE(f->texSeleccion[1]->isEnabled());
    f->optBusTermina->setFocus();   // a pattern option taking the focus is chosen
    // Lets the option finish handing the focus on to the search box before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->optBusTermina->isChecked());
    EXPECT_TRUE(f->texBusqueda->hasFocus());
}

TEST_F(Buscar, MultipleSelection)
{
    // The addresses run against the codes, 6 - c, so sorting by address exactly reverses the code
    // order.
    for (int c : {5, 1, 3, 2, 4})
        cliente(c, QStringLiteral("Cliente %1").arg(c), QStringLiteral("Calle %1").arg(6 - c));
    auto f = clientes(true, [](frmBuscar &b) { b.SeleccionMultiple = true; });
    f->lvRegistros->setCurrentIndex(f->lvRegistros->model()->index(1, 0));
    QTest::keyClick(f->lvRegistros, Qt::Key_Return);
    EXPECT_EQ(G.CodigosSeleccionados, QStringList{"2"});   // nothing ticked: the highlighted row

    auto g = clientes(true, [](frmBuscar &b) { b.SeleccionMultiple = true; });
    // Ticked out of order on purpose: rows 4, 0 and 2 hold the codes 5, 1 and 3, which come back
    // as 1, 3 and 5.
    g->marca_fila(4, true);
    g->marca_fila(0, true);
    g->marca_fila(2, true);
    EXPECT_EQ(g->lvRegistros->model()->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    g->lvRegistros->setCurrentIndex(g->lvRegistros->model()->index(3, 0));
    g->btnSeleccionar->click();
    EXPECT_EQ(G.CodigosSeleccionados, QStringList({"1", "3", "5"}));   // in the order of the list
    // Resultado1 follows the highlighted row 3, code 4, although that row is not ticked.
    EXPECT_EQ(g->Resultado1, "4");

    // Ticks survive a new sort and come back in the new order.
    auto h = clientes(true, [](frmBuscar &b) { b.SeleccionMultiple = true; });
    // A tick belongs to the record and not to the row number. Customers 1 and 2 move from rows 0
    // and 1 to rows 4 and 3, so 2 now comes first.
    h->marca_fila(0, true);
    h->marca_fila(1, true);
    h->ordena_columna(2);   // "Domicilio": Calle 5 is customer 1, Calle 4 is customer 2
    EXPECT_EQ(columna(*h, 0), QStringList({"5", "4", "3", "2", "1"}));
    h->btnSeleccionar->click();
    EXPECT_EQ(G.CodigosSeleccionados, QStringList({"2", "1"}));
}

TEST_F(Buscar, SortingByAColumn)
{
    cliente(1, QStringLiteral("b"), QStringLiteral("Zurbano"));
    cliente(2, QStringLiteral("A"), QStringLiteral("alcalá"));
    cliente(3, QStringLiteral("c"), QStringLiteral("Mayor"));
    auto f = clientes();
    // Emits the header's signal as a click would. The first click on a column sorts it ascending
    // and the second one reverses it.
    f->lvRegistros->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(f->imagen_columna(2), 1);
    EXPECT_EQ(f->imagen_columna(0), 0);
    EXPECT_EQ(columna(*f, 2), QStringList({"alcalá", "Mayor", "Zurbano"}));   // text order without case
    f->lvRegistros->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(f->imagen_columna(2), 2);
    EXPECT_EQ(columna(*f, 2), QStringList({"Zurbano", "Mayor", "alcalá"}));
    // Another column starts ascending again and takes the mark away from the old one.
    f->lvRegistros->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(f->imagen_columna(2), 0);
    EXPECT_EQ(columna(*f, 1), QStringList({"A", "b", "c"}));
    // The chosen order stays for later refreshes.
    QTest::keyClick(f->lvRegistros, Qt::Key_F5);
    EXPECT_EQ(columna(*f, 1), QStringList({"A", "b", "c"}));
    // F5 with Ctrl does nothing.
    cliente(4, QStringLiteral("0"));
    // Customer 4 is in the table by now, so a refresh would show four rows; three prove that the
    // list was not read again.
    QTest::keyClick(f->lvRegistros, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(f->filas(), 3);
}

TEST_F(Buscar, PagesFollowEachOtherWithoutGapsOrRepeats)
{
    // One transaction for all the inserts avoids a commit for each of the 450 rows.
    bd->begin();
    for (int c = 1; c <= 450; ++c)   // one address for all: the order needs its tie-breaker
        cliente(c, QStringLiteral("C%1").arg(c), QStringLiteral("Igual"));
    bd->commit();
    auto f = clientes();
    EXPECT_EQ(f->filas(), 100);
    f->lvRegistros->scrollToBottom();   // scrolling to the end reads the next page
    // The view asks for more rows from the event loop, so the test has to let it run.
    QTest::qWait(20);
    EXPECT_EQ(f->filas(), 200);
    f->ordena_columna(2);
    // A new order drops the pages already read and starts again from the first 100 rows.
    EXPECT_EQ(f->filas(), 100);
    QAbstractItemModel *m = f->lvRegistros->model();
    // Reads the rest without scrolling: three more pages of 100 and a last one of 50.
    while (m->canFetchMore({}))
        m->fetchMore({});
    ASSERT_EQ(f->filas(), 450);
    const QStringList codigos = columna(*f, 0);
    // 450 rows with 450 different codes leave no room for a repeated or a missing customer, even
    // though the sorted column is equal in all of them.
    EXPECT_EQ(QSet<QString>(codigos.begin(), codigos.end()).size(), 450);
}

// Codes of every length, read page by page from their index, come in the text order of the
// whole list both ways, with or without a range, and with negative codes as well.
TEST_F(Buscar, CodeOrderReadFromTheIndexIsTheTextOrder)
{
    // Starts with codes on both sides of a change in length, such as 9 and 10 or 999999 and
    // 1000000, and with the largest 32-bit value.
    QList<int> codigos{0, 9, 10, 99, 100, 101, 1000, 999999, 1000000, 2147483647};
    // Fills up to 420 codes with a repeatable scattered sequence: 1, 7919, 710375 and so on, each
    // below 1000003. The product can pass the 32-bit range, hence qint64, and codes already listed
    // are skipped.
    for (qint64 c = 1; codigos.size() < 420; c = c * 7919 % 1000003)
        if (!codigos.contains(int(c)))
            codigos << int(c);
    bd->begin();
    for (int c : codigos)
        cliente(c, QStringLiteral("C%1").arg(c));
    bd->commit();
    // Reads every page before returning the codes, so the comparison covers the joins between
    // pages and not just the first one.
    const auto todas = [](frmBuscar &f) {
        QAbstractItemModel *m = f.lvRegistros->model();
        while (m->canFetchMore({}))
            m->fetchMore({});
        return columna(f, 0);
    };
    QStringList esperado;
    for (int c : codigos)
        esperado << QString::number(c);
    // Sorting the codes as strings gives the expected order without help from the database.
    std::sort(esperado.begin(), esperado.end());
    auto f = clientes();
    EXPECT_EQ(todas(*f), esperado);
    // The list already opens sorted by this column, so a single call turns it to descending.
    f->ordena_columna(0);   // descending
    QStringList inverso = esperado;
    std::reverse(inverso.begin(), inverso.end());
    EXPECT_EQ(todas(*f), inverso);

    // Back to ascending, because the range search keeps the order in use.
    f->ordena_columna(0);
    rango(*f, QStringLiteral("Codigo"), QStringLiteral("10"), QStringLiteral("500000"));
    // The range picks codes by their number while the order stays textual, so filtering the sorted
    // list gives the expected rows in their places.
    QStringList enRango;
    for (const QString &c : esperado)
        if (c.toLongLong() >= 10 && c.toLongLong() <= 500000)
            enRango << c;
    EXPECT_EQ(todas(*f), enRango);

    cliente(-5, QStringLiteral("Negativo"));
    // Leaves the range mode, which would keep -5 out of the list.
    f->optTodos->click();
    QTest::keyClick(f->lvRegistros, Qt::Key_F5);
    esperado << QStringLiteral("-5");
    // The minus sign comes before the digits in text order, so "-5" moves to the front.
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(todas(*f), esperado);
}

TEST_F(Buscar, ExtraColumnsPerTable)
{
    // A price of 100 with this 21 % tax must show as 121,00. The second article names a tax type
    // that doesn't exist: it stays in the list and shows its price without tax.
    inserta(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 1}, {"IVA", 21.0f}});
    inserta(QStringLiteral("Articulos"), {{"Referencia", QStringLiteral("A1")}, {"Descripcion", QStringLiteral("Con IVA")}, {"Tipo Impuesto", 1}, {"PVP 1", 100.0f}, {"Stock", 2.5}, {"Ubicacion", QStringLiteral("E1")}});
    inserta(QStringLiteral("Articulos"), {{"Referencia", QStringLiteral("A2")}, {"Descripcion", QStringLiteral("Tipo que falta")}, {"Tipo Impuesto", 9}, {"PVP 1", 100.0f}});
    auto a = abre(QStringLiteral("Articulos"), QStringLiteral("Referencia"), QStringLiteral("Descripcion"), true);
    EXPECT_EQ(a->lvRegistros->model()->headerData(2, Qt::Horizontal).toString(), "PVP1 con IVA");
    EXPECT_EQ(a->texto(0, 2), "121,00");
    EXPECT_EQ(a->texto(0, 3), "2,50");
    EXPECT_EQ(a->texto(0, 4), "E1");
    EXPECT_EQ(a->texto(1, 2), "100,00");
    EXPECT_GE(a->lvRegistros->columnWidth(0), 1300 / 15);   // the Part's width is the least
    EXPECT_EQ(a->optTodos->text(), "&Todos los Articulos");

    inserta(QStringLiteral("Maquinas"), {{"Codigo", QStringLiteral("M7")}, {"Tipo Maquina", 7}, {"Marca", QStringLiteral("Roca")}, {"Modelo", QStringLiteral("P30")}, {"Color", QStringLiteral("Rojo")}});
    auto m = abre(QStringLiteral("Maquinas"), QStringLiteral("Codigo"), QStringLiteral("Tipo Maquina"), true);
    // The machine type 7 has no record, so the code is shown with the "doesn't exist" mark in
    // place of a name. Choosing the row returns that shown text and not the bare code.
    EXPECT_EQ(m->texto(0, 1), "7 - " + MarcaNoExiste);
    EXPECT_EQ(m->texto(0, 4), "Rojo");
    QTest::keyClick(m->lvRegistros, Qt::Key_Return);
    EXPECT_EQ(m->Resultado2, "7 - " + MarcaNoExiste);

    cliente(12, QStringLiteral("Talleres Ruiz"));
    inserta(QStringLiteral("Cabecera Albaranes de Venta"), {{"Numero", 1500001}, {"Fecha", QDate(2015, 1, 2)}, {"Cliente", 12}});
    auto d = abre(QStringLiteral("Cabecera Albaranes de Venta"), QStringLiteral("Numero"), QStringLiteral("Fecha"), true);
    // The title leaves out "Cabecera" from the table name, the date is shown with dashes, and the
    // customer code comes with the name from its own table.
    EXPECT_EQ(d->windowTitle(), "Buscar Albaranes de Venta");
    EXPECT_EQ(d->texto(0, 1), "02-01-2015");
    EXPECT_EQ(d->texto(0, 2), "12 - Talleres Ruiz");
    EXPECT_EQ(d->lvRegistros->model()->columnCount(), 3);   // no totals column yet

    // The same amount in two currencies: the decimals follow the currency of each record, not one
    // setting for the whole column.
    inserta(QStringLiteral("Gastos"), {{"Numero Gasto", 1}, {"Moneda", 1}, {"Importe", 1234.0f}});
    inserta(QStringLiteral("Gastos"), {{"Numero Gasto", 2}, {"Moneda", 2}, {"Importe", 1234.0f}});
    auto g = abre(QStringLiteral("Gastos"), QStringLiteral("Numero Gasto"), QStringLiteral("Fecha"), true);
    EXPECT_EQ(g->texto(0, 2), "1.234");      // pesetas decimals
    EXPECT_EQ(g->texto(1, 2), "1.234,00");   // euro decimals
    EXPECT_EQ(g->optTodos->text(), "&Todos los Gastos");

    auto z = abre(QStringLiteral("Zonas"), QStringLiteral("Codigo"), QStringLiteral("Nombre"), true);
    // A table without records still gets its columns and their least widths, and the label agrees
    // with the feminine "Zonas".
    EXPECT_EQ(z->lvRegistros->model()->columnCount(), 2);
    EXPECT_GE(z->lvRegistros->columnWidth(0), 1000 / 15);
    EXPECT_GE(z->lvRegistros->columnWidth(1), 3700 / 15);
    EXPECT_EQ(z->optTodos->text(), "&Todas las Zonas");
}

// The columns fill the list as the dialog grows, and a long name or a date shows whole.
TEST_F(Buscar, ColumnsGrowWithTheDialogAndShowTheirTextsWhole)
{
    const QString largo = QStringLiteral("Reparaciones Electromecánicas Norte S.L.");
    cliente(123456789, largo);
    inserta(QStringLiteral("Cabecera Albaranes de Venta"), {{"Numero", 1500001}, {"Fecha", QDate(2015, 12, 28)}, {"Cliente", 123456789}});
    auto f = clientes();
    QCoreApplication::processEvents();
    const QFontMetrics fm = f->lvRegistros->fontMetrics();
    // The column must be wider than the text itself, since a cell also needs some room around it.
    EXPECT_GT(f->lvRegistros->columnWidth(1), fm.horizontalAdvance(largo));
    EXPECT_GT(f->lvRegistros->columnWidth(0), fm.horizontalAdvance(QStringLiteral("123456789")));
    // Adds up the column widths, to compare them with the visible width of the list.
    const auto ocupado = [](frmBuscar &d) {
        int w = 0;
        for (int c = 0; c < d.lvRegistros->model()->columnCount(); ++c)
            w += d.lvRegistros->columnWidth(c);
        return w;
    };
    f->resize(f->width() + 300, f->height());
    // The columns are fitted while events run, so their widths are read after this.
    QCoreApplication::processEvents();
    EXPECT_GE(ocupado(*f), f->lvRegistros->viewport()->width());
    const int ancho = f->lvRegistros->columnWidth(0);
    f->resize(f->width() + 200, f->height());
    QCoreApplication::processEvents();
    // The first column grows too: the added width does not all go to the others.
    EXPECT_GT(f->lvRegistros->columnWidth(0), ancho);

    auto d = abre(QStringLiteral("Cabecera Albaranes de Venta"), QStringLiteral("Numero"), QStringLiteral("Fecha"), true);
    QCoreApplication::processEvents();
    EXPECT_GT(d->lvRegistros->columnWidth(1), fm.horizontalAdvance(QStringLiteral("28-12-2015")));
    EXPECT_GT(d->lvRegistros->columnWidth(2), fm.horizontalAdvance("123456789 - " + largo));
}

TEST_F(Buscar, DeferredTickets)
{
    inserta(QStringLiteral("Cabecera Tickets de Venta"), {{"Numero", 1}, {"Aplazado", true}});
    inserta(QStringLiteral("Cabecera Tickets de Venta"), {{"Numero", 2}, {"Aplazado", false}});
    inserta(QStringLiteral("Cabecera Tickets de Venta"), {{"Numero", 3}, {"Aplazado", true}});
    auto f = abre(QStringLiteral("Cabecera Tickets de Venta"), QStringLiteral("Numero"), QStringLiteral("Fecha"), true,
                  [](frmBuscar &b) { b.modelo = 100; });
    // With modelo at 100 the dialog sets itself up: its own title, the range mode on "Aplazado",
    // and a list with only the deferred tickets 1 and 3.
    EXPECT_EQ(f->windowTitle(), "Tickets Aplazados");
    EXPECT_TRUE(f->optSeleccion->isChecked());
    EXPECT_EQ(f->comCampoSeleccion->currentText(), "Aplazado");
    EXPECT_EQ(columna(*f, 0), QStringList({"1", "3"}));
}

TEST_F(Buscar, PhoneBookOfTheAgendaFile)
{
    // The phone book lives in a database of its own, written and closed here before the dialog
    // opens.
    auto agenda = crea_agenda();
    inserta(*agenda, QStringLiteral("Telefonos"), {{"Letra", QStringLiteral("3")}, {"Linea", 1}, {"Nombre", QStringLiteral("Ana")}, {"Telefono", QStringLiteral("600")}, {"Correo", QStringLiteral("ana@x.es")}});
    inserta(*agenda, QStringLiteral("Telefonos"), {{"Letra", QStringLiteral("5")}, {"Linea", 1}, {"Nombre", QStringLiteral("Luis")}, {"Telefono", QStringLiteral("700")}});
    agenda->close();
    auto f = abre(QStringLiteral("Telefonos"), QStringLiteral("Nombre"), QStringLiteral("Telefono"), false,
                  [](frmBuscar &b) { b.CampoBusqueda = QStringLiteral("Nombre"); });
    EXPECT_EQ(f->comCampoBusqueda->count(), 5);
    // Neither record has the letter 9, so getting both rows shows that the range is ignored for
    // this table.
    rango(*f, QStringLiteral("Letra"), QStringLiteral("9"), QStringLiteral("9"));   // no criterion here
    EXPECT_EQ(f->filas(), 2);
    // "an" is found in "Ana" without regard to case, and not in "Luis".
    busca(*f, QStringLiteral("Nombre"), QStringLiteral("an"));
    ASSERT_EQ(columna(*f, 0), QStringList({"Ana"}));
    EXPECT_EQ(f->texto(0, 2), "ana@x.es");
    QTest::keyClick(f->lvRegistros, Qt::Key_Return);
    EXPECT_EQ(f->Resultado1, "Ana");
    EXPECT_EQ(f->Resultado2, "3");   // the tab, fourth column
}

TEST_F(Buscar, MissingTableReportsAndClosesWithoutChoice)
{
    // Opened without waiting for activation, because the failed reading closes the dialog by
    // itself.
    auto f = abre(QStringLiteral("No Existe"), QStringLiteral("Codigo"), QStringLiteral("Nombre"), true, {}, false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->Eleccion);
    // One failure gives one message, even if more than one step of the opening needs the table.
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith(QStringLiteral("Se ha producido el error nº")));
}

TEST_F(Buscar, BuscaRegistroFillsTheFieldsAndLeavesTheCode)
{
    cliente(7, QStringLiteral("Siete"));
    QWidget ventana;
    auto *codigo = new QLineEdit(&ventana);
    // Created right after the code box, so it is the next one in the tab order and should get the
    // focus at the end.
    auto *siguiente = new QLineEdit(&ventana);
    auto *nombre = new QLabel(&ventana);
    ventana.show();
    // Focus changes, and the editingFinished signal that comes with them, need the window to be
    // active.
    ASSERT_TRUE(prueba::activa_ventana(&ventana));
    codigo->setFocus();
    int comprobado = 0;   // the calling window's own check of the code, on leaving it
    QObject::connect(codigo, &QLineEdit::editingFinished, [&] { ++comprobado; });
    // The dialog is modal: choose its first row as soon as it is up.
    QTimer::singleShot(0, [] {
        // This runs inside the dialog's own event loop, while the call to busca_registro is still
        // waiting. The cast gives null if some other window is the modal one.
        auto *d = qobject_cast<frmBuscar *>(desktop::activeModal());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([d] { return d->filas() > 0; }));
        QTest::keyClick(d->lvRegistros, Qt::Key_Return);
    });
    busca_registro(codigo, nombre, QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"));
    EXPECT_EQ(codigo->text(), "7");
    EXPECT_EQ(nombre->text(), "Siete");
    EXPECT_TRUE(siguiente->hasFocus());
    // The window's check must run once for the whole operation; opening the dialog and then moving
    // to the next field must not add up to two.
    EXPECT_EQ(comprobado, 1);
}

TEST(PatronBusqueda, WildcardsKeepTheirMeaningAndCaseDoesNotCount)
{
    // Each letter becomes a set with both cases, while digits and the wildcards "*" and "?" pass
    // unchanged.
    EXPECT_EQ(patron_glob(QStringLiteral("a*b?1")), "[aA]*[bB]?1");
    EXPECT_EQ(patron_glob(QStringLiteral("Ñ#")), "[ñÑ][0-9]");
    // Inside brackets "!" turns into "^", and a range gets its twin in the other case within the
    // same set.
    EXPECT_EQ(patron_glob(QStringLiteral("[!a-c]x")), "[^a-cA-C][xX]");
    // Within brackets "*" is an ordinary character and must stay there.
    EXPECT_EQ(patron_glob(QStringLiteral("[*]")), "[*]");
    // A bracket that is never closed is put in a set of its own, so it matches a typed "[" and
    // doesn't spoil the pattern.
    EXPECT_EQ(patron_glob(QStringLiteral("5[")), "5[[]");
    // The quote is not doubled, since the pattern is meant as a value and not as part of an SQL
    // text.
    EXPECT_EQ(patron_glob(QStringLiteral("O'N")), "[oO]'[nN]");
}
