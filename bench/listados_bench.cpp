// The listing of 100,000 customers with two calculated columns to a text file, as the listing
// window runs it, beside its floor: the same three queries (the customers, and the invoices and
// the paid receipts counted by customer in one grouped query each) in plain SQLite, written as the
// same file byte for byte.
#include "empresa_bench.h"
#include "par_bench.h"
#include "platform/db/database.h"
#include "reports/frmListados.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

using namespace servicios;

namespace {

// VANTORESCA_LISTADOS_BENCH_CLIENTES gives another number of customers.
const int kClientes = qEnvironmentVariableIsSet("VANTORESCA_LISTADOS_BENCH_CLIENTES")
                          ? qEnvironmentVariableIntValue("VANTORESCA_LISTADOS_BENCH_CLIENTES")
                          : 100000;
QTemporaryDir *g_carpeta = nullptr;
sqlite3 *g_plano = nullptr;
informes::frmListados *g_ventana = nullptr;
// What the floor is given rather than measuring: the width of a character of the list's font of
// fixed pitch, its size in points and the day's date.
int g_avance = 0;
double g_puntos = 9;
std::string g_fecha;

void prepara()
{
    if (g_carpeta)
        return;
    const QString ruta = carpeta_empresa_bench(g_carpeta, false);
    {
        auto d = db::Database::open(ruta, db::OpenMode::Create);
        schema::crea_estructura_empresa(*d);
        d->begin();
        d->execute(QStringLiteral("DELETE FROM \"Clientes\""));
        for (int i = 1; i <= kClientes; ++i) {
            d->execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)"),
                       {i, QStringLiteral("Cliente %1").arg(i)});
            d->execute(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Cliente\", \"Moneda\") VALUES (?, ?, 2)"),
                       {i, 1 + (i * 7) % kClientes});
            // Two receipts in three paid: the pending ones count nowhere.
            d->execute(QStringLiteral("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Importe\", \"Moneda\", "
                                      "\"Estado\") VALUES (?, ?, 10, 2, ?)"),
                       {i, 1 + (i * 13) % kClientes, i % 3 ? QStringLiteral("Pagado") : QStringLiteral("Pendiente")});
        }
        d->commit();
        d->close();
    }
    db::setSharedFile(ruta);
    mensajes_prueba::activa();
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &g_plano, SQLITE_OPEN_READONLY, nullptr);
    g_ventana = new informes::frmListados;
    g_ventana->tabla = QStringLiteral("Clientes");
    g_ventana->show();
    QApplication::processEvents();
    for (const char *c : {"Razon Social", "Nº Total Facturas", "Nº Total Recibos"})
        g_ventana->listaCampos->findItems(QString::fromUtf8(c), Qt::MatchExactly).front()->setSelected(true);
    const QFont fuente = g_ventana->lvListados->font();
    g_avance = QFontMetrics(fuente).horizontalAdvance(QLatin1Char('0'));
    g_puntos = std::max(1.0, fuente.pointSizeF());
    g_fecha = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")).toStdString();
}

void programa()
{
    g_ventana->ejecuta_listado();
    g_ventana->exporta_en(g_carpeta->filePath(QStringLiteral("programa.txt")));
}

// The floor: the same statements and the same file, without the program's layers. Each column is
// as wide as its longest text in characters of the list's font plus half a centimetre, and the
// file gives it that width in characters of 12 twips a point, as the program's export does.
// The rows the floor read, for its file.
std::vector<long long> codigos, facturas, recibos;
std::vector<std::string> nombres;

void suelo_escribe();

void suelo()
{
    std::string claves = "[";
    codigos.clear();
    nombres.clear();
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(g_plano, "SELECT \"Codigo\",\"Razon Social\" FROM \"Clientes\" ORDER BY \"Codigo\"", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const long long c = sqlite3_column_int64(s, 0);
        const unsigned char *nombre = sqlite3_column_text(s, 1);
        codigos.push_back(c);
        nombres.emplace_back(nombre ? reinterpret_cast<const char *>(nombre) : "");
        if (claves.size() > 1)
            claves += ',';
        claves += std::to_string(c);
    }
    sqlite3_finalize(s);
    claves += ']';
    std::unordered_map<long long, size_t> posicion;
    posicion.reserve(codigos.size());
    for (size_t i = 0; i < codigos.size(); ++i)
        posicion.emplace(codigos[i], i);
    auto cuenta = [&](const char *sql) {
        std::vector<long long> n(codigos.size(), 0);
        sqlite3_stmt *q = nullptr;
        sqlite3_prepare_v2(g_plano, sql, -1, &q, nullptr);
        sqlite3_bind_text(q, 1, claves.c_str(), int(claves.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(q) == SQLITE_ROW) {
            const auto it = posicion.find(sqlite3_column_int64(q, 0));
            if (it != posicion.end())
                n[it->second] = sqlite3_column_int64(q, 1);
        }
        sqlite3_finalize(q);
        return n;
    };
    facturas =
        cuenta("SELECT M.\"Cliente\", COUNT(*) FROM \"Cabecera Facturas de Venta\" AS M "
               "WHERE M.\"Cliente\" IN (SELECT value FROM json_each(?)) GROUP BY M.\"Cliente\"");
    recibos =
        cuenta("SELECT M.\"Cliente\", COUNT(*) FROM \"Recibos de Clientes\" AS M "
               "WHERE M.\"Cliente\" IN (SELECT value FROM json_each(?)) AND M.\"Estado\" = 'Pagado' GROUP BY M.\"Cliente\"");
    suelo_escribe();
}

void suelo_escribe()
{
    // The widths from the longest texts, then the file line by line: Latin-1 titles ("\xba" is the
    // ordinal sign); the names are ASCII, the same in both encodings.
    const size_t n = codigos.size();
    const std::array<std::string, 4> titulos = {"Codigo", "Razon Social", "N\xba Total Facturas", "N\xba Total Recibos"};
    const bool derecha[4] = {false, false, true, true};
    auto cifras = [](long long v) { return std::to_string(v).size(); };
    std::array<size_t, 4> largos{};
    for (size_t c = 0; c < 4; ++c)
        largos[c] = titulos[c].size();
    for (size_t i = 0; i < n; ++i) {
        largos[0] = std::max(largos[0], cifras(codigos[i]));
        largos[1] = std::max(largos[1], nombres[i].size());
        largos[2] = std::max(largos[2], cifras(facturas[i]));
        largos[3] = std::max(largos[3], cifras(recibos[i]));
    }
    std::array<int, 4> anchos{};
    for (size_t c = 0; c < 4; ++c)
        anchos[c] = int(std::floor((int(largos[c]) * g_avance + 567 / 2 / 15) * 15 / g_puntos / 12));
    std::string l;
    auto celda = [&](size_t c, const std::string &t) {
        const int falta = anchos[c] - int(t.size());
        if (derecha[c] && falta > 0)
            l.append(size_t(falta), ' ');
        l += t;
        if (!derecha[c] && falta > 0)
            l.append(size_t(falta), ' ');
    };
    FILE *f = std::fopen(QFile::encodeName(g_carpeta->filePath(QStringLiteral("suelo.txt"))).constData(), "wb");
    l = "\r\n    Listado de Clientes\r\n\r\n    \r\n    \r\n\r\n    Fecha: " + g_fecha + "\r\n\r\n";
    for (size_t c = 0; c < 4; ++c)
        celda(c, titulos[c]);
    l += "\r\n\r\n";
    std::fwrite(l.data(), 1, l.size(), f);
    for (size_t i = 0; i < n; ++i) {
        l.clear();
        celda(0, std::to_string(codigos[i]));
        celda(1, nombres[i]);
        celda(2, std::to_string(facturas[i]));
        celda(3, std::to_string(recibos[i]));
        l += "\r\n";
        std::fwrite(l.data(), 1, l.size(), f);
    }
    std::fprintf(f, "\r\nClientes listados: %zu\r\n", n);
    std::fclose(f);
}

// Both files, byte for byte: a floor that wrote less would flatter the program.
bool mismos_ficheros()
{
    QFile a(g_carpeta->filePath(QStringLiteral("programa.txt"))), b(g_carpeta->filePath(QStringLiteral("suelo.txt")));
    return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
}

void BM_ListadoClientesCalculados(benchmark::State &state)
{
    prepara();
    mide_par(state, [](long long) { programa(); }, [](long long) { suelo(); });
    if (!mismos_ficheros())
        state.SkipWithError("the program's file and the floor's differ");
}
BENCHMARK(BM_ListadoClientesCalculados)->Unit(benchmark::kMillisecond)->Iterations(3);

// The list on screen saved as a text file, beside the floor writing the same file from the rows it
// read: the widths from the longest texts, each line padded, encoded and written.
void BM_ListadoATexto(benchmark::State &state)
{
    prepara();
    programa();
    suelo();
    mide_par(
        state, [](long long) { g_ventana->exporta_en(g_carpeta->filePath(QStringLiteral("programa.txt"))); },
        [](long long) { suelo_escribe(); });
    if (!mismos_ficheros())
        state.SkipWithError("the program's file and the floor's differ");
}
BENCHMARK(BM_ListadoATexto)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return corre_pares_app<QApplication>(argc, argv, [] {
        delete g_ventana;
        if (g_plano)
            sqlite3_close(g_plano);
        db::closeShared();
        delete g_carpeta;
    });
}
