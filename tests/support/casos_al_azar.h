// How many generated cases a side-by-side test runs: the variable given when set, else
// optimised_cases (two million unless told) in an optimised build and checked_cases in a checked
// (sanitizer or debug) one.
#pragma once

#include <QtGlobal>

namespace prueba {

inline long casos_al_azar(const char *variable, long checked_cases = 200000, long optimised_cases = 2000000)
{
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
    Q_UNUSED(optimised_cases);
    const long por_defecto = checked_cases;
#else
    Q_UNUSED(checked_cases);
    const long por_defecto = optimised_cases;
#endif
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable).toLong() : por_defecto;
}

} // namespace prueba
