// Sales invoices as the invoice window meets them: opening and saving an invoice that includes 200
// delivery notes (its own lines, the notes' rows and totals, the marks and the collections) beside
// plain SQLite reading and writing the same rows, and the credit-risk balance of a customer with
// 20,000 documents (the warning's one query worked per document, and the statistics engine's
// column) beside plain SQLite running that query and working it the same way.
#include "empresa_bench.h"
#include "calculations/campos_calculados.h"
#include "documents/doc_albaranes.h"
#include "documents/doc_cobros.h"
#include "documents/doc_terceros.h"
#include "documents/doc_modelo.h"
#include "calculations/totales.h"
#include "par_bench.h"
#include "platform/db/database.h"
#include "platform/db/statement_counter.h"
#include "platform/settings/settings.h"
#include "schema/schema.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>

using namespace documentos;
using namespace servicios;
using namespace calculos;

namespace {

// The first two sizes shape the notes and the last one the history of customer 2. With 200 notes
// of 5 lines and 5 lines of its own, an invoice reads 205 stored lines plus 1,000 note lines.
constexpr int kAlbaranes = 200, kLineasAlbaran = 5, kDocumentosCliente = 20000;
// The measurements load the program's invoice by this number. The floor's twin is 2600002, written
// as a literal in the SQL below, so the two sides work on separate rows of the same file.
constexpr qint32 kFactura = 2600001;
const QString FV = QStringLiteral("Facturas de Venta");

// These three live until main releases them in a set order, which is why the folder is a plain
// pointer and not a static object. g_bd is the program's connection and g_plano the floor's, both
// on the same file.
QTemporaryDir *g_carpeta = nullptr;
std::shared_ptr<db::Database> g_bd;
sqlite3 *g_plano = nullptr;

void ejecuta(const char *sql)
{
    ejecuta_plano(g_plano, sql);
}

sqlite3_stmt *prepara_sql(const std::string &sql)
{
    return prepara_plano(g_plano, sql.c_str());
}

// A document header and its lines with plain SQLite (the company is filled fast this way).
void documento_plano(const std::string &tipo, qint32 numero, qint32 cliente, int lineas, double descuento_pp)
{
    // One pair of statements per document kind, header insert first and line insert second,
    // prepared on first use and kept for later calls. They are not finalized here, so g_plano
    // still owns them when main closes it.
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
        // ref dies at the end of this turn of the loop, so SQLite is told to take its own copy.
        sqlite3_bind_text(p.second, 3, ref.c_str(), -1, SQLITE_TRANSIENT);
        // Quantities run 2, 3, 1, 2, 3 and prices 2.5, 5, 7.5, 10, 12.5. A five-line note is
        // therefore worth 5 + 15 + 7.5 + 20 + 37.5 = 85 before VAT, and a two-line document 5 + 15
        // = 20.
        sqlite3_bind_double(p.second, 4, 1 + l % 3);
        sqlite3_bind_double(p.second, 5, 2.5 * l);
        sqlite3_step(p.second);
        sqlite3_reset(p.second);
    }
}

void prepara()
{
    // g_bd doubles as the "already prepared" mark. Each benchmark calls prepara first, and a
    // second insertion of the same company would repeat its document numbers.
    if (g_bd)
        return;
    g_carpeta = new QTemporaryDir;
    const QString fichero = crea_empresa_bench(g_carpeta->filePath(QStringLiteral("01.MDB")));
    G.EstadoRecibos = QStringLiteral("Pendiente");
    settings::write(QStringLiteral("Opciones"), QStringLiteral("ModificarFacturasAlbaranes"), QStringLiteral("Si"));
    // Opened without the create flag, so the company file must already exist at this point.
    sqlite3_open_v2(fichero.toUtf8().constData(), &g_plano, SQLITE_OPEN_READWRITE, nullptr);
    // Two connections write to this file, so a floor statement that finds it locked retries for up
    // to two seconds before giving up.
    sqlite3_busy_timeout(g_plano, 2000);
    // One transaction covers the whole filling. Without it each of the tens of thousands of
    // inserts would commit by itself.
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
    // Three documents in a row share one number, an invoice, a note and a ticket: i = 0, 1, 2 all
    // give 1000001 and i = 3 starts 1000002. In total that makes 6,667 invoices, 6,667 notes and
    // 6,666 tickets.
    for (int i = 0; i < kDocumentosCliente; ++i) {
        const qint32 n = 1000001 + i / 3;
        if (i % 3 == 0) {
            documento_plano("Facturas de Venta", n, 2, 2, 0);
            sqlite3_bind_int(r, 1, i + 1);
            sqlite3_bind_int(r, 2, n);
            // i is a multiple of 3 here, so its parity alternates from one invoice to the next: 0
            // pending, 3 paid, 6 pending. That leaves 3,333 paid collections of 10, the state the
            // balance subtracts.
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
    // The rows must be committed before the program's connection starts work, or it would neither
    // see them nor be able to write.
    ejecuta("COMMIT");
    db::setSharedFile(fichero);
    g_bd = db::shared();

    // The program's invoice: its 200 notes and five lines of its own, saved through the model.
    Documento d(tipo_documento(FV));
    // This document has to end up stored as kFactura, because the opening and saving measurements
    // load it by that number.
    d.nuevo_documento(*g_bd, 26);
    d.pon_valor(QStringLiteral("Cliente"), 1);
    d.pon_valor(QStringLiteral("Fecha"), QDate(2026, 3, 10));
    d.pon_valor(QStringLiteral("Forma de Pago"), 2);
    std::vector<LineaDocumento> l;
    for (int i = 1; i <= kAlbaranes; ++i) {
        LineaDocumento x;
        // A line includes a note by naming it in the article field: ALBARA2600001 is note 2600001.
        // The notes go first and the article lines last, and the saving measurement counts on an
        // article line being at the end.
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
        // The floor takes the second set of notes: i = 1 gives ALBARA2600201, i = 200 gives
        // ALBARA2600400, and i = 201 to 205 give REF0 to REF4.
        const std::string a = i <= kAlbaranes ? "ALBARA" + std::to_string(2600000 + kAlbaranes + i) : "REF" + std::to_string(i - kAlbaranes - 1);
        sqlite3_bind_int(s, 1, i);
        sqlite3_bind_text(s, 2, a.c_str(), -1, SQLITE_TRANSIENT);
        // Lines that include a note carry zeros, since their money comes from the note's own
        // lines. Before VAT the invoice is worth 150 notes of 85, 50 notes of 80.75 and five lines
        // of 3, which is 16,802.50.
        sqlite3_bind_double(s, 3, i <= kAlbaranes ? 0 : 1);
        sqlite3_bind_double(s, 4, i <= kAlbaranes ? 0 : 3);
        sqlite3_bind_double(s, 5, i <= kAlbaranes ? 0 : 21);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    // Two pending collections for guarda_plano to share the total between. Their numbers lie above
    // the 1 to 19,999 range used for customer 2, and they belong to customer 1, so they stay out
    // of the balance.
    ejecuta("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Factura\", \"Cliente\", \"Importe\", \"Estado\", \"Moneda\", "
            "\"Orden\") VALUES (900001, 2600002, 1, 1, 'Pendiente', 2, 1), (900002, 2600002, 1, 1, 'Pendiente', 2, 2)");
    ejecuta("COMMIT");
}

// ---- the floor ----

struct FilaPlana {
    // Text is copied out of SQLite, because the column pointers stop being valid at the next step
    // or finalize while these rows are kept longer.
    std::string articulo, descripcion;
    double coste, cantidad, precio, descuento, iva, re;
    bool trabajo;   // labour, else material: the totals keep them apart
};

// A row of the lines query (article, description, cost, quantity, price, discount, VAT, surcharge
// and, at columna_trabajo, whether the article is not material).
FilaPlana fila_plana(sqlite3_stmt *s, int desde, int columna_trabajo)
{
    auto texto = [s](int i) {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
        // A NULL column comes back as a null pointer, which std::string must not be built from, so
        // it is read as empty text.
        return p ? std::string(p) : std::string();
    };
    // The left join gives NULL for an article that is not in the table, and such a line counts as
    // labour. The eight value columns must sit together from desde on, in the order of the
    // struct's fields.
    return {texto(desde), texto(desde + 1), sqlite3_column_double(s, desde + 2), sqlite3_column_double(s, desde + 3),
            sqlite3_column_double(s, desde + 4), sqlite3_column_double(s, desde + 5), sqlite3_column_double(s, desde + 6),
            sqlite3_column_double(s, desde + 7),
            sqlite3_column_type(s, columna_trabajo) == SQLITE_NULL || sqlite3_column_int(s, columna_trabajo) != 0};
}

// The invoice's total worked out plainly: each note's lines less its prompt-payment discount, the
// invoice's own lines, VAT and surcharge by rate, labour and material apart.
struct TotalPlano {
    // Bases are keyed by percentage, so lines with the same rate add up before the tax is rounded.
    std::map<double, double> bases_iva, bases_re;
    double trabajos = 0, materiales = 0;
    void suma(const FilaPlana &f, double factor)
    {
        // factor carries the note's prompt-payment discount, and is 1 for the invoice's own lines.
        // A line of 3 units at 5 in a note with 5% gives 15 * 0.95 = 14.25.
        const double neto = f.precio * f.cantidad * (1 - f.descuento / 100) * factor;
        (f.trabajo ? trabajos : materiales) += neto;
        if (f.iva != 0)
            bases_iva[f.iva] += neto;
        if (f.re != 0)
            bases_re[f.re] += neto;
    }
    double total() const
    {
        // The rates are percentages, so base * tipo is already in cents and rounding it rounds the
        // tax: 80.75 at 21 gives 1695.75, then 1696, then 16.96.
        double t = trabajos + materiales;
        for (const auto &[tipo, base] : bases_iva)
            t += std::round(base * tipo) / 100;
        for (const auto &[tipo, base] : bases_re)
            t += std::round(base * tipo) / 100;
        return std::round(t * 100) / 100;
    }
};

// The notes of the list, their prompt-payment discounts and lines with the articles' kinds, into total.
void notas_planas(const std::string &lista, std::vector<FilaPlana> &filas, TotalPlano &total)
{
    // Filled completely before the lines are read, since each line needs its note's discount at
    // once. A note without a header would get 0 from the map, that is, no discount.
    std::map<int, double> dto_pp;
    sqlite3_stmt *s = prepara_sql("SELECT \"Numero\", \"Fecha\", \"Moneda\", \"Descuento PP\" FROM \"Cabecera Albaranes de Venta\" "
                                  "WHERE \"Numero\" IN (SELECT value FROM json_each(?))");
    // The note numbers travel as one JSON array such as [2600201,2600202], so a single statement
    // serves a list of whatever length, and an empty list [] matches nothing.
    sqlite3_bind_text(s, 1, lista.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
        dto_pp[sqlite3_column_int(s, 0)] = sqlite3_column_double(s, 3);
    sqlite3_finalize(s);
    s = prepara_sql("SELECT L.\"Numero\", L.\"Articulo\", L.\"Descripcion\", L.\"Coste\", L.\"Cantidad\", L.\"Precio\", "
                    "L.\"Descuento\", L.\"IVA\", L.\"RE\", NOT (A.\"Tipo Articulo\" = 'Material' COLLATE BINARY) "
                    "FROM \"Lineas Albaranes de Venta\" AS L LEFT JOIN \"Articulos\" AS A ON A.\"Referencia\" = L.\"Articulo\" "
                    "WHERE L.\"Numero\" IN (SELECT value FROM json_each(?)) ORDER BY L.\"Numero\", L.\"Linea\"");
    sqlite3_bind_text(s, 1, lista.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) {
        // Column 0 is the note's number, so the line's values start at 1 and the article kind is
        // at 9.
        filas.push_back(fila_plana(s, 1, 9));
        total.suma(filas.back(), 1 - dto_pp[sqlite3_column_int(s, 0)] / 100);
    }
    sqlite3_finalize(s);
}

// The invoice's header, its lines with their articles' kinds, the notes' headers and lines (two
// queries), its collections and its tickets, and its total.
size_t abre_plano(std::vector<FilaPlana> &filas)
{
    // The caller passes the same vector on each run. Clearing it keeps its memory, and
    // notas_planas then appends the notes' lines after the invoice's own.
    filas.clear();
    sqlite3_stmt *s = prepara_sql("SELECT * FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = 2600002");
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
    std::string lista = "[";
    TotalPlano total;
    s = prepara_sql("SELECT L.\"Articulo\", L.\"Descripcion\", L.\"Coste\", L.\"Cantidad\", L.\"Precio\", L.\"Descuento\", "
                    "L.\"IVA\", L.\"RE\", NOT (A.\"Tipo Articulo\" = 'Material' COLLATE BINARY) FROM \"Lineas Facturas de Venta\" AS L "
                    "LEFT JOIN \"Articulos\" AS A ON A.\"Referencia\" = L.\"Articulo\" WHERE L.\"Numero\" = 2600002 ORDER BY L.\"Linea\"");
    while (sqlite3_step(s) == SQLITE_ROW) {
        FilaPlana f = fila_plana(s, 0, 8);
        // rfind with position 0 tests only the start of the text, so this asks whether the article
        // begins with ALBARA.
        if (f.articulo.rfind("ALBARA", 0) == 0) {
            if (lista.size() > 1)
                lista += ',';
            // Appends what follows the six letters, so ALBARA2600201 adds 2600201 to the list.
            // This must come before f is moved into filas, which leaves its text unspecified.
            lista.append(f.articulo, 6);
        } else
            total.suma(f, 1);
        filas.push_back(std::move(f));
    }
    sqlite3_finalize(s);
    lista += "]";
    notas_planas(lista, filas, total);
    s = prepara_sql("SELECT * FROM \"Recibos de Clientes\" WHERE \"Factura\" = 2600002 ORDER BY 1");
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
    s = prepara_sql("SELECT \"Numero Ticket\" FROM \"Tickets en Facturas de Venta\" WHERE \"Numero Factura\" = 2600002 "
                    "ORDER BY \"Numero Ticket\"");
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
    // The total is used nowhere else, so without this the compiler could drop the arithmetic being
    // measured.
    benchmark::DoNotOptimize(total.total());
    return filas.size();
}

// The save: the stored lines read again whole (to see they are as read), the header, the stock of
// the changed line, the lines rewritten, the notes read again for the new total, and the pending
// collections sharing it, in one transaction.
void guarda_plano(long long k)
{
    std::vector<FilaPlana> filas;
    // Takes the write lock before the first read, so nobody can change the lines between reading
    // them and rewriting them.
    ejecuta("BEGIN IMMEDIATE");
    // The constant 1 fills the place of the article kind and saves the join. Own lines then count
    // as labour, which leaves the figure as it is because total() adds labour and materials
    // together.
    sqlite3_stmt *s = prepara_sql("SELECT \"Articulo\", \"Descripcion\", \"Coste\", \"Cantidad\", \"Precio\", \"Descuento\", "
                                  "\"IVA\", \"RE\", 1 FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = 2600002 ORDER BY \"Linea\"");
    while (sqlite3_step(s) == SQLITE_ROW)
        filas.push_back(fila_plana(s, 0, 8));
    sqlite3_finalize(s);
    s = prepara_sql("UPDATE \"Cabecera Facturas de Venta\" SET \"Notas\" = ? WHERE \"Numero\" = 2600002");
    // The number's text is a temporary that dies at the end of this statement, before the step, so
    // SQLite has to copy it.
    sqlite3_bind_text(s, 1, std::to_string(k).c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_finalize(s);
    ejecuta("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" + 1 WHERE \"Referencia\" = 'REF0'");
    // From here until the inserts finish, filas holds the lines being rewritten, so the read above
    // has to be complete first.
    ejecuta("DELETE FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = 2600002");
    s = prepara_sql("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Coste\", "
                    "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (2600002, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::string lista = "[";
    TotalPlano total;
    for (size_t i = 0; i < filas.size(); ++i) {
        FilaPlana &f = filas[i];
        const bool albaran = f.articulo.rfind("ALBARA", 0) == 0;
        // The last line is one of the invoice's own. Its quantity runs through 1 to 9 with k (k =
        // 8 gives 9, k = 9 gives 1), so consecutive runs store different lines and different
        // totals.
        if (i + 1 == filas.size())
            f.cantidad = double(1 + k % 9);
        sqlite3_bind_int(s, 1, int(i + 1));
        // The texts belong to filas, which outlives the step, so binding them without a copy is
        // enough.
        sqlite3_bind_text(s, 2, f.articulo.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 3, f.descripcion.c_str(), -1, SQLITE_STATIC);
        const double v[] = {f.coste, f.cantidad, f.precio, f.descuento, f.iva, f.re};
        for (int j = 0; j < 6; ++j)
            sqlite3_bind_double(s, 4 + j, v[j]);
        sqlite3_step(s);
        sqlite3_reset(s);
        if (albaran) {
            if (lista.size() > 1)
                lista += ',';
            lista.append(f.articulo, 6);
        } else
            total.suma(f, 1);
    }
    sqlite3_finalize(s);
    lista += "]";
    std::vector<FilaPlana> notas;
    // total already holds the invoice's own lines, and this adds the notes to it. The total is
    // complete only after this call, so the collections have to wait for it.
    notas_planas(lista, notas, total);
    // The pending collections share the new total.
    std::vector<int> pendientes;
    // The numbers are gathered first because each share depends on how many pending collections
    // there are.
    s = prepara_sql("SELECT \"Numero Recibo\" FROM \"Recibos de Clientes\" WHERE \"Factura\" = 2600002 AND \"Estado\" = 'Pendiente' "
                    "ORDER BY 1");
    while (sqlite3_step(s) == SQLITE_ROW)
        pendientes.push_back(sqlite3_column_int(s, 0));
    sqlite3_finalize(s);
    s = prepara_sql("UPDATE \"Recibos de Clientes\" SET \"Importe\" = ? WHERE \"Numero Recibo\" = ?");
    const double t = total.total();
    for (size_t i = 0; i < pendientes.size(); ++i) {
        // Equal shares rounded to cents: 100 between two collections is 50 each. With no pending
        // collection the loop does not run, so there is no division by zero.
        sqlite3_bind_double(s, 1, std::round(t * 100 / double(pendientes.size())) / 100);
        sqlite3_bind_int(s, 2, pendientes[i]);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    ejecuta("COMMIT");
}

// The balance as the program works it, in plain SQLite: the same one statement (each kind's headers
// with their lines, each document's lines together, and the paid collections grouped by currency and
// amount), kept prepared; each line's price and quantity rounded less its rounded discount, each
// document's bases by rate in the order the rates come, its prompt-payment discount, expenses and
// VAT and surcharge per rate rounded to its currency and the total taken into the main currency;
// what the tickets handed over and the collections subtracted. The customer's documents include no
// delivery notes, so neither side calls the totals core for them.
const char *const kSaldoSql =
    "SELECT 0, C.\"Numero\", C.\"Moneda\", C.\"Descuento PP\", C.\"Entrega\", C.\"Cuenta\", L.\"Precio\", L.\"Cantidad\", "
    "L.\"Descuento\", L.\"IVA\", L.\"RE\", substr(L.\"Articulo\", 1, 6) COLLATE BINARY IN ('ALBARA', 'Albara') "
    "FROM \"Cabecera Tickets de Venta\" AS C LEFT JOIN \"Lineas Tickets de Venta\" AS L ON L.\"Numero\" = C.\"Numero\" "
    "WHERE C.\"Cliente\" = ?1 UNION ALL "
    "SELECT 1, C.\"Numero\", C.\"Moneda\", C.\"Descuento PP\", C.\"Gastos\", C.\"Portes\", L.\"Precio\", L.\"Cantidad\", "
    "L.\"Descuento\", L.\"IVA\", L.\"RE\", substr(L.\"Articulo\", 1, 6) COLLATE BINARY IN ('ALBARA', 'Albara') "
    "FROM \"Cabecera Facturas de Venta\" AS C LEFT JOIN \"Lineas Facturas de Venta\" AS L ON L.\"Numero\" = C.\"Numero\" "
    "WHERE C.\"Cliente\" = ?1 UNION ALL "
    "SELECT 2, C.\"Numero\", C.\"Moneda\", C.\"Descuento PP\", C.\"Gastos\", C.\"Portes\", L.\"Precio\", L.\"Cantidad\", "
    "L.\"Descuento\", L.\"IVA\", L.\"RE\", substr(L.\"Articulo\", 1, 6) COLLATE BINARY IN ('ALBARA', 'Albara') "
    "FROM \"Cabecera Notas de Venta\" AS C LEFT JOIN \"Lineas Notas de Venta\" AS L ON L.\"Numero\" = C.\"Numero\" "
    "WHERE C.\"Cliente\" = ?1 UNION ALL "
    "SELECT 3, 0, \"Moneda\", \"Importe\", COUNT(*), 0, 0, 0, 0, 0, 0, 0 FROM \"Recibos de Clientes\" "
    "WHERE \"Cliente\" = ?1 AND \"Estado\" = 'Pagado' GROUP BY \"Moneda\", \"Importe\" UNION ALL "
    "SELECT 4, 0, \"Moneda\", \"Importe\", COUNT(*), 0, 0, 0, 0, 0, 0, 0 FROM \"Cobros de Notas de Venta\" "
    "WHERE \"Cliente\" = ?1 AND \"Estado\" = 'Pagado' GROUP BY \"Moneda\", \"Importe\"";

struct DocumentoPlano {
    // clase is the first column of kSaldoSql: 0 ticket, 1 invoice, 2 note, and -1 while no
    // document is open.
    int clase = -1, numero = 0, moneda = 2;
    // h1 and h2 are the two header amounts, whose meaning depends on clase: what was handed over
    // and the account for a ticket, expenses and carriage for the others. Single precision
    // matters, since the result is compared with the program's float for exact equality.
    float pp = 0, h1 = 0, h2 = 0, bruto = 0, dtos = 0;
    std::vector<std::pair<float, float>> iva, re;
    bool albaran = false;
};

void base_plana(std::vector<std::pair<float, float>> &bases, float tipo, float neto)
{
    // Rate 0 adds no tax, so it gets no entry. The other rates stay in order of first appearance,
    // because adding floats in another order can change the last digit.
    if (tipo == 0.0f)
        return;
    for (auto &b : bases)
        if (b.first == tipo) {
            b.second += neto;
            return;
        }
    bases.emplace_back(tipo, neto);
}

// An amount in the main currency at the totals' decimals.
double principal_plano(float valor, int moneda, int decimales)
{
    // Conversion comes first and rounding second, so the decimals asked for apply to the converted
    // amount.
    return servicios::redondea_a_doble(servicios::convierte_moneda(valor, moneda, G.MonedaPrincipal), decimales);
}

// One pass over the rows with one document open at a time. Header rows repeat once per line, and a
// change of kind or number closes the open document into its sum. A document whose rows came apart
// would be rounded as two.
double saldo_plano()
{
    using servicios::decimales_tipo;
    using servicios::redondea;
    // Prepared on the first call and kept, so later calls pay for running it and not for parsing
    // it. The reset has to come before the bind, which SQLite refuses on a statement that is still
    // running.
    static sqlite3_stmt *s = prepara_sql(kSaldoSql);
    sqlite3_reset(s);
    sqlite3_bind_int(s, 1, 2);
    const int dc = G.DecimalesCantidades, dd = G.DecimalesDescuento, dt = G.DecimalesTotal;
    const int dp = decimales_tipo(G.MonedaPrincipal);
    double tickets = 0, entregado = 0, facturas = 0, recibos = 0, notas = 0, cobros = 0;
    int con_albaranes = 0;
    DocumentoPlano d;
    // Adds the open document to the sum of its kind. It does nothing before the first document,
    // and one that includes delivery notes is counted and left out of the sums.
    const auto cierra = [&] {
        if (d.clase < 0)
            return;
        if (d.albaran) {
            ++con_albaranes;
            return;
        }
        const int dm = decimales_tipo(d.moneda);
        const float pct = redondea(d.pp, dd);
        // Gross less line discounts, less the prompt-payment discount, which is rounded by itself
        // before it is subtracted. Moving a rounding step here can break the equality with the
        // program.
        const float neto = d.bruto - d.dtos - redondea((d.bruto - d.dtos) * pct / 100.0f, dm);
        // A ticket adds no VAT or surcharge on top of its net, and what was handed over goes to
        // its own sum to be subtracted at the end.
        if (d.clase == 0) {
            tickets += principal_plano(redondea(neto, dm), d.moneda, dt);
            entregado += principal_plano(d.h1, d.moneda, dt);
            return;
        }
        // The discount lowers each base before its rate applies. The taxes are added up unrounded
        // and each sum is rounded once below. A two-line invoice has a base of 20, so 4.20 at 21%,
        // and with no expenses its total is 24.20.
        float iva = 0, re = 0;
        for (const auto &[tipo, b] : d.iva)
            iva += (b - b * pct / 100.0f) * tipo / 100.0f;
        for (const auto &[tipo, b] : d.re)
            re += (b - b * pct / 100.0f) * tipo / 100.0f;
        const float total = redondea(neto + redondea(d.h1, dm) + redondea(d.h2, dm), dm) + redondea(iva, dm) + redondea(re, dm);
        (d.clase == 1 ? facturas : notas) += principal_plano(total, d.moneda, dt);
    };
    while (sqlite3_step(s) == SQLITE_ROW) {
        const int clase = sqlite3_column_int(s, 0);
        // Collection rows stand for a group: column 3 is the amount and column 4 how many there
        // are. The 3,333 paid collections of 10 arrive as one row, so the amount is rounded and
        // converted once and then multiplied. The open document is left alone and closed after the
        // loop.
        if (clase >= 3) {
            const int moneda = sqlite3_column_int(s, 2);
            const float importe = redondea(float(sqlite3_column_double(s, 3)), decimales_tipo(moneda));
            (clase == 3 ? recibos : cobros) += double(sqlite3_column_int64(s, 4)) * principal_plano(importe, moneda == 1 ? 1 : 2, dp);
            continue;
        }
        const int numero = sqlite3_column_int(s, 1);
        // The number alone is not enough, since a ticket, an invoice and a note can share one, as
        // 1000001 does here.
        if (clase != d.clase || numero != d.numero) {
            cierra();
            d = DocumentoPlano();
            d.clase = clase;
            d.numero = numero;
            d.moneda = sqlite3_column_int(s, 2) == 1 ? 1 : 2;
            d.pp = float(sqlite3_column_double(s, 3));
            d.h1 = float(sqlite3_column_double(s, 4));
            d.h2 = float(sqlite3_column_double(s, 5));
        }
        // The left join gives a document without lines one row with NULL line columns. It is
        // opened above, so its header amounts still count, but there is no line to add.
        if (sqlite3_column_type(s, 6) == SQLITE_NULL)
            continue;
        // One line that includes a note marks the whole document, and later lines do not clear the
        // mark.
        d.albaran = d.albaran || sqlite3_column_int(s, 11) != 0;
        const int dm = decimales_tipo(d.moneda);
        // Price and quantity are rounded before they are multiplied, and the product is left as it
        // is. The discount percentage is rounded in the same way.
        const float importe = redondea(float(sqlite3_column_double(s, 6)), dm) * redondea(float(sqlite3_column_double(s, 7)), dc);
        const float descuento = importe * redondea(float(sqlite3_column_double(s, 8)), dd) / 100.0f;
        d.bruto += importe;
        d.dtos += descuento;
        base_plana(d.iva, float(sqlite3_column_double(s, 9)), importe - descuento);
        base_plana(d.re, float(sqlite3_column_double(s, 10)), importe - descuento);
    }
    // The loop closes a document when the next one starts, so the last one is still open here.
    cierra();
    if (con_albaranes != 0)
        std::abort();   // the floor does not total included notes
    const double saldo = tickets - entregado + facturas - recibos + notas - cobros;
    // Narrowed to float and widened again, so that it can equal the program's figure, which is a
    // float widened to double.
    return double(float(redondea(saldo, dp)));
}

// ---- the measurements ----

void BM_AbrirFacturaDe200Albaranes(benchmark::State &state)
{
    prepara();
    std::vector<FilaPlana> filas;
    // Read once, outside the measured functions, so the opening is not charged for it.
    const ReglasTotales reglas = reglas_de_la_empresa();
    mide_par(
        state,
        [&](long long) {
            // A new document on each run, so that nothing loaded by the previous one is reused.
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
    // The last line, which is an article line because the notes were put first. guarda_plano
    // changes the same position.
    const int propia = d.cuenta_lineas() - 1;
    mide_par(
        state,
        [&](long long k) {
            LineaDocumento x = d.linea(propia);
            // The same formula as the floor's, so both sides store the same quantity for the same
            // k. The document stays loaded between runs and is only edited and saved.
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
    const TipoDocumento tipo = tipo_documento(FV);
    // The floor must reach the program's figure with the program's statements.
    {
        // The counter lives in this block only, so it is gone before the timing starts. Its figure
        // is taken before the floor runs.
        db::StatementCounter contador(*g_bd);
        const float programa = saldo_tercero(*g_bd, tipo, 2);
        state.counters["sentencias"] = contador.total();
        // An exact comparison on purpose: a floor that did different arithmetic would not be a
        // fair measure, so a mismatch stops the benchmark with an error instead of giving a time.
        if (double(programa) != saldo_plano()) {
            state.SkipWithError("the floor's balance is not the program's");
            return;
        }
    }
    mide_par(
        state,
        [&](long long) { benchmark::DoNotOptimize(saldo_tercero(*g_bd, tipo, 2)); },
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
    // The order matters: the program's reference goes first, then the shared connection, then the
    // floor's, and the folder last, because deleting it removes the database file.
    g_bd.reset();
    db::closeShared();
    // g_plano is still null if no benchmark ran prepara. close_v2 accepts a connection whose kept
    // statements were not finalized, where sqlite3_close would refuse with a busy error.
    if (g_plano)
        sqlite3_close_v2(g_plano);
    delete g_carpeta;
    return 0;
}
