// The synthetic company: the demo company is whole, its documents link up as the program links
// them, and one seed always gives the same data.
#include "generador.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The value comes back as a 64-bit integer. toLongLong gives 0 for a result that is not a number,
// so the callers here pass COUNT(*) queries, which return one numeric row even for an empty table.
// Entries in params fill the ? marks in order.
qint64 cuenta(db::Database &d, const QString &sql, const QVariantList &params = {})
{
    return d.scalar(sql, params).toLongLong();
}

// A digest of every row of a table in storage order.
QByteArray huella(const std::shared_ptr<db::Database> &d, const QString &tabla)
{
    // The digest depends on row order as well as on content, so two tables with the same rows
    // inserted in a different order give different results. Two files match only if the generator
    // wrote the same rows in the same sequence.
    QCryptographicHash h(QCryptographicHash::Sha1);
    db::Query q(d, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoted(tabla)));
    // Each value is closed with the 0x1f separator so that neighbouring columns cannot run
    // together: "ab","c" and "a","bc" would otherwise feed the hash the same bytes. Values are
    // hashed as text, so a null and an empty string count as equal.
    while (q.next())
        for (int i = 0; i < q.columnCount(); ++i)
            h.addData((q.value(i).toString() + QLatin1Char('\x1f')).toUtf8());
    return h.result().toHex();
}

// The company is generated once for the whole suite, with seed 1, and the tests share that one
// file. Each test opens its own read-only connection, so none can alter what the next one sees and
// their order does not matter.
class Demo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Held by pointer so the folder lives exactly from suite set-up to suite tear-down,
        // instead of until static objects are destroyed at program exit.
        carpeta = new QTemporaryDir;
        ASSERT_TRUE(carpeta->isValid());
        generador::escribe_empresa(carpeta->filePath("01.MDB"), generador::Tamano::demo(), 1);
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the folder with the generated file. By then
        // TearDown has closed each test's connection.
        delete carpeta;
        carpeta = nullptr;
    }
    void SetUp() override { d = db::Database::open(carpeta->filePath("01.MDB"), db::OpenMode::ReadOnly); }
    void TearDown() override { d->close(); }

    static QTemporaryDir *carpeta;
    std::shared_ptr<db::Database> d;
};

QTemporaryDir *Demo::carpeta = nullptr;

// The generator's working file is named after the target with ".tmp" added; after a successful run
// only the target may remain.
TEST_F(Demo, FileIsInPlaceWithoutItsTemporary)
{
    EXPECT_TRUE(QFile::exists(carpeta->filePath("01.MDB")));
    EXPECT_FALSE(QFile::exists(carpeta->filePath("01.MDB.tmp")));
}

TEST_F(Demo, CompanyRecordAndTaxTypes)
{
    auto s = d->openSnapshot(QStringLiteral("SELECT * FROM \"Datos Empresa\""));
    ASSERT_EQ(s->recordCount(), 1);
    EXPECT_EQ(s->value("Codigo").toInt(), 1);
    EXPECT_FALSE(s->value("Razon Social").toString().isEmpty());
    EXPECT_FALSE(s->value("NIF").toString().isEmpty());
    EXPECT_EQ(s->value("Moneda Principal").toInt(), 2);
    EXPECT_EQ(s->value("Decimales Pesetas").toInt(), 0);
    EXPECT_EQ(s->value("Decimales Euros").toInt(), 2);
    EXPECT_EQ(s->value("Decimales Cantidades").toInt(), 2);
    EXPECT_EQ(s->value("Decimales Descuento").toInt(), 2);
    EXPECT_EQ(s->value(QString::fromUtf8("Contraseña")).toString(), QString());

    struct Tipo { int codigo; float iva, recargo; };
    // The rates are floats because the columns are read back with toFloat: 5.2 has no exact binary
    // form, so both sides must be rounded to the same precision for the comparison to hold.
    const Tipo tipos[] = {{1, 21, 5.2f}, {2, 10, 1.4f}, {3, 4, 0.5f}};
    for (const Tipo &t : tipos) {
        auto r = d->openSnapshot(QStringLiteral("SELECT * FROM \"Tipos de Impuestos\" WHERE Codigo = ?"), {t.codigo});
        // A fatal check, since the two reads below need a current record.
        ASSERT_EQ(r->recordCount(), 1) << t.codigo;
        EXPECT_FLOAT_EQ(r->value("IVA").toFloat(), t.iva) << t.codigo;
        EXPECT_FLOAT_EQ(r->value("Recargo").toFloat(), t.recargo) << t.codigo;
    }
}

TEST_F(Demo, MastersHaveRows)
{
    for (const char *tabla : {"Clientes", "Proveedores", "Representantes", "Empleados", "Familias", "Zonas",
                              "Formas de Pago", "Cajas", "Articulos", "Maquinas", "Tipos de Maquinas",
                              "Recibos de Clientes", "Cobros de Notas de Venta", "Pagos a Proveedores",
                              "Pagos de Notas de Compra", "Pagos a Representantes", "Pagos a Empleados", "Ingresos",
                              "Gastos", "Tickets en Facturas de Venta"})
        EXPECT_GT(cuenta(*d, QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoted(QString::fromUtf8(tabla)))), 0)
            << tabla;
    // Lower bounds for the demo size, stricter than the mere presence of rows asked of the tables
    // above.
    EXPECT_GE(cuenta(*d, "SELECT COUNT(*) FROM Clientes"), 30);
    EXPECT_GE(cuenta(*d, "SELECT COUNT(*) FROM Articulos"), 200);
}

// Every document table has rows, and every number is the year's series and a counter.
TEST_F(Demo, EveryDocumentTableHasRowsNumberedBySeries)
{
    int cabeceras = 0;
    // The tables are taken from the database itself and picked by prefix, so a new header or line
    // table is checked without being listed here.
    for (const QString &tabla : d->tables()) {
        if (!tabla.startsWith("Cabecera ") && !tabla.startsWith("Lineas "))
            continue;
        EXPECT_GT(cuenta(*d, QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoted(tabla))), 0) << qPrintable(tabla);
        if (!tabla.startsWith("Cabecera "))
            continue;
        ++cabeceras;
        // The attendance header keeps its date in a differently named column; the series is
        // checked against that one.
        const QString fecha = tabla.endsWith("Partes de Asistencia") ? "Fecha Aviso" : "Fecha";
        // Counts the rows that break the rule. Number 2400070 splits into series 24 and counter
        // 70, and a date starting 2024 yields 24 from its third and fourth characters. A counter
        // of 0 is rejected. Keep the space after the modulo sign: written as %100000, arg() would
        // take it for a place marker.
        EXPECT_EQ(cuenta(*d, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Numero / 100000 <> "
                                            "CAST(substr(%2, 3, 2) AS INTEGER) OR Numero % 100000 = 0")
                                 .arg(db::quoted(tabla), db::quoted(fecha))),
                  0)
            << qPrintable(tabla);
    }
    // Guards the loop itself: if the prefix stopped matching, the checks above would pass without
    // looking at anything. Adding a header table means raising this figure.
    EXPECT_EQ(cabeceras, 12);
}

// "ALBARA" + number names a delivery note of its side, marked invoiced by the document holding the line.
TEST_F(Demo, DeliveryNoteLinesPointAtInvoicedNotes)
{
    // One row per invoicing document: its type, the delivery notes it takes in, and the text that
    // starts their Documento field. siete tells whether the number after that text is padded to
    // seven digits.
    struct Caso { const char *tipo, *albaranes, *marca; bool siete; };
    const Caso casos[] = {
        {"Facturas de Venta", "Albaranes de Venta", "En Factura de Venta nº ", true},
        {"Notas de Venta", "Albaranes de Venta", "En Nota de Venta nº ", true},
        {"Facturas de Compra", "Albaranes de Compra", "En Facturas de Compra nº ", false},
        {"Notas de Compra", "Albaranes de Compra", "En Notas de Compra nº ", false},
    };
    qint64 total = 0;
    for (const Caso &c : casos) {
        auto l = d->openSnapshot(QStringLiteral("SELECT Numero, Articulo FROM %1 WHERE Articulo LIKE 'ALBARA%'")
                                     .arg(db::quoted(QStringLiteral("Lineas ") + c.tipo)));
        EXPECT_GT(l->recordCount(), 0) << c.tipo;
        total += l->recordCount();
        for (; !l->eof(); l->moveNext()) {
            // Drops the six letters of the prefix, so "ALBARA2400012" gives 2400012. Text that is
            // not a number gives 0, which then has to match a header to get past the check below.
            const qint64 albaran = l->value("Articulo").toString().mid(6).toLongLong();
            const qint64 documento = l->value("Numero").toLongLong();
            auto a = d->openSnapshot(QStringLiteral("SELECT Facturado, Documento FROM %1 WHERE Numero = ?")
                                         .arg(db::quoted(QStringLiteral("Cabecera ") + c.albaranes)),
                                     {albaran});
            ASSERT_EQ(a->recordCount(), 1) << c.tipo << " " << albaran;
            EXPECT_TRUE(a->value("Facturado").toBool()) << c.tipo << " " << albaran;
            // Padding shows only for series below 10: 500012 becomes "0500012" on the sales side
            // and stays "500012" on the purchase side, while 2400070 reads the same in both.
            const QString numero = c.siete ? QStringLiteral("%1").arg(documento, 7, 10, QLatin1Char('0'))
                                           : QString::number(documento);
            EXPECT_EQ(a->value("Documento").toString(), QString::fromUtf8(c.marca) + numero) << albaran;
        }
    }
    // Delivery-note lines appear only where delivery notes are taken in.
    for (const char *tipo : {"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta",
                             "Tickets de Venta", "Pedidos a Proveedores", "Albaranes de Compra"})
        EXPECT_EQ(cuenta(*d, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Articulo LIKE 'ALBARA%'")
                                 .arg(db::quoted(QStringLiteral("Lineas ") + tipo))),
                  0)
            << tipo;
    EXPECT_GT(total, 0);
}

// Links between tables name rows that exist.
TEST_F(Demo, LinksNameExistingRows)
{
    // Each entry states that the values of campo in tabla must occur in the column clave of
    // destino.
    struct Enlace { const char *tabla, *campo, *destino, *clave; };
    const Enlace enlaces[] = {
        {"Recibos de Clientes", "Factura", "Cabecera Facturas de Venta", "Numero"},
        {"Cobros de Notas de Venta", "Factura", "Cabecera Notas de Venta", "Numero"},
        {"Pagos a Proveedores", "Factura", "Cabecera Facturas de Compra", "Numero"},
        {"Pagos de Notas de Compra", "Factura", "Cabecera Notas de Compra", "Numero"},
        {"Pagos a Representantes", "Factura", "Cabecera Facturas de Venta", "Numero"},
        {"Pagos a Empleados", "Parte Trabajo", "Cabecera Partes de Asistencia", "Numero"},
        {"Tickets en Facturas de Venta", "Numero Factura", "Cabecera Facturas de Venta", "Numero"},
        {"Tickets en Facturas de Venta", "Numero Ticket", "Cabecera Tickets de Venta", "Numero"},
        {"Cabecera Facturas de Venta", "Cliente", "Clientes", "Codigo"},
        {"Cabecera Albaranes de Compra", "Proveedor", "Proveedores", "Codigo"},
        {"Cabecera Partes de Asistencia", "Maquina", "Maquinas", "Codigo"},
        {"Lineas Albaranes de Venta", "Articulo", "Articulos", "Referencia"},
        {"Maquinas", "Cliente", "Clientes", "Codigo"},
        {"Articulos", "Tipo Impuesto", "Tipos de Impuestos", "Codigo"},
    };
    // An empty link is allowed and skipped by the <> '' condition; a null one drops out too,
    // because comparing it gives no true result. What is counted is filled-in links with no
    // matching row.
    for (const Enlace &e : enlaces)
        EXPECT_EQ(cuenta(*d, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 <> '' AND %2 NOT IN (SELECT %3 FROM %4)")
                                 .arg(db::quoted(QString::fromUtf8(e.tabla)), db::quoted(QString::fromUtf8(e.campo)),
                                      db::quoted(QString::fromUtf8(e.clave)), db::quoted(QString::fromUtf8(e.destino)))),
                  0)
            << e.tabla << "." << e.campo;
    // A ticket is marked invoiced exactly when a closing invoice took it in.
    EXPECT_EQ(cuenta(*d, "SELECT COUNT(*) FROM \"Cabecera Tickets de Venta\" WHERE (Facturado <> 0) <> "
                         "(Numero IN (SELECT \"Numero Ticket\" FROM \"Tickets en Facturas de Venta\"))"),
              0);
    // The state is compared as exact text, so a receipt with a different spelling is counted and
    // fails the test.
    EXPECT_EQ(cuenta(*d, "SELECT COUNT(*) FROM \"Recibos de Clientes\" WHERE Estado NOT IN "
                         "('Pendiente', 'Pagado', 'Remesa')"),
              0);
}

TEST(Generador, SameSeedSameDataOtherSeedOtherData)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // One size for the three files, so the seed is the only thing that differs between them.
    const auto tamano = generador::Tamano::demo();
    generador::escribe_empresa(carpeta.filePath("a.mdb"), tamano, 7);
    generador::escribe_empresa(carpeta.filePath("b.mdb"), tamano, 7);
    generador::escribe_empresa(carpeta.filePath("c.mdb"), tamano, 8);
    auto a = db::Database::open(carpeta.filePath("a.mdb"), db::OpenMode::ReadOnly);
    auto b = db::Database::open(carpeta.filePath("b.mdb"), db::OpenMode::ReadOnly);
    auto c = db::Database::open(carpeta.filePath("c.mdb"), db::OpenMode::ReadOnly);
    for (const char *tabla : {"Clientes", "Articulos", "Cabecera Facturas de Venta", "Lineas Facturas de Venta",
                              "Cabecera Albaranes de Venta", "Recibos de Clientes", "Lineas Partes de Asistencia"})
        EXPECT_EQ(huella(a, tabla), huella(b, tabla)) << tabla;
    // A different seed is required to change a master table and a line table; the other tables are
    // not compared across seeds.
    EXPECT_NE(huella(a, "Clientes"), huella(c, "Clientes"));
    EXPECT_NE(huella(a, "Lineas Facturas de Venta"), huella(c, "Lineas Facturas de Venta"));
}

TEST(Generador, ExistingFileIsRefusedAndKept)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath("01.MDB");
    {
        // The inner block closes the file, which flushes the text to disk before the generator
        // meets it.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no tocar");
    }
    EXPECT_THROW(generador::escribe_empresa(ruta, generador::Tamano::demo(), 1), db::Error);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("no tocar"));
    // A refused call must leave no working file behind either.
    EXPECT_FALSE(QFile::exists(ruta + ".tmp"));
}

TEST(Generador, CompanyWithDataIsRefused)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // Calls genera_empresa directly on an open database, so the refusal tested here depends on the
    // rows already present and not on the file existing.
    auto d = db::Database::open(carpeta.filePath("01.MDB"), db::OpenMode::Create);
    generador::genera_empresa(*d, generador::Tamano::demo(), 1);
    const qint64 clientes = cuenta(*d, "SELECT COUNT(*) FROM Clientes");
    // The second call uses another seed, and the customer count taken before it must still hold
    // after the exception.
    EXPECT_THROW(generador::genera_empresa(*d, generador::Tamano::demo(), 2), db::Error);
    EXPECT_EQ(cuenta(*d, "SELECT COUNT(*) FROM Clientes"), clientes);
}

} // namespace
