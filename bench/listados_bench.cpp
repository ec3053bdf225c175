// The listing of 100,000 customers with two calculated columns to a text file, as the listing
// window runs it, beside its floor: the same three queries (the customers, and the invoices and
// receipts counted by customer in one grouped query each) in plain SQLite, written as the same file.
#include "empresa_bench.h"
#include "par_bench.h"
#include "platform/db/database.h"
#include "reports/frmListados.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <string>
#include <unordered_map>

using namespace servicios;

namespace {

constexpr int kClientes = 100000;
QTemporaryDir *g_carpeta = nullptr;
sqlite3 *g_plano = nullptr;
informes::frmListados *g_ventana = nullptr;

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
            d->execute(QStringLiteral("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Importe\", \"Moneda\") "
                                      "VALUES (?, ?, 10, 2)"),
                       {i, 1 + (i * 13) % kClientes});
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
}

void programa()
{
    g_ventana->ejecuta_listado();
    g_ventana->exporta_en(g_carpeta->filePath(QStringLiteral("programa.txt")));
}

// The floor: the same statements and the same file, without the program's layers.
void suelo()
{
    std::string claves = "[";
    std::vector<std::pair<long long, std::string>> clientes;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(g_plano, "SELECT \"Codigo\", \"Razon Social\" FROM \"Clientes\" ORDER BY \"Codigo\"", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const long long c = sqlite3_column_int64(s, 0);
        clientes.emplace_back(c, reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
        if (claves.size() > 1)
            claves += ',';
        claves += std::to_string(c);
    }
    sqlite3_finalize(s);
    claves += ']';
    auto cuenta = [&](const char *sql) {
        std::unordered_map<long long, long long> r;
        sqlite3_stmt *q = nullptr;
        sqlite3_prepare_v2(g_plano, sql, -1, &q, nullptr);
        sqlite3_bind_text(q, 1, claves.c_str(), int(claves.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(q) == SQLITE_ROW)
            r[sqlite3_column_int64(q, 0)] = sqlite3_column_int64(q, 1);
        sqlite3_finalize(q);
        return r;
    };
    const auto facturas = cuenta("SELECT \"Cliente\", COUNT(*) FROM \"Cabecera Facturas de Venta\" "
                                 "WHERE \"Cliente\" IN (SELECT value FROM json_each(?)) GROUP BY \"Cliente\"");
    const auto recibos = cuenta("SELECT \"Cliente\", COUNT(*) FROM \"Recibos de Clientes\" "
                                "WHERE \"Cliente\" IN (SELECT value FROM json_each(?)) GROUP BY \"Cliente\"");
    FILE *f = std::fopen(QFile::encodeName(g_carpeta->filePath(QStringLiteral("suelo.txt"))).constData(), "wb");
    for (const auto &[c, nombre] : clientes) {
        const auto fa = facturas.find(c), re = recibos.find(c);
        std::fprintf(f, "%-8lld%-40s%17.2f%17.2f\r\n", c, nombre.c_str(), fa == facturas.end() ? 0.0 : double(fa->second),
                     re == recibos.end() ? 0.0 : double(re->second));
    }
    std::fclose(f);
}

void BM_ListadoClientesCalculados(benchmark::State &state)
{
    prepara();
    mide_par(state, [](long long) { programa(); }, [](long long) { suelo(); });
}
BENCHMARK(BM_ListadoClientesCalculados)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    corre_pares(argc, argv);
    delete g_ventana;
    if (g_plano)
        sqlite3_close(g_plano);
    db::closeShared();
    delete g_carpeta;
    return 0;
}
