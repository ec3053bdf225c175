// A new company made from the template, taking the masters of a large company (100,000 articles
// with 10,000 composition lines, 20,000 customers, 2,000 suppliers, print formats with their
// items, the discount table); beside it plain SQLite doing the same: the template copied, the
// company's record written, the large company attached and each table copied with one
// INSERT ... SELECT, in one transaction, and the file put under its name.
#include "admin/empresa.h"
#include "empresa_bench.h"
#include "par_bench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// The article query counts up to this number and marks each tenth row as composed, so 100,000
// articles give 10,000 composition lines.
constexpr int kArticulos = 100000;
constexpr int kClientes = 20000;
constexpr int kProveedores = 2000;

// Path of the source company and its folder, both set by prepara(). A non-empty g_origen also
// means that the data is already in place.
QString g_origen, g_carpeta;

// Runs statements whose rows nobody needs. On failure it prints the first 80 bytes of the SQL with
// SQLite's message, frees that message with SQLite's own allocator and goes on.
void exec(sqlite3 *s, const QByteArray &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(s, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.left(80).constData(), error);
        sqlite3_free(error);
    }
}

// Fills the source company once per process; later calls return at the first test. All the inserts
// share one transaction, so the rows are not committed one by one.
void prepara()
{
    if (!g_origen.isEmpty())
        return;
    g_origen = empresa_bench();
    g_carpeta = QFileInfo(g_origen).absolutePath();
    // crea_plano() copies MODELO.MDB out of this folder, so this call has to come before either
    // side runs.
    schema::asegura_modelo(g_carpeta);
    sqlite3 *s = nullptr;
    sqlite3_open_v2(g_origen.toUtf8().constData(), &s, SQLITE_OPEN_READWRITE, nullptr);
    exec(s, "BEGIN");
    // The values follow from i alone, so each run gets the same rows. For i = 10: reference
    // R000010, family 10, prices 1 + 1.0 = 2.0 and 2 + 1.0 = 3.0, stock 10, tax type 1, and -1 in
    // "Compuesto" because 10 divides by ten.
    exec(s, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(kArticulos) +
                ") INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Descripcion Corta\", \"Familia\", \"PVP 1\", "
                "\"PVP 2\", \"Precio Medio Compra\", \"Stock\", \"Tipo Impuesto\", \"Compuesto\") SELECT printf('R%06d', i), "
                "'Articulo ' || i, 'Art ' || i, i % 50, 1 + i % 997 / 10.0, 2 + i % 991 / 10.0, 0.5 + i % 89 / 10.0, i % 40, "
                "1 + i % 2, CASE WHEN i % 10 = 0 THEN -1 ELSE 0 END FROM n");
    // Reads back the articles just inserted, so it must follow them. The component is 1 + rowid %
    // 1000, which stays within R000001 to R001000, references that exist.
    exec(s, "INSERT INTO \"Articulos Compuestos\" (\"Articulo\", \"Linea\", \"Referencia\", \"Cantidad\") SELECT "
            "\"Referencia\", 1, printf('R%06d', 1 + rowid % 1000), 2 FROM \"Articulos\" WHERE \"Compuesto\" <> 0");
    exec(s, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(kClientes) +
                ") INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Nombre Comercial\", \"Domicilio\", \"Poblacion\", "
                "\"NIF\", \"Telefono 1\") SELECT i, 'Cliente ' || i, 'Comercial ' || i, 'Calle ' || i, 'Barcelona', "
                "printf('%08dA', i), '93' || printf('%07d', i) FROM n");
    exec(s, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(kProveedores) +
                ") INSERT INTO \"Proveedores\" (\"Codigo\", \"Razon Social\", \"Poblacion\") SELECT i, 'Proveedor ' || i, "
                "'Madrid' FROM n");
    exec(s, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) INSERT INTO \"Familias\" "
            "(\"Codigo\", \"Nombre\") SELECT i, 'Familia ' || i FROM n");
    exec(s, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) INSERT INTO \"Formatos Impresion "
            "Documentos\" (\"Codigo\", \"Descripcion\", \"Fichero\") SELECT i, 'Formato ' || i, 'Facturas de Venta' FROM n");
    // 1 + i % 20 runs from 1 to 20, the codes of the formats above, so each format gets 100 items.
    exec(s, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO \"Campos Impresion "
            "Documentos\" (\"Codigo\", \"Ubicacion\", \"Linea\", \"Texto\") SELECT 1 + i % 20, 'Cuerpo', i, 'Campo ' || i FROM n");
    exec(s, "INSERT INTO \"Tipos de Impuestos\" (\"Codigo\", \"Nombre\", \"IVA\") VALUES (1, 'General', 21), (2, 'Reducido', 10)");
    exec(s, "INSERT INTO \"Cajas\" (\"Codigo\", \"Nombre\") VALUES (1, 'Mostrador')");
    // Only an UPDATE, so it relies on the table already holding its row; it gives the discount
    // copy a value to carry over.
    exec(s, "UPDATE \"Tabla Descuentos\" SET \"C05\" = 7.5");
    exec(s, "COMMIT");
    sqlite3_close(s);
}

// Code, name, year and decimals are the ones crea_plano() writes into "Datos Empresa"; change them
// in both places.
admin::ValoresEmpresa valores()
{
    admin::ValoresEmpresa v;
    v.Codigo = QStringLiteral("7");
    v.Nombre = QStringLiteral("Taller Siete");
    v.Año = QStringLiteral("2026");
    v.DecimalesEuros = QStringLiteral("2");
    return v;
}

// ---- the floor ----

void crea_plano(const QString &fichero)
{
    // Built under another name and renamed at the end, so the final name never shows a half-filled
    // company.
    const QString temporal = QDir(g_carpeta).filePath(QStringLiteral(".nueva-plano.MDB"));
    QFile::copy(QDir(g_carpeta).filePath(QStringLiteral("MODELO.MDB")), temporal);
    sqlite3 *s = nullptr;
    // Without SQLITE_OPEN_URI the ATTACH below would take "file:...?mode=ro" as a literal file
    // name.
    sqlite3_open_v2(temporal.toUtf8().constData(), &s, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(s, "ATTACH DATABASE ? AS origen", -1, &st, nullptr);
    const QByteArray uri = "file:" + g_origen.toUtf8() + "?mode=ro";
    sqlite3_bind_text(st, 1, uri.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    exec(s, "BEGIN IMMEDIATE");
    exec(s, "INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Nombre\", \"Año\", \"Decimales Euros\", \"Moneda Principal\") "
            "VALUES (7, 'Taller Siete', 2026, 2, 2)");
    // Each table by the fields both files have, named as the program names them.
    for (const QString &tabla : admin::tablas_maestras()) {
        const QByteArray t = db::quoted(tabla).toUtf8();
        // This table is overwritten, not inserted into: its one row is updated with the source's.
        // The field names are built from the counter, C00 to C99; i = 5 is padded to "C05".
        if (tabla == QLatin1String("Tabla Descuentos")) {
            QByteArray campos;
            for (int i = 0; i < 100; ++i)
                campos += (i ? ", " : "") + QByteArray("\"C") + QByteArray::number(i).rightJustified(2, '0') + '"';
            exec(s, "UPDATE main." + t + " SET (" + campos + ") = (SELECT " + campos + " FROM origen." + t + " LIMIT 1)");
            continue;
        }
        QByteArray campos;
        // An unqualified table name is looked up in main before the attached file, so these are
        // the new file's fields. The same list serves both sides of the INSERT, which makes the
        // copy independent of field order.
        sqlite3_prepare_v2(s, "SELECT name FROM pragma_table_info(?)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, tabla.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        QByteArray clave;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QByteArray c = db::quoted(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))).toUtf8();
            // The first field becomes the sort key of the copy.
            if (clave.isEmpty())
                clave = c;
            campos += (campos.isEmpty() ? "" : ", ") + c;
        }
        sqlite3_finalize(st);
        exec(s, "INSERT INTO main." + t + " (" + campos + ") SELECT " + campos + " FROM origen." + t + " ORDER BY " + clave);
        // Detail rows go in right after their master table, and only those whose master exists.
        // SELECT * pairs the fields by position, so here both files need the same field order.
        if (tabla == QLatin1String("Articulos"))
            exec(s, "INSERT INTO main.\"Articulos Compuestos\" SELECT * FROM origen.\"Articulos Compuestos\" WHERE \"Articulo\" IN "
                    "(SELECT \"Referencia\" FROM origen.\"Articulos\") ORDER BY \"Articulo\"");
        else if (tabla == QLatin1String("Formatos Impresion Documentos"))
            exec(s, "INSERT INTO main.\"Campos Impresion Documentos\" SELECT * FROM origen.\"Campos Impresion Documentos\" WHERE "
                    "\"Codigo\" IN (SELECT \"Codigo\" FROM origen.\"Formatos Impresion Documentos\") ORDER BY \"Codigo\"");
    }
    exec(s, "COMMIT");
    // Has to wait for the COMMIT: a database that takes part in an open transaction cannot be
    // detached.
    exec(s, "DETACH DATABASE origen");
    sqlite3_close(s);
    // QFile::rename does not replace an existing file, so the caller must have removed the old
    // one.
    QFile::rename(temporal, fichero);
}

void BM_empresa_nueva(benchmark::State &state)
{
    prepara();
    const QString siete = QDir(g_carpeta).filePath(QStringLiteral("07.MDB"));
    const QString plana = QDir(g_carpeta).filePath(QStringLiteral("08.MDB"));
    // The -wal and -shm files go with the database, or a new file of the same name would find the
    // journal of the old one.
    const auto quita = [](const QString &f) {
        for (const char *sufijo : {"", "-wal", "-shm"})
            QFile::remove(f + QLatin1String(sufijo));
    };
    // Each side deletes its own earlier result first, so both carry that cost. The program's file
    // is 07.MDB, after the code 7 in valores(); the floor's is 08.MDB.
    mide_par(
        state,
        [&](long long) {
            quita(siete);
            const admin::NuevaEmpresa r = admin::crea_nueva_empresa(g_carpeta, valores(), g_origen);
            if (!r.fallos.isEmpty())
                state.SkipWithError(r.fallos.join(QLatin1Char('\n')).toUtf8().constData());
        },
        [&](long long) {
            quita(plana);
            crea_plano(plana);
        });
    // Both files hold the same masters.
    auto a = db::Database::open(siete, db::OpenMode::ReadOnly), b = db::Database::open(plana, db::OpenMode::ReadOnly);
    // The comparison is by number of rows, master table by master table.
    for (const QString &tabla : admin::tablas_maestras())
        if (a->scalar(QStringLiteral("SELECT count(*) FROM ") + db::quoted(tabla)) !=
            b->scalar(QStringLiteral("SELECT count(*) FROM ") + db::quoted(tabla)))
            state.SkipWithError(("the floor and the program differ on " + tabla).toUtf8().constData());
}
BENCHMARK(BM_empresa_nueva)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    corre_pares(argc, argv);
    return 0;
}
