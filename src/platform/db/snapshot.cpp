// Query results: snapshots read whole, and forward-only cursors.
#include "platform/db/db_internal.h"

#include <algorithm>

namespace db {

// Gives query results in two ways. Snapshot steps its statement to the end in the constructor and
// keeps the converted rows, so it can move both ways afterwards; Query keeps its statement checked
// out and converts a column only when asked for it. Both borrow the statement from the
// connection's cache, bind the parameters and settle the kind of each column once, before the
// first step. Field names are looked up in any letter case, and the first match wins where a
// result repeats a name.
static int findName(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---- Snapshot ----

Snapshot::Snapshot(std::shared_ptr<Database> db, const QString &sql, const QVariantList &params)
{
    if (!db || !db->isOpen())
        throw Error(ErrInvalidOperation, msgClosed());
    CachedStmt st(*db, sql);
    bindParams(*db, st, params);
    const int n = sqlite3_column_count(st);
    std::vector<ColumnKind> kinds;
    kinds.reserve(n);
    for (int i = 0; i < n; ++i) {
        m_names << QString::fromUtf8(sqlite3_column_name(st, i));
        kinds.push_back(columnKind(st, i));
    }
    while (st.step()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << readColumn(st, i, kinds[size_t(i)]);
        m_rows.push_back(std::move(row));
    }
    // A statement that writes and returns rows, such as INSERT with RETURNING, can come through
    // here too, and recordsets must then see their rows as possibly stale.
    if (!sqlite3_stmt_readonly(st))
        bumpGeneration(*db);
    m_pos = 0;
}

QStringList Snapshot::fieldNames() const { return m_names; }
int Snapshot::fieldIndex(const QString &name) const { return findName(m_names, name); }
qint64 Snapshot::recordCount() const { return qint64(m_rows.size()); }
// Positions run from -1, before the first row, to the row count, after the last. An empty result
// is at both ends at once, whatever m_pos holds.
bool Snapshot::bof() const { return m_rows.empty() || m_pos < 0; }
bool Snapshot::eof() const { return m_rows.empty() || m_pos >= qint64(m_rows.size()); }
void Snapshot::moveFirst() { m_pos = 0; }
void Snapshot::moveLast() { m_pos = qint64(m_rows.size()) - 1; }

void Snapshot::moveNext()
{
    if (m_pos < qint64(m_rows.size()))
        ++m_pos;
}

void Snapshot::movePrevious()
{
    if (m_pos >= 0)
        --m_pos;
}

// With 3 rows, move(10) stops at 3 (eof) and move(-5) at -1 (bof).
void Snapshot::move(qint64 row) { m_pos = std::clamp<qint64>(row, -1, qint64(m_rows.size())); }
qint64 Snapshot::position() const { return m_pos; }

QVariant Snapshot::value(int position) const
{
    if (bof() || eof())
        throw Error(ErrNoCurrentRecord, msgNoCurrentRecord());
    if (position < 0 || position >= m_names.size())
        throw Error(ErrNoSuchItem, msgNoSuchItem(QString::number(position)));
    return m_rows[size_t(m_pos)].at(position);
}

QVariant Snapshot::value(const QString &field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw Error(ErrNoSuchItem, msgNoSuchItem(field));
    return value(i);
}

// ---- Query ----

Query::Query(std::shared_ptr<Database> db, const QString &sql, const QVariantList &params) : m_db(std::move(db))
{
    if (!m_db || !m_db->isOpen())
        throw Error(ErrInvalidOperation, msgClosed());
    m_cached = std::make_unique<CachedStmt>(*m_db, sql);
    m_stmt = m_cached->get();
    bindParams(*m_db, m_stmt, params);
    const int n = sqlite3_column_count(m_stmt);
    for (int i = 0; i < n; ++i) {
        m_names << QString::fromUtf8(sqlite3_column_name(m_stmt, i));
        m_kinds.push_back(int(columnKind(*m_cached, i)));
    }
    // Closing the connection gives the statement back first.
    DatabaseAccess::cache(*m_db).owners[this] = [this] {
        m_cached.reset();
        m_stmt = nullptr;
    };
}

Query::~Query()
{
    // A null m_stmt means the closing callback has already given the statement back. Otherwise the
    // callback is removed here, since it captures this and must not outlive it.
    if (m_stmt) {
        m_cached.reset();
        DatabaseAccess::cache(*m_db).owners.erase(this);
    }
}

bool Query::next()
{
    if (m_done)
        return false;
    if (!m_stmt)
        throw Error(ErrInvalidOperation, msgClosed());
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Reached when the statement finishes or fails, not for each row returned.
    if (!sqlite3_stmt_readonly(m_stmt))
        bumpGeneration(*m_db);
    if (rc == SQLITE_DONE) {
        m_done = true;
        sqlite3_reset(m_stmt);   // lets go of the read snapshot
        return false;
    }
    // Built before the reset, while the failed step's error is still the connection's latest.
    Error e = engineError(m_db->handle(), rc);
    sqlite3_reset(m_stmt);
    m_done = true;
    throw e;
}

QVariant Query::value(int column) const
{
    if (!m_stmt || m_done)
        throw Error(ErrNoCurrentRecord, msgNoCurrentRecord());
    if (column < 0 || column >= m_names.size())
        throw Error(ErrNoSuchItem, msgNoSuchItem(QString::number(column)));
    // Before the first next() the statement has columns but no current row, and the data count is
    // 0.
    if (sqlite3_data_count(m_stmt) == 0)
        throw Error(ErrNoCurrentRecord, msgNoCurrentRecord());
    return readColumn(m_stmt, column, ColumnKind(m_kinds[size_t(column)]));
}

QVariant Query::value(const QString &column) const
{
    const int i = findName(m_names, column);
    if (i < 0)
        throw Error(ErrNoSuchItem, msgNoSuchItem(column));
    return value(i);
}

int Query::columnCount() const { return int(m_names.size()); }
QString Query::columnName(int column) const { return m_names.value(column); }

} // namespace db
