// The offers window through the keyboard (create, change, delete, the kinds, the check boxes, quick
// add) and the offers' line pricing.
#include "maestros_fixture.h"
#include "masters/frmOfertas.h"
#include "masters/frmTiposImpuestos.h"
#include "masters/frmVentanasMaestros.h"
#include "masters/ofertas.h"
#include "services/formatos.h"
#include "services/ventanas/ventanas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>

using namespace servicios;
using namespace shell;

using namespace maestros;

namespace {

// Fixture for the offers tests. The helpers write and read rows straight through the database and
// drive the window through key presses, so a value typed in a box and a value stored in a row are
// checked separately.
class Ofertas : public Maestros {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the next line already uses bd. Emptying the
        // table makes the codes predictable: the first offer proposed is 1.
        Maestros::SetUp();
        bd->execute(QStringLiteral("DELETE FROM \"Ofertas\""));
    }
    // Inserts an offer without going through the window. Columns given in extra are appended after
    // the code and the name; a test names just the ones it cares about.
    void oferta(qint32 codigo, const QString &nombre, prueba::Campos extra = {})
    {
        prueba::Campos c{{"Codigo", codigo}, {"Nombre", nombre}};
        c.insert(c.end(), extra.begin(), extra.end());
        inserta(QStringLiteral("Ofertas"), c);
    }
    // Reads a column from the stored row, not from the window, so it shows what a save really
    // wrote. Without a code it reads offer 1.
    QVariant de(const char *f, qint32 codigo = 1) { return campo(QStringLiteral("Ofertas"), QString::fromUtf8(f), codigo); }
    // Types as a user would. Selecting everything first makes the text replace the old content,
    // and the final Tab leaves the box so that its leaving checks and formatting run. Not to be
    // used where the box must keep the focus.
    static void escribe(QLineEdit *c, const QString &t)
    {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
        QTest::keyClick(c, Qt::Key_Tab);
    }
    // Presses Space on a check box, which toggles it: a second call on the same box unticks it
    // again, as the tests below rely on.
    static void espacio(QWidget *w)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
    }
    // Tells whether the toolbar is in its empty state: add, help and exit enabled, the other
    // buttons disabled. It stops at the first button that differs and reports its name.
    static bool solo_grupo_1(frmFichero *v)
    {
        for (QAction *a : v->toolFichero()->actions()) {
            if (a->isSeparator())
                continue;
            const bool grupo1 = a->objectName() == QStringLiteral("añadir") || a->objectName() == QLatin1String("ayuda")
                                || a->objectName() == QLatin1String("salir");
            // Compares for equality, so it catches both a button wrongly enabled and one of the
            // three wrongly disabled.
            if (a->isEnabled() != grupo1) {
                ADD_FAILURE() << a->objectName().toStdString();
                return false;
            }
        }
        return true;
    }
};

} // namespace

TEST_F(Ofertas, ToolbarHasFourteenButtonsWithoutDuplicateOrPrint)
{
    auto *v = abre<frmOfertas>();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Ofertas"));
    QStringList botones;
    int separadores = 0;
    // The comma expression ending in 0 gives both branches of the conditional the type int; the
    // list itself is filled as a side effect. Separators are counted apart because they are
    // actions too.
    for (QAction *a : v->toolFichero()->actions())
        a->isSeparator() ? ++separadores : (botones << a->objectName(), 0);
    EXPECT_EQ(botones.size(), 14);
    EXPECT_FALSE(botones.contains(QStringLiteral("duplicar")));
    EXPECT_FALSE(botones.contains(QStringLiteral("imprimir")));
    EXPECT_EQ(separadores, 7);
    // The table is empty here, so there is no record for the other buttons to act on.
    EXPECT_TRUE(solo_grupo_1(v));
    EXPECT_EQ(v->boton(QStringLiteral("añadir"))->property("pista").toString(),
              QStringLiteral("Permite añadir una oferta nuevo."));
    registra_ventanas_maestros();
    EXPECT_TRUE(ventana_registrada(QStringLiteral("frmOfertas")));
}

TEST_F(Ofertas, CreateChangeAndDeleteThroughTheKeyboard)
{
    auto *v = abre<frmOfertas>();
    // Ctrl+D starts an add, Ctrl+G saves and Ctrl+M deletes. The add begins with code 1, the fixed
    // price chosen, and the boxes that depend on an unticked check box disabled.
    ctrl(v->tabFichero(), Qt::Key_D);
    ASSERT_TRUE(v->Añadiendo);
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    EXPECT_TRUE(v->optImporte->isChecked());
    EXPECT_FALSE(v->bdCampo(CajaDesde)->isEnabled());
    EXPECT_FALSE(v->comDiaSemana->isEnabled());
    EXPECT_FALSE(v->bdCampo(CajaTextoMensaje)->isEnabled());
    // Without a name nothing is saved.
    ctrl(v->bdCampo(0), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Nombre:. Campo a rellenar obligatorio."));
    EXPECT_EQ(m::ultima().titulo, QStringLiteral("Ofertas"));
    // The count is read from the table to prove that the refused save left no half-written row.
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Ofertas\"")).toInt(), 0);
    escribe(caja(v, 1), QStringLiteral("Tres por dos"));
    // Typing the quantities chooses their kind; the fixed price typed before is written as 0.
    escribe(caja(v, CajaImporte), QStringLiteral("5"));
    escribe(caja(v, CajaCantidad1), QStringLiteral("3"));
    escribe(caja(v, CajaCantidad2), QStringLiteral("2"));
    EXPECT_TRUE(v->optCantidades->isChecked());
    espacio(v->chkDiaSemana);
    EXPECT_TRUE(v->comDiaSemana->isEnabled());
    espacio(v->chkMensaje);
    escribe(caja(v, CajaTextoMensaje), QStringLiteral("Oferta de la semana"));
    // The box about the missing name is still in the record. It is cleared here so that the empty
    // record after Ctrl+G proves that this save showed nothing.
    m::limpia();
    ctrl(v->bdCampo(CajaTextoMensaje), Qt::Key_G);
    EXPECT_TRUE(m::registro().isEmpty());
    EXPECT_FALSE(v->Añadiendo);
    EXPECT_EQ(de("Nombre").toString(), QStringLiteral("Tres por dos"));
    EXPECT_FLOAT_EQ(de("Importe").toDouble(), 0);
    EXPECT_FLOAT_EQ(de("Cantidad 1").toFloat(), 3);
    EXPECT_FLOAT_EQ(de("Cantidad 2").toFloat(), 2);
    EXPECT_EQ(de("Dia Semana").toInt(), 1);   // ticked without touching the list: Monday
    EXPECT_NE(de("Mensaje Oferta").toInt(), 0);
    EXPECT_EQ(de("Texto Mensaje").toString(), QStringLiteral("Oferta de la semana"));
    // The row is shown again after the save, and a stored price of 0 appears as an empty box, not
    // as "0,00".
    EXPECT_TRUE(v->texto(CajaImporte).isEmpty());

    // A change: a percentage, dates, no message.
    escribe(caja(v, CajaDescuento), QStringLiteral("10"));
    // Typing in a box of the shown record is enough to enter the changing state, and a percentage
    // also moves the choice from the quantities to the discount. That is why the quantity 3 is
    // stored as 0 further down.
    EXPECT_TRUE(v->Modificando);
    EXPECT_TRUE(v->optDto->isChecked());
    espacio(v->chkValidez);
    // Eight digits without separators are accepted; leaving the box rewrites 01122026 as
    // 01-12-2026. The other date is typed with its hyphens, so both ways are covered.
    escribe(caja(v, CajaDesde), QStringLiteral("01122026"));
    EXPECT_EQ(v->texto(CajaDesde), QStringLiteral("01-12-2026"));
    escribe(caja(v, CajaHasta), QStringLiteral("31-12-2026"));
    // The saved row left this box ticked, so Space now unticks it, and the text of the message is
    // emptied at once, before the save.
    espacio(v->chkMensaje);
    EXPECT_TRUE(v->texto(CajaTextoMensaje).isEmpty());
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_FLOAT_EQ(de("Descuento").toFloat(), 10);
    EXPECT_FLOAT_EQ(de("Cantidad 1").toFloat(), 0);
    EXPECT_NE(de("Validez").toInt(), 0);
    EXPECT_EQ(de("Desde").toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(de("Hasta").toDate(), QDate(2026, 12, 31));
    EXPECT_EQ(de("Mensaje Oferta").toInt(), 0);
    EXPECT_TRUE(de("Texto Mensaje").toString().isEmpty());
    EXPECT_EQ(v->texto(CajaDescuento), QStringLiteral("10"));
    // The quantities were written as 0 because the discount was the chosen kind, and the
    // redisplayed record shows them empty.
    EXPECT_TRUE(v->texto(CajaCantidad1).isEmpty());

    // Unticking the validity empties its dates and stores the zero date.
    espacio(v->chkValidez);
    EXPECT_TRUE(v->texto(CajaDesde).isEmpty());
    EXPECT_FALSE(v->bdCampo(CajaDesde)->isEnabled());
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(de("Validez").toInt(), 0);
    // A date without value is stored as fecha_cero() and not as null, so the comparison is with
    // that date.
    EXPECT_EQ(de("Desde").toDate(), fecha_cero());

    // Delete: the question names the code and the name; the empty window follows.
    m::limpia();
    // The answer is set before the key press, because the question is raised and answered while
    // Ctrl+M is being handled.
    m::responde(Si);
    ctrl(v->bdCampo(1), Qt::Key_M);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Confirma la eliminación de la oferta \n1 - Tres por dos"));
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Ofertas\"")).toInt(), 0);
    // Offer 1 was the last one left, so the window returns to the state it has on an empty table.
    EXPECT_TRUE(v->texto(0).isEmpty());
    EXPECT_TRUE(solo_grupo_1(v));
}

TEST_F(Ofertas, ShowingChoosesTheLastKindAndTheCheckBoxesFollowTheRow)
{
    // Row 1 fills the three kinds at once, which a save through the window would not leave behind.
    // It shows which one wins on display: the quantities, over the percentage and the price.
    oferta(1, QStringLiteral("Todo"), {{"Importe", 5.0f}, {"Descuento", 10.0f}, {"Cantidad 1", 3.0f}, {"Cantidad 2", 2.0f}});
    oferta(2, QStringLiteral("Precio fijo"),
           {{"Importe", 12.5f}, {"Validez", true}, {"Desde", QDate(2026, 1, 1)}, {"Hasta", QDate(2026, 1, 31)},
            {"Dia Semana", 5}});
    oferta(3, QStringLiteral("Vacia"));
    auto *v = abre<frmOfertas>();
    EXPECT_EQ(v->texto(0), QStringLiteral("3"));   // the last in code order
    // Offer 3 has no price, percentage or quantities, so no option may stay chosen, not even the
    // fixed price that a new offer starts with.
    EXPECT_FALSE(v->optImporte->isChecked() || v->optDto->isChecked() || v->optCantidades->isChecked());
    EXPECT_FALSE(v->chkDiaSemana->isChecked());
    EXPECT_FALSE(v->comDiaSemana->isEnabled());
    // With no weekday stored the list rests on its first entry, Monday, but is disabled, so the
    // text seen there does not mean that the offer has a day.
    EXPECT_EQ(v->comDiaSemana->currentText(), QStringLiteral("Lunes"));
    // Ctrl+Left goes to the previous code: from 3 to 2 here and from 2 to 1 below.
    ctrl(v->tabFichero(), Qt::Key_Left);
    EXPECT_EQ(v->texto(CajaImporte), QStringLiteral("12,50"));
    EXPECT_TRUE(v->optImporte->isChecked());
    EXPECT_EQ(v->texto(CajaDesde), QStringLiteral("01-01-2026"));
    EXPECT_TRUE(v->bdCampo(CajaHasta)->isEnabled());
    // Weekdays are stored counting from Monday as 1, so 5 is Friday.
    EXPECT_EQ(v->comDiaSemana->currentText(), QStringLiteral("Viernes"));
    EXPECT_TRUE(v->comDiaSemana->isEnabled());
    // Showing a row fills boxes and sets options and check boxes. None of that may count as an
    // edit, or merely browsing would leave the record marked as changed.
    EXPECT_FALSE(v->Modificando);
    ctrl(v->tabFichero(), Qt::Key_Left);
    EXPECT_TRUE(v->optCantidades->isChecked());
    // The percentage of 10 is still visible although the quantities are the chosen kind.
    // Displaying loses nothing; the values of the other kinds go when the record is saved.
    EXPECT_EQ(v->texto(CajaDescuento), QStringLiteral("10"));
    // Saved unchanged in its kind: only the quantities are kept.
    escribe(caja(v, 1), QStringLiteral("Todo junto"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    // The stored 5 and 10 become 0 while the 3 stays. Changing just the name is therefore enough
    // to reduce a mixed row to its chosen kind.
    EXPECT_FLOAT_EQ(de("Importe").toDouble(), 0);
    EXPECT_FLOAT_EQ(de("Descuento").toFloat(), 0);
    EXPECT_FLOAT_EQ(de("Cantidad 1").toFloat(), 3);
}

// Tab from the name reaches the chosen option, of the three alone, and goes from it into that option's
// boxes in the order Enter walks them, and from its last box on to the validity check box.
TEST_F(Ofertas, TabFromTheChosenOptionGoesIntoItsBoxes)
{
    // One offer of each kind. The window opens on code 3 and Ctrl+Left walks down to 1, so the
    // cases below are listed in that same order: quantities, percentage, fixed price.
    oferta(1, QStringLiteral("Precio fijo"), {{"Importe", 5.0f}});
    oferta(2, QStringLiteral("Diez por ciento"), {{"Descuento", 10.0f}});
    oferta(3, QStringLiteral("Tres por dos"), {{"Cantidad 1", 3.0f}, {"Cantidad 2", 2.0f}});
    auto *v = abre<frmOfertas>();
    v->activateWindow();
    // Key presses are sent to whichever widget has the focus, and focusWidget() is dependable just
    // while the window is active, so the test stops here if it never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    struct Caso {
        QRadioButton *opcion;
        std::vector<int> cajas;   // reached by Tab, one after another
    };
    const Caso casos[] = {
        {v->optCantidades, {CajaCantidad1, CajaCantidad2}},
        {v->optDto, {CajaDescuento}},
        {v->optImporte, {CajaImporte}},
    };
    for (const Caso &c : casos) {
        // Ties the case to the record on display. If the two lists got out of step, the rest of
        // the round would be checking the wrong option.
        ASSERT_TRUE(c.opcion->isChecked()) << v->texto(0).toStdString();
        v->bdCampo(1)->setFocus();
        // Starts at the name and presses Tab up to eight times. The limit ends the loop if the
        // option is never reached, and the assertion after it reports that. On the way no other
        // radio button may take the focus.
        for (int n = 0; n < 8 && QApplication::focusWidget() != c.opcion; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_FALSE(qobject_cast<QRadioButton *>(QApplication::focusWidget()) && QApplication::focusWidget() != c.opcion)
                << v->texto(0).toStdString();
        }
        ASSERT_EQ(QApplication::focusWidget(), c.opcion) << v->texto(0).toStdString();
        // From the option, one Tab per box: the quantities need two steps, the percentage and the
        // price one.
        for (int i : c.cajas) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), v->bdCampo(i)) << v->texto(0).toStdString() << " box " << i;
        }
        // The step on to the validity check box is checked for the quantities alone.
        if (c.opcion == v->optCantidades) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), v->chkValidez);
        }
        // Moves to the offer of the next case. After the third case it is pressed once more on the
        // first record, with nothing checked afterwards.
        ctrl(v->tabFichero(), Qt::Key_Left);
    }
}

TEST_F(Ofertas, TakenCodeBadDateAndEmptyFixedPrice)
{
    oferta(4, QStringLiteral("Cuatro"));
    auto *v = abre<frmOfertas>();
    ctrl(v->tabFichero(), Qt::Key_D);
    // With 4 as the sole code the proposal is 5: one past the highest, not the first free number,
    // which would be 1.
    EXPECT_EQ(v->texto(0), QStringLiteral("5"));
    // The code of an existing offer, saved without leaving its box: a fresh code is proposed.
    escribe(caja(v, 1), QStringLiteral("Otra"));
    // escribe() is avoided on purpose: its Tab would leave the box and raise the question tested
    // further down. Here the 4 is still being edited when Ctrl+G arrives.
    caja(v, 0)->setFocus();
    caja(v, 0)->selectAll();
    QTest::keyClicks(caja(v, 0), QStringLiteral("4"));
    m::limpia();
    ctrl(v->bdCampo(0), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Este código ya existe."));
    EXPECT_EQ(v->texto(0), QStringLiteral("5"));
    // The refused save must not have written "Otra" over the existing offer.
    EXPECT_EQ(de("Nombre", 4).toString(), QStringLiteral("Cuatro"));
    // Leaving the code box with it asks about the new offer first; answered No, that offer is shown
    // and the add ends.
    m::limpia();
    // The No refers to saving the unfinished offer. It is set beforehand because the Tab inside
    // escribe() raises the question.
    m::responde(No);
    escribe(caja(v, 0), QStringLiteral("4"));
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_EQ(m::ultima().botones, Botones::SiNoCancelar);
    EXPECT_FALSE(v->Añadiendo);
    EXPECT_EQ(v->texto(1), QStringLiteral("Cuatro"));

    ctrl(v->tabFichero(), Qt::Key_D);
    escribe(caja(v, 1), QStringLiteral("Precio vacio"));
    espacio(v->chkValidez);
    // setText() puts the impossible date in directly, without keys and without leaving the box, so
    // it is the save itself that has to reject it.
    caja(v, CajaDesde)->setText(QStringLiteral("32-13-2026"));
    m::limpia();
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Fecha incorrecta."));
    // The refusal keeps the add open, so the same record can be corrected and saved with the next
    // Ctrl+G.
    EXPECT_TRUE(v->Añadiendo);
    caja(v, CajaDesde)->clear();
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_FALSE(v->Añadiendo);
    // "Importe:" chosen with its box empty: nothing changes a price; the window of dates is empty.
    for (const char *f : {"Importe", "Descuento", "Cantidad 1", "Cantidad 2"})
        EXPECT_FLOAT_EQ(de(f, 5).toDouble(), 0) << f;
    // The validity is ticked but its dates are the zero date. An offer in this state is never
    // applied to a line, as case "V" of the pricing test shows.
    EXPECT_EQ(de("Desde", 5).toDate(), fecha_cero());
    EXPECT_NE(de("Validez", 5).toInt(), 0);
}

TEST_F(Ofertas, QuickAddOpensAddingAndClosesOnSave)
{
    auto *v = new frmOfertas;
    // The code has to be set before show(), since showing the window is what starts the add. The
    // pending events are then processed so that the add and the focus are settled before they are
    // checked.
    v->AltaRapida = QStringLiteral("7");
    v->show();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_TRUE(v->Añadiendo);
    // The code comes from AltaRapida. On the empty table the ordinary proposal would be 1.
    EXPECT_EQ(v->texto(0), QStringLiteral("7"));
    // The code is already given, so the focus starts on the name and the test can type at once.
    EXPECT_EQ(QApplication::focusWidget(), v->bdCampo(1));
    QPointer<QWidget> vivo(v);
    QTest::keyClicks(caja(v, 1), QStringLiteral("Rapida"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(de("Nombre", 7).toString(), QStringLiteral("Rapida"));
    // Unlike an ordinary save, which stays on the record, this one takes the window off the
    // screen.
    EXPECT_FALSE(v->isVisible());
}

TEST_F(Ofertas, FixedPriceInTheOtherCurrency)
{
    // G is shared by the tests of the program, so the dual currency is set before the window
    // opens, which shows the second amount accordingly, and switched off again at the end.
    G.MonedaDual = true;
    G.MonedaPrincipal = 1;
    G.RelacionMonedas = 166.386f;
    auto *v = abre<frmOfertas>();
    EXPECT_TRUE(v->etiEuro2->isVisibleTo(v));
    ctrl(v->tabFichero(), Qt::Key_D);
    escribe(caja(v, 1), QStringLiteral("Pesetas"));
    escribe(caja(v, CajaImporte), QStringLiteral("1000"));
    // 1000 / 166.386 = 6.0101, shown as 6,01 as soon as the price box is left.
    EXPECT_EQ(v->etiEuro2->text(), QStringLiteral("6,01"));
    // The opposite direction, with currency 2 as the main one: 1 x 166.386 is shown as 166,
    // without decimals.
    EXPECT_EQ(importe_otra_moneda(QStringLiteral("1"), 2, 166.386), QStringLiteral("166"));
    G.MonedaPrincipal = 2;
    G.MonedaDual = false;
}

TEST_F(Ofertas, LinePricingAppliesTheArticlesOffer)
{
    oferta(1, QStringLiteral("Fijo"), {{"Importe", 8.0f}});
    oferta(2, QStringLiteral("3x2 y 10%"), {{"Cantidad 1", 3.0f}, {"Cantidad 2", 2.0f}, {"Descuento", 10.0f}});
    oferta(3, QStringLiteral("Diciembre"),
           {{"Descuento", 50.0f}, {"Validez", true}, {"Desde", QDate(2026, 12, 1)}, {"Hasta", QDate(2026, 12, 31)},
            {"Dia Semana", 1}});
    oferta(4, QStringLiteral("Lunes"), {{"Importe", 1.0f}, {"Dia Semana", 1}, {"Mensaje Oferta", true},
                                        {"Texto Mensaje", QStringLiteral("Solo los lunes")}});
    oferta(5, QStringLiteral("Fechas vacias"), {{"Importe", 1.0f}, {"Validez", true}});
    const char *refs[] = {"F", "Q", "D", "L", "V", "N"};
    // Article refs[i] gets offer i + 1: F has 1, Q 2, D 3, L 4 and V 5. N points at 6, which was
    // not created. "X" in the cases is not even an article.
    for (int i = 0; i < 6; ++i)
        articulo(QString::fromUtf8(refs[i]), QStringLiteral("Articulo"), {{"Oferta", i + 1}});
    // 14 December 2026 and 4 January 2027 are both Mondays, the weekday of offers 3 and 4. The
    // January date therefore shows that offer 3 is refused outside its dates even on its own
    // weekday.
    const QDate lunes(2026, 12, 14), martes(2026, 12, 15), enero(2027, 1, 4);
    // One line to price and its result. When no offer applies, esperado equals precio: the price
    // passed in comes back unchanged and aplicada is false.
    struct Caso {
        const char *ref;
        QDate fecha;
        double cantidad, precio, esperado;
        bool aplicada;
    } casos[] = {
        {"F", martes, 1, 10, 8, true},
        {"Q", martes, 3, 10, 10 * 2.0 / 3 * 0.9, true},
        {"Q", martes, 2, 10, 9, true},            // below the quantity: the percentage alone
        {"D", martes, 1, 10, 5, true},            // within its dates the weekday is not consulted
        {"D", QDate(2026, 12, 31), 1, 10, 5, true},
        {"D", enero, 1, 10, 10, false},
        {"L", lunes, 1, 10, 1, true},
        {"L", martes, 1, 10, 10, false},
        {"V", martes, 1, 10, 10, false},          // validity with no dates never applies
        {"N", martes, 1, 10, 10, false},          // an offer code that names no offer
        {"X", martes, 1, 10, 10, false},          // no such article
    };
    for (const Caso &c : casos) {
        // For 3 units of "Q", paying 2 of 3 gives 10 x 2 / 3 = 6.67, and the 10 % on top leaves
        // 6.00. With 2 units the quantities are not reached and 10 x 0.9 = 9 remains.
        const PrecioConOferta r = aplica_oferta(*bd, QString::fromUtf8(c.ref), c.fecha, c.cantidad, c.precio);
        EXPECT_NEAR(r.precio, c.esperado, 1e-4) << c.ref << " " << c.fecha.toString().toStdString();
        EXPECT_EQ(r.aplicada, c.aplicada) << c.ref << " " << c.fecha.toString().toStdString();
    }
    // The message travels with the priced line, so the caller needs no second query to show it.
    EXPECT_EQ(aplica_oferta(*bd, QStringLiteral("L"), lunes, 1, 10).mensaje, QStringLiteral("Solo los lunes"));
}

// With 1 to 99 taken the proposal is 100, shown whole and saved as 100; typing keeps two digits.
TEST_F(Ofertas, AfterNinetyNineTheProposalIsOneHundred)
{
    // Fills the whole two-digit range without gaps, which forces the proposal into three digits.
    for (qint32 n = 1; n <= 99; ++n)
        oferta(n, QStringLiteral("Oferta %1").arg(n));
    auto *v = abre<frmOfertas>();
    ctrl(v->tabFichero(), Qt::Key_D);
    ASSERT_TRUE(v->Añadiendo);
    // The two-digit limit holds for typing. The proposal is put in by the program and must not be
    // cut to 10, which would be the code of an existing offer.
    EXPECT_EQ(v->texto(0), QStringLiteral("100"));
    escribe(caja(v, 1), QStringLiteral("Cien"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_FALSE(v->Añadiendo) << ultimo_texto().toStdString();
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT \"Nombre\" FROM \"Ofertas\" WHERE \"Codigo\" = 100")).toString(),
              QStringLiteral("Cien"));
    ctrl(v->tabFichero(), Qt::Key_D);
    // The code is again one past the highest, now 100, so the numbering goes on beyond two digits.
    EXPECT_EQ(v->texto(0), QStringLiteral("101"));
    escribe(caja(v, 0), QStringLiteral("123"));
    // The third key is dropped while typing: 123 leaves 12.
    EXPECT_EQ(v->texto(0), QStringLiteral("12"));
}
