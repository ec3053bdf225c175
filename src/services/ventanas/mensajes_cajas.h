// The message boxes, input boxes and password prompt on screen, for the routines of mensajes.h.
#pragma once

namespace servicios {

// Installs the boxes on screen (Qt's message and input boxes, the password prompt) into mensajes.h.
// The program calls it at start-up; linking this file installs them as well.
void instala_cajas_pantalla();

} // namespace servicios
