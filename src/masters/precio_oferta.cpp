// An article's offer on a line: read from "Ofertas", its dates and weekday, its price.
#include "masters/precio_oferta.h"

#include "platform/db/cursor.h"

namespace maestros {

namespace {

// An empty or bad date reads as the zero date.
QDate fecha_oferta(const db::Cursor &c, int columna)
{
    // Only the first ten characters are parsed, so a stored "2024-03-05 00:00:00" reads as 5 March
    // 2024 and its time is dropped.
    const QDate f = c.isNull(columna) ? QDate() : QDate::fromString(c.text(columna).left(10), Qt::ISODate);
    return f.isValid() ? f : QDate(1899, 12, 30);
}

} // namespace

// The validity flag picks one of two rules that never combine: with it set the weekday is not
// looked at, without it the two dates are not.
bool Oferta::vigente(const QDate &fecha) const
{
    // An empty or bad date reads as the zero date.
    const QDate f = fecha.isValid() ? fecha : QDate(1899, 12, 30);
    // Both ends count, so an offer from the 1st to the 5th still holds on the 5th. An end date
    // read as the zero date closes the offer for every later date.
    if (validez)
        return f >= desde && f <= hasta;
    // Qt numbers the days from 1 for Monday to 7 for Sunday, the numbering of the stored field.
    // The zero date is a Saturday, so an invalid date matches offers for day 0 or 6.
    return dia_semana == 0 || dia_semana == f.dayOfWeek();
}

std::optional<Oferta> lee_oferta(db::Database &bd, qint32 codigo)
{
    // The getters below go by position, so the order of this column list must stay in step with
    // indexes 0 to 9.
    db::Cursor c(bd,
                 QStringLiteral("SELECT \"Importe\", \"Descuento\", \"Cantidad 1\", \"Cantidad 2\", \"Validez\", \"Desde\", "
                                "\"Hasta\", \"Dia Semana\", \"Mensaje Oferta\", \"Texto Mensaje\" FROM \"Ofertas\" WHERE \"Codigo\" = ?"),
                 {codigo});
    if (!c.next())
        return std::nullopt;
    Oferta o;
    o.codigo = codigo;
    o.importe = c.real(0);
    o.descuento = c.real(1);
    o.cantidad1 = c.real(2);
    o.cantidad2 = c.real(3);
    o.validez = (!c.isNull(4) && c.integer(4) != 0);
    o.desde = fecha_oferta(c, 5);
    o.hasta = fecha_oferta(c, 6);
    o.dia_semana = int(c.integer(7));
    o.mensaje = (!c.isNull(8) && c.integer(8) != 0);
    o.texto_mensaje = c.text(9);
    return o;
}

PrecioConOferta aplica_oferta(db::Database &d, const QString &referencia, const QDate &fecha, double cantidad,
                              double precio)
{
    PrecioConOferta r{precio, false, QString()};
    const QVariant codigo =
        d.scalar(QStringLiteral("SELECT \"Oferta\" FROM \"Articulos\" WHERE \"Referencia\" = ?"), {referencia});
    const std::optional<Oferta> o = codigo.isNull() ? std::nullopt : lee_oferta(d, codigo.toInt());
    if (!o || !o->vigente(fecha))
        return r;
    // For a price of 10, no fixed price, quantities 3 and 2 and a discount of 10, three units give
    // 2 * 10 / 3 = 6.67 and then about 6.00, while two units miss the quantity rule and give 9.
    r.precio = servicios::en_su_precision(servicios::decimales_tipo(servicios::moneda_principal()),
                                           servicios::FormaSimple::Valor, [&](const auto &p) {
        return double(o->aplica(p, p(precio), float(cantidad)));
    });
    r.aplicada = true;
    if (o->mensaje)
        r.mensaje = o->texto_mensaje;
    return r;
}

} // namespace maestros
