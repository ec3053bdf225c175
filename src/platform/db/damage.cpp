// Damage checks of a company file: a quick one whose cost does not grow with the file, the full
// one, and the marks by which the next opening knows an opening that never closed.
#include "platform/db/db_internal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QFile>

#include <atomic>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace db {

namespace {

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

} // namespace

QString Database::damage(Check how) const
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
        // included. In the rollback journal a table at a time, with its indexes.
        QStringList checks;
        std::vector<const Tree *> of;
        if (journal() == Journal::Wal) {
            checks << QStringLiteral("PRAGMA quick_check(1)");
            of.push_back(nullptr);
        } else {
            for (const Tree &t : all)
                if (!t.index) {
                    checks << QStringLiteral("PRAGMA quick_check(%1)").arg(quoted(t.name));
                    of.push_back(&t);
                }
        }
        for (qsizetype i = 0; i < checks.size(); ++i) {
            rc = firstRow(m_db, checks.at(i), prepared, &result);
            if (isDamage(rc))
                return of[size_t(i)] ? unreadable(*of[size_t(i)]) : engineError(m_db, rc).text();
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

QString Database::damageAtOpening(const QString &markFolder)
{
    const QDir dir(markFolder);
    const QString prefix = markPrefix(m_path);
    const bool unclean = deadMarkStands(dir, prefix);
    const QString found = damage(unclean ? Check::Full : Check::Quick);
    // A damaged file keeps the marks, so that every opening checks it whole until it is mended.
    if (!found.isEmpty())
        return found;
    if (unclean)
        removeLeftoverWorkFiles(markFolder, prefix + QLatin1Char('*'));
    static std::atomic<int> made{0};
    if (!QDir().mkpath(markFolder))
        return {};
    try {
        const auto mark = std::make_shared<WorkFile>(
            dir.filePath(prefix + QString::number(::getpid()) + QLatin1Char('-') + QString::number(++made)));
        // Held while the connection lives; closing it drops the mark.
        DatabaseAccess::cache(*this).owners[mark.get()] = [mark] {};
    } catch (const Error &) {
        // A folder that takes no mark: a death of this run goes unseen, and the next opening is quick.
    }
    return {};
}

bool Database::recordDamage(const QString &markFolder) const
{
    if (!QDir().mkpath(markFolder))
        return false;
    QFile mark(QDir(markFolder).filePath(markPrefix(m_path) + QStringLiteral("danada")));
    return mark.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace db
