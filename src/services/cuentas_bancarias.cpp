/*
 * Computes the check digits of Spanish accounts and lays out IBAN text. The CCC digits come from a
 * weighted sum modulo 11 per half, and calcula_dc_ccc either compares or stores them according to
 * a setting read on each call. The IBAN prefix comes from a modulo 97 over the account followed by
 * the country code as digits.
 */
#include "services/cuentas_bancarias.h"

#include "platform/settings/settings.h"
#include "services/comprobaciones.h"

namespace servicios {

namespace {

// Weight i applies to the digit i + 1 places from the right.
constexpr int kPesos[10] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};

int digito_control(const QString &texto, int longitud)
{
    int suma = 0;
    for (int i = 0; i < longitud; ++i) {
        // Places are counted from the nominal length, not the text's: a short text acts as if
        // zeros followed it, and characters beyond the length are ignored.
        const int pos = longitud - 1 - i;
        if (pos < texto.size()) {
            const QChar c = texto.at(pos);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                suma += (c.unicode() - '0') * kPesos[i];
        }
    }
    // d runs from 1 to 11; 10 becomes 1 and 11 becomes 0. For "12345678" the sum is 231, remainder
    // 0, so d is 11 and the digit 0.
    int d = 11 - suma % 11;
    if (d > 9)
        d = 1 - d % 10;
    return d;
}

// The value of the leading digits of a text (0 when it starts with none).
qint64 valor_inicial(const QString &texto)
{
    // Callers pass at most nine characters, so v cannot overflow.
    qint64 v = 0;
    for (QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

} // namespace

QString digitos_control_ccc(const QString &banco_sucursal, const QString &cuenta)
{
    const int control = digito_control(banco_sucursal, 8) * 10 + digito_control(cuenta, 10);
    // The padding keeps a leading zero: "12345678" and "1234567890" give 0 and 6, hence "06".
    return QString::number(control).rightJustified(2, QLatin1Char('0'));
}

Rechazo calcula_dc_ccc(QString &dc, const QString &banco_sucursal, const QString &cuenta)
{
    const QString digitos = digitos_control_ccc(banco_sucursal, cuenta);
    if (settings::read(QStringLiteral("Opciones"), QStringLiteral("ComprobarDC")) == QLatin1String("Si")) {
        // Compared as text, so "6" does not match "06"; on a mismatch dc is left as typed.
        if (dc == digitos)
            return {};
        return rechaza(QStringLiteral("Error, el dígito de control no es correcto. Revise todos los campos bancarios."),
                       Icono::Critico);
    }
    dc = digitos;
    return {};
}

QString calcula_iban(const QString &cuenta, const QString &pais)
{
    if (cuenta.isEmpty())
        return QString();
    QString numero = cuenta;
    numero.remove(QLatin1Char(' '));
    const QString codigo = pais.toUpper();

    QString digitosPais;
    // A counts as 10 and Z as 35, so "ES" becomes "1428".
    for (QChar c : codigo)
        digitosPais += QString::number(int(c.unicode()) - 55);
    // For a two-letter code this adds "00", the place of the check digits still unknown.
    while (digitosPais.size() < 6)
        digitosPais += QLatin1Char('0');
    const QString n = numero + digitosPais;

    // Modulo 97 piece by piece, so every intermediate number has at most nine digits.
    qint64 r = valor_inicial(n.mid(0, 9)) % 97;
    // Start and length of each piece, with the remainder put in front. For 12345678061234567890
    // and ES the remainders are 30, 89, 39 and 30, and 98 - 30 gives "ES68".
    const int piezas[][2] = {{9, 7}, {16, 7}, {23, 6}};
    for (const auto &p : piezas) {
        const QString pieza = n.mid(p[0], p[1]);
        if (!pieza.isEmpty())
            r = valor_inicial(QString::number(r) + pieza) % 97;
    }
    const qint64 control = 98 - r;
    if (control < 0 || control > 99)
        return QStringLiteral("ZZZZ");
    return codigo + QString::number(control).rightJustified(2, QLatin1Char('0'));
}

QString agrupa_iban(const QString &texto)
{
    QString r;
    // Blanks already in the text count as characters, so it must come ungrouped; the last group
    // may be shorter.
    for (int i = 0; i < texto.size(); i += 4) {
        if (i > 0)
            r += QLatin1Char(' ');
        r += texto.mid(i, 4);
    }
    return r;
}

} // namespace servicios
