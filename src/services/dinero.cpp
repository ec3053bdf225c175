// Rounding on the number as formatea writes a value, the decimals of the format kinds and the
// change between the two currencies.
#include "services/dinero.h"

#include "platform/db/amount_value.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace servicios {

namespace {

constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxPotencia = int(sizeof kPotencias / sizeof kPotencias[0]) - 1;

// The rounding of a non-negative value written in scientific form ("d.ddde+XX", as the value's
// type writes its digits), to a number of decimals, halves away from zero; read back as a double.
double por_digitos(const char *texto, const char *fin, int decimales)
{
    char digitos[64];
    int n = 0;
    const char *p = texto;
    for (; p < fin && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9' && n < int(sizeof digitos))
            digitos[n++] = *p;
    int exponente = 0;
    if (p < fin)
        std::from_chars(p + 1 + (p[1] == '+'), fin, exponente);
    // Digit i stands for 10^(exponente - i); the last one kept stands for 10^-decimales.
    const long guardados = long(exponente) + decimales + 1;
    if (guardados < 0)
        return 0.0;
    if (guardados >= n) {
        // No digit to drop: the value is its own digits.
        double r = 0;
        std::from_chars(texto, fin, r);
        return r;
    }
    char salida[96];
    int m = int(guardados);
    std::memcpy(salida, digitos, size_t(m));
    if (digitos[m] >= '5') {
        int i = m - 1;
        for (; i >= 0 && salida[i] == '9'; --i)
            salida[i] = '0';
        if (i >= 0) {
            ++salida[i];
        } else {
            std::memmove(salida + 1, salida, size_t(m));
            salida[0] = '1';
            ++m;
        }
    }
    if (m == 0)
        return 0.0;
    // The kept digits as an integer times 10^-decimales.
    m += std::snprintf(salida + m, sizeof salida - size_t(m), "e%d", -decimales);
    double r = 0;
    std::from_chars(salida, salida + m, r);
    return r;
}

// |valor| of a single rounded, as a double: on the number away from a half, else on its digits.
double redondea_simple(float x, int decimales)
{
    if (decimales <= kMaxPotencia) {
        const double escala = kPotencias[decimales];
        const double y = double(x) * escala;
        if (y < 1e15) {
            const double entero = std::floor(y);
            const double fraccion = y - entero;
            // The shortest decimal form of a single lies within half its unit in the last place of
            // the value (2^-24 of it); away from a half by more than that, the number decides.
            const double margen = y * 1.2e-7 + 1e-12;
            if (std::fabs(fraccion - 0.5) > margen)
                return (fraccion > 0.5 ? entero + 1.0 : entero) / escala;
        }
    }
    char buf[64];
    const auto fin = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific).ptr;
    return por_digitos(buf, fin, decimales);
}

// |valor| of a double rounded on its fifteen significant digits.
double redondea_doble(double x, int decimales)
{
    if (decimales <= 15) {
        const double escala = kPotencias[decimales];
        const double y = x * escala;
        // The fifteen digits lie within 5e-15 of the value: away from a half by more, the number decides.
        if (y < 1e12 && std::fabs(y - std::floor(y) - 0.5) > 1e-9 + y * 1e-13)
            return std::round(y) / escala;
    }
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.14e", x);
    return por_digitos(buf, buf + n, decimales);
}

} // namespace

DecimalesTipos decimales_empresa()
{
    return {G.DecimalesPesetas, G.DecimalesEuros, G.DecimalesCantidades, G.DecimalesDescuento, G.DecimalesTotal};
}

int decimales_tipo(int tipo, const DecimalesTipos &d)
{
    switch (tipo) {
    case 1: return d.decimales_pesetas;
    case 2: return d.decimales_euros;
    case 3: return d.decimales_cantidades;
    case 4: return d.decimales_descuento;
    case 5: return d.decimales_total;
    case 9: return 6;
    default: return 0;
    }
}

int decimales_tipo(int tipo)
{
    return decimales_tipo(tipo, decimales_empresa());
}

double redondea_a_doble(float valor, int decimales)
{
    if (!std::isfinite(valor) || valor == 0.0f)
        return 0.0;
    const double r = redondea_simple(std::fabs(valor), decimales < 0 ? 0 : decimales);
    return r == 0.0 ? 0.0 : std::copysign(r, double(valor));
}

double doble_de_simple(float valor)
{
    if (!std::isfinite(valor))
        return 0.0;
    if (valor == 0.0f)
        return double(valor);
    // The fewest decimals that give the single back are its shortest digits: the usual amounts
    // are found so without going through text.
    const double x = double(valor);
    if (std::fabs(x) < 1e9)
        for (int d = 0; d <= 4; ++d) {
            const double y = std::round(x * kPotencias[d]) / kPotencias[d];
            if (float(y) == valor)
                return y;
        }
    char buf[64];
    const auto fin = std::to_chars(buf, buf + sizeof buf, valor).ptr;
    double r = 0;
    std::from_chars(buf, fin, r);
    return r;
}

float redondea(float valor, int decimales)
{
    return float(redondea_a_doble(valor, decimales));
}

double redondea(double valor, int decimales)
{
    if (!std::isfinite(valor) || valor == 0.0)
        return 0.0;
    const double r = redondea_doble(std::fabs(valor), decimales < 0 ? 0 : decimales);
    return r == 0.0 ? 0.0 : std::copysign(r, valor);
}

qint64 centimos(double valor, int decimales)
{
    const int d = std::clamp(decimales, 0, kMaxPotencia);
    return std::llround(redondea(valor, d) * kPotencias[d]);
}

qint64 centimos(float valor, int decimales)
{
    const int d = std::clamp(decimales, 0, kMaxPotencia);
    return std::llround(redondea_a_doble(valor, d) * kPotencias[d]);
}

double de_centimos(qint64 unidades, int decimales)
{
    return double(unidades) / kPotencias[std::clamp(decimales, 0, kMaxPotencia)];
}

double limite_simple(int decimales)
{
    // A single's unit in the last place is 2^-23 of its binade: the largest binade whose unit is
    // finer than the last decimal, cut at LimiteSimple.
    static constexpr double limites[] = {LimiteSimple, LimiteSimple, LimiteSimple, 16384.0, 1024.0, 128.0, 16.0, 1.0};
    return limites[std::clamp(decimales, 0, int(std::size(limites)) - 1)];
}

qint64 centimos_importe(double valor, int decimales)
{
    return segun_limite(valor, decimales, [decimales](auto v) { return centimos(v, decimales); });
}

double a_su_precision(double valor, int decimales, FormaSimple forma)
{
    return en_su_precision(decimales, forma, [valor](const auto &p) { return p(valor); });
}

double importe_tecleado(const QString &texto)
{
    const double d = importe_de(texto).value_or(0.0);
    return segun_limite(d, decimales_tipo(moneda_principal()), [](auto v) { return como_doble(v, FormaSimple::Digitos); });
}

QVariant como_importe(double valor)
{
    return segun_limite(valor, decimales_tipo(moneda_principal()), [](auto v) { return QVariant(v); });
}

double redondea_importe(double valor, int tipo, FormaSimple forma)
{
    return segun_limite(valor, decimales_tipo(tipo), [tipo, forma](auto v) { return como_doble(redondea_tipo(v, tipo), forma); });
}

float redondea_tipo(float valor, int tipo)
{
    return redondea(valor, decimales_tipo(tipo));
}

double redondea_tipo(double valor, int tipo)
{
    return redondea(valor, decimales_tipo(tipo));
}

namespace {

// A double as a_simple takes the number it reads: beyond a single's range, 0.
float a_simple_de(double v)
{
    return std::fabs(v) > double(FLT_MAX) ? 0.0f : float(v);
}

} // namespace

float redondea_valor(const QVariant &valor, int tipo)
{
    if (db::isAmount(valor))
        throw db::Error(db::ErrTypeMismatch, QStringLiteral("El valor es un importe: no se redondea en precisión simple."));
    if (valor.isNull())
        return 0.0f;
    switch (valor.typeId()) {
    case QMetaType::Float:
        return redondea_tipo(valor.toFloat(), tipo);
    case QMetaType::Double:
        return a_simple_de(redondea_tipo(valor.toDouble(), tipo));
    default:
        // Integers and texts are written as they are.
        return a_simple(formatea(valor, tipo));
    }
}

namespace {

bool cambia(int de, int a)
{
    return de != a && (de == 1 || de == 2) && (a == 1 || a == 2);
}

} // namespace

float convierte_moneda(float valor, int de, int a, float relacion)
{
    if (!cambia(de, a))
        return valor;
    return float(convierte_moneda(double(valor), de, a, double(relacion)));
}

double convierte_moneda(double valor, int de, int a, double relacion)
{
    if (!cambia(de, a))
        return valor;
    if (a == 1)
        return valor * relacion;
    return relacion == 0.0 ? 0.0 : valor / relacion;
}

float convierte_moneda(float valor, int de, int a)
{
    return convierte_moneda(valor, de, a, G.RelacionMonedas);
}

double convierte_moneda(double valor, int de, int a)
{
    // The rate as it was typed, not the binary tail of its single, which at large amounts moves
    // whole pesetas.
    return convierte_moneda(valor, de, a, doble_de_simple(G.RelacionMonedas));
}

namespace {

// The value rounded to its significant digits, halves away from zero on its exact digits (forty
// of them tell a half from any double near it), as the general form writes it.
double por_cifras_significativas(double x, int cifras)
{
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.39e", std::fabs(x));
    const char *e = std::strchr(buf, 'e');
    int exponente = 0;
    std::from_chars(e + 1 + (e[1] == '+'), buf + n, exponente);
    return std::copysign(por_digitos(buf, buf + n, cifras - 1 - exponente), x);
}

} // namespace

double redondea_general(double valor)
{
    if (!std::isfinite(valor))
        return 0.0;
    if (std::trunc(valor) == valor)
        return redondea(valor, 0);
    return por_cifras_significativas(valor, 15);
}

double redondea_general_a_doble(float valor)
{
    if (!std::isfinite(valor))
        return 0.0;
    if (std::trunc(valor) == valor)
        return redondea_a_doble(valor, 0);
    return por_cifras_significativas(double(valor), 7);
}

float redondea_general(float valor)
{
    return float(redondea_general_a_doble(valor));
}

namespace {

// An amount of currency moneda written with the kind tipo_formato keeps to the limit of the finer
// of their decimals.
int decimales_limite(int moneda, int tipo_formato)
{
    const DecimalesTipos d = decimales_empresa();
    return std::max(decimales_tipo(moneda == 1 ? 1 : 2, d), decimales_tipo(tipo_formato, d));
}

} // namespace

int moneda_principal()
{
    return G.MonedaPrincipal == 1 ? 1 : 2;
}

namespace {

bool principal_conocida()
{
    return G.MonedaPrincipal == 1 || G.MonedaPrincipal == 2;
}

} // namespace

QString en_moneda_principal(float valor, int moneda, int tipo_formato)
{
    if (!principal_conocida())
        return {};
    const int de = moneda == 1 ? 1 : 2;
    if (!cambia(de, G.MonedaPrincipal))
        return formatea(QVariant(valor), tipo_formato);
    return formatea(QVariant(convierte_moneda(doble_de_simple(valor), de, G.MonedaPrincipal)), tipo_formato);
}

namespace {

QString en_principal(float valor, int moneda, int tipo_formato)
{
    return en_moneda_principal(valor, moneda, tipo_formato);
}

QString en_principal(double valor, int moneda, int tipo_formato)
{
    if (!principal_conocida())
        return {};
    return formatea(QVariant(convierte_moneda(valor, moneda == 1 ? 1 : 2, G.MonedaPrincipal)), tipo_formato);
}

} // namespace

QString en_moneda_principal(double valor, int moneda, int tipo_formato)
{
    return segun_limite(valor, decimales_limite(moneda, tipo_formato),
                        [=](auto v) { return en_principal(v, moneda, tipo_formato); });
}

double importe_principal(float valor, int moneda, int tipo_formato)
{
    if (!principal_conocida())
        return 0;
    const int de = moneda == 1 ? 1 : 2;
    if (!cambia(de, G.MonedaPrincipal))
        return redondea_a_doble(valor, decimales_tipo(tipo_formato));
    return redondea(convierte_moneda(doble_de_simple(valor), de, G.MonedaPrincipal), decimales_tipo(tipo_formato));
}

namespace {

double principal(float valor, int moneda, int tipo_formato)
{
    return importe_principal(valor, moneda, tipo_formato);
}

double principal(double valor, int moneda, int tipo_formato)
{
    if (!principal_conocida())
        return 0;
    return redondea(convierte_moneda(valor, moneda == 1 ? 1 : 2, G.MonedaPrincipal), decimales_tipo(tipo_formato));
}

} // namespace

double importe_principal(double valor, int moneda, int tipo_formato)
{
    return segun_limite(valor, decimales_limite(moneda, tipo_formato),
                        [=](auto v) { return principal(v, moneda, tipo_formato); });
}

double a_moneda_principal(double valor, int moneda)
{
    return convierte_moneda(valor, moneda == 1 ? 1 : 2, G.MonedaPrincipal);
}

double importe_registro(float guardado, int moneda)
{
    return importe_principal(redondea_tipo(guardado, moneda), moneda, G.MonedaPrincipal);
}

double importe_registro(double guardado, int moneda)
{
    return segun_limite(guardado, decimales_tipo(moneda), [moneda](auto v) {
        return importe_principal(redondea_tipo(v, moneda), moneda, G.MonedaPrincipal);
    });
}

int otra_moneda(int moneda)
{
    return moneda == 1 ? 2 : 1;
}

QString importe_otra_moneda(double importe, int moneda)
{
    const int de = moneda == 1 ? 1 : 2;
    return formatea(QVariant(convierte_moneda(importe, de, otra_moneda(de))), otra_moneda(de));
}

QString importe_otra_moneda(float importe, int moneda)
{
    // Converted on the single's digits and written as a double: a single would round the product
    // first (469,73 euros are 78.156,496 pesetas, not the single's 78.156,5).
    return importe_otra_moneda(doble_de_simple(importe), moneda);
}

QString texto_decimales(double valor, int decimales)
{
    static const std::array<qint64, 10> potencias = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    if (!std::isfinite(valor) || decimales < 0 || decimales >= int(potencias.size()))
        return formatea_decimales(valor, decimales);
    const qint64 p = potencias[size_t(decimales)];
    const double n = std::round(redondea(valor, decimales) * double(p));
    if (std::fabs(n) >= 1e15)
        return formatea_decimales(valor, decimales);
    qint64 e = qint64(std::fabs(n));
    char16_t buf[48];
    int i = 48;
    const char16_t miles = separador_miles().unicode(), coma = separador_decimal().unicode();
    if (decimales > 0) {
        qint64 f = e % p;
        for (int k = 0; k < decimales; ++k, f /= 10)
            buf[--i] = char16_t(u'0' + f % 10);
        buf[--i] = coma;
    }
    e /= p;
    int grupo = 0;
    do {
        if (grupo++ == 3) {
            buf[--i] = miles;
            grupo = 1;
        }
        buf[--i] = char16_t(u'0' + e % 10);
        e /= 10;
    } while (e > 0);
    if (n < 0)
        buf[--i] = u'-';
    return QString(reinterpret_cast<const QChar *>(buf + i), 48 - i);
}

} // namespace servicios
