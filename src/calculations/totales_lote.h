// Totals of a set of documents chosen by a query, for the calculated columns and the batch forms.
#pragma once

#include "calculations/otra_empresa.h"
#include "calculations/totales.h"

#include <QString>
#include <QVariantList>

#include <unordered_map>
#include <vector>

namespace calculos {

// Totals of every document of the type whose number the subquery (one column of numbers, with its
// bound parameters) selects. Four queries for the documents whatever their number (headers, lines,
// and per level of embedding the embedded notes' headers and lines). Throws db::Error on failure.
std::unordered_map<qint32, TotalesDocumento> totales_por_consulta(const Origen &origen, const schema::TipoDocumento &tipo,
                                                                   const QString &subconsulta,
                                                                   const QVariantList &parametros,
                                                                   bool destacado = false);

// A list of numbers as a JSON array, bound as one parameter and read with json_each.
QString lista_json(const std::vector<qint32> &numeros);

} // namespace calculos
