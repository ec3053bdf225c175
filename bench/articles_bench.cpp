// The figures of an article, a family and a zone on a synthetic company of 100,000 document lines,
// beside the plain SQLite floor running the same grouped queries, as the F5 of their tabs asks them.
//
// The company comes from the generator (scale 10: 20,000 articles, 100,000 lines), with one line in
// five of every document type moved to its busiest article, so that article stands on some
// 20,000 lines. After the runs each measurement is printed beside its floor with the ratio.
#include "articles/estadisticas_articulo.h"
#include "documents/otra_empresa.h"
#include "generador.h"
#include "platform/db/database.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using namespace articulos;
using namespace documentos;
using namespace servicios;

namespace {

QTemporaryDir *g_carpeta = nullptr;
sqlite3 *g_plano = nullptr;
QString g_articulo;
qint32 g_familia = 0, g_zona = 0;
qint64 g_lineas = 0, g_lineas_articulo = 0;
const QDate kHoy(2024, 12, 31);

const char *const kTiposLineas[] = {"Facturas de Venta", "Albaranes de Venta", "Tickets de Venta", "Facturas de Compra",
                                    "Albaranes de Compra", "Notas de Venta", "Notas de Compra"};

std::string union_lineas()
{
    std::string s;
    for (const char *t : kTiposLineas)
        s += std::string(s.empty() ? "" : " UNION ALL ") + "SELECT \"Articulo\" AS a FROM \"Lineas " + t + "\"";
    return s;
}

void construye(const QString &ruta)
{
    generador::escribe_empresa(ruta, generador::Tamano::escala(10), 1);
    auto d = db::Database::open(ruta);
    const QString busiest = d->scalar(QString::fromStdString("SELECT a FROM (" + union_lineas()
                                                             + ") WHERE a <> '' AND a NOT LIKE 'ALBARA%' GROUP BY a ORDER BY COUNT(*) DESC LIMIT 1"))
                                .toString();
    d->begin();
    for (const char *t : kTiposLineas)
        d->execute(QStringLiteral("UPDATE \"Lineas %1\" SET \"Articulo\" = ? WHERE rowid % 5 = 0 AND \"Articulo\" <> '' AND \"Articulo\" NOT LIKE 'ALBARA%'")
                       .arg(QString::fromUtf8(t)),
                   {busiest});
    d->commit();
    d->close();
}

// VANTORESCA_ARTICLES_BENCH_FILE names a copy of the company kept for later runs (delete it to rebuild).
void prepara()
{
    if (g_carpeta)
        return;
    g_carpeta = new QTemporaryDir;
    G.CarpetaPrograma = g_carpeta->path();
    G.FicheroEmpresa = QStringLiteral("01.MDB");
    G.MonedaPrincipal = 2;
    G.MonedaDual = false;
    G.SerieBActiva = true;
    const QString ruta = g_carpeta->filePath(G.FicheroEmpresa);
    const QString guardada = qEnvironmentVariable("VANTORESCA_ARTICLES_BENCH_FILE");
    if (!guardada.isEmpty() && QFile::exists(guardada)) {
        QFile::copy(guardada, ruta);
    } else {
        construye(ruta);
        if (!guardada.isEmpty())
            QFile::copy(ruta, guardada);
    }
    db::setSharedFile(ruta);
    auto bd = db::shared();
    g_lineas = bd->scalar(QString::fromStdString("SELECT COUNT(*) FROM (" + union_lineas() + ")")).toLongLong();
    g_articulo = bd->scalar(QString::fromStdString("SELECT a FROM (" + union_lineas()
                                                   + ") WHERE a <> '' AND a NOT LIKE 'ALBARA%' GROUP BY a ORDER BY COUNT(*) DESC LIMIT 1"))
                     .toString();
    g_lineas_articulo = bd->scalar(QString::fromStdString("SELECT COUNT(*) FROM (" + union_lineas() + ") WHERE a = ?"), {g_articulo}).toLongLong();
    g_familia = bd->scalar(QStringLiteral("SELECT \"Familia\" FROM \"Articulos\" WHERE \"Referencia\" = ?"), {g_articulo}).toInt();
    g_zona = bd->scalar(QStringLiteral("SELECT k.\"Zona\" FROM \"Cabecera Facturas de Venta\" c JOIN \"Clientes\" k ON k.\"Codigo\" = c.\"Cliente\""
                                       " JOIN \"Zonas\" z ON z.\"Codigo\" = k.\"Zona\" GROUP BY k.\"Zona\" ORDER BY COUNT(*) DESC LIMIT 1"))
                 .toInt();
    std::printf("Empresa: %lld líneas; artículo %s en %lld líneas, familia %d, zona %d\n", g_lineas,
                g_articulo.toUtf8().constData(), g_lineas_articulo, g_familia, g_zona);
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &g_plano, SQLITE_OPEN_READONLY, nullptr);
}

// ---- the plain SQLite floor ----

// Runs sql with the parameters (integers or texts) and reads every column of every row.
qint64 plano(const std::string &sql, const std::vector<QVariant> &p = {})
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(g_plano, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "suelo: %s\n", sqlite3_errmsg(g_plano));
        std::abort();
    }
    std::vector<QByteArray> textos;
    int i = 0;
    for (const QVariant &v : p) {
        if (v.typeId() == QMetaType::QString) {
            textos.push_back(v.toString().toUtf8());
            sqlite3_bind_text(st, ++i, textos.back().constData(), int(textos.back().size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_int64(st, ++i, v.toLongLong());
        }
    }
    qint64 filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++filas;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_finalize(st);
    return filas;
}

std::string importe(const std::string &tipo)
{
    const std::string s = "l.\"Cantidad\" * l.\"Precio\" * (1 - l.\"Descuento\" / 100.0)";
    return tipo == "Tickets de Venta" ? "(" + s + ") / (1 + l.\"IVA\" / 100.0)" : s;
}
std::string lineas(const std::string &tipo)
{
    return " FROM \"Lineas " + tipo + "\" l LEFT JOIN \"Cabecera " + tipo + "\" c ON c.\"Numero\" = l.\"Numero\"";
}

// The same grouped sums and latest lines as the statistics run, for lines chosen by filtro.
void suelo_lineas(const std::string &filtro, const QVariant &clave)
{
    for (const char *t : kTiposLineas)
        plano("SELECT c.\"Moneda\", SUM(l.\"Cantidad\"), SUM(" + importe(t) + ")" + lineas(t) + " WHERE " + filtro + " GROUP BY c.\"Moneda\"", {clave});
    for (int k = 0; k < 5; ++k)
        plano(std::string("SELECT c.\"Fecha\", l.\"Precio\", l.\"IVA\", c.\"Moneda\"") + lineas(kTiposLineas[k]) + " WHERE " + filtro
                  + " AND c.\"Fecha\" IS NOT NULL ORDER BY c.\"Fecha\" DESC, l.\"Numero\", l.\"Linea\" LIMIT 1",
              {clave});
}

const std::string kFiltroArticulo = "l.\"Articulo\" = ?";
const std::string kFiltroFamilia = "l.\"Articulo\" IN (SELECT \"Referencia\" FROM \"Articulos\" WHERE \"Familia\" = ?)";

// The rows the zone's figures read: for invoices and notes the headers' numbers and dates, the
// fields and lines their totals take, and the delivery notes their lines include; then the paid
// collections.
void suelo_zona(bool por_mes)
{
    const std::string clientes = " IN (SELECT \"Codigo\" FROM \"Clientes\" WHERE \"Zona\" = ?)";
    const std::string lineas_sql = "+L.\"Cantidad\", +L.\"Precio\", +L.\"Descuento\", +L.\"IVA\", +L.\"RE\"";
    for (const auto &[t, albaranes] : {std::pair{"Facturas de Venta", "Albaranes de Venta"}, std::pair{"Notas de Venta", "Albaranes de Venta"}}) {
        const std::string sub = std::string("SELECT \"Numero\" FROM \"Cabecera ") + t + "\" WHERE \"Cliente\"" + clientes;
        if (por_mes)
            plano(std::string("SELECT MIN(\"Fecha\") FROM \"Cabecera ") + t + "\" WHERE \"Cliente\"" + clientes, {g_zona});
        plano(std::string("SELECT \"Numero\", \"Fecha\" FROM \"Cabecera ") + t + "\" WHERE \"Cliente\"" + clientes + " ORDER BY \"Fecha\", \"Numero\"",
              {g_zona});
        plano(std::string("SELECT \"Numero\", \"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\" FROM \"Cabecera ") + t
                  + "\" WHERE \"Numero\" IN (" + sub + ")",
              {g_zona});
        plano(std::string("SELECT L.\"Numero\", L.\"Articulo\", ") + lineas_sql + " FROM \"Lineas " + t + "\" L WHERE L.\"Numero\" IN (" + sub
                  + ") ORDER BY L.\"Numero\", L.\"Linea\"",
              {g_zona});
        const std::string incluidos = std::string("SELECT CAST(substr(\"Articulo\", 7) AS INTEGER) FROM \"Lineas ") + t
                                      + "\" WHERE \"Numero\" IN (" + sub + ") AND \"Articulo\" LIKE 'ALBARA%'";
        plano(std::string("SELECT \"Numero\", \"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\" FROM \"Cabecera ") + albaranes
                  + "\" WHERE \"Numero\" IN (" + incluidos + ")",
              {g_zona});
        plano(std::string("SELECT L.\"Numero\", L.\"Articulo\", ") + lineas_sql + " FROM \"Lineas " + albaranes + "\" L WHERE L.\"Numero\" IN ("
                  + incluidos + ") ORDER BY L.\"Numero\", L.\"Linea\"",
              {g_zona});
    }
    for (const char *t : {"Recibos de Clientes", "Cobros de Notas de Venta"})
        plano(std::string("SELECT \"Vencimiento\", \"Importe\", \"Moneda\" FROM \"") + t + "\" WHERE \"Estado\" = 'Pagado' AND \"Cliente\"" + clientes,
              {g_zona});
}

// ---- the measurements ----

const QStringList kPropia{QString()};

void Articulo(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        const auto e = articulos::estadisticas_articulo(g_articulo, {}, kPropia);
        benchmark::DoNotOptimize(articulos::filas_estadisticas_articulo(e, true));
    }
}
void ArticuloSuelo(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        plano("SELECT 1 FROM \"Articulos\" WHERE \"Referencia\" = ? LIMIT 1", {g_articulo});
        suelo_lineas(kFiltroArticulo, g_articulo);
    }
}
void Familia(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        const auto e = articulos::estadisticas_familia(g_familia, {}, kPropia);
        benchmark::DoNotOptimize(articulos::filas_estadisticas_familia(e, true));
    }
}
void FamiliaSuelo(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        suelo_lineas(kFiltroFamilia, g_familia);
}
void FamiliaMeses(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        benchmark::DoNotOptimize(articulos::filas_acumulados(articulos::acumulados_familia(g_familia, kPropia, kHoy), true));
}
void FamiliaMesesSuelo(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        for (const char *t : {"Facturas de Venta", "Notas de Venta"})
            plano(std::string("SELECT MIN(c.\"Fecha\")") + lineas(t) + " WHERE " + kFiltroFamilia, {g_familia});
        for (const char *t : kTiposLineas)
            plano("SELECT substr(c.\"Fecha\", 1, 7) AS mes, c.\"Moneda\", SUM(l.\"Cantidad\"), SUM(" + importe(t) + ")" + lineas(t) + " WHERE "
                      + kFiltroFamilia + " GROUP BY mes, c.\"Moneda\"",
                  {g_familia});
    }
}
void Zona(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        const auto e = articulos::estadisticas_zona(g_zona, {}, kPropia);
        benchmark::DoNotOptimize(articulos::filas_estadisticas_zona(e, true));
    }
}
void ZonaSuelo(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        suelo_zona(false);
}
void ZonaMeses(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        benchmark::DoNotOptimize(articulos::filas_acumulados(articulos::acumulados_zona(g_zona, kPropia, kHoy), false));
}
void ZonaMesesSuelo(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        suelo_zona(true);
}

struct Par {
    const char *medida, *capa, *suelo;
};
const Par kPares[] = {
    {"Estadísticas artículo", "Articulo/Estadisticas", "Suelo/ArticuloEstadisticas"},
    {"Estadísticas familia", "Familia/Estadisticas", "Suelo/FamiliaEstadisticas"},
    {"Acumulados familia", "Familia/Acumulados", "Suelo/FamiliaAcumulados"},
    {"Estadísticas zona", "Zona/Estadisticas", "Suelo/ZonaEstadisticas"},
    {"Acumulados zona", "Zona/Acumulados", "Suelo/ZonaAcumulados"},
};

void registra()
{
    auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark("Articulo/Estadisticas", Articulo));
    ms(benchmark::RegisterBenchmark("Suelo/ArticuloEstadisticas", ArticuloSuelo));
    ms(benchmark::RegisterBenchmark("Familia/Estadisticas", Familia));
    ms(benchmark::RegisterBenchmark("Suelo/FamiliaEstadisticas", FamiliaSuelo));
    ms(benchmark::RegisterBenchmark("Familia/Acumulados", FamiliaMeses));
    ms(benchmark::RegisterBenchmark("Suelo/FamiliaAcumulados", FamiliaMesesSuelo));
    ms(benchmark::RegisterBenchmark("Zona/Estadisticas", Zona));
    ms(benchmark::RegisterBenchmark("Suelo/ZonaEstadisticas", ZonaSuelo));
    ms(benchmark::RegisterBenchmark("Zona/Acumulados", ZonaMeses));
    ms(benchmark::RegisterBenchmark("Suelo/ZonaAcumulados", ZonaMesesSuelo));
}

// The console report, keeping each run's real time in milliseconds for the summary.
class Informe : public benchmark::ConsoleReporter {
public:
    Informe() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (!r.error_occurred)
                ms[r.benchmark_name()] = r.GetAdjustedRealTime() * 1000.0 / benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

void resumen(const Informe &informe)
{
    std::printf("\n%-24s %14s %14s %10s\n", "Medida", "Cálculo (ms)", "Suelo (ms)", "Ratio");
    for (const Par &p : kPares) {
        const auto c = informe.ms.find(p.capa), s = informe.ms.find(p.suelo);
        if (c == informe.ms.end() || s == informe.ms.end())
            continue;
        std::printf("%s %14.3f %14.3f %9.1fx\n", QString::fromUtf8(p.medida).leftJustified(24).toUtf8().constData(), c->second,
                    s->second, s->second > 0 ? c->second / s->second : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registra();
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    resumen(informe);
    if (g_plano)
        sqlite3_close(g_plano);
    documentos::libera_otras_empresas();
    db::closeShared();
    delete g_carpeta;
    return 0;
}
