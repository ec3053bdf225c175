// Document totals on a large company: 10,000 stored sales invoices of 20 lines each and one of
// 2,000 lines, totalled one by one (as a listing or a statistics tab asks them) and all at once,
// beside the floor of one plain SQLite aggregate over the same lines; and the balance column of a
// 10,000-customer listing, asked for all customers at once.
//
// The company is built once in the temporary folder and kept for later runs
// (VANTORESCA_TOTALS_BENCH_FILE names another file; delete it to rebuild).
#include "documents/campos_calculados.h"
#include "documents/totales.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kFacturas = 10000;
constexpr int kLineas = 20;
constexpr int kLineasGrande = 2000;
constexpr qint32 kPrimera = 1500001;          // series 15
constexpr qint32 kGrande = kPrimera + kFacturas;
constexpr int kArticulos = 500;

const QString FV = QStringLiteral("Facturas de Venta");

QString g_path;
sqlite3 *g_plain = nullptr;
std::vector<qint32> g_numeros;

// Lines priced as the document window prices them: each article's tariff price, a few discounts,
// mostly 21 % VAT, some lines with surcharge.
void escribe_lineas(db::Database &d, qint32 numero, int lineas, unsigned &semilla)
{
    static const float tipos[] = {21, 21, 10, 4};
    for (int l = 1; l <= lineas; ++l) {
        semilla = semilla * 1103515245u + 12345u;
        const unsigned r = semilla >> 8;
        const int articulo = int(r % kArticulos);
        const float iva = tipos[articulo % 4];
        d.execute(QStringLiteral("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", "
                                 "\"Descripcion\", \"Coste\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {numero, l, QStringLiteral("REF%1").arg(articulo), QStringLiteral("Artículo de prueba"),
                   float((articulo * 23 % 5000) / 100.0), float(1 + (r >> 4) % 12),
                   float(1 + (articulo * 37 % 99999) / 100.0), float(((r >> 8) % 4) * 5), iva,
                   float((r >> 12) % 7 == 0 ? (iva == 21 ? 5.2f : 1.4f) : 0.0f)});
    }
}

void construye(const QString &path)
{
    QFile::remove(path);
    auto d = db::Database::open(path, db::OpenMode::Create);
    schema::crea_estructura_empresa(*d);
    d->begin();
    for (int a = 0; a < kArticulos; ++a)
        d->execute(QStringLiteral("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Tipo Articulo\") "
                                  "VALUES (?, ?, ?)"),
                   {QStringLiteral("REF%1").arg(a), QStringLiteral("Artículo %1").arg(a),
                    a % 5 ? QStringLiteral("Material") : QStringLiteral("Mano de Obra")});
    for (int c = 1; c <= kFacturas; ++c)
        d->execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)"),
                   {c, QStringLiteral("Cliente %1 S.L.").arg(c)});
    unsigned semilla = 7;
    for (int f = 0; f <= kFacturas; ++f) {
        const qint32 numero = kPrimera + f;
        d->execute(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Moneda\", "
                                  "\"Cliente\", \"Descuento PP\", \"Gastos\", \"Portes\", \"Comision\", "
                                  "\"Aplicar Comision\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {numero, QDate(2015, 1, 1).addDays(f % 365), 2, 1 + f % kFacturas, float(f % 3),
                    float(f % 10), float(f % 4), 5.0f, QStringLiteral("Total")});
        escribe_lineas(*d, numero, f == kFacturas ? kLineasGrande : kLineas, semilla);
        d->execute(QStringLiteral("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Factura\", "
                                  "\"Importe\", \"Moneda\", \"Estado\") VALUES (?, ?, ?, ?, 2, ?)"),
                   {f + 1, 1 + f % kFacturas, numero, float(100 + f % 50),
                    f % 2 ? QStringLiteral("Pagado") : QStringLiteral("Pendiente")});
    }
    d->commit();
    d->close();
}

void prepara()
{
    if (!g_path.isEmpty())
        return;
    g_path = qEnvironmentVariable("VANTORESCA_TOTALS_BENCH_FILE",
                                  QDir::temp().filePath(QStringLiteral("vantoresca_totals_bench.MDB")));
    if (!QFile::exists(g_path))
        construye(g_path);
    G.MonedaPrincipal = 2;
    db::setSharedFile(g_path);
    db::shared();
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &g_plain, SQLITE_OPEN_READONLY, nullptr);
    for (int f = 0; f < kFacturas; ++f)
        g_numeros.push_back(kPrimera + f);
}

// The floor: the net amount of every invoice in one grouped query over the same lines.
double suelo(const char *sql, qint64 a, qint64 b)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(g_plain, sql, -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, a);
    sqlite3_bind_int64(st, 2, b);
    double s = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        s += sqlite3_column_double(st, 1);
    sqlite3_finalize(st);
    return s;
}

const char *const kSuelo =
    "SELECT \"Numero\", SUM(\"Cantidad\" * \"Precio\" * (1 - \"Descuento\" / 100.0)) FROM \"Lineas Facturas de Venta\" "
    "WHERE \"Numero\" BETWEEN ? AND ? GROUP BY \"Numero\"";

void BM_Suelo10000Facturas(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        benchmark::DoNotOptimize(suelo(kSuelo, kPrimera, kPrimera + kFacturas - 1));
}
BENCHMARK(BM_Suelo10000Facturas)->Unit(benchmark::kMillisecond);

void BM_Total10000FacturasUnaAUna(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        for (qint32 n : g_numeros)
            benchmark::DoNotOptimize(componente_total_documento(n, FV, QString(), QStringLiteral("Total")));
}
BENCHMARK(BM_Total10000FacturasUnaAUna)->Unit(benchmark::kMillisecond);

void BM_Total10000FacturasLote(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        benchmark::DoNotOptimize(componentes_documentos(FV, g_numeros, QString(), QStringLiteral("Total")));
}
BENCHMARK(BM_Total10000FacturasLote)->Unit(benchmark::kMillisecond);

void BM_SueloFactura2000Lineas(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        benchmark::DoNotOptimize(suelo(kSuelo, kGrande, kGrande));
}
BENCHMARK(BM_SueloFactura2000Lineas)->Unit(benchmark::kMicrosecond);

void BM_TotalFactura2000Lineas(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        benchmark::DoNotOptimize(componente_total_documento(kGrande, FV, QString(), QStringLiteral("Total")));
}
BENCHMARK(BM_TotalFactura2000Lineas)->Unit(benchmark::kMicrosecond);

// A listing of 10,000 customers with their balance: invoices less paid collections (plus the
// ticket and note terms, which are empty here).
void BM_SaldoActual10000Clientes(benchmark::State &state)
{
    prepara();
    QVariantList clientes;
    for (int c = 1; c <= kFacturas; ++c)
        clientes << c;
    for (auto _ : state)
        benchmark::DoNotOptimize(calcula_campo_lote(QStringLiteral("Clientes"), clientes, QStringLiteral("Saldo Actual")));
}
BENCHMARK(BM_SaldoActual10000Clientes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db::closeShared();
    if (g_plain)
        sqlite3_close(g_plain);
    return 0;
}
