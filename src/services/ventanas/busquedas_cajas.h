// Combo boxes filled from the open company: a table's field names, a table's records.
#pragma once

#include "services/busquedas.h"

class QComboBox;

namespace servicios {

// The field names of a table, in definition order, the first one shown.
void llena_campos_tabla(QComboBox *combo, const QString &tabla);
void llena_campos_tabla(QComboBox *combo, db::Database &base, const QString &tabla);

// One entry per record in key order: "code - name" ("code. machine description" for "Maquinas"),
// after the first entry when one is given. Each entry's data is its code.
void llena_combo(QComboBox *combo, const QString &tabla, const QString &campo_codigo, const QString &campo_nombre,
                 const QString &primero = QString());

} // namespace servicios
