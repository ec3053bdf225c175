// The sales analysis of every article of the large company (200,000 articles, a year of
// documents), beside its floor: the same statements in plain SQLite (the articles with their
// names, one query per document kind, the names of the customers listed), its rows read, figured,
// put in article order with their subtotals and sums; neither side formats a cell, the list does
// that for the rows it shows. The window's run beside the same floor shows what the list adds.
#include "generador.h"
#include "empresa_bench.h"
#include "par_bench.h"
#include "platform/db/database.h"
#include "reports/analisis.h"
#include "reports/frmSeleccionVentas.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QPointer>
#include <QTreeView>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// A reference with its ASCII letters upper-cased, as the lines are matched to their article.
std::string mayusculas(const unsigned char *t)
{
    std::string r(t ? reinterpret_cast<const char *>(t) : "");
    for (char &c : r)
        if (c >= 'a' && c <= 'z')
            c = char(c - ('a' - 'A'));
    return r;
}

// A value rounded to the decimals the list shows it with: 2 for quantities and euros, 0 for
// pesetas and for a line without a header.
float mostrado(double v, int decimales)
{
    const double escala = decimales == 2 ? 100.0 : 1.0;
    return float(std::nearbyint(double(float(v)) * escala) / escala);
}
int decimales(int moneda) { return moneda == 2 ? 2 : 0; }
double a_euros(double v, int moneda) { return moneda == 1 ? v / double(G.RelacionMonedas) : v; }

// A row of the result, numbers kept as numbers, as the program keeps them.
struct Fila {
    bool subtotal = false, con_parte = false;
    int clase = 0, moneda = 0, numero = 0, articulo = 0, dia = 0;
    long long parte = 0;
    int maquina = 0;   // in the machines met, each kept once
    double cantidad = 0, precio = 0, importe = 0, pr_coste = 0, coste = 0, beneficio = 0;
};

// The program's work in plain code: the articles with their names, the lines of each kind with
// their headers and their as-shown figures, the lines put in article order, the subtotals and sums
// in euros, then the names of the customers listed, each in one statement as the program runs them.
void suelo()
{
    std::vector<std::string> referencias, descripciones;
    std::unordered_map<std::string, int> indice;
    {
        sqlite3_stmt *a = nullptr;
        sqlite3_prepare_v2(g_plano, "SELECT \"Referencia\", \"Descripcion\" FROM \"Articulos\"", -1, &a, nullptr);
        while (sqlite3_step(a) == SQLITE_ROW) {
            const unsigned char *t = sqlite3_column_text(a, 0);
            const unsigned char *d = sqlite3_column_text(a, 1);
            indice.emplace(mayusculas(t), int(referencias.size()));
            referencias.emplace_back(t ? reinterpret_cast<const char *>(t) : "");
            descripciones.emplace_back(d ? reinterpret_cast<const char *>(d) : "");
        }
        sqlite3_finalize(a);
    }
    std::vector<Fila> lineas;
    std::vector<int> leidas;
    std::unordered_set<long long> clientes;
    std::unordered_map<std::string, int> maquinas{{std::string(), 0}};
    int clase = 0;
    for (const char *k : {"Tickets", "Albaranes", "Facturas", "Notas"}) {
        const bool ticket = std::string(k) == "Tickets";
        const std::string sql =
            std::string("SELECT M.\"Articulo\", M.\"Numero\", M.\"Cantidad\", M.\"Coste\", ") +
            (ticket ? "(M.\"Precio\" / (1+(M.\"IVA\"/100.0))) AS PrecioBase, (M.\"Cantidad\"*M.\"Precio\"*(1-(M.\"Descuento\"/100.0))) / (1+(M.\"IVA\"/100.0)) AS Importe, "
                    : "M.\"Precio\", (M.\"Cantidad\"*M.\"Precio\"*(1-(M.\"Descuento\"/100.0))) AS Importe, ") +
            "C.\"Fecha\", C.\"Cliente\", C.\"Moneda\", C.\"Maquina\" FROM \"Lineas " + k + " de Venta\" AS M LEFT JOIN \"Cabecera " +
            k + " de Venta\" AS C ON M.\"Numero\" = C.\"Numero\" ";
        sqlite3_stmt *q = nullptr;
        sqlite3_prepare_v2(g_plano, sql.c_str(), -1, &q, nullptr);
        long long ultimo = -1;
        const size_t primera = lineas.size();
        while (sqlite3_step(q) == SQLITE_ROW) {
            const auto a = indice.find(mayusculas(sqlite3_column_text(q, 0)));
            if (a == indice.end())
                continue;
            Fila f;
            f.clase = clase;
            f.moneda = sqlite3_column_int(q, 8);
            const int d = decimales(f.moneda);
            const float cantidad = mostrado(sqlite3_column_double(q, 2), 2);
            const float importe = mostrado(sqlite3_column_double(q, 5), d);
            const float pr_coste = mostrado(sqlite3_column_double(q, 3), d);
            const float coste = mostrado(double(cantidad * pr_coste), d);
            f.numero = sqlite3_column_int(q, 1);
            if (const unsigned char *t = sqlite3_column_text(q, 6); t && sqlite3_column_bytes(q, 6) >= 10)
                f.dia = std::atoi(reinterpret_cast<const char *>(t)) * 372 + std::atoi(reinterpret_cast<const char *>(t) + 5) * 31 +
                        std::atoi(reinterpret_cast<const char *>(t) + 8);
            if (sqlite3_column_type(q, 7) != SQLITE_NULL) {
                f.con_parte = true;
                f.parte = sqlite3_column_int64(q, 7);
                if (f.parte != ultimo)
                    clientes.insert(f.parte);
                ultimo = f.parte;
            }
            const unsigned char *t = sqlite3_column_text(q, 9);
            f.maquina = maquinas.try_emplace(t ? reinterpret_cast<const char *>(t) : "", int(maquinas.size())).first->second;
            f.cantidad = double(cantidad);
            f.precio = sqlite3_column_double(q, 4);
            f.importe = double(importe);
            f.pr_coste = double(pr_coste);
            f.coste = double(coste);
            f.beneficio = double(mostrado(double(importe - coste), d));
            f.articulo = a->second;
            lineas.push_back(std::move(f));
            leidas.push_back(int(leidas.size()));
        }
        sqlite3_finalize(q);
        std::stable_sort(leidas.begin() + std::ptrdiff_t(primera), leidas.end(),
                         [&](int x, int y) { return lineas[size_t(x)].numero > lineas[size_t(y)].numero; });
        ++clase;
    }
    std::vector<int> de_articulo(leidas.size());
    for (size_t i = 0; i < leidas.size(); ++i)
        de_articulo[i] = lineas[size_t(leidas[i])].articulo;
    const informes::OrdenGrupos por_articulo = informes::ordena_por_grupos(de_articulo, int(referencias.size()));
    const std::vector<int> &inicio = por_articulo.inicio, &orden = por_articulo.orden;
    std::vector<Fila> filas;
    filas.reserve(lineas.size() + referencias.size());
    std::vector<std::string> listados;
    double suma_cantidad = 0, suma_importe = 0, suma_coste = 0, suma_beneficio = 0;
    for (size_t a = 0; a < referencias.size(); ++a) {
        if (inicio[a] == inicio[a + 1])
            continue;
        const int articulo = int(listados.size());
        listados.push_back(referencias[a] + " - " + descripciones[a]);
        double cantidad = 0, importe = 0, coste = 0, beneficio = 0;
        for (int i = inicio[a]; i < inicio[a + 1]; ++i) {
            Fila &l = lineas[size_t(leidas[size_t(orden[size_t(i)])])];
            l.articulo = articulo;
            cantidad += l.cantidad;
            importe += a_euros(l.importe, l.moneda);
            coste += a_euros(l.coste, l.moneda);
            beneficio += a_euros(l.beneficio, l.moneda);
            filas.push_back(std::move(l));
        }
        suma_cantidad += cantidad;
        suma_importe += importe;
        suma_coste += coste;
        suma_beneficio += beneficio;
        if (cantidad == 0 && importe == 0)
            continue;
        filas.push_back({.subtotal = true, .moneda = 2, .articulo = articulo, .cantidad = cantidad, .importe = importe,
                         .coste = coste, .beneficio = beneficio});
    }
    // The customers' names in one statement.
    auto nombres = [&](const char *sql, const std::string &json, auto &&fila) {
        sqlite3_stmt *q = nullptr;
        sqlite3_prepare_v2(g_plano, sql, -1, &q, nullptr);
        sqlite3_bind_text(q, 1, json.c_str(), int(json.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(q) == SQLITE_ROW)
            fila(q);
        sqlite3_finalize(q);
    };
    std::string json = "[";
    for (long long c : clientes) {
        if (json.size() > 1)
            json += ',';
        json += std::to_string(c);
    }
    std::unordered_map<long long, std::string> razones;
    nombres("SELECT \"Codigo\", \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" IN (SELECT value FROM json_each(?))",
            json + ']', [&](sqlite3_stmt *q) {
                const unsigned char *n = sqlite3_column_text(q, 1);
                razones.emplace(sqlite3_column_int64(q, 0), n ? reinterpret_cast<const char *>(n) : "");
            });
    benchmark::DoNotOptimize(filas.data());
    benchmark::DoNotOptimize(suma_cantidad + suma_importe + suma_coste + suma_beneficio);
}

void BM_AnalisisVentasTodosLosArticulos(benchmark::State &state)
{
    prepara();
    mide_par(state, [](long long) { benchmark::DoNotOptimize(informes::selecciona_ventas({}).filas.size()); },
             [](long long) { suelo(); });
}
BENCHMARK(BM_AnalisisVentasTodosLosArticulos)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same run from the window, as the user meets it: F5 fills the list and its sums.
void BM_AnalisisVentasVentana(benchmark::State &state)
{
    prepara();
    QPointer<informes::frmSeleccionVentas> w = new informes::frmSeleccionVentas;
    w->tipo = QStringLiteral("Ventas");
    w->show();
    QCoreApplication::processEvents();
    mide_par(state, [&](long long) {
        w->selecciona_ventas();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w->lvListados->model()->rowCount());
    }, [](long long) { suelo(); });
    delete w;
}
BENCHMARK(BM_AnalisisVentasVentana)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    corre_pares(argc, argv);
    if (g_plano)
        sqlite3_close(g_plano);
    db::closeShared();
    delete g_carpeta;
    return 0;
}
