// Serving a customer order of 1,000 lines into a delivery note and receiving a supplier order of
// 1,000 lines into a purchase delivery note, as the order windows' button runs them: the order
// read, the note numbered, its header and lines written, the stock moved by article, what is still
// pending summed line by line and the order marked, in one transaction; beside plain SQLite
// writing the same rows with the same statements. Serving is measured again on the large company
// (a million lines, tens of thousands of notes and invoices) with orders of 1 and 60 lines: what is
// pending of each line is summed over the documents that served the order, found by their index.
#include "empresa_bench.h"
#include "generador.h"
#include "orders/pedidos.h"
#include "par_bench.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <map>
#include <string>

using namespace servicios;

namespace {

// Each iteration runs one order: the program takes the odd ones, the floor the even ones.
constexpr int kLineas = 1000, kVueltas = 8;

// A company the orders are served on, its orders of lineas lines numbered from primero on.
struct Empresa {
    std::shared_ptr<db::Database> bd;
    sqlite3 *plano = nullptr;
    int lineas = 0, primero = 1;
};
Empresa g_pequena, g_grande;
Empresa *g = nullptr;
std::shared_ptr<db::Database> g_bd;
sqlite3 *g_plano = nullptr;

void usa(Empresa &e)
{
    g = &e;
    g_bd = e.bd;
    g_plano = e.plano;
}

void ejecuta(const char *sql)
{
    ejecuta_plano(g_plano, sql);
}

sqlite3_stmt *prepara_sql(const std::string &sql)
{
    return prepara_plano(g_plano, sql.c_str());
}

std::string referencia(int i)
{
    return "REF" + std::to_string(i);
}

// One class of run as the floor writes it.
struct Clase {
    pedidos::Clase clase;
    std::string pedido, destino, enlace, parte, referencia_su;
    int signo;
};

const Clase Servicio{pedidos::Clase::Servicio, "Pedidos de Clientes", "Albaranes de Venta", "Pedido Servido", "Cliente", "", -1};
const Clase Recepcion{pedidos::Clase::Recepcion, "Pedidos a Proveedores", "Albaranes de Compra", "Pedido Recibido",
                      "Proveedor", "Su Albaran", 1};

// The articles REF1... and the orders of each class, 2 * kVueltas + 2 of them, written into e.
void escribe_pedidos(Empresa &e, int primero, int lineas, bool maestros)
{
    e.primero = primero;
    e.lineas = lineas;
    usa(e);
    ejecuta("BEGIN");
    sqlite3_stmt *a = prepara_sql("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Stock\", \"Tipo Articulo\") "
                                  "VALUES (?, 'Artículo', 100000, 'Material')");
    for (int i = 1; i <= lineas; ++i) {
        const std::string r = referencia(i);
        sqlite3_bind_text(a, 1, r.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(a);
        sqlite3_reset(a);
    }
    sqlite3_finalize(a);
    if (maestros) {
        ejecuta("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (1, 'Cliente')");
        ejecuta("INSERT INTO \"Proveedores\" (\"Codigo\", \"Razon Social\") VALUES (1, 'Proveedor')");
    }
    for (const Clase *c : {&Servicio, &Recepcion}) {
        sqlite3_stmt *h = prepara_sql("INSERT INTO \"Cabecera " + c->pedido + "\" (\"Numero\", \"Fecha\", \"Moneda\", \"" + c->parte +
                                      "\", \"Observaciones\") VALUES (?, '2026-03-01', 2, 1, 'Pedido')");
        sqlite3_stmt *l = prepara_sql("INSERT INTO \"Lineas " + c->pedido + "\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", "
                                      "\"Coste\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") "
                                      "VALUES (?, ?, ?, 'Línea', 1, 5, 10, 0, 21, 0)");
        for (int p = primero; p < primero + 2 * kVueltas + 2; ++p) {
            sqlite3_bind_int(h, 1, p);
            sqlite3_step(h);
            sqlite3_reset(h);
            for (int i = 1; i <= lineas; ++i) {
                const std::string r = referencia(i);
                sqlite3_bind_int(l, 1, p);
                sqlite3_bind_int(l, 2, i);
                sqlite3_bind_text(l, 3, r.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(l);
                sqlite3_reset(l);
            }
        }
        sqlite3_finalize(h);
        sqlite3_finalize(l);
    }
    ejecuta("COMMIT");
}

void abre_plano(Empresa &e, const QString &fichero)
{
    sqlite3_open_v2(fichero.toUtf8().constData(), &e.plano, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(e.plano, 2000);
}

void prepara()
{
    if (!g_pequena.bd) {
        abre_plano(g_pequena, empresa_bench());
        g_pequena.bd = db::shared();
        escribe_pedidos(g_pequena, 1, kLineas, true);
    }
    usa(g_pequena);
}

// The large company, kept in the file VANTORESCA_PEDIDOS_BENCH_LARGE names (built when missing),
// opened as the program opens it; its orders of each size are written after its own.
QTemporaryDir *g_carpeta_grande = nullptr;

void prepara_grande(int lineas)
{
    if (!g_grande.bd) {
        g_carpeta_grande = new QTemporaryDir;
        const QString ruta = g_carpeta_grande->filePath(QStringLiteral("02.MDB"));
        empresa_guardada_bench(ruta, "VANTORESCA_PEDIDOS_BENCH_LARGE",
                               [](const QString &r) { generador::escribe_empresa(r, generador::Tamano::grande(), 1); });
        g_grande.bd = db::Database::open(ruta);
        abre_plano(g_grande, ruta);
    }
    static std::map<int, int> primeros;
    if (!primeros.count(lineas)) {
        primeros[lineas] = 900001 + 100 * int(primeros.size());
        escribe_pedidos(g_grande, primeros[lineas], lineas, false);
    }
    g_grande.primero = primeros[lineas];
    g_grande.lineas = lineas;
    usa(g_grande);
}

// The request the window hands over: the order's lines, each served or received in part (3 of 5).
pedidos::Peticion peticion(const Clase &c, qint32 pedido)
{
    pedidos::Peticion p;
    p.pedido = pedido;
    p.destino = c.clase == pedidos::Clase::Servicio ? QStringLiteral("Albaran de Venta") : QStringLiteral("Albaran de Compra");
    p.fecha = QDate(2026, 3, 10);
    pedidos::PedidoCargado cargado = pedidos::carga_pedido(*g_bd, c.clase, pedido);
    for (pedidos::LineaPendiente &l : cargado.lineas) {
        l.linea.cantidad = 3;
        p.lineas.push_back(l.linea);
    }
    p.visto = pedidos::servido(cargado);
    return p;
}

// ---- the floor ----

// What is still pending: the order's lines, each with the sum of its article on the notes and
// on the invoices made from the order.
bool lee_pendiente(const Clase &c, int pedido)
{
    const std::string otro = c.clase == pedidos::Clase::Servicio ? "Facturas de Venta" : "Facturas de Compra";
    sqlite3_stmt *sumas[2];
    int j = 0;
    for (const std::string &t : {c.destino, otro})
        sumas[j++] = prepara_sql("SELECT SUM(l.\"Cantidad\") FROM \"Lineas " + t + "\" l JOIN \"Cabecera " + t +
                                 "\" c ON c.\"Numero\" = l.\"Numero\" WHERE c.\"" + c.enlace +
                                 "\" = ? AND COALESCE(l.\"Articulo\", '') = ?");
    sqlite3_stmt *s = prepara_sql("SELECT \"Articulo\", \"Cantidad\" FROM \"Lineas " + c.pedido + "\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
    sqlite3_bind_int(s, 1, pedido);
    bool pendiente = false;
    while (sqlite3_step(s) == SQLITE_ROW) {
        double servida = 0;
        for (sqlite3_stmt *x : sumas) {
            sqlite3_bind_int(x, 1, pedido);
            sqlite3_bind_text(x, 2, reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(x) == SQLITE_ROW)
                servida += sqlite3_column_double(x, 0);
            sqlite3_reset(x);
        }
        pendiente = pendiente || sqlite3_column_double(s, 1) - servida > 0;
    }
    sqlite3_finalize(s);
    for (sqlite3_stmt *x : sumas)
        sqlite3_finalize(x);
    return pendiente;
}

// The order read, the number taken, the header and the lines written, each article's stock moved
// (its switch read, the stock by difference, its compound flag read), the order's lines read
// again with the two sums of each, and the order marked; what was received or served is read
// first, as the run compares it with what the window saw.
void ejecuta_plano(const Clase &c, int pedido)
{
    ejecuta("BEGIN IMMEDIATE");
    benchmark::DoNotOptimize(lee_pendiente(c, pedido));
    sqlite3_stmt *s = prepara_sql("SELECT * FROM \"Cabecera " + c.pedido + "\" WHERE \"Numero\" = ?");
    sqlite3_bind_int(s, 1, pedido);
    sqlite3_step(s);
    int parte = 0;
    for (int i = 0; i < sqlite3_column_count(s); ++i)
        if (c.parte == sqlite3_column_name(s, i))
            parte = sqlite3_column_int(s, i);
    sqlite3_finalize(s);
    s = prepara_sql("SELECT COALESCE(MAX(\"Numero\"), 0) + 1 FROM \"Cabecera " + c.destino + "\"");
    sqlite3_step(s);
    const int numero = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    s = prepara_sql("INSERT INTO \"Cabecera " + c.destino + "\" (\"Numero\", \"Fecha\", \"Moneda\", \"" + c.parte +
                    "\", \"Observaciones\", \"Facturado\", \"Documento\", \"Descuento PP\", \"Gastos\", \"Portes\", \"" + c.enlace +
                    "\"" + (c.referencia_su.empty() ? "" : ", \"" + c.referencia_su + "\"") +
                    ") VALUES (?, '2026-03-10', 2, ?, 'Pedido', 0, '', 0, 0, 0, ?" + (c.referencia_su.empty() ? "" : ", ''") + ")");
    sqlite3_bind_int(s, 1, numero);
    sqlite3_bind_int(s, 2, parte);
    sqlite3_bind_int(s, 3, pedido);
    sqlite3_step(s);
    sqlite3_finalize(s);
    s = prepara_sql("INSERT INTO \"Lineas " + c.destino + "\" (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Coste\", "
                    "\"Cantidad\", \"Precio\", \"Descuento\", \"IVA\", \"RE\") VALUES (?, ?, ?, 'Línea', 1, 3, 10, 0, 21, 0)");
    for (int i = 1; i <= g->lineas; ++i) {
        const std::string r = referencia(i);
        sqlite3_bind_int(s, 1, numero);
        sqlite3_bind_int(s, 2, i);
        sqlite3_bind_text(s, 3, r.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_stmt *q = prepara_sql("SELECT \"No Actualizar Stock\" FROM \"Articulos\" WHERE \"Referencia\" = ?");
    sqlite3_stmt *u = prepara_sql("UPDATE \"Articulos\" SET \"Stock\" = COALESCE(\"Stock\", 0) + ? WHERE \"Referencia\" = ?");
    sqlite3_stmt *k = prepara_sql("SELECT \"Compuesto\" FROM \"Articulos\" WHERE \"Referencia\" = ?");
    for (int i = 1; i <= g->lineas; ++i) {
        const std::string r = referencia(i);
        sqlite3_bind_text(q, 1, r.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(q) == SQLITE_ROW && sqlite3_column_int(q, 0) == 0) {
            sqlite3_bind_double(u, 1, 3.0 * c.signo);
            sqlite3_bind_text(u, 2, r.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(u);
            sqlite3_reset(u);
            sqlite3_bind_text(k, 1, r.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(k);
            sqlite3_reset(k);
        }
        sqlite3_reset(q);
    }
    for (sqlite3_stmt *x : {q, u, k})
        sqlite3_finalize(x);
    const bool pendiente = lee_pendiente(c, pedido);
    s = prepara_sql("UPDATE \"Cabecera " + c.pedido + "\" SET \"Facturado\" = ?, \"Documento\" = ? WHERE \"Numero\" = ?");
    const std::string doc = "En Albaran nº " + std::to_string(numero);
    sqlite3_bind_int(s, 1, pendiente ? 0 : -1);
    sqlite3_bind_text(s, 2, doc.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 3, pedido);
    sqlite3_step(s);
    sqlite3_finalize(s);
    ejecuta("COMMIT");
}

// ---- the measurement ----

void mide(benchmark::State &state, const Clase &c)
{
    std::vector<pedidos::Peticion> peticiones;
    for (int k = 0; k < kVueltas + 1; ++k)
        peticiones.push_back(peticion(c, g->primero + 2 * k));
    mide_par(
        state,
        [&](long long k) {
            const pedidos::Resultado r = pedidos::ejecuta(*g_bd, c.clase, peticiones[size_t(k)]);
            if (!r.ok)
                state.SkipWithError(r.mensaje.toStdString().c_str());
        },
        [&](long long k) { ejecuta_plano(c, g->primero + int(2 * k + 1)); });
}

void BM_ServirPedidoDe1000Lineas(benchmark::State &state)
{
    prepara();
    mide(state, Servicio);
}
BENCHMARK(BM_ServirPedidoDe1000Lineas)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

void BM_RecibirPedidoDe1000Lineas(benchmark::State &state)
{
    prepara();
    mide(state, Recepcion);
}
BENCHMARK(BM_RecibirPedidoDe1000Lineas)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

void BM_ServirPedidoEmpresaGrande(benchmark::State &state)
{
    prepara_grande(int(state.range(0)));
    mide(state, Servicio);
}
BENCHMARK(BM_ServirPedidoEmpresaGrande)->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

void BM_RecibirPedidoEmpresaGrande(benchmark::State &state)
{
    prepara_grande(int(state.range(0)));
    mide(state, Recepcion);
}
BENCHMARK(BM_RecibirPedidoEmpresaGrande)->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    corre_pares(argc, argv);
    g_grande.bd.reset();
    for (Empresa *e : {&g_pequena, &g_grande})
        if (e->plano)
            sqlite3_close_v2(e->plano);
    db::closeShared();
    delete g_carpeta_grande;
    return 0;
}
