// Access passwords 0 to 4 of section "Opciones" (stored as salted hashes) and the access check
// that every guarded option runs.
#pragma once

#include <QString>

namespace shell {

// True when the guarded work may go on: no password set, already given in this run (with
// recordar), or typed right now. On a wrong or cancelled answer shows
// "Contraseña incorrecta. Acceso denegado." titled with titulo and answers false.
bool comprueba_acceso(int numero, const QString &titulo, bool recordar);

// True when access password n is set.
bool hay_contraseña_acceso(int numero);

// Sets access password n (stored as a salted hash); the empty text removes it.
void establece_contraseña_acceso(int numero, const QString &clave);

// Forgets the passwords given in this run and deletes any "UltimaPwd0".."UltimaPwd4" key left in
// the settings store. Run at start-up and at shutdown.
void olvida_contraseñas_recordadas();

} // namespace shell
