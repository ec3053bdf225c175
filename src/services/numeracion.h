// Numbering: the next code of a master record, the next number of a document in its series or of
// the whole table, and free company numbers. Nothing is reserved: the saving window checks again.
#pragma once

#include "platform/db/database.h"
#include "services/rechazo.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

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

// The number of a series and counter, and the two parts of a number.
inline constexpr qint64 numero_de_serie(qint64 serie, qint64 contador) { return serie * NumerosPorSerie + contador; }
inline constexpr qint32 serie_de(qint64 numero) { return qint32(numero / NumerosPorSerie); }
inline constexpr qint32 contador_de(qint64 numero) { return qint32(numero % NumerosPorSerie); }

// A full series: a db::Error (number 6, so that a transaction the caller holds rolls back) whose
// text is texto_serie_completa; shown as that plain message, so that the user gives another series.
class SerieCompleta : public db::Error {
public:
    explicit SerieCompleta(long serie);
    long serie() const { return m_serie; }

private:
    long m_serie;
};

// The next counter of the series in the table's "Numero" (1 for an empty series), read on bd; a
// full series (its counter 99999 taken) throws SerieCompleta. Every numbering by series goes through it.
qint32 siguiente_contador(db::Database &bd, const QString &tabla, qint32 serie);

// The number after the highest "Numero" of a document table, read on bd (1 for an empty table); when
// it would leave the series of the highest (after 26/99999, or 99/99999), SerieCompleta of that series.
qint32 siguiente_de_tabla(db::Database &bd, const QString &tabla);

// The next counter of the series as a window proposes it, five digits; a full series is told
// (titled titulo) and proposes nothing, so that the user gives another series.
QString propone_contador(db::Database &bd, const QString &tabla, qint32 serie, const QString &titulo);

// After a full series, asks once for the series to number in instead (two digits, 00 to 98), told
// why; a series full in any of the tables is refused and asked again. nullopt: cancelled.
std::optional<qint32> pide_otra_serie(const QString &titulo, const SerieCompleta &llena, const QStringList &tablas);

// Before a run that numbers by the tables' highest plus one: when one of them would leave a full
// series, asks for another (pide_otra_serie) into serie. False: cancelled, or the check failed (told).
bool serie_de_la_ejecucion(const QString &titulo, const QStringList &tablas, std::optional<qint32> &serie);

// A number as the document windows show it, series and counter: "00/00005".
QString texto_numero_serie(qint64 numero);
// "El número 00/00005 ya lo ha usado otro puesto; el documento se ha guardado con el número 00/00006."
QString texto_numero_usado(qint64 propuesto, qint64 guardado);

// True when the series already holds its last counter, 99999.
bool serie_completa(const QString &tabla, long serie);

// The message that refuses a full series.
QString texto_serie_completa(long serie);

// True when the company file "NN.MDB" of that number is in the current folder (any letter case).
bool existe_empresa(const QVariant &numero);
// The lowest company number 1 to 99 without a file, as plain digits; "1" when all are taken.
QString primera_empresa_libre();

} // namespace servicios
