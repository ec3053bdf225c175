#include "services/globales.h"

namespace servicios {

Globales G;

void restablece_globales()
{
    G = Globales();
}

} // namespace servicios
