#include "services/globales.h"

#include <QDir>
#include <QFileInfo>

namespace servicios {

Globales G;

void restablece_globales()
{
    G = Globales();
}

QString carpeta_empresas()
{
    return G.CarpetaPrograma.isEmpty() ? QDir::currentPath() : G.CarpetaPrograma;
}

QString ruta_en_carpeta(const QString &carpeta, const QString &fichero)
{
    const QDir dir(carpeta);
    const QString ruta = dir.filePath(fichero);
    if (fichero.isEmpty() || QFileInfo::exists(ruta))
        return ruta;
    // Names are held in capitals; on a file system that tells case apart, find the file as written.
    const QStringList nombres = dir.entryList({fichero}, QDir::Files | QDir::Hidden);
    for (const QString &n : nombres)
        if (n.compare(fichero, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return ruta;
}

QString ruta_programa(const QString &fichero) { return ruta_en_carpeta(carpeta_empresas(), fichero); }

QString ruta_empresa() { return ruta_programa(G.FicheroEmpresa); }

} // namespace servicios
