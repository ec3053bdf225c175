// Label sheets: the sheet settings of section "Etiquetas", the grid and the cursor of the print
// runs, the sheet on the application's printer drawn in twips, the party, free-text and article
// labels, and the barcodes they draw (Code 39, and EAN-13 with its check digit).
#pragma once

#include <QString>
#include <QPair>
#include <QStringList>

#include <functional>
#include <memory>

class QPainter;

namespace informes {

// Twips per millimetre, as the labels convert their settings.
inline constexpr double TwipsPorMm = 56.7;

// The geometry and font of a label, in millimetres and points.
struct HojaEtiquetas {
    double margen_superior = 9, margen_izquierdo = 0;        // of the page
    double ancho = 70, alto = 35;                              // of a cell, also the step between cells
    double margen_eti_superior = 1, margen_eti_izquierdo = 1, margen_eti_inferior = 1;
    QString fuente = QStringLiteral("Arial");
    int tamano = 10;
    bool negrita = false, cursiva = false, subrayado = false;
};

// The settings as the label engines read them at every label. cero_es_medida: a stored 0 margin is
// a length of zero (article labels); otherwise a 0 takes the default, as an empty text does. A label's
// width or height of 0 always takes the default (70 and 35).
HojaEtiquetas lee_hoja_etiquetas(bool cero_es_medida);

// Labels across and down a sheet, from the page and label sizes (a 0 takes the default). A count
// beyond the 16-bit range is an overflow error.
qint16 etiquetas_por_fila();
qint16 etiquetas_por_columna();

// The cell of the next label: column first, then row, then page.
struct CursorEtiquetas {
    qint16 fila = 1, columna = 1;
    qint16 por_fila = 0, por_columna = 0;
    // Moves on after a label; true when the sheet is full and a new page is due.
    bool avanza();
};

// The print document of a label run on the application's printer (or the tests' PDF), drawn in
// twips from the printable area's corner. The document starts with its first label; a page break
// is taken only when another label follows, so a full last sheet leaves no blank one behind.
class PliegoEtiquetas {
public:
    PliegoEtiquetas();
    ~PliegoEtiquetas();
    PliegoEtiquetas(const PliegoEtiquetas &) = delete;
    PliegoEtiquetas &operator=(const PliegoEtiquetas &) = delete;

    QPainter &pintor();        // the page of the next label
    void nueva_pagina();
    void termina();            // ends the document (nothing when no label was drawn)
    int paginas() const { return m_paginas; }

private:
    std::unique_ptr<QPainter> m_pintor;
    bool m_pendiente = false;
    int m_paginas = 0;
};

// veces labels drawn by dibuja (painter, row, column) from the cursor on, a new page each time the
// sheet fills; a label that fails with a database error is passed over. Answers the labels drawn.
int imprime_etiquetas(PliegoEtiquetas &pliego, CursorEtiquetas &c, int veces,
                      const std::function<void(QPainter &, int fila, int columna)> &dibuja);

// One line of a label: texts at offsets (twips) from the left edge of the label's contents.
struct LineaEtiqueta {
    QList<QPair<double, QString>> textos;
};

// Sets the label font on the painter and answers the line height in twips.
double pon_fuente_etiqueta(QPainter &p, const HojaEtiquetas &hoja);
// Prints lines from y down while they fit above ylim (a line fits when y + H < ylim); the next
// line starts H + Int(H / 5) lower. probar_primera: the first line is tested as well. Lines are
// printed whole, never wrapped or cut. Answers the lines printed.
int imprime_lineas(QPainter &p, double x, double y, double ylim, double H, const QList<LineaEtiqueta> &lineas,
                   bool probar_primera);

// The lines of a party's address label: name ("Razon Social" for customers and suppliers,
// "Nombre" otherwise), address, postal code in five digits with the town beside it, province.
QList<LineaEtiqueta> lineas_etiqueta_parte(const QString &tabla, const QString &texto, double H);

// One party or free-text label at (fila, columna). tabla "Solo": the four lines as given.
void imprime_etiqueta(QPainter &p, const QString &tabla, const QString &texto, int fila, int columna,
                      const QStringList &lineas_libres);

// EAN-13: the check digit of twelve digits, the thirteen digits of a code (twelve or fewer
// digits are completed with leading zeros and the check digit; thirteen keep their first twelve
// and get the right check digit), empty when the code is not all digits or longer than 13.
int digito_control_ean13(const QString &doce);
QString digitos_ean13(const QString &codigo);
// The 95 modules of the symbol ("1" bar, "0" space), guards included; empty when not encodable.
QString modulos_ean13(const QString &codigo);

// Draws a Code 39 symbol of the code from (x, y), narrow elements 20 twips and wide ones 40,
// alto twips high; answers its width.
double dibuja_code39(QPainter &p, double x, double y, double alto, const QString &codigo);
// Draws the EAN-13 symbol, modules of 20 twips, after a quiet zone of 11 modules; answers its
// width (0 when the code is not encodable).
double dibuja_ean13(QPainter &p, double x, double y, double alto, const QString &codigo);

// The choices of the article labels window that its engine reads at every label.
struct OpcionesEtiquetaArticulo {
    int modelo = 2;                 // 1 to 4
    bool ean13 = true;              // "Codigo Barras EAN 13"; otherwise "Codigo Barras Code 39"
    int tamano = 24;                // the size list's points: the Code 39 height (size x 16.7 twips)
    bool por_proveedor = false;     // codes are supplier references
    QString pvp2 = QStringLiteral("PVP1 con IVA"), pvp3 = QStringLiteral("PVP1 con IVA");
    bool dual = false;              // prices in both currencies
};

// True when the code is thirteen digits whose last is their check digit.
bool es_ean13(const QString &codigo);
// What an EAN-13 label encodes so that the till reads it back as its article: the code itself
// when it is a whole EAN-13, else the first EAN-13 listed as the article's barcode; empty when
// neither is (the label then carries the Code 39 of the code).
QString ean13_etiqueta(const QString &codigo, const QStringList &barras_listadas);

// The description and price text of an article label, and the article's listed barcodes.
struct DatosEtiquetaArticulo {
    QString descripcion, precio;
    QStringList barras;
};
DatosEtiquetaArticulo datos_etiqueta_articulo(const OpcionesEtiquetaArticulo &o, const QString &codigo);

// One article label at (fila, columna): the barcode (models 1 and 2), "Ref: ", the description
// and, in models 2 and 3, "PVP: " with the price. An EAN-13 label encodes ean13_etiqueta, or
// the Code 39 of the code when that is empty.
void imprime_etiqueta_articulo(QPainter &p, const OpcionesEtiquetaArticulo &o, const QString &codigo, int fila,
                               int columna);

// The range run of a party table: every record with its key from desde to hasta, copias labels
// each from the cursor on. Answers the labels printed.
int imprime_rango_etiquetas(const QString &tabla, double desde, double hasta, int copias, int fila, int columna);
// The free-text run: copias copies of the four lines.
int imprime_etiquetas_texto(const QStringList &lineas, int copias, int fila, int columna);

} // namespace informes
