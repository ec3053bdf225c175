// Sales invoices as the invoice window meets them: opening and saving an invoice that includes 200
// delivery notes (its own lines, the notes' rows and totals, the marks and the collections) beside
// plain SQLite reading and writing the same rows, and the credit-risk balance of a customer with
// 20,000 documents (the warning's grouped query, and the statistics engine's column) beside one
// plain grouped query over the same rows.
#include "documents/campos_calculados.h"
#include "documents/doc_albaranes.h"
#include "documents/doc_cobros.h"
#include "documents/doc_modelo.h"
#include "documents/totales.h"
#include "par_bench.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "sales/saldo_cliente.h"
#include "schema/schema.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace documentos;
using namespace servicios;

namespace {

constexpr int kAlbaranes = 200, kLineasAlbaran = 5, kDocumentosCliente = 20000;
constexpr qint32 kFactura = 2600001;
const QString FV = QStringLiteral("Facturas de Venta");

QTemporaryDir *g_carpeta = nullptr;
std::shared_ptr<db::Database> g_bd;
sqlite3 *g_plano = nullptr;

void ejecuta(const char *sql)
{
    sqlite3_exec(g_plano, sql, nullptr, nullptr, nullptr);
}

sqlite3_stmt *prepara_sql(const std::string &sql)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(g_plano, sql.c_str(), -1, &s, nullptr);
    return s;
}

// A document header and its lines with plain SQLite (the company is filled fast this way).
void documento_plano(const std::string &tipo, qint32 numero, qint32 cliente, int lineas, double descuento_pp)
{
    static std::map<std::string, std::pair<sqlite3_stmt *, sqlite3_stmt *>> s;
    auto &p = s[tipo];
    if (!p.first) {
        p.first = prepara_sql("INSERT INTO \"Cabecera " + tipo + "\" (\"Numero\", \"Fecha\", \"Moneda\", \"Cliente\", \"Descuento PP\", "
                              "\"Forma de Pago\") VALUES (?, '2026-03-01', 2, ?, ?, 2)");
        p.second = prepara_sql("INSERT INTO \"Lineas " + tipo + "\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Coste\", "
                               "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, ?, 'Línea', 0, ?, ?, 0, 21, 0)");
    }
    sqlite3_bind_int(p.first, 1, numero);
    sqlite3_bind_int(p.first, 2, cliente);
    sqlite3_bind_double(p.first, 3, descuento_pp);
    sqlite3_step(p.first);
    sqlite3_reset(p.first);
    for (int l = 1; l <= lineas; ++l) {
        const std::string ref = "REF" + std::to_string((numero + l) % 50);
        sqlite3_bind_int(p.second, 1, numero);
        sqlite3_bind_int(p.second, 2, l);
        sqlite3_bind_text(p.second, 3, ref.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(p.second, 4, 1 + l % 3);
        sqlite3_bind_double(p.second, 5, 2.5 * l);
        sqlite3_step(p.second);
        sqlite3_reset(p.second);
    }
}

void prepara()
{
    if (g_bd)
        return;
    g_carpeta = new QTemporaryDir;
    const QString fichero = g_carpeta->filePath(QStringLiteral("01.MDB"));
    {
        auto d = db::Database::open(fichero, db::OpenMode::Create);
        schema::crea_estructura_empresa(*d);
        d->close();
    }
    restablece_globales();
    G.MonedaPrincipal = 2;
    G.EstadoRecibos = QStringLiteral("Pendiente");
    settings::write(QStringLiteral("Opciones"), QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
    sqlite3_open_v2(fichero.toUtf8().constData(), &g_plano, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(g_plano, 2000);
    ejecuta("BEGIN");
    for (int a = 0; a < 50; ++a)
        ejecuta(("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Stock\", \"Tipo Articulo\") VALUES ('REF" +
                 std::to_string(a) + "', 'Artículo', 1000, 'Material')")
                    .c_str());
    ejecuta("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Riesgo\") VALUES (1, 'Cliente', 0), (2, 'Con historia', 1000)");
    ejecuta("INSERT INTO \"Formas de Pago\" (\"Codigo\", \"Nombre\", \"Numero Pagos\", \"Dias Pago 1\", \"Porcentaje Pago 1\", "
            "\"Dias Pago 2\", \"Porcentaje Pago 2\") VALUES (2, 'Dos', 2, 30, 50, 60, 50)");
    // Two sets of 200 notes: one for the program's invoice, one for the floor's.
    for (int i = 1; i <= 2 * kAlbaranes; ++i)
        documento_plano("Albaranes de Venta", 2600000 + i, 1, kLineasAlbaran, i % 4 == 0 ? 5 : 0);
    // Customer 2: 20,000 documents of the three kinds the balance counts, with collections.
    sqlite3_stmt *r = prepara_sql("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Factura\", \"Cliente\", \"Importe\", "
                                  "\"Estado\", \"Moneda\", \"Orden\") VALUES (?, ?, 2, 10, ?, 2, 1)");
    for (int i = 0; i < kDocumentosCliente; ++i) {
        const qint32 n = 1000001 + i / 3;
        if (i % 3 == 0) {
            documento_plano("Facturas de Venta", n, 2, 2, 0);
            sqlite3_bind_int(r, 1, i + 1);
            sqlite3_bind_int(r, 2, n);
            sqlite3_bind_text(r, 3, i % 2 ? "Pagado" : "Pendiente", -1, SQLITE_STATIC);
            sqlite3_step(r);
            sqlite3_reset(r);
        } else if (i % 3 == 1) {
            documento_plano("Notas de Venta", n, 2, 2, 0);
        } else {
            documento_plano("Tickets de Venta", n, 2, 2, 0);
        }
    }
    sqlite3_finalize(r);
    ejecuta("COMMIT");
    db::setSharedFile(fichero);
    g_bd = db::shared();

    // The program's invoice: its 200 notes and five lines of its own, saved through the model.
    Documento d(tipo_documento(FV));
    d.nuevo_documento(*g_bd, 26);
    d.pon_valor(QStringLiteral("Cliente"), 1);
    d.pon_valor(QStringLiteral("Fecha"), QDate(2026, 3, 10));
    d.pon_valor(QStringLiteral("Forma de Pago"), 2);
    std::vector<LineaDocumento> l;
    for (int i = 1; i <= kAlbaranes; ++i) {
        LineaDocumento x;
        x.articulo = QStringLiteral("ALBARA%1").arg(2600000 + i);
        l.push_back(x);
    }
    for (int i = 0; i < 5; ++i) {
        LineaDocumento x;
        x.articulo = QStringLiteral("REF%1").arg(i);
        x.cantidad = 1;
        x.precio = 3;
        x.iva = 21;
        l.push_back(x);
    }
    d.pon_lineas(std::move(l));
    d.guarda(*g_bd);
    // The floor's invoice: the same rows written plainly.
    ejecuta("BEGIN");
    ejecuta("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Moneda\", \"Cliente\", \"Forma de Pago\") "
            "VALUES (2600002, '2026-03-10', 2, 1, 2)");
    sqlite3_stmt *s = prepara_sql("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", "
                                  "\"Precio\", \"IVA\") VALUES (2600002, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= kAlbaranes + 5; ++i) {
        const std::string a = i <= kAlbaranes ? "ALBARA" + std::to_string(2600000 + kAlbaranes + i) : "REF" + std::to_string(i - kAlbaranes - 1);
        sqlite3_bind_int(s, 1, i);
        sqlite3_bind_text(s, 2, a.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(s, 3, i <= kAlbaranes ? 0 : 1);
        sqlite3_bind_double(s, 4, i <= kAlbaranes ? 0 : 3);
        sqlite3_bind_double(s, 5, i <= kAlbaranes ? 0 : 21);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    ejecuta("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Factura\", \"Cliente\", \"Importe\", \"Estado\", \"Moneda\", "
            "\"Orden\") VALUES (900001, 2600002, 1, 1, 'Pendiente', 2, 1), (900002, 2600002, 1, 1, 'Pendiente', 2, 2)");
    ejecuta("COMMIT");
}

// ---- the floor ----

struct FilaPlana {
    std::string articulo, descripcion;
    double cantidad, precio, descuento, iva, re;
};

// The invoice's header, its lines, the notes' headers and lines (two queries) and its collections.
size_t abre_plano(std::vector<FilaPlana> &filas)
{
    filas.clear();
    sqlite3_stmt *s = prepara_sql("SELECT * FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = 2600002");
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
    std::string lista = "[";
    s = prepara_sql("SELECT \"Articulo\", \"Descripcion\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\" FROM "
                    "\"Lineas Facturas de Venta\" WHERE \"Numero\" = 2600002 ORDER BY \"Linea\"");
    while (sqlite3_step(s) == SQLITE_ROW) {
        FilaPlana f{reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), reinterpret_cast<const char *>(sqlite3_column_text(s, 1)),
                    sqlite3_column_double(s, 2), sqlite3_column_double(s, 3), sqlite3_column_double(s, 4),
                    sqlite3_column_double(s, 5), sqlite3_column_double(s, 6)};
        if (f.articulo.rfind("ALBARA", 0) == 0)
            lista += (lista.size() > 1 ? "," : "") + f.articulo.substr(6);
        filas.push_back(std::move(f));
    }
    sqlite3_finalize(s);
    lista += "]";
    s = prepara_sql("SELECT \"Numero\", \"Fecha\", \"Moneda\", \"Descuento PP\" FROM \"Cabecera Albaranes de Venta\" "
                    "WHERE \"Numero\" IN (SELECT value FROM json_each(?))");
    sqlite3_bind_text(s, 1, lista.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
    s = prepara_sql("SELECT \"Articulo\", \"Descripcion\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\" FROM "
                    "\"Lineas Albaranes de Venta\" WHERE \"Numero\" IN (SELECT value FROM json_each(?)) ORDER BY \"Numero\", \"Linea\"");
    sqlite3_bind_text(s, 1, lista.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
        filas.push_back({reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), reinterpret_cast<const char *>(sqlite3_column_text(s, 1)),
                         sqlite3_column_double(s, 2), sqlite3_column_double(s, 3), sqlite3_column_double(s, 4),
                         sqlite3_column_double(s, 5), sqlite3_column_double(s, 6)});
    sqlite3_finalize(s);
    s = prepara_sql("SELECT * FROM \"Recibos de Clientes\" WHERE \"Factura\" = 2600002 ORDER BY 1");
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
    return filas.size();
}

// The save: the stored lines read again, the header, the stock of one line, the lines rewritten,
// the pending collections moved, in one transaction.
void guarda_plano(long long k)
{
    std::vector<FilaPlana> filas;
    ejecuta("BEGIN IMMEDIATE");
    sqlite3_stmt *s = prepara_sql("SELECT \"Articulo\", \"Cantidad\" FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = 2600002 "
                                  "ORDER BY \"Linea\"");
    std::vector<std::string> articulos;
    while (sqlite3_step(s) == SQLITE_ROW)
        articulos.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    s = prepara_sql("UPDATE \"Cabecera Facturas de Venta\" SET \"Notas\" = ? WHERE \"Numero\" = 2600002");
    sqlite3_bind_text(s, 1, std::to_string(k).c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_finalize(s);
    ejecuta("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" + 1 WHERE \"Referencia\" = 'REF0'");
    ejecuta("DELETE FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = 2600002");
    s = prepara_sql("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"IVA\") "
                    "VALUES (2600002, ?, ?, ?, 3, 21)");
    for (size_t i = 0; i < articulos.size(); ++i) {
        sqlite3_bind_int(s, 1, int(i + 1));
        sqlite3_bind_text(s, 2, articulos[i].c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(s, 3, double(1 + k % 9));
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    ejecuta("UPDATE \"Recibos de Clientes\" SET \"Importe\" = \"Importe\" + 0 WHERE \"Factura\" = 2600002 AND \"Estado\" = 'Pendiente'");
    ejecuta("COMMIT");
}

// The balance in one grouped query: each kind's lines with their tax, less its collections.
double saldo_plano()
{
    sqlite3_stmt *s = prepara_sql(
        "SELECT SUM(t) FROM ("
        " SELECT SUM(L.\"Precio\" * L.\"Cantidad\" * (1 - L.\"Descuento\" / 100) * (1 + L.\"IVA\" / 100)) AS t"
        "  FROM \"Cabecera Facturas de Venta\" AS C JOIN \"Lineas Facturas de Venta\" AS L ON L.\"Numero\" = C.\"Numero\" WHERE C.\"Cliente\" = 2"
        " UNION ALL SELECT SUM(L.\"Precio\" * L.\"Cantidad\" * (1 - L.\"Descuento\" / 100) * (1 + L.\"IVA\" / 100))"
        "  FROM \"Cabecera Notas de Venta\" AS C JOIN \"Lineas Notas de Venta\" AS L ON L.\"Numero\" = C.\"Numero\" WHERE C.\"Cliente\" = 2"
        " UNION ALL SELECT SUM(L.\"Precio\" * L.\"Cantidad\" * (1 - L.\"Descuento\" / 100))"
        "  FROM \"Cabecera Tickets de Venta\" AS C JOIN \"Lineas Tickets de Venta\" AS L ON L.\"Numero\" = C.\"Numero\" WHERE C.\"Cliente\" = 2"
        " UNION ALL SELECT -SUM(\"Importe\") FROM \"Recibos de Clientes\" WHERE \"Cliente\" = 2 AND \"Estado\" = 'Pagado')");
    double r = 0;
    if (sqlite3_step(s) == SQLITE_ROW)
        r = sqlite3_column_double(s, 0);
    sqlite3_finalize(s);
    return r;
}

// ---- the measurements ----

void BM_AbrirFacturaDe200Albaranes(benchmark::State &state)
{
    prepara();
    std::vector<FilaPlana> filas;
    const ReglasTotales reglas = reglas_de_la_empresa();
    mide_par(
        state,
        [&](long long) {
            Documento d(tipo_documento(FV));
            d.carga(*g_bd, kFactura);
            benchmark::DoNotOptimize(d.totales(reglas).total);
        },
        [&](long long) { benchmark::DoNotOptimize(abre_plano(filas)); });
}
BENCHMARK(BM_AbrirFacturaDe200Albaranes)->Unit(benchmark::kMicrosecond);

void BM_GuardarFacturaDe200Albaranes(benchmark::State &state)
{
    prepara();
    Documento d(tipo_documento(FV));
    d.carga(*g_bd, kFactura);
    const int propia = d.cuenta_lineas() - 1;
    mide_par(
        state,
        [&](long long k) {
            LineaDocumento x = d.linea(propia);
            x.cantidad = float(1 + k % 9);
            d.pon_linea(propia, x);
            d.pon_valor(QStringLiteral("Notas"), QString::number(k));
            d.guarda(*g_bd);
        },
        [&](long long k) { guarda_plano(k); });
}
BENCHMARK(BM_GuardarFacturaDe200Albaranes)->Unit(benchmark::kMicrosecond);

void BM_RiesgoCliente20000Documentos(benchmark::State &state)
{
    prepara();
    mide_par(
        state,
        [](long long) { benchmark::DoNotOptimize(ventas::saldo_cliente(*g_bd, 2)); },
        [](long long) { benchmark::DoNotOptimize(saldo_plano()); });
}
BENCHMARK(BM_RiesgoCliente20000Documentos)->Unit(benchmark::kMillisecond);

// The same balance through the customers' statistics engine, for comparison.
void BM_SaldoActualCliente20000Documentos(benchmark::State &state)
{
    prepara();
    mide_par(
        state,
        [](long long) {
            benchmark::DoNotOptimize(calcula_campo(QStringLiteral("Clientes"), 2, QStringLiteral("Saldo Actual")));
        },
        [](long long) { benchmark::DoNotOptimize(saldo_plano()); });
}
BENCHMARK(BM_SaldoActualCliente20000Documentos)->Unit(benchmark::kMillisecond);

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
