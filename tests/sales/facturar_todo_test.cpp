// The general invoicing window driven offscreen: two customers with notes pending in the range
// invoiced from the window, the notes marked, a note outside the range left alone and the summary
// shown once the run is over.
#include "sales/frmFacturarTodo.h"
#include "sales/frmFacVentas.h"

#include "services/mensajes.h"
#include "services/ventanas.h"
#include "support/empresa_prueba.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace servicios;
namespace m = servicios::mensajes_prueba;
using ventas::frmFacturarTodo;

namespace {

const QString AV = QStringLiteral("Albaranes de Venta");

class FacturarTodo : public EmpresaPrueba {
protected:
    QPointer<frmFacturarTodo> w;
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        m::activa();
        m::limpia();
        forma_pago(1, "Contado", {{0, 100}});
        articulo("A1", "Tornillo", {{"Stock", 10.0}});
        cliente(1, "Cliente Uno", {{"Forma de Pago", 1}});
        cliente(2, "Cliente Dos", {{"Forma de Pago", 1}});
        cliente(3, "Cliente Tres", {{"Forma de Pago", 1}});
        documento(AV, 2600001, QDate(2026, 3, 1), "Cliente", 1, {{"A1", 10, 10, 0, 21}});
        documento(AV, 2600002, QDate(2026, 3, 5), "Cliente", 2, {{"A1", 2, 10, 0, 0}});
        documento(AV, 2600003, QDate(2026, 3, 6), "Cliente", 1, {{"A1", 1, 10, 0, 0}});
        documento(AV, 2600004, QDate(2026, 4, 2), "Cliente", 3, {{"A1", 1, 10, 0, 0}});
        ventas::registra_ventanas_facturas();
        w = qobject_cast<frmFacturarTodo *>(crea_ventana("frmFacturarTodo"));
        ASSERT_TRUE(w);
        w->NombreDocumento = "Facturas de Venta";
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override
    {
        delete w.data();
        m::limpia();
        EmpresaPrueba::TearDown();
    }
    void escribe(QLineEdit *c, const QString &texto)
    {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, texto);
        QTest::keyClick(c, Qt::Key_Tab);
    }
    void rango(const QString &desde, const QString &hasta)
    {
        escribe(w->txtDesde, desde);
        escribe(w->txtHasta, hasta);
        escribe(w->txtSerie, "26");
        escribe(w->txtFecha, "31-03-2026");
    }
    QVariant campo(const char *sql) const { return bd->scalar(QString::fromUtf8(sql)); }
};

TEST_F(FacturarTodo, EveryCustomerWithNotesInTheRangeGetsItsInvoiceAndTheSummaryIsShown)
{
    EXPECT_EQ(w->windowTitle(), "Facturación General");
    rango("01-03-2026", "31-03-2026");
    QTest::mouseClick(w->btnIniciar, Qt::LeftButton);

    EXPECT_EQ(campo("SELECT group_concat(\"Numero\" || ':' || \"Cliente\") FROM (SELECT * FROM \"Cabecera Facturas de Venta\" "
                    "ORDER BY \"Numero\")").toString(),
              "2600001:1,2600002:2");
    EXPECT_EQ(campo("SELECT group_concat(\"Articulo\") FROM (SELECT \"Articulo\" FROM \"Lineas Facturas de Venta\" "
                    "ORDER BY \"Numero\", \"Linea\")").toString(),
              "ALBARA2600001,ALBARA2600003,ALBARA2600002");
    EXPECT_EQ(campo("SELECT group_concat(\"Numero\") FROM (SELECT \"Numero\" FROM \"Cabecera Albaranes de Venta\" "
                    "WHERE \"Facturado\" <> 0 ORDER BY \"Numero\")").toString(),
              "2600001,2600002,2600003");
    EXPECT_EQ(w->barProgreso->value(), w->barProgreso->maximum());
    EXPECT_EQ(w->barProgreso->maximum(), 2);
    const QString resumen = "Facturas emitidas: 2 (de la 2600001 a la 2600002).\nClientes saltados: 0.";
    EXPECT_EQ(w->etiResumen->text(), resumen);
    EXPECT_EQ(m::ultima().titulo, "Facturación General");
    EXPECT_EQ(m::ultima().texto, "Proceso terminado.\n" + resumen);
    EXPECT_TRUE(w->btnIniciar->isEnabled());
}

TEST_F(FacturarTodo, CancellingOrClosingDuringTheRunStopsItBeforeTheNextInvoice)
{
    rango("01-03-2026", "31-03-2026");
    // Both asks land while the first customer is proposed, before anything is written.
    QTimer::singleShot(0, w, [this] {
        QTest::mouseClick(w->btnCancelar, Qt::LeftButton);
        w->close();
    });
    QTest::mouseClick(w->btnIniciar, Qt::LeftButton);
    ASSERT_TRUE(w);
    EXPECT_EQ(campo("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), 0);
    EXPECT_EQ(campo("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" <> 0").toInt(), 0);
    EXPECT_EQ(w->etiResumen->text(), "Facturas emitidas: 0.\nClientes saltados: 0.\nProceso cancelado.");
}

TEST_F(FacturarTodo, ARangeWithNoPendingNoteWritesNothingAndSaysSo)
{
    rango("01-05-2026", "31-05-2026");
    QTest::mouseClick(w->btnIniciar, Qt::LeftButton);
    EXPECT_EQ(m::ultima().texto, "No hay ningún albarán pendiente de facturar.");
    EXPECT_EQ(campo("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), 0);
    EXPECT_TRUE(w->etiResumen->text().isEmpty());
}

} // namespace
