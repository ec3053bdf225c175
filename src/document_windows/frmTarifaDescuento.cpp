// The price and discount picker: its list, sorting by a header, the choice and the cancel.
#include "document_windows/frmTarifaDescuento.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace servicios;
using namespace maestros;

namespace ventanas_documento {

namespace {

// Shows a modal list of prices or discounts and hands back the row the user takes. An opening
// function at the end creates the dialog, sets its public fields and runs it; the first show
// builds the columns and title and loads the rows. Choosing or cancelling writes the two result
// strings and the flag, which are copied out before the dialog is destroyed. The fields must be
// set before the dialog is shown, because the title and columns are built from them only once.
constexpr int TwipsPorPixel = 15;

} // namespace

frmTarifaDescuento::frmTarifaDescuento(db::Database &bd, QWidget *parent) : QDialog(parent), m_bd(bd)
{
    setObjectName(QStringLiteral("frmTarifaDescuento"));
    setWindowTitle(QStringLiteral("Precios del Artículo"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *raiz = new QVBoxLayout(this);
    lvRegistros = new QTreeWidget(this);
    lvRegistros->setObjectName(QStringLiteral("lvRegistros"));
    lvRegistros->setRootIsDecorated(false);
    lvRegistros->setSelectionMode(QAbstractItemView::SingleSelection);
    lvRegistros->setAllColumnsShowFocus(true);
    // Integer division: 3660 / 15 makes the list at least 244 pixels wide and 2355 / 15 makes it
    // at least 157 high.
    lvRegistros->setMinimumSize(3660 / TwipsPorPixel, 2355 / TwipsPorPixel);
    lvRegistros->header()->setSectionsClickable(true);
    lvRegistros->header()->setSortIndicatorShown(true);
    // The filter gets the list's key presses before the list does, which is how Enter chooses a
    // row while the list has the focus.
    lvRegistros->installEventFilter(this);
    raiz->addWidget(lvRegistros);
    auto *botones = new QHBoxLayout;
    btnSeleccionar = new QPushButton(QStringLiteral("&Seleccionar"), this);
    btnSeleccionar->setObjectName(QStringLiteral("btnSeleccionar"));
    btnSeleccionar->setToolTip(QStringLiteral("Selecciona el elemento resaltado de la lista"));
    // With auto-default off on both buttons, QDialog has no default button for Enter to press.
    btnSeleccionar->setAutoDefault(false);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setToolTip(QStringLiteral("Abandona esta ventana sin seleccionar ningún elemento"));
    btnCancelar->setAutoDefault(false);
    botones->addWidget(btnSeleccionar);
    botones->addWidget(btnCancelar);
    raiz->addLayout(botones);
    connect(btnSeleccionar, &QPushButton::clicked, this, &frmTarifaDescuento::seleccionar);
    connect(btnCancelar, &QPushButton::clicked, this, &frmTarifaDescuento::cancelar);
    connect(lvRegistros, &QTreeWidget::itemDoubleClicked, this, [this] { seleccionar(); });
    connect(lvRegistros->header(), &QHeaderView::sectionClicked, this, &frmTarifaDescuento::ordena);
}

// Built anew from the public fields at each call, so a reload uses their present values. Any
// modelo other than "2", an empty one included, asks for prices.
PeticionTarifa frmTarifaDescuento::peticion() const
{
    PeticionTarifa p;
    p.modelo = modelo == QLatin1String("2") ? ModeloTarifa::Descuentos : ModeloTarifa::Precios;
    p.referencia = RefArticulo;
    p.cliente = CodCliente;
    p.proveedor = CodProveedor;
    p.precios_tickets = PreciosTickets;
    return p;
}

void frmTarifaDescuento::inicia_columnas()
{
    lvRegistros->clear();
    const ColumnasTarifa c = columnas_tarifa(peticion().modelo);
    lvRegistros->setColumnCount(2);
    lvRegistros->setHeaderLabels({c.primera, c.segunda});
    lvRegistros->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lvRegistros->setColumnWidth(0, c.ancho_primera / TwipsPorPixel);
    lvRegistros->setColumnWidth(1, c.ancho_segunda / TwipsPorPixel);
    // The kept column and order must agree with the indicator set below, since ordena decides the
    // next direction from them and not from the header.
    m_columna = 0;
    m_orden = Qt::AscendingOrder;
    lvRegistros->header()->setSortIndicator(0, Qt::AscendingOrder);
}

void frmTarifaDescuento::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once; the columns, title and first load belong to the first
    // time only.
    if (m_cargada)
        return;
    m_cargada = true;
    try {
        inicia_columnas();
        centra_formulario(this, true);
        setWindowTitle(titulo_tarifa(m_bd, peticion()));
    } catch (const std::exception &ex) {
        error_general(ex);
    }
    // Outside the try, so the rows are still loaded after a failure in the title or columns has
    // been reported.
    carga_lista();
}

void frmTarifaDescuento::carga_lista()
{
    // Emptied before the query runs, so a failed load leaves no rows from the previous one.
    lvRegistros->clear();
    try {
        const ListaTarifa l = carga_tarifa(m_bd, peticion());
        for (const FilaTarifa &f : l.filas) {
            auto *item = new QTreeWidgetItem(lvRegistros, {f.primera, f.segunda});
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        }
        // topLevelItem gives null for an index outside the list, such as -1 or any index when
        // there are no rows, and that leads to the else branch.
        if (QTreeWidgetItem *item = lvRegistros->topLevelItem(l.seleccionada)) {
            lvRegistros->setCurrentItem(item);
            item->setSelected(true);
        } else {
            // No row applies: none is current, not even the one the list would take with the focus.
            lvRegistros->setCurrentItem(nullptr);
        }
    } catch (const std::exception &ex) {
        error_general(ex);
    }
    lvRegistros->setFocus();
}

void frmTarifaDescuento::seleccionar()
{
    QTreeWidgetItem *item = lvRegistros->currentItem();
    // A row counts only if it is both current and selected. With no such row, or on the
    // NingunaTarifa row, the results are emptied but Eleccion still becomes true, so the caller
    // sees a choice of nothing and not a cancel.
    if (item && item->isSelected() && item->text(0) != NingunaTarifa) {
        Resultado1 = item->text(0);
        Resultado2 = item->text(1);
    } else {
        Resultado1.clear();
        Resultado2.clear();
    }
    Eleccion = true;
    accept();
}

void frmTarifaDescuento::cancelar()
{
    Resultado1.clear();
    Resultado2.clear();
    Eleccion = false;
    // The base version is named explicitly: a plain reject() would come back here through the
    // override and never end.
    QDialog::reject();
}

// Esc and the close box leave as the cancel button does.
void frmTarifaDescuento::reject() { cancelar(); }

// Descending when the column was ascending, else ascending; rows compare by their text.
void frmTarifaDescuento::ordena(int columna)
{
    // The header has already flipped its own indicator; the order follows the one kept here.
    const bool era_ascendente = m_columna == columna && m_orden == Qt::AscendingOrder;
    // Overwritten only after the test above has read the old values. From the initial column 0
    // ascending, a click on 0 gives descending, another gives ascending, and a click on 1 then
    // starts ascending.
    m_columna = columna;
    m_orden = era_ascendente ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvRegistros->header()->setSortIndicator(m_columna, m_orden);
    lvRegistros->sortItems(m_columna, m_orden);
}

void frmTarifaDescuento::keyPressEvent(QKeyEvent *e)
{
    // Serves F5 when the focus is outside the list, for instance on a button; the event filter
    // handles it for the list.
    if (e->key() == Qt::Key_F5 && (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
        carga_lista();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmTarifaDescuento::eventFilter(QObject *o, QEvent *e)
{
    if (o == lvRegistros && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            seleccionar();
            // Returning true ends the key press here, so neither the list nor the dialog handles
            // it as well.
            return true;
        }
        if (k->key() == Qt::Key_F5 && (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
            carga_lista();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

namespace {

EleccionTarifa abre(frmTarifaDescuento &d)
{
    // exec returns once the dialog is accepted or rejected; d still exists in the caller, so its
    // fields can be read.
    d.exec();
    return {d.Eleccion, d.Resultado1, d.Resultado2};
}

} // namespace

EleccionTarifa elige_precio_articulo(QWidget *padre, db::Database &bd, const QString &referencia, bool precios_tickets)
{
    frmTarifaDescuento d(bd, padre);
    d.modelo = QStringLiteral("1");
    d.RefArticulo = referencia;
    d.PreciosTickets = precios_tickets;
    return abre(d);
}

EleccionTarifa elige_descuento_articulo(QWidget *padre, db::Database &bd, const QString &referencia, qint32 cliente,
                                        qint32 proveedor)
{
    frmTarifaDescuento d(bd, padre);
    d.modelo = QStringLiteral("2");
    d.RefArticulo = referencia;
    d.CodCliente = cliente;
    d.CodProveedor = proveedor;
    return abre(d);
}

} // namespace ventanas_documento
