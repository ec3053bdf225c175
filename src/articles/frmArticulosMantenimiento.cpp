// The stock and price grid window and its model.
#include "articles/frmArticulosMantenimiento.h"

#include "articles/frmCeldasArticulos.h"
#include "articles/precios_articulo.h"
#include "platform/db/database.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/busquedas_cajas.h"
#include "services/errores.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/ventanas/iconos.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace servicios;

namespace articulos {

namespace {

// Lists articles in a five-column grid, lets the user type over every column but the reference,
// and writes back only the changed cells. The window turns its radio buttons and boxes into a
// filter; the model reads the rows for that filter in pages and keeps, per row, flags for the
// cells edited. An accepted edit emits modificado, which raises the window's unsaved state. Saving
// passes the flagged rows to the write and lowers flags and state only when it did not throw. Keys
// and mouse hints arrive through an event filter on the whole application, removed on closing or
// destruction.
const char *const kCabeceras[] = {"Referencia", "Descripción", "Stock", "Precio 1", "PVP 1 con IVA"};
// Same order as kCabeceras. Divided by Twip they become pixels, so 1500 gives 100; the constructor
// widens a column whose header needs more.
const int kAnchos[] = {1500, 3000, 1000, 1200, 1200};   // twips
const QString kPregunta = QStringLiteral("Los artículos actuales han sufrido modificaciones. ¿Desea guardar los cambios?");
constexpr int Twip = 15;

} // namespace

ModeloRejillaStock::ModeloRejillaStock(QObject *parent) : QAbstractTableModel(parent) {}

// The reset leaves the model empty, then the first page is read at once. m_completa has to be
// false before fetchMore, otherwise canFetchMore refuses and nothing is listed.
void ModeloRejillaStock::carga(const std::shared_ptr<db::Database> &bd, const FiltroStock &filtro)
{
    beginResetModel();
    m_bd = bd;
    m_filtro = filtro;
    m_filas.clear();
    m_completa = false;
    endResetModel();
    fetchMore({});
}

// The connection and filter stay in place, so m_completa is set to true to keep the view from
// fetching the same selection again.
void ModeloRejillaStock::limpia()
{
    beginResetModel();
    m_filas.clear();
    m_completa = true;
    endResetModel();
}

int ModeloRejillaStock::rowCount(const QModelIndex &parent) const
{
    // There is always one data row, empty when nothing is listed.
    return parent.isValid() ? 0 : std::max<int>(1, int(m_filas.size()));
}

int ModeloRejillaStock::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 5; }

// Gives the text a cell shows, which is also what setData compares a typed text with to tell
// whether anything changed.
QString ModeloRejillaStock::texto(const Fila &f, int columna) const
{
    switch (columna) {
    case 0:
        return f.referencia;
    case 1:
        return f.descripcion;
    case 2:
        // A stock read as null stays blank until the user types one, so it can be told apart from
        // a stored zero.
        return f.stock_nulo && !f.cambia_stock ? QString() : formatea(QVariant(f.stock), 3);
    case 3:
        if (f.pvp1_nulo && !f.cambia_pvp1)
            return {};
        // A price typed in column 3 is formatted for the main currency; one read, or worked back
        // from column 4, is formatted without a currency type.
        return f.pvp1_tecleado ? formatea(como_importe(f.pvp1), int(G.MonedaPrincipal)) : formatea(como_importe(f.pvp1));
    case 4:
        // The price with VAT is not stored: it is worked out from pvp1 at each call. A null price
        // counts as 0 here, so column 3 can be blank while this column shows a figure.
        return formatea(como_importe(pvp_con_iva(f.pvp1, f.iva)), int(G.MonedaPrincipal));
    }
    return {};
}

QVariant ModeloRejillaStock::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return int((index.column() >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The placeholder row of an empty list has no Fila behind it, so it must be answered before
    // m_filas is indexed.
    if (size_t(index.row()) >= m_filas.size())
        return QString();
    return texto(m_filas[size_t(index.row())], index.column());
}

QVariant ModeloRejillaStock::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= 5)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(kCabeceras[section]);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags ModeloRejillaStock::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The reference stays read-only because paging and saving both identify the row by it. The
    // placeholder row has no article to edit.
    if (index.column() >= 1 && size_t(index.row()) < m_filas.size())
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloRejillaStock::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || size_t(index.row()) >= m_filas.size() || index.column() < 1)
        return false;
    Fila &f = m_filas[size_t(index.row())];
    const QString t = value.toString();
    // Leaving the box as it opened changes nothing; a figure the box cannot read is refused and the
    // cell keeps what it held.
    if (t == texto(f, index.column()))
        return false;
    // Quantities and prices are checked with the same decimals their boxes were opened with. The
    // description, column 1, takes any text.
    if (index.column() >= 2 && !figura_legible(t, index.column() == 2 ? decimales_cantidad_caja() : decimales_tipo(moneda_principal())))
        return false;
    switch (index.column()) {
    case 1:
        f.descripcion = t;
        f.cambia_descripcion = true;
        break;
    case 2:
        f.stock = redondea_a_doble(a_simple(t), decimales_tipo(3));
        f.cambia_stock = true;
        break;
    case 3:
        f.pvp1 = redondea_importe(importe_tecleado(t), int(G.MonedaPrincipal));
        f.pvp1_tecleado = true;
        f.cambia_pvp1 = true;
        break;
    case 4:
        // Only the price without VAT is held, so a price typed with VAT is rounded to the currency
        // first and then converted back. Clearing pvp1_tecleado makes column 3 show the result as
        // a derived price.
        f.pvp1 = pvp_sin_iva(redondea_importe(importe_tecleado(t), int(G.MonedaPrincipal)), f.iva);
        f.pvp1_tecleado = false;
        f.cambia_pvp1 = true;
        break;
    }
    // A price typed in column 3 or 4 alters both cells, so the whole editable part of the row is
    // announced as changed.
    emit dataChanged(index.siblingAtColumn(1), index.siblingAtColumn(4));
    emit modificado();
    return true;
}

// m_completa starts as true and m_bd as null, so a model that has not been loaded fetches nothing.
bool ModeloRejillaStock::canFetchMore(const QModelIndex &parent) const { return !parent.isValid() && !m_completa && m_bd; }

// Each page continues after the last reference listed instead of at a row count. The view calls
// this again whenever it needs more rows.
void ModeloRejillaStock::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const std::optional<QString> despues = m_filas.empty() ? std::nullopt : std::optional<QString>(m_filas.back().referencia);
    std::vector<FilaStock> pagina;
    try {
        pagina = lee_pagina_stock(m_bd, m_filtro, despues, Pagina);
    } catch (const db::Error &e) {
        // Marking the list complete stops the view from asking again, and the error from showing
        // again, at each scroll. The rows already read stay; carga makes a fresh attempt.
        m_completa = true;
        error_general(e);
        return;
    }
    // A page shorter than 200 is the last one. With exactly 400 articles a third read is needed:
    // it comes back empty, ends the list here and leaves through the check below.
    if (int(pagina.size()) < Pagina)
        m_completa = true;
    if (pagina.empty())
        return;
    const int antes = int(m_filas.size());
    // The empty row shown while nothing was listed becomes the first article.
    if (antes == 0) {
        // rowCount already reports 1 for the empty list, so announcing 200 inserted rows would
        // make the view count 201 where there are 200. A reset makes it count afresh.
        beginResetModel();
    } else {
        beginInsertRows({}, antes, antes + int(pagina.size()) - 1);
    }
    for (FilaStock &p : pagina) {
        Fila &f = m_filas.emplace_back();
        f.referencia = std::move(p.referencia);
        f.descripcion = std::move(p.descripcion);
        f.stock_nulo = !p.stock;
        // Both start from the same figure: stock changes as the user types, while stock_leido
        // stays as the base for working out the difference.
        f.stock = f.stock_leido = p.stock.value_or(0.0);
        f.pvp1_nulo = !p.pvp1;
        f.pvp1 = p.pvp1.value_or(0.0);
        f.iva = p.iva;
    }
    if (antes == 0)
        endResetModel();
    else
        endInsertRows();
}

// Walks all rows fetched so far and copies, for each edited one, just the fields whose flag is up,
// so untouched fields are not sent for writing.
std::vector<CambioStock> ModeloRejillaStock::cambios() const
{
    std::vector<CambioStock> r;
    for (const Fila &f : m_filas) {
        if (!f.cambia_descripcion && !f.cambia_stock && !f.cambia_pvp1)
            continue;
        CambioStock c;
        c.referencia = f.referencia;
        if (f.cambia_descripcion)
            c.descripcion = f.descripcion;
        if (f.cambia_stock) {
            // The new stock travels with the figure it was typed over. A stock listed as 10 and
            // typed as 12 goes out as 12 and 10, a movement of +2.
            c.stock = f.stock;
            c.stock_leido = f.stock_leido;
        }
        if (f.cambia_pvp1)
            c.pvp1 = f.pvp1;
        r.push_back(std::move(c));
    }
    return r;
}

// Must run only after a write that succeeded, since it drops the flags that cambios relies on.
void ModeloRejillaStock::escritos()
{
    for (Fila &f : m_filas) {
        if (f.cambia_stock) {
            // The base moves to what was just saved. After 10 became 12, a later edit to 15 must
            // count as +3; with the old base it would count as +5.
            f.stock_leido = f.stock;
            // Without this, a cell that was listed empty would go blank again as soon as
            // cambia_stock is cleared, because texto hides a null stock that is not edited.
            f.stock_nulo = false;
        }
        if (f.cambia_pvp1)
            f.pvp1_nulo = false;
        f.cambia_descripcion = f.cambia_stock = f.cambia_pvp1 = false;
    }
}

bool ModeloRejillaStock::hay_cambios() const { return !cambios().empty(); }

// The save is handed to m_cambios as a callback, which runs from its toolbar button and from its
// question on closing. Nothing calls it during construction.
frmArticulosMantenimiento::frmArticulosMantenimiento(QWidget *parent)
    : Ventana(parent), m_cambios(this, kPregunta, [this] { return guardar(); })
{
    setObjectName(QStringLiteral("frmArticulosMantenimiento"));
    setWindowTitle(QStringLiteral("Mantenimiento de Stock y Precios de Artículos"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // In pixels this is 559 by 470.
    resize(8385 / Twip, 7050 / Twip);

    optTodos = new QRadioButton(QStringLiteral("&Todos los Artículos"), this);
    optSeleccion = new QRadioButton(QStringLiteral("&Selección de Artículos"), this);
    optBusqueda = new QRadioButton(QStringLiteral("&Busqueda de Artículos"), this);
    optTodos->setChecked(true);

    frameSeleccion = new QGroupBox(this);
    comCampoSeleccion = new QComboBox(frameSeleccion);
    for (QLineEdit *&t : texSeleccion) {
        t = new QLineEdit(frameSeleccion);
        t->setMaxLength(13);
        selecciona_al_entrar(t);
    }
    auto *rango = new QGridLayout(frameSeleccion);
    rango->addWidget(comCampoSeleccion, 0, 0, 1, 4);
    etiCampo[0] = new QLabel(QStringLiteral("Desde:"), frameSeleccion);
    etiCampo[1] = new QLabel(QStringLiteral("Hasta:"), frameSeleccion);
    rango->addWidget(etiCampo[0], 1, 0);
    rango->addWidget(texSeleccion[0], 1, 1);
    rango->addWidget(etiCampo[1], 1, 2);
    rango->addWidget(texSeleccion[1], 1, 3);

    frameBusqueda = new QGroupBox(this);
    comCampoBusqueda = new QComboBox(frameBusqueda);
    // Radio buttons exclude one another within the same parent. These three belong to
    // frameBusqueda, so choosing among them does not disturb the three mode buttons, whose parent
    // is the window.
    optBusEmpieza = new QRadioButton(QStringLiteral("&Empieza por"), frameBusqueda);
    optBusContiene = new QRadioButton(QStringLiteral("&Contiene"), frameBusqueda);
    optBusTermina = new QRadioButton(QStringLiteral("&Termina por"), frameBusqueda);
    optBusContiene->setChecked(true);
    texBusqueda = new QLineEdit(frameBusqueda);
    texBusqueda->setMaxLength(13);
    selecciona_al_entrar(texBusqueda);
    auto *busca = new QGridLayout(frameBusqueda);
    busca->addWidget(comCampoBusqueda, 0, 0, 1, 3);
    busca->addWidget(optBusEmpieza, 1, 0);
    busca->addWidget(optBusContiene, 1, 1);
    busca->addWidget(optBusTermina, 1, 2);
    busca->addWidget(texBusqueda, 2, 0, 1, 3);

    toolLista = new QToolBar(this);
    toolLista->setOrientation(Qt::Vertical);
    toolLista->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *actualizar = toolLista->addAction(icono_comando(QStringLiteral("view-refresh")), QStringLiteral("F5 Actualizar"));
    actualizar->setToolTip(QStringLiteral("Actualiza Lista de Artíuclos (F5)"));
    connect(actualizar, &QAction::triggered, this, &frmArticulosMantenimiento::carga_articulos);
    QAction *limpia = toolLista->addAction(icono_comando(QStringLiteral("edit-clear")), QStringLiteral("F10 Limpiar"));
    limpia->setToolTip(QStringLiteral("Limpia Lista de Artículos"));
    connect(limpia, &QAction::triggered, this, &frmArticulosMantenimiento::limpiar);

    modelo = new ModeloRejillaStock(this);
    gridArticulos = new QTableView(this);
    gridArticulos->setObjectName(QStringLiteral("gridArticulos"));
    gridArticulos->setModel(modelo);
    gridArticulos->verticalHeader()->hide();
    gridArticulos->verticalHeader()->setDefaultSectionSize(gridArticulos->fontMetrics().height() + 6);
    gridArticulos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the next control; the arrows move between its cells.
    gridArticulos->setTabKeyNavigation(false);
    gridArticulos->setSelectionBehavior(QAbstractItemView::SelectItems);
    gridArticulos->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    for (int c = 0; c < 5; ++c)
        // A header is never cut short.
        gridArticulos->setColumnWidth(c, std::max(kAnchos[c] / Twip,
                                                  gridArticulos->fontMetrics().horizontalAdvance(QString::fromUtf8(kCabeceras[c])) + 16));
    auto *delegado = m_delegado = new DelegadoCeldasArticulos(gridArticulos);
    delegado->columna(1, 40);
    // A figure's box takes the largest amount with its thousands points.
    delegado->columna(2, LargoImporte, decimales_cantidad_caja);
    // The decimals go in as a function, so they are worked out from the main currency when needed
    // and not fixed when the grid is built.
    for (int c = 3; c <= 4; ++c)
        delegado->columna(c, LargoImporte, [] { return decimales_tipo(moneda_principal()); });
    gridArticulos->setItemDelegate(delegado);
    // Enter commits and moves one column right (not past the last one).
    connect(delegado, &DelegadoCeldasArticulos::intro, this, [this](const QModelIndex &celda) {
        if (celda.column() < 4)
            gridArticulos->setCurrentIndex(celda.siblingAtColumn(celda.column() + 1));
    });
    connect(modelo, &ModeloRejillaStock::modificado, this, [this] { m_cambios.marca_modificado(); });

    // Creates the save and cancel buttons that m_cambios switches on and off, so it has to come
    // before marca_sin_cambios below.
    const CambiosRejilla::Barra barra = m_cambios.barra([this] { cancelar(); }, true);
    toolFichero = barra.barra;
    botonGuardar = barra.guardar;
    botonCancelar = barra.cancelar;

    auto *opciones = new QGridLayout;
    opciones->addWidget(optTodos, 0, 0);
    opciones->addWidget(optSeleccion, 1, 0);
    opciones->addWidget(frameSeleccion, 2, 0);
    opciones->addWidget(optBusqueda, 0, 1);
    opciones->addWidget(frameBusqueda, 1, 1, 2, 1);
    opciones->addWidget(toolLista, 0, 2, 3, 1);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(opciones);
    todo->addWidget(gridArticulos, 1);
    todo->addWidget(toolFichero);

    connect(optTodos, &QRadioButton::toggled, this, &frmArticulosMantenimiento::elige_modo);
    connect(optSeleccion, &QRadioButton::toggled, this, &frmArticulosMantenimiento::elige_modo);
    connect(optBusqueda, &QRadioButton::toggled, this, &frmArticulosMantenimiento::elige_modo);
    // Uses clicked and not toggled, so the focus jumps to the field list when the user picks the
    // mode but not when code checks the button.
    connect(optSeleccion, &QRadioButton::clicked, comCampoSeleccion, [this] { comCampoSeleccion->setFocus(); });
    connect(optBusqueda, &QRadioButton::clicked, comCampoBusqueda, [this] { comCampoBusqueda->setFocus(); });
    // optTodos was checked before the toggled signals were connected, so elige_modo has not run
    // yet and both panels are disabled by hand.
    frameSeleccion->setEnabled(false);
    frameBusqueda->setEnabled(false);

    try {
        if (auto bd = G.BaseDatos()) {
            llena_campos_tabla(comCampoSeleccion, *bd, QStringLiteral("Articulos"));
            llena_campos_tabla(comCampoBusqueda, *bd, QStringLiteral("Articulos"));
        }
    } catch (const db::Error &e) {
        error_general(e);
    }
    comCampoSeleccion->setCurrentIndex(0);
    // The search starts on the second field when there is one, the range on the first. If the
    // fields could not be read, the boxes are empty and the window still opens.
    comCampoBusqueda->setCurrentIndex(comCampoBusqueda->count() > 1 ? 1 : 0);
    m_cambios.marca_sin_cambios();
    // The hints follow the mouse, also where no button is pressed.
    for (QWidget *w : std::initializer_list<QWidget *>{this, gridArticulos, gridArticulos->viewport(), etiCampo[0], etiCampo[1],
                                                        toolLista, toolFichero})
        w->setMouseTracking(true);
    for (QToolBar *barra : {toolLista, toolFichero})
        for (QAction *a : barra->actions())
            if (QWidget *b = barra->widgetForAction(a))
                b->setMouseTracking(true);
    // On the application the filter sees a key before the focused widget does, whichever control
    // has the focus. It also receives events of other windows, so eventFilter has to sort them
    // out.
    qApp->installEventFilter(this);
    gridArticulos->setFocus();
}

// Covers a window destroyed without going through closeEvent. Removing a filter that is already
// gone has no effect.
frmArticulosMantenimiento::~frmArticulosMantenimiento() { qApp->removeEventFilter(this); }

bool frmArticulosMantenimiento::editando() const { return m_delegado->editando(); }

// Connected to toggled of all three buttons, so one change of mode calls it twice, for the button
// released and for the one checked. It reads the buttons' state instead of the signal's argument,
// so the last call settles the panels.
void frmArticulosMantenimiento::elige_modo()
{
    // "Todos" leaves the search panel as it was; each of the other two enables its own panel.
    if (optSeleccion->isChecked()) {
        frameSeleccion->setEnabled(true);
        frameBusqueda->setEnabled(false);
    } else if (optBusqueda->isChecked()) {
        frameBusqueda->setEnabled(true);
        frameSeleccion->setEnabled(false);
    } else {
        frameSeleccion->setEnabled(false);
    }
}

void frmArticulosMantenimiento::carga_articulos()
{
    // Taking the focus out of an open cell editor makes it commit its text, so this happens before
    // the old rows are replaced.
    gridArticulos->setFocus();
    SeleccionStock s;
    // When neither of these two is checked, s keeps its default values.
    if (optSeleccion->isChecked()) {
        s.modo = ModoSeleccion::Rango;
        s.campo = comCampoSeleccion->currentText();
        s.desde = texSeleccion[0]->text();
        s.hasta = texSeleccion[1]->text();
    } else if (optBusqueda->isChecked()) {
        s.modo = ModoSeleccion::Busqueda;
        s.campo = comCampoBusqueda->currentText();
        s.texto = texBusqueda->text();
        s.busqueda = optBusEmpieza->isChecked() ? TipoBusqueda::Empieza
                     : optBusTermina->isChecked() ? TipoBusqueda::Termina
                                                  : TipoBusqueda::Contiene;
    }
    const auto bd = G.BaseDatos();
    // Without a connection the list stays as it was.
    if (!bd)
        return;
    FiltroStock f;
    try {
        f = filtro_seleccion(*bd, s);
    } catch (const db::Error &e) {
        // The rows on screen belong to an earlier selection, so they are removed instead of being
        // left under options they do not match.
        modelo->limpia();
        error_general(e);
        return;
    }
    modelo->carga(bd, f);
    // The reset dropped the current cell. Row 0 exists even when nothing was found, thanks to the
    // placeholder row, so this index is valid in both cases.
    gridArticulos->setCurrentIndex(modelo->index(0, 0));
}

void frmArticulosMantenimiento::limpiar()
{
    modelo->limpia();
    gridArticulos->setCurrentIndex(modelo->index(0, 0));
}

// True means there is nothing left to save, including when nothing was modified. CambiosRejilla
// uses the result to decide whether the window may close.
bool frmArticulosMantenimiento::guardar()
{
    if (!m_cambios.modificado())
        return true;
    // An editor still open gives its text to its cell first.
    if (m_delegado->editando()) {
        const QModelIndex actual = gridArticulos->currentIndex();
        // Moving the current cell away makes the view commit and close the editor; moving it back
        // keeps the cursor in place. This must precede the call to cambios, or the text still in
        // the box would be left out.
        gridArticulos->setCurrentIndex(QModelIndex());
        gridArticulos->setCurrentIndex(actual);
    }
    std::vector<QString> perdidos;
    try {
        perdidos = guarda_cambios_stock(G.BaseDatos(), modelo->cambios());
    } catch (const db::Error &e) {
        // Nothing was written: the edits and the flag stay for another try.
        error_general(e);
        return false;
    }
    // Reached only when the write did not throw. Clearing the row flags keeps the next save from
    // sending the same changes again.
    modelo->escritos();
    m_cambios.marca_sin_cambios();
    // Articles that have disappeared are reported but do not count as a failed save: the function
    // still returns true.
    if (!perdidos.empty()) {
        QStringList r;
        for (const QString &p : perdidos)
            r << p;
        mensaje(QStringLiteral("Estos artículos ya no existen y no se han guardado: %1.").arg(r.join(QStringLiteral(", "))),
                Icono::Exclamacion, Botones::Aceptar, windowTitle());
    }
    return true;
}

// Reloads using the options as they stand now, which may differ from those that produced the
// current list. The state is cleared after the load because an open editor commits when it loses
// the focus and would raise the flag again.
void frmArticulosMantenimiento::cancelar()
{
    carga_articulos();
    m_cambios.marca_sin_cambios();
}

void frmArticulosMantenimiento::closeEvent(QCloseEvent *e)
{
    if (!m_cambios.deja_cerrar()) {
        e->ignore();
        return;
    }
    // From here on the closed window no longer looks at the application's events, even if the
    // object lives on.
    qApp->removeEventFilter(this);
    Ventana::closeEvent(e);
}

// Returns true when the key has been used up, which keeps it from the focused widget. As this runs
// first, Ctrl+C cancels the edits even with the cursor in a text box.
bool frmArticulosMantenimiento::tecla(QKeyEvent *k)
{
    // Keeps just Shift, Ctrl and Alt. The keypad modifier is dropped, so Enter on the numeric
    // keypad counts as a key without modifiers.
    const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (m == Qt::NoModifier && k->key() == Qt::Key_F5) {
        carga_articulos();
        return true;
    }
    if (m == Qt::NoModifier && k->key() == Qt::Key_F10) {
        limpiar();
        return true;
    }
    if (m == Qt::ControlModifier) {
        switch (k->key()) {
        case Qt::Key_G:
            guardar();
            return true;
        case Qt::Key_C:
            cancelar();
            return true;
        case Qt::Key_S:
            salir();
            return true;
        }
    }
    if (m != Qt::NoModifier)
        return false;
    QWidget *w = qobject_cast<QWidget *>(QApplication::focusWidget());
    const bool intro = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool esc = k->key() == Qt::Key_Escape;
    // Enter in the last box of either panel starts the listing instead of moving on.
    if (intro && (w == texSeleccion[1] || w == texBusqueda)) {
        carga_articulos();
        return true;
    }
    // Esc is swallowed in the search box: neither the focus nor the text changes.
    if (esc && w == texBusqueda)
        return true;
    if ((intro || esc) && (w == comCampoSeleccion || w == comCampoBusqueda || w == texSeleccion[0] || (esc && w == texSeleccion[1]))) {
        // Enter goes to the next control and Esc to the previous one, since intro is false for
        // Esc. The upper range box comes here only for Esc; its Enter was handled above.
        focusNextPrevChild(intro);
        return true;
    }
    return false;
}

void frmArticulosMantenimiento::pista_raton(QWidget *w, const QPointF &global)
{
    // By the pointer's place, so the copies of the event that climb to the parents agree; on the
    // bar by the button's place, the separators included.
    const QPoint p = toolFichero->mapFromGlobal(global.toPoint());
    if (toolFichero->rect().contains(p)) {
        // Positions start at 1 and follow the order in which CambiosRejilla::barra adds its items:
        // separator 1, save 2, cancel 3, separator 4, help 5, exit 6. A change of order there has
        // to be repeated in these cases.
        switch (boton_en_posicion(toolFichero, p.x())) {
        case 2:
            escribe_mensaje(QStringLiteral("Guarda los datos del articulo actual en disco."));
            return;
        case 3:
            escribe_mensaje(QStringLiteral("Cancela el proceso de añadir o modificar un articulo "));
            return;
        case 5:
            escribe_mensaje(QStringLiteral("Ayuda."));
            return;
        case 6:
            escribe_mensaje(QStringLiteral("Cierra esta ventana."));
            return;
        default:
            escribe_mensaje(QString());
            return;
        }
    }
    // Over any other widget, such as the filter boxes, the message is left as it is.
    if (w == this || w == gridArticulos || w == gridArticulos->viewport() || w == etiCampo[0] || w == etiCampo[1] ||
        w == toolLista || w->parentWidget() == toolLista)
        limpia_mensaje();
}

// Mouse moves are only observed and carry on to their widget. A key press stops here when tecla
// has used it.
bool frmArticulosMantenimiento::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseMove && o->isWidgetType() && isVisible())
        pista_raton(static_cast<QWidget *>(o), static_cast<QMouseEvent *>(e)->globalPosition());
    if (e->type() == QEvent::KeyPress && isVisible()) {
        auto *w = qobject_cast<QWidget *>(o);
        // Limits the shortcuts to this window and the controls inside it. isAncestorOf does not
        // cross into another window, so a message box opened on top keeps its own keys.
        if (w && (w == this || isAncestorOf(w)) && tecla(static_cast<QKeyEvent *>(e)))
            return true;
    }
    return Ventana::eventFilter(o, e);
}

} // namespace articulos
