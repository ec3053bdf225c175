// The journal a shared company folder uses beside WAL on a local disk: the save of a delivery note
// of 20 lines and the general invoicing run over 1,000 notes of 100 customers, in wall time (the
// journal's cost is the disk's synchronous writes, not the processor's) and in CPU time.
#include "empresa_bench.h"
#include "documents/doc_modelo.h"
#include "sales/facturacion_albaranes.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace documentos;
using namespace servicios;

namespace {

constexpr long kNfs = 0x6969, kExt4 = 0xEF53;
// 100 customers with 10 notes each make the 1,000 notes of the invoicing run, and the count of 100
// is also what each run's invoices are checked against.
constexpr int kClientes = 100, kAlbaranesCliente = 10;
constexpr qint32 kAlbaran = 1;
const QString AV = QStringLiteral("Albaranes de Venta");
const QDate Dia(2026, 3, 31);

// Both benchmarks call this, and whichever runs first fills the company; the static flag makes
// later calls return at once, since a second pass would insert the same codes and numbers again.
void prepara()
{
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    empresa_bench();
    G.EstadoRecibos = QStringLiteral("Pendiente");
    auto d = db::shared();
    db::Transaction tx(*d);
    d->execute("INSERT INTO \"Formas de Pago\" (\"Codigo\", \"Nombre\", \"Numero Pagos\", \"Dias Pago 1\", "
               "\"Porcentaje Pago 1\") VALUES (1, 'Contado', 1, 0, 100)");
    d->execute("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Stock\") VALUES ('A1', 'Tornillo', 0)");
    // The number runs on across customers, so customer k owns notes 10(k-1)+1 to 10k: customer 3
    // has 21 to 30.
    qint32 numero = 1;
    for (int k = 1; k <= kClientes; ++k) {
        d->execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Forma de Pago\") VALUES (?, 'Cliente', 1)", {k});
        for (int a = 0; a < kAlbaranesCliente; ++a, ++numero) {
            d->execute("INSERT INTO \"Cabecera Albaranes de Venta\" (\"Numero\", \"Fecha\", \"Moneda\", \"Cliente\", "
                       "\"Facturado\", \"Maquina\") VALUES (?, '2026-03-01', 2, ?, 0, '')",
                       {numero, k});
            for (int i = 1; i <= (numero == kAlbaran ? 20 : 2); ++i)
                d->execute("INSERT INTO \"Lineas Albaranes de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
                           "\"Coste\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") "
                           "VALUES (?, ?, 'A1', 'Tornillo', 0, ?, 2.5, 0, 21, 0)",
                           {numero, i, 1 + (numero + i) % 4});
        }
    }
    tx.commit();
}

// The company reopened in the journal a local disk (0) or a share (1) calls for.
void modo(benchmark::State &state)
{
    // The override must be in place before the company is reopened, because the journal is chosen
    // at opening. The label is read back from the open database, so it shows the journal in use,
    // not the one asked for.
    db::setFileSystemTypeOverride(state.range(0) == 0 ? kExt4 : kNfs);
    db::closeShared();
    const bool wal = db::shared()->journal() == db::Journal::Wal;
    state.SetLabel(wal ? "WAL, disco local" : "diario de reversión, carpeta compartida");
}

void BM_GuardarAlbaran(benchmark::State &state)
{
    prepara();
    modo(state);
    Documento doc(tipo_documento(AV));
    // Loaded once outside the loop, so the time covers changing a line and saving, not reading.
    doc.carga(*db::shared(), kAlbaran);
    long long k = 0;
    for (auto _ : state) {
        LineaDocumento x = doc.linea(0);
        // Gives 2, 3, ... 9, 1, 2 and so on: consecutive saves never carry the same quantity.
        x.cantidad = float(1 + ++k % 9);
        doc.pon_linea(0, x);
        doc.guarda(*db::shared());
    }
}
BENCHMARK(BM_GuardarAlbaran)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FacturacionGeneral(benchmark::State &state)
{
    prepara();
    modo(state);
    for (auto _ : state) {
        // Invoicing uses up the pending notes, so each iteration first removes the invoices and
        // receipts and marks the notes as not invoiced, off the clock. The inner block ends the
        // transaction before timing resumes.
        state.PauseTiming();
        {
            auto d = db::shared();
            db::Transaction tx(*d);
            d->execute("DELETE FROM \"Cabecera Facturas de Venta\"");
            d->execute("DELETE FROM \"Lineas Facturas de Venta\"");
            d->execute("DELETE FROM \"Recibos de Clientes\"");
            d->execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = 0, \"Documento\" = ''");
            tx.commit();
        }
        state.ResumeTiming();
        const ventas::ResumenFacturacion r = ventas::facturacion_general(
            *db::shared(), {}, {}, 26, Dia,
            [](ventas::PropuestaFactura &, const ventas::TotalesFactura &) { return ventas::Decision::Facturar; });
        // One invoice per customer is expected; any other count reports the run as an error with
        // the rejection text.
        if (r.facturas.size() != size_t(kClientes))
            state.SkipWithError(r.rechazo.toUtf8().constData());
    }
}
BENCHMARK(BM_FacturacionGeneral)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Its own settings, not the user's.
    QTemporaryDir ajustes;
    // Set before any benchmark opens the company.
    qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toUtf8());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db::closeShared();
    db::setFileSystemTypeOverride(std::nullopt);
    return 0;
}
