// What stands under a name when it is not a plain file, told without opening it: the layers refuse
// such a thing by name (a FIFO would block its reader, a folder or a device is no file of theirs).
#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace platform {

// "una carpeta", "un enlace simbólico", "una tubería (FIFO)", "un dispositivo"; empty for a plain
// file or nothing at all.
inline QString notAFile(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("una carpeta");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("un enlace simbólico");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("una tubería (FIFO)");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("un dispositivo");
    return QStringLiteral("algo que no es un fichero");
}

} // namespace platform
