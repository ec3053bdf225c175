// The machine and machine-type records as their windows show and write them, and the machines of a type.
#pragma once

#include "masters/descripcion_fichero.h"

#include <QStringList>

#include <vector>

namespace servicio {

maestros::DescripcionFichero descripcion_maquinas();
maestros::DescripcionFichero descripcion_tipos_maquinas();

// The boxes of the machine window that its own code reads.
inline constexpr int IndiceClienteMaquina = 5;
inline constexpr int IndiceImagenMaquina = 19;

// The machines of a type in code order: code, make, model, owner as code and name, serial number,
// purchase date.
std::vector<QStringList> maquinas_de_tipo(qint32 tipo);

} // namespace servicio
