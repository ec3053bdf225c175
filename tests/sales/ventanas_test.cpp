// The sales documents window driven through the keyboard offscreen: a delivery note typed with a
// tariff, an offer and a discount of the table, saved with its stock; edits by difference, delete,
// duplicate, refused saves, another workstation's change, the window's own messages, the price and
// discount pickers of the grid and a note started from a machine.
#include "sales/frmDocVentas.h"
#include "sales/frmFacVentas.h"
#include "sales/frmVentanasVentas.h"

#include "calculations/totales.h"
#include "support/empresa_prueba.h"
#include "platform/settings/settings.h"
#include "services/errores.h"
#include "services/frmSerieNumero.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/mensajes_cajas.h"
#include "services/ventanas/ventanas.h"
#include "platform/desktop/type_ahead.h"
#include "support/cajas_vistas.h"
#include "support/ficha_alta.h"
#include "support/mecanografo.h"
#include "support/otro_proceso.h"
#include "support/teclado.h"
#include "support/ventana_documento.h"
#include "support/raton.h"
#include "document_windows/frmTarifaDescuento.h"
#include "service/frmMaquinas.h"
#include "services/busquedas.h"
#include "shell/ventanas/despacho.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <span>

using namespace servicios;
namespace m = servicios::mensajes_prueba;
using namespace documentos;
using namespace calculos;
using namespace ventanas_documento;
using ventas::frmDocVentas;

namespace {

const QString AV = QStringLiteral("Albaranes de Venta");

using prueba::cuando_aparezca;

class VentanaVentas : public ::testing::Test, public prueba::Empresa {
protected:
    QString anterior;
    QPointer<frmDocVentas> w;

    void SetUp() override
    {
        anterior = QDir::currentPath();
        abre_empresa();
        QDir::setCurrent(carpeta.path());
        G.MonedaDual = false;
        G.SerieBActiva = false;
        m::activa();
        m::limpia();
        m::responde_con([](m::Caja &c) { return c.texto.startsWith(QStringLiteral("El ")) && c.botones == Botones::SiNo ? int(No) : 0; });
        inserta("Tipos de Impuestos", {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
        articulo("A1", "Tornillo", {{"PVP 1", 10.0f}, {"PVP 3", 8.0f}, {"Tipo Impuesto", 1}, {"Stock", 20.0}, {"Tabla Descuento", 7}});
        articulo("O1", "Oferta", {{"PVP 1", 9.0f}, {"PVP 3", 9.0f}, {"Tipo Impuesto", 1}, {"Stock", 10.0}, {"Oferta", 1}});
        articulo("A2", "Tuerca", {{"PVP 1", 2.0f}, {"PVP 3", 2.5f}, {"Tipo Impuesto", 1}, {"Stock", 30.0}});
        inserta("Ofertas", {{"Codigo", 1}, {"Importe", 5.0f}, {"Dia Semana", 0}});
        if (bd->scalar("SELECT COUNT(*) FROM \"Tabla Descuentos\"").toInt() == 0)
            inserta("Tabla Descuentos", {});
        bd->execute("UPDATE \"Tabla Descuentos\" SET \"C37\" = 12");
        cliente(1, "Cliente Uno", {{"Tarifa", 3}, {"Tabla Descuento", 3}, {"Domicilio", "Calle Mayor 1"}, {"Aviso", "Paga tarde"}});
    }
    void TearDown() override
    {
        delete w.data();
        m::limpia();
        cierra_empresa();
        QDir::setCurrent(anterior);
    }

    frmDocVentas *abre(const QString &tipo = AV)
    {
        w = new frmDocVentas(tipo);
        prueba::muestra_activa(w, {1000, 700});
        QTest::qWait(20);
        return w;
    }
    // A new document in a window of its type (a note or an invoice) opened for it.
    void nuevo(const QString &tipo)
    {
        delete w.data();
        w = tipo == AV ? new frmDocVentas(tipo) : new ventas::frmFacVentas(tipo);
        prueba::muestra_activa(w, {1000, 700});
        ctrl(w, Qt::Key_D);
        ASSERT_TRUE(w->Añadiendo);
    }
    double stock(const QString &ref)
    {
        return bd->scalar("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = ?", {ref}).toDouble();
    }
    static void ctrl(QWidget *v, Qt::Key k) { QTest::keyClick(v, k, Qt::ControlModifier); }
    // Leaves a header box as the user does: focus in, type, Tab out.
    void escribe_caja(int i, const QString &texto)
    {
        prueba::escribe_caja(qobject_cast<QLineEdit *>(w->bdCampo(i)), texto);
        QTest::qWait(5);
    }
    // Types into the current cell through the floating editor and confirms with Enter.
    void escribe_celda(int fila, int columna, const QString &texto) { prueba::escribe_celda(w->gridArticulos, fila, columna, texto); }
    QString celda(int f, int c) { return w->gridArticulos->modelo()->texto(f, c); }
    // A cell that opens on a double click (the rates), typed over and confirmed with Enter.
    void escribe_celda_doble_clic(int fila, int columna, const QString &texto)
    {
        RejillaLineas *g = w->gridArticulos;
        g->setFocus();
        g->situa(fila, columna);
        QApplication::processEvents();
        prueba::doble_clic(g->viewport(), g->visualRect(g->currentIndex()).center());
        ASSERT_TRUE(g->editando());
        g->txtEdit->selectAll();
        QTest::keyClicks(g->txtEdit, texto);
        QTest::keyClick(g->txtEdit, Qt::Key_Return);
        QApplication::processEvents();
    }

    // A delivery note of three lines: tariff 3 with the table's 12 % on A1, the offer's fixed
    // price on O1, and a comment line.
    // A new document of customer 1 with the keyboard on its first line's code; the boxes from then
    // on shown on screen.
    void nuevo_con_cajas_en_pantalla()
    {
        ctrl(w, Qt::Key_D);
        escribe_caja(4, "1");
        w->gridArticulos->setFocus();
        w->gridArticulos->situa(0, 0);
        QApplication::processEvents();
        m::activa(false);
    }
    // A new invoice in the program's MDI area, on the first cell of its grid, the boxes on screen.
    void nueva_factura_en_el_area()
    {
        m::activa();
        w = new ventas::frmFacVentas(QStringLiteral("Facturas de Venta"));
        muestra_ventana(w);
        QTest::qWait(20);
        nuevo_con_cajas_en_pantalla();
        m::limpia();
    }
    void escribe_albaran()
    {
        ctrl(w, Qt::Key_D);
        ASSERT_TRUE(w->Añadiendo);
        escribe_caja(4, "1");
        EXPECT_EQ(m::ultima().texto, "AVISO: Paga tarde");
        EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(12))->text(), "Calle Mayor 1");
        escribe_celda(0, 0, "A1");
        EXPECT_EQ(w->gridArticulos->columna(), 3);
        escribe_celda(0, 3, "2");
        ctrl(w->gridArticulos, Qt::Key_N);
        escribe_celda(1, 0, "O1");
        escribe_celda(1, 3, "3");
        ctrl(w->gridArticulos, Qt::Key_N);
        escribe_celda(2, 1, "Comentario");
    }
};

// What a window's hook of the line grid throws is shown by the error routine, and the grid goes on.
TEST_F(VentanaVentas, AFailingHookOfTheLineGridIsShownByTheErrorRoutine)
{
    Documento d(tipo_documento(AV));
    d.pon_lineas({LineaDocumento()});
    RejillaLineas g(new ModeloLineas(d, {{QStringLiteral("Artículo"), CampoLinea::Articulo, 1400, 13, false, {}}}));
    g.al_confirmar = [](int, int, const QString &, bool) { throw db::Error(3021, QStringLiteral("No hay registro activo.")); };
    g.al_f4 = [](int, int) -> bool { throw db::Error(3022, QStringLiteral("Valor duplicado.")); };
    g.show();
    g.situa(0, 0);
    m::limpia();
    QTest::keyClicks(&g, "A");
    QTest::keyClick(g.txtEdit, Qt::Key_Return);
    QTest::keyClick(&g, Qt::Key_F4);
    ASSERT_EQ(m::registro().size(), 2);
    EXPECT_EQ(m::registro()[0].texto, texto_error_general(3021, QStringLiteral("No hay registro activo.")));
    EXPECT_EQ(m::registro()[1].texto, texto_error_general(3022, QStringLiteral("Valor duplicado.")));
}

TEST_F(VentanaVentas, ADeliveryNoteTypedThroughTheKeyboardIsSavedWithItsStockAndTotals)
{
    abre();
    escribe_albaran();
    EXPECT_EQ(celda(0, 4), "8,00");
    EXPECT_EQ(celda(0, 5), "12,00");
    EXPECT_EQ(celda(0, 7), "21");
    EXPECT_EQ(celda(1, 4), "5,00");
    EXPECT_EQ(celda(0, 6), "14,08");   // 2 x 8 less 12 %
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const qint32 n = w->documento().numero();
    EXPECT_EQ(bd->scalar("SELECT \"Cliente\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = ?", {n}).toInt(), 1);
    EXPECT_EQ(bd->scalar("SELECT \"Domicilio\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = ?", {n}).toString(),
              "Calle Mayor 1");
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ?", {n}).toInt(), 3);
    EXPECT_EQ(bd->scalar("SELECT \"Descripcion\" FROM \"Lineas Albaranes de Venta\" WHERE \"Linea\" = 3").toString(), "Comentario");
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Descuento\" FROM \"Lineas Albaranes de Venta\" WHERE \"Linea\" = 1").toFloat(), 12);
    EXPECT_DOUBLE_EQ(stock("A1"), 18);
    EXPECT_DOUBLE_EQ(stock("O1"), 7);
    // The window shows what the stored document's totals are.
    EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), componente_total_documento(n, AV, {}, "Total"));
    EXPECT_EQ(w->panelTotales->etiImportes[5]->text(), componente_total_documento(n, AV, {}, "Base Imponible"));
    EXPECT_EQ(w->panelTotales->etiImportes[1]->text(), "31,00");
}

// The panel shows the totals core's figures, and they add up: 21 % of 94,50 is 19,845, which the
// total takes as 19,85; surcharge rates show as typed, and a surcharge on a line without VAT has a
// row of its own after the empty first row.
// "4. Utiles" from the keyboard: its access key puts the focus on "Nueva Tarifa:", Enter walks on to
// "Procesar", "Convertir" and back to the list of targets.
TEST_F(VentanaVentas, TheToolsPageIsReachedAndWalkedWithTheKeyboard)
{
    abre(QStringLiteral("Presupuestos de Venta"));
    escribe_albaran();
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->texTarifa);
    QStringList camino;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        camino << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(camino.join(','), "btnTarifa,comConvertir,btnConvertir") << camino.join(',').toStdString();
}

TEST_F(VentanaVentas, ThePanelShowsTheFiguresOfTheTotalsCoreAndTheSurchargeRows)
{
    articulo("P23", "Uno", {{"PVP 3", 23.0f}, {"Tipo Impuesto", 1}});
    articulo("P46", "Dos", {{"PVP 3", 46.5f}, {"Tipo Impuesto", 1}});
    articulo("P25", "Tres", {{"PVP 3", 25.0f}, {"Tipo Impuesto", 1}});
    abre();
    ctrl(w, Qt::Key_D);
    escribe_caja(4, "1");
    const char *codigos[] = {"P23", "P46", "P25"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            ctrl(w->gridArticulos, Qt::Key_N);
        escribe_celda(i, 0, codigos[i]);
        escribe_celda(i, 3, "1");
    }
    const PanelTotales *p = w->panelTotales;
    EXPECT_EQ(p->etiImportes[5]->text(), "94,50");
    EXPECT_EQ(p->etiImportes[6]->text(), "19,85");
    EXPECT_EQ(p->etiImportes[8]->text(), "114,35");
    EXPECT_EQ(p->gridBases->item(0, 2)->text(), "19,85");

    escribe_celda_doble_clic(0, 8, "5,2");
    EXPECT_EQ(p->gridBases->item(1, 3)->text(), "5,2");
    EXPECT_EQ(p->gridBases->item(1, 0)->text(), "23,00");
    for (int i = 0; i < 3; ++i)
        escribe_celda_doble_clic(i, 7, "0");
    escribe_celda_doble_clic(2, 8, "1,4");
    // Every line exempt: the base has its row at rate 0 and is the sum of bases; the surcharges
    // get rows of their own.
    ASSERT_GE(p->gridBases->rowCount(), 3);
    ASSERT_NE(p->gridBases->item(0, 0), nullptr);
    EXPECT_EQ(p->gridBases->item(0, 0)->text(), "94,50");
    EXPECT_EQ(p->gridBases->item(0, 1)->text(), "0");
    EXPECT_EQ(p->gridBases->item(0, 2)->text(), "0,00");
    EXPECT_EQ(p->etiImportes[5]->text(), "94,50");
    EXPECT_EQ(p->etiImportes[6]->text(), "0,00");
    EXPECT_EQ(p->gridBases->item(1, 3)->text(), "5,2");
    EXPECT_EQ(p->gridBases->item(2, 3)->text(), "1,4");
    EXPECT_EQ(p->gridBases->item(2, 4)->text(), "0,35");
}

// A typed price is rounded as the single it is read into: 0,525 is 0,53, as the totals take it.
TEST_F(VentanaVentas, ATypedPriceIsRoundedAsTheSingleItIs)
{
    abre();
    ctrl(w, Qt::Key_D);
    escribe_caja(4, "1");
    escribe_celda(0, 0, "A2");
    escribe_celda(0, 3, "1");
    escribe_celda(0, 4, "0,525");
    EXPECT_EQ(celda(0, 4), "0,53");
    EXPECT_FLOAT_EQ(w->documento().linea(0).precio, 0.53f);
    EXPECT_EQ(w->panelTotales->etiImportes[1]->text(), "0,53");
}

TEST_F(VentanaVentas, PrintingANoteBeingWrittenAsksToSaveItFirst)
{
    abre();
    escribe_albaran();
    ctrl(w, Qt::Key_I);
    EXPECT_EQ(m::ultima().texto,
              "No existe ningun Albaran de Venta activa.\nDebe de guardar la Albaran de Venta que se está creando.");
    EXPECT_TRUE(w->Añadiendo);
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    // A stored note goes to the print dialog, which says the type has no format yet.
    m::limpia();
    ctrl(w, Qt::Key_I);
    EXPECT_TRUE(m::ultima().texto.startsWith("No hay ningún formato de impresión para Albaranes de Venta.")) << m::ultima().texto.toStdString();
}

TEST_F(VentanaVentas, EditingAQuantityMovesTheDifferenceAndDeletingGivesTheStockBack)
{
    abre();
    escribe_albaran();
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo);
    escribe_celda(0, 3, "5");
    EXPECT_TRUE(w->Modificado);
    ctrl(w, Qt::Key_G);
    EXPECT_FALSE(w->Modificado);
    EXPECT_DOUBLE_EQ(stock("A1"), 15);
    m::responde(Si);
    ctrl(w, Qt::Key_M);
    const QString serie = QDate::currentDate().toString("yy");
    EXPECT_EQ(m::ultima().texto, "Confirma la eliminación  del Albaran de Venta\n nº " + serie + "/00001 de fecha " +
                                     QDate::currentDate().toString("dd-MM-yyyy"));
    EXPECT_DOUBLE_EQ(stock("A1"), 20);
    EXPECT_DOUBLE_EQ(stock("O1"), 10);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\"").toInt(), 0);
    EXPECT_FALSE(w->HayRegistros);
    EXPECT_FALSE(w->gridArticulos->isEnabled());
}

TEST_F(VentanaVentas, DuplicatingTakesANewNumberAndTheStockAgain)
{
    abre();
    escribe_albaran();
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo);
    const qint32 n = w->documento().numero();
    cuando_aparezca<frmPreguntaSerieNumero>([](frmPreguntaSerieNumero *d) { d->aceptar(); });
    m::responde(No);   // "¿Desea comprobarlo ahora?"
    w->boton("duplicar")->trigger();
    EXPECT_TRUE(m::ultima().texto.startsWith("Proceso terminado con éxito.\nSe ha generado el Albarán de Venta con número "));
    EXPECT_EQ(m::ultima().titulo, "Nuevo Documento");
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ?", {n + 1}).toInt(), 3);
    EXPECT_DOUBLE_EQ(stock("A1"), 16);
    EXPECT_EQ(w->documento().numero(), n);   // the window stays on the document it showed
}

TEST_F(VentanaVentas, ARefusedSaveKeepsTheEdits)
{
    cabecera(AV, 1500001, 2, {{"Cliente", 1}, {"Fecha", QDate(2024, 1, 2)}});
    abre();
    ctrl(w, Qt::Key_D);
    escribe_celda(0, 0, "A1");
    ctrl(w, Qt::Key_G);
    EXPECT_EQ(m::ultima().texto, "Cliente:. Campo a rellenar obligatorio.");
    EXPECT_TRUE(w->Añadiendo);
    EXPECT_EQ(celda(0, 0), "A1");
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\"").toInt(), 1);
    // The change question answered Yes with a refused save: the window stays on the new document.
    m::responde(Si);
    ctrl(w, Qt::Key_Left);
    EXPECT_EQ(m::registro().at(m::registro().size() - 2).texto,
              "El Albaran de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    EXPECT_TRUE(w->Añadiendo);
    EXPECT_EQ(celda(0, 0), "A1");
}

// A prompt-payment discount over 100 % typed into a delivery note or an invoice is refused with a
// box, the box given back with what was typed and the total as it was; a discount that can stand
// is saved.
TEST_F(VentanaVentas, ADiscountOver100IsRefusedAndTheBoxGivenBack)
{
    for (const QString &tipo : {AV, QStringLiteral("Facturas de Venta")}) {
        SCOPED_TRACE(tipo.toStdString());
        nuevo(tipo);
        escribe_caja(4, "1");
        escribe_celda(0, 0, "A2");
        escribe_celda(0, 3, "5");
        const QString total = w->panelTotales->etiImportes[8]->text();
        ASSERT_EQ(total, "15,13");   // 5 x 2,50 and 21 %
        m::limpia();
        auto *dto = qobject_cast<QLineEdit *>(w->bdCampo(20));
        escribe_caja(20, "150");
        QTest::qWait(20);
        ASSERT_EQ(m::registro().size(), 1);
        EXPECT_EQ(m::ultima().texto, "El descuento no puede ser mayor del 100 %.");
        EXPECT_EQ(QApplication::focusWidget(), dto);
        EXPECT_EQ(dto->text(), "150,00");
        EXPECT_EQ(dto->selectedText(), dto->text());
        EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), total);
        escribe_caja(20, "10");
        QTest::qWait(20);
        EXPECT_EQ(m::registro().size(), 1);
        EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), "13,61");
        ctrl(w, Qt::Key_G);
        ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
        EXPECT_FLOAT_EQ(bd->scalar(QStringLiteral("SELECT \"Descuento PP\" FROM \"Cabecera %1\" WHERE \"Numero\" = ?").arg(tipo),
                                   {w->documento().numero()})
                            .toFloat(),
                        10.0f);
    }
}

// A line discount over 100 % is refused in the cell, in a note and an invoice; a price typed with
// its thousands points is that price.
TEST_F(VentanaVentas, ALineDiscountOver100IsRefusedAndAPriceReadWithItsThousandsPoints)
{
    for (const QString &tipo : {AV, QStringLiteral("Facturas de Venta")}) {
        SCOPED_TRACE(tipo.toStdString());
        nuevo(tipo);
        escribe_caja(4, "1");
        escribe_celda(0, 0, "A2");
        escribe_celda(0, 3, "1");
        escribe_celda(0, 4, "10");
        ctrl(w->gridArticulos, Qt::Key_N);
        escribe_celda(1, 0, "A2");
        escribe_celda(1, 3, "1");
        escribe_celda(1, 4, "20");
        m::limpia();
        prueba::descuento_de_linea_rechazado(w->gridArticulos, 1, 5);
        EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), "33,88");   // (10 + 18) x 1,21
        ctrl(w->gridArticulos, Qt::Key_N);
        escribe_celda(2, 0, "A2");
        escribe_celda(2, 3, "1");
        escribe_celda(2, 4, "1.000.000,01");
        EXPECT_EQ(celda(2, 4), "1.000.000,01");
        EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), "1.210.033,89");   // (28 + 1.000.000,01) x 1,21
        // A separator the figure cannot take is said and the editor given back as it was before the
        // typing; Esc keeps the price.
        RejillaLineas *g = w->gridArticulos;
        g->situa(2, 4);
        QTest::keyClicks(g, "1");
        QTest::keyClicks(g->txtEdit, ".00.");
        EXPECT_EQ(m::ultima().texto, TextoSeparadorRechazado);
        EXPECT_EQ(g->txtEdit->selectedText(), "1.000.000,01");
        QTest::keyClick(g->txtEdit, Qt::Key_Escape);
        EXPECT_EQ(celda(2, 4), "1.000.000,01");
        ctrl(w, Qt::Key_G);
        ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
        const auto linea = [&](int n, const char *campo) {
            return bd->scalar(QStringLiteral("SELECT \"%1\" FROM \"Lineas %2\" WHERE \"Numero\" = ? AND \"Linea\" = ?").arg(campo, tipo),
                              {w->documento().numero(), n}).toDouble();
        };
        EXPECT_DOUBLE_EQ(linea(2, "Descuento"), 10.0);
        EXPECT_DOUBLE_EQ(linea(3, "Precio"), 1000000.01);
    }
}

// Typed thousands are thousands in a line's price and in Gastos; a price the cell cannot take,
// typed or pasted, is refused in words and the cell's editor given back as it was before.
TEST_F(VentanaVentas, ThousandsTypedIntoAPriceAndGastosAreThousands)
{
    nuevo(AV);
    escribe_caja(4, "1");
    escribe_celda(0, 0, "A2");
    escribe_celda(0, 3, "1");
    escribe_celda(0, 4, "1.234.567");
    EXPECT_EQ(celda(0, 4), "1.234.567,00");
    ctrl(w->gridArticulos, Qt::Key_N);
    escribe_celda(1, 0, "A2");
    escribe_celda(1, 3, "1");
    escribe_celda(1, 4, "12.000");
    EXPECT_EQ(celda(1, 4), "12.000,00");
    RejillaLineas *g = w->gridArticulos;
    struct Caso { const char *texto; bool pegado; QString palabras; };
    const Caso rechazos[] = {
        {"1.23,", false, TextoSeparadorRechazado},
        {"1,234.", false, TextoSeparadorRechazado},
        {"-999.999.999.999", false, texto_limite_importe(2)},
        {"1,5e3", true, TextoSeparadorRechazado},
        {"-999.999.999.999,99", true, texto_limite_importe(2)},
    };
    for (const Caso &c : rechazos) {
        SCOPED_TRACE(c.texto);
        m::limpia();
        g->setFocus();
        g->situa(1, 4);
        if (c.pegado) {
            QTest::keyClick(g, Qt::Key_Return);
            ASSERT_TRUE(g->editando());
            g->txtEdit->selectAll();
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.texto));
            QTest::keyClick(g->txtEdit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(g, QString::fromUtf8(c.texto).left(1));
            ASSERT_TRUE(g->editando());
            QTest::keyClicks(g->txtEdit, QString::fromUtf8(c.texto).mid(1));
        }
        QApplication::processEvents();
        ASSERT_EQ(m::registro().size(), 1);
        EXPECT_EQ(m::ultima().texto, c.palabras);
        EXPECT_EQ(g->txtEdit->text(), "12.000,00");
        QTest::keyClick(g->txtEdit, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(celda(1, 4), "12.000,00");
    }
    escribe_caja(CajaGastos, "150.000");
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(CajaGastos))->text(), "150.000,00");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const auto linea = [&](int n) {
        return bd->scalar(QStringLiteral("SELECT \"Precio\" FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ? AND \"Linea\" = ?"),
                          {w->documento().numero(), n}).toDouble();
    };
    EXPECT_DOUBLE_EQ(linea(1), 1234567.0);
    EXPECT_DOUBLE_EQ(linea(2), 12000.0);
    EXPECT_DOUBLE_EQ(bd->scalar(QStringLiteral("SELECT \"Gastos\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = ?"),
                                {w->documento().numero()}).toDouble(), 150000.0);
}

// A price the cell wrote with its thousands points, edited by keys at the end of its whole part or
// in its middle, is the figure the cell then shows (a zero deleted from 1.000,00 leaves 100,00, one
// typed at its end 10.000,00), and that figure is stored.
TEST_F(VentanaVentas, APriceShownWithThousandsPointsEditedIsTheFigureShown)
{
    const QString FV = QStringLiteral("Facturas de Venta");
    struct Caso { int desde_el_final; Qt::Key tecla; const char *queda; double precio; };
    const Caso casos[] = {
        {4, Qt::Key_Backspace, "100,00", 100},   {5, Qt::Key_Delete, "100,00", 100},
        {3, Qt::Key_0, "10.000,00", 10000},      {5, Qt::Key_5, "10.500,00", 10500},
        {0, Qt::Key_Backspace, "1.000,0", 1000},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.queda);
        nuevo(FV);
        escribe_caja(4, "1");
        escribe_celda(0, 0, "A2");
        escribe_celda(0, 3, "1");
        escribe_celda(0, 4, "1000");
        ASSERT_EQ(celda(0, 4), "1.000,00");
        RejillaLineas *g = w->gridArticulos;
        g->situa(0, 4);
        QTest::keyClick(g, Qt::Key_Return);
        ASSERT_TRUE(g->editando());
        ASSERT_EQ(g->txtEdit->text(), "1.000,00");
        g->txtEdit->setCursorPosition(int(g->txtEdit->text().size()) - c.desde_el_final);
        m::limpia();
        QTest::keyClick(g->txtEdit, c.tecla);
        EXPECT_EQ(g->txtEdit->text(), QString::fromUtf8(c.queda));
        QTest::keyClick(g->txtEdit, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
        ctrl(w, Qt::Key_G);
        ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
        EXPECT_DOUBLE_EQ(bd->scalar(QStringLiteral("SELECT \"Precio\" FROM \"Lineas %1\" WHERE \"Numero\" = ?").arg(FV),
                                    {w->documento().numero()}).toDouble(),
                         c.precio);
    }
}

// A line's quantity and discount and the header's prompt-payment discount read what is typed or
// pasted as an amount box does: a figure they cannot take is refused in words and the box goes
// back to what it held; blanks around a pasted figure are no part of it; a discount stays within
// -100 % and 100 %. The document saved keeps what the boxes held.
TEST_F(VentanaVentas, AQuantityOrDiscountTheBoxCannotTakeLeavesItAsItWas)
{
    const QString FV = QStringLiteral("Facturas de Venta");
    nuevo(FV);
    escribe_caja(4, "1");
    escribe_celda(0, 0, "A2");
    escribe_celda(0, 3, "2");
    escribe_celda(0, 4, "10");
    escribe_celda(0, 5, "5");
    escribe_caja(20, "3");
    RejillaLineas *g = w->gridArticulos;
    auto *pp = qobject_cast<QLineEdit *>(w->bdCampo(20));
    ASSERT_EQ(celda(0, 3), "2,00");
    ASSERT_EQ(celda(0, 5), "5,00");
    ASSERT_EQ(pp->text(), "3,00");
    const QString total = w->panelTotales->etiImportes[8]->text();
    enum Caja { Cantidad = 3, Dto = 5, DtoPP = 20 };
    struct Caso { Caja caja; const char *texto; bool pegado; QString palabras; };
    const Caso casos[] = {
        // Typed up to the key refused (the keys after it are the next typing's).
        {Cantidad, "1.2.", false, TextoSeparadorRechazado},    {Cantidad, "1.23,", false, TextoSeparadorRechazado},
        {Cantidad, "1,234.", false, TextoSeparadorRechazado},  {Cantidad, "1,5e3", true, TextoSeparadorRechazado},
        {Cantidad, "1.2.3", true, TextoSeparadorRechazado},
        {Dto, "1.2.", false, TextoSeparadorRechazado},         {Dto, "1.23,", false, TextoSeparadorRechazado},
        {Dto, "1.23,4", true, TextoSeparadorRechazado},
        {Dto, "-999.999.999.99", false, texto_cifra_larga(14)},
        {Dto, "-999.999.999.999,99", true, texto_limite_importe(2)},
        {Dto, "-150", false, QStringLiteral("El descuento no puede ser menor del -100 %.")},
        {Dto, "1.000", false, QStringLiteral("El descuento no puede ser mayor del 100 %.")},
        {DtoPP, "1.2.", false, TextoSeparadorRechazado},       {DtoPP, "1.23,", false, TextoSeparadorRechazado},
        {DtoPP, "1,5e3", true, TextoSeparadorRechazado},       {DtoPP, "1.23,4", true, TextoSeparadorRechazado},
        {DtoPP, "-150", false, QStringLiteral("El descuento no puede ser menor del -100 %.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.caja) + " " + c.texto + (c.pegado ? " pasted" : ""));
        m::limpia();
        const QString texto = QString::fromUtf8(c.texto);
        QLineEdit *caja = pp;
        if (c.caja == DtoPP) {
            pp->setFocus();
            QApplication::processEvents();
            pp->selectAll();
        } else {
            g->setFocus();
            g->situa(0, c.caja);
            QTest::keyClick(g, Qt::Key_Return);
            ASSERT_TRUE(g->editando());
            caja = g->txtEdit;
            caja->selectAll();
        }
        const QString antes = caja->text();
        if (c.pegado) {
            QGuiApplication::clipboard()->setText(texto);
            QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(caja, texto);
        }
        QApplication::processEvents();
        const bool al_salir = c.palabras.startsWith(QStringLiteral("El descuento"));
        if (!al_salir) {
            // Refused as it is typed: the box shows what it held, and leaving it keeps that.
            ASSERT_EQ(m::registro().size(), 1);
            EXPECT_EQ(m::ultima().texto, c.palabras);
            EXPECT_EQ(caja->text(), antes);
        }
        if (c.caja == DtoPP)
            QTest::keyClick(caja, Qt::Key_Tab);
        else
            QTest::keyClick(caja, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(m::registro().size(), 1);
        EXPECT_EQ(m::ultima().texto, c.palabras);
        if (g->editando())
            QTest::keyClick(g->txtEdit, Qt::Key_Escape);
        if (c.caja == DtoPP && al_salir)
            escribe_caja(20, "3");
        EXPECT_EQ(celda(0, 3), "2,00");
        EXPECT_EQ(celda(0, 5), "5,00");
        EXPECT_EQ(pp->text(), "3,00");
        EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), total);
    }
    // Pasted with blanks around, a figure is that figure.
    m::limpia();
    g->setFocus();
    g->situa(0, 3);
    QTest::keyClick(g, Qt::Key_Return);
    g->txtEdit->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral(" 2,5 "));
    QTest::keyClick(g->txtEdit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(g->txtEdit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
    EXPECT_EQ(celda(0, 3), "2,50");
    pp->setFocus();
    pp->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("\t12,5 "));
    QTest::keyClick(pp, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(pp, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
    EXPECT_EQ(pp->text(), "12,50");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const auto linea = [&](const char *campo) {
        return bd->scalar(QStringLiteral("SELECT \"%1\" FROM \"Lineas %2\" WHERE \"Numero\" = ?").arg(campo, FV),
                          {w->documento().numero()}).toDouble();
    };
    EXPECT_DOUBLE_EQ(linea("Cantidad"), 2.5);
    EXPECT_DOUBLE_EQ(linea("Descuento"), 5.0);
    EXPECT_DOUBLE_EQ(bd->scalar(QStringLiteral("SELECT \"Descuento PP\" FROM \"Cabecera %1\" WHERE \"Numero\" = ?").arg(FV),
                                {w->documento().numero()}).toDouble(),
                     12.5);
}

// F4 on a line's discount with a refused figure in its editor: the figure is refused as Enter
// refuses it and stays out of the line; the list of discounts is not opened over it.
TEST_F(VentanaVentas, F4OnALineDiscountDoesNotWriteARefusedOne)
{
    nuevo(QStringLiteral("Facturas de Venta"));
    escribe_caja(4, "1");
    escribe_celda(0, 0, "A2");
    escribe_celda(0, 3, "1");
    escribe_celda(0, 4, "10");
    RejillaLineas *g = w->gridArticulos;
    const QString dto = celda(0, 5);
    for (const char *texto : {"150", "-101"}) {
        SCOPED_TRACE(texto);
        m::limpia();
        g->setFocus();
        g->situa(0, 5);
        QTest::keyClicks(g, QString::fromUtf8(texto).left(1));
        ASSERT_TRUE(g->editando());
        QTest::keyClicks(g->txtEdit, QString::fromUtf8(texto).mid(1));
        // A list opened over the figure would wait for an answer: it is closed.
        QTimer cierra;
        QObject::connect(&cierra, &QTimer::timeout, [] {
            for (QWidget *d : QApplication::topLevelWidgets())
                if (auto *lista = qobject_cast<frmTarifaDescuento *>(d); lista && lista->isVisible())
                    lista->btnCancelar->click();
        });
        cierra.start(50);
        QTest::keyClick(g->txtEdit, Qt::Key_F4);
        cierra.stop();
        QApplication::processEvents();
        ASSERT_EQ(m::registro().size(), 1);
        EXPECT_TRUE(m::ultima().texto.startsWith(QStringLiteral("El descuento no puede ser"))) << m::ultima().texto.toStdString();
        EXPECT_FLOAT_EQ(w->documento().linea(0).descuento, 0.0f);
        EXPECT_EQ(celda(0, 5), dto);
        ASSERT_TRUE(g->editando());
        QTest::keyClick(g->txtEdit, Qt::Key_Escape);
    }
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    EXPECT_DOUBLE_EQ(bd->scalar(QStringLiteral("SELECT \"Descuento\" FROM \"Lineas Facturas de Venta\"")).toDouble(), 0.0);
}

TEST_F(VentanaVentas, AnInvoicedNoteIsNotChangedOrDeleted)
{
    cabecera(AV, 1500001, 2, {{"Cliente", 1}, {"Facturado", true}, {"Fecha", QDate(2024, 1, 2)}});
    linea(AV, 1500001, 1, "A1", 1, 10, 0, 21);
    abre();
    EXPECT_TRUE(qobject_cast<QCheckBox *>(w->bdCampo(101))->isChecked());
    ctrl(w, Qt::Key_M);
    EXPECT_EQ(m::ultima().texto, "Imposible eliminar un albarán ya facturado.");
    escribe_celda(0, 3, "4");
    ctrl(w, Qt::Key_G);
    EXPECT_EQ(m::ultima().texto, "Imposible modificar un albarán ya facturado.");
    EXPECT_TRUE(w->Modificado);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Cantidad\" FROM \"Lineas Albaranes de Venta\"").toFloat(), 1);
}

// Ctrl+G with a refused line discount still in the cell's editor: the save is refused with the
// discount's words, the line keeps its discount, amount and TOTAL on screen as in the record, and
// the editor is given back with the figure; one that can stand is then saved.
TEST_F(VentanaVentas, ARefusedLineDiscountStaysOutOfTheLineWhenSaving)
{
    const QString FV = QStringLiteral("Facturas de Venta");
    nuevo(FV);
    escribe_caja(4, "1");
    escribe_celda(0, 0, "A2");
    escribe_celda(0, 3, "2");
    escribe_celda(0, 4, "10");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const qint32 n = w->documento().numero();
    const auto descuento = [&] {
        return bd->scalar(QStringLiteral("SELECT \"Descuento\" FROM \"Lineas %1\" WHERE \"Numero\" = ?").arg(FV), {n}).toDouble();
    };
    const QString dto = celda(0, 5), importe = celda(0, 6), total = w->panelTotales->etiImportes[8]->text();
    ASSERT_EQ(total, "24,20");   // 2 x 10 and 21 %
    m::limpia();
    RejillaLineas *g = w->gridArticulos;
    prueba::escribe_celda(g, 0, 5, QStringLiteral("150"));
    ASSERT_EQ(m::registro().size(), 1);
    ASSERT_TRUE(g->editando());
    QTest::keyClick(g->txtEdit, Qt::Key_G, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(m::registro().size(), 2);
    EXPECT_EQ(m::ultima().texto, "El descuento no puede ser mayor del 100 %.");
    EXPECT_EQ(celda(0, 5), dto);
    EXPECT_EQ(celda(0, 6), importe);
    EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), total);
    EXPECT_FLOAT_EQ(w->documento().linea(0).descuento, 0.0f);
    EXPECT_DOUBLE_EQ(descuento(), 0.0);
    ASSERT_TRUE(g->editando());
    EXPECT_EQ(QApplication::focusWidget(), g->txtEdit);
    EXPECT_EQ(g->txtEdit->selectedText(), "150");
    QTest::keyClicks(g->txtEdit, QStringLiteral("10"));
    QTest::keyClick(g->txtEdit, Qt::Key_G, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(w->Modificado) << m::ultima().texto.toStdString();
    EXPECT_DOUBLE_EQ(descuento(), 10.0);
    EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), "21,78");
}

TEST_F(VentanaVentas, AnotherWorkstationsChangeToTheSameDocumentIsNotOverwritten)
{
    cabecera(AV, 1500001, 2, {{"Cliente", 1}, {"Fecha", QDate(2024, 1, 2)}});
    linea(AV, 1500001, 1, "A1", 1, 10, 0, 21);
    abre();
    const QString fichero = carpeta.filePath("01.MDB");
    OtroProceso otro([&](const auto &) {
        auto b = db::Database::open(fichero);
        b->execute("UPDATE \"Lineas Albaranes de Venta\" SET \"Cantidad\" = 7");
        b->close();
        return 0;
    });
    ASSERT_EQ(otro.espera(), 0);
    escribe_celda(0, 4, "11");
    ctrl(w, Qt::Key_G);
    EXPECT_TRUE(m::ultima().texto.contains("Otra estación de trabajo ha modificado este documento"))
        << m::ultima().texto.toStdString();
    EXPECT_TRUE(w->Modificado);
    EXPECT_EQ(celda(0, 4), "11,00");
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Cantidad\" FROM \"Lineas Albaranes de Venta\"").toFloat(), 7);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Precio\" FROM \"Lineas Albaranes de Venta\"").toDouble(), 10);
}

// The number proposed when the note was begun is taken by another workstation before the save:
// the note takes the next one and the window says so and shows it.
TEST_F(VentanaVentas, ANumberAnotherWorkstationTookMeanwhileIsReplacedByTheNextAndSaid)
{
    abre();
    escribe_albaran();
    auto *serie = qobject_cast<QLineEdit *>(w->bdCampo(24));
    auto *contador = qobject_cast<QLineEdit *>(w->bdCampo(0));
    const QString s = serie->text(), c = contador->text();
    const qint32 propuesto = numero_de_textos(s, c);
    ASSERT_GT(propuesto % 100000, 0);
    const QString fichero = carpeta.filePath("01.MDB");
    OtroProceso otro([&](const auto &) {
        auto b = db::Database::open(fichero);
        b->execute("INSERT INTO \"Cabecera Albaranes de Venta\" (\"Numero\", \"Cliente\", \"Moneda\") VALUES (?, 1, 2)", {propuesto});
        b->close();
        return 0;
    });
    ASSERT_EQ(otro.espera(), 0);
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const QString siguiente = QStringLiteral("%1").arg(propuesto % 100000 + 1, 5, 10, QLatin1Char('0'));
    EXPECT_EQ(m::ultima().texto, "El número " + s + "/" + c + " ya lo ha usado otro puesto; el documento se ha guardado con el número " +
                                     s + "/" + siguiente + ".");
    EXPECT_EQ(w->documento().numero(), propuesto + 1);
    EXPECT_EQ(contador->text(), siguiente);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ?", {propuesto + 1}).toInt(), 3);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ?", {propuesto}).toInt(), 0);
}

TEST_F(VentanaVentas, RepricingByTariffAndTheToolsPage)
{
    cabecera(AV, 1500001, 2, {{"Cliente", 1}, {"Fecha", QDate(2024, 1, 2)}});
    linea(AV, 1500001, 1, "A1", 1, 10, 0, 21);
    linea(AV, 1500001, 2, "", 0, 0);
    linea(AV, 1500001, 3, "A2", 2, 1, 0, 21);
    abre();
    // The note has no machine: its label names nothing.
    EXPECT_EQ(w->etiNombre(3)->text(), "");
    EXPECT_EQ(w->btnConvertir->text(), "&Facturar");
    EXPECT_TRUE(w->btnServir->isHidden());   // only customer orders are served
    EXPECT_EQ(w->comConvertir->count(), 1);
    EXPECT_TRUE(w->btnConvertir->isEnabled());
    w->texTarifa->setText("12");
    w->btnTarifa->click();
    EXPECT_EQ(m::ultima().texto, "La tarifa ha de estar entre 1 y 9.");
    w->texTarifa->setText("3");
    w->btnTarifa->click();
    EXPECT_EQ(m::ultima().texto, "Tarifa actualizada.");
    EXPECT_EQ(celda(0, 4), "8,00");
    EXPECT_EQ(celda(2, 4), "2,50");
    EXPECT_TRUE(w->Modificado);
}

TEST_F(VentanaVentas, BrowsingAndTheChangeQuestion)
{
    cabecera(AV, 1500001, 2, {{"Cliente", 1}, {"Fecha", QDate(2024, 1, 2)}});
    cabecera(AV, 1500023, 2, {{"Cliente", 1}, {"Fecha", QDate(2015, 2, 1)}});
    abre();
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(24))->text(), "15");
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(0))->text(), "00023");
    ctrl(w, Qt::Key_Left);
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(0))->text(), "00001");
    ctrl(w, Qt::Key_Left);   // past the first: the first again
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(0))->text(), "00001");
    QTest::keyClick(w, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(0))->text(), "00023");
    escribe_caja(18, "nota");
    EXPECT_TRUE(w->Modificado);
    m::responde(Cancelar);
    ctrl(w, Qt::Key_Left);
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(0))->text(), "00023");
    EXPECT_TRUE(w->Modificado);
    // A new document keeps the shown series.
    m::responde(No);
    ctrl(w, Qt::Key_D);
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(0))->text(), "00024");
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(1))->text(), QDate::currentDate().toString("dd-MM-yyyy"));
}

TEST_F(VentanaVentas, ClosingWithChangesAsksAndCancelKeepsTheWindowOpen)
{
    cabecera(AV, 1500001, 2, {{"Cliente", 1}, {"Fecha", QDate(2024, 1, 2)}});
    abre();
    settings::remove("Opciones", "AnchoCol4DocVentas");
    qobject_cast<QCheckBox *>(w->bdCampo(100))->click();
    EXPECT_TRUE(w->Modificado);
    EXPECT_FALSE(w->bdCampo(0)->isEnabled());
    EXPECT_TRUE(w->boton("guardar")->isEnabled());
    m::responde(Cancelar);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(m::ultima().texto, "El Albaran de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    EXPECT_TRUE(settings::read("Opciones", "AnchoCol4DocVentas").isEmpty());
    m::responde(No);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(settings::read("Opciones", "AnchoCol4DocVentas").isEmpty());
    EXPECT_FALSE(bd->scalar("SELECT \"Garantia\" FROM \"Cabecera Albaranes de Venta\"").toBool());
}

TEST_F(VentanaVentas, AnArticleBelowItsMinimumStockIsToldAndTheCursorGoesToTheQuantity)
{
    articulo("S1", "Escaso", {{"PVP 1", 3.0f}, {"Tipo Impuesto", 1}, {"Stock", 1.0}, {"Stock Minimo", 5.0f}});
    abre();
    ctrl(w, Qt::Key_D);
    escribe_caja(4, "1");
    m::limpia();
    escribe_celda(0, 0, "S1");
    EXPECT_EQ(m::ultima().texto, "Stock inferior al mínimo.");
    EXPECT_EQ(m::ultima().titulo, "Artículo S1 - Escaso");
    EXPECT_EQ(w->gridArticulos->fila(), 0);
    EXPECT_EQ(w->gridArticulos->columna(), 3);
}

// While "Stock inferior al mínimo." stands, the totals already count the line as it now is: the
// article just typed, and then its quantity raised from 1 to 2.
TEST_F(VentanaVentas, TheTotalsStandForTheLineWhileTheStockNoticeIsUp)
{
    articulo("S1", "Escaso", {{"PVP 3", 3.0f}, {"Tipo Impuesto", 1}, {"Stock", 1.0}, {"Stock Minimo", 5.0f}});
    abre(QStringLiteral("Presupuestos de Venta"));
    ctrl(w, Qt::Key_D);
    escribe_caja(4, "1");
    QStringList vistos;
    m::responde_con([&](m::Caja &c) {
        if (c.texto == QStringLiteral("Stock inferior al mínimo."))
            vistos << w->panelTotales->etiImportes[1]->text();
        return c.texto.startsWith(QStringLiteral("El ")) && c.botones == Botones::SiNo ? int(No) : 0;
    });
    escribe_celda(0, 0, "S1");
    escribe_celda(0, 3, "2");
    EXPECT_EQ(vistos, QStringList({"3,00", "6,00"}));
    EXPECT_EQ(w->panelTotales->etiImportes[1]->text(), "6,00");
}

// A line typed ahead of the boxes its checks open, in a quote: each box takes only the keys typed
// once it shows and stands until one is; what was typed before it goes on into the line.
TEST_F(VentanaVentas, ABoxTheLineOpensTakesOnlyTheKeysTypedOnceItShows)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    articulo("KIT-MANT", "Kit", {{"PVP 1", 3.0f}, {"PVP 3", 3.0f}, {"Tipo Impuesto", 1}, {"Stock", 1.0}, {"Stock Minimo", 5.0f}});
    // A quick add opens the article window by its name.
    if (!ventana_registrada(QStringLiteral("frmArticulos")))
        registra_ventana(QStringLiteral("frmArticulos"), [] {
            auto *v = new Ventana;
            v->setObjectName(QStringLiteral("frmArticulos"));
            return v;
        }, {{QStringLiteral("Articulos")}, {}});
    const QString stock = QStringLiteral("Stock inferior al mínimo."),
                  alta = QStringLiteral("El artículo con referencia ZZ no existe.\n¿Desea darlo de alta?");
    struct Caso {
        const char *nombre;
        QString teclas;                 // typed at once, before any box shows ('\r' is Enter)
        QList<Qt::Key> respuestas;      // each typed once its box has been seen
        QStringList cajas;
        const char *articulo;
        float cantidad;
    };
    const Caso casos[] = {
        {"an article under its minimum, then its quantity", "KIT-MANT\r2\r", {Qt::Key_Return, Qt::Key_Return}, {stock, stock}, "KIT-MANT", 2},
        {"an unknown code and the Enter typed after it", "ZZ\r\r", {Qt::Key_Escape}, {alta}, "", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        m::activa();
        abre(QStringLiteral("Presupuestos de Venta"));
        nuevo_con_cajas_en_pantalla();
        prueba::CajasVistas cajas(c.respuestas);
        prueba::encola(w->windowHandle(), c.teclas);
        EXPECT_TRUE(QTest::qWaitFor([&] { return cajas.vistas.size() >= c.cajas.size() && !cajas.abierta() && !desktop::activeModal(); }, 8000));
        QTest::qWait(100);
        m::activa();
        EXPECT_EQ(cajas.vistas.join(QLatin1String(" | ")).toStdString(), c.cajas.join(QLatin1String(" | ")).toStdString());
        EXPECT_EQ(w->documento().linea(0).articulo, QString::fromLatin1(c.articulo));
        EXPECT_FLOAT_EQ(w->documento().linea(0).cantidad, c.cantidad);
        EXPECT_TRUE(w->findChildren<QWidget *>(QStringLiteral("frmArticulos")).isEmpty());
        for (QWidget *v : QApplication::topLevelWidgets())
            EXPECT_NE(v->objectName(), QStringLiteral("frmArticulos"));
        m::responde(No);
        delete w.data();
        QApplication::processEvents();
    }
}

// Lines typed into a sales invoice at a burst's pace and at a person's (up to 400 ms a key, a clerk
// copying from paper), an article at its minimum stock among them: "Stock inferior al mínimo." shows
// as its code and again as its quantity is confirmed, each answered by a reader who stops 0.7 s at
// it, while the typist goes on typing the quantity and the next line. Every key goes where it was
// typed for: each line is stored with the article and quantity typed. The slower paces type the
// first three lines alone, which hold both boxes and a line after them.
TEST_F(VentanaVentas, LinesTypedAtAPaceAcrossTheStockBoxesAreStoredAsTyped)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    articulo("MC-850", "Compresor", {{"PVP 1", 389.0f}, {"PVP 3", 389.0f}, {"Tipo Impuesto", 1}, {"Stock", 5.0}, {"Stock Minimo", 5.0f}});
    const QString stock = QStringLiteral("Stock inferior al mínimo.");
    struct Linea { const char *articulo, *cantidad; };
    const Linea lineas[] = {{"MC-850", "400"}, {"A2", "3"}, {"MC-850", "12"}, {"A1", "12"}, {"MC-850", "7"}};
    struct Paso { const char *nombre; int min, max; size_t lineas; };
    for (const Paso &p : {Paso{"a burst", 15, 15, 5}, Paso{"a person's pace", 60, 120, 5}, Paso{"150-250 ms a key", 150, 250, 3},
                          Paso{"250-400 ms a key", 250, 400, 3}}) {
        SCOPED_TRACE(p.nombre);
        const std::span<const Linea> tecleadas(lineas, p.lineas);
        bd->execute("UPDATE \"Articulos\" SET \"Stock\" = CASE \"Referencia\" WHEN 'MC-850' THEN 5 ELSE 30 END");
        m::activa();
        w = new ventas::frmFacVentas(QStringLiteral("Facturas de Venta"));
        prueba::muestra_activa(w, {1000, 700});
        nuevo_con_cajas_en_pantalla();
        prueba::Mecanografo t(p.min, p.max);
        bool primera = true;
        for (const Linea &l : tecleadas) {
            if (!primera)
                t.tecla(Qt::Key_N, {}, Qt::ControlModifier);
            primera = false;
            t.teclea(QString::fromLatin1(l.articulo) + QLatin1Char('\r') + QString::fromLatin1(l.cantidad) + QLatin1Char('\r'));
            if (QLatin1String(l.articulo) == QLatin1String("MC-850")) {
                t.responde(stock, Qt::Key_Return);
                t.responde(stock, Qt::Key_Return);
            }
        }
        const bool hecho = t.acaba();
        m::activa();
        EXPECT_TRUE(hecho) << t.vistas.join(QLatin1String(" | ")).toStdString();
        ctrl(w, Qt::Key_G);
        ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
        const QString guardadas =
            bd->scalar("SELECT group_concat(t, ' | ') FROM (SELECT printf('%s %g', \"Articulo\", \"Cantidad\") AS t FROM "
                       "\"Lineas Facturas de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\")",
                       {w->documento().numero()})
                .toString();
        QStringList esperadas;
        for (const Linea &l : tecleadas)
            esperadas << QString::fromLatin1(l.articulo) + QLatin1Char(' ') + QString::fromLatin1(l.cantidad);
        EXPECT_EQ(guardadas.toStdString(), esperadas.join(QLatin1String(" | ")).toStdString()) << t.vistas.join(QLatin1String(" | ")).toStdString();
        delete w.data();
        QApplication::processEvents();
    }
}

// No to the quick add of an unknown code leaves the cell on the code: the next code typed there
// is read as a code, and its line is stored with its article and price.
TEST_F(VentanaVentas, AfterNoToTheQuickAddTheNextCodeIsReadAsACode)
{
    for (const QString &tipo : {QStringLiteral("Facturas de Venta"), QStringLiteral("Presupuestos de Venta")}) {
        SCOPED_TRACE(tipo.toStdString());
        nuevo(tipo);
        escribe_caja(4, "1");
        EXPECT_EQ(prueba::no_al_alta_y_el_codigo_siguiente(w, *bd, QStringLiteral("A2")), "A2|Tuerca|3|2.50");
    }
}

// An unknown code and the quantity after it typed into a sales invoice at a burst's pace and at a
// person's, up to 400 ms a key: "¿Desea darlo de alta?" is answered Sí by the reader who stops 0.7 s
// at it, and the article card opens in its MDI child as in the program. None of the keys typed before
// goes into the card (the invoice's line stands on its code again: they are dropped); the card takes
// what is typed once it could be read.
TEST_F(VentanaVentas, KeysTypedBeforeAQuickAddCardNeverGoIntoIt)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    prueba::FichaDeAlta f;
    for (const prueba::Ritmo &p : prueba::kRitmos) {
        SCOPED_TRACE(p.nombre);
        nueva_factura_en_el_area();
        f.teclea_y_da_de_alta(p, QStringLiteral("ZZQ9\r400\r"), QStringLiteral("ZZQ9"));
        m::activa();
        EXPECT_EQ(w->documento().linea(0).articulo, QStringLiteral("ZZQ9"));
        EXPECT_NE(w->documento().linea(0).cantidad, 400.0f);
        EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
        m::responde(No);
        w->close();
        QTest::qWait(20);
    }
}

// Sí to the quick add of an unknown code in a sales invoice and the new card saved: the invoice's
// line takes the article just created (code, description, price) and is stored with it.
TEST_F(VentanaVentas, TheArticleOfASavedQuickAddCardGoesIntoItsLine)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    prueba::FichaDeAlta f;
    nueva_factura_en_el_area();
    f.teclea_y_da_de_alta(prueba::kRitmos[1], QStringLiteral("ZZQ9\r"), QStringLiteral("ZZQ9"),
                          [this] { articulo("ZZQ9", "Zapata", {{"PVP 1", 6.0f}, {"PVP 3", 6.0f}, {"Tipo Impuesto", 1}, {"Stock", 10.0}}); });
    m::activa();
    QTest::qWait(50);
    EXPECT_EQ(QStringList({celda(0, 0), celda(0, 1), celda(0, 3), celda(0, 4)}).join(QLatin1Char('|')).toStdString(), "ZZQ9|Zapata|1,00|6,00");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    EXPECT_EQ(bd->scalar("SELECT printf('%s %s %g %.2f', \"Articulo\", \"Descripcion\", \"Cantidad\", \"Precio\") FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ?",
                         {w->documento().numero()})
                  .toString()
                  .toStdString(),
              "ZZQ9 Zapata 1 6.00");
    w->close();
    QTest::qWait(20);
}

// A stored number typed into the number box of a new document: the window asks its save question
// before it shows that document; the answer saves the new one under its own number, drops it, or
// keeps it on screen.
TEST_F(VentanaVentas, AStoredNumberTypedIntoANewDocumentAsksFirst)
{
    struct Ventana {
        QString tipo;
        std::function<frmDocumento *(const QString &)> crea;
    };
    const Ventana ventanas[] = {
        {AV, [](const QString &t) { return new frmDocVentas(t); }},
        {QStringLiteral("Presupuestos de Venta"), [](const QString &t) { return new frmDocVentas(t); }},
        {QStringLiteral("Pedidos de Clientes"), [](const QString &t) { return new frmDocVentas(t); }},
        {QStringLiteral("Facturas de Venta"), [](const QString &t) { return new ventas::frmFacVentas(t); }},
    };
    for (const Ventana &v : ventanas)
        for (const int respuesta : {int(Si), int(No), int(Cancelar)}) {
            SCOPED_TRACE((v.tipo + QLatin1Char(' ') + QString::number(respuesta)).toStdString());
            const QString cabeceras = QStringLiteral("\"Cabecera ") + v.tipo + QLatin1Char('"');
            bd->execute(QStringLiteral("DELETE FROM ") + cabeceras);
            cabecera(v.tipo, 1500001, 2, {{"Cliente", 1}, {"Fecha", QDate(2024, 1, 2)}});
            QPointer<frmDocumento> d = v.crea(v.tipo);
            prueba::muestra_activa(d, {1000, 700});
            ctrl(d, Qt::Key_D);
            ASSERT_TRUE(d->Añadiendo);
            prueba::escribe_caja(qobject_cast<QLineEdit *>(d->bdCampo(4)), QStringLiteral("1"));
            auto *numero = qobject_cast<QLineEdit *>(d->bdCampo(0));
            ASSERT_EQ(numero->text(), QStringLiteral("00002"));
            m::limpia();
            m::responde(respuesta);
            prueba::escribe_caja(numero, QStringLiteral("00001"));
            QTest::qWait(5);
            ASSERT_EQ(m::registro().size(), 1);
            EXPECT_TRUE(m::ultima().texto.endsWith(QStringLiteral("¿Desea guardar los cambios?"))) << m::ultima().texto.toStdString();
            const int guardados = bd->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + cabeceras).toInt();
            if (respuesta == Cancelar) {
                EXPECT_TRUE(d->Añadiendo);
                EXPECT_EQ(numero->text(), QStringLiteral("00002"));
                EXPECT_EQ(QApplication::focusWidget(), numero);
            } else {
                EXPECT_FALSE(d->Añadiendo);
                EXPECT_EQ(numero->text(), QStringLiteral("00001"));
                EXPECT_EQ(qobject_cast<QLineEdit *>(d->bdCampo(1))->text(), QStringLiteral("02-01-2024"));
            }
            EXPECT_EQ(guardados, respuesta == Si ? 2 : 1);
            if (respuesta == Si) {
                EXPECT_EQ(bd->scalar(QStringLiteral("SELECT \"Cliente\" FROM ") + cabeceras + QStringLiteral(" WHERE \"Numero\" = 1500002")).toInt(), 1);
            }
            m::responde(No);
            delete d.data();
            QApplication::processEvents();
        }
}

TEST_F(VentanaVentas, EachWindowKeepsItsNameAndTypesBuiltAtOnceOrOnItsFirstShowing)
{
    prueba::comprueba_construccion([](const QString &t) { return new frmDocVentas(t); }, "frmDocVentas",
                                   "Presupuestos de Venta", "El Presupuesto de Venta actual");
    prueba::comprueba_construccion([](const QString &t) { return new ventas::frmFacVentas(t); }, "frmFacVentas",
                                   "Facturas de Venta", "La Factura de Venta actual");
}

TEST_F(VentanaVentas, TheFourSalesMenuTypesOpenThisWindow)
{
    ventas::registra_ventanas_ventas();
    for (const char *t : {"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta"})
        EXPECT_EQ(ventana_de_documento(t), "frmDocVentas") << t;
    Ventana *v = crea_ventana("frmDocVentas");
    v->NombreDocumento = &schema::tipo_documento(schema::Tipo::PedidosClientes);
    w = qobject_cast<frmDocVentas *>(v);
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), "Pedidos de Clientes");
    EXPECT_FALSE(w->btnServir->isHidden());
    EXPECT_EQ(w->btnServir->text(), "Servir Pedido");
    EXPECT_EQ(w->comConvertir->count(), 2);
    ASSERT_NE(w->boton("imprimir")->menu(), nullptr);
    EXPECT_EQ(w->pista_boton("guardar"), "Guarda los datos del Pedido de Clientes actual en disco.");
    EXPECT_EQ(w->boton("busquedamaquina")->toolTip(), "Búsqueda por Máquina (Ctrl+U)");
}

TEST_F(VentanaVentas, TheBoxesAndAmountQuestionsOfTheGrid)
{
    articulo("B12", "Caja", {{"PVP 1", 1.0f}, {"Unidades Bulto", 12}});
    cabecera(AV, 1500001, 2, {{"Cliente", 1}, {"Fecha", QDate(2024, 1, 2)}});
    linea(AV, 1500001, 1, "B12", 4, 1, 0, 21);
    abre();
    m::responde_texto("x");
    m::responde(Aceptar);
    m::responde_texto("3");
    w->gridArticulos->setFocus();
    w->gridArticulos->situa(0, 3);
    QTest::keyClick(w->gridArticulos, Qt::Key_F4);
    EXPECT_EQ(m::registro().at(0).texto, "Introduzca el número de cajas (1 caja = 12 unidades): ");
    EXPECT_EQ(m::registro().at(1).texto, "Solo se permiten valores numéricos");
    ASSERT_TRUE(w->gridArticulos->editando());
    EXPECT_EQ(w->gridArticulos->txtEdit->text(), "36");
    QTest::keyClick(w->gridArticulos->txtEdit, Qt::Key_Return);
    EXPECT_EQ(celda(0, 3), "36,00");
    m::responde_texto("72");
    w->gridArticulos->situa(0, 6);
    QTest::keyClick(w->gridArticulos, Qt::Key_F4);
    EXPECT_EQ(celda(0, 4), "2,00");
}

} // namespace

namespace {

TEST_F(VentanaVentas, AQuoteIsConvertedIntoADeliveryNote)
{
    const QString PV = QStringLiteral("Presupuestos de Venta");
    cabecera(PV, 1500001, 2, {{"Cliente", 1}, {"Fecha", QDate(2024, 1, 2)}});
    linea(PV, 1500001, 1, "A1", 2, 10, 0, 21);
    abre(PV);
    ASSERT_TRUE(w->btnConvertir->isEnabled());
    w->comConvertir->setCurrentIndex(w->comConvertir->findText(AV));
    cuando_aparezca<frmPreguntaSerieNumero>([](frmPreguntaSerieNumero *d) { d->aceptar(); });
    m::responde(No);
    w->btnConvertir->click();
    EXPECT_EQ(m::ultima().titulo, "Nuevo Documento");
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Albaranes de Venta\"").toInt(), 1);
    EXPECT_DOUBLE_EQ(stock("A1"), 18);
    EXPECT_TRUE(qobject_cast<QLineEdit *>(w->bdCampo(27))->text().startsWith("En Albaranes de Venta nº "));
    EXPECT_FALSE(w->Modificado);
}

// The child window grows to the main window's height less 1700 twips, its own frame counted.
TEST_F(VentanaVentas, TheWindowGrowsToTheMainWindowLessItsMarginFrameIncluded)
{
    QMainWindow principal;
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.setGeometry(0, 0, 1270, 990);
    principal.show();
    QApplication::processEvents();
    establece_area_mdi(area);
    auto *doc = new frmDocVentas(AV);
    muestra_ventana(doc);
    QApplication::processEvents();
    auto *sub = qobject_cast<QMdiSubWindow *>(doc->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_GT(sub->height(), doc->height());   // a frame around it
    EXPECT_EQ(sub->height(), principal.frameGeometry().height() - 1700 / 15);
    w = doc;
    delete w.data();
    establece_area_mdi(nullptr);
}

// Enter through every cell of a stored line changes nothing: its code is not priced again (tariff
// 3 and the table's discount would), its quantity stays and the window is not changed.
TEST_F(VentanaVentas, WalkingThroughAStoredLineWithEnterChangesNothing)
{
    const QString PV = QStringLiteral("Presupuestos de Venta");
    cabecera(PV, 1500001, 2, {{"Cliente", 1}, {"Fecha", QDate(2024, 1, 2)}});
    linea(PV, 1500001, 1, "A1", 2, 10, 0, 21);
    abre(PV);
    RejillaLineas *g = w->gridArticulos;
    const int columnas = g->modelo()->columnCount();
    QStringList antes;
    for (int c = 0; c < columnas; ++c)
        antes << celda(0, c);
    ASSERT_EQ(celda(0, 3), "2,00");
    g->setFocus();
    g->situa(0, 0);
    for (int k = 0; k < 2 * columnas && g->fila() == 0; ++k)
        QTest::keyClick(g->editando() ? static_cast<QWidget *>(g->txtEdit) : g, Qt::Key_Return);
    for (int c = 0; c < columnas; ++c)
        EXPECT_EQ(celda(0, c), antes[c]) << c;
    EXPECT_FALSE(w->Modificado);
    // A code typed again anew is priced as ever.
    escribe_celda(0, 0, "A2");
    EXPECT_TRUE(w->Modificado);
    EXPECT_NE(celda(0, 4), antes[4]);
    // A code of the column's whole length is not cut.
    EXPECT_GT(g->columnWidth(0), g->fontMetrics().horizontalAdvance(QString(g->modelo()->columna(0).maximo, '8')) + 6);
}

} // namespace

// F4 on the price and discount columns, and a new delivery note started from a machine.
namespace {

// Chooses the row whose first column reads primera in the open price or discount picker.
void elige_en_selector(const QString &primera)
{
    cuando_aparezca<ventanas_documento::frmTarifaDescuento>([primera](ventanas_documento::frmTarifaDescuento *d) {
        EXPECT_TRUE(prueba::espera_teclado(d));
        for (int i = 0; i < d->lvRegistros->topLevelItemCount(); ++i)
            if (d->lvRegistros->topLevelItem(i)->text(0) == primera)
                d->lvRegistros->setCurrentItem(d->lvRegistros->topLevelItem(i));
        QTest::keyClick(d->lvRegistros, Qt::Key_Return);
    });
}

TEST_F(VentanaVentas, F4OnThePriceAndDiscountColumnsPutsThePickedValueInTheLineAndTheTotals)
{
    bd->execute("UPDATE \"Tabla Descuentos\" SET \"C32\" = 7.5");
    cabecera(AV, 1500001, 2, {{"Cliente", 1}, {"Fecha", QDate(2024, 1, 2)}});
    linea(AV, 1500001, 1, "A1", 2, 8, 12, 21);
    abre();
    RejillaLineas *g = w->gridArticulos;
    g->setFocus();
    g->situa(0, 4);
    QString titulo;
    cuando_aparezca<ventanas_documento::frmTarifaDescuento>([&titulo](ventanas_documento::frmTarifaDescuento *d) {
        titulo = d->windowTitle();
        EXPECT_TRUE(prueba::espera_teclado(d));
        QTest::keyClick(d->lvRegistros, Qt::Key_Escape);
    });
    QTest::keyClick(g, Qt::Key_F4);
    // Keys go into the picker, and into the window after it, once each has the keyboard.
    ASSERT_TRUE(prueba::espera_teclado(w));
    EXPECT_EQ(titulo, "Tarifa del artículo A1 - Tornillo");
    EXPECT_FALSE(g->editando());   // cancelled: the line as it was
    EXPECT_EQ(celda(0, 4), "8,00");
    EXPECT_FALSE(w->Modificado);

    elige_en_selector("PVP 1");
    QTest::keyClick(g, Qt::Key_F4);
    ASSERT_TRUE(prueba::espera_teclado(w));
    ASSERT_TRUE(g->editando());
    EXPECT_EQ(g->txtEdit->text(), "10,00");
    EXPECT_TRUE(w->Modificado);
    QTest::keyClick(g->txtEdit, Qt::Key_Return);
    EXPECT_EQ(celda(0, 4), "10,00");
    EXPECT_EQ(celda(0, 6), "17,60");   // 2 x 10 less 12 %
    EXPECT_EQ(w->panelTotales->etiImportes[1]->text(), "20,00");
    EXPECT_EQ(g->columna(), 5);

    // The discounts of the customer's class; the editor open on the cell goes through the picker too.
    QTest::keyClicks(g, "3");
    ASSERT_TRUE(g->editando());
    elige_en_selector("2");
    QTest::keyClick(g->txtEdit, Qt::Key_F4);
    ASSERT_TRUE(prueba::espera_teclado(w));
    ASSERT_TRUE(g->editando());
    EXPECT_EQ(g->txtEdit->text(), "7,50");
    QTest::keyClick(g->txtEdit, Qt::Key_Return);
    EXPECT_EQ(celda(0, 5), "7,50");
    EXPECT_EQ(celda(0, 6), "18,50");
    EXPECT_EQ(w->panelTotales->etiImportes[2]->text(), "1,50");
    ctrl(w, Qt::Key_G);
    EXPECT_FALSE(w->Modificado);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Precio\" FROM \"Lineas Albaranes de Venta\" WHERE \"Linea\" = 1").toDouble(), 10);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Descuento\" FROM \"Lineas Albaranes de Venta\" WHERE \"Linea\" = 1").toFloat(), 7.5);
}

TEST_F(VentanaVentas, ANewDeliveryNoteFromAMachineCarriesTheMachineAndItsCustomerAndFillsTheMainWindow)
{
    inserta("Maquinas", {{"Codigo", "M1"}, {"Cliente", 1}, {"Marca", "Canon"}, {"Modelo", "IR 2520"}});
    bd->execute("UPDATE \"Clientes\" SET \"Tarifa\" = 3 WHERE \"Codigo\" = 1");
    ventas::registra_ventanas_ventas();
    QMainWindow principal;
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.resize(1200, 1000);
    principal.show();
    establece_area_mdi(area);
    auto *maquinas = new servicio::frmMaquinas;
    maquinas->CodigoBusqueda = "M1";
    muestra_ventana(maquinas);
    QTest::qWait(30);
    ASSERT_TRUE(maquinas->albaranventa->isEnabled());
    maquinas->albaranventa->trigger();
    QTest::qWait(30);
    QMdiSubWindow *sub = area->activeSubWindow();
    ASSERT_TRUE(sub);
    auto *doc = qobject_cast<frmDocVentas *>(sub->widget());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->nombre_documento(), AV);
    EXPECT_TRUE(doc->Añadiendo);
    EXPECT_EQ(doc->caja(3)->text(), "M1");
    EXPECT_EQ(doc->etiNombre(3)->text(), busca_campo("Maquinas", "M1", "Marca", false, true));
    EXPECT_TRUE(doc->etiNombre(3)->text().contains("Canon"));
    EXPECT_EQ(doc->caja(4)->text(), "1");
    EXPECT_EQ(doc->etiNombre(4)->text(), "Cliente Uno");
    // The customer's terms and shipping data are there before any line is typed.
    EXPECT_EQ(doc->Terminos.tarifa, 3);
    EXPECT_EQ(doc->caja(11)->text(), "Cliente Uno");
    EXPECT_EQ(shell::contexto_ayuda(doc), 4004);

    // The window reaches down to the main window's height less 1700 twips, the grid taking the growth.
    EXPECT_EQ(sub->height(), std::min(principal.frameGeometry().height() - 1700 / 15, area->viewport()->height()));
    EXPECT_GT(doc->gridArticulos->height(), 300);

    // Coming back from the machine keeps what was typed.
    doc->caja(3)->setText("OTRA");
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(maquinas->parentWidget()));
    QTest::qWait(20);
    area->setActiveSubWindow(sub);
    QTest::qWait(20);
    EXPECT_EQ(doc->caja(3)->text(), "OTRA");
    EXPECT_TRUE(doc->Añadiendo);

    doc->caja(3)->setText("M1");
    ctrl(doc, Qt::Key_G);
    ASSERT_FALSE(doc->Añadiendo) << m::ultima().texto.toStdString();
    const qint32 n = doc->documento().numero();
    EXPECT_EQ(bd->scalar("SELECT \"Maquina\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = ?", {n}).toString(), "M1");
    EXPECT_EQ(bd->scalar("SELECT \"Cliente\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = ?", {n}).toInt(), 1);
    establece_area_mdi(nullptr);
}

} // namespace

// Pictures for a look by eye: run with VANTORESCA_CAPTURA set to a folder, under a real X server.
namespace {

TEST_F(VentanaVentas, CapturaNotaDeMaquinaYSelectorDePrecios)
{
    const QString carpeta = qEnvironmentVariable("VANTORESCA_CAPTURA");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "no VANTORESCA_CAPTURA";
    const auto foto = [&](const QString &nombre) {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QThread::msleep(50);
        }
        QProcess::execute("import", {"-window", "root", carpeta + "/" + nombre});
    };
    inserta("Maquinas", {{"Codigo", "M1"}, {"Cliente", 1}, {"Marca", "Canon"}, {"Modelo", "IR 2520"}});
    bd->execute("UPDATE \"Clientes\" SET \"Tarifa\" = 3 WHERE \"Codigo\" = 1");
    ventas::registra_ventanas_ventas();
    QMainWindow principal;
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.setGeometry(0, 0, 1270, 990);
    principal.show();
    establece_area_mdi(area);
    auto *maquinas = new servicio::frmMaquinas;
    maquinas->CodigoBusqueda = "M1";
    muestra_ventana(maquinas);
    foto("maquina.png");
    maquinas->albaranventa->trigger();
    foto("albaran_maquina.png");
    auto *doc = qobject_cast<frmDocVentas *>(area->activeSubWindow()->widget());
    ASSERT_TRUE(doc);
    w = doc;
    escribe_celda(0, 0, "A1");
    escribe_celda(0, 3, "2");
    doc->gridArticulos->situa(0, 4);
    doc->gridArticulos->setFocus();
    cuando_aparezca<ventanas_documento::frmTarifaDescuento>([&](ventanas_documento::frmTarifaDescuento *d) {
        foto("selector_precios.png");
        QTest::keyClick(d->lvRegistros, Qt::Key_Escape);
    });
    QTest::keyClick(doc->gridArticulos, Qt::Key_F4);
    w = nullptr;
    establece_area_mdi(nullptr);
}

} // namespace
