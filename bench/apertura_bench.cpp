// Choosing a company in "Selección de Empresa" (Aceptar, until the company is open: the damage
// check, the password, the upgrades and the company record) on the demo, the large and a ten
// times larger company, in CPU time. Beside it, the same opening without the damage check, so the
// ratio says what the check costs at each size. The large and the larger companies are generated
// at the first run; VANTORESCA_APERTURA_BENCH_GRANDE and VANTORESCA_APERTURA_BENCH_10X name files
// to keep them in, VANTORESCA_APERTURA_BENCH_ESCALA the larger one's scale (1000: ten times the
// large one), VANTORESCA_DEMO the demo company.
#include "empresa_bench.h"
#include "generador.h"
#include "par_bench.h"
#include "platform/db/database.h"
#include "services/comprobaciones.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/actualizaciones.h"
#include "shell/apertura.h"
#include "shell/frmSeleccionEmpresa.h"

#include <QApplication>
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

void BM_AperturaDemo(benchmark::State &state) { mide(state, Demo); }
void BM_AperturaGrande(benchmark::State &state) { mide(state, Grande); }
void BM_AperturaDiezVeces(benchmark::State &state) { mide(state, Diez); }

BENCHMARK(BM_AperturaDemo)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AperturaGrande)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AperturaDiezVeces)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    return corre_pares_app<QApplication>(argc, argv, [] {
        g_ventana.reset();
        db::closeShared();
        g_carpetas.clear();
    });
}
