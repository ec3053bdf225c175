// The buttons of a message box's set, shared by the boxes' logic and the boxes on screen.
#pragma once

#include "services/mensajes.h"

#include <QList>

namespace servicios {

// The buttons of a set, in the order they show.
QList<int> botones_de(Botones b);

} // namespace servicios
