// Company opening, without widgets: the chosen file becomes FicheroEmpresa, its password is
// checked, then its structure is brought up to date (actualizaciones.h, bic.h) and its company
// record fills the global state. The main window's caption comes back as a value; the windows
// library shows it (shell/ventanas/apertura.h).
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace shell {

// The main window's caption with a company open: "Tarvelis Vantoresca. Empresa: 1 - Taller Uno".
QString titulo_empresa(const QString &codigo, const QString &nombre);

// What mends a company refused as damaged, run by the windows: given the refusal's text and title,
// it offers the repair (when reparable: a file that does not open as a company at all is no
// database to repair) and the restore of the company's file (FicheroEmpresa while it runs) and runs
// the one chosen. True when it mended the file (its damage mark is gone, or the file was replaced).
using ArreglaEmpresa = std::function<bool(const QString &rechazo, const QString &titulo, bool reparable)>;

// Opens the company of a row of the selection window (file, code and name as the list shows them).
// titulo titles the refusal message (the selection window's caption). Accepted: the caption the
// main window takes; on a refusal (the workstation, the password, amounts that could not be
// widened) the previous company is restored and nothing is returned. A company refused as damaged,
// or as a file that is no company, is offered to arregla, when given, and opened once it mends it.
std::optional<QString> entra_en_empresa(const QString &fichero, const QString &codigo, const QString &nombre,
                                        const QString &titulo, const ArreglaEmpresa &arregla = {});

// Opens the company file and closes it again; reports a failure. False when it failed.
bool comprueba_fichero_empresa();

// The upgrade chain run after the company record is loaded.
void actualiza_base_datos();

// Loads the company record and the two settings into the global state, then runs
// actualiza_base_datos.
void carga_datos_empresa();

// True when the company may be opened: no password, or the right one typed. A check that cannot
// be made (file unreadable, no company row, no password field) refuses with its own message.
bool comprueba_contraseña_empresa();

// Reloads part of the company record after the company data window saved it; the main window's
// caption for it (the company code the opening gave), nothing when the record could not be read.
std::optional<QString> relee_datos_empresa();

// Stores a company password (salted hash; empty removes it) in the first row of "Datos Empresa"
// of the company file at ruta. Throws db::Error.
void establece_contraseña_empresa(const QString &ruta, const QString &clave);

} // namespace shell
