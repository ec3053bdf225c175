// Value formatting and tolerant conversions: what the windows show and how typed text is read.
// Numbers use a decimal comma and a thousands point.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <type_traits>

namespace servicios {

// Separators of numbers: "," and "." unless the shell sets others (the user asked to keep the
// workstation's own).
void establece_separadores(QChar decimal, QChar miles);
QChar separador_decimal();
QChar separador_miles();

// Format kinds of formatea.
enum TipoFormato : int {
    FormatoPesetas = 1,
    FormatoEuros = 2,
    FormatoCantidades = 3,
    FormatoDescuento = 4,
    FormatoTotal = 5,
    FormatoRelacion = 9,       // currency rate: two to six decimals
    FormatoCodigoPostal = 99,  // integers: five digits, zeros in front
};

// The text shown for a stored value. Null: ""; text unchanged; bool "Si"/"No"; dates "dd-mm-yyyy"
// ("" for the zero date); integers plain digits (kind 99: five digits); reals by the amount rules,
// with the decimals of kind 1 to 5 from the global state. No kind: a whole real is grouped with
// no decimals, one with a fraction is written in its general form.
QString formatea(const QVariant &valor, std::optional<int> tipo = std::nullopt);
QString formatea(const char *valor, std::optional<int> tipo = std::nullopt);
QString formatea_entero(qint64 valor, std::optional<int> tipo = std::nullopt);
// Any integer type (Byte, Integer, Long) is written as an integer.
template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
QString formatea(T valor, std::optional<int> tipo = std::nullopt)
{
    return formatea_entero(qint64(valor), tipo);
}

// Fixed decimals, halves away from zero, grouped ("###,###,###,##0.00" for 2). simple: the value
// is a single, taken at its own precision.
QString formatea_decimales(double valor, int decimales, bool simple = false);

// True when the text reads as a number (the converters give its value, not the 0 of bad text).
bool es_numerico(const QString &texto);

// A typed amount as every box reads it: blanks around, a sign, the thousands separator in the
// integer part, the decimal separator, an exponent ("1.234,5" is 1234,5 and "1.1" is 11 with the
// program's separators). nullopt for the empty text and any other text.
std::optional<double> numero_de(const QString &texto);

// A typed amount read whole: points that group the integer digits by three (1-3 digits, then
// groups of three) are the thousands points, before the decimal comma or in a figure without one
// ("1.000.000,01", "150.000"); a single point in no such place, with no comma, is the decimal comma
// of the keypad ("12.5"); any other point makes the text no amount. Without points, as numero_de
// but with no exponent. nullopt for what is no amount whole.
std::optional<double> importe_de(const QString &texto);
// An amount typed into a box of a currency of decimales decimals, read whole and within the limit of
// money (limite_importe). With 0 to 2 decimals a point that exactly three digits follow is a
// thousands point, and the points before it must group the digits by three ("150.000", "1.234.567"
// and "1.234.56" read 150.000, 1.234.567 and 1.234,56; "0.500" and "1234.567" are no amount); a last
// point that three digits do not follow is the keypad's comma ("12.5", "1.50"). With more decimals
// as importe_de. nullopt for what is no amount whole.
std::optional<double> importe_de(const QString &texto, int decimales);
// The largest amount of a currency of decimales decimals: 9.999.999.999 and as many nines.
double limite_importe(int decimales);

// Why an amount box refuses a key: a separator or character the figure cannot take, or a figure
// past the limit of money.
enum class RechazoImporte { Ninguno, Separador, Limite };
// An amount box's text; punto: where a separator typed as a point stands in it (-1: none).
struct TeclaImporte {
    QString texto;
    qsizetype punto = -1;
    RechazoImporte rechazo = RechazoImporte::Ninguno;
};
// A key ("0"-"9", "-", "," or ".") typed at posicion of queda (an amount box's text less its
// selection), punto as in TeclaImporte: the box's new text, or why the key is refused. A point goes
// in as the keypad's decimal comma, a comma as itself. With 0 to 2 decimals the one comma a box
// holds cannot be followed by another separator, and the comma typed as a point shows as the
// thousands point it is while exactly three digits follow it (con_punto_tecleado); what is typed
// must still lead to an amount of importe_de. With 3 or 4 decimals a second separator goes in as
// con_coma_tecleada puts it only where the comma the box holds was typed as a point (punto); a comma
// typed or written as a comma is the decimal comma, so "1,234." is refused. Every other point of the
// box is a thousands point, grouped again as agrupa_miles groups it. Any key that takes the figure
// past the limit is refused.
TeclaImporte teclea_en_importe(QString queda, qsizetype posicion, QChar tecla, qsizetype punto, int decimales);
// The separator at punto, typed as a point, as it stands with what follows it: with 0 to 2 decimals
// the thousands point when it is the last separator and exactly three digits follow it, else the
// decimal comma.
QString con_punto_tecleado(QString texto, qsizetype punto, int decimales);
// The thousands points of an amount box's text grouping its integer digits by three again after an
// edit: every point before the decimal comma is one, but the separator typed as a point at punto
// (so a figure the box wrote keeps its points as thousands: "1.0000" is 10.000 and "1.00,00" 100,00).
// Zeros that lead the groups go; punto follows its separator.
QString agrupa_miles(QString texto, qsizetype &punto);
// The keys of teclas typed one by one into an empty amount box, as a paste goes in (the blanks
// around them left out).
TeclaImporte teclea_importe(const QString &teclas, int decimales);
// A decimal separator typed at the end of a number box that holds texto: the box's new text, or
// nullopt to refuse it. It goes in as the comma; where the box holds a comma already, that comma is
// taken as a thousands point when it groups the three digits after it (so "1.000" typed key by key,
// its point turned into a comma, then ",01" reads 1.000,01), and the key is refused otherwise.
std::optional<QString> con_coma_tecleada(const QString &texto);

// Tolerant converters: numero_de's value; empty or bad text gives 0.
double a_doble(const QString &texto);
float a_simple(const QString &texto);
qint16 a_entero(const QString &texto);     // fractions round half to even; out of range: 0
qint32 a_largo(const QString &texto);      // likewise
// Empty gives 0; bad text or above 255 throws db::Error (type mismatch / overflow).
quint8 a_byte(const QString &texto);
// Day first; a day and month alone take the current year; two-digit years: 00-29 -> 2000s,
// 30-99 -> 1900s. Empty gives the zero date; bad text throws db::Error (type mismatch).
QDate a_fecha(const QString &texto);
// True when a_fecha would read the text (the empty text is not a date).
bool es_fecha(const QString &texto);
// A date typed without separators, as every date box takes it: "150315" and "15032015" read as
// "15-03-15" and "15-03-2015"; any other text is given back as typed.
QString completa_fecha(const QString &texto);

// The zero date (day 0, 30-12-1899): an empty date field.
QDate fecha_cero();
bool es_fecha_cero(const QVariant &v);

// A date for a query: the value to bind as a parameter (never spliced into SQL text).
// Bad text throws like a_fecha.
QDate fecha_sql(const QString &texto);

bool es_bisiesto(int anio);
int dias_mes(int mes, int anio);

// "12 - Name" gives 12. No "-", or "-" first: throws db::Error (invalid argument).
qint32 codigo_antes_guion(const QString &texto);
// The text before its first "."; no "." throws db::Error (invalid argument).
QString nombre_sin_extension(const QString &texto);
QString quita_parentesis(const QString &texto);
QString quita_saltos_linea(const QString &texto);
// formatea without a kind, with its first "," turned into "." (for style sheets).
QString formatea_punto(double valor);
// File name of a document's HTML copy: "factura1500001.htm" and the like.
QString nombre_fichero_htm(const QString &documento, qint32 numero);
// Colour value (red + 256 green + 65536 blue) of a print-format colour name.
qint32 color_por_nombre(const QString &nombre);

} // namespace servicios
