// Helpers shared by the database layer's own files; not for the rest of the program.
#pragma once

#include "platform/db/amount_value.h"
#include "platform/db/database.h"
#include "platform/not_a_file.h"

#include <QHash>

#include <sqlite3.h>

#include <functional>
#include <list>
#include <map>
#include <unordered_map>

namespace db {

struct TableShape;   // what table recordsets share about one table (table_recordset.cpp)

// A row a table recordset stands on, marked when its own connection writes it, so the recordset
// tells that change from another workstation's.
struct RowWatch {
    QString table;
    qint64 rowid = 0;
    bool watching = false;
    bool changed = false;
};

// Per-connection state kept out of the public header.
struct Database::Cache {
    // Bumped on every write or rollback made through this connection, so recordsets can
    // tell that rows they hold may be stale (sqlite3_total_changes64 does not move on rollback).
    quint64 generation = 0;

    // Prepared statements reused by SQL text; a statement is checked out while it runs.
    struct Stmt {
        sqlite3_stmt *stmt = nullptr;
        bool inUse = false;
        std::list<QString>::iterator lru;
        quint64 money = 0;   // the result columns whose origin is a money field (moneyColumns)
    };
    QHash<QString, Stmt> statements;
    std::list<QString> lru;   // most recently used first
    quint64 compiled = 0;     // statements compiled on this connection, for the statement counter

    // Table definitions, dropped whenever the schema version moves.
    int schemaVersion = -1;
    bool schemaDirty = true;   // a statement of ours may have changed the schema
    qint64 schemaCheckedAt = 0;   // ms, when the version was last read (other connections' changes)
    QHash<QString, std::vector<FieldDef>> fields;      // by lower-cased table name
    QHash<QString, std::vector<IndexDef>> indexes;
    QHash<QString, std::shared_ptr<TableShape>> shapes;
    QHash<QString, std::shared_ptr<const void>> memos;   // schemaMemo: dropped with the definitions

    // Long-lived statements held outside the cache (Query), finalized when the connection closes.
    std::map<const void *, std::function<void()>> owners;

    void *collator = nullptr;   // the "ES" collation's QCollator

    // The rows table recordsets stand on (RowWatch), marked when this connection writes one.
    std::unordered_multimap<qint64, struct RowWatch *> watches;
    bool watchHook = false;
};

// Points a watch at a row of its table (changed goes back to false), or takes it off.
void watchRow(Database &db, RowWatch &w, qint64 rowid);
void unwatchRow(Database &db, RowWatch &w);

// The layer's own access to a connection's private state.
struct DatabaseAccess {
    static Database::Cache &cache(const Database &db) { return *db.m_cache; }
    static int &txDepth(Database &db) { return db.m_txDepth; }
    static sqlite3 *handle(const Database &db) { return db.m_db; }
    static void bind(const Database &db, sqlite3_stmt *stmt, int index, const QVariant &v) { db.bind(stmt, index, v); }
    static const std::vector<FieldDef> &cachedFields(Database &db, const QString &table)
    {
        return db.cachedFields(table);
    }
};

// A statement borrowed from the connection's cache for the length of one call.
class CachedStmt {
public:
    CachedStmt(Database &db, const QString &sql);
    ~CachedStmt();
    CachedStmt(const CachedStmt &) = delete;
    CachedStmt &operator=(const CachedStmt &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }
    operator sqlite3_stmt *() const { return m_stmt; }
    // Steps once; true for a row, false when done; throws the engine's error otherwise.
    bool step();
    // The result columns (bit n: column n, of the first 64) read from a money field.
    quint64 money() const { return m_money; }

private:
    Database &m_db;
    QString m_sql;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_owned = false;   // prepared apart because the cached one was busy
    quint64 m_money = 0;
};

// The bit of a result column in CachedStmt::money().
inline quint64 columnBit(int column) { return column >= 0 && column < 64 ? quint64(1) << column : 0; }
// The result columns of a statement whose origin column is a money field (isMoneyField).
quint64 moneyColumns(sqlite3_stmt *stmt);

// The next shared() looks at once whether its file was restored under it.
void lookForRestore();
// Throws ErrRestored when the connection's file was put in place anew since it was opened.
void refuseIfRestored(const Database &d);

// Drops the cached table definitions when the schema has changed since they were read.
void checkSchema(Database &db);

// Binds a text as UTF-8, encoded by Qt (quicker than the engine's conversion of UTF-16); the
// engine's result code.
int bindText(sqlite3_stmt *stmt, int index, QStringView text);

// Binds ? parameters in order, checking their number.
void bindParams(const Database &db, sqlite3_stmt *stmt, const QVariantList &params);

// The stamp recordsets compare to know whether rows they hold may have changed.
quint64 changeStamp(const Database &db);
void bumpGeneration(Database &db);

// Builds the error for an engine result code on a connection (also maps constraint, missing table, ...).
Error engineError(sqlite3 *handle, int rc, const QString &context = {});

// Reads a result column as the value stored: qlonglong, double, QString, QByteArray or null.
QVariant columnValue(sqlite3_stmt *stmt, int column);

// How a query column's value is given back, from its declared type.
// A single's value as the double of its shortest decimal digits (0.1f gives 0.1).
double shortestOfSingle(float v);

enum class ColumnKind { Plain, Boolean, DateTime, Single, Int, Double, Text, Money };
ColumnKind columnKind(const char *decltype_);
// A stored value of a money field: an amount (amountValue); null, and a text no number, as stored.
QVariant amountFromStorage(const QVariant &stored);
// The kind of a statement's result column: Money for one read from a money field.
ColumnKind columnKind(const CachedStmt &st, int column);
QVariant readColumn(sqlite3_stmt *stmt, int column, ColumnKind kind);

// Whether a QMetaType id is one of the integer types (int, long, char, ... signed or not).
bool isIntegerType(int id);

// Conversion of a value for comparison with a field (seek keys): as toStorage, without the
// length and range checks that only make sense for values being written.
QVariant toKey(const FieldDef &field, const QVariant &v);

// ISO text of a date as stored.
QString dateText(const QDate &date, const QTime &time = QTime(0, 0));
QDateTime parseDate(const QString &text, bool *ok = nullptr);

// Declared column type and DEFAULT/NOT NULL clauses of a field.
QString columnDefinition(const FieldDef &field);
FieldDef fieldFromColumn(const QString &name, const QString &declType, bool notNull,
                         const QVariant &defaultLiteral, bool pk);
// The field's value in a new record: its default, or the type's own.
QVariant defaultStorage(const FieldDef &field);

// A condition true while a field still holds the value bound to ?param (null included; texts
// with their case, Yes/No by truth), for writes that must not overwrite another workstation's change.
QString unchangedTest(const FieldDef &field, int param);
// The position of a field in a table's definitions, in any letter case; throws ErrNoSuchItem.
int fieldPosition(const std::vector<FieldDef> &fields, const QString &name);

// Messages.
QString msgRecordChanged();     // an update refused
QString msgRecordDeleted();     // an update of a record deleted meanwhile
QString msgRecordNotDeleted();  // a delete refused
QString msgNoCurrentRecord();
QString msgNoSuchItem(const QString &name);
QString msgClosed();
QString msgMoneySingle(const QString &column);   // a single read of an amount
QString msgRestored();          // a write on a file restored under its connection

// The one-workstation lock beside a company file (workstation_lock.cpp). claim takes it for this
// process (again for each connection), or throws ErrLocked naming the live run of this or another
// computer that holds it; a lock left by a run that died is taken over. Where it cannot be made,
// throws when required, otherwise goes on without it: false. release drops a connection's claim,
// and with the last one the file. honour refuses as claim does, without taking it.
// Gives a file the access of the files the program makes (0600, or 0660 with the group of a
// folder its group may write), by name: a descriptor of a file the engine holds, closed, would
// drop the engine's locks of this process.
void givePrivateAccessByName(const QString &path);
// What stands under a name when it is not a plain file; nothing is opened to tell.
using platform::notAFile;
// work, when given, is the long work the claim is for ("reparacion", "restauracion"): the lock
// says it (rewritten when this process held it already) until that claim is released.
bool claimWorkstationLock(const QString &company, bool required, const QString &work = {});
// The name of this computer, as locks and own work files give it.
QString thisComputer();
void releaseWorkstationLock(const QString &company, const QString &work = {});
void honourWorkstationLock(const QString &company);
// A company file whose header says WAL with its log beside it: a local opening holds it (or died
// holding it). A workstation through a mount gives way to it as soon as it has made its lock.
bool fileHeldInWal(const QString &company);

} // namespace db
