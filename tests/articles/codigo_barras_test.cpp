// The Code 39 encoder against the standard's table, and its drawing onto an image.
#include "articles/codigo_barras.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace articulos;

namespace {

// Modules of characters as the standard's table gives them (1 bar, 0 space), without the gap.
const char *Asterisco = "100101101101";
const char *LetraA = "110101001011";
const char *Digito1 = "110100101011";

// Puts the gap before each character and none after the last, so an empty reference, two
// asterisks, gives 2 x 13 = 26 modules that begin with a space and end on a bar.
std::string con_hueco(std::initializer_list<const char *> caracteres)
{
    std::string r;
    for (const char *c : caracteres)
        r += std::string("0") + c;
    return r;
}

} // namespace

TEST(CodigoBarras, PatternTextsOfTheTable)
{
    struct Caso { int codigo; const char *patron; };
    // In a pattern 1 is a narrow bar, 2 a wide bar and a blank a wide space, with narrow spaces
    // left implied: 'A' as "211 12" reads 11 0 1 0 1 00 1 0 11. Codes 1 and 2 both give the
    // asterisk's pattern, while '*' itself gives nothing. 'a' is empty too, because capitals are
    // not made at this level.
    const Caso casos[] = {
        {1, "1 1221"}, {2, "1 1221"}, {'0', "11 221"}, {'A', "211 12"}, {'1', "21 112"},
        {'$', "1 1 1 11"}, {'%', "11 1 1 1"}, {' ', "1 2121"},
        {'#', ""}, {'@', ""}, {'*', ""}, {',', ""}, {'a', ""}, {0, ""}, {91, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(patron_code39(c.codigo).toStdString(), c.patron) << c.codigo;
}

TEST(CodigoBarras, KnownReferenceMatchesTheStandardModules)
{
    EXPECT_EQ(modulos_code39(QStringLiteral("A1")).toStdString(), con_hueco({Asterisco, LetraA, Digito1, Asterisco}));
    // Four characters of 13 modules each: start, A, 1 and stop.
    EXPECT_EQ(modulos_code39(QStringLiteral("A1")).size(), 52);
    // W and Z from the table: wide bars and wide spaces in other places.
    EXPECT_EQ(modulos_code39(QStringLiteral("WZ")).toStdString(), con_hueco({Asterisco, "110011010101", "100110110101", Asterisco}));
}

TEST(CodigoBarras, EveryCharacterTakesThirteenModulesWithThreeWideElements)
{
    const QString juego = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    for (QChar c : juego) {
        const auto s = simbolo_code39(QString(c));
        // The bound is written as i + 11 < size because size is unsigned: a subtraction would wrap
        // round on a symbol shorter than eleven elements.
        int modulos = 0, anchos = 0, barras = 0;
        // Skip the start character's eleven elements and the stop character's.
        for (size_t i = 11; i + 11 < s.size(); ++i) {
            modulos += s[i].modulos;
            barras += s[i].barra;
        }
        // Wide elements are counted in the pattern, where a wide bar is '2' and a wide space is a
        // blank.
        for (QChar p : patron_code39(c.unicode()))
            anchos += p == QLatin1Char('2') || p == QLatin1Char(' ');
        // Five bars and four spaces, three of them wide: 6 x 1 + 3 x 2 = 12 modules, and the gap
        // makes 13.
        EXPECT_EQ(modulos, 13) << QString(c).toStdString();
        EXPECT_EQ(barras, 5) << QString(c).toStdString();
        EXPECT_EQ(anchos, 3) << QString(c).toStdString();
    }
}

TEST(CodigoBarras, LowerCaseDrawsAsCapitals)
{
    EXPECT_EQ(modulos_code39(QStringLiteral("ab-12")), modulos_code39(QStringLiteral("AB-12")));
}

TEST(CodigoBarras, CharactersOutsideTheSetLeaveNoGap)
{
    const QString a1 = modulos_code39(QStringLiteral("A1"));
    // The last two entries matter most: the Unicode capitals of the sharp s and of the fi ligature
    // are SS and FI, letters of the set. They must be dropped like the others, not turned into two
    // bars patterns each.
    for (const QString &t : {QStringLiteral("A#1"), QStringLiteral("A@1"), QStringLiteral("A*1"), QStringLiteral("A,_1"),
                             QString::fromUtf8("AÑ1"), QString::fromUtf8("Aé1"), QString::fromUtf8("A€1"), QString::fromUtf8("Aß1"), QString::fromUtf8("Aﬁ1")})
        EXPECT_EQ(modulos_code39(t), a1) << t.toStdString();
}

TEST(CodigoBarras, LengthsOfEmptyAndLongestReferences)
{
    EXPECT_EQ(modulos_code39(QString()).toStdString(), con_hueco({Asterisco, Asterisco}));
    // Thirteen characters plus start and stop: 15 x 13 = 195.
    EXPECT_EQ(modulos_code39(QStringLiteral("1234567890ABC")).size(), 195);
}

TEST(CodigoBarras, ModuleFromTheBoxHeight)
{
    struct Caso { int altura, modulo; };
    // The expected values agree with height / 40 rounded half to even and never below 1: 60 gives
    // 1.5 and so 2, 100 gives 2.5 and still 2, 101 gives 3, 140 gives 3.5 and so 4.
    const Caso casos[] = {{0, 1}, {20, 1}, {31, 1}, {59, 1}, {60, 2}, {100, 2}, {101, 3}, {140, 4}};
    for (const Caso &c : casos)
        EXPECT_EQ(modulo_barras(c.altura), c.modulo) << c.altura;
}

namespace {

// The image's columns on its first row as modules: 1 black, 0 grey, '.' untouched background.
std::string columnas(const QImage &img, int modulo)
{
    std::string r;
    // Looks only at the first pixel column of each module, so modulo must be the width the symbol
    // was drawn with.
    for (int x = 0; x < img.width(); x += modulo) {
        const QColor c = img.pixelColor(x, 0);
        r += c == QColor(Qt::black) ? '1' : c == ColorEspacioBarras ? '0' : '.';
        // Every row of a column is the same.
        EXPECT_EQ(img.pixelColor(x, img.height() - 1), c) << x;
    }
    return r;
}

} // namespace

TEST(CodigoBarras, DrawnFromTheLeftEdgeOverTheFullHeight)
{
    // A height of 31 gives modules one pixel wide; the 52 modules leave 8 of the 60 columns as
    // background, the eight dots.
    const QImage img = imagen_codigo_barras(QSize(60, 31), QStringLiteral("A1"), Qt::white);
    EXPECT_EQ(columnas(img, 1), modulos_code39(QStringLiteral("A1")).toStdString() + "........");
}

TEST(CodigoBarras, WiderModulesInATallerBox)
{
    // A height of 80 gives two-pixel modules: 104 pixels of symbol, then 16 of background, again
    // eight dots when read two by two.
    const QImage img = imagen_codigo_barras(QSize(120, 80), QStringLiteral("A1"), Qt::white);
    EXPECT_EQ(columnas(img, 2), modulos_code39(QStringLiteral("A1")).toStdString() + "........");
    // Columns 2 and 3 are the two halves of the second module, and columnas() reads only the even
    // ones.
    EXPECT_EQ(img.pixelColor(3, 10), img.pixelColor(2, 10));
}

TEST(CodigoBarras, ASymbolWiderThanTheBoxIsCutAtItsEdge)
{
    // The full symbol takes 195 columns; the first 30 must be drawn as they are, neither scaled
    // nor left out.
    const QImage img = imagen_codigo_barras(QSize(30, 20), QStringLiteral("1234567890ABC"), Qt::white);
    EXPECT_EQ(columnas(img, 1), modulos_code39(QStringLiteral("1234567890ABC")).left(30).toStdString());
}
