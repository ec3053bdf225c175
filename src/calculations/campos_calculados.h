// Calculated columns: values that belong to a record but are never stored (a customer's balance,
// the units of an article sold, the cost or the pending amount of an invoice), worked out on
// demand from the documents and the collections and payments of the open company.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace calculos {

// One column of one record, as text ready to show. nombre_tabla is "Cabecera " + a document type,
// or "Familias", "Zonas", "Empleados", "Cajas", "Representantes", "Proveedores", "Clientes" or
// "Articulos"; valor_clave is the document's number, the master's "Codigo" or the article's
// "Referencia". A table or a column that is not handled gives the empty text. A failure (a key
// that is not a number, a missing table, a ticket that does not exist) throws db::Error.
QString calcula_campo(const QString &nombre_tabla, const QVariant &valor_clave, const QString &nombre_columna);

// The same column for many records at once, one result per key in the keys' order: a fixed number
// of grouped queries, whatever the number of keys (for the listings).
QStringList calcula_campo_lote(const QString &nombre_tabla, const QVariantList &claves, const QString &nombre_columna);
// Several columns of the same records, the keys read once: one list per column.
std::vector<QStringList> calcula_campos_lote(const QString &nombre_tabla, const QVariantList &claves,
                                             const QStringList &nombres_columnas);

} // namespace calculos
