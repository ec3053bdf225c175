// The customer invoicing window driven offscreen: a customer's two pending notes all added and
// saved as one invoice with a line per note, the notes marked and the collections written.
#include "sales/frmFacturarCliente.h"
#include "sales/frmFacVentas.h"
#include "sales/frmFacturarTodo.h"
#include "sales/frmVentanasVentas.h"

#include "documents/doc_albaranes.h"
#include "services/formatos.h"
#include "platform/settings/settings.h"
#include "printing/formato.h"
#include "printing/ventanas/impresora.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/marco_foco.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/numeracion.h"
#include "services/ventanas/ventanas.h"
#include "support/empresa_prueba.h"
#include "support/teclado.h"
#include "support/ventana_documento.h"
#include "support/ventana_prueba.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace servicios;
namespace m = servicios::mensajes_prueba;
using ventas::frmFacturarCliente;

namespace {

const QString AV = QStringLiteral("Albaranes de Venta");

using prueba::enfocado;
using prueba::tecla;
using prueba::teclea;

class FacturarCliente : public ::testing::Test, public prueba::Empresa {
protected:
    QString anterior;
    QPointer<frmFacturarCliente> w;
    void SetUp() override
    {
        anterior = QDir::currentPath();
        abre_empresa();
        QDir::setCurrent(carpeta.path());
        m::activa();
        m::limpia();
        forma_pago(1, "Dos plazos", {{30, 50}, {60, 50}});
        cliente(3, "Cliente Tres", {{"Forma de Pago", 1}, {"Persona Contacto", "Ana"}});
        articulo("A1", "Tornillo", {{"Stock", 10.0}});
        // Customer 3: 121 and 65.50 (5 of expenses), 186.50 in all; another customer's note.
        documento(AV, 2600001, QDate(2026, 3, 1), "Cliente", 3, {{"A1", 10, 10, 0, 21}});
        documento(AV, 2600002, QDate(2026, 3, 5), "Cliente", 3, {{"A1", 5, 10, 0, 21}}, {{"Gastos", 5.0f}});
        cliente(4, "Cliente Cuatro", {});
        documento(AV, 2600003, QDate(2026, 3, 6), "Cliente", 4, {{"A1", 1, 10, 0, 21}});
    }
    void TearDown() override
    {
        delete w.data();
        m::limpia();
        cierra_empresa();
        QDir::setCurrent(anterior);
    }
    void escribe(int i, const QString &texto) { prueba::escribe_caja(w->bdCampo(i), texto); }
    QVariant campo(const char *sql, qint32 n) const { return bd->scalar(QString::fromUtf8(sql), {n}); }
    void abre()
    {
        w = new frmFacturarCliente;
        w->NombreDocumento = &schema::tipo_documento(schema::Tipo::FacturasVenta);
        w->resize(900, 700);
        w->show();
        ASSERT_TRUE(prueba::activa_ventana(w));
    }
    // Customer 3's two notes chosen in a new invoice.
    void prepara()
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
        escribe(24, "26");
        escribe(4, "3");
        QTest::mouseClick(w->btnAgregarTodos, Qt::LeftButton);
    }
    // An invoice format: number, customer and total.
    void formato()
    {
        impresion::FormatoImpresion f;
        f.codigo = 10;
        f.descripcion = "Factura";
        f.fichero = "Facturas de Venta";
        f.ancho = 21;
        f.alto = 29.7f;
        f.alto_cabecera = 5;
        f.alto_pie = 3;
        auto item = [](qint32 n, const char *c, float h, float v) {
            impresion::ElementoFormato e;
            e.linea = n;
            e.campo = QString::fromUtf8(c);
            e.horizontal = h;
            e.vertical = v;
            e.tamano = 10;
            e.fuente = "DejaVu Sans";
            e.alineacion = "Izquierda";
            return e;
        };
        f.cabecera = {item(1, "Numero", 1, 1), item(2, "Razon Social Cliente", 1, 2)};
        f.detalle_items = {item(1, "Descripcion", 1, 0)};
        f.pie = {item(1, "Total", 15, 1)};
        impresion::guarda_formato(*bd, f);
    }
};

TEST_F(FacturarCliente, TwoPendingNotesBecomeOneInvoiceWithTheNotesMarkedAndItsCollections)
{
    ventas::registra_ventanas_ventas();
    w = qobject_cast<frmFacturarCliente *>(crea_ventana("frmFacturarCliente"));
    ASSERT_TRUE(w);
    w->NombreDocumento = &schema::tipo_documento(schema::Tipo::FacturasVenta);
    w->resize(900, 700);
    w->show();
    ASSERT_TRUE(prueba::activa_ventana(w));
    EXPECT_EQ(w->windowTitle(), "Facturar un cliente");
    w->setFocus();
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(w->Nuevo);
    escribe(24, "26");
    EXPECT_EQ(w->bdCampo(0)->text(), "00001");
    escribe(4, "3");
    // The contact is what the user leaves in its box, never the customer's.
    EXPECT_TRUE(w->bdCampo(2)->text().isEmpty());
    escribe(2, "Luis");
    EXPECT_EQ(w->bdCampo(8)->text(), "1");
    ASSERT_EQ(w->gridAlbaranesDisponibles->topLevelItemCount(), 2);
    EXPECT_EQ(w->etiImportes[1]->text(), "186,50");
    QTest::mouseClick(w->btnAgregarTodos, Qt::LeftButton);
    EXPECT_EQ(w->gridAlbaranesDisponibles->topLevelItemCount(), 0);
    ASSERT_EQ(w->gridAlbaranesSeleccionados->topLevelItemCount(), 2);
    EXPECT_EQ(w->etiImportes[6]->text(), "5,00");
    EXPECT_EQ(w->etiImportes[8]->text(), "186,50");
    ASSERT_EQ(w->lvRecibos->topLevelItemCount(), 2);
    EXPECT_EQ(w->lvRecibos->topLevelItem(0)->text(2), "93,25");
    EXPECT_EQ(w->etiImportes[10]->text(), "0,00");
    QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(m::ultima().texto.toStdString(), "Factura nº 2600001 creada correctamente.\n¿Desea imprimirla ahora?");
    EXPECT_FALSE(w->Nuevo);
    EXPECT_EQ(w->gridAlbaranesSeleccionados->topLevelItemCount(), 0);

    const qint32 n = 2600001;
    EXPECT_EQ(campo("SELECT \"Cliente\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", n).toInt(), 3);
    EXPECT_EQ(campo("SELECT \"Persona Contacto\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", n).toString(), "Luis");
    EXPECT_FLOAT_EQ(campo("SELECT \"Gastos\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", n).toDouble(), 5);
    EXPECT_EQ(campo("SELECT group_concat(\"Articulo\") FROM (SELECT \"Articulo\" FROM \"Lineas Facturas de Venta\" "
                    "WHERE \"Numero\" = ? ORDER BY \"Linea\")", n).toString(),
              "ALBARA2600001,ALBARA2600002");
    EXPECT_EQ(bd->scalar("SELECT group_concat(\"Numero\") FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" <> 0").toString(),
              "2600001,2600002");
    EXPECT_EQ(campo("SELECT COUNT(*) FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", n).toInt(), 2);
    EXPECT_NEAR(campo("SELECT SUM(\"Importe\") FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", n).toDouble(), 186.5, 1e-4);
}

// Entering a customer shows its notice and, with the option on, the credit-risk warning when the
// balance is above the limit; a balance equal to the limit is not warned of.
TEST_F(FacturarCliente, EnteringACustomerShowsItsNoticeAndTheCreditRiskWarning)
{
    cliente(5, "Cliente Cinco", {{"Aviso", "Paga tarde"}, {"Riesgo", 100.0f}});
    cliente(6, "Cliente Seis", {{"Riesgo", 121.0f}});
    documento("Facturas de Venta", 1, QDate(2026, 3, 2), "Cliente", 5, {{"A1", 1, 100, 0, 21}});
    documento("Facturas de Venta", 2, QDate(2026, 3, 2), "Cliente", 6, {{"A1", 1, 100, 0, 21}});
    const bool antes = G.AvisarRiesgo;
    G.AvisarRiesgo = true;
    abre();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    m::limpia();
    escribe(4, "5");
    ASSERT_EQ(m::registro().size(), 2);
    EXPECT_EQ(m::registro()[0].texto, "AVISO: Paga tarde");
    EXPECT_EQ(m::registro()[0].titulo, "Cliente 5. Cliente Cinco");
    EXPECT_EQ(m::registro()[1].texto, "Riesgo máximo superado.\nRiesgo máximo del cliente: 100,00\nSaldo actual del cliente: 121,00");
    EXPECT_EQ(m::registro()[1].titulo, "Cliente 5. Cliente Cinco");
    m::limpia();
    escribe(4, "6");
    EXPECT_TRUE(m::registro().isEmpty());
    G.AvisarRiesgo = antes;
}

TEST_F(FacturarCliente, SavingWithNoNoteChosenIsRefusedAndWritesNothing)
{
    w = new frmFacturarCliente;
    w->show();
    ASSERT_TRUE(prueba::activa_ventana(w));
    w->setFocus();
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    escribe(4, "3");
    QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(m::ultima().texto, "No hay ningún albarán seleccionado para facturar.");
    EXPECT_TRUE(w->Nuevo);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), 0);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" <> 0").toInt(), 0);
}

// The guarantee box marks the invoice written, is cleared with the invoice, and a click on it in
// browse is a change that offers saving and cancelling.
TEST_F(FacturarCliente, TheGuaranteeBoxMarksTheInvoiceWritten)
{
    abre();
    w->comOpcionesImpresion->setCurrentText("No");
    const struct {
        int cliente;
        bool garantia;
        qint32 numero;
    } casos[] = {{3, true, 2600001}, {4, false, 2600002}};
    for (const auto &c : casos) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
        EXPECT_FALSE(w->chkGarantia->isChecked());
        escribe(24, "26");
        escribe(4, QString::number(c.cliente));
        QTest::mouseClick(w->btnAgregarTodos, Qt::LeftButton);
        if (c.garantia) {
            w->chkGarantia->setFocus();
            QTest::keyClick(w->chkGarantia, Qt::Key_Space);
            ASSERT_TRUE(w->chkGarantia->isChecked());
        }
        QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
        ASSERT_FALSE(w->Nuevo) << m::ultima().texto.toStdString();
        EXPECT_FALSE(w->chkGarantia->isChecked());
        EXPECT_EQ(campo("SELECT CAST(\"Garantia\" AS INTEGER) FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", c.numero).toInt(),
                  c.garantia ? -1 : 0);
    }

    // Cancelling a new invoice clears the box; a click on the box's square ticks it.
    const QPoint indicador(6, w->chkGarantia->height() / 2);
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    QTest::mouseClick(w->chkGarantia, Qt::LeftButton, {}, indicador);
    ASSERT_TRUE(w->chkGarantia->isChecked());
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(w->Nuevo);
    EXPECT_FALSE(w->chkGarantia->isChecked());

    // In browse the box stays enabled and its click is a change: the number box is disabled and
    // saving and cancelling are offered.
    QAction *guardar = nullptr;
    for (QAction *a : w->toolFichero->actions())
        if (a->objectName() == "guardar")
            guardar = a;
    ASSERT_TRUE(guardar);
    EXPECT_FALSE(guardar->isEnabled());
    ASSERT_TRUE(w->chkGarantia->isEnabled());
    QTest::mouseClick(w->chkGarantia, Qt::LeftButton, {}, indicador);
    EXPECT_TRUE(w->Modificado);
    EXPECT_TRUE(guardar->isEnabled());
    EXPECT_FALSE(w->bdCampo(0)->isEnabled());
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(w->Modificado);
}

// The print option after a committed invoice, once per copy of the customer with the chosen format.
TEST_F(FacturarCliente, TheInvoiceIsPrintedAfterItsCommitAsThePrintOptionSays)
{
    formato();
    bd->execute("UPDATE \"Clientes\" SET \"Copias\" = 2 WHERE \"Codigo\" = 3");
    const struct {
        const char *opcion;
        int respuesta, impresos;
        const char *texto;
    } casos[] = {
        {"Si", 0, 2, "Factura nº 2600001 creada correctamente."},
        {"Preguntar", No, 0, "Factura nº 2600002 creada correctamente.\n¿Desea imprimirla ahora?"},
        {"Preguntar", Si, 2, "Factura nº 2600003 creada correctamente.\n¿Desea imprimirla ahora?"},
        {"No", 0, 0, "Factura nº 2600004 creada correctamente."},
    };
    abre();
    EXPECT_EQ(w->comFormatoImpresion->currentText(), "10 - Factura");
    qint32 esperado = 2600001;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.opcion);
        // Each run invoices the notes again, released from the invoice before.
        bd->execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = 0, \"Documento\" = ''");
        int impresos = 0;
        impresion::observa_impresiones([&](qint32 formato, qint32 numero) {
            EXPECT_EQ(formato, 10);
            EXPECT_EQ(numero, esperado);
            EXPECT_FALSE(bd->inTransaction());
            EXPECT_EQ(campo("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", numero).toInt(), 1);
            ++impresos;
            return true;
        });
        w->comOpcionesImpresion->setCurrentText(QString::fromUtf8(c.opcion));
        prepara();
        m::limpia();
        if (c.respuesta)
            m::responde(c.respuesta);
        QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(m::ultima().texto.toStdString(), c.texto);
        EXPECT_EQ(impresos, c.impresos);
        ++esperado;
    }
    impresion::observa_impresiones({});
}

// With invoice 26/99999 on file Ctrl+D says the series is full, plainly, and leaves the series box
// open; another series proposes its first number.
TEST_F(FacturarCliente, AFullSeriesIsToldAndAnotherSeriesProposesItsNumber)
{
    cabecera("Facturas de Venta", 2699999, 2, {{"Cliente", 4}});
    abre();
    w->setFocus();
    m::limpia();
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    escribe(24, "26");
    ASSERT_FALSE(m::registro().isEmpty());
    for (const m::Caja &c : m::registro())
        EXPECT_EQ(c.texto, texto_serie_completa(26));
    EXPECT_TRUE(w->bdCampo(24)->isEnabled());
    EXPECT_EQ(w->bdCampo(0)->text(), QString());
    m::limpia();
    escribe(24, "27");
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
    EXPECT_EQ(w->bdCampo(0)->text(), "00001");
}

TEST_F(FacturarCliente, ThePrintedInvoiceReadsBackFromItsPdf)
{
    formato();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("factura.pdf");
    QPrinter &impresora = impresion::impresora_actual();
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(pdf);
    abre();
    w->comOpcionesImpresion->setCurrentText("Si");
    prepara();
    QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
    impresora.setOutputFileName(QString());
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("26/00001")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Cliente Tres")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("186,50")) << texto.toStdString();
}

TEST_F(FacturarCliente, OneInvoicePerArticleIsAnnouncedForEachDocumentAndMarksTheNotes)
{
    articulo("B2", "Tuerca", {{"Stock", 10.0}});
    documento(AV, 2600004, QDate(2026, 3, 7), "Cliente", 3, {{"B2", 1, 4, 0, 21}});
    abre();
    w->comOpcionesImpresion->setCurrentText("No");
    w->chkArticulo->setChecked(true);
    prepara();
    w->chkGarantia->setChecked(true);
    m::limpia();
    QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(m::registro().size(), 2);
    EXPECT_EQ(m::registro()[0].texto, "Factura nº 1 creada correctamente.");
    EXPECT_EQ(m::registro()[1].texto, "Factura nº 2 creada correctamente.");
    EXPECT_EQ(bd->scalar("SELECT group_concat(\"Numero\" || ':' || \"Descripcion\") FROM (SELECT * FROM \"Lineas Facturas de Venta\" "
                         "WHERE \"Linea\" = 1 ORDER BY \"Numero\")").toString(),
              "1:Referencia: A1,2:Referencia: B2");
    EXPECT_EQ(bd->scalar("SELECT group_concat(\"Documento\") FROM (SELECT * FROM \"Cabecera Albaranes de Venta\" "
                         "WHERE \"Facturado\" <> 0 ORDER BY \"Numero\")").toString(),
              "FACTURADO,FACTURADO,FACTURADO");
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\" WHERE \"Garantia\" <> 0").toInt(), 0);
    EXPECT_FALSE(w->Nuevo);
}

TEST_F(FacturarCliente, LookupHintsAndTheOtherCurrencyPictures)
{
    QLabel panel;
    establece_panel_mensaje(&panel);
    const std::shared_ptr<void> sin_panel(nullptr, [](void *) { establece_panel_mensaje(nullptr); });
    abre();
    prepara();
    w->bdCampo(3)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(texto_mensaje(), "  F4 Buscar Maquinas ");
    w->bdCampo(1)->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(texto_mensaje().isEmpty());
    // Euros as the main currency: the total in pesetas beside the pesetas picture.
    EXPECT_EQ(w->etiEuro(8)->text(), "31.031");
    EXPECT_FALSE(w->picPts(8)->isHidden());
    EXPECT_TRUE(w->picEuro(8)->isHidden());
    delete w.data();
    G.MonedaDual = false;
    abre();
    EXPECT_TRUE(w->etiEuro(8)->isHidden());
    EXPECT_TRUE(w->picPts(8)->isHidden());
    G.MonedaDual = true;
}

// The TOTAL in pesetas is converted in double precision from the TOTAL as shown: 1.000,61 euros
// are 166.487 pesetas (a single-precision product gives 166.488).
TEST_F(FacturarCliente, TheOtherCurrencyTotalAndCommissionAreConvertedFromTheFiguresAsShown)
{
    cliente(5, "Cliente Cinco");
    documento(AV, 2600009, QDate(2026, 3, 9), "Cliente", 5, {{"A1", 1, 825.71, 0, 21}}, {{"Gastos", 1.5f}});
    abre();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    escribe(24, "26");
    escribe(4, "5");
    QTest::mouseClick(w->btnAgregarTodos, Qt::LeftButton);
    EXPECT_EQ(w->etiImportes[8]->text(), "1.000,61");
    EXPECT_EQ(w->etiEuro(8)->text(), "166.487");
    // The commission's other-currency figure, from the commission as shown: 100 % of that TOTAL.
    escribe(7, "100");
    EXPECT_EQ(w->etiImportes[0]->text(), "1.000,61");
    EXPECT_EQ(w->etiEuro(9)->text(), "166.487");
}

// Notes that add up past 131.072: the notes' sum, the commission and the TOTAL to the cent
// (121.000,00 and 60.500,01; the commission 100 % of the TOTAL), and a note's prompt-payment row.
TEST_F(FacturarCliente, NotesPastTheSingleLimitAddUpToTheCent)
{
    cliente(6, "Cliente Seis");
    documento(AV, 2600011, QDate(2026, 3, 9), "Cliente", 6, {{"A1", 1, 100000, 0, 21}});
    documento(AV, 2600012, QDate(2026, 3, 9), "Cliente", 6, {{"A1", 1, 50000.01, 0, 21}});
    abre();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    escribe(24, "26");
    escribe(4, "6");
    EXPECT_EQ(w->etiImportes[1]->text(), "181.500,01");
    QTest::mouseClick(w->btnAgregarTodos, Qt::LeftButton);
    EXPECT_EQ(w->etiImportes[8]->text(), "181.500,01");
    escribe(7, "100");
    EXPECT_EQ(w->etiImportes[0]->text(), "181.500,01");
    EXPECT_EQ(w->etiEuro(9)->text(), "30.199.061");

    // 10 % prompt payment on 200.000,01: the note's row in the invoice reads its gross and amount.
    documento(AV, 2600013, QDate(2026, 3, 9), "Cliente", 6, {{"A1", 1, 200000.01, 0, 21}}, {{"Descuento PP", 10.0f}});
    const auto &factura = schema::tipo_documento(schema::Tipo::FacturasVenta);
    const auto notas = documentos::lee_albaranes(*bd, factura, {2600013});
    documentos::LineaDocumento l;
    l.articulo = "ALBARA2600013";
    const std::vector<documentos::LineaDocumento> filas = documentos::despliega_albaranes({l}, notas);
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[2].descripcion, "Dto. PP: 10,00% s/ 200.000,01");
    EXPECT_EQ(formatea(QVariant(filas[2].precio), 2), "20.000,00");
}

// Enter walks the header in its focus order, typed ahead: the customer typed and Enter loads it, the
// observations take no new line, the tab strip's next page comes forward; Esc walks back; the
// move buttons are reached and show the focus; Space on "Agregar todos" and Ctrl+G invoice.
TEST_F(FacturarCliente, EnterWalksTheFocusOrderFromTheSeriesToTheNotesTypedAhead)
{
    abre();
    w->setFocus();
    tecla(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(enfocado(), "bdCampo24");
    teclea("26");
    prueba::intro(4);
    EXPECT_EQ(enfocado(), "bdCampo4");
    teclea("3");
    tecla(Qt::Key_Return);
    EXPECT_EQ(enfocado(), "bdCampo2");
    EXPECT_EQ(w->etiNombre(4)->text(), "Cliente Tres");
    EXPECT_EQ(w->gridAlbaranesDisponibles->topLevelItemCount(), 2);
    teclea("Luis");
    prueba::intro(3);
    EXPECT_EQ(enfocado(), "bdCampo5");
    teclea("Urgente");
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->txtObservaciones->toPlainText(), "Urgente");
    EXPECT_EQ(enfocado(), "tabFichero");
    tecla(Qt::Key_Return);
    EXPECT_EQ(enfocado(), "bdCampo6");
    EXPECT_EQ(w->tabFichero->currentIndex(), 1);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(enfocado(), "tabFichero");

    // On to the move buttons, through every page's boxes and the search buttons.
    QStringList camino;
    for (int i = 0; i < 40 && enfocado() != "btnAgregarTodos"; ++i) {
        tecla(Qt::Key_Return);
        camino << enfocado();
    }
    EXPECT_EQ(camino.join(QLatin1Char(' ')).toStdString(), "bdCampo6 bdCampo7 comAplicar bdCampo8 bdCampo9 bdCampo10 bdCampo11 bdCampo12 bdCampo13 bdCampo14 "
                                "bdCampo15 bdCampo16 bdCampo17 bdCampo18 bdCampo19 comPortes btnBuscar3 btnBuscar4 btnBuscar6 btnBuscar8 "
                                "btnAgregar btnAgregarTodos");
    // The focus is seen on the button.
    QApplication::processEvents();
    QWidget *marco = marco_foco(w);
    ASSERT_TRUE(marco);
    EXPECT_TRUE(marco->isVisible());
    EXPECT_EQ(marco->geometry(), QRect(w->btnAgregarTodos->mapTo(w.data(), QPoint(0, 0)), w->btnAgregarTodos->size()));
    tecla(Qt::Key_Space);
    EXPECT_EQ(w->gridAlbaranesSeleccionados->topLevelItemCount(), 2);
    for (int i = 0; i < 10 && enfocado() != "gridAlbaranesSeleccionados"; ++i)
        tecla(Qt::Key_Return);
    ASSERT_EQ(enfocado(), "gridAlbaranesSeleccionados");
    QApplication::processEvents();
    EXPECT_EQ(marco->geometry().size(), w->gridAlbaranesSeleccionados->size());
    tecla(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(m::ultima().texto.toStdString(), "Factura nº 2600001 creada correctamente.\n¿Desea imprimirla ahora?");
    EXPECT_EQ(campo("SELECT \"Persona Contacto\" || '/' || \"Observaciones\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?",
                    2600001)
                  .toString(),
              "Luis/Urgente");
}

// Tab and Enter walk the same order, here and in "Facturación General": from the customer box
// each goes to the contact box and on through the pages; Shift+Tab comes back as Esc does.
TEST_F(FacturarCliente, TabAndEnterWalkTheSameOrderHereAndInTheGeneralInvoicing)
{
    for (bool general : {false, true}) {
        SCOPED_TRACE(general ? "Facturación General" : "Facturar un cliente");
        QStringList caminos[2];
        for (int i = 0; i < 2; ++i) {
            delete w.data();
            auto *todo = general ? new ventas::frmFacturarTodo : nullptr;
            w = todo ? todo : new frmFacturarCliente;
            w->NombreDocumento = &schema::tipo_documento(schema::Tipo::FacturasVenta);
            prueba::muestra_activa(w, QSize(1000, 720));
            w->setFocus();
            if (todo) {
                // The first customer with notes proposed, the focus on its boxes.
                QTest::keyClick(todo->btnIniciar, Qt::Key_Space);
                QApplication::processEvents();
            } else {
                tecla(Qt::Key_D, Qt::ControlModifier);
                teclea("26");
                prueba::intro(4);
                teclea("3");
            }
            const Qt::Key paso = i == 0 ? Qt::Key_Return : Qt::Key_Tab;
            for (int n = 0; n < 26; ++n) {
                tecla(paso);
                caminos[i] << enfocado();
            }
            for (int n = 0; n < 5; ++n) {
                tecla(i == 0 ? Qt::Key_Escape : Qt::Key_Backtab, i == 0 ? Qt::NoModifier : Qt::ShiftModifier);
                caminos[i] << enfocado();
            }
            m::responde_con([](m::Caja &) { return int(No); });
        }
        if (!general) {
            EXPECT_EQ(caminos[0].value(0), "bdCampo2");
        }
        EXPECT_EQ(caminos[1].join(QLatin1Char(' ')).toStdString(), caminos[0].join(QLatin1Char(' ')).toStdString());
    }
}

// Esc in the series box abandons the invoice; Esc in the date box does so only when no invoice is
// being prepared, and otherwise goes back to the number; F4 and the search button open one search.
TEST_F(FacturarCliente, EscInTheSeriesBoxCancelsAndInTheDateBoxGoesBack)
{
    abre();
    w->setFocus();
    tecla(Qt::Key_D, Qt::ControlModifier);
    prueba::intro(2);
    ASSERT_EQ(enfocado(), "bdCampo1");
    tecla(Qt::Key_Escape);
    EXPECT_EQ(enfocado(), "bdCampo0");
    EXPECT_TRUE(w->Nuevo);
    tecla(Qt::Key_Escape);
    ASSERT_EQ(enfocado(), "bdCampo24");
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->Nuevo);
    EXPECT_TRUE(w->bdCampo(24)->text().isEmpty());
    for (int i : {3, 4, 6, 8}) {
        ASSERT_TRUE(w->btnBuscar(i)) << i;
        EXPECT_FALSE(w->btnBuscar(i)->isEnabled()) << i;
        EXPECT_EQ(w->btnBuscar(i)->width(), w->btnBuscar(i)->minimumWidth());
        EXPECT_GE(w->btnBuscar(i)->width(), w->btnBuscar(i)->fontMetrics().horizontalAdvance("...") + 8);
    }
    EXPECT_EQ(w->btnBuscar(4)->toolTip(), "Busca un cliente");
    EXPECT_EQ(w->btnBuscar(8)->toolTip(), "Busca una forma de pago");
}

// The toolbar's hints in the document's words, the resting one between the buttons; for sales
// notes the same with their singular. F12 finishes the invoice, as the resting hint says.
TEST_F(FacturarCliente, TheToolbarHintsNameTheDocumentAndF12Finishes)
{
    QLabel panel;
    establece_panel_mensaje(&panel);
    const std::shared_ptr<void> sin_panel(nullptr, [](void *) { establece_panel_mensaje(nullptr); });
    const struct {
        const char *tipo, *singular;
    } casos[] = {{"Facturas de Venta", "Factura de Venta"}, {"Notas de Venta", "Nota de Venta"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        w = new frmFacturarCliente;
        w->NombreDocumento = schema::tipo_documento_de(QString::fromUtf8(c.tipo));
        w->resize(900, 700);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QToolBar *b = w->toolFichero;
        const QString s = QString::fromUtf8(c.singular);
        EXPECT_EQ(prueba::pista_barra(b, prueba::centro_boton(b, "guardar")), "Guarda los datos del " + s + " actual en disco.");
        EXPECT_EQ(prueba::pista_barra(b, prueba::centro_boton(b, "cancelar")), "Cancela el proceso de añadir o modificar un " + s);
        EXPECT_EQ(prueba::pista_barra(b, prueba::centro_boton(b, "añadir")), "Permite añadir un " + s + " nuevo.");
        EXPECT_EQ(prueba::pista_barra(b, prueba::centro_boton(b, "ayuda")), "Ayuda.");
        EXPECT_EQ(prueba::pista_barra(b, prueba::centro_boton(b, "salir")), "Cierra esta ventana y vuelve al menu principal.");
        EXPECT_EQ(prueba::pista_barra(b, b->width() - 3), "F12  Terminar Factura");
        EXPECT_EQ(prueba::pista_barra(b, 2), "F12  Terminar Factura");
        QStringList barra;
        for (QAction *a : b->actions())
            barra << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        EXPECT_EQ(barra.join(' '), "| guardar cancelar | añadir | ayuda salir");
        EXPECT_EQ(w->tabFichero->tabText(3), c.singular[0] == 'F' ? "&Recibos" : "Co&bros");
        delete w.data();
    }
    abre();
    prepara();
    w->bdCampo(4)->setFocus();
    m::limpia();
    tecla(Qt::Key_F12);
    EXPECT_EQ(m::ultima().texto.toStdString(), "Factura nº 2600001 creada correctamente.\n¿Desea imprimirla ahora?");
    EXPECT_FALSE(w->Nuevo);
}

// The mouse resting on a toolbar button keeps that button's hint, though a box with a hint has the focus.
TEST_F(FacturarCliente, AToolbarButtonsHintStandsWhileTheMouseRestsOnIt)
{
    QLabel panel;
    establece_panel_mensaje(&panel);
    const std::shared_ptr<void> sin_panel(nullptr, [](void *) { establece_panel_mensaje(nullptr); });
    abre();
    prepara();
    w->bdCampo(4)->setFocus();
    QToolBar *b = w->toolFichero;
    const struct {
        const char *clave, *pista;
    } casos[] = {{"guardar", "Guarda los datos del Factura de Venta actual en disco."},
                 {"añadir", "Permite añadir un Factura de Venta nuevo."}};
    for (const auto &c : casos) {
        const int x = prueba::centro_boton(b, c.clave);
        QTest::mouseMove(b, QPoint(x, b->height() / 2));
        prueba::pista_barra(b, x);
        QTest::qWait(600);
        EXPECT_EQ(texto_mensaje().toStdString(), c.pista);
    }
    QTest::mouseMove(w->bdCampo(24));
    QTest::qWait(600);
    EXPECT_NE(texto_mensaje().toStdString(), casos[1].pista);   // off the bar, the box's hint again
}

// The invoice never leaves its series: an empty number takes the series' next one; a number
// taken is said when its box is left and the next free one proposed, in both invoicing windows.
TEST_F(FacturarCliente, TheNumberStaysInItsSeriesAndATakenOneIsSaidOnLeavingItsBox)
{
    documento("Facturas de Venta", 2600001, QDate(2026, 3, 2), "Cliente", 4, {{"A1", 1, 10, 0, 21}});
    abre();
    prepara();
    EXPECT_EQ(w->bdCampo(0)->text(), "00002");
    w->bdCampo(0)->clear();
    m::limpia();
    tecla(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(m::ultima().texto.toStdString(), "Factura nº 2600002 creada correctamente.\n¿Desea imprimirla ahora?");
    EXPECT_EQ(bd->scalar("SELECT group_concat(\"Numero\") FROM \"Cabecera Facturas de Venta\"").toString(), "2600001,2600002");
    EXPECT_EQ(bd->scalar("SELECT group_concat(\"Factura\") FROM (SELECT DISTINCT \"Factura\" FROM \"Recibos de Clientes\")").toString(),
              "2600002");

    for (const bool general : {false, true}) {
        SCOPED_TRACE(general);
        delete w.data();
        if (general)
            w = new ventas::frmFacturarTodo;
        else
            w = new frmFacturarCliente;
        w->NombreDocumento = &schema::tipo_documento(schema::Tipo::FacturasVenta);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->setFocus();
        tecla(Qt::Key_D, Qt::ControlModifier);
        escribe(24, "26");
        m::limpia();
        escribe(0, "2");
        EXPECT_EQ(m::ultima().texto, general ? "La factura de venta nº 2600002 ya existe." : "La Factura de Venta nº 2600002 ya existe.");
        EXPECT_EQ(w->bdCampo(0)->text(), "00003");
        EXPECT_TRUE(w->Nuevo);
        m::limpia();
        escribe(0, "");
        EXPECT_EQ(w->bdCampo(0)->text(), "00003");
        EXPECT_TRUE(m::registro().isEmpty());
    }
}

// Closing by the close box with an invoice in hand asks as "Salir" does: Cancel keeps it, No drops
// it, Yes invoices it; a refused invoice keeps the window.
TEST_F(FacturarCliente, TheCloseBoxAsksAboutAnInvoiceInHand)
{
    const struct {
        int respuesta;
        bool elige, abierta;
        int facturas;
    } casos[] = {{Cancelar, true, true, 0}, {No, true, false, 0}, {Si, false, true, 0}, {Si, true, false, 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta);
        abre();
        w->setFocus();
        tecla(Qt::Key_D, Qt::ControlModifier);
        escribe(24, "26");
        escribe(4, "3");
        if (c.elige)
            QTest::mouseClick(w->btnAgregarTodos, Qt::LeftButton);
        w->comOpcionesImpresion->setCurrentText("No");
        m::limpia();
        m::responde(c.respuesta);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->close();
        QApplication::processEvents();
        ASSERT_FALSE(m::registro().isEmpty());
        EXPECT_EQ(m::registro()[0].texto, "La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        EXPECT_EQ(!w.isNull(), c.abierta);
        EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), c.facturas);
        if (w)
            w->cancelar();
        delete w.data();
    }
}

// The customer's postal code as five digits; the commission reads 0,00 while no note is chosen.
TEST_F(FacturarCliente, ThePostalCodeHasFiveDigitsAndTheCommissionStartsAtZero)
{
    bd->execute("UPDATE \"Clientes\" SET \"Codigo Postal\" = 8001 WHERE \"Codigo\" = 3");
    abre();
    w->setFocus();
    tecla(Qt::Key_D, Qt::ControlModifier);
    escribe(24, "26");
    escribe(4, "3");
    EXPECT_EQ(w->bdCampo(13)->text(), "08001");
    EXPECT_EQ(w->etiImportes[0]->text(), "0,00");
    escribe(4, "4");
    EXPECT_TRUE(w->bdCampo(13)->text().isEmpty());
}

} // namespace
