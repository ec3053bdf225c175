// The administration windows in the window registry.
#pragma once

void registra_ventanas_admin();
