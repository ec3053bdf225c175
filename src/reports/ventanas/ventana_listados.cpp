// The report list and the frame of the listing and analysis windows.
#include "reports/ventanas/ventana_listados.h"

#include "reports/ventanas/impresoras_ventana.h"
#include "services/ventanas/listas.h"
#include "services/ventanas/ayudas_ventana.h"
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
#include <QPainter>
#include <QStyle>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <vector>

using namespace servicios;

namespace informes {

namespace {

// A cell without an alignment of its own takes its column's, from the header: the rows of a long
// list then carry none.
class AlineacionColumna : public QStyledItemDelegate {
public:
    explicit AlineacionColumna(QTreeWidget *lista) : QStyledItemDelegate(lista), m_lista(lista) {}

protected:
    void initStyleOption(QStyleOptionViewItem *opcion, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcion, indice);
        if (indice.data(Qt::TextAlignmentRole).isValid())
            return;
        const int a = m_lista->headerItem()->textAlignment(indice.column());
        opcion->displayAlignment = (Qt::Alignment(a) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    }

private:
    QTreeWidget *m_lista;
};

// A report list that paints a row as selected from its row's own mark: the selection model
// would look each cell up among every selected range, and a list of many subtotals has as many.
class ListaInforme : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    bool viewportEvent(QEvent *e) override
    {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverMove)
            m_encima = indexAt(static_cast<QHoverEvent *>(e)->position().toPoint());
        else if (e->type() == QEvent::HoverLeave || e->type() == QEvent::Leave)
            m_encima = QPersistentModelIndex();
        return QTreeWidget::viewportEvent(e);
    }

    // The row's cells left to right as the view draws a flat row: the row's background, then
    // the cell by its delegate, selected, focused and under the pointer as the row is.
    void drawRow(QPainter *pintor, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override
    {
        const QTreeWidgetItem *fila = itemFromIndex(indice);
        const bool seleccionada = fila && fila->isSelected();
        const QModelIndex actual = currentIndex();
        const bool foco = hasFocus();
        const bool encima = m_encima.isValid() && m_encima.row() == indice.row() && m_encima.parent() == indice.parent();
        const QStyle::State estado = opcion.state;
        const QHeaderView *h = header();
        std::vector<int> columnas;
        for (int v = 0; v < h->count(); ++v)
            if (const int c = h->logicalIndex(v); !h->isSectionHidden(c))
                columnas.push_back(c);
        const int primera_x = opcion.rect.left(), ultima_x = viewport()->width();
        for (size_t k = 0; k < columnas.size(); ++k) {
            const int c = columnas[k];
            const int x = h->sectionViewportPosition(c), ancho = h->sectionSize(c);
            if (x + ancho < primera_x || x > ultima_x)
                continue;
            const QModelIndex celda = indice.sibling(indice.row(), c);
            if (!celda.isValid())
                continue;
            QStyleOptionViewItem o = opcion;
            o.state = estado;
            o.rect = QRect(x, opcion.rect.y(), ancho, opcion.rect.height());
            o.viewItemPosition = columnas.size() == 1          ? QStyleOptionViewItem::OnlyOne
                                 : k == 0                      ? QStyleOptionViewItem::Beginning
                                 : k + 1 == columnas.size()    ? QStyleOptionViewItem::End
                                                               : QStyleOptionViewItem::Middle;
            if (seleccionada && (celda.flags() & Qt::ItemIsSelectable))
                o.state |= QStyle::State_Selected;
            if (foco && celda == actual)
                o.state |= QStyle::State_HasFocus;
            o.state.setFlag(QStyle::State_MouseOver, encima);
            if (o.state & QStyle::State_Enabled) {
                if (!(celda.flags() & Qt::ItemIsEnabled)) {
                    o.state &= ~QStyle::State_Enabled;
                    o.palette.setCurrentColorGroup(QPalette::Disabled);
                } else {
                    o.palette.setCurrentColorGroup(o.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive);
                }
            }
            QStyleOptionViewItem fondo = o;
            fondo.state &= c == treePosition() ? ~QStyle::State_Selected : ~QStyle::State_MouseOver;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &fondo, pintor, this);
            itemDelegateForIndex(celda)->paint(pintor, o, celda);
        }
    }

private:
    QPersistentModelIndex m_encima;
};

} // namespace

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
    if ((rol == Qt::DisplayRole || rol == Qt::EditRole) && columna >= 0 && columna < textos().size())
        return m_textos.at(columna);
    return FilaLista::data(columna, rol);
}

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
    c->m_textos = textos();
    c->m_compuesta = true;
    return c;
}

QTreeWidget *lista_informe(QWidget *padre, const QString &nombre)
{
    auto *l = new ListaInforme(padre);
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
    QObject::connect(l->header(), &QHeaderView::sectionClicked, l, [l](int c) { ordena_lista(l, c); });
    return l;
}

namespace {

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
        QObject::connect(a, &QAction::triggered, padre, *b.accion);
        ++n;
    }
    return t;
}

bool tecla_listados(const QKeyEvent *k, const QObject *control, const ComandosListado &c)
{
    const bool sin = k->modifiers() == Qt::NoModifier;
    if (sin && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !qobject_cast<const QAbstractButton *>(control)) {
        tecla_tabulador(TeclaEnter);
        return true;
    }
    if (sin && k->key() == Qt::Key_Escape) {
        tecla_tabulador(TeclaEsc);
        return true;
    }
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
    return k->modifiers() == Qt::ControlModifier && k->key() == Qt::Key_F;
}

QHBoxLayout *caja_copias(QWidget *padre, QLineEdit *copias, int minimo)
{
    copias->setMaxLength(1);
    solo_enteros(copias);
    selecciona_al_entrar(copias);
    auto *arriba = new QToolButton(padre), *abajo = new QToolButton(padre);
    arriba->setObjectName(QStringLiteral("UpDown1Arriba"));
    abajo->setObjectName(QStringLiteral("UpDown1Abajo"));
    arriba->setArrowType(Qt::UpArrow);
    abajo->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {arriba, abajo})
        b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(arriba, &QToolButton::clicked, copias,
                     [copias] { copias->setText(QString::number(std::min(9, a_entero(copias->text()) + 1))); });
    QObject::connect(abajo, &QToolButton::clicked, copias, [copias, minimo] {
        copias->setText(QString::number(std::max(minimo, a_entero(copias->text()) - 1)));
    });
    auto *h = new QHBoxLayout;
    h->addWidget(copias);
    h->addWidget(arriba);
    h->addWidget(abajo);
    return h;
}

} // namespace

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
    cajaCopias = caja_copias(this, bdCampo0, copias_minimas);
    chkCabecera = new QCheckBox(QStringLiteral("Cabecera Emp."), this);
    chkCabecera->setObjectName(QStringLiteral("chkCabecera"));
    pbListados = new QProgressBar(this);
    pbListados->setObjectName(QStringLiteral("pbListados"));
    pbListados->hide();
    lvListados = lista_informe(this, QStringLiteral("lvListados"));
}

void VentanaListado::imprime_listado()
{
    const int copias = a_entero(bdCampo0->text());
    if (copias <= 0)
        return;
    const TextosListado t = textos_listado();
    const bool empresa = chkCabecera->isChecked();
    const bool sumas = lvSumas && lvSumas->isVisible();
    for (int i = 0; i < copias; ++i) {
        imprime_lista(lvListados, windowTitle(), false, t.subtitulo, QString(), t.pie1, t.pie2, !sumas, true, empresa);
        if (sumas)
            imprime_lista(lvSumas, windowTitle(), false, QString(), QString(), QString(), QString(), true, false, false);
    }
}

void VentanaListado::imprime_seleccion()
{
    const int copias = a_entero(bdCampo0->text());
    for (int i = 0; i < copias; ++i)
        imprime_lista(lvListados, windowTitle(), true, QString(), QString(), QString(), QString(), true, true, false);
}

void VentanaListado::exporta_listado()
{
    const QString ruta = QFileDialog::getSaveFileName(this, QStringLiteral("Listado en Fichero"), textos_listado().fichero,
                                                      QStringLiteral("Archivos de texto (*.txt)"));
    QDir::setCurrent(G.CarpetaPrograma);
    if (!ruta.isEmpty())
        exporta_en(ruta);
}

void VentanaListado::exporta_en(const QString &ruta)
{
    exporta_lista(lvListados, ruta, windowTitle(), false, QString(), QString(), etiCuenta ? etiCuenta->text() : QString(),
                  QString());
}

void VentanaListado::cambia_fuente()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, lvListados->font(), this);
    if (!ok)
        return;
    if (lvSumas)
        lvSumas->setFont(f);
    lvListados->setFont(f);
    lvListados->setFocus();
}

bool VentanaListado::tecla_listado(const QKeyEvent *k, const QObject *control)
{
    return tecla_listados(k, control, {[this] { llena_listado(); }, [this] { imprime_listado(); }, {}, {},
                                       [this] { imprime_seleccion(); }, [this] { close(); }});
}

void VentanaListado::ordena_tabulacion(const std::vector<QWidget *> &controles)
{
    for (size_t i = 1; i < controles.size(); ++i)
        setTabOrder(controles[i - 1], controles[i]);
}

void VentanaListado::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    if (!m_primera)
        return;
    m_primera = false;
    try {
        carga_listado();
        centra_formulario(this);
        quita_punteros_espera();
    } catch (const std::exception &ex) {
        quita_punteros_espera();
        error_general(ex);
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void VentanaListado::corre_listado(const std::function<void()> &llena)
{
    try {
        llena();
        lvListados->setFocus();
    } catch (const std::exception &e) {
        pbListados->hide();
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
    return titulo + QStringLiteral(" Desde:") + desde->text() + QStringLiteral(" Hasta:") + hasta->text();
}

} // namespace informes
