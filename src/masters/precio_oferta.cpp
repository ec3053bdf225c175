// An article's offer on a line: read from "Ofertas", its dates and weekday, its price.
#include "masters/precio_oferta.h"

#include "platform/db/cursor.h"

namespace maestros {

namespace {

// An empty or bad date reads as the zero date.
QDate fecha_oferta(const db::Cursor &c, int columna)
{
    const QDate f = c.isNull(columna) ? QDate() : QDate::fromString(c.text(columna).left(10), Qt::ISODate);
    return f.isValid() ? f : QDate(1899, 12, 30);
}

} // namespace

bool Oferta::vigente(const QDate &fecha) const
{
    // An empty or bad date reads as the zero date.
    const QDate f = fecha.isValid() ? fecha : QDate(1899, 12, 30);
    if (validez)
        return f >= desde && f <= hasta;
    return dia_semana == 0 || dia_semana == f.dayOfWeek();
}

// The stored figures are singles, read exactly: the steps are those of singles.
float Oferta::aplica(float precio, float q) const
{
    float p = importe != 0 ? float(importe) : precio;
    p = por_cantidad(p, q).value_or(p);
    if (descuento != 0)
        p = p - float(descuento) * p / 100.0f;
    return p;
}

std::optional<float> Oferta::por_cantidad(float precio, float q) const
{
    if (cantidad1 == 0 || cantidad2 == 0 || q < float(cantidad1))
        return std::nullopt;
    return float(cantidad2) * precio / float(cantidad1);
}

std::optional<Oferta> lee_oferta(db::Database &bd, qint32 codigo)
{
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
    r.precio = o->aplica(float(precio), float(cantidad));
    r.aplicada = true;
    if (o->mensaje)
        r.mensaje = o->texto_mensaje;
    return r;
}

} // namespace maestros
