// The composition editor window.
#include "articles/frmArticulosCompuestos.h"

#include "articles/composicion.h"
#include "articles/frmCeldasArticulos.h"
#include "articles/precios_articulo.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/ventanas/iconos.h"
#include "services/mensajes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

using namespace servicios;

namespace articulos {

namespace {

// The position in this list is the column number used all through the window: 0 reference, 1
// description, 2 quantity, 3 price, 4 amount. Moving one means changing the column tests in the
// methods below.
const char *const kCabeceras[] = {"Referencia", "Descripción", "Cantidad", "Precio", "Importe"};
// Least widths, divided by Twip to get pixels: 1500 gives 100. The constructor widens a column
// whose header text needs more.
const int kAnchos[] = {1500, 2800, 1000, 1000, 1000};   // twips
constexpr int Twip = 15;
const QString kPregunta =
    QStringLiteral("El artículo compuesto actual ha sufrido modificaciones. ¿Desea guardar los cambios?");

// The label belongs to the widget passed in, which deletes it. Auto fill is needed for the Window
// colour of the palette to be painted.
QLabel *caja_gris(QWidget *padre)
{
    auto *l = new QLabel(padre);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    l->setPalette(p);
    l->setMinimumHeight(20);
    return l;
}

} // namespace

// The change tracker receives the question text and guardar() as a callback, so its saving path
// and the toolbar's are one. The callback returns false when the write fails.
frmArticulosCompuestos::frmArticulosCompuestos(QWidget *parent)
    : QDialog(parent), m_cambios(this, kPregunta, [this] { return guardar(); })
{
    setObjectName(QStringLiteral("frmArticulosCompuestos"));
    setWindowTitle(QStringLiteral("Artículos Compuestos"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(8340 / Twip, 4800 / Twip);
    setModal(true);

    const CambiosRejilla::Barra barra = m_cambios.barra([this] { cancelar(); }, false);
    toolFichero = barra.barra;
    botonGuardar = barra.guardar;
    botonCancelar = barra.cancelar;

    etiNombre[0] = caja_gris(this);
    etiNombre[1] = caja_gris(this);
    auto *cabecera = new QGridLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Artículo:"), this), 0, 0);
    cabecera->addWidget(etiNombre[0], 0, 1);
    cabecera->addWidget(new QLabel(QStringLiteral("Descripción:"), this), 0, 2);
    cabecera->addWidget(etiNombre[1], 0, 3);
    cabecera->setColumnStretch(1, 1);
    cabecera->setColumnStretch(3, 3);

    gridArticulos = new QTableWidget(1, 5, this);
    gridArticulos->setObjectName(QStringLiteral("gridArticulos"));
    gridArticulos->verticalHeader()->hide();
    gridArticulos->verticalHeader()->setDefaultSectionSize(gridArticulos->fontMetrics().height() + 6);
    gridArticulos->setSelectionMode(QAbstractItemView::SingleSelection);
    gridArticulos->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    for (int c = 0; c < 5; ++c) {
        auto *h = new QTableWidgetItem(QString::fromUtf8(kCabeceras[c]));
        h->setTextAlignment(Qt::AlignCenter);
        gridArticulos->setHorizontalHeaderItem(c, h);
        // A header is never cut short.
        gridArticulos->setColumnWidth(c, std::max(kAnchos[c] / Twip,
                                                  gridArticulos->fontMetrics().horizontalAdvance(QString::fromUtf8(kCabeceras[c])) + 16));
    }
    // Amount cells (column 4) get no rule here because pon_celda makes them read-only.
    m_delegado = new DelegadoCeldasArticulos(gridArticulos);
    m_delegado->columna(0, 13);
    m_delegado->columna(1, 40);
    m_delegado->columna(2, LargoImporte, decimales_cantidad_caja);
    m_delegado->columna(3, LargoImporte, [] { return decimales_tipo(moneda_principal()); });
    gridArticulos->setItemDelegate(m_delegado);
    // After a reference the cursor stays on column 0 whether or not the article was found, so a
    // wrong one can be typed over at once. From columns 1 to 3 it moves one to the right, and 4 is
    // the end of the row.
    connect(m_delegado, &DelegadoCeldasArticulos::intro, this, [this](const QModelIndex &c) {
        if (c.column() == 0) {
            const QString r = celda(c.row(), 0);
            if (!r.isEmpty())
                pon_articulo(r);
            gridArticulos->setCurrentCell(c.row(), 0);
        } else if (c.column() < 4) {
            gridArticulos->setCurrentCell(c.row(), c.column() + 1);
        }
    });
    // Only the user's own edits should get past the first test. Every method that writes cells
    // raises m_mostrando first, and column 4 is derived from the others, so neither counts as a
    // change to the composition.
    connect(gridArticulos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        if (m_mostrando || it->column() == 4)
            return;
        // Rewriting the text in its final format raises itemChanged again; with the flag up that
        // second call returns at once instead of recursing. It can be lowered to false afterwards
        // because the guard has shown it was false on entry.
        m_mostrando = true;
        const int c = it->column();
        if (c == 2)
            it->setText(formatea(QVariant(a_simple(it->text())), 3));
        else if (c == 3)
            it->setText(formatea(como_importe(importe_tecleado(it->text())), int(G.MonedaPrincipal)));
        m_mostrando = false;
        m_cambios.marca_modificado();
        if (c == 2 || c == 3)
            calcula_totales();
    });

    btnArtNuevo = new QPushButton(icono_comando(QStringLiteral("list-add")), QString(), this);
    btnArtNuevo->setToolTip(QStringLiteral("Nuevo Artículo (Ctrl+N, F5, +)"));
    connect(btnArtNuevo, &QPushButton::clicked, this, &frmArticulosCompuestos::nueva_linea);
    btnArtEliminar = new QPushButton(icono_comando(QStringLiteral("list-remove")), QString(), this);
    btnArtEliminar->setToolTip(QStringLiteral("Eliminar Artículo (Ctrl+E, F11)"));
    connect(btnArtEliminar, &QPushButton::clicked, this, &frmArticulosCompuestos::borra_linea);
    auto *botones = new QVBoxLayout;
    botones->addWidget(btnArtNuevo);
    botones->addWidget(btnArtEliminar);
    botones->addStretch(1);
    auto *centro = new QHBoxLayout;
    centro->addWidget(gridArticulos, 1);
    centro->addLayout(botones);

    btnAjustar = new QPushButton(QStringLiteral("&Ajustar Precio"), this);
    connect(btnAjustar, &QPushButton::clicked, this, &frmArticulosCompuestos::ajusta_precio);
    comPVP = new QComboBox(this);
    // ajusta_precio() gets the tariff number back by passing this visible text to tarifa_elegida,
    // so the wording of the entries is part of how the button works.
    for (int n = 1; n <= 9; ++n)
        comPVP->addItem(QStringLiteral("PVP %1").arg(n));
    etiTotal = caja_gris(this);
    etiTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiTotal->setMinimumWidth(100);
    etiEuro = new QLabel(this);
    etiEuro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *pie = new QHBoxLayout;
    pie->addWidget(btnAjustar);
    pie->addWidget(comPVP);
    pie->addWidget(new QLabel(QStringLiteral("según Total."), this));
    pie->addStretch(1);
    pie->addWidget(etiEuro);
    pie->addWidget(new QLabel(QStringLiteral("TOTAL:"), this));
    pie->addWidget(etiTotal);

    auto *todo = new QVBoxLayout(this);
    todo->addWidget(toolFichero);
    todo->addLayout(cabecera);
    todo->addWidget(new QLabel(QStringLiteral("Composición"), this));
    todo->addLayout(centro, 1);
    todo->addLayout(pie);

    // Visibility is settled once, at construction. calcula_totales() fills the label in either
    // case.
    etiEuro->setVisible(G.MonedaDual);
    m_cambios.marca_sin_cambios();

    // Status-bar hints: the toolbar's by the pointer, the reference's keys while the cursor is on it.
    const std::pair<QAction *, const char *> pistas[] = {
        {botonGuardar, "Guarda los datos del articulo compuesto actual en disco."},
        {botonCancelar, "Cancela el proceso de añadir o modificar un articulo compuesto "},
        {barra.ayuda, "Ayuda."},
        {barra.salir, "Cierra esta ventana."}};
    // Runs in step with the hints above: entry i names the action of entry i. The hint is kept in
    // the action's "pista" property, where eventFilter() looks it up.
    const char *claves[] = {"guardar", "cancelar", "ayuda", "salir"};
    for (size_t i = 0; i < std::size(pistas); ++i) {
        pistas[i].first->setObjectName(QString::fromUtf8(claves[i]));
        pistas[i].first->setProperty("pista", QString::fromUtf8(pistas[i].second));
    }
    // Without tracking, Qt sends move events only while a button is held down, and the toolbar
    // hints would not appear on simply pointing at a button.
    for (QWidget *w : toolFichero->findChildren<QWidget *>())
        w->setMouseTracking(true);
    toolFichero->setMouseTracking(true);
    gridArticulos->viewport()->setMouseTracking(true);
    setMouseTracking(true);
    // It repeats rather than firing once: moving the pointer away from the toolbar clears the
    // message, and the next tick, at most a quarter of a second later, puts the reference hint
    // back while the cursor is on column 0.
    timerBuscar = new QTimer(this);
    timerBuscar->setInterval(250);
    connect(timerBuscar, &QTimer::timeout, this, [] { escribe_mensaje(QStringLiteral("  F4  Buscar Referencia")); });
    // The arguments used are the new column and the previous one. A previous column of -1 means
    // there was no current cell, as after the grid is emptied, and then the message is left alone.
    connect(gridArticulos, &QTableWidget::currentCellChanged, this, [this](int, int columna, int, int anterior) {
        if (anterior == 0)
            escribe_mensaje(QStringLiteral("F4  Buscar Referencia   F9  Cantidad"));
        else if (anterior > 0)
            limpia_mensaje();
        if (columna == 0)
            timerBuscar->start();
        else
            timerBuscar->stop();
    });
    // Installed on the application, so that the shortcuts are seen before the focused control or
    // an open cell editor can take them. The filter therefore receives the events of other windows
    // too and has to sort them out itself.
    qApp->installEventFilter(this);
}

// Taken off before the child widgets are destroyed, so application events stop passing through a
// window that is being torn down.
frmArticulosCompuestos::~frmArticulosCompuestos() { qApp->removeEventFilter(this); }

bool frmArticulosCompuestos::editando() const { return m_delegado->editando(); }

// A cell without an item reads as empty text, so callers can ask for any row and column without
// testing for null.
QString frmArticulosCompuestos::celda(int fila, int columna) const
{
    const QTableWidgetItem *it = gridArticulos->item(fila, columna);
    return it ? it->text() : QString();
}

// Creates the item on first use, with its alignment and, for the amount, without the editable
// flag; later calls only change the text. The grid owns the item. Callers raise m_mostrando
// beforehand, or the write would be handled as an edit by the user.
void frmArticulosCompuestos::pon_celda(int fila, int columna, const QString &texto)
{
    QTableWidgetItem *it = gridArticulos->item(fila, columna);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment((columna >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (columna == 4)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        gridArticulos->setItem(fila, columna, it);
    }
    it->setText(texto);
}

// The composition is read when the window is shown, not when it is built, so ArticuloPadre and
// DescripcionPadre must be set before showing it. It is centred across the parent window and 1250
// / 15 = 83 pixels below its top.
void frmArticulosCompuestos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (parentWidget()) {
        const QRect r = parentWidget()->window()->geometry();
        move(r.center().x() - width() / 2, r.top() + 1250 / Twip);
    }
    muestra_composicion();
    gridArticulos->setFocus();
}

// Rebuilds everything from the database and drops whatever was in the grid; showing, saving and
// cancelling all end up here. The blank state is written first, so an article with no lines, a
// missing connection or a failed read leaves one empty line and no totals.
void frmArticulosCompuestos::muestra_composicion()
{
    timerBuscar->stop();
    limpia_mensaje();
    m_mostrando = true;
    gridArticulos->setRowCount(0);
    gridArticulos->setRowCount(1);
    for (int c = 0; c < 5; ++c)
        pon_celda(0, c, QString());
    etiTotal->clear();
    etiEuro->clear();
    etiNombre[0]->setText(ArticuloPadre);
    etiNombre[1]->setText(DescripcionPadre);
    setWindowTitle(QStringLiteral("Composición del Artículo ") + ArticuloPadre + QStringLiteral(" - ") + DescripcionPadre);
    std::vector<LineaComposicion> lineas;
    try {
        if (auto bd = G.BaseDatos())
            lineas = lee_composicion(bd, ArticuloPadre);
    } catch (const db::Error &e) {
        error_general(e);
    }
    if (!lineas.empty()) {
        gridArticulos->setRowCount(int(lineas.size()));
        for (int i = 0; i < int(lineas.size()); ++i) {
            const LineaComposicion &l = lineas[size_t(i)];
            pon_celda(i, 0, l.referencia);
            pon_celda(i, 1, l.descripcion);
            pon_celda(i, 2, formatea(QVariant(l.cantidad), 3));
            pon_celda(i, 3, formatea(como_importe(l.precio), int(G.MonedaPrincipal)));
            pon_celda(i, 4, QString());
        }
        // Runs with m_mostrando still raised, which is why calcula_totales() puts back the value
        // it found instead of lowering the flag.
        calcula_totales();
    }
    m_mostrando = false;
    gridArticulos->setCurrentCell(0, 0);
    // Comes last, once the grid matches what was read, so a freshly loaded composition does not
    // ask to be saved.
    m_cambios.marca_sin_cambios();
}

// Recomputes column 4 and both total labels from the texts of columns 2 and 3, so those cells must
// be up to date before the call. Empty cells go through the same conversions as the rest.
void frmArticulosCompuestos::calcula_totales()
{
    const bool antes = m_mostrando;
    m_mostrando = true;
    // In single precision as before below the limit, exact from it on.
    const int decimales = decimales_tipo(int(G.MonedaPrincipal));
    const int filas = gridArticulos->rowCount();
    // The price is kept in both forms because the precision is chosen later, inside
    // en_su_precision; the quantity is held in single precision only.
    std::vector<float> cantidades(filas), simples(filas);
    std::vector<double> precios(filas);
    for (int f = 0; f < filas; ++f) {
        cantidades[f] = a_simple(celda(f, 2));
        simples[f] = a_simple(celda(f, 3));
        precios[f] = importe_tecleado(celda(f, 3));
    }
    // Generic in p, so one formula serves whichever number type is chosen: p receives both forms
    // of the price and supplies the operand for the calculation.
    const auto importe = [&](const auto &p, int f) { return p(cantidades[f]) * p(simples[f], precios[f]); };
    for (int f = 0; f < filas; ++f)
        pon_celda(f, 4, formatea(como_importe(en_su_precision(decimales, [&](const auto &p) { return importe(p, f); })),
                                 int(G.MonedaPrincipal)));
    // Adds the products themselves, not the formatted texts of column 4. Two lines of 0.5 at 0.25
    // contribute 0.125 each and make 0.25, however each amount is shown in its cell.
    const double total = en_su_precision(decimales, [&](const auto &p) {
        typename std::decay_t<decltype(p)>::Tipo t = 0;
        for (int f = 0; f < filas; ++f)
            t += importe(p, f);
        return t;
    });
    etiTotal->setText(formatea(como_importe(total), int(G.MonedaPrincipal)));
    // Converted from the text just written, not from the raw sum, so the second currency
    // corresponds to the total the user sees.
    etiEuro->setText(servicios::importe_otra_moneda(importe_tecleado(etiTotal->text()), G.MonedaPrincipal));
    m_mostrando = antes;
}

// Returns true when nothing is left to save, which includes the case of no changes, where the
// database is not touched. False means the write failed and the edits are still in the grid.
bool frmArticulosCompuestos::guardar()
{
    if (!m_cambios.modificado())
        return true;
    // Moving the current cell away makes the view commit and close the open editor, so the text
    // being typed reaches the cell before the rows are read below. The cursor then returns to
    // where it was.
    if (m_delegado->editando()) {
        const int f = gridArticulos->currentRow(), c = gridArticulos->currentColumn();
        gridArticulos->setCurrentIndex(QModelIndex());
        gridArticulos->setCurrentCell(f, c);
    }
    std::vector<LineaComposicion> lineas;
    // Column 4 is not passed on, since it can be recomputed. Rows go as they stand, blank ones
    // included.
    for (int f = 0; f < gridArticulos->rowCount(); ++f)
        lineas.push_back({celda(f, 0), celda(f, 1), a_simple(celda(f, 2)), importe_tecleado(celda(f, 3))});
    try {
        guarda_composicion(G.BaseDatos(), ArticuloPadre, lineas);
    } catch (const db::Error &e) {
        // Nothing was written: the lines and the flag stay for another try.
        error_general(e);
        return false;
    }
    // Reading back shows the composition as stored and clears the modified flag in the same step.
    muestra_composicion();
    return true;
}

// Undoing is a fresh read from the database; without changes the grid and the cursor stay as they
// are.
void frmArticulosCompuestos::cancelar()
{
    if (m_cambios.modificado())
        muestra_composicion();
}

// Ignoring the event keeps the window open with its edits when the tracker does not let it close.
void frmArticulosCompuestos::closeEvent(QCloseEvent *e)
{
    if (!m_cambios.deja_cerrar()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Inserts below the current row and moves there, which busca_articulo() relies on because
// pon_articulo() fills the current row. A row with neither reference nor description is reused
// instead of adding another. The change flag is not raised: an empty line alone is not a
// modification.
void frmArticulosCompuestos::nueva_linea()
{
    const int f = std::max(0, gridArticulos->currentRow());
    if (celda(f, 0).isEmpty() && celda(f, 1).isEmpty()) {
        gridArticulos->setFocus();
        return;
    }
    const bool antes = m_mostrando;
    m_mostrando = true;
    gridArticulos->insertRow(f + 1);
    for (int c = 0; c < 5; ++c)
        pon_celda(f + 1, c, QString());
    m_mostrando = antes;
    gridArticulos->setCurrentCell(f + 1, 0);
    gridArticulos->setFocus();
}

// The grid never drops below one row: the last one is blanked instead of removed, so the cursor
// has somewhere to stand. Otherwise the cursor keeps its row number, limited to the new end:
// deleting row 2 of rows 0 to 2 leaves it on row 1.
void frmArticulosCompuestos::borra_linea()
{
    const int f = std::max(0, gridArticulos->currentRow());
    m_mostrando = true;
    if (gridArticulos->rowCount() <= 1) {
        for (int c = 0; c < 5; ++c)
            pon_celda(0, c, QString());
    } else {
        gridArticulos->removeRow(f);
    }
    m_mostrando = false;
    gridArticulos->setCurrentCell(std::min(f, gridArticulos->rowCount() - 1), 0);
    calcula_totales();
    m_cambios.marca_modificado();
    gridArticulos->setFocus();
}

// Fills the current row from the article's record. A quantity already there is kept, so replacing
// the article on a line of 4 leaves 4, and an empty one becomes 1; the price is always replaced by
// the article's first tariff. If the article is not found, or the read fails, it beeps and leaves
// the row alone.
bool frmArticulosCompuestos::pon_articulo(const QString &referencia)
{
    const int f = std::max(0, gridArticulos->currentRow());
    ArticuloComponente a;
    bool existe = false;
    try {
        existe = lee_componente(G.BaseDatos(), referencia, a);
    } catch (const db::Error &e) {
        error_general(e);
    }
    if (!existe) {
        QApplication::beep();
        return false;
    }
    m_mostrando = true;
    pon_celda(f, 0, referencia);
    pon_celda(f, 1, a.descripcion);
    if (celda(f, 2).isEmpty())
        pon_celda(f, 2, QStringLiteral("1"));
    pon_celda(f, 3, formatea(como_importe(a.pvp1), int(G.MonedaPrincipal)));
    m_mostrando = false;
    calcula_totales();
    m_cambios.marca_modificado();
    gridArticulos->setCurrentCell(f, 0);
    return true;
}

// Hands the total over as the formatted text of the label; the receiver of AjustaPrecio does the
// writing. Nothing happens when no callback is set or no tariff can be read from the combo.
void frmArticulosCompuestos::ajusta_precio()
{
    const std::optional<int> n = tarifa_elegida(comPVP->currentText());
    if (n && AjustaPrecio)
        AjustaPrecio(*n, etiTotal->text());
}

void frmArticulosCompuestos::busca_articulo()
{
    frmBuscar b(this);
    b.busca_en(QStringLiteral("Articulos"), QStringLiteral("Referencia"), QStringLiteral("Descripcion"), QStringLiteral("Descripcion"), true);
    b.NoCompuestos = true;
    b.exec();
    if (!b.Eleccion)
        return;
    // The search window leaves a multiple choice in this global list. Empty entries are dropped
    // first, and with none left the single result is used.
    QStringList codigos = G.CodigosSeleccionados;
    codigos.removeAll(QString());
    if (codigos.size() <= 1) {
        const QString r = codigos.isEmpty() ? b.Resultado1 : codigos.first();
        if (!r.isEmpty())
            pon_articulo(r);
    } else {
        for (int i = 0; i < codigos.size(); ++i) {
            // Writing the previous code again matters when that article was not found: its row
            // would still be blank, nueva_linea() would reuse it, and the next article would land
            // there. With A, B, C and B unknown, B keeps a row with just its reference and C goes
            // on the one below.
            if (i > 0) {
                m_mostrando = true;
                pon_celda(gridArticulos->currentRow(), 0, codigos[i - 1]);
                m_mostrando = false;
                nueva_linea();
            }
            pon_articulo(codigos[i]);
        }
    }
    // Back to a single empty entry, which the removeAll above discards, so these codes do not turn
    // up in the next search.
    G.CodigosSeleccionados = QStringList{QString()};
    calcula_totales();
    m_cambios.marca_modificado();
    gridArticulos->setFocus();
}

// Asks again until the text is numeric; an empty answer leaves the quantity as it was. Only the
// first nine characters count.
void frmArticulosCompuestos::pide_cantidad()
{
    for (;;) {
        const QString t = pide_texto(windowTitle(), QStringLiteral("Introduzca Cantidad: ")).left(9);
        if (t.isEmpty())
            break;
        if (!es_numerico(t)) {
            mensaje(QStringLiteral("Solo se permiten números"), Icono::Informacion, Botones::Aceptar, windowTitle());
            continue;
        }
        // With the flag up the itemChanged handler does not run, so the totals and the change mark
        // have to be seen to here, and the text stays as typed instead of being reformatted.
        m_mostrando = true;
        pon_celda(std::max(0, gridArticulos->currentRow()), 2, t);
        m_mostrando = false;
        calcula_totales();
        m_cambios.marca_modificado();
        break;
    }
    gridArticulos->setFocus();
}

// Returns true when the key has been used, and eventFilter() then keeps it from the control. The
// order matters: F5, keypad plus and F11 act with any modifiers, then come the Ctrl shortcuts, and
// any other Shift, Ctrl or Alt combination is left to the control.
bool frmArticulosCompuestos::tecla(QKeyEvent *k)
{
    const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int t = k->key();
    // Only the plus of the numeric keypad adds a line; the one on the main keyboard can still be
    // typed in a cell.
    if (t == Qt::Key_F5 || (t == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier))) {
        nueva_linea();
        return true;
    }
    if (t == Qt::Key_F11) {
        borra_linea();
        return true;
    }
    if (m == Qt::ControlModifier) {
        switch (t) {
        case Qt::Key_G: guardar(); return true;
        // Taken before the cell editor sees it, so in this window Ctrl+C cancels the changes
        // instead of copying.
        case Qt::Key_C: cancelar(); return true;
        case Qt::Key_N: nueva_linea(); return true;
        case Qt::Key_E: borra_linea(); return true;
        case Qt::Key_S: salir(); return true;
        }
    }
    if (m != Qt::NoModifier)
        return false;
    QWidget *w = QApplication::focusWidget();
    const bool en_rejilla = w && (w == gridArticulos || gridArticulos->isAncestorOf(w));
    if ((t == Qt::Key_F4 || t == Qt::Key_F9) && en_rejilla) {
        // F4 searches for references, so on the other columns it is swallowed without effect.
        if (t == Qt::Key_F4 && gridArticulos->currentColumn() != 0)
            return true;
        // Commits and closes the open editor before a dialog appears, then returns to the same
        // cell, because both actions write to the current row.
        if (m_delegado->editando()) {
            const int f = gridArticulos->currentRow(), c = gridArticulos->currentColumn();
            gridArticulos->setCurrentIndex(QModelIndex());
            gridArticulos->setCurrentCell(f, c);
        }
        if (t == Qt::Key_F4)
            busca_articulo();
        else
            pide_cantidad();
        return true;
    }
    const bool editando = en_rejilla && m_delegado->editando();
    // Outside the grid Enter moves to the next control, and Escape goes to the previous one
    // instead of closing the dialog as QDialog would. In the grid Enter is left to the cell
    // delegate, and while a cell is being edited Escape goes to its editor.
    if ((!en_rejilla && (t == Qt::Key_Return || t == Qt::Key_Enter)) || (!editando && t == Qt::Key_Escape)) {
        focusNextPrevChild(t != Qt::Key_Escape);
        return true;
    }
    return false;
}

// Without stopping the timer the reference hint would go on being written with the window hidden.
void frmArticulosCompuestos::hideEvent(QHideEvent *e)
{
    timerBuscar->stop();
    limpia_mensaje();
    QDialog::hideEvent(e);
}

bool frmArticulosCompuestos::eventFilter(QObject *o, QEvent *e)
{
    auto *control = qobject_cast<QWidget *>(o);
    // isAncestorOf only covers widgets in the same window, so the search dialog opened from here
    // keeps its own keys and pointer moves.
    if (control && isVisible() && (control == this || isAncestorOf(control))) {
        // Returning to the grid does not change the current cell, so currentCellChanged stays
        // silent and the hint has to be restarted here.
        if (e->type() == QEvent::FocusIn && control == gridArticulos && gridArticulos->currentColumn() == 0)
            timerBuscar->start();
        if (e->type() == QEvent::MouseMove) {
            // By the pointer's place, the same whichever control the move climbs through.
            const QPoint p = toolFichero->mapFromGlobal(static_cast<QMouseEvent *>(e)->globalPosition().toPoint());
            const QAction *a = toolFichero->rect().contains(p) ? toolFichero->actionAt(p) : nullptr;
            const QString pista = a ? a->property("pista").toString() : QString();
            if (pista.isEmpty())
                limpia_mensaje();
            else
                escribe_mensaje(pista);
        }
    }
    // The native window object also gets the key press, but it is not a QWidget and the cast
    // discards it, so a shortcut is not run for it as well.
    if (e->type() == QEvent::KeyPress && isVisible()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && (w == this || isAncestorOf(w)) && tecla(static_cast<QKeyEvent *>(e)))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace articulos
