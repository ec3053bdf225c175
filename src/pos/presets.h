// The models of the point-of-sale devices and what each one fills in: the ticket printer's port and
// control codes, the drawer's port and opening code, the display's port, codes and line layout.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tpv {

QStringList modelos_ticket();    // the eight models, without the system's printers
QStringList modelos_cajon();
QStringList modelos_visor();
QStringList puertos_ticket();    // "LPT1", "LPT2", "COM 1" ... "COM 6"
QStringList puertos_visor();     // "COM 1" ... "COM 6"

// The ticket printer codes, in the order of TicketInicioDatos ... TicketQuitaSubrayado.
QStringList claves_codigos_ticket();
struct PresetTicket {
    QString puerto;
    QStringList codigos;   // as claves_codigos_ticket
};
std::optional<PresetTicket> preset_ticket(const QString &modelo);

struct PresetCajon {
    QString puerto, apertura;
};
std::optional<PresetCajon> preset_cajon(const QString &modelo);

// VisorInicioDatos, VisorFinDatos, VisorBorrado, VisorJuegoCaracteres, VisorNumLineas,
// VisorCaracteresLinea, VisorPosicionar1, VisorPosicionar2.
QStringList claves_visor();
struct PresetVisor {
    QString puerto;
    QStringList valores;   // as claves_visor
};
std::optional<PresetVisor> preset_visor(const QString &modelo);

// A port whose serial settings are not used: "LPT1", "LPT2" or "Impresora".
bool puerto_sin_serie(const QString &puerto);

} // namespace tpv
