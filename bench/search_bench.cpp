// The record search dialog on a large company: the first screen of rows of 1,000,000 customers
// (opening, refreshing, a text search) and of 50,000 sales invoices with their customer column
// and, with the document calculations hooked in as the program does, their total column.
// Each reports, beside its time, the same rows read with one plain SQLite query ("suelo_ms", the
// floor) and the ratio of the two ("razon").
//
// The company is built once in the temporary folder and kept for later runs
// (VANTORESCA_SEARCH_BENCH_FILE names another file; delete it to rebuild).
#include "platform/db/database.h"
#include "calculations/totales.h"
#include "schema/schema.h"
#include "services/columnas_busqueda.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QComboBox>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

using namespace servicios;
using namespace calculos;

namespace {

constexpr int kClientes = 1000000;
constexpr int kFacturas = 50000;
constexpr int kLineas = 4;      // lines per invoice
constexpr int kPantalla = 20;   // rows a list shows at once

long g_totales = 0;             // document totals worked out by the dialog, for the counters

QString g_path;
sqlite3 *g_plain = nullptr;

const char *const kCalles[] = {"Mayor", "Real", "de la Paz", "San Juan", "del Carmen", "Nueva", "Ancha", "Alta"};
const char *const kPueblos[] = {"Madrid", "Toledo", "Ávila", "Segovia", "Cuenca", "Soria", "Burgos", "León"};

void construye(const QString &path)
{
    QFile::remove(path);
    auto d = db::Database::open(path, db::OpenMode::Create);
    schema::crea_estructura_empresa(*d);
    d->begin();
    for (int c = 1; c <= kClientes; ++c)
        d->execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Domicilio\", \"Telefono 1\", "
                                  "\"Poblacion\") VALUES (?, ?, ?, ?, ?)"),
                   {c, QStringLiteral("Cliente %1 S.L.").arg(c),
                    QStringLiteral("C/ %1, %2").arg(QLatin1String(kCalles[c % 8])).arg(c % 200),
                    QStringLiteral("9%1").arg(c, 8, 10, QLatin1Char('0')), QLatin1String(kPueblos[(c / 8) % 8])});
    for (int f = 1; f <= kFacturas; ++f) {
        const qint64 numero = qint64(15) * 100000 + f;
        d->execute(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", "
                                  "\"Moneda\", \"Descuento PP\", \"Gastos\") VALUES (?, ?, ?, 2, ?, ?)"),
                   {numero, QDate(2015, 1, 1).addDays(f % 365), 1 + (f * 7919) % kClientes, float(f % 3), float(f % 10)});
        for (int l = 1; l <= kLineas; ++l)
            d->execute(QStringLiteral("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", "
                                      "\"Descripcion\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\") "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {numero, l, QStringLiteral("REF%1").arg((f * 31 + l) % 1000), QStringLiteral("Artículo"),
                        float(1 + (f + l) % 5), float(1 + (f * 37 + l * 11) % 9999 / 100.0), float((f + l) % 3 * 5),
                        float(l % 2 ? 21 : 10)});
    }
    d->commit();
    d->close();
}

void prepara()
{
    if (!g_path.isEmpty())
        return;
    g_path = qEnvironmentVariable("VANTORESCA_SEARCH_BENCH_FILE",
                                  QDir::temp().filePath(QStringLiteral("vantoresca_search_bench.mdb")));
    bool valido = false;
    if (QFile::exists(g_path)) {
        try {
            auto d = db::Database::open(g_path, db::OpenMode::ReadOnly);
            valido = d->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Clientes\"")).toInt() == kClientes
                     && d->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"")).toInt() == kFacturas
                     && d->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\"")).toInt()
                            == kFacturas * kLineas;
        } catch (const std::exception &) {
        }
    }
    if (!valido)
        construye(g_path);
    db::setSharedFile(g_path);
    G.MonedaPrincipal = 2;
    sqlite3_open_v2(g_path.toUtf8().constData(), &g_plain, SQLITE_OPEN_READONLY, nullptr);
}

// The search's totals hooked in as the program does, counted; or no total column.
void con_totales(bool si)
{
    if (!si) {
        establece_totales_busqueda(nullptr);
        return;
    }
    establece_totales_busqueda([](const schema::TipoDocumento &tipo, const std::vector<qint32> &numeros,
                                  const QString &componente) {
        g_totales += long(numeros.size());
        return componentes_documentos(tipo, numeros, QString(), componente);
    });
}

// The cells of the first screen, as the list paints them.
void lee_pantalla(frmBuscar &f, benchmark::State &state)
{
    const int filas = std::min(kPantalla, f.filas());
    const int columnas = f.lvRegistros->model()->columnCount();
    for (int r = 0; r < filas; ++r)
        for (int c = 0; c < columnas; ++c)
            benchmark::DoNotOptimize(f.texto(r, c));
    if (filas < kPantalla)
        state.SkipWithError("the first screen is not full");
}

std::unique_ptr<frmBuscar> abre(const QString &tabla, const QString &c1, const QString &c2, bool actualiza)
{
    auto f = std::make_unique<frmBuscar>();
    f->tabla = tabla;
    f->Campo1 = c1;
    f->Campo2 = c2;
    f->Actualiza = actualiza;
    f->show();
    return f;
}

// The same rows with one plain query: the floor.
bool consulta_plana(const char *sql, benchmark::State &state)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(g_plain, sql, -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(g_plain));
        return false;
    }
    int filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++filas;
    }
    sqlite3_finalize(st);
    if (filas < kPantalla) {
        state.SkipWithError("the floor query returned too few rows");
        return false;
    }
    return true;
}

// Milliseconds of the floor query, the best of a few runs.
double suelo_ms(const char *sql, benchmark::State &state)
{
    double mejor = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!consulta_plana(sql, state))
            return 0;
        mejor = std::min(mejor, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return mejor;
}

// Runs the dialog's step once per iteration and reports its time against the floor.
template <typename F>
void contra_suelo(benchmark::State &state, const char *sql, F &&paso)
{
    const double suelo = suelo_ms(sql, state);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        paso();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["suelo_ms"] = suelo;
    if (suelo > 0 && state.iterations() > 0)
        state.counters["razon"] = total / double(state.iterations()) / suelo;
}

const char *const kSueloClientes = "SELECT Codigo, \"Razon Social\", Domicilio, \"Telefono 1\", Poblacion FROM Clientes "
                                   "ORDER BY CAST(Codigo AS TEXT), rowid LIMIT 20";
const char *const kSueloContiene = "SELECT Codigo, \"Razon Social\", Domicilio, \"Telefono 1\", Poblacion FROM Clientes "
                                   "WHERE \"Razon Social\" LIKE '%7 s.l%' ORDER BY CAST(Codigo AS TEXT), rowid LIMIT 20";
const char *const kSueloFacturas = "SELECT f.Numero, f.Fecha, f.Cliente, c.\"Razon Social\" FROM "
                                   "\"Cabecera Facturas de Venta\" f LEFT JOIN Clientes c ON c.Codigo = f.Cliente "
                                   "ORDER BY CAST(f.Numero AS TEXT), f.rowid LIMIT 20";

// The floor of the customers' first screen in text order: the same index reads the dialog makes,
// one page of 100 per length of the codes, merged by text.
bool clientes_plano(benchmark::State &state)
{
    std::vector<std::pair<std::string, int>> filas;
    qint64 desde = 0, hasta = 9;
    for (int l = 1; l <= 7; ++l) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(g_plain, "SELECT Codigo, \"Razon Social\", Domicilio, \"Telefono 1\", Poblacion FROM "
                                        "Clientes WHERE Codigo BETWEEN ? AND ? ORDER BY Codigo, rowid LIMIT 100",
                               -1, &st, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(g_plain));
            return false;
        }
        sqlite3_bind_int64(st, 1, desde);
        sqlite3_bind_int64(st, 2, hasta);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 1; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            filas.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), int(filas.size()));
        }
        sqlite3_finalize(st);
        desde = hasta + 1;
        hasta = desde * 10 - 1;
    }
    std::sort(filas.begin(), filas.end());
    if (filas.size() < size_t(kPantalla)) {
        state.SkipWithError("the floor query returned too few rows");
        return false;
    }
    return true;
}

// Runs the dialog's step once per iteration against the customers' same-work floor.
template <typename F>
void contra_suelo_clientes(benchmark::State &state, F &&paso)
{
    double suelo = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!clientes_plano(state))
            return;
        suelo = std::min(suelo, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        paso();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["suelo_ms"] = suelo;
    if (state.iterations() > 0)
        state.counters["razon"] = total / double(state.iterations()) / suelo;
}

// Opening the dialog on the customers: load, first activation, list filled, first screen painted
// (the window's own making is in the time, not in the floor).
void BM_Clientes_Abrir(benchmark::State &state)
{
    prepara();
    contra_suelo_clientes(state, [&] {
        auto f = abre(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true);
        while (f->filas() == 0)
            QCoreApplication::processEvents();
        lee_pantalla(*f, state);
    });
}
BENCHMARK(BM_Clientes_Abrir)->Unit(benchmark::kMillisecond);

// The same opening against the old floor: a whole-table sort by the code's text.
void BM_Clientes_AbrirContraOrdenCompleto(benchmark::State &state)
{
    prepara();
    contra_suelo(state, kSueloClientes, [&] {
        auto f = abre(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true);
        while (f->filas() == 0)
            QCoreApplication::processEvents();
        lee_pantalla(*f, state);
    });
}
BENCHMARK(BM_Clientes_AbrirContraOrdenCompleto)->Unit(benchmark::kMillisecond);

// F5 on an open dialog.
void BM_Clientes_Actualizar(benchmark::State &state)
{
    prepara();
    auto f = abre(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), false);
    QCoreApplication::processEvents();
    f->optTodos->click();
    contra_suelo_clientes(state, [&] {
        f->llena_lista();
        lee_pantalla(*f, state);
    });
}
BENCHMARK(BM_Clientes_Actualizar)->Unit(benchmark::kMillisecond);

// "Contiene" a text on the name: a scan of the whole table either way.
void BM_Clientes_Contiene(benchmark::State &state)
{
    prepara();
    auto f = abre(QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"), false);
    QCoreApplication::processEvents();
    f->comCampoBusqueda->setCurrentIndex(f->comCampoBusqueda->findText(QStringLiteral("Razon Social")));
    f->texBusqueda->setText(QStringLiteral("7 s.l"));
    contra_suelo(state, kSueloContiene, [&] {
        f->llena_lista();
        lee_pantalla(*f, state);
    });
}
BENCHMARK(BM_Clientes_Contiene)->Unit(benchmark::kMillisecond);

// Sales invoices: the customer column is looked up for the rows shown, and only for them.
void BM_Facturas_Actualizar(benchmark::State &state)
{
    prepara();
    con_totales(false);
    auto f = abre(QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Numero"), QStringLiteral("Fecha"), false);
    QCoreApplication::processEvents();
    f->optTodos->click();
    contra_suelo(state, kSueloFacturas, [&] {
        f->llena_lista();
        lee_pantalla(*f, state);
    });
}
BENCHMARK(BM_Facturas_Actualizar)->Unit(benchmark::kMillisecond);

// Sorting the invoices by their customer column: every row's sort text, then the first screen.
void BM_Facturas_OrdenCliente(benchmark::State &state)
{
    prepara();
    con_totales(false);
    auto f = abre(QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Numero"), QStringLiteral("Fecha"), true);
    while (f->filas() == 0)
        QCoreApplication::processEvents();
    contra_suelo(state,
                 "SELECT f.Numero, f.Fecha, f.Cliente, c.\"Razon Social\" FROM \"Cabecera Facturas de Venta\" f "
                 "LEFT JOIN Clientes c ON c.Codigo = f.Cliente ORDER BY CAST(f.Cliente AS TEXT) || ' - ' || "
                 "c.\"Razon Social\", f.rowid LIMIT 20",
                 [&] {
                     f->ordena_columna(2);
                     lee_pantalla(*f, state);
                 });
}
BENCHMARK(BM_Facturas_OrdenCliente)->Unit(benchmark::kMillisecond);

const char *const kSueloTotales =
    "SELECT f.Numero, f.Fecha, f.Cliente, c.\"Razon Social\", (SELECT SUM(l.Cantidad * l.Precio * (1 - l.Descuento / 100.0) "
    "* (1 + l.IVA / 100.0)) FROM \"Lineas Facturas de Venta\" l WHERE l.Numero = f.Numero) FROM "
    "\"Cabecera Facturas de Venta\" f LEFT JOIN Clientes c ON c.Codigo = f.Cliente "
    "ORDER BY CAST(f.Numero AS TEXT), f.rowid LIMIT 20";

// Invoices with their totals: F5 and the first screen; the totals are worked out for the page
// shown (one batch of 100), never for the 50,000 invoices. "totales" counts them per refresh.
void BM_FacturasTotales_Actualizar(benchmark::State &state)
{
    prepara();
    con_totales(true);
    auto f = abre(QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Numero"), QStringLiteral("Fecha"), false);
    QCoreApplication::processEvents();
    f->optTodos->click();
    g_totales = 0;
    contra_suelo(state, kSueloTotales, [&] {
        f->llena_lista();
        lee_pantalla(*f, state);
    });
    state.counters["totales"] = double(g_totales) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (f->lvRegistros->model()->columnCount() != 4)
        state.SkipWithError("no total column");
}
BENCHMARK(BM_FacturasTotales_Actualizar)->Unit(benchmark::kMillisecond);

// Scrolling: the next page of 100 rows read and its totals in one batch.
void BM_FacturasTotales_Pagina(benchmark::State &state)
{
    prepara();
    con_totales(true);
    auto f = abre(QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Numero"), QStringLiteral("Fecha"), false);
    QCoreApplication::processEvents();
    f->optTodos->click();
    f->llena_lista();
    QAbstractItemModel *m = f->lvRegistros->model();
    g_totales = 0;
    long paginas = 0;
    for (auto _ : state) {
        if (!m->canFetchMore({})) {
            state.PauseTiming();
            f->llena_lista();
            state.ResumeTiming();
        }
        const int desde = f->filas();
        m->fetchMore({});
        ++paginas;
        for (int r = desde; r < std::min(f->filas(), desde + kPantalla); ++r)
            benchmark::DoNotOptimize(f->texto(r, 3));
    }
    state.counters["totales"] = paginas ? double(g_totales) / double(paginas) : 0;
}
BENCHMARK(BM_FacturasTotales_Pagina)->Unit(benchmark::kMillisecond);

// Sorting by the total column: the one case where every invoice's total is needed (its text order).
void BM_FacturasTotales_OrdenTotal(benchmark::State &state)
{
    prepara();
    con_totales(true);
    auto f = abre(QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Numero"), QStringLiteral("Fecha"), true);
    while (f->filas() == 0)
        QCoreApplication::processEvents();
    for (auto _ : state) {
        f->ordena_columna(3);
        lee_pantalla(*f, state);
    }
}
BENCHMARK(BM_FacturasTotales_OrdenTotal)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of its own, never the user's.
    QTemporaryDir ajustes;
    qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toUtf8());
    QApplication app(argc, argv);
    mensajes_prueba::activa();   // a failure shows no box that would wait for a click
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_plain)
        sqlite3_close(g_plain);
    db::closeShared();
    return 0;
}
