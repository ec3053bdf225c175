// Structure upgrades of old company files, run at every company opening on their own connection.
// Each is a no-op once the structure exists and reports nothing; each table's change lands whole.
#pragma once

#include "platform/db/database.h"
#include "services/globales.h"

#include <QString>

#include <functional>
#include <memory>

namespace shell {

// Widens the amounts, adds the table "SMS" and the customer field "Publicidad" when missing, and
// adds the schema's non-unique indexes that the file lacks. Why the company cannot be used when
// its amounts could not be widened (another workstation's write held them past the waits, a
// failure), empty otherwise; a failure of the other steps is tried again at the next opening.
QString actualiza_estructura_bd();
void asegura_indices(db::Database &d);
// The fields the schema declares Double that the file holds as Single, widened table by table:
// an amount (dinero) from the limit of the main currency's decimals on keeps the figure the shop
// saw, the single rounded to the decimals of its own currency (the row's "Moneda", a line's
// header's) from 131.072 on and to the main currency's below; below the limit, and any other
// field, the single's digits.
// Throws db::Error.
void ensancha_importes(db::Database &d);

// Adds the IBAN prefix field to the ten party and treasury tables that lack it and fills the
// existing rows, asking pide_pais for the country code before the first such table (again at the
// next table when the answer was empty).
void actualiza_iban_tablas(const std::function<QString()> &pide_pais);

// Path of FicheroEmpresa in the program folder.
using servicios::ruta_empresa;

// Runs cambio on a connection of its own to the company file, then closes it. A database failure
// ends the change and closes the connection too; the result is then false.
bool con_base_empresa(const std::function<void(const std::shared_ptr<db::Database> &)> &cambio);

// Exact, case-sensitive name checks of the upgrades (the engine itself ignores case).
bool tiene_tabla_exacta(db::Database &d, const QString &tabla);
bool tiene_campo_exacto(db::Database &d, const QString &tabla, const QString &campo);

// The definitions the schema gives a table and one of its fields (throws db::Error when unknown).
db::TableDef definicion_tabla(const QString &tabla);
db::FieldDef definicion_campo(const QString &tabla, const QString &campo);

} // namespace shell
