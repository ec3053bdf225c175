// The listing definitions and the listing run.
#include "reports/listado.h"

#include "calculations/campos_calculados.h"
#include "calculations/totales.h"
#include "platform/db/amount_value.h"
#include "platform/db/database.h"
#include "schema/tipos_documento.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <initializer_list>

using namespace servicios;

namespace informes {

namespace {

// The titles whose values are money. tipo_columna turns membership into the type "importe", which
// makes a calculated column right-aligned, summed and shown through importe_listado. The names
// must match the offered ones letter for letter.
const QSet<QString> &importes()
{
    static const QStringList l = nombres({
        "Beneficio Actual", "Importe Total Ventas", "Importe Total Compras", "Importe Notas Venta", "Importe Notas Compra",
        "Ultimo Precio Venta", "Ultimo Precio Compra", "Saldo Actual", "Importe Total Facturas", "Importe Total Recibos",
        "Importe Total Notas", "Importe Total Cobros de Notas", "Importe Ultima Factura", "Importe Primera Factura",
        "Importe Total Pagos", "Importe Total Pagos de Notas", "Importe Comisiones Facturas", "Importe Comisiones Notas",
        "Comision Ultima Factura", "Importe Vendido", "Importe Comprado", "Saldo Tesoreria", "Importe Total Presupuestos",
        "Importe Total Facturas Venta", "Importe Total Facturas Compra", "Importe Total Tickets",
        "Importe Cobrado en Tickets", "Importe Total Ingresos", "Importe Total Pagos a Proveedores",
        "Importe Total Pagos a Representantes", "Importe Total Pagos a Empleados", "Importe Total Gastos",
        "Importe Total Notas Venta", "Importe Total Notas Compra", "Importe Total Cobros Notas Venta",
        "Importe Total Pagos Notas Compra", "Importe Ultimo Ticket", "Importe Primer Ticket", "Valor Ultimo",
        "Coste Promedio", "Valor Promedio", "Coste", "Beneficio", "Total Cobrado", "Pendiente Cobro", "Total Pagado",
        "Pendiente Pago", "PVP1 con IVA", "Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%",
        "RE 1%", "RE 4%"});
    static const QSet<QString> s(l.begin(), l.end());
    return s;
}

// The titles that count or measure. They are summed like amounts, but their texts stay as
// calculated and their sums are formatted without a currency.
const QSet<QString> &cantidades()
{
    static const QStringList l = nombres({
        "Stock Vendido", "Stock Comprado", "Stock Notas Venta", "Stock Notas Compra", "Nº Total Facturas",
        "Nº Total Recibos", "Nº Total Notas", "Nº Total Cobros de Notas", "Nº Total Pagos", "Nº Total Pagos de Notas",
        "Nº Total Presupuestos", "Nº Total Facturas Venta", "Nº Total Facturas Compra", "Nº Total Tickets",
        "Nº Total Ingresos", "Nº Total Pagos a Proveedores", "Nº Total Pagos a Representantes",
        "Nº Total Pagos a Empleados", "Nº Total Gastos", "Nº Total Notas Venta", "Nº Total Notas Compra",
        "Nº Total Cobros Notas Venta", "Nº Total Pagos Notas Compra"});
    static const QSet<QString> s(l.begin(), l.end());
    return s;
}

// Titles of the type "fecha": as calculated columns they are neither summed nor right-aligned, and
// a range on them compares dates.
const QSet<QString> &fechas()
{
    static const QStringList l = nombres({"Fecha Ultima Venta", "Fecha Ultima Compra", "Fecha Ultima Factura",
                                        "Fecha Primera Factura", "Fecha Ultimo Ticket", "Fecha Primer Ticket",
                                        "Tickets Incluidos"});
    static const QSet<QString> s(l.begin(), l.end());
    return s;
}

// The components of a document's total, which pon_calculados gets from componentes_documentos. A
// name can also be a field of the listed table, such as "Gastos"; reparte_elegidos decides which
// of the two is meant.
const QStringList &componentes()
{
    static const QStringList l = nombres({"Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Suma Neto", "Base Imponible",
                                        "Importe IVA", "Importe RE", "Base 4%", "Base 10%", "Base 21%", "IVA 4%",
                                        "IVA 10%", "IVA 21%", "RE 0.5%", "RE 1%", "RE 4%", "Gastos", "Portes", "Total"});
    return l;
}

// The table fields that get a sum. The field name alone decides, whatever table is listed, so
// adding a name here affects all the listings that have such a field.
const QSet<QString> &sumables()
{
    static const QStringList l = nombres({"Stock", "Stock Minimo", "Stock Maximo", "Stock Optimo", "PVP 1", "PVP 2", "PVP 3",
                                        "PVP 4", "PVP 5", "PVP 6", "PVP 7", "PVP 8", "PVP 9", "Ultimo Precio Compra",
                                        "Riesgo", "Precio Hora", "Horas", "Precio", "Importe", "Entrega"});
    static const QSet<QString> s(l.begin(), l.end());
    return s;
}

// The document types whose listings lead with the key in ejecuta_listado. Tickets are not among
// them, so a ticket listing leads with its key just when one of the other tests there asks for it.
const QStringList &tipos_documento()
{
    using schema::Tipo;
    static const QStringList l = [] {
        QStringList r;
        for (Tipo t : {Tipo::Presupuestos, Tipo::ProForma, Tipo::PedidosClientes, Tipo::AlbaranesVenta, Tipo::FacturasVenta,
                       Tipo::NotasVenta, Tipo::PedidosProveedores, Tipo::AlbaranesCompra, Tipo::FacturasCompra,
                       Tipo::NotasCompra})
            r << schema::nombre_tipo(t);
        return r;
    }();
    return l;
}

// Associated fields: the table and the column their code shows.
struct Asociado {
    const char *campo, *tabla, *columna;
};
constexpr Asociado Asociados[] = {
    {"Familia", "Familias", "Nombre"},          {"Tipo Impuesto", "Tipos de Impuestos", "Nombre"},
    {"Proveedor", "Proveedores", "Razon Social"}, {"Proveedor 1", "Proveedores", "Razon Social"},
    {"Proveedor 2", "Proveedores", "Razon Social"}, {"Proveedor 3", "Proveedores", "Razon Social"},
    {"Oferta", "Ofertas", "Nombre"},            {"Zona", "Zonas", "Nombre"},
    {"Representante", "Representantes", "Nombre"}, {"Forma de Pago", "Formas de Pago", "Nombre"},
    {"Cliente", "Clientes", "Razon Social"},    {"Empleado", "Empleados", "Nombre"},
    {"Caja", "Cajas", "Nombre"},
};

// Gives the lookup for a field that holds a code: "Proveedor 2" leads to "Razon Social" in
// "Proveedores". Null means that the field shows its own value, which is also the answer for
// "Forma de Pago" in the ticket headers. The pointer goes into the constant table and is not
// owned.
const Asociado *asociado(const QString &campo, const QString &tabla)
{
    if (campo == QLatin1String("Forma de Pago") && tabla == schema::cabecera_de(schema::Tipo::Tickets))
        return nullptr;
    for (const Asociado &a : Asociados)
        if (campo == QLatin1String(a.campo))
            return &a;
    return nullptr;
}

// Calculated names per master table; a leading "B" marks the second-series names.
QStringList calculados_maestro(const QString &tabla)
{
    static const QHash<QString, QStringList> t = {
        {QStringLiteral("Articulos"),
         nombres({"PVP1 con IVA", "Beneficio Actual", "Stock Vendido", "Importe Total Ventas", "Stock Comprado",
                "Importe Total Compras", "BStock Notas Venta", "BImporte Notas Venta", "BStock Notas Compra",
                "BImporte Notas Compra", "Fecha Ultima Venta", "Ultimo Precio Venta", "Fecha Ultima Compra",
                "Valor Ultimo", "Coste Promedio", "Valor Promedio"})},
        {QStringLiteral("Clientes"),
         nombres({"Saldo Actual", "Nº Total Tickets", "Importe Total Tickets", "Importe Cobrado en Tickets",
                "Nº Total Facturas", "Importe Total Facturas", "Nº Total Recibos", "Importe Total Recibos",
                "BNº Total Notas", "BImporte Total Notas", "BNº Total Cobros de Notas", "BImporte Total Cobros de Notas",
                "Fecha Ultima Factura", "Importe Ultima Factura", "Fecha Primera Factura", "Importe Primera Factura"})},
        {QStringLiteral("Proveedores"),
         nombres({"Saldo Actual", "Nº Total Facturas", "Importe Total Facturas", "Nº Total Pagos", "Importe Total Pagos",
                "BNº Total Notas", "BImporte Total Notas", "BNº Total Pagos de Notas", "BImporte Total Pagos de Notas",
                "Fecha Ultima Factura", "Importe Ultima Factura", "Fecha Primera Factura", "Importe Primera Factura"})},
        {QStringLiteral("Representantes"),
         nombres({"Saldo Actual", "Nº Total Facturas", "Importe Total Facturas", "Importe Comisiones Facturas",
                "Nº Total Pagos", "Importe Total Pagos", "BNº Total Notas", "BImporte Total Notas",
                "BImporte Comisiones Notas", "Fecha Ultima Factura", "Importe Ultima Factura", "Comision Ultima Factura"})},
        {QStringLiteral("Familias"),
         nombres({"Saldo Actual", "Stock Vendido", "Importe Vendido", "Stock Comprado", "Importe Comprado",
                "BStock Notas Venta", "BImporte Notas Venta", "BStock Notas Compra", "BImporte Notas Compra",
                "Fecha Ultima Venta", "Fecha Ultima Compra"})},
        {QStringLiteral("Zonas"),
         nombres({"Saldo Actual", "Nº Total Facturas", "Importe Total Facturas", "Nº Total Recibos",
                "Importe Total Recibos", "BNº Total Notas", "BImporte Total Notas", "BNº Total Cobros de Notas",
                "BImporte Total Cobros de Notas", "Fecha Ultima Factura", "Importe Ultima Factura",
                "Fecha Primera Factura", "Importe Primera Factura"})},
        {QStringLiteral("Empleados"),
         nombres({"Saldo Actual", "Nº Total Tickets", "Importe Total Tickets", "Nº Total Pagos", "Importe Total Pagos",
                "Fecha Ultimo Ticket", "Importe Ultimo Ticket", "Fecha Primer Ticket", "Importe Primer Ticket"})},
        {QStringLiteral("Cajas"),
         nombres({"Saldo Actual", "Nº Total Tickets", "Importe Total Tickets", "Nº Total Recibos", "Importe Total Recibos",
                "Nº Total Ingresos", "Importe Total Ingresos", "Nº Total Pagos a Proveedores",
                "Importe Total Pagos a Proveedores", "Nº Total Pagos a Representantes",
                "Importe Total Pagos a Representantes", "Nº Total Pagos a Empleados", "Importe Total Pagos a Empleados",
                "Nº Total Gastos", "Importe Total Gastos", "BNº Total Cobros Notas Venta",
                "BImporte Total Cobros Notas Venta", "BNº Total Pagos Notas Compra", "BImporte Total Pagos Notas Compra"})},
    };
    QStringList r;
    for (const QString &n : t.value(tabla)) {
        // "Beneficio Actual" is the one name in these lists whose B is its own; without the
        // exception it would be taken for a marked name and cut to "eneficio Actual". "BStock
        // Notas Venta" is offered as "Stock Notas Venta", and just while SerieBActiva is set.
        // Another name that really starts with B would need the same exception.
        const bool b = n.startsWith(QLatin1Char('B')) && n != QLatin1String("Beneficio Actual");
        if (!b)
            r << n;
        else if (G.SerieBActiva)
            r << n.mid(1);
    }
    return r;
}

// Builds the offer from shared groups, in the order in which it is shown. Purchase invoices, for
// example, get 7 base names, 9 by rate, 3 for expenses and total and 2 for payments, 21 in all. A
// text that names none of these types, the empty one included, gets an empty list.
QStringList calculados_documento(const QString &tipo)
{
    const QStringList base = nombres({"Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Suma Neto", "Base Imponible",
                                    "Importe IVA", "Importe RE"});
    const QStringList tasas = nombres({"Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%",
                                     "RE 1%", "RE 4%"});
    const QStringList gastos = nombres({"Gastos", "Portes", "Total"});
    using schema::Tipo;
    const auto es = [&tipo](std::initializer_list<Tipo> tipos) {
        return std::any_of(tipos.begin(), tipos.end(), [&tipo](Tipo t) { return tipo == schema::nombre_tipo(t); });
    };
    if (es({Tipo::Presupuestos, Tipo::ProForma, Tipo::PedidosClientes, Tipo::AlbaranesVenta}))
        return base + gastos + nombres({"Coste", "Beneficio"});
    if (es({Tipo::FacturasVenta, Tipo::NotasVenta}))
        return base + tasas + gastos +
               nombres({"Coste", "Beneficio", "Total Cobrado", "Pendiente Cobro", "Tickets Incluidos"});
    if (es({Tipo::Tickets}))
        return nombres({"Base Imponible", "Importe IVA", "Total", "Coste", "Beneficio", "Total Cobrado", "Pendiente Cobro"});
    if (es({Tipo::PedidosProveedores, Tipo::AlbaranesCompra}))
        return base + gastos;
    if (es({Tipo::FacturasCompra, Tipo::NotasCompra}))
        return base + tasas + gastos + nombres({"Total Pagado", "Pendiente Pago"});
    return {};
}

// Quotes a table or column name for SQL, doubling the quotes inside it: a"b becomes "a""b". The
// copy is needed because replace changes the string it is called on.
QString cita(const QString &nombre) { return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

db::Error error_tipos() { return db::Error(13, QStringLiteral("No coinciden los tipos")); }
db::Error error_campo(const QString &campo)
{
    return db::Error(3265, QStringLiteral("No se encuentra el campo '%1' en esta tabla").arg(campo));
}

// A date bound: the empty text is the zero date; a text that is no date is refused.
QDate fecha_limite(const QString &texto)
{
    if (texto.isEmpty())
        return fecha_cero();
    if (!es_fecha(texto))
        throw db::Error(13, QStringLiteral("Fecha incorrecta."));
    return a_fecha(texto);
}

// A range bound as a value of the field's kind.
QVariant limite(const db::FieldDef &f, const QString &texto)
{
    // The bound is converted to the column's kind so that BETWEEN compares like with like: text
    // with text, dates with dates, numbers with numbers. A text that cannot be converted raises an
    // error before the query is run.
    switch (f.type) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return texto;
    case db::FieldType::DateTime:
        return fecha_limite(texto);
    // Yes is -1 and no is 0, so yes is the smaller bound: a range that covers both goes from yes
    // to no. A text that is none of these words is read as a number and kept as it is, so "1"
    // stays 1.
    case db::FieldType::Boolean: {
        const QString t = texto.trimmed().toLower();
        if (t == QLatin1String("yes") || t == QLatin1String("true") || t == QLatin1String("on"))
            return -1;
        if (t == QLatin1String("no") || t == QLatin1String("false") || t == QLatin1String("off"))
            return 0;
        const auto n = numero_de(texto);
        if (!n)
            throw error_tipos();
        return *n;
    }
    default: {
        const auto n = numero_de(texto);
        if (!n)
            throw error_tipos();
        return *n;
    }
    }
}

// Decides the right alignment of table fields in pon_columnas. Booleans, dates and texts do not
// count as numbers.
bool es_numero(db::FieldType t)
{
    switch (t) {
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long:
    case db::FieldType::Single:
    case db::FieldType::Double:
    case db::FieldType::Currency:
    case db::FieldType::Counter:
        return true;
    default:
        return false;
    }
}

// A quantity's text read as a_doble reads it; a count's plain digits are read without the locale.
double cantidad_de(const QString &texto)
{
    const bool menos = texto.startsWith(QLatin1Char('-'));
    const qsizetype desde = menos ? 1 : 0;
    // A lone "-" and texts of more than 15 characters go to a_doble. Up to 15 digits fit both the
    // qint64 and a double exactly, so the loop cannot overflow or lose a digit.
    if (texto.size() <= desde || texto.size() > 15)
        return a_doble(texto);
    qint64 v = 0;
    // "-120" runs through 1, 12 and 120 and returns -120. Any other character, such as a separator
    // in "1.250", hands the whole text to a_doble, which knows the locale.
    for (qsizetype i = desde; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c < u'0' || c > u'9')
            return a_doble(texto);
        v = v * 10 + (c - u'0');
    }
    return menos ? -double(v) : double(v);
}

// A summed column's value as its cell shows it, with the main currency's decimals.
double importe_mostrado(const QVariant &dado)
{
    // Rounding before adding makes the sum agree with the figures on the page: with two decimals,
    // three cells of 0.334 show 0.33 and add up to 0.99, not to 1.00. Whole numbers need no
    // rounding.
    const QVariant valor = db::plain(dado);
    const int decimales = decimales_tipo(G.MonedaPrincipal);
    switch (valor.typeId()) {
    case QMetaType::Float:
        return redondea_a_doble(valor.toFloat(), decimales);
    case QMetaType::Double:
        return redondea(valor.toDouble(), decimales);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return double(valor.toLongLong());
    default:
        // Null, texts and anything else read as a number would be (0 when not one).
        return valor.isNull() ? 0.0 : a_doble(valor.toString());
    }
}

// A bound rounded to a whole number as the pattern "000000000000" does.
double redondeo_entero(const QString &texto)
{
    const double v = a_doble(texto);
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(v);
}

// A text appended to UTF-8 bytes; a lone surrogate is written as any other unit, so that it
// reads back as it was.
void a_utf8(QStringView t, QByteArray &bytes)
{
    const qsizetype desde = bytes.size();
    // Three bytes a unit is the worst case, since a surrogate pair takes four bytes for two units.
    // The buffer is grown once, before the write pointer is taken, because growing can move it.
    // "Año" reserves 9 bytes, writes 4, and the last line cuts the rest.
    bytes.resize(desde + 3 * t.size());
    char *d = bytes.data() + desde;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < 0x80) {
            *d++ = char(c);
        } else if (c < 0x800) {
            *d++ = char(0xC0 | (c >> 6));
            *d++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode())) {
            // The ++i consumes the low surrogate too, so the loop does not write it again by
            // itself.
            const char32_t u = QChar::surrogateToUcs4(c, t[++i].unicode());
            *d++ = char(0xF0 | (u >> 18));
            *d++ = char(0x80 | ((u >> 12) & 0x3F));
            *d++ = char(0x80 | ((u >> 6) & 0x3F));
            *d++ = char(0x80 | (u & 0x3F));
        } else {
            *d++ = char(0xE0 | (c >> 12));
            *d++ = char(0x80 | ((c >> 6) & 0x3F));
            *d++ = char(0x80 | (c & 0x3F));
        }
    }
    bytes.resize(d - bytes.constData());
}

// The bytes a_utf8 wrote, read back into t (never more units than bytes).
void de_utf8(const char *p, qsizetype n, QString &t)
{
    // Sized for the worst case of one unit a byte, then cut to the k units written. The bytes are
    // not validated, so p and n must delimit exactly what one call of a_utf8 wrote.
    t.resize(n);
    QChar *d = t.data();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n;) {
        const quint8 b = quint8(p[i]);
        if (b < 0x80) {
            d[k++] = QChar(char16_t(b));
            ++i;
            continue;
        }
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For ñ,
        // C3 B1: one byte follows, C3 & 1F is 3, and (3 << 6) | 31 gives F1 in hexadecimal.
        const int siguen = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        char32_t u = b & (0x3F >> siguen);
        for (int e = 1; e <= siguen; ++e)
            u = (u << 6) | (quint8(p[i + e]) & 0x3F);
        i += siguen + 1;
        // Code points from 0x10000 up do not fit one unit and are split back into the pair they
        // came from.
        if (u >= 0x10000) {
            d[k++] = QChar(QChar::highSurrogate(u));
            d[k++] = QChar(QChar::lowSurrogate(u));
        } else {
            d[k++] = QChar(char16_t(u));
        }
    }
    t.resize(k);
}

// The amount text of a listing: both currencies, or the main one.
QString importe_listado(double v, bool dual)
{
    // Used for the cells and for the sums, so that both show amounts in the same form.
    return dual ? texto_importe_dual(v) : formatea(QVariant(v), G.MonedaPrincipal);
}

// The two rows of the sums list: dashes, then each summed column's sum.
void pon_sumas(ResultadoListado &r, const DefinicionListado &d)
{
    // Both lists get an entry for each column, empty where nothing is summed, so that they stay in
    // step with r.columnas.
    if (!d.sumas)
        return;
    for (size_t c = 0; c < r.columnas.size(); ++c) {
        const ColumnaListado &col = r.columnas[c];
        if (!col.suma) {
            r.guiones << QString();
            r.textos_sumas << QString();
            continue;
        }
        const bool cantidad = tipo_columna(col.titulo) == QLatin1String("cantidad");
        // The rule is twice as long, 30 dashes against 15, where the sum shows two currencies;
        // quantities keep the short one.
        r.guiones << QString(d.dual && !cantidad ? 30 : 15, QLatin1Char('-'));
        r.textos_sumas << (cantidad ? formatea(QVariant(r.sumas[c]), 3) : importe_listado(r.sumas[c], d.dual));
    }
}

// A text cell packs both numbers into one 64-bit value: the start in the upper 40 bits and the
// length in the lower 24. A text of 5 bytes that starts at byte 100 is (100 << 24) | 5. The
// longest length that fits is 16,777,215 bytes.
constexpr int BitsLargo = 24;   // a text's length in bytes, beside where it starts
constexpr quint64 LargoMaximo = (quint64(1) << BitsLargo) - 1;

} // namespace

// All new cells enter here, which keeps the two vectors equally long. Cells have no coordinates of
// their own: they are found by row times m_columnas plus column, so a row must be filled from left
// to right without leaving a column out.
void CeldasListado::pon(Clase clase, quint64 valor)
{
    m_clases.push_back(quint8(clase));
    m_valores.push_back(valor);
}

void CeldasListado::vacia() { pon(Clase::Vacia, 0); }

void CeldasListado::texto(QStringView texto)
{
    const qsizetype desde = m_textos.size();
    a_utf8(texto, m_textos);
    const auto largo = quint64(m_textos.size() - desde);
    if (largo > LargoMaximo) {   // a text of many megabytes: kept whole among the repeated ones
        // The bytes just added are taken back before the text is stored the other way, or they
        // would remain in the buffer with no cell pointing at them.
        m_textos.resize(desde);
        repetido(texto.toString());
        return;
    }
    pon(Clase::Texto, (quint64(desde) << BitsLargo) | largo);
}

// Gives the place of a text in the list of repeated ones, adding it the first time. List and index
// grow together, so a place once given keeps meaning the same text, and a cell needs to store just
// that number.
int CeldasListado::lugar_repetido(const QString &texto)
{
    auto it = m_lugares.constFind(texto);
    if (it == m_lugares.constEnd()) {
        it = m_lugares.insert(texto, int(m_repetidos.size()));
        m_repetidos << texto;
    }
    return *it;
}

void CeldasListado::repetido(const QString &texto) { repetido(lugar_repetido(texto)); }
void CeldasListado::repetido(int lugar) { pon(Clase::Repetido, quint64(lugar)); }

void CeldasListado::entero(qint64 valor, bool codigo_postal)
{
    pon(codigo_postal ? Clase::CodigoPostal : Clase::Entero, quint64(valor));
}

// The double is kept bit for bit, so nothing is rounded on the way in; the rounding to the
// currency happens when the cell is shown.
void CeldasListado::importe(double valor) { pon(Clase::Importe, std::bit_cast<quint64>(valor)); }

// Chooses the cell's class by the type of the value and leaves the formatting to texto(), so a
// long listing does not hold a formatted string for each number or date. Null and invalid values
// become empty cells.
void CeldasListado::valor(const QVariant &dado)
{
    const QVariant v = db::plain(dado);
    if (!v.isValid() || v.isNull())
        return vacia();
    switch (v.typeId()) {
    case QMetaType::QString:
        return texto(v.toString());
    case QMetaType::Bool:
        return pon(Clase::SiNo, v.toBool());
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // A date with a time keeps just its day, stored as the Julian day number. An invalid one
        // leaves the switch and is formatted by the last line.
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        if (d.isValid())
            return pon(Clase::Fecha, quint64(d.toJulianDay()));
        break;
    }
    case QMetaType::Float:
        // Widening a float to double loses nothing. The class of its own lets texto() narrow it
        // again, so that formatea receives a float as it would have from the original value.
        return pon(Clase::Simple, std::bit_cast<quint64>(double(v.toFloat())));
    case QMetaType::Double:
        return pon(Clase::Real, std::bit_cast<quint64>(v.toDouble()));
    default: {
        // The integers that formatea writes as plain digits.
        static constexpr int Enteros[] = {QMetaType::Short, QMetaType::UShort, QMetaType::Int, QMetaType::UInt,
                                          QMetaType::Long,  QMetaType::ULong,  QMetaType::LongLong};
        if (std::find(std::begin(Enteros), std::end(Enteros), v.typeId()) != std::end(Enteros))
            return entero(v.toLongLong());
        break;
    }
    }
    // Whatever has no class of its own is formatted now and kept as text.
    texto(formatea(v));
}

// Must run before copia_fila: the copied cells of repeated texts hold places in this list and
// would otherwise point at nothing or at another text.
void CeldasListado::comparte_repetidos(const CeldasListado &otras)
{
    m_repetidos = otras.m_repetidos;
    m_lugares = otras.m_lugares;
}

// Appends the first n cells of a row of otras. The row is located with the column count of otras,
// since this store can have more columns; the caller must then add the remaining cells itself.
void CeldasListado::copia_fila(const CeldasListado &otras, size_t fila, int n)
{
    const size_t desde = fila * size_t(otras.m_columnas);
    for (size_t c = desde; c < desde + size_t(n); ++c) {
        const auto clase = Clase(otras.m_clases[c]);
        const quint64 v = otras.m_valores[c];
        if (clase != Clase::Texto) {
            pon(clase, v);
            continue;
        }
        // A text cell cannot be copied as a number, because its start refers to the buffer of
        // otras. Its bytes are appended here and the start is replaced while the length stays:
        // start 100 and length 5 become start 40 and length 5 when this buffer held 40 bytes.
        const qsizetype aqui = m_textos.size();
        m_textos.append(otras.m_textos.constData() + (v >> BitsLargo), qsizetype(v & LargoMaximo));
        pon(clase, (quint64(aqui) << BitsLargo) | (v & LargoMaximo));
    }
}

// Cuts cells, values and text bytes back to a point taken earlier, which drops all that was added
// since. Repeated texts added in between stay in their list, where they do no harm to the places
// already given.
void CeldasListado::vuelve(Punto p)
{
    m_clases.resize(p.celdas);
    m_valores.resize(p.celdas);
    m_textos.resize(p.bytes);
}

// Gives back the spare room left by growing; meant for when the last row is in.
void CeldasListado::termina()
{
    m_clases.shrink_to_fit();
    m_valores.shrink_to_fit();
    m_textos.squeeze();
}

// Writes into the caller's string, so that a loop over many cells can reuse its memory. It handles
// texts, whole numbers and empty cells itself and leaves the other classes to texto().
void CeldasListado::texto_en(size_t fila, int columna, QString &t) const
{
    const size_t i = fila * size_t(m_columnas) + size_t(columna);
    const quint64 v = m_valores[i];
    switch (Clase(m_clases[i])) {
    case Clase::Texto:
        de_utf8(m_textos.constData() + (v >> BitsLargo), qsizetype(v & LargoMaximo), t);
        return;
    case Clase::Entero: {
        // The longest qint64, with its sign, takes 20 characters, so 24 are enough and the result
        // of to_chars needs no check.
        char cifras[24];
        const auto fin = std::to_chars(cifras, cifras + sizeof cifras, qint64(v)).ptr;
        t.resize(fin - cifras);
        QChar *d = t.data();
        for (const char *c = cifras; c != fin; ++c)
            *d++ = QChar(char16_t(*c));
        return;
    }
    case Clase::Vacia:
        t.resize(0);
        return;
    default:
        // texto() in turn calls texto_en for Texto and Entero. A class must therefore be handled
        // in full by one of the two functions; one that each passed to the other would recurse
        // without end.
        t = texto(fila, columna);
        return;
    }
}

QString CeldasListado::texto(size_t fila, int columna) const
{
    const size_t i = fila * size_t(m_columnas) + size_t(columna);
    const quint64 v = m_valores[i];
    // Turns the stored number back into what pon was given, class by class: the bits into a
    // double, the Julian day into a date, the place into its repeated text. A change in how a
    // class is stored has to be made here as well.
    switch (Clase(m_clases[i])) {
    case Clase::Vacia:
        return {};
    case Clase::Texto:
    case Clase::Entero: {
        QString t;
        texto_en(fila, columna, t);
        return t;
    }
    case Clase::CodigoPostal:
        return formatea_entero(qint64(v), FormatoCodigoPostal);
    case Clase::Real:
        return formatea(QVariant(std::bit_cast<double>(v)));
    case Clase::Simple:
        return formatea(QVariant(float(std::bit_cast<double>(v))));
    case Clase::SiNo:
        return v ? QStringLiteral("Si") : QStringLiteral("No");
    case Clase::Fecha:
        return formatea(QVariant(QDate::fromJulianDay(qint64(v))));
    case Clase::Importe: {
        const double d = std::bit_cast<double>(v);
        return importe_listado(d, m_dual);
    }
    case Clase::Repetido:
        return m_repetidos.value(int(v));
    }
    return {};
}

// Reads the literals as UTF-8, which names such as "Nº Total Facturas" need to match the texts
// chosen in the window.
QStringList nombres(std::initializer_list<const char *> l)
{
    QStringList r;
    for (const char *n : l)
        r << QString::fromUtf8(n);
    return r;
}

// The first set that holds the name wins. An empty type does not mean that a column has no sum:
// "Suma Bruto" has none, yet as a component it is summed and its sum is shown as an amount.
QString tipo_columna(const QString &nombre)
{
    if (importes().contains(nombre))
        return QStringLiteral("importe");
    if (cantidades().contains(nombre))
        return QStringLiteral("cantidad");
    if (fechas().contains(nombre))
        return QStringLiteral("fecha");
    return {};
}

bool es_componente(const QString &nombre) { return componentes().contains(nombre); }

// Leaves out "Gastos", "Portes" and "Linea" except for customers and suppliers. In a document
// listing the first two therefore come from the components and not from the table's own columns.
QStringList campos_ofrecidos(db::Database &base, const QString &tabla)
{
    const bool todos = tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores");
    QStringList r;
    for (const db::FieldDef &f : base.fields(tabla)) {
        if (!todos && (f.name == QLatin1String("Gastos") || f.name == QLatin1String("Portes") || f.name == QLatin1String("Linea")))
            continue;
        r << f.name;
    }
    return r;
}

QStringList calculados_ofrecidos(const QString &tabla, const QString &tabla2)
{
    return calculados_maestro(tabla) + calculados_documento(tabla2);
}

// The second table names the rows when there is one. With "Clientes" alone and 25 rows the text is
// "Clientes listados: 25".
QString texto_cuenta(const QString &tabla, const QString &tabla2, qint64 filas)
{
    return (tabla2.isEmpty() ? tabla : tabla2) + QStringLiteral(" listados: ") + formatea_entero(filas);
}

namespace {

// The chosen entries by where their values come from: the table, the documents' components or
// the calculations.
struct Elegidos {
    QStringList de_tabla, componentes, calculados;
};

// Sorts the chosen entries into three lists, keeping the chosen order within each. A name that is
// both a component and an offered field counts as a component, except for customers and suppliers,
// where the table's field wins. An eleventh component or a forty-first calculated name is refused
// with error 9.
Elegidos reparte_elegidos(const DefinicionListado &d, const QStringList &ofrecidos)
{
    const bool terceros = d.tabla == QLatin1String("Clientes") || d.tabla == QLatin1String("Proveedores");
    Elegidos r;
    for (const QString &e : d.elegidos) {
        const bool campo = ofrecidos.contains(e);
        if (es_componente(e) && !(terceros && campo)) {
            if (r.componentes.size() == 10)
                throw db::Error(9, QStringLiteral("El subíndice está fuera del intervalo"));
            r.componentes << e;
        } else if (!campo) {
            if (r.calculados.size() == 40)
                throw db::Error(9, QStringLiteral("El subíndice está fuera del intervalo"));
            r.calculados << e;
        } else {
            r.de_tabla << e;
        }
    }
    return r;
}

// The SELECT of the fields over the ranges, in the listing's order; its values into parametros.
QString consulta_listado(const DefinicionListado &d, const QStringList &seleccion,
                         const QHash<QString, db::FieldDef> &campos, QVariantList &parametros)
{
    // The names go into the text quoted and the bounds go in as parameters, so a bound's content
    // cannot change the statement. One range gives, for example: SELECT "Codigo","Nombre" FROM
    // "Clientes" WHERE "Codigo" BETWEEN ? AND ? ORDER BY "Nombre".
    QStringList citados;
    for (const QString &f : seleccion)
        citados << cita(f);
    QString sql = QStringLiteral("SELECT ") + citados.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + cita(d.tabla);
    QStringList condiciones;
    for (const RangoListado &r : d.rangos) {
        if (!campos.contains(r.campo))
            throw error_campo(r.campo);
        const db::FieldDef &f = campos.value(r.campo);
        condiciones << cita(r.campo) + QStringLiteral(" BETWEEN ? AND ?");
        // The two values are added in the order of their question marks, lower bound first;
        // parametros must be empty on entry for the positions to agree.
        parametros << limite(f, r.desde) << limite(f, r.hasta);
    }
    // These reports add a stock condition of their own: 8105 and 8106 keep articles below the
    // minimum, 8107 those above the maximum. An article exactly at its limit is left out.
    if (d.modelo == 8105 || d.modelo == 8106)
        condiciones << QStringLiteral("\"Stock\"<\"Stock Minimo\"");
    else if (d.modelo == 8107)
        condiciones << QStringLiteral("\"Stock\">\"Stock Maximo\"");
    if (!condiciones.isEmpty())
        sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    // The order has to be a field of the table, though it need not be among those selected. An
    // empty order is refused here as well.
    if (!campos.contains(d.orden))
        throw error_campo(d.orden);
    return sql + QStringLiteral(" ORDER BY ") + cita(d.orden);
}

// The columns: the table's fields, then the components, then the calculated ones.
void pon_columnas(ResultadoListado &r, const DefinicionListado &d, const QStringList &seleccion,
                  const QHash<QString, db::FieldDef> &campos, const Elegidos &e, bool ranking)
{
    // The order of the columns built here is a contract: lee_campos fills the first ones from the
    // query by position, and pon_calculados goes on with components and calculated names in the
    // same sequence.
    r.icono_orden = !ranking;
    for (const QString &f : seleccion) {
        const db::FieldDef &def = campos.value(f);
        ColumnaListado c;
        c.titulo = f;
        c.suma = sumables().contains(f);
        // Codes and document numbers stay on the left even when their type is numeric, and so do
        // the codes that are replaced by a name.
        const bool izquierda = f == QLatin1String("Codigo") || f.startsWith(QLatin1String("Numero")) ||
                               (d.asociados && (asociado(f, d.tabla) || f == QLatin1String("Articulo")));
        c.derecha = es_numero(def.type) && !izquierda;
        // If the listing is ordered by a field that is not shown, no column is marked. In a
        // ranking the column is set later, by pon_calculados.
        if (f == d.orden && !ranking)
            r.columna_orden = int(r.columnas.size());
        r.columnas.push_back(c);
    }
    for (const QString &n : e.componentes)
        r.columnas.push_back({n, true, true});
    for (const QString &n : e.calculados) {
        const QString k = tipo_columna(n);
        r.columnas.push_back({n, k == QLatin1String("cantidad") || k == QLatin1String("importe"),
                              k == QLatin1String("cantidad") || k == QLatin1String("importe")});
    }
    // One total for each column, also for those without a sum, so that a column's index serves for
    // both vectors.
    r.sumas.assign(r.columnas.size(), 0.0);
}

// The table's fields of every row as their cells keep them, with each row's summed values.
struct CamposLeidos {
    CamposLeidos(int n_campos, bool dual) : celdas(n_campos, dual) {}
    CeldasListado celdas;
    std::vector<double> sumas;     // each row's summed field values, as their cells show them
    // With the fields "Codigo", "Stock" and "Riesgo", the last two summed, this holds -1, 0, 1 and
    // n_sumas is 2. The "Riesgo" of row 3 is then at sumas[3 * 2 + 1], the eighth value.
    std::vector<int> lugar_suma;   // a summed field's place among the row's field sums, or -1
    size_t n_sumas = 0;
    QVariantList claves;           // each row's key, when the query leads with it

    // Valid just for a summed field: a place of -1 would index far outside the vector, so callers
    // test lugar_suma first.
    double suma(size_t fila, int campo) const { return sumas[fila * n_sumas + size_t(lugar_suma[size_t(campo)])]; }
    // The row's summed fields into the totals of their columns.
    void suma_a(std::vector<double> &totales, size_t fila) const
    {
        for (size_t i = 0; i < lugar_suma.size(); ++i)
            if (lugar_suma[i] >= 0)
                totales[i] += suma(fila, int(i));
    }
};

// An associated code's name; in the customers' and suppliers' lists of 8501 and 8601 with its NIF.
QString texto_asociado(const DefinicionListado &d, const QString &f, const Asociado &a, const QVariant &valor)
{
    // In the two reports named here the customer's or supplier's name is followed by ".NIF:" and
    // the NIF, which takes a second lookup with the same code.
    const QString tabla = QString::fromUtf8(a.tabla);
    if ((d.modelo == 8501 && f == QLatin1String("Cliente")) || (d.modelo == 8601 && f == QLatin1String("Proveedor")))
        return busca_campo(tabla, valor, QString::fromUtf8(a.columna), false, true) + QStringLiteral(".NIF:") +
               busca_campo(tabla, valor, QStringLiteral("NIF"));
    return busca_campo(tabla, valor, QString::fromUtf8(a.columna), true, true);
}

// Reads the query to its end, one pass, into compact cells. How a column is kept is settled once
// from its name, before the loop, so the rows are handled without comparing names again.
CamposLeidos lee_campos(db::Query &q, const DefinicionListado &d, const QStringList &seleccion,
                        const std::vector<ColumnaListado> &columnas, bool clave_primero)
{
    // How each field's cells are kept, by the order of the cell rules.
    enum class Regla : char { Suma, CodigoPostal, Hora, Moneda, Asociado, Otro };
    const int n_campos = int(seleccion.size());
    CamposLeidos l(n_campos, d.dual);
    std::vector<Regla> reglas;
    std::vector<const Asociado *> asociados;
    for (int i = 0; i < n_campos; ++i) {
        const QString &f = seleccion.at(i);
        const Asociado *a = d.asociados ? asociado(f, d.tabla) : nullptr;
        asociados.push_back(a);
        // The counter gives the summed fields consecutive places in the order of the columns,
        // which is also the order in which each row pushes its values into l.sumas.
        l.lugar_suma.push_back(columnas[size_t(i)].suma ? int(l.n_sumas++) : -1);
        // The first matching rule wins, so a summed field is kept as an amount whatever else its
        // name would match.
        reglas.push_back(columnas[size_t(i)].suma                                                       ? Regla::Suma
                         : f == QLatin1String("Codigo Postal") || f == QLatin1String("Codigo Postal Banco") ? Regla::CodigoPostal
                         : f == QLatin1String("Hora")                                                   ? Regla::Hora
                         : f == QLatin1String("Moneda")                                                 ? Regla::Moneda
                         : a                                                                            ? Regla::Asociado
                                                                                                        : Regla::Otro);
    }
    QHash<QString, int> cache_asociados;   // the same code of a column is looked up once
    while (q.next()) {
        for (int i = 0; i < n_campos; ++i) {
            const QVariant valor = q.value(i);
            if (i == 0 && clave_primero)
                l.claves << valor;
            switch (reglas[size_t(i)]) {
            case Regla::Suma:
                // Two values are kept on purpose: the one rounded as shown goes to the sums, the
                // full one to the cell, which is rounded when it is formatted.
                l.sumas.push_back(importe_mostrado(valor));
                l.celdas.importe(valor.toDouble());
                break;
            case Regla::CodigoPostal:
                l.celdas.entero(valor.toLongLong(), true);
                break;
            case Regla::Hora: {
                const QDateTime t = valor.toDateTime();
                // A value that is no valid time is shown as formatea writes it, so it does not
                // vanish from the listing.
                l.celdas.texto(t.isValid() ? t.time().toString(QStringLiteral("HH:mm:ss")) : formatea(valor));
                break;
            }
            case Regla::Moneda:
                l.celdas.repetido(valor.toInt() == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros"));
                break;
            case Regla::Asociado: {
                const QString &f = seleccion.at(i);
                // The control character between field and code keeps the keys apart: without it
                // the field "Proveedor" with the text " 1" and the field "Proveedor 1" with an
                // empty text would share an entry. What is cached is the place in the repeated
                // texts, so a thousand rows of one customer store the name once.
                const QString k = f + QLatin1Char('\x1f') + formatea(valor);
                auto it = cache_asociados.find(k);
                if (it == cache_asociados.end())
                    it = cache_asociados.insert(k, l.celdas.lugar_repetido(texto_asociado(d, f, *asociados[size_t(i)], valor)));
                l.celdas.repetido(*it);
                break;
            }
            case Regla::Otro:
                l.celdas.valor(valor);
                break;
            }
        }
    }
    return l;
}

// A calculated cell: the text given, its value, and whether it shows as the amount of its value.
struct CeldaCalculada {
    QString texto;
    double valor = 0;
    bool es_importe = false;
};

// An amount is turned into a number and shown from it. A quantity keeps its text and adds its
// number for sums and filters. Other types keep the text alone, with the value 0.
CeldaCalculada celda_calculada(const QString &tipo, const QString &texto)
{
    CeldaCalculada c{texto};
    if (tipo == QLatin1String("importe")) {
        c.valor = a_doble(texto);
        c.es_importe = true;
    } else if (tipo == QLatin1String("cantidad")) {
        c.valor = cantidad_de(texto);
    }
    return c;
}

// Both ends count as inside. The bounds are rounded but x is taken as it comes: "10,4" to "20,6"
// means 10 to 21, so 20.90 passes and 21.30 does not.
bool entre_redondeos(const RangoListado &rango, double x)
{
    return redondeo_entero(rango.desde) <= x && x <= redondeo_entero(rango.hasta);
}

// Whether the "Calculados:" range keeps a row by its cell of the calculated column.
bool dentro_del_filtro(const RangoListado &rango, const QString &tipo, const CeldaCalculada &c)
{
    // An empty date counts as the zero date, on the same terms as an empty bound, so rows without
    // a date can still be selected.
    if (tipo == QLatin1String("fecha")) {
        const QDate x = c.texto.isEmpty() ? fecha_cero() : a_fecha(c.texto);
        return fecha_limite(rango.desde) <= x && x <= fecha_limite(rango.hasta);
    }
    // A quantity is rounded like its bounds, an amount is not: with an upper bound of 20, a
    // quantity of 20.4 stays while an amount of 20.40 goes.
    if (tipo == QLatin1String("cantidad"))
        return entre_redondeos(rango, std::nearbyint(c.valor));
    return entre_redondeos(rango, c.valor);
}

// The column a ranking report sorts by: the invoiced amount, or the stock bought or sold.
bool es_cifra_ranking(long modelo, const QString &n)
{
    // 8902 and 8903 rank by amount, 8904 by stock bought, and the remaining ranking by stock sold.
    const bool por_importe = modelo == 8902 || modelo == 8903;
    return n == QLatin1String(por_importe ? "Importe Total Facturas" : modelo == 8904 ? "Stock Comprado" : "Stock Vendido");
}

// A ranking's figure as a text that sorts as its number does.
void texto_ranking(const DefinicionListado &d, CeldaCalculada &c)
{
    if (d.modelo == 8902 || d.modelo == 8903) {
        // Leading zeros make the order of texts that of the numbers: 1234.5 becomes 000001234.50
        // with the local separator, and a quantity of 37 becomes 00000037. With two currencies the
        // cell stays an amount unless its dual text reads as a number. c.valor is not touched, so
        // the sums and the filter are unaffected.
        if (!d.dual || numero_de(importe_listado(c.valor, d.dual)).has_value()) {
            c.texto = QString::asprintf("%012.2f", c.valor).replace(QLatin1Char('.'), separador_decimal());
            c.es_importe = false;
        }
    } else {
        c.texto = QString::asprintf("%08.0f", std::nearbyint(c.valor));
        c.es_importe = false;
    }
}

// Each row's fields, then its components and calculated cells, each column for every row at
// once; a row the filter leaves out is taken back and adds nothing to the sums.
void pon_calculados(ResultadoListado &r, const DefinicionListado &d, const Elegidos &e, const QStringList &seleccion,
                    CamposLeidos &leidos, bool ranking)
{
    // One list for each name, with one text for each row in the order of leidos.claves. That order
    // is the one the rows were read in, so the row index fi finds the matching text.
    std::vector<QStringList> textos_componentes, textos_calculados;
    if (!e.componentes.isEmpty()) {
        std::vector<qint32> numeros;
        numeros.reserve(size_t(leidos.claves.size()));
        for (const QVariant &c : leidos.claves)
            numeros.push_back(qint32(c.toLongLong()));
        // The listing's document type, as its definition names it: refused when it is no type.
        const schema::TipoDocumento &tipo = schema::tipo_documento(d.tabla2);
        for (const QString &n : e.componentes)
            textos_componentes.push_back(calculos::componentes_documentos(tipo, numeros, QString(), n));
    }
    if (!e.calculados.isEmpty())
        textos_calculados = calculos::calcula_campos_lote(d.tabla, leidos.claves, e.calculados);
    // The keys have served their purpose once both batches are calculated; dropping them frees
    // memory before the second set of cells is built.
    leidos.claves.clear();

    const QString filtro = d.calculado ? d.calculado->campo : QString();
    // -2 means that the report does not compare balances with the risk limit, -1 that it should
    // but "Riesgo" was not selected, and 0 or more is the field's position. The missing field is
    // an error just when "Saldo Actual" is there to be compared.
    const int riesgo = (d.modelo == 8202 || d.modelo == 8302) ? int(seleccion.indexOf(QStringLiteral("Riesgo"))) : -2;
    if (riesgo == -1 && e.calculados.contains(QStringLiteral("Saldo Actual")))
        throw error_campo(QStringLiteral("Riesgo"));
    const int n_campos = int(seleccion.size());
    const size_t n_filas = leidos.celdas.size();
    CeldasListado filas(int(r.columnas.size()), d.dual);
    // Done before the first row is copied, since the copied cells refer to these texts by place.
    filas.comparte_repetidos(leidos.celdas);
    std::vector<double> v(r.columnas.size(), 0.0);
    for (size_t fi = 0; fi < n_filas; ++fi) {
        // Marks where the row starts. Its cells are written while it is still being tested, so a
        // row that fails halfway is incomplete and must be cut back to this point to keep the
        // following rows aligned.
        const CeldasListado::Punto inicio = filas.punto();
        filas.copia_fila(leidos.celdas, fi, n_campos);
        bool queda = true;
        size_t col = size_t(n_campos);
        // Both loops stop as soon as a test fails, and col runs on from one to the other, so the
        // first calculated cell lands right after the last component.
        for (int k = 0; queda && k < e.componentes.size(); ++k, ++col) {
            const double valor = a_doble(textos_componentes[size_t(k)].value(int(fi)));
            if (e.componentes.at(k) == filtro)
                queda = entre_redondeos(*d.calculado, valor);
            filas.importe(valor);
            v[col] = valor;
        }
        for (int k = 0; queda && k < e.calculados.size(); ++k, ++col) {
            const QString &n = e.calculados.at(k);
            const QString tipo = tipo_columna(n);
            CeldaCalculada c = celda_calculada(tipo, textos_calculados[size_t(k)].value(int(fi)));
            if (ranking && es_cifra_ranking(d.modelo, n)) {
                // The text has to be replaced before the cell is stored below. The sorting marks
                // are set to the same values again for each row, so a listing without rows asks
                // for no sorting.
                texto_ranking(d, c);
                r.columna_orden = int(col);
                r.descendente = true;
                r.ordenar = true;
            }
            if (n == filtro)
                queda = dentro_del_filtro(*d.calculado, tipo, c);
            if (queda && riesgo >= 0 && n == QLatin1String("Saldo Actual"))
                queda = c.valor > (leidos.lugar_suma[size_t(riesgo)] < 0 ? 0.0 : leidos.suma(fi, riesgo));
            if (c.es_importe)
                filas.importe(c.valor);
            else
                filas.texto(c.texto);
            v[col] = c.valor;
        }
        if (!queda) {
            filas.vuelve(inicio);
            continue;
        }
        // The totals are touched after all the tests, which is why a dropped row needs no
        // subtraction. The table's fields take their values from leidos and the other columns from
        // v.
        leidos.suma_a(r.sumas, fi);
        for (size_t c = size_t(n_campos); c < r.columnas.size(); ++c)
            if (r.columnas[c].suma)
                r.sumas[c] += v[c];
    }
    r.filas = std::move(filas);
}

} // namespace

// Runs a listing from start to end: sort the chosen entries, build and run the query, set up the
// columns, read all the rows, calculate what the table does not hold, and write the sums. The
// order matters, because the columns decide how cells are read and the keys read with them feed
// the calculations. Errors leave as exceptions and no partial result is returned.
ResultadoListado ejecuta_listado(const DefinicionListado &d)
{
    auto base = G.BaseDatos();
    const std::vector<db::FieldDef> definicion = base->fields(d.tabla);
    QHash<QString, db::FieldDef> campos;
    for (const db::FieldDef &f : definicion)
        campos.insert(f.name, f);
    // A table without fields is treated as missing. The test must come before front(), which needs
    // at least one element.
    if (definicion.empty())
        throw db::Error(3078, QStringLiteral("No se encuentra la tabla '%1'").arg(d.tabla));
    const QString clave = definicion.front().name;
    const bool documento = tipos_documento().contains(d.tabla2);

    // Fields of the query, components and calculated columns, in the order chosen.
    const QStringList ofrecidos = campos_ofrecidos(*base, d.tabla);
    const Elegidos e = reparte_elegidos(d, ofrecidos);
    // Components and calculated values are worked out from each row's key, so the query must lead
    // with it even if it was not chosen; it then also appears as the first column.
    const bool clave_primero = documento || !e.calculados.isEmpty() ||
                               std::any_of(d.elegidos.begin(), d.elegidos.end(),
                                           [&](const QString &x) { return !ofrecidos.contains(x); });
    QStringList seleccion;
    if (clave_primero)
        seleccion << clave;
    // A key that already leads is not repeated when it was chosen as well.
    for (const QString &f : e.de_tabla)
        if (!(clave_primero && f == clave))
            seleccion << f;
    if (seleccion.isEmpty())
        throw db::Error(3141, QStringLiteral("La instrucción SELECT incluye una palabra reservada o un nombre de argumento que está mal escrito o que falta, o la puntuación es incorrecta"));

    QVariantList parametros;
    const QString sql = consulta_listado(d, seleccion, campos, parametros);
    db::Query q(base, sql, parametros);
    ResultadoListado r;
    const bool ranking = d.modelo >= 8901 && d.modelo <= 8904;
    pon_columnas(r, d, seleccion, campos, e, ranking);
    CamposLeidos leidos = lee_campos(q, d, seleccion, r.columnas, clave_primero);
    // With nothing to calculate, no row is tested: all are added to the sums and the cells are
    // moved into the result without a copy.
    if (e.componentes.isEmpty() && e.calculados.isEmpty()) {
        for (size_t fi = 0; fi < leidos.celdas.size(); ++fi)
            leidos.suma_a(r.sumas, fi);
        r.filas = std::move(leidos.celdas);
    } else {
        pon_calculados(r, d, e, seleccion, leidos, ranking);
    }
    // All rows are in by now, on either path, so the spare memory can go. The sums are turned into
    // text last, when the totals are complete.
    r.filas.termina();
    pon_sumas(r, d);
    return r;
}

} // namespace informes
