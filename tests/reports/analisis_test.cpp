// The sales analysis: its figures worked by hand, sums in the main currency, one query per
// document kind whatever the articles, and the rows of every company file.
#include "platform/db/database.h"
#include "reports/analisis.h"
#include "reports/frmSeleccionVentas.h"
#include "services/ventanas/listas.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "support/empresa_prueba.h"
#include "support/memoria_prueba.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTreeView>

using namespace informes;
using namespace servicios;

// Fixture for tests that run against an open company seeded with two customers, two articles and
// four documents. The customer range 1 to 1 takes in three of them: ticket 1, delivery note 5 and
// invoice 7, four lines in all. Delivery note 9 belongs to customer 2, so it turns up where no
// range is set. The expected figures in several tests are sums over these lines, so a change to
// the seed changes them too.
class Analisis : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the customers, articles and documents below are
        // stored in the company it prepares.
        EmpresaPrueba::SetUp();
        servicios::mensajes_prueba::activa();
        cliente(1, QStringLiteral("Alfa"));
        cliente(2, QStringLiteral("Beta"));
        articulo(QStringLiteral("A1"), QStringLiteral("Tornillo"));
        articulo(QStringLiteral("B2"), QStringLiteral("Tuerca"));
        const QDate dia(2024, 3, 1);
        // Within this lambda the parameter cliente is the customer number and hides the fixture
        // method of the same name. The last argument is the currency: 2 for documents in euros, 1
        // for pesetas.
        auto doc = [&](const char *tipo, qint32 n, qint32 cliente, int moneda) {
            cabecera(QString::fromUtf8(tipo), n, moneda, {{QStringLiteral("Fecha"), dia}, {QStringLiteral("Cliente"), cliente}});
        };
        doc("Tickets de Venta", 1, 1, 2);
        // The price of 121 includes 21% VAT, so the analysis shows 100,00 net. Two units give
        // 200,00, the cost is 2 x 50 = 100,00 and the profit 100,00.
        linea(QStringLiteral("Tickets de Venta"), 1, 1, QStringLiteral("A1"), 2, 121, 0, 21, 0, 50);
        doc("Albaranes de Venta", 5, 1, 2);
        // Three units at 10 less 10% give 27,00. The cost 1.333 shows whether figures are rounded
        // before they are multiplied: 3 x 1,33 = 3,99 is expected, where the unrounded cost would
        // give 4,00.
        linea(QStringLiteral("Albaranes de Venta"), 5, 1, QStringLiteral("A1"), 3, 10, 10, 0, 0, 1.333);
        linea(QStringLiteral("Albaranes de Venta"), 5, 2, QStringLiteral("B2"), 1, 5, 0, 0, 0, 0);
        doc("Facturas de Venta", 7, 1, 1);   // in pesetas
        // At 166.386 pesetas to the euro this is 100 euros. The row shows 16.639, without
        // decimals, while the subtotals and totals take it in as 100,00.
        linea(QStringLiteral("Facturas de Venta"), 7, 1, QStringLiteral("A1"), 1, 16638.6, 0, 0, 0, 0);
        doc("Albaranes de Venta", 9, 2, 2);   // another customer, out of the range
        linea(QStringLiteral("Albaranes de Venta"), 9, 1, QStringLiteral("A1"), 4, 1, 0, 0, 0, 0);
    }
    void TearDown() override
    {
        servicios::mensajes_prueba::activa(false);
        EmpresaPrueba::TearDown();
    }
    // The sales window on screen, its customer range 1 to 1 (or cliente to cliente) typed, after F5.
    QPointer<frmSeleccionVentas> ventas_del_cliente_1(const QString &cliente = QStringLiteral("1"))
    {
        // The window deletes itself once closed, so it is held through a QPointer, which turns
        // null at that moment instead of dangling. Callers check it before use and end with
        // close() rather than delete.
        QPointer<frmSeleccionVentas> w = new frmSeleccionVentas;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->tipo = QStringLiteral("Ventas");
        w->show();
        // Lets pending events run, so the window is laid out before clicks and keys are sent to
        // it. Those events could also close and delete it, which is why the pointer is tested
        // again before it is used.
        QTest::qWait(20);
        if (!w)
            return w;
        QTest::mouseClick(w->chkSeleccion[0], Qt::LeftButton);
        QTest::keyClicks(w->txtDesde[0], cliente);
        QTest::keyClicks(w->txtHasta[0], cliente);
        // The key goes to the list, which has to be filled by the time the call returns: the tests
        // read its model straight afterwards, with no further wait.
        QTest::keyClick(w->lvListados, Qt::Key_F5);
        return w;
    }
};

TEST_F(Analisis, VentasDeUnClienteConSubtotalesYSumas)
{
    QPointer<frmSeleccionVentas> w = ventas_del_cliente_1();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle().toStdString(), "Selección de Ventas");
    const QAbstractItemModel *m = w->lvListados->model();
    QStringList filas;
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList c;
        for (int k = 0; k < m->columnCount(); ++k)
            c << m->index(i, k).data().toString();
        filas << c.join(QLatin1Char('|'));
    }
    // Ticket prices without VAT; values as shown; the pesetas invoice shown in pesetas, summed in euros.
    const QStringList esperadas = {
        QStringLiteral("Tickets de Venta|1|01-03-2024|1 - Alfa||A1 - Tornillo|2,00|100,00|200,00|50,00|100,00|100,00"),
        QStringLiteral("Albaranes de Venta|5|01-03-2024|1 - Alfa||A1 - Tornillo|3,00|10,00|27,00|1,33|3,99|23,01"),
        QStringLiteral("Facturas de Venta|7|01-03-2024|1 - Alfa||A1 - Tornillo|1,00|16.639|16.639|0|0|16.639"),
        QString::fromUtf8("Subtotal Artículo:|||||A1 - Tornillo|6,00||327,00||103,99|223,01"),
        QStringLiteral("Albaranes de Venta|5|01-03-2024|1 - Alfa||B2 - Tuerca|1,00|5,00|5,00|0,00|0,00|5,00"),
        QString::fromUtf8("Subtotal Artículo:|||||B2 - Tuerca|1,00||5,00||0,00|5,00"),
    };
    EXPECT_EQ(filas.join(QLatin1Char('\n')).toStdString(), esperadas.join(QLatin1Char('\n')).toStdString());
    // The totals add the article subtotals, so that no line counts twice: quantity 6 + 1 = 7,
    // amount 327 + 5 = 332, cost 103,99 + 0 and profit 223,01 + 5 = 228,01.
    EXPECT_EQ(w->etiNombre50[0]->text().toStdString(), "7,00");
    EXPECT_EQ(w->etiNombre50[1]->text().toStdString(), "332,00");
    EXPECT_EQ(w->etiNombre50[2]->text().toStdString(), "103,99");
    EXPECT_EQ(w->etiNombre50[3]->text().toStdString(), "228,01");
    // The count is of lines, not of distinct documents: delivery note 5 counts twice, once for
    // each article, and the two subtotal rows are left out.
    EXPECT_EQ(w->etiCampo5->text().toStdString(), "Documentos listados: 4");
    EXPECT_TRUE(fila_seleccionada(w->lvListados, m->index(3, 0)));
    EXPECT_FALSE(fila_seleccionada(w->lvListados, m->index(2, 0)));
    // The subtotal rows painted as selected, the lines as not.
    QTreeView *l = w->lvListados;
    // The viewport is grabbed, not the whole view, because visualRect gives viewport coordinates.
    // With the header in the picture, each sample would land on the wrong row.
    const QImage imagen = l->viewport()->grab().toImage();
    // Takes the background colour one pixel in from the left edge of the row's first cell, at mid
    // height, to keep clear of the text. Rows 2 and 4 are lines, 3 and 5 subtotals.
    auto fondo = [&](int fila) {
        const QRect r = l->visualRect(m->index(fila, 0));
        return imagen.pixelColor(r.left() + 1, r.center().y());
    };
    EXPECT_EQ(fondo(2), fondo(4));
    EXPECT_EQ(fondo(3), fondo(5));
    EXPECT_NE(fondo(3), fondo(2));
    w->close();
}

// Every article: each one's lines by document kind, then by number down; a line's code matches
// its article whatever the case of its letters; a line of no article is left out.
TEST_F(Analisis, AbreConElTamanoDeLaPantallaMenosSusMargenes)
{
    QPointer<frmSeleccionVentas> w = ventas_del_cliente_1();
    ASSERT_TRUE(w);
    const QRect pantalla = w->screen()->geometry();
    // Both divisions are between integers, so the margins are 13 and 126 pixels: a 1920 x 1080
    // screen gives a window of 1907 x 954, its frame included.
    EXPECT_EQ(w->frameGeometry().size(), QSize(pantalla.width() - 200 / 15, pantalla.height() - 1900 / 15));
    w->close();
}

// Calls the selection directly, with no window and no range, so customer 2 comes in as well.
// Article A1 then adds up to 2 + 4 + 1 + 3 + 1 = 11, with the line written as "a1" counted and the
// "ALBARA5" line adding nothing. Delivery note 9 comes before 5, and its own two lines stay in
// line order.
TEST_F(Analisis, TodosLosArticulosEnSuOrden)
{
    linea(QStringLiteral("Albaranes de Venta"), 9, 2, QStringLiteral("a1"), 1, 1);
    linea(QStringLiteral("Facturas de Venta"), 7, 2, QStringLiteral("ALBARA5"), 1, 32);
    const ResultadoAnalisis r = selecciona_ventas({});
    QStringList filas;
    for (const FilaAnalisis &f : r.filas) {
        // Cells are formatted on request from the row's stored values. Those compared are the
        // document kind (0), the number (1), the article (5) and the quantity (6).
        const QStringList c = r.celdas(f);
        filas << c.value(0) + QLatin1Char('|') + c.value(1) + QLatin1Char('|') + c.value(5) + QLatin1Char('|') + c.value(6);
    }
    const QStringList esperadas = {
        QStringLiteral("Tickets de Venta|1|A1 - Tornillo|2,00"),
        QStringLiteral("Albaranes de Venta|9|A1 - Tornillo|4,00"),
        QStringLiteral("Albaranes de Venta|9|A1 - Tornillo|1,00"),
        QStringLiteral("Albaranes de Venta|5|A1 - Tornillo|3,00"),
        QStringLiteral("Facturas de Venta|7|A1 - Tornillo|1,00"),
        QString::fromUtf8("Subtotal Artículo:||A1 - Tornillo|11,00"),
        QStringLiteral("Albaranes de Venta|5|B2 - Tuerca|1,00"),
        QString::fromUtf8("Subtotal Artículo:||B2 - Tuerca|1,00"),
    };
    EXPECT_EQ(filas.join(QLatin1Char('\n')).toStdString(), esperadas.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(r.subtotales, 2);
}

// Two articles or twenty: the same statements, one per document kind.
TEST_F(Analisis, UnaConsultaPorClaseDeDocumento)
{
    // Runs one unrestricted selection and returns how many statements it sent through the open
    // database. A new counter for each call keeps the runs apart.
    auto sentencias = [&]() {
        SeleccionAnalisis s;
        prueba::CuentaSentencias cuenta(*bd);
        selecciona_ventas(s);
        return cuenta.total();
    };
    // This count is thrown away, so that work done just once, on a first run, does not enter the
    // figure used for comparison.
    sentencias();
    const int pocos = sentencias();
    // Brings the articles from two to twenty, each new one with a document and a line of its own.
    // A query per article or per document would raise the count.
    for (int i = 0; i < 18; ++i) {
        const QString ref = QStringLiteral("X%1").arg(i);
        articulo(ref, ref);
        cabecera(QStringLiteral("Albaranes de Venta"), 100 + i, 2, {{QStringLiteral("Cliente"), 1}});
        linea(QStringLiteral("Albaranes de Venta"), 100 + i, 1, ref, 1, 1);
    }
    EXPECT_EQ(sentencias(), pocos);
}

// Every company file: each row names its company; the open company's names serve them all.
TEST_F(Analisis, OtrasEmpresasConSuColumna)
{
    // The second company gets no customers, and its article has no description. The names expected
    // below, Alfa and Tornillo, can therefore come from the open company alone.
    const QString ruta = crea_empresa(QStringLiteral("02.MDB"));
    {
        auto otra = db::Database::open(ruta);
        inserta(*otra, QStringLiteral("Datos Empresa"), {{QStringLiteral("Codigo"), QStringLiteral("02")},
                                                         {QStringLiteral("Nombre"), QStringLiteral("Segunda")}});
        inserta(*otra, QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("A1")}});
        inserta(*otra, QStringLiteral("Cabecera Albaranes de Venta"),
                {{QStringLiteral("Numero"), 3}, {QStringLiteral("Moneda"), 2}, {QStringLiteral("Cliente"), 1}});
        inserta(*otra, QStringLiteral("Lineas Albaranes de Venta"),
                {{QStringLiteral("Numero"), 3}, {QStringLiteral("Linea"), 1}, {QStringLiteral("Articulo"), QStringLiteral("A1")},
                 {QStringLiteral("Cantidad"), 1.0f}, {QStringLiteral("Precio"), 2.0f}});
    }
    SeleccionAnalisis s;
    s.articulo = std::make_pair(QStringLiteral("A1"), QStringLiteral("A1"));
    // The one clause names the second file, so the open company's four lines of A1 stay out. What
    // remains is one line of 1 x 2,00 and its subtotal, hence two rows and an amount of 2.
    s.clausulas = {QStringLiteral(" IN 02.MDB ")};
    const ResultadoAnalisis r = selecciona_ventas(s);
    ASSERT_EQ(r.filas.size(), 2u);
    EXPECT_TRUE(r.con_empresa);
    const QStringList celdas = r.celdas(r.filas[0]);
    EXPECT_EQ(celdas.value(3).toStdString(), "1 - Alfa");
    EXPECT_EQ(celdas.value(5).toStdString(), "A1 - Tornillo");
    EXPECT_TRUE(celdas.last().contains(QStringLiteral("Segunda"))) << celdas.last().toStdString();
    EXPECT_DOUBLE_EQ(r.importe, 2.0);
}

// A row of another company's file names that company instead of opening the open company's
// document of the same number.
TEST_F(Analisis, UnaFilaDeOtraEmpresaDiceDeQueEmpresaEs)
{
    const QString ruta = crea_empresa(QStringLiteral("02.MDB"));
    {
        auto otra = db::Database::open(ruta);
        inserta(*otra, QStringLiteral("Datos Empresa"), {{QStringLiteral("Codigo"), QStringLiteral("02")},
                                                         {QStringLiteral("Nombre"), QStringLiteral("Segunda")}});
        inserta(*otra, QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("A1")}});
        // Number 5 is also a delivery note of the open company, so opening by kind and number
        // alone would bring up the wrong document.
        inserta(*otra, QStringLiteral("Cabecera Albaranes de Venta"),
                {{QStringLiteral("Numero"), 5}, {QStringLiteral("Moneda"), 2}, {QStringLiteral("Cliente"), 1},
                 {QStringLiteral("Fecha"), QDate(2024, 3, 1)}});
        inserta(*otra, QStringLiteral("Lineas Albaranes de Venta"),
                {{QStringLiteral("Numero"), 5}, {QStringLiteral("Linea"), 1}, {QStringLiteral("Articulo"), QStringLiteral("A1")},
                 {QStringLiteral("Cantidad"), 1.0f}, {QStringLiteral("Precio"), 2.0f}});
    }
    QPointer<frmSeleccionVentas> w = new frmSeleccionVentas;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->tipo = QStringLiteral("Ventas");
    w->show();
    QTest::qWait(20);
    ASSERT_TRUE(w);
    QTest::mouseClick(w->chkIncluir, Qt::LeftButton);
    QTest::keyClick(w->lvListados, Qt::Key_F5);
    const QAbstractItemModel *m = w->lvListados->model();
    // The company is the last column when other companies are included. The loop below stops at
    // the first row that names the second one, and fila stays at -1 if there is none.
    const int empresa = m->columnCount() - 1;
    int fila = -1;
    for (int i = 0; i < m->rowCount() && fila < 0; ++i)
        if (m->index(i, empresa).data().toString().contains(QStringLiteral("Segunda")))
            fila = i;
    ASSERT_GE(fila, 0);
    // Clears the messages recorded so far, so that the one read below comes from the double click.
    servicios::mensajes_prueba::limpia();
    // A real double click moves the current row before the signal is sent. Emitting the signal by
    // hand does not, so the row is set first.
    w->lvListados->setCurrentIndex(m->index(fila, 0));
    emit w->lvListados->doubleClicked(m->index(fila, 0));
    ASSERT_FALSE(servicios::mensajes_prueba::registro().isEmpty());
    const QString texto = servicios::mensajes_prueba::ultima().texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Este documento pertenece a la empresa "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Segunda"))) << texto.toStdString();
    w->close();
}

// A click on a header after a run sorts the list by the column's texts, the subtotal rows keeping
// their mark; the text file follows that order, and a click selects one row alone for F9.
TEST_F(Analisis, OrdenaExportaEImprimeLaSeleccion)
{
    QPointer<frmSeleccionVentas> w = ventas_del_cliente_1();
    ASSERT_TRUE(w);
    QTreeView *l = w->lvListados;
    const QAbstractItemModel *m = l->model();
    QHeaderView *h = l->header();
    // Column 6 is the quantity. Rows with equal texts keep their earlier order, so the three at
    // 1,00 stay as invoice, delivery note, subtotal. The marks travel with their rows: the
    // subtotals move from positions 3 and 5 to 5 and 2.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(6) + 5, h->height() / 2));
    QStringList filas;
    for (int i = 0; i < m->rowCount(); ++i)
        filas << m->index(i, 0).data().toString() + QLatin1Char('|') + m->index(i, 6).data().toString() +
                     (fila_seleccionada(l, m->index(i, 0)) ? QStringLiteral("*") : QString());
    EXPECT_EQ(filas.join(QLatin1Char('\n')).toStdString(),
              QString::fromUtf8("Facturas de Venta|1,00\nAlbaranes de Venta|1,00\nSubtotal Artículo:|1,00*\n"
                                "Tickets de Venta|2,00\nAlbaranes de Venta|3,00\nSubtotal Artículo:|6,00*")
                  .toStdString());

    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("analisis.txt"));
    w->exporta_en(ruta);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is Latin-1 with CRLF line ends, and the accent in "Artículo" depends on reading it
    // that way. Ten heading lines come first, so the six rows fill indexes 10 to 15. The text ends
    // in a line break, which leaves an empty last piece, so the closing count is at size - 2.
    const QStringList lineas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GT(lineas.size(), 16);
    EXPECT_TRUE(lineas[10].startsWith(QStringLiteral("Facturas de Venta"))) << lineas[10].toStdString();
    EXPECT_TRUE(lineas[12].startsWith(QString::fromUtf8("Subtotal Artículo:"))) << lineas[12].toStdString();
    EXPECT_EQ(lineas.value(lineas.size() - 2).toStdString(), "Documentos listados: 4");

    // After the sort, row 3 is the ticket. A plain click replaces the whole selection, subtotal
    // marks included, so F9 has that row alone to print.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(m->index(3, 0)).center());
    for (int i = 0; i < m->rowCount(); ++i)
        EXPECT_EQ(fila_seleccionada(l, m->index(i, 0)), i == 3) << i;
    const QString pdf = dir.filePath(QStringLiteral("seleccion.pdf"));
    impresion_prueba::salida_pdf(pdf);
    QTest::keyClick(l, Qt::Key_F9);
    impresion_prueba::salida_pdf(QString());
    QProcess p;
    // Needs the pdftotext program on the machine; "-" sends the text to standard output. If it
    // cannot start, waitForFinished returns false and the test fails there.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Tickets de Venta"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Subtotal"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Albaranes"))) << texto.toStdString();
    w->close();
}

// The rows of a run are held as numbers, formatted when shown: the window's list of a few
// thousand lines holds under 200 bytes a row.
TEST_F(Analisis, UnaFilaOcupaMenosDe200Bytes)
{
    // Gives 6000 lines in 600 documents of ten. The article index wraps at 2000, so each new
    // article appears three times, in documents 200 apart, and gets a subtotal row too.
    constexpr int articulos = 2000, por_documento = 10, lineas = 3 * articulos;
    {
        db::Transaction t(*bd);
        for (int a = 0; a < articulos; ++a)
            articulo(QStringLiteral("REF%1").arg(a, 6, 10, QLatin1Char('0')), QStringLiteral("Artículo de prueba %1").arg(a));
        for (int d = 0; d < lineas / por_documento; ++d) {
            cabecera(QStringLiteral("Albaranes de Venta"), 1000 + d, 2,
                     {{QStringLiteral("Fecha"), QDate(2024, 3, 1)}, {QStringLiteral("Cliente"), 1 + d % 2},
                      {QStringLiteral("Maquina"), QStringLiteral("MAQ%1").arg(d % 50)}});
            for (int n = 0; n < por_documento; ++n) {
                const int a = (d * por_documento + n) % articulos;
                linea(QStringLiteral("Albaranes de Venta"), 1000 + d, n + 1,
                      QStringLiteral("REF%1").arg(a, 6, 10, QLatin1Char('0')), 1 + n, 2.5, 0, 0, 0, 1.25);
            }
        }
        t.commit();
    }
    // A run of no rows reads every line once: the engine's caches are filled before the count.
    QPointer<frmSeleccionVentas> w = ventas_del_cliente_1(QStringLiteral("99"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->lvListados->model()->rowCount(), 0);
    // A second click on the box lifts the customer range, so the next run lists every customer. It
    // is done before the first memory reading to keep its cost out of the measure.
    QTest::mouseClick(w->chkSeleccion[0], Qt::LeftButton);
    const size_t antes = prueba::bytes_en_uso();
    QTest::keyClick(w->lvListados, Qt::Key_F5);
    const size_t despues = prueba::bytes_en_uso();
    const int filas = w->lvListados->model()->rowCount();
    ASSERT_GT(filas, lineas);
    // Both readings are unsigned, so they are converted before subtracting: a drop in memory then
    // gives a negative figure instead of a huge one. The divisor includes the subtotal rows, which
    // take up memory as well.
    const double por_fila = (double(despues) - double(antes)) / filas;
    RecordProperty("bytes_por_fila", int(por_fila));
    EXPECT_LT(por_fila, 200.0) << filas << " filas";
    w->close();
}
