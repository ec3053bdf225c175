// The warning and the mark of a company file found damaged.
#include "services/empresa_danada.h"

#include "platform/settings/settings.h"

#include <QDir>
#include <QFileInfo>

namespace servicios {

QString carpeta_marcas()
{
    const QFileInfo ajustes(settings::filePath());
    return ajustes.dir().filePath(ajustes.completeBaseName() + QStringLiteral(".abiertas"));
}

QString aviso_empresa_danada(const QString &fichero, const QString &dano, bool probar_reparacion)
{
    const QString texto =
        QStringLiteral("La empresa %1 está dañada: %2.\n"
                       "Conserve la última copia de seguridad buena de esta empresa: no la sustituya por una copia "
                       "nueva ni la borre.\n")
            .arg(fichero, dano);
    if (probar_reparacion)
        return texto + QStringLiteral("Cierre todas las ventanas y use \"Reparar Base de Datos\" del menú Utilidades; "
                                      "si la empresa sigue dañada, restaure la última copia buena en \"Copias de "
                                      "Seguridad\". Hágalo antes de cerrar la empresa: mientras esté dañada, no se abre.");
    return texto + QStringLiteral("Restaure la última copia buena en \"Copias de Seguridad\". Hágalo antes de cerrar "
                                  "la empresa: mientras esté dañada, no se abre.");
}

void comprueba_empresa_entera(const QString &ruta, const QString &no_hecho, bool probar_reparacion)
{
    QString dano;
    try {
        auto d = db::Database::open(ruta, db::OpenMode::ReadOnly);
        dano = d->damage(db::Database::Check::Full);
        if (!dano.isEmpty())
            d->recordDamage(carpeta_marcas());
        d->close();
    } catch (const db::Error &) {
        // Not to be checked now (held, gone): the run's own failure stands.
        return;
    }
    if (!dano.isEmpty())
        throw EmpresaDanada(no_hecho + QLatin1Char(' ')
                            + aviso_empresa_danada(QFileInfo(ruta).fileName().toUpper(), dano, probar_reparacion));
}

} // namespace servicios
