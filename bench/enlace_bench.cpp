// The accounting export of 5,000 collected receipts of 200 customers, as the link window runs it
// (one transaction: the rows read, the entries built, both tables written whole in the program and
// the link folder); beside it plain SQLite doing that work: the same query, one read of each
// customer, the same amounts, codes and records, the same dBase bytes and the same four files
// written under temporary names, synced and renamed.
#include "empresa_bench.h"
#include "par_bench.h"
#include "links/enlace_contaplus.h"
#include "platform/settings/settings.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace servicios;

namespace {

constexpr int kRecibos = 5000, kClientes = 200;

QString g_fichero, g_programa, g_enlace;
sqlite3 *g_plano = nullptr;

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
    sqlite3_stmt *c = prepara_plano(g_plano, "INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\", \"NIF\", \"Domicilio\", "
                                             "\"Poblacion\", \"Provincia\", \"Codigo Postal\") VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= kClientes; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray nombre = "Talleres y Reparaciones " + n, nif = "B" + QByteArray::number(10000000 + i),
                         calle = "Calle Mayor " + n;
        sqlite3_bind_int(c, 1, i);
        sqlite3_bind_text(c, 2, nombre.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(c, 3, nif.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(c, 4, calle.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(c, 5, "Castellón", -1, SQLITE_STATIC);
        sqlite3_bind_text(c, 6, "Castellón", -1, SQLITE_STATIC);
        sqlite3_bind_int(c, 7, 12000 + i);
        sqlite3_step(c);
        sqlite3_reset(c);
    }
    sqlite3_finalize(c);
    sqlite3_stmt *r = prepara_plano(g_plano, "INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Vencimiento\", \"Moneda\", "
                                             "\"Importe\", \"Cliente\", \"Estado\") VALUES (?, '2026-03-01', 2, ?, ?, 'Pagado')");
    for (int i = 1; i <= kRecibos; ++i) {
        sqlite3_bind_int(r, 1, i);
        sqlite3_bind_double(r, 2, double(float(10 + (i % 997) * 1.37)));
        sqlite3_bind_int(r, 3, i % kClientes + 1);
        sqlite3_step(r);
        sqlite3_reset(r);
    }
    sqlite3_finalize(r);
    ejecuta_plano(g_plano, "COMMIT");
}

enlaces::ConfiguracionContaplus configuracion()
{
    enlaces::ConfiguracionContaplus c = enlaces::lee_configuracion();
    c.Directorio = g_enlace;
    return c;
}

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
    const std::vector<dbase::Field> *campos;
    std::vector<std::vector<std::string>> filas;
};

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
    for (const unsigned char *p = utf8; p && *p; ++p) {
        if (*p < 0x80) {
            out += char(*p);
        } else if ((*p & 0xE0) == 0xC0 && p[1]) {
            out += char(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
            ++p;
        } else {
            out += '?';
        }
    }
    return out;
}

std::string bytes(const Tabla &t)
{
    const auto &campos = *t.campos;
    int registro = 1;
    for (const auto &f : campos)
        registro += f.length;
    const int cabecera = 32 + 32 * int(campos.size()) + 1;
    std::string out(size_t(cabecera), '\0');
    out[0] = 3;
    const quint32 n = quint32(t.filas.size());
    std::memcpy(&out[4], &n, 4);
    out[8] = char(cabecera & 0xFF), out[9] = char(cabecera >> 8), out[10] = char(registro & 0xFF), out[11] = char(registro >> 8);
    out[29] = 3;
    for (size_t i = 0; i < campos.size(); ++i) {
        const QByteArray nombre = campos[i].name.toLatin1();
        std::memcpy(&out[32 + 32 * i], nombre.constData(), size_t(nombre.size()));
        out[32 + 32 * i + 11] = char(campos[i].type);
        out[32 + 32 * i + 16] = char(campos[i].length);
        out[32 + 32 * i + 17] = char(campos[i].decimals);
    }
    out[size_t(cabecera) - 1] = 0x0D;
    out.reserve(out.size() + size_t(registro) * t.filas.size() + 1);
    for (const auto &fila : t.filas) {
        out += ' ';
        for (size_t i = 0; i < campos.size(); ++i) {
            const std::string &v = fila[i];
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

void escribe(const QString &ruta, const std::string &datos)
{
    const QByteArray destino = QFile::encodeName(ruta), temporal = destino + "." + QByteArray::number(getpid()) + ".tmp";
    const int fd = ::open(temporal.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, datos.data(), datos.size()) != ssize_t(datos.size()) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    ::rename(temporal.constData(), destino.constData());
}

void suelo()
{
    const std::vector<dbase::Field> &cd = enlaces::campos_diario(), &cs = enlaces::campos_subcuenta();
    const auto pos = [](const std::vector<dbase::Field> &c, const char *nombre) {
        for (size_t i = 0; i < c.size(); ++i)
            if (c[i].name == QLatin1String(nombre))
                return i;
        std::abort();
    };
    static const size_t asien = pos(cd, "ASIEN"), fecha = pos(cd, "FECHA"), subcta = pos(cd, "SUBCTA"), contra = pos(cd, "CONTRA"),
                        ptadebe = pos(cd, "PTADEBE"), concepto = pos(cd, "CONCEPTO"), ptahaber = pos(cd, "PTAHABER"),
                        documento = pos(cd, "DOCUMENTO"), moneda = pos(cd, "MONEDAUSO"), eurodebe = pos(cd, "EURODEBE"),
                        eurohaber = pos(cd, "EUROHABER");
    static const size_t cod = pos(cs, "COD"), titulo = pos(cs, "TITULO"), nif = pos(cs, "NIF"), domicilio = pos(cs, "DOMICILIO"),
                        poblacion = pos(cs, "POBLACION"), provincia = pos(cs, "PROVINCIA"), codpostal = pos(cs, "CODPOSTAL");
    ejecuta_plano(g_plano, "BEGIN IMMEDIATE");
    sqlite3_stmt *q = prepara_plano(g_plano, "SELECT * FROM \"Recibos de Clientes\" WHERE \"Numero Recibo\" >= ? AND "
                                             "\"Numero Recibo\" <= ? AND \"Estado\" = ? ORDER BY \"Numero Recibo\"");
    sqlite3_stmt *p = prepara_plano(g_plano, "SELECT \"Razon Social\", \"NIF\", \"Domicilio\", \"Poblacion\", \"Provincia\", "
                                             "\"Codigo Postal\" FROM \"Clientes\" WHERE \"Codigo\" = ?");
    sqlite3_bind_int(q, 1, 1);
    sqlite3_bind_int(q, 2, kRecibos);
    sqlite3_bind_text(q, 3, "Pagado", -1, SQLITE_STATIC);
    int c_numero = -1, c_ven = -1, c_moneda = -1, c_importe = -1, c_cliente = -1, c_clausulas = -1;
    for (int i = 0; i < sqlite3_column_count(q); ++i) {
        const std::string n = sqlite3_column_name(q, i);
        (n == "Numero Recibo" ? c_numero : n == "Vencimiento" ? c_ven : n == "Moneda" ? c_moneda : n == "Importe" ? c_importe
         : n == "Cliente" ? c_cliente : n == "Clausulas" ? c_clausulas : i) = i;
    }
    Tabla diario{&cd, {}}, subcuentas{&cs, {}};
    std::unordered_map<std::string, bool> vistas;
    const double relacion = double(G.RelacionMonedas);
    long long asiento = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        ++asiento;
        const int cliente = sqlite3_column_int(q, c_cliente);
        std::string codigo = std::to_string(cliente);
        const std::string s = "430" + std::string(size_t(std::max<int>(0, 7 - int(codigo.size()) - 3)), '0') + codigo;
        const char *cl = reinterpret_cast<const char *>(sqlite3_column_text(q, c_clausulas));
        std::string ct = cl && *cl && std::strcmp(cl, " ") != 0 ? std::string(cl + std::strspn(cl, " ")) : std::string("5700001");
        const std::string n = std::to_string(sqlite3_column_int(q, c_numero));
        const char *v = reinterpret_cast<const char *>(sqlite3_column_text(q, c_ven));
        const std::string f = v ? std::string(v, 4) + std::string(v + 5, 2) + std::string(v + 8, 2) : std::string();
        const float importe = float(sqlite3_column_double(q, c_importe));
        (void)sqlite3_column_int(q, c_moneda);
        char corto[32];
        const auto rc = std::to_chars(corto, corto + sizeof corto, importe);
        double eur = 0;
        std::from_chars(corto, rc.ptr, eur);
        eur = std::round(eur * 100) / 100;
        const double pts = std::round(eur * relacion);
        const std::string e = numero(eur, 2), pe = numero(pts, 2), cero = numero(0, 2);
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
            if (lado == 0 && !vistas[s]) {
                vistas[s] = true;
                std::vector<std::string> t(cs.size());
                t[cod] = s;
                sqlite3_bind_int(p, 1, cliente);
                if (sqlite3_step(p) == SQLITE_ROW) {
                    const auto texto = [&](int i, size_t largo) {
                        std::string x = cp1252(sqlite3_column_text(p, i));
                        return x.substr(0, largo);
                    };
                    t[titulo] = texto(0, 30);
                    t[nif] = texto(1, 15);
                    t[domicilio] = texto(2, 35);
                    t[poblacion] = texto(3, 25);
                    t[provincia] = texto(4, 20);
                    char cp[8];
                    std::snprintf(cp, sizeof cp, "%05d", sqlite3_column_int(p, 5));
                    t[codpostal] = cp;
                }
                sqlite3_reset(p);
                subcuentas.filas.push_back(std::move(t));
            }
        }
    }
    sqlite3_finalize(q);
    sqlite3_finalize(p);
    const std::string bd = bytes(diario), bs = bytes(subcuentas);
    for (const QString &carpeta : {g_enlace, g_programa}) {
        escribe(QDir(carpeta).filePath(enlaces::FicheroDiario), bd);
        escribe(QDir(carpeta).filePath(enlaces::FicheroSubcuenta), bs);
    }
    ejecuta_plano(g_plano, "COMMIT");
}

// Both sides write the same tables (but for the date of the header's last update).
void comprueba_iguales()
{
    const auto lee = [](const QString &f) {
        QFile x(QDir(g_enlace).filePath(f));
        x.open(QIODevice::ReadOnly);
        return x.readAll().mid(4);
    };
    programa();
    const QByteArray d = lee(enlaces::FicheroDiario), s = lee(enlaces::FicheroSubcuenta);
    suelo();
    if (d != lee(enlaces::FicheroDiario) || s != lee(enlaces::FicheroSubcuenta)) {
        std::fprintf(stderr, "El suelo no escribe las mismas tablas que el programa.\n");
        std::abort();
    }
}

void BM_ExportaCobros(benchmark::State &state)
{
    prepara();
    comprueba_iguales();
    mide_par(state, [](long long) { programa(); }, [](long long) { suelo(); });
}
BENCHMARK(BM_ExportaCobros)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    corre_pares(argc, argv);
    return 0;
}
