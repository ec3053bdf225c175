// The representative record as the representative window shows and writes it, and the figures of
// the representative's sales, commissions and payments.
#pragma once

#include "masters/actividad.h"
#include "masters/descripcion_fichero.h"

namespace maestros {

DescripcionFichero descripcion_representantes();

// The commission base list, which has no box number of its own.
inline constexpr int IndiceAplicar = 51;

const calculos::Parte &parte_representante();
// Statistics with each document's total and its commission side by side; the balance is the
// commissions less the paid payments.
FilasEstadisticas estadisticas_representante(qint32 representante, const RangoFechas &rango, const QStringList &clausulas);
std::vector<SerieMensual> series_representante();
std::vector<MesCalculado> acumulados_representante(qint32 representante, const QStringList &clausulas, const QDate &hoy);

} // namespace maestros
