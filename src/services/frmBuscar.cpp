/*
 * Runs a modal search dialog over one database table and hands the chosen row's texts back to the
 * calling form. The dialog turns its range or pattern boxes into a WHERE clause with bound values,
 * and the table model behind the list runs it a page at a time as the view scrolls. The model
 * picks one of three ways to page, depending on the sort column: an order worked out in memory, an
 * integer index walked in text order, or plain SQL that resumes after the last row read.
 * Configuration must come first, since the model has no columns until the dialog is first shown
 * and loads its table. A listing is then emptied, queried and, when nothing matches, replaced by a
 * placeholder row. The free function at the end drives the whole exchange and returns the focus to
 * the caller's code field.
 */
#include "services/frmBuscar.h"

#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/busquedas_cajas.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QTableView>
#include <QThread>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>


namespace servicios {

namespace {

using db::quoted;

// Text of the single placeholder row. Choosing that row counts as a choice with empty results,
// unlike leaving the dialog.
const QString kNinguno = QStringLiteral("[Ninguno]");
// The one table read from its own database file instead of the program's open one; in range mode
// it is listed whole.
const QString kTelefonos = QStringLiteral("Telefonos");
// The panel's hint while the list waits for F5.
const QString PistaActualizar = QStringLiteral("  F5 Actualiza el contenido de la lista");
// Rows asked for in one read. A page that brings fewer is taken as the last one, and the batch
// cells are filled in blocks of this same size.
constexpr int kFilasPorPagina = 100;

// The result points into the vector passed in, so the caller must keep that vector alive and
// unchanged while using it. Null means that no field has the name in any mix of capitals.
const db::FieldDef *definicion(const std::vector<db::FieldDef> &campos, const QString &nombre)
{
    for (const db::FieldDef &f : campos)
        if (f.name.compare(nombre, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// The criteria boxes take no control character, typed or pasted: a NUL would cut the pattern short.
class SinControles : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid, not Intermediate, makes the line edit refuse the change outright, so a paste that
    // holds one control character is rejected whole.
    State validate(QString &texto, int &) const override { return tiene_control(texto) ? Invalid : Acceptable; }
    static bool tiene_control(const QString &texto)
    {
        // The codes refused are 0 to 31, which include tab and line breaks, and 127.
        return std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    }
};

// QDir matches name filters without regard to case unless told otherwise, so a file called
// agenda.mdb is also found where the file system tells capitals apart, and its real name is
// returned. With no match the plain name is returned and the failure is left to whoever opens it.
QString fichero_agenda()
{
    const QStringList f = QDir::current().entryList({QStringLiteral("AGENDA.MDB")}, QDir::Files);
    return QDir::current().filePath(f.isEmpty() ? QStringLiteral("AGENDA.MDB") : f.first());
}

} // namespace

// The rows of the list: read a page at a time in the order of the sort column, cells made when shown.
class ModeloBusqueda : public QAbstractTableModel {
public:
    // One row as read from the table, plus two caches. The caches are mutable because they are
    // filled from texto(), which the view reaches through const calls.
    struct Fila {
        qint64 rowid = 0;
        QVariant clave;         // the sort text (null for a null value), for the next page
        QVariantList valores;
        mutable QStringList textos;   // empty until the row is first shown
        mutable QHash<int, QString> lote;   // cells of the batch columns, by column
    };

    explicit ModeloBusqueda(QObject *padre) : QAbstractTableModel(padre) {}

    // Must run before any listing or sorting: the sort column is looked up in the layout without a
    // check, so an empty layout has nothing to index. Sorting starts at column 0, going up.
    void configura(std::shared_ptr<db::Database> base, const QString &tabla, DisposicionBusqueda disposicion,
                   bool multiple)
    {
        beginResetModel();
        m_base = std::move(base);
        m_tabla = tabla;
        m_disp = std::move(disposicion);
        m_multiple = multiple;
        m_columna = 0;
        m_descendente = false;
        // One mark for each column: 0 is no arrow, 1 ascending, 2 descending. ordena() also reads
        // these marks to decide the next direction.
        m_imagenes.assign(m_disp.columnas.size(), 0);
        if (!m_imagenes.empty())
            m_imagenes[0] = 1;
        limpia();
        endResetModel();
    }

    const DisposicionBusqueda &disposicion() const { return m_disp; }

    // Empties the list and forgets the ticks.
    void vacia()
    {
        // The reset pair brackets the change so that attached views drop their indexes and scroll
        // state instead of keeping positions in rows that no longer exist.
        beginResetModel();
        limpia();
        m_marcadas.clear();
        endResetModel();
    }

    // A new listing: the first page is read at once, its failure thrown.
    void consulta(const QString &donde, const QVariantList &parametros)
    {
        vacia();
        m_donde = donde;
        m_parametros = parametros;
        m_activa = true;
        try {
            // This has to come before the read: it clears the previous listing's order and settles
            // which of the three ways lee_pagina() will take.
            prepara_orden();
            lee_pagina();
        } catch (...) {
            m_fin = true;   // the view must not ask for the failed page again
            throw;
        }
    }

    // Leaves the model inactive, so the placeholder is never extended by further pages, and a
    // click on a header only changes the arrows.
    void pon_ninguno()
    {
        beginResetModel();
        limpia();
        m_ninguno = true;
        endResetModel();
    }

    bool ninguno() const { return m_ninguno; }

    // A column marked ascending turns descending; in the other two cases it becomes ascending.
    // Repeated clicks on one header therefore go 0, 1, 2, 1, 2, and moving to another column
    // starts going up again.
    void ordena(int columna)
    {
        const bool descendente = m_imagenes[size_t(columna)] == 1;
        for (int &i : m_imagenes)
            i = 0;
        m_imagenes[size_t(columna)] = descendente ? 2 : 1;
        m_columna = columna;
        m_descendente = descendente;
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        // Without a running listing the new order is just remembered, and the next consulta() uses
        // it.
        if (!m_activa || m_ninguno)
            return;
        // The rows are dropped and read again from the first page in the new order. Ticks are kept
        // by rowid, so they survive this even for rows that are not loaded again yet.
        beginResetModel();
        m_filas.clear();
        m_fin = false;
        endResetModel();
        try {
            prepara_orden();
            lee_pagina();
        } catch (const std::exception &e) {
            // Unlike consulta(), the failure is reported here and not thrown on, and the list
            // stays empty without asking again.
            m_fin = true;
            error_general(e);
        }
    }

    int imagen(int columna) const { return m_imagenes.at(size_t(columna)); }

    // Counts the rows read so far, not the rows that match. A listing with 250 matches reports 100
    // until the view asks for more.
    int rowCount(const QModelIndex &padre = {}) const override
    {
        if (padre.isValid())
            return 0;
        return m_ninguno ? 1 : int(m_filas.size());
    }

    int columnCount(const QModelIndex &padre = {}) const override
    {
        return padre.isValid() ? 0 : int(m_disp.columnas.size());
    }

    // Gives the shown text of a cell and fills the row's cache on first use. Positions outside the
    // list give an empty text, so callers may ask without checking. The view, the width
    // calculation and the dialog's results share this one path.
    QString texto(int fila, int columna) const
    {
        if (m_ninguno)
            return fila == 0 && columna == 0 ? kNinguno : QString();
        if (fila < 0 || fila >= int(m_filas.size()) || columna < 0 || columna >= columnCount())
            return {};
        const Fila &f = m_filas[size_t(fila)];
        if (f.textos.isEmpty()) {
            // Worked out the first time the row is shown: lookups cost one query each, the batch
            // columns one batch for the row's page.
            for (int i = 0; i < columnCount(); ++i)
                if (m_disp.columnas[size_t(i)].lote && !f.lote.contains(i)) {
                    llena_lote(fila);
                    break;
                }
            // The texts are gathered in a local list and stored once complete, so a lookup that
            // throws leaves the row uncached and it is worked out again next time.
            FilaBusqueda datos{&m_disp.campos, f.valores};
            QStringList textos;
            for (int i = 0; i < columnCount(); ++i) {
                const ColumnaBusqueda &c = m_disp.columnas[size_t(i)];
                textos << (c.lote ? f.lote.value(i) : c.texto(*m_base, datos));
            }
            f.textos = textos;
        }
        return f.textos.value(columna);
    }

    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (!i.isValid())
            return {};
        switch (rol) {
        case Qt::DisplayRole:
            return texto(i.row(), i.column());
        case Qt::TextAlignmentRole:
            return int((m_disp.columnas[size_t(i.column())].derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        case Qt::CheckStateRole:
            // A value for this role makes the view draw a check box; the empty value returned
            // otherwise means no box at all, which differs from an unticked one.
            if (m_multiple && i.column() == 0 && !m_ninguno)
                return m_marcadas.contains(m_filas[size_t(i.row())].rowid) ? Qt::Checked : Qt::Unchecked;
            return {};
        default:
            return {};
        }
    }

    // The view calls this when the user clicks a check box. marca() does the work, so ticks set by
    // the user and by code follow the same checks and notifications.
    bool setData(const QModelIndex &i, const QVariant &v, int rol) override
    {
        if (rol != Qt::CheckStateRole || !m_multiple || m_ninguno || i.column() != 0)
            return false;
        marca(i.row(), v.toInt() == Qt::Checked);
        return true;
    }

    // Ticks are stored by rowid and not by position, because sorting again changes the positions.
    // The signal covers just the check box, so the row's texts are not asked for again.
    void marca(int fila, bool marcada)
    {
        if (!m_multiple || m_ninguno || fila < 0 || fila >= int(m_filas.size()))
            return;
        const qint64 r = m_filas[size_t(fila)].rowid;
        if (marcada)
            m_marcadas.insert(r);
        else
            m_marcadas.remove(r);
        const QModelIndex i = index(fila, 0);
        emit dataChanged(i, i, {Qt::CheckStateRole});
    }

    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        if (m_multiple && i.column() == 0 && !m_ninguno)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override
    {
        if (o != Qt::Horizontal || seccion < 0 || seccion >= columnCount())
            return {};
        const ColumnaBusqueda &c = m_disp.columnas[size_t(seccion)];
        if (rol == Qt::DisplayRole)
            return c.titulo;
        // The arrow is drawn as the header's icon, and ajusta_columnas() leaves room for it beside
        // the caption.
        if (rol == Qt::DecorationRole && m_imagenes[size_t(seccion)] != 0)
            return QApplication::style()->standardIcon(m_imagenes[size_t(seccion)] == 1 ? QStyle::SP_ArrowUp
                                                                                      : QStyle::SP_ArrowDown);
        if (rol == Qt::TextAlignmentRole)
            return int((c.derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return {};
    }

    // The view calls this while scrolling and laying out. It turns false when a short page, a
    // failed read or the placeholder ends the listing.
    bool canFetchMore(const QModelIndex &padre) const override
    {
        return !padre.isValid() && m_activa && !m_fin && !m_ninguno;
    }

    void fetchMore(const QModelIndex &padre) override
    {
        if (!canFetchMore(padre))
            return;
        try {
            lee_pagina();
        } catch (const std::exception &e) {
            // Without this the view would keep asking for the same page and the same error would
            // be shown over and over.
            m_fin = true;
            // Not from inside the view's layout pass.
            const QString texto = texto_error(e);
            // Number and text are taken out now because the exception no longer exists when the
            // timer fires.
            const int numero = numero_error(e);
            QTimer::singleShot(0, [numero, texto] { error_general(numero, texto); });
        }
    }

    // The first-column texts of the ticked rows, in the order of the list.
    QStringList marcadas_en_orden() const
    {
        // The ticked rows are looked up in the table and not among the loaded rows: after a new
        // sort just the first page is loaded, and a ticked row may lie far beyond it.
        if (m_marcadas.isEmpty())
            return {};
        if (memoria()) {
            // The list's order is the one worked out in memory.
            QHash<qint64, QString> codigos;
            // The rowids travel as one JSON array in a single bound value, so the number of ticks
            // is not tied to the number of parameters a statement may have.
            db::Query q(m_base,
                        QStringLiteral("SELECT t.rowid, t.%1 FROM %2 AS t WHERE t.rowid IN (SELECT value FROM json_each(?))")
                            .arg(quoted(m_disp.campos.first()), quoted(m_tabla)),
                        {lista_rowids(QList<qint64>(m_marcadas.begin(), m_marcadas.end()))});
            while (q.next())
                codigos.insert(q.value(0).toLongLong(), formatea(q.value(1)));
            QStringList out;
            // Walking the prepared order gives the ticked codes their place in the list. A row
            // deleted since then has no code and is left out.
            for (qint64 r : m_orden)
                if (codigos.contains(r))
                    out << codigos.value(r);
            return out;
        }
        QJsonArray ids;
        for (qint64 r : m_marcadas)
            ids.append(double(r));
        // Here SQL can produce the order itself, so the statement reuses the ordering expression
        // of the page query and the codes come out as the list shows them.
        const QString sql = QStringLiteral("SELECT t.%1 FROM %2 AS t WHERE t.rowid IN (SELECT value FROM json_each(?)) "
                                           "ORDER BY %3")
                                .arg(quoted(m_disp.campos.first()), quoted(m_tabla), orden_sql());
        db::Query q(m_base, sql, {QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact))});
        QStringList out;
        while (q.next())
            out << formatea(q.value(0));
        return out;
    }

private:
    // Database errors carry their own text; for other exceptions what() is read in the system's
    // local encoding.
    static QString texto_error(const std::exception &e)
    {
        if (auto *d = dynamic_cast<const db::Error *>(&e))
            return d->text();
        return QString::fromLocal8Bit(e.what());
    }
    // Zero stands for an error that did not come from the database layer.
    static int numero_error(const std::exception &e)
    {
        auto *d = dynamic_cast<const db::Error *>(&e);
        return d ? d->number() : 0;
    }

    // Rowids 3 and 8 become the text [3,8], ready to be bound to json_each.
    static QString lista_rowids(const QList<qint64> &rowids)
    {
        QJsonArray ids;
        for (qint64 r : rowids)
            ids.append(double(r));
        return QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
    }

    // Sorted by a batch column: its cells are not SQL, so the order is worked out here.
    bool memoria() const { return bool(m_disp.columnas[size_t(m_columna)].lote); }

    // The rowid is column 0 of the result and the layout's fields follow in order, which is why
    // readers of this query use i + 1. The condition is inserted as given, so a caller must add
    // any parentheses it needs.
    QString consulta_filas(const QString &donde) const
    {
        QStringList columnas;
        for (const QString &c : m_disp.campos)
            columnas << QStringLiteral("t.") + quoted(c);
        return QStringLiteral("SELECT t.rowid, %1 FROM %2 AS t%3")
            .arg(columnas.join(QStringLiteral(", ")), quoted(m_tabla),
                 donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde);
    }

    // The whole listing's order by a batch column: every matching row's cell, in batches.
    void prepara_orden()
    {
        m_orden.clear();
        m_claves.clear();
        m_leidas = 0;
        // Called for every kind of sort column because it also clears the integer state left by
        // the previous one, which would otherwise send lee_pagina() the wrong way.
        prepara_entero();
        if (!memoria())
            return;
        std::vector<qint64> rowids;
        std::vector<FilaBusqueda> filas;
        // All matching rows are read at this point, so sorting by such a column costs the whole
        // listing up front and later pages need just their own rows.
        db::Query q(m_base, consulta_filas(m_donde.isEmpty() ? QString() : QLatin1Char('(') + m_donde + QLatin1Char(')')),
                    m_parametros);
        while (q.next()) {
            rowids.push_back(q.value(0).toLongLong());
            FilaBusqueda f{&m_disp.campos, {}};
            for (int i = 0; i < m_disp.campos.size(); ++i)
                f.valores << q.value(i + 1);
            filas.push_back(std::move(f));
        }
        const ColumnaBusqueda &c = m_disp.columnas[size_t(m_columna)];
        // Bounds how many rows one batch call receives: 2500 rows are asked for as 1000, 1000 and
        // 500.
        constexpr size_t kLote = 1000;
        std::vector<QString> textos;
        textos.reserve(filas.size());
        for (size_t desde = 0; desde < filas.size(); desde += kLote) {
            const std::vector<FilaBusqueda> parte(filas.begin() + long(desde),
                                                  filas.begin() + long(std::min(filas.size(), desde + kLote)));
            const QStringList t = c.lote(*m_base, parte);
            // A batch answer shorter than its rows is padded with empty texts. textos must stay
            // the same length as rowids, because both are indexed by the same positions below.
            for (size_t i = 0; i < parte.size(); ++i)
                textos.push_back(t.value(int(i)));
        }
        // Positions are sorted and not the rows, so rowids and textos stay aligned and little is
        // moved.
        std::vector<size_t> posiciones(rowids.size());
        for (size_t i = 0; i < posiciones.size(); ++i)
            posiciones[i] = i;
        // As text and without regard to case, ties in record order; descending is the reverse.
        std::sort(posiciones.begin(), posiciones.end(), [&](size_t a, size_t b) {
            const int r = textos[a].compare(textos[b], Qt::CaseInsensitive);
            return r != 0 ? r < 0 : rowids[a] < rowids[b];
        });
        // Reversing the finished order also reverses the ties, so equal texts go from high rowid
        // to low, just as the SQL order does when descending.
        if (m_descendente)
            std::reverse(posiciones.begin(), posiciones.end());
        m_orden.reserve(posiciones.size());
        for (size_t p : posiciones) {
            m_orden.push_back(rowids[p]);
            m_claves.insert(rowids[p], textos[p]);
        }
    }

    // The batch cells of the page that holds the row, for the rows of that page still without them.
    void llena_lote(int fila) const
    {
        // Integer division finds the start of the block: row 257 gives 200, and the block ends at
        // 300 or at the last row loaded, whichever comes first.
        const int desde = fila / kFilasPorPagina * kFilasPorPagina;
        const int hasta = std::min(int(m_filas.size()), desde + kFilasPorPagina);
        for (int i = 0; i < columnCount(); ++i) {
            const ColumnaBusqueda &c = m_disp.columnas[size_t(i)];
            if (!c.lote)
                continue;
            // Positions of the rows sent, kept in step with filas so that answer k goes back to
            // row cuales[k].
            std::vector<int> cuales;
            std::vector<FilaBusqueda> filas;
            for (int n = desde; n < hasta; ++n)
                if (!m_filas[size_t(n)].lote.contains(i)) {
                    cuales.push_back(n);
                    filas.push_back({&m_disp.campos, m_filas[size_t(n)].valores});
                }
            if (filas.empty())
                continue;
            const QStringList t = c.lote(*m_base, filas);
            // A missing answer is stored as an empty text, which still counts as present, so the
            // row is not asked for again.
            for (size_t k = 0; k < cuales.size(); ++k)
                m_filas[size_t(cuales[k])].lote.insert(i, t.value(int(k)));
        }
    }

    // A page of a listing sorted in memory: the next rows of the order, read by rowid.
    void lee_pagina_memoria()
    {
        const size_t desde = m_leidas;
        const size_t hasta = std::min(m_orden.size(), desde + size_t(kFilasPorPagina));
        // With 250 rows in the order, successive calls take 0 to 99, 100 to 199 and 200 to 249,
        // and the third one marks the end.
        m_leidas = hasta;
        if (hasta >= m_orden.size())
            m_fin = true;
        if (desde >= hasta)
            return;
        const QList<qint64> pagina(m_orden.begin() + long(desde), m_orden.begin() + long(hasta));
        // An IN condition promises no order, so the rows are collected by rowid and then taken out
        // in the order of the page.
        QHash<qint64, QVariantList> valores;
        db::Query q(m_base, consulta_filas(QStringLiteral("t.rowid IN (SELECT value FROM json_each(?))")),
                    {lista_rowids(pagina)});
        while (q.next()) {
            QVariantList v;
            for (int i = 0; i < m_disp.campos.size(); ++i)
                v << q.value(i + 1);
            valores.insert(q.value(0).toLongLong(), v);
        }
        std::vector<Fila> nuevas;
        for (qint64 r : pagina) {
            if (!valores.contains(r))
                continue;   // gone since the order was made
            Fila f;
            f.rowid = r;
            f.clave = m_claves.value(r);
            f.valores = valores.value(r);
            // The sort already needed this cell, so it is handed over and llena_lote() does not
            // request it again.
            f.lote.insert(m_columna, m_claves.value(r));
            nuevas.push_back(std::move(f));
        }
        anade_filas(nuevas);
    }

    // Resets the rows and flags but not the ticks, criteria or sort column, which a new order or
    // the placeholder must leave alone. Callers wrap it in a model reset.
    void limpia()
    {
        m_filas.clear();
        m_ninguno = false;
        m_fin = false;
        m_activa = false;
    }

    // The same expression serves the ORDER BY and the condition that starts the next page. If the
    // two differed in collation, rows would be skipped or repeated at page borders.
    QString clave_sql() const
    {
        return QStringLiteral("(%1 COLLATE NOCASE)").arg(m_disp.columnas[size_t(m_columna)].orden);
    }

    // The rowid breaks ties in the same direction as the key, which makes the order total. Paging
    // depends on that: with equal keys and no tie-break, the place after the last row would not be
    // defined.
    QString orden_sql(const QString &rowid = QStringLiteral("t.rowid")) const
    {
        const QString dir = m_descendente ? QStringLiteral(" DESC") : QString();
        return clave_sql() + dir + QStringLiteral(", ") + rowid + dir;
    }

    // Sorted by an integer field shown as its digits, with an index that starts with it: the text
    // order comes from the index, one number length at a time (within one length the digits sort
    // as the numbers do), so no page sorts the whole table. Only without nulls or negatives.
    void prepara_entero()
    {
        // Cleared first, so every early return below leaves the ordinary SQL paging in force. The
        // name is set only once all conditions hold.
        m_entero.clear();
        m_digitosMaximos = 0;
        if (memoria())
            return;
        // Accepts just a plain cast of one quoted field of t to text. Any other sort expression
        // could order differently from the field's digits.
        static const QRegularExpression forma(QStringLiteral("^CAST\\(t\\.\"((?:[^\"]|\"\")+)\" AS TEXT\\)$"));
        const QRegularExpressionMatch m = forma.match(m_disp.columnas[size_t(m_columna)].orden);
        if (!m.hasMatch())
            return;
        // Inside a quoted SQL name a quote is written twice, so the pair is turned back into one
        // before the field is looked up.
        const QString campo = m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        const std::vector<db::FieldDef> campos = m_base->fields(m_tabla);
        const db::FieldDef *f = definicion(campos, campo);
        if (!f || (f->type != db::FieldType::Byte && f->type != db::FieldType::Integer && f->type != db::FieldType::Long
                   && f->type != db::FieldType::Counter))
            return;
        // A counter field is accepted without looking for an index on it.
        bool indexado = f->type == db::FieldType::Counter;
        // Just the first field of each index counts, since an index can serve a range on a field
        // only when it leads with it. A leading minus in the stored name is dropped before
        // comparing.
        for (const db::IndexDef &i : m_base->indexes(m_tabla))
            if (!i.fields.isEmpty() && QString(i.fields.first()).remove(0, i.fields.first().startsWith(u'-') ? 1 : 0)
                                               .compare(f->name, Qt::CaseInsensitive) == 0)
                indexado = true;
        if (!indexado)
            return;
        const QString c = QStringLiteral("t.") + quoted(f->name);
        // Ends in AND because a further condition always follows. The parentheses keep an OR
        // inside the criteria from reaching that condition.
        const QString donde = m_donde.isEmpty() ? QString() : QLatin1Char('(') + m_donde + QStringLiteral(") AND ");
        const QString desde = QStringLiteral(" FROM %1 AS t WHERE ").arg(quoted(m_tabla)) + donde;
        // Both probes look at the matching rows only and stop at the first hit. A minus sign would
        // spoil the order of the digits, and a null has no digits to place.
        if (!m_base->scalar(QStringLiteral("SELECT 1") + desde + c + QStringLiteral(" IS NULL LIMIT 1"), m_parametros).isNull()
            || !m_base->scalar(QStringLiteral("SELECT 1") + desde + c + QStringLiteral(" < 0 LIMIT 1"), m_parametros).isNull())
            return;
        // Taken over the whole table, without the criteria. That can only make it too high, which
        // costs some length queries that find nothing. A largest value of 4821 gives 4 digits, and
        // an empty table counts as 1.
        const QVariant maximo = m_base->scalar(QStringLiteral("SELECT max(%1) FROM %2 AS t").arg(c, quoted(m_tabla)));
        m_entero = c;
        m_digitosMaximos = maximo.isNull() ? 1 : int(QString::number(maximo.toLongLong()).size());
    }

    void lee_pagina_entero()
    {
        using Grande = __int128;
        // The arithmetic runs in 128 bits because a 64-bit value can have 19 digits, and the upper
        // limit for that length, 10 to the 19th less one, does not fit in 64.
        const auto potencia = [](int n) {
            Grande p = 1;
            while (n-- > 0)
                p *= 10;
            return p;
        };
        // The last row loaded marks where this page starts. Its key is the digit text, with m its
        // length and valor its number; on the first page there is none and each length is read
        // from its beginning.
        const Fila *ultima = m_filas.empty() ? nullptr : &m_filas.back();
        const QString s = ultima ? ultima->clave.toString() : QString();
        const int m = int(s.size());
        const Grande valor = ultima ? Grande(s.toLongLong()) : 0;
        QStringList columnas;
        for (const QString &c : m_disp.campos)
            columnas << QStringLiteral("t.") + quoted(c);
        const QString dir = m_descendente ? QStringLiteral(" DESC") : QString();
        // The select list keeps the layout lee_filas() expects: rowid, key text, then the fields.
        const QString base = QStringLiteral("SELECT t.rowid, CAST(%1 AS TEXT), %2 FROM %3 AS t WHERE ")
                                 .arg(m_entero, columnas.join(QStringLiteral(", ")), quoted(m_tabla))
                             + (m_donde.isEmpty() ? QString() : QLatin1Char('(') + m_donde + QStringLiteral(") AND "));
        std::vector<Fila> candidatas;
        for (int l = 1; l <= m_digitosMaximos; ++l) {
            // Numbers of l digits: 0 to 9 for one digit, 100 to 999 for three.
            Grande bajo = l == 1 ? 0 : potencia(l - 1), alto = potencia(l) - 1;
            bool empate = false;
            if (ultima) {
                if (!m_descendente) {
                    // Going up after 12, three-digit numbers start at 12 times 10, that is 120:
                    // 100 to 119 sort before the text 12 and were already listed. One-digit
                    // numbers start at 2, because 1 is a prefix of 12 and comes before it.
                    if (l > m)
                        bajo = std::max(bajo, valor * potencia(l - m));
                    else if (l < m)
                        bajo = std::max(bajo, Grande(s.left(l).toLongLong()) + 1);
                    else
                        empate = true;
                } else {
                    // Going down after 12, three-digit numbers end at 119, since 120 and above
                    // sort after the text 12 and were already shown. One-digit numbers go up to 1,
                    // which is still to come.
                    if (l > m)
                        alto = std::min(alto, valor * potencia(l - m) - 1);
                    else if (l < m)
                        alto = std::min(alto, Grande(s.left(l).toLongLong()));
                    else
                        empate = true;
                }
            }
            // Nothing of this length is left. Going up after 99, one-digit numbers would have to
            // start at 10, beyond their limit of 9.
            if (bajo > alto || alto < 0)
                continue;
            QVariantList p = m_parametros;
            QString donde = QStringLiteral("%1 BETWEEN ? AND ?").arg(m_entero);
            // The 19-digit limit is cut to the largest 64-bit value, since that is what can be
            // bound.
            p << qlonglong(bajo) << qlonglong(std::min<Grande>(alto, Grande(std::numeric_limits<qlonglong>::max())));
            // Numbers as long as the last one continue right after it, and the rowid separates
            // rows that share its value.
            if (empate) {
                donde += QStringLiteral(" AND (%1, t.rowid) %2 (?, ?)").arg(m_entero, m_descendente ? u"<" : u">");
                p << qlonglong(valor) << ultima->rowid;
            }
            // Each length asks for a full page, because the next hundred rows may all come from
            // one length.
            p << kFilasPorPagina;
            db::Query q(m_base, base + donde + QStringLiteral(" ORDER BY %1%2, t.rowid%2 LIMIT ?").arg(m_entero, dir), p);
            lee_filas(q, candidatas);
        }
        // Merges the lengths into text order, so 1, 10, 100, 11 and 2 end up in that sequence,
        // with ties by rowid in the direction of the sort.
        std::sort(candidatas.begin(), candidatas.end(), [this](const Fila &a, const Fila &b) {
            const int r = a.clave.toString().compare(b.clave.toString());
            if (r != 0)
                return m_descendente ? r > 0 : r < 0;
            return m_descendente ? a.rowid > b.rowid : a.rowid < b.rowid;
        });
        // Too few candidates over all lengths means the listing is exhausted. Otherwise the
        // surplus is dropped and found again by the next page, which starts after the last row
        // kept.
        if (int(candidatas.size()) < kFilasPorPagina)
            m_fin = true;
        else
            candidatas.resize(size_t(kFilasPorPagina));
        anade_filas(candidatas);
    }

    // Reads one page and appends it, whichever way the sort column calls for. Errors are thrown,
    // and each caller decides how to report them and sets the end mark.
    void lee_pagina()
    {
        if (memoria()) {
            lee_pagina_memoria();
            return;
        }
        if (!m_entero.isEmpty()) {
            lee_pagina_entero();
            return;
        }
        QStringList condiciones;
        QVariantList parametros = m_parametros;
        // The parentheses keep the criteria together when the start condition is joined to them
        // with AND.
        if (!m_donde.isEmpty())
            condiciones << QLatin1Char('(') + m_donde + QLatin1Char(')');
        if (!m_filas.empty()) {
            // The next page starts after the last row read: no offset to walk again. Nulls sort
            // first, so they come before every value going up and after them going down.
            const Fila &ultima = m_filas.back();
            const QString k = clave_sql();
            // With two nulls at rowids 1 and 4 followed by Ana, the page after rowid 4 going up
            // takes nulls with a higher rowid and then all the non-null keys. Going down, just
            // nulls with a lower rowid remain.
            if (ultima.clave.isNull()) {
                condiciones << (m_descendente ? QStringLiteral("(%1 IS NULL AND t.rowid < ?)")
                                              : QStringLiteral("((%1 IS NULL AND t.rowid > ?) OR %1 IS NOT NULL)"))
                                   .arg(k);
                parametros << ultima.rowid;
            } else {
                // The pair is compared key first and rowid second. A comparison with a null key is
                // never true in SQL, so going down the nulls that close the list have to be let in
                // explicitly.
                condiciones << (m_descendente ? QStringLiteral("((%1, t.rowid) < (?, ?) OR %1 IS NULL)")
                                              : QStringLiteral("(%1, t.rowid) > (?, ?)"))
                                   .arg(k);
                parametros << ultima.clave << ultima.rowid;
            }
        }
        // Added last because the bound values must follow the question marks in the text:
        // criteria, start condition, then the page size.
        parametros << kFilasPorPagina;
        QStringList columnas;
        for (const QString &c : m_disp.campos)
            columnas << QStringLiteral("t.") + quoted(c);
        // Repeated in the outer ORDER BY, since the order of the inner query is not guaranteed to
        // survive the join. In SQLite, CROSS JOIN also keeps the small page as the outer loop, so
        // each full row is fetched by its rowid.
        const QString dir = m_descendente ? QStringLiteral(" DESC") : QString();
        // The page's rowids are found first, so that a scan reads only what the order needs.
        const QString sql =
            QStringLiteral("SELECT p.r, p.k, %1 FROM (SELECT t.rowid AS r, %2 AS k FROM %3 AS t%4 ORDER BY %5 LIMIT ?) "
                           "AS p CROSS JOIN %3 AS t ON t.rowid = p.r ORDER BY p.k COLLATE NOCASE%6, p.r%6")
                .arg(columnas.join(QStringLiteral(", ")), clave_sql(), quoted(m_tabla),
                     condiciones.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND ")),
                     orden_sql(), dir);
        db::Query q(m_base, sql, parametros);
        std::vector<Fila> nuevas;
        lee_filas(q, nuevas);
        // When the matches are an exact multiple of the page size, the end shows one read later:
        // with 200 rows the third read brings none and sets the mark.
        if (int(nuevas.size()) < kFilasPorPagina)
            m_fin = true;
        anade_filas(nuevas);
    }

    // The rows of a page query (rowid, sort key, the columns shown) added to filas.
    void lee_filas(db::Query &q, std::vector<Fila> &filas)
    {
        while (q.next()) {
            Fila f;
            f.rowid = q.value(0).toLongLong();
            f.clave = q.value(1);
            // The first two result columns are the rowid and the sort key, hence the shift by two.
            for (int i = 0; i < m_disp.campos.size(); ++i)
                f.valores << q.value(i + 2);
            filas.push_back(std::move(f));
        }
    }

    // Appends a page read to the end of the listing.
    void anade_filas(std::vector<Fila> &nuevas)
    {
        // Announcing an insertion of no rows would give a last row before the first, which Qt's
        // models do not allow.
        if (nuevas.empty())
            return;
        const int desde = int(m_filas.size());
        // The last row given to beginInsertRows is inclusive: 100 rows added to 100 already there
        // are announced as 100 to 199.
        beginInsertRows({}, desde, desde + int(nuevas.size()) - 1);
        for (Fila &f : nuevas)
            m_filas.push_back(std::move(f));
        endInsertRows();
    }

    std::shared_ptr<db::Database> m_base;
    QString m_tabla;
    DisposicionBusqueda m_disp;
    bool m_multiple = false;
    std::vector<int> m_imagenes;
    int m_columna = 0;
    bool m_descendente = false;
    // Criteria of the current listing, kept because every later page and every new sort runs them
    // again.
    QString m_donde;
    QVariantList m_parametros;
    // The rows loaded so far, without gaps from the start of the order. Paging in SQL resumes from
    // the last of them, so nothing else may be appended here.
    std::vector<Fila> m_filas;
    std::vector<qint64> m_orden;        // sorted in memory: every row of the listing, in order
    QHash<qint64, QString> m_claves;    // and the sort column's cell of each
    size_t m_leidas = 0;                // of m_orden, already read into the list
    QString m_entero;                   // the integer column read in text order from its index
    int m_digitosMaximos = 0;           // digits of its largest value
    // Rowids of the ticked rows, emptied by each new listing but not by a new sort.
    QSet<qint64> m_marcadas;
    // True while a listing can be paged or sorted again; false before the first query and under
    // the placeholder.
    bool m_activa = false;
    // No further page is to be asked for, because the last one was read or a read failed.
    bool m_fin = false;
    bool m_ninguno = false;
};

namespace {

// The columns grow with the list: each is at least its own width (and wide enough for its header
// and for the texts of the rows in sight, so numbers, dates and names show whole), and the room
// left over is shared among them in proportion.
void ajusta_columnas(QTableView *lista, ModeloBusqueda *modelo)
{
    const int n = modelo->columnCount();
    if (n == 0)
        return;
    QHeaderView *cabecera = lista->horizontalHeader();
    const QFontMetrics fm = lista->fontMetrics();
    const int margen = 2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1) + 6;
    const int alto = std::max(1, lista->verticalHeader()->defaultSectionSize());
    // The rows that fit in the viewport, plus one for a row cut off at the bottom.
    const int visibles = std::min(modelo->rowCount(), lista->viewport()->height() / alto + 1);
    std::vector<int> minimo(static_cast<size_t>(n));
    int total = 0;
    for (int c = 0; c < n; ++c) {
        // The header's caption and its sort mark.
        const int icono = lista->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, lista);
        // Starts from the larger of the layout's own width and the header's needs, so a short list
        // never makes a column narrower than designed.
        int w = std::max(pixeles(modelo->disposicion().columnas[size_t(c)].ancho),
                         cabecera->fontMetrics().horizontalAdvance(modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString())
                             + margen + icono + 8);
        // rowAt() gives -1 when no row lies there, which is taken as the first row.
        const int primera = std::max(0, lista->rowAt(0));
        for (int r = primera; r < std::min(modelo->rowCount(), primera + visibles); ++r)
            w = std::max(w, fm.horizontalAdvance(modelo->texto(r, c)) + margen
                                + (c == 0 && (modelo->flags(modelo->index(r, 0)) & Qt::ItemIsUserCheckable) ? 24 : 0));
        minimo[size_t(c)] = w;
        total += w;
    }
    // Zero when the columns already need more than the viewport, in which case they keep their
    // minimum widths and the list scrolls sideways.
    const int sobra = std::max(0, lista->viewport()->width() - total);
    int repartido = 0;
    for (int c = 0; c < n; ++c) {
        // The last column takes whatever integer division left over, so the widths add up exactly:
        // 100 pixels shared by three equal columns give 33, 33 and 34.
        const int extra = c == n - 1 ? sobra - repartido : int(qint64(sobra) * minimo[size_t(c)] / total);
        repartido += extra;
        lista->setColumnWidth(c, minimo[size_t(c)] + extra);
    }
}

// Works the widths out again when the list changes size or gets rows, once the events settle.
class AjusteColumnas : public QObject {
public:
    // The list is the parent, so this object goes away with it. Scrolling is watched as well,
    // because the widths depend on the rows in sight.
    AjusteColumnas(QTableView *lista, ModeloBusqueda *modelo) : QObject(lista), m_lista(lista), m_modelo(modelo)
    {
        lista->viewport()->installEventFilter(this);
        connect(modelo, &QAbstractItemModel::modelReset, this, &AjusteColumnas::pide);
        connect(modelo, &QAbstractItemModel::rowsInserted, this, &AjusteColumnas::pide);
        connect(lista->verticalScrollBar(), &QScrollBar::valueChanged, this, &AjusteColumnas::pide);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // A resize is answered at once, without the delay used for the model's signals. The event
        // is never consumed, so the viewport still handles it.
        if (e->type() == QEvent::Resize)
            ajusta_columnas(m_lista, m_modelo);
        return false;
    }
    void pide()
    {
        // Several signals in the same turn, such as a reset followed by inserted rows, end in a
        // single calculation.
        if (m_pendiente)
            return;
        m_pendiente = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before the calculation, so that a change arriving while it runs can ask for
            // another one.
            m_pendiente = false;
            ajusta_columnas(m_lista, m_modelo);
        });
    }

private:
    QTableView *m_lista;
    ModeloBusqueda *m_modelo;
    bool m_pendiente = false;
};

} // namespace

// Turns the user's wildcard pattern into one for SQLite's GLOB: # becomes a digit class, ! at the
// start of a bracket becomes ^, and letters match both cases. The marks * and ? mean the same in
// both and pass through. For example, b7* becomes [bB]7*, and [!a-c]# becomes [^a-cA-C][0-9].
QString patron_glob(const QString &patron)
{
    // GLOB tells capitals apart: every letter becomes the class of its two cases.
    const auto casos = [](const QString &texto) {
        QString otro;
        for (const QChar c : texto)
            otro += c.isUpper() ? c.toLower() : c.toUpper();
        // Empty when nothing changes, so a class of digits such as 0-9 is not written twice.
        return otro == texto ? QString() : otro;
    };
    QString out;
    for (qsizetype i = 0; i < patron.size(); ++i) {
        const QChar c = patron.at(i);
        if (c == u'#') {
            out += QStringLiteral("[0-9]");
        } else if (c == u'[') {
            const qsizetype cierre = patron.indexOf(u']', i + 1);
            // A bracket that is never closed is meant literally, and GLOB matches it through a
            // class that holds just the bracket.
            if (cierre < 0) {
                out += QStringLiteral("[[]");
                continue;
            }
            QString dentro = patron.mid(i + 1, cierre - i - 1);
            const bool negado = dentro.startsWith(u'!');
            if (negado)
                dentro = dentro.mid(1);
            // A range keeps its shape in the other case: "a-c" adds "A-C".
            out += u'[' + (negado ? QStringLiteral("^") : QString()) + dentro + casos(dentro) + u']';
            // Continues after the closing bracket, so the inside of the class is not translated a
            // second time.
            i = cierre;
        } else if (c.toUpper() != c.toLower()) {
            out += u'[' + QString(c.toLower()) + c.toUpper() + u']';
        } else {
            out += c;
        }
    }
    return out;
}

// Just records the request; the table is opened when the dialog is first shown. With Actualiza
// off, the list then waits for the user to ask for it.
void frmBuscar::busca_en(const QString &t, const QString &campo1, const QString &campo2, const QString &busqueda, bool multiple)
{
    tabla = t;
    Campo1 = campo1;
    Campo2 = campo2;
    CampoBusqueda = busqueda;
    Actualiza = false;
    SeleccionMultiple = multiple;
}

// Builds the widgets and their connections without touching the database. Captions that depend on
// the table, the list's columns and the field boxes are filled by carga().
frmBuscar::frmBuscar(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Buscar Registros"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    optTodos = new QRadioButton(QStringLiteral("&Todos los registros"), this);
    optSeleccion = new QRadioButton(QStringLiteral("&Selección de registros"), this);
    optBusqueda = new QRadioButton(QStringLiteral("&Busqueda de registros"), this);
    // The three modes exclude each other through this group; the pattern options do so because
    // they share a parent of their own.
    auto *modos = new QButtonGroup(this);
    modos->addButton(optTodos);
    modos->addButton(optSeleccion);
    modos->addButton(optBusqueda);

    frameSeleccion = new QGroupBox(this);
    comCampoSeleccion = new QComboBox(frameSeleccion);
    etiCampo[0] = new QLabel(QStringLiteral("Desde:"), frameSeleccion);
    texSeleccion[0] = new QLineEdit(frameSeleccion);
    etiCampo[1] = new QLabel(QStringLiteral("Hasta:"), frameSeleccion);
    texSeleccion[1] = new QLineEdit(frameSeleccion);
    auto *rango = new QHBoxLayout(frameSeleccion);
    rango->addWidget(comCampoSeleccion, 2);
    rango->addWidget(etiCampo[0]);
    rango->addWidget(texSeleccion[0], 1);
    rango->addWidget(etiCampo[1]);
    rango->addWidget(texSeleccion[1], 1);

    frameBusqueda = new QGroupBox(this);
    comCampoBusqueda = new QComboBox(frameBusqueda);
    optBusEmpieza = new QRadioButton(QStringLiteral("&Empieza por"), frameBusqueda);
    optBusContiene = new QRadioButton(QStringLiteral("&Contiene"), frameBusqueda);
    optBusTermina = new QRadioButton(QStringLiteral("&Termina por"), frameBusqueda);
    texBusqueda = new QLineEdit(frameBusqueda);
    auto *busqueda = new QHBoxLayout(frameBusqueda);
    auto *patrones = new QVBoxLayout;
    patrones->addWidget(optBusEmpieza);
    patrones->addWidget(optBusContiene);
    patrones->addWidget(optBusTermina);
    busqueda->addWidget(comCampoBusqueda, 2);
    busqueda->addLayout(patrones);
    busqueda->addWidget(texBusqueda, 2);

    for (QLineEdit *e : {texSeleccion[0], texSeleccion[1], texBusqueda}) {
        e->setMaxLength(13);
        // Stops control characters at the keyboard and on paste. Text set from code does not pass
        // through the validator, so criterios() checks it again.
        e->setValidator(new SinControles(e));
        selecciona_al_entrar(e);
    }

    // A report list: rows of equal height, read as they scroll into sight.
    lvRegistros = new QTableView(this);
    lvRegistros->setShowGrid(false);
    lvRegistros->setWordWrap(false);
    lvRegistros->verticalHeader()->hide();
    lvRegistros->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvRegistros->verticalHeader()->setDefaultSectionSize(lvRegistros->fontMetrics().height() + 4);
    lvRegistros->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRegistros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRegistros->setTabKeyNavigation(false);
    lvRegistros->horizontalHeader()->setSectionsClickable(true);
    lvRegistros->horizontalHeader()->setSectionsMovable(false);
    lvRegistros->horizontalHeader()->setHighlightSections(false);
    lvRegistros->horizontalHeader()->setStretchLastSection(false);
    lvRegistros->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lvRegistros->setMinimumSize(pixeles(6630), pixeles(2355));
    m_modelo = new ModeloBusqueda(this);
    lvRegistros->setModel(m_modelo);
    // No pointer is kept because the list owns the helper.
    new AjusteColumnas(lvRegistros, m_modelo);

    btnSeleccionar = new QPushButton(QStringLiteral("&Seleccionar"), this);
    btnSeleccionar->setToolTip(QStringLiteral("Selecciona el elemento resaltado de la lista"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setToolTip(QStringLiteral("Abandona esta ventana sin seleccionar ningún elemento"));
    btnActualizar = new QPushButton(QStringLiteral("&Actualizar (F5)"), this);
    btnActualizar->setToolTip(QStringLiteral("Actualiza el contenido de la lista - F5"));
    for (QPushButton *b : {btnSeleccionar, btnCancelar, btnActualizar}) {
        // Enter is the window's own key here, never a default button's.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(optTodos);
    principal->addWidget(optSeleccion);
    principal->addWidget(frameSeleccion);
    principal->addWidget(optBusqueda);
    principal->addWidget(frameBusqueda);
    principal->addWidget(lvRegistros, 1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(btnSeleccionar);
    botones->addWidget(btnCancelar);
    botones->addStretch(1);
    botones->addWidget(btnActualizar);
    principal->addLayout(botones);

    setTabOrder(optTodos, optSeleccion);
    setTabOrder(optSeleccion, comCampoSeleccion);
    setTabOrder(comCampoSeleccion, texSeleccion[0]);
    setTabOrder(texSeleccion[0], texSeleccion[1]);
    setTabOrder(texSeleccion[1], optBusqueda);
    setTabOrder(optBusqueda, comCampoBusqueda);
    setTabOrder(comCampoBusqueda, optBusEmpieza);
    setTabOrder(optBusEmpieza, optBusContiene);
    setTabOrder(optBusContiene, optBusTermina);
    setTabOrder(optBusTermina, texBusqueda);
    setTabOrder(texBusqueda, lvRegistros);
    setTabOrder(lvRegistros, btnSeleccionar);
    setTabOrder(btnSeleccionar, btnCancelar);
    setTabOrder(btnCancelar, btnActualizar);

    // At start: search mode, "Contiene", the range group disabled.
    optBusqueda->setChecked(true);
    optBusContiene->setChecked(true);
    // Checking the buttons from code does not emit clicked, so the mode handlers have not run and
    // the range group is disabled by hand.
    for (QWidget *w : std::initializer_list<QWidget *>{frameSeleccion, comCampoSeleccion, etiCampo[0], etiCampo[1],
                                                       texSeleccion[0], texSeleccion[1]})
        w->setEnabled(false);

    // clicked reports just the user's own action. Code that checks one of these buttons has to
    // call the matching mode method itself.
    connect(optSeleccion, &QRadioButton::clicked, this, &frmBuscar::modo_seleccion);
    connect(optBusqueda, &QRadioButton::clicked, this, &frmBuscar::modo_busqueda);
    connect(optTodos, &QRadioButton::clicked, this, &frmBuscar::modo_todos);
    connect(btnSeleccionar, &QPushButton::clicked, this, &frmBuscar::selecciona_registro);
    connect(btnCancelar, &QPushButton::clicked, this, &frmBuscar::cancelar);
    connect(btnActualizar, &QPushButton::clicked, this, &frmBuscar::llena_lista);
    // The panel is cleared just when it still shows this dialog's hint, so a message written by
    // someone else in the meantime stays.
    connect(this, &QDialog::finished, this, [] {
        if (texto_mensaje() == PistaActualizar)
            limpia_mensaje();
    });
    connect(lvRegistros, &QTableView::doubleClicked, this, &frmBuscar::selecciona_registro);
    connect(lvRegistros->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmBuscar::ordena_columna);

    instala_filtro_teclas(this, this);
    resize(pixeles(6915), pixeles(5100));
}

frmBuscar::~frmBuscar() = default;

// Prepares everything that depends on the table. Failures are shown here and remembered in
// m_cargada, which keeps the list from being filled and makes primera_activacion() close the
// dialog.
void frmBuscar::carga()
{
    try {
        if (tabla == kTelefonos)
            m_base = db::Database::open(fichero_agenda(), db::OpenMode::ReadOnly);
        else
            m_base = G.BaseDatos();

        // Columns, captions and the field lists.
        DisposicionBusqueda d = disposicion_busqueda(*m_base, tabla, Campo1, Campo2);
        // Some layouts need more room, so both the window and the list's minimum width grow by the
        // same amount.
        if (d.ensanche) {
            resize(width() + pixeles(d.ensanche), height());
            lvRegistros->setMinimumWidth(lvRegistros->minimumWidth() + pixeles(d.ensanche));
        }
        const bool multiple = SeleccionMultiple;
        lvRegistros->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                               : QAbstractItemView::SingleSelection);
        // The widths are copied first because the layout is moved into the model just below and
        // cannot be read afterwards.
        std::vector<int> anchos;
        for (const ColumnaBusqueda &c : d.columnas)
            anchos.push_back(pixeles(c.ancho));
        m_modelo->configura(m_base, tabla, std::move(d), multiple);
        // Has to follow configura(), since the view has no columns to size before that.
        for (int i = 0; i < int(anchos.size()); ++i)
            lvRegistros->setColumnWidth(i, anchos[size_t(i)]);
        ajusta_columnas(lvRegistros, m_modelo);

        // The prefix is nine characters long with its space, so a table called Cabecera Tickets is
        // captioned Tickets.
        const QString nombre =
            tabla.startsWith(QLatin1String("Cabecera ")) ? tabla.mid(9) : tabla;
        setWindowTitle(QStringLiteral("Buscar ") + nombre);
        optSeleccion->setText(QStringLiteral("&Selección de ") + nombre);
        optBusqueda->setText(QStringLiteral("&Búsqueda de ") + nombre);
        optTodos->setText((es_masculino(tabla) ? QStringLiteral("&Todos los ") : QStringLiteral("&Todas las ")) + nombre);

        llena_campos_tabla(comCampoSeleccion, *m_base, tabla);
        llena_campos_tabla(comCampoBusqueda, *m_base, tabla);
        // findText() gives -1 for a name that is not listed, which leaves the box without a
        // choice. criterios() then reports the missing field when that mode is used.
        if (!CampoBusqueda.isEmpty()) {
            comCampoSeleccion->setCurrentIndex(comCampoSeleccion->findText(CampoBusqueda));
            comCampoBusqueda->setCurrentIndex(comCampoBusqueda->findText(CampoBusqueda));
        }
        centra_formulario(this, true);
        m_cargada = true;
    } catch (const std::exception &e) {
        m_cargada = false;
        error_general(e);
    }
}

// Loading happens on the first show only; hiding and showing the dialog again keeps its contents.
// The rest waits for the event loop, when the window is already on screen.
void frmBuscar::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_activada)
        return;
    m_activada = true;
    carga();
    QTimer::singleShot(0, this, &frmBuscar::primera_activacion);
}

void frmBuscar::primera_activacion()
{
    if (!m_cargada) {
        // A dialog that could not load closes without a choice.
        reject();
        return;
    }
    // This mode replaces the title set by carga() and fills in a range from -1 to -1 on the field
    // Aplazado, so criterios() builds a condition that only the value -1 meets. The mode method is
    // called by hand because setChecked() does not emit clicked.
    if (modelo == 100) {
        setWindowTitle(QStringLiteral("Tickets Aplazados"));
        optSeleccion->setChecked(true);
        modo_seleccion();
        comCampoSeleccion->setCurrentIndex(comCampoSeleccion->findText(QStringLiteral("Aplazado")));
        texSeleccion[0]->setText(QStringLiteral("-1"));
        texSeleccion[1]->setText(QStringLiteral("-1"));
        QCoreApplication::processEvents();
    }
    if (Actualiza) {
        llena_lista();
        QCoreApplication::processEvents();
        // Cleared only after the filling, because criterios() reads it to list everything the
        // first time. From then on a refresh follows the boxes.
        Actualiza = false;
        lvRegistros->setFocus();
    } else {
        texBusqueda->setFocus();
        // The list waits for F5: the panel says so until it is filled.
        escribe_mensaje(PistaActualizar);
    }
}

// Each control is switched by name as well as its group box: in Qt a child disabled explicitly
// stays disabled when its parent is enabled again.
void frmBuscar::activa_controles(bool seleccion, bool busqueda)
{
    for (QWidget *w : std::initializer_list<QWidget *>{frameSeleccion, comCampoSeleccion, etiCampo[0], etiCampo[1],
                                                       texSeleccion[0], texSeleccion[1]})
        w->setEnabled(seleccion);
    for (QWidget *w : std::initializer_list<QWidget *>{frameBusqueda, comCampoBusqueda, optBusEmpieza, optBusContiene,
                                                       optBusTermina, texBusqueda})
        w->setEnabled(busqueda);
}

void frmBuscar::modo_seleccion()
{
    activa_controles(true, false);
    comCampoSeleccion->setFocus();
}

void frmBuscar::modo_busqueda()
{
    activa_controles(false, true);
    comCampoBusqueda->setFocus();
}

// With both groups off there are no criteria, and criterios() returns an empty condition that
// lists the whole table.
void frmBuscar::modo_todos()
{
    activa_controles(false, false);
}

// Builds the condition and its values in matching order. True with an empty condition means every
// row; false means the user has already been told what is wrong and nothing should be read. A
// missing field or a value that is not a number is thrown.
bool frmBuscar::criterios(QString &donde, QVariantList &parametros)
{
    donde.clear();
    parametros.clear();
    // The special mode is excluded because its prefilled range has to apply to the first filling
    // too.
    if (Actualiza && modelo != 100)
        return true;   // the first filling lists everything
    const std::vector<db::FieldDef> &campos = m_base->fields(tabla);

    if (optSeleccion->isChecked()) {
        if (tabla == kTelefonos)
            return true;
        const QString nombre = comCampoSeleccion->currentText();
        const db::FieldDef *f = definicion(campos, nombre);
        if (!f)
            throw db::Error(db::ErrNoSuchItem,
                            QStringLiteral("No se encontró el campo '%1' en la tabla '%2'").arg(nombre, tabla));
        const QString columna = QStringLiteral("t.") + quoted(f->name);
        const QString desde = texSeleccion[0]->text();
        const QString hasta = texSeleccion[1]->text();
        // The condition 0 is false for every row, so the list comes out empty by the usual path
        // and without an error.
        if (SinControles::tiene_control(desde) || SinControles::tiene_control(hasta)) {
            donde = QStringLiteral("0");   // no stored text holds one: nothing matches
            return true;
        }
        switch (f->type) {
        case db::FieldType::Text:
        case db::FieldType::Memo:
            // Capitals and small letters alike for every letter, as the search box does.
            parametros << desde << hasta;
            donde = columna + QStringLiteral(" COLLATE SIN_CASO BETWEEN ? AND ?");
            return true;
        case db::FieldType::DateTime: {
            // Short entries are completed before being checked, and both ends must be dates before
            // either is bound.
            const QString d = completa_fecha(desde), h = completa_fecha(hasta);
            if (!es_fecha(d) || !es_fecha(h)) {
                mensaje(QStringLiteral("Fecha incorrecta."), Icono::Informacion, Botones::Aceptar, windowTitle());
                return false;
            }
            parametros << fecha_sql(d) << fecha_sql(h);
            break;
        }
        // Every other field type is compared as a number, and an empty or unreadable box that
        // gives no number stops the search with an error naming the offending text.
        default: {
            const std::optional<double> a = numero_de(desde);
            const std::optional<double> b = numero_de(hasta);
            if (!a || !b)
                throw db::Error(db::ErrTypeMismatch,
                                QStringLiteral("No coinciden los tipos de datos en la expresión de criterios: "
                                               "el campo '%1' se compara con números y '%2' no lo es")
                                    .arg(f->name, !a ? desde : hasta));
            parametros << *a << *b;
        }
        }
        // Shared by dates and numbers. Both ends are included, so equal limits find that exact
        // value, and a start greater than the end finds nothing.
        donde = columna + QStringLiteral(" BETWEEN ? AND ?");
        return true;
    }

    if (optBusqueda->isChecked()) {
        const QString nombre = comCampoBusqueda->currentText();
        const db::FieldDef *f = definicion(campos, nombre);
        if (!f)
            throw db::Error(db::ErrNoSuchItem,
                            QStringLiteral("No se encontró el campo '%1' en la tabla '%2'").arg(nombre, tabla));
        QString patron = texBusqueda->text();
        if (SinControles::tiene_control(patron)) {
            donde = QStringLiteral("0");
            return true;
        }
        // The chosen option just decides where the star goes. Contains with ab1 gives *ab1*, which
        // patron_glob() turns into *[aA][bB]1*. An empty box leaves stars alone, which match any
        // text that is not null.
        if (optBusEmpieza->isChecked())
            patron += u'*';
        else if (optBusTermina->isChecked())
            patron = u'*' + patron;
        else
            patron = u'*' + patron + u'*';
        // Matched on the text the user reads, without regard to case.
        QStringList partes{QStringLiteral("%1 GLOB ?").arg(texto_sql(*f, QStringLiteral("t.") + quoted(f->name)))};
        parametros << patron_glob(patron);
        // The extra filters are joined to the pattern with AND, and each adds its value right
        // after its condition so the question marks stay in step.
        if (NoCompuestos)
            partes << QStringLiteral("t.\"Compuesto\" = 0");
        if (SoloMaterial) {
            partes << QStringLiteral("t.\"Tipo Articulo\" = ?");
            parametros << QStringLiteral("Material");
        }
        if (SoloManodeObra) {
            partes << QStringLiteral("t.\"Tipo Articulo\" = ?");
            parametros << QStringLiteral("Mano de Obra");
        }
        donde = partes.join(QStringLiteral(" AND "));
    }
    return true;
}

void frmBuscar::llena_lista()
{
    if (!m_cargada)
        return;
    // Emptied before the criteria are read, so refused or failing criteria leave an empty list and
    // not rows from an earlier search.
    m_modelo->vacia();
    try {
        QString donde;
        QVariantList parametros;
        if (!criterios(donde, parametros))
            return;
        m_modelo->consulta(donde, parametros);
    } catch (const std::exception &e) {
        // The dialog stays open: the criteria can be corrected and the list refreshed again.
        error_general(e);
        return;
    }
    if (texto_mensaje() == PistaActualizar)
        limpia_mensaje();
    // The first page has been read by now, so no rows here means that nothing matches.
    if (m_modelo->rowCount() == 0)
        m_modelo->pon_ninguno();
    // The first row becomes current so that Enter picks it straight away.
    lvRegistros->setCurrentIndex(m_modelo->index(0, 0));
    lvRegistros->setFocus();
}

// Closes the dialog with the current row as the result. Callers look at Eleccion and not at the
// dialog's return code, since an empty list also ends in accept() but with no choice made.
void frmBuscar::selecciona_registro()
{
    if (m_modelo->rowCount() == 0) {
        Resultado1.clear();
        Resultado2.clear();
        Eleccion = false;
        accept();
        return;
    }
    const int fila = lvRegistros->currentIndex().isValid() ? lvRegistros->currentIndex().row() : 0;
    // The placeholder is a real choice with empty results, which lets the calling form clear its
    // fields.
    if (m_modelo->ninguno()) {
        Resultado1.clear();
        Resultado2.clear();
        Eleccion = true;
        accept();
        return;
    }
    if (SeleccionMultiple) {
        QStringList marcadas;
        try {
            // The codes are read from the database here; if that fails the dialog stays open and
            // nothing is chosen.
            marcadas = m_modelo->marcadas_en_orden();
        } catch (const std::exception &e) {
            error_general(e);
            return;
        }
        // With no ticks the highlighted row stands for the selection, so the list handed over is
        // never empty.
        G.CodigosSeleccionados = marcadas.isEmpty() ? QStringList{m_modelo->texto(fila, 0)} : marcadas;
    }
    Resultado1 = m_modelo->texto(fila, 0);
    // The layout says which column gives the second result, as it differs from the first-column
    // code.
    Resultado2 = m_modelo->texto(fila, m_modelo->disposicion().columna_resultado2);
    Eleccion = true;
    accept();
}

void frmBuscar::cancelar()
{
    Resultado1.clear();
    Resultado2.clear();
    Eleccion = false;
    reject();
}

void frmBuscar::ordena_columna(int columna)
{
    if (columna < 0 || columna >= m_modelo->columnCount())
        return;
    m_modelo->ordena(columna);
    // Sorting resets the model and with it the current row, so the first one is chosen again.
    if (m_modelo->rowCount() > 0)
        lvRegistros->setCurrentIndex(m_modelo->index(0, 0));
}

// The rows loaded so far, which for a long listing is one page until the view scrolls; the
// placeholder counts as 1.
int frmBuscar::filas() const { return m_modelo->rowCount(); }

QString frmBuscar::texto(int fila, int columna) const { return m_modelo->texto(fila, columna); }

int frmBuscar::imagen_columna(int columna) const { return m_modelo->imagen(columna); }

void frmBuscar::marca_fila(int fila, bool marcada) { m_modelo->marca(fila, marcada); }

bool frmBuscar::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Enter) {
        // The buttons' hints go to the main window's message panel.
        if (o == btnSeleccionar || o == btnCancelar || o == btnActualizar)
            escribe_mensaje(static_cast<QWidget *>(o)->toolTip());
        return false;
    }
    if (e->type() == QEvent::FocusIn) {
        // Reaching a pattern option picks it and passes the focus on to the text box. The move
        // waits for the event loop because the current focus change is still under way.
        if (o == optBusEmpieza || o == optBusContiene || o == optBusTermina) {
            static_cast<QRadioButton *>(o)->setChecked(true);
            QTimer::singleShot(0, texBusqueda, [this] { texBusqueda->setFocus(); });
        } else if (o == optBusqueda && optBusqueda->isChecked()) {
            QTimer::singleShot(0, comCampoBusqueda, [this] { comCampoBusqueda->setFocus(); });
        }
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    // Keys from the numeric keypad carry a modifier of their own; it is removed so that the
    // keypad's Enter passes the test for no modifiers.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() == Qt::Key_F5) {
        if (mods == Qt::NoModifier)
            llena_lista();
        // F5 combined with a modifier does nothing but is still consumed, so no other handler gets
        // it.
        return true;
    }
    if (k->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        cancelar();
        return true;
    }
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || mods != Qt::NoModifier)
        return false;
    // Both are tested because the view and its viewport are separate objects.
    if (o == lvRegistros || o == lvRegistros->viewport()) {
        selecciona_registro();
        return true;
    }
    // Enter in the last box of either group runs the search; in the boxes before it, handled
    // below, it moves on like Tab.
    if (o == texSeleccion[1] || o == texBusqueda) {
        llena_lista();
        return true;
    }
    if (o == comCampoSeleccion || o == comCampoBusqueda || o == texSeleccion[0]) {
        tecla_tabulador(TeclaEnter);
        return true;
    }
    if (auto *b = qobject_cast<QPushButton *>(o)) {
        b->click();
        return true;
    }
    return false;
}

// Blocks until the dialog closes. Without a choice both controls keep their contents; with the
// placeholder row they receive empty texts.
void busca_registro(QLineEdit *codigo, QWidget *nombre, const QString &tabla, const QString &campo1,
                    const QString &campo2, bool actualiza, const QString &campo_busqueda, bool seleccion_multiple)
{
    auto dialogo = std::make_unique<frmBuscar>(G.VentanaPrincipal.data());
    dialogo->tabla = tabla;
    dialogo->Campo1 = campo1;
    dialogo->Campo2 = campo2;
    dialogo->Actualiza = actualiza;
    dialogo->CampoBusqueda = campo_busqueda;
    dialogo->SeleccionMultiple = seleccion_multiple;
    dialogo->exec();
    if (!dialogo->Eleccion)
        return;
    // The results live in the dialog, so they are copied out before it is destroyed below.
    codigo->setText(dialogo->Resultado1);
    pon_texto_control(nombre, dialogo->Resultado2);
    dialogo.reset();
    // Handling events may close the calling window and destroy the field, so it is followed by a
    // guarded pointer and checked after each wait.
    QPointer<QLineEdit> caja(codigo);
    QCoreApplication::processEvents();
    // Back in the calling window at once, so that leaving the code field runs its own check: the
    // window system is asked to activate it, and its answer waited for a short while.
    if (!caja)
        return;
    if (const QPointer<QWidget> ventana = caja->window(); !ventana->isActiveWindow()) {
        ventana->activateWindow();
        // Waits at most one second in short steps, handling events so the activation can arrive,
        // and gives up earlier if the window disappears. The focus is set even when the time runs
        // out.
        const QDeadlineTimer plazo(1000);
        while (ventana && !ventana->isActiveWindow() && !plazo.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        if (!caja)
            return;
    }
    codigo->setFocus();
    // A made-up Tab key leaves the code field as if the user had pressed it. sendEvent() delivers
    // it before returning, so an event on the stack is enough.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(codigo, &tab);
}

} // namespace servicios
