// The shell's windows in the window registry.
#pragma once

namespace shell {

// Registers the windows of this folder by name (menus, quick add, opening by name).
void registra_ventanas_shell();

} // namespace shell
