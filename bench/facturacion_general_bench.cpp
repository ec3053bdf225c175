// The general invoicing run over 10,000 delivery notes of 1,000 customers (one invoice per
// customer, each in its own transaction, through the one writer) beside plain SQLite doing the
// same work: the next customer, its record and representative, its notes totalled from their
// lines, the number and the schedule proposed; then, in the transaction, the notes read again, the
// number checked free, the header, one line per note, the marks (each note only while still
// pending), the company's town and the collection.
#include "empresa_bench.h"
#include "par_bench.h"
#include "platform/settings/settings.h"
#include "sales/facturacion_albaranes.h"
#include "traza_bench.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <utility>
#include <string>
#include <vector>

using namespace servicios;

namespace {

constexpr int kClientes = 1000, kAlbaranesCliente = 10, kLineasAlbaran = 2;
const QDate Dia(2026, 3, 31);

sqlite3 *g_plano = nullptr;

void ejecuta(const char *sql)
{
    ejecuta_plano(g_plano, sql);
}

sqlite3_stmt *prepara_sql(const char *sql)
{
    return prepara_plano(g_plano, sql);
}

void prepara()
{
    if (g_plano)
        return;
    const QString fichero = empresa_bench();
    G.EstadoRecibos = QStringLiteral("Pendiente");
    sqlite3_open_v2(fichero.toUtf8().constData(), &g_plano, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(g_plano, 2000);
    ejecuta("BEGIN");
    ejecuta("INSERT INTO \"Formas de Pago\" (\"Codigo\", \"Nombre\", \"Numero Pagos\", \"Dias Pago 1\", \"Porcentaje Pago 1\") "
            "VALUES (1, 'Contado', 1, 0, 100)");
    ejecuta("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Stock\") VALUES ('A1', 'Tornillo', 0)");
    sqlite3_stmt *c = prepara_sql("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Domicilio\", \"Poblacion\", "
                                  "\"Forma de Pago\", \"Portes\") VALUES (?, 'Cliente', 'Calle', 'Villa', 1, 'P')");
    sqlite3_stmt *h = prepara_sql("INSERT INTO \"Cabecera Albaranes de Venta\" (\"Numero\", \"Fecha\", \"Moneda\", \"Cliente\", "
                                  "\"Facturado\", \"Maquina\") VALUES (?, '2026-03-01', 2, ?, 0, '')");
    sqlite3_stmt *l = prepara_sql("INSERT INTO \"Lineas Albaranes de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
                                  "\"Coste\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") "
                                  "VALUES (?, ?, 'A1', 'Tornillo', 0, ?, 2.5, 0, 21, 0)");
    qint32 numero = 2500000;
    for (int k = 1; k <= kClientes; ++k) {
        sqlite3_bind_int(c, 1, k);
        sqlite3_step(c);
        sqlite3_reset(c);
        for (int a = 0; a < kAlbaranesCliente; ++a) {
            ++numero;
            sqlite3_bind_int(h, 1, numero);
            sqlite3_bind_int(h, 2, k);
            sqlite3_step(h);
            sqlite3_reset(h);
            for (int i = 1; i <= kLineasAlbaran; ++i) {
                sqlite3_bind_int(l, 1, numero);
                sqlite3_bind_int(l, 2, i);
                sqlite3_bind_double(l, 3, 1 + (numero + i) % 4);
                sqlite3_step(l);
                sqlite3_reset(l);
            }
        }
    }
    for (sqlite3_stmt *s : {c, h, l})
        sqlite3_finalize(s);
    ejecuta("COMMIT");
}

// Back to every note pending and no invoice, outside the time measured.
void repone()
{
    ejecuta("BEGIN");
    ejecuta("DELETE FROM \"Cabecera Facturas de Venta\"");
    ejecuta("DELETE FROM \"Lineas Facturas de Venta\"");
    ejecuta("DELETE FROM \"Recibos de Clientes\"");
    ejecuta("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = 0, \"Documento\" = ''");
    ejecuta("COMMIT");
}

// ---- the floor ----

struct Sentencias {
    sqlite3_stmt *siguiente, *cliente, *albaranes, *lineas, *contador, *cabecera, *linea, *marca, *forma, *recibo_max, *recibo,
        *representante, *existe, *lugar;
};

Sentencias &sentencias()
{
    static Sentencias s{
        prepara_sql("SELECT MIN(\"Cliente\") FROM \"Cabecera Albaranes de Venta\" WHERE \"Cliente\" > ? AND NOT COALESCE(\"Facturado\", 0)"),
        prepara_sql("SELECT \"Razon Social\", \"Domicilio\", \"Codigo Postal\", \"Poblacion\", \"Provincia\", \"Pais\", \"Telefono 1\", "
                    "\"Portes\", \"Forma de Pago\", \"Representante\", \"Banco\", \"Domicilio Banco\", \"Entidad\", \"Sucursal\", \"DC\", "
                    "\"Cuenta\", \"IBAN\", \"Dia Pago 1\", \"Dia Pago 2\", \"Representante\" FROM \"Clientes\" WHERE \"Codigo\" = ?"),
        prepara_sql("SELECT \"Numero\", \"Fecha\", \"Maquina\", \"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\" FROM "
                    "\"Cabecera Albaranes de Venta\" WHERE \"Cliente\" = ? AND NOT COALESCE(\"Facturado\", 0) ORDER BY \"Numero\""),
        // Each line with its article's kind, as the totals tell labour from material.
        prepara_sql("SELECT L.\"Numero\", L.\"Cantidad\", L.\"Precio\", L.\"Descuento\", L.\"IVA\", L.\"RE\", "
                    "NOT (A.\"Tipo Articulo\" = 'Material' COLLATE BINARY) FROM \"Lineas Albaranes de Venta\" AS L "
                    "LEFT JOIN \"Articulos\" AS A ON A.\"Referencia\" = L.\"Articulo\" "
                    "WHERE L.\"Numero\" IN (SELECT value FROM json_each(?)) ORDER BY L.\"Numero\", L.\"Linea\""),
        prepara_sql("SELECT MAX(\"Numero\") FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" BETWEEN ? AND ?"),
        prepara_sql("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Moneda\", \"Maquina\", \"Cliente\", "
                    "\"Persona Contacto\", \"Razon Social\", \"Domicilio\", \"Codigo Postal\", \"Poblacion\", \"Provincia\", \"Pais\", "
                    "\"Telefono\", \"Tipo Portes\", \"Forma de Pago\", \"Aplicar Comision\", \"Comision\", \"Descuento PP\", "
                    "\"Gastos\", \"Portes\", \"Facturado\", \"Documento\") "
                    "VALUES (?, '2026-03-31', 2, '', ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Total', 0, 0, ?, ?, 0, '')"),
        prepara_sql("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Coste\", "
                    "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, ?, '', 0, 0, 0, 0, 0, 0)"),
        // Each note marked only while no other document includes it: the re-check inside the transaction.
        prepara_sql("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = -1, \"Documento\" = ? "
                    "WHERE \"Numero\" IN (SELECT value FROM json_each(?)) AND NOT COALESCE(\"Facturado\", 0)"),
        prepara_sql("SELECT \"Numero Pagos\", \"Dias Pago 1\", \"Porcentaje Pago 1\" FROM \"Formas de Pago\" WHERE \"Codigo\" = ?"),
        prepara_sql("SELECT MAX(\"Numero Recibo\") FROM \"Recibos de Clientes\""),
        prepara_sql("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Factura\", \"Orden\", \"Maquina\", \"Cliente\", \"Caja\", "
                    "\"Lugar Libramiento\", \"Fecha Libramiento\", \"Descripcion\", \"Clausulas\", \"Vencimiento\", \"Importe\", "
                    "\"Estado\", \"Banco\", \"Domicilio Banco\", \"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\", \"IBAN\", \"Moneda\") "
                    "VALUES (?, ?, 1, '', ?, 0, ?, '2026-03-31', ?, ' ', '2026-03-31', ?, 'Pendiente', ?, ?, ?, ?, ?, ?, ?, 2)"),
        // The customer's representative, for the commission the header takes from it.
        prepara_sql("SELECT \"Comision\", \"Aplicar Comision\" FROM \"Representantes\" WHERE \"Codigo\" = ?"),
        // The proposed number still free, inside the transaction.
        prepara_sql("SELECT 1 FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?"),
        // The place of issue of the collections: the company's town.
        prepara_sql("SELECT \"Poblacion\" FROM \"Datos Empresa\" LIMIT 1"),
    };
    return s;
}

double redondea2(double v)
{
    return std::round(v * 100) / 100;
}

void texto(sqlite3_stmt *s, int i, sqlite3_stmt *de, int j)
{
    const unsigned char *t = sqlite3_column_text(de, j);
    sqlite3_bind_text(s, i, t ? reinterpret_cast<const char *>(t) : "", -1, SQLITE_TRANSIENT);
}

// The representative of the customer row s.cliente is on, looked up as the header takes its commission.
void representante()
{
    Sentencias &s = sentencias();
    sqlite3_bind_int(s.representante, 1, sqlite3_column_int(s.cliente, 19));
    if (sqlite3_step(s.representante) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_double(s.representante, 0));
    sqlite3_reset(s.representante);
}

// A customer's pending notes (their numbers, as a list too), their expenses and carriage and
// the sum of their totals, each note totalled once from its lines.
void lee_notas(qint32 cliente, std::vector<qint32> &notas, std::string &lista, double &gastos, double &portes, double &total)
{
    Sentencias &s = sentencias();
    notas.clear();
    gastos = portes = total = 0;
    sqlite3_bind_int(s.albaranes, 1, cliente);
    while (sqlite3_step(s.albaranes) == SQLITE_ROW) {
        notas.push_back(sqlite3_column_int(s.albaranes, 0));
        gastos += sqlite3_column_double(s.albaranes, 5);
        portes += sqlite3_column_double(s.albaranes, 6);
    }
    sqlite3_reset(s.albaranes);
    lista.assign(1, '[');
    for (size_t i = 0; i < notas.size(); ++i) {
        if (i)
            lista += ',';
        lista += std::to_string(notas[i]);
    }
    lista += "]";
    qint32 actual = 0;
    double base = 0, iva = 0;
    auto cierra = [&] {
        total += redondea2(redondea2(base) + redondea2(iva));
        base = iva = 0;
    };
    sqlite3_bind_text(s.lineas, 1, lista.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s.lineas) == SQLITE_ROW) {
        const qint32 n = sqlite3_column_int(s.lineas, 0);
        if (n != actual && actual)
            cierra();
        actual = n;
        const double importe = redondea2(sqlite3_column_double(s.lineas, 1) * sqlite3_column_double(s.lineas, 2) *
                                         (100 - sqlite3_column_double(s.lineas, 3)) / 100);
        benchmark::DoNotOptimize(sqlite3_column_int(s.lineas, 6));
        base += importe;
        iva += importe * sqlite3_column_double(s.lineas, 4) / 100;
    }
    cierra();
    sqlite3_reset(s.lineas);
}

// clientes: how many customers to invoice (the first ones), all by default.
void facturacion_plana(int clientes = kClientes)
{
    Sentencias &s = sentencias();
    qint32 cliente = 0;
    for (int hechos = 0; hechos < clientes; ++hechos) {
        sqlite3_bind_int(s.siguiente, 1, cliente);
        sqlite3_step(s.siguiente);
        const bool hay = sqlite3_column_type(s.siguiente, 0) != SQLITE_NULL;
        cliente = sqlite3_column_int(s.siguiente, 0);
        sqlite3_reset(s.siguiente);
        if (!hay)
            break;
        sqlite3_bind_int(s.cliente, 1, cliente);
        sqlite3_step(s.cliente);
        representante();
        // The notes and their totals: for the proposal, and again inside the transaction, as the
        // invoice is written from the notes as they are then.
        std::vector<qint32> notas;
        double gastos = 0, portes = 0, total = 0;
        std::string lista;
        const auto lee = [&] { lee_notas(cliente, notas, lista, gastos, portes, total); };
        lee();
        // The proposal's number: the next free counter of the series.
        sqlite3_bind_int(s.contador, 1, 2600000);
        sqlite3_bind_int(s.contador, 2, 2699999);
        sqlite3_step(s.contador);
        const qint32 numero = sqlite3_column_type(s.contador, 0) == SQLITE_NULL ? 2600001 : sqlite3_column_int(s.contador, 0) + 1;
        sqlite3_reset(s.contador);
        // The proposal's schedule, shown with its totals before the invoice is made.
        sqlite3_bind_int(s.forma, 1, sqlite3_column_int(s.cliente, 8));
        sqlite3_step(s.forma);
        benchmark::DoNotOptimize(redondea2(total * sqlite3_column_double(s.forma, 2) / 100));
        sqlite3_reset(s.forma);
        sqlite3_step(s.recibo_max);
        benchmark::DoNotOptimize(sqlite3_column_int(s.recibo_max, 0));
        sqlite3_reset(s.recibo_max);
        ejecuta("BEGIN IMMEDIATE");
        lee();
        sqlite3_bind_int(s.existe, 1, numero);
        if (sqlite3_step(s.existe) == SQLITE_ROW)
            std::abort();
        sqlite3_reset(s.existe);
        sqlite3_bind_int(s.cabecera, 1, numero);
        sqlite3_bind_int(s.cabecera, 2, cliente);
        for (int i = 0; i < 7; ++i)
            texto(s.cabecera, 3 + i, s.cliente, i);
        texto(s.cabecera, 10, s.cliente, 7);
        sqlite3_bind_int(s.cabecera, 11, sqlite3_column_int(s.cliente, 8));
        sqlite3_bind_double(s.cabecera, 12, gastos);
        sqlite3_bind_double(s.cabecera, 13, portes);
        sqlite3_step(s.cabecera);
        sqlite3_reset(s.cabecera);
        for (size_t i = 0; i < notas.size(); ++i) {
            const std::string articulo = "ALBARA" + std::to_string(notas[i]);
            sqlite3_bind_int(s.linea, 1, numero);
            sqlite3_bind_int(s.linea, 2, int(i + 1));
            sqlite3_bind_text(s.linea, 3, articulo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(s.linea);
            sqlite3_reset(s.linea);
        }
        const std::string documento = "En Factura nº " + std::to_string(numero);
        sqlite3_bind_text(s.marca, 1, documento.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s.marca, 2, lista.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s.marca);
        if (sqlite3_changes(g_plano) != int(notas.size()))
            std::abort();
        sqlite3_reset(s.marca);
        sqlite3_bind_int(s.forma, 1, sqlite3_column_int(s.cliente, 8));
        sqlite3_step(s.forma);
        const double porcentaje = sqlite3_column_double(s.forma, 2);
        sqlite3_reset(s.forma);
        sqlite3_step(s.recibo_max);
        const qint32 recibo = sqlite3_column_int(s.recibo_max, 0) + 1;
        sqlite3_reset(s.recibo_max);
        sqlite3_step(s.lugar);
        texto(s.recibo, 4, s.lugar, 0);
        sqlite3_reset(s.lugar);
        const std::string descripcion = "Cobro Factura nº " + std::to_string(numero) + " del 31-03-2026";
        sqlite3_bind_int(s.recibo, 1, recibo);
        sqlite3_bind_int(s.recibo, 2, numero);
        sqlite3_bind_int(s.recibo, 3, cliente);
        sqlite3_bind_text(s.recibo, 5, descripcion.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(s.recibo, 6, redondea2(total * porcentaje / 100));
        for (int i = 0; i < 7; ++i)
            texto(s.recibo, 7 + i, s.cliente, 10 + i);
        sqlite3_step(s.recibo);
        sqlite3_reset(s.recibo);
        sqlite3_reset(s.cliente);
        ejecuta("COMMIT");
    }
}

void BM_FacturacionGeneral10000Albaranes(benchmark::State &state)
{
    prepara();
    // The statements of the first customer's invoice, to hold the floor against them.
    traza::imprime("facturacion general, un cliente", *db::shared(), [] {
        bool hecho = false;
        ventas::facturacion_general(*db::shared(), {}, {}, 26, Dia, [&](ventas::PropuestaFactura &, const ventas::TotalesFactura &) {
            const ventas::Decision d = hecho ? ventas::Decision::Abandonar : ventas::Decision::Facturar;
            hecho = true;
            return d;
        });
    });
    repone();
    // The floor's statements for the same first invoice, to set beside the program's.
    if (qEnvironmentVariableIntValue("TRAZA") == 1) {
        std::vector<std::string> plano;
        sqlite3_trace_v2(g_plano, SQLITE_TRACE_STMT, traza::anota, &plano);
        facturacion_plana(1);
        sqlite3_trace_v2(g_plano, 0, nullptr, nullptr);
        std::fprintf(stderr, "-- suelo, un cliente: %zu sentencias\n", plano.size());
        for (const std::string &t : plano)
            std::fprintf(stderr, "   %s\n", t.substr(0, 300).c_str());
        repone();
    }
    mide_par_repuesto(
        state,
        [](long long) {
            const ventas::ResumenFacturacion r =
                ventas::facturacion_general(*db::shared(), {}, {}, 26, Dia, [](ventas::PropuestaFactura &, const ventas::TotalesFactura &) {
                    return ventas::Decision::Facturar;
                });
            if (r.facturas.size() != size_t(kClientes))
                std::fprintf(stderr, "facturas: %zu %s\n", r.facturas.size(), r.rechazo.toUtf8().constData());
        },
        [](long long) { facturacion_plana(); }, repone);
}
BENCHMARK(BM_FacturacionGeneral10000Albaranes)->Unit(benchmark::kMillisecond)->Iterations(2);

// Choosing every pending note of a customer with 1,000 or 4,000 of them: the notes read and each
// totalled once, "Agregar todos", the invoice totals and schedule; the floor reads the customer and
// its representative, the same notes and lines with their articles, totals each note, and reads
// the payment method. Linear: four times the notes, about four times the time.
void muchos_albaranes()
{
    static bool hechos = false;
    if (hechos)
        return;
    hechos = true;
    ejecuta("BEGIN");
    sqlite3_stmt *h = prepara_sql("INSERT INTO \"Cabecera Albaranes de Venta\" (\"Numero\", \"Fecha\", \"Moneda\", \"Cliente\", "
                                  "\"Facturado\", \"Maquina\") VALUES (?, '2026-03-01', 2, ?, 0, '')");
    sqlite3_stmt *l = prepara_sql("INSERT INTO \"Lineas Albaranes de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
                                  "\"Coste\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") "
                                  "VALUES (?, 1, 'A1', 'Tornillo', 0, 2, 2.5, 0, 21, 0)");
    qint32 numero = 2700000;
    for (const auto &[cliente, notas] : {std::pair{kClientes + 1, 1000}, std::pair{kClientes + 2, 4000}})
        for (int a = 0; a < notas; ++a) {
            ++numero;
            sqlite3_bind_int(h, 1, numero);
            sqlite3_bind_int(h, 2, cliente);
            sqlite3_step(h);
            sqlite3_reset(h);
            sqlite3_bind_int(l, 1, numero);
            sqlite3_step(l);
            sqlite3_reset(l);
        }
    sqlite3_finalize(h);
    sqlite3_finalize(l);
    ejecuta("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Forma de Pago\") VALUES (1001, 'Mil', 1), (1002, 'Cuatro mil', 1)");
    ejecuta("COMMIT");
}

// The customer, its notes totalled, and its payment method and first receipt number for the
// schedule the totals show.
double elige_plano(qint32 cliente)
{
    Sentencias &s = sentencias();
    sqlite3_bind_int(s.cliente, 1, cliente);
    sqlite3_step(s.cliente);
    representante();
    std::vector<qint32> notas;
    std::string lista;
    double gastos = 0, portes = 0, total = 0;
    lee_notas(cliente, notas, lista, gastos, portes, total);
    sqlite3_bind_int(s.forma, 1, sqlite3_column_int(s.cliente, 8));
    sqlite3_step(s.forma);
    total = redondea2(total * sqlite3_column_double(s.forma, 2) / 100);
    sqlite3_reset(s.forma);
    sqlite3_step(s.recibo_max);
    benchmark::DoNotOptimize(sqlite3_column_int(s.recibo_max, 0));
    sqlite3_reset(s.recibo_max);
    sqlite3_reset(s.cliente);
    return total + gastos + portes;
}

void BM_AgregarTodos(benchmark::State &state)
{
    prepara();
    muchos_albaranes();
    const qint32 cliente = state.range(0) == 1000 ? kClientes + 1 : kClientes + 2;
    traza::imprime("agregar todos", *db::shared(), [cliente] {
        std::optional<ventas::PropuestaFactura> p = ventas::propuesta_cliente(*db::shared(), schema::tipo_documento(schema::Tipo::FacturasVenta), cliente, Dia);
        ventas::elige_todos(*p);
        benchmark::DoNotOptimize(ventas::totales_factura(*db::shared(), *p).suma.total);
    });
    mide_par(
        state,
        [cliente](long long) {
            std::optional<ventas::PropuestaFactura> p =
                ventas::propuesta_cliente(*db::shared(), schema::tipo_documento(schema::Tipo::FacturasVenta), cliente, Dia);
            ventas::elige_todos(*p);
            benchmark::DoNotOptimize(ventas::totales_factura(*db::shared(), *p).suma.total);
        },
        [cliente](long long) { benchmark::DoNotOptimize(elige_plano(cliente)); });
}
BENCHMARK(BM_AgregarTodos)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    corre_pares(argc, argv);
    db::closeShared();
    if (g_plano)
        sqlite3_close_v2(g_plano);
    return 0;
}
