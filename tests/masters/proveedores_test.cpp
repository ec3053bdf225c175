// Supplier and representative windows: main paths, the access password, commissions and documents.
#include "maestros_fixture.h"
#include "masters/frmProveedores.h"
#include "masters/frmRepresentantes.h"
#include "masters/frmTiposImpuestos.h"
#include "masters/descuentos.h"
#include "document_windows/frmDescuentosSucesivos.h"
#include "masters/frmTablaDescuentos.h"
#include "services/globales.h"
#include "masters/frmVentanasMaestros.h"
#include "masters/ventanas/pestanas.h"
#include "masters/proveedores.h"
#include "masters/representantes.h"
#include "services/ventanas/ventanas.h"
#include "shell/accesos.h"
#include "support/teclado.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace calculos;
using namespace maestros;
using namespace servicios;
using namespace shell;
using namespace ventanas_documento;

namespace {

// Fixture for the supplier and representative windows, with both tables emptied so that codes,
// counts and totals depend on nothing but the rows a test adds.
class Proveedores : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        bd->execute(QStringLiteral("DELETE FROM \"Proveedores\""));
        bd->execute(QStringLiteral("DELETE FROM \"Representantes\""));
    }
    // Inserts just the code and the name. The remaining columns are left to the table, so a test
    // that needs other values has to write them itself.
    void proveedor(qint32 codigo, const char *nombre)
    {
        inserta(QStringLiteral("Proveedores"), {{"Codigo", codigo}, {"Razon Social", QString::fromUtf8(nombre)}});
    }
    // Reads from the stored row, so it shows what was saved and not what a box displays. For a
    // code that does not exist it gives a null value, which the deletion test uses.
    QVariant prov(const char *c, qint32 codigo) { return campo(QStringLiteral("Proveedores"), QString::fromUtf8(c), codigo); }
    // Representative 1 with three invoices and two payments, worked by hand.
    void comisiones_rosa()
    {
        // Rosa's own 8 % must not appear in the results: the commission is worked out with the
        // rate kept in each invoice, 121 + 50 = 171. With 8 % on the same amounts it would be
        // 96,80 + 40 = 136,80.
        maestro(QStringLiteral("Representantes"), 1, QStringLiteral("Rosa"), {{"Comision", 8.0f}});
        articulo(QStringLiteral("A1"), QStringLiteral("Tornillo"));
        // Invoice 20: 1000 + 21 % VAT = 1210, 10 % of the total = 121.
        // Invoice 21: 500 + 21 % VAT = 605, 10 % of the base = 50; the later one.
        // Invoice 22: 300, 0 %: counted, no commission. Payments: 100 paid, 70 pending.
        documento(QStringLiteral("Facturas de Venta"), 20, QDate(2024, 1, 10), QStringLiteral("Representante"), 1,
                  {{QStringLiteral("A1"), 1, 1000, 0, 21}}, {{"Comision", 10.0f}, {"Aplicar Comision", "Total"}});
        // Its date is later than that of invoice 22 although its number is lower, so the "last
        // invoice" has to be found by date.
        documento(QStringLiteral("Facturas de Venta"), 21, QDate(2024, 2, 10), QStringLiteral("Representante"), 1,
                  {{QStringLiteral("A1"), 1, 500, 0, 21}}, {{"Comision", 10.0f}, {"Aplicar Comision", "Base Imponible"}});
        // The line gives no VAT, so 300 is the whole amount. The three invoices then add up to
        // 1210 + 605 + 300 = 2115.
        documento(QStringLiteral("Facturas de Venta"), 22, QDate(2024, 1, 20), QStringLiteral("Representante"), 1,
                  {{QStringLiteral("A1"), 1, 300}}, {{"Comision", 0.0f}, {"Aplicar Comision", "Total"}});
        tesoreria(QStringLiteral("Pagos a Representantes"), QStringLiteral("Numero Pago"), 1, QStringLiteral("Representante"), 1,
                  100, QStringLiteral("Pagado"), {{"Vencimiento", QDate(2024, 3, 1)}});
        tesoreria(QStringLiteral("Pagos a Representantes"), QStringLiteral("Numero Pago"), 2, QStringLiteral("Representante"), 1,
                  70, QStringLiteral("Pendiente"), {{"Vencimiento", QDate(2024, 3, 1)}});
    }
    // Counts rows directly in the table, to show that a refused action neither added nor removed
    // any.
    qint64 filas(const char *tabla)
    {
        return bd->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::quoted(QString::fromUtf8(tabla))).toLongLong();
    }
};

} // namespace

TEST_F(Proveedores, AddsWithDefaultsAndShowsTheTabsOfTheFile)
{
    auto *v = abre<frmProveedores>();
    // With no suppliers the boxes are disabled until an add begins.
    EXPECT_FALSE(v->HayRegistros);
    EXPECT_FALSE(v->bdCampo(1)->isEnabled());
    QStringList pestanas;
    // The captions are compared with their & marks, so the test also fixes the shortcut letter of
    // each tab.
    for (int i = 0; i < v->tabFichero()->count(); ++i)
        pestanas << v->tabFichero()->tabText(i);
    EXPECT_EQ(pestanas, (QStringList{"Datos &Generales", "Datos &Comerciales", "&Varios", "&Estadísticas", "&Acumulados",
                                     "&Documentos"}));
    v->añadir();
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    EXPECT_EQ(v->texto(21), QStringLiteral("0"));
    EXPECT_EQ(v->texto(22), QStringLiteral("0"));
    EXPECT_EQ(v->comImpuestos->currentText(), QStringLiteral("Solo I.V.A."));
    EXPECT_EQ(v->comPortes->currentText(), QStringLiteral("Debidos"));
    // Saving with the name empty is refused, and the add goes on: the boxes filled next belong to
    // the same new supplier.
    ctrl(v->bdCampo(0), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Razón Social:. Campo a rellenar obligatorio."));
    caja(v, 1)->setFocus();
    QTest::keyClicks(caja(v, 1), QStringLiteral("Suministros"));
    // These boxes are filled directly, without key presses; the save reads them all the same.
    caja(v, 14)->setText(QStringLiteral("C-0042"));
    caja(v, 22)->setText(QStringLiteral("2,5"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_FALSE(v->Añadiendo);
    EXPECT_EQ(prov("Razon Social", 1).toString(), QStringLiteral("Suministros"));
    EXPECT_EQ(prov("Codigo Cliente", 1).toString(), QStringLiteral("C-0042"));
    EXPECT_FLOAT_EQ(prov("Descuento PP", 1).toFloat(), 2.5f);
    EXPECT_EQ(prov("Impuestos", 1).toString(), QStringLiteral("I"));
    EXPECT_EQ(prov("Portes", 1).toString(), QStringLiteral("D"));
    EXPECT_EQ(prov("Antiguedad", 1).toDate(), QDate::currentDate());
    EXPECT_EQ(v->texto(4), QString());   // an empty postal code stays empty
    // The typed 2,5 is stored as the number 2.5 and comes back with its decimal comma and no added
    // zero.
    EXPECT_EQ(v->texto(22), QStringLiteral("2,5"));
    EXPECT_EQ(v->etiNombre(24)->text(), QString());   // code 0, no record: no mark
    // A stored freight letter other than "D" shows "Pagados".
    bd->execute(QStringLiteral("UPDATE \"Proveedores\" SET \"Portes\" = 'X'"));
    // The row was changed behind the window's back, so it has to be read again before the list can
    // show the new letter.
    v->actualizar();
    EXPECT_EQ(v->comPortes->currentText(), QStringLiteral("Pagados"));
}

TEST_F(Proveedores, PasswordFourGuardsEditDeleteAndDuplicate)
{
    // Supplier 0 is there for the last step of the test. The window opens on the highest code, so
    // the edits start on 1.
    proveedor(0, "Varios");
    proveedor(1, "Alfa");
    // Set before the window opens. It guards three actions here, and one correct answer covers the
    // later ones in the same window.
    establece_contraseña_acceso(4, QStringLiteral("clave"));
    auto *v = abre<frmProveedores>();
    ASSERT_EQ(v->texto(0), QStringLiteral("1"));
    // Edit with a wrong password: nothing written, the edits stay.
    QTest::keyClicks(caja(v, 1), QStringLiteral("X"));
    // The answer is prepared before the action, because the password is asked for while Ctrl+G is
    // being handled.
    responde_clave(QStringLiteral("mala"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Contraseña incorrecta. Acceso denegado."));
    // A refused password does not end the change: the user can try again without typing the edit
    // once more. The table still holds "Alfa".
    EXPECT_TRUE(v->Modificando);
    EXPECT_EQ(v->texto(1), QStringLiteral("AlfaX"));
    EXPECT_EQ(prov("Razon Social", 1).toString(), QStringLiteral("Alfa"));
    // Drops the pending "X" so that the deletion starts from an unchanged record.
    v->cancelar();
    // Delete: confirmed, then refused by the password.
    m::responde(Si);
    // Two answers are needed, in this order: Yes to the confirmation and then the password.
    responde_clave(QStringLiteral("mala"));
    v->eliminar();
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Contraseña incorrecta. Acceso denegado."));
    EXPECT_EQ(filas("Proveedores"), 2);
    // Duplicate: refused by the password before the code is asked.
    m::limpia();
    // An empty answer counts as a wrong password.
    responde_clave(QString());
    v->duplicar();
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Contraseña incorrecta. Acceso denegado."));
    // Still suppliers 0 and 1; no copy was made.
    EXPECT_EQ(filas("Proveedores"), 2);
    // The right password, once: the edit lands and the duplicate asks nothing more. Back in the
    // box, its text selected, End and "Y" after it.
    ASSERT_TRUE(prueba::espera_teclado(v));
    QTest::keyClick(caja(v, 1), Qt::Key_End);
    QTest::keyClicks(caja(v, 1), QStringLiteral("Y"));
    // From here on the password is known. The duplicate below is given just a code, and the
    // deletion just a Yes.
    responde_clave(QStringLiteral("clave"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(prov("Razon Social", 1).toString(), QStringLiteral("AlfaY"));
    m::responde_texto(QStringLiteral("7"));
    v->duplicar();
    // The copy under code 7 carries the edited name, so the change had been saved before it was
    // duplicated.
    EXPECT_EQ(prov("Razon Social", 7).toString(), QStringLiteral("AlfaY"));
    m::responde(Si);
    // The window shows the new copy after duplicating, so this deletes supplier 7 and leaves the
    // original alone.
    v->eliminar();
    EXPECT_TRUE(prov("Codigo", 7).isNull());
    // Code 0 is never deleted.
    v->primero();
    ASSERT_EQ(v->texto(0), QStringLiteral("0"));
    // Refused because of the code itself, although the password has already been accepted. No
    // answer is prepared, as no question is expected.
    v->eliminar();
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Imposible eliminar el proveedor con este código."));
    EXPECT_EQ(filas("Proveedores"), 2);
}

TEST_F(Proveedores, SupplierTabsShowStatisticsAndBothBalances)
{
    proveedor(1, "Alfa");
    articulo(QStringLiteral("A1"), QStringLiteral("Tornillo"));
    // Invoice 100 + 21 % VAT; an order (no effect on balances); a paid and a pending payment.
    documento(QStringLiteral("Facturas de Compra"), 9, QDate(2024, 4, 1), QStringLiteral("Proveedor"), 1,
              {{QStringLiteral("A1"), 4, 25, 0, 21}});
    // The order of 500 would be noticed at once in the balance if it were counted: it appears in
    // the document list and nowhere in the amounts.
    documento(QStringLiteral("Pedidos a Proveedores"), 3, QDate(2024, 3, 1), QStringLiteral("Proveedor"), 1,
              {{QStringLiteral("A1"), 1, 500}});
    // The pending payment of 21 is what separates the two balances: the statistics ignore it, the
    // documents tab subtracts it.
    tesoreria(QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago"), 1, QStringLiteral("Proveedor"), 1, 21,
              QStringLiteral("Pendiente"), {{"Vencimiento", QDate(2024, 5, 1)}});
    tesoreria(QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago"), 2, QStringLiteral("Proveedor"), 1, 100,
              QStringLiteral("Pagado"), {{"Vencimiento", QDate(2024, 5, 2)}});
    // 4 x 25 = 100, with 21 % VAT 121. Less the 100 already paid, the balance is 21. With a single
    // invoice, the first and the last are the same one.
    const FilasEstadisticas esperadas = {
        {"Saldo Actual", "21,00"},           {"Nº Total Facturas", "1"},           {"Importe Total Facturas", "121,00"},
        {"Nº Total Pagos", "1"},             {"Importe Total Pagos", "100,00"},    {"Fecha Ultima Factura", "01-04-2024"},
        {"Importe Ultima Factura", "121,00"}, {"Fecha Primera Factura", "01-04-2024"}, {"Importe Primera Factura", "121,00"},
    };
    EXPECT_EQ(estadisticas_proveedor(1, {}, {QString()}), esperadas);

    auto *v = abre<frmProveedores>();
    v->tabFichero()->setCurrentIndex(5);
    PestanaDocumentos *d = v->documentos;
    QStringList tipos;
    for (int i = 0; i < d->comTipDocumentos->count(); ++i)
        tipos << d->comTipDocumentos->itemText(i);
    EXPECT_EQ(tipos, (QStringList{"[Todos]", "Pedidos a Proveedores", "Albaranes de Compra", "Facturas de Compra",
                                  "Pagos a Proveedores"}));
    // The list is filled on F5, so it is pressed before the rows are counted: one order, one
    // invoice and two payments.
    QTest::keyClick(d->lvDocumentos, Qt::Key_F5);
    ASSERT_EQ(d->lvDocumentos->topLevelItemCount(), 4);
    // Every payment counts here, pending too: 121 - 21 - 100.
    EXPECT_EQ(d->etiNombre50->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d->lvDocumentos->topLevelItem(0)->text(0), QStringLiteral("Pedidos a Proveedores"));

    v->tabFichero()->setCurrentIndex(4);
    // The monthly totals also wait for F5.
    QTest::keyClick(v->acumulados->lvAcumulados, Qt::Key_F5);
    QTreeWidget *a = v->acumulados->lvAcumulados;
    EXPECT_EQ(a->headerItem()->text(1), QStringLiteral("Nº Facturas"));
    EXPECT_EQ(a->headerItem()->text(4), QStringLiteral("Importe Pagos"));
    // Months are listed from the first with movement up to the present, so the number of rows
    // grows with time and just a minimum can be required.
    ASSERT_GE(a->topLevelItemCount(), 3);
    // The first month is April, that of the invoice. The order of March does not open a row.
    EXPECT_EQ(a->topLevelItem(0)->text(0), QStringLiteral("abril 2024"));
    EXPECT_EQ(a->topLevelItem(0)->text(2), QStringLiteral("121,00"));
    // May has both payments, but just the paid one is added: 100,00 and not 121,00.
    EXPECT_EQ(a->topLevelItem(1)->text(4), QStringLiteral("100,00"));
}

TEST_F(Proveedores, RepresentativeCommissionsWorkedByHand)
{
    comisiones_rosa();
    // The balance is commissions less what was paid: 171 - 100 = 71. The last invoice is 21, by
    // its date, with 605 in total and 50 of commission. Invoice 22 adds to the count and the
    // amount but nothing to the commissions.
    const FilasEstadisticas esperadas = {
        {"Saldo Actual", "71,00"},
        {"Nº Total Facturas", "3"},
        {"Importe Total Facturas", "2.115,00"},
        {"Importe Comisiones Facturas", "171,00"},
        {"Nº Total Pagos", "1"},
        {"Importe Total Pagos", "100,00"},
        {"Fecha Ultima Factura", "10-02-2024"},
        {"Importe Ultima Factura", "605,00"},
        {"Comision Ultima Factura", "50,00"},
    };
    EXPECT_EQ(estadisticas_representante(1, {}, {QString()}), esperadas);
    // Captions alone when nothing was computed.
    EXPECT_EQ(estadisticas_representante(1, {}, {}).at(3), (std::pair<QString, QString>{"Importe Comisiones Facturas", ""}));

    auto *v = abre<frmRepresentantes>();
    EXPECT_EQ(v->tabFichero()->count(), 4);
    // The row was inserted without this field, and the list then shows "Total".
    EXPECT_EQ(v->comAplicar->currentText(), QStringLiteral("Total"));
    v->tabFichero()->setCurrentIndex(1);
    QTest::keyClick(v->estadisticas->lvEstadisticas, Qt::Key_F5);
    // Nine rows, one for each pair of the list compared above.
    ASSERT_EQ(v->estadisticas->lvEstadisticas->topLevelItemCount(), 9);
    EXPECT_EQ(v->estadisticas->lvEstadisticas->topLevelItem(3)->text(1), QStringLiteral("171,00"));
    // The documents tab: commissions less every payment, pending too.
    v->tabFichero()->setCurrentIndex(3);
    QTest::keyClick(v->documentos->lvDocumentos, Qt::Key_F5);
    // Three invoices and two payments. Their balance is 171 - 100 - 70 = 1, against the 71 of the
    // statistics, where the pending payment does not count.
    ASSERT_EQ(v->documentos->lvDocumentos->topLevelItemCount(), 5);
    EXPECT_EQ(v->documentos->etiNombre50->text(), QStringLiteral("1,00"));
    QTreeWidget *l = v->documentos->lvDocumentos;
    // The columns are read as the user sees them: logicalIndex() turns the position on screen into
    // the column's own number, and hidden columns are skipped.
    QStringList vistas;
    for (int c = 0; c < l->columnCount(); ++c)
        if (!l->isColumnHidden(l->header()->logicalIndex(c)))
            vistas << l->headerItem()->text(l->header()->logicalIndex(c));
    EXPECT_EQ(vistas, (QStringList{"Documento", "Numero", "Fecha", "% Comisión", "Importe", "Imp. Total"}));
    // Reads a row with the same order and the same hidden columns as the headings above, so the
    // two lists can be compared position by position.
    const auto fila = [&](int r) {
        QStringList t;
        for (int c = 0; c < l->columnCount(); ++c)
            if (!l->isColumnHidden(l->header()->logicalIndex(c)))
                t << l->topLevelItem(r)->text(l->header()->logicalIndex(c));
        return t;
    };
    // For an invoice "Importe" is the commission, 50, and "Imp. Total" the invoice, 605. A payment
    // has no percentage and repeats its amount, 70, in both.
    EXPECT_EQ(fila(1), (QStringList{"Facturas de Venta", "21", "10-02-2024", "10", "50,00", "605,00"}));
    EXPECT_EQ(fila(3), (QStringList{"Pagos a Representantes", "2", "01-03-2024", "", "70,00", "70,00"}));
}

TEST_F(Proveedores, RepresentativeMonthlyTotalsCarryTheCommissions)
{
    comisiones_rosa();
    auto *v = abre<frmRepresentantes>();
    v->tabFichero()->setCurrentIndex(2);
    QTreeWidget *l = v->acumulados->lvAcumulados;
    QStringList titulos;
    for (int c = 0; c < l->columnCount(); ++c)
        titulos << l->headerItem()->text(c);
    EXPECT_EQ(titulos, (QStringList{"Mes y Año", "Nº Facturas", "Importe Facturas", "Comision Facturas", "Nº Pagos",
                                    "Importe Pagos"}));
    QTest::keyClick(l, Qt::Key_F5);
    const QDate hoy = QDate::currentDate();
    // Number of months from January 2024 to the present one, both included. In March 2025, for
    // example, 1 x 12 + 3 = 15. This keeps the test valid whatever the day it runs on.
    const int meses = (hoy.year() - 2024) * 12 + hoy.month();
    // Two rows follow the months; the first of them, at index meses, is the sum.
    ASSERT_EQ(l->topLevelItemCount(), meses + 2);
    // Starts at column 1 because column 0 holds the caption, the month or "Suma".
    const auto fila = [&](int r) {
        QStringList t;
        for (int c = 1; c < l->columnCount(); ++c)
            t << l->topLevelItem(r)->text(c);
        return t;
    };
    // January: invoices 20 and 22; February: 21; March: the paid payment only.
    EXPECT_EQ(fila(0), (QStringList{"2", "1.510,00", "121,00", "0", "0,00"}));
    // 605 is invoice 21 with its VAT, while its commission of 50 comes from the base of 500.
    EXPECT_EQ(fila(1), (QStringList{"1", "605,00", "50,00", "0", "0,00"}));
    // The two payments fall due in March, but the 70 pending is left out: one payment, 100.
    EXPECT_EQ(fila(2), (QStringList{"0", "0,00", "0,00", "1", "100,00"}));
    EXPECT_EQ(l->topLevelItem(meses)->text(0), QStringLiteral("Suma"));
    // The sum of the three months: 1510 + 605 = 2115 and 121 + 50 = 171.
    EXPECT_EQ(fila(meses), (QStringList{"3", "2.115,00", "171,00", "1", "100,00"}));
    // The chart takes the amounts of the chosen entry, never the commissions.
    v->acumulados->comAcumulados1->setCurrentIndex(1);
    v->acumulados->dibuja_grafico();
    // Entry 1 draws the payments. Point 2 is March, counting from January as 0.
    EXPECT_DOUBLE_EQ(v->acumulados->puntos().at(2).second, 100);
    v->acumulados->comAcumulados1->setCurrentIndex(0);
    v->acumulados->dibuja_grafico();
    // Entry 0 draws the invoices: January gives 1510, not its commission of 121.
    EXPECT_DOUBLE_EQ(v->acumulados->puntos().at(0).second, 1510);

    // With the second series the notes bring their own three columns.
    G.SerieBActiva = true;
    // A second window is opened because the setting has to be in place when the columns are built;
    // the first one had been made without it.
    auto *b = abre<frmRepresentantes>();
    // The six columns seen before plus three for the notes.
    EXPECT_EQ(b->acumulados->lvAcumulados->columnCount(), 9);
    EXPECT_EQ(b->acumulados->lvAcumulados->headerItem()->text(8), QStringLiteral("Comision Notas de Venta"));
    // G outlives the window, so the setting is put back for the tests that follow.
    G.SerieBActiva = false;
}

TEST_F(Proveedores, DiscountClassStepsWithItsUpDownArrows)
{
    proveedor(1, "Uno");
    auto *v = abre<frmProveedores>();
    QWidget *par = v->updownCampo(21);
    // The arrows are looked up inside this widget, so the test stops here if box 21 has none.
    ASSERT_NE(par, nullptr);
    auto *arriba = par->findChild<QToolButton *>(QStringLiteral("arriba"));
    auto *abajo = par->findChild<QToolButton *>(QStringLiteral("abajo"));
    v->pon_texto(21, QStringLiteral("8"));
    // Setting the text from code marks the record as changed, just as typing would.
    EXPECT_TRUE(v->Modificando);
    // From 8 the first click gives 9 and the second has no effect: the class stops at 9 and does
    // not wrap round to 0.
    arriba->click();
    arriba->click();
    EXPECT_EQ(v->texto(21), QStringLiteral("9"));
    // Twelve clicks are more than the nine needed to come down from 9, so the extra ones show that
    // it stops at 0.
    for (int k = 0; k < 12; ++k)
        abajo->click();
    EXPECT_EQ(v->texto(21), QStringLiteral("0"));
    // One step up from 0, and the class saved is 1.
    arriba->click();
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(prov("Tabla Descuento", 1).toInt(), 1);
}

TEST_F(Proveedores, RepresentativeSavesItsCommissionTerms)
{
    auto *v = abre<frmRepresentantes>();
    v->añadir();
    // A new representative starts with today's date in this box.
    EXPECT_EQ(v->texto(15), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    QTest::keyClicks(caja(v, 1), QStringLiteral("Rosa"));
    caja(v, 14)->setText(QStringLiteral("7,5"));
    // The second entry is "Base Imponible". It is stored as the full text, unlike the suppliers'
    // lists, which store one letter.
    v->comAplicar->setCurrentIndex(1);
    ctrl(v->bdCampo(1), Qt::Key_G);
    const auto r = [&](const char *c) { return campo(QStringLiteral("Representantes"), QString::fromUtf8(c), 1); };
    EXPECT_EQ(r("Nombre").toString(), QStringLiteral("Rosa"));
    // The typed 7,5 is stored as 7.5 and shown again with the comma after the save.
    EXPECT_FLOAT_EQ(r("Comision").toFloat(), 7.5f);
    EXPECT_EQ(r("Aplicar Comision").toString(), QStringLiteral("Base Imponible"));
    EXPECT_EQ(v->texto(14), QStringLiteral("7,5"));
    EXPECT_EQ(v->comAplicar->currentText(), QStringLiteral("Base Imponible"));
}

TEST_F(Proveedores, FilesMenuOpensBothWindows)
{
    // The windows are created by name, so they must be registered before crea_ventana() is called.
    registra_ventanas_maestros();
    for (const char *n : {"frmProveedores", "frmRepresentantes"}) {
        Ventana *w = crea_ventana(QString::fromUtf8(n));
        ASSERT_TRUE(w) << n;
        EXPECT_EQ(w->objectName(), QString::fromUtf8(n));
        // The test owns the window it created and was never shown, so it deletes it itself.
        delete w;
    }
}

TEST_F(Proveedores, DiscountTableStoresATypedCellTransposed)
{
    // A box is numbered row x 10 + column, but its field has the two digits swapped: box 37 is C73
    // and box 1 is C10.
    EXPECT_EQ(campo_tabla_descuentos(0), QStringLiteral("C00"));
    EXPECT_EQ(campo_tabla_descuentos(1), QStringLiteral("C10"));
    EXPECT_EQ(campo_tabla_descuentos(37), QStringLiteral("C73"));
    EXPECT_EQ(campo_tabla_descuentos(90), QStringLiteral("C09"));
    // Different values on the two sides of the diagonal, so that reading or writing the
    // untransposed field would be noticed.
    bd->execute(QStringLiteral("UPDATE \"Tabla Descuentos\" SET \"C35\" = 4, \"C53\" = 0"));
    auto *v = new frmTablaDescuentos;
    v->show();
    QApplication::processEvents();
    EXPECT_FALSE(v->btnAceptar->isEnabled());
    // Box 53 shows field C35, hence the 4 and not the 0.
    EXPECT_EQ(v->bdCampo(53)->text(), QStringLiteral("4,00"));
    // Row 3, column 5: the party class 5 with the article class 3.
    v->bdCampo(35)->setFocus();
    v->bdCampo(35)->selectAll();
    // The letter is not accepted and the 7 stays. Being a real change, it also enables the accept
    // button.
    QTest::keyClicks(v->bdCampo(35), QStringLiteral("7a"));
    EXPECT_EQ(v->bdCampo(35)->text(), QStringLiteral("7"));
    EXPECT_TRUE(v->btnAceptar->isEnabled());
    // Return moves on to the next box of the row, and leaving box 35 gives it its two decimals.
    QTest::keyClick(v->bdCampo(35), Qt::Key_Return);
    EXPECT_TRUE(v->bdCampo(36)->hasFocus());
    EXPECT_EQ(v->bdCampo(35)->text(), QStringLiteral("7,00"));
    // In this window actualizar() saves the typed cells.
    v->actualizar();
    EXPECT_FALSE(v->btnAceptar->isEnabled());
    // Box 35 is written to C53. The next line confirms that its mirror field C35 keeps its 4.
    EXPECT_DOUBLE_EQ(bd->scalar(QStringLiteral("SELECT \"C53\" FROM \"Tabla Descuentos\"")).toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(bd->scalar(QStringLiteral("SELECT \"C35\" FROM \"Tabla Descuentos\"")).toDouble(), 4.0);
    // A save made elsewhere meanwhile is not overwritten; the typed value stays for another try.
    bd->execute(QStringLiteral("UPDATE \"Tabla Descuentos\" SET \"C00\" = 9"));
    // Box 1 is field C10. The other save touched C00, a different cell, and even so this one is
    // held back.
    v->bdCampo(1)->setText(QStringLiteral("2"));
    v->actualizar();
    EXPECT_TRUE(v->Modificando);
    EXPECT_DOUBLE_EQ(bd->scalar(QStringLiteral("SELECT \"C10\" FROM \"Tabla Descuentos\"")).toDouble(), 0.0);
    // Closing with changes asks; No keeps the window.
    m::responde(No);
    // The rejected change is still pending, so closing raises the question.
    EXPECT_FALSE(v->close());
    EXPECT_EQ(ultimo_texto(), QStringLiteral("¿Desea realmente salir y perder los cambios?"));
    // With Yes the window goes and the typed 2 is lost.
    m::responde(Si);
    v->salir();
    EXPECT_FALSE(v->isVisible());
    delete v;
}

TEST_F(Proveedores, SuccessiveDiscountsWorkedCases)
{
    // Two decimals for discounts, which is how the equivalents below are written, as in 14,50.
    G.DecimalesDescuento = 2;
    // p holds up to five percentages applied one after another; those left out are empty and
    // change nothing. ultimo is the amount after the fifth, equivalente the single discount that
    // would give the same result.
    struct Caso {
        const char *bruto, *lineales;
        std::array<QString, 5> p;
        const char *ultimo, *equivalente;
    };
    // In the first case 1000 less 10 % is 900, and less 5 % is 855; (1000 - 855) / 1000 = 14,50 %,
    // not 15. A negative percentage is a surcharge. In the fifth, 200 is taken off first, and 1000
    // to 902,50 gives 9,75 % of the 1000, not of the 1200.
    const Caso casos[] = {
        {"1.000,00", "0,00", {"10", "5"}, "855,00", "14,50"},
        {"1.000,00", "0,00", {}, "1.000,00", "0,00"},
        {"1.000,00", "0,00", {"100", "5"}, "0,00", "100,00"},
        {"1.000,00", "0,00", {"-10"}, "1.100,00", "-10,00"},
        {"1.200,00", "200,00", {"5", "5"}, "902,50", "9,75"},
        {"100,00", "100,00", {"10"}, "0,00", "0,00"},   // nothing to discount: 0, no division
    };
    for (const Caso &c : casos) {
        const CadenaDescuentos r = calcula_descuentos(QString::fromUtf8(c.bruto), QString::fromUtf8(c.lineales), c.p);
        // importes[4] is the last of the five amounts, so it holds the final one however many
        // percentages were given.
        EXPECT_EQ(r.importes[4], QString::fromUtf8(c.ultimo)) << c.bruto << " " << c.p[0].toStdString();
        EXPECT_EQ(descuento_equivalente(r), QString::fromUtf8(c.equivalente)) << c.bruto << " " << c.p[0].toStdString();
    }
    // Through the dialog: each amount after its box is left, then the result.
    frmDescuentosSucesivos d;
    // The amounts are handed over before the dialog is shown, so that it can display its starting
    // amount.
    d.Bruto = QStringLiteral("1.000,00");
    d.Lineales = QStringLiteral("0,00");
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.etiImportes(12)->text(), QStringLiteral("1.000,00"));
    QTest::keyClicks(d.bdCampo(1), QStringLiteral("10"));
    QTest::keyClick(d.bdCampo(1), Qt::Key_Return);
    // Return goes to the next box and must not accept the dialog while the percentages are still
    // being typed, which is why its visibility is checked too.
    EXPECT_TRUE(d.bdCampo(2)->hasFocus());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.bdCampo(1)->text(), QStringLiteral("10,00"));
    EXPECT_EQ(d.etiImportes(1)->text(), QStringLiteral("900,00"));
    QTest::keyClicks(d.bdCampo(2), QStringLiteral("5"));
    QTest::keyClick(d.bdCampo(2), Qt::Key_Return);
    EXPECT_EQ(d.etiImportes(2)->text(), QStringLiteral("855,00"));
    // Boxes 3 to 5 are empty, so the 855 of the second step is carried through to the last amount.
    EXPECT_EQ(d.etiImportes(5)->text(), QStringLiteral("855,00"));
    d.btnAceptar->click();
    EXPECT_TRUE(d.Eleccion);
    // The dialog hands back the equivalent discount as text, the same 14,50 as the first case of
    // the table.
    EXPECT_EQ(d.Resultado1, QStringLiteral("14,50"));
}
