// Pictures of the point of sale's windows for a look by eye (run by hand: --gtest_also_run_disabled_tests).
#include "masters/maestros_fixture.h"
#include "pos/frmCajas.h"
#include "pos/frmCierreCaja.h"
#include "pos/frmFacturarTicket.h"
#include "pos/frmOpcionesTPV.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTreeWidget>

using namespace servicios;
using namespace maestros;

// The DISABLED_ prefix keeps this test out of a normal run. It asserts nothing: its result is the
// PNG files. The windows are opened one after another over a small set of records, and each is
// grabbed once its pending events have run.
TEST_F(Maestros, DISABLED_CapturaVentanasTPV)
{
    // The /tmp default applies when CAPTURAS is not set. The directory must already exist, because
    // QPixmap::save() creates no folders.
    const QString dir = qEnvironmentVariable("CAPTURAS", QStringLiteral("/tmp"));
    maestro(QStringLiteral("Cajas"), 1, QStringLiteral("Mostrador"), {{"Saldo Inicial", 100.0f}});
    ticket(1, QDate::currentDate(), 1, QStringLiteral("Efectivo"), 30, {{QStringLiteral("A"), 2, 10, 0, 21}});
    ticket(2, QDate::currentDate(), 1, QStringLiteral("Tarjeta"), 42, {{QStringLiteral("A"), 1, 42, 0, 21}});
    tpv::frmOpcionesTPV o;
    o.show();
    // One picture per tab, opciones0.png to opciones3.png. The events are processed between the
    // tab change and the grab so that the new page is laid out before it is drawn.
    for (int t = 0; t < 4; ++t) {
        o.tabTPV->setCurrentIndex(t);
        QApplication::processEvents();
        o.grab().save(dir + QStringLiteral("/opciones%1.png").arg(t));
    }
    auto *c = abre<tpv::frmCajas>();
    c->grab().save(dir + QStringLiteral("/cajas.png"));
    tpv::frmCierreCaja w;
    // Register 1 is the one created above as Mostrador with an opening balance of 100.
    w.CajaActual = 1;
    w.show();
    QApplication::processEvents();
    // The list is filled by a direct call here, where the closing tests press F5.
    w.muestra_cierre();
    QApplication::processEvents();
    w.grab().save(dir + QStringLiteral("/cierre.png"));
    // Under a window manager, the whole screen as the user sees it.
    auto pantalla = [&](const QString &nombre) {
        // Without a DISPLAY there is no X screen to photograph, so the step is skipped.
        // QProcess::execute() waits for import to finish, so the window is still open while the
        // picture is taken.
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), dir + nombre});
    };
    // Gives the window manager time to map and paint the window before the whole screen is
    // captured.
    QTest::qWait(300);
    pantalla(QStringLiteral("/cierre_pantalla.png"));
    // Closed so that it does not appear in the second picture of the whole screen.
    w.close();
    tpv::frmFacturarTicket f;
    f.show();
    QApplication::processEvents();
    // The fields and labels are filled by hand, so the picture does not depend on a stored ticket
    // with this time and amount.
    f.bdCampo1->setText(QStringLiteral("1"));
    f.etiNombre1->setText(QStringLiteral("Fecha: 17-12-2026  Hora: 10:15:00\nCaja: 1 - Mostrador\nEmpleado: 0 -  ¡¡ NO EXISTE !! \nImporte: 24,20"));
    f.bdCampo5->setText(QStringLiteral("5"));
    f.etiNombre5->setText(QStringLiteral("Ana Pons"));
    QTest::qWait(300);
    f.grab().save(dir + QStringLiteral("/facturar_ticket.png"));
    pantalla(QStringLiteral("/facturar_ticket_pantalla.png"));
}
