/*
 * Turns amounts and loosely typed database values into the rounded numbers, dates and text that
 * documents show. Settings such as decimals, main currency and exchange rate are read from the
 * global G at each call, so a changed setting affects the next result. Null input gives zero,
 * empty text or no date, and a zero rate gives zero instead of a division by zero.
 */
#include "documents/valores.h"

#include "documents/figuras.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QDateTime>

#include <array>
#include <cstring>

namespace documentos {

namespace {

int decimales_de(int tipo)
{
    switch (tipo) {
    case FormatoPesetas: return G.DecimalesPesetas;
    case FormatoEuros: return G.DecimalesEuros;
    case FormatoCantidades: return G.DecimalesCantidades;
    case FormatoDescuento: return G.DecimalesDescuento;
    case FormatoTotal: return G.DecimalesTotal;
    default: return 0;
    }
}

} // namespace

float redondea(float valor, int tipo)
{
    // The fixed-decimals kinds round numerically, as their text would read back.
    if (tipo != FormatoRelacion)
        return float(redondeo(double(valor), decimales_de(tipo), true));
    // The same few prices, quantities and rates come back line after line: the text round trip
    // is a pure function of the value, the kind and that kind's decimals, so it is remembered
    // in a small table indexed by a hash of those three.
    struct Entrada {
        // Real keys fill only the low 48 bits, so all ones marks an unused entry that no lookup
        // can match.
        quint64 clave = ~quint64(0);
        float valor = 0;
    };
    static std::array<Entrada, 8192> memoria;
    quint32 bits;
    std::memcpy(&bits, &valor, sizeof bits);
    const quint64 clave = quint64(bits) | (quint64(quint8(tipo)) << 32) | (quint64(quint8(decimales_de(tipo))) << 40);
    // The shift keeps the top 13 bits, an index from 0 to 8191; it must change together with the
    // table size.
    Entrada &e = memoria[size_t((clave * 0x9E3779B97F4A7C15ull) >> 51)];
    // The whole key is compared, so two values sharing an entry overwrite each other but never get
    // each other's result.
    if (e.clave != clave) {
        e.valor = a_simple(formatea(QVariant(valor), tipo));
        e.clave = clave;
    }
    return e.valor;
}

float divide(float a, float b)
{
    return b == 0.0f ? 0.0f : a / b;
}

// Any currency other than 1 counts as euros. With a rate of 100, 2 euros become 2 / (1 / 100) =
// 200 pesetas. A main currency other than 1 or 2 yields empty text.
QString en_moneda_principal(float valor, int moneda, int tipo_formato)
{
    float v;
    if (G.MonedaPrincipal == 1)
        v = moneda == 1 ? valor : divide(valor, divide(1.0f, G.RelacionMonedas));
    else if (G.MonedaPrincipal == 2)
        v = moneda == 1 ? divide(valor, G.RelacionMonedas) : valor;
    else
        return {};
    return formatea(QVariant(v), tipo_formato);
}

// Stays in double and does not round; with an unknown main currency the value comes back
// unchanged.
double a_moneda_principal(double valor, int moneda)
{
    const double relacion = double(G.RelacionMonedas);
    if (G.MonedaPrincipal == 1 && moneda != 1)
        return valor * relacion;
    if (G.MonedaPrincipal == 2 && moneda == 1)
        return relacion == 0.0 ? 0.0 : valor / relacion;
    return valor;
}

// Text that is not wholly a number counts as zero; a decimal comma, as in "1,5", also fails to
// parse.
float simple_de(const QVariant &v)
{
    if (v.isNull())
        return 0.0f;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        return ok ? float(d) : 0.0f;
    }
    return float(v.toDouble());
}

double doble_de(const QVariant &v)
{
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::Float)
        return double(v.toFloat());
    return v.toDouble();
}

qint64 entero_de(const QVariant &v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

QString texto_de(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

std::optional<QDate> fecha_de(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default: {
        // Ten characters cover the date, so "2024-03-05 10:30" gives 5 March 2024.
        const QDate d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            return std::nullopt;
        return d;
    }
    }
}

double valor_consulta(const QVariant &v)
{
    if (v.isNull())
        return 0.0;
    // A single is formatted as it is: widened first, 0.1 would become 0.10000000149.
    if (v.typeId() == QMetaType::Float)
        return a_doble(formatea(v));
    return a_doble(formatea(QVariant(v.toDouble())));
}

QString importe(double valor)
{
    // The currency number serves as the format kind, so both numberings must agree.
    return formatea(QVariant(valor), int(G.MonedaPrincipal));
}

} // namespace documentos
