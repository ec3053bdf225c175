// The administration windows in the window registry.
#pragma once

namespace admin {

void registra_ventanas_admin();

} // namespace admin
