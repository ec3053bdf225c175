// The receiving window shows where the focus is: on its line grid, its order's list and its button.
#include "support/empresa_prueba.h"
#include "support/ventana_prueba.h"

#include "orders/frmRecibirPedidos.h"
#include "services/mensajes.h"
#include "services/ventanas/marco_foco.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace servicios;

namespace {

// Opens the receiving window, loads supplier order 7 by typing its number, and checks that the
// focus frame is visible around whichever of three controls has the focus. The supplier, the
// article and the order are seeded first so that the window has an order to load.
class FocoPedidos : public EmpresaPrueba {};

TEST_F(FocoPedidos, TheFocusIsFramedOnTheLineGridAndTheOrdersList)
{
    mensajes_prueba::limpia();
    inserta("Proveedores", {{"Codigo", 2}, {"Razon Social", "Proveedor Dos"}});
    articulo("A1", "Tornillo", {{"Stock", 10.0}});
    cabecera("Pedidos a Proveedores", 7, 2, {{"Proveedor", 2}});
    linea("Pedidos a Proveedores", 7, 1, "A1", 5, 10, 0, 21);
    QPointer<pedidos::frmRecibirPedidos> w = prueba::abre_ventana<pedidos::frmRecibirPedidos>();
    ASSERT_TRUE(prueba::activa_ventana(w));
    QLineEdit *c = w->bdCampo(0);
    c->setFocus();
    QTest::keyClicks(c, "7");
    QTest::keyClick(c, Qt::Key_Return);
    QTest::qWait(10);
    QWidget *marco = marco_foco(w);
    ASSERT_TRUE(marco);
    for (QWidget *control : std::initializer_list<QWidget *>{w->gridArticulos, w->gridPedido, w->btnEjecutar}) {
        SCOPED_TRACE(control->objectName().toStdString());
        control->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(marco->isVisible());
        // The frame's geometry is relative to the window, while a control may sit inside nested
        // containers. mapTo brings the control's corner into window coordinates before the two are
        // compared.
        EXPECT_EQ(marco->geometry(), QRect(control->mapTo(w.data(), QPoint(0, 0)), control->size()));
    }
    w->close();
}

} // namespace
