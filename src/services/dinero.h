// Money figures on the number: rounding to a currency's or a format kind's decimals exactly as
// formatea writes the value, the decimals of each format kind, the change between pesetas and
// euros, an amount taken to the main currency, and an amount written in the other currency.
#pragma once

#include "platform/db/importe.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <type_traits>

namespace servicios {

// The decimals of the format kinds 1 to 5 (pesetas, euros, quantities, discounts, totals).
struct DecimalesTipos {
    int decimales_pesetas = 0, decimales_euros = 2, decimales_cantidades = 2, decimales_descuento = 2,
        decimales_total = 2;
};
// The company's, from the global state.
DecimalesTipos decimales_empresa();

// Decimals of a format kind: 1 to 5 from the table, 9 (a rate) six, any other none.
int decimales_tipo(int tipo, const DecimalesTipos &d);
int decimales_tipo(int tipo);

// A value rounded to a number of decimals, halves away from zero on its decimal digits, as formatea
// writes it and the converters read it back: a single at its own precision (its shortest digits),
// a double on its fifteen significant digits. Not finite gives 0; a negative count is taken as 0.
float redondea(float valor, int decimales);
double redondea(double valor, int decimales);
// A single rounded as above, read back as a double (a_doble of the text, not the single of it).
double redondea_a_doble(float valor, int decimales);
// A single as the double of its shortest decimal digits (12.36f gives 12.36), so that the double
// rounds, writes and sums as the single does. Not finite gives 0.
double doble_de_simple(float valor);

// Below this a single holds every cent of an amount; from it on, amounts are worked in double
// precision so that they stay exact to the cent.
inline constexpr double LimiteSimple = 131072.0;
// The limit for an amount of decimales decimals: LimiteSimple up to two, lower where a single no
// longer holds every unit of the last decimal (16.384 at three).
double limite_simple(int decimales);
// The figure is at or beyond that limit.
inline bool alcanza_limite(double valor, int decimales)
{
    return (valor < 0 ? -valor : valor) >= (decimales <= 2 ? LimiteSimple : limite_simple(decimales));
}
// The rule of the limit, written once: f of an amount as its size holds it, its single below the
// limit of decimales, the double itself from it on. f takes either (a generic lambda).
template <class F>
auto segun_limite(double valor, int decimales, F &&f)
{
    return alcanza_limite(valor, decimales) ? f(valor) : f(float(valor));
}
// A single's rounding on the way to a figure stays well inside this share of the limit (more than
// ten thousand roundings), so an exact amount at the limit has its single beyond limit - margin.
inline constexpr double MargenLimite = 1.0 / 1024;
// The figure comes within that margin of the limit, or beyond.
inline bool cerca_del_limite(double valor, int decimales)
{
    return alcanza_limite(valor / (1 - MargenLimite), decimales);
}
// An exact figure reaches the limit when it does as it is shown, rounded to its decimals.
inline bool alcanza_exacto(double valor, int decimales)
{
    return alcanza_limite(valor, decimales) ||
           (cerca_del_limite(valor, decimales) && alcanza_limite(redondea(valor, decimales), decimales));
}

// How a figure worked in single precision is given as a double: as the double of its shortest
// digits (12.36f gives 12.36, what it shows), or as the single's own value.
enum class FormaSimple { Digitos, Valor };
// A figure in that form: a single as forma asks, a double (an exact figure) as it is.
inline double como_doble(float simple, FormaSimple forma)
{
    return forma == FormaSimple::Digitos ? doble_de_simple(simple) : double(simple);
}
inline double como_doble(double exacto, FormaSimple) { return exacto; }

// A value rounded as above, in whole units of its last decimal (cents at two decimals), so that
// sums and splits of rounded amounts are exact; and such units back as a value.
qint64 centimos(double valor, int decimales);
qint64 centimos(float valor, int decimales);
double de_centimos(qint64 unidades, int decimales);
// An amount's units: below the limit of its decimals those of its single, from it on those of
// the double.
qint64 centimos_importe(double valor, int decimales);

// The precision a money formula is worked in (see en_su_precision), and its figures in it.
template <class F>
class Precision {
public:
    using Tipo = F;
    explicit Precision(int decimales) : m_decimales(decimales) {}
    // An amount the formula is worked from: from the limit on, the formula is the double's.
    F operator()(double importe) const
    {
        anota(importe);
        return F(importe);
    }
    // A stored single (a quantity, a rate, a percentage): in double precision, its digits.
    F operator()(float v) const
    {
        if constexpr (std::is_same_v<F, float>)
            return v;
        else
            return doble_de_simple(v);
    }
    // An amount read two ways, as a single and as a double (a stored value rounded each way).
    F operator()(float simple, double doble) const
    {
        anota(doble);
        if constexpr (std::is_same_v<F, float>)
            return simple;
        else
            return doble;
    }
    // A figure that is no amount (a count, a unit), taken to this precision.
    F en(double v) const { return F(v); }
    // A figure of the formula's own that counts as an amount it is worked from.
    F mira(F v) const
    {
        anota(double(v));
        return v;
    }
    bool alcanzado() const { return m_alcanzado; }

private:
    // An amount looked at whole, before it is taken to this precision.
    void anota(double v) const { m_alcanzado = m_alcanzado || alcanza_limite(v, m_decimales); }

    int m_decimales;
    mutable bool m_alcanzado = false;
};

// A money formula written once, formula(p) with p a Precision: worked in single precision and
// given in forma while its result and every amount it is worked from stay below the limit of
// decimales; else (or when exacto) worked again in double precision. A single result within the
// margin below the limit is worked again in double precision too, and the exact figure, rounded
// to decimales, decides whether it reaches the limit.
template <class Formula>
double en_su_precision(int decimales, Formula &&formula, bool exacto = false,
                       FormaSimple forma = FormaSimple::Digitos)
{
    if (!exacto) {
        const Precision<float> simple(decimales);
        const auto s = formula(simple);
        const bool debajo = !simple.alcanzado() && !alcanza_limite(double(s), decimales);
        if (debajo && cerca_del_limite(double(s), decimales)) {
            const double d = double(formula(Precision<double>(decimales)));
            if (alcanza_exacto(d, decimales))
                return d;
        }
        // A formula may give its single figure as a double: in digits, the single it holds.
        if (debajo)
            return forma == FormaSimple::Digitos ? doble_de_simple(float(s)) : double(s);
    }
    return double(formula(Precision<double>(decimales)));
}
// The same, given in forma, never worked exactly from the start.
template <class Formula>
double en_su_precision(int decimales, FormaSimple forma, Formula &&formula)
{
    return en_su_precision(decimales, std::forward<Formula>(formula), false, forma);
}
// An amount as its size holds it: below the limit of decimales its single in forma, from it on
// the double itself.
double a_su_precision(double valor, int decimales, FormaSimple forma = FormaSimple::Digitos);
// An amount typed into a box, read by importe_de (what is no amount whole gives 0): below the limit
// of the main currency's decimals its single's digits, from it on the double itself.
double importe_tecleado(const QString &texto);

// The same with the decimals of a format kind of the company.
float redondea_tipo(float valor, int tipo);
double redondea_tipo(double valor, int tipo);
// An amount as a value to write: below the limit of the main currency's decimals its single
// (written as the single is), from it on the double itself.
QVariant como_importe(double valor);

// A stored amount rounded to a kind's decimals: below the limit as its single rounds, given in
// forma, from it on in double precision.
double redondea_importe(double valor, int tipo, FormaSimple forma = FormaSimple::Digitos);
// A stored value as formatea writes it with a kind and a_simple reads it back: a real rounded to the
// kind's decimals as a single; null 0; an integer or a text as a_simple reads its text. An amount is
// no such value (redondea_importe rounds it): given one the build fails, and a value holding one (a
// money field's) throws db::Error (ErrTypeMismatch).
float redondea_valor(const QVariant &valor, int tipo);
float redondea_valor(const db::Importe &importe, int tipo) = delete;

// An amount in currency de (1 pesetas, 2 euros) in currency a; relacion is pesetas per euro.
// Both forms work in double precision (euros = pesetas / rate, pesetas = euros * rate); a single
// is then taken to single precision. A currency other than 1 or 2, or the same one, leaves the amount;
// a rate of 0 gives 0. With the company's rate, the double form takes the rate's own digits.
float convierte_moneda(float valor, int de, int a, float relacion);
double convierte_moneda(double valor, int de, int a, double relacion);
// With the company's rate.
float convierte_moneda(float valor, int de, int a);
double convierte_moneda(double valor, int de, int a);

// A value as formatea writes it without a kind and a_doble (a_simple) reads it back: a whole value
// on its own digits, any other on its significant digits, seven for a single and fifteen for a
// double. Not finite gives 0.
double redondea_general(double valor);
double redondea_general_a_doble(float valor);
float redondea_general(float valor);

// The main currency as an amount's currency: pesetas (1) when it is pesetas, euros (2) otherwise.
int moneda_principal();

// An amount of a document or record in currency moneda (any other than 1 taken as euros), taken to
// the main currency and written by formatea with the kind tipo_formato. A main currency other than
// 1 or 2 gives the empty text.
// A conversion is worked in double precision on the rate's own digits, and written as a double.
QString en_moneda_principal(float valor, int moneda, int tipo_formato);
// A double amount: below LimiteSimple as its single, from it on in double precision.
QString en_moneda_principal(double valor, int moneda, int tipo_formato);
// The same as a number, as that text reads back: with the decimals of kind tipo_formato (0 when the
// main currency is neither).
double importe_principal(float valor, int moneda, int tipo_formato);
double importe_principal(double valor, int moneda, int tipo_formato);
// A sum in currency moneda taken to the main currency, for sums over documents and records.
double a_moneda_principal(double valor, int moneda);
// A stored amount (a treasury row's "Importe", a ticket's "Entrega") rounded to its own currency's
// decimals, then in the main currency with its decimals.
double importe_registro(float guardado, int moneda);
// A double amount: below LimiteSimple as its single, from it on in double precision.
double importe_registro(double guardado, int moneda);

// The currency that is not moneda: euros (2) for pesetas (1), pesetas for any other.
int otra_moneda(int moneda);
// An amount in currency moneda (any other than 1 taken as euros) in the other currency, written
// with that currency's decimals; a rate of 0 gives 0. A single is converted on its digits.
QString importe_otra_moneda(double importe, int moneda);
QString importe_otra_moneda(float importe, int moneda);

// A value as formatea writes it with a kind of fixed decimals (grouped thousands), built from
// whole numbers rather than from decimal digit strings.
QString texto_decimales(double valor, int decimales);

} // namespace servicios
