// The point of sale's scan, as the cashier meets it: a code (an article reference, a barcode of the
// barcode table, a scale barcode) typed into the ticket window's line grid and confirmed, until the
// line is priced, shown and totalled, on a company of 200,000 articles and 100,000 barcodes; and
// the same code read, priced and totalled without the window. Beside each, plain SQLite running the
// same lookups with statements prepared once. Settings live in a temporary folder of the run.
#include "empresa_bench.h"
#include "par_bench.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "pos/frmTicketVentas.h"
#include "pos/tickets.h"
#include "calculations/totales.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "traza_bench.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <cmath>
#include <optional>

using namespace servicios;

namespace {

// The keys handed out by referencia and barras are taken modulo these two counts, and prepara
// inserts exactly that many rows, so each generated code finds its row. Changing a count changes
// both sides together, but it must not share a factor with the multiplier used there, or part of
// the rows would no longer be visited.
constexpr int kArticulos = 200000;
constexpr int kBarras = 100000;

// Doubles as the mark that prepara has run, so the inserts are not repeated when the second
// benchmark starts.
std::shared_ptr<db::Database> g_bd;
// A second connection to the same file, apart from g_bd. The statements of Suelo belong to it, so
// it has to be open before a Suelo is built.
sqlite3 *g_plano = nullptr;
tpv::frmTicketVentas *g_ventana = nullptr;

// 7919 has no factor in common with 200000, so consecutive k jump about the table and no reference
// repeats until k has advanced 200000. For k = 3, 23757 gives R023757, padded to six digits like
// the keys inserted by prepara.
QString referencia(long long k) { return QStringLiteral("R%1").arg((k * 7919) % kArticulos, 6, 10, QLatin1Char('0')); }
// Thirteen characters in all, the length that escanea tests for. For k = 1, 104729 % 100000 = 4729
// gives 8400000004729, which prepara linked to the article 4729 * 13 = 61477, R061477.
QString barras(long long k) { return QStringLiteral("84%1").arg((k * 104729) % kBarras, 11, 10, QLatin1Char('0')); }
// A scale code of identifier "23" (its own article) with a price of 12,50.
QString bascula(long long) { return QStringLiteral("2300000012507"); }

// Alternates the three kinds of code so that a run mixes their different lookup paths: 0 gives
// R000000, 1 a listed barcode, 2 the scale code, which is the same for any k.
QString codigo(long long k)
{
    switch (k % 3) {
    case 0: return referencia(k);
    case 1: return barras(k);
    default: return bascula(k);
    }
}

// Fills the company once per process: bulk rows first, then the scale settings, then the
// connection of the floor. Both benchmarks call it before reading settings, building a Suelo or
// opening the window, since all of those depend on what it leaves behind.
void prepara()
{
    if (g_bd)
        return;
    const QString fichero = empresa_bench();
    g_bd = db::shared();
    // Bulk rows through plain SQLite, in one transaction.
    sqlite3 *s = nullptr;
    sqlite3_open_v2(fichero.toUtf8().constData(), &s, SQLITE_OPEN_READWRITE, nullptr);
    // Without the explicit transaction each of the 300,000 inserts would be committed on its own,
    // which would dominate the set-up time.
    sqlite3_exec(s, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(s, "INSERT INTO \"Tipos de Impuestos\" (\"Codigo\", \"Nombre\", \"IVA\") VALUES (1, 'General', 21), (2, 'Reducido', 10)",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(s, "INSERT INTO \"Ofertas\" (\"Codigo\", \"Nombre\", \"Cantidad 1\", \"Cantidad 2\") VALUES (1, '3x2', 3, 2)",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(s, "INSERT INTO \"Empleados\" (\"Codigo\", \"Nombre\") VALUES (1, 'Ana')", nullptr, nullptr, nullptr);
    sqlite3_exec(s, "INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (0, 'Contado')", nullptr, nullptr, nullptr);
    sqlite3_stmt *a = nullptr;
    sqlite3_prepare_v2(s,
                       "INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Descripcion Corta\", \"PVP 1\", "
                       "\"Tipo Impuesto\", \"Stock\", \"Oferta\", \"Tabla Descuento\") VALUES (?, ?, ?, ?, ?, 100, ?, ?)",
                       -1, &a, nullptr);
    // Binds and runs the prepared insert held in a. The reset makes the statement ready for the
    // next row; bindings outlive a reset, and SQLITE_TRANSIENT has SQLite copy the text, so none
    // is left pointing at desc after the return.
    auto articulo = [&](const QByteArray &ref, int i) {
        const QByteArray desc = "Articulo " + QByteArray::number(i);
        sqlite3_bind_text(a, 1, ref.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(a, 2, desc.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(a, 3, desc.constData(), -1, SQLITE_TRANSIENT);
        // The remainder is taken before the division, so prices run from 1.0 to 100.6. For i =
        // 61477 the remainder is 660 and the price 67.0.
        sqlite3_bind_double(a, 4, 1 + i % 997 / 10.0);
        sqlite3_bind_int(a, 5, 1 + i % 2);
        // One article in ten carries the 3x2 offer. The others hold 0, a code that is not inserted
        // into Ofertas here, so their offer lookup is made but finds none of these rows.
        sqlite3_bind_int(a, 6, i % 10 == 0 ? 1 : 0);
        sqlite3_bind_int(a, 7, i % 10);
        sqlite3_step(a);
        sqlite3_reset(a);
    };
    for (int i = 0; i < kArticulos; ++i)
        articulo(QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8(), i);
    // The article of the scale code: its reference is the bare identifier, without the R. It costs
    // 1 + 2.3 = 3.3 before VAT, at type 2, the 10 % one.
    articulo("23", 23);
    sqlite3_finalize(a);
    sqlite3_prepare_v2(s, "INSERT INTO \"Articulos por Codigos de Barras\" (\"Articulo\", \"Codigo Barras\") VALUES (?, ?)", -1, &a,
                       nullptr);
    // i * 13 stays below 200000 * 7, well inside an int, and gives a different article for each
    // barcode, as 13 shares no factor with 200000.
    for (int i = 0; i < kBarras; ++i) {
        const QByteArray ref = QStringLiteral("R%1").arg((i * 13) % kArticulos, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray ean = QStringLiteral("84%1").arg(i, 11, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_text(a, 1, ref.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(a, 2, ean.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(a);
        sqlite3_reset(a);
    }
    // Both inserts have to be finalized before sqlite3_close, which refuses to close a connection
    // that still has statements.
    sqlite3_finalize(a);
    sqlite3_exec(s, "COMMIT", nullptr, nullptr, nullptr);
    // Gathers the planner's statistics once the rows are in; g_plano, opened further down, loads
    // them with the schema.
    sqlite3_exec(s, "ANALYZE", nullptr, nullptr, nullptr);
    sqlite3_close(s);

    // These values describe the code returned by bascula: 13 characters, the identifier 23 in the
    // first two, and five digits from the eighth with two decimals, 01250 for 12.50.
    // Suelo::escanea has the same layout written into it, so the two must change together.
    const QString tpv = QStringLiteral("OpcionesTPV");
    const std::pair<const char *, const char *> ajustes[] = {
        {"ActivarBascula", "Si"}, {"Longitud1Bascula", "13"}, {"Digito2Bascula", "1"}, {"Longitud2Bascula", "2"},
        {"Digito3Bascula", "8"},  {"Longitud3Bascula", "5"},  {"DecimalesBascula", "2"}, {"Id1Bascula", "23"},
        {"NoAcumularCantidades", "Si"}};
    for (const auto &[k, v] : ajustes)
        settings::write(tpv, QString::fromLatin1(k), QString::fromLatin1(v));

    sqlite3_open_v2(fichero.toUtf8().constData(), &g_plano, SQLITE_OPEN_READWRITE, nullptr);
}

// ---- the floor: the same lookups, statements prepared once ----

// A ticket line as the floor prices it.
struct Linea {
    QString articulo, descripcion, corta;
    double coste = 0, cantidad = 0, precio = 0, descuento = 0, iva = 0;
    bool aviso = false;
};

// Owns its statements and finalizes them in the destructor, so it must not be copied, and g_plano
// must stay open for as long as it lives. Preparing happens once in the constructor; a scan then
// costs just bind, step and reset.
struct Suelo {
    sqlite3_stmt *existe = nullptr, *de_bascula = nullptr, *barras = nullptr, *articulo = nullptr, *iva = nullptr, *oferta = nullptr,
                 *descuento[10] = {};
    Suelo()
    {
        sqlite3_prepare_v2(g_plano, "SELECT 1 FROM \"Articulos\" WHERE \"Referencia\" = ?", -1, &existe, nullptr);
        sqlite3_prepare_v2(g_plano, "SELECT \"Articulo Bascula\" FROM \"Articulos\" WHERE \"Referencia\" = ?", -1, &de_bascula, nullptr);
        sqlite3_prepare_v2(g_plano,
                           "SELECT \"Articulo\" FROM \"Articulos por Codigos de Barras\" WHERE \"Codigo Barras\" = ? "
                           "ORDER BY \"Articulo\" LIMIT 1",
                           -1, &barras, nullptr);
        // escanea reads these columns by position, 0 for the description up to 15 for PVP 1, so
        // inserting or moving one here means renumbering there.
        sqlite3_prepare_v2(g_plano,
                           "SELECT \"Descripcion\", \"Descripcion Corta\", \"Observaciones\", \"Incluir Observaciones\", "
                           "NOT (\"Tipo Articulo\" = 'Material' COLLATE BINARY), \"Precio Medio Compra\", \"Minimo Vender\", "
                           "\"Stock\", \"Stock Minimo\", \"No Avisar Stock\", \"Preguntar Precio\", \"Modificar Descripcion\", "
                           "\"Oferta\", \"Tabla Descuento\", \"Tipo Impuesto\", \"PVP 1\", \"PVP 2\", \"PVP 3\", \"PVP 4\", "
                           "\"PVP 5\", \"PVP 6\", \"PVP 7\", \"PVP 8\", \"PVP 9\" FROM \"Articulos\" WHERE \"Referencia\" = ?",
                           -1, &articulo, nullptr);
        sqlite3_prepare_v2(g_plano, "SELECT \"IVA\" FROM \"Tipos de Impuestos\" WHERE \"Codigo\" = ?", -1, &iva, nullptr);
        sqlite3_prepare_v2(g_plano,
                           "SELECT \"Importe\", \"Descuento\", \"Cantidad 1\", \"Cantidad 2\", \"Validez\", \"Desde\", "
                           "\"Hasta\", \"Dia Semana\", \"Mensaje Oferta\", \"Texto Mensaje\" FROM \"Ofertas\" WHERE \"Codigo\" = ?",
                           -1, &oferta, nullptr);
        // One statement per column C00 to C09, because a column name cannot be bound as a
        // parameter. The article's discount table number is the index into the array.
        for (int j = 0; j < 10; ++j)
            sqlite3_prepare_v2(g_plano, QByteArray("SELECT \"C0" + QByteArray::number(j) + "\" FROM \"Tabla Descuentos\" LIMIT 1"),
                               -1, &descuento[j], nullptr);
    }
    ~Suelo()
    {
        for (sqlite3_stmt *s : {existe, de_bascula, barras, articulo, iva, oferta})
            sqlite3_finalize(s);
        for (sqlite3_stmt *s : descuento)
            sqlite3_finalize(s);
    }
    // Steps once and tells whether there is a row. The caller must read its columns before
    // resetting the statement, and must reset it before binding again.
    static bool fila(sqlite3_stmt *s)
    {
        const bool r = sqlite3_step(s) == SQLITE_ROW;
        return r;
    }
    // An SQL NULL arrives as a null pointer with length zero and becomes an empty string.
    static QString texto(sqlite3_stmt *s, int c)
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    }
    // Halves go away from zero: redondea(-0.125, 2) gives -0.13.
    static double redondea(double v, int d)
    {
        const double e = std::pow(10.0, d);
        return std::round(v * e) / e;
    }
    // The code read and its line priced: reference, descriptions, figures, VAT and discount.
    Linea escanea(const QString &codigo)
    {
        Linea l;
        QByteArray ref = codigo.toUtf8();
        // Kept apart from the price so that a weighing of 0.00 still differs from a code that is
        // no weighing.
        std::optional<double> bascula;
        // A code of the scale's length is looked up as a barcode first; an unlisted one of the
        // scale's identifier is a weighing, its article asked whether it is a scale article.
        if (ref.size() == 13) {
            sqlite3_bind_text(barras, 1, ref.constData(), -1, SQLITE_TRANSIENT);
            const bool listado = fila(barras);
            sqlite3_reset(barras);
            if (!listado && ref.startsWith("23")) {
                // Offsets count from 0. In 2300000012507, characters 7 to 9 are 012 and 10 to 11
                // are 50, so 12 + 50 / 100 = 12.50; the last digit is not read.
                bascula = ref.mid(7, 3).toDouble() + ref.mid(10, 2).toDouble() / 100;
                ref = ref.left(2);
                sqlite3_bind_text(de_bascula, 1, ref.constData(), -1, SQLITE_TRANSIENT);
                benchmark::DoNotOptimize(fila(de_bascula) && sqlite3_column_int(de_bascula, 0) != 0);
                sqlite3_reset(de_bascula);
            }
        }
        // Takes the reference as an argument because it is asked twice for a barcode: for the code
        // itself, then for the article found.
        auto existe_ref = [&](const QByteArray &r) {
            sqlite3_bind_text(existe, 1, r.constData(), -1, SQLITE_TRANSIENT);
            const bool hay = fila(existe);
            sqlite3_reset(existe);
            return hay;
        };
        // A barcode's article is looked up again and checked to exist, as the reading of a code does.
        if (!existe_ref(ref)) {
            sqlite3_bind_text(barras, 1, ref.constData(), -1, SQLITE_TRANSIENT);
            QByteArray a;
            // The text is copied into a before the reset, which ends the life of SQLite's own
            // buffer.
            if (fila(barras))
                a = reinterpret_cast<const char *>(sqlite3_column_text(barras, 0));
            sqlite3_reset(barras);
            if (!a.isEmpty() && existe_ref(a))
                ref = a;
        }
        // This statement stays on its row until the end of the function, since its tax type, offer
        // and discount columns feed the lookups in between. An unknown reference leaves the line
        // empty, with zero figures.
        sqlite3_bind_text(articulo, 1, ref.constData(), -1, SQLITE_TRANSIENT);
        if (fila(articulo)) {
            l.articulo = QString::fromUtf8(ref);
            l.descripcion = texto(articulo, 0);
            l.corta = texto(articulo, 1);
            benchmark::DoNotOptimize(texto(articulo, 2));   // the observations, which pricing reads too
            l.coste = redondea(sqlite3_column_double(articulo, 5), 2);
            const double minimo = sqlite3_column_double(articulo, 6);
            l.cantidad = minimo != 0 ? redondea(minimo, 2) : 1;
            // Set when what remains after the sale falls below the minimum stock, unless column 9
            // turns the notice off: 100 in stock, 1 sold and a minimum of 100 give 99 < 100.
            l.aviso = sqlite3_column_int(articulo, 9) == 0 &&
                      sqlite3_column_double(articulo, 7) - l.cantidad < sqlite3_column_double(articulo, 8);
            double precio = sqlite3_column_double(articulo, 15);
            sqlite3_bind_int(iva, 1, sqlite3_column_int(articulo, 14));
            // A tax type without a row falls back to 16 %.
            l.iva = fila(iva) ? sqlite3_column_double(iva, 0) : 16;
            sqlite3_reset(iva);
            sqlite3_bind_int(oferta, 1, sqlite3_column_int(articulo, 12));
            if (fila(oferta)) {
                const double cantidad1 = sqlite3_column_double(oferta, 2), cantidad2 = sqlite3_column_double(oferta, 3);
                const bool validez = sqlite3_column_int(oferta, 4) != 0;
                const QString desde = texto(oferta, 5), hasta = texto(oferta, 6), mensaje = texto(oferta, 9);
                benchmark::DoNotOptimize(desde);
                benchmark::DoNotOptimize(hasta);
                benchmark::DoNotOptimize(mensaje);
                // Spreads the offer over the units: with 3x2, three or more units at 10 cost 2 *
                // 10 / 3 = 6.67 each, while a quantity of 1 keeps its price. It is applied before
                // VAT is added.
                if (!validez && cantidad1 != 0 && cantidad2 != 0 && l.cantidad >= cantidad1)
                    precio = cantidad2 * precio / cantidad1;
            }
            sqlite3_reset(oferta);
            precio += l.iva * precio / 100;
            // A weighed price replaces the calculated one after VAT, so it counts as VAT included:
            // the scale code gives 12.50, not 3.3 + 10 % = 3.63. R061477, without an offer, gives
            // 67 + 6.70 = 73.70.
            l.precio = redondea(bascula ? *bascula : precio, 2);
            const int j = sqlite3_column_int(articulo, 13);
            if (j >= 0 && j <= 9) {
                sqlite3_stmt *d = descuento[j];
                l.descuento = fila(d) ? redondea(sqlite3_column_double(d, 0), 2) : 0;
                sqlite3_reset(d);
            }
        }
        sqlite3_reset(articulo);
        return l;
    }
    // The code scanned into the last of a ticket of eight lines, and the ticket totalled.
    std::vector<Linea> lineas = std::vector<Linea>(8, Linea{QStringLiteral("R000001"), {}, {}, 0, 1, 12.1, 0, 21, false});
    // Replaces the last line instead of adding one, so the ticket keeps its eight lines and each
    // scan totals the same amount of work.
    double ticket(const QString &codigo)
    {
        lineas.back() = escanea(codigo);
        return totales(lineas);
    }
    // The ticket's totals: amounts, VAT bases by rate, each figure rounded as shown.
    static double totales(const std::vector<Linea> &lineas)
    {
        // Room for 16 different rates. A ticket of eight lines cannot use more than eight; longer
        // tickets would need this limit looked at again.
        double tipos[16], bases[16];
        int n = 0;
        double bruto = 0, dtos = 0;
        for (const Linea &l : lineas) {
            const double g = l.precio * l.cantidad, d = l.descuento * g / 100;
            bruto += g;
            dtos += d;
            int k = 0;
            while (k < n && tipos[k] != l.iva)
                ++k;
            if (k == n) {
                tipos[n] = l.iva;
                bases[n++] = 0;
            }
            bases[k] += redondea(g - d, 2) / (l.iva / 100 + 1);
        }
        double base = 0, cuota = 0;
        for (int k = 0; k < n; ++k) {
            base += redondea(bases[k], 2);
            // The VAT comes from the base as accumulated, not from the rounded one added to base,
            // and is rounded once per rate rather than per line.
            cuota += redondea(tipos[k] * bases[k] / 100, 2);
        }
        benchmark::DoNotOptimize(redondea(bruto, 2) + redondea(dtos, 2));
        return redondea(redondea(base, 2) + redondea(cuota, 2), 2);
    }
};

// The settings and the totals rules are read once, outside the measured steps, and after prepara,
// which writes the scale settings. Both sides receive the same k, hence the same code, and total a
// ticket of eight lines whose last one is the scan.
void BM_escaneo_logica(benchmark::State &state)
{
    prepara();
    Suelo suelo;
    const tpv::AjustesBascula ajustes = tpv::AjustesBascula::lee();
    calculos::DocumentoTotales ticket;
    ticket.ticket = true;
    ticket.moneda = 2;
    ticket.lineas.resize(8);
    for (auto &l : ticket.lineas) {
        l.cantidad = 1;
        l.precio = 12.1f;
        l.iva = 21;
    }
    const calculos::ReglasTotales reglas = calculos::reglas_de_la_empresa();
    mide_par(
        state,
        [&](long long k) {
            const tpv::CodigoLeido c = tpv::lee_codigo(*g_bd, codigo(k), ajustes);
            const tpv::LineaTicket l =
                tpv::precia_linea_ticket(*g_bd, c.referencia, 0, {}, QDate::currentDate(), c.precio_bascula);
            // Overwrites the last line, as Suelo::ticket does, so the ticket does not grow from
            // scan to scan.
            ticket.lineas.back() = {l.linea.cantidad, l.linea.precio, l.linea.descuento, l.linea.iva, l.linea.re};
            benchmark::DoNotOptimize(tpv::calcula_totales_ticket(ticket, reglas).total);
        },
        [&](long long k) { benchmark::DoNotOptimize(suelo.ticket(codigo(k))); });
}
BENCHMARK(BM_escaneo_logica)->Unit(benchmark::kMicrosecond);

void BM_escaneo_ventana(benchmark::State &state)
{
    prepara();
    Suelo suelo;
    // Google Benchmark may call this function several times while it settles the iteration count;
    // the window is made on the first call and reused, with its ticket, on later ones.
    if (!g_ventana) {
        g_ventana = new tpv::frmTicketVentas;
        g_ventana->resize(1000, 700);
        g_ventana->show();
        QApplication::processEvents();
        QTest::qWait(20);
    }
    auto *g = g_ventana->gridArticulos;
    // The ticket stays at the floor's eight lines and the new empty one, as consecutive scans leave
    // it: the oldest line goes, and the empty one is taken out and added again, so that the totals
    // are last worked out without it (deleting a line totals the empty one too); the painting and
    // layouts this queues are done before the next scan.
    const auto quita = [&] {
        // Nine is the eight filled lines plus the empty one. Line numbers start at 1, the oldest.
        // A ticket still shorter than that loses no filled line and goes on growing with the
        // scans.
        while (g_ventana->documento().cuenta_lineas() > 9)
            g_ventana->eliminar_articulo(1);
        g_ventana->eliminar_articulo(g_ventana->documento().cuenta_lineas());
        // The current cell is put on the last remaining line, row count less one, before the empty
        // line is added again.
        g->situa(g_ventana->documento().cuenta_lineas() - 1, 0);
        g_ventana->nuevo_articulo(true);
        // Handling one event can queue others, such as a repaint after a layout, so a single round
        // might leave work to the next scan.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    // The code typed into the grid's editor and confirmed, as a scanner does.
    const auto escanea = [&](long long k) {
        const QString c = codigo(k);
        g->setFocus();
        // The first character goes to the grid itself and the rest to its editor txtEdit: for
        // R023757, R and then 023757. Return confirms the code, and the events it queued are
        // handled as part of the scan.
        QTest::keyClicks(g, c.left(1));
        QTest::keyClicks(g->txtEdit, c.mid(1));
        QTest::keyClick(g->txtEdit, Qt::Key_Return);
        QApplication::processEvents();
    };
    // One traced scan of each kind of code, made before the measured ones: 0 is a reference, 1 a
    // barcode and 2 the scale code.
    for (long long k : {0, 1, 2})
        traza::imprime("escaneo_ventana", *g_bd, [&] { escanea(k); });
    // The traced scans have added lines, so the ticket is put in order before measuring, just as
    // it is after the measured scans.
    quita();
    mide_par(
        state, escanea,
        [&](long long k) { benchmark::DoNotOptimize(suelo.ticket(codigo(k))); },
        [&](long long) { quita(); });
}
BENCHMARK(BM_escaneo_ventana)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which chooses its platform plugin when constructed. It
    // replaces any value already set, so the window needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mensajes_prueba::activa();
    corre_pares(argc, argv);
    return 0;
}
