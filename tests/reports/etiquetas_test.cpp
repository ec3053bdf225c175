// Label sheets: the grid, the cursor, EAN-13, and labels printed to PDF where they belong, with
// barcodes an outside reader decodes.
#include "platform/settings/settings.h"
#include "reports/etiquetas.h"
#include "reports/frmEtiquetas.h"
#include "reports/frmEtiquetasArticulos.h"
#include "reports/frmOpcionesEtiquetas.h"
#include "schema/tipos_documento.h"
#include "reports/frmVentanasInformes.h"
#include "services/errores.h"
#include "services/busquedas.h"
#include "services/globales.h"
#include "services/impresora_aplicacion.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/mensajes.h"
#include "support/empresa_prueba.h"
#include "support/otro_proceso.h"
#include "support/ventana_prueba.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QThread>
#include <QLineEdit>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace informes;
using namespace servicios;

namespace {

const char *const Claves[] = {"EtiTamañoPagAncho", "EtiTamañoPagAlto", "EtiMargenPagSuperior", "EtiMargenPagIzquierdo",
                              "EtiMargenPagDerecho", "EtiMargenPagInferior", "EtiTamañoEtiAncho", "EtiTamañoEtiAlto"};

void sin_ajustes()
{
    for (const char *c : Claves)
        settings::remove(QStringLiteral("Etiquetas"), QString::fromUtf8(c));
}

QString ejecuta(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The decoded symbols of the PDF's first page.
QString lee_barras(const QString &pdf)
{
    const QString png = pdf + QStringLiteral(".png");
    ejecuta(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, pdf});
    return ejecuta(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png}).trimmed();
}

// A new window on a table, shown as the menus show it.
template <class W>
QPointer<W> abre(const QString &tabla)
{
    QPointer<W> w = new W;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->tabla = tabla;
    w->show();
    QTest::qWait(20);
    return w;
}

} // namespace

TEST(Etiquetas, RejillaDeLaHoja)
{
    struct Caso {
        QList<QPair<const char *, const char *>> ajustes;
        int por_fila, por_columna;
    };
    const Caso casos[] = {
        {{}, 3, 8},
        {{{"EtiTamañoPagAncho", "100"}, {"EtiMargenPagIzquierdo", "5"}, {"EtiMargenPagDerecho", "5"}, {"EtiTamañoEtiAncho", "30"}}, 3, 8},
        {{{"EtiTamañoPagAncho", "100"}, {"EtiMargenPagIzquierdo", "5"}, {"EtiMargenPagDerecho", "6"}, {"EtiTamañoEtiAncho", "30"}}, 2, 8},
        {{{"EtiTamañoEtiAlto", "36"}, {"EtiMargenPagSuperior", "0"}, {"EtiMargenPagInferior", "0"}}, 3, 7},
        {{{"EtiTamañoEtiAlto", "36"}, {"EtiMargenPagSuperior", "1"}, {"EtiMargenPagInferior", "1"}}, 3, 8},
        {{{"EtiTamañoEtiAncho", "x"}}, 3, 8},
        {{{"EtiTamañoEtiAncho", "300"}}, 0, 8},
        {{{"EtiMargenPagIzquierdo", "150"}, {"EtiMargenPagDerecho", "100"}}, -1, 8},
    };
    for (const Caso &c : casos) {
        sin_ajustes();
        for (const auto &[k, v] : c.ajustes)
            settings::write(QStringLiteral("Etiquetas"), QString::fromUtf8(k), QString::fromUtf8(v));
        EXPECT_EQ(etiquetas_por_fila(), c.por_fila) << c.ajustes.size();
        EXPECT_EQ(etiquetas_por_columna(), c.por_columna) << c.ajustes.size();
    }
    sin_ajustes();
}

TEST(Etiquetas, UnTamanoDeEtiquetaQueNoEsMedidaSeRechaza)
{
    struct Caso { const char *clave, *valor, *etiqueta; };
    const Caso casos[] = {
        {"EtiTamañoEtiAncho", "-70", "\"Ancho:\""},
        {"EtiTamañoEtiAlto", "-1", "\"Alto:\""},
    };
    for (const Caso &c : casos) {
        sin_ajustes();
        settings::write(QStringLiteral("Etiquetas"), QString::fromUtf8(c.clave), QString::fromLatin1(c.valor));
        try {
            imprime_etiquetas_texto({QStringLiteral("x")}, 1, 1, 1);
            ADD_FAILURE() << c.clave;
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(c.etiqueta))) << e.text().toStdString();
        }
    }
    sin_ajustes();
}

// A stored label width or height of 0 takes 70 and 35 on the articles' labels as on the customers'.
TEST(Etiquetas, UnTamanoDeEtiquetaCeroTomaElDeSiempre)
{
    for (bool articulos : {true, false}) {
        sin_ajustes();
        settings::write(QStringLiteral("Etiquetas"), QStringLiteral("EtiTamañoEtiAncho"), QStringLiteral("0"));
        settings::write(QStringLiteral("Etiquetas"), QStringLiteral("EtiTamañoEtiAlto"), QStringLiteral("0"));
        const HojaEtiquetas h = lee_hoja_etiquetas(articulos);
        EXPECT_EQ(h.ancho, 70) << articulos;
        EXPECT_EQ(h.alto, 35) << articulos;
    }
    sin_ajustes();
}

TEST(Etiquetas, CursorColumnaFilaPagina)
{
    // 3 x 8 from row 1, column 1: the 24th label fills the page, the 25th opens the next.
    CursorEtiquetas c{1, 1, 3, 8};
    int paginas = 0;
    for (int i = 0; i < 24; ++i)
        paginas += c.avanza();
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(c.fila, 1);
    EXPECT_EQ(c.columna, 1);
    CursorEtiquetas d{2, 3, 3, 8};
    d.avanza();
    EXPECT_EQ(d.fila, 3);
    EXPECT_EQ(d.columna, 1);
    CursorEtiquetas cero{1, 1, 0, 8};
    cero.avanza();
    EXPECT_EQ(cero.fila, 2);
    EXPECT_EQ(cero.columna, 1);
}

TEST(Etiquetas, Ean13ConSuDigitoDeControl)
{
    EXPECT_EQ(digito_control_ean13(QStringLiteral("400638133393")), 1);
    EXPECT_EQ(digitos_ean13(QStringLiteral("400638133393")).toStdString(), "4006381333931");
    EXPECT_EQ(digitos_ean13(QStringLiteral("4006381333939")).toStdString(), "4006381333931");
    EXPECT_EQ(digitos_ean13(QStringLiteral("123")).toStdString(), "0000000001236");
    EXPECT_TRUE(digitos_ean13(QStringLiteral("AB-12")).isEmpty());
    EXPECT_EQ(modulos_ean13(QStringLiteral("400638133393")).size(), 95);
}

// An EAN-13 label encodes only what the till reads back as its article.
TEST(Etiquetas, Ean13QueElTpvLeeComoSuArticulo)
{
    struct Caso {
        const char *codigo;
        QStringList listadas;
        const char *ean;
    };
    const Caso casos[] = {
        {"4006381333931", {}, "4006381333931"},                   // a whole EAN-13 as it stands
        {"125", {}, ""},                                          // never completed with zeros
        {"8412345678901", {}, ""},                                // a wrong check digit is not corrected
        {"841234567890", {"ABC", "8412345678905"}, "8412345678905"},   // the article's listed barcode
        {"841234567890", {"8412345678901"}, ""},                  // a listed code that is no EAN-13
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ean13_etiqueta(QString::fromUtf8(c.codigo), c.listadas).toStdString(), c.ean) << c.codigo;
}

class EtiquetasPdf : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        sin_ajustes();
        servicios::mensajes_prueba::activa();
    }
    void TearDown() override
    {
        impresion_prueba::salida_pdf(QString());
        servicios::mensajes_prueba::activa(false);
        EmpresaPrueba::TearDown();
    }
};

// Two customers from row 1, column 2: each label's first line 1 mm inside its cell, the first
// row 10 mm down, the postal code of five digits with the town beside it.
TEST_F(EtiquetasPdf, EtiquetasDeClientesEnSusCeldas)
{
    cliente(1, QStringLiteral("Alfa"), {{QStringLiteral("Domicilio"), QStringLiteral("Mayor 1")},
                                        {QStringLiteral("Codigo Postal"), 8001},
                                        {QStringLiteral("Poblacion"), QStringLiteral("Barcelona")}});
    cliente(2, QStringLiteral("Beta"), {{QStringLiteral("Domicilio"), QStringLiteral("Sol 2")}});
    cliente(3, QStringLiteral("Gamma"));
    const QString pdf = carpeta.filePath(QStringLiteral("etiquetas.pdf"));
    impresion_prueba::salida_pdf(pdf);
    auto w = abre<frmEtiquetas>(QStringLiteral("Clientes"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle().toStdString(), "Etiquetas de Clientes");
    w->bdCampo[1]->setText(QStringLiteral("1"));
    w->bdCampo[2]->setText(QStringLiteral("2"));
    w->bdCampo[4]->setText(QStringLiteral("2"));
    QTest::mouseClick(w->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(impresion_prueba::paginas(), 1);
    const QString bbox = ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QPointF origen = impresora_aplicacion().pageLayout().paintRectPoints().topLeft();
    auto posicion = [&](const QString &palabra) {
        const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>%1<").arg(palabra));
        const auto m = re.match(bbox);
        return m.hasMatch() ? QPointF(m.captured(1).toDouble() - origen.x(), m.captured(2).toDouble() - origen.y())
                            : QPointF(-1, -1);
    };
    const double mm = 72 / 25.4;
    const QPointF alfa = posicion(QStringLiteral("Alfa")), beta = posicion(QStringLiteral("Beta"));
    EXPECT_NEAR(alfa.x(), 71 * mm, 1.5) << bbox.toStdString();
    EXPECT_NEAR(beta.x(), 141 * mm, 1.5);
    EXPECT_NEAR(alfa.y(), 10 * mm, 3);
    EXPECT_NEAR(beta.y(), alfa.y(), 0.5);
    EXPECT_TRUE(bbox.contains(QStringLiteral(">08001<")));
    EXPECT_FALSE(bbox.contains(QStringLiteral(">Gamma<")));
    // The town stands on the postal code's line, 3.5 line heights to its right.
    const QPointF cp = posicion(QStringLiteral("08001")), poblacion = posicion(QStringLiteral("Barcelona"));
    EXPECT_NEAR(poblacion.y(), cp.y(), 0.5);
    EXPECT_NEAR(poblacion.x() - cp.x(), 700 / 20.0, 1);
    w->close();
}

// An EAN-13 label and a Code 39 label of the article windows, read back by zbarimg.
TEST_F(EtiquetasPdf, CodigosDeBarrasQueLeeUnLector)
{
    articulo(QStringLiteral("4006381333931"), QStringLiteral("Tornillo"));
    articulo(QStringLiteral("AB-123"), QStringLiteral("Tuerca"));
    articulo(QStringLiteral("125"), QStringLiteral("Arandela"));
    articulo(QStringLiteral("841234567890"), QStringLiteral("Taco"));
    articulo(QStringLiteral("8412345678901"), QStringLiteral("Clavo"));
    bd->execute(QStringLiteral("INSERT INTO \"Articulos por Codigos de Barras\" (\"Articulo\", \"Codigo Barras\") "
                               "VALUES ('841234567890', '8412345678905')"));
    auto w = abre<frmEtiquetasArticulos>(QStringLiteral("Articulos"));
    ASSERT_TRUE(w);
    struct Caso {
        const char *referencia;
        bool ean13;
        const char *leido;
    };
    // What the till reads is the article: the reference, or the barcode listed for it.
    const Caso casos[] = {{"4006381333931", true, "EAN-13:4006381333931"}, {"AB-123", false, "CODE-39:AB-123"},
                          {"125", true, "CODE-39:125"},                  {"841234567890", true, "EAN-13:8412345678905"},
                          {"8412345678901", true, "CODE-39:8412345678901"}};
    int n = 0;
    for (const Caso &c : casos) {
        w->bdCampo[1]->setText(QString::fromUtf8(c.referencia));
        w->bdCampo[2]->setText(QString::fromUtf8(c.referencia));
        w->carga_disponibles();
        ASSERT_EQ(w->gridAlbaranesDisponibles->rowCount(), 1);
        QTest::mouseClick(w->btnAgregarTodos, Qt::LeftButton);
        ASSERT_EQ(w->gridAlbaranesSeleccionados->rowCount(), 1);
        (c.ean13 ? w->optEAN13 : w->opt3OF9)->setChecked(true);
        const QString pdf = carpeta.filePath(QStringLiteral("barras%1.pdf").arg(n++));
        impresion_prueba::salida_pdf(pdf);
        w->bdCampo[4]->setText(QStringLiteral("2"));
        QTest::mouseClick(w->btnImprimir, Qt::LeftButton);
        EXPECT_EQ(lee_barras(pdf).toStdString(), c.leido);
        const QString texto = ejecuta(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(texto.contains(QStringLiteral("Ref: ") + QString::fromUtf8(c.referencia))) << texto.toStdString();
        QTest::mouseClick(w->btnQuitarTodos, Qt::LeftButton);
        w->gridAlbaranesDisponibles->setRowCount(0);
    }
    w->close();
}

// The price with VAT on a label keeps its cents from the limit on, and stays the single's below it.
TEST_F(EtiquetasPdf, ElPrecioConIvaDeUnaEtiquetaGuardaSusCentimos)
{
    maestro(QStringLiteral("Tipos de Impuestos"), 1, QStringLiteral("General"), {{"IVA", 21.0f}});
    struct Caso {
        const char *referencia;
        double pvp;
        const char *impreso;
    };
    const Caso casos[] = {{"G1", 250000.01, "302.500,01"},   // 302.500,0121; its single gave 302.500,02
                          {"G2", 1234567.89, "1.493.827,15"},
                          {"P1", 100000.37, "121.000,45"}};  // below the limit as before
    auto w = abre<frmEtiquetasArticulos>(QStringLiteral("Articulos"));
    ASSERT_TRUE(w);
    int n = 0;
    for (const Caso &c : casos) {
        const QString ref = QString::fromUtf8(c.referencia);
        articulo(ref, QStringLiteral("Prensa"), {{"Tipo Impuesto", 1}, {"PVP 1", c.pvp}});
        w->bdCampo[1]->setText(ref);
        w->bdCampo[2]->setText(ref);
        w->carga_disponibles();
        ASSERT_EQ(w->gridAlbaranesDisponibles->rowCount(), 1);
        QTest::mouseClick(w->btnAgregarTodos, Qt::LeftButton);
        const QString pdf = carpeta.filePath(QStringLiteral("precio%1.pdf").arg(n++));
        impresion_prueba::salida_pdf(pdf);
        w->bdCampo[4]->setText(QStringLiteral("1"));
        QTest::mouseClick(w->btnImprimir, Qt::LeftButton);
        const QString texto = ejecuta(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.impreso))) << c.referencia << ": " << texto.toStdString();
        QTest::mouseClick(w->btnQuitarTodos, Qt::LeftButton);
        w->gridAlbaranesDisponibles->setRowCount(0);
    }
    w->close();
}

// Copies of a typed label: a full sheet of 24 makes one page, a 25th opens the second; the menus
// open the window by its registered name.
TEST_F(EtiquetasPdf, EtiquetasDeTextoLlenanLaHoja)
{
    registra_ventanas_informes();
    ASSERT_TRUE(servicios::ventana_registrada(QStringLiteral("frmEtiquetas")));
    ASSERT_TRUE(servicios::ventana_registrada(QStringLiteral("frmEtiquetasArticulos")));
    auto w = abre<frmEtiquetas>(QStringLiteral("Solo"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle().toStdString(), "Etiquetas");
    EXPECT_FALSE(w->bdCampo[1]->isVisible());
    w->bdCampo[6]->setText(QStringLiteral("Feliz"));
    w->bdCampo[8]->setText(QStringLiteral("Navidad"));
    for (const auto &[copias, paginas] : {std::pair{24, 1}, std::pair{25, 2}}) {
        const QString pdf = carpeta.filePath(QStringLiteral("texto%1.pdf").arg(copias));
        impresion_prueba::salida_pdf(pdf);
        w->bdCampo[0]->setText(QString::number(copias));
        QTest::mouseClick(w->btnImprimir, Qt::LeftButton);
        EXPECT_EQ(impresion_prueba::paginas(), paginas) << copias;
        const QString texto = ejecuta(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_EQ(texto.count(QStringLiteral("Navidad")), copias);
    }
    w->close();
}

// A print killed midway leaves no PDF under its name; its temporary goes at the next print.
TEST_F(EtiquetasPdf, UnaImpresionMatadaNoDejaUnPdfAMedias)
{
    const QString pdf = carpeta.filePath(QStringLiteral("etiquetas.pdf"));
    OtroProceso hijo([&](const std::function<void(const QByteArray &)> &envia) {
        impresion_prueba::salida_pdf(pdf);
        envia(QByteArray::number(QCoreApplication::applicationPid()));
        imprime_etiquetas_texto({QStringLiteral("Feliz"), QStringLiteral("Navidad")}, 1000000, 1, 1);
        return 0;
    });
    const QString temporal = pdf + QLatin1Char('.') + QString::fromLatin1(hijo.linea()) + QStringLiteral(".tmp");
    QElapsedTimer reloj;
    reloj.start();
    while (QFileInfo(temporal).size() < 20000 && reloj.elapsed() < 20000)
        QThread::msleep(10);
    ASSERT_GE(QFileInfo(temporal).size(), 20000);   // pages are being written
    hijo.mata();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(QFile::exists(temporal));
    impresion_prueba::salida_pdf(pdf);
    imprime_etiquetas_texto({QStringLiteral("Feliz"), QStringLiteral("Navidad")}, 3, 1, 1);
    EXPECT_FALSE(QFile::exists(temporal));
    EXPECT_EQ(ejecuta(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).count(QStringLiteral("Navidad")), 3);
}

// A purchase document's lines: as many labels as each line's quantity shown with its decimals.
TEST_F(EtiquetasPdf, EtiquetasDeUnAlbaranDeCompra)
{
    articulo(QStringLiteral("T1"), QStringLiteral("Tornillo"));
    linea(QStringLiteral("Albaranes de Compra"), 100001, 1, QStringLiteral("T1"), 2.5, 1);
    linea(QStringLiteral("Albaranes de Compra"), 100001, 2, QStringLiteral("T1"), 2.999, 1);
    linea(QStringLiteral("Albaranes de Compra"), 100001, 3, QString(), 4, 0);   // a comment line
    QPointer<frmEtiquetasArticulos> w = new frmEtiquetasArticulos;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->tabla = QStringLiteral("Articulos");
    w->NombreDocumento = &schema::tipo_documento(schema::Tipo::AlbaranesCompra);
    w->setProperty("NumeroDocumento", QStringLiteral("0100001"));
    w->show();
    QTest::qWait(20);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->etiTitulo->text().toStdString(), "Etiquetas del Albarán de Compra número 0100001");
    EXPECT_FALSE(w->gridAlbaranesDisponibles->isVisible());
    w->optModelo[4]->setChecked(true);
    const QString pdf = carpeta.filePath(QStringLiteral("compra.pdf"));
    impresion_prueba::salida_pdf(pdf);
    QTest::mouseClick(w->btnImprimir, Qt::LeftButton);
    const QString texto = ejecuta(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_EQ(texto.count(QStringLiteral("Ref: T1")), 5) << texto.toStdString();   // 2 for 2,5 and 3 for 2,999
    w->close();
}

// The article list waits for F5 (it needs a range): the status bar says so while it is empty.
// With no printer installed "Imprimir" says so and prints nothing, in both labels windows.
TEST_F(EtiquetasPdf, LaListaQueEsperaF5LoDiceYSinImpresoraSeAvisa)
{
    articulo(QStringLiteral("A1"), QStringLiteral("Tornillo"));
    QLabel panel;
    establece_panel_mensaje(&panel);
    auto w = abre<frmEtiquetasArticulos>(QStringLiteral("Articulos"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->gridAlbaranesDisponibles->rowCount(), 0);
    EXPECT_EQ(texto_mensaje(), QStringLiteral("  F5 Actualiza Lista de Artículos"));
    w->bdCampo[1]->setFocus();
    QTest::keyClicks(w->bdCampo[1], QStringLiteral("A1"));
    w->bdCampo[2]->setFocus();
    EXPECT_EQ(texto_mensaje(), QStringLiteral("  F5 Actualiza Lista de Artículos"));   // still empty
    QTest::keyClicks(w->bdCampo[2], QStringLiteral("A1"));
    QTest::keyClick(w->bdCampo[2], Qt::Key_F5);
    EXPECT_EQ(w->gridAlbaranesDisponibles->rowCount(), 1);
    EXPECT_EQ(texto_mensaje(), QString());

    if (hay_impresora()) {
        w->close();
        establece_panel_mensaje(nullptr);
        GTEST_SKIP() << "a printer is installed";
    }
    QTest::mouseClick(w->btnAgregarTodos, Qt::LeftButton);
    ASSERT_EQ(w->gridAlbaranesSeleccionados->rowCount(), 1);
    mensajes_prueba::limpia();
    QTest::mouseClick(w->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, QStringLiteral("No existe ninguna impresora instalada en este equipo."));
    w->close();

    auto t = abre<frmEtiquetas>(QStringLiteral("Clientes"));
    ASSERT_TRUE(t);
    cliente(1, QStringLiteral("Alfa"));
    t->bdCampo[1]->setText(QStringLiteral("1"));
    t->bdCampo[2]->setText(QStringLiteral("1"));
    mensajes_prueba::limpia();
    QTest::mouseClick(t->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, QStringLiteral("No existe ninguna impresora instalada en este equipo."));
    t->close();
    establece_panel_mensaje(nullptr);
}

// The article labels are of articles even when the window was opened naming no table: the range's
// descriptions and list come from the articles, and nothing is said of a table ''.
TEST_F(EtiquetasPdf, SinTablaLasEtiquetasSonDeArticulos)
{
    articulo(QStringLiteral("A1"), QStringLiteral("Tornillo"));
    auto w = abre<frmEtiquetasArticulos>(QString());
    ASSERT_TRUE(w);
    ASSERT_TRUE(prueba::activa_ventana(w));
    mensajes_prueba::limpia();
    w->bdCampo[1]->setFocus();
    QTest::keyClicks(w->bdCampo[1], QStringLiteral("A1"));
    w->bdCampo[2]->setFocus();
    QTest::keyClicks(w->bdCampo[2], QStringLiteral("ZZ"));
    w->bdCampo[1]->setFocus();
    QTest::keyClick(w->bdCampo[1], Qt::Key_F5);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty()) << mensajes_prueba::ultima().texto.toStdString();
    EXPECT_EQ(w->etiNombre[1]->text(), QStringLiteral("Tornillo"));
    EXPECT_EQ(w->etiNombre[2]->text(), MarcaNoExiste);
    EXPECT_EQ(w->gridAlbaranesDisponibles->rowCount(), 1);
    w->close();
}

// The bank disk's folder starts in the companies folder, not on a floppy drive.
TEST_F(EtiquetasPdf, LaCarpetaDelDiscoParaBancosEsLaDeLasEmpresas)
{
    settings::remove(QStringLiteral("Empresa"), QStringLiteral("CarpetaBanco"));
    auto t = abre<frmEtiquetas>(QStringLiteral("Recibos de Clientes"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->bdCampo[5]->text(), carpeta_empresas());
    t->close();
}

// The measures of the label options read what is typed or pasted as every figure box of three
// decimals does: a point is the keypad's comma, and what the box cannot take is refused in words,
// the box holding what it held, so that the sheet keeps its measure.
TEST_F(EtiquetasPdf, LabelMeasuresReadFiguresAsTheFigureBoxesDoAndKeepWhatTheyHeldOnARefusal)
{
    struct Caso {
        const char *texto;
        bool pegado;
        bool rechazado;
        const char *guardado;
    };
    const Caso casos[] = {
        {"12.5", false, false, "12,5"}, {"1.2.", false, true, "210"},   {"1,2,", false, true, "210"},
        {"1,5e3", true, true, "210"},   {"99,5", true, false, "99,5"}, {"1.234,5", true, true, "210"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        settings::write(QStringLiteral("Etiquetas"), QStringLiteral("EtiTamañoPagAncho"), QStringLiteral("210"));
        frmOpcionesEtiquetas d;
        d.show();
        ASSERT_TRUE(prueba::activa_ventana(&d));
        QLineEdit *caja = d.bdCampo[0];
        caja->setFocus();
        ASSERT_EQ(caja->text(), "210");
        caja->selectAll();
        servicios::mensajes_prueba::limpia();
        prueba::teclea_o_pega(caja, QString::fromUtf8(c.texto), c.pegado);
        EXPECT_EQ(servicios::mensajes_prueba::registro().size(), c.rechazado ? 1 : 0)
            << servicios::mensajes_prueba::ultima().texto.toStdString();
        if (c.rechazado) {
            EXPECT_EQ(caja->text(), "210");
        }
        QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
        EXPECT_EQ(settings::read(QStringLiteral("Etiquetas"), QStringLiteral("EtiTamañoPagAncho")), QString::fromUtf8(c.guardado));
    }
}

// Esc in the labels windows goes back one control, as every key-preview window of theirs; in the
// label options it is Cancel: the dialog closes and the sheet settings stay as they were.
TEST_F(EtiquetasPdf, EscEnLasOpcionesCierraSinGuardarYEnLaVentanaVuelveAtras)
{
    settings::write(QStringLiteral("Etiquetas"), QStringLiteral("EtiTamañoPagAncho"), QStringLiteral("210"));
    auto w = abre<frmEtiquetasArticulos>(QStringLiteral("Articulos"));
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->bdCampo[2]->setFocus();
    QTest::keyClick(w->bdCampo[2], Qt::Key_Escape);
    EXPECT_NE(QApplication::focusWidget(), w->bdCampo[2]);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // and forward again
    EXPECT_EQ(QApplication::focusWidget(), w->bdCampo[2]);

    frmOpcionesEtiquetas d(w);
    QTimer::singleShot(0, &d, [&d] {
        d.bdCampo[0]->setFocus();
        d.bdCampo[0]->selectAll();
        QTest::keyClicks(d.bdCampo[0], QStringLiteral("99"));
        QTest::keyClick(d.bdCampo[0], Qt::Key_Escape);
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(settings::read(QStringLiteral("Etiquetas"), QStringLiteral("EtiTamañoPagAncho")), QStringLiteral("210"));
    w->close();
}
