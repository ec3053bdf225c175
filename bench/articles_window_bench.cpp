// The article window on 200,000 articles beside a plain SQLite floor doing the same reads:
// opening it on the last reference, and one step back per iteration in reference order. After
// the runs each measurement is printed beside its floor with the ratio.
#include "articles/frmArticulos.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

using namespace maestros;
using namespace articulos;
using namespace servicios;

namespace {

constexpr int kArticulos = 200000;

QTemporaryDir *g_carpeta = nullptr;
sqlite3 *g_plano = nullptr;
frmArticulos *g_ventana = nullptr;

QString referencia(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

void prepara()
{
    if (g_carpeta)
        return;
    g_carpeta = new QTemporaryDir;
    G.CarpetaPrograma = g_carpeta->path();
    G.FicheroEmpresa = QStringLiteral("01.MDB");
    G.MonedaPrincipal = 2;
    G.MonedaDual = false;
    G.SerieBActiva = false;
    const QString ruta = g_carpeta->filePath(G.FicheroEmpresa);
    auto d = db::Database::open(ruta, db::OpenMode::Create);
    schema::crea_estructura_empresa(*d);
    d->begin();
    for (int i = 1; i <= kArticulos; ++i)
        d->execute(QStringLiteral("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Familia\", \"Tipo Impuesto\", "
                                  "\"PVP 1\", \"Stock\", \"Tipo Articulo\") VALUES (?, ?, ?, 1, ?, ?, 'Material')"),
                   {referencia(i), QStringLiteral("Articulo %1").arg(qint64(i) * 7919 % kArticulos), i % 50, i * 0.01, i % 100});
    d->commit();
    d->close();
    db::setSharedFile(ruta);
    mensajes_prueba::activa();
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &g_plano, SQLITE_OPEN_READONLY, nullptr);
}

void bucle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

qint64 plano(const char *sql, const QString &p = QString())
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(g_plano, sql, -1, &st, nullptr) != SQLITE_OK)
        std::abort();
    const QByteArray b = p.toUtf8();
    if (!p.isNull())
        sqlite3_bind_text(st, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    qint64 filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++filas;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_finalize(st);
    return filas;
}

// Built, shown, loaded on the last article and painted; closing it is not timed.
void Abrir(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        auto *v = new frmArticulos;
        v->show();
        bucle();
        benchmark::DoNotOptimize(v->texto(0));
        state.PauseTiming();
        delete v;
        bucle();
        state.ResumeTiming();
    }
}

// The floor: the count, the last row, and the row read again with the names beside its codes.
void AbrirSuelo(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        benchmark::DoNotOptimize(plano("SELECT COUNT(*) FROM \"Articulos\""));
        benchmark::DoNotOptimize(plano("SELECT * FROM \"Articulos\" ORDER BY \"Referencia\" DESC LIMIT 1"));
        benchmark::DoNotOptimize(plano("SELECT * FROM \"Articulos\" WHERE \"Referencia\" = ?", referencia(kArticulos)));
        benchmark::DoNotOptimize(plano("SELECT \"Nombre\", \"IVA\" FROM \"Tipos de Impuestos\" WHERE \"Codigo\" = 1"));
    }
}

void Anterior(benchmark::State &state)
{
    prepara();
    if (!g_ventana) {
        g_ventana = new frmArticulos;
        g_ventana->show();
        bucle();
    }
    g_ventana->ultimo();
    for (auto _ : state) {
        g_ventana->anterior();
        bucle();
        benchmark::DoNotOptimize(g_ventana->texto(0));
    }
}

void AnteriorSuelo(benchmark::State &state)
{
    prepara();
    QString actual = referencia(kArticulos + 1);
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(g_plano, "SELECT * FROM \"Articulos\" WHERE \"Referencia\" < ? ORDER BY \"Referencia\" DESC LIMIT 1",
                           -1, &st, nullptr);
        const QByteArray b = actual.toUtf8();
        sqlite3_bind_text(st, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            actual = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(plano("SELECT * FROM \"Articulos\" WHERE \"Referencia\" = ?", actual));
    }
}

class Informe : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> tiempos;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            tiempos[r.benchmark_name().substr(0, r.benchmark_name().find('/'))] = r.GetAdjustedRealTime();
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings are read and written in a folder of the run, never the user's.
    QTemporaryDir ajustes;
    qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Abrir", Abrir)->Unit(benchmark::kMillisecond)->Iterations(5);
    // The floor of opening reads what the window reads; the window also builds its widgets.
    benchmark::RegisterBenchmark("AbrirSuelo", AbrirSuelo)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Anterior", Anterior)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("AnteriorSuelo", AnteriorSuelo)->Unit(benchmark::kMicrosecond);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    for (const char *n : {"Abrir", "Anterior"}) {
        const double p = informe.tiempos[n], s = informe.tiempos[std::string(n) + "Suelo"];
        std::printf("%-10s programa %.3f  suelo %.3f  razón %.1f\n", n, p, s, s > 0 ? p / s : 0.0);
    }
    delete g_ventana;
    if (g_plano)
        sqlite3_close(g_plano);
    db::closeShared();
    delete g_carpeta;
    return 0;
}
