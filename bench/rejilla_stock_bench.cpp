// The stock and price grid on 50,000 articles: its first screen (the first page read and the cells
// shown) and a scroll through the whole list page by page, beside the plain SQLite floor reading
// the same pages by reference. The ratios are printed after the runs.
#include "par_bench.h"
#include "articles/frmArticulosMantenimiento.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

#include <unistd.h>

using namespace articulos;
using namespace servicios;

namespace {

// Builds a throwaway company of articles, then times the grid's model against a hand-written
// SQLite query over the same file through a second, read-only connection. The order in main
// matters: the folder and the settings variable come first, then construye, which leaves the
// shared database and g_plano ready for the benchmark functions, then the runs, and last the
// closing of both connections before the folder goes. The model's scroll is checked against the
// article count below, so a short listing cannot pass as a fast one.
constexpr int Articulos = 50000;
constexpr int Pantalla = 30;   // rows of one screen
QTemporaryDir *g_carpeta = nullptr;
sqlite3 *g_plano = nullptr;

void construye()
{
    const QString ruta = g_carpeta->filePath(QStringLiteral("01.MDB"));
    {
        auto d = db::Database::open(ruta, db::OpenMode::Create);
        schema::crea_estructura_empresa(*d);
        // A single transaction for all the inserts; otherwise each row would be committed on its
        // own and the set-up would be far slower.
        d->begin();
        // Article 123 gets reference R000123, stock 123 % 97 = 26, price 123.25 and tax type 1.
        // The zero padding makes text order match number order, which paging by reference follows.
        for (int i = 0; i < Articulos; ++i)
            d->execute(QStringLiteral("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Stock\", \"PVP 1\", \"Tipo Impuesto\")"
                                      " VALUES (?, ?, ?, ?, ?)"),
                       {QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Articulo numero %1").arg(i), double(i % 97),
                        float(i % 500) + 0.25f, 1 + i % 3});
        d->commit();
        d->close();
    }
    G.MonedaPrincipal = 2;
    G.DecimalesCantidades = 2;
    db::setSharedFile(ruta);
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &g_plano, SQLITE_OPEN_READONLY, nullptr);
}

// Each page resumes after the last reference instead of using an offset, so late pages don't step
// over the earlier rows again. The left join keeps an article whose tax type has no match, with a
// null rate.
const char *const kSuelo =
    "SELECT a.\"Referencia\", a.\"Descripcion\", a.\"Stock\", a.\"PVP 1\", t.\"IVA\" FROM \"Articulos\" a"
    " LEFT JOIN \"Tipos de Impuestos\" t ON t.\"Codigo\" = a.\"Tipo Impuesto\" WHERE a.\"Referencia\" > ?"
    " ORDER BY a.\"Referencia\" LIMIT ?";

// One page of the floor: the rows after the reference, every column read; returns the last reference.
std::string pagina_suelo(const std::string &despues, int &filas)
{
    sqlite3_stmt *st = nullptr;
    // Compiled again for every page, so that cost is part of the floor's time.
    sqlite3_prepare_v2(g_plano, kSuelo, -1, &st, nullptr);
    sqlite3_bind_text(st, 1, despues.c_str(), int(despues.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, ModeloRejillaStock::Pagina);
    std::string ultimo;
    filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Copied before the next step, because SQLite may reuse the text's memory then.
        ultimo = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
        benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
        benchmark::DoNotOptimize(sqlite3_column_double(st, 2));
        benchmark::DoNotOptimize(sqlite3_column_double(st, 3));
        benchmark::DoNotOptimize(sqlite3_column_double(st, 4));
        ++filas;
    }
    sqlite3_finalize(st);
    return ultimo;
}

void PrimeraPantalla(benchmark::State &state)
{
    ModeloRejillaStock modelo;
    for (auto _ : state) {
        modelo.carga(G.BaseDatos(), {});
        for (int f = 0; f < Pantalla; ++f)
            for (int c = 0; c < 5; ++c)
                benchmark::DoNotOptimize(modelo.index(f, c).data());
    }
}

void PrimeraPantallaSuelo(benchmark::State &state)
{
    for (auto _ : state) {
        int filas = 0;
        benchmark::DoNotOptimize(pagina_suelo("", filas));
    }
}

void Desplazamiento(benchmark::State &state)
{
    ModeloRejillaStock modelo;
    for (auto _ : state) {
        modelo.carga(G.BaseDatos(), {});
        while (modelo.canFetchMore({}))
            modelo.fetchMore({});
        if (modelo.rowCount() != Articulos)
            state.SkipWithError("not every article listed");
    }
}

void DesplazamientoSuelo(benchmark::State &state)
{
    for (auto _ : state) {
        std::string despues;
        // Starts as a full page so that the loop is entered; the first short page ends it. A list
        // that is an exact multiple of the page size costs one more, empty page.
        int filas = ModeloRejillaStock::Pagina;
        while (filas == ModeloRejillaStock::Pagina)
            despues = pagina_suelo(despues, filas);
    }
}

// The last two strings of an entry must match the names registered in main.
const MedidaMs kPares[] = {
    {"Primera pantalla", "Rejilla/PrimeraPantalla", "Suelo/PrimeraPantalla"},
    {"Las 50.000 filas", "Rejilla/Desplazamiento", "Suelo/Desplazamiento"},
};


} // namespace

int main(int argc, char **argv)
{
    g_carpeta = new QTemporaryDir;
    // Settings of its own, never the user's.
    qputenv("VANTORESCA_SETTINGS_DIR", g_carpeta->filePath(QStringLiteral("ajustes")).toUtf8());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    construye();
    auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark("Rejilla/PrimeraPantalla", PrimeraPantalla));
    ms(benchmark::RegisterBenchmark("Suelo/PrimeraPantalla", PrimeraPantallaSuelo));
    ms(benchmark::RegisterBenchmark("Rejilla/Desplazamiento", Desplazamiento));
    ms(benchmark::RegisterBenchmark("Suelo/Desplazamiento", DesplazamientoSuelo));
    InformeMs informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    informe.imprime(kPares, "Rejilla (ms)");
    sqlite3_close(g_plano);
    db::closeShared();
    delete g_carpeta;
    return 0;
}
