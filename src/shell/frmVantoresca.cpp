#include "shell/frmVantoresca.h"

#include "platform/desktop/help.h"
#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/teclado_ventana.h"
#include "services/ventanas/ventanas.h"
#include "shell/accesos.h"
#include "shell/actualizaciones.h"
#include "shell/frmVentanasShell.h"
#include "shell/ventanas/arranque.h"
#include "shell/ventanas/ayuda_ventanas.h"
#include "shell/ventanas/barra_herramientas.h"
#include "shell/ventanas/despacho.h"
#include "shell/frmAcerca.h"
#include "shell/frmSeleccionEmpresa.h"
#include "shell/ventanas/menus.h"
#include "shell/ventanas/reparacion.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QStatusBar>
#include <QTimer>

#include <memory>

using namespace servicios;

namespace shell {

namespace {

const QColor ColorFondo(0xF9, 0xFA, 0xDA);

// The MDI area paints the light background and, over it, the background picture.
class AreaPrincipal : public QMdiArea {
public:
    using QMdiArea::QMdiArea;
    QPixmap fondo;
    bool deFichero = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(viewport());
        const QRect zona = viewport()->rect();
        p.fillRect(zona, ColorFondo);
        if (deFichero && !fondo.isNull()) {
            const QPixmap escalada = fondo.scaled(zona.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawPixmap(zona.center() - escalada.rect().center(), escalada);
            return;
        }
        // Built-in picture: the program's name, faint, in the middle.
        QFont f = font();
        f.setPointSize(28);
        f.setBold(true);
        f.setItalic(true);
        p.setFont(f);
        p.setPen(ColorFondo.darker(118));
        p.drawText(zona, Qt::AlignCenter, TituloAplicacion);
    }
};

} // namespace

namespace {

// A control of the window that Tab reaches now.
bool en_orden_tabulador(QWidget *ventana, QWidget *w)
{
    return ventana->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// The first control of the window in the tab order that takes typed text now; none: nullptr.
QWidget *primera_caja(QWidget *ventana)
{
    for (QWidget *w = ventana->nextInFocusChain(); w && w != ventana; w = w->nextInFocusChain()) {
        if (!en_orden_tabulador(ventana, w))
            continue;
        if (auto *l = qobject_cast<QLineEdit *>(w); l && !l->isReadOnly())
            return w;
        if (auto *t = qobject_cast<QPlainTextEdit *>(w); t && !t->isReadOnly())
            return w;
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            return w;
    }
    return nullptr;
}

// The active child window's access keys go before the menu bar's: an Alt+letter that one of its
// controls carries is that control's, and only the others open the menus. A window of the
// program shown on its own answers its keys the same way.
class AccesosHija : public QObject {
public:
    explicit AccesosHija(frmVantoresca *principal) : QObject(principal), m_principal(principal) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        const ControlAcceso c = control(static_cast<QKeyEvent *>(e));
        if (!c.control)
            return false;
        if (e->type() == QEvent::ShortcutOverride) {
            // The key comes as a key press instead of starting the menu bar's shortcut.
            e->accept();
            return true;
        }
        pulsa_acceso(c);
        return true;
    }

private:
    ControlAcceso control(const QKeyEvent *e) const
    {
        const QChar letra = letra_de_acceso(e);
        QWidget *activa = QApplication::activeWindow();
        if (letra.isNull() || !activa || QApplication::activePopupWidget())
            return {};
        // A window of the program shown on its own (a modal one) answers its keys as a child does.
        if (activa != m_principal)
            return qobject_cast<Ventana *>(activa) ? control_de_acceso(activa, letra) : ControlAcceso{};
        QMdiSubWindow *sub = m_principal->mdiArea()->activeSubWindow();
        QWidget *hija = sub ? sub->widget() : nullptr;
        if (!hija || !hija->isVisible())
            return {};
        return control_de_acceso(hija, letra);
    }
    frmVantoresca *m_principal;
};

} // namespace

frmVantoresca::frmVantoresca(QWidget *parent) : QMainWindow(parent), m_mdi(new AreaPrincipal(this))
{
    setObjectName(QStringLiteral("frmVantoresca"));
    setWindowTitle(TituloAplicacion);
    m_mdi->setObjectName(QStringLiteral("areaMdi"));
    setCentralWidget(m_mdi);
    // Closing a child activates the child that was active before it.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    m_mdi->viewport()->setMouseTracking(true);
    m_mdi->viewport()->installEventFilter(this);
    resize(1024, 720);

    G.VentanaPrincipal = this;
    establece_area_mdi(m_mdi);
    registra_ventanas_shell();
    crea_menus(this);
    toolLumbreta = crea_barra_herramientas(this);
    PanelMensaje = crea_barra_estado(this);
    if (QMenu *ventana = menu_por_nombre(QStringLiteral("mnuVentana")))
        connect(ventana, &QMenu::aboutToShow, this, &frmVantoresca::lista_ventanas);
    // Ctrl+S leaves the program only from the main window itself: with a child window active the
    // key is that window's exit (the menu still shows it).
    // The active child window always holds the keyboard: when it opens, and whenever the focus
    // falls out of it (a control disabled or hidden by a save), into its frame or to no widget.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &frmVantoresca::enfoca_hija_pronto);
    connect(qApp, &QApplication::focusChanged, this, &frmVantoresca::enfoca_hija_pronto);
    QPointer<QAction> salir = findChild<QAction *>(QStringLiteral("mnuFicSalir"));
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [salir](QMdiSubWindow *activa) {
        if (salir)
            salir->setShortcutContext(activa ? Qt::WidgetShortcut : Qt::WindowShortcut);
    });
    instala_tecla_ayuda();
    qApp->installEventFilter(new AccesosHija(this));
    // An entry chosen by its keys leaves the menu bar as a click does: the keyboard goes to the window.
    connect(menuBar(), &QMenuBar::triggered, this, &frmVantoresca::deja_menus);

    // Load.
    inicializa_programa(this);
    oculta_menus();
    actualiza_items_disponibles();
    const QScreen *pantalla = QGuiApplication::primaryScreen();
    carga_fondo(pantalla ? pantalla->size() : QSize());
}

frmVantoresca::~frmVantoresca()
{
    // The windows closing with this one activate and focus nothing any more.
    disconnect(m_mdi, nullptr, this, nullptr);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    descarga_anfitriones();
    if (desktop::HelpViewer::exists())
        desktop::HelpViewer::instance()->close();
    if (area_mdi() == m_mdi)
        establece_area_mdi(nullptr);
}

void frmVantoresca::carga_fondo(const QSize &pantalla)
{
    auto *area = static_cast<AreaPrincipal *>(m_mdi);
    const QString fichero = QDir::current().filePath(QStringLiteral("fondo1024.jpg"));
    area->deFichero = false;
    if (usa_fondo(pantalla, QFileInfo::exists(fichero))) {
        QPixmap imagen;
        if (imagen.load(fichero)) {
            area->fondo = imagen;
            area->deFichero = true;
        }
    }
    m_mdi->viewport()->update();
}

bool frmVantoresca::fondo_de_fichero() const
{
    return static_cast<const AreaPrincipal *>(m_mdi)->deFichero;
}

void frmVantoresca::activacion()
{
    quita_punteros_espera();
    limpia_mensaje();
    if (QLabel *carpeta = panel_estado(2))
        carpeta->setText(G.CarpetaPrograma);
    if (!G.FicheroEmpresa.isEmpty()) {
        if (settings::read(QStringLiteral("OpcionesTPV"), QStringLiteral("AbrirTicketsInicio")) == QStringLiteral("Si")
            && !hay_tickets_abiertos() && item_disponible(QStringLiteral("mnuVenTickets")))
            ejecuta_item(QStringLiteral("mnuVenTickets"));
        muestra_menus();
        return;
    }
    if (!G.PrimeraActivacion)
        return;
    oculta_menus();
    // Once per run, even when the selection window could not load.
    G.PrimeraActivacion = false;
    QTimer::singleShot(0, qApp, [espera = std::make_shared<PunteroEspera>()] { quita_punteros_espera(); });
    muestra_seleccion_empresa(true);
    if (!G.FicheroEmpresa.isEmpty())
        activacion();
}

bool frmVantoresca::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && !m_activacionPendiente) {
        // Run from the event loop, not inside the activation event: it may open modal windows.
        m_activacionPendiente = true;
        QTimer::singleShot(0, this, [this] {
            m_activacionPendiente = false;
            activacion();
        });
    }
    return QMainWindow::event(e);
}

void frmVantoresca::closeEvent(QCloseEvent *e)
{
    // A shutdown or a session's end leaves as "Salir" does, without its question.
    const bool sinPreguntas = terminando_sin_preguntas();
    if (!sinPreguntas
        && mensaje(QStringLiteral("¿Está seguro de que quiere\nabandonar la aplicación?"), Icono::Pregunta,
                   Botones::SiNo, TituloAplicacion)
               != Si) {
        e->ignore();
        return;
    }
    // Every other window closes first, each with its own question: one kept open keeps the program.
    cierra_todas();
    if (ventanas_cargadas() > 1 && !sinPreguntas) {
        e->ignore();
        return;
    }
    olvida_contraseñas_recordadas();
    e->accept();
    if (desktop::HelpViewer::exists())
        desktop::HelpViewer::instance()->close();
    QCoreApplication::quit();
}

void frmVantoresca::enfoca_hija_pronto()
{
    if (m_enfoquePendiente)
        return;
    m_enfoquePendiente = true;
    QTimer::singleShot(0, this, [this] {
        m_enfoquePendiente = false;
        enfoca_hija();
    });
}

void frmVantoresca::enfoca_hija()
{
    QMdiSubWindow *sub = m_mdi->activeSubWindow();
    QWidget *hija = sub ? sub->widget() : nullptr;
    if (!hija || !hija->isVisible() || !isActiveWindow() || QApplication::activePopupWidget())
        return;
    // Only a focus that fell out of it: to no widget, its frame, the area or the main window itself
    // (the menu bar, a window of its own or another child keep what they took).
    QWidget *foco = QApplication::focusWidget();
    // On the window itself, or (as it opens) on a tab widget or bar it gave its first focus, no key
    // typed goes in: its first box that takes text has them.
    const bool abriendo = !hija->property("vantorescaEnfocada").toBool();
    if (foco == hija
        || (abriendo && foco && hija->isAncestorOf(foco)
            && (qobject_cast<QTabWidget *>(foco) || qobject_cast<QTabBar *>(foco)))) {
        if (QWidget *caja = primera_caja(hija))
            caja->setFocus(Qt::OtherFocusReason);
        hija->setProperty("vantorescaEnfocada", true);
        return;
    }
    if (foco && hija->isAncestorOf(foco))
        hija->setProperty("vantorescaEnfocada", true);
    if (foco && foco != sub && foco != m_mdi && foco != m_mdi->viewport() && foco != this)
        return;
    enfoca_en(hija);
}

void frmVantoresca::enfoca_en(QWidget *hija)
{
    // The first control of the child in the tab order that takes it, else the child itself.
    for (QWidget *w = hija->nextInFocusChain(); w && w != hija; w = w->nextInFocusChain()) {
        if (!en_orden_tabulador(hija, w))
            continue;
        w->setFocus(Qt::OtherFocusReason);
        if (QWidget *f = QApplication::focusWidget(); f && hija->isAncestorOf(f))
            return;
    }
    hija->setFocus(Qt::OtherFocusReason);
}

void frmVantoresca::deja_menus()
{
    QMenuBar *barra = menuBar();
    if (!barra->hasFocus() || QApplication::activePopupWidget())
        return;
    QMdiSubWindow *sub = m_mdi->activeSubWindow();
    QWidget *hija = sub ? sub->widget() : nullptr;
    QPointer<QWidget> foco = hija ? hija->focusWidget() : nullptr;
    // Losing the focus ends the bar's keyboard mode; the child window takes it where it had it.
    barra->clearFocus();
    if (foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus(Qt::OtherFocusReason);
    else if (hija && hija->isVisible())
        enfoca_en(hija);
}

bool frmVantoresca::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_mdi->viewport() && e->type() == QEvent::MouseMove)
        limpia_mensaje();
    return QMainWindow::eventFilter(o, e);
}

// The window menu lists the open child windows below "&Cerrar todas" and brings the chosen one up.
void frmVantoresca::lista_ventanas()
{
    QMenu *menu = menu_por_nombre(QStringLiteral("mnuVentana"));
    if (!menu)
        return;
    for (QAction *a : menu->actions())
        if (a->property("listaVentanas").toBool())
            delete a;
    const QList<QMdiSubWindow *> hijas = m_mdi->subWindowList(QMdiArea::CreationOrder);
    QList<QMdiSubWindow *> visibles;
    for (QMdiSubWindow *s : hijas)
        if (!s->isHidden())
            visibles.append(s);
    if (visibles.isEmpty())
        return;
    QAction *separador = menu->addSeparator();
    separador->setProperty("listaVentanas", true);
    auto *grupo = new QActionGroup(separador);
    for (int i = 0; i < visibles.size(); ++i) {
        QMdiSubWindow *s = visibles[i];
        QAction *a = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(s->windowTitle()));
        a->setProperty("listaVentanas", true);
        a->setCheckable(true);
        a->setChecked(s == m_mdi->activeSubWindow());
        grupo->addAction(a);
        QPointer<QMdiSubWindow> sub(s);
        connect(a, &QAction::triggered, m_mdi, [this, sub] {
            if (sub)
                m_mdi->setActiveSubWindow(sub);
        });
    }
}

void activacion_principal()
{
    if (auto *p = qobject_cast<frmVantoresca *>(G.VentanaPrincipal.data()))
        p->activacion();
}

} // namespace shell
