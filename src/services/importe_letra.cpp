/*
 * Turns amounts of money into text, as figures in one or both currencies or as Spanish words in
 * capitals. For the words, the digits of the whole part are cut into groups of three from the
 * right, each group is worded on its own, and MIL or MILLONES is put between them. Cents pass
 * through the same routine as a second whole number. Names of currencies come from the settings,
 * with fixed names where the setting is empty.
 */
#include "services/importe_letra.h"

#include "platform/settings/settings.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <cmath>

namespace servicios {

QString texto_importe_dual(double importe)
{
    // Infinity and NaN give the empty text before any formatting is tried.
    if (!std::isfinite(importe))
        return QString();
    if (!G.MonedaDual)
        return formatea(importe, G.MonedaPrincipal);
    // The currencies' names are read only when the other currency is shown.
    const QString principal = settings::read(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"));
    const QString secundaria = settings::read(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"));
    // Each setting belongs to one currency, whichever is the main one: TextoMonedaPrincipal names
    // the euro and TextoMonedaSecundaria the peseta. Both suffixes also close the bracket that the
    // returned text opens.
    const QString sufijoEuros =
        principal.isEmpty() ? QStringLiteral(" euros)") : QLatin1Char(' ') + principal + QLatin1Char(')');
    const QString sufijoPesetas =
        secundaria.isEmpty() ? QStringLiteral(" pts.)") : QLatin1Char(' ') + secundaria + QLatin1Char(')');

    // Any MonedaPrincipal other than 1, its start value 0 included, is formatted as euros. The
    // suffix is that of the other currency, since it follows the converted amount.
    const bool pesetas = G.MonedaPrincipal == 1;
    return formatea(importe, pesetas ? 1 : 2) + QStringLiteral(" (") + importe_otra_moneda(importe, G.MonedaPrincipal)
           + (pesetas ? sufijoEuros : sufijoPesetas);
}

namespace {

int digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

// The words of one group of three digits; grupo 1 units, 2 thousands, 3 millions, 4 thousands of millions.
QString palabras_grupo(const QString &g, int grupo, int moneda)
{
    // Hundreds agree in gender with the currency: 200 is DOSCIENTAS for pesetas and DOSCIENTOS for
    // euros. Entries 0 and 1 are blank because CIEN and CIENTO are chosen apart.
    static const char *const centenasFem[] = {"", "", "DOSCIENTAS ", "TRESCIENTAS ", "CUATROCIENTAS ",
                                              "QUINIENTAS ", "SEISCIENTAS ", "SETECIENTAS ", "OCHOCIENTAS ",
                                              "NOVECIENTAS "};
    static const char *const centenasMasc[] = {"", "", "DOSCIENTOS ", "TRESCIENTOS ", "CUATROCIENTOS ",
                                               "QUINIENTOS ", "SEISCIENTOS ", "SETECIENTOS ", "OCHOCIENTOS ",
                                               "NOVECIENTOS "};
    static const char *const decenas[] = {"", "", "", "TREINTA", "CUARENTA", "CINCUENTA",
                                          "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
    static const char *const unidades[] = {"", "", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};
    static const char *const onceAQuince[] = {"", "ONCE", "DOCE", "TRECE", "CATORCE", "QUINCE"};

    // g must hold three characters; the caller pads with zeros to guarantee it.
    const int h = digito(g.at(0)), t = digito(g.at(1)), u = digito(g.at(2));
    QString r;
    if (h == 1)
        r += g == QLatin1String("100") ? QStringLiteral("CIEN") : QStringLiteral("CIENTO ");
    else if (h > 1)
        r += QLatin1String(moneda == 1 ? centenasFem[h] : centenasMasc[h]);

    // 11 to 15 have words of their own, finished here. 16 to 19 leave "DIECI" for the units below
    // to complete: 17 is "DIECI" and then "SIETE".
    if (t == 1) {
        if (u == 0)
            r += QLatin1String("DIEZ");
        else if (u <= 5)
            r += QLatin1String(onceAQuince[u]);
        else
            r += QLatin1String("DIECI");
    } else if (t == 2) {
        r += QLatin1String(u == 0 ? "VEINTE" : "VEINTI");
    } else if (t > 2) {
        r += QLatin1String(decenas[t]);
        if (u != 0)
            r += QLatin1String(" Y ");
    }

    // A one after a ten is already in ONCE. A thousands group of "001" adds no word, so 1000 reads
    // MIL and not UN MIL, while a millions group of "001" does give UN.
    if (u == 1) {
        if (t != 1) {
            if (grupo == 1)
                r += QLatin1String(moneda == 1 ? " UNA" : " UN");
            else if (grupo == 3 || g.left(2) != QLatin1String("00"))
                r += QLatin1String("UN");
        }
    } else if (u >= 2 && u <= 5) {
        // After a ten, 2 to 5 were worded as DOCE to QUINCE; adding the unit again would double
        // it.
        if (t != 1)
            r += QLatin1String(unidades[u]);
    } else if (u >= 6) {
        r += QLatin1String(unidades[u]);
    }
    return r;
}

} // namespace

QString importe_en_letra(double importe, int moneda, bool sin_moneda)
{
    if (!std::isfinite(importe))
        importe = 0;
    // The sign is dropped, so -5 and 5 read the same; a minus sign would also count as a digit
    // when the groups are counted.
    importe = std::fabs(importe);

    // The whole part calls back with no fraction left, so the recursion ends there. 12.45 in euros
    // gives "DOCE EUROS", then 45 without currency, then the cents word: "DOCE EUROS CUARENTA Y
    // CINCO CENTIMOS". With sin_moneda a fraction is simply cut off.
    if (!sin_moneda && std::floor(importe) != importe) {
        const double entero = std::floor(importe);
        const float fraccion = float(importe - std::floor(importe));
        // "0,45" gives 45; a fraction that rounds up to "1,00" gives 0, with nothing carried.
        const int centimos = formatea_decimales(fraccion, 2, true).mid(2).toInt();
        return importe_en_letra(entero, moneda, false) + QLatin1Char(' ') + importe_en_letra(centimos, moneda, true)
               + QStringLiteral(" CENTIMOS");
    }

    QString cifras = QString::number(std::floor(importe), 'f', 0);
    // Thirteen and fourteen digits are worded from their last twelve; more are beyond the word lists.
    if (cifras.size() == 13 || cifras.size() == 14) {
        cifras = cifras.right(12);
        // Leading zeros go because the number of groups follows from the length: "000000000123"
        // left whole would count four groups and gain a stray MILLONES.
        while (cifras.size() > 1 && cifras.startsWith(QLatin1Char('0')))
            cifras.remove(0, 1);
    }
    const int n = cifras.size();
    const int grupos = n <= 3 ? 1 : n <= 6 ? 2 : n <= 9 ? 3 : n <= 12 ? 4 : 0;
    // The added zeros let every group be read as three characters: "1234" gives "234" and then
    // "001".
    const QString rellenas = QStringLiteral("000000000000") + cifras;

    QString r;
    // Groups run from the units upwards and all text is prepended, so the scale word goes in
    // before its group to end up behind it. 1234 in euros builds "DOSCIENTOS TREINTA Y CUATRO",
    // then puts " MIL " in front.
    for (int i = 1; i <= grupos; ++i) {
        const QString g = rellenas.mid(rellenas.size() - 3 * i, 3);
        if ((i == 2 || i == 4) && g != QLatin1String("000"))
            r.prepend(QStringLiteral(" MIL "));
        // Added even for a group of "000": 2000000000 has no millions of its own but still needs
        // MILLONES after DOS MIL.
        if (i == 3)
            r.prepend(g == QLatin1String("001") ? QStringLiteral(" MILLON ") : QStringLiteral(" MILLONES "));
        r.prepend(palabras_grupo(g, i, moneda));
    }
    // Zero has a single group, "000", which yields no words.
    if (r.isEmpty())
        r = QStringLiteral("CERO");
    if (!sin_moneda)
        r += moneda == 1 ? QStringLiteral(" PESETAS") : QStringLiteral(" EUROS");
    return r;
}

QString nombre_moneda(int moneda)
{
    const QString nombre = settings::read(QStringLiteral("Opciones"), moneda == 1 ? QStringLiteral("TextoMonedaSecundaria")
                                                                                  : QStringLiteral("TextoMonedaPrincipal"));
    return !nombre.isEmpty() ? nombre : moneda == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros");
}

} // namespace servicios
