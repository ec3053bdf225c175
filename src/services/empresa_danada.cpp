// The warning and the mark of a company file found damaged.
#include "services/empresa_danada.h"

#include "platform/settings/settings.h"
#include "services/trabajo_largo.h"

#include <QDir>
#include <QFileInfo>

namespace servicios {

// The marks' path follows the settings file, so the two move together. Only the last suffix is
// dropped: a store named "datos.v2.ini" gives "datos.v2.abiertas" in the same folder.
QString carpeta_marcas()
{
    const QFileInfo ajustes(settings::filePath());
    return ajustes.dir().filePath(ajustes.completeBaseName() + QStringLiteral(".abiertas"));
}

QString aviso_empresa_danada(const QString &fichero, const QString &dano, bool probar_reparacion)
{
    // Both texts go in through one arg call, so a percent sign with a digit inside the file name
    // or the damage is left as it is, not filled in as a place marker.
    const QString texto =
        QStringLiteral("La empresa %1 está dañada: %2.\n"
                       "Conserve la última copia de seguridad buena de esta empresa: no la sustituya por una copia "
                       "nueva ni la borre.\n")
            .arg(fichero, dano);
    // Closed, it opens no more while damaged; choosing it again offers the same mends.
    const QString despues = QStringLiteral(" Mientras esté dañada no se abre: al elegirla en \"Selección de Empresa\", "
                                           "en cualquier puesto, se ofrece %1.")
                                .arg(probar_reparacion ? QStringLiteral("repararla o recuperar una copia de seguridad")
                                                       : QStringLiteral("recuperar una copia de seguridad"));
    if (probar_reparacion)
        return texto + QStringLiteral("Cierre todas las ventanas y use \"Reparar Base de Datos\" del menú Utilidades; "
                                      "si la empresa sigue dañada, restaure la última copia buena en \"Copias de "
                                      "Seguridad\".")
               + despues;
    return texto + QStringLiteral("Restaure la última copia buena en \"Copias de Seguridad\".") + despues;
}

QString dano_empresa_entera(const QString &ruta, const QString &que, Avance &avance)
{
    // A read-only connection of its own, so the check writes nothing to the file it is judging.
    const auto c = db::Database::open(ruta, db::OpenMode::ReadOnly);
    // The callback only reports progress. An empty table name stands for the pass over the file's
    // pages, and hecho counts from 0, hence the + 1: hecho 0 of 12 shows "1 de 12".
    const QString hallado = c->damage(db::Database::Check::Full, [&](const QString &tabla, int hecho, int total) {
        const QString paso = tabla.isEmpty() ? QStringLiteral("Comprobando todas las páginas del archivo")
                                             : QStringLiteral("Comprobando la tabla \"%1\" (%2 de %3)")
                                                   .arg(tabla)
                                                   .arg(hecho + 1)
                                                   .arg(total);
        avance.dice(que + QStringLiteral("\n\n") + paso + QStringLiteral("..."), hecho, total);
    });
    c->close();
    return hallado;
}

QString comprueba_empresa_entera(const QString &ruta, const QString &que)
{
    // The work fills this local through a reference, so it is only right to read it because
    // trabajo_largo is relied on to return after the work has ended.
    QString hallado;
    trabajo_largo(QStringLiteral("Comprobación de la empresa"),
                  [&](Avance &avance) { hallado = dano_empresa_entera(ruta, que, avance); });
    return hallado;
}

void comprueba_empresa_entera(const QString &ruta, const QString &no_hecho, bool probar_reparacion, Avance *avance)
{
    // Upper case is for the messages alone; the file is opened by ruta as given.
    const QString fichero = QFileInfo(ruta).fileName().toUpper();
    const QString que = QStringLiteral("Se comprueba entera la empresa %1. No cierre el programa.").arg(fichero);
    const QString marcas = carpeta_marcas();
    QString dano;
    try {
        // With an avance the caller is already inside long work, so the check runs there and opens
        // no second box.
        dano = avance ? dano_empresa_entera(ruta, que, *avance) : comprueba_empresa_entera(ruta, que);
    } catch (const db::Error &) {
        // Not to be checked now (held, gone): the run's own failure stands.
        return;
    }
    if (dano.isEmpty())
        return;
    try {
        // The check's own connection is closed by now; the mark is recorded through a new one. A
        // failure here must not hide the damage, so it is swallowed and the throw below still
        // happens.
        const auto d = db::Database::open(ruta, db::OpenMode::ReadOnly);
        d->recordDamage(marcas);
        d->close();
    } catch (const db::Error &) {
        // Told all the same; the next opening's own check finds it.
    }
    throw EmpresaDanada(no_hecho + QLatin1Char(' ') + aviso_empresa_danada(fichero, dano, probar_reparacion));
}

} // namespace servicios
