// What the calculated columns of each table share: the keys of one call, the grouped queries
// over them, and the ways a column is built from documents, treasury rows or other columns.
#pragma once

#include "documents/totales.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace db { class Query; }

namespace documentos {

// The distinct keys of one call, bound as one JSON array read by json_each(?) AS J: a query
// groups by J.key, the key's position in that array.
struct Claves {
    QVariantList valores;   // distinct, in first-seen order (qint64 or QString)
    QString json;
    int size() const { return int(valores.size()); }
};

Claves claves_numericas(const QVariantList &claves);   // throws db::Error for a key that is not a number
Claves claves_texto(const QVariantList &claves);

// A column's values, one per distinct key; nullopt when the table has no such column.
using Valores = std::optional<QStringList>;

// Another column of the same table for the same keys (the self-calls of the balances).
QStringList columna(const QString &tabla, const Claves &k, const QString &nombre_columna);

// Runs a query whose first parameter is k.json and whose first column is J.key; f gets the key's
// position and the row, row by row.
void por_clave(const Claves &k, const QString &sql, const std::function<void(int, const db::Query &)> &f);

// Counts per key the rows of desde ("FROM json_each(?) AS J JOIN ... [WHERE ...]").
QStringList cuenta(const Claves &k, const QString &desde);
// Sums per key the component "Total" (or the commission) of the documents of tipo selected by
// desde, where M is the header; each term rounded as its text shows it.
QStringList suma_totales(const Claves &k, const QString &tipo, const QString &desde, bool comisiones = false);
// Sums per key the amounts, in the main currency, of the treasury rows selected by desde (M the row).
QStringList suma_importes(const Claves &k, const QString &desde);
// The first or last document per key by M."Fecha" (ties: the number); its date and its total,
// as texts (both empty when the key has none). what: "fecha", "total" or "comision".
QStringList extremo(const Claves &k, const QString &tipo, const QString &desde, bool ultimo, const QString &que);
// A running value made of other columns: the first part's sign is +.
QStringList combina(const QString &tabla, const Claves &k, const std::vector<std::pair<int, QString>> &partes);

// Totals of the documents of a type whose numbers a query selects ("SELECT M."Numero" " + desde).
std::unordered_map<qint32, TotalesDocumento> totales_de(const QString &tipo, const QString &subconsulta,
                                                         const QVariantList &parametros);

Valores campos_documento(const QString &tabla, const Claves &k, const QString &c);
Valores campos_familias(const Claves &k, const QString &c);
Valores campos_zonas(const Claves &k, const QString &c);
Valores campos_empleados(const Claves &k, const QString &c);
Valores campos_cajas(const Claves &k, const QString &c);
Valores campos_representantes(const Claves &k, const QString &c);
Valores campos_proveedores(const Claves &k, const QString &c);
Valores campos_clientes(const Claves &k, const QString &c);
Valores campos_articulos(const Claves &k, const QString &c);

} // namespace documentos
