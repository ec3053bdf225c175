// The dBASE IV file: a 32-byte header, one 32-byte descriptor per field, 0x0D, the fixed-width
// records each behind its deletion flag, and the 0x1A end marker.
#include "platform/dbase/dbase.h"

#include "platform/files/whole_file.h"
#include "platform/files/windows1252.h"

#include <QByteArray>
#include <QDate>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace dbase {

namespace {

constexpr char kVersion = 0x03;          // dBASE III/IV table without memo file
constexpr char kLanguageAnsi = 0x03;     // Windows ANSI code page (1252)
constexpr char kEndOfHeader = 0x0D;
constexpr char kEndOfFile = 0x1A;

// Lowest byte first, written over bytes that must already exist in b. A count of 300 (0x012C) in
// four bytes becomes 2C 01 00 00.
void putLe(QByteArray &b, int at, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

quint32 getLe(const QByteArray &b, int at, int bytes)
{
    quint32 v = 0;
    // Goes from the highest byte down. The quint8 cast matters where char is signed: 0x81 would
    // otherwise widen to a negative number and spoil the higher bits.
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// Dates and logicals ignore f.length. The layout check, the record size, the descriptors and the
// cells take their widths from here, which keeps them in agreement.
int fixedLength(const Field &f)
{
    switch (f.type) {
    case FieldType::Date: return 8;
    case FieldType::Logical: return 1;
    default: return f.length;
    }
}

void checkLayout(const std::vector<Field> &fields)
{
    if (fields.empty())
        throw Error(QStringLiteral("Una tabla dBASE necesita al menos un campo."));
    for (const Field &f : fields) {
        const QByteArray name = f.name.toLatin1();
        // toLatin1 replaces characters it cannot hold, so converting back and comparing finds
        // them. Ten characters leave a zero byte at the end of the 11 bytes a descriptor gives the
        // name.
        if (name.isEmpty() || name.size() > 10 || QString::fromLatin1(name) != f.name)
            throw Error(QStringLiteral("Nombre de campo dBASE no válido: %1.").arg(f.name));
        const int len = fixedLength(f);
        // Decimals need room for the point and one digit before it: length 5 allows 3 decimals, as
        // in "1.234", and refuses 4. The upper limit keeps the length within the descriptor's
        // single byte.
        if (len < 1 || len > 254 || (f.type == FieldType::Numeric && (f.decimals < 0 || (f.decimals > 0 && f.decimals > len - 2))))
            throw Error(QStringLiteral("Tamaño no válido del campo %1.").arg(f.name));
    }
}

// Appends the field's bytes for v to out, padded to the field's length.
void appendCell(QByteArray &out, const Field &f, const QVariant &v)
{
    // Each path below appends exactly len bytes or throws. A cell of another width would shift the
    // fields after it.
    const int len = fixedLength(f);
    if (v.isNull() || !v.isValid()) {
        out.append(len, ' ');
        return;
    }
    switch (f.type) {
    case FieldType::Character: {
        // The text is converted straight onto out and measured there, so the limit applies to the
        // encoded bytes. When it throws, the part already appended stays in out, which bytes()
        // then abandons.
        const qsizetype at = out.size();
        if (v.typeId() == QMetaType::QString)
            files::appendWindows1252(out, *static_cast<const QString *>(v.constData()));
        else
            files::appendWindows1252(out, v.toString());
        const qsizetype n = out.size() - at;
        if (n > len)
            throw Error(QStringLiteral("El texto \"%1\" no cabe en el campo %2 (%3 caracteres).")
                            .arg(v.toString(), f.name).arg(len));
        out.append(len - n, ' ');
        return;
    }
    case FieldType::Numeric: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Infinity and NaN are refused because to_chars would write them as words.
        if (!ok || !std::isfinite(d))
            throw Error(QStringLiteral("El campo %1 necesita un número.").arg(f.name));
        char buffer[352];
        // Rounds to the field's decimals. 12.5 with length 8 and 2 decimals gives "12.50", which
        // then gets three spaces in front.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed, f.decimals);
        const char *desde = buffer;
        // No "-0.00".
        if (buffer[0] == '-' && std::all_of(buffer + 1, r.ptr, [](char c) { return c == '0' || c == '.'; }))
            ++desde;
        const qsizetype n = r.ptr - desde;
        if (r.ec != std::errc() || n > len)
            throw Error(QStringLiteral("El número %1 no cabe en el campo %2 (%3 caracteres).")
                            .arg(QString::fromLatin1(desde, r.ec != std::errc() ? 0 : n), f.name).arg(len));
        out.append(len - n, ' ');
        out.append(desde, n);
        return;
    }
    case FieldType::Date: {
        const QDate d = v.toDate();
        // A date that cannot be written in four year digits becomes blanks, where a bad number
        // throws.
        if (!d.isValid() || d.year() < 0 || d.year() > 9999) {
            out.append(8, ' ');
            return;
        }
        char b[8];
        const int y = d.year(), m = d.month(), dd = d.day();
        b[0] = char('0' + y / 1000), b[1] = char('0' + y / 100 % 10), b[2] = char('0' + y / 10 % 10), b[3] = char('0' + y % 10);
        b[4] = char('0' + m / 10), b[5] = char('0' + m % 10), b[6] = char('0' + dd / 10), b[7] = char('0' + dd % 10);
        out.append(b, 8);
        return;
    }
    case FieldType::Logical:
        out.append(v.toBool() ? 'T' : 'F');
        return;
    }
    out.append(len, ' ');
}

} // namespace

// Returns -1 for an unknown name, so callers must test the result before they index with it.
int Table::fieldIndex(const QString &name) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The layout is checked first because the code below relies on short names and on lengths that fit
// one byte. Two fields, a text of 10 and a date, give a header of 32 + 64 + 1 = 97 bytes and
// records of 1 + 10 + 8 = 19.
QByteArray bytes(const Table &table)
{
    checkLayout(table.fields);
    const int n = int(table.fields.size());
    const int headerSize = 32 + 32 * n + 1;
    int recordSize = 1;
    for (const Field &f : table.fields)
        recordSize += fixedLength(f);
    // The header keeps the record size in two bytes, so a larger one could not be stored.
    if (recordSize > 65535)
        throw Error(QStringLiteral("El registro dBASE es demasiado largo."));

    // Filled with zeros, so that names end in a zero byte and the positions not set below hold
    // zero.
    QByteArray out(headerSize, '\0');
    const QDate today = QDate::currentDate();
    out[0] = kVersion;
    out[1] = char(today.year() - 1900);
    out[2] = char(today.month());
    out[3] = char(today.day());
    putLe(out, 4, quint32(table.records.size()), 4);
    putLe(out, 8, quint32(headerSize), 2);
    putLe(out, 10, quint32(recordSize), 2);
    out[29] = kLanguageAnsi;
    for (int i = 0; i < n; ++i) {
        const Field &f = table.fields[size_t(i)];
        const int at = 32 + 32 * i;
        const QByteArray name = f.name.toLatin1();
        for (int k = 0; k < name.size(); ++k)
            out[at + k] = name[k];
        out[at + 11] = char(f.type);
        // The effective width goes in and not f.length, since read() advances by this byte from
        // field to field.
        out[at + 16] = char(fixedLength(f));
        out[at + 17] = char(f.type == FieldType::Numeric ? f.decimals : 0);
    }
    out[headerSize - 1] = kEndOfHeader;

    out.reserve(qsizetype(headerSize) + qsizetype(recordSize) * qsizetype(table.records.size()) + 1);
    for (const auto &record : table.records) {
        if (int(record.size()) != n)
            throw Error(QStringLiteral("Un registro dBASE no tiene un valor por campo."));
        // The deletion flag: a space marks a live record, and read() skips those marked '*'.
        out += ' ';
        for (int i = 0; i < n; ++i)
            appendCell(out, table.fields[size_t(i)], record[size_t(i)]);
    }
    out += kEndOfFile;

    return out;
}

void write(const QString &path, const Table &table)
{
    // The whole content is built before the path is touched, so a value that does not fit throws
    // with the existing file unchanged.
    const QByteArray out = bytes(table);
    try {
        files::writeWhole(path, out);
    } catch (const files::Error &e) {
        throw Error(e.text());
    }
}

Table read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se puede abrir el fichero %1: %2.").arg(path, file.errorString()));
    const QByteArray in = file.readAll();
    // The 32-byte header and at least one byte more, for the end of the header.
    if (in.size() < 33)
        throw Error(QStringLiteral("%1 no es una tabla dBASE.").arg(path));
    const quint32 count = getLe(in, 4, 4);
    const int headerSize = int(getLe(in, 8, 2));
    const int recordSize = int(getLe(in, 10, 2));
    if (headerSize > in.size() || recordSize < 1)
        throw Error(QStringLiteral("%1 no es una tabla dBASE.").arg(path));

    Table t;
    // Stops at the end marker or where a whole descriptor no longer fits the header. As headerSize
    // was checked against the file's size, the reads stay within it.
    for (int at = 32; at + 32 <= headerSize && in[at] != kEndOfHeader; at += 32) {
        Field f;
        // Passing constData() makes the name end at its first zero byte instead of taking the
        // padding along.
        f.name = QString::fromLatin1(in.mid(at, 11).constData());
        f.type = FieldType(in[at + 11]);
        f.length = quint8(in[at + 16]);
        f.decimals = quint8(in[at + 17]);
        t.fields.push_back(f);
    }
    for (quint32 r = 0; r < count; ++r) {
        // Worked out in 64 bits, since a 32-bit count times the record size can exceed an int.
        // Deleted records take up their place too, so r counts them.
        const qint64 at = qint64(headerSize) + qint64(r) * recordSize;
        // A file cut short inside a record is refused as a whole. The end marker itself is not
        // required.
        if (at + recordSize > in.size())
            throw Error(QStringLiteral("%1 está incompleto.").arg(path));
        if (in[at] == '*')
            continue;
        std::vector<QVariant> record;
        qint64 pos = at + 1;
        for (const Field &f : t.fields) {
            const QByteArray raw = in.mid(pos, f.length);
            pos += f.length;
            const QByteArray trimmed = raw.trimmed();
            switch (f.type) {
            // A blank text comes back as an empty string, while blank numbers, dates and logicals
            // come back null. Spaces at the start of a text are lost with the padding.
            case FieldType::Character: record.emplace_back(files::fromWindows1252(raw).trimmed()); break;
            case FieldType::Numeric:
                record.push_back(trimmed.isEmpty() ? QVariant() : QVariant(trimmed.toDouble()));
                break;
            case FieldType::Date:
                record.push_back(trimmed.isEmpty() ? QVariant()
                                                   : QVariant(QDate::fromString(QString::fromLatin1(trimmed),
                                                                                QStringLiteral("yyyyMMdd"))));
                break;
            case FieldType::Logical:
                // contains() is true for an empty array, so without the isEmpty test a blank would
                // read as true. Other characters, such as '?', give null.
                record.push_back(QByteArray("TtYy").contains(trimmed.left(1)) && !trimmed.isEmpty() ? QVariant(true)
                                 : QByteArray("FfNn").contains(trimmed.left(1)) && !trimmed.isEmpty() ? QVariant(false)
                                                                                                     : QVariant());
                break;
            default: record.emplace_back(QString::fromLatin1(raw)); break;
            }
        }
        t.records.push_back(std::move(record));
    }
    return t;
}

} // namespace dbase
