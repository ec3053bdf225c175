// Document totals on a large company: 10,000 stored sales invoices of 20 lines each and one of
// 2,000 lines, totalled one by one (as a listing or a statistics tab asks them) and all at once,
// each beside a plain SQLite and C++ floor that does the whole computation on the same rows
// (header fields, line and prompt-payment discounts, VAT and surcharge slots, rounding); and the
// balance column of a 10,000-customer listing, asked for all customers at once. The "Texto" runs
// ask the "Total" component as a listing shows it (the articles are not read, the total is written
// as text) and stand beside the floor that does not read the articles either.
//
// The company is built once in the temporary folder and kept for later runs
// (VANTORESCA_TOTALS_BENCH_FILE names another file; delete it to rebuild). Settings are read and
// written in a temporary folder of the run. Each measurement runs the program and its floor in
// turns; after the runs they are printed side by side with the ratio.
#include "calculations/campos_calculados.h"
#include "calculations/totales.h"
#include "calculations/totales_lote.h"
#include "calculations/totales_nucleo.h"
#include "par_bench.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/dinero.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

using namespace servicios;
using namespace calculos;

using calculos::redondea_decimales;

namespace {

constexpr int kFacturas = 10000;
constexpr int kLineas = 20;
constexpr int kLineasGrande = 2000;
constexpr qint32 kPrimera = 1500001;          // series 15
constexpr qint32 kGrande = kPrimera + kFacturas;
constexpr int kArticulos = 500;

const QString FV = QStringLiteral("Facturas de Venta");

QString g_path;
sqlite3 *g_plain = nullptr;
std::vector<qint32> g_numeros;

// Lines priced as the document window prices them: each article's tariff price, a few discounts,
// mostly 21 % VAT, some lines with surcharge.
void escribe_lineas(db::Database &d, qint32 numero, int lineas, unsigned &semilla)
{
    static const float tipos[] = {21, 21, 10, 4};
    for (int l = 1; l <= lineas; ++l) {
        semilla = semilla * 1103515245u + 12345u;
        const unsigned r = semilla >> 8;
        const int articulo = int(r % kArticulos);
        const float iva = tipos[articulo % 4];
        d.execute(QStringLiteral("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", "
                                 "\"Descripcion\", \"Coste\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {numero, l, QStringLiteral("REF%1").arg(articulo), QStringLiteral("Artículo de prueba"),
                   float((articulo * 23 % 5000) / 100.0), float(1 + (r >> 4) % 12),
                   float(1 + (articulo * 37 % 99999) / 100.0), float(((r >> 8) % 4) * 5), iva,
                   float((r >> 12) % 7 == 0 ? (iva == 21 ? 5.2f : 1.4f) : 0.0f)});
    }
}

void construye(const QString &path)
{
    QFile::remove(path);
    auto d = db::Database::open(path, db::OpenMode::Create);
    schema::crea_estructura_empresa(*d);
    d->begin();
    for (int a = 0; a < kArticulos; ++a)
        d->execute(QStringLiteral("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Tipo Articulo\") "
                                  "VALUES (?, ?, ?)"),
                   {QStringLiteral("REF%1").arg(a), QStringLiteral("Artículo %1").arg(a),
                    a % 5 ? QStringLiteral("Material") : QStringLiteral("Mano de Obra")});
    for (int c = 1; c <= kFacturas; ++c)
        d->execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)"),
                   {c, QStringLiteral("Cliente %1 S.L.").arg(c)});
    unsigned semilla = 7;
    for (int f = 0; f <= kFacturas; ++f) {
        const qint32 numero = kPrimera + f;
        d->execute(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Moneda\", "
                                  "\"Cliente\", \"Descuento PP\", \"Gastos\", \"Portes\", \"Comision\", "
                                  "\"Aplicar Comision\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {numero, QDate(2015, 1, 1).addDays(f % 365), 2, 1 + f % kFacturas, float(f % 3),
                    float(f % 10), float(f % 4), 5.0f, QStringLiteral("Total")});
        escribe_lineas(*d, numero, f == kFacturas ? kLineasGrande : kLineas, semilla);
        d->execute(QStringLiteral("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Factura\", "
                                  "\"Importe\", \"Moneda\", \"Estado\") VALUES (?, ?, ?, ?, 2, ?)"),
                   {f + 1, 1 + f % kFacturas, numero, float(100 + f % 50),
                    f % 2 ? QStringLiteral("Pagado") : QStringLiteral("Pendiente")});
    }
    d->commit();
    d->close();
}

// ---- the floor: the same rows read with plain SQLite, the same figures worked out in plain C++ ----

const char *const kCabeceraUna =
    "SELECT \"Numero\", \"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\", \"Aplicar Comision\", \"Comision\" "
    "FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?";
// The lines, with or without telling labour from material by the article (a component such as
// "Total" does not need it, and the program then does not read the articles).
std::string lineas_sql(bool articulos, const char *condicion)
{
    std::string sql =
        "SELECT L.\"Numero\", CASE WHEN length(L.\"Articulo\") > 5 AND substr(L.\"Articulo\", 1, 6) COLLATE BINARY "
        "IN ('Albara', 'ALBARA') THEN L.\"Articulo\" END, L.\"Cantidad\", L.\"Precio\", L.\"Descuento\", L.\"IVA\", "
        "L.\"RE\", ";
    sql += articulos ? "NOT (A.\"Tipo Articulo\" = 'Material' COLLATE BINARY) FROM \"Lineas Facturas de Venta\" AS L "
                       "LEFT JOIN \"Articulos\" AS A ON A.\"Referencia\" = L.\"Articulo\" "
                     : "NULL FROM \"Lineas Facturas de Venta\" AS L ";
    sql += std::string("WHERE L.\"Numero\" ") + condicion + " ORDER BY L.\"Numero\", L.\"Linea\"";
    return sql;
}
const char *const kCabeceraLista =
    "SELECT \"Numero\", \"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\", \"Aplicar Comision\", \"Comision\" "
    "FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" IN (SELECT value FROM json_each(?))";
const char *const kUna = "= ?";
const char *const kLista = "IN (SELECT value FROM json_each(?))";

struct CabeceraPlana {
    int moneda = 0;
    float dto_pp = 0, gastos = 0, portes = 0, comision = 0;
    bool sobre_total = false;
};

// One invoice's running figures (no embedded notes in this company).
struct CuentaPlana {
    static constexpr int kRanuras = 8;
    float bruto = 0, dtos = 0, solo_re = 0;
    double trabajos = 0, materiales = 0;
    float tipos_iva[kRanuras] = {}, bases[kRanuras] = {}, tipos_re[kRanuras] = {}, bases_re[kRanuras] = {};

    static int ranura(float *tipos, float tipo)
    {
        for (int k = 0; k < kRanuras; ++k)
            if (tipos[k] == tipo || tipos[k] == 0.0f) {
                tipos[k] = tipo;
                return k;
            }
        return kRanuras - 1;
    }

    void linea(sqlite3_stmt *st, int dm)
    {
        if (sqlite3_column_type(st, 1) != SQLITE_NULL)
            return;
        const float cantidad = float(sqlite3_column_double(st, 2)), precio = float(sqlite3_column_double(st, 3));
        const float descuento = float(sqlite3_column_double(st, 4)), iva = float(sqlite3_column_double(st, 5));
        const float re = float(sqlite3_column_double(st, 6));
        const bool trabajo = sqlite3_column_type(st, 7) == SQLITE_NULL || sqlite3_column_int(st, 7) != 0;
        const float importe = redondea_decimales(precio, dm) * redondea_decimales(cantidad, G.DecimalesCantidades);
        const float dto = importe * redondea_decimales(descuento, G.DecimalesDescuento) / 100.0f;
        const float neto = importe - dto;
        (trabajo ? trabajos : materiales) += double(neto);
        bruto += importe;
        dtos += dto;
        if (iva != 0.0f)
            bases[ranura(tipos_iva, iva)] += neto;
        if (re != 0.0f) {
            bases_re[ranura(tipos_re, re)] += neto;
            if (iva == 0.0f)
                solo_re += neto;
        }
    }

    float total(const CabeceraPlana &c, int dm) const
    {
        const float pct = redondea_decimales(c.dto_pp, G.DecimalesDescuento);
        const float importe_pp = redondea_decimales((bruto - dtos) * pct / 100.0f, dm);
        float t = bruto - dtos - importe_pp + redondea_decimales(c.gastos, dm) + redondea_decimales(c.portes, dm);
        float base_imponible = 0, importe_iva = 0, importe_re = 0;
        for (int k = 0; k < kRanuras && tipos_iva[k] != 0.0f; ++k) {
            const float base = bases[k] - bases[k] * pct / 100.0f;
            base_imponible += base;
            importe_iva += base * tipos_iva[k] / 100.0f;
        }
        for (int k = 0; k < kRanuras && tipos_re[k] != 0.0f; ++k) {
            const float base = bases_re[k] - bases_re[k] * pct / 100.0f;
            importe_re += base * tipos_re[k] / 100.0f;
        }
        base_imponible += solo_re - solo_re * pct / 100.0f;
        t = redondea_decimales(t, dm) + redondea_decimales(importe_iva, dm) + redondea_decimales(importe_re, dm);
        benchmark::DoNotOptimize(redondea_decimales(c.comision * (c.sobre_total ? t : base_imponible) / 100.0f, dm));
        return t;
    }
};

CabeceraPlana lee_cabecera(sqlite3_stmt *st)
{
    CabeceraPlana c;
    c.moneda = sqlite3_column_int(st, 1);
    c.dto_pp = float(sqlite3_column_double(st, 2));
    c.gastos = float(sqlite3_column_double(st, 3));
    c.portes = float(sqlite3_column_double(st, 4));
    const auto *aplicar = reinterpret_cast<const char *>(sqlite3_column_text(st, 5));
    c.sobre_total = aplicar && std::strcmp(aplicar, "Total") == 0;
    c.comision = float(sqlite3_column_double(st, 6));
    return c;
}

int decimales_moneda(int moneda)
{
    return moneda == 1 ? G.DecimalesPesetas : moneda == 2 ? G.DecimalesEuros : 0;
}

sqlite3_stmt *prepara_plana(const std::string &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v3(g_plain, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "suelo: %s\n", sqlite3_errmsg(g_plain));
    return st;
}

// One invoice by its number, through statements prepared once.
float suelo_una(qint32 numero, bool articulos = true)
{
    static sqlite3_stmt *cab = prepara_plana(kCabeceraUna);
    static sqlite3_stmt *con = prepara_plana(lineas_sql(true, kUna));
    static sqlite3_stmt *sin = prepara_plana(lineas_sql(false, kUna));
    sqlite3_stmt *lin = articulos ? con : sin;
    sqlite3_bind_int64(cab, 1, numero);
    float total = 0;
    if (sqlite3_step(cab) == SQLITE_ROW) {
        const CabeceraPlana c = lee_cabecera(cab);
        const int dm = decimales_moneda(c.moneda);
        CuentaPlana cuenta;
        sqlite3_bind_int64(lin, 1, numero);
        while (sqlite3_step(lin) == SQLITE_ROW)
            cuenta.linea(lin, dm);
        sqlite3_reset(lin);
        total = cuenta.total(c, dm);
    }
    sqlite3_reset(cab);
    return total;
}

// Every invoice of a list: the headers, then the lines in number order.
std::unordered_map<qint32, float> suelo_lista(const std::vector<qint32> &numeros, bool articulos = true)
{
    static sqlite3_stmt *cab = prepara_plana(kCabeceraLista);
    static sqlite3_stmt *con = prepara_plana(lineas_sql(true, kLista));
    static sqlite3_stmt *sin = prepara_plana(lineas_sql(false, kLista));
    sqlite3_stmt *lin = articulos ? con : sin;
    const QByteArray lista = calculos::lista_json(numeros).toUtf8();
    std::unordered_map<qint32, CabeceraPlana> cabeceras;
    sqlite3_bind_text(cab, 1, lista.constData(), int(lista.size()), SQLITE_STATIC);
    while (sqlite3_step(cab) == SQLITE_ROW)
        cabeceras.emplace(qint32(sqlite3_column_int64(cab, 0)), lee_cabecera(cab));
    sqlite3_reset(cab);
    std::unordered_map<qint32, float> totales;
    totales.reserve(cabeceras.size());
    qint32 actual = 0;
    const CabeceraPlana *c = nullptr;
    CuentaPlana cuenta;
    const auto cierra = [&] {
        if (c)
            totales[actual] = cuenta.total(*c, decimales_moneda(c->moneda));
    };
    sqlite3_bind_text(lin, 1, lista.constData(), int(lista.size()), SQLITE_STATIC);
    while (sqlite3_step(lin) == SQLITE_ROW) {
        const qint32 numero = qint32(sqlite3_column_int64(lin, 0));
        if (numero != actual || !c) {
            cierra();
            actual = numero;
            const auto it = cabeceras.find(numero);
            c = it == cabeceras.end() ? nullptr : &it->second;
            cuenta = CuentaPlana();
        }
        if (c)
            cuenta.linea(lin, decimales_moneda(c->moneda));
    }
    cierra();
    sqlite3_reset(lin);
    return totales;
}

void prepara()
{
    if (!g_path.isEmpty())
        return;
    g_path = qEnvironmentVariable("VANTORESCA_TOTALS_BENCH_FILE",
                                  QDir::temp().filePath(QStringLiteral("vantoresca_totals_bench.MDB")));
    if (!QFile::exists(g_path))
        construye(g_path);
    G.MonedaPrincipal = 2;
    db::setSharedFile(g_path);
    db::shared();
    sqlite3_open_v2(QFile::encodeName(g_path).constData(), &g_plain, SQLITE_OPEN_READONLY, nullptr);
    for (int f = 0; f < kFacturas; ++f)
        g_numeros.push_back(kPrimera + f);

    // The floor works out the program's figures: a few invoices compared to the cent (the
    // program's are the doubles of the single's digits).
    int distintos = 0;
    for (qint32 n : {kPrimera, kPrimera + 1, kPrimera + 777, kPrimera + 4321, kGrande})
        if (doble_de_simple(suelo_una(n)) != calcula_totales_documento(n, FV).total)
            ++distintos;
    const auto lista = suelo_lista({kPrimera, kPrimera + 2, kPrimera + 9});
    if (doble_de_simple(lista.at(kPrimera + 2)) != calcula_totales_documento(kPrimera + 2, FV).total)
        ++distintos;
    if (distintos)
        std::fprintf(stderr, "suelo: %d totales distintos de los del programa\n", distintos);
}

template <typename P, typename S>
void mide_par_preparado(benchmark::State &state, P &&programa, S &&suelo)
{
    prepara();
    mide_par(state, std::forward<P>(programa), std::forward<S>(suelo));
}

qint32 factura(qint64 k) { return g_numeros[size_t(k % kFacturas)]; }

// One invoice's totals, a different one each time.
void BM_1Factura(benchmark::State &state)
{
    mide_par_preparado(
        state, [](qint64 k) { benchmark::DoNotOptimize(calcula_totales_documento(factura(k), FV).total); },
        [](qint64 k) { benchmark::DoNotOptimize(suelo_una(factura(k))); });
}
BENCHMARK(BM_1Factura)->Unit(benchmark::kMicrosecond);

// The "Total" component as a listing shows it: the articles are not read, the total is written.
void BM_1FacturaTexto(benchmark::State &state)
{
    mide_par_preparado(
        state,
        [](qint64 k) {
            benchmark::DoNotOptimize(componente_total_documento(factura(k), FV, QString(), QStringLiteral("Total")));
        },
        [](qint64 k) { benchmark::DoNotOptimize(suelo_una(factura(k), false)); });
}
BENCHMARK(BM_1FacturaTexto)->Unit(benchmark::kMicrosecond);

void BM_Factura2000Lineas(benchmark::State &state)
{
    mide_par_preparado(
        state, [](qint64) { benchmark::DoNotOptimize(calcula_totales_documento(kGrande, FV).total); },
        [](qint64) { benchmark::DoNotOptimize(suelo_una(kGrande)); });
}
BENCHMARK(BM_Factura2000Lineas)->Unit(benchmark::kMicrosecond);

void BM_10000FacturasLote(benchmark::State &state)
{
    mide_par_preparado(
        state, [](qint64) { benchmark::DoNotOptimize(totales_documentos(FV, g_numeros)); },
        [](qint64) { benchmark::DoNotOptimize(suelo_lista(g_numeros)); });
}
BENCHMARK(BM_10000FacturasLote)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_10000FacturasLoteTexto(benchmark::State &state)
{
    mide_par_preparado(
        state,
        [](qint64) { benchmark::DoNotOptimize(componentes_documentos(FV, g_numeros, QString(), QStringLiteral("Total"))); },
        [](qint64) { benchmark::DoNotOptimize(suelo_lista(g_numeros, false)); });
}
BENCHMARK(BM_10000FacturasLoteTexto)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A listing of 10,000 customers with their balance: invoices less paid collections (plus the
// ticket and note terms, which are empty here).
void BM_SaldoActual10000Clientes(benchmark::State &state)
{
    prepara();
    QVariantList clientes;
    for (int c = 1; c <= kFacturas; ++c)
        clientes << c;
    for (auto _ : state)
        benchmark::DoNotOptimize(calcula_campo_lote(QStringLiteral("Clientes"), clientes, QStringLiteral("Saldo Actual")));
}
BENCHMARK(BM_SaldoActual10000Clientes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    corre_pares(argc, argv);
    db::closeShared();
    if (g_plain)
        sqlite3_close_v2(g_plain);
    return 0;
}
