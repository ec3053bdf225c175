// The layout of a printed document: pages of positioned items in centimetres from the top-left
// corner of the printable area. The engine makes it; the page painter (and the HTML copy) write it.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace impresion {

struct ElementoMaqueta {
    enum Clase { Texto, Linea, Cuadro, CuadroSombreado, Imagen } clase = Texto;
    double x = 0, y = 0;        // text: top-left of its line; line: start; box: a corner; image: top-left
    double x2 = 0, y2 = 0;      // line: end; box: opposite corner; image: bottom-right
    QString texto;              // the text, or the image file
    QString fuente;
    double tamano = 0;          // points
    bool negrita = false, cursiva = false, subrayado = false;
    QColor color = Qt::black;
    // A text's item: right-aligned or not, and its "Horizontal" (where it ends or starts).
    bool derecha = false;
    double ancla = 0;
};

struct PaginaMaqueta {
    std::vector<ElementoMaqueta> elementos;
};

struct Maqueta {
    bool pagina_predeterminada = true;   // keep the device's paper
    double ancho = 0, alto = 0;          // paper in cm, when not
    std::vector<PaginaMaqueta> paginas;
};

// The font of an item: family, points, bold, italic, underline (no hinting, so that the widths
// measured are those the page gets).
QFont fuente_elemento(const QString &familia, double tamano, bool negrita, bool cursiva, bool subrayado);
// Printed width and line height of a text in a font, in centimetres.
double ancho_texto_cm(const QString &texto, const QFont &fuente);
// The measure of a font, made once for many texts of it (ancho_texto_cm draws on it).
QFontMetricsF metricas_medida(const QFont &fuente);
double ancho_texto_cm(const QString &texto, const QFontMetricsF &metricas);
double alto_linea_cm(const QFont &fuente);

// Paints the layout on a paged device (a printer or a PDF writer), one page after another,
// setting the paper first when the layout names one. False when the device could not start.
bool pinta_maqueta(const Maqueta &m, QPagedPaintDevice &dispositivo);
// The same onto a painter already begun on the device (the printer's job is the caller's).
void pinta_maqueta(const Maqueta &m, QPagedPaintDevice &dispositivo, QPainter &p);
// The layout as a PDF file: the paper of the layout, or A4 when it keeps the device's own.
bool escribe_pdf(const Maqueta &m, const QString &ruta);

} // namespace impresion
