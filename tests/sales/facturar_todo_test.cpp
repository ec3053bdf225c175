// The general invoicing window driven offscreen: customers 3, 7 and 12 proposed in turn, one
// invoiced, one skipped (carrying nothing into the next proposal), the run walked to its end; a
// company with nothing pending; a run cancelled.
#include "sales/frmFacturarTodo.h"
#include "sales/frmFacVentas.h"
#include "sales/frmVentanasVentas.h"

#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "support/empresa_prueba.h"
#include "support/ventana_prueba.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace servicios;
namespace m = servicios::mensajes_prueba;
using ventas::frmFacturarTodo;

namespace {

const QString AV = QStringLiteral("Albaranes de Venta");

// Every test starts from the same four pending delivery notes: customer 3 has two, worth 121,00
// (10 x 10,00 plus 21 %) and 10,00, customer 7 has one of 20,00 and customer 12 one of 10,00.
// SetUp leaves the window shown and active, but no customer is proposed until a test presses
// btnIniciar.
class FacturarTodo : public EmpresaPrueba {
protected:
    // The pointer does not own the window; it turns null if the window is destroyed elsewhere, so
    // the delete in TearDown holds in both cases.
    QPointer<frmFacturarTodo> w;
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        m::activa();
        m::limpia();
        forma_pago(1, "Contado", {{0, 100}});
        articulo("A1", "Tornillo", {{"Stock", 10.0}});
        maestro("Representantes", 5, "Representante", {{"Comision", 10.0f}, {"Aplicar Comision", "Total"}});
        cliente(3, "Cliente Tres", {{"Forma de Pago", 1}});
        // Only this card carries a contact and an agent, so anything of either left in the boxes
        // after customer 7 is skipped can only have come from here.
        cliente(7, "Cliente Siete", {{"Forma de Pago", 1}, {"Persona Contacto", "Ana"}, {"Representante", 5}});
        cliente(12, "Cliente Doce", {{"Forma de Pago", 1}});
        documento(AV, 2600001, QDate(2026, 3, 1), "Cliente", 3, {{"A1", 10, 10, 0, 21}});
        documento(AV, 2600002, QDate(2026, 3, 5), "Cliente", 7, {{"A1", 2, 10, 0, 0}});
        documento(AV, 2600003, QDate(2026, 3, 6), "Cliente", 3, {{"A1", 1, 10, 0, 0}});
        documento(AV, 2600004, QDate(2026, 4, 2), "Cliente", 12, {{"A1", 1, 10, 0, 0}});
        // The window is created by name on the next line, so the sales windows have to be
        // registered first.
        ventas::registra_ventanas_ventas();
        w = qobject_cast<frmFacturarTodo *>(crea_ventana("frmFacturarTodo"));
        ASSERT_TRUE(w);
        w->NombreDocumento = &schema::tipo_documento(schema::Tipo::FacturasVenta);
        w->resize(900, 700);
        w->show();
        ASSERT_TRUE(prueba::activa_ventana(w));
        w->comOpcionesImpresion->setCurrentText("No");
    }
    void TearDown() override
    {
        delete w.data();
        m::limpia();
        EmpresaPrueba::TearDown();
    }
    // Qt drops a click on a disabled button without a word, so the state is checked first and a
    // failure shows the button's caption. Pending events run before returning, so the caller reads
    // the window after the click has taken effect.
    void pulsa(QPushButton *b)
    {
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Note numbers from the first column of the selected grid, in grid order and joined by commas;
    // an empty grid gives an empty string.
    QString elegidos() const
    {
        QStringList r;
        for (int i = 0; i < w->gridAlbaranesSeleccionados->topLevelItemCount(); ++i)
            r << w->gridAlbaranesSeleccionados->topLevelItem(i)->text(0);
        return r.join(',');
    }
    QVariant campo(const char *sql) const { return bd->scalar(QString::fromUtf8(sql)); }
};

// A proposed customer's note that another workstation changes before "Facturar": the invoice and
// its collection hold the note as it is then, the window says so, and the notes read the general
// run's mark.
TEST_F(FacturarTodo, ANoteChangedElsewhereAfterTheProposalIsInvoicedAsItIsNowAndSaid)
{
    pulsa(w->btnIniciar);
    ASSERT_EQ(elegidos(), "2600001,2600003");
    ASSERT_EQ(w->etiImportes[8]->text(), "131,00");
    // The two boxes joined make the full invoice number. It is read before "Facturar", because
    // that button moves the window on to the next customer and its number.
    const QString numero = w->bdCampo(24)->text() + w->bdCampo(0)->text();
    // The change has to land between the proposal and the invoicing, and outside the window's own
    // connection, so that the window still shows 131,00 while the record already holds the new
    // charges.
    ASSERT_TRUE(en_otro_puesto([](db::Database &otra) {
        otra.execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Gastos\" = 55, \"Portes\" = 12 WHERE \"Numero\" = 2600001");
    }));
    pulsa(w->btnFacturar);
    // All the recorded boxes are gathered, since the run shows the warning as well as the
    // confirmation and looking at the last one would miss one of them.
    QStringList dicho;
    for (const m::Caja &c : m::registro())
        dicho << c.texto;
    // The shown 131,00 plus 55,00 and 12,00 gives 198,00.
    EXPECT_TRUE(dicho.contains("El albarán nº 2600001 ha cambiado en otro puesto desde que se mostró. El documento se ha "
                               "guardado con los importes actuales: Gastos 55,00, Portes 12,00, Total 198,00."))
        << dicho.join(" | ").toStdString();
    EXPECT_TRUE(dicho.contains("Factura nº " + numero + " creada correctamente."));
    const qint32 n = numero.toInt();
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Gastos\" + \"Portes\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", {n}).toDouble(), 67);
    EXPECT_NEAR(bd->scalar("SELECT SUM(\"Importe\") FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", {n}).toDouble(), 198, 1e-4);
    // The inner query sorts before group_concat joins the rows. Both notes must carry the mark,
    // the unchanged one included.
    EXPECT_EQ(campo("SELECT group_concat(\"Documento\", '|') FROM (SELECT \"Documento\" FROM \"Cabecera Albaranes de Venta\" "
                    "WHERE \"Numero\" IN (2600001, 2600003) ORDER BY \"Numero\")").toString(),
              "En Factura nº " + numero + "|En Factura nº " + numero);
}

// The walk goes 3 (invoiced), 7 (skipped), 12 (invoiced), then back to 7, whose note is still
// pending; skipping it a second time ends the run.
TEST_F(FacturarTodo, AWalkWithASkipInvoicesEachProposedCustomerAndTheSkippedOneCarriesNothing)
{
    EXPECT_EQ(w->windowTitle(), "Facturación General");
    EXPECT_TRUE(w->btnIniciar->isEnabled());
    EXPECT_FALSE(w->btnFacturar->isEnabled());
    EXPECT_FALSE(w->gridAlbaranesDisponibles->isVisible());
    QStringList barra;
    for (QAction *a : w->toolFichero->actions())
        barra << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    EXPECT_EQ(barra.join(' '), "| ayuda salir |");

    pulsa(w->btnIniciar);
    EXPECT_EQ(w->bdCampo(4)->text(), "3");
    EXPECT_EQ(elegidos(), "2600001,2600003");
    EXPECT_EQ(w->etiImportes[8]->text(), "131,00");
    EXPECT_FALSE(w->btnIniciar->isEnabled());
    const QString numero = w->bdCampo(24)->text() + w->bdCampo(0)->text();

    pulsa(w->btnFacturar);
    EXPECT_EQ(m::ultima().texto, "Factura nº " + numero + " creada correctamente.");
    EXPECT_EQ(w->bdCampo(4)->text(), "7");
    // The contact is the box's, not the customer's.
    EXPECT_TRUE(w->bdCampo(2)->text().isEmpty());
    EXPECT_EQ(w->bdCampo(6)->text(), "5");
    w->txtObservaciones->setPlainText("Solo para el siete");
    // Kept to show that skipping uses up no number: customer 12 is proposed under the one customer
    // 7 had.
    const QString numero7 = w->bdCampo(0)->text();

    pulsa(w->btnNoFacturar);
    EXPECT_EQ(w->bdCampo(4)->text(), "12");
    EXPECT_EQ(w->bdCampo(0)->text(), numero7);
    EXPECT_EQ(elegidos(), "2600004");
    EXPECT_TRUE(w->bdCampo(2)->text().isEmpty());
    EXPECT_TRUE(w->bdCampo(6)->text().isEmpty());
    EXPECT_TRUE(w->bdCampo(7)->text().isEmpty() || w->bdCampo(7)->text() == "0");
    EXPECT_TRUE(w->txtObservaciones->toPlainText().isEmpty());

    pulsa(w->btnFacturar);
    // A skip is not final within the run: once 12 is done, customer 7 comes round again.
    EXPECT_EQ(w->bdCampo(4)->text(), "7");
    pulsa(w->btnNoFacturar);
    EXPECT_EQ(m::ultima().texto, "Proceso terminado.");
    EXPECT_EQ(m::ultima().titulo, "Facturación General");
    EXPECT_FALSE(w->Nuevo);
    EXPECT_TRUE(w->btnIniciar->isEnabled());
    EXPECT_FALSE(w->btnCancelar->isEnabled());

    // Each invoice reads customer:contact:remarks:agent, so "12:::0" shows that neither the agent
    // nor the remarks typed for customer 7 reached customer 12's invoice.
    EXPECT_EQ(campo("SELECT group_concat(\"Cliente\" || ':' || COALESCE(\"Persona Contacto\", '') || ':' || COALESCE(\"Observaciones\", '') "
                    "|| ':' || COALESCE(\"Representante\", 0)) FROM (SELECT * FROM \"Cabecera Facturas de Venta\" ORDER BY \"Numero\")")
                  .toString(),
              "3:::0,12:::0");
    // An invoice line stands for a whole note, written as "ALBARA" followed by the note's number.
    EXPECT_EQ(campo("SELECT group_concat(\"Articulo\") FROM (SELECT \"Articulo\" FROM \"Lineas Facturas de Venta\" "
                    "ORDER BY \"Numero\", \"Linea\")").toString(),
              "ALBARA2600001,ALBARA2600003,ALBARA2600004");
    EXPECT_EQ(campo("SELECT group_concat(\"Numero\") FROM (SELECT \"Numero\" FROM \"Cabecera Albaranes de Venta\" "
                    "WHERE \"Facturado\" = 0 ORDER BY \"Numero\")").toString(),
              "2600002");
    // 131,00 from customer 3 and 10,00 from customer 12; the skipped customer adds no collection.
    EXPECT_NEAR(campo("SELECT SUM(\"Importe\") FROM \"Recibos de Clientes\"").toDouble(), 131 + 10, 1e-4);
}

TEST_F(FacturarTodo, NothingPendingIsSaidAndCancellingDropsTheProposalUnwritten)
{
    pulsa(w->btnIniciar);
    EXPECT_EQ(w->bdCampo(4)->text(), "3");
    pulsa(w->btnCancelar);
    EXPECT_FALSE(w->Nuevo);
    EXPECT_TRUE(w->bdCampo(4)->text().isEmpty());
    EXPECT_EQ(w->gridAlbaranesSeleccionados->topLevelItemCount(), 0);
    EXPECT_TRUE(w->btnIniciar->isEnabled());
    EXPECT_FALSE(w->btnFacturar->isEnabled());
    EXPECT_EQ(campo("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), 0);

    // Any value other than 0 counts as invoiced, so this leaves no note for the second start to
    // propose.
    bd->execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = -1");
    // Emptied so that the message checked below can only come from the second start.
    m::limpia();
    pulsa(w->btnIniciar);
    EXPECT_EQ(m::ultima().texto, "No hay ningún albarán pendiente de facturar.");
    EXPECT_TRUE(w->btnIniciar->isEnabled());
    EXPECT_FALSE(w->btnNoFacturar->isEnabled());
}

TEST_F(FacturarTodo, TheLookupBoxesHintTheirSearch)
{
    QLabel panel;
    establece_panel_mensaje(&panel);
    // Scope guard: a shared_ptr runs its deleter even on a null pointer. Being declared after the
    // label, it is destroyed first, so the message panel is unset before the label goes.
    const std::shared_ptr<void> sin_panel(nullptr, [](void *) { establece_panel_mensaje(nullptr); });
    pulsa(w->btnIniciar);
    const struct {
        int caja;
        const char *pista;
    } casos[] = {{3, "  F4 Buscar Máquina "}, {4, "  F4 Buscar Cliente "}, {6, "  F4 Buscar Representante "}, {8, "  F4 Buscar Forma de Pago "}};
    for (const auto &c : casos) {
        const QString pista = QString::fromUtf8(c.pista);
        w->bdCampo(c.caja)->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return texto_mensaje() == pista; }, 2000)) << c.pista;
        limpia_mensaje();
        // Emptied by the mouse, the hint comes back while the box keeps the focus.
        EXPECT_TRUE(QTest::qWaitFor([&] { return texto_mensaje() == pista; }, 2000)) << c.pista;
    }
    // This box has no hint of its own, and leaving the previous one must take that box's hint
    // away.
    w->bdCampo(1)->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(texto_mensaje().isEmpty());
}

} // namespace
