// The master-record frame: the widgets, commands, keys and field checks over the record controller.
#include "masters/frmFichero.h"

#include "platform/desktop/open.h"

#include "masters/anotaciones.h"
#include "services/ventanas/abrir.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/teclado_ventana.h"
#include "services/ventanas/ventana_registro.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/ventanas/accesos_cajas.h"
#include "services/ventanas/iconos.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "masters/frmAnotaciones.h"
#include "platform/settings/settings.h"
#include "shell/bic.h"
#include "shell/ventanas/plataforma.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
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
        linea->setMaxLength(c.ancho);
        // A text shown past the width (a proposed code, a picked picture) leaves typing at the width.
        connect(linea, &QLineEdit::textEdited, linea, [linea, ancho = c.ancho] {
            if (linea->maxLength() > ancho)
                linea->setMaxLength(ancho);
        });
        const int caracteres = std::clamp(c.ancho, 3, 40);
        linea->setMinimumWidth(linea->fontMetrics().averageCharWidth() * (caracteres + 2));
        if (c.teclas == TeclasCampo::Digitos)
            solo_enteros(linea);
        else if (c.teclas == TeclasCampo::Decimal) {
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
static QString nombre_de(const CampoFichero &c, const QVariant &codigo)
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
        case TipoCampo::Simple: v = a_simple(t); break;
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

// ---- record operations ----

bool frmFichero::pregunta_guardar()
{
    if (!Modificando && !Añadiendo)
        return false;
    const int r = mensaje(m_desc.mensaje_cambios, Icono::Pregunta, Botones::SiNoCancelar, windowTitle());
    if (r == Cancelar)
        return true;
    if (r == Si && !guardar())
        return true;   // a refused save keeps the edits on screen, as Cancel
    if (r == Si && m_cerrando)
        return true;   // the save closed a quick-add window
    Modificando = false;
    Añadiendo = false;
    return false;
}

bool frmFichero::acceso_cambios()
{
    return m_desc.contrasena < 0 || comprueba_acceso(m_desc.contrasena, windowTitle(), true);
}

// The messages of a write that did not land; true when it did.
bool frmFichero::trata_resultado(RegistroFichero::Resultado r)
{
    using R = RegistroFichero::Resultado;
    switch (r) {
    case R::Hecho:
        return true;
    case R::CodigoExiste:
        mensaje(m_desc.mensaje_existe, Icono::Informacion, Botones::Aceptar, windowTitle());
        m_llenando = true;
        propone_codigo();
        m_llenando = false;
        m_reg.empieza_alta(texto(0));
        bdCampo(0)->setFocus();
        return false;
    case R::Cambiado:
        // The edits stay on screen; the user may look at the record as it now is instead.
        if (mensaje(QStringLiteral("Otro puesto de trabajo ha modificado o eliminado este registro después de que se "
                                   "mostrara. Sus cambios no se han guardado y siguen en pantalla.")
                        + QLatin1Char('\n') + QStringLiteral("¿Desea ver el registro tal como está ahora?"),
                    Icono::Exclamacion, Botones::SiNo, windowTitle(), No)
            == Si) {
            actualiza_registro();
        }
        return false;
    case R::AccesoDenegado:
    case R::Protegido:
    case R::Eliminado:
        return false;
    }
    return false;
}

// The table read again, on the record shown or the one after it.
void frmFichero::actualiza_registro()
{
    m_reg.mostrado();
    actualizar();
}

bool frmFichero::guardar()
{
    try {
        if (Añadiendo && campo_obligatorio(bdCampo(0), etiCampo(0), windowTitle()))
            return false;
        for (int i : m_desc.obligatorios)
            if ((i != 1 || m_desc.nombre_obligatorio) && campo_obligatorio(bdCampo(i), etiCampo(i), windowTitle()))
                return false;
        const auto escribe = [this](db::TableRecordset &r) { escribe_campos(r); };
        if (Añadiendo) {
            if (const std::optional<bool> propio = guarda_alta())
                return *propio;
            if (m_reg.existe(texto(0)))
                return trata_resultado(RegistroFichero::Resultado::CodigoExiste);
            if (!comprueba_campos())
                return false;
            if (!trata_resultado(m_reg.guarda_nuevo(texto(0), escribe)))
                return false;
            lista_tras_guardar();
            guardado();
            muestra_registro();
            if (m_en_alta_rapida)
                cierra();
            return true;
        }
        if (Modificando) {
            if (!acceso_cambios())
                return false;
            if (!comprueba_campos())
                return false;
            // The controller asks the password again: answered once, it is remembered for the run.
            RegistroFichero::Resultado r = m_reg.guarda_cambios(escribe);
            if (r == RegistroFichero::Resultado::Eliminado) {
                // The edits stay on screen unless the user has the record written again.
                if (mensaje(QStringLiteral("Otro puesto de trabajo ha eliminado este registro después de que se mostrara. "
                                           "Sus cambios no se han guardado y siguen en pantalla.")
                                + QLatin1Char('\n') + QStringLiteral("¿Desea añadirlo de nuevo?"),
                            Icono::Exclamacion, Botones::SiNo, windowTitle(), No)
                    != Si)
                    return false;
                r = m_reg.guarda_eliminado(texto(0), escribe);
            }
            if (!trata_resultado(r))
                return false;
            lista_tras_guardar();
            activa_botones(m_tool, 2, false);
            guardado();
            muestra_registro();
        }
        return true;
    } catch (const std::exception &e) {
        error_general(e);
        return false;
    }
}

// Changes answered No are dropped from the screen too: the record shown before comes back.
void frmFichero::descarta_cambios()
{
    m_reg.vuelve();
    muestra_registro();
}

void frmFichero::cancelar()
{
    try {
        if (Añadiendo && !HayRegistros) {
            limpia_todo();
            habilita_todo(false);
            m_reg.mostrado();
            activa_botones(m_tool, 1, true);
            return;
        }
        if (Añadiendo || Modificando) {
            m_reg.vuelve();
            muestra_registro();
        }
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmFichero::añadir()
{
    try {
        if (Añadiendo || pregunta_guardar())
            return;
        if (!HayRegistros)
            habilita_todo(true);
        limpia_todo();
        bdCampo(0)->setEnabled(true);
        activa_botones(m_tool, 2, true);
        m_llenando = true;
        if (m_desc.propone_codigo)
            propone_codigo();
        for (const CampoFichero &c : m_desc.campos)
            if (!c.valor_nuevo.isEmpty() && c.tipo != TipoCampo::Lista)
                pon_texto(c.indice, c.valor_nuevo == QLatin1String("hoy") ? formatea(QVariant(QDate::currentDate()))
                                                                         : c.valor_nuevo);
        valores_nuevos();
        m_llenando = false;
        m_reg.empieza_alta(texto(0));
        FocoPestaña = false;
        m_tab->setCurrentIndex(0);
        FocoPestaña = true;
        bdCampo(0)->setFocus();
    } catch (const std::exception &e) {
        m_llenando = false;
        error_general(e);
    }
}

void frmFichero::eliminar()
{
    try {
        if (Añadiendo || !HayRegistros || !rs()->hasCurrent())
            return;
        const QStringList &T = m_desc.textos;
        if (m_reg.protegido()) {
            mensaje(QStringLiteral("Imposible eliminar ") + T[4] + T[1] + QStringLiteral("con este código."),
                    Icono::Informacion, Botones::Aceptar, windowTitle());
            return;
        }
        if (mensaje(QStringLiteral("Confirma la eliminación ") + T[2] + T[1] + QLatin1Char('\n') + texto(0)
                        + (m_desc.nombre_obligatorio || m_desc.eliminacion_caja1 ? QStringLiteral(" - ") + texto(1) : QString()),
                    Icono::Pregunta, Botones::SiNo, windowTitle())
            != Si)
            return;
        const QString codigo = texto(0);
        if (!trata_resultado(m_reg.elimina()))
            return;
        delete item_de(codigo);
        muestra_registro();
    } catch (const db::Error &e) {
        if (e.number() == db::ErrNoCurrentRecord)
            limpia_todo();
        else
            error_general(e);
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmFichero::actualizar()
{
    if (pregunta_guardar())
        return;
    try {
        m_reg.reabre(orden_por_codigo());
    } catch (const std::exception &e) {
        error_general(e);
        cierra();
        return;
    }
    try {
        rs()->moveLast();
        HayRegistros = rs()->hasCurrent();
    } catch (const std::exception &) {
        HayRegistros = false;
    }
    try {
        if (HayRegistros && rs()->indexes().empty()) {
            rs()->moveFirst();
        } else if (HayRegistros) {
            bool hallado;
            if (orden_por_codigo())
                hallado = rs()->seek(db::SeekOp::GreaterEqual, {m_reg.clave(texto(0))});
            else if (m_desc.caja_orden >= 0)
                hallado = rs()->seek(db::SeekOp::GreaterEqual, {es_fecha(texto(m_desc.caja_orden))
                                                                    ? QVariant(a_fecha(texto(m_desc.caja_orden)))
                                                                    : QVariant(texto(m_desc.caja_orden))});
            else
                hallado = rs()->seek(db::SeekOp::GreaterEqual, {texto(m_desc.posicion_nombre)});
            if (!hallado)
                rs()->moveFirst();
        }
    } catch (const std::exception &) {
    }
    muestra_registro();
}

void frmFichero::buscar()
{
    try {
        const bool editando = Modificando || Añadiendo;
        if (pregunta_guardar())
            return;
        frmBuscar dialogo(this);
        dialogo.tabla = m_desc.textos[0];
        dialogo.Campo1 = campo_codigo();
        dialogo.Campo2 = rs()->fields().at(1).name;
        dialogo.CampoBusqueda = m_desc.campo_busqueda >= 0 ? rs()->fields().at(m_desc.campo_busqueda).name : campo_nombre();
        dialogo.Actualiza = m_desc.busqueda_llena;
        dialogo.exec();
        if (!dialogo.Eleccion) {
            if (editando)
                descarta_cambios();
            return;
        }
        bool hallado;
        if (orden_por_codigo())
            hallado = busca_por_codigo(dialogo.Resultado1);
        else if (m_desc.posicion_nombre == 1)
            hallado = rs()->seek(db::SeekOp::Equal, {dialogo.Resultado2});
        else   // the dialog's second column is no name: the chosen code is found, the order kept
            hallado = busca_por_codigo(dialogo.Resultado1);
        if (hallado)
            muestra_registro();
        else if (editando)
            descarta_cambios();
        else
            m_reg.vuelve();
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmFichero::pon_orden(bool codigo)
{
    try {
        const bool editando = Modificando || Añadiendo;
        if (pregunta_guardar())
            return;
        QAction *orden = codigo ? m_orden_codigo : m_orden_nombre;
        if (!orden || !orden->isChecked() || !rs()) {
            if (editando)
                descarta_cambios();
            return;
        }
        const int posicion = codigo ? 0 : 1;
        if (rs()->index() != rs()->indexes().at(posicion).name) {
            rs()->setIndex(posicion);
            primero();
        } else if (editando) {
            descarta_cambios();
        }
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmFichero::orden_codigo() { pon_orden(true); }
void frmFichero::orden_nombre() { pon_orden(false); }

void frmFichero::pulsa_orden_codigo()
{
    if (!m_orden_codigo)
        return;
    m_orden_codigo->setChecked(true);
    orden_codigo();
}

void frmFichero::pulsa_orden_nombre()
{
    if (!m_orden_nombre)
        return;
    m_orden_nombre->setChecked(true);
    orden_nombre();
}

void frmFichero::imprimir() { imprime_pantalla(); }

void frmFichero::redescribe(const DescripcionFichero &d)
{
    m_desc = d;
    while (m_desc.textos.size() < 10)
        m_desc.textos << QString();
    const QStringList &T = m_desc.textos;
    PreguntaGuardado = QStringLiteral("¿Guardar los datos ") + T[2] + T[1] + QStringLiteral("actual?");
    setWindowTitle(m_desc.titulo);
    m_reg.cambia_tabla(T[0]);
    for (const CampoFichero &c : m_desc.campos)
        if (QLabel *e = etiCampo(c.indice); e && c.tipo != TipoCampo::Casilla)
            e->setText(c.etiqueta);
    for (QAction *a : m_tool->actions())
        for (const ComandoFichero &c : comandos_fichero())
            if (a->objectName() == QString::fromUtf8(c.clave))
                a->setProperty("pista", pista_boton(c.posicion));
}

void frmFichero::ayuda()
{
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(this, &f1);
}

void frmFichero::duplicar()
{
    try {
        const QStringList &T = m_desc.textos;
        if (Añadiendo && campo_obligatorio(bdCampo(0), etiCampo(0), windowTitle()))
            return;
        if (m_desc.nombre_obligatorio && campo_obligatorio(bdCampo(1), etiCampo(1), windowTitle()))
            return;
        if (!acceso_cambios())
            return;
        const QString pregunta = m_desc.pregunta_duplicado + T[2] + T[8] + T[1];
        const QString propuesto = m_reg.siguiente_codigo();
        QString codigo = pide_texto(windowTitle(), pregunta, propuesto).left(m_desc.ancho_codigo);
        while (m_reg.codigo_numerico() && !codigo.isEmpty() && !es_numerico(codigo)) {
            mensaje(QStringLiteral("Solo se permiten códigos numéricos"), Icono::Informacion, Botones::Aceptar,
                    windowTitle());
            codigo = pide_texto(windowTitle(), pregunta, propuesto).left(m_desc.ancho_codigo);
        }
        if (codigo.isEmpty())
            return;
        const auto ya_existe = [&] {
            mensaje(QStringLiteral("Ya existe ") + T[3] + T[1] + QStringLiteral("con ese código."), Icono::Informacion,
                    Botones::Aceptar, windowTitle());
        };
        if (m_reg.existe(codigo)) {
            ya_existe();
            return;
        }
        if (!comprueba_campos())
            return;
        const QString codigo_mostrado = texto(0);
        m_llenando = true;
        pon_texto(0, codigo);
        m_llenando = false;
        RegistroFichero::Resultado r;
        try {
            r = m_reg.guarda_nuevo(codigo, [this](db::TableRecordset &rr) { escribe_campos(rr); });
        } catch (...) {
            r = RegistroFichero::Resultado::Protegido;
            m_llenando = true;
            pon_texto(0, codigo_mostrado);
            m_llenando = false;
            throw;
        }
        if (r != RegistroFichero::Resultado::Hecho) {
            // The shown record keeps its own code.
            m_llenando = true;
            pon_texto(0, codigo_mostrado);
            m_llenando = false;
            ya_existe();
            return;
        }
        muestra_registro();
    } catch (const std::exception &e) {
        m_llenando = false;
        error_general(e);
    }
}

void frmFichero::salir()
{
    if (!pregunta_guardar() && !m_cerrando)
        cierra();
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

// ---- focus and keys ----

void frmFichero::pestana_elegida(int i)
{
    if (FocoPestaña) {
        if (i < int(m_desc.pestanas_datos.size())) {
            if (QWidget *w = control_pestana(i); w && w->isEnabled())
                w->setFocus();
        } else if (PestanaActividad *a = m_actividades.at(i); a && HayRegistros) {
            if (QWidget *w = a->foco())
                w->setFocus();
        }
    }
    FocoPestaña = true;
}

void frmFichero::mueve_foco(QWidget *desde, bool adelante)
{
    int i = m_orden.indexOf(desde);
    if (i < 0) {
        focusNextPrevChild(adelante);
        return;
    }
    for (i += adelante ? 1 : -1; i >= 0 && i < m_orden.size(); i += adelante ? 1 : -1) {
        QWidget *w = m_orden[i];
        if (!w->isEnabled())
            continue;
        enfoca(w);
        return;
    }
    if (adelante)
        focusNextPrevChild(true);
}

void frmFichero::inserta_en_orden(QWidget *control, int despues_de)
{
    const int i = m_orden.indexOf(bdCampo(despues_de));
    m_orden.insert(i < 0 ? m_orden.size() : i + 1, control);
}

int frmFichero::indice_de(QObject *o) const
{
    for (auto it = m_campos.begin(); it != m_campos.end(); ++it)
        if (it.value() == o)
            return it.key();
    return -1;
}

// A field tagged as the first of a data tab brings its tab to the front when it takes the focus.
void frmFichero::foco_entra(int i)
{
    m_entrada = {i, texto(i)};
    if (m_temporizadores.contains(i))
        m_temporizadores[i]->start();
    const QString tag = bdCampo(i)->property("tag").toString();
    const int pestana = tag == QLatin1String("PRIMERO1") ? 1 : tag == QLatin1String("PRIMERO2") ? 2 : -1;
    if (pestana >= 0 && m_tab->currentIndex() != pestana) {
        FocoPestaña = false;
        m_tab->setCurrentIndex(pestana);
        FocoPestaña = true;
    }
}

// The shared keyboard of the data windows, given this window's command table and its own rules.
void frmFichero::prepara_teclado()
{
    auto *t = new TecladoVentana(this);
    std::vector<TecladoVentana::Atajo> atajos = atajos_comandos(filas_comandos(this, comandos_fichero(), m_desc.textos), forma_barra());
    t->pon_atajos(std::move(atajos));
    t->busca = [this](QWidget *w) {
        const int i = indice_de(w);
        for (const CampoFichero &c : m_desc.campos)
            if (i >= 0 && c.indice == i && !c.tabla_busqueda.isEmpty()) {
                busca_registro(qobject_cast<QLineEdit *>(bdCampo(i)), etiNombre(i), c.tabla_busqueda,
                               QStringLiteral("Codigo"), c.campo_nombre(), true, QString(), false);
                return true;
            }
        return false;
    };
    t->otra = [this](QWidget *w, QKeyEvent *e) {
        try {
            return tecla(w, e);
        } catch (const std::exception &ex) {
            error_general(ex);
            return true;
        }
    };
    t->antes_de_mover = [this](QWidget *w, bool adelante) {
        try {
            return adelante ? enter_propio(w) : esc_propio(w);
        } catch (const std::exception &ex) {
            error_general(ex);
            return true;
        }
    };
    t->mueve = [this](QWidget *w, bool adelante) { mueve_foco(w, adelante); };
}

bool frmFichero::eventFilter(QObject *o, QEvent *e)
{
    try {
        switch (e->type()) {
        case QEvent::KeyPress:
            // A memo is left with Tab, written or not, to the field that follows it, as Enter leaves an empty one.
            if (auto *memo = qobject_cast<QPlainTextEdit *>(o); memo && indice_de(o) >= 0) {
                const auto *k = static_cast<QKeyEvent *>(e);
                const auto m = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
                if (m == Qt::NoModifier && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) {
                    mueve_foco(memo, k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
                    return true;
                }
            }
            break;
        case QEvent::FocusIn:
            if (const int i = indice_de(o); i >= 0)
                foco_entra(i);
            break;
        case QEvent::FocusOut:
            if (const int i = indice_de(o); i >= 0 && !m_cerrando)
                sale_de_campo(i);
            break;
        case QEvent::MouseButtonDblClick:
            if (const int i = indice_de(o); i >= 0) {
                for (const CampoFichero &c : m_desc.campos)
                    if (c.indice == i && (c.tipo == TipoCampo::Correo || c.tipo == TipoCampo::Web)) {
                        // Nothing to open in an empty box; an address no program took is said.
                        const QString t = texto(i).trimmed();
                        if (c.tipo == TipoCampo::Correo && !t.isEmpty() && !desktop::openMail(t))
                            aviso_sin_programa(t, QStringLiteral("el programa de correo"));
                        else if (c.tipo == TipoCampo::Web && !t.isEmpty() && !desktop::openWeb(t))
                            aviso_sin_programa(t, QStringLiteral("el navegador"));
                        return true;
                    }
            }
            for (auto it = m_vistas.begin(); it != m_vistas.end(); ++it)
                if (o == it.value()) {
                    desktop::openPicture(texto(it.key()));
                    if (!G.CarpetaPrograma.isEmpty())
                        QDir::setCurrent(G.CarpetaPrograma);
                    return true;
                }
            break;
        case QEvent::HoverEnter:
            if (qobject_cast<QLineEdit *>(o) || qobject_cast<QPlainTextEdit *>(o) || qobject_cast<QLabel *>(o))
                pista(QString());
            break;
        case QEvent::MouseMove: {
            // By the pointer's place: a move over a button climbs to the toolbar and on to the window.
            const QPoint p = m_tool->mapFromGlobal(static_cast<QMouseEvent *>(e)->globalPosition().toPoint());
            if (m_tool->rect().contains(p)) {
                pista(pista_en(m_tool, p));
            } else if (o == m_tab || o == this) {
                pista(QString());
            }
            break;
        }
        default:
            break;
        }
    } catch (const std::exception &ex) {
        error_general(ex);
    }
    return Ventana::eventFilter(o, e);
}

namespace {

bool opcion_si(const char *clave)
{
    return settings::read(QStringLiteral("Opciones"), QLatin1String(clave)) == QLatin1String("Si");
}

constexpr const char *kSinBic = "XXXXXXXXXXX";

} // namespace

void frmFichero::sale_de_campo(int i)
{
    if (m_temporizadores.contains(i)) {
        m_temporizadores[i]->stop();
        pista(QString());
    }
    if (i == 0) {
        // A code typed while adding that is already stored shows that record instead. The code the
        // window proposed, taken meanwhile by another workstation, keeps the add: its save says so.
        if (m_desc.muestra_codigo_guardado && Añadiendo && bdCampo(0)->isEnabled() && !texto(0).isEmpty()
            && texto(0) != m_reg.codigo_propuesto() && m_reg.existe(texto(0))) {
            if (busca_por_codigo(texto(0)))
                muestra_registro();
        }
        return;
    }
    const CampoFichero *campo = nullptr;
    for (const CampoFichero &c : m_desc.campos)
        if (c.indice == i)
            campo = &c;
    if (campo) {
        auto *linea = qobject_cast<QLineEdit *>(bdCampo(i));
        // Each check runs on its own; none stops a save.
        try {
            // Code 0 is no code: nothing to look up or add, unless a record 0 is stored.
            if (!campo->tabla_busqueda.isEmpty() && linea && (campo->sin_alta || linea->text().trimmed() == QLatin1String("0")))
                etiNombre(i)->setText(nombre_de(*campo, linea->text()));
            else if (!campo->tabla_busqueda.isEmpty() && bdCampo(i)->isEnabled() && (Modificando || Añadiendo))
                valida_codigo(linea, etiNombre(i), campo->tabla_busqueda, campo->campo_nombre());
            if (campo->tipo == TipoCampo::Fecha && linea && !valida_fecha(linea)) {
                const DevuelveFoco devuelve;
                enfoca(linea);
            }
            if (campo->formato_al_salir && !texto(i).isEmpty())
                pon_texto(i, campo->importe ? formatea(QVariant(a_simple(texto(i))), int(G.MonedaPrincipal))
                                            : formatea(QVariant(a_simple(texto(i)))));
            if (campo->provincia >= 0 && opcion_si("ComprobarProvincia"))
                provincia_codigo_postal(linea, qobject_cast<QLineEdit *>(bdCampo(campo->provincia)));
            if (campo->nif && opcion_si("ComprobarNIF"))
                comprueba_nif(linea);
            if (campo->tipo == TipoCampo::Imagen) {
                try {
                    carga_imagen(i);
                } catch (const std::exception &e) {
                    error_general(e);
                }
            }
            comprueba_banco(i, false);
        } catch (const std::exception &) {
            // A failing check leaves the boxes as they were.
        }
    }
    al_salir_campo(i);
}

// The bank block when box i was left (saving: before a save, any box): the BIC and bank name of
// the entity into empty boxes, the D.C. computed (or checked with "ComprobarDC") whichever of the
// four boxes was left last, and an IBAN prefix already there recomputed for its country. False
// when the D.C. was found wrong.
bool frmFichero::comprueba_banco(int i, bool saving)
{
    const BloqueBancario &b = m_desc.banco;
    if (!b.comprueba || b.entidad < 0)
        return true;
    const QList<int> cajas = {b.entidad, b.sucursal, b.dc, b.cuenta};
    if (!saving && !cajas.contains(i))
        return true;
    bool vacio = true;
    for (int c : cajas)
        vacio = vacio && texto(c).isEmpty();
    if (saving && vacio)
        return true;
    if ((saving || i == b.entidad) && !texto(b.entidad).isEmpty()) {
        try {
            // Our own mark of an unknown entity is no text of the user's.
            if (b.bic >= 0 && (texto(b.bic).isEmpty() || texto(b.bic) == QLatin1String(kSinBic)))
                pon_texto(b.bic, busca_bic(texto(b.entidad), true));
            if (b.banco >= 0 && texto(b.banco).isEmpty())
                pon_texto(b.banco, busca_nombre_banco(texto(b.entidad)));
        } catch (const std::exception &) {
            // Without the bank directory the boxes stay as typed.
        }
    }
    // Checked, a D.C. still to be typed is not reported while the other boxes are filled in.
    const bool dc_si = opcion_si("ComprobarDC");
    if (!saving && dc_si && i != b.cuenta && texto(b.dc).isEmpty())
        return true;
    if (!comprueba_cuenta_bancaria(qobject_cast<QLineEdit *>(bdCampo(b.dc)),
                                   texto(b.entidad).rightJustified(4, QLatin1Char('0'))
                                       + texto(b.sucursal).rightJustified(4, QLatin1Char('0')),
                                   texto(b.cuenta).rightJustified(10, QLatin1Char('0'))))
        return false;
    static const QRegularExpression prefijo(QStringLiteral("^[A-Z]{2}[0-9]{2}$"));
    if (b.iban >= 0 && prefijo.match(texto(b.iban)).hasMatch())
        pon_texto(b.iban, servicios::calcula_iban(texto(b.entidad) + texto(b.sucursal) + texto(b.dc) + texto(b.cuenta),
                                                  texto(b.iban).left(2)));
    return true;
}

// F7, the activity tabs' keys and the window's own; true when acted on.
bool frmFichero::tecla(QWidget *w, QKeyEvent *e)
{
    const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int k = e->key();
    // F12, with any modifier and passed on: to the list, and from it to the box after the code. The
    // key climbing on to the parents of the control acts no more.
    if (k == Qt::Key_F12 && m_lista && w == QApplication::focusWidget()) {
        if (!m_lista->hasFocus())
            m_lista->setFocus();
        else if (HayRegistros && bdCampo(1))
            bdCampo(1)->setFocus();
        return false;
    }
    if (m == Qt::NoModifier && k == Qt::Key_F7 && btnAnotaciones) {
        anotaciones();
        return true;
    }
    if (m == Qt::NoModifier && (k == Qt::Key_F2 || k == Qt::Key_F3 || k == Qt::Key_F5 || k == Qt::Key_F6
                                || k == Qt::Key_F8 || k == Qt::Key_F9)) {
        const int t = m_tab->currentIndex();
        if (t >= 0 && t < int(m_actividades.size()) && m_actividades[t])
            return m_actividades[t]->tecla(k);
        return false;
    }
    return tecla_propia(k, m);
}

// Enter: a new line in written notes, the save question in the last field; true when acted on.
bool frmFichero::enter_propio(QWidget *w)
{
    if (indice_de(w) < 0)
        return false;
    auto *memo = qobject_cast<QPlainTextEdit *>(w);
    if (memo && !memo->toPlainText().isEmpty() && !m_en_alta_rapida) {
        memo->textCursor().insertText(QStringLiteral("\n"));
        return true;
    }
    if (w->property("tag").toString() != QLatin1String("ULTIMO"))
        return false;
    if ((Modificando || Añadiendo) && mensaje(PreguntaGuardado, Icono::Pregunta, Botones::SiNo, windowTitle()) == Si
        && guardar() && !m_cerrando) {
        m_tab->setCurrentIndex(0);
        pestana_elegida(0);
    }
    return true;
}

// Esc: the code field, or the name while not adding, cancels; a tab's first field goes back to the
// box its description names; true when acted on.
bool frmFichero::esc_propio(QWidget *w)
{
    if (w == bdCampo(0) || (w == bdCampo(1) && !Añadiendo)) {
        cancelar();
        return true;
    }
    const int i = indice_de(w);
    for (const CampoFichero &c : m_desc.campos)
        if (i >= 0 && c.indice == i && c.atras >= 0 && bdCampo(c.atras) && bdCampo(c.atras)->isEnabled()) {
            enfoca(bdCampo(c.atras));
            return true;
        }
    return false;
}

} // namespace maestros
