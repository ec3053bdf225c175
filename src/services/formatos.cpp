/*
 * Turns stored values into the text the user sees, and typed text back into numbers, amounts and
 * dates. A real with a kind is written from its decimal digits, not its binary value: digitos
 * takes them, redondea_digitos rounds them, con_mascara groups and signs them. Typed numbers come
 * back through lee_numero, which the amount readers call after judging the points themselves.
 * teclea_en_importe runs those readers after each key, so a bad amount is refused while it is
 * typed. Both directions share the separators below. Unreadable text gives nullopt, 0 or a
 * db::Error, depending on the converter.
 */
#include "services/formatos.h"

#include "platform/db/amount_value.h"
#include "platform/db/database.h"
#include "services/dinero.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>

namespace servicios {

namespace {

// Shared by writing and reading, so text written before a change may read differently after it:
// "1,50" is 1.5 now, but with the two swapped the comma is skipped as grouping and it reads 150.
QChar g_decimal = QLatin1Char(',');
QChar g_miles = QLatin1Char('.');

// Stands for "no date": a_fecha gives it for an empty text and formatea_fecha writes it back as an
// empty text.
const QDate kFechaCero(1899, 12, 30);

// VB's numbers of the conversion failures.
constexpr int ErrArgumentoNoValido = 5;

// Being noreturn, it lets callers use their optional straight after the check, with no return of
// their own.
[[noreturn]] void falla_tipos()
{
    throw db::Error(db::ErrTypeMismatch, QStringLiteral("No coinciden los tipos"));
}

// A value written as decimal digits: the integer part and the fraction, both without sign.
struct Decimal {
    // Holds at least one digit, even for a value below 1 ("0").
    QString entero;
    // Without the separator; empty for a whole value until redondea_digitos pads it.
    QString fraccion;
};

// Digits of |v| from a scientific text "d.ddde+XX" (or "de+XX").
Decimal desde_cientifico(const char *texto)
{
    // The digits without the point; the exponent then says where the point falls. "1.236e+01"
    // gives "1236" and 1, so "12" and "36".
    QString mantisa;
    int exponente = 0;
    const char *p = texto;
    // Only digits are kept, so whatever decimal point the C library writes does not matter.
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9')
            mantisa += QLatin1Char(*p);
    if (*p)
        exponente = std::atoi(p + 1);
    Decimal d;
    if (exponente >= 0) {
        // The shortest text of a single may have fewer digits than its integer part: "5e+02" has
        // to grow from "5" to "500" before it is split.
        while (mantisa.size() < exponente + 1)
            mantisa += QLatin1Char('0');
        d.entero = mantisa.left(exponente + 1);
        d.fraccion = mantisa.mid(exponente + 1);
    } else {
        d.entero = QStringLiteral("0");
        // A value below 1 gets back the zeros after the point: "5e-03" gives two zeros and the 5,
        // that is 0.005.
        d.fraccion = QString(-exponente - 1, QLatin1Char('0')) + mantisa;
    }
    return d;
}

// The decimal digits of |v| as the value's type holds them: fifteen significant digits for a
// double, the shortest text that reads back as the same single for a single.
Decimal digitos(double v, bool simple)
{
    // A whole value held exactly (below 2^24 for a single, 10^15 for a double) is its own digits:
    // the common case of quantities and stock, without a trip through the C library.
    const double a = std::fabs(simple ? double(float(v)) : v);
    // Zero takes this path too. Beyond these bounds a whole value goes through the text below,
    // which cuts it to the digits its type holds.
    if (a < (simple ? 16777216.0 : 1e15) && std::trunc(a) == a) {
        Decimal d;
        d.entero = QString::number(qint64(a));
        return d;
    }
    // One byte is held back from to_chars, which writes no terminator; the reader needs one to
    // stop.
    char buf[64];
    if (simple) {
        const auto r = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(float(v)), std::chars_format::scientific);
        *r.ptr = '\0';
    } else {
        // One digit before the point and fourteen after make the fifteen. This also clears binary
        // noise: 1.005 is stored slightly below itself but prints as 1.00500000000000, so at two
        // decimals it rounds to 1.01.
        std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    }
    return desde_cientifico(buf);
}

// Rounds to a number of decimals, halves away from zero.
void redondea_digitos(Decimal &d, int decimales)
{
    // Nothing to round, but the fraction is still filled up with zeros, so on return it has
    // exactly decimales digits. decimales must not be negative.
    if (d.fraccion.size() <= decimales) {
        d.fraccion += QString(decimales - d.fraccion.size(), QLatin1Char('0'));
        return;
    }
    // The first dropped digit decides alone. The digits carry no sign, so rounding them up is
    // rounding away from zero.
    const bool sube = d.fraccion.at(decimales) >= QLatin1Char('5');
    d.fraccion.truncate(decimales);
    if (!sube)
        return;
    // Integer and fraction are joined so that a carry can cross the point. 9.996 at two decimals:
    // "9" and "99" join as "999", become "000", gain a leading 1 and split again as "10" and "00".
    QString todo = d.entero + d.fraccion;
    int i = todo.size() - 1;
    for (; i >= 0; --i) {
        if (todo.at(i) == QLatin1Char('9')) {
            todo[i] = QLatin1Char('0');
        } else {
            todo[i] = QChar(todo.at(i).unicode() + 1);
            break;
        }
    }
    // Every digit was a 9, so the number grows by one place.
    if (i < 0)
        todo.prepend(QLatin1Char('1'));
    // Split from the right, because the carry may have lengthened the integer part but never the
    // fraction.
    d.entero = todo.left(todo.size() - decimales);
    d.fraccion = todo.right(decimales);
}

QString quita_ceros_izquierda(const QString &s)
{
    // Stops before the last digit, so "000" gives "0" and not an empty text.
    int i = 0;
    while (i < s.size() - 1 && s.at(i) == QLatin1Char('0'))
        ++i;
    return s.mid(i);
}

QString agrupa_miles(const QString &entero)
{
    QString r;
    const int n = entero.size();
    for (int i = 0; i < n; ++i) {
        // A separator goes in where the digits still to come are a multiple of three: "1234567"
        // gets one before the 2 and one before the 5. The test on i keeps "123" from starting with
        // one.
        if (i > 0 && (n - i) % 3 == 0)
            r += g_miles;
        r += entero.at(i);
    }
    return r;
}

// Asked after rounding, when a small value may have lost its last digit other than 0.
bool es_cero(const Decimal &d)
{
    for (QChar c : d.entero + d.fraccion)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// The mask "###,###,###,##0" followed by fijos "0" and opcionales "#" decimals.
QString con_mascara(double v, bool simple, int fijos, int opcionales)
{
    // An infinity or NaN has no digits to take, so it must leave before digitos.
    if (!std::isfinite(v))
        return QString::number(v);
    Decimal d = digitos(v, simple);
    redondea_digitos(d, fijos + opcionales);
    // Rounding has padded the fraction to its full length; the optional zeros now come off, down
    // to fijos. With 2 fixed and 4 optional, 166.386 gives "166,386" and 125 gives "125,00".
    while (d.fraccion.size() > fijos && d.fraccion.endsWith(QLatin1Char('0')))
        d.fraccion.chop(1);
    d.entero = quita_ceros_izquierda(d.entero);
    QString r = agrupa_miles(d.entero);
    if (!d.fraccion.isEmpty())
        r += g_decimal + d.fraccion;
    // The sign is judged on the rounded digits: -0.004 at two decimals is written "0,00", not
    // "-0,00".
    if (v < 0 && !es_cero(d))
        r.prepend(QLatin1Char('-'));
    return r;
}

// A real with a fraction and no kind: its significant digits, the decimal separator, no grouping.
QString forma_general(double v, bool simple)
{
    // QString::number writes a point whatever the locale, so replacing it is enough. A single
    // arrives widened, and seven digits hide the widening: 0.1f gives "0,1". Very small values
    // keep an exponent, as "1,234E-05".
    QString s = QString::number(v, 'g', simple ? 7 : 15);
    s.replace(QLatin1Char('.'), g_decimal);
    s.replace(QLatin1String("e+"), QLatin1String("E+"));
    s.replace(QLatin1String("e-"), QLatin1String("E-"));
    return s;
}

QString formatea_real(double v, bool simple, std::optional<int> tipo)
{
    if (!tipo) {
        // A whole value is grouped even without a kind, while one with a fraction is not: 1234
        // gives "1.234" and 1234.5 gives "1234,5".
        if (std::isfinite(v) && std::trunc(v) == v)
            return con_mascara(v, simple, 0, 0);
        return forma_general(v, simple);
    }
    // A rate keeps two of its decimals always and the rest when they are not zeros.
    if (*tipo == FormatoRelacion)
        return con_mascara(v, simple, 2, decimales_tipo(FormatoRelacion) - 2);
    // A kind that is not in the table has no decimals, so it rounds to a whole number.
    return con_mascara(v, simple, decimales_tipo(*tipo), 0);
}

QString formatea_fecha(const QDate &f)
{
    if (!f.isValid() || f == kFechaCero)
        return QString();
    int a = 0, m = 0, d = 0;
    f.getDate(&a, &m, &d);
    // The digits below have room for a year of four figures only.
    if (a < 1 || a > 9999)
        return f.toString(QStringLiteral("dd-MM-yyyy"));
    // "dd-MM-yyyy" written digit by digit: the calendar's formatter costs more than a list row's
    // other texts together.
    const char16_t t[10] = {char16_t(u'0' + d / 10), char16_t(u'0' + d % 10), u'-',
                            char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'-',
                            char16_t(u'0' + a / 1000), char16_t(u'0' + a / 100 % 10), char16_t(u'0' + a / 10 % 10),
                            char16_t(u'0' + a % 10)};
    // The length is given because the array has no terminator; the text is copied out of it.
    return QString(reinterpret_cast<const QChar *>(t), 10);
}

// The text without the blanks around it; tabs and line breaks stay and make it no number.
QString sin_blancos(const QString &texto)
{
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (fin > inicio && texto.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return texto.mid(inicio, fin - inicio);
}

// True when a number written "[sign]digits[.digits][e[sign]digits]" is too small for a double (its
// value is then 0), rather than too large.
bool por_debajo_del_rango(const QByteArray &c)
{
    // Asked only after the conversion has failed, to tell "1e-400", which is as good as 0, from
    // "1e400", which is no usable number.
    const int e = c.indexOf('e');
    const QByteArray mantisa = e < 0 ? c : c.left(e);
    long long exponente = 0;
    if (e >= 0) {
        // Up to a sign and eighteen digits fit a 64-bit integer; longer ones are replaced by a
        // figure that decides the sign of the sum below.
        const QByteArray x = c.mid(e + 1);
        // A written exponent of more than eighteen digits is far out of range either way.
        exponente = x.size() > 19 ? (x.startsWith('-') ? -1000000 : 1000000) : x.toLongLong();
    }
    // The power of ten of the first significant digit.
    const int punto = mantisa.indexOf('.');
    const QByteArray entero = punto < 0 ? mantisa : mantisa.left(punto);
    long long primero = 0;
    int i = 0;
    while (i < entero.size() && (entero.at(i) < '1' || entero.at(i) > '9'))
        ++i;
    if (i < entero.size()) {
        // "123" starts at the hundreds, so 2.
        primero = entero.size() - i - 1;
    } else {
        const QByteArray fraccion = punto < 0 ? QByteArray() : mantisa.mid(punto + 1);
        int j = 0;
        while (j < fraccion.size() && fraccion.at(j) == '0')
            ++j;
        // "0.05" has one zero after the point, so its first digit stands at -2.
        primero = -(j + 1);
    }
    return primero + exponente < 0;
}

// Reads a number typed with the program's separators: blanks around, a sign, thousands
// separators in the integer part, the decimal separator, an exponent (unless sin_exponente).
// nullopt when it is not one.
std::optional<double> lee_numero(const QString &texto, bool sin_exponente = false)
{
    // The text is rewritten in c with a point as decimal mark and no grouping, then converted
    // once. Groups are not checked for three digits: "1.5" reads as 15 here, which is why amounts
    // go through importe_de.
    const QString t = sin_blancos(texto);
    QByteArray c;
    int i = 0;
    const int n = t.size();
    if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        c += char(t.at(i++).toLatin1());
    bool hayDigitos = false;
    bool enFraccion = false;
    for (; i < n; ++i) {
        const QChar ch = t.at(i);
        // isDigit also accepts the digits of other scripts, which the conversion to Latin-1 would
        // spoil.
        if (ch.isDigit() && ch.unicode() < 128) {
            c += char(ch.toLatin1());
            hayDigitos = true;
        } else if (ch == g_decimal && !enFraccion) {
            // A second decimal separator matches no branch, ends the loop and makes the text no
            // number.
            c += '.';
            enFraccion = true;
        } else if (ch == g_miles && !enFraccion && hayDigitos) {
            // grouping inside the integer part
        } else {
            break;
        }
    }
    if (!hayDigitos)
        return std::nullopt;
    // With sin_exponente the letter stays unread, so the check of the end below refuses the text.
    if (!sin_exponente && i < n && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        QByteArray e("e");
        int j = i + 1;
        if (j < n && (t.at(j) == QLatin1Char('+') || t.at(j) == QLatin1Char('-')))
            e += char(t.at(j++).toLatin1());
        const int inicio = j;
        while (j < n && t.at(j).isDigit() && t.at(j).unicode() < 128)
            e += char(t.at(j++).toLatin1());
        // An exponent without digits, as in "1e" or "1e+", is no number.
        if (j == inicio)
            return std::nullopt;
        c += e;
        i = j;
    }
    // Anything left over, such as a unit or a second sign, refuses the whole text; no leading part
    // is kept.
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double v = QString::fromLatin1(c).toDouble(&ok);
    // A failed conversion may mean too small or too large: the first counts as 0 with its sign,
    // the second as no number.
    if (!ok && por_debajo_del_rango(c))
        return c.startsWith('-') ? -0.0 : 0.0;
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Rounds to the nearest integer, halves to the even neighbour; nullopt outside [minimo, maximo].
std::optional<qint64> a_entero_en(const QString &texto, qint64 minimo, qint64 maximo)
{
    const auto v = lee_numero(texto);
    if (!v)
        return std::nullopt;
    // Under the usual rounding mode "2,5" gives 2 and "3,5" gives 4. The range is checked after
    // rounding: for a qint16, "32767,4" passes as 32767 and "32767,5" is refused as 32768.
    const double r = std::nearbyint(*v);
    if (r < double(minimo) || r > double(maximo))
        return std::nullopt;
    return qint64(r);
}

std::optional<QDate> lee_fecha(const QString &texto)
{
    // The two separators need not be the same, the year may be left out, and a time after the date
    // is accepted but dropped. The \z refuses a final line break, which $ would let through.
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{1,4})[-/. ](\\d{1,2})(?:[-/. ](\\d{1,4}))?(?:\\s+\\d{1,2}:\\d{2}(?::\\d{2})?)?\\z"));
    const QRegularExpressionMatch m = re.match(sin_blancos(texto));
    if (!m.hasMatch())
        return std::nullopt;
    const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
    int dia, mes, anio;
    // Three or four digits can only be a year, so the order turns round and the last part must be
    // the day.
    if (a.size() > 2) {
        // Year first (2015-03-15).
        if (c.isEmpty() || c.size() > 2)
            return std::nullopt;
        anio = a.toInt();
        mes = b.toInt();
        dia = c.toInt();
    } else {
        dia = a.toInt();
        mes = b.toInt();
        if (c.isEmpty()) {
            anio = QDate::currentDate().year();
        } else {
            anio = c.toInt();
            // Two-digit years split at 30: 29 is 2029 and 30 is 1930.
            if (c.size() <= 2)
                anio += anio < 30 ? 2000 : 1900;
        }
    }
    // The pattern knows nothing of the calendar; this is what refuses 31-2 or a month 13.
    const QDate f(anio, mes, dia);
    if (!f.isValid())
        return std::nullopt;
    return f;
}

} // namespace

// Texts already written are not touched, so set the separators before anything is shown or read.
void establece_separadores(QChar decimal, QChar miles)
{
    g_decimal = decimal;
    g_miles = miles;
}

QChar separador_decimal() { return g_decimal; }
QChar separador_miles() { return g_miles; }

QString formatea_entero(qint64 valor, std::optional<int> tipo)
{
    // The sign stays outside the padding: 1234 gives "01234" and -123 gives "-00123". No other
    // kind changes an integer, and none groups it.
    if (tipo && *tipo == FormatoCodigoPostal) {
        const QString digitos = QString::number(valor < 0 ? -valor : valor).rightJustified(5, QLatin1Char('0'));
        return valor < 0 ? QLatin1Char('-') + digitos : digitos;
    }
    return QString::number(valor);
}

QString formatea(const char *valor, std::optional<int>)
{
    return valor ? QString::fromUtf8(valor) : QString();
}

QString formatea(const QVariant &dado, std::optional<int> tipo)
{
    // The type held decides the form, so it is looked at after db::plain. A text passes unchanged
    // whatever the kind.
    const QVariant valor = db::plain(dado);
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::QString:
        return valor.toString();
    case QMetaType::QByteArray:
        return QString::fromUtf8(valor.toByteArray());
    case QMetaType::QChar:
        return QString(valor.toChar());
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("Si") : QStringLiteral("No");
    case QMetaType::QDate:
        return formatea_fecha(valor.toDate());
    case QMetaType::QDateTime:
        return formatea_fecha(valor.toDateTime().date());
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
        return formatea_entero(valor.toLongLong(), tipo);
    // Kept apart from the other integers because its upper half does not fit the qint64 of
    // formatea_entero.
    case QMetaType::ULongLong:
        return QString::number(valor.toULongLong());
    // The flag tells digitos to take the digits of the single; as a plain double, 0.1f would show
    // its widened tail.
    case QMetaType::Float:
        return formatea_real(double(valor.toFloat()), true, tipo);
    case QMetaType::Double:
        return formatea_real(valor.toDouble(), false, tipo);
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QString::number(valor.toInt());
    default:
        return valor.toString();
    }
}

QString formatea_decimales(double valor, int decimales, bool simple)
{
    return con_mascara(valor, simple, qMax(0, decimales), 0);
}

std::optional<double> numero_de(const QString &texto)
{
    return lee_numero(texto);
}

std::optional<double> importe_de(const QString &texto)
{
    // Stricter than numero_de on purpose: a thousands separator has to group properly and an
    // exponent is refused.
    const QString t = sin_blancos(texto);
    if (!t.contains(g_miles))
        return lee_numero(t, true);
    const qsizetype coma = t.indexOf(g_decimal);
    const QString entero = coma < 0 ? t : t.left(coma);
    const QString m = QRegularExpression::escape(QString(g_miles));
    static const QString grupos = QStringLiteral("^[+-]?[1-9][0-9]{0,2}(%1[0-9]{3})+$");
    // Only the integer part is matched: "1.234,5" passes and gives 1234.5. The pattern is built on
    // each call because the separator can change, and escaped because a point would match any
    // character. A separator after the comma stays in the text and lee_numero refuses it.
    if (QRegularExpression(grupos.arg(m)).match(entero).hasMatch()) {
        QString sin_miles = t;
        sin_miles.replace(0, entero.size(), QString(entero).remove(g_miles));
        return lee_numero(sin_miles, true);
    }
    // The keypad's point as the decimal comma: one point, no comma.
    if (coma < 0 && t.count(g_miles) == 1 && g_decimal == QLatin1Char(',') && g_miles == QLatin1Char('.'))
        return lee_numero(QString(t).replace(g_miles, g_decimal), true);
    // Points that neither group nor can be one decimal mark, as in "1.23.4", are refused rather
    // than dropped.
    return std::nullopt;
}

namespace {

// importe_de of a currency of up to two decimals, without the limit.
std::optional<double> importe_de_dos(const QString &texto)
{
    // Without a comma, and with the usual separators, the last point is judged by what follows it:
    // "1.234" is 1234, "12.50" is 12.5 and "1.234.5" is 1234.5. Any other case goes to importe_de.
    const QString t = sin_blancos(texto);
    if (g_decimal != QLatin1Char(',') || g_miles != QLatin1Char('.') || t.contains(g_decimal) || !t.contains(g_miles))
        return importe_de(t);
    // No comma: a last point that three digits do not follow is the keypad's comma, every other a
    // thousands point.
    static const QRegularExpression miles(QStringLiteral("^[+-]?[1-9][0-9]{0,2}(\\.[0-9]{3})+$"));
    // The last group may have up to two digits, or four and more, but not three: "0.123" is
    // neither grouping nor a decimal here and is refused.
    static const QRegularExpression coma(QStringLiteral("^[+-]?([0-9]*|[1-9][0-9]{0,2}(\\.[0-9]{3})+)\\.([0-9]{0,2}|[0-9]{4,})$"));
    if (miles.match(t).hasMatch())
        return lee_numero(QString(t).remove(g_miles), true);
    if (!coma.match(t).hasMatch())
        return std::nullopt;
    QString s = t;
    // The last point must become the comma before the others are removed, or it would go with
    // them.
    s[s.lastIndexOf(g_miles)] = g_decimal;
    return lee_numero(s.remove(g_miles), true);
}

// The count of decimals changes the reading: "0.123" is refused at two and is 0.123 at three.
std::optional<double> importe_sin_limite(const QString &texto, int decimales)
{
    return decimales <= 2 ? importe_de_dos(texto) : importe_de(texto);
}

bool pasa_limite(double valor, int decimales)
{
    // Half a unit is allowed above the limit, so what still rounds down to it passes. At two
    // decimals the first amount refused is 9999999999.995.
    return std::fabs(valor) >= limite_importe(decimales) + 0.5 * std::pow(10.0, -qMax(0, decimales));
}

} // namespace

double limite_importe(int decimales)
{
    // The largest amount has ten digits before the comma and nines throughout: 9999999999.99 at
    // two decimals, 9999999999 at none. A negative count is taken as 0.
    const double unidad = std::pow(10.0, -qMax(0, decimales));
    return 1e10 - unidad;
}

std::optional<double> importe_de(const QString &texto, int decimales)
{
    // Unreadable and too large both give nullopt; teclea_en_importe makes the two checks itself
    // because it has to tell them apart.
    const auto v = importe_sin_limite(texto, decimales);
    if (!v || pasa_limite(*v, decimales))
        return std::nullopt;
    return v;
}

// queda is the text the key goes into, and punto the place of a separator typed with the point
// key, or -1. The caller must look at rechazo before using texto, since a refusal may come with an
// empty text or with the refused one.
TeclaImporte teclea_en_importe(QString queda, qsizetype posicion, QChar tecla, qsizetype punto, int decimales)
{
    const QLatin1Char coma(','), punto_miles('.');
    const bool separador = tecla == coma || tecla == punto_miles;
    TeclaImporte r;
    posicion = std::clamp<qsizetype>(posicion, 0, queda.size());
    // A place that no longer holds a separator is out of date and is forgotten.
    if (punto < 0 || punto >= queda.size() || (queda.at(punto) != coma && queda.at(punto) != punto_miles))
        punto = -1;
    if (!separador && (tecla < QLatin1Char('0') || tecla > QLatin1Char('9')) && tecla != QLatin1Char('-')) {
        r.rechazo = RechazoImporte::Separador;
        return r;
    }
    if (separador && queda.contains(coma)) {
        // Three and four decimals: the comma typed as a point that groups three digits before it was
        // a thousands point. A comma typed as a comma, or written by the box, stays the decimal comma.
        const bool de_punto = punto >= 0 && queda.at(punto) == coma;
        // With three decimals "1.234" typed by the point key shows as "1,234", since it may be
        // either. A further separator at its end settles it: the text becomes "1.234," and the new
        // comma is the decimal one.
        const auto miles =
            decimales > 2 && de_punto && posicion == queda.size() ? con_coma_tecleada(queda) : std::nullopt;
        if (!miles) {
            r.rechazo = RechazoImporte::Separador;
            return r;
        }
        r.texto = *miles;
        // The new comma is the last character; it is remembered only if it too came from the point
        // key.
        r.punto = tecla == punto_miles ? r.texto.size() - 1 : -1;
        return r;
    }
    // Either separator key goes in as a comma at first; whether it groups is decided from the
    // digits that follow.
    r.texto = queda.insert(posicion, separador ? QChar(coma) : tecla);
    // A comma key clears the remembered place, since it leaves no doubt. A digit or sign inserted
    // at or before that place moves it one to the right.
    if (separador)
        r.punto = tecla == punto_miles ? posicion : -1;
    else
        r.punto = punto >= posicion ? punto + 1 : punto;
    r.texto = con_punto_tecleado(agrupa_miles(r.texto, r.punto), r.punto, decimales);
    // What is typed so far must still lead to an amount, and one within the limit.
    std::optional<double> v = importe_sin_limite(r.texto, decimales);
    // A text that stops at a separator or a sign is tried as if a 0 followed, so "12," is not
    // refused before its decimals arrive.
    if (!v && !r.texto.isEmpty() && !r.texto.back().isDigit())
        v = importe_sin_limite(r.texto + QLatin1Char('0'), decimales);
    const bool empieza = r.texto == QLatin1String("-") || r.texto == QLatin1String("+");
    // A lone sign is let through as a beginning. Above two decimals an unreadable text is not
    // refused here, only one that reads beyond the limit.
    if (!v && !empieza && decimales <= 2)
        r.rechazo = RechazoImporte::Separador;
    else if (v && pasa_limite(*v, decimales))
        r.rechazo = RechazoImporte::Limite;
    return r;
}

QString con_punto_tecleado(QString texto, qsizetype punto, int decimales)
{
    // Up to two decimals, a typed point changes with each digit after it: "1,23" and a 4 becomes
    // "1.234", and a 5 more turns it into "1,2345". Only the last separator is judged; with
    // another after it the text stays.
    if (decimales > 2 || punto < 0 || punto >= texto.size())
        return texto;
    const QChar c = texto.at(punto);
    if ((c != QLatin1Char(',') && c != QLatin1Char('.')) || texto.indexOf(QLatin1Char(','), punto + 1) >= 0 ||
        texto.indexOf(QLatin1Char('.'), punto + 1) >= 0)
        return texto;
    static const QRegularExpression tres(QStringLiteral("^[0-9]{3}$"));
    texto[punto] = tres.match(texto.mid(punto + 1)).hasMatch() ? QLatin1Char('.') : QLatin1Char(',');
    return texto;
}

QString agrupa_miles(QString texto, qsizetype &punto)
{
    const QLatin1Char miles('.');
    qsizetype fin = texto.indexOf(QLatin1Char(','));
    if (fin < 0)
        fin = texto.size();
    // A separator that may still turn out to be decimal ends the integer part, so the digits after
    // it are not regrouped.
    if (punto >= 0 && punto < fin)
        fin = punto;
    const QString entero = texto.left(fin);
    // Points are only put right where there are some already; "12345" typed without them stays as
    // it is.
    if (!entero.contains(miles))
        return texto;
    const qsizetype signo = entero.startsWith(QLatin1Char('-')) || entero.startsWith(QLatin1Char('+')) ? 1 : 0;
    QString digitos = entero.mid(signo).remove(miles);
    if (std::any_of(digitos.cbegin(), digitos.cend(), [](QChar c) { return !c.isDigit(); }))
        return texto;
    // A group of three is never led by zeros.
    qsizetype ceros = 0;
    // The last digit is kept even when it is 0, so the integer part does not vanish.
    while (ceros + 1 < digitos.size() && digitos.at(ceros) == QLatin1Char('0'))
        ++ceros;
    digitos.remove(0, ceros);
    // From the right, so that an insertion does not shift the places still to be filled: "12345"
    // becomes "12.345".
    for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, miles);
    const QString nuevo = entero.left(signo) + digitos;
    texto.replace(0, fin, nuevo);
    // Whatever lies after the integer part moves by its change in length: in "1.34,5" the points
    // go, giving "134,5", and a place of 4 becomes 3.
    if (punto >= fin)
        punto += nuevo.size() - fin;
    return texto;
}

// A whole text goes through the same rules as typing, one key at a time at the end. The first
// refusal stops it and is returned, so each beginning of the text has to be acceptable, not just
// its end.
TeclaImporte teclea_importe(const QString &teclas, int decimales)
{
    TeclaImporte r;
    for (const QChar c : teclas.trimmed()) {
        TeclaImporte s = teclea_en_importe(r.texto, r.texto.size(), c, r.punto, decimales);
        if (s.rechazo != RechazoImporte::Ninguno)
            return s;
        r = s;
    }
    return r;
}

std::optional<QString> con_coma_tecleada(const QString &texto)
{
    // Without a comma one is added. With one, it can become a thousands point only if exactly
    // three digits follow and the groups before it are right: "1,234" gives "1.234,", but "1,23"
    // gives nullopt.
    const QLatin1Char coma(','), punto('.');
    if (!texto.contains(coma))
        return texto + coma;
    static const QRegularExpression agrupa(QStringLiteral("^[+-]?[1-9][0-9]{0,2}(\\.[0-9]{3})*,[0-9]{3}$"));
    if (g_decimal != coma || g_miles != punto || !agrupa.match(texto).hasMatch())
        return std::nullopt;
    QString r = texto;
    r[r.lastIndexOf(coma)] = punto;
    return r + coma;
}

bool es_numerico(const QString &texto)
{
    return numero_de(texto).has_value();
}

double a_doble(const QString &texto)
{
    // A 0 may also mean unreadable text; es_numerico tells the two apart.
    return numero_de(texto).value_or(0.0);
}

float a_simple(const QString &texto)
{
    QString t = texto;
    if (t == QLatin1String("-"))
        return 0.0f;
    // A doubled minus is dropped whole, so "--5" reads as 5.
    if (t.size() >= 2 && t.startsWith(QLatin1String("--")))
        t = t.mid(2);
    const auto v = numero_de(t);
    // A double may exceed what a single holds; that gives 0 and not an infinity.
    if (!v || std::fabs(*v) > double(FLT_MAX))
        return 0.0f;
    return float(*v);
}

qint16 a_entero(const QString &texto)
{
    // Unlike a_byte, text that cannot be read or is out of range gives 0 without an error, as in
    // a_largo.
    return qint16(a_entero_en(texto, SHRT_MIN, SHRT_MAX).value_or(0));
}

qint32 a_largo(const QString &texto)
{
    return qint32(a_entero_en(texto, INT_MIN, INT_MAX).value_or(0));
}

quint8 a_byte(const QString &texto)
{
    if (texto.isEmpty())
        return 0;
    const auto v = lee_numero(texto);
    if (!v)
        falla_tipos();
    // Rounded before the range is checked: "255,4" is 255, while "255,5" becomes 256 and throws.
    const double r = std::nearbyint(*v);
    if (r < 0 || r > 255)
        throw db::Error(db::ErrOverflow, QStringLiteral("Desbordamiento"));
    return quint8(r);
}

QDate a_fecha(const QString &texto)
{
    // Only a truly empty text is "no date"; one made of blanks fails as a type mismatch.
    if (texto.isEmpty())
        return kFechaCero;
    const auto f = lee_fecha(texto);
    if (!f)
        falla_tipos();
    return *f;
}

bool es_fecha(const QString &texto)
{
    return lee_fecha(texto).has_value();
}

QString completa_fecha(const QString &texto)
{
    if (es_fecha(texto) || texto.size() < 6)
        return texto;
    // Digits typed without separators are split as day, month and year: "150315" gives "15-03-15".
    // The result is not checked, so the caller still has to ask es_fecha.
    return texto.left(2) + QLatin1Char('-') + texto.mid(2, 2) + QLatin1Char('-') + texto.mid(4);
}

QDate fecha_cero() { return kFechaCero; }

bool es_fecha_cero(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate() == kFechaCero;
    // With a time of day the value is not the zero date here, although formatea, which drops the
    // time, still writes it as empty.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date() == kFechaCero && v.toDateTime().time() == QTime(0, 0);
    return false;
}

QDate fecha_sql(const QString &texto)
{
    return a_fecha(texto);
}

bool es_bisiesto(int anio)
{
    return anio % 4 == 0;
}

int dias_mes(int mes, int anio)
{
    switch (mes) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 2:
        return es_bisiesto(anio) ? 29 : 28;
    default:
        return 30;
    }
}

qint32 codigo_antes_guion(const QString &texto)
{
    const int guion = texto.indexOf(QLatin1Char('-'));
    // A dash at the very start counts as missing, since no code comes before it.
    if (guion <= 0)
        throw db::Error(ErrArgumentoNoValido, QStringLiteral("Argumento o llamada a procedimiento no válida"));
    // The character before the dash is left out too, so the text must have a blank there: in "12 -
    // Caja" the dash is at 3 and "12" is read.
    return a_largo(texto.left(guion - 1));
}

QString nombre_sin_extension(const QString &texto)
{
    // Cut at the first point, not the last: "a.b.txt" gives "a". A text without a point throws.
    const int punto = texto.indexOf(QLatin1Char('.'));
    if (punto < 0)
        throw db::Error(ErrArgumentoNoValido, QStringLiteral("Argumento o llamada a procedimiento no válida"));
    return texto.left(punto);
}

QString quita_parentesis(const QString &texto)
{
    if (texto.isEmpty() || !texto.endsWith(QLatin1Char(')')))
        return texto;
    // Cut at the first opening bracket, so "Caja (a) (b)" gives "Caja", without the blanks before
    // it. A closing bracket with no opening one gives an empty text.
    const int abre = texto.indexOf(QLatin1Char('('));
    if (abre < 0)
        return QString();
    QString r = texto.left(abre);
    while (r.endsWith(QLatin1Char(' ')))
        r.chop(1);
    return r;
}

QString quita_saltos_linea(const QString &texto)
{
    // Nothing takes the place of a break, so the words on both sides of it join.
    QString r = texto;
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    return r;
}

QString formatea_punto(double valor)
{
    QString r = formatea(valor);
    const int coma = r.indexOf(QLatin1Char(','));
    if (coma >= 0)
        r[coma] = QLatin1Char('.');
    return r;
}

QString nombre_fichero_htm(const QString &documento, qint32 numero)
{
    const int blanco = documento.indexOf(QLatin1Char(' '));
    QString palabra = (blanco < 0 ? documento : documento.left(blanco)).toLower();
    // The first word is brought to the singular by cutting its ending: "Albaranes" loses two
    // letters and any other word one, so "Facturas" and 12 give "factura12.htm".
    if (palabra == QLatin1String("albaranes"))
        palabra.chop(2);
    else
        palabra.chop(1);
    return palabra + formatea(numero) + QStringLiteral(".htm");
}

qint32 color_por_nombre(const QString &nombre)
{
    struct Color {
        const char *nombre;
        int r, g, b;
    };
    static const Color colores[] = {
        {"Azul", 0, 0, 128},          {"Verde", 0, 128, 0},           {"Aguamarina", 0, 128, 128},
        {"Rojo", 128, 0, 0},          {"Fucsia", 128, 0, 128},        {"Amarillo", 128, 128, 0},
        {"Blanco", 192, 192, 192},    {"Gris", 128, 128, 128},        {"Azul Claro", 0, 0, 255},
        {"Verde claro", 0, 255, 0},   {"Aguamarina claro", 0, 255, 255}, {"Rojo claro", 255, 0, 0},
        {"Fucsia claro", 255, 0, 255}, {"Amarillo claro", 255, 255, 0}, {"Blanco brillante", 255, 255, 255},
    };
    // Names must match in case as well. Red goes in the lowest byte and blue in the highest, so
    // "Rojo" is 128 and "Azul" is 128 * 65536 = 8388608. An unknown name gives 0, which is black.
    for (const Color &c : colores)
        if (nombre == QLatin1String(c.nombre))
            return c.r + 256 * c.g + 65536 * c.b;
    return 0;
}

} // namespace servicios
