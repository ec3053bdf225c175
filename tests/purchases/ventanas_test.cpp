// The purchase windows driven through the keyboard offscreen: a purchase delivery note priced for
// its supplier, saved with its stock, last purchase price, average cost and tariffs; an unchanged
// re-save that leaves the cost; the weight conversion; a delete that gives everything back; a
// purchase invoice with its payments; two notes registered as one invoice with its schedule.
#include "purchases/frmDocCompras.h"
#include "purchases/frmFacCompras.h"
#include "purchases/frmVentanasCompras.h"
#include "purchases/frmFacturarProveedor.h"

#include "calculations/totales.h"
#include "masters/frmProveedores.h"
#include "masters/ventanas/pestanas.h"
#include "platform/db/cursor.h"
#include "platform/settings/settings.h"
#include "reports/frmEtiquetas.h"
#include "reports/frmEtiquetasArticulos.h"
#include "reports/frmVentanasInformes.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/frmSerieNumero.h"
#include "services/globales.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/mensajes.h"
#include "services/numeracion.h"
#include "services/ventanas/ventanas.h"
#include "shell/accesos.h"
#include "support/empresa_prueba.h"
#include "support/teclado.h"
#include "support/ventana_documento.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>
#include <QTimer>
#include <QTableWidget>
#include <QTreeWidget>

#include <tuple>

using namespace servicios;
namespace m = servicios::mensajes_prueba;
using namespace documentos;
using compras::frmDocCompras;

namespace {

const QString AC = QStringLiteral("Albaranes de Compra");

using prueba::cuando_aparezca;

// A fresh company as the program folder, messages answered by the tests, and the window under
// test deleted at the end.
template <class W> class ConEmpresa : public ::testing::Test, public prueba::Empresa {
protected:
    QString anterior;
    QPointer<W> w;
    void SetUp() override
    {
        anterior = QDir::currentPath();
        abre_empresa();
        QDir::setCurrent(carpeta.path());
        settings::write("Opciones", "ConversionPeso", "");
        settings::write("Opciones", "NoActualizarPreciosCompra", "");
        m::activa();
        m::limpia();
    }
    void TearDown() override
    {
        delete w.data();
        m::limpia();
        settings::write("Opciones", "ConversionPeso", "");
        cierra_empresa();
        QDir::setCurrent(anterior);
    }
};

class VentanaCompras : public ConEmpresa<frmDocCompras> {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        G.MonedaDual = false;
        G.SerieBActiva = false;
        G.ActualizarPVP = true;
        inserta("Tipos de Impuestos", {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
        // Stock 10 at an average cost of 5; its table column 3 under the supplier's row 2 is 25 %.
        articulo("A1", "Tornillo", {{"Ultimo Precio Compra", 8.0f}, {"Precio Medio Compra", 5.0f}, {"Stock", 10.0},
                                    {"Tipo Impuesto", 1}, {"Tabla Descuento", 3}, {"Beneficio PVP 1", 50.0f}, {"Minimo Comprar", 6.0f}});
        if (bd->scalar("SELECT COUNT(*) FROM \"Tabla Descuentos\"").toInt() == 0)
            inserta("Tabla Descuentos", {});
        bd->execute("UPDATE \"Tabla Descuentos\" SET \"C23\" = 25, \"C13\" = 3");
        inserta("Proveedores", {{"Codigo", 2}, {"Razon Social", "Suministros Dos"}, {"Tabla Descuento", 2}, {"Impuestos", "R"}, {"Portes", "P"}});
    }
    frmDocCompras *abre(const QString &tipo = AC)
    {
        w = tipo == AC || tipo == "Pedidos a Proveedores" ? new frmDocCompras(tipo) : new compras::frmFacCompras(tipo);
        prueba::muestra_activa(w, QSize(1000, 700));
        return w;
    }
    QVariant articulo_campo(const QString &campo)
    {
        return bd->scalar(QStringLiteral("SELECT %1 FROM \"Articulos\" WHERE \"Referencia\" = 'A1'").arg(db::quoted(campo)));
    }
    static void ctrl(QWidget *v, Qt::Key k) { QTest::keyClick(v, k, Qt::ControlModifier); }
    void escribe_caja(int i, const QString &texto) { prueba::escribe_caja(qobject_cast<QLineEdit *>(w->bdCampo(i)), texto); }
    void escribe_celda(int fila, int columna, const QString &texto) { prueba::escribe_celda(w->gridArticulos, fila, columna, texto); }
    QString celda(int f, int c) { return w->gridArticulos->modelo()->texto(f, c); }

    // A note of ten A1 at 8 less the supplier's 25 %, typed through the keyboard.
    void escribe_albaran(const QString &cantidad = "10")
    {
        ctrl(w, Qt::Key_D);
        ASSERT_TRUE(w->Añadiendo);
        escribe_caja(4, "2");
        escribe_celda(0, 0, "A1");
        escribe_celda(0, 3, cantidad);
    }
};

TEST_F(VentanaCompras, ADeliveryNoteIsPricedForItsSupplierAndMovesStockCostAndTariffs)
{
    abre();
    escribe_albaran("4");
    // The minimum purchase quantity raises a smaller one.
    EXPECT_EQ(celda(0, 3), "6,00");
    escribe_celda(0, 3, "10");
    EXPECT_EQ(celda(0, 1), "Tornillo");
    EXPECT_EQ(celda(0, 4), "8,00");
    EXPECT_EQ(celda(0, 5), "25,00");   // row 2 of the supplier, column 3 of the article
    EXPECT_EQ(celda(0, 7), "21");
    EXPECT_FLOAT_EQ(w->documento().linea(0).re, 5.2f);   // regime "R": VAT and surcharge
    EXPECT_EQ(celda(0, 6), "60,00");
    EXPECT_EQ(qobject_cast<QComboBox *>(w->bdCampo(103))->currentText(), "Pagados");
    // The goods are for a machine, whose description the line shows.
    inserta("Maquinas", {{"Codigo", "M1"}, {"Marca", "Acme"}, {"Modelo", "X2"}});
    escribe_celda(0, 9, "M1");
    EXPECT_TRUE(celda(0, 10).contains("Acme")) << celda(0, 10).toStdString();
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    // Worked by hand: stock 10 + 10; net price 8 - 25 % = 6; cost (10 x 5 + 6 x 10) / 20 = 5.5;
    // tariff 1 at 50 % over 6, the others (no margin) at 6.
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 20);
    // A purchase has no commission: its amount stands nowhere on screen (not over "Suma Materiales").
    EXPECT_FALSE(w->panelTotales->etiImportes[0]->isVisible());
    EXPECT_FLOAT_EQ(articulo_campo("Ultimo Precio Compra").toDouble(), 6);
    EXPECT_FLOAT_EQ(articulo_campo("Precio Medio Compra").toDouble(), 5.5f);
    EXPECT_FLOAT_EQ(articulo_campo("PVP 1").toDouble(), 9);
    EXPECT_FLOAT_EQ(articulo_campo("PVP 2").toDouble(), 6);
    const qint32 n = w->documento().numero();
    EXPECT_EQ(bd->scalar("SELECT \"Proveedor\" FROM \"Cabecera Albaranes de Compra\" WHERE \"Numero\" = ?", {n}).toInt(), 2);
    EXPECT_EQ(bd->scalar("SELECT \"Maquina\" FROM \"Lineas Albaranes de Compra\" WHERE \"Numero\" = ?", {n}).toString(), "M1");

    // Saved again with only its remarks changed: stock and cost stay as they were.
    QWidget *obs = w->bdCampo(5);
    obs->setFocus();
    QTest::keyClicks(obs, "Revisado");
    EXPECT_TRUE(w->Modificado);
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Modificado) << m::ultima().texto.toStdString();
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 20);
    EXPECT_FLOAT_EQ(articulo_campo("Precio Medio Compra").toDouble(), 5.5f);

    // A changed quantity moves the cost by the difference: as if 10 + 20 at 6 had come in.
    escribe_celda(0, 3, "20");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Modificado);
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 30);
    EXPECT_NEAR(articulo_campo("Precio Medio Compra").toDouble(), (10 * 5 + 6 * 20) / 30.0, 1e-5);

    // Deleting gives the stock and the cost back.
    m::responde(Si);
    ctrl(w, Qt::Key_M);
    EXPECT_TRUE(m::ultima().texto.startsWith("Confirma la eliminación  del Albaran de Compra\n nº ")) << m::ultima().texto.toStdString();
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 10);
    EXPECT_NEAR(articulo_campo("Precio Medio Compra").toDouble(), 5, 1e-5);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Albaranes de Compra\"").toInt(), 0);
}

// An article on two lines: removing the second in the window and saving takes it back at the
// stock as it stood after it, and deleting the note gives the cost it had before the note.
// The credit-risk warning on taking a supplier into a purchase note: a balance one cent over a limit
// above 131.072 warns with both figures to the cent, one equal to it does not.
TEST_F(VentanaCompras, TheCreditRiskWarningComparesAndShowsTheFiguresToTheCent)
{
    G.AvisarRiesgo = true;
    inserta("Tipos de Impuestos", {{"Codigo", 2}, {"Nombre", "Exento"}, {"IVA", 0.0f}, {"Recargo", 0.0f}});
    articulo("EX", "Exento", {{"Tipo Impuesto", 2}});
    const std::tuple<double, double, const char *> casos[] = {
        {150000.01, 150000.02,
         "Riesgo máximo superado.\nRiesgo máximo del proveedor: 150.000,01\nSaldo actual del proveedor: 150.000,02"},
        {150000.01, 150000.01, ""},
    };
    qint32 codigo = 10;
    for (const auto &[riesgo, saldo, aviso] : casos) {
        SCOPED_TRACE(std::to_string(riesgo) + " " + std::to_string(saldo));
        ++codigo;
        inserta("Proveedores", {{"Codigo", codigo}, {"Razon Social", "Con riesgo"}, {"Impuestos", "E"}, {"Riesgo", riesgo}});
        documento("Facturas de Compra", 2500000 + codigo, QDate(2026, 3, 1), "Proveedor", codigo, {{"EX", 1, saldo, 0, 0}});
        delete w.data();
        abre();
        ctrl(w, Qt::Key_D);
        m::limpia();
        escribe_caja(4, QString::number(codigo));
        EXPECT_EQ(prueba::avisos_riesgo(), *aviso ? QStringList{QString::fromUtf8(aviso)} : QStringList{});
    }
}

TEST_F(VentanaCompras, TwoLinesOfOneArticleAreTakenBackLastFirstByTheWindow)
{
    bd->execute("UPDATE \"Articulos\" SET \"Minimo Comprar\" = 0");
    abre();
    const auto dos_lineas = [&] {
        escribe_albaran();
        escribe_celda(0, 4, "8");   // the last purchase price may be another's by now
        ctrl(w->gridArticulos, Qt::Key_N);
        escribe_celda(1, 0, "A1");
        escribe_celda(1, 3, "10");
        escribe_celda(1, 4, "12");
        ASSERT_EQ(celda(1, 5), "25,00");
        ctrl(w, Qt::Key_G);
        ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
        // Nets 6 and 9: (10 x 5 + 60) / 20 = 5,5, then (20 x 5,5 + 90) / 30.
        EXPECT_NEAR(articulo_campo("Precio Medio Compra").toDouble(), 200.0 / 30, 1e-5);
    };
    const auto elimina = [&] {
        m::responde(Si);
        ctrl(w, Qt::Key_M);
        EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 10);
        EXPECT_NEAR(articulo_campo("Precio Medio Compra").toDouble(), 5, 1e-5);
    };
    dos_lineas();
    elimina();

    dos_lineas();
    w->gridArticulos->situa(1, 0);
    ctrl(w->gridArticulos, Qt::Key_E);
    ASSERT_EQ(w->documento().cuenta_lineas(), 1);
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Modificado) << m::ultima().texto.toStdString();
    // (30 x 6,6667 - 90) / 20.
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 20);
    EXPECT_NEAR(articulo_campo("Precio Medio Compra").toDouble(), 5.5, 1e-5);
    elimina();
}

TEST_F(VentanaCompras, ALineIsStoredAsShownAndMovesTheStockByIt)
{
    abre();
    escribe_albaran("12,345");
    EXPECT_EQ(celda(0, 3), "12,35");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const qint32 n = w->documento().numero();
    EXPECT_EQ(bd->scalar("SELECT \"Cantidad\" FROM \"Lineas Albaranes de Compra\" WHERE \"Numero\" = ?", {n}).toFloat(), 12.35f);
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 22.35);
    EXPECT_EQ(celda(0, 3), "12,35");
}

// A full series never blocks the window: Ctrl+D says so plainly and leaves the series box open,
// a full series typed is told again, and another series numbers the new note.
TEST_F(VentanaCompras, AFullSeriesIsToldAndAnotherSeriesMakesTheNote)
{
    const qint32 serie = QDate::currentDate().year() % 100;
    documento(AC, serie * 100000 + 99999, QDate::currentDate(), "Proveedor", 2, {{"A1", 1, 8, 0, 21}});
    abre();
    m::limpia();
    ctrl(w, Qt::Key_D);
    ASSERT_TRUE(w->Añadiendo);
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_EQ(m::ultima().texto, texto_serie_completa(serie));
    EXPECT_TRUE(w->bdCampo(CajaSerie)->isEnabled());
    EXPECT_TRUE(w->bdCampo(CajaNumero)->isEnabled());
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(CajaNumero))->text(), QString());
    m::limpia();
    escribe_caja(CajaSerie, QString::number(serie));
    EXPECT_EQ(m::ultima().texto, texto_serie_completa(serie));
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(CajaNumero))->text(), QString());
    m::limpia();
    escribe_caja(CajaSerie, QString::number(serie + 1));
    EXPECT_TRUE(m::registro().isEmpty());
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(CajaNumero))->text(), QStringLiteral("00001"));
    escribe_caja(4, "2");
    escribe_celda(0, 0, "A1");
    escribe_celda(0, 3, "1");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    EXPECT_EQ(w->documento().numero(), (serie + 1) * 100000 + 1);
    for (const m::Caja &c : m::registro())
        EXPECT_FALSE(c.texto.contains(QStringLiteral("Se ha producido el error"))) << c.texto.toStdString();
}

TEST_F(VentanaCompras, WithTheWeightConversionSavingAndDeletingMoveTheWeight)
{
    settings::write("Opciones", "ConversionPeso", "Si");
    bd->execute("UPDATE \"Articulos\" SET \"Peso\" = 2.5, \"Minimo Comprar\" = 0");
    abre();
    escribe_albaran("4");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 20);
    m::responde(Si);
    ctrl(w, Qt::Key_M);
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 10);
    EXPECT_NEAR(articulo_campo("Precio Medio Compra").toDouble(), 5, 1e-5);
}

TEST_F(VentanaCompras, AnOrderChangesNoArticleAndTheRegistryOpensBothTypes)
{
    compras::registra_ventanas_compras();
    for (const char *t : {"Pedidos a Proveedores", "Albaranes de Compra"})
        EXPECT_EQ(ventana_de_documento(t), "frmDocCompras") << t;
    Ventana *v = crea_ventana("frmDocCompras");
    v->NombreDocumento = &schema::tipo_documento(schema::Tipo::PedidosProveedores);
    w = qobject_cast<frmDocCompras *>(v);
    ASSERT_TRUE(w);
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), "Pedidos a Proveedores");
    EXPECT_EQ(w->comConvertir->count(), 2);
    EXPECT_EQ(w->btnConvertir->text(), "&Convertir");
    EXPECT_EQ(w->btnEtiquetas->isEnabled(), ventana_registrada("frmEtiquetasArticulos"));
    escribe_albaran();
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 10);
    EXPECT_FLOAT_EQ(articulo_campo("Precio Medio Compra").toDouble(), 5);
    EXPECT_FLOAT_EQ(articulo_campo("Ultimo Precio Compra").toDouble(), 8);
}

TEST_F(VentanaCompras, APurchaseInvoiceIsSavedWithItsPaymentsAndDeletedWithThem)
{
    forma_pago(1, "Dos plazos", {{30, 50}, {60, 50}});
    bd->execute("UPDATE \"Proveedores\" SET \"Forma de Pago\" = 1 WHERE \"Codigo\" = 2");
    abre("Facturas de Compra");
    escribe_albaran();
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(8))->text(), "1");
    // 60 of base, 21 % of VAT and 5.2 % of surcharge: 75.72 in two halves.
    EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), "75,72");
    ASSERT_EQ(w->lvRecibos->topLevelItemCount(), 2);
    EXPECT_EQ(w->lvRecibos->objectName(), "lvPagos");
    EXPECT_EQ(w->lvRecibos->topLevelItem(0)->text(2), "37,86");
    EXPECT_EQ(w->etiPendienteCobro->text(), "0,00");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const qint32 n = w->documento().numero();
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Pagos a Proveedores\" WHERE \"Factura\" = ? AND \"Proveedor\" = 2", {n}).toInt(), 2);
    EXPECT_NEAR(bd->scalar("SELECT SUM(\"Importe\") FROM \"Pagos a Proveedores\" WHERE \"Factura\" = ?", {n}).toDouble(), 75.72, 1e-4);
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 20);
    EXPECT_FLOAT_EQ(articulo_campo("Precio Medio Compra").toDouble(), 5.5f);
    EXPECT_EQ(w->lvRecibos->topLevelItemCount(), 2);   // the stored payments

    m::responde(Si);
    m::responde(Si);
    ctrl(w, Qt::Key_M);
    EXPECT_EQ(m::ultima().texto, "¿Desea eliminar también los pagos de la factura?");
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Pagos a Proveedores\"").toInt(), 0);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Compra\"").toInt(), 0);
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 10);
    EXPECT_NEAR(articulo_campo("Precio Medio Compra").toDouble(), 5, 1e-5);
}

// A stored purchase invoice whose supplier's card has changed since (no prompt-payment discount
// now, another payment method and carriage) walked through the supplier box by the keyboard: it
// keeps the terms it was issued with on screen, on paper and in the record.
TEST_F(VentanaCompras, PassingThroughTheSupplierBoxKeepsTheInvoicesTerms)
{
    forma_pago(1, "Dos plazos", {{30, 50}, {60, 50}});
    forma_pago(3, "Contado", {{0, 100}});
    bd->execute("UPDATE \"Proveedores\" SET \"Forma de Pago\" = 1, \"Descuento PP\" = 5 WHERE \"Codigo\" = 2");
    abre("Facturas de Compra");
    escribe_albaran();
    ASSERT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(20))->text(), "5,00");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    ASSERT_EQ(w->panelTotales->etiImportes[8]->text(), "71,93");
    bd->execute("UPDATE \"Proveedores\" SET \"Forma de Pago\" = 3, \"Descuento PP\" = 0, \"Portes\" = 'D' WHERE \"Codigo\" = 2");
    prueba::pasa_por_el_tercero(w, *bd, QStringLiteral("Facturas de Compra"), QStringLiteral("Pagos a Proveedores"));
}

// A prompt-payment discount over 100 % typed into a purchase invoice is refused with a box and the
// box given back, the total as it was; the save refuses it too.
TEST_F(VentanaCompras, ADiscountOver100IsRefusedAndTheBoxGivenBack)
{
    abre("Facturas de Compra");
    escribe_albaran();
    ASSERT_EQ(w->panelTotales->etiImportes[8]->text(), "75,72");
    m::limpia();
    auto *dto = qobject_cast<QLineEdit *>(w->bdCampo(20));
    escribe_caja(20, "100,5");
    QTest::qWait(20);
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_EQ(m::ultima().texto, "El descuento no puede ser mayor del 100 %.");
    EXPECT_EQ(QApplication::focusWidget(), dto);
    EXPECT_EQ(dto->text(), "100,50");
    EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), "75,72");
    ctrl(w, Qt::Key_G);
    EXPECT_TRUE(w->Añadiendo);
    EXPECT_EQ(m::ultima().texto, "El descuento no puede ser mayor del 100 %.");
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Compra\"").toInt(), 0);
}

// A line discount over 100 % is refused in the cell, so the article's costs never go below zero;
// the discount then typed goes into the costs.
TEST_F(VentanaCompras, ALineDiscountOver100IsRefusedAndTheCostsStayAsTheyWere)
{
    abre();
    escribe_albaran();
    escribe_celda(0, 4, "10");
    m::limpia();
    prueba::descuento_de_linea_rechazado(w->gridArticulos, 0, 5);
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    EXPECT_NEAR(articulo_campo("Ultimo Precio Compra").toDouble(), 9, 1e-5);
    EXPECT_NEAR(articulo_campo("Precio Medio Compra").toDouble(), 7, 1e-5);   // (10 x 5 + 10 x 9) / 20
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 20);
}

TEST_F(VentanaCompras, ThePanelsSumsAndTotalAddTheRowsAsShownAndTheStoredDocumentAgrees)
{
    G.MonedaDual = true;
    inserta("Tipos de Impuestos", {{"Codigo", 2}, {"Nombre", "Reducido"}, {"IVA", 10.0f}, {"Recargo", 1.4f}});
    articulo("A2", "Arandela", {{"Tipo Impuesto", 2}});
    articulo("B1", "Brida", {{"Tipo Impuesto", 1}});
    abre();
    ctrl(w, Qt::Key_D);
    escribe_caja(4, "2");
    const char *lineas[][2] = {{"B1", "44,13"}, {"A2", "74,63"}};
    for (int f = 0; f < 2; ++f) {
        if (f > 0)
            ctrl(w->gridArticulos, Qt::Key_N);
        escribe_celda(f, 0, lineas[f][0]);
        escribe_celda(f, 3, "1");
        escribe_celda(f, 4, lineas[f][1]);
        escribe_celda(f, 5, "0");
    }
    // Surcharges 2,29476 and 1,04482 show as 2,29 and 1,04: their sum is 3,33, and the TOTAL
    // 118,76 + 16,73 + 3,33 = 138,82 (23.098 pesetas), not the 3,34 and 138,83 of unrounded sums.
    auto *p = w->panelTotales;
    EXPECT_EQ(p->gridBases->item(0, 4)->text(), "2,29");
    EXPECT_EQ(p->gridBases->item(1, 4)->text(), "1,04");
    EXPECT_EQ(p->gridBases->item(0, 2)->text(), "9,27");
    EXPECT_EQ(p->gridBases->item(1, 2)->text(), "7,46");
    EXPECT_EQ(p->etiImportes[4]->text(), "118,76");
    EXPECT_EQ(p->etiImportes[5]->text(), "118,76");
    EXPECT_EQ(p->etiImportes[6]->text(), "16,73");
    EXPECT_EQ(p->etiImportes[7]->text(), "3,33");
    EXPECT_EQ(p->etiImportes[8]->text(), "138,82");
    EXPECT_EQ(p->etiEuro8->text(), "23.098");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const qint32 n = w->documento().numero();
    EXPECT_EQ(calculos::componente_total_documento(n, AC, {}, "Total"), "138,82");
    EXPECT_EQ(calculos::componente_total_documento(n, AC, {}, "Importe RE"), "3,33");
}

TEST_F(VentanaCompras, ADeliveryNoteIsRegisteredOnceByConversionAndPrintingNeedsAFormat)
{
    abre();
    escribe_albaran();
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const qint32 n = w->documento().numero();
    m::limpia();
    ctrl(w, Qt::Key_I);
    EXPECT_TRUE(m::ultima().texto.startsWith("No hay ningún formato de impresión para Albaranes de Compra.")) << m::ultima().texto.toStdString();
    EXPECT_EQ(w->btnConvertir->text(), "&Registrar");
    ASSERT_EQ(w->comConvertir->currentText(), "Facturas de Compra");
    cuando_aparezca<frmPreguntaSerieNumero>([](frmPreguntaSerieNumero *d) { d->aceptar(); });
    m::responde(No);
    w->btnConvertir->click();
    EXPECT_EQ(m::ultima().titulo, "Nuevo Documento");
    EXPECT_EQ(bd->scalar("SELECT \"Articulo\" FROM \"Lineas Facturas de Compra\"").toString(), "ALBARA" + QString::number(n));
    EXPECT_TRUE(qobject_cast<QCheckBox *>(w->bdCampo(101))->isChecked());
    // The registration took no more stock and left the cost alone.
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 20);
    EXPECT_FLOAT_EQ(articulo_campo("Precio Medio Compra").toDouble(), 5.5f);
    // A registered note is not registered again, and its mark cannot be cleared while the invoice holds it.
    cuando_aparezca<frmPreguntaSerieNumero>([](frmPreguntaSerieNumero *d) { d->aceptar(); });
    w->btnConvertir->click();
    EXPECT_TRUE(m::ultima().texto.startsWith("Imposible registrar un albarán de compra ya registrado.")) << m::ultima().texto.toStdString();
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Compra\"").toInt(), 1);
    m::responde(Si);
    ctrl(w, Qt::Key_M);
    EXPECT_EQ(m::ultima().texto, "Imposible eliminar un albarán de compra ya registrado.");
}

// Registering a note with edits not saved asks to save them first: Cancel registers nothing and
// keeps the edits; Yes saves them and the invoice takes the note as saved.
TEST_F(VentanaCompras, RegisteringANoteWithUnsavedEditsAsksToSaveThemFirst)
{
    abre();
    escribe_albaran();
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const qint32 n = w->documento().numero();
    escribe_celda(0, 3, "12");
    ASSERT_TRUE(w->Modificado);
    m::limpia();
    m::responde(Cancelar);
    w->btnConvertir->click();
    ASSERT_FALSE(m::registro().isEmpty());
    EXPECT_TRUE(m::registro()[0].texto.endsWith("actual ha sufrido modificaciones. ¿Desea guardar los cambios?")) << m::registro()[0].texto.toStdString();
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Compra\"").toInt(), 0);
    EXPECT_TRUE(w->Modificado);
    EXPECT_EQ(celda(0, 3), "12,00");

    m::limpia();
    m::responde(Si);
    cuando_aparezca<frmPreguntaSerieNumero>([](frmPreguntaSerieNumero *d) { d->aceptar(); });
    m::responde(No);
    w->btnConvertir->click();
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Compra\"").toInt(), 1);
    EXPECT_DOUBLE_EQ(bd->scalar("SELECT \"Cantidad\" FROM \"Lineas Albaranes de Compra\" WHERE \"Numero\" = ?", {n}).toDouble(), 12);
    EXPECT_FALSE(w->Modificado);
}

// An invoice holding a note with a prompt-payment discount shows the notes' rate: 2,00 on the
// note's 1.000, then 1,33 once a line of 500 is added (the discount stays 20,00).
TEST_F(VentanaCompras, AnInvoiceHoldingANoteShowsTheNotesPromptPaymentRate)
{
    bd->execute("UPDATE \"Articulos\" SET \"Minimo Comprar\" = 0");
    documento(AC, 2600001, QDate(2026, 3, 1), "Proveedor", 2, {{"A1", 1, 1000, 0, 21}}, {{"Descuento PP", 2.0f}});
    documento("Facturas de Compra", 2600001, QDate(2026, 3, 2), "Proveedor", 2, {{"ALBARA2600001", 0, 0, 0, 0}});
    w = new compras::frmFacCompras("Facturas de Compra");
    w->CodigoBusqueda = "2600001";
    prueba::muestra_activa(w, QSize(1000, 700));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->documento().numero() == 2600001; }, 2000));
    auto *dto = qobject_cast<QLineEdit *>(w->bdCampo(20));
    ASSERT_TRUE(dto);
    EXPECT_EQ(dto->text(), "2,00");
    EXPECT_EQ(w->panelTotales->etiImportes[3]->text(), "20,00");
    EXPECT_FALSE(w->Modificado);
    const int n = w->documento().cuenta_lineas();
    w->gridArticulos->setFocus();
    w->gridArticulos->situa(n - 1, 0);
    ctrl(w->gridArticulos, Qt::Key_N);
    escribe_celda(n, 0, "A1");
    escribe_celda(n, 4, "500");
    escribe_celda(n, 5, "0");
    EXPECT_EQ(dto->text(), "1,33");
    EXPECT_EQ(w->panelTotales->etiImportes[3]->text(), "20,00");
}

// "Moneda:" names the shown document's currency: a stored note in pesetas, a new one in the main currency.
TEST_F(VentanaCompras, TheCurrencyOfTheDocumentIsNamedBesideItsCaption)
{
    documento(AC, 2600001, QDate(2026, 3, 1), "Proveedor", 2, {{"A1", 1, 1000, 0, 21}}, {{"Moneda", 1}});
    w = new frmDocCompras(AC);
    w->CodigoBusqueda = "2600001";
    prueba::muestra_activa(w, QSize(1000, 700));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->documento().numero() == 2600001; }, 2000));
    auto *titulo = w->findChild<QLabel *>("etiMoneda");
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->text(), "Moneda:");
    EXPECT_TRUE(titulo->isVisible());
    EXPECT_EQ(w->etiNombre(1)->text(), "Pesetas");
    ctrl(w, Qt::Key_D);
    EXPECT_EQ(w->etiNombre(1)->text(), "Euros");
}

// With two currencies the TOTAL in the other currency stands beside that currency's picture: euros
// for a stored note in pesetas, pesetas for a new one in euros. With one currency neither the amount
// nor a picture shows.
TEST_F(VentanaCompras, TheOtherCurrencyTotalStandsBesideThePictureOfTheDocumentsOtherCurrency)
{
    documento(AC, 2600001, QDate(2026, 3, 1), "Proveedor", 2, {{"A1", 1, 1000, 0, 21}}, {{"Moneda", 1}});
    for (bool dual : {true, false}) {
        G.MonedaDual = dual;
        w = new frmDocCompras(AC);
        w->CodigoBusqueda = "2600001";
        prueba::muestra_activa(w, QSize(1000, 700));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->documento().numero() == 2600001; }, 2000));
        auto *p = w->panelTotales;
        ASSERT_TRUE(p->picEuro8 && p->picPts8);
        EXPECT_FALSE(p->picEuro8->pixmap().isNull());
        struct Visto {
            bool euro, picEuro, picPts;
        };
        auto visto = [&] { return Visto{p->etiEuro8->isVisibleTo(w), p->picEuro8->isVisibleTo(w), p->picPts8->isVisibleTo(w)}; };
        auto espera = [&](Visto v, const char *caso) {
            const Visto r = visto();
            EXPECT_EQ(r.euro, v.euro) << caso << " " << dual;
            EXPECT_EQ(r.picEuro, v.picEuro) << caso << " " << dual;
            EXPECT_EQ(r.picPts, v.picPts) << caso << " " << dual;
        };
        espera({dual, dual, false}, "pesetas");
        if (dual) {
            EXPECT_EQ(p->etiImportes[8]->text(), "1.210,00");
            EXPECT_EQ(p->etiEuro8->text(), "7,27");
            // Beside it: on its row, just after it.
            const QRect r_euro(p->etiEuro8->mapTo(w, QPoint(0, 0)), p->etiEuro8->size());
            const QRect r_dib(p->picEuro8->mapTo(w, QPoint(0, 0)), p->picEuro8->size());
            EXPECT_LE(std::abs(r_dib.center().y() - r_euro.center().y()), 4);
            EXPECT_GE(r_dib.left(), r_euro.right());
            EXPECT_LE(r_dib.left() - r_euro.right(), 30);
        }
        escribe_albaran();
        ASSERT_EQ(celda(0, 3), "10,00");
        espera({dual, false, dual}, "euros");
        if (dual) {
            EXPECT_EQ(p->etiImportes[8]->text(), "75,72");
            EXPECT_EQ(p->etiEuro8->text(), "12.599");
        }
        ctrl(w, Qt::Key_C);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Añadiendo; }, 2000));
        espera({dual, dual, false}, "back to pesetas");
        delete w.data();
    }
}

// A line inserted with Ctrl+N, F5 or "+" takes the machine of the line above, its description
// beside it under "Marca/Modelo".
// No to the quick add of an unknown code leaves the cell on the code: the next code typed there
// is read as a code, and its line is stored with its article and its supplier's price.
TEST_F(VentanaCompras, AfterNoToTheQuickAddTheNextCodeIsReadAsACode)
{
    articulo("B2", "Brida", {{"Ultimo Precio Compra", 4.0f}, {"Tipo Impuesto", 1}});
    abre();
    ctrl(w, Qt::Key_D);
    ASSERT_TRUE(w->Añadiendo);
    escribe_caja(4, "2");
    EXPECT_EQ(prueba::no_al_alta_y_el_codigo_siguiente(w, *bd, QStringLiteral("B2")), "B2|Brida|3|4.00");
}

TEST_F(VentanaCompras, AnInsertedLineTakesTheMachineOfTheLineAbove)
{
    inserta("Tipos de Maquinas", {{"Codigo", 1}, {"Nombre", "Taladro"}});
    inserta("Maquinas", {{"Codigo", "M1"}, {"Cliente", 0}, {"Tipo Maquina", 1}, {"Marca", "Bosch"}, {"Modelo", "X2"}});
    abre();
    escribe_albaran();
    escribe_celda(0, 9, "M1");
    ASSERT_EQ(celda(0, 9), "M1");
    EXPECT_EQ(w->gridArticulos->model()->headerData(9, Qt::Horizontal).toString(), "Maquina");
    EXPECT_EQ(w->gridArticulos->model()->headerData(10, Qt::Horizontal).toString(), "Marca/Modelo");
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
    } teclas[] = {{Qt::Key_N, Qt::ControlModifier}, {Qt::Key_F5, Qt::NoModifier}, {Qt::Key_Plus, Qt::KeypadModifier}};
    int fila = 0;
    for (const auto &t : teclas) {
        w->gridArticulos->setFocus();
        w->gridArticulos->situa(fila, 0);
        QTest::keyClick(w->gridArticulos, t.tecla, t.mods);
        ++fila;
        ASSERT_EQ(w->gridArticulos->fila(), fila) << int(t.tecla);
        EXPECT_EQ(celda(fila, 9), "M1") << int(t.tecla);
        EXPECT_EQ(celda(fila, 10), "Taladro Bosch X2") << int(t.tecla);
        EXPECT_TRUE(celda(fila, 0).isEmpty()) << int(t.tecla);
    }
}

TEST_F(VentanaCompras, DuplicatingAPurchaseInvoiceTakesANewNumberAndTheGoodsAgain)
{
    abre("Facturas de Compra");
    escribe_albaran();
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const qint32 n = w->documento().numero();
    cuando_aparezca<frmPreguntaSerieNumero>([](frmPreguntaSerieNumero *d) { d->aceptar(); });
    m::responde(No);
    w->boton("duplicar")->trigger();
    EXPECT_TRUE(m::ultima().texto.startsWith("Proceso terminado con éxito.")) << m::ultima().texto.toStdString();
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Facturas de Compra\" WHERE \"Numero\" = ?", {n + 1}).toInt(), 1);
    EXPECT_DOUBLE_EQ(articulo_campo("Stock").toDouble(), 30);
    EXPECT_EQ(w->documento().numero(), n);
}

TEST_F(VentanaCompras, ALineAddedAfterBrowsingIsPricedForTheShownSupplier)
{
    inserta("Proveedores", {{"Codigo", 3}, {"Razon Social", "Exento Tres"}, {"Tabla Descuento", 1}, {"Impuestos", "E"}});
    abre();
    escribe_albaran();
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo);
    ctrl(w, Qt::Key_D);
    escribe_caja(4, "3");
    escribe_celda(0, 0, "A1");
    EXPECT_EQ(celda(0, 5), "3,00");
    EXPECT_EQ(celda(0, 7), "0");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo);
    // Back on the first note, a new line takes supplier 2's row and regime.
    QTest::keyClick(w, Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EQ(qobject_cast<QLineEdit *>(w->bdCampo(4))->text(), "2");
    ctrl(w->gridArticulos, Qt::Key_N);
    escribe_celda(1, 0, "A1");
    EXPECT_EQ(celda(1, 5), "25,00");
    EXPECT_EQ(celda(1, 7), "21");
}

TEST_F(VentanaCompras, TheFocusedBoxOrColumnKeepsShowingItsKeyAfterTheMouseClearedIt)
{
    QLabel panel;
    establece_panel_mensaje(&panel);
    const std::shared_ptr<void> sin_panel(nullptr, [](void *) { establece_panel_mensaje(nullptr); });
    abre();
    ctrl(w, Qt::Key_D);
    w->bdCampo(4)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(texto_mensaje(), "  F4 Buscar Proveedor ");
    // The mouse over the box's caption empties the panel; within 250 ms the hint is back.
    QTest::mouseMove(w->etiCampo(4));
    EXPECT_EQ(texto_mensaje(), "");
    QTest::qWait(300);
    EXPECT_EQ(texto_mensaje(), "  F4 Buscar Proveedor ");
    // Over the toolbar a button shows its sentence, and past the last button the panel empties.
    QWidget *guardar = w->toolFichero->widgetForAction(w->boton("guardar"));
    QTest::mouseMove(w->toolFichero, guardar->geometry().center());
    EXPECT_EQ(texto_mensaje(), "Guarda los datos del Albaran de Compra actual en disco.");
    QTest::mouseMove(w->toolFichero, QPoint(w->toolFichero->width() - 2, w->toolFichero->height() / 2));
    EXPECT_EQ(texto_mensaje(), "");

    // The grid's hint follows its column.
    struct Caso {
        int columna;
        const char *pista;
    };
    const Caso casos[] = {
        {0, "  F4 Buscar Artículo "}, {3, "  F12 Terminar Introducción de Artículos "}, {4, ""},
        {5, "  F4 Buscar Descuentos "}, {9, "  F4 Buscar Máquina "},
    };
    w->gridArticulos->setFocus();
    for (const Caso &c : casos) {
        w->gridArticulos->situa(0, c.columna);
        QApplication::processEvents();
        EXPECT_EQ(w->pista_encendida().toStdString(), c.pista) << c.columna;
    }
    w->gridArticulos->situa(0, 0);
    // A box without a key of its own turns the grid's hint off; leaving a box with one empties the panel.
    w->bdCampo(5)->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(w->pista_encendida().isEmpty());
    w->bdCampo(20)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(texto_mensaje(), "  F4 Descuentos Sucesivos ");
    w->bdCampo(21)->setFocus();
    QApplication::processEvents();
    QTest::qWait(300);
    EXPECT_EQ(texto_mensaje(), "");
}

TEST_F(VentanaCompras, TheLabelsButtonOpensTheArticleLabelsOfTheStoredNote)
{
    informes::registra_ventanas_informes();
    abre();
    auto *b = qobject_cast<frmDocCompras *>(w.data())->btnEtiquetas;
    ASSERT_TRUE(b->isEnabled());
    escribe_albaran();
    // While the note is being added there is nothing to label yet.
    b->click();
    EXPECT_EQ(m::ultima().texto, "No existe ningun Albaran de Compra activa.\nDebe de guardar la Albaran de Compra que se está creando.");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    // The toolbar holds the labels and no search by machine; Ctrl+T opens the labels as the button does.
    EXPECT_EQ(w->pista_boton("etiquetas"), "Imprime etiquetas del Albaran de Compra actual.");
    EXPECT_EQ(w->boton("busquedamaquina"), nullptr);
    const QWidgetList abiertas = QApplication::topLevelWidgets();
    const QSet<QWidget *> antes(abiertas.begin(), abiertas.end());
    ctrl(w, Qt::Key_T);
    QPointer<informes::frmEtiquetasArticulos> e;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (!antes.contains(t))
            if (auto *x = qobject_cast<informes::frmEtiquetasArticulos *>(t))
                e = x;
    ASSERT_TRUE(e);
    EXPECT_EQ(e->nombre_documento(), AC);
    EXPECT_EQ(e->NumeroDocumento, QString::number(w->documento().numero()));
    EXPECT_EQ(e->tabla, "Articulos");
    QApplication::processEvents();
    EXPECT_TRUE(e->etiTitulo->text().contains(QString::number(w->documento().numero()))) << e->etiTitulo->text().toStdString();
    delete e.data();
}

TEST_F(VentanaCompras, ThePurchaseRowsOfTheSuppliersDocumentsTabOpenTheirDocument)
{
    compras::registra_ventanas_compras();
    shell::establece_contraseña_acceso(0, QString());
    documento(AC, 2600007, QDate(2026, 3, 1), "Proveedor", 2, {{"A1", 1, 8, 0, 21}});
    documento("Facturas de Compra", 2600009, QDate(2026, 3, 2), "Proveedor", 2, {{"A1", 2, 8, 0, 21}});
    QPointer<maestros::frmProveedores> p = new maestros::frmProveedores;
    p->CodigoBusqueda = "2";
    p->resize(p->sizeHint());
    p->show();
    QApplication::processEvents();
    p->tabFichero()->setCurrentIndex(5);
    QTreeWidget *l = p->documentos->lvDocumentos;
    QTest::keyClick(l, Qt::Key_F5);
    ASSERT_EQ(l->topLevelItemCount(), 2);
    // F6 on the delivery note, a double click on the invoice: each opens in its own window on its number.
    struct Caso {
        const char *tipo;
        qint32 numero;
        bool doble_clic;
    };
    for (const Caso c : {Caso{"Albaranes de Compra", 2600007, false}, Caso{"Facturas de Compra", 2600009, true}}) {
        QTreeWidgetItem *fila = l->findItems(c.tipo, Qt::MatchExactly, 0).value(0);
        ASSERT_TRUE(fila) << c.tipo;
        l->setCurrentItem(fila);
        const QWidgetList abiertas = QApplication::topLevelWidgets();
        if (c.doble_clic)
            emit l->itemDoubleClicked(fila, 0);
        else
            QTest::keyClick(l, Qt::Key_F6);
        QTest::qWait(50);
        QPointer<frmDocCompras> d;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (!abiertas.contains(t))
                if (auto *x = qobject_cast<frmDocCompras *>(t))
                    d = x;
        ASSERT_TRUE(d) << c.tipo;
        EXPECT_EQ(d->nombre_documento(), c.tipo);
        EXPECT_EQ(d->documento().numero(), c.numero) << c.tipo;
        delete d.data();
    }
    delete p.data();
}

TEST_F(VentanaCompras, TheInvoiceWindowOpensForBothTypesFromTheRegistry)
{
    compras::registra_ventanas_compras();
    for (const char *t : {"Facturas de Compra", "Notas de Compra"})
        EXPECT_EQ(ventana_de_documento(t), "frmFacCompras") << t;
    Ventana *v = crea_ventana("frmFacCompras");
    v->NombreDocumento = &schema::tipo_documento(schema::Tipo::NotasCompra);
    w = qobject_cast<compras::frmFacCompras *>(v);
    ASSERT_TRUE(w);
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), "Notas de Compra");
    EXPECT_EQ(qobject_cast<QLabel *>(w->etiCampo(3))->text(), "Su Nº Nota:");
    EXPECT_EQ(w->btnEtiquetas->isEnabled(), ventana_registrada("frmEtiquetasArticulos"));
}

TEST_F(VentanaCompras, EachWindowKeepsItsNameAndTypesBuiltAtOnceOrOnItsFirstShowing)
{
    prueba::comprueba_construccion([](const QString &t) { return new frmDocCompras(t); }, "frmDocCompras",
                                   "Pedidos a Proveedores", "El Pedido a Proveedores actual");
    prueba::comprueba_construccion([](const QString &t) { return new compras::frmFacCompras(t); }, "frmFacCompras",
                                   "Facturas de Compra", "La Factura de Compra actual");
}

} // namespace

namespace {

using compras::frmFacturarProveedor;

class RegistroAlbaranes : public ConEmpresa<frmFacturarProveedor> {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        forma_pago(1, "Dos plazos", {{30, 50}, {60, 50}});
        inserta("Proveedores", {{"Codigo", 2}, {"Razon Social", "Suministros Dos"}, {"Forma de Pago", 1}});
        articulo("A1", "Tornillo", {{"Stock", 10.0}});
        // Two notes of supplier 2 (100 + 21 % and 50 + 21 % with 5 of expenses: 186.50) and one of another.
        documento(AC, 2600001, QDate(2026, 3, 1), "Proveedor", 2, {{"A1", 10, 10, 0, 21}}, {{"Su Albaran", "S-1"}});
        documento(AC, 2600002, QDate(2026, 3, 2), "Proveedor", 2, {{"A1", 5, 10, 0, 21}}, {{"Gastos", 5.0f}});
        documento(AC, 2600003, QDate(2026, 3, 3), "Proveedor", 3, {{"A1", 1, 10, 0, 21}});
    }
    void escribe_caja(int i, const QString &texto) { prueba::escribe_caja(w->bdCampo(i), texto); }
    // A new invoice of the series for supplier 2, its notes listed.
    void nueva_factura(const QString &serie = QStringLiteral("26"))
    {
        w = new frmFacturarProveedor;
        prueba::muestra_activa(w, QSize(900, 700));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
        escribe_caja(24, serie);
        escribe_caja(4, "2");
    }
    // A new window with a new invoice of the series, supplier 2's notes all chosen.
    void elige_notas(const QString &serie)
    {
        nueva_factura(serie);
        QTest::mouseClick(w->btnAgregarTodos, Qt::LeftButton);
    }
};

TEST_F(RegistroAlbaranes, TwoNotesBecomeOneInvoiceWithATwoInstalmentSchedule)
{
    w = new frmFacturarProveedor;
    prueba::muestra_activa(w, QSize(900, 700));
    w->setFocus();
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(w->Añadiendo);
    escribe_caja(24, "26");
    {
        // The supplier and payment boxes hint their search while they have the focus.
        QLabel panel;
        establece_panel_mensaje(&panel);
        const std::shared_ptr<void> sin_panel(nullptr, [](void *) { establece_panel_mensaje(nullptr); });
        w->bdCampo(8)->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return texto_mensaje() == "  F4 Buscar Forma de Pago "; }, 2000));
        w->bdCampo(4)->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return texto_mensaje() == "  F4 Buscar Proveedor "; }, 2000));
    }
    escribe_caja(4, "2");
    EXPECT_EQ(w->bdCampo(8)->text(), "1");
    ASSERT_EQ(w->gridAlbaranesDisponibles->topLevelItemCount(), 2);
    EXPECT_EQ(w->gridAlbaranesDisponibles->topLevelItem(0)->text(3), "S-1");
    EXPECT_EQ(w->etiImportes[1]->text(), "186,50");
    QTest::mouseClick(w->btnAgregarTodos, Qt::LeftButton);
    EXPECT_EQ(w->gridAlbaranesSeleccionados->topLevelItemCount(), 2);
    EXPECT_EQ(w->etiImportes[6]->text(), "5,00");
    EXPECT_EQ(w->etiImportes[8]->text(), "186,50");
    ASSERT_EQ(w->lvPagos->topLevelItemCount(), 2);
    EXPECT_EQ(w->lvPagos->topLevelItem(0)->text(2), "93,25");
    QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(m::ultima().texto, "Factura de Compra nº 2600001 creada correctamente.");
    EXPECT_FALSE(w->Añadiendo);

    const qint32 n = 2600001;
    EXPECT_EQ(bd->scalar("SELECT \"Proveedor\" FROM \"Cabecera Facturas de Compra\" WHERE \"Numero\" = ?", {n}).toInt(), 2);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Gastos\" FROM \"Cabecera Facturas de Compra\" WHERE \"Numero\" = ?", {n}).toDouble(), 5);
    EXPECT_EQ(bd->scalar("SELECT group_concat(\"Articulo\") FROM (SELECT \"Articulo\" FROM \"Lineas Facturas de Compra\" "
                         "WHERE \"Numero\" = ? ORDER BY \"Linea\")", {n}).toString(),
              "ALBARA2600001,ALBARA2600002");
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Albaranes de Compra\" WHERE \"Facturado\" <> 0").toInt(), 2);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Pagos a Proveedores\" WHERE \"Factura\" = ?", {n}).toInt(), 2);
    EXPECT_NEAR(bd->scalar("SELECT SUM(\"Importe\") FROM \"Pagos a Proveedores\" WHERE \"Factura\" = ?", {n}).toDouble(), 186.5, 1e-4);
    // The registration moves no stock.
    EXPECT_DOUBLE_EQ(bd->scalar("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = 'A1'").toDouble(), 10);
}

// Another workstation adds expenses and carriage to a listed note before the registration: the
// invoice, its payments and the note's mark hold the note as it is then, and the window says so.
TEST_F(RegistroAlbaranes, ANoteChangedElsewhereAfterItWasListedIsRegisteredAsItIsNowAndSaid)
{
    elige_notas("00");
    ASSERT_EQ(w->etiImportes[8]->text(), "186,50");
    ASSERT_TRUE(en_otro_puesto([](db::Database &otra) {
        otra.execute("UPDATE \"Cabecera Albaranes de Compra\" SET \"Gastos\" = 55, \"Portes\" = 12 WHERE \"Numero\" = 2600001");
    }));
    QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
    const QList<m::Caja> cajas = m::registro();
    ASSERT_GE(cajas.size(), 2);
    EXPECT_EQ(cajas[cajas.size() - 2].texto,
              "El albarán nº 2600001 ha cambiado en otro puesto desde que se mostró. El documento se ha guardado con los "
              "importes actuales: Gastos 60,00, Portes 12,00, Total 253,50.");
    EXPECT_EQ(m::ultima().texto, "Factura de Compra nº 0000001 creada correctamente.");
    const qint32 n = 1;
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Gastos\" FROM \"Cabecera Facturas de Compra\" WHERE \"Numero\" = ?", {n}).toDouble(), 60);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Portes\" FROM \"Cabecera Facturas de Compra\" WHERE \"Numero\" = ?", {n}).toDouble(), 12);
    EXPECT_NEAR(bd->scalar("SELECT SUM(\"Importe\") FROM \"Pagos a Proveedores\" WHERE \"Factura\" = ?", {n}).toDouble(), 253.5, 1e-4);
    EXPECT_EQ(bd->scalar("SELECT group_concat(\"Descripcion\", '|') FROM \"Pagos a Proveedores\" WHERE \"Factura\" = ?", {n}).toString(),
              // The text with seven digits and the date outgrows the 40 characters of the field: it keeps what fits.
              QString("Pago Factura Compra nº 0000001 del " + QDate::currentDate().toString("dd-MM-yyyy")).left(40) + "|" +
                  QString("Pago Factura Compra nº 0000001 del " + QDate::currentDate().toString("dd-MM-yyyy")).left(40));
    EXPECT_EQ(bd->scalar("SELECT group_concat(\"Documento\", '|') FROM \"Cabecera Albaranes de Compra\" WHERE \"Facturado\" <> 0").toString(),
              "En Factura Compra nº 0000001|En Factura Compra nº 0000001");
}

// The TOTAL in the other currency stands under the TOTAL beside that currency's picture, converted
// in double precision from the TOTAL as shown (a single-precision product gives 166.488); it is
// emptied with the totals.
TEST_F(RegistroAlbaranes, TheOtherCurrencyTotalStandsUnderTheTotalWithItsPicture)
{
    inserta("Proveedores", {{"Codigo", 4}, {"Razon Social", "Suministros Cuatro"}});
    documento(AC, 2600004, QDate(2026, 3, 4), "Proveedor", 4, {{"A1", 1, 825.71, 0, 21}}, {{"Gastos", 1.5f}});
    w = new frmFacturarProveedor;
    prueba::muestra_activa(w, QSize(900, 700));
    w->setFocus();
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    escribe_caja(24, "26");
    escribe_caja(4, "4");
    w->btnAgregarTodos->setFocus();
    QTest::keyClick(w->btnAgregarTodos, Qt::Key_Space);
    ASSERT_EQ(w->gridAlbaranesSeleccionados->topLevelItemCount(), 1);
    EXPECT_EQ(w->etiImportes[8]->text(), "1.000,61");
    auto *euro = w->findChild<QLabel *>("etiEuro8");
    auto *pts = w->findChild<QLabel *>("picPts8");
    auto *eur = w->findChild<QLabel *>("picEuro8");
    ASSERT_TRUE(euro && pts && eur);
    EXPECT_EQ(euro->text(), "166.487");
    EXPECT_TRUE(euro->isVisibleTo(w));
    EXPECT_TRUE(pts->isVisibleTo(w));
    EXPECT_FALSE(eur->isVisibleTo(w));
    EXPECT_FALSE(pts->pixmap().isNull());
    // Under the TOTAL, the picture after the amount on its row.
    const QRect total(w->etiImportes[8]->mapTo(w, QPoint(0, 0)), w->etiImportes[8]->size());
    const QRect r_euro(euro->mapTo(w, QPoint(0, 0)), euro->size()), r_pts(pts->mapTo(w, QPoint(0, 0)), pts->size());
    EXPECT_GT(r_euro.top(), total.bottom());
    EXPECT_LT(r_euro.top() - total.bottom(), 20);
    EXPECT_TRUE(r_euro.left() < total.right() && r_euro.right() > total.left());
    EXPECT_LE(std::abs(r_pts.center().y() - r_euro.center().y()), 4);
    EXPECT_GE(r_pts.left(), r_euro.right());
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(euro->text().isEmpty());
}

TEST_F(RegistroAlbaranes, TheHeaderChecksRefuseBeforeAnythingIsWritten)
{
    // Unlike the customer's invoicing, the supplier's asks both number boxes.
    struct Caso {
        int caja;
        const char *texto, *mensaje;
    };
    const Caso casos[] = {
        {24, "", "Nº Factura:. Campo a rellenar obligatorio."},
        {0, "", "Nº Factura:. Campo a rellenar obligatorio."},
        {1, "", "Fecha:. Campo a rellenar obligatorio."},
        {1, "31-02-2026", "Fecha incorrecta."},
    };
    for (const Caso &c : casos) {
        elige_notas("26");
        ASSERT_FALSE(w->bdCampo(0)->text().isEmpty());
        w->bdCampo(c.caja)->setText(QString::fromUtf8(c.texto));
        QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(m::ultima().texto, QString::fromUtf8(c.mensaje)) << c.caja;
        EXPECT_TRUE(w->Añadiendo) << c.caja;
        EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Compra\"").toInt(), 0) << c.caja;
        delete w.data();
    }
}

TEST_F(RegistroAlbaranes, ANoteRegisteredMeanwhileIsRefusedAndNothingIsWritten)
{
    const QStringList antes = volcado();
    compras::Registro r;
    r.numero = 2600001;
    r.fecha = QDate(2026, 3, 5);
    r.proveedor = 2;
    r.forma_pago = 1;
    r.albaranes = {2600001};
    ASSERT_FALSE(compras::registra_albaranes(*bd, r));
    const QStringList registrado = volcado();
    r.numero = 2600002;
    r.albaranes = {2600002, 2600001};
    const servicios::Rechazo x = compras::registra_albaranes(*bd, r);
    EXPECT_TRUE(x);
    EXPECT_TRUE(x.mensaje.startsWith("Imposible registrar un albarán de compra ya registrado.\nAlbarán nº 2600001")) << x.mensaje.toStdString();
    EXPECT_EQ(volcado(), registrado);
    r.albaranes.clear();
    EXPECT_EQ(compras::registra_albaranes(*bd, r).mensaje, "No hay ningún albarán de compra seleccionado para registrar.");
    EXPECT_NE(antes, registrado);
}

// One purchase delivery note typed into its window, then saved again through each named form of
// the writer: the rows the window wrote (header, lines, the article's stock, prices and cost) are
// those the forms write, but where a form says otherwise (generation's price before the discount).
class FormasGuardado : public VentanaCompras {
protected:
    void SetUp() override
    {
        VentanaCompras::SetUp();
        G.DecimalesCantidades = 2;
        bd->execute("UPDATE \"Articulos\" SET \"Minimo Comprar\" = 0");
        repone();
    }
    void repone()
    {
        bd->execute("UPDATE \"Articulos\" SET \"Stock\" = 10, \"Precio Medio Compra\" = 5, \"Ultimo Precio Compra\" = 8, "
                    "\"PVP 1\" = 0 WHERE \"Referencia\" = 'A1'");
    }
    // The article's stock, last price, average cost and first tariff.
    std::vector<double> articulo_a1()
    {
        db::Cursor c(*bd, "SELECT \"Stock\", \"Ultimo Precio Compra\", \"Precio Medio Compra\", \"PVP 1\" FROM \"Articulos\" "
                          "WHERE \"Referencia\" = 'A1'");
        EXPECT_TRUE(c.next());
        return {c.real(0), double(c.importe(1).simple()), double(c.importe(2).simple()), double(c.importe(3).simple())};
    }
    // Every stored field of the note but its number, and of its lines.
    QStringList filas(qint32 numero)
    {
        QStringList r;
        for (const QString &tabla : {"Cabecera " + AC, "Lineas " + AC}) {
            db::Query q(bd, QStringLiteral("SELECT * FROM %1 WHERE \"Numero\" = ?").arg(db::quoted(tabla)), {numero});
            while (q.next())
                for (int c = 0; c < q.columnCount(); ++c)
                    if (q.columnName(c) != QLatin1String("Numero"))
                        r << q.columnName(c) + '=' + q.value(c).toString();
        }
        return r;
    }
};

TEST_F(FormasGuardado, EachNamedFormWritesThePurchaseNoteItsWindowWritesAndAnUnchangedSaveMovesNothing)
{
    // Typed: 2,345 units at 8 less 25 %; stored as typed, moving 2,35 into stock.
    w = new frmDocCompras(AC);
    prueba::muestra_activa(w, QSize(1000, 700));
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(w->Añadiendo);
    prueba::escribe_caja(qobject_cast<QLineEdit *>(w->bdCampo(4)), "2");
    prueba::escribe_celda(w->gridArticulos, 0, 0, "A1");
    prueba::escribe_celda(w->gridArticulos, 0, 3, "2,345");
    prueba::escribe_celda(w->gridArticulos, 0, 4, "8");
    prueba::escribe_celda(w->gridArticulos, 0, 5, "25");
    QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const qint32 n = w->documento().numero();
    const std::vector<double> tras_la_ventana = articulo_a1();
    const double medio = (10 * 5 + 6 * 2.35) / 12.35;
    EXPECT_NEAR(tras_la_ventana[0], 12.35, 1e-9);
    EXPECT_FLOAT_EQ(float(tras_la_ventana[1]), 6);
    EXPECT_NEAR(tras_la_ventana[2], medio, 1e-5);
    EXPECT_FLOAT_EQ(float(tras_la_ventana[3]), 9);

    // Loaded and saved again unchanged, three times: stock and cost stay.
    for (int i = 0; i < 3; ++i) {
        QWidget *obs = w->bdCampo(5);
        obs->setFocus();
        QTest::keyClicks(obs, "x");
        QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
        ASSERT_FALSE(w->Modificado) << m::ultima().texto.toStdString();
        EXPECT_EQ(articulo_a1(), tras_la_ventana) << i;
    }
    const QStringList guardada = filas(n);

    // The same note written anew through each form, the article as it was before the window's save.
    struct Caso {
        const char *nombre;
        FormaGuardado forma;
        double ultimo, medio, pvp1;
    };
    const Caso casos[] = {
        {"ventana", FormaGuardado::ventana(), 6, medio, 9},
        {"pedido", FormaGuardado::pedido(QStringLiteral("F.Compra")), 6, medio, 9},
        {"facturacion", FormaGuardado::facturacion(), 6, medio, 9},
        // Generation records what the window records: the net as the last price and in the cost.
        {"generacion", FormaGuardado::generacion(tipo_documento(AC)), 6, medio, 9},
    };
    Documento origen(tipo_documento(AC));
    ASSERT_TRUE(origen.carga(*bd, n));
    bd->execute("DELETE FROM \"Lineas Albaranes de Compra\"");
    bd->execute("DELETE FROM \"Cabecera Albaranes de Compra\"");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        repone();
        Documento d(tipo_documento(AC));
        d.nuevo_documento(n);
        for (auto it = origen.cabecera().cbegin(); it != origen.cabecera().cend(); ++it)
            if (it.key() != QLatin1String("Numero"))
                d.pon_valor(it.key(), it.value());
        d.pon_lineas(origen.lineas());
        d.pon_forma_guardado(c.forma);
        ASSERT_FALSE(d.guarda(*bd));
        EXPECT_EQ(filas(n), guardada);
        const std::vector<double> a = articulo_a1();
        EXPECT_NEAR(a[0], 12.35, 1e-9);
        EXPECT_FLOAT_EQ(float(a[1]), float(c.ultimo));
        EXPECT_NEAR(a[2], c.medio, 1e-5);
        EXPECT_FLOAT_EQ(float(a[3]), float(c.pvp1));
        // Read back and saved unchanged through the window's form: neither stock nor cost moves.
        Documento otra(tipo_documento(AC));
        ASSERT_TRUE(otra.carga(*bd, n));
        otra.pon_valor("Observaciones", "y");
        ASSERT_FALSE(otra.guarda(*bd));
        EXPECT_EQ(articulo_a1()[0], a[0]);
        EXPECT_EQ(articulo_a1()[2], a[2]);
        otra.elimina(*bd);
        EXPECT_NEAR(articulo_a1()[0], 10, 1e-9);
    }
}

// The window as its description gives it: the three pages, the lists' captions, the search buttons
// beside supplier and payment method, the toolbar with help and the hints in the invoice's words.
TEST_F(RegistroAlbaranes, TheWindowHasItsPagesCaptionsSearchButtonsAndToolbar)
{
    QLabel panel;
    establece_panel_mensaje(&panel);
    const std::shared_ptr<void> sin_panel(nullptr, [](void *) { establece_panel_mensaje(nullptr); });
    w = new frmFacturarProveedor;
    prueba::muestra_activa(w, QSize(900, 700));
    QStringList paginas;
    for (int i = 0; i < w->tabFichero->count(); ++i)
        paginas << w->tabFichero->tabText(i);
    EXPECT_EQ(paginas.join('|'), "Datos &Generales|Datos &Comerciales|&Pagos");
    EXPECT_TRUE(w->tabFichero->widget(2)->isAncestorOf(w->lvPagos));
    EXPECT_TRUE(w->tabFichero->widget(1)->isAncestorOf(w->bdCampo(8)));
    EXPECT_EQ(w->panelAlbaranes->etiDisponibles->text(), "Albaranes de Compra Disponibles");
    EXPECT_EQ(w->panelAlbaranes->etiSeleccionados->text(), "Albaranes de Compra Seleccionados");
    ASSERT_TRUE(w->btnBuscar(4) && w->btnBuscar(8));
    EXPECT_EQ(w->btnBuscar(4)->toolTip(), "Busca un proveedor");
    EXPECT_EQ(w->btnBuscar(8)->toolTip(), "Busca una forma de pago");
    EXPECT_FALSE(w->btnBuscar(4)->isEnabled());
    QStringList barra;
    for (QAction *a : w->toolFichero->actions())
        barra << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    EXPECT_EQ(barra.join(' '), "| guardar cancelar | añadir | ayuda salir");
    QToolBar *b = w->toolFichero;
    EXPECT_EQ(prueba::pista_barra(b, prueba::centro_boton(b, "guardar")), "Guarda los datos del Factura de Compra actual en disco.");
    EXPECT_EQ(prueba::pista_barra(b, prueba::centro_boton(b, "cancelar")), "Cancela el proceso de añadir o modificar un Factura de Compra");
    EXPECT_EQ(prueba::pista_barra(b, prueba::centro_boton(b, "añadir")), "Permite añadir un Factura de Compra nuevo.");
    EXPECT_EQ(prueba::pista_barra(b, prueba::centro_boton(b, "ayuda")), "Ayuda.");
    EXPECT_EQ(prueba::pista_barra(b, b->width() - 3), "F12  Terminar Factura");
}

// Enter walks the window's focus order, typed ahead: the supplier loads its notes, the
// observations take no new line, the tab strip brings the next page forward; Esc in the series
// box abandons a new invoice; Space on "Agregar todos" and F12 register the invoice.
TEST_F(RegistroAlbaranes, EnterWalksTheFocusOrderAndF12Registers)
{
    w = new frmFacturarProveedor;
    prueba::muestra_activa(w, QSize(900, 700));
    w->setFocus();
    using prueba::enfocado;
    using prueba::tecla;
    using prueba::teclea;
    tecla(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(enfocado(), "bdCampo24");
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->Añadiendo);
    w->setFocus();
    tecla(Qt::Key_D, Qt::ControlModifier);
    teclea("26");
    prueba::intro(3);
    EXPECT_EQ(enfocado(), "bdCampo4");
    teclea("2");
    tecla(Qt::Key_Return);
    EXPECT_EQ(enfocado(), "bdCampo3");
    EXPECT_EQ(w->gridAlbaranesDisponibles->topLevelItemCount(), 2);
    teclea("F-9");
    tecla(Qt::Key_Return);
    teclea("Revisar");
    tecla(Qt::Key_Return);
    EXPECT_EQ(w->txtObservaciones->toPlainText(), "Revisar");
    QStringList camino{enfocado()};
    for (int i = 0; i < 20 && enfocado() != "btnAgregarTodos"; ++i) {
        tecla(Qt::Key_Return);
        camino << enfocado();
    }
    EXPECT_EQ(camino.join(QLatin1Char(' ')).toStdString(), "tabFichero bdCampo8 bdCampo19 comPortes btnBuscar4 btnAgregar btnAgregarTodos");
    tecla(Qt::Key_Space);
    EXPECT_EQ(w->gridAlbaranesSeleccionados->topLevelItemCount(), 2);
    camino = QStringList{enfocado()};
    for (int i = 0; i < 20 && enfocado() != "lvPagos"; ++i) {
        tecla(Qt::Key_Return);
        camino << enfocado();
    }
    EXPECT_EQ(camino.join(QLatin1Char(' ')).toStdString(), "gridAlbaranesSeleccionados btnBuscar8 lvPagos");
    EXPECT_EQ(w->tabFichero->currentIndex(), 2);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(enfocado(), "btnBuscar8");
    tecla(Qt::Key_F12);
    EXPECT_EQ(m::ultima().texto, "Factura de Compra nº 2600001 creada correctamente.");
    EXPECT_EQ(bd->scalar("SELECT \"Su Factura\" || '/' || \"Observaciones\" FROM \"Cabecera Facturas de Compra\"").toString(), "F-9/Revisar");
}

// Tab and Enter walk the same order: from the supplier box each goes to the supplier's invoice
// box and on through the pages, and Shift+Tab comes back as Esc does.
TEST_F(RegistroAlbaranes, TabAndEnterWalkTheSameOrder)
{
    using prueba::enfocado;
    using prueba::tecla;
    using prueba::teclea;
    QStringList caminos[2];
    for (int i = 0; i < 2; ++i) {
        delete w.data();
        w = new frmFacturarProveedor;
        prueba::muestra_activa(w, QSize(900, 700));
        w->setFocus();
        tecla(Qt::Key_D, Qt::ControlModifier);
        teclea("26");
        prueba::intro(3);
        teclea("2");
        const Qt::Key paso = i == 0 ? Qt::Key_Return : Qt::Key_Tab;
        for (int n = 0; n < 12; ++n) {
            tecla(paso);
            caminos[i] << enfocado();
        }
        for (int n = 0; n < 4; ++n) {
            tecla(i == 0 ? Qt::Key_Escape : Qt::Key_Backtab, i == 0 ? Qt::NoModifier : Qt::ShiftModifier);
            caminos[i] << enfocado();
        }
        m::responde_con([](m::Caja &) { return int(No); });
    }
    EXPECT_EQ(caminos[0].value(0), "bdCampo3");
    EXPECT_EQ(caminos[1].join(QLatin1Char(' ')).toStdString(), caminos[0].join(QLatin1Char(' ')).toStdString());
}

// Its close box asks as "Salir" does, whenever an invoice is being made: Cancel keeps it, No drops it.
TEST_F(RegistroAlbaranes, TheCloseBoxAsksTheExitQuestion)
{
    for (const int respuesta : {Cancelar, No}) {
        w = new frmFacturarProveedor;
        w->setAttribute(Qt::WA_DeleteOnClose);
        prueba::muestra_activa(w, QSize(900, 700));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
        m::limpia();
        m::responde(respuesta);
        w->close();
        QApplication::processEvents();
        ASSERT_EQ(m::registro().size(), 1);
        EXPECT_EQ(m::registro()[0].texto, "La Factura de Compra actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
        EXPECT_EQ(w.isNull(), respuesta == No);
        delete w.data();
    }
}

// A note kept in pesetas lists its total in euros with the euros' decimals, and the sums follow it.
TEST_F(RegistroAlbaranes, ANoteInPesetasListsItsEurosWithTheirCents)
{
    // 1.000 pesetas and 21 % VAT: 1.210 pesetas, 7,27 euros.
    documento(AC, 2600004, QDate(2026, 3, 4), "Proveedor", 2, {{"A1", 1, 1000, 0, 21}}, {{"Moneda", 1}});
    nueva_factura();
    ASSERT_EQ(w->gridAlbaranesDisponibles->topLevelItemCount(), 3);
    EXPECT_EQ(w->gridAlbaranesDisponibles->topLevelItem(2)->text(4), "7,27");
    EXPECT_EQ(w->etiImportes[1]->text(), "193,77");
}

} // namespace

namespace {

// Answers every box as one on screen does: while it is up its own window is the active one, so the
// box that had the focus loses it for a while.
void responde_como_en_pantalla()
{
    m::responde_con([](m::Caja &) {
        QWidget caja;
        caja.setWindowTitle(QStringLiteral("caja"));
        caja.show();
        caja.activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(&caja));
        return int(Aceptar);
    });
}

} // namespace

// On a full series one Ctrl+D tells it once, though the box takes the focus from the series box.
TEST_F(RegistroAlbaranes, AFullSeriesIsToldOnceForOneCtrlD)
{
    const qint32 serie = QDate::currentDate().year() % 100;
    inserta("Cabecera Facturas de Compra", {{"Numero", serie * 100000 + 99999}, {"Proveedor", 2}, {"Fecha", QDate::currentDate()}});
    w = new frmFacturarProveedor;
    prueba::muestra_activa(w, QSize(900, 700));
    w->setFocus();
    m::limpia();
    responde_como_en_pantalla();
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    w->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(w->Añadiendo);
    EXPECT_EQ(m::registro().size(), 1);
    for (const m::Caja &c : m::registro())
        EXPECT_EQ(c.texto, texto_serie_completa(serie));
}
