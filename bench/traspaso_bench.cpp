// The import from another company as its windows run it: the 200,000 articles, the 100,001
// customers and 10,000 delivery notes of the large company (VANTORESCA_TRASPASO_BENCH_ESCALA for
// another size) into an empty company, beside plain SQLite running the same statements: the
// count, the source rows in key order, a look for each row's key in the target and its insert,
// and the dependent rows of each (an article's composition, a note's lines).
#include "admin/traspaso.h"
#include "empresa_bench.h"
#include "generador.h"
#include "par_bench.h"
#include "traza_bench.h"

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Also the mark that the setup has run: prepara returns at once when it is set.
QTemporaryDir *g_carpeta = nullptr;
// g_vacia is the empty template that repone copies over g_destino, so runs write to g_destino and
// must leave g_vacia as it is.
QString g_origen, g_vacia, g_destino;
sqlite3 *g_plano = nullptr;   // the source, read-only
// Lowest and highest delivery note number to import, both included; the program and the floor are
// given the same pair.
qint64 g_desde = 0, g_hasta = 0;

// The name goes in as it stands, so it must not contain a double quote itself.
std::string comillas(const QString &nombre) { return ("\"" + nombre + "\"").toStdString(); }

// Every benchmark calls this before measuring, since the paths, the plain connection and the note
// range are all filled in here.
void prepara()
{
    if (g_carpeta)
        return;
    g_carpeta = new QTemporaryDir;
    g_origen = g_carpeta->filePath(QStringLiteral("01.MDB"));
    // A variable that is set but does not hold a number gives 0, not the default of 100.
    const int escala = qEnvironmentVariableIsSet("VANTORESCA_TRASPASO_BENCH_ESCALA")
                           ? qEnvironmentVariableIntValue("VANTORESCA_TRASPASO_BENCH_ESCALA")
                           : 100;
    empresa_guardada_bench(g_origen, "VANTORESCA_TRASPASO_BENCH_FILE",
                           [&](const QString &r) { generador::escribe_empresa(r, generador::Tamano::escala(escala), 1); });
    g_vacia = crea_empresa_bench(g_carpeta->filePath(QStringLiteral("vacia.mdb")));
    g_destino = g_carpeta->filePath(QStringLiteral("02.MDB"));
    sqlite3_open_v2(QFile::encodeName(g_origen).constData(), &g_plano, SQLITE_OPEN_READONLY, nullptr);
    // The first 10,000 delivery notes by number.
    sqlite3_stmt *s = prepara_plano(g_plano, "SELECT min(\"Numero\"), max(\"Numero\") FROM (SELECT \"Numero\" FROM "
                                             "\"Cabecera Albaranes de Venta\" ORDER BY \"Numero\" LIMIT 10000)");
    // An aggregate without GROUP BY gives one row even over an empty table, where both columns are
    // NULL and read as 0. The limit has to sit in the subquery: outside, it would act on that
    // single row and the range would span the whole table.
    sqlite3_step(s);
    g_desde = sqlite3_column_int64(s, 0);
    g_hasta = sqlite3_column_int64(s, 1);
    sqlite3_finalize(s);
    // With TRAZA=1 the first statements of an article import are traced on a fresh copy of the
    // template, before anything is measured.
    if (qEnvironmentVariableIntValue("TRAZA") == 1) {
        QFile::remove(g_destino);
        QFile::copy(g_vacia, g_destino);
        auto origen = db::Database::open(g_origen, db::OpenMode::ReadOnly);
        auto destino = db::Database::open(g_destino);
        traza::imprime("articulos (primeras sentencias)", *destino, [&] {
            db::Transaction tx(*destino);
            admin::OpcionesTraspaso op;
            int n = 0;
            // The progress callback is used to stop the import: calls 1 to 3 return and the fourth
            // throws, which is caught below. Nothing here commits tx.
            op.progreso = [&](int, int) {
                if (++n > 3)
                    throw db::Error(1, QStringLiteral("fin"));
            };
            try {
                admin::traspasa_tabla(*origen, *destino, QStringLiteral("Articulos"), op);
            } catch (const db::Error &) {
            }
        });
    }
}

// Puts the target back to the empty company. Without it a second floor run would find every key
// already there and insert nothing.
void repone()
{
    // QFile::copy does not overwrite an existing file, so the old target goes first. Its -wal and
    // -shm go too, because SQLite could otherwise take a leftover log as belonging to the new
    // copy.
    QFile::remove(g_destino);
    QFile::remove(g_destino + QStringLiteral("-wal"));
    QFile::remove(g_destino + QStringLiteral("-shm"));
    QFile::copy(g_vacia, g_destino);
}

// A target table written from a source statement: its insert naming the target's columns the
// source has (counters left out), the key looked for; plain SQLite.
struct Copia {
    // Both are prepared once, reused for every row and finalized by the destructor, so a Copia
    // must not be copied.
    sqlite3_stmt *busca = nullptr, *inserta = nullptr;
    std::vector<int> columnas;   // source column of each insert parameter
    std::vector<int> clave;      // source column of each key parameter

    // The source statement only needs to be prepared, not stepped or bound: its column names are
    // known already.
    Copia(sqlite3 *destino, sqlite3_stmt *fuente, const QString &tabla, const QStringList &claves)
    {
        QStringList nombres, marcas, donde;
        sqlite3_stmt *info = prepara_plano(destino, ("PRAGMA table_info(" + comillas(tabla) + ")").c_str());
        auto columna = [&](const QString &nombre) {
            for (int i = 0; i < sqlite3_column_count(fuente); ++i)
                if (nombre.compare(QString::fromUtf8(sqlite3_column_name(fuente, i)), Qt::CaseInsensitive) == 0)
                    return i;
            // No such column in the source; the insert then leaves the target's column to its
            // default.
            return -1;
        };
        QStringList campos;
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QString nombre = texto_plano(info, 1);
            // Column 5 of table_info is the position in the primary key (0 if outside it) and
            // column 2 the declared type. A sole INTEGER primary key left out of an insert gets
            // its number from SQLite, while a text key is copied like any other column.
            const bool contador = sqlite3_column_int(info, 5) > 0 && texto_plano(info, 2).compare("INTEGER", Qt::CaseInsensitive) == 0;
            if (contador || columna(nombre) < 0)
                continue;
            // Pushed before the marker is written, so the size is already the parameter number.
            // With source columns Id, A, B and Id a counter, columnas becomes {1, 2} and the
            // markers ?1, ?2.
            columnas.push_back(columna(nombre));
            nombres << "\"" + nombre + "\"";
            marcas << QStringLiteral("?%1").arg(columnas.size());
        }
        sqlite3_finalize(info);
        // Keys are not filtered as the insert columns are, so each must exist in both source and
        // target.
        for (const QString &c : claves) {
            clave.push_back(columna(c));
            donde << "\"" + c + "\" = ?";
        }
        busca = prepara_plano(destino, ("SELECT rowid FROM " + comillas(tabla) + " WHERE " + donde.join(" AND ").toStdString()
                                        + " LIMIT 1")
                                           .c_str());
        inserta = prepara_plano(destino, ("INSERT INTO " + comillas(tabla) + " (" + nombres.join(", ").toStdString()
                                          + ") VALUES (" + marcas.join(", ").toStdString() + ")")
                                             .c_str());
    }
    ~Copia()
    {
        sqlite3_finalize(busca);
        sqlite3_finalize(inserta);
    }
    // Reads the source's current row, so its last step must have returned one. A NULL key equals
    // nothing in SQL, and such a row counts as absent.
    bool existe(sqlite3_stmt *fuente)
    {
        for (size_t i = 0; i < clave.size(); ++i)
            sqlite3_bind_value(busca, int(i) + 1, sqlite3_column_value(fuente, clave[i]));
        const bool hay = sqlite3_step(busca) == SQLITE_ROW;
        // A statement cannot be bound again until it is reset.
        sqlite3_reset(busca);
        return hay;
    }
    void escribe(sqlite3_stmt *fuente)
    {
        // sqlite3_bind_value keeps each value's storage type, so nothing is converted on the way.
        for (size_t i = 0; i < columnas.size(); ++i)
            sqlite3_bind_value(inserta, int(i) + 1, sqlite3_column_value(fuente, columnas[i]));
        sqlite3_step(inserta);
        sqlite3_reset(inserta);
    }
};

// The floor of one import: the parents and, for each one written, its dependent rows.
void suelo(const QString &tabla, const char *filtro, const QString &clave, const QString &dependiente,
           const QString &campo, const char *orden, const QStringList &claves_dependiente)
{
    sqlite3 *destino = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_destino).constData(), &destino, SQLITE_OPEN_READWRITE, nullptr);
    // Takes the write lock at once and makes the whole import one transaction, instead of a commit
    // for each row.
    ejecuta_plano(destino, "BEGIN IMMEDIATE");
    const std::string donde = filtro;
    sqlite3_stmt *cuenta = prepara_plano(g_plano, ("SELECT count(*) FROM " + comillas(tabla) + donde).c_str());
    // The filter is either empty or holds exactly two placeholders, the first and last number.
    if (!donde.empty()) {
        sqlite3_bind_int64(cuenta, 1, g_desde);
        sqlite3_bind_int64(cuenta, 2, g_hasta);
    }
    sqlite3_step(cuenta);
    benchmark::DoNotOptimize(sqlite3_column_int64(cuenta, 0));
    sqlite3_finalize(cuenta);
    sqlite3_stmt *fuente = prepara_plano(g_plano, ("SELECT * FROM " + comillas(tabla) + donde + " ORDER BY " + comillas(clave)).c_str());
    if (!donde.empty()) {
        sqlite3_bind_int64(fuente, 1, g_desde);
        sqlite3_bind_int64(fuente, 2, g_hasta);
    }
    // orden goes into the statement as written, so it brings its own quotes.
    sqlite3_stmt *hijos = dependiente.isEmpty() ? nullptr
                                                : prepara_plano(g_plano, ("SELECT * FROM " + comillas(dependiente) + " WHERE "
                                                                          + comillas(campo) + " = ? ORDER BY " + orden)
                                                                             .c_str());
    {
        // This inner block makes both Copia objects finalize their statements before the target is
        // closed; sqlite3_close refuses a connection that still has some.
        Copia padres(destino, fuente, tabla, {clave});
        std::optional<Copia> lineas;
        if (hijos)
            lineas.emplace(destino, hijos, dependiente, claves_dependiente);
        while (sqlite3_step(fuente) == SQLITE_ROW) {
            // A parent already in the target is skipped together with its dependent rows.
            if (padres.existe(fuente))
                continue;
            padres.escribe(fuente);
            if (!hijos)
                continue;
            // The parent's key value, read from the current source row, selects its dependent
            // rows: note 12 binds 12 and brings the lines of note 12.
            sqlite3_bind_value(hijos, 1, sqlite3_column_value(fuente, padres.clave[0]));
            while (sqlite3_step(hijos) == SQLITE_ROW)
                if (!lineas->existe(hijos))
                    lineas->escribe(hijos);
            sqlite3_reset(hijos);
        }
    }
    sqlite3_finalize(fuente);
    // Finalizing a null statement does nothing, which covers tables without dependent rows.
    sqlite3_finalize(hijos);
    ejecuta_plano(destino, "COMMIT");
    sqlite3_close(destino);
}

// The import of a master table beside its floor; an article's composition goes with it.
void importa_maestro(benchmark::State &state, const QString &tabla, const QString &clave)
{
    prepara();
    const bool articulos = tabla == QLatin1String("Articulos");
    // The run number is ignored because each run imports the whole table again.
    mide_par_repuesto(
        state, [&](long long) { benchmark::DoNotOptimize(admin::importa_datos(g_origen, g_destino, tabla, {})); },
        [&](long long) {
            if (articulos)
                suelo(tabla, "", clave, QStringLiteral("Articulos Compuestos"), QStringLiteral("Articulo"), "\"Linea\"",
                      {QStringLiteral("Articulo"), QStringLiteral("Linea")});
            else
                suelo(tabla, "", clave, QString(), QString(), "", {});
        },
        repone);
}

void BM_ImportaArticulos(benchmark::State &state) { importa_maestro(state, QStringLiteral("Articulos"), QStringLiteral("Referencia")); }
// A fixed iteration count keeps the library from repeating such a long import until a minimum time
// is reached.
BENCHMARK(BM_ImportaArticulos)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ImportaClientes(benchmark::State &state) { importa_maestro(state, QStringLiteral("Clientes"), QStringLiteral("Codigo")); }
BENCHMARK(BM_ImportaClientes)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ImportaAlbaranes(benchmark::State &state)
{
    // Has to come first: the functions below read the paths and the note range from the globals.
    prepara();
    mide_par_repuesto(
        state,
        [](long long) {
            benchmark::DoNotOptimize(admin::importa_documentos(g_origen, g_destino, QStringLiteral("Albaranes de Venta"), g_desde,
                                                               g_hasta, {}));
        },
        [](long long) {
            suelo(QStringLiteral("Cabecera Albaranes de Venta"), " WHERE \"Numero\" BETWEEN ? AND ?", QStringLiteral("Numero"),
                  QStringLiteral("Lineas Albaranes de Venta"), QStringLiteral("Numero"), "\"Linea\"",
                  {QStringLiteral("Numero"), QStringLiteral("Linea")});
        },
        repone);
}
BENCHMARK(BM_ImportaAlbaranes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    corre_pares(argc, argv);
    return 0;
}
