// The article window's monthly totals and documents tabs on a small company worked out by hand, the
// composition opened from the card, the offer lookup and the jump from "Medida" to "Varios".
#include "../../masters/maestros_fixture.h"

#include "articles/composicion.h"
#include "articles/frmArticulos.h"
#include "articles/frmArticulosCompuestos.h"
#include "calculations/figuras.h"
#include "masters/actividad.h"
#include "masters/ventanas/pestanas.h"
#include "services/formatos.h"
#include "services/ventanas/ventanas.h"
#include "support/ventana_prueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace articulos;
using namespace maestros;
using namespace servicios;
using namespace shell;

namespace {

using prueba::Campos;

// Opens the article window on a small company built in SetUp and checks its monthly totals, its
// documents tab, its composition button and the way focus moves between boxes. SetUp writes sales,
// purchases and an assistance report for article A, and the figures expected in the tests are sums
// of those lines, so changing a line there means reworking them. The tabs are filled by sending F5
// to their lists. Compound articles are added by the tests that need them, before the window is
// opened.
class PestanasArticulo : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        maestro(QStringLiteral("Tipos de Impuestos"), 1, QStringLiteral("General"), {{"IVA", 21.0f}});
        cliente(1, QStringLiteral("Talleres Uno"));
        inserta(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), QStringLiteral("Suministros Uno")}});
        articulo(QStringLiteral("A"), QStringLiteral("Arandela"), {{"Tipo Impuesto", 1}});
        const QString cli = QStringLiteral("Cliente"), pro = QStringLiteral("Proveedor");
        // A line gives article, quantity and price, then optionally a discount and a VAT
        // percentage, the latter meaning that the price already includes the tax.
        documento(QStringLiteral("Facturas de Venta"), 1, QDate(2024, 2, 10), cli, 1, {{"A", 2, 50}});
        documento(QStringLiteral("Facturas de Venta"), 2, QDate(2024, 5, 1), cli, 1, {{"A", 1, 30, 0, 21}});
        documento(QStringLiteral("Albaranes de Venta"), 5, QDate(2024, 3, 3), cli, 1, {{"A", 1, 20}});
        // 121 / 1,21 = 100 for each of the two units.
        documento(QStringLiteral("Tickets de Venta"), 9, QDate(2024, 3, 5), cli, 1, {{"A", 2, 121, 0, 21}});   // 200 without VAT
        documento(QStringLiteral("Facturas de Compra"), 3, QDate(2024, 2, 1), pro, 1, {{"A", 2, 10}, {"A", 5, 100, 10}});   // 20 + 450
        documento(QStringLiteral("Albaranes de Compra"), 4, QDate(2024, 2, 2), pro, 1, {{"A", 1, 8.22}});
        // The report keeps its date in "Fecha Aviso", so its header and its line are written
        // separately instead of through documento.
        cabecera(QStringLiteral("Partes de Asistencia"), 7, 2, {{QStringLiteral("Fecha Aviso"), QDate(2024, 3, 1)}, {cli, 1}});
        linea(QStringLiteral("Partes de Asistencia"), 7, 1, QStringLiteral("A"), 3, 10);
        // Another article's line never counts.
        documento(QStringLiteral("Facturas de Venta"), 6, QDate(2024, 1, 2), cli, 1, {{"B", 9, 9}});
    }
    frmArticulos *ventana()
    {
        auto *w = abre<frmArticulos>();
        EXPECT_TRUE(prueba::activa_ventana(w));
        return w;
    }
    // Expected quantities go through the program's own format, so the tests do not fix how many
    // decimals a quantity shows.
    static QString cantidad(double v) { return formatea(QVariant(v), int(FormatoCantidades)); }
};

TEST_F(PestanasArticulo, MonthlyTotalsFromTheFirstSaleWithQuantitiesAndNetAmounts)
{
    // The closing date is passed in, which keeps the number of months the same on whatever day the
    // test runs.
    const auto meses = calculos::acumulados_lineas(calculos::parte_articulos(), calculos::claves_texto({QStringLiteral("A")}),
                                                     {QString()}, QDate(2024, 6, 15));
    ASSERT_EQ(meses.size(), 5u);   // February, the first sale, to June
    struct Caso {
        size_t mes;
        double vendido, importe_venta, comprado, importe_compra;
    };
    // February buys 2 + 5 + 1 = 8 units for 20 + 450 + 8,22 = 478,22. March sells 1 on the
    // delivery note and 2 on the ticket, 20 + 200 = 220; the 3 units of that month's assistance
    // report are not counted.
    const Caso casos[] = {
        {0, 2, 100, 8, 478.22},   // the purchase before the first sale's day counts: its month is in the period
        {1, 3, 220, 0, 0},        // the delivery note and the ticket without its VAT
        {2, 0, 0, 0, 0},
        {3, 1, 30, 0, 0},         // the invoice's line without its VAT
    };
    for (const Caso &c : casos) {
        // Index 0 holds the sales and index 1 the purchases, in quantities and amounts alike.
        EXPECT_DOUBLE_EQ(meses[c.mes].cantidades[0], c.vendido) << c.mes;
        EXPECT_NEAR(meses[c.mes].importes[0], c.importe_venta, 1e-6) << c.mes;
        EXPECT_DOUBLE_EQ(meses[c.mes].cantidades[1], c.comprado) << c.mes;
        EXPECT_NEAR(meses[c.mes].importes[1], c.importe_compra, 1e-4) << c.mes;
    }
    // An article never sold: the current month alone.
    EXPECT_EQ(calculos::acumulados_lineas(calculos::parte_articulos(), calculos::claves_texto({QStringLiteral("B2")}),
                                            {QString()}, QDate(2024, 6, 15))
                  .size(),
              1u);
}

TEST_F(PestanasArticulo, MonthlyTabComputesOnF5WithQuantityAndAmountColumns)
{
    auto *w = ventana();
    w->tabFichero()->setCurrentIndex(3);
    QTreeWidget *l = w->acumulados->lvAcumulados;
    ASSERT_EQ(l->columnCount(), 5);
    EXPECT_EQ(l->headerItem()->text(1), QStringLiteral("Stock Ventas"));
    EXPECT_EQ(w->acumulados->comAcumulados1->itemText(1), QStringLiteral("Importe Compras"));
    QTest::keyClick(l, Qt::Key_F5);
    // The window counts up to the present month, so the number of rows grows with time. The rows
    // are therefore addressed from the top or from the end, never by a fixed total.
    const int n = l->topLevelItemCount();
    ASSERT_GT(n, 3);
    EXPECT_EQ(l->topLevelItem(0)->text(0), etiqueta_mes(2, 2024));
    // The last row but one carries the totals: 2 + 3 + 1 = 6 sold for 100 + 220 + 30 = 350.
    EXPECT_EQ(l->topLevelItem(n - 2)->text(1), cantidad(6));
    EXPECT_EQ(l->topLevelItem(n - 2)->text(2), QStringLiteral("350,00"));
    EXPECT_EQ(l->topLevelItem(n - 2)->text(4), QStringLiteral("478,22"));
    // The chart starts in the first month listed, with February's sales of 2 x 50.
    EXPECT_EQ(w->acumulados->puntos().front().second, 100);
}

TEST_F(PestanasArticulo, DocumentsTabListsTheLinesAndAddsQuantitiesBySide)
{
    auto *w = ventana();
    w->tabFichero()->setCurrentIndex(4);
    PestanaDocumentos *d = w->documentos;
    QTreeWidget *l = d->lvDocumentos;
    EXPECT_EQ(d->comTipDocumentos->count(), 11);
    EXPECT_EQ(d->Label50->text(), QStringLiteral("Cantidad:"));
    QTest::keyClick(l, Qt::Key_F5);
    QStringList filas;
    for (int r = 0; r < l->topLevelItemCount(); ++r)
        filas << l->topLevelItem(r)->text(0) + QLatin1Char(' ') + l->topLevelItem(r)->text(1) + QLatin1Char(' ')
                     + l->topLevelItem(r)->text(4);
    // Kind, number and quantity of each line. Purchase invoice 3 appears twice because a row is a
    // line, not a document.
    const QStringList esperadas{
        "Partes de Asistencia 7 " + cantidad(3), "Tickets de Venta 9 " + cantidad(2),  "Albaranes de Venta 5 " + cantidad(1),
        "Facturas de Venta 2 " + cantidad(1),    "Facturas de Venta 1 " + cantidad(2), "Albaranes de Compra 4 " + cantidad(1),
        "Facturas de Compra 3 " + cantidad(2),   "Facturas de Compra 3 " + cantidad(5)};
    // Compared as sets because the two lines of purchase invoice 3 may come in either order. A set
    // hides repeated rows, so the count is checked as well.
    EXPECT_EQ(QSet<QString>(filas.begin(), filas.end()), QSet<QString>(esperadas.begin(), esperadas.end()));
    ASSERT_EQ(filas.size(), esperadas.size());
    // Up to the purchase delivery note the order is fixed: by kind, and within the sales invoices
    // the later one first.
    EXPECT_EQ(filas.mid(0, 6), esperadas.mid(0, 6));
    EXPECT_EQ(l->topLevelItem(0)->text(2), QStringLiteral("01-03-2024"));   // the report's "Fecha Aviso"
    EXPECT_EQ(l->topLevelItem(1)->text(3), QStringLiteral("1 - Talleres Uno"));
    EXPECT_EQ(l->topLevelItem(1)->text(5), QStringLiteral("100,00"));       // the ticket's price without VAT
    EXPECT_EQ(l->topLevelItem(5)->text(3), QStringLiteral("1 - Suministros Uno"));
    // Sales 6 less purchases 8; the report counts nothing.
    EXPECT_EQ(d->etiNombre50->text(), cantidad(-2));
    l->clearSelection();
    l->topLevelItem(5)->setSelected(true);
    EXPECT_EQ(d->etiNombre51->text(), cantidad(-1));
    // The purchase row stays selected, so this adds the report to it; the report's 3 units leave
    // the sum at -1.
    l->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(d->etiNombre51->text(), cantidad(-1));
    // One kind alone adds its rows.
    d->comTipDocumentos->setCurrentIndex(d->comTipDocumentos->findText(QStringLiteral("Albaranes de Compra")));
    // Qt emits activated only when the user chooses an entry, not on setCurrentIndex, so the test
    // emits it itself.
    emit d->comTipDocumentos->activated(d->comTipDocumentos->currentIndex());
    EXPECT_EQ(d->Label50->text(), QStringLiteral("Suma:"));
    QTest::keyClick(l, Qt::Key_F5);
    // With a single kind listed the purchase counts as +1, whereas among all the kinds it was
    // subtracted.
    EXPECT_EQ(d->etiNombre50->text(), cantidad(1));
}

TEST_F(PestanasArticulo, CompositionButtonOpensTheKitAndItsPriceReturnsToTheCard)
{
    articulo(QStringLiteral("C1"), QStringLiteral("Tornillo"), {{"PVP 1", 2.5f}});
    articulo(QStringLiteral("KIT"), QStringLiteral("Kit de montaje"), {{"Compuesto", true}});
    // Two units at 2,50 make the 5,00 expected on the card and later in the tariff box.
    articulos::guarda_composicion(bd, QStringLiteral("KIT"), {{QStringLiteral("C1"), QStringLiteral("Tornillo"), 2, 2.5f}});
    auto *w = ventana();
    // The articles run by reference, A, C1, KIT, so the first is a plain article and the last the
    // compound one.
    w->primero();
    ASSERT_EQ(w->texto(0), QStringLiteral("A"));
    EXPECT_FALSE(w->btnComposicion->isEnabled());
    w->ultimo();
    ASSERT_EQ(w->texto(0), QStringLiteral("KIT"));
    EXPECT_TRUE(w->btnComposicion->isEnabled());
    EXPECT_EQ(w->etiComposicion[0]->text(), QStringLiteral("5,00"));
    w->tabFichero()->setCurrentIndex(1);
    QString titulo;
    // The click below does not return while the composition window is open, so its handling is
    // scheduled beforehand and runs inside that window's event loop. Without the reject the test
    // would stay blocked there.
    QTimer::singleShot(50, [&titulo] {
        for (QWidget *x : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<frmArticulosCompuestos *>(x); c && c->isVisible()) {
                titulo = c->windowTitle();
                // The second entry stands for PVP 2, which is box 16 of the card.
                c->comPVP->setCurrentIndex(1);
                c->btnAjustar->click();
                // Closed with reject, yet the adjusted price must still reach the card.
                c->reject();
            }
    });
    QTest::mouseClick(w->btnComposicion, Qt::LeftButton);
    EXPECT_EQ(titulo, QStringLiteral("Composición del Artículo KIT - Kit de montaje"));
    EXPECT_EQ(w->texto(16), QStringLiteral("5,00"));   // PVP 2
    // The price has only been placed in the box, and the card is left in modification for the user
    // to save or cancel.
    EXPECT_TRUE(w->Modificando);
    // Unticking "Compuesto" disables the button.
    w->casilla(QStringLiteral("chkCompuesto"))->click();
    EXPECT_FALSE(w->btnComposicion->isEnabled());
}

// A compound article's card shows its composition's sale and cost totals to the cent at any size,
// and as before below the limit.
TEST_F(PestanasArticulo, CompositionTotalsOnTheCardKeepTheirCents)
{
    // The sale total uses the prices in the composition's lines, while the cost total uses each
    // component's last purchase price: 300.000,01 + 3 x 0,25 = 300.000,76 and 150.000,02 + 3 x
    // 0,37 = 150.001,13.
    articulo(QStringLiteral("C1"), QStringLiteral("Prensa"), {{"Ultimo Precio Compra", 150000.02}});
    articulo(QStringLiteral("C2"), QStringLiteral("Tornillo"), {{"Ultimo Precio Compra", 0.37f}});
    articulo(QStringLiteral("KIT"), QStringLiteral("Kit de montaje"), {{"Compuesto", true}});
    articulos::guarda_composicion(bd, QStringLiteral("KIT"), {{QStringLiteral("C1"), QStringLiteral("Prensa"), 1, 300000.01},
                                                              {QStringLiteral("C2"), QStringLiteral("Tornillo"), 3, 0.25}});
    auto *w = ventana();
    w->ultimo();
    ASSERT_EQ(w->texto(0), QStringLiteral("KIT"));
    // Their singles gave 300.000,75 and 150.001,12.
    EXPECT_EQ(w->etiComposicion[0]->text(), QStringLiteral("300.000,76"));
    EXPECT_EQ(w->etiComposicion[1]->text(), QStringLiteral("150.001,13"));
    // Saving a composition replaces its lines, so the press no longer counts and 3 x 0,25 and 3 x
    // 0,37 remain.
    articulos::guarda_composicion(bd, QStringLiteral("KIT"), {{QStringLiteral("C2"), QStringLiteral("Tornillo"), 3, 0.25}});
    // Going to another article and back makes the card read the new composition.
    w->primero();
    w->ultimo();
    EXPECT_EQ(w->etiComposicion[0]->text(), QStringLiteral("0,75"));
    EXPECT_EQ(w->etiComposicion[1]->text(), QStringLiteral("1,11"));
}

// On a compound article Tab from "Compuesto" reaches its enabled "Composición" button.
TEST_F(PestanasArticulo, TabFromCompuestoReachesTheCompositionButton)
{
    articulo(QStringLiteral("KIT"), QStringLiteral("Kit de montaje"), {{"Compuesto", true}});
    auto *w = ventana();
    w->ultimo();
    ASSERT_EQ(w->texto(0), QStringLiteral("KIT"));
    w->tabFichero()->setCurrentIndex(1);
    QCheckBox *c = w->casilla(QStringLiteral("chkCompuesto"));
    c->setFocus();
    QApplication::processEvents();
    // Makes sure the tick box really has the focus, or the Tab below would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), c);
    QTest::keyClick(c, Qt::Key_Tab);
    // Qt's Tab skips disabled widgets, so this also depends on the button having been enabled for
    // the compound article.
    EXPECT_EQ(QApplication::focusWidget(), w->btnComposicion);
}

TEST_F(PestanasArticulo, OfferCodeShowsItsNameAndMedidaFromTheFirstTabGoesToVarios)
{
    inserta(QStringLiteral("Ofertas"), {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), QStringLiteral("Verano")}});
    auto *w = ventana();
    EXPECT_FALSE(w->btnComposicion->isEnabled());
    w->añadir();   // a new article's composition can be typed before it is saved
    EXPECT_TRUE(w->btnComposicion->isEnabled());
    w->tabFichero()->setCurrentIndex(1);
    auto *oferta = caja(w, 26);
    oferta->setFocus();
    QTest::keyClicks(oferta, QStringLiteral("3"));
    // The offer's name is looked up when the box is left, hence the Tab.
    QTest::keyClick(oferta, Qt::Key_Tab);
    EXPECT_EQ(w->etiNombre(26)->text(), QStringLiteral("Verano"));
    // A window that keeps the offers is there to add one, yet none is offered.
    if (!ventana_registrada(QStringLiteral("frmOfertas")))
        registra_ventana(QStringLiteral("frmOfertas"), [] { return new Ventana; }, {{QStringLiteral("Ofertas")}, {}});
    // Kept only to be printed if the check below fails.
    const bool registrada = ventana_registrada(QStringLiteral("frmOfertas"));
    oferta->setFocus();
    // Selected so that the 9 replaces the 3 instead of being added to it.
    oferta->selectAll();
    QTest::keyClicks(oferta, QStringLiteral("9"));
    QTest::keyClick(oferta, Qt::Key_Tab);
    EXPECT_EQ(w->etiNombre(26)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
    // An unknown offer asks nothing, whether or not an offers window is registered.
    EXPECT_FALSE(ultimo_texto().startsWith(QStringLiteral("El código 9"))) << registrada;
    w->tabFichero()->setCurrentIndex(0);
    // Box 27 is given the focus while the first tab is showing; the window must answer by turning
    // to the second tab and placing the cursor in box 25.
    w->bdCampo(27)->setFocus();
    EXPECT_EQ(w->tabFichero()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->bdCampo(25));
}

} // namespace

namespace {

// Pictures of the new tabs for a look by eye: run with VANTORESCA_CAPTURA set to a folder, under a
// real X server; skipped otherwise.
TEST_F(PestanasArticulo, CapturaPestanas)
{
    const QString carpeta = qEnvironmentVariable("VANTORESCA_CAPTURA");
    // Without a folder there is nowhere to write, so an ordinary run skips the test instead of
    // failing it.
    if (carpeta.isEmpty())
        GTEST_SKIP() << "no VANTORESCA_CAPTURA";
    auto *w = ventana();
    w->primero();
    w->move(10, 10);
    for (int pestana : {1, 3, 4}) {
        w->tabFichero()->setCurrentIndex(pestana);
        // Falls back on the window when nothing has the focus, since a key cannot be sent to a
        // null widget.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F5);
        // About a second, 20 x 50 ms, with events processed throughout, so that the tab is fully
        // painted before the picture.
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QTest::qWait(50);
        }
        // ImageMagick's import captures the whole screen, not just the window, into
        // articulo_1.png, articulo_3.png and articulo_4.png. The call waits until the picture is
        // taken, so the next tab cannot get into it.
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                    carpeta + QStringLiteral("/articulo_%1.png").arg(pestana)});
    }
}

} // namespace
