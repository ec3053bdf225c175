// Ticket-printer output: rows of text laid out by columns, wrapped in the control codes of the
// settings ("OpcionesTPV"), and the bytes of each send to the device.
#pragma once

#include "platform/devices/puertos.h"
#include "printing/formato.h"
#include "services/rechazo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace impresion {

// One row of a ticket band with the print attributes of the whole row.
struct FilaTicket {
    QString texto;
    QString fuente = QStringLiteral("Courier New");
    double tamano = 8;   // points: a header or footer row's is whole, a detail line's as stored
    bool negrita = false, cursiva = false, subrayado = false, color = false;
};

// Appends the item's text at its column (left: begins there; "Derecha": ends there). Text is only
// appended, never cut; an item whose column the row has reached, that does not fit, or whose column
// is beyond the ticket's (MaximoColumnasTicket), is left out, but a right-aligned figure that does
// not fit fills the room left before its column with "#" (after a blank), so the row shows it is cut.
// A figure never touches its neighbour: next to a text, or a text next to it, fits only with a
// blank between them.
void coloca_en_fila(QString &fila, const ElementoFormato &item, const QString &texto);
// Whether coloca_en_fila would append the text whole.
bool cabe_en_fila(const QString &fila, const ElementoFormato &item, const QString &texto);
// The rows of one detail line: the items in their order on one row, and a figure that has no room
// left on a row that holds text on the next row, at its column, with the items after it (a long
// description with its figures below it); a figure with no room even there is marked as cut.
QStringList filas_detalle(const std::vector<ElementoFormato> &items,
                          const std::function<QString(const ElementoFormato &)> &texto);
// Records the item's font and size (the last item decides; the size to the nearest whole point, a
// half to the even one, so 10,5 is 10) and its emphases (any item sets them).
void marca_fila(FilaTicket &fila, const ElementoFormato &item);

// The bytes a code setting lists ("27,112,48"); empty setting: none; a bad piece gives 0; a value
// outside 0-255 adds nothing.
QByteArray lee_codigos_tpv(const QString &clave);
// "speed,parity,data,stop" of the serial port, with the defaults 9600, N, 8, 1.
QString parametros_puerto(const QString &prefijo);
// The model names a printer of the system's list ("[Windows]. name en port").
using dispositivos::es_impresora_windows;

enum class ClaseDispositivo { Windows, Paralelo, Serie };

// The ticket printer as the settings name it, resolved at every send.
struct DispositivoTicket {
    ClaseDispositivo clase = ClaseDispositivo::Paralelo;
    QString puerto;           // "LPT1", "LPT2", "COM 3"...
    int numero_serie = 0;     // 1-6 for a serial port
    QString parametros;       // serial line settings
    QString impresora;        // Windows printer: "name en port" of the model
};
DispositivoTicket dispositivo_ticket();

// One send to the device: the rows of a band, or one detail line.
struct EnvioTicket {
    enum Clase { Banda, LineaDetalle, Bloque } clase = Banda;
    std::vector<FilaTicket> filas;
    bool grande = false;   // detail line: large print (last detail item's size above 10)
    bool corte = false;    // the paper cut follows the rows
    bool pausa = false;    // a 100 ms pause comes before the send
};

// A row of a band wrapped in its codes: colour, underline and large print, from the outside in.
QByteArray envuelve_fila(const FilaTicket &fila);
// Text in the ticket printer's single-byte code page, the system's Windows-1252 ("€" is 0x80), one
// byte a character: a control character becomes a blank, one the code page lacks the first
// character of its decomposition when the code page has it ("ő" "o"), else "?".
QByteArray bytes_texto(const QString &texto);
// The exact bytes of one send on a raw or serial port.
QByteArray bytes_envio(const EnvioTicket &envio, ClaseDispositivo clase);

// Opens the device for one send through the device layer: the port's device of the "Puertos"
// settings, a serial port with its line settings, a parallel port device or a printer queue; any
// other path is refused (db::Error). Tests may put their own opener here.
using AbridorTicket = std::function<std::unique_ptr<dispositivos::Puerto>(const DispositivoTicket &)>;
void establece_abridor_ticket(AbridorTicket abridor);
std::unique_ptr<dispositivos::Puerto> abre_dispositivo_ticket(const DispositivoTicket &d);

// Writes one send whole: open, write, close. False (with the reason) when the device failed.
bool envia_bytes(const DispositivoTicket &d, const QByteArray &bytes, QString *error);

// The messages of a port's state, in order: it did not open ("<port>. Error de apertura del
// puerto <handle>"), its state could not be read, then each fault flag ("<port>. Sin papel"...).
QStringList avisos_estado(const QString &puerto, const dispositivos::EstadoPuerto &estado);
// Why the ticket printer cannot print: the faults of its port's state, each told in its own box
// titled "Impresora de tickets", then the refusal "Impresora de tickets no conectada o fuera de línea."
// (or, for a system printer, that none is installed).
struct RechazoImpresora {
    QStringList avisos;
    servicios::Rechazo rechazo;
    explicit operator bool() const { return bool(rechazo); }
};
// The port check before anything goes to the ticket printer: a serial port passes untested; any
// other port's state is read, and any fault refuses.
RechazoImpresora comprueba_impresora_tickets();

} // namespace impresion
