// The treasury windows in the window registry, and the labels window's Norma 19 file.
#pragma once

namespace tesoreria {

// Registers the windows of this folder by name (menus, quick add, opening by name).
void registra_ventanas_tesoreria();

} // namespace tesoreria
