// Invoicing the cash closing and invoicing a single ticket: the documents are built here and
// written by the document writer.
#include "pos/facturacion_tickets.h"

#include "documents/doc_cobros.h"
#include "documents/doc_modelo.h"
#include "documents/doc_terceros.h"
#include "calculations/figuras.h"
#include "calculations/totales.h"
#include "calculations/valores.h"
#include "platform/db/cursor.h"
#include "platform/db/records.h"
#include "platform/db/transaction.h"
#include "schema/tablas_tesoreria.h"
#include "schema/tipos_documento.h"
#include "services/busquedas.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"
#include "services/numeracion.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using namespace servicios;
using namespace documentos;
using namespace calculos;

namespace tpv {

namespace {

const schema::TipoDocumento &EntradaTickets = schema::tipo_documento(schema::Tipo::Tickets);
const QString Facturas = schema::nombre_tipo(schema::Tipo::FacturasVenta);
const QString CabeceraTickets = schema::cabecera_de(schema::Tipo::Tickets);
const QString LineasTickets = schema::lineas_de(schema::Tipo::Tickets);
const QString CabeceraFacturas = schema::cabecera_de(schema::Tipo::FacturasVenta);
const QString Enlaces = schema::tipo_documento(schema::Tipo::FacturasVenta).tabla_tickets;

QDate fecha_vacia() { return QDate(1899, 12, 30); }

// The number of a till's document: the whole table's next, or the next of the series the user gave
// when that one would leave its series.
qint32 siguiente(db::Database &bd, const QString &tabla, std::optional<qint32> serie)
{
    return serie ? qint32(numero_de_serie(*serie, siguiente_contador(bd, tabla, *serie))) : siguiente_de_tabla(bd, tabla);
}

// A ticket's total in the main currency, as componente_total_documento gives it.
double total_principal(const DocumentoTotales &d)
{
    return importe_componente(calcula_totales(d, reglas_de_la_empresa()), QStringLiteral("Total"));
}

// A new invoice of the till, numbered as the whole table's highest plus one; its party fields from
// the customer's record (a customer that does not exist gives empty texts and zeros) and the
// fields the till leaves fixed. The customer read.
Tercero nueva_factura(db::Database &bd, Documento &f, qint32 cliente, const QDate &fecha, std::optional<qint32> serie)
{
    f.nuevo_documento(bd, 0);
    f.pon_numero(siguiente(bd, CabeceraFacturas, serie), true);
    f.pon_valor(QStringLiteral("Fecha"), fecha);
    f.pon_valor(QStringLiteral("Moneda"), int(G.MonedaPrincipal));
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
    f.pon_valor(QStringLiteral("Aplicar Comision"), QStringLiteral("Total"));
    f.pon_valor(QStringLiteral("Fecha Caducidad"), fecha_vacia());
    f.pon_valor(QStringLiteral("Realizado por"), QString());
    f.pon_valor(QStringLiteral("Notas"), QString());
    f.pon_valor(QStringLiteral("Transportista"), QString());
    f.pon_valor(QStringLiteral("Tipo Portes"), QStringLiteral("D"));
    f.pon_valor(QStringLiteral("Gastos"), 0);
    f.pon_valor(QStringLiteral("Portes"), 0);
    return c;
}

// Saves a document of the till through the writer; a refusal undoes the whole run.
void guarda(db::Database &bd, Documento &d)
{
    if (Rechazo no = d.guarda(bd))
        throw db::Error(db::ErrRecordChanged, no.mensaje);
}

// The number of the first receipt the writer gave the invoice.
qint32 primer_recibo(db::Database &bd, const Documento &f)
{
    const std::vector<Recibo> c = lee_cobros(bd, f.tipo(), f.numero());
    return c.empty() ? 0 : c.front().numero;
}

// The total of an invoice of these lines in the main currency.
double total_lineas(const std::vector<LineaDocumento> &lineas, const ReglasTotales &reglas, float descuento_pp = 0)
{
    DocumentoTotales d;
    d.moneda = qint16(G.MonedaPrincipal);
    d.descuento_pp = descuento_pp;
    for (const LineaDocumento &x : lineas)
        d.lineas.push_back({x.cantidad, x.precio, x.descuento, x.iva, x.re});
    return double(calcula_totales(d, reglas).total);
}

// The total of an invoice of these lines in whole units of the main currency's decimals.
qint64 unidades_total(const std::vector<LineaDocumento> &lineas, const ReglasTotales &reglas, float descuento_pp)
{
    return centimos(total_lineas(lineas, reglas, descuento_pp), reglas.decimales(G.MonedaPrincipal));
}

// The invoice charges what the tickets came to (objetivo), checked on the invoice's own total: the
// cents that the net prices' bases and their VAT miss go on a line "Redondeo" at the rate of a base
// they mend, the largest first, so that the tax block keeps its rows: a whole number of cents at
// one rate, else at two. Lines at 0 % are mended at 0 % only when the tickets have no other rate.
void cuadra(std::vector<LineaDocumento> &l, double objetivo, const ReglasTotales &reglas, float descuento_pp = 0)
{
    const int dec = reglas.decimales(G.MonedaPrincipal);
    const qint64 meta = centimos(objetivo, dec);
    const auto falta = [&] { return meta - unidades_total(l, reglas, descuento_pp); };
    const qint64 resto = falta();
    if (resto == 0)
        return;
    const auto netos = [&] {
        std::map<float, double> r;
        for (const LineaDocumento &x : l)
            r[x.iva] += double(x.cantidad) * double(x.precio) * (1.0 - double(x.descuento) / 100.0);
        return r;
    };
    const std::map<float, double> bases = netos();
    std::vector<std::pair<double, float>> tipos;
    for (const auto &[iva, base] : bases)
        if (iva != 0.0f || bases.size() == 1)
            tipos.emplace_back(std::fabs(base), iva);
    std::ranges::sort(tipos, std::greater<>());
    const auto redondeo = [&](float iva, qint64 unidades) {
        LineaDocumento d;
        d.descripcion = QStringLiteral("Redondeo");
        d.cantidad = 1;
        d.iva = iva;
        d.precio = de_centimos(unidades, dec);
        return d;
    };
    // Keeps the lines when they bring the total to the tickets' and leave each base they mend on
    // its side of zero (a base of its own is positive).
    const auto cuadran = [&](std::initializer_list<LineaDocumento> mas) {
        const size_t n = l.size();
        l.insert(l.end(), mas);
        if (falta() == 0) {
            const std::map<float, double> ahora = netos();
            if (std::ranges::all_of(mas, [&](const LineaDocumento &m) {
                    const auto antes = bases.find(m.iva);
                    const double b = antes == bases.end() ? 0.0 : antes->second;
                    return b < 0 ? ahora.at(m.iva) < 0 : ahora.at(m.iva) > 0;
                }))
                return true;
        }
        l.resize(n);
        return false;
    };
    const auto cerca = [](qint64 centro) {
        std::vector<qint64> r;
        for (qint64 k : {0, 1, -1, 2, -2, 3, -3})
            if (centro + k != 0)
                r.push_back(centro + k);
        return r;
    };
    for (const auto &[base, iva] : tipos)
        for (qint64 u : cerca(std::llround(double(resto) / (1.0 + double(iva) / 100.0))))
            if (cuadran({redondeo(iva, u)}))
                return;
    for (size_t i = 0; i < tipos.size(); ++i)
        for (size_t j = i + 1; j < tipos.size(); ++j)
            for (qint64 a : cerca(0))
                for (qint64 b : cerca(0))
                    if (cuadran({redondeo(tipos[i].second, a), redondeo(tipos[j].second, b)}))
                        return;
    // No base at the tickets' rates reaches the total: at one rate a base and its VAT step by two
    // cents now and then (8,30 and its 21 % are 10,04, 8,31 are 10,06). The rate's base stays a
    // cent short and that cent stands at 0 %, so that the invoice still charges what the tickets
    // took, each VAT row is its base's, and no base is negative. (Where single precision holds the
    // cent only roughly, at tens of thousands, it may take two or three.)
    const float iva = tipos.front().second;
    for (qint64 exento = 1; exento <= 3; ++exento) {
        if (resto == exento && cuadran({redondeo(0.0f, exento)}))
            return;
        for (qint64 u : cerca(std::llround(double(resto - exento) / (1.0 + double(iva) / 100.0))))
            if (cuadran({redondeo(iva, u), redondeo(0.0f, exento)}))
                return;
    }
    // Past what the figures' precision holds to the cent, no line brings it closer: none is added.
}

// The invoice of a customer in the equivalence-surcharge regime: each line takes the surcharge
// that the company's tax types pair with its VAT rate, charged beside what the ticket took (the
// ticket's prices hold no surcharge), and owed on the invoice's pending receipt.
void pon_recargo(db::Database &bd, std::vector<LineaDocumento> &lineas)
{
    std::map<float, float> recargos;
    for (LineaDocumento &l : lineas) {
        if (l.iva == 0.0f)
            continue;
        auto it = recargos.find(l.iva);
        if (it == recargos.end())
            it = recargos
                     .emplace(l.iva, bd.scalar(QStringLiteral("SELECT \"Recargo\" FROM \"Tipos de Impuestos\" WHERE \"IVA\" = ? "
                                                              "ORDER BY \"Codigo\" LIMIT 1"),
                                               {double(l.iva)})
                                         .toFloat())
                     .first;
        l.re = it->second;
    }
}

// What a ticket collected: what was handed over, up to its total unless it went on account.
double cobrado(double entrega, double total, bool cuenta)
{
    return (entrega < total || cuenta) ? entrega : total;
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
        d.coste = a_su_precision(c.coste, dec);
        d.cantidad = 1;
        d.iva = c.iva;
        const double neto = c.bruto / (1.0 + double(c.iva) / 100.0);
        d.precio = en_su_precision(dec, [&](const auto &p) { return redondea(p(neto), dec); });
        l.push_back(d);
    }
    if (l.empty())
        return l;
    const auto total = [&](const std::vector<LineaDocumento> &lineas) { return total_lineas(lineas, reglas); };
    const double objetivo = en_su_precision(dec, [&](const auto &q) { return redondea(q(p.total), dec); });
    size_t mayor = 0;
    for (size_t i = 1; i < l.size(); ++i)
        if (std::fabs(l[i].precio) > std::fabs(l[mayor].precio))
            mayor = i;
    const double centimo = std::pow(10.0, -dec);
    const double base = l[mayor].precio;
    double mejor = std::fabs(total(l) - objetivo);
    double elegido = base;
    for (int k = 1; k <= 5 && mejor > 1e-6; ++k)
        for (int s : {-1, 1}) {
            l[mayor].precio =
                en_su_precision(dec, [&](const auto &p) { return redondea(p(base) + p.en(s * k) * p.en(centimo), dec); });
            const double d = std::fabs(total(l) - objetivo);
            if (d < mejor - 1e-6) {
                mejor = d;
                elegido = l[mayor].precio;
            }
        }
    l[mayor].precio = elegido;
    cuadra(l, objetivo, reglas);
    return l;
}

FacturaCierre escribe_factura_cierre(db::Database &bd, const TicketsPendientes &p, qint32 caja, const QDate &fecha,
                                     std::optional<qint32> serie)
{
    const bool efectivo = p.forma_pago == QLatin1String("Efectivo");
    const qint32 cliente = efectivo ? G.ClienteTickets : G.ClienteTarjeta;
    const QString descripcion = (efectivo ? QStringLiteral("Tickets en Efectivo ") : QStringLiteral("Tickets de Tarjeta "))
                                + formatea(QVariant(fecha));
    FacturaCierre r;
    r.forma_pago = p.forma_pago;

    Documento f(schema::tipo_documento(schema::Tipo::FacturasVenta));
    const qint32 representante = a_largo(nueva_factura(bd, f, cliente, fecha, serie).representante);
    f.pon_valor(QStringLiteral("Cierre Caja"), true);
    f.pon_valor(QStringLiteral("Observaciones"), QString());
    f.pon_valor(QStringLiteral("Representante"), representante);
    const std::optional<Comision> comision = lee_comision(bd, representante);
    f.pon_valor(QStringLiteral("Comision"), comision ? float(comision->comision) : 0.0f);
    f.pon_valor(QStringLiteral("Descuento PP"), 0);
    f.pon_lineas(lineas_factura(p, descripcion));
    // The tickets are read pending in this transaction, which holds the write lock since.
    f.pon_tickets(p.tickets);
    f.pon_forma_guardado(FormaGuardado::factura_caja({.entregado = p.cobrado, .hasta_total = false, .caja = caja,
                                                      .descripcion = descripcion}));
    guarda(bd, f);
    r.numero = f.numero();
    r.recibo = primer_recibo(bd, f);
    r.tickets = p.tickets;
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
        const double entrega = importe_registro(t.entrega, t.moneda);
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
        l.precio = c.real(6);
        l.descuento = c.single(7);
        l.iva = c.single(8);
        t.lineas.push_back(l);
        t.costes.push_back(en_su_precision(decimales_tipo(t.moneda), [&](const auto &p) { return p.en(c.single(5)) * p(c.real(9)); }));
    }
    if (abierto)
        cierra(t);
    for (const auto &[iva, lc] : por_tipo)
        p.lineas.push_back(lc);
    return p;
}

namespace {

const QString FormasCierre[] = {QStringLiteral("Efectivo"), QStringLiteral("Tarjeta")};

// A payment method's pending tickets make an invoice only when they amount to something.
bool se_factura(const TicketsPendientes &p)
{
    return !p.tickets.empty() && (p.total != 0 || p.cobrado != 0);
}

} // namespace

bool cierre_por_facturar(qint32 caja)
{
    return std::any_of(std::begin(FormasCierre), std::end(FormasCierre),
                       [caja](const QString &forma) { return se_factura(tickets_pendientes(caja, forma)); });
}

std::vector<FacturaCierre> factura_cierre(qint32 caja, const QDate &fecha, std::optional<qint32> serie)
{
    db::Database &bd = *db::shared();
    return db::inTransaction(bd, [&] {
        std::vector<FacturaCierre> r;
        for (const QString &forma : FormasCierre) {
            const TicketsPendientes p = tickets_pendientes(caja, forma);
            if (se_factura(p))
                r.push_back(escribe_factura_cierre(bd, p, caja, fecha, serie));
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

FacturaTicket factura_ticket(const QString &texto_ticket, qint32 cliente, const QDateTime &ahora, std::optional<qint32> serie)
{
    db::Database &bd = *db::shared();
    const QDate hoy = ahora.date();
    return db::inTransaction(bd, [&] {
        FacturaTicket r;
        const qint32 numero = a_largo(texto_ticket);
        const db::FieldValues t = db::readRecord(bd, CabeceraTickets, {{QStringLiteral("Numero"), numero}});
        if (t.isEmpty()) {
            r.rechazo = QStringLiteral("No se han encontrado el ticket num. ") + texto_ticket;
            return r;
        }
        // A ticket invoiced by a closing is taken like any other (its reversing ticket takes the
        // amount out of the next closing); one already invoiced to a customer is not invoiced twice.
        const QVariant otra = bd.scalar(QStringLiteral("SELECT MIN(E.\"Numero Factura\") FROM %1 AS E JOIN %2 AS F "
                                                       "ON F.\"Numero\" = E.\"Numero Factura\" "
                                                       "WHERE E.\"Numero Ticket\" = ? AND F.\"Cierre Caja\" = 0")
                                            .arg(db::quoted(Enlaces), db::quoted(CabeceraFacturas)),
                                        {numero});
        if (!otra.isNull()) {
            r.rechazo = QStringLiteral("El ticket num. ") + texto_ticket + QStringLiteral(" ya está facturado (En Factura nº ")
                        + formatea(otra) + QStringLiteral(").");
            return r;
        }
        const int moneda = t.value(QStringLiteral("Moneda")).toInt();
        std::vector<LineaDocumento> lineas;
        {
            db::Cursor c(bd,
                         QStringLiteral("SELECT \"Articulo\", \"Descripcion\", \"Coste\", \"Cantidad\", \"Precio\", "
                                        "\"Descuento\", \"IVA\", \"RE\", \"Linea\" FROM %1 WHERE \"Numero\" = ? ORDER BY \"Linea\"")
                             .arg(db::quoted(LineasTickets)),
                         {numero});
            while (c.next()) {
                LineaDocumento l;
                lee_linea(l, c, 0);
                l.numero_linea = qint32(c.integer(8));
                lineas.push_back(std::move(l));
            }
        }

        // The reversing ticket, in the ticket's own currency, pending: its closing takes back out
        // what the ticket brought in (beside the ticket itself when that is still pending), and
        // what the ticket left owing, which the invoice owes now.
        const double total_ticket = calcula_totales_documento(numero, EntradaTickets).total;
        const bool cuenta = t.value(QStringLiteral("Cuenta")).toInt() != 0;
        const QVariant guardada = t.value(QStringLiteral("Entrega"));
        const double entregado = cobrado(a_su_precision(guardada.toDouble(), decimales_tipo(moneda)), total_ticket, cuenta);
        Documento inverso(EntradaTickets);
        inverso.nuevo_documento(siguiente(bd, CabeceraTickets, serie));
        inverso.pon_numero(inverso.numero(), true);
        inverso.pon_valor(QStringLiteral("Fecha"), hoy);
        inverso.pon_valor(QStringLiteral("Hora"), QDateTime(fecha_vacia(), ahora.time()));
        for (const char *campo : {"Moneda", "Cliente", "Caja", "Empleado", "Maquina", "Cuenta", "Forma de Pago", "Observaciones",
                                  "Descuento PP"})
            inverso.pon_valor(QString::fromUtf8(campo), t.value(QString::fromUtf8(campo)));
        // On account whenever it took less than its total, so that the closing counts what it took.
        inverso.pon_valor(QStringLiteral("Cuenta"), cuenta || entregado != total_ticket);
        inverso.pon_valor(QStringLiteral("Entrega"), como_importe(-entregado));
        inverso.pon_valor(QStringLiteral("Aplazado"), false);
        std::vector<LineaDocumento> negadas = lineas;
        for (LineaDocumento &l : negadas)
            l.cantidad = -redondea(l.cantidad, G.DecimalesCantidades);
        inverso.pon_lineas(std::move(negadas));
        inverso.pon_forma_guardado(FormaGuardado::anulacion_ticket());
        guarda(bd, inverso);
        r.ticket_inverso = inverso.numero();

        // The invoice: the ticket's lines at prices without VAT, naming the ticket, paid with what
        // the ticket collected on the ticket's register.
        Documento f(schema::tipo_documento(schema::Tipo::FacturasVenta));
        const Tercero c = nueva_factura(bd, f, cliente, hoy, serie);
        f.pon_valor(QStringLiteral("Maquina"), t.value(QStringLiteral("Maquina")));
        f.pon_valor(QStringLiteral("Observaciones"), t.value(QStringLiteral("Observaciones")));
        f.pon_valor(QStringLiteral("Representante"), 0);
        f.pon_valor(QStringLiteral("Comision"), 0);
        f.pon_valor(QStringLiteral("Descuento PP"), t.value(QStringLiteral("Descuento PP")));
        const int dec = decimales_tipo(moneda);
        for (LineaDocumento &l : lineas) {
            // The price without its VAT, in the ticket's currency's decimals; the invoice is in the
            // main currency.
            const double sin_iva = redondea(l.precio / (1.0f + l.iva / 100.0f), dec);
            const double neto = a_su_precision(sin_iva, dec);
            l.precio = moneda == G.MonedaPrincipal ? neto : importe_principal(neto, moneda, G.MonedaPrincipal);
        }
        const double del_ticket = importe_componente_documento(numero, EntradaTickets, QString(), QStringLiteral("Total"));
        if (!lineas.empty())
            cuadra(lineas, del_ticket, reglas_de_la_empresa(), t.value(QStringLiteral("Descuento PP")).toFloat());
        if (c.terminos.impuestos == QLatin1String("R"))
            pon_recargo(bd, lineas);
        f.pon_lineas(std::move(lineas));
        f.pon_tickets({numero});
        // Paid what the ticket took: up to the ticket's total (beyond it was change), whatever the
        // surcharge adds to the invoice.
        const double entrega = importe_registro(t.value(QStringLiteral("Entrega")).toDouble(), moneda);
        f.pon_forma_guardado(FormaGuardado::factura_caja(
            {.entregado = cuenta ? entrega : std::min(entrega, del_ticket),
             .hasta_total = !cuenta,
             .caja = t.value(QStringLiteral("Caja")).toInt(),
             .descripcion = {}}));
        guarda(bd, f);
        r.factura = f.numero();
        r.recibo = primer_recibo(bd, f);
        return r;
    });
}

QStringList tablas_caja(bool con_tickets)
{
    return con_tickets ? QStringList{CabeceraFacturas, CabeceraTickets} : QStringList{CabeceraFacturas};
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
           + componente_total_documento(a_largo(texto_ticket), EntradaTickets, QString(), QStringLiteral("Total"));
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
