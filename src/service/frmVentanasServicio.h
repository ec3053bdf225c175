// The machine, machine-type and assistance-report windows in the window registry.
#pragma once

namespace servicio {

// Registers the windows of this folder by name (menus, quick add, opening by name).
void registra_ventanas_servicio();

} // namespace servicio
