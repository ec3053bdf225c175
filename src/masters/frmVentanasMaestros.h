// The master windows in the window registry.
#pragma once

namespace maestros {

// Registers the windows of this folder by name (menus, quick add, opening by name).
void registra_ventanas_maestros();

} // namespace maestros
