// Where the document calculations read from: the open company, or another company's file named
// by a company clause (" IN " + file name + " "), attached read-only by its path.
#pragma once

#include "platform/db/database.h"

#include <QString>

#include <memory>

namespace calculos {

struct Origen {
    std::shared_ptr<db::Database> bd;
    QString esquema;   // empty: the open company's own tables; else the alias of the attached file

    // The table's name for SQL text, quoted and qualified by the attached file when there is one.
    QString tabla(const QString &nombre) const;
};

// The company a clause names. The empty clause is the open company, and so is a clause naming the
// open company's own file. The file name must be a company file name (two letters or digits, then
// ".MDB"); it is looked up in the program folder and attached by a bound path. Anything else, or a
// file that cannot be attached, throws db::Error.
Origen origen_empresa(const QString &otra_empresa);

// Detaches every company file attached by origen_empresa.
void libera_otras_empresas();

} // namespace calculos
