// dBASE IV tables: a table written and read back, its header and descriptors byte by byte, values
// that do not fit refused, and the file read by an outside reader (Debian's python3-dbfread).
#include "platform/dbase/dbase.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dbase;

namespace {

// Builds a fresh table on each call, so a test can spoil one value in its copy without touching
// the others. The five fields cover the four types used here, and their widths are what the byte
// offsets further down are computed from.
Table muestra()
{
    Table t;
    t.fields = {{"ASIEN", FieldType::Numeric, 6, 0},
                {"FECHA", FieldType::Date, 8, 0},
                {"CONCEPTO", FieldType::Character, 25, 0},
                {"EURODEBE", FieldType::Numeric, 16, 2},
                {"NOCONV", FieldType::Logical, 1, 0}};
    // The first record fills every field. The second leaves the date and the logical blank, and
    // the third holds a null date, so blanks are written both from an invalid value and from a
    // null one. -5.005 and -0.001 have more decimals than the two EURODEBE keeps.
    t.records = {{1, QDate(2015, 3, 15), QStringLiteral("Mi Factura n. 1500007"), 121.0, false},
                 {2, QVariant(), QStringLiteral("Cañería €"), -5.005, QVariant()},
                 {QVariant(), QDate(), QVariant(), -0.001, true}};
    return t;
}

// The outside reader's view of a table: one line per record, "name=value" joined by "|".
QString python()
{
    // The system interpreter comes first because a Debian package installs its modules for that
    // one; another python3 found through the PATH might not have dbfread.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// With "-c" the interpreter runs the text of codigo, and path reaches it as sys.argv[1].
QStringList lee_con_dbfread(const QString &path, const QString &codigo)
{
    QProcess p;
    p.start(python(), {QStringLiteral("-c"), codigo, path});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The output ends in a newline, which would leave an empty last piece; skipping empty parts
    // keeps the count equal to the lines printed.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(DBase, WrittenTableReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("T.DBF"));
    write(path, muestra());
    const Table t = read(path);
    // ASSERT stops the test here if the count is wrong, so the indexes below stay in range.
    ASSERT_EQ(t.fields.size(), 5u);
    EXPECT_EQ(t.fields[3].name, QStringLiteral("EURODEBE"));
    EXPECT_EQ(t.fields[3].length, 16);
    EXPECT_EQ(t.fields[3].decimals, 2);
    ASSERT_EQ(t.records.size(), 3u);
    EXPECT_EQ(t.records[0][1].toDate(), QDate(2015, 3, 15));
    EXPECT_EQ(t.records[1][2].toString(), QStringLiteral("Cañería €"));
    // The double nearest to 5.005 lies slightly below it, so two decimals give 5.00 and not 5.01.
    EXPECT_DOUBLE_EQ(t.records[1][3].toDouble(), -5.0);   // -5.005 to two decimals as the format writes it
    EXPECT_FALSE(t.records[1][4].isValid());
    EXPECT_TRUE(t.records[2][0].isNull());
    EXPECT_TRUE(t.records[2][4].toBool());
}

TEST(DBase, HeaderDescriptorsAndEndMarker)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("T.DBF"));
    write(path, muestra());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // The header is 32 fixed bytes, 32 for each of the five descriptors and the 0x0D that ends
    // them: 193. A record is the deletion flag plus the field widths: 57.
    const int header = 32 + 5 * 32 + 1, record = 1 + 6 + 8 + 25 + 16 + 1;
    EXPECT_EQ(b[0], char(0x03));
    EXPECT_EQ(quint8(b[4]), 3);                                     // records
    // Lengths are stored low byte first, so 193 is C1 00. The cast to quint8 keeps a byte above
    // 0x7F from turning negative.
    EXPECT_EQ(quint8(b[8]) | quint8(b[9]) << 8, header);
    EXPECT_EQ(quint8(b[10]) | quint8(b[11]) << 8, record);
    // The name is padded with zeros to 11 bytes; the explicit length is needed because the literal
    // holds zeros itself.
    EXPECT_EQ(b.mid(32, 11), QByteArray("ASIEN\0\0\0\0\0\0", 11));
    EXPECT_EQ(b[32 + 11], 'N');
    EXPECT_EQ(b[header - 1], char(0x0D));
    // 193 + 3 * 57 + 1 = 365 bytes, the last being the end marker.
    EXPECT_EQ(b.size(), header + 3 * record + 1);
    EXPECT_EQ(b.back(), char(0x1A));
    // The first record: flag, the number right-aligned, the date, the text left-aligned.
    EXPECT_EQ(b.mid(header, 1 + 6 + 8), QByteArray("      120150315"));
    // EURODEBE starts after the flag, number and date (15 bytes) and the text (25).
    EXPECT_EQ(b.mid(header + 15 + 25, 16), QByteArray("          121.00"));
    EXPECT_EQ(b.mid(header + 2 * record + 15 + 25, 16), QByteArray("            0.00"));   // no "-0.00"
}

TEST(DBase, ValuesThatDoNotFitAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("T.DBF"));
    Table largo = muestra();
    // One character more than the 25 of CONCEPTO.
    largo.records[0][2] = QString(26, QLatin1Char('x'));
    EXPECT_THROW(write(path, largo), Error);
    Table grande = muestra();
    // Seven digits for a field six wide.
    grande.records[0][0] = 1234567;
    EXPECT_THROW(write(path, grande), Error);
    Table nombre = muestra();
    nombre.fields[0].name = QStringLiteral("NOMBREDEMASIADOLARGO");
    EXPECT_THROW(write(path, nombre), Error);
    // The table is good here; it is the missing directory that makes the write fail.
    EXPECT_THROW(write(dir.filePath(QStringLiteral("no/existe/T.DBF")), muestra()), Error);
}

TEST(DBase, OutsideReaderSeesTheSameTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("T.DBF"));
    write(path, muestra());
    const QStringList lines = lee_con_dbfread(path, QStringLiteral(
        "import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1])\n"
        "print(';'.join('%s:%s:%d:%d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields))\n"
        "for r in t:\n"
        "    print('|'.join('%s=%s' % (k, v) for k, v in r.items()))\n"));
    // One line for the descriptors and one for each of the three records.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("ASIEN:N:6:0;FECHA:D:8:0;CONCEPTO:C:25:0;EURODEBE:N:16:2;NOCONV:L:1:0"));
    EXPECT_EQ(lines[1], QStringLiteral("ASIEN=1|FECHA=2015-03-15|CONCEPTO=Mi Factura n. 1500007|EURODEBE=121.0|NOCONV=False"));
    // The script names no encoding, so the accents and the euro sign come out right only if the
    // file itself tells the reader its code page.
    EXPECT_EQ(lines[2], QStringLiteral("ASIEN=2|FECHA=None|CONCEPTO=Cañería €|EURODEBE=-5.0|NOCONV=None"));
}

TEST(DBase, OneDigitNumericField)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("T.DBF"));
    Table t;
    // At width 1 the digit fills the field, with no room for padding, a sign or a decimal point.
    t.fields = {{"TCASADO", FieldType::Numeric, 1, 0}};
    t.records = {{5}};
    write(path, t);
    EXPECT_DOUBLE_EQ(read(path).records.at(0).at(0).toDouble(), 5.0);
}
