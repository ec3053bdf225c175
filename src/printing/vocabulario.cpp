/*
 * Turns the name of a print format item into its text for one stored document or treasury record,
 * for the page, ticket and HTML outputs. A Vocabulario must run prepara() first, since header,
 * detail and footer lookups read the header and company rows it loads. Each lookup compares the
 * item's name with groups of known names in order, so an earlier group wins; unmatched header and
 * footer names end as fields of the header record, and detail names as columns of the line. Footer
 * totals are worked out on first use and kept until nuevos_totales(), while the per-rate slots are
 * read from vectors in the global G. Database errors in the readers here are swallowed, leaving
 * empty rows and blank texts.
 */
#include "printing/vocabulario.h"

#include "calculations/campos_calculados.h"
#include "documents/doc_cobros.h"
#include "platform/settings/settings.h"
#include "printing/catalogo.h"
#include "schema/tipos_documento.h"
#include "services/busquedas.h"
#include "services/cuentas_bancarias.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/importe_letra.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

using namespace servicios;
using namespace documentos;
using namespace calculos;

namespace impresion {

// Copies the row the snapshot stands on, so the snapshot must not be at its end. The map no longer
// depends on the cursor, which lets lee_lineas keep rows while it moves on. Two columns with the
// same name leave one entry, holding the later value.
QVariantMap fila_de(const db::Snapshot &s)
{
    QVariantMap m;
    const QStringList nombres = s.fieldNames();
    for (int i = 0; i < nombres.size(); ++i)
        m.insert(nombres.at(i), s.value(i));
    return m;
}

// The table is read by the first field of its key, whatever that is called, so the same function
// serves documents and treasury records. When no row matches, campos is already filled although
// encontrado is false: tiene() can then be true with no values behind it, which is why callers
// test encontrado first.
Registro lee_registro(db::Database &base, const QString &tabla, qint32 numero)
{
    Registro r;
    r.tabla = tabla;
    try {
        if (!base.hasTable(tabla))
            return r;
        r.campos = base.fields(tabla);
        const QString clave = clave_tabla::campos(base, tabla).value(0);
        if (clave.isEmpty())
            return r;
        auto s = base.openSnapshot(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(db::quoted(tabla), db::quoted(clave)), {numero});
        if (!s->eof()) {
            r.valores = fila_de(*s);
            r.encontrado = true;
        }
    } catch (const std::exception &) {
        r.encontrado = false;
    }
    return r;
}

// An error returns the lines read up to that point, possibly none, so the caller can't tell a
// failure from a document without lines.
Lineas lee_lineas(db::Database &base, const QString &tabla, qint32 numero, const QString &tipo)
{
    Lineas r;
    try {
        // The extra condition and its parameter depend on the same test, because the number of
        // question marks must match the values in p.
        const QString filtro = tipo.isEmpty() ? QString() : QStringLiteral(" AND \"Tipo\" = ?");
        QVariantList p{numero};
        if (!tipo.isEmpty())
            p << tipo;
        auto s = base.openSnapshot(QStringLiteral("SELECT * FROM %1 WHERE \"Numero\" = ?%2 ORDER BY \"Linea\"")
                                       .arg(db::quoted(tabla), filtro),
                                   p);
        for (; !s->eof(); s->moveNext())
            r.push_back(fila_de(*s));
    } catch (const std::exception &) {
    }
    return r;
}

// The colour number keeps red in its lowest byte, then green, then blue: 0x0080FF gives red 255,
// green 128, blue 0. QColor takes them in that order.
QColor color_de(const QString &nombre)
{
    const qint32 c = color_por_nombre(nombre);
    return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

// The value is narrowed to float before it is rounded, so the result is that of single precision.
// Without k the general rounding applies instead of that of a display kind.
float R(const QVariant &x, std::optional<int> k)
{
    if (k)
        return redondea_tipo(float(x.toDouble()), *k);
    return redondea_general(float(x.toDouble()));
}

// The number is padded to seven digits before it is cut, so short numbers keep their series:
// 2400015 gives "24/00015" and 15 gives "00/00015".
QString siete_cifras(qint32 n)
{
    const QString s = QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'));
    return s.left(2) + QLatin1Char('/') + s.right(5);
}

// The amount in the currency that is not the main one.
QString otra_moneda(double t, const QString &si_falla)
{
    return otra_moneda_de(t, G.MonedaPrincipal, si_falla);
}

// A rate of 0 means no conversion can be made, so the caller's text is returned as it stands.
// Currencies other than 1 and 2, such as the 0 of a header without "Moneda", are taken as the main
// one.
QString otra_moneda_de(double t, int moneda, const QString &si_falla)
{
    if (G.RelacionMonedas == 0)
        return si_falla;
    return servicios::importe_otra_moneda(t, moneda == 1 || moneda == 2 ? moneda : int(G.MonedaPrincipal));
}

// Text is read from its last eight characters, so a date in front does no harm: "2024-03-05
// 09:30:00" gives 09:30:00. Null, shorter or differently written values give an invalid QTime,
// which callers must test before formatting.
QTime hora_de(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    const QString t = v.toString();
    QTime h = QTime::fromString(t.right(8), QStringLiteral("HH:mm:ss"));
    return h;
}

// Nothing is read here. The database is held by reference and must outlive the object; the format
// is moved in and owned.
Vocabulario::Vocabulario(db::Database &base, FormatoImpresion f, qint32 numero)
    : base(base), f(std::move(f)), numero(numero)
{
}

// Without the setting, memos wrap at 70 characters. If the company row is missing or can't be
// read, empresa stays as it was, and the header is still read afterwards.
void Vocabulario::prepara()
{
    const QString w = settings::read(QStringLiteral("Opciones"), QStringLiteral("ImprimirCaracteresLinea"));
    ancho_memo = w.isEmpty() ? 70 : a_entero(w);
    try {
        auto s = base.openSnapshot(QStringLiteral("SELECT * FROM \"Datos Empresa\" LIMIT 1"));
        if (!s->eof())
            empresa = fila_de(*s);
    } catch (const std::exception &) {
    }
    cab = lee_registro(base, tabla_registro(f.fichero), numero);
}

// ---- shared vocabulary ----

QString Vocabulario::enlace(const QString &campo_cab, const QString &tabla, const QString &campo) const
{
    // Follows a code stored in the header to a field of the table it points to. The field test
    // lets one item name be used with any record: a header without that code field gives an empty
    // text.
    if (!cab.encontrado || !cab.tiene(campo_cab))
        return {};
    return busca_campo(tabla, formatea(cab.v(campo_cab)), campo);
}

// The customer's fields; nullopt for a name that is none of them.
std::optional<QString> Vocabulario::cliente(const QString &c, const QStringList &permitidos) const
{
    // The two empty results differ. nullopt tells the caller that the name is not in the permitted
    // list, so it goes on to its next group; an empty string means the name was recognised but has
    // nothing to show, and the search ends there.
    if (!permitidos.contains(c))
        return std::nullopt;
    if (!cab.encontrado || !cab.tiene(QStringLiteral("Cliente")))
        return QString();
    if (c == QLatin1String("Codigo Postal Cliente"))
        return formatea(a_largo(enlace("Cliente", "Clientes", "Codigo Postal")), FormatoCodigoPostal);
    if (c == QLatin1String("Zona Cliente"))
        return busca_campo(QStringLiteral("Zonas"), enlace("Cliente", "Clientes", "Zona"), QStringLiteral("Nombre"),
                           true, true);
    if (c == QLatin1String("CC Para Imprimir Cliente")) {
        QString cuenta;
        // The parts are joined in the order they are written in an account number, with the IBAN
        // prefix first, and only then grouped. Changing this order changes the printed account.
        for (const char *p : {"IBAN", "Entidad", "Sucursal", "DC", "Cuenta"})
            cuenta += enlace("Cliente", "Clientes", QLatin1String(p));
        return agrupa_iban(cuenta);
    }
    // Every name reaching this point must end in " Cliente", whose eight characters are cut. The
    // bank fields also lose " Banco": "Sucursal Banco Cliente" becomes "Sucursal Banco" and then
    // "Sucursal", the name used in the customer table.
    QString campo = c.chopped(8);   // less " Cliente"
    for (const char *p : {"Entidad", "Sucursal", "DC", "Cuenta", "IBAN"})
        if (campo == QLatin1String(p) + QLatin1String(" Banco"))
            campo = QLatin1String(p);
    return enlace("Cliente", "Clientes", campo);
}

// ---- header vocabulary ----

QString Vocabulario::valor_cabecera(const ElementoFormato &e, Salida salida, QStringList *memo)
{
    const QString &c = e.campo;
    const bool ticket = salida == Salida::Ticket, html = salida == Salida::Html;
    const bool dibujo = c == ItemLinea || c == ItemCuadro || c == ItemCuadroSombreado;
    const bool maquina = CamposMaquina().contains(c);
    // On a ticket, drawing items and machine names skip all the special cases and go straight to
    // the header's own field of that name, which is empty when the record has none.
    if (!(ticket && (dibujo || maquina))) {
        if (c == TextoFijo)
            return formatea(e.texto);
        // Two other spellings of the company registry name share entry 15 of CamposEmpresa(), so
        // that list's order matters: moving the entry would make both print another field.
        const int i = CamposEmpresa().indexOf(c) >= 0
                          ? int(CamposEmpresa().indexOf(c))
                          : (c == QLatin1String("Registro Mercantil Empres") || c == QLatin1String("Reg. Mercantil Empresa")
                                 ? 15
                                 : -1);
        if (i >= 0) {
            // Entries of the list end in " Empresa", eight characters that the column of the
            // company table lacks.
            const QString campo = CamposEmpresa().at(i).chopped(8);
            if (campo == QLatin1String("Codigo Postal")) {
                const QVariant v = empresa.value(campo);
                return v.isNull() ? QString() : formatea(a_largo(formatea(v)), FormatoCodigoPostal);
            }
            return formatea(empresa.value(campo));
        }
        if (maquina) {
            if (c == QLatin1String("Nombre Tipo Maquina")) {
                if (!cab.encontrado || !cab.tiene(QStringLiteral("Maquina")))
                    return {};
                return busca_campo(QStringLiteral("Tipos de Maquinas"),
                                   a_largo(enlace("Maquina", "Maquinas", "Tipo Maquina")), QStringLiteral("Nombre"));
            }
            if (c == QLatin1String("Marca Maquina")) {
                if (!cab.encontrado || !cab.tiene(QStringLiteral("Maquina")))
                    return {};
                return busca_campo(QStringLiteral("Maquinas"), formatea(cab.v("Maquina")), QStringLiteral("Marca"),
                                   false, false, true);
            }
            return enlace("Maquina", "Maquinas", c.chopped(8));
        }
        if (c == QLatin1String("Nombre Caja"))
            return enlace("Caja", "Cajas", "Nombre");
        // The optional is tested, not its text: a customer name with an empty value still ends the
        // search here. Tickets cut the company name to 20 characters.
        if (auto v = cliente(c, CamposCliente()))
            return ticket && c == QLatin1String("Razon Social Cliente") ? v->left(20) : *v;
        if (CamposProveedor().contains(c)) {
            if (c == QLatin1String("Codigo Postal Proveedor")) {
                if (!cab.encontrado || !cab.tiene(QStringLiteral("Proveedor")))
                    return {};
                return formatea(a_largo(enlace("Proveedor", "Proveedores", "Codigo Postal")), FormatoCodigoPostal);
            }
            return enlace("Proveedor", "Proveedores", c.chopped(10));
        }
        if (c == QLatin1String("Nombre Empleado")) {
            const QString v = enlace("Empleado", "Empleados", "Nombre");
            return ticket ? v.left(20) : v;
        }
        if (c == QLatin1String("Nombre Representante"))
            return enlace("Representante", "Representantes", "Nombre");
        if (c == QLatin1String("Nombre Forma de Pago"))
            return forma_pago();
        if (html && c == QLatin1String("Nombre Tipo de Trabajo"))
            return enlace("Tipo de Trabajo", "Tipos de Trabajos", "Nombre");
        if (html && c == QLatin1String("Importe Parte"))
            return cab.encontrado && f.fichero == QLatin1String("Partes de Trabajo")
                       ? importe_horas_moneda(numero, f.fichero, QString())
                       : QString();
        // These names need formatting or calculation of their own, so they must be caught before
        // campo_registro, which would print the raw header field or nothing.
        static const QStringList propios{"Numero", "Hora", "Tipo Portes", "Codigo Postal", "Numero Pagina",
                                         "Importe", "Importe en Letra", "Importe en Euros"};
        // The HTML page knows no "Hora": there it is the header's own field.
        if (propios.contains(c) && !(html && c == QLatin1String("Hora"))) {
            if (!cab.encontrado)
                return {};
            if (c == QLatin1String("Numero"))
                return cab.tiene(c) ? siete_cifras(cab.v(c).toInt()) : QString();
            if (c == QLatin1String("Hora")) {
                const QTime h = hora_de(cab.v(c));
                // Hours have no leading zero here: five past nine prints as "9:05:00".
                return h.isValid() ? h.toString(QStringLiteral("H:mm:ss")) : QString();
            }
            if (c == QLatin1String("Tipo Portes"))
                return cab.v(c).toString() == QLatin1String("P") ? QStringLiteral("PAGADOS") : QStringLiteral("DEBIDOS");
            if (c == QLatin1String("Codigo Postal"))
                return cab.tiene(c) ? formatea(a_largo(formatea(cab.v(c))), FormatoCodigoPostal) : QString();
            // The page number is read from G at the moment of the call, so it must be set for the
            // current page before its header is composed.
            if (c == QLatin1String("Numero Pagina"))
                return QString::number(G.PaginaActual);
            if (!cab.tiene(QStringLiteral("Importe")))
                return html && c == QLatin1String("Importe en Euros") ? otra_moneda(0, QString()) : QString();
            // The amount is brought to the precision of its currency once, and both the printed
            // figure and the conversion start from it. If there is no exchange rate, "Importe en
            // Euros" falls back to the amount as written in its own currency.
            const double importe = a_su_precision(cab.v("Importe").toDouble(), decimales_tipo(moneda()));
            const QString texto = formatea(QVariant(importe), moneda());
            if (c == QLatin1String("Importe"))
                return texto;
            if (c == QLatin1String("Importe en Letra"))
                return QLatin1Char('#') + importe_en_letra(cab.v("Importe").toDouble(), moneda()) + QLatin1Char('#');
            // Converted from the item's own currency, once.
            return otra_moneda_de(redondea_importe(importe, moneda()), moneda(), texto);
        }
    }
    // Any other name: the record's own field of that name.
    return campo_registro(c, ticket ? nullptr : memo);
}

QString Vocabulario::campo_registro(const QString &c, QStringList *memo) const
{
    if (!cab.encontrado)
        return {};
    const db::FieldDef *d = cab.def(c);
    if (!d)
        return {};
    const QString texto = formatea(cab.v(c));
    // A memo has two ways out. With a list given, the lines go into *memo and the returned text is
    // empty, so the caller must look at the list too; without one, the whole memo is returned as a
    // single text.
    if (d->type == db::FieldType::Memo && memo) {
        *memo = parte_memo(texto, ancho_memo);
        return {};
    }
    return texto;
}

QString Vocabulario::forma_pago() const
{
    if (!cab.encontrado || !cab.tiene(QStringLiteral("Forma de Pago")))
        return {};
    const QString k = formatea(cab.v(QStringLiteral("Forma de Pago")));
    // A ticket's payment method is a text ("Efectivo"), not a code: nothing to look up.
    if (!es_numerico(k))
        return {};
    return busca_campo(QStringLiteral("Formas de Pago"), k, QStringLiteral("Nombre"));
}
// ---- detail vocabulary ----

QString Vocabulario::importe(const QVariantMap &l, double precio, int m) const
{
    // Quantity and discount are first rounded as they are displayed, so the amount agrees with the
    // figures printed beside it. With quantity 3, price 10 and discount 5, the gross is 30 and the
    // result 30 - 30 * 5 / 100 = 28.5.
    const float cantidad = R(l.value("Cantidad"), FormatoCantidades), dto = R(l.value("Descuento"), FormatoDescuento);
    const double v = en_su_precision(decimales_tipo(m), [&](const auto &p) {
        const auto g = p.mira(p(cantidad) * p(precio));
        return g - g * p(dto) / 100;
    });
    // Rounding only decides whether the cell is blank: an amount that would display as zero prints
    // nothing, and otherwise the unrounded value goes to formatea.
    return redondea(v, decimales_tipo(m)) == 0 ? QString() : formatea(QVariant(v), m);
}

QString Vocabulario::valor_detalle(const ElementoFormato &e, const QVariantMap &l, int m, Salida salida, bool nota) const
{
    const QString &c = e.campo;
    const bool ticket = salida == Salida::Ticket, html = salida == Salida::Html;
    // The HTML page shows the stored price as the base price, tickets included.
    const bool precios_con_iva = ticket || (!html && !nota && f.fichero == schema::nombre_tipo(schema::Tipo::Tickets));
    const float cantidad = float(l.value("Cantidad").toDouble());
    const double precio = l.value("Precio").toDouble();
    // The price without or with its VAT, in single precision below the limit.
    const double redondeado = redondea_importe(precio, m);
    const float tipo_iva = R(l.value("IVA"));
    // Takes the VAT out of a price that includes it: 121 at 21 % gives 121 / 1.21 = 100. The
    // division is done in the precision chosen by the currency's decimals.
    auto precio_base = [&] {
        return en_su_precision(decimales_tipo(m), [&](const auto &p) { return p(redondeado) / (p(tipo_iva) / 100 + 1); });
    };
    // Adds the VAT to a net price: 100 at 21 % gives 100 + 100 * 21 / 100 = 121.
    auto precio_iva = [&] {
        return en_su_precision(decimales_tipo(m), [&](const auto &p) {
            const auto q = p(redondeado);
            return q + q * p(tipo_iva) / 100;
        });
    };
    if (c == TextoFijo)
        return formatea(e.texto);
    // Tickets and lines of embedded notes skip this and print the line's own field instead. The
    // page writes "9:05" where the HTML page writes "09:05".
    if (!ticket && !nota && (c == QLatin1String("Hora Inicio") || c == QLatin1String("Hora Fin"))) {
        const QTime h = hora_de(l.value(c));
        // The HTML page shows an empty time (the empty date) empty, not as midnight.
        if (l.value(c).isNull() || !h.isValid() || (html && es_fecha_cero(l.value(c))))
            return {};
        return h.toString(html ? QStringLiteral("HH:mm") : QStringLiteral("H:mm"));
    }
    if (html && c == QLatin1String("Cantidad Cajas")) {
        const qint32 bulto = a_largo(busca_campo(QStringLiteral("Articulos"), formatea(l.value("Articulo")),
                                                 QStringLiteral("Unidades Bulto")));
        // Either zero leaves the cell blank, and the test on bulto also prevents a division by
        // zero. Part boxes are kept: 30 units in boxes of 12 give 2.5.
        if (cantidad == 0 || bulto == 0)
            return {};
        return formatea(QVariant(double(cantidad) / bulto), FormatoCantidades);
    }
    if (c == QLatin1String("Cantidad"))
        return cantidad == 0 ? QString() : formatea(QVariant(cantidad), FormatoCantidades);
    // Collects the names for which the stored price is already the answer. The later tests rely on
    // it: "Precio Base" gets past this point only when the stored price includes VAT and the line
    // is not from an embedded note.
    if (c == QLatin1String("Precio") || (ticket && c == QLatin1String("Precio con IVA")) ||
        (!precios_con_iva && c == QLatin1String("Precio Base")) || (nota && c == QLatin1String("Precio Base")))
        return precio == 0 ? QString() : formatea(QVariant(redondeado), m);
    if (c == QLatin1String("Precio Base")) {
        const double p = precio_base();
        return p == 0 ? QString() : formatea(QVariant(p), m);
    }
    if (c == QLatin1String("Precio con IVA")) {
        const double p = precio_iva();
        return p == 0 ? QString() : formatea(QVariant(p), m);
    }
    if (c == QLatin1String("Descuento")) {
        // A line with neither quantity nor price, such as one holding only text, shows no discount
        // even if one is stored.
        if (cantidad == 0 && precio == 0)
            return {};
        const float dto = float(l.value("Descuento").toDouble());
        return redondea_tipo(dto, FormatoDescuento) == 0 ? QString() : formatea(QVariant(dto), FormatoDescuento);
    }
    if (c == QLatin1String("Importe") || (ticket && c == QLatin1String("Importe con IVA")) ||
        ((nota || !precios_con_iva) && c == QLatin1String("Importe Base")))
        return importe(l, redondeado, m);
    // The base price is rounded before it is multiplied, so quantity times the printed unit price
    // matches the printed amount.
    if (c == QLatin1String("Importe Base"))
        return importe(l, redondea_importe(precio_base(), m), m);
    if (html && c == QLatin1String("Importe con IVA")) {
        // The unrounded net amount with its VAT and surcharge.
        const double g = double(R(l.value("Cantidad"), FormatoCantidades)) * redondeado;
        // With quantity 2, price 100, discount 10, VAT 21 and surcharge 5.2, the gross is 200, the
        // net 180, and the result 180 + 180 * 26.2 / 100 = 227.16. The tax is added to the line's
        // net amount, not to the unit price, and includes the surcharge, which the branch for the
        // printed page does not add.
        double neto = g - g * double(R(l.value("Descuento"), FormatoDescuento)) / 100.0;
        neto += neto * (l.value("IVA").toDouble() + l.value("RE").toDouble()) / 100.0;
        return redondea(neto, decimales_tipo(m)) == 0 ? QString() : formatea(QVariant(neto), m);
    }
    if (c == QLatin1String("Importe con IVA"))
        return importe(l, redondea_importe(precio_iva(), m), m);
    if (!ticket && CamposArticulo().contains(c)) {
        const QString art = formatea(l.value("Articulo"));
        if (art.isEmpty()) {
            // On the HTML page a line without an article still names family 0.
            if (html && c == QLatin1String("Nombre Familia Articulo"))
                return busca_campo(QStringLiteral("Familias"), qint32(0), QStringLiteral("Nombre"));
            return {};
        }
        if (c == QLatin1String("Nombre Familia Articulo"))
            return busca_campo(QStringLiteral("Familias"),
                               a_largo(busca_campo(QStringLiteral("Articulos"), art, QStringLiteral("Familia"))),
                               QStringLiteral("Nombre"));
        // The remaining names differ from the article's columns only by the ending " Articulo",
        // nine characters, except the supplier reference, which is mapped by hand below.
        QString campo = c.chopped(9);   // less " Articulo"
        if (campo == QLatin1String("Ref. Proveedor"))
            campo = QStringLiteral("Referencia Proveedor 1");
        return busca_campo(QStringLiteral("Articulos"), art, campo);
    }
    if (!l.contains(c))
        return {};
    QString t = formatea(l.value(c));
    if (ticket && c == QLatin1String("Descripcion")) {
        // Descriptions on a ticket are cut, not wrapped; a length of 0 or less in the format means
        // 16 characters.
        const int n = f.longitud_descripcion > 0 ? f.longitud_descripcion : 16;
        if (t.size() > n)
            t = t.left(n);
    }
    return t;
}
// The note's number is taken from the line's "Articulo" text. Purchase documents look among
// purchase notes; anything else, including a format whose file is no document type, looks among
// sales notes.
std::optional<NotaIncluida> Vocabulario::nota_incluida(const QVariantMap &l) const
{
    NotaIncluida n;
    n.numero = numero_albaran_linea(formatea(l.value("Articulo")));
    const schema::TipoDocumento *e = schema::tipo_documento_de(f.fichero);
    const schema::Tipo albaranes = e && e->compra ? schema::Tipo::AlbaranesCompra : schema::Tipo::AlbaranesVenta;
    n.tipo = &schema::tipo_documento(albaranes);
    n.cabecera = lee_registro(base, n.tipo->tabla_cabecera(), n.numero);
    if (!n.cabecera.encontrado)
        return std::nullopt;
    n.titulo = QStringLiteral("Albarán nº ") + siete_cifras(n.numero) + QStringLiteral(" del ") +
               formatea(n.cabecera.v("Fecha"));
    return n;
}

// A summary row stands for a whole note, so only fixed text, the title and the total have a value;
// quantity, price and other columns stay blank.
QString Vocabulario::valor_resumen(const ElementoFormato &e, const NotaIncluida &n) const
{
    if (e.campo == TextoFijo)
        return formatea(e.texto);
    if (e.campo == QLatin1String("Descripcion"))
        return n.titulo;
    if (e.campo == QLatin1String("Importe"))
        return componente_total_documento(n.numero, *n.tipo, QString(), QStringLiteral("Total"));
    return {};
}

// ---- footer ----

const TotalesDocumento &Vocabulario::tot()
{
    // Many footer items need the totals, so they are worked out once per object. After the
    // document changes or another footer begins, nuevos_totales() must be called or the old
    // figures are shown.
    if (!totales_hechos) {
        // The format's "Fichero" names a document type or a treasury table (the engine refuses any
        // other name before it composes): a treasury record has no totals of its own.
        if (const schema::TipoDocumento *tipo = schema::tipo_documento_de(f.fichero)) {
            // A ticket's tax rows are the till's.
            totales = calcula_totales_documento(numero, *tipo);
        } else {
            // Empty totals are also written to the global slots, so a treasury record doesn't
            // print the tax rows left by an earlier document.
            totales = TotalesDocumento();
            pon_ranuras_globales(totales.ranuras);
        }
        totales_hechos = true;
    }
    return totales;
}

QString Vocabulario::ranura(const std::vector<float> &v, int n, std::optional<int> k)
{
    // v refers to a vector in G, so the totals must be ready before it is read. Slots count from
    // 1, and one beyond the end of the vector prints as 0: with three rates stored, slot 4 shows
    // zero.
    tot();
    const float x = n - 1 < int(v.size()) ? v[size_t(n - 1)] : 0.0f;
    return formatea(QVariant(x), k);
}

QString Vocabulario::ranura(const std::vector<double> &v, int n, std::optional<int> k)
{
    tot();
    // The core's figures are the doubles of their digits, as the totals panel writes them.
    return formatea(QVariant(n - 1 < int(v.size()) ? v[size_t(n - 1)] : 0.0), k);
}

// The document's n-th collection or payment, for "Numero 1º Recibo" to "Vencimiento 6º Recibo".
QString Vocabulario::recibo(const QString &c) const
{
    // The caller must have checked the name with es_nombre_recibo: a name that doesn't match would
    // give n = 0, and cobros[n - 1] would lie outside the vector. "Importe Letra 2º Recibo" yields
    // "Importe Letra" and 2, because the number must follow the class directly and so rules out
    // the shorter "Importe".
    static const QRegularExpression nombre(QStringLiteral("^(Numero|Importe|Importe Letra|Vencimiento) ([1-6])º Recibo$"));
    const QRegularExpressionMatch m = nombre.match(c);
    const schema::TipoDocumento *tipo = schema::tipo_documento_de(f.fichero);
    if (!tipo)
        return {};   // a treasury record has no collections of its own
    const std::vector<Recibo> cobros = lee_cobros(base, *tipo, numero);
    const size_t n = size_t(m.captured(2).toInt());
    // A document with fewer collections than the format has places for leaves the rest blank.
    if (n > cobros.size())
        return {};
    const Recibo &k = cobros[n - 1];
    const QString clase = m.captured(1);
    if (clase == QLatin1String("Numero"))
        return formatea(k.numero);
    if (clase == QLatin1String("Importe"))
        return formatea(QVariant(k.importe), k.moneda);
    if (clase == QLatin1String("Importe Letra"))
        return importe_en_letra(k.importe, k.moneda);
    return formatea(QVariant(k.vencimiento));
}

static bool es_nombre_recibo(const QString &c)
{
    static const QRegularExpression nombre(QStringLiteral("^(Numero|Importe|Importe Letra|Vencimiento) [1-6]º Recibo$"));
    return nombre.match(c).hasMatch();
}

QString Vocabulario::valor_pie(const ElementoFormato &e, Salida salida, QStringList *memo)
{
    const QString &c = e.campo;
    const bool ticket = salida == Salida::Ticket, html = salida == Salida::Html;
    if (c == TextoFijo)
        return formatea(e.texto);
    if (html) {
        // The names only the HTML page knows.
        if (c == QLatin1String("Bruto menos Dto.Lin.")) {
            const TotalesDocumento &t = tot();
            const double bruto = importe_componente(t, QStringLiteral("Suma Bruto"));
            const double dtos = importe_componente(t, QStringLiteral("Dtos. Lineales"));
            return formatea(QVariant(bruto - dtos), int(G.MonedaPrincipal));
        }
        if (c == QLatin1String("Dto. PP. Calculado"))
            return formatea(QVariant(tot().porcentaje_dto_pp), FormatoDescuento);
        // No document stores a withholding: its rate and amount stay empty rather than show the
        // carriage or the expenses as a tax.
        if (c == QLatin1String("% IRPF") || c == QLatin1String("Importe IRPF"))
            return {};
        if (es_nombre_recibo(c))
            return recibo(c);
        if (c == QLatin1String("Nombre Representante"))
            return enlace("Representante", "Representantes", "Nombre");
        if (c == QLatin1String("Tipo Portes")) {
            if (!cab.encontrado)
                return {};
            return cab.v(c).toString() == QLatin1String("P") ? QStringLiteral("PAGADOS") : QStringLiteral("DEBIDOS");
        }
    }
    // Maps item names to the names used by the totals. Most are equal, but "Total IVA" is "Importe
    // IVA" there, and "Importe Dto. PP." loses its final full stop.
    static const QMap<QString, QString> componentes{
        {"Suma Trabajos", "Suma Trabajos"},   {"Suma Materiales", "Suma Materiales"}, {"Suma Bruto", "Suma Bruto"},
        {"Dtos. Lineales", "Dtos. Lineales"}, {"Importe Dto. PP.", "Importe Dto. PP"}, {"Suma Neto", "Suma Neto"},
        {"Total IVA", "Importe IVA"},         {"Total RE", "Importe RE"},           {"Gastos", "Gastos"},
        {"Portes", "Portes"},                 {"Total", "Total"},                   {"Total Base Imponible", "Base Imponible"}};
    const bool solo_pagina = c == QLatin1String("Suma Trabajos") || c == QLatin1String("Suma Materiales") ||
                             c.startsWith(QLatin1String("RE ")) || c.startsWith(QLatin1String("Importe RE "));
    // On a ticket, the sums of work and materials and the surcharge rows skip the calculated
    // values and end at the header's own field of that name.
    if (!(ticket && solo_pagina)) {
        if (componentes.contains(c))
            return texto_componente(tot(), componentes.value(c));
        if (c == QLatin1String("% Dto. PP."))
            return formatea(QVariant(float(cab.v("Descuento PP").toDouble())), FormatoDescuento);
        // Accepts the prefix followed by exactly one digit from 1 to 5. "Importe IVA 3" matches
        // "Importe IVA " and reads the third slot, index 2; "Importe IVA 6" and "Importe IVA 12"
        // don't match.
        const auto de_ranura = [&](const char *nombre) {
            const QString prefijo = QLatin1String(nombre);
            return c.startsWith(prefijo) && c.size() == prefijo.size() + 1 && c.back() >= QLatin1Char('1') &&
                   c.back() <= QLatin1Char('5');
        };
        for (const auto &[nombre, vec] : {std::pair{"Base Imponible ", &G.BasesImponibles},
                                          std::pair{"Importe IVA ", &G.ImportesIVA}, std::pair{"Importe RE ", &G.ImportesRE}})
            if (de_ranura(nombre)) {
                tot();
                return ranura(*vec, c.back().digitValue(), moneda());
            }
        for (const auto &[nombre, vec] : {std::pair{"IVA ", &G.TiposIVA}, std::pair{"RE ", &G.TiposRE}})
            if (de_ranura(nombre)) {
                tot();
                return ranura(*vec, c.back().digitValue(), std::nullopt);
            }
        if (c == QLatin1String("Total Euros")) {
            return otra_moneda(importe_componente(tot(), QStringLiteral("Total")), texto_componente(tot(), QStringLiteral("Total")));
        }
        if (c == QLatin1String("Total Cantidad") || (!html && c == QLatin1String("Numero Lineas")))
            return calcula_campo(QStringLiteral("Cabecera ") + f.fichero, numero, c);
        // The HTML page knows no delivered amount or change: there they are the header's own fields.
        if (!html && (c == QLatin1String("Entrega") || c == QLatin1String("Entrega Euros") ||
                      c == QLatin1String("Cambio") || c == QLatin1String("Cambio Euros"))) {
            if (!cab.encontrado || !cab.tiene(QStringLiteral("Entrega")))
                return {};
            const double entrega = cab.v("Entrega").toDouble();
            // Writes the delivered amount with the given kind, so the same figure can be shown as
            // a total or in the document's currency, which is also the text used when no exchange
            // rate exists.
            const auto escrita = [&](int tipo) { return formatea(QVariant(a_su_precision(entrega, decimales_tipo(tipo))), tipo); };
            if (c == QLatin1String("Entrega"))
                return escrita(FormatoTotal);
            if (c == QLatin1String("Entrega Euros"))
                return otra_moneda(redondea_importe(entrega, moneda()), escrita(moneda()));
            const double total = importe_componente(tot(), QStringLiteral("Total"));
            const int tipo = c == QLatin1String("Cambio") ? int(FormatoTotal) : int(moneda());
            // Change is delivered minus total: 50 against 42.35 gives 7.65. The subtraction is
            // done in the precision of the kind to be printed, which differs between "Cambio" and
            // "Cambio Euros".
            const double cambio = en_su_precision(decimales_tipo(tipo), [&](const auto &p) { return p(entrega) - p(total); });
            const QVariant cuenta = cab.v("Cuenta");
            const double mostrado = redondea_importe(cambio, tipo);
            // No change is shown when less than the total was delivered or when the header carries
            // a non-zero "Cuenta"; the cell then prints a zero, not a blank.
            if (mostrado < 0 || (cuenta.isValid() && cuenta.toInt() != 0))
                return c == QLatin1String("Cambio") ? QStringLiteral("0") : otra_moneda(0, QStringLiteral("0"));
            const QString t = formatea(QVariant(cambio), tipo);
            return c == QLatin1String("Cambio") ? t : otra_moneda(mostrado, t);
        }
        if (c == QLatin1String("Nombre Forma de Pago"))
            return forma_pago();
    }
    // A ticket's footer knows only these customer names. Others get nullopt from cliente() and
    // fall through to the header's own fields.
    static const QStringList cliente_ticket{"Razon Social Cliente", "Titular Cliente", "Domicilio Cliente",
                                            "Poblacion Cliente", "Telefono 1 Cliente", "NIF Cliente",
                                            "Zona Cliente"};
    if (auto v = cliente(c, ticket ? cliente_ticket : CamposCliente()))
        return *v;
    return campo_registro(c, html ? memo : nullptr);
}

// With width 10, "uno dos tres cuatro" becomes "uno dos ", "tres " and "cuatro": the space stays
// at the end of its line. An empty text gives one empty line, so the list is never empty.
QStringList parte_memo(const QString &texto, int ancho)
{
    const int w = std::max(1, ancho);
    QStringList r;
    QString t = texto;
    while (t.size() > w) {
        const int i = int(t.left(w).lastIndexOf(QLatin1Char(' ')));
        // The cut is at least one character, even when the only space is the first one, so the
        // text shrinks at every turn and the loop ends.
        const int corte = i >= 0 ? i + 1 : w;
        r << t.left(corte);
        t = t.mid(corte);
    }
    r << t;
    return r;
}

} // namespace impresion
