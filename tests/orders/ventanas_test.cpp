// The receiving window: an order typed in shows its pending lines, and the button writes the
// document and asks, after the commit, whether to open it.
#include "support/empresa_prueba.h"
#include "support/ventana_prueba.h"

#include "orders/frmRecibirPedidos.h"
#include "orders/frmServirPedidos.h"
#include "platform/db/records.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace servicios;
namespace mp = servicios::mensajes_prueba;

namespace {

class VentanaPedidos : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        mp::limpia();
        articulo("A1", "Tornillo", {{"Stock", 10.0}, {"Ultimo Precio Compra", 7.0f}});
        articulo("C1", "Pieza", {{"Stock", 20.0}, {"Ultimo Precio Compra", 3.0f}});
        inserta("Proveedores", {{"Codigo", 2}, {"Razon Social", "Proveedor Dos"}});
        cabecera("Pedidos a Proveedores", 7, 2, {{"Proveedor", 2}, {"Gastos", 1.5f}});
        linea("Pedidos a Proveedores", 7, 1, "A1", 5, 10);
    }
    void teclea_pedido(QWidget *w, const QString &n)
    {
        QLineEdit *c = w->findChild<QLineEdit *>("bdCampo0");
        c->setFocus();
        QTest::keyClicks(c, n);
        QTest::keyClick(c, Qt::Key_Return);
    }
    QString celda(QTableWidget *g, int f, int c) { return g->item(f, c) ? g->item(f, c)->text() : QString(); }
};

TEST_F(VentanaPedidos, ATypedOrderIsReceivedAndTheQuestionComesAfterTheCommit)
{
    QPointer<pedidos::frmRecibirPedidos> w = prueba::abre_ventana<pedidos::frmRecibirPedidos>();
    teclea_pedido(w, "7");
    QTableWidget *g = w->gridArticulos;
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(celda(g, 0, 3), "5,00");
    EXPECT_EQ(celda(g, 0, 6), "50,00");
    EXPECT_EQ(w->bdCampo(21)->text(), "1,50");
    EXPECT_EQ(w->etiNombre(1)->text(), "Euros");

    // A partial receipt, and a line added by hand priced with the supplier's purchase price.
    g->item(0, 3)->setText("2");
    g->setRowCount(2);
    g->setItem(1, 0, new QTableWidgetItem("C1"));
    EXPECT_EQ(celda(g, 1, 4), "3,00");
    EXPECT_EQ(celda(g, 1, 1), "Pieza");
    mp::responde(No);
    w->btnEjecutar->click();
    EXPECT_TRUE(mp::ultima().texto.startsWith("Proceso terminado con éxito.\nSe ha generado el Albaran de Compra con número 1."))
        << mp::ultima().texto.toStdString();
    EXPECT_EQ(mp::ultima().titulo, "Nuevo Documento");
    EXPECT_EQ(bd->scalar("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = 'A1'").toDouble(), 12);
    EXPECT_EQ(bd->scalar("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = 'C1'").toDouble(), 21);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Gastos\" FROM \"Cabecera Albaranes de Compra\"").toFloat(), 1.5);
    EXPECT_TRUE(w->bdCampo(0)->text().isEmpty());

    // The rest is pending when the order is typed again; an order that does not exist is said.
    teclea_pedido(w, "7");
    EXPECT_EQ(celda(w->gridArticulos, 0, 3), "3,00");
    EXPECT_EQ(celda(w->gridPedido, 0, 4), "2,00");
    w->bdCampo(0)->clear();
    teclea_pedido(w, "99");
    EXPECT_EQ(mp::ultima().texto, "Este pedido no existe.");
    EXPECT_TRUE(w->bdCampo(0)->text().isEmpty());
    w->close();
}

TEST_F(VentanaPedidos, TheServingWindowOffersSalesTargets)
{
    QPointer<pedidos::frmServirPedidos> w = prueba::abre_ventana<pedidos::frmServirPedidos>();
    EXPECT_EQ(w->windowTitle(), "Servir Pedidos de Clientes");
    EXPECT_EQ(w->comDestino->itemText(0), "Albaran de Venta");
    EXPECT_EQ(w->comDestino->itemText(1), "Factura de Venta");
    EXPECT_EQ(w->gridArticulos->columnCount(), 9);
    w->close();
}

} // namespace
