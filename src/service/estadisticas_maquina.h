// The statistics of a machine as a profit centre: what its documents sold and bought, its assistance
// reports and hours, its collections and payments, and its two balances.
#pragma once

#include "calculations/figuras.h"

#include <QString>
#include <QStringList>

namespace servicio {

// The rows "Concepto" / value, in display order; no clause gives the captions with empty values.
calculos::FilasTexto estadisticas_maquina(const QString &codigo, const calculos::Rango &rango,
                                            const QStringList &clausulas);

} // namespace servicio
