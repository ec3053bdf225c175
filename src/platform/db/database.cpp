// Connections: opening a company file, statements, transactions, attaching, the shared database.
#include "platform/db/db_internal.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <random>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

constexpr int kStatementCacheSize = 200;

QString absolutePath(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

// A file: URI for a local path; every byte outside the unreserved set is percent-encoded.
QByteArray fileUri(const QString &path, const char *query = nullptr)
{
    const QByteArray utf8 = absolutePath(path).toUtf8();
    QByteArray uri("file:");
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : utf8) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-'
            || c == '_' || c == '.' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    if (query) {
        uri += '?';
        uri += query;
    }
    return uri;
}

QString msgCannotOpen(const QString &path) { return QStringLiteral("No se puede abrir el archivo '%1'.").arg(path); }
QString msgNoPermission(const QString &path)
{
    return QStringLiteral("No se puede abrir el archivo '%1': no tiene permiso para leerlo.").arg(path);
}
QString msgNotDatabase(const QString &path) { return QStringLiteral("El archivo '%1' no es una base de datos.").arg(path); }
QString msgLocked(const QString &path) { return QStringLiteral("El archivo '%1' está en uso.").arg(path); }
QString msgReadOnly(const QString &path) { return QStringLiteral("El archivo '%1' es de sólo lectura.").arg(path); }

// Errors met while opening a file name the file.
Error openError(int rc, const QString &path, sqlite3 *h)
{
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return Error(ErrNotDatabase, msgNotDatabase(path));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(ErrLocked, msgLocked(path));
    case SQLITE_READONLY:
        return Error(ErrReadOnly, msgReadOnly(path));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: {
        // A file that is there but that this user may not read is told as such.
        const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
        if (::faccessat(AT_FDCWD, name.constData(), R_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
            return Error(ErrCannotOpen, msgNoPermission(path));
        return Error(ErrCannotOpen, msgCannotOpen(path));
    }
    default: {
        const Error e = engineError(h, rc);
        return Error(e.number(), msgCannotOpen(path) + QLatin1Char(' ') + e.text());
    }
    }
}

// Runs a statement that needs no parameters to its end; the result code.
int runPlain(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    do
        rc = sqlite3_step(st);
    while (rc == SQLITE_ROW);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The first column of the first row of a statement without parameters; empty when none.
QString plainText(sqlite3 *h, const char *sql, int *rc)
{
    sqlite3_stmt *st = nullptr;
    QString out;
    *rc = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(st);
        if (*rc == SQLITE_ROW) {
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            *rc = SQLITE_OK;
        } else if (*rc == SQLITE_DONE) {
            *rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return out;
}

// Checks that an open handle reads as a database: the first read of the file.
int probeDatabase(sqlite3 *h)
{
    return runPlain(h, "SELECT count(*) FROM sqlite_master");
}

int collateEs(void *arg, int n1, const void *s1, int n2, const void *s2)
{
    auto *collator = static_cast<QCollator *>(arg);
    return collator->compare(QString::fromUtf8(static_cast<const char *>(s1), n1),
                             QString::fromUtf8(static_cast<const char *>(s2), n2));
}

void destroyCollator(void *arg) { delete static_cast<QCollator *>(arg); }

// Text without accents, in lower case; the Spanish ñ stays a letter of its own.
void sinAcentos(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i)
        ascii = static_cast<unsigned char>(p[i]) < 0x80;
    if (ascii) {
        QByteArray out(p, n);
        for (char &c : out)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
        return;
    }
    const QString d = QString::fromUtf8(p, n).normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (int i = 0; i < d.size(); ++i) {
        const QChar c = d.at(i);
        if (c.category() == QChar::Mark_NonSpacing) {
            const bool tildeOnN = c.unicode() == 0x0303 && !out.isEmpty()
                                  && (out.back() == u'n' || out.back() == u'N');
            if (!tildeOnN)
                continue;
        }
        out += c;
    }
    const QByteArray utf8 = out.normalized(QString::NormalizationForm_C).toLower().toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Texts compared without regard to case for every letter (NOCASE folds ASCII letters only).
int collateSinCaso(void *, int n1, const void *s1, int n2, const void *s2)
{
    const auto *a = static_cast<const unsigned char *>(s1);
    const auto *b = static_cast<const unsigned char *>(s2);
    bool ascii = true;
    for (int i = 0; i < n1 && ascii; ++i)
        ascii = a[i] < 0x80;
    for (int i = 0; i < n2 && ascii; ++i)
        ascii = b[i] < 0x80;
    if (ascii) {
        const int n = std::min(n1, n2);
        for (int i = 0; i < n; ++i) {
            const int x = a[i] >= 'A' && a[i] <= 'Z' ? a[i] + 32 : a[i];
            const int y = b[i] >= 'A' && b[i] <= 'Z' ? b[i] + 32 : b[i];
            if (x != y)
                return x - y;
        }
        return n1 - n2;
    }
    const QString x = QString::fromUtf8(static_cast<const char *>(s1), n1).toCaseFolded();
    const QString y = QString::fromUtf8(static_cast<const char *>(s2), n2).toCaseFolded();
    return x.compare(y);
}

// A real that holds a single exactly, as its shortest digits; anything else as it is.
void cortoSimple(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const double d = sqlite3_value_double(argv[0]);
    const float f = float(d);
    sqlite3_result_double(ctx, double(f) == d ? shortestOfSingle(f) : d);
}

void registerExtras(sqlite3 *h)
{
    sqlite3_create_collation_v2(h, "SIN_CASO", SQLITE_UTF8, nullptr, collateSinCaso, nullptr);
    auto *collator = new QCollator(QLocale(QLocale::Spanish, QLocale::Spain));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    sqlite3_create_collation_v2(h, "ES", SQLITE_UTF8, collator, collateEs, destroyCollator);
    sqlite3_create_function_v2(h, "sin_acentos", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               sinAcentos, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "corto_simple", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               cortoSimple, nullptr, nullptr, nullptr);
}

// Statements after which the cached table definitions must be read again.
bool touchesSchema(const char *sql, int n)
{
    int i = 0;
    while (i < n && (sql[i] == ' ' || sql[i] == '\n' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '('))
        ++i;
    QByteArray word;
    while (i < n && word.size() < 10 && ((sql[i] >= 'a' && sql[i] <= 'z') || (sql[i] >= 'A' && sql[i] <= 'Z')))
        word += sql[i++];
    word = word.toUpper();
    return word == "CREATE" || word == "ALTER" || word == "DROP" || word == "ROLLBACK" || word == "VACUUM"
           || word == "ATTACH" || word == "DETACH" || word == "PRAGMA";
}

} // namespace

int bindText(sqlite3_stmt *stmt, int index, QStringView text)
{
    // A short text is encoded on the stack; the engine keeps its own copy.
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    char corto[512];
    QByteArray largo;
    char *p = corto;
    if (const qsizetype sitio = utf8.requiredSpace(text.size()); sitio > qsizetype(sizeof corto)) {
        largo.resize(sitio);
        p = largo.data();
    }
    const char *fin = utf8.appendToBuffer(p, text);
    return sqlite3_bind_text(stmt, index, p, int(fin - p), SQLITE_TRANSIENT);
}

void bindParams(const Database &db, sqlite3_stmt *st, const QVariantList &params)
{
    const int expected = sqlite3_bind_parameter_count(st);
    if (expected != params.size())
        throw Error(ErrInvalidOperation, QStringLiteral("La consulta espera %1 parámetros y se dieron %2.")
                                             .arg(expected)
                                             .arg(params.size()));
    for (int i = 0; i < params.size(); ++i)
        DatabaseAccess::bind(db, st, i + 1, params.at(i));
}

// Compiles one statement; throws the engine's error, or for text without a statement, or (single)
// for text holding more than one.
static sqlite3_stmt *compile(sqlite3 *h, const QString &sql, unsigned flags, bool single)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(h, utf8.constData(), int(utf8.size()), flags, &st, &tail);
    if (rc != SQLITE_OK) {
        Error e = engineError(h, rc, sql);
        sqlite3_finalize(st);
        throw e;
    }
    if (!st)
        throw Error(ErrSql, QStringLiteral("La instrucción SQL está vacía."));
    if (single && tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(st);
        throw Error(ErrInvalidOperation, QStringLiteral("Se esperaba una sola instrucción SQL."));
    }
    return st;
}

// True when the file at the connection's path is no longer the one it opened (the engine looks).
static bool fileMoved(const Database &d)
{
    int moved = 0;
    return sqlite3_file_control(DatabaseAccess::handle(d), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved;
}

void refuseIfRestored(const Database &d)
{
    if (!d.readOnly() && fileMoved(d)) {
        lookForRestore();
        throw Error(ErrRestored, msgRestored());
    }
}

// ---- statement cache ----

CachedStmt::CachedStmt(Database &db, const QString &sql) : m_db(db), m_sql(sql)
{
    sqlite3 *h = db.handle();
    if (!h)
        throw Error(ErrInvalidOperation, msgClosed());
    auto &c = DatabaseAccess::cache(db);
    auto it = c.statements.find(sql);
    if (it != c.statements.end() && !it->inUse) {
        it->inUse = true;
        c.lru.splice(c.lru.begin(), c.lru, it->lru);
        m_stmt = it->stmt;
        m_money = it->money;
        return;
    }
    m_stmt = compile(h, sql, SQLITE_PREPARE_PERSISTENT, true);
    m_money = moneyColumns(m_stmt);
    ++c.compiled;
    if (it != c.statements.end()) {   // the cached one is running: this one lives for this call only
        m_owned = true;
        return;
    }
    if (c.statements.size() >= kStatementCacheSize) {
        for (auto l = std::prev(c.lru.end()); ; --l) {
            auto victim = c.statements.find(*l);
            if (victim != c.statements.end() && !victim->inUse) {
                sqlite3_finalize(victim->stmt);
                c.statements.erase(victim);
                c.lru.erase(l);
                break;
            }
            if (l == c.lru.begin())
                break;
        }
    }
    c.lru.push_front(sql);
    auto &entry = c.statements[sql];
    entry.stmt = m_stmt;
    entry.inUse = true;
    entry.lru = c.lru.begin();
    entry.money = m_money;
}

namespace {

MoneyFields g_moneyFields = nullptr;

} // namespace

void setMoneyFields(MoneyFields isMoney) { g_moneyFields = isMoney; }

bool isMoneyField(QStringView table, QStringView field) { return g_moneyFields && g_moneyFields(table, field); }

quint64 moneyColumns(sqlite3_stmt *stmt)
{
    if (!g_moneyFields)
        return 0;
    quint64 r = 0;
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        const char *table = sqlite3_column_table_name(stmt, i);
        const char *field = sqlite3_column_origin_name(stmt, i);
        if (table && field && g_moneyFields(QString::fromUtf8(table), QString::fromUtf8(field)))
            r |= columnBit(i);
    }
    return r;
}

CachedStmt::~CachedStmt()
{
    if (!m_stmt)
        return;
    if (m_owned) {
        sqlite3_finalize(m_stmt);
        return;
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (!m_db.handle())
        return;
    auto &c = DatabaseAccess::cache(m_db);
    auto it = c.statements.find(m_sql);
    if (it != c.statements.end() && it->stmt == m_stmt)
        it->inUse = false;
}

bool CachedStmt::step()
{
    // A write that starts a transaction goes to the file only while it is still the one opened.
    if (!sqlite3_stmt_busy(m_stmt) && !sqlite3_stmt_readonly(m_stmt) && sqlite3_get_autocommit(m_db.handle()))
        refuseIfRestored(m_db);
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Error e = engineError(m_db.handle(), rc, m_sql);
    sqlite3_reset(m_stmt);
    throw e;
}

quint64 changeStamp(const Database &db)
{
    sqlite3 *h = DatabaseAccess::handle(db);
    return DatabaseAccess::cache(db).generation + quint64(h ? sqlite3_total_changes64(h) : 0);
}

void bumpGeneration(Database &db) { ++DatabaseAccess::cache(db).generation; }

// ---- Database ----

namespace {

int g_busyWaitLimit = kDefaultBusyWaitMs;
std::function<void(bool)> g_busyWaitHandler;

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The marker beside a company file, made when missing; -1 when it cannot be had, or what stands
// under its name is not a plain file (a link is not followed, a FIFO not waited on).
int openShareMarker(const QString &company)
{
    const QString marker = shareMarkerPath(company);
    const int fd =
        ::open(QFile::encodeName(marker).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    if (fd >= 0)
        givePrivateAccessByName(marker);
    return fd;
}

// A lock of the open file itself (not of the process), so two connections of one process see
// each other's locks too and closing one does not drop the other's.
bool lockShareMarker(int fd, short type, bool wait)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    int rc;
    do
        rc = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// Read through the engine: a descriptor of our own closed on a file this process holds open drops
// every lock the process has on it (locks belong to the process), and another process, seeing no
// reader, would then take the log away under the open connection. The engine keeps the descriptor
// until its connections let go of their locks.
bool headerSaysWal(const QString &abs)
{
    sqlite3 *h = nullptr;
    bool wal = false;
    if (sqlite3_open_v2(fileUri(abs).constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        sqlite3_file *f = nullptr;
        unsigned char header[20];
        if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f) == SQLITE_OK && f && f->pMethods
            && f->pMethods->xRead(f, header, sizeof header, 0) == SQLITE_OK)
            wal = header[18] == 2;
    }
    sqlite3_close_v2(h);
    return wal;
}

bool logBeside(const QString &abs)
{
    const QFileInfo fi(abs);
    const QString log = fi.fileName() + QLatin1String("-wal");
    return QFileInfo::exists(abs + QLatin1String("-wal"))
           || QDir(fi.absolutePath()).entryList({log}, QDir::Files | QDir::Hidden | QDir::System).contains(log);
}

// A file in WAL (its header says so) whose log is beside it: a local opening holds it, or died
// holding it and its computer must open it again. The folder is listed too: a mount may answer a
// lookup from its cache of names it found missing.
bool heldInWal(const QString &abs) { return headerSaysWal(abs) && logBeside(abs); }

// A company file and the engine's files beside it get the access of the files the program makes,
// whoever made them (a file copied in keeps the mode of its copy).
void giveCompanyAccess(const QString &abs)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        givePrivateAccessByName(abs + QLatin1String(suffix));
}

// The engine's log and index beside a file that are not there yet: an opening may make them, with
// the mode of the file itself, which may be a copy's, wider than the files the program makes.
QStringList missingEngineFiles(const QString &abs)
{
    QStringList out;
    for (const char *suffix : {"-wal", "-shm"})
        if (!QFileInfo::exists(abs + QLatin1String(suffix)))
            out << abs + QLatin1String(suffix);
    return out;
}

void giveAccessToMade(const QStringList &made)
{
    for (const QString &f : made)
        givePrivateAccessByName(f);
}

// Out of WAL into the rollback journal, with the file's exclusive lock held from the log's removal
// to the header's rewrite: in the normal locking mode the engine drops to a shared lock between the
// two, and a workstation opening the file then reads a header that still says WAL and makes a new
// log and index beside it, which it cannot remove when it gives way. Back in the normal mode, a
// read gives the lock back (and takes away the journal the exclusive mode kept).
void leaveWal(sqlite3 *h)
{
    int rc = SQLITE_OK;
    runPlain(h, "PRAGMA locking_mode=EXCLUSIVE");
    plainText(h, "PRAGMA journal_mode=DELETE", &rc);
    runPlain(h, "PRAGMA locking_mode=NORMAL");
    probeDatabase(h);
}

} // namespace

bool fileHeldInWal(const QString &company) { return heldInWal(company); }

QString shareMarkerPath(const QString &companyPath) { return absolutePath(companyPath) + QStringLiteral("-puestos"); }

QString msgLocalElsewhere()
{
    return QStringLiteral("La empresa está abierta en modo local en otro equipo. Debe cerrarla el equipo que guarda la "
                          "carpeta de empresas, o abrirla también a través de la carpeta compartida.");
}

void setBusyWaitLimit(int ms) { g_busyWaitLimit = ms; }
int busyWaitLimit() { return g_busyWaitLimit; }
void setBusyWaitHandler(std::function<void(bool waiting)> handler) { g_busyWaitHandler = std::move(handler); }

Database::Database() : m_cache(std::make_unique<Cache>()) {}

Database::~Database() { close(); }

std::shared_ptr<Database> Database::open(const QString &path, OpenMode mode)
{
    if (path.trimmed().isEmpty())
        throw Error(ErrCannotOpen, msgCannotOpen(path));
    const QString abs = absolutePath(path);
    const QFileInfo fi(abs);
    const bool existed = fi.exists();
    if (existed && !fi.isFile())
        throw Error(ErrCannotOpen, msgCannotOpen(path));
    if (!existed && mode != OpenMode::Create) {
        // A file in a folder this user may not enter cannot even be seen: told as no permission.
        struct stat st {};
        if (::stat(QFile::encodeName(abs).constData(), &st) != 0 && errno == EACCES)
            throw Error(ErrCannotOpen, msgNoPermission(path));
        throw Error(ErrCannotOpen, msgCannotOpen(path));
    }
    // SQLite takes an empty file for an empty database and would write to it.
    if (existed && fi.size() == 0 && mode != OpenMode::Create)
        throw Error(ErrNotDatabase, msgNotDatabase(path));

    // The one-workstation lock comes before anything is read.
    const bool look = mode == OpenMode::Look;
    const bool readOnly = look || mode == OpenMode::ReadOnly;
    const Sharing sharing = sharingFor(abs);
    sqlite3 *h = nullptr;
    bool locked = false;
    const auto undo = [&] {
        sqlite3_close_v2(h);
        h = nullptr;
        if (locked)
            releaseWorkstationLock(abs);
        if (!existed)
            QFile::remove(abs);
    };
    const auto fail = [&](const Error &e) -> Error {
        undo();
        return e;
    };
    if (sharing == Sharing::OneWorkstation && !look) {
        locked = claimWorkstationLock(abs, !readOnly);
        // A local opening holds it in WAL (its log is there): its locks cannot be seen from here.
        if (existed && heldInWal(abs))
            throw fail(Error(ErrLocked, msgLocalElsewhere()));
    } else {
        honourWorkstationLock(abs);
    }
    // A reader of a file whose header says WAL would make its log and index beside it, and could
    // not remove them: through a share, and for a look, the file is read as it stands instead
    // (all of it is in the file while no log stands beside it; a local opening's log is not
    // shared through a mount).
    const bool asItStands = existed && readOnly && headerSaysWal(abs)
                            && (look ? !(sharing == Sharing::LocalDisk && logBeside(abs))
                                     : sharing == Sharing::OneWorkstation);

    int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (readOnly)
        flags |= SQLITE_OPEN_READONLY;
    else
        flags |= SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::Create)
        flags |= SQLITE_OPEN_CREATE;

    // A file this user may read but not write is refused before the engine reads it: the read would
    // leave the log and index of a file in WAL beside it, which a read-only connection never removes.
    if (!readOnly && existed && ::access(QFile::encodeName(abs).constData(), R_OK) == 0
        && ::access(QFile::encodeName(abs).constData(), W_OK) != 0)
        throw fail(Error(ErrReadOnly, msgReadOnly(path)));

    const QStringList engineFiles = missingEngineFiles(abs);
    int rc = sqlite3_open_v2(fileUri(abs, asItStands ? "immutable=1" : nullptr).constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK)
        throw fail(openError(rc, path, h));
    sqlite3_extended_result_codes(h, 1);
    sqlite3_busy_timeout(h, 2000);

    // Read before anything writes, so a file that is not ours stays as it was.
    rc = probeDatabase(h);
    giveAccessToMade(engineFiles);
    if (rc != SQLITE_OK)
        throw fail(openError(rc, path, h));
    // A workstation through a mount took the lock while this opening began: it keeps it.
    if (!locked)
        try {
            honourWorkstationLock(abs);
        } catch (const Error &) {
            undo();
            throw;   // as it is: a refusal names its holder
        }
    // Deleted by another workstation while this one waited for its lock: not opened.
    if (existed && !QFileInfo::exists(abs))
        throw fail(Error(ErrCannotOpen, msgCannotOpen(path)));
    if (!readOnly && sqlite3_db_readonly(h, "main") == 1)
        throw fail(Error(ErrReadOnly, msgReadOnly(path)));

    // A file made here is a company file from its first day; any other keeps its journal mode
    // until it is accepted as one (useFolderJournal), so a file refused stays as it was.
    if (mode == OpenMode::Create) {
        rc = runPlain(h, journalFor(abs) == Journal::Wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
        if (rc != SQLITE_OK)
            throw fail(openError(rc, path, h));
    }
    rc = runPlain(h, "PRAGMA foreign_keys=OFF");
    if (rc != SQLITE_OK)
        throw fail(openError(rc, path, h));
    registerExtras(h);

    std::shared_ptr<Database> db(new Database());
    db->m_db = h;
    db->m_path = abs;
    db->m_readOnly = readOnly;
    db->m_workstationLock = locked;
    // A lock another workstation holds is waited for as long as its write takes, up to the limit;
    // whoever shows the wait is told once it has lasted a moment.
    sqlite3_busy_handler(
        h,
        [](void *p, int intento) -> int {
            auto *d = static_cast<Database *>(p);
            const qint64 ahora = steadyMs();
            if (intento == 0) {
                d->m_busySince = ahora;
                d->m_busyTold = false;
            }
            const qint64 esperado = ahora - d->m_busySince;
            if (esperado >= g_busyWaitLimit)
                return 0;
            if (!d->m_busyTold && esperado >= 300) {
                d->m_busyTold = true;
                if (g_busyWaitHandler)
                    g_busyWaitHandler(true);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(1 + intento * 2, 25)));
            return 1;
        },
        db.get());
    return db;
}

void Database::close()
{
    if (!m_db)
        return;
    auto owners = std::move(m_cache->owners);
    m_cache->owners.clear();
    for (auto &o : owners)
        o.second();
    for (auto &s : m_cache->statements)
        sqlite3_finalize(s.stmt);
    m_cache->statements.clear();
    m_cache->lru.clear();
    m_cache->fields.clear();
    m_cache->indexes.clear();
    m_cache->shapes.clear();
    m_cache->schemaVersion = -1;
    ++m_cache->generation;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_txDepth = 0;
    if (m_shareMarker >= 0) {
        ::close(m_shareMarker);
        m_shareMarker = -1;
    }
    if (m_workstationLock) {
        m_workstationLock = false;
        releaseWorkstationLock(m_path);
    }
}

bool Database::useFolderJournal()
{
    if (!m_db || m_readOnly)
        return false;
    giveCompanyAccess(m_path);
    int rc = SQLITE_OK;
    if (journalFor(m_path) == Journal::Rollback) {
        // Through a share: seen by local openings from now until this connection closes, taken
        // after any local opening that is moving the file into WAL has done so.
        if (m_shareMarker < 0) {
            m_shareMarker = openShareMarker(m_path);
            if (m_shareMarker >= 0 && !lockShareMarker(m_shareMarker, F_RDLCK, true)) {
                ::close(m_shareMarker);
                m_shareMarker = -1;
            }
        }
        // Leaving WAL needs the file to itself: while another connection holds it the mode stays,
        // and the engine says so by answering the mode it kept.
        if (journal() != Journal::Rollback)
            leaveWal(m_db);
        return journal() == Journal::Rollback;
    }
    if (journal() == Journal::Wal)
        return true;
    // On its own disk: into WAL only while no workstation holds the file through the share.
    const int marca = openShareMarker(m_path);
    if (marca < 0)
        return false;
    bool hecho = false;
    if (lockShareMarker(marca, F_WRLCK, false)) {
        plainText(m_db, "PRAGMA journal_mode=WAL", &rc);
        hecho = journal() == Journal::Wal;
        // Read at once, so its log stands beside the file for as long as it is open: workstations
        // through a mount, which cannot see its locks, see that.
        if (hecho)
            probeDatabase(m_db);
    }
    ::close(marca);
    return hecho;
}

Journal Database::journal() const
{
    int rc = SQLITE_OK;
    return m_db && plainText(m_db, "PRAGMA journal_mode", &rc).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0
               ? Journal::Wal
               : Journal::Rollback;
}

namespace {
std::optional<long> g_fileSystemType;
} // namespace

long fileSystemType(const QString &folder)
{
    if (g_fileSystemType)
        return *g_fileSystemType;
    struct statfs st {};
    if (::statfs(QFile::encodeName(folder).constData(), &st) != 0)
        return 0;
    return long(st.f_type);
}

void givePrivateAccessByName(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {}, folder {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    mode_t mode = S_IRUSR | S_IWUSR;
    // In a shared folder (its group may write there), with the folder's group.
    if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) == 0 && (folder.st_mode & S_IWGRP)
        && (st.st_gid == folder.st_gid || ::chown(name.constData(), uid_t(-1), folder.st_gid) == 0))
        mode |= S_IRGRP | S_IWGRP;
    if ((st.st_mode & 07777) != mode)
        ::chmod(name.constData(), mode);
}

bool isLocalFileSystem(long type)
{
    switch (static_cast<unsigned long>(type) & 0xffffffffUL) {
    case 0xEF53UL:       // ext2, ext3, ext4
    case 0x58465342UL:   // XFS
    case 0x9123683EUL:   // Btrfs
    case 0x01021994UL:   // tmpfs
    case 0x858458F6UL:   // ramfs
    case 0xF2F52010UL:   // F2FS
    case 0x2FC12FC1UL:   // ZFS
    case 0xCA451A4EUL:   // bcachefs
    case 0x3153464AUL:   // JFS
    case 0x52654973UL:   // ReiserFS
    case 0x3434UL:       // NILFS
    case 0x794C7630UL:   // overlayfs (a container's own disk)
    case 0x4D44UL:       // FAT
    case 0x2011BAB0UL:   // exFAT
    case 0x7366746EUL:   // NTFS (the kernel's)
        return true;
    default:
        return false;
    }
}

bool isNetworkFileSystem(long type)
{
    switch (static_cast<unsigned long>(type) & 0xffffffffUL) {
    case 0x6969UL:       // NFS
    case 0x517BUL:       // SMB
    case 0xFF534D42UL:   // CIFS
    case 0xFE534D42UL:   // SMB2
        return true;
    default:
        return false;
    }
}

Sharing sharingFor(const QString &path)
{
    const QFileInfo fi(path);
    const long type = fileSystemType(fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath());
    if (isLocalFileSystem(type))
        return Sharing::LocalDisk;
    return isNetworkFileSystem(type) ? Sharing::NetworkLocks : Sharing::OneWorkstation;
}

Journal journalFor(const QString &path)
{
    return sharingFor(path) == Sharing::LocalDisk ? Journal::Wal : Journal::Rollback;
}

void setFileSystemTypeOverride(std::optional<long> type) { g_fileSystemType = type; }

bool Database::isOpen() const { return m_db != nullptr; }
QString Database::path() const { return m_path; }
bool Database::readOnly() const { return m_readOnly; }

void Database::bind(sqlite3_stmt *stmt, int index, const QVariant &given) const
{
    const QVariant v = plain(given);
    int rc;
    // Every integer type binds alike.
    switch (isIntegerType(v.typeId()) ? int(QMetaType::LongLong) : v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::Bool:
        rc = sqlite3_bind_int64(stmt, index, v.toBool() ? -1 : 0);
        break;
    case QMetaType::LongLong:
        rc = v.isNull() ? sqlite3_bind_null(stmt, index) : sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case QMetaType::Float:
        rc = sqlite3_bind_double(stmt, index, double(v.toFloat()));
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(stmt, index, v.toDouble());
        break;
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        const QByteArray t = (d.isValid() ? dateText(d) : QStringLiteral("1899-12-30")).toLatin1();
        rc = sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        const QByteArray t = (dt.isValid() ? dateText(dt.date(), dt.time()) : QStringLiteral("1899-12-30")).toLatin1();
        rc = sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        rc = sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        rc = bindText(stmt, index, v.toString());
        break;
    }
    if (rc != SQLITE_OK)
        throw engineError(m_db, rc);
}

void Database::fail(const QString &context) const
{
    if (!m_db)
        throw Error(ErrInvalidOperation, msgClosed());
    const int rc = sqlite3_extended_errcode(m_db);
    throw engineError(m_db, rc == SQLITE_OK ? SQLITE_ERROR : rc, context);
}

qint64 Database::execute(const QString &sql, const QVariantList &params)
{
    if (!m_db)
        throw Error(ErrInvalidOperation, msgClosed());
    struct Bump {
        Database &db;
        ~Bump() { bumpGeneration(db); }
    } bump{*this};
    // Text without a semicolon holds one statement at most: it is run from the cache too.
    if (!params.isEmpty() || (!sql.contains(QLatin1Char(';')) && !sql.trimmed().isEmpty())) {
        const QByteArray text = sql.toUtf8();
        if (touchesSchema(text.constData(), int(text.size())))
            m_cache->schemaDirty = true;
        CachedStmt st(*this, sql);
        bindParams(*this, st, params);
        while (st.step()) {
        }
        return sqlite3_stmt_readonly(st) ? 0 : sqlite3_changes64(m_db);
    }
    // Without parameters the text may hold several statements.
    const QByteArray utf8 = sql.toUtf8();
    const char *p = utf8.constData();
    const char *end = p + utf8.size();
    qint64 changes = 0;
    while (p < end) {
        sqlite3_stmt *st = nullptr;
        const char *tail = nullptr;
        int rc = sqlite3_prepare_v2(m_db, p, int(end - p), &st, &tail);
        ++m_cache->compiled;
        if (rc != SQLITE_OK) {
            Error e = engineError(m_db, rc, sql);
            sqlite3_finalize(st);
            throw e;
        }
        if (touchesSchema(p, int(tail - p)))
            m_cache->schemaDirty = true;
        p = tail;
        if (!st)
            continue;   // blank or a comment
        do
            rc = sqlite3_step(st);
        while (rc == SQLITE_ROW);
        if (rc != SQLITE_DONE) {
            Error e = engineError(m_db, rc, sql);
            sqlite3_finalize(st);
            throw e;
        }
        changes = sqlite3_stmt_readonly(st) ? 0 : sqlite3_changes64(m_db);
        sqlite3_finalize(st);
    }
    return changes;
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    CachedStmt st(*this, sql);
    if (!sqlite3_stmt_readonly(st)) {
        const QByteArray text = sql.toUtf8();
        if (touchesSchema(text.constData(), int(text.size())))
            m_cache->schemaDirty = true;
    }
    bindParams(*this, st, params);
    QVariant result;
    if (st.step())
        result = readColumn(st, 0, columnKind(st, 0));
    if (!sqlite3_stmt_readonly(st))
        bumpGeneration(*this);
    return result;
}

qint64 Database::lastInsertId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

std::unique_ptr<TableRecordset> Database::openTable(const QString &table)
{
    return std::make_unique<TableRecordset>(shared_from_this(), table);
}

std::unique_ptr<Snapshot> Database::openSnapshot(const QString &sql, const QVariantList &params)
{
    return std::make_unique<Snapshot>(shared_from_this(), sql, params);
}

// ---- transactions ----

void Database::begin()
{
    if (!m_db)
        throw Error(ErrInvalidOperation, msgClosed());
    if (m_txDepth > 0 && sqlite3_get_autocommit(m_db))
        m_txDepth = 0;   // the engine ended it on an error
    if (m_txDepth == 0) {
        refuseIfRestored(*this);
        execute(m_readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    }
    else
        execute(QStringLiteral("SAVEPOINT vt_sp%1").arg(m_txDepth));
    ++m_txDepth;
}

void Database::commit()
{
    if (!m_db)
        throw Error(ErrInvalidOperation, msgClosed());
    if (m_txDepth > 0 && sqlite3_get_autocommit(m_db)) {
        m_txDepth = 0;
        bumpGeneration(*this);
        m_cache->schemaVersion = -1;   // the engine's rollback may have undone definitions read since
        m_cache->schemaDirty = true;
        throw Error(ErrInvalidOperation, QStringLiteral("La transacción fue anulada por un error anterior."));
    }
    if (m_txDepth == 0)
        throw Error(ErrInvalidOperation, QStringLiteral("No hay ninguna transacción abierta."));
    if (m_txDepth == 1)
        execute(QStringLiteral("COMMIT"));
    else
        execute(QStringLiteral("RELEASE vt_sp%1").arg(m_txDepth - 1));
    --m_txDepth;
}

void Database::rollback()
{
    if (!m_db)
        throw Error(ErrInvalidOperation, msgClosed());
    bumpGeneration(*this);
    // Definitions read inside the transaction go with it: the schema's version number goes back too,
    // so a later change could bring the same number back with another schema.
    m_cache->schemaVersion = -1;
    if (m_txDepth > 0 && sqlite3_get_autocommit(m_db)) {
        m_txDepth = 0;
        return;
    }
    if (m_txDepth == 0)
        throw Error(ErrInvalidOperation, QStringLiteral("No hay ninguna transacción abierta."));
    if (m_txDepth == 1) {
        execute(QStringLiteral("ROLLBACK"));
    } else {
        const QString sp = QStringLiteral("vt_sp%1").arg(m_txDepth - 1);
        execute(QStringLiteral("ROLLBACK TO ") + sp + QStringLiteral("; RELEASE ") + sp);
    }
    --m_txDepth;
    m_cache->schemaDirty = true;   // a rolled-back definition must not stay cached
}

bool Database::inTransaction() const { return m_db && (m_txDepth > 0 || !sqlite3_get_autocommit(m_db)); }

Transaction::Transaction(Database &db) : m_db(db) { m_db.begin(); }

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_db.rollback();
    } catch (...) {
    }
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

// ---- other files ----

static void checkAlias(const QString &alias)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(alias).hasMatch())
        throw Error(ErrInvalidOperation, QStringLiteral("El alias '%1' no es válido.").arg(alias));
}

void Database::attach(const QString &path, const QString &alias, bool readOnly)
{
    if (!m_db)
        throw Error(ErrInvalidOperation, msgClosed());
    checkAlias(alias);
    const QString abs = absolutePath(path);
    const QFileInfo fi(abs);
    if (path.trimmed().isEmpty() || !fi.isFile())
        throw Error(ErrCannotOpen, msgCannotOpen(path));
    if (fi.size() == 0)
        throw Error(ErrNotDatabase, msgNotDatabase(path));
    {   // the same checks as opening, on a read-only look that writes nothing
        sqlite3 *probe = nullptr;
        int rc = sqlite3_open_v2(fileUri(abs).constData(), &probe, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(probe, 2000);
            rc = probeDatabase(probe);
        }
        if (rc != SQLITE_OK) {
            Error e = openError(rc, path, probe);
            sqlite3_close_v2(probe);
            throw e;
        }
        sqlite3_close_v2(probe);
    }
    const QByteArray uri = readOnly || m_readOnly ? fileUri(abs, "mode=ro") : fileUri(abs);
    execute(QStringLiteral("ATTACH DATABASE ? AS ") + quoted(alias), {QString::fromUtf8(uri)});
}

void Database::detach(const QString &alias)
{
    checkAlias(alias);
    if (m_db && sqlite3_txn_state(m_db, alias.toUtf8().constData()) > SQLITE_TXN_NONE)
        throw Error(ErrLocked, QStringLiteral("El archivo '%1' está en uso: hay una consulta o una transacción "
                                              "abierta sobre él.").arg(alias));
    execute(QStringLiteral("DETACH DATABASE ") + quoted(alias));
}

void Database::compactInto(const QString &target) const
{
    if (!m_db)
        throw Error(ErrInvalidOperation, msgClosed());
    const QString abs = absolutePath(target);
    if (target.trimmed().isEmpty() || QFileInfo::exists(abs))
        throw Error(ErrCannotOpen, QStringLiteral("No se puede crear el archivo '%1': ya existe.").arg(target));
    auto *self = const_cast<Database *>(this);
    try {
        CachedStmt st(*self, QStringLiteral("VACUUM INTO ?"));
        self->bind(st, 1, QString::fromUtf8(fileUri(abs)));
        while (st.step()) {
        }
    } catch (...) {
        QFile::remove(abs);
        QFile::remove(abs + QLatin1String("-journal"));
        throw;
    }
}

// ---- work files ----

namespace {

bool sameFile(int fd, const QString &path)
{
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::lstat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev
           && a.st_ino == b.st_ino;
}

QString msgWorkInUse(const QString &path)
{
    return QStringLiteral("El archivo de trabajo '%1' está en uso: otro proceso trabaja con él ahora.").arg(path);
}

// The computer's name as an own work file's name holds it: no '~', no '/'.
QString computerInName()
{
    QString c = thisComputer();
    for (QChar &ch : c)
        if (!(ch.isLetterOrNumber() || ch == QLatin1Char('-') || ch == QLatin1Char('.') || ch == QLatin1Char('_')))
            ch = QLatin1Char('_');
    return c.isEmpty() ? QStringLiteral("_") : c;
}

// The computer and process an own work file's name says; false for any other name.
bool ownerInName(const QString &name, QString *computer, qint64 *pid)
{
    const QStringList parts = name.split(QLatin1Char('~'));
    if (parts.size() < 4)
        return false;
    bool ok = false;
    *pid = parts[parts.size() - 2].toLongLong(&ok);
    *computer = parts[parts.size() - 3];
    return ok && *pid > 0;
}

} // namespace

WorkFile::WorkFile(const QString &path) : m_path(absolutePath(path))
{
    const QByteArray name = QFile::encodeName(m_path);
    // A few rounds: another process may take a leftover away between our looks.
    for (int round = 0; round < 5; ++round) {
        // Private from its first moment: it is a whole copy of a company.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, m_path)) {
                m_fd = fd;
                givePrivateAccessByName(m_path);
                return;
            }
            ::close(fd);
            continue;
        }
        if (errno != EEXIST)
            break;
        // One is there: left by a repair that died, unless a live process still holds it.
        // Without waiting: a FIFO under the name is no work file, and is not waited on.
        const int old = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (old < 0) {
            if (errno == ENOENT)
                continue;
            break;
        }
        struct stat st {};
        if (::fstat(old, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(old);
            break;
        }
        if (::flock(old, LOCK_EX | LOCK_NB) != 0) {
            ::close(old);
            throw Refusal(ErrLocked, msgWorkInUse(path));
        }
        if (sameFile(old, m_path))
            ::unlink(name.constData());
        ::close(old);
    }
    throw Refusal(ErrCannotOpen, QStringLiteral("No se puede crear el archivo de trabajo '%1'.").arg(path));
}

std::unique_ptr<WorkFile> WorkFile::own(const QString &stem)
{
    std::unique_ptr<WorkFile> w(new WorkFile);
    const QString base = absolutePath(stem) + QLatin1Char('~') + computerInName() + QLatin1Char('~')
                         + QString::number(::getpid()) + QLatin1Char('~');
    for (int round = 0; round < 20; ++round) {
        const QString path = base + QString::number(QRandomGenerator::system()->generate64(), 16);
        const QByteArray name = QFile::encodeName(path);
        // Private from its first moment: it becomes a whole copy of a company.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
        // Held locally too, so that this computer's clean-up never takes it for a leftover.
        ::flock(fd, LOCK_EX | LOCK_NB);
        w->m_path = path;
        w->m_fd = fd;
        givePrivateAccessByName(path);
        return w;
    }
    throw Refusal(ErrCannotOpen, QStringLiteral("No se puede crear el archivo de trabajo '%1' en la carpeta '%2'.")
                                     .arg(QFileInfo(base).fileName(), QFileInfo(base).absolutePath()));
}

bool WorkFile::isOurs() const { return m_fd >= 0 && sameFile(m_fd, m_path); }

void WorkFile::checkOurs() const
{
    if (!isOurs())
        throw Refusal(ErrCannotOpen, QStringLiteral("El archivo de trabajo '%1' ha sido borrado o sustituido por otro "
                                                    "programa mientras se usaba. No se ha cambiado nada.")
                                         .arg(m_path));
}

WorkFile::~WorkFile()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so no other process ever takes it for a leftover of ours.
    if (sameFile(m_fd, m_path)) {
        const QByteArray name = QFile::encodeName(m_path);
        ::unlink(name.constData());
        ::unlink((name + "-journal").constData());
    }
    ::close(m_fd);
}

bool renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray a = QFile::encodeName(absolutePath(from)), b = QFile::encodeName(absolutePath(to));
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // A file system without it: a second link fails as well when the name is taken.
    if (::link(a.constData(), b.constData()) != 0)
        return false;
    ::unlink(a.constData());
    return true;
}

namespace {

// Removes a work file that no process of this computer holds. Held: its work is still running in
// some process. Anything but a file is left alone.
bool removeUnheld(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool removed = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
                         && sameFile(fd, path) && ::unlink(encoded.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

int removeLeftoverWorkFiles(const QString &folder, const QString &pattern)
{
    const QDir dir(folder);
    int removed = 0;
    for (const QString &name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (removeUnheld(dir.absoluteFilePath(name)))
            ++removed;
    }
    // Journals and logs whose file is gone belong to nobody.
    for (const QString &name : dir.entryList({pattern + QLatin1String("-*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString main = name.left(name.lastIndexOf(QLatin1Char('-')));
        if (!QFileInfo::exists(dir.absoluteFilePath(main)))
            QFile::remove(dir.absoluteFilePath(name));
    }
    return removed;
}

int removeDeadWorkFiles(const QString &folder, const QString &pattern)
{
    const QDir dir(folder);
    const QString here = computerInName();
    int removed = 0;
    for (const QString &name : dir.entryList({pattern + QLatin1String("~*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        QString computer;
        qint64 pid = 0;
        QString main = name;
        if (const qsizetype log = main.indexOf(QLatin1Char('-'), main.lastIndexOf(QLatin1Char('~'))); log > 0)
            main.truncate(log);   // a journal: its file's name before it
        // Only what this computer's runs left, and only once their process is gone.
        if (!ownerInName(main, &computer, &pid) || computer != here || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        if (removeUnheld(dir.absoluteFilePath(name)))
            ++removed;
    }
    return removed;
}

// ---- compacting ----

namespace {

// A file held by another connection is named as such: it is open on another workstation or window.
[[noreturn]] void throwLockError(int rc, const QString &path, sqlite3 *h)
{
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        throw Refusal(ErrLocked, QStringLiteral("El archivo '%1' está abierto en otro puesto o ventana: ciérrelo "
                                                "allí antes de repararlo.").arg(path));
    throw openError(rc, path, h);
}

struct Handle {
    sqlite3 *h = nullptr;
    ~Handle() { sqlite3_close_v2(h); }
};

// The file opened for writing in exclusive locking mode (the lock comes with the first read);
// the engine's code of setting the mode.
int openExclusive(Handle &file, const QString &abs, const QString &path)
{
    const int rc = sqlite3_open_v2(fileUri(abs).constData(), &file.h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK)
        throw openError(rc, path, file.h);
    sqlite3_extended_result_codes(file.h, 1);
    sqlite3_busy_timeout(file.h, 2000);
    return runPlain(file.h, "PRAGMA locking_mode=EXCLUSIVE");
}

// The file's log into the file (the rollback journal) and its exclusive lock taken, kept until the
// connection closes; a file another connection holds is a lock error.
void holdExclusive(sqlite3 *h, const QString &path)
{
    int rc = SQLITE_OK;
    const QString mode = plainText(h, "PRAGMA journal_mode=DELETE", &rc);
    if (rc == SQLITE_OK && mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        rc = SQLITE_BUSY;
    if (rc == SQLITE_OK)
        rc = runPlain(h, "BEGIN EXCLUSIVE");
    if (rc == SQLITE_OK)
        rc = runPlain(h, "COMMIT");
    if (rc != SQLITE_OK)
        throwLockError(rc, path, h);
}

} // namespace

namespace {

// The one-workstation lock for a run that has a file to itself (compaction, removal): taken where
// the folder calls for it, honoured elsewhere, dropped when the run ends.
class WholeFileClaim {
public:
    explicit WholeFileClaim(const QString &abs) : m_abs(abs)
    {
        if (sharingFor(abs) == Sharing::OneWorkstation)
            m_held = claimWorkstationLock(abs, true);
        else
            honourWorkstationLock(abs);
    }
    ~WholeFileClaim()
    {
        if (m_held)
            releaseWorkstationLock(m_abs);
    }
    WholeFileClaim(const WholeFileClaim &) = delete;
    WholeFileClaim &operator=(const WholeFileClaim &) = delete;

private:
    QString m_abs;
    bool m_held = false;
};

} // namespace

CompanyWorkClaim::CompanyWorkClaim(const QString &companyPath, CompanyWork work)
    : m_abs(absolutePath(companyPath)),
      m_work(work == CompanyWork::Repair ? QStringLiteral("reparacion") : QStringLiteral("restauracion"))
{
    m_held = claimWorkstationLock(m_abs, sharingFor(m_abs) == Sharing::OneWorkstation, m_work);
    if (!m_held)
        honourWorkstationLock(m_abs);
}

CompanyWorkClaim::~CompanyWorkClaim()
{
    if (m_held)
        releaseWorkstationLock(m_abs, m_work);
}

void compactFile(const QString &path, const QString &workStem)
{
    const QString abs = absolutePath(path);
    if (sharedOpen() && absolutePath(sharedFile()) == abs)
        closeShared();
    const QFileInfo fi(abs);
    if (!fi.isFile())
        throw Error(ErrCannotOpen, msgCannotOpen(path));
    if (fi.size() == 0)
        throw Error(ErrNotDatabase, msgNotDatabase(path));

    const CompanyWorkClaim workstation(abs, CompanyWork::Repair);
    const auto claimed = WorkFile::own(workStem);
    const QString work = claimed->path();

    // The file to ourselves, from before the first read until the compacted data is in it: in
    // exclusive locking mode the first read of a WAL file takes the file's exclusive lock, which
    // fails while any other connection, of this process or another, has the file open.
    Handle company;
    int rc = openExclusive(company, abs, path);
    if (rc == SQLITE_OK)
        rc = probeDatabase(company.h);
    if (rc != SQLITE_OK)
        throwLockError(rc, path, company.h);
    const bool wasWal = plainText(company.h, "PRAGMA journal_mode", &rc).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    // Its log goes into the file (SQLite itself removes it), and the lock taken now stays.
    holdExclusive(company.h, path);

    // The engine writes the copy and reads it back by the work file's name: each time, the name
    // is first checked to stand for the file this run made and holds.
    claimed->checkOurs();
    {
        sqlite3_stmt *st = nullptr;
        rc = sqlite3_prepare_v2(company.h, "VACUUM INTO ?", -1, &st, nullptr);
        const QByteArray uri = fileUri(work);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text(st, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw engineError(company.h, rc);
    }
    // The copy must be ours and read back whole before it goes into the file.
    claimed->checkOurs();
    Handle copy;
    rc = sqlite3_open_v2(fileUri(work, "immutable=1").constData(), &copy.h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                         nullptr);
    if (rc == SQLITE_OK)
        rc = probeDatabase(copy.h);
    claimed->checkOurs();
    if (rc != SQLITE_OK || plainText(copy.h, "PRAGMA quick_check", &rc) != u"ok")
        throw Refusal(ErrNotDatabase, QStringLiteral("La copia compactada de '%1' no se lee entera: no se ha cambiado "
                                                     "nada. Compruebe el disco de la carpeta de empresas.")
                                          .arg(path));
    // Copied back page by page into the locked file, in one transaction of its own: the file is
    // never renamed over or removed, so no connection is ever left on a file that is gone.
    sqlite3_backup *b = sqlite3_backup_init(company.h, "main", copy.h, "main");
    if (!b)
        throw engineError(company.h, sqlite3_extended_errcode(company.h));
    rc = sqlite3_backup_step(b, -1);
    const int finish = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE || finish != SQLITE_OK)
        throw engineError(company.h, finish != SQLITE_OK ? finish : rc);
    // Back to WAL only where its folder allows it.
    if (wasWal && journalFor(abs) == Journal::Wal)
        runPlain(company.h, "PRAGMA journal_mode=WAL");
}

void removeFile(const QString &path)
{
    const QString abs = absolutePath(path);
    const QFileInfo fi(abs);
    if (!fi.isFile())
        throw Error(ErrCannotOpen, msgCannotOpen(path));
    if (sharedOpen() && absolutePath(sharedFile()) == abs)
        closeShared();
    const WholeFileClaim workstation(abs);
    Handle file;
    int rc = openExclusive(file, abs, path);
    if (rc == SQLITE_OK && fi.size() > 0)
        rc = probeDatabase(file.h);
    const int primary = rc & 0xff;
    const bool database = rc == SQLITE_OK;
    if (!database && primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT)
        throwLockError(rc, path, file.h);
    if (database) {
        // Held against every other connection until it is gone; its log, nobody else's now, goes first.
        holdExclusive(file.h, path);
    }
    if (!QFile::remove(abs))
        throw Error(ErrCannotOpen, QStringLiteral("No se ha podido eliminar el fichero %1").arg(QDir::toNativeSeparators(abs)));
    if (database)
        QFile::remove(abs + QLatin1String("-shm"));   // left by connections long closed: none is open
    // A damage found in it is gone with it: a new company of the name starts unmarked.
    forgetDamage(abs);
}

// ---- the shared database ----

namespace {
QString g_sharedPath;
std::shared_ptr<Database> g_shared;
std::function<void()> g_restoredHandler;
qint64 g_movedCheckedAt = 0;   // ms, when the shared file was last looked at

qint64 nowMs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace

void setSharedRestoredHandler(std::function<void()> handler) { g_restoredHandler = std::move(handler); }

namespace {

// A refusal that a workstation starting at the same instant causes for a moment: its lock just
// made, or a local opening's log while that opening sees the lock and gives way.
bool mayBeMomentary(const Error &e)
{
    if (const auto *held = dynamic_cast<const WorkstationLocked *>(&e)) {
        const QDateTime since = held->holder().since;
        return since.isValid() && std::abs(since.secsTo(QDateTime::currentDateTime())) <= 10;
    }
    return e.number() == ErrLocked && e.text() == msgLocalElsewhere();
}

} // namespace

std::shared_ptr<Database> openForWorkstation(const QString &path)
{
    // What stands where the workstations' marker goes and is not a file is refused by name, as
    // under the lock's name: a workstation that cannot take the marker would stay out of WAL.
    const QString marker = shareMarkerPath(path);
    if (const QString what = notAFile(marker); !what.isEmpty())
        throw Refusal(ErrLocked, QStringLiteral("La empresa no se puede abrir: donde va su marca de puestos '%1' hay %2, "
                                                "no un fichero. Bórrelo y vuelva a elegir la empresa.")
                                     .arg(marker, what));
    // Through a share a file left in WAL is taken out of it; while a local opening holds it in WAL
    // it is not used at all (WAL cannot be shared between computers). Two workstations starting
    // together take turns, so that one of them gets it.
    std::minstd_rand azar(unsigned(steadyMs()) ^ unsigned(::getpid()));
    const qint64 hasta = steadyMs() + 3000;
    for (;;) {
        std::shared_ptr<Database> d;
        try {
            d = Database::open(path, OpenMode::ReadWrite);
        } catch (const Error &e) {
            if (!mayBeMomentary(e) || steadyMs() >= hasta)
                throw;
        }
        if (d) {
            if (journalFor(path) == Journal::Wal || d->useFolderJournal())
                return d;
            d->close();
            if (steadyMs() >= hasta)
                throw Error(ErrLocked, msgLocalElsewhere());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + azar() % 200));
    }
}

void adoptShared(const std::shared_ptr<Database> &d)
{
    setSharedFile(d->path());
    if (g_shared && g_shared != d)
        g_shared->close();
    g_shared = d;
    g_shared->useFolderJournal();
    g_movedCheckedAt = nowMs();
}

void lookForRestore() { g_movedCheckedAt = 0; }

std::shared_ptr<Database> shared()
{
    // A restore under this workstation: looked for a few times a second at most. The old
    // connection is left to whoever holds it, whose writes are refused.
    bool restored = false;
    if (g_shared && g_shared->isOpen() && nowMs() - g_movedCheckedAt >= 200) {
        g_movedCheckedAt = nowMs();
        if (fileMoved(*g_shared) && QFileInfo::exists(g_sharedPath)) {
            g_shared.reset();
            restored = true;
        }
    }
    if (!g_shared || !g_shared->isOpen()) {
        g_shared.reset();
        if (g_sharedPath.isEmpty())
            throw Error(ErrCannotOpen, QStringLiteral("No hay ningún archivo de empresa seleccionado."));
        g_shared = openForWorkstation(g_sharedPath);
        g_shared->useFolderJournal();
        g_movedCheckedAt = nowMs();
        if (restored && g_restoredHandler)
            g_restoredHandler();
    }
    return g_shared;
}

void setSharedFile(const QString &path)
{
    if (g_sharedPath.isEmpty() || path.isEmpty() || absolutePath(path) != absolutePath(g_sharedPath))
        closeShared();
    g_sharedPath = path;
}

QString sharedFile() { return g_sharedPath; }

void closeShared()
{
    if (g_shared)
        g_shared->close();
    g_shared.reset();
}

bool sharedOpen() { return g_shared && g_shared->isOpen(); }

} // namespace db
