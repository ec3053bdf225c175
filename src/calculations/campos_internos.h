// What the calculated columns of each table share: the keys of one call, the grouped queries
// over them, and the ways a column is built from documents, treasury rows or other columns.
#pragma once

#include "calculations/totales.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace db { class Query; }

namespace calculos {

// The distinct keys of one call, bound as one JSON array: a query selects its rows with
// "<key column> IN (SELECT value FROM json_each(?))" and gives that column first, and each row
// goes to the keys it matches (texts letter case aside, as the database compares them).
struct Claves {
    QVariantList valores;   // distinct, in first-seen order (qint64 or QString)
    QString json;
    bool texto = false;
    QHash<QString, QList<int>> posiciones;   // texts, by the key's comparison form
    QHash<qint64, int> numeros;              // numbers: each distinct key once

    int size() const { return int(valores.size()); }
    QList<int> de(const QVariant &valor) const;
};

Claves claves_numericas(const QVariantList &claves);   // throws db::Error for a key that is not a number
Claves claves_texto(const QVariantList &claves);

// The rows a column works on: clave is the expression matched against the keys (given first by
// every query), desde the FROM clause and its WHERE, which holds "<clave> IN (SELECT value FROM
// json_each(?))" and, for treasury rows, the state.
struct Filas {
    QString clave;
    QString desde;
};
// "FROM [tabla] AS M WHERE M.[campo] IN (...)", with the paid rows only when asked.
Filas filas_de(const QString &tabla, const QString &campo, bool solo_pagados = false);
// The condition of the keys on an expression.
QString en_claves(const QString &clave);

// A column's values, one per distinct key; nullopt when the table has no such column.
using Valores = std::optional<QStringList>;

// Another column of the same table for the same keys (the self-calls of the balances).
QStringList columna(const QString &tabla, const Claves &k, const QString &nombre_columna);

// Runs a query whose only parameter is k.json and whose first column is the matched key; f gets
// each matching key's position and the row, row by row.
void por_clave(const Claves &k, const QString &sql, const std::function<void(int, const db::Query &)> &f);

// Sums per key the amounts, in the main currency, of the treasury rows (M the row).
QStringList suma_importes(const Claves &k, const Filas &f);
// A running value made of other columns: the first part's sign is +.
QStringList combina(const QString &tabla, const Claves &k, const std::vector<std::pair<int, QString>> &partes);

// Totals of the documents of a type whose numbers a query selects ("SELECT M."Numero" " + desde).
std::unordered_map<qint32, TotalesDocumento> totales_de(const schema::TipoDocumento &tipo, const QString &subconsulta,
                                                         const QVariantList &parametros);

Valores campos_documento(const QString &tabla, const Claves &k, const QString &c);
// The columns of a master table whose party the figures engine knows; none for another table.
Valores campos_maestros(const QString &tabla, const Claves &k, const QString &c);
Valores campos_articulos(const Claves &k, const QString &c);

} // namespace calculos
