// The bulk modification of "PVP 1" (up 10 %) over every article of the large company
// (VANTORESCA_MODIFICAR_BENCH_ESCALA=1000 for 10x; VANTORESCA_MODIFICAR_BENCH_ARTICULOS for a
// company of that many articles and the large one's other sizes), as the window runs it, beside
// plain SQLite running the same statements and keeping the same list of rows.
#include "admin/modificar.h"
#include "empresa_bench.h"
#include "generador.h"
#include "par_bench.h"
#include "traza_bench.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

#include <vector>

using namespace servicios;

namespace {

QTemporaryDir *g_carpeta = nullptr;
sqlite3 *g_plano = nullptr;

admin::Modificacion modificacion()
{
    admin::Modificacion m;
    m.tabla = QStringLiteral("Articulos");
    m.campo = QStringLiteral("PVP 1");
    m.opcion = admin::NuevoValor::AumentaPorcentaje;
    m.valor = QStringLiteral("10");
    return m;
}

// VANTORESCA_MODIFICAR_BENCH_FILE names a copy of the company kept for later runs.
void prepara()
{
    if (g_carpeta)
        return;
    const QString ruta = carpeta_empresa_bench(g_carpeta, false);
    const int escala = qEnvironmentVariableIsSet("VANTORESCA_MODIFICAR_BENCH_ESCALA")
                           ? qEnvironmentVariableIntValue("VANTORESCA_MODIFICAR_BENCH_ESCALA")
                           : 100;
    generador::Tamano tamano = generador::Tamano::escala(escala);
    if (qEnvironmentVariableIsSet("VANTORESCA_MODIFICAR_BENCH_ARTICULOS"))
        tamano.articulos = qEnvironmentVariableIntValue("VANTORESCA_MODIFICAR_BENCH_ARTICULOS");
    empresa_guardada_bench(ruta, "VANTORESCA_MODIFICAR_BENCH_FILE",
                           [&](const QString &r) { generador::escribe_empresa(r, tamano, 1); });
    db::setSharedFile(ruta);
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &g_plano, SQLITE_OPEN_READWRITE, nullptr);
    traza::imprime("modificacion", *db::shared(), [] {
        admin::ListaModificada filas;
        auto m = modificacion();
        m.seleccion = admin::Seleccion::Rangos;
        m.rangos = {{QStringLiteral("Referencia"), QStringLiteral("A"), QStringLiteral("A1")}};
        admin::procesa_modificacion(*db::shared(), m, filas);
    });
}

// A column of the row into the list as it is stored.
void celda(admin::ListaModificada &filas, sqlite3_stmt *s, int c)
{
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_INTEGER: filas.anade_entero(sqlite3_column_int64(s, c)); break;
    case SQLITE_FLOAT: filas.anade_real(sqlite3_column_double(s, c)); break;
    case SQLITE_TEXT:
        filas.anade_texto(QUtf8StringView(reinterpret_cast<const char *>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c)));
        break;
    default: filas.anade_nulo(); break;
    }
}

// The floor: the count, the selection's four columns, one update a row, the list's four cells.
void suelo(admin::ListaModificada &filas)
{
    filas.empieza(db::FieldType::Text, db::FieldType::Text, db::FieldType::Single, G.MonedaPrincipal, QStringLiteral("10"));
    ejecuta_plano(g_plano, "BEGIN IMMEDIATE");
    sqlite3_stmt *cuenta = prepara_plano(g_plano, "SELECT count(*) FROM \"Articulos\"");
    sqlite3_step(cuenta);
    filas.reserva(size_t(sqlite3_column_int64(cuenta, 0)));
    sqlite3_finalize(cuenta);
    sqlite3_stmt *sel = prepara_plano(g_plano, "SELECT rowid, \"Referencia\", \"Descripcion\", \"PVP 1\" FROM \"Articulos\" "
                                               "ORDER BY \"Referencia\"");
    sqlite3_stmt *upd = prepara_plano(g_plano, "UPDATE \"Articulos\" SET \"PVP 1\" = ? WHERE rowid = ?");
    const int tipo = G.MonedaPrincipal == 1 ? 1 : 2;
    while (sqlite3_step(sel) == SQLITE_ROW) {
        const float antes = float(sqlite3_column_double(sel, 3));
        const double v = antes;
        const double nuevo = redondea_tipo(v + v * 10 / 100.0, tipo);
        sqlite3_bind_double(upd, 1, double(float(nuevo)));
        sqlite3_bind_int64(upd, 2, sqlite3_column_int64(sel, 0));
        sqlite3_step(upd);
        sqlite3_reset(upd);
        celda(filas, sel, 1);
        celda(filas, sel, 2);
        celda(filas, sel, 3);
        filas.anade_moneda(nuevo);
    }
    sqlite3_finalize(sel);
    sqlite3_finalize(upd);
    ejecuta_plano(g_plano, "COMMIT");
}

void BM_ModificacionArticulos(benchmark::State &state)
{
    prepara();
    const admin::Modificacion m = modificacion();
    admin::ListaModificada filas;
    mide_par(
        state,
        [&](long long) {
            admin::procesa_modificacion(*db::shared(), m, filas);
            benchmark::DoNotOptimize(filas.size());
        },
        [&](long long) { suelo(filas); },
        [&](long long) { filas.clear(); });
}
BENCHMARK(BM_ModificacionArticulos)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    corre_pares(argc, argv);
    return 0;
}
