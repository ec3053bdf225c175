// The label, listing and analysis windows in the window registry.
#pragma once

namespace informes {

// Registers the windows of this folder by name (menus, quick add, opening by name).
void registra_ventanas_informes();

} // namespace informes
