// The customer window on a large company and the statistics of a busy customer, beside the plain
// SQLite floor for the same reads.
#include "masters/actividad.h"
#include "masters/frmClientes.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir *g_carpeta = nullptr;

// 100,000 customers; customer 1 with 5,000 invoices of two lines over ten years, and receipts.
void prepara()
{
    if (g_carpeta)
        return;
    g_carpeta = new QTemporaryDir;
    G.CarpetaPrograma = g_carpeta->path();
    G.FicheroEmpresa = QStringLiteral("01.MDB");
    G.MonedaPrincipal = 2;
    G.MonedaDual = false;
    const QString ruta = g_carpeta->filePath(G.FicheroEmpresa);
    auto d = db::Database::open(ruta, db::OpenMode::Create);
    schema::crea_estructura_empresa(*d);
    d->begin();
    d->execute(QStringLiteral("DELETE FROM \"Clientes\""));
    for (int i = 1; i <= 100000; ++i)
        d->execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)"),
                   {i, QStringLiteral("Cliente %1").arg(i, 6, 10, QLatin1Char('0'))});
    const QDate inicio(2015, 1, 1);
    for (int n = 1; n <= 5000; ++n) {
        const QDate f = inicio.addDays(n * 3650 / 5000);
        d->execute(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Moneda\") VALUES (?, ?, 1, 2)"),
                   {n, f});
        for (int l = 1; l <= 2; ++l)
            d->execute(QStringLiteral("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"IVA\") "
                                      "VALUES (?, ?, 'A1', 2, 10, 21)"),
                       {n, l});
        d->execute(QStringLiteral("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Importe\", \"Moneda\", \"Estado\", \"Vencimiento\") "
                                  "VALUES (?, 1, 48.4, 2, 'Pagado', ?)"),
                   {n, f});
    }
    d->commit();
    d->close();
    db::setSharedFile(ruta);
    mensajes_prueba::activa();
}

void AbreVentanaClientes(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        frmClientes v;
        v.show();
        QApplication::processEvents();
        for (int i = 0; i < 20; ++i)
            v.anterior();
        benchmark::DoNotOptimize(v.texto(0));
    }
}
BENCHMARK(AbreVentanaClientes)->Unit(benchmark::kMillisecond);

void EstadisticasCliente(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        benchmark::DoNotOptimize(estadisticas_cliente(1, {}, {QString()}));
}
BENCHMARK(EstadisticasCliente)->Unit(benchmark::kMillisecond);

void AcumuladosCliente(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        benchmark::DoNotOptimize(acumulados_cliente(1, {QString()}, QDate(2025, 1, 31)));
}
BENCHMARK(AcumuladosCliente)->Unit(benchmark::kMillisecond);

// The floor: the same invoices summed by one plain query.
void SueloSQLite(benchmark::State &state)
{
    prepara();
    auto bd = db::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(bd->scalar(QStringLiteral(
            "SELECT SUM(l.\"Cantidad\" * l.\"Precio\" * (1 + l.\"IVA\" / 100.0)) FROM \"Lineas Facturas de Venta\" l "
            "JOIN \"Cabecera Facturas de Venta\" c ON c.\"Numero\" = l.\"Numero\" WHERE c.\"Cliente\" = 1")));
}
BENCHMARK(SueloSQLite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    db::closeShared();
    delete g_carpeta;
    return 0;
}
