// The line grid of the document windows: its model over the document's lines and the view with
// the floating cell editor.
#include "document_windows/frmLineasDocumento.h"

#include <QFont>

#include "platform/desktop/type_ahead.h"
#include "documents/doc_modelo.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/dinero.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScrollBar>

#include <algorithm>
#include <vector>

using namespace servicios;
using namespace documentos;
using namespace calculos;

namespace ventanas_documento {

namespace {

bool vacia(const LineaDocumento &l)
{
    return l.articulo.isEmpty() && l.cantidad == 0 && l.precio == 0 && l.descuento == 0 && l.iva == 0 && l.re == 0 &&
           l.coste == 0 && l.empleado == 0 && l.nombre.isEmpty() && !l.hora_inicio.isValid() && !l.hora_fin.isValid();
}

bool a_la_izquierda(CampoLinea c)
{
    return c == CampoLinea::Articulo || c == CampoLinea::Descripcion || c == CampoLinea::Empleado ||
           c == CampoLinea::Nombre || c == CampoLinea::HoraInicio || c == CampoLinea::HoraFin || c == CampoLinea::Maquina ||
           c == CampoLinea::NombreMaquina || c == CampoLinea::Nada;
}

bool es_numero(CampoLinea c)
{
    return c == CampoLinea::Cantidad || c == CampoLinea::Precio || c == CampoLinea::Descuento || c == CampoLinea::IVA ||
           c == CampoLinea::RE;
}


// Whether a key is one of the platform's standard bindings (copy, undo, word moves...), compared
// as QKeyEvent::matches compares: without the keypad and group switch modifiers. The bindings are
// read once: a platform keeps its own while the program runs.
bool enlazada(const QKeyEvent *e)
{
    static const std::vector<int> teclas = [] {
        std::vector<int> t;
        for (int k = QKeySequence::UnknownKey + 1; k <= QKeySequence::Cancel; ++k)
            for (const QKeySequence &s : QKeySequence::keyBindings(QKeySequence::StandardKey(k)))
                if (s.count() == 1)
                    t.push_back(s[0].toCombined());
        std::sort(t.begin(), t.end());
        return t;
    }();
    const int clave = (int(e->modifiers()) | e->key()) & ~int(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return std::binary_search(teclas.begin(), teclas.end(), clave);
}

// The grid's floating editor. The line edit looks every key up among the standard bindings, once
// before the shortcuts and again at the press, which costs more than the typing itself; a key no
// binding has is answered here as the line edit answers it, without the look-up: the shortcuts it
// keeps, and a character typed as its text (inserted, so the same cursor, selection, length,
// validation, signals and undo step), its caret shown and blinking again.
class EditorCelda : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::ShortcutOverride || enlazada(static_cast<QKeyEvent *>(e)))
            return QLineEdit::event(e);
        // What the line edit keeps from the shortcuts then: typing, deleting and moving along the line.
        auto *k = static_cast<QKeyEvent *>(e);
        const Qt::KeyboardModifiers m = k->modifiers();
        if (m == Qt::NoModifier || m == Qt::ShiftModifier || m == Qt::KeypadModifier) {
            const int t = k->key();
            if (t < Qt::Key_Escape || t == Qt::Key_Backspace || t == Qt::Key_Delete) {
                if (!isReadOnly())
                    k->accept();
            } else if (t == Qt::Key_Home || t == Qt::Key_End || t == Qt::Key_Left || t == Qt::Key_Right) {
                k->accept();
            }
        }
        return QWidget::event(e);
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        if (!como_texto(e))
            return QLineEdit::keyPressEvent(e);
        insert(e->text());
        e->accept();
        // The caret shown and its blinking started again, as after a key the line edit takes: its
        // release handler does it (and asks for the input panel, as the key's own release does).
        QKeyEvent suelta(QEvent::KeyRelease, e->key(), e->modifiers(), e->text());
        QLineEdit::event(&suelta);
    }

private:
    // A printable character with no Ctrl, Alt or Meta, which the line edit would insert as it is.
    bool como_texto(const QKeyEvent *e) const
    {
        if (isReadOnly() || echoMode() != QLineEdit::Normal || completer() ||
            (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Backspace:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Back:
        case Qt::Key_Direction_L:
        case Qt::Key_Direction_R:
            return false;
        default:
            break;
        }
        const QString t = e->text();
        return !t.isEmpty() && t.at(0).isPrint() && !enlazada(e);
    }
};

// A window's hook run from the grid: what it throws is shown through error_general.
template <typename F> void protegido(F &&gancho)
{
    try {
        gancho();
    } catch (const std::exception &e) {
        error_general(e);
    }
}

} // namespace

CabeceraRejilla::CabeceraRejilla(QWidget *padre) : QHeaderView(Qt::Horizontal, padre)
{
    setSectionsClickable(true);
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { m_tamano = {}; });
    connect(this, &QHeaderView::sectionResized, this, [this] { m_tamano = {}; });
}

void CabeceraRejilla::setModel(QAbstractItemModel *modelo)
{
    QHeaderView::setModel(modelo);
    m_tamano = {};
    if (modelo)
        connect(modelo, &QAbstractItemModel::headerDataChanged, this, [this] { m_tamano = {}; });
}

QSize CabeceraRejilla::sizeHint() const
{
    if (!m_tamano.isValid())
        m_tamano = QHeaderView::sizeHint();
    return m_tamano;
}

void CabeceraRejilla::changeEvent(QEvent *e)
{
    m_tamano = {};
    QHeaderView::changeEvent(e);
}

// The cells painted from their text, alignment and font: the background, the text in one layout
// (elided when it does not fit) and the focus frame, as the style paints an item with no icon
// or check box, without measuring the text again for each part of it. A text laid out once is
// kept, so a row painted again does not shape its texts again.
void PintorCeldas::paint(QPainter *p, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const
{
    QStyleOptionViewItem o(opcion);
    o.text = indice.data(Qt::DisplayRole).toString();
    o.features |= QStyleOptionViewItem::HasDisplay;
    const QVariant alineacion = indice.data(Qt::TextAlignmentRole);
    if (alineacion.isValid())
        o.displayAlignment = Qt::Alignment(alineacion.toInt());
    const QVariant fuente = indice.data(Qt::FontRole);
    if (fuente.isValid())
        o.font = qvariant_cast<QFont>(fuente).resolve(o.font);
    const QWidget *w = o.widget;
    const QStyle *estilo = w ? w->style() : QApplication::style();
    p->save();
    p->setClipRect(o.rect);
    estilo->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, w);
    QPalette::ColorGroup grupo = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (grupo == QPalette::Normal && !(o.state & QStyle::State_Active))
        grupo = QPalette::Inactive;
    if (!o.text.isEmpty()) {
        p->setPen(o.palette.color(grupo, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        p->setFont(o.font);
        const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const QRect r = o.rect.adjusted(margen, 0, -margen, 0);
        const QStaticText &texto = texto_de(o.text, o.font, r.width(), o.textElideMode);
        const QSizeF t = texto.size();
        const Qt::Alignment a = QStyle::visualAlignment(o.direction, o.displayAlignment);
        const qreal x = a & Qt::AlignRight ? r.right() + 1 - t.width() : a & Qt::AlignHCenter ? r.left() + (r.width() - t.width()) / 2 : r.left();
        const qreal y = a & Qt::AlignTop ? r.top() : a & Qt::AlignBottom ? r.bottom() + 1 - t.height() : r.top() + (r.height() - t.height()) / 2;
        p->drawStaticText(QPointF(x, y), texto);
    }
    if (o.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect f;
        f.QStyleOption::operator=(o);
        f.rect = o.rect;
        f.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        f.backgroundColor = o.palette.color(grupo, o.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        estilo->drawPrimitive(QStyle::PE_FrameFocusRect, &f, p, w);
    }
    p->restore();
}

const QStaticText &PintorCeldas::texto_de(const QString &texto, const QFont &fuente, int ancho, Qt::TextElideMode modo) const
{
    auto k = m_textos.find(texto);
    if (k != m_textos.end() && k->fuente == fuente && k->ancho == ancho && k->modo == modo)
        return k->texto;
    // The texts of a few screens of lines; a grid that showed more starts again.
    if (m_textos.size() > 2000)
        m_textos.clear();
    Preparado n{fuente, ancho, modo, QStaticText(texto)};
    n.texto.setTextFormat(Qt::PlainText);
    n.texto.prepare(QTransform(), fuente);
    if (n.texto.size().width() > ancho) {
        n.texto.setText(QFontMetrics(fuente).elidedText(texto, modo, ancho));
        n.texto.prepare(QTransform(), fuente);
    }
    return m_textos.insert(texto, n)->texto;
}


ModeloLineas::ModeloLineas(Documento &documento, std::vector<ColumnaLinea> columnas, QObject *parent)
    : QAbstractTableModel(parent), m_doc(documento), m_columnas(std::move(columnas))
{
}

ModeloLineas::ModeloLineas(Documento &documento, std::vector<ColumnaLinea> columnas, const QString &tipo, QObject *parent)
    : QAbstractTableModel(parent), m_doc(documento), m_columnas(std::move(columnas)), m_tipo(tipo)
{
}

const LineaDocumento &ModeloLineas::linea(int fila) const
{
    return m_tipo.isEmpty() ? m_doc.linea(fila) : m_doc.lineas(m_tipo).at(size_t(fila));
}

int ModeloLineas::cuenta() const
{
    return m_tipo.isEmpty() ? m_doc.cuenta_lineas() : int(m_doc.lineas(m_tipo).size());
}

int ModeloLineas::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cuenta();
}

int ModeloLineas::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columnas.size());
}

int ModeloLineas::columna_de(CampoLinea campo) const
{
    for (size_t i = 0; i < m_columnas.size(); ++i)
        if (m_columnas[i].campo == campo)
            return int(i);
    return -1;
}

QString ModeloLineas::texto(int fila, int columna) const
{
    if (fila < 0 || fila >= cuenta() || columna < 0 || columna >= int(m_columnas.size()))
        return {};
    if (texto_propio)
        if (std::optional<QString> t = texto_propio(fila, columna))
            return *t;
    const LineaDocumento &l = linea(fila);
    const int moneda = m_doc.valor(QStringLiteral("Moneda")).toInt() == 1 ? 1 : 2;
    const CampoLinea c = m_columnas[size_t(columna)].campo;
    // A blank row shows nothing but its amount, and the machine it took from the line above.
    if (vacia(l) && c != CampoLinea::Importe && c != CampoLinea::Descripcion && c != CampoLinea::Maquina)
        return {};
    // A code that named no article leaves its quantity alone: its figures are not shown as zeros.
    LineaDocumento sin_cantidad = l;
    sin_cantidad.cantidad = 0;
    if (l.cantidad != 0 && l.descripcion.isEmpty() && vacia(sin_cantidad) && c != CampoLinea::Cantidad && c != CampoLinea::Maquina)
        return {};
    // An included note's discount row: the quantity "-1" as written, its text and its amounts.
    if (l.fila_albaran == FilaDtoAlbaran) {
        if (c == CampoLinea::Cantidad)
            return QStringLiteral("-1");
        if (c == CampoLinea::Coste || c == CampoLinea::Descuento || c == CampoLinea::IVA || c == CampoLinea::RE)
            return {};
    }
    switch (c) {
    case CampoLinea::Articulo:
        return l.articulo;
    case CampoLinea::Descripcion:
        return l.descripcion;
    case CampoLinea::Coste:
        return formatea(QVariant(double(l.coste)), moneda);
    case CampoLinea::Cantidad:
        return formatea(QVariant(double(l.cantidad)), int(FormatoCantidades));
    case CampoLinea::Precio:
        return formatea(QVariant(double(l.precio)), moneda);
    case CampoLinea::Descuento:
        return formatea(QVariant(double(l.descuento)), int(FormatoDescuento));
    case CampoLinea::Importe:
        return formatea(QVariant(l.importe(decimales_tipo(moneda))), moneda);
    case CampoLinea::IVA:
        return formatea(QVariant(l.iva));
    case CampoLinea::RE:
        return formatea(QVariant(l.re));
    case CampoLinea::Empleado:
        return l.empleado == 0 ? QString() : QString::number(l.empleado);
    case CampoLinea::Nombre:
        return l.nombre;
    case CampoLinea::HoraInicio:
        return l.hora_inicio.isValid() ? l.hora_inicio.toString(QStringLiteral("HH:mm")) : QString();
    case CampoLinea::HoraFin:
        return l.hora_fin.isValid() ? l.hora_fin.toString(QStringLiteral("HH:mm")) : QString();
    case CampoLinea::Maquina:
        return l.maquina;
    case CampoLinea::NombreMaquina:
    case CampoLinea::Nada:
        return {};
    }
    return {};
}

QVariant ModeloLineas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return texto(index.row(), index.column());
    // The heading of an included delivery note stands out.
    if (role == Qt::FontRole && index.row() < m_doc.cuenta_lineas() &&
        m_doc.linea(index.row()).fila_albaran == FilaTituloAlbaran) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role == Qt::TextAlignmentRole) {
        const CampoLinea c = m_columnas[size_t(index.column())].campo;
        return int((a_la_izquierda(c) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    return {};
}

QVariant ModeloLineas::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(m_columnas.size()))
        return m_columnas[size_t(section)].titulo;
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ModeloLineas::pon_texto(LineaDocumento &l, CampoLinea campo, const QString &t)
{
    switch (campo) {
    case CampoLinea::Articulo:
        l.articulo = t;
        break;
    case CampoLinea::Descripcion:
        l.descripcion = t;
        break;
    case CampoLinea::Coste:
        l.coste = importe_tecleado(t);
        break;
    case CampoLinea::Cantidad:
        l.cantidad = redondea_tipo(a_simple(t), int(FormatoCantidades));
        break;
    case CampoLinea::Precio:
        l.precio = redondea_importe(importe_tecleado(t), moneda_principal());
        break;
    case CampoLinea::Descuento:
        l.descuento = redondea_tipo(a_simple(t), int(FormatoDescuento));
        break;
    case CampoLinea::Importe:
        break;
    case CampoLinea::IVA:
        l.iva = a_simple(t);
        break;
    case CampoLinea::RE:
        l.re = a_simple(t);
        break;
    case CampoLinea::Empleado:
        l.empleado = a_largo(t);
        break;
    case CampoLinea::Nombre:
        l.nombre = t;
        break;
    case CampoLinea::HoraInicio:
        l.hora_inicio = lee_hora(t);
        break;
    case CampoLinea::HoraFin:
        l.hora_fin = lee_hora(t);
        break;
    case CampoLinea::Maquina:
        l.maquina = t;
        break;
    case CampoLinea::NombreMaquina:
    case CampoLinea::Nada:
        break;
    }
}

QTime ModeloLineas::lee_hora(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    int h = 0, m = 0;
    const int sep = t.indexOf(QRegularExpression(QStringLiteral("[:.,]")));
    bool ok1 = true, ok2 = true;
    if (sep >= 0) {
        h = t.left(sep).toInt(&ok1);
        m = t.mid(sep + 1, 2).isEmpty() ? 0 : t.mid(sep + 1, 2).toInt(&ok2);
    } else if (t.size() <= 2) {
        h = t.toInt(&ok1);
    } else {
        h = t.left(t.size() - 2).toInt(&ok1);
        m = t.right(2).toInt(&ok2);
    }
    if (!ok1 || !ok2)
        return {};
    return QTime(h, m);   // invalid when out of range
}

void ModeloLineas::refresca()
{
    beginResetModel();
    m_mostradas = cuenta();
    endResetModel();
}

void ModeloLineas::refresca_fila(int fila)
{
    if (m_mostradas != cuenta() || fila < 0 || fila >= m_mostradas)
        return refresca();
    emit dataChanged(index(fila, 0), index(fila, columnCount() - 1));
}

void ModeloLineas::inserta_fila(int fila, const std::function<void()> &cambio)
{
    if (m_mostradas != cuenta() || fila < 0 || fila > m_mostradas) {
        cambio();
        return refresca();
    }
    const int antes = cuenta();
    beginInsertRows({}, fila, fila);
    cambio();
    const bool una = cuenta() == antes + 1;
    m_mostradas = cuenta();
    endInsertRows();
    // A change that did more than add the one line shows the grid again.
    if (!una)
        refresca();
}

// ---- the view ----

RejillaLineas::RejillaLineas(ModeloLineas *modelo, QWidget *parent) : QTableView(parent), m_modelo(modelo)
{
    setObjectName(QStringLiteral("gridArticulos"));
    setHorizontalHeader(new CabeceraRejilla(this));
    setModel(modelo);
    setItemDelegate(new PintorCeldas(this));
    modelo->setParent(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    // The heading highlights nothing, so it does not follow the current cell (it would paint the
    // columns left and entered again on every move).
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(modelo, horizontalHeader()));
    for (int c = 0; c < modelo->columnCount(); ++c)
        pon_ancho(c, modelo->columna(c).ancho);
    txtEdit = new EditorCelda(viewport());
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setFrame(false);
    txtEdit->hide();
    txtEdit->installEventFilter(this);
    connect(txtEdit, &QLineEdit::textEdited, this, [this] {
        if (const int d = decimales_cifra(columna()); d >= 0)
            sigue_punto_tecleado(txtEdit, d);
        if (al_cambiar)
            al_cambiar();
    });
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] {
        m_insertadas.reset();
        if (!currentIndex().isValid() && m_modelo->rowCount() > 0)
            setCurrentIndex(m_modelo->index(0, 0));
    });
    connect(modelo, &QAbstractItemModel::rowsRemoved, this, [this] { m_insertadas.reset(); });
    connect(modelo, &QAbstractItemModel::layoutChanged, this, [this] { m_insertadas.reset(); });
}

void RejillaLineas::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QTableView::rowsInserted(parent, start, end);
    m_insertadas = std::min(start, m_insertadas.value_or(start));
}

void RejillaLineas::doItemsLayout()
{
    if (!m_insertadas || !verticalHeader()->updatesEnabled()) {
        m_insertadas.reset();
        return QTableView::doItemsLayout();
    }
    const int desde = *m_insertadas;
    m_insertadas.reset();
    updateGeometries();
    // From the first row added to the last row: below it the grid was and stays empty.
    const int y = std::max(0, rowViewportPosition(desde));
    const int ultima = m_modelo->rowCount() - 1;
    const int fin = ultima < 0 ? y : rowViewportPosition(ultima) + rowHeight(ultima);
    const int alto = fin < 0 || fin > viewport()->height() ? viewport()->height() - y : fin - y;
    viewport()->update(QRect(0, y, viewport()->width(), alto));
}

void RejillaLineas::pon_ancho(int c, int twips)
{
    // Twips as the preferred width, never narrower than the caption and a typical figure.
    if (twips <= 15) {
        setColumnHidden(c, true);
        return;
    }
    const QFontMetrics fm = fontMetrics();
    const ColumnaLinea &col = m_modelo->columna(c);
    int minimo = fm.horizontalAdvance(col.titulo) + 16;
    if (col.campo != CampoLinea::Articulo && col.campo != CampoLinea::Descripcion)
        minimo = std::max(minimo, fm.horizontalAdvance(QStringLiteral("99,99")) + 12);
    // A code of its whole length is read whole.
    if (col.campo == CampoLinea::Articulo && col.maximo > 0 && col.maximo <= 20)
        minimo = std::max(minimo, fm.horizontalAdvance(QString(col.maximo, QLatin1Char('0'))) + 12);
    // An amount is read whole up to the largest one, inside the painter's margins.
    if (col.campo == CampoLinea::Coste || col.campo == CampoLinea::Precio || col.campo == CampoLinea::Importe)
        minimo = std::max(minimo, fm.horizontalAdvance(importe_mas_ancho()) +
                                      2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4);
    setColumnWidth(c, std::max(twips * logicalDpiX() / 1440, minimo));
}

int RejillaLineas::fila() const
{
    return currentIndex().isValid() ? currentIndex().row() : 0;
}

int RejillaLineas::columna() const
{
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void RejillaLineas::situa(int f, int c)
{
    f = std::clamp(f, 0, std::max(0, m_modelo->rowCount() - 1));
    c = std::clamp(c, 0, m_modelo->columnCount() - 1);
    setCurrentIndex(m_modelo->index(f, c));
}

bool RejillaLineas::editable(int c, bool doble_clic) const
{
    const ColumnaLinea &col = m_modelo->columna(c);
    if (col.maximo == 0)
        return false;
    if ((fila_editable && !fila_editable(fila())) || (puede_editar && !puede_editar(c)))
        return false;
    return doble_clic || !col.solo_doble_clic;
}

bool RejillaLineas::numerica(int c) const
{
    return es_numero(m_modelo->columna(c).campo);
}

int RejillaLineas::decimales_importe(int c) const
{
    const CampoLinea campo = m_modelo->columna(c).campo;
    if (campo != CampoLinea::Coste && campo != CampoLinea::Precio && campo != CampoLinea::Importe)
        return -1;
    return decimales_tipo(moneda_principal());
}

int RejillaLineas::decimales_cifra(int c) const
{
    switch (m_modelo->columna(c).campo) {
    case CampoLinea::Cantidad:
        // A quantity takes the points as a box of three or four decimals does.
        return std::max(3, decimales_tipo(int(FormatoCantidades)));
    case CampoLinea::Descuento:
    case CampoLinea::IVA:
    case CampoLinea::RE:
        return decimales_tipo(int(FormatoDescuento));
    default:
        return decimales_importe(c);
    }
}

void RejillaLineas::coloca_editor()
{
    const QRect r = visualRect(currentIndex());
    txtEdit->setGeometry(r);
}

void RejillaLineas::focusOutEvent(QFocusEvent *e)
{
    if (QApplication::focusWidget() != txtEdit)
        return QTableView::focusOutEvent(e);
    m_foco_en_editor = true;
    repinta_foco();
}

void RejillaLineas::focusInEvent(QFocusEvent *e)
{
    if (!m_foco_en_editor || !currentIndex().isValid()) {
        m_foco_en_editor = false;
        return QTableView::focusInEvent(e);
    }
    m_foco_en_editor = false;
    repinta_foco();
}

// The current cell alone: the editor is the grid's own, so the frame stays as it is (the base
// handlers would paint the frame again and with it every row).
void RejillaLineas::repinta_foco()
{
    viewport()->update(visualRect(currentIndex()));
}

void RejillaLineas::situa_editor(int tecla)
{
    const int c = columna();
    const int maximo = m_modelo->columna(c).maximo;
    // An amount cell holds the widest amount, as an amount box does.
    txtEdit->setMaxLength(maximo <= 0 ? 32767 : decimales_importe(c) >= 0 ? std::max(maximo, LargoImporte) : maximo);
    if (tecla > 32 || tecla < 0)
        txtEdit->setText(QString(QChar(tecla)));
    else
        txtEdit->setText(m_modelo->texto(fila(), c));
    m_texto_celda = m_modelo->texto(fila(), c);
    txtEdit->setCursorPosition(int(txtEdit->text().size()));
    scrollTo(currentIndex());
    coloca_editor();
    txtEdit->show();
    txtEdit->setFocus();
    if (al_cambiar && tecla != 0 && tecla != 32 && tecla != 13)
        al_cambiar();
}

bool RejillaLineas::editando() const
{
    return txtEdit->isVisible();
}

QString RejillaLineas::cierra_editor()
{
    const QString t = txtEdit->text();
    // Hiding the focused editor would pass the focus on to the next control of the window first.
    // The editor is not left for another control: the caller takes its text.
    if (txtEdit->hasFocus()) {
        m_cerrando = true;
        setFocus(Qt::OtherFocusReason);
        m_cerrando = false;
    }
    txtEdit->hide();
    return t;
}

void RejillaLineas::avanza()
{
    const int c = columna();
    // The cost and the columns that hold nothing are passed over.
    int siguiente = c + 1;
    while (siguiente < m_modelo->columnCount() &&
           (m_modelo->columna(siguiente).campo == CampoLinea::Coste || m_modelo->columna(siguiente).campo == CampoLinea::Nada))
        ++siguiente;
    if (siguiente < m_modelo->columnCount())
        situa(fila(), siguiente);
}

void RejillaLineas::confirma(bool enter)
{
    if (!editando())
        return;
    const int f = fila(), c = columna();
    const QString t = cierra_editor();
    setFocus();
    EntradaConfirmada = enter;
    SinAvance = false;
    // A cell walked through without a change keeps its line as it is, unless its text was left
    // unconfirmed; an empty code is always handed over (the window decides what Enter there does).
    const bool pendiente = m_pendiente && m_pendiente->fila == f && m_pendiente->columna == c && m_pendiente->texto == t;
    const bool codigo_vacio = t.isEmpty() && m_modelo->columna(c).campo == CampoLinea::Articulo;
    const bool sin_cambio = t == m_texto_celda && !codigo_vacio && !pendiente;
    if (const float dto = redondea_tipo(a_simple(t), int(FormatoDescuento));
        !sin_cambio && m_modelo->columna(c).campo == CampoLinea::Descuento && documentos::descuento_excesivo(dto)) {
        // The line keeps what it had; the cell is given back with what was typed, selected.
        situa_editor(0);
        txtEdit->setText(t);
        rechaza_al_salir(txtEdit, documentos::texto_descuento(dto));
        return;
    }
    if (enter)
        m_pendiente.reset();
    else if (!sin_cambio)
        m_pendiente = Pendiente{f, c, t};
    if (al_confirmar && !sin_cambio) {
        // A box the line's checks open was not asked for: what is typed meanwhile goes on in the grid.
        const desktop::UnaskedWork propio(this);
        protegido([&] { al_confirmar(f, c, t, enter); });
    }
    if (enter && !SinAvance && fila() == f && columna() == c)
        avanza();
    SinAvance = false;
}

void RejillaLineas::keyPressEvent(QKeyEvent *e)
{
    const int c = columna();
    const CampoLinea campo = m_modelo->columna(c).campo;
    if (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier) {
        if (al_f4) {
            const desktop::UnaskedWork propio(this);
            protegido([&] { al_f4(fila(), c); });
        }
        return;
    }
    if (e->key() == Qt::Key_F12) {
        if (admite_f12) {
            if (al_f12 && admite_f12(c))
                al_f12();
            return;
        }
        if (al_f12 && (campo == CampoLinea::Descripcion || campo == CampoLinea::Cantidad || campo == CampoLinea::Importe ||
                       campo == CampoLinea::IVA || campo == CampoLinea::RE))
            al_f12();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (editable(c, false))
            situa_editor(13);
        else if (al_final && c == m_modelo->columnCount() - 1)
            al_final();
        else
            avanza();
        return;
    }
    const QString t = e->text();
    if (!t.isEmpty() && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (!editable(c, false))
            return;
        int tecla = t[0].unicode();
        if (numerica(c)) {
            tecla = filtra_decimal(tecla, true);
        }
        situa_editor(tecla);
        // A point that opens an amount cell is typed as a point, which three digits may make a thousands point.
        if (t[0] == QLatin1Char('.') && tecla == ',' && decimales_cifra(c) >= 0) {
            txtEdit->clear();
            tecla_importe(txtEdit, t[0], decimales_cifra(c), m_texto_celda);
        }
        return;
    }
    QTableView::keyPressEvent(e);
}

bool RejillaLineas::toma_enter_esc(QWidget *w, QKeyEvent *e)
{
    const bool enter_esc = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
    if (!enter_esc || (w != this && w != txtEdit))
        return false;
    tecla(w, e);
    return true;
}

void RejillaLineas::tecla(QWidget *w, QKeyEvent *e)
{
    if (w == txtEdit)
        eventFilter(txtEdit, e);
    else
        keyPressEvent(e);
}

void RejillaLineas::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTableView::mouseDoubleClickEvent(e);
    if (editable(columna(), true))
        situa_editor(32);
}

bool RejillaLineas::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtEdit && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            confirma(true);
            return true;
        case Qt::Key_Escape:
            cierra_editor();
            setFocus();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int f = fila();
            confirma(false);
            situa(k->key() == Qt::Key_Up ? f - 1 : f + 1, columna());
            return true;
        }
        case Qt::Key_F4:
            if (k->modifiers() == Qt::NoModifier) {
                EntradaConfirmada = false;
                if (al_f4)
                    protegido([&] { al_f4(fila(), columna()); });
                return true;
            }
            break;
        case Qt::Key_F12:
            if (admite_f12) {
                // The text typed stays: it goes into its cell, unconfirmed, as the focus leaves.
                if (admite_f12(columna()) && al_f12) {
                    confirma(false);
                    al_f12();
                }
                return true;
            }
            cierra_editor();
            keyPressEvent(k);
            return true;
        default:
            break;
        }
        const QString t = k->text();
        if (const int d = decimales_cifra(columna()); d >= 0) {
            if (k->matches(QKeySequence::Paste) && pega_importe(txtEdit, QGuiApplication::clipboard()->text(), d, m_texto_celda))
                return true;
            if (t.size() == 1 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                tecla_importe(txtEdit, t[0], d, m_texto_celda))
                return true;
        }
        if (numerica(columna()) && !t.isEmpty() && t[0].isPrint()) {
            const int tecla = filtra_decimal(t[0].unicode(), true);
            if (tecla == 0) {
                separador_rechazado(txtEdit, t[0].unicode());
                return true;
            }
            if (tecla != t[0].unicode()) {
                txtEdit->insert(QString(QChar(tecla)));
                return true;
            }
        }
    }
    if (o == txtEdit && e->type() == QEvent::FocusOut) {
        // Leaving the editor for another control commits what it holds, unconfirmed.
        auto *f = static_cast<QFocusEvent *>(e);
        if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason && editando() && !m_cerrando)
            QMetaObject::invokeMethod(this, [this] { confirma(false); }, Qt::QueuedConnection);
    }
    return QTableView::eventFilter(o, e);
}

void RejillaLineas::resizeEvent(QResizeEvent *e)
{
    QTableView::resizeEvent(e);
    if (editando())
        coloca_editor();
}

void RejillaLineas::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (editando())
        coloca_editor();
}

} // namespace ventanas_documento
