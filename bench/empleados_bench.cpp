// The employee window with a column per machine on the synthetic company (escala 100 by default:
// 50,000 machines; VANTORESCA_EMPLEADOS_BENCH_ESCALA gives another): the statistics of the busiest
// employee beside a plain SQLite floor that runs the program's statements (recorded), reads their
// rows, puts each row in its machine's column and writes the six rows' texts, in CPU time; F5 in
// the window beside a plain Qt list that shows the same texts at the same widths, in CPU time (wall
// time as counters); then opening the window and showing the statistics tab, in wall time.
// VANTORESCA_EMPLEADOS_BENCH_FILE names a copy of the company kept for later runs.
#include "empresa_bench.h"
#include "generador.h"
#include "par_bench.h"
#include "traza_bench.h"
#include "calculations/figuras.h"
#include "masters/empleados.h"
#include "masters/frmEmpleados.h"
#include "masters/ventanas/pestanas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"
#include "services/mensajes.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTreeView>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

using namespace maestros;
using namespace servicios;

namespace {

QTemporaryDir *g_carpeta = nullptr;
sqlite3 *g_plano = nullptr;
qint32 g_empleado = 0;
QStringList g_maquinas, g_titulos;
std::vector<sqlite3_stmt *> g_sentencias, g_maquinas_sql;

void prepara()
{
    if (g_carpeta)
        return;
    const QString ruta = carpeta_empresa_bench(g_carpeta, false);
    qputenv("VANTORESCA_SETTINGS_DIR", QFile::encodeName(g_carpeta->path()));
    const int escala = qEnvironmentVariableIsSet("VANTORESCA_EMPLEADOS_BENCH_ESCALA")
                           ? qEnvironmentVariableIntValue("VANTORESCA_EMPLEADOS_BENCH_ESCALA")
                           : 100;
    empresa_guardada_bench(ruta, "VANTORESCA_EMPLEADOS_BENCH_FILE", [&](const QString &r) {
        generador::escribe_empresa(r, generador::Tamano::escala(escala), 1);
    });
    db::setSharedFile(ruta);
    mensajes_prueba::activa();
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &g_plano, SQLITE_OPEN_READONLY, nullptr);
    g_empleado = qint32(G.BaseDatos()
                            ->scalar(QStringLiteral("SELECT \"Empleado\" FROM \"Lineas Partes de Asistencia\" "
                                                    "WHERE \"Empleado\" > 0 GROUP BY 1 ORDER BY COUNT(*) DESC LIMIT 1"))
                            .toLongLong());
    g_titulos = columnas_maquinas(g_maquinas);
    std::fprintf(stderr, "empleado %d, %lld maquinas\n", g_empleado, qlonglong(g_maquinas.size()));
    auto programa = [] { benchmark::DoNotOptimize(estadisticas_empleado(g_empleado, g_maquinas, {}, {QString()})); };
    traza::imprime("estadisticas", *G.BaseDatos(), programa);
    g_sentencias = traza::compila(g_plano, traza::sentencias(*G.BaseDatos(), programa));
    auto maquinas = [] {
        QStringList codigos;
        benchmark::DoNotOptimize(columnas_maquinas(codigos));
    };
    traza::imprime("columnas", *G.BaseDatos(), maquinas);
    g_maquinas_sql = traza::compila(g_plano, traza::sentencias(*G.BaseDatos(), maquinas));
}

// The floor: the statements' rows put in their machine's column (the first column all machines,
// the statements' first value the machine), the six rows written as the program writes them, each
// after its caption.
std::vector<QStringList> suelo()
{
    const size_t n = size_t(g_maquinas.size()) + 1;
    std::unordered_map<std::string, size_t> columna;
    columna.reserve(n);
    for (qsizetype m = 0; m < g_maquinas.size(); ++m)
        columna.emplace(g_maquinas[m].toStdString(), size_t(m) + 1);
    struct Celda {
        qint64 partes = 0, pagos = 0;
        double horas = 0, importe = 0;
        QString ultimo, primero;
    };
    std::vector<Celda> c(n);
    for (size_t s = 0; s < g_sentencias.size(); ++s) {
        sqlite3_stmt *st = g_sentencias[s];
        while (sqlite3_step(st) == SQLITE_ROW) {
            const char *maquina = reinterpret_cast<const char *>(sqlite3_column_text(st, s == 0 ? 0 : sqlite3_column_count(st) - 1));
            const auto it = columna.find(maquina ? maquina : "");
            for (size_t x : {size_t(0), it == columna.end() ? size_t(0) : it->second}) {
                Celda &k = c[x];
                if (s == 0) {
                    k.horas += sqlite3_column_double(st, 1);
                    k.partes += sqlite3_column_int64(st, 2);
                    if (sqlite3_column_type(st, 3) != SQLITE_NULL) {
                        const QString u = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)));
                        const QString p = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 4)));
                        if (k.ultimo.isEmpty() || u > k.ultimo)
                            k.ultimo = u;
                        if (k.primero.isEmpty() || p < k.primero)
                            k.primero = p;
                    }
                } else {
                    ++k.pagos;
                    k.importe += servicios::importe_registro(float(sqlite3_column_double(st, 3)), sqlite3_column_int(st, 4));
                }
                if (it == columna.end())
                    break;
            }
        }
        sqlite3_reset(st);
    }
    std::vector<QStringList> filas = {{QStringLiteral("Nº Total P. Asistencia")},    {QStringLiteral("Suma Horas P. Asistencia")},
                                      {QStringLiteral("Nº Total Pagos")},            {QStringLiteral("Importe Total Pagos")},
                                      {QStringLiteral("Fecha Ultimo P. Asistencia")}, {QStringLiteral("Fecha Primer P. Asistencia")}};
    for (const Celda &k : c) {
        filas[0] << formatea(k.partes);
        filas[1] << formatea(QVariant(k.horas));
        filas[2] << formatea(k.pagos);
        filas[3] << texto_importe_dual(k.importe);
        filas[4] << (k.ultimo.isEmpty() ? QString() : formatea(QVariant(QDate::fromString(k.ultimo, Qt::ISODate))));
        filas[5] << (k.primero.isEmpty() ? QString() : formatea(QVariant(QDate::fromString(k.primero, Qt::ISODate))));
    }
    return filas;
}

void BM_Estadisticas(benchmark::State &state)
{
    prepara();
    mide_par(
        state, [](long long) { benchmark::DoNotOptimize(estadisticas_empleado(g_empleado, g_maquinas, {}, {QString()})); },
        [](long long) { benchmark::DoNotOptimize(suelo()); });
}
BENCHMARK(BM_Estadisticas)->Unit(benchmark::kMillisecond)->Iterations(6);

void bucle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmEmpleados *abre()
{
    auto *v = new frmEmpleados;
    v->CodigoBusqueda = QString::number(g_empleado);
    v->resize(1000, 700);
    v->show();
    bucle();
    return v;
}

// Built, shown on the employee and painted, in wall time; closing is not timed.
void BM_AbrirVentana(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        frmEmpleados *v = abre();
        state.PauseTiming();
        delete v;
        bucle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirVentana)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Each side's wall time, kept as counters beside the pair's CPU times.
struct TiempoReal {
    double programa = 0, suelo = 0;
    template <typename F> static void mide(double &total, F &&paso)
    {
        const auto t0 = std::chrono::steady_clock::now();
        paso();
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    void anota(benchmark::State &state) const
    {
        state.counters["programa_real_us"] = programa / double(state.iterations());
        state.counters["suelo_real_us"] = suelo / double(state.iterations());
    }
};

// The floor's list: the rows' texts as they stand, the first column left and the others right, a
// row one line high (the height given, so that no cell is laid out to learn it).
class ListaSuelo : public QAbstractTableModel {
public:
    QStringList titulos;
    std::vector<QStringList> filas;
    QSize alto;
    int rowCount(const QModelIndex &p) const override { return p.isValid() ? 0 : int(filas.size()); }
    int columnCount(const QModelIndex &p) const override { return p.isValid() ? 0 : int(titulos.size()); }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (rol == Qt::DisplayRole) {
            const QStringList &f = filas[size_t(i.row())];
            return i.column() < f.size() ? f[i.column()] : QString();
        }
        if (rol == Qt::TextAlignmentRole)
            return int(i.column() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        if (rol == Qt::SizeHintRole && alto.isValid())
            return alto;
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override
    {
        if (o != Qt::Horizontal)
            return {};
        if (rol == Qt::DisplayRole)
            return titulos.value(s);
        if (rol == Qt::TextAlignmentRole)
            return int(s ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    void pon_columnas(const QStringList &nuevas)
    {
        beginResetModel();
        titulos = nuevas;
        filas.clear();
        endResetModel();
    }
    // The rows replaced; the columns and their widths stay.
    void pon_filas(std::vector<QStringList> nuevas)
    {
        if (!filas.empty()) {
            beginRemoveRows({}, 0, int(filas.size()) - 1);
            filas.clear();
            endRemoveRows();
        }
        beginInsertRows({}, 0, int(nuevas.size()) - 1);
        filas = std::move(nuevas);
        endInsertRows();
    }
};

// A text's width as the sum of its characters', each measured once.
struct AnchoSuelo {
    QFontMetricsF fm;
    std::array<qreal, 0x300> letras;
    explicit AnchoSuelo(const QFont &f) : fm(f) { letras.fill(-1); }
    int operator()(const QString &t)
    {
        qreal a = 0;
        for (const QChar ch : t) {
            if (ch.unicode() >= letras.size())
                return int(std::ceil(fm.horizontalAdvance(t)));
            qreal &l = letras[ch.unicode()];
            if (l < 0)
                l = fm.horizontalAdvance(ch);
            a += l;
        }
        return int(std::ceil(a));
    }
};

// The floor's list as the program's is before its tab is first shown: a line's height learnt, the
// columns 2000 twips wide, only the first two columns.
QTreeView *vista_suelo(ListaSuelo *lista, QSize tamano)
{
    auto *vista = new QTreeView;
    vista->setRootIsDecorated(false);
    vista->setAllColumnsShowFocus(true);
    vista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vista->setUniformRowHeights(true);
    lista->titulos = {g_titulos.first()};
    lista->filas = {{QStringLiteral("0")}};
    vista->setModel(lista);
    lista->alto = QSize(0, vista->sizeHintForRow(0));
    lista->pon_columnas(g_titulos.mid(0, 2));
    vista->header()->setDefaultSectionSize(2000 / 15);
    vista->header()->setMinimumSectionSize(vista->header()->minimumSectionSize());
    vista->resize(tamano);
    return vista;
}

// F5 of the floor: the statistics' texts put in the plain list, each column as wide as its widest
// text or its caption (at least 2000 twips, as the program's), and painted.
void suelo_f5(QTreeView *vista, ListaSuelo *lista)
{
    lista->pon_filas(suelo());
    QHeaderView *h = vista->header();
    h->setUpdatesEnabled(false);
    AnchoSuelo celda(vista->font()), titulo(h->font());
    const int margen = vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) * 2 + 12;
    for (int c = 0; c < int(lista->titulos.size()); ++c) {
        int ancho = 0;
        for (const QStringList &f : lista->filas)
            ancho = std::max(ancho, celda(f.value(c)));
        h->resizeSection(c, std::max({2000 / 15, ancho + margen, titulo(lista->titulos[c]) + margen + 16}));
    }
    h->setUpdatesEnabled(true);
    vista->setFocus();
    bucle();
}

// F5 on the statistics tab: the figures computed, listed, fitted and painted, beside the floor's
// list of the same size showing the same texts.
void BM_F5Ventana(benchmark::State &state)
{
    prepara();
    frmEmpleados *v = abre();
    v->tabFichero()->setCurrentIndex(1);
    bucle();
    QTreeWidget *programa = v->estadisticas->lvEstadisticas;
    auto *lista = new ListaSuelo;
    QTreeView *vista = vista_suelo(lista, programa->size());
    lista->pon_columnas(g_titulos);
    vista->show();
    bucle();
    TiempoReal real;
    mide_par(
        state,
        [&](long long) {
            real.mide(real.programa, [&] {
                v->estadisticas->muestra_estadisticas();
                bucle();
            });
        },
        [&](long long) { real.mide(real.suelo, [&] { suelo_f5(vista, lista); }); });
    real.anota(state);
    // Both lists show the same widths.
    for (int c = 0; c < int(g_titulos.size()); ++c)
        if (programa->columnWidth(c) != vista->columnWidth(c)) {
            state.SkipWithError("las anchuras de las columnas difieren");
            break;
        }
    delete vista;
    delete lista;
    delete v;
    bucle();
}
BENCHMARK(BM_F5Ventana)->Unit(benchmark::kMillisecond)->Iterations(6);

// The statistics tab shown for the first time: a column per machine read and laid out, in wall time
// as counters, beside the floor's list that reads the machines by the program's statement, writes
// their captions and is shown with them.
void suelo_mostrar(QTreeView *vista, ListaSuelo *lista)
{
    QStringList codigos, titulos{QStringLiteral("Maquina"), QStringLiteral("[Todos]")};
    sqlite3_stmt *st = g_maquinas_sql.front();
    const auto texto = [st](int c) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        codigos << texto(0);
        titulos << codigos.last() + QStringLiteral(". ") + texto(1) + QLatin1Char(' ') + texto(2);
    }
    sqlite3_reset(st);
    lista->pon_columnas(titulos);
    vista->show();
    bucle();
    benchmark::DoNotOptimize(codigos);
}

void BM_MostrarEstadisticas(benchmark::State &state)
{
    prepara();
    QPointer<frmEmpleados> v;
    ListaSuelo *lista = nullptr;
    QTreeView *vista = nullptr;
    TiempoReal real;
    const auto cierra = [&] {
        delete v;
        delete vista;
        delete lista;
        vista = nullptr;
        lista = nullptr;
        bucle();
    };
    mide_par_con(
        state,
        [&](long long) {
            real.mide(real.programa, [&] {
                v->tabFichero()->setCurrentIndex(1);
                bucle();
            });
        },
        [&](long long) { real.mide(real.suelo, [&] { suelo_mostrar(vista, lista); }); },
        [&] {
            if (!v)
                v = abre();
            if (!lista) {
                lista = new ListaSuelo;
                vista = vista_suelo(lista, v->estadisticas->lvEstadisticas->size());
            }
        },
        [&](long long) { cierra(); });
    real.anota(state);
}
BENCHMARK(BM_MostrarEstadisticas)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    corre_pares(argc, argv);
    traza::libera(g_sentencias);
    traza::libera(g_maquinas_sql);
    if (g_plano)
        sqlite3_close(g_plano);
    db::closeShared();
    delete g_carpeta;
    return 0;
}
