// The cash closing: the window's set-up and warning, the list of a day's tickets (cash and card,
// two VAT rates), collections, payments, income and expenses with the totals panel, and the closing
// reports as printed (to PDF, read back) or sent to a serial ticket printer, and the dump of the
// listed tickets.
#include "calculations/campos_calculados.h"
#include "services/formatos.h"
#include "masters/maestros_fixture.h"
#include "platform/settings/settings.h"
#include "pos/frmCierreCaja.h"
#include "pos/frmInicioTicket.h"
#include "pos/informes_cierre.h"
#include "printing/ventanas/impresora.h"
#include "services/errores.h"
#include "services/puntero_espera.h"
#include "services/ventanas/listas.h"
#include "support/formato_pdf_prueba.h"
#include "support/par_pty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

using namespace servicios;
using namespace maestros;

using namespace tpv;

namespace {

// Stores one of the point of sale's options. The key is a plain Latin-1 literal, and the value is
// text even for numbers and control codes, such as "27,64".
void pon(const char *clave, const QString &v) { settings::write(QStringLiteral("OpcionesTPV"), QString::fromLatin1(clave), v); }

// Fixture with one small day of trade whose figures the tests below share. In register 1 the money
// adds up to 100 opening + 37,50 cash tickets + 30 receipts + 15 income - 10 payments - 7,25
// expenses = 165,25. A record added or changed in SetUp() moves the counts, row numbers and totals
// expected in nearly all the tests.
class CierreCaja : public Maestros {
protected:
    // A settings folder for each test, since GoogleTest builds a new fixture object every time.
    // The options one test writes with pon() do not reach the next.
    QTemporaryDir ajustes;
    // Taken once, so the records and the expected dates of a test agree with each other.
    QDate hoy = QDate::currentDate();
    void SetUp() override
    {
        // The base goes first: the lines below need its database and its helpers.
        Maestros::SetUp();
        // Set before anything here reads or writes an option, so that pon() works in the temporary
        // folder.
        qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toLocal8Bit());
        settings::setApplicationTitle(QStringLiteral("PruebaCierre"));
        // Customer 9 stands for card sales. Receipt 2 below belongs to it, and so it appears in
        // the list but stays out of the receipts' total.
        G.ClienteTarjeta = 9;
        // Any company row already there is removed first, so that the heading of the reports can
        // come only from the row inserted next.
        bd->execute(QStringLiteral("DELETE FROM \"Datos Empresa\""));
        // The postcode is stored as the number 8001, and the reports are expected to print it with
        // five digits, 08001.
        inserta(QStringLiteral("Datos Empresa"), {{"Codigo", 1}, {"Nombre", QStringLiteral("Prueba")},
                                                  {"Razon Social", QStringLiteral("Tarvelis Servicios SL")},
                                                  {"Domicilio", QStringLiteral("Calle Mayor 1")}, {"Codigo Postal", 8001},
                                                  {"Poblacion", QStringLiteral("Barcelona")}, {"Provincia", QStringLiteral("Barcelona")}});
        maestro(QStringLiteral("Cajas"), 1, QStringLiteral("Mostrador"), {{"Saldo Inicial", 100.0f}});
        cliente(5, QStringLiteral("Ana Pons"));
        articulo(QStringLiteral("A"), QStringLiteral("Tornillo"), {{"Descripcion Corta", QStringLiteral("Tornillo")}});
        articulo(QStringLiteral("B"), QStringLiteral("Tuerca"), {{"Descripcion Corta", QStringLiteral("Tuerca")}});
        // Cash at 21 % and 10 %, one of yesterday, one deferred; a card ticket; an invoiced one and
        // one of another register that the closing leaves out.
        ticket(1, hoy, 1, QStringLiteral("Efectivo"), 30, {{QStringLiteral("A"), 2, 10, 0, 21}, {QStringLiteral("B"), 1, 5.5, 0, 10}},
               {{"Hora", QDateTime(QDate(1899, 12, 30), QTime(10, 15))}});
        // Still not invoiced, so it is pending and enters today's closing in spite of its date.
        ticket(2, hoy.addDays(-1), 1, QStringLiteral("Efectivo"), 12, {{QStringLiteral("B"), 1, 12, 0, 10}});
        ticket(3, hoy, 1, QStringLiteral("Tarjeta"), 42, {{QStringLiteral("A"), 1, 42, 0, 21}});
        ticket(4, hoy, 1, QStringLiteral("Efectivo"), 9, {{QStringLiteral("A"), 1, 9, 0, 21}}, {{"Facturado", true}});
        ticket(5, hoy, 2, QStringLiteral("Efectivo"), 7, {{QStringLiteral("A"), 1, 7, 0, 21}});
        // Its goods are worth 20 but nothing was handed over. It therefore adds 0,00 to the
        // closing's cash, yet counts in full in the sales by article.
        ticket(6, hoy, 1, QStringLiteral("Efectivo"), 0, {{QStringLiteral("B"), 1, 20, 0, 10}}, {{"Aplazado", true}});
        // All the receipts fall due today in register 1, so what tells them apart is the customer
        // and the state.
        auto recibo = [&](qint32 n, qint32 cliente, double importe, const char *estado) {
            tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), n, QStringLiteral("Cliente"), cliente,
                      importe, QString::fromLatin1(estado), {{"Caja", 1}, {"Vencimiento", hoy}});
        };
        recibo(1, 5, 30, "Pagado");
        recibo(2, 9, 42, "Pagado");      // the card customer's: listed, not summed
        recibo(3, 5, 50, "Pendiente");   // not listed
        inserta(QStringLiteral("Ingresos"), {{"Numero Ingreso", 1}, {"Fecha", hoy}, {"Importe", 15.0f}, {"Moneda", 2}, {"Caja", 1},
                                             {"Causante", QStringLiteral("Fianza")}});
        inserta(QStringLiteral("Gastos"), {{"Numero Gasto", 1}, {"Fecha", hoy}, {"Importe", 7.25f}, {"Moneda", 2}, {"Caja", 1},
                                           {"Causante", QStringLiteral("Correos")}});
        // No supplier 12 is created here; the list is expected to show the row all the same, with
        // the text for a missing record in place of the name.
        tesoreria(QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago"), 1, QStringLiteral("Proveedor"), 12, 10,
                  QStringLiteral("Pagado"), {{"Caja", 1}, {"Vencimiento", hoy}});
        // In state Remesa, not paid, so it must not be listed. If it were, the 99 would show at
        // once in the payments' total.
        tesoreria(QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago"), 2, QStringLiteral("Proveedor"), 12, 99,
                  QStringLiteral("Remesa"), {{"Caja", 1}, {"Vencimiento", hoy}});
    }
    void TearDown() override
    {
        // The PDF output is set outside the fixture object and would outlive it. It is cleared
        // here so that a later test does not print to a path in a deleted temporary folder.
        impresion_prueba::salida_pdf(QString());
        Maestros::TearDown();
    }
    // Opens the window on register 1 and lets its set-up events run. The list is still empty on
    // return: a test that needs rows has to press F5 itself. The caller owns the window.
    std::unique_ptr<frmCierreCaja> abre_cierre()
    {
        auto w = std::make_unique<frmCierreCaja>();
        // Set before show(), so that the window already knows its register when it fills its
        // heading.
        w->CajaActual = 1;
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The window with its reports printed on the system printer, into the PDF pdf.
    std::unique_ptr<frmCierreCaja> abre_cierre_a_pdf(const QString &pdf)
    {
        // The output file and the printer model are both in place before the window exists. A
        // model that begins with [Windows] takes the system printer's path, while BPM in other
        // tests takes the serial one.
        impresion_prueba::salida_pdf(pdf);
        pon("TicketModelo", QStringLiteral("[Windows]. PDF en PDF"));
        return abre_cierre();
    }
};

// The texts of row r in column order, to compare a whole row at once. The row must exist:
// topLevelItem() gives null beyond the end, which is why the list test asserts the row count
// before calling it.
QStringList fila(QTreeWidget *l, int r)
{
    QStringList t;
    for (int c = 0; c < l->columnCount(); ++c)
        t << l->topLevelItem(r)->text(c);
    return t;
}

} // namespace

TEST_F(CierreCaja, AbreSinListaYAvisaUnaVezDeUnCierreYaFacturado)
{
    // An invoice dated today and marked as a cash closing is what sets off the warning. Its number
    // must come back in the message.
    cabecera(QStringLiteral("Facturas de Venta"), 2600005, 2, {{"Fecha", hoy}, {"Cierre Caja", true}});
    auto w = abre_cierre();
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cierre de Caja"));
    EXPECT_EQ(w->etiNombre[0]->text(), QStringLiteral("1 - Mostrador"));
    EXPECT_EQ(w->etiNombre[1]->text(), hoy.toString(QStringLiteral("dd-MM-yyyy")));
    // Opening the window lists nothing; the rows wait for F5.
    EXPECT_EQ(w->lvListados->topLevelItemCount(), 0);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Ya existe un cierre de caja con fecha ") + hoy.toString(QStringLiteral("dd-MM-yyyy"))
                                     + QStringLiteral("\nen la factura de venta nº 2600005"));
    // The warning does not block: invoicing the closing is still offered after it.
    EXPECT_TRUE(w->btnCierre[1]->isEnabled());
    // The printers are never shown; their set-up needs one.
    EXPECT_TRUE(w->comImpresora->isHidden());
    // Compared with what the machine has, so the test holds both with and without a printer
    // installed.
    EXPECT_EQ(w->btnPropiedades->isEnabled(), hay_impresora());
    EXPECT_EQ(w->comImpresora->count() > 0, hay_impresora());
}

TEST_F(CierreCaja, ListaLosTicketsPendientesYElDineroDelDiaConSusTotales)
{
    auto w = abre_cierre();
    // Empties the record of message boxes, so that the check at the end speaks of the listing
    // alone.
    m::limpia();
    QTest::keyClick(w->lvListados, Qt::Key_F5);
    QTreeWidget *l = w->lvListados;
    // 4 tickets, 2 receipts, 1 income, 1 payment and 1 expense. It is an ASSERT because the lines
    // below read rows by index. Tickets 4 and 5, receipt 3 and payment 2 are the ones left out.
    ASSERT_EQ(l->topLevelItemCount(), 9);
    EXPECT_EQ(fila(l, 0).mid(0, 5), (QStringList{"Ticket de Venta", "Efectivo", "1", hoy.toString("dd-MM-yyyy"), "25,50"}));
    EXPECT_TRUE(fila(l, 0)[5].startsWith(QStringLiteral("Hora: 10:15:00"))) << fila(l, 0)[5].toStdString();
    EXPECT_EQ(fila(l, 1)[4], QStringLiteral("12,00"));
    // Cash and card tickets are mixed in order of number, so card ticket 3 comes before deferred
    // ticket 6.
    EXPECT_EQ(fila(l, 2).mid(0, 5), (QStringList{"Ticket de Venta", "Tarjeta", "3", hoy.toString("dd-MM-yyyy"), "42,00"}));
    EXPECT_EQ(fila(l, 3)[4], QStringLiteral("0,00"));   // deferred, nothing handed over
    EXPECT_TRUE(fila(l, 3)[5].startsWith(QStringLiteral("APLAZADO. Hora: ")));
    EXPECT_EQ(fila(l, 4), (QStringList{"Recibo de Cliente", "", "1", hoy.toString("dd-MM-yyyy"), "30,00", "Cliente: 5 - Ana Pons"}));
    // The card customer's receipt has its row here, and panel 4 below counts it too: 2 receipts,
    // but 30,00 and not 72,00.
    EXPECT_EQ(fila(l, 5)[2], QStringLiteral("2"));
    EXPECT_EQ(fila(l, 6), (QStringList{"Ingreso", "", "1", hoy.toString("dd-MM-yyyy"), "15,00", "Causante: Fianza"}));
    EXPECT_EQ(fila(l, 7), (QStringList{"Pago a Proveedor", "", "1", hoy.toString("dd-MM-yyyy"), "10,00",
                                       "Prov.: 12 -  ¡¡ NO EXISTE !! "}));
    EXPECT_EQ(fila(l, 8), (QStringList{"Gasto", "", "1", hoy.toString("dd-MM-yyyy"), "7,25", "Causante: Correos"}));
    // Reads a caption and its amount as one pair, so that a figure placed beside the wrong caption
    // fails.
    const auto panel = [&](int i) { return std::make_pair(w->etiCampo[size_t(i)]->text(), w->etiNombre[size_t(i)]->text()); };
    // 25,50 + 12,00 + 0,00: the deferred ticket is counted although it brings no money.
    EXPECT_EQ(panel(2), std::make_pair(QStringLiteral("3 Tickets Efectivo:"), QStringLiteral("37,50")));
    EXPECT_EQ(panel(3), std::make_pair(QStringLiteral("1 Tickets Tarjeta:"), QStringLiteral("42,00")));
    EXPECT_EQ(panel(4), std::make_pair(QStringLiteral("2 Recibos Clientes:"), QStringLiteral("30,00")));
    EXPECT_EQ(panel(5), std::make_pair(QStringLiteral("1 Ingresos:"), QStringLiteral("15,00")));
    EXPECT_EQ(panel(6), std::make_pair(QStringLiteral("1 Pagos Prov.:"), QStringLiteral("10,00")));
    EXPECT_EQ(panel(7), std::make_pair(QStringLiteral("0 Pagos Repr.:"), QStringLiteral("0,00")));
    EXPECT_EQ(panel(9), std::make_pair(QStringLiteral("1 Gastos:"), QStringLiteral("7,25")));
    EXPECT_EQ(panel(10).second, QStringLiteral("100,00"));
    // 100 + 37,50 + 30 + 15 - 10 - 7,25. The 42,00 paid by card is not in the drawer and does not
    // enter.
    EXPECT_EQ(panel(11).second, QStringLiteral("165,25"));
    EXPECT_TRUE(m::registro().isEmpty());
}

// Guards against reading the tickets one by one: the number of SQL statements must not grow with
// the number of tickets. It works on the Cierre structure without a window, and also checks that
// the figures read together match those calculated ticket by ticket.
TEST_F(CierreCaja, LasCifrasDeLosTicketsSeLeenConLasMismasSentenciasSeanCuantosSean)
{
    // A cash ticket in pesetas with costs on its lines, and one on account that keeps what was handed over.
    ticket(7, hoy, 1, QStringLiteral("Efectivo"), 2000, {{QStringLiteral("A"), 1, 1664, 0, 21}}, {{"Moneda", 1}});
    // Two units that cost 300 pesetas each and sell at 0, so the line changes the ticket's cost
    // and not its amount.
    linea(QStringLiteral("Tickets de Venta"), 7, 2, QStringLiteral("B"), 2, 0, 0, 21, 0, 300);
    ticket(8, hoy, 1, QStringLiteral("Tarjeta"), 5, {{QStringLiteral("A"), 1, 20, 0, 21}}, {{"Cuenta", true}});
    // A third line for ticket 1: 3 units at a cost of 1,25, again with no price.
    linea(QStringLiteral("Tickets de Venta"), 1, 3, QStringLiteral("B"), 3, 0, 0, 21, 0, 1.25);
    Cierre c;
    inicializa_cierre(c, 1, hoy);
    // A first pass outside the count. Otherwise the one-off reading of the definitions would be
    // counted in the first measurement and not in the second.
    muestra_cierre(c, false);   // the tables' definitions are read once
    int sentencias = 0;
    {
        // Lives in its own block, so that the statements of the cost loop below are not counted.
        prueba::CuentaSentencias cuenta(*bd);
        muestra_cierre(c, false);
        sentencias = cuenta.total();
    }
    // As each ticket's own cost and total give them.
    double coste_e = 0;
    for (qint32 n : c.tickets_efectivo)
        coste_e += a_doble(calculos::calcula_campo(QStringLiteral("Cabecera Tickets de Venta"), n, QStringLiteral("Coste")));
    EXPECT_EQ(c.nombre[14], formatea(QVariant(coste_e), int(G.MonedaPrincipal)));
    // 3,75 euros plus 600 / 166,386 = 3,61 euros.
    EXPECT_EQ(c.nombre[14], QStringLiteral("7,36"));   // 3 x 1,25 and 2 x 300 pesetas
    // Row 4 is ticket 7, since the rows run 1, 2, 3, 6, 7, 8. 1664 / 166,386 gives 10,00 euros.
    EXPECT_EQ(c.filas[4][ColImporte], QStringLiteral("10,00"));   // 1664 pesetas asked, 2000 handed over
    EXPECT_EQ(c.filas[5][ColImporte], QStringLiteral("5,00"));    // on account: what was handed over
    EXPECT_EQ(c.campo[2], QStringLiteral("4 Tickets Efectivo:"));

    // 40 more tickets, the odd numbers in cash and the even ones by card. That takes cash from 4
    // to 24 and card from 2 to 22.
    for (qint32 n = 100; n < 140; ++n)
        ticket(n, hoy, 1, n % 2 ? QStringLiteral("Efectivo") : QStringLiteral("Tarjeta"), 50,
               {{QStringLiteral("A"), 2, 10, 0, 21}, {QStringLiteral("B"), 1, 5.5, 0, 10}});
    prueba::CuentaSentencias cuenta(*bd);
    muestra_cierre(c, false);
    // The same count as with six tickets. A query added inside a loop over tickets would break
    // this equality.
    EXPECT_EQ(cuenta.total(), sentencias);
    EXPECT_EQ(c.campo[2], QStringLiteral("24 Tickets Efectivo:"));
    EXPECT_EQ(c.campo[3], QStringLiteral("22 Tickets Tarjeta:"));
}

namespace {

// The lines of a PDF, their runs of blanks as one.
QStringList lineas_pdf(const QString &pdf)
{
    QStringList r;
    for (const QString &l : prueba::texto_pdf(pdf).value_or(QString()).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            r << l.simplified();
    return r;
}

} // namespace

TEST_F(CierreCaja, InformeDeCierreEnImpresoraDelSistema)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cierre.pdf"));
    impresion_prueba::salida_pdf(pdf);
    pon("TicketModelo", QStringLiteral("[Windows]. PDF en PDF"));
    auto w = abre_cierre();
    QTest::keyClick(w->lvListados, Qt::Key_F5);
    QTest::mouseClick(w->btnCierre[3], Qt::LeftButton);
    // Read now, because the summary printed further down goes to the same file and replaces it.
    const QStringList l = lineas_pdf(pdf);
    const QStringList esperadas = {"Tarvelis Servicios SL",
                                   "Calle Mayor 1",
                                   "08001 Barcelona",
                                   "Cierre de Caja",
                                   "Caja: 1 - Mostrador",
                                   "Documento Numero Importe",
                                   "Ticket Efec. 1 25,50",
                                   "Ticket Efec. 2 12,00",
                                   "Ticket Efec. 6 0,00",
                                   "Recibo 1 30,00",
                                   "Recibo 2 42,00",
                                   "Ingreso 1 15,00",
                                   "Pago Prov. 1 10,00",
                                   "Gasto 1 7,25",
                                   "Totales:",
                                   "3 Tickets Efectivo: 37,50",
                                   "2 Recibos Clientes: 30,00",
                                   "1 Gastos: 7,25",
                                   "Saldo Inicial Caja: 100,00",
                                   "Total Disponible: 165,25"};
    for (const QString &e : esperadas)
        EXPECT_TRUE(l.contains(e)) << e.toStdString() << "\n" << l.join(QLatin1Char('\n')).toStdString();
    // This report covers the drawer's money, so neither the card ticket's line nor the card total
    // is printed.
    EXPECT_FALSE(l.contains(QStringLiteral("Ticket Efec. 3 42,00")));
    EXPECT_FALSE(l.join(QLatin1Char(' ')).contains(QStringLiteral("Tickets Tarjeta")));
    // The summary: the totals alone.
    QTest::mouseClick(w->btnCierre[6], Qt::LeftButton);
    const QStringList r = lineas_pdf(pdf);
    EXPECT_FALSE(r.contains(QStringLiteral("Documento Numero Importe")));
    EXPECT_TRUE(r.contains(QStringLiteral("Total Disponible: 165,25")));
}

// The opening balance typed on entering the register: kept to the cent at any size, and so it
// enters the closing and its paper.
TEST_F(CierreCaja, ElSaldoInicialTecleadoEntraAlCentimoEnElCierre)
{
    // The text as typed, the balance as shown and printed, the expected total (balance + 65,25
    // from the day's movements) and the value stored.
    struct Caso {
        const char *tecleado, *saldo, *disponible;
        double valor;
    };
    // The cases cover a decimal comma, a decimal point, and points for thousands with a decimal
    // comma. From 131072 upwards a 32-bit float has steps of 1/64 or more and cannot hold a cent,
    // so a float anywhere on the way would show in these figures.
    const Caso casos[] = {
        {"100", "100,00", "165,25", 100},
        {"131072,01", "131.072,01", "131.137,26", 131072.01},
        {"300000.01", "300.000,01", "300.065,26", 300000.01},
        {"150.000,01", "150.000,01", "150.065,26", 150000.01},
        {"9999999999,99", "9.999.999.999,99", "10.000.000.065,24", 9999999999.99},
    };
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        // The QPointer becomes null if accepting makes the dialog delete itself. The delete below
        // is then harmless, and otherwise it frees the dialog.
        QPointer<frmInicioTicket> d = new frmInicioTicket;
        d->show();
        QApplication::processEvents();
        teclea(d->bdCampo4, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(d->bdCampo4->text(), QString::fromUtf8(c.saldo));
        QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
        QApplication::processEvents();
        delete d.data();
        // Checks the stored value itself, apart from the way it is shown.
        EXPECT_DOUBLE_EQ(campo(QStringLiteral("Cajas"), QStringLiteral("Saldo Inicial"), 1).toDouble(), c.valor);
        // The values give different names, so a file left by one case cannot satisfy the next.
        const QString pdf = dir.filePath(QStringLiteral("cierre%1.pdf").arg(c.valor));
        auto w = abre_cierre_a_pdf(pdf);
        QTest::keyClick(w->lvListados, Qt::Key_F5);
        QTest::mouseClick(w->btnCierre[3], Qt::LeftButton);
        const QStringList l = lineas_pdf(pdf);
        for (const QString &e : {QStringLiteral("Saldo Inicial Caja: ") + QString::fromUtf8(c.saldo),
                                 QStringLiteral("Total Disponible: ") + QString::fromUtf8(c.disponible)})
            EXPECT_TRUE(l.contains(e)) << e.toStdString() << "\n" << l.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(CierreCaja, DiarioDeCajaYResumenCompleto)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("diario.pdf"));
    impresion_prueba::salida_pdf(pdf);
    pon("TicketModelo", QStringLiteral("[Windows]. PDF en PDF"));
    auto w = abre_cierre();
    QTest::keyClick(w->lvListados, Qt::Key_F5);
    // The journal prints tickets alone, cash and card, and adds both: 37,50 + 42,00 = 79,50.
    // Receipt 1 must therefore be absent.
    QTest::mouseClick(w->btnCierre[4], Qt::LeftButton);
    QStringList l = lineas_pdf(pdf);
    for (const char *e : {"Diario de Caja", "Ticket Efec. 1 25,50", "Ticket Tarj. 3 42,00", "1 Tickets Tarjeta: 42,00",
                          "Total Tickets: 79,50"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(e))) << e << "\n" << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(l.contains(QStringLiteral("Recibo 1 30,00")));
    // The complete summary carries the totals of both kinds, tickets and drawer, without any
    // detail line.
    QTest::mouseClick(w->btnCierre[10], Qt::LeftButton);
    l = lineas_pdf(pdf);
    for (const char *e : {"Resumen Completo", "Total Tickets: 79,50", "1 Ingresos: 15,00", "0 Pagos Dep.: 0,00",
                          "Total Disponible: 165,25"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(e))) << e << "\n" << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(l.contains(QStringLiteral("Ticket Efec. 1 25,50")));
}

// Large cash and card tickets: the closing's "Total Tickets:" is the sum of the two figures above
// it, to the cent.
TEST_F(CierreCaja, ElTotalDeTicketsGrandesSumaSusDosCifras)
{
    // Both amounts are past the point where a float keeps cents. The expected sums are 37,50 +
    // 300.000,01 = 300.037,51 in cash and 42,00 + 131.072,01 = 131.114,01 by card.
    ticket(7, hoy, 1, QStringLiteral("Efectivo"), 300000.01, {{QStringLiteral("A"), 1, 300000.01, 0, 21}});
    ticket(8, hoy, 1, QStringLiteral("Tarjeta"), 131072.01, {{QStringLiteral("A"), 1, 131072.01, 0, 21}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("diario.pdf"));
    auto w = abre_cierre_a_pdf(pdf);
    QTest::keyClick(w->lvListados, Qt::Key_F5);
    QTest::mouseClick(w->btnCierre[4], Qt::LeftButton);
    const QStringList l = lineas_pdf(pdf);
    for (const char *e : {"4 Tickets Efectivo: 300.037,51", "2 Tickets Tarjeta: 131.114,01", "Total Tickets: 431.151,52"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(e))) << e << "\n" << l.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CierreCaja, VentasPorArticuloYPorFamiliaConImportesGrandes)
{
    // Leaves exactly the two families created next. The empty one must still get its line, with
    // zeros.
    bd->execute(QStringLiteral("DELETE FROM \"Familias\""));
    maestro(QStringLiteral("Familias"), 1, QStringLiteral("Ferreteria"));
    maestro(QStringLiteral("Familias"), 2, QStringLiteral("Vacia"));
    // Puts the fixture's articles A and B in family 1; C is then created with its family already
    // set.
    bd->execute(QStringLiteral("UPDATE \"Articulos\" SET \"Familia\" = 1"));
    articulo(QStringLiteral("C"), QStringLiteral("Caldera"), {{"Descripcion Corta", QStringLiteral("Caldera")}, {"Familia", 1}});
    ticket(7, hoy, 2, QStringLiteral("Tarjeta"), 100000, {{QStringLiteral("C"), 1, 100000, 0, 21}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ventas.pdf"));
    impresion_prueba::salida_pdf(pdf);
    pon("TicketModelo", QStringLiteral("[Windows]. PDF en PDF"));
    auto w = abre_cierre();
    // No F5 before this click: the sales reports read the tickets themselves and do not depend on
    // the list.
    QTest::mouseClick(w->btnCierre[5], Qt::LeftButton);
    QStringList l = lineas_pdf(pdf);
    // Uninvoiced tickets of every register and day; an amount of six figures still prints.
    for (const char *e : {"Diario de Ventas", "Articulo Cant. Importe", "Tornillo 4 69,00", "Tuerca 3 37,50",
                          "Caldera 1 100.000,00", "Total: 100.106,50"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(e))) << e << "\n" << l.join(QLatin1Char('\n')).toStdString();
    QTest::mouseClick(w->btnCierre[9], Qt::LeftButton);
    l = lineas_pdf(pdf);
    // The family adds the units and amounts of its three articles, 4 + 3 + 1 = 8. Its total must
    // match the one by article.
    for (const char *e : {"Ventas por Familias", "Ferreteria 8 100.106,50", "Vacia 0 0,00", "Total: 100.106,50"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(e))) << e << "\n" << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m::registro().isEmpty() || !m::ultima().texto.startsWith(QStringLiteral("Se ha producido")));
}

// A ticket in pesetas enters the journal by article in euros; a ticket of no known currency is
// taken as euros, like every other amount of the program, not multiplied by the rate.
TEST_F(CierreCaja, VentasPorArticuloEnLaMonedaPrincipal)
{
    // The expected figures depend on these two globals, so the test stops here if the fixture ever
    // sets others.
    ASSERT_EQ(G.MonedaPrincipal, 2);
    ASSERT_FLOAT_EQ(G.RelacionMonedas, 166.386f);
    articulo(QStringLiteral("C"), QStringLiteral("Caldera"), {{"Descripcion Corta", QStringLiteral("Caldera")}});
    ticket(7, hoy, 1, QStringLiteral("Efectivo"), 2000, {{QStringLiteral("C"), 1, 1664, 0, 21}}, {{"Moneda", 1}});
    // Currency 0 is no known currency. Multiplied by the rate the 5 would become 831,93; taken as
    // euros it stays 5,00.
    ticket(8, hoy, 1, QStringLiteral("Efectivo"), 5, {{QStringLiteral("C"), 1, 5, 0, 21}}, {{"Moneda", 0}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ventas.pdf"));
    auto w = abre_cierre_a_pdf(pdf);
    QTest::mouseClick(w->btnCierre[5], Qt::LeftButton);
    const QStringList l = lineas_pdf(pdf);
    // 1664 pts are 10,00 euros.
    for (const char *e : {"Caldera 2 15,00", "Total: 121,50"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(e))) << e << "\n" << l.join(QLatin1Char('\n')).toStdString();
}

// Override cursors in Qt form a stack, so a report that restored one it had not set would remove
// its caller's.
TEST_F(CierreCaja, UnInformeSoloQuitaSuPropioReloj)
{
    QTemporaryDir dir;
    impresion_prueba::salida_pdf(dir.filePath(QStringLiteral("cierre.pdf")));
    pon("TicketModelo", QStringLiteral("[Windows]. PDF en PDF"));
    auto w = abre_cierre();
    QTest::keyClick(w->lvListados, Qt::Key_F5);
    {
        // The system printer sets no hourglass, so it takes none away.
        PunteroEspera fuera;
        QTest::mouseClick(w->btnCierre[3], Qt::LeftButton);
        // The caller's hourglass must still be there after the report; the check below the block
        // then proves that nothing was left on the stack.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CierreCaja, UnInformeQueFallaLoDiceLaVentanaTrasCerrarElPuerto)
{
    // The logical port COM 5 is mapped to a device that does not exist, so opening it fails on any
    // machine.
    settings::write(QStringLiteral("Puertos"), QStringLiteral("COM 5"), QStringLiteral("/dev/no-existe-ticket"));
    pon("TicketModelo", QStringLiteral("BPM"));
    pon("TicketPuerto", QStringLiteral("COM 5"));
    Cierre c;
    m::limpia();
    // Called directly, the report throws and shows no message. Telling the user is left to the
    // window, as the loop below checks.
    EXPECT_THROW(imprime_cierre(c, true), std::exception);
    EXPECT_TRUE(m::registro().isEmpty());
    auto w = abre_cierre();
    QTest::keyClick(w->lvListados, Qt::Key_F5);
    m::limpia();
    // Two reports that reach the port by different buttons. Each must give exactly one message and
    // leave neither the hourglass nor the progress bar behind. The record is emptied at the end so
    // that the next pass again counts from zero.
    for (int b : {5, 7}) {
        QTest::mouseClick(w->btnCierre[b], Qt::LeftButton);
        ASSERT_EQ(m::registro().size(), 1) << b;
        EXPECT_TRUE(m::ultima().texto.startsWith(QStringLiteral("Se ha producido el error nº "))) << m::ultima().texto.toStdString();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(w->pbListados->isVisible());
        m::limpia();
    }
}

TEST_F(CierreCaja, ResumenEnImpresoraSerieConSusCodigos)
{
    // A pseudo-terminal takes the printer's place: the window writes to one end as if it were a
    // serial port, and the test reads the bytes from the other.
    prueba::ParPty pty;
    ASSERT_TRUE(pty.listo());
    settings::write(QStringLiteral("Puertos"), QStringLiteral("COM 1"), pty.puerto());
    pon("TicketModelo", QStringLiteral("BPM"));
    pon("TicketPuerto", QStringLiteral("COM 1"));
    // The control codes are written as decimal bytes separated by commas. 13 must come out as
    // 0x0D, and 27,64 as ESC @.
    pon("TicketInicioDatos", QStringLiteral("13"));
    pon("TicketFinDatos", QStringLiteral("27,64"));
    pon("TicketActivaSubrayado", QStringLiteral("27,45,1"));
    pon("TicketQuitaSubrayado", QStringLiteral("27,45,0"));
    auto w = abre_cierre();
    QTest::keyClick(w->lvListados, Qt::Key_F5);
    QTest::mouseClick(w->btnCierre[7], Qt::LeftButton);
    const QByteArray b = pty.lee();
    const QByteArray fin("\n\r");
    // The heading sits between two rules of 40 asterisks. The title has 14 characters, so (40 -
    // 14) / 2 = 13 blanks centre it. The explicit length 3 is needed for the underline codes,
    // because the second one ends in a zero byte that would otherwise cut the literal short.
    QByteArray esperado = QByteArray("\x0d") + QByteArray(40, '*') + fin + "Tarvelis Servicios SL" + fin + "Calle Mayor 1" + fin
                          + "08001  Barcelona" + fin + "Barcelona" + fin + QByteArray(40, '*') + fin + QByteArray(13, ' ')
                          + QByteArray("\x1b-\x01", 3) + "Diario de Caja" + QByteArray("\x1b-\x00", 3) + fin;
    EXPECT_TRUE(b.startsWith(esperado)) << b.left(160).toHex().toStdString();
    // The amounts are aligned to the right at column 33: 19 + 9 + 5 characters here, and 14 + 14 +
    // 5 in the next line.
    EXPECT_TRUE(b.contains(QByteArray("3 Tickets Efectivo:") + QByteArray(9, ' ') + "37,50" + fin));
    EXPECT_TRUE(b.contains(QByteArray("Total Tickets:") + QByteArray(14, ' ') + "79,50" + fin));
    // Six line ends come before the closing codes, and nothing may be sent after those codes.
    EXPECT_TRUE(b.endsWith(fin.repeated(6) + "\x1b@"));
}

// Needs no database: volcado_tickets() works on the texts of the list's rows alone. It picks the
// tickets, keeps their order and marks where the strip of paper starts and ends.
TEST(VolcadoTickets, UnaTiraConLaCabeceraEnElPrimeroYElCorteTrasElUltimo)
{
    // A row with the list's six columns. The document goes in the first and the number in the
    // third; the rest are left empty because the expected result does not depend on them.
    auto fila = [](const char *doc, const char *numero) {
        return QStringList{QString::fromUtf8(doc), QString(), QString::fromUtf8(numero), QString(), QString(), QString()};
    };
    const std::vector<QStringList> tres = {fila("Ticket de Venta", "7"), fila("Recibo de Cliente", "1"),
                                           fila("Ticket de Venta", "3"), fila("Ticket de Venta", "12")};
    const std::vector<ImpresionVolcado> r = volcado_tickets(tres);
    ASSERT_EQ(r.size(), 3u);
    // Ticket 7 starts the strip and leaves it uncut, 3 continues it uncut, and 12 continues it and
    // is cut. The receipt between 7 and 3 does not break the strip.
    const bool esperado[3][2] = {{true, false}, {true, true}, {false, true}};   // sin_corte, continuacion
    const qint32 numeros[3] = {7, 3, 12};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i].numero, numeros[i]);
        EXPECT_EQ(r[i].sin_corte, esperado[i][0]) << i;
        EXPECT_EQ(r[i].continuacion, esperado[i][1]) << i;
    }
    // A lone ticket is first and last at once, so it carries its heading and its cut.
    const std::vector<ImpresionVolcado> uno = volcado_tickets({fila("Ticket de Venta", "4")});
    ASSERT_EQ(uno.size(), 1u);
    EXPECT_FALSE(uno[0].sin_corte);
    EXPECT_FALSE(uno[0].continuacion);
    EXPECT_TRUE(volcado_tickets({fila("Gasto", "1")}).empty());
}

TEST_F(CierreCaja, VolcadoTotalImprimeLosTicketsDeLaListaEnSuOrdenConElFormatoDeTickets)
{
    std::vector<std::pair<qint32, qint32>> impresos;
    // The observer notes the format and number of each print. It holds a reference to the local
    // vector, so it has to be removed before the test returns.
    impresion::observa_impresiones([&](qint32 formato, qint32 numero) {
        impresos.emplace_back(formato, numero);
        return true;
    });
    auto w = abre_cierre();
    QTest::keyClick(w->lvListados, Qt::Key_F5);
    // No ticket format: nothing is printed, nothing said.
    m::limpia();
    QTest::mouseClick(w->btnCierre[8], Qt::LeftButton);
    EXPECT_TRUE(impresos.empty());
    EXPECT_TRUE(m::registro().isEmpty());

    // Formats 5 and 2 are for tickets and 3 is for invoices. The lower ticket format is inserted
    // after the higher, so taking the first one inserted would not pass.
    for (const auto &[codigo, fichero] : std::vector<std::pair<int, const char *>>{
             {5, "Tickets de Venta"}, {2, "Tickets de Venta"}, {3, "Facturas de Venta"}})
        inserta(QStringLiteral("Formatos Impresion Documentos"),
                {{"Codigo", codigo}, {"Descripcion", QStringLiteral("F%1").arg(codigo)}, {"Fichero", QString::fromUtf8(fichero)}});
    // A setting that names no ticket format: the lowest ticket format.
    pon("FormatoImpresora1", QStringLiteral("3 - F3"));
    QTest::mouseClick(w->btnCierre[8], Qt::LeftButton);
    // Format 2 is used, since 3 belongs to invoices. The tickets are the listed ones, card ticket
    // 3 included; receipts and the other rows are skipped.
    EXPECT_EQ(impresos, (std::vector<std::pair<qint32, qint32>>{{2, 1}, {2, 2}, {2, 3}, {2, 6}}));
    // Sorted by number, descending: the tickets in that order, with the format the setting names.
    impresos.clear();
    // Changed with the window already open: the option is read again when the button is pressed.
    pon("FormatoImpresora1", QStringLiteral("5 - F5"));
    // The signal is emitted directly, with no need to find the header's position. Two clicks on
    // the same column leave it in descending order.
    for (int i = 0; i < 2; ++i)
        emit w->lvListados->header()->sectionClicked(ColNumero);
    QTest::mouseClick(w->btnCierre[8], Qt::LeftButton);
    EXPECT_EQ(impresos, (std::vector<std::pair<qint32, qint32>>{{5, 6}, {5, 3}, {5, 2}, {5, 1}}));
    impresion::observa_impresiones({});
}

// With the invoices' series full, "Facturar Cierre y Salir" asks for another series only when the
// closing has a ticket to invoice; with none it asks nothing and writes nothing.
TEST_F(CierreCaja, ConLaSerieCompletaPideOtraSoloSiHayTicketsQueFacturar)
{
    // The last number of the series, dated three days ago, so the next invoice has no number left.
    cabecera(QStringLiteral("Facturas de Venta"), 2699999, 5, {{"Fecha", hoy.addDays(-3)}});
    for (const bool pendientes : {false, true}) {
        // Rewrites the mark on all the tickets, in both passes. -1 is the stored value for true,
        // so the first pass has nothing to invoice and the second has everything pending.
        bd->execute(QStringLiteral("UPDATE \"Cabecera Tickets de Venta\" SET \"Facturado\" = ?"), {pendientes ? 0 : -1});
        auto w = abre_cierre();
        m::limpia();
        // The answer prepared for a request for text is an empty one with false, so no new series
        // is given.
        m::responde_texto(QString(), false);
        QTest::mouseClick(w->btnCierre[1], Qt::LeftButton);
        QApplication::processEvents();
        // Looks through all the boxes recorded since the click for one that asked for input, since
        // it need not be the last.
        const bool pedida = std::any_of(m::registro().begin(), m::registro().end(), [](const m::Caja &c) { return c.entrada; });
        EXPECT_EQ(pedida, pendientes) << m::ultima().texto.toStdString();
        if (!pendientes) {
            EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
        }
        // Still just the invoice inserted above: without another series nothing is written, even
        // with tickets pending.
        EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"")).toInt(), 1);
    }
}
