// The desk-utility windows in the window registry.
#pragma once

namespace utilidades {

// Registers the windows of this folder by name (menus, quick add, opening by name).
void registra_ventanas_utilidades();

} // namespace utilidades
