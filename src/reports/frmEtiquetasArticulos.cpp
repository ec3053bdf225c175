// The article labels window: the lists of articles, the options the engine reads, the print loops.
#include "reports/frmEtiquetasArticulos.h"

#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "reports/frmOpcionesEtiquetas.h"
#include "schema/tipos_documento.h"
#include "reports/ventanas/impresoras_ventana.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/errores.h"
#include "services/impresora_aplicacion.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/ventanas/iconos.h"
#include "services/puntero_espera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

using namespace servicios;

namespace informes {

namespace {

const QString Titulo = QStringLiteral("Etiquetas de Artículos");
// The labels are of articles whatever table the opener named (none, when it named none).
const QString Articulos = QStringLiteral("Articulos");

// Builds both lists with the same five columns, which lets mueve copy a row cell by cell from one
// to the other. Column 0 holds the code that imprimir prints and column 4 the quantity; columns 2
// and 3 stay empty but count in each loop over the cells.
QTableWidget *rejilla(QWidget *padre, const QString &nombre)
{
    auto *g = new QTableWidget(0, 5, padre);
    g->setObjectName(nombre);
    g->setHorizontalHeaderLabels({QStringLiteral("Ref."), QStringLiteral("Descripcion"), QStringLiteral(" "),
                                  QStringLiteral(" "), QStringLiteral("Cant.")});
    // Widths are divided by 15 as integers: 1000 gives 66 pixels, 2500 gives 166, 800 gives 53,
    // and the two blank columns at 2 give 0, so they take no room.
    const int anchos[] = {1000, 2500, 2, 2, 800};
    for (int c = 0; c < 5; ++c)
        g->setColumnWidth(c, anchos[c] / 15);
    g->verticalHeader()->hide();
    // Nothing can be typed into the cells: the quantity that prints is the one written when the
    // row was loaded.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, so currentRow() alone tells mueve which row to take.
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// Appends a row and makes it the current one. A list shorter than five texts is allowed: value(c)
// gives an empty string past its end. The table owns the items from setItem on.
void fila(QTableWidget *g, const QStringList &celdas)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < 5; ++c) {
        auto *it = new QTableWidgetItem(celdas.value(c));
        it->setTextAlignment(Qt::AlignVCenter | (c == 4 ? Qt::AlignRight : Qt::AlignLeft));
        g->setItem(r, c, it);
    }
    // estados_botones looks at currentRow(), so a filled list needs a current row for its buttons
    // to be enabled. After a load it is the last article read.
    g->setCurrentCell(r, 0);
}

// The phrase of a purchase document type in the window's title.
QString frase(const schema::TipoDocumento &tipo)
{
    using schema::Tipo;
    const std::pair<Tipo, const char *> frases[] = {
        {Tipo::PedidosProveedores, "del Pedido a Proveedor"},
        {Tipo::AlbaranesCompra, "del Albarán de Compra"},
        {Tipo::FacturasCompra, "de la Factura de Compra"},
        {Tipo::NotasCompra, "de la Nota de Compra"},
    };
    // Types are told apart by address, not by content: tipo must be the very object that
    // schema::tipo_documento returns, since a copy of it would match none of the four.
    for (const auto &[t, texto] : frases)
        if (&tipo == &schema::tipo_documento(t))
            return QString::fromUtf8(texto);
    // For other document types the title goes without a phrase and keeps the number.
    return {};
}

} // namespace

// Only creates, arranges and connects the widgets. The contents of the combos, the defaults and
// the choice between range and document wait for carga on the first show, so NombreDocumento and
// NumeroDocumento have to be set before the window is shown.
frmEtiquetasArticulos::frmEtiquetasArticulos(QWidget *parent) : Ventana(parent)
{
    setObjectName(QStringLiteral("frmEtiquetasArticulos"));
    setWindowTitle(Titulo);
    // The index fixes the role: 0 is the number of copies, 1 and 2 are the ends of the range, 3
    // and 4 the row and column of the first label. Just 0, 3 and 4 are limited to integers, as
    // references are free text.
    for (int i = 0; i < 5; ++i) {
        bdCampo[i] = new QLineEdit(this);
        bdCampo[i]->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        selecciona_al_entrar(bdCampo[i]);
        if (i == 0 || i >= 3)
            solo_enteros(bdCampo[i]);
    }
    // The same index ties together a range field, its description label and its search button;
    // descripcion_rango and the F4 key rely on that.
    for (int i = 1; i <= 2; ++i) {
        etiNombre[i] = new QLabel(this);
        etiNombre[i]->setObjectName(QStringLiteral("etiNombre%1").arg(i));
        btnBuscar[i] = new QToolButton(this);
        btnBuscar[i]->setObjectName(QStringLiteral("btnBuscar%1").arg(i));
        btnBuscar[i]->setIcon(icono_comando(QStringLiteral("edit-find")));
        btnBuscar[i]->setToolTip(QStringLiteral("Busca un artículo"));
        // A click on the button leaves the focus where it was, so it does not by itself set off
        // the FocusOut that eventFilter answers with a lookup.
        btnBuscar[i]->setFocusPolicy(Qt::NoFocus);
        bdCampo[i]->setMaxLength(13);
        connect(btnBuscar[i], &QToolButton::clicked, this, [this, i] {
            busca_registro(bdCampo[i], etiNombre[i], Articulos, QStringLiteral("Referencia"), QStringLiteral("Descripcion"), false);
        });
    }
    etiTitulo = new QLabel(this);
    // The object name is not the member's name: a search by name finds this label as etiCampo2.
    etiTitulo->setObjectName(QStringLiteral("etiCampo2"));
    comCampoBusqueda = new QComboBox(this);
    comCampoBusqueda->setObjectName(QStringLiteral("comCampoBusqueda"));
    comTamano = new QComboBox(this);
    comTamano->setObjectName(QStringLiteral("comTamaño"));
    comPVP2 = new QComboBox(this);
    comPVP2->setObjectName(QStringLiteral("comPVP2"));
    comPVP3 = new QComboBox(this);
    comPVP3->setObjectName(QStringLiteral("comPVP3"));
    comImpresora = new QComboBox(this);
    comImpresora->setObjectName(QStringLiteral("comImpresora"));
    chkStock = new QCheckBox(QStringLiteral("Etiquetas según stock"), this);
    chkStock->setObjectName(QStringLiteral("chkStock"));
    chkDual = new QCheckBox(this);
    chkDual->setObjectName(QStringLiteral("chkDual"));
    // Radio buttons exclude each other within one parent. The two group boxes keep the barcode
    // choice and the model choice independent.
    auto *frameOpciones = new QGroupBox(QStringLiteral("Opciones"), this);
    opt3OF9 = new QRadioButton(QStringLiteral("Codigo Barras Code 39"), frameOpciones);
    opt3OF9->setObjectName(QStringLiteral("opt3OF9"));
    optEAN13 = new QRadioButton(QStringLiteral("Codigo Barras EAN 13"), frameOpciones);
    optEAN13->setObjectName(QStringLiteral("optEAN13"));
    auto *frameModelo = new QGroupBox(QStringLiteral("Modelo de Etiquetas"), this);
    const char *const modelos[] = {"&Codigo Barras, Referencia y Descripción",
                                   "Codigo &Barras, Referencia, Descripción y Precio",
                                   "&Referencia, Descripción y Precio", "Referencia y &Descripción"};
    // Models count from 1 while the array of texts counts from 0; the number m is what opciones()
    // passes on as the model, so reordering the texts changes what each choice prints.
    for (int m = 1; m <= 4; ++m) {
        optModelo[m] = new QRadioButton(QString::fromUtf8(modelos[m - 1]), frameModelo);
        optModelo[m]->setObjectName(QStringLiteral("optModelo%1").arg(m));
    }
    gridAlbaranesDisponibles = rejilla(this, QStringLiteral("gridAlbaranesDisponibles"));
    gridAlbaranesSeleccionados = rejilla(this, QStringLiteral("gridAlbaranesSeleccionados"));
    btnAgregar = new QPushButton(QStringLiteral("&Agregar  >"), this);
    btnAgregar->setObjectName(QStringLiteral("btnAgregar"));
    btnAgregarTodos = new QPushButton(QStringLiteral("Agregar &todos  >>"), this);
    btnAgregarTodos->setObjectName(QStringLiteral("btnAgregarTodos"));
    btnQuitar = new QPushButton(QStringLiteral("<  &Quitar"), this);
    btnQuitar->setObjectName(QStringLiteral("btnQuitar"));
    btnQuitarTodos = new QPushButton(QStringLiteral("<<  Quitar t&odos"), this);
    btnQuitarTodos->setObjectName(QStringLiteral("btnQuitarTodos"));
    btnPropiedades = new QPushButton(this);
    btnPropiedades->setObjectName(QStringLiteral("btnPropiedades"));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades"));
    btnPropiedades->setIcon(icono_comando(QStringLiteral("document-properties")));
    btnOpciones = new QPushButton(QStringLiteral("Pap&el ..."), this);
    btnOpciones->setObjectName(QStringLiteral("btnOpciones"));
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));

    auto *v = new QVBoxLayout(this);
    // Holds what belongs to the range mode, the two lists and their buttons included, so carga can
    // hide it all in one call.
    m_rango = new QWidget(this);
    auto *r = new QGridLayout(m_rango);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(new QLabel(QStringLiteral("Campo Búsqueda:"), m_rango), 0, 0);
    r->addWidget(comCampoBusqueda, 0, 1);
    const char *const rangos[] = {"Desde:", "Hasta:"};
    for (int i = 1; i <= 2; ++i) {
        r->addWidget(new QLabel(QString::fromUtf8(rangos[i - 1]), m_rango), i, 0);
        r->addWidget(bdCampo[i], i, 1);
        r->addWidget(btnBuscar[i], i, 2);
        r->addWidget(etiNombre[i], i, 3);
    }
    auto *listas = new QGridLayout;
    listas->addWidget(new QLabel(QStringLiteral("Artículos Disponibles:"), m_rango), 0, 0);
    listas->addWidget(new QLabel(QStringLiteral("Artículos a Imprimir:"), m_rango), 0, 2);
    listas->addWidget(gridAlbaranesDisponibles, 1, 0);
    auto *mover = new QVBoxLayout;
    for (QPushButton *b : {btnAgregar, btnAgregarTodos, btnQuitar, btnQuitarTodos})
        mover->addWidget(b);
    listas->addLayout(mover, 1, 1);
    listas->addWidget(gridAlbaranesSeleccionados, 1, 2);
    // Adding this layout to the one of m_rango also makes m_rango the parent of the tables and the
    // four buttons, which were created as children of the window. Without that they would stay
    // visible when m_rango is hidden.
    r->addLayout(listas, 3, 0, 1, 4);
    v->addWidget(etiTitulo);
    v->addWidget(m_rango);
    auto *opciones = new QGridLayout(frameOpciones);
    opciones->addWidget(new QLabel(QStringLiteral("Tamaño:"), frameOpciones), 0, 0);
    opciones->addWidget(comTamano, 0, 1);
    opciones->addWidget(chkStock, 1, 0, 1, 2);
    opciones->addWidget(opt3OF9, 2, 0, 1, 2);
    opciones->addWidget(optEAN13, 3, 0, 1, 2);
    opciones->addWidget(chkDual, 4, 0, 1, 2);
    chkStock->setParent(frameOpciones);
    chkDual->setParent(frameOpciones);
    auto *modelo = new QGridLayout(frameModelo);
    for (int m = 1; m <= 4; ++m)
        modelo->addWidget(optModelo[m], m - 1, 0);
    // Each price combo sits on the row of the model it serves: row 1 is model 2 and row 2 is model
    // 3.
    modelo->addWidget(comPVP2, 1, 1);
    modelo->addWidget(comPVP3, 2, 1);
    auto *marcos = new QHBoxLayout;
    marcos->addWidget(frameOpciones);
    marcos->addWidget(frameModelo);
    v->addLayout(marcos);
    auto *pos = new QHBoxLayout;
    const char *const posiciones[] = {"Copias:", "Empezar a imprimir desde:", "FILA:", "COLUMNA:"};
    pos->addWidget(new QLabel(QString::fromUtf8(posiciones[0]), this));
    pos->addWidget(bdCampo[0]);
    pos->addWidget(new QLabel(QString::fromUtf8(posiciones[1]), this));
    pos->addWidget(new QLabel(QString::fromUtf8(posiciones[2]), this));
    pos->addWidget(bdCampo[3]);
    pos->addWidget(new QLabel(QString::fromUtf8(posiciones[3]), this));
    pos->addWidget(bdCampo[4]);
    v->addLayout(pos);
    auto *imp = new QHBoxLayout;
    imp->addWidget(new QLabel(QStringLiteral("Impresora:"), this));
    imp->addWidget(comImpresora, 1);
    imp->addWidget(btnPropiedades);
    imp->addWidget(btnOpciones);
    imp->addStretch();
    imp->addWidget(btnImprimir);
    imp->addWidget(btnSalir);
    v->addLayout(imp);

    // The four buttons share mueve: the order of the two tables gives the direction and the last
    // argument says whether one row or the whole list goes.
    connect(btnAgregar, &QPushButton::clicked, this,
            [this] { mueve(gridAlbaranesDisponibles, gridAlbaranesSeleccionados, false); });
    connect(btnAgregarTodos, &QPushButton::clicked, this,
            [this] { mueve(gridAlbaranesDisponibles, gridAlbaranesSeleccionados, true); });
    connect(btnQuitar, &QPushButton::clicked, this,
            [this] { mueve(gridAlbaranesSeleccionados, gridAlbaranesDisponibles, false); });
    connect(btnQuitarTodos, &QPushButton::clicked, this,
            [this] { mueve(gridAlbaranesSeleccionados, gridAlbaranesDisponibles, true); });
    conecta_botones_etiquetas(this, btnImprimir, btnSalir, btnOpciones, comImpresora, btnPropiedades,
                              [this] { imprimir(); });
    instala_filtro_teclas(this, this);
}

// Fills the combos and sets the defaults. It must run once per window, because addItems appends
// and a second run would repeat the entries. An exception on the way is reported and the window
// closes.
void frmEtiquetasArticulos::carga()
{
    try {
        const QString principal = settings::read(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"));
        const QString secundaria = settings::read(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"));
        const QString euros = principal.isEmpty() ? QStringLiteral("Euros") : principal;
        const QString pesetas = secundaria.isEmpty() ? QStringLiteral("Pesetas") : secundaria;
        // Gives ten entries: "PVP1 con IVA" and then "PVP 1" to "PVP 9". opciones() passes on the
        // text and not the index, so a reworded entry changes what the printing code receives.
        QStringList tarifas{QStringLiteral("PVP1 con IVA")};
        for (int i = 1; i <= 9; ++i)
            tarifas << QStringLiteral("PVP %1").arg(i);
        comPVP2->addItems(tarifas);
        comPVP3->addItems(tarifas);
        comTamano->addItems({QStringLiteral("12"), QStringLiteral("18"), QStringLiteral("24"), QStringLiteral("36"),
                             QStringLiteral("48"), QStringLiteral("60"), QStringLiteral("72")});
        // Index 2 is the entry "24".
        comTamano->setCurrentIndex(2);
        // Only the order of the two currency names depends on MonedaPrincipal. With no names in
        // the settings, 1 gives "&Precios en Pesetas y Euros" and other values "&Precios en Euros
        // y Pesetas".
        chkDual->setText(G.MonedaPrincipal == 1 ? QStringLiteral("&Precios en ") + pesetas + QStringLiteral(" y ") + euros
                                                : QStringLiteral("&Precios en ") + euros + QStringLiteral(" y ") + pesetas);
        chkDual->setChecked(G.MonedaDual);
        comCampoBusqueda->addItems({QStringLiteral("Referencia"), QStringLiteral("Referencia Proveedor")});
        optEAN13->setChecked(true);
        optModelo[2]->setChecked(true);
        // With a document, articles and quantities come from its lines, so the range, the lists
        // and the stock option have no part in it. Copies, starting position, model and printer
        // stay in view.
        if (NombreDocumento) {
            m_rango->hide();
            chkStock->hide();
            QFont f = etiTitulo->font();
            f.setPointSize(10);
            f.setBold(true);
            etiTitulo->setFont(f);
            etiTitulo->setText(QStringLiteral("Etiquetas ") + frase(*NombreDocumento) + QStringLiteral(" número ") +
                               NumeroDocumento);
        } else {
            etiTitulo->hide();
        }
        centra_formulario(this);
        for (QLineEdit *c : bdCampo)
            c->clear();
        // One copy, starting at row 1 and column 1 of the sheet.
        bdCampo[0]->setText(QStringLiteral("1"));
        bdCampo[3]->setText(QStringLiteral("1"));
        bdCampo[4]->setText(QStringLiteral("1"));
        // Both lists are still empty here, so the four transfer buttons start disabled.
        estados_botones();
        llena_impresoras(comImpresora, btnPropiedades);
        pista_lista();
    } catch (const std::exception &e) {
        error_general(e);
        // carga runs inside showEvent, so the close is left to the event loop, once the show has
        // finished.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void frmEtiquetasArticulos::pista_lista()
{
    // The list waits for F5 (it needs the range): the panel says so while it is empty.
    if (!NombreDocumento && gridAlbaranesDisponibles->rowCount() == 0)
        escribe_mensaje(QStringLiteral("  F5 Actualiza Lista de Artículos"));
    else
        limpia_mensaje();
}

// Qt sends a show event each time the window appears again, for instance after being hidden;
// m_primera limits the load to the first.
void frmEtiquetasArticulos::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    if (m_primera) {
        // Lowered before the call, so a show event that arrives while carga is still running does
        // not start it again.
        m_primera = false;
        carga();
    }
}

// Takes the state of the controls at the moment of the call. Both print loops call it anew for
// each label, so no copy of the options is held between labels.
OpcionesEtiquetaArticulo frmEtiquetasArticulos::opciones() const
{
    OpcionesEtiquetaArticulo o;
    for (int m = 1; m <= 4; ++m)
        if (optModelo[m]->isChecked()) {
            o.modelo = m;
            break;
        }
    o.ean13 = optEAN13->isChecked();
    o.tamano = a_entero(comTamano->currentText());
    // The test is on the visible text, here and in carga_disponibles and descripcion_rango: the
    // entry added in carga must keep this exact wording.
    o.por_proveedor = comCampoBusqueda->currentText() == QLatin1String("Referencia Proveedor");
    o.pvp2 = comPVP2->currentText();
    o.pvp3 = comPVP3->currentText();
    o.dual = chkDual->isChecked();
    return o;
}

// Replaces the list of available articles with those in the range. The list to print is left as it
// is, so it can be gathered from several ranges, one F5 after another.
void frmEtiquetasArticulos::carga_disponibles()
{
    if (NombreDocumento)
        return;
    // The second field is looked at only when the first passes, so at most one missing field is
    // dealt with per attempt.
    if (campo_obligatorio(bdCampo[1], QStringLiteral("Desde:"), Titulo) ||
        campo_obligatorio(bdCampo[2], QStringLiteral("Hasta:"), Titulo))
        return;
    PunteroEspera espera;
    const bool proveedor = comCampoBusqueda->currentText() == QLatin1String("Referencia Proveedor");
    // The supplier reference the range reads is the one the index ART_ZRPRO holds.
    const QString campo = proveedor ? QStringLiteral("Referencia Proveedor 1") : QStringLiteral("Referencia");
    try {
        // A column name cannot be a bound parameter, so it comes from the two literals above,
        // while the typed ends travel as parameters. BETWEEN includes both ends, and a start
        // greater than the end yields no rows.
        auto rs = G.BaseDatos()->openSnapshot(
            QStringLiteral("SELECT * FROM \"Articulos\" WHERE \"%1\" BETWEEN ? AND ? ORDER BY \"%1\"").arg(campo),
            {bdCampo[1]->text(), bdCampo[2]->text()});
        // Comes before the list is emptied: with fewer than one copy the previous rows stay.
        if (a_entero(bdCampo[0]->text()) < 1)
            return;
        gridAlbaranesDisponibles->setRowCount(0);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QString cant = QStringLiteral("1");
            // The stock is cut to whole units with a minimum of one label: 7.8 gives 7, 0.4 gives
            // 1 and -3 gives 1. The box counts at two moments: here for the figure written in the
            // row, and again in imprimir to decide whether that figure is used.
            if (chkStock->isChecked())
                cant = QString::number(std::max<qint64>(1, qint64(std::floor(rs->value(QStringLiteral("Stock")).toDouble()))));
            fila(gridAlbaranesDisponibles, {formatea(rs->value(campo)), formatea(rs->value(QStringLiteral("Descripcion"))),
                                            QString(), QString(), cant});
        }
        estados_botones();
    } catch (const std::exception &e) {
        // espera lives until the method ends, so the wait pointer is removed by hand before the
        // error is reported.
        quita_punteros_espera();
        error_general(e);
    }
    pista_lista();
}

// Empties the available articles and the range and goes back to "Desde:". The articles already
// chosen for printing are kept.
void frmEtiquetasArticulos::limpia_lista()
{
    if (NombreDocumento)
        return;
    gridAlbaranesDisponibles->setRowCount(0);
    bdCampo[1]->clear();
    bdCampo[2]->clear();
    etiNombre[1]->clear();
    etiNombre[2]->clear();
    bdCampo[1]->setFocus();
    estados_botones();
    pista_lista();
}

// Moves the current row, or all rows, from one list to the end of the other. The body runs once
// for a single row; for the whole list it takes row 0 until none is left, which keeps the order.
void frmEtiquetasArticulos::mueve(QTableWidget *de, QTableWidget *a, bool todas)
{
    do {
        int r = todas ? 0 : de->currentRow();
        // Covers an empty list and one with no current row, where currentRow() is -1.
        if (r < 0 || r >= de->rowCount())
            break;
        QStringList celdas;
        for (int c = 0; c < 5; ++c)
            celdas << (de->item(r, c) ? de->item(r, c)->text() : QString());
        // The texts are already copied at this point, because removeRow destroys the items of the
        // row.
        fila(a, celdas);
        de->removeRow(r);
        // The row that moves up into the gap becomes current, or the new last one if the end was
        // taken: removing row 2 of 3 leaves row 1 current, removing row 0 leaves row 0. Repeated
        // clicks thus walk through the list.
        if (de->rowCount() > 0)
            de->setCurrentCell(std::min(r, de->rowCount() - 1), 0);
    } while (todas && de->rowCount() > 0);
    // The focus leaves the button before estados_botones may disable it.
    de->setFocus();
    estados_botones();
}

// No signal of the tables is connected to this, so code that adds or removes rows has to call it
// afterwards.
void frmEtiquetasArticulos::estados_botones()
{
    const bool disponibles = gridAlbaranesDisponibles->currentRow() >= 0 && gridAlbaranesDisponibles->rowCount() > 0;
    const bool elegidos = gridAlbaranesSeleccionados->currentRow() >= 0 && gridAlbaranesSeleccionados->rowCount() > 0;
    btnAgregar->setEnabled(disponibles);
    btnAgregarTodos->setEnabled(disponibles);
    btnQuitar->setEnabled(elegidos);
    btnQuitarTodos->setEnabled(elegidos);
}

// Shows beside a range field the description of the article typed in it. A supplier reference is
// sought through the index ART_ZRPRO, which must be set before seek; an ordinary reference goes
// through busca_campo.
void frmEtiquetasArticulos::descripcion_rango(int i)
{
    try {
        if (comCampoBusqueda->currentText() == QLatin1String("Referencia Proveedor")) {
            auto rs = G.BaseDatos()->openTable(Articulos);
            rs->setIndex(QStringLiteral("ART_ZRPRO"));
            etiNombre[i]->setText(rs->seek(QStringLiteral("="), {bdCampo[i]->text()})
                                      ? formatea(rs->value(QStringLiteral("Descripcion")))
                                      : MarcaNoExiste);
        } else {
            etiNombre[i]->setText(busca_campo(Articulos, bdCampo[i]->text(), QStringLiteral("Descripcion"), false, true));
        }
    } catch (const std::exception &e) {
        error_general(e);
    }
    pista_lista();
}

// Handles the window's keys and the exit from the range fields. Returning true consumes the key,
// so the control that had the focus does not see it.
bool frmEtiquetasArticulos::eventFilter(QObject *o, QEvent *e)
{
    // The event is not consumed: the field still needs its FocusOut to finish its own handling.
    for (int i = 1; i <= 2; ++i)
        if (o == bdCampo[i] && e->type() == QEvent::FocusOut)
            descripcion_rango(i);
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // F4, F5, F10, Enter and Esc count only without modifiers, so a combination such as
        // Shift+F5 passes on to the base class.
        const bool sin = k->modifiers() == Qt::NoModifier;
        if (k->key() == Qt::Key_F5 && sin) {
            carga_disponibles();
            return true;
        }
        if (k->key() == Qt::Key_F10 && sin) {
            limpia_lista();
            return true;
        }
        if (k->key() == Qt::Key_S && k->modifiers() == Qt::ControlModifier) {
            close();
            return true;
        }
        // Searches only from one of the two range fields, but the key is consumed wherever the
        // focus is.
        if (k->key() == Qt::Key_F4 && sin) {
            for (int i = 1; i <= 2; ++i)
                if (o == bdCampo[i])
                    btnBuscar[i]->click();
            return true;
        }
        // Enter moves on like a tab key, except on a push button, which receives the key itself.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && sin && !qobject_cast<QPushButton *>(o)) {
            tecla_tabulador(TeclaEnter);
            return true;
        }
        if (k->key() == Qt::Key_Escape && sin) {
            tecla_tabulador(TeclaEsc);
            return true;
        }
    }
    return Ventana::eventFilter(o, e);
}

// Has two routes: the lines of a document, or the rows of the right-hand list. The early return on
// copies and empty list is for the list alone; imprime_lineas_documento checks the copies itself.
void frmEtiquetasArticulos::imprimir()
{
    const bool documento = NombreDocumento != nullptr;
    const int copias = a_entero(bdCampo[0]->text());
    if (!documento && (copias < 1 || gridAlbaranesSeleccionados->rowCount() == 0))
        return;
    if (!comprueba_salida_impresion())
        return;
    if (documento) {
        imprime_lineas_documento();
        return;
    }
    // The current cell is remembered here and set again after the catch, so it comes back after a
    // failed print too.
    const int fila_actual = gridAlbaranesSeleccionados->currentRow();
    const int columna_actual = gridAlbaranesSeleccionados->currentColumn();
    try {
        lee_hoja_etiquetas(true);   // a label size that is no length is refused before the first label
        // One cursor and one set of sheets serve the whole run, starting at the row and column
        // typed. Created inside the loop, they would send each article back to the starting
        // position.
        CursorEtiquetas c{a_entero(bdCampo[3]->text()), a_entero(bdCampo[4]->text()), etiquetas_por_fila(),
                          etiquetas_por_columna()};
        PliegoEtiquetas pliego;
        for (int r = 0; r < gridAlbaranesSeleccionados->rowCount(); ++r) {
            const QString codigo = gridAlbaranesSeleccionados->item(r, 0)->text();
            // One label per article unless the stock box is checked; then it is the quantity in
            // the row, cut to whole units and at least 1. A quantity of 7 with 2 copies asks for
            // 14 labels.
            int n = 1;
            if (chkStock->isChecked())
                n = std::max(1, int(std::floor(a_simple(gridAlbaranesSeleccionados->item(r, 4)->text()))));
            imprime_etiquetas(pliego, c, n * copias, [&](QPainter &p, int f, int col) {
                imprime_etiqueta_articulo(p, opciones(), codigo, f, col);
            });
        }
        // Reached only when no label has thrown.
        pliego.termina();
    } catch (const std::exception &e) {
        error_general(e);
    }
    gridAlbaranesSeleccionados->setCurrentCell(fila_actual, columna_actual);
}

// Prints the labels of the document's lines in line order, as many per line as its quantity times
// the copies. Unlike the list, it does not raise a quantity below 1 to 1.
void frmEtiquetasArticulos::imprime_lineas_documento()
{
    PunteroEspera espera;
    try {
        // The table name goes into the text as a quoted identifier, so any double quote in it is
        // doubled; the document number is a parameter.
        auto lineas = G.BaseDatos()->openSnapshot(
            QStringLiteral("SELECT \"Articulo\", \"Cantidad\" FROM \"%1\" WHERE \"Numero\" = ? ORDER BY \"Linea\"")
                .arg(NombreDocumento->tabla_lineas().replace(QLatin1Char('"'), QStringLiteral("\"\""))),
            {a_largo(NumeroDocumento)});
        lee_hoja_etiquetas(true);   // a label size that is no length is refused before the first label
        CursorEtiquetas c{a_entero(bdCampo[3]->text()), a_entero(bdCampo[4]->text()), etiquetas_por_fila(),
                          etiquetas_por_columna()};
        PliegoEtiquetas pliego;
        for (lineas->moveFirst(); !lineas->eof(); lineas->moveNext()) {
            // The value is rounded to the quantity format before the floor: with two decimals,
            // 2.9999 becomes 3.00 and counts as 3, where the floor alone would give 2. A true
            // fraction is dropped, so 2.7 gives 2.
            const int cantidad = int(std::floor(redondea_valor(lineas->value(1), FormatoCantidades)));
            const QString articulo = lineas->value(0).toString();
            // Lines whose article is not in the table, such as those with no reference, find no
            // row here and the inner loop prints nothing for them.
            auto art = G.BaseDatos()->openSnapshot(
                QStringLiteral("SELECT \"Referencia\" FROM \"Articulos\" WHERE \"Referencia\" = ?"), {articulo});
            // Read again for each line, because processEvents below lets the user change the field
            // while printing. A value below 1 ends the loop, and the labels made so far still
            // reach pliego.termina().
            const int copias = a_entero(bdCampo[0]->text());
            if (copias < 1)
                break;
            for (art->moveFirst(); !art->eof(); art->moveNext()) {
                const QString codigo = formatea(art->value(0));
                imprime_etiquetas(pliego, c, cantidad * copias, [&](QPainter &p, int f, int col) {
                    imprime_etiqueta_articulo(p, opciones(), codigo, f, col);
                });
            }
            // Lets the window repaint and take input between one line and the next; nothing is
            // processed here in the middle of a line.
            QCoreApplication::processEvents();
        }
        pliego.termina();
    } catch (const std::exception &e) {
        // As in carga_disponibles, the pointer would otherwise still be the waiting one while the
        // error is reported.
        quita_punteros_espera();
        error_general(e);
    }
}

} // namespace informes
