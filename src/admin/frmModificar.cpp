// The bulk-modification window: the field, the new value, the records, and the list of changes.
#include "admin/frmModificar.h"

#include "admin/frmTeclas.h"
#include "platform/db/database.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/colocacion.h"
#include "services/dinero.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/ventanas/accesos_cajas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QApplication>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <optional>

using namespace servicios;
using namespace shell;

namespace admin {

// Changes one field over many records of a table and lists every changed record with its old and
// new value. The window builds its controls once, fills them on its first show from the table and
// mode it was given, and turns them into one description of the change when the run starts. The
// run collects its rows in a plain list, which is then moved into the list model. The model never
// reorders those rows: sorting only builds an order of row numbers, which is consulted when a cell
// is drawn.
void ModeloModificados::pon(ListaModificada filas, const QStringList &cabeceras)
{
    // Rows, headings and order change together between begin and end of the reset, because the
    // view must not ask for cells while the row count and the order disagree.
    beginResetModel();
    m_filas = std::move(filas);
    m_cabeceras = cabeceras;
    // An empty order means the rows are shown as they came. An order kept from the previous list
    // could point past the end of a shorter new one.
    m_orden.clear();
    m_orden.shrink_to_fit();
    m_columna = -1;
    m_descendente = false;
    endResetModel();
}

// Sorts on the given column. A third click on the same column goes back to ascending, and a click
// on another column starts ascending again. Figures are compared as text too, so "10" comes before
// "9".
void ModeloModificados::ordena(int columna)
{
    if (columna < 0 || columna >= columnCount())
        return;
    // Must be worked out before m_columna takes the new column. With column 2 sorted ascending, a
    // click on 2 gives true and the next one false; a click on 1 gives false because the columns
    // differ.
    m_descendente = columna == m_columna && !m_descendente;
    m_columna = columna;
    // The column's texts made once for the sort, not at each comparison.
    std::vector<QString> textos(m_filas.size());
    for (size_t i = 0; i < textos.size(); ++i)
        textos[i] = m_filas.texto(i, columna);
    std::vector<quint32> orden(m_filas.size());
    // Each sort starts from the original order 0, 1, 2... and not from the one on screen, so
    // earlier sorts leave no trace among equal texts.
    std::iota(orden.begin(), orden.end(), quint32(0));
    // Descending swaps the comparison instead of reversing the result, so the stable sort keeps
    // equal texts in their original order both ways. Rows "B", "a", "A" give 1, 2, 0 ascending and
    // 0, 1, 2 descending.
    std::stable_sort(orden.begin(), orden.end(), [&](quint32 a, quint32 b) {
        const int c = QString::compare(textos[a], textos[b], Qt::CaseInsensitive);
        return m_descendente ? c > 0 : c < 0;
    });
    beginResetModel();
    m_orden = std::move(orden);
    endResetModel();
    // The arrow comes from headerData, so the header is told that its sections changed. The check
    // at the top guarantees at least one column here.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// The list is flat: a valid parent is a row, and rows have no children. The same holds for the
// columns.
int ModeloModificados::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_filas.size());
}

int ModeloModificados::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_cabeceras.size());
}

QVariant ModeloModificados::data(const QModelIndex &i, int rol) const
{
    if (rol != Qt::DisplayRole || !i.isValid())
        return {};
    // Turns the place on screen into the row of m_filas. With the order 1, 2, 0 the first line
    // shows row 1; before any sort the place is the row itself.
    const size_t fila = m_orden.empty() ? size_t(i.row()) : m_orden[size_t(i.row())];
    return m_filas.texto(fila, i.column());
}

QVariant ModeloModificados::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (o != Qt::Horizontal || seccion < 0 || seccion >= m_cabeceras.size())
        return {};
    if (rol == Qt::DisplayRole)
        return m_cabeceras[seccion];
    // m_columna is -1 until the first sort, which matches no section, so a fresh list has no
    // arrow.
    if (rol == Qt::DecorationRole && seccion == m_columna)
        return QApplication::style()->standardIcon(m_descendente ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp);
    return {};
}

// The order of the steps matters. The field list must exist before crea_nuevo_valor connects to
// it, crea_registros groups the option buttons that crea_nuevo_valor made, and coloca_controles
// places what all of them created.
frmModificar::frmModificar(QWidget *parent) : Ventana(parent)
{
    setObjectName(QStringLiteral("frmModificar"));
    for (int i = 0; i < 6; ++i) {
        etiCampo[i] = new QLabel(this);
        etiCampo[i]->setObjectName(QStringLiteral("etiCampo%1").arg(i));
    }
    etiCampo[0]->setText(QStringLiteral("Campo a modificar:"));
    etiCampo[4]->setText(QStringLiteral("Opciones:"));
    comCampoModificar = new QComboBox(this);
    comCampoModificar->setObjectName(QStringLiteral("comCampoModificar"));
    crea_nuevo_valor();
    chkRedondear = new QCheckBox(QStringLiteral("Redondear nuevos valores"), this);
    chkRedondear->setObjectName(QStringLiteral("chkRedondear"));
    chkRedondear->setChecked(true);
    chkResumen = new QCheckBox(QStringLiteral("Mostrar resumen"), this);
    chkResumen->setObjectName(QStringLiteral("chkResumen"));
    chkResumen->setChecked(true);
    chkAjustar = new QCheckBox(QStringLiteral("Ajustar a la suma de sus componentes"), this);
    chkAjustar->setObjectName(QStringLiteral("chkAjustar"));
    // Shown by prepara_modificacion only in the two modes that adjust prices.
    chkAjustar->hide();
    crea_registros();
    crea_comandos();
    coloca_controles();
    new frmTeclas(this);
}

// The frame of the new value: the options, their boxes and the function's row.
void frmModificar::crea_nuevo_valor()
{
    frameNuevoValor = new QGroupBox(QStringLiteral("Nuevo valor para el campo:"), this);
    frameNuevoValor->setObjectName(QStringLiteral("frameNuevoValor"));
    auto *gv = new QGridLayout(frameNuevoValor);
    const auto opcion = [&](QRadioButton *&r, const char *nombre, const char *texto, int fila) {
        r = new QRadioButton(QString::fromUtf8(texto), frameNuevoValor);
        r->setObjectName(QString::fromUtf8(nombre));
        gv->addWidget(r, fila, 0);
    };
    opcion(optAumentaPorcentaje, "optAumentaPorcentaje", "Aumenta un Porcentaje:", 0);
    opcion(optAumentaFijo, "optAumentaFijo", "Aumenta un Valor Fijo:", 1);
    opcion(optDisminuyePorcentaje, "optDisminuyePorcentaje", "Disminuye un Porcentaje:", 2);
    opcion(optDisminuyeFijo, "optDisminuyeFijo", "Disminuye un Valor Fijo:", 3);
    opcion(optEstableceFijo, "optEstableceFijo", "Se establece en un valor fijo:", 4);
    opcion(optFuncion, "optFuncion", "Función:", 5);
    // The position in this array is also the grid row and the index in bdCampo of the option's
    // box. lee_modificacion relies on the same pairing, so a new option has to be added in both
    // places.
    QRadioButton *opciones[5] = {optAumentaPorcentaje, optAumentaFijo, optDisminuyePorcentaje, optDisminuyeFijo, optEstableceFijo};
    for (int i = 0; i < 6; ++i) {
        bdCampo[i] = new QLineEdit(frameNuevoValor);
        bdCampo[i]->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        // Boxes 0 and 2 are the percentages: whole numbers of three characters at most, starting
        // at 0. The others hold amounts or factors.
        bdCampo[i]->setMaxLength(i == 0 || i == 2 ? 3 : LargoImporte);
        selecciona_al_entrar(bdCampo[i]);
        if (i == 0 || i == 2) {
            bdCampo[i]->setText(QStringLiteral("0"));
            solo_enteros(bdCampo[i]);
        } else {
            // A figure read as every amount box reads it: an amount of the field (a fixed value, or
            // what a function adds or takes away) with the main currency's decimals, any other figure
            // (a factor, a quantity) as a box of three decimals, whose point is the keypad's comma.
            solo_importes(bdCampo[i], [this, i] {
                // Worked out when the callback is called, so it follows the field and operator
                // chosen at that time; comOperador does not exist yet when the callback is handed
                // over. For box 5 with "*" suma is false, and the figure gets three decimals or
                // more, whatever the field.
                const bool suma = i < 5 || comOperador->currentText() == QLatin1String("+") ||
                                  comOperador->currentText() == QLatin1String("-");
                return suma && db::isMoneyField(tabla, comCampoModificar->currentText())
                           ? decimales_tipo(moneda_principal())
                           : std::max(3, decimales_tipo(FormatoCantidades));
            });
        }
        if (i < 5) {
            // A percentage box takes one column to leave room for its % sign; the fixed values
            // span three. Box 5 is left out here because it shares a row with the function's
            // lists.
            gv->addWidget(bdCampo[i], i, 1, 1, i == 0 || i == 2 ? 1 : 3);
            if (i == 0 || i == 2)
                gv->addWidget(new QLabel(QStringLiteral("%"), frameNuevoValor), i, 2);
            // Choosing an option puts the cursor in its box. The pointer is copied into the lambda
            // since the loop variable is gone when the click comes.
            QLineEdit *caja = bdCampo[i];
            connect(opciones[i], &QRadioButton::clicked, caja, [caja] { caja->setFocus(); });
        }
    }
    optEstableceFijo->setChecked(true);
    comFuncion = new QComboBox(frameNuevoValor);
    comFuncion->setObjectName(QStringLiteral("comFuncion"));
    comFuncion->setMinimumWidth(150);
    comOperador = new QComboBox(frameNuevoValor);
    comOperador->setObjectName(QStringLiteral("comOperador"));
    auto *fn = new QHBoxLayout;
    fn->addWidget(comFuncion, 1);
    fn->addWidget(comOperador);
    fn->addWidget(bdCampo[5]);
    gv->addLayout(fn, 5, 1, 1, 3);
    // activated is sent when the user picks an entry, not when code fills the list, so the general
    // title stays until a field is picked by hand.
    connect(comCampoModificar, &QComboBox::activated, this, [this] {
        frameNuevoValor->setTitle(QStringLiteral("Nuevo valor para el campo ") + comCampoModificar->currentText());
    });
}

// The records to modify: all, a selection by up to two ranges or a search.
void frmModificar::crea_registros()
{
    // These three buttons get no text here because it contains the table's name, which
    // prepara_modificacion puts in once the table is known.
    optTodos = new QRadioButton(this);
    optTodos->setObjectName(QStringLiteral("optTodos"));
    optTodos->setChecked(true);
    optSeleccion = new QRadioButton(this);
    optSeleccion->setObjectName(QStringLiteral("optSeleccion"));
    optBusqueda = new QRadioButton(this);
    optBusqueda->setObjectName(QStringLiteral("optBusqueda"));
    frameSeleccion = new QGroupBox(this);
    frameSeleccion->setObjectName(QStringLiteral("frameSeleccion"));
    // Matches optTodos being the initial choice; elige_registros enables it when the selection is
    // chosen.
    frameSeleccion->setEnabled(false);
    auto *gs = new QGridLayout(frameSeleccion);
    for (int i = 0; i < 2; ++i) {
        chkSeleccion[i] = new QCheckBox(frameSeleccion);
        chkSeleccion[i]->setObjectName(QStringLiteral("chkSeleccion%1").arg(i));
        comSeleccion[i] = new QComboBox(frameSeleccion);
        comSeleccion[i]->setObjectName(QStringLiteral("comSeleccion%1").arg(i));
        etiDesde[i] = new QLabel(QStringLiteral("Desde:"), frameSeleccion);
        etiHasta[i] = new QLabel(QStringLiteral("Hasta:"), frameSeleccion);
        txtDesde[i] = new QLineEdit(frameSeleccion);
        txtDesde[i]->setObjectName(QStringLiteral("txtDesde%1").arg(i));
        txtHasta[i] = new QLineEdit(frameSeleccion);
        txtHasta[i]->setObjectName(QStringLiteral("txtHasta%1").arg(i));
        for (QLineEdit *c : {txtDesde[i], txtHasta[i]}) {
            c->setMaxLength(14);
            selecciona_al_entrar(c);
            // Sends the keys and the loss of focus of both range boxes through eventFilter, which
            // treats them according to the field chosen in their row.
            c->installEventFilter(this);
        }
        pon_fila(gs, i, {chkSeleccion[i], comSeleccion[i], etiDesde[i], txtDesde[i], etiHasta[i], txtHasta[i]});
        connect(chkSeleccion[i], &QCheckBox::toggled, this, [this, i] { muestra_fila(i); });
        // toggled is not sent for the initial state, so the unticked row is hidden by this direct
        // call.
        muestra_fila(i);
    }
    frameBusqueda = new QGroupBox(this);
    frameBusqueda->setObjectName(QStringLiteral("frameBusqueda"));
    comBusqueda = new QComboBox(frameBusqueda);
    comBusqueda->setObjectName(QStringLiteral("comBusqueda"));
    texBusqueda = new QLineEdit(frameBusqueda);
    texBusqueda->setObjectName(QStringLiteral("texBusqueda"));
    texBusqueda->setMaxLength(14);
    optBusEmpieza = new QRadioButton(QStringLiteral("Empieza por"), frameBusqueda);
    optBusContiene = new QRadioButton(QStringLiteral("Contiene"), frameBusqueda);
    optBusTermina = new QRadioButton(QStringLiteral("Termina por"), frameBusqueda);
    optBusContiene->setChecked(true);
    for (QRadioButton *r : {optBusEmpieza, optBusContiene, optBusTermina})
        connect(r, &QRadioButton::clicked, texBusqueda, [this] { texBusqueda->setFocus(); });
    auto *gb = new QGridLayout(frameBusqueda);
    gb->addWidget(comBusqueda, 0, 0);
    gb->addWidget(texBusqueda, 0, 1, 1, 2);
    gb->addWidget(optBusEmpieza, 1, 0);
    gb->addWidget(optBusContiene, 1, 1);
    gb->addWidget(optBusTermina, 1, 2);
    // One choice in each set of options.
    for (auto conjunto : {std::initializer_list<QRadioButton *>{optTodos, optSeleccion, optBusqueda},
                          {optAumentaPorcentaje, optAumentaFijo, optDisminuyePorcentaje, optDisminuyeFijo, optEstableceFijo, optFuncion},
                          {optBusEmpieza, optBusContiene, optBusTermina}}) {
        // An exclusive group keeps exactly one button checked once one has been, and each set
        // already has its default checked. Without the groups, buttons would exclude each other by
        // parent widget. lee_modificacion counts on one choice per set.
        auto *grupo = new QButtonGroup(this);
        for (QRadioButton *r : conjunto)
            grupo->addButton(r);
    }
    // clicked is used rather than toggled, so a change from one option to another runs
    // elige_registros once and not for both buttons.
    for (QRadioButton *r : {optTodos, optSeleccion, optBusqueda})
        connect(r, &QRadioButton::clicked, this, &frmModificar::elige_registros);
}

// The commands, the progress bar and the list of what was modified.
void frmModificar::crea_comandos()
{
    btnComando[0] = new QPushButton(QStringLiteral("&Iniciar Proceso"), this);
    btnComando[0]->setObjectName(QStringLiteral("btnComando0"));
    btnComando[1] = new QPushButton(QStringLiteral("&Salir"), this);
    btnComando[1]->setObjectName(QStringLiteral("btnComando1"));
    connect(btnComando[0], &QPushButton::clicked, this, &frmModificar::procesa_modificacion);
    connect(btnComando[1], &QPushButton::clicked, this, [this] { cierra_ventana(this); });
    pbModificar = new QProgressBar(this);
    pbModificar->setObjectName(QStringLiteral("pbModificar"));
    // The bar runs in percent; procesa_modificacion converts the record counts.
    pbModificar->setRange(0, 100);
    pbModificar->hide();
    lvModificar = new QTreeView(this);
    lvModificar->setObjectName(QStringLiteral("lvModificar"));
    lvModificar->setRootIsDecorated(false);
    // Lets the view measure one row instead of all of them, which matters for long lists whose
    // texts are made on demand.
    lvModificar->setUniformRowHeights(true);
    lvModificar->setMinimumHeight(160);
    // A view does not own its model, so the window is made its parent and deletes it.
    modificados = new ModeloModificados(this);
    lvModificar->setModel(modificados);
    // Without this the header sends no sectionClicked and the list could not be sorted. The
    // header's own indicator is off because headerData supplies the arrow.
    lvModificar->header()->setSectionsClickable(true);
    lvModificar->header()->setSortIndicatorShown(false);
    connect(lvModificar->header(), &QHeaderView::sectionClicked, this, [this](int c) { modificados->ordena(c); });
    etiCampo[5]->hide();
}

// The field and new value on the left, the records and commands on the right, the list below.
void frmModificar::coloca_controles()
{
    auto *izquierda = new QVBoxLayout;
    auto *campo = new QHBoxLayout;
    campo->addWidget(etiCampo[0]);
    campo->addWidget(comCampoModificar, 1);
    izquierda->addLayout(campo);
    izquierda->addWidget(frameNuevoValor);
    izquierda->addWidget(etiCampo[4]);
    izquierda->addWidget(chkRedondear);
    izquierda->addWidget(chkResumen);
    izquierda->addWidget(chkAjustar);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(etiCampo[1]);
    derecha->addWidget(optTodos);
    derecha->addWidget(optSeleccion);
    derecha->addWidget(frameSeleccion);
    derecha->addWidget(optBusqueda);
    derecha->addWidget(frameBusqueda);
    derecha->addStretch();
    auto *botones = new QHBoxLayout;
    botones->addWidget(btnComando[0]);
    botones->addWidget(btnComando[1]);
    derecha->addLayout(botones);
    auto *arriba = new QHBoxLayout;
    arriba->addLayout(izquierda);
    arriba->addLayout(derecha);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(arriba);
    layout->addWidget(pbModificar);
    // The stretch gives all the spare height to the list.
    layout->addWidget(lvModificar, 1);
    layout->addWidget(etiCampo[5]);
}

// The filling waits for the first show because the table and the mode have to be set after
// construction and before the window appears.
void frmModificar::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    // A window can be shown more than once; filling it again would throw away the user's choices
    // and the list of changes.
    if (m_preparada)
        return;
    m_preparada = true;
    // Opened without one of the tables it modifies, it says so and closes.
    if (!tablas_modificables().contains(tabla)) {
        mensaje(tabla.isEmpty() ? QStringLiteral("No se ha indicado la tabla que se va a modificar.")
                                : QStringLiteral("No se puede modificar la tabla '%1'.").arg(tabla),
                Icono::Exclamacion, Botones::Aceptar, windowTitle());
        // The close is left to the event loop, so the window does not go away in the middle of its
        // own show event.
        QTimer::singleShot(0, this, [this] { cierra_ventana(this); });
        return;
    }
    try {
        prepara_modificacion();
    } catch (const std::exception &ex) {
        error_general(ex);
    }
}

// Bound boxes take the keys and the form of their row's field: numbers filtered and shown as
// formatea gives them, dates checked.
bool frmModificar::eventFilter(QObject *o, QEvent *e)
{
    for (int i = 0; i < 2; ++i) {
        if (o != txtDesde[i] && o != txtHasta[i])
            continue;
        auto *caja = static_cast<QLineEdit *>(o);
        // The type is looked up at each event, so a change of field in the list applies from the
        // next key. If the lookup throws, the error is dropped and the type stays empty.
        std::optional<db::FieldType> tipo;
        try {
            for (const db::FieldDef &f : db::shared()->fields(tabla))
                if (f.name == comSeleccion[i]->currentText())
                    tipo = f.type;
        } catch (const std::exception &) {
        }
        // With no known type the box behaves as a plain text box.
        if (!tipo)
            break;
        const bool real = *tipo == db::FieldType::Single || *tipo == db::FieldType::Double;
        const bool entero = *tipo == db::FieldType::Integer || *tipo == db::FieldType::Long;
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            // Characters below 32, such as Backspace (8) and Enter (13), are let through, so the
            // filters deal only with printable ones. Keys without text, such as the arrows, pass
            // as well.
            if (!k->text().isEmpty() && k->text()[0].unicode() >= 32 && (real || entero)) {
                const int tecla = k->text()[0].unicode();
                // A filter result of 0 means the character is refused; returning true swallows the
                // key before the box sees it.
                if ((real ? filtra_decimal(tecla, true) : filtra_entero(tecla)) == 0)
                    return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // An empty real box stays empty instead of becoming a formatted zero. The event then
            // goes on to the base class, so the box still handles its loss of focus.
            if (real && !caja->text().isEmpty())
                caja->setText(formatea(a_simple(caja->text())));
            else if (*tipo == db::FieldType::DateTime)
                valida_fecha(caja);
        }
        break;
    }
    return Ventana::eventFilter(o, e);
}

// Only the tick box of an unticked row stays visible. Texts typed in the hidden boxes are kept,
// but lee_modificacion skips the row.
void frmModificar::muestra_fila(int i)
{
    const bool v = chkSeleccion[i]->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{comSeleccion[i], etiDesde[i], txtDesde[i], etiHasta[i], txtHasta[i]})
        w->setVisible(v);
}

void frmModificar::elige_registros()
{
    if (optSeleccion->isChecked()) {
        frameSeleccion->setEnabled(true);
        frameBusqueda->setEnabled(false);
    } else {
        frameSeleccion->setEnabled(false);
        // Leaving the selection unticks both ranges, and their toggled signal hides the rows, so
        // coming back starts without any range.
        for (QCheckBox *c : chkSeleccion)
            c->setChecked(false);
        if (optBusqueda->isChecked()) {
            frameBusqueda->setEnabled(true);
            comBusqueda->setFocus();
        }
    }
}

// Fits the window to its table and mode. It can be called again: the lists are emptied before they
// are filled, so no entry appears twice.
void frmModificar::prepara_modificacion()
{
    modificados->pon({}, {});
    setWindowTitle(QStringLiteral("Modificación de ") + tabla);
    etiCampo[1]->setText(tabla + QStringLiteral(" donde se producirá la modificación:"));
    optSeleccion->setText(QStringLiteral("Selección de ") + tabla);
    optBusqueda->setText(QStringLiteral("Búsqueda de ") + tabla);
    optTodos->setText((es_masculino(tabla) ? QStringLiteral("Todos los ") : QStringLiteral("Todas las ")) + tabla);
    for (QComboBox *c : {comCampoModificar, comFuncion, comOperador, comSeleccion[0], comSeleccion[1], comBusqueda})
        c->clear();
    comOperador->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/")});
    auto d = db::shared();
    // The change and the function offer only the modifiable fields, while the ranges and the
    // search may use any field of the table.
    const QStringList modificables = campos_modificables(*d, tabla, modelo);
    const QStringList todos = campos_tabla(*d, tabla);
    comCampoModificar->addItems(modificables);
    comFuncion->addItems(modificables);
    comSeleccion[0]->addItems(todos);
    comSeleccion[1]->addItems(todos);
    comBusqueda->addItems(todos);
    if (modelo == ModoTarifas) {
        setWindowTitle(QStringLiteral("Modificar Tarifas de Precios de Artículos"));
    } else if (modelo == ModoCompuestos || modelo == ModoBeneficio) {
        setWindowTitle(modelo == ModoCompuestos ? QStringLiteral("Ajustar Precios de Artículos Compuestos según componentes")
                                                : QStringLiteral("Ajustar Precios de Artículos según Beneficio"));
        // In these two modes the user does not choose how the value is made, so every control of
        // the new value is disabled and rounding is fixed on. chkAjustar only shows this: the run
        // learns of the mode through modelo.
        chkRedondear->setChecked(true);
        chkRedondear->setEnabled(false);
        chkAjustar->show();
        chkAjustar->setChecked(true);
        chkAjustar->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{optAumentaPorcentaje, optAumentaFijo, optDisminuyePorcentaje,
                                                           optDisminuyeFijo, optEstableceFijo, optFuncion, comFuncion,
                                                           comOperador})
            w->setEnabled(false);
        for (QLineEdit *c : bdCampo)
            c->setEnabled(false);
    }
}

// Copies the controls into a plain description of the change. Figures go as the text typed, with
// no check made here.
Modificacion frmModificar::lee_modificacion() const
{
    Modificacion m;
    m.tabla = tabla;
    m.modelo = modelo;
    m.campo = comCampoModificar->currentText();
    // In the order of bdCampo, so the index finds the box of the checked option. With "Disminuye
    // un Porcentaje" checked and 15 typed, i is 2 and valor becomes "15".
    const std::pair<QRadioButton *, NuevoValor> opciones[] = {
        {optAumentaPorcentaje, NuevoValor::AumentaPorcentaje}, {optAumentaFijo, NuevoValor::AumentaFijo},
        {optDisminuyePorcentaje, NuevoValor::DisminuyePorcentaje}, {optDisminuyeFijo, NuevoValor::DisminuyeFijo},
        {optEstableceFijo, NuevoValor::EstableceFijo}, {optFuncion, NuevoValor::Funcion}};
    for (int i = 0; i < 6; ++i)
        if (opciones[i].first->isChecked()) {
            m.opcion = opciones[i].second;
            m.valor = bdCampo[i]->text();
        }
    // Filled whichever option is chosen; m.opcion says whether the function applies.
    m.campo_funcion = comFuncion->currentText();
    m.operador = comOperador->currentText();
    m.redondear = chkRedondear->isChecked();
    // With "all" chosen neither branch runs and seleccion keeps its initial value. A selection
    // with no row ticked gives an empty list of ranges.
    if (optSeleccion->isChecked()) {
        m.seleccion = Seleccion::Rangos;
        for (int i = 0; i < 2; ++i)
            if (chkSeleccion[i]->isChecked())
                m.rangos.push_back({comSeleccion[i]->currentText(), txtDesde[i]->text(), txtHasta[i]->text()});
    } else if (optBusqueda->isChecked()) {
        m.seleccion = Seleccion::Busqueda;
        m.campo_busqueda = comBusqueda->currentText();
        m.texto_busqueda = texBusqueda->text();
        m.busqueda = optBusEmpieza->isChecked()   ? ModoBusqueda::Empieza
                     : optBusTermina->isChecked() ? ModoBusqueda::Termina
                                                  : ModoBusqueda::Contiene;
    }
    return m;
}

void frmModificar::procesa_modificacion()
{
    if (!comprueba_acceso(2, windowTitle(), true))
        return;
    if (mensaje(QStringLiteral("¿Confirma el inicio del proceso?"), Icono::Pregunta, Botones::SiNo, windowTitle()) != Si)
        return;
    // Read once before the work starts, so the run and the column headings refer to the same
    // field.
    const Modificacion m = lee_modificacion();
    // Empties the list of the previous run, so old changes are not taken for the new ones while
    // this run works.
    modificados->pon({}, {});
    ListaModificada filas;
    QStringList cabeceras;
    bool bien = true;
    {
        // Lives until the end of this block, so it is gone before the finished list is put on
        // screen.
        servicios::PunteroEspera espera;
        try {
            auto d = db::shared();
            const QStringList todos = campos_tabla(*d, tabla);
            // value() gives an empty text if the table has fewer than two fields, where indexing
            // would be out of range.
            cabeceras = {todos.value(0), todos.value(1), m.campo + QStringLiteral(" (Antes)"), QStringLiteral("(Despues)")};
            pbModificar->setValue(0);
            pbModificar->show();
            // The namespace is needed: inside this class the bare name finds the member function,
            // which hides the free one that does the work.
            admin::procesa_modificacion(*d, m, filas, [this](int hechos, int total) {
                // 50 records of 200 give 25. A total of 0 gives 0 instead of a division by zero.
                pbModificar->setValue(total ? hechos * 100 / total : 0);
            });
        } catch (const std::exception &e) {
            bien = false;
            pbModificar->hide();
            // The rows collected before the error are still listed, under the same headings.
            modificados->pon(std::move(filas), cabeceras);
            error_general(e);
        }
    }
    pbModificar->hide();
    if (!bien)
        return;
    // Counted before the move on the next line, which leaves filas without dependable contents.
    const size_t cuantos = filas.size();
    modificados->pon(std::move(filas), cabeceras);
    // Four columns, one for each heading set above.
    for (int c = 0; c < 4; ++c)
        lvModificar->resizeColumnToContents(c);
    if (chkResumen->isChecked()) {
        etiCampo[5]->setText(tabla + QStringLiteral(" modificados: ") + QString::number(cuantos));
        etiCampo[5]->show();
    } else {
        etiCampo[5]->hide();
    }
    lvModificar->setFocus();
}

} // namespace admin
