// Port names, control codes and the ports of the point-of-sale devices.
#include "platform/devices/puertos.h"

#include "platform/db/database.h"
#include "platform/settings/settings.h"

#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace dispositivos {

namespace {

// A piece of a list as a 16-bit whole number: blanks around it allowed; anything else, or a number
// outside -32768 to 32767, reads 0 (so "70000" is the byte 0).
int entero_de(const QString &t)
{
    // A failed conversion reads 0 rather than being reported, so a caller can't tell "x" from "0";
    // both become the byte 0 in codigos_a_texto.
    bool ok = false;
    const short v = t.trimmed().toShort(&ok);
    return ok ? v : 0;
}

// It throws and does not return, so the code after a check that calls it can rely on that check
// having passed.
[[noreturn]] void falla(int numero, const QString &texto) { throw db::Error(numero, texto); }

QString texto_errno() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The leading slash alone decides between a device file and a printer queue, both in salida and in
// estado_puerto.
bool es_ruta(const QString &d) { return d.startsWith(QLatin1Char('/')); }

// A device file that stands for a parallel port: a printer device or a terminal line.
bool es_dispositivo_paralelo(const QString &ruta, int fd)
{
    // The open descriptor is examined, not the path, so the verdict is about the very file that
    // will be written.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    if (::isatty(fd))
        return true;
    // Links are resolved first, so a link with a name of its own that leads to /dev/usb/lp0 is
    // accepted by its target.
    const QString real = QFileInfo(ruta).canonicalFilePath();
    return real.startsWith(QLatin1String("/dev/lp")) || real.startsWith(QLatin1String("/dev/usb/lp"))
           || real.startsWith(QLatin1String("/dev/parport"));
}

// A queue name of the system's printers: no path, an installed printer.
bool es_cola(const QString &nombre)
{
    // These names are turned down before the system is asked for its list of printers.
    if (nombre.isEmpty() || nombre.contains(QLatin1Char('/')) || nombre.startsWith(QLatin1Char('.')))
        return false;
    return QPrinterInfo::availablePrinterNames().contains(nombre);
}

QString no_es_dispositivo(const QString &nombre)
{
    return QStringLiteral("El puerto \"%1\" no es un puerto serie, un puerto paralelo ni una cola de impresión.")
        .arg(nombre);
}

// Once constructed, the port is open and configured; otherwise the constructor has thrown. Each
// escribe waits until its bytes have left the buffer of QSerialPort, so a fault surfaces at the
// write that caused it.
class PuertoSerie : public Puerto {
public:
    PuertoSerie(int numero, const ParametrosSerie &p) : m_numero(numero)
    {
        // The name is rebuilt with its blank because dispositivo_de looks it up in that form: 3
        // gives "COM 3", and with no setting of its own /dev/ttyS2.
        const QString ruta = dispositivo_de(QStringLiteral("COM %1").arg(numero));
        m_puerto.setPortName(ruta);
        if (!m_puerto.open(QIODevice::ReadWrite))
            falla(8002, QStringLiteral("No se puede abrir el puerto COM %1 (%2): %3").arg(numero).arg(ruta, m_puerto.errorString()));
        // lee_parametros lets only N, E, O, M and S through, so the default case is N.
        const auto paridad = [&] {
            switch (p.paridad) {
            case 'E': return QSerialPort::EvenParity;
            case 'O': return QSerialPort::OddParity;
            case 'M': return QSerialPort::MarkParity;
            case 'S': return QSerialPort::SpaceParity;
            default: return QSerialPort::NoParity;
            }
        }();
        const auto parada = p.parada == 2 ? QSerialPort::TwoStop : p.parada == 15 ? QSerialPort::OneAndHalfStop
                                                                                  : QSerialPort::OneStop;
        // Set after opening, so that the device itself accepts or refuses each value. On a closed
        // port the setters would only store them and a refusal would show up as a failed open,
        // 8002 instead of 8015.
        if (!m_puerto.setBaudRate(p.velocidad) || !m_puerto.setParity(paridad)
            || !m_puerto.setDataBits(QSerialPort::DataBits(p.datos)) || !m_puerto.setStopBits(parada)
            || !m_puerto.setFlowControl(QSerialPort::NoFlowControl)) {
            // Copied before close(), which may clear the text.
            const QString e = m_puerto.errorString();
            m_puerto.close();
            falla(8015, QStringLiteral("El puerto COM %1 no acepta sus parámetros: %2").arg(numero).arg(e));
        }
        m_puerto.clear(QSerialPort::Input);   // received bytes are discarded
    }
    ~PuertoSerie() override
    {
        // No waiting and no throwing in the destructor: a write fault is reported only by escribe
        // and cierra.
        if (m_puerto.isOpen())
            m_puerto.close();
    }
    void escribe(const QByteArray &bytes) override
    {
        if (bytes.isEmpty())
            return;
        // write() only queues the bytes; envia() is what pushes them out and detects a port that
        // takes nothing.
        if (m_puerto.write(bytes) != bytes.size() || !envia())
            falla(57, QStringLiteral("Error de escritura en el puerto COM %1: %2").arg(m_numero).arg(m_puerto.errorString()));
    }
    void cierra() override
    {
        if (!m_puerto.isOpen())
            return;
        // The result is kept so that the port is closed even when sending fails, and only then is
        // the fault thrown.
        const bool ok = envia();
        m_puerto.close();
        if (!ok)
            falla(57, QStringLiteral("Error de escritura en el puerto COM %1").arg(m_numero));
    }
    bool es_serie() const override { return true; }

private:
    bool envia()
    {
        // The 5 seconds limit each wait, not the whole job: at 9600,N,8,1 about 960 bytes go out
        // per second, so 9600 bytes may take ten seconds and still succeed while some progress is
        // made in each wait.
        while (m_puerto.bytesToWrite() > 0)
            if (!m_puerto.waitForBytesWritten(5000))
                return false;
        return true;
    }
    int m_numero;
    QSerialPort m_puerto;
};

// A parallel-port device (or a terminal line standing for one), written as it stands.
class PuertoDispositivo : public Puerto {
public:
    // Takes ownership of fd, which is closed by cierra or by the destructor.
    PuertoDispositivo(const QString &nombre, int fd) : m_nombre(nombre), m_fd(fd) {}
    ~PuertoDispositivo() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    void escribe(const QByteArray &bytes) override
    {
        // One write may take only part of the bytes: if 60 of 100 are taken, the next call starts
        // at byte 60 with 40 left. An interrupted call is repeated; a result of 0 counts as a
        // failure, or the loop might never end.
        qsizetype hecho = 0;
        while (hecho < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.constData() + hecho, size_t(bytes.size() - hecho));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                falla(57, QStringLiteral("Error de escritura en el puerto %1: %2").arg(m_nombre, texto_errno()));
            hecho += n;
        }
    }
    void cierra() override
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            // Marks the descriptor as given back. Without it the destructor would close the same
            // number again, which by then may belong to another file.
            m_fd = -1;
        }
    }
    bool es_serie() const override { return false; }

private:
    QString m_nombre;
    int m_fd;
};

// A printer queue of the system, given the bytes raw when the port closes.
class PuertoCola : public Puerto {
public:
    explicit PuertoCola(const QString &cola) : m_cola(cola) {}
    // Bytes only gather here; nothing reaches the queue until cierra sends them as a single job.
    void escribe(const QByteArray &bytes) override { m_datos += bytes; }
    void cierra() override
    {
        if (m_cerrado)
            return;
        // Set before the sending, so a second call after a failure neither repeats the job nor
        // throws again.
        m_cerrado = true;
        const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
        if (lp.isEmpty())
            falla(57, QStringLiteral("No se puede enviar a la cola de impresión %1: falta la orden lp.").arg(m_cola));
        QProcess p;
        // With no file named, lp reads the job from its standard input; "raw" keeps the control
        // codes from being converted on the way.
        p.start(lp, {QStringLiteral("-d"), m_cola, QStringLiteral("-o"), QStringLiteral("raw")});
        if (!p.waitForStarted(5000))
            falla(57, QStringLiteral("No se puede enviar a la cola de impresión %1.").arg(m_cola));
        p.write(m_datos);
        // Ends the input of lp, which would otherwise go on waiting for more until the time runs
        // out.
        p.closeWriteChannel();
        // Success means that lp took the job into the queue, not that it has been printed.
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            falla(57, QStringLiteral("La cola de impresión %1 no aceptó el trabajo.").arg(m_cola));
    }
    ~PuertoCola() override = default;
    bool es_serie() const override { return false; }

private:
    QString m_cola;
    QByteArray m_datos;
    bool m_cerrado = false;
};

} // namespace

bool es_puerto_serie(const QString &nombre)
{
    // The match is exact: "COM1" without the blank and "COM 7" are not serial ports, and abre
    // passes them on to salida.
    static const QStringList serie = {QStringLiteral("COM 1"), QStringLiteral("COM 2"), QStringLiteral("COM 3"),
                                      QStringLiteral("COM 4"), QStringLiteral("COM 5"), QStringLiteral("COM 6")};
    return serie.contains(nombre);
}

int numero_puerto_serie(const QString &nombre)
{
    // Only the last character counts, so "LPT2" gives 2 as well, which dispositivo_de uses, and
    // "COM 12" would give 2. The empty name is caught first because back() needs a character.
    if (nombre.isEmpty() || !nombre.back().isDigit())
        return 0;
    return nombre.back().digitValue();
}

QString nombre_puerto(const QString &nombre)
{
    // Has to come before dispositivo_de, which would otherwise look up "Impresora" as a key and
    // then take it for a queue.
    return nombre == QLatin1String("Impresora") ? QStringLiteral("LPT1") : nombre;
}

bool es_impresora_windows(const QString &modelo) { return modelo.startsWith(QLatin1String("[Windows]")); }

QByteArray codigos_a_texto(const QString &lista)
{
    QByteArray r;
    // Splitting an empty text yields one empty piece, which would read as 0 and add a byte.
    if (lista.isEmpty())
        return r;
    for (const QString &pieza : lista.split(QLatin1Char(','))) {
        const int v = entero_de(pieza);
        // For "27,300,x,65" the result is 27, 0, 65: 300 is left out, while "x" reads 0 and is
        // added.
        if (v >= 0 && v <= 255)
            r.append(char(v));
    }
    return r;
}

QString dispositivo_de(const QString &nombre)
{
    // A setting wins over the built-in names too, so it can send "LPT1" to another device or to a
    // queue.
    const QString propio = settings::read(QStringLiteral("Puertos"), nombre);
    if (!propio.isEmpty())
        return propio;
    if (es_puerto_serie(nombre))
        return QStringLiteral("/dev/ttyS%1").arg(numero_puerto_serie(nombre) - 1);
    if (nombre == QLatin1String("LPT1") || nombre == QLatin1String("LPT2"))
        return QStringLiteral("/dev/lp%1").arg(numero_puerto_serie(nombre) - 1);
    return nombre;
}

ParametrosSerie lee_parametros(const QString &texto)
{
    const QStringList p = texto.split(QLatin1Char(','));
    auto refusa = [&] { falla(380, QStringLiteral("Parámetros del puerto no válidos: %1").arg(texto)); };
    // Checked before p[0] to p[3] are used; a missing piece is refused, not filled with a default.
    if (p.size() != 4)
        refusa();
    ParametrosSerie r;
    bool ok = false;
    // Any positive speed passes here; whether the port supports it is found out when PuertoSerie
    // sets it.
    r.velocidad = p[0].toInt(&ok);
    if (!ok || r.velocidad <= 0)
        refusa();
    const QString paridad = p[1].toUpper();
    // The length check is needed besides the search, since "NE" and an empty text are also found
    // within the list.
    if (paridad.size() != 1 || !QStringLiteral("NEOMS").contains(paridad))
        refusa();
    r.paridad = paridad.at(0).toLatin1();
    r.datos = p[2].toInt(&ok);
    if (!ok || r.datos < 5 || r.datos > 8)
        refusa();
    if (p[3] == QLatin1String("1.5") || p[3] == QLatin1String("1,5"))
        r.parada = 15;
    else {
        r.parada = p[3].toInt(&ok);
        if (!ok || (r.parada != 1 && r.parada != 2))
            refusa();
    }
    return r;
}

std::unique_ptr<Puerto> Puerto::serie(int numero, const QString &parametros)
{
    if (numero < 1 || numero > 6)
        falla(8002, QStringLiteral("Número de puerto no válido"));
    // The parameters are read before the port is opened, so a bad text throws 380 without touching
    // the device.
    return std::make_unique<PuertoSerie>(numero, lee_parametros(parametros));
}

std::unique_ptr<Puerto> Puerto::salida(const QString &nombre_guardado)
{
    const QString nombre = nombre_puerto(nombre_guardado);
    const QString destino = dispositivo_de(nombre);
    if (!es_ruta(destino)) {
        if (!es_cola(destino))
            falla(75, no_es_dispositivo(nombre));
        return std::make_unique<PuertoCola>(destino);
    }
    // Opened without creating or truncating anything; what it is decides whether it is written.
    const int fd = ::open(destino.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Tells something that exists but is no character device, such as a folder that refuses to
        // be opened for writing, from a device that is absent or denied.
        struct stat st {};
        if (::stat(destino.toLocal8Bit().constData(), &st) == 0 && !S_ISCHR(st.st_mode))
            falla(75, no_es_dispositivo(nombre));
        falla(75, QStringLiteral("No se puede abrir el puerto %1 (%2): %3").arg(nombre, destino, texto_errno()));
    }
    if (!es_dispositivo_paralelo(destino, fd)) {
        ::close(fd);
        falla(75, no_es_dispositivo(nombre));
    }
    // Blocking writes from here on: the device takes the bytes at its own pace.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<PuertoDispositivo>(nombre, fd);
}

std::unique_ptr<Puerto> Puerto::abre(const QString &nombre, const QString &parametros)
{
    // The parameters matter only on this branch; salida gets none.
    if (es_puerto_serie(nombre))
        return serie(numero_puerto_serie(nombre), parametros);
    return salida(nombre);
}

EstadoPuerto estado_puerto(const QString &nombre_guardado)
{
    // The defaults mean "did not open", and the early returns below rely on them; a wrong name
    // gives that answer instead of an error.
    EstadoPuerto e;
    const QString nombre = nombre_puerto(nombre_guardado);
    const QString destino = dispositivo_de(nombre);
    if (!es_ruta(destino)) {
        // A queue counts as open and read with no faults as soon as it is installed; its real
        // condition is not asked for.
        if (es_cola(destino))
            e.abierto = e.consultado = true, e.manejador = 0;
        return e;
    }
    const int fd = ::open(destino.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return e;
    if (!es_dispositivo_paralelo(destino, fd)) {
        ::close(fd);
        return e;
    }
    e.abierto = true;
    // Only a sign that the open worked: the descriptor is closed before the return, so the number
    // must not be used for reading or writing.
    e.manejador = fd;
    int estado = 0;
    if (::ioctl(fd, LPGETSTATUS, &estado) == 0) {
        e.consultado = true;
        // The error and selected bits are inverted, being set when all is well, while the paper
        // bit is set when paper is out. A status with the first two set and the third clear gives
        // errores 0; one with all three clear gives CE_IOE and CE_DNS, 3072.
        if (!(estado & LP_PERRORP))
            e.errores |= CE_IOE;
        if (!(estado & LP_PSELECD))
            e.errores |= CE_DNS;
        if (estado & LP_POUTPA)
            e.errores |= CE_OOP;
    } else {
        // A terminal line has no printer status: readable line settings are all there is.
        struct termios t {};
        e.consultado = ::isatty(fd) && ::tcgetattr(fd, &t) == 0;
    }
    ::close(fd);
    return e;
}

} // namespace dispositivos
