/*
 * Turns a password into a self-describing text and later checks a typed password against it.
 * hash_contrasena draws a fresh salt, so the same password gives a different text each time.
 * Checking therefore parses the stored text with lee_partes, derives again with its own salt and
 * count, and compares the two keys.
 */
#include "services/contrasenas.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace servicios {

namespace {

// The minimum below follows this value: raising it alone would make lee_partes reject every hash
// already stored with 20000.
constexpr int kIteraciones = 20000;
// The counts this program writes, now and in a later, stronger setting; a stored hash outside
// them is not ours and is never worked through (a huge count would hang every check).
constexpr int kIteracionesMinimas = kIteraciones;
constexpr int kIteracionesMaximas = 100000;
// Must stay a multiple of 4, because the salt is filled in 32-bit words; lee_partes also demands
// exactly this size, so a change invalidates stored hashes.
constexpr int kBytesSal = 16;
constexpr int kBytesClave = 32;

QByteArray deriva(const QString &clave, const QByteArray &sal, int iteraciones)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, clave.toUtf8(), sal, iteraciones,
                                              kBytesClave);
}

bool iguales_tiempo_constante(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over all bytes without leaving early, so the time taken does not
    // tell where the first one is.
    unsigned char diferencia = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diferencia |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diferencia == 0;
}

// Meaningful only after lee_partes returns true; a failed parse may leave iteraciones set.
struct Partes {
    int iteraciones = 0;
    QByteArray sal;
    QByteArray clave;
};

bool lee_partes(const QString &guardada, Partes &p)
{
    const QStringList partes = guardada.split(QLatin1Char('$'));
    if (partes.size() != 4 || partes.at(0) != QLatin1String("pbkdf2"))
        return false;
    bool ok = false;
    p.iteraciones = partes.at(1).toInt(&ok);
    if (!ok || p.iteraciones < kIteracionesMinimas || p.iteraciones > kIteracionesMaximas)
        return false;
    // Without the abort option, decoding would skip invalid characters and accept a damaged text.
    const auto sal = QByteArray::fromBase64Encoding(partes.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto clave =
        QByteArray::fromBase64Encoding(partes.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sal || !clave || sal.decoded.size() != kBytesSal || clave.decoded.size() != kBytesClave)
        return false;
    p.sal = sal.decoded;
    p.clave = clave.decoded;
    return true;
}

} // namespace

QString hash_contrasena(const QString &clave)
{
    if (clave.isEmpty())
        return QString();
    QByteArray sal(kBytesSal, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(sal.data()), kBytesSal / 4);
    // Base64 contains no "$", so the text splits back into exactly four parts; its length is 82
    // characters with 24 for the salt and 44 for the key.
    return QStringLiteral("pbkdf2$%1$%2$%3")
        .arg(kIteraciones)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(deriva(clave, sal, kIteraciones).toBase64()));
}

bool comprueba_contrasena(const QString &clave, const QString &guardada)
{
    if (guardada.isEmpty())
        return true;
    Partes p;
    if (!lee_partes(guardada, p))
        return false;
    return iguales_tiempo_constante(deriva(clave, p.sal, p.iteraciones), p.clave);
}

bool es_hash_contrasena(const QString &guardada)
{
    Partes p;
    // Judges the form alone and derives nothing, so it is cheap; an empty value gives false.
    return lee_partes(guardada, p);
}

} // namespace servicios
