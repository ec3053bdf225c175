// The report lists, on their items or on a model of their own, and the frame of the listing and
// analysis windows.
#include "reports/ventanas/ventana_listados.h"

#include "reports/ventanas/impresoras_ventana.h"
#include "services/ventanas/listas.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/columnas_busqueda.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/ventanas/iconos.h"
#include "services/puntero_espera.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHoverEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <vector>

using namespace servicios;

namespace informes {

namespace {

// A cell without an alignment of its own takes its column's, from the header: the rows of a long
// list then carry none.
class AlineacionColumna : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base fills the option first, then the column's alignment is put in only if the cell has
    // none. Only the horizontal part of the header's value is used and the text is always centred
    // vertically; a header without alignment reads as 0 and gives no horizontal flag.
    void initStyleOption(QStyleOptionViewItem *opcion, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcion, indice);
        if (indice.data(Qt::TextAlignmentRole).isValid())
            return;
        const int a = indice.model()->headerData(indice.column(), Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        opcion->displayAlignment = (Qt::Alignment(a) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    }
};

// A report list that paints a row as selected from one look-up of the row: the selection model
// would look each cell up among every selected range, and a list of many subtotals has as many.
template <class Vista>
class ListaPintada : public Vista {
public:
    using Vista::Vista;

protected:
    // Notes the index under the pointer for drawRow, which has to work out the hover itself. The
    // event still goes on to the base, which does its own hover handling.
    bool viewportEvent(QEvent *e) override
    {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverMove)
            m_encima = this->indexAt(static_cast<QHoverEvent *>(e)->position().toPoint());
        else if (e->type() == QEvent::HoverLeave || e->type() == QEvent::Leave)
            m_encima = QPersistentModelIndex();
        return Vista::viewportEvent(e);
    }

    // The row's cells left to right as the view draws a flat row: the row's background, then
    // the cell by its delegate, selected, focused and under the pointer as the row is.
    void drawRow(QPainter *pintor, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override
    {
        // Asked once here and used for all the cells of the row.
        const bool seleccionada = fila_seleccionada(this, indice);
        const QModelIndex actual = this->currentIndex();
        const bool foco = this->hasFocus();
        // The row and the parent are compared, not the column, so the whole row lights up under
        // the pointer.
        const bool encima = m_encima.isValid() && m_encima.row() == indice.row() && m_encima.parent() == indice.parent();
        const QStyle::State estado = opcion.state;
        const QHeaderView *h = this->header();
        // Logical columns in visual order, without the hidden ones, so that dragged headers are
        // respected and the first and last cells shown are known.
        std::vector<int> columnas;
        for (int v = 0; v < h->count(); ++v)
            if (const int c = h->logicalIndex(v); !h->isSectionHidden(c))
                columnas.push_back(c);
        const int primera_x = opcion.rect.left(), ultima_x = this->viewport()->width();
        for (size_t k = 0; k < columnas.size(); ++k) {
            const int c = columnas[k];
            const int x = h->sectionViewportPosition(c), ancho = h->sectionSize(c);
            // Columns scrolled out of sight are skipped only now, after the list is complete, so
            // that k still tells a cell's true place among the shown columns.
            if (x + ancho < primera_x || x > ultima_x)
                continue;
            const QModelIndex celda = indice.sibling(indice.row(), c);
            if (!celda.isValid())
                continue;
            // A fresh copy for each cell, so that flags and palette set for one do not carry over
            // to the next.
            QStyleOptionViewItem o = opcion;
            o.state = estado;
            o.rect = QRect(x, opcion.rect.y(), ancho, opcion.rect.height());
            // Styles use the position to draw the ends of a row: with three shown columns they are
            // Beginning, Middle and End, and a lone column is OnlyOne.
            o.viewItemPosition = columnas.size() == 1          ? QStyleOptionViewItem::OnlyOne
                                 : k == 0                      ? QStyleOptionViewItem::Beginning
                                 : k + 1 == columnas.size()    ? QStyleOptionViewItem::End
                                                               : QStyleOptionViewItem::Middle;
            if (seleccionada && (celda.flags() & Qt::ItemIsSelectable))
                o.state |= QStyle::State_Selected;
            if (foco && celda == actual)
                o.state |= QStyle::State_HasFocus;
            o.state.setFlag(QStyle::State_MouseOver, encima);
            // The palette group has to follow the state, or a disabled cell or one in an inactive
            // window would be painted in active colours.
            if (o.state & QStyle::State_Enabled) {
                if (!(celda.flags() & Qt::ItemIsEnabled)) {
                    o.state &= ~QStyle::State_Enabled;
                    o.palette.setCurrentColorGroup(QPalette::Disabled);
                } else {
                    o.palette.setCurrentColorGroup(o.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive);
                }
            }
            // The row panel is drawn with one flag less, Selected on the tree column and MouseOver
            // on the others. The delegate then paints the cell over it with the full state in o.
            QStyleOptionViewItem fondo = o;
            fondo.state &= c == this->treePosition() ? ~QStyle::State_Selected : ~QStyle::State_MouseOver;
            this->style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &fondo, pintor, this);
            this->itemDelegateForIndex(celda)->paint(pintor, o, celda);
        }
    }

private:
    // Persistent, so that it follows its row through a sort and becomes invalid when the row goes.
    QPersistentModelIndex m_encima;
};

using ListaInforme = ListaPintada<QTreeWidget>;

// The selection of a list on a report model, kept as the rows' marks. It takes the commands a
// selection model takes, with their meaning: Clear empties it; a command without Current first
// makes the selection being extended part of it; one with Current first puts back the rows the
// last one changed, as they were; then its rows are selected, deselected or toggled, and are the
// selection being extended.
class SeleccionMarcas : public QItemSelectionModel {
public:
    SeleccionMarcas(ModeloInforme *modelo, QObject *padre) : QItemSelectionModel(modelo, padre), m_modelo(modelo) {}

    // Passed to the range version, so that marks are changed in one place only.
    void select(const QModelIndex &indice, SelectionFlags orden) override { select(QItemSelection(indice, indice), orden); }

    // The base's select is not called: the marks in the model are the selection, and the base's
    // own ranges stay empty. Code that needs to know whether a row is selected must therefore ask
    // the marks.
    void select(const QItemSelection &seleccion, SelectionFlags orden) override
    {
        if (orden == NoUpdate)
            return;
        // Starts as an empty range, first above last. suma widens it with each change, and if
        // nothing changes it stays empty and marcas_cambiadas sends no signal.
        std::pair<int, int> cambio{std::numeric_limits<int>::max(), -1};
        auto suma = [&cambio](std::pair<int, int> c) {
            cambio = {std::min(cambio.first, c.first), std::max(cambio.second, c.second)};
        };
        const bool cambia = orden & (Select | Deselect | Toggle);
        // Three ways to treat the selection being extended: Clear drops it with all marks, a
        // command without Current makes it final by forgetting the old marks, and one with Current
        // undoes it. If a drag with Current went over rows 2 to 5 and comes back to 4, repone
        // first returns 2 to 5 to their former marks, then 2 to 4 are marked, so row 5 is as it
        // was before the drag.
        if (orden & Clear) {
            suma(m_modelo->quita_marcas());
            m_actual.clear();
        } else if (!(orden & Current)) {
            m_actual.clear();
        } else if (cambia) {
            suma(m_modelo->repone(m_actual));
            m_actual.clear();
        }
        if (cambia) {
            // Deselect is tested before Toggle and Toggle before Select, which settles a command
            // that carries more than one.
            const ModeloInforme::Marca como = orden & Deselect ? ModeloInforme::Marca::Quita
                                              : orden & Toggle ? ModeloInforme::Marca::Invierte
                                                               : ModeloInforme::Marca::Pon;
            for (const auto &[primera, ultima] : tramos(seleccion)) {
                // The marks are saved before they change. m_actual is empty at this point in every
                // branch that gets here, and tramos gives each row once, so each row is saved with
                // its true former mark.
                const auto antes = m_modelo->marcas_de(primera, ultima);
                m_actual.insert(m_actual.end(), antes.begin(), antes.end());
                suma(m_modelo->marca(primera, ultima, como));
            }
        }
        // A single notice for the whole command, covering the removed, restored and new marks
        // together.
        m_modelo->marcas_cambiadas(cambio);
    }

    void clear() override
    {
        // The marks go first, with their repaint; the base call at the end then drops the current
        // index too.
        m_modelo->marcas_cambiadas(m_modelo->quita_marcas());
        m_actual.clear();
        QItemSelectionModel::clear();
    }

    // A new set of rows brings its own marks.
    void reset() override
    {
        // The saved marks carry row numbers of the old set and must not be put back on the new
        // rows.
        m_actual.clear();
        const QSignalBlocker b(this);
        // The base version is named outright: the clear of this class would wipe the marks that
        // pon_filas has just set. The signals are blocked because a reset already makes the views
        // start afresh.
        QItemSelectionModel::clear();
    }

private:
    // The rows of the selection, whole, each once.
    std::vector<std::pair<int, int>> tramos(const QItemSelection &seleccion) const
    {
        std::vector<std::pair<int, int>> t;
        // Columns are ignored, as a selected cell stands for its row. Ranges that are invalid, of
        // another model or below a parent are left out.
        for (const QItemSelectionRange &r : seleccion)
            if (r.isValid() && r.model() == m_modelo && !r.parent().isValid())
                t.emplace_back(r.top(), r.bottom());
        // Sorted so that one pass can join runs that overlap or touch: (5,7), (2,4), (6,9) become
        // (2,4), (5,7), (6,9) and then the single run (2,9). Without this a row in two ranges
        // would be toggled twice and end as it began.
        std::sort(t.begin(), t.end());
        std::vector<std::pair<int, int>> unidos;
        for (const auto &p : t) {
            if (!unidos.empty() && p.first <= unidos.back().second + 1)
                unidos.back().second = std::max(unidos.back().second, p.second);
            else
                unidos.push_back(p);
        }
        return unidos;
    }

    ModeloInforme *m_modelo;
    std::vector<ModeloInforme::MarcaGuardada> m_actual;   // the rows of the selection being extended, as they were
};

// A report list on a report model. The view's own choice of command reads its selection model
// where a pressed or released row is selected; here the row's mark answers.
class VistaInforme : public ListaPintada<QTreeView> {
public:
    VistaInforme(ModeloInforme *modelo, QWidget *padre) : ListaPintada<QTreeView>(padre), m_modelo(modelo)
    {
        // The view takes over the model, which is deleted with it; the caller must not share it
        // with a view that lives longer.
        modelo->setParent(this);
        setModel(modelo);
        // setModel installs a selection model of its own, so ours can only go in afterwards.
        // setSelectionModel does not delete the one it replaces, hence the delete, which must wait
        // until the view no longer uses it.
        QItemSelectionModel *anterior = selectionModel();
        setSelectionModel(new SeleccionMarcas(modelo, this));
        delete anterior;
    }

protected:
    // Starts from the view's own command and corrects it where that depends on whether the row is
    // selected, since the base's ranges are empty here and only the marks know.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &indice, const QEvent *e) const override
    {
        QItemSelectionModel::SelectionFlags orden = ListaPintada<QTreeView>::selectionCommand(indice, e);
        // Without an event, or in another selection mode, the view's choice stands.
        if (!e || selectionMode() != ExtendedSelection)
            return orden;
        const Qt::KeyboardModifiers teclas =
            e->isInputEvent() ? static_cast<const QInputEvent *>(e)->modifiers() : Qt::KeyboardModifiers();
        const bool libre = !(teclas & (Qt::ShiftModifier | Qt::ControlModifier));
        const bool marcada = indice.isValid() && m_modelo->marcada(indice.row());
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (libre && marcada)   // a press on a selected row selects it alone on release
                return QItemSelectionModel::NoUpdate;
            if (orden & QItemSelectionModel::Toggle) {   // a drag with Ctrl goes the pressed row's way
                m_arrastre = marcada ? QItemSelectionModel::Deselect : QItemSelectionModel::Select;
                return (orden & ~QItemSelectionModel::Toggle) | m_arrastre;
            }
            break;
        case QEvent::MouseMove:
            // The moves of a Ctrl drag keep the direction fixed at the press: starting on a
            // selected row 3 and dragging to 6 deselects 3 to 6, whatever each row was before.
            if ((orden & QItemSelectionModel::Toggle) && m_arrastre != QItemSelectionModel::NoUpdate)
                return (orden & ~QItemSelectionModel::Toggle) | m_arrastre;
            break;
        case QEvent::MouseButtonRelease:
            // The other half of a plain press on a selected row. The row is left as the only one
            // selected if the button comes up on the cell where it went down, no drag selection
            // took place and it was not the right button, so a context click keeps a multiple
            // selection.
            if (orden == QItemSelectionModel::NoUpdate && libre && marcada && indice == m_pulsada &&
                state() != DragSelectingState && !(static_cast<const QMouseEvent *>(e)->button() & Qt::RightButton))
                return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
            break;
        default:
            break;
        }
        return orden;
    }

    // Marks changed: the rows are repainted, their sizes stay. The view's own handling walks every
    // row and cell of the range, and a click clears the marks of a whole list.
    void dataChanged(const QModelIndex &primera, const QModelIndex &ultima, const QList<int> &roles) override
    {
        // Only a notice with exactly this role, as marcas_cambiadas sends, takes the short way;
        // any other change goes to the base.
        if (roles.size() == 1 && roles.front() == RolSeleccionada) {
            viewport()->update();
            return;
        }
        ListaPintada<QTreeView>::dataChanged(primera, ultima, roles);
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        // Kept for the release, which compares it with the cell under the pointer then.
        m_pulsada = indexAt(e->position().toPoint());
        ListaPintada<QTreeView>::mousePressEvent(e);
    }

    void mouseReleaseEvent(QMouseEvent *e) override
    {
        ListaPintada<QTreeView>::mouseReleaseEvent(e);
        // The drag is over: the moves of a later one must not take its direction.
        m_arrastre = QItemSelectionModel::NoUpdate;
    }

private:
    // Owned through the parent set in the constructor; this is only a typed pointer to it.
    ModeloInforme *m_modelo;
    QPersistentModelIndex m_pulsada;
    // Mutable because selectionCommand is const in the base class and yet has to remember the
    // direction from the press to the moves.
    mutable QItemSelectionModel::SelectionFlags m_arrastre = QItemSelectionModel::NoUpdate;
};

// The list's common settings: a flat list in "Courier New" 9 pt, several rows selectable at once.
void prepara_lista(QTreeView *l, const QString &nombre)
{
    // setItemDelegate does not take ownership, so the list is also made the delegate's parent.
    l->setItemDelegate(new AlineacionColumna(l));
    l->setObjectName(nombre);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->header()->setStretchLastSection(false);
    l->header()->setSectionsClickable(true);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(9);
    l->setFont(f);
}

// A click on a header of a list on a report model, as on the other report lists: the other
// columns lose their picture, the clicked one sorts ascending, or descending when it showed
// ascending, and shows its direction.
void ordena_vista(QTreeView *l, ModeloInforme *m, int columna)
{
    // Picture 1 means ascending, so repeated clicks on one header give ascending, descending,
    // ascending; a column with no picture or with 2 starts ascending.
    ordena_columna(l, m, columna, m->imagen(columna) == 1);
}

} // namespace

// Sets the pictures and the header's indicator and then sorts. The direction is given by the
// caller, so code can also ask for an order without a click.
void ordena_columna(QTreeView *l, ModeloInforme *m, int columna, bool descendente)
{
    // Only one column may show a direction, as ordena_vista reads the picture to choose the next
    // one.
    for (int c = 0; c < m->columnCount(); ++c)
        if (c != columna)
            m->pon_imagen(c, 0, QIcon());
    m->pon_imagen(columna, descendente ? 2 : 1, l->style()->standardIcon(descendente ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp));
    l->header()->setSortIndicatorShown(true);
    {
        // Keeps the header from announcing the new indicator, so nothing connected to that signal
        // acts on it; the sort is done by the call below.
        const QSignalBlocker b(l->header());
        l->header()->setSortIndicator(columna, descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    m->ordena(columna, descendente);
}

// The texts are composed the first time they are asked for and then kept, so rows that are never
// shown, sorted or printed cost no composing.
const QStringList &FilaInforme::textos() const
{
    if (!m_compuesta) {
        m_textos = compone();
        m_compuesta = true;
    }
    return m_textos;
}

QVariant FilaInforme::data(int columna, int rol) const
{
    // The call to textos in the condition also composes the texts, so m_textos is filled by the
    // time it is read. Other roles, and columns beyond the texts, go to the base row.
    if ((rol == Qt::DisplayRole || rol == Qt::EditRole) && columna >= 0 && columna < textos().size())
        return m_textos.at(columna);
    return FilaLista::data(columna, rol);
}

// Writes over the composed text in place. compone does not run again afterwards, so the new value
// stays, and the list is told to repaint the row.
void FilaInforme::setData(int columna, int rol, const QVariant &valor)
{
    if ((rol == Qt::DisplayRole || rol == Qt::EditRole) && columna >= 0 && columna < textos().size()) {
        m_textos[columna] = valor.toString();
        emitDataChanged();
        return;
    }
    FilaLista::setData(columna, rol, valor);
}

QTreeWidgetItem *FilaInforme::clone() const
{
    auto *c = new FilaInforme(*this);
    // The copy is a plain FilaInforme, so it is handed the texts that this row composes and is
    // marked as done, which keeps it from composing its own.
    c->m_textos = textos();
    c->m_compuesta = true;
    return c;
}

QTreeWidget *lista_informe(QWidget *padre, const QString &nombre)
{
    auto *l = new ListaInforme(padre);
    prepara_lista(l, nombre);
    QObject::connect(l->header(), &QHeaderView::sectionClicked, l, [l](int c) { ordena_lista(l, c); });
    return l;
}

// The view becomes the model's owner. The handler captures both pointers, which is sound because
// the connection ends with the view and the model goes with it.
QTreeView *vista_informe(QWidget *padre, const QString &nombre, ModeloInforme *modelo)
{
    auto *l = new VistaInforme(modelo, padre);
    prepara_lista(l, nombre);
    QObject::connect(l->header(), &QHeaderView::sectionClicked, l, [l, modelo](int c) { ordena_vista(l, modelo, c); });
    return l;
}

// New columns also empty the rows, all within one reset, so a view never sees old rows under new
// headers. The caller sets the rows afterwards.
void ModeloInforme::pon_columnas(std::vector<Columna> columnas)
{
    beginResetModel();
    m_columnas.clear();
    for (Columna &c : columnas)
        m_columnas.push_back(Cabecera{std::move(c)});
    // pon_filas sends no signal of its own, so it must run between the begin and the end of a
    // reset.
    pon_filas(0, {});
    endResetModel();
}

// The column goes in last, so the existing column numbers, rows and marks stay as they are.
void ModeloInforme::añade_columna(Columna columna)
{
    const int n = int(m_columnas.size());
    beginInsertColumns(QModelIndex(), n, n);
    m_columnas.push_back(Cabecera{std::move(columna)});
    endInsertColumns();
}

void ModeloInforme::pon_imagen(int columna, int imagen, const QIcon &icono)
{
    // at throws std::out_of_range for a column that does not exist.
    Cabecera &c = m_columnas.at(size_t(columna));
    // ordena_columna passes over every other column on each sort, and the headers that had no
    // picture anyway need no repaint. Icons have no comparison of their own, so their cache keys
    // are compared.
    if (c.imagen == imagen && c.icono.cacheKey() == icono.cacheKey())
        return;
    c.imagen = imagen;
    c.icono = icono;
    emit headerDataChanged(Qt::Horizontal, columna, columna);
}

// Starts the rows in their natural order. From here on m_orden gives the row shown at each place,
// m_lugar is its inverse, and m_marcas goes by row, not by place. Everything that changes the
// order must keep the first two in step.
void ModeloInforme::pon_filas(int filas, std::vector<char> marcas)
{
    m_orden.resize(size_t(filas));
    std::iota(m_orden.begin(), m_orden.end(), 0);
    m_lugar = m_orden;
    m_marcas = std::move(marcas);
    // Missing marks are filled with 0 and surplus ones cut, so an empty vector means that nothing
    // is selected.
    m_marcas.resize(size_t(filas), 0);
}

// Reorders only the index between places and rows; the data does not move. Since marks go by row,
// the selection survives the sort without any work.
void ModeloInforme::ordena(int columna, bool descendente)
{
    const size_t n = m_orden.size();
    // Each text composed once; the rows' places sorted by them, as the list's rows sort.
    std::vector<QString> textos(n);
    for (size_t i = 0; i < n; ++i)
        textos[i] = texto(m_orden[i], columna);
    // Holds present places, not row numbers, so a sort starts from the order now shown and rows
    // with equal text keep their order from the sort before.
    std::vector<int> lugares(n);
    std::iota(lugares.begin(), lugares.end(), 0);
    const auto menor = [&textos](int a, int b) {
        return QString::compare(textos[size_t(a)], textos[size_t(b)], Qt::CaseInsensitive) < 0;
    };
    // Descending swaps the arguments instead of reversing the result, so that equal texts keep
    // their order in this direction too.
    if (descendente)
        std::stable_sort(lugares.begin(), lugares.end(), [&menor](int a, int b) { return menor(b, a); });
    else
        std::stable_sort(lugares.begin(), lugares.end(), menor);
    // Sent after the slow sorting but before m_orden changes, because views note their positions
    // on this signal and need the old order for it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> orden(n), destino(n);
    // With the texts b, c, a at places 0, 1, 2 and ascending order, lugares is 2, 0, 1. Place 0
    // then shows the old place 2, and destino is 1, 2, 0: the old first row moves to place 1, the
    // second to 2 and the third to 0.
    for (size_t i = 0; i < n; ++i) {
        orden[i] = m_orden[size_t(lugares[i])];
        destino[size_t(lugares[i])] = int(i);
        m_lugar[size_t(orden[i])] = int(i);
    }
    m_orden.swap(orden);
    // Persistent indexes, such as the current cell and the row under the pointer, are moved to
    // their rows' new places; otherwise they would point at whatever row took the old place.
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList despues;
    despues.reserve(antes.size());
    for (const QModelIndex &i : antes)
        despues << (i.isValid() ? index(destino[size_t(i.row())], i.column()) : i);
    changePersistentIndexList(antes, despues);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Works on places and returns the first and last place whose mark really changed, or an empty
// range, first above last, when none did. Places outside the list are cut off, so a call on an
// empty list does nothing.
std::pair<int, int> ModeloInforme::marca(int primera, int ultima, Marca como)
{
    std::pair<int, int> r{std::numeric_limits<int>::max(), -1};
    primera = std::max(primera, 0);
    ultima = std::min(ultima, int(m_orden.size()) - 1);
    for (int f = primera; f <= ultima; ++f) {
        // From the place shown to the row, where the mark is kept.
        char &m = m_marcas[size_t(m_orden[size_t(f)])];
        const char v = como == Marca::Pon ? 1 : como == Marca::Quita ? 0 : char(!m);
        if (m == v)
            continue;
        m = v;
        // f only rises, so the latest change is always the last one.
        r = {std::min(r.first, f), f};
    }
    return r;
}

std::pair<int, int> ModeloInforme::quita_marcas()
{
    return marca(0, int(m_orden.size()) - 1, Marca::Quita);
}

// Saves the row number with each mark, not the place, so that repone finds the same rows even
// after a sort in between.
std::vector<ModeloInforme::MarcaGuardada> ModeloInforme::marcas_de(int primera, int ultima) const
{
    std::vector<MarcaGuardada> r;
    for (int f = std::max(primera, 0); f <= std::min(ultima, int(m_orden.size()) - 1); ++f)
        r.push_back({m_orden[size_t(f)], m_marcas[size_t(m_orden[size_t(f)])]});
    return r;
}

std::pair<int, int> ModeloInforme::repone(const std::vector<MarcaGuardada> &marcas)
{
    std::pair<int, int> r{std::numeric_limits<int>::max(), -1};
    for (const MarcaGuardada &g : marcas) {
        // No range check here: the saved rows must belong to the present set, which
        // SeleccionMarcas ensures by forgetting them on a reset.
        char &m = m_marcas[size_t(g.fila)];
        if (m == g.marca)
            continue;
        m = g.marca;
        // Back from row to place, since the range returned is for the view.
        const int f = m_lugar[size_t(g.fila)];
        r = {std::min(r.first, f), std::max(r.second, f)};
    }
    return r;
}

void ModeloInforme::marcas_cambiadas(std::pair<int, int> filas)
{
    // One signal spans all the places between the first and the last change, unchanged ones
    // included. With no change, or no columns to make an index from, nothing is sent.
    if (filas.first <= filas.second && !m_columnas.empty())
        emit dataChanged(index(filas.first, 0), index(filas.second, int(m_columnas.size()) - 1), {RolSeleccionada});
}

int ModeloInforme::rowCount(const QModelIndex &padre) const
{
    // Rows have no children: a flat list answers 0 for any valid parent.
    return padre.isValid() ? 0 : int(m_orden.size());
}

int ModeloInforme::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_columnas.size());
}

QVariant ModeloInforme::data(const QModelIndex &indice, int rol) const
{
    // Both roles start from the place in the view: the text is fetched by the row behind it, the
    // mark through marcada.
    if (!indice.isValid())
        return {};
    if (rol == Qt::DisplayRole)
        return texto(m_orden[size_t(indice.row())], indice.column());
    if (rol == RolSeleccionada)
        return marcada(indice.row());
    return {};
}

QVariant ModeloInforme::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= int(m_columnas.size()))
        return {};
    const Cabecera &c = m_columnas[size_t(seccion)];
    switch (rol) {
    case Qt::DisplayRole: return c.titulo;
    // An unset alignment or icon is returned as an invalid value, so the header uses its defaults.
    case Qt::TextAlignmentRole: return c.alineacion ? QVariant(int(c.alineacion)) : QVariant();
    case Qt::DecorationRole: return c.icono.isNull() ? QVariant() : QVariant(c.icono);
    default: return {};
    }
}

Qt::ItemFlags ModeloInforme::flags(const QModelIndex &indice) const
{
    // ItemNeverHasChildren spares the view from asking each row for children.
    return indice.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

namespace {

// Each command may be left empty only if nothing calls it, since calling an empty function throws:
// the toolbar connects all six, while the keys use four.
struct ComandosListado {
    std::function<void()> pantalla, impresora, archivo, fuente, seleccion, salir;
};

QToolBar *barra_listados(QWidget *padre, const ComandosListado &c)
{
    auto *t = new QToolBar(padre);
    t->setObjectName(QStringLiteral("toolListados"));
    struct Boton {
        const char *clave, *consejo, *icono;
        const std::function<void()> *accion;
    };
    const Boton botones[] = {
        {"pantalla", "Imprimir en Pantalla (F5)", "view-list-details", &c.pantalla},
        {"impresora", "Imprimir en Impresora (F8)", "document-print", &c.impresora},
        {"archivo", "Imprimir en archivo", "document-save", &c.archivo},
        {"fuente", "Tipo de letra", "preferences-desktop-font", &c.fuente},
        {"seleccion", "Imprimir Selección (F9)", "document-print-preview", &c.seleccion},
        {"salir", "salir", "application-exit", &c.salir},
    };
    t->addSeparator();
    int n = 0;
    for (const Boton &b : botones) {
        if (n == 3 || n == 5)
            t->addSeparator();
        QAction *a = t->addAction(icono_comando(QString::fromUtf8(b.icono)), QString::fromUtf8(b.consejo));
        a->setObjectName(QString::fromUtf8(b.clave));
        a->setToolTip(QString::fromUtf8(b.consejo));
        // The function is copied into the connection, which ends with padre. A command that
        // captures the window can therefore not run after the window is gone.
        QObject::connect(a, &QAction::triggered, padre, *b.accion);
        ++n;
    }
    return t;
}

bool tecla_listados(const QKeyEvent *k, const QObject *control, const ComandosListado &c)
{
    const bool sin = k->modifiers() == Qt::NoModifier;
    // Enter on a button is left to the button. Every other control passes the focus on instead.
    if (sin && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !qobject_cast<const QAbstractButton *>(control)) {
        tecla_tabulador(TeclaEnter);
        return true;
    }
    if (sin && k->key() == Qt::Key_Escape) {
        tecla_tabulador(TeclaEsc);
        return true;
    }
    // Reached with any modifier, as only Enter and Esc were tested without.
    switch (k->key()) {
    case Qt::Key_F5: c.pantalla(); return true;
    case Qt::Key_F8: c.impresora(); return true;
    case Qt::Key_F9: c.seleccion(); return true;
    default: break;
    }
    if (k->modifiers() == Qt::ControlModifier && k->key() == Qt::Key_S) {
        c.salir();
        return true;
    }
    // Ctrl+F is swallowed: reported as taken with nothing run.
    return k->modifiers() == Qt::ControlModifier && k->key() == Qt::Key_F;
}

// Returns a layout without a parent, which the window must place in its own; the box and the
// arrows already belong to padre.
QHBoxLayout *caja_copias(QWidget *padre, QLineEdit *copias, int minimo)
{
    copias->setMaxLength(1);
    copias->setMaximumWidth(copias->sizeHint().width());   // one digit: no wider on a wide window
    solo_enteros(copias);
    selecciona_al_entrar(copias);
    auto *arriba = new QToolButton(padre), *abajo = new QToolButton(padre);
    arriba->setObjectName(QStringLiteral("UpDown1Arriba"));
    abajo->setObjectName(QStringLiteral("UpDown1Abajo"));
    arriba->setArrowType(Qt::UpArrow);
    abajo->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {arriba, abajo})
        b->setFocusPolicy(Qt::NoFocus);
    // Both arrows stop at their limit: 9 stays 9 going up, and with minimo 0 a 0 stays 0 going
    // down. minimo binds only the down arrow, not a typed digit.
    QObject::connect(arriba, &QToolButton::clicked, copias,
                     [copias] { copias->setText(QString::number(std::min(9, a_entero(copias->text()) + 1))); });
    QObject::connect(abajo, &QToolButton::clicked, copias, [copias, minimo] {
        copias->setText(QString::number(std::max(minimo, a_entero(copias->text()) - 1)));
    });
    auto *h = new QHBoxLayout;
    h->addWidget(copias);
    h->addWidget(arriba);
    h->addWidget(abajo);
    // The stretch takes the spare width, which keeps the arrows next to the box.
    h->addStretch(1);
    return h;
}

} // namespace

// Creates the controls that all these windows share but does not lay them out; that is left to the
// window built on it. The commands run only on a click or key, once the window is complete.
VentanaListado::VentanaListado(QWidget *parent, int copias_minimas) : Ventana(parent)
{
    toolListados = barra_listados(this, {[this] { llena_listado(); }, [this] { imprime_listado(); },
                                         [this] { exporta_listado(); }, [this] { cambia_fuente(); },
                                         [this] { imprime_seleccion(); }, [this] { close(); }});
    comImpresora = new QComboBox(this);
    comImpresora->setObjectName(QStringLiteral("comImpresora"));
    btnPropiedades = new QPushButton(this);
    btnPropiedades->setObjectName(QStringLiteral("btnPropiedades"));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades de la impresora"));
    btnPropiedades->setIcon(icono_comando(QStringLiteral("document-properties")));
    conecta_impresoras(comImpresora, btnPropiedades);
    bdCampo0 = new QLineEdit(this);
    bdCampo0->setObjectName(QStringLiteral("bdCampo0"));
    // The layout is kept in a member until the window puts it in place.
    cajaCopias = caja_copias(this, bdCampo0, copias_minimas);
    chkCabecera = new QCheckBox(QStringLiteral("Cabecera Emp."), this);
    chkCabecera->setObjectName(QStringLiteral("chkCabecera"));
    pbListados = new QProgressBar(this);
    pbListados->setObjectName(QStringLiteral("pbListados"));
    // Hidden until a run shows it; corre_listado hides it again at the end.
    pbListados->hide();
}

void VentanaListado::imprime_listado()
{
    const int copias = a_entero(bdCampo0->text());
    // Leaves before the texts are gathered, so a count of zero or less does no work at all.
    if (copias <= 0)
        return;
    const TextosListado t = textos_listado();
    const bool empresa = chkCabecera->isChecked();
    // The sums list is printed only if the window has one and it is showing at the moment.
    const bool sumas = lvSumas && lvSumas->isVisible();
    for (int i = 0; i < copias; ++i) {
        // Each copy is printed whole, the list and then its sums, so the copies come out collated.
        // !sumas is true only when no sums list follows, and the company heading choice applies to
        // the main list alone.
        imprime_lista(listaVentana, windowTitle(), false, t.subtitulo, QString(), t.pie1, t.pie2, !sumas, true, empresa);
        if (sumas)
            imprime_lista(lvSumas, windowTitle(), false, QString(), QString(), QString(), QString(), true, false, false);
    }
}

void VentanaListado::imprime_seleccion()
{
    const int copias = a_entero(bdCampo0->text());
    // No test is needed before the loop: a count of zero or less never enters it.
    for (int i = 0; i < copias; ++i)
        imprime_lista(listaVentana, windowTitle(), true, QString(), QString(), QString(), QString(), true, true, false);
}

void VentanaListado::exporta_listado()
{
    const QString ruta = QFileDialog::getSaveFileName(this, QStringLiteral("Listado en Fichero"), textos_listado().fichero,
                                                      QStringLiteral("Archivos de texto (*.txt)"));
    // Put back before exporting and also on a cancel, as the dialog may have left the process in
    // another folder.
    QDir::setCurrent(G.CarpetaPrograma);
    // A cancelled dialog gives an empty path, and nothing is written.
    if (!ruta.isEmpty())
        exporta_en(ruta);
}

void VentanaListado::exporta_en(const QString &ruta)
{
    // etiCuenta exists only in some windows; without it that text goes out empty.
    exporta_lista(listaVentana, ruta, windowTitle(), false, QString(), QString(), etiCuenta ? etiCuenta->text() : QString(),
                  QString());
}

void VentanaListado::cambia_fuente()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, listaVentana->font(), this);
    if (!ok)
        return;
    // Both lists get the same font, so that the sums keep matching the list; a cancel has already
    // returned.
    if (lvSumas)
        lvSumas->setFont(f);
    listaVentana->setFont(f);
    listaVentana->setFocus();
}

// Gives the keys the same commands as the toolbar. The export and font places are left empty
// because tecla_listados has no key for them; adding one there means filling them in here first.
bool VentanaListado::tecla_listado(const QKeyEvent *k, const QObject *control)
{
    return tecla_listados(k, control, {[this] { llena_listado(); }, [this] { imprime_listado(); }, {}, {},
                                       [this] { imprime_seleccion(); }, [this] { close(); }});
}

void VentanaListado::ordena_tabulacion(const std::vector<QWidget *> &controles)
{
    // Links each control to the one before it, so the vector's order becomes the Tab order.
    // Starting at 1 makes an empty or one-element vector do nothing.
    for (size_t i = 1; i < controles.size(); ++i)
        setTabOrder(controles[i - 1], controles[i]);
}

// The screen less 200 twips across and 1900 down, frame included.
void VentanaListado::toma_tamano_pantalla()
{
    const QScreen *pantalla = screen();
    if (!pantalla)
        return;
    const QSize exterior(pantalla->geometry().width() - pixeles(200), pantalla->geometry().height() - pixeles(1900));
    // Inside an MDI area the frame belongs to the subwindow, which takes the outer size directly.
    // A free window is resized without its frame, so the frame is taken off first: an outer 1000
    // by 700 with a frame adding 16 by 39 means resize(984, 661).
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->resize(exterior);
    else
        resize(exterior - (frameGeometry().size() - size()));
}

void VentanaListado::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    if (!m_primera)
        return;
    // Cleared before loading, so that neither a failure nor another show event in the meantime
    // starts the load again.
    m_primera = false;
    try {
        // The order counts: the window is centred by its final size, and the wait pointer goes
        // only when all is in place.
        carga_listado();
        toma_tamano_pantalla();
        centra_formulario(this);
        quita_punteros_espera();
    } catch (const std::exception &ex) {
        quita_punteros_espera();
        error_general(ex);
        // The close waits for the event loop, because the window is still inside its own show
        // event here. The timer is bound to the window and does nothing if that is gone by then.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

// The frame around each run: llena does the filling, and the bar ends up hidden whether it
// succeeds or throws. On an error the focus is not moved to the list.
void VentanaListado::corre_listado(const std::function<void()> &llena)
{
    try {
        llena();
        listaVentana->setFocus();
    } catch (const std::exception &e) {
        pbListados->hide();
        // Pointer and bar are cleared before the message, since llena may have stopped halfway
        // with both still showing.
        quita_punteros_espera();
        error_general(e);
        return;
    }
    pbListados->hide();
}

std::tuple<QCheckBox *, QLabel *, QLineEdit *, QLabel *, QLineEdit *> VentanaListado::linea_rango(int i)
{
    auto *casilla = new QCheckBox(this);
    casilla->setObjectName(QStringLiteral("chkSeleccion%1").arg(i));
    casilla->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *desde = new QLineEdit(this);
    desde->setObjectName(QStringLiteral("txtDesde%1").arg(i));
    auto *hasta = new QLineEdit(this);
    hasta->setObjectName(QStringLiteral("txtHasta%1").arg(i));
    return {casilla, new QLabel(QStringLiteral("Desde:"), this), desde, new QLabel(QStringLiteral("Hasta:"), this), hasta};
}

QString VentanaListado::subtitulo_rango(const QString &titulo, const QLineEdit *desde, const QLineEdit *hasta)
{
    // The bounds go in as typed, even when empty: "Fecha" with 1 and 5 gives "Fecha Desde:1
    // Hasta:5".
    return titulo + QStringLiteral(" Desde:") + desde->text() + QStringLiteral(" Hasta:") + hasta->text();
}

} // namespace informes
