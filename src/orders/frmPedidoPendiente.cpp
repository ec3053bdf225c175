// The receiving and serving frame: the order loaded with its pending quantities, the lines edited
// in the document line grid (an article typed is priced for the order's party), the totals panel,
// the keyboard of the window, and the run with its question.
#include "orders/frmPedidoPendiente.h"

#include "platform/desktop/type_ahead.h"
#include "documents/generacion.h"
#include "calculations/totales.h"
#include "services/ventanas/abrir.h"
#include "services/dinero.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/numeracion.h"
#include "services/ventanas/marco_foco.h"
#include "services/ventanas/teclado_ventana.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace servicios;
using documentos::CampoLinea;
using documentos::ColumnaLinea;

namespace pedidos {

namespace {

// Shared by the columns that offer no F4 list of their own, so that their hint tells how to leave
// the grid instead.
const QString PistaF12 = QStringLiteral("  F12 Terminar Introducción de Artículos ");

// The lines grid: its columns, widths in twips, editor lengths and hints.
std::vector<ColumnaLinea> columnas(Clase clase)
{
    std::vector<ColumnaLinea> c = {
        {QStringLiteral("Artículo"), CampoLinea::Articulo, 1300, 13, false, QStringLiteral("  F4 Buscar Artículo ")},
        {QStringLiteral("Descripción"), CampoLinea::Descripcion, 2900, 40, false, PistaF12},
        {QStringLiteral("Coste"), CampoLinea::Coste, 2, 0, false, PistaF12},
        {QStringLiteral("Cantidad"), CampoLinea::Cantidad, 800, 14, false, QStringLiteral("  F4 Preguntar Cajas ")},
        {QStringLiteral("Precio"), CampoLinea::Precio, 950, 14, false, QStringLiteral("  F4 Buscar Tarifa ")},
        {QStringLiteral("Dto."), CampoLinea::Descuento, 500, 14, false, QStringLiteral("  F4 Buscar Descuentos ")},
        {QStringLiteral("Importe"), CampoLinea::Importe, 1000, 0, false, PistaF12},
        {QStringLiteral("IVA"), CampoLinea::IVA, 400, 14, false, PistaF12},
        {QStringLiteral("RE"), CampoLinea::RE, 400, 14, true, PistaF12},
    };
    // Added after the common columns, so the positions of the others are the same for both classes
    // and only a reception has one more at the end.
    if (clase == Clase::Recepcion)
        c.push_back({QStringLiteral("Maquina"), CampoLinea::Maquina, 500, 15, false, PistaF12});
    return c;
}

// The table takes ownership of the item and deletes the one it replaces. The row has to exist
// already, which is why carga_pedido() sets the row count before it fills any cell.
void pon_celda(QTableWidget *g, int fila, int columna, const QString &texto, bool derecha)
{
    auto *i = new QTableWidgetItem(texto);
    i->setTextAlignment((derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    g->setItem(fila, columna, i);
}

} // namespace

// The order of the calls matters: the four pon_ functions that build the window create the
// widgets, the tab order links widgets from all of them, and the clearing at the end touches the
// boxes, both grids and the totals panel.
frmPedidoPendiente::frmPedidoPendiente(Clase clase, QWidget *parent)
    : Ventana(parent), m_clase(clase), m_doc(tipo_pedido(clase))
{
    const bool recepcion = clase == Clase::Recepcion;
    setWindowTitle(recepcion ? QStringLiteral("Recibir Pedidos a Proveedores") : QStringLiteral("Servir Pedidos de Clientes"));
    NombreDocumento = &tipo_pedido(clase);
    QVBoxLayout *v = ventanas_documento::area_desplazada(this, new QVBoxLayout(this));
    pon_cabecera(v);
    pon_pedido(v);
    pon_lineas(v);
    pon_totales(v);
    pon_orden_foco();
    // Counted once, when the window is built, and kept: cancelar() uses it to choose between
    // showing the order again and disabling the window. The table name goes through db::quoted()
    // because an identifier cannot be bound as a query parameter.
    m_hay_registros = db::shared()->scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                                               .arg(db::quoted(tipo_pedido(clase).tabla_cabecera())))
                          .toLongLong() > 0;
    prepara_teclado();
    limpia_documento();
}

// Registering a box in m_cajas is what ties it to the rest: limpia_documento() empties every box
// in the map, and eventFilter() looks up the number there to run the check on leaving. Number 0 is
// the order; 20, 21 and 22 are the discount, the expenses and the carriage. A box added under
// another number would be handled as an amount.
QLineEdit *frmPedidoPendiente::caja(int i, int maximo)
{
    auto *c = new QLineEdit(this);
    c->setObjectName(QStringLiteral("bdCampo%1").arg(i));
    c->setMaxLength(maximo);
    selecciona_al_entrar(c);
    c->installEventFilter(this);
    m_cajas.insert(i, c);
    return c;
}

// The header line: the order number with its search, the currency, the target.
void frmPedidoPendiente::pon_cabecera(QVBoxLayout *v)
{
    const bool recepcion = m_clase == Clase::Recepcion;
    auto *cabecera = new QHBoxLayout;
    v->addLayout(cabecera);
    cabecera->addWidget(new QLabel(QStringLiteral("Nº Pedido:"), this));
    QLineEdit *numero = caja(0, 7);
    solo_enteros(numero);
    // Measured as eight digits plus 12 pixels, so the seven digits allowed fit with room for the
    // frame.
    numero->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
    cabecera->addWidget(numero);
    btnBuscar0 = new QPushButton(QStringLiteral("..."), this);
    btnBuscar0->setObjectName(QStringLiteral("btnBuscar0"));
    btnBuscar0->setToolTip(QStringLiteral("Busca un pedido"));
    btnBuscar0->setMaximumWidth(28);
    connect(btnBuscar0, &QPushButton::clicked, this, &frmPedidoPendiente::busca_pedido);
    cabecera->addWidget(btnBuscar0);
    cabecera->addSpacing(20);
    cabecera->addWidget(new QLabel(QStringLiteral("Moneda:"), this));
    auto *moneda = new QLabel(this);
    moneda->setObjectName(QStringLiteral("etiNombre1"));
    moneda->setMinimumWidth(60);
    // This label holds state as well as showing it: moneda() reads its text to know the currency
    // of the order on screen.
    m_nombres.insert(1, moneda);
    cabecera->addWidget(moneda);
    cabecera->addSpacing(20);
    cabecera->addWidget(new QLabel(recepcion ? QStringLiteral("Recibir en:") : QStringLiteral("Servir en:"), this));
    comDestino = new QComboBox(this);
    comDestino->setObjectName(recepcion ? QStringLiteral("comRecibir") : QStringLiteral("comServir"));
    // The chosen text itself goes into the request in ejecuta_pedido() and picks the target's
    // header table, so these strings work as keys and not just as captions.
    comDestino->addItems(destinos(m_clase));
    cabecera->addWidget(comDestino);
    cabecera->addStretch();
}

// The order as ordered, with the two main buttons on its right; it keeps its height when the
// window grows.
void frmPedidoPendiente::pon_pedido(QVBoxLayout *v)
{
    auto *pedido = new QHBoxLayout;
    v->addLayout(pedido);
    // The seven columns are filled by position in carga_pedido(), so a change in their order has
    // to be made there too. The single row is the empty state that limpia_documento() restores.
    gridPedido = new QTableWidget(1, 7, this);
    gridPedido->setObjectName(QStringLiteral("gridPedido"));
    gridPedido->setHorizontalHeaderLabels({QStringLiteral("Artículo"), QStringLiteral("Descripción"),
                                           QStringLiteral("Coste"), QStringLiteral("Cantidad"),
                                           QStringLiteral("Servido"), QStringLiteral("Pendiente"),
                                           QStringLiteral("Precio")});
    gridPedido->verticalHeader()->hide();
    gridPedido->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPedido->setFocusPolicy(Qt::NoFocus);
    // Widths in twips, divided by 15 to give pixels: 1300 becomes 86 and 800 becomes 53, the
    // fraction being dropped.
    const int anchos[] = {1300, 2900, 2, 800, 800, 800, 950};
    for (int c = 0; c < 7; ++c)
        gridPedido->setColumnWidth(c, anchos[c] / 15);
    // The cost is still written to column 2 on each load; hiding it keeps the numbering of the
    // columns after it, so the quantity stays at 3.
    gridPedido->hideColumn(2);
    pedido->addWidget(gridPedido, 1);
    auto *botones = new QVBoxLayout;
    btnEjecutar = new QPushButton(m_clase == Clase::Recepcion ? QStringLiteral("&Recibir Pedido") : QStringLiteral("&Servir Pedido"), this);
    btnEjecutar->setObjectName(m_clase == Clase::Recepcion ? QStringLiteral("btnRecibir") : QStringLiteral("btnServir"));
    btnSalir = new QPushButton(QStringLiteral("Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    botones->addWidget(btnEjecutar);
    botones->addWidget(btnSalir);
    botones->addStretch();
    pedido->addLayout(botones);
    // An exception must not escape from a slot into Qt's event loop, so a failure in the run ends
    // here as an error message.
    connect(btnEjecutar, &QPushButton::clicked, this, [this] {
        try {
            ejecuta_pedido();
        } catch (const std::exception &e) {
            error_general(e);
        }
    });
    connect(btnSalir, &QPushButton::clicked, this, &QWidget::close);
}

// The lines to serve or receive now, with their two small buttons; the grid takes the growth.
void frmPedidoPendiente::pon_lineas(QVBoxLayout *v)
{
    m_doc.limpia();
    // The model, the grid and the line editor all work on m_doc, so what is typed in the grid is
    // what calcula_totales() adds up and ejecuta_pedido() sends.
    m_modelo = new ventanas_documento::ModeloLineas(m_doc, columnas(m_clase));
    gridArticulos = new ventanas_documento::RejillaLineas(m_modelo, this);
    m_edicion = std::make_unique<ventanas_documento::EdicionLineas>(m_doc, gridArticulos, this);
    // The order number is read from the box at each call, not captured when the window is built,
    // so the price belongs to the order on screen at that moment and to today's date.
    m_edicion->precia = [this](const QString &codigo) {
        return pedidos::precia_linea(*db::shared(), m_clase, a_largo(bdCampo(0)->text()), codigo, QDate::currentDate());
    };
    m_edicion->comprueba = [this](const documentos::LineaDocumento &l) {
        return pedidos::comprueba_cantidad(*db::shared(), m_clase, a_largo(bdCampo(0)->text()), l.articulo, l.cantidad,
                                           QDate::currentDate());
    };
    m_edicion->elige_tarifa = [this](CampoLinea campo, const QString &referencia) {
        db::Database &bd = *db::shared();
        if (campo == CampoLinea::Precio)
            return ventanas_documento::elige_precio_articulo(this, bd, referencia);
        // The party comes from the order in the box. A reception passes it as the last argument
        // with 0 before it, while a service passes it one place earlier, so the two calls are not
        // interchangeable.
        const qint32 parte = parte_pedido(bd, m_clase, a_largo(bdCampo(0)->text()));
        return m_clase == Clase::Recepcion ? ventanas_documento::elige_descuento_articulo(this, bd, referencia, 0, parte)
                                           : ventanas_documento::elige_descuento_articulo(this, bd, referencia, parte);
    };
    m_edicion->al_totales = [this] { calcula_totales(); };
    // Raised by edits to the lines. It lets cancelar() reload the order, and makes Enter in the
    // carriage box of a service ask about saving.
    m_edicion->al_modificar = [this] { editando = true; };
    gridArticulos->al_f12 = [this] { bdCampo(20)->setFocus(); };
    // Enter on "RE" goes on to the new-line button.
    gridArticulos->al_final = [this] { btnArtNuevo->setFocus(); };
    // Loading or clearing an order also moves the current cell, through situa(). The focus test
    // keeps those moves from writing a column hint while the user is in another control.
    connect(gridArticulos->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.isValid() && gridArticulos->hasFocus())
            escribe_mensaje(m_modelo->columna(i.column()).pista);
    });
    auto *lineas = new QHBoxLayout;
    v->addLayout(lineas, 1);
    lineas->addWidget(gridArticulos, 1);
    auto *pequenos = new QVBoxLayout;
    btnArtNuevo = new QPushButton(QStringLiteral("+"), this);
    btnArtNuevo->setObjectName(QStringLiteral("btnArtNuevo"));
    btnArtNuevo->setToolTip(QStringLiteral("Nuevo Artículo (Ctrl+N)"));
    btnArtEliminar = new QPushButton(QStringLiteral("-"), this);
    btnArtEliminar->setObjectName(QStringLiteral("btnArtEliminar"));
    btnArtEliminar->setToolTip(QStringLiteral("Eliminar Artículo (Ctrl+E)"));
    for (QPushButton *b : {btnArtNuevo, btnArtEliminar}) {
        b->setMaximumWidth(28);
        pequenos->addWidget(b);
    }
    pequenos->addStretch();
    lineas->addLayout(pequenos);
    connect(btnArtNuevo, &QPushButton::clicked, this, [this] { nuevo_articulo(); });
    // The lambda drops the signal's checked flag. Connected directly, that false would convert to
    // the int parameter and be taken as row 0, instead of leaving the row to its default.
    connect(btnArtEliminar, &QPushButton::clicked, this, [this] { eliminar_articulo(); });
}

// The totals panel, with the prompt-payment discount, expenses and carriage, and the total in the
// other currency beside its picture.
void frmPedidoPendiente::pon_totales(QVBoxLayout *v)
{
    // The boxes are made here and handed to the panel, which only arranges them; they stay in
    // m_cajas and are read from there by calcula_totales().
    QLineEdit *dto = caja(20, 6), *gastos = caja(21, LargoImporte), *portes = caja(22, LargoImporte);
    // The number of decimals is given as a function, not a value, because the currency is unknown
    // until an order is loaded and can change with the next one.
    solo_importes(dto, [] { return decimales_tipo(int(FormatoDescuento)); });
    for (QLineEdit *c : {gastos, portes})
        solo_importes(c, [this] { return decimales_tipo(moneda()); });
    panelTotales = new ventanas_documento::PanelTotales(dto, gastos, portes, QStringLiteral("IVA"), QStringLiteral("RE"), this);
    panelTotales->sin_sumas_trabajo();
    panelTotales->con_dibujos_moneda();
    v->addWidget(panelTotales);
}

void frmPedidoPendiente::pon_orden_foco()
{
    // setTabOrder() links widgets two by two, so the list is walked in pairs: the first with the
    // second, the second with the third, and so on to the exit button.
    const std::vector<QWidget *> orden = {bdCampo(0), comDestino,  gridArticulos, btnArtNuevo, bdCampo(20), bdCampo(21),
                                          bdCampo(22), btnArtEliminar, btnBuscar0, btnEjecutar, btnSalir};
    for (size_t i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);
}

// Defined here, where EdicionLineas is a complete type, since the unique_ptr in m_edicion needs
// that to delete it.
frmPedidoPendiente::~frmPedidoPendiente() = default;

void frmPedidoPendiente::prepara_teclado()
{
    // The line grid, the order's list and the buttons show where the focus is.
    marca_foco(this);
    auto *t = new TecladoVentana(this);
    t->pon_atajos({{QKeyCombination(Qt::ControlModifier, Qt::Key_G), [this] { valida_guardar(); }},
                   {QKeyCombination(Qt::ControlModifier, Qt::Key_N), [this] {
                        // The shortcut calls the method without going through the button, so a
                        // disabled button would not stop it; the state is tested by hand here and
                        // in the deletion below.
                        if (btnArtNuevo->isEnabled())
                            nuevo_articulo();
                    }},
                   {QKeyCombination(Qt::ControlModifier, Qt::Key_E), [this] {
                        if (btnArtEliminar->isEnabled())
                            eliminar_articulo();
                    }},
                   {QKeyCombination(Qt::ControlModifier, Qt::Key_S), [this] { close(); }}});
    t->busca = [this](QWidget *w) {
        if (w != bdCampo(0))
            return false;
        busca_pedido();
        return true;
    };
    // Returning true means the key has been dealt with and the focus does not move; false leaves
    // the usual step to the next or previous control. The grid and its editor are held back here
    // because their Enter and Esc are handled in the last function below.
    t->antes_de_mover = [this](QWidget *w, bool adelante) {
        if (w == gridArticulos || w == gridArticulos->txtEdit)
            return true;
        // Enter in "Portes:" stays there; asked first when the lines were changed.
        if (adelante && w == bdCampo(22)) {
            // The focus stays in the box, so no focus-out event will come to do this: the amount
            // is formatted and the totals redone now, before any question about saving.
            sale_importe(22);
            if (editando && m_clase == Clase::Servicio &&
                mensaje(QStringLiteral("¿Guardar los datos del ") + tipo_pedido(m_clase).singular +
                            QStringLiteral(" actual?"),
                        Icono::Pregunta, Botones::SiNo, windowTitle()) == Si)
                valida_guardar();
            return true;
        }
        // Going back from the first box has nowhere to go, so it undoes the changes instead.
        if (!adelante && w == bdCampo(0)) {
            cancelar();
            return true;
        }
        return false;
    };
    t->otra = [this](QWidget *w, QKeyEvent *e) {
        return gridArticulos->toma_enter_esc(w, e);
    };
}

bool frmPedidoPendiente::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == bdCampo(0))
            escribe_mensaje(QStringLiteral("  F4 Buscar Pedido "));
        m_foco = o;
    }
    // A box is left once for each time it was entered.
    if (e->type() == QEvent::FocusOut && o == m_foco) {
        // Another window coming to the front, or a popup opening, takes the focus without the user
        // having finished with the box. m_foco is then kept, so the check still runs when the box
        // is really left.
        const auto r = static_cast<QFocusEvent *>(e)->reason();
        // A box left while the focus goes back to a refused one is not checked (it is when left again).
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !DevuelveFoco::activo()) {
            m_foco = nullptr;
            for (auto it = m_cajas.cbegin(); it != m_cajas.cend(); ++it)
                if (it.value() == o) {
                    // Copied to a local and captured by value, as the iterator will be gone when
                    // the timer fires. The window is the timer's context, so the call is dropped
                    // if the window is destroyed first.
                    const int i = it.key();
                    // After the focus has settled, so that a message box does not land inside the move.
                    QTimer::singleShot(0, this, [this, i] {
                        const desktop::UnaskedWork propio(this);
                        try {
                            if (i == 0)
                                sale_numero();
                            else
                                sale_importe(i);
                        } catch (const std::exception &ex) {
                            error_general(ex);
                        }
                    });
                }
        }
    }
    // The filter only watches: the event goes on to the box in every case.
    return Ventana::eventFilter(o, e);
}

void frmPedidoPendiente::showEvent(QShowEvent *e)
{
    // Once, at load: the window grows to the main window, the line grid taking the growth.
    if (!m_ajustada) {
        m_ajustada = true;
        ajusta_ventana(this, sizeHint());
    }
    Ventana::showEvent(e);
    // An order passed in (the order window's button) is loaded once, at the first showing.
    if (!CodigoBusqueda.isEmpty()) {
        // Copied and cleared before loading, so a later showing of the window does not load the
        // same order again over the user's work.
        const QString n = CodigoBusqueda;
        CodigoBusqueda.clear();
        bdCampo(0)->setText(n);
        // Called directly because writing the text from code produces no focus-out event.
        sale_numero();
        comDestino->setFocus();
    }
}

int frmPedidoPendiente::moneda() const
{
    // Any text other than "Pesetas" gives 2, including the empty label of a cleared window, so
    // there is a valid currency for formatting even with no order loaded.
    return etiNombre(1)->text() == QLatin1String("Pesetas") ? 1 : 2;
}

void frmPedidoPendiente::busca_pedido()
{
    const QString tabla = tipo_pedido(m_clase).tabla_cabecera();
    const std::vector<db::FieldDef> campos = db::shared()->fields(tabla);
    frmBuscar b(this);
    b.tabla = tabla;
    b.Campo1 = campos.size() > 0 ? campos[0].name : QString();
    b.Campo2 = campos.size() > 1 ? campos[1].name : QString();
    b.Actualiza = true;
    b.exec();
    // Only the number is written; the order is loaded by sale_numero() when the box is left.
    if (b.Eleccion)
        bdCampo(0)->setText(b.Resultado1);
}

void frmPedidoPendiente::sale_numero()
{
    limpia_mensaje();
    const QString n = bdCampo(0)->text().trimmed();
    if (n.isEmpty())
        return;
    // The namespace is needed because the member of the same name hides the free function. The
    // existence test comes first so that the message appears before the screen is cleared.
    if (!pedidos::carga_pedido(*db::shared(), m_clase, a_largo(n)).existe) {
        mensaje(QStringLiteral("Este pedido no existe."), Icono::Informacion, Botones::Aceptar, windowTitle());
        limpia_documento();
        bdCampo(0)->setFocus();
        return;
    }
    carga_pedido(n);
}

void frmPedidoPendiente::sale_importe(int indice)
{
    // An empty box stays empty. Otherwise the text is read and written back in its final format:
    // the discount with its own decimals, the amounts with those of the order's currency.
    QLineEdit *c = bdCampo(indice);
    if (!c->text().isEmpty())
        c->setText(indice == 20 ? formatea(a_simple(c->text()), int(FormatoDescuento))
                                : formatea(como_importe(importe_tecleado(c->text())), moneda()));
    // Only the discount has a limit. A refused value returns before the totals are redone, so the
    // panel keeps its earlier figures until the box is left with an accepted one.
    if (const float dto = a_simple(c->text()); indice == 20 && documentos::descuento_excesivo(dto))
        return rechaza_al_salir(c, documentos::texto_descuento(dto));
    calcula_totales();
}

void frmPedidoPendiente::limpia_documento()
{
    for (QLineEdit *c : std::as_const(m_cajas))
        c->clear();
    for (QLabel *l : std::as_const(m_nombres))
        l->clear();
    // Emptied so that ejecuta_pedido() cannot compare against an order no longer on screen. The
    // number last loaded is left as it was, since it counts only while this says the order exists.
    m_cargado = {};
    gridPedido->clearContents();
    gridPedido->setRowCount(1);
    // An open editor is closed before the lines go, as it would otherwise be left over a line that
    // has been removed. The model is then refreshed from the emptied document before a cell is
    // chosen.
    if (gridArticulos->editando())
        gridArticulos->cierra_editor();
    m_doc.limpia();
    m_modelo->refresca();
    gridArticulos->situa(0, 0);
    panelTotales->limpia();
}

void frmPedidoPendiente::habilita_todo(bool si)
{
    // The target and the run and exit buttons are not in the list, so they keep their state and
    // the window can still be closed.
    for (QWidget *w : std::initializer_list<QWidget *>{bdCampo(0), bdCampo(20), bdCampo(21), bdCampo(22), etiNombre(1),
                                                       btnBuscar0, gridArticulos, panelTotales->gridBases, btnArtNuevo,
                                                       btnArtEliminar})
        w->setEnabled(si);
}

void frmPedidoPendiente::cancelar()
{
    // With no line changed there is nothing to undo, and the order is not read again.
    if (!editando)
        return;
    editando = false;
    if (!m_hay_registros) {
        limpia_documento();
        habilita_todo(false);
        return;
    }
    // The order shown again as stored, with its pending quantities.
    const QString n = bdCampo(0)->text().trimmed();
    if (n.isEmpty())
        limpia_documento();
    else
        carga_pedido(n);
}

void frmPedidoPendiente::carga_pedido(const QString &numero)
{
    // Clearing also empties the number box, which is why the number is written back straight
    // after.
    limpia_documento();
    bdCampo(0)->setText(numero);
    // Kept apart from the box, where another number can be typed later: it records which order
    // m_cargado belongs to.
    m_numero_cargado = qint32(a_largo(numero));
    m_cargado = pedidos::carga_pedido(*db::shared(), m_clase, m_numero_cargado);
    const PedidoCargado &p = m_cargado;
    if (!p.existe)
        return;
    // The local currency is used for formatting up to here and in the cells, because moneda()
    // would read a label that has just been cleared.
    const int m = p.moneda == 1 ? 1 : 2;
    bdCampo(20)->setText(formatea(p.descuento_pp, int(FormatoDescuento)));
    bdCampo(21)->setText(formatea(como_importe(p.gastos), m));
    bdCampo(22)->setText(formatea(como_importe(p.portes), m));
    if (p.lineas.empty())
        return;
    // Has to be set before calcula_totales() below, which takes the currency from this label.
    etiNombre(1)->setText(m == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros"));
    gridPedido->setRowCount(int(p.lineas.size()));
    std::vector<documentos::LineaDocumento> lineas;
    lineas.reserve(p.lineas.size());
    for (int f = 0; f < int(p.lineas.size()); ++f) {
        const LineaPendiente &l = p.lineas[size_t(f)];
        pon_celda(gridPedido, f, 0, l.linea.articulo, false);
        pon_celda(gridPedido, f, 1, l.linea.descripcion, false);
        pon_celda(gridPedido, f, 2, formatea(l.linea.coste, m), true);
        pon_celda(gridPedido, f, 3, formatea(l.pedida, int(FormatoCantidades)), true);
        pon_celda(gridPedido, f, 4, formatea(l.servida, int(FormatoCantidades)), true);
        pon_celda(gridPedido, f, 5, formatea(l.pendiente, int(FormatoCantidades)), true);
        pon_celda(gridPedido, f, 6, formatea(l.linea.precio, m), true);
        // The document gets its own copy to be edited, while m_cargado keeps the quantities as
        // loaded, so the two can be compared when the order is run.
        lineas.push_back(l.linea);
    }
    m_doc.pon_lineas(std::move(lineas));
    m_modelo->refresca();
    calcula_totales();
    gridPedido->setCurrentCell(0, 0);
    gridArticulos->situa(0, 0);
}

void frmPedidoPendiente::calcula_totales()
{
    // The figures from the lines and the three boxes as shown, in the order's currency.
    m_doc.pon_valor(QStringLiteral("Moneda"), moneda());
    m_doc.pon_valor(QStringLiteral("Descuento PP"), a_simple(bdCampo(20)->text()));
    m_doc.pon_valor(QStringLiteral("Gastos"), como_importe(importe_tecleado(bdCampo(21)->text())));
    m_doc.pon_valor(QStringLiteral("Portes"), como_importe(importe_tecleado(bdCampo(22)->text())));
    panelTotales->muestra(m_doc.totales(calculos::reglas_de_la_empresa()), moneda());
    // The amount column is found by its field, so this holds if columns are added or moved. Views
    // are told that it changed from the first row to the last; with no rows the last would be -1,
    // hence the test.
    const int c = m_modelo->columna_de(CampoLinea::Importe);
    if (m_modelo->rowCount() > 0)
        emit m_modelo->dataChanged(m_modelo->index(0, c), m_modelo->index(m_modelo->rowCount() - 1, c));
}

void frmPedidoPendiente::nuevo_articulo()
{
    m_edicion->nuevo_articulo();
}

void frmPedidoPendiente::eliminar_articulo(int fila)
{
    m_edicion->eliminar_articulo(fila);
}

void frmPedidoPendiente::ejecuta_pedido()
{
    // A value still being typed is first passed to the document; without this the run would use
    // the line as it was before the edit.
    gridArticulos->acepta_editor();
    Peticion p;
    p.pedido = a_largo(bdCampo(0)->text());
    p.destino = comDestino->currentText();
    p.descuento_pp = a_simple(bdCampo(20)->text());
    p.gastos = importe_tecleado(bdCampo(21)->text());
    p.portes = importe_tecleado(bdCampo(22)->text());
    p.lineas = m_doc.lineas();
    // What was received or served when the order on screen was loaded, for the run to compare.
    if (m_cargado.existe && m_numero_cargado == p.pedido)
        p.visto = servido(m_cargado);
    // The question comes up only when some line goes over what is pending. Any answer but yes
    // returns to the grid with nothing written and the edits intact.
    if (m_clase == Clase::Recepcion && !mas_de_lo_pendiente(m_cargado, p.lineas).isEmpty() &&
        mensaje(QStringLiteral("Se ha recibido más de lo pedido. ¿Desea añadirlo?"), Icono::Pregunta, Botones::SiNo,
                windowTitle()) != Si) {
        gridArticulos->setFocus();
        return;
    }
    // Another series, when the target's next number would leave a full one, is asked before the run.
    if (const QString tabla = cabecera_destino(m_clase, p.destino); !tabla.isEmpty() && !serie_de_la_ejecucion(windowTitle(), {tabla}, p.serie))
        return;
    // From here there are three ways out: changed at another workstation, found but failed, or
    // finished.
    const Resultado r = ejecuta(*db::shared(), m_clase, p);
    if (r.otro_puesto) {
        // The order shown again as it stands now, the edits dropped.
        mensaje(r.mensaje, Icono::Exclamacion, Botones::Aceptar, windowTitle());
        editando = false;
        carga_pedido(QString::number(p.pedido));
        gridArticulos->setFocus();
        return;
    }
    // A failed run leaves the order and its edits on screen, so the user can correct them and try
    // again.
    if (r.encontrado && !r.ok) {
        mensaje(r.mensaje, Icono::Critico);
        return;
    }
    // Reached after a successful run and also when the order was not found; the latter ends just
    // below without a message.
    limpia_documento();
    editando = false;
    bdCampo(0)->setFocus();
    if (!r.encontrado)
        return;
    // Lets the cleared window repaint before the question blocks it. The result is a local copy,
    // so its number and type are still there to open the new document.
    QApplication::processEvents();
    if (mensaje(r.mensaje, Icono::Pregunta, Botones::SiNo, documentos::TituloNuevoDocumento) == Si)
        abre_formulario(ventana_de_documento(r.tipo), QString::number(r.numero), r.tipo);
}

} // namespace pedidos
