// The company of a benchmark run: a fresh company file made from the schema in a temporary folder
// that lives as long as the run, or a temporary program folder for "01.MDB", in euros.
#pragma once

#include "platform/db/database.h"
#include "schema/schema.h"
#include "services/globales.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

// An empty company file made at that path, with the globals as they start and euros as the main
// currency; the path is returned.
inline QString crea_empresa_bench(const QString &fichero)
{
    {
        auto d = db::Database::open(fichero, db::OpenMode::Create);
        schema::crea_estructura_empresa(*d);
        d->close();
    }
    servicios::restablece_globales();
    servicios::G.MonedaPrincipal = 2;
    return fichero;
}

// The company file's path; the folder is the run's own, removed when the run ends.
inline QString empresa_bench(const QString &nombre = QStringLiteral("01.MDB"))
{
    static QTemporaryDir carpeta;
    const QString fichero = crea_empresa_bench(carpeta.filePath(nombre));
    servicios::G.MonedaDual = false;
    servicios::G.FicheroEmpresa = nombre;
    db::setSharedFile(fichero);
    return fichero;
}

// The run's company and a folder for the files the measured path writes, made at the first call
// (true); later calls find them made (false).
inline bool primera_empresa_bench(QTemporaryDir *&salida)
{
    if (salida)
        return false;
    salida = new QTemporaryDir;
    empresa_bench();
    return true;
}

// The path of the company file to write in a new program folder, kept in carpeta, with the
// globals set for it.
inline QString carpeta_empresa_bench(QTemporaryDir *&carpeta, bool serie_b)
{
    carpeta = new QTemporaryDir;
    servicios::G.CarpetaPrograma = carpeta->path();
    servicios::G.FicheroEmpresa = QStringLiteral("01.MDB");
    servicios::G.MonedaPrincipal = 2;
    servicios::G.MonedaDual = false;
    servicios::G.SerieBActiva = serie_b;
    return carpeta->filePath(servicios::G.FicheroEmpresa);
}

// Fills ruta with the copy kept in the file the variable names, or builds it with construye (and
// keeps the copy there when the variable names a file not yet written; delete it to rebuild).
template <typename F>
void empresa_guardada_bench(const QString &ruta, const char *variable, F &&construye)
{
    const QString guardada = qEnvironmentVariable(variable);
    if (!guardada.isEmpty() && QFile::exists(guardada)) {
        QFile::copy(guardada, ruta);
        return;
    }
    construye(ruta);
    if (!guardada.isEmpty())
        QFile::copy(ruta, guardada);
}

// Plain SQLite for a benchmark's floor: a statement run, and one prepared.
inline void ejecuta_plano(sqlite3 *plano, const char *sql)
{
    sqlite3_exec(plano, sql, nullptr, nullptr, nullptr);
}
inline sqlite3_stmt *prepara_plano(sqlite3 *plano, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(plano, sql, -1, &s, nullptr);
    return s;
}
// A column of the current row as text.
inline QString texto_plano(sqlite3_stmt *s, int columna)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, columna)), sqlite3_column_bytes(s, columna));
}
