// The cash-register record as the register window shows and writes it, and the register's figures
// (statistics, monthly totals and documents) from the party figures engine.
#pragma once

#include "masters/actividad.h"
#include "masters/descripcion_fichero.h"

namespace tpv {

maestros::DescripcionFichero descripcion_cajas();

// The opening balance box.
inline constexpr int CajaSaldoInicial = 4;

// The register's kinds of cash movement: tickets counted by what they collected; in the documents
// list tickets add to the balance, in the statistics only the treasury rows make it.
const calculos::Parte &parte_caja_estadisticas();
const calculos::Parte &parte_caja_documentos();

maestros::FilasEstadisticas estadisticas_caja(qint32 caja, const maestros::RangoFechas &rango, const QStringList &clausulas);
std::vector<maestros::SerieMensual> series_caja();
std::vector<maestros::MesCalculado> acumulados_caja(qint32 caja, const QStringList &clausulas, const QDate &hoy);

} // namespace tpv
