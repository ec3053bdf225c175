// Pictures of the point of sale's windows for a look by eye (run by hand: --gtest_also_run_disabled_tests).
#include "masters/maestros_fixture.h"
#include "pos/frmCajas.h"
#include "pos/frmCierreCaja.h"
#include "pos/frmOpcionesTPV.h"

#include <QTabWidget>
#include <QTreeWidget>

using namespace servicios;
using namespace maestros;

TEST_F(Maestros, DISABLED_CapturaVentanasTPV)
{
    const QString dir = qEnvironmentVariable("CAPTURAS", QStringLiteral("/tmp"));
    maestro(QStringLiteral("Cajas"), 1, QStringLiteral("Mostrador"), {{"Saldo Inicial", 100.0f}});
    ticket(1, QDate::currentDate(), 1, QStringLiteral("Efectivo"), 30, {{QStringLiteral("A"), 2, 10, 0, 21}});
    ticket(2, QDate::currentDate(), 1, QStringLiteral("Tarjeta"), 42, {{QStringLiteral("A"), 1, 42, 0, 21}});
    frmOpcionesTPV o;
    o.show();
    for (int t = 0; t < 4; ++t) {
        o.tabTPV->setCurrentIndex(t);
        QApplication::processEvents();
        o.grab().save(dir + QStringLiteral("/opciones%1.png").arg(t));
    }
    auto *c = abre<frmCajas>();
    c->grab().save(dir + QStringLiteral("/cajas.png"));
    frmCierreCaja w;
    w.CajaActual = 1;
    w.show();
    QApplication::processEvents();
    w.muestra_cierre();
    QApplication::processEvents();
    w.grab().save(dir + QStringLiteral("/cierre.png"));
}
