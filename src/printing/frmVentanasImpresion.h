// The print-format designer in the window registry.
#pragma once

namespace impresion {

// Registers the windows of this folder by name (menus, quick add, opening by name).
void registra_ventanas_impresion();

} // namespace impresion
