// Print formats: one row of "Formatos Impresion Documentos" with the items of its three bands in
// "Campos Impresion Documentos", read and written as a whole.
#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace impresion {

// Band names as stored in "Ubicacion".
inline const QString BandaCabecera = QStringLiteral("Cabecera");
inline const QString BandaDetalle = QStringLiteral("Detalle");
inline const QString BandaPie = QStringLiteral("Pie");

// Item kinds that are not field names.
inline const QString TextoFijo = QStringLiteral("Texto Fijo");
inline const QString ItemLinea = QStringLiteral("Línea");
inline const QString ItemCuadro = QStringLiteral("Cuadro");
inline const QString ItemCuadroSombreado = QStringLiteral("Cuadro Sombreado");

// One placed item. Positions are centimetres on page formats, column and row on ticket formats.
struct ElementoFormato {
    qint32 linea = 0;            // order within the band, from 1 (gaps allowed)
    QString campo, texto;
    float horizontal = 0, vertical = 0;
    bool vertical_vacio = false; // "Vertical" holds no value
    QString alineacion;
    QString fuente;
    float tamano = 0;            // points, as stored
    bool negrita = false, cursiva = false, subrayado = false;
    float fin_horizontal = 0, fin_vertical = 0;
    QString color;
    bool derecha() const { return alineacion == QLatin1String("Derecha"); }
    bool operator==(const ElementoFormato &) const = default;
};

struct FormatoImpresion {
    qint32 codigo = 0;
    QString descripcion, fichero;
    float ancho = 0, alto = 0, alto_cabecera = 0, alto_pie = 0;
    QString archivo_imagen;
    float horizontal_imagen = 0, vertical_imagen = 0;
    bool pagina_predeterminada = false, ticket = false, detalle = false;
    bool sin_cabecera = false;   // an expanded delivery note has no title row (the designer does not write it)
    qint32 longitud_descripcion = 16;
    std::vector<ElementoFormato> cabecera, detalle_items, pie;

    std::vector<ElementoFormato> &banda(const QString &ubicacion);
    const std::vector<ElementoFormato> &banda(const QString &ubicacion) const;
    bool operator==(const FormatoImpresion &) const = default;
};

// The twenty document types, in the designer's order; the first twelve have lines.
const QStringList &tipos_formato();
// True for the twelve document types with a header and lines ("Facturas de Venta", ...).
bool es_tipo_documento(const QString &fichero);
// The table a format's record comes from: "Cabecera " + type, or the treasury table itself.
QString tabla_registro(const QString &fichero);

// The format with that code; nullopt when there is none. Throws db::Error when the tables fail.
std::optional<FormatoImpresion> lee_formato(db::Database &base, qint32 codigo);
// Writes the format row (added when new) and replaces the items of its three bands, in one
// transaction: a failure leaves the tables as they were. Items with an empty "Campo" are not
// written; texts are cut to their column widths. Throws db::Error.
void guarda_formato(db::Database &base, const FormatoImpresion &f);
// The designer's save, checked against other workstations in the same transaction. leido empty:
// a new format, refused with db::ErrDuplicateKey "Este código ya existe." when its code is taken.
// Otherwise the format as it was read (lee_formato): refused with db::ErrRecordChanged when it was
// changed or deleted since. A refused save writes nothing.
void guarda_formato(db::Database &base, const FormatoImpresion &f, const std::optional<FormatoImpresion> &leido);
// Deletes a format with its items, in one transaction.
void borra_formato(db::Database &base, qint32 codigo);
bool existe_formato(db::Database &base, qint32 codigo);
// The code a new format is offered: one past the highest stored, 1 for the first.
qint64 siguiente_codigo_formato(db::Database &base);

// The formats of a document type in code order, as print menus show them: "code - description".
struct EntradaFormato {
    qint32 codigo = 0;
    QString descripcion;
    QString texto() const { return QString::number(codigo) + QStringLiteral(" - ") + descripcion; }
};
std::vector<EntradaFormato> formatos_de_tipo(db::Database &base, const QString &fichero);

// The room a format's items may take. A page format's paper is its "Ancho" by "Alto" in cm, or the
// printer's own when it keeps that (any size up to MaximoPapelCm); a ticket row has at most
// MaximoColumnasTicket columns and a ticket band at most MaximoFilasTicket rows.
constexpr double MaximoPapelCm = 500;
constexpr int MaximoColumnasTicket = 255;
constexpr int MaximoFilasTicket = 255;

// The first position or size of a format that falls outside its paper or ticket, with the message
// that names it ("Cabecera, línea 3 (Numero): Vertical fuera del papel (de 0 a 29,7).").
struct FueraDeLimites {
    QString texto;
    int banda = -1;      // 0 to 2 for an item (its grid), -1 for a header box
    qint32 linea = 0;    // the item's "Linea"
    int columna = 0;     // the item's grid column, or the header box (bdCampo index)
};
std::optional<FueraDeLimites> fuera_de_limites(const FormatoImpresion &f);
// A format whose "Fichero" is none of tipos_formato() cannot be printed: the sentence that says
// so ("El formato 7 no se puede imprimir. «Facturas de Vent» no es un tipo de documento ni una
// tabla de tesorería."); nullopt when it is one of them.
std::optional<QString> fichero_desconocido(const FormatoImpresion &f);

// Nearest whole number, halves to the even one.
int redondeo_par(double v);
// A figure as formatea writes it: digits with their thousands dots, a decimal comma, a sign.
bool es_cifra(const QString &texto);
// Rows a ticket band needs: the highest "Vertical" of its items (rounded), at least 1.
int maximo_vertical(const std::vector<ElementoFormato> &items);

} // namespace impresion
