/*
 * Turns query values into plain numbers, text and dates, so that a null adds nothing to a
 * calculation, and writes results back as amounts in the main currency.
 */
#include "calculations/valores.h"

#include "platform/db/amount_value.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QDateTime>

using namespace servicios;


namespace calculos {

float divide(float a, float b)
{
    return b == 0.0f ? 0.0f : a / b;
}

float simple_de(const QVariant &v)
{
    if (v.isNull())
        return 0.0f;
    // The whole text has to be a number with a decimal point: "12.5" gives 12.5, while "12,5"
    // gives 0.
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        return ok ? float(d) : 0.0f;
    }
    // An amount (db::Importe) converts to no float: its single is read by name, not here.
    return v.toFloat();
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
        // Ten characters are enough for the date, so "2024-03-05T10:20:00" gives 5 March 2024.
        // Text that holds no date ends as nullopt, like a null.
        const QDate d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            return std::nullopt;
        return d;
    }
    }
}

double valor_consulta(const QVariant &dado)
{
    const QVariant v = db::plain(dado);
    if (v.isNull())
        return 0.0;
    // A single has a rounding of its own: widened first, 0.1f would arrive as 0.10000000149.
    if (v.typeId() == QMetaType::Float)
        return redondea_general_a_doble(v.toFloat());
    return redondea_general(v.toDouble());
}

QString importe(double valor)
{
    return formatea(QVariant(valor), int(G.MonedaPrincipal));
}

} // namespace calculos
