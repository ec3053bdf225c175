// Stored passwords.
#include "services/contrasenas.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QPasswordDigestor>
#include <QStringList>
#include <gtest/gtest.h>

using namespace servicios;

// The stored value has four fields parted by "$": the word pbkdf2, the iteration count, the salt
// and the derived key. The check is exact, so another case of the first letter or an n in place of
// ñ fails.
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
    // Equal passwords give different strings, so two stored values can't be compared with each
    // other; a check has to derive the key again with the salt kept in the value.
    EXPECT_NE(a, b);
    EXPECT_TRUE(comprueba_contrasena(QStringLiteral("1234"), a));
    EXPECT_TRUE(comprueba_contrasena(QStringLiteral("1234"), b));
}

TEST(Contrasenas, EmptyStoredValueMeansNoPassword)
{
    // An empty stored value lets any typed text pass, and an empty password hashes to that same
    // empty value.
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
    // Swaps one character of the base64 key, taking B when it is already A so that the value
    // really changes. A 32-byte key ends in one "=", and all the bits of the third character from
    // the end count, so the decoded key changes too.
    guardada[guardada.size() - 3] = guardada[guardada.size() - 3] == QLatin1Char('A') ? QLatin1Char('B')
                                                                                      : QLatin1Char('A');
    EXPECT_FALSE(comprueba_contrasena(QStringLiteral("secreto"), guardada));
    // The right prefix and number of fields are not enough: a zero count or empty fields must
    // fail, and not pass as an empty stored value does.
    EXPECT_FALSE(comprueba_contrasena(QStringLiteral("x"), QStringLiteral("pbkdf2$0$AAAA$AAAA")));
    EXPECT_FALSE(comprueba_contrasena(QStringLiteral("x"), QStringLiteral("pbkdf2$$$")));
}

// A stored hash with another iteration count than the program's is a wrong password, worked
// through or not: a count of ten million would take half a minute a check.
TEST(Contrasenas, AnIterationCountOutsideTheProgramsRangeIsAWrongPassword)
{
    const QString propia = hash_contrasena(QStringLiteral("clave"));
    const QStringList partes = propia.split(QLatin1Char('$'));
    ASSERT_EQ(partes.size(), 4);
    const QByteArray sal = QByteArray::fromBase64(partes.at(2).toLatin1());
    // Rebuilds a stored value with the right password and salt, so only the iteration count can
    // decide the result.
    const auto con = [&](int iteraciones) {
        const QByteArray clave = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "clave", sal,
                                                                    iteraciones, 32);
        return QStringLiteral("pbkdf2$%1$%2$%3").arg(iteraciones).arg(partes.at(2), QString::fromLatin1(clave.toBase64()));
    };
    // This pass shows that the rebuilt form is valid, so the refusal of a count of 1 comes from
    // the count.
    EXPECT_TRUE(comprueba_contrasena(QStringLiteral("clave"), con(20000)));
    EXPECT_FALSE(comprueba_contrasena(QStringLiteral("clave"), con(1)));
    EXPECT_FALSE(es_hash_contrasena(con(1)));
    QElapsedTimer reloj;
    reloj.start();
    const QString enorme = QStringLiteral("pbkdf2$10000000$%1$%2").arg(partes.at(2), partes.at(3));
    EXPECT_FALSE(comprueba_contrasena(QStringLiteral("clave"), enorme));
    // The time limit proves that the count is refused before any derivation starts.
    EXPECT_LT(reloj.elapsed(), 1000);
}
