// How many generated cases a side-by-side test runs: the variable given when set, else two
// million in an optimised build and checked_cases in a checked (sanitizer or debug) one.
#pragma once

#include <QtGlobal>

namespace prueba {

inline long casos_al_azar(const char *variable, long checked_cases = 200000)
{
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
    const long por_defecto = checked_cases;
#else
    Q_UNUSED(checked_cases);
    const long por_defecto = 2000000;
#endif
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable).toLong() : por_defecto;
}

} // namespace prueba
