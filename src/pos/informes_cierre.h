// The closing reports: 40-column text on the ticket printer (a system printer, a parallel port or a
// serial port) with the company block, the title and the register and date of the closing; the
// closing report, the cash journal and its summaries read the closing as shown, the sales by article
// and by family read the uninvoiced tickets. Amounts too wide for their column widen the line.
#pragma once

#include "pos/cierre.h"
#include "printing/ticket.h"
#include "services/puntero_espera.h"

#include <functional>
#include <memory>
#include <optional>

namespace tpv {

class ImpresoraTexto;
class SalidaTicket;

// The output frame of the reports.
class InformeTickets {
public:
    enum class Dispositivo { Windows, Fichero, Serie };
    // Chooses and checks the device and prints the header; nullptr when nothing can be printed (no
    // system printer has been told; a ticket printer that is not ready is in no). Throws db::Error
    // on a failure once the device is chosen.
    static std::unique_ptr<InformeTickets> abre(const Cierre &c, const QString &titulo, int blancos,
                                                impresion::RechazoImpresora &no);
    ~InformeTickets();
    void linea(const QString &texto);
    void cierra(int vacias);
    Dispositivo dispositivo() const { return m_dispositivo; }

private:
    InformeTickets() = default;
    Dispositivo m_dispositivo = Dispositivo::Windows;
    std::unique_ptr<ImpresoraTexto> m_impresora;
    std::unique_ptr<SalidaTicket> m_salida;
    std::optional<servicios::PunteroEspera> m_espera;   // while the ticket printer is written
};

// The reports answer the ticket printer's refusal when it was not ready, for the window to show.
// "Cierre de Caja": every row but the card tickets, then the totals; resumen: the totals alone.
impresion::RechazoImpresora imprime_cierre(const Cierre &c, bool resumen);
// "Diario de Caja" (tickets and ticket totals; resumen: the totals) or "Resumen Completo".
impresion::RechazoImpresora imprime_diario_caja(const Cierre &c, bool resumen, bool completo);
// "Diario de Ventas": units and amount per article of the uninvoiced tickets.
impresion::RechazoImpresora imprime_diario_ventas(const Cierre &c, const std::function<void(int)> &progreso = {});
// "Ventas por Familias": units and amount per family of the uninvoiced tickets.
impresion::RechazoImpresora imprime_ventas_familias(const Cierre &c, const std::function<void(int)> &progreso = {});

// Layout pieces: text right-aligned in ancho, never cut (a wider text widens the line, with at least
// minimo blanks before it), and a label and value line of ancho characters (one blank at least).
QString a_derecha(const QString &texto, int ancho, int minimo = 0);
QString linea_total(const QString &etiqueta, const QString &valor, int ancho);

} // namespace tpv
