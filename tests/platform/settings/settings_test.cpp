/*
 * Checks the settings store through its free functions, which address a value by section and key.
 * The tests share one settings file and no fixture resets it, so each keeps to its own keys. A
 * separate QSettings object on the same path plays another program, to show that reads follow the
 * file on disk.
 */
#include "platform/settings/settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Settings, MissingKeyReadsEmpty)
{
    EXPECT_TRUE(settings::read("Opciones", "NoExiste").isEmpty());
    // An empty read alone cannot tell a missing key from an empty value.
    EXPECT_FALSE(settings::contains("Opciones", "NoExiste"));
}

TEST(Settings, WriteReadDelete)
{
    settings::write("OpcionesTPV", "AbrirTicketsInicio", "Si");
    EXPECT_EQ(settings::read("OpcionesTPV", "AbrirTicketsInicio").toStdString(), "Si");
    settings::remove("OpcionesTPV", "AbrirTicketsInicio");
    EXPECT_TRUE(settings::read("OpcionesTPV", "AbrirTicketsInicio").isEmpty());
}

TEST(Settings, KeysWithEnyeSlashAndSpaces)
{
    settings::write("Opciones", QStringLiteral("Contraseña0"), QStringLiteral("añejo"));
    settings::write("Tickets", "Puerto/Impresora x", "COM1");
    EXPECT_EQ(settings::read("Opciones", QStringLiteral("Contraseña0")), QStringLiteral("añejo"));
    EXPECT_EQ(settings::read("Tickets", "Puerto/Impresora x").toStdString(), "COM1");
    // QSettings takes a slash as a group separator; here it belongs to the key, so its first half
    // must not exist.
    EXPECT_TRUE(settings::read("Tickets", "Puerto").isEmpty());
    EXPECT_EQ(QFile::permissions(settings::filePath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST(Settings, ChangesMadeByAnotherProgramAreSeen)
{
    settings::write("Gestion", "Clave", "uno");
    // Reading first gives any remembered value the chance to go stale.
    EXPECT_EQ(settings::read("Gestion", "Clave").toStdString(), "uno");
    {
        // The block matters: QSettings writes its changes out when destroyed.
        QSettings other(settings::filePath(), QSettings::IniFormat);
        other.setValue("Gestion/Clave", "dos");
        other.setValue("Gestion/Otra", "larga para cambiar el tamaño");
    }
    EXPECT_EQ(settings::read("Gestion", "Clave").toStdString(), "dos");
    QFile::remove(settings::filePath());
    EXPECT_TRUE(settings::read("Gestion", "Clave").isEmpty());
}

TEST(Settings, SeveralKeysAtOnceAndTheFolderFollowsItsVariable)
{
    settings::write("Balanza", "Uno", "1");
    settings::write("Balanza", "Dos/Barra", "2");
    {
        QSettings other(settings::filePath(), QSettings::IniFormat);
        other.setValue("Balanza/Tres", "tres de otro programa");
    }
    // Answers come in the order asked, with an empty string holding the place of a missing key.
    const QStringList v = settings::read("Balanza", QStringList{"Uno", "Falta", "Dos/Barra", "Tres"});
    EXPECT_EQ(v, (QStringList{"1", "", "2", "tres de otro programa"}));

    const QByteArray antes = qgetenv("VANTORESCA_SETTINGS_DIR");
    QTemporaryDir otra;
    qputenv("VANTORESCA_SETTINGS_DIR", otra.path().toUtf8());
    EXPECT_TRUE(settings::filePath().startsWith(otra.path()));
    EXPECT_TRUE(settings::read("Balanza", "Uno").isEmpty());
    // The variable belongs to the whole process, so it is put back for whatever runs next.
    qputenv("VANTORESCA_SETTINGS_DIR", antes);
    EXPECT_EQ(settings::read("Balanza", "Uno").toStdString(), "1");
}
