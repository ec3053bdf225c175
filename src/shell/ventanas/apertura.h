// Company opening on screen: the opening of shell/apertura.h, then its caption on the main window.
#pragma once

#include "shell/apertura.h"

namespace shell {

// Opens the company (entra_en_empresa) and captions the main window with it. True when accepted;
// on a refusal the previous company is restored and false is returned. A company refused as damaged
// offers "Reparar" (the repair of its file) and "Recuperar una copia de seguridad" (the backup window
// on its restore), and opens once either has mended it; a file that does not open as a company
// offers the restore alone.
bool abre_empresa(const QString &fichero, const QString &codigo, const QString &nombre,
                  const QString &titulo);

// Reloads part of the company record after the company data window saved it, and captions the
// main window again.
void recarga_datos_empresa();

// Sets the main window's caption (VentanaPrincipal), when there is one.
void pon_titulo_principal(const QString &titulo);

} // namespace shell
