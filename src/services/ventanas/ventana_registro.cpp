// The record windows' toolbar and keys from their command rows, and the start of their activation.
#include "services/ventanas/ventana_registro.h"
#include "services/ventanas/ayudas_ventana.h"

#include "services/ventanas/iconos.h"
#include "services/mensajes.h"
#include "services/ventanas/validacion.h"
#include "services/ventanas/ventanas.h"

#include <QAction>
#include <QActionGroup>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>

namespace servicios {

namespace {

// Ctrl is in every combination: Qt::Key_G gives Ctrl+G, or Ctrl+Shift+G with mayusculas. Buttons
// and key table both use it, so they agree.
QKeyCombination tecla_de(const FilaComando &f)
{
    return QKeyCombination(f.mayusculas ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier, Qt::Key(f.tecla));
}

} // namespace

// The rows must come in rising order of posicion, since a gap in the numbers is what makes a
// separator. With positions 1, 2 and 4, the counter stands at 3 when the last row comes, so one
// separator goes before it. The window owns the bar.
QToolBar *barra_comandos(QWidget *ventana, const std::vector<FilaComando> &filas, const FormaBarra &forma)
{
    auto *barra = new QToolBar(ventana);
    barra->setObjectName(QStringLiteral("toolFichero"));
    if (forma.tamano_icono > 0)
        barra->setIconSize(QSize(forma.tamano_icono, forma.tamano_icono));
    barra->setToolButtonStyle(forma.texto_bajo_icono ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // The group is exclusive, as Qt's are by default: checking one of these commands unchecks the
    // others.
    QActionGroup *grupo = forma.ordenes.isEmpty() ? nullptr : new QActionGroup(ventana);
    int posicion = 1;
    for (const FilaComando &f : filas) {
        if (forma.sin_comandos.contains(f.clave))
            continue;
        // A left-out command leaves one separator, not two side by side.
        for (; posicion < f.posicion; ++posicion)
            if (barra->actions().isEmpty() || !barra->actions().constLast()->isSeparator())
                barra->addSeparator();
        posicion = f.posicion + 1;
        QString consejo = f.consejo;
        // With F7 as nombre_funcion, "Buscar (Ctrl+B)" becomes "Buscar (F7, Ctrl+B)"; a tip
        // without a bracket stays as it is.
        if (forma.teclas_funcion && !f.nombre_funcion.isEmpty())
            consejo.replace(QStringLiteral(" ("), QStringLiteral(" (") + f.nombre_funcion + QStringLiteral(", "));
        QAction *a = barra->addAction(icono_comando(f.icono, f.respaldo), f.texto);
        a->setObjectName(f.clave);
        a->setToolTip(consejo);
        // The hint goes to the status bar by the window's own mouse handling, not through Qt's status
        // tips, which would cover the panel with a message of their own, unless the window asks.
        a->setProperty("pista", f.pista);
        if (forma.pista_de_estado)
            a->setStatusTip(f.pista);
        if (grupo && forma.ordenes.contains(f.clave)) {
            a->setCheckable(true);
            grupo->addAction(a);
            // The first key of ordenes starts checked. setChecked does not emit triggered, so no
            // command runs while the bar is built.
            if (f.clave == forma.ordenes.constFirst())
                a->setChecked(true);
        }
        if (f.accion)
            QObject::connect(a, &QAction::triggered, ventana, f.accion);
        if (forma.atajos_en_botones) {
            if (f.tecla) {
                a->setShortcut(QKeySequence(tecla_de(f)));
                a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            }
            // The shortcut's context covers the widgets that hold the action and their children;
            // on the bar alone it would not answer with the focus in a field.
            ventana->addAction(a);
        }
    }
    pistas_en_botones(barra);
    return barra;
}

// A row with both a Ctrl key and a function key gives two entries, and one without an action gives
// none. The Ctrl entries go first, and TecladoVentana runs the first that matches.
std::vector<TecladoVentana::Atajo> atajos_comandos(const std::vector<FilaComando> &filas, const FormaBarra &forma)
{
    std::vector<TecladoVentana::Atajo> atajos;
    for (const FilaComando &f : filas)
        if (f.tecla && f.accion && !forma.sin_comandos.contains(f.clave))
            atajos.push_back({tecla_de(f), f.accion});
    // Function keys and Page Up or Down alone, for the windows that take them.
    if (forma.teclas_funcion)
        for (const FilaComando &f : filas)
            if (f.funcion && f.accion && !forma.sin_comandos.contains(f.clave))
                atajos.push_back({QKeyCombination(Qt::NoModifier, Qt::Key(f.funcion)), f.accion});
    return atajos;
}

// Finds the action by the object name barra_comandos gave it; a command left out of the bar gives
// null.
QAction *boton_comando(const QToolBar *barra, const QString &clave)
{
    if (!barra)
        return nullptr;
    for (QAction *a : barra->actions())
        if (a->objectName() == clave)
            return a;
    return nullptr;
}

// The point is in the bar's own coordinates; a separator or an empty spot gives an empty hint.
QString pista_en(const QToolBar *barra, const QPoint &punto)
{
    const QAction *a = barra->actionAt(punto);
    return a ? a->property("pista").toString() : QString();
}

// True means the activation goes on. A failed load closes the window even with a quick add
// pending. With CreandoAlta at 3, enfoca gets 3 and this activation stops there; the next one goes
// through, as the index is back to 0.
bool empieza_activacion(AltaPendiente &alta, bool carga_correcta, const std::function<void()> &cierra,
                        const std::function<void(int caja)> &enfoca)
{
    if (!carga_correcta) {
        cierra();
        return false;
    }
    if (alta.CreandoAlta != 0) {
        enfoca(alta.CreandoAlta);
        alta.CreandoAlta = 0;
        return false;
    }
    return true;
}

void muestra_codigo_busqueda(Ventana &v, const std::function<bool(const QString &codigo)> &muestra, const QString &quien,
                             const QString &dato)
{
    if (v.CodigoBusqueda.isEmpty())
        return;
    const QString codigo = v.CodigoBusqueda;
    // Cleared before the search, so an activation set off by muestra or by the message box does
    // not look for the same code again.
    v.CodigoBusqueda.clear();
    if (!muestra(codigo))
        mensaje(QStringLiteral("No se encontró ") + quien + QStringLiteral(" con ") + dato + QLatin1Char(' ') + codigo,
                Icono::Informacion, Botones::Aceptar, v.windowTitle());
}

// The window must already be inside its MDI subwindow, or later activations are not followed.
// activado is kept by reference and read when the timer fires, so it must live as long as ventana;
// activa is copied.
void programa_activacion(QWidget *ventana, const bool &activado, const std::function<void()> &activa)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ventana->parentWidget()))
        QObject::connect(sub, &QMdiSubWindow::aboutToActivate, ventana,
                         [ventana, activa] { QTimer::singleShot(0, ventana, activa); });
    // Covers a window whose subwindow was activated before the connection, or that has none; it
    // does nothing if activado is true by then.
    QTimer::singleShot(0, ventana, [&activado, activa] {
        if (!activado)
            activa();
    });
}

} // namespace servicios
