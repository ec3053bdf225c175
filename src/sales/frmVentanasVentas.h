// The sales document and invoicing windows in the window registry.
#pragma once

namespace ventas {

// Registers the windows of this folder by name (menus, quick add, opening by name).
void registra_ventanas_ventas();

} // namespace ventas
