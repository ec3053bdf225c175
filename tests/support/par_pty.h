// A pair of linked pseudo-terminals made by socat: what is written to one end is read at the other.
// Device tests point a port at the first end and read the bytes sent at the second.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace prueba {

class ParPty {
public:
    ParPty()
    {
        m_socat.setProcessChannelMode(QProcess::SeparateChannels);
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("-d"), QStringLiteral("-d"),
                                                 QStringLiteral("pty,raw,echo=0"), QStringLiteral("pty,raw,echo=0")});
        QString salida;
        const QRegularExpression re(QStringLiteral("PTY is (\\S+)"));
        for (int i = 0; i < 100 && m_extremos.size() < 2; ++i) {
            m_socat.waitForReadyRead(100);
            salida += QString::fromLocal8Bit(m_socat.readAllStandardError());
            m_extremos.clear();
            for (auto it = re.globalMatch(salida); it.hasNext();)
                m_extremos << it.next().captured(1);
        }
        // socat links the two ends once it logs that it starts transferring.
        for (int i = 0; i < 50 && !salida.contains(QLatin1String("starting data transfer")); ++i) {
            m_socat.waitForReadyRead(100);
            salida += QString::fromLocal8Bit(m_socat.readAllStandardError());
        }
        if (m_extremos.size() == 2)
            m_lector = ::open(m_extremos[1].toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    }
    ~ParPty()
    {
        if (m_lector >= 0)
            ::close(m_lector);
        m_socat.kill();
        m_socat.waitForFinished(2000);
    }
    bool listo() const { return m_lector >= 0; }
    QString puerto() const { return m_extremos.value(0); }   // the end a device writes to

    // What reached the other end: everything until nothing more comes for espera_ms.
    QByteArray lee(int espera_ms = 300)
    {
        QByteArray r;
        for (;;) {
            pollfd p{m_lector, POLLIN, 0};
            if (::poll(&p, 1, espera_ms) <= 0)
                break;
            char b[4096];
            const ssize_t n = ::read(m_lector, b, sizeof b);
            if (n <= 0)
                break;
            r.append(b, n);
        }
        return r;
    }

    // The line settings of the writing end as the last writer left them.
    termios ajustes() const
    {
        termios t{};
        const int fd = ::open(puerto().toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) {
            ::tcgetattr(fd, &t);
            ::close(fd);
        }
        return t;
    }

private:
    QProcess m_socat;
    QStringList m_extremos;
    int m_lector = -1;
};

} // namespace prueba
