// The employee record as the employee window shows and writes it: its boxes, fields and keys, and
// the figures of the employee's assistance reports and payments.
#pragma once

#include "masters/actividad.h"
#include "masters/descripcion_fichero.h"

#include <optional>

namespace maestros {

DescripcionFichero descripcion_empleados();

// The price per hour, shown beside in the other currency.
inline constexpr int IndicePrecioHora = 16;

// The employee as a technician: assistance reports through their lines, and payments.
const calculos::Parte &parte_tecnico();
// The statistics' column titles: "Maquina", "[Todos]" and one per machine in code order ("code. make
// model"); codigos receives the machines' codes, column by column.
QStringList columnas_maquinas(QStringList &codigos);
// Six rows (report lines, their hours, paid payments, their amount, the latest and earliest
// report), with a cell for all machines and one per machine of maquinas.
FilasColumnas estadisticas_empleado(qint32 empleado, const QStringList &maquinas, const RangoFechas &rango,
                                    const QStringList &clausulas);
std::vector<SerieMensual> series_empleado();
std::vector<MesCalculado> acumulados_empleado(qint32 empleado, const std::optional<QString> &maquina,
                                              const QStringList &clausulas, const QDate &hoy);

} // namespace maestros
