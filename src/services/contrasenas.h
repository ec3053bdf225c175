// Stored passwords: salted PBKDF2-SHA256, kept as one text "pbkdf2$<iterations>$<salt>$<hash>".
#pragma once

#include <QString>

namespace servicios {

// The text to store for a password (at most 128 characters); the empty password gives "".
QString hash_contrasena(const QString &clave);

// True when clave is the password stored in guardada. An empty stored value means no password:
// any clave passes. A stored value that is not a hash never matches.
bool comprueba_contrasena(const QString &clave, const QString &guardada);

// True when the stored value is a hash made by hash_contrasena.
bool es_hash_contrasena(const QString &guardada);

} // namespace servicios
