// Field types, value conversion between the program's values and their stored form, errors.
#include "platform/db/db_internal.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cfloat>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

namespace db {

QString msgNoCurrentRecord() { return QStringLiteral("No hay un registro activo."); }
QString msgNoSuchItem(const QString &name)
{
    return QStringLiteral("No se encuentra el elemento '%1' en esta colección.").arg(name);
}
QVariant amountValue(double v)
{
    // A function static is initialised once, on the first call, even when several threads arrive
    // together, so the converters are not registered twice.
    static const bool registered = [] {
        QMetaType::registerConverter<Importe, double>([](const Importe &i) { return i.doble(); });
        QMetaType::registerConverter<Importe, QString>([](const Importe &i) { return QVariant(i.doble()).toString(); });
        return true;
    }();
    Q_UNUSED(registered);
    return QVariant::fromValue(Importe(v));
}

bool isAmount(const QVariant &v) { return v.metaType() == QMetaType::fromType<Importe>(); }

// Turns an amount into an ordinary double and hands back anything else unchanged. convert() calls
// it first, because its tests on the type id know only Qt's own types.
QVariant plain(const QVariant &v) { return isAmount(v) ? QVariant(v.value<Importe>().doble()) : v; }

Importe amountOf(const QVariant &v) { return isAmount(v) ? v.value<Importe>() : Importe(v.toDouble()); }

QString msgMoneySingle(const QString &column)
{
    return QStringLiteral("La columna '%1' es un importe: no se lee en precisión simple.").arg(column);
}
QString msgClosed() { return QStringLiteral("La base de datos no está abierta."); }
QString msgRestored()
{
    return QStringLiteral("La empresa ha sido restaurada desde una copia de seguridad en otro puesto. Se ha vuelto a "
                          "abrir: repita la operación.");
}

// ---- builders ----

static FieldDef makeField(const QString &name, FieldType type, const QVariant &def)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    // 50 holds only until text() sets the caller's size. For the other types 0 means no limit:
    // convert() checks a length only for Text with a size above 0.
    f.size = type == FieldType::Text ? 50 : 0;
    f.defaultValue = def;
    return f;
}

FieldDef text(const QString &name, int size, const QVariant &def)
{
    FieldDef f = makeField(name, FieldType::Text, def);
    f.size = size;
    return f;
}
FieldDef memo(const QString &name) { return makeField(name, FieldType::Memo, {}); }
FieldDef byte_(const QString &name, const QVariant &def) { return makeField(name, FieldType::Byte, def); }
FieldDef integer(const QString &name, const QVariant &def) { return makeField(name, FieldType::Integer, def); }
FieldDef long_(const QString &name, const QVariant &def) { return makeField(name, FieldType::Long, def); }
FieldDef single(const QString &name, const QVariant &def) { return makeField(name, FieldType::Single, def); }
FieldDef double_(const QString &name, const QVariant &def) { return makeField(name, FieldType::Double, def); }
FieldDef currency(const QString &name, const QVariant &def) { return makeField(name, FieldType::Currency, def); }
FieldDef dateTime(const QString &name, const QVariant &def) { return makeField(name, FieldType::DateTime, def); }
FieldDef boolean(const QString &name, const QVariant &def) { return makeField(name, FieldType::Boolean, def); }
FieldDef counter(const QString &name) { return makeField(name, FieldType::Counter, {}); }

// ---- dates ----

static const QDate kEmptyDate(1899, 12, 30);

QDateTime emptyDate() { return QDateTime(kEmptyDate, QTime(0, 0)); }

// Null, an invalid date and day 0 at midnight all count as empty, but day 0 with a time of day,
// such as 08:30, does not. Text is compared with the date-only form because dateText() writes
// midnight that way.
bool isEmptyDate(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QDate:
        return !v.toDate().isValid() || v.toDate() == kEmptyDate;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return !dt.isValid() || (dt.date() == kEmptyDate && dt.time() == QTime(0, 0));
    }
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        return s.isEmpty() || s == QLatin1String("1899-12-30");
    }
    default:
        return false;
    }
}

// Writes the stored form of a date: midnight leaves the time out, so 5 March 2024 is "2024-03-05"
// and the same day at 14:07 is "2024-03-05 14:07:00". With four-digit years the fixed widths make
// text order equal date order, the date alone sorting before its later times. Milliseconds are
// dropped.
QString dateText(const QDate &date, const QTime &time)
{
    char buf[32];
    // An invalid time counts as midnight and so gives the date alone.
    const QTime t = time.isValid() ? time : QTime(0, 0);
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(), date.day(),
                      t.hour(), t.minute(), t.second());
    return QString::fromLatin1(buf);
}

// Reads exactly count ASCII digits starting at from; out is left untouched on failure. The bounds
// test comes first, so parseDate() may call this before it knows that the text is long enough.
static bool digits(const QString &s, int from, int count, int &out)
{
    if (from + count > s.size())
        return false;
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    out = v;
    return true;
}

// Reads the form dateText() writes: "yyyy-MM-dd", optionally followed by a space or 'T' and HH:mm
// or HH:mm:ss. Whatever follows the seconds is ignored, so "2024-03-05 14:07:09.500" gives
// 14:07:09. Failure gives an invalid QDateTime, with ok (which may be null) set to false.
QDateTime parseDate(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    // The time parts start at zero, so a date alone is read as midnight.
    int y, mo, d, h = 0, mi = 0, se = 0;
    const QString s = text.trimmed();
    if (s.size() < 10 || !digits(s, 0, 4, y) || s.at(4) != u'-' || !digits(s, 5, 2, mo) || s.at(7) != u'-'
        || !digits(s, 8, 2, d))
        return {};
    if (s.size() > 10) {
        // The order of the tests matters: digits() checks its own bounds, but the length must be
        // known to reach 16 before s.at(13) is read.
        if ((s.at(10) != u' ' && s.at(10) != u'T') || !digits(s, 11, 2, h) || s.size() < 16 || s.at(13) != u':'
            || !digits(s, 14, 2, mi))
            return {};
        if (s.size() > 16 && (s.at(16) != u':' || !digits(s, 17, 2, se)))
            return {};
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, se);
    // The digits may be well formed and still name no real day: "2024-02-30" stops here. Only
    // valid texts go on to the memo, which is why ok can be set before looking there.
    if (!date.isValid() || !time.isValid())
        return {};
    if (ok)
        *ok = true;
    // A local time costs a look-up of the time zone: the texts met lately are remembered, for as
    // long as the zone the process is told (TZ) stays the same.
    struct Memo {
        QString text;
        QDateTime value;
    };
    // One table per thread, so no lock is needed. It has 64 slots and does not grow.
    thread_local std::array<Memo, 64> memo;
    thread_local std::optional<std::string> zone;   // TZ as last seen; nullopt: not set
    const char *tz = std::getenv("TZ");
    // Refreshes in three cases: TZ is set and was not before, it is set to something else, or it
    // was set and no longer is. Without this, remembered values would keep the offset of the
    // earlier zone.
    if (tz ? !zone || *zone != tz : zone.has_value()) {
        memo.fill({});
        zone = tz ? std::optional<std::string>(tz) : std::nullopt;
    }
    // Each text has a single slot, chosen by its hash; two texts that share one simply displace
    // each other. A fresh slot holds an empty text, which cannot match s, as s has at least 10
    // characters here.
    Memo &m = memo[qHash(s) % memo.size()];
    if (m.text != s)
        m = {s, QDateTime(date, time)};
    return m.value;
}

// A date typed in the Spanish forms ("dd-mm-yyyy", "dd/mm/yyyy", optionally with a time).
static QDateTime parseUserDate(const QString &text, bool *ok)
{
    // The stored form is tried first, so "2024-03-05" is not left to the day-first formats. Unlike
    // in parseDate(), ok must not be null here.
    bool isoOk = false;
    QDateTime dt = parseDate(text, &isoOk);
    if (isoOk) {
        *ok = true;
        return dt;
    }
    const QString s = text.trimmed();
    // fromString() must match the whole text, so each separator and each length of time needs its
    // own entry. The day comes first: "05/03/2024" is 5 March.
    static const char *formats[] = {"dd-MM-yyyy", "dd/MM/yyyy", "d-M-yyyy", "d/M/yyyy",
                                    "dd-MM-yyyy HH:mm:ss", "dd/MM/yyyy HH:mm:ss", "dd-MM-yyyy HH:mm",
                                    "dd/MM/yyyy HH:mm"};
    for (const char *f : formats) {
        dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid()) {
            *ok = true;
            return dt;
        }
    }
    *ok = false;
    return {};
}

// Jet keeps dates as days since day 0 with the time as the fraction.
static QDateTime fromSerial(double serial)
{
    // Rounding down, not towards zero, keeps the remaining fraction between 0 and 1 for days
    // before day 0 too, which makes this the inverse of toSerial(): -1.25 is day -2 plus 0.75,
    // 1899-12-28 at 18:00.
    const double day = std::floor(serial);
    qint64 secs = qint64(std::llround((serial - day) * 86400.0));
    QDate date = kEmptyDate.addDays(qint64(day));
    // Rounding to whole seconds can reach the next midnight: 45000.999999 leaves 86399.9 seconds,
    // rounded to 86400. Without the carry addSecs() would wrap to 00:00 of the same day, a day too
    // early.
    if (secs >= 86400) {
        date = date.addDays(1);
        secs -= 86400;
    }
    // The time of day as given, not seconds of elapsed time, which a change of clocks would shift.
    return QDateTime(date, QTime(0, 0).addSecs(int(secs)));
}

// Adds whole days since day 0 and the time as a fraction of 24 hours: 2023-03-15 at 12:00 is
// 45000.5. It uses the date and clock time as written, so a day with a change of clocks still
// counts as 24 hours.
static double toSerial(const QDateTime &dt)
{
    return double(kEmptyDate.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// ---- conversion ----

bool isIntegerType(int id)
{
    // Bool is not in the list: numberOf() deals with it before asking here, since true must become
    // -1 and not 1.
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Byte arrays count as text, so numbers and dates held in one are read through toString() like any
// string.
static bool isTextType(int id) { return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar; }

static QString fieldLabel(const FieldDef &f) { return f.name; }

// Never returns, which is what lets convert() end on a call to it without a value to give back.
[[noreturn]] static void mismatch(const FieldDef &f, const QVariant &v)
{
    throw Error(ErrTypeMismatch, QStringLiteral("No coinciden los tipos: el valor '%1' no es válido para el campo '%2'.")
                                     .arg(v.toString(), fieldLabel(f)));
}

[[noreturn]] static void overflow(const FieldDef &f, const QVariant &v)
{
    throw Error(ErrOverflow, QStringLiteral("Desbordamiento: el valor %1 no cabe en el campo '%2'.")
                                 .arg(v.toString(), fieldLabel(f)));
}

// A number from a value given for a number field, or false when it is not one.
static bool numberOf(const QVariant &v, double &out, qint64 &exact, bool &isExact)
{
    // Whole numbers come back in exact with isExact set, because a double holds them faithfully
    // only up to 2^53. When isExact is false only out may be used, and when the result is false
    // neither may.
    const int id = v.typeId();
    isExact = false;
    if (id == QMetaType::Bool) {
        // True is -1, the same number convert() stores for a Boolean field.
        exact = v.toBool() ? -1 : 0;
        out = double(exact);
        isExact = true;
        return true;
    }
    if (isIntegerType(id)) {
        exact = v.toLongLong();
        out = double(exact);
        isExact = true;
        return true;
    }
    if (id == QMetaType::Double || id == QMetaType::Float) {
        out = v.toDouble();
        // NaN is refused as not being a number. Infinity passes, and the caller has to deal with
        // it, as integerStorage() does by reporting an overflow.
        return !std::isnan(out);
    }
    if (id == QMetaType::QDate || id == QMetaType::QDateTime) {
        const QDateTime dt = id == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
        if (!dt.isValid())
            return false;
        // A date given for a number field becomes its day number, with the time as the fraction.
        out = toSerial(dt);
        return true;
    }
    if (isTextType(id)) {
        const QString s = v.toString().trimmed();
        // Empty text is not taken as 0; the callers turn this into a type mismatch.
        if (s.isEmpty())
            return false;
        bool ok = false;
        // Whole numbers are tried first so that long ones keep every digit: "9007199254740993"
        // would end in 2 after passing through a double.
        exact = s.toLongLong(&ok);
        if (ok) {
            out = double(exact);
            isExact = true;
            return true;
        }
        // A comma is the Spanish decimal mark, never a thousands group ("1,500" is 1.5).
        QLocale c = QLocale::c();
        // Without this option the C locale would take the comma in "1,500" for a group mark and
        // read 1500. With it that reading fails and the Spanish one below gives 1.5. Since the C
        // reading comes first, "1.500" is 1.5 as well.
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        out = c.toDouble(s, &ok);
        if (!ok)
            out = QLocale(QLocale::Spanish, QLocale::Spain).toDouble(s, &ok);
        return ok && !std::isnan(out);
    }
    return false;
}

// Gives the value as a whole number between lo and hi, always as a qlonglong. With check off a
// number outside the range is returned as it is, so 300 for a Byte stays 300; a value that is no
// number throws either way.
static QVariant integerStorage(const FieldDef &f, const QVariant &v, qint64 lo, qint64 hi, bool check)
{
    double d;
    qint64 n;
    bool isExact;
    if (!numberOf(v, d, n, isExact))
        mismatch(f, v);
    if (!isExact) {
        // Applies even with check off: converting a double outside the range of qint64, or an
        // infinity, is undefined, so it must be caught before the cast.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            overflow(f, v);
        n = qint64(std::nearbyint(d));   // Jet rounds halves to even
    }
    if (check && (n < lo || n > hi))
        overflow(f, v);
    return QVariant(qlonglong(n));
}

// The text a value takes in a Text or Memo field. Dates use the Spanish day-first form here, not
// the stored form of dateText(), and midnight leaves the time out.
static QString textOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Double:
        // Fifteen digits hide the binary tail: 0.1 + 0.2 becomes "0.3", not "0.30000000000000004".
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Float:
        // A single is good for about seven digits; with fifteen, 0.1 would come out as
        // "0.100000001490116".
        return QString::number(double(v.toFloat()), 'g', 7);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    default:
        return v.toString();
    }
}

// Shared by toStorage(), with check on, and toKey(), with check off, so that a key takes the same
// form as the stored value it is compared with. Whole numbers and booleans become qlonglong, the
// other numbers double, and texts and dates QString. Check governs range and length only: a value
// of the wrong kind throws in both cases.
static QVariant convert(const FieldDef &f, const QVariant &given, bool check)
{
    const QVariant v = plain(given);
    if (v.isNull() || !v.isValid()) {
        if (f.type == FieldType::DateTime)
            return QVariant(QStringLiteral("1899-12-30"));   // the empty date is day 0, never null
        return {};
    }
    switch (f.type) {
    case FieldType::Byte:
        return integerStorage(f, v, 0, 255, check);
    case FieldType::Integer:
        return integerStorage(f, v, -32768, 32767, check);
    case FieldType::Long:
        return integerStorage(f, v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), check);
    case FieldType::Counter:
        // Counters may use the whole 64-bit range, so there is no narrower limit to check.
        return integerStorage(f, v, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), false);
    case FieldType::Single: {
        double d;
        qint64 n;
        bool isExact;
        if (!numberOf(v, d, n, isExact))
            mismatch(f, v);
        // Tested before the cast to float below, which is undefined for a value out of range. With
        // check off the double is returned unrounded.
        if (std::fabs(d) > double(FLT_MAX)) {
            if (check)
                overflow(f, v);
            return QVariant(d);
        }
        // The trip through float drops the digits a single cannot hold: 0.1 becomes
        // 0.10000000149011612. Keys take the same trip, so they compare equal to stored values.
        return QVariant(double(float(d)));
    }
    case FieldType::Double: {
        double d;
        qint64 n;
        bool isExact;
        if (!numberOf(v, d, n, isExact))
            mismatch(f, v);
        // A single keeps the digits it reads as, not the binary tail of its widening.
        if (v.typeId() == QMetaType::Float)
            return QVariant(shortestOfSingle(v.toFloat()));
        return QVariant(d);
    }
    // Amounts are rounded to four decimals, for keys as well as stored values: 12.34567 times
    // 10000 is 123456.7, rounded to 123457, which gives 12.3457.
    case FieldType::Currency: {
        double d;
        qint64 n;
        bool isExact;
        if (!numberOf(v, d, n, isExact))
            mismatch(f, v);
        if (std::fabs(d) > 922337203685477.0) {
            if (check)
                overflow(f, v);
            return QVariant(d);
        }
        // Jet keeps currency as a scaled integer with four decimals.
        return QVariant(std::nearbyint(d * 10000.0) / 10000.0);
    }
    case FieldType::Text:
    case FieldType::Memo: {
        const QString s = textOf(v);
        // Only Text has a limit, counted in UTF-16 units as QString does. Memo is unlimited, and a
        // key may be longer than the field.
        if (check && f.type == FieldType::Text && f.size > 0 && s.size() > f.size)
            throw Error(ErrFieldTooSmall,
                        QStringLiteral("El campo '%1' es demasiado pequeño para aceptar la cantidad de datos que "
                                       "intentó agregar (%2 caracteres, admite %3).")
                            .arg(fieldLabel(f))
                            .arg(s.size())
                            .arg(f.size));
        return QVariant(s);
    }
    case FieldType::Boolean: {
        const int id = v.typeId();
        if (id == QMetaType::Bool)
            return QVariant(qlonglong(v.toBool() ? -1 : 0));
        if (isTextType(id)) {
            // Lower case first, so "SI", "Sí" and "sí" all match. Text that is none of these words
            // goes on to be read as a number below.
            const QString s = v.toString().trimmed().toLower();
            if (s == u"true" || s == u"verdadero" || s == u"si" || s == u"sí" || s == u"yes")
                return QVariant(qlonglong(-1));
            if (s == u"false" || s == u"falso" || s == u"no")
                return QVariant(qlonglong(0));
        }
        // Any number other than 0 is true, so the text "1" is stored as -1 and "0" as 0. Empty
        // text or a word that is not listed ends as a type mismatch.
        double d;
        qint64 n;
        bool isExact;
        if (!numberOf(v, d, n, isExact))
            mismatch(f, v);
        return QVariant(qlonglong(d != 0.0 ? -1 : 0));
    }
    case FieldType::DateTime: {
        const int id = v.typeId();
        if (id == QMetaType::QDate) {
            const QDate d = v.toDate();
            // An invalid date is stored as the empty date rather than refused, as are an invalid
            // date and time and blank text below. Text that is not blank but cannot be read
            // throws.
            return QVariant(d.isValid() ? dateText(d) : QStringLiteral("1899-12-30"));
        }
        if (id == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            return QVariant(dt.isValid() ? dateText(dt.date(), dt.time()) : QStringLiteral("1899-12-30"));
        }
        if (isTextType(id)) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant(QStringLiteral("1899-12-30"));
            bool ok = false;
            const QDateTime dt = parseUserDate(s, &ok);
            if (!ok)
                mismatch(f, v);
            // Typed forms are rewritten in the stored one: "05/03/2024 14:07" becomes "2024-03-05
            // 14:07:00".
            return QVariant(dateText(dt.date(), dt.time()));
        }
        double d;
        qint64 n;
        bool isExact;
        // Bool is ruled out first, because numberOf() would make true -1, the day before day 0.
        // The bound keeps the day count small enough for the casts in fromSerial(); toStorage()
        // then checks the exact range of years.
        if (id != QMetaType::Bool && numberOf(v, d, n, isExact) && std::fabs(d) < 3000000.0) {
            const QDateTime dt = fromSerial(d);
            return QVariant(dateText(dt.date(), dt.time()));
        }
        mismatch(f, v);
    }
    }
    // Reached only if the type is none of those listed above; throwing keeps the function from
    // ending without a value.
    mismatch(f, v);
}

QVariant toStorage(const FieldDef &field, const QVariant &v)
{
    const QVariant stored = convert(field, v, true);
    // Jet's dates run from the year 100 to 9999; others would not read back as dates.
    if (field.type == FieldType::DateTime) {
        // Checks the text that is about to be stored, so dates, typed texts and day numbers all
        // meet the same test. A year of five digits fails too: "12024-01-01" has no dash where
        // parseDate() expects it and reads back as invalid. The empty date, in 1899, passes.
        const QDate d = parseDate(stored.toString()).date();
        if (!d.isValid() || d.year() < 100 || d.year() > 9999)
            overflow(field, v);
    }
    return stored;
}
// Unlike toStorage(), this raises no error for a number beyond the field's range or a text longer
// than the field. It also skips the check on years.
QVariant toKey(const FieldDef &field, const QVariant &v) { return convert(field, v, false); }

// The way back from toStorage(). It does not throw on content that fails to match the type: text
// that cannot be read as the type expects is returned as stored, so callers must be ready for a
// QString where they expect a number or a date. Null stays null.
QVariant fromStorage(FieldType type, const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return {};
    const int id = stored.typeId();
    switch (type) {
    case FieldType::Boolean:
        if (isTextType(id)) {
            bool ok = false;
            const double d = stored.toString().toDouble(&ok);
            // Any number but 0 is true, so both -1 and 1 read as true.
            return ok ? QVariant(d != 0.0) : stored;
        }
        return QVariant(stored.toDouble() != 0.0);
    case FieldType::DateTime: {
        if (isTextType(id)) {
            bool ok = false;
            const QDateTime dt = parseDate(stored.toString(), &ok);
            return ok ? QVariant(dt) : stored;
        }
        if (id == QMetaType::QDateTime)
            return stored;
        // What is neither text nor a date is taken as a day number, as in Jet.
        return QVariant(fromSerial(stored.toDouble()));
    }
    case FieldType::Single:
        if (isTextType(id)) {
            bool ok = false;
            const double d = stored.toString().toDouble(&ok);
            return ok ? QVariant(float(d)) : stored;
        }
        return QVariant(stored.toFloat());
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter: {
        qint64 n;
        if (id == QMetaType::LongLong || isIntegerType(id)) {
            n = stored.toLongLong();
        } else if (id == QMetaType::Double) {
            n = qint64(std::nearbyint(stored.toDouble()));
        } else {
            // Anything not held as an integer or a double is tried through its text; "12" becomes
            // 12, while "12a" comes back untouched.
            bool ok = false;
            n = stored.toString().toLongLong(&ok);
            if (!ok)
                return stored;
        }
        // Callers get an int whenever the number fits, whichever of the four types the field has;
        // 3000000000 does not fit and comes as a qlonglong.
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return QVariant(int(n));
        return QVariant(qlonglong(n));
    }
    case FieldType::Double:
    case FieldType::Currency:
        if (isTextType(id)) {
            bool ok = false;
            const double d = stored.toString().toDouble(&ok);
            return ok ? QVariant(d) : stored;
        }
        return QVariant(stored.toDouble());
    case FieldType::Text:
    case FieldType::Memo:
        if (id == QMetaType::QString)
            return stored;
        // A number found in a text column gets the same fifteen digits as in textOf().
        if (id == QMetaType::Double)
            return QVariant(QString::number(stored.toDouble(), 'g', 15));
        return QVariant(stored.toString());
    }
    return stored;
}

// Spaces around the operator are ignored, but the rest must match exactly: "=>" throws, and the
// message shows the text as given.
SeekOp seekOp(const QString &jet)
{
    const QString s = jet.trimmed();
    if (s == u"=")
        return SeekOp::Equal;
    if (s == u">=")
        return SeekOp::GreaterEqual;
    if (s == u">")
        return SeekOp::Greater;
    if (s == u"<=")
        return SeekOp::LessEqual;
    if (s == u"<")
        return SeekOp::Less;
    throw Error(ErrInvalidOperation, QStringLiteral("Operador de búsqueda no válido: '%1'.").arg(jet));
}

QString quoted(const QString &name)
{
    QString q = name;
    // Inside a quoted SQL name a quote is written twice: a"b becomes "a""b". Left single, it would
    // end the name early.
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Gives the double that reads like the single does: 0.1 held as a single widens to
// 0.10000000149011612, but its shortest text is "0.1", and reading that back gives the double 0.1.
double shortestOfSingle(float v)
{
    // Infinity and NaN have no digits to shorten and are simply widened.
    if (!std::isfinite(v))
        return double(v);
    char buf[64];
    // Without a precision, to_chars() writes the fewest digits that still give back the same
    // float; these fit easily in 64 characters, so the error code is not looked at.
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

// ---- column definitions ----

static QString typeName(const FieldDef &f)
{
    // These names are read back by fieldFromColumn() and columnKind(), so a change here has to be
    // made there too. Long and Counter share INTEGER; only the primary key tells them apart on
    // reading.
    switch (f.type) {
    case FieldType::Byte: return QStringLiteral("TINYINT");
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Counter: return QStringLiteral("INTEGER");
    case FieldType::Single: return QStringLiteral("FLOAT");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    // SQLite picks a column's affinity from parts of its type name: "DOUB" makes this one REAL.
    // CURRENCY alone would be NUMERIC, which turns whole amounts into integers.
    case FieldType::Currency: return QStringLiteral("CURRENCY DOUBLE");
    case FieldType::Text: return QStringLiteral("VARCHAR(%1)").arg(f.size > 0 ? f.size : 255);
    case FieldType::Memo: return QStringLiteral("TEXT");
    // DATETIME has NUMERIC affinity in SQLite, but a text such as "2024-03-05" does not read as a
    // number and so stays text.
    case FieldType::DateTime: return QStringLiteral("DATETIME");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    }
    return QStringLiteral("TEXT");
}

// The value a column takes when none is given: the field's own default if it has one, otherwise
// the empty value of its type. A default that does not suit the field throws from toStorage().
// Only a Counter has none, as the engine numbers it.
QVariant defaultStorage(const FieldDef &f)
{
    if (f.type == FieldType::Counter)
        return {};
    if (!f.defaultValue.isNull() && f.defaultValue.isValid())
        return toStorage(f, f.defaultValue);
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return QVariant(QString(QLatin1String("")));
    case FieldType::DateTime:
        return QVariant(QStringLiteral("1899-12-30"));
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
        return QVariant(0.0);
    default:
        return QVariant(qlonglong(0));
    }
}

// Writes a stored value as an SQL literal; parseLiteral() undoes it.
static QString literal(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double: {
        // Seventeen digits are enough to get the same double back.
        QString s = QString::number(v.toDouble(), 'g', 17);
        // A whole double needs ".0" to remain a real number in SQL: 5 is written as 5.0. Texts
        // with an exponent, "nan" and "inf" are left alone.
        if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u'n') && !s.contains(u'i'))
            s += QLatin1String(".0");
        return s;
    }
    default: {
        QString s = v.toString();
        // An apostrophe is doubled, as SQL asks: d'or becomes 'd''or'.
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

// Builds the column's part of a CREATE TABLE. A Text field Nombre of size 30, not required and
// with no default of its own, gives "Nombre" VARCHAR(30) COLLATE NOCASE DEFAULT ''.
QString columnDefinition(const FieldDef &f)
{
    QString sql = quoted(f.name) + QLatin1Char(' ') + typeName(f);
    // SQLite takes AUTOINCREMENT only right after INTEGER PRIMARY KEY. A counter needs neither NOT
    // NULL nor a default, so it is finished here.
    if (f.type == FieldType::Counter)
        return sql + QLatin1String(" PRIMARY KEY AUTOINCREMENT");
    if (f.type == FieldType::Text || f.type == FieldType::Memo)
        sql += QLatin1String(" COLLATE NOCASE");
    if (f.required)
        sql += QLatin1String(" NOT NULL");
    const QVariant def = defaultStorage(f);
    if (!def.isNull())
        sql += QLatin1String(" DEFAULT ") + literal(def);
    return sql;
}

// Reads the text of a column's default back into a value: null, text, whole number or double,
// tried in that order. Text that fits none of them is returned as it stands.
static QVariant parseLiteral(const QString &text)
{
    QString s = text.trimmed();
    // Defaults may be wrapped in brackets, even several times: "((0))" is read as 0.
    while (s.startsWith(u'(') && s.endsWith(u')'))
        s = s.mid(1, s.size() - 2).trimmed();
    if (s.isEmpty() || s.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return {};
    if (s.startsWith(u'\'') && s.endsWith(u'\'') && s.size() >= 2) {
        QString inner = s.mid(1, s.size() - 2);
        inner.replace(QLatin1String("''"), QLatin1String("'"));
        return QVariant(inner);
    }
    bool ok = false;
    const qlonglong n = s.toLongLong(&ok);
    if (ok)
        return QVariant(n);
    // The C locale, since SQL writes a decimal point whatever the language of the program.
    const double d = QLocale::c().toDouble(s, &ok);
    if (ok)
        return QVariant(d);
    return QVariant(s);
}

FieldDef fieldFromColumn(const QString &name, const QString &declType, bool notNull, const QVariant &defaultLiteral,
                         bool pk)
{
    FieldDef f;
    f.name = name;
    f.size = 0;
    // Upper case, so that the comparisons below do not depend on how the table was written. The
    // names typeName() writes are tried before the looser tests on parts of a name; otherwise
    // SMALLINT would be caught by "INT" and come back as Long.
    const QString t = declType.trimmed().toUpper();
    if (t == u"TINYINT")
        f.type = FieldType::Byte;
    else if (t == u"SMALLINT")
        f.type = FieldType::Integer;
    else if (t == u"INTEGER")
        f.type = pk ? FieldType::Counter : FieldType::Long;
    else if (t == u"FLOAT")
        f.type = FieldType::Single;
    else if (t == u"DOUBLE")
        f.type = FieldType::Double;
    else if (t == u"CURRENCY DOUBLE" || t == u"CURRENCY")
        f.type = FieldType::Currency;
    else if (t.startsWith(QLatin1String("VARCHAR(")) || t.startsWith(QLatin1String("CHAR("))) {
        f.type = FieldType::Text;
        const int open = t.indexOf(u'('), close = t.indexOf(u')');
        // For "VARCHAR(30)" the brackets are at 7 and 10, so two characters from position 8 are
        // read, "30". Anything that is not a number gives 0 and falls back to 255, the same size
        // typeName() writes for a Text field without one.
        f.size = t.mid(open + 1, close - open - 1).trimmed().toInt();
        if (f.size <= 0)
            f.size = 255;
    } else if (t == u"TEXT" || t == u"MEMO")
        f.type = FieldType::Memo;
    else if (t == u"DATETIME" || t == u"DATE")
        f.type = FieldType::DateTime;
    else if (t == u"BOOLEAN" || t == u"BIT")
        f.type = FieldType::Boolean;
    else if (t.contains(QLatin1String("INT")))
        f.type = FieldType::Long;
    else if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        f.type = FieldType::Memo;
    else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))
             || t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC")))
        f.type = FieldType::Double;
    else
        f.type = FieldType::Memo;
    // A counter is not marked as required, even when the table says NOT NULL, because its number
    // comes from the engine.
    f.required = notNull && f.type != FieldType::Counter;
    const QVariant lit = defaultLiteral.isNull() ? QVariant() : parseLiteral(defaultLiteral.toString());
    if (!lit.isNull() && f.type != FieldType::Counter) {
        // The copy without a default makes defaultStorage() give the empty value of the type.
        // columnDefinition() writes that value for fields with no default of their own, so it must
        // not be read back as a chosen one.
        FieldDef plain = f;
        plain.defaultValue = {};
        const QVariant own = defaultStorage(plain);
        // Texts and dates are compared as text, the rest as numbers. An Integer column with
        // DEFAULT 0 therefore has no default recorded, while DEFAULT 5 records 5. The test for
        // empty text keeps a default of '' on a number column from passing for 0.
        const bool same = own.typeId() == QMetaType::QString ? lit.toString() == own.toString()
                                                             : lit.toDouble() == own.toDouble() && !lit.toString().isEmpty();
        if (!same)
            f.defaultValue = fromStorage(f.type, lit);
    }
    return f;
}

// ---- reading columns ----

QVariant columnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
        // The text is fetched before its length is asked for, since fetching may convert the value
        // and change its size. fromUtf8() copies it, which is needed because the pointer lasts
        // only until the statement moves on.
        const char *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
        // The QByteArray made from this keeps its own copy, for the same reason as the text above.
        const char *p = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        return QVariant(QByteArray(p, sqlite3_column_bytes(stmt, column)));
    }
    default:
        return {};
    }
}

ColumnKind columnKind(const char *decl)
{
    // SQLite gives no declared type for a result that is an expression and not a table column;
    // such values are handed out as stored.
    if (!decl)
        return ColumnKind::Plain;
    const QByteArray t = QByteArray(decl).trimmed().toUpper();
    if (t == "BOOLEAN")
        return ColumnKind::Boolean;
    if (t == "DATETIME")
        return ColumnKind::DateTime;
    if (t == "FLOAT")
        return ColumnKind::Single;
    if (t == "TINYINT" || t == "SMALLINT" || t == "INTEGER")
        return ColumnKind::Int;
    // An amount column is only Double by its declared type. Money comes from the other overload,
    // which goes by the statement's own mask.
    if (t == "DOUBLE" || t == "CURRENCY DOUBLE")
        return ColumnKind::Double;
    if (t.startsWith("VARCHAR(") || t == "TEXT")
        return ColumnKind::Text;
    return ColumnKind::Plain;
}

// Numbers, and texts that read as numbers, come back as amounts. Null and unreadable text pass
// through without being wrapped, so the result is not always an Importe.
QVariant amountFromStorage(const QVariant &stored)
{
    const QVariant d = fromStorage(FieldType::Double, stored);
    return d.typeId() == QMetaType::Double ? amountValue(d.toDouble()) : d;
}

ColumnKind columnKind(const CachedStmt &st, int column)
{
    // The bit for the column is looked at first and wins over the declared type, which alone
    // cannot give Money.
    return st.money() & columnBit(column) ? ColumnKind::Money : columnKind(sqlite3_column_decltype(st, column));
}

QVariant readColumn(sqlite3_stmt *stmt, int column, ColumnKind kind)
{
    const QVariant raw = columnValue(stmt, column);
    switch (kind) {
    case ColumnKind::Plain: return raw;
    case ColumnKind::Boolean: return fromStorage(FieldType::Boolean, raw);
    case ColumnKind::DateTime: return fromStorage(FieldType::DateTime, raw);
    case ColumnKind::Single: return fromStorage(FieldType::Single, raw);
    // Only values really held as integers are converted; a real or a text found in an integer
    // column comes back as it is, not rounded or parsed.
    case ColumnKind::Int: return raw.typeId() == QMetaType::LongLong ? fromStorage(FieldType::Long, raw) : raw;
    // Text in a Double column stays text even if it looks like a number, unlike in the Money case,
    // which parses it.
    case ColumnKind::Double: return raw.typeId() == QMetaType::QString ? raw : fromStorage(FieldType::Double, raw);
    case ColumnKind::Text: return fromStorage(FieldType::Memo, raw);
    case ColumnKind::Money: return amountFromStorage(raw);
    }
    return raw;
}

// ---- engine errors ----

Error engineError(sqlite3 *handle, int rc, const QString &)
{
    // The engine's own text may quote the statement: only the names of a table or field it
    // refers to are kept, every text the user sees is ours, in Spanish, with its number.
    const QString msg = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
    // Keeps what follows the prefix only if it looks like a plain name: "no such table: Clientes"
    // gives "Clientes". Text with brackets, apostrophes or operators, or longer than 128
    // characters, gives an empty string instead.
    const auto name = [&](const char *prefix) {
        const QString rest = msg.mid(int(qstrlen(prefix)));
        static const QRegularExpression plainName(QStringLiteral("^[\\w .\"ºª-]{1,128}$"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
        return plainName.match(rest).hasMatch() ? rest : QString();
    };
    const auto withName = [](const QString &text, const QString &n) {
        return n.isEmpty() ? text : text + QLatin1String(" (") + n + QLatin1Char(')');
    };
    // The low byte of an extended code is its general one: SQLITE_CONSTRAINT_UNIQUE, 2067, gives
    // 19, SQLITE_CONSTRAINT. The tests on rc itself need the extended code.
    const int primary = rc & 0xff;
    // The file was put in place anew under this connection (a backup restored on another
    // workstation): nothing more is written to the old one.
    if (rc == SQLITE_READONLY_DBMOVED) {
        // This must come before the switch, where the general code of this error is
        // SQLITE_READONLY and would be reported as a read-only database.
        lookForRestore();
        return Error(ErrRestored, msgRestored());
    }
    if (primary == SQLITE_CONSTRAINT) {
        // "UNIQUE constraint failed: Clientes.Codigo" leaves "Clientes.Codigo". A key of several
        // fields lists them with commas, so the pattern below allows commas and a longer text than
        // the one for single names.
        const QString n = msg.section(QLatin1String(": "), 1);
        const QString field = QRegularExpression(QStringLiteral("^[\\w .,\"ºª-]{1,256}$"),
                                                 QRegularExpression::UseUnicodePropertiesOption)
                                      .match(n)
                                      .hasMatch()
                                  ? n
                                  : QString();
        // Only the extended codes tell a duplicate from a null; a bare SQLITE_CONSTRAINT ends in
        // the general message about a table rule.
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            return Error(ErrDuplicateKey, withName(QStringLiteral("Los cambios no se realizaron porque crearían "
                                                                  "valores duplicados en el índice o la clave principal"),
                                                   field));
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            return Error(ErrSql, withName(QStringLiteral("El campo no puede contener un valor nulo"), field));
        return Error(ErrValidationRule,
                     QStringLiteral("Los cambios no se realizaron porque un valor no cumple una regla de la tabla"));
    }
    // SQLite reports a missing table or column with the general SQLITE_ERROR, so only the message
    // tells them apart.
    if (msg.startsWith(QLatin1String("no such table: ")))
        return Error(ErrNoSuchTable, QStringLiteral("No se encuentra la tabla o consulta '%1'.").arg(name("no such table: ")));
    if (msg.startsWith(QLatin1String("no such column: ")))
        return Error(ErrNoSuchItem, QStringLiteral("No se encuentra el campo '%1'.").arg(name("no such column: ")));
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(ErrLocked, QStringLiteral("La base de datos está en uso por otro proceso."));
    case SQLITE_READONLY:
        return Error(ErrReadOnly,
                     QStringLiteral("No se puede actualizar. La base de datos o el objeto es de sólo lectura."));
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return Error(ErrNotDatabase, QStringLiteral("El archivo no es una base de datos."));
    case SQLITE_CORRUPT:
        return Error(ErrCorrupt, QStringLiteral("La base de datos está dañada. Repare la base de datos"));
    case SQLITE_FULL:
        return Error(ErrDiskFull, QStringLiteral("No queda espacio en el disco, o la base de datos está llena"));
    case SQLITE_IOERR:
        return Error(ErrDiskIo, QStringLiteral("Error de disco o de red al leer o escribir la base de datos"));
    case SQLITE_NOMEM:
        return Error(ErrOutOfMemory, QStringLiteral("Memoria insuficiente"));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Error(ErrCannotOpen, QStringLiteral("No se puede abrir el archivo de la base de datos."));
    case SQLITE_MISMATCH:
        return Error(ErrTypeMismatch, QStringLiteral("No coinciden los tipos"));
    case SQLITE_TOOBIG:
        return Error(ErrFieldTooSmall, QStringLiteral("El valor es demasiado grande para la base de datos"));
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return Error(ErrSql, QStringLiteral("La operación de la base de datos se interrumpió"));
    case SQLITE_SCHEMA:
        return Error(ErrSql, QStringLiteral("La estructura de la base de datos cambió durante la operación"));
    default:
        break;
    }
    // Reached by codes the switch does not name, SQLITE_ERROR above all. A syntax error is told by
    // its message, and whatever is left shows the full code, extended part included.
    if (msg.contains(QLatin1String("syntax error")) || msg.startsWith(QLatin1String("near ")))
        return Error(ErrSql, QStringLiteral("Error de sintaxis en la consulta de la base de datos"));
    return Error(ErrSql, QStringLiteral("Error de la base de datos (código %1)").arg(rc));
}

} // namespace db
