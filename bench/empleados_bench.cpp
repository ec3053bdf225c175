// The employee window with a column per machine on the synthetic company (escala 100 by default:
// 50,000 machines; VANTORESCA_EMPLEADOS_BENCH_ESCALA gives another): the statistics of the busiest
// employee beside a plain SQLite floor that runs the program's statements (recorded), reads their
// rows, puts each row in its machine's column and writes the six rows' texts, in CPU time; then
// opening the window, showing the statistics tab and F5 in it as the user meets them, in wall time.
// VANTORESCA_EMPLEADOS_BENCH_FILE names a copy of the company kept for later runs.
#include "empresa_bench.h"
#include "generador.h"
#include "par_bench.h"
#include "traza_bench.h"
#include "calculations/figuras.h"
#include "masters/empleados.h"
#include "masters/frmEmpleados.h"
#include "masters/ventanas/pestanas.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QFile>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <unordered_map>
#include <vector>

using namespace maestros;
using namespace servicios;

namespace {

QTemporaryDir *g_carpeta = nullptr;
sqlite3 *g_plano = nullptr;
qint32 g_empleado = 0;
QStringList g_maquinas;
std::vector<sqlite3_stmt *> g_sentencias;

void prepara()
{
    if (g_carpeta)
        return;
    const QString ruta = carpeta_empresa_bench(g_carpeta, false);
    qputenv("VANTORESCA_SETTINGS_DIR", QFile::encodeName(g_carpeta->path()));
    const int escala = qEnvironmentVariableIsSet("VANTORESCA_EMPLEADOS_BENCH_ESCALA")
                           ? qEnvironmentVariableIntValue("VANTORESCA_EMPLEADOS_BENCH_ESCALA")
                           : 100;
    empresa_guardada_bench(ruta, "VANTORESCA_EMPLEADOS_BENCH_FILE", [&](const QString &r) {
        generador::escribe_empresa(r, generador::Tamano::escala(escala), 1);
    });
    db::setSharedFile(ruta);
    mensajes_prueba::activa();
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &g_plano, SQLITE_OPEN_READONLY, nullptr);
    g_empleado = qint32(G.BaseDatos()
                            ->scalar(QStringLiteral("SELECT \"Empleado\" FROM \"Lineas Partes de Asistencia\" "
                                                    "WHERE \"Empleado\" > 0 GROUP BY 1 ORDER BY COUNT(*) DESC LIMIT 1"))
                            .toLongLong());
    columnas_maquinas(g_maquinas);
    std::fprintf(stderr, "empleado %d, %lld maquinas\n", g_empleado, qlonglong(g_maquinas.size()));
    auto programa = [] { benchmark::DoNotOptimize(estadisticas_empleado(g_empleado, g_maquinas, {}, {QString()})); };
    traza::imprime("estadisticas", *G.BaseDatos(), programa);
    g_sentencias = traza::compila(g_plano, traza::sentencias(*G.BaseDatos(), programa));
}

// The floor: the statements' rows put in their machine's column (the first column all machines,
// the statements' first value the machine), the six rows written as the program writes them.
void suelo()
{
    const size_t n = size_t(g_maquinas.size()) + 1;
    std::unordered_map<std::string, size_t> columna;
    columna.reserve(n);
    for (qsizetype m = 0; m < g_maquinas.size(); ++m)
        columna.emplace(g_maquinas[m].toStdString(), size_t(m) + 1);
    struct Celda {
        qint64 partes = 0, pagos = 0;
        double horas = 0, importe = 0;
        QString ultimo, primero;
    };
    std::vector<Celda> c(n);
    for (size_t s = 0; s < g_sentencias.size(); ++s) {
        sqlite3_stmt *st = g_sentencias[s];
        while (sqlite3_step(st) == SQLITE_ROW) {
            const char *maquina = reinterpret_cast<const char *>(sqlite3_column_text(st, s == 0 ? 0 : sqlite3_column_count(st) - 1));
            const auto it = columna.find(maquina ? maquina : "");
            for (size_t x : {size_t(0), it == columna.end() ? size_t(0) : it->second}) {
                Celda &k = c[x];
                if (s == 0) {
                    k.horas += sqlite3_column_double(st, 1);
                    k.partes += sqlite3_column_int64(st, 2);
                    if (sqlite3_column_type(st, 3) != SQLITE_NULL) {
                        const QString u = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)));
                        const QString p = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 4)));
                        if (k.ultimo.isEmpty() || u > k.ultimo)
                            k.ultimo = u;
                        if (k.primero.isEmpty() || p < k.primero)
                            k.primero = p;
                    }
                } else {
                    ++k.pagos;
                    k.importe += calculos::importe_registro(float(sqlite3_column_double(st, 3)), sqlite3_column_int(st, 4));
                }
                if (it == columna.end())
                    break;
            }
        }
        sqlite3_reset(st);
    }
    std::vector<QStringList> filas(6);
    for (const Celda &k : c) {
        filas[0] << formatea(k.partes);
        filas[1] << formatea(QVariant(k.horas));
        filas[2] << formatea(k.pagos);
        filas[3] << texto_importe_dual(k.importe);
        filas[4] << (k.ultimo.isEmpty() ? QString() : formatea(QVariant(QDate::fromString(k.ultimo, Qt::ISODate))));
        filas[5] << (k.primero.isEmpty() ? QString() : formatea(QVariant(QDate::fromString(k.primero, Qt::ISODate))));
    }
    benchmark::DoNotOptimize(filas);
}

void BM_Estadisticas(benchmark::State &state)
{
    prepara();
    mide_par(
        state, [](long long) { benchmark::DoNotOptimize(estadisticas_empleado(g_empleado, g_maquinas, {}, {QString()})); },
        [](long long) { suelo(); });
}
BENCHMARK(BM_Estadisticas)->Unit(benchmark::kMillisecond)->Iterations(6);

void bucle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmEmpleados *abre()
{
    auto *v = new frmEmpleados;
    v->CodigoBusqueda = QString::number(g_empleado);
    v->resize(1000, 700);
    v->show();
    bucle();
    return v;
}

// Built, shown on the employee and painted, in wall time; closing is not timed.
void BM_AbrirVentana(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        frmEmpleados *v = abre();
        state.PauseTiming();
        delete v;
        bucle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirVentana)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The statistics tab shown for the first time: a column per machine read and laid out, in wall time.
void BM_MostrarEstadisticas(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        state.PauseTiming();
        frmEmpleados *v = abre();
        state.ResumeTiming();
        v->tabFichero()->setCurrentIndex(1);
        bucle();
        state.PauseTiming();
        delete v;
        bucle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MostrarEstadisticas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// F5 on the statistics tab: the figures computed, listed, fitted and painted, in wall time.
void BM_F5Ventana(benchmark::State &state)
{
    prepara();
    frmEmpleados *v = abre();
    v->tabFichero()->setCurrentIndex(1);
    bucle();
    for (auto _ : state) {
        v->estadisticas->muestra_estadisticas();
        bucle();
        benchmark::DoNotOptimize(v->estadisticas->lvEstadisticas->topLevelItemCount());
    }
    delete v;
    bucle();
}
BENCHMARK(BM_F5Ventana)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    corre_pares(argc, argv);
    traza::libera(g_sentencias);
    if (g_plano)
        sqlite3_close(g_plano);
    db::closeShared();
    delete g_carpeta;
    return 0;
}
