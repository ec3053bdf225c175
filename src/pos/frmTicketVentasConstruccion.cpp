// The ticket window's building: its toolbar, header, large customer-facing lines, line grid and
// totals, from the tables that describe them, and the labels and boxes whose text changes on
// every scan.
#include "pos/frmTicketVentas.h"
#include "pos/frmTicketVentasComun.h"

#include "document_windows/frmFacturacion.h"
#include "document_windows/frmTotalesDocumento.h"
#include "services/ventanas/estilo_cajas.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/iconos.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "services/ventanas/ventana_registro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <memory>

using namespace servicios;

namespace tpv {

using namespace ticket_ventas;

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

} // namespace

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
    setWindowTitle(TicketsDeVenta);
    auto *exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(4, 4, 4, 4);
    exterior->setSpacing(4);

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
    exterior->addWidget(toolFichero);

    // Below the commands, the boxes scroll where the screen is smaller than they need.
    QVBoxLayout *raiz = ventanas_documento::area_desplazada(this, exterior);
    raiz->setSpacing(4);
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
    // The employee box keeps what is typed, so that a code with letters is refused rather than
    // cut down to its digits (another employee).
    for (int i : {24, 0})
        solo_enteros(bdCampo(i));
    // The discount, its amount and the amount handed over are read as every amount box reads them.
    solo_importes(bdCampo(20), [] { return decimales_tipo(int(FormatoDescuento)); });
    solo_importes(bdCampo(21), [this] { return decimales_tipo(en_secundaria() ? 1 : 2); });
    solo_importes(bdCampo(22), [this] { return decimales_tipo(kind()); });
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

} // namespace tpv
