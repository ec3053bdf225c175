// The structure of a company file and of the agenda file, and the making of new files from it.
#pragma once

#include "platform/db/database.h"

#include <QString>

#include <vector>

namespace schema {

// Every table of a company file, in creation order.
std::vector<db::TableDef> tablas_empresa();
// The tables of the agenda file.
std::vector<db::TableDef> tablas_fichero_agenda();

// All tables and the rows a new company contains, in one transaction.
void crea_estructura_empresa(db::Database &d);
void crea_estructura_agenda(db::Database &d);

// "MODELO.MDB" in the folder: written from the schema when missing; returns its path.
QString asegura_modelo(const QString &carpeta);
// A new company file as a copy of the template (the template written first when missing).
// A relative file name is taken in the folder. An existing file is never overwritten.
void crea_empresa_desde_modelo(const QString &carpeta, const QString &fichero);
// "AGENDA.MDB" in the folder, written when missing; returns its path.
QString asegura_agenda(const QString &carpeta);

} // namespace schema
