// The help topics of the program's windows and the application-wide F1 key.
#include "shell/ventanas/ayuda_ventanas.h"

#include "services/frmBuscar.h"
#include "services/frmContrasena.h"
#include "services/frmSerieNumero.h"
#include "services/globales.h"
#include "services/ventanas/ventanas.h"
#include "shell/ventanas/despacho.h"
#include "shell/frmCabeceras.h"
#include "shell/frmCarpetas.h"
#include "shell/frmContrasenas.h"
#include "shell/frmModoB.h"
#include "shell/frmOpcionesGenerales.h"
#include "shell/frmSeleccionEmpresa.h"
#include "shell/ventanas/reparacion.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <utility>

using namespace servicios;

namespace shell {

namespace {

// Windows of the data subsystems, by their object name, or by their name and document type for a
// window that serves several types (the frame names each after its window).
int tema_por_nombre(const QWidget *w)
{
    // Keys are object names, compared exactly, case included; a window renamed in its constructor
    // loses its topic here.
    static const QHash<QString, int> temas = {
        {QStringLiteral("frmClientes"), 1001},
        {QStringLiteral("frmTiposImpuestos"), 1002},
        {QStringLiteral("frmFamilias"), 1003},
        {QStringLiteral("frmAnotaciones"), 1005},
        {QStringLiteral("frmEmpresas"), 1016},
        {QStringLiteral("frmNuevaEmpresa"), 1017},
        {QStringLiteral("frmCopiaSeguridad"), 1018},
        {QStringLiteral("frmTiposMaquinas"), 3004},
        {QStringLiteral("frmTicketVentas"), 4110},
        {QStringLiteral("frmCierreCaja"), 4111},
        {QStringLiteral("frmFacturarTicket"), 4112},
        {QStringLiteral("frmInicioTicket"), 4113},
        {QStringLiteral("frmImportacionDatos"), 9004},
        {QStringLiteral("frmImportacionDocumentos"), 9005},
        {QStringLiteral("frmModificar"), 9006},
        {QStringLiteral("frmOpcionesTPV"), 9007},
        {QStringLiteral("frmUtiSMS"), 9010},
        {QStringLiteral("frmTelefonos"), 9011},
        {QStringLiteral("frmUtiAgenda"), 9012},
        {QStringLiteral("frmUtiCalculadora"), 9013},
        {QStringLiteral("frmFacturarProveedor"), 5005},
        {QStringLiteral("frmFacturarCliente"), 4106},
        {QStringLiteral("frmFacturarTodo"), 4107},
        {QStringLiteral("frmRecibirPedidos"), 5006},
        {QStringLiteral("frmServirPedidos"), 4006},
        {QStringLiteral("frmEtiquetas"), 7002},
        {QStringLiteral("frmEmisionRecibos"), 6010},
        {QStringLiteral("frmEtiquetasArticulos"), 7003},
        {QStringLiteral("frmEnlaceContaplus"), 9020},
    };
    if (const auto *v = qobject_cast<const Ventana *>(w)) {
        const QString que = v->NombreDocumento ? v->nombre_documento() : v->NombreTabla;
        if (const int n = temas.value(w->objectName() + QLatin1Char('/') + que); !que.isEmpty() && n > 0)
            return n;
    }
    // An unknown name gives 0, which tema_ayuda takes as "no topic here" and goes on to the
    // classes.
    return temas.value(w->objectName(), 0);
}

// One function of the same signature for each class, so that the table below can hold them as
// plain pointers. The dynamic_cast accepts derived classes too.
template <class V>
bool es(const QWidget *w)
{
    return dynamic_cast<const V *>(w) != nullptr;
}

// Windows of this folder and of the shared services, by their class.
int tema_por_clase(const QWidget *w)
{
    static const std::pair<bool (*)(const QWidget *), int> clases[] = {
        {es<frmSeleccionEmpresa>, 1010}, {es<frmOpcionesGenerales>, 1011},  {es<frmModoB>, 1012},
        {es<frmContraseñas>, 1013},      {es<frmCabeceras>, 1014},          {es<frmCarpetas>, 1015},
        {es<frmBuscar>, 1020},           {es<frmPreguntaContraseña>, 1021}, {es<frmPreguntaSerieNumero>, 1022},
    };
    // The first match wins, so a class derived from another one in the table would have to stand
    // before it.
    for (const auto &[de_clase, tema] : clases)
        if (de_clase(w))
            return tema;
    return 0;
}

// Installed on the application, so it sees the events of all its objects. It consumes plain F1 on
// a widget and lets everything else through.
class TeclaAyuda : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        // The keypad flag is masked out, while Shift, Ctrl or Alt with F1 stay free for other
        // uses. Qt hands a key press to the native window object before the widget; isWidgetType()
        // skips that first delivery and makes the cast below valid.
        if (k->key() != Qt::Key_F1 || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        int tema = tema_ayuda(w);
        // In the main window the focus may sit outside the child windows, in the toolbar for
        // example, and the walk up then finds nothing. A dialog is a window of its own and does
        // not borrow the child's topic.
        if (tema == 0 && w->window() == G.VentanaPrincipal.data())
            if (QMdiArea *area = area_mdi())
                if (QMdiSubWindow *sub = area->activeSubWindow())
                    tema = tema_ayuda(sub->widget());
        ayuda_contexto(tema);
        // Consumed even when the topic is 0; otherwise the press would travel on to the parent
        // widgets and be handled again there.
        return true;
    }
};

} // namespace

// Climbs from the focused widget through its parents, and at each step asks for the number set on
// the widget, then its name, then its class. A text field inside frmCabeceras gives 0 three times,
// and so do plain containers, until the climb reaches the window and finds 1014, unless the window
// carries a number of its own.
int tema_ayuda(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (const int n = contexto_ayuda(w); n > 0)
            return n;
        if (const int n = tema_por_nombre(w); n > 0)
            return n;
        if (const int n = tema_por_clase(w); n > 0)
            return n;
        if (w->isWindow() && w->window() != G.VentanaPrincipal.data())
            break;   // a window of its own: its parent's topic is not its topic
    }
    return 0;
}

void instala_tecla_ayuda()
{
    // Makes a second call harmless. The application owns the filter and deletes it at its own end.
    static TeclaAyuda *filtro = nullptr;
    if (filtro)
        return;
    filtro = new TeclaAyuda(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace shell
