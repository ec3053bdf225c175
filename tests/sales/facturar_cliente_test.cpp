// The customer invoicing window driven offscreen: a customer's two pending notes all added and
// saved as one invoice with a line per note, the notes marked and the collections written.
#include "sales/frmFacturarCliente.h"
#include "sales/frmFacVentas.h"
#include "sales/frmVentanasVentas.h"

#include "platform/settings/settings.h"
#include "printing/formato.h"
#include "printing/ventanas/impresora.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "support/empresa_prueba.h"
#include "support/ventana_documento.h"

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
        w->NombreDocumento = "Facturas de Venta";
        w->resize(900, 700);
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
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
    w->NombreDocumento = "Facturas de Venta";
    w->resize(900, 700);
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->windowTitle(), "Facturar un cliente");
    w->setFocus();
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(w->Nuevo);
    escribe(24, "26");
    EXPECT_EQ(w->bdCampo(0)->text(), "00001");
    escribe(4, "3");
    EXPECT_EQ(w->bdCampo(2)->text(), "Ana");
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
    EXPECT_EQ(campo("SELECT \"Persona Contacto\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", n).toString(), "Ana");
    EXPECT_FLOAT_EQ(campo("SELECT \"Gastos\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", n).toFloat(), 5);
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
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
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

} // namespace
