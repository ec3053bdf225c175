// Formatting of stored values and the tolerant converters.
#include "platform/db/database.h"
#include "services/ventanas/comprobaciones_cajas.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/mensajes.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

using namespace servicios;

namespace {

// Checks both ways between stored values and the text on screen: formatea writes them, the
// converters and amount readers turn text back. Decimals come from the shared G, which the fixture
// resets before and after each test, and separators from establece_separadores, which a test that
// changes them puts back itself. Two kinds of failure are kept apart: the tolerant converters give
// 0 for text they cannot read, while a_byte, a_fecha and fecha_sql raise db::Error. A typed amount
// goes through teclea_importe or teclea_en_importe first, and importe_de then reads the text they
// leave.
class Formatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        restablece_globales();
        mensajes_prueba::limpia();
    }
    void TearDown() override
    {
        restablece_globales();
        mensajes_prueba::limpia();
    }
};

// Comparing as std::string lets a failed EXPECT print the text itself.
std::string s(const QString &t) { return t.toStdString(); }

} // namespace

TEST_F(Formatos, AmountKindsWithDefaultDecimals)
{
    struct Case { QVariant valor; std::optional<int> tipo; const char *texto; };
    // Kind 9 shows at least two decimals and at most six: 166.0 gives "166,00" and 1.23456789
    // gives "1,234568". Rounding works on the decimal digits and not on the binary value: 2.675 is
    // stored a little below 2,675 and still gives "2,68". A single keeps its own digits, so 2.675f
    // gives the same.
    const Case cases[] = {
        {1234.5, 2, "1.234,50"},
        {1234.5, 1, "1.235"},
        {1234.5, 3, "1.234,50"},
        {0.5, 4, "0,50"},
        {1234.5, 5, "1.234,50"},
        {166.386, 9, "166,386"},
        {166.0, 9, "166,00"},
        {1.23456789, 9, "1,234568"},
        {1234.0, std::nullopt, "1.234"},
        {1234.56, 0, "1.235"},          // any other kind: no decimals
        {1234.56, 7, "1.235"},
        {-1234.5, 2, "-1.234,50"},
        {-1234.5, 1, "-1.235"},
        {0.125, 2, "0,13"},             // halves away from zero
        {-0.125, 2, "-0,13"},
        {2.675, 2, "2,68"},
        {0.0, 2, "0,00"},
        {0.0, 1, "0"},
        {999.995, 2, "1.000,00"},
        {1234567890123.0, std::nullopt, "1.234.567.890.123"},  // grouping goes on past the mask
        {1234567890123.0, 2, "1.234.567.890.123,00"},
        {QVariant(float(166.386f)), 9, "166,386"},
        {QVariant(float(123456.78f)), 2, "123.456,78"},
        {QVariant(float(2.675f)), 2, "2,68"},
        // Whole values either side of where they stop being held exactly.
        {-5.0, 3, "-5,00"},
        {-0.0, 3, "0,00"},
        {999999999999999.0, std::nullopt, "999.999.999.999.999"},
        {1e15, std::nullopt, "1.000.000.000.000.000"},
        {QVariant(float(16777215.0f)), std::nullopt, "16.777.215"},
        {QVariant(float(123456789.0f)), std::nullopt, "123.456.790"},   // the single's shortest digits
    };
    for (const auto &c : cases)
        EXPECT_EQ(s(formatea(c.valor, c.tipo)), c.texto) << c.valor.toString().toStdString() << " kind "
                                                         << c.tipo.value_or(-1);
}

TEST_F(Formatos, AmountKindsFollowTheCompanyDecimals)
{
    // Each kind reads its own field of G: 1 pesetas, 2 euros, 3 quantities, 4 discount, 5 total.
    G.DecimalesPesetas = 0;
    EXPECT_EQ(s(formatea(1500.4, 1)), "1.500");   // no decimal separator at all
    G.DecimalesTotal = 3;
    EXPECT_EQ(s(formatea(12.3456, 5)), "12,346");
    G.DecimalesEuros = 0;
    EXPECT_EQ(s(formatea(12.5, 2)), "13");
    G.DecimalesCantidades = 4;
    EXPECT_EQ(s(formatea(2.0, 3)), "2,0000");
    G.DecimalesDescuento = 1;
    EXPECT_EQ(s(formatea(7.25, 4)), "7,3");
    // The same field changes a second time, so the decimals have to be read on each call and
    // cannot be kept from the first.
    G.DecimalesPesetas = 2;
    EXPECT_EQ(s(formatea(3.0, 1)), "3,00");
}

TEST_F(Formatos, RealsWithoutKindInTheirGeneralForm)
{
    EXPECT_EQ(s(formatea(2.5)), "2,5");
    EXPECT_EQ(s(formatea(0.125)), "0,125");
    EXPECT_EQ(s(formatea(-2.5)), "-2,5");
    // The variant must still know it holds a single: read as a double, 2.1f is 2.09999990463...,
    // and fifteen digits would show that tail.
    EXPECT_EQ(s(formatea(float(2.1f))), "2,1");             // seven digits of a single
    EXPECT_EQ(s(formatea(1.0 / 3.0)), "0,333333333333333"); // fifteen of a double
    EXPECT_EQ(s(formatea(float(1.0f / 3.0f))), "0,3333333");
}

TEST_F(Formatos, ValuesOfEveryKind)
{
    EXPECT_EQ(s(formatea(QVariant())), "");
    // A typed null converts to 0.0, so the null has to be looked for first or an empty field would
    // show as a figure.
    EXPECT_EQ(s(formatea(QVariant(QMetaType::fromType<double>()))), "");   // null field
    EXPECT_EQ(s(formatea(QStringLiteral("0"))), "0");
    EXPECT_EQ(s(formatea(QStringLiteral("abc"), 2)), "abc");
    EXPECT_EQ(s(formatea(true)), "Si");
    EXPECT_EQ(s(formatea(false)), "No");
    EXPECT_EQ(s(formatea(QDate(2015, 3, 1))), "01-03-2015");
    EXPECT_EQ(s(formatea(QDateTime(QDate(2015, 3, 15), QTime(10, 30)))), "15-03-2015");
    EXPECT_EQ(s(formatea(QDate(1899, 12, 30))), "");          // the zero date
    EXPECT_EQ(s(formatea(db::emptyDate())), "");
    EXPECT_EQ(s(formatea(1234)), "1234");                     // integers: plain digits
    // A double of the same value and kind would give "1.500,00"; the type of the variant decides,
    // not the value.
    EXPECT_EQ(s(formatea(qint32(1500), 2)), "1500");          // kinds 1 to 5 ignored
    EXPECT_EQ(s(formatea(qint16(-7), 1)), "-7");
    EXPECT_EQ(s(formatea(0)), "0");
    EXPECT_EQ(s(formatea(8001, 99)), "08001");
    EXPECT_EQ(s(formatea(123456, 99)), "123456");
    EXPECT_EQ(s(formatea(QVariant(qlonglong(2500001)), 5)), "2500001");
}

// Dates read day first as the calendar writes "dd-MM-yyyy", every day of four centuries and a few
// far years alike.
TEST_F(Formatos, DatesAsTheCalendarWritesThem)
{
    for (QDate d(1800, 1, 1); d < QDate(2200, 1, 1); d = d.addDays(1))
        if (d != QDate(1899, 12, 30)) {
            // ASSERT ends the run at the first difference; with EXPECT one mistake could print
            // about 146,000 failures.
            ASSERT_EQ(s(formatea(d)), s(d.toString(QStringLiteral("dd-MM-yyyy")))) << qPrintable(d.toString(Qt::ISODate));
        }
    for (const QDate d : {QDate(1, 1, 1), QDate(9, 2, 3), QDate(99, 12, 31), QDate(999, 6, 7), QDate(9999, 12, 31),
                          QDate(10000, 1, 1), QDate(-5, 3, 4)})
        EXPECT_EQ(s(formatea(d)), s(d.toString(QStringLiteral("dd-MM-yyyy")))) << d.year();
}

TEST_F(Formatos, TolerantConverters)
{
    struct Case { const char *texto; double doble; float simple; int entero; int largo; };
    // Text that cannot be read gives 0, and so does a number past the target's range: 40000 is 0
    // in a_entero, which holds 16 bits, and 40000 in a_largo. It is neither wrapped nor clamped.
    // For "--7" a_simple alone drops the two signs and gives 7.
    const Case cases[] = {
        {"", 0, 0, 0, 0},
        {"abc", 0, 0, 0, 0},
        {"12,5", 12.5, 12.5f, 12, 12},          // halves to even
        {"13,5", 13.5, 13.5f, 14, 14},
        {"2,5", 2.5, 2.5f, 2, 2},
        {"3,5", 3.5, 3.5f, 4, 4},
        {"  -7 ", -7, -7, -7, -7},
        {"+8", 8, 8, 8, 8},
        {"1.234,56", 1234.56, 1234.56f, 1235, 1235},   // what formatea writes reads back
        {"40000", 40000, 40000, 0, 40000},             // out of the 16-bit range
        {"3000000000", 3e9, 3e9f, 0, 0},               // out of the 32-bit range
        {"-32768", -32768, -32768, -32768, -32768},
        {"1,2,3", 0, 0, 0, 0},
        {"-", 0, 0, 0, 0},
        {"--7", 0, 7, 0, 0},
        {"12abc", 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_DOUBLE_EQ(a_doble(t), c.doble) << c.texto;
        EXPECT_FLOAT_EQ(a_simple(t), c.simple) << c.texto;
        EXPECT_EQ(a_entero(t), c.entero) << c.texto;
        EXPECT_EQ(a_largo(t), c.largo) << c.texto;
    }
    EXPECT_FLOAT_EQ(a_simple(QStringLiteral("--")), 0.0f);
    EXPECT_FLOAT_EQ(a_simple(QStringLiteral("-7")), -7.0f);
}

// A number too small for a double is its value, 0; one too large is no number.
TEST_F(Formatos, ANumberBelowTheDoubleRangeReadsAsZero)
{
    // The first is 1e-401 written out in full; the last has an exponent too long for a 64-bit
    // integer, so reading the exponent must not overflow either.
    const QString diminutos[] = {QStringLiteral("0,") + QString(400, QLatin1Char('0')) + QStringLiteral("1"),
                                 QStringLiteral("1e-400"), QStringLiteral("-2,5E-999"), QStringLiteral("0,001e-99999999999999999999")};
    for (const QString &t : diminutos) {
        EXPECT_TRUE(es_numerico(t)) << t.toStdString();
        // a_byte raises an error on text that is no number, so a 0 from it shows that the text was
        // accepted.
        EXPECT_EQ(a_byte(t), 0) << t.toStdString();
        EXPECT_EQ(a_doble(t), 0.0) << t.toStdString();
        EXPECT_EQ(a_simple(t), 0.0f) << t.toStdString();
        EXPECT_EQ(a_largo(t), 0) << t.toStdString();
    }
    // The mantissa counts too: "0,5e309" is 5e308, above the largest double, about 1.8e308.
    for (const char *t : {"1e400", "123e99999999999999999999", "0,5e309"}) {
        EXPECT_FALSE(es_numerico(QString::fromLatin1(t))) << t;
        EXPECT_THROW(a_byte(QString::fromLatin1(t)), db::Error) << t;
    }
    // The counterpart: 0,1e-300 is 1e-301, still within range, and must keep its value instead of
    // falling to 0.
    EXPECT_TRUE(es_numerico(QStringLiteral("0,1e-300")));
    EXPECT_EQ(a_doble(QStringLiteral("0,1e-300")), 1e-301);
}

TEST_F(Formatos, ByteAndDateConvertersPassTheFailureOn)
{
    EXPECT_EQ(a_byte(QString()), 0);
    EXPECT_EQ(a_byte(QStringLiteral("255")), 255);
    EXPECT_EQ(a_byte(QStringLiteral(" 2,5 ")), 2);
    // EXPECT_THROW would check the type alone; catching the error lets the number be compared,
    // overflow for 256 and type mismatch for letters.
    try {
        a_byte(QStringLiteral("256"));
        ADD_FAILURE() << "256 is not a byte";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrOverflow);
    }
    try {
        a_byte(QStringLiteral("dos"));
        ADD_FAILURE() << "letters are not a byte";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrTypeMismatch);
    }
    EXPECT_THROW(a_fecha(QStringLiteral("31-02-2015")), db::Error);
    EXPECT_THROW(a_fecha(QStringLiteral("hola")), db::Error);
    EXPECT_THROW(fecha_sql(QStringLiteral("15-13-2015")), db::Error);
}

TEST_F(Formatos, OnlyBlanksSurroundANumberAndOnlyTheEmptyTextIsZero)
{
    struct Case { const char *texto; bool numero; };
    // Three spaces are not the empty text: a_byte gives 0 for the latter and raises an error for
    // the former.
    const Case cases[] = {
        {"  5  ", true},
        {"5\r\n", false},
        {"\t5", false},
        {"5\n", false},
        {"   ", false},
    };
    for (const auto &c : cases) {
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_DOUBLE_EQ(a_doble(t), c.numero ? 5.0 : 0.0) << c.texto;
        EXPECT_EQ(a_largo(t), c.numero ? 5 : 0) << c.texto;
        if (c.numero)
            EXPECT_EQ(a_byte(t), 5) << c.texto;
        else
            EXPECT_THROW(a_byte(t), db::Error) << c.texto;
    }
    EXPECT_THROW(a_fecha(QStringLiteral("   ")), db::Error);
    EXPECT_THROW(a_fecha(QStringLiteral("15-03-2015\n")), db::Error);
    EXPECT_EQ(a_fecha(QStringLiteral(" 15-03-2015 ")), QDate(2015, 3, 15));
    EXPECT_EQ(a_fecha(QString()), fecha_cero());
}

// Every box reads a typed amount by one rule: the reader that tells a number from bad text and the
// tolerant converters agree on each text, with "." grouping thousands and "," the decimals.
TEST_F(Formatos, EveryReaderOfATypedAmountGivesItTheSameValue)
{
    struct Case { const char *texto; std::optional<double> valor; };
    // A point before the comma is dropped without counting the digits after it, so "1.1" reads 11
    // and "1234.5" reads 12345. A point at the start or after the comma makes the text no number.
    // Words and forms a C parser would accept, such as "inf", "nan" and "0x10", are refused.
    const Case cases[] = {
        {"1.1", 11},
        {"1,1", 1.1},
        {"1.234,5", 1234.5},
        {"1234.5", 12345},
        {"1.234.567", 1234567},
        {",9", 0.9},
        {"-,5", -0.5},
        {" 12,5 ", 12.5},
        {"+8", 8},
        {"2,5E+3", 2500},
        {".9", std::nullopt},
        {"\n444", std::nullopt},
        {"444\n", std::nullopt},
        {"\t7", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1,2.3", std::nullopt},
        {"12abc", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const auto &c : cases) {
        const QString t = QString::fromUtf8(c.texto);
        const std::optional<double> n = numero_de(t);
        ASSERT_EQ(n.has_value(), c.valor.has_value()) << c.texto;
        if (n) {
            EXPECT_DOUBLE_EQ(*n, *c.valor) << c.texto;
        }
        EXPECT_EQ(es_numerico(t), n.has_value()) << c.texto;
        EXPECT_DOUBLE_EQ(a_doble(t), n.value_or(0)) << c.texto;
        EXPECT_FLOAT_EQ(a_simple(t), float(n.value_or(0))) << c.texto;
        // nearbyint rounds halves to even in the default mode, as a_largo does: "1.234,5" gives
        // 1234 from both.
        EXPECT_EQ(a_largo(t), n ? qint32(std::nearbyint(*n)) : 0) << c.texto;
    }
    // The workstation's own separators, when the user kept them, are the ones read.
    establece_separadores(QLatin1Char('.'), QLatin1Char(','));
    // With the roles exchanged the comma groups and the point marks decimals, so the "1.1" that
    // read 11 above reads 1.1 here.
    EXPECT_EQ(numero_de(QStringLiteral("1,234.5")), 1234.5);
    EXPECT_EQ(a_doble(QStringLiteral("1,234.5")), 1234.5);
    EXPECT_EQ(numero_de(QStringLiteral("1.1")), 1.1);
    // The tests after this one expect the comma for decimals, so the pair is put back.
    establece_separadores(QLatin1Char(','), QLatin1Char('.'));
}

// An amount box reads the figure as the program writes it, with its thousands points, or as the
// keypad types it; what it cannot read whole is no amount. A typed separator after a comma that
// groups three digits makes that comma the thousands point it was typed as.
TEST_F(Formatos, ATypedAmountIsReadWholeWithItsThousandsPoints)
{
    struct Caso { const char *texto; std::optional<double> valor; };
    // With no comma, a lone point groups thousands only when one to three digits, not a leading
    // zero, stand before it and exactly three after: "1.500" is 1500, but "12.5", "0.500" and
    // "1234.567" keep it as the decimal mark. With a comma, the points have to group correctly or
    // the whole text is refused, as "1.2345,6" is.
    const Caso importes[] = {
        {"150.000,01", 150000.01},   {"1.000.000,01", 1000000.01}, {"-1.234,5", -1234.5},
        {"150.000", 150000},         {"1.500", 1500},              {"12.5", 12.5},
        {"0.500", 0.5},              {"1234.567", 1234.567},        {"12,5", 12.5},
        {"1234567,89", 1234567.89},  {"1.2345,6", std::nullopt},    {"12.5,3", std::nullopt},
        {"1.000.5", std::nullopt},   {"1,000.5", std::nullopt},     {"0.500,1", std::nullopt},
        {"1.000,00.5", std::nullopt}, {"", std::nullopt},           {"abc", std::nullopt},
    };
    for (const auto &c : importes)
        EXPECT_EQ(importe_de(QString::fromUtf8(c.texto)), c.valor) << c.texto;
    struct Tecla { const char *antes; std::optional<QString> despues; };
    // The text is the box before a separator key, and no value means that no new comma can go in.
    // "150,000" turns into "150.000,"; in "1,0000", "0,000" and "1234,000" the comma does not form
    // a thousands group, so it stays the decimal one.
    const Tecla teclas[] = {
        {"150", QStringLiteral("150,")},       {"150,000", QStringLiteral("150.000,")},
        {"1.000,000", QStringLiteral("1.000.000,")}, {"-1,000", QStringLiteral("-1.000,")},
        {"1,00", std::nullopt},                {"1,0000", std::nullopt},
        {"0,000", std::nullopt},               {"1234,000", std::nullopt},
    };
    for (const auto &c : teclas)
        EXPECT_EQ(con_coma_tecleada(QString::fromUtf8(c.antes)), c.despues) << c.antes;
}

// An amount typed key by key into a box of a currency's decimals (or pasted, which types the same
// keys), then read as the box reads it: up to two decimals a point that exactly three digits follow
// is a thousands point; three and four decimals keep the keypad's comma; past the limit of money,
// a separator that fits nowhere and anything but a figure are refused.
TEST_F(Formatos, AnAmountTypedIntoABoxIsReadByItsCurrencysDecimals)
{
    using R = RechazoImporte;
    struct Caso { const char *teclas; int decimales; std::optional<double> valor; R rechazo; };
    const Caso casos[] = {
        {"150.000", 2, 150000, R::Ninguno},          {"12.000", 2, 12000, R::Ninguno},
        {"1.234.567", 2, 1234567, R::Ninguno},       {"1.234.56", 2, 1234.56, R::Ninguno},
        {"12.5", 2, 12.5, R::Ninguno},               {"1.50", 2, 1.5, R::Ninguno},
        {"150.000,01", 2, 150000.01, R::Ninguno},    {"1.000.000.01", 2, 1000000.01, R::Ninguno},
        {"150.0000", 2, 150, R::Ninguno},            {"1,234", 2, 1.234, R::Ninguno},
        {".5", 2, 0.5, R::Ninguno},                  {"-2.500.5", 2, -2500.5, R::Ninguno},
        {"9.999.999.999,99", 2, 9999999999.99, R::Ninguno}, {"-9999999999,99", 2, -9999999999.99, R::Ninguno},
        {"150.000", 0, 150000, R::Ninguno},          {"1.234.567", 0, 1234567, R::Ninguno},
        {"9.999.999.999", 0, 9999999999, R::Ninguno},
        {"1,234.56", 2, std::nullopt, R::Separador}, {"1.23,4", 2, std::nullopt, R::Separador},
        {"1,5e3", 2, std::nullopt, R::Separador},    {"1234.567", 2, std::nullopt, R::Separador},
        {"0.500", 2, std::nullopt, R::Separador},    {"12.5.3", 2, std::nullopt, R::Separador},
        {"1,2,3", 2, std::nullopt, R::Separador},    {"1 000", 2, std::nullopt, R::Separador},
        {"-999.999.999.999,99", 2, std::nullopt, R::Limite}, {"10000000000", 2, std::nullopt, R::Limite},
        {"9999999999,995", 2, std::nullopt, R::Limite}, {"10.000.000.000", 0, std::nullopt, R::Limite},
        // Three and four decimals: today's keypad comma.
        {"150.000", 3, 150, R::Ninguno},             {"12.000", 3, 12, R::Ninguno},
        {"1.234.567", 3, 1234.567, R::Ninguno},      {"150.000,01", 3, 150000.01, R::Ninguno},
        {"1.000.000.01", 3, 1000000.01, R::Ninguno}, {" 1.234,5 ", 2, 1234.5, R::Ninguno},
        {"\t12.5\n", 4, 12.5, R::Ninguno},
        // A comma typed is the decimal comma in every box.
        {"1,234.56", 3, std::nullopt, R::Separador}, {"1,000,5", 4, std::nullopt, R::Separador},
        {"12.5", 4, 12.5, R::Ninguno},               {"1.2345", 4, 1.2345, R::Ninguno},
        {"9.999.999.999,999", 3, 9999999999.999, R::Ninguno},
        {"1.23,4", 3, std::nullopt, R::Separador},   {"1,5e3", 3, std::nullopt, R::Separador},
        {"10000000000", 3, std::nullopt, R::Limite},
    };
    for (const Caso &c : casos) {
        const TeclaImporte t = teclea_importe(QString::fromUtf8(c.teclas), c.decimales);
        EXPECT_EQ(t.rechazo, c.rechazo) << c.teclas << " " << c.decimales;
        // A refused entry is judged by its reason alone; its text is not read.
        if (t.rechazo == R::Ninguno) {
            EXPECT_EQ(importe_de(t.texto, c.decimales), c.valor) << c.teclas << " " << c.decimales << " " << t.texto.toStdString();
        }
    }
    // The text of the box as it is typed: the point stays a comma until three digits follow it.
    EXPECT_EQ(teclea_importe(QStringLiteral("150.00"), 2).texto, "150,00");
    EXPECT_EQ(teclea_importe(QStringLiteral("150.000"), 2).texto, "150.000");
    EXPECT_EQ(teclea_importe(QStringLiteral("150.000"), 3).texto, "150,000");
    // Read as text, not typed: the same rule, and no exponent at all.
    EXPECT_EQ(importe_de(QStringLiteral("1.000.5"), 2), 1000.5);
    // numero_de reads "2,5E+3" as 2500; an amount takes no exponent, whether or not decimals are
    // given.
    EXPECT_EQ(importe_de(QStringLiteral("1,5e3"), 2), std::nullopt);
    EXPECT_EQ(importe_de(QStringLiteral("1,5e3")), std::nullopt);
    EXPECT_EQ(importe_de(QStringLiteral("99.999.999.999"), 2), std::nullopt);
}

// A key typed into, or a deletion from, a figure the box wrote: its points are thousands points, so
// the figure shown is the one it reads, its digits grouped by three again.
TEST_F(Formatos, AnEditedFigureKeepsItsThousandsPointsAsThousands)
{
    // punto is the index of the separator the user typed, or -1 when there is none and the points
    // in the text are the box's.
    struct Caso { const char *texto; qsizetype punto; const char *agrupado; qsizetype punto_despues; };
    // Without a typed separator the points are taken out and the digits grouped again: "1.0000"
    // becomes "10.000". Leading zeros go, so "01.000" is "1.000" and ".000" is "0". A figure that
    // had no points gets none, as "1234" shows. The typed separator is kept: in "1.0000.12" the
    // point at 6 is still at 6 after the regrouping.
    const Caso agrupados[] = {
        {"1.0000", -1, "10.000", -1},        {"1.00", -1, "100", -1},
        {"1.00,00", -1, "100,00", -1},       {"-1.0000,5", -1, "-10.000,5", -1},
        {"12.34.567", -1, "1.234.567", -1},  {".000", -1, "0", -1},
        {"01.000", -1, "1.000", -1},         {"1.0000,", 6, "10.000,", 6},
        {"1.000.12", 5, "1.000.12", 5},      {"1.0000.12", 6, "10.000.12", 6},
        {"1234", -1, "1234", -1},            {"1,234", 1, "1,234", 1},
    };
    for (const Caso &c : agrupados) {
        // agrupa_miles takes the index by reference and may write to it, so it works on a copy of
        // the const row.
        qsizetype punto = c.punto;
        EXPECT_EQ(agrupa_miles(QString::fromUtf8(c.texto), punto), QString::fromUtf8(c.agrupado)) << c.texto;
        EXPECT_EQ(punto, c.punto_despues) << c.texto;
    }
    // A key into the box's own text (no point typed), as the box puts it in.
    struct Tecla { const char *antes; qsizetype posicion; char tecla; int decimales; const char *despues; double valor; };
    // The key goes in at the given index and the rest is grouped again: '5' at 3 in "1.000,00"
    // makes "1.0500,00", then "10.500,00". A point typed at 3 in "1.000" makes "1.0.00"; the box's
    // own point is dropped and the typed one becomes the comma of "10,00". At three decimals the
    // point in "1.000" still means thousands, since the box wrote it, so a 5 at the end gives
    // 10005.
    const Tecla teclas[] = {
        {"1.000", 5, '0', 2, "10.000", 10000},         {"1.000,00", 3, '5', 2, "10.500,00", 10500},
        {"1.000,00", 5, '0', 2, "10.000,00", 10000},   {"1.000", 3, '.', 2, "10,00", 10},
        {"1.000,000", 5, '0', 3, "10.000,000", 10000}, {"1.000", 5, '5', 3, "10.005", 10005},
        {"1.000", 0, '2', 2, "21.000", 21000},
    };
    for (const Tecla &c : teclas) {
        const TeclaImporte r = teclea_en_importe(QString::fromUtf8(c.antes), c.posicion, QLatin1Char(c.tecla), -1, c.decimales);
        EXPECT_EQ(r.rechazo, RechazoImporte::Ninguno) << c.antes << " " << c.tecla;
        EXPECT_EQ(r.texto, QString::fromUtf8(c.despues)) << c.antes << " " << c.tecla;
        EXPECT_EQ(importe_de(r.texto, c.decimales), c.valor) << c.antes << " " << c.tecla;
    }
    // A second separator after the comma the box wrote is refused, whatever the digits after it.
    EXPECT_EQ(teclea_en_importe(QStringLiteral("1,234"), 5, QLatin1Char('.'), -1, 3).rechazo, RechazoImporte::Separador);
    EXPECT_EQ(teclea_en_importe(QStringLiteral("1.234,567"), 9, QLatin1Char(','), -1, 3).rechazo, RechazoImporte::Separador);
}

TEST_F(Formatos, DatesAreReadDayFirst)
{
    struct Case { const char *texto; QDate fecha; };
    // Two-digit years fall in either century, 15 in 2015 and 99 in 1999. Four digits in front are
    // read as the year, and a time after the date is dropped.
    const Case cases[] = {
        {"", QDate(1899, 12, 30)},
        {"15-03-2015", QDate(2015, 3, 15)},
        {"1-3-15", QDate(2015, 3, 1)},
        {"15/03/2015", QDate(2015, 3, 15)},
        {"01-02-99", QDate(1999, 2, 1)},
        {"29-02-2016", QDate(2016, 2, 29)},
        {"15-03-2015 10:30", QDate(2015, 3, 15)},
        {"2015-03-15", QDate(2015, 3, 15)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(a_fecha(QString::fromUtf8(c.texto)), c.fecha) << c.texto;
    EXPECT_EQ(a_fecha(QStringLiteral("15-03")), QDate(QDate::currentDate().year(), 3, 15));
}

TEST_F(Formatos, FechaSqlIsTheDateToBind)
{
    EXPECT_EQ(fecha_sql(QStringLiteral("15-03-2015")), QDate(2015, 3, 15));

    // Bound as a parameter, it matches the stored date, whatever the date text holds.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // base is declared after carpeta and so destroyed first: it lets go of the file before the
    // folder is removed.
    auto base = db::Database::open(carpeta.filePath(QStringLiteral("fechas.mdb")), db::OpenMode::Create);
    db::TableDef t;
    t.name = QStringLiteral("Fechas");
    t.fields = {db::long_(QStringLiteral("Id")), db::dateTime(QStringLiteral("Fecha"))};
    t.indexes = {{QStringLiteral("Id"), {QStringLiteral("Id")}, true, true}};
    base->createTable(t);
    base->execute(QStringLiteral("INSERT INTO \"Fechas\" (\"Id\", \"Fecha\") VALUES (1, ?), (2, ?)"),
                  {QDate(2015, 3, 15), QDate(2015, 3, 16)});
    const QVariant n = base->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Fechas\" WHERE \"Fecha\" <= ?"),
                                    {fecha_sql(QStringLiteral("15-03-2015"))});
    EXPECT_EQ(n.toInt(), 1);
}

TEST_F(Formatos, LeapYearsAndMonthDays)
{
    EXPECT_TRUE(es_bisiesto(2016));
    EXPECT_TRUE(es_bisiesto(1900));
    EXPECT_TRUE(es_bisiesto(2100));
    EXPECT_FALSE(es_bisiesto(2015));
    struct Case { int mes, anio, dias; };
    // Months 13 and 0 do not exist and give 30 days instead of an error. February depends on the
    // year: 28 days in 2015, 29 in 2016.
    const Case cases[] = {{1, 2015, 31}, {4, 2015, 30}, {2, 2015, 28}, {2, 2016, 29},
                          {2, 1900, 29}, {13, 2015, 30}, {0, 2015, 30}, {12, 2015, 31}};
    for (const auto &c : cases)
        EXPECT_EQ(dias_mes(c.mes, c.anio), c.dias) << c.mes << "/" << c.anio;
}

TEST_F(Formatos, SmallTextRoutines)
{
    EXPECT_EQ(codigo_antes_guion(QStringLiteral("12 - Factura normal")), 12);
    // Only what lies before the character preceding the dash counts as the code. Here that leaves
    // an empty text, read as 0.
    EXPECT_EQ(codigo_antes_guion(QStringLiteral("1- x")), 0);      // "-" in second place
    EXPECT_THROW(codigo_antes_guion(QStringLiteral("sin guion")), db::Error);
    EXPECT_THROW(codigo_antes_guion(QStringLiteral("- x")), db::Error);

    EXPECT_EQ(s(nombre_sin_extension(QStringLiteral("12. Fotocopiadora"))), "12");
    EXPECT_THROW(nombre_sin_extension(QStringLiteral("sin punto")), db::Error);

    EXPECT_EQ(s(quita_parentesis(QString())), "");
    EXPECT_EQ(s(quita_parentesis(QStringLiteral("Juan Pérez"))), "Juan Pérez");
    EXPECT_EQ(s(quita_parentesis(QStringLiteral("Juan Pérez  (Sevilla)"))), "Juan Pérez");
    EXPECT_EQ(s(quita_parentesis(QStringLiteral("Juan Pérez)"))), "");

    EXPECT_EQ(s(quita_saltos_linea(QStringLiteral("a\r\nb\nc\rd"))), "abcd");
    EXPECT_EQ(s(formatea_punto(2.54)), "2.54");
    // The decimal mark is a point and thousands are not grouped, though the separators in use are
    // comma and point.
    EXPECT_EQ(s(formatea_punto(1234.5)), "1234.5");

    EXPECT_EQ(s(nombre_fichero_htm(QStringLiteral("Facturas de Venta"), 1500001)), "factura1500001.htm");
    EXPECT_EQ(s(nombre_fichero_htm(QStringLiteral("Albaranes de Venta"), 42)), "albaran42.htm");
    EXPECT_EQ(s(nombre_fichero_htm(QStringLiteral("Partes de Asistencia"), 7)), "parte7.htm");
    EXPECT_EQ(s(nombre_fichero_htm(QStringLiteral("Ingresos"), 3)), "ingreso3.htm");
    // The name comes from the text up to the first blank, in lower case and singular. A blank in
    // front makes that word empty, so just the number is left.
    EXPECT_EQ(s(nombre_fichero_htm(QStringLiteral(" Facturas"), 3)), "3.htm");
    EXPECT_EQ(s(nombre_fichero_htm(QString(), 5)), "5.htm");
}

TEST_F(Formatos, ColoursByName)
{
    struct Case { const char *nombre; int valor; };
    // Each value is red + green x 256 + blue x 65536, so Aguamarina is 128 x 256 + 128 x 65536 =
    // 8421376. The name must match in case too: "Azul claro" is not "Azul Claro" and gives 0, the
    // same as Negro, so an unknown name cannot be told from black.
    const Case cases[] = {
        {"Azul", 128 * 65536}, {"Verde", 128 * 256}, {"Aguamarina", 128 * 256 + 128 * 65536},
        {"Rojo", 128}, {"Blanco", 192 + 192 * 256 + 192 * 65536}, {"Azul Claro", 255 * 65536},
        {"Amarillo claro", 255 + 255 * 256}, {"Blanco brillante", 0xFFFFFF}, {"Negro", 0},
        {"Azul claro", 0}, {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(color_por_nombre(QString::fromUtf8(c.nombre)), c.valor) << c.nombre;
}

TEST_F(Formatos, DateFieldIsCheckedAndCompleted)
{
    QWidget ventana;
    // The warning box takes its title from the field's window, checked below.
    ventana.setWindowTitle(QStringLiteral("Facturas de Venta"));
    auto *campo = new QLineEdit(&ventana);

    struct Case { const char *escrito; const char *queda; bool valido; };
    // Six or eight digits without separators are split into day, month and year: "150315" becomes
    // "15-03-2015". A text that fails stays as typed.
    const Case cases[] = {
        {"150315", "15-03-2015", true},
        {"15032015", "15-03-2015", true},
        {"1-3-15", "01-03-2015", true},
        {"30-12-1899", "", true},       // the zero date leaves the field empty
        {"", "", true},
        {"hola", "hola", false},
        {"32-01-2015", "32-01-2015", false},
    };
    for (const auto &c : cases) {
        mensajes_prueba::limpia();
        campo->setText(QString::fromUtf8(c.escrito));
        EXPECT_EQ(valida_fecha(campo), c.valido) << c.escrito;
        EXPECT_EQ(s(campo->text()), c.queda) << c.escrito;
        if (c.valido) {
            EXPECT_TRUE(mensajes_prueba::registro().isEmpty()) << c.escrito;
        } else {
            ASSERT_EQ(mensajes_prueba::registro().size(), 1) << c.escrito;
            EXPECT_EQ(s(mensajes_prueba::ultima().texto), "Fecha incorrecta.");
            EXPECT_EQ(s(mensajes_prueba::ultima().titulo), "Facturas de Venta");
            EXPECT_EQ(mensajes_prueba::ultima().icono, Icono::Informacion);
        }
    }
}

TEST_F(Formatos, IntegerTypesAndTexts)
{
    // quint8 is an unsigned char; it has to come out as a number and not as the character of code
    // 7.
    EXPECT_EQ(s(formatea(quint8(7), 2)), "7");
    EXPECT_EQ(s(formatea(qint64(-12), 2)), "-12");
    EXPECT_EQ(s(formatea(long(28001), 99)), "28001");
    EXPECT_EQ(s(formatea(42u)), "42");
    // A literal is a pointer, which C++ would rather convert to bool than to QString; the result
    // would then be "Si".
    EXPECT_EQ(s(formatea("texto")), "texto");
    EXPECT_EQ(s(formatea(1.5f, 2)), "1,50");
}

TEST_F(Formatos, NumbersFollowTheSeparatorsInUse)
{
    establece_separadores(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(s(formatea(1234.5, 2)), "1,234.50");
    EXPECT_DOUBLE_EQ(a_doble(QStringLiteral("1,234.5")), 1234.5);
    establece_separadores(QLatin1Char(','), QLatin1Char('.'));
    EXPECT_EQ(s(formatea(1234.5, 2)), "1.234,50");
    EXPECT_TRUE(es_numerico(QStringLiteral(" 12,5 ")));
    EXPECT_FALSE(es_numerico(QStringLiteral("12a")));
    EXPECT_FALSE(es_numerico(QString()));
}
