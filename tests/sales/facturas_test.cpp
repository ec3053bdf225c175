// Sales invoices and notes: the collection schedule, the delivery notes an invoice includes (their
// rows, totals and marks), the save and delete with stock, collections and marks, and the invoice
// window driven through the keyboard offscreen.
#include "sales/frmFacVentas.h"

#include "documents/doc_albaranes.h"
#include "documents/doc_cobros.h"
#include "documents/doc_terceros.h"
#include "calculations/totales.h"
#include "platform/settings/settings.h"
#include "calculations/campos_calculados.h"
#include "sales/facturas.h"
#include "sales/frmVentanasVentas.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ventana_registro.h"
#include "services/ventanas/ventanas.h"
#include "printing/formato.h"
#include "printing/motor.h"
#include "support/formato_pdf_prueba.h"
#include "support/empresa_prueba.h"
#include "support/otro_proceso.h"
#include "support/ventana_documento.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QStyle>
#include <QTableWidget>
#include <QPointer>
#include <QPushButton>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace servicios;
namespace m = servicios::mensajes_prueba;
using namespace documentos;
using namespace calculos;
using ventas::frmFacVentas;
using ventanas_documento::frmDocumento;

namespace {

const QString FV = QStringLiteral("Facturas de Venta");
const QString AV = QStringLiteral("Albaranes de Venta");

// Each test gets a fresh company with three articles, a payment method of two halves at 30 and 60
// days, and customer 1, who pays on the 20th. Tests either save through the document model or type
// into the window, then compare what the window shows with what the tables hold. Window messages
// are recorded, and answers to questions are queued before the key that raises them.
class Facturas : public ::testing::Test, public prueba::Empresa {
protected:
    // Working directory of the test program, put back in TearDown because SetUp moves into the
    // company's folder.
    QString anterior;
    QPointer<frmFacVentas> w;

    void SetUp() override
    {
        anterior = QDir::currentPath();
        abre_empresa();
        QDir::setCurrent(carpeta.path());
        G.MonedaDual = false;
        // Off by default so that taking a customer raises no warning; the tests about credit risk
        // switch it on themselves.
        G.AvisarRiesgo = false;
        G.EstadoRecibos = QStringLiteral("Pendiente");
        // The cash box number expected in each collection a save writes.
        G.CajaRecibos = 3;
        // With the option absent, an invoice made from delivery notes refuses changes; tests that
        // need them write "Si".
        settings::remove("Opciones", "ModificarFacturasAlbaranes");
        m::activa();
        m::limpia();
        inserta("Tipos de Impuestos", {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
        // Reference, price and starting stock. The stock figures in the tests count down from 20,
        // 30 and 10.
        for (const auto &[r, p, s] : {std::tuple{"A1", 10.0f, 20.0}, {"A2", 2.0f, 30.0}, {"A3", 4.0f, 10.0}})
            articulo(r, QStringLiteral("Artículo ") + r, {{"PVP 1", p}, {"Tipo Impuesto", 1}, {"Stock", s}});
        forma_pago(2, "Dos plazos", {{30, 50}, {60, 50}});
        cliente(1, "Cliente Uno", {{"Forma de Pago", 2}, {"Dia Pago 1", 20}, {"Banco", "Banco Uno"}, {"Entidad", "2100"}});
        // The company's town, which the collections take as their place of issue.
        inserta("Datos Empresa", {{"Poblacion", "Teruel"}});
    }
    // The window goes first, while the company it reads from is still open.
    void TearDown() override
    {
        delete w.data();
        m::limpia();
        cierra_empresa();
        QDir::setCurrent(anterior);
    }

    double stock(const QString &ref) { return bd->scalar("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = ?", {ref}).toDouble(); }
    // Single value of a query, with its parameters bound in order.
    QVariant de(const QString &sql, const QVariantList &p = {}) { return bd->scalar(sql, p); }

    // Two delivery notes of customer 1: the second with a 5 % prompt-payment discount.
    void albaranes()
    {
        // Line values are article, quantity, price, discount and VAT rate: 1 x 10,00 plus 21 %
        // gives 12,10.
        documento(AV, 2600001, QDate(2026, 3, 1), "Cliente", 1, {{"A1", 1, 10, 0, 21}});
        documento(AV, 2600002, QDate(2026, 3, 2), "Cliente", 1, {{"A2", 2, 2, 0, 21}}, {{"Descuento PP", 5.0f}});
    }
    // An invoice of the two notes and one line of its own, saved through the model.
    qint32 factura_de_albaranes()
    {
        albaranes();
        Documento d(tipo_documento(FV));
        // The 26 becomes the leading digits of the number, so the first invoice of the series is
        // 2600001.
        d.nuevo_documento(*bd, 26);
        d.pon_valor("Fecha", QDate(2026, 3, 10));
        d.pon_valor("Cliente", 1);
        d.pon_valor("Forma de Pago", 2);
        LineaDocumento a1, a2, propia;
        // A line whose article is "ALBARA" plus a note's number includes that whole note. It needs
        // no quantity or price, as the amounts come from the note.
        a1.articulo = "ALBARA2600001";
        a2.articulo = "ALBARA2600002";
        propia.articulo = "A3";
        propia.cantidad = 1;
        propia.precio = 4;
        propia.iva = 21;
        d.pon_lineas({a1, a2, propia});
        // guarda returns a refusal that reads as true when the save was rejected, so false means
        // saved. EXPECT is used because the ASSERT macros only compile in functions returning
        // void.
        EXPECT_FALSE(d.guarda(*bd));
        return d.numero();
    }

    // Opens a window on the given document type and keeps it in w. The previous one is not deleted
    // here, so a test that reopens deletes w.data() first.
    frmFacVentas *abre(const QString &tipo = FV)
    {
        w = new frmFacVentas(tipo);
        prueba::muestra_activa(w, {1100, 760});
        QTest::qWait(20);
        return w;
    }
    // Shortcuts used by the tests: Ctrl+D starts a new document, Ctrl+G saves, Ctrl+M deletes and,
    // inside the grid, Ctrl+N adds a line.
    static void ctrl(QWidget *v, Qt::Key k) { QTest::keyClick(v, k, Qt::ControlModifier); }
    // Works for single-line boxes only; the cast gives null for any other widget, such as the
    // remarks box.
    void escribe_caja(int i, const QString &texto)
    {
        prueba::escribe_caja(qobject_cast<QLineEdit *>(w->bdCampo(i)), texto);
        QTest::qWait(5);
    }
    void escribe_celda(int fila, int columna, const QString &texto) { prueba::escribe_celda(w->gridArticulos, fila, columna, texto); }
    // Text as the grid shows it, already formatted. Column 0 is the article, 1 the description, 3
    // the quantity, 4 the price and 6 the amount.
    QString celda(int f, int c) { return w->gridArticulos->modelo()->texto(f, c); }
    // Column 0 is the collection's number, 1 its due date, 2 its amount and 4 the bank.
    QString recibo(int fila, int columna) { return w->lvRecibos->topLevelItem(fila)->text(columna); }
    // A new invoice of customer 1 dated 10-03-2026, typed: one line of cantidad of articulo.
    void nueva_factura(const QString &articulo, const QString &cantidad)
    {
        ctrl(w, Qt::Key_D);
        escribe_caja(1, "10-03-2026");
        escribe_caja(4, "1");
        escribe_celda(0, 0, articulo);
        escribe_celda(0, 3, cantidad);
    }
};

// The navigation buttons' hints name the invoice with its gender.
TEST_F(Facturas, TheNavigationHintsNameTheInvoiceInItsGender)
{
    abre();
    const struct {
        const char *clave, *pista;
    } casos[] = {
        {"primero", "Muestra los datos de la primera Factura de Venta del fichero."},
        {"anterior", "Muestra los datos de la Factura de Venta anterior."},
        {"siguiente", "Muestra los datos de la siguiente Factura de Venta"},
        {"ultimo", "Muestra los datos de la ultima Factura de Venta del fichero."},
    };
    for (const auto &c : casos) {
        // The hint is read from the toolbar action's "pista" property, so no mouse has to hover
        // over the button.
        QAction *a = servicios::boton_comando(w->toolFichero, QString::fromUtf8(c.clave));
        ASSERT_TRUE(a) << c.clave;
        EXPECT_EQ(a->property("pista").toString().toStdString(), c.pista);
    }
}

// A due date is the invoice date plus the method's days, moved forward to the customer's next
// payment day. From 10-03-2026, 30 days give 09-04; a customer paying on the 5th and the 20th pays
// on 20-04.
TEST_F(Facturas, TheScheduleSharesTheTotalAndMovesDueDatesToThePaymentDays)
{
    const TipoDocumento t = tipo_documento(FV);
    forma_pago(3, "Tres", {{30, 33.33}, {60, 33.33}, {90, 33.34}});
    cliente(2, "Paga el 5 y el 20", {{"Dia Pago 1", 5}, {"Dia Pago 2", 20}});
    cliente(3, "Paga el 10", {{"Dia Pago 1", 10}});
    // An existing collection numbered 41 makes 42 the first free number.
    tesoreria("Recibos de Clientes", "Numero Recibo", 41, "Cliente", 9, 1, "Pagado");
    struct Caso {
        qint32 forma, cliente;
        QDate fecha;
        float total;
        std::vector<std::pair<QDate, float>> cobros;
    };
    // The second case covers the year end and the odd cent: 25-11 plus 30 days is 25-12, past the
    // 10th, so it moves to 10-01-2027. Half of 10,01 is rounded to 5,01 and the last instalment
    // takes the remaining 5,00.
    const Caso casos[] = {
        {3, 2, QDate(2026, 3, 10), 100, {{QDate(2026, 4, 20), 33.33f}, {QDate(2026, 5, 20), 33.33f}, {QDate(2026, 6, 20), 33.34f}}},
        {2, 3, QDate(2026, 11, 25), 10.01f, {{QDate(2027, 1, 10), 5.01f}, {QDate(2027, 2, 10), 5.0f}}},
        {2, 99, QDate(2026, 3, 10), 10, {{QDate(2026, 4, 9), 5}, {QDate(2026, 5, 9), 5}}},   // no customer: not moved
        {7, 2, QDate(2026, 3, 10), 10, {}},                                                   // no such method
    };
    for (const Caso &c : casos) {
        const std::vector<Recibo> r = calcula_cobros(*bd, t, c.forma, c.fecha, c.cliente, c.total);
        ASSERT_EQ(r.size(), c.cobros.size()) << c.forma;
        for (size_t i = 0; i < r.size(); ++i) {
            // Every case starts at 42 again, because working out a schedule stores nothing and so
            // uses up no numbers.
            EXPECT_EQ(r[i].numero, qint32(42 + i));
            EXPECT_EQ(r[i].vencimiento, c.cobros[i].first) << c.cliente << " " << i;
            EXPECT_FLOAT_EQ(r[i].importe, c.cobros[i].second) << c.cliente << " " << i;
            // The initial state is given only when the customer has a card; customer 99 has none.
            EXPECT_EQ(r[i].estado, c.cliente == 99 ? QString() : QStringLiteral("Pendiente"));
        }
    }
}

// Typed from start to end with the keyboard: the schedule shown before saving must be the one
// written, and the one read back afterwards.
TEST_F(Facturas, AnInvoiceOfThreeLinesIsSavedWithItsTwoCollectionsAndStock)
{
    tesoreria("Recibos de Clientes", "Numero Recibo", 41, "Cliente", 9, 1, "Pagado");
    abre();
    ctrl(w, Qt::Key_D);
    ASSERT_TRUE(w->Añadiendo);
    escribe_caja(1, "10-03-2026");
    escribe_caja(4, "1");
    // Nobody typed the payment method; it came from the customer's card.
    EXPECT_EQ(w->etiNombre(8)->text(), "Dos plazos");
    escribe_celda(0, 0, "A1");
    escribe_celda(0, 3, "2");
    ctrl(w->gridArticulos, Qt::Key_N);
    escribe_celda(1, 0, "A2");
    escribe_celda(1, 3, "3");
    ctrl(w->gridArticulos, Qt::Key_N);
    // The quantity is left as the grid proposes it, which is 1: the stock of A3 drops from 10 to 9
    // below.
    escribe_celda(2, 0, "A3");
    // 2 x 10,00 plus 3 x 2,00 plus 1 x 4,00 is 30,00, and 21 % VAT makes it 36,30.
    EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), "36,30");
    // The schedule the save will write, shown beforehand.
    ASSERT_EQ(w->lvRecibos->topLevelItemCount(), 2);
    // 10-03 plus 30 days is 09-04, moved to the 20th, customer 1's payment day.
    EXPECT_EQ(recibo(0, 1), "20-04-2026");
    EXPECT_EQ(recibo(1, 1), "20-05-2026");
    EXPECT_EQ(recibo(1, 2), "18,15");
    EXPECT_EQ(recibo(0, 4), "Banco Uno");
    EXPECT_EQ(w->etiSumaRecibos->text(), "36,30");
    EXPECT_EQ(w->etiPendienteCobro->text(), "0,00");
    ctrl(w, Qt::Key_G);
    // Still adding after Ctrl+G means the save was refused, and the last message then tells why.
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const qint32 n = w->documento().numero();
    EXPECT_EQ(n, 2600001);
    EXPECT_EQ(de("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ?", {n}).toInt(), 3);
    EXPECT_DOUBLE_EQ(stock("A1"), 18);
    EXPECT_DOUBLE_EQ(stock("A2"), 27);
    EXPECT_DOUBLE_EQ(stock("A3"), 9);
    db::Query q(bd, "SELECT \"Numero Recibo\", \"Orden\", \"Vencimiento\", \"Importe\", \"Caja\", \"Clausulas\", \"Descripcion\", "
                    "\"Lugar Libramiento\", \"Estado\", \"Entidad\", \"Moneda\" FROM \"Recibos de Clientes\" WHERE \"Factura\" = ? "
                    "ORDER BY 1",
                {n});
    // Dates are stored as year-month-day, possibly with a time behind, hence the comparison of the
    // first ten characters.
    const char *vencimientos[] = {"2026-04-20", "2026-05-20"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 42 + i);
        EXPECT_EQ(q.value(1).toInt(), i + 1);
        EXPECT_EQ(q.value(2).toString().left(10), vencimientos[i]);
        EXPECT_FLOAT_EQ(q.value(3).toDouble(), 18.15f);
        EXPECT_EQ(q.value(4).toInt(), 3);
        // The clauses field holds a single space, not an empty string.
        EXPECT_EQ(q.value(5).toString(), " ");
        EXPECT_EQ(q.value(6).toString(), "Cobro Factura nº 2600001 del 10-03-2026");
        EXPECT_EQ(q.value(7).toString(), "Teruel");
        EXPECT_EQ(q.value(8).toString(), "Pendiente");
        EXPECT_EQ(q.value(9).toString(), "2100");
        EXPECT_EQ(q.value(10).toInt(), 2);
    }
    // Two instalments, so there must be no third row.
    EXPECT_FALSE(q.next());
    // Shown again as stored: its own collections.
    ASSERT_EQ(w->lvRecibos->topLevelItemCount(), 2);
    // After the save the list shows the stored rows under their own numbers; 41 was taken, so the
    // first is 42.
    EXPECT_EQ(recibo(0, 0), "42");
    EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), componente_total_documento(n, FV, {}, "Total"));
}

// Follows two included notes through the record, the window's expanded rows and the attempt to
// include one of them a second time.
TEST_F(Facturas, AnInvoiceIncludingTwoDeliveryNotesMarksThemAndTotalsThem)
{
    const qint32 n = factura_de_albaranes();
    for (qint32 a : {2600001, 2600002}) {
        EXPECT_TRUE(de("SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = ?", {a}).toBool());
        EXPECT_EQ(de("SELECT \"Documento\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = ?", {a}).toString(),
                  "En Facturas de Venta nº 2600001");
    }
    // Stored as the two "ALBARA" lines and its own; only its own line moves stock.
    EXPECT_EQ(de("SELECT group_concat(\"Articulo\", ',') FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ?", {n}).toString(),
              "ALBARA2600001,ALBARA2600002,A3");
    EXPECT_DOUBLE_EQ(stock("A1"), 20);
    EXPECT_DOUBLE_EQ(stock("A3"), 9);
    // Notes 12,10 and 4,00 less 5 % with VAT (4,60), and 4,84: the collections add up to it.
    const QString total = componente_total_documento(n, FV, {}, "Total");
    // 12,10 for the first note, 4,60 for the second and 4,84 for the own line (4,00 plus 21 %) add
    // up to 21,54.
    EXPECT_EQ(total, "21,54");
    EXPECT_FLOAT_EQ(de("SELECT SUM(\"Importe\") FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", {n}).toDouble(), 21.54f);

    abre();
    ASSERT_EQ(w->documento().numero(), n);
    // Columns are article, description, quantity and price. Each note opens with a heading row,
    // followed by its lines and, if it has one, its discount. The article is compared in every
    // row; an empty text in the other columns means that cell is not checked here.
    const char *filas[][4] = {
        {"", "Albarán nº 26/00001 del 01-03-2026", "", ""},
        {"A1", "", "1,00", "10,00"},
        {"", "Albarán nº 26/00002 del 02-03-2026", "", ""},
        {"A2", "", "2,00", "2,00"},
        // The note's discount row: quantity "-1" as written, its amount, nothing else.
        {"", "Dto. PP: 5,00% s/ 4,00", "-1", "0,20"},
        {"A3", "", "1,00", "4,00"},
    };
    ASSERT_EQ(w->gridArticulos->modelo()->rowCount(), 6);
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(celda(f, 0), filas[f][0]) << f;
        if (*filas[f][1]) {
            EXPECT_EQ(celda(f, 1), filas[f][1]) << f;
        }
        if (*filas[f][2]) {
            EXPECT_EQ(celda(f, 3), filas[f][2]) << f;
            EXPECT_EQ(celda(f, 4), filas[f][3]) << f;
        }
    }
    // The discount row leaves these columns blank instead of showing zeros.
    for (int c : {2, 5, 7, 8})
        EXPECT_EQ(celda(4, c), "") << c;
    // The note's heading stands out in bold.
    EXPECT_TRUE(w->gridArticulos->modelo()->data(w->gridArticulos->modelo()->index(0, 1), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), total);
    EXPECT_EQ(w->lvRecibos->topLevelItemCount(), 2);
    EXPECT_EQ(w->etiPendienteCobro->text(), "0,00");

    // A note another invoice includes is not included again; nothing is written.
    const QStringList antes = volcado();
    Documento otra(tipo_documento(FV));
    otra.nuevo_documento(*bd, 26);
    otra.pon_valor("Cliente", 1);
    LineaDocumento l;
    l.articulo = "ALBARA2600002";
    otra.pon_lineas({l});
    const Rechazo r = otra.guarda(*bd);
    EXPECT_TRUE(r);
    // Only the start is compared, as the message may go on with details of the note.
    EXPECT_TRUE(r.mensaje.startsWith("Imposible facturar un albarán ya facturado.")) << r.mensaje.toStdString();
    EXPECT_EQ(volcado(), antes);
}

// While an invoice includes the note, clearing its mark by hand is refused by the model itself,
// without any window. Otherwise the same note could be invoiced twice.
TEST_F(Facturas, AnIncludedDeliveryNoteKeepsItsInvoicedMark)
{
    factura_de_albaranes();
    Documento a(tipo_documento(AV));
    ASSERT_TRUE(a.carga(*bd, 2600001));
    a.pon_valor("Facturado", false);
    const Rechazo r = a.guarda(*bd);
    EXPECT_EQ(r.mensaje, "Imposible quitar la marca de facturado a un albarán incluido en una factura o una nota.");
    // Read from the table, since the loaded document still holds the value the test tried to set.
    EXPECT_TRUE(de("SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600001").toBool());
}

// Deleting undoes what saving did: the own line's stock comes back, the collections go and both
// notes can be invoiced again.
TEST_F(Facturas, DeletingGivesTheStockTheCollectionsAndTheNotesBack)
{
    const qint32 n = factura_de_albaranes();
    abre();
    // Both answers are queued before Ctrl+M and are taken in order, one for each question.
    m::responde(Si);   // the confirmation
    m::responde(Si);   // and its collections
    ctrl(w, Qt::Key_M);
    EXPECT_EQ(m::registro().at(m::registro().size() - 1).texto, "¿Desea eliminar también los recibos de la factura?");
    EXPECT_EQ(de("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), 0);
    EXPECT_EQ(de("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\"").toInt(), 0);
    EXPECT_EQ(de("SELECT COUNT(*) FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", {n}).toInt(), 0);
    // A3 returns from 9 to 10. A1 stays at 20, because the invoice took it in through a note and
    // never moved its stock.
    EXPECT_DOUBLE_EQ(stock("A3"), 10);
    EXPECT_DOUBLE_EQ(stock("A1"), 20);
    for (qint32 a : {2600001, 2600002}) {
        EXPECT_FALSE(de("SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = ?", {a}).toBool());
        // The reference to the invoice is cleared together with the mark.
        EXPECT_EQ(de("SELECT \"Documento\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = ?", {a}).toString(), "");
    }
    // That was the only invoice, so the window is left without a record and its grid disabled.
    EXPECT_FALSE(w->HayRegistros);
    EXPECT_FALSE(w->gridArticulos->isEnabled());
}

// The same window class serves sales notes, with their own table of collections, tab title and
// question. Answering No to the second question deletes the note but leaves its collections.
TEST_F(Facturas, DeletingANoteCanKeepItsCollections)
{
    Documento d(tipo_documento(QStringLiteral("Notas de Venta")));
    d.nuevo_documento(*bd, 26);
    d.pon_valor("Fecha", QDate(2026, 3, 10));
    d.pon_valor("Cliente", 1);
    d.pon_valor("Forma de Pago", 2);
    LineaDocumento l;
    l.articulo = "A2";
    l.cantidad = 5;
    l.precio = 2;
    d.pon_lineas({l});
    ASSERT_FALSE(d.guarda(*bd));
    EXPECT_EQ(de("SELECT \"Descripcion\" FROM \"Cobros de Notas de Venta\" ORDER BY 1 LIMIT 1").toString(),
              "Cobro Nota nº 2600001 del 10-03-2026");
    // 30 less the 5 sold.
    EXPECT_DOUBLE_EQ(stock("A2"), 25);
    abre(QStringLiteral("Notas de Venta"));
    EXPECT_EQ(w->windowTitle(), "Notas de Venta");
    EXPECT_EQ(w->tabFichero->tabText(3), "&4. Cobros");
    EXPECT_EQ(w->btnBuscar9->text(), "Ver Cobro");
    // Tickets and the cash closing box belong to invoices: here the list is hidden and the box
    // does not exist at all.
    EXPECT_TRUE(w->lvTickets->isHidden());
    EXPECT_EQ(w->bdCampo(ventas::CajaCierreCaja), nullptr);
    m::responde(Si);
    m::responde(No);
    ctrl(w, Qt::Key_M);
    EXPECT_EQ(m::ultima().texto, "¿Desea eliminar también los cobros de la nota?");
    EXPECT_EQ(de("SELECT COUNT(*) FROM \"Cabecera Notas de Venta\"").toInt(), 0);
    // Both instalments are still there although their note is gone.
    EXPECT_EQ(de("SELECT COUNT(*) FROM \"Cobros de Notas de Venta\"").toInt(), 2);
    EXPECT_DOUBLE_EQ(stock("A2"), 30);
}

// Three saves of one invoice: refused by default, allowed by the option, and a last one after a
// whole note has been taken out.
TEST_F(Facturas, ARefusedSaveKeepsTheEdits)
{
    const qint32 n = factura_de_albaranes();
    abre();
    // The rows of an included note are not typed over; the invoice's own line is.
    w->gridArticulos->setFocus();
    // Row 1 is the first note's own A1 line; with the cursor on its quantity, typing must not open
    // the editor.
    w->gridArticulos->situa(1, 3);
    QTest::keyClicks(w->gridArticulos, "7");
    EXPECT_FALSE(w->gridArticulos->editando());
    // Row 5 is the invoice's own A3 line, behind three rows of the second note and two of the
    // first.
    escribe_celda(5, 3, "4");
    EXPECT_TRUE(w->Modificado);
    const QStringList antes = volcado();
    ctrl(w, Qt::Key_G);
    EXPECT_EQ(m::ultima().texto, "Imposible modificar una factura hecha a partir de albaranes.");
    // After the refusal both the typed quantity and the unsaved state remain, so the user loses
    // nothing.
    EXPECT_TRUE(w->Modificado);
    EXPECT_EQ(celda(5, 3), "4,00");
    EXPECT_EQ(volcado(), antes);
    // Allowed by the option, the save keeps the notes included and moves only its own line's stock.
    settings::write("Opciones", "ModificarFacturasAlbaranes", "Si");
    ctrl(w, Qt::Key_G);
    EXPECT_FALSE(w->Modificado) << m::ultima().texto.toStdString();
    // The old quantity of 1 is given back and 4 are taken: 10 less 4 leaves 6.
    EXPECT_DOUBLE_EQ(stock("A3"), 6);
    EXPECT_DOUBLE_EQ(stock("A1"), 20);
    EXPECT_TRUE(de("SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600001").toBool());
    EXPECT_EQ(de("SELECT group_concat(\"Articulo\", ',') FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ?", {n}).toString(),
              "ALBARA2600001,ALBARA2600002,A3");
    // The pending collections follow the new total.
    const QString total = componente_total_documento(n, FV, {}, "Total");
    EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), total);
    // The total comes as formatted text, so it is turned back into a number before being compared
    // with the stored sum.
    EXPECT_FLOAT_EQ(de("SELECT SUM(\"Importe\") FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", {n}).toDouble(), a_simple(total));
    // Deleting a note's row takes the whole note out; the save releases it.
    m::limpia();
    // Row 2 is the second note's heading. Its line and discount row leave with it, so six rows
    // become three.
    w->eliminar_articulo(2);
    EXPECT_TRUE(w->Modificado);
    EXPECT_EQ(w->gridArticulos->modelo()->rowCount(), 3);
    ctrl(w, Qt::Key_G);
    EXPECT_FALSE(w->Modificado) << m::ultima().texto.toStdString();
    // Only the note taken out is released; the other keeps its mark.
    EXPECT_FALSE(de("SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600002").toBool());
    EXPECT_TRUE(de("SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600001").toBool());
}

// When an invoice's total changes, collections already paid keep their amount and the pending ones
// absorb the difference. With nothing pending, the sum no longer matches and the user is told.
TEST_F(Facturas, PaidCollectionsAreKeptAndTheUserIsToldWhenTheyNoLongerAddUp)
{
    const qint32 n = factura_de_albaranes();
    settings::write("Opciones", "ModificarFacturasAlbaranes", "Si");
    // Pays the first half, 10,77 of 21,54.
    bd->execute("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pagado' WHERE \"Orden\" = 1");
    const float pagado = de("SELECT \"Importe\" FROM \"Recibos de Clientes\" WHERE \"Orden\" = 1").toDouble();
    Documento d(tipo_documento(FV));
    ASSERT_TRUE(d.carga(*bd, n));
    // The model counts the expanded rows as the grid does, so index 5 is the invoice's own line.
    LineaDocumento l = d.linea(5);
    l.cantidad = 2;
    d.pon_linea(5, l);
    ASSERT_FALSE(d.guarda(*bd));
    // No notice is due, since the second collection was still pending and could take the change.
    EXPECT_TRUE(d.aviso_cobros().isEmpty());
    const float total = a_simple(componente_total_documento(n, FV, {}, "Total"));
    EXPECT_FLOAT_EQ(de("SELECT \"Importe\" FROM \"Recibos de Clientes\" WHERE \"Orden\" = 1").toDouble(), pagado);
    // With two units of A3 the total is 12,10 + 4,60 + 9,68 = 26,38, which leaves 15,61 for the
    // second collection.
    EXPECT_FLOAT_EQ(de("SELECT \"Importe\" FROM \"Recibos de Clientes\" WHERE \"Orden\" = 2").toDouble(), total - pagado);
    // Everything paid: nothing moves, and the window says so after the save.
    bd->execute("UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pagado'");
    abre();
    // Three units raise the total again, this time with no pending collection left to take it.
    escribe_celda(5, 3, "3");
    ctrl(w, Qt::Key_G);
    EXPECT_FALSE(w->Modificado);
    EXPECT_EQ(m::ultima().texto, "Los recibos de la factura no suman su nuevo total.");
}

// An invoice that closes the cash box holds tickets instead of lines. Saving links and marks them;
// deleting must remove the links and clear the marks.
TEST_F(Facturas, AClosingInvoiceListsItsTicketsAndDeletingReleasesThem)
{
    const QDate f(2026, 3, 1);
    // Ticket prices already include VAT: 2 x 12,10 is listed as 24,20.
    ticket(1, f, 1, "Efectivo", 30, {{"A1", 2, 12.10, 0, 21}});
    ticket(2, f, 1, "Efectivo", 5, {{"A2", 1, 2.42, 0, 21}}, {{"Cuenta", true}});
    Documento d(tipo_documento(FV));
    d.nuevo_documento(*bd, 26);
    d.pon_valor("Fecha", f);
    d.pon_valor("Cliente", 1);
    d.pon_valor("Cierre Caja", true);
    d.pon_tickets({1, 2});
    ASSERT_FALSE(d.guarda(*bd));
    EXPECT_EQ(de("SELECT group_concat(\"Numero Ticket\", ',') FROM \"Tickets en Facturas de Venta\" WHERE \"Numero Factura\" = ?",
                 {d.numero()})
                  .toString(),
              "1,2");
    EXPECT_EQ(de("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\" WHERE \"Facturado\" <> 0 AND \"Documento\" = ?",
                 {"En Factura nº 2600001"})
                  .toInt(),
              2);
    abre();
    ASSERT_EQ(w->lvTickets->topLevelItemCount(), 2);
    EXPECT_EQ(w->lvTickets->topLevelItem(0)->text(1), "01-03-2026");
    EXPECT_EQ(w->lvTickets->topLevelItem(0)->text(2), "24,20");
    EXPECT_EQ(w->lvTickets->topLevelItem(1)->text(2), "5,00");   // on account: what was handed over
    EXPECT_TRUE(qobject_cast<QCheckBox *>(w->bdCampo(ventas::CajaCierreCaja))->isChecked());
    // One answer for the deletion and one for the question that follows it.
    m::responde(Si);
    m::responde(Si);
    ctrl(w, Qt::Key_M);
    EXPECT_EQ(de("SELECT COUNT(*) FROM \"Tickets en Facturas de Venta\"").toInt(), 0);
    EXPECT_EQ(de("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\" WHERE \"Facturado\" <> 0").toInt(), 0);
}

// Two processes save eight invoices each against one file, both starting with the same delivery
// note. One of them must be refused that note, and no invoice or collection number may be given
// out twice.
TEST_F(Facturas, TwoWorkstationsSavingAtOnceTakeTheirOwnNumbersCollectionsAndNotes)
{
    constexpr int PorPuesto = 8;
    albaranes();
    const QString fichero = bd->path();
    const QString salida = carpeta.filePath("salida");
    // This process lets go of the file before the others start, so that each opens a connection of
    // its own.
    bd.reset();
    db::closeShared();
    // Each workstation saves its invoices; the first of each includes the same delivery note.
    const auto puesto = [&] {
        return [=](const std::function<void(const QByteArray &)> &envia) {
            // Starting signal: both processes wait for this file to appear, so their saves overlap
            // instead of running one after the other.
            while (!QFileInfo::exists(salida))
                QThread::msleep(5);
            db::setSharedFile(fichero);
            auto d = db::shared();
            for (int i = 0; i < PorPuesto; ++i) {
                Documento f(tipo_documento(FV));
                f.nuevo_documento(*d, 26);
                f.pon_valor("Fecha", QDate(2026, 3, 10));
                f.pon_valor("Cliente", 1);
                f.pon_valor("Forma de Pago", 2);
                LineaDocumento l;
                // The first round competes for the same note; the other seven sell one A3 each.
                l.articulo = i == 0 ? QStringLiteral("ALBARA2600001") : QStringLiteral("A3");
                l.cantidad = 1;
                l.precio = 4;
                f.pon_lineas({l});
                const Rechazo r = f.guarda(*d);
                // Sends one line per attempt, either the invoice number or the start of the
                // refusal. Twenty characters are enough to recognise "Imposible facturar".
                envia(r ? r.mensaje.left(20).toUtf8() : QByteArray::number(f.numero()));
            }
            return 0;
        };
    };
    OtroProceso uno(puesto());
    OtroProceso dos(puesto());
    QFile(salida).open(QIODevice::WriteOnly);
    // A set, so a number given out twice would leave it short of the expected size.
    QSet<QByteArray> numeros;
    int rechazos = 0;
    // Reads exactly one line per attempt from each process before waiting for it to end.
    for (OtroProceso *o : {&uno, &dos})
        for (int i = 0; i < PorPuesto; ++i) {
            const QByteArray l = o->linea();
            if (l.startsWith("Imposible facturar"))
                ++rechazos;
            else
                numeros.insert(l);
        }
    EXPECT_EQ(uno.espera(), 0);
    EXPECT_EQ(dos.espera(), 0);
    EXPECT_EQ(rechazos, 1);
    // 16 attempts less the one refused make 15 invoices.
    EXPECT_EQ(numeros.size(), 2 * PorPuesto - 1);
    db::setSharedFile(fichero);
    bd = db::shared();
    EXPECT_EQ(de("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), 2 * PorPuesto - 1);
    EXPECT_EQ(de("SELECT COUNT(DISTINCT \"Numero Recibo\") FROM \"Recibos de Clientes\"").toInt(), 2 * (2 * PorPuesto - 1));
    // Two collections for each of the 15 invoices. With 30 distinct numbers and a highest of 30,
    // the series has neither repeats nor gaps.
    EXPECT_EQ(de("SELECT MAX(\"Numero Recibo\") FROM \"Recibos de Clientes\"").toInt(), 2 * (2 * PorPuesto - 1));
    EXPECT_TRUE(de("SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600001").toBool());
    // Fourteen units are sold out of ten, so the stock ends at -4; no save was refused for lack of
    // stock.
    EXPECT_DOUBLE_EQ(stock("A3"), 10 - 2 * (PorPuesto - 1));
}

// The balance used for the credit-risk warning and the customer card's "Saldo Actual" are worked
// out by separate calls. Over tickets, invoices, notes and collections in both currencies, the two
// must agree to the cent.
TEST_F(Facturas, TheCreditRiskBalanceIsTheCustomersCurrentBalance)
{
    const QDate f(2026, 3, 1);
    const QString NV = QStringLiteral("Notas de Venta");
    // Tickets: on account, paid with change, with a prompt-payment discount.
    ticket(1, f, 1, "Efectivo", 5, {{"A1", 2, 12.10, 0, 21}}, {{"Cliente", 1}, {"Cuenta", true}});
    ticket(2, f, 1, "Efectivo", 50, {{"A2", 3, 2.42, 10, 21}}, {{"Cliente", 1}, {"Descuento PP", 2.0f}});
    // Invoices: two rates with surcharge, discounts, prompt payment, expenses and carriage; one in
    // pesetas; one including a delivery note.
    documento(FV, 2600001, f, "Cliente", 1, {{"A1", 3, 9.99, 5, 21}, {"A2", 1.5, 3.33, 0, 10}, {"", 0, 0}},
              {{"Descuento PP", 3.0f}, {"Gastos", 1.25f}, {"Portes", 2.5f}});
    linea(FV, 2600001, 4, "A3", 2, 4.44, 0, 21, 5.2);
    // The last argument is the document's currency, 1, while the balance is given in the main one.
    documento(FV, 2600002, f, "Cliente", 1, {{"A1", 2, 1000, 0, 21}}, {}, 1);
    documento(AV, 2600009, f, "Cliente", 1, {{"A2", 4, 2.5, 0, 21}}, {{"Descuento PP", 5.0f}});
    documento(FV, 2600003, f, "Cliente", 1, {{"ALBARA2600009", 0, 0}, {"A3", 1, 4, 0, 21}});
    documento(NV, 2600001, f, "Cliente", 1, {{"A1", 1, 7.77, 0, 21}});
    documento(FV, 2600004, f, "Cliente", 2, {{"A1", 1, 100, 0, 21}});   // another customer's
    // VAT by rate, not line by line: summed per line it would miss the total by a cent.
    documento(FV, 2600005, f, "Cliente", 3,
              {{"A1", 2, 39.92, 0, 21}, {"A1", 2, 32.88, 0, 21}, {"A1", 1, 7.88, 0, 21}, {"A1", 1, 24.92, 0, 21},
               {"A1", 1, 5.69, 0, 21}, {"A1", 4, 8.79, 0, 21}, {"A1", 1, 25.23, 0, 21}, {"A1", 3, 10.7, 15, 21},
               {"A1", 5, 80.49, 0, 21}});
    tesoreria("Recibos de Clientes", "Numero Recibo", 1, "Cliente", 1, 10.5, "Pagado", {{"Moneda", 2}});
    tesoreria("Recibos de Clientes", "Numero Recibo", 2, "Cliente", 1, 10.5, "Pagado", {{"Moneda", 2}});
    tesoreria("Recibos de Clientes", "Numero Recibo", 3, "Cliente", 1, 500, "Pagado", {{"Moneda", 1}});
    // A pending collection next to the paid ones, so the comparison covers both states.
    tesoreria("Recibos de Clientes", "Numero Recibo", 4, "Cliente", 1, 7, "Pendiente", {{"Moneda", 2}});
    tesoreria("Cobros de Notas de Venta", "Numero Cobro", 1, "Cliente", 1, 3, "Pagado", {{"Moneda", 2}});
    // Customer 5 has no card and no documents here, which covers the empty balance.
    for (qint32 c : {1, 2, 3, 5}) {
        const QString esperado = calcula_campo("Clientes", c, "Saldo Actual");
        EXPECT_EQ(formatea(QVariant(saldo_tercero(*bd, tipo_documento(FV), c)), int(G.MonedaPrincipal)), esperado) << c;
    }
    // Keeps the loop above from passing merely because both calculations gave zero.
    EXPECT_NE(calcula_campo("Clientes", 1, "Saldo Actual"), "0,00");
    // Invoice 2600005 shows base 674,21 and VAT 141,59: its total is their sum.
    EXPECT_EQ(calcula_campo("Clientes", 3, "Saldo Actual"), "815,80");
}

// Every amount box of the invoice, typed at sizes a single cannot hold and in pesetas: what was
// typed is what the line, the panel, the stored document, its collections and the paper show.
TEST_F(Facturas, AmountsTypedIntoTheInvoiceAreKeptToTheCentAtAnySize)
{
    // Exempt from tax, so the document's total is exactly the amount typed and can be compared
    // with it directly.
    inserta("Tipos de Impuestos", {{"Codigo", 2}, {"Nombre", "Exento"}, {"IVA", 0.0f}, {"Recargo", 0.0f}});
    articulo("EX", "Exento", {{"PVP 1", 0.0f}, {"Tipo Impuesto", 2}});
    tesoreria("Recibos de Clientes", "Numero Recibo", 41, "Cliente", 9, 1, "Pagado");
    // A small print format showing the price, amount, expenses and total, used to read the same
    // figures back from the printed page.
    impresion::FormatoImpresion f = prueba::formato_hoja(7, FV, 2, 4);
    prueba::ElementosFormato item;
    f.cabecera = {item(QStringLiteral("Numero"), 1, 1)};
    // The fixed "L" opens every detail row, so the row can be recognised in the PDF even when its
    // amounts print as nothing. "G" and "TOTAL" do the same in the footer.
    f.detalle_items = {item(impresion::TextoFijo, 0.5f, 0, QStringLiteral("L")), item(QStringLiteral("Precio"), 3, 0),
                       item(QStringLiteral("Importe"), 9, 0)};
    f.pie = {item(impresion::TextoFijo, 0.5f, 0.5f, QStringLiteral("G")), item(QStringLiteral("Gastos"), 3, 0.5f),
             item(impresion::TextoFijo, 0.5f, 1.5f, QStringLiteral("TOTAL")), item(QStringLiteral("Total"), 3, 1.5f)};
    impresion::guarda_formato(*bd, f);
    QTemporaryDir papel;

    enum class Caja { Precio, Importe, Gastos };
    struct Valor {
        int moneda;
        const char *tecleado, *mostrado, *total;   // the TOTAL in the totals' own decimals
        double valor;
    };
    // Above 131072 a single moves in steps of 1/64, more than a cent, and above 16777216 in steps
    // of 2, so it cannot hold 131072,01 or the odd 30682145.
    const Valor valores[] = {
        {2, "12,36", "12,36", "12,36", 12.36},                      // below the limit: as before
        {2, "131072,01", "131.072,01", "131.072,01", 131072.01},
        {2, "300000.01", "300.000,01", "300.000,01", 300000.01},    // the dot types the decimal comma
        {2, "1.000.000,01", "1.000.000,01", "1.000.000,01", 1000000.01},   // as the program writes it
        {2, "9999999999,99", "9.999.999.999,99", "9.999.999.999,99", 9999999999.99},
        {1, "30682145", "30.682.145", "30.682.145,00", 30682145},
    };
    for (const Valor &v : valores)
        for (Caja caja : {Caja::Precio, Caja::Importe, Caja::Gastos}) {
            SCOPED_TRACE(std::string(v.tecleado) + " en la caja " + std::to_string(int(caja)));
            // Set before the window opens, so that its boxes are built with the decimals of this
            // currency.
            G.MonedaPrincipal = qint16(v.moneda);
            const QString mostrado = QString::fromUtf8(v.mostrado), total = QString::fromUtf8(v.total), cero = v.moneda == 1 ? "0" : "0,00";
            delete w.data();
            abre();
            nueva_factura("EX", "1");
            if (caja == Caja::Precio)
                escribe_celda(0, 4, v.tecleado);
            if (caja == Caja::Importe) {
                // The prompt is a plain text box: there the dot is the thousands separator.
                const QString t = QString::fromUtf8(v.tecleado);
                // Text with a comma goes in as it is; without one, its dot becomes the comma. So
                // "300000.01" is answered as "300000,01", while "1.000.000,01" keeps its
                // separators.
                m::responde_texto(t.contains(QLatin1Char(',')) ? t : QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
                w->gridArticulos->setFocus();
                w->gridArticulos->situa(0, 6);
                // F4 on the amount column asks for the amount in a prompt, which takes the answer
                // queued just above.
                QTest::keyClick(w->gridArticulos, Qt::Key_F4);
                QApplication::processEvents();
            }
            if (caja == Caja::Gastos)
                escribe_caja(21, v.tecleado);
            // With a quantity of 1 and no discount, price and amount are the same figure. When the
            // expenses box is typed, the line itself stays at zero.
            const QString precio = caja == Caja::Gastos ? cero : mostrado;
            EXPECT_EQ(celda(0, 4), precio);
            EXPECT_EQ(celda(0, 6), precio);
            // Read through the "text" property, so the check does not depend on the box's class.
            EXPECT_EQ(w->bdCampo(21)->property("text").toString(), caja == Caja::Gastos ? mostrado : QString());
            EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), total);
            // The schedule the save will write, and its sum.
            EXPECT_EQ(w->etiSumaRecibos->text(), mostrado);
            EXPECT_EQ(w->etiPendienteCobro->text(), cero);
            ctrl(w, Qt::Key_G);
            ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
            const qint32 n = w->documento().numero();
            // Compared as a double, because the stored value must be what was typed and not its
            // nearest single.
            EXPECT_DOUBLE_EQ(de("SELECT \"Precio\" FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ?", {n}).toDouble(),
                             caja == Caja::Gastos ? 0 : v.valor);
            EXPECT_DOUBLE_EQ(de("SELECT \"Gastos\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", {n}).toDouble(),
                             caja == Caja::Gastos ? v.valor : 0);
            EXPECT_EQ(componente_total_documento(n, FV, {}, "Total"), total);
            // The two halves of the schedule, as shown and as stored, add up to what was typed.
            ASSERT_EQ(w->lvRecibos->topLevelItemCount(), 2);
            db::Query q(bd, "SELECT \"Importe\" FROM \"Recibos de Clientes\" WHERE \"Factura\" = ? ORDER BY \"Numero Recibo\"", {n});
            // Added up in whole cents, or whole pesetas, so that the sum has no rounding of its
            // own.
            qint64 suma = 0;
            for (int i = 0; i < 2; ++i) {
                ASSERT_TRUE(q.next());
                EXPECT_EQ(formatea(q.value(0), v.moneda), recibo(i, 2));
                suma += qRound64(q.value(0).toDouble() * (v.moneda == 1 ? 1 : 100));
            }
            EXPECT_EQ(suma, qRound64(v.valor * (v.moneda == 1 ? 1 : 100)));
            // On paper.
            const QString pdf = papel.filePath(QStringLiteral("%1.pdf").arg(n));
            ASSERT_TRUE(impresion::imprime_documento_pdf(f.codigo, n, pdf));
            const QStringList filas = prueba::filas_pdf(pdf);
            // A zero prints as nothing.
            for (const QString &fila : {caja == Caja::Gastos ? QStringLiteral("L") : QStringLiteral("L %1 %1").arg(precio),
                                        QStringLiteral("TOTAL ") + total,
                                        caja == Caja::Gastos ? QStringLiteral("G ") + mostrado : QStringLiteral("G")})
                EXPECT_TRUE(filas.contains(fila)) << fila.toStdString() << "\n" << filas.join(QLatin1Char('\n')).toStdString();
        }
}

// A stored invoice whose customer's card has changed since (its prompt-payment discount, payment
// method and address), walked through the customer box by the keyboard, the credit-risk warning
// answered: the invoice keeps the terms it was issued with on screen, on paper and in the record.
TEST_F(Facturas, PassingThroughTheCustomerBoxKeepsTheInvoicesTerms)
{
    // A method other than the invoice's, for the customer's card to change to.
    forma_pago(3, "Contado", {{0, 100}});
    abre();
    nueva_factura("A1", "10");
    escribe_caja(12, "Calle Vieja 3");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    ASSERT_EQ(w->panelTotales->etiImportes[8]->text(), "121,00");
    // The card is changed straight in the table, behind the open window, which still shows the
    // stored invoice.
    bd->execute("UPDATE \"Clientes\" SET \"Descuento PP\" = 2, \"Forma de Pago\" = 3, \"Domicilio\" = 'Calle Nueva 9' WHERE \"Codigo\" = 1");
    // Switched on only now, so that the warnings counted below come from passing through the box
    // and not from typing the invoice.
    G.AvisarRiesgo = true;
    m::limpia();
    prueba::pasa_por_el_tercero(w, *bd, FV, QStringLiteral("Recibos de Clientes"));
    EXPECT_EQ(prueba::avisos_riesgo().size(), 1);   // the customer's notices still come with the box
    // Another customer typed brings that card's terms, and the first one typed again brings its own.
    cliente(2, "Cliente Dos", {{"Descuento PP", 3.0f}, {"Forma de Pago", 2}});
    escribe_caja(4, "2");
    EXPECT_TRUE(w->Modificado);
    // Box 20 holds the prompt-payment discount, box 8 the payment method and box 12 the address.
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(20))->text(), "3,00");
    escribe_caja(4, "1");
    // The card's present 2 %, not the 0 the invoice was saved with: once the customer has really
    // been changed, the old terms do not return.
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(20))->text(), "2,00");
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(8))->text(), "3");
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(12))->text(), "Calle Nueva 9");
    EXPECT_TRUE(w->Modificado);
    // A code without a card yet, its card made meanwhile (as by the quick add): its terms come once it has one.
    escribe_caja(4, "9");
    // Without a card there are no terms to take, and the previous customer's 2,00 must not stay
    // behind.
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(20))->text(), "0,00");
    cliente(9, "Cliente Nueve", {{"Descuento PP", 4.0f}});
    // The same code typed again must look the card up once more, although the code has not
    // changed.
    escribe_caja(4, "9");
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(20))->text(), "4,00");
}

// A stored invoice with an agent whose card's commission has changed since, walked by the keyboard
// through the agent box: it keeps the commission it was issued with on screen and in the record;
// another agent typed brings that agent's.
TEST_F(Facturas, PassingThroughTheAgentBoxKeepsTheInvoicesCommission)
{
    maestro("Representantes", 4, "Ana", {{"Comision", 10.0f}, {"Aplicar Comision", "Total"}});
    maestro("Representantes", 5, "Luis", {{"Comision", 3.0f}, {"Aplicar Comision", "Total"}});
    abre();
    nueva_factura("A1", "10");
    escribe_caja(6, "4");
    // Reads w at each call, so it also serves for the window opened later in the test.
    const auto comision = [&] { return qobject_cast<QLineEdit *>(w->bdCampo(7))->text(); };
    ASSERT_EQ(comision(), "10,00");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const qint32 n = w->documento().numero();
    bd->execute("UPDATE \"Representantes\" SET \"Comision\" = 15 WHERE \"Codigo\" = 4");
    // A new window reads the invoice from the record, leaving nothing remembered from when it was
    // typed.
    delete w.data();
    abre();
    w->ultimo();
    QApplication::processEvents();
    ASSERT_EQ(w->documento().numero(), n);
    ASSERT_EQ(comision(), "10,00");
    w->bdCampo(6)->setFocus();
    QApplication::processEvents();
    // Return leaves the box without typing anything, as a user walking through the fields does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(comision(), "10,00");
    EXPECT_FALSE(w->Modificado);
    auto *observaciones = qobject_cast<QPlainTextEdit *>(w->bdCampo(5));
    ASSERT_TRUE(observaciones);
    observaciones->setFocus();
    // Editing another field forces a real save, which would write the card's 15 into the record if
    // the commission had been taken again.
    QTest::keyClicks(observaciones, QStringLiteral("Revisada"));
    ctrl(observaciones, Qt::Key_G);
    QApplication::processEvents();
    ASSERT_FALSE(w->Modificado) << m::ultima().texto.toStdString();
    EXPECT_EQ(bd->scalar("SELECT \"Comision\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", {n}).toDouble(), 10.0);
    escribe_caja(6, "5");
    EXPECT_EQ(comision(), "3,00");
    escribe_caja(6, "4");
    // Back on agent 4 after a real change, the card's present commission applies, no longer the 10
    // the invoice was issued with.
    EXPECT_EQ(comision(), "15,00");
}

// The credit-risk warning on taking a customer into an invoice: its limit and balance as stored,
// and a balance one cent over a limit above 131.072 warns, one equal to it does not.
TEST_F(Facturas, TheCreditRiskWarningComparesAndShowsTheFiguresToTheCent)
{
    G.AvisarRiesgo = true;
    inserta("Tipos de Impuestos", {{"Codigo", 2}, {"Nombre", "Exento"}, {"IVA", 0.0f}, {"Recargo", 0.0f}});
    // Untaxed, so a line of one unit makes the customer's balance equal to its price.
    articulo("EX", "Exento", {{"Tipo Impuesto", 2}});
    struct Caso {
        int moneda;
        double riesgo, saldo;
        const char *aviso;   // "" none
    };
    // As singles, 150000,01 and 150000,02 are the same number, and so are 30682144 and 30682145; a
    // comparison in singles would give no warning in those cases.
    const Caso casos[] = {
        {2, 100, 100.01, "Riesgo máximo superado.\nRiesgo máximo del cliente: 100,00\nSaldo actual del cliente: 100,01"},
        {2, 100, 100, ""},
        {2, 150000.01, 150000.02,
         "Riesgo máximo superado.\nRiesgo máximo del cliente: 150.000,01\nSaldo actual del cliente: 150.000,02"},
        {2, 150000.01, 150000.01, ""},
        {2, 306821.45, 306821.46,
         "Riesgo máximo superado.\nRiesgo máximo del cliente: 306.821,45\nSaldo actual del cliente: 306.821,46"},
        {1, 30682144, 30682145, "Riesgo máximo superado.\nRiesgo máximo del cliente: 30.682.144\nSaldo actual del cliente: 30.682.145"},
        {1, 30682145, 30682145, ""},
    };
    qint32 codigo = 10;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.riesgo) + " " + std::to_string(c.saldo));
        G.MonedaPrincipal = qint16(c.moneda);
        ++codigo;
        cliente(codigo, "Con riesgo", {{"Riesgo", c.riesgo}});
        // The customer's code goes into the invoice number too, so no two cases share one: the
        // first is customer 11 with invoice 2500011.
        documento(FV, 2500000 + codigo, QDate(2026, 3, 1), "Cliente", codigo, {{"EX", 1, c.saldo, 0, 0}}, {}, c.moneda);
        delete w.data();
        abre();
        ctrl(w, Qt::Key_D);
        // Emptied after starting the new invoice, so that only notices raised by taking the
        // customer are counted.
        m::limpia();
        escribe_caja(4, QString::number(codigo));
        EXPECT_EQ(prueba::avisos_riesgo(), c.aviso[0] ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
    }
}

// Both document types open in one window class, and the type given to it decides the title, the
// tabs and the wording of its questions.
TEST_F(Facturas, TheSalesMenuOpensInvoicesAndNotes)
{
    ventas::registra_ventanas_ventas();
    EXPECT_EQ(ventana_de_documento(FV), "frmFacVentas");
    EXPECT_EQ(ventana_de_documento("Notas de Venta"), "frmFacVentas");
    Ventana *v = crea_ventana("frmFacVentas");
    // The type is set between creating and showing the window, the same order the menu follows.
    v->NombreDocumento = schema::tipo_documento_de(FV);
    w = qobject_cast<frmFacVentas *>(v);
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), FV);
    EXPECT_EQ(w->tabFichero->count(), 5);
    EXPECT_EQ(w->tabFichero->tabText(3), "&4. Recibos");
    EXPECT_EQ(w->btnBuscar9->text(), "Ver Recibo");
    EXPECT_NE(qobject_cast<QCheckBox *>(w->bdCampo(ventas::CajaCierreCaja)), nullptr);
    EXPECT_EQ(w->PreguntaModificado, "La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
}

// At the size it opens with in the main window, the invoice and note windows show the largest
// amount whole in every amount column of the line grid and, once they hold it, in every amount of
// the totals panel, each cell in sight and the panel not squeezed below what it needs.
TEST_F(Facturas, EveryAmountOfTheGridAndThePanelShowsTheLargestFigureWhole)
{
    const QString mayor = QStringLiteral("9.999.999.999,99");
    // Declared before the document windows, so it outlives them; each is deleted at the end of its
    // round.
    QMainWindow principal;
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.setGeometry(0, 0, 1280, 1000);
    principal.show();
    QApplication::processEvents();
    establece_area_mdi(area);
    ventas::registra_ventanas_ventas();
    for (const QString &tipo : {FV, AV}) {
        // As the menu opens it: by name, its type set before it shows.
        QPointer<frmDocumento> doc = qobject_cast<frmDocumento *>(crea_ventana(ventana_de_documento(tipo)));
        ASSERT_TRUE(doc) << tipo.toStdString();
        doc->NombreDocumento = schema::tipo_documento_de(tipo);
        muestra_ventana(doc);
        QApplication::processEvents();
        // The figure is written straight into the labels, so the check is about room on screen and
        // no calculation takes part.
        for (QLabel *l : doc->panelTotales->etiImportes)
            l->setText(mayor);
        // Columns 0, 2 and 4 of this table hold amounts. The table takes ownership of the items.
        for (int c : {0, 2, 4})
            doc->panelTotales->gridBases->setItem(0, c, new QTableWidgetItem(mayor));
        for (int i : {CajaGastos, CajaPortes})
            if (auto *c = qobject_cast<QLineEdit *>(doc->bdCampo(i)))
                c->setText(mayor);
        // The boxes grow with what they hold once the layouts have run.
        QTest::qWait(50);
        const std::string t = tipo.toStdString();
        EXPECT_GE(doc->width(), doc->minimumSizeHint().width()) << t;
        // The parent is the frame the window has inside the work area; its right edge must not
        // pass the visible part.
        EXPECT_LE(doc->parentWidget()->geometry().right(), area->viewport()->width()) << t;
        // Cells: inside the painter's margins and wholly inside the grid's view.
        const auto celdas = [&](QTableView *g, const std::vector<int> &columnas, const char *que) {
            // Space the style leaves on either side of a cell's text, plus one pixel. Measuring
            // against the bare column width would accept a figure that is painted cut short.
            const int margen = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
            for (int c : columnas) {
                EXPECT_LE(g->fontMetrics().horizontalAdvance(mayor), g->columnWidth(c) - 2 * margen) << t << ' ' << que << ' ' << c;
                EXPECT_GE(g->columnViewportPosition(c), 0) << t << ' ' << que << ' ' << c;
                EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width()) << t << ' ' << que << ' ' << c;
            }
        };
        // Columns are found by the field they show, not by position, and hidden ones are left out,
        // as they need no room.
        std::vector<int> importes;
        for (int c = 0; c < doc->gridArticulos->modelo()->columnCount(); ++c) {
            const CampoLinea k = doc->gridArticulos->modelo()->columna(c).campo;
            if ((k == CampoLinea::Precio || k == CampoLinea::Importe || k == CampoLinea::Coste) && !doc->gridArticulos->isColumnHidden(c))
                importes.push_back(c);
        }
        // At least price and amount must turn up; with an empty list the checks below would pass
        // without looking at anything.
        EXPECT_GE(importes.size(), 2u) << t;
        celdas(doc->gridArticulos, importes, "lineas");
        celdas(doc->panelTotales->gridBases, {0, 2, 4}, "bases");
        for (QLabel *l : doc->panelTotales->etiImportes) {
            // Labels hidden for this document type are skipped.
            if (l->isVisibleTo(doc)) {
                EXPECT_LE(l->fontMetrics().horizontalAdvance(mayor), l->contentsRect().width()) << t << ' ' << l->objectName().toStdString();
            }
        }
        for (int i : {CajaGastos, CajaPortes}) {
            auto *c = qobject_cast<QLineEdit *>(doc->bdCampo(i));
            ASSERT_TRUE(c) << t << ' ' << i;
            const int marco = c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, c);
            // The text's room is the box less its frame on both sides and four pixels of inner
            // margin.
            EXPECT_LE(c->fontMetrics().horizontalAdvance(mayor), c->width() - 2 * marco - 4) << t << ' ' << i;
        }
        delete doc.data();
    }
    // The work area is about to be destroyed with its main window, so the window service must stop
    // pointing to it.
    establece_area_mdi(nullptr);
}

} // namespace

namespace {

// Pictures of the invoice window for a look by eye, under a window manager (run by hand:
// --gtest_also_run_disabled_tests with CAPTURAS set to a folder).
TEST_F(Facturas, DISABLED_CapturaFactura)
{
    const QString dir = qEnvironmentVariable("CAPTURAS", QStringLiteral("/tmp"));
    factura_de_albaranes();
    abre();
    // Placed in the corner because the picture is of the whole screen, not of the window alone.
    w->move(0, 0);
    for (int t : {0, 1, 3, 4}) {
        w->tabFichero->setCurrentIndex(t);
        // Leaves the newly chosen tab time to be painted before the picture is taken.
        QTest::qWait(400);
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                     dir + QStringLiteral("/factura%1.png").arg(t)});
    }
}

} // namespace
