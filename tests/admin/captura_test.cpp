// Pictures of the company data window's tabs for a look by eye (run by hand: --gtest_also_run_disabled_tests).
#include "masters/maestros_fixture.h"

#include "admin/frmEmpresas.h"
#include "masters/ventanas/pestanas.h"

#include <QProcess>
#include <QTabWidget>
#include <QTreeWidget>

using namespace servicios;

// Fills a company with enough sample data for its statistics to show something, opens its data
// window and saves pictures of four tabs and of one more view. It checks nothing about the images,
// which are meant to be looked at. The order matters: the rows are written before the window
// opens, and each tab is shown and filled before it is grabbed.
TEST_F(Maestros, DISABLED_CapturaDatosEmpresa)
{
    // The folder must already exist, since saving a picture does not create it.
    const QString dir = qEnvironmentVariable("CAPTURAS", QStringLiteral("/tmp"));
    cliente(1, QStringLiteral("Contado"));
    maestro(QStringLiteral("Cajas"), 1, QStringLiteral("Mostrador"));
    inserta(QStringLiteral("Datos Empresa"),
            {{"Codigo", 1}, {"Nombre", "Taller Uno"}, {"Razon Social", "Taller Uno S.L."}, {"Año", 2026},
             {"Actividad", "Reparación de maquinaria"}, {"Domicilio", "Calle Mayor 1"}, {"Codigo Postal", 8001},
             {"Poblacion", "Barcelona"}, {"Provincia", "Barcelona"}, {"Pais", "España"}, {"Telefono 1", "931112233"},
             {"E-Mail", "taller@example.com"}, {"Web", "https://example.com"}, {"NIF", "B12345678"},
             {"Decimales Pesetas", 0}, {"Decimales Euros", 2}, {"Decimales Cantidades", 2}, {"Decimales Descuento", 2},
             {"Moneda Principal", 2}, {"Dual", true}, {"Contraseña", ""}, {"Cliente Tickets", 1}, {"Cliente Tarjeta", 1},
             {"Caja Recibos", 1}, {"Caja Pagos", 1}, {"Estado", "Pagado"}});
    const QDate hoy = QDate::currentDate();
    // Makes invoices 1 to 5, each a month further back and 40 higher: 100 today, 140 a month ago,
    // up to 260.
    for (int m = 0; m < 5; ++m)
        documento(QStringLiteral("Facturas de Venta"), m + 1, hoy.addMonths(-m), QStringLiteral("Cliente"), 1,
                  {{QStringLiteral("A"), 1, 100.0 + 40 * m, 0, 21}});
    documento(QStringLiteral("Facturas de Compra"), 1, hoy, QStringLiteral("Proveedor"), 1, {{QStringLiteral("A"), 1, 80}});
    tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 1, QStringLiteral("Cliente"), 1, 121,
              QStringLiteral("Pagado"), {{"Vencimiento", hoy}});
    auto *v = abre<admin::frmEmpresas>();
    v->estadisticas->lvEstadisticas->setFocus();
    for (int t = 0; t < 4; ++t) {
        v->tabFichero()->setCurrentIndex(t);
        // Lets the tab change take effect before its figures are requested.
        QApplication::processEvents();
        if (t == 2)
            v->estadisticas->muestra_estadisticas();
        if (t == 3)
            v->acumulados->muestra_acumulados();
        // Runs the event loop for a moment, so pending layout and painting finish before the grab.
        QTest::qWait(300);
        v->grab().save(dir + QStringLiteral("/empresa%1.png").arg(t));
        // DISPLAY means an X11 screen, where ImageMagick's import can also capture the whole
        // desktop.
        if (qEnvironmentVariableIsSet("DISPLAY"))
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                         dir + QStringLiteral("/pantalla%1.png").arg(t)});
    }
    // The loop ended on tab 3, so this last picture shows that same tab with its table switched
    // off.
    v->acumulados->muestra_tabla(false);
    QApplication::processEvents();
    v->grab().save(dir + QStringLiteral("/empresa-grafico.png"));
}
