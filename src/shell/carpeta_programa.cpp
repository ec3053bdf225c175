// The choice of the program folder at start-up.
#include "shell/carpeta_programa.h"

#include "platform/settings/settings.h"
#include "shell/empresas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace shell {

bool tiene_empresas(const QString &carpeta)
{
    const QStringList nombres = QDir(carpeta).entryList({QStringLiteral("*.mdb"), QStringLiteral("*.MDB")}, QDir::Files);
    for (const QString &n : nombres)
        if (es_fichero_empresa(n))
            return true;
    return false;
}

CarpetaElegida elige_carpeta_programa(const QString &configurada, const QString &inicial,
                                       const QString &datos_usuario, const QString &demo)
{
    CarpetaElegida r;
    if (!configurada.isEmpty()) {
        if (QFileInfo(configurada).isDir()) {
            r.carpeta = QDir(configurada).absolutePath();
            return r;
        }
        r.aviso = QStringLiteral("La carpeta de empresas \"%1\" de las opciones generales no existe o no está "
                                 "disponible.")
                      .arg(QDir::toNativeSeparators(configurada));
    }
    if (!inicial.isEmpty() && tiene_empresas(inicial)) {
        r.carpeta = QDir(inicial).absolutePath();
        return r;
    }
    const bool nueva = !QFileInfo(datos_usuario).isDir();
    if (!QDir().mkpath(datos_usuario)) {
        // Nowhere else to go: the start folder, as before.
        r.carpeta = QDir(inicial).absolutePath();
        r.aviso = QStringLiteral("No se ha podido crear la carpeta de empresas \"%1\".")
                      .arg(QDir::toNativeSeparators(datos_usuario));
        return r;
    }
    r.carpeta = QDir(datos_usuario).absolutePath();
    // Only the first start brings the demo: a user who deleted every company keeps none.
    if (nueva && !demo.isEmpty() && QFileInfo::exists(demo)) {
        const QString destino = QDir(r.carpeta).filePath(QFileInfo(demo).fileName());
        // A copy under another name first, so that a start that dies leaves no half company.
        const QString temporal = destino + QStringLiteral(".copia");
        QFile::remove(temporal);
        if (QFile::copy(demo, temporal)) {
            QFile::setPermissions(temporal, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            if (!QFile::rename(temporal, destino))
                QFile::remove(temporal);
        }
    }
    return r;
}

QString demo_instalada()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString instalada = bin.filePath(QStringLiteral("../share/vantoresca/demo/01.MDB"));
    if (QFileInfo::exists(instalada))
        return QDir::cleanPath(instalada);
    // In the build tree the demo is made beside the program folders.
    const QString construida = bin.filePath(QStringLiteral("../../demo/01.MDB"));
    if (QFileInfo::exists(construida))
        return QDir::cleanPath(construida);
    return QString();
}

CarpetaElegida elige_carpeta_programa()
{
    const auto env = QProcessEnvironment::systemEnvironment();
    QString datos = env.value(QStringLiteral("XDG_DATA_HOME"));
    if (datos.isEmpty())
        datos = QDir::home().filePath(QStringLiteral(".local/share"));
    return elige_carpeta_programa(settings::read(kSeccionCarpeta, kClaveCarpeta), QDir::currentPath(),
                                  QDir(datos).filePath(QStringLiteral("vantoresca")), demo_instalada());
}

} // namespace shell
