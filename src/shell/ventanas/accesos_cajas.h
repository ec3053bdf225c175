// The access check every guarded option runs: the password prompt and its refusal.
#pragma once

#include "shell/accesos.h"

namespace shell {

// True when the guarded work may go on: no password set, already given in this run (with
// recordar), or typed right now. On a wrong or cancelled answer shows
// "Contraseña incorrecta. Acceso denegado." titled with titulo and answers false.
bool comprueba_acceso(int numero, const QString &titulo, bool recordar);

} // namespace shell
