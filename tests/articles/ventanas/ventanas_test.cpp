// The article, zone and family windows typed into and clicked offscreen, then the table and the screen checked.
#include "../../masters/maestros_fixture.h"

#include "articles/codigo_barras.h"
#include "articles/frmArticulos.h"
#include "articles/frmZonas.h"
#include "masters/frmTiposImpuestos.h"
#include "masters/ventanas/pestanas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace calculos;
using namespace servicios;
using namespace articulos;
using namespace maestros;

namespace {

// Drives the article, zone and family windows with real key and mouse events, then checks what the
// boxes show and what the database holds. A test normally seeds its rows first, because a window
// shows a record as soon as it opens. It then opens the window, types with escribe, leaves a box
// with sale when its leave rule has to run, and saves with Ctrl+G. Ctrl+D starts a new record and
// Ctrl+M deletes the current one. Answers to questions and password prompts are set before the
// action that raises them. The last test only takes screen captures.
class Ventanas : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        // Tax type 1 at 21 % is behind the VAT sums in these tests: 10 gives 12,10 and 24,20 gives
        // back 20. It is also the code a new article is expected to propose.
        maestro(QStringLiteral("Tipos de Impuestos"), 1, QStringLiteral("General"), {{"IVA", 21.0f}});
    }
    // Reads one column of one article straight from the table, past the window. A column name
    // can't be bound as a parameter, so it is quoted into the text, while the reference is bound.
    // Where no row matches, the tests expect a null value, which also reads as an empty string.
    QVariant articulo_bd(const QString &referencia, const QString &c)
    {
        return bd->scalar(QStringLiteral("SELECT ") + db::quoted(c) + QStringLiteral(" FROM \"Articulos\" WHERE \"Referencia\" = ?"),
                          {referencia});
    }
    // Replaces the content of a box through key events, so that whatever the window does on each
    // keystroke runs too. Backspace clears the selected text first, so an empty t simply leaves
    // the box blank. The focus stays in the box: a rule that runs on leaving it needs sale
    // afterwards.
    static void escribe(QLineEdit *l, const QString &t)
    {
        l->setFocus();
        l->selectAll();
        QTest::keyClick(l, Qt::Key_Backspace);
        QTest::keyClicks(l, t);
    }
    // Leaves the box the way a user does, so that its leave rule runs.
    static void sale(QLineEdit *l) { QTest::keyClick(l, Qt::Key_Tab); }
    // Turns a list into one string per top-level row, its cells joined by a bar, for example
    // "Saldo Actual|5,00". Child rows are not visited.
    static QStringList filas(QTreeWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QStringList celdas;
            // Goes by the list's column count, so an empty cell still leaves its bar and the later
            // cells keep their place.
            for (int c = 0; c < l->columnCount(); ++c)
                celdas << l->topLevelItem(i)->text(c);
            r << celdas.join(QLatin1Char('|'));
        }
        return r;
    }
};

// Follows a new article from an empty table to the saved row. The tariff in box 15 and the price
// with VAT in box 60 are each typed in turn, and the other must follow.
TEST_F(Ventanas, NewArticleTakesTheProposedReferenceAndKeepsPriceWithVatInStep)
{
    auto *w = abre<frmArticulos>();
    EXPECT_FALSE(w->bdCampo(1)->isEnabled());   // empty table: disabled
    ctrl(w, Qt::Key_D);
    EXPECT_EQ(w->texto(0), QStringLiteral("00001"));
    EXPECT_EQ(w->texto(3), QStringLiteral("1"));
    EXPECT_EQ(w->etiNombre(3)->text(), QStringLiteral("General"));
    EXPECT_EQ(w->comTipoArticulo->currentText(), QStringLiteral("Material"));
    EXPECT_FALSE(w->barras().isNull());
    escribe(caja(w, 1), QStringLiteral("Tornillo largo de acero inoxidable M8"));
    EXPECT_EQ(w->texto(47), QStringLiteral("Tornillo largo de acero i"));   // the first 25 characters
    // Box 60 is only expected to follow once the tariff is left: 10 x 1,21 = 12,10.
    escribe(caja(w, 15), QStringLiteral("10"));
    sale(caja(w, 15));
    EXPECT_EQ(w->texto(60), QStringLiteral("12,10"));
    // The other way round: 24,2 / 1,21 = 20,00 must replace the 10 typed before.
    escribe(caja(w, 60), QStringLiteral("24,2"));
    sale(caja(w, 60));
    EXPECT_EQ(w->texto(60), QStringLiteral("24,20"));
    EXPECT_EQ(w->texto(15), QStringLiteral("20,00"));
    escribe(caja(w, 8), QStringLiteral("5"));
    ctrl(w, Qt::Key_G);
    EXPECT_FALSE(w->Añadiendo);
    EXPECT_EQ(articulo_bd(QStringLiteral("00001"), QStringLiteral("Descripcion")).toString(),
              QStringLiteral("Tornillo largo de acero inoxidable M8"));
    // The tariff is compared as a single, within the few last-place units that EXPECT_FLOAT_EQ
    // allows.
    EXPECT_FLOAT_EQ(articulo_bd(QStringLiteral("00001"), QStringLiteral("PVP 1")).toDouble(), 20.0f);
    EXPECT_DOUBLE_EQ(articulo_bd(QStringLiteral("00001"), QStringLiteral("Stock")).toDouble(), 5.0);
    EXPECT_EQ(articulo_bd(QStringLiteral("00001"), QStringLiteral("Tipo Articulo")).toString(), QStringLiteral("Material"));
    EXPECT_EQ(articulo_bd(QStringLiteral("00001"), QStringLiteral("Tabla Descuento")).toInt(), 0);
    EXPECT_EQ(w->texto(60), QStringLiteral("24,20"));
}

// Covers two rules of saving: a tariff worked out by the adjust button is stored, and a stock edit
// is applied as a difference to what the table holds at that moment, not as an absolute figure.
TEST_F(Ventanas, TariffAdjustedFromCostAndMarkupIsSavedAndStockMovesByDifference)
{
    articulo(QStringLiteral("A1"), QStringLiteral("Broca"), {{"Ultimo Precio Compra", 10.0f}, {"Beneficio PVP 2", 25.0f},
                                                             {"Stock", 4.0}, {"Tipo Impuesto", 1}});
    auto *w = abre<frmArticulos>();
    EXPECT_EQ(w->texto(0), QStringLiteral("A1"));
    w->tabFichero()->setCurrentIndex(1);
    // The second entry stands for tariff 2, shown in box 16. Its markup is 25 % on a cost of 10,
    // so the button must give 12,50.
    w->comPVP->setCurrentIndex(1);
    QTest::mouseClick(w->btnAjustar, Qt::LeftButton);
    EXPECT_EQ(w->texto(16), QStringLiteral("12,50"));
    EXPECT_TRUE(w->Modificando);
    w->tabFichero()->setCurrentIndex(0);
    // The window opened with 4, so typing 6 means +2. The update that follows has to fall between
    // opening and saving: 3 in the table + 2 = 5. Writing the 6 as typed would bring back the unit
    // sold.
    escribe(caja(w, 8), QStringLiteral("6"));   // two more units counted
    // Meanwhile a sale took one unit.
    bd->execute(QStringLiteral("UPDATE \"Articulos\" SET \"Stock\" = 3 WHERE \"Referencia\" = 'A1'"));
    ctrl(w, Qt::Key_G);
    EXPECT_FALSE(w->Modificando);
    EXPECT_FLOAT_EQ(articulo_bd(QStringLiteral("A1"), QStringLiteral("PVP 2")).toDouble(), 12.5f);
    EXPECT_DOUBLE_EQ(articulo_bd(QStringLiteral("A1"), QStringLiteral("Stock")).toDouble(), 5.0);
    // The box must also move from the typed 6 to the stock really stored.
    EXPECT_EQ(w->texto(8), QStringLiteral("5,00"));
}

// Walking through the price with VAT without changing it leaves the tariff as stored.
TEST_F(Ventanas, PriceWithVatLeftUnchangedKeepsTheTariff)
{
    // 12,5 x 1,21 = 15,125, shown as 15,13. Dividing that rounded figure back gives about 12,504,
    // so recalculating on every leave would shift the tariff although nobody changed it.
    articulo(QStringLiteral("A1"), QStringLiteral("Broca"), {{"PVP 1", 12.5f}, {"Tipo Impuesto", 1}});
    auto *w = abre<frmArticulos>();
    const QString pvp1 = w->texto(15);
    EXPECT_EQ(w->texto(60), QStringLiteral("15,13"));
    // Passes through both boxes and returns to the first, so a change made by leaving one would
    // show up in the other.
    for (int caja_ : {60, 15, 60}) {
        caja(w, caja_)->setFocus();
        sale(caja(w, caja_));
        EXPECT_EQ(w->texto(15), pvp1) << caja_;
        EXPECT_EQ(w->texto(60), QStringLiteral("15,13")) << caja_;
    }
    // The boxes show two decimals, so a shift of a few thousandths could stay hidden in them. That
    // the card does not count as edited is a further check.
    EXPECT_FALSE(w->Modificando);
    // A changed one is worked out as ever.
    escribe(caja(w, 60), QStringLiteral("24,2"));
    sale(caja(w, 60));
    EXPECT_EQ(w->texto(15), QStringLiteral("20,00"));
}

// Tariff 1 shows two decimals as every price box does, and keeps the digits it holds: a card saved
// without touching it leaves the stored 1,900826, a typed tariff is stored as typed, and one worked
// back from the price with VAT keeps the digits that give that price back.
TEST_F(Ventanas, TariffOneShowsAnAmountAndKeepsItsDigits)
{
    // 1,900826 x 1,21 is just under 2,30, whereas the 1,90 on screen would give 2,299. The price
    // with VAT has to come from the digits held.
    articulo(QStringLiteral("A1"), QStringLiteral("Broca"), {{"PVP 1", 1.900826f}, {"Tipo Impuesto", 1}});
    auto *w = abre<frmArticulos>();
    EXPECT_EQ(w->texto(15), QStringLiteral("1,90"));
    EXPECT_EQ(w->texto(60), QStringLiteral("2,30"));
    // Only the description is edited, yet the save must not put the shown 1,90 in place of the
    // stored tariff.
    escribe(caja(w, 1), QStringLiteral("Broca larga"));
    ctrl(w, Qt::Key_G);
    EXPECT_EQ(articulo_bd(QStringLiteral("A1"), QStringLiteral("Descripcion")).toString(), QStringLiteral("Broca larga"));
    // Exact comparison after narrowing to a single: even a change in the last digit fails.
    EXPECT_EQ(float(articulo_bd(QStringLiteral("A1"), QStringLiteral("PVP 1")).toDouble()), 1.900826f);
    EXPECT_EQ(w->texto(15), QStringLiteral("1,90"));

    // One edit of the card: the box typed into, the text typed, what box 15 must then show, and
    // the single that must be stored.
    struct Caso {
        int caja;
        const char *tecleado, *pvp1;
        float guardado;
    };
    // 10 / 1,21 = 8,26446, shown as 8,26. Storing 8,26 would give 9,99 with VAT instead of 10,00,
    // which is why the longer value is expected in the table.
    const Caso casos[] = {
        {15, "2,5", "2,50", 2.5f},
        {60, "10", "8,26", 10.0f / 1.21f},   // worked back from the price with VAT
    };
    // The cases run on the same open card, each starting from what the one before saved, so their
    // order matters to the check after the loop.
    for (const Caso &c : casos) {
        escribe(caja(w, c.caja), QString::fromUtf8(c.tecleado));
        sale(caja(w, c.caja));
        EXPECT_EQ(w->texto(15), QString::fromUtf8(c.pvp1)) << c.tecleado;
        ctrl(w, Qt::Key_G);
        EXPECT_EQ(float(articulo_bd(QStringLiteral("A1"), QStringLiteral("PVP 1")).toDouble()), c.guardado) << c.tecleado;
        EXPECT_EQ(w->texto(15), QString::fromUtf8(c.pvp1)) << c.tecleado;
    }
    // Belongs to the last case: after saving, the price with VAT is still the 10 that was typed.
    EXPECT_EQ(w->texto(60), QStringLiteral("10,00"));
}

// The card's price boxes typed at sizes a single cannot hold: the box shows what was typed, the
// price with VAT follows it, and the article stores it.
TEST_F(Ventanas, PricesTypedAreKeptToTheCentAtAnySize)
{
    articulo(QStringLiteral("A1"), QStringLiteral("Broca"), {{"PVP 1", 1.0f}, {"Tipo Impuesto", 1}});
    auto *w = abre<frmArticulos>();
    // The expected value is a double here, since a single would already have lost the cents. A
    // null con_iva means that box 60 is not checked for that case.
    struct Caso {
        int caja;
        const char *campo, *tecleado, *mostrado, *con_iva;
        double guardado;
    };
    // Near 131072 singles are 1/64 apart, so 131072,01 would become 131072,015625 and show as
    // 131.072,02. Near 300000 the step is 1/32 and the cent would vanish. Some amounts are typed
    // with a point and some with a comma, and both must be read as the decimal mark.
    const Caso casos[] = {
        {15, "PVP 1", "131072,01", "131.072,01", "158.597,13", 131072.01},
        {15, "PVP 1", "9999999999,99", "9.999.999.999,99", "12.099.999.999,99", 9999999999.99},
        {60, "PVP 1", "363000.01", "300.000,01", "363.000,01", 363000.01 / 1.21},   // worked back from the price with VAT
        {16, "PVP 2", "300000.01", "300.000,01", nullptr, 300000.01},
        {30, "Ultimo Precio Compra", "131072,01", "131.072,01", nullptr, 131072.01},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        escribe(caja(w, c.caja), QString::fromUtf8(c.tecleado));
        sale(caja(w, c.caja));
        // For a price typed with VAT, mostrado is the tariff worked back from it, so box 15 is
        // read: 363000,01 / 1,21 = 300.000,01.
        EXPECT_EQ(w->texto(c.caja == 60 ? 15 : c.caja), QString::fromUtf8(c.mostrado));
        if (c.con_iva) {
            EXPECT_EQ(w->texto(60), QString::fromUtf8(c.con_iva));
        }
        ctrl(w, Qt::Key_G);
        // The tolerance grows with the amount. For 131072,01 it is about 0,00013, well below the
        // 0,0056 by which a single would miss.
        EXPECT_NEAR(articulo_bd(QStringLiteral("A1"), QString::fromUtf8(c.campo)).toDouble(), c.guardado, 1e-9 * c.guardado);
        // Checked again after the save, as the card must not come back with a rounded figure.
        EXPECT_EQ(w->texto(c.caja == 60 ? 15 : c.caja), QString::fromUtf8(c.mostrado));
    }
}

// On a small card every box Enter reaches, the tariffs and costs below included, is scrolled into view.
TEST_F(Ventanas, TheCardScrollsToTheBoxEnterReaches)
{
    articulo(QStringLiteral("A1"), QStringLiteral("Broca"), {{"Tipo Impuesto", 1}});
    auto *w = abre<frmArticulos>();
    // A height of 300 leaves part of the card out of sight, so scrolling is really needed. The
    // events are processed so that the new size is laid out before Enter is pressed.
    w->resize(w->sizeHint().width(), 300);
    QApplication::processEvents();
    // The empty list means that no box reached was left out of view.
    EXPECT_EQ(enter_sin_ver(w, 120), QStringList());
    EXPECT_GT(w->tabFichero()->currentIndex(), 0);   // Enter went on past the first page
}

// A new article after a labour one: the check boxes keep their captions and, "Material", the stock
// boxes and flags are open; codes 0 show no missing mark.
TEST_F(Ventanas, NewMaterialArticleAfterALabourOneHasItsStockOpen)
{
    // The labour article must be the one on screen when the new one is started, as its closed
    // stock boxes are the state that must not carry over.
    articulo(QStringLiteral("M1"), QStringLiteral("Hora"), {{"Tipo Articulo", QStringLiteral("Mano de Obra")}, {"Tipo Impuesto", 1}});
    auto *w = abre<frmArticulos>();
    ASSERT_EQ(w->comTipoArticulo->currentText(), QStringLiteral("Mano de Obra"));
    EXPECT_FALSE(w->bdCampo(8)->isEnabled());
    EXPECT_EQ(w->etiNombre(2)->text(), QString());   // family 0
    // Captions are gathered before and after Ctrl+D in the same search order, so the two lists can
    // be compared whole.
    QStringList rotulos;
    for (QCheckBox *k : w->findChildren<QCheckBox *>())
        rotulos << k->text();
    ctrl(w, Qt::Key_D);
    ASSERT_TRUE(w->Añadiendo);
    QStringList ahora;
    for (QCheckBox *k : w->findChildren<QCheckBox *>())
        ahora << k->text();
    EXPECT_EQ(ahora, rotulos);
    // Equal lists could still both hold blanks, so the boxes whose names begin with chk must also
    // have a caption.
    for (QCheckBox *k : w->findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^chk"))))
        EXPECT_FALSE(k->text().isEmpty()) << k->objectName().toStdString();
    EXPECT_EQ(w->comTipoArticulo->currentText(), QStringLiteral("Material"));
    // The boxes expected to open with a material article. Box 8, the stock, was seen disabled
    // above.
    for (int i : {7, 8, 9, 10, 11, 31})
        EXPECT_TRUE(w->bdCampo(i)->isEnabled()) << i;
    for (const char *c : {"chkNoActualizar", "chkNoAvisar"})
        EXPECT_TRUE(w->findChild<QCheckBox *>(QLatin1String(c))->isEnabled()) << c;
}

// The sort buttons name what they sort, in their tooltips and hints; the barcode has its caption.
TEST_F(Ventanas, SortButtonsAndBarcodeCaption)
{
    auto *w = abre<frmArticulos>();
    EXPECT_EQ(w->boton(QStringLiteral("orden codigo"))->toolTip(), QStringLiteral("Orden por referencia (Ctrl+O)"));
    EXPECT_EQ(w->boton(QStringLiteral("orden nombre"))->toolTip(), QStringLiteral("Orden por descripción (Ctrl+R)"));
    EXPECT_EQ(w->boton(QStringLiteral("orden codigo"))->property("pista").toString(), QStringLiteral("Orden por referencia."));
    EXPECT_EQ(w->boton(QStringLiteral("orden nombre"))->property("pista").toString(), QStringLiteral("Orden por descripción."));
    auto *barras = w->findChild<QLabel *>(QStringLiteral("etiBarras"));
    ASSERT_TRUE(barras);
    EXPECT_EQ(barras->text(), QStringLiteral("Código de Barras:"));
    // The caption must sit in the same container as the barcode picture, directly or deeper inside
    // it.
    EXPECT_TRUE(w->findChild<QLabel *>(QStringLiteral("picBarras"))->parentWidget()->isAncestorOf(barras)
                || barras->parentWidget() == w->findChild<QLabel *>(QStringLiteral("picBarras"))->parentWidget());
}

// Three saves are refused in turn: for an empty description, for a wrong password and for a row
// changed meanwhile. After the last two the card stays in edit and the stored row is untouched.
TEST_F(Ventanas, ArticleChangedElsewhereOrWithoutPasswordIsNotOverwritten)
{
    articulo(QStringLiteral("A1"), QStringLiteral("Broca"));
    auto *w = abre<frmArticulos>();
    escribe(caja(w, 1), QString());
    ctrl(w, Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Descripción:. Campo a rellenar obligatorio."));
    escribe(caja(w, 1), QStringLiteral("Broca fina"));
    // From here on, saving this card asks for the password, so each later Ctrl+G has its answer
    // set beforehand.
    shell::establece_contraseña_acceso(4, QStringLiteral("clave"));
    m::responde_contraseña(QStringLiteral("mala"));
    ctrl(w, Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Contraseña incorrecta. Acceso denegado."));
    EXPECT_TRUE(w->Modificando);
    EXPECT_EQ(articulo_bd(QStringLiteral("A1"), QStringLiteral("Descripcion")).toString(), QStringLiteral("Broca"));
    // Another workstation renamed it: the edit stays on screen, the stored row is kept.
    bd->execute(QStringLiteral("UPDATE \"Articulos\" SET \"Descripcion\" = 'Broca gruesa' WHERE \"Referencia\" = 'A1'"));
    m::responde_contraseña(QStringLiteral("clave"));
    // With the right password the save gets as far as the changed row. Answering No must neither
    // overwrite "Broca gruesa" nor drop the typed "Broca fina".
    m::responde(No);
    ctrl(w, Qt::Key_G);
    EXPECT_TRUE(w->Modificando);
    EXPECT_EQ(w->texto(1), QStringLiteral("Broca fina"));
    EXPECT_EQ(articulo_bd(QStringLiteral("A1"), QStringLiteral("Descripcion")).toString(), QStringLiteral("Broca gruesa"));
}

// Goes through the life of a reference: proposed, refused when taken, duplicated and deleted. The
// two seeded articles settle both the number proposed and the record shown after each step.
TEST_F(Ventanas, ExistingReferenceIsRefusedAndDeleteRemovesTheArticle)
{
    articulo(QStringLiteral("00012"), QStringLiteral("Broca"));
    articulo(QStringLiteral("00013"), QStringLiteral("Llave"));
    auto *w = abre<frmArticulos>();
    ctrl(w, Qt::Key_D);
    // One above the highest reference, 00013, with its zeros kept.
    EXPECT_EQ(w->texto(0), QStringLiteral("00014"));
    escribe(caja(w, 1), QStringLiteral("Repetido"));
    // Puts in a reference that is already taken. The save must refuse it, offer the free number
    // again, this time without zeros, and stay in the new record.
    w->pon_texto(0, QStringLiteral("00012"));
    ctrl(w, Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Este código ya existe."));
    EXPECT_EQ(w->texto(0), QStringLiteral("14"));
    EXPECT_TRUE(w->Añadiendo);
    w->cancelar();
    EXPECT_EQ(w->texto(0), QStringLiteral("00013"));
    // A duplicate under a reference of letters, cut to 13 characters.
    m::responde_texto(QStringLiteral("COPIA-DE-LLAVE-1"));
    w->duplicar();
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Introduzca la referencia del nuevo articulo "));
    // Twelve characters find nothing and thirteen find the copy, which pins the cut at exactly 13.
    EXPECT_EQ(articulo_bd(QStringLiteral("COPIA-DE-LLA"), QStringLiteral("Descripcion")).toString(), QString());
    EXPECT_EQ(articulo_bd(QStringLiteral("COPIA-DE-LLAV"), QStringLiteral("Descripcion")).toString(), QStringLiteral("Llave"));
    // Duplicating may leave another record on screen, so the test walks back to 00013. The
    // assertion after it keeps the delete from hitting the wrong article.
    w->primero();
    w->siguiente();
    ASSERT_EQ(w->texto(0), QStringLiteral("00013"));
    m::responde(Si);
    ctrl(w, Qt::Key_M);
    EXPECT_TRUE(articulo_bd(QStringLiteral("00013"), QStringLiteral("Referencia")).isNull());
    // With 00013 gone, the window must show the article before it.
    EXPECT_EQ(w->texto(0), QStringLiteral("00012"));
}

// The barcode has to follow each keystroke, so the box is not left before the image is taken.
TEST_F(Ventanas, ReferenceIsDrawnAsItsBarcodeWhileTyped)
{
    auto *w = abre<frmArticulos>();
    ctrl(w, Qt::Key_D);
    escribe(caja(w, 0), QStringLiteral("AB1"));
    const QImage b = w->barras();
    ASSERT_FALSE(b.isNull());
    // Drawn again at the window's own size, because images of different sizes are never equal.
    EXPECT_EQ(b, articulos::imagen_codigo_barras(b.size(), QStringLiteral("AB1")));
    // Shows that the last letter counts: a drawing one keystroke behind would match "AB".
    EXPECT_NE(b, articulos::imagen_codigo_barras(b.size(), QStringLiteral("AB")));
}

// Switching a stored article to labour must set its unit to hours, close and clear its stock, and
// save it that way, although it had 3 units.
TEST_F(Ventanas, LabourArticleLeavesStockOut)
{
    articulo(QStringLiteral("A1"), QStringLiteral("Montaje"), {{"Stock", 3.0}});
    auto *w = abre<frmArticulos>();
    w->comTipoArticulo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted by hand to run the window's reaction.
    emit w->comTipoArticulo->activated(1);
    EXPECT_EQ(w->texto(28), QStringLiteral("Horas"));
    EXPECT_EQ(w->texto(8), QString());
    EXPECT_FALSE(w->bdCampo(8)->isEnabled());
    EXPECT_TRUE(w->casilla(QStringLiteral("chkNoActualizar"))->isChecked());
    ctrl(w, Qt::Key_G);
    EXPECT_EQ(articulo_bd(QStringLiteral("A1"), QStringLiteral("Tipo Articulo")).toString(), QStringLiteral("Mano de Obra"));
    // Any value other than zero counts as a set flag, whatever number the database uses for true.
    EXPECT_NE(articulo_bd(QStringLiteral("A1"), QStringLiteral("No Actualizar Stock")).toInt(), 0);
    EXPECT_DOUBLE_EQ(articulo_bd(QStringLiteral("A1"), QStringLiteral("Stock")).toDouble(), 0.0);
}

// Return in box 36 ends the data entry: it asks whether to save and, on Yes, stores the card and
// goes back to the first page.
TEST_F(Ventanas, EnterOnUnitsPerPackageOffersToSaveAndReturnsToTheFirstTab)
{
    articulo(QStringLiteral("A1"), QStringLiteral("Broca"));
    auto *w = abre<frmArticulos>();
    w->tabFichero()->setCurrentIndex(1);
    escribe(caja(w, 36), QStringLiteral("12"));
    // Set before the key press, since the question appears while that key is being handled.
    m::responde(Si);
    QTest::keyClick(caja(w, 36), Qt::Key_Return);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("¿Guardar los datos del articulo actual?"));
    EXPECT_EQ(articulo_bd(QStringLiteral("A1"), QStringLiteral("Unidades Bulto")).toInt(), 12);
    EXPECT_EQ(w->tabFichero()->currentIndex(), 0);
}

// Two customers of zone 1 and one of zone 2, with an invoice in each zone, show whether the lists
// are limited to the zone on screen.
TEST_F(Ventanas, ZoneListsItsCustomersAndCountsTheirInvoices)
{
    maestro(QStringLiteral("Zonas"), 1, QStringLiteral("Norte"));
    maestro(QStringLiteral("Zonas"), 2, QStringLiteral("Sur"));
    cliente(1, QStringLiteral("Ana"), {{"Zona", 1}, {"Poblacion", QStringLiteral("Lugo")}});
    cliente(2, QStringLiteral("Luis"), {{"Zona", 2}});
    cliente(3, QStringLiteral("Eva"), {{"Zona", 1}});
    documento(QStringLiteral("Facturas de Venta"), 1, QDate(2024, 1, 10), QStringLiteral("Cliente"), 1, {{"", 1, 100}});
    documento(QStringLiteral("Facturas de Venta"), 2, QDate(2024, 2, 10), QStringLiteral("Cliente"), 2, {{"", 1, 40}});
    auto *w = abre<frmZonas>();
    // The window opens on the last zone, so one step back is needed to reach Norte.
    EXPECT_EQ(w->texto(0), QStringLiteral("2"));
    w->anterior();
    ASSERT_EQ(w->texto(1), QStringLiteral("Norte"));
    w->tabFichero()->setCurrentIndex(1);
    // The list is filled by F5, not merely by changing page.
    QTest::keyClick(w->clientes->lvClientes, Qt::Key_F5);
    const QStringList f = filas(w->clientes->lvClientes);
    ASSERT_EQ(f.size(), 2);
    EXPECT_TRUE(f[0].startsWith(QStringLiteral("1|Ana|"))) << f[0].toStdString();
    EXPECT_TRUE(f[0].endsWith(QStringLiteral("|Lugo")));
    EXPECT_TRUE(f[1].startsWith(QStringLiteral("3|Eva|")));
    w->tabFichero()->setCurrentIndex(2);
    QTest::keyClick(w->estadisticas->lvEstadisticas, Qt::Key_F5);
    const QStringList e = filas(w->estadisticas->lvEstadisticas);
    ASSERT_FALSE(e.isEmpty());
    EXPECT_TRUE(e.join(QLatin1Char(';')).contains(QStringLiteral("100,00"))) << e.join(QLatin1Char(';')).toStdString();
    // 140,00 would be the sum of both zones' invoices, 100 + 40.
    EXPECT_FALSE(e.join(QLatin1Char(';')).contains(QStringLiteral("140,00")));
    // Another zone's record clears the tabs.
    w->siguiente();
    EXPECT_EQ(w->clientes->lvClientes->topLevelItemCount(), 0);
}

// Checks the family's totals and its month by month figures. X1 belongs to family 6, and its sale
// of 99 would show up in the amounts if the family filter failed.
TEST_F(Ventanas, FamilyTabsShowWhatItsArticlesSoldAndBought)
{
    maestro(QStringLiteral("Familias"), 5, QStringLiteral("Tornillería"));
    articulo(QStringLiteral("T1"), QStringLiteral("Tornillo"), {{"Familia", 5}});
    articulo(QStringLiteral("T2"), QStringLiteral("Tuerca"), {{"Familia", 5}});
    articulo(QStringLiteral("X1"), QStringLiteral("Otra"), {{"Familia", 6}});
    // Sold: 2 x 10 less 10 % = 18 and 0,5 x 4 = 2; bought 3 x 5 = 15. Balance 5.
    documento(QStringLiteral("Facturas de Venta"), 1, QDate(2024, 1, 10), QStringLiteral("Cliente"), 0,
              {{"T1", 2, 10, 10}, {"T2", 0.5, 4}, {"X1", 1, 99}});
    documento(QStringLiteral("Facturas de Compra"), 1, QDate(2024, 2, 5), QStringLiteral("Proveedor"), 0, {{"T1", 3, 5}});
    auto *w = abre<frmFamilias>();
    ASSERT_EQ(w->texto(0), QStringLiteral("5"));
    w->tabFichero()->setCurrentIndex(2);
    QTest::keyClick(w->estadisticas->lvEstadisticas, Qt::Key_F5);
    // Units are added across articles, 2 + 0,5 = 2,50, and the amounts take the line discount off:
    // 18 + 2 = 20,00 sold. The balance is sold less bought, 20 - 15 = 5,00.
    EXPECT_EQ(filas(w->estadisticas->lvEstadisticas),
              (QStringList{"Saldo Actual|5,00", "Stock Vendido|2,50", "Importe Vendido|20,00", "Stock Comprado|3,00",
                           "Importe Comprado|15,00", "Fecha Ultima Venta|10-01-2024", "Fecha Ultima Compra|05-02-2024"}));
    w->tabFichero()->setCurrentIndex(3);
    QTest::keyClick(w->acumulados->lvAcumulados, Qt::Key_F5);
    const QStringList a = filas(w->acumulados->lvAcumulados);
    ASSERT_GE(a.size(), 4);
    // After the month come units and amount sold, then units and amount bought. The January sale
    // must leave the purchase columns at zero, and February the reverse.
    EXPECT_TRUE(a[0].startsWith(QStringLiteral("enero 2024|2,50|20,00|0,00|0,00"))) << a[0].toStdString();
    EXPECT_TRUE(a[1].startsWith(QStringLiteral("febrero 2024|0,00|0,00|3,00|15,00"))) << a[1].toStdString();
}

} // namespace

// Run by hand under a real X server with a window manager: the article and zone windows on
// screen, captured to the folder named by VANTORESCA_CAPTURAS.
TEST_F(Ventanas, DISABLED_CapturaPantallas)
{
    // The DISABLED_ prefix makes GoogleTest skip this test unless disabled tests are asked for.
    // Without the variable the captures go to /tmp.
    const QString carpeta_capturas = qEnvironmentVariable("VANTORESCA_CAPTURAS", QStringLiteral("/tmp"));
    maestro(QStringLiteral("Familias"), 5, QStringLiteral("Tornillería"));
    maestro(QStringLiteral("Zonas"), 1, QStringLiteral("Norte"));
    cliente(1, QStringLiteral("Ana López"), {{"Zona", 1}, {"Poblacion", QStringLiteral("Lugo")}});
    articulo(QStringLiteral("TOR-M8"), QStringLiteral("Tornillo M8 acero"),
             {{"Familia", 5}, {"Tipo Impuesto", 1}, {"PVP 1", 10.0f}, {"PVP 2", 9.5f}, {"Stock", 120.0},
              {"Ultimo Precio Compra", 6.0f}, {"Beneficio PVP 1", 66.0f}, {"Tipo Articulo", QStringLiteral("Material")}});
    // Brings the window to the front before capturing, because the picture is of the whole screen
    // and anything on top would be in it.
    const auto captura = [&](QWidget *w, const QString &nombre) {
        w->move(10, 10);
        w->show();
        w->raise();
        w->activateWindow();
        // Twenty rounds of 50 ms, about a second in all, give the window manager time to place the
        // window and let it paint.
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QTest::qWait(50);
        }
        // Runs ImageMagick's import on the root window. The call waits until the program ends, so
        // the window can be changed straight afterwards.
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                    carpeta_capturas + QLatin1Char('/') + nombre});
    };
    auto *a = abre<frmArticulos>();
    captura(a, QStringLiteral("articulos_general.png"));
    a->tabFichero()->setCurrentIndex(1);
    captura(a, QStringLiteral("articulos_varios.png"));
    // Hidden so that it does not appear behind the zone window in the next capture.
    a->hide();
    auto *z = abre<frmZonas>();
    z->tabFichero()->setCurrentIndex(1);
    // The customer list stays empty until F5, so it is filled before the picture is taken.
    QTest::keyClick(z->clientes->lvClientes, Qt::Key_F5);
    captura(z, QStringLiteral("zonas.png"));
}
