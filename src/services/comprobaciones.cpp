/*
 * Validates what the user typed in identity, bank and postal fields, and probes whether a folder
 * accepts new files. The field checks take the text by reference and may rewrite it, returning an
 * empty Rechazo when it is accepted and a filled one with the message when not. Bank digits are
 * worked out in cuentas_bancarias, while the folder probe asks the system directly and reports its
 * errno as text.
 */
#include "services/comprobaciones.h"

#include "platform/files/whole_file.h"
#include "services/cuentas_bancarias.h"
#include "services/formatos.h"
#include "services/mensajes.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace servicios {

QChar letra_nif(qint64 numero)
{
    // The position in this string is the remainder, so the order must not change: 12345678 % 23 is
    // 14, which gives Z.
    static const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    const qint64 resto = (numero < 0 ? -numero : numero) % 23;
    return letras.at(int(resto));
}

Rechazo comprueba_nif(QString &nif)
{
    nif = nif.toUpper();
    // Texts that are empty or start with a letter are accepted unchecked, already in capitals.
    if (nif.isEmpty() || !nif.at(0).isDigit())
        return {};
    qint64 numero;
    if (nif.back().isDigit())
        numero = a_largo(nif.rightJustified(8, QLatin1Char('0')));
    else
        numero = qAbs(qint64(a_largo(nif.left(nif.size() - 1).rightJustified(8, QLatin1Char('0')))));
    // The whole text is compared, not just its letter: 1234567 must come as "01234567L", and a
    // text ending in a digit is refused because esperado ends in a letter.
    const QString esperado = QString::number(numero).rightJustified(8, QLatin1Char('0')) + letra_nif(numero);
    if (nif == esperado)
        return {};
    return rechaza(QStringLiteral("Error, la letra del NIF/CIF no corresponde con el dato. Revise el número de NIF/CIF."),
                   Icono::Critico);
}

Rechazo comprueba_cuenta_bancaria(QString &dc, const QString &banco_sucursal, const QString &cuenta)
{
    // dc is both input and output here: depending on the setting it is compared or overwritten.
    return calcula_dc_ccc(dc, banco_sucursal, cuenta);
}

QString provincia_de_codigo(const QString &codigo_postal)
{
    // Ordered by postal prefix, not strictly by name, since the index is the prefix minus one:
    // "28013" reads entry 27, Madrid.
    static const char *const provincias[] = {
        "Alava", "Albacete", "Alicante", "Almeria", "Avila", "Badajoz", "Baleares", "Barcelona", "Burgos",
        "Cáceres", "Cadiz", "Castellón", "Ciudad Real", "Córdoba", "A Coruña", "Cuenca", "Girona", "Granada",
        "Guadalajara", "Guipuzcoa", "Huelva", "Huesca", "Jaen", "León", "Lleida", "La Rioja", "Lugo", "Madrid",
        "Málaga", "Murcia", "Navarra", "Ourense", "Asturias", "Palencia", "Las Palmas", "Pontevedra",
        "Salamanca", "Santa Cruz de Tenerife", "Cantabria", "Segovia", "Sevilla", "Soria", "Tarragona",
        "Teruel", "Toledo", "Valencia", "Valladolid", "Vizcaya", "Zamora", "Zaragoza",
    };
    if (codigo_postal.isEmpty() || !es_numerico(codigo_postal))
        return QString();
    // A code typed without its leading zeros is the five-digit code they complete.
    const QString prefijo = codigo_postal.trimmed().rightJustified(5, QLatin1Char('0')).left(2);
    // Both characters must be digits because toInt would also take a sign, reading "+5" as 5.
    if (prefijo.size() != 2 || !prefijo.at(0).isDigit() || !prefijo.at(1).isDigit())
        return QString();
    const int n = prefijo.toInt();
    // Keeps n - 1 inside the fifty entries; "00" and prefixes from 51 up give the empty text.
    if (n < 1 || n > 50)
        return QString();
    return QString::fromUtf8(provincias[n - 1]);
}

void provincia_codigo_postal(const QString &codigo_postal, QString &provincia)
{
    const QString p = provincia_de_codigo(codigo_postal);
    // An unknown code must not wipe a province the user has already entered.
    if (!p.isEmpty())
        provincia = p;
}

EscrituraCarpeta estado_carpeta(const QString &carpeta)
{
    const QByteArray ruta = QFile::encodeName(QDir::fromNativeSeparators(carpeta));
    struct stat st {};
    // The empty path is tested first, so errno is only consulted after a stat that failed.
    if (ruta.isEmpty() || ::stat(ruta.constData(), &st) != 0) {
        if (ruta.isEmpty() || errno == ENOENT || errno == ENOTDIR)
            return {EstadoCarpeta::NoExiste, {}};
        // There, or not: nobody here can reach it.
        return {EstadoCarpeta::NoEscribible, files::cause(errno)};
    }
    // stat follows symbolic links, so a link to a folder counts as a folder.
    if (!S_ISDIR(st.st_mode))
        return {EstadoCarpeta::NoExiste, {}};
    // The effective user's rights, and a read-only file system, which stops even the superuser.
    if (::faccessat(AT_FDCWD, ruta.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return {EstadoCarpeta::NoEscribible, files::cause(errno)};
    // The defaults of EscrituraCarpeta mean writable, with no cause.
    return {};
}

QString pide_pais_iban()
{
    return pide_texto(QStringLiteral("Calculo IBAN"), QStringLiteral("Codigo Del pais España = ES"), QStringLiteral("ES"));
}

} // namespace servicios
