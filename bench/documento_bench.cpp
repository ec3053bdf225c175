// The document model on a document of 500 lines, as the document windows meet it: re-totalling
// after a line edit beside the totals core on the same lines in memory, and opening and saving the
// document (a quote, and a delivery note with its stock by difference) beside plain SQLite reading
// and writing the same rows. Settings are read and written in a temporary folder of the run.
#include "empresa_bench.h"
#include "documents/doc_modelo.h"
#include "calculations/totales.h"
#include "documents/generacion.h"
#include "par_bench.h"
#include "traza_bench.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace documentos;
using namespace servicios;
using namespace calculos;

namespace {

constexpr int kLineas = 500;
constexpr qint32 kNumero = 1500001;
const QString PV = QStringLiteral("Presupuestos de Venta");
const QString AV = QStringLiteral("Albaranes de Venta");

QTemporaryDir *g_carpeta = nullptr;
std::shared_ptr<db::Database> g_bd;
sqlite3 *g_plano = nullptr;
ReglasTotales g_reglas;

void escribe_documento(db::Database &d, const QString &tipo)
{
    Documento doc(tipo_documento(tipo));
    doc.nuevo_documento(d, 15);
    doc.pon_valor(QStringLiteral("Cliente"), 1);
    doc.pon_valor(QStringLiteral("Fecha"), QDateTime(QDate(2024, 3, 4), QTime(0, 0)));
    doc.pon_valor(QStringLiteral("Descuento PP"), 2.0f);
    doc.pon_valor(QStringLiteral("Aplicar Comision"), QStringLiteral("Total"));
    doc.pon_valor(QStringLiteral("Comision"), 5.0f);
    std::vector<LineaDocumento> l;
    for (int i = 0; i < kLineas; ++i) {
        LineaDocumento x;
        x.articulo = QStringLiteral("REF%1").arg(i);
        x.descripcion = QStringLiteral("Artículo de prueba %1").arg(i);
        x.cantidad = float(1 + i % 7);
        x.precio = float(1 + (i * 37 % 9999) / 100.0);
        x.descuento = float((i % 4) * 5);
        x.iva = i % 3 == 0 ? 10.0f : 21.0f;
        x.re = i % 11 == 0 ? 5.2f : 0.0f;
        x.trabajo = i % 5 == 0;
        l.push_back(x);
    }
    doc.pon_lineas(std::move(l));
    doc.guarda(d);
}

void prepara()
{
    if (g_bd)
        return;
    g_carpeta = new QTemporaryDir;
    const QString fichero = crea_empresa_bench(g_carpeta->filePath(QStringLiteral("01.MDB")));
    db::setSharedFile(fichero);
    g_bd = db::shared();
    g_bd->begin();
    for (int a = 0; a < kLineas; ++a)
        g_bd->execute(QStringLiteral("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Stock\", \"Tipo Articulo\") VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("REF%1").arg(a), QStringLiteral("Artículo %1").arg(a), 1000.0,
                       a % 5 == 0 ? QStringLiteral("Mano de Obra") : QStringLiteral("Material")});
    g_bd->execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (1, 'Cliente')"));
    g_bd->commit();
    // One document for the program and one alike for the floor, of each type.
    for (int i = 0; i < 2; ++i) {
        escribe_documento(*g_bd, PV);
        escribe_documento(*g_bd, AV);
    }
    g_reglas = reglas_de_la_empresa();
    sqlite3_open_v2(fichero.toUtf8().constData(), &g_plano, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(g_plano, 2000);
}

// ---- the floor: the same rows read and written with plain SQLite ----

struct LineaPlana {
    std::string articulo, descripcion;
    double coste, cantidad, precio, descuento, iva, re;
    bool trabajo;
};

constexpr qint32 kNumeroSuelo = kNumero + 1;

void lee_plano(const char *tabla_cab, const char *tabla_lin, std::vector<LineaPlana> &l, std::vector<std::string> &cab)
{
    sqlite3_stmt *s = nullptr;
    std::string sql = std::string("SELECT * FROM \"") + tabla_cab + "\" WHERE \"Numero\" = ?";
    sqlite3_prepare_v2(g_plano, sql.c_str(), -1, &s, nullptr);
    sqlite3_bind_int(s, 1, kNumeroSuelo);
    cab.clear();
    if (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const auto *t = sqlite3_column_text(s, c);
            cab.emplace_back(t ? reinterpret_cast<const char *>(t) : "");
        }
    sqlite3_finalize(s);
    sql = std::string("SELECT L.\"Articulo\", L.\"Descripcion\", L.\"Coste\", L.\"Cantidad\", L.\"Precio\", L.\"Descuento\", "
                      "L.\"IVA\", L.\"RE\", NOT (A.\"Tipo Articulo\" = 'Material') FROM \"") +
          tabla_lin + "\" AS L LEFT JOIN \"Articulos\" AS A ON A.\"Referencia\" = L.\"Articulo\" WHERE L.\"Numero\" = ? ORDER BY L.\"Linea\"";
    sqlite3_prepare_v2(g_plano, sql.c_str(), -1, &s, nullptr);
    sqlite3_bind_int(s, 1, kNumeroSuelo);
    l.clear();
    while (sqlite3_step(s) == SQLITE_ROW) {
        LineaPlana x;
        x.articulo = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        x.descripcion = reinterpret_cast<const char *>(sqlite3_column_text(s, 1));
        x.coste = sqlite3_column_double(s, 2);
        x.cantidad = sqlite3_column_double(s, 3);
        x.precio = sqlite3_column_double(s, 4);
        x.descuento = sqlite3_column_double(s, 5);
        x.iva = sqlite3_column_double(s, 6);
        x.re = sqlite3_column_double(s, 7);
        x.trabajo = sqlite3_column_int(s, 8) != 0;
        l.push_back(std::move(x));
    }
    sqlite3_finalize(s);
}

void ejecuta(const char *sql)
{
    ejecuta_plano(g_plano, sql);
}

// ---- the measurements ----

void BM_RetotalTrasEditar(benchmark::State &state)
{
    prepara();
    Documento doc(tipo_documento(PV));
    doc.carga(*g_bd, kNumero);
    DocumentoTotales enMemoria = doc.para_totales();
    mide_par(
        state,
        [&](long long k) {
            LineaDocumento l = doc.linea(int(k % kLineas));
            l.cantidad = float(1 + k % 9);
            doc.pon_linea(int(k % kLineas), l);
            benchmark::DoNotOptimize(doc.totales(g_reglas).total);
        },
        [&](long long k) {
            enMemoria.lineas[size_t(k % kLineas)].cantidad = float(1 + k % 9);
            benchmark::DoNotOptimize(calcula_totales(enMemoria, g_reglas).total);
        });
}
BENCHMARK(BM_RetotalTrasEditar)->Unit(benchmark::kMicrosecond);

void BM_AbrirDocumento(benchmark::State &state)
{
    prepara();
    std::vector<LineaPlana> l;
    std::vector<std::string> cab;
    mide_par(
        state,
        [](long long) {
            Documento doc(tipo_documento(PV));
            benchmark::DoNotOptimize(doc.carga(*g_bd, kNumero));
        },
        [&](long long) {
            lee_plano("Cabecera Presupuestos de Venta", "Lineas Presupuestos de Venta", l, cab);
            benchmark::DoNotOptimize(l.size());
        });
}
BENCHMARK(BM_AbrirDocumento)->Unit(benchmark::kMicrosecond);

// The floor runs the statements of one save of the program, on its own document: the stored
// lines read again, the header written, the stock moved, the lines written again, the header read
// back after the commit. The header is written only while it is as read, so between runs, untimed,
// the floor's header gets back the notes the traced save found.
template <bool Albaran> void guarda(benchmark::State &state)
{
    prepara();
    const QString tipo = Albaran ? AV : PV;
    Documento doc(tipo_documento(tipo));
    doc.carga(*g_bd, kNumero);
    const auto paso = [&](long long k) {
        LineaDocumento x = doc.linea(0);
        x.cantidad = float(1 + k % 9);
        doc.pon_linea(0, x);
        doc.pon_valor(QStringLiteral("Notas"), QString::number(k));
        doc.guarda(*g_bd);
    };
    traza::imprime(Albaran ? "GuardarAlbaran" : "GuardarPresupuesto", *g_bd, [&] { paso(-1); });
    const QByteArray notas = doc.cabecera_leida().value(QStringLiteral("Notas")).toString().toUtf8();
    auto suelo = traza::compila(g_plano, traza::sentencias(*g_bd, [&] { paso(-2); }),
                                {{std::to_string(kNumero), std::to_string(kNumeroSuelo)}});
    state.counters["sentencias"] = double(suelo.size());
    const std::string cabecera = "\"Cabecera " + tipo.toStdString() + "\"";
    sqlite3_stmt *repone = prepara_plano(g_plano, ("UPDATE " + cabecera + " SET \"Notas\" = ? WHERE \"Numero\" = ?").c_str());
    const auto repone_notas = [&](long long) {
        sqlite3_bind_text(repone, 1, notas.constData(), int(notas.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(repone, 2, kNumeroSuelo);
        sqlite3_step(repone);
        sqlite3_reset(repone);
    };
    // The floor's header write must find its row, as the program's does.
    repone_notas(0);
    traza::corre(suelo, traza::Lectura::PorTipo);
    sqlite3_stmt *lee = prepara_plano(g_plano, ("SELECT \"Notas\" FROM " + cabecera + " WHERE \"Numero\" = ?").c_str());
    sqlite3_bind_int(lee, 1, kNumeroSuelo);
    if (sqlite3_step(lee) != SQLITE_ROW || std::string(reinterpret_cast<const char *>(sqlite3_column_text(lee, 0))) != "-2")
        std::abort();
    sqlite3_finalize(lee);
    repone_notas(0);
    mide_par(state, paso, [&](long long) { traza::corre(suelo, traza::Lectura::PorTipo); }, repone_notas);
    sqlite3_finalize(repone);
    traza::libera(suelo);
}

void BM_GuardarPresupuesto(benchmark::State &state) { guarda<false>(state); }
BENCHMARK(BM_GuardarPresupuesto)->Unit(benchmark::kMicrosecond);
void BM_GuardarAlbaran(benchmark::State &state) { guarda<true>(state); }
BENCHMARK(BM_GuardarAlbaran)->Unit(benchmark::kMicrosecond);

// Converting the delivery note into an invoice through the writer; the note's invoiced mark is
// cleared between conversions, untimed. The floor runs the statements of one conversion of the
// program on its own note, into an invoice of its own number, removed between runs.
void BM_ConvertirEnFactura(benchmark::State &state)
{
    prepara();
    // Clear of a series' last counter, which the writer refuses as a full series.
    constexpr qint32 kFacturaSuelo = 1900002;
    const QString FV = QStringLiteral("Facturas de Venta");
    PeticionGeneracion p;
    p.tipo_origen = &documentos::tipo_documento(AV);
    p.numero_origen = kNumero;
    p.tipo_destino = &documentos::tipo_documento(FV);
    p.fecha = QDate(2024, 3, 5);
    // An invoice goes with its lines and collections, or the next one of its number collides with them.
    const auto quita_facturas = [](qint32 desde) {
        for (const char *t : {"Cabecera Facturas de Venta", "Lineas Facturas de Venta"})
            g_bd->execute(QStringLiteral("DELETE FROM \"%1\" WHERE \"Numero\" >= ?").arg(QLatin1String(t)), {desde});
        g_bd->execute(QStringLiteral("DELETE FROM \"Recibos de Clientes\" WHERE \"Factura\" >= ?"), {desde});
    };
    const auto desmarca = [](qint32 n) {
        g_bd->execute(QStringLiteral("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = 0, \"Documento\" = '' WHERE \"Numero\" = ?"),
                      {n});
    };
    const auto convierte = [&](long long) {
        if (!genera_documento(*g_bd, p).ok)
            std::abort();
    };
    // The invoice numbers from here on follow the floor's (the benchmark may run more than once).
    quita_facturas(kFacturaSuelo - 1);
    g_bd->execute(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Cliente\", \"Moneda\") VALUES (?, 1, 2)"),
                  {kFacturaSuelo - 1});
    desmarca(kNumero);
    traza::imprime("ConvertirEnFactura", *g_bd, [&] { convierte(0); });
    quita_facturas(kFacturaSuelo);
    desmarca(kNumero);
    auto suelo = traza::compila(g_plano, traza::sentencias(*g_bd, [&] { convierte(0); }),
                                {{std::to_string(kNumero), std::to_string(kNumeroSuelo)}});
    state.counters["sentencias"] = double(suelo.size());
    // The floor works out the totals the program does: the note's own (its prompt-payment
    // discount) and those of the invoice that includes it.
    Documento factura(tipo_documento(FV));
    factura.carga(*g_bd, kFacturaSuelo);
    const DocumentoTotales de_factura = factura.para_totales();
    Documento nota(tipo_documento(AV));
    nota.carga(*g_bd, kNumero);
    const DocumentoTotales de_nota = nota.para_totales();
    const auto quita_suelo = [] {
        ejecuta("DELETE FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = 1900002");
        ejecuta("DELETE FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = 1900002");
        ejecuta("DELETE FROM \"Recibos de Clientes\" WHERE \"Factura\" = 1900002");
        ejecuta("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = 0, \"Documento\" = '' WHERE \"Numero\" = 1500002");
    };
    quita_suelo();
    g_bd->execute(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Cliente\", \"Moneda\") VALUES (?, 1, 2)"),
                  {kFacturaSuelo + 1});
    desmarca(kNumero);
    mide_par(state, convierte,
             [&](long long) {
                 traza::corre(suelo, traza::Lectura::PorTipo);
                 benchmark::DoNotOptimize(calcula_totales(de_nota, g_reglas).total);
                 benchmark::DoNotOptimize(calcula_totales(de_factura, g_reglas).total);
             },
             [&](long long) {
                 desmarca(kNumero);
                 quita_suelo();
             });
    traza::libera(suelo);
}
BENCHMARK(BM_ConvertirEnFactura)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    corre_pares(argc, argv);
    g_bd.reset();
    db::closeShared();
    if (g_plano)
        sqlite3_close_v2(g_plano);
    delete g_carpeta;
    return 0;
}
