// Stored passwords.
#include "services/contrasenas.h"

#include <gtest/gtest.h>

TEST(Contrasenas, HashChecksTheRightPasswordOnly)
{
    const QString guardada = hash_contrasena(QStringLiteral("Contraseña1"));
    EXPECT_TRUE(guardada.startsWith(QStringLiteral("pbkdf2$")));
    EXPECT_LE(guardada.size(), 128);
    EXPECT_FALSE(guardada.contains(QStringLiteral("Contraseña1")));
    EXPECT_TRUE(es_hash_contrasena(guardada));
    EXPECT_TRUE(comprueba_contrasena(QStringLiteral("Contraseña1"), guardada));
    EXPECT_FALSE(comprueba_contrasena(QStringLiteral("contraseña1"), guardada));
    EXPECT_FALSE(comprueba_contrasena(QStringLiteral("Contrasena1"), guardada));
    EXPECT_FALSE(comprueba_contrasena(QString(), guardada));
}

TEST(Contrasenas, EverySaltIsNew)
{
    const QString a = hash_contrasena(QStringLiteral("1234"));
    const QString b = hash_contrasena(QStringLiteral("1234"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(comprueba_contrasena(QStringLiteral("1234"), a));
    EXPECT_TRUE(comprueba_contrasena(QStringLiteral("1234"), b));
}

TEST(Contrasenas, EmptyStoredValueMeansNoPassword)
{
    EXPECT_TRUE(comprueba_contrasena(QString(), QString()));
    EXPECT_TRUE(comprueba_contrasena(QStringLiteral("cualquiera"), QString()));
    EXPECT_TRUE(hash_contrasena(QString()).isEmpty());
}

TEST(Contrasenas, AClearTextOrDamagedValueNeverMatches)
{
    // A password stored in the clear is not a hash: typing it does not pass.
    EXPECT_FALSE(comprueba_contrasena(QStringLiteral("secreto"), QStringLiteral("secreto")));
    EXPECT_FALSE(es_hash_contrasena(QStringLiteral("secreto")));
    QString guardada = hash_contrasena(QStringLiteral("secreto"));
    guardada[guardada.size() - 3] = guardada[guardada.size() - 3] == QLatin1Char('A') ? QLatin1Char('B')
                                                                                      : QLatin1Char('A');
    EXPECT_FALSE(comprueba_contrasena(QStringLiteral("secreto"), guardada));
    EXPECT_FALSE(comprueba_contrasena(QStringLiteral("x"), QStringLiteral("pbkdf2$0$AAAA$AAAA")));
    EXPECT_FALSE(comprueba_contrasena(QStringLiteral("x"), QStringLiteral("pbkdf2$$$")));
}
