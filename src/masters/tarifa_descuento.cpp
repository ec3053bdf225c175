// The tariffs and the line discounts the price and discount picker lists.
#include "masters/tarifa_descuento.h"

#include "platform/db/amount_value.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

using namespace servicios;

namespace maestros {

namespace {

// A discount class that names no row of the table counts as class 1.
int clase_parte(const QVariant &v)
{
    // The result becomes part of a column name in carga_tarifa, so it has to stay within 1 to 9:
    // null, 0 and 12 all give 1, and 7 stays 7.
    const int c = v.isNull() ? 0 : v.toInt();
    return c >= 1 && c <= 9 ? c : 1;
}

} // namespace

QString titulo_tarifa(db::Database &d, const PeticionTarifa &p)
{
    // A null answer puts the not-found text where the description would be, so an unknown
    // reference still gets a title.
    const QVariant desc = d.scalar(QStringLiteral("SELECT \"Descripcion\" FROM \"Articulos\" WHERE \"Referencia\" = ?"),
                                   {p.referencia});
    const QString inicio = p.modelo == ModeloTarifa::Descuentos ? QStringLiteral("Descuentos del artículo ")
                                                               : QStringLiteral("Tarifa del artículo ");
    return inicio + p.referencia + QStringLiteral(" - ")
           + (desc.isNull() ? QStringLiteral(" ¡¡ NO EXISTE !! ") : formatea(desc));
}

// The list returned is never empty: whatever finds no data falls through to the placeholder row at
// the end, which callers can show like any other.
ListaTarifa carga_tarifa(db::Database &d, const PeticionTarifa &p)
{
    ListaTarifa l;
    if (p.modelo == ModeloTarifa::Precios) {
        auto a = d.openSnapshot(QStringLiteral("SELECT * FROM \"Articulos\" WHERE \"Referencia\" = ?"), {p.referencia});
        if (a->recordCount() > 0) {
            // This percentage is used when the article's tax type gives no value, and it only
            // matters for ticket prices.
            double iva = 16;
            if (p.precios_tickets) {
                const QVariant v = d.scalar(QStringLiteral("SELECT \"IVA\" FROM \"Tipos de Impuestos\" WHERE \"Codigo\" = ?"),
                                            {a->value(QStringLiteral("Tipo Impuesto"))});
                if (!v.isNull())
                    iva = v.toDouble();
            }
            for (int n = 1; n <= 9; ++n) {
                const QVariant pvp = a->value(QStringLiteral("PVP %1").arg(n));
                // Brought to the main currency's decimals first, as the line would show it.
                double precio = redondea_importe(db::amountOf(pvp).doble(), G.MonedaPrincipal, FormaSimple::Valor);
                // The tax goes on top of the already rounded price: 10 at 16 percent becomes 11.6.
                if (p.precios_tickets)
                    precio = precio + precio * iva / 100;
                l.filas.push_back({QStringLiteral("PVP %1").arg(n), formatea(QVariant(precio), G.MonedaPrincipal)});
            }
        }
    } else if (p.modelo == ModeloTarifa::Descuentos) {
        auto t = d.openSnapshot(QStringLiteral("SELECT * FROM \"Tabla Descuentos\""));
        if (t->recordCount() > 0) {
            const QVariant articulo = d.scalar(
                QStringLiteral("SELECT \"Tabla Descuento\" FROM \"Articulos\" WHERE \"Referencia\" = ?"), {p.referencia});
            // Zero stands for an article without a discount type; it lies outside 1 to 5, so no
            // row is selected for it below.
            const int clase_articulo = articulo.isNull() ? 0 : articulo.toInt();
            // A supplier code other than zero takes precedence, and the customer is looked up only
            // without one.
            const QVariant parte =
                p.proveedor != 0
                    ? d.scalar(QStringLiteral("SELECT \"Tabla Descuento\" FROM \"Proveedores\" WHERE \"Codigo\" = ?"), {p.proveedor})
                    : d.scalar(QStringLiteral("SELECT \"Tabla Descuento\" FROM \"Clientes\" WHERE \"Codigo\" = ?"), {p.cliente});
            const int clase = clase_parte(parte);
            for (int j = 1; j <= 5; ++j) {
                // The column name joins the party's class and the row number, so class 3 and row 2
                // read "C32". A null cell is listed as a discount of 0.
                const QVariant v = t->value(QStringLiteral("C%1%2").arg(clase).arg(j));
                l.filas.push_back({QString::number(j), formatea(QVariant(v.isNull() ? 0.0f : v.toFloat()), FormatoDescuento)});
            }
            // Types count from 1 and rows from 0, so type 4 selects row 3. Another value leaves
            // the selection as the list was created.
            if (clase_articulo >= 1 && clase_articulo <= 5)
                l.seleccionada = clase_articulo - 1;
        }
    }
    // The first tariff and "[Ninguno]" stand highlighted; a discount row only when it is the article's.
    if (p.modelo != ModeloTarifa::Descuentos || l.filas.empty())
        l.seleccionada = 0;
    // The placeholder is added after the selection is settled, because the test before it relies
    // on the list still being empty to highlight this row.
    if (l.filas.empty())
        l.filas.push_back({NingunaTarifa, QString()});
    return l;
}

ColumnasTarifa columnas_tarifa(ModeloTarifa m)
{
    // Only the discount model has its own headings; every other model, including one that lists
    // just the placeholder, takes the price ones.
    if (m == ModeloTarifa::Descuentos)
        return {QStringLiteral("Tipo"), QStringLiteral("% Descuento"), 1000, 1400};
    return {QStringLiteral("Tarifa"), QStringLiteral("Precio"), 900, 1500};
}

} // namespace maestros
