// The totals panel of the document windows.
#include "document_windows/frmTotalesDocumento.h"

#include "document_windows/frmFacturacion.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/ventanas/ayudas_ventana.h"

#include <QApplication>
#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace servicios;
using namespace calculos;

namespace ventanas_documento {

namespace {

// The figure every amount box takes at least: 9.999.999 with the main currency's decimals.
QString importe_base()
{
    return formatea_decimales(9999999.0, std::max(2, decimales_tipo(2))).replace(QLatin1Char('0'), QLatin1Char('9'));
}

// The width a text takes in w's font, inside a frame of marco on each side.
int ancho_texto(const QWidget *w, const QString &t, int marco)
{
    return w->fontMetrics().horizontalAdvance(t) + 2 * marco + 2;
}

// A grid's amount column: its design width, or what its widest cell takes.
void ajusta_columna(QTableWidget *g, int c, int twips)
{
    const int margen = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    int ancho = twips / 15 + 12;
    for (int f = 0; f < g->rowCount(); ++f)
        if (const QTableWidgetItem *i = g->item(f, c))
            ancho = std::max(ancho, ancho_texto(g, i->text(), margen) + 2);
    g->setColumnWidth(c, ancho);
}

class AreaDocumento : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        return widget() ? widget()->sizeHint() + QSize(2 * frameWidth(), 2 * frameWidth()) : QScrollArea::sizeHint();
    }

protected:
    // A key its boxes leave (an arrow, Page Up) goes on to the window, whose keys they are: the area
    // scrolls by the focus alone.
    void keyPressEvent(QKeyEvent *e) override { e->ignore(); }
};

} // namespace

QVBoxLayout *area_desplazada(QWidget *ventana, QBoxLayout *exterior)
{
    auto *area = new AreaDocumento(ventana);
    area->setObjectName(QStringLiteral("areaDocumento"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    auto *contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("contenidoDocumento"));
    contenido->setMouseTracking(true);
    contenido->installEventFilter(ventana);
    auto *raiz = new QVBoxLayout(contenido);
    raiz->setContentsMargins(0, 0, 0, 0);
    area->setWidget(contenido);
    exterior->addWidget(area, 1);
    // The box that takes the focus, by Tab, Enter or the program, is brought into sight whole (not
    // just its cursor); one larger than the view shows from its top left.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area, contenido](QWidget *, QWidget *ahora) {
        if (!ahora || !contenido->isAncestorOf(ahora))
            return;
        const QPoint p = ahora->mapTo(contenido, QPoint());
        area->ensureVisible(p.x() + ahora->width() - 1, p.y() + ahora->height() - 1, 8, 8);
        area->ensureVisible(p.x(), p.y(), 8, 8);
    });
    return raiz;
}

CajaImporte::CajaImporte(const QString &nombre, bool marco, QWidget *parent) : QLabel(parent)
{
    setObjectName(nombre);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (marco)
        setFrameShape(QFrame::StyledPanel);
}

QSize CajaImporte::minimumSizeHint() const
{
    const QSize h = QLabel::minimumSizeHint();
    const int margen = frameWidth() + margin();
    return {std::max({h.width(), ancho_texto(this, importe_base(), margen), ancho_texto(this, text(), margen)}), h.height()};
}

QSize CajaImporte::sizeHint() const
{
    return QLabel::sizeHint().expandedTo(minimumSizeHint());
}

void caja_importe(QLineEdit *c, const QString &base)
{
    // Its frame and the line edit's own margin of 2.
    const auto ajusta = [c, base] {
        const QMargins m = c->textMargins();
        const int marco = c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, c) + 2;
        const int ancho = std::max(ancho_texto(c, base.isEmpty() ? importe_base() : base, marco), ancho_texto(c, c->text(), marco)) +
                          m.left() + m.right() + 2;
        c->setMinimumWidth(ancho);
        if (c->maximumWidth() < ancho)
            c->setMaximumWidth(ancho);
    };
    ajusta();
    QObject::connect(c, &QLineEdit::textChanged, c, ajusta);
}

namespace {

// The core's figures are the doubles of their digits, as the core rounds them into the total.
QString texto(double v, int tipo)
{
    return formatea(QVariant(v), tipo);
}

} // namespace

PanelTotales::PanelTotales(QLineEdit *dto_pp, QLineEdit *gastos, QLineEdit *portes, const QString &impuesto1,
                           const QString &impuesto2, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("panelTotales"));
    for (int i = 0; i < 11; ++i)
        etiImportes[i] = new CajaImporte(QStringLiteral("etiImportes%1").arg(i), true, this);
    // The commission amount stands only where a window places it (the sales windows' commercial page).
    etiImportes[0]->hide();
    etiEuro8 = new CajaImporte(QStringLiteral("etiEuro8"), false, this);
    gridBases = new QTableWidget(1, 5, this);
    gridBases->setObjectName(QStringLiteral("gridBases"));
    gridBases->setHorizontalHeaderLabels({QStringLiteral("B. Imponible"), QStringLiteral("%") + impuesto1,
                                          QStringLiteral("Importe"), QStringLiteral("%") + impuesto2,
                                          QStringLiteral("Importe")});
    gridBases->verticalHeader()->setVisible(false);
    gridBases->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridBases->setFocusPolicy(Qt::NoFocus);
    anchos_bases();
    connect(gridBases->model(), &QAbstractItemModel::dataChanged, this, &PanelTotales::anchos_bases);
    gridBases->setFixedHeight(gridBases->fontMetrics().height() * 5);
    // Two rates' rows show at once.
    gridBases->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridBases->verticalHeader()->setDefaultSectionSize(gridBases->fontMetrics().height() + 4);

    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    auto etiqueta = [this](const QString &t) { return new QLabel(t, this); };
    m_titulos_sumas[0] = etiqueta(QStringLiteral("Suma Materiales"));
    m_titulos_sumas[1] = etiqueta(QStringLiteral("Suma Mano Obra"));
    g->addWidget(m_titulos_sumas[0], 0, 0);
    g->addWidget(etiImportes[9], 0, 1);
    g->addWidget(m_titulos_sumas[1], 1, 0);
    g->addWidget(etiImportes[10], 1, 1);
    g->addWidget(etiqueta(QStringLiteral("Suma Bruto:")), 0, 2);
    g->addWidget(etiImportes[1], 0, 3);
    g->addWidget(etiqueta(QStringLiteral("Dtos. Lineales:")), 1, 2);
    g->addWidget(etiImportes[2], 1, 3);
    g->addWidget(etiqueta(QStringLiteral("% Dto. P. Pago:")), 2, 2);
    auto *pp = new QHBoxLayout;
    dto_pp->setMaximumWidth(60);
    caja_importe(dto_pp, formatea(QVariant(100.0)));
    pp->addWidget(dto_pp);
    pp->addWidget(etiImportes[3]);
    g->addLayout(pp, 2, 3);
    g->addWidget(etiqueta(QStringLiteral("Suma Neto:")), 3, 2);
    g->addWidget(etiImportes[4], 3, 3);
    // The breakdown's sums under its columns, after their caption.
    g->addWidget(gridBases, 0, 5, 3, 3);
    auto *sumas = etiqueta(QStringLiteral("Sumas:"));
    sumas->setObjectName(QStringLiteral("Label7"));
    g->addWidget(sumas, 3, 4);
    g->addWidget(etiImportes[5], 3, 5);
    g->addWidget(etiImportes[6], 3, 6);
    g->addWidget(etiImportes[7], 3, 7);
    g->addWidget(etiqueta(QStringLiteral("Gastos:")), 0, 8);
    g->addWidget(gastos, 0, 9);
    g->addWidget(etiqueta(QStringLiteral("Portes:")), 1, 8);
    g->addWidget(portes, 1, 9);
    auto *tot = etiqueta(QStringLiteral("TOTAL:"));
    QFont f = tot->font();
    f.setBold(true);
    tot->setFont(f);
    etiImportes[8]->setFont(f);
    for (QLineEdit *c : {gastos, portes})
        caja_importe(c);
    g->addWidget(tot, 2, 8);
    g->addWidget(etiImportes[8], 2, 9);
    g->addWidget(etiEuro8, 3, 9);
    gastos->setAlignment(Qt::AlignRight);
    portes->setAlignment(Qt::AlignRight);
    dto_pp->setAlignment(Qt::AlignRight);
}

void PanelTotales::anchos_bases()
{
    // The bases and the amounts read whole, all columns in sight.
    const int anchos[] = {1000, 450, 725, 400, 725};
    int todo = 2 * gridBases->frameWidth() + gridBases->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 5; ++c) {
        if (c % 2)
            gridBases->setColumnWidth(c, anchos[c] / 15 + 12);
        else
            ajusta_columna(gridBases, c, anchos[c]);
        todo += gridBases->columnWidth(c);
    }
    gridBases->setMinimumWidth(todo);
}

void PanelTotales::sin_sumas_trabajo()
{
    for (QLabel *l : {m_titulos_sumas[0], m_titulos_sumas[1], etiImportes[9], etiImportes[10], etiImportes[0]})
        l->hide();
}

void PanelTotales::con_dibujos_moneda(bool por_documento)
{
    m_dibujo_por_documento = por_documento;
    const DibujosMoneda d = dibujos_moneda(8, this);
    picEuro8 = d.picEuro;
    picPts8 = d.picPts;
    etiEuro8->setVisible(G.MonedaDual);
    auto *h = new QHBoxLayout;
    h->addWidget(picEuro8);
    h->addWidget(picPts8);
    static_cast<QGridLayout *>(layout())->addLayout(h, 3, 10);
}

void PanelTotales::limpia()
{
    for (QLabel *l : etiImportes)
        l->clear();
    etiEuro8->clear();
    gridBases->clearContents();
    gridBases->setRowCount(1);
    anchos_bases();
}

void PanelTotales::muestra(const TotalesDocumento &t, int moneda)
{
    const int m = moneda == 1 ? 1 : 2;
    etiImportes[1]->setText(texto(t.suma_bruto, m));
    etiImportes[2]->setText(texto(t.dtos_lineales, m));
    etiImportes[3]->setText(texto(t.importe_dto_pp, m));
    etiImportes[4]->setText(texto(t.suma_neto, m));
    etiImportes[5]->setText(texto(t.base_imponible, m));
    etiImportes[6]->setText(texto(t.importe_iva, m));
    etiImportes[7]->setText(texto(t.importe_re, m));
    etiImportes[8]->setText(texto(t.total, int(FormatoTotal)));
    etiImportes[9]->setText(texto(t.suma_materiales, m));
    etiImportes[10]->setText(texto(t.suma_trabajos, m));
    etiImportes[0]->setText(texto(t.comision, m));
    // The other currency: pesetas for a document in euros, euros for one in pesetas, converted
    // in double precision from the TOTAL as shown.
    etiEuro8->setText(importe_otra_moneda(redondea_importe(t.total, int(FormatoTotal)), m));
    if (m_dibujo_por_documento && G.MonedaDual) {
        picEuro8->setVisible(m == 1);
        picPts8->setVisible(m != 1);
    }

    // One row per VAT rate; a surcharge joins the row of its base, or gets a row of its own.
    const RanurasImpuestos &r = t.ranuras;
    gridBases->clearContents();
    int filas = 0;
    auto celda = [this](int f, int c, const QString &s) {
        auto *i = new QTableWidgetItem(s);
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridBases->setItem(f, c, i);
    };
    gridBases->setRowCount(1);
    for (size_t k = 0; k < r.filas_iva(); ++k) {
        gridBases->setRowCount(std::max(1, filas + 1));
        celda(filas, 0, texto(r.BasesImponibles[k], m));
        celda(filas, 1, formatea(QVariant(r.TiposIVA[k])));
        celda(filas, 2, texto(r.ImportesIVA[k], m));
        ++filas;
    }
    for (size_t k = 0; k < r.TiposRE.size() && r.TiposRE[k] != 0; ++k) {
        const QString base = texto(r.BasesRE[k], m);
        int f = -1;
        for (int i = 0; i < gridBases->rowCount(); ++i)
            if (gridBases->item(i, 0) && gridBases->item(i, 0)->text() == base && !gridBases->item(i, 3)) {
                f = i;
                break;
            }
        if (f < 0) {
            // A row at the end, after the empty first row when no VAT row was shown.
            f = gridBases->rowCount();
            gridBases->setRowCount(f + 1);
            celda(f, 0, base);
        }
        celda(f, 3, formatea(QVariant(r.TiposRE[k])));
        celda(f, 4, texto(r.ImportesRE[k], m));
    }
    anchos_bases();
}

} // namespace ventanas_documento
