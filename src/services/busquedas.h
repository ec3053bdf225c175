// Lookups and updates of single values of the open company, each record found by the key of the
// table's first index: does a key exist, one field as text, write one field, move stock.
//
// Failures: outside a transaction a failure is reported through error_general and the routine
// answers its empty value (false, ""); inside an open transaction it is thrown on as db::Error,
// so that the saving code rolls the whole save back and reports it once the transaction is over.
#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace servicios {

// Written beside a code whose record does not exist (a blank at each end).
inline const QString MarcaNoExiste = QStringLiteral(" ¡¡ NO EXISTE !! ");

bool existe_registro(const QString &tabla, const QVariant &clave);

// The article reference a code stands for: the code itself when it is a reference, else the
// reference of the article whose supplier reference (index "ART_ZRPRO") it is, else the code.
QString codigo_articulo(const QString &codigo);

// One field of the keyed record as text (formatea, no kind), decorated by the flags:
// con_codigo puts "key - " in front (machines "key. "); marca_no_existe answers the missing-record
// mark when there is no record; on "Maquinas" the field "Marca" gives the machine description
// (type name, brand and model) unless solo_marca.
QString busca_campo(const QString &tabla, const QVariant &clave, const QString &campo, bool con_codigo = false,
                    bool marca_no_existe = false, bool solo_marca = false);

// Several fields of the keyed record as texts (formatea, no kind) in one read, under busca_campo's
// failure rule; empty texts when there is no record or the read failed.
QStringList busca_campos(const QString &tabla, const QVariant &clave, const QStringList &campos);

// Writes one field of the keyed record; a missing key changes nothing. todos: every record whose
// first field equals the key.
void actualiza_campo(const QString &tabla, const QVariant &clave, const QString &campo, const QVariant &valor,
                     bool todos = false);

// Moves an article's stock by cantidad in one statement ("mas" adds, "menos" subtracts), so that
// two workstations never lose each other's movement. A missing article changes nothing.
void actualiza_stock(const QVariant &articulo, double cantidad, const QString &sentido);

// Moves the stock of the components of a compound article: each component by its Cantidad times
// cantidad ("mas" or "menos"), one level only. Not compound, missing or without rows: nothing.
void actualiza_stock_compuesto(const QVariant &articulo, double cantidad, const QString &sentido);

// The field names of a table, in definition order (the combo fillers: busquedas_cajas.h).
QStringList campos_tabla(const QString &tabla);
QStringList campos_tabla(db::Database &base, const QString &tabla);

// One entry per record in key order: "code - name" ("code. machine description" for "Maquinas"),
// given with its code.
void entradas_combo(const QString &tabla, const QString &campo_codigo, const QString &campo_nombre,
                    const std::function<void(const QString &texto, const QVariant &codigo)> &entrada);

// ---- the lookup underneath, for the services that need more than text ----
namespace clave_tabla {

// The fields of the table's first index (the key), without the descending marks.
QStringList campos(db::Database &base, const QString &tabla);
// The key converted for comparison with the first key field (a code typed as text for a number key).
QVariant valor(db::Database &base, const QString &tabla, const QVariant &clave);
// The keyed record's values of the fields asked for; nullopt when there is none. Throws db::Error.
std::optional<QVariantList> lee(db::Database &base, const QString &tabla, const QVariant &clave,
                                const QStringList &campos_leidos);
// busca_campo without reporting: throws db::Error on failure.
QString busca_campo(db::Database &base, const QString &tabla, const QVariant &clave, const QString &campo,
                    bool con_codigo = false, bool marca_no_existe = false, bool solo_marca = false);
// The machine description from a machine's type code, brand (or another field) and model.
QString descripcion_maquina(db::Database &base, const QVariant &tipo, const QString &marca, const QString &modelo);

} // namespace clave_tabla

} // namespace servicios
