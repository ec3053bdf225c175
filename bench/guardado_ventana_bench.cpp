// A save as the user meets it, on the demo company: a delivery note of a customer and two lines
// typed into the sales window inside the main window, then Ctrl+G until the window is ready again (the save, the document
// read back, the window shown again and repainted, every event the key left behind handled), in
// wall time, the disk's synchronous writes included. Beside it, the same note saved by the
// document model without the window, in wall time too: what is left is the window's own.
// The first save of the run is given apart (primera_ms): what a new user meets first.
// Run it on a display (xvfb-run -a) to count the painting; offscreen paints nothing.
#include "app/programa.h"
#include "documents/doc_modelo.h"
#include "par_bench.h"
#include "platform/db/database.h"
#include "sales/frmDocVentas.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "shell/apertura.h"
#include "shell/frmVantoresca.h"
#include "shell/ventanas/despacho.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>

using namespace servicios;
using namespace documentos;

namespace {

QTemporaryDir *g_carpeta = nullptr;
QPointer<shell::frmVantoresca> g_principal;
QPointer<ventas::frmDocVentas> g_ventana;
qint32 g_cliente = 0;
QString g_articulos[2];

const QString AV = QStringLiteral("Albaranes de Venta");

// Every event the last step left behind handled, the ones those post too, and the screen flushed.
void hasta_lista()
{
    for (int i = 0; i < 3; ++i) {
        QEventLoop bucle;
        QTimer::singleShot(0, &bucle, &QEventLoop::quit);
        bucle.exec();
    }
    QApplication::sync();
}

// The demo company copied into a program folder of the run and opened as the program opens it.
void prepara()
{
    if (g_carpeta)
        return;
    const QString demo = qEnvironmentVariable("VANTORESCA_DEMO", QStringLiteral(VANTORESCA_DEMO_BENCH));
    g_carpeta = new QTemporaryDir;
    QFile::copy(demo, g_carpeta->filePath(QStringLiteral("01.MDB")));
    restablece_globales();
    G.CarpetaPrograma = g_carpeta->path();
    G.FicheroEmpresa = QStringLiteral("01.MDB");
    db::setSharedFile(g_carpeta->filePath(QStringLiteral("01.MDB")));
    shell::carga_datos_empresa();
    mensajes_prueba::activa();
    auto bd = db::shared();
    g_cliente = qint32(bd->scalar(QStringLiteral("SELECT MIN(\"Codigo\") FROM \"Clientes\" WHERE \"Codigo\" > 0")).toInt());
    db::Query q(bd, QStringLiteral("SELECT \"Referencia\" FROM \"Articulos\" WHERE \"Tipo Articulo\" = 'Material' "
                                   "ORDER BY \"Referencia\" LIMIT 2"));
    for (int i = 0; i < 2 && q.next(); ++i)
        g_articulos[i] = q.value(0).toString();
    app::registerWindows();
    g_principal = new shell::frmVantoresca;
    G.PrimeraActivacion = false;
    g_principal->resize(1200, 900);
    g_principal->show();
    g_principal->activateWindow();
    if (!QTest::qWaitForWindowActive(g_principal))
        std::fprintf(stderr, "the main window did not become active\n");
    g_ventana = new ventas::frmDocVentas(AV);
    muestra_ventana(g_ventana);
    hasta_lista();
}

void escribe_caja(int i, const QString &texto)
{
    auto *c = qobject_cast<QLineEdit *>(g_ventana->bdCampo(i));
    c->setFocus();
    c->selectAll();
    QTest::keyClicks(c, texto);
    QTest::keyClick(c, Qt::Key_Tab);
    hasta_lista();
}

void escribe_celda(int fila, int columna, const QString &texto)
{
    ventanas_documento::RejillaLineas *g = g_ventana->gridArticulos;
    g->setFocus();
    g->situa(fila, columna);
    QTest::keyClicks(g, texto.left(1));
    QTest::keyClicks(g->txtEdit, texto.mid(1));
    QTest::keyClick(g->txtEdit, Qt::Key_Return);
    hasta_lista();
}

// A new note typed as the user types it: Ctrl+D, the customer, two articles with their quantities.
void escribe_albaran()
{
    QTest::keyClick(g_ventana, Qt::Key_D, Qt::ControlModifier);
    hasta_lista();
    escribe_caja(4, QString::number(g_cliente));
    for (int i = 0; i < 2; ++i) {
        escribe_celda(i, 0, g_articulos[i]);
        escribe_celda(i, 3, QStringLiteral("2"));
        if (i == 0)
            QTest::keyClick(g_ventana->gridArticulos, Qt::Key_N, Qt::ControlModifier);
        hasta_lista();
    }
}

// From Ctrl+G until the window is ready again.
void BM_GuardarAlbaranEnVentana(benchmark::State &state)
{
    prepara();
    int mensajes = 0;
    double primera = -1;
    for (auto _ : state) {
        state.PauseTiming();
        escribe_albaran();
        const int antes = int(mensajes_prueba::registro().size());
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        QTest::keyClick(g_ventana, Qt::Key_G, Qt::ControlModifier);
        hasta_lista();
        state.PauseTiming();
        if (primera < 0)
            primera = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        mensajes += int(mensajes_prueba::registro().size()) - antes;
        if (g_ventana->Añadiendo)
            state.SkipWithError("the note was not saved");
        state.ResumeTiming();
    }
    state.counters["mensajes"] = mensajes;
    state.counters["primera_ms"] = primera;
}
BENCHMARK(BM_GuardarAlbaranEnVentana)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The same note saved by the document model: the save and its reading back, no window.
void BM_GuardarAlbaranSinVentana(benchmark::State &state)
{
    prepara();
    for (auto _ : state) {
        state.PauseTiming();
        Documento d(tipo_documento(AV));
        d.nuevo_documento(0);
        d.pon_valor(QStringLiteral("Cliente"), g_cliente);
        d.pon_valor(QStringLiteral("Fecha"), QDate::currentDate());
        std::vector<LineaDocumento> lineas(2);
        for (int i = 0; i < 2; ++i) {
            lineas[size_t(i)].articulo = g_articulos[i];
            lineas[size_t(i)].cantidad = 2;
            lineas[size_t(i)].precio = 10;
            lineas[size_t(i)].numero_linea = i + 1;
        }
        d.pon_lineas(std::move(lineas));
        const qint32 n = qint32(db::shared()->scalar(QStringLiteral("SELECT COALESCE(MAX(\"Numero\"), 0) + 1 FROM \"Cabecera Albaranes de Venta\"")).toInt());
        d.pon_numero(n, true);
        state.ResumeTiming();
        if (d.guarda(*db::shared()))
            state.SkipWithError("the note was not saved");
    }
}
BENCHMARK(BM_GuardarAlbaranSinVentana)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir ajustes;
    qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toUtf8());
    benchmark::Initialize(&argc, argv);
    InformeMs informe;
    informe.tiempo_real = true;
    benchmark::RunSpecifiedBenchmarks(&informe);
    const MedidaMs medidas[] = {{"Ctrl+G hasta lista", "BM_GuardarAlbaranEnVentana/iterations:20/real_time",
                                 "BM_GuardarAlbaranSinVentana/iterations:20/real_time"}};
    informe.imprime(medidas, "Ventana (ms)");
    mensajes_prueba::responde_con([](mensajes_prueba::Caja &) { return int(No); });
    shell::cierra_todas();
    delete g_principal.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    db::closeShared();
    delete g_carpeta;
    benchmark::Shutdown();
    return 0;
}
