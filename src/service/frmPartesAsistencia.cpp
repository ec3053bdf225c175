// The assistance-report window on the document frame.
#include "service/frmPartesAsistencia.h"

#include "calculations/campos_calculados.h"
#include "documents/generacion.h"
#include "document_windows/frmTarifaDescuento.h"
#include "platform/settings/settings.h"
#include "sales/ventas.h"
#include "service/partes.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/frmSerieNumero.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/validacion.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace servicios;
using namespace documentos;
using namespace calculos;
using namespace ventanas_documento;

namespace servicio {

namespace {

// Reads a setting of "Opciones" and gives the default when it is absent or empty. The key is taken
// as Latin-1 and the default as UTF-8, so a default may carry accents.
QString ajuste(const char *clave, const char *defecto)
{
    const QString t = settings::read(QStringLiteral("Opciones"), QString::fromLatin1(clave));
    return t.isEmpty() ? QString::fromUtf8(defecto) : t;
}

// Ctrl, Shift and Alt must match exactly, so Ctrl+Shift+N isn't Ctrl+N. Other flags, such as the
// keypad's, are masked out and don't prevent a match.
bool es(const QKeyEvent *e, Qt::Key k, Qt::KeyboardModifiers m)
{
    return e->key() == k && (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == m;
}

} // namespace

frmPartesAsistencia::frmPartesAsistencia(QWidget *parent) : frmDocumento(QStringLiteral("frmPartesAsistencia"), nullptr, parent)
{
    // The currency texts are read before prepara() so that they are ready for what it sets going.
    // prepara() is called from this body because virtual calls made while the base is being
    // constructed would not reach this class's overrides.
    TextoMonedaPrincipal = ajuste("TextoMonedaPrincipal", "Euros");
    TextoMonedaSecundaria = ajuste("TextoMonedaSecundaria", "Pesetas");
    prepara(descripcion_partes());
}

// The document keeps labour and materials as separate lists of lines, and this picks the list for
// a grid. Reading, storing and inserting lines share it, so the same code serves both grids.
QString frmPartesAsistencia::tipo_de(RejillaLineas *g) const
{
    return g == gridTrabajos ? LineaTrabajo : QString();
}

// Gives a copy, or a blank line when the row is outside the list. Changes to the copy reach the
// document just through pon_linea().
LineaDocumento frmPartesAsistencia::linea(RejillaLineas *g, int fila)
{
    const std::vector<LineaDocumento> &v = documento().lineas(tipo_de(g));
    return fila >= 0 && fila < int(v.size()) ? v[size_t(fila)] : LineaDocumento();
}

// Stores the line and puts the cursor back on it: the column is noted before the refresh and
// restored after it. The current row becomes fila, even if the cursor was elsewhere. An existing
// report not yet marked as modified is marked here.
void frmPartesAsistencia::pon_linea(RejillaLineas *g, int fila, const LineaDocumento &l)
{
    documento().pon_linea(tipo_de(g), fila, l);
    if (!Añadiendo && !Modificado)
        marca_modificado(false);
    const int c = g->columna();
    g->modelo()->refresca();
    g->situa(fila, c);
}

// Follows a change in figures: the document's totals are worked out first, so the labour grid is
// repainted with the new values.
void frmPartesAsistencia::totales()
{
    calcula_totales();
    repinta_trabajos();
}

// Announces changed data rather than resetting the model, which would lose the current cell. With
// no rows there is no last index to give, hence the test.
void frmPartesAsistencia::repinta_trabajos()
{
    if (m_trabajos && m_trabajos->rowCount() > 0)
        emit m_trabajos->dataChanged(m_trabajos->index(0, 0), m_trabajos->index(m_trabajos->rowCount() - 1, 12));
}

// Adds the report's own controls to a window the frame has already laid out, so it looks up
// existing layouts and grids instead of creating them. The grid, its buttons and its callbacks
// have to exist before the tab order and event filters that refer to them.
void frmPartesAsistencia::prepara_propios()
{
    if (QAction *a = boton(QStringLiteral("busquedamaquina")))
        a->setVisible(false);
    panelTotales->sin_sumas_trabajo();
    QVBoxLayout *raiz = raiz_cajas();

    // The report's currency beside "Moneda:".
    if (auto *principal = qobject_cast<QGridLayout *>(raiz->itemAt(0)->layout())) {
        // rowCount() is the first row after those in use, so the currency goes below the existing
        // boxes.
        const int f = principal->rowCount();
        principal->addWidget(new QLabel(QStringLiteral("Moneda:")), f, 0);
        etiMoneda = new QLabel;
        etiMoneda->setObjectName(QStringLiteral("etiNombre1"));
        principal->addWidget(etiMoneda, f, 1);
    }

    // The labour grid above the materials grid, with its own line buttons.
    m_trabajos = new ModeloLineas(documento(), columnas_trabajo(), LineaTrabajo);
    gridTrabajos = new RejillaLineas(m_trabajos, this);
    gridTrabajos->setObjectName(QStringLiteral("gridTrabajos"));
    gridTrabajos->txtEdit->setObjectName(QStringLiteral("txtTrabajo"));
    for (int c = 0; c < m_trabajos->columnCount(); ++c) {
        // The key carries the column's number, as in AnchoCol0TraAsistencia, and is the one
        // closeEvent() writes. A column with no stored width keeps the grid's own.
        const QString v = settings::read(QStringLiteral("Opciones"), QStringLiteral("AnchoCol%1TraAsistencia").arg(c));
        if (!v.isEmpty())
            gridTrabajos->pon_ancho(c, int(a_largo(v)));
    }
    gridTrabajos->al_confirmar = [this](int f, int c, const QString &t, bool e) { confirma_trabajo(f, c, t, e); };
    gridTrabajos->al_f4 = [this](int f, int c) { return f4_rejilla(gridTrabajos, f, c); };
    gridTrabajos->al_f12 = [this] {
        if (QWidget *w = bdCampo(CajaDtoPP))
            w->setFocus();
    };
    gridTrabajos->admite_f12 = [](int c) { return c >= 1 && c <= 10; };
    gridTrabajos->al_cambiar = [this] {
        if (!Añadiendo && !Modificado)
            marca_modificado(false);
    };
    btnTraNuevo = boton_linea(true, QStringLiteral("btnTraNuevo"), QStringLiteral("Nueva Línea (Ctrl+N, F5, +)"),
                              [this] { nuevo_trabajo(); });
    btnTraEliminar = boton_linea(false, QStringLiteral("btnTraEliminar"), QStringLiteral("Eliminar Línea (Ctrl+E, F11)"),
                                 [this] { eliminar_trabajo(); });
    // Enter on a line button presses it.
    for (QPushButton *b : {btnTraNuevo, btnTraEliminar, btnArtNuevo, btnArtEliminar})
        b->setAutoDefault(true);
    // Leaving the last cell puts the focus on the new-line button, and a further Enter presses it,
    // so lines can be entered one after another without the mouse.
    gridTrabajos->al_final = [this] { btnTraNuevo->setFocus(); };
    gridArticulos->al_final = [this] { btnArtNuevo->setFocus(); };
    gridArticulos->admite_f12 = [](int c) { return c >= 1 && c <= 10; };
    // The frame's handler is kept before it is replaced, because f4_rejilla() falls back on it. In
    // the opposite order the kept handler would be the new one, and a column not treated there
    // would call itself without end.
    m_f4_materiales = gridArticulos->al_f4;
    gridArticulos->al_f4 = [this](int f, int c) { return f4_rejilla(gridArticulos, f, c); };
    for (RejillaLineas *g : {gridTrabajos, gridArticulos}) {
        // The cursor also moves from code while the focus is elsewhere; the hint is changed just
        // when this grid has the focus.
        connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, g](const QModelIndex &i) {
            if (i.isValid() && g->hasFocus())
                enciende_pista(g->modelo()->columna(i.column()).pista);
        });
        g->installEventFilter(this);
    }
    auto *trabajo = new QHBoxLayout;
    trabajo->addWidget(gridTrabajos, 1);
    auto *botones = new QVBoxLayout;
    botones->addWidget(btnTraNuevo);
    botones->addWidget(btnTraEliminar);
    botones->addStretch();
    trabajo->addLayout(botones);
    // Looks for the row that holds the materials grid and inserts the labour row at its index,
    // which pushes the materials down by one. The loop must stop there, as the positions have
    // changed.
    for (int i = 0; i < raiz->count(); ++i)
        if (QLayout *l = raiz->itemAt(i)->layout(); l && l->indexOf(gridArticulos) >= 0) {
            raiz->insertLayout(i, trabajo, 1);
            break;
        }
    QWidget::setTabOrder(bdCampo(CajaGarantia), gridTrabajos);
    QWidget::setTabOrder(gridTrabajos, gridArticulos);
    QWidget::setTabOrder(gridArticulos, btnTraNuevo);
    QWidget::setTabOrder(btnTraNuevo, btnArtNuevo);

    // The tools page: conversion into a sales document.
    auto *g = qobject_cast<QGridLayout *>(pagina(3)->layout());
    auto *marco = new QLabel(QStringLiteral("Convertir a:"));
    pon_conversion(destinos_conversion(Partes, G.SerieBActiva), schema::tipo_documento(schema::Tipo::Partes).orden_convertir);
    // The C is the page "Datos &Comerciales"'s.
    btnConvertir->setText(QStringLiteral("C&onvertir"));
    g->addWidget(marco, 0, 0);
    g->addWidget(comConvertir, 1, 0);
    g->addWidget(btnConvertir, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Esta opción convierte el documento actual en el seleccionado de la lista.")), 2, 0, 1, 3);

    // A page opened gives the focus to its first box.
    auto a_pagina = [this](int i) {
        // Stays null for an index that isn't one of the four pages, such as the -1 of a click
        // outside the tabs, and then nothing is done.
        QWidget *destino = nullptr;
        if (i == 0)
            destino = bdCampo(CajaNombreAsistencia)->isEnabled() ? bdCampo(CajaNombreAsistencia) : bdCampo(CajaFecha);
        else if (i == 1)
            destino = bdCampo(CajaRazonSocial);
        else if (i == 2)
            destino = bdCampo(CajaResponsable);
        else if (i == 3)
            destino = comConvertir;
        // The focus isn't moved while the window is being filled. Changing the page below can emit
        // currentChanged and enter this lambda again, but by then the index is already i, so it
        // goes no deeper.
        if (destino && destino->isEnabled() && !llenando()) {
            tabFichero->setCurrentIndex(i);
            destino->setFocus();
        }
    };
    // Both signals are needed: a click on the page already open doesn't change the index, and a
    // change by keyboard or code isn't a click.
    connect(tabFichero, &QTabWidget::tabBarClicked, this, a_pagina);
    connect(tabFichero, &QTabWidget::currentChanged, this, a_pagina);
}

void frmPartesAsistencia::showEvent(QShowEvent *e)
{
    frmDocumento::showEvent(e);
    // The window's own keys come before the frame's: filters installed later run first.
    if (!m_teclado) {
        m_teclado = true;
        installEventFilter(this);
        for (QWidget *w : findChildren<QWidget *>())
            w->installEventFilter(this);
    }
}

void frmPartesAsistencia::closeEvent(QCloseEvent *e)
{
    frmDocumento::closeEvent(e);
    // Widths are kept just when the close was accepted and the window had loaded properly. They
    // are stored in 1440ths of an inch so that they don't depend on the screen: 96 pixels at 96
    // dpi are written as 1440. The max() avoids dividing by zero.
    if (e->isAccepted() && CargaCorrecta)
        for (int c = 0; c < m_trabajos->columnCount(); ++c)
            settings::write(QStringLiteral("Opciones"), QStringLiteral("AnchoCol%1TraAsistencia").arg(c),
                            QString::number(gridTrabajos->columnWidth(c) * 1440 / std::max(1, gridTrabajos->logicalDpiX())));
}

void frmPartesAsistencia::al_mostrar()
{
    // The labour grid is made in prepara_propios(); until then there is nothing to bring up to
    // date.
    if (!gridTrabajos)
        return;
    m_trabajos->refresca();
    gridTrabajos->situa(0, 0);
    // The state of the materials grid is the guide for the labour grid, its buttons and the
    // conversion, so all of them are open or closed together.
    const bool activo = gridArticulos->isEnabled();
    gridTrabajos->setEnabled(activo);
    btnTraNuevo->setEnabled(activo);
    btnTraEliminar->setEnabled(activo);
    comConvertir->setEnabled(activo);
    btnConvertir->setEnabled(activo);
    comConvertir->setCurrentIndex(0);
    // There are three cases: a new report takes today's date for start and end and the main
    // currency; an existing one shows its own currency; with no record the label is emptied.
    if (Añadiendo) {
        const QString hoy = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
        pon_texto_caja(CajaFechaInicio, hoy);
        pon_texto_caja(CajaFechaFin, hoy);
        etiMoneda->setText(G.MonedaPrincipal == 1 ? TextoMonedaSecundaria : TextoMonedaPrincipal);
        gridTrabajos->EntradaConfirmada = false;
    } else if (documento().numero() != 0) {
        etiMoneda->setText(moneda_documento() == 1 ? TextoMonedaSecundaria : TextoMonedaPrincipal);
        const auto t = documentos::lee_tercero(*bd(), documento().tipo(), a_largo(texto_caja(CajaCliente)));
        // The rate comes from the customer's record, and is 1 when the customer isn't found. It is
        // set before the totals are asked for and is used later when articles are priced.
        Terminos.tarifa = t ? t->terminos.tarifa : 1;
        totales();
    } else {
        etiMoneda->clear();
    }
}

bool frmPartesAsistencia::antes_de_guardar()
{
    // The open labour cell goes in through the grid's own checks, as the materials' does: a figure
    // it refuses stays in the editor, not in the line.
    if (!gridTrabajos)
        return true;
    gridTrabajos->acepta_editor();
    return !gridTrabajos->editando();
}

// ---- header ----

void frmPartesAsistencia::sale_caja_propia(int indice)
{
    if (indice == CajaMaquina) {
        // The machine brings its owner; the customer's data follow when that box is left.
        limpia_mensaje();
        // An empty machine box, or a machine with no owner, leaves the customer as it was.
        const QString t = texto_caja(CajaMaquina);
        if (t.isEmpty())
            return;
        const QString dueño = busca_campo(QStringLiteral("Maquinas"), t, QStringLiteral("Cliente"));
        if (!dueño.isEmpty()) {
            pon_texto_caja(CajaCliente, dueño);
            etiNombre(CajaCliente)->setText(
                busca_campo(QStringLiteral("Clientes"), a_largo(dueño), QStringLiteral("Razon Social"), false, true));
            QApplication::processEvents();
        }
        return;
    }
    if (indice == CajaCliente)
        sale_cliente();
    if (indice == CajaFormaPago || indice == CajaResponsable || indice == CajaDtoPP)
        limpia_mensaje();
}

void frmPartesAsistencia::sale_cliente()
{
    limpia_mensaje();
    sale_tercero(CajaCliente, CajaDtoPP, CajaFormaPago);
    repinta_trabajos();
}

void frmPartesAsistencia::pon_tercero(const Tercero *d)
{
    // Without a customer these five boxes are emptied.
    if (!d) {
        // The place of the job keeps its text.
        for (int i = 14; i <= 18; ++i)
            pon_texto_caja(i, QString());
        return;
    }
    const QStringList cajas = cajas_cliente_parte(*d);
    // The texts go into consecutive boxes starting at CajaNombreAsistencia, so the order of
    // cajas_cliente_parte() has to be the order of the boxes.
    for (int i = 0; i < cajas.size(); ++i)
        pon_texto_caja(CajaNombreAsistencia + i, cajas[i]);
    // comprueba_stock() passes Terminos on as it stands, so the code is removed here too;
    // otherwise a change of quantity could bring in a customer's special price that entering the
    // article leaves out.
    Terminos.cliente.clear();
}

// ---- lines ----

bool frmPartesAsistencia::pon_articulo(const QString &codigo)
{
    // The materials' way into the routine shared with the labour grid.
    return pon_articulo_en(gridArticulos, codigo);
}

// Fills the line under the cursor from an article and returns true just when the article exists.
// Totals for a line that went in normally are left to the caller, which lets several articles be
// entered before one calculation.
bool frmPartesAsistencia::pon_articulo_en(RejillaLineas *g, const QString &codigo)
{
    const int f = g->fila();
    ModeloLineas *m = g->modelo();
    const int col_codigo = m->columna_de(CampoLinea::Articulo);
    // An empty code isn't an error: the line stays as it is and the cursor returns to the code.
    if (codigo.isEmpty()) {
        g->situa(f, col_codigo);
        return false;
    }
    // A date box that doesn't hold a valid date gives a null QDate instead of stopping the entry.
    const QDate fecha = es_fecha(texto_caja(CajaFecha)) ? a_fecha(texto_caja(CajaFecha)) : QDate();
    // Reports know no special prices: the customer's code is left out of the terms.
    TerminosCliente t = Terminos;
    t.cliente.clear();
    const LineaPreciada p = precia_linea(*bd(), codigo, t, fecha, 250);
    LineaDocumento l = linea(g, f);
    // For an unknown article the code, description and figures are cleared and stored, while the
    // quantity stays. After the message the editor is emptied, the cursor goes back to the code,
    // no_avanza() holds the grid there and the focus is taken back from the dialog.
    if (!p.existe) {
        l.articulo.clear();
        l.descripcion.clear();
        l.coste = l.precio = l.descuento = l.iva = l.re = 0;
        pon_linea(g, f, l);
        QApplication::beep();
        mensaje(QStringLiteral("Este Artículo no existe."), Icono::Informacion, Botones::Aceptar, windowTitle());
        g->txtEdit->clear();
        g->situa(f, col_codigo);
        g->no_avanza();
        g->setFocus();
        return false;
    }
    l = linea_de_articulo(l, codigo, p);
    l.trabajo = g == gridTrabajos;
    pon_linea(g, f, l);
    // The observations' further pieces go on new lines below; no offer message line.
    for (int i = 1; i < p.descripcion.size(); ++i) {
        LineaDocumento r;
        r.descripcion = p.descripcion[i];
        documento().inserta_linea(tipo_de(g), f + i, r);
    }
    m->refresca();
    // The cursor moves on to what is typed next: the start time for labour, the quantity for
    // materials.
    g->situa(f, g == gridTrabajos ? m->columna_de(CampoLinea::HoraInicio) : m->columna_de(CampoLinea::Cantidad));
    if (p.aviso_stock) {
        // The totals stand for the new line while the notice is up.
        totales();
        mensaje(QStringLiteral("Stock inferior al mínimo."), Icono::Informacion, Botones::Aceptar, p.titulo_aviso);
        g->setFocus();
    }
    return true;
}

void frmPartesAsistencia::comprueba_stock(RejillaLineas *g, int f)
{
    // The check may hand back another quantity and, optionally, another price, so it works on a
    // copy that is stored afterwards. Without a new price the line keeps the one it had. Lines
    // with no article have nothing to check.
    LineaDocumento l = linea(g, f);
    if (l.articulo.isEmpty())
        return;
    const QDate fecha = es_fecha(texto_caja(CajaFecha)) ? a_fecha(texto_caja(CajaFecha)) : QDate();
    const ComprobacionCantidad q = comprueba_cantidad(*bd(), l.articulo, l.cantidad, Terminos, fecha);
    l.cantidad = q.cantidad;
    if (q.precio)
        l.precio = *q.precio;
    pon_linea(g, f, l);
    if (q.aviso_stock) {
        totales();
        mensaje(QStringLiteral("Stock inferior al mínimo."), Icono::Informacion, Botones::Aceptar, q.titulo_aviso);
        g->setFocus();
    }
}

// Receives the text of a labour cell when its editor ends. The text is stored first, whatever the
// column, and then the column decides what follows. With confirmada false the text is kept but
// employee and article aren't looked up, so no message about them appears.
void frmPartesAsistencia::confirma_trabajo(int f, int c, const QString &t, bool confirmada)
{
    if (f < 0 || f >= int(documento().lineas(LineaTrabajo).size()))
        return;
    const CampoLinea campo = m_trabajos->columna(c).campo;
    LineaDocumento l = linea(gridTrabajos, f);
    ModeloLineas::pon_texto(l, campo, t);
    pon_linea(gridTrabajos, f, l);
    switch (campo) {
    case CampoLinea::Empleado:
        if (confirmada && !t.isEmpty())
            valida_empleado(f, t);
        break;
    case CampoLinea::Articulo:
        if (confirmada && pon_articulo_en(gridTrabajos, t))
            totales();
        break;
    case CampoLinea::Cantidad:
        // The check comes before the totals because it may change the quantity or the price they
        // are made from.
        comprueba_stock(gridTrabajos, f);
        totales();
        break;
    case CampoLinea::Precio:
    case CampoLinea::Descuento:
    case CampoLinea::IVA:
    case CampoLinea::RE:
        totales();
        break;
    default:
        break;
    }
}

// Accepts a whole number that exists in "Empleados": " 7 " is read as 7, while "7a" fails the
// conversion and is treated as unknown. A failure stores employee 0 with no name and holds the
// cursor in the first column.
bool frmPartesAsistencia::valida_empleado(int f, const QString &codigo)
{
    LineaDocumento l = linea(gridTrabajos, f);
    bool ok = false;
    const qint32 n = codigo.trimmed().toInt(&ok);
    if (ok && existe_registro(QStringLiteral("Empleados"), n)) {
        l.empleado = n;
        l.nombre = busca_campo(QStringLiteral("Empleados"), n, QStringLiteral("Nombre"));
        pon_linea(gridTrabajos, f, l);
        gridTrabajos->situa(f, 2);
        return true;
    }
    l.empleado = 0;
    l.nombre.clear();
    pon_linea(gridTrabajos, f, l);
    QApplication::beep();
    mensaje(QStringLiteral("Este Empleado no existe."), Icono::Informacion, Botones::Aceptar, windowTitle());
    gridTrabajos->txtEdit->clear();
    gridTrabajos->situa(f, 0);
    gridTrabajos->no_avanza();
    gridTrabajos->setFocus();
    return false;
}

void frmPartesAsistencia::nuevo_trabajo()
{
    const int f = gridTrabajos->fila();
    // The open cell is closed and its text stored as unconfirmed, so starting a new line doesn't
    // lose what was typed. This happens before the insertion, while f still names the edited row.
    if (gridTrabajos->editando())
        confirma_trabajo(f, gridTrabajos->columna(), gridTrabajos->cierra_editor(), false);
    // The new line goes directly below the current one: from row 2 it becomes row 3.
    documento().inserta_linea(LineaTrabajo, f + 1);
    m_trabajos->refresca();
    gridTrabajos->situa(f + 1, 0);
    gridTrabajos->scrollTo(m_trabajos->index(f + 1, 0), QAbstractItemView::PositionAtTop);
    gridTrabajos->EntradaConfirmada = false;
    gridTrabajos->setFocus();
    if (!Añadiendo && !Modificado)
        marca_modificado(false);
}

void frmPartesAsistencia::eliminar_trabajo(int fila)
{
    // A negative fila stands for the current row.
    const int f = fila >= 0 ? fila : gridTrabajos->fila();
    if (gridTrabajos->editando())
        gridTrabajos->cierra_editor();
    documento().elimina_linea(LineaTrabajo, f);
    m_trabajos->refresca();
    // Deleting row 4 when it is the last leaves four rows, 0 to 3, and the cursor goes to row 3; a
    // row deleted in the middle leaves the cursor on the line that took its place.
    gridTrabajos->situa(std::min(f, m_trabajos->rowCount() - 1), 0);
    gridTrabajos->setFocus();
    if (!Añadiendo && !Modificado)
        marca_modificado(false);
    totales();
}

void frmPartesAsistencia::articulo_descuento()
{
    if (!gridArticulos->isEnabled())
        return;
    const int f = gridArticulos->fila(), c = gridArticulos->columna();
    // The qualification is needed: inside this method the plain name would find the member itself.
    // An empty result means there is no discount article to add, and the cursor stays where it
    // was.
    const QString d = servicio::articulo_descuento(*bd(), linea(gridArticulos, f).articulo);
    if (d.isEmpty()) {
        gridArticulos->situa(f, c);
        return;
    }
    nuevo_articulo();
    // The flag is raised while code fills the line and is given back its earlier value afterwards.
    const bool antes = gridArticulos->EntradaConfirmada;
    gridArticulos->EntradaConfirmada = true;
    gridArticulos->cierra_editor();
    const int n = gridArticulos->fila();
    LineaDocumento l = linea(gridArticulos, n);
    l.articulo = d;
    pon_linea(gridArticulos, n, l);
    gridArticulos->setFocus();
    pon_articulo_en(gridArticulos, d);
    gridArticulos->EntradaConfirmada = antes;
    // The discount line costs nothing and is sold at 0.
    l = linea(gridArticulos, n);
    l.precio = 0;
    l.coste = 0;
    pon_linea(gridArticulos, n, l);
    gridArticulos->situa(n, 5);
    totales();
}

// ---- lookups from the grids ----

bool frmPartesAsistencia::f4_rejilla(RejillaLineas *g, int f, int c)
{
    // Returns true when the key was dealt with. Columns not treated here go to the frame's handler
    // if the grid is the materials one, and are reported as unused for labour.
    const CampoLinea campo = g->modelo()->columna(c).campo;
    switch (campo) {
    case CampoLinea::Empleado: {
        if (!g->editando())
            g->situa_editor(0);
        g->EntradaConfirmada = false;
        frmBuscar b(this);
        b.busca_en(QStringLiteral("Empleados"), QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Nombre"));
        b.exec();
        // The choice is written into the editor, not into the line, so it passes through the same
        // checks as a typed code. Cancelling leaves the text alone.
        if (b.Eleccion) {
            g->situa_editor(0);
            g->txtEdit->setText(b.Resultado1);
        }
        return true;
    }
    case CampoLinea::Articulo:
        return busca_articulo(g, f);
    case CampoLinea::Precio:
    case CampoLinea::Descuento:
        elige_precio(g, f, campo == CampoLinea::Descuento);
        return true;
    case CampoLinea::Importe:
        // An amount can be asked for in the labour grid; in the materials grid the break leads to
        // the frame's handler.
        if (g == gridTrabajos) {
            pregunta_importe(g, f, c);
            return true;
        }
        break;
    default:
        break;
    }
    return g == gridArticulos && m_f4_materiales ? m_f4_materiales(f, c) : false;
}

bool frmPartesAsistencia::busca_articulo(RejillaLineas *g, int f)
{
    const int col = g->modelo()->columna_de(CampoLinea::Articulo);
    g->EntradaConfirmada = false;
    frmBuscar b(this);
    b.busca_en(QStringLiteral("Articulos"), QStringLiteral("Referencia"), QStringLiteral("Descripcion"), QStringLiteral("Descripcion"), true);
    // Each grid restricts the search to its own kind of article, labour or material.
    b.SoloManodeObra = g == gridTrabajos;
    b.SoloMaterial = g == gridArticulos;
    // The list of selected codes is global, so it is emptied first; codes left from an earlier
    // search would otherwise be entered here.
    G.CodigosSeleccionados.clear();
    b.exec();
    // Cancelling also counts as handled, so F4 isn't passed on.
    if (!b.Eleccion)
        return true;
    QStringList codigos;
    for (const QString &s : G.CodigosSeleccionados)
        if (!s.isEmpty())
            codigos << s;
    // Two or more codes are entered straight away, a line for each; a single one goes to the
    // editor further down and waits for the user's confirmation.
    if (codigos.size() >= 2) {
        const bool antes = g->EntradaConfirmada;
        g->EntradaConfirmada = true;
        if (g->editando())
            g->cierra_editor();
        g->situa(f, col);
        for (int i = 0; i < codigos.size(); ++i) {
            // The first code uses the current line and the following ones open a new line. Three
            // codes need two new lines.
            if (i > 0) {
                if (g == gridTrabajos)
                    nuevo_trabajo();
                else
                    nuevo_articulo();
                // Opening a labour line sets the flag to false, so it is raised again for every
                // new line.
                g->EntradaConfirmada = true;
            }
            const int n = g->fila();
            LineaDocumento l = linea(g, n);
            l.articulo = codigos[i];
            pon_linea(g, n, l);
            g->situa(n, col);
            pon_articulo_en(g, codigos[i]);
        }
        g->EntradaConfirmada = antes;
        G.CodigosSeleccionados = QStringList{QString()};
        // The totals are worked out once for the whole selection, since pon_articulo_en() leaves
        // them to its caller.
        totales();
        g->setFocus();
        return true;
    }
    g->situa(f, col);
    g->situa_editor(0);
    g->txtEdit->setText(b.Resultado1);
    return true;
}

void frmPartesAsistencia::elige_precio(RejillaLineas *g, int f, bool descuento)
{
    // The open editor is closed before the dialog and opened again just if something is chosen;
    // the chosen value then goes through the grid's usual confirmation. The customer matters for a
    // discount and isn't asked for with a price.
    if (g->editando())
        g->cierra_editor();
    const QString articulo = linea(g, f).articulo;
    const ventanas_documento::EleccionTarifa e =
        descuento ? ventanas_documento::elige_descuento_articulo(this, *bd(), articulo, a_largo(texto_caja(CajaCliente)))
                  : ventanas_documento::elige_precio_articulo(this, *bd(), articulo);
    g->setFocus();
    if (!e.Eleccion)
        return;
    g->situa_editor(0);
    g->txtEdit->setText(e.Resultado2);
}

void frmPartesAsistencia::pregunta_importe(RejillaLineas *g, int f, int c)
{
    QString r;
    // Asks again until the text is numeric or empty; an empty answer leaves the line unchanged.
    for (;;) {
        r = pide_texto(windowTitle(), QStringLiteral("Introduzca el importe: "), g->modelo()->texto(f, c));
        if (r.isEmpty() || es_numerico(r))
            break;
        mensaje(QStringLiteral("Solo se permiten valores numéricos"), Icono::Informacion, Botones::Aceptar, windowTitle());
    }
    if (!r.isEmpty()) {
        LineaDocumento l = linea(g, f);
        // The amount isn't stored: it is turned into a unit price by dividing it by the quantity
        // and rounding in the main currency. An amount of 100 for 4 units gives a price of 25; for
        // 3 units and two decimals, 33.33. A quantity of 0 can't be divided by, so the price
        // stays.
        if (l.cantidad != 0) {
            l.precio = redondea_importe(en_su_precision(decimales_tipo(moneda_principal()),
                                                          [&](const auto &p) { return p(a_simple(r), importe_tecleado(r)) / p(l.cantidad); }),
                                          moneda_principal());
            pon_linea(g, f, l);
            totales();
        }
    }
    g->situa(f, c);
    g->setFocus();
}

// ---- keyboard ----

bool frmPartesAsistencia::eventFilter(QObject *o, QEvent *e)
{
    // Keys are treated here once the window has been shown, and just for the window and its
    // descendants. Returning true swallows the key, so neither the widget nor the frame sees it.
    if (m_teclado && e->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && (w == this || isAncestorOf(w))) {
            try {
                if (tecla(w, static_cast<QKeyEvent *>(e)))
                    return true;
            } catch (const std::exception &ex) {
                // An exception must not pass through Qt's event delivery. The key counts as used,
                // so the frame doesn't act on it after the failure.
                error_general(ex);
                return true;
            }
        }
    }
    // Entering a grid doesn't change its current cell, so no cell signal arrives and the hint has
    // to be set from here. gridTrabajos is tested because events may come before it is created.
    if (e->type() == QEvent::FocusIn && gridTrabajos && (o == gridTrabajos || o == gridArticulos)) {
        auto *g = static_cast<RejillaLineas *>(o);
        enciende_pista(g->modelo()->columna(g->columna()).pista);
    }
    return frmDocumento::eventFilter(o, e);
}

// Decides by the widget that has the key: the same key acts on labour or on materials according to
// which grid it is. True means that the key goes no further.
bool frmPartesAsistencia::tecla(QWidget *w, QKeyEvent *e)
{
    const bool en_trabajos = w == gridTrabajos, en_materiales = w == gridArticulos;
    // Just the keypad's plus adds a line; the one on the main keys is left as ordinary text.
    const bool mas = e->key() == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier);
    if (es(e, Qt::Key_N, Qt::ControlModifier) || e->key() == Qt::Key_F5 || mas) {
        if (en_trabajos && btnTraNuevo->isEnabled())
            nuevo_trabajo();
        else if (en_materiales && btnArtNuevo->isEnabled())
            nuevo_articulo();
        else if (mas) {
            // Elsewhere the keypad's "+" is typed as any other character.
            if (auto *l = qobject_cast<QLineEdit *>(w))
                l->insert(QStringLiteral("+"));
            else
                return false;
        }
        return true;
    }
    if (es(e, Qt::Key_E, Qt::ControlModifier) || e->key() == Qt::Key_F11) {
        if (en_trabajos && btnTraEliminar->isEnabled())
            eliminar_trabajo();
        else if (en_materiales && btnArtEliminar->isEnabled())
            eliminar_articulo();
        // The key is used up even outside the grids or with the button disabled, so the frame
        // never gets it.
        return true;
    }
    if (e->key() == Qt::Key_F8) {
        articulo_descuento();
        return true;
    }
    if (e->key() == Qt::Key_F9) {
        // F9 goes from one grid to the other, to the first column of the row where that grid was.
        // From another control it does nothing but is still used up.
        if (en_trabajos) {
            gridArticulos->situa(gridArticulos->fila(), 0);
            gridTrabajos->EntradaConfirmada = gridArticulos->EntradaConfirmada = false;
            gridArticulos->setFocus();
        } else if (en_materiales) {
            gridTrabajos->situa(gridTrabajos->fila(), 0);
            gridTrabajos->EntradaConfirmada = gridArticulos->EntradaConfirmada = false;
            gridTrabajos->setFocus();
        }
        return true;
    }
    // No search by machine and no record opening here.
    if (es(e, Qt::Key_U, Qt::ControlModifier) || e->key() == Qt::Key_F10)
        return true;
    // Shift is allowed, so Shift+Enter counts, while Ctrl or Alt with these keys is left to
    // others.
    const bool enter_esc = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // The labour grid is this window's own, so its Enter and Escape are sent to it from here, both
    // from the grid and from its editor. The materials' ones go on to the frame.
    if (enter_esc && (w == gridTrabajos || w == gridTrabajos->txtEdit)) {
        gridTrabajos->tecla(w, e);
        return true;
    }
    return false;
}

// ---- conversion ----

void frmPartesAsistencia::convertir()
{
    // The destination is identified by the text shown in the list, so that text has to remain one
    // that pon_conversion() put there.
    convierte_a(comConvertir->currentText(), false);
}

} // namespace servicio
