// The registry of the point of sale's device, register, ticket and closing windows.
#pragma once

namespace tpv {

void registra_ventanas_pos();

} // namespace tpv
