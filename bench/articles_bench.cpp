// The figures of an article, a family, a zone, a machine and a machine type on a synthetic company
// of 100,000 document lines, beside the plain SQLite floor reading the same rows, as the F5 of their
// tabs asks them.
//
// The company comes from the generator (scale 10: 20,000 articles, 100,000 lines), with one line in
// five of every document type moved to its busiest article, so that article stands on some
// 20,000 lines. After the runs each measurement is printed beside its floor with the ratio.
#include "empresa_bench.h"
#include "par_bench.h"
#include "calculations/figuras.h"
#include "calculations/otra_empresa.h"
#include "generador.h"
#include "platform/db/database.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using namespace calculos;
using namespace servicios;

namespace {

// Stays null until prepara makes the folder, so it also tells prepara whether its work is done.
// main deletes it after the connections to the file inside are closed.
QTemporaryDir *g_carpeta = nullptr;
// A second, read-only connection to the same company file, which plano uses directly, so the
// floor's statements do not pass through the db layer being compared.
sqlite3 *g_plano = nullptr;
// The keys to ask for are picked by prepara from the company's own rows, and both sides of a pair
// use the same ones, so each measurement and its floor stand on the same documents.
QString g_articulo, g_maquina;
qint32 g_familia = 0, g_zona = 0, g_tipo_maquina = 0;
qint64 g_lineas = 0, g_lineas_articulo = 0;
// A fixed day instead of today's, so the months to add up are the same at every run. The floor's
// range in meses_suelo ends on the day after it, and the two must change together.
const QDate kHoy(2024, 12, 31);

// The order counts: suelo_lineas asks the latest line of the first five only, so the two note
// types must stay at the end.
const char *const kTiposLineas[] = {"Facturas de Venta", "Albaranes de Venta", "Tickets de Venta", "Facturas de Compra",
                                    "Albaranes de Compra", "Notas de Venta", "Notas de Compra"};

// One column, a, with the article of each line of the seven types. UNION ALL keeps repeated
// articles, which the callers need to count lines: with UNION each article would come once and
// none would be busier than another.
std::string union_lineas()
{
    std::string s;
    for (const char *t : kTiposLineas)
        s += std::string(s.empty() ? "" : " UNION ALL ") + "SELECT \"Articulo\" AS a FROM \"Lineas " + t + "\"";
    return s;
}

// Writes the company and then loads one article with lines. The article is chosen before any line
// moves, and it stays the busiest afterwards, since it only gains lines.
void construye(const QString &ruta)
{
    generador::escribe_empresa(ruta, generador::Tamano::escala(10), 1);
    auto d = db::Database::open(ruta);
    // Lines whose article begins with ALBARA point to a delivery note (suelo_zona reads the note's
    // number from them), so they are neither candidates here nor moved below; blank articles are
    // left out too.
    const QString busiest = d->scalar(QString::fromStdString("SELECT a FROM (" + union_lineas()
                                                             + ") WHERE a <> '' AND a NOT LIKE 'ALBARA%' GROUP BY a ORDER BY COUNT(*) DESC LIMIT 1"))
                                .toString();
    // The seven updates go in one transaction, so they are written together instead of with a
    // commit each. The rowid test takes rows 5, 10, 15 and so on of each table.
    d->begin();
    for (const char *t : kTiposLineas)
        d->execute(QStringLiteral("UPDATE \"Lineas %1\" SET \"Articulo\" = ? WHERE rowid % 5 = 0 AND \"Articulo\" <> '' AND \"Articulo\" NOT LIKE 'ALBARA%'")
                       .arg(QString::fromUtf8(t)),
                   {busiest});
    d->commit();
    d->close();
}

// VANTORESCA_ARTICLES_BENCH_FILE names a copy of the company kept for later runs (delete it to rebuild).
void prepara()
{
    // Every benchmark calls this before its timed loop, and the library may enter a benchmark
    // function several times; only the first call builds, chooses and opens.
    if (g_carpeta)
        return;
    const QString ruta = carpeta_empresa_bench(g_carpeta, true);
    empresa_guardada_bench(ruta, "VANTORESCA_ARTICLES_BENCH_FILE", construye);
    db::setSharedFile(ruta);
    auto bd = db::shared();
    g_lineas = bd->scalar(QString::fromStdString("SELECT COUNT(*) FROM (" + union_lineas() + ")")).toLongLong();
    // Asked again here, not handed over by construye, because a company kept from an earlier run
    // already has its lines moved. Since the moved lines went to the busiest article, the same
    // query finds it.
    g_articulo = bd->scalar(QString::fromStdString("SELECT a FROM (" + union_lineas()
                                                   + ") WHERE a <> '' AND a NOT LIKE 'ALBARA%' GROUP BY a ORDER BY COUNT(*) DESC LIMIT 1"))
                     .toString();
    g_lineas_articulo = bd->scalar(QString::fromStdString("SELECT COUNT(*) FROM (" + union_lineas() + ") WHERE a = ?"), {g_articulo}).toLongLong();
    // The family of the busiest article, so the family's figures cover at least that article's
    // lines and are a heavy case too.
    g_familia = bd->scalar(QStringLiteral("SELECT \"Familia\" FROM \"Articulos\" WHERE \"Referencia\" = ?"), {g_articulo}).toInt();
    // The zone with the most sales invoices, reached through their customers. The join with Zonas
    // leaves out codes without a zone record, as the floor's own query does.
    g_zona = bd->scalar(QStringLiteral("SELECT k.\"Zona\" FROM \"Cabecera Facturas de Venta\" c JOIN \"Clientes\" k ON k.\"Codigo\" = c.\"Cliente\""
                                       " JOIN \"Zonas\" z ON z.\"Codigo\" = k.\"Zona\" GROUP BY k.\"Zona\" ORDER BY COUNT(*) DESC LIMIT 1"))
                 .toInt();
    // The machine with the most sales invoices; its type is read next, so the type's figures take
    // in at least this machine's documents.
    g_maquina = bd->scalar(QStringLiteral("SELECT \"Maquina\" FROM \"Cabecera Facturas de Venta\" WHERE \"Maquina\" <> ''"
                                          " GROUP BY \"Maquina\" ORDER BY COUNT(*) DESC LIMIT 1"))
                    .toString();
    g_tipo_maquina = bd->scalar(QStringLiteral("SELECT \"Tipo Maquina\" FROM \"Maquinas\" WHERE \"Codigo\" = ?"), {g_maquina}).toInt();
    std::printf("Empresa: %lld líneas; artículo %s en %lld líneas, familia %d, zona %d, máquina %s de tipo %d\n", g_lineas,
                g_articulo.toUtf8().constData(), g_lineas_articulo, g_familia, g_zona, g_maquina.toUtf8().constData(), g_tipo_maquina);
    // Opened last, once the company is written and its changes committed.
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &g_plano, SQLITE_OPEN_READONLY, nullptr);
}

// ---- the plain SQLite floor ----

// Runs sql with the parameters (integers or texts) and reads every column of every row.
qint64 plano(const std::string &sql, const std::vector<QVariant> &p = {})
{
    sqlite3_stmt *st = nullptr;
    // A statement that does not compile stops the program: going on would time a floor that reads
    // nothing and print a meaningless ratio.
    if (sqlite3_prepare_v2(g_plano, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "suelo: %s\n", sqlite3_errmsg(g_plano));
        std::abort();
    }
    // SQLITE_STATIC tells SQLite not to copy the texts, so they must live here until the statement
    // is finalized. The vector may move its QByteArrays as it grows, but their bytes stay on the
    // heap where they were, and pointers already bound remain good.
    std::vector<QByteArray> textos;
    int i = 0;
    for (const QVariant &v : p) {
        // Strings are bound as text and anything else as a 64-bit integer, so a parameter with
        // decimals would lose them. SQLite numbers parameters from 1, hence the increment before
        // use.
        if (v.typeId() == QMetaType::QString) {
            textos.push_back(v.toString().toUtf8());
            sqlite3_bind_text(st, ++i, textos.back().constData(), int(textos.back().size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_int64(st, ++i, v.toLongLong());
        }
    }
    qint64 filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++filas;
        // SQLite hands over a value only when asked, so each column is fetched as text, numbers
        // included, and kept from being optimized away; stepping alone would leave out the cost of
        // reading the rows.
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    sqlite3_finalize(st);
    return filas;
}

// The LEFT JOIN keeps lines without a header, with nulls in the header's columns. Callers add
// their own WHERE and rely on the aliases l for the line and c for the header.
std::string lineas(const std::string &tipo)
{
    return " FROM \"Lineas " + tipo + "\" l LEFT JOIN \"Cabecera " + tipo + "\" c ON c.\"Numero\" = l.\"Numero\"";
}

// The engine's lines of a type for one key: found by their article among the key's articles, for a
// family those of a family its file holds, with their headers.
std::string lineas_clave(const std::string &tipo, bool familia)
{
    // The single parameter is a JSON array that json_each spreads into rows, so the same statement
    // serves one key or many. A line whose article is not in Articulos is not found, nor, for a
    // family, one whose family has no record in Familias.
    const std::string articulos = familia ? "SELECT X.\"Referencia\" FROM \"Articulos\" AS X JOIN \"Familias\" AS P ON P.\"Codigo\" = X.\"Familia\""
                                            " WHERE X.\"Familia\" IN (SELECT value FROM json_each(?))"
                                          : "SELECT X.\"Referencia\" FROM \"Articulos\" AS X WHERE X.\"Referencia\" IN (SELECT value FROM json_each(?))";
    // The text ends inside its WHERE clause, so callers may append further AND conditions, a GROUP
    // BY or an ORDER BY, but not a second WHERE.
    return " FROM \"Lineas " + tipo + "\" AS M LEFT JOIN \"Cabecera " + tipo + "\" AS C ON C.\"Numero\" = M.\"Numero\" WHERE M.\"Articulo\" IN ("
           + articulos + ")";
}
// The amount of a line without tax, as an SQL expression on M. Two units at 10 with a 25 discount
// give 2 * 10 * 0.75 = 15. A ticket's price includes the tax, so it is divided out: one unit at
// 12.10 with IVA 21 gives 12.10 / 1.21 = 10. Dividing by 100.0 and not 100 keeps whole percentages
// from being cut to 0 by integer division.
std::string importe_clave(const std::string &tipo)
{
    const std::string s = "M.\"Cantidad\" * M.\"Precio\" * (1 - M.\"Descuento\" / 100.0)";
    return tipo == "Tickets de Venta" ? s + " / (1 + M.\"IVA\" / 100.0)" : s;
}
// The array lineas_clave and the zone's statements expect: the number 7 becomes [7] and the text
// A1 becomes ["A1"]. The quotes make json_each return text, their absence an integer, matching the
// type of the column compared.
QString json_de(const QVariant &clave)
{
    return clave.typeId() == QMetaType::QString ? QStringLiteral("[\"%1\"]").arg(clave.toString()) : QStringLiteral("[%1]").arg(clave.toLongLong());
}

// The same grouped sums and latest lines as the statistics tab: a sum by currency of every type,
// then the latest line of each sale and purchase type, with its price (article) or its date alone
// (family).
void suelo_lineas(bool familia, const QVariant &clave)
{
    const QString json = json_de(clave);
    // Grouping by this constant makes a single group of the key, so the sums come out as one row
    // per currency. It also means that a key without lines gives no row at all, where an aggregate
    // without GROUP BY would give one row of nulls.
    const std::string k = "NULL";   // a single key: none selected
    for (const char *t : kTiposLineas)
        plano("SELECT " + k + ", '' AS mes, SUM(M.\"Cantidad\"), SUM(" + importe_clave(t) + "), C.\"Moneda\"" + lineas_clave(t, familia)
                  + " GROUP BY " + k + ", mes, C.\"Moneda\"",
              {json});
    // The first five entries of kTiposLineas are the sale and purchase types without the notes.
    // For an article, lines of the same date are settled by the lowest document number and then
    // the lowest line; the tax is read for tickets alone, whose price includes it.
    for (int i = 0; i < 5; ++i) {
        const std::string t = kTiposLineas[i];
        if (familia)
            plano("SELECT " + k + ", MAX(C.\"Fecha\")" + lineas_clave(t, true) + " GROUP BY " + k, {json});
        else
            plano("SELECT " + k + ", C.\"Fecha\", M.\"Precio\", " + (t == "Tickets de Venta" ? "M.\"IVA\"" : "0") + ", C.\"Moneda\""
                      + lineas_clave(t, false) + " AND C.\"Fecha\" IS NOT NULL ORDER BY C.\"Fecha\" DESC, M.\"Numero\", M.\"Linea\" LIMIT 1",
                  {json});
    }
}

// Goes with the text of lineas, whose alias l it uses.
const std::string kFiltroArticulo = "l.\"Articulo\" = ?";

// The rows the zone's figures read: for invoices and notes the headers' numbers and dates, the
// fields and lines their totals take, and the delivery notes their lines include; then the paid
// collections.
void suelo_zona()
{
    // Documents are reached through their customer, since the zone is the customer's. The text
    // holds one parameter and ends inside its WHERE, so every statement built from it below binds
    // the JSON once and may add AND conditions.
    const std::string zona = " AS M WHERE M.\"Cliente\" IN (SELECT V.\"Codigo\" FROM \"Clientes\" AS V JOIN \"Zonas\" AS P ON P.\"Codigo\" = V.\"Zona\""
                             " WHERE V.\"Zona\" IN (SELECT value FROM json_each(?)))";
    const QString json = json_de(g_zona);
    const std::string lineas_sql = "+L.\"Cantidad\", +L.\"Precio\", +L.\"Descuento\", +L.\"IVA\", +L.\"RE\"";
    for (const auto &[t, albaranes] : {std::pair{"Facturas de Venta", "Albaranes de Venta"}, std::pair{"Notas de Venta", "Albaranes de Venta"}}) {
        // The numbers of the zone's documents, nested in the statements that follow so that each
        // one selects its rows by itself, without a list carried over from the previous result.
        const std::string sub = std::string("SELECT M.\"Numero\" FROM \"Cabecera ") + t + "\"" + zona;
        plano(std::string("SELECT NULL, M.\"Numero\", substr(M.\"Fecha\", 1, 10) FROM \"Cabecera ") + t + "\"" + zona
                  + " ORDER BY M.\"Numero\" DESC",
              {json});
        plano(std::string("SELECT \"Numero\", \"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\" FROM \"Cabecera ") + t
                  + "\" WHERE \"Numero\" IN (" + sub + ")",
              {json});
        // Ordered by document and line, so the lines of each document arrive together, as a total
        // worked out document by document needs them.
        plano(std::string("SELECT L.\"Numero\", L.\"Articulo\", ") + lineas_sql + " FROM \"Lineas " + t + "\" L WHERE L.\"Numero\" IN (" + sub
                  + ") ORDER BY L.\"Numero\", L.\"Linea\"",
              {json});
        // A line that includes a delivery note carries its number in the article column after the
        // six letters ALBARA: from ALBARA123, substr from position 7 leaves 123, and the cast
        // makes it a number comparable with the note's.
        const std::string incluidos = std::string("SELECT CAST(substr(\"Articulo\", 7) AS INTEGER) FROM \"Lineas ") + t
                                      + "\" WHERE \"Numero\" IN (" + sub + ") AND \"Articulo\" LIKE 'ALBARA%'";
        plano(std::string("SELECT \"Numero\", \"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\" FROM \"Cabecera ") + albaranes
                  + "\" WHERE \"Numero\" IN (" + incluidos + ")",
              {json});
        plano(std::string("SELECT L.\"Numero\", L.\"Articulo\", ") + lineas_sql + " FROM \"Lineas " + albaranes + "\" L WHERE L.\"Numero\" IN ("
                  + incluidos + ") ORDER BY L.\"Numero\", L.\"Linea\"",
              {json});
    }
    // Collections carry their own customer and amount, so one statement per table is enough,
    // without lines to read. Only the paid ones count.
    for (const auto &[t, numero] : {std::pair{"Recibos de Clientes", "Numero Recibo"}, std::pair{"Cobros de Notas de Venta", "Numero Cobro"}})
        plano(std::string("SELECT NULL, M.\"") + numero + "\", substr(M.\"Vencimiento\", 1, 10), M.\"Importe\", M.\"Moneda\" FROM \""
                  + t + "\"" + zona + " AND M.\"Estado\" = 'Pagado' ORDER BY M.\"" + numero + "\" DESC",
              {json});
}

// The rows a party's documents give: the headers' fields and lines their totals take for the
// document types, the treasury rows with their amounts, and the purchase lines' sums by month.
void suelo_documentos(const std::string &condicion, const QVariant &clave, bool pagados, bool por_mes)
{
    const std::string lineas_sql = "+L.\"Cantidad\", +L.\"Precio\", +L.\"Descuento\", +L.\"IVA\", +L.\"RE\"";
    // condicion is pasted right after the machine column and must hold exactly one parameter, such
    // as " = ?". The monthly figures take three document types; the list of documents takes seven.
    const std::vector<std::string> documentos = por_mes ? std::vector<std::string>{"Facturas de Venta", "Partes de Asistencia", "Notas de Venta"}
                                                        : std::vector<std::string>{"Partes de Asistencia", "Presupuestos de Venta", "Facturas ProForma",
                                                                                   "Pedidos de Clientes", "Albaranes de Venta", "Facturas de Venta",
                                                                                   "Notas de Venta"};
    for (const std::string &t : documentos) {
        // Service reports are dated by the day of the call, in a column of another name.
        const std::string fecha = t == "Partes de Asistencia" ? "\"Fecha Aviso\"" : "\"Fecha\"";
        const std::string sub = "SELECT \"Numero\" FROM \"Cabecera " + t + "\" WHERE \"Maquina\"" + condicion;
        plano("SELECT H.\"Numero\", H." + fecha + ", H.\"Moneda\", H.\"Descuento PP\", H.\"Gastos\", H.\"Portes\", K.\"Razon Social\" FROM \"Cabecera "
                  + t + "\" H LEFT JOIN \"Clientes\" K ON K.\"Codigo\" = H.\"Cliente\" WHERE H.\"Maquina\"" + condicion + " ORDER BY H.\"Numero\" DESC",
              {clave});
        plano("SELECT L.\"Numero\", L.\"Articulo\", " + lineas_sql + " FROM \"Lineas " + t + "\" L WHERE L.\"Numero\" IN (" + sub
                  + ") ORDER BY L.\"Numero\", L.\"Linea\"",
              {clave});
    }
    // On purchases the machine is looked up on the line, not on the header. The amount includes
    // taxes and the header's discount: 1 unit at 100 with a 10 discount, IVA 21 and the rest at 0
    // gives 100 * 0.9 * 1.21 = 108.9. The first seven characters of the date, as in 2024-12, are
    // the month.
    for (const char *t : {"Facturas de Compra", "Albaranes de Compra", "Notas de Compra"})
        plano(std::string("SELECT substr(H.\"Fecha\", 1, 7) AS mes, H.\"Moneda\", SUM(L.\"Cantidad\" * L.\"Precio\" * (1 - L.\"Descuento\" / 100.0)"
                          " * (1 + L.\"IVA\" / 100.0) * (1 + L.\"RE\" / 100.0) * (1 - H.\"Descuento PP\" / 100.0)) FROM \"Lineas ")
                  + t + "\" L JOIN \"Cabecera " + t + "\" H ON H.\"Numero\" = L.\"Numero\" WHERE L.\"Maquina\"" + condicion + " GROUP BY mes, H.\"Moneda\"",
              {clave});
    const std::pair<const char *, const char *> tesoreria[] = {
        {"Recibos de Clientes", "\"Vencimiento\""}, {"Ingresos", "\"Fecha\""}, {"Pagos a Proveedores", "\"Vencimiento\""},
        {"Pagos a Representantes", "\"Vencimiento\""}, {"Pagos a Empleados", "\"Vencimiento\""}, {"Gastos", "\"Fecha\""},
        {"Cobros de Notas de Venta", "\"Vencimiento\""}, {"Pagos de Notas de Compra", "\"Vencimiento\""}};
    for (const auto &[t, fecha] : tesoreria) {
        // Only the tables dated by due date are filtered by state; Ingresos and Gastos, dated by
        // Fecha, are read whole even when pagados is set.
        const bool estado = pagados && std::string(fecha) == "\"Vencimiento\"";
        plano(std::string("SELECT ") + fecha + ", \"Importe\", \"Moneda\" FROM \"" + t + "\" WHERE \"Maquina\"" + condicion
                  + (estado ? " AND \"Estado\" = 'Pagado'" : ""),
              {clave});
    }
}

// ---- the measurements ----

const QStringList kPropia{QString()};

// The statistics of an article or a family as their tabs ask them, rows as shown.
void estadisticas_lineas(const calculos::ParteLineas &p, const calculos::Claves &k)
{
    // The callers pass a single key, so its figures are the first element. Turning them into rows
    // is part of what is timed.
    const auto f = calculos::figuras_lineas(p, k, calculos::Rango{}, kPropia, true);
    benchmark::DoNotOptimize(calculos::filas_estadisticas(p, f.at(0), true));
}
void Articulo(benchmark::State &state)
{
    // Preparation and the static description of the part stay outside the loop, because only the
    // loop is timed. Being static, the description is built once, on the first entry and after the
    // company is open; the other benchmarks keep this order.
    prepara();
    static const calculos::ParteLineas parte = calculos::parte_articulos_ventana();
    for (auto _ : state)
        estadisticas_lineas(parte, calculos::claves_texto({g_articulo}));
}
void ArticuloSuelo(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        suelo_lineas(false, g_articulo);
}
void Familia(benchmark::State &state)
{
    prepara();
    static const calculos::ParteLineas parte = calculos::parte_familias_ventana();
    for (auto _ : state)
        estadisticas_lineas(parte, calculos::claves_numericas({g_familia}));
}
void FamiliaSuelo(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        suelo_lineas(true, g_familia);
}
void FamiliaMeses(benchmark::State &state)
{
    prepara();
    static const calculos::ParteLineas parte = calculos::parte_familias_ventana();
    for (auto _ : state)
        benchmark::DoNotOptimize(calculos::acumulados_lineas(parte, g_familia, kPropia, kHoy));
}
// The first sale and first note, then each type's sums by month and currency over the months.
void meses_suelo(benchmark::State &state, bool familia, const QVariant &clave, const std::vector<const char *> &primeros)
{
    const QString json = json_de(clave);
    // The dates are compared as text, which works because year, month and day come in that order.
    // The end is excluded, so a document of 2024-12-31 with a time after its date still counts.
    const QString desde = QStringLiteral("2000-01-01"), hasta = QStringLiteral("2025-01-01");
    for (auto _ : state) {
        // The earliest date of each type in primeros. Lines without a header have a null date and
        // fail the comparison, so they cannot be taken as the first.
        for (const char *t : primeros)
            plano("SELECT MIN(C.\"Fecha\")" + lineas_clave(t, familia) + " AND C.\"Fecha\" > '1899-12-30'", {json});
        // Grouped by currency as well as month, since amounts in different currencies cannot be
        // added as they are.
        for (const char *t : kTiposLineas)
            plano("SELECT NULL, substr(C.\"Fecha\", 1, 7) AS mes, SUM(M.\"Cantidad\"), SUM(" + importe_clave(t) + "), C.\"Moneda\""
                      + lineas_clave(t, familia) + " AND C.\"Fecha\" >= ? AND C.\"Fecha\" < ? GROUP BY NULL, mes, C.\"Moneda\"",
                  {json, desde, hasta});
    }
}
void FamiliaMesesSuelo(benchmark::State &state)
{
    prepara();
    // A family looks for its first date in invoices and notes; the article's floor further down
    // also looks in tickets.
    meses_suelo(state, true, g_familia, {"Facturas de Venta", "Notas de Venta"});
}
void Zona(benchmark::State &state)
{
    prepara();
    static const calculos::Parte parte = calculos::parte_zonas();
    for (auto _ : state) {
        // Two steps as in the tab: the figures of the key, then the rows made from them.
        const auto f = calculos::figuras_parte(parte, calculos::claves_numericas({g_zona}), calculos::Rango{}, kPropia, true);
        benchmark::DoNotOptimize(calculos::filas_estadisticas(parte, f.at(0), true, false));
    }
}
void ZonaSuelo(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        suelo_zona();
}
void ZonaMeses(benchmark::State &state)
{
    prepara();
    static const calculos::Parte parte = calculos::parte_zonas();
    for (auto _ : state)
        benchmark::DoNotOptimize(calculos::acumulados_parte(parte, g_zona, kPropia, kHoy));
}
// The months read the same rows as the statistics: the first month comes from them.
void ZonaMesesSuelo(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        suelo_zona();
}

void ArticuloMeses(benchmark::State &state)
{
    prepara();
    static const calculos::ParteLineas parte = calculos::parte_articulos_ventana();
    for (auto _ : state)
        benchmark::DoNotOptimize(calculos::acumulados_lineas(parte, calculos::claves_texto({g_articulo}), kPropia, kHoy));
}
void ArticuloMesesSuelo(benchmark::State &state)
{
    prepara();
    meses_suelo(state, false, g_articulo, {"Facturas de Venta", "Tickets de Venta", "Notas de Venta"});
}
// Every row the tab lists, all kinds at once ("[Todos]").
void filas_de(const calculos::Parte &p, const QString &clave)
{
    // The origin and the keys are made once per call and shared by all the document kinds. The key
    // is passed as text, which suits the article and the machine, the two that come here.
    const calculos::Origen o = calculos::origen_empresa(QString());
    const calculos::Claves k = calculos::claves_texto({clave});
    for (const calculos::TipoParte &t : p.tipos)
        benchmark::DoNotOptimize(calculos::filas_parte(p, t, k, calculos::Rango{}, o, false));
}
void ArticuloDocumentos(benchmark::State &state)
{
    prepara();
    static const calculos::Parte parte = calculos::parte_lineas_articulo();
    for (auto _ : state)
        filas_de(parte, g_articulo);
}
void ArticuloDocumentosSuelo(benchmark::State &state)
{
    prepara();
    const char *tipos[] = {"Partes de Asistencia", "Tickets de Venta", "Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes",
                           "Albaranes de Venta", "Facturas de Venta", "Pedidos a Proveedores", "Albaranes de Compra", "Facturas de Compra",
                           "Notas de Venta", "Notas de Compra"};
    for (auto _ : state)
        for (const char *t : tipos) {
            // The kind is told by its name. "Pedidos a Proveedores" lacks the word Compra, so
            // Proveedores is tested too. The answer decides the column of the other party, the
            // table its name comes from, and whether the tax is read or a 0 put in its place.
            const bool compra = std::string(t).find("Compra") != std::string::npos || std::string(t).find("Proveedores") != std::string::npos;
            const std::string fecha = std::string(t) == "Partes de Asistencia" ? "c.\"Fecha Aviso\"" : "c.\"Fecha\"";
            const std::string parte = compra ? "\"Proveedor\"" : "\"Cliente\"";
            plano("SELECT l.\"Numero\", " + fecha + ", l.\"Cantidad\", l.\"Precio\", " + (compra ? std::string("0") : "l.\"IVA\"") + ", c." + parte
                      + ", k.\"Razon Social\"" + lineas(t) + " LEFT JOIN \"" + (compra ? "Proveedores" : "Clientes") + "\" k ON k.\"Codigo\" = c."
                      + parte + " WHERE " + kFiltroArticulo + " ORDER BY l.\"Numero\" DESC",
                  {g_articulo});
        }
}
void MaquinaMeses(benchmark::State &state)
{
    prepara();
    static const calculos::Parte parte = calculos::parte_maquinas();
    for (auto _ : state)
        benchmark::DoNotOptimize(calculos::acumulados_parte(parte, calculos::claves_texto({g_maquina}), kPropia, kHoy));
}
void MaquinaMesesSuelo(benchmark::State &state)
{
    prepara();
    // Paid treasury rows only, and the shorter list of documents, as the monthly figures need; the
    // machine's document list below asks for everything with both flags off.
    for (auto _ : state)
        suelo_documentos(" = ?", g_maquina, true, true);
}
void MaquinaDocumentos(benchmark::State &state)
{
    prepara();
    static const calculos::Parte parte = calculos::parte_historial_maquina();
    for (auto _ : state)
        filas_de(parte, g_maquina);
}
void MaquinaDocumentosSuelo(benchmark::State &state)
{
    prepara();
    for (auto _ : state)
        suelo_documentos(" = ?", g_maquina, false, false);
}
// Takes the place of " = ?" after a machine column to select all the machines of a type. It also
// holds one parameter, the type's code.
const std::string kDeTipo = " IN (SELECT \"Codigo\" FROM \"Maquinas\" WHERE \"Tipo Maquina\" = ?)";
void TipoMaquina(benchmark::State &state)
{
    prepara();
    static const calculos::Parte parte = calculos::parte_tipos_maquinas();
    for (auto _ : state)
        benchmark::DoNotOptimize(calculos::figuras_parte(parte, calculos::claves_numericas({g_tipo_maquina}), calculos::Rango{},
                                                           kPropia, true));
}
void TipoMaquinaMeses(benchmark::State &state)
{
    prepara();
    static const calculos::Parte parte = calculos::parte_tipos_maquinas();
    for (auto _ : state)
        benchmark::DoNotOptimize(calculos::acumulados_parte(parte, g_tipo_maquina, kPropia, kHoy));
}
// Invoices and notes with what their totals read, and the paid receipts and note collections.
void TipoMaquinaSuelo(benchmark::State &state)
{
    // This floor serves both the statistics and the monthly figures of a machine type, which are
    // printed against the same measurement.
    prepara();
    const std::string lineas_sql = "+L.\"Cantidad\", +L.\"Precio\", +L.\"Descuento\", +L.\"IVA\", +L.\"RE\"";
    for (auto _ : state) {
        for (const char *t : {"Facturas de Venta", "Notas de Venta"}) {
            const std::string sub = std::string("SELECT \"Numero\" FROM \"Cabecera ") + t + "\" WHERE \"Maquina\"" + kDeTipo;
            plano(std::string("SELECT \"Numero\", \"Fecha\", \"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\" FROM \"Cabecera ") + t
                      + "\" WHERE \"Maquina\"" + kDeTipo,
                  {g_tipo_maquina});
            plano(std::string("SELECT L.\"Numero\", L.\"Articulo\", ") + lineas_sql + " FROM \"Lineas " + t + "\" L WHERE L.\"Numero\" IN (" + sub
                      + ") ORDER BY L.\"Numero\", L.\"Linea\"",
                  {g_tipo_maquina});
        }
        for (const char *t : {"Recibos de Clientes", "Cobros de Notas de Venta"})
            plano(std::string("SELECT \"Vencimiento\", \"Importe\", \"Moneda\" FROM \"") + t + "\" WHERE \"Estado\" = 'Pagado' AND \"Maquina\"" + kDeTipo,
                  {g_tipo_maquina});
    }
}

// Title, program's measurement and floor of each printed row. The names must be spelled exactly as
// in registra, where the measurements get them; the last two rows share one floor.
const MedidaMs kPares[] = {
    {"Estadísticas artículo", "Articulo/Estadisticas", "Suelo/ArticuloEstadisticas"},
    {"Estadísticas familia", "Familia/Estadisticas", "Suelo/FamiliaEstadisticas"},
    {"Acumulados familia", "Familia/Acumulados", "Suelo/FamiliaAcumulados"},
    {"Estadísticas zona", "Zona/Estadisticas", "Suelo/ZonaEstadisticas"},
    {"Acumulados zona", "Zona/Acumulados", "Suelo/ZonaAcumulados"},
    {"Acumulados artículo", "Articulo/Acumulados", "Suelo/ArticuloAcumulados"},
    {"Documentos artículo", "Articulo/Documentos", "Suelo/ArticuloDocumentos"},
    {"Acumulados máquina", "Maquina/Acumulados", "Suelo/MaquinaAcumulados"},
    {"Documentos máquina", "Maquina/Documentos", "Suelo/MaquinaDocumentos"},
    {"Estadísticas tipo máq.", "TipoMaquina/Estadisticas", "Suelo/TipoMaquina"},
    {"Acumulados tipo máq.", "TipoMaquina/Acumulados", "Suelo/TipoMaquina"},
};

// Registered by hand rather than with the BENCHMARK macro, so that names with a slash can be
// given. All are set to milliseconds, the unit announced in the printed table.
void registra()
{
    auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark("Articulo/Estadisticas", Articulo));
    ms(benchmark::RegisterBenchmark("Suelo/ArticuloEstadisticas", ArticuloSuelo));
    ms(benchmark::RegisterBenchmark("Familia/Estadisticas", Familia));
    ms(benchmark::RegisterBenchmark("Suelo/FamiliaEstadisticas", FamiliaSuelo));
    ms(benchmark::RegisterBenchmark("Familia/Acumulados", FamiliaMeses));
    ms(benchmark::RegisterBenchmark("Suelo/FamiliaAcumulados", FamiliaMesesSuelo));
    ms(benchmark::RegisterBenchmark("Zona/Estadisticas", Zona));
    ms(benchmark::RegisterBenchmark("Suelo/ZonaEstadisticas", ZonaSuelo));
    ms(benchmark::RegisterBenchmark("Zona/Acumulados", ZonaMeses));
    ms(benchmark::RegisterBenchmark("Suelo/ZonaAcumulados", ZonaMesesSuelo));
    ms(benchmark::RegisterBenchmark("Articulo/Acumulados", ArticuloMeses));
    ms(benchmark::RegisterBenchmark("Suelo/ArticuloAcumulados", ArticuloMesesSuelo));
    ms(benchmark::RegisterBenchmark("Articulo/Documentos", ArticuloDocumentos));
    ms(benchmark::RegisterBenchmark("Suelo/ArticuloDocumentos", ArticuloDocumentosSuelo));
    ms(benchmark::RegisterBenchmark("Maquina/Acumulados", MaquinaMeses));
    ms(benchmark::RegisterBenchmark("Suelo/MaquinaAcumulados", MaquinaMesesSuelo));
    ms(benchmark::RegisterBenchmark("Maquina/Documentos", MaquinaDocumentos));
    ms(benchmark::RegisterBenchmark("Suelo/MaquinaDocumentos", MaquinaDocumentosSuelo));
    ms(benchmark::RegisterBenchmark("TipoMaquina/Estadisticas", TipoMaquina));
    ms(benchmark::RegisterBenchmark("TipoMaquina/Acumulados", TipoMaquinaMeses));
    ms(benchmark::RegisterBenchmark("Suelo/TipoMaquina", TipoMaquinaSuelo));
}

} // namespace

int main(int argc, char **argv)
{
    // Settings of its own, never the user's.
    QTemporaryDir ajustes;
    // Set before the application exists and before any company is opened, so nothing reads the
    // settings from their usual place. The folder lasts until main returns.
    qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toUtf8());
    QCoreApplication app(argc, argv);
    // Takes the benchmark library's own options out of the arguments, and must come before the
    // run, which applies them.
    benchmark::Initialize(&argc, argv);
    registra();
    InformeMs informe;
    // The report gathers the results during the run and is printed afterwards, because a row needs
    // both the measurement and its floor.
    benchmark::RunSpecifiedBenchmarks(&informe);
    informe.imprime(kPares, "Cálculo (ms)");
    // The connections are closed before the folder with the file is deleted. If the options left
    // no benchmark to run, prepara was not called and both pointers are still null, which the test
    // here and delete allow for.
    if (g_plano)
        sqlite3_close(g_plano);
    calculos::libera_otras_empresas();
    db::closeShared();
    delete g_carpeta;
    return 0;
}
