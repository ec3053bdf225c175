// The sales analysis of every article of the large company (200,000 articles, a year of
// documents), beside its floor: the same statements in plain SQLite (the articles, one query per
// document kind, the names of the articles and customers met), its rows read and figured.
#include "generador.h"
#include "empresa_bench.h"
#include "par_bench.h"
#include "platform/db/database.h"
#include "reports/analisis.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>
#include <string>
#include <unordered_set>

using namespace servicios;

namespace {

QTemporaryDir *g_carpeta = nullptr;
sqlite3 *g_plano = nullptr;

// VANTORESCA_ANALISIS_BENCH_FILE names a copy of the company kept for later runs.
void prepara()
{
    if (g_carpeta)
        return;
    const QString ruta = carpeta_empresa_bench(g_carpeta, true);
    empresa_guardada_bench(ruta, "VANTORESCA_ANALISIS_BENCH_FILE",
                           [](const QString &r) { generador::escribe_empresa(r, generador::Tamano::grande(), 1); });
    db::setSharedFile(ruta);
    mensajes_prueba::activa();
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &g_plano, SQLITE_OPEN_READONLY, nullptr);
}

// The articles, the lines of each kind with their headers, the lines' as-shown figures, then the
// names of the articles and customers met, each in one statement, as the program runs them.
void suelo()
{
    sqlite3_stmt *a = nullptr;
    sqlite3_prepare_v2(g_plano, "SELECT \"Referencia\" FROM \"Articulos\"", -1, &a, nullptr);
    long long n = 0;
    while (sqlite3_step(a) == SQLITE_ROW)
        n += sqlite3_column_bytes(a, 0);
    sqlite3_finalize(a);
    std::unordered_set<std::string> articulos;
    std::unordered_set<long long> clientes;
    double suma = 0;
    for (const char *k : {"Tickets", "Albaranes", "Facturas", "Notas"}) {
        const bool ticket = std::string(k) == "Tickets";
        const std::string sql =
            std::string("SELECT M.\"Articulo\", M.\"Numero\", M.\"Cantidad\", M.\"Coste\", ") +
            (ticket ? "(M.\"Precio\" / (1+(M.\"IVA\"/100.0))) AS PrecioBase, (M.\"Cantidad\"*M.\"Precio\"*(1-(M.\"Descuento\"/100.0))) / (1+(M.\"IVA\"/100.0)) AS Importe, "
                    : "M.\"Precio\", (M.\"Cantidad\"*M.\"Precio\"*(1-(M.\"Descuento\"/100.0))) AS Importe, ") +
            "C.\"Fecha\", C.\"Cliente\", C.\"Moneda\", C.\"Maquina\" FROM \"Lineas " + k + " de Venta\" AS M LEFT JOIN \"Cabecera " +
            k + " de Venta\" AS C ON M.\"Numero\" = C.\"Numero\" WHERE +M.\"Articulo\" IN (SELECT \"Referencia\" FROM \"Articulos\") "
            "ORDER BY M.\"Numero\" DESC";
        sqlite3_stmt *q = nullptr;
        sqlite3_prepare_v2(g_plano, sql.c_str(), -1, &q, nullptr);
        while (sqlite3_step(q) == SQLITE_ROW) {
            const unsigned char *articulo = sqlite3_column_text(q, 0);
            articulos.emplace(articulo ? reinterpret_cast<const char *>(articulo) : "");
            if (sqlite3_column_type(q, 7) != SQLITE_NULL)
                clientes.insert(sqlite3_column_int64(q, 7));
            // The line cost and the profit from the values rounded as shown (two decimals).
            const double cantidad = std::nearbyint(sqlite3_column_double(q, 2) * 100) / 100;
            const double coste = cantidad * (std::nearbyint(sqlite3_column_double(q, 3) * 100) / 100);
            suma += std::nearbyint(sqlite3_column_double(q, 5) * 100) / 100 - coste;
            n += sqlite3_column_int64(q, 1) + sqlite3_column_bytes(q, 6) + sqlite3_column_bytes(q, 9);
        }
        sqlite3_finalize(q);
    }
    auto nombres = [&](const char *sql, const std::string &json) {
        sqlite3_stmt *q = nullptr;
        sqlite3_prepare_v2(g_plano, sql, -1, &q, nullptr);
        sqlite3_bind_text(q, 1, json.c_str(), int(json.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(q) == SQLITE_ROW)
            n += sqlite3_column_bytes(q, 1);
        sqlite3_finalize(q);
    };
    std::string json = "[";
    for (const std::string &r : articulos) {
        if (json.size() > 1)
            json += ',';
        json += '"';   // the generator's references need no escaping
        json += r;
        json += '"';
    }
    nombres("SELECT \"Referencia\", \"Descripcion\" FROM \"Articulos\" WHERE \"Referencia\" IN (SELECT value FROM json_each(?))",
            json + ']');
    json = "[";
    for (long long c : clientes) {
        if (json.size() > 1)
            json += ',';
        json += std::to_string(c);
    }
    nombres("SELECT \"Codigo\", \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" IN (SELECT value FROM json_each(?))",
            json + ']');
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(suma);
}

void BM_AnalisisVentasTodosLosArticulos(benchmark::State &state)
{
    prepara();
    mide_par(state, [](long long) { benchmark::DoNotOptimize(informes::selecciona_ventas({}).filas.size()); },
             [](long long) { suelo(); });
}
BENCHMARK(BM_AnalisisVentasTodosLosArticulos)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    corre_pares(argc, argv);
    if (g_plano)
        sqlite3_close(g_plano);
    db::closeShared();
    delete g_carpeta;
    return 0;
}
