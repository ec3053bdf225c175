// The article, zone and stock-grid windows in the window registry.
#pragma once

namespace articulos {

// Registers the windows of this folder by name (menus, quick add, opening by name).
void registra_ventanas_articulos();

} // namespace articulos
