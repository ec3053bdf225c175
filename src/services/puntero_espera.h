// The busy pointer of long operations: the hourglass while an instance lives.
#pragma once

namespace servicios {

// The busy pointer: the hourglass while an instance lives. quita_punteros_espera takes away every
// hourglass still set (a window that opened after its opener set one).
class PunteroEspera {
public:
    PunteroEspera();
    ~PunteroEspera();
    PunteroEspera(const PunteroEspera &) = delete;
    PunteroEspera &operator=(const PunteroEspera &) = delete;
};
void quita_punteros_espera();

} // namespace servicios
