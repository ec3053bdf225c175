// The supplier record as the supplier window shows and writes it, and the supplier's activity figures.
#pragma once

#include "masters/actividad.h"
#include "masters/descripcion_fichero.h"

namespace maestros {

DescripcionFichero descripcion_proveedores();

// The two lists of the window, which have no box number of their own.
inline constexpr int IndiceImpuestosProveedor = 51;
inline constexpr int IndicePortesProveedor = 52;

const calculos::Parte &parte_proveedor();
FilasEstadisticas estadisticas_proveedor(qint32 proveedor, const RangoFechas &rango, const QStringList &clausulas);
std::vector<MesCalculado> acumulados_proveedor(qint32 proveedor, const QStringList &clausulas, const QDate &hoy);

} // namespace maestros
