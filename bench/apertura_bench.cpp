// Choosing a company in "Selección de Empresa" (Aceptar, until the company is open: the damage
// check, the password, the upgrades and the company record) on the demo, the large and a ten
// times larger company, in CPU time. Beside it, the same opening without the damage check, so the
// ratio says what the check costs at each size. The large and the larger companies are generated
// at the first run; VANTORESCA_APERTURA_BENCH_GRANDE and VANTORESCA_APERTURA_BENCH_10X name files
// to keep them in, VANTORESCA_APERTURA_BENCH_ESCALA the larger one's scale (1000: ten times the
// large one), VANTORESCA_DEMO the demo company.
// The long work of an opening on the large and the larger company, under its box (on a thread of
// its own, the event loop turning) beside the same work without the box, in CPU time (the wall
// time of each side as counters): the widening of an old company's amounts, and the whole check
// after an unclean end, in WAL and in the rollback journal of a share (read in steps), where it
// is also set beside the engine's check of each table at once.
#include "empresa_bench.h"
#include "generador.h"
#include "par_bench.h"
#include "platform/db/database.h"
#include "services/comprobaciones.h"
#include "services/empresa_danada.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/mensajes_cajas.h"
#include "shell/actualizaciones.h"
#include "shell/apertura.h"
#include "shell/frmSeleccionEmpresa.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <memory>

using namespace servicios;

namespace {

enum Tam { Demo, Grande, Diez };

// A program folder per size, with the company in it, opened once (its upgrades done).
std::map<int, std::unique_ptr<QTemporaryDir>> g_carpetas;

void usa_carpeta(Tam t)
{
    G.CarpetaPrograma = g_carpetas.at(t)->path();
    G.FicheroEmpresa.clear();
    db::setSharedFile(QString());
}

bool prepara(Tam t, benchmark::State &state)
{
    if (!g_carpetas.count(t)) {
        auto carpeta = std::make_unique<QTemporaryDir>();
        const QString ruta = carpeta->filePath(QStringLiteral("01.MDB"));
        if (t == Demo) {
            QFile::copy(qEnvironmentVariable("VANTORESCA_DEMO", QStringLiteral(VANTORESCA_DEMO_BENCH)), ruta);
        } else {
            const int escala = t == Grande ? 100
                                           : (qEnvironmentVariableIsSet("VANTORESCA_APERTURA_BENCH_ESCALA")
                                                  ? qEnvironmentVariableIntValue("VANTORESCA_APERTURA_BENCH_ESCALA")
                                                  : 1000);
            empresa_guardada_bench(ruta, t == Grande ? "VANTORESCA_APERTURA_BENCH_GRANDE" : "VANTORESCA_APERTURA_BENCH_10X",
                                   [&](const QString &r) {
                                       generador::escribe_empresa(r, generador::Tamano::escala(escala), 1);
                                   });
        }
        if (!QFile::exists(ruta)) {
            state.SkipWithError("no company file");
            return false;
        }
        g_carpetas[t] = std::move(carpeta);
        restablece_globales();
        mensajes_prueba::activa(true);
        usa_carpeta(t);
        shell::entra_en_empresa(QStringLiteral("01.MDB"), QStringLiteral("1"), QString(), QString());
        db::closeShared();
    }
    usa_carpeta(t);
    return true;
}

// The window as the user has it when Aceptar is clicked: listed, the company chosen.
std::unique_ptr<shell::frmSeleccionEmpresa> g_ventana;

void abre_ventana()
{
    db::closeShared();
    G.FicheroEmpresa.clear();
    g_ventana = std::make_unique<shell::frmSeleccionEmpresa>();
    g_ventana->show();
    g_ventana->lvEmpresas->setCurrentItem(g_ventana->lvEmpresas->topLevelItem(0));
}

// The opening the window makes, less the damage check.
void abre_sin_comprobar()
{
    G.FicheroEmpresa = QStringLiteral("01.MDB");
    auto d = db::openForWorkstation(shell::ruta_empresa());
    shell::comprueba_contraseña_empresa();
    db::adoptShared(d);
    shell::actualiza_estructura_bd();
    shell::actualiza_iban_tablas(pide_pais_iban);
    shell::carga_datos_empresa();
    QCoreApplication::processEvents();
}

void mide(benchmark::State &state, Tam t)
{
    if (!prepara(t, state))
        return;
    int abiertas = 0;
    mide_par_repuesto(
        state,
        [&](long long) {
            QTest::mouseClick(g_ventana->btnAceptar, Qt::LeftButton);
            abiertas += G.FicheroEmpresa == QLatin1String("01.MDB") && db::sharedOpen() ? 1 : 0;
        },
        [](long long) { abre_sin_comprobar(); }, abre_ventana);
    g_ventana.reset();
    db::closeShared();
    if (abiertas != int(state.iterations()))
        state.SkipWithError("the company did not open");
}

// The company's file, as the opening finds it.
QString ruta_bench() { return QDir(G.CarpetaPrograma).filePath(QStringLiteral("01.MDB")); }

// The amounts an old company held as singles declared so again (they are stored as reals either
// way), so that the next opening widens them as it widened the company once.
void estrecha_importes(const QString &ruta)
{
    auto d = db::Database::open(ruta);
    const auto importe = [](const db::FieldDef &f) {
        static const QStringList nombres = {"Precio", "Coste", "Gastos", "Portes", "Importe", "Entrega", "Riesgo",
                                            "Precio Hora", "Saldo Inicial", "Precio Medio Compra", "Ultimo Precio Compra"};
        return f.type == db::FieldType::Double
               && (nombres.contains(f.name) || f.name.startsWith("PVP ") || f.name.startsWith("Precio Compra Proveedor "));
    };
    db::Transaction tx(*d);
    d->execute(QStringLiteral("PRAGMA writable_schema = ON"));
    for (const QString &t : d->tables()) {
        QString sql = d->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {t}).toString();
        for (const db::FieldDef &f : d->fields(t))
            if (importe(f))
                sql.replace(db::quoted(f.name) + QLatin1String(" DOUBLE"), db::quoted(f.name) + QLatin1String(" FLOAT"));
        d->execute(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"), {sql, t});
    }
    const qint64 version = d->scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    d->execute(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
    d->execute(QStringLiteral("PRAGMA writable_schema = OFF"));
    tx.commit();
    d->close();
}

// The file in the journal of a folder of that file-system type (nullopt: the real one).
void pon_diario(const QString &ruta, std::optional<long> tipo)
{
    db::setFileSystemTypeOverride(tipo);
    auto d = db::openForWorkstation(ruta);
    d->useFolderJournal();
    d->close();
}

// Both sides timed in CPU by the pair; their wall times kept beside it.
template <typename P, typename S>
void mide_largo(benchmark::State &state, Tam t, P &&programa, S &&suelo, const std::function<void()> &repone)
{
    if (!prepara(t, state))
        return;
    instala_cajas_pantalla();
    G.FicheroEmpresa = QStringLiteral("01.MDB");
    double real_programa = 0, real_suelo = 0;
    QElapsedTimer reloj;
    mide_par_repuesto(
        state,
        [&](long long) {
            reloj.start();
            programa();
            real_programa += double(reloj.elapsed());
        },
        [&](long long) {
            reloj.start();
            suelo();
            real_suelo += double(reloj.elapsed());
        },
        repone);
    state.counters["programa_real_ms"] = real_programa / double(state.iterations());
    state.counters["suelo_real_ms"] = real_suelo / double(state.iterations());
    db::setCheckStepLimit(100);
    pon_diario(ruta_bench(), std::nullopt);
}

void ensanche(benchmark::State &state, Tam t)
{
    mide_largo(
        state, t, [] { shell::actualiza_estructura_bd(); },
        [] {
            auto d = db::Database::open(ruta_bench());
            shell::ensancha_importes(*d);
            shell::asegura_indices(*d);
            d->close();
        },
        [] { estrecha_importes(ruta_bench()); });
}

// The whole check in the journal of a folder of that type; beside it the check without the box,
// or (a_la_vez) the engine's check of each table at once, without the box either.
void comprobacion(benchmark::State &state, Tam t, std::optional<long> tipo, bool a_la_vez)
{
    if (!prepara(t, state))
        return;
    pon_diario(ruta_bench(), tipo);
    const auto entera = [](int paso) {
        db::setCheckStepLimit(paso);
        auto d = db::Database::open(ruta_bench(), db::OpenMode::ReadOnly);
        if (!d->damage(db::Database::Check::Full).isEmpty())
            std::abort();
        d->close();
        db::setCheckStepLimit(100);
    };
    if (a_la_vez)
        mide_largo(state, t, [&] { entera(100); }, [&] { entera(1 << 30); }, [] {});
    else
        mide_largo(
            state, t, [] {
                if (!servicios::comprueba_empresa_entera(ruta_bench(), QStringLiteral("Comprobación")).isEmpty())
                    std::abort();
            },
            [&] { entera(100); }, [] {});
}

void BM_EnsancheGrande(benchmark::State &state) { ensanche(state, Grande); }
void BM_EnsancheDiezVeces(benchmark::State &state) { ensanche(state, Diez); }
void BM_ComprobacionWalGrande(benchmark::State &state) { comprobacion(state, Grande, std::nullopt, false); }
void BM_ComprobacionWalDiezVeces(benchmark::State &state) { comprobacion(state, Diez, std::nullopt, false); }
void BM_ComprobacionRecursoGrande(benchmark::State &state) { comprobacion(state, Grande, 0x6969, false); }
void BM_ComprobacionRecursoDiezVeces(benchmark::State &state) { comprobacion(state, Diez, 0x6969, false); }
void BM_PasosFrenteAUnaVezGrande(benchmark::State &state) { comprobacion(state, Grande, 0x6969, true); }
void BM_PasosFrenteAUnaVezDiezVeces(benchmark::State &state) { comprobacion(state, Diez, 0x6969, true); }

void BM_AperturaDemo(benchmark::State &state) { mide(state, Demo); }
void BM_AperturaGrande(benchmark::State &state) { mide(state, Grande); }
void BM_AperturaDiezVeces(benchmark::State &state) { mide(state, Diez); }

BENCHMARK(BM_AperturaDemo)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AperturaGrande)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AperturaDiezVeces)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EnsancheGrande)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EnsancheDiezVeces)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ComprobacionWalGrande)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ComprobacionWalDiezVeces)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ComprobacionRecursoGrande)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ComprobacionRecursoDiezVeces)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PasosFrenteAUnaVezGrande)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PasosFrenteAUnaVezDiezVeces)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    return corre_pares_app<QApplication>(argc, argv, [] {
        g_ventana.reset();
        db::closeShared();
        g_carpetas.clear();
    });
}
