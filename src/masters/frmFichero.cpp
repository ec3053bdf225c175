// The master-record frame: the command table, the widgets built from the description, loading, showing
// and writing the fields, the list of records and browsing.
#include "masters/frmFichero.h"

#include "platform/desktop/open.h"

#include "services/dinero.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/ventana_registro.h"
#include "services/busquedas.h"
#include "services/comprobaciones.h"
#include "services/cuentas_bancarias.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/ventanas/accesos_cajas.h"
#include "masters/frmAnotaciones.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace servicios;
using namespace shell;

namespace maestros {

namespace {

constexpr int TwipsPorPixel = 15;

} // namespace

const std::vector<ComandoFichero> &comandos_fichero()
{
    static const std::vector<ComandoFichero> c = {
        {2, "guardar", "document-save", "Gu", "Guardar (Ctrl+G)", "Guarda los datos {2}{1 }actual en disco.", Qt::Key_G, false,
         &frmFichero::guardar_comando, Qt::Key_F9, "F9"},
        {3, "cancelar", "process-stop", "Ca", "Cancelar (Ctrl+C)", "Cancela el proceso de añadir o modificar {3}{1}", Qt::Key_C,
         false, &frmFichero::cancelar, Qt::Key_F10, "F10"},
        {5, "añadir", "list-add", "+", "Añadir (Ctrl+D)", "Permite añadir {3}{1 }nuevo.", Qt::Key_D, false, &frmFichero::añadir,
         Qt::Key_F2, "F2"},
        {6, "eliminar", "list-remove", "-", "Eliminar (Ctrl+M)", "Elimina {4}{1 }{5}actualmente.", Qt::Key_M, false,
         &frmFichero::eliminar, Qt::Key_F7, "F7"},
        {8, "primero", "go-first", "|<", "Primero (Ctrl+Mayus+flecha izq.)", "Muestra los datos {2}{6}{1 }del fichero.", Qt::Key_Left,
         true, &frmFichero::primero},
        {9, "anterior", "go-previous", "<", "Anterior (Ctrl+flecha izq.)", "Muestra los datos {2}{1 }anterior.", Qt::Key_Left, false,
         &frmFichero::anterior, Qt::Key_PageUp, "Re Pag"},
        {10, "siguiente", "go-next", ">", "Siguiente (Ctrl+flecha der.)", "Muestra los datos {2}siguiente {1}", Qt::Key_Right, false,
         &frmFichero::siguiente, Qt::Key_PageDown, "Av Pag"},
        {11, "ultimo", "go-last", ">|", "Ultimo (Ctrl+Mayus+flecha der.)", "Muestra los datos {2}{7}{1 }del fichero.", Qt::Key_Right,
         true, &frmFichero::ultimo},
        {13, "actualizar", "view-refresh", "Ac", "Actualizar (Ctrl+Z)", "Actualizar.", Qt::Key_Z, false, &frmFichero::actualizar},
        {15, "buscar", "edit-find", "Bu", "Buscar (Ctrl+B)", "Buscar.", Qt::Key_B, false, &frmFichero::buscar, Qt::Key_F3, "F3"},
        {17, "orden codigo", "view-sort-ascending", "12", "Orden por código (Ctrl+O)", "Orden por código.", Qt::Key_O, false,
         &frmFichero::pulsa_orden_codigo},
        {18, "orden nombre", "view-sort-descending", "Az", "Orden por nombre (Ctrl+R)", "Orden por nombre.", Qt::Key_R, false,
         &frmFichero::pulsa_orden_nombre},
        {20, "imprimir", "document-print", "Im", "Imprimir (Ctrl+I)", "Imprime los datos {2}{1 }según el formato de impresión elegido.",
         Qt::Key_I, false, &frmFichero::imprimir},
        {22, "duplicar", "edit-copy", "Du", "Duplicar", "Guarda los datos {2}{1 }actual con otro código.", 0, false,
         &frmFichero::duplicar},
        {24, "ayuda", "help-contents", "?", "Ayuda (F1)", "Ayuda.", 0, false, &frmFichero::ayuda},
        {25, "salir", "application-exit", "Sa", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal.", Qt::Key_S,
         false, &frmFichero::salir, Qt::Key_F8, "F8"},
    };
    return c;
}

frmFichero::frmFichero(const DescripcionFichero &descripcion, QWidget *parent)
    : Ventana(parent), HayRegistros(m_reg.HayRegistros), Modificando(m_reg.Modificando), Añadiendo(m_reg.Añadiendo),
      m_desc(descripcion), m_reg(descripcion.textos.value(0), descripcion.codigos_protegidos, descripcion.contrasena)
{
    m_reg.ancho_codigo = descripcion.ancho_codigo;
    m_reg.propuesta_mas_alta = descripcion.propuesta_mas_alta;
    while (m_desc.textos.size() < 10)
        m_desc.textos << QString();
    const QStringList &T = m_desc.textos;
    PreguntaGuardado = QStringLiteral("¿Guardar los datos ") + T[2] + T[1] + QStringLiteral("actual?");
    setWindowTitle(m_desc.titulo);
    setObjectName(m_desc.titulo);
    m_reg.comprueba_acceso = [this](int numero) { return comprueba_acceso(numero, windowTitle(), true); };

    auto *raiz = new QVBoxLayout(this);
    m_tool = barra_comandos(this, filas_comandos(this, comandos_fichero(), T), forma_barra());
    m_orden_codigo = boton(QStringLiteral("orden codigo"));
    m_orden_nombre = boton(QStringLiteral("orden nombre"));
    raiz->addWidget(m_tool);
    if (!m_desc.titulo_grande.isEmpty()) {
        auto *titulo = new QLabel(m_desc.titulo_grande);
        titulo->setObjectName(QStringLiteral("etiCampo18"));
        QFont f(QStringLiteral("Verdana"), 20);
        f.setBold(true);
        f.setItalic(true);
        titulo->setFont(f);
        titulo->setStyleSheet(QStringLiteral("color: blue"));
        raiz->addWidget(titulo);
        m_etiquetas.insert(18, titulo);
    }

    // Code and name above the tab strip, the data tabs below; the list of records to their left.
    QBoxLayout *datos = raiz;
    if (m_desc.lista_lateral >= 0) {
        auto *lado = new QHBoxLayout;
        raiz->addLayout(lado, 1);
        auto *columna = new QVBoxLayout;
        auto *etiqueta = new QLabel(m_desc.titulo_lista);
        etiqueta->setObjectName(QStringLiteral("etiCampo17"));
        etiqueta->setStyleSheet(QStringLiteral("color: blue"));
        m_etiquetas.insert(17, etiqueta);
        m_lista = new QTreeWidget;
        m_lista->setObjectName(QStringLiteral("lvLista"));
        m_lista->setRootIsDecorated(false);
        m_lista->setMinimumWidth(3120 / TwipsPorPixel);
        m_lista->header()->setSectionsClickable(true);
        etiqueta->setBuddy(m_lista);
        columna->addWidget(etiqueta);
        columna->addWidget(m_lista, 1);
        lado->addLayout(columna);
        auto *derecha = new QVBoxLayout;
        lado->addLayout(derecha, 1);
        datos = derecha;
        connect(m_lista->header(), &QHeaderView::sectionClicked, this, [this](int c) { ordena_lista(m_lista, c); });
        connect(m_lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { lista_pulsada(item); });
    }
    auto *arriba = new QGridLayout;
    datos->addLayout(arriba);
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("tabFichero"));
    datos->addWidget(m_tab, 1);
    for (const QString &t : m_desc.pestanas_datos) {
        auto *pagina = new QWidget;
        auto *rejilla = new QGridLayout(pagina);
        rejilla->setAlignment(Qt::AlignTop);
        // A page taller than the window scrolls instead of being cut.
        auto *desplazable = new QScrollArea;
        // The page scrolls to the control with the focus; the area itself is no stop of Tab (it
        // still takes the focus of a page shown while the focus was on a page it hides).
        desplazable->setFocusPolicy(Qt::ClickFocus);
        desplazable->setFrameShape(QFrame::NoFrame);
        desplazable->setWidgetResizable(true);
        desplazable->setWidget(pagina);
        m_tab->addTab(desplazable, t);
        m_paginas.push_back(pagina);
        m_actividades.push_back(nullptr);
    }

    Rejillas rejillas{arriba};
    for (const CampoFichero &c : m_desc.campos)
        pon_campo(c, rejillas);

    if (m_desc.barra_propia) {
        m_barra = new QStatusBar;
        m_barra->setObjectName(QStringLiteral("PanelFichero"));
        m_barra->setSizeGripEnabled(false);
        m_panel = new QLabel;
        m_barra->addWidget(m_panel, 1);
        raiz->addWidget(m_barra);
    }

    connect(m_tab, &QTabWidget::currentChanged, this, [this](int i) { pestana_elegida(i); });
    m_tool->installEventFilter(this);
    // Moves without a button pressed reach only widgets that track the mouse.
    m_tool->setMouseTracking(true);
    for (QAction *a : m_tool->actions())
        if (QWidget *w = m_tool->widgetForAction(a))
            w->setMouseTracking(true);
    m_tab->setMouseTracking(true);
    m_tab->tabBar()->setMouseTracking(true);
    setMouseTracking(true);
}

frmFichero::~frmFichero() = default;

// The box of a field of the description, with its caption, its lookup, picture, notes or IBAN
// buttons, in the grid of its tab (or above the tabs) in the description's order.
void frmFichero::pon_campo(const CampoFichero &c, Rejillas &rejillas)
{
    QGridLayout *arriba = rejillas.arriba;
    int &fila_arriba = rejillas.fila_arriba;
    QMap<QGridLayout *, int> &filas = rejillas.filas;
    QMap<QGridLayout *, int> &columnas = rejillas.columnas;
    QWidget *caja = crea_caja(c);
    caja->setObjectName(QStringLiteral("bdCampo%1").arg(c.indice));
    caja->setProperty("tag", c.tag);
    pon_indice_campo(caja, c.indice);
    auto *etiqueta = new QLabel(c.tipo == TipoCampo::Casilla ? QString() : c.etiqueta);
    etiqueta->setBuddy(caja);
    QGridLayout *rejilla = c.pestana < 0 ? arriba : rejilla_datos(c.pestana, c.grupo);
    int &fila = c.pestana < 0 ? fila_arriba : filas[rejilla];
    // A box outside a frame goes below the frames placed before it.
    if (c.pestana >= 0 && c.grupo.isEmpty() && !pagina_datos(c.pestana)->findChildren<QGroupBox *>().isEmpty())
        fila = std::max(fila, rejilla->rowCount());
    // A box joined to the one before takes the next columns of its row.
    int &base = columnas[rejilla];
    if (c.junto && fila > 0) {
        --fila;
        base += 3;
    } else {
        base = 0;
    }
    if (c.pestana < 0) {
        QFont f = caja->font();
        f.setBold(true);
        caja->setFont(f);
        etiqueta->setFont(f);
        // The code of the shown record is disabled, yet read as easily as the name beside it.
        QPalette p = caja->palette();
        for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText})
            p.setColor(QPalette::Disabled, r, p.color(QPalette::Active, r));
        p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Base));
        caja->setPalette(p);
    }
    rejilla->addWidget(etiqueta, fila, base);
    rejilla->addWidget(caja, fila, base + 1);
    if (!c.sufijo.isEmpty()) {
        auto *sufijo = new QLabel(c.sufijo);
        sufijo->setObjectName(QStringLiteral("sufijo%1").arg(c.indice));
        rejilla->addWidget(sufijo, fila, base + 2);
    }
    if (c.paso_hasta >= c.paso_desde)
        rejilla->addWidget(arriba_abajo(c), fila, base + 2, Qt::AlignLeft);
    pon_botones(c, rejilla, fila);
    ++fila;
    m_campos.insert(c.indice, caja);
    if (auto *linea = qobject_cast<QLineEdit *>(caja); linea && c.indice >= 0) {
        if (size_t(c.indice) >= m_lineas.size())
            m_lineas.resize(size_t(c.indice) + 1, nullptr);
        m_lineas[size_t(c.indice)] = linea;
    }
    m_etiquetas.insert(c.indice, etiqueta);
    m_orden << caja;
}

// The box of a field, of its kind, its change marking the record.
QWidget *frmFichero::crea_caja(const CampoFichero &c)
{
    QWidget *caja;
    const auto cambio = [this, i = c.indice] {
        al_cambiar_campo(i);
        if (!m_llenando)
            marca_cambio();
    };
    if (c.tipo == TipoCampo::Lista) {
        auto *lista = new QComboBox;
        lista->addItems(c.opciones);
        connect(lista, &QComboBox::activated, this, cambio);
        caja = lista;
    } else if (c.tipo == TipoCampo::Casilla) {
        auto *casilla = new QCheckBox(c.etiqueta);
        connect(casilla, &QCheckBox::clicked, this, cambio);
        caja = casilla;
    } else if (c.ancho == 0 && c.indice >= 0) {
        auto *memo = new QPlainTextEdit;
        memo->setTabChangesFocus(true);
        memo->setMinimumHeight(80);
        connect(memo, &QPlainTextEdit::textChanged, this, cambio);
        caja = memo;
    } else {
        auto *linea = new QLineEdit;
        const int largo = c.dinero ? std::max(c.ancho, LargoImporte) : c.ancho;
        linea->setMaxLength(largo);
        // A text shown past the width (a proposed code, a picked picture) leaves typing at the width.
        connect(linea, &QLineEdit::textEdited, linea, [linea, ancho = largo] {
            if (linea->maxLength() > ancho)
                linea->setMaxLength(ancho);
        });
        const int caracteres = std::clamp(c.ancho, 3, 40);
        linea->setMinimumWidth(linea->fontMetrics().averageCharWidth() * (caracteres + 2));
        if (c.teclas == TeclasCampo::Digitos)
            solo_enteros(linea);
        else if (c.teclas == TeclasCampo::Decimal) {
            if (c.dinero)
                solo_importes(linea, [] { return decimales_tipo(moneda_principal()); });
            else
                solo_decimales(linea, true);
            linea->setAlignment(Qt::AlignRight);
        }
        if (c.tipo == TipoCampo::Correo || c.tipo == TipoCampo::Web) {
            // A link: blue, underlined, opened by a double-click.
            QFont f = linea->font();
            f.setUnderline(true);
            linea->setFont(f);
            QPalette p = linea->palette();
            p.setColor(QPalette::Text, QColor(0, 0, 255));
            linea->setPalette(p);
            linea->setCursor(Qt::PointingHandCursor);
        }
        selecciona_al_entrar(linea);
        connect(linea, &QLineEdit::textChanged, this, cambio);
        caja = linea;
    }
    return caja;
}

// The lookup, picture, notes and IBAN buttons beside a field's box, on its row.
void frmFichero::pon_botones(const CampoFichero &c, QGridLayout *rejilla, int fila)
{
    const QStringList &T = m_desc.textos;
    if (!c.tabla_busqueda.isEmpty()) {
        auto *buscar = new QToolButton;
        buscar->setText(QStringLiteral("..."));
        buscar->setObjectName(QStringLiteral("btnBuscar%1").arg(c.indice));
        auto *nombre = new QLabel;
        nombre->setObjectName(QStringLiteral("etiNombre%1").arg(c.indice));
        nombre->setMinimumWidth(200);
        rejilla->addWidget(buscar, fila, 2);
        rejilla->addWidget(nombre, fila, 3);
        m_buscar.insert(c.indice, buscar);
        m_nombres.insert(c.indice, nombre);
        auto *temporizador = new QTimer(this);
        temporizador->setInterval(250);
        connect(temporizador, &QTimer::timeout, this, [this, i = c.indice] {
            for (const CampoFichero &x : m_desc.campos)
                if (x.indice == i)
                    pista(x.pista);
        });
        m_temporizadores.insert(c.indice, temporizador);
        connect(buscar, &QToolButton::clicked, this, [this, i = c.indice] {
            for (const CampoFichero &x : m_desc.campos)
                if (x.indice == i)
                    busca_registro(qobject_cast<QLineEdit *>(bdCampo(i)), etiNombre(i), x.tabla_busqueda,
                                   QStringLiteral("Codigo"), x.campo_nombre(), true, QString(), false);
        });
    }
    if (c.tipo == TipoCampo::Imagen) {
        auto *abrir = new QToolButton;
        abrir->setText(QStringLiteral("..."));
        abrir->setToolTip(QStringLiteral("Busca un archivo de imagen"));
        auto *editar = new QToolButton;
        editar->setText(QStringLiteral("Editar"));
        editar->setToolTip(QStringLiteral("Edita el archivo de imagen"));
        rejilla->addWidget(abrir, fila, 2);
        rejilla->addWidget(editar, fila, 3, Qt::AlignLeft);
        auto *vista = new QLabel;
        vista->setObjectName(c.vista.isEmpty() ? QStringLiteral("vistaImagen%1").arg(c.indice) : c.vista);
        vista->setToolTip(QStringLiteral("Vista previa de la imagen ") + (T[2] + T[1]).trimmed());
        vista->setFixedSize(120, 90);
        vista->setScaledContents(true);
        vista->installEventFilter(this);
        rejilla->addWidget(vista, 0, 4, 6, 1);
        m_abrir.insert(c.indice, abrir);
        m_editar.insert(c.indice, editar);
        m_vistas.insert(c.indice, vista);
        m_extras << abrir << editar << vista;
        connect(abrir, &QToolButton::clicked, this, [this, i = c.indice] { abre_imagen(i); });
        connect(editar, &QToolButton::clicked, this, [this, i = c.indice] {
            desktop::openPicture(texto(i));
            if (!G.CarpetaPrograma.isEmpty())
                QDir::setCurrent(G.CarpetaPrograma);
        });
    }
    if (c.indice == m_desc.anotaciones) {
        btnAnotaciones = new QPushButton(QStringLiteral("Ano&taciones (F7)"));
        rejilla->addWidget(btnAnotaciones, fila, 2, 1, 2);
        connect(btnAnotaciones, &QPushButton::clicked, this, [this] { anotaciones(); });
        m_extras << btnAnotaciones;
    }
    if (c.indice == m_desc.banco.cuenta) {
        cmdCalculoIban = new QPushButton(QStringLiteral("Calcular IBAN"));
        rejilla->addWidget(cmdCalculoIban, fila, 2, 1, 2);
        connect(cmdCalculoIban, &QPushButton::clicked, this, [this] { calcula_iban(); });
        m_extras << cmdCalculoIban;
    }
}

// The up-down pair of a box: each arrow steps the number by 1 within its range, a change as typing is.
QWidget *frmFichero::arriba_abajo(const CampoFichero &c)
{
    auto *par = new QWidget;
    par->setObjectName(QStringLiteral("updownCampo%1").arg(c.indice));
    auto *v = new QVBoxLayout(par);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (const bool sube : {true, false}) {
        auto *flecha = new QToolButton(par);
        flecha->setObjectName(sube ? QStringLiteral("arriba") : QStringLiteral("abajo"));
        flecha->setArrowType(sube ? Qt::UpArrow : Qt::DownArrow);
        flecha->setFixedSize(16, 11);
        flecha->setFocusPolicy(Qt::NoFocus);
        flecha->setAutoRepeat(true);
        v->addWidget(flecha);
        connect(flecha, &QToolButton::clicked, this, [this, i = c.indice, desde = c.paso_desde, hasta = c.paso_hasta, sube] {
            const qint32 n = std::clamp<qint32>(a_largo(texto(i)) + (sube ? 1 : -1), desde, hasta);
            pon_texto(i, QString::number(n));
        });
    }
    m_extras << par;
    m_pasos.insert(c.indice, par);
    return par;
}

QSize frmFichero::sizeHint() const
{
    QSize h = Ventana::sizeHint();
    int contenido = 0;
    for (QWidget *p : m_paginas)
        contenido = std::max(contenido, p->sizeHint().height());
    const QWidget *actual = m_tab->currentWidget();
    const int visible = actual ? actual->sizeHint().height() : 0;
    h.setHeight(h.height() + std::max(0, contenido - visible));
    // Wide enough for the widest page and the whole tab strip, so that no page scrolls sideways.
    int ancho = 0;
    for (QWidget *p : m_paginas)
        ancho = std::max(ancho, p->sizeHint().width());
    const int ancho_visible = actual ? actual->sizeHint().width() : 0;
    h.setWidth(h.width() + std::max(0, ancho - ancho_visible));
    const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
    const int marco = m.left() + m.right();
    h.setWidth(std::max({h.width(), m_tool->sizeHint().width() + marco, m_tab->tabBar()->sizeHint().width() + marco + 8}));
    return h;
}

QAction *frmFichero::boton(const QString &clave) const
{
    return boton_comando(m_tool, clave);
}

QWidget *frmFichero::pagina_datos(int pestana) const
{
    return pestana >= 0 && pestana < int(m_paginas.size()) ? m_paginas[pestana] : nullptr;
}

QGridLayout *frmFichero::rejilla_datos(int pestana, const QString &grupo)
{
    QWidget *pagina = pagina_datos(pestana);
    auto *rejilla = static_cast<QGridLayout *>(pagina->layout());
    if (grupo.isEmpty())
        return rejilla;
    for (QGroupBox *g : pagina->findChildren<QGroupBox *>())
        if (g->title() == grupo)
            return static_cast<QGridLayout *>(g->layout());
    auto *g = new QGroupBox(grupo, pagina);
    auto *interior = new QGridLayout(g);
    rejilla->addWidget(g, rejilla->rowCount(), 0, 1, 4);
    return interior;
}

void frmFichero::añade_pestana(QWidget *pagina, const QString &titulo, PestanaActividad *actividad)
{
    m_tab->addTab(pagina, titulo);
    m_paginas.push_back(pagina);
    m_actividades.push_back(actividad);
}

QLineEdit *frmFichero::linea(int i) const
{
    return i >= 0 && size_t(i) < m_lineas.size() ? m_lineas[size_t(i)] : nullptr;
}

QString frmFichero::texto(int i) const
{
    if (QLineEdit *l = linea(i))
        return l->text();
    QWidget *w = m_campos.value(i);
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    return texto_control(w);
}

// A box that already shows the text is left alone: stepping through records repaints only what changed.
void frmFichero::pon_texto(int i, const QString &t)
{
    if (QLineEdit *l = linea(i)) {
        if (l->text() != t)
            l->setText(t);
        return;
    }
    QWidget *w = m_campos.value(i);
    if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
        if (m->toPlainText() != t)
            m->setPlainText(t);
    } else if (w && texto_control(w) != t) {
        pon_texto_control(w, t);
    }
}

bool frmFichero::orden_por_codigo() const { return !m_orden_codigo || m_orden_codigo->isChecked(); }

QString frmFichero::campo_codigo() const { return rs() ? rs()->fields().at(0).name : QString(); }
QString frmFichero::campo_nombre() const { return rs() ? rs()->fields().at(m_desc.posicion_nombre).name : QString(); }

// The next code into the code box, whole even when wider than what is typed there.
void frmFichero::pon_texto_entero(int i, const QString &t)
{
    if (auto *l = qobject_cast<QLineEdit *>(bdCampo(i)); l && t.size() > l->maxLength())
        l->setMaxLength(int(t.size()));
    pon_texto(i, t);
}

void frmFichero::propone_codigo() { pon_texto_entero(0, m_reg.siguiente_codigo()); }

void frmFichero::nombra_ordenes(const QString &codigo, const QString &nombre)
{
    const std::pair<QAction *, QString> botones[] = {{m_orden_codigo, codigo}, {m_orden_nombre, nombre}};
    for (const auto &[a, palabra] : botones) {
        if (!a || palabra.isEmpty())
            continue;
        const QString orden = QStringLiteral("Orden por ") + palabra;
        a->setText(orden);
        a->setToolTip(orden + QStringLiteral(" (") + a->toolTip().section(QLatin1Char('('), 1));
        a->setProperty("pista", orden + QLatin1Char('.'));
    }
}

QString frmFichero::pista_boton(int posicion) const
{
    for (const ComandoFichero &c : comandos_fichero())
        if (c.posicion == posicion)
            return pista_comando(c.pista, m_desc.textos);
    return {};
}

servicios::FormaBarra frmFichero::forma_barra() const
{
    FormaBarra f;
    f.sin_comandos = m_desc.sin_comandos;
    f.teclas_funcion = m_desc.teclas_funcion;
    f.ordenes = {QStringLiteral("orden codigo"), QStringLiteral("orden nombre")};
    return f;
}

// ---- load and activation ----

void frmFichero::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    if (m_cargado)
        return;
    m_cargado = true;
    antes_de_cargar();
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QLabel *>(w))
            w->setAttribute(Qt::WA_Hover);
    instala_filtro_teclas(this, this);
    prepara_teclado();
    // The page scrolls to the control that takes the focus, however it got there.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) {
        if (!ahora || !isAncestorOf(ahora))
            return;
        for (QWidget *p = ahora->parentWidget(); p && p != this; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p)) {
                if (area->widget() && area->widget()->isAncestorOf(ahora))
                    area->ensureWidgetVisible(ahora);
                break;
            }
    });
    carga();
    // Maximised, a small screen shows the whole page.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMinimizeButtonHint);
    programa_activacion(this, m_activado, [this] { activa(); });
}

void frmFichero::carga()
{
    try {
        centra_formulario(this, true);
        CargaCorrecta = true;
        FocoPestaña = true;
        m_reg.abre();
        carga_lista();
        quita_punteros_espera();
        muestra_registro();
    } catch (const std::exception &e) {
        CargaCorrecta = false;
        error_general(e);
    }
}

// The text of a lookup's name label for a code.
QString frmFichero::nombre_de(const CampoFichero &c, const QVariant &codigo)
{
    if (c.marca_cero && !formatea(codigo).trimmed().isEmpty())
        return busca_campo(c.tabla_busqueda, codigo, c.campo_nombre(), false, true);
    return nombre_de_codigo(c.tabla_busqueda, codigo, c.campo_nombre());
}

// Back from a quick add: the label names what was added, and still says when nothing was.
void frmFichero::nombre_tras_alta(int caja)
{
    for (const CampoFichero &c : m_desc.campos)
        if (c.indice == caja && !c.tabla_busqueda.isEmpty())
            if (auto *linea = qobject_cast<QLineEdit *>(bdCampo(caja)); linea && etiNombre(caja))
                etiNombre(caja)->setText(nombre_de(c, linea->text()));
}

void frmFichero::activa()
{
    m_activado = true;
    try {
        if (!empieza_activacion(*this, CargaCorrecta, [this] { cierra(); }, [this](int caja) {
                if (QWidget *w = bdCampo(caja)) {
                    nombre_tras_alta(caja);
                    enfoca(w);
                }
            }))
            return;
        // A window without the add command (one record) takes no quick add.
        if (!AltaRapida.isEmpty() && !boton(QStringLiteral("añadir")))
            AltaRapida.clear();
        // A code to add or to show is acted on once; later activations keep what was typed.
        if (!AltaRapida.isEmpty()) {
            const QString codigo = AltaRapida;
            AltaRapida.clear();
            m_en_alta_rapida = true;
            for (int t : pestanas_alta_rapida())
                m_tab->setTabEnabled(t, false);
            añadir();
            QCoreApplication::processEvents();
            // The code typed in the other window is kept whole, even when longer than this box takes.
            if (auto *linea = qobject_cast<QLineEdit *>(bdCampo(0)); linea && linea->maxLength() < codigo.size())
                linea->setMaxLength(int(codigo.size()));
            pon_texto(0, codigo);
            if (QWidget *w = bdCampo(1))
                w->setFocus();
            return;
        }
        muestra_codigo_busqueda(*this, [this](const QString &codigo) {
            if (!busca_por_codigo(codigo))
                return false;
            muestra_registro();
            return true;
        }, m_desc.textos[4] + m_desc.textos[1], QStringLiteral("código"));
        if (HayRegistros && bdCampo(1) && bdCampo(1)->isEnabled())
            bdCampo(1)->setFocus();
        else
            m_tab->tabBar()->setFocus();
    } catch (const std::exception &) {
        // A failing step of the activation is passed over.
    }
}

bool frmFichero::busca_por_codigo(const QVariant &codigo)
{
    return m_reg.busca_codigo(codigo.toString());
}

void frmFichero::cierra()
{
    m_cerrando = true;
    cierra_ventana(this);
}

void frmFichero::closeEvent(QCloseEvent *e)
{
    // The close box asks as "salir" does.
    // A save that closes the window (quick add) lets this close go on.
    if (!m_cerrando && CargaCorrecta && pregunta_guardar() && !m_cerrando) {
        e->ignore();
        return;
    }
    m_cerrando = true;
    m_reg.cierra();
    Ventana::closeEvent(e);
}

// ---- showing and writing ----

void frmFichero::muestra_registro()
{
    try {
        if (HayRegistros && rs() && rs()->hasCurrent()) {
            for (PestanaActividad *a : m_actividades)
                if (a)
                    a->limpia();
            m_reg.mostrado();
            m_llenando = true;
            try {
                muestra_campos();
            } catch (...) {
                m_llenando = false;
                m_reg.mostrado();
                bdCampo(0)->setEnabled(false);
                activa_botones(m_tool, 2, false);
                throw;
            }
            m_llenando = false;
            m_reg.mostrado();
            bdCampo(0)->setEnabled(false);
            activa_botones(m_tool, 2, false);
            if (QTreeWidgetItem *item = item_de(texto(0))) {
                m_lista->scrollToItem(item);
                m_lista->setCurrentItem(item);
            }
        } else {
            limpia_todo();
            habilita_todo(false);
            m_reg.mostrado();
            activa_botones(m_tool, 1, true);
        }
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmFichero::muestra_campos()
{
    db::TableRecordset &r = *rs();
    for (const CampoFichero &c : m_desc.campos) {
        if (c.campo.isEmpty())
            continue;
        const QVariant v = r.value(c.campo);
        if (c.tipo == TipoCampo::Lista) {
            auto *lista = static_cast<QComboBox *>(bdCampo(c.indice));
            const int p = c.codigos.indexOf(v.toString());
            if (p >= 0 || c.opcion_otra >= 0)
                lista->setCurrentIndex(p >= 0 ? p : c.opcion_otra);
            continue;
        }
        if (c.tipo == TipoCampo::Casilla) {
            static_cast<QCheckBox *>(bdCampo(c.indice))->setChecked(v.toInt() != 0);
            continue;
        }
        // An empty postal code is stored as 0 and shows empty again.
        if (c.tipo == TipoCampo::CodigoPostal)
            pon_texto(c.indice, v.toLongLong() == 0 ? QString() : formatea(v, FormatoCodigoPostal));
        else
            pon_texto(c.indice, formatea(v));
        if (!c.tabla_busqueda.isEmpty())
            etiNombre(c.indice)->setText(nombre_de(c, v));
    }
    for (auto it = m_vistas.begin(); it != m_vistas.end(); ++it)
        carga_imagen(it.key());
}

void frmFichero::carga_imagen(int i)
{
    QLabel *vista = m_vistas.value(i);
    if (!vista)
        return;
    vista->clear();
    const QString ruta = texto(i);
    if (ruta.isEmpty())
        return;
    if (!QFileInfo::exists(ruta)) {
        const QLabel *etiqueta = etiCampo(i);
        const QString caja = etiqueta ? QString(etiqueta->text()).remove(u'&') : QString();
        throw db::Error(53, QStringLiteral("No se encontró el archivo \"%1\" de la casilla \"%2\"").arg(QDir::toNativeSeparators(ruta), caja));
    }
    QPixmap imagen;
    if (!imagen.load(ruta))
        throw db::Error(481, QStringLiteral("Imagen no válida"));
    vista->setPixmap(imagen);
}

void frmFichero::abre_imagen(int i)
{
    const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir imagen"), texto(i),
                                                   QStringLiteral("Archivos de imagen (*.bmp *.gif *.jpg)"));
    if (!f.isEmpty()) {
        // The path picked is shown whole, however long; typing goes back to the field's width.
        pon_texto_entero(i, f);
        bdCampo(i)->setFocus();
        try {
            carga_imagen(i);
        } catch (const std::exception &e) {
            error_general(e);
        }
    }
    if (!G.CarpetaPrograma.isEmpty())
        QDir::setCurrent(G.CarpetaPrograma);
}

void frmFichero::anotaciones()
{
    if (!btnAnotaciones || !btnAnotaciones->isEnabled())
        return;
    frmAnotaciones notas(this);
    notas.fichero = m_desc.textos[0];
    notas.codigo = texto(0);
    notas.exec();
}

void frmFichero::calcula_iban()
{
    const BloqueBancario &b = m_desc.banco;
    const QString pais = pide_pais_iban();
    pon_texto(b.iban, servicios::calcula_iban(texto(b.entidad) + texto(b.sucursal) + texto(b.dc) + texto(b.cuenta), pais));
}

bool frmFichero::comprueba_campos()
{
    // A date that is not a date is refused before anything is written.
    for (const CampoFichero &c : m_desc.campos) {
        if (c.tipo != TipoCampo::Fecha || c.campo.isEmpty())
            continue;
        const QString t = texto(c.indice).trimmed();
        if (!t.isEmpty() && !es_fecha(t)) {
            mensaje(QStringLiteral("Fecha incorrecta."), Icono::Informacion, Botones::Aceptar, windowTitle());
            muestra_campo(c.indice);
            return false;
        }
    }
    if (!comprueba_banco(-1, true)) {
        muestra_campo(m_desc.banco.dc);
        return false;
    }
    return true;
}

void frmFichero::muestra_campo(int indice)
{
    if (QWidget *w = bdCampo(indice))
        enfoca(w);
}

// The tab holding the control comes to the front without taking the focus itself.
void frmFichero::enfoca(QWidget *w)
{
    for (int t = 0; t < m_tab->count(); ++t)
        if (m_tab->widget(t)->isAncestorOf(w) && m_tab->currentIndex() != t) {
            FocoPestaña = false;
            m_tab->setCurrentIndex(t);
        }
    w->setFocus();
}

void frmFichero::escribe_campos(db::TableRecordset &rs)
{
    for (const CampoFichero &c : m_desc.campos) {
        if (c.campo.isEmpty())
            continue;
        const QString t = texto(c.indice);
        QVariant v;
        switch (c.tipo) {
        case TipoCampo::Texto:
        case TipoCampo::Imagen:
        case TipoCampo::Correo:
        case TipoCampo::Web: v = t; break;
        case TipoCampo::Entero: v = a_entero(t); break;
        case TipoCampo::Largo:
        case TipoCampo::CodigoPostal: v = a_largo(t); break;
        case TipoCampo::Simple: v = c.dinero ? como_importe(importe_tecleado(t)) : QVariant(a_simple(t)); break;
        case TipoCampo::Fecha: v = a_fecha(t.trimmed()); break;
        case TipoCampo::Lista: v = c.codigos.value(static_cast<QComboBox *>(bdCampo(c.indice))->currentIndex()); break;
        case TipoCampo::Casilla: v = static_cast<QCheckBox *>(bdCampo(c.indice))->isChecked() ? -1 : 0; break;
        }
        if (c.cero_como != 0 && v.toInt() == 0)
            v = c.cero_como;
        rs.setValue(c.campo, v);
    }
}

// ---- clearing and enabling ----

void frmFichero::limpia_pestaña_general()
{
    const bool antes = m_llenando;
    m_llenando = true;
    // A check box's text is its caption and a list's its choice: both are reset below.
    for (auto it = m_campos.begin(); it != m_campos.end(); ++it)
        if (!qobject_cast<QCheckBox *>(it.value()) && !qobject_cast<QComboBox *>(it.value()))
            pon_texto(it.key(), QString());
    for (QLabel *n : m_nombres)
        n->clear();
    for (QLabel *v : m_vistas)
        v->clear();
    for (const CampoFichero &c : m_desc.campos)
        if (c.tipo == TipoCampo::Lista)
            static_cast<QComboBox *>(bdCampo(c.indice))->setCurrentIndex(std::max<int>(0, int(c.codigos.indexOf(c.valor_nuevo))));
        else if (c.tipo == TipoCampo::Casilla)
            static_cast<QCheckBox *>(bdCampo(c.indice))->setChecked(false);
    limpia_extra();
    m_llenando = antes;
}

void frmFichero::limpia_todo()
{
    limpia_pestaña_general();
    for (PestanaActividad *a : m_actividades)
        if (a)
            a->limpia();
}

void frmFichero::habilita_todo(bool activo)
{
    for (QAction *a : m_tool->actions())
        a->setEnabled(activo);
    for (QWidget *w : m_campos)
        w->setEnabled(activo);
    for (QLabel *n : m_nombres)
        n->setEnabled(activo);
    for (QToolButton *b : m_buscar)
        b->setEnabled(activo);
    for (QWidget *w : m_extras)
        w->setEnabled(activo);
    for (PestanaActividad *a : m_actividades)
        if (a)
            a->habilita(activo);
    habilita_extra(activo);
}

QList<int> frmFichero::pestanas_alta_rapida() const
{
    QList<int> r;
    for (int t = int(m_desc.pestanas_datos.size()); t < m_tab->count(); ++t)
        r << t;
    return r;
}

void frmFichero::marca_cambio()
{
    if (!m_reg.cambia())
        return;
    bdCampo(0)->setEnabled(false);
    activa_botones(m_tool, 2, true);
}

// ---- the list of records and the window's own status bar ----

void frmFichero::pista(const QString &texto)
{
    if (m_panel)
        m_panel->setText(texto);
    else if (texto.isEmpty())
        limpia_mensaje();
    else
        escribe_mensaje(texto);
}

QString frmFichero::texto_panel() const
{
    return m_panel ? m_panel->text() : QString();
}

void frmFichero::limpia_panel_fichero()
{
    pista(QString());
}

// Every record in code order: the code and the list's field, read once at loading.
void frmFichero::carga_lista()
{
    if (!m_lista)
        return;
    m_lista->clear();
    m_lista->setSortingEnabled(false);
    m_lista->setColumnCount(2);
    m_lista->setHeaderLabels(m_desc.columnas_lista);
    m_lista->setColumnWidth(0, 800 / TwipsPorPixel);
    m_lista->setColumnWidth(1, 2000 / TwipsPorPixel);
    QTreeWidgetItem *cabecera = m_lista->headerItem();
    for (int c = 0; c < 2; ++c)
        cabecera->setData(c, Qt::UserRole, c == 0 ? 1 : 0);
    cabecera->setIcon(0, m_lista->style()->standardIcon(QStyle::SP_ArrowUp));
    QString campo;
    for (const CampoFichero &c : m_desc.campos)
        if (c.indice == m_desc.lista_lateral)
            campo = c.campo;
    if (!HayRegistros || campo.isEmpty())
        return;
    const QString codigo = campo_codigo();
    db::Query q(G.BaseDatos(), QStringLiteral("SELECT ") + db::quoted(codigo) + QStringLiteral(", ") + db::quoted(campo)
                                   + QStringLiteral(" FROM ") + db::quoted(m_desc.textos[0]) + QStringLiteral(" ORDER BY ")
                                   + db::quoted(codigo));
    QList<QTreeWidgetItem *> items;
    while (q.next())
        items << new FilaLista(QStringList{formatea(q.value(0)), formatea(q.value(1))});
    m_lista->addTopLevelItems(items);
}

QTreeWidgetItem *frmFichero::item_de(const QString &codigo) const
{
    if (!m_lista)
        return nullptr;
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i)
        if (m_lista->topLevelItem(i)->text(0) == codigo)
            return m_lista->topLevelItem(i);
    return nullptr;
}

// After a write: a new record gets its item, a changed one its item's texts.
void frmFichero::lista_tras_guardar()
{
    if (!m_lista)
        return;
    const QString nombre = texto(m_desc.lista_lateral);
    QTreeWidgetItem *item = item_de(texto(0));
    if (!item) {
        item = new FilaLista(QStringList{texto(0), nombre});
        m_lista->addTopLevelItem(item);
    }
    item->setText(0, texto(0));
    item->setText(1, nombre);
}

// A click on a record of the list shows it, once the shown record's changes are settled.
void frmFichero::lista_pulsada(QTreeWidgetItem *item)
{
    try {
        if (!item || pregunta_guardar())
            return;
        if (busca_por_codigo(item->text(0)))
            muestra_registro();
        else
            mensaje(QStringLiteral("No se encontró ") + m_desc.textos[4] + m_desc.textos[1] + item->text(0)
                        + QStringLiteral(" - ") + item->text(1),
                    Icono::Informacion, Botones::Aceptar, windowTitle());
    } catch (const std::exception &) {
        // A failing step of the list is passed over.
    }
}

// ---- browsing ----

// The step runs only once the shown record's changes are settled.
void frmFichero::navega(const std::function<void()> &paso)
{
    if (!HayRegistros || pregunta_guardar())
        return;
    paso();
    muestra_registro();
}

void frmFichero::primero()
{
    navega([this] { rs()->moveFirst(); });
}

void frmFichero::anterior()
{
    navega([this] {
        rs()->movePrevious();
        if (rs()->bof())
            rs()->moveFirst();
    });
}

void frmFichero::siguiente()
{
    navega([this] {
        rs()->moveNext();
        if (rs()->eof())
            rs()->moveLast();
    });
}

void frmFichero::ultimo()
{
    navega([this] { rs()->moveLast(); });
}

} // namespace maestros
