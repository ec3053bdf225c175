// What the user sees while a write waits for another workstation's: the busy pointer and a line
// in the status bar, both gone once the program is back at its event loop.
#pragma once

#include <QString>

namespace servicios {

inline const QString TextoEsperaPuesto =
    QStringLiteral("Esperando a que otro puesto termine de guardar en la empresa...");

// Tells the database layer to call muestra_espera_puesto when a write has to wait.
void instala_aviso_espera_bloqueo();
void muestra_espera_puesto();

} // namespace servicios
