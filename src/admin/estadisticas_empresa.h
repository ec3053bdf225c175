// The company's figures over whole tables: the statistics rows and the monthly totals of the
// company data window, taken from the figures engine with the company described as a party.
#pragma once

#include "calculations/figuras.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace admin {

// The statistics rows, values as shown: the two balances, the latest sales invoice, then the count
// and amount of each table (the notes and their treasury only with series B). The clauses name
// the company files read, one after the other ({""}: the open company).
calculos::FilasTexto estadisticas_empresa(const calculos::Rango &rango, const QStringList &clausulas);

// The monthly totals' amount columns, in list order (eight, or twelve with series B).
std::vector<calculos::SerieMensualParte> series_empresa();
// Months from the first sales invoice's (or sales note's) month to hoy's month, one amount per column.
std::vector<calculos::Mes> acumulados_empresa(const QStringList &clausulas, const QDate &hoy);

} // namespace admin
