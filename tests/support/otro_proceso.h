// A second workstation for tests: a child process that runs a function and reports lines through a pipe.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>

#include <functional>
#include <string>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class OtroProceso {
public:
    // The child runs cuerpo with a function that sends one line to the parent, and ends with its result.
    // Close every connection of the parent before: connections are not carried across a fork.
    explicit OtroProceso(const std::function<int(const std::function<void(const QByteArray &)> &)> &cuerpo)
    {
        int tubo[2];
        if (::pipe(tubo) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(tubo[0]);
            const int fd = tubo[1];
            const auto envia = [fd](const QByteArray &linea) {
                const QByteArray l = linea + '\n';
                qsizetype hecho = 0;
                while (hecho < l.size()) {
                    const ssize_t n = ::write(fd, l.constData() + hecho, size_t(l.size() - hecho));
                    if (n <= 0)
                        break;
                    hecho += n;
                }
            };
            int r = 1;
            try {
                r = cuerpo(envia);
            } catch (...) {
                r = 2;
            }
            ::_exit(r);
        }
        ::close(tubo[1]);
        m_fd = tubo[0];
    }
    ~OtroProceso()
    {
        if (m_pid > 0 && !m_terminado)
            mata();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OtroProceso(const OtroProceso &) = delete;
    OtroProceso &operator=(const OtroProceso &) = delete;

    bool vivo() const { return m_pid > 0 && !m_terminado; }

    // The next line sent, without its line feed; empty after the timeout or at the child's end.
    QByteArray linea(int ms = 20000)
    {
        QElapsedTimer reloj;
        reloj.start();
        for (;;) {
            const qsizetype fin = m_resto.indexOf('\n');
            if (fin >= 0) {
                const QByteArray l = m_resto.left(fin);
                m_resto.remove(0, fin + 1);
                return l;
            }
            const int queda = ms - int(reloj.elapsed());
            if (queda <= 0 || m_fd < 0)
                return {};
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, queda) <= 0)
                return {};
            char buf[4096];
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n <= 0)
                return {};
            m_resto.append(buf, n);
        }
    }

    // True (without waiting) once the child has ended.
    bool terminado()
    {
        if (m_terminado || m_pid <= 0)
            return true;
        int estado = 0;
        if (::waitpid(m_pid, &estado, WNOHANG) == m_pid) {
            m_terminado = true;
            m_resultado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        }
        return m_terminado;
    }

    // Waits for the child's end; its result (-1 when killed).
    int espera()
    {
        if (!m_terminado && m_pid > 0) {
            int estado = 0;
            ::waitpid(m_pid, &estado, 0);
            m_terminado = true;
            m_resultado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        }
        return m_resultado;
    }

    // Ends the child at once, as a workstation switched off would.
    void mata()
    {
        if (m_pid > 0 && !m_terminado)
            ::kill(m_pid, SIGKILL);
        espera();
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    bool m_terminado = false;
    int m_resultado = -1;
    QByteArray m_resto;
};
