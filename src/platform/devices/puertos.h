// Point-of-sale device ports: the port names of the settings, control-code lists as bytes, and a port
// opened for one operation (a serial port with its settings, a parallel-port device or a printer queue
// taking raw bytes). A name that leads to anything else (a plain file, a folder) is refused, not opened.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace dispositivos {

// "COM 1" to "COM 6", with the blank: a serial port. Any other text is not.
bool es_puerto_serie(const QString &nombre);
// The serial port's number, the name's last character (0 when it is no digit).
int numero_puerto_serie(const QString &nombre);
// "Impresora", an older stored value, stands for "LPT1"; any other name is kept.
QString nombre_puerto(const QString &nombre);
// A model text that begins with the nine characters "[Windows]": a printer of the system.
bool es_impresora_windows(const QString &modelo);
// "27,112,48" -> the bytes 27, 112, 48. Pieces are 16-bit whole numbers (blanks around them allowed;
// anything else, or a number beyond 16 bits, reads 0); a number outside 0 to 255 adds nothing.
QByteArray codigos_a_texto(const QString &lista);

// Where a port name leads on this computer: the key of that name in section "Puertos" of the settings
// when set, else "COM n" -> /dev/ttyS(n-1), "LPTn" -> /dev/lp(n-1); any other name is itself (a queue).
QString dispositivo_de(const QString &nombre);

// Speed, parity, data bits and stop bits as "9600,N,8,1".
struct ParametrosSerie {
    qint32 velocidad = 9600;
    char paridad = 'N';    // N, E, O, M, S
    int datos = 8;         // 5 to 8
    int parada = 1;        // 1 or 2 (15: one and a half)
};
// The parameters of the text; a value the port cannot take throws db::Error 380.
ParametrosSerie lee_parametros(const QString &texto);

// One port, open for one operation: written, then closed (also when destroyed).
class Puerto {
public:
    // Serial port numero (1 to 6) with the parameters text. Throws db::Error when the port cannot be
    // opened or the parameters are refused.
    static std::unique_ptr<Puerto> serie(int numero, const QString &parametros);
    // A parallel-port device or a printer queue (raw). "Impresora" opens "LPT1". A path to anything
    // but a character device, or a queue the system does not have, throws db::Error 75.
    static std::unique_ptr<Puerto> salida(const QString &nombre);
    // Either of the two by the name: "COM 1" to "COM 6" serial, any other name a device or queue.
    static std::unique_ptr<Puerto> abre(const QString &nombre, const QString &parametros);

    virtual ~Puerto() = default;
    virtual void escribe(const QByteArray &bytes) = 0;   // throws db::Error 57 on a failed write
    virtual void cierra() = 0;                          // sends what is pending; throws as escribe
    virtual bool es_serie() const = 0;
};

// Communication faults of a port, as the status check reports them.
enum : unsigned { CE_BREAK = 16, CE_PTO = 512, CE_IOE = 1024, CE_DNS = 2048, CE_OOP = 4096 };

struct EstadoPuerto {
    bool abierto = false;     // the port could be opened
    int manejador = -1;       // its handle, -1 when it could not
    bool consultado = false;  // its state could be read
    unsigned errores = 0;     // CE_* flags
};
// The state of a non-serial port: opened for reading and writing, its line status read, closed. A
// name that is no device or queue does not open.
EstadoPuerto estado_puerto(const QString &nombre);

} // namespace dispositivos
