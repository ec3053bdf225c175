#include "masters/frmFichero.h"

#include "masters/anotaciones.h"
#include "services/ayudas_ventana.h"
#include "services/busquedas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/numeracion.h"
#include "shell/accesos.h"
#include "shell/plataforma.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Toolbar positions 1 to 25: a key, or empty for a separator.
struct Boton {
    const char *clave;
    const char *consejo;
};
const Boton kBotones[25] = {
    {"", ""},
    {"guardar", "Guardar (Ctrl+G)"},
    {"cancelar", "Cancelar (Ctrl+C)"},
    {"", ""},
    {"añadir", "Añadir (Ctrl+D)"},
    {"eliminar", "Eliminar (Ctrl+M)"},
    {"", ""},
    {"primero", "Primero (Ctrl+Mayus+flecha izq.)"},
    {"anterior", "Anterior (Ctrl+flecha izq.)"},
    {"siguiente", "Siguiente (Ctrl+flecha der.)"},
    {"ultimo", "Ultimo (Ctrl+Mayus+flecha der.)"},
    {"", ""},
    {"actualizar", "Actualizar (Ctrl+Z)"},
    {"", ""},
    {"buscar", "Buscar (Ctrl+B)"},
    {"", ""},
    {"orden codigo", "Orden por código (Ctrl+O)"},
    {"orden nombre", "Orden por nombre (Ctrl+R)"},
    {"", ""},
    {"imprimir", "Imprimir (Ctrl+I)"},
    {"", ""},
    {"duplicar", "Duplicar"},
    {"", ""},
    {"ayuda", "Ayuda (F1)"},
    {"salir", "Salir (Ctrl+S)"},
};

constexpr int TwipsPorPixel = 15;

} // namespace

CampoFichero campo_fichero(int indice, const char *campo, const char *etiqueta, int pestana, int ancho,
                           TeclasCampo teclas, TipoCampo tipo, const char *grupo)
{
    CampoFichero c;
    c.indice = indice;
    c.campo = QString::fromUtf8(campo);
    c.etiqueta = QString::fromUtf8(etiqueta);
    c.pestana = pestana;
    c.ancho = ancho;
    c.teclas = teclas;
    c.tipo = tipo;
    c.grupo = QString::fromUtf8(grupo);
    return c;
}

frmFichero::frmFichero(const DescripcionFichero &descripcion, QWidget *parent) : Ventana(parent), m_desc(descripcion)
{
    while (m_desc.textos.size() < 10)
        m_desc.textos << QString();
    const QStringList &T = m_desc.textos;
    PreguntaGuardado = QStringLiteral("¿Guardar los datos ") + T[2] + T[1] + QStringLiteral("actual?");
    setWindowTitle(m_desc.titulo);
    setObjectName(m_desc.titulo);

    auto *raiz = new QVBoxLayout(this);
    m_tool = new QToolBar(this);
    m_tool->setObjectName(QStringLiteral("toolFichero"));
    auto *grupo_orden = new QActionGroup(this);
    for (int p = 1; p <= 25; ++p) {
        const Boton &b = kBotones[p - 1];
        if (!*b.clave) {
            m_tool->addSeparator();
            continue;
        }
        QAction *a = m_tool->addAction(QString::fromUtf8(b.clave));
        a->setObjectName(QString::fromUtf8(b.clave));
        a->setToolTip(QString::fromUtf8(b.consejo));
        const QString clave = QString::fromUtf8(b.clave);
        if (clave == QLatin1String("orden codigo") || clave == QLatin1String("orden nombre")) {
            a->setCheckable(true);
            grupo_orden->addAction(a);
        }
        connect(a, &QAction::triggered, this, [this, clave] {
            try {
                if (clave == QLatin1String("guardar")) guardar();
                else if (clave == QLatin1String("cancelar")) cancelar();
                else if (clave == QLatin1String("añadir")) añadir();
                else if (clave == QLatin1String("eliminar")) eliminar();
                else if (clave == QLatin1String("primero")) primero();
                else if (clave == QLatin1String("anterior")) anterior();
                else if (clave == QLatin1String("siguiente")) siguiente();
                else if (clave == QLatin1String("ultimo")) ultimo();
                else if (clave == QLatin1String("actualizar")) actualizar();
                else if (clave == QLatin1String("buscar")) buscar();
                else if (clave == QLatin1String("orden codigo")) orden_codigo();
                else if (clave == QLatin1String("orden nombre")) orden_nombre();
                else if (clave == QLatin1String("imprimir")) imprime_pantalla();
                else if (clave == QLatin1String("duplicar")) duplicar();
                else if (clave == QLatin1String("ayuda")) {
                    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
                    QApplication::sendEvent(this, &f1);
                } else if (clave == QLatin1String("salir")) salir();
            } catch (const std::exception &e) {
                error_general(e);
            }
        });
    }
    m_orden_codigo = boton(QStringLiteral("orden codigo"));
    m_orden_nombre = boton(QStringLiteral("orden nombre"));
    m_orden_codigo->setChecked(true);
    raiz->addWidget(m_tool);

    // Code and name above the tab strip, the data tabs below.
    auto *arriba = new QGridLayout;
    raiz->addLayout(arriba);
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("tabFichero"));
    raiz->addWidget(m_tab, 1);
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

    int fila_arriba = 0;
    QMap<QGridLayout *, int> filas;
    for (const CampoFichero &c : m_desc.campos) {
        QWidget *caja;
        if (c.ancho == 0 && c.indice >= 0) {
            auto *memo = new QPlainTextEdit;
            memo->setTabChangesFocus(true);
            memo->setMinimumHeight(80);
            connect(memo, &QPlainTextEdit::textChanged, this, [this, i = c.indice] {
                al_cambiar_campo(i);
                if (!m_llenando)
                    marca_cambio();
            });
            caja = memo;
        } else {
            auto *linea = new QLineEdit;
            linea->setMaxLength(c.ancho);
            const int caracteres = std::clamp(c.ancho, 3, 40);
            linea->setMinimumWidth(linea->fontMetrics().averageCharWidth() * (caracteres + 2));
            if (c.teclas == TeclasCampo::Digitos)
                solo_enteros(linea);
            else if (c.teclas == TeclasCampo::Decimal) {
                solo_decimales(linea, true);
                linea->setAlignment(Qt::AlignRight);
            }
            selecciona_al_entrar(linea);
            connect(linea, &QLineEdit::textChanged, this, [this, i = c.indice] {
                al_cambiar_campo(i);
                if (!m_llenando)
                    marca_cambio();
            });
            caja = linea;
        }
        caja->setObjectName(QStringLiteral("bdCampo%1").arg(c.indice));
        caja->setProperty("tag", c.tag);
        pon_indice_campo(caja, c.indice);
        auto *etiqueta = new QLabel(c.etiqueta);
        etiqueta->setBuddy(caja);
        QGridLayout *rejilla = c.pestana < 0 ? arriba : rejilla_datos(c.pestana, c.grupo);
        int &fila = c.pestana < 0 ? fila_arriba : filas[rejilla];
        if (c.pestana < 0) {
            QFont f = caja->font();
            f.setBold(true);
            caja->setFont(f);
            etiqueta->setFont(f);
        }
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(caja, fila, 1);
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
            connect(temporizador, &QTimer::timeout, this, [p = c.pista] { escribe_mensaje(p); });
            m_temporizadores.insert(c.indice, temporizador);
            connect(buscar, &QToolButton::clicked, this, [this, c] {
                busca_registro(qobject_cast<QLineEdit *>(bdCampo(c.indice)), etiNombre(c.indice), c.tabla_busqueda,
                               QStringLiteral("Codigo"), QStringLiteral("Nombre"), true, QString(), false);
            });
        }
        ++fila;
        m_campos.insert(c.indice, caja);
        m_etiquetas.insert(c.indice, etiqueta);
        m_orden << caja;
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

QSize frmFichero::sizeHint() const
{
    QSize h = Ventana::sizeHint();
    int contenido = 0;
    for (QWidget *p : m_paginas)
        contenido = std::max(contenido, p->sizeHint().height());
    const QWidget *actual = m_tab->currentWidget();
    const int visible = actual ? actual->sizeHint().height() : 0;
    h.setHeight(h.height() + std::max(0, contenido - visible));
    const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
    h.setWidth(std::max(h.width(), m_tool->sizeHint().width() + m.left() + m.right()));
    return h;
}

QAction *frmFichero::boton(const QString &clave) const
{
    for (QAction *a : m_tool->actions())
        if (a->objectName() == clave)
            return a;
    return nullptr;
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

QString frmFichero::texto(int i) const
{
    QWidget *w = m_campos.value(i);
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return l->text();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    return texto_control(w);
}

void frmFichero::pon_texto(int i, const QString &t)
{
    QWidget *w = m_campos.value(i);
    if (auto *l = qobject_cast<QLineEdit *>(w))
        l->setText(t);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(t);
    else if (w)
        pon_texto_control(w, t);
}

bool frmFichero::orden_por_codigo() const { return m_orden_codigo->isChecked(); }

QString frmFichero::campo_codigo() const { return m_rs ? m_rs->fields().at(0).name : QString(); }
QString frmFichero::campo_nombre() const { return m_rs ? m_rs->fields().at(1).name : QString(); }

QString frmFichero::pista_boton(int posicion) const
{
    const QStringList &T = m_desc.textos;
    switch (posicion) {
    case 2: return QStringLiteral("Guarda los datos ") + T[2] + T[1] + QStringLiteral("actual en disco.");
    case 3: return QStringLiteral("Cancela el proceso de añadir o modificar ") + T[3] + T[1];
    case 5: return QStringLiteral("Permite añadir ") + T[3] + T[1] + QStringLiteral("nuevo.");
    case 6: return QStringLiteral("Elimina ") + T[4] + T[1] + T[5] + QStringLiteral("actualmente.");
    case 8: return QStringLiteral("Muestra los datos ") + T[2] + T[6] + T[1] + QStringLiteral("del fichero.");
    case 9: return QStringLiteral("Muestra los datos ") + T[2] + T[1] + QStringLiteral("anterior.");
    case 10: return QStringLiteral("Muestra los datos ") + T[2] + QStringLiteral("siguiente ") + T[1];
    case 11: return QStringLiteral("Muestra los datos ") + T[2] + T[7] + T[1] + QStringLiteral("del fichero.");
    case 13: return QStringLiteral("Actualizar.");
    case 15: return QStringLiteral("Buscar.");
    case 17: return QStringLiteral("Orden por código.");
    case 18: return QStringLiteral("Orden por nombre.");
    case 20: return QStringLiteral("Imprime los datos ") + T[2] + T[1] + QStringLiteral("según el formato de impresión elegido.");
    case 22: return QStringLiteral("Guarda los datos ") + T[2] + T[1] + QStringLiteral("actual con otro código.");
    case 24: return QStringLiteral("Ayuda.");
    case 25: return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
    default: return QString();
    }
}

// ---- load and activation ----

void frmFichero::showEvent(QShowEvent *e)
{
    Ventana::showEvent(e);
    if (m_cargado)
        return;
    m_cargado = true;
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QLabel *>(w))
            w->setAttribute(Qt::WA_Hover);
    instala_filtro_teclas(this, this);
    carga();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { QTimer::singleShot(0, this, [this] { activa(); }); });
    }
    QTimer::singleShot(0, this, [this] {
        if (!m_activado)
            activa();
    });
}

void frmFichero::carga()
{
    try {
        centra_formulario(this, true);
        CargaCorrecta = true;
        FocoPestaña = true;
        m_rs = G.BaseDatos()->openTable(m_desc.textos[0]);
        m_rs->setIndex(0);
        HayRegistros = m_rs->recordCount() != 0;
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        if (HayRegistros)
            m_rs->moveLast();
        muestra_registro();
    } catch (const std::exception &e) {
        CargaCorrecta = false;
        error_general(e);
    }
}

void frmFichero::activa()
{
    m_activado = true;
    if (!CargaCorrecta) {
        cierra();
        return;
    }
    try {
        if (CreandoAlta != 0) {
            if (QWidget *w = bdCampo(CreandoAlta))
                enfoca(w);
            CreandoAlta = 0;
            return;
        }
        // A code to add or to show is acted on once; later activations keep what was typed.
        if (!AltaRapida.isEmpty()) {
            const QString codigo = AltaRapida;
            AltaRapida.clear();
            m_en_alta_rapida = true;
            for (int t : pestanas_alta_rapida())
                m_tab->setTabEnabled(t, false);
            añadir();
            QCoreApplication::processEvents();
            pon_texto(0, codigo);
            if (QWidget *w = bdCampo(1))
                w->setFocus();
            return;
        }
        if (!CodigoBusqueda.isEmpty()) {
            const QString codigo = CodigoBusqueda;
            CodigoBusqueda.clear();
            if (busca_por_codigo(codigo))
                muestra_registro();
            else
                mensaje(QStringLiteral("No se encontró ") + m_desc.textos[4] + m_desc.textos[1] + QStringLiteral(" con código ")
                            + codigo,
                        Icono::Informacion, Botones::Aceptar, windowTitle());
        }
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
    if (!m_rs)
        return false;
    const QString indice = m_rs->index();
    const db::Bookmark antes = m_rs->hasCurrent() ? m_rs->bookmark() : 0;
    const bool numerico = m_rs->fields().at(0).type != db::FieldType::Text;
    const QVariant clave = numerico ? QVariant(a_largo(codigo.toString())) : codigo;
    if (numerico && !es_numerico(codigo.toString()))
        return false;
    m_rs->setIndex(0);
    const bool hallado = m_rs->seek(db::SeekOp::Equal, {clave});
    const db::Bookmark marca = hallado ? m_rs->bookmark() : antes;
    m_rs->setIndex(indice);
    if (hallado || antes)
        m_rs->setBookmark(marca);
    return hallado;
}

void frmFichero::cierra()
{
    m_cerrando = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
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
    m_rs.reset();
    Ventana::closeEvent(e);
}

// ---- showing and writing ----

void frmFichero::muestra_registro()
{
    try {
        if (HayRegistros && m_rs && m_rs->hasCurrent()) {
            for (PestanaActividad *a : m_actividades)
                if (a)
                    a->limpia();
            MarcadorActual = m_rs->bookmark();
            Modificando = false;
            Añadiendo = false;
            m_llenando = true;
            try {
                muestra_campos();
            } catch (...) {
                m_llenando = false;
                Modificando = Añadiendo = false;
                bdCampo(0)->setEnabled(false);
                activa_botones(m_tool, 2, false);
                throw;
            }
            m_llenando = false;
            Modificando = false;
            Añadiendo = false;
            bdCampo(0)->setEnabled(false);
            activa_botones(m_tool, 2, false);
        } else {
            limpia_todo();
            habilita_todo(false);
            Modificando = false;
            Añadiendo = false;
            activa_botones(m_tool, 1, true);
        }
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmFichero::muestra_campos()
{
    for (const CampoFichero &c : m_desc.campos) {
        if (c.campo.isEmpty())
            continue;
        const QVariant v = m_rs->value(c.campo);
        pon_texto(c.indice, c.tipo == TipoCampo::CodigoPostal ? formatea(v, FormatoCodigoPostal) : formatea(v));
        if (!c.tabla_busqueda.isEmpty())
            etiNombre(c.indice)->setText(busca_campo(c.tabla_busqueda, v, QStringLiteral("Nombre"), false, true));
    }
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
        case TipoCampo::Texto: v = t; break;
        case TipoCampo::Entero: v = a_entero(t); break;
        case TipoCampo::Largo:
        case TipoCampo::CodigoPostal: v = a_largo(t); break;
        case TipoCampo::Simple: v = a_simple(t); break;
        case TipoCampo::Fecha: v = a_fecha(t.trimmed()); break;
        }
        rs.setValue(c.campo, v);
    }
}

// A failed write cancels the edit that addNew or edit opened.
void frmFichero::escribe_registro()
{
    try {
        escribe_campos(*m_rs);
        m_rs->update();
    } catch (...) {
        m_rs->cancelUpdate();
        throw;
    }
}

// ---- clearing and enabling ----

void frmFichero::limpia_pestaña_general()
{
    const bool antes = m_llenando;
    m_llenando = true;
    for (auto it = m_campos.begin(); it != m_campos.end(); ++it)
        pon_texto(it.key(), QString());
    for (QLabel *n : m_nombres)
        n->clear();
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
    if (Modificando || Añadiendo)
        return;
    Modificando = true;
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

bool frmFichero::guardar()
{
    try {
        if (Añadiendo && campo_obligatorio(bdCampo(0), etiCampo(0), windowTitle()))
            return false;
        if (campo_obligatorio(bdCampo(1), etiCampo(1), windowTitle()))
            return false;
        if (Añadiendo) {
            if (existe_registro(m_desc.textos[0], texto(0))) {
                mensaje(QStringLiteral("Este código ya existe."), Icono::Informacion, Botones::Aceptar, windowTitle());
                pon_texto(0, siguiente_numero(m_desc.textos[0], 0, SerieTablaCompleta));
                bdCampo(0)->setFocus();
                return false;
            }
            if (!comprueba_campos())
                return false;
            m_rs->addNew();
            escribe_registro();
            HayRegistros = true;
            m_rs->setBookmark(m_rs->lastModified());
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
            m_rs->edit();
            escribe_registro();
            Modificando = false;
            activa_botones(m_tool, 2, false);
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
    if (HayRegistros && MarcadorActual)
        m_rs->setBookmark(MarcadorActual);
    muestra_registro();
}

void frmFichero::cancelar()
{
    try {
        if (Añadiendo && !HayRegistros) {
            limpia_todo();
            habilita_todo(false);
            Modificando = false;
            Añadiendo = false;
            activa_botones(m_tool, 1, true);
            return;
        }
        if (Añadiendo) {
            m_rs->setBookmark(MarcadorActual);
            Añadiendo = false;
            muestra_registro();
            return;
        }
        if (Modificando) {
            Modificando = false;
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
        Añadiendo = true;
        bdCampo(0)->setEnabled(true);
        activa_botones(m_tool, 2, true);
        m_llenando = true;
        pon_texto(0, siguiente_numero(m_desc.textos[0], 0, SerieTablaCompleta));
        valores_nuevos();
        m_llenando = false;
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
        if (Añadiendo || !HayRegistros || !m_rs->hasCurrent())
            return;
        const QStringList &T = m_desc.textos;
        const QVariant clave = m_rs->value(T[9]);
        for (qint32 protegido : m_desc.codigos_protegidos)
            if (!clave.isNull() && clave.toLongLong() == protegido) {
                mensaje(QStringLiteral("Imposible eliminar ") + T[4] + T[1] + QStringLiteral("con este código."),
                        Icono::Informacion, Botones::Aceptar, windowTitle());
                return;
            }
        if (mensaje(QStringLiteral("Confirma la eliminación ") + T[2] + T[1] + QLatin1Char('\n') + texto(0)
                        + QStringLiteral(" - ") + texto(1),
                    Icono::Pregunta, Botones::SiNo, windowTitle())
            != Si)
            return;
        if (!acceso_cambios())
            return;
        {
            // The record and its notes go together.
            db::Transaction t(*G.BaseDatos());
            borra_anotaciones(T[0], formatea(m_rs->value(0)));
            m_rs->deleteCurrent();
            t.commit();
        }
        m_rs->movePrevious();
        if (m_rs->bof()) {
            m_rs->moveFirst();
        }
        HayRegistros = m_rs->recordCount() != 0;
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
        m_rs.reset();
        m_rs = G.BaseDatos()->openTable(m_desc.textos[0]);
        m_rs->setIndex(orden_por_codigo() ? 0 : 1);
    } catch (const std::exception &e) {
        error_general(e);
        cierra();
        return;
    }
    try {
        m_rs->moveLast();
        HayRegistros = m_rs->recordCount() != 0;
    } catch (const std::exception &) {
        HayRegistros = false;
    }
    try {
        if (HayRegistros) {
            bool hallado;
            if (orden_por_codigo()) {
                const bool numerico = m_rs->fields().at(0).type != db::FieldType::Text;
                hallado = m_rs->seek(db::SeekOp::GreaterEqual,
                                     {numerico ? QVariant(a_largo(texto(0))) : QVariant(texto(0))});
            } else {
                hallado = m_rs->seek(db::SeekOp::GreaterEqual, {texto(1)});
            }
            if (!hallado)
                m_rs->moveFirst();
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
        dialogo.Campo2 = campo_nombre();
        dialogo.CampoBusqueda = campo_nombre();
        dialogo.Actualiza = false;
        dialogo.exec();
        if (!dialogo.Eleccion) {
            if (editando)
                descarta_cambios();
            return;
        }
        bool hallado;
        if (orden_por_codigo())
            hallado = busca_por_codigo(dialogo.Resultado1);
        else
            hallado = m_rs->seek(db::SeekOp::Equal, {dialogo.Resultado2});
        if (hallado)
            muestra_registro();
        else if (editando)
            descarta_cambios();
        else if (HayRegistros && MarcadorActual)
            m_rs->setBookmark(MarcadorActual);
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
        if (!(codigo ? m_orden_codigo : m_orden_nombre)->isChecked() || !m_rs) {
            if (editando)
                descarta_cambios();
            return;
        }
        const int posicion = codigo ? 0 : 1;
        if (m_rs->index() != m_rs->indexes().at(posicion).name) {
            m_rs->setIndex(posicion);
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

void frmFichero::duplicar()
{
    try {
        const QStringList &T = m_desc.textos;
        if (Añadiendo && campo_obligatorio(bdCampo(0), etiCampo(0), windowTitle()))
            return;
        if (campo_obligatorio(bdCampo(1), etiCampo(1), windowTitle()))
            return;
        if (!acceso_cambios())
            return;
        const QString pregunta = QStringLiteral("Introduzca el código ") + T[2] + T[8] + T[1];
        const QString propuesto = siguiente_numero(T[0], 0, SerieTablaCompleta);
        QString codigo = pide_texto(windowTitle(), pregunta, propuesto).left(m_desc.ancho_codigo);
        while (!codigo.isEmpty() && !es_numerico(codigo)) {
            mensaje(QStringLiteral("Solo se permiten códigos numéricos"), Icono::Informacion, Botones::Aceptar,
                    windowTitle());
            codigo = pide_texto(windowTitle(), pregunta, propuesto).left(m_desc.ancho_codigo);
        }
        if (codigo.isEmpty())
            return;
        if (existe_registro(T[0], codigo)) {
            mensaje(QStringLiteral("Ya existe ") + T[3] + T[1] + QStringLiteral("con ese código."), Icono::Informacion,
                    Botones::Aceptar, windowTitle());
            return;
        }
        if (!comprueba_campos())
            return;
        const QString codigo_mostrado = texto(0);
        m_llenando = true;
        pon_texto(0, codigo);
        m_llenando = false;
        try {
            m_rs->addNew();
            escribe_registro();
        } catch (...) {
            // The shown record keeps its own code.
            m_llenando = true;
            pon_texto(0, codigo_mostrado);
            m_llenando = false;
            throw;
        }
        HayRegistros = true;
        m_rs->setBookmark(m_rs->lastModified());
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
    navega([this] { m_rs->moveFirst(); });
}

void frmFichero::anterior()
{
    navega([this] {
        m_rs->movePrevious();
        if (m_rs->bof())
            m_rs->moveFirst();
    });
}

void frmFichero::siguiente()
{
    navega([this] {
        m_rs->moveNext();
        if (m_rs->eof())
            m_rs->moveLast();
    });
}

void frmFichero::ultimo()
{
    navega([this] { m_rs->moveLast(); });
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

bool frmFichero::eventFilter(QObject *o, QEvent *e)
{
    try {
        switch (e->type()) {
        case QEvent::KeyPress:
            return tecla(o, static_cast<QKeyEvent *>(e));
        case QEvent::FocusIn:
            if (const int i = indice_de(o); i >= 0 && m_temporizadores.contains(i))
                m_temporizadores[i]->start();
            break;
        case QEvent::FocusOut:
            if (const int i = indice_de(o); i >= 0 && !m_cerrando)
                sale_de_campo(i);
            break;
        case QEvent::HoverEnter:
            if (qobject_cast<QLineEdit *>(o) || qobject_cast<QPlainTextEdit *>(o) || qobject_cast<QLabel *>(o))
                limpia_mensaje();
            break;
        case QEvent::MouseMove: {
            // By the pointer's place: a move over a button climbs to the toolbar and on to the window.
            const QPoint p = m_tool->mapFromGlobal(static_cast<QMouseEvent *>(e)->globalPosition().toPoint());
            if (m_tool->rect().contains(p)) {
                const QString pista = pista_boton(boton_en_posicion(m_tool, p.x()));
                if (pista.isEmpty())
                    limpia_mensaje();
                else
                    escribe_mensaje(pista);
            } else if (o == m_tab || o == this) {
                limpia_mensaje();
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

void frmFichero::sale_de_campo(int i)
{
    if (m_temporizadores.contains(i)) {
        m_temporizadores[i]->stop();
        limpia_mensaje();
    }
    if (i == 0) {
        // Typing a stored code while adding shows that record instead.
        if (Añadiendo && bdCampo(0)->isEnabled() && !texto(0).isEmpty() && existe_registro(m_desc.textos[0], texto(0))) {
            Añadiendo = false;
            if (busca_por_codigo(texto(0)))
                muestra_registro();
        }
        return;
    }
    for (const CampoFichero &c : m_desc.campos)
        if (c.indice == i && !c.tabla_busqueda.isEmpty() && bdCampo(i)->isEnabled() && (Modificando || Añadiendo)) {
            valida_codigo(qobject_cast<QLineEdit *>(bdCampo(i)), etiNombre(i), c.tabla_busqueda, QStringLiteral("Nombre"));
            break;
        }
    al_salir_campo(i);
}

bool frmFichero::tecla(QObject *o, QKeyEvent *e)
{
    const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int k = e->key();
    if (m == Qt::ControlModifier) {
        switch (k) {
        case Qt::Key_G: guardar(); return true;
        case Qt::Key_C: cancelar(); return true;
        case Qt::Key_D: añadir(); return true;
        case Qt::Key_M: eliminar(); return true;
        case Qt::Key_Left: anterior(); return true;
        case Qt::Key_Right: siguiente(); return true;
        case Qt::Key_Z: actualizar(); return true;
        case Qt::Key_B: buscar(); return true;
        case Qt::Key_O: m_orden_codigo->setChecked(true); orden_codigo(); return true;
        case Qt::Key_R: m_orden_nombre->setChecked(true); orden_nombre(); return true;
        case Qt::Key_I: imprime_pantalla(); return true;
        case Qt::Key_S: salir(); return true;
        default: break;
        }
    } else if (m == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (k == Qt::Key_Left) { primero(); return true; }
        if (k == Qt::Key_Right) { ultimo(); return true; }
    }
    if (k == Qt::Key_F4) {
        const int i = indice_de(o);
        for (const CampoFichero &c : m_desc.campos)
            if (i >= 0 && c.indice == i && !c.tabla_busqueda.isEmpty()) {
                busca_registro(qobject_cast<QLineEdit *>(bdCampo(i)), etiNombre(i), c.tabla_busqueda,
                               QStringLiteral("Codigo"), QStringLiteral("Nombre"), true, QString(), false);
                return true;
            }
        return false;
    }
    if (m == Qt::NoModifier && (k == Qt::Key_F2 || k == Qt::Key_F3 || k == Qt::Key_F5 || k == Qt::Key_F6
                                || k == Qt::Key_F8 || k == Qt::Key_F9)) {
        const int t = m_tab->currentIndex();
        if (t >= 0 && t < int(m_actividades.size()) && m_actividades[t])
            return m_actividades[t]->tecla(k);
        return false;
    }
    if (tecla_propia(k, m))
        return true;
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || !isAncestorOf(w))
        return false;
    const bool enter = (k == Qt::Key_Return || k == Qt::Key_Enter) && m == Qt::NoModifier;
    const bool esc = k == Qt::Key_Escape && m == Qt::NoModifier;
    if (enter) {
        const int i = indice_de(w);
        if (i >= 0) {
            auto *memo = qobject_cast<QPlainTextEdit *>(w);
            if (memo && !memo->toPlainText().isEmpty() && !m_en_alta_rapida)
                return false;   // a new line in the notes
            if (w->property("tag").toString() == QLatin1String("ULTIMO")) {
                if (Modificando || Añadiendo) {
                    if (mensaje(PreguntaGuardado, Icono::Pregunta, Botones::SiNo, windowTitle()) == Si && guardar()
                        && !m_cerrando)
                        m_tab->setCurrentIndex(0), pestana_elegida(0);
                }
                return true;
            }
        }
        if (qobject_cast<QAbstractButton *>(w) && !qobject_cast<QToolButton *>(w))
            return false;
        mueve_foco(w, true);
        return true;
    }
    if (esc) {
        if (w == bdCampo(0) || (w == bdCampo(1) && !Añadiendo)) {
            cancelar();
            return true;
        }
        mueve_foco(w, false);
        return true;
    }
    return false;
}
