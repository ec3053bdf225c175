// Table recordsets: one table walked in the order of one of its indexes.
//
// The order is the index's columns with the rowid as the last tiebreaker, a total order. Rows are
// read a page at a time with keyset queries that start from the current row's key, so the position
// survives writes and only a page of rows is ever held.
#include "platform/db/db_internal.h"

#include <algorithm>

namespace db {

namespace {

constexpr int kPageRows = 64;   // rows read when browsing
constexpr int kJumpRows = 1;    // rows read when jumping (seek, first, last, bookmark)

struct Row {
    qint64 rowid = 0;
    QVariantList values;   // stored form, one per field
};

// One column of the order: an index column or the rowid.
struct OrderColumn {
    QString expr;
    bool desc = false;
    bool nullable = true;
};

// The order of one index: its columns, then the rowid.
struct IndexOrder {
    std::vector<int> keyFields;       // field positions of the index's columns
    std::vector<OrderColumn> columns;  // index columns, then the rowid
    QString forward, backward;         // ORDER BY lists
    QHash<quint64, std::vector<QString>> segments;   // keyset queries already written
};

} // namespace

// What every recordset on one table shares; rebuilt when the schema changes.
struct TableShape {
    QString table;
    QString from;   // "SELECT rowid, <fields> FROM <table>"
    std::vector<FieldDef> fields;
    QHash<QString, int> byName;   // exact and lower-cased names
    std::vector<IndexDef> indexes;
    std::vector<std::unique_ptr<IndexOrder>> orders;   // per index; the last one is rowid order alone
    // "rowid = ?n+1 AND" every field still holding ?1..?n: the row as it was read.
    QString unchangedWhere;

    int field(const QString &name) const
    {
        auto it = byName.constFind(name);
        if (it != byName.constEnd())
            return *it;
        it = byName.constFind(name.toLower());
        return it != byName.constEnd() ? *it : -1;
    }

    IndexOrder *order(int position)
    {
        auto &slot = orders[position < 0 ? orders.size() - 1 : size_t(position)];
        if (slot)
            return slot.get();
        auto o = std::make_unique<IndexOrder>();
        QStringList fwd, bwd;
        if (position >= 0) {
            for (QString name : indexes[size_t(position)].fields) {
                bool desc = false;
                if (name.startsWith(QLatin1Char('-'))) {
                    desc = true;
                    name = name.mid(1);
                }
                const int f = field(name);
                if (f < 0)
                    throw Error(ErrNoSuchItem, msgNoSuchItem(name));
                o->keyFields.push_back(f);
                OrderColumn c;
                c.expr = quoted(fields[size_t(f)].name);
                c.desc = desc;
                c.nullable = !fields[size_t(f)].required && fields[size_t(f)].type != FieldType::Counter;
                o->columns.push_back(c);
                fwd << c.expr + (desc ? QLatin1String(" DESC") : QLatin1String(""));
                bwd << c.expr + (desc ? QLatin1String("") : QLatin1String(" DESC"));
            }
        }
        OrderColumn rowid;
        rowid.expr = QStringLiteral("rowid");
        rowid.nullable = false;
        o->columns.push_back(rowid);
        fwd << QStringLiteral("rowid");
        bwd << QStringLiteral("rowid DESC");
        o->forward = fwd.join(QLatin1String(", "));
        o->backward = bwd.join(QLatin1String(", "));
        slot = std::move(o);
        return slot.get();
    }
};

static std::shared_ptr<TableShape> shapeOf(Database &db, const QString &table)
{
    checkSchema(db);
    auto &c = DatabaseAccess::cache(db);
    const QString key = table.toLower();
    auto it = c.shapes.constFind(key);
    if (it != c.shapes.constEnd())
        return *it;
    auto shape = std::make_shared<TableShape>();
    shape->table = table;
    shape->fields = DatabaseAccess::cachedFields(db, table);
    shape->indexes = db.indexes(table);
    QStringList cols{QStringLiteral("rowid")};
    for (int i = 0; i < int(shape->fields.size()); ++i) {
        const QString &name = shape->fields[size_t(i)].name;
        cols << quoted(name);
        shape->byName.insert(name, i);
        if (!shape->byName.contains(name.toLower()))
            shape->byName.insert(name.toLower(), i);
    }
    shape->from = QLatin1String("SELECT ") + cols.join(QLatin1String(", ")) + QLatin1String(" FROM ") + quoted(table);
    const int n = int(shape->fields.size());
    shape->unchangedWhere = QStringLiteral(" WHERE rowid = ?%1").arg(n + 1);
    for (int i = 0; i < n; ++i)
        shape->unchangedWhere += QLatin1String(" AND ") + unchangedTest(shape->fields[size_t(i)], i + 1);
    shape->orders.resize(shape->indexes.size() + 1);
    c.shapes.insert(key, shape);
    return shape;
}

struct TableRecordset::Impl {
    std::shared_ptr<Database> db;
    std::shared_ptr<TableShape> shape;
    const std::vector<FieldDef> *fieldsRef = nullptr;
    int indexPos = -1;
    IndexOrder *ord = nullptr;

    enum class State { Pending, OnRow, Deleted, Bof, Eof, Empty };
    State state = State::Pending;
    Row cur;
    quint64 curStamp = 0;
    std::vector<Row> page;   // consecutive rows in recordset order; cur is page[pagePos]
    int pagePos = -1;
    quint64 pageStamp = 0;
    bool noMatch = false;

    enum class Edit { None, Add, Change };
    Edit edit = Edit::None;
    QVariantList buffer;
    std::vector<bool> changed;
    Bookmark lastModified = 0;
    bool hasLastModified = false;

    qint64 count = -1;
    quint64 countStamp = 0;

    // The current row as it was read, which a write compares with the stored row, and the watch
    // that tells this connection's own writes of it from another workstation's.
    QVariantList asRead;
    RowWatch watch;

    ~Impl()
    {
        if (db)
            unwatchRow(*db, watch);
    }

    // The current row becomes the one writes compare with.
    void adopt()
    {
        asRead = cur.values;
        watchRow(*db, watch, cur.rowid);
    }

    // Binds the row as read to ?1..?n and its rowid to ?n+1.
    void bindAsRead(sqlite3_stmt *st) const
    {
        const int n = int(asRead.size());
        for (int i = 0; i < n; ++i)
            DatabaseAccess::bind(*db, st, i + 1, asRead.at(i));
        sqlite3_bind_int64(st, n + 1, cur.rowid);
    }

    bool rowExists(Bookmark rowid)
    {
        CachedStmt st(*db, QLatin1String("SELECT 1 FROM ") + quoted(table()) + QLatin1String(" WHERE rowid = ?1"));
        sqlite3_bind_int64(st, 1, rowid);
        return st.step();
    }

    const std::vector<FieldDef> &fields() const { return shape->fields; }
    const QString &table() const { return shape->table; }

    quint64 stamp() const { return changeStamp(*db); }

    void checkOpen() const
    {
        if (!db->isOpen())
            throw Error(ErrInvalidOperation, msgClosed());
    }

    int fieldOrThrow(const QString &name) const
    {
        const int i = shape->field(name);
        if (i < 0)
            throw Error(ErrNoSuchItem, msgNoSuchItem(name));
        return i;
    }

    void checkPosition(int i) const
    {
        if (i < 0 || i >= int(fields().size()))
            throw Error(ErrNoSuchItem, msgNoSuchItem(QString::number(i)));
    }

    void selectIndex(int position)
    {
        ord = shape->order(position);
        indexPos = position;
    }

    // The queries that, run in turn, give the rows on one side of a key in recordset order
    // (forward) or in reverse (backward), from the first m columns of the order.
    const std::vector<QString> &segments(bool forward, bool inclusive, bool equalOnly, bool withRowid, int m,
                                         quint32 nullMask)
    {
        const quint64 key = quint64(forward) | quint64(inclusive) << 1 | quint64(equalOnly) << 2
                            | quint64(withRowid) << 3 | quint64(m) << 4 | quint64(nullMask) << 12;
        auto it = ord->segments.constFind(key);
        if (it != ord->segments.constEnd())
            return *it;

        std::vector<const OrderColumn *> cols;
        for (int i = 0; i < m; ++i)
            cols.push_back(withRowid && i == m - 1 ? &ord->columns.back() : &ord->columns[size_t(i)]);
        const auto isNull = [&](int i) { return (nullMask >> i) & 1u; };
        const auto param = [](int i) { return QStringLiteral("?%1").arg(i + 1); };
        const auto eq = [&](int i) {
            return isNull(i) ? cols[size_t(i)]->expr + QLatin1String(" IS NULL")
                             : cols[size_t(i)]->expr + QLatin1String(" = ") + param(i);
        };
        const auto prefix = [&](int k) {
            QStringList parts;
            for (int i = 0; i < k; ++i)
                parts << eq(i);
            return parts;
        };

        std::vector<QString> out;
        if (m == 0) {
            out.push_back(QString());
        } else if (equalOnly) {
            out.push_back(prefix(m).join(QLatin1String(" AND ")));
        } else {
            bool fast = true;
            for (int i = 0; i < m && fast; ++i)
                fast = !cols[size_t(i)]->desc && !isNull(i) && (forward || !cols[size_t(i)]->nullable);
            if (fast) {
                // Row values: one range over the index. Correct here because no bound is null and,
                // backwards, no column can hold a null that the comparison would drop.
                QStringList names, params;
                for (int i = 0; i < m; ++i) {
                    names << cols[size_t(i)]->expr;
                    params << param(i);
                }
                const char *op = forward ? (inclusive ? ">=" : ">") : (inclusive ? "<=" : "<");
                out.push_back(QLatin1Char('(') + names.join(QLatin1String(", ")) + QLatin1String(") ")
                              + QLatin1String(op) + QLatin1String(" (") + params.join(QLatin1String(", "))
                              + QLatin1Char(')'));
            } else {
                if (inclusive)
                    out.push_back(prefix(m).join(QLatin1String(" AND ")));
                for (int k = m - 1; k >= 0; --k) {
                    const OrderColumn &c = *cols[size_t(k)];
                    const bool nul = isNull(k);
                    QStringList parts;   // nearest first, in the direction of travel
                    // Forward on an ascending column, or backward on a descending one: larger values.
                    const bool larger = forward != c.desc;
                    if (nul) {
                        if (larger)
                            parts << c.expr + QLatin1String(" IS NOT NULL");
                    } else {
                        parts << c.expr + (larger ? QLatin1String(" > ") : QLatin1String(" < ")) + param(k);
                        if (!larger && c.nullable)
                            parts << c.expr + QLatin1String(" IS NULL");   // nulls sort lowest
                    }
                    for (const QString &p : parts) {
                        QStringList where = prefix(k);
                        where << p;
                        out.push_back(where.join(QLatin1String(" AND ")));
                    }
                }
            }
        }
        std::vector<QString> sqls;
        for (const QString &where : out) {
            QString sql = shape->from;
            if (!where.isEmpty())
                sql += QLatin1String(" WHERE ") + where;
            sql += QLatin1String(" ORDER BY ") + (forward ? ord->forward : ord->backward);
            sql += QLatin1String(" LIMIT ?") + QString::number(m + 1);
            sqls.push_back(sql);
        }
        return *ord->segments.insert(key, sqls);
    }

    Row readRow(sqlite3_stmt *st) const
    {
        Row r;
        r.rowid = sqlite3_column_int64(st, 0);
        const int n = int(fields().size());
        r.values.reserve(n);
        for (int i = 0; i < n; ++i)
            r.values.append(columnValue(st, i + 1));
        return r;
    }

    // Rows next to a key: vals are the first values of the order (with the rowid last when withRowid).
    std::vector<Row> fetch(bool forward, bool inclusive, bool equalOnly, bool withRowid, const QVariantList &vals,
                           int limit)
    {
        checkOpen();
        const int m = int(vals.size());
        quint32 nullMask = 0;
        for (int i = 0; i < m; ++i)
            if (vals.at(i).isNull())
                nullMask |= 1u << i;
        std::vector<Row> rows;
        const std::vector<QString> &sqls = segments(forward, inclusive, equalOnly, withRowid, m, nullMask);
        for (const QString &sql : sqls) {
            CachedStmt st(*db, sql);
            for (int i = 0; i < m; ++i)
                if (!vals.at(i).isNull())
                    db->bind(st, i + 1, vals.at(i));
            sqlite3_bind_int(st, m + 1, limit - int(rows.size()));
            while (st.step())
                rows.push_back(readRow(st));
            if (int(rows.size()) >= limit)
                break;
        }
        return rows;
    }

    QVariantList keyOf(const Row &r) const
    {
        QVariantList k;
        k.reserve(int(ord->keyFields.size()) + 1);
        for (int f : ord->keyFields)
            k.append(r.values.at(f));
        k.append(QVariant(qlonglong(r.rowid)));
        return k;
    }

    // Takes rows fetched in the direction of travel as the new page.
    void takePage(std::vector<Row> &&rows, bool forward)
    {
        if (!forward)
            std::reverse(rows.begin(), rows.end());
        page = std::move(rows);
        pageStamp = stamp();
        pagePos = forward ? 0 : int(page.size()) - 1;
        cur = page[size_t(pagePos)];
        curStamp = pageStamp;
        state = State::OnRow;
        adopt();
    }

    void clearPage()
    {
        page.clear();
        pagePos = -1;
    }

    void moveFirst() { moveToEnd(true); }
    void moveLast() { moveToEnd(false); }

    // The first or the last row in index order, with the page around it.
    void moveToEnd(bool first)
    {
        edit = Edit::None;
        auto rows = fetch(first, false, false, false, {}, kJumpRows);
        if (rows.empty()) {
            clearPage();
            state = State::Empty;
            return;
        }
        takePage(std::move(rows), first);
    }

    void resolve()
    {
        if (state == State::Pending)
            moveFirst();
    }

    void step(bool forward)
    {
        edit = Edit::None;
        if (state == State::Pending) {
            moveFirst();
            if (state != State::OnRow)
                return;
        }
        switch (state) {
        case State::Empty:
            forward ? moveFirst() : moveLast();
            return;
        case State::Bof:
            if (forward)
                moveFirst();
            return;
        case State::Eof:
            if (!forward)
                moveLast();
            return;
        default:
            break;
        }
        if (state == State::OnRow && curStamp != stamp()) {
            // The row may have moved in the order (its key edited): go on from where it is now.
            Row fresh;
            if (loadRow(cur.rowid, fresh)) {
                cur = std::move(fresh);
                curStamp = stamp();
            }
            clearPage();
        }
        if (pagePos >= 0 && pageStamp == stamp()) {
            const int next = pagePos + (forward ? 1 : -1);
            if (next >= 0 && next < int(page.size())) {
                pagePos = next;
                cur = page[size_t(next)];
                curStamp = pageStamp;
                state = State::OnRow;
                adopt();
                return;
            }
        }
        auto rows = fetch(forward, false, false, true, keyOf(cur), kPageRows);
        if (rows.empty()) {
            clearPage();
            state = forward ? State::Eof : State::Bof;
            return;
        }
        takePage(std::move(rows), forward);
    }

    bool loadRow(Bookmark b, Row &out)
    {
        checkOpen();
        CachedStmt st(*db, shape->from + QLatin1String(" WHERE rowid = ?1"));
        sqlite3_bind_int64(st, 1, b);
        if (!st.step())
            return false;
        out = readRow(st);
        return true;
    }

    // The current row, read again when something may have changed it since.
    const Row &current()
    {
        resolve();
        if (state != State::OnRow)
            throw Error(ErrNoCurrentRecord, msgNoCurrentRecord());
        const quint64 now = stamp();
        if (curStamp != now) {
            Row fresh;
            if (!loadRow(cur.rowid, fresh)) {
                state = State::Deleted;
                clearPage();
                throw Error(ErrNoCurrentRecord, msgNoCurrentRecord());
            }
            cur = std::move(fresh);
            curStamp = now;
            clearPage();
            // This connection wrote the row itself: what it now holds is what a write compares with.
            // Another workstation's change is not taken in silently.
            if (watch.changed)
                adopt();
        }
        return cur;
    }

    void checkWritable() const
    {
        if (db->readOnly())
            throw Error(ErrReadOnly,
                        QStringLiteral("No se puede actualizar. La base de datos o el objeto es de sólo lectura."));
    }
};

TableRecordset::TableRecordset(std::shared_ptr<Database> db, const QString &table) : d(std::make_unique<Impl>())
{
    if (!db || !db->isOpen())
        throw Error(ErrInvalidOperation, msgClosed());
    d->db = std::move(db);
    d->shape = shapeOf(*d->db, table);
    d->watch.table = d->shape->table;
    d->selectIndex(d->shape->indexes.empty() ? -1 : 0);
}

TableRecordset::~TableRecordset() = default;
TableRecordset::TableRecordset(TableRecordset &&) noexcept = default;

QString TableRecordset::tableName() const { return d->table(); }
const std::vector<FieldDef> &TableRecordset::fields() const { return d->fields(); }
int TableRecordset::fieldIndex(const QString &name) const { return d->shape->field(name); }
std::vector<IndexDef> TableRecordset::indexes() const { return d->shape->indexes; }

void TableRecordset::setIndex(int position)
{
    if (position < 0 || position >= int(d->shape->indexes.size()))
        throw Error(ErrNoSuchItem, msgNoSuchItem(QString::number(position)));
    d->edit = Impl::Edit::None;
    d->selectIndex(position);
    d->clearPage();
    d->state = Impl::State::Pending;
}

void TableRecordset::setIndex(const QString &name)
{
    for (int i = 0; i < int(d->shape->indexes.size()); ++i)
        if (d->shape->indexes[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) {
            setIndex(i);
            return;
        }
    throw Error(ErrNoSuchItem, msgNoSuchItem(name));
}

QString TableRecordset::index() const
{
    return d->indexPos >= 0 ? d->shape->indexes[size_t(d->indexPos)].name : QString();
}

bool TableRecordset::seek(SeekOp op, const QVariantList &key)
{
    d->edit = Impl::Edit::None;
    if (d->indexPos < 0)
        throw Error(ErrInvalidOperation, QStringLiteral("La tabla '%1' no tiene un índice activo.").arg(d->table()));
    if (key.isEmpty() || key.size() > int(d->ord->keyFields.size()))
        throw Error(ErrInvalidOperation, QStringLiteral("La búsqueda da %1 valores y el índice '%2' tiene %3 campos.")
                                             .arg(key.size())
                                             .arg(index())
                                             .arg(d->ord->keyFields.size()));
    QVariantList vals;
    vals.reserve(key.size());
    for (int i = 0; i < key.size(); ++i)
        vals.append(toKey(d->fields()[size_t(d->ord->keyFields[size_t(i)])], key.at(i)));

    const bool forward = op == SeekOp::Equal || op == SeekOp::GreaterEqual || op == SeekOp::Greater;
    const bool inclusive = op == SeekOp::GreaterEqual || op == SeekOp::LessEqual;
    auto rows = d->fetch(forward, inclusive, op == SeekOp::Equal, false, vals, kJumpRows);
    if (rows.empty()) {
        d->noMatch = true;
        d->clearPage();
        d->state = forward ? Impl::State::Eof : Impl::State::Bof;
        return false;
    }
    d->noMatch = false;
    d->takePage(std::move(rows), forward);
    return true;
}

bool TableRecordset::noMatch() const { return d->noMatch; }

void TableRecordset::moveFirst() { d->moveFirst(); }
void TableRecordset::moveLast() { d->moveLast(); }
void TableRecordset::moveNext() { d->step(true); }
void TableRecordset::movePrevious() { d->step(false); }

bool TableRecordset::bof() const
{
    d->resolve();
    return d->state == Impl::State::Bof || d->state == Impl::State::Empty;
}

bool TableRecordset::eof() const
{
    d->resolve();
    return d->state == Impl::State::Eof || d->state == Impl::State::Empty;
}

bool TableRecordset::hasCurrent() const
{
    d->resolve();
    return d->state == Impl::State::OnRow;
}

Bookmark TableRecordset::bookmark() const
{
    d->resolve();
    if (d->state != Impl::State::OnRow)
        throw Error(ErrNoCurrentRecord, msgNoCurrentRecord());
    return d->cur.rowid;
}

void TableRecordset::setBookmark(Bookmark b)
{
    d->edit = Impl::Edit::None;
    Row row;
    if (!d->loadRow(b, row))
        throw Error(ErrNoCurrentRecord, msgNoCurrentRecord());
    std::vector<Row> rows;
    rows.push_back(std::move(row));
    d->takePage(std::move(rows), true);
}

Bookmark TableRecordset::lastModified() const
{
    if (!d->hasLastModified)
        throw Error(ErrNoCurrentRecord, msgNoCurrentRecord());
    return d->lastModified;
}

qint64 TableRecordset::recordCount() const
{
    d->checkOpen();
    const quint64 now = d->stamp();
    if (d->count < 0 || d->countStamp != now) {
        CachedStmt st(*d->db, QLatin1String("SELECT count(*) FROM ") + quoted(d->table()));
        d->count = st.step() ? sqlite3_column_int64(st, 0) : 0;
        d->countStamp = now;
    }
    return d->count;
}

QVariant TableRecordset::value(int position) const
{
    d->checkPosition(position);
    const FieldDef &f = d->fields()[size_t(position)];
    const QVariant &stored = d->edit != Impl::Edit::None ? d->buffer.at(position) : d->current().values.at(position);
    return f.money ? amountFromStorage(stored) : fromStorage(f.type, stored);
}

QVariant TableRecordset::value(const QString &field) const { return value(d->fieldOrThrow(field)); }

void TableRecordset::addNew()
{
    d->checkOpen();
    d->checkWritable();
    d->resolve();   // the position the new record leaves unchanged
    d->buffer.clear();
    for (const FieldDef &f : d->fields())
        d->buffer.append(defaultStorage(f));
    d->changed.assign(d->fields().size(), false);
    d->edit = Impl::Edit::Add;
}

void TableRecordset::edit()
{
    d->checkOpen();
    d->checkWritable();
    d->edit = Impl::Edit::None;
    d->buffer = d->current().values;
    d->changed.assign(d->fields().size(), false);
    d->edit = Impl::Edit::Change;
}

void TableRecordset::setValue(int position, const QVariant &v)
{
    d->checkPosition(position);
    if (d->edit == Impl::Edit::None)
        throw Error(ErrInvalidOperation, QStringLiteral("Operación no válida sin AddNew o Edit."));
    const FieldDef &f = d->fields()[size_t(position)];
    if (f.type == FieldType::Counter)
        throw Error(ErrInvalidOperation, QStringLiteral("El campo '%1' no se puede actualizar.").arg(f.name));
    d->buffer[position] = toStorage(f, v);
    d->changed[size_t(position)] = true;
}

void TableRecordset::setValue(const QString &field, const QVariant &v) { setValue(d->fieldOrThrow(field), v); }

void TableRecordset::update()
{
    if (d->edit == Impl::Edit::None)
        throw Error(ErrInvalidOperation, QStringLiteral("Operación no válida sin AddNew o Edit."));
    d->checkOpen();
    Database &db = *d->db;
    QStringList names, params;
    QVariantList values;
    for (size_t i = 0; i < d->fields().size(); ++i) {
        if (!d->changed[i])
            continue;
        names << quoted(d->fields()[i].name);
        values << d->buffer.at(int(i));
        params << QStringLiteral("?%1").arg(values.size());
    }
    const QString table = quoted(d->table());
    struct Bump {
        Database &db;
        ~Bump() { bumpGeneration(db); }
    } bump{db};
    if (d->edit == Impl::Edit::Add) {
        const QString sql = names.isEmpty() ? QLatin1String("INSERT INTO ") + table + QLatin1String(" DEFAULT VALUES")
                                            : QLatin1String("INSERT INTO ") + table + QLatin1String(" (")
                                                  + names.join(QLatin1String(", ")) + QLatin1String(") VALUES (")
                                                  + params.join(QLatin1String(", ")) + QLatin1Char(')');
        CachedStmt st(db, sql);
        for (int i = 0; i < values.size(); ++i)
            db.bind(st, i + 1, values.at(i));
        while (st.step()) {
        }
        d->lastModified = sqlite3_last_insert_rowid(db.handle());
        d->hasLastModified = true;
        d->edit = Impl::Edit::None;
        return;
    }
    const Bookmark rowid = d->cur.rowid;
    if (!names.isEmpty()) {
        // The row is written only while it is still as it was read: the engine the program was
        // written for refused an edit of a record another user had changed, and so does this.
        // The row as read takes ?1..?n and the rowid ?n+1; the new values follow.
        const int n = int(d->asRead.size());
        QStringList sets;
        for (int i = 0; i < names.size(); ++i)
            sets << names.at(i) + QStringLiteral(" = ?%1").arg(n + 2 + i);
        CachedStmt st(db, QLatin1String("UPDATE ") + table + QLatin1String(" SET ") + sets.join(QLatin1String(", "))
                              + d->shape->unchangedWhere);
        d->bindAsRead(st);
        for (int i = 0; i < values.size(); ++i)
            db.bind(st, n + 2 + i, values.at(i));
        while (st.step()) {
        }
        if (sqlite3_changes64(db.handle()) == 0) {
            // The edit stays open with its values; the row is read again on the next access.
            d->curStamp = 0;
            d->clearPage();
            throw Error(ErrRecordChanged, d->rowExists(rowid) ? msgRecordChanged() : msgRecordDeleted());
        }
    }
    d->edit = Impl::Edit::None;
    d->lastModified = rowid;
    d->hasLastModified = true;
    d->curStamp = 0;   // read the row again, as stored, on the next access
    d->clearPage();
}

void TableRecordset::cancelUpdate() { d->edit = Impl::Edit::None; }

void TableRecordset::reload()
{
    d->edit = Impl::Edit::None;
    Row row;
    if (!d->loadRow(bookmark(), row)) {
        d->state = Impl::State::Deleted;
        d->clearPage();
        throw Error(ErrNoCurrentRecord, msgNoCurrentRecord());
    }
    d->cur = std::move(row);
    d->curStamp = d->stamp();
    d->clearPage();
    d->adopt();
}

bool TableRecordset::editing() const { return d->edit != Impl::Edit::None; }

void TableRecordset::deleteCurrent()
{
    d->checkOpen();
    d->checkWritable();
    d->edit = Impl::Edit::None;
    const Bookmark rowid = d->current().rowid;
    {
        // Only the row as it was read is deleted; one already gone stays gone.
        CachedStmt st(*d->db, QLatin1String("DELETE FROM ") + quoted(d->table()) + d->shape->unchangedWhere);
        d->bindAsRead(st);
        struct Bump {
            Database &db;
            ~Bump() { bumpGeneration(db); }
        } bump{*d->db};
        while (st.step()) {
        }
        if (sqlite3_changes64(d->db->handle()) == 0 && d->rowExists(rowid)) {
            d->curStamp = 0;
            d->clearPage();
            throw Error(ErrRecordChanged, msgRecordNotDeleted());
        }
    }
    d->state = Impl::State::Deleted;
    d->clearPage();
}

} // namespace db
