// Database layer: company files on SQLite, offering tables, indexes, seek, queries,
// transactions and table definitions to the rest of the program.
#pragma once

#include "platform/db/importe.h"
#include "platform/error.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Error numbers the callers may test for.
enum ErrorNumber {
    ErrNoCurrentRecord = 3021,   // no current record (BOF/EOF, or deleted)
    ErrDuplicateKey = 3022,      // a unique index refused the value
    ErrLocked = 3045,            // file in use, locked by another program
    ErrCannotOpen = 3051,        // file missing or cannot be opened as asked
    ErrNoSuchTable = 3078,       // table or query does not exist
    ErrFieldTooSmall = 3163,     // text longer than its field
    ErrNoSuchItem = 3265,        // field or index not in the collection
    ErrNotDatabase = 3343,       // file is not a database
    ErrReadOnly = 3027,          // database or recordset is read-only
    ErrInvalidOperation = 3219,  // operation not valid here (edit without Edit, ...)
    ErrOverflow = 6,             // value out of its field's range
    ErrTypeMismatch = 13,        // value cannot be converted to the field's type
    ErrSql = 3000,               // any other engine error; text says which
    ErrRecordChanged = 3197,     // another workstation changed (or deleted) the record since it was read
    ErrDiskFull = 3026,          // no room left on the disk
    ErrDiskIo = 3043,            // disk or network error
    ErrCorrupt = 3049,           // the file is damaged
    ErrValidationRule = 3317,    // a value breaks a rule of the table
    ErrOutOfMemory = 7,          // out of memory
    ErrRestored = 3734,          // the file was restored (put in place anew) under this connection
};

class Error : public platform::NumberedError {
public:
    using NumberedError::NumberedError;
};

// A refusal the program makes itself, whole in its own words: shown as its text alone, without
// the number (kept for the callers that test it).
class Refusal : public Error {
public:
    using Error::Error;
};

enum class FieldType { Byte, Integer, Long, Single, Double, Currency, Text, Memo, DateTime, Boolean, Counter };

// Which fields of which tables hold amounts, told once by the program's schema: a column read from
// one is an Importe, and a cursor's single read of it is refused.
using MoneyFields = bool (*)(QStringView table, QStringView field);
void setMoneyFields(MoneyFields isMoney);
bool isMoneyField(QStringView table, QStringView field);

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 50;             // characters, for Text only
    QVariant defaultValue;     // null: the type's own (0, false, "", the empty date; counters none)
    bool required = false;
    bool money = false;        // an amount (a Double): exact to the cent at any size
};

struct IndexDef {
    QString name;
    QStringList fields;        // in key order; a leading '-' sorts that field descending
    bool unique = false;
    bool primary = false;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;   // the first one is the table's key
};

// Convenience builders for table definitions.
FieldDef text(const QString &name, int size, const QVariant &def = {});
FieldDef memo(const QString &name);
FieldDef byte_(const QString &name, const QVariant &def = {});
FieldDef integer(const QString &name, const QVariant &def = {});
FieldDef long_(const QString &name, const QVariant &def = {});
FieldDef single(const QString &name, const QVariant &def = {});
FieldDef double_(const QString &name, const QVariant &def = {});
FieldDef currency(const QString &name, const QVariant &def = {});
FieldDef dateTime(const QString &name, const QVariant &def = {});
FieldDef boolean(const QString &name, const QVariant &def = {});
FieldDef counter(const QString &name);

// Jet's day 0: the value of an empty date. Stored as "1899-12-30".
QDateTime emptyDate();
bool isEmptyDate(const QVariant &v);

enum class SeekOp { Equal, GreaterEqual, Greater, LessEqual, Less };
SeekOp seekOp(const QString &jet);   // "=", ">=", ">", "<=", "<"

class Database;

// A position in a table recordset that can be returned to (the row's rowid).
using Bookmark = qint64;

// A table recordset: one table walked in the order of one of its indexes.
// Rows are fetched a page at a time with keyset queries; the table is never loaded whole.
// Values read back in their Jet types: Boolean as bool, DateTime as QDateTime, Single as float, integers
// as int/qlonglong, Currency and Double as double (money as an Importe), texts as QString; null as null.
class TableRecordset {
public:
    TableRecordset(std::shared_ptr<Database> db, const QString &table);
    ~TableRecordset();
    TableRecordset(const TableRecordset &) = delete;
    TableRecordset &operator=(const TableRecordset &) = delete;
    TableRecordset(TableRecordset &&) noexcept;

    QString tableName() const;
    const std::vector<FieldDef> &fields() const;   // in definition order
    int fieldIndex(const QString &name) const;      // -1 when missing
    std::vector<IndexDef> indexes() const;

    // Choose the index; the position goes to the first record in the new order (BOF and EOF when
    // the table is empty). A freshly opened recordset stands on the first record of its first index.
    void setIndex(int position);                    // 0: the key
    void setIndex(const QString &name);
    QString index() const;

    bool seek(SeekOp op, const QVariantList &key);  // false: NoMatch, no current record
    bool seek(const QString &op, const QVariantList &key) { return seek(seekOp(op), key); }
    bool noMatch() const;

    // A seek that finds nothing leaves no current record, at EOF for "=", ">=", ">" and at BOF for
    // "<=", "<". moveNext at EOF and movePrevious at BOF stay where they are; moveNext at BOF and
    // movePrevious at EOF go to the first and the last record. A move abandons an unfinished edit.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool bof() const;
    bool eof() const;
    bool hasCurrent() const;

    Bookmark bookmark() const;
    void setBookmark(Bookmark b);
    Bookmark lastModified() const;
    qint64 recordCount() const;

    QVariant value(const QString &field) const;
    QVariant value(int position) const;

    // Changes: addNew() or edit(), then setValue() any number of times, then update() or cancelUpdate().
    // After update() of a new record the position stays where it was; go to lastModified() to see it.
    // update() and deleteCurrent() write the record only while it is still as this recordset read it
    // (its own connection's writes of it are taken in); otherwise they throw ErrRecordChanged and
    // write nothing, an edit staying open. reload() (or going to the record again) then reads the
    // record as it now stands, and a new edit compares with that.
    void addNew();
    void edit();
    void setValue(const QString &field, const QVariant &v);
    void setValue(int position, const QVariant &v);
    void update();
    void cancelUpdate();
    bool editing() const;
    void deleteCurrent();   // the position stays on the deleted row until the next move
    void reload();          // abandons an edit; throws ErrNoCurrentRecord when the record is gone

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A snapshot: the rows of a query, read once, browsable both ways.
class Snapshot {
public:
    Snapshot(std::shared_ptr<Database> db, const QString &sql, const QVariantList &params = {});
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const;
    qint64 recordCount() const;
    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(qint64 row);    // absolute position, 0-based
    qint64 position() const;
    QVariant value(const QString &field) const;
    QVariant value(int position) const;

private:
    QStringList m_names;
    std::vector<QVariantList> m_rows;
    qint64 m_pos = 0;
};

class CachedStmt;

// A forward-only cursor over a query, for reading large results without holding them. Its
// statement comes from the connection's statement cache and goes back to it, reset, at the end;
// while the query lives no other user is given the same statement.
class Query {
public:
    Query(std::shared_ptr<Database> db, const QString &sql, const QVariantList &params = {});
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;
    bool next();                          // false at the end
    QVariant value(int column) const;
    QVariant value(const QString &column) const;
    int columnCount() const;
    QString columnName(int column) const;

private:
    std::shared_ptr<Database> m_db;
    std::unique_ptr<CachedStmt> m_cached;
    sqlite3_stmt *m_stmt = nullptr;
    QStringList m_names;
    std::vector<int> m_kinds;   // how each column is read back
    bool m_done = false;
};

// Create: make the file when missing. Look: read only, for a glance that leaves the file and its
// folder as they are (the company list): it takes no one-workstation lock, makes no file beside the
// company (a file whose header says WAL is read as it stands, without its log) and is refused
// while another workstation holds it.
enum class OpenMode { ReadWrite, ReadOnly, Create, Look };

// Where a company file lives decides how it is shared. On a local disk several workstations of
// one computer share it best in WAL mode. The engine's write-ahead log lives in shared memory,
// which processes of other computers reaching the file through a network file system do not see:
// on NFS and SMB/CIFS kernel mounts, whose file locks reach the other computers, the rollback
// journal with the engine's file locks is used. Any other file system (FUSE mounts such as sshfs
// or a desktop's SMB and SFTP mounts, any type not known) may keep its locks to one computer: the
// file is opened in the rollback journal by one workstation at a time, which holds a lock file
// beside it ("<file>-en-uso"); every workstation honours that file wherever it opens from.
enum class Journal { Wal, Rollback };
enum class Sharing { LocalDisk, NetworkLocks, OneWorkstation };
// The type (statfs magic) of the file system that holds a folder; 0 when it cannot be told.
long fileSystemType(const QString &folder);
bool isLocalFileSystem(long type);
bool isNetworkFileSystem(long type);
Sharing sharingFor(const QString &path);
// The journal for a file in that folder: WAL on a local disk only.
Journal journalFor(const QString &path);
// For tests: the file system type every folder is taken to have (nullopt: the real one).
void setFileSystemTypeOverride(std::optional<long> type);
// The one-workstation lock file of a company file.
QString workstationLockPath(const QString &companyPath);
// Who holds a company's one-workstation lock, as its file says.
struct WorkstationLockHolder {
    QString lockFile;
    QString computer, user;   // empty where the file does not say (a file that is not a lock)
    QDateTime since;          // invalid where it does not say
    QByteArray seen;          // the file's first bytes as read: a take-over removes only that file
    bool reachable = false;   // a live run of this computer: only it can free the company
};
// A company refused because another workstation holds its lock (ErrLocked); the text names the
// lock file and its holder, and the work it does on the company (a repair, a restore).
class WorkstationLocked : public Refusal {
public:
    WorkstationLocked(const QString &text, WorkstationLockHolder holder)
        : Refusal(ErrLocked, text), m_holder(std::move(holder)) {}
    const WorkstationLockHolder &holder() const { return m_holder; }

private:
    WorkstationLockHolder m_holder;
};
// Removes a lock that the user says no workstation holds any more, when the file still says what
// the refusal read; true when the company is free of it (also when it had gone meanwhile), false
// when it cannot be removed from here.
bool takeOverWorkstationLock(const WorkstationLockHolder &holder);
// For tests: the error this process's exclusive create of a lock file meets while one stands there
// (0: the file system's own answer); some mounts (sshfs) answer another error than "exists".
void setLockCreateErrorOverride(int error);
// Workstations reaching a company file through a share keep a read lock on "<file>-puestos" while
// they have it open; a local opening takes its write lock to move the file into WAL, so it never
// does while they hold it.
QString shareMarkerPath(const QString &companyPath);
// A company file found damaged leaves "<file>-danada" beside it, so that every workstation's and
// every user's next opening checks it whole (and refuses it while it is damaged); the full check
// that finds it whole, a repair and a restore take it away.
QString damageMarkPath(const QString &companyPath);
void forgetDamage(const QString &companyPath);
// A share workstation found the file in WAL held by a local opening on the computer that holds it.
QString msgLocalElsewhere();

// How long a write waits for the other workstations' writes before it is refused (error 3045),
// and who is told while it waits (true: the wait began; the wait ends when the call returns).
constexpr int kDefaultBusyWaitMs = 30000;
void setBusyWaitLimit(int ms);
int busyWaitLimit();
void setBusyWaitHandler(std::function<void(bool waiting)> handler);
// How long one step of the full check holds a read in the rollback journal (100 ms); for tests.
void setCheckStepLimit(int ms);

class Database : public std::enable_shared_from_this<Database> {
public:
    // Opening a file that is not a database, or is locked, fails with an Error and leaves the file as it was.
    // Only a file made by Create takes its folder's journal at once; useFolderJournal() switches a
    // file accepted as the program's.
    static std::shared_ptr<Database> open(const QString &path, OpenMode mode = OpenMode::ReadWrite);
    // The journal its folder calls for (journalFor); false when the file cannot change its journal
    // mode now (held elsewhere), when it keeps the mode it had.
    bool useFolderJournal();
    Journal journal() const;   // the mode the file is in
    // The first fault a check of the file finds; empty when none. Quick reads the schema and the
    // first and last pages of every table and index, so its cost does not grow with the file;
    // Full reads every page. Each read is a statement of its own (in the rollback journal, a
    // table at a time), so another workstation's write never waits for the whole check.
    // A table's check that does not end within a step (checkStepLimit) reads the table and its
    // indexes through in steps instead. progress is told each table as the full check comes to it
    // (in WAL the whole file at once: an empty name, 0 of 0).
    enum class Check { Quick, Full };
    using CheckProgress = std::function<void(const QString &table, int done, int total)>;
    QString damage(Check how, const CheckProgress &progress = {}) const;
    // The check of this workstation's opening: Full when an opening of the file before it ended
    // without closing (its process died with the mark it keeps in markFolder) or when the file was
    // found damaged (its damage mark stands; refused by name when it is not a file), else Quick. A file
    // found whole is marked open by this connection until it closes. fullCheck, when given, makes
    // the full check instead of this connection (on a connection of its own) and returns its finding.
    QString damageAtOpening(const QString &markFolder, const std::function<QString()> &fullCheck = {});
    // Leaves the damage mark beside the file (damageMarkPath) and in markFolder the mark of an
    // opening that died, held by nobody: the next opening of this file, on any workstation, checks
    // it whole, and keeps doing so while it finds it damaged. False when neither takes a mark.
    bool recordDamage(const QString &markFolder) const;
    ~Database();
    void close();
    bool isOpen() const;
    QString path() const;
    bool readOnly() const;

    // Statements with bound parameters: ? placeholders, values converted as field values are
    // (bool -> -1/0, dates -> ISO text, float kept at single precision). Returns the rows changed.
    qint64 execute(const QString &sql, const QVariantList &params = {});
    QVariant scalar(const QString &sql, const QVariantList &params = {});   // first column of first row; null when none
    qint64 lastInsertId() const;

    std::unique_ptr<TableRecordset> openTable(const QString &table);
    std::unique_ptr<Snapshot> openSnapshot(const QString &sql, const QVariantList &params = {});

    // Transactions on this connection. Nested calls join the open one through savepoints:
    // a nested rollback undoes only its own part, the outer commit writes everything.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Table definitions.
    void createTable(const TableDef &def);
    void addField(const QString &table, const FieldDef &field);   // existing rows take its default
    void createIndex(const QString &table, const IndexDef &index);
    void dropTable(const QString &table);
    // Single fields declared Double, in one transaction: the stored reals stay, those that hold a
    // single exactly take value(field, single, row), without it the single's shortest digits. row
    // is the value of the SQL expression rowValue on the row (of the table's columns, or a
    // subquery on them; "%1" in it stands for the field), null without one. A field that is not
    // Single is left as it is.
    using Widening = std::function<double(const QString &field, float single, const QVariant &row)>;
    void widenToDouble(const QString &table, const QStringList &fieldNames, const Widening &value = {},
                       const QString &rowValue = {});
    QStringList tables() const;                                   // in creation order
    bool hasTable(const QString &table) const;
    bool hasField(const QString &table, const QString &field) const;
    std::vector<FieldDef> fields(const QString &table) const;     // in definition order
    std::vector<IndexDef> indexes(const QString &table) const;    // in creation order: [0] is the key
    TableDef tableDef(const QString &table) const;

    // Another company file for queries across companies: its tables are alias."Table".
    void attach(const QString &path, const QString &alias, bool readOnly = true);
    void detach(const QString &alias);

    // Writes a compacted copy of this database to target (which must not exist).
    void compactInto(const QString &target) const;

private:
    // The engine's handle, binding and statements stay inside the layer.
    friend struct DatabaseAccess;
    friend class CachedStmt;
    friend class TableRecordset;
    friend class Snapshot;
    friend class Query;
    friend class Cursor;
    sqlite3 *handle() const { return m_db; }
    // Binding and reading in the layer's conventions, for the recordset classes.
    void bind(sqlite3_stmt *stmt, int index, const QVariant &v) const;
    [[noreturn]] void fail(const QString &context = {}) const;   // throws the connection's last error
    const std::vector<FieldDef> &cachedFields(const QString &table);

    Database();
    sqlite3 *m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    int m_txDepth = 0;
    int m_shareMarker = -1;   // the read lock of a share workstation, kept until close
    bool m_workstationLock = false;   // holds a claim on the one-workstation lock file
    qint64 m_busySince = 0;   // when the current wait for a lock began
    bool m_busyTold = false;  // the wait has been told
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};

// Begins a transaction (or joins the open one) and rolls it back unless commit() is called.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};

// Converts a value for storage in a field of the given definition, as Jet does:
// Single rounded to single precision, integers range-checked, text longer than its size refused.
QVariant toStorage(const FieldDef &field, const QVariant &v);
// Converts a stored value back to the field's type.
QVariant fromStorage(FieldType type, const QVariant &stored);

// Compacts a database file in place. Refused (ErrLocked) while any connection has the file open
// or another run works on it (its lock, CompanyWorkClaim); otherwise the file stays locked against
// every other connection while the compacted copy is written to a work file of this run alone
// (WorkFile::own of workStem), checked to be that file and whole, and copied back into the file
// itself, which is never replaced.
void compactFile(const QString &path, const QString &workStem);

// What long work on a whole company does, as its lock tells every other workstation.
enum class CompanyWork { Repair, Restore };
// Holds a company for long work on it (a repair, a restore) on every kind of folder, for as long
// as the object lives: its lock file ("<file>-en-uso", which every opening honours) names the work
// and this run. Refused with WorkstationLocked (in words) while another run holds the company;
// where the lock file cannot be made it is required only on a folder whose locks cannot be trusted
// (elsewhere the engine's locks hold the file).
class CompanyWorkClaim {
public:
    CompanyWorkClaim(const QString &companyPath, CompanyWork work);
    ~CompanyWorkClaim();
    CompanyWorkClaim(const CompanyWorkClaim &) = delete;
    CompanyWorkClaim &operator=(const CompanyWorkClaim &) = delete;

private:
    QString m_abs, m_work;
    bool m_held = false;
};

// A work file held by this process: created empty and locked for as long as the object lives, then
// removed. A file of that name that no live process holds (left by one that died) is removed
// first; one that a live process holds is refused with ErrLocked.
class WorkFile {
public:
    explicit WorkFile(const QString &path);
    ~WorkFile();
    WorkFile(const WorkFile &) = delete;
    WorkFile &operator=(const WorkFile &) = delete;
    QString path() const { return m_path; }

    // A work file of this run alone, for work on a shared folder (a repair, a restore): named
    // "<stem>~<computer>~<process>~<random>", a name no other company, run or computer takes,
    // created empty and held open while the object lives. Nothing of another run is looked at.
    static std::unique_ptr<WorkFile> own(const QString &stem);
    // The name still stands for the file held (nobody removed or replaced it): checked before the
    // file's content is trusted, and before it replaces anything.
    bool isOurs() const;
    // Throws ErrCannotOpen, in words, when it is not.
    void checkOurs() const;

private:
    WorkFile() = default;
    QString m_path;
    int m_fd = -1;
};

// Removes own work files (WorkFile::own) of stems matching pattern (e.g. ".repara-*") left in folder
// by runs of this computer whose process is gone, with their journals; what another computer's run
// or a live run left is never touched. The number removed.
int removeDeadWorkFiles(const QString &folder, const QString &pattern);

// The mark in markFolder of an opening of the company file that has not closed, held while the
// answer lives (as a connection of damageAtOpening holds its own): work that rewrites the file
// (a repair) holds one, so that a run killed meanwhile has the next opening check the file whole.
// nullptr where the folder takes no mark.
std::shared_ptr<WorkFile> markOpening(const QString &markFolder, const QString &companyPath);

// Gives a finished file its final name, only while no file has that name: another process's file
// there is never replaced, even when it appears at the same moment. False when it could not.
bool renameNoReplace(const QString &from, const QString &to);

// Removes the work files of a folder whose names match pattern (a wildcard, e.g. ".nueva-*.MDB")
// that no live process holds as a WorkFile (left by one that died), with their journals and logs;
// the number removed.
int removeLeftoverWorkFiles(const QString &folder, const QString &pattern);

// Deletes a database file: refused (ErrLocked) while any connection has it open, and held against
// every other one until it is gone. A file that is no database is simply deleted.
void removeFile(const QString &path);

// Quotes a table, field or index name for SQL: "name" with inner quotes doubled.
QString quoted(const QString &name);

// The program's shared database: opened on first use on the file set with setSharedFile(). When
// its file has been put in place anew meanwhile (a backup restored on another workstation), the
// restored file is opened instead and the handler set with setSharedRestoredHandler() is told;
// whoever still holds the old connection reads the old file and has every write refused with
// ErrRestored.
std::shared_ptr<Database> shared();
void setSharedRestoredHandler(std::function<void()> handler);
// Opens a company file for this workstation as shared() does, refused (ErrLocked) when this
// workstation may not use it now, before anything is read from it; a file on a local disk is not
// moved into WAL yet. adoptShared() makes such a connection the shared database, in its folder's
// journal.
std::shared_ptr<Database> openForWorkstation(const QString &path);
void adoptShared(const std::shared_ptr<Database> &db);
void setSharedFile(const QString &path);
QString sharedFile();
void closeShared();
bool sharedOpen();

} // namespace db

Q_DECLARE_METATYPE(db::Importe)
