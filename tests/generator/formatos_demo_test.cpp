// The demo company prints: each document type it holds has a print format, and a document of each
// type printed through the print engine to PDF reads back with its company, party, a line, the
// taxes, the total and how it is collected or paid; each treasury record as a receipt.
#include "support/carpeta_corta.h"
#include "support/formato_pdf_prueba.h"
#include "generador.h"

#include "admin/empresa.h"
#include "links/enlace_contaplus.h"
#include "platform/dbase/dbase.h"
#include "calculations/totales.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "printing/catalogo.h"
#include "printing/formato.h"
#include "printing/motor.h"
#include "printing/html.h"
#include "printing/ventanas/impresora.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"
#include "services/mensajes.h"
#include "schema/formatos_programa.h"
#include "schema/schema.h"
#include "shell/actualizaciones.h"

#include <QDate>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <map>

#include <unistd.h>
#include <gtest/gtest.h>

using namespace servicios;

namespace {

// Runs pdftotext with its output sent to standard output and collapses every run of blanks and
// line breaks to one space, so a text to be looked up must be simplified the same way. The wait
// lasts thirty seconds at most, and a run that yields no output gives an empty string, which the
// checks for expected text then fail on.
QString texto_pdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

class DemoImpresa : public ::testing::Test {
protected:
    // The company is generated once per test suite, and each derived fixture is a suite of its
    // own, so it gets a company of its own too. Within a suite the tests share one database file:
    // what one test updates or deletes is still there for the next, which is why the tests that
    // change data set every value they depend on.
    static void SetUpTestSuite()
    {
        carpeta = new QTemporaryDir;
        ASSERT_TRUE(carpeta->isValid());
        generador::escribe_empresa(carpeta->filePath(QStringLiteral("01.MDB")), generador::Tamano::demo(), 1);
    }
    static void TearDownTestSuite()
    {
        delete carpeta;
        carpeta = nullptr;
    }
    void SetUp() override
    {
        // The globals are reset before the test's own values go in, since a reset afterwards would
        // wipe the folder and file name that the shared connection is opened from. The main
        // currency is 2, the same number the tests write into the Moneda fields.
        restablece_globales();
        G.CarpetaPrograma = carpeta->path();
        G.FicheroEmpresa = QStringLiteral("01.MDB");
        G.MonedaPrincipal = 2;
        db::setSharedFile(carpeta->filePath(G.FicheroEmpresa));
        // The shared connection can be taken once its file has been set just above; code under
        // test that asks for the shared database works on this same company.
        bd = db::shared();
        // Messages are captured from here on and the record starts empty, so that what imprime
        // finds in it comes from this test.
        mensajes_prueba::activa();
        mensajes_prueba::limpia();
    }
    void TearDown() override
    {
        // Several tests choose a ticket printer through this setting, which does not live in the
        // company file; it is removed after every test so the choice does not carry over to the
        // next.
        settings::remove(QStringLiteral("OpcionesTPV"), QStringLiteral("TicketModelo"));
        // The fixture gives up its own reference before the shared connection is closed, so it
        // holds no handle to a database that has been closed.
        bd.reset();
        db::closeShared();
        restablece_globales();
        mensajes_prueba::limpia();
    }
    QVariant valor(const QString &sql, const QVariantList &p = {}) { return bd->scalar(sql, p); }
    // Record numero printed with the one format of its type through the current printer: the PDF's text.
    QString imprime(const QString &tipo, qint32 numero)
    {
        // Expects exactly one format for the type. The check is an EXPECT because a function that
        // returns a value cannot use ASSERT, so the empty list needs its own early return before
        // formatos[0] is read.
        const std::vector<impresion::EntradaFormato> formatos = impresion::formatos_de_tipo(*bd, tipo);
        EXPECT_EQ(formatos.size(), 1u);
        if (formatos.empty())
            return {};
        // The file is named after the format's code, so printing the same type again replaces the
        // previous PDF. The helpers palabras and encimadas, and some tests, rebuild this same name
        // to read the last print, so a change here has to be made there as well.
        const QString pdf = carpeta->filePath(QStringLiteral("formato%1.pdf").arg(formatos[0].codigo));
        // This is a reference to the printer the print engine itself uses, not a copy: setting its
        // output format and file name is what turns the engine's normal print into a PDF.
        QPrinter &impresora = impresion::impresora_actual();
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(pdf);
        impresion::imprime_documento(formatos[0].codigo, numero);
        // The file name is cleared because the printer outlives this call, and a later print
        // through it would otherwise still be aimed at this PDF.
        impresora.setOutputFileName(QString());
        // Any message recorded while printing fails the test, even when the PDF came out with the
        // right text.
        EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
        return texto_pdf(pdf);
    }

    // Owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite and null in
    // between. The derived fixtures share this one pointer, which works because test suites run
    // one after another.
    static QTemporaryDir *carpeta;
    std::shared_ptr<db::Database> bd;
};

QTemporaryDir *DemoImpresa::carpeta = nullptr;

} // namespace

TEST_F(DemoImpresa, EveryDocumentTypePrintsItsCompanyPartyLinesTaxesTotalAndPayment)
{
    // The name is read from the company itself, not written here, so the test follows whatever the
    // generator produces; an empty name stops the test, since every text contains the empty
    // string.
    const QString empresa = valor(QStringLiteral("SELECT \"Nombre\" FROM \"Datos Empresa\"")).toString();
    ASSERT_FALSE(empresa.isEmpty());
    // The twelve types with lines: every one is in the demo and has its format.
    for (int i = 0; i < 12; ++i) {
        // The position in tipos_formato carries meaning in this test: entries 0 to 11 have a
        // header table and a line table, and from 8 on they are purchases. Reordering that list
        // changes which queries run here.
        const QString tipo = impresion::tipos_formato().at(i);
        SCOPED_TRACE(tipo.toStdString());
        const std::vector<impresion::EntradaFormato> formatos = impresion::formatos_de_tipo(*bd, tipo);
        ASSERT_EQ(formatos.size(), 1u);
        const auto formato = impresion::lee_formato(*bd, formatos[0].codigo);
        ASSERT_TRUE(formato.has_value());
        const bool ticket = tipo == QLatin1String("Tickets de Venta");
        EXPECT_EQ(formato->ticket, ticket);
        // The first document with an article line, and that line.
        const QString cabecera = db::quoted(QStringLiteral("Cabecera ") + tipo);
        const QString lineas = db::quoted(QStringLiteral("Lineas ") + tipo);
        // Takes the lowest document number that has a line with both an article and a description.
        // Lines whose article starts with ALBARA are headings for included delivery notes, not
        // goods, so they are passed over. With no such line MIN gives null, which toInt turns into
        // 0 and the next check stops the test.
        const qint32 numero =
            valor(QStringLiteral("SELECT MIN(\"Numero\") FROM %1 WHERE \"Articulo\" <> '' AND \"Articulo\" NOT LIKE "
                                 "'ALBARA%' AND \"Descripcion\" <> ''")
                      .arg(lineas))
                .toInt();
        ASSERT_GT(numero, 0);
        // An assistance report prints its labour lines before its materials.
        const QString orden = tipo == QLatin1String("Partes de Asistencia") ? QStringLiteral("\"Tipo\" = 'Material', \"Linea\"")
                                                                            : QStringLiteral("\"Linea\"");
        // Reads the description of the first article line in printing order. For assistance
        // reports the first sort key is a comparison, worth 0 for other lines and 1 for materials,
        // so materials sort last; within each group the line number decides.
        QString linea = valor(QStringLiteral("SELECT \"Descripcion\" FROM %1 WHERE \"Numero\" = ? AND \"Articulo\" <> '' "
                                             "AND \"Articulo\" NOT LIKE 'ALBARA%' ORDER BY %2 LIMIT 1")
                                  .arg(lineas, orden),
                              {numero})
                            .toString();
        QString tercero, pago;
        // Where the party's name comes from depends on the type. Purchases keep a supplier code in
        // the header and need a join, tickets keep a customer code and need one too, and the other
        // sales documents hold the name in the header itself.
        const bool compra = impresion::tipos_formato().indexOf(tipo) >= 8;
        if (compra) {
            tercero = valor(QStringLiteral("SELECT p.\"Razon Social\" FROM %1 c JOIN \"Proveedores\" p ON p.\"Codigo\" = "
                                           "c.\"Proveedor\" WHERE c.\"Numero\" = ?")
                                .arg(cabecera),
                            {numero})
                          .toString();
        } else if (ticket) {
            tercero = valor(QStringLiteral("SELECT k.\"Razon Social\" FROM %1 c JOIN \"Clientes\" k ON k.\"Codigo\" = "
                                           "c.\"Cliente\" WHERE c.\"Numero\" = ?")
                                .arg(cabecera),
                            {numero})
                          .toString()
                          .left(20);
            // A ticket has narrow columns, so the expected texts are cut as the ticket cuts them:
            // the description to the length the format states, and the customer's name, above, to
            // 20 characters. Comparing the full texts would fail for long ones.
            linea = linea.left(formato->longitud_descripcion);
            // On a ticket the payment field is itself the text that gets printed; the other types
            // store a code there, which the query further down turns into a name.
            pago = valor(QStringLiteral("SELECT \"Forma de Pago\" FROM %1 WHERE \"Numero\" = ?").arg(cabecera), {numero})
                       .toString();
        } else {
            tercero = valor(QStringLiteral("SELECT \"Razon Social\" FROM %1 WHERE \"Numero\" = ?").arg(cabecera), {numero})
                          .toString();
        }
        if (!ticket)
            pago = valor(QStringLiteral("SELECT f.\"Nombre\" FROM %1 c JOIN \"Formas de Pago\" f ON f.\"Codigo\" = "
                                        "c.\"Forma de Pago\" WHERE c.\"Numero\" = ?")
                             .arg(cabecera),
                         {numero})
                       .toString();
        // The expected figures come from the totals calculation, written as text by the same
        // function for each component, so the test compares the printed page with the calculation
        // and needs no fixed amounts.
        const calculos::TotalesDocumento tot = calculos::calcula_totales_documento(numero, tipo);
        const QString total = calculos::texto_componente(tot, QStringLiteral("Total"));
        const QString iva = calculos::texto_componente(tot, QStringLiteral("Importe IVA"));

        // The choice of ticket printer has to be stored before the print below. TearDown removes
        // it, so the types later in this loop still run with it set.
        if (ticket)
            settings::write(QStringLiteral("OpcionesTPV"), QStringLiteral("TicketModelo"),
                            QStringLiteral("[Windows]. Ticketera en USB001"));
        const QString texto = imprime(tipo, numero);
        // Each expected text must be non-empty before it is searched for, because contains is true
        // for an empty string and a missing name or payment would pass unnoticed. The party and
        // the description are simplified to match the collapsed text of the PDF.
        for (const QString &esperado : {empresa, tercero.simplified(), linea.simplified(), total, iva, pago}) {
            ASSERT_FALSE(esperado.isEmpty());
            EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.left(3000).toStdString();
        }
        // Documents print their number padded to seven digits with a slash after the second:
        // 2400591 appears as 24/00591, and a number such as 591 would appear as 00/00591.
        EXPECT_TRUE(texto.contains(QString::number(numero).rightJustified(7, QLatin1Char('0')).insert(2, QLatin1Char('/'))))
            << texto.left(600).toStdString();
    }
}

TEST_F(DemoImpresa, EveryItemIsANameTheDesignerOffersForItsBand)
{
    for (const QString &tipo : impresion::tipos_formato()) {
        SCOPED_TRACE(tipo.toStdString());
        // The check needs one format per type, as printing does; with two, the second would go
        // unexamined here.
        const std::vector<impresion::EntradaFormato> formatos = impresion::formatos_de_tipo(*bd, tipo);
        ASSERT_EQ(formatos.size(), 1u);
        const auto formato = impresion::lee_formato(*bd, formatos[0].codigo);
        ASSERT_TRUE(formato.has_value());
        // A treasury record prints its header band alone.
        const int bandas = impresion::es_tipo_documento(tipo) ? 3 : 1;
        // The order matters: the index n also goes to campos_catalogo as the band's number, so
        // header, detail and footer must stand at 0, 1 and 2.
        const QString nombres[] = {impresion::BandaCabecera, impresion::BandaDetalle, impresion::BandaPie};
        for (int n = 0; n < 3; ++n) {
            // This checks both directions at once: a band the type prints must have items, and one
            // it does not print must have none. For a treasury record bandas is 1, so the header
            // must be filled and the detail and footer must be empty.
            EXPECT_EQ(formato->banda(nombres[n]).empty(), n >= bandas) << nombres[n].toStdString();
            const QStringList catalogo = impresion::campos_catalogo(*bd, tipo, n);
            // Each item's field has to appear in the catalogue for its type and band. The one name
            // accepted without being in the catalogue is the one spelled out in this condition, in
            // exactly that form.
            for (const impresion::ElementoFormato &e : formato->banda(nombres[n]))
                EXPECT_TRUE(catalogo.contains(e.campo) || e.campo == QLatin1String("Registro Mercantil Empres"))
                    << nombres[n].toStdString() << ": " << e.campo.toStdString();
        }
    }
}

TEST_F(DemoImpresa, AnInvoicePrintsTheLinesOfTheDeliveryNotesItIncludesUnderTheirHeading)
{
    // Finds the first sales invoice that includes a delivery note, recognised by an article
    // starting with ALBARA. The value is kept as a QVariant because MIN over no rows is null, and
    // the next line uses that to tell a demo without such invoices from a real number.
    const QVariant factura = valor(QStringLiteral(
        "SELECT MIN(\"Numero\") FROM \"Lineas Facturas de Venta\" WHERE \"Articulo\" LIKE 'ALBARA%'"));
    ASSERT_FALSE(factura.isNull());
    // The note's number follows the six letters of ALBARA, so it starts at position 7, as SUBSTR
    // counts from 1: ALBARA2400012 gives 2400012. The lowest line number picks the first note on
    // the invoice.
    const qint32 albaran = valor(QStringLiteral("SELECT CAST(SUBSTR(\"Articulo\", 7) AS INTEGER) FROM \"Lineas Facturas "
                                                "de Venta\" WHERE \"Numero\" = ? AND \"Articulo\" LIKE 'ALBARA%' "
                                                "ORDER BY \"Linea\" LIMIT 1"),
                                 {factura})
                               .toInt();
    const QString fecha = valor(QStringLiteral("SELECT \"Fecha\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = ?"),
                                {albaran})
                              .toDate()
                              .toString(QStringLiteral("dd-MM-yyyy"));
    // The description is read from the delivery note's own lines, not the invoice's, so finding it
    // in the PDF shows that the print went and fetched the note's content.
    const QString linea = valor(QStringLiteral("SELECT \"Descripcion\" FROM \"Lineas Albaranes de Venta\" WHERE "
                                               "\"Numero\" = ? ORDER BY \"Linea\" LIMIT 1"),
                                {albaran})
                              .toString();
    const QString texto = imprime(QStringLiteral("Facturas de Venta"), factura.toInt());
    const QString titulo = QStringLiteral("Albarán nº %1 del %2")
                               .arg(QString::number(albaran).rightJustified(7, QLatin1Char('0')).insert(2, QLatin1Char('/')), fecha);
    EXPECT_TRUE(texto.contains(titulo)) << titulo.toStdString() << "\n" << texto.left(3000).toStdString();
    EXPECT_TRUE(texto.contains(linea.simplified())) << linea.toStdString();
    // Both texts being present is not enough: the heading has to come before the note's line in
    // reading order. The comparison uses the first occurrence of each.
    EXPECT_LT(texto.indexOf(titulo), texto.indexOf(linea.simplified()));
}

TEST_F(DemoImpresa, ANewCompanyMadeFromTheDemoTakesEveryFormatWithItsItems)
{
    QTemporaryDir otra;
    admin::ValoresEmpresa v;
    v.Codigo = QStringLiteral("2");
    v.Nombre = QStringLiteral("Taller Nuevo");
    v.Año = QStringLiteral("2025");
    v.DecimalesEuros = QStringLiteral("2");
    // The new company is created in a second temporary folder with the demo's file as its model.
    // The result carries the path of the new file and a list of failures, which must be empty.
    const admin::NuevaEmpresa r = admin::crea_nueva_empresa(otra.path(), v, bd->path());
    EXPECT_TRUE(r.fallos.isEmpty()) << r.fallos.join(QLatin1Char('\n')).toStdString();
    auto nueva = db::Database::open(r.fichero, db::OpenMode::ReadOnly);
    // Sums up each format in one row: code, document type, ticket flag and number of items. The
    // left join keeps a format that has no items, with a count of 0, so losing the items shows up
    // as a different row instead of a missing one.
    const auto resumen = [](db::Database &d) {
        QStringList filas;
        auto s = d.openSnapshot(QStringLiteral(
            "SELECT f.\"Codigo\", f.\"Fichero\", f.\"Ticket\", COUNT(c.\"Linea\") FROM \"Formatos Impresion Documentos\" f "
            "LEFT JOIN \"Campos Impresion Documentos\" c ON c.\"Codigo\" = f.\"Codigo\" GROUP BY f.\"Codigo\" ORDER BY f.\"Codigo\""));
        for (; !s->eof(); s->moveNext())
            filas << QStringLiteral("%1 %2 %3 %4").arg(s->value(0).toString(), s->value(1).toString(),
                                                        s->value(2).toString(), s->value(3).toString());
        return filas;
    };
    const QStringList demo = resumen(*bd);
    // The demo's own list is checked first, one format per type; otherwise two empty lists would
    // compare equal below and prove nothing.
    EXPECT_EQ(demo.size(), impresion::tipos_formato().size());
    EXPECT_EQ(resumen(*nueva), demo);
    nueva->close();
}

TEST_F(DemoImpresa, EveryTreasuryRecordPrintsAsAReceiptWithItsPartyAndAmount)
{
    const QString empresa = valor(QStringLiteral("SELECT \"Nombre\" FROM \"Datos Empresa\"")).toString();
    // Each treasury type and how its party's name is read; income and expenses name who caused them.
    const std::pair<const char *, const char *> tipos[] = {
        {"Recibos de Clientes", "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = ?"},
        {"Cobros de Notas de Venta", "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = ?"},
        {"Pagos a Proveedores", "SELECT \"Razon Social\" FROM \"Proveedores\" WHERE \"Codigo\" = ?"},
        {"Pagos a Representantes", "SELECT \"Nombre\" FROM \"Representantes\" WHERE \"Codigo\" = ?"},
        {"Pagos a Empleados", "SELECT \"Nombre\" FROM \"Empleados\" WHERE \"Codigo\" = ?"},
        {"Pagos de Notas de Compra", "SELECT \"Razon Social\" FROM \"Proveedores\" WHERE \"Codigo\" = ?"},
        {"Ingresos", nullptr},
        {"Gastos", nullptr},
    };
    for (const auto &[tipo_c, tercero_sql] : tipos) {
        const QString tipo = QString::fromUtf8(tipo_c);
        SCOPED_TRACE(tipo.toStdString());
        // The tables are read by field position as well as by name: the first field is the key and
        // the sixth, index 5, is the party's code. Inserting a field before them would make this
        // test read the wrong column.
        const std::vector<db::FieldDef> campos = bd->fields(tipo);
        const QString clave = campos.at(0).name;
        // The party is the sixth field of a collection or payment.
        const QString parte = tercero_sql ? campos.at(5).name : QStringLiteral("Causante");
        const QString tabla = db::quoted(tipo);
        // Picks the first record that names a party. The field holds a code in some tables and a
        // text in others, so both the empty string and 0 are ruled out.
        const qint32 numero = valor(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 <> '' AND %3 <> 0")
                                        .arg(db::quoted(clave), tabla, db::quoted(parte)))
                                  .toInt();
        ASSERT_GT(numero, 0);
        const QVariant de = valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(db::quoted(parte), tabla, db::quoted(clave)),
                                  {numero});
        // With a query, the value just read is a code to be looked up in the party's table;
        // without one, as for income and expenses, it already is the name.
        const QString tercero = tercero_sql ? valor(QString::fromUtf8(tercero_sql), {de}).toString() : de.toString();
        const double importe =
            valor(QStringLiteral("SELECT \"Importe\" FROM %1 WHERE %2 = ?").arg(tabla, db::quoted(clave)), {numero}).toDouble();
        const QString texto = imprime(tipo, numero);
        // The amount is looked for twice, in figures and in words. The figures pass through a
        // single before being formatted while the words are made from the double. The record's
        // number is expected as plain digits here, without the slash that documents carry.
        for (const QString &esperado : {empresa, tercero.simplified(), formatea(QVariant(float(importe)), 2),
                                        importe_en_letra(importe, 2).simplified(), QString::number(numero)}) {
            ASSERT_FALSE(esperado.isEmpty());
            EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
        }
    }
}

// Every record type of the demo has its HTML copy through its format: a page named after the type
// and the number, holding the company's name; the invoice's page, rendered by chromium, shows ink.
TEST_F(DemoImpresa, EveryDocumentTypeWritesItsHtmlCopy)
{
    const QString empresa = valor(QStringLiteral("SELECT \"Nombre\" FROM \"Datos Empresa\"")).toString();
    QString factura;
    for (const QString &tipo : impresion::tipos_formato()) {
        SCOPED_TRACE(tipo.toStdString());
        const std::vector<impresion::EntradaFormato> formatos = impresion::formatos_de_tipo(*bd, tipo);
        ASSERT_EQ(formatos.size(), 1u);
        // The record's table is asked for, not built from the type's name, because documents keep
        // their headers in a table with a prefix while treasury records use the type's own name.
        // The first field of either is the key.
        const QString tabla = impresion::tabla_registro(tipo);
        const QString clave = bd->fields(tabla).at(0).name;
        const qint32 numero = valor(QStringLiteral("SELECT MIN(%1) FROM %2").arg(db::quoted(clave), db::quoted(tabla))).toInt();
        ASSERT_GT(numero, 0);
        QString fichero;
        // The page is written into the suite's folder and its path comes back through the last
        // argument. A false result stops the test before an unset path is opened.
        ASSERT_TRUE(impresion::documento_html(formatos[0].codigo, numero, carpeta->path(), &fichero));
        EXPECT_EQ(QFileInfo(fichero).fileName(), nombre_fichero_htm(tipo, numero));
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pagina = f.readAll();
        // The page's start and end are compared byte for byte, including the carriage returns, so
        // a page cut short or written with other line ends fails.
        EXPECT_TRUE(pagina.startsWith("<html>\r\n<head>\r\n<title>"));
        EXPECT_TRUE(pagina.endsWith("</body>\r\n</html>\r\n"));
        // The name is escaped and then turned into Latin-1 bytes because the file is compared as
        // raw bytes: an accented letter takes one byte there, and a UTF-8 search text would not
        // match it.
        EXPECT_TRUE(pagina.contains(impresion::escapa_html(empresa).toLatin1()));
        // The three invoice types share the name: the sales invoice is kept aside to be rendered.
        f.close();
        if (tipo == QLatin1String("Facturas de Venta")) {
            factura = carpeta->filePath(QStringLiteral("venta.htm"));
            // QFile::copy does not overwrite, so the copy works because venta.htm does not exist
            // yet in the folder. It has to be taken inside the loop, before a later invoice type
            // writes to the same name.
            ASSERT_TRUE(QFile::copy(fichero, factura));
        }
    }
    QTemporaryDir perfil;
    const QString png = carpeta->filePath(QStringLiteral("factura.png"));
    // The window of 794 by 1123 is an A4 page at 96 dots per inch: 210 mm / 25.4 × 96 is 793.7 and
    // 297 mm gives 1122.5. The scale factor of 1 and the hidden scroll bars keep the screenshot at
    // exactly that size, which is checked below. The temporary profile keeps the run apart from
    // any browser profile of the user.
    QStringList args{"--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--user-data-dir=" + perfil.path(),
                     "--window-size=794,1123", "--force-device-scale-factor=1", "--hide-scrollbars", "--screenshot=" + png};
    // Chromium refuses to start as root with its sandbox on, as happens in many containers, so the
    // option is added for that case alone.
    if (geteuid() == 0)
        args << QStringLiteral("--no-sandbox");
    QProcess navegador;
    navegador.setProcessEnvironment(prueba::entorno_carpeta_corta());
    navegador.start(QStringLiteral("chromium"), args << QUrl::fromLocalFile(factura).toString());
    navegador.waitForFinished(120000);
    if (qEnvironmentVariableIsSet("VANTORESCA_COPIA_PNG"))   // to look at the page by eye
        QFile::copy(png, qEnvironmentVariable("VANTORESCA_COPIA_PNG"));
    const QImage imagen(png);
    // A screenshot that was not written loads as a null image of size 0 by 0, so this check also
    // covers a browser that failed to start or ran out of time.
    ASSERT_EQ(imagen.size(), QSize(794, 1123));
    // Counts the pixels darker than mid grey. Of the page's 891,662 pixels more than 2,000 must be
    // dark, about 0.2 %: a blank page fails, while small differences in fonts do not matter.
    int oscuros = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            oscuros += qGray(imagen.pixel(x, y)) < 128;
    EXPECT_GT(oscuros, 2000);
}

// The demo's large purchase invoice: each tax row on paper and in the accounting export is the
// totals panel's row (a single made 21 % of 238.594,21 print and post as 50.104,79).
TEST_F(DemoImpresa, TheLargePurchaseInvoicePrintsAndPostsEachTaxRowAsThePanelShowsIt)
{
    const QString tipo = QStringLiteral("Facturas de Compra");
    // The number is fixed because the test needs this document's amounts: its base of 238.594,21
    // is large enough for single and double precision to differ by a cent.
    const qint32 numero = 2400070;
    const calculos::TotalesDocumento t = calculos::calcula_totales_documento(numero, tipo);
    ASSERT_TRUE(t.existe);
    // The unused slots of the VAT and surcharge arrays hold zero and are skipped, so the list
    // keeps just the rows that carry an amount.
    QStringList filas;   // the panel's VAT and surcharge rows, as it writes them
    for (const auto *v : {&t.ranuras.ImportesIVA, &t.ranuras.ImportesRE})
        for (double x : *v)
            if (x != 0)
                filas << formatea(QVariant(x), 2);
    // Guards the premise of the test: 238.594,21 × 0,21 is 50.104,7841, so the panel has to show
    // 50.104,78. If the demo's data changed, the test would stop here and not go on with rows that
    // prove nothing.
    ASSERT_TRUE(filas.contains(QStringLiteral("50.104,78"))) << filas.join(' ').toStdString();
    // A space is put at each end so that every figure can be searched for with a space on both
    // sides, even the first and last word. Without that, 104,78 would be found inside 50.104,78.
    const QString texto = QLatin1Char(' ') + imprime(tipo, numero) + QLatin1Char(' ');
    for (const QString &f : filas)
        EXPECT_TRUE(texto.contains(QLatin1Char(' ') + f + QLatin1Char(' '))) << f.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("50.104,79")));

    QTemporaryDir salida;
    enlaces::ConfiguracionContaplus c = enlaces::lee_configuracion();
    // The configured directory is emptied, and the export is given the temporary folder as its
    // destination, which is where the journal is read from below.
    c.Directorio.clear();
    // The document number is given twice, as the first and the last of the range, so that a single
    // invoice is exported.
    const enlaces::ResultadoExportacion r = enlaces::exporta_contaplus(tipo, numero, numero, c, salida.path(), true);
    ASSERT_FALSE(r.fallo) << r.texto_error.toStdString();
    const dbase::Table d = dbase::read(salida.filePath(enlaces::FicheroDiario));
    const int debe = d.fieldIndex(QStringLiteral("EURODEBE")), factura = d.fieldIndex(QStringLiteral("FACTURA"));
    QStringList posteadas;
    double impuestos = 0;
    // The rows with a value in FACTURA are the tax rows. Their debit amounts are collected as text
    // for the comparison with the panel, and summed as numbers for the purchases line checked at
    // the end.
    for (const auto &fila : d.records)
        if (fila[size_t(factura)].toDouble() != 0) {
            posteadas << formatea(QVariant(fila[size_t(debe)].toDouble()), 2);
            impuestos += fila[size_t(debe)].toDouble();
        }
    // Both lists are sorted as text so that the comparison does not depend on the order in which
    // the export writes its rows. Equal amounts stay repeated, so a row that is missing or posted
    // twice is still noticed.
    std::sort(filas.begin(), filas.end());
    std::sort(posteadas.begin(), posteadas.end());
    EXPECT_EQ(posteadas, filas);
    // The purchases line takes what the tax lines leave of the total.
    ASSERT_GE(d.records.size(), 2u);
    // The second record is the purchases line. Its debit must be the total, taken as it is shown
    // and turned back into a number, less the taxes posted. Formatting both sides to two decimals
    // drops the tiny remainders that double arithmetic leaves.
    EXPECT_EQ(formatea(QVariant(d.records[1][size_t(debe)].toDouble()), 2),
              formatea(QVariant(a_doble(calculos::texto_componente(t, QStringLiteral("Total"))) - impuestos), 2));
}

namespace {

// A fresh demo company whose documents the tests fill with the largest figures.
class CifrasGrandes : public DemoImpresa {
protected:
    // The words of the PDF as pdftotext lays them out.
    QStringList palabras(const QString &tipo, qint32 numero)
    {
        // Prints anew on every call, so the words reflect the latest changes to the database. The
        // text imprime returns is not used; what counts is the PDF it leaves, which is read below
        // and which encimadas reads afterwards.
        imprime(tipo, numero);
        const QString pdf = carpeta->filePath(
            QStringLiteral("formato%1.pdf").arg(impresion::formatos_de_tipo(*bd, tipo).at(0).codigo));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                  Qt::SkipEmptyParts);
    }
    // Words of one row of the last PDF printed that touch or overlap, as "a|b".
    QStringList encimadas(const QString &tipo)
    {
        // Does not print anything itself: it reads the PDF left by the last imprime or palabras
        // for this type, so one of them must be called first.
        const QString pdf = carpeta->filePath(
            QStringLiteral("formato%1.pdf").arg(impresion::formatos_de_tipo(*bd, tipo).at(0).codigo));
        QProcess p;
        // With -bbox pdftotext writes one element per word with the corners of its box, in points,
        // which the expression below picks apart. The text is taken as written in that markup and
        // serves just to name the words in the result.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        static const QRegularExpression marca(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        // One word: its left and top edges, its right and bottom edges, and its text. The vertical
        // coordinate grows downwards.
        struct W {
            double x, y, x2, y2;
            QString t;
        };
        std::vector<W> w;
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        for (auto it = marca.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            w.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
        }
        QStringList r;
        for (size_t i = 0; i < w.size(); ++i)
            for (size_t j = i + 1; j < w.size(); ++j) {
                const W &a = w[i], &b = w[j];
                // The height two boxes have in common, negative when one lies wholly below the
                // other. More than half of the lower box counts as the same row: boxes from 100 to
                // 110 and from 104 to 114 share 6 of 10 and do. Across, the smaller right edge
                // less the larger left edge is minus the gap, so a gap of 0.5 gives -0.5 and is
                // reported, and a gap of 2 gives -2 and is not.
                const double comun = std::min(a.y2, b.y2) - std::max(a.y, b.y);
                // A point (1/72 inch) apart at least, on the same row.
                if (comun > 0.5 * std::min(a.y2 - a.y, b.y2 - b.y) && std::min(a.x2, b.x2) - std::max(a.x, b.x) > -1)
                    r << a.t + QLatin1Char('|') + b.t;
            }
        return r;
    }
    // Each figure stands as a word of its own, never run into its neighbour's, in the letter its
    // format gives it (a figure the format could not hold would be shown smaller); no two words of
    // a row touch.
    void enteras(const QString &tipo, qint32 numero, const QStringList &cifras)
    {
        // This call comes first because it prints the PDF that encimadas then measures.
        const QStringList w = palabras(tipo, numero);
        EXPECT_EQ(encimadas(tipo).join(QStringLiteral(", ")).toStdString(), "") << tipo.toStdString();
        // The document is composed again without a printer to get at the letter size of each
        // element, which the extracted text does not carry.
        const impresion::Composicion comp =
            impresion::compone_documento(impresion::formatos_de_tipo(*bd, tipo).at(0).codigo, numero);
        for (const impresion::PaginaMaqueta &p : comp.maqueta.paginas)
            for (const impresion::ElementoMaqueta &e : p.elementos) {
                if (cifras.contains(e.texto)) {
                    // A figure reduced to fit shows up as a size with a fraction, so a whole
                    // number stands for the size the format gave it.
                    EXPECT_EQ(e.tamano, std::floor(e.tamano)) << tipo.toStdString() << ": " << e.texto.toStdString();
                }
            }
        for (const QString &c : cifras) {
            EXPECT_TRUE(w.contains(c)) << tipo.toStdString() << ": " << c.toStdString() << "\n"
                                       << w.join(' ').toStdString();
            for (const QString &x : w)
                EXPECT_FALSE(x != c && x.contains(c)) << tipo.toStdString() << ": " << x.toStdString();
        }
    }
};

} // namespace

// A ticket's 40 columns hold a line's figures on the rows they need, each whole; its footer figures
// hold 9.999.999.999,99.
TEST_F(CifrasGrandes, EveryShippedFormatHoldsItsLargestFiguresClearOfTheirNeighbours)
{
    settings::write(QStringLiteral("OpcionesTPV"), QStringLiteral("TicketModelo"),
                    QStringLiteral("[Windows]. Ticketera en USB001"));
    for (const QString &tipo : impresion::tipos_formato()) {
        const bool ticket = tipo == QLatin1String("Tickets de Venta");
        SCOPED_TRACE(tipo.toStdString());
        // Treasury records have no lines or taxes, so a single large amount is enough, and the
        // rest of the loop, which works on header and line tables, is skipped.
        if (!impresion::es_tipo_documento(tipo)) {
            const QString tabla = db::quoted(tipo);
            const QString clave = bd->fields(tipo).front().name;
            const qint32 n = valor(QStringLiteral("SELECT MIN(%1) FROM %2").arg(db::quoted(clave), tabla)).toInt();
            bd->execute(QStringLiteral("UPDATE %1 SET \"Importe\" = ?, \"Moneda\" = 2 WHERE %2 = ?").arg(tabla, db::quoted(clave)),
                        {9999999999.99, n});
            enteras(tipo, n, {QStringLiteral("9.999.999.999,99")});
            continue;
        }
        const QString cabecera = db::quoted(QStringLiteral("Cabecera ") + tipo);
        const QString lineas = db::quoted(QStringLiteral("Lineas ") + tipo);
        const qint32 n = valor(QStringLiteral("SELECT MIN(\"Numero\") FROM %1 WHERE \"Articulo\" <> '' AND \"Articulo\" "
                                              "NOT LIKE 'ALBARA%'")
                                   .arg(lineas))
                             .toInt();
        ASSERT_GT(n, 0);
        // Discount, expenses and carriage would change the total computed from the line, so they
        // are set to 0. Not every header table has all three fields, hence the check before each
        // update.
        for (const char *campo : {"Descuento PP", "Gastos", "Portes"})
            if (bd->hasField(QStringLiteral("Cabecera ") + tipo, QString::fromLatin1(campo)))
                bd->execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE \"Numero\" = ?").arg(cabecera, db::quoted(campo)), {n});
        bd->execute(QStringLiteral("UPDATE %1 SET \"Moneda\" = 2 WHERE \"Numero\" = ?").arg(cabecera), {n});
        const qint32 primera =
            valor(QStringLiteral("SELECT MIN(\"Linea\") FROM %1 WHERE \"Numero\" = ? AND \"Articulo\" <> '' AND \"Articulo\" "
                                 "NOT LIKE 'ALBARA%'")
                      .arg(lineas),
                  {n})
                .toInt();
        // A single article line is left, so the updates below, which select by document number
        // alone, change exactly that line and the totals depend on nothing else.
        bd->execute(QStringLiteral("DELETE FROM %1 WHERE \"Numero\" = ? AND \"Linea\" <> ?").arg(lineas), {n, primera});
        // The price and amount at their largest, then a quantity and a discount at theirs; then the
        // tax rows of the largest total.
        const auto pon = [&](double cantidad, double precio, double dto, double iva, double re) {
            bd->execute(QStringLiteral("UPDATE %1 SET \"Cantidad\" = ?, \"Precio\" = ?, \"Descuento\" = ?, \"IVA\" = ?, "
                                       "\"RE\" = ? WHERE \"Numero\" = ?")
                            .arg(lineas),
                        {float(cantidad), precio, float(dto), float(iva), float(re), n});
        };
        // A quantity of 1 without discount or taxes makes the price, the amount and the total the
        // same largest figure, so every column that shows one is filled at once.
        pon(1, 9999999999.99, 0, 0, 0);
        if (ticket) {
            // The amount goes on a row of its own below the price: nothing is cut.
            enteras(tipo, n, {QStringLiteral("1,00"), QStringLiteral("9.999.999.999,99")});
            // A # in the text is taken as the sign of a figure that did not fit its columns, so
            // none may appear.
            EXPECT_FALSE(palabras(tipo, n).join(' ').contains(QLatin1Char('#')));
        } else {
            enteras(tipo, n, {QStringLiteral("1,00"), QStringLiteral("9.999.999.999,99")});
            // Now the quantity and the discount are at their widest. The low price keeps the gross
            // amount small, and the 100 % discount brings the line's amount to zero, so these two
            // columns are tested by themselves.
            pon(9999999, 0.01, 100, 0, 0);
            enteras(tipo, n, {formatea(QVariant(9999999.0f), FormatoCantidades), QStringLiteral("100,00")});
        }
        pon(1, 7923930269.40, 0, 21, ticket ? 0 : 5.2f);
        const calculos::TotalesDocumento t = calculos::calcula_totales_documento(n, tipo);
        QStringList filas{formatea(QVariant(t.ranuras.BasesImponibles[0]), 2), formatea(QVariant(t.ranuras.ImportesIVA[0]), 2),
                          calculos::texto_componente(t, QStringLiteral("Total"))};
        // The surcharge is looked for just when there is one: a 0,00 would turn up inside figures
        // such as 10,00 and fail the check on words run together.
        if (t.ranuras.ImportesRE[0] != 0)
            filas << formatea(QVariant(t.ranuras.ImportesRE[0]), 2);
        enteras(tipo, n, filas);
    }
}

namespace {

// The rows of the ticket's detail lines as the engine sends them.
std::vector<QStringList> filas_de_lineas(const impresion::Composicion &c)
{
    // One entry for each detail line, in the order in which they are sent, each with its printed
    // rows. Sends of other classes, such as the bands, are left out.
    std::vector<QStringList> r;
    for (const impresion::EnvioTicket &e : c.envios)
        if (e.clase == impresion::EnvioTicket::LineaDetalle) {
            QStringList filas;
            for (const impresion::FilaTicket &f : e.filas)
                filas << f.texto;
            r.push_back(filas);
        }
    return r;
}

// A figure as the program writes it, in whole cents.
qint64 centimos_de(const QString &cifra)
{
    // Removes the thousands dots, turns the comma into a point and rounds to an integer: 1.299,00
    // becomes 1299.00 and then 129900. The rounding matters because a decimal times 100 may fall
    // just short of the integer; whole cents can then be added and compared exactly.
    QString t = cifra;
    return std::llround(t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * 100);
}

} // namespace

// The shipped ticket prints a line's quantity, price and amount whole and a blank apart up to
// 9.999.999,99: beside a short description, else on the row below it.
TEST_F(CifrasGrandes, TheShippedTicketPrintsEachFigureOfALineWholeAndApart)
{
    settings::write(QStringLiteral("OpcionesTPV"), QStringLiteral("TicketModelo"),
                    QStringLiteral("[Windows]. Ticketera en USB001"));
    const QString tipo = QStringLiteral("Tickets de Venta");
    const qint32 codigo = impresion::formatos_de_tipo(*bd, tipo).at(0).codigo;
    // Uses the last ticket, reduced to one line and without prompt payment discount, so that each
    // case below has just that line to change and each composition yields a single detail line.
    const qint32 n = valor(QStringLiteral("SELECT MAX(\"Numero\") FROM \"Lineas Tickets de Venta\"")).toInt();
    const qint32 primera = valor(QStringLiteral("SELECT MIN(\"Linea\") FROM \"Lineas Tickets de Venta\" WHERE \"Numero\" = ?"), {n}).toInt();
    bd->execute(QStringLiteral("DELETE FROM \"Lineas Tickets de Venta\" WHERE \"Numero\" = ? AND \"Linea\" <> ?"), {n, primera});
    bd->execute(QStringLiteral("UPDATE \"Cabecera Tickets de Venta\" SET \"Moneda\" = 2, \"Descuento PP\" = 0 WHERE \"Numero\" = ?"), {n});
    // One line to print and what is expected of it: the three figures in printing order and the
    // number of ticket rows they take, counting the one with the description.
    struct Caso {
        double cantidad, precio;
        const char *descripcion;
        QStringList cifras;   // quantity, price, amount
        int filas;
    };
    const Caso casos[] = {
        {2, 649.50, "TORNILLO M6 INOX", {"2,00", "649,50", "1.299,00"}, 2},
        {10, 100, "BROCA 8 MM", {"10,00", "100,00", "1.000,00"}, 2},
        {1, 1000, "TALADRO PERCUTOR", {"1,00", "1.000,00", "1.000,00"}, 2},
        {1, 10000, "COMPRESOR 500 L", {"1,00", "10.000,00", "10.000,00"}, 2},
        // A price or amount past the columns beside the discount's takes a row of its own.
        {1, 9999999.99, "MAQUINARIA", {"1,00", "9.999.999,99", "9.999.999,99"}, 4},
        {9999999, 1, "ARANDELA", {"9.999.999,00", "1,00", "9.999.999,00"}, 3},
        {1, 1.20, "CAFE", {"1,00", "1,20", "1,20"}, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descripcion);
        // Every field that affects the line is written again for each case, so the cases do not
        // depend on one another's order. The article is set as well, so the line counts as an
        // article line.
        bd->execute(QStringLiteral("UPDATE \"Lineas Tickets de Venta\" SET \"Cantidad\" = ?, \"Precio\" = ?, \"Descuento\" = 0, "
                                   "\"Descripcion\" = ?, \"Articulo\" = 'X' WHERE \"Numero\" = ?"),
                    {float(c.cantidad), c.precio, QString::fromUtf8(c.descripcion), n});
        const std::vector<QStringList> lineas = filas_de_lineas(impresion::compone_documento(codigo, n));
        ASSERT_EQ(lineas.size(), 1u);
        const QStringList &filas = lineas[0];
        EXPECT_EQ(filas.size(), c.filas) << filas.join('\n').toStdString();
        // 40 characters is the width of the ticket's row; anything longer would not fit on it.
        for (const QString &f : filas)
            EXPECT_LE(f.size(), 40) << f.toStdString();
        EXPECT_TRUE(filas[0].startsWith(QString::fromUtf8(c.descripcion)));
        // The rows are joined and the description's words are dropped by count, so what is left
        // must be exactly the figures. For BROCA 8 MM three words go, including the 8, and 10,00,
        // 100,00 and 1.000,00 remain.
        QStringList palabras = filas.join(' ').split(QLatin1Char(' '), Qt::SkipEmptyParts);
        palabras = palabras.mid(int(QString::fromUtf8(c.descripcion).split(' ').size()));
        EXPECT_EQ(palabras, c.cifras) << filas.join('\n').toStdString();
        // The PDF of the ticket printer of the system's list reads the same figures, none touching.
        enteras(tipo, n, c.cifras);
    }
}

// Every shipped page format prints a document's expenses and carriage: its printed base, VAT,
// surcharge, expenses and carriage add up to its printed TOTAL (the sales invoice 24/00591 with its
// 12,00 of carriage, and one document of each other type that charges them).
TEST_F(CifrasGrandes, EveryPageFormatPrintsExpensesAndCarriageThatAddUpToTheTotal)
{
    // These documents already carry charges in the demo and are printed as they are. For a type
    // not listed, the last document gets 3,50 of expenses and 12,00 of carriage before printing.
    const std::map<QString, qint32> nombrados{{QStringLiteral("Facturas de Venta"), 2400591},
                                              {QStringLiteral("Facturas de Compra"), 2400095},
                                              {QStringLiteral("Albaranes de Compra"), 2400071},
                                              {QStringLiteral("Notas de Compra"), 2400045},
                                              {QStringLiteral("Partes de Asistencia"), 2400080}};
    // Starts at 1 because entry 0 is not a page format, and stops before 12, where the types
    // without taxes or charges begin.
    for (int i = 1; i < 12; ++i) {
        const QString tipo = impresion::tipos_formato().at(i);
        SCOPED_TRACE(tipo.toStdString());
        const QString cabecera = db::quoted(QStringLiteral("Cabecera ") + tipo);
        qint32 n = nombrados.count(tipo) ? nombrados.at(tipo) : 0;
        if (!n) {
            n = valor(QStringLiteral("SELECT MAX(\"Numero\") FROM %1").arg(cabecera)).toInt();
            bd->execute(QStringLiteral("UPDATE %1 SET \"Gastos\" = 3.5, \"Portes\" = 12 WHERE \"Numero\" = ?").arg(cabecera), {n});
        }
        // Confirms that the chosen document really has a charge, since one without would let the
        // sum below agree without testing anything.
        ASSERT_NE(valor(QStringLiteral("SELECT \"Gastos\" <> 0 OR \"Portes\" <> 0 FROM %1 WHERE \"Numero\" = ?").arg(cabecera), {n})
                      .toInt(),
                  0);
        imprime(tipo, n);
        const QString pdf = carpeta->filePath(QStringLiteral("formato%1.pdf").arg(impresion::formatos_de_tipo(*bd, tipo).at(0).codigo));
        const QString texto = prueba::texto_pdf(pdf).value_or(QString());
        // Finds a label followed by blanks and a figure with two decimals, and gives the figure in
        // cents. The label is escaped because the dots in I.V.A. would otherwise match any
        // character. A label that is not printed gives 0 and so adds nothing to the sum.
        const auto cifra = [&](const char *rotulo) {
            const QRegularExpression r(QRegularExpression::escape(QString::fromUtf8(rotulo)) +
                                       QStringLiteral("[ ]+(-?[0-9.]+,[0-9]{2})"));
            const QRegularExpressionMatch m = r.match(texto);
            return m.hasMatch() ? centimos_de(m.captured(1)) : 0;
        };
        const qint64 total = cifra("TOTAL");
        ASSERT_NE(total, 0) << texto.toStdString();
        // At least one of the two rows must be on the page; without this the sum could agree on a
        // document where both are missing from the print and from the total.
        EXPECT_NE(cifra("Gastos:") + cifra("Portes:"), 0) << texto.toStdString();
        EXPECT_EQ(cifra("Base imponible:") + cifra("I.V.A.:") + cifra("Recargo equivalencia:") + cifra("Gastos:") +
                      cifra("Portes:"),
                  total)
            << texto.toStdString();
        if (tipo == QLatin1String("Facturas de Venta")) {
            // For this invoice the amounts are also checked as fixed numbers, in cents: 12,00 of
            // carriage and a total of 138,41.
            EXPECT_EQ(cifra("Portes:"), 1200);
            EXPECT_EQ(total, 13841);
        }
    }
}

// The amount in words of the shipped receipts and payment slips stays inside the paper, whole and
// in order, on the lines it needs, up to 9.999.999.999,99.
TEST_F(CifrasGrandes, TheAmountInWordsOfEveryTreasurySlipStaysInsideThePage)
{
    for (const QString &tipo : impresion::tipos_formato()) {
        if (impresion::es_tipo_documento(tipo))
            continue;
        SCOPED_TRACE(tipo.toStdString());
        const QString tabla = db::quoted(tipo);
        const QString clave = db::quoted(bd->fields(tipo).front().name);
        const qint32 n = valor(QStringLiteral("SELECT MIN(%1) FROM %2").arg(clave, tabla)).toInt();
        // Three amounts whose wording differs in length, so the text is tested on different
        // numbers of lines in the space the slip gives it.
        for (const double importe : {1234567.89, 7777777777.77, 9999999999.99}) {
            bd->execute(QStringLiteral("UPDATE %1 SET \"Importe\" = ?, \"Moneda\" = 2 WHERE %2 = ?").arg(tabla, clave), {importe, n});
            const QStringList w = palabras(tipo, n);
            // The slip writes the words between "#".
            const QStringList letra =
                (QLatin1Char('#') + importe_en_letra(importe, 2).simplified() + QLatin1Char('#')).split(QLatin1Char(' '));
            // Looks for the first word with its leading # attached, which marks where the amount
            // begins; from there the same number of words must follow one by one. Wrapping over
            // lines does not matter, but a word lost, cut or mixed in from elsewhere does.
            const qsizetype desde = w.indexOf(letra.front());
            ASSERT_GE(desde, 0) << letra.join(' ').toStdString() << "\n" << w.join(' ').toStdString();
            EXPECT_EQ(w.mid(desde, letra.size()), letra) << importe;
            EXPECT_EQ(encimadas(tipo).join(QStringLiteral(", ")).toStdString(), "") << importe;
            // Every word ends inside the page, a centimetre short of its edge at least.
            const QString pdf = carpeta->filePath(QStringLiteral("formato%1.pdf").arg(impresion::formatos_de_tipo(*bd, tipo).at(0).codigo));
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
            p.waitForFinished(30000);
            static const QRegularExpression fin(QStringLiteral("xMax=\"([\\d.]+)\""));
            // Takes the rightmost edge of all the words on the slip. It must be above 0, since an
            // extraction without words would otherwise pass, and at most 20 / 2.54 × 72 = 566.9
            // points, that is 20 cm of the 21 that an A4 page is wide.
            double mas = 0;
            for (auto it = fin.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();)
                mas = std::max(mas, it.next().captured(1).toDouble());
            EXPECT_GT(mas, 0);
            EXPECT_LE(mas, 20.0 / 2.54 * 72) << importe;
        }
    }
}

// A ticket's printed base and VAT are the till's rows, which add up to its TOTAL: eight lines, some
// at 10 % off, whose VAT rows rounded one by one make 308,64, while the till shows 308,63.
TEST_F(CifrasGrandes, TheShippedTicketPrintsTheTillsBaseAndVatThatAddUpToItsTotal)
{
    const qint32 codigo = impresion::formatos_de_tipo(*bd, QStringLiteral("Tickets de Venta")).at(0).codigo;
    const qint32 n = valor(QStringLiteral("SELECT MIN(\"Numero\") FROM \"Cabecera Tickets de Venta\"")).toInt();
    bd->execute(QStringLiteral("UPDATE \"Cabecera Tickets de Venta\" SET \"Moneda\" = 2, \"Descuento PP\" = 0 WHERE \"Numero\" = ?"), {n});
    // All the ticket's lines are removed and the eight below inserted, so the totals depend on
    // these figures alone.
    bd->execute(QStringLiteral("DELETE FROM \"Lineas Tickets de Venta\" WHERE \"Numero\" = ?"), {n});
    struct Linea {
        float cantidad;
        double precio;
        float descuento, iva;
    };
    // Prices include VAT. Each line is rounded to cents, for example 3 × 56,32 less 10 % is
    // 152,06, and the eight amounts add up to 2.012,99, the total expected below.
    const Linea lineas[] = {{3, 56.32, 10, 21},  {2, 57.45, 10, 10}, {1, 175.85, 0, 10}, {2, 2.04, 10, 21},
                            {2, 178.98, 0, 21},  {3, 159.6, 10, 21}, {3, 191.88, 0, 21}, {3, 71.16, 0, 10}};
    int linea = 0;
    for (const Linea &l : lineas)
        bd->execute(QStringLiteral("INSERT INTO \"Lineas Tickets de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
                                   "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, 'X', 'ARTICULO', ?, ?, ?, ?, 0)"),
                    {n, ++linea, l.cantidad, l.precio, l.descuento, l.iva});
    const calculos::TotalesDocumento t = calculos::calcula_totales_documento(n, QStringLiteral("Tickets de Venta"));
    // The till's rows wherever the ticket is shown (the core's own rounding gave 308,64).
    ASSERT_EQ(formatea(QVariant(t.importe_iva), 2), QStringLiteral("308,63"));

    // The ticket is composed, not printed, because its rows can be read straight from what would
    // be sent to the printer.
    const impresion::Composicion c = impresion::compone_documento(codigo, n);
    std::map<QString, QString> pie;   // a footer row's caption and its figure
    // The footer is the band sent with the paper cut; the other bands do not carry it and are
    // skipped.
    for (const impresion::EnvioTicket &e : c.envios)
        if (e.clase == impresion::EnvioTicket::Banda && e.corte)
            for (const impresion::FilaTicket &f : e.filas) {
                const QString fila = f.texto.simplified();
                // The last blank separates the caption from its figure, since captions may have
                // several words: I.V.A. incluido 308,63 is split before 308,63. A row of one word
                // has no blank and is passed over.
                const qsizetype i = fila.lastIndexOf(QLatin1Char(' '));
                if (i > 0)
                    pie[fila.left(i)] = fila.mid(i + 1);
            }
    // A caption missing from the ticket gives an empty string and fails here. The three figures
    // are consistent: 1.704,36 + 308,63 = 2.012,99.
    EXPECT_EQ(pie[QStringLiteral("TOTAL")], QStringLiteral("2.012,99"));
    EXPECT_EQ(pie[QStringLiteral("Base imponible")], QStringLiteral("1.704,36"));
    EXPECT_EQ(pie[QStringLiteral("I.V.A. incluido")], QStringLiteral("308,63"));
}

// A ticket with line discounts and the till's "% Dto", printed with the shipped format to PDF: each
// discounted line prints its discount beside its quantity, price and amount, the ticket prints its
// discount, and the lines' amounts less that discount are the printed TOTAL.
TEST_F(CifrasGrandes, TheShippedTicketPrintsItsDiscountsAndAddsUpToItsTotal)
{
    settings::write(QStringLiteral("OpcionesTPV"), QStringLiteral("TicketModelo"),
                    QStringLiteral("[Windows]. Ticketera en USB001"));
    const QString tipo = QStringLiteral("Tickets de Venta");
    const qint32 n = valor(QStringLiteral("SELECT MIN(\"Numero\") FROM \"Cabecera Tickets de Venta\"")).toInt();
    bd->execute(QStringLiteral("UPDATE \"Cabecera Tickets de Venta\" SET \"Moneda\" = 2, \"Descuento PP\" = 10 WHERE \"Numero\" = ?"), {n});
    bd->execute(QStringLiteral("DELETE FROM \"Lineas Tickets de Venta\" WHERE \"Numero\" = ?"), {n});
    // A line to insert, together with the discount as the ticket should show it. The null pointer
    // means that no discount is to be printed, and it also decides how many figures are expected
    // for that line.
    struct Linea {
        const char *descripcion;
        float cantidad;
        double precio;
        float descuento, iva;
        const char *dto;   // the discount as printed, or none
    };
    // The first word of each description is different, and the loop below relies on that to tell
    // where a new line begins. The amounts are 53,97, 3.299,00, 0,60 and 59,90, in this order.
    const Linea lineas[] = {{"PILAS AA", 3, 19.99, 10, 21, "10,00"},
                            {"TALADRO PERCUTOR", 2, 1649.50, 0, 21, nullptr},
                            {"CAFE", 1, 1.20, 50, 10, "50,00"},
                            {"TORNILLOS", 5, 12.35, 3, 4, "3,00"}};
    int numero = 0;
    for (const Linea &l : lineas)
        bd->execute(QStringLiteral("INSERT INTO \"Lineas Tickets de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
                                   "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, 'X', ?, ?, ?, ?, ?, 0)"),
                    {n, ++numero, QString::fromUtf8(l.descripcion), l.cantidad, l.precio, l.descuento, l.iva});
    imprime(tipo, n);
    EXPECT_EQ(encimadas(tipo).join(QStringLiteral(", ")).toStdString(), "");
    // The text is extracted again because imprime returns it without line breaks, and this test
    // needs to know which figures share a row.
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"),
             carpeta->filePath(QStringLiteral("formato%1.pdf").arg(impresion::formatos_de_tipo(*bd, tipo).at(0).codigo)),
             QStringLiteral("-")});
    p.waitForFinished(30000);
    const QStringList filas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Matches a whole word that is a figure with two decimals, so descriptions, percent signs and
    // plain numbers are not collected.
    static const QRegularExpression cifra(QStringLiteral("^-?[\\d.]+,\\d\\d$"));
    // The rows between the column titles' rule and the footer's, by line: each line's figures.
    std::vector<QStringList> cifras;
    // Counts the dashed rules passed so far, which tells the parts of the ticket apart: after two
    // come the detail lines and after three the footer. A change in the number of rules in the
    // format has to be followed here.
    int rayas = 0;
    // Both start at -1 so that a row that was not found differs from a printed 0,00.
    qint64 descuento = -1, total = -1;
    for (const QString &f : filas) {
        const QStringList w = f.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.isEmpty())
            continue;
        if (w.front().startsWith(QStringLiteral("-----"))) {
            ++rayas;
            continue;
        }
        if (rayas == 2) {
            // A row starting with the first word of a description opens a new entry; the others
            // add their figures to the entry already open, so a line spread over two rows is
            // gathered into one. The test for an empty list makes sure there is an entry before
            // back is used.
            const bool descripcion = std::any_of(std::begin(lineas), std::end(lineas), [&](const Linea &l) {
                return w.front() == QString::fromUtf8(l.descripcion).section(QLatin1Char(' '), 0, 0);
            });
            if (descripcion || cifras.empty())
                cifras.emplace_back();
            for (const QString &x : w)
                if (cifra.match(x).hasMatch())
                    cifras.back() << x;
        } else if (rayas == 3 && w.front() == QLatin1String("Descuento")) {
            // The words after the caption are the percentage and its sign; the amount is the last
            // word of the row.
            EXPECT_EQ(w.mid(1, 2).join(' ').toStdString(), "10,00 %") << f.toStdString();
            descuento = centimos_de(w.back());
        } else if (rayas == 3 && w.front() == QLatin1String("TOTAL")) {
            total = centimos_de(w.back());
        }
    }
    ASSERT_EQ(cifras.size(), std::size(lineas)) << filas.join('\n').toStdString();
    qint64 suma = 0;
    for (size_t i = 0; i < cifras.size(); ++i) {
        SCOPED_TRACE(lineas[i].descripcion);
        // Quantity, price, discount where the line has one, and amount.
        ASSERT_EQ(cifras[i].size(), lineas[i].dto ? 4 : 3) << cifras[i].join(' ').toStdString();
        if (lineas[i].dto) {
            EXPECT_EQ(cifras[i][2].toStdString(), lineas[i].dto);
        }
        // The amount is the last figure of a line whether or not it has a discount, so it is taken
        // from the end.
        suma += centimos_de(cifras[i].back());
    }
    // Checks one line in full: 3 × 19,99 is 59,97, and less 10 % it leaves 53,97.
    EXPECT_EQ(cifras[0].join(' ').toStdString(), "3,00 19,99 10,00 53,97");
    ASSERT_GT(descuento, 0) << filas.join('\n').toStdString();
    // Compared in whole cents as printed, so a customer adding up the ticket by hand reaches the
    // same total.
    EXPECT_EQ(suma - descuento, total) << filas.join('\n').toStdString();
    const calculos::TotalesDocumento t = calculos::calcula_totales_documento(n, tipo);
    EXPECT_EQ(total, std::llround(t.total * 100));
}

namespace {

// A demo company as the last version left it: the formats of the 1.0.1 demo (the fixture) in place
// of this version's of the same codes.
class FormatosAnteriores : public CifrasGrandes {
protected:
    // Loads the fixture row by row over the stored formats. Each row starts with its class, F for
    // a format and another letter for its items, and the first row of each class gives the column
    // names. Item rows do not carry a code, so they belong to the last F row read and must come
    // after it.
    void pon_formatos_anteriores()
    {
        QFile f(QStringLiteral(VANTORESCA_DATOS "/formatos_1_0_1.tsv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        // Builds a map from column name to type out of the company schema, so that the fixture's
        // text can be turned into values of the type each column stores.
        const auto tipos = [](const QString &tabla) {
            std::map<QString, db::FieldType> r;
            for (const db::TableDef &t : schema::tablas_empresa())
                if (t.name == tabla)
                    for (const db::FieldDef &c : t.fields)
                        r[c.name] = c.type;
            return r;
        };
        const QString tablas[] = {QStringLiteral("Formatos Impresion Documentos"), QStringLiteral("Campos Impresion Documentos")};
        std::map<QString, QStringList> columnas;
        qint32 codigo = 0;
        for (const QString &fila : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (fila.isEmpty() || fila.startsWith(QLatin1Char('#')))
                continue;
            QStringList v = fila.split(QLatin1Char('\t'));
            const QString clase = v.takeFirst();
            if (!columnas.count(clase)) {
                // The first time a class appears its row is kept as the column names and not
                // inserted; from the second on, the rows are data.
                columnas[clase] = v;
                continue;
            }
            const QString &tabla = tablas[clase == QLatin1String("F") ? 0 : 1];
            const auto tipo = tipos(tabla);
            const QStringList &nombres = columnas[clase];
            if (clase == QLatin1String("F")) {
                codigo = v.front().toInt();
                // Deletes the format and its items of this code before the old ones go in. This
                // happens on the F row, so the items that follow are added to an empty set.
                for (const QString &t : tablas)
                    bd->execute(QStringLiteral("DELETE FROM %1 WHERE \"Codigo\" = ?").arg(db::quoted(t)), {codigo});
            } else {
                // Putting the code in front gives both classes the same shape, with the code at
                // index 0, so the loop below can start at 1 for either.
                v.prepend(QString::number(codigo));
            }
            QStringList campos{db::quoted("Codigo")}, marcas{QStringLiteral("?")};
            QVariantList valores{codigo};
            for (qsizetype i = 1; i < v.size(); ++i) {
                // The column names of an F row include the code, so value i goes with name i.
                // Those of an item row do not, so its values are shifted by one: after the code
                // was put in front, v[1] belongs to nombres[0].
                const QString &nombre = clase == QLatin1String("F") ? nombres[i] : nombres[i - 1];
                // The lookup uses at, which throws for a column the schema does not know, so a
                // misspelt or removed column in the fixture stops the test.
                const db::FieldType t = tipo.at(nombre);
                campos << db::quoted(nombre);
                marcas << QStringLiteral("?");
                // Converts by column type: text as it is, booleans as true for anything but 0,
                // singles through float, and the remaining types as whole numbers.
                valores << (t == db::FieldType::Text        ? QVariant(v[i])
                            : t == db::FieldType::Boolean   ? QVariant(v[i] != QLatin1String("0"))
                            : t == db::FieldType::Single    ? QVariant(v[i].toFloat())
                                                            : QVariant(v[i].toLongLong()));
            }
            bd->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(db::quoted(tabla), campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                        valores);
        }
    }
    // The fingerprint of a format as it is stored now, read anew on each call, so calls before and
    // after the upgrade can be compared.
    QString huella(qint32 codigo) { return schema::huella_formato(schema::lee_formato(*bd, codigo)); }
    // The fingerprint of the format this version ships for a document type, found by its Fichero
    // value. An unknown type gives an empty string.
    static QString huella_de_hoy(const QString &fichero)
    {
        for (const schema::FormatoGuardado &f : schema::formatos_programa())
            if (f.formato.value(QStringLiteral("Fichero")).toString() == fichero)
                return schema::huella_formato(f);
        return {};
    }
    // The company opened by this version: its structure upgrade, on a connection of its own.
    void abre_con_esta_version()
    {
        // The test's handle and the shared connection are released before the upgrade, which opens
        // the file by itself, and are taken again afterwards so that the test reads the upgraded
        // data. An empty result means the upgrade reported no error.
        bd.reset();
        db::closeShared();
        EXPECT_EQ(shell::actualiza_estructura_bd(), QString());
        db::setSharedFile(carpeta->filePath(G.FicheroEmpresa));
        bd = db::shared();
    }
};

} // namespace

// The demo company of the last version opened by this one: the shipped formats the user left as
// they were print as this version's (the invoice 24/00591 with its Portes row, adding up to its
// TOTAL; a receipt's amount in words clear of its concept), the delivery note's format the user
// changed stays as he made it, and a second opening changes nothing.
TEST_F(FormatosAnteriores, ShippedFormatsTakeThisVersionsAndAChangedOneStays)
{
    pon_formatos_anteriores();
    const QString FV = QStringLiteral("Facturas de Venta"), RC = QStringLiteral("Recibos de Clientes");
    // As the last version printed it: no Portes row.
    EXPECT_FALSE(palabras(FV, 2400591).contains(QStringLiteral("Portes:")));
    const qint32 albaran = impresion::formatos_de_tipo(*bd, QStringLiteral("Albaranes de Venta")).at(0).codigo;
    // Moves a single header item by one unit, the smallest kind of change a user could make, which
    // must be enough for the format to count as his.
    bd->execute(QStringLiteral("UPDATE \"Campos Impresion Documentos\" SET \"Horizontal\" = \"Horizontal\" + 1 "
                               "WHERE \"Codigo\" = ? AND \"Ubicacion\" = 'Cabecera' AND \"Linea\" = 1"),
                {albaran});
    const QString cambiado = huella(albaran);
    // The changed format must not match any fingerprint the program knows; that is what tells a
    // user's format from a shipped one, and without it the check that it stays would mean nothing.
    ASSERT_FALSE(schema::huella_de_programa(cambiado));

    abre_con_esta_version();
    for (const QString &tipo : {FV, RC, QStringLiteral("Tickets de Venta")})
        EXPECT_EQ(huella(impresion::formatos_de_tipo(*bd, tipo).at(0).codigo), huella_de_hoy(tipo)) << tipo.toStdString();
    // The same fingerprint as before the upgrade shows that the changed format and its items were
    // left exactly as they were.
    EXPECT_EQ(huella(albaran), cambiado);

    const QString texto = palabras(FV, 2400591).join(QLatin1Char(' '));
    // Works on the words joined by single blanks, so a label is followed directly by its figure. A
    // label that is absent counts as 0.
    const auto cifra = [&](const char *rotulo) {
        const QRegularExpression r(QRegularExpression::escape(QString::fromUtf8(rotulo)) + QStringLiteral("[ ]+(-?[0-9.]+,[0-9]{2})"));
        const QRegularExpressionMatch m = r.match(texto);
        return m.hasMatch() ? centimos_de(m.captured(1)) : 0;
    };
    EXPECT_EQ(cifra("Portes:"), 1200) << texto.toStdString();
    EXPECT_EQ(cifra("Base imponible:") + cifra("I.V.A.:") + cifra("Recargo equivalencia:") + cifra("Gastos:") + cifra("Portes:"),
              cifra("TOTAL"))
        << texto.toStdString();
    EXPECT_EQ(cifra("TOTAL"), 13841);
    EXPECT_EQ(encimadas(FV).join(QStringLiteral(", ")).toStdString(), "");

    const qint32 recibo = valor(QStringLiteral("SELECT MIN(\"Numero Recibo\") FROM \"Recibos de Clientes\"")).toInt();
    // The receipt is printed with the upgraded format for a shorter and a longer wording. Its
    // words must appear complete and in order, and no two words on the page may touch.
    for (const double importe : {177777.77, 1234567.89}) {
        bd->execute(QStringLiteral("UPDATE \"Recibos de Clientes\" SET \"Importe\" = ?, \"Moneda\" = 2 WHERE \"Numero Recibo\" = ?"),
                    {importe, recibo});
        const QStringList w = palabras(RC, recibo);
        const QStringList letra = (QLatin1Char('#') + importe_en_letra(importe, 2).simplified() + QLatin1Char('#')).split(QLatin1Char(' '));
        const qsizetype desde = w.indexOf(letra.front());
        ASSERT_GE(desde, 0) << w.join(' ').toStdString();
        EXPECT_EQ(w.mid(desde, letra.size()), letra) << importe;
        EXPECT_EQ(encimadas(RC).join(QStringLiteral(", ")).toStdString(), "") << importe;
    }

    // The result counts the formats replaced, so 0 shows that those just upgraded are recognised
    // as current and the changed one is still left alone.
    EXPECT_EQ(schema::actualiza_formatos_programa(*bd), 0);
}

// The demo stores this version's shipped formats, each known by its fingerprint, which the upgrade
// leaves as they are; the fingerprints of earlier versions are all told apart from this one's.
TEST_F(DemoImpresa, TheDemoStoresThisVersionsFormatsWhichTheUpgradeLeaves)
{
    // The list the program ships is the reference. Its size is compared with the stored count
    // first, so an extra or missing format is noticed before the loop compares them one by one.
    const std::vector<schema::FormatoGuardado> hoy = schema::formatos_programa();
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM \"Formatos Impresion Documentos\"")).toInt(), int(hoy.size()));
    for (size_t i = 0; i < hoy.size(); ++i) {
        // The stored codes run from 1 in the order of the program's list, so the entry at index i
        // has code i + 1. Changing that order without changing the codes would make this
        // comparison fail.
        const QString h = schema::huella_formato(schema::lee_formato(*bd, qint32(i + 1)));
        EXPECT_EQ(h, schema::huella_formato(hoy[i])) << i + 1;
        EXPECT_TRUE(schema::huella_de_programa(h));
    }
    EXPECT_EQ(schema::actualiza_formatos_programa(*bd), 0);
}
