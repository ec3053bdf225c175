// The article window on 200,000 articles beside a plain SQLite floor doing the same reads:
// opening it on the last reference, and one step back or on per iteration in reference order, in
// CPU time. After the runs each measurement is printed beside its floor with the ratio.
#include "empresa_bench.h"
#include "articles/frmArticulos.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "par_bench.h"
#include "traza_bench.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace maestros;
using namespace articulos;
using namespace servicios;

namespace {

// VANTORESCA_ARTICLES_WINDOW_BENCH_ARTICULOS gives another number of articles.
const int kArticulos = qEnvironmentVariableIsSet("VANTORESCA_ARTICLES_WINDOW_BENCH_ARTICULOS")
                           ? qEnvironmentVariableIntValue("VANTORESCA_ARTICLES_WINDOW_BENCH_ARTICULOS")
                           : 200000;

QTemporaryDir *g_carpeta = nullptr;
sqlite3 *g_plano = nullptr;
frmArticulos *g_ventana = nullptr;

QString referencia(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

void prepara()
{
    if (g_carpeta)
        return;
    const QString ruta = carpeta_empresa_bench(g_carpeta, false);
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

// The floor of opening: the last row, and the row read again with the names beside its codes.
void abre_suelo()
{
    benchmark::DoNotOptimize(plano("SELECT * FROM \"Articulos\" ORDER BY \"Referencia\" DESC LIMIT 1"));
    benchmark::DoNotOptimize(plano("SELECT * FROM \"Articulos\" WHERE \"Referencia\" = ?", referencia(kArticulos)));
    benchmark::DoNotOptimize(plano("SELECT \"Nombre\", \"IVA\" FROM \"Tipos de Impuestos\" WHERE \"Codigo\" = 1"));
}

// Built, shown, loaded on the last article and painted; closing it is not timed. The window also
// builds its widgets, which the floor does not.
void BM_Abrir(benchmark::State &state)
{
    prepara();
    frmArticulos *v = nullptr;
    mide_par(
        state,
        [&](long long) {
            v = new frmArticulos;
            v->show();
            bucle();
            benchmark::DoNotOptimize(v->texto(0));
        },
        [](long long) { abre_suelo(); },
        [&](long long) {
            delete v;
            bucle();
        });
}
BENCHMARK(BM_Abrir)->Unit(benchmark::kMillisecond)->Iterations(6);

// A step of the window as the user takes it, from where desde leaves it: the card shown and painted.
// The floor runs the statements the program ran, compiled once: those of one step of a recorded
// run of Pasos steps in turn, so that the page the table recordset reads ahead every so many steps
// is in the floor as it is in the program.
template <typename D, typename P> void mide_paso(benchmark::State &state, D &&desde, P &&paso)
{
    constexpr int Pasos = 256;
    prepara();
    if (!g_ventana) {
        g_ventana = new frmArticulos;
        g_ventana->show();
        bucle();
    }
    desde();
    bucle();
    const auto uno = [&] {
        paso();
        bucle();
    };
    traza::imprime("Paso", *db::shared(), uno);
    std::vector<std::vector<sqlite3_stmt *>> suelo;
    size_t sentencias = 0;
    for (int i = 0; i < Pasos; ++i) {
        suelo.push_back(traza::compila(g_plano, traza::sentencias(*db::shared(), uno)));
        sentencias += suelo.back().size();
    }
    state.counters["sentencias"] = double(sentencias) / Pasos;
    mide_par(
        state,
        [&](long long) {
            uno();
            benchmark::DoNotOptimize(g_ventana->texto(0));
        },
        [&](long long k) { traza::corre(suelo[size_t(k % Pasos)]); });
    for (auto &s : suelo)
        traza::libera(s);
}

// One step back in reference order, from the last article.
void BM_Anterior(benchmark::State &state)
{
    mide_paso(state, [] { g_ventana->ultimo(); }, [] { g_ventana->anterior(); });
}
BENCHMARK(BM_Anterior)->Unit(benchmark::kMicrosecond);

// One step on in reference order, from the first article.
void BM_Siguiente(benchmark::State &state)
{
    mide_paso(state, [] { g_ventana->primero(); }, [] { g_ventana->siguiente(); });
}
BENCHMARK(BM_Siguiente)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return corre_pares_app<QApplication>(argc, argv, [] {
        delete g_ventana;
        if (g_plano)
            sqlite3_close(g_plano);
        db::closeShared();
        delete g_carpeta;
    });
}
