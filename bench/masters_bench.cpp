// The customer window on a large company, beside the plain SQLite floor for the same reads:
// opening the window, browsing (previous, next, first and last, in code and in name order; next with
// every tab filled once, which must stay under 2 ms and compute no tab), and
// the statistics, monthly totals and documents tabs of a busy customer, filled as F5 fills them.
//
// The company: 100,000 customers; customer 1 with 5,000 invoices of two lines over ten years, their
// 5,000 paid receipts and 500 tickets; 45,000 invoices with receipts of other customers around them.
// After the runs each measurement is printed beside its floor with the ratio.
//
// Then the counter customer (code 0, about 40,000 tickets) of the large synthetic company: each of
// its tabs filled as F5 fills them, against half a second. VANTORESCA_MASTERS_BENCH_LARGE names a
// copy of that company kept for later runs (delete it to rebuild).
#include "empresa_bench.h"
#include "par_bench.h"
#include "generador.h"
#include "masters/frmClientes.h"
#include "masters/ventanas/pestanas.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <map>
#include <string>

#include <unistd.h>

using namespace calculos;
using namespace maestros;
using namespace servicios;

namespace {

// VANTORESCA_MASTERS_BENCH_CLIENTES gives another number of customers.
const int kClientes = qEnvironmentVariableIsSet("VANTORESCA_MASTERS_BENCH_CLIENTES")
                          ? qEnvironmentVariableIntValue("VANTORESCA_MASTERS_BENCH_CLIENTES")
                          : 100000;
// One invoice in ten goes to customer 1, so this must stay a tenth of the sum with kFacturasOtros:
// 5,000 of 50,000. Estadisticas checks its counts against it.
constexpr int kFacturasCliente = 5000;
constexpr int kTicketsCliente = 500;
constexpr int kFacturasOtros = 45000;

// Also the sign that prepara has already run.
QTemporaryDir *g_carpeta = nullptr;
// The floors' own read-only connection. It points at the small company until mostrador closes it
// and opens the large one.
sqlite3 *g_plano = nullptr;
// The window shared by the browsing and tab measurements. Each one inherits the position, order
// and tab that the last one left, so it must set its own starting point.
frmClientes *g_ventana = nullptr;

// Names out of code order, so that the name order walks another path than the code order.
QString razon_social(int i) { return QStringLiteral("Cliente %1").arg(qint64(i) * 7919 % kClientes, 6, 10, QLatin1Char('0')); }

void abre_empresa(const QString &ruta);
void construye(const QString &ruta);

// VANTORESCA_MASTERS_BENCH_FILE names a copy of the company kept for later runs (delete it to rebuild).
void prepara()
{
    // Called at the start of nearly every measurement; only the first call builds or opens
    // anything.
    if (g_carpeta)
        return;
    // This call sets g_carpeta, which the next statement reads, so the order matters.
    const QString ruta = carpeta_empresa_bench(g_carpeta, false);
    // The settings of the run live beside its company, never in the user's file.
    qputenv("VANTORESCA_SETTINGS_DIR", QFile::encodeName(g_carpeta->path()));
    empresa_guardada_bench(ruta, "VANTORESCA_MASTERS_BENCH_FILE", construye);
    abre_empresa(ruta);
}

// Opens two ways into the same file: the shared database for the window and a plain read-only
// handle for the floors.
void abre_empresa(const QString &ruta)
{
    db::setSharedFile(ruta);
    mensajes_prueba::activa();
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &g_plano, SQLITE_OPEN_READONLY, nullptr);
}

// Builds the company through a connection of its own, which it closes at the end, before
// abre_empresa opens the file.
void construye(const QString &ruta)
{
    auto d = db::Database::open(ruta, db::OpenMode::Create);
    schema::crea_estructura_empresa(*d);
    // One transaction for the whole load. Without it each of the several hundred thousand inserts
    // would be committed on its own.
    d->begin();
    // Leaves only the customers inserted below, so that codes run from 1 to kClientes with no gaps
    // and the first in code order is customer 1.
    d->execute(QStringLiteral("DELETE FROM \"Clientes\""));
    for (int i = 1; i <= kClientes; ++i)
        d->execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)"), {i, razon_social(i)});
    const QDate inicio(2015, 1, 1);
    // An invoice has two lines of 2 × 10, so 40 net and 48.4 with IVA at 21, which is the amount
    // of its paid receipt. The receipt takes the invoice's number and date.
    auto factura = [&](int n, int cliente, const QDate &f) {
        d->execute(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Moneda\") VALUES (?, ?, ?, 2)"),
                   {n, f, cliente});
        for (int l = 1; l <= 2; ++l)
            d->execute(QStringLiteral("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"IVA\") "
                                      "VALUES (?, ?, 'A1', 2, 10, 21)"),
                       {n, l});
        d->execute(QStringLiteral("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Importe\", \"Moneda\", \"Estado\", \"Vencimiento\") "
                                  "VALUES (?, ?, 48.4, 2, 'Pagado', ?)"),
                   {n, cliente, f});
    };
    // The busy customer's invoices interleaved with the others', as they would be numbered.
    int n = 0;
    // Dates rise with the number, about 14 invoices a day. The product comes before the integer
    // division: k = 49,999 gives day 3,649, near the end of 2024.
    for (int k = 0; k < kFacturasCliente + kFacturasOtros; ++k) {
        const QDate f = inicio.addDays(k * 3650 / (kFacturasCliente + kFacturasOtros));
        // k = 0, 10, 20 and so on go to customer 1, the rest to codes from 2 up: k = 1 goes to
        // customer 3. The modulus needs at least two customers.
        factura(++n, k % 10 == 0 ? 1 : 2 + k % (kClientes - 1), f);
    }
    for (int t = 1; t <= kTicketsCliente; ++t) {
        // A ticket about every seven days: t = 1 falls on day 7 and t = 500 on day 3,650.
        const QDate f = inicio.addDays(t * 3650 / kTicketsCliente);
        d->execute(QStringLiteral("INSERT INTO \"Cabecera Tickets de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Moneda\", \"Entrega\") "
                                  "VALUES (?, ?, 1, 2, 30)"),
                   {t, f});
        d->execute(QStringLiteral("INSERT INTO \"Lineas Tickets de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"IVA\") "
                                  "VALUES (?, 1, 'A1', 1, 24.2, 21)"),
                   {t});
    }
    d->commit();
    d->close();
}

// What the event loop does after a step: paint, then the deferred deletes.
void bucle()
{
    QApplication::processEvents();
    // Called by itself, outside a running event loop, processEvents leaves deferred deletes
    // waiting. Without this line deleted objects would pile up over the iterations.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window shown on customer 1 (the first in code order), for the tab measurements.
frmClientes &ventana()
{
    // Built on first use and kept, so the cost of opening falls outside the loops that use it.
    // After mostrador has run, a new window here would open on the large company.
    prepara();
    if (!g_ventana) {
        g_ventana = new frmClientes;
        g_ventana->show();
        bucle();
    }
    return *g_ventana;
}

// ---- the plain SQLite floor ----

// Runs sql with the integer parameters and reads every column of every row; the rows read.
qint64 plano(const char *sql, std::initializer_list<qint64> p = {})
{
    sqlite3_stmt *st = nullptr;
    // A statement that can't be prepared stops the whole run, since a floor that read nothing
    // would look very fast.
    if (sqlite3_prepare_v2(g_plano, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "suelo: %s\n", sqlite3_errmsg(g_plano));
        std::abort();
    }
    int i = 0;
    // SQLite numbers its parameters from 1, hence the increment before use.
    for (qint64 v : p)
        sqlite3_bind_int64(st, ++i, v);
    qint64 filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++filas;
        // Asking for each value as text makes SQLite decode it and convert numbers, and
        // DoNotOptimize keeps the compiler from dropping the call.
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_finalize(st);
    return filas;
}

// ---- the window ----

// Built, shown, loaded on the last customer and painted; closing it is not timed.
void Abrir(benchmark::State &state)
{
    prepara();
    // Each iteration makes a window of its own and leaves the shared one alone. The event loop
    // runs inside the timed part so that painting counts.
    for (auto _ : state) {
        auto *v = new frmClientes;
        v->show();
        bucle();
        benchmark::DoNotOptimize(v->texto(0));
        // The clock is stopped for the destructor and for the deletes it leaves pending, which are
        // drained before the next window is built.
        state.PauseTiming();
        delete v;
        bucle();
        state.ResumeTiming();
    }
}

void AbrirSuelo(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        benchmark::DoNotOptimize(plano("SELECT * FROM \"Clientes\" ORDER BY \"Codigo\" DESC LIMIT 1"));
    }
}

// One step back per iteration from the last customer, in code or in name order.
void Anterior(benchmark::State &state, bool por_nombre)
{
    frmClientes &v = ventana();
    // The order is chosen before going to the last record, so that the walk starts at the end of
    // that order.
    v.boton(por_nombre ? QStringLiteral("orden nombre") : QStringLiteral("orden codigo"))->trigger();
    v.ultimo();
    for (auto _ : state) {
        v.anterior();
        bucle();
        benchmark::DoNotOptimize(v.texto(0));
    }
    // The window is shared, so it goes back to code order for the measurements that follow.
    v.boton(QStringLiteral("orden codigo"))->trigger();
}

void AnteriorSuelo(benchmark::State &state, bool por_nombre)
{
    prepara();
    // "~" comes after every letter in ASCII, so the first search by name starts beyond the last
    // customer. By code the same is done with kClientes + 1, and fila = 0 means that no row has
    // been read yet.
    QString nombre = QStringLiteral("~");
    qint64 codigo = kClientes + 1, fila = 0;
    sqlite3_stmt *st = nullptr;
    for (auto _ : state) {
        const char *sql = por_nombre
            ? "SELECT rowid, * FROM \"Clientes\" WHERE (\"Razon Social\", rowid) < (?, ?) ORDER BY \"Razon Social\" DESC, rowid DESC LIMIT 1"
            : "SELECT rowid, * FROM \"Clientes\" WHERE \"Codigo\" < ? ORDER BY \"Codigo\" DESC LIMIT 1";
        // Prepared and finalized on each step, so the floor includes the cost of compiling the
        // statement.
        sqlite3_prepare_v2(g_plano, sql, -1, &st, nullptr);
        const QByteArray n = nombre.toUtf8();
        if (por_nombre) {
            sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            // The rowid breaks ties between equal names. With no row read yet, ten times the
            // number of customers stands above any rowid in the table.
            sqlite3_bind_int64(st, 2, fila == 0 ? kClientes * 10 : fila);
        } else {
            sqlite3_bind_int64(st, 1, codigo);
        }
        // The row found gives the keys for the next search. When none is left the keys stay as
        // they are, and further iterations time a search that finds nothing.
        if (sqlite3_step(st) == SQLITE_ROW) {
            // The statement selects rowid before the table's columns, so the code is column 1 and
            // the name column 2.
            fila = sqlite3_column_int64(st, 0);
            codigo = sqlite3_column_int64(st, 1);
            nombre = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        }
        sqlite3_finalize(st);
    }
}

// One step forward per iteration from the first customer.
void Siguiente(benchmark::State &state)
{
    frmClientes &v = ventana();
    // Moves to the start outside the timed loop, wherever the previous measurement left the shared
    // window.
    v.primero();
    for (auto _ : state) {
        v.siguiente();
        bucle();
        benchmark::DoNotOptimize(v.texto(0));
    }
}

void SiguienteSuelo(benchmark::State &state)
{
    prepara();
    // Below the first code, so the first search finds customer 1.
    qint64 codigo = 0;
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(g_plano, "SELECT * FROM \"Clientes\" WHERE \"Codigo\" > ? ORDER BY \"Codigo\" LIMIT 1", -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, codigo);
        if (sqlite3_step(st) == SQLITE_ROW) {
            // There is no rowid in this SELECT, so the code is column 0, unlike in AnteriorSuelo.
            codigo = sqlite3_column_int64(st, 0);
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        }
        sqlite3_finalize(st);
    }
}

// One step forward per iteration with every tab present and each filled once before: a move empties
// the activity tabs and computes none of them, hidden or shown (each computes when asked, F5).
void SiguienteConPestanas(benchmark::State &state, bool en_estadisticas)
{
    frmClientes &v = ventana();
    v.primero();
    // All three tabs are filled before the loop; otherwise the check after it would find empty
    // lists even if moving never emptied them.
    v.estadisticas->muestra_estadisticas();
    v.acumulados->muestra_acumulados();
    v.documentos->carga_documentos();
    // Chooses which tab is in view while moving: the statistics, which could be tempted to compute
    // because it is visible, or the first one.
    v.tabFichero()->setCurrentWidget(en_estadisticas ? static_cast<QWidget *>(v.estadisticas) : v.tabFichero()->widget(0));
    bucle();
    for (auto _ : state) {
        v.siguiente();
        bucle();
        benchmark::DoNotOptimize(v.texto(0));
    }
    // The last move must have left the three lists empty. A single row in any of them means a tab
    // was computed, and the measurement is marked as an error.
    if (v.estadisticas->lvEstadisticas->topLevelItemCount() != 0 || v.acumulados->lvAcumulados->topLevelItemCount() != 0
        || v.documentos->lvDocumentos->topLevelItemCount() != 0)
        state.SkipWithError("una pestaña se calculó al moverse");
    // Back to the first tab, so that later measurements on the shared window don't carry the cost
    // of painting this one.
    v.tabFichero()->setCurrentIndex(0);
    bucle();
}

// First then last: two moves per iteration.
void PrimeroUltimo(benchmark::State &state)
{
    frmClientes &v = ventana();
    for (auto _ : state) {
        v.primero();
        bucle();
        v.ultimo();
        bucle();
        benchmark::DoNotOptimize(v.texto(0));
    }
}

void PrimeroUltimoSuelo(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        benchmark::DoNotOptimize(plano("SELECT * FROM \"Clientes\" ORDER BY \"Codigo\" LIMIT 1"));
        benchmark::DoNotOptimize(plano("SELECT * FROM \"Clientes\" ORDER BY \"Codigo\" DESC LIMIT 1"));
    }
}

// ---- the activity tabs of customer 1, as F5 fills them (painted) ----

void muestra_pestana(frmClientes &v, QWidget *pestana)
{
    // Selects the customer and brings the tab into view before the clock starts, so the loop times
    // only the filling and its painting.
    v.primero();
    v.tabFichero()->setCurrentWidget(pestana);
    bucle();
}

void Estadisticas(benchmark::State &state)
{
    frmClientes &v = ventana();
    muestra_pestana(v, v.estadisticas);
    for (auto _ : state) {
        v.estadisticas->muestra_estadisticas();
        bucle();
    }
    // "Nº Total Facturas" and "Nº Total Recibos" of customer 1.
    const QTreeWidget *l = v.estadisticas->lvEstadisticas;
    // The count is tested first, so rows 4 and 6 exist when they are read. The dots are removed
    // because the window may group thousands: "5.000" must equal 5000. Each invoice has one paid
    // receipt, so both rows show the same number.
    if (l->topLevelItemCount() < 8 || l->topLevelItem(4)->text(1).remove(QLatin1Char('.')) != QString::number(kFacturasCliente)
        || l->topLevelItem(6)->text(1).remove(QLatin1Char('.')) != QString::number(kFacturasCliente))
        state.SkipWithError("estadísticas incorrectas");
}

frmClientes &mostrador();

// The floor of a tab: the queries the tab runs (the party's rows, their documents' headers and
// lines), a plain total per document from its lines, and the same rows built into a list.
struct FilaSuelo {
    qint64 numero;
    QString fecha;
    double importe, entrega;
};

// Works in two passes: first a total per document from its lines, then the list of documents that
// picks those totals up. Receipts (coleccion) carry their own amount and skip the first pass.
std::vector<FilaSuelo> filas_suelo(const char *tabla, const char *numero, const char *fecha, bool coleccion, bool entrega,
                                   bool pagados, qint64 cliente)
{
    std::vector<FilaSuelo> r;
    std::unordered_map<qint64, double> totales;
    const std::string t(tabla);
    if (!coleccion) {
        // Drops the nine characters of "Cabecera " so that "Cabecera Facturas de Venta" gives
        // "Facturas de Venta", the ending of the lines table. Each entry of kTiposSuelo that isn't
        // a collection has that prefix.
        const std::string tipo = t.substr(9);
        const std::string sub = "SELECT \"Numero\" FROM \"" + t + "\" WHERE \"Cliente\" = ?1";
        sqlite3_stmt *st = nullptr;
        const std::string cab = "SELECT \"Numero\", \"Moneda\", \"Descuento PP\" FROM \"" + t + "\" WHERE \"Numero\" IN (" + sub + ")";
        // The headers are read before the lines because the line loop needs each document's
        // discount.
        sqlite3_prepare_v2(g_plano, cab.c_str(), -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, cliente);
        std::unordered_map<qint64, double> dto;
        while (sqlite3_step(st) == SQLITE_ROW)
            dto[sqlite3_column_int64(st, 0)] = sqlite3_column_double(st, 2);
        sqlite3_finalize(st);
        const std::string lin = "SELECT \"Numero\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\" FROM \"Lineas " + tipo
                                + "\" WHERE \"Numero\" IN (" + sub + ") ORDER BY \"Numero\", \"Linea\"";
        sqlite3_prepare_v2(g_plano, lin.c_str(), -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, cliente);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const double neto = sqlite3_column_double(st, 2) * sqlite3_column_double(st, 3) * (1 - sqlite3_column_double(st, 4) / 100);
            const qint64 n = sqlite3_column_int64(st, 0);
            // The line's net is reduced by the header's discount and then raised by IVA plus RE. A
            // net of 20 with 2 % off and IVA at 21 adds 20 × 0.98 × 1.21 = 23.716.
            totales[n] += neto * (1 - dto[n] / 100) * (1 + (sqlite3_column_double(st, 5) + sqlite3_column_double(st, 6)) / 100);
        }
        sqlite3_finalize(st);
    }
    std::string sql = std::string("SELECT \"") + numero + "\", substr(\"" + fecha + "\", 1, 10)";
    // The third column is either the receipt's amount or the ticket's payment, and both are read
    // below as column 2, so the two flags must not be set together.
    if (coleccion)
        sql += ", \"Importe\"";
    else if (entrega)
        sql += ", \"Entrega\"";
    sql += " FROM \"" + t + "\" WHERE \"Cliente\" = ?";
    if (pagados)
        sql += " AND \"Estado\" = 'Pagado'";
    sql += std::string(" ORDER BY \"") + numero + "\" DESC";
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(g_plano, sql.c_str(), -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, cliente);
    while (sqlite3_step(st) == SQLITE_ROW) {
        FilaSuelo f;
        f.numero = sqlite3_column_int64(st, 0);
        f.fecha = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        // Rounded to cents once per document, after its lines are added, not line by line. A
        // document with no lines has no entry in totales and gets 0.
        f.importe = coleccion ? sqlite3_column_double(st, 2) : std::round(totales[f.numero] * 100) / 100;
        f.entrega = entrega ? sqlite3_column_double(st, 2) : 0;
        r.push_back(f);
    }
    sqlite3_finalize(st);
    return r;
}

// Describes one kind of document: its table, the columns for its number and date, whether it has
// its own amount, and whether it records a payment.
struct TipoSuelo {
    const char *tipo, *tabla, *numero, *fecha;
    bool coleccion, entrega;
};
// The floors below choose by position: 0 for tickets, 5 for invoices and 6 for receipts. Moving an
// entry changes what they add up.
const TipoSuelo kTiposSuelo[] = {
    {"Tickets de Venta", "Cabecera Tickets de Venta", "Numero", "Fecha", false, true},
    {"Presupuestos de Venta", "Cabecera Presupuestos de Venta", "Numero", "Fecha", false, false},
    {"Facturas ProForma", "Cabecera Facturas ProForma", "Numero", "Fecha", false, false},
    {"Pedidos de Clientes", "Cabecera Pedidos de Clientes", "Numero", "Fecha", false, false},
    {"Albaranes de Venta", "Cabecera Albaranes de Venta", "Numero", "Fecha", false, false},
    {"Facturas de Venta", "Cabecera Facturas de Venta", "Numero", "Fecha", false, false},
    {"Recibos de Clientes", "Recibos de Clientes", "Numero Recibo", "Vencimiento", true, false},
};

// Takes the parts by position, so it needs yyyy-mm-dd: "2026-03-02" becomes "02-03-2026".
QString dmy(const QString &iso) { return iso.mid(8, 2) + QLatin1Char('-') + iso.mid(5, 2) + QLatin1Char('-') + iso.left(4); }
QString dinero(double v) { return QString::number(v, 'f', 2); }

// The item is made without a parent; the list that later receives it through addTopLevelItems owns
// and deletes it.
QTreeWidgetItem *fila_lista(const QStringList &textos)
{
    auto *it = new QTreeWidgetItem(textos);
    for (int c = 1; c < int(textos.size()); ++c)
        it->setTextAlignment(c, Qt::AlignRight);
    return it;
}

void EstadisticasSuelo(benchmark::State &state, qint64 cliente)
{
    // Customer 0 is measured on the large company, so mostrador must have switched g_plano to it
    // before the first query.
    if (cliente == 0)
        mostrador();
    else
        prepara();
    // The list is never shown, so the floor pays for building the rows but not for painting them.
    QTreeWidget lista;
    lista.setColumnCount(2);
    for (auto _ : state) {
        // Deletes the items of the previous iteration, so each one builds the whole list again.
        lista.clear();
        QList<QTreeWidgetItem *> items;
        double saldo = 0;
        for (int k : {0, 5, 6}) {
            const TipoSuelo &t = kTiposSuelo[k];
            // The collection flag is passed a second time as the filter on paid documents, so only
            // receipts are limited to 'Pagado'.
            const auto filas = filas_suelo(t.tabla, t.numero, t.fecha, t.coleccion, t.entrega, t.coleccion, cliente);
            double suma = 0, entregas = 0;
            const FilaSuelo *ultima = nullptr, *primera = nullptr;
            for (const FilaSuelo &f : filas) {
                suma += f.importe;
                entregas += f.entrega;
                // Dates in yyyy-mm-dd order compare correctly as text. Rows come with the highest
                // number first and the comparison is strict, so among documents of the same day
                // the highest number wins, here and for the earliest date.
                if (!ultima || f.fecha > ultima->fecha)
                    ultima = &f;
                if (!primera || f.fecha < primera->fecha)
                    primera = &f;
            }
            // Documents add what is still owed and receipts take away: a ticket of 100 with 30
            // paid adds 70, and a receipt of 50 subtracts 50.
            saldo += t.coleccion ? -suma : suma - entregas;
            items << fila_lista({QStringLiteral("Nº Total"), QString::number(filas.size())}) << fila_lista({QStringLiteral("Importe Total"), dinero(suma)});
            if (t.entrega)
                items << fila_lista({QStringLiteral("Importe Cobrado"), dinero(entregas)});
            // Only the invoices give first and last dates. With no invoices both pointers are null
            // and the four rows are left out.
            if (k == 5 && ultima)
                items << fila_lista({QStringLiteral("Fecha Ultima"), dmy(ultima->fecha)}) << fila_lista({QStringLiteral("Importe Ultima"), dinero(ultima->importe)})
                      << fila_lista({QStringLiteral("Fecha Primera"), dmy(primera->fecha)}) << fila_lista({QStringLiteral("Importe Primera"), dinero(primera->importe)});
        }
        // The balance is known only after the three kinds are added, but it heads the list.
        items.prepend(fila_lista({QStringLiteral("Saldo Actual"), dinero(saldo)}));
        lista.addTopLevelItems(items);
        benchmark::DoNotOptimize(lista.topLevelItemCount());
    }
}

void AcumuladosSuelo(benchmark::State &state, qint64 cliente)
{
    if (cliente == 0)
        mostrador();
    else
        prepara();
    QTreeWidget lista;
    // The month, then a count and an amount for each of tickets, invoices and receipts.
    lista.setColumnCount(7);
    const QDate hoy = QDate::currentDate();
    for (auto _ : state) {
        lista.clear();
        // Keyed by "yyyy-MM". Each kind s keeps its count at 2s and its amount at 2s + 1, so
        // invoices use 1 × 2 = 2 and 3. A month met for the first time starts with six zeros.
        std::map<QString, std::array<double, 6>> meses;
        QString primero = hoy.toString(Qt::ISODate).left(7);
        int s = 0;
        for (int k : {0, 5, 6}) {
            const TipoSuelo &t = kTiposSuelo[k];
            for (const FilaSuelo &f : filas_suelo(t.tabla, t.numero, t.fecha, t.coleccion, false, t.coleccion, cliente)) {
                auto &m = meses[f.fecha.left(7)];
                m[size_t(2 * s)] += 1;
                m[size_t(2 * s + 1)] += f.importe;
                // Only tickets and invoices can move the first month back; receipts count in their
                // month but don't lengthen the list.
                if (!t.coleccion && f.fecha.left(7) < primero)
                    primero = f.fecha.left(7);
            }
            ++s;
        }
        QList<QTreeWidgetItem *> items;
        const QLocale es(QLocale::Spanish, QLocale::Spain);
        // Goes through each month up to the current one, with or without documents, and empty
        // months come out as zeros. Starting on day 1 keeps the current month in, whatever today's
        // day is.
        for (QDate d = QDate::fromString(primero + QStringLiteral("-01"), Qt::ISODate); d <= hoy; d = d.addMonths(1)) {
            const auto &m = meses[d.toString(Qt::ISODate).left(7)];
            QStringList textos{es.monthName(d.month()) + QLatin1Char(' ') + QString::number(d.year())};
            // Odd positions are amounts with two decimals and even ones are plain counts.
            for (int c = 0; c < 6; ++c)
                textos << (c % 2 ? dinero(m[size_t(c)]) : QString::number(m[size_t(c)]));
            items << fila_lista(textos);
        }
        lista.addTopLevelItems(items);
        benchmark::DoNotOptimize(lista.topLevelItemCount());
    }
}

void Acumulados(benchmark::State &state)
{
    frmClientes &v = ventana();
    muestra_pestana(v, v.acumulados);
    for (auto _ : state) {
        v.acumulados->muestra_acumulados();
        bucle();
    }
    // The first invoice of customer 1 is dated 1 January 2015 and the last ones fall in December
    // 2024, so a row for each month gives at least 120.
    if (v.acumulados->lvAcumulados->topLevelItemCount() < 120)
        state.SkipWithError("faltan meses");
}

// The documents tab lists a page of rows and adds the balance up apart: pestana_documentos_bench
// measures its first screen and whole balance beside floors replayed from what it runs.

// ---- the counter customer of the large company ----

QTemporaryDir *g_grande = nullptr;
// Kept once built; mostrador uses it as the sign that the large company is already open.
frmClientes *g_mostrador = nullptr;

// The window on the large company, shown on customer 0 (the first in code order).
frmClientes &mostrador()
{
    // The switch to the large company is made once and is not undone, so measurements on the small
    // company must run before the first call.
    if (g_mostrador)
        return *g_mostrador;
    // Needed even if nothing has run yet: it sets the settings folder and opens the g_plano that
    // is closed below.
    prepara();
    // The window on the small company goes first, with its pending deletes, so that it is gone
    // before its shared database is closed.
    delete g_ventana;
    g_ventana = nullptr;
    bucle();
    g_grande = new QTemporaryDir;
    // The name must match G.FicheroEmpresa below, which together with G.CarpetaPrograma leads to
    // this same file.
    const QString ruta = g_grande->filePath(QStringLiteral("02.MDB"));
    empresa_guardada_bench(ruta, "VANTORESCA_MASTERS_BENCH_LARGE",
                           [](const QString &r) { generador::escribe_empresa(r, generador::Tamano::grande(), 1); });
    db::closeShared();
    sqlite3_close(g_plano);
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &g_plano, SQLITE_OPEN_READONLY, nullptr);
    G.CarpetaPrograma = g_grande->path();
    G.FicheroEmpresa = QStringLiteral("02.MDB");
    db::setSharedFile(ruta);
    // Created only after the globals and the shared file point at the large company, so that it
    // loads from there.
    g_mostrador = new frmClientes;
    g_mostrador->show();
    bucle();
    g_mostrador->primero();
    bucle();
    return *g_mostrador;
}

// pestana is 0 for the statistics and any other value for the monthly totals. The tab is brought
// into view and painted before the timing starts.
void Mostrador(benchmark::State &state, int pestana)
{
    frmClientes &v = mostrador();
    v.tabFichero()->setCurrentWidget(pestana == 0 ? static_cast<QWidget *>(v.estadisticas) : static_cast<QWidget *>(v.acumulados));
    bucle();
    for (auto _ : state) {
        if (pestana == 0)
            v.estadisticas->muestra_estadisticas();
        else
            v.acumulados->muestra_acumulados();
        bucle();
    }
}

// Each measurement and its floor.
const MedidaMs kPares[] = {
    {"Abrir la ventana", "Ventana/Abrir", "Suelo/Abrir"},
    {"Anterior (código)", "Ventana/AnteriorCodigo", "Suelo/AnteriorCodigo"},
    {"Anterior (nombre)", "Ventana/AnteriorNombre", "Suelo/AnteriorNombre"},
    {"Siguiente", "Ventana/Siguiente", "Suelo/Siguiente"},
    {"Siguiente, pestañas", "Ventana/SiguienteConPestanas", "Suelo/Siguiente"},
    {"Siguiente, en Estad.", "Ventana/SiguienteEnEstadisticas", "Suelo/Siguiente"},
    {"Primero + último", "Ventana/PrimeroUltimo", "Suelo/PrimeroUltimo"},
    {"Pestaña Estadísticas", "Ventana/Estadisticas", "Suelo/Estadisticas"},
    {"Pestaña Acumulados", "Ventana/Acumulados", "Suelo/Acumulados"},
};

// The order of registration is the order in which Google Benchmark normally runs them. Those on
// the counter customer come last because they replace the company that the others use.
void registra()
{
    auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark("Ventana/Abrir", Abrir));
    ms(benchmark::RegisterBenchmark("Suelo/Abrir", AbrirSuelo));
    benchmark::RegisterBenchmark("Ventana/AnteriorCodigo", Anterior, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Suelo/AnteriorCodigo", AnteriorSuelo, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Ventana/AnteriorNombre", Anterior, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Suelo/AnteriorNombre", AnteriorSuelo, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Ventana/Siguiente", Siguiente)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Suelo/Siguiente", SiguienteSuelo)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Ventana/SiguienteConPestanas", SiguienteConPestanas, false)->Unit(benchmark::kMicrosecond);
    // The same function as the one above with the statistics tab in view; kPares sets both beside
    // the plain floor of Siguiente.
    benchmark::RegisterBenchmark("Ventana/SiguienteEnEstadisticas", SiguienteConPestanas, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Ventana/PrimeroUltimo", PrimeroUltimo)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Suelo/PrimeroUltimo", PrimeroUltimoSuelo)->Unit(benchmark::kMicrosecond);
    ms(benchmark::RegisterBenchmark("Ventana/Estadisticas", Estadisticas));
    ms(benchmark::RegisterBenchmark("Suelo/Estadisticas", EstadisticasSuelo, 1));
    ms(benchmark::RegisterBenchmark("Ventana/Acumulados", Acumulados));
    ms(benchmark::RegisterBenchmark("Suelo/Acumulados", AcumuladosSuelo, 1));
    // A fixed three iterations, instead of a number found by calibration. The second value of each
    // pair is the tab that Mostrador fills.
    for (const auto &[nombre, pestana] : {std::pair{"Mostrador/Estadisticas", 0}, std::pair{"Mostrador/Acumulados", 1}})
        ms(benchmark::RegisterBenchmark(nombre, Mostrador, pestana)->Iterations(3));
    ms(benchmark::RegisterBenchmark("SueloMostrador/Estadisticas", EstadisticasSuelo, 0)->Iterations(3));
    ms(benchmark::RegisterBenchmark("SueloMostrador/Acumulados", AcumuladosSuelo, 0)->Iterations(3));
}


void resumen(const InformeMs &informe)
{
    informe.imprime(kPares, "Ventana (ms)");
    // Looks up by prefix because Google Benchmark adds "/iterations:3" to names with a fixed
    // count. lower_bound gives the first name not below the prefix, rfind at 0 confirms that it
    // starts with it, and -1 means it was not run.
    auto busca = [&](const std::string &p) {
        const auto c = informe.ms.lower_bound(p);
        return c != informe.ms.end() && c->first.rfind(p, 0) == 0 ? c->second : -1.0;
    };
    std::printf("\n%-24s %14s %14s %10s %12s\n", "Cliente 0 (mostrador)", "Ventana (ms)", "Suelo (ms)", "Ratio", "Límite (ms)");
    for (const char *p : {"Estadisticas", "Acumulados"}) {
        const double c = busca(std::string("Mostrador/") + p), s = busca(std::string("SueloMostrador/") + p);
        // A measurement that was not run, for example because of a filter, prints no line. Without
        // a floor the ratio is 0.0. With 620 ms against 124 it prints 5.0x and, being over 500,
        // "(excede)".
        if (c >= 0)
            std::printf("%-24s %14.3f %14.3f %9.1fx %12.3f%s\n", p, c, s, s > 0 ? c / s : 0.0, 500.0, c < 500.0 ? "" : "  (excede)");
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the QApplication is built, so this must be set before it; the run
    // then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings are read and written in a folder of the run, never the user's.
    QTemporaryDir ajustes;
    // Covers the time until prepara points the variable at the company's folder. The folder is
    // declared before the application and so outlives it.
    qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toUtf8());
    QApplication app(argc, argv);
    // Takes the benchmark's own options out of the arguments; it must come before the runs so that
    // filters apply.
    benchmark::Initialize(&argc, argv);
    registra();
    InformeMs informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    resumen(informe);
    // The windows go first, while the application and the shared database still exist. Both
    // connections are closed next, and only then are the folders holding their files removed.
    // Deleting a null pointer is harmless, so a filtered run ends in the same way.
    delete g_ventana;
    delete g_mostrador;
    if (g_plano)
        sqlite3_close(g_plano);
    db::closeShared();
    delete g_carpeta;
    delete g_grande;
    return 0;
}
