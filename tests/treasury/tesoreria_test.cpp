// The collections and payments window and the income and expenses window: a collection and a
// payment typed and saved, marked paid, the rows of the other currency and of other states kept,
// a change made on another workstation meanwhile not overwritten, a receipt among its customer's
// documents, an expense entered, and the bank windows reached from the menus and the receipts window.
#include "masters/frmVentanasMaestros.h"
#include "masters/maestros_fixture.h"

#include "masters/frmClientes.h"
#include "masters/frmTiposImpuestos.h"
#include "printing/motor.h"
#include "reports/frmEtiquetas.h"
#include "reports/frmVentanasInformes.h"
#include "shell/ventanas/despacho.h"
#include "shell/frmVantoresca.h"
#include "shell/ventanas/menus.h"
#include "masters/ventanas/pestanas.h"
#include "services/ventanas/ventanas.h"
#include "support/formato_pdf_prueba.h"
#include "support/otro_proceso.h"
#include "treasury/frmIngresosGastos.h"
#include "treasury/frmRecibosPagos.h"
#include "treasury/frmVentanasTesoreria.h"
#include "treasury/tesoreria.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>

using namespace tesoreria;
using namespace servicios;
using namespace maestros;
using namespace calculos;

namespace {

// Fixture shared by the tests below: it adds a customer, an employee and a cash register to the
// base fixture's database and offers helpers to open a window, type into its boxes and read a
// stored field back. The tests drive the windows with keystrokes, then compare what the screen
// shows with what the table holds, so a value that is right on screen but stored wrongly still
// fails.
class Tesoreria : public Maestros {
protected:
    // The codes seeded here are the ones the tests type: customer 5 must bring up "Talleres Sol",
    // employee 1 "Ana" and register 1 "Caja central". Changing a code or a name here breaks those
    // checks. The base set-up runs first because the rows are written through what it prepares.
    void SetUp() override
    {
        Maestros::SetUp();
        // The state a new receipt or payment is expected to start in; the tests that press Up in
        // the state list count on starting from it.
        G.EstadoRecibos = QStringLiteral("Pendiente");
        cliente(5, QStringLiteral("Talleres Sol"));
        maestro(QStringLiteral("Empleados"), 1, QStringLiteral("Ana"));
        maestro(QStringLiteral("Cajas"), 1, QStringLiteral("Caja central"));
    }
    // Opens a window of type W and returns it ready for typing. An empty table leaves the window
    // its own one, as the customers window needs. The code picks the row to show: with payments 4
    // and 9 stored, "4" opens on payment 4.
    template <typename W> W *abre_en(const QString &tabla, const QString &codigo = QString())
    {
        auto *w = new W;
        if (!tabla.isEmpty())
            w->NombreTabla = tabla;
        // Table and code are set before show(), so they are already in place when the window first
        // appears.
        w->CodigoBusqueda = codigo;
        w->resize(w->sizeHint());
        w->show();
        QApplication::processEvents();
        // A second round handles what the first one posted, so the caller finds the window
        // settled.
        QApplication::processEvents();
        return w;
    }
    // Types as a user would: the selection makes the new text replace the old, and the Tab matters
    // as much as the text, since leaving the box is what reformats an amount ("120,5" becomes
    // "120,50") or looks up the name of a code.
    static void escribe(QLineEdit *c, const QString &t)
    {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
        QTest::keyClick(c, Qt::Key_Tab);
    }
    // Reads one field of the row whose key is n straight from the database, bypassing the window.
    // Names are quoted because many hold spaces, such as "Numero Recibo"; the number is bound as a
    // parameter. A missing row gives a null value, which is how a test proves that nothing was
    // saved.
    QVariant fila(const QString &tabla, const QString &clave, qint32 n, const QString &campo)
    {
        return bd->scalar(QStringLiteral("SELECT ") + db::quoted(campo) + QStringLiteral(" FROM ") + db::quoted(tabla)
                              + QStringLiteral(" WHERE ") + db::quoted(clave) + QStringLiteral(" = ?"),
                          {n});
    }
    // The state is picked from a list, not typed, so it needs the combo itself; the cast gives
    // null if that control is of another kind.
    static QComboBox *estado(frmFichero *v) { return qobject_cast<QComboBox *>(v->bdCampo(CajaEstado)); }
};

} // namespace

// Follows one receipt through its life: Ctrl+D starts it, Ctrl+G saves it, a change of state saves
// it again, a deletion is refused, and the customer's window lists it.
TEST_F(Tesoreria, AReceiptIsTypedSavedAndMarkedPaid)
{
    auto *v = abre_en<frmRecibosPagos>(QStringLiteral("Recibos de Clientes"));
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Recibos de Clientes"));
    EXPECT_FALSE(v->HayRegistros);
    EXPECT_TRUE(v->boton(QStringLiteral("banco"))->isVisible());
    // No remittance window is registered: the command and Ctrl+9 stand disabled.
    ASSERT_FALSE(ventana_registrada(QStringLiteral("frmEtiquetas")));
    EXPECT_FALSE(v->boton(QStringLiteral("banco"))->isEnabled());
    ctrl(v->tabFichero(), Qt::Key_D);
    ASSERT_TRUE(v->Añadiendo);
    // The table is empty, so the first number proposed is 1; the later reads of the stored row use
    // that number.
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    EXPECT_EQ(v->texto(5), hoy);
    EXPECT_EQ(v->texto(6), hoy);
    EXPECT_EQ(estado(v)->currentText(), QStringLiteral("Pendiente"));
    // The screen shows the currency by name while the row holds its code: "Euros" here is the 2
    // checked in Moneda after saving.
    EXPECT_EQ(v->etiNombre1->text(), QStringLiteral("Euros"));
    escribe(caja(v, 1), QStringLiteral("120,5"));
    EXPECT_EQ(v->texto(1), QStringLiteral("120,50"));
    escribe(caja(v, 3), QStringLiteral("5"));
    EXPECT_EQ(v->etiNombre(3)->text(), QStringLiteral("Talleres Sol"));
    escribe(caja(v, 4), QStringLiteral("1"));
    EXPECT_EQ(v->etiNombre(4)->text(), QStringLiteral("Caja central"));
    // The due date is required.
    caja(v, 6)->clear();
    m::limpia();
    // The save must be refused as a whole: the message names the empty box, the window stays in
    // adding mode with the other boxes filled, and no row 1 exists yet. Filling the date then lets
    // the same receipt be saved.
    ctrl(v->bdCampo(6), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Vencimiento:. Campo a rellenar obligatorio."));
    EXPECT_TRUE(v->Añadiendo);
    EXPECT_TRUE(fila("Recibos de Clientes", "Numero Recibo", 1, "Importe").isNull());
    escribe(caja(v, 6), QStringLiteral("31-01-2025"));
    escribe(caja(v, 10), QStringLiteral("Cobro Factura nº 1000001"));
    ctrl(v->bdCampo(10), Qt::Key_G);
    EXPECT_FALSE(v->Añadiendo);
    // Queries the table at each call, so the same helper sees the row as it stands after the first
    // save and again after the second.
    const auto r = [&](const char *c) { return fila("Recibos de Clientes", "Numero Recibo", 1, QString::fromUtf8(c)); };
    EXPECT_FLOAT_EQ(r("Importe").toDouble(), 120.5f);
    EXPECT_EQ(r("Cliente").toInt(), 5);
    EXPECT_EQ(r("Caja").toInt(), 1);
    EXPECT_EQ(r("Moneda").toInt(), 2);
    EXPECT_EQ(r("Estado").toString(), QStringLiteral("Pendiente"));
    EXPECT_EQ(r("Vencimiento").toDate(), QDate(2025, 1, 31));
    EXPECT_EQ(r("Descripcion").toString(), QStringLiteral("Cobro Factura nº 1000001"));

    // Marked paid from the state list, by the keyboard.
    estado(v)->setFocus();
    // One step up from "Pendiente" lands on "Pagado", so this depends on the order of the list.
    // The key alone must put the window in modifying mode, or the save that follows would have
    // nothing to write.
    QTest::keyClick(estado(v), Qt::Key_Up);
    EXPECT_EQ(estado(v)->currentText(), QStringLiteral("Pagado"));
    EXPECT_TRUE(v->Modificando);
    ctrl(estado(v), Qt::Key_G);
    EXPECT_EQ(r("Estado").toString(), QStringLiteral("Pagado"));
    EXPECT_FLOAT_EQ(r("Importe").toDouble(), 120.5f);

    // The answer is set before the call because the question is asked, and answered, inside
    // eliminar(). Answering No keeps the receipt, which the customer's list below still needs.
    m::responde(No);
    v->eliminar();
    EXPECT_EQ(ultimo_texto().toStdString(), "Confirma la eliminación del recibo \n1 - 120,50");

    // The receipt is among the customer's documents.
    auto *c = abre_en<frmClientes>(QString(), QStringLiteral("5"));
    ASSERT_EQ(c->texto(0), QStringLiteral("5"));
    c->tabFichero()->setCurrentWidget(c->documentos);
    QTest::keyClick(c->documentos->lvDocumentos, Qt::Key_F5);
    QTreeWidget *l = c->documentos->lvDocumentos;
    // A count of one shows both that the receipt is linked to customer 5 and that the refused
    // deletion left it in place.
    ASSERT_EQ(l->topLevelItemCount(), 1);
    EXPECT_EQ(l->topLevelItem(0)->text(0), QStringLiteral("Recibos de Clientes"));
    EXPECT_EQ(l->topLevelItem(0)->text(1), QStringLiteral("1"));
    EXPECT_EQ(l->topLevelItem(0)->text(3), QStringLiteral("120,50"));
}

// The amount typed is what the box shows once left, what is stored and what the paper prints.
TEST_F(Tesoreria, AnAmountTypedIsKeptToTheCentAtAnySize)
{
    impresion::FormatoImpresion f = prueba::formato_hoja(3, QStringLiteral("Recibos de Clientes"), 1, 1);
    prueba::ElementosFormato item;
    // The fixed word and the amount sit at the same height, 0.5, so they come out as one row of
    // text in the PDF; the check at the end of the loop searches for "IMPORTE " followed by the
    // amount.
    f.cabecera = {item(impresion::TextoFijo, 0.5f, 0.5f, QStringLiteral("IMPORTE")), item(QStringLiteral("Importe"), 4, 0.5f)};
    impresion::guarda_formato(*bd, f);
    QTemporaryDir papel;
    auto *v = abre_en<frmRecibosPagos>(QStringLiteral("Recibos de Clientes"));
    // The cases run one after another in the same window, each as a new receipt, so something left
    // over from one case would show up in the next. The trace adds the typed text to any failure
    // message.
    for (const ImporteTecleado &c : ImportesTecleados) {
        SCOPED_TRACE(c.tecleado);
        // Set before Ctrl+D, so that the new receipt is begun under the currency of its case.
        G.MonedaPrincipal = c.moneda;
        ctrl(v->tabFichero(), Qt::Key_D);
        ASSERT_TRUE(v->Añadiendo);
        // The number the window assigned ties the three checks together: it finds the stored row,
        // names the PDF and tells the printing which receipt to print.
        const qint32 n = v->texto(0).toInt();
        teclea(caja(v, 1), QString::fromUtf8(c.tecleado));
        EXPECT_EQ(v->texto(1), QString::fromUtf8(c.importe));
        teclea(caja(v, 3), QStringLiteral("5"));
        ctrl(v->bdCampo(3), Qt::Key_G);
        ASSERT_FALSE(v->Añadiendo) << ultimo_texto().toStdString();
        // Compared as a double, more strictly than the float comparisons elsewhere: a large amount
        // that had passed through single precision on its way to the table would lose its cents
        // and fail here.
        EXPECT_DOUBLE_EQ(fila("Recibos de Clientes", "Numero Recibo", n, "Importe").toDouble(), c.valor);
        EXPECT_EQ(v->texto(1), QString::fromUtf8(c.importe));
        const QString pdf = papel.filePath(QStringLiteral("%1.pdf").arg(n));
        ASSERT_TRUE(impresion::imprime_documento_pdf(f.codigo, n, pdf));
        EXPECT_TRUE(prueba::filas_pdf(pdf).contains(QStringLiteral("IMPORTE ") + QString::fromUtf8(c.importe)))
            << prueba::filas_pdf(pdf).join(QLatin1Char('\n')).toStdString();
    }
}

// The same window class serves several tables, so the title, labels, help page and visible
// commands must follow the table name it was given.
TEST_F(Tesoreria, APaymentToAnEmployeeTakesThatTablesNamesAndHelp)
{
    auto *v = abre_en<frmRecibosPagos>(QStringLiteral("Pagos a Empleados"));
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Pagos a Empleados"));
    EXPECT_EQ(v->etiCampo(0)->text(), QStringLiteral("Numero Pago:"));
    EXPECT_EQ(v->etiCampo(3)->text(), QStringLiteral("Empleado:"));
    EXPECT_EQ(v->etiCampo(8)->text(), QStringLiteral("P.Trabajo:"));
    EXPECT_EQ(v->contextoAyuda(), 6007);
    // The bank command is hidden for payments, unlike in the receipts window, where it is visible
    // but disabled when it has no window to open.
    EXPECT_FALSE(v->boton(QStringLiteral("banco"))->isVisible());
    EXPECT_EQ(v->boton(QStringLiteral("orden nombre"))->toolTip(), QStringLiteral("Orden por vencimiento (Ctrl+R)"));
    ctrl(v->tabFichero(), Qt::Key_D);
    escribe(caja(v, 1), QStringLiteral("80"));
    escribe(caja(v, 3), QStringLiteral("1"));
    EXPECT_EQ(v->etiNombre(3)->text(), QStringLiteral("Ana"));
    escribe(caja(v, 8), QStringLiteral("7"));
    estado(v)->setFocus();
    // The state is changed before the first save, so the payment is inserted as paid straight
    // away, without passing through the table as pending.
    QTest::keyClick(estado(v), Qt::Key_Up);
    ctrl(estado(v), Qt::Key_G);
    const auto r = [&](const char *c) { return fila("Pagos a Empleados", "Numero Pago", 1, QString::fromUtf8(c)); };
    EXPECT_EQ(r("Empleado").toInt(), 1);
    EXPECT_EQ(r("Parte Trabajo").toInt(), 7);
    EXPECT_EQ(r("Estado").toString(), QStringLiteral("Pagado"));
    EXPECT_FLOAT_EQ(r("Importe").toDouble(), 80);
    // The other tables are untouched.
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Recibos de Clientes\"")).toInt(), 0);
}

TEST_F(Tesoreria, ARowInPesetasOrSentToTheBankKeepsItsCurrencyAndState)
{
    // Currency 1 is pesetas and "Remesa" is not among the states the list offers. Both are things
    // a careless save could replace with the defaults for a new row.
    tesoreria(QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago"), 3, QStringLiteral("Proveedor"), 0,
              16639, QStringLiteral("Remesa"), {{"Moneda", 1}, {"Vencimiento", QDate(2024, 5, 1)}});
    G.MonedaDual = true;
    auto *v = abre_en<frmRecibosPagos>(QStringLiteral("Pagos a Proveedores"));
    EXPECT_EQ(v->texto(1), QStringLiteral("16.639"));
    EXPECT_EQ(v->etiNombre1->text(), QStringLiteral("Pesetas"));
    // At the fixed rate of 166.386 pesetas to the euro, 16639 / 166.386 is 100.002, shown as
    // "100,00". The peseta amount itself is shown without decimals.
    EXPECT_EQ(v->etiEuro1->text(), QStringLiteral("100,00"));
    // With the state missing from the list nothing is selected. The save below changes just the
    // description, so an empty selection must not be written over "Remesa".
    EXPECT_EQ(estado(v)->currentIndex(), -1);
    escribe(caja(v, 10), QStringLiteral("Pago antiguo"));
    ctrl(v->bdCampo(10), Qt::Key_G);
    const auto r = [&](const char *c) { return fila("Pagos a Proveedores", "Numero Pago", 3, QString::fromUtf8(c)); };
    EXPECT_EQ(r("Descripcion").toString(), QStringLiteral("Pago antiguo"));
    EXPECT_EQ(r("Moneda").toInt(), 1);
    EXPECT_FLOAT_EQ(r("Importe").toDouble(), 16639);
    EXPECT_EQ(r("Estado").toString(), QStringLiteral("Remesa"));
}

// The order of events is the point of this test: the window reads the row, an amount is typed, the
// other process changes the row, and after that the window tries to save.
TEST_F(Tesoreria, APaymentChangedOnAnotherWorkstationIsNotOverwritten)
{
    tesoreria(QStringLiteral("Pagos a Representantes"), QStringLiteral("Numero Pago"), 1, QStringLiteral("Representante"), 0,
              50, QStringLiteral("Pendiente"), {{"Vencimiento", QDate(2024, 5, 1)}});
    const QString fichero = bd->path();
    const QString marca = carpeta.filePath("cambia");
    // The path is kept and the connection closed before the other process starts; the test opens
    // the database again afterwards, so each side works with a connection of its own.
    bd.reset();
    db::closeShared();
    OtroProceso otro([&](const auto &envia) {
        // Waits for the marker file, looking every 10 ms, so the update cannot land before the
        // window has loaded the old row. Without the wait the window might read "Pagado" from the
        // start and there would be no conflict to detect.
        while (!QFileInfo::exists(marca))
            QThread::msleep(10);
        auto d = db::Database::open(fichero);
        d->execute("UPDATE \"Pagos a Representantes\" SET \"Estado\" = 'Pagado' WHERE \"Numero Pago\" = 1");
        d->close();
        envia("pagado");
        return 0;
    });
    db::setSharedFile(fichero);
    bd = db::shared();
    auto *v = abre_en<frmRecibosPagos>(QStringLiteral("Pagos a Representantes"));
    ASSERT_EQ(v->texto(0), QStringLiteral("1"));
    escribe(caja(v, 1), QStringLiteral("75"));
    // Creating the empty file is the signal to the other process; the temporary object closes it
    // at the end of the statement.
    QFile(marca).open(QIODevice::WriteOnly);
    // The line arrives after the other process has written and closed, so the save below is sure
    // to meet the changed row.
    ASSERT_EQ(otro.linea(), "pagado");
    EXPECT_EQ(otro.espera(), 0);
    m::limpia();
    // Prepared before Ctrl+G because the warning appears during the save itself.
    m::responde(No);
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_TRUE(ultimo_texto().startsWith(QStringLiteral("Otro puesto de trabajo ha modificado")));
    // The other station's change stands; the typed amount stays on screen.
    const auto r = [&](const char *c) { return fila("Pagos a Representantes", "Numero Pago", 1, QString::fromUtf8(c)); };
    EXPECT_EQ(r("Estado").toString(), QStringLiteral("Pagado"));
    // Neither side's values are mixed: the row keeps its 50 along with the new state, while the 75
    // is left in the box for the user to deal with.
    EXPECT_FLOAT_EQ(r("Importe").toDouble(), 50);
    EXPECT_EQ(v->texto(1), QStringLiteral("75,00"));
}

TEST_F(Tesoreria, AnExpenseIsEnteredWithItsDateAmountAndRegister)
{
    auto *v = abre_en<frmIngresosGastos>(QStringLiteral("Gastos"));
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Gastos"));
    EXPECT_EQ(v->etiCampo(0)->text(), QStringLiteral("Numero Gasto:"));
    EXPECT_EQ(v->contextoAyuda(), 6008);
    ctrl(v->tabFichero(), Qt::Key_D);
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    EXPECT_EQ(v->texto(4), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    caja(v, 4)->clear();
    m::limpia();
    // An empty date and an impossible one are refused with different messages: the first as a
    // required field, the second, 32 January, as a wrong date.
    ctrl(v->bdCampo(0), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Fecha:. Campo a rellenar obligatorio."));
    // A date that is not one is refused before anything is written.
    escribe(caja(v, 4), QStringLiteral("32-01-2025"));
    m::limpia();
    ctrl(v->bdCampo(0), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Fecha incorrecta."));
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Gastos\"")).toInt(), 0);
    escribe(caja(v, 4), QStringLiteral("15-01-2025"));
    escribe(caja(v, 1), QStringLiteral("45"));
    EXPECT_EQ(v->texto(1), QStringLiteral("45,00"));
    escribe(caja(v, 3), QStringLiteral("1"));
    EXPECT_EQ(v->etiNombre(3)->text(), QStringLiteral("Caja central"));
    escribe(caja(v, 5), QStringLiteral("Gestor"));
    caja(v, 5)->setFocus();
    // Puts the cursor after "Gestor" with nothing selected, so the letters that follow are
    // appended rather than replacing the word.
    caja(v, 5)->end(false);
    // The accented letter goes as a key event that carries its text, with no key code of its own;
    // the box has to take the letter from the text. With the "a" that follows, the stored word
    // must be "Gestoría".
    QTest::sendKeyEvent(QTest::Click, caja(v, 5), Qt::Key_unknown, QStringLiteral("í"), Qt::NoModifier);
    QTest::keyClicks(caja(v, 5), QStringLiteral("a"));
    QTest::keyClick(caja(v, 5), Qt::Key_Tab);
    ctrl(v->bdCampo(5), Qt::Key_G);
    const auto r = [&](const char *c) { return fila("Gastos", "Numero Gasto", 1, QString::fromUtf8(c)); };
    EXPECT_EQ(r("Fecha").toDate(), QDate(2025, 1, 15));
    EXPECT_FLOAT_EQ(r("Importe").toDouble(), 45);
    EXPECT_EQ(r("Moneda").toInt(), 2);
    EXPECT_EQ(r("Caja").toInt(), 1);
    EXPECT_EQ(r("Causante").toString(), QStringLiteral("Gestoría"));
    // Income and expenses share a window class, so this checks that the expense did not reach the
    // other table.
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Ingresos\"")).toInt(), 0);
}

TEST_F(Tesoreria, TheWindowsOpenTheirTablesByName)
{
    // The lookups below go from a table name to the class name of its window, and need the windows
    // registered first.
    registra_ventanas_tesoreria();
    EXPECT_EQ(ventana_de_documento(QStringLiteral("Pagos a Empleados")), QStringLiteral("frmRecibosPagos"));
    EXPECT_EQ(ventana_de_documento(QStringLiteral("Ingresos")), QStringLiteral("frmIngresosGastos"));
    tesoreria(QStringLiteral("Pagos a Empleados"), QStringLiteral("Numero Pago"), 4, QStringLiteral("Empleado"), 1, 10,
              QStringLiteral("Pagado"), {{"Vencimiento", QDate(2024, 5, 1)}});
    // A second payment with another amount makes the check meaningful: opening by code 4 must show
    // 10,00 and not this one's 20,00.
    tesoreria(QStringLiteral("Pagos a Empleados"), QStringLiteral("Numero Pago"), 9, QStringLiteral("Empleado"), 1, 20,
              QStringLiteral("Pagado"), {{"Vencimiento", QDate(2024, 5, 1)}});
    auto *v = abre_en<frmRecibosPagos>(QStringLiteral("Pagos a Empleados"), QStringLiteral("4"));
    EXPECT_EQ(v->texto(0), QStringLiteral("4"));
    EXPECT_EQ(v->texto(1), QStringLiteral("10,00"));
}

// The bank windows are reached from the main window's menus and from the receipts window's command
// and Ctrl+9, with every window of theirs registered as the program registers them.
TEST_F(Tesoreria, TheMenusAndTheReceiptsWindowOpenTheBankWindows)
{
    registra_ventanas_maestros();
    registra_ventanas_tesoreria();
    // With the labels window registered, the bank command becomes available; the first test checks
    // the opposite case, where it stays disabled.
    informes::registra_ventanas_informes();
    // With no receipt the receipts window's commands stand disabled, "Añadir" aside.
    tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 1, QStringLiteral("Cliente"), 5, 120.5,
              QStringLiteral("Pendiente"), {{"Vencimiento", QDate(2025, 1, 31)}});
    G.PrimeraActivacion = false;
    auto principal = std::make_unique<shell::frmVantoresca>();
    principal->show();
    shell::muestra_menus();
    shell::actualiza_items_disponibles();
    QTest::qWait(20);
    // Lists the open child windows of a given class. The class name carries its namespace, as Qt's
    // meta-object records it, so "frmBic" alone would not match. QPointer turns null if a window
    // is destroyed while the test still holds it.
    const auto abiertas = [](const char *clase) {
        QList<QPointer<QWidget>> v;
        for (QMdiSubWindow *sub : area_mdi()->subWindowList())
            if (sub->widget() && sub->widget()->inherits(clase))
                v << sub->widget();
        return v;
    };
    struct Caso { const char *item, *clase, *titulo; };
    const Caso casos[] = {{"mnuUtiEmisionRecibos", "tesoreria::frmEmisionRecibos", "Emisión de Recibos"},
                          {"mnuBic", "maestros::frmBic", "Directorio de Bancos (BIC)"},
                          {"mnuFicRecibos", "tesoreria::frmRecibosPagos", "Recibos de Clientes"}};
    for (const Caso &c : casos) {
        QAction *item = shell::elemento_menu(QString::fromLatin1(c.item));
        ASSERT_TRUE(item && item->isEnabled()) << c.item;
        item->trigger();
        // Lets the event loop run so that the window is in place before it is looked for.
        QTest::qWait(20);
        const QList<QPointer<QWidget>> v = abiertas(c.clase);
        // Exactly one window must exist after the click: none means the menu item opened nothing,
        // two that it opened the window twice.
        ASSERT_EQ(v.size(), 1) << c.item;
        EXPECT_EQ(v.first()->windowTitle(), QString::fromUtf8(c.titulo)) << c.item;
    }

    // The receipts window's "Emisión para Banco" and Ctrl+9 each open the labels window on its receipts.
    QPointer<frmRecibosPagos> recibos = qobject_cast<frmRecibosPagos *>(abiertas("tesoreria::frmRecibosPagos").first().data());
    ASSERT_TRUE(recibos);
    QAction *banco = recibos->boton(QStringLiteral("banco"));
    ASSERT_TRUE(banco->isEnabled());
    EXPECT_EQ(banco->toolTip(), QStringLiteral("Emisión para Banco (Ctrl+9)"));
    banco->trigger();
    QTest::qWait(20);
    ASSERT_EQ(abiertas("informes::frmEtiquetas").size(), 1);
    // Opening the labels window must leave the receipts window alive, since the shortcut is sent
    // to it next.
    ASSERT_TRUE(recibos);
    recibos->activateWindow();
    QTest::keyClick(recibos->tabFichero(), Qt::Key_9, Qt::ControlModifier);
    QTest::qWait(20);
    const QList<QPointer<QWidget>> etiquetas = abiertas("informes::frmEtiquetas");
    // The shortcut opens a second labels window beside the first, so both routes can be compared:
    // each must have the same title and work on the receipts table.
    ASSERT_EQ(etiquetas.size(), 2);
    for (const QPointer<QWidget> &e : etiquetas) {
        ASSERT_TRUE(e);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Disco para Bancos según norma 19"));
        EXPECT_EQ(qobject_cast<Ventana *>(e.data())->tabla, QStringLiteral("Recibos de Clientes"));
    }
    principal.reset();
}

// Run by hand under a real X server with a window manager: a receipt and an expense on screen,
// captured to the folder named by VANTORESCA_CAPTURAS.
TEST_F(Tesoreria, DISABLED_CapturaPantallas)
{
    const QString carpeta_capturas = qEnvironmentVariable("VANTORESCA_CAPTURAS", QStringLiteral("/tmp"));
    tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 1, QStringLiteral("Cliente"), 5, 120.5,
              QStringLiteral("Pendiente"), {{"Vencimiento", QDate(2025, 1, 31)}, {"Caja", 1}, {"Factura", 1000001}});
    const auto captura = [&](QWidget *w, const QString &nombre) {
        w->move(10, 10);
        w->raise();
        w->activateWindow();
        // Twenty rounds of 50 ms give the window manager about a second to place, raise and paint
        // the window.
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QTest::qWait(50);
        }
        // The import command of ImageMagick captures the root window, that is the whole screen, so
        // whatever is in front gets into the picture.
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                    carpeta_capturas + QLatin1Char('/') + nombre});
    };
    auto *r = abre_en<frmRecibosPagos>(QStringLiteral("Recibos de Clientes"));
    captura(r, QStringLiteral("recibos.png"));
    // Hidden so that it does not show behind the expenses window in the second capture.
    r->hide();
    auto *g = abre_en<frmIngresosGastos>(QStringLiteral("Gastos"));
    captura(g, QStringLiteral("gastos.png"));
}
