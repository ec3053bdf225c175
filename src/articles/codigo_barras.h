// Code 39 barcodes of article references: the encoder (text to narrow and wide bars and spaces)
// and its painter onto a rectangle, for the barcode box of the article window.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

namespace articulos {

// The pattern text of a character code (0 to 90 of the Windows ANSI code page): the five bar widths,
// "1" narrow and "2" wide, with a blank where a wide space separates two bars. Codes 1 and 2 hold
// the start/stop character "1 1221"; a code without a pattern ("#", "@", "*", ...) gives "".
QString patron_code39(int codigo);

// One element of a drawn symbol: a bar or a space, so many modules wide.
struct ElementoBarras {
    bool barra = false;
    int modulos = 1;
    bool operator==(const ElementoBarras &) const = default;
};

// The symbol of a text: start character, the text in capitals, stop character. Each character
// starts with the narrow space that parts it from the one before. Characters outside the Code 39
// set are left out without a gap; there is no check character.
std::vector<ElementoBarras> simbolo_code39(const QString &texto);
// The symbol written as modules: "1" bar, "0" space.
QString modulos_code39(const QString &texto);

// Module width for a box of that inner height: height / 40 rounded half to even, at least 1.
int modulo_barras(int altura);

// Light grey of the spaces.
inline const QColor ColorEspacioBarras(192, 192, 192);

// Draws the symbol from the left edge of rect over its full height; a symbol wider than rect is
// cut at its right edge. The part of rect not drawn is left as it is.
void dibuja_codigo_barras(QPainter &p, const QRect &rect, const QString &texto);
// The symbol on an image of that size, whose background is fondo.
QImage imagen_codigo_barras(const QSize &tamano, const QString &texto, const QColor &fondo = Qt::white);

} // namespace articulos
