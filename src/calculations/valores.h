// Small value helpers shared by the document calculations.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace calculos {

// a / b in single precision; a divisor of 0 gives 0.
float divide(float a, float b);

// Values read from a query: null reads as 0 (or the empty text).
float simple_de(const QVariant &v);
double doble_de(const QVariant &v);
qint64 entero_de(const QVariant &v);
QString texto_de(const QVariant &v);
// A date column however the query gives it back (date, date and time, ISO text); nullopt for null.
std::optional<QDate> fecha_de(const QVariant &v);

// A value of a query result taken as it is, as formatea writes it without a kind and a_doble reads it.
double valor_consulta(const QVariant &v);

// The amount form of a calculated column: formatea(value, MonedaPrincipal).
QString importe(double valor);

} // namespace calculos
