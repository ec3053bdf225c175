// A company file found damaged by a run that reads it whole (a backup, a repair): what the user is
// told, and the mark by which the next opening checks the file whole and says it too.
#pragma once

#include "platform/db/database.h"

#include <QString>

namespace servicios {

// Where this user's openings keep their marks, beside the settings store: an opening that never
// closed (the computer switched off, the program killed) has the next one check the file whole.
QString carpeta_marcas();

// The refusal of a run that found the company's own file damaged. Its text is whole: shown as it
// is, never as an error number.
class EmpresaDanada : public db::Error {
public:
    explicit EmpresaDanada(const QString &texto) : db::Error(db::ErrCorrupt, texto) {}
};

// What the user is told: the company and what is wrong with it, that its last good backup is the
// one to keep, and what to do (the repair, when it is worth trying, then that backup).
QString aviso_empresa_danada(const QString &fichero, const QString &dano, bool probar_reparacion);

class Avance;

// The one full check of a company file: read whole on a connection of its own, the box told que
// (what is done and why) and the table it is on. The first fault found, empty when none; throws
// db::Error when the file cannot be read now. Within long work already running (its avance).
QString dano_empresa_entera(const QString &ruta, const QString &que, Avance &avance);
// The same under the box of long work, on a thread of its own, while the windows repaint.
QString comprueba_empresa_entera(const QString &ruta, const QString &que);

// Reads the company file at ruta whole, under the box (or within the long work of avance). Damaged:
// the damage is recorded for the next opening, on every workstation, and EmpresaDanada is thrown,
// its text no_hecho (what the run did not do) and the warning. A file found whole, or that cannot
// be checked now, returns.
void comprueba_empresa_entera(const QString &ruta, const QString &no_hecho, bool probar_reparacion,
                              Avance *avance = nullptr);

} // namespace servicios
