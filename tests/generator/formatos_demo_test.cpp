// The demo company prints: each document type it holds has a print format, and a document of each
// type printed through the print engine to PDF reads back with its company, party, a line, the
// taxes, the total and how it is collected or paid; each treasury record as a receipt.
#include "support/carpeta_corta.h"
#include "generador.h"

#include "admin/empresa.h"
#include "calculations/totales.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "printing/catalogo.h"
#include "printing/formato.h"
#include "printing/html.h"
#include "printing/ventanas/impresora.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"
#include "services/mensajes.h"

#include <QDate>
#include <QPrinter>
#include <QProcess>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>
#include <gtest/gtest.h>

using namespace servicios;

namespace {

QString texto_pdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

class DemoImpresa : public ::testing::Test {
protected:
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
        restablece_globales();
        G.CarpetaPrograma = carpeta->path();
        G.FicheroEmpresa = QStringLiteral("01.MDB");
        G.MonedaPrincipal = 2;
        db::setSharedFile(carpeta->filePath(G.FicheroEmpresa));
        bd = db::shared();
        mensajes_prueba::activa();
        mensajes_prueba::limpia();
    }
    void TearDown() override
    {
        settings::remove(QStringLiteral("OpcionesTPV"), QStringLiteral("TicketModelo"));
        bd.reset();
        db::closeShared();
        restablece_globales();
        mensajes_prueba::limpia();
    }
    QVariant valor(const QString &sql, const QVariantList &p = {}) { return bd->scalar(sql, p); }
    // Record numero printed with the one format of its type through the current printer: the PDF's text.
    QString imprime(const QString &tipo, qint32 numero)
    {
        const std::vector<impresion::EntradaFormato> formatos = impresion::formatos_de_tipo(*bd, tipo);
        EXPECT_EQ(formatos.size(), 1u);
        if (formatos.empty())
            return {};
        const QString pdf = carpeta->filePath(QStringLiteral("formato%1.pdf").arg(formatos[0].codigo));
        QPrinter &impresora = impresion::impresora_actual();
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(pdf);
        impresion::imprime_documento(formatos[0].codigo, numero);
        impresora.setOutputFileName(QString());
        EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
        return texto_pdf(pdf);
    }

    static QTemporaryDir *carpeta;
    std::shared_ptr<db::Database> bd;
};

QTemporaryDir *DemoImpresa::carpeta = nullptr;

} // namespace

TEST_F(DemoImpresa, EveryDocumentTypePrintsItsCompanyPartyLinesTaxesTotalAndPayment)
{
    const QString empresa = valor(QStringLiteral("SELECT \"Nombre\" FROM \"Datos Empresa\"")).toString();
    ASSERT_FALSE(empresa.isEmpty());
    // The twelve types with lines: every one is in the demo and has its format.
    for (int i = 0; i < 12; ++i) {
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
        const qint32 numero =
            valor(QStringLiteral("SELECT MIN(\"Numero\") FROM %1 WHERE \"Articulo\" <> '' AND \"Articulo\" NOT LIKE "
                                 "'ALBARA%' AND \"Descripcion\" <> ''")
                      .arg(lineas))
                .toInt();
        ASSERT_GT(numero, 0);
        // An assistance report prints its labour lines before its materials.
        const QString orden = tipo == QLatin1String("Partes de Asistencia") ? QStringLiteral("\"Tipo\" = 'Material', \"Linea\"")
                                                                            : QStringLiteral("\"Linea\"");
        QString linea = valor(QStringLiteral("SELECT \"Descripcion\" FROM %1 WHERE \"Numero\" = ? AND \"Articulo\" <> '' "
                                             "AND \"Articulo\" NOT LIKE 'ALBARA%' ORDER BY %2 LIMIT 1")
                                  .arg(lineas, orden),
                              {numero})
                            .toString();
        QString tercero, pago;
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
            linea = linea.left(formato->longitud_descripcion);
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
        const calculos::TotalesDocumento tot = calculos::calcula_totales_documento(numero, tipo);
        const QString total = calculos::texto_componente(tot, QStringLiteral("Total"));
        const QString iva = calculos::texto_componente(tot, QStringLiteral("Importe IVA"));

        if (ticket)
            settings::write(QStringLiteral("OpcionesTPV"), QStringLiteral("TicketModelo"),
                            QStringLiteral("[Windows]. Ticketera en USB001"));
        const QString texto = imprime(tipo, numero);
        for (const QString &esperado : {empresa, tercero.simplified(), linea.simplified(), total, iva, pago}) {
            ASSERT_FALSE(esperado.isEmpty());
            EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.left(3000).toStdString();
        }
        EXPECT_TRUE(texto.contains(QString::number(numero).rightJustified(7, QLatin1Char('0')).insert(2, QLatin1Char('/'))))
            << texto.left(600).toStdString();
    }
}

TEST_F(DemoImpresa, EveryItemIsANameTheDesignerOffersForItsBand)
{
    for (const QString &tipo : impresion::tipos_formato()) {
        SCOPED_TRACE(tipo.toStdString());
        const std::vector<impresion::EntradaFormato> formatos = impresion::formatos_de_tipo(*bd, tipo);
        ASSERT_EQ(formatos.size(), 1u);
        const auto formato = impresion::lee_formato(*bd, formatos[0].codigo);
        ASSERT_TRUE(formato.has_value());
        // A treasury record prints its header band alone.
        const int bandas = impresion::es_tipo_documento(tipo) ? 3 : 1;
        const QString nombres[] = {impresion::BandaCabecera, impresion::BandaDetalle, impresion::BandaPie};
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(formato->banda(nombres[n]).empty(), n >= bandas) << nombres[n].toStdString();
            const QStringList catalogo = impresion::campos_catalogo(*bd, tipo, n);
            for (const impresion::ElementoFormato &e : formato->banda(nombres[n]))
                EXPECT_TRUE(catalogo.contains(e.campo) || e.campo == QLatin1String("Registro Mercantil Empres"))
                    << nombres[n].toStdString() << ": " << e.campo.toStdString();
        }
    }
}

TEST_F(DemoImpresa, AnInvoicePrintsTheLinesOfTheDeliveryNotesItIncludesUnderTheirHeading)
{
    const QVariant factura = valor(QStringLiteral(
        "SELECT MIN(\"Numero\") FROM \"Lineas Facturas de Venta\" WHERE \"Articulo\" LIKE 'ALBARA%'"));
    ASSERT_FALSE(factura.isNull());
    const qint32 albaran = valor(QStringLiteral("SELECT CAST(SUBSTR(\"Articulo\", 7) AS INTEGER) FROM \"Lineas Facturas "
                                                "de Venta\" WHERE \"Numero\" = ? AND \"Articulo\" LIKE 'ALBARA%' "
                                                "ORDER BY \"Linea\" LIMIT 1"),
                                 {factura})
                               .toInt();
    const QString fecha = valor(QStringLiteral("SELECT \"Fecha\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = ?"),
                                {albaran})
                              .toDate()
                              .toString(QStringLiteral("dd-MM-yyyy"));
    const QString linea = valor(QStringLiteral("SELECT \"Descripcion\" FROM \"Lineas Albaranes de Venta\" WHERE "
                                               "\"Numero\" = ? ORDER BY \"Linea\" LIMIT 1"),
                                {albaran})
                              .toString();
    const QString texto = imprime(QStringLiteral("Facturas de Venta"), factura.toInt());
    const QString titulo = QStringLiteral("Albarán nº %1 del %2")
                               .arg(QString::number(albaran).rightJustified(7, QLatin1Char('0')).insert(2, QLatin1Char('/')), fecha);
    EXPECT_TRUE(texto.contains(titulo)) << titulo.toStdString() << "\n" << texto.left(3000).toStdString();
    EXPECT_TRUE(texto.contains(linea.simplified())) << linea.toStdString();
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
    const admin::NuevaEmpresa r = admin::crea_nueva_empresa(otra.path(), v, bd->path());
    EXPECT_TRUE(r.fallos.isEmpty()) << r.fallos.join(QLatin1Char('\n')).toStdString();
    auto nueva = db::Database::open(r.fichero, db::OpenMode::ReadOnly);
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
        const std::vector<db::FieldDef> campos = bd->fields(tipo);
        const QString clave = campos.at(0).name;
        // The party is the sixth field of a collection or payment.
        const QString parte = tercero_sql ? campos.at(5).name : QStringLiteral("Causante");
        const QString tabla = db::quoted(tipo);
        const qint32 numero = valor(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 <> '' AND %3 <> 0")
                                        .arg(db::quoted(clave), tabla, db::quoted(parte)))
                                  .toInt();
        ASSERT_GT(numero, 0);
        const QVariant de = valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(db::quoted(parte), tabla, db::quoted(clave)),
                                  {numero});
        const QString tercero = tercero_sql ? valor(QString::fromUtf8(tercero_sql), {de}).toString() : de.toString();
        const double importe =
            valor(QStringLiteral("SELECT \"Importe\" FROM %1 WHERE %2 = ?").arg(tabla, db::quoted(clave)), {numero}).toDouble();
        const QString texto = imprime(tipo, numero);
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
        const QString tabla = impresion::tabla_registro(tipo);
        const QString clave = bd->fields(tabla).at(0).name;
        const qint32 numero = valor(QStringLiteral("SELECT MIN(%1) FROM %2").arg(db::quoted(clave), db::quoted(tabla))).toInt();
        ASSERT_GT(numero, 0);
        QString fichero;
        ASSERT_TRUE(impresion::documento_html(formatos[0].codigo, numero, carpeta->path(), &fichero));
        EXPECT_EQ(QFileInfo(fichero).fileName(), nombre_fichero_htm(tipo, numero));
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pagina = f.readAll();
        EXPECT_TRUE(pagina.startsWith("<html>\r\n<head>\r\n<title>"));
        EXPECT_TRUE(pagina.endsWith("</body>\r\n</html>\r\n"));
        EXPECT_TRUE(pagina.contains(impresion::escapa_html(empresa).toLatin1()));
        // The three invoice types share the name: the sales invoice is kept aside to be rendered.
        f.close();
        if (tipo == QLatin1String("Facturas de Venta")) {
            factura = carpeta->filePath(QStringLiteral("venta.htm"));
            ASSERT_TRUE(QFile::copy(fichero, factura));
        }
    }
    QTemporaryDir perfil;
    const QString png = carpeta->filePath(QStringLiteral("factura.png"));
    QStringList args{"--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--user-data-dir=" + perfil.path(),
                     "--window-size=794,1123", "--force-device-scale-factor=1", "--hide-scrollbars", "--screenshot=" + png};
    if (geteuid() == 0)
        args << QStringLiteral("--no-sandbox");
    QProcess navegador;
    navegador.setProcessEnvironment(prueba::entorno_carpeta_corta());
    navegador.start(QStringLiteral("chromium"), args << QUrl::fromLocalFile(factura).toString());
    navegador.waitForFinished(120000);
    if (qEnvironmentVariableIsSet("VANTORESCA_COPIA_PNG"))   // to look at the page by eye
        QFile::copy(png, qEnvironmentVariable("VANTORESCA_COPIA_PNG"));
    const QImage imagen(png);
    ASSERT_EQ(imagen.size(), QSize(794, 1123));
    int oscuros = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            oscuros += qGray(imagen.pixel(x, y)) < 128;
    EXPECT_GT(oscuros, 2000);
}
