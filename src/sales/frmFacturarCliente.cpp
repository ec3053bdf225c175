// The customer invoicing window: a customer's delivery notes written as one invoice or sales note.
#include "sales/frmFacturarCliente.h"

#include "documents/doc_descripcion.h"
#include "documents/doc_modelo.h"
#include "documents/doc_terceros.h"
#include "document_windows/frmDocumento.h"
#include "document_windows/frmFacturacion.h"
#include "platform/db/database.h"
#include "services/importe_letra.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/busquedas.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/dinero.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/numeracion.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/validacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>

using namespace servicios;

namespace ventas {

using namespace documentos;
using namespace calculos;
using namespace ventanas_documento;

namespace {

// The header boxes: index, label, header field, width, tab; a date box is shown "dd-mm-yyyy".
struct Caja {
    // The number in the box's object name (bdCampo4) and its key in m_cajas; the other methods
    // reach the box by it.
    int indice;
    const char *etiqueta, *campo;
    // The width is the greatest number of characters the box takes, not pixels. The tab is an
    // index into the grids, 0 to 2 here; the receipts' tab has no boxes.
    int ancho, pestaña;
    // Tells lee_cabecera how to turn the text into the field's value, and carga_cliente which
    // value to format as a number with decimals.
    QMetaType::Type tipo;
};
// The order here is the order of the rows in each tab. The numbers 0 and 24 are missing because
// pon_cajas places the invoice's number by hand, and 5 because the notes are a multi-line box made
// in pon_datos.
const Caja Cajas[] = {
    {1, "Fecha:", "Fecha", 10, 0, QMetaType::QDate},
    {3, "Maquina:", "Maquina", 15, 0, QMetaType::QString},
    {4, "Cliente:", "Cliente", 6, 0, QMetaType::Int},
    {2, "Contacto:", "Persona Contacto", 50, 0, QMetaType::QString},
    {25, "F. Aviso:", "Fecha Aviso", 10, 0, QMetaType::QDate},
    {6, "Representante:", "Representante", 6, 1, QMetaType::Int},
    {7, "Comisión:", "Comision", 10, 1, QMetaType::Float},
    {8, "Forma de Pago:", "Forma de Pago", 2, 1, QMetaType::Int},
    {9, "F. Caducidad:", "Fecha Caducidad", 10, 1, QMetaType::QDate},
    {10, "Realizado por:", "Realizado por", 40, 1, QMetaType::QString},
    {11, "Razón Social:", "Razon Social", 40, 2, QMetaType::QString},
    {12, "Domicilio:", "Domicilio", 40, 2, QMetaType::QString},
    {13, "Cod. Postal:", "Codigo Postal", 5, 2, QMetaType::Int},
    {14, "Población:", "Poblacion", 40, 2, QMetaType::QString},
    {15, "Provincia:", "Provincia", 25, 2, QMetaType::QString},
    {16, "Pais:", "Pais", 25, 2, QMetaType::QString},
    {17, "Telefono:", "Telefono", 17, 2, QMetaType::QString},
    {18, "Notas:", "Notas", 17, 2, QMetaType::QString},
    {19, "Transportista:", "Transportista", 17, 2, QMetaType::QString},
};

// The lookups of the boxes with a name beside them: table, name field, the search's second column,
// whether it lists at once, its preselected field and the box's hint.
struct Busqueda {
    // Ties the entry to the Caja with the same number, and to the name label and search button
    // kept under that key.
    int indice;
    const char *tabla, *nombre, *campo2;
    bool actualiza;
    const char *campo_busqueda, *pista, *consejo;
};
// The name field is what validation shows beside the box, while the second column is for the
// search window: a machine shows its "Marca" but is listed with its "Tipo Maquina".
const Busqueda Busquedas[] = {
    {3, "Maquinas", "Marca", "Tipo Maquina", true, "Marca", "  F4 Buscar Maquinas ", "Busca una máquina"},
    {4, "Clientes", "Razon Social", "Razon Social", false, "Razon Social", "  F4 Buscar Cliente ", "Busca un cliente"},
    {6, "Representantes", "Nombre", "Nombre", true, "", "  F4 Buscar Representante ", "Busca un representante"},
    {8, "Formas de Pago", "Nombre", "Nombre", true, "", "  F4 Buscar Forma de Pago ", "Busca una forma de pago"},
};

QString dd_mm_aaaa(const QDate &d)
{
    // The month needs capital MM, as mm means minutes to Qt. An invalid date gives an empty text.
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// A drop-down list of the texts given.
QComboBox *lista(const char *nombre, const QStringList &elementos)
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nombre));
    c->addItems(elementos);
    return c;
}

QString cinco_cifras(qint64 n)
{
    // Five is a minimum width: 42 gives 00042, and a longer number is not cut.
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

} // namespace

// The plain window is the customer's own run; the other constructor also serves the general run,
// told apart by m_general.
frmFacturarCliente::frmFacturarCliente(QWidget *parent) : frmFacturarCliente(false, parent) {}

// Builds the window in the order its parts depend on: boxes and amount labels first, then the
// notes panel, then the totals, which need both. Clearing and disabling come last because they
// walk over everything created before.
frmFacturarCliente::frmFacturarCliente(bool general, QWidget *parent) : Ventana(parent), m_general(general)
{
    setObjectName(general ? QStringLiteral("frmFacturarTodo") : QStringLiteral("frmFacturarCliente"));
    setWindowTitle(general ? QStringLiteral("Facturación General") : QStringLiteral("Facturar un cliente"));
    setFocusPolicy(Qt::StrongFocus);
    auto *exterior = new QVBoxLayout(this);
    // The general run's toolbar has help and exit alone; its record commands are keys.
    toolFichero = barra_facturacion(this, QStringLiteral("Factura de Venta"), !general,
                                    {[this] { facturar(); }, [this] { cancelar(); }, [this] { nuevo_registro(); }, [this] { salir(); }});
    exterior->addWidget(toolFichero);
    // Below the toolbar, scrolled where the screen is too small for it.
    QVBoxLayout *v = area_desplazada(this, exterior);

    tabFichero = new QTabWidget;
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    v->addWidget(tabFichero);
    QGridLayout *rejillas[4];
    for (const char *t : {"Datos &Generales", "Datos &Comerciales", "Datos de &Envío", "&Recibos"}) {
        auto *p = new QWidget;
        // The count before addTab is the index of the page about to be added, 0 to 3, so the grid
        // must be stored before the page goes in.
        rejillas[tabFichero->count()] = new QGridLayout(p);
        tabFichero->addTab(p, QString::fromUtf8(t));
    }
    pon_cajas(rejillas);
    pon_datos(rejillas);

    // The two lists of notes, the buttons that move them and the totals; the general run lists the
    // chosen notes alone.
    panelAlbaranes = new PanelAlbaranes({QStringLiteral("Num."), QStringLiteral("Fecha"), QStringLiteral("Importe")}, {700, 1000, 1100},
                                        {QStringLiteral("Albaranes Disponibles"), QStringLiteral("Albaranes Seleccionados")});
    v->addWidget(panelAlbaranes);
    panelAlbaranes->enlaza(this);
    if (general)
        panelAlbaranes->sin_disponibles();
    pon_totales(rejillas[3]);
    // The hints wait for the boxes made by pon_cajas; each lookup must therefore have its box in
    // Cajas.
    for (const Busqueda &b : Busquedas)
        pon_pista(bdCampo(b.indice), general && b.indice == 3 ? QStringLiteral("  F4 Buscar Máquina ") : QString::fromUtf8(b.pista));

    // The tab strip's click takes the focus to the page's first box.
    primeros_de_pagina(tabFichero, {{bdCampo(0), bdCampo(1)}, {bdCampo(6)}, {bdCampo(11)}, {lvRecibos}});

    limpia_documento();
    habilita_todo(false);
    // Must follow habilita_todo, which switches all the toolbar's actions together in the
    // customer's run and would undo the state set here.
    activa_botones(toolFichero, 1, true);
    // The general run does not set its keyboard here: prepara_teclado takes the extra widgets that
    // are to close the focus order.
    if (!general)
        prepara_teclado({});
}

// Makes a box and registers it in m_cajas, where the loops that clear, enable and read the header
// find it. Its events come to this window's eventFilter, which is how sale_caja gets called.
QLineEdit *frmFacturarCliente::nueva_caja(int i, int ancho)
{
    auto *c = new QLineEdit;
    c->setObjectName(QStringLiteral("bdCampo%1").arg(i));
    c->setMaxLength(ancho);
    c->installEventFilter(this);
    // A box taking the focus selects its text: what is typed replaces it.
    selecciona_al_entrar(c);
    m_cajas.insert(i, c);
    return c;
}

// The label shares its number with the box it explains; number 1, beside the date, holds the
// currency's name instead.
QLabel *frmFacturarCliente::nuevo_nombre(int i)
{
    auto *l = new QLabel;
    l->setObjectName(QStringLiteral("etiNombre%1").arg(i));
    l->setFrameShape(QFrame::StyledPanel);
    m_nombres.insert(i, l);
    return l;
}

// An amount's row in the other currency, its label and pictures kept by the amount's number.
QHBoxLayout *frmFacturarCliente::euro(int i, const FilaOtraMoneda &f)
{
    m_euros.insert(i, f.etiEuro);
    m_pic_euro.insert(i, f.dibujos.picEuro);
    m_pic_pts.insert(i, f.dibujos.picPts);
    return f.fila;
}

// The invoice's number, then each box of the table in its tab, a lookup with its search button
// and the name beside it.
void frmFacturarCliente::pon_cajas(QGridLayout *const rejillas[4])
{
    // The number is split in two boxes: 24 for the two-digit series and 0 for the five-digit
    // counter, as in 24/00042.
    auto *numero = new QHBoxLayout;
    numero->addWidget(nueva_caja(24, 2));
    numero->addWidget(new QLabel(QStringLiteral("/")));
    numero->addWidget(nueva_caja(0, 5));
    rejillas[0]->addWidget(new QLabel(QStringLiteral("Nº Factura:")), 0, 0);
    rejillas[0]->addLayout(numero, 0, 1);
    for (const Caja &c : Cajas) {
        QGridLayout *g = rejillas[c.pestaña];
        // Kept in f because the first widget added makes rowCount grow, and the label, box and
        // name belong on one row.
        const int f = g->rowCount();
        g->addWidget(new QLabel(m_general && c.indice == 3 ? QStringLiteral("Máquina:") : QString::fromUtf8(c.etiqueta)), f, 0);
        QLineEdit *caja = nueva_caja(c.indice, c.ancho);
        const Busqueda *b = std::find_if(std::begin(Busquedas), std::end(Busquedas), [&c](const Busqueda &x) { return x.indice == c.indice; });
        if (b != std::end(Busquedas)) {
            // The lookup box with its search button beside it.
            auto *h = new QHBoxLayout;
            h->addWidget(caja);
            // The number is captured by value, as the button is clicked long after this loop has
            // ended.
            QPushButton *boton = boton_buscar(c.indice, QString::fromUtf8(b->consejo), [this, i = c.indice] { busca(i); });
            m_buscar.insert(c.indice, boton);
            h->addWidget(boton);
            g->addLayout(h, f, 1);
        } else {
            g->addWidget(caja, f, 1);
        }
        if (c.indice == 1) {
            // The invoice's currency beside its date.
            auto *h = new QHBoxLayout;
            h->addWidget(new QLabel(QStringLiteral("Moneda:")));
            h->addWidget(nuevo_nombre(1), 1);
            g->addLayout(h, f, 2);
        } else if (c.indice == 3 || c.indice == 4 || c.indice == 6 || c.indice == 8) {
            // These are the four boxes of Busquedas. A lookup added there needs its name label
            // here too, since busca and sale_caja both pass it on.
            g->addWidget(nuevo_nombre(c.indice), f, 2);
        }
    }
    // The machine's code is left out because it is text, and the commission because it takes
    // decimals.
    for (int i : {0, 24, 4, 6, 8, 13})
        solo_enteros(bdCampo(i));
}

// The guarantee and notes, the commission's base and amount, the carriage and the receipts' list.
void frmFacturarCliente::pon_datos(QGridLayout *const rejillas[4])
{
    // The guarantee box stays enabled in browse: a click there is a change of its own.
    chkGarantia = new QCheckBox(QStringLiteral("Garantía"));
    chkGarantia->setObjectName(QStringLiteral("chkGarantia"));
    rejillas[0]->addWidget(chkGarantia, rejillas[0]->rowCount(), 1);
    // clicked answers to the user alone, so the setChecked calls that clear the window do not mark
    // it as modified.
    connect(chkGarantia, &QCheckBox::clicked, this, [this] {
        // A new document is already being edited and a modified one is already marked, so the
        // first click in browse is the one that counts.
        if (Nuevo || Modificado)
            return;
        Modificado = true;
        bdCampo(0)->setEnabled(false);
        if (!m_general)
            activa_botones(toolFichero, 2, true);
    });
    rejillas[0]->addWidget(new QLabel(QStringLiteral("Observaciones:")), rejillas[0]->rowCount(), 0);
    txtObservaciones = new QPlainTextEdit;
    txtObservaciones->setObjectName(QStringLiteral("bdCampo5"));
    txtObservaciones->setMaximumHeight(52);
    // The label just added made the last row, so rowCount() - 1 puts the notes beside it. The
    // other pairs below are placed in the same way.
    rejillas[0]->addWidget(txtObservaciones, rejillas[0]->rowCount() - 1, 1, 1, 2);
    // Both the order and the words matter: carga_cliente picks index 1 for "Base Imponible", and
    // lee_cabecera stores the chosen text itself in the header.
    comAplicar = lista("comAplicar", {QStringLiteral("Total"), QStringLiteral("Base Imponible")});
    rejillas[1]->addWidget(new QLabel(QStringLiteral("%. Aplicar comisión sobre:")), rejillas[1]->rowCount(), 0);
    rejillas[1]->addWidget(comAplicar, rejillas[1]->rowCount() - 1, 1);
    // Created here because the commission's amount goes into this tab; pon_totales later names and
    // frames all three and places 9 and 10 under the receipts.
    for (int i : {0, 9, 10})
        etiImportes[i] = new QLabel;
    rejillas[1]->addWidget(new QLabel(QStringLiteral("Importe:")), rejillas[1]->rowCount(), 0);
    rejillas[1]->addWidget(etiImportes[0], rejillas[1]->rowCount() - 1, 1);
    rejillas[1]->addLayout(euro(9, fila_otra_moneda(9, this)), rejillas[1]->rowCount() - 1, 2);
    // The position stands for the stored letter: 0 is "D" and 1 is "P", both when reading the
    // customer and when filling the header.
    comPortes = lista("comPortes", {QStringLiteral("Debidos"), QStringLiteral("Pagados")});
    rejillas[2]->addWidget(new QLabel(QStringLiteral("Portes:")), rejillas[2]->rowCount(), 0);
    rejillas[2]->addWidget(comPortes, rejillas[2]->rowCount() - 1, 1);
    // activated is sent for the user's choice and not for setCurrentIndex, so filling the list
    // from the customer does not recalculate halfway through.
    connect(comAplicar, &QComboBox::activated, this, [this] { calcula_totales(); });

    // The recibos tab: the schedule and its sums.
    lvRecibos = lista_plazos(QStringLiteral("lvRecibos"));
    rejillas[3]->addWidget(lvRecibos, 0, 0, 1, 4);
}

// The totals under the notes, the receipts' sums, one invoice per article and what is printed
// after invoicing.
void frmFacturarCliente::pon_totales(QGridLayout *recibos)
{
    // The grid belongs to the notes panel, so the panel must have been created before this method
    // runs.
    QGridLayout *t = panelAlbaranes->totales;
    euro(8, panelAlbaranes->otra_moneda);
    for (int i : {0, 9, 10}) {
        etiImportes[i]->setObjectName(QStringLiteral("etiImportes%1").arg(i));
        etiImportes[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiImportes[i]->setFrameShape(QFrame::StyledPanel);
    }
    for (int i : {9, 10}) {
        // Label and amount go in pairs along row 1: number 9 takes columns 0 and 1, number 10
        // takes columns 2 and 3.
        recibos->addWidget(new QLabel(i == 9 ? QStringLiteral("Suma:") : QStringLiteral("Pte. Cobro:")), 1, 2 * (i - 9));
        recibos->addWidget(etiImportes[i], 1, 2 * (i - 9) + 1);
    }
    // The general run has no such box and chkArticulo is not created there, which is why the other
    // methods test the pointer before using it.
    if (!m_general) {
        chkArticulo = new QCheckBox(QStringLiteral("&Hacer una Factura por cada Artículo"));
        chkArticulo->setObjectName(QStringLiteral("chkArticulo"));
        t->addWidget(chkArticulo, 5, 0, 1, 4);
    }
    comOpcionesImpresion = lista("comOpcionesImpresion", {QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")});
    // Starts on "Preguntar". The chosen text, not its index, is what facturar hands to the
    // printing step.
    comOpcionesImpresion->setCurrentIndex(2);
    t->addWidget(new QLabel(QStringLiteral("Imprimir tras facturar:")), 6, 0);
    t->addWidget(comOpcionesImpresion, 6, 1);
    // Left empty here and filled by prepara_documento, since the formats depend on a document type
    // not yet set while the window is being built.
    comFormatoImpresion = new QComboBox;
    comFormatoImpresion->setObjectName(QStringLiteral("comFormatoImpresion"));
    comFormatoImpresion->setMinimumWidth(180);
    t->addWidget(new QLabel(QStringLiteral("Formato de Impresión:")), 6, 2);
    t->addWidget(comFormatoImpresion, 6, 3, 1, 3);
}

// The widgets in mas go at the end of the focus order, which lets another window built on this one
// add its own.
void frmFacturarCliente::prepara_teclado(const std::vector<QWidget *> &mas)
{
    // The focus order of the header, then the search buttons, the lists and what follows them.
    std::vector<QWidget *> orden;
    for (int i : {24, 0, 1, 3, 4, 2, 25})
        orden.push_back(bdCampo(i));
    orden.insert(orden.end(), {chkGarantia, txtObservaciones, tabFichero});
    for (int i : {6, 7})
        orden.push_back(bdCampo(i));
    orden.push_back(comAplicar);
    for (int i : {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        orden.push_back(bdCampo(i));
    orden.push_back(comPortes);
    for (QPushButton *b : m_buscar)
        orden.push_back(b);
    orden.insert(orden.end(), {btnAgregar, btnAgregarTodos, btnQuitar, btnQuitarTodos, gridAlbaranesDisponibles, gridAlbaranesSeleccionados});
    if (chkArticulo)
        orden.push_back(chkArticulo);
    orden.insert(orden.end(), {comOpcionesImpresion, comFormatoImpresion, lvRecibos});
    orden.insert(orden.end(), mas.begin(), mas.end());
    // The address of Nuevo is passed, not its value, so the keyboard handling can follow the
    // change between browse and a new document.
    teclado_facturacion(this, {orden, m_cajas, m_buscar.keys(), &Nuevo, [this] { cancelar(); }, [this] { facturar(); },
                               [this](int i) { busca(i); }});
}

void frmFacturarCliente::busca(int i)
{
    // A number without an entry in Busquedas opens nothing. The general run searches customers
    // with no preselected field.
    for (const Busqueda &b : Busquedas)
        if (b.indice == i)
            busca_registro(bdCampo(i), etiNombre(i), QString::fromUtf8(b.tabla), QStringLiteral("Codigo"), QString::fromUtf8(b.campo2),
                           b.actualiza, m_general && i == 4 ? QString() : QString::fromUtf8(b.campo_busqueda));
}

void frmFacturarCliente::showEvent(QShowEvent *e)
{
    // A window can receive more than one show event in its life; the flag keeps the preparation to
    // the first.
    if (!m_preparado) {
        m_preparado = true;
        prepara_documento();
    }
    Ventana::showEvent(e);
}

void frmFacturarCliente::prepara_documento()
{
    // The opener sets the document type after construction: the notes mode is set up on show.
    m_tipo = nullptr;
    // The second series' notes have a caption of their own and their collections page.
    if (tipo().serie_b) {
        setWindowTitle(QStringLiteral("Generar ") + tipo().nombre + QStringLiteral(" con Albaranes"));
        tabFichero->setTabText(3, QStringLiteral("Co&bros"));
    }
    pistas_facturacion(this, singular());
    // A failure to load the printing formats is reported here and does not stop the window from
    // opening.
    try {
        llena_formatos(comFormatoImpresion, tipo().nombre);
    } catch (const std::exception &e) {
        error_general(e);
    }
}

QString frmFacturarCliente::texto(int i) const
{
    // value() gives a null pointer for a number that has no box, so such a number reads as an
    // empty text.
    return m_cajas.value(i) ? m_cajas.value(i)->text() : QString();
}

// Takes the type the opener set, or sales invoices if none was, and keeps it. A later change of
// NombreDocumento goes unnoticed until m_tipo is cleared, as prepara_documento does.
const documentos::TipoDocumento &frmFacturarCliente::tipo()
{
    if (!m_tipo) {
        if (!NombreDocumento)
            NombreDocumento = &schema::tipo_documento(schema::Tipo::FacturasVenta);
        m_tipo = NombreDocumento;
    }
    return *m_tipo;
}

QString frmFacturarCliente::singular()
{
    return tipo().singular;
}

bool frmFacturarCliente::eventFilter(QObject *o, QEvent *e)
{
    // sale_caja is called back with the number of the box. The event then goes on to the base
    // class whatever was done with it here.
    evento_caja(m_cajas, o, e, Nuevo, Modificado, [this](int k) { sale_caja(k); });
    return Ventana::eventFilter(o, e);
}

// Applies what leaving each box means: the series and number settle the invoice's number, the
// customer loads the proposal, and dates, commission and lookups recalculate. Boxes outside these
// cases, such as the address, do nothing.
void frmFacturarCliente::sale_caja(int i)
{
    QLineEdit *c = bdCampo(i);
    if (i == 24 && Nuevo && !c->text().isEmpty()) {
        // A series typed as 7 becomes 07. The counter is then proposed again, because the old one
        // belonged to the previous series.
        c->setText(QStringLiteral("%1").arg(a_largo(c->text()), 2, 10, QLatin1Char('0')));
        bdCampo(0)->setText(propone_contador(*db::shared(), tipo().tabla_cabecera(), a_largo(c->text()), windowTitle()));
    } else if (i == 0 && Nuevo) {
        // A new document has its number filled in or checked against the stored ones; in browse,
        // the branch below merely pads it with zeros.
        numero_libre(c, false);
    } else if (i == 0 && !c->text().isEmpty()) {
        c->setText(cinco_cifras(a_largo(c->text())));
    } else if (i == 1 || i == 9 || i == 25) {
        // The dates are part of the header that calcula_totales hands to the totals, so they are
        // validated before the recalculation.
        valida_fecha(c);
        calcula_totales();
    } else if (i == 4) {
        carga_cliente();
    } else if (i == 7) {
        calcula_totales();
    } else {
        // Serves the machine, the representative and the form of payment; the customer has already
        // been handled above.
        for (const Busqueda &b : Busquedas)
            if (b.indice == i) {
                valida_codigo(c, etiNombre(i), QString::fromUtf8(b.tabla), QString::fromUtf8(b.nombre));
                calcula_totales();
            }
    }
}

void frmFacturarCliente::carga_cliente()
{
    // Leaving the customer box fills the header from the customer and lists its pending notes.
    QLineEdit *c = bdCampo(4);
    valida_codigo(c, etiNombre(4), QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
    // Emptied before the search, so an empty or unknown customer does not leave the previous one's
    // notes in the lists.
    m_propuesta = PropuestaFactura{};
    m_propuesta.tipo = &tipo();
    std::optional<PropuestaFactura> p;
    // The name label works as the result of the validation: valida_codigo has just run on it, and
    // MarcaNoExiste there stops the search.
    if (!c->text().isEmpty() && etiNombre(4)->text() != MarcaNoExiste)
        p = propuesta_cliente(*db::shared(), tipo(), a_largo(c->text()), a_fecha(texto(1)));
    if (p) {
        m_propuesta = std::move(*p);
        // The general run shows no list of available notes to choose from, so it starts with all
        // the pending ones chosen.
        if (m_general)
            elige_todos(m_propuesta);
        // What remains after the exclusions is the representative, commission, form of payment,
        // company name, address and telephone. Dates, notes, machine and carrier are not taken
        // from the customer.
        for (const Caja &k : Cajas) {
            // The contact stays as the user left it.
            if (k.indice == 1 || k.indice == 2 || k.indice == 4 || k.indice == 25 || k.indice == 9 || k.indice == 10 || k.indice == 18 ||
                k.indice == 19 || k.indice == 3)
                continue;
            const QVariant v = m_propuesta.cabecera.value(QString::fromUtf8(k.campo));
            // A zero code means no value and leaves its box blank, while the commission is
            // formatted even when it is zero.
            const bool vacio = v.isNull() || v.toString() == QLatin1String("0");
            if (k.indice == 13)
                bdCampo(13)->setText(vacio ? QString() : cinco_cifras(v.toLongLong()));   // 8001 reads 08001
            else
                bdCampo(k.indice)->setText(k.tipo == QMetaType::Float ? formatea(v) : vacio ? QString() : v.toString());
        }
        // The comparison gives the index: true is 1, "Base Imponible", and any other value, a
        // missing one included, falls to 0, "Total".
        comAplicar->setCurrentIndex(m_propuesta.cabecera.value(QStringLiteral("Aplicar Comision")).toString() == QLatin1String("Base Imponible"));
        comPortes->setCurrentIndex(m_propuesta.cabecera.value(QStringLiteral("Tipo Portes")).toString() == QLatin1String("P"));
        // Brings the names of the representative and the form of payment up to date. The
        // customer's was set by the validation, and the machine does not come from the customer.
        for (const Busqueda &b : Busquedas)
            if (b.indice != 4 && b.indice != 3)
                etiNombre(b.indice)->setText(texto(b.indice).isEmpty() ? QString()
                                                                        : busca_campo(QString::fromUtf8(b.tabla), a_largo(texto(b.indice)),
                                                                                      QString::fromUtf8(b.nombre), false, true));
        // The notice and the credit-risk warning, as every document window gives them.
        documentos::Tercero t;
        t.aviso = m_propuesta.aviso;
        t.riesgo = m_propuesta.riesgo;
        avisa_tercero(*db::shared(), tipo(), t, c->text(), etiNombre(4)->text());
    }
    // Runs whether or not a customer was found, so the lists and totals are emptied too when there
    // is no proposal.
    muestra_albaranes();
}

void frmFacturarCliente::muestra_albaranes()
{
    // Both lists are drawn from the proposal: the chosen notes in their order, the rest in number order.
    gridAlbaranesDisponibles->clear();
    gridAlbaranesSeleccionados->clear();
    // The set is for quick membership tests; the vector in the proposal is what keeps the order in
    // which the notes were chosen.
    const std::unordered_set<qint32> elegidos(m_propuesta.elegidos.begin(), m_propuesta.elegidos.end());
    for (const AlbaranPendiente &a : m_propuesta.pendientes)
        if (!elegidos.count(a.numero))
            new QTreeWidgetItem(gridAlbaranesDisponibles, {QString::number(a.numero), texto_fecha(a), texto_importe(a)});
    for (const AlbaranPendiente *a : albaranes_elegidos(m_propuesta))
        new QTreeWidgetItem(gridAlbaranesSeleccionados, {QString::number(a->numero), texto_fecha(*a), texto_importe(*a)});
    // Having the first row current lets the user press the add or remove button repeatedly and
    // move one note each time, since both act on the current row.
    for (QTreeWidget *g : {gridAlbaranesDisponibles, gridAlbaranesSeleccionados}) {
        if (g->topLevelItemCount() > 0)
            g->setCurrentItem(g->topLevelItem(0));
    }
    panelAlbaranes->refresca(2);
    calcula_totales();
}

// Choosing notes changes nothing but the list of numbers in the proposal; both lists and the
// totals are then drawn again from it. With no current row the choice stays as it was.
void frmFacturarCliente::agregar(bool todos)
{
    if (todos) {
        elige_todos(m_propuesta);
    } else if (QTreeWidgetItem *f = gridAlbaranesDisponibles->currentItem()) {
        // Added at the end, so notes chosen one by one keep the order of the clicks.
        m_propuesta.elegidos.push_back(a_largo(f->text(0)));
    }
    muestra_albaranes();
}

void frmFacturarCliente::quitar(bool todos)
{
    if (todos) {
        m_propuesta.elegidos.clear();
    } else if (QTreeWidgetItem *f = gridAlbaranesSeleccionados->currentItem()) {
        // std::erase removes every entry equal to the number, so the note leaves the choice
        // completely.
        std::erase(m_propuesta.elegidos, a_largo(f->text(0)));
    }
    muestra_albaranes();
}

void frmFacturarCliente::lee_cabecera()
{
    // The header as the boxes show it, in the types the header fields hold.
    QVariantMap &h = m_propuesta.cabecera;
    // insert replaces the values of the fields that have a box; other fields that came with the
    // customer's proposal stay. A postal code shown as 08001 goes back to the number 8001.
    for (const Caja &k : Cajas) {
        const QString t = texto(k.indice), campo = QString::fromUtf8(k.campo);
        // A date that is empty or not valid is stored as a null value, not as the text typed.
        if (k.tipo == QMetaType::QDate)
            h.insert(campo, es_fecha(t) ? QVariant(a_fecha(t)) : QVariant());
        else if (k.tipo == QMetaType::Int)
            h.insert(campo, a_largo(t));
        else if (k.tipo == QMetaType::Float)
            h.insert(campo, a_simple(t));
        else
            h.insert(campo, t);
    }
    h.insert(QStringLiteral("Observaciones"), txtObservaciones->toPlainText());
    h.insert(QStringLiteral("Garantia"), chkGarantia->isChecked());
    h.insert(QStringLiteral("Aplicar Comision"), comAplicar->currentText());
    h.insert(QStringLiteral("Tipo Portes"), comPortes->currentIndex() == 1 ? QStringLiteral("P") : QStringLiteral("D"));
    m_propuesta.tipo = &tipo();
    // The number is put together again from the series and counter boxes each time, so a change in
    // either reaches the proposal.
    m_propuesta.numero = numero_de_textos(texto(24), texto(0));
}

// Blanks every amount first and fills them again for a new document alone, so browse shows none.
// It also refreshes the proposal's header from the boxes, which makes it the step to call after
// any change in boxes or chosen notes.
void frmFacturarCliente::calcula_totales()
{
    panelAlbaranes->muestra(nullptr);
    for (int i : {0, 9, 10})
        etiImportes[i]->clear();
    for (QLabel *l : m_euros)
        l->clear();
    lvRecibos->clear();
    if (!Nuevo)
        return;
    lee_cabecera();
    const TotalesFactura t = totales_factura(*db::shared(), m_propuesta);
    const int k = int(G.MonedaPrincipal);
    // The commission reads 0,00 while no note is chosen.
    etiImportes[0]->setText(formatea(QVariant(t.comision), k));
    // The commission is rounded in the main currency first and then converted, so the second
    // amount comes from the rounded figure.
    etiEuro(9)->setText(importe_otra_moneda(redondea_importe(t.comision, k), k));
    // The panel was blanked at the start and stays so while no note is chosen.
    if (!m_propuesta.elegidos.empty())
        panelAlbaranes->muestra(&t.suma);
    muestra_plazos(lvRecibos, t.cobros, t.suma.total, etiImportes[9], etiImportes[10]);
}

// Empties the boxes, the proposal and the lists, the series and number included. It does not touch
// Nuevo or what is enabled; the callers change those themselves.
void frmFacturarCliente::limpia_documento()
{
    limpia_cabecera(m_cajas, m_nombres, txtObservaciones);
    chkGarantia->setChecked(false);
    comAplicar->setCurrentIndex(0);
    comPortes->setCurrentIndex(0);
    m_propuesta = PropuestaFactura{};
    panelAlbaranes->limpia();
    lvRecibos->clear();
    for (int i : {0, 9, 10})
        etiImportes[i]->clear();
    for (QLabel *l : m_euros)
        l->clear();
}

// Clears what belongs to the customer and keeps the series, number, date, notice date and currency
// name. m_propuesta and the lists of notes stay as they are.
void frmFacturarCliente::limpia_propuesta()
{
    for (auto i = m_cajas.begin(); i != m_cajas.end(); ++i)
        if (i.key() != 24 && i.key() != 0 && i.key() != 1 && i.key() != 25)
            i.value()->clear();
    for (auto i = m_nombres.begin(); i != m_nombres.end(); ++i)
        if (i.key() != 1)
            i.value()->clear();
    txtObservaciones->clear();
    chkGarantia->setChecked(false);
    comAplicar->setCurrentIndex(0);
    comPortes->setCurrentIndex(0);
}

// The guarantee box is left out, as it can be clicked in browse. Callers set the toolbar with
// activa_botones afterwards, since the actions are switched here without regard to their own
// state.
void frmFacturarCliente::habilita_todo(bool si)
{
    for (QLineEdit *c : m_cajas)
        c->setEnabled(si);
    for (QWidget *w : std::initializer_list<QWidget *>{txtObservaciones, comAplicar, comPortes, lvRecibos})
        w->setEnabled(si);
    for (QPushButton *b : m_buscar)
        b->setEnabled(si);
    // The general run's toolbar offers help and exit, which must keep working in browse.
    if (!m_general)
        for (QAction *a : toolFichero->actions())
            a->setEnabled(si);
}

void frmFacturarCliente::nuevo_registro()
{
    // A second call while a document is being entered must not wipe it.
    if (Nuevo)
        return;
    habilita_todo(true);
    // Read before limpia_documento empties the box, so a run of invoices stays in its series. With
    // none there, the year's last two digits are used: 2031 gives 31.
    const QString serie = texto(24).isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy")).right(2) : texto(24);
    limpia_documento();
    bdCampo(24)->setText(serie);
    // Set before the focus moves, because the box events and sale_caja behave differently for a
    // new document.
    Nuevo = true;
    activa_botones(toolFichero, 2, true);
    bdCampo(1)->setText(dd_mm_aaaa(QDate::currentDate()));
    bdCampo(25)->setText(dd_mm_aaaa(QDate::currentDate()));
    etiNombre(1)->setText(nombre_moneda(moneda_principal()));
    tabFichero->setCurrentIndex(0);
    bdCampo(24)->setFocus();
    // Proposed last, once the series box holds its final text; the user can still type another
    // number.
    bdCampo(0)->setText(propone_contador(*db::shared(), tipo().tabla_cabecera(), a_largo(serie), windowTitle()));
}

// Checks the header, writes, returns the window to browse and then announces and prints. A false
// result means nothing was announced and the document stays on screen, which closeEvent uses to
// keep the window open.
bool frmFacturarCliente::facturar()
{
    const QString titulo = windowTitle();
    // An empty number takes the series' next one: the invoice never leaves its series.
    if (Nuevo && !texto(24).isEmpty() && texto(0).isEmpty())
        numero_libre(bdCampo(0), true);
    if (!cabecera_factura_valida(m_cajas, {24, 0}, Nuevo, Modificado, QStringLiteral("Cliente:"), titulo))
        return false;
    // Read again here because the remarks, carriage and address can change without any
    // recalculation.
    lee_cabecera();
    // Ends up with one number for a single invoice, or those of the run when there is one per
    // article.
    std::vector<qint32> numeros;
    if (!escribe(numeros))
        return false;
    // Notes changed by another workstation since they were listed: written as they are now, and said.
    if (!m_propuesta.cambios.isEmpty())
        mensaje(m_propuesta.cambios, Icono::Exclamacion, Botones::Aceptar, titulo);
    // Announced and printed once committed; one document per article says "Factura" for both types.
    const QString opcion = comOpcionesImpresion->currentText(), formato = comFormatoImpresion->currentText();
    const int copias = a_entero(busca_campo(QStringLiteral("Clientes"), a_largo(texto(4)), QStringLiteral("Copias")));
    const bool por_articulo = chkArticulo && chkArticulo->isChecked();
    // The first word alone is used: from a singular such as "Factura de Venta" it takes "Factura".
    const QString palabra = por_articulo ? QStringLiteral("Factura") : singular().section(u' ', 0, 0);
    const QString serie = texto(24), contador = texto(0);
    // Empties the boxes and goes back to browse, so all that the messages and printing need from
    // them has been copied above.
    cancelar();
    // A single invoice is named by its boxes, series 24 and counter 00042 giving 2400042; those
    // per article use the number each was given.
    for (qint32 n : numeros)
        anuncia_e_imprime(palabra + QStringLiteral(" nº ") + (por_articulo ? QString::number(n) : serie + contador) +
                              QStringLiteral(" creada correctamente."),
                          titulo, opcion, formato, n, copias);
    return true;
}

bool frmFacturarCliente::escribe(std::vector<qint32> &numeros)
{
    db::Database &bd = *db::shared();
    const QString cabecera = tipo().tabla_cabecera();
    if (!chkArticulo || !chkArticulo->isChecked()) {
        // The work is passed as a function for escribe_factura to run, together with the number
        // boxes. The number is added to the list after a successful write.
        const bool escrito = escribe_factura([&] { return factura_albaranes(bd, m_propuesta, false, m_general); }, bdCampo(24), bdCampo(0), cabecera,
                                             windowTitle());
        if (escrito)
            numeros.push_back(m_propuesta.numero);
        return escrito;
    }
    // The window's number is still checked, though the documents take theirs from the end of the
    // table (or, when that ends a full series, from the series asked before the run).
    std::optional<qint32> serie;
    // A false answer ends the run before anything is written; otherwise serie may still be empty.
    if (!serie_de_la_ejecucion(windowTitle(), {cabecera}, serie))
        return false;
    return escribe_factura(
        [&]() -> Rechazo {
            // No row gives a null scalar, meaning the number is free. The table name is quoted
            // into the text because a name cannot be a bound parameter, while the number is bound.
            if (!bd.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"Numero\" = ?").arg(db::quoted(cabecera)), {m_propuesta.numero}).isNull())
                return {true, QStringLiteral("Este número ya existe.")};
            return factura_por_articulo(bd, m_propuesta, numeros, serie);
        },
        bdCampo(24), bdCampo(0), cabecera, windowTitle());
}

void frmFacturarCliente::cancelar()
{
    // In browse there is no document to discard, so the boxes keep what they show and just the
    // modified mark is dropped. facturar also ends here after a successful write.
    if (Nuevo) {
        limpia_documento();
        habilita_todo(false);
        Nuevo = false;
        activa_botones(toolFichero, 1, true);
    }
    Modificado = false;
}

void frmFacturarCliente::salir()
{
    cierra_ventana(this);
}

// facturar serves as the saving step of the question, and its result tells whether closing can go
// on.
void frmFacturarCliente::closeEvent(QCloseEvent *e)
{
    // The close box asks as "Salir" does; a refused invoice keeps the window open.
    if (!pregunta_al_cerrar(Nuevo || Modificado, QStringLiteral("La ") + singular() +
                                                      QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?"),
                            windowTitle(), [this] { return facturar(); })) {
        e->ignore();
        return;
    }
    Ventana::closeEvent(e);
}

// Used on leaving the number box and, with callado, by facturar to fill an empty number without a
// message about it.
void frmFacturarCliente::numero_libre(QLineEdit *c, bool callado)
{
    // Empty: the series' next number. Taken: said, and the next free one proposed.
    const QString cabecera = tipo().tabla_cabecera();
    const qint64 serie = a_largo(texto(24));
    if (c->text().isEmpty()) {
        // A full series leaves the box empty, and the header check in facturar still follows.
        try {
            c->setText(cinco_cifras(siguiente_contador(*db::shared(), cabecera, qint32(serie))));
        } catch (const SerieCompleta &) {
            // Told on the series box: the number waits for another series.
        }
        return;
    }
    // Padded before the check because the lookup and the message both read the number back from
    // the box.
    c->setText(cinco_cifras(a_largo(c->text())));
    // With callado the test stops at once and the table is not searched.
    if (callado || !existe_registro(cabecera, numero_de_textos(texto(24), texto(0))))
        return;
    const QString quien = m_general ? QStringLiteral("La factura de venta") : QStringLiteral("La ") + singular();
    mensaje(quien + QStringLiteral(" nº ") + texto(24) + texto(0) + QStringLiteral(" ya existe."), Icono::Informacion, Botones::Aceptar,
            windowTitle());
    // The replacement comes from the same series, and the focus returns to the box so the user
    // sees the number that changed.
    c->setText(propone_contador(*db::shared(), cabecera, qint32(serie), windowTitle()));
    c->setFocus();
}

} // namespace ventas
