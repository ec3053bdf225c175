/*
 * Prepares texts for the bank's fixed-width files with plain functions that keep no state, so a
 * result depends on the arguments alone. The creditor identifier is the longest path: the NIF is
 * cleaned by limpia_texto_banco, its letters become numbers, and the remainder modulo 97 is
 * carried from piece to piece to give the check digits.
 */
#include "treasury/norma_banco.h"

namespace tesoreria {

QString limpia_texto_banco(const QString &texto, int mayusculas, const QString &borrar, const QString &pares)
{
    QString t = texto;
    for (const QChar c : borrar)
        t.remove(c);
    // Pairs are applied in order and before the change of case, so ñ and Ñ each need their own,
    // and a later pair also acts on what an earlier one wrote.
    for (qsizetype i = 0; i < pares.size(); i += 2) {
        if (i + 1 < pares.size())
            t.replace(pares.at(i), pares.at(i + 1));
        else
            t.remove(pares.at(i));
    }
    if (mayusculas == 0)
        t = t.toUpper();
    else if (mayusculas == 1)
        t = t.toLower();
    qsizetype a = 0, b = t.size();
    while (a < b && t.at(a) == u' ')
        ++a;
    while (b > a && t.at(b - 1) == u' ')
        --b;
    return t.mid(a, b - a);
}

QString caracteres_nif_banco()
{
    return QStringLiteral(" ?/-?:().,'+?.");
}

QString pares_nombre_banco()
{
    return QStringLiteral(u"ÑNñnÇCçc");
}

namespace {

// The number written by the leading digits of a piece; nothing gives 0.
qint64 valor_pieza(const QString &pieza)
{
    qint64 v = 0;
    for (const QChar c : pieza) {
        if (!c.isDigit() || c.unicode() > 127)
            break;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

} // namespace

QString identificador_acreedor(const QString &nif, const QString &codigo_comercial, const QString &pais,
                               bool con_guiones)
{
    if (nif.isEmpty())
        return QString();
    // "B-12.345.678" becomes "B12345678"; a cleaned NIF of eight characters gets a zero in front.
    QString limpio = limpia_texto_banco(nif, 0, caracteres_nif_banco(), QString());
    if (limpio.size() < 9)
        limpio.prepend(u'0');
    const QString p = pais.toUpper();
    const QString s = limpio + p + QStringLiteral("00");
    QString d;
    for (const QChar c : s) {
        // A to Z become 10 to 35: "B12345678ES00" gives "1112345678142800".
        if (c >= u'A' && c <= u'Z')
            d += QString::number(c.unicode() - 55);
        else
            d += c;
    }
    // Fixed pieces keep every intermediate number within nine digits.
    static constexpr int Inicio[] = {0, 9, 16, 23}, Largo[] = {9, 7, 7, 6};
    qint64 r = valor_pieza(d.mid(0, 9)) % 97;
    for (int i = 1; i < 4; ++i) {
        const QString pieza = d.mid(Inicio[i], Largo[i]);
        if (pieza.isEmpty())
            continue;
        // A remainder has at most two digits, and seven more make nine. In the example 111234567
        // leaves 11, then 118142800 leaves 1.
        r = valor_pieza(QString::number(r) + pieza) % 97;
    }
    // Remainder 1 gives "97"; the padding matters for 96, which gives "02".
    const QString control = QStringLiteral("%1").arg(98 - r, 2, 10, QLatin1Char('0'));
    if (con_guiones)
        return p + control + u'-' + codigo_comercial + u'-' + limpio;
    return p + control + codigo_comercial + limpio;
}

QString rellena_derecha(const QString &texto, int longitud, const QString &relleno)
{
    QString t = texto;
    // Zero or negative when the text already fills longitud, so the loop adds nothing.
    const qsizetype veces = longitud - texto.size();
    for (qsizetype i = 0; i < veces; ++i)
        t += relleno;
    return t;
}

} // namespace tesoreria
