// Start-up and life of the main window: the state it starts in, the company selection at its first
// activation, the menus once a company is open, and the close after its confirmation.
#include "ventana_principal_prueba.h"

#include "shell/accesos.h"
#include "shell/ventanas/arranque.h"
#include "shell/ventanas/barra_herramientas.h"
#include "shell/ventanas/despacho.h"
#include "shell/frmSeleccionEmpresa.h"
#include "shell/frmVantoresca.h"
#include "shell/ventanas/menus.h"

#include <QAction>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace servicios;
using namespace shell;

using namespace principal_prueba;

namespace {

// Entries that must stay visible while no company is open. Tests check them together with
// grupo_empresa(), whose entries must be hidden at that same moment.
const QStringList kSinEmpresa = {"mnuEmpSeleccion", "mnuEmpCrearNueva", "mnuEmpEliminar", "mnuFicSalir"};

// Questions (the first company offered on an empty folder) are answered No.
void responde_no_a_preguntas()
{
    // The function decides for each box as it appears, so one installation covers questions and
    // notices alike. A box with the Pregunta icon gets No, and a box with another icon gets
    // Aceptar. The int casts give both branches one return type.
    mensajes_prueba::responde_con([](mensajes_prueba::Caja &c) {
        return c.icono == Icono::Pregunta ? int(No) : int(Aceptar);
    });
}

// Named as the point of sale's ticket window.
class frmTicketVentas : public Ventana {
    Q_OBJECT
};

// Child window that refuses to close until the test sets dejar. An ignored close event makes
// QWidget::close() return false and leaves the window open.
class VentanaTerca : public Ventana {
public:
    bool dejar = false;
    void closeEvent(QCloseEvent *e) override { dejar ? e->accept() : e->ignore(); }
};

} // namespace

// The window is built but never shown, so these are the values the constructor leaves behind and
// PrimeraActivacion is still true.
TEST(Arranque, StartsWaitingForACompany)
{
    // Declared before the main window so that it is destroyed after it; the other tests keep the
    // same order.
    Entorno entorno;
    frmVantoresca v;
    EXPECT_EQ(v.windowTitle().toStdString(), "Tarvelis Vantoresca");
    EXPECT_EQ(servicios::G.VentanaPrincipal.data(), &v);
    EXPECT_EQ(servicios::G.CarpetaPrograma, QDir::currentPath());
    EXPECT_FLOAT_EQ(servicios::G.RelacionMonedas, 166.386f);
    EXPECT_EQ(servicios::G.DecimalesTotal, 2);
    EXPECT_EQ(servicios::G.DecimalesPesetas, 0);
    EXPECT_EQ(servicios::G.DecimalesEuros, 2);
    EXPECT_EQ(servicios::G.DecimalesCantidades, 2);
    EXPECT_EQ(servicios::G.DecimalesDescuento, 2);
    EXPECT_TRUE(servicios::G.MonedaDual);
    EXPECT_TRUE(servicios::G.PrimeraActivacion);
    EXPECT_FALSE(servicios::G.TicketsAbiertos);
    EXPECT_TRUE(G.SerieBActiva);
    EXPECT_EQ(G.FuentesPantalla, QFontDatabase::families());
    EXPECT_FALSE(G.FuentesPantalla.isEmpty());

    for (const QString &n : grupo_empresa())
        EXPECT_FALSE(visible(n)) << n.toStdString();
    for (const QString &n : kSinEmpresa)
        EXPECT_TRUE(visible(n)) << n.toStdString();
    EXPECT_TRUE(visible("mnuEmpresa"));
}

TEST(Arranque, ForgetsPasswordsRememberedByAnEarlierRun)
{
    Entorno entorno;
    // Written before the window exists and the window is never shown, so it has to be the
    // constructor that removes it.
    settings::write("Opciones", "UltimaPwd1", "vieja");
    frmVantoresca v;
    EXPECT_FALSE(settings::contains("Opciones", "UltimaPwd1"));
}

TEST(Arranque, WithoutCompanyFilesTheSelectionIsCancelledOnce)
{
    Entorno entorno;
    responde_no_a_preguntas();
    frmVantoresca v;
    int selecciones = 0;
    // Registered before show() because the dialog opens from the first activation. Clicking Cancel
    // inside the handler is what ends the dialog; the wait below needs it gone.
    cuando_modal<frmSeleccionEmpresa>([&](frmSeleccionEmpresa *s) {
        ++selecciones;
        EXPECT_EQ(s->lvEmpresas->topLevelItemCount(), 0);
        s->btnCancelar->click();
    });
    v.show();
    // The counter rises while the dialog is still open, so the second condition holds the test
    // until the dialog has really gone.
    ASSERT_TRUE(espera_hasta([&] { return selecciones == 1 && !desktop::activeModal(); }));
    QTest::qWait(50);
    EXPECT_TRUE(G.FicheroEmpresa.isEmpty());
    // A cancelled selection uses up the first activation just as an accepted one would, which is
    // why the activation below stays quiet.
    EXPECT_FALSE(G.PrimeraActivacion);
    for (const QString &n : grupo_empresa())
        EXPECT_FALSE(visible(n)) << n.toStdString();
    for (const QString &n : kSinEmpresa)
        EXPECT_TRUE(visible(n)) << n.toStdString();

    // Later activations do not open it again.
    v.activacion();
    // Leaves time for a dialog opened through the event loop; checking at once could miss it.
    QTest::qWait(50);
    EXPECT_EQ(selecciones, 1);
    EXPECT_EQ(desktop::activeModal(), nullptr);
}

TEST(Arranque, ChoosingACompanyShowsEveryMenu)
{
    Entorno entorno;
    entorno.crea_empresa("01.MDB", 1, "Taller Uno");
    entorno.crea_empresa("02.MDB", 2, "Taller Dos");
    frmVantoresca v;
    bool elegida = false;
    cuando_modal<frmSeleccionEmpresa>([&](frmSeleccionEmpresa *s) {
        // The assertion leaves only this lambda, not the test.
        ASSERT_EQ(s->lvEmpresas->topLevelItemCount(), 2);
        // The row is found by its name in column 1, so the test does not depend on the order in
        // which the list shows the companies.
        for (int i = 0; i < 2; ++i)
            if (s->lvEmpresas->topLevelItem(i)->text(1) == "Taller Dos")
                s->lvEmpresas->setCurrentItem(s->lvEmpresas->topLevelItem(i));
        s->btnAceptar->click();
    }, &elegida);
    v.show();
    ASSERT_TRUE(espera_hasta([&] { return elegida && !desktop::activeModal(); }));
    QTest::qWait(50);
    // Only the file name is kept, without its folder. The number and name given to crea_empresa, 2
    // and Taller Dos, come back in the caption.
    EXPECT_EQ(G.FicheroEmpresa.toStdString(), "02.MDB");
    EXPECT_EQ(v.windowTitle().toStdString(), "Tarvelis Vantoresca. Empresa: 2 - Taller Dos");
    for (const QString &n : grupo_empresa())
        EXPECT_TRUE(visible(n)) << n.toStdString();
    EXPECT_EQ(panel_estado(2)->text(), G.CarpetaPrograma);
    EXPECT_TRUE(panel_estado(1)->text().isEmpty()) << panel_estado(1)->text().toStdString();
}

// With "AbrirTicketsInicio" the point of sale opens once per run, after the register question.
TEST(Arranque, PointOfSaleOpensOnceWhenTheOptionsAskForIt)
{
    Entorno entorno;
    QStringList abiertas;
    // Both factories supply plain windows and note their name in abiertas, which therefore records
    // what was opened and in which order.
    registra_ventana("frmInicioTicket", [&] {
        abiertas << "frmInicioTicket";
        auto *w = new Ventana;
        // The zero timer fires only when an event loop runs, so the window is returned to its
        // opener before it closes. With w as context, the timer is dropped if w is destroyed
        // first.
        QTimer::singleShot(0, w, &QWidget::close);   // the user answers the register question
        return w;
    });
    registra_ventana("frmTicketVentas", [&] {
        abiertas << "frmTicketVentas";
        return new Ventana;
    });
    frmVantoresca v;
    v.show();
    // Together these two values imitate a company already chosen, so activacion() goes past the
    // selection and reaches the ticket option.
    G.PrimeraActivacion = false;
    G.FicheroEmpresa = "01.MDB";

    v.activacion();   // the option is off
    EXPECT_TRUE(abiertas.isEmpty());
    settings::write("OpcionesTPV", "AbrirTicketsInicio", "si");   // only "Si" counts
    v.activacion();
    EXPECT_TRUE(abiertas.isEmpty());

    settings::write("OpcionesTPV", "AbrirTicketsInicio", "Si");
    v.activacion();
    // Checked straight after the call with no wait, so both windows must have been opened before
    // activacion() returned. The two earlier calls, with the option absent and then "si", did not
    // use up the single opening.
    EXPECT_EQ(abiertas, (QStringList{"frmInicioTicket", "frmTicketVentas"}));
    EXPECT_TRUE(G.TicketsAbiertos);
    for (const QString &n : grupo_empresa())
        EXPECT_TRUE(visible(n)) << n.toStdString();

    cierra_todas();   // the ticket window closed: coming back does not open it again
    v.activacion();
    QTest::qWait(20);
    EXPECT_EQ(abiertas.size(), 2);
}

TEST(Arranque, CloseAsksThenForgetsThePasswordsOfTheRun)
{
    Entorno entorno;
    frmVantoresca v;
    v.show();
    // Cleared so that showing the window does not bring up the company selection.
    G.PrimeraActivacion = false;
    settings::write("Opciones", "UltimaPwd2", "recordada");

    // Answering No must leave everything as it was: close() returns false, the window stays
    // visible and the remembered password is kept. Passwords go only once the close is confirmed.
    servicios::mensajes_prueba::responde(No);
    EXPECT_FALSE(v.close());
    EXPECT_TRUE(v.isVisible());
    const auto caja = mensajes_prueba::ultima();
    EXPECT_EQ(caja.texto.toStdString(), "¿Está seguro de que quiere\nabandonar la aplicación?");
    EXPECT_EQ(caja.icono, Icono::Pregunta);
    EXPECT_EQ(caja.botones, Botones::SiNo);
    EXPECT_EQ(caja.titulo.toStdString(), "Tarvelis Vantoresca");
    EXPECT_TRUE(settings::contains("Opciones", "UltimaPwd2"));

    mensajes_prueba::responde(Si);
    EXPECT_TRUE(v.close());
    EXPECT_FALSE(settings::contains("Opciones", "UltimaPwd2"));
}

// A child window that keeps itself open (its own question answered Cancel) keeps the program.
TEST(Arranque, CloseLetsChildWindowsAskFirst)
{
    Entorno entorno;
    frmVantoresca v;
    v.show();
    G.PrimeraActivacion = false;
    auto *terca = new VentanaTerca;
    muestra_ventana(terca);
    auto *otra = new Ventana;
    muestra_ventana(otra);
    QPointer<Ventana> pOtra(otra);

    mensajes_prueba::responde(Si);
    // The confirmation was answered Si, yet close() still fails because one child ignored its
    // close event.
    EXPECT_FALSE(v.close());
    EXPECT_TRUE(v.isVisible());
    // Windows deleted through deleteLater() wait for a DeferredDelete event, which is delivered
    // here explicitly; until then pOtra would still point to the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pOtra.isNull());
    // The main window and the child that refused. The other child has closed even though the
    // program stays open.
    EXPECT_EQ(ventanas_cargadas(), 2);

    terca->dejar = true;
    mensajes_prueba::responde(Si);
    EXPECT_TRUE(v.close());
}

TEST(Arranque, ProgramNumberFormatUnlessTheOptionSaysNot)
{
    {
        Entorno entorno;
        // Starting from the C locale, whose decimal point is ".", proves that the comma seen below
        // was set by the constructor.
        QLocale::setDefault(QLocale::c());
        frmVantoresca v;
        EXPECT_EQ(QLocale().decimalPoint().toStdString(), ",");
        EXPECT_EQ(QLocale().groupSeparator().toStdString(), ".");
        EXPECT_EQ(QLocale().toDouble("12,5"), 12.5);
    }
    {
        // A fresh environment in its own scope, so the two halves share no settings. With the
        // option at "Si" the C locale set beforehand survives.
        Entorno entorno;
        settings::write("OpcionesTPV", "NoConfiguracionRegional", "Si");
        QLocale::setDefault(QLocale::c());
        frmVantoresca v;
        EXPECT_EQ(QLocale().decimalPoint().toStdString(), ".");
    }
    // The default locale belongs to the whole process, so later tests would otherwise inherit the
    // C locale.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

TEST(Arranque, BackgroundPictureOnlyOnScreensLargerThan800x600)
{
    // Both sides must exceed the limit and the file must exist: 801x600 and 800x601 fail on one
    // side, 801x601 is the smallest size accepted, and 1024x768 without a file fails.
    struct Case { QSize pantalla; bool fichero; bool usa; };
    const Case cases[] = {
        {{800, 600}, true, false}, {{1024, 768}, true, true}, {{1024, 768}, false, false},
        {{801, 600}, true, false}, {{800, 601}, true, false}, {{801, 601}, true, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(usa_fondo(c.pantalla, c.fichero), c.usa) << c.pantalla.width() << "x" << c.pantalla.height();

    Entorno entorno;
    frmVantoresca v;
    v.carga_fondo({1024, 768});
    EXPECT_FALSE(v.fondo_de_fichero());
    QImage imagen(64, 48, QImage::Format_RGB32);
    imagen.fill(Qt::darkGreen);
    ASSERT_TRUE(imagen.save(entorno.ruta("fondo1024.jpg"), "JPG"));
    // The file now exists, so only the screen size can reject it. The next call accepts it, which
    // shows that each call looks again instead of keeping the first result.
    v.carga_fondo({800, 600});
    EXPECT_FALSE(v.fondo_de_fichero());
    v.carga_fondo({1024, 768});
    EXPECT_TRUE(v.fondo_de_fichero());
}

TEST(Arranque, TicketsOpenWhenOpenedOrAWindowOfThemIsLoaded)
{
    Entorno entorno;
    frmVantoresca v;
    EXPECT_FALSE(shell::hay_tickets_abiertos());
    {
        // An ordinary window does not count. Leaving the scope destroys both windows, and the
        // answer returns to false with no other call.
        Ventana otra;
        EXPECT_FALSE(hay_tickets_abiertos());
        frmTicketVentas ticket;
        EXPECT_TRUE(hay_tickets_abiertos());
    }
    EXPECT_FALSE(hay_tickets_abiertos());
    // The flag alone is enough, with no ticket window loaded.
    G.TicketsAbiertos = true;
    EXPECT_TRUE(hay_tickets_abiertos());
}

TEST(Arranque, WaitWindowShowsAndCloses)
{
    Entorno entorno;
    frmVantoresca v;
    cierra_mensaje_espera();   // harmless when not shown
    muestra_mensaje_espera("Reparando Base de Datos.");
    ASSERT_NE(shell::mensaje_espera(), nullptr);
    EXPECT_TRUE(mensaje_espera()->isVisible());
    EXPECT_EQ(mensaje_espera()->Label1->text().toStdString(), "Reparando Base de Datos.");
    EXPECT_EQ(mensaje_espera()->Label2->text().toStdString(), "Espere un momento por favor ...");
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    muestra_mensaje_espera("Otro texto");   // the text is replaced
    EXPECT_EQ(mensaje_espera()->Label1->text().toStdString(), "Otro texto");
    cierra_mensaje_espera();
    EXPECT_EQ(mensaje_espera(), nullptr);
    // Qt keeps override cursors on a stack. The message was shown twice and closed once, so the
    // second show must not have pushed another cursor, or one would remain here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

#include "arranque_test.moc"

