// Database layer against plain SQLite on a table of a million articles: opening a table
// recordset, a seek, and walking 1,000 rows in index order; then a walk of the whole table
// with its memory.
//
// The table is built once in the temporary folder and kept for later runs
// (VANTORESCA_DB_BENCH_FILE names another file; delete it to rebuild).
#include "platform/db/cursor.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <string>

namespace {

// Also the test of whether a kept table is complete, so changing it makes prepareData rebuild the
// file.
constexpr int kRows = 1000000;
constexpr int kWalk = 1000;
// rowid comes first, which shifts every field by one against the recordset: readPlain takes
// columns 2 and 4 where readLayer takes fields 1 and 3.
const char *kColumns = "rowid, \"Referencia\", \"Descripcion\", \"Familia\", \"Stock\", \"PVP 1\", \"Fecha Alta\", \"Activo\"";

QString g_path;
std::shared_ptr<db::Database> g_db;
sqlite3 *g_plain = nullptr;   // a connection of its own, for the plain SQLite side

// Padding with zeros to seven digits makes text order equal number order: 42 becomes R0000042. The
// walks rely on this to start at a key and meet the following numbers.
QString reference(int n) { return QStringLiteral("R%1").arg(n, 7, 10, QLatin1Char('0')); }

// The result lies between 0 and kRows - 1, and every one of those references is in the table, so
// the seeks look for keys that exist.
int randomKey() { return int(QRandomGenerator::global()->bounded(kRows)); }

void buildTable(const QString &path)
{
    // A file that failed the check in prepareData may still be there, so the table starts from
    // nothing.
    QFile::remove(path);
    auto d = db::Database::open(path, db::OpenMode::Create);
    d->createTable({"Articulos",
                    {db::text("Referencia", 20), db::text("Descripcion", 50), db::text("Familia", 10),
                     db::double_("Stock"), db::currency("PVP 1"), db::dateTime("Fecha Alta"), db::boolean("Activo")},
                    {{"PrimaryKey", {"Referencia"}, true, true}, {"Familia", {"Familia", "Referencia"}}}});
    // Rows go in out of key order, so the rowid order is not the index order.
    std::vector<int> keys(kRows);
    // Fills the keys with 0 to 999999, then shuffles them from the end, swapping each place with a
    // random one at or before it. Every key stays in the list exactly once.
    std::iota(keys.begin(), keys.end(), 0);
    for (int i = kRows - 1; i > 0; --i)
        std::swap(keys[size_t(i)], keys[size_t(QRandomGenerator::global()->bounded(i + 1))]);
    // All the rows go in under one transaction. If the build is interrupted, none of them stay,
    // and the next run finds the table short and rebuilds it.
    d->begin();
    db::Cursor insert(*d, QStringLiteral("INSERT INTO Articulos VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kRows; ++i) {
        const int k = keys[size_t(i)];
        // Every value follows from the key, not from the insertion order. Key 1234 gives family
        // F234, stock 234, price 12.34 and an active article.
        insert.reset({reference(k), QStringLiteral("Artículo número %1 de la familia %2").arg(k).arg(k % 500),
                      QStringLiteral("F%1").arg(k % 500, 3, 10, QLatin1Char('0')), double(k % 1000),
                      (k % 10000) / 100.0, QDate(2020, 1, 1).addDays(k % 1500), k % 3 != 0});
        insert.run();
    }
    d->commit();
    d->close();
}

void prepareData()
{
    g_path = qEnvironmentVariable("VANTORESCA_DB_BENCH_FILE",
                                  QDir::temp().filePath(QStringLiteral("vantoresca_db_bench_1M.MDB")));
    bool ready = false;
    if (QFile::exists(g_path)) {
        try {
            // Rows are only ever inserted, so the highest rowid equals the row count and is found
            // without scanning the table. An empty table gives 0, and a file that can't be read as
            // this database throws; both lead to a rebuild.
            ready = db::Database::open(g_path)->scalar("SELECT max(rowid) FROM Articulos").toInt() == kRows;
        } catch (const db::Error &) {
        }
    }
    if (!ready) {
        std::printf("Building %d rows in %s ...\n", kRows, qPrintable(g_path));
        const auto t0 = std::chrono::steady_clock::now();
        buildTable(g_path);
        std::printf("built in %.1f s\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    // Both connections are opened only now, because buildTable deletes and recreates the file.
    g_db = db::Database::open(g_path);
    sqlite3_open_v2(g_path.toUtf8().constData(), &g_plain, SQLITE_OPEN_READWRITE, nullptr);
}

// Returns null after printing the error if the SQL can't be prepared. The caller owns the
// statement and finalizes it.
sqlite3_stmt *plainStatement(const std::string &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(g_plain, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(g_plain));
    return st;
}

// What the caller of either side gets from a row: the description as text and the stock.
struct Read {
    QString description;
    double stock = 0;
};

void readPlain(sqlite3_stmt *st, Read &r)
{
    // Copies the text into the QString, as SQLite's own buffer is valid only until the statement
    // is stepped or reset.
    r.description = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)),
                                      sqlite3_column_bytes(st, 2));
    r.stock = sqlite3_column_double(st, 4);
}

void readLayer(db::TableRecordset &rs, Read &r)
{
    r.description = rs.value(1).toString();
    r.stock = rs.value(3).toDouble();
}

// ---- opening a table recordset: standing on its first record and reading it ----

void BM_Layer_OpenTable(benchmark::State &state)
{
    Read r;
    for (auto _ : state) {
        // The recordset is created and destroyed inside the loop, so the time covers opening,
        // reading and letting go of it.
        auto rs = g_db->openTable(QStringLiteral("Articulos"));
        readLayer(*rs, r);
        benchmark::DoNotOptimize(r);
    }
}

void BM_Plain_OpenTable(benchmark::State &state)
{
    // Prepared once outside the loop, so the plain side's time holds the stepping and reading but
    // not the preparation.
    sqlite3_stmt *st = plainStatement(std::string("SELECT ") + kColumns
                                      + " FROM Articulos ORDER BY \"Referencia\", rowid LIMIT 1");
    Read r;
    for (auto _ : state) {
        sqlite3_step(st);
        readPlain(st, r);
        // Puts the statement back at its start. Without it the next step would report the end, as
        // LIMIT 1 leaves no second row.
        sqlite3_reset(st);
        benchmark::DoNotOptimize(r);
    }
    sqlite3_finalize(st);
}

// ---- a seek on the key ----

void BM_Layer_Seek(benchmark::State &state)
{
    // Opened before the loop, so only the seek and the read are timed, along with making the
    // random key, which the plain side does too.
    auto rs = g_db->openTable(QStringLiteral("Articulos"));
    Read r;
    for (auto _ : state) {
        if (rs->seek(db::SeekOp::Equal, {reference(randomKey())}))
            readLayer(*rs, r);
        benchmark::DoNotOptimize(r);
    }
}

void BM_Plain_Seek(benchmark::State &state)
{
    sqlite3_stmt *st = plainStatement(std::string("SELECT ") + kColumns
                                      + " FROM Articulos WHERE \"Referencia\" = ?1 ORDER BY \"Referencia\", rowid LIMIT 1");
    Read r;
    for (auto _ : state) {
        const QByteArray key = reference(randomKey()).toUtf8();
        // SQLITE_TRANSIENT makes SQLite keep its own copy of the key, since the byte array is gone
        // at the end of each iteration while the binding stays.
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            readPlain(st, r);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(r);
    }
    sqlite3_finalize(st);
}

// The lookup routines' way: open the table, seek its key, read, close.
void BM_Layer_OpenSeek(benchmark::State &state)
{
    Read r;
    for (auto _ : state) {
        auto rs = g_db->openTable(QStringLiteral("Articulos"));
        rs->setIndex(0);
        if (rs->seek(db::SeekOp::Equal, {reference(randomKey())}))
            readLayer(*rs, r);
        benchmark::DoNotOptimize(r);
    }
}

// Plain SQLite has no table to open, so its side is the same seek again and the ratio shows what
// opening through the layer adds.
void BM_Plain_OpenSeek(benchmark::State &state) { BM_Plain_Seek(state); }

// ---- walking 1,000 rows in index order from a key ----

void BM_Layer_Walk1000(benchmark::State &state)
{
    auto rs = g_db->openTable(QStringLiteral("Articulos"));
    Read r;
    for (auto _ : state) {
        // The start lies between 0 and 998999, so at least 1,000 rows follow it and every walk has
        // its full length. The item counts set after the loops depend on that.
        rs->seek(db::SeekOp::GreaterEqual, {reference(randomKey() % (kRows - kWalk))});
        for (int i = 0; i < kWalk && !rs->eof(); ++i) {
            readLayer(*rs, r);
            rs->moveNext();
        }
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * kWalk);
}

void BM_Plain_Walk1000(benchmark::State &state)
{
    // The limit stands in for the counter of the layer's loop, so both sides read the same number
    // of rows.
    sqlite3_stmt *st = plainStatement(std::string("SELECT ") + kColumns
                                      + " FROM Articulos WHERE \"Referencia\" >= ?1 ORDER BY \"Referencia\", rowid LIMIT "
                                      + std::to_string(kWalk));
    Read r;
    for (auto _ : state) {
        const QByteArray key = reference(randomKey() % (kRows - kWalk)).toUtf8();
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            readPlain(st, r);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(r);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * kWalk);
}

// The names matter: main pairs the results by putting BM_Layer_ and BM_Plain_ before the same
// operation name.
BENCHMARK(BM_Layer_OpenTable);
BENCHMARK(BM_Plain_OpenTable);
BENCHMARK(BM_Layer_Seek);
BENCHMARK(BM_Plain_Seek);
BENCHMARK(BM_Layer_OpenSeek);
BENCHMARK(BM_Plain_OpenSeek);
BENCHMARK(BM_Layer_Walk1000);
BENCHMARK(BM_Plain_Walk1000);

// Keeps each run's time so the pairs can be compared at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours are used only when the output goes to a terminal, so a redirected run has no escape
    // codes.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Takes single runs and skips aggregates such as means. Times are brought to nanoseconds,
        // so 2.5 microseconds is kept as 2500; with repetitions the last run of a name replaces
        // the earlier ones.
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration)
                times[r.benchmark_name()] = r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMillisecond ? 1e6
                                                                       : r.time_unit == benchmark::kMicrosecond ? 1e3
                                                                                                                  : 1.0);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;   // ns
};

// Finds the line that starts with the key and a colon, which keeps a longer name from matching.
// stol skips the blanks and stops before the unit; -1 means there was no such line.
long readStatusKb(const char *key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string k = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.compare(0, k.size(), k) == 0)
            return std::stol(line.substr(k.size()));
    return -1;
}

long maxRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void walkWholeTable()
{
    // Peak RSS from here on: /proc/self/clear_refs "5" resets VmHWM to the current RSS.
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    // The stream above closes at the end of its block, so the reset is written out before these
    // first readings are taken.
    const long rssBefore = readStatusKb("VmRSS");
    const long hwmBefore = readStatusKb("VmHWM");
    const long maxBefore = maxRssKb();
    const auto t0 = std::chrono::steady_clock::now();
    auto rs = g_db->openTable(QStringLiteral("Articulos"));
    qint64 rows = 0;
    double stock = 0;
    // On a complete table this visits 1,000,000 rows and sums the stock to 499500000, 1,000 rounds
    // of 0 to 999, so the printed figures also show whether a row was missed.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        stock += rs->value(3).toDouble();
        ++rows;
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const long hwmAfter = readStatusKb("VmHWM");
    const long maxAfter = maxRssKb();
    std::printf("\nWhole-table walk: %lld rows in %.2f s (%.0f rows/s), stock sum %.0f\n", static_cast<long long>(rows),
                secs, rows / secs, stock);
    // The limit is 50 MB above the memory held before the walk. Going over it changes only the
    // printed word, not the exit code.
    std::printf("  RSS before %ld KB, peak during walk (VmHWM) %ld KB: +%ld KB  [limit +51200 KB] %s\n", rssBefore,
                hwmAfter, hwmAfter - rssBefore, hwmAfter - rssBefore <= 51200 ? "OK" : "OVER");
    std::printf("  getrusage ru_maxrss before %ld KB, after %ld KB (process-wide peak; VmHWM reset from %ld KB)\n",
                maxBefore, maxAfter, hwmBefore);
}

} // namespace

int main(int argc, char **argv)
{
    // --no-walk leaves out the whole-table walk (for profiling the benchmarks alone).
    bool walk = true;
    // Takes the option out of argv before the benchmark library parses it, by moving the later
    // arguments down one place and shortening argc.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--no-walk") {
            walk = false;
            for (int j = i; j < argc - 1; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    prepareData();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-12s %14s %14s %8s\n", "operation", "layer (ns)", "sqlite (ns)", "ratio");
    for (const char *op : {"OpenTable", "Seek", "OpenSeek", "Walk1000"}) {
        const auto layer = reporter.times.find(std::string("BM_Layer_") + op);
        const auto plain = reporter.times.find(std::string("BM_Plain_") + op);
        // A filter on the command line may leave out one side or both; such a pair gets no row in
        // the table.
        if (layer == reporter.times.end() || plain == reporter.times.end())
            continue;
        // A ratio above 1 means the layer took longer than plain SQLite.
        std::printf("%-12s %14.0f %14.0f %7.2fx\n", op, layer->second, plain->second, layer->second / plain->second);
    }
    if (walk)
        walkWholeTable();

    g_db->close();
    sqlite3_close(g_plain);
    benchmark::Shutdown();
    return 0;
}
