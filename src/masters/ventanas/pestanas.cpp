// The activity tabs of the master windows: statistics, monthly totals with their chart, documents and related records.
#include "masters/ventanas/pestanas.h"

#include "services/ventanas/listas.h"
#include "services/ventanas/abrir.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/busquedas_cajas.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/dinero.h"
#include "services/errores.h"
#include "services/globales.h"
#include "services/importe_letra.h"
#include "services/mensajes.h"
#include "services/puntero_espera.h"
#include "shell/ventanas/accesos_cajas.h"
#include "shell/empresas.h"

#include <QAction>
#include <QActionGroup>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

using namespace servicios;
using namespace shell;
using namespace calculos;

namespace maestros {

namespace {

// At 96 dots per inch a pixel is 15 twips, and px drops the remainder: 2000 twips give 133 pixels,
// 800 give 53. Widths in this code are kept in twips and pass through px just before they reach a
// header.
constexpr int TwipsPorPixel = 15;
int px(int twips) { return twips / TwipsPorPixel; }

// The cells of a list of thousands of columns: aligned as their column's header, and a row as high
// as one line of text, so that the row's height does not lay out the text of every cell.
class CeldasPorColumna : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The height is taken from the first cell with text, since an empty cell could measure lower,
    // and then serves for every later call. Until such a cell is met the normal measurement
    // answers and nothing is kept. The members are mutable because the view calls this const
    // method.
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const QString texto = i.data().toString();
        if (m_alto < 0 && !texto.isEmpty()) {
            m_alto = QStyledItemDelegate::sizeHint(o, i).height();
            m_letra = o.fontMetrics.averageCharWidth();
        }
        if (m_alto < 0)
            return QStyledItemDelegate::sizeHint(o, i);
        // The width is an estimate, characters times the font's average width, so ten characters
        // of 7 pixels give 70. The real column widths are set by ajusta_columnas, which measures
        // the texts.
        return {m_letra * int(texto.size()), m_alto};
    }

protected:
    // An alignment set on the cell itself wins. Otherwise the cell takes the one its column has in
    // the header, so the rows built by muestra_estadisticas need no alignment stored in each of
    // their cells.
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (!i.data(Qt::TextAlignmentRole).isValid())
            o->displayAlignment =
                Qt::Alignment(i.model()->headerData(i.column(), Qt::Horizontal, Qt::TextAlignmentRole).toInt()) | Qt::AlignVCenter;
    }

private:
    // Measured once: the view asks a row's height of every column.
    mutable int m_alto = -1, m_letra = 0;
};

// The list belongs to padre. Uniform row heights let the view measure one row and use that height
// for the rest, which holds as long as the rows are one line of the same font. varias chooses
// between selecting several rows, as printing a selection needs, and just one.
QTreeWidget *nueva_lista(QWidget *padre, bool varias)
{
    auto *l = new QTreeWidget(padre);
    l->setRootIsDecorated(false);
    l->setAllColumnsShowFocus(true);
    l->setSelectionMode(varias ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    l->setUniformRowHeights(true);
    return l;
}

// The key is both the action's text and its object name, so changing it changes what a lookup by
// name finds. The literals hold accented letters and are read as UTF-8. The toolbar owns the
// action returned.
QAction *boton(QToolBar *t, const char *clave, const char *consejo)
{
    QAction *a = t->addAction(QString::fromUtf8(clave));
    a->setObjectName(QString::fromUtf8(clave));
    a->setToolTip(QString::fromUtf8(consejo));
    return a;
}

// The range of a tab's two date boxes: checked first, so that no bad date reaches a query.
bool lee_rango(QCheckBox *chk, QLineEdit *const tex[2], const QString &titulo, RangoFechas &r)
{
    // With the switch off the result is true with r.activo false and the two dates left as they
    // came, so a caller must look at activo before using them. A false result means that the user
    // has already been told and stands in the wrong box, so callers just return.
    r.activo = chk->isChecked();
    if (!r.activo)
        return true;
    for (int i = 0; i < 2; ++i)
        if (!es_fecha(tex[i]->text().trimmed())) {
            mensaje(QStringLiteral("Fecha incorrecta."), Icono::Informacion, Botones::Aceptar, titulo);
            tex[i]->setFocus();
            return false;
        }
    // Both boxes have passed the check by now. Converting inside the loop would leave r half
    // filled when the first date is right and the second is wrong.
    r.desde = a_fecha(tex[0]->text().trimmed());
    r.hasta = a_fecha(tex[1]->text().trimmed());
    return true;
}

// Range switch, "Desde", "Hasta" and "Incluir otras empresas.".
QHBoxLayout *controles_rango(QWidget *padre, QCheckBox *&chk, QLabel *eti[2], QLineEdit *tex[2], QCheckBox *&incluir)
{
    // The layout comes back without a parent, and the caller has to add it to its own. The
    // pointers passed by reference are the tab's members, filled here so that its constructor can
    // connect them afterwards.
    auto *f = new QHBoxLayout;
    chk = new QCheckBox(padre);
    f->addWidget(chk);
    const char *textos[2] = {"Desde", "Hasta"};
    for (int i = 0; i < 2; ++i) {
        eti[i] = new QLabel(QString::fromUtf8(textos[i]), padre);
        tex[i] = new QLineEdit(padre);
        // Ten characters hold a full date such as 31-12-2024.
        tex[i]->setMaxLength(10);
        tex[i]->setMaximumWidth(100);
        selecciona_al_entrar(tex[i]);
        // The labels and boxes start disabled because the switch starts unchecked. From then on
        // each tab enables them itself when the switch is clicked.
        eti[i]->setEnabled(false);
        tex[i]->setEnabled(false);
        f->addWidget(eti[i]);
        f->addWidget(tex[i]);
    }
    incluir = new QCheckBox(QStringLiteral("Incluir &otras empresas."), padre);
    f->addWidget(incluir);
    f->addStretch();
    return f;
}

// The first box must hold a number. An empty or other text throws a type mismatch rather than
// becoming code 0, which would run the query for a wrong record. Callers keep the call inside
// their try, where error_general shows the message.
qint32 codigo_de(frmFichero *v)
{
    const QString t = v->texto(0);
    if (t.isEmpty() || !es_numerico(t))
        throw db::Error(db::ErrTypeMismatch, QStringLiteral("No coinciden los tipos"));
    return a_largo(t);
}

// The boxes' texts joined by blanks, for a print title after the code.
QString textos_titulo(frmFichero *v, const QList<int> &campos)
{
    QStringList textos;
    for (int i : campos)
        textos << v->texto(i);
    return textos.join(QLatin1Char(' '));
}

// "Desde 01-01-2024 Hasta 31-12-2024" while the range is on, else empty.
QString texto_rango(QCheckBox *chk, QLabel *const eti[2], QLineEdit *const tex[2])
{
    if (!chk->isChecked())
        return {};
    return eti[0]->text() + QLatin1Char(' ') + tex[0]->text() + QLatin1Char(' ') + eti[1]->text() + QLatin1Char(' ')
           + tex[1]->text();
}

// With two currencies the text comes from texto_importe_dual, and the columns that hold it are
// given larger minimum widths in inicio_documentos. Otherwise the amount has the decimals of the
// main currency.
QString texto_importe(double v)
{
    return G.MonedaDual ? texto_importe_dual(v) : texto_decimales(v, decimales_tipo(G.MonedaPrincipal));
}

} // namespace

// Each column ends as wide as the largest of three values: its minimum from anchos_twips, its
// widest measured text plus the margin, and its header text plus the margin and 16 pixels. The
// rows come as texts so that a caller that already has them need not read them back from the
// items. A row shorter than the column count counts as blank in the columns it lacks.
void ajusta_columnas(QTreeWidget *lista, const std::vector<int> &anchos_twips, const std::vector<QStringList> &filas)
{
    const int n = lista->columnCount();
    // A header being painted places every section again at each width set.
    QHeaderView *cabecera = lista->header();
    // The former state is kept and put back at the end instead of plainly enabling updates, so a
    // header that was already held still by its caller stays so.
    const bool actualiza = cabecera->updatesEnabled();
    cabecera->setUpdatesEnabled(false);
    // A Latin text's width as the sum of its characters' (the shaped width but for kerning, well
    // within the margin), so thousands of columns are not shaped one by one; other scripts are
    // measured whole.
    struct Anchos {
        QFontMetricsF fm;
        // One width per character code below 0x300, measured the first time it is met. A negative
        // value marks one not yet measured.
        std::array<qreal, 0x300> letras;
        int operator()(const QString &t)
        {
            qreal ancho = 0;
            for (const QChar ch : t) {
                const size_t u = ch.unicode();
                // One character outside the table sends the whole text to the font, since such
                // scripts may join or combine their characters and a sum of single widths would be
                // wrong. Surrogate halves fall here too.
                if (u >= letras.size())
                    return int(std::ceil(fm.horizontalAdvance(t)));
                qreal &l = letras[u];
                if (l < 0)
                    l = fm.horizontalAdvance(ch);
                ancho += l;
            }
            return int(std::ceil(ancho));
        }
    };
    // Cells and header may have different fonts, so each has its own table. The braces leave the
    // widths at zero, which would pass for measured characters of no width; the fills with -1 are
    // what makes the tables work.
    Anchos medida{QFontMetricsF(lista->font()), {}}, medida_cabecera{QFontMetricsF(lista->header()->font()), {}};
    medida.letras.fill(-1);
    medida_cabecera.letras.fill(-1);
    const int margen = lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) * 2 + 12;
    const QTreeWidgetItem *titulos = lista->headerItem();
    static const QString vacio;
    const auto texto = [&](const QStringList &fila, int c) -> const QString & { return c < fila.size() ? fila[c] : vacio; };
    // Only the longest texts of a column are measured: the widest is among them.
    for (int c = 0; c < n; ++c) {
        // First pass over the column: the length in characters of its longest text, against which
        // the second pass chooses what to measure.
        qsizetype largo = 0;
        for (const QStringList &fila : filas)
            largo = std::max(largo, texto(fila, c).size());
        int ancho = 0, medidos = 0;
        for (size_t r = 0; r < filas.size() && medidos < 64; ++r) {
            const QString &t = texto(filas[r], c);
            // Texts up to two characters shorter than the longest are measured too, because fewer
            // but broader letters can take more room. With a longest text of 10 characters those
            // of 8, 9 and 10 are measured and one of 7 is passed over. The loop stops after 64
            // measured texts, which bounds the work when thousands of rows have the same length.
            if (t.size() + 2 < largo)
                continue;
            ancho = std::max(ancho, medida(t));
            ++medidos;
        }
        ancho = std::max(ancho + margen, medida_cabecera(titulos->text(c)) + margen + 16);
        // A column beyond the end of anchos_twips has no minimum and is sized by its texts alone.
        const int minimo = c < int(anchos_twips.size()) ? px(anchos_twips[size_t(c)]) : 0;
        lista->setColumnWidth(c, std::max(minimo, ancho));
    }
    cabecera->setUpdatesEnabled(actualiza);
}

// For lists whose rows are at hand just as items: every cell is copied out before measuring, so
// the cost grows with rows times columns. A caller that adds rows in several goes does better to
// call this once at the end.
void ajusta_columnas(QTreeWidget *lista, const std::vector<int> &anchos_twips)
{
    const int n = lista->columnCount();
    std::vector<QStringList> filas(size_t(lista->topLevelItemCount()));
    for (size_t r = 0; r < filas.size(); ++r) {
        const QTreeWidgetItem *it = lista->topLevelItem(int(r));
        for (int c = 0; c < n; ++c)
            filas[r] << it->text(c);
    }
    ajusta_columnas(lista, anchos_twips, filas);
}

namespace {

// Fills a machine combo when it is first shown: a tab not shown reads no machine, so a window
// opens alike with sixty machines or fifty thousand.
class MaquinasAlMostrar : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            // The filter is taken off before the combo is filled, so the machines are read once,
            // whatever showing and hiding follows.
            objeto->removeEventFilter(this);
            // The cast holds because llena_maquinas installs this filter on a combo and on nothing
            // else.
            auto *combo = static_cast<QComboBox *>(objeto);
            llena_combo(combo, QStringLiteral("Maquinas"), QStringLiteral("Codigo"), QStringLiteral("Marca"),
                        QStringLiteral("[Todos]"));
            combo->setCurrentIndex(0);
            // The object is still running its own eventFilter, so it is deleted later from the
            // event loop. Returning false lets the show event go on to the combo.
            deleteLater();
        }
        return false;
    }
};

} // namespace

void llena_maquinas(QComboBox *combo)
{
    combo->clear();
    combo->addItem(QStringLiteral("[Todos]"));
    combo->setCurrentIndex(0);
    // Its width is not measured over every machine.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(30);
    combo->installEventFilter(new MaquinasAlMostrar(combo));
}

std::optional<QString> maquina_elegida(const QComboBox *combo)
{
    if (!combo || combo->currentIndex() <= 0)
        return std::nullopt;
    return combo->currentData().toString();
}

bool acceso_actividad(const QString &titulo)
{
    return comprueba_acceso(0, titulo, true);
}

// ---- statistics ----

PestanaEstadisticas::PestanaEstadisticas(frmFichero *ventana, CalculoEstadisticas calculo, const QString &palabras)
    : m_ventana(ventana), m_calculo(std::move(calculo)), m_palabras(palabras)
{
    auto *v = new QVBoxLayout(this);
    toolEstadisticas = new QToolBar(this);
    connect(boton(toolEstadisticas, "actualizar", "Actualizar (F5)"), &QAction::triggered, this, [this] { muestra_estadisticas(); });
    connect(boton(toolEstadisticas, "imprimir", "Imprimir (F8)"), &QAction::triggered, this, [this] { imprime_estadisticas(false); });
    connect(boton(toolEstadisticas, "imprimir seleccion", "Imprimir Selección  (F9)"), &QAction::triggered, this,
            [this] { imprime_estadisticas(true); });
    v->addWidget(toolEstadisticas);
    v->addLayout(controles_rango(this, chkFecha, etiFecha, texFecha, chkIncluir));
    lvEstadisticas = nueva_lista(this, true);
    v->addWidget(lvEstadisticas, 1);
    // limpia enables the date boxes when the switch is on, so it has to run before setFocus: a
    // disabled box does not take the focus.
    connect(chkFecha, &QCheckBox::clicked, this, [this] {
        limpia();
        if (chkFecha->isChecked())
            texFecha[0]->setFocus();
    });
    connect(chkIncluir, &QCheckBox::clicked, this, [this] { limpia(); });
    for (QLineEdit *t : texFecha) {
        // Any change to a date empties the list, so that figures of the former range do not stay
        // beside the new dates. The date itself is checked when the box is left, as a half-typed
        // one would fail.
        connect(t, &QLineEdit::textChanged, this, [this] { lvEstadisticas->clear(); });
        connect(t, &QLineEdit::editingFinished, this, [t] { valida_fecha(t); });
    }
    inicio_estadisticas();
}

// Nothing is read here. The titles function waits until the tab is first shown or first
// calculated, whichever comes earlier, and the calculation set here takes the place of the one
// given to the constructor.
void PestanaEstadisticas::calcula_por_columnas(std::function<QStringList()> titulos, CalculoColumnas calculo)
{
    m_lee_titulos = std::move(titulos);
    m_calculo_columnas = std::move(calculo);
}

void PestanaEstadisticas::lee_titulos()
{
    if (!m_lee_titulos)
        return;
    // The exchange empties the member as it takes the function out, so the titles are read once
    // and later calls return at the test above. The header is then built again, now in its
    // many-column form.
    m_titulos = std::exchange(m_lee_titulos, nullptr)();
    inicio_estadisticas();
}

void PestanaEstadisticas::showEvent(QShowEvent *e)
{
    PestanaActividad::showEvent(e);
    lee_titulos();
}

// The list has two forms. With titles read, it has one column per title, right-aligned after the
// first and drawn by CeldasPorColumna; without them, it has two columns, a label and its value.
// Both start by emptying the list.
void PestanaEstadisticas::inicio_estadisticas()
{
    lvEstadisticas->clear();
    if (!m_titulos.isEmpty()) {
        // The header made whole before it is shown and its sections born at their width: one
        // change per column would lay every section out again.
        auto *cabecera = new QTreeWidgetItem(m_titulos);
        for (int c = 1; c < int(m_titulos.size()); ++c)
            cabecera->setTextAlignment(c, Qt::AlignRight);
        lvEstadisticas->header()->setDefaultSectionSize(px(2000));
        // The style's minimum made a fixed value: otherwise every section placed measures the font again.
        lvEstadisticas->header()->setMinimumSectionSize(lvEstadisticas->header()->minimumSectionSize());
        // Going down to one column first drops the old sections, so the new header brings in all
        // its own at the default width set above.
        lvEstadisticas->setColumnCount(1);
        lvEstadisticas->setColumnWidth(0, px(2000));
        lvEstadisticas->setHeaderItem(cabecera);
        // This runs again at each rebuild of the header, and the test keeps the first delegate
        // instead of adding another child to the list each time.
        if (!dynamic_cast<CeldasPorColumna *>(lvEstadisticas->itemDelegate()))
            lvEstadisticas->setItemDelegate(new CeldasPorColumna(lvEstadisticas));
        return;
    }
    lvEstadisticas->setColumnCount(2);
    // Headers and widths set through columnas are used when there are exactly two of them.
    // Otherwise the headers are blank and each column starts at 2000 twips.
    lvEstadisticas->setHeaderLabels(m_cabeceras.size() == 2 ? m_cabeceras : QStringList{QString(), QString()});
    lvEstadisticas->headerItem()->setTextAlignment(1, Qt::AlignRight);
    lvEstadisticas->setColumnWidth(0, px(m_anchos.size() == 2 ? m_anchos[0] : 2000));
    lvEstadisticas->setColumnWidth(1, px(m_anchos.size() == 2 ? m_anchos[1] : 2000));
}

void PestanaEstadisticas::columnas(const QStringList &cabeceras, const std::vector<int> &anchos)
{
    m_cabeceras = cabeceras;
    m_anchos = anchos;
    inicio_estadisticas();
}

// Empties what no longer matches the record or the range and sets the date boxes by the switch.
// The list is cleared just when it has rows, which keeps the call cheap when it comes often.
void PestanaEstadisticas::limpia()
{
    if (lvEstadisticas->topLevelItemCount())
        lvEstadisticas->clear();
    for (int i = 0; i < 2; ++i) {
        etiFecha[i]->setEnabled(chkFecha->isChecked());
        texFecha[i]->setEnabled(chkFecha->isChecked());
    }
}

QWidget *PestanaEstadisticas::foco() { return lvEstadisticas; }

bool PestanaEstadisticas::tecla(int clave)
{
    switch (clave) {
    case Qt::Key_F5: muestra_estadisticas(); return true;
    case Qt::Key_F8: imprime_estadisticas(false); return true;
    case Qt::Key_F9: imprime_estadisticas(true); return true;
    default: return false;
    }
}

// The order matters: access and dates are settled first, so that a refusal costs no query, then
// the record's key, then the companies, whose passwords may be asked, and last the calculation.
// One of three calculations runs: by columns if set, else by text key, else by numeric code.
void PestanaEstadisticas::muestra_estadisticas()
{
    const QString titulo = m_ventana->windowTitle();
    if (!acceso_actividad(titulo))
        return;
    RangoFechas rango;
    if (!lee_rango(chkFecha, texFecha, titulo, rango))
        return;
    servicios::PunteroEspera espera;
    try {
        // A text key needs no more than to be there, while a numeric one goes through codigo_de,
        // which also demands a number. Both failures end in the catch below with the same message.
        if (m_calculo_texto && m_ventana->texto(0).isEmpty())
            throw db::Error(db::ErrTypeMismatch, QStringLiteral("No coinciden los tipos"));
        const qint32 codigo = m_calculo_texto ? 0 : codigo_de(m_ventana);
        const QStringList clausulas = clausulas_empresas(chkIncluir->isChecked(), titulo);
        if (m_calculo_columnas) {
            // F5 may come before the titles have been read. They must be in place before the rows,
            // as they give the list its columns and the widths below their count.
            lee_titulos();
            const FilasColumnas filas = m_calculo_columnas(codigo, rango, clausulas);
            // The list is emptied after the calculation has returned, so if that throws the rows
            // already shown stay. The other branch keeps the same order.
            lvEstadisticas->clear();
            QList<QTreeWidgetItem *> items;
            // The cells take their column's alignment from the list's delegate.
            for (const QStringList &fila : filas)
                items << new QTreeWidgetItem(fila);
            lvEstadisticas->addTopLevelItems(items);
            // The rows just calculated are passed on directly, which saves copying thousands of
            // columns back out of the items. Every column gets the same minimum of 2000 twips.
            ajusta_columnas(lvEstadisticas, std::vector<int>(size_t(m_titulos.size()), 2000), filas);
            quita_punteros_espera();
            lvEstadisticas->setFocus();
            return;
        }
        const FilasEstadisticas filas =
            m_calculo_texto ? m_calculo_texto(m_ventana->texto(0), rango, clausulas) : m_calculo(codigo, rango, clausulas);
        lvEstadisticas->clear();
        QList<QTreeWidgetItem *> items;
        for (const auto &[titulo_fila, valor] : filas) {
            auto *it = new QTreeWidgetItem({titulo_fila, valor});
            it->setTextAlignment(1, Qt::AlignRight);
            items << it;
        }
        lvEstadisticas->addTopLevelItems(items);
        ajusta_columnas(lvEstadisticas, m_anchos.size() == 2 ? m_anchos : std::vector<int>{G.SerieBActiva ? 2300 : 2000, 2000});
        quita_punteros_espera();
        lvEstadisticas->setFocus();
    } catch (const std::exception &e) {
        // The waiting pointer is removed before the error box opens; otherwise the user would have
        // to answer it under an hourglass. The same is done before the focus moves when all went
        // well.
        quita_punteros_espera();
        error_general(e);
    }
}

void PestanaEstadisticas::imprime_estadisticas(bool solo_seleccion)
{
    // The record is named by its code, " - " and the boxes of campos_titulo, so code 12 with a
    // name box gives "12 - " and the name. With titulo_sin_codigo the code and the dash are left
    // out.
    const QString registro = titulo_sin_codigo ? textos_titulo(m_ventana, campos_titulo)
                                               : m_ventana->texto(0) + QStringLiteral(" - ") + textos_titulo(m_ventana, campos_titulo);
    imprime_lista(lvEstadisticas, QStringLiteral("Estadísticas ") + m_palabras + QStringLiteral(": ") + registro,
                  solo_seleccion, texto_rango(chkFecha, etiFecha, texFecha), QString(), QString(), QString(), true, true, false);
}

// ---- monthly totals ----

PestanaAcumulados::PestanaAcumulados(frmFichero *ventana, std::vector<SerieMensual> series, CalculoAcumulados calculo,
                                     const QString &palabras, std::optional<int> formato_cantidad)
    : m_ventana(ventana), m_series(std::move(series)), m_calculo(std::move(calculo)), m_palabras(palabras),
      m_formato(formato_cantidad)
{
    auto *v = new QVBoxLayout(this);
    toolAcumulados = new QToolBar(this);
    QAction *tabla = boton(toolAcumulados, "tabla", "Tabla (F2)");
    QAction *grafico = boton(toolAcumulados, "grafico", "Gráfico (F3)");
    tabla->setCheckable(true);
    grafico->setCheckable(true);
    // The group is exclusive, so checking one of the two actions unchecks the other. Setting the
    // check from code does not emit triggered, which is why the constructor ends by calling
    // muestra_tabla itself.
    auto *grupo = new QActionGroup(this);
    grupo->addAction(tabla);
    grupo->addAction(grafico);
    tabla->setChecked(true);
    connect(tabla, &QAction::triggered, this, [this] { muestra_tabla(true); });
    connect(grafico, &QAction::triggered, this, [this] { muestra_tabla(false); });
    toolAcumulados->addSeparator();
    connect(boton(toolAcumulados, "actualizar", "Actualizar (F5)"), &QAction::triggered, this, [this] { muestra_acumulados(); });
    toolAcumulados->addSeparator();
    connect(boton(toolAcumulados, "imprimir", "Imprimir (F8)"), &QAction::triggered, this, [this] { imprime(false); });
    connect(boton(toolAcumulados, "imprimir seleccion", "Imprimir Selección (F9)"), &QAction::triggered, this,
            [this] { imprime(true); });
    v->addWidget(toolAcumulados);
    auto *f = new QHBoxLayout;
    m_fila_opciones = f;
    etiAcumulados[0] = new QLabel(QStringLiteral("Datos a mostrar:"), this);
    comAcumulados1 = new QComboBox(this);
    etiAcumulados[1] = new QLabel(QStringLiteral("Tipo de Gráfico:"), this);
    comAcumulados2 = new QComboBox(this);
    chkIncluir = new QCheckBox(QStringLiteral("Incluir &otras empresas."), this);
    f->addWidget(etiAcumulados[0]);
    f->addWidget(comAcumulados1);
    f->addWidget(etiAcumulados[1]);
    f->addWidget(comAcumulados2);
    f->addWidget(chkIncluir);
    f->addStretch();
    v->addLayout(f);
    lvAcumulados = nueva_lista(this, true);
    v->addWidget(lvAcumulados, 1);
    graAcumulados = new QChartView(new QChart, this);
    graAcumulados->setMinimumHeight(200);
    v->addWidget(graAcumulados, 1);
    // activated comes from the user's choice and not from changes made by code, so filling the
    // combos again in inicio_acumulados does not redraw the chart once per entry.
    connect(comAcumulados1, &QComboBox::activated, this, [this] { dibuja_grafico(); });
    connect(comAcumulados2, &QComboBox::activated, this, [this] { tipo_grafico(); });
    connect(chkIncluir, &QCheckBox::clicked, this, [this] { limpia(); });
    // This has to come after all the widgets exist, because it fills both combos and ends by
    // drawing the chart. The call after it then hides the chart and its controls.
    inicio_acumulados();
    muestra_tabla(true);
}

// Lays out one month column and, for each series, its count if it has a title, its amount and its
// commission if it has a title. columna_importe, anchos_columnas and the rows of
// muestra_acumulados repeat this order, so a change here has to be made in all of them.
void PestanaAcumulados::inicio_acumulados()
{
    lvAcumulados->clear();
    QStringList titulos{QStringLiteral("Mes y Año")};
    for (const SerieMensual &s : m_series) {
        if (!s.titulo_cantidad.isEmpty())
            titulos << s.titulo_cantidad;
        titulos << s.titulo_importe;
        if (!s.titulo_comision.isEmpty())
            titulos << s.titulo_comision;
    }
    lvAcumulados->setColumnCount(int(titulos.size()));
    lvAcumulados->setHeaderLabels(titulos);
    for (int c = 1; c < int(titulos.size()); ++c)
        lvAcumulados->headerItem()->setTextAlignment(c, Qt::AlignRight);
    const std::vector<int> anchos = anchos_columnas();
    for (int c = 1; c < int(anchos.size()); ++c)
        lvAcumulados->setColumnWidth(c, px(anchos[size_t(c)]));
    comAcumulados1->clear();
    // The entries follow m_series one to one, since dibuja_grafico uses the chosen index as the
    // series number.
    for (const SerieMensual &s : m_series)
        comAcumulados1->addItem(s.entrada);
    comAcumulados2->clear();
    // tipo_grafico compares these texts, so a renamed entry has to be renamed there too. "Líneas"
    // is not compared: it is the plain line left when no other type matches.
    comAcumulados2->addItems({QStringLiteral("B. Verticales"), QStringLiteral("Líneas"), QStringLiteral("Area"), QStringLiteral("Paso")});
    dibuja_grafico();
}

// Once set, this calculation goes before the text and code ones in muestra_acumulados. The label
// and the combo go to the front of the options row and, unlike the chart's controls, stay visible
// with the table. Choosing a machine empties the figures, which belonged to the former choice.
void PestanaAcumulados::calcula_por_maquina(CalculoAcumuladosMaquina calculo)
{
    m_calculo_maquina = std::move(calculo);
    etiMaquina = new QLabel(QStringLiteral("Máquina:"), this);
    comMaquina = new QComboBox(this);
    comMaquina->setObjectName(QStringLiteral("comMaquina"));
    llena_maquinas(comMaquina);
    m_fila_opciones->insertWidget(0, etiMaquina);
    m_fila_opciones->insertWidget(1, comMaquina);
    connect(comMaquina, &QComboBox::activated, this, [this] { limpia(); });
}

// The amounts' column of series k: each series has its count (unless it has no count title), its
// amount and maybe its commission.
int PestanaAcumulados::columna_importe(size_t k) const
{
    // Column 0 is the month, so counting starts at 1. With two series that have count, amount and
    // commission, the first takes columns 1 to 3 with its amount in 2, and the second starts at 4
    // with its amount in 5. A series without a count has its amount in its first column.
    int c = 1;
    for (size_t j = 0; j < k && j < m_series.size(); ++j)
        c += (m_series[j].titulo_cantidad.isEmpty() ? 1 : 2) + (m_series[j].titulo_comision.isEmpty() ? 0 : 1);
    return k < m_series.size() && !m_series[k].titulo_cantidad.isEmpty() ? c + 1 : c;
}

// The leading 0 stands for the month column, which gets no minimum and is sized by its texts. The
// rest follow the titles' order, so an index here is a column number.
std::vector<int> PestanaAcumulados::anchos_columnas() const
{
    std::vector<int> anchos{0};
    for (const SerieMensual &s : m_series) {
        if (!s.titulo_cantidad.isEmpty())
            anchos.push_back(s.ancho_cantidad);
        anchos.push_back(s.ancho_importe);
        if (!s.titulo_comision.isEmpty())
            anchos.push_back(s.ancho_comision);
    }
    return anchos;
}

void PestanaAcumulados::limpia()
{
    if (lvAcumulados->topLevelItemCount())
        lvAcumulados->clear();
    lvAcumulados->headerItem()->setText(0, QStringLiteral("Mes y Año"));
    // With no points and no redraw waiting, the chart is already empty and building another would
    // be wasted work as the user moves through records.
    if (m_puntos.isEmpty() && !m_grafico_pendiente)
        return;
    // A hidden chart is redrawn when it is shown, not at every record.
    m_puntos.clear();
    if (isVisible())
        tipo_grafico();
    else
        m_grafico_pendiente = true;
}

// Draws the chart that limpia left pending while the tab was hidden. tipo_grafico lowers the flag,
// so showing the tab again does not repeat it.
void PestanaAcumulados::showEvent(QShowEvent *e)
{
    PestanaActividad::showEvent(e);
    if (m_grafico_pendiente)
        tipo_grafico();
}

// The chart takes the focus just when it is the one visible. While the tab itself is hidden
// neither is, and the list is given.
QWidget *PestanaAcumulados::foco() { return lvAcumulados->isVisible() || !graAcumulados->isVisible() ? static_cast<QWidget *>(lvAcumulados) : graAcumulados; }

// Table and chart share the same place, and the chart's two combos with their labels come and go
// with it. The redraw is queued rather than made at once, so it runs after the chart has been
// shown by the lines below and has its real width.
void PestanaAcumulados::muestra_tabla(bool tabla)
{
    // The months' labels are spaced for the chart's width, known once it is shown.
    if (!tabla && graAcumulados->isHidden() && isVisible() && !m_puntos.isEmpty())
        QTimer::singleShot(0, this, [this] { tipo_grafico(); });
    lvAcumulados->setVisible(tabla);
    graAcumulados->setVisible(!tabla);
    for (QWidget *w : {static_cast<QWidget *>(comAcumulados1), static_cast<QWidget *>(comAcumulados2),
                       static_cast<QWidget *>(etiAcumulados[0]), static_cast<QWidget *>(etiAcumulados[1])})
        w->setVisible(!tabla);
}

bool PestanaAcumulados::tecla(int clave)
{
    switch (clave) {
    case Qt::Key_F2: muestra_tabla(true); return true;
    case Qt::Key_F3: muestra_tabla(false); return true;
    case Qt::Key_F5: muestra_acumulados(); return true;
    // The short title, set by corto_teclas, applies to printing from the keyboard; the toolbar
    // buttons print with the default title.
    case Qt::Key_F8: imprime(false, corto_teclas); return true;
    case Qt::Key_F9: imprime(true, corto_teclas); return true;
    default: return false;
    }
}

void PestanaAcumulados::muestra_acumulados()
{
    const QString titulo = m_ventana->windowTitle();
    if (!acceso_actividad(titulo))
        return;
    servicios::PunteroEspera espera;
    // The list is emptied before calculating, so a failure leaves no figures of an earlier
    // calculation on show.
    lvAcumulados->clear();
    try {
        const QStringList clausulas = clausulas_empresas(chkIncluir->isChecked(), titulo);
        const auto meses = m_calculo_maquina ? m_calculo_maquina(codigo_de(m_ventana), maquina_elegida(comMaquina), clausulas)
                           : m_calculo_texto ? m_calculo_texto(m_ventana->texto(0), clausulas)
                                             : m_calculo(codigo_de(m_ventana), clausulas);
        const size_t n = m_series.size();
        // Running totals, one per series, which become the "Suma" row and then the averages.
        std::vector<double> cantidades(n, 0.0), importes(n, 0.0), comisiones(n, 0.0);
        auto cantidad = [&](double v) { return m_formato ? formatea(QVariant(v), *m_formato) : formatea(QVariant(v)); };
        QList<QTreeWidgetItem *> items;
        // Builds one row of the table for a month, the sum or the average. The counts and amounts
        // must have one entry per series; the commissions may be fewer, and a missing one is shown
        // as zero.
        auto fila = [&](const QString &etiqueta, const std::vector<double> &c, const std::vector<double> &i,
                        const std::vector<double> &co) {
            QStringList textos{etiqueta};
            for (size_t k = 0; k < n; ++k) {
                if (!m_series[k].titulo_cantidad.isEmpty())
                    textos << cantidad(c[k]);
                textos << (m_series[k].importe_numero ? formatea(QVariant(i[k])) : texto_importe(i[k]));
                if (!m_series[k].titulo_comision.isEmpty())
                    textos << texto_importe(k < co.size() ? co[k] : 0.0);
            }
            auto *it = new QTreeWidgetItem(textos);
            for (int col = 1; col < int(textos.size()); ++col)
                it->setTextAlignment(col, Qt::AlignRight);
            // The amount is also kept as a number beside its text, so the chart is drawn from the
            // exact figure and not from one rounded or written with a currency.
            for (size_t k = 0; k < n; ++k)
                it->setData(columna_importe(k), Qt::UserRole, i[k]);
            items << it;
        };
        for (const MesCalculado &m : meses) {
            fila(etiqueta_mes(m.mes, m.anio), m.cantidades, m.importes, m.comisiones);
            for (size_t k = 0; k < n; ++k) {
                cantidades[k] += m.cantidades[k];
                importes[k] += m.importes[k];
                if (k < m.comisiones.size())
                    comisiones[k] += m.comisiones[k];
            }
        }
        // The sum and the average must be the last two rows and both must be there, even with no
        // months: dibuja_grafico takes the months as all rows but two.
        fila(QStringLiteral("Suma"), cantidades, importes, comisiones);
        // At least 1, so that a record without activity shows averages of zero instead of dividing
        // by zero. Months of 300 and 150 give a sum of 450 and an average of 225; the divisor is
        // the number of months the calculation returned.
        const double meses_n = std::max<size_t>(1, meses.size());
        std::vector<double> mc(n), mi(n), mco(n);
        for (size_t k = 0; k < n; ++k) {
            mc[k] = cantidades[k] / meses_n;
            mi[k] = importes[k] / meses_n;
            mco[k] = comisiones[k] / meses_n;
        }
        fila(QStringLiteral("Media Mensual"), mc, mi, mco);
        lvAcumulados->addTopLevelItems(items);
        ajusta_columnas(lvAcumulados, anchos_columnas());
        dibuja_grafico();
        quita_punteros_espera();
        foco()->setFocus();
    } catch (const std::exception &e) {
        quita_punteros_espera();
        error_general(e);
    }
}

void PestanaAcumulados::dibuja_grafico()
{
    m_puntos.clear();
    // Leaves out the sum and the average: 14 rows give 12 points. An empty list would give -2,
    // which the maximum turns into none.
    const int n = std::max(0, lvAcumulados->topLevelItemCount() - 2);
    const int columna = columna_importe(size_t(std::max(0, comAcumulados1->currentIndex())));
    for (int r = 0; r < n; ++r) {
        QTreeWidgetItem *it = lvAcumulados->topLevelItem(r);
        // The number stored by muestra_acumulados is used when there is one; the cell's text is
        // read back just as a fallback.
        const QVariant v = it->data(columna, Qt::UserRole);
        m_puntos << qMakePair(it->text(0), v.isValid() ? v.toDouble() : a_doble(quita_parentesis(it->text(columna))));
    }
    tipo_grafico();
}

namespace {

// A step of 1, 2 or 5 times a power of ten giving at most about six divisions.
double paso_redondo(double rango)
{
    // The caller passes the difference between the largest and smallest value. Zero or less has no
    // logarithm to work with and gets a step of 1.
    if (rango <= 0)
        return 1;
    // A range of 1000 gives 166.7 per division and a power of 100; 100 is too small, so the step
    // is 200. A range of 42 gives 7 and a power of 1; not even 5 is enough, and the last line
    // returns 10.
    const double bruto = rango / 6;
    const double p = std::pow(10.0, std::floor(std::log10(bruto)));
    for (double m : {1.0, 2.0, 5.0})
        if (bruto <= m * p)
            return m * p;
    return 10 * p;
}

// The amounts' axis: round steps labelled in the program's number format.
QCategoryAxis *eje_importes(const QList<QPair<QString, double>> &puntos)
{
    // Both ends start at 0, so the axis includes zero even when all the amounts lie on one side,
    // and bars keep their true proportion.
    double menor = 0, mayor = 0;
    for (const auto &p : puntos) {
        menor = std::min(menor, p.second);
        mayor = std::max(mayor, p.second);
    }
    // With no points, or all of them zero, the axis runs from 0 to 1 instead of having no height.
    if (mayor == menor)
        mayor = menor + 1;
    const double paso = paso_redondo(mayor - menor);
    // Both ends are moved outwards to whole steps. Amounts from -50 to 950 give a step of 200 and
    // an axis from -200 to 1000, so no point falls outside.
    const double desde = std::floor(menor / paso) * paso, hasta = std::ceil(mayor / paso) * paso;
    auto *y = new QCategoryAxis;
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y->setRange(desde, hasta);
    y->setStartValue(desde);
    // Enough decimals to tell the steps apart: 0.2 needs one and 0.05 needs two. Fewer would give
    // equal labels, and QCategoryAxis requires them to be unique.
    const int decimales = paso < 1 ? int(std::ceil(-std::log10(paso))) : 0;
    // Adding the step again and again gathers rounding error, and the half step of slack keeps the
    // last label from being lost to it.
    for (double v = desde; v <= hasta + paso / 2; v += paso)
        y->append(formatea_decimales(v, decimales), v);
    return y;
}

// The months' axis: the months' names under their bars, as many as fit side by side whole.
QCategoryAxis *eje_meses(const QList<QPair<QString, double>> &puntos, int ancho)
{
    auto *x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Point i stands at the whole number i with half a unit on each side, so twelve months run
    // from -0.5 to 11.5 and the first and last bars are not cut. No months are treated as one.
    x->setRange(-0.5, std::max<qsizetype>(1, puntos.size()) - 0.5);
    x->setStartValue(-0.5);
    const QFontMetrics fm(x->labelsFont());
    int mayor = 1;
    // The room a label needs is its own width plus two average characters of space; the widest one
    // decides for all.
    for (const auto &p : puntos)
        mayor = std::max(mayor, fm.horizontalAdvance(p.first) + fm.averageCharWidth() * 2);
    const int caben = std::max(1, ancho / mayor);
    // The division is rounded up. With 600 pixels and labels of 70, eight fit; twelve months then
    // give (12 + 7) / 8 = 2, so every second month is labelled.
    const int cada = std::max(1, int((puntos.size() + caben - 1) / caben));
    for (int i = 0; i < int(puntos.size()); i += cada)
        x->append(puntos[i].first, i);
    return x;
}

} // namespace

void PestanaAcumulados::tipo_grafico()
{
    // Any drawing brings the chart up to date with m_puntos, so a pending redraw is no longer
    // needed whoever made this call.
    m_grafico_pendiente = false;
    // A new chart each time: axes taken out of a drawn chart can leave their labels behind.
    auto *chart = new QChart;
    chart->legend()->hide();
    const QString tipo = comAcumulados2->currentText();
    QAbstractSeries *serie = nullptr;
    if (tipo == QLatin1String("B. Verticales") || tipo.isEmpty()) {
        auto *set = new QBarSet(comAcumulados1->currentText());
        for (const auto &p : m_puntos)
            *set << p.second;
        auto *barras = new QBarSeries;
        barras->append(set);
        serie = barras;
    } else {
        auto *linea = new QLineSeries;
        int i = 0;
        // "Paso" keeps each value until halfway to the next month and then jumps. Values 10 and 30
        // give the points (0, 10), (0.5, 10), (0.5, 30) and (1, 30). The other types add one point
        // per month at its index, where eje_meses puts the label.
        for (const auto &p : m_puntos) {
            if (tipo == QLatin1String("Paso") && i > 0)
                linea->append(i - 0.5, linea->at(linea->count() - 1).y()), linea->append(i - 0.5, p.second);
            linea->append(i++, p.second);
        }
        serie = linea;
        // The line becomes the upper edge of the area, so it is the area series that goes into the
        // chart and not the line itself.
        if (tipo == QLatin1String("Area"))
            serie = new QAreaSeries(linea);
    }
    chart->addSeries(serie);
    QCategoryAxis *x = eje_meses(m_puntos, std::max(300, graAcumulados->width() - 120));
    QCategoryAxis *y = eje_importes(m_puntos);
    // The series and the axes must already be in the chart when attachAxis is called, so these
    // lines cannot be moved below it.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(x);
    serie->attachAxis(y);
    // setChart hands the former chart back to the caller instead of deleting it, so it is deleted
    // here, once the view has let go of it.
    QChart *anterior = graAcumulados->chart();
    graAcumulados->setChart(chart);
    delete anterior;
}

// The title names the code and then the boxes of campos_titulo. corto stops after the code, and
// titulo_sin_codigo gives the boxes alone, in which case corto changes nothing.
void PestanaAcumulados::imprime(bool solo_seleccion, bool corto)
{
    QString titulo = QStringLiteral("Acumulados ") + m_palabras + QStringLiteral(": ");
    if (titulo_sin_codigo)
        titulo += textos_titulo(m_ventana, campos_titulo);
    else
        titulo += m_ventana->texto(0);
    if (!corto && !titulo_sin_codigo)
        titulo += QStringLiteral(" - ") + textos_titulo(m_ventana, campos_titulo);
    imprime_lista(lvAcumulados, titulo, solo_seleccion,
                  comMaquina ? etiMaquina->text() + QLatin1Char(' ') + comMaquina->currentText() : QString(), QString(),
                  QString(), QString(), true, true, false);
}

// ---- documents ----

namespace {

calculos::Parte parte_de(std::vector<TipoDocumentoLista> tipos, const QString &campo_parte)
{
    calculos::Parte p;
    p.campo_parte = campo_parte;
    p.tipos = std::move(tipos);
    return p;
}

// A row's place in the list's figures, kept with the row whatever the sorting.
constexpr int DatoFila = Qt::UserRole + 1;

} // namespace

PestanaDocumentos::PestanaDocumentos(frmFichero *ventana, std::vector<TipoDocumentoLista> tipos, const QString &campo_parte,
                                     const QString &titulo_impresion)
    : PestanaDocumentos(ventana, parte_de(std::move(tipos), campo_parte), titulo_impresion)
{
}

PestanaDocumentos::PestanaDocumentos(frmFichero *ventana, calculos::Parte parte, const QString &titulo_impresion)
    : m_ventana(ventana), m_parte(std::move(parte)), m_tipos(calculos::tipos_visibles(m_parte)), m_titulo(titulo_impresion)
{
    // These two flags come from the types visible to the user and are set once. They decide the
    // columns, the captions and which figure is added up, so they must be ready before
    // inicio_documentos runs.
    m_lineas = std::any_of(m_tipos.begin(), m_tipos.end(), [](const TipoDocumentoLista &t) { return t.por_lineas; });
    m_con_tercero = std::any_of(m_tipos.begin(), m_tipos.end(), [](const TipoDocumentoLista &t) { return !t.campo_tercero.isEmpty(); });
    auto *v = new QVBoxLayout(this);
    toolDocumentos = new QToolBar(this);
    connect(boton(toolDocumentos, "actualizar", "Actualizar (F5)"), &QAction::triggered, this, [this] { carga_documentos(); });
    connect(boton(toolDocumentos, "ver", "Ver Documento (F6)"), &QAction::triggered, this, [this] { abre_documento(); });
    connect(boton(toolDocumentos, "imprimir", "Imprimir  (F8)"), &QAction::triggered, this, [this] { imprime_documentos(false); });
    connect(boton(toolDocumentos, "imprimir seleccion", "Imprimir Selección (F9)"), &QAction::triggered, this,
            [this] { imprime_documentos(true); });
    v->addWidget(toolDocumentos);
    auto *f = new QHBoxLayout;
    f->addWidget(new QLabel(QStringLiteral("Mostrar Documentos:"), this));
    comTipDocumentos = new QComboBox(this);
    comTipDocumentos->addItem(QStringLiteral("[Todos]"));
    for (const TipoDocumentoLista &t : m_tipos)
        comTipDocumentos->addItem(t.tipo);
    f->addWidget(comTipDocumentos);
    m_fila_tipos = f;
    v->addLayout(f);
    v->addLayout(controles_rango(this, chkFecha, etiFecha, texFecha, chkIncluir));
    lvDocumentos = nueva_lista(this, true);
    lvDocumentos->setSortingEnabled(false);
    v->addWidget(lvDocumentos, 1);
    auto *saldos = new QGridLayout;
    const auto rotulos = [this](bool todos) -> std::pair<QString, QString> {
        if (!todos)
            return {QStringLiteral("Suma:"), QStringLiteral("Suma Seleccionados:")};
        if (m_lineas)
            return {QStringLiteral("Cantidad:"), QStringLiteral("Cantidad Seleccionada:")};
        return {QStringLiteral("Saldo:"), QStringLiteral("Saldo Seleccionados:")};
    };
    Label50 = new QLabel(rotulos(true).first, this);
    Label51 = new QLabel(rotulos(true).second, this);
    etiNombre50 = new QLabel(this);
    etiNombre51 = new QLabel(this);
    etiEuro50 = new QLabel(this);
    etiEuro51 = new QLabel(this);
    saldos->addWidget(Label50, 0, 0);
    saldos->addWidget(etiNombre50, 0, 1);
    saldos->addWidget(etiEuro50, 0, 2);
    saldos->addWidget(Label51, 1, 0);
    saldos->addWidget(etiNombre51, 1, 1);
    saldos->addWidget(etiEuro51, 1, 2);
    etiEuro50->setVisible(G.MonedaDual);
    etiEuro51->setVisible(G.MonedaDual);
    v->addLayout(saldos);
    connect(comTipDocumentos, &QComboBox::activated, this, [this, rotulos] {
        limpia();
        const auto [todas, seleccionadas] = rotulos(comTipDocumentos->currentIndex() == 0);
        Label50->setText(todas);
        Label51->setText(seleccionadas);
    });
    connect(chkFecha, &QCheckBox::clicked, this, [this] {
        limpia();
        for (int i = 0; i < 2; ++i) {
            etiFecha[i]->setEnabled(chkFecha->isChecked());
            texFecha[i]->setEnabled(chkFecha->isChecked());
        }
        if (chkFecha->isChecked())
            texFecha[0]->setFocus();
    });
    connect(chkIncluir, &QCheckBox::clicked, this, [this] { limpia(); });
    for (QLineEdit *t : texFecha) {
        connect(t, &QLineEdit::textChanged, this, [this] { limpia(); });
        connect(t, &QLineEdit::editingFinished, this, [t] { valida_fecha(t); });
    }
    connect(lvDocumentos, &QTreeWidget::itemDoubleClicked, this, [this] { abre_documento(); });
    // A change of selection made without Ctrl starts a new selection, so the "all rows" state
    // ends. With Ctrl the user is taking rows out of it or putting them back, and the state stays.
    connect(lvDocumentos, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_con_control)
            m_todos = false;
        suma_seleccionados();
    });
    // Keys reach the list and mouse events reach its viewport, so both are watched to know whether
    // Ctrl is down.
    lvDocumentos->installEventFilter(this);
    lvDocumentos->viewport()->installEventFilter(this);
    connect(lvDocumentos->header(), &QHeaderView::sectionClicked, this, [this](int c) {
        // Sorting needs every row. With pages still to come, just the listed part would be sorted
        // and later rows would be added at its end out of order.
        muestra_todos();
        ordena_lista(lvDocumentos, c);
    });
    // The next page comes as the list is scrolled to its end.
    connect(lvDocumentos->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        // One page step before the end is near enough to ask for more, so rows are usually there
        // before the user reaches the bottom. Once every row is listed the test fails at once.
        if (m_lista.activa && valor >= lvDocumentos->verticalScrollBar()->maximum() - lvDocumentos->verticalScrollBar()->pageStep())
            muestra_documentos();
    });
    inicio_documentos();
}

// To be called once after construction. It ends by laying the list out again, because the machine
// column moves the amount's place. The balance labels are hidden in such a tab, though the figures
// behind them are still kept.
void PestanaDocumentos::con_maquinas()
{
    m_maquinas = true;
    etiMaquina = new QLabel(QStringLiteral("Máquina:"), this);
    comMaquina = new QComboBox(this);
    comMaquina->setObjectName(QStringLiteral("comMaquina"));
    llena_maquinas(comMaquina);
    m_fila_tipos->addWidget(etiMaquina);
    m_fila_tipos->addWidget(comMaquina);
    m_fila_tipos->addStretch();
    connect(comMaquina, &QComboBox::activated, this, [this] { limpia(); });
    for (QLabel *l : {Label50, Label51, etiNombre50, etiNombre51, etiEuro50, etiEuro51})
        l->hide();
    inicio_documentos();
}

// Empties the list and builds its columns again from the present options. It runs at each load
// because the company column depends on a checkbox, and m_col_importe and m_col_entrega are worked
// out here for all the code that fills or aligns cells.
void PestanaDocumentos::inicio_documentos()
{
    lvDocumentos->setSortingEnabled(false);
    lvDocumentos->clear();
    m_filas.clear();
    // A queued stretch of the sum carries the number it was started with. Raising it here makes
    // that stretch do nothing instead of adding to the new list's balance.
    ++m_generacion;
    m_lista.activa = m_suma.activa = false;
    m_todos = false;
    for (QLabel *l : {etiNombre50, etiNombre51, etiEuro50, etiEuro51})
        l->clear();
    m_saldo = m_seleccionados = 0;
    m_con_empresa = chkIncluir->isChecked();
    const int importe = G.MonedaDual ? 2100 : 1100;
    QStringList titulos{QStringLiteral("Documento"), QStringLiteral("Numero"), m_parte.titulo_fecha};
    std::vector<int> anchos{1800, m_lineas ? 800 : 850, m_parte.titulo_fecha.size() > 5 ? 1600 : 1050};
    // The machine and the party stand between the date and the amount.
    if (m_maquinas) {
        titulos << QStringLiteral("Maquina");
        anchos.push_back(2100);
    }
    if (m_con_tercero) {
        titulos << QStringLiteral("Cliente/Proveedor");
        anchos.push_back(2100);
    }
    // The amount comes after whatever optional columns were added: 3 with none, 4 with the machine
    // or the party, 5 with both. In a list by lines these two columns hold the quantity and the
    // price.
    m_col_importe = int(titulos.size());
    m_col_entrega = m_col_importe + 1;
    if (m_lineas) {
        titulos << QStringLiteral("Cantidad") << QStringLiteral("Precio");
        anchos.insert(anchos.end(), {850, G.MonedaDual ? 1750 : 1000});
    } else {
        titulos << QStringLiteral("Importe") << QStringLiteral("Entrega");
        anchos.insert(anchos.end(), {importe, importe});
    }
    if (m_con_empresa) {
        titulos << QStringLiteral("Empresa");
        anchos.push_back(3000);
    }
    m_comision = std::any_of(m_tipos.begin(), m_tipos.end(), [](const TipoDocumentoLista &t) { return t.comision; });
    const int porcentaje = int(titulos.size());
    if (m_comision) {
        titulos << QStringLiteral("% Comisión") << QStringLiteral("Imp. Total");
        anchos.insert(anchos.end(), {1000, importe});
    }
    m_anchos = anchos;
    lvDocumentos->setColumnCount(int(titulos.size()));
    lvDocumentos->setHeaderLabels(titulos);
    for (int i = 0; i < int(titulos.size()); ++i)
        lvDocumentos->setColumnWidth(i, px(anchos[size_t(i)]));
    for (int i : {1, m_col_importe, m_col_entrega})
        lvDocumentos->headerItem()->setTextAlignment(i, Qt::AlignRight);
    QHeaderView *cabecera = lvDocumentos->header();
    // An earlier load may have moved sections for the commission. Putting each one back at its own
    // number, from left to right, gives the moves below a known start.
    for (int i = 0; i < int(titulos.size()); ++i)
        cabecera->moveSection(cabecera->visualIndex(i), i);
    if (m_comision) {
        // Shown as "% Comisión", "Importe", "Imp. Total"; the columns keep their numbers.
        for (int i : {porcentaje, porcentaje + 1})
            lvDocumentos->headerItem()->setTextAlignment(i, Qt::AlignRight);
        // With amount, delivery, percentage and total in columns 3, 4, 5 and 6, the first move
        // gives 5, 3, 4, 6 and the second 5, 3, 6, 4. The order of the two moves matters, since
        // the first shifts the amount one place to the right.
        cabecera->moveSection(cabecera->visualIndex(porcentaje), m_col_importe);
        cabecera->moveSection(cabecera->visualIndex(porcentaje + 1), m_col_importe + 2);
    }
    // "Entrega" belongs to parties with tickets.
    for (int i = 0; i < int(titulos.size()); ++i)
        lvDocumentos->setColumnHidden(i, false);
    // In a list by lines this column holds the price and stays. Otherwise it is shown when at
    // least one visible type has deliveries.
    lvDocumentos->setColumnHidden(m_col_entrega, !m_lineas && std::none_of(m_tipos.begin(), m_tipos.end(),
                                                                          [](const TipoDocumentoLista &t) { return t.entrega; }));
}

// The light version of inicio_documentos, for a change of record or option: it empties rows,
// figures and readings but leaves the columns alone, and touches just the widgets that hold
// something.
void PestanaDocumentos::limpia()
{
    ++m_generacion;
    m_lista.activa = m_suma.activa = false;
    m_todos = false;
    if (lvDocumentos->topLevelItemCount())
        lvDocumentos->clear();
    m_filas.clear();
    for (QLabel *l : {etiNombre50, etiNombre51, etiEuro50, etiEuro51})
        if (!l->text().isEmpty())
            l->clear();
    m_saldo = m_seleccionados = 0;
}

QWidget *PestanaDocumentos::foco() { return lvDocumentos; }

// Shared by the document and related-record tabs, so that both answer to the same keys. The result
// tells whether the key was used, and the flag given to imprime says whether to print the
// selection alone.
bool teclas_lista(int clave, const std::function<void()> &lista, const std::function<void()> &abre,
                  const std::function<void(bool)> &imprime)
{
    switch (clave) {
    case Qt::Key_F5: lista(); return true;
    case Qt::Key_F6: abre(); return true;
    case Qt::Key_F8: imprime(false); return true;
    case Qt::Key_F9: imprime(true); return true;
    default: return false;
    }
}

bool PestanaDocumentos::tecla(int clave)
{
    return teclas_lista(clave, [this] { carga_documentos(); }, [this] { abre_documento(); },
                        [this](bool seleccion) { imprime_documentos(seleccion); });
}

void PestanaDocumentos::muestra_saldo(QLabel *principal, QLabel *otra, double valor)
{
    principal->setText(formatea(QVariant(valor), m_lineas ? int(FormatoCantidades) : int(G.MonedaPrincipal)));
    if (!G.MonedaDual || m_lineas)
        return;
    // The second currency is converted from the text just shown and not from valor, so the two
    // labels agree even when rounding changed the figure.
    otra->setText(servicios::importe_otra_moneda(servicios::importe_tecleado(principal->text()), G.MonedaPrincipal));
}

double PestanaDocumentos::efecto(const TipoDocumentoLista &tipo, double importe, double entrega) const
{
    const bool todos = comTipDocumentos->currentIndex() == 0;
    return (todos ? tipo.clase * importe : importe) - (tipo.entrega ? entrega : 0.0);
}

void PestanaDocumentos::carga_documentos()
{
    const QString titulo = m_ventana->windowTitle();
    if (!acceso_actividad(titulo))
        return;
    // The list is emptied before the dates are read, so a wrong date leaves it blank rather than
    // showing the former range.
    inicio_documentos();
    RangoFechas rango;
    if (!lee_rango(chkFecha, texFecha, titulo, rango))
        return;
    try {
        m_pasos.clear();
        for (const QString &clausula : clausulas_empresas(chkIncluir->isChecked(), titulo)) {
            if (comTipDocumentos->currentIndex() == 0)
                for (int t = 0; t < int(m_tipos.size()); ++t)
                    m_pasos.push_back({clausula, t});
            else
                m_pasos.push_back({clausula, comTipDocumentos->currentIndex() - 1});
        }
        prepara_lectura();
    } catch (const std::exception &e) {
        error_general(e);
        return;
    }
    const bool antes = lvDocumentos->updatesEnabled();
    lvDocumentos->setUpdatesEnabled(false);
    const bool quedan = muestra_documentos();
    // This row carries no DatoFila, which is how the sum of the selection knows to count it as
    // zero.
    if (lvDocumentos->topLevelItemCount() == 0)
        new QTreeWidgetItem(lvDocumentos, {QStringLiteral("[Ninguno]")});
    ajusta_columnas(lvDocumentos, m_anchos);
    lvDocumentos->setUpdatesEnabled(antes);
    lvDocumentos->setFocus();
    // A list longer than its first page is added up apart, a stretch at a time.
    if (quedan) {
        // The flag must be raised before the first stretch runs, as suma_tramo returns at once
        // without it. The same flag tells suma_seleccionados that the balance is not ready yet.
        m_suma.activa = true;
        QTimer::singleShot(0, this, [this, g = m_generacion] {
            if (g == m_generacion)
                suma_tramo();
        });
    }
}

// Fixes the range, the machine and the record's key for the whole load, so later pages are read
// with the same conditions as the first. The dates have already been checked by carga_documentos.
// It may throw through codigo_de and is called inside a try.
void PestanaDocumentos::prepara_lectura()
{
    m_rango = {};
    m_rango.activo = chkFecha->isChecked();
    if (m_rango.activo) {
        m_rango.desde = a_fecha(texFecha[0]->text().trimmed());
        m_rango.hasta = a_fecha(texFecha[1]->text().trimmed());
    }
    m_rango.maquina = maquina_elegida(comMaquina);
    m_claves = m_parte.clave_texto ? calculos::claves_texto({m_ventana->texto(0)})
                                   : calculos::claves_numericas({codigo_de(m_ventana)});
    // Two independent positions over the same steps: m_lista for the rows shown and m_suma for the
    // amounts added up. Each can be ahead of the other. Both start at the first step, but the sum
    // stays idle until carga_documentos needs it.
    m_lista = {};
    m_lista.activa = true;
    m_suma = {};
    m_suma_paso = 0;
}

namespace {

constexpr int FilasPagina = 200;      // rows listed at a time
constexpr int FilasSuma = 20000;      // rows added up at a time

} // namespace

PestanaDocumentos::Tramo PestanaDocumentos::lee(Lectura &l, int limite, bool solo_importes)
{
    Tramo r;
    // The step is noted before the position moves on, because after the last stretch of a step
    // l.paso already points to the next one and the caller still needs the type and company of
    // these rows.
    r.paso = l.paso;
    const Paso &p = m_pasos.at(l.paso);
    const calculos::Origen o = calculos::origen_empresa(p.clausula);
    const TipoDocumentoLista &tipo = m_tipos.at(size_t(p.tipo));
    // A position without a number is at the start of its step, and the manner of reading is
    // decided there and kept for the stretches that follow.
    if (!l.tramo.numero)
        l.tramo.en_orden = calculos::recorre_en_orden(m_parte, tipo, m_claves, o, FilasPagina);
    l.tramo.limite = limite;
    l.tramo.solo_importes = solo_importes;
    r.filas = calculos::filas_parte(m_parte, tipo, m_claves, m_rango, o, false, false, l.tramo);
    // Fewer rows than asked for means the step is finished. With a limit of 200, a step of 450
    // rows gives 200, 200 and 50; one of exactly 400 needs a third reading, which comes back empty
    // and ends it.
    if (int(r.filas.size()) < limite) {
        r.fin_paso = true;
        ++l.paso;
        l.tramo = {};
        l.activa = l.paso < m_pasos.size();
    } else {
        // The next stretch goes on from the last row read, named by its number and its row, so
        // documents that share a number are told apart.
        l.tramo.numero = r.filas.back().numero;
        l.tramo.fila = r.filas.back().fila;
    }
    return r;
}

bool PestanaDocumentos::muestra_documentos(bool ajusta)
{
    if (!m_lista.activa)
        return false;
    servicios::PunteroEspera espera;
    try {
        // An empty list means this is the first page of a load. That page also selects a row and,
        // if it holds everything, gives the balance.
        const bool primera = lvDocumentos->topLevelItemCount() == 0;
        // With every row in its first page, the balance is added up from the rows listed.
        const bool suma_aqui = primera;
        double b = m_saldo;
        QList<QTreeWidgetItem *> items;
        std::optional<double> primera_cifra;
        while (m_lista.activa && items.size() < FilasPagina) {
            // A page can take in several steps: if the first type has 120 rows, the next is asked
            // for the 80 left. The loop ends with a full page or when no steps remain.
            const Tramo t = lee(m_lista, FilasPagina - int(items.size()), false);
            const TipoDocumentoLista &tipo = m_tipos.at(size_t(m_pasos[t.paso].tipo));
            const QString &otra_empresa = m_pasos[t.paso].clausula;
            const QString empresa = m_con_empresa ? dato_empresa_fichero(otra_empresa, -1, 0) : QString();
            for (const calculos::FilaParte &f : t.filas) {
                // The cells are added in the same order and under the same conditions as the
                // titles in inicio_documentos, and a cell too many or too few would shift all
                // those after it.
                QStringList textos{tipo.tipo, formatea(f.numero), f.fecha.isValid() ? formatea(QVariant(f.fecha)) : QString()};
                if (m_maquinas)
                    textos << nombre_de_codigo(QStringLiteral("Maquinas"), f.maquina, QStringLiteral("Marca"), true);
                if (m_con_tercero)
                    textos << f.tercero;
                if (m_lineas)
                    textos << formatea(QVariant(f.cantidad), int(FormatoCantidades)) << texto_importe(f.precio);
                else
                    textos << texto_importe(f.importe) << (f.entrega ? texto_importe(*f.entrega) : QString());
                if (m_con_empresa)
                    textos << empresa;
                if (m_comision)
                    textos << (f.porcentaje_comision ? formatea(QVariant(*f.porcentaje_comision)) : QString())
                           << texto_importe(f.porcentaje_comision ? f.total : f.importe);
                auto *it = new FilaLista(textos);
                it->setData(0, Qt::UserRole, otra_empresa);
                // The number is taken before the row's figures are added to m_filas, so it is the
                // place they are about to fill. It stays right after sorting because m_filas
                // itself is not reordered.
                it->setData(0, DatoFila, int(m_filas.size()));
                const double cifra = m_lineas ? f.cantidad : f.importe;
                m_filas.push_back({m_pasos[t.paso].tipo, cifra, f.entrega_principal});
                for (int c : {1, m_col_importe, m_col_entrega})
                    it->setTextAlignment(c, Qt::AlignRight);
                if (m_comision)
                    for (int c : {int(textos.size()) - 2, int(textos.size()) - 1})
                        it->setTextAlignment(c, Qt::AlignRight);
                // Its own figure; under "[Todos]" a payment or an expense subtracts it.
                if (!primera_cifra)
                    primera_cifra = comTipDocumentos->currentIndex() == 0 ? tipo.clase * cifra : cifra;
                b += efecto(tipo, cifra, f.entrega_principal);
                items << it;
            }
            // The balance is kept with the decimals it shows from pass to pass.
            if (suma_aqui && t.fin_paso)
                b = redondea(b, m_lineas ? G.DecimalesCantidades : decimales_tipo(G.MonedaPrincipal));
        }
        if (primera && primera_cifra) {
            m_seleccionados = *primera_cifra;
            muestra_saldo(etiNombre51, etiEuro51, m_seleccionados);
        }
        lvDocumentos->addTopLevelItems(items);
        // After Ctrl+A the rows of later pages must come in selected as well. The signals are held
        // back because the selected total already counts them and must not be worked out again
        // here.
        if (m_todos) {
            const QSignalBlocker sin_suma(lvDocumentos);
            for (QTreeWidgetItem *it : items)
                it->setSelected(true);
        }
        // The first row of a load stands selected, with the balance just given to it.
        if (primera && !items.isEmpty()) {
            const QSignalBlocker sin_suma(lvDocumentos);
            lvDocumentos->setCurrentItem(items.front());
        }
        // When rows remain after the first page, b covers just part of them and is dropped;
        // suma_tramo gives the balance later.
        if (suma_aqui && !m_lista.activa) {
            m_saldo = b;
            muestra_saldo(etiNombre50, etiEuro50, m_saldo);
        }
        if (!primera && ajusta)
            ajusta_columnas(lvDocumentos, m_anchos);
        quita_punteros_espera();
    } catch (const std::exception &e) {
        // An error ends the listing, so scrolling does not repeat it and the loop in muestra_todos
        // comes to an end.
        m_lista.activa = false;
        quita_punteros_espera();
        error_general(e);
    }
    return m_lista.activa;
}

// One stretch of the balance of every row; the next follows once the events waiting are served.
void PestanaDocumentos::suma_tramo()
{
    if (!m_suma.activa)
        return;
    try {
        // Amounts alone are asked for, in much larger stretches than the listing, since no row is
        // built from them.
        const Tramo t = lee(m_suma, FilasSuma, true);
        const TipoDocumentoLista &tipo = m_tipos.at(size_t(m_pasos[t.paso].tipo));
        for (const calculos::FilaParte &f : t.filas)
            m_suma_paso += efecto(tipo, m_lineas ? f.cantidad : f.importe, f.entrega_principal);
        // Rounding waits for the end of the step. Done at each stretch, the result would depend on
        // how many rows a stretch holds.
        if (t.fin_paso)
            m_suma_paso = redondea(m_suma_paso, m_lineas ? G.DecimalesCantidades : decimales_tipo(G.MonedaPrincipal));
    } catch (const std::exception &e) {
        m_suma.activa = false;
        error_general(e);
        return;
    }
    if (!m_suma.activa) {
        m_saldo = m_suma_paso;
        muestra_saldo(etiNombre50, etiEuro50, m_saldo);
        // If all rows were selected while the sum was running, their total was left blank and can
        // be given now.
        if (m_todos)
            suma_seleccionados();
        return;
    }
    // Going through the event loop between stretches keeps the window answering during a long sum.
    // A new record or load raises m_generacion, and this call then does nothing.
    QTimer::singleShot(0, this, [this, g = m_generacion] {
        if (g == m_generacion)
            suma_tramo();
    });
}

// Needed before anything that works on the whole list, such as sorting or printing it. It does
// nothing when every row is already listed.
void PestanaDocumentos::muestra_todos()
{
    if (!m_lista.activa)
        return;
    const bool antes = lvDocumentos->updatesEnabled();
    lvDocumentos->setUpdatesEnabled(false);
    // Fitting the columns reads every row listed: once, not once a page.
    while (muestra_documentos(false)) {
    }
    ajusta_columnas(lvDocumentos, m_anchos);
    lvDocumentos->setUpdatesEnabled(antes);
}

bool PestanaDocumentos::eventFilter(QObject *objeto, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        // The signal of a changed selection does not say which keys were down, so the state of
        // Ctrl is noted here, before the list handles the event.
        m_con_control = k->modifiers() & Qt::ControlModifier;
        if (objeto == lvDocumentos && k->matches(QKeySequence::SelectAll)) {
            // selectAll reaches just the rows listed so far, and this flag makes the total count
            // the ones still to be read. The signals are blocked so the sum is made once, and
            // returning true keeps the list from handling the key again.
            m_todos = true;
            {
                const QSignalBlocker sin_suma(lvDocumentos);
                lvDocumentos->selectAll();
            }
            suma_seleccionados();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        m_con_control = static_cast<QMouseEvent *>(e)->modifiers() & Qt::ControlModifier;
        break;
    default: break;
    }
    return PestanaActividad::eventFilter(objeto, e);
}

void PestanaDocumentos::suma_seleccionados()
{
    const auto cifra = [this](QTreeWidgetItem *it) {
        const QVariant n = it->data(0, DatoFila);
        if (!n.isValid())
            return 0.0;   // "[Ninguno]"
        const Fila &f = m_filas.at(size_t(n.toInt()));
        return efecto(m_tipos.at(size_t(f.tipo)), f.importe, f.entrega);
    };
    double s = 0;
    if (m_todos) {
        // The balance of every row is shown once it has been added up.
        if (m_suma.activa) {
            m_seleccionados = 0;
            for (QLabel *l : {etiNombre51, etiEuro51})
                l->clear();
            return;
        }
        // Counted backwards: the whole balance less the listed rows that are not selected. With a
        // balance of 1000 and unselected rows of 30 and 20 the total is 950. Rows not yet listed
        // count as selected without having to be read.
        s = m_saldo;
        for (int i = 0; i < lvDocumentos->topLevelItemCount(); ++i)
            if (QTreeWidgetItem *it = lvDocumentos->topLevelItem(i); !it->isSelected())
                s -= cifra(it);
    } else {
        for (QTreeWidgetItem *it : lvDocumentos->selectedItems())
            s += cifra(it);
    }
    m_seleccionados = s;
    muestra_saldo(etiNombre51, etiEuro51, s);
}

void PestanaDocumentos::abre_documento()
{
    // Without a current row the first one is used, so F6 works as soon as the list is filled.
    QTreeWidgetItem *it = lvDocumentos->currentItem();
    if (!it && lvDocumentos->topLevelItemCount() > 0)
        it = lvDocumentos->topLevelItem(0);
    if (!it || it->text(0) == QLatin1String("[Ninguno]"))
        return;
    // A row of another company's file names that company rather than opening a document of this one.
    const QString clausula = it->data(0, Qt::UserRole).toString().trimmed();
    // The file name is the last word of the clause, and a clause without blanks is taken whole. It
    // is compared without regard to case.
    const QString fichero = clausula.mid(clausula.lastIndexOf(QLatin1Char(' ')) + 1);
    if (!clausula.isEmpty() && fichero.compare(G.FicheroEmpresa, Qt::CaseInsensitive) != 0) {
        mensaje(QStringLiteral("Este documento pertenece a la empresa ") + dato_empresa_fichero(clausula, -1, 0)
                    + QStringLiteral(". Abra esa empresa para verlo."),
                Icono::Informacion, Botones::Aceptar, m_ventana->windowTitle());
        return;
    }
    // Only a type whose window is registered opens.
    if (const QString ventana = formulario_documento(it->text(0)); !ventana.isEmpty())
        abre_formulario(ventana, it->text(1), it->text(0));
}

void PestanaDocumentos::imprime_documentos(bool solo_seleccion)
{
    // Printing the list, or a selection made with Ctrl+A, needs the pages not yet read. Any other
    // selection is made of rows already listed.
    if (!solo_seleccion || m_todos)
        muestra_todos();
    QString titulo = m_titulo + m_ventana->texto(0) + QStringLiteral(" - ") + textos_titulo(m_ventana, campos_titulo);
    if (rango_en_titulo && chkFecha->isChecked())
        titulo += QStringLiteral(".  ") + texto_rango(chkFecha, etiFecha, texFecha);
    imprime_lista(lvDocumentos, titulo, solo_seleccion,
                  m_maquinas ? etiMaquina->text() + QLatin1Char(' ') + comMaquina->currentText() : QString(), QString(),
                  QString(), QString(), true, true, false);
}

// ---- related records ----

namespace {

// Describes the list of articles that name the shown record in campo_articulo. The function keeps
// its own copy of the field name, as it is called long after this one has returned.
Relacionados articulos_relacionados(const QString &campo_articulo)
{
    Relacionados r;
    r.titulos = {QStringLiteral("Referencia"), QStringLiteral("Descripción")};
    r.anchos = {1500, 2300};
    r.filas = [campo_articulo](qint32 codigo) {
        std::vector<QStringList> filas;
        for (const auto &[referencia, descripcion] : articulos_de(campo_articulo, codigo))
            filas.push_back({referencia, descripcion});
        return filas;
    };
    r.ventana = QStringLiteral("frmArticulos");
    r.consejo_ver = QStringLiteral("Ver Artículo (F6)");
    return r;
}

// A list of the rows of a table that name the shown code in one of its fields.
Relacionados relacion_de_tabla(ListaRelacionada l)
{
    Relacionados r;
    r.titulos = l.cabeceras;
    r.anchos = l.anchos;
    r.ventana = l.ventana;
    r.consejo_ver = l.consejo_ver;
    // The whole description is copied into the function, which needs its table and fields each
    // time the list is loaded.
    r.filas = [l](qint32 codigo) { return registros_de(l.tabla, l.campo, codigo, l.campos); };
    return r;
}

} // namespace

PestanaRelacionados::PestanaRelacionados(frmFichero *ventana, const QString &campo_articulo, const QString &titulo_impresion)
    : PestanaRelacionados(ventana, articulos_relacionados(campo_articulo), titulo_impresion)
{
}

PestanaRelacionados::PestanaRelacionados(frmFichero *ventana, ListaRelacionada lista, const QString &titulo_impresion)
    : PestanaRelacionados(ventana, relacion_de_tabla(std::move(lista)), titulo_impresion)
{
}

// The other two constructors turn their arguments into a Relacionados and come here, so the tab
// works the same whether its rows are articles or records of another table.
PestanaRelacionados::PestanaRelacionados(frmFichero *ventana, Relacionados relacion, const QString &titulo_impresion)
    : m_ventana(ventana), m_relacion(std::move(relacion)), m_titulo(titulo_impresion)
{
    auto *v = new QVBoxLayout(this);
    toolArticulos = new QToolBar(this);
    connect(boton(toolArticulos, "actualizar", "Actualizar (F5)"), &QAction::triggered, this, [this] { lista_relacionados(); });
    // The converted tooltip lives until the end of this statement, which is enough because boton
    // copies it into a QString.
    connect(boton(toolArticulos, "ver", m_relacion.consejo_ver.toUtf8().constData()), &QAction::triggered, this,
            [this] { abre_relacionado(); });
    connect(boton(toolArticulos, "imprimir", "Imprimir (F8)"), &QAction::triggered, this, [this] { imprime_relacionados(false); });
    connect(boton(toolArticulos, "imprimir seleccion", "Imprimir Selección (F9)"), &QAction::triggered, this,
            [this] { imprime_relacionados(true); });
    v->addWidget(toolArticulos);
    lvArticulos = nueva_lista(this, true);
    lvArticulos->setColumnCount(int(m_relacion.titulos.size()));
    lvArticulos->setHeaderLabels(m_relacion.titulos);
    for (int c = 0; c < int(m_relacion.anchos.size()); ++c)
        lvArticulos->setColumnWidth(c, px(m_relacion.anchos[c]));
    ordena_lista(lvArticulos, 0);   // the first column starts with the ascending mark
    v->addWidget(lvArticulos, 1);
    connect(lvArticulos, &QTreeWidget::itemDoubleClicked, this, [this] { abre_relacionado(); });
    connect(lvArticulos->header(), &QHeaderView::sectionClicked, this, [this](int c) { ordena_lista(lvArticulos, c); });
}

void PestanaRelacionados::limpia() { lvArticulos->clear(); }
QWidget *PestanaRelacionados::foco() { return lvArticulos; }

bool PestanaRelacionados::tecla(int clave)
{
    return teclas_lista(clave, [this] { lista_relacionados(); }, [this] { abre_relacionado(); },
                        [this](bool seleccion) { imprime_relacionados(seleccion); });
}

void PestanaRelacionados::lista_relacionados()
{
    lvArticulos->clear();
    // A blank code is a new record with nothing related to it yet, so the list stays empty and no
    // error is shown.
    if (m_ventana->texto(0).isEmpty())
        return;
    try {
        QList<QTreeWidgetItem *> items;
        for (const QStringList &fila : m_relacion.filas(a_largo(m_ventana->texto(0))))
            items << new FilaLista(fila);
        lvArticulos->addTopLevelItems(items);
        ajusta_columnas(lvArticulos, m_relacion.anchos);
        lvArticulos->setFocus();
    } catch (const std::exception &e) {
        error_general(e);
    }
}

void PestanaRelacionados::abre_relacionado()
{
    if (lvArticulos->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *it = lvArticulos->currentItem() ? lvArticulos->currentItem() : lvArticulos->topLevelItem(0);
    // The record is opened by the text of the first column, so every relation must have there the
    // key its window looks up.
    abre_formulario(m_relacion.ventana, it->text(0), QString());
}

void PestanaRelacionados::imprime_relacionados(bool solo_seleccion)
{
    imprime_lista(lvArticulos, m_titulo + m_ventana->texto(0) + QStringLiteral(" - ") + m_ventana->texto(1), solo_seleccion,
                  QString(), QString(), QString(), QString(), true, true, false);
}

} // namespace maestros
