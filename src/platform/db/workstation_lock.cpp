// The one-workstation lock of a company file on a file system whose locks other computers do not
// see: a file beside it, made exclusively, naming the computer, the user, the time and the process.
#include "platform/db/db_internal.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace db {

namespace {

// The locks this process holds: how many of its connections use each.
struct Held {
    int refs = 0;
    pid_t pid = 0;   // a forked child does not hold its parent's locks
};
std::mutex g_mutex;
std::map<QString, Held> g_held;

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

QString thisComputer() { return QSysInfo::machineHostName(); }

QString thisUser()
{
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QByteArray readAll(const QString &path, bool *found)
{
    QFile f(path);
    *found = f.open(QIODevice::ReadOnly);
    return *found ? f.read(4096) : QByteArray();
}

struct Holder {
    QString computer, user, when;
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
        else if (key == "proceso")
            h.pid = value.toLongLong();
    }
    return h;
}

// Left by a run that died: on this computer with its process gone, or empty for long enough that
// its maker (which writes it at once) cannot still be writing it.
bool deadHolder(const Holder &h, const QByteArray &content, const QString &lock)
{
    if (content.trimmed().isEmpty())
        return QFileInfo(lock).lastModified().secsTo(QDateTime::currentDateTime()) > 10;
    if (h.computer != thisComputer() || h.pid <= 0)
        return false;
    return ::kill(pid_t(h.pid), 0) != 0 && errno == ESRCH;
}

// Removes a dead lock, unless another run has meanwhile put its own in its place.
void removeDead(const QString &lock, const QByteArray &content)
{
    const QString aside = lock + QStringLiteral(".%1.viejo").arg(::getpid());
    if (::rename(encoded(lock).constData(), encoded(aside).constData()) != 0)
        return;
    bool found = false;
    if (readAll(aside, &found) == content)
        ::unlink(encoded(aside).constData());
    else
        renameNoReplace(aside, lock);   // a live one: given back while its name is free
}

QString msgHeld(const Holder &h)
{
    QString quien = h.computer.isEmpty() ? QStringLiteral("otro equipo") : QStringLiteral("el equipo %1").arg(h.computer);
    if (!h.user.isEmpty())
        quien += QStringLiteral(" (usuario %1)").arg(h.user);
    const QDateTime desde = QDateTime::fromString(h.when, Qt::ISODate);
    if (desde.isValid())
        quien += QStringLiteral(" desde el %1").arg(desde.toString(QStringLiteral("dd/MM/yyyy 'a las' HH:mm")));
    return QStringLiteral("La empresa está abierta en %1. La carpeta de empresas está en un disco que no permite que "
                          "varios equipos trabajen a la vez con una empresa, y solo puede abrirla un equipo cada vez. "
                          "Para trabajar a la vez desde varios equipos, comparta la carpeta por NFS o SMB/CIFS montada "
                          "por el sistema (no a través del explorador de archivos ni de sshfs).")
        .arg(quien);
}

// Who holds the lock when it is another run's; nothing when it is free, this process's or dead
// (a dead one is removed).
std::optional<Holder> otherHolder(const QString &lock)
{
    bool found = false;
    const QByteArray content = readAll(lock, &found);
    if (!found)
        return std::nullopt;
    const Holder h = parse(content);
    if (h.computer == thisComputer() && h.pid == ::getpid())
        return std::nullopt;
    if (deadHolder(h, content, lock)) {
        removeDead(lock, content);
        return std::nullopt;
    }
    return h;
}

} // namespace

QString workstationLockPath(const QString &companyPath)
{
    return QFileInfo(companyPath).absoluteFilePath() + QStringLiteral("-en-uso");
}

bool claimWorkstationLock(const QString &company, bool required)
{
    const QString lock = workstationLockPath(company);
    std::lock_guard<std::mutex> guard(g_mutex);
    if (auto it = g_held.find(lock); it != g_held.end() && it->second.pid == ::getpid()) {
        ++it->second.refs;
        return true;
    }
    const QByteArray content = QStringLiteral("equipo=%1\nusuario=%2\nfecha=%3\nproceso=%4\n")
                                   .arg(thisComputer(), thisUser(),
                                        QDateTime::currentDateTime().toString(Qt::ISODate))
                                   .arg(::getpid())
                                   .toUtf8();
    for (int intento = 0; intento < 5; ++intento) {
        const int fd = ::open(encoded(lock).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            const bool whole = ::write(fd, content.constData(), size_t(content.size())) == content.size();
            ::fsync(fd);
            ::close(fd);
            if (!whole) {
                ::unlink(encoded(lock).constData());
                break;
            }
            givePrivateAccessByName(lock);
            g_held[lock] = Held{1, ::getpid()};
            return true;
        }
        if (errno != EEXIST)
            break;
        if (const auto h = otherHolder(lock))
            throw Error(ErrLocked, msgHeld(*h));
    }
    // A folder where the lock cannot be made: only reading goes on there.
    if (required)
        throw Error(ErrLocked, QStringLiteral("No se puede reservar la empresa para este equipo: no se puede "
                                              "escribir el fichero '%1'.")
                                   .arg(lock));
    return false;
}

void releaseWorkstationLock(const QString &company)
{
    const QString lock = workstationLockPath(company);
    std::lock_guard<std::mutex> guard(g_mutex);
    auto it = g_held.find(lock);
    if (it == g_held.end() || it->second.pid != ::getpid() || --it->second.refs > 0)
        return;
    g_held.erase(it);
    bool found = false;
    const Holder h = parse(readAll(lock, &found));
    if (found && h.computer == thisComputer() && h.pid == ::getpid())
        ::unlink(encoded(lock).constData());
}

void honourWorkstationLock(const QString &company)
{
    const QString lock = workstationLockPath(company);
    {
        std::lock_guard<std::mutex> guard(g_mutex);
        if (auto it = g_held.find(lock); it != g_held.end() && it->second.pid == ::getpid())
            return;
    }
    if (const auto h = otherHolder(lock))
        throw Error(ErrLocked, msgHeld(*h));
}

} // namespace db
