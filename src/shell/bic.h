// The bank directory "BIC": the upgrade of old company files and the lookups by entity code.
#pragma once

#include <QString>

namespace shell {

// Creates "BIC" with its built-in rows when missing, and adds the customer fields "BIC" (filled
// from the directory) and "FechaFirma" when missing. Reports nothing.
void actualiza_tabla_bic();

// Bic of the entity code (compared unchanged); when not found "XXXXXXXXXXX" with marca, else "".
// Opens its own connection to FicheroEmpresa; a failure (no file, no table) throws db::Error.
QString busca_bic(const QString &codigo, bool marca);

// Nombre of the entity code, as stored; "" when not found. Failures throw as busca_bic does.
QString busca_nombre_banco(const QString &codigo);

} // namespace shell
