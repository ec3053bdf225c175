// The receiving and serving windows through the keyboard: an order typed in shows its pending
// lines with their totals, lines are edited, added (priced for the order's party) and removed in
// the grid, the button writes the document and asks after the commit; the customer order window's
// "Servir Pedido" opens the serving window on its order.
#include "support/empresa_prueba.h"
#include "support/ventana_documento.h"
#include "support/ventana_prueba.h"

#include "orders/frmRecibirPedidos.h"
#include "orders/frmServirPedidos.h"
#include "orders/frmVentanasPedidos.h"
#include "platform/db/records.h"
#include "sales/frmDocVentas.h"
#include "sales/frmVentanasVentas.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/ventanas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

#include <stdexcept>
#include <tuple>

using namespace servicios;
namespace mp = servicios::mensajes_prueba;

namespace {

class VentanaPedidos : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        mp::limpia();
        inserta("Tipos de Impuestos", {{"Codigo", 1}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
        articulo("A1", "Tornillo",
                 {{"Stock", 10.0}, {"Ultimo Precio Compra", 7.0f}, {"PVP 1", 12.0f}, {"PVP 2", 11.0f}, {"Tipo Impuesto", 1}});
        articulo("C1", "Pieza", {{"Stock", 20.0}, {"Ultimo Precio Compra", 3.0f}, {"Tipo Impuesto", 1}});
        inserta("Proveedores", {{"Codigo", 2}, {"Razon Social", "Proveedor Dos"}});
        cabecera("Pedidos a Proveedores", 7, 2, {{"Proveedor", 2}, {"Gastos", 1.5f}});
        linea("Pedidos a Proveedores", 7, 1, "A1", 5, 10, 0, 21);
    }
    // An active window, so that the focus moves as on a screen.
    template <class W> QPointer<W> activa(QPointer<W> w)
    {
        EXPECT_TRUE(prueba::activa_ventana(w));
        return w;
    }
    // Typed into the order-number field and left with Enter, as the user does.
    void teclea_pedido(pedidos::frmPedidoPendiente *w, const QString &n)
    {
        QLineEdit *c = w->bdCampo(0);
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, n);
        QTest::keyClick(c, Qt::Key_Return);
        QTest::qWait(10);
    }
    // A cell typed over and confirmed with Enter.
    void teclea_celda(pedidos::frmPedidoPendiente *w, int fila, int columna, const QString &texto)
    {
        w->gridArticulos->setFocus();
        w->gridArticulos->situa(fila, columna);
        QTest::keyClicks(w->gridArticulos, texto.left(1));
        QTest::keyClicks(w->gridArticulos->txtEdit, texto.mid(1));
        QTest::keyClick(w->gridArticulos->txtEdit, Qt::Key_Return);
    }
    QString celda(pedidos::frmPedidoPendiente *w, int f, int c) { return w->gridArticulos->modelo()->texto(f, c); }
    QString pedido(pedidos::frmPedidoPendiente *w, int f, int c)
    {
        return w->gridPedido->item(f, c) ? w->gridPedido->item(f, c)->text() : QString();
    }
    QString importe(pedidos::frmPedidoPendiente *w, int i) { return w->panelTotales->etiImportes[i]->text(); }
    QString base(pedidos::frmPedidoPendiente *w, int f, int c)
    {
        const QTableWidgetItem *i = w->panelTotales->gridBases->item(f, c);
        return i ? i->text() : QString();
    }
    double stock(const char *ref)
    {
        return bd->scalar("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = ?", {QString(ref)}).toDouble();
    }
};

TEST_F(VentanaPedidos, AnOrderIsReceivedThroughTheKeyboardWithItsTotals)
{
    QPointer<pedidos::frmRecibirPedidos> w = activa(prueba::abre_ventana<pedidos::frmRecibirPedidos>());
    teclea_pedido(w, "7");
    ASSERT_EQ(w->propuesta().cuenta_lineas(), 1);
    EXPECT_EQ(celda(w, 0, 3), "5,00");
    EXPECT_EQ(celda(w, 0, 6), "50,00");
    EXPECT_EQ(pedido(w, 0, 4), "0,00");
    EXPECT_EQ(pedido(w, 0, 5), "5,00");
    EXPECT_EQ(w->bdCampo(21)->text(), "1,50");
    EXPECT_EQ(w->etiNombre(1)->text(), "Euros");
    EXPECT_EQ(base(w, 0, 0), "50,00");
    EXPECT_EQ(base(w, 0, 1), "21");
    EXPECT_EQ(base(w, 0, 2), "10,50");
    EXPECT_EQ(importe(w, 8), "62,00");   // 50 + 10,50 VAT + 1,50 expenses
    EXPECT_EQ(w->focusWidget(), w->comDestino);

    // A partial receipt, a line added with Ctrl+N priced with the supplier's purchase price, and
    // a code that names no article, removed again with Ctrl+E.
    teclea_celda(w, 0, 3, "2");
    EXPECT_EQ(celda(w, 0, 3), "2,00");
    EXPECT_EQ(importe(w, 8), "25,70");
    QTest::keyClick(w->gridArticulos, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(w->gridArticulos->fila(), 1);
    teclea_celda(w, 1, 0, "C1");
    EXPECT_EQ(celda(w, 1, 1), "Pieza");
    EXPECT_EQ(celda(w, 1, 4), "3,00");
    EXPECT_EQ(celda(w, 1, 7), "21");
    EXPECT_EQ(importe(w, 1), "23,00");
    // A code that names no article over a filled line keeps its quantity and empties its figures.
    teclea_celda(w, 1, 0, "ZZ");
    EXPECT_EQ(mp::ultima().texto, "Este Artículo no existe.");
    EXPECT_EQ(celda(w, 1, 3), "1,00");
    for (int c : {0, 1, 2, 4, 5, 6, 7, 8})
        EXPECT_TRUE(celda(w, 1, c).isEmpty()) << c << " " << celda(w, 1, c).toStdString();
    teclea_celda(w, 1, 0, "C1");
    EXPECT_EQ(importe(w, 1), "23,00");
    QTest::keyClick(w->gridArticulos, Qt::Key_N, Qt::ControlModifier);
    teclea_celda(w, 2, 0, "ZZ");
    EXPECT_EQ(mp::ultima().texto, "Este Artículo no existe.");
    EXPECT_EQ(mp::ultima().titulo, "Recibir Pedidos a Proveedores");
    EXPECT_TRUE(celda(w, 2, 0).isEmpty());
    QTest::keyClick(w->gridArticulos, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(w->propuesta().cuenta_lineas(), 2);

    // A discount over 100 % is refused with a box and the box given back, the panel as it was.
    const QString total = importe(w, 8);
    w->bdCampo(20)->setFocus();
    QTest::qWait(10);
    QTest::keyClicks(w->bdCampo(20), "150");
    QTest::keyClick(w->bdCampo(20), Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(mp::ultima().texto, "El descuento no puede ser mayor del 100 %.");
    EXPECT_EQ(w->focusWidget(), w->bdCampo(20));
    EXPECT_EQ(w->bdCampo(20)->selectedText(), "150,00");
    EXPECT_EQ(importe(w, 8), total);

    // The prompt-payment discount typed and left recomputes the panel.
    w->bdCampo(20)->setFocus();
    QTest::qWait(10);
    QTest::keyClicks(w->bdCampo(20), "10");
    QTest::keyClick(w->bdCampo(20), Qt::Key_Return);
    QTest::qWait(10);
    EXPECT_EQ(w->bdCampo(20)->text(), "10,00");
    EXPECT_EQ(importe(w, 3), "2,30");
    EXPECT_EQ(w->focusWidget(), w->bdCampo(21));
    // A figure the discount box cannot take is refused in words and the box keeps what it held.
    for (const char *texto : {"1.2.", "1.23,"}) {
        SCOPED_TRACE(texto);
        w->bdCampo(20)->setFocus();
        QTest::qWait(10);
        w->bdCampo(20)->selectAll();
        mp::limpia();
        QTest::keyClicks(w->bdCampo(20), texto);
        ASSERT_EQ(mp::registro().size(), 1);
        EXPECT_EQ(mp::ultima().texto, servicios::TextoSeparadorRechazado);
        EXPECT_EQ(w->bdCampo(20)->text(), "10,00");
        QTest::keyClick(w->bdCampo(20), Qt::Key_Return);
        QTest::qWait(10);
        EXPECT_EQ(importe(w, 3), "2,30");
    }
    ASSERT_EQ(w->focusWidget(), w->bdCampo(21));
    // Expenses typed with their thousands point are thousands.
    QTest::keyClicks(w->bdCampo(21), "12.000");
    QTest::keyClick(w->bdCampo(21), Qt::Key_Return);
    QTest::qWait(10);
    EXPECT_EQ(w->bdCampo(21)->text(), "12.000,00");

    mp::responde(No);
    w->btnEjecutar->click();
    EXPECT_TRUE(mp::ultima().texto.startsWith("Proceso terminado con éxito.\nSe ha generado el Albarán de Compra con número 1."))
        << mp::ultima().texto.toStdString();
    EXPECT_EQ(mp::ultima().titulo, "Nuevo Documento");
    EXPECT_DOUBLE_EQ(stock("A1"), 12);
    EXPECT_DOUBLE_EQ(stock("C1"), 21);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Descuento PP\" FROM \"Cabecera Albaranes de Compra\"").toFloat(), 10);
    EXPECT_DOUBLE_EQ(bd->scalar("SELECT \"Gastos\" FROM \"Cabecera Albaranes de Compra\"").toDouble(), 12000.0);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Albaranes de Compra\"").toInt(), 2);
    EXPECT_TRUE(w->bdCampo(0)->text().isEmpty());
    EXPECT_EQ(w->propuesta().cuenta_lineas(), 1);
    EXPECT_TRUE(celda(w, 0, 0).isEmpty());

    // The rest is pending when the order is typed again; an order that does not exist is said.
    teclea_pedido(w, "7");
    EXPECT_EQ(celda(w, 0, 3), "3,00");
    EXPECT_EQ(pedido(w, 0, 4), "2,00");
    teclea_pedido(w, "99");
    EXPECT_EQ(mp::ultima().texto, "Este pedido no existe.");
    EXPECT_TRUE(w->bdCampo(0)->text().isEmpty());
    EXPECT_EQ(w->gridPedido->rowCount(), 1);
    EXPECT_TRUE(pedido(w, 0, 0).isEmpty());
    w->close();
}

// A line discount over 100 % is refused in the receiving grid; the one then typed is received.
TEST_F(VentanaPedidos, ALineDiscountOver100IsRefusedInTheReceivingGrid)
{
    QPointer<pedidos::frmRecibirPedidos> w = activa(prueba::abre_ventana<pedidos::frmRecibirPedidos>());
    teclea_pedido(w, "7");
    ASSERT_EQ(w->propuesta().cuenta_lineas(), 1);
    mp::limpia();
    prueba::descuento_de_linea_rechazado(w->gridArticulos, 0, 5);
    EXPECT_EQ(celda(w, 0, 6), "45,00");
    mp::responde(No);
    w->btnEjecutar->click();
    EXPECT_TRUE(mp::ultima().texto.startsWith("Proceso terminado con éxito.")) << mp::ultima().texto.toStdString();
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Descuento\" FROM \"Lineas Albaranes de Compra\"").toFloat(), 10);
    EXPECT_NEAR(bd->scalar("SELECT \"Ultimo Precio Compra\" FROM \"Articulos\" WHERE \"Referencia\" = 'A1'").toDouble(), 9, 1e-5);
    w->close();
}

// Expenses and carriage typed at sizes a single cannot hold: what the box shows once left, the
// panel's TOTAL and the document the run makes.
TEST_F(VentanaPedidos, ExpensesTypedOnAnOrderAreKeptToTheCent)
{
    // Typed, shown once left, the TOTAL with the order's line and VAT, stored.
    const std::tuple<const char *, const char *, const char *, double> casos[] = {
        {"1,5", "1,50", "62,00", 1.5},
        {"131072,01", "131.072,01", "131.132,51", 131072.01},
        {"300000.01", "300.000,01", "300.060,51", 300000.01},
        {"9999999999,99", "9.999.999.999,99", "10.000.000.060,49", 9999999999.99},
    };
    qint32 albaran = 0;
    for (const auto &[tecleado, mostrado, total, valor] : casos) {
        SCOPED_TRACE(tecleado);
        QPointer<pedidos::frmRecibirPedidos> w = activa(prueba::abre_ventana<pedidos::frmRecibirPedidos>());
        teclea_pedido(w, "7");
        teclea_celda(w, 0, 3, "5");
        w->bdCampo(21)->setFocus();
        w->bdCampo(21)->selectAll();
        QTest::keyClicks(w->bdCampo(21), tecleado);
        QTest::keyClick(w->bdCampo(21), Qt::Key_Return);
        QTest::qWait(10);
        EXPECT_EQ(w->bdCampo(21)->text(), mostrado);
        EXPECT_EQ(importe(w, 8), total);
        mp::responde(No);
        w->btnEjecutar->click();
        ++albaran;
        EXPECT_DOUBLE_EQ(bd->scalar("SELECT \"Gastos\" FROM \"Cabecera Albaranes de Compra\" WHERE \"Numero\" = ?", {albaran}).toDouble(),
                         valor);
        delete w.data();
        // The order again whole for the next case.
        bd->execute("DELETE FROM \"Lineas Albaranes de Compra\"");
    }
}

// An article on two lines of one order (rows 2 and 4): the window run with row 4 at 0 leaves
// that row pending and the order open, in the receiving and in the serving window alike.
TEST_F(VentanaPedidos, TheWindowsServeAndReceiveEachLineOfAnArticleOnItsOwn)
{
    cliente(1, "Cliente Uno");
    for (const char *tipo : {"Pedidos a Proveedores", "Pedidos de Clientes"}) {
        SCOPED_TRACE(tipo);
        const bool compra = QString(tipo) == "Pedidos a Proveedores";
        cabecera(tipo, 9, 2, {{compra ? "Proveedor" : "Cliente", compra ? 2 : 1}});
        linea(tipo, 9, 1, "C1", 2, 3, 0, 21);
        linea(tipo, 9, 2, "A1", 5, 10, 0, 21);
        linea(tipo, 9, 3, "C1", 1, 3, 0, 21);
        linea(tipo, 9, 4, "A1", 3, 12, 0, 21);
        QPointer<pedidos::frmPedidoPendiente> w;
        if (compra)
            w = activa(prueba::abre_ventana<pedidos::frmRecibirPedidos>());
        else
            w = activa(prueba::abre_ventana<pedidos::frmServirPedidos>());
        teclea_pedido(w, "9");
        ASSERT_EQ(w->propuesta().cuenta_lineas(), 4);
        teclea_celda(w, 3, 3, "0");
        EXPECT_EQ(celda(w, 3, 3), "0,00");
        mp::responde(No);
        w->btnEjecutar->click();
        EXPECT_EQ(mp::ultima().titulo, "Nuevo Documento") << mp::ultima().texto.toStdString();
        EXPECT_FALSE(db::readRecord(*bd, QString("Cabecera ") + tipo, {{"Numero", 9}}).value("Facturado").toBool());
        teclea_pedido(w, "9");
        const char *servido[] = {"2,00", "5,00", "1,00", "0,00"}, *pendiente[] = {"0,00", "0,00", "0,00", "3,00"};
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(pedido(w, f, 4), servido[f]) << f;
            EXPECT_EQ(pedido(w, f, 5), pendiente[f]) << f;
            EXPECT_EQ(celda(w, f, 3), pendiente[f]) << f;
        }
        mp::responde(No);
        w->btnEjecutar->click();
        EXPECT_TRUE(db::readRecord(*bd, QString("Cabecera ") + tipo, {{"Numero", 9}}).value("Facturado").toBool());
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(VentanaPedidos, TheOrderWindowsButtonServesItsOrderAndEscDropsTheEdits)
{
    cliente(1, "Cliente Uno", {{"Tarifa", 2}});
    cabecera("Pedidos de Clientes", 2600004, 2, {{"Cliente", 1}, {"Razon Social", "Cliente Uno"}});
    linea("Pedidos de Clientes", 2600004, 1, "A1", 4, 10, 0, 21);
    linea("Pedidos de Clientes", 2600004, 2, "C1", 2, 15, 0, 21);
    ventas::registra_ventanas_ventas();
    pedidos::registra_ventanas_pedidos();
    Ventana *v = crea_ventana("frmDocVentas");
    v->NombreDocumento = &schema::tipo_documento(schema::Tipo::PedidosClientes);
    v->CodigoBusqueda = "2600004";
    QPointer<ventas::frmDocVentas> d = qobject_cast<ventas::frmDocVentas *>(v);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    QTest::qWait(20);
    ASSERT_TRUE(d->btnServir->isEnabled());
    d->btnServir->click();
    QTest::qWait(20);
    QPointer<pedidos::frmServirPedidos> w;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<pedidos::frmServirPedidos *>(t))
            w = s;
    ASSERT_TRUE(w);
    activa(w);
    EXPECT_EQ(w->bdCampo(0)->text(), "2600004");
    ASSERT_EQ(w->propuesta().cuenta_lineas(), 2);
    EXPECT_EQ(celda(w, 1, 3), "2,00");
    EXPECT_EQ(w->focusWidget(), w->comDestino);

    // Esc in the number field with nothing changed does nothing; after an edit it drops the edit.
    w->bdCampo(0)->setFocus();
    QTest::keyClick(w->bdCampo(0), Qt::Key_Escape);
    EXPECT_EQ(w->focusWidget(), w->bdCampo(0));
    teclea_celda(w, 0, 3, "1");
    EXPECT_TRUE(w->editando);
    EXPECT_EQ(celda(w, 0, 3), "1,00");
    // Enter in "Portes:" asks, and stays there after No.
    w->bdCampo(22)->setFocus();
    mp::responde(No);
    QTest::keyClick(w->bdCampo(22), Qt::Key_Return);
    EXPECT_EQ(mp::ultima().texto, "¿Guardar los datos del Pedido de Clientes actual?");
    EXPECT_EQ(w->focusWidget(), w->bdCampo(22));
    w->bdCampo(0)->setFocus();
    QTest::keyClick(w->bdCampo(0), Qt::Key_Escape);
    QTest::qWait(10);
    EXPECT_FALSE(w->editando);
    EXPECT_EQ(celda(w, 0, 3), "4,00");

    // A line added while serving takes the customer's tariff; the order served into an invoice.
    teclea_celda(w, 0, 3, "3");
    w->gridArticulos->situa(1, 0);
    QTest::keyClick(w->gridArticulos, Qt::Key_N, Qt::ControlModifier);
    teclea_celda(w, 2, 0, "A1");
    EXPECT_EQ(celda(w, 2, 4), "11,00");
    w->comDestino->setCurrentIndex(1);
    mp::responde(No);
    w->btnEjecutar->click();
    EXPECT_TRUE(mp::ultima().texto.startsWith("Proceso terminado con éxito.\nSe ha generado la Factura de Venta con número 1."))
        << mp::ultima().texto.toStdString();
    EXPECT_EQ(bd->scalar("SELECT \"Pedido Servido\" FROM \"Cabecera Facturas de Venta\"").toInt(), 2600004);
    EXPECT_EQ(bd->scalar("SELECT SUM(\"Cantidad\") FROM \"Lineas Facturas de Venta\" WHERE \"Articulo\" = 'A1'").toDouble(), 4);
    EXPECT_DOUBLE_EQ(stock("A1"), 6);
    EXPECT_DOUBLE_EQ(stock("C1"), 18);
    w->close();
    d->close();
}

// A window of each class, on its own.
pedidos::frmPedidoPendiente *nueva(bool recepcion)
{
    if (recepcion)
        return new pedidos::frmRecibirPedidos;
    return new pedidos::frmServirPedidos;
}

// Each window grows to the main window's height less 1700 twips when that adds more than 200 (13
// pixels or less leave it as designed), its frame counted; the line grid takes the growth, the
// header and the order's grid keep their places.
TEST_F(VentanaPedidos, BothWindowsGrowToTheMainWindowTheLineGridTakingTheGrowth)
{
    for (bool recepcion : {true, false}) {
        int marco = 0, borde = 0, diseno = 0, pedido = 0, lineas = 0, arriba = 0;
        // First a main window of 990 pixels, which gives the frames and the design height; then
        // main windows whose outer height leaves 13, 14 and 300 pixels beyond the design and the margin.
        for (int sobra : {-1, 13, 14, 300}) {
            QMainWindow principal;
            auto *area = new QMdiArea;
            principal.setCentralWidget(area);
            principal.setGeometry(0, 0, 1270, sobra < 0 ? 990 : diseno + marco + 1700 / 15 + sobra - borde);
            principal.show();
            QApplication::processEvents();
            if (sobra >= 0) {
                ASSERT_EQ(principal.frameGeometry().height(), diseno + marco + 1700 / 15 + sobra);
            }
            establece_area_mdi(area);
            QPointer<pedidos::frmPedidoPendiente> w = nueva(recepcion);
            muestra_ventana(w);
            QTest::qWait(10);
            auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
            ASSERT_TRUE(sub);
            if (sobra < 0) {
                marco = sub->height() - w->height();
                borde = principal.frameGeometry().height() - principal.height();
                diseno = w->sizeHint().height();
                EXPECT_GT(marco, 0);
                EXPECT_EQ(sub->height(), principal.frameGeometry().height() - 1700 / 15) << recepcion;
            } else if (sobra == 13) {
                EXPECT_EQ(w->height(), diseno) << recepcion;
                pedido = w->gridPedido->height();
                lineas = w->gridArticulos->height();
                arriba = w->gridArticulos->y();
            } else {
                EXPECT_EQ(w->height(), diseno + sobra) << recepcion << " " << sobra;
                EXPECT_EQ(w->gridPedido->height(), pedido) << recepcion << " " << sobra;
                EXPECT_EQ(w->gridArticulos->y(), arriba) << recepcion << " " << sobra;
                EXPECT_EQ(w->gridArticulos->height(), lineas + sobra) << recepcion << " " << sobra;
            }
            // The totals stay below the lines.
            EXPECT_GT(w->panelTotales->y(), w->gridArticulos->geometry().bottom()) << recepcion << " " << sobra;
            delete w.data();
            establece_area_mdi(nullptr);
        }
    }
}

// The TOTAL in the other currency stands beside that currency's picture, the other one hidden;
// converted in double precision from the TOTAL as shown (a single-precision product gives 166.488).
// With one currency neither the amount nor a picture shows.
TEST_F(VentanaPedidos, TheOtherCurrencyTotalStandsBesideItsPictureExactToTheCent)
{
    cliente(1, "Cliente Uno");
    cabecera("Pedidos de Clientes", 8, 2, {{"Cliente", 1}, {"Razon Social", "Cliente Uno"}, {"Gastos", 1.5f}});
    linea("Pedidos de Clientes", 8, 1, "A1", 4, 10, 0, 21);
    for (bool recepcion : {true, false}) {
        QPointer<pedidos::frmPedidoPendiente> w = nueva(recepcion);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        activa(w);
        teclea_pedido(w, recepcion ? "7" : "8");
        teclea_celda(w, 0, 3, "1");
        teclea_celda(w, 0, 4, "825,71");
        EXPECT_EQ(importe(w, 8), "1.000,61") << recepcion;   // 825,71 + 173,40 of VAT + 1,50 of expenses
        auto *euro = w->findChild<QLabel *>("etiEuro8");
        auto *pts = w->findChild<QLabel *>("picPts8");
        auto *eur = w->findChild<QLabel *>("picEuro8");
        ASSERT_TRUE(euro && pts && eur) << recepcion;
        EXPECT_EQ(euro->text(), "166.487") << recepcion;
        EXPECT_TRUE(euro->isVisibleTo(w));
        EXPECT_TRUE(pts->isVisibleTo(w)) << recepcion;
        EXPECT_FALSE(eur->isVisibleTo(w)) << recepcion;
        EXPECT_FALSE(pts->pixmap().isNull());
        // Beside it: on its row, just after it.
        const QRect r_euro(euro->mapTo(w, QPoint(0, 0)), euro->size()), r_pts(pts->mapTo(w, QPoint(0, 0)), pts->size());
        EXPECT_LE(std::abs(r_pts.center().y() - r_euro.center().y()), 4) << recepcion;
        EXPECT_GE(r_pts.left(), r_euro.right()) << recepcion;
        EXPECT_LE(r_pts.left() - r_euro.right(), 30) << recepcion;
        w->close();
    }
    struct Caso {
        int principal;
        bool dual, euro, picEuro, picPts;
    };
    for (const Caso &c : {Caso{1, true, true, true, false}, Caso{2, false, false, false, false}}) {
        G.MonedaPrincipal = c.principal;
        G.MonedaDual = c.dual;
        QPointer<pedidos::frmServirPedidos> w = prueba::abre_ventana<pedidos::frmServirPedidos>();
        EXPECT_EQ(w->findChild<QLabel *>("etiEuro8")->isVisibleTo(w), c.euro) << c.principal;
        EXPECT_EQ(w->findChild<QLabel *>("picEuro8")->isVisibleTo(w), c.picEuro) << c.principal;
        EXPECT_EQ(w->findChild<QLabel *>("picPts8")->isVisibleTo(w), c.picPts) << c.principal;
        w->close();
    }
    G.MonedaPrincipal = 2;
    G.MonedaDual = true;
}

TEST_F(VentanaPedidos, TheServingWindowOffersSalesTargets)
{
    QPointer<pedidos::frmServirPedidos> w = prueba::abre_ventana<pedidos::frmServirPedidos>();
    EXPECT_EQ(w->windowTitle(), "Servir Pedidos de Clientes");
    EXPECT_EQ(w->comDestino->itemText(0), "Albaran de Venta");
    EXPECT_EQ(w->comDestino->itemText(1), "Factura de Venta");
    EXPECT_EQ(w->gridArticulos->modelo()->columnCount(), 9);
    w->close();
}

TEST_F(VentanaPedidos, AnOrderReceivedMeanwhileElsewhereIsSaidAndShownAgainAndMoreThanOrderedIsAsked)
{
    QPointer<pedidos::frmRecibirPedidos> w = activa(prueba::abre_ventana<pedidos::frmRecibirPedidos>());
    teclea_pedido(w, "7");
    ASSERT_EQ(celda(w, 0, 3), "5,00");
    teclea_celda(w, 0, 3, "4");

    // The other workstation receives 3 of the 5 meanwhile.
    ASSERT_TRUE(en_otro_puesto([](db::Database &otra) {
        pedidos::Peticion p;
        p.pedido = 7;
        p.destino = "Albaran de Compra";
        documentos::LineaDocumento l;
        l.articulo = "A1";
        l.cantidad = 3;
        p.lineas = {l};
        if (!pedidos::ejecuta(otra, pedidos::Clase::Recepcion, p).ok)
            throw std::runtime_error("no recibido");
    }));

    w->btnEjecutar->click();
    EXPECT_EQ(mp::ultima().texto, "El pedido 7 ya se ha recibido en parte desde otro puesto: 3,00 de A1.");
    EXPECT_EQ(mp::ultima().titulo, "Recibir Pedidos a Proveedores");
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Albaranes de Compra\"").toInt(), 1);
    EXPECT_DOUBLE_EQ(stock("A1"), 13);
    EXPECT_EQ(w->bdCampo(0)->text(), "7");
    EXPECT_EQ(pedido(w, 0, 4), "3,00");
    EXPECT_EQ(celda(w, 0, 3), "2,00");
    EXPECT_FALSE(w->editando);

    // More than is pending is asked; No writes nothing, Yes receives it all.
    teclea_celda(w, 0, 3, "4");
    mp::responde(No);
    w->btnEjecutar->click();
    EXPECT_EQ(mp::ultima().texto, "Se ha recibido más de lo pedido. ¿Desea añadirlo?");
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Albaranes de Compra\"").toInt(), 1);
    EXPECT_EQ(celda(w, 0, 3), "4,00");
    mp::responde(Si);
    mp::responde(No);
    w->btnEjecutar->click();
    EXPECT_TRUE(mp::ultima().texto.startsWith("Proceso terminado con éxito.")) << mp::ultima().texto.toStdString();
    EXPECT_DOUBLE_EQ(stock("A1"), 17);
    teclea_pedido(w, "7");
    EXPECT_EQ(pedido(w, 0, 4), "7,00");
    EXPECT_EQ(pedido(w, 0, 5), "0,00");
    EXPECT_EQ(celda(w, 0, 3), "0,00");
    w->close();
}

} // namespace
