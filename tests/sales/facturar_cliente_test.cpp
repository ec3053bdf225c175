// The customer invoicing window driven offscreen: a customer's two pending notes all added and
// saved as one invoice with a line per note, the notes marked and the collections written.
#include "sales/frmFacturarCliente.h"
#include "sales/frmFacVentas.h"

#include "platform/settings/settings.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas.h"
#include "support/empresa_prueba.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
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
    void escribe(int i, const QString &texto)
    {
        QLineEdit *c = w->bdCampo(i);
        c->setFocus();
        QApplication::processEvents();
        c->selectAll();
        QTest::keyClicks(c, texto);
        QTest::keyClick(c, Qt::Key_Tab);
        QApplication::processEvents();
    }
    QVariant campo(const char *sql, qint32 n) const { return bd->scalar(QString::fromUtf8(sql), {n}); }
};

TEST_F(FacturarCliente, TwoPendingNotesBecomeOneInvoiceWithTheNotesMarkedAndItsCollections)
{
    ventas::registra_ventanas_facturas();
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
    EXPECT_EQ(m::ultima().texto, "Factura nº 2600001 creada correctamente.");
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

} // namespace
