// Registering a supplier's delivery notes as one purchase invoice, as the supplier invoicing
// window meets it: the supplier's 500 unregistered notes listed with their totals, all of them
// summed, and the invoice written with one line per note, the notes checked again and marked and
// the payments laid out from their totals as stored, in one transaction; beside plain SQLite
// doing the same reads, sums and writes.
#include "empresa_bench.h"
#include "documents/doc_cobros.h"
#include "par_bench.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "purchases/registro.h"
#include "schema/schema.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace servicios;

namespace {

// Each iteration registers a fresh supplier's notes: the program takes suppliers 1 to kVueltas,
// the floor the next kVueltas.
constexpr int kAlbaranes = 500, kLineas = 3, kVueltas = 10;

// prepara creates these three once, and main releases them, the folder last because the database
// file that both connections hold open lives inside it.
QTemporaryDir *g_carpeta = nullptr;
std::shared_ptr<db::Database> g_bd;
sqlite3 *g_plano = nullptr;

void ejecuta(const char *sql)
{
    ejecuta_plano(g_plano, sql);
}

sqlite3_stmt *prepara_sql(const char *sql)
{
    return prepara_plano(g_plano, sql);
}

// Gives each supplier a block of kAlbaranes consecutive numbers, so no two share a note. With i
// from 1 to 500, supplier 1 gets 2600001 to 2600500 and supplier 2 starts at 2600501.
qint32 numero_albaran(int proveedor, int i)
{
    return 2600000 + (proveedor - 1) * kAlbaranes + i;
}

// Builds the data through the plain connection and commits it before the program's connection is
// opened, so both sides work on the same finished file. Later calls return at once because g_bd is
// already set.
void prepara()
{
    if (g_bd)
        return;
    g_carpeta = new QTemporaryDir;
    const QString fichero = crea_empresa_bench(g_carpeta->filePath(QStringLiteral("01.MDB")));
    G.EstadoRecibos = QStringLiteral("Pendiente");
    sqlite3_open_v2(fichero.toUtf8().constData(), &g_plano, SQLITE_OPEN_READWRITE, nullptr);
    // Two connections write to the same file, so a lock held by the other one is waited for up to
    // two seconds instead of failing straight away.
    sqlite3_busy_timeout(g_plano, 2000);
    // One transaction covers all 10,000 notes and 30,000 lines; without it each insert would be
    // committed on its own.
    ejecuta("BEGIN");
    for (int a = 0; a < 50; ++a)
        ejecuta(("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Stock\", \"Tipo Articulo\") VALUES ('REF" +
                 std::to_string(a) + "', 'Artículo', 1000, 'Material')")
                    .c_str());
    // Splits an invoice into two halves, due at 30 and 60 days. Every supplier below uses this
    // method, so each registration yields two payments.
    ejecuta("INSERT INTO \"Formas de Pago\" (\"Codigo\", \"Nombre\", \"Numero Pagos\", \"Dias Pago 1\", \"Porcentaje Pago 1\", "
            "\"Dias Pago 2\", \"Porcentaje Pago 2\") VALUES (2, 'Dos', 2, 30, 50, 60, 50)");
    sqlite3_stmt *p = prepara_sql("INSERT INTO \"Proveedores\" (\"Codigo\", \"Razon Social\", \"Forma de Pago\") VALUES (?, 'Proveedor', 2)");
    sqlite3_stmt *c = prepara_sql("INSERT INTO \"Cabecera Albaranes de Compra\" (\"Numero\", \"Fecha\", \"Moneda\", \"Proveedor\", "
                                  "\"Facturado\", \"Gastos\", \"Descuento PP\") VALUES (?, '2026-03-01', 2, ?, 0, ?, ?)");
    sqlite3_stmt *l = prepara_sql("INSERT INTO \"Lineas Albaranes de Compra\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
                                  "\"Coste\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, ?, 'Línea', 0, ?, ?, 0, 21, 0)");
    for (int pr = 1; pr <= 2 * kVueltas; ++pr) {
        sqlite3_bind_int(p, 1, pr);
        sqlite3_step(p);
        sqlite3_reset(p);
        for (int i = 1; i <= kAlbaranes; ++i) {
            const qint32 n = numero_albaran(pr, i);
            sqlite3_bind_int(c, 1, n);
            sqlite3_bind_int(c, 2, pr);
            // Expenses fall on every fifth note and the discount on every fourth, so a supplier's
            // 500 notes hold 100 with expenses, 125 with a discount and 25 with both, such as note
            // 20.
            sqlite3_bind_double(c, 3, i % 5 == 0 ? 2.5 : 0);
            sqlite3_bind_double(c, 4, i % 4 == 0 ? 5 : 0);
            sqlite3_step(c);
            sqlite3_reset(c);
            for (int k = 1; k <= kLineas; ++k) {
                // The remainder keeps the reference between REF0 and REF49, the articles inserted
                // above, so the join in lee_notas finds an article for every line.
                const std::string ref = "REF" + std::to_string((n + k) % 50);
                sqlite3_bind_int(l, 1, n);
                sqlite3_bind_int(l, 2, k);
                sqlite3_bind_text(l, 3, ref.c_str(), -1, SQLITE_TRANSIENT);
                // Quantities run 2, 3, 1 and prices 2.5, 5, 7.5 for the three lines, so every note
                // nets 5 + 15 + 7.5 = 27.5 before its discount.
                sqlite3_bind_double(l, 4, 1 + k % 3);
                sqlite3_bind_double(l, 5, 2.5 * k);
                sqlite3_step(l);
                sqlite3_reset(l);
            }
        }
    }
    for (sqlite3_stmt *s : {p, c, l})
        sqlite3_finalize(s);
    ejecuta("COMMIT");
    db::setSharedFile(fichero);
    g_bd = db::shared();
}

// ---- the floor ----

struct Nota {
    double dto_pp = 0, gastos = 0;
    // Net amounts summed by VAT rate. They are kept apart because total_nota rounds the base and
    // the VAT once per rate, not once per line.
    std::map<double, double> bases;
};

// The notes' headers and lines (two queries), as the totals of a stored note read them.
std::map<int, Nota> lee_notas(const std::string &lista)
{
    // lista is a JSON array such as [2600001,2600002], bound as one parameter and expanded by
    // json_each, so the SQL text stays the same for any number of notes. The headers must be read
    // first: their assignment replaces the whole entry and would wipe bases already added up.
    std::map<int, Nota> notas;
    sqlite3_stmt *s = prepara_sql("SELECT \"Numero\", \"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\" FROM \"Cabecera Albaranes de Compra\" "
                                  "WHERE \"Numero\" IN (SELECT value FROM json_each(?))");
    sqlite3_bind_text(s, 1, lista.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
        notas[sqlite3_column_int(s, 0)] = {sqlite3_column_double(s, 2), sqlite3_column_double(s, 3), {}};
    sqlite3_finalize(s);
    s = prepara_sql("SELECT L.\"Numero\", L.\"Cantidad\", L.\"Precio\", L.\"Descuento\", L.\"IVA\", A.\"Tipo Articulo\" "
                    "FROM \"Lineas Albaranes de Compra\" AS L LEFT JOIN \"Articulos\" AS A ON A.\"Referencia\" = L.\"Articulo\" "
                    "WHERE L.\"Numero\" IN (SELECT value FROM json_each(?)) ORDER BY L.\"Numero\", L.\"Linea\"");
    sqlite3_bind_text(s, 1, lista.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const double neto = sqlite3_column_double(s, 1) * sqlite3_column_double(s, 2) * (1 - sqlite3_column_double(s, 3) / 100);
        notas[sqlite3_column_int(s, 0)].bases[sqlite3_column_double(s, 4)] += neto;
    }
    sqlite3_finalize(s);
    return notas;
}

// A note's total: its lines less its prompt-payment discount, VAT by rate, expenses.
double total_nota(const Nota &x)
{
    double t = x.gastos;
    for (const auto &[tipo, base] : x.bases) {
        // The base is rounded to cents after the discount and before VAT is taken, so the tax is
        // worked out on the amount as it would be shown.
        const double b = std::round(base * (1 - x.dto_pp / 100) * 100) / 100;
        // The rate is a percentage, so b * tipo is already the VAT in cents. For a base of 27.5 at
        // 21 it is 577.5, rounded to 578, giving 5.78 and a total of 33.28 before expenses.
        t += b + std::round(b * tipo) / 100;
    }
    return t;
}

// As the program: the supplier's notes listed with their date and total as text, and summed; in
// one transaction the number checked, the invoice and its lines, the notes checked again and
// marked, their totals read again for the schedule, the payment method read and two payments.
void registra_plano(int proveedor, qint32 factura)
{
    // COALESCE makes a note with a null mark count as not yet invoiced.
    sqlite3_stmt *s = prepara_sql("SELECT \"Numero\", \"Fecha\", \"Su Albaran\" FROM \"Cabecera Albaranes de Compra\" "
                                  "WHERE \"Proveedor\" = ? AND NOT COALESCE(\"Facturado\", 0) ORDER BY \"Numero\"");
    sqlite3_bind_int(s, 1, proveedor);
    std::string lista = "[";
    std::vector<std::string> textos;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // The opening bracket is already there, so a length above 1 means a number precedes and
        // needs a comma.
        if (lista.size() > 1)
            lista += ',';
        lista += std::to_string(sqlite3_column_int(s, 0));
        // Turns the stored year-first date into day-month-year by position: 2026-03-01 becomes
        // 01-03-2026.
        const std::string f(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
        std::string fecha = f.substr(8, 2);
        fecha.append(1, '-').append(f, 5, 2).append(1, '-').append(f, 0, 4);
        textos.push_back(std::move(fecha));
    }
    lista += "]";
    sqlite3_finalize(s);
    std::map<int, Nota> notas = lee_notas(lista);
    double total = 0, gastos = 0;
    char importe[32];
    for (const auto &[n, x] : notas) {
        const double t = total_nota(x);
        std::snprintf(importe, sizeof importe, "%.2f", t);
        textos.emplace_back(importe);
        // Rounding after each addition keeps the running sum on whole cents, so binary fractions
        // don't pile up over 500 notes.
        total = std::round((total + t) * 100) / 100;
        gastos += x.gastos;
    }
    // IMMEDIATE takes the write lock at the start, so no other connection can change the notes
    // between the reads that follow and the writes that depend on them.
    ejecuta("BEGIN IMMEDIATE");
    // The notes read again inside the transaction, as the registration writes them as they are then.
    notas = lee_notas(lista);
    gastos = 0;
    for (const auto &[n, x] : notas) {
        // The total is worked out only for its cost here; DoNotOptimize stops the compiler from
        // dropping the call.
        benchmark::DoNotOptimize(total_nota(x));
        gastos += x.gastos;
    }
    // A number already in use stops the whole run, since the timings would no longer describe a
    // complete registration.
    s = prepara_sql("SELECT 1 FROM \"Cabecera Facturas de Compra\" WHERE \"Numero\" = ?");
    sqlite3_bind_int(s, 1, factura);
    if (sqlite3_step(s) == SQLITE_ROW)
        std::abort();
    sqlite3_finalize(s);
    s = prepara_sql("INSERT INTO \"Cabecera Facturas de Compra\" (\"Numero\", \"Fecha\", \"Moneda\", \"Proveedor\", \"Forma de Pago\", "
                    "\"Tipo Portes\", \"Descuento PP\", \"Gastos\", \"Portes\", \"Su Factura\", \"Observaciones\", \"Transportista\") "
                    "VALUES (?, '2026-03-10', 2, ?, 2, 'D', 0, ?, 0, '', '', '')");
    sqlite3_bind_int(s, 1, factura);
    sqlite3_bind_int(s, 2, proveedor);
    // The invoice carries the sum of its notes' expenses: 100 notes at 2.5 make 250.
    sqlite3_bind_double(s, 3, gastos);
    sqlite3_step(s);
    sqlite3_finalize(s);
    // Clears lines stored under this number, so that the ones inserted below, counted from 1, are
    // the invoice's only lines.
    s = prepara_sql("DELETE FROM \"Lineas Facturas de Compra\" WHERE \"Numero\" = ?");
    sqlite3_bind_int(s, 1, factura);
    sqlite3_step(s);
    sqlite3_finalize(s);
    s = prepara_sql("INSERT INTO \"Lineas Facturas de Compra\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Coste\", "
                    "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, ?, '', 0, 0, 0, 0, 0, 0)");
    int k = 0;
    for (const auto &[n, x] : notas) {
        // Each note becomes a line with zero amounts whose article is the note's number behind a
        // prefix, such as ALBARA2605001 for the first note of supplier 11.
        const std::string a = "ALBARA" + std::to_string(n);
        sqlite3_bind_int(s, 1, factura);
        sqlite3_bind_int(s, 2, ++k);
        sqlite3_bind_text(s, 3, a.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    // Looks at the marks once more under the write lock. A null mark reads as 0 and passes, in
    // agreement with the COALESCE of the listing.
    s = prepara_sql("SELECT \"Numero\", \"Facturado\" FROM \"Cabecera Albaranes de Compra\" WHERE \"Numero\" IN (SELECT value FROM json_each(?))");
    sqlite3_bind_text(s, 1, lista.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
        if (sqlite3_column_int(s, 1) != 0)
            std::abort();
    sqlite3_finalize(s);
    s = prepara_sql("UPDATE \"Cabecera Albaranes de Compra\" SET \"Facturado\" = -1, \"Documento\" = ? "
                    "WHERE \"Numero\" IN (SELECT value FROM json_each(?))");
    const std::string doc = "En Facturas de Compra nº " + std::to_string(factura);
    sqlite3_bind_text(s, 1, doc.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, lista.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_finalize(s);
    // Starts again from zero and from the rows as stored now, so the payments don't rest on the
    // sum made before the transaction.
    total = 0;
    for (const auto &[n, x] : lee_notas(lista))
        total = std::round((total + total_nota(x)) * 100) / 100;
    s = prepara_sql("SELECT \"Numero Pagos\", \"Dias Pago 1\", \"Porcentaje Pago 1\", \"Dias Pago 2\", \"Porcentaje Pago 2\" "
                    "FROM \"Formas de Pago\" WHERE \"Codigo\" = 2");
    double parte = 50;
    if (sqlite3_step(s) == SQLITE_ROW)
        parte = sqlite3_column_double(s, 2);
    sqlite3_finalize(s);
    // The subquery runs for every insert, so the second payment gets the number after the first;
    // an empty table starts at 1.
    s = prepara_sql("INSERT INTO \"Pagos a Proveedores\" (\"Numero Pago\", \"Factura\", \"Orden\", \"Proveedor\", \"Vencimiento\", "
                    "\"Importe\", \"Estado\", \"Moneda\") VALUES ((SELECT COALESCE(MAX(\"Numero Pago\"), 0) + 1 FROM \"Pagos a Proveedores\"), "
                    "?, ?, ?, '2026-04-10', ?, 'Pendiente', 2)");
    // total * parte is the share in cents, as parte is a percentage. A total of 100.01 gives
    // 5000.5, rounded to 50.01, and the second payment takes the remaining 50.00, so the two add
    // up to the total.
    const double mitad = std::round(total * parte) / 100;
    for (int o = 1; o <= 2; ++o) {
        sqlite3_bind_int(s, 1, factura);
        sqlite3_bind_int(s, 2, o);
        sqlite3_bind_int(s, 3, proveedor);
        sqlite3_bind_double(s, 4, o == 1 ? mitad : total - mitad);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    ejecuta("COMMIT");
}

// ---- the measurement ----

// Every repetition finds the notes as the first one did: none invoiced, no invoice, no payment.
void repone_albaranes()
{
    // Covers the notes of both sides, and runs before the measurement starts. Without it a second
    // repetition would list no notes and meet its own invoice numbers again.
    ejecuta("BEGIN");
    ejecuta("UPDATE \"Cabecera Albaranes de Compra\" SET \"Facturado\" = 0, \"Documento\" = ''");
    for (const char *t : {"Cabecera Facturas de Compra", "Lineas Facturas de Compra", "Pagos a Proveedores"})
        ejecuta(("DELETE FROM \"" + std::string(t) + "\"").c_str());
    ejecuta("COMMIT");
}

void BM_Registrar500AlbaranesDeUnProveedor(benchmark::State &state)
{
    prepara();
    repone_albaranes();
    mide_par(
        state,
        [&state](long long k) {
            // Round k takes supplier k + 1 here and kVueltas + k + 1 on the floor. The invoice
            // numbers also start apart, at 2600001 and 2700001, because both sides write to the
            // same tables.
            const int proveedor = int(k) + 1;
            const std::vector<compras::AlbaranPendiente> a = compras::albaranes_pendientes(*g_bd, proveedor);
            compras::Registro r;
            r.numero = 2600001 + qint32(k);
            r.fecha = QDate(2026, 3, 10);
            r.proveedor = proveedor;
            r.forma_pago = 2;
            r.mostrados = a;
            for (const auto &x : a)
                r.albaranes.push_back(x.numero);
            const documentos::Rechazo x = compras::registra_albaranes(*g_bd, r);
            // A list of any other length would time a different amount of work, so it counts as a
            // failure just as a refusal does.
            if (x || a.size() != size_t(kAlbaranes))
                state.SkipWithError("the registration was refused");
        },
        [](long long k) { registra_plano(kVueltas + int(k) + 1, 2700001 + qint32(k)); });
}
// The count is fixed because each iteration uses up one supplier per side. An eleventh would take
// supplier 11, which belongs to the floor.
BENCHMARK(BM_Registrar500AlbaranesDeUnProveedor)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    corre_pares(argc, argv);
    // Both connections are closed before the folder object is deleted, which removes the files. If
    // a filter leaves the benchmark out, prepara never runs and the pointers are still null.
    g_bd.reset();
    db::closeShared();
    if (g_plano)
        sqlite3_close_v2(g_plano);
    delete g_carpeta;
    return 0;
}
