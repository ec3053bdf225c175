// The document frame: the window the document windows share, built from their description.
#include "document_windows/frmDocumento.h"
#include "platform/desktop/type_ahead.h"
#include "printing/ventanas/impresora.h"

#include "documents/doc_terceros.h"
#include "calculations/totales.h"
#include "document_windows/frmDescuentosSucesivos.h"
#include "platform/db/transaction.h"
#include "platform/settings/settings.h"
#include "schema/tipos_documento.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/frmSerieNumero.h"
#include "services/importe_letra.h"
#include "services/globales.h"
#include "services/ventanas/iconos.h"
#include "services/mensajes.h"
#include "services/numeracion.h"
#include "services/ventanas/teclado_ventana.h"
#include "services/ventanas/ventana_registro.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace servicios;
using namespace maestros;
using namespace documentos;
using namespace calculos;

namespace ventanas_documento {

// The one table of the window's commands: construye_barra makes the toolbar from it and
// prepara_teclado the shortcuts. Both must pass the same two flags, or a shortcut would exist
// without its button.
std::vector<ComandoDocumento> comandos_documento(bool busqueda_maquina, bool etiquetas)
{
    using F = frmDocumento;
    std::vector<ComandoDocumento> c = {
        {1, "guardar", "document-save", "Gu", "Guardar (Ctrl+G)", "Guarda los datos {2}{1 }actual en disco.", Qt::Key_G, false, &F::guardar},
        {2, "cancelar", "process-stop", "Ca", "Cancelar (Ctrl+C)", "Cancela el proceso de añadir o modificar {3}{1}", Qt::Key_C, false,
         &F::cancelar},
        {4, "añadir", "list-add", "+", "Añadir (Ctrl+D)", "Permite añadir {3}{1 }nuevo.", Qt::Key_D, false, &F::nuevo_registro},
        {5, "eliminar", "list-remove", "-", "Eliminar (Ctrl+M)", "Elimina {4}{1 }{5}actualmente.", Qt::Key_M, false, &F::elimina_registro},
        {7, "primero", "go-first", "|<", "Primero (Ctrl+Mayus+flecha izq.)", "Muestra los datos {2}{6}{1 }del fichero.", Qt::Key_Left, true,
         &F::primero},
        {8, "anterior", "go-previous", "<", "Anterior (Ctrl+flecha izq.)", "Muestra los datos {2}{1 }anterior.", Qt::Key_Left, false,
         &F::anterior},
        {9, "siguiente", "go-next", ">", "Siguiente (Ctrl+flecha der.)", "Muestra los datos {2}siguiente {1}", Qt::Key_Right, false,
         &F::siguiente},
        {10, "ultimo", "go-last", ">|", "Ultimo (Ctrl+Mayus+flecha der.)", "Muestra los datos {2}{7}{1 }del fichero.", Qt::Key_Right, true,
         &F::ultimo},
        {12, "actualizar", "view-refresh", "Ac", "Actualizar (Ctrl+Z)", "Actualizar.", Qt::Key_Z, false, &F::actualizar},
        {14, "buscar", "edit-find", "Bu", "Buscar (Ctrl+B)", "Buscar.", Qt::Key_B, false, &F::buscar},
    };
    // The optional buttons take their place and move the later ones along.
    int p = 14;
    // With both optional buttons the positions run 15, 17, 19, 20, 22, 24, 25; with neither they
    // run 16, 18, 20, 22, 23. The order of these blocks therefore decides the numbers.
    if (busqueda_maquina)
        c.push_back({++p, "busquedamaquina", "system-search", "Bm", "Búsqueda por Máquina (Ctrl+U)", "Búsqueda por Máquina.", Qt::Key_U,
                     false, &F::buscar_maquina});
    c.push_back({p += 2, "orden codigo", "view-sort-ascending", "12", "Orden por número (Ctrl+O)", "Orden por código.", Qt::Key_O, false,
                 &F::nada});
    c.push_back({p += 2, "imprimir", "document-print", "Im", "Imprimir (Ctrl+I)", "Imprime el {1 }según el formato de impresión elegido.",
                 Qt::Key_I, false, &F::imprimir});
    if (etiquetas)
        c.push_back({++p, "etiquetas", "x-office-address-book", "Et", "Etiquetas (Ctrl+T)", "Imprime etiquetas {2}{1} actual.", Qt::Key_T,
                     false, &F::etiquetas_documento});
    c.push_back({p += 2, "duplicar", "edit-copy", "Du", "Duplicar", "Guarda los datos {2}{1} actual con otro número.", 0, false,
                 &F::duplica_registro});
    c.push_back({p += 2, "ayuda", "help-contents", "?", "Ayuda (F1)", "Ayuda.", 0, false, &F::ayuda});
    c.push_back({++p, "salir", "application-exit", "Sa", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal.", Qt::Key_S,
                 false, &F::salir});
    return c;
}

namespace {

// The name the company gives the tax, from the "Opciones" settings; an empty one gives defecto.
QString texto_impuesto(const char *clave, const char *defecto)
{
    const QString t = settings::read(QStringLiteral("Opciones"), QString::fromLatin1(clave));
    return t.isEmpty() ? QString::fromLatin1(defecto) : t;
}

// The text of a date box. Null, the empty date and an invalid date all give an empty text, so the
// box shows blank.
QString fecha_texto(const QVariant &v)
{
    if (v.isNull() || db::isEmptyDate(v))
        return {};
    // The value may carry a time or be a bare date, depending on where it came from.
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    // 30-12-1899 is day zero of OLE dates, so it is shown as no date at all.
    return d.isValid() && d != QDate(1899, 12, 30) ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

} // namespace

QString frmDocumento::pista_boton(const QString &clave) const
{
    if (const QAction *a = boton(clave))
        return a->property("pista").toString();
    return {};
}

// For a type known from the start: the whole window is built here. The type is read through
// descripcion before prepara takes the description over, so tipo must not be null.
frmDocumento::frmDocumento(DescripcionDocumento descripcion, QWidget *parent)
    : Ventana(parent), m_doc(*descripcion.tipo), Añadiendo(m_doc.estado_nuevo()), Modificado(m_doc.estado_modificado())
{
    prepara(std::move(descripcion));
}

// For a window opened by name: just the name and the describing function are kept. The boxes, the
// grid and the toolbar do not exist until prepara runs, by way of prepara_tipo, the polish event
// or the first show.
frmDocumento::frmDocumento(const QString &clase, DescribeTipo describe, QWidget *parent)
    : Ventana(parent), m_doc(), Añadiendo(m_doc.estado_nuevo()), Modificado(m_doc.estado_modificado()),
      m_clase(clase), m_describe(describe)
{
    setObjectName(clase);
}

// Builds the window for the named type. An empty name does nothing, and neither does a call on a
// window already built, so the type cannot be changed afterwards.
void frmDocumento::prepara_tipo(const QString &tipo)
{
    if (!tipo.isEmpty() && m_describe)
        prepara(m_describe(schema::tipo_documento(tipo)));
}

void frmDocumento::prepara(DescripcionDocumento descripcion)
{
    // Several paths lead here and the first one wins. The flag goes up before anything is built,
    // so a call arriving during the construction finds the work taken.
    if (m_preparada)
        return;
    m_preparada = true;
    m_desc = std::move(descripcion);
    // The document gets its type before construye, which hands m_doc to the line model and to the
    // line editing.
    m_doc = Documento(*m_desc.tipo);
    NombreDocumento = m_desc.tipo->nombre.isEmpty() ? nullptr : m_desc.tipo;
    // These words go into the two questions below and into the toolbar's hints, so they have to be
    // ready before construye.
    Textos = palabras_registro(m_desc.tipo->tabla_cabecera(), m_desc.singular(), true, QStringLiteral("Numero"));
    PreguntaModificado = QStringLiteral("El ") + Textos[1] + QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    PreguntaGuardar = QStringLiteral("¿Guardar los datos ") + Textos[2] + Textos[1] + QStringLiteral(" actual?");
    setWindowTitle(m_desc.tipo->nombre);
    setObjectName(m_clase);
    m_doc.limpia();
    construye();
}

frmDocumento::~frmDocumento() = default;

QPushButton *frmDocumento::boton_linea(bool anade, const QString &nombre, const QString &consejo, std::function<void()> f)
{
    auto *b = new QPushButton(anade ? icono_comando(QStringLiteral("list-add"), QStringLiteral("+"))
                                    : icono_comando(QStringLiteral("list-remove"), QStringLiteral("-")),
                              QString());
    b->setObjectName(nombre);
    b->setToolTip(consejo);
    connect(b, &QPushButton::clicked, this, std::move(f));
    return b;
}

std::shared_ptr<db::Database> frmDocumento::bd() const
{
    return G.BaseDatos();
}

// Null when the index has no box or when the box is a list, a memo or a check box. sale_caja
// relies on this to tell a line edit from the rest.
QLineEdit *frmDocumento::caja(int indice) const
{
    return qobject_cast<QLineEdit *>(m_cajas.value(indice));
}

QWidget *frmDocumento::pagina(int i) const
{
    return i >= 0 && i < int(m_paginas.size()) ? m_paginas[size_t(i)] : nullptr;
}

QAction *frmDocumento::boton(const QString &clave) const
{
    return boton_comando(toolFichero, clave);
}

// Builds the window from top to bottom. The discount, expenses and carriage boxes are made first
// because two parts share them: crea_caja names them and connects them, the totals panel places
// them. prepara_propios comes last and finds every common control in place.
void frmDocumento::construye()
{
    auto *exterior = new QVBoxLayout(this);
    timerBuscar = new QTimer(this);
    timerBuscar->setObjectName(QStringLiteral("timerBuscar"));
    // Four times a second the focused control's hint is written again, so a hint wiped by the
    // mouse comes back while the focus stays in this window.
    timerBuscar->setInterval(250);
    connect(timerBuscar, &QTimer::timeout, this, [this] {
        // Another window's hint is not overwritten.
        QWidget *foco = QApplication::focusWidget();
        if (foco && isAncestorOf(foco))
            escribe_mensaje(m_pista);
    });
    // The mouse over the background, the tab strip, a box or its caption clears the hint panel;
    // over the toolbar it shows the button's sentence.
    setMouseTracking(true);
    exterior->addWidget(construye_barra());
    QVBoxLayout *raiz = area_desplazada(this, exterior);
    m_raiz = raiz;
    // The discount, expenses and carriage boxes are the totals panel's.
    auto *dto = new QLineEdit, *gastos = new QLineEdit, *portes = new QLineEdit;
    construye_cajas(raiz, dto, gastos, portes);
    raiz->addLayout(construye_lineas(), 1);

    panelTotales = new PanelTotales(dto, gastos, portes, texto_impuesto("TextoImpuesto1", "IVA"),
                                    texto_impuesto("TextoImpuesto2", "RE"), this);
    panelTotales->con_dibujos_moneda(true);
    raiz->addWidget(panelTotales);
    prepara_propios();
}

// The toolbar with the print button's menu.
QToolBar *frmDocumento::construye_barra()
{
    std::vector<FilaComando> ordenes = filas_comandos(this, comandos_documento(m_desc.busqueda_maquina, m_desc.etiquetas), Textos);
    // The navigation hints name the document in its own gender: "de la primera Factura de Venta".
    const std::vector<FilaComando> con_genero = filas_comandos(
        this, comandos_documento(m_desc.busqueda_maquina, m_desc.etiquetas), palabras_registro(Textos[0], Textos[1], !m_desc.tipo->femenino));
    // Both lists come from the same table with the same flags, so the same position is the same
    // command.
    for (size_t i = 0; i < ordenes.size() && i < con_genero.size(); ++i)
        if (ordenes[i].clave == QLatin1String("primero") || ordenes[i].clave == QLatin1String("anterior") ||
            ordenes[i].clave == QLatin1String("siguiente") || ordenes[i].clave == QLatin1String("ultimo"))
            ordenes[i].pista = con_genero[i].pista;
    toolFichero = barra_comandos(this, ordenes, {});
    // Without tracking, Qt reports mouse moves just while a button is held, and eventFilter could
    // not follow the pointer over the bar.
    toolFichero->setMouseTracking(true);
    toolFichero->installEventFilter(this);
    for (QAction *a : toolFichero->actions())
        connect(a, &QAction::hovered, this, [this, a] { escribe_mensaje(a->property("pista").toString()); });
    // The print button's menu: one entry per print format of the type.
    {
        auto *menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("menuImprimir"));
        // The menu is filled each time it opens, so it lists the formats as they are at that
        // moment.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            impresion::llena_menu_formatos(menu, m_doc.tipo().nombre, [this](qint32 codigo) {
                // An exception must not leave a slot and run through Qt's event loop, so a failed
                // print ends in a message here.
                try {
                    imprime_formato(codigo);
                } catch (const std::exception &e) {
                    error_general(e);
                }
            });
        });
        // The print command is in the table whatever the flags, so there is always a button to
        // hang the menu on.
        boton(QStringLiteral("imprimir"))->setMenu(menu);
    }
    return toolFichero;
}

// The boxes on the main grid and the pages, the currency's name after the number.
void frmDocumento::construye_cajas(QVBoxLayout *raiz, QLineEdit *dto, QLineEdit *gastos, QLineEdit *portes)
{
    // Boxes: caption, box, name label and search button, where the description places them.
    auto *principal = new QGridLayout;
    raiz->addLayout(principal);
    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    for (QWidget *w : {static_cast<QWidget *>(tabFichero), static_cast<QWidget *>(tabFichero->tabBar())}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Changing page puts the cursor in the box foco_de_pagina names for it. A disabled box is
    // passed over, as it could not take the focus.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (QWidget *c = foco_de_pagina(pagina); c && c->isEnabled())
            c->setFocus();
    });
    std::vector<QGridLayout *> rejillas;
    for (const QString &p : m_desc.pestanas) {
        auto *w = new QWidget;
        w->setMouseTracking(true);
        w->installEventFilter(this);
        auto *g = new QGridLayout(w);
        g->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        tabFichero->addTab(w, p);
        m_paginas.push_back(w);
        rejillas.push_back(g);
    }
    // Each page counts its own rows, so the order of the boxes in the description is their order
    // on the page.
    std::vector<int> filas(rejillas.size(), 0);
    int fila_principal = 0, col_principal = 0;
    QHBoxLayout *fila_numero = nullptr;
    for (const CajaDocumento &c : m_desc.cajas) {
        // Each box is created and registered, even one that is not laid out in this pass. The
        // series has to come before the number in the description: the number's row picks it up
        // from m_cajas, and no other row places it.
        QWidget *w = crea_caja(c, dto, gastos, portes);
        // The series box goes on the number's row, with the number's caption.
        if (c.lugar == LugarTotales || (c.indice == CajaSerie && c.lugar == LugarPrincipal))
            continue;
        // A check box carries its caption itself, so it gets no label and its caption cell stays
        // empty.
        QLabel *t = c.clase == ClaseCaja::Marca ? nullptr : new QLabel(c.titulo);
        if (t) {
            t->setObjectName(QStringLiteral("etiCampo%1").arg(c.indice));
            t->setMouseTracking(true);
            t->installEventFilter(this);
            m_titulos.insert(c.indice, t);
        }
        auto *fila = new QHBoxLayout;
        fila->setSpacing(4);
        // A box wider than ten characters takes the spare width of its row. A short one keeps its
        // size and is held to the left by the stretch added further down.
        fila->addWidget(w, c.tabla.isEmpty() && c.ancho > 10 ? 1 : 0);
        if (!c.tabla.isEmpty()) {
            auto *n = new QLabel;
            n->setObjectName(QStringLiteral("etiNombre%1").arg(c.indice));
            n->setMinimumWidth(200);
            m_nombres.insert(c.indice, n);
            auto *b = new QPushButton(QStringLiteral("..."));
            b->setObjectName(QStringLiteral("btnBuscar%1").arg(c.indice));
            b->setToolTip(c.consejo);
            // The button takes no focus, so pressing it does not count as leaving the box and sets
            // off no check of a half-typed code.
            b->setFocusPolicy(Qt::NoFocus);
            b->setMaximumWidth(28);
            connect(b, &QPushButton::clicked, this, [this, c] {
                busca_registro(caja(c.indice), etiNombre(c.indice), c.tabla, QStringLiteral("Codigo"), c.campo_nombre,
                               false, c.campo_busqueda, false);
            });
            fila->addWidget(b);
            fila->addWidget(n, 1);
        }
        if (c.tabla.isEmpty() && c.ancho > 0 && c.ancho <= 10)
            fila->addStretch(1);
        if (c.lugar == LugarPrincipal) {
            QGridLayout *g = principal;
            if (c.indice == CajaNumero && m_cajas.contains(CajaSerie)) {
                // The row made above is dropped and replaced by one with series, slash and number.
                // Deleting a layout does not delete its widgets, so the number box is still there
                // to be placed.
                delete fila;
                auto *par = new QHBoxLayout;
                par->addWidget(m_cajas.value(CajaSerie));
                par->addWidget(new QLabel(QStringLiteral("/")));
                par->addWidget(w);
                par->addStretch();
                fila = par;
                fila_numero = par;
            }
            if (t)
                g->addWidget(t, fila_principal, col_principal * 2);
            g->addLayout(fila, fila_principal, col_principal * 2 + 1);
            // The main grid holds two boxes to a row, each with a caption column and a field
            // column: the first uses columns 0 and 1, the second 2 and 3.
            if (++col_principal == 2) {
                col_principal = 0;
                ++fila_principal;
            }
        } else if (c.lugar >= 0 && c.lugar < int(rejillas.size())) {
            QGridLayout *g = rejillas[size_t(c.lugar)];
            int &f = filas[size_t(c.lugar)];
            if (t)
                g->addWidget(t, f, 0);
            g->addLayout(fila, f, 1);
            ++f;
        }
    }
    // No currency box: "Moneda:" is followed by the name of the document's currency.
    // (Box 1 is the date, which names nothing.)
    auto *titulo_moneda = new QLabel(QStringLiteral("Moneda:"));
    titulo_moneda->setObjectName(QStringLiteral("etiMoneda"));
    titulo_moneda->setMouseTracking(true);
    titulo_moneda->installEventFilter(this);
    auto *moneda = new QLabel;
    moneda->setObjectName(QStringLiteral("etiNombre1"));
    // Kept among the name labels, so muestra_cabecera writes it through etiNombre(1) and
    // limpia_documento clears it with the others.
    m_nombres.insert(1, moneda);
    // It follows the number, taking no row of its own from the line grid.
    if (fila_numero) {
        // k is the place of the closing stretch. With series, slash, number and stretch it is 3,
        // so the gap goes to 3, the caption to 4 and the name to 5, and the stretch stays last.
        const int k = fila_numero->count() - 1;
        fila_numero->insertSpacing(k, 24);
        fila_numero->insertWidget(k + 1, titulo_moneda);
        fila_numero->insertWidget(k + 2, moneda);
    } else {
        // Without the shared row for series and number, the currency takes the next free place of
        // the main grid.
        principal->addWidget(titulo_moneda, fila_principal, col_principal * 2);
        principal->addWidget(moneda, fila_principal, col_principal * 2 + 1);
    }
    raiz->addWidget(tabFichero);
}

// One box of the description, of its class, named and kept by its index.
QWidget *frmDocumento::crea_caja(const CajaDocumento &c, QLineEdit *dto, QLineEdit *gastos, QLineEdit *portes)
{
    QWidget *w = nullptr;
    switch (c.clase) {
    case ClaseCaja::Marca: {
        auto *k = new QCheckBox(c.titulo);
        connect(k, &QCheckBox::toggled, this, [this] { cambia_caja(); });
        w = k;
        break;
    }
    case ClaseCaja::Lista: {
        auto *k = new QComboBox;
        k->addItems(c.opciones);
        // Choosing an entry is both an edit and the leaving of the box, since eventFilter does not
        // check lists when they lose the focus. The entries are added before connecting, so
        // filling the list fires nothing. While a record is being shown, sale_caja is not run.
        connect(k, &QComboBox::currentIndexChanged, this, [this, i = c.indice] {
            cambia_caja();
            if (!m_llenando)
                sale_caja(i);
        });
        w = k;
        break;
    }
    case ClaseCaja::Memo: {
        auto *k = new QPlainTextEdit;
        // Tab moves on to the next control instead of being typed into the text.
        k->setTabChangesFocus(true);
        k->setMaximumHeight(fontMetrics().height() * 3);
        connect(k, &QPlainTextEdit::textChanged, this, [this] { cambia_caja(); });
        w = k;
        break;
    }
    default: {
        // The three boxes of the totals panel already exist and are just set up here; any other
        // index gets a new line edit.
        QLineEdit *k = c.indice == CajaDtoPP ? dto : c.indice == CajaGastos ? gastos : c.indice == CajaPortes ? portes : new QLineEdit;
        // An amount box accepts at least LargoImporte characters, because a shorter limit would
        // cut off a formatted amount when it is written into the box.
        if (c.ancho > 0)
            k->setMaxLength(c.clase == ClaseCaja::Importe ? std::max(c.ancho, LargoImporte) : c.ancho);
        // The decimals of an amount are given as a function, because the currency can differ from
        // one document shown to the next.
        if (c.clase == ClaseCaja::Entero)
            solo_enteros(k);
        else if (c.clase == ClaseCaja::Importe)
            solo_importes(k, [this] { return decimales_tipo(moneda_documento()); });
        else if (c.clase == ClaseCaja::Decimal)
            solo_importes(k, [] { return decimales_tipo(int(FormatoDescuento)); });
        selecciona_al_entrar(k);
        connect(k, &QLineEdit::textChanged, this, [this] { cambia_caja(); });
        // Room for three digits more than the box accepts, plus 8 pixels for the frame.
        if (c.ancho > 0 && c.ancho <= 10)
            k->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * (c.ancho + 3) + 8);
        w = k;
        break;
    }
    }
    w->setObjectName(QStringLiteral("bdCampo%1").arg(c.indice));
    // The index travels with the widget: eventFilter and the keyboard handlers use it to get from
    // a control back to its description.
    pon_indice_campo(w, c.indice);
    w->setMouseTracking(true);
    w->installEventFilter(this);
    m_cajas.insert(c.indice, w);
    return w;
}

// The line grid with its editing and its buttons.
QHBoxLayout *frmDocumento::construye_lineas()
{
    m_modelo = new ModeloLineas(m_doc, m_desc.columnas);
    // A machine column's description is the machine's, looked up once per code.
    for (int c = 0; c < int(m_desc.columnas.size()); ++c)
        if (m_desc.columnas[size_t(c)].campo == CampoLinea::NombreMaquina) {
            // The names found belong to the function below and last as long as it does. They are
            // held by pointer so that copies of the function share them.
            auto nombres = std::make_shared<QHash<QString, QString>>();
            m_modelo->texto_propio = [this, c, nombres](int f, int columna) -> std::optional<QString> {
                // No answer is given for other columns or for a row beyond the document's lines. A
                // line without a machine gives an empty text and no lookup.
                if (columna != c || f >= m_doc.cuenta_lineas())
                    return std::nullopt;
                const QString &codigo = m_doc.linea(f).maquina;
                if (codigo.isEmpty())
                    return QString();
                auto it = nombres->find(codigo);
                if (it == nombres->end())
                    it = nombres->insert(codigo, busca_campo(QStringLiteral("Maquinas"), codigo, QStringLiteral("Marca")));
                return *it;
            };
        }
    gridArticulos = new RejillaLineas(m_modelo, this);
    for (int c = 0; c < int(m_desc.columnas.size()); ++c) {
        const QString v = settings::read(QStringLiteral("Opciones"), QStringLiteral("AnchoCol%1%2").arg(c).arg(m_desc.sufijo_anchos));
        // A cost column does not take its saved width; the other columns do when there is one.
        if (!v.isEmpty() && m_desc.columnas[size_t(c)].campo != CampoLinea::Coste)
            gridArticulos->pon_ancho(c, int(a_largo(v)));
    }
    // The editing works on the same document as the window and comes back through the functions
    // below for whatever needs the header, the database or the totals.
    m_edicion = std::make_unique<EdicionLineas>(m_doc, gridArticulos, this);
    m_edicion->rellena = [this](const QString &codigo) { return pon_articulo(codigo); };
    m_edicion->comprueba = [this](const LineaDocumento &l) {
        // A purchase quantity is raised to the article's minimum purchase.
        if (m_doc.tipo().compra) {
            ComprobacionCantidad q;
            q.cantidad = minimo_compra(*bd(), l.articulo, l.cantidad);
            q.existe = true;
            return q;
        }
        // A date box that is empty or holds no valid date gives an invalid QDate, so the check
        // still runs while the header is incomplete.
        const QDate fecha = es_fecha(texto_caja(CajaFecha)) ? a_fecha(texto_caja(CajaFecha)) : QDate();
        return comprueba_cantidad(*bd(), l.articulo, l.cantidad, Terminos, fecha);
    };
    m_edicion->elige_tarifa = [this](CampoLinea campo, const QString &referencia) {
        return elige_tarifa_linea(campo, referencia);
    };
    m_edicion->al_totales = [this] { calcula_totales(); };
    // The first change of a line marks the document as modified. A new document is unsaved as it
    // is, and one already marked needs no second marking.
    m_edicion->al_modificar = [this] {
        if (!Añadiendo && !Modificado)
            marca_modificado(false);
    };
    gridArticulos->al_f4 = [this](int f, int c) { return f4_celda(f, c); };
    // The hint follows the column of the current cell, but not while the focus is elsewhere, as
    // when muestra_registro places the cell.
    connect(gridArticulos->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.isValid() && gridArticulos->hasFocus())
            enciende_pista(m_desc.columnas[size_t(i.column())].pista);
    });
    gridArticulos->installEventFilter(this);
    gridArticulos->al_f12 = [this] {
        if (QWidget *w = bdCampo(CajaDtoPP))
            w->setFocus();
    };
    auto *lineas = new QHBoxLayout;
    lineas->addWidget(gridArticulos, 1);
    auto *botones = new QVBoxLayout;
    btnArtNuevo = boton_linea(true, QStringLiteral("btnArtNuevo"), QStringLiteral("Nuevo Artículo (Ctrl+N, F5, +)"),
                              [this] { nuevo_articulo(); });
    btnArtEliminar = boton_linea(false, QStringLiteral("btnArtEliminar"), QStringLiteral("Eliminar Artículo (Ctrl+E, F11)"),
                                 [this] { eliminar_articulo(); });
    botones->addWidget(btnArtNuevo);
    botones->addWidget(btnArtEliminar);
    botones->addStretch();
    lineas->addLayout(botones);
    return lineas;
}

// ---- load, activation, closing ----

bool frmDocumento::event(QEvent *e)
{
    // Built as it is polished, before it shows: its controls then show with it and count in the
    // size it opens with (made while it shows, they would be hidden until later).
    if (e->type() == QEvent::Polish && !m_preparada && m_describe && NombreDocumento)
        prepara(m_describe(*NombreDocumento));
    return Ventana::event(e);
}

// The first show sizes the window, sets up the keyboard, loads a record and schedules the
// activation. Later shows go straight through, so the record and anything typed stay as they were.
void frmDocumento::showEvent(QShowEvent *e)
{
    if (!m_preparada && !(m_describe && NombreDocumento) && m_desc.tipo->nombre.isEmpty()) {
        // Opened by its name alone: without a document type there are no tables to show, and the
        // activation closes it.
        Ventana::showEvent(e);
        if (m_cargado)
            return;
        m_cargado = true;
        CargaCorrecta = false;
        mensaje(QStringLiteral("No se ha indicado el tipo de documento de la ventana ") + m_clase + u'.', Icono::Exclamacion);
        programa_activacion(this, m_activado, [this] { activa(); });
        return;
    }
    if (!m_preparada)
        prepara(m_describe && NombreDocumento ? m_describe(*NombreDocumento) : m_desc);
    if (!m_cargado) {
        // Built once its type is known: the frame's size, grown to the main window (the line grid
        // takes the growth, the totals stay below it).
        ajusta_ventana(this, sizeHint().expandedTo(QSize(980, 640)));
    }
    Ventana::showEvent(e);
    if (m_cargado)
        return;
    m_cargado = true;
    if (!m_preparada)
        prepara(m_describe && NombreDocumento ? m_describe(*NombreDocumento) : m_desc);
    prepara_teclado();
    // The load comes before the activation is scheduled, because activa decides from CargaCorrecta
    // whether the window stays open.
    carga();
    programa_activacion(this, m_activado, [this] { activa(); });
}

// Opens on the last document of the type. When there is none, muestra_registro shows an empty,
// disabled window.
void frmDocumento::carga()
{
    try {
        CargaCorrecta = true;
        // The rounding rules are read before the record is shown, as showing it works out the
        // totals with them.
        m_reglas = reglas_de_la_empresa();
        const std::optional<qint32> ultimo = m_doc.ultimo_numero(*bd());
        HayRegistros = ultimo.has_value();
        if (HayRegistros)
            m_doc.carga(*bd(), *ultimo);
        quita_punteros_espera();
        muestra_registro();
    } catch (const std::exception &e) {
        // This flag makes the activation close the window, and lets closeEvent skip both the
        // question and the column widths.
        CargaCorrecta = false;
        error_general(e);
    }
}

void frmDocumento::activa()
{
    m_activado = true;
    const auto cierra = [this] {
        // Set before closing so that closeEvent does not ask whether to save.
        m_cerrando = true;
        cierra_ventana(this);
    };
    // A false answer ends the activation here, as after a failed load, and the steps below are
    // left out.
    if (!empieza_activacion(*this, CargaCorrecta, cierra, [this](int caja) {
            if (QWidget *w = bdCampo(caja))
                w->setFocus();
        }))
        return;
    // Set by pon_articulo when it opened the article window from a line: this activation is the
    // return from there. The flag is lowered first, so the return is handled once.
    if (VolverARejilla) {
        VolverARejilla = false;
        const int f = gridArticulos->fila();
        // The row is checked against the document, since there may be no current line; the code is
        // then empty and no lookup is made.
        const QString codigo = f >= 0 && f < m_doc.cuenta_lineas() ? m_doc.linea(f).articulo : QString();
        gridArticulos->situa(f, 0);
        gridArticulos->setFocus();
        // The card was saved: the line takes the article just created.
        if (!codigo.isEmpty() && existe_registro(QStringLiteral("Articulos"), codigo)) {
            if (pon_articulo(codigo))
                calcula_totales();
        } else {
            // The article was not created, so the user goes back to editing the cell.
            gridArticulos->situa_editor(32);
        }
    }
    // The document to show is acted on once; later activations keep what was typed.
    muestra_codigo_busqueda(*this, [this](const QString &codigo) {
        const qint32 n = a_largo(codigo);
        // Returning false reports the number as not found and leaves the document on screen alone.
        if (!m_doc.existe(*bd(), n))
            return false;
        va_a(n);
        return true;
    }, Textos[4] + Textos[1], QStringLiteral("número"));
    al_activar();
}

void frmDocumento::closeEvent(QCloseEvent *e)
{
    // pregunta_guardar answers true when the document on screen must be kept, and the close is
    // then called off. After a failed load, or when the window is closing itself, nothing is
    // asked.
    if (!m_cerrando && CargaCorrecta && pregunta_guardar()) {
        e->ignore();
        return;
    }
    m_cerrando = true;
    // After a failed load there may be no grid: a window opened without a document type never
    // builds one.
    if (CargaCorrecta)
        guarda_anchos();
    Ventana::closeEvent(e);
}

// Widths are stored in twips, 1440 to the inch, so they do not depend on the screen: 96 pixels at
// 96 dots per inch are kept as 1440. The lower limit of 1 keeps the division from failing.
void frmDocumento::guarda_anchos()
{
    for (int c = 0; c < int(m_desc.columnas.size()); ++c)
        settings::write(QStringLiteral("Opciones"), QStringLiteral("AnchoCol%1%2").arg(c).arg(m_desc.sufijo_anchos),
                        QString::number(gridArticulos->columnWidth(c) * 1440 / std::max(1, gridArticulos->logicalDpiX())));
}

void frmDocumento::prepara_teclado()
{
    auto *t = new TecladoVentana(this);
    // The shortcuts come from the table the toolbar was built from, so a command keeps one
    // definition for both.
    std::vector<TecladoVentana::Atajo> atajos =
        atajos_comandos(filas_comandos(this, comandos_documento(m_desc.busqueda_maquina, m_desc.etiquetas), Textos), {});
    // A shortcut does not pass through the button, so it has to look for itself whether the button
    // is enabled. Without this, lines could be added while no document is shown.
    atajos.push_back({QKeyCombination(Qt::ControlModifier, Qt::Key_N), [this] {
                          if (btnArtNuevo->isEnabled())
                              nuevo_articulo();
                      }});
    atajos.push_back({QKeyCombination(Qt::ControlModifier, Qt::Key_E), [this] {
                          if (btnArtEliminar->isEnabled())
                              eliminar_articulo();
                      }});
    t->pon_atajos(std::move(atajos));
    // Opens the search that belongs to the control and returns true when there was one, even if
    // the user then cancelled it.
    t->busca = [this](QWidget *w) {
        const int i = indice_campo(w);
        // The discount box has no table behind it. Its search is the successive-discounts dialog,
        // which starts from the gross and line-discount texts of the totals panel.
        if (i == CajaDtoPP && w == bdCampo(CajaDtoPP)) {
            frmDescuentosSucesivos d(this);
            d.Bruto = panelTotales->etiImportes[1]->text();
            d.Lineales = panelTotales->etiImportes[2]->text();
            d.exec();
            // The text alone changes no totals. The focus goes back to the box, and leaving it
            // runs sale_caja, which checks the percentage and works the totals out.
            if (d.Eleccion) {
                pon_texto_caja(CajaDtoPP, d.Resultado1);
                w->setFocus();
            }
            return true;
        }
        const CajaDocumento *c = m_desc.caja(i);
        if (!c || c->tabla.isEmpty() || !qobject_cast<QLineEdit *>(w))
            return false;
        busca_registro(caja(i), etiNombre(i), c->tabla, QStringLiteral("Codigo"), c->campo_nombre, c->actualiza,
                       c->campo_busqueda, false);
        return true;
    };
    // Returning true means the move has been dealt with here; false lets the focus go on to the
    // next or previous control.
    t->antes_de_mover = [this](QWidget *w, bool adelante) {
        if (w == gridArticulos || w == gridArticulos->txtEdit)
            return true;   // the grid's own
        const int i = indice_campo(w);
        const CajaDocumento *c = m_desc.caja(i);
        // Going on from the last box offers to save, if there is anything unsaved. Whatever the
        // answer, the move ends here.
        if (adelante && c && c->ultimo) {
            if ((Añadiendo || Modificado) &&
                mensaje(PreguntaGuardar, Icono::Pregunta, Botones::SiNo, windowTitle()) == Si)
                valida_guardar();
            return true;
        }
        // Going back from the first box that can be reached cancels. That is the series in a new
        // document and the date in an existing one, whose series and number are disabled.
        if (!adelante && (i == CajaSerie || (i == CajaFecha && !Añadiendo))) {
            cancelar();
            return true;
        }
        return false;
    };
    t->otra = [this](QWidget *w, QKeyEvent *e) {
        // The grid comes first, so Enter and Esc in a cell belong to the line being edited and not
        // to the window.
        if (gridArticulos->toma_enter_esc(w, e))
            return true;
        // The plus of the numeric keypad alone adds a line; the one on the main keyboard can still
        // be typed as text.
        const bool mas = e->key() == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier);
        if (e->key() == Qt::Key_F5 || mas) {
            // With the button disabled the key is left unhandled instead of being swallowed.
            if (!btnArtNuevo->isEnabled())
                return false;
            nuevo_articulo();
            return true;
        }
        if (e->key() == Qt::Key_F11) {
            if (!btnArtEliminar->isEnabled())
                return false;
            eliminar_articulo();
            return true;
        }
        return false;
    };
}

// Makes texto the hint the timer keeps on the panel. An empty text switches the repeating off, so
// a control without a hint does not go on showing the previous one's.
void frmDocumento::enciende_pista(const QString &texto)
{
    m_pista = texto;
    if (texto.isEmpty()) {
        apaga_pista();
        return;
    }
    escribe_mensaje(texto);
    timerBuscar->start();
}

// The timer has to stop with the hint, or it would keep writing an empty text over messages from
// elsewhere.
void frmDocumento::apaga_pista()
{
    m_pista.clear();
    timerBuscar->stop();
}

void frmDocumento::mouseMoveEvent(QMouseEvent *e)
{
    // Only the bare background: a move the grid or a button let through clears nothing.
    if (!childAt(e->position().toPoint()))
        limpia_mensaje();
    Ventana::mouseMoveEvent(e);
}

// Follows the mouse and the focus for the controls the window watches: moves write or clear the
// hint, gaining the focus lights the control's hint, and losing it starts the check of the box.
bool frmDocumento::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseMove) {
        if (o == toolFichero) {
            // The button under the mouse, or nothing over a separator and past the last button.
            const QString p = pista_en(toolFichero, static_cast<QMouseEvent *>(e)->position().toPoint());
            if (p.isEmpty())
                limpia_mensaje();
            else
                escribe_mensaje(p);
            return true;
        }
        if (o != gridArticulos)
            limpia_mensaje();
    }
    if (e->type() == QEvent::FocusIn) {
        if (o == gridArticulos) {
            if (gridArticulos->currentIndex().isValid())
                enciende_pista(m_desc.columnas[size_t(gridArticulos->currentIndex().column())].pista);
        } else if (const CajaDocumento *c = m_desc.caja(indice_campo(qobject_cast<QWidget *>(o))); c && o == bdCampo(c->indice)) {
            // A box's own hint, or none: the grid's goes off.
            enciende_pista(c->pista);
            // The number as it stood on entering is remembered. sale_caja puts it back when the
            // number typed turns out to belong to another document.
            if (c->indice == CajaNumero && caja(CajaNumero))
                m_numero_entrada = caja(CajaNumero)->text();
        }
    }
    // While a record is being shown, a box may lose the focus because it is disabled, not because
    // the user left it, so nothing is checked then.
    if (e->type() == QEvent::FocusOut && !m_llenando) {
        if (const CajaDocumento *c = m_desc.caja(indice_campo(qobject_cast<QWidget *>(o))); c && !c->pista.isEmpty()) {
            apaga_pista();
            limpia_mensaje();
        }
        const int i = indice_campo(qobject_cast<QWidget *>(o));
        const CajaDocumento *c = m_desc.caja(i);
        // A list runs sale_caja when its entry changes, and a check box has no typed text to
        // check.
        if (c && c->clase != ClaseCaja::Marca && c->clase != ClaseCaja::Lista) {
            const auto r = static_cast<QFocusEvent *>(e)->reason();
            // A box is left for another control of this window: the menu bar, another window or
            // nothing taking the focus is no leaving (the box is checked when it is left again).
            QWidget *nuevo = QApplication::focusWidget();
            const bool fuera = !nuevo || (nuevo != this && !isAncestorOf(nuevo));
            // A box left while the focus goes back to a refused one is not checked (it is when left again).
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !fuera && !DevuelveFoco::activo())
                QTimer::singleShot(0, this, [this, i] {
                    // The check waits until the focus change is over, so that a setFocus made by
                    // it holds. If the window is destroyed in the meantime, Qt drops the call.
                    try {
                        sale_caja(i);
                    } catch (const std::exception &ex) {
                        error_general(ex);
                    }
                });
        }
    }
    return Ventana::eventFilter(o, e);
}

// ---- the header binder ----

QString frmDocumento::texto_caja(int indice) const
{
    // One text for each kind of box, in the form pon_texto_caja takes back. A check box reads as
    // "Si" or "No", and an index without a box as an empty text.
    QWidget *w = m_cajas.value(indice);
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return l->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    if (auto *k = qobject_cast<QComboBox *>(w))
        return k->currentText();
    if (auto *k = qobject_cast<QCheckBox *>(w))
        return k->isChecked() ? QStringLiteral("Si") : QStringLiteral("No");
    return {};
}

// A text missing from a list selects its first entry, and a check box is ticked by "Si" alone. An
// empty text thus resets either kind, which limpia_documento uses. Setting a text fires the change
// signals, so code that only shows data raises m_llenando first.
void frmDocumento::pon_texto_caja(int indice, const QString &t)
{
    QWidget *w = m_cajas.value(indice);
    if (auto *l = qobject_cast<QLineEdit *>(w))
        l->setText(t);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(t);
    else if (auto *k = qobject_cast<QComboBox *>(w))
        k->setCurrentIndex(std::max(0, k->findText(t)));
    else if (auto *k = qobject_cast<QCheckBox *>(w))
        k->setChecked(t == QLatin1String("Si"));
}

// A stored 1 gives pesetas and a null the company's main currency; anything else, 0 included,
// gives 2, euros.
int frmDocumento::moneda_documento() const
{
    return m_doc.valor(QStringLiteral("Moneda")).toInt() == 1 ? 1 : (m_doc.valor(QStringLiteral("Moneda")).isNull() ? moneda_principal() : 2);
}

// Copies the boxes into the document, each converted by its class. Boxes without a field are left
// out, so m_doc holds what is on screen once this has run; calcula_totales begins with it for that
// reason.
void frmDocumento::lee_cabecera()
{
    for (const CajaDocumento &c : m_desc.cajas) {
        if (c.campo.isEmpty())
            continue;
        const QString t = texto_caja(c.indice);
        QVariant v;
        switch (c.clase) {
        case ClaseCaja::Entero:
        case ClaseCaja::CodigoPostal:
            v = a_largo(t);
            break;
        case ClaseCaja::Decimal:
            v = a_simple(t);
            break;
        case ClaseCaja::Importe:
            v = como_importe(importe_tecleado(t));
            break;
        case ClaseCaja::Fecha:
            // Text that is no date is stored as the empty date, which fecha_texto shows as blank
            // again. A real date is stored at midnight.
            v = es_fecha(t) ? QDateTime(a_fecha(t), QTime(0, 0)) : db::emptyDate();
            break;
        case ClaseCaja::Marca:
            v = qobject_cast<QCheckBox *>(bdCampo(c.indice))->isChecked();
            break;
        case ClaseCaja::Lista: {
            const int k = qobject_cast<QComboBox *>(bdCampo(c.indice))->currentIndex();
            // When the list has codes, the one at the chosen position is stored instead of the
            // text. With nothing chosen the first code is taken.
            v = c.codigos.isEmpty() ? t : c.codigos.value(std::max(0, k));
            break;
        }
        default:
            v = t;
        }
        m_doc.pon_valor(c.campo, v);
    }
}

// The reverse of lee_cabecera: each field is formatted by the class of its box, and the name
// beside a code is looked up again. Every text set here fires cambia_caja, so muestra_registro
// calls this with m_llenando raised.
void frmDocumento::muestra_cabecera()
{
    const int moneda = moneda_documento();
    // The number is written with seven digits, two for the series and five for the counter: 300012
    // becomes "0300012", shown as 03 and 00012.
    const QString numero = QStringLiteral("%1").arg(m_doc.numero(), 7, 10, QLatin1Char('0'));
    pon_texto_caja(CajaSerie, numero.left(2));
    pon_texto_caja(CajaNumero, numero.right(5));
    for (const CajaDocumento &c : m_desc.cajas) {
        if (c.campo.isEmpty())
            continue;
        const QVariant v = m_doc.valor(c.campo);
        QString t;
        switch (c.clase) {
        case ClaseCaja::Fecha:
            t = fecha_texto(v);
            break;
        case ClaseCaja::Decimal:
            t = formatea(QVariant(v.toDouble()), int(FormatoDescuento));
            break;
        case ClaseCaja::Importe:
            t = formatea(QVariant(v.toDouble()), moneda);
            break;
        case ClaseCaja::CodigoPostal:
            t = formatea(v.toInt(), int(FormatoCodigoPostal));
            break;
        case ClaseCaja::Marca:
            t = v.toBool() ? QStringLiteral("Si") : QStringLiteral("No");
            break;
        case ClaseCaja::Lista: {
            const int k = c.codigos.indexOf(v.toString());
            t = c.codigos.isEmpty() ? v.toString() : c.opciones.value(k < 0 ? 1 : k);
            break;
        }
        default:
            t = v.isNull() ? QString() : formatea(v);
        }
        pon_texto_caja(c.indice, t);
        // An empty box names nothing: its label stays empty.
        if (!c.tabla.isEmpty())
            etiNombre(c.indice)->setText(
                t.trimmed().isEmpty()
                    ? QString()
                    : busca_campo(c.tabla, c.tabla == QLatin1String("Maquinas") ? v : QVariant(a_largo(t)), c.campo_nombre,
                                  false, true));
    }
    etiNombre(1)->setText(nombre_moneda(moneda));
    // The terms on screen are this party's. Leaving the box with the same code then keeps the
    // document's own discount and payment method, as sale_tercero compares against it.
    m_tercero_terminos = texto_caja(CajaCliente);
}

// Shows up to two messages under the party's name: its own notice first, then the risk warning.
void avisa_tercero(db::Database &bd, const TipoDocumento &tipo, const Tercero &d, const QString &codigo, const QString &nombre)
{
    const QString titulo = (tipo.compra ? QStringLiteral("Proveedor ") : QStringLiteral("Cliente ")) + codigo +
                           QStringLiteral(". ") + nombre;
    if (!d.aviso.isEmpty())
        mensaje(QStringLiteral("AVISO: ") + d.aviso, Icono::Informacion, Botones::Aceptar, titulo);
    if (G.AvisarRiesgo) {
        // The balance is read from the database only when risk warnings are switched on. An empty
        // answer means there is nothing to warn about.
        const QString aviso = aviso_riesgo(tipo, saldo_tercero(bd, tipo, a_largo(codigo)), d.riesgo);
        if (!aviso.isEmpty())
            mensaje(aviso, Icono::Informacion, Botones::Aceptar, titulo);
    }
}

// Applies a customer or supplier to the document: notices, price terms, prompt-payment discount
// and payment method. The arguments are the indexes of the three boxes involved.
void frmDocumento::sale_tercero(int caja, int dto_pp, int forma_pago)
{
    const QString codigo = texto_caja(caja);
    const QString nombre = etiNombre(caja)->text();
    const TipoDocumento &tipo = documento().tipo();
    std::optional<Tercero> d;
    // The name label tells whether the code exists, so it must have been filled before this runs.
    // An empty name or the not-found mark counts as no party.
    if (!codigo.isEmpty() && nombre != MarcaNoExiste && !nombre.isEmpty())
        d = lee_tercero(*bd(), tipo, a_largo(codigo), true);
    // The price terms are renewed even if the code has not changed, because new lines are priced
    // with them. The header boxes are protected separately below.
    if (d) {
        avisa_tercero(*bd(), tipo, *d, codigo, nombre);
        Terminos = d->terminos;
    } else {
        Terminos = TerminosCliente();
    }
    // A document keeps the terms it was issued with until the user names another party.
    if (m_tercero_terminos == codigo)
        return;
    // After an unknown code no party is remembered, so the next valid one typed has its terms
    // applied, even if it is the earlier one.
    m_tercero_terminos = d ? std::optional(codigo) : std::nullopt;
    if (d) {
        pon_texto_caja(dto_pp, d->descuento_pp);
        pon_texto_caja(forma_pago, d->forma_pago);
        etiNombre(forma_pago)->setText(
            busca_campo(QStringLiteral("Formas de Pago"), a_largo(d->forma_pago), QStringLiteral("Nombre"), false, true));
    } else {
        // Without a party the discount goes back to a formatted zero and the payment method is
        // emptied, so nothing of the previous party remains.
        pon_texto_caja(dto_pp, formatea(QVariant(0.0), int(FormatoDescuento)));
        pon_texto_caja(forma_pago, QString());
        etiNombre(forma_pago)->clear();
    }
    // Null stands for no party. The pointer leads to a local value, so it is good for the length
    // of this call and must not be kept.
    pon_tercero(d ? &*d : nullptr);
    calcula_totales();
}

// The change signals of all the boxes end here. Just the first edit of an existing document does
// anything; texts set while showing a record do not count.
void frmDocumento::cambia_caja()
{
    if (m_llenando || Modificado || Añadiendo)
        return;
    marca_modificado(true);
}

// With bloquea_numero the series and the number are disabled, so the changes can only be saved
// under the number they were made on.
void frmDocumento::marca_modificado(bool bloquea_numero)
{
    Modificado = true;
    if (bloquea_numero) {
        if (QWidget *w = bdCampo(CajaSerie))
            w->setEnabled(false);
        if (QWidget *w = bdCampo(CajaNumero))
            w->setEnabled(false);
    }
    activa_botones(toolFichero, 2, true);
}

// Checks and formats a box once it has been left, then works out what depends on it. The number
// and the series have rules of their own and return early. For the rest the order is format,
// refusal, name lookup, the window's own rules, and totals, so each step finds the earlier ones
// done.
void frmDocumento::sale_caja(int indice)
{
    const CajaDocumento *c = m_desc.caja(indice);
    if (!c)
        return;
    const desktop::UnaskedWork propio(this);
    QLineEdit *k = caja(indice);
    const QString t = texto_caja(indice);
    if (indice == CajaNumero && k) {
        // The number is filled up with zeros to five digits: 12 becomes 00012.
        if (!t.isEmpty())
            k->setText(QStringLiteral("%1").arg(a_largo(t), 5, 10, QLatin1Char('0')));
        // The box just formatted is read, not t, so the series and the number are joined as they
        // now stand.
        const qint32 n = numero_de_textos(texto_caja(CajaSerie), k->text());
        if (Añadiendo && n != 0 &&
            m_doc.existe(*bd(), n)) {
            // The new document is settled first, under the number it had before this one was typed.
            k->setText(m_numero_entrada);
            // True means the user stays with the new document. The focus returns to the number
            // unless that document was saved or the window is closing in the meantime.
            if (pregunta_guardar()) {
                if (Añadiendo && !m_cerrando)
                    k->setFocus();
                return;
            }
            Añadiendo = false;
            va_a(n);
        }
        return;
    }
    // In a new document, leaving the series proposes its next free counter: for series 3 with 12
    // as the next, the boxes show 03 and 00012. An empty series box stays empty but still gets a
    // proposal.
    if (indice == CajaSerie && k && Añadiendo) {
        const qint32 serie = a_largo(t);
        qint32 contador = 0;
        try {
            contador = m_doc.proximo_contador(*bd(), serie);
        } catch (const SerieCompleta &e) {
            // No number is left in a full series. The box and the remembered proposal are both
            // emptied, so a proposal made for another series is not taken for this one.
            caja(CajaNumero)->clear();
            m_propuesto = 0;
            mensaje(e.text(), Icono::Exclamacion, Botones::Aceptar, windowTitle());
            k->setFocus();
            return;
        }
        caja(CajaNumero)->setText(QStringLiteral("%1").arg(contador, 5, 10, QLatin1Char('0')));
        if (!t.isEmpty())
            k->setText(QStringLiteral("%1").arg(serie, 2, 10, QLatin1Char('0')));
        m_propuesto = qint32(numero_de_serie(serie, contador));
        return;
    }
    switch (c->clase) {
    case ClaseCaja::Fecha:
        if (k && !t.isEmpty()) {
            // A shortened date is completed first and checked afterwards. A wrong one returns
            // here, with the focus back in the box and no totals or receipts worked out from it.
            const QString f = completa_fecha(t);
            if (!es_fecha(f)) {
                mensaje(QStringLiteral("Fecha incorrecta."), Icono::Informacion, Botones::Aceptar, windowTitle());
                k->setFocus();
                return;
            }
            k->setText(a_fecha(f).toString(QStringLiteral("dd-MM-yyyy")));
        }
        break;
    case ClaseCaja::Decimal:
        if (k && !t.isEmpty())
            k->setText(formatea(QVariant(double(a_simple(t))), int(FormatoDescuento)));
        break;
    case ClaseCaja::Importe:
        if (k && !t.isEmpty())
            k->setText(formatea(QVariant(importe_tecleado(t)), moneda_documento()));
        break;
    default:
        break;
    }
    // The percentage is read from the box after formatting, so the check applies to the figure the
    // user sees. A box that is no line edit counts as 0.
    if (const float dto = k ? a_simple(k->text()) : 0.0f; indice == CajaDtoPP && descuento_excesivo(dto)) {
        // The totals stay as they were.
        rechaza_al_salir(k, texto_descuento(dto));
        return;
    }
    // Fills or marks the name label, which has to happen before sale_caja_propia, as the window's
    // own rules may read it.
    if (!c->tabla.isEmpty() && k)
        valida_codigo(k, etiNombre(indice), c->tabla, c->campo_nombre);
    sale_caja_propia(indice);
    // The date and the payment method change the schedule of a document being written.
    if (lvRecibos && (indice == CajaFecha || indice == 8) && (Añadiendo || Modificado))
        calcula_recibos();
    // These are the boxes whose values enter the totals; leaving any other does not work them out
    // again here.
    if (indice == CajaDtoPP || indice == CajaGastos || indice == CajaPortes || c->campo == QLatin1String("Comision") ||
        c->campo == QLatin1String("Aplicar Comision"))
        calcula_totales();
}

// Empties the boxes, names and totals on screen and leaves m_doc as it is. The previous m_llenando
// is put back at the end, because muestra_registro calls this with it raised and still has texts
// to set.
void frmDocumento::limpia_documento()
{
    const bool antes = m_llenando;
    m_llenando = true;
    for (const CajaDocumento &c : m_desc.cajas)
        pon_texto_caja(c.indice, QString());
    for (QLabel *l : m_nombres)
        l->clear();
    // An empty text would select a blank entry where a list has one, so every list is put on its
    // first entry explicitly.
    for (QWidget *w : m_cajas)
        if (auto *k = qobject_cast<QComboBox *>(w))
            k->setCurrentIndex(0);
    m_llenando = antes;
    // With no party remembered, the first one typed in the emptied window brings its own terms.
    m_tercero_terminos.reset();
    panelTotales->limpia();
    // The article hint goes with the lines.
    if (!m_desc.columnas.empty() && m_pista == m_desc.columnas.front().pista)
        apaga_pista();
}

// Enables or disables everything without exception. Callers set the special cases afterwards, such
// as the locked number of an existing document.
void frmDocumento::habilita_todo(bool si)
{
    for (QAction *a : toolFichero->actions())
        a->setEnabled(si);
    for (QWidget *w : m_cajas)
        w->setEnabled(si);
    gridArticulos->setEnabled(si);
    btnArtNuevo->setEnabled(si);
    btnArtEliminar->setEnabled(si);
    // The search buttons are kept in no list, so they are found by the name construye_cajas gave
    // them.
    for (QWidget *w : findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^btnBuscar"))))
        w->setEnabled(si);
}

// ---- showing ----

void frmDocumento::muestra_registro()
{
    try {
        // Raised for the whole filling, so that no text set here counts as an edit and no box
        // losing the focus is checked.
        m_llenando = true;
        limpia_documento();
        if (HayRegistros && m_doc.numero() != 0) {
            habilita_todo(true);
            // The header has to be shown before the totals are worked out: calcula_totales copies
            // the boxes back into the document, and boxes still empty would wipe its fields.
            muestra_cabecera();
            m_modelo->refresca();
            calcula_totales();
            gridArticulos->situa(0, 0);
            MarcaActual = m_doc.numero();
            Modificado = Añadiendo = false;
            // Comes after habilita_todo, which enabled them. An existing document keeps its
            // number.
            bdCampo(CajaSerie)->setEnabled(false);
            bdCampo(CajaNumero)->setEnabled(false);
            activa_botones(toolFichero, 2, false);
        } else {
            // Nothing to show: document and grid are emptied and the window is disabled. The
            // toolbar group is switched on last, as habilita_todo has just turned off every
            // button.
            m_doc.limpia();
            m_modelo->refresca();
            habilita_todo(false);
            Modificado = Añadiendo = false;
            activa_botones(toolFichero, 1, true);
        }
        // Lowered before the receipts and the window's own step, so changes made to the boxes from
        // there on do count as edits.
        m_llenando = false;
        if (lvRecibos)
            muestra_recibos();
        al_mostrar();
    } catch (const std::exception &e) {
        // The flag must come down after a failure too, or the window would never again notice an
        // edit.
        m_llenando = false;
        error_general(e);
    }
}

void frmDocumento::calcula_totales()
{
    // The totals are taken from m_doc, so whatever has been typed must reach it first.
    lee_cabecera();
    const TotalesDocumento t = m_doc.totales(m_reglas);
    panelTotales->muestra(t, moneda_documento());
    // The included notes' discounts give the percentage, whatever was typed; showing it is no edit.
    if (auto *dto = qobject_cast<QLineEdit *>(bdCampo(CajaDtoPP)); dto && t.dto_pp_albaranes) {
        // With the signals blocked, cambia_caja does not run for this text.
        const QSignalBlocker sin_cambio(dto);
        dto->setText(formatea(QVariant(double(t.porcentaje_dto_pp)), int(FormatoDescuento)));
    }
    // The amount cells are announced as changed so that the grid draws them again. An empty grid
    // is left out, as it has no last row to name.
    const int c = m_modelo->columna_de(CampoLinea::Importe);
    if (c >= 0 && m_modelo->rowCount() > 0)
        emit m_modelo->dataChanged(m_modelo->index(0, c), m_modelo->index(m_modelo->rowCount() - 1, c));
    calcula_recibos();
    al_calcular_totales();
}

// ---- lines ----

void frmDocumento::nuevo_articulo()
{
    m_edicion->nuevo_articulo();
}

void frmDocumento::eliminar_articulo(int fila)
{
    m_edicion->eliminar_articulo(fila);
    calcula_totales();
}

// Fills the current line from an article code, with any message and extra description lines below
// it. Returns true when the line was priced. An empty code gives false and changes no line; an
// unknown one gives false after the line has been emptied.
bool frmDocumento::pon_articulo(const QString &codigo)
{
    const int f = gridArticulos->fila();
    if (codigo.isEmpty()) {
        gridArticulos->situa(f, 0);
        return false;
    }
    const QDate fecha = es_fecha(texto_caja(CajaFecha)) ? a_fecha(texto_caja(CajaFecha)) : QDate();
    // The party is taken from the box as it stands, so the price follows the code on screen even
    // if that box has not been checked yet.
    Terminos.cliente = texto_caja(CajaCliente);
    // A purchase line is priced from the article's last purchase price for the shown supplier.
    const LineaPreciada p = m_doc.tipo().compra ? precia_linea_compra(*bd(), codigo, Terminos)
                                                : precia_linea(*bd(), codigo, Terminos, fecha);
    if (!p.existe) {
        // The line is emptied before the question, so a refusal leaves no remains of the earlier
        // article. If the article window opens, the line keeps the bare code, and activa prices it
        // on the way back.
        m_doc.pon_linea(f, LineaDocumento());
        m_modelo->refresca();
        QApplication::beep();
        if (alta_articulo(codigo)) {
            // Back from the article window, the line is priced with the new article once it is saved.
            LineaDocumento l;
            l.articulo = codigo;
            m_doc.pon_linea(f, l);
            m_modelo->refresca();
            VolverARejilla = true;
        }
        // The cell stays on the code, so that the next code typed there is read as one.
        gridArticulos->situa(f, 0);
        gridArticulos->no_avanza();
        return false;
    }
    // The line is built from an empty one, so figures left from an earlier article do not carry
    // over.
    m_doc.pon_linea(f, linea_de_articulo(LineaDocumento(), codigo, p));
    // For an article on row 2 with an offer message and three description pieces, the message goes
    // to row 3 and the second and third pieces to rows 4 and 5.
    int debajo = f + 1;
    // The offer's message sits right below the article's line, the observations' pieces after it.
    if (!p.mensaje_oferta.isEmpty()) {
        LineaDocumento m;
        m.descripcion = p.mensaje_oferta;
        m_doc.inserta_linea(debajo++, m);
    }
    // Starts at 1 because the first piece gets no row of its own.
    for (int i = 1; i < p.descripcion.size(); ++i) {
        LineaDocumento m;
        m.descripcion = p.descripcion[i];
        m_doc.inserta_linea(debajo++, m);
    }
    muestra_articulo_puesto(gridArticulos, f, p, [this] { calcula_totales(); });
    return true;
}

// Returns true when the article window was opened, which does not mean the article has been saved;
// activa looks that up on return.
bool frmDocumento::alta_articulo(const QString &codigo)
{
    // Checked before asking, so the user is not offered a window that cannot be opened.
    if (!ventana_registrada(QStringLiteral("frmArticulos")))
        return false;
    if (mensaje(QStringLiteral("El artículo con referencia ") + codigo + QStringLiteral(" no existe.\n¿Desea darlo de alta?"),
                Icono::Pregunta, Botones::SiNo, QStringLiteral("Artículos")) != Si)
        return false;
    Ventana *v = crea_ventana(QStringLiteral("frmArticulos"));
    if (!v)
        return false;
    // The code is handed over before the window is shown, so it is there for its first load.
    v->AltaRapida = codigo;
    muestra_ventana(v);
    return true;
}

// Editing a cell through its own question. The amount is handled here because it is not stored in
// the line: it is turned into a price. The other columns go to the line editing.
bool frmDocumento::f4_celda(int f, int c)
{
    if (m_modelo->columna(c).campo != CampoLinea::Importe)
        return m_edicion->f4_celda(f, c);
    // The line's amount typed: the price that gives it.
    const QString r = m_edicion->pide_numero(QStringLiteral("Introduzca el importe: "), m_modelo->texto(f, c));
    gridArticulos->setFocus();
    // An empty answer leaves the line as it was; the key still counts as handled.
    if (r.isEmpty())
        return true;
    LineaDocumento l = m_doc.linea(f);
    // Without a quantity no price can give the amount, and dividing by it would fail.
    if (l.cantidad != 0) {
        // An amount of 30 for 4 units gives a price of 7.5. The result is rounded to the main
        // currency, so 10 for 3 units gives 3.33 at two decimals, and the line then comes to 9.99,
        // not to the 10 typed.
        l.precio = redondea_importe(en_su_precision(decimales_tipo(moneda_principal()),
                                                      [&](const auto &p) { return p(a_simple(r), importe_tecleado(r)) / p(l.cantidad); }),
                                      moneda_principal());
        m_doc.pon_linea(f, l);
        if (!Añadiendo && !Modificado)
            marca_modificado(false);
        m_modelo->refresca();
        gridArticulos->situa(f, c);
        calcula_totales();
    }
    return true;
}

// Gives the lines the prices of another tariff and returns whether any price was found. Lines
// without an article, and articles the tariff has no price for, keep theirs.
bool frmDocumento::reprecia(int tarifa)
{
    bool cambio = false;
    // The prices are changed in a copy, so the document is not touched when no price is found or
    // when reading one fails halfway.
    std::vector<LineaDocumento> l = m_doc.lineas();
    for (LineaDocumento &x : l)
        if (!x.articulo.isEmpty())
            if (const auto p = precio_tarifa(*bd(), x.articulo, tarifa)) {
                x.precio = *p;
                cambio = true;
            }
    if (!cambio)
        return false;
    // The current cell is noted before the grid is refreshed and taken up again afterwards, so the
    // user stays where they were.
    const int f = gridArticulos->fila(), c = gridArticulos->columna();
    m_doc.pon_lineas(std::move(l));
    m_modelo->refresca();
    gridArticulos->situa(f, c);
    if (!Añadiendo && !Modificado)
        marca_modificado(true);
    calcula_totales();
    return true;
}

} // namespace ventanas_documento
