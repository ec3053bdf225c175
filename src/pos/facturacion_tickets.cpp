// Invoicing the cash closing and invoicing a single ticket.
#include "pos/facturacion_tickets.h"

#include "documents/doc_modelo.h"
#include "documents/doc_terceros.h"
#include "calculations/figuras.h"
#include "calculations/totales.h"
#include "calculations/valores.h"
#include "platform/db/cursor.h"
#include "platform/db/records.h"
#include "platform/db/transaction.h"
#include "schema/tipos_documento.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/numeracion.h"

#include <cmath>
#include <map>

using namespace servicios;
using namespace documentos;
using namespace calculos;

namespace tpv {

namespace {

const QString Tickets = schema::nombre_tipo(schema::Tipo::Tickets);
const QString Facturas = schema::nombre_tipo(schema::Tipo::FacturasVenta);
const QString CabeceraTickets = schema::cabecera_de(schema::Tipo::Tickets);
const QString LineasTickets = schema::lineas_de(schema::Tipo::Tickets);
const QString CabeceraFacturas = schema::cabecera_de(schema::Tipo::FacturasVenta);
const QString Recibos = QStringLiteral("Recibos de Clientes");
const QString Enlaces = schema::tipo_documento(schema::Tipo::FacturasVenta).tabla_tickets;

QDate fecha_vacia() { return QDate(1899, 12, 30); }

// An invoice of tickets: the tickets moved the stock when sold, and the receipt written here is the
// whole collection, so the model moves no stock and draws no schedule from the payment method.
TipoDocumento tipo_factura_tickets()
{
    TipoDocumento t = tipo_documento(Facturas);
    t.signo_stock = 0;
    t.tabla_cobros.clear();
    t.con_tickets = false;
    return t;
}

qint32 siguiente(const QString &tabla) { return a_largo(siguiente_numero(tabla, 0, SerieTablaCompleta)); }

// A ticket's total in the main currency, as componente_total_documento gives it.
double total_principal(const DocumentoTotales &d)
{
    return importe_componente(calcula_totales(d, reglas_de_la_empresa()), QStringLiteral("Total"));
}

QString lugar_libramiento(db::Database &bd)
{
    return formatea(bd.scalar(QStringLiteral("SELECT \"Poblacion\" FROM \"Datos Empresa\" LIMIT 1")));
}

// The invoice's party fields from the customer's record (a customer that does not exist gives
// empty texts and zeros); the customer read.
Tercero pon_cliente(db::Database &bd, Documento &f, qint32 cliente)
{
    const Tercero c = lee_tercero(bd, f.tipo(), cliente).value_or(Tercero{});
    f.pon_valor(QStringLiteral("Cliente"), cliente);
    f.pon_valor(QStringLiteral("Forma de Pago"), a_largo(c.forma_pago));
    f.pon_valor(QStringLiteral("Razon Social"), c.razon_social);
    f.pon_valor(QStringLiteral("Domicilio"), c.domicilio);
    f.pon_valor(QStringLiteral("Codigo Postal"), a_largo(c.codigo_postal));
    f.pon_valor(QStringLiteral("Poblacion"), c.poblacion);
    f.pon_valor(QStringLiteral("Provincia"), c.provincia);
    f.pon_valor(QStringLiteral("Pais"), c.pais);
    f.pon_valor(QStringLiteral("Telefono"), c.telefono1);
    return c;
}

void pon_fijos(Documento &f)
{
    f.pon_valor(QStringLiteral("Aplicar Comision"), QStringLiteral("Total"));
    f.pon_valor(QStringLiteral("Fecha Caducidad"), fecha_vacia());
    f.pon_valor(QStringLiteral("Realizado por"), QString());
    f.pon_valor(QStringLiteral("Notas"), QString());
    f.pon_valor(QStringLiteral("Transportista"), QString());
    f.pon_valor(QStringLiteral("Tipo Portes"), QStringLiteral("D"));
    f.pon_valor(QStringLiteral("Gastos"), 0);
    f.pon_valor(QStringLiteral("Portes"), 0);
}

// Marks a ticket invoiced in invoice n; false when it was no longer pending.
bool marca_facturado(db::Database &bd, qint32 ticket, qint32 factura)
{
    db::Cursor u(bd, QStringLiteral("UPDATE ") + db::quoted(CabeceraTickets) + QStringLiteral(" SET \"Facturado\" = -1, \"Documento\" = ? "
                                    "WHERE \"Numero\" = ? AND \"Facturado\" = 0"),
                 {QStringLiteral("En Factura nº ") + formatea(factura), ticket});
    return u.run() == 1;
}

void enlaza(db::Database &bd, qint32 factura, qint32 ticket)
{
    db::insertRecord(bd, Enlaces, {{QStringLiteral("Numero Factura"), factura}, {QStringLiteral("Numero Ticket"), ticket}});
}

// The total of an invoice of these lines in the main currency.
double total_lineas(const std::vector<LineaDocumento> &lineas, const ReglasTotales &reglas)
{
    DocumentoTotales d;
    d.moneda = qint16(G.MonedaPrincipal);
    for (const LineaDocumento &x : lineas)
        d.lineas.push_back({x.cantidad, x.precio, x.descuento, x.iva, x.re});
    return double(calcula_totales(d, reglas).total);
}

// The invoice charges what the tickets came to: the cents the net prices cannot reach at their
// rates go on a line without VAT.
void cuadra(std::vector<LineaDocumento> &l, double objetivo, const QString &descripcion, const ReglasTotales &reglas)
{
    const int dec = reglas.decimales(G.MonedaPrincipal);
    const float resto = redondea(float(objetivo - total_lineas(l, reglas)), dec);
    if (resto == 0.0f)
        return;
    LineaDocumento d;
    d.descripcion = descripcion;
    d.cantidad = 1;
    d.precio = resto;
    l.push_back(d);
}

// What a ticket collected: what was handed over, up to its total unless it went on account.
double cobrado(double entrega, double total, bool cuenta)
{
    return (entrega < total || cuenta) ? entrega : total;
}

// The paid receipt of an invoice, and a pending one of what its tickets did not collect, so that
// the invoice's receipts add up to its total.
void escribe_recibos(db::Database &bd, db::FieldValues pagado, double cobrado, double total)
{
    pagado.insert(QStringLiteral("Importe"), cobrado);
    pagado.insert(QStringLiteral("Estado"), QStringLiteral("Pagado"));
    db::insertRecord(bd, Recibos, pagado);
    const double resto = redondea(total - cobrado, decimales_tipo(G.MonedaPrincipal));
    if (resto == 0.0)
        return;
    pagado.insert(QStringLiteral("Numero Recibo"), siguiente(Recibos));
    pagado.insert(QStringLiteral("Orden"), pagado.value(QStringLiteral("Orden")).toInt() + 1);
    pagado.insert(QStringLiteral("Importe"), resto);
    pagado.insert(QStringLiteral("Estado"), QStringLiteral("Pendiente"));
    db::insertRecord(bd, Recibos, pagado);
}

// The invoice lines of a closing: one per rate, at the base that brings the invoice's total
// nearest the tickets' (the bases are rounded, so a cent may have to move).
std::vector<LineaDocumento> lineas_factura(const TicketsPendientes &p, const QString &descripcion)
{
    const ReglasTotales reglas = reglas_de_la_empresa();
    const int dec = reglas.decimales(G.MonedaPrincipal);
    std::vector<LineaDocumento> l;
    for (const LineaCierre &c : p.lineas) {
        LineaDocumento d;
        d.descripcion = descripcion;
        d.coste = float(c.coste);
        d.cantidad = 1;
        d.iva = c.iva;
        d.precio = redondea(float(c.bruto / (1.0 + double(c.iva) / 100.0)), dec);
        l.push_back(d);
    }
    if (l.empty())
        return l;
    const auto total = [&](const std::vector<LineaDocumento> &lineas) { return total_lineas(lineas, reglas); };
    const double objetivo = double(redondea(float(p.total), dec));
    size_t mayor = 0;
    for (size_t i = 1; i < l.size(); ++i)
        if (std::fabs(l[i].precio) > std::fabs(l[mayor].precio))
            mayor = i;
    const float centimo = float(std::pow(10.0, -dec));
    const float base = l[mayor].precio;
    double mejor = std::fabs(total(l) - objetivo);
    float elegido = base;
    for (int k = 1; k <= 5 && mejor > 1e-6; ++k)
        for (int s : {-1, 1}) {
            l[mayor].precio = redondea(base + float(s * k) * centimo, dec);
            const double d = std::fabs(total(l) - objetivo);
            if (d < mejor - 1e-6) {
                mejor = d;
                elegido = l[mayor].precio;
            }
        }
    l[mayor].precio = elegido;
    cuadra(l, objetivo, descripcion, reglas);
    return l;
}

FacturaCierre escribe_factura_cierre(db::Database &bd, const TicketsPendientes &p, qint32 caja, const QDate &fecha)
{
    const bool efectivo = p.forma_pago == QLatin1String("Efectivo");
    const qint32 cliente = efectivo ? G.ClienteTickets : G.ClienteTarjeta;
    const QString descripcion = (efectivo ? QStringLiteral("Tickets en Efectivo ") : QStringLiteral("Tickets de Tarjeta "))
                                + formatea(QVariant(fecha));
    FacturaCierre r;
    r.forma_pago = p.forma_pago;

    Documento f(tipo_factura_tickets());
    f.nuevo_documento(bd, 0);
    f.pon_numero(siguiente(CabeceraFacturas), true);
    f.pon_valor(QStringLiteral("Fecha"), fecha);
    f.pon_valor(QStringLiteral("Moneda"), int(G.MonedaPrincipal));
    f.pon_valor(QStringLiteral("Cierre Caja"), true);
    f.pon_valor(QStringLiteral("Observaciones"), QString());
    const qint32 representante = a_largo(pon_cliente(bd, f, cliente).representante);
    f.pon_valor(QStringLiteral("Representante"), representante);
    const std::optional<Comision> comision = lee_comision(bd, representante);
    f.pon_valor(QStringLiteral("Comision"), comision ? float(comision->comision) : 0.0f);
    pon_fijos(f);
    f.pon_valor(QStringLiteral("Descuento PP"), 0);
    f.pon_lineas(lineas_factura(p, descripcion));
    if (Rechazo no = f.guarda(bd))
        throw db::Error(db::ErrRecordChanged, no.mensaje);
    r.numero = f.numero();

    r.recibo = siguiente(Recibos);
    escribe_recibos(bd,
                    {{QStringLiteral("Numero Recibo"), r.recibo},
                     {QStringLiteral("Cliente"), cliente},
                     {QStringLiteral("Caja"), caja},
                     {QStringLiteral("Lugar Libramiento"), lugar_libramiento(bd)},
                     {QStringLiteral("Factura"), r.numero},
                     {QStringLiteral("Orden"), 1},
                     {QStringLiteral("Fecha Libramiento"), fecha},
                     {QStringLiteral("Vencimiento"), fecha},
                     {QStringLiteral("Descripcion"), descripcion},
                     {QStringLiteral("Moneda"), int(G.MonedaPrincipal)}},
                    p.cobrado, double(redondea(float(p.total), decimales_tipo(G.MonedaPrincipal))));

    for (qint32 t : p.tickets) {
        // The write lock is held since the query, so a ticket found pending is still pending.
        if (!marca_facturado(bd, t, r.numero))
            throw db::Error(db::ErrRecordChanged, QStringLiteral("El ticket nº %1 ya estaba facturado.").arg(t));
        enlaza(bd, r.numero, t);
        r.tickets.push_back(t);
    }
    return r;
}

} // namespace

TicketsPendientes tickets_pendientes(qint32 caja, const QString &forma_pago)
{
    db::Database &bd = *db::shared();
    TicketsPendientes p;
    p.forma_pago = forma_pago;
    std::map<float, LineaCierre> por_tipo;
    db::Cursor c(bd,
                 QStringLiteral("SELECT H.\"Numero\", H.\"Moneda\", H.\"Descuento PP\", H.\"Entrega\", H.\"Cuenta\", "
                                "L.\"Cantidad\", L.\"Precio\", L.\"Descuento\", L.\"IVA\", L.\"Coste\", L.\"Linea\" "
                                "FROM %1 AS H LEFT JOIN %2 AS L "
                                "ON L.\"Numero\" = H.\"Numero\" WHERE H.\"Facturado\" = 0 AND H.\"Forma de Pago\" = ? "
                                "AND H.\"Caja\" = ? ORDER BY H.\"Numero\", L.\"Linea\"")
                     .arg(db::quoted(CabeceraTickets), db::quoted(LineasTickets)),
                 {forma_pago, caja});
    struct Ticket {
        qint32 numero = 0;
        int moneda = 0;
        float dto_pp = 0;
        double entrega = 0;
        bool cuenta = false;
        std::vector<LineaTotales> lineas;
        std::vector<double> costes;
    };
    auto cierra = [&](Ticket &t) {
        DocumentoTotales d;
        d.ticket = true;
        d.moneda = qint16(t.moneda);
        d.descuento_pp = t.dto_pp;
        d.lineas = t.lineas;
        const double total = total_principal(d);
        p.total += total;
        const double entrega = importe_registro(float(t.entrega), t.moneda);
        p.cobrado += cobrado(entrega, total, t.cuenta);
        // Each rate's share: the ticket's lines at that rate totalled alone.
        std::map<float, DocumentoTotales> partes;
        for (size_t i = 0; i < t.lineas.size(); ++i) {
            DocumentoTotales &parte = partes[t.lineas[i].iva];
            parte.ticket = true;
            parte.moneda = d.moneda;
            parte.descuento_pp = d.descuento_pp;
            parte.lineas.push_back(t.lineas[i]);
            LineaCierre &lc = por_tipo[t.lineas[i].iva];
            lc.iva = t.lineas[i].iva;
            lc.coste += a_moneda_principal(t.costes[i], t.moneda);
        }
        for (const auto &[iva, parte] : partes)
            por_tipo[iva].bruto += total_principal(parte);
        p.tickets.push_back(t.numero);
        t = Ticket();
    };
    Ticket t;
    bool abierto = false;
    while (c.next()) {
        const qint32 numero = qint32(c.integer(0));
        if (!abierto || numero != t.numero) {
            if (abierto)
                cierra(t);
            abierto = true;
            t.numero = numero;
            t.moneda = int(c.integer(1));
            t.dto_pp = c.single(2);
            t.entrega = c.real(3);
            t.cuenta = c.integer(4) != 0;
        }
        if (c.isNull(10))
            continue;   // a ticket without lines
        LineaTotales l;
        l.cantidad = c.single(5);
        l.precio = c.single(6);
        l.descuento = c.single(7);
        l.iva = c.single(8);
        t.lineas.push_back(l);
        t.costes.push_back(double(c.single(5)) * double(c.single(9)));
    }
    if (abierto)
        cierra(t);
    for (const auto &[iva, lc] : por_tipo)
        p.lineas.push_back(lc);
    return p;
}

std::vector<FacturaCierre> factura_cierre(qint32 caja, const QDate &fecha)
{
    db::Database &bd = *db::shared();
    return db::inTransaction(bd, [&] {
        std::vector<FacturaCierre> r;
        for (const QString &forma : {QStringLiteral("Efectivo"), QStringLiteral("Tarjeta")}) {
            const TicketsPendientes p = tickets_pendientes(caja, forma);
            if (p.tickets.empty() || (p.total == 0 && p.cobrado == 0))
                continue;
            r.push_back(escribe_factura_cierre(bd, p, caja, fecha));
        }
        return r;
    });
}

QString mensaje_factura_cierre(const FacturaCierre &f)
{
    return QStringLiteral("Se ha generado correctamente la factura nº ") + formatea(f.numero) + QLatin1Char('\n')
           + (f.forma_pago == QLatin1String("Efectivo") ? QStringLiteral("como cierre de caja de los Tickets en Efectivo.")
                                                         : QStringLiteral("como cierre de caja de los Tickets de Tarjeta."));
}

FacturaTicket factura_ticket(const QString &texto_ticket, qint32 cliente, const QDateTime &ahora)
{
    db::Database &bd = *db::shared();
    const QDate hoy = ahora.date();
    const QDateTime hora(fecha_vacia(), ahora.time());
    return db::inTransaction(bd, [&] {
        FacturaTicket r;
        const qint32 numero = a_largo(texto_ticket);
        const db::FieldValues t = db::readRecord(bd, CabeceraTickets, {{QStringLiteral("Numero"), numero}});
        if (t.isEmpty()) {
            r.rechazo = QStringLiteral("No se han encontrado el ticket num. ") + texto_ticket;
            return r;
        }
        if (t.value(QStringLiteral("Facturado")).toBool()) {
            const QString doc = t.value(QStringLiteral("Documento")).toString().trimmed();
            r.rechazo = QStringLiteral("El ticket num. ") + texto_ticket + QStringLiteral(" ya está facturado")
                        + (doc.isEmpty() ? QString() : QStringLiteral(" (") + doc + QLatin1Char(')')) + QLatin1Char('.');
            return r;
        }
        const int moneda = t.value(QStringLiteral("Moneda")).toInt();
        struct Linea {
            QVariant linea;
            QString articulo, descripcion;
            float coste, cantidad, precio, descuento, iva, re;
        };
        std::vector<Linea> lineas;
        {
            db::Cursor c(bd,
                         QStringLiteral("SELECT \"Linea\", \"Articulo\", \"Descripcion\", \"Coste\", \"Cantidad\", \"Precio\", "
                                        "\"Descuento\", \"IVA\", \"RE\" FROM %1 WHERE \"Numero\" = ? "
                                        "ORDER BY \"Linea\"")
                             .arg(db::quoted(LineasTickets)),
                         {numero});
            while (c.next())
                lineas.push_back({c.value(0), c.text(1), c.text(2), c.single(3), c.single(4), c.single(5), c.single(6),
                                  c.single(7), c.single(8)});
        }
        const TotalesDocumento total_ticket = calcula_totales_documento(numero, Tickets);

        // The invoice first: its number goes on the reversing ticket's mark.
        Documento f(tipo_factura_tickets());
        f.nuevo_documento(bd, 0);
        f.pon_numero(siguiente(CabeceraFacturas), true);
        f.pon_valor(QStringLiteral("Fecha"), hoy);
        f.pon_valor(QStringLiteral("Moneda"), int(G.MonedaPrincipal));
        f.pon_valor(QStringLiteral("Maquina"), t.value(QStringLiteral("Maquina")));
        f.pon_valor(QStringLiteral("Observaciones"), t.value(QStringLiteral("Observaciones")));
        f.pon_valor(QStringLiteral("Representante"), 0);
        f.pon_valor(QStringLiteral("Comision"), 0);
        pon_cliente(bd, f, cliente);
        pon_fijos(f);
        f.pon_valor(QStringLiteral("Descuento PP"), t.value(QStringLiteral("Descuento PP")));
        std::vector<LineaDocumento> lf;
        const int dec = decimales_tipo(moneda);
        for (const Linea &l : lineas) {
            LineaDocumento d;
            d.articulo = l.articulo;
            d.descripcion = l.descripcion;
            d.coste = l.coste;
            d.cantidad = l.cantidad;
            // The price without its VAT, in the ticket's currency's decimals; the invoice is in the
            // main currency.
            const float neto = redondea(l.precio / (1.0f + l.iva / 100.0f), dec);
            d.precio = moneda == G.MonedaPrincipal ? neto : float(importe_principal(neto, moneda, G.MonedaPrincipal));
            d.descuento = l.descuento;
            d.iva = l.iva;
            d.re = l.re;
            lf.push_back(d);
        }
        if (!lf.empty())
            cuadra(lf, importe_componente_documento(numero, Tickets, QString(), QStringLiteral("Total")), QString(),
                   reglas_de_la_empresa());
        f.pon_lineas(lf);
        if (Rechazo no = f.guarda(bd))
            throw db::Error(db::ErrRecordChanged, no.mensaje);
        r.factura = f.numero();
        // The model keeps one line at least: a ticket without lines gives a header alone.
        if (lf.empty())
            bd.execute(QStringLiteral("DELETE FROM ") + db::quoted(schema::lineas_de(schema::Tipo::FacturasVenta))
                           + QStringLiteral(" WHERE \"Numero\" = ?"), {r.factura});
        const QString documento = QStringLiteral("En Factura nº ") + formatea(r.factura);

        // The reversing ticket, in the ticket's own currency.
        r.ticket_inverso = siguiente(CabeceraTickets);
        db::FieldValues inv{{QStringLiteral("Numero"), r.ticket_inverso},
                            {QStringLiteral("Fecha"), hoy},
                            {QStringLiteral("Hora"), hora}};
        for (const char *campo : {"Moneda", "Cliente", "Caja", "Empleado", "Maquina", "Cuenta", "Forma de Pago"})
            inv.insert(QString::fromUtf8(campo), t.value(QString::fromUtf8(campo)));
        inv.insert(QStringLiteral("Entrega"), -total_ticket.total);
        inv.insert(QStringLiteral("Observaciones"), t.value(QStringLiteral("Observaciones")));
        inv.insert(QStringLiteral("Descuento PP"), t.value(QStringLiteral("Descuento PP")));
        inv.insert(QStringLiteral("Aplazado"), false);
        inv.insert(QStringLiteral("Facturado"), true);
        inv.insert(QStringLiteral("Documento"), documento);
        db::insertRecord(bd, CabeceraTickets, inv);
        for (const Linea &l : lineas)
            db::insertRecord(bd, LineasTickets,
                             {{QStringLiteral("Numero"), r.ticket_inverso},
                              {QStringLiteral("Linea"), l.linea},
                              {QStringLiteral("Articulo"), l.articulo},
                              {QStringLiteral("Descripcion"), l.descripcion},
                              {QStringLiteral("Coste"), l.coste},
                              {QStringLiteral("Cantidad"), -redondea(l.cantidad, G.DecimalesCantidades)},
                              {QStringLiteral("Precio"), l.precio},
                              {QStringLiteral("Descuento"), l.descuento},
                              {QStringLiteral("IVA"), l.iva},
                              {QStringLiteral("RE"), l.re}});

        r.recibo = siguiente(Recibos);
        const double total_factura = importe_componente_documento(r.factura, Facturas, QString(), QStringLiteral("Total"));
        const double entrega = importe_registro(t.value(QStringLiteral("Entrega")).toFloat(), moneda);
        escribe_recibos(
            bd,
            {{QStringLiteral("Numero Recibo"), r.recibo},
             {QStringLiteral("Factura"), r.factura},
             {QStringLiteral("Orden"), 1},
             {QStringLiteral("Cliente"), cliente},
             {QStringLiteral("Maquina"), t.value(QStringLiteral("Maquina"))},
             {QStringLiteral("Caja"), t.value(QStringLiteral("Caja"))},
             {QStringLiteral("Lugar Libramiento"), lugar_libramiento(bd)},
             {QStringLiteral("Fecha Libramiento"), hoy},
             {QStringLiteral("Descripcion"), QStringLiteral("Cobro Factura nº ") + formatea(r.factura) + QStringLiteral(" del ")
                                                 + formatea(QVariant(hoy))},
             {QStringLiteral("Clausulas"), QStringLiteral(" ")},
             {QStringLiteral("Vencimiento"), hoy},
             {QStringLiteral("Banco"), QString()},
             {QStringLiteral("Domicilio Banco"), QString()},
             {QStringLiteral("Entidad"), QString()},
             {QStringLiteral("Sucursal"), QString()},
             {QStringLiteral("DC"), QString()},
             {QStringLiteral("Cuenta"), QString()},
             {QStringLiteral("Moneda"), int(G.MonedaPrincipal)}},
            cobrado(entrega, total_factura, t.value(QStringLiteral("Cuenta")).toInt() != 0), total_factura);

        if (!marca_facturado(bd, numero, r.factura))
            throw db::Error(db::ErrRecordChanged, QStringLiteral("El ticket nº %1 ya estaba facturado.").arg(numero));
        enlaza(bd, r.factura, numero);
        return r;
    });
}

QString resumen_ticket(const QString &texto_ticket)
{
    const db::FieldValues t = db::readRecord(*db::shared(), CabeceraTickets, {{QStringLiteral("Numero"), a_largo(texto_ticket)}});
    if (t.isEmpty())
        return QStringLiteral(" ¡¡ NO EXISTE !! ");
    const QVariant h = t.value(QStringLiteral("Hora"));
    const QTime hora = h.toDateTime().isValid() ? h.toDateTime().time() : h.toTime();
    return QStringLiteral("Fecha: ") + formatea(t.value(QStringLiteral("Fecha"))) + QStringLiteral("  Hora: ")
           + hora.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\n') + QStringLiteral("Caja: ")
           + busca_campo(QStringLiteral("Cajas"), formatea(t.value(QStringLiteral("Caja"))), QStringLiteral("Nombre"), true, true)
           + QLatin1Char('\n') + QStringLiteral("Empleado: ")
           + busca_campo(QStringLiteral("Empleados"), formatea(t.value(QStringLiteral("Empleado"))), QStringLiteral("Nombre"), true,
                         true)
           + QLatin1Char('\n') + QStringLiteral("Importe: ")
           + componente_total_documento(a_largo(texto_ticket), Tickets, QString(), QStringLiteral("Total"));
}

QStringList formatos_facturas()
{
    QStringList r;
    db::Query q(db::shared(),
                QStringLiteral("SELECT \"Codigo\", \"Descripcion\" FROM \"Formatos Impresion Documentos\" WHERE \"Fichero\" = ? "
                               "ORDER BY \"Codigo\""),
                {Facturas});
    while (q.next())
        r << formatea(q.value(0)) + QStringLiteral(" - ") + formatea(q.value(1));
    return r;
}

int copias_cliente(qint32 cliente)
{
    const int n = a_entero(busca_campo(QStringLiteral("Clientes"), cliente, QStringLiteral("Copias")));
    return n <= 0 ? 1 : n;
}

} // namespace tpv
