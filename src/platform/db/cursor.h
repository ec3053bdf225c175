// A forward cursor with typed reads, for hot loops over a query or a repeated row write, and
// memos of what is worked out from the table definitions.
#pragma once

#include "platform/db/database.h"

#include <memory>

namespace db {

// One statement taken from the connection's statement cache, so running the same text again
// costs no preparation. Values are read in place from the current row, never copied into lists.
// Parameters are bound as Database::execute binds them, all at once (their number is checked) or
// one by one with bind(). A statement that writes runs on next() or run().
class Cursor {
public:
    Cursor(Database &db, const QString &sql, const QVariantList &params = {});
    ~Cursor();
    Cursor(const Cursor &) = delete;
    Cursor &operator=(const Cursor &) = delete;

    // Runs the statement again from the start with other parameters.
    void reset(const QVariantList &params);
    // Binds one parameter (1-based) after reset(), for loops that change a few of them.
    void bind(int index, const QVariant &value);
    void bind(int index, qint64 value);
    void bind(int index, double value);
    void bind(int index, const QString &value);
    // Binds a column of another cursor's current row as it is stored (a copy between files).
    void bind(int index, const Cursor &from, int column);

    bool next();   // false at the end; the engine's error is thrown
    // Runs a writing statement to its end; the rows it changed.
    qint64 run();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    // The storage class of the column in the current row: SQLITE_INTEGER, _FLOAT, _TEXT, _BLOB or _NULL.
    int storageClass(int column) const;
    // Typed reads of the current row: null reads 0 or the empty text.
    qint64 integer(int column) const;
    double real(int column) const;
    // A real taken at single precision; a column read from a money field is refused (ErrTypeMismatch):
    // an amount is read whole, by importe().
    float single(int column) const;
    // An amount, exact.
    Importe importe(int column) const;
    QString text(int column) const;
    // The text as the engine holds it (UTF-8), valid until the cursor moves: for comparing in place.
    QUtf8StringView utf8(int column) const;
    // The value as stored: qlonglong, double (from a money field an Importe), QString, QByteArray or null.
    QVariant value(int column) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Something worked out from a connection's table definitions (statement texts, column positions),
// kept with the connection under a key until the definitions change; null when there is none.
std::shared_ptr<const void> schemaMemo(Database &db, const QString &key);
void setSchemaMemo(Database &db, const QString &key, std::shared_ptr<const void> value);

// The memo of type T under key, made by make() when missing.
template <typename T, typename F>
std::shared_ptr<const T> schemaMemo(Database &db, const QString &key, F &&make)
{
    if (auto p = schemaMemo(db, key))
        return std::static_pointer_cast<const T>(p);
    auto v = std::make_shared<const T>(make());
    setSchemaMemo(db, key, v);
    return v;
}

} // namespace db
