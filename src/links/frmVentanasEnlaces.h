// The accounting link's windows in the window registry.
#pragma once

namespace enlaces {

void registra_ventanas_enlaces();

} // namespace enlaces
