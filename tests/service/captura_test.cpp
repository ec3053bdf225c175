// Pictures of the machine windows for a look by eye: run with VANTORESCA_CAPTURA set to a folder,
// under a real X server; skipped otherwise.
#include "masters/maestros_fixture.h"

#include "service/frmMaquinas.h"

#include <QProcess>
#include <QTabWidget>
#include <QThread>

using namespace servicios;
using namespace shell;
using namespace maestros;
using namespace servicio;

namespace {

// Adds nothing to the base fixture; the separate name lets these captures be selected or filtered
// apart from the real tests.
class Captura : public Maestros {};

TEST_F(Captura, MachineAndTypeWindows)
{
    const QString carpeta = qEnvironmentVariable("VANTORESCA_CAPTURA");
    // An unset variable and an empty one both skip, and the skip leaves the test before any record
    // is written.
    if (carpeta.isEmpty())
        GTEST_SKIP() << "no VANTORESCA_CAPTURA";
    maestro(QStringLiteral("Tipos de Maquinas"), 3, QStringLiteral("Fotocopiadora"));
    cliente(7, QStringLiteral("Talleres Rubio"));
    inserta(QStringLiteral("Maquinas"), {{QStringLiteral("Codigo"), QStringLiteral("FC-2231")}, {QStringLiteral("Tipo Maquina"), 3},
                                         {QStringLiteral("Marca"), QStringLiteral("Canon")}, {QStringLiteral("Modelo"), QStringLiteral("IR 2520")},
                                         {QStringLiteral("Cliente"), 7}, {QStringLiteral("Fecha Compra"), QDate(2023, 5, 2)}});
    // Runs the event loop for about a second (20 rounds of 50 ms) so that the window is painted,
    // then photographs the whole screen, not just the widget. The call waits for the command to
    // end, so the next step cannot change the picture.
    auto foto = [&](QWidget *w, const QString &nombre) {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QThread::msleep(50);
        }
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), carpeta + QLatin1Char('/') + nombre});
        Q_UNUSED(w);
    };
    auto *m = abre<frmMaquinas>();
    foto(m, QStringLiteral("maquinas.png"));
    m->tabFichero()->setCurrentIndex(1);
    // The statistics are computed only on F5, so without the key the picture would show an empty
    // list.
    QTest::keyClick(m->tabFichero()->currentWidget(), Qt::Key_F5);
    foto(m, QStringLiteral("maquinas_estadisticas.png"));
    // Removed so that it cannot appear in the next picture, which takes in the whole screen.
    delete m;
    auto *t = abre<frmTiposMaquinas>();
    t->tabFichero()->setCurrentIndex(1);
    QTest::keyClick(t->tabFichero()->currentWidget(), Qt::Key_F5);
    foto(t, QStringLiteral("tipos_maquinas.png"));
}

} // namespace
