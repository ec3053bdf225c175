// Numbering: the next code of a master record, the next number of a document in its series or of
// the whole table, and free company numbers. Nothing is reserved: the saving window checks again.
#pragma once

#include "services/rechazo.h"

#include <QString>
#include <QVariant>

namespace servicios {

// A document number is series * 100000 + a five-digit counter.
inline constexpr qint64 NumerosPorSerie = 100000;
// Series 99 numbers by the whole table: the key of its last row plus one.
inline constexpr long SerieTablaCompleta = 99;

// flag != 0: "1". Series 99: the whole-table rule ("1" for an empty table; a text key that is not
// a number is answered unchanged). Any other series: the next five-digit counter ("00001" when
// the series is empty). A table that cannot be read answers as an empty one.
// A full series (its counter 99999 taken) is refused: outside a transaction the answer is the empty
// text and *rechazo (when given) says why; inside one a db::Error is thrown so that the caller rolls back.
QString siguiente_numero(const QString &tabla, long flag, long serie, Rechazo *rechazo = nullptr);

// True when the series already holds its last counter, 99999.
bool serie_completa(const QString &tabla, long serie);

// The message that refuses a full series.
QString texto_serie_completa(long serie);

// True when the company file "NN.MDB" of that number is in the current folder (any letter case).
bool existe_empresa(const QVariant &numero);
// The lowest company number 1 to 99 without a file, as plain digits; "1" when all are taken.
QString primera_empresa_libre();

} // namespace servicios
