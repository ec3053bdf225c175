#include "services/globales.h"

Globales G;

void restablece_globales()
{
    G = Globales();
}
