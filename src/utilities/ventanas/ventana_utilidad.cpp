// Load, activation and closing of the desk-utility windows.
#include "utilities/ventanas/ventana_utilidad.h"

#include "platform/db/database.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "utilities/agenda.h"
#include "utilities/frmTelefonos.h"
#include "utilities/frmUtiAgenda.h"
#include "utilities/frmUtiCalculadora.h"
#include "utilities/frmUtiSMS.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>

using namespace servicios;

namespace utilidades {

// Runs the life of a utility window from first show to closing. The first showEvent calls carga
// and then queues activa, which closes the window if Cargado is still false and otherwise calls
// activacion; later activations of the MDI frame take the same path. Windows on the agenda file
// load with carga_agenda and end with cierra_agenda, both working on the caller's pointer. The
// toolbar helpers build text buttons, and eventFilter turns mouse moves over them into hints on
// the message panel.
void VentanaUtilidad::salir()
{
    cierra_ventana(this);
}

bool VentanaUtilidad::carga_agenda(std::shared_ptr<db::Database> &agenda, const QString &tabla,
                                   const std::function<void()> &prepara)
{
    try {
        centra_formulario(this, true);
        // Set before prepara, so code it triggers already sees a loaded window; the catch below
        // takes it back on failure.
        Cargado = true;
        agenda = abre_agenda();
        if (!agenda->hasTable(tabla))
            throw db::Error(db::ErrCannotOpen, QStringLiteral("No se encuentra la tabla '%1'.").arg(tabla));
        prepara();
        return true;
    } catch (const std::exception &e) {
        Cargado = false;
        agenda.reset();
        error_general(e);
        return false;
    }
}

void VentanaUtilidad::cierra_agenda(std::shared_ptr<db::Database> &agenda, const std::function<void()> &guarda)
{
    // Makes a second call, or one after a failed load, do nothing.
    if (!Cargado || !agenda)
        return;
    // Saving and closing have separate try blocks, so a failed save still lets the file be closed.
    try {
        guarda();
    } catch (const std::exception &ex) {
        error_general(ex);
    }
    try {
        agenda->close();
    } catch (const std::exception &ex) {
        error_general(ex);
    }
    agenda.reset();
    Cargado = false;
}

void VentanaUtilidad::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    if (m_mostrada)
        return;
    // Marked before carga, so a show event arriving during the load cannot start a second one.
    m_mostrada = true;
    carga();
    servicios::quita_punteros_espera();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        Qt::WindowFlags f = sub->windowFlags() & ~Qt::WindowMaximizeButtonHint;
        if (!conMinimizar())
            f &= ~Qt::WindowMinimizeButtonHint;
        sub->setWindowFlags(f);
        // aboutToActivate comes before the frame is active, so the zero timer holds activa back
        // until control returns to the event loop.
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { QTimer::singleShot(0, this, [this] { activa(); }); });
    }
    // The frame's signal is connected only just above, so the first activation is queued by hand.
    // Waiting for the event loop also keeps a failed window from closing inside its own show
    // event.
    QTimer::singleShot(0, this, [this] { activa(); });
}

void VentanaUtilidad::activa()
{
    if (!Cargado) {
        salir();
        return;
    }
    activacion();
}

void VentanaUtilidad::atajo(const QKeySequence &tecla, std::function<void()> accion)
{
    auto *s = new QShortcut(tecla, this);
    // The key works only while the focus is in this window or its children, so two open windows
    // can use the same one.
    s->setContext(Qt::WidgetWithChildrenShortcut);
    connect(s, &QShortcut::activated, this, [accion] { accion(); });
}

void VentanaUtilidad::pistas_barra(QToolBar *barra, std::function<QString(int)> pista)
{
    m_barra = barra;
    m_pista = std::move(pista);
    barra->setMouseTracking(true);
    barra->installEventFilter(this);
    // Only buttons already on the bar are watched, so this must run after the last one is added.
    // Mouse tracking is needed because Qt otherwise reports moves only with a button held down.
    for (QAction *a : barra->actions())
        if (QWidget *w = barra->widgetForAction(a)) {
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
}

bool VentanaUtilidad::eventFilter(QObject *o, QEvent *e)
{
    if (m_barra && e->type() == QEvent::MouseMove) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && (w == m_barra || w->parentWidget() == m_barra)) {
            // A move over a button comes in that button's coordinates; mapping it to the bar lets
            // one position lookup serve both.
            const QPoint p = w->mapTo(m_barra, static_cast<QMouseEvent *>(e)->position().toPoint());
            const QString t = m_pista(boton_en_posicion(m_barra, p.x()));
            if (t.isEmpty())
                limpia_mensaje();
            else
                escribe_mensaje(t);
        }
    }
    // The move is passed on, so the buttons keep their normal behaviour.
    return Ventana::eventFilter(o, e);
}

QAction *VentanaUtilidad::comando(QToolBar *barra, const char *clave, const QString &texto, const QString &consejo,
                                  std::function<void()> accion)
{
    QAction *a = barra->addAction(texto);
    a->setObjectName(QString::fromUtf8(clave));
    a->setToolTip(consejo);
    connect(a, &QAction::triggered, this, std::move(accion));
    return a;
}

void VentanaUtilidad::comandos_ayuda_salir(QToolBar *barra, const QString &ayuda, const QString &salida,
                                          const QString &consejo_salida)
{
    comando(barra, "ayuda", ayuda, QStringLiteral("Ayuda (F1)"), [this] {
        // The button repeats the F1 key, so help has a single path; sendEvent returns after
        // delivery, which lets the event live on the stack.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(this, &f1);
    });
    comando(barra, "salir", salida, consejo_salida, [this] { salir(); });
}

QToolBar *VentanaUtilidad::barra_textos()
{
    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("toolFichero"));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addSeparator();
    return barra;
}

QToolBar *VentanaUtilidad::barra_un_comando(const char *clave, const QString &texto, const QString &consejo,
                                            std::function<void()> accion, const QString &pista, const QString &pista_salida)
{
    QToolBar *barra = barra_textos();
    comando(barra, clave, texto, consejo, std::move(accion));
    barra->addSeparator();
    comandos_ayuda_salir(barra);
    // Separators count as positions: 1 is the opening one, 2 the command, 3 the second separator,
    // 4 Ayuda and 5 Salir.
    pistas_barra(barra, [pista, pista_salida](int posicion) {
        switch (posicion) {
        case 2: return pista;
        case 4: return QStringLiteral("Ayuda.");
        case 5: return pista_salida;
        default: return QString();
        }
    });
    return barra;
}

} // namespace utilidades
