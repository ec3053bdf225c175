// The accounting link: the sub-account rule, the entries of invoices, collections, payments,
// income and expenses read back from XDIARIO and XSUBCTA (by our reader and by python3-dbfread),
// a failed run that changes nothing, and the window driven from the keyboard.
#include "support/empresa_prueba.h"
#include "support/carpeta_solo_lectura.h"
#include "support/ventana_prueba.h"

#include "calculations/totales.h"
#include "links/enlace_contaplus.h"
#include "links/frmEnlaceContaplus.h"
#include "links/frmVentanasEnlaces.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/mensajes.h"
#include "shell/ventanas/despacho.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include "support/otro_proceso.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include <sys/stat.h>

using namespace enlaces;
using namespace servicios;

namespace {

const QString Venta = QStringLiteral("Facturas de Venta");
const QString Compra = QStringLiteral("Facturas de Compra");

class Enlace : public EmpresaPrueba {
protected:
    QString enlace;   // the link folder

    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        mensajes_prueba::limpia();
        enlace = carpeta.filePath(QStringLiteral("enlace"));
        QDir().mkpath(enlace);
        for (const auto &[codigo, iva, re] : {std::tuple{1, 21.0f, 5.2f}, std::tuple{2, 10.0f, 1.4f}, std::tuple{3, 4.0f, 0.5f}})
            inserta(QStringLiteral("Tipos de Impuestos"), {{"Codigo", codigo}, {"Nombre", QStringLiteral("IVA")}, {"IVA", iva}, {"Recargo", re}});
        cliente(15, QStringLiteral("Suministros y Reparaciones del Levante"),
                {{"NIF", QStringLiteral("B12345678")}, {"Domicilio", QStringLiteral("Calle Mayor 1")},
                 {"Poblacion", QStringLiteral("Castellón")}, {"Provincia", QStringLiteral("Castellón")},
                 {"Codigo Postal", 6001}});
        inserta(QStringLiteral("Proveedores"), {{"Codigo", 15}, {"Razon Social", QStringLiteral("Aceros Norte")}});
    }
    void TearDown() override
    {
        mensajes_prueba::limpia();
        EmpresaPrueba::TearDown();
    }
    ConfiguracionContaplus configuracion() const
    {
        ConfiguracionContaplus c = lee_configuracion();
        c.Directorio = enlace + QStringLiteral("\\");
        return c;
    }
    ResultadoExportacion exporta(const QString &clase, qint32 desde, qint32 hasta)
    {
        return exporta_contaplus(clase, desde, hasta, configuracion(), carpeta.path());
    }
    dbase::Table diario(const QString &dir = {}) const
    {
        return dbase::read(QDir(dir.isEmpty() ? carpeta.path() : dir).filePath(FicheroDiario));
    }
    dbase::Table subcuentas() const { return dbase::read(carpeta.filePath(FicheroSubcuenta)); }
};

QVariant v(const dbase::Table &t, size_t fila, const char *campo)
{
    const int i = t.fieldIndex(QString::fromLatin1(campo));
    EXPECT_GE(i, 0) << campo;
    return i < 0 || fila >= t.records.size() ? QVariant() : t.records[fila][size_t(i)];
}
QString s(const dbase::Table &t, size_t fila, const char *campo) { return v(t, fila, campo).toString(); }
double d(const dbase::Table &t, size_t fila, const char *campo) { return v(t, fila, campo).toDouble(); }

// Debits less credits of the whole journal, in cents.
long long descuadre(const dbase::Table &t, const char *debe, const char *haber)
{
    double suma = 0;
    for (size_t i = 0; i < t.records.size(); ++i)
        suma += d(t, i, debe) - d(t, i, haber);
    return std::llround(suma * 100);
}

QByteArray contenido(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList dbfread(const QString &ruta, const QString &codigo)
{
    QProcess p;
    p.start(QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
            {QStringLiteral("-c"), codigo, ruta});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(CodigoSubcuenta, WorkedCases)
{
    struct Case { const char *prefijo, *nivel, *codigo, *subcuenta; };
    const Case cases[] = {
        {"430", "7", "15", "4300015"}, {"400", "7", "15", "4000015"},  {"430", "7", "1234", "4301234"},
        {"430", "7", "0", "4300000"},  {"430", "10", "15", "4300000015"}, {"43", "7", "15", "430015"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codigo_subcuenta(c.prefijo, c.nivel, c.codigo).toStdString(), c.subcuenta) << c.codigo;
    for (const char *nivel : {"7", "", "0"}) {
        try {
            codigo_subcuenta(QStringLiteral("430"), QString::fromLatin1(nivel), QStringLiteral("12345"));
            ADD_FAILURE() << nivel;
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
    // A level the tables cannot hold is refused naming the setting, whatever the code.
    for (const char *nivel : {"100000000", "13", "3", "7a", "-7"}) {
        try {
            codigo_subcuenta(QStringLiteral("430"), QString::fromLatin1(nivel), QStringLiteral("1"));
            ADD_FAILURE() << nivel;
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), 5);
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("\"Nivel Subcuenta:\" no es válido"))) << e.text().toStdString();
        }
    }
}

TEST_F(Enlace, SalesInvoiceEntryBalancesOnTheSalesLine)
{
    documento(Venta, 1500007, QDate(2015, 3, 15), QStringLiteral("Cliente"), 15, {{QString(), 1, 100, 0, 21}},
              {{"Portes", 10.0f}, {"Documento", QStringLiteral("viejo")}});
    const ResultadoExportacion r = exporta(Venta, 1500007, 1500007);
    ASSERT_FALSE(r.fallo) << r.texto_error.toStdString();
    EXPECT_EQ(r.traspasados, 1);

    const dbase::Table t = diario();
    ASSERT_EQ(t.fields.size(), campos_diario().size());
    EXPECT_EQ(t.fields[t.fieldIndex("DOCUMENTO")].length, 18);
    ASSERT_EQ(t.records.size(), 3u);   // customer, sales (with the carriage), VAT: no line the invoice lacks
    struct Linea { const char *subcta, *contra; double ptadebe, ptahaber, eurodebe, eurohaber, factura, baseimpo, iva; };
    const Linea lineas[] = {
        {"4300015", "7000001", 21797, 0, 131, 0, 0, 0, 0},
        {"7000001", "4300015", 0, 18303, 0, 110, 0, 0, 0},
        {"4770021", "4300015", 0, 3494, 0, 21, 1500007, 16639, 21},
    };
    for (size_t i = 0; i < 3; ++i) {
        const Linea &l = lineas[i];
        EXPECT_EQ(d(t, i, "ASIEN"), 1) << i;
        EXPECT_EQ(v(t, i, "FECHA").toDate(), QDate(2015, 3, 15)) << i;
        EXPECT_EQ(s(t, i, "SUBCTA"), l.subcta) << i;
        EXPECT_EQ(s(t, i, "CONTRA"), l.contra) << i;
        EXPECT_EQ(d(t, i, "PTADEBE"), l.ptadebe) << i;
        EXPECT_EQ(d(t, i, "PTAHABER"), l.ptahaber) << i;
        EXPECT_EQ(d(t, i, "EURODEBE"), l.eurodebe) << i;
        EXPECT_EQ(d(t, i, "EUROHABER"), l.eurohaber) << i;
        EXPECT_EQ(d(t, i, "FACTURA"), l.factura) << i;
        EXPECT_EQ(d(t, i, "BASEIMPO"), l.baseimpo) << i;
        EXPECT_EQ(d(t, i, "IVA"), l.iva) << i;
        EXPECT_EQ(s(t, i, "CONCEPTO"), "Mi Factura n. 1500007") << i;
        EXPECT_EQ(s(t, i, "DOCUMENTO"), "Fac.1500007") << i;
        EXPECT_EQ(s(t, i, "MONEDAUSO"), "2") << i;
    }
    EXPECT_EQ(d(t, 2, "BASEEURO"), 100);
    EXPECT_EQ(descuadre(t, "EURODEBE", "EUROHABER"), 0);
    EXPECT_EQ(descuadre(t, "PTADEBE", "PTAHABER"), 0);

    const dbase::Table sc = subcuentas();
    ASSERT_EQ(sc.records.size(), 3u);
    EXPECT_EQ(s(sc, 0, "COD"), "4300015");
    EXPECT_EQ(s(sc, 0, "TITULO"), "Suministros y Reparaciones del");   // the first 30 characters
    EXPECT_EQ(s(sc, 0, "NIF"), "B12345678");
    EXPECT_EQ(s(sc, 0, "POBLACION"), QStringLiteral("Castellón"));
    EXPECT_EQ(s(sc, 0, "CODPOSTAL"), "06001");
    EXPECT_EQ(s(sc, 1, "TITULO"), "VENTAS");
    EXPECT_EQ(s(sc, 2, "COD"), "4770021");
    EXPECT_EQ(s(sc, 2, "TITULO"), "IVA REPERCUTIDO AL 21 %");

    // The invoice is marked with its own date; the link folder holds the same tables; no
    // temporary file is left.
    EXPECT_TRUE(bd->scalar("SELECT \"Facturado\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = 1500007").toBool());
    EXPECT_EQ(bd->scalar("SELECT \"Documento\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = 1500007").toString(),
              "En ContaPlus con fecha 15-03-2015");
    for (const QString &f : {FicheroDiario, FicheroSubcuenta})
        EXPECT_EQ(contenido(QDir(enlace).filePath(f)), contenido(carpeta.filePath(f))) << f.toStdString();
    EXPECT_TRUE(QDir(carpeta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(enlace).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());

    // The outside reader: the descriptors, the record count and the entry balancing to the cent.
    const QStringList py = dbfread(QDir(enlace).filePath(FicheroDiario), QStringLiteral(
        "import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1])\n"
        "print(','.join('%s:%s:%d:%d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields[:12]))\n"
        "rs = list(t)\n"
        "print(len(rs))\n"
        "print(round(sum(r['EURODEBE'] - r['EUROHABER'] for r in rs), 2), round(sum(r['PTADEBE'] - r['PTAHABER'] for r in rs), 2))\n"
        "r = rs[2]\n"
        "print(r['SUBCTA'], r['CONTRA'], r['EUROHABER'], r['PTAHABER'], r['FACTURA'], r['BASEEURO'], r['IVA'], r['RECEQUIV'], r['FECHA'])\n"));
    ASSERT_EQ(py.size(), 4);
    EXPECT_EQ(py[0], "ASIEN:N:6:0,FECHA:D:8:0,SUBCTA:C:12:0,CONTRA:C:12:0,PTADEBE:N:16:2,CONCEPTO:C:25:0,"
                     "PTAHABER:N:16:2,FACTURA:N:8:0,BASEIMPO:N:16:2,IVA:N:5:2,RECEQUIV:N:5:2,DOCUMENTO:C:18:0");
    EXPECT_EQ(py[1], "3");
    EXPECT_EQ(py[2], "0.0 0.0");
    EXPECT_EQ(py[3], "4770021 4300015 21.0 3494.0 1500007 100.0 21.0 0.0 2015-03-15");
}

TEST_F(Enlace, SurchargeFractionalRateAndPurchaseRounding)
{
    inserta(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 4}, {"Nombre", QStringLiteral("IVA")}, {"IVA", 7.5f}, {"Recargo", 1.0f}});
    // A customer taxed with surcharge, and a line at 7,5 % without it.
    cabecera(Venta, 1500008, 2, {{"Fecha", QDate(2015, 3, 16)}, {"Cliente", 15}});
    linea(Venta, 1500008, 1, QString(), 1, 100, 0, 21, 5.2);
    cabecera(Venta, 1500009, 2, {{"Fecha", QDate(2015, 3, 16)}, {"Cliente", 15}});
    linea(Venta, 1500009, 1, QString(), 1, 100, 0, 7.5);
    ASSERT_FALSE(exporta(Venta, 1500008, 1500009).fallo);
    const dbase::Table t = diario();
    ASSERT_EQ(t.records.size(), 7u);   // the peseta rounding stays on the sales line
    EXPECT_EQ(d(t, 0, "PTADEBE"), 20998);
    EXPECT_EQ(d(t, 1, "PTAHABER"), 16639);
    EXPECT_EQ(s(t, 2, "SUBCTA"), "4770001");
    EXPECT_EQ(d(t, 2, "RECEQUIV"), 5.2);
    EXPECT_EQ(s(t, 3, "SUBCTA"), "4750001");
    EXPECT_EQ(d(t, 3, "PTAHABER"), 865);
    EXPECT_EQ(d(t, 3, "EUROHABER"), 5.2);
    EXPECT_EQ(d(t, 3, "IVA"), 0);
    EXPECT_EQ(d(t, 4, "ASIEN"), 2);
    EXPECT_EQ(s(t, 5, "SUBCTA"), "7000001");
    EXPECT_EQ(d(t, 5, "PTAHABER"), 16638);   // 17886 - 1248
    EXPECT_EQ(d(t, 5, "EUROHABER"), 100);
    EXPECT_EQ(s(t, 6, "SUBCTA"), "4770004");   // no comma in a code
    EXPECT_EQ(d(t, 6, "IVA"), 7.5);
    EXPECT_EQ(d(t, 6, "EUROHABER"), 7.5);
    EXPECT_EQ(descuadre(t, "EURODEBE", "EUROHABER"), 0);
    EXPECT_EQ(descuadre(t, "PTADEBE", "PTAHABER"), 0);
    // Each sub-account once; the surcharge's titled as one.
    const dbase::Table sc = subcuentas();
    ASSERT_EQ(sc.records.size(), 5u);
    EXPECT_EQ(s(sc, 2, "TITULO"), "IVA REPERCUTIDO AL 21 %");
    EXPECT_EQ(s(sc, 3, "COD"), "4750001");
    EXPECT_EQ(s(sc, 3, "TITULO"), "RECARGO EQUIVALENCIA AL 5,2 %");
    EXPECT_EQ(s(sc, 4, "TITULO"), "IVA REPERCUTIDO AL 7,5 %");

    // Base 7 at 21 %: the peseta the rounding leaves stays on the purchases line.
    documento(Compra, 1500023, QDate(2015, 3, 3), QStringLiteral("Proveedor"), 15, {{QString(), 1, 7, 0, 21}});
    ASSERT_FALSE(exporta(Compra, 1500023, 1500023).fallo);
    const dbase::Table c = diario();
    ASSERT_EQ(c.records.size(), 3u);
    EXPECT_EQ(s(c, 0, "SUBCTA"), "4000015");
    EXPECT_EQ(d(c, 0, "PTAHABER"), 1409);
    EXPECT_EQ(d(c, 0, "EUROHABER"), 8.47);
    EXPECT_EQ(s(c, 1, "SUBCTA"), "6000001");
    EXPECT_EQ(d(c, 1, "PTADEBE"), 1164);
    EXPECT_EQ(d(c, 1, "EURODEBE"), 7);
    EXPECT_EQ(s(c, 2, "SUBCTA"), "4720021");
    EXPECT_EQ(d(c, 2, "PTADEBE"), 245);
    EXPECT_EQ(d(c, 2, "EURODEBE"), 1.47);
    EXPECT_EQ(s(c, 0, "DOCUMENTO"), "Ent.1500023");
    EXPECT_EQ(descuadre(c, "PTADEBE", "PTAHABER"), 0);
    EXPECT_EQ(descuadre(c, "EURODEBE", "EUROHABER"), 0);
    EXPECT_EQ(bd->scalar("SELECT \"Documento\" FROM \"Cabecera Facturas de Compra\" WHERE \"Numero\" = 1500023").toString(),
              "En ContaPlus con fecha 03-03-2015");
}

TEST_F(Enlace, OnlyPaidCollectionsAndPaymentsInTheirOwnCurrency)
{
    const QString recibos = QStringLiteral("Recibos de Clientes");
    tesoreria(recibos, QStringLiteral("Numero Recibo"), 4, QStringLiteral("Cliente"), 15, 50, QStringLiteral("Pendiente"));
    tesoreria(recibos, QStringLiteral("Numero Recibo"), 5, QStringLiteral("Cliente"), 15, 100, QStringLiteral("Pagado"),
              {{"Clausulas", QStringLiteral("  5720001")}, {"Vencimiento", QDate(2015, 4, 1)}});
    tesoreria(recibos, QStringLiteral("Numero Recibo"), 6, QStringLiteral("Cliente"), 15, 70, QStringLiteral("Remesa"));
    const ResultadoExportacion r = exporta(recibos, 1, 10);
    EXPECT_EQ(r.traspasados, 1);
    dbase::Table t = diario();
    ASSERT_EQ(t.records.size(), 2u);
    EXPECT_EQ(s(t, 0, "SUBCTA"), "4300015");
    EXPECT_EQ(s(t, 0, "CONTRA"), "5720001");
    EXPECT_EQ(d(t, 0, "EUROHABER"), 100);
    EXPECT_EQ(s(t, 1, "SUBCTA"), "5720001");
    EXPECT_EQ(d(t, 1, "PTADEBE"), 16639);
    EXPECT_EQ(s(t, 0, "DOCUMENTO"), "Rec.5");
    EXPECT_EQ(v(t, 0, "FECHA").toDate(), QDate(2015, 4, 1));
    EXPECT_TRUE(v(t, 0, "FACTURA").isNull());
    EXPECT_EQ(subcuentas().records.size(), 1u);

    // A payment kept in pesetas is written in euros.
    inserta(QStringLiteral("Pagos a Proveedores"), {{"Numero Pago", 27}, {"Proveedor", 15}, {"Importe", 16638.6f},
                                                    {"Moneda", 1}, {"Estado", QStringLiteral("Pagado")}});
    ASSERT_FALSE(exporta(QStringLiteral("Pagos a Proveedores"), 27, 27).fallo);
    t = diario();
    ASSERT_EQ(t.records.size(), 2u);
    EXPECT_EQ(s(t, 0, "SUBCTA"), "4000015");
    EXPECT_EQ(s(t, 0, "CONTRA"), "5700001");
    EXPECT_EQ(d(t, 0, "EURODEBE"), 100);
    EXPECT_EQ(d(t, 0, "PTADEBE"), 16639);
    EXPECT_EQ(s(t, 1, "CONCEPTO"), "Mi Pago n. 27");
    EXPECT_EQ(s(t, 1, "DOCUMENTO"), "Pago27");
    const dbase::Table sc = subcuentas();
    ASSERT_EQ(sc.records.size(), 2u);
    EXPECT_EQ(s(sc, 0, "TITULO"), "Aceros Norte");
    EXPECT_EQ(s(sc, 1, "TITULO"), "TESORERIA");
}

TEST_F(Enlace, ExpensesNumberTheirEntriesFromOne)
{
    for (int n : {7, 8, 9})
        inserta(QStringLiteral("Gastos"), {{"Numero Gasto", n}, {"Fecha", QDate(2015, 5, n)}, {"Importe", 10.0f},
                                           {"Moneda", n == 9 ? 1 : 2}});
    ASSERT_EQ(exporta(QStringLiteral("Gastos"), 7, 9).traspasados, 3);
    const dbase::Table t = diario();
    ASSERT_EQ(t.records.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(d(t, i, "ASIEN"), double(i / 2 + 1)) << i;
    EXPECT_EQ(s(t, 0, "CONCEPTO"), "Mi Gasto n. 7");
    EXPECT_EQ(s(t, 0, "DOCUMENTO"), "Gasto7");
    EXPECT_EQ(d(t, 0, "PTAHABER"), 1664);
    EXPECT_EQ(d(t, 0, "EUROHABER"), 10);
    EXPECT_EQ(d(t, 1, "EURODEBE"), 10);
    EXPECT_EQ(d(t, 4, "EUROHABER"), 0.06);   // 10 pesetas
    // Cash and treasury are one sub-account by default: one record, at its first use.
    const dbase::Table sc = subcuentas();
    ASSERT_EQ(sc.records.size(), 1u);
    EXPECT_EQ(s(sc, 0, "TITULO"), "CAJA");
}

TEST_F(Enlace, FailedRunChangesNothing)
{
    documento(Venta, 1500007, QDate(2015, 3, 15), QStringLiteral("Cliente"), 15, {{QString(), 1, 100, 0, 21}});
    ASSERT_FALSE(exporta(Venta, 1500007, 1500007).fallo);
    const QByteArray antes = contenido(carpeta.filePath(FicheroDiario));
    bd->execute("UPDATE \"Cabecera Facturas de Venta\" SET \"Facturado\" = 0, \"Documento\" = ''");

    // A code too long for the level, on the second invoice.
    cliente(12345, QStringLiteral("Largo"));
    documento(Venta, 1500010, QDate(2015, 3, 20), QStringLiteral("Cliente"), 12345, {{QString(), 1, 10, 0, 21}});
    ResultadoExportacion r = exporta(Venta, 1500007, 1500010);
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.numero_error, 5);
    // A link folder that does not exist.
    ConfiguracionContaplus c = configuracion();
    c.Directorio = carpeta.filePath(QStringLiteral("no existe"));
    r = exporta_contaplus(Venta, 1500007, 1500007, c, carpeta.path());
    EXPECT_TRUE(r.fallo);
    EXPECT_FALSE(r.texto_error.isEmpty());

    EXPECT_EQ(contenido(carpeta.filePath(FicheroDiario)), antes);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\" WHERE \"Facturado\" <> 0").toInt(), 0);
    EXPECT_TRUE(QDir(carpeta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
}

TEST_F(Enlace, WindowRunsTheExportFromTheKeyboard)
{
    documento(Venta, 1500007, QDate(2015, 3, 15), QStringLiteral("Cliente"), 15, {{QString(), 1, 100, 0, 21}});
    registra_ventanas_enlaces();
    EXPECT_TRUE(shell::item_disponible(QStringLiteral("mnuUtiEnlaceContaplus")));
    auto w = prueba::abre_ventana<frmEnlaceContaplus>();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QLabel panel;
    establece_panel_mensaje(&panel);
    const std::shared_ptr<void> sin_panel(nullptr, [](void *) { establece_panel_mensaje(nullptr); });
    EXPECT_EQ(w->windowTitle(), "Enlace con Contaplus");
    EXPECT_EQ(w->comFichero->currentText(), Venta);
    EXPECT_EQ(w->comFichero->count(), 6);
    // The link folder proposed is one of the companies folder.
    EXPECT_EQ(w->bdCampo[0]->text(), QDir(servicios::carpeta_empresas()).filePath(QStringLiteral("ContaPlus")));
    const char *defectos[] = {"", "430", "400", "477", "472", "475", "7", "7000001", "6000001", "5700001"};
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(w->bdCampo[size_t(i)]->text(), defectos[i]) << i;
    EXPECT_EQ(w->bdCampo[12]->text(), "5700001");

    // Letters go into the cash sub-account, not into the level; the level sets the sub-accounts' length.
    w->bdCampo[6]->setFocus();
    w->bdCampo[6]->selectAll();
    QTest::keyClicks(w->bdCampo[6], "1x0");
    EXPECT_EQ(w->bdCampo[6]->text(), "10");
    QTest::keyClick(w->bdCampo[6], Qt::Key_Return);
    EXPECT_EQ(w->bdCampo[7]->maxLength(), 10);
    w->bdCampo[6]->setText(QStringLiteral("7"));

    // The first number is required.
    QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Desde Número:. Campo a rellenar obligatorio.");

    // A typed folder that does not exist is said before the run: no question, nothing written.
    w->bdCampo[0]->setText(carpeta.filePath(QStringLiteral("no existe")));
    w->bdCampo[10]->setText(QStringLiteral("1500007"));
    w->bdCampo[11]->setText(QStringLiteral("1500007"));
    mensajes_prueba::limpia();
    QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_EQ(mensajes_prueba::ultima().texto, QStringLiteral("La carpeta ") + w->bdCampo[0]->text() + QStringLiteral(" no existe."));
    EXPECT_EQ(mensajes_prueba::ultima().titulo, QStringLiteral("Enlace con Contaplus"));
    EXPECT_FALSE(QFile::exists(carpeta.filePath(FicheroDiario)));
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\" WHERE \"Facturado\" <> 0").toInt(), 0);
    // One that is there and cannot be written is said as such, before the question too.
    {
        const QString ro = carpeta.filePath(QStringLiteral("solo lectura"));
        prueba::CarpetaSoloLectura solo(ro);
        if (solo.hecha()) {
            w->bdCampo[0]->setText(ro);
            mensajes_prueba::limpia();
            QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
            ASSERT_EQ(mensajes_prueba::registro().size(), 1);
            EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith(QStringLiteral("No se puede escribir en la carpeta ") + ro + ": "))
                << mensajes_prueba::ultima().texto.toStdString();
            EXPECT_FALSE(QFile::exists(carpeta.filePath(FicheroDiario)));
        } else {
            std::printf("no read-only folder can be made here: its case is not run\n");
        }
    }
    w->bdCampo[10]->clear();
    w->bdCampo[11]->clear();

    w->bdCampo[0]->setFocus();
    w->bdCampo[0]->selectAll();
    QTest::keyClicks(w->bdCampo[0], enlace);
    QTest::keyClick(w->bdCampo[0], Qt::Key_Return);   // on to "Desde Número:"
    EXPECT_TRUE(w->bdCampo[10]->hasFocus());
    QTest::qWait(300);
    EXPECT_EQ(texto_mensaje(), "  F4 Buscar Facturas de Venta");
    QTest::keyClicks(w->bdCampo[10], "1500007");
    QTest::keyClick(w->bdCampo[10], Qt::Key_Return);
    EXPECT_EQ(w->etiNombre[10]->text(),
              QStringLiteral("Fecha: 15-03-2015 Total: 121,00 Cliente: 15 - Suministros y Reparaciones del Levante"));
    EXPECT_TRUE(texto_mensaje().isEmpty());
    QTest::keyClicks(w->bdCampo[11], "1500007");
    mensajes_prueba::responde(Si);
    QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Proceso teminado con éxito.\n1  Facturas de Venta traspasados.");
    EXPECT_EQ(settings::read(QStringLiteral("ContaPlus"), QStringLiteral("Directorio")), enlace);
    EXPECT_EQ(dbase::read(QDir(enlace).filePath(FicheroDiario)).records.size(), 3u);

    // Run again: the invoice exported before is asked about; answered No, it is left out and counted.
    const QByteArray subcuentas_antes = contenido(carpeta.filePath(FicheroSubcuenta));
    mensajes_prueba::limpia();
    mensajes_prueba::responde(Si);
    mensajes_prueba::responde(No);
    QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
    ASSERT_EQ(mensajes_prueba::registro().size(), 3);
    EXPECT_EQ(mensajes_prueba::registro()[1].texto,
              QStringLiteral("1 documento del intervalo ya se traspasó. ¿Desea traspasarlo de nuevo?"));
    // Nothing to write: the tables the accountant may not have imported stay as they were.
    EXPECT_EQ(mensajes_prueba::ultima().texto,
              "No se ha traspasado nada: no hay Facturas de Venta por traspasar en el intervalo.\n"
              "XDIARIO.DBF y XSUBCTA.DBF quedan como estaban.\n1 ya traspasados.");
    EXPECT_EQ(dbase::read(QDir(enlace).filePath(FicheroDiario)).records.size(), 3u);
    EXPECT_EQ(contenido(carpeta.filePath(FicheroSubcuenta)), subcuentas_antes);
    // Answered Yes, it goes again.
    mensajes_prueba::responde(Si);
    mensajes_prueba::responde(Si);
    QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Proceso teminado con éxito.\n1  Facturas de Venta traspasados.");
    EXPECT_EQ(dbase::read(QDir(enlace).filePath(FicheroDiario)).records.size(), 3u);

    // Ctrl+S closes the window.
    QTest::keyClick(w->bdCampo[11], Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());

    // The menu item opens the window through the registry.
    shell::ejecuta_item(QStringLiteral("mnuUtiEnlaceContaplus"));
    QApplication::processEvents();
    int abiertas = 0;
    for (QWidget *x : QApplication::allWidgets())
        if (qobject_cast<frmEnlaceContaplus *>(x))
            ++abiertas;
    EXPECT_EQ(abiertas, 1);
    for (QWidget *x : QApplication::allWidgets())
        if (auto *f = qobject_cast<frmEnlaceContaplus *>(x))
            f->close();
}

// The folder the window proposes is made by the run, after the question; answered No, nothing is made.
TEST_F(Enlace, TheProposedFolderIsMadeByTheRun)
{
    documento(Venta, 1500007, QDate(2015, 3, 15), QStringLiteral("Cliente"), 15, {{QString(), 1, 100, 0, 21}});
    settings::write(QStringLiteral("ContaPlus"), QStringLiteral("Directorio"), QString());   // none stored: the proposal
    auto w = prueba::abre_ventana<frmEnlaceContaplus>();
    ASSERT_TRUE(w);
    const QString propuesta = carpeta_enlace_defecto();
    ASSERT_EQ(w->bdCampo[0]->text(), propuesta);
    ASSERT_FALSE(QFileInfo::exists(propuesta));
    w->bdCampo[10]->setText(QStringLiteral("1500007"));
    w->bdCampo[11]->setText(QStringLiteral("1500007"));
    mensajes_prueba::responde(No);
    QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "¿Confirma el inicio del proceso?");
    EXPECT_FALSE(QFileInfo::exists(propuesta));

    mensajes_prueba::limpia();
    mensajes_prueba::responde(Si);
    QTest::mouseClick(w->btnProcesar, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Proceso teminado con éxito.\n1  Facturas de Venta traspasados.");
    EXPECT_TRUE(QFileInfo(propuesta).isDir());
    EXPECT_EQ(dbase::read(QDir(propuesta).filePath(FicheroDiario)).records.size(), 3u);
    w->close();
}

TEST_F(Enlace, InvoiceKeptInPesetasIsWrittenInEuros)
{
    documento(Venta, 1500011, QDate(2015, 6, 1), QStringLiteral("Cliente"), 15, {{QString(), 1, 16639, 0, 21}}, {}, 1);
    ASSERT_FALSE(exporta(Venta, 1500011, 1500011).fallo);
    const dbase::Table t = diario();
    ASSERT_EQ(t.records.size(), 3u);
    EXPECT_EQ(d(t, 0, "EURODEBE"), 121);
    EXPECT_EQ(d(t, 0, "PTADEBE"), 20133);
    EXPECT_EQ(d(t, 1, "EUROHABER"), 100);
    EXPECT_EQ(d(t, 2, "EUROHABER"), 21);
    EXPECT_EQ(d(t, 2, "PTAHABER"), 3494);
    EXPECT_EQ(s(t, 2, "MONEDAUSO"), "2");
}

TEST_F(Enlace, SummaryOfTheRecordBesideARangeField)
{
    inserta(QStringLiteral("Ingresos"), {{"Numero Ingreso", 3}, {"Fecha", QDate(2015, 2, 1)}, {"Importe", 12.5f},
                                         {"Moneda", 2}, {"Causante", QStringLiteral("Ana")}});
    tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 8, QStringLiteral("Cliente"), 99, 40,
              QStringLiteral("Pendiente"), {{"Vencimiento", QDate(2015, 2, 28)}});
    struct Case { const char *clase, *numero, *resumen; };
    const Case cases[] = {
        {"Ingresos", "3", "Fecha: 01-02-2015 Importe: 12,50 Causante: Ana"},
        {"Recibos de Clientes", "8", "Vcto: 28-02-2015 Importe: 40,00 Cliente: 99 -  ¡¡ NO EXISTE !! "},
        {"Gastos", "", "Fecha:  Importe: 0,00 Causante: "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(resumen_registro(QString::fromUtf8(c.clase), QString::fromLatin1(c.numero)).toStdString(), c.resumen) << c.clase;
    EXPECT_EQ(mensajes_prueba::registro().size(), 0);
}

TEST_F(Enlace, VatLinesAreTheInvoicesFiguresAndEachRateCarriesItsOwnSurcharge)
{
    // A second tax type of 21 %: still one VAT line for the rate.
    inserta(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 5}, {"Nombre", QStringLiteral("IVA bis")}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
    // 179,50 at 21 %: the invoice shows 37,70 of VAT (37,695 in single precision lies under the half).
    documento(Venta, 2600001, QDate(2026, 1, 10), QStringLiteral("Cliente"), 15, {{QString(), 1, 179.5, 0, 21}});
    // A line at 10 % without surcharge, then one at 21 % with it: the surcharge goes under 21 %.
    cabecera(Venta, 2600002, 2, {{"Fecha", QDate(2026, 1, 11)}, {"Cliente", 15}});
    linea(Venta, 2600002, 1, QString(), 1, 100, 0, 10);
    linea(Venta, 2600002, 2, QString(), 2, 50, 0, 21, 5.2);
    const ResultadoExportacion r = exporta(Venta, 2600001, 2600002);
    ASSERT_FALSE(r.fallo) << r.texto_error.toStdString();
    const dbase::Table t = diario();
    struct Linea { const char *subcta; double eurodebe, eurohaber, ptahaber, baseeuro, iva, recequiv; };
    const Linea lineas[] = {
        {"4300015", 217.2, 0, 0, 0, 0, 0},
        {"7000001", 0, 179.5, 29866, 0, 0, 0},
        {"4770021", 0, 37.7, 6273, 179.5, 21, 0},
        {"4300015", 236.2, 0, 0, 0, 0, 0},
        {"7000001", 0, 200, 33277, 0, 0, 0},
        {"4770001", 0, 21, 3494, 100, 21, 5.2},   // tax type 1: 21 % with 5,2 %
        {"4750001", 0, 5.2, 865, 100, 0, 5.2},
        {"4770010", 0, 10, 1664, 100, 10, 0},
    };
    ASSERT_EQ(t.records.size(), std::size(lineas));
    for (size_t i = 0; i < std::size(lineas); ++i) {
        const Linea &l = lineas[i];
        EXPECT_EQ(s(t, i, "SUBCTA"), l.subcta) << i;
        EXPECT_DOUBLE_EQ(d(t, i, "EURODEBE"), l.eurodebe) << i;
        EXPECT_DOUBLE_EQ(d(t, i, "EUROHABER"), l.eurohaber) << i;
        if (l.ptahaber != 0) {
            EXPECT_EQ(d(t, i, "PTAHABER"), l.ptahaber) << i;
        }
        EXPECT_DOUBLE_EQ(d(t, i, "BASEEURO"), l.baseeuro) << i;
        EXPECT_DOUBLE_EQ(d(t, i, "IVA"), l.iva) << i;
        EXPECT_DOUBLE_EQ(d(t, i, "RECEQUIV"), l.recequiv) << i;
    }
    EXPECT_EQ(d(t, 2, "BASEIMPO"), 29866);
    EXPECT_EQ(descuadre(t, "EURODEBE", "EUROHABER"), 0);
    EXPECT_EQ(descuadre(t, "PTADEBE", "PTAHABER"), 0);

    // The outside reader: each sub-account once, the surcharge's titled as one, every entry balanced.
    const QStringList py = dbfread(carpeta.path(), QStringLiteral(
        "import sys, os, dbfread\n"
        "sc = list(dbfread.DBF(os.path.join(sys.argv[1], 'XSUBCTA.DBF'), encoding='cp1252'))\n"
        "print(len(sc), len(set(r['COD'] for r in sc)))\n"
        "print([r['TITULO'] for r in sc if r['COD'] == '4750001'])\n"
        "rs = list(dbfread.DBF(os.path.join(sys.argv[1], 'XDIARIO.DBF')))\n"
        "for a in sorted(set(r['ASIEN'] for r in rs)):\n"
        "    e = [r for r in rs if r['ASIEN'] == a]\n"
        "    print(a, round(sum(r['EURODEBE'] - r['EUROHABER'] for r in e), 2) + 0.0, sum(r['PTADEBE'] - r['PTAHABER'] for r in e) + 0.0)\n"));
    ASSERT_EQ(py.size(), 4);
    EXPECT_EQ(py[0], "6 6");
    EXPECT_EQ(py[1], "['RECARGO EQUIVALENCIA AL 5,2 %']");
    EXPECT_EQ(py[2], "1 0.0 0.0");
    EXPECT_EQ(py[3], "2 0.0 0.0");
}

TEST_F(Enlace, AnExemptInvoicePostsItsBaseAtRateZero)
{
    // An exempt customer's invoice of 238,00: the sales line, and a VAT line at 0 % with the base
    // and no tax.
    documento(Venta, 2600003, QDate(2026, 1, 12), QStringLiteral("Cliente"), 15, {{QString(), 2, 119, 0, 0}});
    const ResultadoExportacion r = exporta(Venta, 2600003, 2600003);
    ASSERT_FALSE(r.fallo) << r.texto_error.toStdString();
    const dbase::Table t = diario();
    ASSERT_EQ(t.records.size(), 3u);
    EXPECT_EQ(s(t, 0, "SUBCTA"), "4300015");
    EXPECT_DOUBLE_EQ(d(t, 0, "EURODEBE"), 238);
    EXPECT_EQ(s(t, 1, "SUBCTA"), "7000001");
    EXPECT_DOUBLE_EQ(d(t, 1, "EUROHABER"), 238);
    EXPECT_EQ(s(t, 2, "SUBCTA"), "4770000");
    EXPECT_DOUBLE_EQ(d(t, 2, "EUROHABER"), 0);
    EXPECT_DOUBLE_EQ(d(t, 2, "BASEEURO"), 238);
    EXPECT_EQ(d(t, 2, "BASEIMPO"), 39600);
    EXPECT_DOUBLE_EQ(d(t, 2, "IVA"), 0);
    EXPECT_EQ(descuadre(t, "EURODEBE", "EUROHABER"), 0);
}

TEST_F(Enlace, TheSalesLineIsTheSumOfTheVatLinesBases)
{
    // Two lines of 1 x 10,04 less 10 %, at 21 % and 10 %: bases 9,04 + 9,04 (the net shows 18,07),
    // VAT 1,90 + 0,90; the customer owes 20,88 and the sales line is 18,08.
    documento(Venta, 2600004, QDate(2026, 1, 12), QStringLiteral("Cliente"), 15,
              {{QString(), 1, 10.04f, 10, 21}, {QString(), 1, 10.04f, 10, 10}});
    const ResultadoExportacion r = exporta(Venta, 2600004, 2600004);
    ASSERT_FALSE(r.fallo) << r.texto_error.toStdString();
    const dbase::Table t = diario();
    ASSERT_EQ(t.records.size(), 4u);
    EXPECT_DOUBLE_EQ(d(t, 0, "EURODEBE"), 20.88);
    EXPECT_EQ(s(t, 1, "SUBCTA"), "7000001");
    EXPECT_DOUBLE_EQ(d(t, 1, "EUROHABER"), 18.08);
    EXPECT_DOUBLE_EQ(d(t, 2, "BASEEURO") + d(t, 3, "BASEEURO"), 18.08);
    EXPECT_DOUBLE_EQ(d(t, 2, "EUROHABER") + d(t, 3, "EUROHABER"), 2.80);
    EXPECT_EQ(descuadre(t, "EURODEBE", "EUROHABER"), 0);
}

TEST_F(Enlace, ALargeInvoicePostsItsExactCents)
{
    // 1 x 100.000,00 at 21 % and 1 x 50.000,01 at 10 %: bases 150.000,01, VAT 26.000,00; a single
    // held the base as 150.000,02.
    documento(Venta, 2600005, QDate(2026, 1, 12), QStringLiteral("Cliente"), 15,
              {{QString(), 1, 100000.00, 0, 21}, {QString(), 1, 50000.01, 0, 10}});
    const ResultadoExportacion r = exporta(Venta, 2600005, 2600005);
    ASSERT_FALSE(r.fallo) << r.texto_error.toStdString();
    const dbase::Table t = diario();
    ASSERT_EQ(t.records.size(), 4u);
    EXPECT_DOUBLE_EQ(d(t, 0, "EURODEBE"), 176000.01);
    EXPECT_DOUBLE_EQ(d(t, 1, "EUROHABER"), 150000.01);
    EXPECT_DOUBLE_EQ(d(t, 2, "BASEEURO") + d(t, 3, "BASEEURO"), 150000.01);
    EXPECT_DOUBLE_EQ(d(t, 2, "EUROHABER") + d(t, 3, "EUROHABER"), 26000.00);
    EXPECT_EQ(descuadre(t, "EURODEBE", "EUROHABER"), 0);
}

TEST_F(Enlace, AmountsKeepTheirOwnCurrencyConvertedOnce)
{
    struct Caso { int decimales_pesetas; float importe; int moneda; double pts, eur; };
    const Caso casos[] = {
        {0, 1001, 1, 1001, 6.02},       // not 1.002 pts through rounded euros
        {2, 1000.5f, 1, 1000.5, 6.01},  // not 999,98
        {0, 10, 2, 1664, 10},
        {2, 10, 2, 1663.86, 10},
    };
    for (const Caso &c : casos) {
        G.DecimalesPesetas = c.decimales_pesetas;
        bd->execute("DELETE FROM \"Gastos\"");
        inserta(QStringLiteral("Gastos"), {{"Numero Gasto", 1}, {"Fecha", QDate(2026, 2, 1)}, {"Importe", c.importe}, {"Moneda", c.moneda}});
        ASSERT_FALSE(exporta(QStringLiteral("Gastos"), 1, 1).fallo);
        const dbase::Table t = diario();
        ASSERT_EQ(t.records.size(), 2u);
        EXPECT_DOUBLE_EQ(d(t, 0, "PTAHABER"), c.pts) << c.importe;
        EXPECT_DOUBLE_EQ(d(t, 0, "EUROHABER"), c.eur) << c.importe;
        EXPECT_DOUBLE_EQ(d(t, 1, "PTADEBE"), c.pts) << c.importe;
    }
}

TEST_F(Enlace, AnInvoiceExportedBeforeIsLeftOutAndCountedUnlessAskedAgain)
{
    documento(Venta, 1500007, QDate(2015, 3, 15), QStringLiteral("Cliente"), 15, {{QString(), 1, 100, 0, 21}});
    documento(Venta, 1500008, QDate(2015, 3, 16), QStringLiteral("Cliente"), 15, {{QString(), 1, 50, 0, 21}});
    ResultadoExportacion r = exporta(Venta, 1500007, 1500007);
    EXPECT_EQ(r.traspasados, 1);
    EXPECT_EQ(r.ya_traspasados, 0);
    EXPECT_EQ(ya_traspasados(Venta, 1500007, 1500008), 1);
    r = exporta(Venta, 1500007, 1500008);
    EXPECT_EQ(r.traspasados, 1);
    EXPECT_EQ(r.ya_traspasados, 1);
    dbase::Table t = diario();
    ASSERT_EQ(t.records.size(), 3u);
    EXPECT_EQ(s(t, 0, "DOCUMENTO"), "Fac.1500008");
    // Nothing left to write: both tables stay as they were, in both folders.
    QByteArray antes[4];
    for (int i = 0; i < 4; ++i)
        antes[i] = contenido(QDir(i < 2 ? carpeta.path() : enlace).filePath(i % 2 ? FicheroSubcuenta : FicheroDiario));
    r = exporta(Venta, 1500007, 1500008);
    EXPECT_FALSE(r.fallo);
    EXPECT_FALSE(r.escritas);
    EXPECT_EQ(r.traspasados, 0);
    EXPECT_EQ(r.ya_traspasados, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(contenido(QDir(i < 2 ? carpeta.path() : enlace).filePath(i % 2 ? FicheroSubcuenta : FicheroDiario)), antes[i]) << i;
    EXPECT_EQ(diario().records.size(), 3u);
    // A range that selects nothing at all leaves them too.
    r = exporta(QStringLiteral("Gastos"), 1, 99);
    EXPECT_FALSE(r.escritas);
    EXPECT_EQ(contenido(carpeta.filePath(FicheroDiario)), antes[0]);
    // Asked for again, both go.
    r = exporta_contaplus(Venta, 1500007, 1500008, configuracion(), carpeta.path(), true);
    EXPECT_EQ(r.traspasados, 2);
    EXPECT_EQ(r.ya_traspasados, 0);
    EXPECT_EQ(diario().records.size(), 6u);
}

TEST_F(Enlace, BadAccountSettingsAreRefusedNamingTheSetting)
{
    documento(Venta, 1500007, QDate(2015, 3, 15), QStringLiteral("Cliente"), 15, {{QString(), 1, 100, 0, 21}});
    struct Caso { QString ConfiguracionContaplus::*campo; const char *valor, *etiqueta; };
    const Caso casos[] = {
        {&ConfiguracionContaplus::Nivel, "100000000", "Nivel Subcuenta:"},
        {&ConfiguracionContaplus::Nivel, "", "Nivel Subcuenta:"},
        {&ConfiguracionContaplus::Clientes, "", "Cuenta Clientes:"},
        {&ConfiguracionContaplus::Clientes, "4a0", "Cuenta Clientes:"},
        {&ConfiguracionContaplus::IVARepercutido, "IVA", "I.V.A. Repercutido:"},
        {&ConfiguracionContaplus::Recargo, "", "Recargo Equivalencia:"},
        {&ConfiguracionContaplus::Ventas, "Ñ€", "Subcuenta Ventas:"},
        {&ConfiguracionContaplus::Ventas, "", "Subcuenta Ventas:"},
        {&ConfiguracionContaplus::Ventas, "70000a1", "Subcuenta Ventas:"},
    };
    for (const Caso &k : casos) {
        ConfiguracionContaplus c = configuracion();
        c.*k.campo = QString::fromUtf8(k.valor);
        const ResultadoExportacion r = exporta_contaplus(Venta, 1500007, 1500007, c, carpeta.path());
        EXPECT_TRUE(r.fallo) << k.valor;
        EXPECT_TRUE(r.texto_error.startsWith(QLatin1Char('"') + QString::fromUtf8(k.etiqueta) + QLatin1Char('"')))
            << r.texto_error.toStdString();
        EXPECT_FALSE(QFile::exists(carpeta.filePath(FicheroDiario)));
    }
    // Income and expenses use no prefix: a bad one does not stop them.
    ConfiguracionContaplus c = configuracion();
    c.Clientes.clear();
    EXPECT_FALSE(exporta_contaplus(QStringLiteral("Gastos"), 1, 1, c, carpeta.path()).fallo);
    // Each kind's own sub-accounts are checked as the prefixes are; another kind's do not stop it.
    const struct {
        const char *clase;
        QString ConfiguracionContaplus::*campo;
        const char *etiqueta;
    } propias[] = {
        {"Facturas de Compra", &ConfiguracionContaplus::Compras, "Subcuenta Compras:"},
        {"Pagos a Proveedores", &ConfiguracionContaplus::Tesoreria, "Subcuenta Tesorería:"},
        {"Gastos", &ConfiguracionContaplus::Tesoreria, "Subcuenta Tesorería:"},
        {"Ingresos", &ConfiguracionContaplus::Tesoreria, "Subcuenta Tesorería:"},
    };
    for (const auto &p : propias) {
        c = configuracion();
        c.*p.campo = QStringLiteral("Ñ€");
        const ResultadoExportacion r = exporta_contaplus(QString::fromUtf8(p.clase), 1, 1, c, carpeta.path());
        EXPECT_TRUE(r.fallo) << p.clase;
        EXPECT_TRUE(r.texto_error.startsWith(QLatin1Char('"') + QString::fromUtf8(p.etiqueta) + QLatin1Char('"')))
            << r.texto_error.toStdString();
    }
    c = configuracion();
    c.Ventas = QStringLiteral("Ñ€");
    EXPECT_FALSE(exporta_contaplus(QStringLiteral("Gastos"), 1, 1, c, carpeta.path()).fallo);
}

TEST_F(Enlace, TextsAreWrittenInWindows1252WholeAndTheTablesAreTheOwnersAlone)
{
    cliente(16, QStringLiteral(u"Peña “Ñandú” – Š™… 5€"), {{"Domicilio", QStringLiteral(u"Łódź 😀")}});
    tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 1, QStringLiteral("Cliente"), 16, 10,
              QStringLiteral("Pagado"));
    ASSERT_FALSE(exporta(QStringLiteral("Recibos de Clientes"), 1, 1).fallo);
    const QStringList py = dbfread(QDir(enlace).filePath(FicheroSubcuenta), QStringLiteral(
        "import sys, dbfread\n"
        "r = list(dbfread.DBF(sys.argv[1], encoding='cp1252'))[0]\n"
        "sys.stdout.buffer.write((r['TITULO'] + '|' + r['DOMICILIO'] + '\\n').encode('utf-8'))\n"));
    ASSERT_EQ(py.size(), 1);
    EXPECT_EQ(py[0], QStringLiteral(u"Peña “Ñandú” – Š™… 5€|?ódz ?"));
    for (const QString &dir : {carpeta.path(), enlace})
        for (const QString &f : {FicheroDiario, FicheroSubcuenta}) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(QDir(dir).filePath(f)).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 077, 0u) << f.toStdString();
        }
}

TEST_F(Enlace, AKilledExportLeavesNoHalfTableAndItsTemporariesGoAtTheNextRun)
{
    for (int n = 1; n <= 400; ++n)
        inserta(QStringLiteral("Gastos"), {{"Numero Gasto", n}, {"Fecha", QDate(2026, 3, 1)}, {"Importe", float(n)}, {"Moneda", 2}});
    const QString fichero = bd->path();
    const ConfiguracionContaplus c = configuracion();
    const QString programa = carpeta.path();
    bd.reset();
    db::closeShared();
    const auto completa = [](const QString &ruta) {
        return !QFile::exists(ruta) || dbase::read(ruta).records.size() == 800u;
    };
    // Killed at random points until some kill has met a write (a few rounds do).
    int dejados = 0;
    for (int ronda = 0; ronda < 40 && (ronda < 6 || dejados == 0); ++ronda) {
        OtroProceso hijo([&](const std::function<void(const QByteArray &)> &envia) {
            db::setSharedFile(fichero);
            envia("listo");
            for (;;)
                if (exporta_contaplus(QStringLiteral("Gastos"), 1, 400, c, programa).fallo)
                    return 3;
            return 0;
        });
        ASSERT_EQ(hijo.linea(), "listo");
        QThread::msleep(20 + QRandomGenerator::global()->bounded(200));
        hijo.mata();
        for (const QString &dir : {programa, enlace})
            for (const QString &f : {FicheroDiario, FicheroSubcuenta})
                EXPECT_TRUE(f == FicheroSubcuenta || completa(QDir(dir).filePath(f))) << ronda;
        dejados += int(QDir(programa).entryList({QStringLiteral("*.tmp")}, QDir::Files).size()
                       + QDir(enlace).entryList({QStringLiteral("*.tmp")}, QDir::Files).size());
    }
    RecordProperty("temporales_dejados", dejados);
    EXPECT_GT(dejados, 0);
    // The next run takes away what the killed ones left, in both folders.
    db::setSharedFile(fichero);
    bd = db::shared();
    ASSERT_FALSE(exporta_contaplus(QStringLiteral("Gastos"), 1, 400, c, programa).fallo);
    EXPECT_TRUE(QDir(programa).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(enlace).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    const QStringList py = dbfread(QDir(enlace).filePath(FicheroDiario),
                                   QStringLiteral("import sys, dbfread\nprint(len(list(dbfread.DBF(sys.argv[1]))))\n"));
    EXPECT_EQ(py, QStringList{QStringLiteral("800")});
}

TEST_F(Enlace, TwoWorkstationsExportingOneRangeNeverEmptyTheTables)
{
    constexpr int kFacturas = 120;
    bd->execute("BEGIN");
    for (int n = 1; n <= kFacturas; ++n)
        documento(Venta, 1500000 + n, QDate(2015, 3, 15), QStringLiteral("Cliente"), 15, {{QString(), 1, double(n), 0, 21}});
    bd->execute("COMMIT");
    const QString fichero = bd->path();
    const ConfiguracionContaplus c = configuracion();
    const QString programa = carpeta.path();
    for (int ronda = 0; ronda < 3; ++ronda) {
        bd.reset();
        db::closeShared();
        // The other workstation runs the same range at the same time.
        OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
            db::setSharedFile(fichero);
            envia("listo");
            const ResultadoExportacion r = exporta_contaplus(Venta, 1500001, 1500000 + kFacturas, c, programa);
            envia(QByteArray::number(r.fallo) + ' ' + QByteArray::number(r.escritas) + ' ' + QByteArray::number(r.traspasados));
            return 0;
        });
        ASSERT_EQ(otro.linea(), "listo");
        db::setSharedFile(fichero);
        bd = db::shared();
        const ResultadoExportacion aqui = exporta_contaplus(Venta, 1500001, 1500000 + kFacturas, c, programa);
        const QList<QByteArray> alli = otro.linea().split(' ');
        ASSERT_EQ(otro.espera(), 0);
        ASSERT_EQ(alli.size(), 3);
        EXPECT_FALSE(aqui.fallo) << aqui.texto_error.toStdString();
        EXPECT_EQ(alli[0], "0");
        // One of them wrote every invoice; the other had nothing to write and left that.
        EXPECT_EQ(int(aqui.escritas) + alli[1].toInt(), 1) << ronda;
        EXPECT_EQ(aqui.traspasados + alli[2].toLongLong(), kFacturas) << ronda;
        for (const QString &dir : {programa, enlace}) {
            EXPECT_EQ(diario(dir).records.size(), size_t(3 * kFacturas)) << ronda;
            EXPECT_EQ(dbase::read(QDir(dir).filePath(FicheroSubcuenta)).records.size(), 3u) << ronda;
        }
        EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\" WHERE \"Facturado\" <> 0").toInt(), kFacturas);
        bd->execute("UPDATE \"Cabecera Facturas de Venta\" SET \"Facturado\" = 0, \"Documento\" = ''");
    }
}

TEST_F(Enlace, ANameOfCharactersThePageLacksIsWrittenOneLetterACharacterAndCut)
{
    struct Caso { qint32 codigo; const char16_t *nombre, *titulo; };
    const Caso casos[] = {
        {16, u"FRUTAS ﬁNAS ǅURIC №7 ㎏ XXXXXXX", u"FRUTAS fNAS DURIC N7 k XXXXXXX"},
        {17, u"ﬁﬁﬁﬁﬁﬁﬁﬁﬁﬁ№№№№№№№№№№㎏㎏㎏㎏㎏㎏㎏㎏㎏㎏ǅǅǅ", u"ffffffffffNNNNNNNNNNkkkkkkkkkk"},
        {18, u"Peña ﬁ 😀 Ł ÀÉÎÕÜ ﬁﬁ ㎏№ 123456789", u"Peña f ? ? ÀÉÎÕÜ ff kN 123456"},
    };
    for (const Caso &k : casos) {
        cliente(k.codigo, QString::fromUtf16(k.nombre));
        documento(Venta, 1500000 + k.codigo, QDate(2015, 3, 15), QStringLiteral("Cliente"), k.codigo, {{QString(), 1, 10, 0, 21}});
    }
    const ResultadoExportacion r = exporta(Venta, 1500016, 1500018);
    ASSERT_FALSE(r.fallo) << r.texto_error.toStdString();
    EXPECT_EQ(r.traspasados, 3);
    const QStringList py = dbfread(QDir(enlace).filePath(FicheroSubcuenta), QStringLiteral(
        "import sys, dbfread\n"
        "for r in dbfread.DBF(sys.argv[1], encoding='cp1252'):\n"
        "    if r['COD'].startswith('430'):\n"
        "        sys.stdout.buffer.write((r['TITULO'] + '\\n').encode('utf-8'))\n"));
    ASSERT_EQ(py.size(), 3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(py[qsizetype(i)], QString::fromUtf16(casos[i].titulo)) << i;
}

TEST_F(Enlace, ALargeVatRowIsPostedAsThePanelShowsItOnBothSides)
{
    // 1 x 238.594,21 at 21 %: the panel shows VAT 50.104,78 (of 50.104,7841) and TOTAL 288.698,99;
    // a single made the VAT ,79 and left the sales line ,20.
    for (const QString &tipo : {Venta, Compra})
        documento(tipo, 2600021, QDate(2026, 1, 12), tipo == Venta ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"),
                  15, {{QString(), 1, 238594.21, 0, 21}});
    for (const QString &tipo : {Venta, Compra}) {
        const ResultadoExportacion r = exporta(tipo, 2600021, 2600021);
        ASSERT_FALSE(r.fallo) << r.texto_error.toStdString();
        const bool venta = tipo == Venta;
        const QStringList py = dbfread(QDir(enlace).filePath(FicheroDiario), QStringLiteral(
            "import sys, dbfread\n"
            "for r in dbfread.DBF(sys.argv[1]):\n"
            "    print(r['SUBCTA'], '%.2f' % (r['EURODEBE'] + r['EUROHABER']), '%.2f' % r['BASEEURO'])\n"));
        EXPECT_EQ(py, (QStringList{venta ? "4300015 288698.99 0.00" : "4000015 288698.99 0.00",
                                   venta ? "7000001 238594.21 0.00" : "6000001 238594.21 0.00",
                                   venta ? "4770021 50104.78 238594.21" : "4720021 50104.78 238594.21"}))
            << tipo.toStdString();
    }
}

TEST_F(Enlace, EveryVatAndSurchargeLineOfManyLargeInvoicesIsThePanelsRow)
{
    QRandomGenerator azar(782);
    const float tipos[][2] = {{21, 5.2f}, {10, 1.4f}, {4, 0.5f}};
    for (qint32 n = 2610001; n <= 2610120; ++n) {
        cabecera(Venta, n, 2, {{"Fecha", QDate(2026, 1, 12)}, {"Cliente", 15}});
        const int lineas = 1 + int(azar.bounded(3));
        for (int i = 1; i <= lineas; ++i) {
            const auto &t = tipos[azar.bounded(3)];
            linea(Venta, n, i, QString(), 1 + azar.bounded(3), double(azar.bounded(13107200, 500000000)) / 100, 0, t[0],
                  azar.bounded(2) ? t[1] : 0);
        }
    }
    const ResultadoExportacion r = exporta(Venta, 2610001, 2610120);
    ASSERT_FALSE(r.fallo) << r.texto_error.toStdString();
    const dbase::Table t = diario();
    // The panel's rows of each invoice, as it writes them, in cents: VAT and surcharge amounts.
    std::map<qint32, std::multiset<qint64>> panel, exportado;
    const auto cent = [](const QString &s) { return std::llround(a_doble(s) * 100); };
    for (qint32 n = 2610001; n <= 2610120; ++n) {
        const calculos::TotalesDocumento tot = calculos::calcula_totales_documento(n, Venta);
        for (const auto *v : {&tot.ranuras.ImportesIVA, &tot.ranuras.ImportesRE})
            for (double x : *v)
                if (x != 0)
                    panel[n].insert(cent(formatea(QVariant(x), 2)));
    }
    int filas = 0;
    for (size_t i = 0; i < t.records.size(); ++i)
        if (d(t, i, "FACTURA") != 0) {
            exportado[qint32(d(t, i, "FACTURA"))].insert(std::llround(d(t, i, "EUROHABER") * 100));
            ++filas;
        }
    EXPECT_GT(filas, 200);
    for (qint32 n = 2610001; n <= 2610120; ++n)
        EXPECT_EQ(exportado[n], panel[n]) << n;
    EXPECT_EQ(descuadre(t, "EURODEBE", "EUROHABER"), 0);
}
