// The choice of the program folder at start-up.
#include "shell/carpeta_programa.h"

#include "platform/files/whole_file.h"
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
        // Written whole: a start that dies during the copy leaves a temporary, which the next start
        // removes, never half a company.
        QFile origen(demo);
        try {
            if (origen.open(QIODevice::ReadOnly)) {
                files::WholeFile copia(QDir(r.carpeta).filePath(QFileInfo(demo).fileName()));
                while (!origen.atEnd()) {
                    const QByteArray trozo = origen.read(1 << 20);
                    if (trozo.isEmpty())
                        break;
                    copia.write(trozo);
                }
                if (origen.error() == QFileDevice::NoError)
                    copia.commit(false);
            }
        } catch (const files::Error &) {
            // No demo: the user starts with an empty companies folder.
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

QString carpeta_datos_usuario()
{
    QString datos = QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_DATA_HOME"));
    // A relative path there is not valid and is ignored.
    if (datos.isEmpty() || QDir::isRelativePath(datos))
        datos = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir(datos).filePath(QStringLiteral("vantoresca"));
}

CarpetaElegida elige_carpeta_programa()
{
    return elige_carpeta_programa(settings::read(kSeccionCarpeta, kClaveCarpeta), QDir::currentPath(),
                                  carpeta_datos_usuario(), demo_instalada());
}

} // namespace shell
