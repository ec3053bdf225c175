// The main window's toolbar: its buttons, pictures and hints, and the seven panels of the status bar.
#include "shell/ventanas/barra_herramientas.h"

#include "schema/tablas_tesoreria.h"
#include "schema/tipos_documento.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/globales.h"
#include "services/ventanas/iconos.h"
#include "shell/ventanas/despacho.h"
#include "shell/ventanas/menus.h"
#include "shell/ventanas/reparacion.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

using namespace servicios;

namespace shell {

namespace {

// The order of this list is the order on screen, and its 1-based positions are what pista_boton
// counts, so an inserted entry shifts all the later ones. Each item named here needs a row in
// tabla_despacho: without one item_disponible answers false and the button stays disabled.
QList<BotonBarra> construye_botones()
{
    // Takes the fields in the order of BotonBarra. The texts go through fromUtf8 because they
    // carry accents.
    auto b = [](const char *clave, const char *consejo, const char *item, const char *pista) {
        return BotonBarra{QString::fromUtf8(clave), QString::fromUtf8(consejo), QString::fromUtf8(item),
                          QString::fromUtf8(pista)};
    };
    // A document type's or a treasury table's button: its name is the tooltip and the hint.
    auto n = [](const char *clave, const QString &nombre, const char *item) {
        return BotonBarra{QString::fromUtf8(clave), nombre, QString::fromUtf8(item), nombre + u'.'};
    };
    // The name comes from the schema, so the button's tooltip and hint follow the document type's
    // name without a second copy here.
    auto d = [&n](const char *clave, schema::Tipo tipo, const char *item) { return n(clave, schema::nombre_tipo(tipo), item); };
    auto t = [&n](const char *clave, schema::Tesoreria tabla, const char *item) {
        return n(clave, schema::nombre_tesoreria(tabla), item);
    };
    using schema::Tipo;
    // An entry with all its fields empty; the empty key is what crea_barra_herramientas takes as a
    // separator.
    const BotonBarra sep;
    return {
        sep,
        b("empresas", "Datos de Empresa", "mnuFicEmpresas", "Datos de Empresa."),
        sep,
        b("articulos", "Artículos", "mnuFicArticulos", "Fichero de Artículos."),
        b("clientes", "Clientes", "mnuFicClientes", "Fichero de Clientes."),
        b("proveedores", "Proveedores", "mnuFicProveedores", "Fichero de Proveedores."),
        b("representantes", "Representantes", "mnuFicRepresentantes", "Fichero de Representantes."),
        sep,
        b("maquinas", "Máquinas", "mnuFicMaquinas", "Fichero de Máquinas."),
        b("empleados", "Empleados", "mnuFicEmpleados", "Fichero de Empleados."),
        d("partesasistencia", Tipo::Partes, "mnuFicPartesAsistencia"),
        sep,
        d("ticketsventa", Tipo::Tickets, "mnuVenTickets"),
        d("presupuestosventa", Tipo::Presupuestos, "mnuVenPresupuestos"),
        d("albaranesventa", Tipo::AlbaranesVenta, "mnuVenAlbaranes"),
        d("facturasventa", Tipo::FacturasVenta, "mnuVenFacturas"),
        sep,
        d("albaranescompra", Tipo::AlbaranesCompra, "mnuComAlbaranes"),
        d("facturascompra", Tipo::FacturasCompra, "mnuComFacturas"),
        sep,
        b("cajas", "Cajas", "mnuFicCajas", "Cajas."),
        t("recibosclientes", schema::Tesoreria::Recibos, "mnuFicRecibos"),
        t("pagosproveedores", schema::Tesoreria::PagosProveedores, "mnuFicPagosProveedores"),
        sep,
        b("telefonos", "Telefonos", "mnuUtiTelefonos", "Teléfonos."),
        b("agenda", "Agenda", "mnuUtiAgenda", "Agenda."),
        b("calculadora", "Calculadora", "mnuUtiCalculadora", "Calculadora."),
        sep,
        b("ayuda", "Ayuda (F1)", "", "Ayuda."),
        b("salir", "Salir (Ctrl+S)", "", "Termina la ejecución del programa."),
        sep,
        b("Conexion", "", "", "Establece un Soporte Remoto."),
    };
}

// The theme's pictures of each button, the best first; the buttons without a fitting one take the
// program's own drawing of their key.
QIcon icono_boton(const QString &clave)
{
    static const QHash<QString, QString> nombres = {
        {QStringLiteral("empresas"), QStringLiteral("view-bank,go-home")},
        {QStringLiteral("articulos"), QStringLiteral("package-x-generic")},
        {QStringLiteral("clientes"), QStringLiteral("system-users,user-group-properties")},
        {QStringLiteral("representantes"), QStringLiteral("meeting-organizer,user-properties")},
        {QStringLiteral("maquinas"), QStringLiteral("computer")},
        {QStringLiteral("empleados"), QStringLiteral("user-identity,avatar-default")},
        {QStringLiteral("partesasistencia"), QStringLiteral("preferences-system,applications-engineering")},
        {QStringLiteral("presupuestosventa"), QStringLiteral("document-edit")},
        {QStringLiteral("recibosclientes"), QStringLiteral("wallet-open")},
        {QStringLiteral("pagosproveedores"), QStringLiteral("wallet-closed")},
        {QStringLiteral("telefonos"), QStringLiteral("x-office-address-book,office-address-book")},
        {QStringLiteral("agenda"), QStringLiteral("view-pim-calendar,office-calendar,x-office-calendar")},
        {QStringLiteral("calculadora"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("ayuda"), QStringLiteral("help-contents,help-browser")},
        {QStringLiteral("salir"), QStringLiteral("application-exit,system-log-out")},
        {QStringLiteral("Conexion"), QStringLiteral("network-connect,network-wired")},
    };
    // A key with no names above, such as "proveedores" or "cajas", passes an empty list and leaves
    // only the key to choose by.
    return icono_comando(nombres.value(clave), clave);
}

QMainWindow *principal() { return G.VentanaPrincipal; }

QToolBar *barra()
{
    // Searched by object name on each call instead of kept in a variable, so it is simply null
    // before the bar is built or after it has gone.
    return principal() ? principal()->findChild<QToolBar *>(QStringLiteral("toolLumbreta")) : nullptr;
}

// The mouse over a button writes its hint; over a separator or an empty part of the bar, nothing.
// A disabled button gets no mouse events: they reach the bar, which finds the button by position.
class PistasBarra : public QObject {
public:
    // Child of the bar, so the filter goes when the bar goes and m_barra does not outlive it.
    explicit PistasBarra(QToolBar *barra) : QObject(barra), m_barra(barra) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Each path answers false: the filter only watches, and the buttons still need these
        // events for their highlight and their click.
        if (e->type() != QEvent::Enter && e->type() != QEvent::MouseMove && e->type() != QEvent::HoverMove)
            return false;
        if (o == m_barra) {
            // Enter, mouse move and hover events share this base class and give the position in
            // the bar's own coordinates. The buttons stand in one row, so x alone finds the
            // button.
            if (const auto *p = dynamic_cast<QSinglePointEvent *>(e))
                escribe_mensaje(pista_boton(boton_en_posicion(m_barra, p->position().x())));
        } else {
            // crea_barra_herramientas stored the hint on each button's widget. A widget without
            // one clears the panel, so the last button's hint does not linger.
            const QVariant pista = o->property("pista");
            escribe_mensaje(pista.isValid() ? pista.toString() : QString());
        }
        return false;
    }

private:
    QToolBar *m_barra;
};

// Caps Lock, Num Lock and Insert as the program sees them pressed.
class EstadoTeclas : public QObject {
public:
    using QObject::QObject;
    bool mayusculas = false, numerico = false, insertar = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(e)->isAutoRepeat()) {
            switch (static_cast<QKeyEvent *>(e)->key()) {
            case Qt::Key_CapsLock: mayusculas = !mayusculas; muestra(); break;
            case Qt::Key_NumLock: numerico = !numerico; muestra(); break;
            case Qt::Key_Insert: insertar = !insertar; muestra(); break;
            default: break;
            }
        }
        return false;
    }
    // A disabled label is drawn greyed, so the words stay in place and only their shade tells the
    // state. Panels 3 to 5 are the ones crea_barra_estado builds at i = 2 to 4. A missing panel is
    // passed over.
    void muestra()
    {
        if (QLabel *p = panel_estado(3))
            p->setEnabled(mayusculas);
        if (QLabel *p = panel_estado(4))
            p->setEnabled(numerico);
        if (QLabel *p = panel_estado(5))
            p->setEnabled(insertar);
    }
};

} // namespace

const QList<BotonBarra> &tabla_botones()
{
    // Built on the first call and kept to the end of the program, so references into the list stay
    // valid.
    static const QList<BotonBarra> t = construye_botones();
    return t;
}

QString pista_boton(int indice)
{
    // Positions start at 1: 1 is the leading separator with an empty hint, 2 gives "Datos de
    // Empresa.", and 0 or 33 fall outside and give an empty text instead of reading past the list.
    if (indice < 1 || indice > tabla_botones().size())
        return QString();
    return tabla_botones()[indice - 1].pista;
}

// Builds the bar from tabla_botones in one pass. The object names set here are the contract with
// the rest of the file: barra finds the bar by its name and actualiza_botones_disponibles finds
// each action by its key.
QToolBar *crea_barra_herramientas(QMainWindow *ventana)
{
    auto *b = new QToolBar(QStringLiteral("Barra de herramientas"), ventana);
    b->setObjectName(QStringLiteral("toolLumbreta"));
    b->setMovable(false);
    b->setFloatable(false);
    b->setIconSize(QSize(24, 24));
    // Without tracking, Qt reports moves only while a mouse button is held down, and the hints
    // would not follow the pointer.
    b->setMouseTracking(true);
    ventana->addToolBar(Qt::TopToolBarArea, b);
    auto *pistas = new PistasBarra(b);
    b->installEventFilter(pistas);
    b->setProperty("pista", QString());
    for (const BotonBarra &boton : tabla_botones()) {
        QAction *a = boton.clave.isEmpty() ? b->addSeparator() : b->addAction(icono_boton(boton.clave), boton.consejo);
        if (!boton.clave.isEmpty()) {
            a->setObjectName(boton.clave);
            a->setToolTip(boton.consejo);
            const QString clave = boton.clave;
            // The lambda holds its own copy of the key, and the bar as context ends the connection
            // when the bar is deleted.
            QObject::connect(a, &QAction::triggered, b, [clave] { pulsa_boton(clave); });
        }
        // Separators have a widget as well. They get their empty hint here, so moving onto one
        // clears the panel.
        if (QWidget *w = b->widgetForAction(a)) {
            w->setProperty("pista", boton.pista);
            w->setMouseTracking(true);
            w->installEventFilter(pistas);
        }
    }
    return b;
}

// The three keys without a menu item are answered first; the others go through the table to
// ejecuta_item, so a button and its menu item take the same path with the same password and
// availability checks.
void pulsa_boton(const QString &clave)
{
    if (clave == QLatin1String("ayuda")) {
        ayuda_contenido();
        return;
    }
    if (clave == QLatin1String("salir")) {
        // A close request and not an abrupt end, so the main window's own closing code runs and
        // may still refuse.
        if (principal())
            principal()->close();
        return;
    }
    if (clave == QLatin1String("Conexion")) {
        soporte_remoto();
        return;
    }
    for (const BotonBarra &b : tabla_botones())
        if (b.clave == clave && !b.item.isEmpty()) {   // exact, case included
            ejecuta_item(b.item);
            return;
        }
}

void actualiza_botones_disponibles()
{
    QToolBar *b = barra();
    if (!b)
        return;
    // Buttons without a menu item, such as "ayuda" and "salir", are left as they are and stay
    // usable whatever windows are registered. actualiza_items_disponibles calls this after the
    // menu, so both show the same state.
    for (const BotonBarra &boton : tabla_botones())
        if (!boton.item.isEmpty())
            if (QAction *a = b->findChild<QAction *>(boton.clave))
                a->setEnabled(item_disponible(boton.item));
}

// G.VentanaPrincipal must already be this window: the panels are looked up again through
// panel_estado, which starts from the global and would find none of them otherwise.
QStatusBar *crea_barra_estado(QMainWindow *ventana)
{
    auto *estado = new QStatusBar(ventana);
    estado->setObjectName(QStringLiteral("PanelMensaje"));
    // Attached before any panel is asked for, since panel_estado searches among the main window's
    // children.
    ventana->setStatusBar(estado);
    const QStringList textos = {QString(), QString(), QStringLiteral("MAYÚS"), QStringLiteral("NÚM"),
                                QStringLiteral("INS"), QString(), QString()};
    for (int i = 0; i < 7; ++i) {
        auto *panel = new QLabel(textos[i], estado);
        // Names run from Panel1 to Panel7 while i runs from 0 to 6; panel_estado rebuilds the same
        // name from its number.
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i == 0) {
            // The first panel stretches over all the free width, for the hints; the other six
            // stand at the right with their minimum widths, 160 for the second and 60 for the
            // rest.
            estado->addWidget(panel, 1);
        } else {
            panel->setAlignment(Qt::AlignCenter);
            panel->setMinimumWidth(i == 1 ? 160 : 60);
            estado->addPermanentWidget(panel);
        }
    }
    establece_panel_mensaje(panel_estado(1));
    // Child of the status bar, so it stops listening when the bar is deleted. The first muestra
    // greys the three key panels, as their flags start false.
    auto *teclas = new EstadoTeclas(estado);
    qApp->installEventFilter(teclas);
    teclas->muestra();
    auto *reloj = new QTimer(estado);
    QObject::connect(reloj, &QTimer::timeout, estado, [] { actualiza_fecha_hora(); });
    // One tick a second although only minutes are shown, so a new minute appears at most about a
    // second late.
    reloj->start(1000);
    // Fills both panels now instead of leaving them blank until the first tick.
    actualiza_fecha_hora();
    return estado;
}

QLabel *panel_estado(int n)
{
    // Numbers outside 1 to 7 and a missing main window give null, which the callers in this file
    // test before use.
    if (!principal() || n < 1 || n > 7)
        return nullptr;
    auto *estado = principal()->findChild<QStatusBar *>(QStringLiteral("PanelMensaje"));
    return estado ? estado->findChild<QLabel *>(QStringLiteral("Panel%1").arg(n)) : nullptr;
}

void actualiza_fecha_hora()
{
    // One reading serves both panels; two readings around midnight could pair the old date with
    // 00:00.
    const QDateTime ahora = QDateTime::currentDateTime();
    if (QLabel *p = panel_estado(6))
        p->setText(ahora.toString(QStringLiteral("dd-MM-yyyy")));
    if (QLabel *p = panel_estado(7))
        p->setText(ahora.toString(QStringLiteral("HH:mm")));
}

} // namespace shell
