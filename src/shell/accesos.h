// Access passwords 0 to 4 of section "Opciones" (stored as salted hashes), remembered in memory
// once given. The check that asks for them is the windows' (accesos_cajas.h).
#pragma once

#include <QString>

namespace shell {

// What an access right asks before the guarded work: nothing (no password set, or given before in
// this run with recordar), the password, or nothing opens it (not an access number).
enum class Acceso { Abierto, Pregunta, Cerrado };
Acceso estado_acceso(int numero, bool recordar);

// True when the answer is access password n (an empty answer never is); with recordar a right
// answer is remembered for the rest of the run.
bool acepta_contraseña_acceso(int numero, const QString &respuesta, bool recordar);

// The question the password prompt asks for access password n.
QString pregunta_acceso(int numero);

// True when access password n is set.
bool hay_contraseña_acceso(int numero);

// Sets access password n (stored as a salted hash); the empty text removes it.
void establece_contraseña_acceso(int numero, const QString &clave);

// Forgets the passwords given in this run and deletes any "UltimaPwd0".."UltimaPwd4" key left in
// the settings store. Run at start-up and at shutdown.
void olvida_contraseñas_recordadas();

} // namespace shell
