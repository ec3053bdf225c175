// A fresh company file for a benchmark: made from the schema in a temporary folder that lives as
// long as the run, and opened as the program's company, in euros.
#pragma once

#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/globales.h"

#include <QTemporaryDir>

// The company file's path; the folder is the run's own.
inline QString empresa_bench(const QString &nombre = QStringLiteral("01.MDB"))
{
    static QTemporaryDir *carpeta = new QTemporaryDir;
    const QString fichero = carpeta->filePath(nombre);
    {
        auto d = db::Database::open(fichero, db::OpenMode::Create);
        schema::crea_estructura_empresa(*d);
        d->close();
    }
    servicios::restablece_globales();
    servicios::G.MonedaPrincipal = 2;
    servicios::G.MonedaDual = false;
    servicios::G.FicheroEmpresa = nombre;
    db::setSharedFile(fichero);
    return fichero;
}
