// Field entry and price rules of the article card.
#include "articles/precios_articulo.h"

#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QVariant>

using namespace servicios;

namespace articulos {

namespace {

// Reads the text of a box as a number, works out the price and writes the result back as text,
// without touching a widget. formato_caja sorts the box numbers into formats and texto_al_salir
// rewrites a text by them, while sale_pvp1 and sale_pvp1_iva keep the two boxes of tariff 1 in
// step through tarifa and the VAT functions. Amounts are worked in single or double precision, and
// en_su_precision makes that choice from the decimals of the main currency. The currency is read
// from the global state at each call, so the same text can give another result once it changes.
QString importe(double v) { return formatea(como_importe(v), int(G.MonedaPrincipal)); }
QString libre(float v) { return formatea(QVariant(v)); }

// A tariff as the card keeps it: the single of its figure below LimiteSimple, the double from it on.
double tarifa(float simple, double doble)
{
    return como_importe(en_su_precision(decimales_tipo(int(G.MonedaPrincipal)), [&](const auto &p) { return p(simple, doble); }))
        .toDouble();
}

} // namespace

FormatoCaja formato_caja(int caja)
{
    // A box number without a case here is left as typed, so a new numeric box needs its own.
    switch (caja) {
    case 8: case 9: case 10: case 11: case 12: case 13: case 31:
        return FormatoCaja::Cantidad;
    case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 22: case 23:
    case 30: case 37: case 52: case 53: case 54: case 60:
        return FormatoCaja::Importe;
    case 27: case 29:
    case 38: case 39: case 40: case 41: case 42: case 43: case 44: case 45: case 46:
        return FormatoCaja::Libre;
    case 33: case 34:
        return FormatoCaja::Fecha;
    default:
        return FormatoCaja::Ninguno;
    }
}

QString texto_al_salir(int caja, const QString &texto)
{
    // Leaves before the reading, so that an empty box does not turn into a written zero.
    if (texto.isEmpty())
        return texto;
    // This single serves quantities and free figures. Amounts are read again from the text,
    // because a single cannot hold every large figure: 16777217 would become 16777216.
    const float v = a_simple(texto);
    switch (formato_caja(caja)) {
    case FormatoCaja::Cantidad:
        return formatea(QVariant(v), int(FormatoCantidades));
    case FormatoCaja::Importe:
        return importe(importe_tecleado(texto));
    case FormatoCaja::Libre:
        return libre(v);
    default:
        return texto;
    }
}

bool tiene_segunda_moneda(int caja)
{
    // Narrower than the Importe boxes: 52, 53 and 54 are written as amounts but have no second
    // currency.
    return (caja >= 15 && caja <= 23) || caja == 30 || caja == 37 || caja == 60;
}

QString texto_segunda_moneda(const QString &texto_caja)
{
    return servicios::importe_otra_moneda(importe_tecleado(texto_caja), G.MonedaPrincipal);
}

float pvp_con_iva(float pvp, float iva)
{
    return float(double(pvp) * double(iva) / 100.0 + double(pvp));
}

float pvp_sin_iva(float con_iva, float iva)
{
    // A rate of -100 makes the divisor 0, and the result is then 0 instead of an infinity. At 21
    // the divisor is 1.21, so 121 gives 100.
    const float divisor = iva / 100.0f + 1.0f;
    return divisor == 0.0f ? 0.0f : con_iva / divisor;
}

double pvp_con_iva(double pvp, float iva)
{
    return en_su_precision(decimales_tipo(int(G.MonedaPrincipal)), [&](const auto &p) {
        using F = typename std::decay_t<decltype(p)>::Tipo;
        // The inputs are first put in the chosen precision, the sum is done in double and F rounds
        // it once, as the single overload does.
        return F(double(p(pvp)) * double(p(iva)) / 100.0 + double(p(pvp)));
    });
}

double pvp_sin_iva(double con_iva, float iva)
{
    return en_su_precision(decimales_tipo(int(G.MonedaPrincipal)), [&](const auto &p) {
        using F = typename std::decay_t<decltype(p)>::Tipo;
        // The constants are of type F so that the single case is not widened to double halfway.
        const F divisor = p(iva) / F(100) + F(1);
        return divisor == F(0) ? F(0) : p(con_iva) / divisor;
    });
}

float precio_por_beneficio(float coste, float beneficio)
{
    // Storing t rounds it before the sum. A cost of 80 with a markup of 25 gives t = 20 and a
    // price of 100.
    const float t = beneficio * coste / 100.0f;
    return coste + t;
}

double importe_por_beneficio(double coste, float beneficio)
{
    return en_su_precision(decimales_tipo(int(G.MonedaPrincipal)), [&](const auto &p) {
        using F = typename std::decay_t<decltype(p)>::Tipo;
        const F c = p(coste);
        const F t = p(beneficio) * c / F(100);
        return c + t;
    });
}

PreciosTarifa1 sale_pvp1(const QString &texto_pvp1, float iva)
{
    PreciosTarifa1 r;
    // The text is read twice, as a single and as a double, and tarifa keeps the one that fits the
    // size of the figure.
    r.valor = tarifa(redondea_general(a_simple(texto_pvp1)), redondea_general(importe_tecleado(texto_pvp1)));
    r.pvp1 = texto_pvp1.isEmpty() ? texto_pvp1 : importe(r.valor);
    // Worked from valor and not from the text of box 15, which may show fewer digits.
    r.pvp1_iva = importe(pvp_con_iva(r.valor, iva));
    return r;
}

PreciosTarifa1 sale_pvp1_iva(const QString &texto_pvp1_iva, float iva)
{
    PreciosTarifa1 r;
    const float con_iva = a_simple(texto_pvp1_iva);
    const double exacto = importe_tecleado(texto_pvp1_iva);
    r.pvp1_iva = texto_pvp1_iva.isEmpty() ? texto_pvp1_iva : importe(exacto);
    // The price is rounded to the currency first, so the tariff comes from what box 60 shows. The
    // quotient keeps its digits: 10 at 21 gives 8.26446..., which returns to 10.00, while 8.26
    // would return 9.99.
    r.valor = tarifa(redondea_general(pvp_sin_iva(redondea_tipo(con_iva, G.MonedaPrincipal), iva)),
                     redondea_general(pvp_sin_iva(redondea_tipo(exacto, G.MonedaPrincipal), iva)));
    r.pvp1 = importe(r.valor);
    return r;
}

QString texto_pvp1_iva(double pvp1, float iva)
{
    // The tariff as the box shows it.
    return importe(pvp_con_iva(tarifa(redondea_general(float(pvp1)), redondea_general(pvp1)), iva));
}

std::optional<int> tarifa_elegida(const QString &texto)
{
    // The whole text must match, so "PVP 10" or "pvp 1" gives nothing.
    for (int n = 1; n <= 9; ++n)
        if (texto == QStringLiteral("PVP %1").arg(n))
            return n;
    return std::nullopt;
}

QString ajusta_precio(const QString &texto_coste, const QString &texto_beneficio)
{
    return importe(importe_por_beneficio(importe_tecleado(texto_coste), a_simple(texto_beneficio)));
}

QString descripcion_corta(const QString &descripcion)
{
    return descripcion.left(25);
}

std::optional<ReglaTipoArticulo> regla_tipo_articulo(const QString &tipo)
{
    if (tipo == QLatin1String("Material"))
        return ReglaTipoArticulo{QString(), false, true, false};
    if (tipo == QLatin1String("Mano de Obra"))
        return ReglaTipoArticulo{QStringLiteral("Horas"), true, false, true};
    return std::nullopt;
}

QString referencia_siguiente(const std::optional<QString> &mayor_numerica, bool rellena)
{
    QString r = QStringLiteral("1");
    if (mayor_numerica) {
        bool ok = false;
        const qulonglong n = mayor_numerica->toULongLong(&ok);
        // The limit is the highest number of 13 digits, as one more would need 14. Text that does
        // not fit the integer type also ends here.
        if (!ok || n >= 9999999999999ULL)
            return {};
        r = QString::number(n + 1);
    }
    // "00041" is read as 41 and proposed as "00042"; 99999 gives "100000", already longer than the
    // padding.
    if (rellena && r.size() < 5)
        r = r.rightJustified(5, QLatin1Char('0'));
    return r;
}

} // namespace articulos
