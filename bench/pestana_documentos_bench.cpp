// A customer's documents tab on a customer of 1,000,000 sales invoices (DOCUMENTOS in the
// environment changes the count): its first screen (the first page read, totalled and painted) and
// the balance of every row added up a stretch at a time; beside each, plain SQLite running the
// statements the tab ran, with the same values, every column of every row read and each document's
// lines added up. The memory the tab holds is printed after the runs.
#include "par_bench.h"
#include "traza_bench.h"
#include "masters/frmClientes.h"
#include "masters/ventanas/pestanas.h"
#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace maestros;
using namespace servicios;

namespace {

int g_documentos = 1000000;
QTemporaryDir *g_carpeta = nullptr;
sqlite3 *g_plano = nullptr;
frmClientes *g_ventana = nullptr;

void prepara()
{
    if (g_carpeta)
        return;
    if (const int n = qEnvironmentVariableIntValue("DOCUMENTOS"); n > 0)
        g_documentos = n;
    g_carpeta = new QTemporaryDir;
    G.CarpetaPrograma = g_carpeta->path();
    G.FicheroEmpresa = QStringLiteral("01.MDB");
    G.MonedaPrincipal = 2;
    G.MonedaDual = false;
    G.SerieBActiva = false;
    const QString ruta = g_carpeta->filePath(G.FicheroEmpresa);
    {
        auto d = db::Database::open(ruta, db::OpenMode::Create);
        schema::crea_estructura_empresa(*d);
        d->close();
    }
    sqlite3 *s = nullptr;
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &s, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(s, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(s, "INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (1, 'Cliente de muchas facturas')", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt *c = nullptr, *l = nullptr;
    sqlite3_prepare_v2(s, "INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Moneda\") VALUES (?, ?, 1, 2)",
                       -1, &c, nullptr);
    sqlite3_prepare_v2(s,
                       "INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"IVA\") "
                       "VALUES (?, 1, 'A1', ?, ?, 21)",
                       -1, &l, nullptr);
    const QDate inicio(2000, 1, 1);
    for (int i = 1; i <= g_documentos; ++i) {
        const QByteArray fecha = inicio.addDays(i / 300).toString(Qt::ISODate).toLatin1();
        sqlite3_bind_int(c, 1, i);
        sqlite3_bind_text(c, 2, fecha.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(c);
        sqlite3_reset(c);
        sqlite3_bind_int(l, 1, i);
        sqlite3_bind_int(l, 2, 1 + i % 7);
        sqlite3_bind_double(l, 3, 10.25 + i % 13);
        sqlite3_step(l);
        sqlite3_reset(l);
    }
    sqlite3_finalize(c);
    sqlite3_finalize(l);
    sqlite3_exec(s, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(s);
    db::setSharedFile(ruta);
    mensajes_prueba::activa();
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &g_plano, SQLITE_OPEN_READONLY, nullptr);
    g_ventana = new frmClientes;
    g_ventana->resize(900, 700);
    g_ventana->show();
    QApplication::processEvents();
    g_ventana->tabFichero()->setCurrentIndex(5);
    QApplication::processEvents();
}

PestanaDocumentos *tab() { return g_ventana->documentos; }

void primera_pantalla()
{
    tab()->carga_documentos();
    tab()->lvDocumentos->viewport()->repaint();
}

void saldo_entero()
{
    primera_pantalla();
    while (tab()->sumando())
        QApplication::processEvents();
}

// The statements the step ran, compiled once on the floor's connection.
template <typename F> std::vector<sqlite3_stmt *> sentencias_de(F &&paso)
{
    return traza::compila(g_plano, traza::sentencias(*db::shared(), paso));
}

// Every row and column read; a document's lines add up by number, as the totals do.
double corre(const std::vector<sqlite3_stmt *> &sentencias)
{
    double suma = 0;
    for (sqlite3_stmt *st : sentencias) {
        const int columnas = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < columnas; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            if (columnas > 2)
                suma += sqlite3_column_double(st, 1) * sqlite3_column_double(st, 2);
        }
        sqlite3_reset(st);
    }
    return suma;
}

void BM_PrimeraPantalla(benchmark::State &state)
{
    prepara();
    traza::imprime("PrimeraPantalla", *db::shared(), primera_pantalla);
    auto suelo = sentencias_de(primera_pantalla);
    state.counters["sentencias"] = double(suelo.size());
    mide_par(state, [](long long) { primera_pantalla(); }, [&](long long) { benchmark::DoNotOptimize(corre(suelo)); });
    traza::libera(suelo);
}
BENCHMARK(BM_PrimeraPantalla)->Unit(benchmark::kMillisecond);

void BM_SaldoEntero(benchmark::State &state)
{
    prepara();
    auto suelo = sentencias_de(saldo_entero);
    state.counters["sentencias"] = double(suelo.size());
    mide_par(state, [](long long) { saldo_entero(); }, [&](long long) { benchmark::DoNotOptimize(corre(suelo)); });
    traza::libera(suelo);
}
BENCHMARK(BM_SaldoEntero)->Unit(benchmark::kMillisecond)->Iterations(3);

long residente_mb()
{
    long paginas = 0, residentes = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2)
            residentes = 0;
        std::fclose(f);
    }
    return residentes * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

double cpu_ms(const std::function<void()> &f)
{
    const auto t0 = RelojCpu::now();
    f();
    return std::chrono::duration<double, std::milli>(RelojCpu::now() - t0).count();
}

// The memory the tab holds after its first screen, after the whole balance, and with every row listed.
void memoria()
{
    prepara();
    tab()->limpia();
    const long antes = residente_mb();
    const double t1 = cpu_ms(primera_pantalla);
    const long primera = residente_mb();
    const int filas = tab()->lvDocumentos->topLevelItemCount();
    while (tab()->sumando())
        QApplication::processEvents();
    const long saldo = residente_mb();
    std::printf("\n%d documentos: %d filas en la primera pantalla (%.0f ms CPU), saldo %s\n", g_documentos, filas, t1,
                qPrintable(tab()->etiNombre50->text()));
    std::printf("memoria añadida: primera pantalla %ld MB, con el saldo sumado %ld MB\n", primera - antes, saldo - antes);
    std::fflush(stdout);
    // Every row listed, as the tab held them before it read by pages.
    const double t2 = cpu_ms([] { tab()->muestra_todos(); });
    std::printf("con todas las filas listadas: %ld MB más, %.0f ms CPU\n", residente_mb() - antes, t2);
    tab()->limpia();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ajustes;
    qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toUtf8());
    corre_pares(argc, argv);
    memoria();
    delete g_ventana;
    if (g_plano)
        sqlite3_close(g_plano);
    db::closeShared();
    delete g_carpeta;
    return 0;
}
