// A folder that is there and cannot be written, for the superuser too: its own rights taken away
// for an ordinary user; for the superuser, whom rights do not stop, a read-only bind mount of it on
// itself, in a mount namespace of the calling thread alone, so that nothing outlives the test.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prueba {

class CarpetaSoloLectura {
public:
    explicit CarpetaSoloLectura(const QString &carpeta) : m_ruta(QFile::encodeName(carpeta))
    {
        QDir().mkpath(carpeta);
        if (::geteuid() != 0) {
            m_hecha = ::chmod(m_ruta.constData(), 0555) == 0;
            return;
        }
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        if (::mount(m_ruta.constData(), m_ruta.constData(), nullptr, MS_BIND, nullptr) != 0)
            return;
        m_montada = true;
        m_hecha = ::mount(nullptr, m_ruta.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~CarpetaSoloLectura()
    {
        if (m_montada)
            ::umount2(m_ruta.constData(), MNT_DETACH);
        else if (m_hecha)
            ::chmod(m_ruta.constData(), 0755);
    }
    CarpetaSoloLectura(const CarpetaSoloLectura &) = delete;
    CarpetaSoloLectura &operator=(const CarpetaSoloLectura &) = delete;

    // False when this machine allows neither (a test then skips, saying so).
    bool hecha() const { return m_hecha; }

private:
    QByteArray m_ruta;
    bool m_hecha = false;
    bool m_montada = false;
};

} // namespace prueba
