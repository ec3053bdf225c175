// dBASE IV tables: the field layout, writing a whole table to a file and reading one back.
#pragma once

#include <QString>
#include <QVariant>

#include <stdexcept>
#include <vector>

namespace dbase {

// Character, Numeric, Date and Logical fields.
enum class FieldType : char { Character = 'C', Numeric = 'N', Date = 'D', Logical = 'L' };

struct Field {
    QString name;            // at most 10 characters, ASCII
    FieldType type = FieldType::Character;
    int length = 1;          // D is always 8 and L 1
    int decimals = 0;        // N only
};

// A table: its fields in order and its records, one value per field in the same order. A null
// value is written blank, as a new record of the format holds it.
struct Table {
    std::vector<Field> fields;
    std::vector<std::vector<QVariant>> records;

    int fieldIndex(const QString &name) const;   // -1 when missing
};

// A value that does not fit its field, a bad layout or a file that cannot be written or read.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The table as its file holds it. Texts are stored in Windows-1252 (what it lacks replaced by the
// rule of files::toWindows1252) and may not be longer than their field; numbers are written with
// the field's decimals and may not need more characters than its length; dates take a QDate (an
// invalid one is blank); logicals a bool.
QByteArray bytes(const Table &table);
// Writes the table to path whole (replacing the file), through files::writeWhole.
void write(const QString &path, const Table &table);

// Reads a table written by write (or any dBASE III/IV table of these field types): C as trimmed
// text, N as double (null when blank), D as QDate (null when blank), L as bool (null when "?").
// Deleted records are left out.
Table read(const QString &path);

} // namespace dbase
