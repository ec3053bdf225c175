// The machine and machine-type windows on the frame, and the registry of this folder's windows.
#include "service/frmMaquinas.h"
#include "schema/tipos_documento.h"
#include "service/frmPartesAsistencia.h"

#include "calculations/figuras.h"
#include "masters/actividad.h"
#include "masters/ventanas/pestanas.h"
#include "service/estadisticas_maquina.h"
#include "service/maquinas.h"
#include "shell/ventanas/despacho.h"
#include "services/ventanas/abrir.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/ventanas/validacion.h"
#include "services/ventanas/ventanas.h"

#include <QAction>
#include <QGridLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace documentos;
using namespace maestros;
using namespace servicios;

namespace servicio {

// The frame builds the window from the machines' description; this constructor then adds what is
// particular to them: the owner's button, two toolbar actions and three tabs. habilita_extra()
// comes last because it works on the button and actions made here.
frmMaquinas::frmMaquinas(QWidget *parent) : frmFichero(descripcion_maquinas(), parent)
{
    setObjectName(QStringLiteral("frmMaquinas"));
    nombra_ordenes(QString(), QStringLiteral("cliente"));
    ImagenMaquina = vista_imagen(IndiceImagenMaquina);
    ImagenMaquina->setObjectName(QStringLiteral("ImagenMaquina"));
    ImagenMaquina->setToolTip(QStringLiteral("Vista previa de la imagen del cliente"));
    if (auto *b = btnBuscar(1))
        b->setToolTip(QStringLiteral("Busca un tipo de máquina"));
    if (auto *b = btnBuscar(IndiceClienteMaquina))
        b->setToolTip(QStringLiteral("Busca un cliente"));
    if (auto *b = btnBuscar(12))
        b->setToolTip(QStringLiteral("Busca un empleado"));

    // The owner's card beside its search button.
    auto *ficha = new QToolButton;
    ficha->setObjectName(QStringLiteral("btnEditar5"));
    ficha->setText(QStringLiteral("Ver"));
    ficha->setToolTip(QStringLiteral("Muestra la ficha del cliente"));
    connect(ficha, &QToolButton::clicked, this, [this] { ver_cliente(); });
    // The grid that holds the owner's name is found by asking the window's grids in turn;
    // indexOf() gives -1 where the label isn't in that layout. The button goes one column to the
    // right, so a label at row 3, column 2 puts it at row 3, column 3. Without a label the button
    // gets no place in a layout.
    if (QLabel *nombre = etiNombre(IndiceClienteMaquina))
        for (QGridLayout *rejilla : findChildren<QGridLayout *>())
            if (const int i = rejilla->indexOf(nombre); i >= 0) {
                int fila, columna, filas, columnas;
                rejilla->getItemPosition(i, &fila, &columna, &filas, &columnas);
                rejilla->addWidget(ficha, fila, columna + 1);
                break;
            }
    m_ficha = ficha;

    // A delivery note and the sales selection of the machine, before the help button; each is offered
    // only once its window is registered.
    QAction *ayuda = boton(QStringLiteral("ayuda"));
    albaranventa = new QAction(QStringLiteral("Alb"), this);
    albaranventa->setObjectName(QStringLiteral("albaranventa"));
    albaranventa->setIcon(QIcon::fromTheme(QStringLiteral("document-new")));
    albaranventa->setToolTip(QStringLiteral("Crea albarán de venta de esta máquina (Ctrl+A)"));
    albaranventa->setStatusTip(QStringLiteral("Crea un albarán de venta con los datos de esta máquina y su cliente propietario."));
    seleccionventas = new QAction(QStringLiteral("Sel"), this);
    seleccionventas->setObjectName(QStringLiteral("seleccionventas"));
    seleccionventas->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    seleccionventas->setToolTip(QStringLiteral("Selección de Ventas de esta Máquina"));
    seleccionventas->setStatusTip(QStringLiteral("Muestra el informe de Selección de Ventas de esta máquina."));
    // insertAction() puts an action before the given one, so inserting in this order leaves "Alb",
    // "Sel", a separator and then help.
    toolFichero()->insertAction(ayuda, albaranventa);
    toolFichero()->insertAction(ayuda, seleccionventas);
    toolFichero()->insertSeparator(ayuda);
    connect(albaranventa, &QAction::triggered, this, [this] { crea_albaran_maquina(); });
    connect(seleccionventas, &QAction::triggered, this, [this] { seleccion_ventas_maquina(); });
    // A machine's code is text, so the tab gets an empty numeric calculation and is given
    // estadisticas_maquina(), which takes the code as a string.
    estadisticas = new PestanaEstadisticas(this, CalculoEstadisticas(), QStringLiteral("de la maquina "));
    estadisticas->calcula_por_texto(estadisticas_maquina);
    estadisticas->campos_titulo = {3, 4};   // the model and the colour
    añade_pestana(estadisticas, QStringLiteral("&Estadísticas"), estadisticas);
    // Being static, it can be used by the lambda below without a capture, and it outlives the
    // windows that use it.
    static const calculos::Parte parte = calculos::parte_maquinas();
    acumulados = new PestanaAcumulados(this, calculos::series_parte(parte), CalculoAcumulados(), QStringLiteral("de la maquina "),
                                       std::nullopt);
    // The engine takes a list of keys, so the machine's code is wrapped in a list of one; the
    // totals are reckoned up to the day on which they are asked for.
    acumulados->calcula_por_texto([](const QString &codigo, const QStringList &clausulas) {
        return calculos::acumulados_parte(parte, calculos::claves_texto({codigo}), clausulas, QDate::currentDate());
    });
    acumulados->campos_titulo = {3, 4};
    acumulados->corto_teclas = true;
    añade_pestana(acumulados, QStringLiteral("&Acumulados"), acumulados);
    documentos = new PestanaDocumentos(this, calculos::parte_historial_maquina(), QStringLiteral("Documentos de la Maquina: "));
    documentos->campos_titulo = {3, 4};
    documentos->rango_en_titulo = true;
    añade_pestana(documentos, QStringLiteral("&Documentos"), documentos);
    habilita_extra(true);
}

// Called with the state the extra controls should have. The null tests allow a call before the
// constructor has made them; both actions are made together, so testing one covers the two. Being
// active isn't enough for the actions: the window each one opens must also be registered, or the
// action stays disabled.
void frmMaquinas::habilita_extra(bool activo)
{
    if (m_ficha)
        m_ficha->setEnabled(activo);
    if (albaranventa) {
        albaranventa->setEnabled(activo && !ventana_de_documento(schema::nombre_tipo(schema::Tipo::AlbaranesVenta)).isEmpty());
        seleccionventas->setEnabled(activo && ventana_registrada(QStringLiteral("frmSeleccionVentas")));
    }
}

// Returns true when the key has been used here. The modifiers are compared whole, so Ctrl+Shift+A
// isn't taken as Ctrl+A, and F10 opens the card just while the focus is in the owner's box.
bool frmMaquinas::tecla_propia(int clave, Qt::KeyboardModifiers m)
{
    if (m == Qt::ControlModifier && clave == Qt::Key_A) {
        crea_albaran_maquina();
        return true;
    }
    if (clave == Qt::Key_F10 && focusWidget() == bdCampo(IndiceClienteMaquina)) {
        ver_cliente();
        return true;
    }
    return false;
}

void frmMaquinas::crea_albaran_maquina()
{
    // The keyboard reaches this method without passing through the action, so the action's state
    // is tested again here.
    if (!albaranventa->isEnabled())
        return;
    try {
        const schema::TipoDocumento &albaranes = schema::tipo_documento(schema::Tipo::AlbaranesVenta);
        Ventana *v = crea_ventana(ventana_de_documento(albaranes.nombre));
        if (!v)
            return;
        // The new window is known here just as a Ventana, so the machine and its owner travel as
        // named properties. They are set before muestra_ventana() so that they are in place when
        // the window is shown; a renamed property would compile and simply not be found by its
        // reader.
        v->NombreDocumento = &albaranes;
        v->setProperty("CrearConMaquina", true);
        v->setProperty("CodigoMaquina", texto(0));
        v->setProperty("ClienteMaquina", texto(IndiceClienteMaquina));
        v->setProperty(shell::PropiedadContextoAyuda, albaranes.ayuda);
        muestra_ventana(v);
    } catch (const std::exception &e) {
        // This runs from a Qt signal or a key event, and an exception must not travel through Qt's
        // event handling, so it is reported here.
        error_general(e);
    }
}

void frmMaquinas::seleccion_ventas_maquina()
{
    if (!seleccionventas->isEnabled())
        return;
    try {
        Ventana *v = crea_ventana(QStringLiteral("frmSeleccionVentas"));
        if (!v)
            return;
        v->setProperty("tipo", QStringLiteral("Ventas"));
        // Box 0 holds the machine's code, the same one given to the delivery note.
        v->setProperty("EntradaMaquina", texto(0));
        muestra_ventana(v);
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmMaquinas::ver_cliente()
{
    auto *caja = qobject_cast<QLineEdit *>(bdCampo(IndiceClienteMaquina));
    const QString codigo = texto(IndiceClienteMaquina);
    try {
        // The order of the tests matters: a_largo() converts the code just after es_numerico() has
        // accepted it. An empty, non-numeric or unknown code goes on to the validation of the box
        // instead of opening a card.
        if (es_numerico(codigo) && existe_registro(QStringLiteral("Clientes"), a_largo(codigo))) {
            abre_formulario(QStringLiteral("frmClientes"), codigo);
            return;
        }
        valida_codigo(caja, etiNombre(IndiceClienteMaquina), QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
        // Handles the events already waiting, repaints included, before control returns.
        QCoreApplication::processEvents();
    } catch (const std::exception &e) {
        error_general(e);
    }
}

frmTiposMaquinas::frmTiposMaquinas(QWidget *parent) : frmFichero(descripcion_tipos_maquinas(), parent)
{
    setObjectName(QStringLiteral("frmTiposMaquinas"));
    Relacionados r;
    r.titulos = {QStringLiteral("Codigo"), QStringLiteral("Marca"), QStringLiteral("Modelo"), QStringLiteral("Cliente"),
                 QStringLiteral("Num. Serie"), QStringLiteral("Fec. Compra")};
    // One width for each title, in the same order; a column added to one list needs its entry in
    // the other and a value in the rows of maquinas_de_tipo.
    r.anchos = {1000, 1000, 1000, 2000, 1800, 1100};
    r.filas = maquinas_de_tipo;
    r.ventana = QStringLiteral("frmMaquinas");
    r.consejo_ver = QStringLiteral("Ver Máquina (F6)");
    // The settings are moved into the tab, so r has to be complete by here and isn't to be read
    // afterwards.
    maquinas = new PestanaRelacionados(this, std::move(r), QStringLiteral("Maquinas del Tipo: "));
    // The tab class is shared and names its parts after articles; the object names are changed so
    // that looking them up in this window finds machines.
    maquinas->toolArticulos->setObjectName(QStringLiteral("toolMaquinas"));
    maquinas->lvArticulos->setObjectName(QStringLiteral("lvMaquinas"));
    añade_pestana(maquinas, QStringLiteral("&Máquinas"), maquinas);
    static const calculos::Parte parte = calculos::parte_tipos_maquinas();
    // Types are identified by a number, so here the calculations are passed directly to the
    // constructors, unlike the machine window's text-keyed ones. The lambda's r is the date range
    // and hides the r above.
    estadisticas = new PestanaEstadisticas(
        this, [](qint32 tipo, const RangoFechas &r, const QStringList &clausulas) { return estadisticas_parte(parte, tipo, r, clausulas); },
        QStringLiteral("de tipo de maquina "));
    añade_pestana(estadisticas, QStringLiteral("&Estadisticas"), estadisticas);
    acumulados = new PestanaAcumulados(
        this, calculos::series_parte(parte),
        [](qint32 tipo, const QStringList &clausulas) { return calculos::acumulados_parte(parte, tipo, clausulas, QDate::currentDate()); },
        QStringLiteral("de tipo de maquina "), std::nullopt);
    añade_pestana(acumulados, QStringLiteral("&Acumulados"), acumulados);
}

} // namespace servicio
