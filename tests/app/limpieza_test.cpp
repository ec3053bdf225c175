// Start-up's clean-up: what runs that died left in the folders the settings send files to goes.
#include "app/programa.h"
#include "platform/files/whole_file.h"
#include "platform/settings/settings.h"

#include "support/otro_proceso.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList temporales(const QString &carpeta)
{
    return QDir(carpeta).entryList({QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden);
}

} // namespace

TEST(Limpieza, StartUpRemovesDeadTemporariesFromEveryOutputFolderOfTheSettings)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("banco")), copias = dir.filePath(QStringLiteral("copias")),
                  enlace = dir.filePath(QStringLiteral("conta")), otra = dir.filePath(QStringLiteral("otra"));
    for (const QString &c : {banco, copias, enlace, otra})
        QDir().mkpath(c);
    // Typed as the windows keep them, one ending in "\\".
    settings::write(QStringLiteral("Empresa"), QStringLiteral("CarpetaBanco"), banco + QStringLiteral("/"));
    settings::write(QStringLiteral("Gestion"), QStringLiteral("CarpetaSeguridad"), copias);
    settings::write(QStringLiteral("ContaPlus"), QStringLiteral("Directorio"), enlace + QStringLiteral("\\"));
    // Children killed while writing a bank file, a backup, the journal and a file of a folder no
    // setting names.
    const std::pair<QString, const char *> ficheros[] = {
        {banco, "REMESA"}, {copias, "Copia.ZIP"}, {enlace, "XDIARIO.DBF"}, {otra, "nota.txt"}};
    for (const auto &[carpeta, nombre] : ficheros) {
        OtroProceso hijo([&](const std::function<void(const QByteArray &)> &envia) {
            files::WholeFile f(QDir(carpeta).filePath(QString::fromLatin1(nombre)));
            f.write(QByteArray(4096, 'x'));
            envia("escrito");
            for (;;)
                ::usleep(1000);
            return 0;
        });
        ASSERT_EQ(hijo.linea(), "escrito");
        hijo.mata();
        EXPECT_EQ(temporales(carpeta).size(), 1) << nombre;
    }
    EXPECT_EQ(app::removeDeadOutputTemporaries(), 3);
    for (const QString &c : {banco, copias, enlace})
        EXPECT_TRUE(temporales(c).isEmpty()) << c.toStdString();
    EXPECT_EQ(temporales(otra).size(), 1);
    for (const char *k : {"Empresa/CarpetaBanco", "Gestion/CarpetaSeguridad", "ContaPlus/Directorio"}) {
        const QStringList p = QString::fromLatin1(k).split(QLatin1Char('/'));
        settings::write(p[0], p[1], QString());
    }
}
