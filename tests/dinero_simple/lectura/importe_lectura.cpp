// One read of an amount per case: the explicit reads compile, every single read fails to.
#include "platform/db/importe.h"

struct Fila {
    float importe = 0;
};

float lee(db::Importe i, Fila &fila)
{
#if defined(CASO_explicita)
    fila.importe = i.simple();
    const double d = i.doble();
    return d > 0 ? i.simple() : 0.0f;
#elif defined(CASO_a_simple)
    const float f = i;
    return f;
#elif defined(CASO_a_doble)
    const double d = i;
    return float(d);
#elif defined(CASO_molde)
    return static_cast<float>(i);
#elif defined(CASO_vuelta_a_doble)
    return float(double(float(i)));
#elif defined(CASO_miembro)
    fila.importe = i;
    return fila.importe;
#elif defined(CASO_cuenta)
    return i * 2.0f;
#endif
}
