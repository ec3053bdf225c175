// The bank remittance of 10,000 pending receipts as the user meets it, each beside its plain-SQLite
// floor: the window's list ("Mostrar en pantalla": the receipts of a month, marked, counted), and
// the SEPA file of them for customers without a stored BIC (read as they stand, the directory's
// BIC, the file written, the receipts remitted, in one transaction).
#include "empresa_bench.h"
#include "par_bench.h"
#include "traza_bench.h"
#include "platform/db/database.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "treasury/frmEmisionRecibos.h"
#include "treasury/remesas.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSysInfo>

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

using namespace servicios;
using namespace tesoreria;

namespace {

// Times two jobs of the bank remittance, each given to the measuring helper as a pair: the
// program's own call and a plain SQLite rendering of the same work. Both benchmarks call prepara
// first, since it builds the company once and fills the globals they share. The program goes
// through the shared database and the floor through g_plano, two connections on one file. Listing
// leaves the receipts as they are, but remitting changes their state, so the second benchmark also
// hands over repone to put them back between runs.
constexpr int kRecibos = 10000;
constexpr int kClientes = 1000;
QString g_fichero;
sqlite3 *g_plano = nullptr;
tesoreria::frmEmisionRecibos *g_ventana = nullptr;
const QDate kDesde(2026, 3, 1), kHasta(2026, 3, 31);

// The floor's connection doubles as the "already done" flag: it is opened after the rows are
// committed, and once it is set later calls return at once. Both benchmarks can therefore call
// this in either order, or alone under a filter, without inserting the rows twice.
void prepara()
{
    if (g_plano)
        return;
    g_fichero = empresa_bench();
    {
        auto d = db::shared();
        d->begin();
        // The stored BIC is an empty text, so it has to come from the directory through a bank
        // code; odd customers get 2100 and even ones 0049.
        for (int c = 1; c <= kClientes; ++c)
            d->execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"Domicilio\", \"Codigo Postal\", "
                                      "\"Poblacion\", \"Provincia\", \"Entidad\", \"BIC\") VALUES (?, ?, 'Calle Mayor 1', 8001, "
                                      "'BARCELONA', 'BARCELONA', ?, '')"),
                       {c, QStringLiteral("Cliente %1").arg(c), c % 2 ? QStringLiteral("2100") : QStringLiteral("0049")});
        // Receipt 1 belongs to customer 2, amounts to 11, falls due on 2 March and carries the
        // 2100 account. Since n % 28 is at most 27, due dates stay between 1 and 28 March, inside
        // the listed month. A receipt and its customer end up with different bank codes, as their
        // numbers differ in parity.
        for (int n = 1; n <= kRecibos; ++n) {
            const bool caixa = n % 2;
            d->execute(QStringLiteral("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Factura\", \"Importe\", "
                                      "\"Moneda\", \"Vencimiento\", \"Estado\", \"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\", "
                                      "\"IBAN\") VALUES (?, ?, ?, ?, 2, ?, 'Pendiente', ?, ?, ?, ?, ?)"),
                       {n, 1 + n % kClientes, n, 10.0 + n % 97, kDesde.addDays(n % 28),
                        caixa ? QStringLiteral("2100") : QStringLiteral("0049"), caixa ? QStringLiteral("0418") : QStringLiteral("1500"),
                        caixa ? QStringLiteral("45") : QStringLiteral("09"), caixa ? QStringLiteral("0200051332") : QStringLiteral("0500012345"),
                        caixa ? QStringLiteral("ES91") : QStringLiteral("ES20")});
        }
        d->commit();
    }
    mensajes_prueba::activa();
    // Opened for writing because the floor also remits receipts and repone resets them.
    sqlite3_open_v2(QFile::encodeName(g_fichero).constData(), &g_plano, SQLITE_OPEN_READWRITE, nullptr);
    // Two connections write to one file, so a locked database is waited for up to five seconds
    // instead of failing at once.
    sqlite3_busy_timeout(g_plano, 5000);
    g_ventana = new tesoreria::frmEmisionRecibos;
    g_ventana->show();
    g_ventana->txtFechaInicio->setText(kDesde.toString(QStringLiteral("dd-MM-yyyy")));
    g_ventana->txtFechaFin->setText(kHasta.toString(QStringLiteral("dd-MM-yyyy")));
    QApplication::processEvents();
}

// A null column gives an empty string; building a std::string straight from the null pointer would
// be undefined behaviour.
std::string texto(sqlite3_stmt *s, int c)
{
    const unsigned char *t = sqlite3_column_text(s, c);
    return t ? reinterpret_cast<const char *>(t) : std::string();
}

// The listing's statement, as the program runs it.
const char kLista[] =
    "SELECT r.\"Numero Recibo\", r.\"Cliente\", r.\"Factura\", r.\"Vencimiento\", r.\"Importe\", r.\"Moneda\", "
    "r.\"Entidad\", r.\"Sucursal\", r.\"DC\", r.\"Cuenta\", r.\"Estado\", r.\"IBAN\" FROM \"Recibos de Clientes\" r "
    "WHERE r.\"Vencimiento\" >= ? AND r.\"Vencimiento\" < ? AND r.\"Estado\" = ?";

// The field order matters: suelo_lista fills this by position, and several neighbours share a
// type, so a swap would compile and mix up the values. The amount is a float to keep the sum in
// single precision.
struct Fila {
    long long numero, cliente, factura;
    std::string entidad, sucursal, dc, cuenta, vencimiento, estado, iban;
    float importe;
    long long moneda;
};

// The floor of the list: the same statement, every row read into an entry, marked when it has bank
// data, the marked ones counted and added in single precision, and the rows a screen shows made.
double g_suelo_total = 0;
void suelo_lista()
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(g_plano, kLista, -1, &s, nullptr);
    sqlite3_bind_text(s, 1, "2026-03-01", -1, SQLITE_STATIC);
    // The upper bound is the day after the last one and is exclusive, so a due date stored with a
    // time on 31 March would still be listed.
    sqlite3_bind_text(s, 2, "2026-04-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 3, "Pendiente", -1, SQLITE_STATIC);
    static std::vector<Fila> filas;   // read into the rows of the run before, as the window does
    filas.clear();
    while (sqlite3_step(s) == SQLITE_ROW)
        filas.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2), texto(s, 6),
                         texto(s, 7), texto(s, 8), texto(s, 9), texto(s, 3), texto(s, 10), texto(s, 11),
                         float(sqlite3_column_double(s, 4)), sqlite3_column_int64(s, 5)});
    sqlite3_finalize(s);
    std::vector<char> marca(filas.size());
    int n = 0;
    float total = 0;
    for (size_t i = 0; i < filas.size(); ++i)
        marca[i] = !(filas[i].iban + filas[i].entidad + filas[i].sucursal + filas[i].dc + filas[i].cuenta).empty();
    // Counting and adding take a second pass over the marks, apart from the pass that sets them.
    for (size_t i = 0; i < filas.size(); ++i)
        if (marca[i]) {
            ++n;
            total += filas[i].importe;
        }
    char linea[160];
    // At most 60 rows are formatted, all into the same buffer; snprintf cuts a longer line at its
    // size.
    for (size_t i = 0; i < filas.size() && i < 60; ++i)
        std::snprintf(linea, sizeof linea, "%9lld  %-9s%12g  %8lld  %11s  %8lld      %s%s%s%s%s", filas[i].numero,
                      filas[i].estado.c_str(), double(filas[i].importe), filas[i].cliente, filas[i].vencimiento.c_str(),
                      filas[i].factura, filas[i].iban.c_str(), filas[i].entidad.c_str(), filas[i].sucursal.c_str(),
                      filas[i].dc.c_str(), filas[i].cuenta.c_str());
    // Stored in a global so that the work has a visible result and can't be optimised away. With
    // the rows of prepara the amounts add up to 579613, and the 10000 marked ones bring it to
    // 589613.
    g_suelo_total = double(total) + n;
}

double g_pared_ms = 0;
void BM_ListaRemesa(benchmark::State &state)
{
    prepara();
    traza::imprime("ListaRemesa", *db::shared(), [] { g_ventana->cmdMostrar_Click(); });
    long long veces = 0;
    mide_par(
        state,
        [&](long long) {
            // Wall time is taken by hand around the click and the event processing, and reported
            // as a separate counter averaged over the calls.
            QElapsedTimer reloj;
            reloj.start();
            g_ventana->cmdMostrar_Click();
            QApplication::processEvents();   // laid out and painted as the user sees it
            g_pared_ms += double(reloj.nsecsElapsed()) / 1e6;
            ++veces;
        },
        [](long long) { suelo_lista(); });
    state.counters["pared_ms"] = veces ? g_pared_ms / double(veces) : 0;
    // Compares the window's own count with the receipts inserted, so a listing that missed some is
    // reported as an error and not as a good time.
    if (g_ventana->txtNumeroMarcados->text() != QString::number(kRecibos))
        state.SkipWithError("the window did not mark every receipt");
}
BENCHMARK(BM_ListaRemesa)->Unit(benchmark::kMillisecond)->Iterations(20);

// The run's statements, as the program runs them.
const char kRecibo[] =
    "SELECT r.\"Numero Recibo\", r.\"Cliente\", r.\"Factura\", r.\"Vencimiento\", r.\"Importe\", r.\"Moneda\", "
    "r.\"Entidad\", r.\"Sucursal\", r.\"DC\", r.\"Cuenta\", r.\"Estado\", r.\"IBAN\", c.\"Codigo\", c.\"Razon Social\", "
    "c.\"Domicilio\", c.\"Poblacion\", c.\"Provincia\", c.\"BIC\", c.\"Codigo Postal\", c.\"FechaFirma\", c.\"Entidad\" "
    "FROM \"Recibos de Clientes\" r LEFT JOIN \"Clientes\" c ON c.\"Codigo\" = r.\"Cliente\" WHERE r.\"Numero Recibo\" = ?";

// The receipts as they were listed before the runs. Both sides take them as input, and the floor
// compares them with what the table holds at the moment of remitting.
std::vector<Recibo> g_listados;
RemesaSepa remesa()
{
    // All dates are fixed, so the result doesn't depend on the day of the run. The company's tax
    // number and address are not set here; the floor reads them from its table.
    RemesaSepa r;
    r.cargo = QDate(2026, 4, 5);
    r.ahora = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
    r.identificador = QStringLiteral("ES97000B12345678");
    r.codigo_comercial = QStringLiteral("000");
    r.nombre = QStringLiteral("TALLERES SOL SL");
    r.iban = QStringLiteral("ES91");
    r.entidad = QStringLiteral("2100");
    r.sucursal = QStringLiteral("0418");
    r.dc = QStringLiteral("45");
    r.cuenta = QStringLiteral("0200051332");
    return r;
}

// Every receipt pending again, its note as it was; not timed.
void repone()
{
    // There is no condition, so the whole table is reset, and with no open transaction the change
    // is committed by itself.
    sqlite3_exec(g_plano, "UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Pendiente', \"Observaciones\" = NULL", nullptr,
                 nullptr, nullptr);
    QFile::remove(QDir(QFileInfo(g_fichero).path()).filePath(QStringLiteral("REMESA")));
}

// The floor of the file: in one transaction the company and the directory read once, each receipt
// read again by its number and compared with the listed one, its IBAN checked, the same records built
// and written, each receipt remitted with its note.
void suelo_remesa()
{
    // The machine's name goes into the pending record twice, as its workstation and as its holder.
    const std::string puesto = QSysInfo::machineHostName().toStdString();
    sqlite3_stmt *p = nullptr;
    // Every workstation's pending files.
    sqlite3_prepare_v2(g_plano, "SELECT \"Id\", \"Fichero\", \"Puesto\", \"Fecha\", \"Cargo\", \"Recibos\", \"Total\", "
                                "\"Moneda\", \"Tomado Por\", \"Proceso\", \"Tomado Hasta\" FROM \"Ficheros Banco Pendientes\" "
                                "ORDER BY \"Id\"", -1, &p, nullptr);
    while (sqlite3_step(p) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_text(p, 1));
    sqlite3_finalize(p);
    // Takes the write lock before anything is read, so no other connection can change a receipt
    // between its comparison and its marking.
    sqlite3_exec(g_plano, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    RemesaSepa r = remesa();
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(g_plano, "SELECT \"Nombre\", \"NIF\", \"Domicilio\", \"Codigo Postal\", \"Poblacion\", \"Provincia\" "
                                "FROM \"Datos Empresa\" LIMIT 1", -1, &s, nullptr);
    // With no company row the fields keep their defaults and the run goes on.
    if (sqlite3_step(s) == SQLITE_ROW) {
        r.nif_empresa = QString::fromStdString(texto(s, 1));
        r.domicilio = QString::fromStdString(texto(s, 2));
        r.codigo_postal = sqlite3_column_int(s, 3);
        r.poblacion = QString::fromStdString(texto(s, 4));
        r.provincia = QString::fromStdString(texto(s, 5));
    }
    sqlite3_finalize(s);
    sqlite3_prepare_v2(g_plano, "SELECT \"NRBE\", \"Bic\" FROM \"BIC\" WHERE \"Bic\" IS NOT NULL", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        r.directorio.insert(QString::fromStdString(texto(s, 0)), QString::fromStdString(texto(s, 1)));
    sqlite3_finalize(s);
    sqlite3_stmt *q = nullptr, *u = nullptr;
    sqlite3_prepare_v2(g_plano, kRecibo, -1, &q, nullptr);
    // Joining text to a null gives null in SQL, so without COALESCE a receipt with no earlier note
    // would lose the new one too.
    sqlite3_prepare_v2(g_plano, "UPDATE \"Recibos de Clientes\" SET \"Estado\" = 'Remesa', \"Observaciones\" = "
                                "COALESCE(\"Observaciones\", '') || ? WHERE \"Numero Recibo\" = ?", -1, &u, nullptr);
    const std::string nota = nota_remesa(r.cargo, QStringLiteral("REMESA")).toStdString();
    std::vector<Recibo> recibos;
    recibos.reserve(g_listados.size());
    // A receipt that is gone, differs from the listed one or has an invalid IBAN is skipped before
    // its update, so it is neither written to the file nor marked as remitted.
    for (const Recibo &m : g_listados) {
        // Reset at the top because the skips below leave the statement standing on a row, and
        // SQLite refuses new values on a statement that has not been reset.
        sqlite3_reset(q);
        sqlite3_bind_int64(q, 1, m.numero);
        if (sqlite3_step(q) != SQLITE_ROW)
            continue;
        Recibo e;
        e.numero = qint32(sqlite3_column_int64(q, 0));
        e.entidad = QString::fromStdString(texto(q, 6));
        e.sucursal = QString::fromStdString(texto(q, 7));
        e.dc = QString::fromStdString(texto(q, 8));
        e.cuenta = QString::fromStdString(texto(q, 9));
        // Narrowed to single precision and widened again, so that the later comparison with the
        // listed amount is between equally rounded values.
        e.importe = double(float(sqlite3_column_double(q, 4)));
        e.moneda = sqlite3_column_int(q, 5);
        // The first ten characters are the date; a time after it would make the ISO date parse
        // fail.
        const QDate vence = QDate::fromString(QString::fromStdString(texto(q, 3)).left(10), Qt::ISODate);
        e.iban = QString::fromStdString(texto(q, 11));
        // One difference in bank data, amount, currency, customer, invoice, due date or state is
        // enough to leave the receipt out.
        if (e.entidad != m.entidad || e.sucursal != m.sucursal || e.dc != m.dc || e.cuenta != m.cuenta || e.iban != m.iban ||
            float(e.importe) != m.importe || e.moneda != m.moneda || sqlite3_column_int64(q, 1) != m.cliente ||
            sqlite3_column_int64(q, 2) != m.factura || vence != m.vencimiento ||
            QString::fromStdString(texto(q, 10)) != m.estado)
            continue;
        // The parts are cut to 4, 4, 4, 2 and 10 characters, 24 in all. For an odd receipt they
        // join as ES91 2100 0418 45 0200051332, without the spaces.
        if (!iban_valido(e.iban.left(4) + e.entidad.left(4) + e.sucursal.left(4) + e.dc.left(2) + e.cuenta.left(10)))
            continue;
        e.factura = qint32(sqlite3_column_int64(q, 2));
        e.nombre = QString::fromStdString(texto(q, 13));
        e.domicilio = QString::fromStdString(texto(q, 14));
        e.poblacion = QString::fromStdString(texto(q, 15));
        e.provincia = QString::fromStdString(texto(q, 16));
        // Trimmed so that a BIC made of blanks counts as empty.
        e.bic = QString::fromStdString(texto(q, 17)).trimmed();
        e.codigo_postal = sqlite3_column_int(q, 18);
        e.fecha_firma = QDate::fromString(QString::fromStdString(texto(q, 19)).left(10), QStringLiteral("yyyy-MM-dd"));
        e.entidad_cliente = QString::fromStdString(texto(q, 20));
        recibos.push_back(std::move(e));
        sqlite3_reset(u);
        // Bound without a copy, which is valid because the note outlives the statement.
        sqlite3_bind_text(u, 1, nota.c_str(), int(nota.size()), SQLITE_STATIC);
        sqlite3_bind_int64(u, 2, m.numero);
        sqlite3_step(u);
    }
    sqlite3_finalize(q);
    sqlite3_finalize(u);
    QByteArray datos;
    for (const QString &l : lineas_sepa(r, recibos)) {
        datos += bytes_banco(l);
        datos += "\r\n";
    }
    const QString ruta = QDir(QFileInfo(g_fichero).path()).filePath(QStringLiteral("REMESA"));
    // Written under a temporary name, so the final name does not appear until the content is
    // complete and the marks are committed.
    FILE *f = std::fopen(QFile::encodeName(ruta + QStringLiteral(".tmp")).constData(), "wb");
    std::fwrite(datos.constData(), 1, size_t(datos.size()), f);
    std::fclose(f);
    // Recorded with the marks, renamed once they are committed, the record dropped then.
    const QByteArray lugar = ruta.toUtf8();
    // With what any workstation shows of it and this run's hold.
    sqlite3_prepare_v2(g_plano, "INSERT INTO \"Ficheros Banco Pendientes\" (\"Fichero\", \"Puesto\", \"Reemplazar\", \"Contenido\", "
                                "\"Fecha\", \"Cargo\", \"Recibos\", \"Total\", \"Moneda\", \"Tomado Por\", \"Proceso\", "
                                "\"Tomado Hasta\") VALUES (?, ?, -1, ?, '2026-03-01 10:00:00', '2026-04-05', ?, 0, 2, ?, ?, "
                                "'2026-03-01 10:02:00')", -1, &p, nullptr);
    sqlite3_bind_text(p, 1, lugar.constData(), int(lugar.size()), SQLITE_STATIC);
    sqlite3_bind_text(p, 2, puesto.c_str(), int(puesto.size()), SQLITE_STATIC);
    // Each byte of the file is taken as one Latin-1 character and encoded as UTF-8 for the text
    // column. The byte F1 becomes the two bytes C3 B1, so the stored text can be longer than the
    // file but converts back to it exactly.
    const QByteArray contenido = QString::fromLatin1(datos).toUtf8();
    sqlite3_bind_text(p, 3, contenido.constData(), int(contenido.size()), SQLITE_STATIC);
    // The number of receipts that passed the checks, which can be lower than the number listed.
    sqlite3_bind_int64(p, 4, sqlite3_int64(recibos.size()));
    sqlite3_bind_text(p, 5, puesto.c_str(), int(puesto.size()), SQLITE_STATIC);
    sqlite3_bind_int64(p, 6, ::getpid());
    sqlite3_step(p);
    sqlite3_finalize(p);
    // Read right after the insert, since another insert on this connection could change it. The
    // renewal and the deletion find the record by this id.
    const sqlite3_int64 id = sqlite3_last_insert_rowid(g_plano);
    // The marks and the pending record become permanent together. If the process stopped after
    // this point, the record would still hold the whole content of the file not yet in place.
    sqlite3_exec(g_plano, "COMMIT", nullptr, nullptr, nullptr);
    // The hold renewed, just before the rename.
    sqlite3_exec(g_plano, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Holder and process are part of the condition, so the hold is renewed just for a record this
    // process still has.
    sqlite3_prepare_v2(g_plano, "UPDATE \"Ficheros Banco Pendientes\" SET \"Tomado Hasta\" = '2026-03-01 10:02:00', \"Fichero\" = ?, "
                                "\"Puesto\" = ? WHERE \"Id\" = ? AND \"Tomado Por\" = ? AND \"Proceso\" = ?", -1, &p, nullptr);
    sqlite3_bind_text(p, 1, lugar.constData(), int(lugar.size()), SQLITE_STATIC);
    sqlite3_bind_text(p, 2, puesto.c_str(), int(puesto.size()), SQLITE_STATIC);
    sqlite3_bind_int64(p, 3, id);
    sqlite3_bind_text(p, 4, puesto.c_str(), int(puesto.size()), SQLITE_STATIC);
    sqlite3_bind_int64(p, 5, ::getpid());
    sqlite3_step(p);
    sqlite3_finalize(p);
    sqlite3_exec(g_plano, "COMMIT", nullptr, nullptr, nullptr);
    std::rename(QFile::encodeName(ruta + QStringLiteral(".tmp")).constData(), QFile::encodeName(ruta).constData());
    // Deleted after the rename, in a transaction of its own; the other way round, a stop in
    // between would leave remitted receipts with neither a file nor a record of it.
    sqlite3_exec(g_plano, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(g_plano, "DELETE FROM \"Ficheros Banco Pendientes\" WHERE \"Id\" = ?", -1, &p, nullptr);
    sqlite3_bind_int64(p, 1, id);
    sqlite3_step(p);
    sqlite3_finalize(p);
    sqlite3_exec(g_plano, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_RemesaSepaSinBic(benchmark::State &state)
{
    prepara();
    // Listed once and outside the timing, while the receipts are still pending; repone brings them
    // back to that state, so the same list serves all the runs.
    g_listados = recibos_remesa(*db::shared(), kDesde, kHasta, QStringLiteral("Pendiente"));
    const QString ruta = QDir(QFileInfo(g_fichero).path()).filePath(QStringLiteral("REMESA"));
    const QString nota = nota_remesa(QDate(2026, 4, 5), QStringLiteral("REMESA"));
    size_t escritos = 0;
    traza::imprime("RemesaSepaSinBic", *db::shared(), [&] {
        genera_remesa_sepa(*db::shared(), remesa(), g_listados, QStringLiteral("Pendiente"), ruta, nota, true, false);
    });
    // The traced call above works on the real tables, so its effects are undone before measuring
    // starts.
    repone();
    // Without the restoring step a second run would find the receipts in state Remesa, and the
    // floor would skip them all as different from the listed ones.
    mide_par_repuesto(
        state,
        [&](long long) {
            escritos = genera_remesa_sepa(*db::shared(), remesa(), g_listados, QStringLiteral("Pendiente"), ruta, nota, true, false)
                           .escritos.size();
        },
        [](long long) { suelo_remesa(); }, [] { repone(); });
    // Holds the count of the program's last run, as each run overwrites it.
    if (escritos != size_t(kRecibos))
        state.SkipWithError("the program did not write every receipt");
}
BENCHMARK(BM_RemesaSepaSinBic)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The closing work is handed over as a function. The window is deleted before the shared database
// is closed, and both it and the floor's connection may still be null if a filter left the
// benchmarks out.
int main(int argc, char **argv)
{
    return corre_pares_app<QApplication>(argc, argv, [] {
        delete g_ventana;
        if (g_plano)
            sqlite3_close(g_plano);
        db::closeShared();
    });
}
