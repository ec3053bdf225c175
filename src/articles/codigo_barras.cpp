// Code 39 encoding of article references and its drawing.
#include "articles/codigo_barras.h"

#include <QPainter>

#include <cmath>

namespace articulos {

namespace {

// The standard table: bar, space, bar, ... (nine elements), 1 for a wide element.
struct FilaCode39 {
    char caracter;
    const char *elementos;
};

constexpr FilaCode39 TablaCode39[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'$', "010101000"},
    {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
};
constexpr const char *StartStop = "010010100";

// Nine elements to the pattern text: bar widths, a blank after a bar followed by a wide space.
QString patron_de(const char *e)
{
    QString r;
    for (int i = 0; i < 9; i += 2) {
        r += e[i] == '1' ? QLatin1Char('2') : QLatin1Char('1');
        if (i + 1 < 9 && e[i + 1] == '1')
            r += QLatin1Char(' ');
    }
    return r;
}

// The ANSI code of a character; characters outside Latin-1 read above 90.
int codigo_ansi(QChar c)
{
    const ushort u = c.unicode();
    return u <= 0xFF ? int(u) : 0x100;
}

} // namespace

QString patron_code39(int codigo)
{
    if (codigo == 1 || codigo == 2)
        return patron_de(StartStop);
    for (const FilaCode39 &f : TablaCode39)
        if (int(uchar(f.caracter)) == codigo)
            return patron_de(f.elementos);
    return {};
}

std::vector<ElementoBarras> simbolo_code39(const QString &texto)
{
    const QString todo = QChar(1) + texto + QChar(2);
    std::vector<ElementoBarras> r;
    for (QChar c : todo) {
        // Only a to z have capitals in the set; any other letter is outside it, and a capital
        // written as two letters ("ß") must not become two characters.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
        int codigo = codigo_ansi(c);
        if (codigo > 90)
            codigo = 0;
        for (QChar p : patron_code39(codigo)) {
            if (p == QLatin1Char('1') || p == QLatin1Char('2')) {
                r.push_back({false, 1});
                r.push_back({true, p == QLatin1Char('2') ? 2 : 1});
            } else if (p == QLatin1Char(' ')) {
                r.push_back({false, 1});
            }
        }
    }
    return r;
}

QString modulos_code39(const QString &texto)
{
    QString r;
    for (const ElementoBarras &e : simbolo_code39(texto))
        r += QString(e.modulos, e.barra ? QLatin1Char('1') : QLatin1Char('0'));
    return r;
}

int modulo_barras(int altura)
{
    const int m = int(std::nearbyint(double(altura) / 40.0));   // the default rounding is half to even
    return m < 1 ? 1 : m;
}

void dibuja_codigo_barras(QPainter &p, const QRect &rect, const QString &texto)
{
    const int m = modulo_barras(rect.height());
    p.save();
    p.setClipRect(rect);
    int x = rect.left();
    for (const ElementoBarras &e : simbolo_code39(texto)) {
        if (x > rect.right())
            break;
        const int ancho = e.modulos * m;
        p.fillRect(QRect(x, rect.top(), ancho, rect.height()), e.barra ? QColor(Qt::black) : ColorEspacioBarras);
        x += ancho;
    }
    p.restore();
}

QImage imagen_codigo_barras(const QSize &tamano, const QString &texto, const QColor &fondo)
{
    QImage img(tamano, QImage::Format_RGB32);
    img.fill(fondo);
    QPainter p(&img);
    dibuja_codigo_barras(p, QRect(QPoint(0, 0), tamano), texto);
    p.end();
    return img;
}

} // namespace articulos
