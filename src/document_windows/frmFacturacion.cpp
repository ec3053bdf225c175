// The shared pieces of the invoicing windows: commands, write step, lists, hints, notes panel,
// currency pictures and the announcement with its printing.
#include "document_windows/frmFacturacion.h"

#include "documents/doc_cobros.h"
#include "documents/doc_descripcion.h"
#include "document_windows/frmDocumento.h"
#include "platform/db/database.h"
#include "printing/formato.h"
#include "printing/ventanas/impresora.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/marco_foco.h"
#include "services/ventanas/teclado_ventana.h"
#include "services/ventanas/ventana_registro.h"
#include "services/dinero.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/numeracion.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/frmOpcionesGenerales.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTabWidget>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace servicios;
using namespace documentos;

namespace ventanas_documento {

// Supplies the invoicing windows with commands, keyboard, header checks, the write step, the
// instalment list, the delivery-note panel and printing. A window passes its own widgets and
// callbacks; barra_facturacion builds its commands through pon_ordenes, teclado_facturacion walks
// its controls in a given order, and evento_caja reports boxes left or typed in. Before writing,
// cabecera_factura_valida stops at the first problem, then escribe_factura runs the write and
// anuncia_e_imprime tells of the result. PanelAlbaranes only emits requests to move notes, and
// shows the sums it is given. Formatting and rounding depend on the main currency held in the
// global G.
void pon_ordenes(QWidget *ventana, QToolBar *barra, std::initializer_list<OrdenFacturacion> ordenes)
{
    for (const OrdenFacturacion &o : ordenes) {
        // An entry with no clave stands for a separator, and is dropped when there is no bar.
        if (!o.clave) {
            if (barra)
                barra->addSeparator();
            continue;
        }
        // The action belongs to the bar when there is one, otherwise to the window, which keeps
        // its shortcut alive without a button.
        QAction *a = barra ? barra->addAction(QString::fromUtf8(o.texto)) : new QAction(QString::fromUtf8(o.texto), ventana);
        a->setObjectName(QString::fromUtf8(o.clave));
        a->setToolTip(QString::fromUtf8(o.consejo));
        a->setProperty("pista", o.pista);
        if (o.tecla != Qt::Key_unknown)
            a->setShortcut(QKeySequence(Qt::CTRL | o.tecla));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The shortcut context reaches only the widgets that hold the action and their children.
        // Adding it to the window makes the key work from any of its controls, not just from the
        // bar.
        ventana->addAction(a);
        // The callback is copied into the connection because the initializer list ends with the
        // call. Exceptions are caught here since they must not travel through Qt's event loop.
        QObject::connect(a, &QAction::triggered, ventana, [accion = o.accion] {
            try {
                accion();
            } catch (const std::exception &e) {
                error_general(e);
            }
        });
    }
}

namespace {

const QString PistaReposo = QStringLiteral("F12  Terminar Factura");

// Writes the hint of the toolbar button under the mouse, the resting one between buttons.
class PistasBarra : public QObject {
public:
    explicit PistasBarra(QToolBar *barra) : QObject(barra)
    {
        // Without tracking, the bar would get move events only while a mouse button is held down.
        barra->setMouseTracking(true);
        barra->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseMove) {
            const QString p = pista_en(static_cast<QToolBar *>(o), static_cast<QMouseEvent *>(e)->position().toPoint());
            escribe_mensaje(p.isEmpty() ? PistaReposo : p);
        }
        // The event is only watched; the bar still handles it.
        return false;
    }
};

// The control of orden that w is or stands in (a list's viewport, a tab widget's bar); -1 none.
int posicion_en(const std::vector<QWidget *> &orden, QWidget *w)
{
    // Climbs from w outwards, so the innermost ancestor listed in orden is the one found.
    for (QWidget *p = w; p; p = p->parentWidget())
        for (size_t i = 0; i < orden.size(); ++i)
            if (orden[i] == p)
                return int(i);
    return -1;
}

// Whether c can take the focus once the tab pages that hold it are shown; those pages in paginas.
bool alcanzable(QWidget *ventana, QWidget *c, std::vector<std::pair<QTabWidget *, int>> &paginas)
{
    // isEnabled also fails when a container of c is disabled.
    if (!c->isEnabled() || c->focusPolicy() == Qt::NoFocus)
        return false;
    for (QWidget *p = c; p && p != ventana; p = p->parentWidget()) {
        QWidget *arriba = p->parentWidget();
        auto *pestañas = arriba && arriba->parentWidget() ? qobject_cast<QTabWidget *>(arriba->parentWidget()) : nullptr;
        // A page's parent is the tab widget's inner stack, so the tab widget itself is two levels
        // up. A page hidden behind another is noted in paginas instead of counting as hidden,
        // since the caller can bring it forward.
        if (pestañas && pestañas->indexOf(p) >= 0) {
            paginas.emplace_back(pestañas, pestañas->indexOf(p));
            continue;
        }
        // isHidden looks at this widget alone. isVisible would also fail for everything that
        // stands on a page not shown now.
        if (p->isHidden())
            return false;
    }
    return true;
}

} // namespace

void pistas_facturacion(QWidget *ventana, const QString &singular)
{
    const std::pair<const char *, QString> pistas[] = {
        {"guardar", QStringLiteral("Guarda los datos del ") + singular + QStringLiteral(" actual en disco.")},
        {"cancelar", QStringLiteral("Cancela el proceso de añadir o modificar un ") + singular},
        {"añadir", QStringLiteral("Permite añadir un ") + singular + QStringLiteral(" nuevo.")},
    };
    // Finds the commands by object name among the window's actions, so it works only after
    // pon_ordenes has added them. Their earlier hint is replaced.
    for (QAction *a : ventana->actions())
        for (const auto &[clave, pista] : pistas)
            if (a->objectName() == QString::fromUtf8(clave))
                a->setProperty("pista", pista);
}

void primeros_de_pagina(QTabWidget *pestañas, std::vector<std::vector<QWidget *>> primeros)
{
    QObject::connect(pestañas, &QTabWidget::tabBarClicked, pestañas, [pestañas, primeros = std::move(primeros)](int pagina) {
        // A click on the bar beside the tabs arrives as -1, and pages past the end of the list
        // have no first control.
        if (pagina < 0 || size_t(pagina) >= primeros.size())
            return;
        // Once the page is shown; a disabled control leaves the focus where it was.
        QTimer::singleShot(0, pestañas, [pestañas, pagina, lista = primeros[size_t(pagina)]] {
            // The click may not have changed the page, for instance on a disabled tab; then the
            // focus is not touched.
            if (pestañas->currentIndex() != pagina)
                return;
            for (QWidget *w : lista)
                if (w->isEnabled()) {
                    w->setFocus(Qt::MouseFocusReason);
                    return;
                }
        });
    });
}

// Returns whether the window may close.
bool pregunta_al_cerrar(bool cambios, const QString &pregunta, const QString &titulo, const std::function<bool()> &guarda)
{
    if (!cambios)
        return true;
    const int r = mensaje(pregunta, Icono::Pregunta, Botones::SiNoCancelar, titulo);
    if (r == Cancelar)
        return false;
    // "No" closes without saving. "Yes" closes only if guarda succeeds, so a failed save keeps the
    // window and its data open.
    return r != Si || guarda();
}

QToolBar *barra_facturacion(QWidget *ventana, const QString &singular, bool registro_en_barra, const AccionesFacturacion &a)
{
    auto *barra = new QToolBar;
    barra->setObjectName(QStringLiteral("toolFichero"));
    // Copies the chosen member of a into the command, so a itself need not outlive this call.
    const auto orden = [&a](const std::function<void()> AccionesFacturacion::*m) { return [f = a.*m] { f(); }; };
    // The run that works alone has no record commands on its bar, only their keys.
    pon_ordenes(ventana, registro_en_barra ? barra : nullptr,
                {{"guardar", "Guardar", "Guardar (Ctrl+G)", Qt::Key_G, orden(&AccionesFacturacion::guardar)},
                 {"cancelar", "Cancelar", "Cancelar (Ctrl+C)", Qt::Key_C, orden(&AccionesFacturacion::cancelar)},
                 {"añadir", "Añadir", "Añadir (Ctrl+D)", Qt::Key_D, orden(&AccionesFacturacion::nuevo)}});
    pistas_facturacion(ventana, singular);
    if (registro_en_barra) {
        // The Part's positions: separators before "guardar", "añadir" and "ayuda".
        const QList<QAction *> acciones = barra->actions();
        barra->insertSeparator(acciones.value(0));
        barra->insertSeparator(acciones.value(2));
        barra->addSeparator();
    } else {
        barra->addSeparator();
    }
    pon_ordenes(ventana, barra,
                {{"ayuda", "Ayuda", "Ayuda (F1)", Qt::Key_unknown,
                  [ventana] {
                      QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
                      // The button sends the window an F1 key press, so button and key share one
                      // path. sendEvent delivers at once, which is why an event on the stack will
                      // do.
                      QApplication::sendEvent(ventana, &f1);
                  },
                  QStringLiteral("Ayuda.")},
                 {"salir", "Salir", "Salir (Ctrl+S)", Qt::Key_S, orden(&AccionesFacturacion::salir),
                  QStringLiteral("Cierra esta ventana y vuelve al menu principal.")}});
    if (!registro_en_barra)
        barra->addSeparator();
    new PistasBarra(barra);
    return barra;
}

void teclado_facturacion(QWidget *ventana, TecladoFacturacion t)
{
    // A plain text box would otherwise take Tab as a character and hold the focus walk there.
    for (QWidget *c : t.orden)
        if (auto *p = qobject_cast<QPlainTextEdit *>(c))
            p->setTabChangesFocus(true);
    marca_foco(ventana);
    auto *teclado = new TecladoVentana(ventana);
    const auto avisando = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            error_general(e);
        }
    };
    teclado->pon_atajos({{QKeyCombination(Qt::NoModifier, Qt::Key_F12), [avisando, termina = t.termina] { avisando(termina); }}});
    teclado->busca = [avisando, t](QWidget *w) {
        // A widget that is no box of the map gives -1. False leaves the key to its other uses when
        // the box has no lookup.
        const int i = t.cajas.key(qobject_cast<QLineEdit *>(w), -1);
        if (!t.busquedas.contains(i))
            return false;
        avisando([&t, i] { t.busca(i); });
        return true;
    };
    // Enter and Tab go on, Esc and Shift+Tab back, through the same order.
    const auto camina = [ventana, orden = t.orden](QWidget *w, bool adelante) {
        // A control outside the order is not handled, and its key goes on as usual. Past this test
        // the order has at least one entry, so the remainders below never divide by zero.
        const int desde = posicion_en(orden, w);
        if (desde < 0)
            return false;
        // Stepping back is stepping n - 1 forward, which keeps the remainder from going negative:
        // with 5 controls, back from 0 is (0 + 4) % 5 = 4.
        const int n = int(orden.size()), paso = adelante ? 1 : n - 1;
        // Pending events first, as a typed Tab would find them done.
        QApplication::processEvents();
        // Goes round once at most and passes over controls that cannot take the focus. If no other
        // can, the focus stays and the key still counts as handled.
        for (int i = (desde + paso) % n; i != desde; i = (i + paso) % n) {
            std::vector<std::pair<QTabWidget *, int>> paginas;
            if (!alcanzable(ventana, orden[size_t(i)], paginas))
                continue;
            // Pages are turned only for the control that was accepted; the candidates passed over
            // leave the tabs as they were.
            for (const auto &[pestañas, pagina] : paginas)
                pestañas->setCurrentIndex(pagina);
            orden[size_t(i)]->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
        return true;
    };
    teclado->otra = [camina](QWidget *w, QKeyEvent *e) {
        // Only these three modifiers are compared, so a keypad flag does not matter, while
        // Ctrl+Tab and Alt+Tab are not taken.
        const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        if (e->key() == Qt::Key_Tab && m == Qt::NoModifier)
            return camina(w, true);
        if (e->key() == Qt::Key_Backtab && (m == Qt::ShiftModifier || m == Qt::NoModifier))
            return camina(w, false);
        return false;
    };
    teclado->antes_de_mover = [t, camina](QWidget *w, bool adelante) {
        // Esc in the series box, or in the date box of no new invoice, abandons the invoice.
        if (!adelante && (w == t.cajas.value(24) || (w == t.cajas.value(1) && !*t.nuevo))) {
            t.cancelar();
            return true;
        }
        return camina(w, adelante);
    };
}

QPushButton *boton_buscar(int indice, const QString &consejo, const std::function<void()> &busca)
{
    auto *b = new QPushButton(QStringLiteral("..."));
    b->setObjectName(QStringLiteral("btnBuscar%1").arg(indice));
    b->setToolTip(consejo);
    // In a dialog an auto-default button could answer Enter, which here has to move between the
    // boxes.
    b->setAutoDefault(false);
    // Wide enough for its dots in any style, no wider.
    b->setFixedWidth(std::max(28, b->fontMetrics().horizontalAdvance(b->text()) + 18));
    QObject::connect(b, &QPushButton::clicked, b, [busca] {
        try {
            busca();
        } catch (const std::exception &e) {
            error_general(e);
        }
    });
    return b;
}

// True only when the invoice was written. An exception or a refusal is shown to the user first and
// then gives false, so the caller can keep the invoice open.
bool escribe_factura(const std::function<Rechazo()> &escribe, QLineEdit *serie, QLineEdit *numero, const QString &cabecera,
                     const QString &titulo)
{
    Rechazo rechazo;
    try {
        rechazo = escribe();
    } catch (const std::exception &e) {
        error_general(e);
        return false;
    }
    if (!muestra_rechazo(rechazo, titulo))
        return true;
    // This refusal is recognised by its exact wording, so the text must stay the same where it is
    // raised. A fresh number for the series is put in the box, but nothing is written again until
    // the user saves.
    if (rechazo.mensaje == QLatin1String("Este número ya existe.")) {
        numero->setText(propone_contador(*db::shared(), cabecera, a_largo(serie->text()), titulo));
        serie->setFocus();
    }
    return false;
}

QTreeWidget *lista_plazos(const QString &nombre)
{
    // Titles and widths (in twips) pair by position, eleven of each. The rows muestra_plazos adds
    // must bring their cells in this same order.
    return lista_documento(nombre,
                           {QStringLiteral("Num."), QStringLiteral("Vencimiento"), QStringLiteral("Importe"), QStringLiteral("Estado"),
                            QStringLiteral("Banco"), QStringLiteral("Domicilio Banco"), QStringLiteral("Ent."), QStringLiteral("Suc."),
                            QStringLiteral("DC"), QStringLiteral("Cuenta"), QStringLiteral("IBAN")},
                           {550, 1050, 1050, 900, 1450, 1400, 575, 575, 400, 1300, 700});
}

// Adds to whatever the list already holds, so the caller empties it before showing another set.
void muestra_plazos(QTreeWidget *lista, const std::vector<Recibo> &plazos, double total, QLabel *suma, QLabel *resto)
{
    for (const Recibo &c : plazos)
        new QTreeWidgetItem(lista, fila_cobro(c));
    const int k = int(G.MonedaPrincipal);
    const double s = suma_cobros(plazos);
    suma->setText(formatea(QVariant(s), k));
    const int d = servicios::decimales_tipo(k);
    // The remainder is taken in whole minor units to avoid binary fractions: with two decimals,
    // 100.10 less 33.37 is 10010 - 3337 = 6673, shown as 66.73. It turns negative when the
    // instalments exceed the total.
    resto->setText(formatea(QVariant(servicios::de_centimos(servicios::centimos(total, d) - servicios::centimos(s, d), d)), k));
}

void limpia_cabecera(const QMap<int, QLineEdit *> &cajas, const QMap<int, QLabel *> &nombres, QPlainTextEdit *observaciones)
{
    for (QLineEdit *c : cajas)
        c->clear();
    for (QLabel *l : nombres)
        l->clear();
    observaciones->clear();
}

bool cabecera_factura_valida(const QMap<int, QLineEdit *> &cajas, std::initializer_list<int> numeros, bool nuevo,
                             bool modificado, const QString &tercero, const QString &titulo)
{
    // The number boxes are demanded only of a new invoice, in the order given. campo_obligatorio
    // answers true when the box fails, which ends the check.
    if (nuevo)
        for (int i : numeros)
            if (campo_obligatorio(cajas.value(i), QStringLiteral("Nº Factura:"), titulo))
                return false;
    if (campo_obligatorio(cajas.value(CajaFecha), QStringLiteral("Fecha:"), titulo) ||
        campo_obligatorio(cajas.value(CajaCliente), tercero, titulo))
        return false;
    // An existing invoice never passes. The user is told so only if something was changed;
    // otherwise the answer is a silent false.
    if (!nuevo) {
        if (modificado)
            mensaje(QStringLiteral("Imposible modificar una factura."), Icono::Informacion, Botones::Aceptar, titulo);
        return false;
    }
    // Tested after the empty case, so a missing date and a malformed one get different messages.
    if (!es_fecha(cajas.value(CajaFecha)->text())) {
        mensaje(QStringLiteral("Fecha incorrecta."), Icono::Informacion, Botones::Aceptar, titulo);
        cajas.value(CajaFecha)->setFocus();
        return false;
    }
    return true;
}

namespace {

// Keeps a lookup box's hint in the status bar while the box has the focus.
class Pista : public QObject {
public:
    Pista(QLineEdit *caja, const QString &pista) : QObject(caja), m_pista(pista)
    {
        // The hint is written again every quarter of a second, so a message that replaces it in
        // the status bar lasts only briefly while the box has the focus.
        m_reloj.setInterval(250);
        connect(&m_reloj, &QTimer::timeout, this, [this, caja] {
            // The hint of a toolbar button under the mouse stands while the mouse rests there.
            for (const QToolBar *barra : caja->window()->findChildren<QToolBar *>())
                if (barra->underMouse())
                    return;
            escribe_mensaje(m_pista);
        });
        caja->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            escribe_mensaje(m_pista);
            m_reloj.start();
        } else if (e->type() == QEvent::FocusOut) {
            // The clock stops before the message is cleared, or its next tick would bring the hint
            // back.
            m_reloj.stop();
            limpia_mensaje();
        }
        return false;
    }

private:
    QString m_pista;
    QTimer m_reloj;
};

} // namespace

void pon_pista(QLineEdit *caja, const QString &pista)
{
    new Pista(caja, pista);
}

// Returns the index of the box the event belongs to, or -1 for any other object. On the way it
// runs sale when a box is really left, and marks an existing invoice as modified on the first
// typed key.
int evento_caja(const QMap<int, QLineEdit *> &cajas, QObject *o, QEvent *e, bool nuevo, bool &modificado,
                const std::function<void(int)> &sale)
{
    const int i = cajas.key(qobject_cast<QLineEdit *>(o), -1);
    if (i < 0)
        return i;
    // A box that comes up takes the window's focus for a while, and gives it back to this box:
    // that is no leaving of the box.
    const auto motivo = e->type() == QEvent::FocusOut ? static_cast<QFocusEvent *>(e)->reason() : Qt::OtherFocusReason;
    if (e->type() == QEvent::FocusOut && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
        try {
            sale(i);
        } catch (const std::exception &x) {
            error_general(x);
        }
    } else if (e->type() == QEvent::KeyPress && !nuevo && !modificado && !static_cast<QKeyEvent *>(e)->text().isEmpty() &&
               cajas.value(i)->isEnabled()) {
        // Keys without text, such as the arrows, do not get here, so moving the cursor through a
        // box does not count as a change.
        modificado = true;
    }
    return i;
}

PanelAlbaranes::PanelAlbaranes(const QStringList &columnas, const std::vector<int> &twips, const QStringList &titulos_listas, QWidget *parent)
    : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *listas = new QGridLayout;
    v->addLayout(listas);
    gridAlbaranesDisponibles = lista_documento(QStringLiteral("gridAlbaranesDisponibles"), columnas, twips);
    gridAlbaranesSeleccionados = lista_documento(QStringLiteral("gridAlbaranesSeleccionados"), columnas, twips);
    etiDisponibles = new QLabel(titulos_listas.value(0));
    etiDisponibles->setObjectName(QStringLiteral("etiDisponibles"));
    etiSeleccionados = new QLabel(titulos_listas.value(1));
    etiSeleccionados->setObjectName(QStringLiteral("etiSeleccionados"));
    auto *columna = new QVBoxLayout;
    const char *nombres[] = {"btnAgregar", "btnAgregarTodos", "btnQuitar", "btnQuitarTodos"};
    // Access keys none of the windows' tabs take.
    const char *textos[] = {"&Agregar  >", "Agregar &todos  >>", "<  &Quitar", "<<  Quitar t&odos"};
    // Addresses of the members, so that the loop can create all four buttons and store each in its
    // place.
    QPushButton **pulsadores[] = {&btnAgregar, &btnAgregarTodos, &btnQuitar, &btnQuitarTodos};
    for (int i = 0; i < 4; ++i) {
        *pulsadores[i] = boton_lista(QString::fromLatin1(nombres[i]), QString::fromLatin1(textos[i]), QString());
        // In the window's focus order, which Enter walks.
        (*pulsadores[i])->setFocusPolicy(Qt::StrongFocus);
        columna->addWidget(*pulsadores[i]);
        // Entries 1 and 3 are the "all" buttons; the first two add and the last two take away. The
        // signals carry just that flag, and the window that receives them does the moving.
        const bool todos = i % 2 == 1;
        if (i < 2)
            connect(*pulsadores[i], &QPushButton::clicked, this, [this, todos] { emit agregar(todos); });
        else
            connect(*pulsadores[i], &QPushButton::clicked, this, [this, todos] { emit quitar(todos); });
    }
    listas->addWidget(etiDisponibles, 0, 0);
    listas->addWidget(etiSeleccionados, 0, 2);
    listas->addWidget(gridAlbaranesDisponibles, 1, 0);
    listas->addLayout(columna, 1, 1);
    listas->addWidget(gridAlbaranesSeleccionados, 1, 2);
    // A double click acts as the single-note button of its list.
    connect(gridAlbaranesDisponibles, &QTreeWidget::itemDoubleClicked, this, [this] { emit agregar(false); });
    connect(gridAlbaranesSeleccionados, &QTreeWidget::itemDoubleClicked, this, [this] { emit quitar(false); });

    totales = new QGridLayout;
    v->addLayout(totales);
    // Entry 0 is blank so that titles and etiImportes share the indices 1 to 8.
    const QString titulos[] = {{},
                               QStringLiteral("Suma:"),
                               QStringLiteral("Suma Neto:"),
                               QStringLiteral("Base Imponible:"),
                               QStringLiteral("Importe ") + impuesto("TextoImpuesto1", "IVA") + u':',
                               QStringLiteral("Importe ") + impuesto("TextoImpuesto2", "RE") + u':',
                               QStringLiteral("Gastos:"),
                               QStringLiteral("Portes:"),
                               QStringLiteral("TOTAL:")};
    for (int i = 1; i <= 8; ++i) {
        etiImportes[i] = new CajaImporte(QStringLiteral("etiImportes%1").arg(i));
        auto *t = new QLabel(titulos[i]);
        t->setObjectName(QStringLiteral("etiTitulo%1").arg(i));
        // Four rows and two pairs of columns: amounts 1 to 4 take columns 0 and 1, amounts 5 to 8
        // columns 2 and 3. Amount 6, for example, lands on row 1 with its title in column 2 and
        // its box in column 3.
        totales->addWidget(t, (i - 1) % 4, 2 * ((i - 1) / 4));
        totales->addWidget(etiImportes[i], (i - 1) % 4, 2 * ((i - 1) / 4) + 1);
    }
    otra_moneda = fila_otra_moneda(8, this);
    // Row 4, column 3 is right under the TOTAL box, whose conversion it shows.
    totales->addLayout(otra_moneda.fila, 4, 3);
}

// The controls are hidden, not destroyed, so refresca, muestra and limpia go on working on them
// unchanged.
void PanelAlbaranes::sin_disponibles()
{
    for (QWidget *w : std::initializer_list<QWidget *>{gridAlbaranesDisponibles, btnAgregar, btnAgregarTodos, btnQuitar, btnQuitarTodos,
                                                      etiImportes[1], findChild<QLabel *>(QStringLiteral("etiTitulo1")), etiDisponibles})
        w->hide();
}

// To be called after notes move or the current row changes, as the buttons depend on both. columna
// must be the one that holds the amount in the list of available notes.
void PanelAlbaranes::refresca(int columna)
{
    const bool disponibles = gridAlbaranesDisponibles->topLevelItemCount() > 0;
    const bool seleccionados = gridAlbaranesSeleccionados->topLevelItemCount() > 0;
    // Moving one note needs a current row as well as a list that is not empty; moving all needs
    // only the rows.
    btnAgregar->setEnabled(disponibles && gridAlbaranesDisponibles->currentItem());
    btnAgregarTodos->setEnabled(disponibles);
    btnQuitar->setEnabled(seleccionados && gridAlbaranesSeleccionados->currentItem());
    btnQuitarTodos->setEnabled(seleccionados);
    // The amounts as shown, added in whole units.
    const int k = int(G.MonedaPrincipal), dec = decimales_tipo(k);
    qint64 suma = 0;
    // The amounts are read back from the cells, so the sum agrees with what the user sees: with
    // two decimals, 10.25 and 3.10 add as 1025 + 310 = 1335, shown as 13.35.
    for (int i = 0; i < gridAlbaranesDisponibles->topLevelItemCount(); ++i)
        suma += centimos(a_doble(gridAlbaranesDisponibles->topLevelItem(i)->text(columna)), dec);
    // Zero is shown once every note has been selected; the box is blank only when both lists are
    // empty.
    etiImportes[1]->setText(disponibles || seleccionados ? formatea(QVariant(de_centimos(suma, dec)), k) : QString());
}

void PanelAlbaranes::muestra(const SumaAlbaranes *s)
{
    // Box 1 is left out because refresca keeps it. Clearing comes before the null test, so a null
    // s leaves the amounts blank.
    for (int i = 2; i <= 8; ++i)
        etiImportes[i]->clear();
    otra_moneda.etiEuro->clear();
    if (!s)
        return;
    const int k = int(G.MonedaPrincipal);
    // The order must follow titles 2 to 8 of the constructor: box i shows v[i - 2], so box 8 takes
    // v[6], the total.
    const double v[] = {s->suma_neto, s->base_imponible, s->iva, s->re, s->gastos, s->portes, s->total};
    for (int i = 2; i <= 8; ++i)
        etiImportes[i]->setText(formatea(QVariant(v[i - 2]), k));
    // Converted from the TOTAL as shown, in double precision.
    otra_moneda.etiEuro->setText(importe_otra_moneda(redondea_importe(s->total, k), k));
}

void PanelAlbaranes::limpia()
{
    gridAlbaranesDisponibles->clear();
    gridAlbaranesSeleccionados->clear();
    // The constructor puts nothing in slot 0, hence the test for null.
    for (QLabel *l : etiImportes)
        if (l)
            l->clear();
    otra_moneda.etiEuro->clear();
}

QLabel *etiqueta_euro(int indice, QWidget *padre)
{
    auto *l = new CajaImporte(QStringLiteral("etiEuro%1").arg(indice), false, padre);
    l->setVisible(G.MonedaDual);
    return l;
}

DibujosMoneda dibujos_moneda(int indice, QWidget *padre)
{
    DibujosMoneda d;
    const QPixmap dibujo = shell::imagen_moneda_secundaria().pixmap(QSize(22, 22));
    for (QLabel **l : {&d.picEuro, &d.picPts}) {
        *l = new QLabel(padre);
        (*l)->setObjectName((l == &d.picEuro ? QStringLiteral("picEuro%1") : QStringLiteral("picPts%1")).arg(indice));
        (*l)->setPixmap(dibujo);
        (*l)->setFixedSize(24, 24);
    }
    // Both labels carry the same picture and at most one is shown: picEuro when the main currency
    // is 1, picPts for any other, neither without the dual currency.
    d.picEuro->setVisible(G.MonedaDual && G.MonedaPrincipal == 1);
    d.picPts->setVisible(G.MonedaDual && G.MonedaPrincipal != 1);
    return d;
}

// The row layout is created without a parent, so the caller has to add it to a layout of its own,
// as PanelAlbaranes does with totales.
FilaOtraMoneda fila_otra_moneda(int indice, QWidget *padre)
{
    FilaOtraMoneda f{etiqueta_euro(indice, padre), dibujos_moneda(indice, padre), new QHBoxLayout};
    f.fila->addWidget(f.etiEuro);
    f.fila->addWidget(f.dibujos.picEuro);
    f.fila->addWidget(f.dibujos.picPts);
    return f;
}

void llena_formatos(QComboBox *combo, const QString &tipo)
{
    combo->clear();
    for (const impresion::EntradaFormato &f : impresion::formatos_de_tipo(*db::shared(), tipo))
        combo->addItem(f.texto());
    // The first format is preselected; with none for this type the combo stays without a
    // selection.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

// "Preguntar" adds the question to the announcement, "Si" announces and prints, "No" only
// announces. Any other opcion does neither.
void anuncia_e_imprime(const QString &texto, const QString &titulo, const QString &opcion, const QString &formato, qint32 numero,
                       int copias)
{
    bool imprime = false;
    if (opcion == QLatin1String("Preguntar")) {
        imprime = mensaje(texto + QStringLiteral("\n¿Desea imprimirla ahora?"), Icono::Pregunta, Botones::SiNo, titulo) == Si;
    } else if (opcion == QLatin1String("Si") || opcion == QLatin1String("No")) {
        mensaje(texto, Icono::Informacion, Botones::Aceptar, titulo);
        imprime = opcion == QLatin1String("Si");
    }
    // Without a format nothing is printed, even after a yes; the announcement has been shown by
    // then.
    if (!imprime || formato.isEmpty())
        return;
    const qint32 codigo = codigo_antes_guion(formato);
    // Zero or negative copias still print once, and 3 sends the document three times.
    for (int i = 0; i < std::max(copias, 1); ++i)
        impresion::imprime_documento(codigo, numero);
}

} // namespace ventanas_documento
