// A real FUSE file system (bindfs) over a folder, as a second computer reaches a shared folder,
// where the machine allows mounting one; unmounted when the object goes.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <sys/vfs.h>

class MontajeBindfs {
public:
    // Mounts carpeta on punto (made when missing); opciones go to bindfs before the folders.
    MontajeBindfs(const QString &carpeta, const QString &punto, const QStringList &opciones = {}) : m_punto(punto)
    {
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse")) || QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty()) {
            m_falta = QStringLiteral("no FUSE here (/dev/fuse or bindfs missing)");
            return;
        }
        QDir().mkpath(punto);
        struct statfs st {};
        if (QProcess::execute(QStringLiteral("bindfs"), opciones + QStringList{carpeta, punto}) != 0
            || ::statfs(QFile::encodeName(punto).constData(), &st) != 0 || st.f_type != 0x65735546) {
            m_falta = QStringLiteral("a FUSE file system cannot be mounted here");
            return;
        }
        m_montado = true;
    }
    ~MontajeBindfs()
    {
        // Lazily when a file is still open on it (a process of the test that died).
        if (m_montado && QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), m_punto}) != 0)
            QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-uz"), m_punto});
    }
    MontajeBindfs(const MontajeBindfs &) = delete;
    MontajeBindfs &operator=(const MontajeBindfs &) = delete;

    bool montado() const { return m_montado; }
    QString falta() const { return m_falta; }   // why it is not mounted
    QString ruta(const QString &nombre) const { return QDir(m_punto).filePath(nombre); }

private:
    QString m_punto;
    QString m_falta;
    bool m_montado = false;
};
