// The temporary is created exclusively and held with flock for as long as it is written: a
// temporary nobody holds was left by a run that died and may go.
#include "platform/files/whole_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

bool sameFile(int fd, const QString &path)
{
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::lstat(encoded(path).constData(), &b) == 0 && a.st_dev == b.st_dev
           && a.st_ino == b.st_ino;
}

// 0600, or 0660 with the folder's group when the folder is shared (its group may write there).
void giveAccess(int fd, const QString &folder)
{
    struct stat d {};
    mode_t mode = S_IRUSR | S_IWUSR;
    if (::stat(encoded(folder).constData(), &d) == 0 && (d.st_mode & S_IWGRP) && ::fchown(fd, uid_t(-1), d.st_gid) == 0)
        mode |= S_IRGRP | S_IWGRP;
    ::fchmod(fd, mode);
}

QString folderOf(const QString &path) { return QFileInfo(path).absolutePath(); }

QString cannotWrite(const QString &path, int error)
{
    // A folder that is there but takes no new file (a system folder such as /proc) answers as if
    // it were missing.
    const QString why = error == ENOENT && QFileInfo(folderOf(path)).isDir()
                            ? QStringLiteral("no se puede crear ningún fichero en la carpeta")
                            : cause(error);
    return QStringLiteral("No se pudo escribir el fichero %1: %2.").arg(QDir::toNativeSeparators(path), why);
}

// A temporary of ours and what other layers keep beside one (the engine's logs, the zip
// library's work copy).
const QRegularExpression &temporaryName()
{
    static const QRegularExpression re(QStringLiteral("^(.+)\\.\\d+(-\\d+)?\\.tmp$"));
    return re;
}
const QRegularExpression &besideTemporary()
{
    static const QRegularExpression re(QStringLiteral("^(.+\\.\\d+(-\\d+)?\\.tmp)(-wal|-shm|-journal|\\.[A-Za-z0-9]{6})$"));
    return re;
}

// Removes path when no live run holds it.
bool removeIfDead(const QString &path)
{
    const QByteArray name = encoded(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool removed = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path))
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

QString cause(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("la carpeta no existe");
    case ENOTDIR: return QStringLiteral("una parte de la ruta no es una carpeta");
    case EISDIR: return QStringLiteral("el nombre es el de una carpeta");
    case EACCES:
    case EPERM: return QStringLiteral("permiso denegado");
    case EROFS: return QStringLiteral("la carpeta es de sólo lectura");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("no queda espacio en el disco");
    case EEXIST: return QStringLiteral("ya existe un fichero con ese nombre");
    case ENAMETOOLONG: return QStringLiteral("el nombre es demasiado largo");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("el fichero está en uso");
    default: return QStringLiteral("error de disco (%1)").arg(error);
    }
}

WholeFile::WholeFile(const QString &path) : m_path(QFileInfo(path).absoluteFilePath())
{
    const QString folder = folderOf(m_path);
    // What dead runs left in the folder goes before anything new is written there.
    removeDeadTemporaries(folder);
    const QString stem = m_path + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid());
    // Another writer of this process may hold the plain name: the next free one then.
    for (int n = 0, round = 0; n < 100 && round < 200; ++round) {
        const QString temporary = stem + (n == 0 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".tmp");
        const int fd = ::open(encoded(temporary).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno != EEXIST)
                throw Error(cannotWrite(m_path, errno));
            // A dead run's (a former process of this number): taken over; a live one's: the next name.
            if (!removeIfDead(temporary))
                ++n;
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            ++n;
            continue;
        }
        giveAccess(fd, folder);
        m_temporary = temporary;
        m_fd = fd;
        return;
    }
    throw Error(cannotWrite(m_path, EEXIST));
}

WholeFile::~WholeFile()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so no other run ever takes it for a leftover.
    if (sameFile(m_fd, m_temporary))
        ::unlink(encoded(m_temporary).constData());
    ::close(m_fd);
}

void WholeFile::write(const QByteArray &data)
{
    if (m_fd < 0)
        throw Error(cannotWrite(m_path, EBADF));
    ::lseek(m_fd, 0, SEEK_END);
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(m_fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw Error(cannotWrite(m_path, n < 0 ? errno : ENOSPC));
        done += n;
    }
}

void WholeFile::commit(bool replace)
{
    if (m_fd < 0)
        throw Error(cannotWrite(m_path, EBADF));
    // A writer that replaced the temporary by a file of its own: that one is held and given access.
    if (!sameFile(m_fd, m_temporary)) {
        const int fd = ::open(encoded(m_temporary).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            throw Error(cannotWrite(m_path, errno));
        ::flock(fd, LOCK_EX | LOCK_NB);
        giveAccess(fd, folderOf(m_path));
        ::close(m_fd);
        m_fd = fd;
    }
    if (::fsync(m_fd) != 0)
        throw Error(cannotWrite(m_path, errno));
    const QByteArray from = encoded(m_temporary), to = encoded(m_path);
    int done;
    if (replace) {
        done = ::rename(from.constData(), to.constData());
    } else {
        done = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        // A file system without it: a second link fails as well when the name is taken.
        if (done != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
            done = ::link(from.constData(), to.constData());
            if (done == 0)
                ::unlink(from.constData());
        }
    }
    if (done != 0)
        throw Error(cannotWrite(m_path, errno));
    ::close(m_fd);
    m_fd = -1;
    m_committed = true;
}

void writeWhole(const QString &path, const QByteArray &data, bool replace)
{
    WholeFile f(path);
    f.write(data);
    f.commit(replace);
}

void givePrivateAccess(const QString &path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    giveAccess(fd, folderOf(QFileInfo(path).absoluteFilePath()));
    ::close(fd);
}

int removeDeadTemporaries(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    const QStringList filter{name.isEmpty() ? QStringLiteral("*.tmp*") : name + QStringLiteral(".*.tmp*")};
    const QStringList entries = dir.entryList(filter, QDir::Files | QDir::Hidden | QDir::System);
    int removed = 0;
    for (const QString &entry : entries) {
        const auto m = temporaryName().match(entry);
        if (m.hasMatch() && (name.isEmpty() || m.captured(1) == name) && removeIfDead(dir.filePath(entry)))
            ++removed;
    }
    // What stood beside a temporary that is gone belongs to nobody.
    for (const QString &entry : entries) {
        const auto m = besideTemporary().match(entry);
        if (m.hasMatch() && !QFileInfo::exists(dir.filePath(m.captured(1))) && QFile::remove(dir.filePath(entry)))
            ++removed;
    }
    return removed;
}

} // namespace files
