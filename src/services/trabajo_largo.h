// Long work in front of the user (a structure upgrade, a full damage check): run on a thread of
// its own while the event loop keeps turning, so windows repaint, and a box says what it does and
// how far it has got. The box on screen is the windows library's (mensajes_cajas.h).
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace servicios {

// What the work tells its box; called from the work's thread.
class Avance {
public:
    virtual ~Avance() = default;
    // What it does now; hecho of total steps (total 0: how far cannot be told).
    virtual void dice(const QString &texto, int hecho, int total) = 0;
};

// Runs trabajo on a thread of its own and returns once it has ended, throwing what it threw.
// Meanwhile the box shows titulo and what the work tells, with the busy pointer; the windows
// repaint and the timers run, while the user's keys and clicks wait until the work is over. The
// work uses nothing of this thread's: it opens its own database connections.
void trabajo_largo(const QString &titulo, const std::function<void(Avance &)> &trabajo);
// Whether such work is running now: its loop cannot end before the work does.
bool trabajo_en_curso();

// The box on screen: made shown, told on this thread what the work said, deleted once it ended.
class CajaAvance {
public:
    virtual ~CajaAvance() = default;
    virtual void muestra(const QString &texto, int hecho, int total) = 0;
};
using FabricaCajaAvance = std::function<std::unique_ptr<CajaAvance>(const QString &titulo)>;
// Sets how the box is made; without one the work runs with the busy pointer alone.
void establece_caja_avance(FabricaCajaAvance fabrica);

} // namespace servicios
