// The listing window: a listing with a range, an order and a calculated column to a text file,
// and calculated columns worked out with the same grouped queries whatever the rows.
#include "reports/frmListados.h"
#include "reports/ventanas/informes_numerados.h"
#include "reports/listado.h"
#include "schema/tipos_documento.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/impresora_aplicacion.h"
#include "services/mensajes.h"
#include "support/empresa_prueba.h"
#include "support/memoria_prueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

using namespace informes;
using servicios::G;
namespace impresion_prueba = servicios::impresion_prueba;
using servicios::fecha_cero;
using servicios::formatea;

namespace {

// The table, the second table and the report number are set before show(), so the window has them
// when it opens. A modelo of 0 means no numbered report. The window deletes itself on close, and
// the QPointer then turns null instead of dangling; callers check it before use.
QPointer<frmListados> abre_listado(const QString &tabla, const QString &tabla2 = QString(), long modelo = 0)
{
    QPointer<frmListados> w = new frmListados;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->tabla = tabla;
    w->tabla2 = tabla2;
    w->modelo = modelo;
    w->show();
    QTest::qWait(20);
    return w;
}

void elige(frmListados &w, const QStringList &campos)
{
    for (const QString &c : campos) {
        // Exactly one entry must carry the name. The assertion leaves only this helper, so after a
        // failure here the calling test goes on with fewer columns chosen.
        const auto items = w.listaCampos->findItems(c, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << c.toStdString();
        items.front()->setSelected(true);
    }
}

} // namespace

class Listados : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        // From here messages go to a register that tests can read. The mode is switched off again
        // before the base class tears down, the reverse of this order.
        servicios::mensajes_prueba::activa();
    }
    void TearDown() override
    {
        servicios::mensajes_prueba::activa(false);
        EmpresaPrueba::TearDown();
    }
    // Alfa with an invoice of 100, Beta with two of 300 and 40, Gamma with none.
    void tres_clientes_dos_con_facturas()
    {
        cliente(1, QStringLiteral("Alfa"));
        cliente(2, QStringLiteral("Beta"));
        cliente(3, QStringLiteral("Gamma"));
        const QDate dia(2024, 5, 2);
        documento(QStringLiteral("Facturas de Venta"), 1, dia, QStringLiteral("Cliente"), 1, {{QString(), 1, 100}});
        // Two units at 150 make the invoice of 300. Beta then totals 340 against Alfa's 100, so a
        // ranking by amount puts code 2 before code 1 and cannot be mistaken for the order of
        // codes.
        documento(QStringLiteral("Facturas de Venta"), 2, dia, QStringLiteral("Cliente"), 2, {{QString(), 2, 150}});
        documento(QStringLiteral("Facturas de Venta"), 3, dia, QStringLiteral("Cliente"), 2, {{QString(), 1, 40}});
    }
    bool existe(int codigo) { return bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Clientes\" WHERE \"Codigo\" = ?"), {codigo}).toInt() > 0; }
};

TEST_F(Listados, RangoOrdenYCalculadoAFicheroDeTexto)
{
    // Codes and names run in different orders, so range and sorting are proved separately. Aaron
    // (5) would head the list and Delta (1) would appear in it if the range 2 to 4 were ignored.
    cliente(1, QStringLiteral("Delta"));
    cliente(2, QStringLiteral("Gamma"));
    cliente(3, QStringLiteral("Alfa"));
    cliente(4, QStringLiteral("Beta"));
    cliente(5, QStringLiteral("Aaron"));
    const QDate dia(2024, 3, 1);
    // Gamma gets two invoices, Beta one and Alfa none, so the calculated column has to show 2, 1
    // and also a plain 0.
    documento(QStringLiteral("Facturas de Venta"), 1, dia, QStringLiteral("Cliente"), 2, {{QString(), 1, 10}});
    documento(QStringLiteral("Facturas de Venta"), 2, dia, QStringLiteral("Cliente"), 2, {{QString(), 1, 20}});
    documento(QStringLiteral("Facturas de Venta"), 3, dia, QStringLiteral("Cliente"), 4, {{QString(), 1, 5}});
    auto w = abre_listado(QStringLiteral("Clientes"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle().toStdString(), "Listado de Clientes");
    elige(*w, {QStringLiteral("Razon Social"), QString::fromUtf8("Nº Total Facturas")});
    // Ticking the box brings up the two bound fields, which must be visible before keys are typed
    // into them. The range starts on Codigo, so no field is picked here.
    QTest::mouseClick(w->chkSeleccion[0], Qt::LeftButton);
    ASSERT_TRUE(w->txtDesde[0]->isVisible());
    EXPECT_EQ(w->comSeleccion[0]->currentText().toStdString(), "Codigo");
    QTest::keyClicks(w->txtDesde[0], QStringLiteral("2"));
    QTest::keyClicks(w->txtHasta[0], QStringLiteral("4"));
    w->comOrden->setCurrentText(QStringLiteral("Razon Social"));
    // F5 on the field list runs the listing.
    QTest::keyClick(w->listaCampos, Qt::Key_F5);
    ASSERT_EQ(w->lvListados->model()->rowCount(), 3);
    EXPECT_EQ(w->etiCampo[5]->text().toStdString(), "Clientes listados: 3");
    const QString ruta = carpeta.filePath(QStringLiteral("Listado de Clientes.txt"));
    w->exporta_en(ruta);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The accented characters looked for have the same byte in Latin-1 and in the Windows code
    // page, so either decoding reads them alike.
    const QStringList lineas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lineas.size(), 16);
    EXPECT_EQ(lineas.at(1).toStdString(), "    Listado de Clientes");
    // Customers 2 to 4 by name, with their invoices counted; the count as the footer.
    const QStringList esperadas = {QString::fromUtf8("Codigo   Razon Social     Nº Total Facturas"), QString(),
                                   QStringLiteral("3        Alfa                             0"),
                                   QStringLiteral("4        Beta                             1"),
                                   QStringLiteral("2        Gamma                            2"), QString(),
                                   QStringLiteral("Clientes listados: 3"), QString()};
    // mid(8) runs to the end of the file, so an extra line after the footer would fail too.
    EXPECT_EQ(lineas.mid(8).join(QLatin1Char('|')).toStdString(), esperadas.join(QLatin1Char('|')).toStdString());
    w->close();
}

// Two calculated columns over 3 or over 30 customers take the same statements: grouped queries.
TEST_F(Listados, AbreConElTamanoDeLaPantallaMenosSusMargenes)
{
    QPointer<frmListados> w = abre_listado(QStringLiteral("Clientes"));
    ASSERT_TRUE(w);
    const QRect pantalla = w->screen()->geometry();
    // Both divisions are of integers: 200 / 15 is 13 and 1900 / 15 is 126, so a screen of 1920 by
    // 1080 asks for a window of 1907 by 954, frame included.
    EXPECT_EQ(w->frameGeometry().size(), QSize(pantalla.width() - 200 / 15, pantalla.height() - 1900 / 15));
    w->close();
}

TEST_F(Listados, CalculadosConConsultasAgrupadas)
{
    // Adds just the customers not yet there, so successive calls with 2, 3 and 30 grow the same
    // table. The range ends at the number asked for, and the listing must return that many rows.
    auto sentencias = [&](int clientes) {
        for (int i = 1; i <= clientes; ++i)
            if (!existe(i))
                cliente(i, QStringLiteral("C%1").arg(i));
        DefinicionListado d;
        d.tabla = QStringLiteral("Clientes");
        d.elegidos = {QStringLiteral("Razon Social"), QStringLiteral("Saldo Actual"), QString::fromUtf8("Nº Total Facturas")};
        d.rangos.push_back({QStringLiteral("Codigo"), QStringLiteral("1"), QString::number(clientes)});
        d.orden = QStringLiteral("Codigo");
        d.sumas = true;
        // The counter starts after the inserts and is read right after the listing, so that it
        // counts the listing's statements alone.
        prueba::CuentaSentencias cuenta(*bd);
        const ResultadoListado r = ejecuta_listado(d);
        EXPECT_EQ(int(r.filas.size()), clientes);
        return cuenta.total();
    };
    // The first run reads what the connection keeps afterwards; over two customers, since one
    // customer's balance alone takes a query of its own.
    sentencias(2);
    // Three customers against thirty: a query per row would add 27 statements to the second count,
    // and the equality below would fail.
    const int pocos = sentencias(3);
    EXPECT_EQ(pocos, sentencias(30));
    EXPECT_LT(pocos, 30);
}

TEST_F(Listados, LimitesYCamposErroneosSonErrores)
{
    cliente(1, QStringLiteral("Alfa"));
    DefinicionListado d;
    d.tabla = QStringLiteral("Clientes");
    d.elegidos = {QStringLiteral("Razon Social")};
    d.orden = QStringLiteral("Codigo");
    // A range with an upper bound and no lower one is refused, not read as open on that side.
    d.rangos.push_back({QStringLiteral("Codigo"), QString(), QStringLiteral("5")});
    EXPECT_THROW(ejecuta_listado(d), db::Error);
    // "A'" sorts before "Alfa", so the customer falls inside the range. Had the quote ended a
    // literal in the statement, the call would throw instead of returning one row.
    d.rangos = {{QStringLiteral("Razon Social"), QStringLiteral("A'"), QStringLiteral("Z")}};
    EXPECT_EQ(ejecuta_listado(d).filas.size(), 1u);   // a quote is a plain character of the bound
    // The range left from the step above is valid, so the error can only come from the order,
    // which must name a field.
    d.orden = QStringLiteral("Codigo\" ; DROP");
    EXPECT_THROW(ejecuta_listado(d), db::Error);
    // An impossible date in a date range is said as one.
    d.orden = QStringLiteral("Codigo");
    for (const char *fecha : {"31-02-2026", "32-01-2026", "ayer"}) {
        // The lower bound is a good date, which leaves the upper one as the sole cause. "ayer"
        // fails as well: a plain word is no date here.
        d.rangos = {{QStringLiteral("Antiguedad"), QStringLiteral("01-01-2026"), QString::fromLatin1(fecha)}};
        try {
            ejecuta_listado(d);
            ADD_FAILURE() << fecha;
        } catch (const db::Error &e) {
            // Comparing the text keeps an error of another kind, such as one from the database
            // itself, from passing as the expected one.
            EXPECT_EQ(e.text(), "Fecha incorrecta.") << fecha;
        }
    }
}

namespace {

// One string per row in the order shown, cells joined by a bar; a cell without a value leaves an
// empty piece, so the positions of the columns hold.
QStringList filas(const QTreeView *l)
{
    const QAbstractItemModel *m = l->model();
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList c;
        for (int k = 0; k < m->columnCount(); ++k)
            c << m->index(i, k).data().toString();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

} // namespace

// Articles below their minimum stock: the report's own condition beside its family range.
TEST_F(Listados, InformeArticulosBajoMinimo)
{
    // A has 1 against a minimum of 5 and C has 0 against 2, so both are listed; B has 10 against 5
    // and stays out. The families 1 and 3 lie inside the range that the report presets, so only
    // the stock condition removes a row.
    articulo(QStringLiteral("A"), QStringLiteral("Arandela"), {{QStringLiteral("Stock"), 1.0}, {QStringLiteral("Stock Minimo"), 5.0}, {QStringLiteral("Familia"), 1}});
    articulo(QStringLiteral("B"), QStringLiteral("Broca"), {{QStringLiteral("Stock"), 10.0}, {QStringLiteral("Stock Minimo"), 5.0}, {QStringLiteral("Familia"), 1}});
    articulo(QStringLiteral("C"), QStringLiteral("Clavo"), {{QStringLiteral("Stock"), 0.0}, {QStringLiteral("Stock Minimo"), 2.0}, {QStringLiteral("Familia"), 3}});
    auto w = abre_listado(QStringLiteral("Articulos"), QString(), 8105);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle().toStdString(), "Artículos bajo mínimo por Familia");
    EXPECT_TRUE(w->chkSeleccion[0]->isChecked());
    EXPECT_EQ(w->txtHasta[0]->text().toStdString(), "99");
    // No column is chosen by the test: the report has already selected its own.
    QTest::keyClick(w->listaCampos, Qt::Key_F5);
    const QStringList r = filas(w->lvListados);
    ASSERT_EQ(r.size(), 2) << r.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("A|Arandela|1 - "))) << r[0].toStdString();
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("C|Clavo|3 - "))) << r[1].toStdString();
    EXPECT_TRUE(r[0].contains(QStringLiteral("|1,00|5,00|"))) << r[0].toStdString();
    // A click on a header after the run still sorts: the stock column ascending.
    const int stock = int(r[0].split(QLatin1Char('|')).indexOf(QStringLiteral("1,00")));
    QHeaderView *h = w->lvListados->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(stock) + 5, h->height() / 2));
    const QStringList ordenadas = filas(w->lvListados);
    ASSERT_EQ(ordenadas.size(), 2);
    // Ascending stock puts C with 0,00 ahead of A with 1,00, the reverse of the first order, so a
    // click that did nothing would be noticed.
    EXPECT_TRUE(ordenadas[0].startsWith(QStringLiteral("C|"))) << ordenadas[0].toStdString();
    w->close();
}

// The customers who buy most: ranked by their invoices, highest first, those without left out.
TEST_F(Listados, InformeClientesQueMasCompran)
{
    tres_clientes_dos_con_facturas();
    auto w = abre_listado(QStringLiteral("Clientes"), QString(), 8902);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle().toStdString(), "Clientes que más compran");
    // The report brings its own ranking, so the choice of order is locked, and its sums are
    // switched on without a click.
    EXPECT_FALSE(w->comOrden->isEnabled());
    EXPECT_TRUE(w->chkSumas->isChecked());
    QTest::keyClick(w->listaCampos, Qt::Key_F5);
    // Gamma has no invoice and must not appear. The amounts come padded with zeros to nine digits
    // before the comma.
    EXPECT_EQ(filas(w->lvListados).join(QLatin1Char('\n')).toStdString(),
              QString::fromUtf8("2|Beta|2|000000340,00\n1|Alfa|1|000000100,00").toStdString());
    EXPECT_EQ(w->etiCampo[5]->text().toStdString(), "Clientes listados: 2");
    // value(1) gives an empty string if the sums list has fewer rows, so the test fails instead of
    // reading past the end. The figures are 2 + 1 invoices and 340 + 100.
    EXPECT_EQ(filas(w->lvSumas).value(1).toStdString(), "||3,00|440,00");   // invoices counted, amounts summed
    w->close();
}

TEST(InformesNumerados, TextosDelDia)
{
    // The month is written without a leading zero for the first and last day but with one for
    // yesterday. The dates of 2016 cross a leap February: its last day is the 29th, and the day
    // before 1 March is that same one.
    EXPECT_EQ(texto_informe(QStringLiteral("{primero}"), QDate(2015, 6, 15), QString()).toStdString(), "01-6-2015");
    EXPECT_EQ(texto_informe(QStringLiteral("{ultimo}"), QDate(2016, 2, 3), QString()).toStdString(), "29-2-2016");
    EXPECT_EQ(texto_informe(QStringLiteral("{ayer}"), QDate(2016, 3, 1), QString()).toStdString(), "29-02-2016");
    // "{tabla2:1}" leaves only the first word of the second table's name.
    EXPECT_EQ(texto_informe(QStringLiteral("Beneficio obtenido en {tabla2:1}"), QDate(2016, 3, 1),
                            QStringLiteral("Albaranes de Venta")).toStdString(), "Beneficio obtenido en Albaranes");
    // The count is fixed on purpose of the check: adding or removing a report means changing this
    // number too.
    EXPECT_EQ(informes_definidos().size(), 51u);
}

// Every report opens on its table, its preset columns offered by the template, and runs.
TEST_F(Listados, CadaInformeAbreYSeEjecuta)
{
    for (const Informe &i : informes_definidos()) {
        // Puts the report's number into every failure message of this round; without it nothing
        // would tell which report failed.
        SCOPED_TRACE(i.numero);
        servicios::mensajes_prueba::limpia();   // what earlier tests of this process left
        auto w = abre_listado(i.tabla, i.tabla2, i.numero);
        ASSERT_TRUE(w);
        int marcados = 0;
        for (int k = 0; k < w->listaCampos->count(); ++k)
            marcados += w->listaCampos->item(k)->isSelected();
        // A preset column that the template does not offer cannot be selected, so it shows up here
        // as a count that is too low.
        EXPECT_EQ(marcados, i.campos.size());
        w->ejecuta_listado();
        // The test adds no records of its own, so this shows that each report runs without raising
        // a message, not that its figures are right.
        EXPECT_TRUE(servicios::mensajes_prueba::registro().isEmpty())
            << servicios::mensajes_prueba::ultima().texto.toStdString();
        servicios::mensajes_prueba::activa();
        w->close();
    }
}

// A listing keeps its rows as their values and writes a cell's text when it is shown: a listing of
// many customers with an amount, an associated zone and a calculated count, laid out on screen,
// holds under 200 bytes a row.
TEST_F(Listados, UnaFilaOcupaMenosDe200Bytes)
{
    constexpr int clientes = 20000;
    maestro(QStringLiteral("Zonas"), 1, QStringLiteral("Norte"));
    maestro(QStringLiteral("Zonas"), 2, QStringLiteral("Sur"));
    {
        // One transaction around the 25000 inserts spares a commit for each. Emptying the table
        // first makes the row count checked later exactly the number of customers inserted.
        db::Transaction t(*bd);
        bd->execute(QStringLiteral("DELETE FROM \"Clientes\""));
        // The values follow from the code, so single cells can be checked later: code 1 has zone 1
        // + 1 % 2 = 2, code 6 a risk of 100 * 6 = 600, and code 4 is the first with an invoice.
        // List rows count from 0, so these are rows 0, 5 and 3.
        for (int i = 1; i <= clientes; ++i) {
            bd->execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Zona\", \"Riesgo\") "
                                       "VALUES (?, ?, ?, ?)"),
                        {i, QStringLiteral("Cliente de prueba %1").arg(i), 1 + i % 2, 100.0 * (i % 7)});
            if (i % 4 == 0)
                bd->execute(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Cliente\", \"Moneda\") "
                                           "VALUES (?, ?, 2)"),
                            {i, i});
        }
        t.commit();
    }
    auto w = abre_listado(QStringLiteral("Clientes"));
    ASSERT_TRUE(w);
    elige(*w, {QStringLiteral("Razon Social"), QStringLiteral("Zona"), QStringLiteral("Riesgo"),
               QString::fromUtf8("Nº Total Facturas")});
    // A first run that lists nothing reads every customer: the engine's caches are filled before
    // the count.
    QTest::mouseClick(w->chkSeleccion[1], Qt::LeftButton);
    // Every name begins with "Cliente", so a range from "zz" to "zz" matches nothing.
    w->comSeleccion[1]->setCurrentText(QStringLiteral("Razon Social"));
    QTest::keyClicks(w->txtDesde[1], QStringLiteral("zz"));
    QTest::keyClicks(w->txtHasta[1], QStringLiteral("zz"));
    QTest::keyClick(w->listaCampos, Qt::Key_F5);
    ASSERT_EQ(w->lvListados->model()->rowCount(), 0);
    // Reads the invoices as well, because a listing without rows need not have touched them, and
    // their cache would otherwise be charged to the measured run.
    bd->scalar(QStringLiteral("SELECT COUNT(\"Cliente\") FROM \"Cabecera Facturas de Venta\""));
    // Unticks the range, so the next run lists every customer. Pending events are then worked off
    // so that their memory falls before the first reading.
    QTest::mouseClick(w->chkSeleccion[1], Qt::LeftButton);
    QApplication::processEvents();
    const size_t antes = prueba::bytes_en_uso();
    QTest::keyClick(w->listaCampos, Qt::Key_F5);
    QTest::qWait(50);   // the list laid out and painted
    // Read before the cells are fetched below, so the texts those checks create are not counted.
    const size_t despues = prueba::bytes_en_uso();
    const QAbstractItemModel *m = w->lvListados->model();
    ASSERT_EQ(m->rowCount(), clientes);
    EXPECT_EQ(m->index(clientes - 1, 1).data().toString().toStdString(), "Cliente de prueba 20000");
    EXPECT_EQ(m->index(0, 2).data().toString().toStdString(), "2 - Sur");
    EXPECT_EQ(m->index(5, 3).data().toString().toStdString(), "600,00");
    EXPECT_EQ(m->index(3, 4).data().toString().toStdString(), "1");
    // Both readings become doubles before the subtraction: they are unsigned, and a drop in use
    // would otherwise wrap round to a huge number.
    const double por_fila = (double(despues) - double(antes)) / clientes;
    RecordProperty("bytes_por_fila", int(por_fila));
    std::printf("bytes por fila: %.1f\n", por_fila);
    EXPECT_LT(por_fila, 200.0);
    w->close();
}

// A cell kept as its value reads back as formatea writes that value, whatever its kind, also into
// a text reused from a longer cell; a row taken back leaves the rows before it as they were.
TEST_F(Listados, CadaCeldaSeLeeComoLaEscribeFormatea)
{
    // One value for each kind of cell and for its edges: null, empty text, characters outside
    // Latin-1, a pair of surrogates, a surrogate on its own, a null date and the zero date,
    // negative numbers, and narrow or unsigned types.
    const QVariant valores[] = {QVariant(), QString(), QString::fromUtf8("Muñoz y Cía. 5 € “ok”"),
                                QString::fromUtf8("café 🚀 fin"), QString(QChar(0xD800)) + QStringLiteral("x"),
                                true, false, QDate(2024, 2, 29), QDateTime(QDate(1999, 12, 31), QTime(23, 59)), QDate(),
                                fecha_cero(), qint64(-1234567), 0, short(7), 1.5f, 2.0 / 3, 1234567.0, -0.25,
                                QByteArray("abc"), qulonglong(5)};
    const int n = int(std::size(valores));
    // Three columns more than there are values, for the integer, the amount and the repeated text
    // added after them.
    CeldasListado c(n + 3);
    for (int fila = 0; fila < 2; ++fila) {
        // The point is taken before the row is written. The second pass writes a full row and goes
        // back to it, so one row must remain, and the checks below then show its cells unharmed.
        const CeldasListado::Punto p = c.punto();
        for (const QVariant &v : valores)
            c.valor(v);
        c.entero(8001, true);
        c.importe(1234.567);
        c.repetido(QStringLiteral("1 - Norte"));
        if (fila == 1)
            c.vuelve(p);
    }
    ASSERT_EQ(c.size(), 1u);
    // Longer than the cells read into it, so a reader that failed to shorten the string would
    // leave part of the old text behind.
    QString reusado = QStringLiteral("un texto más largo que cualquier celda de la fila, reutilizado");
    // Reads each cell both ways, as a new string and into the shared one, which carries the
    // previous cell's text into the next call.
    auto mira = [&](int i, const QString &esperado) {
        EXPECT_EQ(c.texto(0, i).toStdString(), esperado.toStdString()) << i;
        c.texto_en(0, i, reusado);
        EXPECT_EQ(reusado.toStdString(), esperado.toStdString()) << i;
    };
    for (int i = 0; i < n; ++i)
        mira(i, formatea(valores[i]));
    // Written with its flag set, 8001 reads back padded to five digits.
    mira(n, QStringLiteral("08001"));
    mira(n + 1, formatea(QVariant(1234.567), G.MonedaPrincipal));
    mira(n + 2, QStringLiteral("1 - Norte"));
}

// The listing printed with its sums list is one document: the rows, the count, then the sums;
// the selection alone prints the rows chosen, without count or sums.
TEST_F(Listados, ImprimeConSumasYLaSeleccion)
{
    tres_clientes_dos_con_facturas();
    auto w = abre_listado(QStringLiteral("Clientes"), QString(), 8902);
    ASSERT_TRUE(w);
    QTest::keyClick(w->listaCampos, Qt::Key_F5);
    ASSERT_EQ(w->lvListados->model()->rowCount(), 2);
    // Sends the printing to a PDF, presses the key, restores the normal output and returns the PDF
    // as laid out text. Both calls use the same path, so the first text has to be kept by the
    // caller. It needs pdftotext; if it cannot be started, the wait returns false and the test
    // fails.
    auto impreso = [&](Qt::Key tecla) {
        const QString pdf = carpeta.filePath(QStringLiteral("listado.pdf"));
        impresion_prueba::salida_pdf(pdf);
        QTest::keyClick(w->lvListados, tecla);
        impresion_prueba::salida_pdf(QString());
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString todo = impreso(Qt::Key_F8);
    // Asked before the second printing, since that one would replace the count.
    EXPECT_EQ(impresion_prueba::paginas(), 1);
    const qsizetype beta = todo.indexOf(QStringLiteral("Beta")), alfa = todo.indexOf(QStringLiteral("Alfa")),
                    cuenta = todo.indexOf(QStringLiteral("Clientes listados: 2")), suma = todo.indexOf(QStringLiteral("440,00"));
    // indexOf gives -1 for a text not found. With beta at 0 or more and each position above the
    // one before, the chain also proves that all four were printed.
    EXPECT_TRUE(beta >= 0 && beta < alfa && alfa < cuenta && cuenta < suma) << todo.toStdString();
    const QAbstractItemModel *m = w->lvListados->model();
    // Row 1 is Alfa, because the report ranks Beta first. F9 then prints just that row.
    QTest::mouseClick(w->lvListados->viewport(), Qt::LeftButton, {}, w->lvListados->visualRect(m->index(1, 1)).center());
    const QString seleccion = impreso(Qt::Key_F9);
    EXPECT_TRUE(seleccion.contains(QStringLiteral("Alfa"))) << seleccion.toStdString();
    EXPECT_FALSE(seleccion.contains(QStringLiteral("Beta")));
    EXPECT_FALSE(seleccion.contains(QStringLiteral("listados")));
    EXPECT_FALSE(seleccion.contains(QStringLiteral("440,00")));
    w->close();
}

// The invoice book: an exempt invoice's base is its total, so base, VAT and surcharge add up to the
// total on every row and in the sums.
TEST_F(Listados, ElLibroDeFacturasSumaLaBaseExenta)
{
    cliente(1, QStringLiteral("Exento"));
    const QDate dia(2024, 5, 2);
    // Two units of 119 at a rate of 0 give a base and a total of 238. The second invoice mixes
    // rates: 100 at 21 % and 50 at 0 %, so its base is 150, its VAT 21 and its total 171.
    documento(QStringLiteral("Facturas de Venta"), 1, dia, QStringLiteral("Cliente"), 1, {{QString(), 2, 119, 0, 0}});
    documento(QStringLiteral("Facturas de Venta"), 2, dia, QStringLiteral("Cliente"), 1,
              {{QString(), 1, 100, 0, 21}, {QString(), 1, 50, 0, 0}});
    DefinicionListado d;
    // A listing of documents takes the header table in tabla and the name of the document type in
    // tabla2; the totals depend on the second.
    d.tabla = schema::cabecera_de(schema::Tipo::FacturasVenta);
    d.tabla2 = schema::nombre_tipo(schema::Tipo::FacturasVenta);
    d.elegidos = {QStringLiteral("Numero"), QStringLiteral("Base Imponible"), QStringLiteral("Importe IVA"),
                  QStringLiteral("Importe RE"), QStringLiteral("Total")};
    d.orden = QStringLiteral("Numero");
    d.sumas = true;
    const ResultadoListado r = ejecuta_listado(d);
    ASSERT_EQ(r.filas.size(), 2u);
    const char *esperadas[][4] = {{"238,00", "0,00", "0,00", "238,00"}, {"150,00", "21,00", "0,00", "171,00"}};
    // c + 1 skips the Numero column, which stands first in each row.
    for (size_t f = 0; f < 2; ++f)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(r.filas.texto(f, c + 1).toStdString(), esperadas[f][c]) << f << " " << c;
    ASSERT_EQ(r.textos_sumas.size(), 5);
    // 238 + 150 is 388 and 238 + 171 is 409, which is again the base plus the VAT of 21, with no
    // surcharge.
    EXPECT_EQ(r.textos_sumas[1].toStdString(), "388,00");
    EXPECT_EQ(r.textos_sumas[2].toStdString(), "21,00");
    EXPECT_EQ(r.textos_sumas[4].toStdString(), "409,00");
}

// A listing whose document type is no type (a definition kept from elsewhere) is refused, not
// listed with totals of zero.
TEST_F(Listados, LosTotalesDeUnTipoQueNoExisteSeRechazan)
{
    cliente(1, QStringLiteral("Alfa"));
    documento(QStringLiteral("Facturas de Venta"), 1, QDate(2024, 5, 2), QStringLiteral("Cliente"), 1, {{QString(), 1, 100, 0, 21}});
    DefinicionListado d;
    d.tabla = schema::cabecera_de(schema::Tipo::FacturasVenta);
    // One letter more than the real type name, close enough to pass for it in a kept definition.
    d.tabla2 = QStringLiteral("Facturas de Ventas");
    d.elegidos = {QStringLiteral("Numero"), QStringLiteral("Total")};
    d.orden = QStringLiteral("Numero");
    try {
        ejecuta_listado(d);
        ADD_FAILURE() << "listed";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.text().toStdString(), "Tipo de documento desconocido: «Facturas de Ventas».");
    }
    // The same definition with a real type lists 100 plus 21 %, so the type alone caused the
    // refusal.
    d.tabla2 = schema::nombre_tipo(schema::Tipo::FacturasVenta);
    EXPECT_EQ(ejecuta_listado(d).filas.texto(0, 1).toStdString(), "121,00");
}

// A listing saved as text keeps every field apart, whatever its length: read back by a fixed-width
// reader (python3, the columns where every line has a blank), every amount is the one listed.
TEST_F(Listados, ElFicheroDeTextoSeparaCadaCampo)
{
    cliente(18, QStringLiteral("Climent"));
    const std::pair<double, const char *> importes[] = {
        {99.77, "Climent Reparaciones"}, {1.0, "Taller Climent Hermanos"}, {1234567.89, "Sol y Mar"},
        {-446.84, "Climent"}, {9999999999.99, "Recambios Climent, Sociedad Limitada"}};
    qint32 n = 0;
    for (const auto &[importe, texto] : importes)
        inserta(QStringLiteral("Recibos de Clientes"),
                {{"Numero Recibo", ++n}, {"Cliente", 18}, {"Importe", importe}, {"Moneda", 2},
                 {"Maquina", QStringLiteral("M-%1").arg(n)}, {"Descripcion", texto}, {"Estado", "Pendiente"}});
    auto w = abre_listado(QStringLiteral("Recibos de Clientes"));
    ASSERT_TRUE(w);
    elige(*w, {QStringLiteral("Importe"), QStringLiteral("Descripcion"), QStringLiteral("Cliente")});
    QTest::keyClick(w->listaCampos, Qt::Key_F5);
    ASSERT_EQ(w->lvListados->model()->rowCount(), int(std::size(importes)));
    const QString ruta = carpeta.filePath(QStringLiteral("Listado de Recibos.txt"));
    w->exporta_en(ruta);
    QProcess p;
    // The script pads the lines to one width and treats each run of columns that is not blank in
    // every line as a field. It finds "Importe" in the heading and turns "1.234.567,89" into
    // 1234567.89. Were an amount to touch the next field in any row, the two would merge, the
    // heading or the number could not be read, and the exit code would not be 0.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys\n"
                            "lineas = open(sys.argv[1], encoding='cp1252', newline='\\r\\n').read().split('\\r\\n')\n"
                            "tabla = [l for l in lineas[8:] if l.strip()][:-1]\n"   // column line and rows, not the footer
                            "ancho = max(len(l) for l in tabla)\n"
                            "tabla = [l.ljust(ancho) for l in tabla]\n"
                            "blanca = [all(l[i] == ' ' for l in tabla) for i in range(ancho)]\n"
                            "cortes, i = [], 0\n"
                            "while i < ancho:\n"
                            "    if blanca[i]: i += 1; continue\n"
                            "    j = i\n"
                            "    while j < ancho and not blanca[j]: j += 1\n"
                            "    cortes.append((i, j)); i = j\n"
                            "campos = [[l[a:b].strip() for a, b in cortes] for l in tabla]\n"
                            "k = campos[0].index('Importe')\n"
                            "for c in campos[1:]: print(float(c[k].replace('.', '').replace(',', '.')))\n"),
             ruta});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList leidos = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QStringList esperados;
    for (const auto &[importe, texto] : importes)
        esperados << QString::number(importe, 'f', 2);
    // Python prints 1.0 where the expected list has 1.00, so every number is written again with
    // two decimals.
    for (QString &l : leidos)
        l = QString::number(l.toDouble(), 'f', 2);
    // Both lists are sorted as text in the same way, because the order of the listing is not what
    // is tested here.
    leidos.sort();
    esperados.sort();
    EXPECT_EQ(leidos, esperados);
    w->close();
}
