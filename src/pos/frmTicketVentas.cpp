// The ticket window of the point of sale.
#include "pos/frmTicketVentas.h"

#include "documents/doc_terceros.h"
#include "document_windows/frmFacturacion.h"
#include "calculations/totales.h"
#include "platform/db/cursor.h"
#include "platform/settings/settings.h"
#include "pos/dispositivos_tpv.h"
#include "pos/frmClienteTicket.h"
#include "printing/ventanas/impresora.h"
#include "services/ventanas/estilo_cajas.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/ventanas/iconos.h"
#include "services/mensajes.h"
#include "services/ventanas/ventana_registro.h"
#include "document_windows/frmTarifaDescuento.h"
#include "shell/ventanas/accesos_cajas.h"
#include "shell/frmOpcionesGenerales.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

using namespace servicios;
using documentos::CampoLinea;
using documentos::LineaDocumento;

namespace tpv {

namespace {

// A label of one line of plain text that measures its text once for both its size hints (a
// label measures it three times, and the ticket's figures change on every scan): the sizes are
// the ones a label gives. A plain text in the Fusion style is laid out once for its size and its
// painting, which draw it as a label does; any other label paints as a label.
class Rotulo : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return mide(); }
    QSize minimumSizeHint() const override { return mide(); }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        if (!sencillo()) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter p(this);
        drawFrame(&p);
        if (text().isEmpty())
            return;
        QStyleOption opt;
        opt.initFrom(this);
        // As the style draws an item's text: the role's brush, the pen's width kept.
        p.setPen(QPen(opt.palette.brush(foregroundRole()), p.pen().widthF()));
        const QRectF r = rect_texto();
        const QTextLine linea = capa().lineAt(0);
        const int al = alineacion();
        const qreal alto = linea.ascent() + linea.descent(), ancho = linea.naturalTextWidth();
        qreal y = 0, x = 0;
        if (al & Qt::AlignBottom)
            y = r.height() - alto;
        else if (al & Qt::AlignVCenter)
            y = (r.height() - alto) / 2;
        if (al & Qt::AlignRight)
            x = r.width() - ancho;
        else if (al & Qt::AlignHCenter)
            x = (r.width() - ancho) / 2;
        const bool recorta = !r.contains(QRectF(r.x() + x, r.y() + y, ancho, alto));
        if (recorta) {
            p.save();
            p.setClipRect(r, Qt::IntersectClip);
        }
        const qreal avance = linea.horizontalAdvance();
        x = al & Qt::AlignRight ? r.width() - avance : al & Qt::AlignHCenter ? (r.width() - avance) / 2 : 0;
        linea.draw(&p, QPointF(r.x() + x, r.y() + y));
        if (recorta)
            p.restore();
    }

private:
    // One line of left-to-right plain text without marks, tabs or breaks, in an undecorated font
    // of the Fusion style: the cases whose layout is the one a label's painting makes.
    bool sencillo() const
    {
        if (m_sencillo_de != text() || !m_sencillo_sabido) {
            m_sencillo_de = text();
            m_sencillo_sabido = true;
            m_sencillo_texto = std::all_of(m_sencillo_de.cbegin(), m_sencillo_de.cend(), [](QChar c) {
                const char16_t u = c.unicode();
                return u >= 0x20 && u < 0x0590 && u != u'&' && !(u >= 0x7f && u < 0xa0);
            });
            if (m_sencillo_texto && textFormat() != Qt::PlainText)
                m_sencillo_texto = textFormat() == Qt::AutoText && !Qt::mightBeRichText(m_sencillo_de);
        }
        const QFont f = font();
        return m_sencillo_texto && !wordWrap() && !buddy() && pixmap().isNull() && !movie() &&
               !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) && !f.underline() &&
               !f.overline() && !f.strikeOut() && layoutDirection() == Qt::LeftToRight &&
               qstrcmp(style()->metaObject()->className(), "QFusionStyle") == 0;
    }
    // The label's alignment as its painting takes it (left to right).
    int alineacion() const { return int(QStyle::visualAlignment(Qt::LeftToRight, alignment())); }
    // Where a label puts its text: inside the frame and margin, and the indent on the aligned sides.
    QRectF rect_texto() const
    {
        QRect cr = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const int al = alineacion();
        int m = indent();
        if (m < 0 && frameWidth())
            m = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
        if (m > 0) {
            if (al & Qt::AlignLeft)
                cr.setLeft(cr.left() + m);
            if (al & Qt::AlignRight)
                cr.setRight(cr.right() - m);
            if (al & Qt::AlignTop)
                cr.setTop(cr.top() + m);
            if (al & Qt::AlignBottom)
                cr.setBottom(cr.bottom() - m);
        }
        return QRectF(cr).toAlignedRect();
    }
    // The text laid out on one line, kept until the text, the font or the resolution change.
    const QTextLayout &capa() const
    {
        const QFont f(font(), this);
        if (!m_capa || m_capa_de != text() || m_capa_fuente != font() || m_capa_ppp != QSize(logicalDpiX(), logicalDpiY())) {
            m_capa = std::make_unique<QTextLayout>(text(), f);
            QTextOption o;
            o.setTextDirection(Qt::LeftToRight);
            o.setAlignment(Qt::AlignLeft);
            m_capa->setTextOption(o);
            m_capa->setCacheEnabled(true);
            m_capa->beginLayout();
            QTextLine l = m_capa->createLine();
            if (l.isValid()) {
                l.setLineWidth(0x01000000);
                l.setPosition(QPointF(0, 0));
            }
            m_capa->endLayout();
            m_capa_de = text();
            m_capa_fuente = font();
            m_capa_ppp = QSize(logicalDpiX(), logicalDpiY());
        }
        return *m_capa;
    }
    QSize mide() const
    {
        const QMargins cm = contentsMargins();
        const std::array<int, 3> forma = {int(alignment()), margin(), indent()};
        if (m_valido && m_de == text() && m_fuente == font() && m_margenes == cm && m_minimo == minimumSize() && m_forma == forma)
            return m_tamano;
        const QFontMetrics fm = fontMetrics();
        int hextra = 2 * margin(), vextra = hextra;
        const Qt::LayoutDirection sentido = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const int al = int(QStyle::visualAlignment(sentido, alignment()));
        int m = indent();
        if (m < 0 && frameWidth())
            m = fm.horizontalAdvance(QLatin1Char('x')) - margin() * 2;
        if (m > 0) {
            if (al & (Qt::AlignLeft | Qt::AlignRight))
                hextra += m;
            if (al & (Qt::AlignTop | Qt::AlignBottom))
                vextra += m;
        }
        const QSize margenes(cm.left() + cm.right(), cm.top() + cm.bottom());
        const QRect marco(0, 0, 2000 - (hextra + margenes.width()), 2000);
        const int banderas = al & ~(Qt::AlignVCenter | Qt::AlignHCenter);
        QRect br;
        if (sencillo() && !text().isEmpty()) {
            // The bounds the font's measure gives, from the kept layout.
            const QTextLine linea = capa().lineAt(0);
            const qreal ancho = linea.naturalTextWidth(), alto = linea.ascent() + linea.descent();
            br = QRectF(banderas & Qt::AlignRight ? marco.width() - ancho : 0, banderas & Qt::AlignBottom ? marco.height() - alto : 0,
                        ancho, alto)
                     .toAlignedRect();
        } else {
            br = fm.boundingRect(marco, banderas, text());
        }
        m_tamano = (QSize(br.width() + hextra, br.height() + vextra) + margenes).expandedTo(minimumSize());
        m_de = text();
        m_fuente = font();
        m_margenes = cm;
        m_minimo = minimumSize();
        m_forma = forma;
        m_valido = true;
        return m_tamano;
    }
    mutable bool m_valido = false;
    mutable QString m_de;
    mutable QFont m_fuente;
    mutable QMargins m_margenes;
    mutable QSize m_minimo, m_tamano;
    mutable std::array<int, 3> m_forma {};   // alignment, margin and indent
    mutable bool m_sencillo_sabido = false, m_sencillo_texto = false;
    mutable QString m_sencillo_de;
    mutable std::unique_ptr<QTextLayout> m_capa;
    mutable QString m_capa_de;
    mutable QFont m_capa_fuente;
    mutable QSize m_capa_ppp;
};

// The holder of a label whose text changes on every scan: a label's new text lays the whole
// window out again, so the label sits in a holder without a layout, which passes the change on
// only when the label's size hints changed (a width the label's policy ignores does not count).
class Soporte : public QWidget {
public:
    Soporte(QLabel *l, QWidget *padre) : QWidget(padre), m_l(l)
    {
        const bool oculta = l->isHidden();
        // Opaque, so that a new text paints the label alone and not the window under it.
        l->setAutoFillBackground(true);
        l->setParent(this);
        l->setVisible(!oculta);
        setVisible(!oculta);
        setSizePolicy(l->sizePolicy());
        l->installEventFilter(this);
    }
    QSize sizeHint() const override { return m_hint = m_l->sizeHint(); }
    QSize minimumSizeHint() const override { return m_minimo = m_l->minimumSizeHint(); }

protected:
    void resizeEvent(QResizeEvent *) override { m_l->setGeometry(rect()); }
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::LayoutRequest)
            return QWidget::event(e);
        if (!igual(m_l->sizeHint(), m_hint) || !igual(m_l->minimumSizeHint(), m_minimo))
            updateGeometry();
        return true;
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ShowToParent)
            show();
        else if (e->type() == QEvent::HideToParent)
            hide();
        return false;
    }

private:
    bool igual(QSize a, QSize b) const
    {
        if (sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            a.setWidth(0), b.setWidth(0);
        return a == b;
    }
    QLabel *m_l;
    mutable QSize m_hint, m_minimo;
};

// A box whose text changes on every scan, painted over its own background: its rounded frame
// leaves the corners to what lies behind it, and a new text would paint the window under it
// first. The background is the one the window paints there: the brush of the nearest ancestor
// that fills its own, when that brush is a plain opaque colour (otherwise the box stays see-through).
class CajaOpaca : public QLineEdit {
public:
    // The panel copied once drawn, as the article card's boxes do.
    explicit CajaOpaca(QWidget *padre) : QLineEdit(padre) { setStyle(estilo_cajas()); }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::Show || e->type() == QEvent::PaletteChange || e->type() == QEvent::ParentChange)
            setAttribute(Qt::WA_OpaquePaintEvent, fondo().style() == Qt::SolidPattern);
        return QLineEdit::event(e);
    }
    void paintEvent(QPaintEvent *e) override
    {
        if (testAttribute(Qt::WA_OpaquePaintEvent))
            QPainter(this).fillRect(rect(), fondo());
        QLineEdit::paintEvent(e);
    }

private:
    QBrush fondo() const
    {
        for (const QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (w->testAttribute(Qt::WA_OpaquePaintEvent))
                return {};
            if (w->autoFillBackground() || (w->isWindow() && !w->testAttribute(Qt::WA_NoSystemBackground))) {
                const QBrush b = w->palette().brush(w->autoFillBackground() ? w->backgroundRole() : QPalette::Window);
                if (b.isOpaque())
                    return b;
            }
        }
        return {};
    }
};

const QString Seccion = QStringLiteral("OpcionesTPV");
const QString Abierto = QStringLiteral("Abierto"), Cerrado = QStringLiteral("Cerrado"), Aplazado = QStringLiteral("Aplazado");
const QString Singular = schema::tipo_documento(schema::Tipo::Tickets).singular;

// Grid columns (the line's fields in the grid's order).
enum { ColArticulo = 0, ColDescripcion, ColCoste, ColCantidad, ColPrecio, ColDescuento, ColImporte, ColIVA };

QString opcion_tpv(const char *clave)
{
    return settings::read(Seccion, QString::fromLatin1(clave));
}

QString con_defecto(const QString &seccion, const char *clave, const char *defecto)
{
    const QString v = settings::read(seccion, QString::fromLatin1(clave));
    return v.isEmpty() ? QString::fromUtf8(defecto) : v;
}

// A single is written with its own digits, as the totals core rounds it.
QString fmt(float v, int tipo)
{
    return formatea(QVariant(v), tipo);
}

bool vacia(const LineaDocumento &l)
{
    return l.articulo.isEmpty() && l.descripcion.isEmpty();
}

// A figure written into a box only when it changes, so that a figure that stays as it was is not
// laid out and painted again; a box being edited (focus, selection, cursor, undo) is written as
// before, since writing puts its cursor at the end and clears its edits.
void pon_cifra(QLineEdit *e, const QString &texto)
{
    if (!e->hasFocus() && e->text() == texto.left(e->maxLength()) && !e->isModified() && !e->hasSelectedText() &&
        e->cursorPosition() == e->text().size() && !e->isUndoAvailable() && !e->isRedoAvailable())
        return;
    e->setText(texto);
}

} // namespace

frmTicketVentas::frmTicketVentas(QWidget *parent) : Ventana(parent), m_doc(tipo_ticket())
{
    setObjectName(QStringLiteral("frmTicketVentas"));
    NombreDocumento = TicketsDeVenta;
    construye();
}

frmTicketVentas::~frmTicketVentas()
{
    termina_impresion_inmediata();
}

std::shared_ptr<db::Database> frmTicketVentas::bd() const
{
    return G.BaseDatos();
}

int frmTicketVentas::kind() const
{
    return G.MonedaPrincipal == 1 ? 1 : 2;
}

QAction *frmTicketVentas::boton(const QString &clave) const
{
    return boton_comando(toolFichero, clave);
}

// The window's toolbar, captions under the pictures. Its keys are read by tecla(), since what they
// do depends on the box or grid cell that has the focus.
const std::vector<ComandoTicket> &frmTicketVentas::comandos()
{
    using F = frmTicketVentas;
    static const std::vector<ComandoTicket> c = {
        {1, "guardar", "document-save", "F1", "Terminar Ticket (F12, Ctrl+G)", nullptr, 0, false, &F::terminar, 0, nullptr, "F12 Terminar"},
        {2, "cancelar", "edit-undo", "Ca", "Cancelar Ticket (Ctrl+C)", nullptr, 0, false, &F::cancelar, 0, nullptr, "Cancelar"},
        {3, "añadir", "document-new", "F2", "Nuevo Ticket (F2, Ctrl+D)", nullptr, 0, false, &F::nuevo_ticket, 0, nullptr, "F2 Nuevo"},
        {4, "eliminar", "edit-delete", "El", "Eliminar Ticket (Ctrl+M)", nullptr, 0, false, &F::elimina_ticket, 0, nullptr, "Eliminar"},
        {5, "buscar", "edit-find", "Bu", "Buscar Ticket (Ctrl+B)", nullptr, 0, false, &F::buscar, 0, nullptr, "Buscar"},
        {6, "primero", "go-first", "Pr", "Primero (Ctrl+Mayus+flecha izq.)", nullptr, 0, false, &F::primero, 0, nullptr, "Primero"},
        {7, "anterior", "go-previous", "An", "Anterior (Ctrl+flecha izq.)", nullptr, 0, false, &F::anterior, 0, nullptr, "Anterior"},
        {8, "siguiente", "go-next", "Si", "Siguiente (Ctrl+flecha der.)", nullptr, 0, false, &F::siguiente, 0, nullptr, "Siguiente"},
        {9, "ultimo", "go-last", "Ul", "Ultimo (Ctrl+Mayus+flecha der.)", nullptr, 0, false, &F::ultimo, 0, nullptr, "Ultimo"},
        {10, "imprimir", "document-print", "Im", "Imprimir (Ctrl+I)", nullptr, 0, false, &F::imprimir_rapido, 0, nullptr, "Imprimir"},
        {11, "cajon", "wallet-open", "F8", "Abrir Cajón (F8)", nullptr, 0, false, &F::abre_cajon_avisando, 0, nullptr, "F8 Cajón"},
        {12, "cliente", "system-users", "Cl", "Cambiar cliente (Ctrl+F5)", nullptr, 0, false, &F::cambia_cliente, 0, nullptr, "Cliente"},
        {13, "abono", "edit-undo-archive", "Ab", "Hacer Abono en el ticket actual (Ctrl+F8)", nullptr, 0, false, &F::abona_ticket, 0,
         nullptr, "Abono"},
        {14, "ayuda", "help-contents", "F1", "Ayuda (F1)", nullptr, 0, false, nullptr, 0, nullptr, "F1 Ayuda"},
        {15, "salir", "application-exit", "Sa", "Salir (Ctrl+S)", nullptr, 0, false, &F::salir, 0, nullptr, "Salir"},
    };
    return c;
}

// ---- building ----

void frmTicketVentas::construye()
{
    setWindowTitle(NombreDocumento);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(4);

    FormaBarra forma;
    forma.texto_bajo_icono = true;
    toolFichero = barra_comandos(this, filas_comandos(this, comandos(), {}), forma);
    menuImprimir = new QMenu(this);
    menuImprimir->setObjectName(QStringLiteral("menuImprimir"));
    boton(QStringLiteral("imprimir"))->setMenu(menuImprimir);
    if (auto *tb = qobject_cast<QToolButton *>(toolFichero->widgetForAction(boton(QStringLiteral("imprimir")))))
        tb->setPopupMode(QToolButton::MenuButtonPopup);
    for (QWidget *w : toolFichero->findChildren<QToolButton *>())
        w->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(toolFichero);

    const bool iva = opcion_tpv("MostrarIVA") == QLatin1String("Si");
    raiz->addLayout(construye_cabecera());
    raiz->addWidget(construye_lineas_grandes());
    raiz->addLayout(construye_lineas(iva), 1);
    raiz->addLayout(construye_pie(iva));

    PanelTicket = new QLabel(this);
    PanelTicket->setObjectName(QStringLiteral("PanelTicket"));
    PanelTicket->setFrameShape(QFrame::Panel);
    PanelTicket->setFrameShadow(QFrame::Sunken);
    raiz->addWidget(PanelTicket);

    // Enter order of the header.
    QWidget *orden[] = {bdCampo(24), bdCampo(0), bdCampo(4), bdCampo(50), chkCuenta, gridArticulos,
                        bdCampo(20), bdCampo(21), comFormaPago, bdCampo(22)};
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);
    for (int i : {24, 0, 4})
        solo_enteros(bdCampo(i));
    for (int i : {20, 21, 22})
        solo_decimales(bdCampo(i), true);
    instala_filtro_teclas(this, this);
}

QLineEdit *frmTicketVentas::caja(int i, int ancho, int maximo, Qt::Alignment al)
{
    auto *e = i == 22 ? new CajaOpaca(this) : new QLineEdit(this);
    e->setObjectName(QStringLiteral("bdCampo%1").arg(i));
    e->setMaxLength(maximo);
    e->setAlignment(al | Qt::AlignVCenter);
    e->setMinimumWidth(ancho);
    e->setMaximumWidth(ancho * 2);
    pon_indice_campo(e, i);
    m_cajas.insert(i, e);
    connect(e, &QLineEdit::textChanged, this, [this, i] { cambia_caja(i); });
    return e;
}

QLabel *frmTicketVentas::nombre(int i, bool borde)
{
    QLabel *l = new Rotulo(this);
    l->setObjectName(QStringLiteral("etiNombre%1").arg(i));
    if (borde)
        l->setFrameShape(QFrame::Panel), l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(60);
    m_nombres.insert(i, l);
    return l;
}

QLabel *frmTicketVentas::titulo(int i, const char *texto)
{
    auto *l = new QLabel(QString::fromUtf8(texto), this);
    l->setObjectName(QStringLiteral("etiCampo%1").arg(i));
    m_titulos.insert(i, l);
    return l;
}

QLabel *frmTicketVentas::importe(int i)
{
    QLabel *l = new Rotulo(this);
    l->setObjectName(QStringLiteral("etiImportes%1").arg(i));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(80);
    m_importes.insert(i, l);
    return l;
}

// The other currency's amount and its two pictures (one shows, as the ticket's currency says).
void frmTicketVentas::otra_moneda(QGridLayout *g, int fila, int i)
{
    QLabel *l = ventanas_documento::etiqueta_euro(i, this);
    m_euros.insert(i, l);
    g->addWidget(new Soporte(l, this), fila, 2);
    auto *h = new QHBoxLayout;
    const ventanas_documento::DibujosMoneda d = ventanas_documento::dibujos_moneda(i, this);
    for (auto [mapa, p] : {std::pair{&m_pic_euro, d.picEuro}, std::pair{&m_pic_pts, d.picPts}}) {
        p->setVisible(false);
        mapa->insert(i, p);
        h->addWidget(p);
    }
    g->addLayout(h, fila, 3);
}

namespace {

// A name box of the header with its caption in the cell before it.
struct NombreCabecera {
    const char *texto;
    int indice, fila, columna, celdas;
};
const NombreCabecera NombresCabecera[] = {
    {"Fecha:", 6, 0, 3, 1}, {"Hora:", 7, 0, 5, 1},  {"Estado:", 5, 0, 7, 1},
    {"Moneda:", 1, 0, 9, 1}, {"Caja:", 8, 1, 1, 3}, {"Cliente:", 9, 1, 5, 5},
};

// A code box of the header with its search button and its name, searched in tabla.
struct CodigoCabecera {
    int indice, columna, ancho, maximo;
    Qt::Alignment alineacion;
    const char *texto, *consejo, *tabla, *campo, *orden;
    int celdas_nombre;
    QPushButton *frmTicketVentas::*buscar;
};
const CodigoCabecera CodigosCabecera[] = {
    {4, 0, 50, 9, Qt::AlignRight, "Empleado:", "Busca un empleado", "Empleados", "Nombre", "Nombre", 2,
     &frmTicketVentas::btnBuscar4},
    {50, 4, 90, 15, Qt::AlignLeft, "Máquina:", "Busca una máquina", "Maquinas", "Tipo Maquina", "Marca", 3,
     &frmTicketVentas::btnBuscar50},
};

// The function-key buttons beside the line grid.
struct BotonLinea {
    QPushButton *frmTicketVentas::*boton;
    const char *nombre, *texto, *consejo;
    void (*accion)(frmTicketVentas &);
};
const BotonLinea BotonesLinea[] = {
    {&frmTicketVentas::btnArtNuevo, "btnArtNuevo", "F5 Nuevo Artículo", "Nuevo Artículo (F5, Ctrl+N, +)",
     [](frmTicketVentas &w) { w.nuevo_articulo(false); }},
    {&frmTicketVentas::btnArtEliminar, "btnArtEliminar", "F11 Suprimir Artículo", "Eliminar Artículo (F11, Ctrl+E)",
     [](frmTicketVentas &w) { w.eliminar_articulo(0); }},
    {&frmTicketVentas::btnArtRepetir, "btnArtRepetir", "F3 Repetir Ultimo Artículo", "",
     [](frmTicketVentas &w) { w.repite_articulo(); }},
    {&frmTicketVentas::btnArtAbonar, "btnArtAbonar", "F10 Abonar Ultimo Artículo", "",
     [](frmTicketVentas &w) { w.abona_articulo(); }},
    {&frmTicketVentas::btnAplazarTicket, "btnAplazarTicket", "F7 Aplazar Ticket", "",
     [](frmTicketVentas &w) { w.aplaza_ticket(); }},
    {&frmTicketVentas::btnVerAplazados, "btnVerAplazados", "F6 Ver Tickets Aplazados", "",
     [](frmTicketVentas &w) { w.ver_aplazados(); }},
};

// A sum of the totals: its caption and amount (the discount row holds the two discount boxes).
struct Suma {
    const char *texto;
    int importe, fila, columna;   // importe 0: the discount boxes 20 and 21
    bool solo_con_iva;
};
const Suma Sumas[] = {
    {"Suma Bruto:", 1, 0, 0, false}, {"Dtos. Lineales:", 2, 1, 0, false}, {"% Dto:", 0, 2, 0, false},
    {"Suma Neto:", 4, 3, 0, false},  {"Base IVA:", 5, 0, 2, true},        {"Imp. IVA:", 6, 1, 2, true},
};

} // namespace

// Header: number, date, time, state, currency; register and customer; employee and machine.
QGridLayout *frmTicketVentas::construye_cabecera()
{
    auto *cab = new QGridLayout;
    cab->setHorizontalSpacing(6);
    auto *numero = new QHBoxLayout;
    numero->addWidget(caja(24, 30, 2, Qt::AlignRight));
    numero->addWidget(titulo(24, "/"));
    numero->addWidget(caja(0, 60, 5, Qt::AlignRight));
    cab->addWidget(titulo(0, "Num. Ticket:"), 0, 0);
    cab->addLayout(numero, 0, 1);
    for (const NombreCabecera &n : NombresCabecera) {
        cab->addWidget(new QLabel(QString::fromUtf8(n.texto)), n.fila, n.columna - 1);
        cab->addWidget(new Soporte(nombre(n.indice), this), n.fila, n.columna, 1, n.celdas);
    }
    for (const CodigoCabecera &c : CodigosCabecera) {
        QPushButton *&b = this->*c.buscar;
        b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QStringLiteral("btnBuscar%1").arg(c.indice));
        b->setToolTip(QString::fromUtf8(c.consejo));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMaximumWidth(28);
        connect(b, &QPushButton::clicked, this, [this, &c] {
            busca_registro(bdCampo(c.indice), etiNombre(c.indice), QString::fromUtf8(c.tabla), QStringLiteral("Codigo"),
                           QString::fromUtf8(c.campo), true, QString::fromUtf8(c.orden));
        });
        auto *h = new QHBoxLayout;
        h->addWidget(caja(c.indice, c.ancho, c.maximo, c.alineacion));
        h->addWidget(b);
        cab->addWidget(titulo(c.indice, c.texto), 2, c.columna);
        cab->addLayout(h, 2, c.columna + 1);
        cab->addWidget(new Soporte(nombre(c.indice), this), 2, c.columna + 2, 1, c.celdas_nombre);
    }
    chkCuenta = new QCheckBox(QStringLiteral("Entrega a &Cuenta"), this);
    chkCuenta->setObjectName(QStringLiteral("chkCuenta"));
    connect(chkCuenta, &QCheckBox::clicked, this, [this] { marca_modificado(); });
    cab->addWidget(chkCuenta, 2, 9);
    cab->setColumnStretch(5, 1);
    return cab;
}

// The two large customer-facing lines.
QFrame *frmTicketVentas::construye_lineas_grandes()
{
    auto *grande = new QFrame(this);
    grande->setFrameShape(QFrame::StyledPanel);
    // Colours through the palette: a style sheet would make every repaint of the two lines slow.
    QPalette colores = grande->palette();
    colores.setColor(QPalette::Window, QColor(0x10, 0x28, 0x4a));
    colores.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0x8c));
    grande->setPalette(colores);
    grande->setAutoFillBackground(true);
    auto *gl = new QHBoxLayout(grande);
    for (int i : {0, 2}) {
        QLabel *l = nombre(i, false);
        QFont f = l->font();
        f.setPointSize(f.pointSize() * 2);
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        // The two lines share the width whatever they say.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        gl->addWidget(new Soporte(l, grande), 1);
    }
    return grande;
}

// The line grid and the function-key buttons.
QHBoxLayout *frmTicketVentas::construye_lineas(bool iva)
{
    const QString impuesto1 = con_defecto(QStringLiteral("Opciones"), "TextoImpuesto1", "IVA");
    std::vector<documentos::ColumnaLinea> columnas = {
        {QStringLiteral("Artículo"), CampoLinea::Articulo, 1400, 13},
        {QStringLiteral("Descripción"), CampoLinea::Descripcion, 2700, 40},
        {QStringLiteral(" "), CampoLinea::Coste, 2, 0},
        {QStringLiteral("Cantidad"), CampoLinea::Cantidad, 800, 14},
        {QStringLiteral("Precio"), CampoLinea::Precio, 900, 14},
        {QStringLiteral("Dto."), CampoLinea::Descuento, 500, 14},
        {QStringLiteral("Importe"), CampoLinea::Importe, 1000, 0},
        {iva ? impuesto1 : QStringLiteral(" "), CampoLinea::IVA, iva ? 400 : 2, 14},
    };
    m_modelo = new ventanas_documento::ModeloLineas(m_doc, columnas, this);
    gridArticulos = new ventanas_documento::RejillaLineas(m_modelo, this);
    gridArticulos->puede_editar = [this](int c) {
        if (c == ColDescripcion)
            return Articulo.modificar_descripcion;
        if (c == ColPrecio)
            return Articulo.preguntar_precio;
        return true;
    };
    gridArticulos->al_confirmar = [this](int f, int c, const QString &t, bool ok) { confirma_celda(f, c, t, ok); };
    gridArticulos->al_f4 = [this](int f, int c) {
        f4_rejilla(f, c);
        return true;
    };
    gridArticulos->al_cambiar = [this] { marca_modificado(); };
    m_modelo->texto_propio = [this](int f, int c) -> std::optional<QString> {
        if (c == ColCantidad && f == m_fila_cantidad && f < m_doc.cuenta_lineas() &&
            m_doc.linea(f).cantidad == a_simple(m_cantidad_tecleada))
            return m_cantidad_tecleada;
        return std::nullopt;
    };
    // The hint follows the cell the cursor rests on once the key is handled.
    connect(gridArticulos->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { pista_rejilla(); },
            Qt::QueuedConnection);

    auto *medio = new QHBoxLayout;
    medio->addWidget(gridArticulos, 1);
    auto *teclas = new QVBoxLayout;
    for (const BotonLinea &d : BotonesLinea) {
        QPushButton *b = this->*d.boton = new QPushButton(QString::fromUtf8(d.texto), this);
        b->setObjectName(QString::fromLatin1(d.nombre));
        if (*d.consejo)
            b->setToolTip(QString::fromUtf8(d.consejo));
        b->setFocusPolicy(Qt::ClickFocus);
        b->setMinimumHeight(34);
        connect(b, &QPushButton::clicked, this, [this, &d] {
            try {
                d.accion(*this);
            } catch (const std::exception &e) {
                error_general(e);
            }
        });
        teclas->addWidget(b);
    }
    teclas->addStretch(1);
    medio->addLayout(teclas);
    return medio;
}

// Totals: the VAT bases, the sums, the discount, the total, payment and change.
QHBoxLayout *frmTicketVentas::construye_pie(bool iva)
{
    const QString impuesto1 = con_defecto(QStringLiteral("Opciones"), "TextoImpuesto1", "IVA");
    const QString impuesto2 = con_defecto(QStringLiteral("Opciones"), "TextoImpuesto2", "RE");
    auto *pie = new QHBoxLayout;
    gridBases = new QTableWidget(1, 5, this);
    gridBases->setObjectName(QStringLiteral("gridBases"));
    // A new VAT rate adds a row: the heading is not measured again for it.
    auto *cabecera = new ventanas_documento::CabeceraRejilla(gridBases);
    cabecera->setHighlightSections(gridBases->horizontalHeader()->highlightSections());
    gridBases->setHorizontalHeader(cabecera);
    gridBases->setHorizontalHeaderLabels({QStringLiteral("B. Imponible"), QStringLiteral("%") + impuesto1,
                                          QStringLiteral("Importe"), QStringLiteral("%") + impuesto2, QStringLiteral("Importe")});
    const int anchos[] = {1000, 450, 725, 400, 725};
    int ancho_bases = 0;
    for (int c = 0; c < 5; ++c) {
        gridBases->setColumnWidth(c, std::max(anchos[c] / 15, gridBases->fontMetrics().horizontalAdvance(
                                                                      gridBases->horizontalHeaderItem(c)->text()) + 14));
        ancho_bases += gridBases->columnWidth(c);
    }
    // The five columns fit without a horizontal scroll bar.
    gridBases->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridBases->verticalHeader()->setVisible(false);
    gridBases->verticalHeader()->setDefaultSectionSize(gridBases->fontMetrics().height() + 4);
    gridBases->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridBases->setItemDelegate(new ventanas_documento::PintorCeldas(gridBases));
    gridBases->setFocusPolicy(Qt::NoFocus);
    gridBases->setMaximumHeight(110);
    gridBases->setMinimumWidth(ancho_bases + 2 * gridBases->frameWidth() + 20);
    pie->addWidget(gridBases);

    auto *sumas = new QGridLayout;
    for (const Suma &s : Sumas) {
        auto *l = new QLabel(QString::fromUtf8(s.texto));
        sumas->addWidget(l, s.fila, s.columna);
        if (s.importe == 0) {
            auto *dto = new QHBoxLayout;
            dto->addWidget(caja(20, 50, 14, Qt::AlignRight));
            dto->addWidget(caja(21, 70, 14, Qt::AlignRight));
            sumas->addLayout(dto, s.fila, s.columna + 1);
            continue;
        }
        QLabel *cifra = importe(s.importe);
        sumas->addWidget(new Soporte(cifra, this), s.fila, s.columna + 1);
        if (s.solo_con_iva) {
            l->setVisible(iva);
            cifra->setVisible(iva);
        }
    }
    pie->addLayout(sumas);

    auto *pago = new QGridLayout;
    auto *ltotal = new QLabel(QStringLiteral("TOTAL:"));
    QFont ft = ltotal->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 3);
    ltotal->setFont(ft);
    pago->addWidget(ltotal, 0, 0);
    pago->addWidget(new Soporte(importe(8), this), 0, 1);
    etiImportes(8)->setFont(ft);
    otra_moneda(pago, 0, 8);
    comFormaPago = new QComboBox(this);
    comFormaPago->setObjectName(QStringLiteral("comFormaPago"));
    connect(comFormaPago, &QComboBox::activated, this, [this] { marca_modificado(); });
    pago->addWidget(new QLabel(QStringLiteral("Forma de Pago:")), 1, 0);
    pago->addWidget(comFormaPago, 1, 1);
    pago->addWidget(new QLabel(QStringLiteral("Entrega:")), 2, 0);
    pago->addWidget(caja(22, 80, 14, Qt::AlignRight), 2, 1);
    bdCampo(22)->setProperty("Tag", QStringLiteral("ULTIMO"));
    otra_moneda(pago, 2, 22);
    pago->addWidget(new QLabel(QStringLiteral("Cambio:")), 3, 0);
    pago->addWidget(new Soporte(importe(9), this), 3, 1);
    otra_moneda(pago, 3, 9);
    if (iva) {
        etiEuro(22)->setVisible(false);
        etiEuro(9)->setVisible(false);
    }
    pie->addLayout(pago);
    pie->addStretch(1);
    return pie;
}

// ---- load, activation, closing ----

void frmTicketVentas::showEvent(QShowEvent *e)
{
    if (!m_cargado) {
        const QSize tam = sizeHint().expandedTo(QSize(1000, 660));
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->resize(tam + (sub->size() - size()).expandedTo(QSize(0, 0)));
        else
            resize(tam);
    }
    Ventana::showEvent(e);
    if (m_cargado)
        return;
    m_cargado = true;
    carga();
    programa_activacion(this, m_activado, [this] { activa(); });
}

void frmTicketVentas::inicializa_ticket()
{
    comFormaPago->clear();
    comFormaPago->addItems({QStringLiteral("Efectivo"), QStringLiteral("Tarjeta")});
    comFormaPago->setCurrentIndex(0);
    setWindowTitle(NombreDocumento);
    TextoModificado = QStringLiteral("El ") + Singular + QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    ClienteCuenta = 0;
    // The ticket customer's terms; a missing one prices from "PVP 1" without a discount row.
    const auto c = documentos::lee_tercero(*bd(), documentos::tipo_documento(TicketsDeVenta), G.ClienteTickets);
    TablaDescuentoCliente = c ? c->terminos.tabla_descuento : 0;
    ImpuestosCliente = c ? c->terminos.impuestos : QStringLiteral("I");
    TarifaCliente = c ? c->terminos.tarifa : 1;
    NombreMonedaSecundaria = con_defecto(QStringLiteral("Opciones"), "TextoMonedaSecundaria", "Pesetas");
    NombreMonedaPrincipal = con_defecto(QStringLiteral("Opciones"), "TextoMonedaPrincipal", "Euros");
    VisorActivo = opcion_tpv("ActivarVisor") == QLatin1String("Si");
    if (VisorActivo) {
        try {
            visor_inicializa();
        } catch (const std::exception &e) {
            // A display that does not answer is reported once; the window works without it.
            VisorActivo = false;
            error_general(e);
        }
    }
}

void frmTicketVentas::carga()
{
    try {
        Cargado = true;
        FinalizarAlSalir = AltaRapidaPendiente = BuscandoArticulo = false;
        TarifaCliente = 1;
        TablaDescuentoCliente = 0;
        ImpuestosCliente = QStringLiteral("I");
        inicializa_ticket();
        llena_menu_impresion();
        gridArticulos->EntradaConfirmada = false;
        quita_punteros_espera();
        const std::optional<qint32> ultimo = m_doc.ultimo_numero(*bd());
        HayTickets = ultimo.has_value();
        carga_ticket(ultimo.value_or(0));
    } catch (const std::exception &e) {
        Cargado = false;
        quita_punteros_espera();
        error_general(e);
    }
}

void frmTicketVentas::llena_menu_impresion()
{
    menuImprimir->clear();
    m_formatos.clear();
    for (const impresion::EntradaFormato &f : impresion::formatos_de_tipo(*bd(), NombreDocumento))
        m_formatos << f.texto();
    const QString defecto = opcion_tpv("FormatoImpresora1");
    if (!defecto.isEmpty() && defecto.contains(QLatin1Char('-'))) {
        const qint32 codigo = codigo_antes_guion(defecto);
        for (const QString &t : QStringList(m_formatos))
            if (codigo_antes_guion(t) == codigo) {
                m_formatos.prepend(t);
                break;
            }
    }
    for (const QString &t : m_formatos)
        menuImprimir->addAction(t, this, [this, t] {
            try {
                imprimir(t);
            } catch (const std::exception &e) {
                error_general(e);
            }
        });
}

void frmTicketVentas::activa()
{
    m_activado = true;
    const auto cierra = [this] {
        m_cerrando = true;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    };
    try {
        if (!empieza_activacion(*this, Cargado, cierra, [this](int caja) {
                if (QWidget *w = bdCampo(caja))
                    w->setFocus();
            }))
            return;
        // The ticket asked for by the opener is shown once; later activations keep what was typed.
        if (!CodigoBusqueda.isEmpty()) {
            PrimeraVez = false;
            muestra_codigo_busqueda(*this, [this](const QString &codigo) {
                const qint32 n = a_largo(codigo);
                if (!m_doc.existe(*bd(), n))
                    return false;
                carga_ticket(n);
                QApplication::processEvents();
                gridArticulos->situa(m_modelo->rowCount() - 1, 0);
                gridArticulos->setFocus();
                return true;
            }, QStringLiteral("el ") + Singular, QStringLiteral("número"));
        } else if (PrimeraVez) {
            nuevo_ticket();
        }
        if (AltaRapidaPendiente) {
            AltaRapidaPendiente = false;
            QApplication::processEvents();
            gridArticulos->situa(gridArticulos->fila(), 0);
            gridArticulos->setFocus();
            gridArticulos->situa_editor(32);
        }
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmTicketVentas::closeEvent(QCloseEvent *e)
{
    // The close box asks as the exit command does.
    if (!m_cerrando && Cargado && pregunta_guardar()) {
        e->ignore();
        return;
    }
    if (!m_cerrando && VisorActivo)
        visor(QStringLiteral(" "), QStringLiteral(" "));
    m_cerrando = true;
    Ventana::closeEvent(e);
}

// ---- the frame's routines ----

void frmTicketVentas::nuevo_ticket()
{
    if (Añadiendo)
        return;
    if (pregunta_guardar())
        return;
    if (!HayTickets)
        habilita_todo();
    QString serie = bdCampo(24)->text();
    if (serie.isEmpty())
        serie = QString::number(QDate::currentDate().year() % 100).rightJustified(2, QLatin1Char('0'));
    limpia_documento();
    m_llenando = true;
    bdCampo(24)->setText(serie);
    Añadiendo = true;
    bdCampo(24)->setEnabled(true);
    bdCampo(0)->setEnabled(true);
    activa_botones(toolFichero, 2, true);
    TarifaCliente = 1;
    CabeceraImpresa = false;
    termina_impresion_inmediata();
    TablaDescuentoCliente = 0;
    const qint32 s = a_largo(serie);
    m_doc.nuevo_documento(*bd(), s);
    bdCampo(0)->setText(QStringLiteral("%1").arg(documentos::contador_de(m_doc.numero()), 5, 10, QLatin1Char('0')));
    etiNombre(1)->setText(G.MonedaPrincipal == 1 ? NombreMonedaSecundaria : NombreMonedaPrincipal);
    muestra_monedas();
    // The last employee is that of the company whose ticket stored it.
    const QString de_empresa = settings::read(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleadoEmpresa"));
    QString empleado = de_empresa.isEmpty() || de_empresa.compare(G.FicheroEmpresa, Qt::CaseInsensitive) == 0
                           ? settings::read(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleado"))
                           : QString();
    if (empleado.isEmpty()) {
        const QVariant u = bd()->scalar(QStringLiteral("SELECT MAX(\"Codigo\") FROM \"Empleados\""));
        empleado = u.isNull() ? QString() : formatea(u);
    }
    bdCampo(4)->setText(empleado);
    etiNombre(4)->setText(busca_campo(QStringLiteral("Empleados"), a_largo(empleado), QStringLiteral("Nombre"), false, true));
    etiNombre(5)->setText(Abierto);
    etiNombre(6)->setText(formatea(QVariant(QDate::currentDate())));
    etiNombre(7)->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    etiNombre(8)->setText(busca_campo(QStringLiteral("Cajas"), qint32(CajaActual), QStringLiteral("Nombre"), true, true));
    etiNombre(9)->setText(busca_campo(QStringLiteral("Clientes"), G.ClienteTickets, QStringLiteral("Razon Social"), true, true));
    etiNombre(0)->setText(QStringLiteral("Gracias"));
    etiNombre(2)->setText(QStringLiteral("Siguiente cliente"));
    m_modelo->refresca();
    m_llenando = false;
    visor(etiNombre(0)->text(), etiNombre(2)->text());
    gridArticulos->EntradaConfirmada = false;
    gridArticulos->situa(0, 0);
    if (G.TicketsRapidos)
        gridArticulos->setFocus();
    else
        bdCampo(4)->setFocus();
}

bool frmTicketVentas::pregunta_guardar()
{
    if (!Añadiendo && !Modificando)
        return false;
    // A new ticket without a line holds nothing to save: nothing to ask.
    if (Añadiendo && std::all_of(m_doc.lineas().begin(), m_doc.lineas().end(), vacia))
        return false;
    const int r = mensaje(TextoModificado, Icono::Pregunta, Botones::SiNoCancelar, windowTitle());
    if (r == Si) {
        const QString antes = etiNombre(5)->text();
        etiNombre(5)->setText(Cerrado);
        // A refused save keeps the ticket and its edits, as Cancel does.
        if (!guarda_ticket()) {
            etiNombre(5)->setText(antes);
            return true;
        }
        Añadiendo = Modificando = false;
        return false;
    }
    if (r == No) {
        // The edits are dropped: the window shows the stored ticket again, so that a ticket never
        // stored cannot later be saved over the one the window stood on.
        const qint32 n = m_doc.nuevo() ? MarcadorTicket : m_doc.numero();
        Añadiendo = Modificando = false;
        carga_ticket(HayTickets ? n : 0);
        return false;
    }
    return true;
}

void frmTicketVentas::limpia_documento()
{
    const bool antes = m_llenando;
    m_llenando = true;
    for (QLineEdit *e : std::as_const(m_cajas))
        e->clear();
    for (QLabel *l : std::as_const(m_nombres))
        l->clear();
    for (QLabel *l : std::as_const(m_euros))
        l->clear();
    comFormaPago->setCurrentIndex(0);
    chkCuenta->setChecked(false);
    m_doc.pon_lineas({});
    m_modelo->refresca();
    gridArticulos->situa(0, 0);
    limpia_bases();
    for (QLabel *l : std::as_const(m_importes))
        l->clear();
    m_llenando = antes;
}

void frmTicketVentas::limpia_bases()
{
    gridBases->clearContents();
    gridBases->setRowCount(1);
}

void frmTicketVentas::habilita_todo(bool si)
{
    for (QAction *a : toolFichero->actions())
        a->setEnabled(si);
    for (QLineEdit *e : std::as_const(m_cajas))
        e->setEnabled(si);
    for (QLabel *l : std::as_const(m_nombres))
        l->setEnabled(si);
    for (QWidget *w : std::initializer_list<QWidget *>{btnBuscar4, btnBuscar50, chkCuenta, gridArticulos, gridBases,
                                                       btnArtNuevo, btnArtEliminar, btnArtRepetir, btnArtAbonar})
        w->setEnabled(si);
}

void frmTicketVentas::marca_modificado()
{
    if (m_llenando || Modificando || Añadiendo)
        return;
    Modificando = true;
    bdCampo(24)->setEnabled(false);
    bdCampo(0)->setEnabled(false);
    activa_botones(toolFichero, 2, true);
}

bool frmTicketVentas::estado_cerrado() const
{
    return etiNombre(5)->text() == Cerrado;
}

// With two currencies, the picture of the other one beside the total, and beside the tendered
// amount and the change when those show their other-currency figure.
void frmTicketVentas::muestra_monedas()
{
    const bool iva = opcion_tpv("MostrarIVA") == QLatin1String("Si");
    const bool euro = en_secundaria();
    for (int i : {8, 22, 9}) {
        const bool visible = G.MonedaDual && (i == 8 || !iva);
        picEuro(i)->setVisible(visible && euro);
        picPts(i)->setVisible(visible && !euro);
    }
}

QString frmTicketVentas::en_otra_moneda(float importe) const
{
    const bool secundaria = en_secundaria();
    return fmt(convierte_moneda(importe, secundaria ? 1 : 2, secundaria ? 2 : 1), secundaria ? 2 : 1);
}

bool frmTicketVentas::en_secundaria() const
{
    return etiNombre(1)->text() == NombreMonedaSecundaria;
}

QString frmTicketVentas::sufijo() const
{
    return en_secundaria() ? QStringLiteral(" pts.") : QStringLiteral(" eu.");
}

qint32 frmTicketVentas::cliente_ticket() const
{
    const QString t = etiNombre(9)->text();
    return t.contains(QLatin1Char('-')) && !t.startsWith(QLatin1Char('-')) ? codigo_antes_guion(t) : 0;
}

void frmTicketVentas::visor(const QString &l1, const QString &l2)
{
    if (!VisorActivo)
        return;
    try {
        visor_muestra_texto(l1, 1);
        visor_muestra_texto(l2, 2);
    } catch (const std::exception &) {
        // The display failing mid-sale stops nothing.
    }
}

// ---- records ----

void frmTicketVentas::carga_ticket(qint32 numero)
{
    const bool antes = m_llenando;
    m_llenando = true;
    if (!HayTickets || numero == 0 || !m_doc.existe(*bd(), numero)) {
        limpia_documento();
        m_doc.limpia();
        m_modelo->refresca();
        inhabilita_todo();
        Modificando = Añadiendo = false;
        activa_botones(toolFichero, 1, true);
        m_llenando = antes;
        return;
    }
    limpia_documento();
    m_doc.carga(*bd(), numero);
    TarifaCliente = 1;
    const QString n = QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0'));
    bdCampo(24)->setText(n.left(2));
    bdCampo(0)->setText(n.right(5));
    const auto v = [this](const char *c) { return m_doc.valor(QString::fromUtf8(c)); };
    etiNombre(1)->setText(v("Moneda").toInt() == 1 ? NombreMonedaSecundaria : NombreMonedaPrincipal);
    muestra_monedas();
    bdCampo(4)->setText(formatea(v("Empleado")));
    etiNombre(4)->setText(busca_campo(QStringLiteral("Empleados"), v("Empleado"), QStringLiteral("Nombre"), false, true));
    bdCampo(50)->setText(v("Maquina").toString());
    // No machine is no code: nothing beside the box.
    etiNombre(50)->setText(v("Maquina").toString().isEmpty()
                               ? QString()
                               : busca_campo(QStringLiteral("Maquinas"), v("Maquina"), QStringLiteral("Marca"), false, true));
    etiNombre(5)->setText(v("Aplazado").toBool() ? Aplazado : Cerrado);
    etiNombre(6)->setText(formatea(v("Fecha")));
    etiNombre(7)->setText(v("Hora").toDateTime().time().toString(QStringLiteral("HH:mm:ss")));
    etiNombre(8)->setText(busca_campo(QStringLiteral("Cajas"), v("Caja"), QStringLiteral("Nombre"), true, true));
    etiNombre(9)->setText(busca_campo(QStringLiteral("Clientes"), v("Cliente"), QStringLiteral("Razon Social"), true, true));
    // The stored customer's tariff prices the lines added now; its discount row and regime stay.
    if (const auto c = documentos::lee_tercero(*bd(), documentos::tipo_documento(TicketsDeVenta), v("Cliente").toInt()))
        TarifaCliente = c->terminos.tarifa;
    chkCuenta->setChecked(v("Cuenta").toBool());
    bdCampo(20)->setText(formatea(QVariant(double(v("Descuento PP").toFloat())), 4));
    m_modelo->refresca();
    if (!(m_doc.cuenta_lineas() == 1 && vacia(m_doc.linea(0))))
        calcula_totales();
    comFormaPago->setCurrentIndex(std::max(0, comFormaPago->findText(v("Forma de Pago").toString())));
    bdCampo(22)->setText(fmt(v("Entrega").toFloat(), 5));
    calcula_cambio();
    gridArticulos->situa(0, 0);
    MarcadorTicket = numero;
    Modificando = Añadiendo = false;
    bdCampo(24)->setEnabled(false);
    bdCampo(0)->setEnabled(false);
    activa_botones(toolFichero, 2, false);
    if (etiNombre(5)->text() == Aplazado && !PrimeraVez) {
        Modificando = true;
        activa_botones(toolFichero, 2, true);
        gridArticulos->situa(m_modelo->rowCount() - 1, 0);
    }
    m_llenando = antes;
}

bool frmTicketVentas::guarda_ticket()
{
    const QString titulo = windowTitle();
    if (Añadiendo) {
        if (campo_obligatorio(bdCampo(24), m_titulos.value(0), titulo) || campo_obligatorio(bdCampo(0), m_titulos.value(0), titulo))
            return false;
    }
    if (campo_obligatorio(bdCampo(4), m_titulos.value(4), titulo))
        return false;
    if (!Añadiendo && !Modificando)
        return true;
    const std::vector<LineaDocumento> antes = m_doc.lineas();
    const bool nuevo = Añadiendo;
    try {
        if (nuevo)
            m_doc.pon_numero(documentos::numero_de_textos(bdCampo(24)->text(), bdCampo(0)->text()), true);
        const QDateTime ahora = QDateTime::currentDateTime();
        m_doc.pon_valor(QStringLiteral("Fecha"), ahora.date());
        m_doc.pon_valor(QStringLiteral("Hora"), QDateTime(QDate(1899, 12, 30), QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second())));
        m_doc.pon_valor(QStringLiteral("Cliente"), cliente_ticket());
        m_doc.pon_valor(QStringLiteral("Caja"), qint32(CajaActual));
        m_doc.pon_valor(QStringLiteral("Empleado"), a_largo(bdCampo(4)->text()));
        m_doc.pon_valor(QStringLiteral("Maquina"), bdCampo(50)->text());
        m_doc.pon_valor(QStringLiteral("Cuenta"), chkCuenta->isChecked());
        m_doc.pon_valor(QStringLiteral("Forma de Pago"), comFormaPago->currentText());
        m_doc.pon_valor(QStringLiteral("Entrega"), a_simple(bdCampo(22)->text()));
        m_doc.pon_valor(QStringLiteral("Observaciones"), QString());
        m_doc.pon_valor(QStringLiteral("Descuento PP"), a_simple(bdCampo(20)->text()));
        m_doc.pon_valor(QStringLiteral("Aplazado"), etiNombre(5)->text() == Aplazado);
        // Rows with neither article nor description are not stored.
        std::vector<LineaDocumento> guardar;
        for (const LineaDocumento &l : antes)
            if (!vacia(l))
                guardar.push_back(l);
        m_doc.pon_lineas(guardar);
        if (m_doc.lineas().size() == 1 && vacia(m_doc.linea(0)))
            m_doc.pon_lineas({});
        const documentos::Rechazo r = m_doc.guarda(*bd());
        if (r) {
            m_doc.pon_lineas(antes);
            mensaje(r.mensaje, Icono::Informacion, Botones::Aceptar, titulo);
            return false;
        }
    } catch (const std::exception &e) {
        m_doc.pon_lineas(antes);
        error_general(e);
        return false;
    }
    ClienteCuenta = 0;
    settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleado"), bdCampo(4)->text());
    settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleadoEmpresa"), G.FicheroEmpresa);
    HayTickets = true;
    if (nuevo)
        PrimeraVez = false;
    Añadiendo = Modificando = false;
    carga_ticket(m_doc.numero());
    if (!m_doc.aviso_numero().isEmpty())
        mensaje(m_doc.aviso_numero(), Icono::Informacion, Botones::Aceptar, titulo);
    return true;
}

void frmTicketVentas::cancelar()
{
    if (Añadiendo) {
        Añadiendo = false;
        if (!HayTickets) {
            carga_ticket(0);
            return;
        }
        carga_ticket(MarcadorTicket);
    } else if (Modificando) {
        Modificando = false;
        carga_ticket(m_doc.numero());
    }
}

void frmTicketVentas::elimina_ticket()
{
    if (Añadiendo || m_doc.numero() == 0)
        return;
    const QString titulo = windowTitle();
    // The deletion password is asked at every deletion.
    if (!shell::comprueba_acceso(2, titulo, false))
        return;
    const qint32 numero = m_doc.numero();
    const QString factura = ticket_en_factura(*bd(), numero);
    if (!factura.isEmpty()) {
        mensaje(factura, Icono::Informacion, Botones::Aceptar, titulo);
        return;
    }
    if (mensaje(QStringLiteral("Confirma la eliminación  del ") + Singular + QLatin1Char('\n') + QStringLiteral(" nº ") +
                    bdCampo(24)->text() + QStringLiteral("/") + bdCampo(0)->text() + QStringLiteral(" de fecha ") +
                    etiNombre(6)->text(),
                Icono::Pregunta, Botones::SiNo, titulo) != Si)
        return;
    m_doc.elimina(*bd());
    std::optional<qint32> otro = m_doc.numero_vecino(*bd(), documentos::Documento::Lado::Anterior, numero);
    if (!otro)
        otro = m_doc.numero_vecino(*bd(), documentos::Documento::Lado::Siguiente, numero);
    HayTickets = otro.has_value();
    carga_ticket(otro.value_or(0));
}

// ---- header boxes ----

void frmTicketVentas::cambia_caja(int i)
{
    if (m_llenando)
        return;
    if (i == 22) {
        etiEuro(22)->setText(en_otra_moneda(a_simple(bdCampo(22)->text())));
    }
    marca_modificado();
}

void frmTicketVentas::entra_caja(int i)
{
    m_texto_entrada = bdCampo(i)->text();
    if (i == 4)
        pon_pista(QStringLiteral("  F4 Buscar Empleados   F7 Aplazar Ticket   F12 Terminar Ticket "));
    else if (i == 50)
        pon_pista(QStringLiteral("  F4 Buscar Maquinas   F7 Aplazar Ticket   F12 Terminar Ticket "));
    else if (i == 22)
        pon_pista(QStringLiteral("  F9 Entrega en ") + (en_secundaria() ? NombreMonedaPrincipal : NombreMonedaSecundaria));
    bdCampo(i)->selectAll();
}

void frmTicketVentas::sale_caja(int i)
{
    QLineEdit *e = bdCampo(i);
    const auto paso = [](auto f) {
        try {
            f();
        } catch (const std::exception &) {
            // Leaving a box skips a failing step.
        }
    };
    switch (i) {
    case 24:
        // Only a series typed anew renumbers the ticket.
        if (Añadiendo && e->text() != m_texto_entrada)
            paso([&] {
                const qint32 s = a_largo(e->text());
                bdCampo(0)->setText(QStringLiteral("%1").arg(m_doc.proximo_contador(*bd(), s), 5, 10,
                                                             QLatin1Char('0')));
                e->setText(QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0')));
            });
        break;
    case 0:
        if (e->text() == m_texto_entrada && !BuscandoArticulo)
            break;
        paso([&] {
            e->setText(QStringLiteral("%1").arg(a_largo(e->text()), 5, 10, QLatin1Char('0')));
            if (BuscandoArticulo) {
                BuscandoArticulo = false;
                return;
            }
            const qint32 n = documentos::numero_de_textos(bdCampo(24)->text(), e->text());
            if (Añadiendo && m_doc.existe(*bd(), n)) {
                Añadiendo = false;
                carga_ticket(n);
            }
        });
        break;
    case 4:
        paso([&] { valida_codigo(e, etiNombre(4), QStringLiteral("Empleados"), QStringLiteral("Nombre")); });
        pon_pista(QString());
        limpia_mensaje();
        gridArticulos->situa(gridArticulos->fila(), 0);
        break;
    case 50:
        paso([&] { valida_codigo(e, etiNombre(50), QStringLiteral("Maquinas"), QStringLiteral("Marca")); });
        pon_pista(QString());
        limpia_mensaje();
        gridArticulos->situa(gridArticulos->fila(), 0);
        break;
    case 20:
        paso([&] {
            if (!e->text().isEmpty())
                e->setText(fmt(a_simple(e->text()), 4));
            calcula_totales();
            muestra_total();
        });
        break;
    case 21:
        paso([&] {
            const int k = en_secundaria() ? 1 : 2;
            if (!e->text().isEmpty())
                e->setText(fmt(a_simple(e->text()), k));
            const float base = a_simple(etiImportes(1)->text()) - a_simple(etiImportes(2)->text());
            if (base != 0)
                bdCampo(20)->setText(fmt(a_simple(e->text()) * 100.0f / base, 4));
            calcula_totales();
            muestra_total();
        });
        break;
    case 22:
        paso([&] {
            if (!e->text().isEmpty())
                e->setText(fmt(a_simple(e->text()), kind()));
            pon_pista(QString());
            calcula_cambio();
        });
        if (FinalizarAlSalir) {
            FinalizarAlSalir = false;
            QTimer::singleShot(0, this, [this] {
                try {
                    finaliza_ticket(false);
                } catch (const std::exception &) {
                }
            });
        }
        break;
    default:
        break;
    }
}

void frmTicketVentas::pon_pista(const QString &texto)
{
    PanelTicket->setText(texto);
}

void frmTicketVentas::pista_rejilla()
{
    switch (gridArticulos->columna()) {
    case ColArticulo:
        pon_pista(QStringLiteral("  F4 Buscar Artículo   F9 Cantidad   F7 Aplazar Ticket   F12 Terminar Ticket "));
        break;
    case ColPrecio:
        pon_pista(QStringLiteral("  F4 Buscar Tarifa   F7 Aplazar Ticket   F12 Terminar Ticket "));
        break;
    case ColDescuento:
        pon_pista(QStringLiteral("  F4 Buscar Descuentos   F7 Aplazar Ticket   F12 Terminar Ticket "));
        break;
    default:
        pon_pista(QStringLiteral("  F7 Aplazar Ticket   F12 Terminar Ticket "));
        break;
    }
}

// ---- keyboard ----

bool frmTicketVentas::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!w)
        return Ventana::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        // Each key once, at the control that has it.
        QWidget *foco = QApplication::focusWidget();
        if (w == foco || (!foco && w == this)) {
            try {
                if (tecla(w, static_cast<QKeyEvent *>(e)))
                    return true;
            } catch (const std::exception &ex) {
                error_general(ex);
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        auto *f = static_cast<QFocusEvent *>(e);
        const int i = indice_campo(w);
        if (i >= 0 && bdCampo(i) == w) {
            if (e->type() == QEvent::FocusIn)
                entra_caja(i);
            else if (f->reason() != Qt::ActiveWindowFocusReason && f->reason() != Qt::PopupFocusReason && !m_cerrando)
                sale_caja(i);
        } else if (w == gridArticulos && e->type() == QEvent::FocusIn) {
            pista_rejilla();
        }
    }
    return Ventana::eventFilter(o, e);
}

bool frmTicketVentas::tecla(QWidget *w, QKeyEvent *e)
{
    const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = m == Qt::ControlModifier;
    const bool ctrl_mayus = m == (Qt::ControlModifier | Qt::ShiftModifier);
    const int k = e->key();
    const bool en_rejilla = w == gridArticulos || w == gridArticulos->txtEdit;
    if (ctrl) {
        switch (k) {
        case Qt::Key_G: {
            etiNombre(5)->setText(Cerrado);
            guarda_ticket();
            return true;
        }
        case Qt::Key_C: cancelar(); return true;
        case Qt::Key_D: nuevo_ticket(); return true;
        case Qt::Key_M: elimina_ticket(); return true;
        case Qt::Key_Left: anterior(); return true;
        case Qt::Key_Right: siguiente(); return true;
        case Qt::Key_N:
            if (btnArtNuevo->isEnabled()) {
                nuevo_articulo(false);
                return true;
            }
            break;
        case Qt::Key_E:
            if (btnArtEliminar->isEnabled()) {
                eliminar_articulo(0);
                return true;
            }
            break;
        case Qt::Key_B: buscar(); return true;
        case Qt::Key_I: imprimir_rapido(); return true;
        case Qt::Key_S: salir(); return true;
        default: break;
        }
    }
    if (ctrl_mayus && k == Qt::Key_Left) {
        primero();
        return true;
    }
    if (ctrl_mayus && k == Qt::Key_Right) {
        ultimo();
        return true;
    }
    switch (k) {
    case Qt::Key_F2:
        nuevo_ticket();
        return true;
    case Qt::Key_Plus:
        if ((e->modifiers() & Qt::KeypadModifier) && btnArtNuevo->isEnabled()) {
            nuevo_articulo(false);
            return true;
        }
        break;
    case Qt::Key_F5: {
        bool hecho = false;
        if (btnArtNuevo->isEnabled()) {
            nuevo_articulo(false);
            hecho = true;
        }
        if (ctrl) {
            cambia_cliente();
            hecho = true;
        }
        if (hecho)
            return true;
        break;
    }
    case Qt::Key_F11:
        if (btnArtEliminar->isEnabled()) {
            eliminar_articulo(0);
            return true;
        }
        break;
    case Qt::Key_F3:
        if (btnArtRepetir->isEnabled()) {
            repite_articulo();
            return true;
        }
        break;
    case Qt::Key_F10:
        if (btnArtAbonar->isEnabled()) {
            abona_articulo();
            return true;
        }
        break;
    case Qt::Key_F4:
        if (w == bdCampo(4) || w == bdCampo(50)) {
            (w == bdCampo(4) ? btnBuscar4 : btnBuscar50)->click();
            return true;
        }
        break;
    case Qt::Key_F9:
        if (w == bdCampo(22)) {
            entrega_otra_moneda();
            return true;
        }
        if (en_rejilla && (w == gridArticulos->txtEdit || gridArticulos->columna() == ColArticulo)) {
            if (w == gridArticulos)
                gridArticulos->situa_editor(32);
            pide_cantidad();
            return true;
        }
        break;
    case Qt::Key_F7:
        aplaza_ticket();
        return true;
    case Qt::Key_F6:
        ver_aplazados();
        return true;
    case Qt::Key_F8:
        if (ctrl)
            abona_ticket();
        else
            abre_cajon_avisando();
        return true;
    case Qt::Key_F12:
        // A code being typed stays in its cell as typed, as leaving the cell leaves it.
        if (gridArticulos->editando())
            gridArticulos->acepta_editor();
        muestra_total();
        if (G.TicketsRapidos)
            bdCampo(22)->setFocus();
        else
            bdCampo(20)->setFocus();
        return true;
    default:
        break;
    }
    return tecla_pulsada(w, e);
}

bool frmTicketVentas::tecla_pulsada(QWidget *w, QKeyEvent *e)
{
    const int k = e->key();
    const bool en_rejilla = w == gridArticulos || w == gridArticulos->txtEdit;
    // The check box takes no text: a character typed on it is the first of the line's code, next in
    // the order, so that no key typed ahead is lost.
    if (w == chkCuenta && !e->text().isEmpty() && e->text().at(0).isPrint() && k != Qt::Key_Space &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && gridArticulos->isEnabled()) {
        gridArticulos->setFocus();
        QKeyEvent copia(e->type(), k, e->modifiers(), e->text(), e->isAutoRepeat(), e->count());
        QCoreApplication::sendEvent(gridArticulos, &copia);
        return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !(e->modifiers() & Qt::ControlModifier)) {
        if (w == bdCampo(22)) {
            if (etiNombre(5)->text() == Aplazado || Añadiendo || Modificando)
                FinalizarAlSalir = true;
            else
                return true;
        }
        // Enter on the amount and VAT columns goes to the new-line button.
        if (w == gridArticulos && (gridArticulos->columna() == ColImporte || gridArticulos->columna() == ColIVA)) {
            btnArtNuevo->setFocus();
            return true;
        }
        if (en_rejilla)
            return false;
        if (w == btnArtNuevo) {
            btnArtNuevo->click();
            return true;
        }
        focusNextChild();
        return true;
    }
    if (k == Qt::Key_Escape) {
        if (w == bdCampo(24)) {
            cancelar();
            return true;
        }
        if (w == gridArticulos->txtEdit)
            return false;
        focusPreviousChild();
        return true;
    }
    return false;
}

// ---- line grid ----

void frmTicketVentas::pon_linea(int fila, const LineaDocumento &l)
{
    if (fila == m_fila_cantidad)
        m_fila_cantidad = -1;
    m_doc.pon_linea(fila, l);
    m_modelo->refresca_fila(fila);
}

void frmTicketVentas::confirma_celda(int fila, int columna, const QString &texto, bool confirmada)
{
    LineaDocumento l = m_doc.linea(fila);
    switch (columna) {
    case ColArticulo: {
        l.articulo = texto;
        pon_linea(fila, l);
        gridArticulos->situa(fila, ColArticulo);
        QString codigo = texto;
        if (opcion_tpv("UsarRefProveedor") == QLatin1String("Si")) {
            codigo = codigo_articulo(codigo);
            if (codigo != texto) {
                l.articulo = codigo;
                pon_linea(fila, l);
            }
        }
        gridArticulos->EntradaConfirmada = confirmada;
        if (busca_articulo(codigo)) {
            calcula_totales();
            if (!Articulo.preguntar_precio)
                nuevo_articulo(true);
        }
        gridArticulos->SinAvance = true;
        return;
    }
    case ColDescripcion:
        ventanas_documento::ModeloLineas::pon_texto(l, CampoLinea::Descripcion, texto);
        pon_linea(fila, l);
        return;
    case ColCantidad:
        ventanas_documento::ModeloLineas::pon_texto(l, CampoLinea::Cantidad, texto);
        pon_linea(fila, l);
        busca_stock(texto);
        calcula_totales();
        return;
    case ColPrecio:
        ventanas_documento::ModeloLineas::pon_texto(l, CampoLinea::Precio, texto);
        pon_linea(fila, l);
        calcula_totales();
        return;
    case ColDescuento:
        ventanas_documento::ModeloLineas::pon_texto(l, CampoLinea::Descuento, texto);
        pon_linea(fila, l);
        calcula_totales();
        return;
    case ColIVA:
        ventanas_documento::ModeloLineas::pon_texto(l, CampoLinea::IVA, texto);
        pon_linea(fila, l);
        calcula_totales();
        return;
    default:
        return;
    }
}

bool frmTicketVentas::busca_articulo(const QString &codigo)
{
    const int fila = gridArticulos->fila();
    if (codigo.isEmpty() || !gridArticulos->EntradaConfirmada) {
        gridArticulos->situa(fila, ColArticulo);
        return false;
    }
    const CodigoLeido r = lee_codigo(*bd(), codigo, AjustesBascula::lee());
    LineaDocumento l = m_doc.linea(fila);
    if (!r.existe) {
        const float q = l.cantidad;
        l = LineaDocumento();
        l.cantidad = q;
        l.trabajo = false;
        pon_linea(fila, l);
        Articulo = EstadoArticulo();
        QApplication::beep();
        // Quick add of the article.
        if (!existe_registro(QStringLiteral("Articulos"), r.referencia) && !r.referencia.isEmpty() &&
            mensaje(QStringLiteral("El artículo con referencia ") + r.referencia + QStringLiteral(" no existe.") + QLatin1Char('\n') +
                        QStringLiteral("¿Desea darlo de alta?"),
                    Icono::Pregunta, Botones::SiNo, QStringLiteral("Artículos")) == Si) {
            l.articulo = r.referencia;
            pon_linea(fila, l);
            AltaRapidaPendiente = true;
            if (ventana_registrada(QStringLiteral("frmArticulos")))
                if (Ventana *v = crea_ventana(QStringLiteral("frmArticulos"))) {
                    v->AltaRapida = r.referencia;
                    muestra_ventana(v);
                }
            return false;
        }
        gridArticulos->situa(fila, ColArticulo);
        gridArticulos->setFocus();
        return false;
    }

    // A repeated article adds to its line; a weighed one is a line of its own, at the price its
    // code carries (adding a unit at the earlier line's price would charge another weight).
    if (opcion_tpv("NoAcumularCantidades") != QLatin1String("Si") && !r.precio_bascula && m_doc.cuenta_lineas() >= 2 &&
        fila == m_doc.cuenta_lineas() - 1) {
        for (int i = 0; i < m_doc.cuenta_lineas() - 1; ++i) {
            LineaDocumento x = m_doc.linea(i);
            if (x.articulo != r.referencia)
                continue;
            const LineaTicket p = precia_linea_ticket(*bd(), r.referencia, 0, {TarifaCliente, TablaDescuentoCliente, ImpuestosCliente},
                                                      QDate::currentDate());
            const float suma = p.estado.minimo_vender != 0 ? p.estado.minimo_vender : 1.0f;
            x.cantidad = redondea_tipo(x.cantidad + suma, 3);
            QString mensaje_oferta;
            db::Cursor c(*bd(), QStringLiteral("SELECT \"Oferta\" FROM \"Articulos\" WHERE \"Referencia\" = ?"), {r.referencia});
            if (c.next())
                if (const auto o = documentos::lee_oferta(*bd(), qint32(c.integer(0))); o && o->vigente(QDate::currentDate())) {
                    if (x.cantidad == float(o->cantidad1))
                        if (const std::optional<float> p = o->por_cantidad(x.precio, x.cantidad))
                            x.precio = redondea_tipo(*p, kind());
                    if (o->mensaje)
                        mensaje_oferta = o->texto_mensaje;
                }
            pon_linea(i, x);
            int escrita = fila;
            if (!mensaje_oferta.isEmpty()) {
                gridArticulos->situa(i, ColArticulo);
                nuevo_articulo(false);
                LineaDocumento men = m_doc.linea(i + 1);
                men.descripcion = mensaje_oferta;
                pon_linea(i + 1, men);
                ++escrita;
            }
            LineaDocumento vacia_ = m_doc.linea(escrita);
            vacia_.articulo.clear();
            pon_linea(escrita, vacia_);
            gridArticulos->situa(escrita, ColArticulo);
            calcula_totales();
            return false;
        }
    }

    const ContextoTicket ctx{TarifaCliente, TablaDescuentoCliente, ImpuestosCliente};
    const LineaTicket p = precia_linea_ticket(*bd(), r.referencia, l.cantidad, ctx, QDate::currentDate(), r.precio_bascula);
    Articulo = p.estado;
    pon_linea(fila, p.linea);
    if (p.aviso_stock) {
        mensaje(QStringLiteral("Stock inferior al mínimo."), Icono::Informacion, Botones::Aceptar, p.titulo_aviso);
        gridArticulos->setFocus();
    }
    if (!p.mensaje_oferta.isEmpty()) {
        gridArticulos->situa(fila, ColArticulo);
        nuevo_articulo(false);
        LineaDocumento men = m_doc.linea(fila + 1);
        men.descripcion = p.mensaje_oferta;
        pon_linea(fila + 1, men);
    }
    etiNombre(0)->setText(p.descripcion);
    const QString precio = fmt(p.linea.precio, kind());
    if (!G.MonedaDual) {
        etiNombre(2)->setText(QStringLiteral("PVP: ") + precio + sufijo());
    } else {
        const QString otra = en_otra_moneda(p.linea.precio);
        etiNombre(2)->setText(precio + sufijo() + QStringLiteral(" (") + otra +
                              (en_secundaria() ? QStringLiteral(" eu.") : QStringLiteral(" pts.")) + QStringLiteral(")"));
    }
    visor(etiNombre(0)->text(), etiNombre(2)->text());
    gridArticulos->situa(fila, Articulo.modificar_descripcion ? ColDescripcion
                               : Articulo.preguntar_precio    ? ColPrecio
                                                              : ColCantidad);
    return true;
}

void frmTicketVentas::busca_stock(const QString &cadena)
{
    const int fila = gridArticulos->fila();
    const float q = a_simple(cadena);
    LineaDocumento l = m_doc.linea(fila);
    if (!l.articulo.isEmpty()) {
        const ComprobacionTicket c = comprueba_cantidad_ticket(*bd(), l.articulo, q, TarifaCliente, l.iva, QDate::currentDate());
        if (!c.existe) {
            Articulo = EstadoArticulo();
        } else {
            Articulo = c.estado;
            if (c.cantidad != q)
                l.cantidad = c.cantidad;
            if (c.precio)
                l.precio = *c.precio;
            pon_linea(fila, l);
            if (c.aviso_stock) {
                mensaje(QStringLiteral("Stock inferior al mínimo."), Icono::Informacion, Botones::Aceptar, c.titulo_aviso);
                gridArticulos->setFocus();
            }
        }
    }
    gridArticulos->situa(fila, ColCantidad);
}

void frmTicketVentas::calcula_totales()
{
    const int k = kind();
    calculos::DocumentoTotales ticket = m_doc.para_totales();
    ticket.descuento_pp = a_simple(bdCampo(20)->text());
    const TotalesTicket t = calcula_totales_ticket(ticket, calculos::reglas_de_la_empresa());
    etiImportes(1)->setText(fmt(t.bruto, k));
    etiImportes(2)->setText(fmt(t.dtos, k));
    pon_cifra(bdCampo(21), fmt(t.importe_dto, k));
    etiImportes(4)->setText(fmt(t.neto, k));
    // The cells are written in place, so only those whose text changed are painted again.
    if (t.bases.empty())
        limpia_bases();
    gridBases->setRowCount(std::max<int>(1, int(t.bases.size())));
    for (int i = 0; i < int(t.bases.size()); ++i) {
        const BaseTicket &b = t.bases[size_t(i)];
        const QString celdas[] = {fmt(b.base, k), formatea(QVariant(b.tipo)), fmt(b.iva, k)};
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem *it = gridBases->item(i, c);
            if (!it) {
                it = new QTableWidgetItem;
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                gridBases->setItem(i, c, it);
            }
            it->setText(celdas[c]);
        }
    }
    etiImportes(5)->setText(fmt(t.base, k));
    etiImportes(6)->setText(fmt(t.iva, k));
    const QString texto_total = fmt(t.total, 5);
    etiImportes(8)->setText(texto_total);
    bdCampo(22)->setText(texto_total);
    // The total as its text reads, read once for the other currency and the change.
    const float total = a_simple(texto_total);
    etiEuro(8)->setText(en_otra_moneda(total));
    const QString entrega = bdCampo(22)->text();
    pon_cambio(total, entrega == texto_total ? total : a_simple(entrega));
}

void frmTicketVentas::calcula_cambio()
{
    pon_cambio(a_simple(etiImportes(8)->text()), a_simple(bdCampo(22)->text()));
}

void frmTicketVentas::pon_cambio(float total, float entrega)
{
    etiImportes(9)->setText(texto_cambio(total, entrega, chkCuenta->isChecked()));
    etiEuro(9)->setText(en_otra_moneda(a_simple(etiImportes(9)->text())));
}

void frmTicketVentas::inserta_fila(int fila)
{
    m_fila_cantidad = -1;
    m_modelo->inserta_fila(fila, [&] { m_doc.inserta_linea(fila, LineaDocumento()); });
}

void frmTicketVentas::nuevo_articulo(bool ultima_linea)
{
    if (gridArticulos->editando())
        gridArticulos->cierra_editor();
    if (estado_cerrado()) {
        gridArticulos->setFocus();
        return;
    }
    const int fila = gridArticulos->fila();
    if (!m_doc.linea(fila).articulo.isEmpty()) {
        comprueba_impresion_inmediata();
        const int nueva = ultima_linea ? m_doc.cuenta_lineas() : fila + 1;
        inserta_fila(nueva);
        gridArticulos->situa(nueva, ColArticulo);
        gridArticulos->EntradaConfirmada = false;
    }
    gridArticulos->setFocus();
}

void frmTicketVentas::eliminar_articulo(int fila)
{
    if (gridArticulos->editando())
        gridArticulos->cierra_editor();
    if (estado_cerrado()) {
        gridArticulos->setFocus();
        return;
    }
    if (fila > 0)
        gridArticulos->situa(fila - 1, ColArticulo);
    m_doc.elimina_linea(gridArticulos->fila());
    m_modelo->refresca();
    gridArticulos->situa(m_doc.cuenta_lineas() - 1, ColArticulo);
    calcula_totales();
    gridArticulos->setFocus();
}

void frmTicketVentas::repite_articulo()
{
    if (gridArticulos->editando())
        gridArticulos->cierra_editor();
    if (estado_cerrado()) {
        gridArticulos->setFocus();
        return;
    }
    const bool abono = m_abonando;
    int r = gridArticulos->fila();
    if (!vacia(m_doc.linea(r))) {
        inserta_fila(r + 1);
        ++r;
    }
    if (r == 0) {
        // Nothing above the empty first line to copy.
        gridArticulos->setFocus();
        return;
    }
    LineaDocumento copia = m_doc.linea(r - 1);
    if (abono)
        copia.cantidad = -std::fabs(redondea_tipo(copia.cantidad, 3));
    pon_linea(r, copia);
    gridArticulos->situa(r, ColArticulo);
    gridArticulos->EntradaConfirmada = false;
    calcula_totales();
    comprueba_impresion_inmediata();
    // The empty line follows the copy, whatever comes after it.
    inserta_fila(r + 1);
    gridArticulos->situa(r + 1, ColArticulo);
    gridArticulos->EntradaConfirmada = false;
    gridArticulos->setFocus();
}

void frmTicketVentas::abona_articulo()
{
    m_abonando = true;
    try {
        repite_articulo();
    } catch (...) {
        m_abonando = false;
        throw;
    }
    m_abonando = false;
}

void frmTicketVentas::comprueba_impresion_inmediata()
{
    if (opcion_tpv("TicketInmediato") != QLatin1String("Si") || m_formatos.isEmpty())
        return;
    const qint32 formato = codigo_antes_guion(m_formatos.first());
    if (!CabeceraImpresa) {
        imprime_cabecera_ticket(*bd(), formato, bdCampo(0)->text(), cliente_ticket(), a_largo(bdCampo(4)->text()));
        CabeceraImpresa = true;
    }
    const int f = gridArticulos->fila();
    imprime_linea_ticket(*bd(), formato, m_modelo->texto(f, ColArticulo), m_modelo->texto(f, ColDescripcion).left(18),
                         m_modelo->texto(f, ColCantidad), m_modelo->texto(f, ColPrecio), m_modelo->texto(f, ColDescuento),
                         m_modelo->texto(f, ColImporte));
    gridArticulos->situa(f, ColArticulo);
}

void frmTicketVentas::f4_rejilla(int fila, int columna)
{
    if (columna == ColArticulo) {
        if (!gridArticulos->editando())
            gridArticulos->situa_editor(32);
        busqueda_articulos();
        return;
    }
    if (columna == ColPrecio || columna == ColDescuento) {
        // Tariff (prices with VAT) or discount picker on the line's article.
        if (!gridArticulos->editando())
            gridArticulos->situa_editor(32);
        const QString texto = gridArticulos->cierra_editor();
        const QString ref = m_doc.linea(fila).articulo;
        ventanas_documento::frmTarifaDescuento d(*bd(), this);
        d.modelo = columna == ColPrecio ? QStringLiteral("1") : QStringLiteral("2");
        d.RefArticulo = ref;
        d.PreciosTickets = true;
        d.CodCliente = cliente_ticket();
        d.exec();
        gridArticulos->situa(fila, columna);
        gridArticulos->situa_editor(32);
        gridArticulos->txtEdit->setText(texto);
        if (!d.Eleccion)
            return;
        if (columna == ColPrecio) {
            etiNombre(2)->setText(QStringLiteral("PVP: ") + fmt(a_simple(d.Resultado2), kind()));
            if (VisorActivo)
                try {
                    visor_muestra_texto(etiNombre(2)->text(), 2);
                } catch (const std::exception &) {
                }
        }
        gridArticulos->txtEdit->setText(d.Resultado2);
    }
}

void frmTicketVentas::busqueda_articulos()
{
    gridArticulos->EntradaConfirmada = false;
    BuscandoArticulo = true;
    frmBuscar b(this);
    b.busca_en(QStringLiteral("Articulos"), QStringLiteral("Referencia"), QStringLiteral("Descripcion"),
               QStringLiteral("Descripcion"), true);
    G.CodigosSeleccionados = QStringList{QString()};
    b.exec();
    if (!b.Eleccion) {
        gridArticulos->setFocus();
        return;
    }
    QStringList codigos;
    for (const QString &c : std::as_const(G.CodigosSeleccionados))
        if (!c.isEmpty())
            codigos << c;
    G.CodigosSeleccionados = QStringList{QString()};
    if (codigos.size() < 2) {
        gridArticulos->txtEdit->setText(b.Resultado1);
        gridArticulos->txtEdit->show();
        gridArticulos->txtEdit->setFocus();
        return;
    }
    gridArticulos->cierra_editor();
    for (int i = 0; i < codigos.size(); ++i) {
        if (i > 0)
            nuevo_articulo(false);
        gridArticulos->EntradaConfirmada = true;
        LineaDocumento l = m_doc.linea(gridArticulos->fila());
        l.articulo = codigos[i];
        pon_linea(gridArticulos->fila(), l);
        gridArticulos->situa(gridArticulos->fila(), ColArticulo);
        busca_articulo(codigos[i]);
        gridArticulos->situa(gridArticulos->fila(), ColArticulo);
    }
    gridArticulos->EntradaConfirmada = false;
    calcula_totales();
    gridArticulos->setFocus();
}

void frmTicketVentas::pide_cantidad()
{
    QString r;
    for (;;) {
        bool ok = false;
        r = pide_texto(windowTitle(), QStringLiteral("Introduzca Cantidad: "), QString(), &ok).left(9);
        if (r.isEmpty() || es_numerico(r))
            break;
        mensaje(QStringLiteral("Solo se permiten números"), Icono::Informacion, Botones::Aceptar, windowTitle());
    }
    // The editor goes back into its cell before the quantity is written, as when the cell changes.
    const int fila = gridArticulos->fila(), columna = gridArticulos->columna();
    if (gridArticulos->editando()) {
        const QString t = gridArticulos->cierra_editor();
        gridArticulos->EntradaConfirmada = false;
        confirma_celda(fila, columna, t, false);
        gridArticulos->situa(fila, columna);
    }
    if (!r.isEmpty()) {
        LineaDocumento l = m_doc.linea(fila);
        l.cantidad = a_simple(r);
        pon_linea(fila, l);
        // Shown as typed until the line is written again.
        m_fila_cantidad = fila;
        m_cantidad_tecleada = r;
        m_modelo->refresca();
        gridArticulos->situa(fila, columna);
    }
    gridArticulos->setFocus();
}

// ---- totals on the window and finishing ----

void frmTicketVentas::muestra_total()
{
    etiNombre(0)->setText(QStringLiteral("TOTAL"));
    etiNombre(2)->setText(etiImportes(8)->text() + sufijo());
    visor(etiNombre(0)->text(), etiNombre(2)->text());
    QApplication::processEvents();
}

void frmTicketVentas::muestra_cambio()
{
    etiNombre(0)->setText(QStringLiteral("CAMBIO"));
    etiNombre(2)->setText(etiImportes(9)->text() + sufijo());
    visor(etiNombre(0)->text(), etiNombre(2)->text());
    QApplication::processEvents();
}

void frmTicketVentas::terminar()
{
    muestra_total();
    if (opcion_tpv("PedirEntregaTickets") == QLatin1String("Si")) {
        bdCampo(22)->setFocus();
        return;
    }
    finaliza_ticket(true);
}

void frmTicketVentas::finaliza_ticket(bool desde_barra)
{
    Q_UNUSED(desde_barra);
    const QString titulo = windowTitle();
    float T = a_simple(etiImportes(8)->text()), E = a_simple(bdCampo(22)->text());
    QString pregunta = QStringLiteral("¿Finalizar el ticket?");
    if (T > E)
        pregunta = QStringLiteral("La cantidad entregada es menor que el total.") + QLatin1Char('\n') + pregunta;
    if (mensaje(pregunta, Icono::Pregunta, Botones::SiNo, titulo) != Si) {
        bdCampo(22)->setFocus();
        return;
    }
    T = a_simple(etiImportes(8)->text());
    E = a_simple(bdCampo(22)->text());
    if (E < T || chkCuenta->isChecked()) {
        const qint32 c = cliente_ticket();
        if (c == G.ClienteTarjeta || c == G.ClienteTickets) {
            mensaje(QStringLiteral("Tiene que asignar un cliente para este ticket."), Icono::Informacion, Botones::Aceptar, titulo);
            frmClienteTicket d(this);
            d.exec();
            if (d.Resultado1.isEmpty()) {
                bdCampo(22)->setFocus();
                return;
            }
            ClienteCuenta = a_largo(d.Resultado1);
            etiNombre(9)->setText(busca_campo(QStringLiteral("Clientes"), ClienteCuenta, QStringLiteral("Razon Social"), true, true));
        }
    }
    const QString antes = etiNombre(5)->text();
    etiNombre(5)->setText(Cerrado);
    // A refused save shows no change, opens no drawer and prints nothing.
    if (!guarda_ticket()) {
        etiNombre(5)->setText(antes);
        bdCampo(22)->setFocus();
        return;
    }
    QApplication::processEvents();
    muestra_cambio();
    // A drawer that fails is reported; the ticket is printed all the same.
    if (opcion_tpv("AbrirTickets") == QLatin1String("Si")) {
        abre_cajon_avisando();
        QApplication::processEvents();
    }
    const QString imprimir_ = opcion_tpv("ImprimirTickets");
    if (imprimir_.isEmpty() || imprimir_ == QLatin1String("Si")) {
        if (!m_formatos.isEmpty())
            imprime_copias_ticket(CabeceraImpresa);
    } else if (imprimir_ == QLatin1String("Preguntar")) {
        if (mensaje(QStringLiteral("¿Imprimir el ticket?"), Icono::Pregunta, Botones::SiNo, titulo) == Si && !m_formatos.isEmpty())
            imprime_copias_ticket(CabeceraImpresa);
    }
    if (mensaje(QStringLiteral("¿Seguir haciendo tickets?"), Icono::Pregunta, Botones::SiNo, titulo) == Si) {
        nuevo_ticket();
    }
}

void frmTicketVentas::imprime_copias_ticket(bool cabecera_hecha)
{
    // The rows printed while the ticket was entered go out before the ticket itself.
    termina_impresion_inmediata();
    int copias = a_entero(busca_campo(QStringLiteral("Clientes"), cliente_ticket(), QStringLiteral("Copias")));
    if (copias < 2)
        copias = 1;
    const qint32 formato = codigo_antes_guion(m_formatos.first());
    const qint32 numero = documentos::numero_de_textos(bdCampo(24)->text(), bdCampo(0)->text());
    for (int i = 0; i < copias; ++i)
        impresion::imprime_documento(formato, numero, cabecera_hecha, false, false);
}

// A ticket being created is not printed; a changed one is saved first if the user says so.
bool frmTicketVentas::puede_imprimir()
{
    if (Añadiendo) {
        mensaje(QStringLiteral("No existe ningun ") + Singular + QStringLiteral(" activo.") + QLatin1Char('\n') +
                    QStringLiteral("Debe de guardar el ") + Singular + QStringLiteral(" que se está creando."),
                Icono::Informacion, Botones::Aceptar, windowTitle());
        return false;
    }
    return !pregunta_guardar();
}

void frmTicketVentas::imprimir_rapido()
{
    if (!m_formatos.isEmpty() && puede_imprimir())
        imprime_copias_ticket(false);
}

void frmTicketVentas::imprimir(const QString &texto_formato)
{
    if (texto_formato.isEmpty() || !puede_imprimir())
        return;
    impresion::abre_dialogo_impresion(this, NombreDocumento,
                                      documentos::numero_de_textos(bdCampo(24)->text(), bdCampo(0)->text()),
                                      codigo_antes_guion(texto_formato));
}

void frmTicketVentas::entrega_otra_moneda()
{
    const bool secundaria = en_secundaria();
    const QString otra = secundaria ? NombreMonedaPrincipal : NombreMonedaSecundaria;
    const QString defecto = QString::number(qRound64(double(a_simple(etiEuro(22)->text()))));
    QString r;
    for (;;) {
        r = pide_texto(windowTitle(), QStringLiteral("Entrega en ") + otra + QStringLiteral(": "), defecto);
        if (r.isEmpty() || es_numerico(r))
            break;
        mensaje(QStringLiteral("Solo se permiten importes numéricos."), Icono::Informacion, Botones::Aceptar, windowTitle());
    }
    if (r.isEmpty() || G.RelacionMonedas == 0)
        return;
    const float v = a_simple(r);
    bdCampo(22)->setText(fmt(convierte_moneda(v, secundaria ? 2 : 1, secundaria ? 1 : 2), 5));
}

// ---- deferred tickets, customer, refund ----

void frmTicketVentas::aplaza_ticket()
{
    if (mensaje(QStringLiteral("¿Aplazar el ticket?"), Icono::Pregunta, Botones::SiNo, windowTitle()) != Si) {
        gridArticulos->setFocus();
        return;
    }
    if (gridArticulos->editando())
        gridArticulos->cierra_editor();
    const QString antes = etiNombre(5)->text();
    etiNombre(5)->setText(Aplazado);
    if (!Añadiendo && !Modificando) {
        etiNombre(5)->setText(antes);
        return;
    }
    const QString contador = bdCampo(0)->text();
    if (!guarda_ticket()) {
        etiNombre(5)->setText(antes);
        return;
    }
    mensaje(QStringLiteral("Ticket número ") + contador + QStringLiteral(" aplazado"), Icono::Informacion, Botones::Aceptar,
            windowTitle());
    QApplication::processEvents();
    // Stored as deferred: the next ticket starts without a question about this one.
    Modificando = false;
    nuevo_ticket();
}

void frmTicketVentas::ver_aplazados()
{
    frmBuscar b(this);
    b.tabla = CabeceraTickets;
    b.Campo1 = QStringLiteral("Numero");
    b.Campo2 = QStringLiteral("Fecha");
    b.Actualiza = true;
    b.modelo = 100;
    b.exec();
    if (!b.Eleccion)
        return;
    const qint32 n = a_largo(b.Resultado1);
    if (!m_doc.existe(*bd(), n))
        return;
    PrimeraVez = false;
    Añadiendo = Modificando = false;
    carga_ticket(n);
    QApplication::processEvents();
    gridArticulos->setFocus();
}

void frmTicketVentas::abre_cajon_avisando()
{
    try {
        abre_cajon();
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void frmTicketVentas::cambia_cliente()
{
    if (estado_cerrado()) {
        mensaje(QStringLiteral("Imposible cambiar el cliente a un ticket cerrado."), Icono::Informacion, Botones::Aceptar,
                windowTitle());
        return;
    }
    frmClienteTicket d(this);
    d.exec();
    if (!d.Resultado1.isEmpty()) {
        ClienteCuenta = a_largo(d.Resultado1);
        etiNombre(9)->setText(busca_campo(QStringLiteral("Clientes"), ClienteCuenta, QStringLiteral("Razon Social"), true, true));
        const auto c = documentos::lee_tercero(*bd(), documentos::tipo_documento(TicketsDeVenta), ClienteCuenta);
        // A stored tariff of 0 keeps the current one.
        if (c && c->tarifa_guardada != 0)
            TarifaCliente = c->tarifa_guardada;
        TablaDescuentoCliente = c ? c->terminos.tabla_descuento : 0;
        bdCampo(20)->setText(descuento_pp_cliente(*bd(), ClienteCuenta));
        calcula_totales();
        QApplication::processEvents();
    }
    gridArticulos->setFocus();
}

void frmTicketVentas::abona_ticket()
{
    if (estado_cerrado()) {
        mensaje(QStringLiteral("Imposible hacer abono a un ticket cerrado."), Icono::Informacion, Botones::Aceptar, windowTitle());
        return;
    }
    if (gridArticulos->editando())
        gridArticulos->cierra_editor();
    const int f = gridArticulos->fila(), c = gridArticulos->columna();
    std::vector<LineaDocumento> l = m_doc.lineas();
    for (LineaDocumento &x : l) {
        if (vacia(x))
            continue;
        const float q = x.cantidad;
        x.cantidad = q >= 0 ? -redondea_tipo(std::fabs(q), 3) : redondea_tipo(std::fabs(q), 3);
    }
    m_doc.pon_lineas(l);
    m_modelo->refresca();
    gridArticulos->situa(f, c);
    marca_modificado();
    calcula_totales();
    gridArticulos->setFocus();
}

// ---- browsing ----

void frmTicketVentas::va_a(documentos::Documento::Lado lado, std::optional<qint32> desde)
{
    if (!HayTickets)
        return;
    if (pregunta_guardar())
        return;
    const qint32 actual = m_doc.numero() ? m_doc.numero() : MarcadorTicket;
    carga_ticket(m_doc.numero_vecino(*bd(), lado, desde.value_or(actual)).value_or(actual));
}

void frmTicketVentas::primero()
{
    va_a(documentos::Documento::Lado::DesdeAqui, std::numeric_limits<qint32>::min());
}

void frmTicketVentas::anterior()
{
    va_a(documentos::Documento::Lado::Anterior);
}

void frmTicketVentas::siguiente()
{
    va_a(documentos::Documento::Lado::Siguiente);
}

void frmTicketVentas::ultimo()
{
    va_a(documentos::Documento::Lado::HastaAqui, std::numeric_limits<qint32>::max());
}

void frmTicketVentas::buscar()
{
    if (pregunta_guardar())
        return;
    frmBuscar b(this);
    b.tabla = CabeceraTickets;
    b.Campo1 = QStringLiteral("Numero");
    b.Campo2 = QStringLiteral("Fecha");
    b.Actualiza = false;
    b.exec();
    if (!b.Eleccion)
        return;
    const qint32 n = a_largo(b.Resultado1);
    if (m_doc.existe(*bd(), n)) {
        HayTickets = true;
        carga_ticket(n);
    }
}

void frmTicketVentas::salir()
{
    if (pregunta_guardar())
        return;
    if (VisorActivo)
        visor(QStringLiteral(" "), QStringLiteral(" "));
    m_cerrando = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace tpv
