// The forward cursor: a cached statement stepped in place with typed column reads; and the
// connection's memos of what is worked out from its table definitions.
#include "platform/db/cursor.h"

#include "platform/db/db_internal.h"

#include <optional>

namespace db {

// Steps one cached SQLite statement forward and reads the current row's columns in place. A cursor
// takes the statement when constructed, next() moves it and records whether it stands on a row,
// and the value reads check that record first. After the end or an error, reset() is needed before
// the statement can run again. The connection's cache holds a callback per cursor that gives its
// statement back on closing, and the same cache holds the schema memos.
struct Cursor::Impl {
    Database *db = nullptr;
    std::optional<CachedStmt> st;
    bool writes = false;
    bool done = false;
    bool onRow = false;

    sqlite3_stmt *stmt() const
    {
        // Empty once the connection has closed under the cursor, so later use ends in this error.
        if (!st)
            throw Error(ErrInvalidOperation, msgClosed());
        return st->get();
    }

    void checkRow(int column) const
    {
        if (!onRow)
            throw Error(ErrNoCurrentRecord, msgNoCurrentRecord());
        if (column < 0 || column >= sqlite3_column_count(st->get()))
            throw Error(ErrNoSuchItem, msgNoSuchItem(QString::number(column)));
    }
};

Cursor::Cursor(Database &db, const QString &sql, const QVariantList &params) : d(std::make_unique<Impl>())
{
    if (!db.isOpen())
        throw Error(ErrInvalidOperation, msgClosed());
    d->db = &db;
    d->st.emplace(db, sql);
    d->writes = !sqlite3_stmt_readonly(d->st->get());
    if (!params.isEmpty())
        bindParams(db, d->st->get(), params);
    // Closing the connection gives the statement back first.
    Impl *impl = d.get();
    // The callback holds a bare pointer to the Impl, which is also its key: the destructor must
    // erase the entry before the Impl goes.
    DatabaseAccess::cache(db).owners[impl] = [impl] { impl->st.reset(); };
}

Cursor::~Cursor()
{
    // With the statement already taken back by a closing connection, the database is not touched
    // here, as it may no longer exist.
    if (d->st) {
        d->st.reset();
        DatabaseAccess::cache(*d->db).owners.erase(d.get());
    }
}

void Cursor::reset(const QVariantList &params)
{
    sqlite3_stmt *st = d->stmt();
    // SQLite refuses to bind to a statement that is midway through its rows, so the reset comes
    // first. It keeps the old bindings, which is why they are cleared apart: a parameter not bound
    // again is then null.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    d->done = false;
    d->onRow = false;
    if (!params.isEmpty())
        bindParams(*d->db, st, params);
}

void Cursor::bind(int index, const QVariant &value) { DatabaseAccess::bind(*d->db, d->stmt(), index, value); }

void Cursor::bind(int index, qint64 value)
{
    // An index of 0, or one past the last parameter, fails here and is thrown.
    if (sqlite3_bind_int64(d->stmt(), index, value) != SQLITE_OK)
        throw engineError(DatabaseAccess::handle(*d->db), sqlite3_errcode(DatabaseAccess::handle(*d->db)));
}

void Cursor::bind(int index, double value)
{
    if (sqlite3_bind_double(d->stmt(), index, value) != SQLITE_OK)
        throw engineError(DatabaseAccess::handle(*d->db), sqlite3_errcode(DatabaseAccess::handle(*d->db)));
}

void Cursor::bind(int index, const QString &value)
{
    if (bindText(d->stmt(), index, value) != SQLITE_OK)
        throw engineError(DatabaseAccess::handle(*d->db), sqlite3_errcode(DatabaseAccess::handle(*d->db)));
}

void Cursor::bind(int index, const Cursor &from, int column)
{
    from.d->checkRow(column);
    if (sqlite3_bind_value(d->stmt(), index, sqlite3_column_value(from.d->st->get(), column)) != SQLITE_OK)
        throw engineError(DatabaseAccess::handle(*d->db), sqlite3_errcode(DatabaseAccess::handle(*d->db)));
}

bool Cursor::next()
{
    // Another step after the end would make SQLite start the statement over, and a write would be
    // done twice.
    if (d->done)
        return false;
    d->stmt();
    bool row;
    try {
        row = d->st->step();
    } catch (...) {
        // An error ends the run like the last row does. The generation still moves for a write,
        // since rows changed before the failure can remain (as with OR FAIL).
        d->done = true;
        d->onRow = false;
        if (d->writes)
            bumpGeneration(*d->db);
        throw;
    }
    d->onRow = row;
    if (!row) {
        d->done = true;
        if (d->writes)
            bumpGeneration(*d->db);
    }
    return row;
}

qint64 Cursor::run()
{
    while (next()) {
    }
    const qint64 changes = d->writes ? sqlite3_changes64(DatabaseAccess::handle(*d->db)) : 0;
    // This drops the bindings too, so a loop binds every parameter again before its next run().
    reset({});
    return changes;
}

int Cursor::columnCount() const { return sqlite3_column_count(d->stmt()); }

QString Cursor::columnName(int column) const
{
    const char *n = sqlite3_column_name(d->stmt(), column);
    return n ? QString::fromUtf8(n) : QString();
}

bool Cursor::isNull(int column) const
{
    d->checkRow(column);
    return sqlite3_column_type(d->st->get(), column) == SQLITE_NULL;
}

int Cursor::storageClass(int column) const
{
    d->checkRow(column);
    return sqlite3_column_type(d->st->get(), column);
}

qint64 Cursor::integer(int column) const
{
    d->checkRow(column);
    return sqlite3_column_int64(d->st->get(), column);
}

double Cursor::real(int column) const
{
    d->checkRow(column);
    return sqlite3_column_double(d->st->get(), column);
}

float Cursor::single(int column) const
{
    // Judged by the column and not by its value, so a null in a money column is refused as well.
    if (d->st && (d->st->money() & columnBit(column)))
        throw Error(ErrTypeMismatch, msgMoneySingle(columnName(column)));
    return float(real(column));
}

Importe Cursor::importe(int column) const { return Importe(real(column)); }

QString Cursor::text(int column) const
{
    d->checkRow(column);
    sqlite3_stmt *st = d->st->get();
    // Qt's own UTF-8 decoding is quicker than the engine's conversion, which also allocates.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    if (!p)
        return QString();
    // The byte count is asked after the text, because fetching the text may convert the value and
    // change its length. Passing it keeps text that contains a zero character whole.
    return QString::fromUtf8(p, sqlite3_column_bytes(st, column));
}

QUtf8StringView Cursor::utf8(int column) const
{
    d->checkRow(column);
    sqlite3_stmt *st = d->st->get();
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    return p ? QUtf8StringView(p, sqlite3_column_bytes(st, column)) : QUtf8StringView();
}

QVariant Cursor::value(int column) const
{
    d->checkRow(column);
    if (d->st->money() & columnBit(column))
        return readColumn(d->st->get(), column, ColumnKind::Money);
    return columnValue(d->st->get(), column);
}

std::shared_ptr<const void> schemaMemo(Database &db, const QString &key)
{
    if (!db.isOpen())
        throw Error(ErrInvalidOperation, msgClosed());
    // Comes before the lookup, as a memo holds only for the definitions it was worked out from.
    checkSchema(db);
    auto &memos = DatabaseAccess::cache(db).memos;
    const auto it = memos.constFind(key);
    return it == memos.constEnd() ? nullptr : *it;
}

void setSchemaMemo(Database &db, const QString &key, std::shared_ptr<const void> value)
{
    checkSchema(db);
    // Replaces a memo already under the key; whoever still holds the old one keeps it alive
    // through its shared pointer.
    DatabaseAccess::cache(db).memos.insert(key, std::move(value));
}

} // namespace db
