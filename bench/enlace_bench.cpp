// The accounting export as the link window runs it (one transaction: the rows read, the entries
// built, both tables written whole in the program and the link folder), beside plain SQLite doing
// that work: the same statements, one read of each customer, the same amounts, codes and records,
// the same dBase bytes and the same four files written under temporary names, synced and renamed.
// Collections: 5,000 collected receipts of 200 customers. Invoices: 3,000 sales invoices of 300
// customers, two or three lines each at two or three VAT rates, each totalled and marked as exported.
#include "empresa_bench.h"
#include "par_bench.h"
#include "traza_bench.h"
#include "links/enlace_contaplus.h"
#include "platform/settings/settings.h"
#include "services/dinero.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace servicios;

namespace {

// Receipt i goes to customer i % 200 + 1, which gives each customer 25 receipts.
constexpr int kRecibos = 5000, kClientes = 200;

// The company file, the program folder and the link folder, set by prepara(). A non-empty
// g_fichero means that the setup is done.
QString g_fichero, g_programa, g_enlace;
// The floor's own connection, opened once by prepara() and kept open, since the prepared
// statements of the invoice floor live on it.
sqlite3 *g_plano = nullptr;

// Customers desde to hasta, named and placed by their number (a postal code of 0 for none).
void inserta_clientes(int desde, int hasta, const char *nombre_, const char *calle_, const char *poblacion, int (*postal)(int))
{
    // Compiled once and bound again for each customer; sqlite3_reset keeps old bindings, so each
    // of the seven is set on every turn.
    sqlite3_stmt *c = prepara_plano(g_plano, "INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"NIF\", \"Domicilio\", "
                                             "\"Poblacion\", \"Provincia\", \"Codigo Postal\") VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int i = desde; i <= hasta; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray nombre = nombre_ + n, nif = "B" + QByteArray::number(10000000 + i), calle = calle_ + n;
        sqlite3_bind_int(c, 1, i);
        // nombre, nif and calle end with this turn of the loop, so SQLite is told to take its own
        // copy. The town and the province outlive the statement and are bound without one.
        sqlite3_bind_text(c, 2, nombre.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(c, 3, nif.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(c, 4, calle.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(c, 5, poblacion, -1, SQLITE_STATIC);
        sqlite3_bind_text(c, 6, "Castellón", -1, SQLITE_STATIC);
        sqlite3_bind_int(c, 7, postal(i));
        sqlite3_step(c);
        sqlite3_reset(c);
    }
    sqlite3_finalize(c);
}

// Creates the folders and the rows of the receipts benchmark, once per process. prepara_facturas()
// calls it too, so either benchmark can run alone.
void prepara()
{
    if (!g_fichero.isEmpty())
        return;
    g_fichero = empresa_bench();
    g_programa = QFileInfo(g_fichero).absolutePath();
    g_enlace = QDir(g_programa).filePath(QStringLiteral("enlace"));
    QDir().mkpath(g_enlace);
    G.CarpetaPrograma = g_programa;
    sqlite3_open_v2(g_fichero.toUtf8().constData(), &g_plano, SQLITE_OPEN_READWRITE, nullptr);
    ejecuta_plano(g_plano, "BEGIN");
    inserta_clientes(1, kClientes, "Talleres y Reparaciones ", "Calle Mayor ", "Castellón", [](int i) { return 12000 + i; });
    sqlite3_stmt *r = prepara_plano(g_plano, "INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Vencimiento\", \"Moneda\", "
                                             "\"Importe\", \"Cliente\", \"Estado\") VALUES (?, '2026-03-01', 2, ?, ?, 'Pagado')");
    for (int i = 1; i <= kRecibos; ++i) {
        sqlite3_bind_int(r, 1, i);
        // The amount passes through float before it is stored as a double, so 11.37 for i = 1 is
        // kept as 11.36999988. Both sides must recover the cents from such values.
        sqlite3_bind_double(r, 2, double(float(10 + (i % 997) * 1.37)));
        sqlite3_bind_int(r, 3, i % kClientes + 1);
        sqlite3_step(r);
        sqlite3_reset(r);
    }
    sqlite3_finalize(r);
    ejecuta_plano(g_plano, "COMMIT");
}

// Takes the stored settings and changes only the folder, so the export lands in the benchmark's
// own link folder.
enlaces::ConfiguracionContaplus configuracion()
{
    enlaces::ConfiguracionContaplus c = enlaces::lee_configuracion();
    c.Directorio = g_enlace;
    return c;
}

// One export by the program. A failure or a short count stops the process, because an export that
// skipped receipts would give a meaningless time.
void programa()
{
    const enlaces::ResultadoExportacion r =
        enlaces::exporta_contaplus(QStringLiteral("Recibos de Clientes"), 1, kRecibos, configuracion(), g_programa);
    if (r.fallo || r.traspasados != kRecibos)
        std::abort();
}

// ---- the floor ----

// A record of the floor: one text per field, as the file holds it, blank when not set.
struct Tabla {
    // Not owned: the field list must outlive the table. Each row runs parallel to it, so
    // filas[r][i] is the text of field i.
    const std::vector<dbase::Field> *campos;
    std::vector<std::vector<std::string>> filas;
};

// to_chars ignores the locale, so the decimal separator is always a point; 12.5 with 2 decimals
// gives "12.50". It writes no closing zero, hence the string is built from the returned end
// pointer.
std::string numero(double v, int decimales)
{
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, decimales);
    return std::string(b, r.ptr);
}

// The text in Windows-1252: what these rows hold is ASCII but for the Latin-1 letters.
std::string cp1252(const unsigned char *utf8)
{
    std::string out;
    // The test on p lets a null column through as an empty text.
    for (const unsigned char *p = utf8; p && *p; ++p) {
        if (*p < 0x80) {
            out += char(*p);
        } else if ((*p & 0xE0) == 0xC0 && p[1]) {
            // Two UTF-8 bytes folded into one: "ó" is C3 B3, and (03 << 6) | 33 gives F3, its code
            // in Windows-1252. This holds for the Latin-1 letters, whose codes are the same there.
            out += char(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
            ++p;
        } else {
            // Each byte that fits neither case above, such as those of a three-byte character,
            // becomes its own question mark.
            out += '?';
        }
    }
    return out;
}

// Lays out a whole dBase file in memory: the header, a 32-byte descriptor per field, the records
// and the end mark. The date of last update, bytes 1 to 3, stays zero, which is why
// comprueba_iguales() leaves out the start of the file.
std::string bytes(const Tabla &t)
{
    const auto &campos = *t.campos;
    // Starts at one because each record opens with a one-byte deletion mark, the blank written
    // before its fields.
    int registro = 1;
    for (const auto &f : campos)
        registro += f.length;
    // The fixed part, one descriptor per field and the closing 0x0D. With 16 fields that is 32 +
    // 512 + 1 = 545, stored low byte first as 21 02 in hexadecimal.
    const int cabecera = 32 + 32 * int(campos.size()) + 1;
    std::string out(size_t(cabecera), '\0');
    out[0] = 3;
    const quint32 n = quint32(t.filas.size());
    // Copied as it lies in memory, which matches the format's low-byte-first order only on a
    // little-endian machine.
    std::memcpy(&out[4], &n, 4);
    out[8] = char(cabecera & 0xFF), out[9] = char(cabecera >> 8), out[10] = char(registro & 0xFF), out[11] = char(registro >> 8);
    out[29] = 3;
    for (size_t i = 0; i < campos.size(); ++i) {
        const QByteArray nombre = campos[i].name.toLatin1();
        // The name has 11 bytes, already zero, before the type at offset 11; a name must stay
        // within ten characters to keep its closing zero.
        std::memcpy(&out[32 + 32 * i], nombre.constData(), size_t(nombre.size()));
        out[32 + 32 * i + 11] = char(campos[i].type);
        out[32 + 32 * i + 16] = char(campos[i].length);
        out[32 + 32 * i + 17] = char(campos[i].decimals);
    }
    out[size_t(cabecera) - 1] = 0x0D;
    // Room for every record and the end mark at once, so the appends below do not move the text
    // again.
    out.reserve(out.size() + size_t(registro) * t.filas.size() + 1);
    for (const auto &fila : t.filas) {
        out += ' ';
        for (size_t i = 0; i < campos.size(); ++i) {
            const std::string &v = fila[i];
            // A value must not be longer than its field: the subtraction below is unsigned and
            // would wrap to a huge count. Callers therefore cut texts beforehand. A shorter value
            // is padded, numbers on the left and the rest on the right: "12.50" in a numeric field
            // of width 10 gets five blanks before it. An unset field comes out all blanks.
            const size_t largo = size_t(campos[i].length);
            if (campos[i].type == dbase::FieldType::Numeric)
                out.append(largo - v.size(), ' ').append(v);
            else
                out.append(v).append(largo - v.size(), ' ');
        }
    }
    out += char(0x1A);
    return out;
}

// A file being written whole under a temporary name: its descriptor and its two names.
struct Temporal {
    // Stays open between the writing and the sync; pon_en_su_sitio() closes it.
    int fd;
    QByteArray temporal, destino;
};

// Writes the data beside its destination, so the later rename stays within one file system. The
// process number in the name keeps two processes apart, and O_TRUNC clears what an earlier run may
// have left. The destination is untouched until the result goes through pon_en_su_sitio().
Temporal escribe_temporal(const QString &ruta, const std::string &datos)
{
    const QByteArray destino = QFile::encodeName(ruta), temporal = destino + "." + QByteArray::number(getpid()) + ".tmp";
    const int fd = ::open(temporal.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, datos.data(), datos.size()) != ssize_t(datos.size()))
        std::abort();
    return {fd, temporal, destino};
}

// Synced, then moved into place.
void pon_en_su_sitio(const Temporal &t)
{
    // The sync comes before the rename, so that after a crash the final name does not point to
    // contents that never reached the disk.
    if (::fsync(t.fd) != 0)
        std::abort();
    ::rename(t.temporal.constData(), t.destino.constData());
    ::close(t.fd);
}

// Both steps for one file, as the receipts floor uses them; the invoice floor keeps them apart to
// put its marks in between.
void escribe(const QString &ruta, const std::string &datos)
{
    pon_en_su_sitio(escribe_temporal(ruta, datos));
}

// The receipts export by hand. Each paid receipt becomes two journal rows, and a customer's first
// receipt adds a sub-account row. Both tables are then turned into bytes once and written to the
// two folders before the transaction ends. 5,000 receipts give 10,000 journal rows and 200
// sub-accounts.
void suelo()
{
    const std::vector<dbase::Field> &cd = enlaces::campos_diario(), &cs = enlaces::campos_subcuenta();
    // Finds a field's position by name and aborts when it is missing, so a change in the program's
    // layout shows at once.
    const auto pos = [](const std::vector<dbase::Field> &c, const char *nombre) {
        for (size_t i = 0; i < c.size(); ++i)
            if (c[i].name == QLatin1String(nombre))
                return i;
        std::abort();
    };
    // Static, so the names are searched only in the first call, which is the one made by
    // comprueba_iguales(), and the measured runs use the stored positions.
    static const size_t asien = pos(cd, "ASIEN"), fecha = pos(cd, "FECHA"), subcta = pos(cd, "SUBCTA"), contra = pos(cd, "CONTRA"),
                        ptadebe = pos(cd, "PTADEBE"), concepto = pos(cd, "CONCEPTO"), ptahaber = pos(cd, "PTAHABER"),
                        documento = pos(cd, "DOCUMENTO"), moneda = pos(cd, "MONEDAUSO"), eurodebe = pos(cd, "EURODEBE"),
                        eurohaber = pos(cd, "EUROHABER");
    static const size_t cod = pos(cs, "COD"), titulo = pos(cs, "TITULO"), nif = pos(cs, "NIF"), domicilio = pos(cs, "DOMICILIO"),
                        poblacion = pos(cs, "POBLACION"), provincia = pos(cs, "PROVINCIA"), codpostal = pos(cs, "CODPOSTAL");
    // Takes the write lock at the start, so no other connection can change the rows between
    // reading them and writing the files.
    ejecuta_plano(g_plano, "BEGIN IMMEDIATE");
    sqlite3_stmt *q = prepara_plano(g_plano, "SELECT * FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" >= ? AND "
                                             "\"Numero Recibo\" <= ? AND \"Estado\" = ? ORDER BY \"Numero Recibo\"");
    sqlite3_stmt *p = prepara_plano(g_plano, "SELECT \"Razon Social\", \"NIF\", \"Domicilio\", \"Poblacion\", \"Provincia\", "
                                             "\"Codigo Postal\" FROM \"Clientes\" WHERE \"Codigo\" = ?");
    sqlite3_bind_int(q, 1, 1);
    sqlite3_bind_int(q, 2, kRecibos);
    sqlite3_bind_text(q, 3, "Pagado", -1, SQLITE_STATIC);
    // The query asks for every field, so the ones needed are located by name before the first row.
    int c_numero = -1, c_ven = -1, c_moneda = -1, c_importe = -1, c_cliente = -1, c_clausulas = -1;
    for (int i = 0; i < sqlite3_column_count(q); ++i) {
        // The chain of conditions picks the variable that receives the index; for a field of no
        // interest it picks i itself, and the assignment changes nothing.
        const std::string n = sqlite3_column_name(q, i);
        (n == "Numero Recibo" ? c_numero : n == "Vencimiento" ? c_ven : n == "Moneda" ? c_moneda : n == "Importe" ? c_importe
         : n == "Cliente" ? c_cliente : n == "Clausulas" ? c_clausulas : i) = i;
    }
    Tabla diario{&cd, {}}, subcuentas{&cs, {}};
    // Sub-accounts already written. Looking up an unknown key inserts it as false, so the first
    // lookup for a customer always leads to a new row.
    std::unordered_map<std::string, bool> vistas;
    // Pesetas on the rate's own digits, as the money module converts.
    const double relacion = servicios::doble_de_simple(G.RelacionMonedas);
    long long asiento = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        ++asiento;
        const int cliente = sqlite3_column_int(q, c_cliente);
        std::string codigo = std::to_string(cliente);
        // Zeros fill the account up to seven characters: customer 42 gives "430", two zeros and
        // "42", so 4300042. The max stops the count from going negative for codes of more than
        // four digits, which make a longer account.
        const std::string s = "430" + std::string(size_t(std::max<int>(0, 7 - int(codigo.size()) - 3)), '0') + codigo;
        const char *cl = reinterpret_cast<const char *>(sqlite3_column_text(q, c_clausulas));
        // The counterpart account comes from "Clausulas" without its leading blanks. When that is
        // null, empty or one blank, 5700001 is used.
        std::string ct = cl && *cl && std::strcmp(cl, " ") != 0 ? std::string(cl + std::strspn(cl, " ")) : std::string("5700001");
        const std::string n = std::to_string(sqlite3_column_int(q, c_numero));
        const char *v = reinterpret_cast<const char *>(sqlite3_column_text(q, c_ven));
        // Drops the hyphens: 2026-03-01 becomes 20260301. A null date gives an empty text and so a
        // blank field.
        const std::string f = v ? std::string(v, 4) + std::string(v + 5, 2) + std::string(v + 8, 2) : std::string();
        const float importe = float(sqlite3_column_double(q, c_importe));
        (void)sqlite3_column_int(q, c_moneda);
        char corto[32];
        // Turns the float into its shortest decimal text and reads that back as a double before
        // rounding. It matters at half cents: the float 2.675 is really 2.67499995 and would round
        // to 2.67, while its text gives 2.68.
        const auto rc = std::to_chars(corto, corto + sizeof corto, importe);
        double eur = 0;
        std::from_chars(corto, rc.ptr, eur);
        eur = std::round(eur * 100) / 100;
        // Converted from the euros already rounded, so both currencies start from the same amount;
        // the result is whole pesetas.
        const double pts = std::round(eur * relacion);
        const std::string e = numero(eur, 2), pe = numero(pts, 2), cero = numero(0, 2);
        // Side 0 credits the customer's account and side 1 debits the counterpart. Both rows carry
        // the same entry number and amount, with the two accounts swapped, so the entry balances.
        for (int lado = 0; lado < 2; ++lado) {
            std::vector<std::string> r(cd.size());
            r[asien] = std::to_string(asiento);
            r[fecha] = f;
            r[subcta] = lado == 0 ? s : ct;
            r[contra] = lado == 0 ? ct : s;
            r[ptadebe] = lado == 0 ? cero : pe;
            r[ptahaber] = lado == 0 ? pe : cero;
            r[eurodebe] = lado == 0 ? cero : e;
            r[eurohaber] = lado == 0 ? e : cero;
            r[concepto] = "Mi Recibo n. " + n;
            r[documento] = "Rec." + n;
            r[moneda] = "2";
            diario.filas.push_back(std::move(r));
            // Only the first receipt of a customer adds the sub-account, so the rows stand in the
            // order in which customers first appear.
            if (lado == 0 && !vistas[s]) {
                vistas[s] = true;
                std::vector<std::string> t(cs.size());
                t[cod] = s;
                sqlite3_bind_int(p, 1, cliente);
                if (sqlite3_step(p) == SQLITE_ROW) {
                    const auto texto = [&](int i, size_t largo) {
                        // Converted before it is cut, so the limit counts characters: "Castellón"
                        // takes ten bytes in UTF-8 but nine here. A cut in UTF-8 could also split
                        // a letter.
                        std::string x = cp1252(sqlite3_column_text(p, i));
                        return x.substr(0, largo);
                    };
                    t[titulo] = texto(0, 30);
                    t[nif] = texto(1, 15);
                    t[domicilio] = texto(2, 35);
                    t[poblacion] = texto(3, 25);
                    t[provincia] = texto(4, 20);
                    char cp[8];
                    // Leading zeros are kept, so 1203 would give 01203.
                    std::snprintf(cp, sizeof cp, "%05d", sqlite3_column_int(p, 5));
                    t[codpostal] = cp;
                }
                // Outside the test, so the statement is ready for the next customer whether or not
                // a row was found.
                sqlite3_reset(p);
                subcuentas.filas.push_back(std::move(t));
            }
        }
    }
    sqlite3_finalize(q);
    sqlite3_finalize(p);
    const std::string bd = bytes(diario), bs = bytes(subcuentas);
    // The same two byte strings go to both folders, which makes the four files. Each one is synced
    // and renamed before the next is begun.
    for (const QString &carpeta : {g_enlace, g_programa}) {
        escribe(QDir(carpeta).filePath(enlaces::FicheroDiario), bd);
        escribe(QDir(carpeta).filePath(enlaces::FicheroSubcuenta), bs);
    }
    ejecuta_plano(g_plano, "COMMIT");
}

// Both sides write the same tables (but for the date of the header's last update) and leave the
// company file as estado reads it; repone sets the rows up again before each side.
void comprueba_iguales(void (*programa_)(), void (*suelo_)(), std::string (*estado)() = nullptr, void (*repone)() = nullptr)
{
    // Reads a table from the link folder without its first four bytes, the version mark and the
    // date, since the floor leaves the date at zero.
    const auto lee = [](const QString &f) {
        QFile x(QDir(g_enlace).filePath(f));
        x.open(QIODevice::ReadOnly);
        return x.readAll().mid(4);
    };
    // Runs one side and takes its results at once, because the other side writes to the same file
    // names.
    const auto lado = [&](void (*paso)()) {
        if (repone)
            repone();
        paso();
        return std::tuple{lee(enlaces::FicheroDiario), lee(enlaces::FicheroSubcuenta), estado ? estado() : std::string()};
    };
    // C++ does not fix which side runs first. That is harmless because each call sets the rows up
    // itself when repone is given, and the receipts export, which passes none, changes no rows in
    // the floor.
    if (lado(programa_) != lado(suelo_)) {
        std::fprintf(stderr, "El suelo no escribe las mismas tablas que el programa.\n");
        std::abort();
    }
}

void BM_ExportaCobros(benchmark::State &state)
{
    prepara();
    // Compared before measuring, so a floor that does different work never yields a time. It also
    // gets the floor's one-time lookups out of the way.
    comprueba_iguales(programa, suelo);
    mide_par(state, [](long long) { programa(); }, [](long long) { suelo(); });
}
BENCHMARK(BM_ExportaCobros)->Unit(benchmark::kMillisecond)->Iterations(10);

// ---- the invoices: 3,000 sales invoices of 300 customers, two or three lines each at 21, 10 and 4 % VAT ----

constexpr int kFacturas = 3000, kClientesFacturas = 300;
// The range is contiguous, so the last invoice is 100001 + 3000 - 1 = 103000.
constexpr qint32 kPrimeraFactura = 100001;   // series 1
constexpr qint32 kUltimaFactura = kPrimeraFactura + kFacturas - 1;
// Starts above the 200 customers of the receipts, so the two sets cannot clash. The codes 1001 to
// 1300 have four digits and fill the seven-character account exactly, as in 4301001.
constexpr int kPrimerClienteFacturas = 1001;

void prepara_facturas()
{
    // A flag of its own, because g_fichero may already be set by the receipts benchmark while the
    // invoices are still missing.
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    prepara();
    ejecuta_plano(g_plano, "BEGIN");
    ejecuta_plano(g_plano, "INSERT INTO \"Tipos de Impuestos\" (\"Codigo\", \"Nombre\", \"IVA\", \"Recargo\") VALUES "
                           "(1, 'General', 21, 5.2), (2, 'Reducido', 10, 1.4), (3, 'Superreducido', 4, 0.5)");
    // Made to reach the special cases. The name with its number has 32 characters and gets cut to
    // 30, the accents need converting, and customers whose number divides by seven have no postal
    // code: 1001 gets 0, 1002 gets 12502.
    inserta_clientes(kPrimerClienteFacturas, kPrimerClienteFacturas + kClientesFacturas - 1, "Electrodomésticos Peñíscola ",
                     "Avenida del Puerto ", "Vinaròs", [](int i) { return i % 7 == 0 ? 0 : 12500 + i % 100; });
    sqlite3_stmt *f = prepara_plano(g_plano, "INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", "
                                             "\"Moneda\", \"Descuento PP\", \"Gastos\", \"Portes\") VALUES (?, ?, ?, 2, ?, ?, ?)");
    sqlite3_stmt *l = prepara_plano(g_plano, "INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", "
                                             "\"Descripcion\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") "
                                             "VALUES (?, ?, ?, 'Reparación', ?, ?, ?, ?, 0)");
    static const float tipos[] = {21, 10, 4};
    for (int i = 0; i < kFacturas; ++i) {
        const qint32 numero = kPrimeraFactura + i;
        const QByteArray fecha = QDate(2026, 1, 1).addDays(i % 360).toString(Qt::ISODate).toLatin1();
        sqlite3_bind_int(f, 1, numero);
        sqlite3_bind_text(f, 2, fecha.constData(), -1, SQLITE_TRANSIENT);
        // 7 and 300 share no factor, so any 300 invoices in a row visit every customer once, in
        // scattered order; each ends up with ten invoices.
        sqlite3_bind_int(f, 3, kPrimerClienteFacturas + (i * 7) % kClientesFacturas);
        // The three conditions repeat every 5, 3 and 4 invoices, so prompt-payment discount,
        // expenses and carriage occur alone, together and not at all.
        sqlite3_bind_double(f, 4, i % 5 == 0 ? 2 : 0);
        sqlite3_bind_double(f, 5, i % 3 == 0 ? 4.5 : 0);
        sqlite3_bind_double(f, 6, i % 4 == 0 ? 12 : 0);
        sqlite3_step(f);
        sqlite3_reset(f);
        // Two, three or four lines, for i = 0, 1 and 2, and then round again.
        const int lineas = 2 + i % 3;
        for (int k = 0; k < lineas; ++k) {
            const QByteArray articulo = "REF" + QByteArray::number((i + k * 13) % 400);
            sqlite3_bind_int(l, 1, numero);
            sqlite3_bind_int(l, 2, k + 1);
            sqlite3_bind_text(l, 3, articulo.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(l, 4, 1 + (i + k) % 6);
            sqlite3_bind_double(l, 5, double(float(3.15 + ((i * 31 + k * 17) % 9000) / 7.0)));
            // Prices with many decimals, starting at 3.15 for the very first line, so that the
            // rounding in the totals has real work to do.
            sqlite3_bind_double(l, 6, (i + k) % 4 == 0 ? 10 : 0);
            // Consecutive lines take consecutive rates. Two-line invoices keep to 21 and 10; the
            // longer ones use all three, and a fourth line repeats the first line's rate.
            sqlite3_bind_double(l, 7, tipos[(i + k) % (lineas == 2 ? 2 : 3)]);
            sqlite3_step(l);
            sqlite3_reset(l);
        }
    }
    sqlite3_finalize(f);
    sqlite3_finalize(l);
    ejecuta_plano(g_plano, "COMMIT");
}

// The invoices as not exported yet, before each side (not timed).
void desmarca_facturas()
{
    // Both exports select only invoices not yet marked, and the floor aborts when it finds one
    // marked, so this must run before every pass of either side.
    ejecuta_plano(g_plano, "UPDATE \"Cabecera Facturas de Venta\" SET \"Facturado\" = 0, \"Documento\" = NULL");
}

void programa_facturas()
{
    // The whole range must go through in one call; an error or a smaller count ends the process.
    const enlaces::ResultadoExportacion r = enlaces::exporta_contaplus(QStringLiteral("Facturas de Venta"), kPrimeraFactura,
                                                                       kUltimaFactura, configuracion(), g_programa);
    if (r.fallo || r.traspasados != kFacturas) {
        std::fprintf(stderr, "%s\n", qPrintable(r.texto_error));
        std::abort();
    }
}

// The floor of the invoices: the program's statements (the count of those exported before, the
// headers of the range, the tax types, then each invoice's header and lines, each customer once, each
// invoice's mark), each invoice's totals worked out in plain C++ as the program's totals do them (no
// notes or tickets here), the same entries and the same bytes written the same way.

// A field's text of a number: fixed decimals, never "-0.00".
std::string cifra(double v, int decimales)
{
    std::string t = numero(v, decimales);
    // Removes the sign when only zeros and the point follow it: -0.004 prints as "-0.00" and
    // becomes "0.00", while "-0.01" keeps its sign because of the 1.
    if (t[0] == '-' && t.find_first_not_of("0.", 1) == std::string::npos)
        t.erase(0, 1);
    return t;
}

// An amount in both currencies, from euros as the invoice shows them.
struct Doble {
    double pts = 0, eur = 0;
};
// The euros are rounded first and the pesetas are converted from that rounded figure, from
// currency 2 to currency 1, so the two columns of a row agree.
Doble doble(float euros)
{
    Doble d;
    d.eur = redondea_a_doble(euros, G.DecimalesEuros);
    d.pts = redondea(convierte_moneda(d.eur, 2, 1), G.DecimalesPesetas);
    return d;
}

// One invoice's totals: its VAT slots (rate, base, tax) and its total.
struct TotalFactura {
    static constexpr int kRanuras = 8;
    // The slots fill from the front and a rate of zero means free, so the first zero also ends the
    // loops that read them.
    float tipos[kRanuras] = {}, bases[kRanuras] = {}, cuotas[kRanuras] = {};
    float total = 0;
};

// Expects both statements bound to the same invoice and leaves them reset for the next one.
// Amounts stay in float and keep their order of operations, because a different order could move a
// last cent and make the files differ.
TotalFactura totales_suelo(sqlite3_stmt *cab, sqlite3_stmt *lin)
{
    TotalFactura t;
    if (sqlite3_step(cab) != SQLITE_ROW)
        std::abort();
    const int moneda = sqlite3_column_int(cab, 1);
    const int dm = moneda == 1 ? G.DecimalesPesetas : G.DecimalesEuros;
    const float comision = float(sqlite3_column_double(cab, 2));
    const auto *aplicar = reinterpret_cast<const char *>(sqlite3_column_text(cab, 3));
    const bool sobre_total = aplicar && std::strcmp(aplicar, "Total") == 0;
    const float dto_pp = float(sqlite3_column_double(cab, 4)), gastos = float(sqlite3_column_double(cab, 5)),
                portes = float(sqlite3_column_double(cab, 6));
    float bruto = 0, dtos = 0;
    double trabajos = 0, materiales = 0;
    while (sqlite3_step(lin) == SQLITE_ROW) {
        // The query puts a text here only when the article begins like a delivery note, and null
        // otherwise.
        if (sqlite3_column_type(lin, 1) != SQLITE_NULL)
            std::abort();   // no delivery notes in this company
        const float cantidad = float(sqlite3_column_double(lin, 2)), precio = float(sqlite3_column_double(lin, 3));
        const float descuento = float(sqlite3_column_double(lin, 4)), iva = float(sqlite3_column_double(lin, 5));
        // The column says that the article is not of the type "Material". It is null when the join
        // finds no article or no type, and such a line counts as work.
        const bool trabajo = sqlite3_column_type(lin, 7) == SQLITE_NULL || sqlite3_column_int(lin, 7) != 0;
        (void)sqlite3_column_double(lin, 6);
        // Price and quantity are rounded before they are multiplied; the product and its discount
        // are not. For the first line made, 1 x 3.15 less 10 % leaves 3.15 - 0.315 = 2.835, which
        // goes into the base with its third decimal.
        const float importe = redondea(precio, dm) * redondea(cantidad, G.DecimalesCantidades);
        const float dto = importe * redondea(descuento, G.DecimalesDescuento) / 100.0f;
        const float neto = importe - dto;
        (trabajo ? trabajos : materiales) += double(neto);
        bruto += importe;
        dtos += dto;
        // Adds the line to the slot of its rate, or to the first free one when the rate is new. A
        // line with no VAT counts in the gross amount but takes no slot.
        if (iva != 0.0f)
            for (int k = 0; k < TotalFactura::kRanuras; ++k)
                if (t.tipos[k] == iva || t.tipos[k] == 0.0f) {
                    t.tipos[k] = iva;
                    t.bases[k] += neto;
                    break;
                }
    }
    sqlite3_reset(lin);
    sqlite3_reset(cab);
    // The split between work and materials goes into no file; this keeps the compiler from
    // dropping a sum that belongs to the work being compared.
    benchmark::DoNotOptimize(trabajos + materiales);
    const float pct = redondea(dto_pp, G.DecimalesDescuento);
    const float neto_lineas = bruto - dtos;
    const float suma_neto = bruto - dtos - redondea(neto_lineas * pct / 100.0f, dm);
    float base_imponible = 0, importe_iva = 0;
    for (int k = 0; k < TotalFactura::kRanuras && t.tipos[k] != 0.0f; ++k) {
        // The prompt-payment discount lowers each base before its tax is taken: 100 at 2 % becomes
        // 98, and 21 % of that is 20.58. The slots keep unrounded figures while the sums add
        // rounded ones, so the total matches the amounts as printed.
        t.bases[k] = t.bases[k] - t.bases[k] * pct / 100.0f;
        t.cuotas[k] = t.bases[k] * t.tipos[k] / 100.0f;
        base_imponible += redondea(t.bases[k], dm);
        importe_iva += redondea(t.cuotas[k], dm);
    }
    base_imponible = redondea(base_imponible + redondea(0.0f, dm), dm);
    benchmark::DoNotOptimize(redondea(suma_neto, dm));
    // The total is the base rows and their tax rows, with expenses and carriage.
    t.total = redondea(base_imponible + redondea(gastos, dm) + redondea(portes, dm) + redondea(importe_iva, dm) +
                           redondea(0.0f, dm),
                       dm);
    // The commission is taken on the total or on the taxable base, as the header says. It is
    // worked out and discarded, like the split above.
    benchmark::DoNotOptimize(redondea(comision * (sobre_total ? t.total : base_imponible) / 100.0f, dm));
    return t;
}

// The statements as the program runs them, compiled once like its own.
struct SentenciasFacturas {
    // cabeceras walks the range of invoices while cabecera and lineas are run again for each of
    // them, so they must be separate statements.
    sqlite3_stmt *ya, *cabeceras, *tipos, *cabecera, *lineas, *cliente, *marca;
};
const SentenciasFacturas &sentencias_facturas()
{
    // Compiled at the first call, which needs g_plano open, and kept until the process ends. The
    // initialisers fill the members by position, so their order must follow the declaration.
    static const SentenciasFacturas s{
        prepara_plano(g_plano, "SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" >= ? AND \"Numero\" <= ? "
                               "AND \"Facturado\" <> 0"),
        prepara_plano(g_plano, "SELECT \"Numero\",\"Fecha\",\"Cliente\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" >= ? "
                               "AND \"Numero\" <= ? AND NOT \"Facturado\" ORDER BY \"Numero\""),
        prepara_plano(g_plano, "SELECT \"Codigo\", \"IVA\", \"Recargo\" FROM \"Tipos de Impuestos\" ORDER BY \"Codigo\""),
        prepara_plano(g_plano, "SELECT C.\"Numero\", C.\"Moneda\", C.\"Comision\", C.\"Aplicar Comision\", C.\"Descuento PP\", "
                               "C.\"Gastos\", C.\"Portes\" FROM \"Cabecera Facturas de Venta\" AS C WHERE C.\"Numero\" = ?"),
        prepara_plano(g_plano, "SELECT L.\"Numero\", CASE WHEN length(L.\"Articulo\") > 5 AND substr(L.\"Articulo\", 1, 6) COLLATE "
                               "BINARY IN ('Albara', 'ALBARA') THEN L.\"Articulo\" END, +L.\"Cantidad\", +L.\"Precio\", "
                               "+L.\"Descuento\", +L.\"IVA\", +L.\"RE\", NOT (A.\"Tipo Articulo\" = 'Material' COLLATE BINARY) FROM "
                               "\"Lineas Facturas de Venta\" AS L LEFT JOIN \"Articulos\" AS A ON A.\"Referencia\" = L.\"Articulo\" "
                               "WHERE L.\"Numero\" = ? ORDER BY L.\"Numero\", L.\"Linea\""),
        prepara_plano(g_plano, "SELECT \"Razon Social\", \"NIF\", \"Domicilio\", \"Poblacion\", \"Provincia\", \"Codigo Postal\" "
                               "FROM \"Clientes\" WHERE \"Codigo\" = ?"),
        prepara_plano(g_plano, "UPDATE \"Cabecera Facturas de Venta\" SET \"Facturado\" = ?, \"Documento\" = ? WHERE \"Numero\" = ?"),
    };
    return s;
}

// A linear search that aborts on an unknown name; its callers keep the results in statics, so it
// runs once per field.
size_t posicion(const std::vector<dbase::Field> &c, const char *nombre)
{
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i].name == QLatin1String(nombre))
            return i;
    std::abort();
}

// A sub-account of seven characters: the prefix, zeros, the code.
std::string subcuenta_de(const char *prefijo, const std::string &codigo)
{
    // For the prefix 477 and the rate 21 it adds two zeros and gives 4770021; for the rate 4 it
    // adds three and gives 4770004. A code of more than four digits gets none and makes a longer
    // account.
    return prefijo + std::string(size_t(std::max<int>(0, 7 - int(codigo.size()) - 3)), '0') + codigo;
}

// The invoice export by hand. Each header leads to its totals, then to a customer row, a sales row
// and one row per VAT rate, while new sub-accounts and the invoice's mark are collected.
// Afterwards the files are written, the marks stored and the files put in place, all before the
// COMMIT.
void suelo_facturas()
{
    const std::vector<dbase::Field> &cd = enlaces::campos_diario(), &cs = enlaces::campos_subcuenta();
    static const size_t asien = posicion(cd, "ASIEN"), fecha = posicion(cd, "FECHA"), subcta = posicion(cd, "SUBCTA"),
                        contra = posicion(cd, "CONTRA"), ptadebe = posicion(cd, "PTADEBE"), concepto = posicion(cd, "CONCEPTO"),
                        ptahaber = posicion(cd, "PTAHABER"), factura = posicion(cd, "FACTURA"),
                        baseimpo = posicion(cd, "BASEIMPO"), iva = posicion(cd, "IVA"), recequiv = posicion(cd, "RECEQUIV"),
                        documento = posicion(cd, "DOCUMENTO"), moneda = posicion(cd, "MONEDAUSO"),
                        eurodebe = posicion(cd, "EURODEBE"), eurohaber = posicion(cd, "EUROHABER"),
                        baseeuro = posicion(cd, "BASEEURO");
    static const size_t cod = posicion(cs, "COD"), titulo = posicion(cs, "TITULO"), nif = posicion(cs, "NIF"),
                        domicilio = posicion(cs, "DOMICILIO"), poblacion = posicion(cs, "POBLACION"),
                        provincia = posicion(cs, "PROVINCIA"), codpostal = posicion(cs, "CODPOSTAL");
    const SentenciasFacturas &q = sentencias_facturas();
    ejecuta_plano(g_plano, "BEGIN IMMEDIATE");
    // Both statements take the same first and last number, in the same two positions.
    for (sqlite3_stmt *st : {q.ya, q.cabeceras}) {
        sqlite3_bind_int(st, 1, kPrimeraFactura);
        sqlite3_bind_int(st, 2, kUltimaFactura);
    }
    // An invoice already exported here means that desmarca_facturas() did not run before this
    // pass.
    if (sqlite3_step(q.ya) != SQLITE_ROW || sqlite3_column_int64(q.ya, 0) != 0)
        std::abort();
    sqlite3_reset(q.ya);
    struct Tipo {
        int codigo;
        float iva;
    };
    std::vector<Tipo> tipos;
    while (sqlite3_step(q.tipos) == SQLITE_ROW) {
        tipos.push_back({sqlite3_column_int(q.tipos, 0), float(sqlite3_column_double(q.tipos, 1))});
        (void)sqlite3_column_double(q.tipos, 2);
    }
    sqlite3_reset(q.tipos);

    Tabla diario{&cd, {}}, subcuentas{&cs, {}};
    std::unordered_map<std::string, bool> vistas;
    const std::string cero = cifra(0, 2), cero_iva = cifra(0, 2), ventas = "7000001";
    // The marks wait here until the headers have been read, because they change "Facturado", the
    // very field that the open query filters on.
    std::vector<std::pair<int, std::string>> marcas;
    long long asiento = 0;
    // Adds a sub-account with only a code and a title, unless that code was written before; the
    // first title wins.
    const auto fija = [&](const std::string &cod_, const std::string &titulo_) {
        if (vistas[cod_])
            return;
        vistas[cod_] = true;
        std::vector<std::string> t(cs.size());
        t[cod] = cod_;
        t[titulo] = titulo_;
        subcuentas.filas.push_back(std::move(t));
    };
    while (sqlite3_step(q.cabeceras) == SQLITE_ROW) {
        ++asiento;
        const int numero_factura = sqlite3_column_int(q.cabeceras, 0);
        // Points into the current row and is valid only until the statement steps again, so every
        // use of the date, the mark's text included, falls within this turn.
        const char *v = reinterpret_cast<const char *>(sqlite3_column_text(q.cabeceras, 1));
        const std::string f = std::string(v, 4) + std::string(v + 5, 2) + std::string(v + 8, 2);
        const int cliente = sqlite3_column_int(q.cabeceras, 2);
        // Both must be bound before totales_suelo(), which only steps and resets them.
        sqlite3_bind_int(q.cabecera, 1, numero_factura);
        sqlite3_bind_int(q.lineas, 1, numero_factura);
        const TotalFactura t = totales_suelo(q.cabecera, q.lineas);
        const Doble total = doble(t.total);
        const std::string n = std::to_string(numero_factura), s = subcuenta_de("430", std::to_string(cliente));
        const std::string que = "Mi Factura n. " + n, doc = "Fac." + n;
        // Appends a journal row and returns its index, not a reference, because a later append may
        // move the rows. A null side is written as 0.00, and the VAT fields start at zero for the
        // caller to fill.
        const auto linea = [&](const std::string &sub, const std::string &otra, const Doble *debe, const Doble *haber) {
            std::vector<std::string> r(cd.size());
            r[asien] = std::to_string(asiento);
            r[fecha] = f;
            r[subcta] = sub;
            r[contra] = otra;
            r[ptadebe] = debe ? cifra(debe->pts, 2) : cero;
            r[concepto] = que;
            r[ptahaber] = haber ? cifra(haber->pts, 2) : cero;
            r[documento] = doc;
            r[moneda] = "2";
            r[eurodebe] = debe ? cifra(debe->eur, 2) : cero;
            r[eurohaber] = haber ? cifra(haber->eur, 2) : cero;
            r[factura] = "0";
            r[baseimpo] = cero;
            r[iva] = cero_iva;
            r[recequiv] = cero_iva;
            r[baseeuro] = cero;
            diario.filas.push_back(std::move(r));
            return diario.filas.size() - 1;
        };
        // The customer owes the whole invoice, so the total goes to the debit side.
        linea(s, ventas, &total, nullptr);
        if (!vistas[s]) {
            vistas[s] = true;
            std::vector<std::string> r(cs.size());
            r[cod] = s;
            sqlite3_bind_int(q.cliente, 1, cliente);
            if (sqlite3_step(q.cliente) == SQLITE_ROW) {
                const auto texto = [&](int i, size_t largo) { return cp1252(sqlite3_column_text(q.cliente, i)).substr(0, largo); };
                r[titulo] = texto(0, 30);
                r[nif] = texto(1, 15);
                r[domicilio] = texto(2, 35);
                r[poblacion] = texto(3, 25);
                r[provincia] = texto(4, 20);
                // A postal code of 0 leaves the field blank instead of printing 00000.
                if (const int cp = sqlite3_column_int(q.cliente, 5); cp != 0) {
                    char b[8];
                    std::snprintf(b, sizeof b, "%05d", cp);
                    r[codpostal] = b;
                }
            }
            sqlite3_reset(q.cliente);
            subcuentas.filas.push_back(std::move(r));
        }
        // The sales row stands second in the entry, but its amount is known only after the VAT
        // rows. It is added empty and its index kept.
        const size_t linea_ventas = linea(ventas, s, nullptr, nullptr);
        fija(ventas, "VENTAS");
        // The VAT lines in the order of the tax types' codes (the rates here are whole and take no surcharge).
        struct Iva {
            int codigo;
            float tasa;
            Doble base, cuota;
        };
        Iva ivas[TotalFactura::kRanuras];
        int cuantas = 0;
        for (int k = 0; k < TotalFactura::kRanuras && t.tipos[k] != 0.0f; ++k) {
            // A rate that matches no tax type gets the largest code and so sorts last.
            int codigo = std::numeric_limits<int>::max();
            for (const Tipo &x : tipos)
                if (x.iva == t.tipos[k]) {
                    codigo = x.codigo;
                    break;
                }
            // Base and tax are each rounded and converted on their own from the unrounded figures
            // of the slot.
            ivas[cuantas++] = {codigo, t.tipos[k], doble(t.bases[k]), doble(t.cuotas[k])};
        }
        // The slots are in the order of the lines. Invoice i = 1 meets 10, 4 and 21, with codes 2,
        // 3 and 1, and leaves here as 21, 10, 4. Equal codes keep their order.
        std::stable_sort(ivas, ivas + cuantas, [](const Iva &a, const Iva &b) { return a.codigo < b.codigo; });
        // What is left for sales after each VAT amount is taken from the total: 121.00 less 21.00
        // leaves 100.00. Sales thus absorbs every rounding difference, along with expenses and
        // carriage, and the entry balances.
        Doble resto = total;
        for (int k = 0; k < cuantas; ++k) {
            const Iva &l = ivas[k];
            // A tax that rounds to zero in both currencies gets no row and no sub-account.
            if (l.cuota.eur == 0.0 && l.cuota.pts == 0.0)
                continue;
            const std::string tasa = std::to_string(int(l.tasa)), x = subcuenta_de("477", tasa);
            // The reference stays valid because nothing is appended to the journal before the next
            // turn; fija() adds only to the sub-accounts.
            std::vector<std::string> &r = diario.filas[linea(x, s, nullptr, &l.cuota)];
            r[factura] = n;
            r[baseimpo] = cifra(l.base.pts, 2);
            r[iva] = cifra(double(l.tasa), 2);
            r[baseeuro] = cifra(l.base.eur, 2);
            // Rounded after every subtraction, so binary remainders do not build up from one rate
            // to the next.
            resto.pts = redondea(resto.pts - l.cuota.pts, 2);
            resto.eur = redondea(resto.eur - l.cuota.eur, 2);
            fija(x, "IVA REPERCUTIDO AL " + tasa + " %");
        }
        diario.filas[linea_ventas][ptahaber] = cifra(resto.pts, 2);
        diario.filas[linea_ventas][eurohaber] = cifra(resto.eur, 2);
        // Day first: an invoice of 2026-01-01 is marked "En ContaPlus con fecha 01-01-2026".
        marcas.emplace_back(numero_factura, "En ContaPlus con fecha " + std::string(v + 8, 2) + "-" + std::string(v + 5, 2) + "-" +
                                                std::string(v, 4));
    }
    // Ends the read of the headers before the updates below touch the same table.
    sqlite3_reset(q.cabeceras);
    const std::string bd = bytes(diario), bs = bytes(subcuentas);
    // Holds pointers to bd and bs, which therefore must live until the files are written.
    std::vector<std::pair<QString, const std::string *>> ficheros;
    for (const QString &carpeta : {g_enlace, g_programa}) {
        ficheros.emplace_back(QDir(carpeta).filePath(enlaces::FicheroDiario), &bd);
        ficheros.emplace_back(QDir(carpeta).filePath(enlaces::FicheroSubcuenta), &bs);
    }
    // All four files are written in full under temporary names first. A write that fails stops the
    // process while the old files are still in place.
    std::vector<Temporal> temporales;
    for (const auto &[ruta, datos] : ficheros)
        temporales.push_back(escribe_temporal(ruta, *datos));
    for (const auto &[numero_factura, texto] : marcas) {
        // Any value but zero counts as exported in the queries above; -1 is the one stored.
        sqlite3_bind_int(q.marca, 1, -1);
        // No copy is made: the texts belong to marcas, which outlives every step of this
        // statement.
        sqlite3_bind_text(q.marca, 2, texto.c_str(), int(texto.size()), SQLITE_STATIC);
        sqlite3_bind_int(q.marca, 3, numero_factura);
        if (sqlite3_step(q.marca) != SQLITE_DONE)
            std::abort();
        sqlite3_reset(q.marca);
    }
    // Only after every mark has been accepted do the new files replace the old ones, and the
    // COMMIT comes last.
    for (const Temporal &t : temporales)
        pon_en_su_sitio(t);
    ejecuta_plano(g_plano, "COMMIT");
}

// The marks of the invoices, as a text to compare.
std::string marcas_facturas()
{
    // Each invoice gives three values closed by a bar, as in "100001|-1|En ContaPlus con fecha
    // 01-01-2026|". A null prints as nothing, so an unmarked invoice ends in two bars.
    std::string r;
    sqlite3_stmt *st = prepara_plano(g_plano, "SELECT \"Numero\", \"Facturado\", \"Documento\" FROM "
                                              "\"Cabecera Facturas de Venta\" ORDER BY \"Numero\"");
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 3; ++i) {
            const unsigned char *t = sqlite3_column_text(st, i);
            r.append(t ? reinterpret_cast<const char *>(t) : "").append(1, '|');
        }
    sqlite3_finalize(st);
    return r;
}

void BM_ExportaFacturas(benchmark::State &state)
{
    prepara_facturas();
    comprueba_iguales(programa_facturas, suelo_facturas, marcas_facturas, desmarca_facturas);
    // The comparison leaves the invoices marked by whichever side ran last, and the traced run
    // needs them unmarked.
    desmarca_facturas();
    traza::imprime("programa", *G.BaseDatos(), programa_facturas);
    // Takes desmarca_facturas as well, since a second pass over marked invoices would make either
    // side abort.
    mide_par_repuesto(state, [](long long) { programa_facturas(); }, [](long long) { suelo_facturas(); }, desmarca_facturas);
}
BENCHMARK(BM_ExportaFacturas)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    corre_pares(argc, argv);
    return 0;
}
