// The company of a benchmark run: a temporary program folder with "01.MDB" in euros, the globals
// set for it, the settings in the run's own folder.
#pragma once

#include "services/globales.h"

#include <QTemporaryDir>

// The path of the company file to write in a new program folder, kept in carpeta.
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
