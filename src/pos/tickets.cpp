// The point-of-sale ticket's logic: scanned codes, line pricing with VAT, totals, the deletion
// guard and the immediate printing on the ticket printer.
#include "pos/tickets.h"

#include "documents/doc_precios.h"
#include "documents/doc_terceros.h"
#include "calculations/filas_ticket.h"
#include "calculations/totales_nucleo.h"
#include "platform/db/cursor.h"
#include "platform/settings/settings.h"
#include "printing/formato.h"
#include "services/impresora_aplicacion.h"
#include "schema/tipos_documento.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace servicios;

namespace tpv {

namespace {

// Resolves scanned codes to articles, prices ticket lines with VAT, offers and discounts, works
// out totals and prints rows while the sale goes on. lee_codigo yields a reference and perhaps a
// scale price, the two things precia_linea_ticket needs for a new line; later quantity changes
// have their own functions, which read the article again. For printing, the filas_ functions build
// rows from a stored format and envia sends them. On a system printer the rows of successive calls
// share the open job g_trabajo until termina_impresion_inmediata ends it; on other devices each
// call is a send of its own.
const QString Seccion = QStringLiteral("OpcionesTPV");

EstadoArticulo estado_de(const documentos::ArticuloPrecios &a)
{
    // The values go in by position. no_avisar is turned round here, because the state says whether
    // to warn.
    return {a.minimo_vender, !a.no_avisar, a.preguntar_precio, a.modificar_descripcion, a.stock, a.stock_minimo};
}

bool aviso(const EstadoArticulo &e, float cantidad)
{
    documentos::StockArticulo s{e.avisar_stock, e.minimo_vender, e.stock, e.stock_minimo};
    return documentos::stock_bajo(s, cantidad);
}

// The discount of the table at row i, column j; 0 when either is outside 0 to 9.
float descuento_tabla(db::Database &bd, qint32 i, qint32 j)
{
    // The limits keep the column name to one digit for each index: row 3 and column 7 read "C37".
    if (i < 0 || i > 9 || j < 0 || j > 9)
        return 0;
    db::Cursor q(bd, QStringLiteral("SELECT %1 FROM \"Tabla Descuentos\" LIMIT 1").arg(db::quoted(QStringLiteral("C%1%2").arg(i).arg(j))));
    return q.next() ? q.single(0) : 0.0f;
}

} // namespace

const documentos::TipoDocumento &tipo_ticket()
{
    return schema::tipo_documento(schema::Tipo::Tickets);
}

AjustesBascula AjustesBascula::lee()
{
    // The key list is built once, but the settings are read on each call, so a change in them
    // counts from the next reading.
    static const QStringList claves = [] {
        QStringList c{QStringLiteral("ActivarBascula"), QStringLiteral("Longitud1Bascula"), QStringLiteral("Digito2Bascula"),
                      QStringLiteral("Longitud2Bascula"), QStringLiteral("Digito3Bascula"), QStringLiteral("Longitud3Bascula"),
                      QStringLiteral("DecimalesBascula")};
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("Id%1Bascula").arg(i);
        return c;
    }();
    const QStringList v = settings::read(Seccion, claves);
    // The values come in the order of claves, so these numbers are positions in that list. A key
    // added in the middle would shift all that follow.
    auto n = [&](int i) { return int(a_entero(v.at(i))); };
    AjustesBascula a;
    a.activa = v.at(0) == QLatin1String("Si");
    a.longitud = n(1);
    a.inicio_referencia = n(2);
    a.longitud_referencia = n(3);
    a.inicio_precio = n(4);
    a.longitud_precio = n(5);
    a.decimales = n(6);
    // The identifiers start at 7, after the seven single settings. Empty ones are dropped, leaving
    // only real entries to compare a reference with.
    for (int i = 7; i < v.size(); ++i)
        if (!v.at(i).isEmpty())
            a.identificadores << v.at(i);
    return a;
}

// Takes a scale label apart by fixed positions, counted from 1. With length 13, reference at 2 for
// 5, price at 8 for 5 and 2 decimals, "2123450012507" gives reference "12345" and price field
// "01250", that is 12 + 50 / 100 = 12.5. Whatever does not fit the settings gives nullopt, and the
// caller treats it as an ordinary code.
std::optional<CodigoBascula> lee_codigo_bascula(const QString &codigo, const AjustesBascula &a,
                                                const std::function<bool(const QString &)> &articulo_bascula)
{
    // The starts must be at least 1 because 1 is taken off for mid. The tests on the decimals also
    // rule out a negative price length, and they keep enteros from falling below 0, where left
    // would return the whole field.
    if (!a.activa || a.longitud <= 0 || codigo.size() != a.longitud || a.inicio_referencia < 1 || a.inicio_precio < 1 ||
        a.decimales < 0 || a.decimales > a.longitud_precio)
        return std::nullopt;
    // A negative length would make mid return the rest of the code, so it is raised to 0 and ends
    // in the empty test below.
    const QString referencia = codigo.mid(a.inicio_referencia - 1, std::max(0, a.longitud_referencia));
    if (referencia.isEmpty())
        return std::nullopt;
    // Either proof is enough: the article is marked as sold by scale, or the reference is one of
    // the configured identifiers. The function may be left empty, and then only the identifiers
    // count.
    const bool de_bascula = (articulo_bascula && articulo_bascula(referencia)) || a.identificadores.contains(referencia);
    if (!de_bascula)
        return std::nullopt;
    const QString campo = codigo.mid(a.inicio_precio - 1, a.longitud_precio);
    const int enteros = a.longitud_precio - a.decimales;
    float precio = a_simple(campo.left(enteros));
    if (a.decimales > 0)
        precio += float(a_simple(campo.mid(enteros)) / std::pow(10.0, a.decimales));
    return CodigoBascula{referencia, precio};
}

QString articulo_de_codigo_barras(db::Database &bd, const QString &codigo)
{
    if (codigo.isEmpty())
        return {};
    // When several articles share a barcode, the order makes the lowest reference win each time.
    db::Cursor c(bd, QStringLiteral("SELECT \"Articulo\" FROM \"Articulos por Codigos de Barras\" WHERE \"Codigo Barras\" = ? "
                                    "ORDER BY \"Articulo\" LIMIT 1"),
                 {codigo});
    return c.next() ? c.text(0) : QString();
}

// Tries the meanings of a code in order: scale label, article reference, barcode. If none fits,
// referencia keeps the code as read and existe stays false.
CodigoLeido lee_codigo(db::Database &bd, const QString &codigo, const AjustesBascula &bascula)
{
    CodigoLeido r;
    r.referencia = codigo;
    // A code the shop listed as an article's barcode is that article, not a weighing.
    const auto articulo_bascula = [&](const QString &ref) {
        return bd.scalar(QStringLiteral("SELECT \"Articulo Bascula\" FROM \"Articulos\" WHERE \"Referencia\" = ?"), {ref}).toBool();
    };
    // The barcode table is asked here only when the code could be a label at all, that is with the
    // scale active and the length right.
    const bool listado = bascula.activa && codigo.size() == bascula.longitud && !articulo_de_codigo_barras(bd, codigo).isEmpty();
    if (const auto b = listado ? std::nullopt : lee_codigo_bascula(codigo, bascula, articulo_bascula)) {
        r.referencia = b->referencia;
        r.precio_bascula = b->precio;
    }
    auto existe = [&](const QString &ref) {
        return !ref.isEmpty() &&
               !bd.scalar(QStringLiteral("SELECT 1 FROM \"Articulos\" WHERE \"Referencia\" = ?"), {ref}).isNull();
    };
    // From here on referencia may be the part taken from a label, and that part, not the full
    // code, is what gets looked up. A reference wins over an equal barcode, since barcodes are
    // tried only when no article has it.
    r.existe = existe(r.referencia);
    if (!r.existe) {
        const QString a = articulo_de_codigo_barras(bd, r.referencia);
        if (!a.isEmpty()) {
            r.referencia = a;
            // The barcode's article is checked as well, so existe is true only for an article
            // really in the table.
            r.existe = existe(a);
        }
    }
    return r;
}

QString descuento_pp_cliente(db::Database &bd, qint32 cliente)
{
    const auto c = documentos::lee_tercero(bd, tipo_ticket(), cliente);
    // A customer that cannot be read gets the formatted zero, not an empty text.
    return formatea(QVariant(c ? c->valor_descuento_pp : 0.0f), int(FormatoDescuento));
}

// Builds a new ticket line from the article, with VAT included in its price. For an unknown
// article the result is returned at once with its defaults, so callers must look at existe before
// using the line.
LineaTicket precia_linea_ticket(db::Database &bd, const QString &ref, float cantidad, const ContextoTicket &ctx,
                                const QDate &fecha, std::optional<float> precio_bascula)
{
    LineaTicket r;
    const std::optional<documentos::ArticuloPrecios> a = documentos::lee_articulo_precios(bd, ref);
    if (!a)
        return r;
    r.existe = true;
    r.estado = estado_de(*a);
    r.descripcion = a->descripcion;
    r.titulo_aviso = a->titulo_aviso(ref);
    documentos::LineaDocumento &l = r.linea;
    l.articulo = ref;
    l.descripcion = a->descripcion_corta;
    l.coste = redondea_importe(a->coste, moneda_principal(), servicios::FormaSimple::Valor);
    // A cantidad of 0 means none was given: the article's minimum sale is used, or 1 if it has
    // none. The stock warning and the offer below work with this final quantity and must come
    // after it.
    l.cantidad = cantidad != 0 ? cantidad : redondea_tipo(a->minimo_vender != 0 ? a->minimo_vender : 1.0f, 3);
    l.trabajo = false;
    r.aviso_stock = aviso(r.estado, l.cantidad);

    // VAT: the tax type's rate; 16 when the type is missing; an exempt customer pays none.
    float iva = 16;
    {
        db::Cursor t(bd, QStringLiteral("SELECT \"IVA\" FROM \"Tipos de Impuestos\" WHERE \"Codigo\" = ?"), {a->tipo_impuesto});
        if (t.next())
            iva = t.single(0);
    }
    // Comes after the lookup so that the exemption overrides both the rate found and the 16.
    if (ctx.impuestos == QLatin1String("E"))
        iva = 0;
    // Written with its significant digits and read back a finite single is itself (a zero unsigned).
    l.iva = std::isfinite(iva) ? iva + 0.0f : 0.0f;

    const std::optional<maestros::Oferta> o = documentos::oferta_vigente(bd, *a, fecha);
    if (o && o->mensaje)
        r.mensaje_oferta = o->texto_mensaje;
    // A scale price is only rounded to these decimals: tariff, offer and VAT are not applied to
    // it. Any other price is worked out in the lambda below.
    const int dec = decimales_tipo(moneda_principal());
    // The price with its VAT: the single's value below the limit, the exact one from it on.
    l.precio = precio_bascula ? double(redondea(*precio_bascula, dec)) : en_su_precision(dec, FormaSimple::Valor, [&](const auto &p) {
        using F = typename std::decay_t<decltype(p)>::Tipo;
        // The order matters: tariff price, then offer, then VAT on what the offer left, and one
        // rounding at the end. A price of 10 at 21 % without an offer gives 10 + 21 * 10 / 100 =
        // 12.10.
        F precio = p(a->precio(ctx.tarifa));
        if (o)
            precio = p.mira(o->aplica(p, precio, l.cantidad));
        return double(redondea(precio + p(l.iva) * precio / 100, dec));
    });
    // The customer's table number is the row and the article's the column. The discount stays in
    // its own field and does not lower precio.
    l.descuento = redondea_tipo(descuento_tabla(bd, ctx.tabla_descuento, a->tabla_descuento), 4);
    return r;
}

// Adds one more sale of the same article to an existing line. The amount added is the article's
// minimum sale, or 1: a line of 2 becomes 3, or 2.5 when the minimum is 0.5. An unknown article
// still gets its 1, with existe false.
LineaTicket acumula_linea_ticket(db::Database &bd, const documentos::LineaDocumento &linea, const QDate &fecha)
{
    LineaTicket r;
    r.linea = linea;
    const std::optional<documentos::ArticuloPrecios> a = documentos::lee_articulo_precios(bd, linea.articulo);
    const float suma = a && a->minimo_vender != 0 ? a->minimo_vender : 1.0f;
    r.linea.cantidad = redondea_tipo(linea.cantidad + suma, 3);
    if (!a)
        return r;
    r.existe = true;
    r.descripcion = a->descripcion;
    if (const auto o = documentos::oferta_vigente(bd, *a, fecha)) {
        // The offer's quantity price is applied only on reaching cantidad1 exactly. With cantidad1
        // at 3, the step from 2 to 3 changes the price and the step to 4 keeps it. The calculation
        // starts from the line's current price, so repeating it at each step would work on an
        // already changed one.
        if (r.linea.cantidad == float(o->cantidad1) && o->rige_cantidad(r.linea.cantidad))
            r.linea.precio = en_su_precision(decimales_tipo(moneda_principal()), FormaSimple::Valor, [&](const auto &p) {
                // No VAT is added here, since a price from precia_linea_ticket already includes
                // it.
                return double(redondea_tipo(*o->por_cantidad(p, p(linea.precio), r.linea.cantidad), moneda_principal()));
            });
        if (o->mensaje)
            r.mensaje_oferta = o->texto_mensaje;
    }
    return r;
}

ComprobacionTicket comprueba_cantidad_ticket(db::Database &bd, const QString &ref, float cantidad, int tarifa, float iva,
                                             const QDate &fecha)
{
    ComprobacionTicket r;
    r.cantidad = cantidad;
    const std::optional<documentos::ArticuloPrecios> a = documentos::lee_articulo_precios(bd, ref);
    if (!a)
        return r;
    r.existe = true;
    r.estado = estado_de(*a);
    r.titulo_aviso = a->titulo_aviso(ref);
    // The quantity is raised before the offer and the stock are looked at, because both judge the
    // corrected one: with a minimum of 2, an entry of 1 is checked as 2.
    if (a->minimo_vender != 0 && r.cantidad < a->minimo_vender)
        r.cantidad = redondea_tipo(a->minimo_vender, 3);
    // precio is set only when an offer governs this quantity; left unset, it tells the caller that
    // there is no new price.
    if (const auto o = documentos::oferta_vigente(bd, *a, fecha); o && o->rige_cantidad(r.cantidad))
        r.precio = en_su_precision(decimales_tipo(moneda_principal()), FormaSimple::Valor, [&](const auto &p) {
            // Starts again from the tariff's price without VAT, unlike acumula_linea_ticket, so
            // VAT is added afterwards: a net 8 at 21 % gives 9.68.
            const auto neto = *o->por_cantidad(p, p(a->precio(tarifa)), r.cantidad);
            return double(redondea_tipo(neto + p(iva) * neto / 100, moneda_principal()));
        });
    r.aviso_stock = aviso(r.estado, r.cantidad);
    return r;
}

// Joins two calculations: gross, discounts and net come from the document's totals, while the
// bases, the VAT and the final total come from the rows per tax type. The total therefore agrees
// with the VAT rows shown and must not be put together from the other figures.
TotalesTicket calcula_totales_ticket(const calculos::DocumentoTotales &ticket, const calculos::ReglasTotales &reglas)
{
    const calculos::TotalesDocumento c = calculos::calcula_totales(ticket, reglas);
    TotalesTicket t;
    t.bruto = c.suma_bruto;
    t.dtos = c.dtos_lineales;
    t.importe_dto = c.importe_dto_pp;
    t.neto = c.suma_neto;
    const calculos::FilasIvaTicket f =
        calculos::filas_iva_ticket(c, calculos::tipos_ticket(ticket), reglas.decimales(ticket.moneda));
    for (const calculos::FilaIvaTicket &r : f.filas)
        t.bases.push_back({r.tipo, r.base, r.iva});
    t.base = f.base;
    t.iva = f.iva;
    t.total = f.total;
    return t;
}

QString texto_cambio(double total, double entrega, bool cuenta)
{
    // Written from the single's own value, as it always was.
    const double cambio = en_su_precision(decimales_tipo(5), FormaSimple::Valor, [&](const auto &p) { return double(p(entrega) - p(total)); });
    // A sale on account or a payment below the total gives no change. Otherwise 20 paid for 18.50
    // leaves 1.50, written with type 5, the same that set the decimals above.
    if (cuenta || cambio < 0)
        return QStringLiteral("0");
    return formatea(QVariant(cambio), 5);
}

// Answers why a ticket cannot be deleted. An empty text means that no sales invoice holds it, so
// the caller can test the result itself.
QString ticket_en_factura(db::Database &bd, qint32 numero)
{
    const schema::TipoDocumento &facturas = schema::tipo_documento(schema::Tipo::FacturasVenta);
    db::Cursor c(bd, QStringLiteral("SELECT \"Numero Factura\" FROM %1 WHERE \"Numero Ticket\" = ? LIMIT 1").arg(db::quoted(facturas.tabla_tickets)),
                 {numero});
    if (!c.next())
        return {};
    const qint32 factura = qint32(c.integer(0));
    const QString fecha = clave_tabla::busca_campo(bd, facturas.tabla_cabecera(), factura, QStringLiteral("Fecha"));
    return QStringLiteral("Este ticket está incluído en la factura de venta nº ") + formatea(factura) + QLatin1Char('\n') +
           QStringLiteral("correspondiente a un cierre de caja del día ") + fecha + QStringLiteral(".") + QLatin1Char('\n') +
           QStringLiteral("Para poder eliminar este ticket ha de eliminar primero dicha factura.");
}

// Proposes the register used last, as guarda_entrada_caja stored it; failing that, the one with
// the highest code. With no registers the text is empty.
QString caja_propuesta(db::Database &bd)
{
    const QString ultima = settings::read(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"));
    if (!ultima.isEmpty())
        return ultima;
    const QVariant m = bd.scalar(QStringLiteral("SELECT MAX(\"Codigo\") FROM \"Cajas\""));
    return m.isNull() ? QString() : formatea(m);
}

void guarda_entrada_caja(db::Database &bd, const QString &codigo, double saldo)
{
    // The setting is written first, so it stays even if the update of the opening balance throws.
    settings::write(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"), codigo);
    bd.execute(QStringLiteral("UPDATE \"Cajas\" SET \"Saldo Inicial\" = ? WHERE \"Codigo\" = ?"), {saldo, a_largo(codigo)});
}

// ---- immediate printing ----

namespace {

QString campo_empresa(db::Database &bd, const QString &campo)
{
    // A field that cannot be read prints as blank, and the rest of the header still comes out.
    try {
        db::Cursor c(bd, QStringLiteral("SELECT %1 FROM \"Datos Empresa\" LIMIT 1").arg(db::quoted(campo)));
        if (!c.next())
            return {};
        // The postal code is kept as a number, so its leading zeros are put back: 1001 becomes
        // "01001".
        if (campo == QLatin1String("Codigo Postal"))
            return QStringLiteral("%1").arg(c.integer(0), 5, 10, QLatin1Char('0'));
        return formatea(c.value(0));
    } catch (const std::exception &) {
        return {};
    }
}

// Gives the text for one header element by its field name. The exact names and endings decide, and
// a name that matches none prints as empty text.
QString texto_cabecera(db::Database &bd, const impresion::FormatoImpresion &f, const impresion::ElementoFormato &e,
                       const QString &numero, qint32 cliente, qint32 empleado)
{
    const QString &c = e.campo;
    if (c == impresion::TextoFijo)
        return e.texto;
    if (c.endsWith(QLatin1String(" Empresa"))) {
        static const QStringList campos{"Nombre", "Razon Social", "Actividad", "Domicilio", "Codigo Postal", "Poblacion",
                                        "Provincia", "Pais", "Telefono 1", "Telefono 2", "Fax", "E-Mail", "Web", "NIF",
                                        "Afiliacion", "Registro Mercantil", "Observaciones"};
        // " Empresa" has 8 characters, so "NIF Empresa" leaves "NIF". Only the names in the list
        // reach the query as a column.
        const QString nombre = c.chopped(8);
        return campos.contains(nombre) ? campo_empresa(bd, nombre) : QString();
    }
    auto cli = [&](const char *campo) { return clave_tabla::busca_campo(bd, QStringLiteral("Clientes"), cliente, QString::fromUtf8(campo)); };
    if (c == QLatin1String("Razon Social Cliente"))
        return f.ticket ? cli("Razon Social").left(20) : cli("Razon Social");
    if (c == QLatin1String("Codigo Postal Cliente")) {
        db::Cursor q(bd, QStringLiteral("SELECT \"Codigo Postal\" FROM \"Clientes\" WHERE \"Codigo\" = ?"), {cliente});
        // A missing customer prints "00000", as the number falls back to 0.
        return QStringLiteral("%1").arg(q.next() ? q.integer(0) : 0, 5, 10, QLatin1Char('0'));
    }
    for (const char *campo : {"Domicilio", "Poblacion", "Provincia", "Telefono 1", "NIF"})
        if (c == QString::fromUtf8(campo) + QStringLiteral(" Cliente"))
            return cli(campo);
    if (c == QLatin1String("Zona Cliente")) {
        // The customer holds the zone's code, so a second search is needed for its name.
        const QString zona = cli("Zona");
        return clave_tabla::busca_campo(bd, QStringLiteral("Zonas"), a_largo(zona), QStringLiteral("Nombre"), true, true);
    }
    if (c == QLatin1String("Nombre Empleado")) {
        const QString n = clave_tabla::busca_campo(bd, QStringLiteral("Empleados"), empleado, QStringLiteral("Nombre"));
        return f.ticket ? n.left(20) : n;
    }
    if (c == QLatin1String("Numero"))
        return numero;
    if (c == QLatin1String("Cliente"))
        return QString::number(cliente);
    if (c == QLatin1String("Empleado"))
        return QString::number(empleado);
    // The date and the time are those of the printing, not values read from the ticket.
    if (c == QLatin1String("Fecha"))
        return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    if (c == QLatin1String("Hora"))
        return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    return {};
}

// The open print job of the immediate rows on a printer of the system's list.
struct TrabajoInmediato {
    QPrinter impresora;
    // Declared after the printer so that it is destroyed before it: a painter must not outlive the
    // device it paints on.
    QPainter pintor;
    double y = 0;
};
// Null while no job is open. It belongs to the whole program, so rows of any ticket go to the same
// job until it is ended.
std::unique_ptr<TrabajoInmediato> g_trabajo;

// The printer of the system's list that the model's "name en port" names: the last whose name
// begins it; failing that, the text before " en ".
QString nombre_impresora(const QString &modelo)
{
    QString elegida;
    for (const QPrinterInfo &i : QPrinterInfo::availablePrinters())
        if (!i.printerName().isEmpty() && modelo.startsWith(i.printerName()))
            elegida = i.printerName();
    if (elegida.isEmpty()) {
        // The last " en " is the one that counts, so a name may contain one itself: "Caja en sala
        // en LPT1" gives "Caja en sala".
        const int en = modelo.lastIndexOf(QStringLiteral(" en "));
        elegida = en < 0 ? modelo : modelo.left(en);
    }
    return elegida;
}

void imprime_en_sistema(const impresion::DispositivoTicket &d, const std::vector<impresion::FilaTicket> &filas)
{
    // The first rows open the job and later calls go on below them at t.y, which lets a ticket
    // grow line by line on one page.
    if (!g_trabajo) {
        auto t = std::make_unique<TrabajoInmediato>();
        const QString pdf = servicios::impresion_prueba::ruta_pdf();
        if (!pdf.isEmpty()) {
            t->impresora.setOutputFormat(QPrinter::PdfFormat);
            t->impresora.setOutputFileName(pdf);
        } else {
            t->impresora.setPrinterName(nombre_impresora(d.impresora));
        }
        servicios::empieza_pdf(t->impresora);
        // When the painter cannot begin, the rows are dropped without a message and g_trabajo
        // stays null, so the next rows try to open the printer again.
        if (!t->pintor.begin(&t->impresora)) {
            servicios::termina_pdf(t->impresora);
            return;
        }
        // Stored only after a successful begin; the code below and termina_impresion_inmediata
        // count on an active painter.
        g_trabajo = std::move(t);
    }
    TrabajoInmediato &t = *g_trabajo;
    for (const impresion::FilaTicket &f : filas) {
        // Each row in its own font; colour is not used.
        QFont fuente(f.fuente.isEmpty() ? QStringLiteral("Courier New") : f.fuente);
        fuente.setStyleHint(QFont::TypeWriter);
        fuente.setPointSizeF(f.tamano > 0 ? f.tamano : 8);
        fuente.setBold(f.negrita);
        fuente.setUnderline(f.subrayado);
        fuente.setItalic(f.cursiva);
        t.pintor.setFont(fuente);
        const QFontMetricsF m(fuente, t.pintor.device());
        // The test uses this row's own font, since rows can differ in height. A row that ends
        // exactly at the page's edge still fits.
        if (t.y + m.lineSpacing() > t.pintor.device()->height()) {
            t.impresora.newPage();
            t.y = 0;
        }
        t.pintor.drawText(QPointF(0, t.y + m.ascent()), f.texto);
        t.y += m.lineSpacing();
    }
}

void envia(const std::vector<impresion::FilaTicket> &filas)
{
    const impresion::DispositivoTicket d = impresion::dispositivo_ticket();
    if (filas.empty())
        return;
    // Only a system printer needs the open job; for the other devices the rows are turned into
    // bytes and sent at once.
    if (d.clase == impresion::ClaseDispositivo::Windows) {
        imprime_en_sistema(d, filas);
        return;
    }
    impresion::EnvioTicket e;
    e.clase = impresion::EnvioTicket::Banda;
    e.filas = filas;
    QString error;
    impresion::envia_bytes(d, impresion::bytes_envio(e, d.clase), &error);
}

} // namespace

std::vector<impresion::FilaTicket> filas_cabecera_ticket(db::Database &bd, qint32 formato, const QString &numero,
                                                         qint32 cliente, qint32 empleado)
{
    std::vector<impresion::FilaTicket> filas;
    const auto f = impresion::lee_formato(bd, formato);
    if (!f || f->cabecera.empty())
        return filas;
    // One row for each vertical position up to the greatest, so positions without elements stay as
    // blank rows and keep the spacing.
    filas.resize(size_t(impresion::maximo_vertical(f->cabecera)));
    for (const impresion::ElementoFormato &e : f->cabecera) {
        const int v = impresion::redondeo_par(e.vertical);
        // Positions count from 1: an element at 3 goes into filas[2]. One outside the rows is left
        // out instead of writing past the vector.
        if (v < 1 || v > int(filas.size()))
            continue;
        impresion::FilaTicket &fila = filas[size_t(v - 1)];
        // Several elements may share a row; each is placed into the text already there, then
        // leaves its print marks on the row.
        impresion::coloca_en_fila(fila.texto, e, texto_cabecera(bd, *f, e, numero, cliente, empleado));
        impresion::marca_fila(fila, e);
    }
    return filas;
}

std::vector<impresion::FilaTicket> filas_linea_ticket(db::Database &bd, qint32 formato, const QString &articulo,
                                                      const QString &descripcion, const QString &cantidad,
                                                      const QString &precio, const QString &descuento,
                                                      const QString &importe)
{
    const auto f = impresion::lee_formato(bd, formato);
    if (!f || f->detalle_items.empty())
        return {};
    // Pairs each field name of the format with the text handed in. The values arrive already
    // formatted and are held by address, valid for the length of this call.
    const std::pair<const char *, const QString *> campos[] = {{"Articulo", &articulo}, {"Descripcion", &descripcion},
                                                               {"Cantidad", &cantidad}, {"Precio", &precio},
                                                               {"Descuento", &descuento}, {"Importe", &importe}};
    const QStringList textos = impresion::filas_detalle(f->detalle_items, [&](const impresion::ElementoFormato &e) {
        QString t;
        if (e.campo == impresion::TextoFijo)
            t = e.texto;
        // A field that is neither fixed text nor one of these names leaves its place empty.
        for (const auto &[nombre, valor] : campos)
            if (e.campo == QLatin1String(nombre))
                t = *valor;
        return t;
    });
    // The line's print comes from its last item alone.
    const impresion::ElementoFormato &u = f->detalle_items.back();
    std::vector<impresion::FilaTicket> filas;
    for (const QString &texto : textos) {
        impresion::FilaTicket fila;
        fila.texto = texto;
        fila.fuente = u.fuente;
        fila.tamano = u.tamano;
        fila.negrita = u.negrita;
        fila.cursiva = u.cursiva;
        fila.subrayado = u.subrayado;
        // Any named colour other than "Negro" sets the mark; an empty name counts as black.
        fila.color = !u.color.isEmpty() && u.color != QLatin1String("Negro");
        filas.push_back(fila);
    }
    return filas;
}

// Ends the open system job so that its pages are printed. It can be called when nothing was
// printed, and the next rows start a new job on a new page.
void termina_impresion_inmediata()
{
    if (!g_trabajo)
        return;
    // The painter ends first, while its printer is still there.
    g_trabajo->pintor.end();
    // The move leaves g_trabajo null before termina_pdf runs, so even if that throws, later rows
    // do not find an ended job.
    const std::unique_ptr<TrabajoInmediato> trabajo = std::move(g_trabajo);
    servicios::termina_pdf(trabajo->impresora);
}

void imprime_cabecera_ticket(db::Database &bd, qint32 formato, const QString &numero, qint32 cliente, qint32 empleado)
{
    // Reading the format, building the rows and sending them are all inside the try, so a failure
    // in any of them loses only the printed header.
    try {
        envia(filas_cabecera_ticket(bd, formato, numero, cliente, empleado));
    } catch (const std::exception &) {
        // Immediate printing never stops the sale.
    }
}

void imprime_linea_ticket(db::Database &bd, qint32 formato, const QString &articulo, const QString &descripcion,
                          const QString &cantidad, const QString &precio, const QString &descuento,
                          const QString &importe)
{
    // As with the header, an exception costs this printed line and goes no further.
    try {
        envia(filas_linea_ticket(bd, formato, articulo, descripcion, cantidad, precio, descuento, importe));
    } catch (const std::exception &) {
    }
}

} // namespace tpv
