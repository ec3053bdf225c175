// One read of an amount per case: the explicit reads compile, every single read fails to, built
// with the program's own guard (-Wfloat-conversion as an error).
#include "platform/db/importe.h"
#include "services/dinero.h"

#include <tuple>
#include <vector>

struct Fila {
    float importe = 0;
};

// A helper that reads an amount as whatever it is asked.
template <class T>
T leido_como(db::Importe i)
{
    return i.doble();
}

void pon(float) {}

float lee(db::Importe i, Fila &fila)
{
#if defined(CASO_explicita)
    fila.importe = i.simple();
    const double d = i.doble();
    const std::tuple<double, int> t{i.doble(), 1};
    std::vector<double> v{i.doble()};
    v.push_back(leido_como<double>(i));
    return d > std::get<0>(t) ? i.simple() : 0.0f;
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
#elif defined(CASO_doble_guardado)
    const double d = i.doble();
    fila.importe = d;
    return 0;
#elif defined(CASO_retorno)
    return i.doble();
#elif defined(CASO_plantilla)
    return leido_como<float>(i);
#elif defined(CASO_tupla)
    const std::tuple<float, int> t{i, 1};
    return std::get<0>(t);
#elif defined(CASO_lambda)
    const auto simple = [&]() -> float { return i.doble(); };
    return simple();
#elif defined(CASO_parametro)
    pon(i.doble());
    return 0;
#elif defined(CASO_vector)
    std::vector<float> v;
    v.push_back(i.doble());
    return v.front();
#elif defined(CASO_redondea_valor)
    return servicios::redondea_valor(i, 2);
#endif
}
