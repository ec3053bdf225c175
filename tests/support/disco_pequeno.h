// A small disk for a test: a tmpfs of a given size mounted on a folder, where the machine lets the
// test mount one (the superuser); unmounted when the object goes.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

namespace prueba {

class DiscoPequeno {
public:
    DiscoPequeno(const QString &carpeta, qint64 bytes) : m_ruta(QFile::encodeName(carpeta))
    {
        QDir().mkpath(carpeta);
        const QByteArray opciones = "size=" + QByteArray::number(bytes) + ",mode=0700";
        m_montado = ::mount("tmpfs", m_ruta.constData(), "tmpfs", 0, opciones.constData()) == 0;
    }
    ~DiscoPequeno()
    {
        if (m_montado)
            ::umount2(m_ruta.constData(), MNT_DETACH);
    }
    DiscoPequeno(const DiscoPequeno &) = delete;
    DiscoPequeno &operator=(const DiscoPequeno &) = delete;

    // False where no tmpfs can be mounted (a test then skips, saying so).
    bool montado() const { return m_montado; }

private:
    QByteArray m_ruta;
    bool m_montado = false;
};

} // namespace prueba
