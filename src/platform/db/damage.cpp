// Damage checks of a company file: a quick one whose cost does not grow with the file, the full
// one, and the marks by which the next opening knows an opening that never closed.
#include "platform/db/db_internal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

int g_stepMs = 100;
// Rows the engine's own check takes at least in a millisecond, through a share.
constexpr qint64 kRowsPerMs = 100;

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// A table or index of the file, as its schema names it.
struct Tree {
    bool index = false;
    QString name, table;
};

// One statement to its first row, in a read of its own; the first column's text when asked.
// prepared tells a statement the engine could not compile (an object gone meanwhile) from one
// that failed while it read.
int firstRow(sqlite3 *h, const QString &sql, bool &prepared, QString *text = nullptr)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &st, nullptr);
    prepared = rc == SQLITE_OK;
    if (prepared) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW && text)
            *text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

// Every row of the schema read, and the trees it names.
std::vector<Tree> trees(sqlite3 *h, int &rc)
{
    std::vector<Tree> out;
    sqlite3_stmt *st = nullptr;
    rc = sqlite3_prepare_v2(h,
                            "SELECT type, name, tbl_name FROM sqlite_master WHERE rootpage > 0 "
                            "AND type IN ('table', 'index') ORDER BY rowid",
                            -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto text = [&](int i) {
                return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
            };
            out.push_back({text(0) == QLatin1String("index"), text(1), text(2)});
        }
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return out;
}

QString unreadable(const Tree &t)
{
    return t.index ? QStringLiteral("el índice \"%1\" de la tabla \"%2\" no se puede leer").arg(t.name, t.table)
                   : QStringLiteral("la tabla \"%1\" no se puede leer").arg(t.name);
}

// The statements that read a tree's root and the pages down to its first (and, for a table, its
// last) row.
QStringList probes(const Tree &t)
{
    if (t.index)
        return {QStringLiteral("SELECT 1 FROM %1 INDEXED BY %2 LIMIT 1").arg(quoted(t.table), quoted(t.name))};
    const QString from = QStringLiteral("SELECT 1 FROM %1 NOT INDEXED ").arg(quoted(t.name));
    return {from + QStringLiteral("LIMIT 1"), from + QStringLiteral("ORDER BY rowid DESC LIMIT 1")};
}

// The marks of one company file's openings in a folder: "abierta-<its path's digest>.<pid>-<n>".
QString markPrefix(const QString &companyPath)
{
    const QByteArray digest = QCryptographicHash::hash(companyPath.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("abierta-") + QString::fromLatin1(digest.left(16)) + QLatin1Char('.');
}

// A mark that no live process holds: an opening whose process died with the file open.
bool deadMarkStands(const QDir &dir, const QString &prefix)
{
    for (const QString &name : dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        const int fd = ::open(QFile::encodeName(dir.filePath(name)).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        const bool dead = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        if (dead)
            return true;
    }
    return false;
}

// The engine's finding is English and technical: the user is told which page, when it names one.
QString finding(const QString &result)
{
    static const QRegularExpression page(QStringLiteral("\\b[Pp]age (\\d+)"));
    const QRegularExpressionMatch m = page.match(result);
    return m.hasMatch() ? QStringLiteral("la página %1 del archivo no se puede leer").arg(m.captured(1))
                        : QStringLiteral("las páginas del archivo no concuerdan entre sí");
}

// One column of a tree's order, as a statement names it.
struct KeyColumn {
    QString expr;
    bool desc = false;
};

// An index's columns in its order, the rowid last; empty when it cannot be walked by them (an
// index on an expression).
std::vector<KeyColumn> indexOrder(sqlite3 *h, const QString &index, int &rc)
{
    std::vector<KeyColumn> out;
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = (QStringLiteral("PRAGMA index_xinfo(") + quoted(index) + QLatin1Char(')')).toUtf8();
    rc = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
    bool walkable = true;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (sqlite3_column_int(st, 5) == 0)
                continue;
            if (sqlite3_column_int(st, 1) < 0)
                walkable = false;
            out.push_back({quoted(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)))),
                           sqlite3_column_int(st, 3) != 0});
        }
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (!walkable || out.empty())
        return {};
    out.push_back({QStringLiteral("rowid"), false});
    return out;
}

// The conditions that, run in turn, give the entries after a key in the tree's order (nulls sort
// first): equal on the first columns, then after it on the next one, the deepest column first.
QStringList after(const std::vector<KeyColumn> &cols, const std::vector<bool> &isNull)
{
    QStringList out;
    for (int k = int(cols.size()) - 1; k >= 0; --k) {
        QStringList prefix;
        for (int i = 0; i < k; ++i)
            prefix << cols[size_t(i)].expr + (isNull[size_t(i)] ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?%1").arg(i + 1));
        QStringList tails;
        const QString &c = cols[size_t(k)].expr;
        if (!cols[size_t(k)].desc)
            tails << (isNull[size_t(k)] ? c + QLatin1String(" IS NOT NULL") : c + QStringLiteral(" > ?%1").arg(k + 1));
        else if (!isNull[size_t(k)])
            tails << c + QStringLiteral(" < ?%1").arg(k + 1) << c + QLatin1String(" IS NULL");
        for (const QString &t : tails)
            out << (prefix + QStringList{t}).join(QLatin1String(" AND "));
    }
    return out;
}

// Reads every entry of a tree in its order (from: the SELECT of its key columns first), a step at
// a time: each step is statements of its own, read for no longer than the step limit, so that a
// writer of another workstation waits a moment at most. SQLITE_OK once it is read whole.
int walk(sqlite3 *h, const QString &from, const std::vector<KeyColumn> &cols, bool &prepared)
{
    QStringList order;
    for (const KeyColumn &c : cols)
        order << c.expr + (c.desc ? QLatin1String(" DESC") : QLatin1String(""));
    const QString orderBy = QLatin1String(" ORDER BY ") + order.join(QLatin1String(", "));
    std::vector<sqlite3_value *> key;   // the last entry read
    const auto forget = [&] {
        for (sqlite3_value *v : key)
            sqlite3_value_free(v);
        key.clear();
    };
    int rc = SQLITE_OK;
    prepared = true;
    for (;;) {
        const qint64 until = nowMs() + g_stepMs;
        QStringList wheres{QString()};
        if (!key.empty()) {
            std::vector<bool> isNull;
            for (sqlite3_value *v : key)
                isNull.push_back(sqlite3_value_type(v) == SQLITE_NULL);
            wheres = after(cols, isNull);
        }
        bool stopped = false;
        for (const QString &where : wheres) {
            const QByteArray sql = (from + (where.isEmpty() ? QString() : QLatin1String(" WHERE ") + where) + orderBy).toUtf8();
            sqlite3_stmt *st = nullptr;
            rc = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
            if (rc != SQLITE_OK) {
                prepared = false;
                forget();
                return rc;
            }
            for (size_t i = 0; i < key.size(); ++i)
                if (sqlite3_value_type(key[i]) != SQLITE_NULL)
                    sqlite3_bind_value(st, int(i) + 1, key[i]);
            int rows = 0;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                if (++rows % 32 == 0 && nowMs() >= until) {
                    stopped = true;
                    break;
                }
            if (stopped) {
                forget();
                for (int i = 0; i < int(cols.size()); ++i)
                    key.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
            }
            sqlite3_finalize(st);
            if (stopped)
                break;
            if (rc != SQLITE_DONE) {
                forget();
                return rc;
            }
        }
        if (!stopped) {
            forget();
            return SQLITE_OK;
        }
    }
}

// The full check of one table and its indexes in the rollback journal, where a read holds every
// writer back: the engine's own check on a table that it checks within a step, else the table and
// each index read through in steps. How large a table is comes from its first and last rowids (each
// one seek).
int checkTableInSteps(sqlite3 *h, const Tree &table, const std::vector<Tree> &all, QString &result,
                      const Tree *&failed, bool &prepared)
{
    failed = &table;
    QString span;
    int rc = firstRow(h, QStringLiteral("SELECT (SELECT max(rowid) FROM %1) - (SELECT min(rowid) FROM %1) + 1").arg(quoted(table.name)), prepared,
                      &span);
    if (isDamage(rc))
        return rc;
    if (rc != SQLITE_OK || span.toLongLong() <= qint64(g_stepMs) * kRowsPerMs)
        return firstRow(h, QStringLiteral("PRAGMA quick_check(%1)").arg(quoted(table.name)), prepared, &result);
    result = QStringLiteral("ok");
    // Every page read from here on has its cells measured against the page.
    bool pragma = false;
    QString measured;
    firstRow(h, QStringLiteral("PRAGMA cell_size_check"), pragma, &measured);
    if (measured != QLatin1String("1"))
        firstRow(h, QStringLiteral("PRAGMA cell_size_check=ON"), pragma);
    // The last column, which the engine finds past every page a row's long values take.
    QString last;
    QString literal = table.name;
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    firstRow(h, QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid DESC LIMIT 1").arg(literal), pragma,
             &last);
    rc = walk(h,
              QStringLiteral("SELECT rowid, %1 FROM %2 NOT INDEXED")
                  .arg(last.isEmpty() ? QStringLiteral("*") : quoted(last), quoted(table.name)),
              {{QStringLiteral("rowid"), false}}, prepared);
    for (const Tree &t : all) {
        if (rc != SQLITE_OK)
            break;
        if (!t.index || t.table.compare(table.name, Qt::CaseInsensitive) != 0)
            continue;
        failed = &t;
        const std::vector<KeyColumn> cols = indexOrder(h, t.name, rc);
        if (rc == SQLITE_OK && !cols.empty()) {
            QStringList names;
            for (const KeyColumn &c : cols)
                names << c.expr;
            rc = walk(h, QStringLiteral("SELECT %1 FROM %2 INDEXED BY %3")
                             .arg(names.join(QLatin1String(", ")), quoted(table.name), quoted(t.name)),
                      cols, prepared);
        }
        // An index gone meanwhile, or one that cannot be read by its columns, is passed over.
        if (!isDamage(rc) && (!prepared || cols.empty())) {
            rc = SQLITE_OK;
            prepared = true;
        }
    }
    if (measured != QLatin1String("1"))
        firstRow(h, QStringLiteral("PRAGMA cell_size_check=OFF"), pragma);
    return rc;
}

} // namespace

QString Database::damage(Check how, const CheckProgress &progress) const
{
    if (!m_db)
        throw Error(ErrInvalidOperation, msgClosed());
    int rc = SQLITE_OK;
    const std::vector<Tree> all = trees(m_db, rc);
    if (isDamage(rc))
        return QStringLiteral("su esquema no se puede leer");
    if (rc != SQLITE_OK)
        throw engineError(m_db, rc);
    bool prepared = false;
    QString result;

    if (how == Check::Full) {
        // In WAL a read keeps no writer waiting: the whole file at once, pages no table uses
        // included. In the rollback journal a table at a time, with its indexes, in steps.
        if (journal() == Journal::Wal) {
            if (progress)
                progress(QString(), 0, 0);
            rc = firstRow(m_db, QStringLiteral("PRAGMA quick_check(1)"), prepared, &result);
            if (isDamage(rc))
                return engineError(m_db, rc).text();
            if (rc != SQLITE_OK)
                throw engineError(m_db, rc);
            return result.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0 ? QString() : finding(result);
        }
        int total = 0, done = 0;
        for (const Tree &t : all)
            total += t.index ? 0 : 1;
        for (const Tree &t : all) {
            if (t.index)
                continue;
            if (progress)
                progress(t.name, done, total);
            ++done;
            const Tree *failed = nullptr;
            rc = checkTableInSteps(m_db, t, all, result, failed, prepared);
            if (isDamage(rc))
                return unreadable(*failed);
            // A statement that does not compile names an object changed meanwhile: nothing wrong.
            if (rc != SQLITE_OK && prepared)
                throw engineError(m_db, rc);
            if (rc == SQLITE_OK && result.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
                return finding(result);
        }
        return {};
    }

    // Every page read from here on has its cells measured against the page.
    firstRow(m_db, QStringLiteral("PRAGMA cell_size_check"), prepared, &result);
    const bool measured = result == QLatin1String("1");
    if (!measured)
        firstRow(m_db, QStringLiteral("PRAGMA cell_size_check=ON"), prepared);
    QString found;
    for (const Tree &t : all) {
        for (const QString &sql : probes(t)) {
            rc = firstRow(m_db, sql, prepared);
            if (isDamage(rc)) {
                found = unreadable(t);
                break;
            }
            // A statement that does not compile names an object changed meanwhile (or a table
            // without rowid): nothing of the file is wrong.
            if (rc != SQLITE_OK && prepared) {
                const Error e = engineError(m_db, rc);
                if (!measured)
                    firstRow(m_db, QStringLiteral("PRAGMA cell_size_check=OFF"), prepared);
                throw e;
            }
        }
        if (!found.isEmpty())
            break;
    }
    if (!measured)
        firstRow(m_db, QStringLiteral("PRAGMA cell_size_check=OFF"), prepared);
    return found;
}

QString damageMarkPath(const QString &companyPath)
{
    return QFileInfo(companyPath).absoluteFilePath() + QStringLiteral("-danada");
}

namespace {

// The company's own damage mark, refused by name when what stands there is not a file.
bool damageMarkStands(const QString &companyPath)
{
    const QString mark = damageMarkPath(companyPath);
    if (const QString what = notAFile(mark); !what.isEmpty())
        throw Refusal(ErrCannotOpen, QStringLiteral("La empresa no se puede abrir: donde va su marca de empresa dañada "
                                                    "'%1' hay %2, no un fichero. Bórrelo y vuelva a elegir la "
                                                    "empresa.")
                                         .arg(mark, what));
    return QFileInfo::exists(mark);
}

// Left beside the company, with its access, for every workstation and user that opens it.
bool markCompanyDamaged(const QString &companyPath)
{
    const QString mark = damageMarkPath(companyPath);
    const int fd = ::open(QFile::encodeName(mark).constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          0600);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (file)
        givePrivateAccessByName(mark);
    return file;
}

} // namespace

void forgetDamage(const QString &companyPath)
{
    const QString mark = damageMarkPath(companyPath);
    if (notAFile(mark).isEmpty())
        QFile::remove(mark);
}

QString Database::damageAtOpening(const QString &markFolder, const std::function<QString()> &fullCheck)
{
    const QDir dir(markFolder);
    const QString prefix = markPrefix(m_path);
    // Found damaged here or on another computer, by this user or another: checked whole until mended.
    const bool damaged = damageMarkStands(m_path);
    const bool unclean = deadMarkStands(dir, prefix) || damaged;
    const QString found = !unclean ? damage(Check::Quick) : fullCheck ? fullCheck() : damage(Check::Full);
    // A damaged file keeps the marks, so that every opening checks it whole until it is mended.
    if (!found.isEmpty()) {
        markCompanyDamaged(m_path);
        return found;
    }
    if (unclean) {
        removeLeftoverWorkFiles(markFolder, prefix + QLatin1Char('*'));
        forgetDamage(m_path);
    }
    // Held while the connection lives; closing it drops the mark.
    if (const auto mark = markOpening(markFolder, m_path))
        DatabaseAccess::cache(*this).owners[mark.get()] = [mark] {};
    return {};
}

std::shared_ptr<WorkFile> markOpening(const QString &markFolder, const QString &companyPath)
{
    static std::atomic<int> made{0};
    if (!QDir().mkpath(markFolder))
        return nullptr;
    try {
        return std::make_shared<WorkFile>(QDir(markFolder).filePath(markPrefix(QFileInfo(companyPath).absoluteFilePath())
                                                                    + QString::number(::getpid()) + QLatin1Char('-')
                                                                    + QString::number(++made)));
    } catch (const Error &) {
        // A folder that takes no mark: a death of this run goes unseen, and the next opening is quick.
        return nullptr;
    }
}

void setCheckStepLimit(int ms) { g_stepMs = ms; }

bool Database::recordDamage(const QString &markFolder) const
{
    // Beside the company for everyone; in this user's folder too, for a companies folder that
    // takes no file.
    const bool shared = markCompanyDamaged(m_path);
    if (!QDir().mkpath(markFolder))
        return shared;
    QFile mark(QDir(markFolder).filePath(markPrefix(m_path) + QStringLiteral("danada")));
    return mark.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) || shared;
}

} // namespace db
