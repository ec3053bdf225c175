/*
 * Sets the start values of the global state, decides the number format and keeps one shared wait
 * window with its hourglass. inicializa_programa has to run before the first wait message, because
 * the wait window takes its parent from G.VentanaPrincipal. The window and the pointer live in two
 * file-level variables: muestra_mensaje_espera fills them on demand and cierra_mensaje_espera
 * empties them, so either can be called repeatedly. The remaining functions answer from the global
 * state, the live widgets or their arguments alone.
 */
#include "shell/ventanas/arranque.h"

#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/globales.h"
#include "services/puntero_espera.h"
#include "services/ventanas/ventanas.h"
#include "shell/accesos.h"
#include "shell/actualizaciones.h"
#include "shell/ventanas/menus.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

using namespace servicios;

namespace shell {

void inicializa_programa(QMainWindow *principal)
{
    G.VentanaPrincipal = principal;
    G.CarpetaPrograma = QDir::currentPath();
    G.RelacionMonedas = 166.386f;
    G.DecimalesTotal = 2;
    G.PrimeraActivacion = true;
    G.TicketsAbiertos = false;
    // Passwords remembered by a run that did not end through the close request do not count.
    olvida_contraseñas_recordadas();
    const QString modoB = settings::read(QStringLiteral("Opciones"), QStringLiteral("ModoB"));
    // An empty setting counts as active; any other text than exactly "Si", even "si", turns the
    // flag off.
    G.SerieBActiva = modoB == QStringLiteral("Si") || modoB.isEmpty();
    aplica_configuracion_regional();
    muestra_menus_serie_b();
    G.MonedaDual = true;
    G.DecimalesPesetas = 0;
    G.DecimalesEuros = 2;
    G.DecimalesCantidades = 2;
    G.DecimalesDescuento = 2;
    G.FuentesPantalla = QFontDatabase::families();
}

void aplica_configuracion_regional()
{
    if (settings::read(QStringLiteral("OpcionesTPV"), QStringLiteral("NoConfiguracionRegional")) == QStringLiteral("Si"))
        return;
    // Spanish (Spain): "," for decimals and "." for thousands, in numbers and in currency.
    QLocale espanol(QLocale::Spanish, QLocale::Spain);
    // The default options keep the group separator, so 1234567.5 with one decimal is written
    // 1.234.567,5.
    espanol.setNumberOptions(QLocale::DefaultNumberOptions);
    // Reaches only QLocale objects built without arguments from here on; existing ones keep their
    // format.
    QLocale::setDefault(espanol);
}

bool hay_tickets_abiertos()
{
    // Running the ticket option sets this flag before any window exists, so the answer can be true
    // with no ticket window loaded.
    if (G.TicketsAbiertos)
        return true;
    // The class name without the namespace the window's folder puts before it.
    for (QWidget *w : QApplication::allWidgets())
        if (qobject_cast<Ventana *>(w) &&
            QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1) == QLatin1String("frmTicketVentas"))
            return true;
    return false;
}

bool usa_fondo(const QSize &pantalla, bool existe_fichero)
{
    // Both comparisons are strict: 1024 x 600 fails on its height, 1024 x 768 passes.
    return existe_fichero && pantalla.height() > 600 && pantalla.width() > 800;
}

frmMensaje::frmMensaje(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmMensaje"));
    setWindowTitle(TituloAplicacion);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    auto *icono = new QLabel(this);
    icono->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Espere un momento por favor ..."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto *textos = new QVBoxLayout;
    textos->addWidget(Label1);
    textos->addWidget(Label2);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(icono);
    layout->addLayout(textos, 1);
    resize(302, 55);   // 4530 x 825 twips
}

namespace {
QPointer<frmMensaje> g_espera;
std::unique_ptr<PunteroEspera> g_puntero;   // the hourglass while the waiting message is up
}

void muestra_mensaje_espera(const QString &texto)
{
    if (!g_puntero)
        g_puntero = std::make_unique<PunteroEspera>();
    if (!g_espera) {
        g_espera = new frmMensaje(G.VentanaPrincipal);
        g_espera->setAttribute(Qt::WA_DeleteOnClose);
        // The constructor has already set the size, so the centre is right before the first show:
        // on a free area of 1920 x 1040 at the origin, (959, 519) less (150, 27) gives (809, 492).
        if (const QScreen *pantalla = QGuiApplication::primaryScreen())
            g_espera->move(pantalla->availableGeometry().center() - g_espera->rect().center());
    }
    g_espera->Label1->setText(texto);
    g_espera->show();
    g_espera->repaint();
    // Lets the window system show the window while the caller stays busy; user input is held back
    // so that no click starts other work in the middle of it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void cierra_mensaje_espera()
{
    g_puntero.reset();
    quita_punteros_espera();
    if (g_espera) {
        frmMensaje *w = g_espera;
        // Cleared before the deferred deletion, so mensaje_espera answers null at once and a new
        // message builds a new window.
        g_espera = nullptr;
        w->hide();
        w->deleteLater();
    }
}

frmMensaje *mensaje_espera() { return g_espera; }

} // namespace shell
