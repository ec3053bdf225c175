// The point-of-sale devices as the settings of section "OpcionesTPV" describe them: the ticket
// printer (its port open for one document, the status check, the test ticket), the customer display
// and the cash drawer. Every operation opens its port, writes and closes it; nothing stays open.
#pragma once

#include "printing/ticket.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace dispositivos { class Puerto; }

namespace tpv {

// A key of section "OpcionesTPV" as stored ("" when absent).
QString opcion(const QString &clave);
// Speed, parity, data and stop bits of a device ("Ticket", "Visor" or "" for the drawer), and the
// bytes of a control-code list: one reading of the settings with the print engine.
using impresion::lee_codigos_tpv;
using impresion::parametros_puerto;
// Text as the devices take it (Latin-1; what it lacks becomes "?").
using impresion::bytes_texto;

// The ticket printer's port (`TicketPuerto`, "Impresora" read as "LPT1"), open for one document.
// Lines end LF CR on a serial port and CR LF on any other; codes go alone on a serial port and as
// a line of their own on any other, as the ticket printer expects them.
class SalidaTicket {
public:
    // Opens the port with the "Ticket" serial settings; throws db::Error when it cannot.
    static std::unique_ptr<SalidaTicket> abre();
    ~SalidaTicket();
    bool serie() const;
    void linea(const QString &texto);
    void codigos(const QByteArray &bytes);
    void bytes(const QByteArray &bytes);   // raw, no line end
    void cierra();

private:
    explicit SalidaTicket(std::unique_ptr<dispositivos::Puerto> p);
    std::unique_ptr<dispositivos::Puerto> m_puerto;
};

// The ticket printer's refusal when it may not be used, with each fault of its port. Serial ports
// are not tested. The one check of the print engine, the closing and the test ticket.
using impresion::comprueba_impresora_tickets;
// The sample ticket on the configured ticket printer (system printer, parallel or serial port).
// Answers the printer's refusal (no system printer, a ticket printer not ready) and throws any other
// failure, for the window to show.
impresion::RechazoImpresora imprime_ticket_prueba();

// The customer display. A failure (port missing, busy, parameters refused) is thrown as db::Error.
void visor_inicializa();
void visor_muestra_texto(const QString &texto, int linea);
void visor_prueba();

// Opens the cash drawer: its code on its own port or through the printer's. A failure is thrown,
// the port left closed, for the window to show.
void abre_cajon();

} // namespace tpv
