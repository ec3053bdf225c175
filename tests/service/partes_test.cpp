// Assistance reports: the report model's two kinds of lines stored and read back without moving
// stock, and the report window driven through the keyboard offscreen: labour and material lines,
// the customer's data, the discount article, the switch between the grids, the save, the totals as
// the stored report's, the conversion into a delivery note, and the window's own messages.
#include "service/frmMaquinas.h"
#include "service/frmPartesAsistencia.h"
#include "service/frmVentanasServicio.h"
#include "service/partes.h"

#include "calculations/totales.h"
#include "documents/doc_modelo.h"
#include "platform/settings/settings.h"
#include "services/frmBuscar.h"
#include "services/frmSerieNumero.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/mensajes_cajas.h"
#include "services/ventanas/ventanas.h"
#include "platform/desktop/type_ahead.h"
#include "support/cajas_vistas.h"
#include "support/empresa_prueba.h"
#include "support/ventana_documento.h"
#include "support/ventana_prueba.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace servicios;
namespace m = servicios::mensajes_prueba;
using namespace documentos;
using namespace calculos;
using namespace ventanas_documento;
using servicio::frmPartesAsistencia;

namespace {

using prueba::cuando_aparezca;

class Partes : public ::testing::Test, public prueba::Empresa {
protected:
    QString anterior;
    QPointer<frmPartesAsistencia> w;

    void SetUp() override
    {
        anterior = QDir::currentPath();
        abre_empresa();
        QDir::setCurrent(carpeta.path());
        G.MonedaDual = false;
        G.SerieBActiva = false;
        m::activa();
        m::limpia();
        inserta("Tipos de Impuestos", {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
        inserta("Tipos de Impuestos", {{"Codigo", 2}, {"Nombre", "Reducido"}, {"IVA", 10.0f}, {"Recargo", 1.4f}});
        articulo("MO1", "Hora de técnico", {{"PVP 1", 30.0f}, {"Tipo Impuesto", 1}, {"Tipo Articulo", "Mano de Obra"}});
        articulo("M1", "Filtro", {{"PVP 1", 10.0f}, {"Tipo Impuesto", 2}, {"Stock", 20.0}, {"Tipo Articulo", "Material"}});
        articulo("M2", "Correa", {{"PVP 1", 5.0f}, {"Tipo Impuesto", 2}, {"Stock", 10.0}, {"Tipo Articulo", "Material"},
                                  {"Articulo Descuento", "DTO"}});
        articulo("DTO", "Descuento correa", {{"PVP 1", 3.0f}, {"Precio Medio Compra", 1.0f}, {"Tipo Impuesto", 2}, {"Tipo Articulo", "Material"}});
        maestro("Empleados", 7, "Luis Pérez");
        cliente(1, "Talleres Rubio", {{"Domicilio", "Calle Mayor 1"}, {"Poblacion", "Soria"}, {"Telefono 2", "975000000"},
                                      {"Poblacion Envio", "Almazán"}, {"Aviso", "Paga tarde"}});
        inserta("Maquinas", {{"Codigo", "FC1"}, {"Marca", "Canon"}, {"Modelo", "IR"}, {"Cliente", 1}});
    }
    void TearDown() override
    {
        delete w.data();
        m::limpia();
        cierra_empresa();
        QDir::setCurrent(anterior);
    }

    frmPartesAsistencia *abre()
    {
        w = new frmPartesAsistencia;
        prueba::muestra_activa(w, QSize(1100, 800));
        QTest::qWait(20);
        return w;
    }
    double stock(const QString &ref)
    {
        return bd->scalar("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = ?", {ref}).toDouble();
    }
    static void ctrl(QWidget *v, Qt::Key k) { QTest::keyClick(v, k, Qt::ControlModifier); }
    QLineEdit *caja(int i) { return qobject_cast<QLineEdit *>(w->bdCampo(i)); }
    void escribe_caja(int i, const QString &texto)
    {
        prueba::escribe_caja(caja(i), texto);
        QTest::qWait(5);
    }
    void escribe_celda(RejillaLineas *g, int fila, int columna, const QString &texto) { prueba::escribe_celda(g, fila, columna, texto); }
    void pon_caja(int i, const QString &texto) { caja(i)->setText(texto); }
    QString trabajo(int f, int c) { return w->gridTrabajos->modelo()->texto(f, c); }
    QString material(int f, int c) { return w->gridArticulos->modelo()->texto(f, c); }

    // A report for machine FC1: two labour lines of employee 7 and two material lines.
    void escribe_parte()
    {
        ctrl(w, Qt::Key_D);
        ASSERT_TRUE(w->Añadiendo);
        escribe_caja(3, "FC1");
        EXPECT_EQ(caja(4)->text(), "1");
        EXPECT_EQ(w->etiNombre(4)->text(), "Talleres Rubio");
        escribe_caja(4, "1");
        EXPECT_EQ(m::ultima().texto, "AVISO: Paga tarde");
        EXPECT_EQ(m::ultima().titulo, "Cliente 1. Talleres Rubio");
        RejillaLineas *t = w->gridTrabajos;
        escribe_celda(t, 0, 0, "7");
        EXPECT_EQ(trabajo(0, 1), "Luis Pérez");
        EXPECT_EQ(t->columna(), 2);
        escribe_celda(t, 0, 2, "MO1");
        EXPECT_EQ(t->columna(), 4);            // "H. Inicio"
        escribe_celda(t, 0, 4, "0900");
        EXPECT_EQ(trabajo(0, 4), "09:00");
        EXPECT_EQ(t->columna(), 5);
        escribe_celda(t, 0, 5, "11:30");
        EXPECT_EQ(t->columna(), 7);            // the cost column is passed over
        EXPECT_EQ(trabajo(0, 7), "1,00");      // the times leave the hours alone
        escribe_celda(t, 0, 7, "2,5");
        ctrl(t, Qt::Key_N);
        EXPECT_EQ(t->fila(), 1);
        escribe_celda(t, 1, 0, "7");
        escribe_celda(t, 1, 2, "MO1");
        escribe_celda(t, 1, 7, "1");
        QTest::keyClick(t, Qt::Key_F9);
        RejillaLineas *a = w->gridArticulos;
        EXPECT_TRUE(a->hasFocus());
        escribe_celda(a, 0, 0, "M1");
        EXPECT_EQ(a->columna(), 5);
        escribe_celda(a, 0, 5, "2");
        ctrl(a, Qt::Key_N);
        escribe_celda(a, 1, 0, "M2");
    }
};

TEST_F(Partes, TheServiceMenuOpensTheReportWindowByName)
{
    servicio::registra_ventanas_servicio();
    EXPECT_TRUE(ventana_registrada("frmPartesAsistencia"));
    EXPECT_EQ(ventana_de_documento(servicio::Partes), "frmPartesAsistencia");
    std::unique_ptr<Ventana> v(crea_ventana("frmPartesAsistencia"));
    ASSERT_TRUE(qobject_cast<frmPartesAsistencia *>(v.get()));
    EXPECT_EQ(v->windowTitle(), "Partes de Asistencia");
}

TEST_F(Partes, TheModelStoresEachKindNumberedFromOneAndMovesNoStock)
{
    Documento d(tipo_documento(servicio::Partes));
    d.nuevo_documento(*bd, 15);
    d.pon_valor("Cliente", 1);
    d.pon_valor("Fecha Aviso", QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    LineaDocumento l;
    l.articulo = "MO1";
    l.cantidad = 2.5f;
    l.precio = 30;
    l.empleado = 7;
    l.nombre = "Luis";
    l.hora_inicio = QTime(9, 0);
    l.hora_fin = QTime(11, 30);
    d.pon_linea("Trabajo", 0, l);
    d.inserta_linea("Trabajo", 1, l);
    LineaDocumento m;
    m.articulo = "M1";
    m.cantidad = 2;
    m.precio = 10;
    d.pon_linea(0, m);
    ASSERT_FALSE(d.guarda(*bd));
    EXPECT_EQ(d.numero(), 1500001);
    db::Query q(bd, "SELECT \"Tipo\", \"Linea\", \"Empleado\", \"Hora Inicio\", \"Hora Fin\" FROM \"Lineas Partes de Asistencia\" "
                    "ORDER BY rowid");
    QStringList filas;
    while (q.next())
        filas << q.value(0).toString() + ":" + q.value(1).toString() + ":" + q.value(2).toString() + ":" +
                     q.value(3).toDateTime().time().toString("HH:mm") + "-" + q.value(4).toDateTime().time().toString("HH:mm");
    EXPECT_EQ(filas, QStringList({"Trabajo:1:7:09:00-11:30", "Trabajo:2:7:09:00-11:30", "Material:1:0:00:00-00:00"}));
    EXPECT_DOUBLE_EQ(stock("M1"), 20);
    EXPECT_EQ(bd->scalar("SELECT \"Moneda\" FROM \"Cabecera Partes de Asistencia\"").toInt(), 2);

    Documento r(tipo_documento(servicio::Partes));
    ASSERT_TRUE(r.carga(*bd, 1500001));
    ASSERT_EQ(r.lineas("Trabajo").size(), 2u);
    EXPECT_EQ(r.lineas("Trabajo")[1].nombre, "Luis");
    EXPECT_EQ(r.lineas("Trabajo")[1].hora_fin, QTime(11, 30));
    ASSERT_EQ(r.cuenta_lineas(), 1);
    EXPECT_EQ(r.linea(0).articulo, "M1");
    // Labour first: 150 of labour and 20 of material.
    EXPECT_FLOAT_EQ(r.totales(reglas_de_la_empresa()).suma_bruto, 170);
    // A line changed by another workstation since it was read: the save refuses and writes nothing.
    Documento otro(tipo_documento(servicio::Partes));
    ASSERT_TRUE(otro.carga(*bd, 1500001));
    bd->execute("UPDATE \"Lineas Partes de Asistencia\" SET \"Cantidad\" = 3 WHERE \"Tipo\" = 'Trabajo' AND \"Linea\" = 2");
    otro.pon_valor("Observaciones", "otro");
    EXPECT_THROW(otro.guarda(*bd), db::Error);
    EXPECT_EQ(bd->scalar("SELECT \"Observaciones\" FROM \"Cabecera Partes de Asistencia\"").toString(), "");
    bd->execute("UPDATE \"Lineas Partes de Asistencia\" SET \"Cantidad\" = 2.5 WHERE \"Tipo\" = 'Trabajo' AND \"Linea\" = 2");
    // Saved again unchanged, then deleted: still no stock moved.
    r.pon_modificado(true);
    ASSERT_FALSE(r.guarda(*bd));
    r.elimina(*bd);
    EXPECT_DOUBLE_EQ(stock("M1"), 20);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Partes de Asistencia\"").toInt(), 0);
}

TEST_F(Partes, AReportTypedThroughTheKeyboardIsSavedAndShownAgainWithTheSameTotals)
{
    abre();
    escribe_parte();
    EXPECT_EQ(caja(9)->text(), "Soria");
    EXPECT_EQ(caja(11)->text(), "975000000");
    EXPECT_EQ(caja(15)->text(), "Calle Mayor 1");
    EXPECT_EQ(caja(17)->text(), "Almazán");
    EXPECT_EQ(trabajo(0, 10), "75,00");
    EXPECT_EQ(material(0, 8), "20,00");
    EXPECT_EQ(w->panelTotales->etiImportes[1]->text(), "130,00");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    const qint32 n = w->documento().numero();
    db::Query q(bd, "SELECT \"Tipo\", \"Linea\", \"Articulo\", \"Cantidad\" FROM \"Lineas Partes de Asistencia\" WHERE "
                    "\"Numero\" = ? ORDER BY \"Tipo\" DESC, \"Linea\"",
                {n});
    QStringList filas;
    while (q.next())
        filas << q.value(0).toString() + ":" + q.value(1).toString() + ":" + q.value(2).toString() + ":" + q.value(3).toString();
    EXPECT_EQ(filas, QStringList({"Trabajo:1:MO1:2.5", "Trabajo:2:MO1:1", "Material:1:M1:2", "Material:2:M2:1"}));
    EXPECT_DOUBLE_EQ(stock("M1"), 20);
    EXPECT_DOUBLE_EQ(stock("M2"), 10);
    const QString total = w->panelTotales->etiImportes[8]->text();
    EXPECT_EQ(total, componente_total_documento(n, servicio::Partes, {}, "Total"));
    EXPECT_EQ(w->panelTotales->etiImportes[5]->text(), componente_total_documento(n, servicio::Partes, {}, "Base Imponible"));
    // The 21 % of the labour lines is the first row of the bases.
    EXPECT_EQ(w->panelTotales->gridBases->item(0, 1)->text(), "21");

    // Shown again from the file: the same lines, times and totals.
    delete w.data();
    abre();
    EXPECT_EQ(w->documento().numero(), n);
    EXPECT_EQ(trabajo(0, 1), "Luis Pérez");
    EXPECT_EQ(trabajo(0, 5), "11:30");
    EXPECT_EQ(trabajo(0, 7), "2,50");
    EXPECT_EQ(material(1, 0), "M2");
    EXPECT_EQ(w->panelTotales->etiImportes[8]->text(), total);
    EXPECT_EQ(w->etiMoneda->text(), "Euros");
    EXPECT_FALSE(w->Modificado);
    // The search lists the reports by number and notice date.
    QString campos;
    cuando_aparezca<frmBuscar>([&](frmBuscar *b) {
        campos = b->Campo1 + "/" + b->Campo2;
        b->cancelar();
    });
    m::limpia();
    ctrl(w, Qt::Key_B);
    EXPECT_EQ(campos, "Numero/Fecha Aviso");
    EXPECT_EQ(m::registro().size(), 0);
    EXPECT_EQ(w->documento().numero(), n);
    EXPECT_TRUE(prueba::activa_ventana(w));
    // Passing through the customer box refills the header from the customer, shows the notice
    // again and leaves the report unchanged.
    m::limpia();
    caja(4)->setFocus();
    QApplication::processEvents();
    QTest::keyClick(caja(4), Qt::Key_Tab);
    QApplication::processEvents();
    QTest::qWait(5);
    EXPECT_EQ(m::ultima().texto, "AVISO: Paga tarde");
    EXPECT_FALSE(w->Modificado);
    EXPECT_FALSE(w->boton("guardar")->isEnabled());
}

// A save with a labour cell still open takes it through the grid's own checks, as the materials'
// grid does: a discount over 100 % is refused in words, the line keeps what it had and nothing is
// saved until the figure is one the line can take.
TEST_F(Partes, ASaveWithTheLabourCellOpenTakesItThroughTheGridsChecks)
{
    abre();
    escribe_parte();
    RejillaLineas *t = w->gridTrabajos;
    const int dto = t->modelo()->columna_de(documentos::CampoLinea::Descuento);
    ASSERT_GE(dto, 0);
    const QString antes = trabajo(0, dto);
    t->setFocus();
    t->situa(0, dto);
    QTest::keyClicks(t, "1");
    ASSERT_TRUE(t->editando());
    QTest::keyClicks(t->txtEdit, "50");
    m::limpia();
    ctrl(w, Qt::Key_G);
    QApplication::processEvents();
    EXPECT_TRUE(w->Añadiendo);
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_EQ(m::ultima().texto, documentos::TextoDescuentoExcesivo);
    EXPECT_EQ(trabajo(0, dto), antes);
    EXPECT_TRUE(t->editando());
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Partes de Asistencia\"").toInt(), 0);

    t->txtEdit->selectAll();
    QTest::keyClicks(t->txtEdit, "15");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    EXPECT_DOUBLE_EQ(bd->scalar("SELECT \"Descuento\" FROM \"Lineas Partes de Asistencia\" WHERE \"Tipo\" = 'Trabajo' "
                                "AND \"Linea\" = 1").toDouble(), 15);
}

TEST_F(Partes, AConvertedDeliveryNoteMovesTheStockAndMarksTheReport)
{
    abre();
    escribe_parte();
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo);
    w->comConvertir->setCurrentText("Albaranes de Venta");
    cuando_aparezca<frmPreguntaSerieNumero>([](frmPreguntaSerieNumero *d) { d->aceptar(); });
    m::responde(No);   // "¿Desea comprobarlo ahora?"
    w->btnConvertir->click();
    EXPECT_TRUE(m::ultima().texto.startsWith("Proceso terminado con éxito.")) << m::ultima().texto.toStdString();
    const qint32 albaran = bd->scalar("SELECT MAX(\"Numero\") FROM \"Cabecera Albaranes de Venta\"").toInt();
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ?", {albaran}).toInt(), 4);
    EXPECT_DOUBLE_EQ(stock("M1"), 18);
    EXPECT_DOUBLE_EQ(stock("M2"), 9);
    EXPECT_EQ(caja(26)->text(), "En Albaranes de Venta nº " + QString::number(albaran));
    EXPECT_FALSE(w->Modificado);

    // A duplicate takes both kinds of lines and moves no stock.
    const qint32 n = w->documento().numero();
    cuando_aparezca<frmPreguntaSerieNumero>([](frmPreguntaSerieNumero *d) { d->aceptar(); });
    m::responde(No);
    w->boton("duplicar")->trigger();
    EXPECT_TRUE(m::ultima().texto.startsWith("Proceso terminado con éxito.\nSe ha generado el Parte de Asistencia con número "))
        << m::ultima().texto.toStdString();
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Partes de Asistencia\" WHERE \"Numero\" = ? AND \"Tipo\" = 'Trabajo'",
                         {n + 1})
                  .toInt(),
              2);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Partes de Asistencia\" WHERE \"Numero\" = ? AND \"Tipo\" = 'Material'",
                         {n + 1})
                  .toInt(),
              2);
    EXPECT_DOUBLE_EQ(stock("M1"), 18);
    EXPECT_EQ(w->documento().numero(), n);
}

TEST_F(Partes, TheWindowsOwnMessagesKeysAndDiscountArticle)
{
    abre();
    // An empty company: only add, help and exit.
    EXPECT_FALSE(w->gridTrabajos->isEnabled());
    EXPECT_TRUE(w->boton("añadir")->isEnabled());
    EXPECT_FALSE(w->boton("busquedamaquina")->isVisible());
    EXPECT_EQ(w->pista_boton("guardar"), "Guarda los datos del Parte de Asitencia actual en disco.");
    EXPECT_EQ(w->pista_boton("duplicar"), "Guarda los datos del Parte de Asitencia  actual con otro número.");
    ctrl(w, Qt::Key_D);
    EXPECT_EQ(w->bdCampo(23)->property("text").toString(), QDate::currentDate().toString("dd-MM-yyyy"));
    w->btnConvertir->click();
    EXPECT_EQ(m::ultima().texto, "No existe ningún Parte de Asitencia  activo. Debe de guardar el Parte de Asitencia  que "
                                 "se está añadiendo.");
    ctrl(w, Qt::Key_I);
    EXPECT_EQ(m::ultima().texto,
              "No existe ningun Parte de Asitencia activa.\nDebe de guardar la Parte de Asitencia que se está creando.");
    RejillaLineas *t = w->gridTrabajos;
    escribe_celda(t, 0, 0, "9");
    EXPECT_EQ(m::ultima().texto, "Este Empleado no existe.");
    EXPECT_EQ(t->columna(), 0);
    EXPECT_EQ(trabajo(0, 0), "");
    escribe_celda(t, 0, 2, "NADA");
    EXPECT_EQ(m::ultima().texto, "Este Artículo no existe.");
    EXPECT_EQ(t->columna(), 2);
    EXPECT_EQ(trabajo(0, 2), "");
    // Ctrl+N in a header box adds no line; F11 in the labour grid deletes there only.
    caja(4)->setFocus();
    ctrl(caja(4), Qt::Key_N);
    EXPECT_EQ(w->gridArticulos->modelo()->rowCount(), 1);
    EXPECT_EQ(t->modelo()->rowCount(), 1);
    // F8 on a material line whose article has a discount article: a line at price 0 below it.
    RejillaLineas *a = w->gridArticulos;
    escribe_celda(a, 0, 0, "M2");
    QTest::keyClick(a, Qt::Key_F8);
    ASSERT_EQ(a->modelo()->rowCount(), 2);
    EXPECT_EQ(material(1, 0), "DTO");
    EXPECT_EQ(material(1, 6), "0,00");
    EXPECT_EQ(material(1, 2), "0,00");
    EXPECT_EQ(material(1, 5), "1,00");
    QTest::keyClick(a, Qt::Key_F9);
    EXPECT_TRUE(t->hasFocus());
    EXPECT_EQ(t->columna(), 0);
    // The observations of a labour article go in pieces of 250 on lines of their own.
    QString obs;
    for (int i = 0; i < 30; ++i)
        obs += "palabra" + QString::number(i % 10) + "  ";
    articulo("OB", "Revisión", {{"PVP 1", 20.0f}, {"Tipo Articulo", "Mano de Obra"}, {"Incluir Observaciones", true},
                                {"Observaciones", obs}});
    escribe_celda(t, 0, 2, "OB");
    ASSERT_EQ(t->modelo()->rowCount(), 2);
    EXPECT_EQ(trabajo(0, 3), obs.left(250));
    EXPECT_EQ(trabajo(1, 3), obs.mid(250));
    EXPECT_EQ(t->fila(), 0);
    EXPECT_EQ(t->columna(), 4);
    // The credit-risk warning, with the option on.
    G.AvisarRiesgo = true;
    cliente(2, "Deudas SL", {{"Riesgo", -1.0f}});
    escribe_caja(4, "2");
    EXPECT_EQ(m::ultima().texto, "Riesgo máximo superado.\nRiesgo máximo del cliente: -1,00\nSaldo actual del cliente: 0,00");
    EXPECT_EQ(m::ultima().titulo, "Cliente 2. Deudas SL");
    pon_caja(4, "");
    // Saving without a customer.
    ctrl(w, Qt::Key_G);
    EXPECT_EQ(m::ultima().texto, "Cliente:. Campo a rellenar obligatorio.");
    EXPECT_TRUE(w->Añadiendo);
    escribe_caja(4, "1");
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo) << m::ultima().texto.toStdString();
    // Cancel to the change question keeps the edits and their flag.
    escribe_caja(13, "Ana");
    ASSERT_TRUE(w->Modificado);
    m::responde(Cancelar);
    ctrl(w, Qt::Key_Left);
    EXPECT_EQ(m::ultima().texto, "El Parte de Asitencia  actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    EXPECT_TRUE(w->Modificado);
    EXPECT_EQ(caja(13)->text(), "Ana");
    ctrl(w, Qt::Key_C);
    EXPECT_FALSE(w->Modificado);
    EXPECT_EQ(caja(13)->text(), "");
}

} // namespace

namespace {

// Each grid of the report typed ahead of the boxes its checks open: a box takes only the keys typed
// once it shows and stands until one is; what was typed before goes on into the line.
TEST_F(Partes, ABoxAGridOpensTakesOnlyTheKeysTypedOnceItShows)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    bd->execute("UPDATE \"Articulos\" SET \"Stock\" = 1, \"Stock Minimo\" = 5 WHERE \"Referencia\" = 'M1'");
    struct Caso {
        const char *nombre;
        bool trabajos;          // the labour grid, else the materials'
        QString teclas;         // typed at once, before any box shows
        QStringList cajas;      // each answered by Enter once it has been seen
        int columna;
        const char *celda;      // what the line's cell holds at the end
    };
    const QString stock = QStringLiteral("Stock inferior al mínimo.");
    const Caso casos[] = {
        {"a material under its minimum, then its quantity", false, "M1\r2\r", {stock, stock}, 5, "2,00"},
        {"an unknown employee, then the right one", true, "9\r7\r", {QStringLiteral("Este Empleado no existe.")}, 1, "Luis Pérez"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        m::activa();
        abre();
        ctrl(w, Qt::Key_D);
        escribe_caja(4, "1");
        RejillaLineas *g = c.trabajos ? w->gridTrabajos : w->gridArticulos;
        g->setFocus();
        g->situa(0, 0);
        QApplication::processEvents();
        m::activa(false);
        prueba::CajasVistas cajas(QList<Qt::Key>(c.cajas.size(), Qt::Key_Return));
        prueba::encola(w->windowHandle(), c.teclas);
        EXPECT_TRUE(QTest::qWaitFor([&] { return cajas.vistas.size() >= c.cajas.size() && !cajas.abierta() && !desktop::activeModal(); }, 8000));
        QTest::qWait(100);
        m::activa();
        EXPECT_EQ(cajas.vistas.join(QLatin1String(" | ")).toStdString(), c.cajas.join(QLatin1String(" | ")).toStdString());
        EXPECT_EQ(g->modelo()->texto(0, c.columna).toStdString(), c.celda);
        m::responde(No);
        delete w.data();
        QApplication::processEvents();
    }
}

TEST_F(Partes, LabourLinesAreInsertedDeletedAndPricedFromAnAmountAndTheWidthsAreKept)
{
    abre();
    escribe_parte();
    RejillaLineas *t = w->gridTrabajos;
    // The amount question divides by the hours: 100 for 2,5 hours is 40 an hour.
    t->setFocus();
    t->situa(0, 10);
    m::responde_texto("letras");
    m::responde(Aceptar);
    m::responde_texto("100");
    QTest::keyClick(t, Qt::Key_F4);
    EXPECT_EQ(m::registro().at(m::registro().size() - 3).texto, "Introduzca el importe: ");
    EXPECT_EQ(m::registro().at(m::registro().size() - 2).texto, "Solo se permiten valores numéricos");
    EXPECT_EQ(trabajo(0, 8), "40,00");
    EXPECT_EQ(trabajo(0, 10), "100,00");
    // F12 in an editor keeps what was typed and leaves for the prompt-payment discount; in the
    // employee's column it does nothing.
    t->setFocus();
    t->situa(1, 9);
    QTest::keyClicks(t, "5");
    QTest::keyClick(t->txtEdit, Qt::Key_F12);
    QApplication::processEvents();
    EXPECT_TRUE(w->bdCampo(20)->hasFocus());
    EXPECT_EQ(trabajo(1, 9), "5,00");
    t->setFocus();
    t->situa(1, 0);
    QTest::keyClicks(t, "7");
    QTest::keyClick(t->txtEdit, Qt::Key_F12);
    EXPECT_TRUE(t->editando());
    QTest::keyClick(t->txtEdit, Qt::Key_Escape);
    escribe_celda(t, 1, 9, "0");
    // Enter on the last column goes to the new-line button, which adds a line below.
    t->situa(0, 12);
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_TRUE(w->btnTraNuevo->hasFocus());
    QTest::keyClick(w->btnTraNuevo, Qt::Key_Return);
    ASSERT_EQ(t->modelo()->rowCount(), 3);
    EXPECT_EQ(t->fila(), 1);
    EXPECT_EQ(trabajo(2, 7), "1,00");
    // F11 deletes the current labour line only; the material lines stay.
    QTest::keyClick(t, Qt::Key_F11);
    EXPECT_EQ(t->modelo()->rowCount(), 2);
    EXPECT_EQ(w->gridArticulos->modelo()->rowCount(), 2);
    EXPECT_EQ(w->panelTotales->etiImportes[1]->text(), "155,00");
    // F4 on the labour article searches labour only; two articles ticked fill the line and one below.
    articulo("MO2", "Hora de ayudante", {{"PVP 1", 18.0f}, {"Tipo Impuesto", 1}, {"Tipo Articulo", "Mano de Obra"}});
    bool solo_mano_obra = false;
    cuando_aparezca<frmBuscar>([&](frmBuscar *b) {
        solo_mano_obra = b->SoloManodeObra && !b->SoloMaterial && b->SeleccionMultiple;
        G.CodigosSeleccionados = {"MO2", "MO1"};
        b->Resultado1 = "MO2";
        b->Eleccion = true;
        b->accept();
    });
    t->setFocus();
    t->situa(1, 2);
    QTest::keyClick(t, Qt::Key_F4);
    EXPECT_TRUE(solo_mano_obra);
    ASSERT_EQ(t->modelo()->rowCount(), 3);
    EXPECT_EQ(trabajo(1, 2), "MO2");
    EXPECT_EQ(trabajo(1, 8), "18,00");
    EXPECT_EQ(trabajo(2, 2), "MO1");
    EXPECT_EQ(w->panelTotales->etiImportes[1]->text(), "173,00");
    ASSERT_TRUE(prueba::activa_ventana(w));
    ctrl(w, Qt::Key_G);
    ASSERT_FALSE(w->Añadiendo);
    w->close();
    EXPECT_FALSE(settings::read("Opciones", "AnchoCol12TraAsistencia").isEmpty());
    EXPECT_FALSE(settings::read("Opciones", "AnchoCol9ArtAsistencia").isEmpty());
    EXPECT_FALSE(settings::read("Opciones", "AnchoCol10ArtAsistencia").isEmpty());
}

// A picture of the report window for a look by eye: run with VANTORESCA_CAPTURA set to a folder,
// under a real X server; skipped otherwise.
TEST_F(Partes, Captura)
{
    const QString carpeta_fotos = qEnvironmentVariable("VANTORESCA_CAPTURA");
    if (carpeta_fotos.isEmpty())
        GTEST_SKIP() << "no VANTORESCA_CAPTURA";
    abre();
    w->move(0, 0);
    escribe_parte();
    ctrl(w, Qt::Key_G);
    auto foto = [&](const QString &nombre) {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QTest::qWait(50);
        }
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), carpeta_fotos + "/" + nombre});
    };
    foto(QStringLiteral("partes.png"));
    w->tabFichero->setCurrentIndex(3);
    foto(QStringLiteral("partes_utiles.png"));
}

} // namespace
