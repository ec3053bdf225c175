// The word list of a record's name and the command hints made from it.
#include "services/comandos.h"

namespace servicios {

QStringList palabras_registro(const QString &tabla, const QString &singular, bool masculino, const QString &clave)
{
    // Patterns address these words by position: both genders add seven in the same order, so clave
    // lands at index 9.
    QStringList p{tabla, singular};
    if (masculino)
        p << QStringLiteral("del ") << QStringLiteral("un ") << QStringLiteral("el ") << QStringLiteral("mostrado ")
          << QStringLiteral("primer ") << QStringLiteral("ultimo ") << QStringLiteral("nuevo ");
    else
        p << QStringLiteral("de la ") << QStringLiteral("una ") << QStringLiteral("la ") << QStringLiteral("mostrada ")
          << QStringLiteral("primera ") << QStringLiteral("ultima ") << QStringLiteral("nueva ");
    if (!clave.isEmpty())
        p << clave;
    return p;
}

QString pista_comando(const char *patron, const QStringList &palabras)
{
    if (!patron)
        return {};
    const QString p = QString::fromUtf8(patron);
    QString r;
    for (qsizetype i = 0; i < p.size(); ++i) {
        // An opening brace with no closing one gives -1 and is copied as ordinary text.
        const qsizetype fin = p[i] == QLatin1Char('{') ? p.indexOf(QLatin1Char('}'), i) : -1;
        if (fin < 0) {
            r += p[i];
            continue;
        }
        QString n = p.mid(i + 1, fin - i - 1);
        const bool blanco = n.endsWith(QLatin1Char(' '));
        // A name that is no number reads as 0, the table; an index beyond the list gives an empty
        // word.
        QString w = palabras.value(n.trimmed().toInt());
        // With the singular "cliente", "{1 }" gives "cliente " and "{4}{1}" gives "el cliente"; an
        // empty word gains no blank.
        if (blanco && !w.isEmpty() && !w.endsWith(QLatin1Char(' ')))
            w += QLatin1Char(' ');
        r += w;
        i = fin;
    }
    return r;
}

} // namespace servicios
