// The ticket window driven through the keyboard offscreen: a reference, a barcode and a scale code
// scanned and priced, the ticket finished with the change on the window, the display and the
// drawer, immediate printing on the ticket printer, deferred and taken up again, refunded, a
// refused finish, a display that does not answer, the save question on leaving a new ticket with
// another workstation on the file, and deletion behind its password.
#include "pos/frmClienteTicket.h"
#include "pos/frmInicioTicket.h"
#include "pos/frmCajas.h"
#include "pos/frmVentanasTPV.h"
#include "masters/frmTiposImpuestos.h"
#include "masters/frmClientes.h"
#include "masters/frmVentanasMaestros.h"
#include "pos/frmTicketVentas.h"
#include "pos/cierre.h"
#include "calculations/campos_calculados.h"
#include "calculations/saldo_cliente.h"
#include "calculations/totales.h"
#include "documents/doc_terceros.h"
#include "schema/tipos_documento.h"

#include "platform/desktop/type_ahead.h"
#include "platform/settings/settings.h"
#include "printing/formato.h"
#include "printing/motor.h"
#include "printing/ventanas/impresora.h"
#include "printing/ticket.h"
#include "services/impresora_aplicacion.h"
#include "services/formatos.h"
#include "services/busquedas.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/mensajes_cajas.h"
#include "services/ventanas/ventanas.h"
#include "shell/accesos.h"
#include "shell/apertura.h"
#include "shell/ventanas/arranque.h"
#include "support/empresa_prueba.h"
#include "support/ventana_documento.h"
#include "support/formato_pdf_prueba.h"
#include "services/numeracion.h"
#include "support/otro_proceso.h"
#include "support/par_pty.h"
#include "support/cajas_vistas.h"
#include "support/ficha_alta.h"
#include "support/mecanografo.h"
#include "support/teclas_encoladas.h"
#include "support/ventana_documento.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

using namespace servicios;
namespace m = servicios::mensajes_prueba;
using tpv::frmTicketVentas;

namespace {

const QString TPV = QStringLiteral("OpcionesTPV");

void pon(const char *clave, const QString &valor) { settings::write(TPV, QString::fromLatin1(clave), valor); }

// Qt's own texts in Spanish while it lives, as the program loads them: the boxes' buttons read
// "Sí", "No", "Cancelar".
struct EspanolDeQt {
    QTranslator es;
    const bool cargado = es.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                         QApplication::installTranslator(&es);
    ~EspanolDeQt() { QApplication::removeTranslator(&es); }
};

// While one lives, the message boxes show on screen with Qt's Spanish translations, as the program
// shows them ("Sí", "No", "Cancelar", with their access keys); then the answers given by the test and
// the quick-ticket option are back as they were.
struct CajasEnPantalla {
    EspanolDeQt es;
    const bool rapidos = G.TicketsRapidos;
    CajasEnPantalla()
    {
        EXPECT_TRUE(es.cargado);
        instala_cajas_pantalla();
    }
    ~CajasEnPantalla()
    {
        G.TicketsRapidos = rapidos;
        servicios::mensajes_prueba::activa();
    }
};

using prueba::cuando_aparezca;

class VentanaTicket : public ::testing::Test, public prueba::Empresa {
protected:
    QTemporaryDir ajustes;
    QByteArray ajustes_antes;
    QString anterior;
    QPointer<frmTicketVentas> w;
    const qint32 Primero = (QDate::currentDate().year() % 100) * 100000 + 1;

    void SetUp() override
    {
        ajustes_antes = qgetenv("VANTORESCA_SETTINGS_DIR");
        qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toLocal8Bit());
        settings::setApplicationTitle(QStringLiteral("PruebaTickets"));
        anterior = QDir::currentPath();
        abre_empresa();
        QDir::setCurrent(carpeta.path());
        G.MonedaDual = false;
        G.ClienteTickets = 0;
        G.ClienteTarjeta = 0;
        m::activa();
        m::limpia();
        inserta("Tipos de Impuestos", {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}});
        inserta("Tipos de Impuestos", {{"Codigo", 2}, {"Nombre", "Reducido"}, {"IVA", 10.0f}});
        maestro(QStringLiteral("Empleados"), 1, QStringLiteral("Ana"));
        maestro(QStringLiteral("Cajas"), 1, QStringLiteral("Mostrador"));
        cliente(0, QStringLiteral("Contado"));
        cliente(7, QStringLiteral("Talleres Siete"));
        articulo("A", "Tornillo", {{"Descripcion Corta", "Tornillo"}, {"PVP 1", 10.0f}, {"Tipo Impuesto", 1}, {"Stock", 10.0}});
        articulo("B", "Tuerca", {{"Descripcion Corta", "Tuerca"}, {"PVP 1", 5.0f}, {"Tipo Impuesto", 1}, {"Stock", 10.0}});
        articulo("23", "Fruta", {{"Descripcion Corta", "Fruta"}, {"PVP 1", 3.0f}, {"Tipo Impuesto", 2}, {"Stock", 5.0}});
        inserta("Articulos por Codigos de Barras", {{"Articulo", "B"}, {"Codigo Barras", "8412345678901"}});
        pon("ActivarBascula", QStringLiteral("Si"));
        pon("Longitud1Bascula", QStringLiteral("13"));
        pon("Digito2Bascula", QStringLiteral("1"));
        pon("Longitud2Bascula", QStringLiteral("2"));
        pon("Digito3Bascula", QStringLiteral("8"));
        pon("Longitud3Bascula", QStringLiteral("5"));
        pon("DecimalesBascula", QStringLiteral("2"));
        pon("Id1Bascula", QStringLiteral("23"));
        pon("ImprimirTickets", QStringLiteral("No"));
    }
    void TearDown() override
    {
        delete w.data();
        impresion::establece_abridor_ticket(nullptr);
        impresion::observa_impresiones(nullptr);
        m::limpia();
        cierra_empresa();
        QDir::setCurrent(anterior);
        qputenv("VANTORESCA_SETTINGS_DIR", ajustes_antes);
    }

    frmTicketVentas *abre()
    {
        w = new frmTicketVentas;
        w->CajaActual = 1;
        prueba::muestra_activa(w, {1000, 700});
        QTest::qWait(20);
        return w;
    }
    // Types a code into the article column of the current line and confirms it with Enter.
    void escanea(const QString &codigo)
    {
        auto *g = w->gridArticulos;
        g->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(g, codigo.left(1));
        ASSERT_TRUE(g->editando());
        QTest::keyClicks(g->txtEdit, codigo.mid(1));
        QTest::keyClick(g->txtEdit, Qt::Key_Return);
        QApplication::processEvents();
    }
    // A key of the window's map, pressed with the focus on the line grid.
    void tecla(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        w->gridArticulos->setFocus();
        QApplication::processEvents();
        QTest::keyClick(w->gridArticulos, k, mod);
        QApplication::processEvents();
    }
    QString celda(int f, int c) { return w->gridArticulos->modelo()->texto(f, c); }
    // The till in the program's MDI area, its focus on the employee, the boxes on screen.
    void abre_en_el_area()
    {
        m::activa();
        w = new frmTicketVentas;
        w->CajaActual = 1;
        muestra_ventana(w);
        QTest::qWait(50);
        ASSERT_EQ(QApplication::focusWidget(), w->bdCampo(4));
        m::activa(false);
    }
    double stock(const QString &ref)
    {
        return bd->scalar("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = ?", {ref}).toDouble();
    }
    QVariant cabecera_campo(qint32 n, const char *campo)
    {
        return bd->scalar(QStringLiteral("SELECT %1 FROM \"Cabecera Tickets de Venta\" WHERE \"Numero\" = ?").arg(db::quoted(QString::fromUtf8(campo))),
                          {n});
    }
    int lineas(qint32 n)
    {
        return bd->scalar("SELECT COUNT(*) FROM \"Lineas Tickets de Venta\" WHERE \"Numero\" = ?", {n}).toInt();
    }
    // Every stored ticket as the expression fila makes it of its header c and its lines l, in number
    // order, joined by " | ".
    std::string tickets_guardados(const char *fila)
    {
        return bd->scalar(QStringLiteral("SELECT group_concat(t, ' | ') FROM (SELECT %1 AS t FROM \"Cabecera Tickets de Venta\" c JOIN "
                                         "\"Lineas Tickets de Venta\" l ON l.\"Numero\" = c.\"Numero\" GROUP BY c.\"Numero\" ORDER BY c.\"Numero\")")
                              .arg(QLatin1String(fila)))
            .toString()
            .toStdString();
    }
    // The amount tendered typed, then Enter: the ticket is finished (its two questions answered).
    void entrega_y_termina(const char *importe)
    {
        m::responde(Si);
        m::responde(No);
        QLineEdit *entrega = w->bdCampo(22);
        entrega->setFocus();
        QApplication::processEvents();
        entrega->selectAll();
        QTest::keyClicks(entrega, importe);
        QTest::keyClick(entrega, Qt::Key_Return);
        QApplication::processEvents();
        QTest::qWait(30);
    }
    void termina()
    {
        w->boton(QStringLiteral("guardar"))->trigger();
        QApplication::processEvents();
        QTest::qWait(20);
    }
    // A ticket format: a header row and a detail line of quantity, description and amount.
    void formato_ticket()
    {
        impresion::FormatoImpresion f;
        f.codigo = 1;
        f.descripcion = QStringLiteral("Ticket");
        f.fichero = QStringLiteral("Tickets de Venta");
        f.ticket = true;
        auto item = [](qint32 n, const char *campo, float h, const char *al, const char *texto = "") {
            impresion::ElementoFormato e;
            e.linea = n;
            e.campo = QString::fromUtf8(campo);
            e.texto = QString::fromUtf8(texto);
            e.horizontal = h;
            e.vertical = 1;
            e.alineacion = QString::fromUtf8(al);
            e.fuente = QStringLiteral("Courier New");
            e.tamano = 8;
            return e;
        };
        f.cabecera = {item(1, "Texto Fijo", 1, "Izquierda", "TALLER")};
        f.detalle_items = {item(1, "Cantidad", 5, "Derecha"), item(2, "Descripcion", 7, "Izquierda"), item(3, "Importe", 24, "Derecha")};
        impresion::guarda_formato(*bd, f);
    }
};

} // namespace

TEST_F(VentanaTicket, ReferenciaBarrasYBasculaTerminadoConCambioCajonYVisor)
{
    prueba::ParPty pty;
    ASSERT_TRUE(pty.listo());
    settings::write(QStringLiteral("Puertos"), QStringLiteral("COM 2"), pty.puerto());
    pon("ActivarVisor", QStringLiteral("Si"));
    pon("PuertoVisor", QStringLiteral("COM 2"));
    pon("VisorNumLineas", QStringLiteral("2"));
    pon("VisorCaracteresLinea", QStringLiteral("20"));
    pon("AbrirTickets", QStringLiteral("Si"));
    pon("PuertoCajon", QStringLiteral("COM 2"));
    pon("Texto", QStringLiteral("27,112,48"));
    abre();
    EXPECT_TRUE(w->Añadiendo);
    EXPECT_EQ(w->etiNombre(5)->text(), QStringLiteral("Abierto"));
    EXPECT_EQ(w->bdCampo(0)->text(), QStringLiteral("00001"));
    EXPECT_EQ(w->etiNombre(4)->text(), QStringLiteral("Ana"));
    EXPECT_EQ(w->etiNombre(8)->text(), QStringLiteral("1 - Mostrador"));
    EXPECT_EQ(w->etiNombre(0)->text(), QStringLiteral("Gracias"));
    pty.lee();

    escanea(QStringLiteral("A"));
    EXPECT_EQ(celda(0, 1), QStringLiteral("Tornillo"));
    EXPECT_EQ(celda(0, 4), QStringLiteral("12,10"));
    EXPECT_EQ(w->etiNombre(0)->text(), QStringLiteral("Tornillo"));
    EXPECT_EQ(w->etiNombre(2)->text(), QStringLiteral("PVP: 12,10 eu."));
    EXPECT_TRUE(pty.lee().contains("PVP: 12,10 eu."));
    escanea(QStringLiteral("8412345678901"));
    EXPECT_EQ(celda(1, 0), QStringLiteral("B"));
    EXPECT_EQ(celda(1, 4), QStringLiteral("6,05"));
    escanea(QStringLiteral("2300000012507"));
    EXPECT_EQ(celda(2, 0), QStringLiteral("23"));
    EXPECT_EQ(celda(2, 4), QStringLiteral("12,50"));
    EXPECT_EQ(w->gridArticulos->fila(), 3);
    EXPECT_EQ(w->etiImportes(8)->text(), QStringLiteral("30,65"));
    EXPECT_EQ(w->gridBases->item(0, 0)->text(), QStringLiteral("15,00"));   // 18,15 at 21 %
    EXPECT_EQ(w->gridBases->item(1, 1)->text(), QStringLiteral("10"));

    // The amount tendered, then Enter: finished, stored, the change shown and sent, the drawer opened.
    entrega_y_termina("50");
    EXPECT_EQ(m::pendientes(), 0);
    EXPECT_EQ(w->etiImportes(9)->text(), QStringLiteral("19,35"));
    EXPECT_EQ(w->etiNombre(0)->text(), QStringLiteral("CAMBIO"));
    EXPECT_EQ(w->etiNombre(2)->text(), QStringLiteral("19,35 eu."));
    EXPECT_EQ(w->etiNombre(5)->text(), QStringLiteral("Cerrado"));
    const QByteArray enviados = pty.lee();
    EXPECT_TRUE(enviados.contains("CAMBIO")) << enviados.toStdString();
    EXPECT_TRUE(enviados.contains("19,35 eu.")) << enviados.toStdString();
    EXPECT_TRUE(enviados.contains("\x1bp0")) << enviados.toStdString();

    EXPECT_FLOAT_EQ(cabecera_campo(Primero, "Entrega").toDouble(), 50.0f);
    EXPECT_EQ(cabecera_campo(Primero, "Forma de Pago").toString(), QStringLiteral("Efectivo"));
    EXPECT_EQ(cabecera_campo(Primero, "Caja").toInt(), 1);
    EXPECT_EQ(cabecera_campo(Primero, "Empleado").toInt(), 1);
    EXPECT_EQ(cabecera_campo(Primero, "Aplazado").toInt(), 0);
    EXPECT_EQ(lineas(Primero), 3);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Precio\" FROM \"Lineas Tickets de Venta\" WHERE \"Linea\" = 3").toDouble(), 12.5f);
    EXPECT_DOUBLE_EQ(stock("A"), 9);
    EXPECT_DOUBLE_EQ(stock("B"), 9);
    EXPECT_DOUBLE_EQ(stock("23"), 4);
    EXPECT_EQ(settings::read(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleado")), QStringLiteral("1"));
    EXPECT_EQ(settings::read(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleadoEmpresa")), G.FicheroEmpresa);
}

// The last employee of another company's ticket is not proposed here: this company's last one is.
// The figures and names measure their text once, and take the size a label of theirs would.
TEST_F(VentanaTicket, LasCifrasYNombresMidenComoUnaEtiqueta)
{
    abre();
    const QString textos[] = {QString(), QStringLiteral("0,00"), QStringLiteral("1.234.567,89"),
                              QStringLiteral("Tornillo largo de acero inoxidable M8"), QStringLiteral("¡Ñandú exprés!")};
    for (QLabel *l : {w->etiImportes(1), w->etiImportes(8), w->etiNombre(0), w->etiNombre(2), w->etiNombre(9)})
        for (const QString &t : textos) {
            QLabel etiqueta;
            etiqueta.setFont(l->font());
            etiqueta.setFrameShape(l->frameShape());
            etiqueta.setFrameShadow(l->frameShadow());
            etiqueta.setAlignment(l->alignment());
            etiqueta.setMinimumSize(l->minimumSize());
            etiqueta.setText(t);
            l->setText(t);
            EXPECT_EQ(l->sizeHint(), etiqueta.sizeHint()) << l->objectName().toStdString() << " " << t.toStdString();
            EXPECT_EQ(l->minimumSizeHint(), etiqueta.minimumSizeHint()) << l->objectName().toStdString() << " " << t.toStdString();
        }
}

// The amount tendered paints its own background (a new total repaints the box alone) and copies
// its panel once drawn: the window's pixels are those of a box that lets the window paint under
// it and draws its panel every time, on its own and in the main window's area, enabled and not.
TEST_F(VentanaTicket, LaEntregaPintaSuFondoComoLaVentana)
{
    abre();
    escanea(QStringLiteral("A"));
    QLineEdit *e = w->bdCampo(22);
    const auto pinta = [&](bool opaca) {
        e->setAttribute(Qt::WA_OpaquePaintEvent, opaca);
        e->setText(QStringLiteral("1,00"));
        w->window()->update();
        QApplication::processEvents();
        e->setText(QStringLiteral("12.345,67"));   // only the box is painted again
        QApplication::processEvents();
        QWidget *raiz = w->window();
        const QRect zona(e->mapTo(raiz, QPoint(-3, -3)), e->size() + QSize(6, 6));
        return raiz->screen()->grabWindow(raiz->winId()).toImage().copy(zona);
    };
    // The box's own style copies its panel once drawn; the application's draws it every time.
    QStyle *propio = e->style();
    EXPECT_NE(propio, QApplication::style());
    const auto compara = [&](const char *caso) {
        e->setStyle(nullptr);
        const QImage antes = pinta(false);
        e->setStyle(propio);
        const QImage ahora = pinta(true), otra = pinta(true);
        ASSERT_FALSE(antes.isNull()) << caso;
        EXPECT_EQ(antes, ahora) << caso;
        EXPECT_EQ(antes, otra) << caso;
    };
    EXPECT_TRUE(e->testAttribute(Qt::WA_OpaquePaintEvent));
    compara("ventana");
    e->setEnabled(false);
    compara("inhabilitada");
    e->setEnabled(true);

    QMdiArea area;
    QMdiSubWindow *sub = area.addSubWindow(w);
    prueba::muestra_activa(&area, {1200, 820});
    sub->showMaximized();
    QApplication::processEvents();
    compara("subventana maximizada");
    sub->showNormal();
    QApplication::processEvents();
    compara("subventana");
    sub->setWidget(nullptr);
    w->setParent(nullptr);
}

// The change and the other currency read the total once, as its text reads: the same figures as
// reading them back from the labels, and the discount box keeps its figure when it stays.
TEST_F(VentanaTicket, CambioYOtraMonedaDelTotalComoSeLee)
{
    G.MonedaDual = true;
    abre();
    const auto de_texto = [&](const QString &t) { return w->en_otra_moneda(a_simple(t)); };
    for (const char *codigo : {"A", "8412345678901", "2300000012507"}) {
        escanea(QString::fromLatin1(codigo));
        const QString total = w->etiImportes(8)->text();
        EXPECT_EQ(w->bdCampo(22)->text(), total) << codigo;
        EXPECT_EQ(w->etiEuro(8)->text(), de_texto(total)) << codigo;
        EXPECT_EQ(w->etiEuro(22)->text(), de_texto(total)) << codigo;
        EXPECT_EQ(w->etiImportes(9)->text(), tpv::texto_cambio(a_simple(total), a_simple(total), false)) << codigo;
        EXPECT_EQ(w->etiEuro(9)->text(), de_texto(w->etiImportes(9)->text())) << codigo;
        EXPECT_EQ(w->bdCampo(21)->text(), QStringLiteral("0,00")) << codigo;
    }
    EXPECT_EQ(w->etiImportes(8)->text(), QStringLiteral("30,65"));
    // A tendered amount typed, then a new line: the total is written over it, the change follows.
    prueba::escribe_caja(w->bdCampo(22), QStringLiteral("100"));
    EXPECT_EQ(w->etiImportes(9)->text(), QStringLiteral("69,35"));
    escanea(QStringLiteral("B"));
    EXPECT_EQ(w->bdCampo(22)->text(), w->etiImportes(8)->text());
    EXPECT_EQ(w->etiImportes(9)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->etiEuro(9)->text(), de_texto(QStringLiteral("0,00")));
    G.MonedaDual = false;
}

// The figures and names measure and paint as a label of theirs: texts plain and not (those
// paint as a label; a plain one also measures as one), alignments, sizes that fit and sizes that cut, frames, margins, indents,
// fonts, enabled and not.
TEST_F(VentanaTicket, LasCifrasYNombresPintanComoUnaEtiqueta)
{
    abre();
    const QString textos[] = {QString(), QStringLiteral("0,00"), QStringLiteral("-1.234.567,89"),
                              QStringLiteral("Tornillo largo de acero inoxidable M8 con arandela"), QStringLiteral("¡Ñandú exprés!"),
                              QStringLiteral("  dos  espacios  "), QStringLiteral("<b>negrita</b>"), QStringLiteral("a&b"),
                              QStringLiteral("una\notra"), QStringLiteral("a\tb"), QStringLiteral("شكرا"), QStringLiteral("PVP: 12,10 eu.")};
    const Qt::Alignment alineaciones[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                                          Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop,
                                          Qt::AlignRight | Qt::AlignBottom, Qt::AlignHCenter | Qt::AlignBottom, Qt::AlignCenter};
    struct Forma {
        int margen, sangria;
        bool habilitada;
    };
    const Forma formas[] = {{0, -1, true}, {3, -1, true}, {0, 6, true}, {2, 0, false}};
    int casos = 0;
    for (QLabel *l : {w->etiImportes(1), w->etiImportes(8), w->etiNombre(0), w->etiNombre(2), w->etiNombre(9)}) {
        const QSize natural = l->size();
        for (const Forma &f : formas)
            for (Qt::Alignment a : alineaciones)
                for (const QString &t : textos)
                    for (int forma_tam = 0; forma_tam < 5; ++forma_tam) {
                        QLabel etiqueta(l->parentWidget());
                        etiqueta.hide();
                        for (QLabel *x : {l, &etiqueta}) {
                            x->setMargin(f.margen);
                            x->setIndent(f.sangria);
                            x->setEnabled(f.habilitada);
                            x->setAlignment(a);
                            x->setText(QStringLiteral("x"));   // a label of text, even when empty
                            x->setText(t);
                        }
                        etiqueta.setFont(l->font());
                        etiqueta.setFrameShape(l->frameShape());
                        etiqueta.setFrameShadow(l->frameShadow());
                        etiqueta.setAutoFillBackground(l->autoFillBackground());
                        etiqueta.setSizePolicy(l->sizePolicy());
                        etiqueta.setMinimumSize(l->minimumSize());
                        // The window's size, cut, wider, and the text's own size and a pixel less.
                        const QSize tam = forma_tam == 0   ? natural
                                          : forma_tam == 1 ? QSize(40, 12)
                                          : forma_tam == 2 ? natural + QSize(30, 17)
                                                           : etiqueta.sizeHint() - QSize(forma_tam - 3, forma_tam - 3);
                        l->resize(tam);
                        etiqueta.resize(tam);
                        const auto pinta = [&](QLabel *x) {
                            QImage im(x->size(), QImage::Format_ARGB32_Premultiplied);
                            im.fill(Qt::magenta);
                            x->render(&im);
                            return im;
                        };
                        ++casos;
                        // Measured as a label for one line of plain text (the others as ever).
                        if (!Qt::mightBeRichText(t) && !t.contains(QLatin1Char('\t')) && !t.contains(QLatin1Char('\n')) &&
                            !t.isRightToLeft()) {
                            ASSERT_EQ(l->sizeHint(), etiqueta.sizeHint()) << l->objectName().toStdString() << " \"" << t.toStdString() << "\" " << int(a) << " margen " << f.margen << " sangria " << f.sangria;
                        }
                        ASSERT_EQ(l->size(), etiqueta.size());
                        ASSERT_EQ(pinta(l), pinta(&etiqueta))
                            << l->objectName().toStdString() << " \"" << t.toStdString() << "\" " << int(a) << " " << l->width() << "x"
                            << l->height() << " margen " << f.margen << " sangria " << f.sangria << " " << f.habilitada;
                    }
        l->setMargin(0);
        l->setIndent(-1);
        l->setEnabled(true);
        l->resize(natural);
    }
    EXPECT_GT(casos, 1000);
}

TEST_F(VentanaTicket, ElUltimoEmpleadoDeOtraEmpresaNoSePropone)
{
    maestro(QStringLiteral("Empleados"), 2, QStringLiteral("Berta"));
    settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleado"), QStringLiteral("1"));
    settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleadoEmpresa"), QStringLiteral("99.MDB"));
    abre();
    EXPECT_EQ(w->bdCampo(4)->text(), QStringLiteral("2"));
    EXPECT_EQ(w->etiNombre(4)->text(), QStringLiteral("Berta"));
}

TEST_F(VentanaTicket, ImpresionInmediataDeCabeceraYLineas)
{
    prueba::ParPty pty;
    ASSERT_TRUE(pty.listo());
    const QString ruta = pty.puerto();
    settings::write(QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    int impresos = 0;
    impresion::observa_impresiones([&](qint32 formato, qint32 numero) {
        EXPECT_EQ(formato, 1);
        EXPECT_EQ(numero, Primero);
        ++impresos;
        return true;
    });
    formato_ticket();
    pon("TicketInmediato", QStringLiteral("Si"));
    pon("TicketPuerto", QStringLiteral("LPT1"));
    pon("ImprimirTickets", QStringLiteral("Si"));
    abre();
    escanea(QStringLiteral("A"));
    escanea(QStringLiteral("B"));
    const QByteArray bytes = pty.lee();
    EXPECT_EQ(bytes, QByteArray("TALLER\r\n 1,00 Tornillo     12,10\r\n 1,00 Tuerca        6,05\r\n"));
    EXPECT_TRUE(w->CabeceraImpresa);
    m::responde(Si);
    m::responde(No);
    termina();
    EXPECT_EQ(impresos, 1);
    EXPECT_EQ(lineas(Primero), 2);
}

// On a printer of the system's list the header and each line go into one print job, ended when
// the ticket is finished (before the ticket itself is printed).
TEST_F(VentanaTicket, ImpresionInmediataEnImpresoraDelSistema)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("inmediato.pdf"));
    servicios::impresion_prueba::salida_pdf(pdf);
    // The job has ended, its pages written, when the ticket itself is printed.
    int impresos = 0;
    QString texto;
    impresion::observa_impresiones([&](qint32, qint32) {
        ++impresos;
        texto = prueba::texto_pdf(pdf).value_or(QString());
        return true;
    });
    formato_ticket();
    pon("TicketInmediato", QStringLiteral("Si"));
    pon("TicketModelo", QStringLiteral("[Windows]. Tiquets en USB001"));
    pon("ImprimirTickets", QStringLiteral("Si"));
    abre();
    escanea(QStringLiteral("A"));
    escanea(QStringLiteral("B"));
    EXPECT_TRUE(w->CabeceraImpresa);
    m::responde(Si);
    m::responde(No);
    termina();
    servicios::impresion_prueba::salida_pdf(QString());
    EXPECT_EQ(impresos, 1);
    const QStringList filas = texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(filas.size(), 3);
    EXPECT_EQ(filas.at(0).trimmed(), QStringLiteral("TALLER"));
    EXPECT_EQ(filas.at(1).simplified(), QStringLiteral("1,00 Tornillo 12,10"));
    EXPECT_EQ(filas.at(2).simplified(), QStringLiteral("1,00 Tuerca 6,05"));
}

TEST_F(VentanaTicket, AlTerminarSeImprimeElTicketEnLaImpresoraDeTickets)
{
    prueba::ParPty pty;
    ASSERT_TRUE(pty.listo());
    const QString ruta = pty.puerto();
    settings::write(QStringLiteral("Puertos"), QStringLiteral("LPT1"), ruta);
    formato_ticket();
    pon("TicketPuerto", QStringLiteral("LPT1"));
    pon("ImprimirTickets", QStringLiteral("Si"));
    abre();
    escanea(QStringLiteral("A"));
    escanea(QStringLiteral("B"));
    EXPECT_TRUE(pty.lee().isEmpty());
    m::responde(Si);
    m::responde(No);
    termina();
    EXPECT_EQ(m::pendientes(), 0);
    EXPECT_EQ(lineas(Primero), 2);
    const QByteArray bytes = pty.lee();
    EXPECT_EQ(bytes, QByteArray("TALLER\r\n 1,00 Tornillo     12,10\r\n 1,00 Tuerca        6,05\r\n"));
}

// A drawer on a port that does not exist: F8 and the toolbar show the error, finishing shows it
// and prints the ticket all the same.
TEST_F(VentanaTicket, CajonQueNoExisteSeAvisaYElTicketSeImprime)
{
    prueba::ParPty pty;
    ASSERT_TRUE(pty.listo());
    settings::write(QStringLiteral("Puertos"), QStringLiteral("LPT1"), pty.puerto());
    settings::write(QStringLiteral("Puertos"), QStringLiteral("COM 5"), carpeta.filePath(QStringLiteral("no-existe")));
    formato_ticket();
    pon("TicketPuerto", QStringLiteral("LPT1"));
    pon("ImprimirTickets", QStringLiteral("Si"));
    pon("AbrirTickets", QStringLiteral("Si"));
    pon("PuertoCajon", QStringLiteral("COM 5"));
    pon("Texto", QStringLiteral("27,112,48"));
    abre();
    escanea(QStringLiteral("A"));
    const auto es_error = [](const m::Caja &x) { return x.texto.startsWith(QStringLiteral("Se ha producido el error")); };
    tecla(Qt::Key_F8);
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_TRUE(es_error(m::ultima())) << m::ultima().texto.toStdString();
    ASSERT_FALSE(w.isNull());
    w->boton(QStringLiteral("cajon"))->trigger();
    ASSERT_EQ(m::registro().size(), 2);
    EXPECT_TRUE(es_error(m::ultima()));
    m::responde(Si);
    m::responde(Aceptar);
    m::responde(No);
    termina();
    EXPECT_EQ(m::pendientes(), 0);
    EXPECT_EQ(lineas(Primero), 1);
    EXPECT_EQ(std::count_if(m::registro().begin(), m::registro().end(), es_error), 3);
    EXPECT_EQ(pty.lee(), QByteArray("TALLER\r\n 1,00 Tornillo     12,10\r\n"));
}

TEST_F(VentanaTicket, AplazadoYRecuperadoDesdeLaLista)
{
    abre();
    escanea(QStringLiteral("A"));
    tecla(Qt::Key_F7);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Ticket número 00001 aplazado"));
    EXPECT_NE(cabecera_campo(Primero, "Aplazado").toInt(), 0);
    EXPECT_EQ(lineas(Primero), 1);
    EXPECT_DOUBLE_EQ(stock("A"), 9);   // deferring moves the stock at once
    EXPECT_TRUE(w->Añadiendo);
    EXPECT_TRUE(w->documento().nuevo());   // the window's state is the model's
    EXPECT_EQ(w->bdCampo(0)->text(), QStringLiteral("00002"));

    cuando_aparezca<frmBuscar>([](frmBuscar *b) {
        if (b->filas() == 0)
            b->llena_lista();
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Tickets Aplazados"));
        EXPECT_EQ(b->filas(), 1);
        if (b->filas() != 1) {
            b->cancelar();
            return;
        }
        b->lvRegistros->setCurrentIndex(b->lvRegistros->model()->index(0, 0));
        b->selecciona_registro();
    });
    tecla(Qt::Key_F6);
    EXPECT_EQ(w->bdCampo(0)->text(), QStringLiteral("00001"));
    EXPECT_EQ(w->etiNombre(5)->text(), QStringLiteral("Aplazado"));
    EXPECT_TRUE(w->Modificando);
    EXPECT_FALSE(w->documento().nuevo());
    EXPECT_TRUE(w->documento().modificado());
    EXPECT_FALSE(w->PrimeraVez);
    EXPECT_EQ(celda(0, 0), QStringLiteral("A"));

    tecla(Qt::Key_F5);
    escanea(QStringLiteral("B"));
    m::responde(Si);
    m::responde(No);
    termina();
    EXPECT_EQ(cabecera_campo(Primero, "Aplazado").toInt(), 0);
    EXPECT_EQ(lineas(Primero), 2);
    EXPECT_DOUBLE_EQ(stock("A"), 9);
    EXPECT_DOUBLE_EQ(stock("B"), 9);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt(), 1);
}

TEST_F(VentanaTicket, AbonoDelTicketEntero)
{
    abre();
    escanea(QStringLiteral("A"));
    escanea(QStringLiteral("B"));
    tecla(Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(celda(0, 3), QStringLiteral("-1,00"));
    EXPECT_EQ(celda(1, 3), QStringLiteral("-1,00"));
    EXPECT_EQ(w->etiImportes(8)->text(), QStringLiteral("-18,15"));
    m::responde(Si);
    m::responde(No);
    termina();
    EXPECT_FLOAT_EQ(bd->scalar("SELECT SUM(\"Cantidad\") FROM \"Lineas Tickets de Venta\"").toFloat(), -2.0f);
    EXPECT_DOUBLE_EQ(stock("A"), 11);
    EXPECT_DOUBLE_EQ(stock("B"), 11);
}

TEST_F(VentanaTicket, GuardadoRechazadoNoMuestraCambioNiAbreCajon)
{
    prueba::ParPty pty;
    ASSERT_TRUE(pty.listo());
    settings::write(QStringLiteral("Puertos"), QStringLiteral("COM 2"), pty.puerto());
    pon("AbrirTickets", QStringLiteral("Si"));
    pon("PuertoCajon", QStringLiteral("COM 2"));
    pon("Texto", QStringLiteral("27,112,48"));
    abre();
    escanea(QStringLiteral("A"));
    w->bdCampo(4)->clear();
    m::responde(Si);
    termina();
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Empleado:. Campo a rellenar obligatorio."));
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt(), 0);
    EXPECT_TRUE(w->Añadiendo);
    EXPECT_EQ(w->etiNombre(5)->text(), QStringLiteral("Abierto"));
    EXPECT_NE(w->etiNombre(0)->text(), QStringLiteral("CAMBIO"));
    EXPECT_TRUE(pty.lee().isEmpty());
    EXPECT_DOUBLE_EQ(stock("A"), 10);
}

TEST_F(VentanaTicket, VisorQueNoRespondeSeAvisaYLaVentanaAbre)
{
    settings::write(QStringLiteral("Puertos"), QStringLiteral("COM 4"), carpeta.filePath(QStringLiteral("no-existe")));
    pon("ActivarVisor", QStringLiteral("Si"));
    pon("PuertoVisor", QStringLiteral("COM 4"));
    abre();
    EXPECT_TRUE(m::registro().value(0).texto.startsWith(QStringLiteral("Se ha producido el error")));
    EXPECT_TRUE(w->Cargado);
    EXPECT_FALSE(w->VisorActivo);
    EXPECT_TRUE(w->isVisible());
    escanea(QStringLiteral("A"));
    EXPECT_EQ(celda(0, 4), QStringLiteral("12,10"));
}

TEST_F(VentanaTicket, EliminacionConContraseñaDevuelveElStock)
{
    abre();
    escanea(QStringLiteral("A"));
    m::responde(Si);
    m::responde(No);
    termina();
    ASSERT_EQ(lineas(Primero), 1);
    ASSERT_DOUBLE_EQ(stock("A"), 9);
    shell::establece_contraseña_acceso(2, QStringLiteral("clave"));
    m::responde_contraseña(QStringLiteral("mala"));
    tecla(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Contraseña incorrecta. Acceso denegado."));
    EXPECT_EQ(lineas(Primero), 1);
    m::responde_contraseña(QStringLiteral("clave"));
    m::responde(Si);
    tecla(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt(), 0);
    EXPECT_EQ(lineas(Primero), 0);
    EXPECT_DOUBLE_EQ(stock("A"), 10);
    EXPECT_FALSE(w->HayTickets);
    shell::establece_contraseña_acceso(2, QString());
}

TEST_F(VentanaTicket, EntradaDeCajaGuardaLaCajaYSuSaldo)
{
    maestro(QStringLiteral("Cajas"), 5, QStringLiteral("Terraza"), {{"Saldo Inicial", 20.0f}});
    auto *d = new tpv::frmInicioTicket;
    d->show();
    QApplication::processEvents();
    EXPECT_EQ(d->bdCampo1->text(), QStringLiteral("5"));
    EXPECT_EQ(d->etiNombre1->text(), QStringLiteral("Terraza"));
    EXPECT_EQ(d->bdCampo4->text(), QStringLiteral("20,00"));
    d->bdCampo4->setFocus();
    d->bdCampo4->selectAll();
    QTest::keyClicks(d->bdCampo4, "150");
    QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(settings::read(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja")), QStringLiteral("5"));
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Saldo Inicial\" FROM \"Cajas\" WHERE \"Codigo\" = 5").toDouble(), 150.0f);
    delete d;
}

// The opening balance typed with its thousands points at the till's start is that balance.
TEST_F(VentanaTicket, EntradaDeCajaLeeLosPuntosDeLosMiles)
{
    maestro(QStringLiteral("Cajas"), 5, QStringLiteral("Terraza"), {{"Saldo Inicial", 20.0f}});
    auto *d = new tpv::frmInicioTicket;
    d->show();
    QApplication::processEvents();
    d->bdCampo4->setFocus();
    d->bdCampo4->selectAll();
    QTest::keyClicks(d->bdCampo4, "150.000");
    QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(bd->scalar("SELECT \"Saldo Inicial\" FROM \"Cajas\" WHERE \"Codigo\" = 5").toDouble(), 150000.0);
    delete d;
}

// A code that no record has is created from the modal dialog, in a window over it; once saved
// its name stands beside the code and the focus is back on it.
TEST_F(VentanaTicket, DialogosDanDeAltaLaCajaYElClienteQueFaltan)
{
    tpv::registra_ventanas_pos();
    maestros::registra_ventanas_maestros();
    auto alta = [](QLineEdit *codigo, const char *texto, const QString &nombre) {
        codigo->setFocus();
        codigo->selectAll();
        QTest::keyClicks(codigo, texto);
        m::responde(Si);
        QTest::keyClick(codigo, Qt::Key_Return);
        QApplication::processEvents();
        QTest::qWait(50);
        EXPECT_EQ(m::ultima().texto, QStringLiteral("El código ") + QString::fromLatin1(texto) +
                                         QStringLiteral(" no existe.\n¿Desea darlo de alta?"));
        maestros::frmFichero *f = nullptr;
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *x = qobject_cast<maestros::frmFichero *>(v); x && x->isVisible())
                f = x;
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(desktop::isModal(f));
        EXPECT_EQ(f->texto(0), QString::fromLatin1(texto));
        auto *razon = qobject_cast<QLineEdit *>(f->bdCampo(1));
        ASSERT_NE(razon, nullptr);
        // The card opened by the program takes what is typed once it could be read.
        QTest::qWait(600);
        QTest::keyClicks(razon, nombre);
        QTest::keyClick(razon, Qt::Key_G, Qt::ControlModifier);
        QApplication::processEvents();
        QTest::qWait(50);
    };

    auto *d = new tpv::frmInicioTicket;
    d->setWindowModality(Qt::ApplicationModal);
    d->show();
    QApplication::processEvents();
    alta(d->bdCampo1, "5", QStringLiteral("Terraza"));
    EXPECT_EQ(bd->scalar("SELECT \"Nombre\" FROM \"Cajas\" WHERE \"Codigo\" = 5").toString(), QStringLiteral("Terraza"));
    EXPECT_EQ(d->etiNombre1->text(), QStringLiteral("Terraza"));
    EXPECT_EQ(d->CreandoAlta, 0);
    QTest::mouseClick(d->btnAceptar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(settings::read(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja")), QStringLiteral("5"));
    delete d;

    auto *c = new tpv::frmClienteTicket;
    c->setWindowModality(Qt::ApplicationModal);
    c->show();
    QApplication::processEvents();
    alta(c->bdCampo1, "55", QStringLiteral("Nueva"));
    EXPECT_EQ(c->etiNombre1->text(), QStringLiteral("Nueva"));
    EXPECT_EQ(c->focusWidget(), c->bdCampo1);
    c->aceptar();
    EXPECT_EQ(c->Resultado1, QStringLiteral("55"));
    delete c;
}

TEST_F(VentanaTicket, NumeroTomadoPorOtroPuestoPasaAlSiguiente)
{
    abre();
    escanea(QStringLiteral("A"));
    const QString fichero = carpeta.filePath(QStringLiteral("01.MDB"));
    const qint32 numero = Primero;
    OtroProceso otro([&](const auto &) {
        auto b = db::Database::open(fichero);
        b->execute(QStringLiteral("INSERT INTO \"Cabecera Tickets de Venta\" (\"Numero\", \"Cliente\", \"Empleado\") VALUES (?, 0, 1)"),
                   {numero});
        b->close();
        return 0;
    });
    ASSERT_EQ(otro.espera(), 0);
    m::responde(Si);
    m::responde(Aceptar);
    m::responde(No);
    termina();
    // Said once saved, in the window's own numbering.
    bool dicho = false;
    for (const m::Caja &c : m::registro())
        dicho = dicho || c.texto == texto_numero_usado(numero, numero + 1);
    EXPECT_TRUE(dicho);
    EXPECT_EQ(w->bdCampo(0)->text(), QStringLiteral("00002"));
    EXPECT_EQ(lineas(Primero), 0);
    EXPECT_EQ(lineas(Primero + 1), 1);
    EXPECT_DOUBLE_EQ(stock("A"), 9);
}

TEST_F(VentanaTicket, TicketFacturadoNoSeModifica)
{
    ticket(Primero, QDate::currentDate(), 1, QStringLiteral("Efectivo"), 12.1, {{QStringLiteral("A"), 1, 12.1, 0, 21}},
           {{"Empleado", 1}, {"Facturado", true}});
    w = new frmTicketVentas;
    w->CodigoBusqueda = QString::number(Primero);
    w->show();
    QApplication::processEvents();
    QTest::qWait(20);
    EXPECT_EQ(w->etiNombre(5)->text(), QStringLiteral("Cerrado"));
    EXPECT_FALSE(w->Añadiendo);
    w->bdCampo(20)->setText(QStringLiteral("5"));
    EXPECT_TRUE(w->Modificando);
    tecla(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Imposible modificar un ticket ya facturado."));
    EXPECT_TRUE(w->Modificando);
    EXPECT_FLOAT_EQ(cabecera_campo(Primero, "Descuento PP").toFloat(), 0.0f);
    // Shown once: a later activation keeps the edits.
    EXPECT_TRUE(w->CodigoBusqueda.isEmpty());
}

TEST_F(VentanaTicket, LaVentanaAbiertaCuentaComoPuntoDeVentaAbierto)
{
    EXPECT_FALSE(shell::hay_tickets_abiertos());
    abre();
    EXPECT_TRUE(shell::hay_tickets_abiertos());
}

TEST_F(VentanaTicket, IntroEnImporteEIVALlevaAlBotonDeNuevaLinea)
{
    abre();
    escanea(QStringLiteral("A"));
    ASSERT_EQ(w->documento().cuenta_lineas(), 2);
    for (int columna : {6, 7}) {
        w->gridArticulos->situa(0, columna);
        tecla(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w->btnArtNuevo) << columna;
        EXPECT_FALSE(w->gridArticulos->editando());
    }
    // A second Enter adds a line below the current one.
    QTest::keyClick(w->btnArtNuevo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->documento().cuenta_lineas(), 3);
    EXPECT_EQ(w->gridArticulos->fila(), 1);
}

TEST_F(VentanaTicket, F9PideLaCantidadDelSiguienteArticulo)
{
    abre();
    // Letters are refused and asked again; the answer is cut to nine characters and kept as typed.
    m::responde_texto(QStringLiteral("dos"));
    m::responde(Aceptar);
    m::responde_texto(QStringLiteral("2,50000001"));
    tecla(Qt::Key_F9);
    EXPECT_EQ(m::pendientes(), 0);
    ASSERT_GE(m::registro().size(), 3);
    EXPECT_EQ(m::registro().at(0).texto, QStringLiteral("Introduzca Cantidad: "));
    EXPECT_EQ(m::registro().at(1).texto, QStringLiteral("Solo se permiten números"));
    EXPECT_EQ(celda(0, 3), QStringLiteral("2,5000000"));
    EXPECT_FALSE(w->gridArticulos->editando());
    EXPECT_EQ(QApplication::focusWidget(), w->gridArticulos);
    escanea(QStringLiteral("A"));
    EXPECT_EQ(w->etiImportes(8)->text(), QStringLiteral("30,25"));

    // From the editor: the code typed goes into its cell unpriced, an empty answer changes nothing.
    auto *g = w->gridArticulos;
    QTest::keyClicks(g, "B");
    ASSERT_TRUE(g->editando());
    m::responde_texto(QString());
    QTest::keyClick(g->txtEdit, Qt::Key_F9);
    QApplication::processEvents();
    EXPECT_FALSE(g->editando());
    EXPECT_EQ(celda(1, 0), QStringLiteral("B"));
    EXPECT_TRUE(celda(1, 1).isEmpty());
    EXPECT_EQ(w->etiImportes(8)->text(), QStringLiteral("30,25"));
}

// One total: 3 x 0,35 at 50 % without VAT is 0,525, which the till asks as 0,53, as the stored
// ticket and the closing count it; the bases grid and the VAT add up to it.
TEST_F(VentanaTicket, ElTotalQuePideLaCajaEsElDelTicketGuardadoYElCierre)
{
    inserta("Tipos de Impuestos", {{"Codigo", 3}, {"Nombre", "Exento"}, {"IVA", 0.0f}});
    articulo("C", "Arandela", {{"Descripcion Corta", "Arandela"}, {"PVP 1", 0.35f}, {"Tipo Impuesto", 3}, {"Stock", 10.0}});
    abre();
    m::responde_texto(QStringLiteral("3"));
    tecla(Qt::Key_F9);
    escanea(QStringLiteral("C"));
    auto *g = w->gridArticulos;
    g->situa(0, 5);
    g->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(g, "5");
    ASSERT_TRUE(g->editando());
    QTest::keyClicks(g->txtEdit, "0");
    QTest::keyClick(g->txtEdit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(celda(0, 5), QStringLiteral("50,00"));
    EXPECT_EQ(w->etiImportes(8)->text(), QStringLiteral("0,53"));
    EXPECT_EQ(w->gridBases->item(0, 0)->text(), QStringLiteral("0,53"));
    EXPECT_EQ(w->gridBases->item(0, 2)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->etiImportes(5)->text(), QStringLiteral("0,53"));
    EXPECT_EQ(w->etiImportes(6)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->bdCampo(22)->text(), QStringLiteral("0,53"));

    entrega_y_termina("0,53");
    EXPECT_EQ(w->etiImportes(9)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(calculos::componente_total_documento(Primero, QStringLiteral("Tickets de Venta"), QString(), QStringLiteral("Total")),
              QStringLiteral("0,53"));
    tpv::Cierre c;
    tpv::inicializa_cierre(c, 1, QDate::currentDate());
    tpv::muestra_cierre(c, false);
    EXPECT_EQ(c.nombre[2], QStringLiteral("0,53"));
}

// A large cash ticket paid in full leaves its customer's "Saldo Actual" at 0, so the credit-risk
// warning stays quiet: what was handed over counts as it was stored (read as a single, the first
// left -0,02 and the second +0,01, above a risk of 0).
TEST_F(VentanaTicket, UnTicketGrandePagadoDejaElSaldoDelClienteACero)
{
    struct Caso {
        qint32 cliente;
        double pvp;
        const char *total, *entrega;
    };
    const Caso casos[] = {{0, 473948.91, "573.478,18", "573478,18"}, {7, 826446.34, "1.000.000,07", "1000000,07"}};
    const schema::TipoDocumento &factura = schema::tipo_documento(schema::Tipo::FacturasVenta);
    qint32 numero = Primero;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.total);
        bd->execute("DELETE FROM \"Articulos\" WHERE \"Referencia\" = 'G'");
        articulo("G", "Grua", {{"Descripcion Corta", "Grua"}, {"PVP 1", c.pvp}, {"Tipo Impuesto", 1}, {"Stock", 10.0}});
        G.ClienteTickets = c.cliente;
        delete w.data();
        abre();
        escanea(QStringLiteral("G"));
        ASSERT_EQ(w->etiImportes(8)->text(), QString::fromLatin1(c.total));
        entrega_y_termina(c.entrega);
        EXPECT_EQ(calculos::componente_total_documento(numero, QStringLiteral("Tickets de Venta"), QString(),
                                                       QStringLiteral("Total")),
                  QString::fromLatin1(c.total));
        EXPECT_EQ(cabecera_campo(numero++, "Cliente").toInt(), c.cliente);
        EXPECT_EQ(calculos::saldo_cliente(*bd, c.cliente), 0.0);
        EXPECT_EQ(calculos::calcula_campo(QStringLiteral("Clientes"), c.cliente, QStringLiteral("Saldo Actual")).toStdString(),
                  "0,00");
        EXPECT_EQ(documentos::aviso_riesgo(factura, documentos::saldo_tercero(*bd, factura, c.cliente), 0).toStdString(), "");
    }
}

// A ticket above 131.072: its figures to the cent on the panel, in the stored ticket and on paper
// (3 x 50.000,67 with VAT at 21 %, tendered 200.000,01).
// The discount, its amount and the amount handed over are read as every amount box reads them:
// 1.000 handed over is a thousand (no short payment is asked about); a figure a box cannot take,
// typed or pasted, is refused in words and the box goes back to what it held; blanks around a
// pasted figure are no part of it.
TEST_F(VentanaTicket, LaEntregaSeLeeComoCualquierImporte)
{
    abre();
    escanea(QStringLiteral("A"));
    QLineEdit *entrega = w->bdCampo(22);
    struct Caso { int caja; const char *texto; bool pegado; QString palabras; };
    const Caso casos[] = {
        {22, "1.23,", false, TextoSeparadorRechazado}, {22, "1,234.", false, TextoSeparadorRechazado},
        {22, "1,5e3", true, TextoSeparadorRechazado},  {22, "-999.999.999.999,99", true, texto_limite_importe(2)},
        {20, "1.2.", false, TextoSeparadorRechazado},  {20, "1.23,4", true, TextoSeparadorRechazado},
        {21, "1.23,", false, TextoSeparadorRechazado}, {21, "1,5e3", true, TextoSeparadorRechazado},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.caja) + " " + c.texto);
        m::limpia();
        QLineEdit *caja = w->bdCampo(c.caja);
        caja->setFocus();
        QApplication::processEvents();
        caja->selectAll();
        const QString antes = caja->text();
        if (c.pegado) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.texto));
            QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(caja, QString::fromUtf8(c.texto));
        }
        QApplication::processEvents();
        ASSERT_EQ(m::registro().size(), 1);
        EXPECT_EQ(m::ultima().texto, c.palabras);
        EXPECT_EQ(caja->text(), antes);
    }
    m::limpia();
    entrega->setFocus();
    QApplication::processEvents();
    entrega->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral(" 2.000 "));
    QTest::keyClick(entrega, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(entrega->text(), QStringLiteral("2.000"));
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
    entrega_y_termina("1.000");
    for (const m::Caja &c : m::registro())
        EXPECT_FALSE(c.texto.contains(QStringLiteral("menor que el total"))) << c.texto.toStdString();
    EXPECT_DOUBLE_EQ(cabecera_campo(Primero, "Entrega").toDouble(), 1000.0);
}

TEST_F(VentanaTicket, UnTicketDeMasDe131072AlCentimo)
{
    articulo("G", "Grua", {{"Descripcion Corta", "Grua"}, {"PVP 1", 41322.87f}, {"Tipo Impuesto", 1}, {"Stock", 10.0}});
    abre();
    m::responde_texto(QStringLiteral("3"));
    tecla(Qt::Key_F9);
    escanea(QStringLiteral("G"));
    EXPECT_EQ(celda(0, 4), QStringLiteral("50.000,67"));
    EXPECT_EQ(celda(0, 6), QStringLiteral("150.002,01"));
    const std::pair<QLabel *, const char *> panel[] = {{w->etiImportes(1), "150.002,01"}, {w->etiImportes(4), "150.002,01"},
                                                       {w->etiImportes(5), "123.968,60"}, {w->etiImportes(6), "26.033,41"},
                                                       {w->etiImportes(8), "150.002,01"}};
    for (const auto &[etiqueta, texto] : panel)
        EXPECT_EQ(etiqueta->text(), QString::fromUtf8(texto)) << texto;
    EXPECT_EQ(w->gridBases->item(0, 0)->text(), QStringLiteral("123.968,60"));
    EXPECT_EQ(w->gridBases->item(0, 2)->text(), QStringLiteral("26.033,41"));
    EXPECT_EQ(w->bdCampo(22)->text(), QStringLiteral("150.002,01"));

    entrega_y_termina("200000,01");
    EXPECT_EQ(w->bdCampo(22)->text(), QStringLiteral("200.000,01"));
    EXPECT_EQ(w->etiImportes(9)->text(), QStringLiteral("49.998,00"));
    EXPECT_DOUBLE_EQ(cabecera_campo(Primero, "Entrega").toDouble(), 200000.01);
    EXPECT_EQ(calculos::componente_total_documento(Primero, QStringLiteral("Tickets de Venta"), QString(), QStringLiteral("Total")),
              QStringLiteral("150.002,01"));

    // On paper: the line's amount, the TOTAL, what was tendered and the change.
    impresion::FormatoImpresion f;
    f.codigo = 2;
    f.descripcion = QStringLiteral("Ticket en hoja");
    f.fichero = QStringLiteral("Tickets de Venta");
    f.ancho = 21;
    f.alto = 29.7f;
    f.alto_cabecera = 2;
    f.alto_pie = 5;
    prueba::ElementosFormato item;
    f.cabecera = {item("Numero", 1, 1)};
    f.detalle_items = {item("Texto Fijo", 0.5f, 0, "L"), item("Descripcion", 2, 0), item("Importe", 8, 0)};
    f.pie = {item("Texto Fijo", 0.5f, 0.5f, "TOTAL"), item("Total", 4, 0.5f), item("Texto Fijo", 0.5f, 1.5f, "ENTREGA"),
             item("Entrega", 4, 1.5f),         item("Texto Fijo", 0.5f, 2.5f, "CAMBIO"), item("Cambio", 4, 2.5f)};
    impresion::guarda_formato(*bd, f);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ticket.pdf"));
    ASSERT_TRUE(impresion::imprime_documento_pdf(f.codigo, Primero, pdf));
    const std::optional<QString> texto = prueba::texto_pdf(pdf);
    ASSERT_TRUE(texto);
    QStringList filas;
    for (const QString &fila : texto->split(QLatin1Char('\n')))
        if (!fila.simplified().isEmpty())
            filas << fila.simplified();
    for (const char *fila : {"L Grua 150.002,01", "TOTAL 150.002,01", "ENTREGA 200.000,01", "CAMBIO 49.998,00"})
        EXPECT_TRUE(filas.contains(QString::fromUtf8(fila))) << fila << "\n" << filas.join(QLatin1Char('\n')).toStdString();
}

// A line discount over 100 % is refused in the cell and the ticket never goes below zero; what is
// tendered, typed with its thousands points, is stored as typed.
TEST_F(VentanaTicket, UnDescuentoDeLineaDeMasDel100SeRechazaYLaEntregaSeLeeConSusPuntos)
{
    abre();
    escanea(QStringLiteral("A"));
    prueba::descuento_de_linea_rechazado(w->gridArticulos, 0, 5);
    EXPECT_EQ(w->etiImportes(8)->text(), QStringLiteral("10,89"));   // 10 less 10 %, with 21 %
    entrega_y_termina("200.000,01");
    EXPECT_DOUBLE_EQ(cabecera_campo(Primero, "Entrega").toDouble(), 200000.01);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Descuento\" FROM \"Lineas Tickets de Venta\" WHERE \"Numero\" = ?", {Primero}).toFloat(), 10);
}

TEST_F(VentanaTicket, CodigoDeBasculaRepetidoEsUnaLineaConSuPrecio)
{
    // Two weighings of the same article are two lines, each at the price its code carries, even
    // when repeated articles add up.
    abre();
    escanea(QStringLiteral("2300000012507"));
    escanea(QStringLiteral("B"));
    escanea(QStringLiteral("2300000008004"));
    ASSERT_GE(w->documento().cuenta_lineas(), 3);
    EXPECT_EQ(celda(0, 0), QStringLiteral("23"));
    EXPECT_FLOAT_EQ(w->documento().linea(0).cantidad, 1.0f);
    EXPECT_EQ(celda(0, 4), QStringLiteral("12,50"));
    EXPECT_EQ(celda(2, 0), QStringLiteral("23"));
    EXPECT_EQ(celda(2, 4), QStringLiteral("8,00"));
    EXPECT_EQ(w->etiImportes(8)->text(), QStringLiteral("26,55"));
}

// An article typed again adds to its line; at exactly "Cantidad 1" units the 3-for-2 offer takes
// the line's own price (here typed by hand) to two thirds, and each time its message line goes in
// below; a fourth unit keeps that price. The stored lines are the grid's.
TEST_F(VentanaTicket, ArticuloRepetidoSumaSuCantidadYTomaLaOferta)
{
    inserta("Ofertas", {{"Codigo", 7}, {"Cantidad 1", 3.0f}, {"Cantidad 2", 2.0f}, {"Mensaje Oferta", true},
                        {"Texto Mensaje", "Tres por dos"}});
    articulo("OF", "En oferta", {{"Descripcion Corta", "En oferta"}, {"PVP 1", 10.0f}, {"Tipo Impuesto", 1}, {"Oferta", 7},
                                 {"Preguntar Precio", true}, {"Stock", 10.0}});
    abre();
    escanea(QStringLiteral("OF"));
    // The price asked for, 15 with VAT; its message line taken away and an empty line opened.
    auto *g = w->gridArticulos;
    ASSERT_EQ(g->columna(), 4);
    QTest::keyClicks(g, "1");
    ASSERT_TRUE(g->editando());
    QTest::keyClicks(g->txtEdit, "5");
    QTest::keyClick(g->txtEdit, Qt::Key_Return);
    QApplication::processEvents();
    tecla(Qt::Key_Down);
    tecla(Qt::Key_F11);
    tecla(Qt::Key_F5);
    ASSERT_EQ(w->documento().cuenta_lineas(), 2);

    struct Paso {
        const char *cantidad, *precio, *total;
    };
    const Paso pasos[] = {{"2,00", "15,00", "30,00"}, {"3,00", "10,00", "30,00"}, {"4,00", "10,00", "40,00"}};
    int n = 0;
    for (const Paso &p : pasos) {
        escanea(QStringLiteral("OF"));
        ++n;
        EXPECT_EQ(celda(0, 3), QString::fromLatin1(p.cantidad)) << n;
        EXPECT_EQ(celda(0, 4), QString::fromLatin1(p.precio)) << n;
        EXPECT_EQ(w->etiImportes(8)->text(), QString::fromLatin1(p.total)) << n;
        // A message line below the article's each time; the code typed is gone from the last line.
        ASSERT_EQ(w->documento().cuenta_lineas(), n + 2) << n;
        EXPECT_EQ(celda(1, 1), QStringLiteral("Tres por dos")) << n;
        EXPECT_EQ(celda(n + 1, 0), QString()) << n;
        EXPECT_EQ(g->fila(), n + 1) << n;
    }

    entrega_y_termina("40");
    EXPECT_EQ(m::pendientes(), 0);
    db::Query q(bd, QStringLiteral("SELECT \"Articulo\", \"Descripcion\", \"Cantidad\", \"Precio\" FROM \"Lineas Tickets de Venta\" "
                                   "WHERE \"Numero\" = ? ORDER BY \"Linea\""),
                {Primero});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("OF"));
    EXPECT_FLOAT_EQ(q.value(2).toFloat(), 4.0f);
    EXPECT_FLOAT_EQ(q.value(3).toDouble(), 10.0f);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(q.next()) << i;
        EXPECT_EQ(q.value(0).toString(), QString()) << i;
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("Tres por dos")) << i;
    }
    EXPECT_FALSE(q.next());
    EXPECT_DOUBLE_EQ(stock("OF"), 6);
}

TEST_F(VentanaTicket, DibujoDeLaOtraMonedaJuntoAlTotal)
{
    G.MonedaDual = true;
    const int principal = G.MonedaPrincipal;
    const std::shared_ptr<void> vuelve(nullptr, [principal](void *) { G.MonedaPrincipal = principal; });
    G.MonedaPrincipal = 2;
    abre();
    for (int i : {8, 22, 9}) {
        EXPECT_TRUE(w->picPts(i)->isVisibleTo(w)) << i;
        EXPECT_FALSE(w->picEuro(i)->isVisibleTo(w)) << i;
        EXPECT_FALSE(w->picPts(i)->pixmap().isNull());
    }
    escanea(QStringLiteral("A"));
    tecla(Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(lineas(Primero), 1);
    // A ticket stored in pesetas shows the euro picture.
    bd->execute(QStringLiteral("UPDATE \"Cabecera Tickets de Venta\" SET \"Moneda\" = 1"));
    w->carga_ticket(Primero);
    EXPECT_TRUE(w->picEuro(8)->isVisibleTo(w));
    EXPECT_FALSE(w->picPts(8)->isVisibleTo(w));
    delete w.data();
    // The tendered amount and the change lose theirs with the VAT figures shown; one currency, none.
    pon("MostrarIVA", QStringLiteral("Si"));
    abre();
    EXPECT_TRUE(w->picPts(8)->isVisibleTo(w));
    EXPECT_FALSE(w->picPts(22)->isVisibleTo(w));
    EXPECT_FALSE(w->picPts(9)->isVisibleTo(w));
    delete w.data();
    G.MonedaDual = false;
    abre();
    for (int i : {8, 22, 9})
        EXPECT_FALSE(w->picPts(i)->isVisibleTo(w) || w->picEuro(i)->isVisibleTo(w)) << i;
}

// A picture of the window with a ticket being entered, for a look by eye (run by hand under a
// window manager: --gtest_also_run_disabled_tests, with CAPTURAS naming the folder).
TEST_F(VentanaTicket, DISABLED_Captura)
{
    G.MonedaDual = true;
    pon("MostrarIVA", QStringLiteral("Si"));
    abre();
    w->resize(1100, 720);
    escanea(QStringLiteral("A"));
    escanea(QStringLiteral("8412345678901"));
    escanea(QStringLiteral("2300000012507"));
    QTest::qWait(300);
    const QString dir = qEnvironmentVariable("CAPTURAS", QStringLiteral("/tmp"));
    w->grab().save(dir + QStringLiteral("/ticket.png"));
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), dir + QStringLiteral("/ticket_pantalla.png")});
    auto *d = new tpv::frmInicioTicket;
    d->show();
    QTest::qWait(300);
    d->grab().save(dir + QStringLiteral("/inicio_caja.png"));
    delete d;
}

// A finished ticket without a machine shows nothing beside the empty "Máquina", however it is shown.
TEST_F(VentanaTicket, UnTicketSinMaquinaNoDiceNoExiste)
{
    abre();
    escanea(QStringLiteral("A"));
    entrega_y_termina("50");
    EXPECT_EQ(w->etiNombre(5)->text(), QStringLiteral("Cerrado"));
    EXPECT_TRUE(w->bdCampo(50)->text().isEmpty());
    EXPECT_EQ(w->etiNombre(50)->text(), QString());
    tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);   // the first ticket, loaded again
    EXPECT_EQ(w->bdCampo(0)->text(), QStringLiteral("00001"));
    EXPECT_EQ(w->etiNombre(50)->text(), QString());
    EXPECT_EQ(cabecera_campo(Primero, "Maquina").toString(), QString());
}

// Ctrl+S on a new ticket without a line leaves at once: there is nothing to save, so nothing is asked.
TEST_F(VentanaTicket, CtrlSEnUnTicketNuevoVacioSaleSinPreguntar)
{
    abre();
    ASSERT_TRUE(w->Añadiendo);
    m::limpia();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt(), 0);
}

// F12 shows the total and moves to the discount; Enter walks on to the amount tendered, and Enter
// there asks "¿Finalizar el ticket?".
TEST_F(VentanaTicket, F12LlevaAFinalizarElTicket)
{
    abre();
    escanea(QStringLiteral("A"));
    m::limpia();
    m::responde(No);   // not yet: back to the amount tendered
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(w->etiNombre(0)->text(), QStringLiteral("TOTAL"));
    EXPECT_EQ(QApplication::focusWidget(), w->bdCampo(20));
    for (int i = 0; i < 4 && m::registro().isEmpty(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(20);
    }
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("¿Finalizar el ticket?"));   // the total proposed as tendered
    EXPECT_EQ(QApplication::focusWidget(), w->bdCampo(22));
    EXPECT_TRUE(w->Añadiendo);

    // F12 straight from a code being typed: the code stays in its cell as typed, unpriced, as a
    // code left without Enter does.
    m::limpia();
    w->gridArticulos->setFocus();
    QApplication::processEvents();
    w->gridArticulos->situa(1, 0);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("B"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(celda(1, 0), QStringLiteral("B"));
    EXPECT_EQ(w->etiImportes(8)->text(), QStringLiteral("12,10"));
    EXPECT_EQ(QApplication::focusWidget(), w->bdCampo(20));
}

// Keys typed at once after "Empleado" and "Máquina" and their Enter go into the article code.
// A code left in its cell without Enter (F12 straight from it) has no article's data: finishing the
// ticket is refused with a box on its line, nothing is stored, and once the code is confirmed the
// ticket is stored with the line whole.
TEST_F(VentanaTicket, UnCodigoSinConfirmarNoSeGuardaSinLosDatosDeSuArticulo)
{
    abre();
    escanea(QStringLiteral("A"));
    w->gridArticulos->setFocus();
    QApplication::processEvents();
    w->gridArticulos->situa(1, 0);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("B"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    ASSERT_EQ(celda(1, 0), QStringLiteral("B"));
    m::limpia();
    m::responde(Si);
    termina();
    EXPECT_EQ(m::ultima().texto.toStdString(),
              "El artículo B de la línea 2 no está confirmado. Confírmelo con Intro antes de guardar el ticket.");
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt(), 0);
    EXPECT_TRUE(w->Añadiendo);
    EXPECT_EQ(w->gridArticulos->fila(), 1);
    EXPECT_EQ(w->gridArticulos->columna(), 0);
    escanea(QStringLiteral("B"));
    m::limpia();
    m::responde_con([](m::Caja &b) { return b.texto.contains(QStringLiteral("Seguir")) ? int(No) : int(Si); });
    termina();
    EXPECT_EQ(lineas(Primero), 2);
    EXPECT_EQ(bd->scalar("SELECT \"Descripcion\" FROM \"Lineas Tickets de Venta\" WHERE \"Articulo\" = 'B'").toString(), QStringLiteral("Tuerca"));
}

TEST_F(VentanaTicket, LasTeclasTrasEmpleadoYMaquinaVanAlArticulo)
{
    abre();
    ASSERT_EQ(QApplication::focusWidget(), w->bdCampo(4));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // the employee as proposed
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // no machine
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w->chkCuenta));   // the header's order
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(celda(0, 0), QStringLiteral("A"));
    EXPECT_EQ(celda(0, 1), QStringLiteral("Tornillo"));
}

// The keys of a cashier faster than the screen: the ticket finished, both questions answered and
// the next ticket typed in one go, with the boxes on screen. The answer keys answer the boxes and
// what follows lands where the new ticket puts the focus (the grid, or the employee box first);
// after No, F2 typed at once starts it.
TEST_F(VentanaTicket, LasTeclasTrasSeguirHaciendoTicketsVanAlTicketNuevo)
{
    const CajasEnPantalla cajas_en_pantalla;
    // A box left up by lost keys is closed, so the test ends.
    QObject guarda;
    QTimer::singleShot(8000, &guarda, [] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QMessageBox *>(v); b && b->isVisible())
                b->reject();
    });
    // The button each box on screen closed with, as it closes.
    struct Respuestas : QObject {
        QList<QMessageBox::StandardButton> botones;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (auto *b = qobject_cast<QMessageBox *>(o); b && e->type() == QEvent::Hide)
                botones << b->standardButton(b->clickedButton());
            return false;
        }
    } respuestas;
    qApp->installEventFilter(&respuestas);
    // Typed after "¿Finalizar el ticket?" answered "s": the answer to "¿Seguir haciendo tickets?" and on.
    struct Caso { bool rapidos; QStringList teclas; QMessageBox::StandardButton seguir; };
    const Caso casos[] = {
        {true, {"s", "B", "Intro"}, QMessageBox::Yes},                        // straight into the grid
        {false, {"Intro", "Intro", "Intro", "B", "Intro"}, QMessageBox::Yes}, // the employee and no machine first
        {true, {"n", "F2", "B", "Intro"}, QMessageBox::No},
        {true, {"Esc", "F2", "B", "Intro"}, QMessageBox::No},
    };
    const auto teclea = [](QWidget *w, const QString &t) {
        if (t == QLatin1String("Intro"))
            prueba::encola(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else if (t == QLatin1String("Esc"))
            prueba::encola(w, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        else if (t == QLatin1String("F2"))
            prueba::encola(w, Qt::Key_F2);
        else
            prueba::encola(w, t);
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.teclas.join(QLatin1Char(' ')).toStdString());
        G.TicketsRapidos = c.rapidos;
        m::activa();
        abre();
        ASSERT_TRUE(w->Añadiendo);
        escanea(QStringLiteral("A"));
        QLineEdit *entrega = w->bdCampo(22);
        entrega->setFocus();
        QApplication::processEvents();
        m::activa(false);
        respuestas.botones.clear();
        for (const QString &t : QStringList{"5", "0", "Intro", "s"} + c.teclas)
            teclea(entrega, t);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w && w->Añadiendo && celda(0, 1) == QLatin1String("Tuerca"); }, 5000))
            << celda(0, 0).toStdString() << "|" << w->etiNombre(5)->text().toStdString();
        m::activa();
        EXPECT_EQ(respuestas.botones, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, c.seguir}));
        ++n;
        const qint32 cerrado = Primero + n - 1, nuevo = cerrado + 1;
        EXPECT_FLOAT_EQ(cabecera_campo(cerrado, "Entrega").toDouble(), 50.0f);
        EXPECT_EQ(cabecera_campo(cerrado, "Aplazado").toInt(), 0);
        EXPECT_EQ(lineas(cerrado), 1);
        // The new ticket on screen, its first line the code typed, not stored yet.
        EXPECT_EQ(w->etiNombre(5)->text(), QStringLiteral("Abierto"));
        EXPECT_EQ(w->bdCampo(0)->text(), QStringLiteral("%1").arg(nuevo % 100000, 5, 10, QLatin1Char('0')));
        EXPECT_EQ(celda(0, 0), QStringLiteral("B"));
        EXPECT_EQ(w->bdCampo(4)->text(), QStringLiteral("1"));
        EXPECT_EQ(w->etiNombre(0)->text(), QStringLiteral("Tuerca"));
        EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt(), n);
        EXPECT_EQ(desktop::activeModal(), nullptr);
        delete w.data();
        QApplication::processEvents();
    }
}

// Leaving a new or changed ticket for a stored one, by the number typed into its number box, by the
// browsing keys or by the search: the window's own question comes first. Every key is typed ahead
// from the moment the window opens; the question is answered by a key typed once it shows. Yes
// stores the ticket being typed under its own number and moves, No drops it and moves, Cancel keeps
// it on screen with its lines.
TEST_F(VentanaTicket, DejarUnTicketNuevoOCambiadoPreguntaAntes)
{
    const CajasEnPantalla cajas_en_pantalla;
    G.TicketsRapidos = true;
    QMainWindow principal;
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    prueba::muestra_activa(&principal, {1200, 860});
    const qint32 T1 = Primero, T2 = Primero + 1, T3 = Primero + 2;
    const auto cuenta = [](qint32 n) { return QString::number(n % 100000).rightJustified(5, QLatin1Char('0')); };
    const QString pregunta = QStringLiteral("El Ticket de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    // From the window's opening, the new ticket 00003 with the line of "A" (or, changed, the stored
    // 00002 charged to the account), then the way out.
    const QStringList nuevo{"A", "Intro"}, cambiado{"Ctrl+Izq", "Esc", "Espacio"};
    struct Caso {
        const char *via;
        bool cambiado;
        QStringList teclas;
        qint32 con_si, con_no;    // the ticket shown after Yes and after No
    };
    const Caso casos[] = {
        {"its number typed", false, {"Esc", "Esc", "Esc", "Esc", "1", "Intro"}, T1, T1},
        {"Ctrl+Left", false, {"Ctrl+Izq"}, T2, T1},   // from the ticket stored last, or from the one shown before
        {"Ctrl+Shift+Left", false, {"Ctrl+Mayus+Izq"}, T1, T1},
        {"Ctrl+Right", false, {"Ctrl+Der"}, T3, T2},
        {"Ctrl+Shift+Right", false, {"Ctrl+Mayus+Der"}, T3, T2},
        {"Ctrl+B", false, {"Ctrl+B"}, T1, T1},
        {"Ctrl+Left", true, {"Ctrl+Izq"}, T1, T1},
        {"Ctrl+B", true, {"Ctrl+B"}, T1, T1},
    };
    const QMap<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> nombres{
        {"Intro", {Qt::Key_Return, Qt::NoModifier}},       {"Esc", {Qt::Key_Escape, Qt::NoModifier}},
        {"Espacio", {Qt::Key_Space, Qt::NoModifier}},      {"Ctrl+B", {Qt::Key_B, Qt::ControlModifier}},
        {"Ctrl+Izq", {Qt::Key_Left, Qt::ControlModifier}}, {"Ctrl+Mayus+Izq", {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier}},
        {"Ctrl+Der", {Qt::Key_Right, Qt::ControlModifier}}, {"Ctrl+Mayus+Der", {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}},
    };
    const QMap<QString, QString> textos{{"Intro", "\r"}, {"Esc", "\x1b"}, {"Espacio", " "}};
    for (const Caso &c : casos)
        for (const Qt::Key respuesta : {Qt::Key_S, Qt::Key_N, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(c.via) + (c.cambiado ? ", changed" : ", new") + ", answered " + QKeySequence(respuesta).toString().toStdString());
            bd->execute("DELETE FROM \"Cabecera Tickets de Venta\"");
            bd->execute("DELETE FROM \"Lineas Tickets de Venta\"");
            bd->execute("UPDATE \"Articulos\" SET \"Stock\" = 10");
            for (const qint32 n : {T1, T2})
                ticket(n, QDate::currentDate(), 1, QStringLiteral("Efectivo"), 5, {{QStringLiteral("B"), 1, 5, 0, 21}}, {{"Empleado", 1}});
            if (QLatin1String(c.via) == QLatin1String("Ctrl+B") && respuesta != Qt::Key_Escape)
                cuando_aparezca<frmBuscar>([T1](frmBuscar *b) {
                    b->llena_lista();
                    ASSERT_GE(b->filas(), 1);
                    b->lvRegistros->setCurrentIndex(b->lvRegistros->model()->index(0, 0));
                    EXPECT_EQ(b->lvRegistros->currentIndex().data().toString(), QString::number(T1));
                    b->selecciona_registro();
                });
            m::activa(false);
            prueba::CajasVistas cajas({respuesta});
            // Opened in the main window's area as the menu opens it, the keys typed at once.
            w = new frmTicketVentas;
            w->CajaActual = 1;
            QPointer<QMdiSubWindow> sub = area->addSubWindow(w);
            sub->show();
            for (const QString &t : (c.cambiado ? cambiado : nuevo) + c.teclas) {
                if (nombres.contains(t))
                    prueba::encola(principal.windowHandle(), nombres[t].first, nombres[t].second, textos.value(t));
                else
                    prueba::encola(principal.windowHandle(), t);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !cajas.vistas.isEmpty() && !cajas.abierta() && !desktop::activeModal(); }, 5000))
                << w->bdCampo(0)->text().toStdString() << " | " << celda(0, 0).toStdString() << " | "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
            QTest::qWait(50);
            m::activa();
            ASSERT_TRUE(w);
            EXPECT_EQ(cajas.vistas, QStringList{pregunta});
            const int guardados = bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt();
            if (respuesta == Qt::Key_Escape) {
                // Still the ticket being typed, not stored, where it was typed.
                EXPECT_EQ(w->Añadiendo, !c.cambiado);
                EXPECT_EQ(w->Modificando, c.cambiado);
                EXPECT_EQ(w->bdCampo(0)->text(), cuenta(c.cambiado ? T2 : T3));
                EXPECT_EQ(celda(0, 0), c.cambiado ? QStringLiteral("B") : QStringLiteral("A"));
                EXPECT_EQ(w->chkCuenta->isChecked(), c.cambiado);
                if (QLatin1String(c.via) == QLatin1String("its number typed")) {
                    EXPECT_EQ(QApplication::focusWidget(), w->bdCampo(0));
                }
                EXPECT_EQ(guardados, 2);
                EXPECT_EQ(cabecera_campo(T2, "Cuenta").toInt(), 0);
            } else {
                const qint32 mostrado = respuesta == Qt::Key_S ? c.con_si : c.con_no;
                EXPECT_FALSE(w->Añadiendo);
                EXPECT_FALSE(w->Modificando);
                EXPECT_EQ(w->bdCampo(0)->text(), cuenta(mostrado));
                EXPECT_EQ(w->etiNombre(5)->text(), QStringLiteral("Cerrado"));
                EXPECT_EQ(celda(0, 0), mostrado == T3 ? QStringLiteral("A") : QStringLiteral("B"));
                // Yes: stored as it stood, under its own number; No: nothing stored.
                const bool si = respuesta == Qt::Key_S;
                EXPECT_EQ(guardados, si && !c.cambiado ? 3 : 2);
                EXPECT_EQ(lineas(T3), si && !c.cambiado ? 1 : 0);
                EXPECT_DOUBLE_EQ(stock("A"), si && !c.cambiado ? 9 : 10);
                EXPECT_EQ(cabecera_campo(T2, "Cuenta").toInt() != 0, si && c.cambiado);
            }
            delete sub.data();
            QApplication::processEvents();
        }
}

// The ticket printer without a port, as the default printing option finds it: its boxes open
// unasked as the ticket is finished, so they take none of the keys typed ahead for "¿Seguir haciendo
// tickets?" and stand until a key is typed at them; those keys then answer that question and start
// the next ticket.
TEST_F(VentanaTicket, ElErrorDelPuertoNoTomaLasTeclasDeSeguirHaciendoTickets)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    QObject guarda;
    QTimer::singleShot(8000, &guarda, [] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QMessageBox *>(v); b && b->isVisible())
                b->reject();
    });
    formato_ticket();
    pon("ImprimirTickets", QString());
    G.TicketsRapidos = true;
    abre();
    escanea(QStringLiteral("A"));
    QLineEdit *entrega = w->bdCampo(22);
    entrega->setFocus();
    QApplication::processEvents();
    m::activa(false);
    const auto de_la_impresora = [](const QString &t) {
        return t.contains(QStringLiteral("Error de apertura del puerto")) || t.startsWith(QStringLiteral("Impresora de tickets"));
    };
    prueba::CajasVistas cajas({Qt::Key_Return, Qt::Key_Return}, de_la_impresora);
    // "5", "0", Enter: the ticket is finished; Enter answers "¿Finalizar el ticket?", Enter "¿Seguir
    // haciendo tickets?", and "B", Enter is the next ticket's first line.
    for (const char *t : {"5", "0", "\r", "\r", "\r", "B", "\r"}) {
        if (*t == '\r')
            prueba::encola(entrega, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            prueba::encola(entrega, QString::fromLatin1(t));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return w && w->Añadiendo && celda(0, 1) == QLatin1String("Tuerca"); }, 6000))
        << cajas.vistas.join(QLatin1String(" | ")).toStdString();
    m::activa();
    EXPECT_EQ(cajas.vistas.join(QLatin1String(" | ")).toStdString(),
              "Error de apertura del puerto: no se ha elegido el puerto de la impresora de tickets. | "
              "Impresora de tickets no conectada o fuera de línea.");
    EXPECT_FLOAT_EQ(cabecera_campo(Primero, "Entrega").toDouble(), 50.0f);
    EXPECT_EQ(celda(0, 0), QStringLiteral("B"));
    EXPECT_EQ(desktop::activeModal(), nullptr);
}

// The company entered as the selection window enters it (its record read on a connection of its
// own), then opened and closed by another workstation; a new ticket typed, Ctrl+Left, and the save
// question on screen answered by a key: Yes stores the ticket where the other workstation reads it,
// No drops it and Cancel keeps it on the window, unsaved.
TEST_F(VentanaTicket, AlPasarDeTicketElSiGuardaDondeLoLeeOtroPuesto)
{
    EspanolDeQt es;   // "Sí" and "No", answered by their letters
    ASSERT_TRUE(es.cargado);
    instala_cajas_pantalla();
    db::setFileSystemTypeOverride(0xEF53);   // a local disk: the file in WAL
    const std::shared_ptr<void> vuelve(nullptr, [](void *) {
        m::activa();
        db::setFileSystemTypeOverride(std::nullopt);
    });
    QObject guarda;
    QTimer::singleShot(20000, &guarda, [] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QMessageBox *>(v); b && b->isVisible())
                b->reject();
    });
    inserta("Datos Empresa", {{"Codigo", 1}, {"Nombre", QStringLiteral("Taller")}, {"Razon Social", QStringLiteral("Taller S.L.")},
                              {"Decimales Euros", 2}, {"Decimales Cantidades", 2}, {"Decimales Descuento", 2},
                              {"Moneda Principal", 2}, {"Dual", false}, {"Cliente Tickets", 0}, {"Caja Recibos", 1}});
    ticket(Primero, QDate::currentDate(), 1, QStringLiteral("Efectivo"), 12.1, {{QStringLiteral("A"), 1, 12.1, 0, 21}},
           {{"Empleado", 1}});
    const QString fichero = carpeta.filePath(QStringLiteral("01.MDB"));
    // The other workstation: the engine's own shell, which opens the file, counts and closes it.
    const auto en_otro_puesto = [&] {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {fichero, QStringLiteral("SELECT count(*) FROM \"Cabecera Tickets de Venta\"")});
        return p.waitForFinished(10000) ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QStringLiteral("?");
    };
    struct Caso {
        const char *respuesta;
        Qt::Key tecla;
        const char *tickets;   // counted by the other workstation
        bool nuevo;            // the new ticket still on the window
    };
    const Caso casos[] = {{"Sí", Qt::Key_S, "2", false}, {"No", Qt::Key_N, "1", false}, {"Cancelar", Qt::Key_Escape, "1", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.respuesta);
        bd.reset();
        db::closeShared();
        ASSERT_TRUE(shell::entra_en_empresa(QStringLiteral("01.MDB"), QStringLiteral("1"), QStringLiteral("Taller"),
                                            QStringLiteral("Selección de Empresa")));
        bd = db::shared();
        ASSERT_EQ(en_otro_puesto(), QStringLiteral("1"));
        m::activa();
        abre();
        ASSERT_TRUE(w->Añadiendo);
        w->gridArticulos->setFocus();
        QApplication::processEvents();
        m::activa(false);
        prueba::CajasVistas cajas({c.tecla});
        prueba::encola(w->windowHandle(), QStringLiteral("A\r"));
        prueba::encola(w->windowHandle(), Qt::Key_Left, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !cajas.vistas.isEmpty() && !cajas.abierta() && !desktop::activeModal(); }, 8000));
        QTest::qWait(50);
        m::activa();
        EXPECT_EQ(cajas.vistas.join(QLatin1String(" | ")), w->TextoModificado);
        EXPECT_EQ(en_otro_puesto(), QString::fromLatin1(c.tickets));
        EXPECT_EQ(w->Añadiendo, c.nuevo);
        EXPECT_EQ(w->bdCampo(0)->text(), QStringLiteral("%1").arg((c.nuevo ? Primero + 1 : Primero) % 100000, 5, 10, QLatin1Char('0')));
        EXPECT_EQ(celda(0, 0), QStringLiteral("A"));
        delete w.data();
        QApplication::processEvents();
        bd->execute("DELETE FROM \"Lineas Tickets de Venta\" WHERE \"Numero\" <> ?", {Primero});
        bd->execute("DELETE FROM \"Cabecera Tickets de Venta\" WHERE \"Numero\" <> ?", {Primero});
    }
}

// A cashier typing a whole ticket ahead of the screen, with the boxes that open unasked on the
// way: stock under its minimum (on the code, and on a quantity typed into its cell) and the quick
// add of an unknown code. Each box takes only the keys typed once it showed, and keeps standing
// until one is; what was typed before it goes on into the ticket, which is finished and stored
// with the amount tendered, its questions answered by keys typed as they show.
TEST_F(VentanaTicket, UnAvisoTomaSoloLasTeclasTecleadasTrasMostrarse)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    // A box left up by lost keys is closed, so the test ends.
    QObject guarda;
    QTimer::singleShot(15000, &guarda, [] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QDialog *>(v); b && b->isVisible())
                b->reject();
    });
    articulo("M", "Muelle", {{"Descripcion Corta", "Muelle"}, {"PVP 1", 10.0f}, {"Tipo Impuesto", 1}, {"Stock", 6.0}, {"Stock Minimo", 5.0f}});
    const QString stock = QStringLiteral("Stock inferior al mínimo."), finalizar = QStringLiteral("¿Finalizar el ticket?"),
                  seguir = QStringLiteral("¿Seguir haciendo tickets?"),
                  alta = QStringLiteral("El artículo con referencia Z no existe.\n¿Desea darlo de alta?");
    struct Caja { QString texto; Qt::Key respuesta; };
    struct Caso {
        const char *nombre;
        QStringList teclas;    // typed at once, before any box shows
        QList<Caja> cajas;     // in the order they show, each answered once it shows
        float cantidad, entrega;
        const char *cambio;
    };
    const QStringList hasta_la_entrega{"F12", "Intro", "Intro", "Intro"};
    const Caso casos[] = {
        {"the quantity by F9, then the code", QStringList{"F9", "3", "Intro", "M", "Intro"} + hasta_la_entrega + QStringList{"4", "0", ",", "0", "0", "Intro"},
         {{stock, Qt::Key_Return}, {finalizar, Qt::Key_Return}, {seguir, Qt::Key_Escape}}, 3, 40, "3,70"},
        {"the quantity in its cell", QStringList{"M", "Intro", "Arriba", "Derecha", "Derecha", "2", "Intro"} + hasta_la_entrega +
                                         QStringList{"3", "0", "Intro"},
         {{stock, Qt::Key_Return}, {finalizar, Qt::Key_Return}, {seguir, Qt::Key_Escape}}, 2, 30, "5,80"},
        {"an unknown code, then the right one", QStringList{"Z", "Intro", "M", "Intro"} + hasta_la_entrega + QStringList{"2", "0", "Intro"},
         {{alta, Qt::Key_Escape}, {finalizar, Qt::Key_Return}, {seguir, Qt::Key_Escape}}, 1, 20, "7,90"},
    };
    const auto teclea = [](QWindow *v, const QString &t) {
        static const QMap<QString, Qt::Key> nombres{{"Intro", Qt::Key_Return}, {"F9", Qt::Key_F9},   {"F12", Qt::Key_F12},
                                                    {"Arriba", Qt::Key_Up},   {"Derecha", Qt::Key_Right}};
        if (t == QLatin1String("Intro"))
            prueba::encola(v, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else if (nombres.contains(t))
            prueba::encola(v, nombres.value(t));
        else
            prueba::encola(v, t);
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        bd->execute("UPDATE \"Articulos\" SET \"Stock\" = 6 WHERE \"Referencia\" = 'M'");
        m::activa();
        abre();
        w->gridArticulos->setFocus();
        QApplication::processEvents();
        m::activa(false);
        // Posted to the window, each key goes to the focus it finds there, as a typed key does.
        for (const QString &t : c.teclas)
            teclea(w->windowHandle(), t);
        // Each box on screen answered once it has stood long enough to be read, by a key typed then.
        QList<Qt::Key> respuestas;
        QStringList esperadas;
        for (const Caja &e : c.cajas) {
            respuestas << e.respuesta;
            esperadas << e.texto;
        }
        prueba::CajasVistas cajas(respuestas);
        const QStringList &vistas = cajas.vistas;
        EXPECT_TRUE(QTest::qWaitFor([&] { return vistas.size() >= esperadas.size() && !cajas.abierta() && !desktop::activeModal(); }, 8000));
        QTest::qWait(50);
        EXPECT_EQ(vistas.join(QLatin1String(" | ")).toStdString(), esperadas.join(QLatin1String(" | ")).toStdString());
        m::activa();
        ++n;
        const qint32 ticket = Primero + n - 1;
        EXPECT_FLOAT_EQ(cabecera_campo(ticket, "Entrega").toDouble(), c.entrega);
        EXPECT_EQ(lineas(ticket), 1);
        EXPECT_EQ(bd->scalar("SELECT \"Articulo\" FROM \"Lineas Tickets de Venta\" WHERE \"Numero\" = ?", {ticket}).toString(), QStringLiteral("M"));
        EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Cantidad\" FROM \"Lineas Tickets de Venta\" WHERE \"Numero\" = ?", {ticket}).toFloat(), c.cantidad);
        EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Articulos\" WHERE \"Referencia\" IN ('Z', '20', '30', '40')").toInt(), 0);
        // The finished ticket on screen: its line, the amount tendered and the change.
        EXPECT_EQ(w->etiNombre(5)->text(), QStringLiteral("Cerrado"));
        EXPECT_EQ(celda(0, 0), QStringLiteral("M"));
        EXPECT_EQ(w->bdCampo(22)->text(), QString::number(c.entrega, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
        EXPECT_EQ(w->etiImportes(9)->text(), QString::fromLatin1(c.cambio));
        EXPECT_EQ(desktop::activeModal(), nullptr);
        delete w.data();
        QApplication::processEvents();
    }
}
// The bases grid with two rates, as the totals read the line grid each time they run: an article
// confirmed is totalled before its next empty line opens, so the rates alone show while the ticket
// is typed; walking the discount boxes to the amount tendered totals the grid with its empty entry
// line too, which reads as a line at 0 % of 0,00 and adds the row "0,00 | 0 | 0,00" below the
// rates, the totals as they were; the finished ticket is shown as stored, its lines alone.
TEST_F(VentanaTicket, LasBasesConDosTiposYLaLineaDeEntrada)
{
    abre();
    const auto filas = [&] {
        QStringList r;
        for (int i = 0; i < w->gridBases->rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < 5; ++j)
                c << (w->gridBases->item(i, j) ? w->gridBases->item(i, j)->text() : QString());
            r << c.join(QLatin1String(" | "));
        }
        return r.join(QLatin1String(" / ")).toStdString();
    };
    EXPECT_EQ(filas(), " |  |  |  | ");
    escanea(QStringLiteral("A"));
    EXPECT_EQ(filas(), "10,00 | 21 | 2,10 |  | ");
    escanea(QStringLiteral("23"));
    EXPECT_EQ(filas(), "10,00 | 21 | 2,10 |  |  / 3,00 | 10 | 0,30 |  | ");
    escanea(QStringLiteral("B"));
    const std::string dos = "15,00 | 21 | 3,15 |  |  / 3,00 | 10 | 0,30 |  | ";
    EXPECT_EQ(filas(), dos);
    EXPECT_EQ(w->etiImportes(8)->text(), QStringLiteral("21,45"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(filas(), dos);
    for (int i = 0; i < 3 && QApplication::focusWidget() != w->bdCampo(22); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->bdCampo(22));
    const std::string con_entrada = dos + " / 0,00 | 0 | 0,00 |  | ";
    EXPECT_EQ(filas(), con_entrada);
    EXPECT_EQ(w->etiImportes(8)->text(), QStringLiteral("21,45"));
    entrega_y_termina("50");
    EXPECT_EQ(w->etiNombre(5)->text(), QStringLiteral("Cerrado"));
    EXPECT_EQ(filas(), dos);
    EXPECT_EQ(w->etiImportes(8)->text(), QStringLiteral("21,45"));
    EXPECT_EQ(w->etiImportes(9)->text(), QStringLiteral("28,55"));
}

// A new ticket finished at once (F12, an amount, Return, "Sí") has nothing to sell: it is refused
// with a plain message and nothing is stored.
TEST_F(VentanaTicket, UnTicketSinLineasNoSeGuarda)
{
    abre();
    m::limpia();
    m::responde(Si);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    for (int i = 0; i < 4 && QApplication::focusWidget() != w->bdCampo(22); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->bdCampo(22));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(20);
    ASSERT_FALSE(m::registro().isEmpty());
    EXPECT_EQ(m::ultima().texto, QStringLiteral("El ticket no tiene ninguna línea. Añada un artículo antes de guardarlo."));
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt(), 0);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Tickets de Venta\"").toInt(), 0);
    EXPECT_TRUE(w->Añadiendo);
}

// An employee code that is not a number is refused, not stored as the number its digits make.
TEST_F(VentanaTicket, UnEmpleadoQueNoEsUnNumeroSeRechaza)
{
    maestro(QStringLiteral("Empleados"), 4, QStringLiteral("Luis"));
    abre();
    ASSERT_EQ(QApplication::focusWidget(), w->bdCampo(4));
    w->bdCampo(4)->selectAll();
    QTest::keyClicks(w->bdCampo(4), QStringLiteral("CON000004"));
    escanea(QStringLiteral("A"));
    m::limpia();
    entrega_y_termina("20");
    EXPECT_TRUE(std::any_of(m::registro().begin(), m::registro().end(), [](const m::Caja &c) {
        return c.texto == QStringLiteral("El código de empleado «CON000004» no es un número.");
    })) << m::ultima().texto.toStdString();
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt(), 0);
    EXPECT_EQ(stock(QStringLiteral("A")), 10.0);
    EXPECT_EQ(celda(0, 0), QStringLiteral("A"));
}

// "Cliente para Ticket" opens with the focus in its customer box, and a code typed at once goes
// there; on a real display (Xvfb with a window manager) the code is typed by xdotool.
TEST_F(VentanaTicket, ElClienteParaTicketAbreConElFocoEnElCliente)
{
    settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QString());
    tpv::frmClienteTicket d;
    QPointer<tpv::frmClienteTicket> vivo(&d);
    QString foco, texto;
    QTimer::singleShot(0, [&] {
        static_cast<void>(QTest::qWaitForWindowActive(&d));
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (QGuiApplication::platformName() == QLatin1String("xcb") && !xdotool.isEmpty())
            QProcess::execute(xdotool, {QStringLiteral("type"), QStringLiteral("7")});
        else if (QApplication::focusWidget())
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        static_cast<void>(QTest::qWaitFor([&] { return vivo && !vivo->bdCampo1->text().isEmpty(); }, 2000));
        if (vivo) {
            texto = vivo->bdCampo1->text();
            vivo->btnCancelar->click();
        }
    });
    d.exec();
    EXPECT_EQ(foco, QStringLiteral("bdCampo1"));
    EXPECT_EQ(texto, QStringLiteral("7"));
}

// "Cliente no válido." gives the customer box back with its text selected: the code typed next
// replaces it and Aceptar takes it.
TEST_F(VentanaTicket, ElClienteNoValidoDevuelveLaCajaDelCliente)
{
    settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QString());
    m::responde_con([](m::Caja &c) { return c.botones == Botones::Aceptar ? int(Aceptar) : int(No); });
    tpv::frmClienteTicket d;
    QPointer<tpv::frmClienteTicket> vivo(&d);
    QString foco, seleccion;
    QTimer::singleShot(0, [&] {
        static_cast<void>(QTest::qWaitForWindowActive(&d));
        const auto pulsa = [&](const auto &tecla) {
            if (QWidget *f = QApplication::focusWidget())
                QTest::keyClicks(f, tecla);
            QTest::qWait(20);
        };
        // An unknown code, its quick add refused, then Enter on to Aceptar and Enter on it.
        pulsa(QStringLiteral("99"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(20);
        while (vivo && QApplication::focusWidget() != vivo->btnAceptar && QApplication::focusWidget() != vivo->bdCampo1) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(10);
        }
        if (vivo && QApplication::focusWidget() == vivo->btnAceptar)
            QTest::keyClick(vivo->btnAceptar, Qt::Key_Return);
        QTest::qWait(50);
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        if (vivo)
            seleccion = vivo->bdCampo1->selectedText();
        pulsa(QStringLiteral("7"));
        if (vivo && QApplication::focusWidget() == vivo->bdCampo1)
            vivo->btnAceptar->click();
        if (vivo && vivo->isVisible())
            vivo->btnCancelar->click();
    });
    d.exec();
    EXPECT_TRUE(std::any_of(m::registro().begin(), m::registro().end(),
                            [](const m::Caja &c) { return c.texto == QStringLiteral("Cliente no válido."); }));
    EXPECT_EQ(foco, QStringLiteral("bdCampo1"));
    EXPECT_EQ(seleccion, QStringLiteral("99"));
    EXPECT_EQ(d.Resultado1, QStringLiteral("7"));
}

// A discount over the ticket's amount (typed in "Dto. importe") or over 100 % is refused with a box
// and its box given back, the ticket's total untouched; 100 % and a smaller amount stand, and the
// ticket is stored with the discount that stood.
TEST_F(VentanaTicket, UnDescuentoMayorQueElTicketSeRechaza)
{
    abre();
    escanea(QStringLiteral("A"));
    ASSERT_EQ(w->etiImportes(8)->text(), QStringLiteral("12,10"));
    const QString importe = QStringLiteral("El descuento no puede ser mayor que el importe del ticket.");
    const QString porcentaje = QStringLiteral("El descuento no puede ser mayor del 100 %.");
    struct Caso {
        int caja;
        const char *tecleado;
        QString rechazo;   // empty: it stands
        const char *total;
    };
    const Caso casos[] = {
        {21, "50", importe, "12,10"},   {21, "12,11", importe, "12,10"},  {20, "106,36", porcentaje, "12,10"},
        {20, "100,01", porcentaje, "12,10"}, {20, "100", QString(), "0,00"}, {21, "2", QString(), "10,10"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.caja) + " " + c.tecleado);
        m::limpia();
        tecla(Qt::Key_F12);
        ASSERT_EQ(QApplication::focusWidget(), w->bdCampo(20));
        if (c.caja == 21)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QLineEdit *caja = w->bdCampo(c.caja);
        ASSERT_EQ(QApplication::focusWidget(), caja);
        caja->selectAll();
        QTest::keyClicks(caja, c.tecleado);
        QTest::keyClick(caja, Qt::Key_Return);
        QTest::qWait(20);
        if (c.rechazo.isEmpty()) {
            EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
            EXPECT_NE(QApplication::focusWidget(), caja);
        } else {
            ASSERT_EQ(m::registro().size(), 1);
            EXPECT_EQ(m::ultima().texto, c.rechazo);
            EXPECT_EQ(QApplication::focusWidget(), caja);
            EXPECT_EQ(a_simple(caja->text()), a_simple(QString::fromLatin1(c.tecleado)));
            EXPECT_EQ(caja->selectedText(), caja->text());
            // What was typed is taken back: the box empty, no discount.
            QTest::keyClick(caja, Qt::Key_Backspace);
            QTest::keyClick(caja, Qt::Key_Return);
            QTest::qWait(20);
            EXPECT_EQ(m::registro().size(), 1);
        }
        EXPECT_EQ(w->etiImportes(8)->text(), QString::fromLatin1(c.total));
    }
    EXPECT_EQ(w->bdCampo(20)->text(), QStringLiteral("16,53"));
    entrega_y_termina("20");
    EXPECT_EQ(w->etiNombre(5)->text(), QStringLiteral("Cerrado"));
    EXPECT_FLOAT_EQ(cabecera_campo(Primero, "Descuento PP").toFloat(), 16.53f);
}

// A discount over the ticket's amount typed into "Dto. importe" with four Enters after it, without
// looking: the refusal shows once, the box is given back with its text selected for the reader who
// stops 0.7 s at the refusal, and the amount typed then stands.
TEST_F(VentanaTicket, UnDescuentoRechazadoNoVuelveConLasTeclasDeAntes)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    const QString rechazo = QStringLiteral("El descuento no puede ser mayor que el importe del ticket.");
    struct Paso { const char *nombre; int min, max; };
    for (const Paso &p : {Paso{"a burst", 15, 15}, Paso{"60-120 ms", 60, 120}}) {
        SCOPED_TRACE(p.nombre);
        m::activa();
        abre();
        escanea(QStringLiteral("A"));
        ASSERT_EQ(w->etiImportes(8)->text(), QStringLiteral("12,10"));
        m::activa(false);
        prueba::Mecanografo t(p.min, p.max, 8000);
        t.tecla(Qt::Key_F12);
        t.teclea(QStringLiteral("\r50\r\r\r\r\r"));
        t.responde(rechazo, Qt::Key_Return);
        t.teclea(QStringLiteral("2\r"));
        const bool hecho = t.acaba([&] { return QApplication::focusWidget() != w->bdCampo(21); });
        m::activa();
        EXPECT_TRUE(hecho) << t.vistas.join(QLatin1String(" | ")).toStdString();
        EXPECT_EQ(t.vistas.join(QLatin1String(" | ")).toStdString(), rechazo.toStdString());
        EXPECT_EQ(w->bdCampo(21)->text(), QStringLiteral("2,00"));
        EXPECT_EQ(w->etiImportes(8)->text(), QStringLiteral("10,10"));
        m::responde(No);
        delete w.data();
        QApplication::processEvents();
    }
}

// A machine code that does not exist, answered No to "¿Desea darlo de alta?", does not stay on the
// ticket: the box and its name are emptied and the ticket is stored without it; a machine that
// exists is stored.
TEST_F(VentanaTicket, UnaMaquinaQueNoExisteYNoSeDaDeAltaNoSeGuarda)
{
    // A window that takes the machines' quick add, so that the question is asked.
    registra_ventana(QStringLiteral("frmMaquinas"), [] { return new Ventana(nullptr, QStringLiteral("frmMaquinas"), QStringLiteral("Máquinas")); },
                     {{QStringLiteral("Maquinas")}, {}});
    inserta("Maquinas", {{"Codigo", "ACE-1"}, {"Marca", "Acme"}, {"Modelo", "Uno"}});
    abre();
    struct Caso {
        const char *codigo;
        bool existe;
    };
    const Caso casos[] = {{"ACE-2T", false}, {"ACE-1", true}};
    qint32 numero = Primero;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        if (!w->Añadiendo)
            tecla(Qt::Key_F2);
        ASSERT_TRUE(w->Añadiendo);
        m::limpia();
        if (!c.existe)
            m::responde(No);
        QLineEdit *maquina = w->bdCampo(50);
        maquina->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(maquina, c.codigo);
        QTest::keyClick(maquina, Qt::Key_Return);
        QTest::qWait(20);
        EXPECT_EQ(m::pendientes(), 0);
        if (c.existe) {
            EXPECT_EQ(maquina->text(), QString::fromLatin1(c.codigo));
            EXPECT_NE(w->etiNombre(50)->text(), MarcaNoExiste);
        } else {
            ASSERT_EQ(m::registro().size(), 1);
            EXPECT_EQ(m::ultima().texto, QStringLiteral("El código ACE-2T no existe.\n¿Desea darlo de alta?"));
            EXPECT_EQ(maquina->text(), QString());
            EXPECT_EQ(w->etiNombre(50)->text(), QString());
        }
        escanea(QStringLiteral("A"));
        entrega_y_termina("20");
        ASSERT_EQ(w->etiNombre(5)->text(), QStringLiteral("Cerrado")) << m::ultima().texto.toStdString();
        EXPECT_EQ(cabecera_campo(numero, "Maquina").toString(), c.existe ? QString::fromLatin1(c.codigo) : QString());
        ++numero;
    }
}

// Tickets typed one after another by a cashier who does not look, from a burst's pace to 400 ms a
// key, into the till whose ticket printer has no port: each ticket's end shows the printer's two
// boxes, answered by a reader who stops 0.7 s at each, while the keys of the next ticket are typed
// (right after the answers, or before them, two tickets ahead). Every key reaches the box it was
// typed for: each ticket is stored with its two lines whole (article, description, quantity, price)
// and the amount tendered.
TEST_F(VentanaTicket, TicketsTecleadosAlPasoCruzandoElFinalDeCadaTicket)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    formato_ticket();
    pon("ImprimirTickets", QString());
    G.TicketsRapidos = false;
    const QString puerto = QStringLiteral("Error de apertura del puerto"), impresora = QStringLiteral("Impresora de tickets no conectada");
    // From a finished ticket: F2, the employee and no machine, two codes, F12, the discount boxes and
    // the payment method, the amount tendered and its Enter, Yes to finishing it and to going on.
    const auto ticket = [](prueba::Mecanografo &t) {
        t.tecla(Qt::Key_F2);
        t.teclea(QStringLiteral("\r\r\rA\rB\r"));
        t.tecla(Qt::Key_F12);
        t.teclea(QStringLiteral("\r\r\r40\r\r\r"));
    };
    const auto respuestas = [&](prueba::Mecanografo &t) {
        t.responde(puerto, Qt::Key_Return);
        t.responde(impresora, Qt::Key_Return);
    };
    // The slower paces type two tickets, each after the boxes of the one before.
    struct Caso { const char *nombre; int min, max; int adelantados, tickets; };
    const Caso casos[] = {
        {"a burst, each ticket after the boxes of the one before", 15, 15, 1, 4},
        {"a person's pace, each ticket after the boxes of the one before", 60, 120, 1, 4},
        {"a burst, two tickets ahead of the boxes", 15, 15, 2, 4},
        {"a person's pace, two tickets ahead of the boxes", 60, 120, 2, 4},
        {"150-250 ms a key", 150, 250, 1, 2},
        {"250-400 ms a key", 250, 400, 1, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        bd->execute("DELETE FROM \"Cabecera Tickets de Venta\"");
        bd->execute("DELETE FROM \"Lineas Tickets de Venta\"");
        bd->execute("UPDATE \"Articulos\" SET \"Stock\" = 100");
        m::activa();
        abre();
        // A first ticket, finished by hand: the till as it stands after a ticket's end.
        escanea(QStringLiteral("A"));
        m::responde_con([](m::Caja &b) { return b.botones != Botones::SiNo ? int(Aceptar) : b.texto.contains(QStringLiteral("Seguir")) ? int(No) : int(Si); });
        termina();
        m::limpia();
        ASSERT_FALSE(w->Añadiendo);
        m::activa(false);
        prueba::Mecanografo t(c.min, c.max);
        const int tickets = c.tickets;
        for (int i = 0; i < tickets; i += c.adelantados) {
            for (int j = 0; j < c.adelantados; ++j)
                ticket(t);
            for (int j = 0; j < c.adelantados; ++j)
                respuestas(t);
        }
        const bool hecho = t.acaba([&] { return w && w->Añadiendo; });
        m::activa();
        EXPECT_TRUE(hecho) << t.vistas.join(QLatin1String(" | ")).toStdString();
        const QStringList guardadas =
            bd->scalar("SELECT group_concat(t, char(10)) FROM (SELECT printf('%s %s %g %g %g', l.\"Articulo\", l.\"Descripcion\", "
                       "l.\"Cantidad\", l.\"Precio\", c.\"Entrega\") AS t FROM \"Lineas Tickets de Venta\" l JOIN \"Cabecera Tickets de Venta\" c "
                       "ON c.\"Numero\" = l.\"Numero\" WHERE l.\"Numero\" > ? ORDER BY l.\"Numero\", l.\"Linea\")",
                       {Primero})
                .toString()
                .split(QLatin1Char('\n'));
        QStringList esperadas;
        for (int i = 0; i < tickets; ++i)
            esperadas << QStringLiteral("A Tornillo 1 12.1 40") << QStringLiteral("B Tuerca 1 6.05 40");
        EXPECT_EQ(guardadas.join(QLatin1String("\n")).toStdString(), esperadas.join(QLatin1String("\n")).toStdString())
            << t.vistas.join(QLatin1String(" | ")).toStdString();
        delete w.data();
        QApplication::processEvents();
    }
}

// A ticket of A and B paid 5 with the habitual Enters, ended by F2, and the next ticket's A and B
// typed on after it.
static void teclea_ticket_corto_y_el_siguiente(prueba::Mecanografo &t)
{
    t.teclea(QStringLiteral("\r\rA\rB\r"));
    t.tecla(Qt::Key_F12);
    t.teclea(QStringLiteral("\r\r\r5\r\r\r"));
    t.tecla(Qt::Key_F2);
    t.teclea(QStringLiteral("\r\r\rA\rB\r"));
}

// A ticket paid short, then the Enters a cashier types by habit and the next ticket, typed without
// looking at a burst's pace and at a person's, up to 400 ms a key, a customer named earlier in the
// day: the question the short payment raises, "Tiene que asignar un cliente para este ticket." and
// "Cliente para Ticket" stand until read, and are answered by the reader who stops 0.7 s at each
// (the customer typed); no key typed before them answers them. The keys typed ahead then go on in
// order: the first ticket is booked to the customer accepted, the next one stored as typed.
TEST_F(VentanaTicket, UnTicketPagadoDeMenosSoloLoCierraQuienLeeSusPreguntas)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    G.TicketsRapidos = false;
    const QString corto = QStringLiteral("La cantidad entregada es menor que el total."),
                  asignar = QStringLiteral("Tiene que asignar un cliente para este ticket.");
    struct Paso { const char *nombre; int min, max; };
    const Paso pasos[] = {{"a burst", 15, 15}, {"60-120 ms", 60, 120}, {"150-250 ms", 150, 250}, {"250-400 ms", 250, 400}};
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nombre);
        bd->execute("DELETE FROM \"Cabecera Tickets de Venta\"");
        bd->execute("DELETE FROM \"Lineas Tickets de Venta\"");
        bd->execute("UPDATE \"Articulos\" SET \"Stock\" = 100");
        settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QStringLiteral("7"));
        m::activa();
        abre();
        m::activa(false);
        prueba::Mecanografo t(p.min, p.max);
        teclea_ticket_corto_y_el_siguiente(t);
        t.tecla(Qt::Key_F12);
        t.teclea(QStringLiteral("\r\r\r40\r\r\r"));
        t.responde(corto, Qt::Key_Return);
        t.responde(asignar, Qt::Key_Return);
        t.responde(QStringLiteral("Cliente para Ticket"), Qt::Key_7, QStringLiteral("7"));
        t.teclea(QStringLiteral("\r\r"));
        const bool hecho = t.acaba([&] { return w && w->Añadiendo && bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt() >= 2; });
        m::activa();
        EXPECT_TRUE(hecho) << t.vistas.join(QLatin1String(" | ")).toStdString();
        EXPECT_EQ(tickets_guardados("printf('%s %g %g %d', group_concat(l.\"Articulo\", ''), c.\"Entrega\", sum(l.\"Cantidad\"), c.\"Cliente\")"),
                  "AB 5 2 7 | AB 40 2 0") << t.vistas.join(QLatin1String(" | ")).toStdString();
        delete w.data();
        QApplication::processEvents();
    }
}

// A ticket paid short after one whose debt went to customer 7, then the Enters a cashier types by
// habit a second apart without looking: they answer the short payment's question and "Tiene que
// asignar un cliente para este ticket.", but "Cliente para Ticket" proposes nobody, so its Aceptar
// refuses them and nothing is stored. The customer typed there then books the ticket.
TEST_F(VentanaTicket, LasTeclasDeCostumbreNoCarganElTicketAUnCliente)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    G.TicketsRapidos = false;
    settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QStringLiteral("7"));
    abre();
    m::activa(false);
    const auto guardados = [&] { return bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt(); };
    {
        prueba::Mecanografo t(60, 120);
        t.teclea(QStringLiteral("\r\rA\rB\r"));
        t.tecla(Qt::Key_F12);
        t.teclea(QStringLiteral("\r\r\r5"));
        ASSERT_TRUE(t.acaba());
    }
    // The amount's Enter, then five more: the question, the notice, on to Aceptar, Aceptar and the
    // refusal it shows. Then the reader types the customer, Enter to Aceptar and Enter on it.
    prueba::Mecanografo t(1000, 1000);
    t.teclea(QStringLiteral("\r\r\r\r\r\r"));
    t.responde(QStringLiteral("Cliente para Ticket"), Qt::Key_7, QStringLiteral("7"));
    t.teclea(QStringLiteral("\r\r"));
    t.responde(QStringLiteral("¿Seguir haciendo tickets?"), Qt::Key_Return);
    // What stood when the customer was typed: the tickets stored and the code the dialog held.
    std::optional<std::pair<int, QString>> antes;
    QTimer mira;
    QObject::connect(&mira, &QTimer::timeout, [&] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<tpv::frmClienteTicket *>(v); d && d->isVisible() && !antes && t.vistas.size() >= 3 &&
                                                                   d->bdCampo1->text() == QLatin1String("7"))
                antes = std::pair{guardados(), t.vistas.join(QLatin1String(" | "))};
    });
    mira.start(5);
    const bool hecho = t.acaba([&] { return guardados() == 1; });
    m::activa();
    EXPECT_TRUE(hecho) << t.vistas.join(QLatin1String(" | ")).toStdString();
    ASSERT_TRUE(antes) << t.vistas.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(antes->first, 0) << antes->second.toStdString();
    EXPECT_EQ(antes->second.toStdString(),
              "La cantidad entregada es menor que el total.\n¿Finalizar el ticket? | Tiene que asignar un cliente para este ticket. | "
              "Cliente no válido.");
    EXPECT_EQ(tickets_guardados("printf('%s %g %d', group_concat(l.\"Articulo\", ''), c.\"Entrega\", c.\"Cliente\")"), "AB 5 7")
        << t.vistas.join(QLatin1String(" | ")).toStdString();
}

// A ticket paid short typed through to its end with the habitual Enters, its questions read and
// answered, and the next ticket typed with an employee code of its own, from a burst's pace to 400
// ms a key: ahead of the questions, or once the new ticket shows. The new ticket starts on its
// employee box, so the code typed for it is its employee.
TEST_F(VentanaTicket, TrasUnTicketPagadoDeMenosElSiguienteEmpiezaEnSuEmpleado)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    G.TicketsRapidos = false;
    maestro(QStringLiteral("Empleados"), 2, QStringLiteral("Berta"));
    const QString corto = QStringLiteral("La cantidad entregada es menor que el total."),
                  asignar = QStringLiteral("Tiene que asignar un cliente para este ticket.");
    const auto siguiente = [](prueba::Mecanografo &t) {
        t.teclea(QStringLiteral("2\r\rA\rB\r"));
        t.tecla(Qt::Key_F12);
        t.teclea(QStringLiteral("\r\r\r40\r\r\r"));
    };
    for (const prueba::Ritmo &p : prueba::kRitmos)
        for (const bool adelantado : {true, false}) {
            SCOPED_TRACE(std::string(p.nombre) + (adelantado ? ", typed ahead" : ", once it shows"));
            bd->execute("DELETE FROM \"Cabecera Tickets de Venta\"");
            bd->execute("DELETE FROM \"Lineas Tickets de Venta\"");
            bd->execute("UPDATE \"Articulos\" SET \"Stock\" = 100");
            settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QStringLiteral("7"));
            settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleado"), QStringLiteral("1"));
            m::activa();
            abre();
            m::activa(false);
            prueba::Mecanografo t(p.min, p.max);
            t.teclea(QStringLiteral("\r\rA\rB\r"));
            t.tecla(Qt::Key_F12);
            t.teclea(QStringLiteral("\r\r\r5\r\r\r"));
            if (adelantado)
                siguiente(t);
            t.responde(corto, Qt::Key_Return);
            t.responde(asignar, Qt::Key_Return);
            // The customer typed, Enter to its Aceptar and Enter on it.
            t.responde(QStringLiteral("Cliente para Ticket"), Qt::Key_7, QStringLiteral("7"));
            t.teclea(QStringLiteral("\r\r"));
            if (!adelantado) {
                // "¿Seguir haciendo tickets?" takes the second Enter typed for the end.
                ASSERT_TRUE(t.acaba([&] { return w && w->Añadiendo && bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt() == 1; }))
                    << t.vistas.join(QLatin1String(" | ")).toStdString();
                EXPECT_EQ(QApplication::focusWidget(), w->bdCampo(4));
                EXPECT_EQ(w->bdCampo(4)->selectedText().toStdString(), "1");   // the employee proposed, to be typed over
                siguiente(t);
            }
            const bool hecho = t.acaba([&] { return bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt() >= 2; });
            m::activa();
            EXPECT_TRUE(hecho) << t.vistas.join(QLatin1String(" | ")).toStdString();
            EXPECT_EQ(tickets_guardados("printf('%s %g %d %d', group_concat(l.\"Articulo\", ''), c.\"Entrega\", c.\"Cliente\", c.\"Empleado\")"),
                      "AB 5 7 1 | AB 40 0 2") << t.vistas.join(QLatin1String(" | ")).toStdString();
            delete w.data();
            QApplication::processEvents();
        }
}

// No, said by the reader to the short payment's question, leaves the ticket open on its amount
// tendered: the keys typed ahead for its end and the next ticket are not typed into it, so the
// question shows once and nothing is stored.
TEST_F(VentanaTicket, UnNoAlPagoCortoNoVuelveConLasTeclasDeAntes)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    G.TicketsRapidos = false;
    const QString corto = QStringLiteral("La cantidad entregada es menor que el total.");
    for (const auto &[min, max] : {std::pair{15, 15}, std::pair{60, 120}}) {
        SCOPED_TRACE(max);
        bd->execute("DELETE FROM \"Cabecera Tickets de Venta\"");
        bd->execute("DELETE FROM \"Lineas Tickets de Venta\"");
        m::activa();
        abre();
        m::activa(false);
        prueba::Mecanografo t(min, max);
        teclea_ticket_corto_y_el_siguiente(t);
        t.responde(corto, Qt::Key_N);
        t.acaba();
        QTest::qWait(700);
        m::activa();
        EXPECT_EQ(t.vistas.filter(corto).size(), 1) << t.vistas.join(QLatin1String(" | ")).toStdString();
        EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\"").toInt(), 0);
        EXPECT_EQ(QApplication::focusWidget(), w->bdCampo(22));
        m::limpia();
        m::responde(No);
        delete w.data();
        QApplication::processEvents();
    }
}

// An unknown article code typed into the till with the next codes after it, from a burst's pace to
// 400 ms a key, the till in its MDI child as in the program: Sí to "¿Desea darlo de alta?", said by
// the reader who stops 0.7 s at it, opens the article card, and none of the keys typed before goes
// into it (the ticket's line stands on the new code: they are dropped); the card takes what is
// typed once it could be read.
TEST_F(VentanaTicket, LasTeclasDeAntesNoEntranEnLaFichaDeAlta)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    G.TicketsRapidos = false;
    prueba::FichaDeAlta f;
    for (const prueba::Ritmo &p : prueba::kRitmos) {
        SCOPED_TRACE(p.nombre);
        ASSERT_NO_FATAL_FAILURE(abre_en_el_area());
        f.teclea_y_da_de_alta(p, QStringLiteral("\r\rZZQ9\rB\rA\r"), QStringLiteral("ZZQ9"));
        m::activa();
        EXPECT_EQ(celda(0, 0) + QLatin1Char('|') + celda(1, 0), QStringLiteral("ZZQ9|"));
        m::limpia();
        m::responde(No);
        w->close();
        QTest::qWait(20);
        delete w.data();
    }
}

// Sí to the quick add of an unknown code at the till and the new card saved: the ticket's line
// takes the article just created (code, description, its price with tax), and the next code goes on the line
// after it; the ticket is stored with it.
TEST_F(VentanaTicket, ElArticuloDadoDeAltaEntraEnLaLineaDelTicket)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    G.TicketsRapidos = false;
    prueba::FichaDeAlta f;
    ASSERT_NO_FATAL_FAILURE(abre_en_el_area());
    f.teclea_y_da_de_alta(prueba::kRitmos[1], QStringLiteral("\r\rZZQ9\r"), QStringLiteral("ZZQ9"), [this] {
        articulo("ZZQ9", "Zapata", {{"Descripcion Corta", "Zapata"}, {"PVP 1", 6.0f}, {"Tipo Impuesto", 1}, {"Stock", 10.0}});
    });
    m::activa();
    QTest::qWait(50);
    EXPECT_EQ(QStringList({celda(0, 0), celda(0, 1), celda(0, 3), celda(0, 4)}).join(QLatin1Char('|')).toStdString(), "ZZQ9|Zapata|1,00|7,26");
    EXPECT_EQ(w->gridArticulos->fila(), 1);
    EXPECT_EQ(w->gridArticulos->columna(), 0);
    tecla(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(tickets_guardados("printf('%s %s %g %.2f', l.\"Articulo\", l.\"Descripcion\", l.\"Cantidad\", l.\"Precio\")"), "ZZQ9 Zapata 1 7.26")
        << m::ultima().texto.toStdString();
    m::limpia();
    m::responde(No);
    w->close();
    QTest::qWait(20);
    delete w.data();
}

// A code typed ahead that falls into the machine box, with the keys typed after it: the quick-add
// question it opens, from a burst's pace to 400 ms a key, is answered only by a key typed once it
// could be seen; the codes typed after it go on into the ticket, and no machine card opens.
TEST_F(VentanaTicket, LaPreguntaDeAltaDeMaquinaSoloLaContestaUnaTeclaTecleadaAlVerla)
{
    instala_cajas_pantalla();
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    if (!ventana_registrada(QStringLiteral("frmMaquinas")))
        registra_ventana(QStringLiteral("frmMaquinas"), [] {
            auto *v = new Ventana;
            v->setObjectName(QStringLiteral("frmMaquinas"));
            return v;
        }, {{QStringLiteral("Maquinas")}, {}});
    G.TicketsRapidos = false;
    const QString alta = QStringLiteral("El código Z9 no existe.\n¿Desea darlo de alta?");
    struct Paso { const char *nombre; int min, max; };
    for (const Paso &p : {Paso{"a burst", 15, 15}, Paso{"a person's pace", 60, 120}, Paso{"150-250 ms a key", 150, 250},
                          Paso{"250-400 ms a key", 250, 400}}) {
        SCOPED_TRACE(p.nombre);
        m::activa();
        abre();
        ASSERT_EQ(QApplication::focusWidget(), w->bdCampo(4));
        m::activa(false);
        prueba::Mecanografo t(p.min, p.max);
        // The employee, then a code meant for the grid and its Enter, and on: two more codes.
        t.teclea(QStringLiteral("\rZ9\rB\rA\r"));
        t.responde(alta, Qt::Key_N);
        const bool hecho = t.acaba();
        m::activa();
        EXPECT_TRUE(hecho) << t.vistas.join(QLatin1String(" | ")).toStdString();
        EXPECT_EQ(t.vistas, QStringList{alta});
        for (QWidget *v : QApplication::topLevelWidgets())
            EXPECT_NE(v->objectName(), QStringLiteral("frmMaquinas"));
        EXPECT_TRUE(w->findChildren<QWidget *>(QStringLiteral("frmMaquinas")).isEmpty());
        EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Maquinas\"").toInt(), 0);
        EXPECT_EQ(celda(0, 1) + QLatin1Char(' ') + celda(1, 1), QStringLiteral("Tuerca Tornillo"));
        delete w.data();
        QApplication::processEvents();
    }
}
