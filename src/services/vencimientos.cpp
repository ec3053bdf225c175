#include "services/vencimientos.h"

#include "platform/db/database.h"

namespace servicios {

namespace {

// Day dia of mes/anio, or the 28th of that month when the month has no such day.
QDate dia_o_28(int dia, int mes, int anio)
{
    const QDate f(anio, mes, dia);
    return f.isValid() ? f : QDate(anio, mes, 28);
}

} // namespace

namespace {

QDate elige_dia(const QDate &vencimiento, int dia_pago1, int dia_pago2)
{
    const int d = vencimiento.day(), m = vencimiento.month(), y = vencimiento.year();
    const int mesSiguiente = m == 12 ? 1 : m + 1;
    const int anioSiguiente = m == 12 ? y + 1 : y;

    if (dia_pago1 != 0) {
        if (d <= dia_pago1)
            return dia_o_28(dia_pago1, m, y);
        if (dia_pago2 != 0 && d <= dia_pago2)
            return dia_o_28(dia_pago2, m, y);
        return dia_o_28(dia_pago1, mesSiguiente, anioSiguiente);
    }
    if (dia_pago2 != 0) {
        if (d <= dia_pago2)
            return dia_o_28(dia_pago2, m, y);
        return dia_o_28(dia_pago2, mesSiguiente, anioSiguiente);
    }
    return QDate(y, m, 1);
}

} // namespace

QDate calcula_vencimiento(const QDate &vencimiento, int dia_pago1, int dia_pago2)
{
    // Dates are years 1 to 9999: a day past that is no date, as one read from bad text.
    const QDate r = vencimiento.isValid() ? elige_dia(vencimiento, dia_pago1, dia_pago2) : QDate();
    if (!r.isValid() || r.year() > 9999 || r.year() < 1)
        throw db::Error(db::ErrTypeMismatch, QStringLiteral("No coinciden los tipos"));
    return r;
}

} // namespace servicios
