// Pricing of a document line: the article's tariff, its offer, the customer's special price and
// discount, the discount table and the tax regime.
#include "documents/doc_precios.h"

#include "services/dinero.h"
#include "platform/db/cursor.h"
#include "services/globales.h"

using namespace servicios;

namespace documentos {

namespace {

// A NULL flag counts as false here. The labour flag goes the other way, with NULL counting as
// true, so it must not be read through this helper.
bool si(const db::Cursor &c, int columna)
{
    return !c.isNull(columna) && c.integer(columna) != 0;
}

} // namespace

std::optional<ArticuloPrecios> lee_articulo_precios(db::Database &bd, const QString &codigo)
{
    if (codigo.isEmpty())
        return std::nullopt;
    // The reads below go by position, so this column order is a contract with them: a column added
    // in the middle shifts every index after it. The nine tariff prices come last, from column 15
    // on.
    db::Cursor c(bd,
                 QStringLiteral("SELECT \"Descripcion\", \"Descripcion Corta\", \"Observaciones\", \"Incluir Observaciones\", "
                                "NOT (\"Tipo Articulo\" = 'Material' COLLATE BINARY), \"Precio Medio Compra\", "
                                "\"Minimo Vender\", \"Stock\", \"Stock Minimo\", \"No Avisar Stock\", \"Preguntar Precio\", "
                                "\"Modificar Descripcion\", \"Oferta\", \"Tabla Descuento\", \"Tipo Impuesto\", \"PVP 1\", "
                                "\"PVP 2\", \"PVP 3\", \"PVP 4\", \"PVP 5\", \"PVP 6\", \"PVP 7\", \"PVP 8\", \"PVP 9\" "
                                "FROM \"Articulos\" WHERE \"Referencia\" = ?"),
                 {codigo});
    if (!c.next())
        return std::nullopt;
    ArticuloPrecios a;
    a.descripcion = c.text(0);
    a.descripcion_corta = c.text(1);
    a.observaciones = c.text(2);
    a.incluir_observaciones = si(c, 3);
    // An article with a NULL type makes the whole NOT expression NULL, and that is taken as
    // labour, the same answer es_trabajo gives.
    a.trabajo = c.isNull(4) || c.integer(4) != 0;
    a.coste = c.real(5);
    a.minimo_vender = c.single(6);
    a.stock = c.real(7);
    a.stock_minimo = c.single(8);
    a.no_avisar = si(c, 9);
    a.preguntar_precio = si(c, 10);
    a.modificar_descripcion = si(c, 11);
    a.oferta = qint32(c.integer(12));
    a.tabla_descuento = qint32(c.integer(13));
    a.tipo_impuesto = qint32(c.integer(14));
    // "PVP 1" is column 15, hence 14 + i. Element 0 of pvp has no column and stays 0.
    for (int i = 1; i <= 9; ++i)
        a.pvp[i] = c.real(14 + i);
    return a;
}

double ArticuloPrecios::precio(int tarifa) const
{
    // The index is held to 1 to 9 whatever the caller passes: tariff 4 reads pvp[4], while 0, -3
    // or 12 read pvp[1].
    return pvp[tarifa >= 2 && tarifa <= 9 ? tarifa : 1];
}

StockArticulo ArticuloPrecios::stock_articulo() const
{
    // The values are matched to StockArticulo by position, so they must follow its field order.
    // The stored flag says "do not warn" and is turned round here.
    return {!no_avisar, minimo_vender, stock, stock_minimo};
}

QString ArticuloPrecios::titulo_aviso(const QString &codigo) const
{
    return QStringLiteral("Artículo ") + codigo + QStringLiteral(" - ") + descripcion;
}

QStringList trozos_texto(const QString &texto, int ancho)
{
    // A width of 0 would cut empty pieces for ever, since the remaining text would not get
    // shorter.
    if (ancho < 1)
        ancho = 1;
    QStringList r;
    QString resto = texto;
    while (resto.size() > ancho) {
        // Only the first ancho characters are searched, so a blank just after the width does not
        // count. With a width of 10, "cable rojo fino" gives "cable " and "rojo fino", although
        // "cable rojo" would fit exactly.
        const int blanco = resto.left(ancho).lastIndexOf(QLatin1Char(' '));
        // A word longer than the line is cut at the width, so that the splitting always ends.
        const int corte = blanco >= 0 ? blanco + 1 : ancho;
        r << resto.left(corte);
        resto = resto.mid(corte);
    }
    // The remainder is added even when it is empty, so the list has at least one piece and an
    // empty text gives one empty string.
    r << resto;
    return r;
}

double precio_cliente(db::Database &bd, const QString &articulo, const QString &cliente, const QString &que)
{
    bool ok = false;
    // The customer arrives as typed text. An empty or non-numeric code has no special prices and
    // is answered without a query.
    const qint32 c = cliente.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    // A standard exception while reading counts as no special price, so pricing goes on with the
    // tariff or the discount table.
    try {
        db::Cursor q(bd, QStringLiteral("SELECT \"Precio\", \"Descuento\" FROM \"Precios Venta\" WHERE \"Articulo\" = ? AND \"Cliente\" = ? LIMIT 1"),
                     {articulo, c});
        if (!q.next())
            return 0;
        // A stored 0 and a missing row both come back as 0. Callers test for non-zero, so a
        // special price of 0 does not override anything.
        if (que == QLatin1String("precio"))
            return redondea_importe(q.real(0), moneda_principal(), servicios::FormaSimple::Valor);
        return double(redondea_tipo(q.single(1), 4));
    } catch (const std::exception &) {
        return 0;
    }
}

float descuento_tabla(db::Database &bd, qint32 clase_cliente, qint32 clase_articulo)
{
    if (clase_cliente <= 0 || clase_articulo <= 0 || clase_cliente > 9 || clase_articulo > 9)
        return 0;
    // The two classes form the column name: customer class 3 with article class 2 reads "C32". A
    // column name cannot be a bound parameter, so the 1 to 9 check above is what limits the names
    // that can be built.
    const QString campo = QStringLiteral("C%1%2").arg(clase_cliente).arg(clase_articulo);
    try {
        db::Cursor q(bd, QStringLiteral("SELECT %1 FROM \"Tabla Descuentos\" LIMIT 1").arg(db::quoted(campo)));
        return q.next() ? q.single(0) : 0;
    } catch (const std::exception &) {
        return 0;
    }
}

std::optional<Oferta> oferta_vigente(db::Database &bd, const ArticuloPrecios &a, const QDate &fecha)
{
    // An offer outside its dates is dropped here, so callers need only test whether the optional
    // holds a value.
    std::optional<Oferta> o = lee_oferta(bd, a.oferta);
    if (o && !o->vigente(fecha))
        o.reset();
    return o;
}

bool stock_bajo(const StockArticulo &s, float cantidad)
{
    const float q = redondea_tipo(cantidad, 3);
    // The comparison is strict. With a stock of 10 and a minimum of 6, selling 4 leaves exactly 6
    // and gives no warning, while selling 5 leaves 5 and does.
    return s.avisar && float(s.stock - q) < s.stock_minimo;
}

LineaPreciada precia_linea(db::Database &bd, const QString &codigo, const TerminosCliente &t, const QDate &fecha,
                           int ancho_observaciones)
{
    LineaPreciada l;
    const std::optional<ArticuloPrecios> a = lee_articulo_precios(bd, codigo);
    if (!a)
        return l;
    l.existe = true;
    l.stock = a->stock_articulo();
    l.trabajo = a->trabajo;
    l.descripcion = a->incluir_observaciones ? trozos_texto(a->observaciones, ancho_observaciones) : QStringList{a->descripcion};
    l.coste = a->coste;
    // An article with no minimum starts at 1. The quantity has to be set before the stock warning
    // and the offer, as both are worked out from it.
    l.cantidad = a->minimo_vender != 0 ? a->minimo_vender : 1.0f;
    l.aviso_stock = stock_bajo(l.stock, l.cantidad);
    l.titulo_aviso = a->titulo_aviso(codigo);

    // The price is settled in steps, the later one winning: tariff, then current offer, then
    // special price. With a tariff of 100, an offer giving 90 and a special price of 95, the line
    // takes 95.
    double precio = a->precio(t.tarifa);
    if (const auto o = oferta_vigente(bd, *a, fecha)) {
        // An offer in single precision below the limit, exact from it on.
        precio = en_su_precision(decimales_tipo(moneda_principal()), FormaSimple::Valor,
                                 [&](const auto &p) { return double(o->aplica(p, p(precio), l.cantidad)); });
        // The message stays on the line even when a special price then replaces the offer's price.
        if (o->mensaje)
            l.mensaje_oferta = o->texto_mensaje;
    }
    // The customer's special price replaces the tariff and the offer altogether.
    if (const double p = precio_cliente(bd, codigo, t.cliente, QStringLiteral("precio")); p != 0)
        precio = p;
    l.precio = precio;

    l.descuento = descuento_tabla(bd, t.tabla_descuento, a->tabla_descuento);
    // The customer's own discount replaces the table's and is not added to it: 10 from the table
    // and 15 of the customer's give 15.
    if (const double d = precio_cliente(bd, codigo, t.cliente, QStringLiteral("descuento")); d != 0)
        l.descuento = float(d);

    db::Cursor ti(bd, QStringLiteral("SELECT \"IVA\", \"Recargo\" FROM \"Tipos de Impuestos\" WHERE \"Codigo\" = ?"),
                  {a->tipo_impuesto});
    // Without a row for the article's tax type both rates stay 0, whatever the regime. With one,
    // "E" clears both, "P" sets a fixed 10 with no surcharge, and any other regime takes the
    // stored rate, with the surcharge for "R" alone.
    if (ti.next()) {
        const QString &r = t.impuestos;
        if (r == QLatin1String("E")) {
            l.iva = l.re = 0;
        } else if (r == QLatin1String("P")) {
            l.iva = 10;
            l.re = 0;
        } else {
            l.iva = ti.single(0);
            l.re = r == QLatin1String("R") ? ti.single(1) : 0.0f;
        }
    }
    return l;
}

// Unlike a sale line, this one looks at no offer, special price or stock, so the stock fields, the
// warning and its title keep their defaults.
LineaPreciada precia_linea_compra(db::Database &bd, const QString &codigo, const TerminosCliente &t)
{
    LineaPreciada l;
    if (codigo.isEmpty())
        return l;
    db::Cursor c(bd, QStringLiteral("SELECT \"Descripcion\", \"Ultimo Precio Compra\", \"Minimo Comprar\", \"Tabla Descuento\", "
                                    "\"Tipo Impuesto\", NOT (\"Tipo Articulo\" = 'Material' COLLATE BINARY) "
                                    "FROM \"Articulos\" WHERE \"Referencia\" = ?"),
                 {codigo});
    if (!c.next())
        return l;
    l.existe = true;
    l.descripcion = QStringList{c.text(0)};
    l.coste = l.precio = redondea_importe(c.real(1), moneda_principal(), servicios::FormaSimple::Valor);
    l.cantidad = c.single(2) != 0 ? c.single(2) : 1.0f;
    l.descuento = descuento_tabla(bd, t.tabla_descuento, qint32(c.integer(3)));
    l.trabajo = c.isNull(5) || c.integer(5) != 0;
    db::Cursor ti(bd, QStringLiteral("SELECT \"IVA\", \"Recargo\" FROM \"Tipos de Impuestos\" WHERE \"Codigo\" = ?"),
                  {c.integer(4)});
    // For "E" both rates keep their default of 0. Any other regime takes the stored rate, and only
    // "R" adds the surcharge.
    if (ti.next() && t.impuestos != QLatin1String("E")) {
        l.iva = ti.single(0);
        l.re = t.impuestos == QLatin1String("R") ? ti.single(1) : 0.0f;
    }
    return l;
}

float minimo_compra(db::Database &bd, const QString &codigo, float cantidad)
{
    db::Cursor c(bd, QStringLiteral("SELECT \"Minimo Comprar\" FROM \"Articulos\" WHERE \"Referencia\" = ?"), {codigo});
    const float m = c.next() ? c.single(0) : 0.0f;
    // A minimum of 0, or a missing article, leaves the quantity alone. With a minimum of 6, 4
    // becomes 6 and 8 stays 8.
    return m != 0 && cantidad < m ? m : cantidad;
}

ComprobacionCantidad comprueba_cantidad(db::Database &bd, const QString &codigo, float cantidad,
                                        const TerminosCliente &t, const QDate &fecha)
{
    ComprobacionCantidad r;
    r.cantidad = cantidad;
    const std::optional<ArticuloPrecios> a = lee_articulo_precios(bd, codigo);
    if (!a)
        return r;
    r.existe = true;
    r.stock = a->stock_articulo();
    r.titulo_aviso = a->titulo_aviso(codigo);
    // The raise comes first because the offer and the stock warning must see the final quantity:
    // with a minimum of 5, a typed 3 is checked as 5.
    if (a->minimo_vender != 0 && r.cantidad < a->minimo_vender)
        r.cantidad = a->minimo_vender;
    // The price is filled only when the offer governs this quantity. Otherwise it stays empty,
    // which tells the caller there is no new price. The result of por_cantidad is dereferenced
    // untested, relying on rige_cantidad having said yes.
    if (const auto o = oferta_vigente(bd, *a, fecha); o && o->rige_cantidad(r.cantidad))
        r.precio = en_su_precision(decimales_tipo(moneda_principal()), FormaSimple::Valor, [&](const auto &p) {
            return double(*o->por_cantidad(p, p(a->precio(t.tarifa)), r.cantidad));
        });
    r.aviso_stock = stock_bajo(r.stock, r.cantidad);
    return r;
}

std::optional<double> precio_tarifa(db::Database &bd, const QString &codigo, int tarifa)
{
    const std::optional<ArticuloPrecios> a = lee_articulo_precios(bd, codigo);
    // A tariff outside 1 to 9 gives no price here, whereas ArticuloPrecios::precio falls back on
    // "PVP 1".
    if (!a || tarifa < 1 || tarifa > 9)
        return std::nullopt;
    return a->pvp[tarifa];
}

bool es_trabajo(db::Database &bd, const QString &codigo)
{
    db::Cursor c(bd, QStringLiteral("SELECT NOT (\"Tipo Articulo\" = 'Material' COLLATE BINARY) FROM \"Articulos\" WHERE \"Referencia\" = ?"),
                 {codigo});
    // next() must run first, as the column reads need a current row. A missing article or a NULL
    // type ends the test early as labour.
    return !c.next() || c.isNull(0) || c.integer(0) != 0;
}

} // namespace documentos
