// The one-workstation lock of a company file on a file system whose locks other computers do not
// see: a file beside it, made exclusively, naming the computer, the user, the time and the process.
#include "platform/db/db_internal.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

QString thisComputer() { return QSysInfo::machineHostName(); }

namespace {

struct Held {
    int refs = 0;
    pid_t pid = 0;   // a forked child does not hold its parent's locks
    QString since;   // when it was made, as the file says
    QString work;    // the long work it says, while a claim for it stands
};
// The locks this process holds: how many of its connections use each. Never destroyed, so a
// connection closed by a static's destructor at exit still finds it.
struct HeldLocks {
    std::mutex mutex;
    std::map<QString, Held> held;
};
HeldLocks &heldLocks()
{
    static auto *locks = new HeldLocks;
    return *locks;
}

int g_createError = 0;

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

QString thisUser()
{
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

// A plain file's first bytes; anything else under the name is not opened for reading (a FIFO would
// wait for a writer for ever), nor followed when it is a link.
QByteArray readAll(const QString &path, bool *found)
{
    *found = false;
    if (!notAFile(path).isEmpty())
        return {};
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray content;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        *found = true;
        content.resize(4096);
        qsizetype got = 0;
        for (ssize_t n; got < content.size() && (n = ::read(fd, content.data() + got, size_t(content.size() - got))) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            got += n;
        }
        content.truncate(got);
    }
    ::close(fd);
    return content;
}

// The refusal of a name that stands where a company's lock goes and is not a file.
Refusal notALock(const QString &lock, const QString &what)
{
    return Refusal(ErrLocked, QStringLiteral("La empresa no se puede abrir: donde va su fichero de reserva '%1' hay "
                                             "%2, no un fichero. Bórrelo y vuelva a elegir la empresa.")
                                  .arg(lock, what));
}

struct Holder {
    QString computer, user, when, work;
    qint64 pid = 0;
};

Holder parse(const QByteArray &content)
{
    Holder h;
    for (const QByteArray &line : content.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
        if (key == "equipo")
            h.computer = value;
        else if (key == "usuario")
            h.user = value;
        else if (key == "fecha")
            h.when = value;
        else if (key == "trabajo")
            h.work = value;
        else if (key == "proceso")
            h.pid = value.toLongLong();
    }
    return h;
}

// All a lock says, as its maker writes it at once: the process's line ends it.
bool whole(const QByteArray &content) { return content.contains("\nproceso=") && content.endsWith('\n'); }

bool emptyForLong(const QByteArray &content, const QString &lock)
{
    return content.trimmed().isEmpty() && QFileInfo(lock).lastModified().secsTo(QDateTime::currentDateTime()) > 10;
}

// A lock file as it stands.
struct Reading {
    bool found = false;
    QByteArray content;
    Holder holder;
};

// One still being written (a workstation starting at the same instant) is waited for a moment,
// so that it is named rather than taken for a file that names nobody.
Reading readLock(const QString &lock)
{
    Reading r;
    for (int vuelta = 0;; ++vuelta) {
        r.content = readAll(lock, &r.found);
        if (!r.found || whole(r.content) || emptyForLong(r.content, lock) || vuelta >= 30)
            break;
        QThread::msleep(50);
    }
    r.holder = parse(r.content);
    return r;
}

// Left by a run that died: on this computer with its process gone, or empty for long enough that
// its maker (which writes it at once) cannot still be writing it.
bool deadHolder(const Reading &r, const QString &lock)
{
    if (emptyForLong(r.content, lock))
        return true;
    if (r.holder.computer != thisComputer() || r.holder.pid <= 0)
        return false;
    return ::kill(pid_t(r.holder.pid), 0) != 0 && errno == ESRCH;
}

// Removes the lock that says content, unless another run has meanwhile put its own in its place
// (given back while its name is free); false when it cannot be removed from here.
bool removeLock(const QString &lock, const QByteArray &content)
{
    const QString aside = lock + QStringLiteral(".%1.viejo").arg(::getpid());
    if (::rename(encoded(lock).constData(), encoded(aside).constData()) != 0)
        return errno == ENOENT;
    bool found = false;
    const bool same = readAll(aside, &found) == content;
    if (same && ::unlink(encoded(aside).constData()) == 0)
        return true;
    renameNoReplace(aside, lock);
    return !same;
}

// "el equipo X (usuario Y) desde el …", as far as the lock says.
QString whoAndSince(const Holder &h)
{
    QString quien = QStringLiteral("el equipo %1").arg(h.computer);
    if (!h.user.isEmpty())
        quien += QStringLiteral(" (usuario %1)").arg(h.user);
    const QDateTime desde = QDateTime::fromString(h.when, Qt::ISODate);
    if (desde.isValid())
        quien += QStringLiteral(" desde el %1").arg(desde.toString(QStringLiteral("dd/MM/yyyy 'a las' HH:mm")));
    return quien;
}

QString msgHeld(const QString &lock, const Holder &h)
{
    // Long work on the company is told as such: what it is, where, since when, and to wait.
    if (!h.computer.isEmpty() && (h.work == u"reparacion" || h.work == u"restauracion")) {
        const QString empresa = QFileInfo(lock.left(lock.size() - int(qstrlen("-en-uso")))).fileName();
        return h.work == u"reparacion"
                   ? QStringLiteral("La empresa %1 se está reparando en %2. Espere a que termine la reparación y "
                                    "vuelva a intentarlo.").arg(empresa, whoAndSince(h))
                   : QStringLiteral("La empresa %1 se está recuperando de una copia de seguridad en %2. Espere a que "
                                    "termine la restauración y vuelva a intentarlo.").arg(empresa, whoAndSince(h));
    }
    const QString texto =
        h.computer.isEmpty()
            ? QStringLiteral("La empresa está reservada por el fichero '%1', que no dice qué equipo la tiene abierta.")
                  .arg(lock)
            : QStringLiteral("La empresa está abierta en %1. Lo dice el fichero '%2'.").arg(whoAndSince(h), lock);
    return texto
           + QStringLiteral(" La carpeta de empresas está en un disco que no permite que varios equipos trabajen a la "
                            "vez con una empresa, y solo puede abrirla un equipo cada vez. Para trabajar a la vez "
                            "desde varios equipos, comparta la carpeta por NFS o SMB/CIFS montada por el sistema (no "
                            "a través del explorador de archivos ni de sshfs).");
}

WorkstationLocked refusal(const QString &lock, const Reading &r)
{
    WorkstationLockHolder h;
    h.lockFile = lock;
    h.computer = r.holder.computer;
    h.user = r.holder.user;
    h.since = QDateTime::fromString(r.holder.when, Qt::ISODate);
    h.seen = r.content;
    // A live run of this computer (a dead one was taken over): whoever answers is not asked.
    h.reachable = r.holder.computer == thisComputer() && r.holder.pid > 0;
    return WorkstationLocked(msgHeld(lock, r.holder), h);
}

// Another run's lock, as it stands; nothing when there is none, it is this process's or it was
// left by a run that died (then it is removed). What is not a file there is refused by name.
std::optional<Reading> otherHolder(const QString &lock)
{
    if (const QString what = notAFile(lock); !what.isEmpty())
        throw notALock(lock, what);
    Reading r = readLock(lock);
    if (!r.found || (r.holder.computer == thisComputer() && r.holder.pid == ::getpid()))
        return std::nullopt;
    if (deadHolder(r, lock)) {
        removeLock(lock, r.content);
        return std::nullopt;
    }
    return r;
}

// What a lock made by this process says.
QByteArray lockContent(const QString &since, const QString &work)
{
    QString text = QStringLiteral("equipo=%1\nusuario=%2\nfecha=%3\n").arg(thisComputer(), thisUser(), since);
    if (!work.isEmpty())
        text += QStringLiteral("trabajo=%1\n").arg(work);
    return (text + QStringLiteral("proceso=%1\n").arg(::getpid())).toUtf8();
}

// A lock this process holds, written anew to say what it holds the company for: whole under a
// name of its own, then put in place of its own lock, never of another's.
void rewriteLock(const QString &lock, const Held &held)
{
    bool found = false;
    const Holder now = parse(readAll(lock, &found));
    if (!found || now.computer != thisComputer() || now.pid != ::getpid())
        return;
    const QString next = lock + QStringLiteral(".%1.nuevo").arg(::getpid());
    const QByteArray content = lockContent(held.since, held.work);
    const int fd = ::open(encoded(next).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const bool entero = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::fsync(fd);
    ::close(fd);
    givePrivateAccessByName(next);
    if (!entero || ::rename(encoded(next).constData(), encoded(lock).constData()) != 0)
        ::unlink(encoded(next).constData());
}

} // namespace

QString workstationLockPath(const QString &companyPath)
{
    return QFileInfo(companyPath).absoluteFilePath() + QStringLiteral("-en-uso");
}

void setLockCreateErrorOverride(int error) { g_createError = error; }

bool claimWorkstationLock(const QString &company, bool required, const QString &work)
{
    const QString lock = workstationLockPath(company);
    HeldLocks &locks = heldLocks();
    std::lock_guard<std::mutex> guard(locks.mutex);
    if (auto it = locks.held.find(lock); it != locks.held.end() && it->second.pid == ::getpid()) {
        ++it->second.refs;
        if (!work.isEmpty() && it->second.work.isEmpty()) {
            it->second.work = work;
            rewriteLock(lock, it->second);
        }
        return true;
    }
    const QString since = QDateTime::currentDateTime().toString(Qt::ISODate);
    const QByteArray content = lockContent(since, work);
    for (int intento = 0; intento < 5; ++intento) {
        const bool forced = g_createError != 0 && QFileInfo::exists(lock);
        const int fd = forced ? -1 : ::open(encoded(lock).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        const int error = forced ? g_createError : errno;
        if (fd >= 0) {
            const bool entero = ::write(fd, content.constData(), size_t(content.size())) == content.size();
            ::fsync(fd);
            ::close(fd);
            if (!entero) {
                ::unlink(encoded(lock).constData());
                break;
            }
            givePrivateAccessByName(lock);
            locks.held[lock] = Held{1, ::getpid(), since, work};
            return true;
        }
        // Some mounts (sshfs) answer another error than "exists" over a lock that stands: a lock
        // that stands is honoured whatever the answer.
        const bool stands = QFileInfo::exists(lock);
        if (const auto r = otherHolder(lock))
            throw refusal(lock, *r);
        if (error != EEXIST && !stands)
            break;
    }
    // A folder where the lock cannot be made: only reading goes on there.
    if (required)
        throw Refusal(ErrLocked, QStringLiteral("No se puede reservar la empresa para este equipo: no se puede "
                                                "escribir el fichero '%1'.")
                                     .arg(lock));
    return false;
}

void releaseWorkstationLock(const QString &company, const QString &work)
{
    const QString lock = workstationLockPath(company);
    HeldLocks &locks = heldLocks();
    std::lock_guard<std::mutex> guard(locks.mutex);
    auto it = locks.held.find(lock);
    if (it == locks.held.end() || it->second.pid != ::getpid())
        return;
    if (--it->second.refs > 0) {
        // The long work it said is over; the openings' claims stay.
        if (!work.isEmpty() && it->second.work == work) {
            it->second.work.clear();
            rewriteLock(lock, it->second);
        }
        return;
    }
    locks.held.erase(it);
    bool found = false;
    const Holder h = parse(readAll(lock, &found));
    if (found && h.computer == thisComputer() && h.pid == ::getpid())
        ::unlink(encoded(lock).constData());
}

void honourWorkstationLock(const QString &company)
{
    const QString lock = workstationLockPath(company);
    {
        HeldLocks &locks = heldLocks();
        std::lock_guard<std::mutex> guard(locks.mutex);
        if (auto it = locks.held.find(lock); it != locks.held.end() && it->second.pid == ::getpid())
            return;
    }
    std::optional<Reading> r = otherHolder(lock);
    // Made by a workstation through a mount while a local opening holds the file in WAL: its maker
    // gives way as soon as it sees the log, and is not taken for the company's holder meanwhile.
    // One that stays was made before the log and holds the company. Long work never gives way.
    if (r && r->holder.work.isEmpty() && fileHeldInWal(company))
        for (int vuelta = 0; r && vuelta < 300; ++vuelta) {
            QThread::msleep(10);
            r = otherHolder(lock);
        }
    if (r)
        throw refusal(lock, *r);
}

bool takeOverWorkstationLock(const WorkstationLockHolder &holder)
{
    bool found = false;
    // Gone, or another workstation's by now: the next opening says whose.
    if (readAll(holder.lockFile, &found) != holder.seen || !found)
        return true;
    return removeLock(holder.lockFile, holder.seen);
}

} // namespace db
