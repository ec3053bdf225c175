// A customer's delivery notes invoiced, and the general invoicing run.
#include "sales/facturacion_albaranes.h"

#include "documents/doc_albaranes.h"
#include "documents/doc_terceros.h"
#include "calculations/totales_lote.h"
#include "platform/db/cursor.h"
#include "platform/db/records.h"
#include "platform/db/transaction.h"
#include "schema/tipos_documento.h"
#include "services/dinero.h"
#include "services/globales.h"
#include "services/numeracion.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace ventas {

using namespace documentos;
using namespace servicios;
using namespace calculos;

// Prepares invoices from a customer's pending delivery notes and writes them one at a time, split
// by article, or in a run over many customers. The PropuestaFactura built first is the shared
// state: the other functions read its header, pending notes and chosen numbers, and the writing
// ones put the final number or a notice of changes back into it. A new proposal has no note
// chosen, so a selection must be made before totals or writing. Totals use the figures as listed,
// while factura_por_articulo reads the notes again inside its transaction.
std::optional<PropuestaFactura> propuesta_cliente(db::Database &bd, const TipoDocumento &t, qint32 cliente,
                                                  const QDate &fecha, const QDate &desde, const QDate &hasta)
{
    std::optional<Tercero> leido = lee_tercero(bd, t, cliente, true);
    if (!leido)
        return std::nullopt;
    PropuestaFactura p;
    // The proposal owns the customer through this shared pointer, so c stays valid below and
    // copies of the proposal share one record.
    p.tercero = std::make_shared<const Tercero>(std::move(*leido));
    const Tercero *c = p.tercero.get();
    // Only the address is kept, so the document type must outlive the proposal.
    p.tipo = &t;
    p.aviso = c->aviso;
    p.riesgo = c->riesgo;
    QVariantMap &h = p.cabecera;
    h.insert(QStringLiteral("Fecha"), fecha);
    h.insert(QStringLiteral("Cliente"), cliente);
    h.insert(QStringLiteral("Persona Contacto"), c->persona_contacto);
    h.insert(QStringLiteral("Razon Social"), c->razon_social);
    h.insert(QStringLiteral("Domicilio"), c->envio.domicilio);
    // Stored as a number: "08001" goes in as 8001, and text that is not a number goes in as 0.
    h.insert(QStringLiteral("Codigo Postal"), c->envio.codigo_postal.toInt());
    h.insert(QStringLiteral("Poblacion"), c->envio.poblacion);
    h.insert(QStringLiteral("Provincia"), c->envio.provincia);
    h.insert(QStringLiteral("Pais"), c->envio.pais);
    h.insert(QStringLiteral("Telefono"), c->telefono1);
    h.insert(QStringLiteral("Tipo Portes"), c->portes == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("D"));
    h.insert(QStringLiteral("Forma de Pago"), c->forma_pago.toInt());
    // These two values stand when the customer has no representative or lee_comision finds nothing
    // for it; otherwise the block below replaces both.
    h.insert(QStringLiteral("Aplicar Comision"), QStringLiteral("Total"));
    h.insert(QStringLiteral("Comision"), 0.0f);
    if (!c->representante.isEmpty()) {
        h.insert(QStringLiteral("Representante"), c->representante.toInt());
        if (const std::optional<Comision> r = lee_comision(bd, c->representante.toInt())) {
            h.insert(QStringLiteral("Comision"), float(r->comision));
            h.insert(QStringLiteral("Aplicar Comision"), r->aplicar);
        }
    }
    p.pendientes = albaranes_pendientes(bd, t, cliente, desde, hasta);
    return p;
}

// The pointers refer to elements of p.pendientes, so they hold only while p lives and that vector
// is left unchanged. The result follows the order of the choice: with 5, 8 and 9 pending and 9, 5
// chosen, it gives 9 and then 5.
std::vector<const AlbaranPendiente *> albaranes_elegidos(const PropuestaFactura &p)
{
    std::vector<const AlbaranPendiente *> r;
    r.reserve(p.elegidos.size());
    // Every note chosen in the listed order (the general run, "Agregar todos"): no look-up.
    if (p.elegidos.size() == p.pendientes.size() &&
        std::equal(p.elegidos.begin(), p.elegidos.end(), p.pendientes.begin(),
                   [](qint32 n, const AlbaranPendiente &a) { return n == a.numero; })) {
        for (const AlbaranPendiente &a : p.pendientes)
            r.push_back(&a);
        return r;
    }
    std::unordered_map<qint32, const AlbaranPendiente *> por_numero;
    por_numero.reserve(p.pendientes.size());
    for (const AlbaranPendiente &a : p.pendientes)
        por_numero.emplace(a.numero, &a);
    // A chosen number with no pending note is left out, so the result can be shorter than
    // elegidos; a number chosen twice appears twice.
    for (qint32 n : p.elegidos)
        if (auto i = por_numero.find(n); i != por_numero.end())
            r.push_back(i->second);
    return r;
}

// Replaces any earlier selection. Keeping the listed order lets albaranes_elegidos take its direct
// path.
void elige_todos(PropuestaFactura &p)
{
    p.elegidos.clear();
    p.elegidos.reserve(p.pendientes.size());
    for (const AlbaranPendiente &a : p.pendientes)
        p.elegidos.push_back(a.numero);
}

// Everything but the notes' sums comes from the header as it stands at the call, so after a change
// of date, payment method or commission it has to be called again. The proposal itself is not
// altered.
TotalesFactura totales_factura(db::Database &bd, const PropuestaFactura &p)
{
    TotalesFactura t;
    const std::vector<const AlbaranPendiente *> elegidos = albaranes_elegidos(p);
    t.suma = documentos::suma_albaranes(elegidos);
    const QVariantMap &h = p.cabecera;
    // Any text other than "Total" puts the commission on the base instead. The collections below
    // are laid out on the total in both cases.
    const double base = h.value(QStringLiteral("Aplicar Comision")).toString() == QLatin1String("Total") ? t.suma.total
                                                                                                      : t.suma.base_imponible;
    t.comision = elegidos.empty() ? 0.0 : comision_albaranes(h.value(QStringLiteral("Comision")).toFloat(), base);
    const QVariant fecha = h.value(QStringLiteral("Fecha"));
    const TipoDocumento &tipo = *p.tipo;
    const qint32 forma = h.value(QStringLiteral("Forma de Pago")).toInt();
    // The header value may hold a date with a time or a plain date; both are reduced to the day.
    const QDate dia = fecha.typeId() == QMetaType::QDateTime ? fecha.toDateTime().date() : fecha.toDate();
    const qint32 cliente = h.value(QStringLiteral("Cliente")).toInt();
    // The customer as entered, unless the header names another one now.
    t.cobros = p.tercero && p.tercero->codigo == cliente ? calcula_cobros(bd, tipo, forma, dia, p.tercero.get(), t.suma.total)
                                                          : calcula_cobros(bd, tipo, forma, dia, cliente, t.suma.total);
    return t;
}

// Both operands pass through p before they are multiplied, so the whole calculation runs in the
// one precision en_su_precision picks, and only the result is rounded. A 5 percent commission on
// 200 gives 200 * 5 / 100 = 10.
double comision_albaranes(float porcentaje, double base)
{
    const int k = int(G.MonedaPrincipal);
    return en_su_precision(decimales_tipo(k), [&](const auto &p) { return redondea_tipo(p(porcentaje) * p(base) / 100, k); });
}

namespace {

// The chosen notes as they were listed, each with the totals it showed.
std::vector<AlbaranPendiente> mostrados(const PropuestaFactura &p)
{
    // These are copies, not pointers, so the listing can be handed on and compared with later
    // figures independently of the proposal.
    std::vector<AlbaranPendiente> r;
    for (const AlbaranPendiente *a : albaranes_elegidos(p))
        r.push_back(*a);
    return r;
}

} // namespace

// Packs the proposal for guarda_factura_albaranes, which does the writing. A Rechazo that tests
// true means refused; the number and the notice are then carried back into p for the caller.
Rechazo factura_albaranes(db::Database &bd, PropuestaFactura &p, bool automatico, bool general,
                          const std::optional<AjustesGuardado> &ajustes)
{
    FacturaAlbaranes f;
    f.numero = p.numero;
    f.cabecera = p.cabecera;
    // The writer gets both the chosen numbers and the totals that were on show for them.
    f.albaranes = p.elegidos;
    f.mostrados = mostrados(p);
    f.sin_albaranes = QStringLiteral("No hay ningún albarán seleccionado para facturar.");
    // The conditional covers the whole concatenation: the general run uses the fixed text, and
    // only the other branch names the document type.
    f.marca = general ? QStringLiteral("En Factura nº ") : QStringLiteral("En ") + p.tipo->singular + QStringLiteral(" nº ");
    f.automatico = automatico;
    f.tercero = p.tercero;
    f.ajustes = ajustes;
    FacturaEscrita e;
    const Rechazo r = guarda_factura_albaranes(bd, *p.tipo, f, &e);
    // A zero number from the writer means it reported none, so the proposed one is kept.
    p.numero = e.numero ? e.numero : p.numero;
    p.cambios = r ? QString() : e.aviso;
    return r;
}

namespace {

// Article codes in the order the database gives text: without regard to case.
struct SinMayusculas {
    // Codes differing only in case count as the same key, so "ab1" and "AB1" end up in one
    // document, headed with the spelling met first.
    bool operator()(const QString &a, const QString &b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};

// A note's prompt-payment percentage as its Single field and a line's Single discount hold it:
// the totals give the single's digits, or the percentage its included notes' amounts give,
// rounded to the discounts' decimals.
float porcentaje_pp(const AlbaranPendiente &a)
{
    return float(a.totales.porcentaje_dto_pp);
}

} // namespace

// Works in stages: read the chosen notes again, group their lines by article, save one document
// per group, then mark the notes. It all happens under one transaction, and each refusal returns
// before the commit with numeros emptied, so the caller is not left with numbers of documents that
// were not kept.
Rechazo factura_por_articulo(db::Database &bd, PropuestaFactura &p, std::vector<qint32> &numeros, std::optional<qint32> serie)
{
    numeros.clear();
    p.cambios.clear();
    if (p.elegidos.empty())
        return {true, QStringLiteral("No hay ningún albarán seleccionado para facturar.")};
    const TipoDocumento &t = *p.tipo;
    const TipoDocumento &albaran = documentos::tipo_incluido(t);
    const int k = int(G.MonedaPrincipal);
    const documentos::AjustesGuardado ajustes = documentos::lee_ajustes_guardado();
    // The notes as they stand when the documents are written, not as they were listed.
    db::Transaction tr(bd);
    // elegidos and por_numero below point into this vector, so it must not be changed or go out of
    // scope before they are done with.
    const std::vector<AlbaranPendiente> ahora = lee_albaranes_elegidos(bd, t, p.elegidos);
    std::vector<const AlbaranPendiente *> elegidos;
    for (const AlbaranPendiente &a : ahora)
        elegidos.push_back(&a);
    const SumaAlbaranes suma = documentos::suma_albaranes(elegidos);
    // Decides where the prompt-payment discount goes. Notes at 5 and 5 share it, so each header
    // carries 5 and the lines stay as they are; notes at 5 and 3 do not, so the headers carry 0
    // and each line takes its own note's percentage.
    bool mismo_pp = true;
    for (const AlbaranPendiente *a : elegidos)
        mismo_pp = mismo_pp && a->totales.porcentaje_dto_pp == elegidos.front()->totales.porcentaje_dto_pp;
    const float pp = elegidos.empty() ? 0.0f : porcentaje_pp(*elegidos.front());

    // The chosen notes' lines by article, in note and line order.
    std::map<qint32, const AlbaranPendiente *> por_numero;
    for (const AlbaranPendiente *a : elegidos)
        por_numero.emplace(a->numero, a);
    std::map<QString, std::vector<LineaDocumento>, SinMayusculas> por_articulo;
    // The list travels as one JSON parameter that json_each turns into rows, so the statement is
    // the same for any number of notes. The columns are read by position below, so their order
    // must match the indices.
    db::Cursor c(bd, QStringLiteral("SELECT \"Numero\", \"Articulo\", \"Descripcion\", \"Coste\", \"Cantidad\", \"Precio\", "
                                    "\"Descuento\", \"IVA\", \"RE\" FROM %1 WHERE \"Numero\" IN (SELECT value FROM json_each(?)) "
                                    "ORDER BY \"Numero\", \"Linea\"")
                         .arg(db::quoted(albaran.tabla_lineas())),
                 {lista_json(p.elegidos)});
    while (c.next()) {
        // at() throws if a line belongs to a note that was not read above, so no line is converted
        // without its note's currency and discount.
        const AlbaranPendiente *a = por_numero.at(qint32(c.integer(0)));
        const int moneda = a->totales.moneda;
        // Zero when the headers carry the discount, or it would be applied twice. Otherwise it is
        // combined with the line's: 10 on the line and 5 on the note give 100 - 90 * 95 / 100 =
        // 14.5, not 15.
        const float dto_pp = mismo_pp ? 0.0f : porcentaje_pp(*a);
        LineaDocumento l;
        l.articulo = QStringLiteral("Alb. ") + QString::number(a->numero);
        l.descripcion = c.text(2);
        const int de = moneda == 1 ? 1 : 2;
        // Cost and price are amounts in the note's currency and go through this conversion;
        // quantity, discount and tax rates are copied as they are.
        const auto en_principal = [&](int columna) {
            return en_su_precision(decimales_tipo(k), [&](const auto &p) { return convierte_moneda(p(c.real(columna)), de, k); });
        };
        l.coste = en_principal(3);
        l.cantidad = c.single(4);
        l.precio = en_principal(5);
        // The note's own prompt-payment discount folded in: both applied one after the other.
        l.descuento = dto_pp == 0.0f ? c.single(6) : 100.0f - (100.0f - c.single(6)) * (100.0f - dto_pp) / 100.0f;
        l.iva = c.single(7);
        l.re = c.single(8);
        por_articulo[c.text(1)].push_back(std::move(l));
    }

    // Holds the last number used, since the loop adds one before each document. If the next free
    // number of the series is 41 this starts at 40; without a series, an empty table gives 0 and
    // the first document is 1.
    qint32 numero = serie ? qint32(numero_de_serie(*serie, siguiente_contador(bd, t.tabla_cabecera(), *serie))) - 1
                          : qint32(bd.scalar(QStringLiteral("SELECT COALESCE(MAX(\"Numero\"), 0) FROM %1")
                                                 .arg(db::quoted(t.tabla_cabecera())))
                                       .toLongLong());
    bool primero = true;
    for (auto &[articulo, detalle] : por_articulo) {
        Documento d(t);
        d.pon_ajustes(ajustes);
        // Numbers run on from the table's highest, within its series.
        if (numero > 0 && contador_de(numero) == NumerosPorSerie - 1)
            throw servicios::SerieCompleta(serie_de(numero));
        d.nuevo_documento(++numero);
        d.pon_numero(numero, true);
        // A document per article carries no guarantee mark.
        for (auto i = p.cabecera.begin(); i != p.cabecera.end(); ++i)
            if (i.key() != QLatin1String("Garantia"))
                d.pon_valor(i.key(), i.value());
        // Set after the header copy, so these values replace any currency, discount, expenses or
        // carriage the proposal's header brought along.
        d.pon_valor(QStringLiteral("Moneda"), k);
        d.pon_valor(QStringLiteral("Descuento PP"), mismo_pp ? pp : 0.0f);
        // Expenses and carriage belong to the notes as a whole, so repeating them would charge
        // them once per article. Expenses of 10 over three articles go out as 10, 0 and 0.
        d.pon_valor(QStringLiteral("Gastos"), primero ? suma.gastos : 0.0f);
        d.pon_valor(QStringLiteral("Portes"), primero ? suma.portes : 0.0f);
        std::vector<LineaDocumento> lineas;
        lineas.reserve(detalle.size() + 1);
        LineaDocumento titulo;
        titulo.descripcion = QStringLiteral("Referencia: ") + articulo;
        lineas.push_back(std::move(titulo));
        for (LineaDocumento &l : detalle)
            lineas.push_back(std::move(l));
        qint32 n = 0;
        for (LineaDocumento &l : lineas)
            l.numero_linea = ++n;
        d.pon_lineas(std::move(lineas));
        d.pon_forma_guardado(FormaGuardado::por_articulo());
        if (const Rechazo r = d.guarda(bd)) {
            numeros.clear();
            return r;
        }
        numeros.push_back(d.numero());
        // The next document runs on from the number this one holds after saving.
        numero = d.numero();
        primero = false;
    }
    // The notes marked as the writer marks included ones (refusing one invoiced meanwhile), then
    // named as invoiced by article.
    const QString r = marca_albaranes(bd, t, 0, {}, p.elegidos);
    // Here an empty text means success; a non-empty one is the reason, wrapped as a refusal.
    if (!r.isEmpty()) {
        numeros.clear();
        return {true, r};
    }
    // Runs after the marking, so that this is the text left in "Documento".
    bd.execute(QStringLiteral("UPDATE %1 SET \"Documento\" = 'FACTURADO' WHERE \"Numero\" IN (SELECT value FROM json_each(?))")
                   .arg(db::quoted(albaran.tabla_cabecera())),
               {lista_json(p.elegidos)});
    tr.commit();
    // Compares the figures listed with those read inside the transaction, which are the ones
    // written.
    p.cambios = aviso_albaranes_cambiados(mostrados(p), ahora);
    return {};
}

// Moves on from the last customer proposed whether it was invoiced or skipped, so the loop cannot
// propose the same one twice. With notes pending for customers 3 and 7, the search from 0 gives 3,
// from 3 gives 7, and from 7 gives nothing and ends the run.
ResumenFacturacion facturacion_general(db::Database &bd, const QDate &desde, const QDate &hasta, qint32 serie,
                                       const QDate &fecha,
                                       const std::function<Decision(PropuestaFactura &, const TotalesFactura &)> &decide)
{
    ResumenFacturacion r;
    const TipoDocumento &t = schema::tipo_documento(schema::Tipo::FacturasVenta);
    const AjustesGuardado ajustes = lee_ajustes_guardado();
    // Each step reads afresh the next customer above the last one proposed.
    qint32 cliente = 0;
    while (const std::optional<qint32> siguiente = tercero_con_albaranes(bd, t, cliente, desde, hasta)) {
        cliente = *siguiente;
        // Each customer's invoice starts afresh: nothing of a skipped one is carried over.
        std::optional<PropuestaFactura> p = propuesta_cliente(bd, t, cliente, fecha, desde, hasta);
        if (!p || p->pendientes.empty()) {
            ++r.saltados;
            continue;
        }
        // Must come before totales_factura, which would otherwise add up an empty selection.
        elige_todos(*p);
        // The header shows the machine of the last note read.
        p->cabecera.insert(QStringLiteral("Maquina"), p->pendientes.back().maquina);
        // Asked for on each turn, after the previous invoice has been written, so that invoice's
        // number is taken into account.
        p->numero = qint32(numero_de_serie(serie, siguiente_contador(bd, t.tabla_cabecera(), serie)));
        // The totals are worked out before decide runs. What decide changes in the proposal is
        // written, but is not reflected in the totals it was given.
        const Decision d = decide(*p, totales_factura(bd, *p));
        if (d == Decision::Abandonar) {
            r.abandonado = true;
            break;
        }
        if (d == Decision::Saltar) {
            ++r.saltados;
            continue;
        }
        try {
            // The first flag lets the writer move to the next free number, the second selects the
            // general run's mark. A refusal ends the run instead of passing to the next customer.
            if (const Rechazo x = factura_albaranes(bd, *p, true, true, ajustes)) {
                r.rechazo = x.mensaje;
                break;
            }
            if (!p->cambios.isEmpty())
                r.cambios << QStringLiteral("Factura nº ") + QString::number(p->numero) + QStringLiteral(": ") + p->cambios;
        } catch (const db::Error &e) {
            // A database error becomes the run's closing message, so the caller still receives the
            // list of invoices already written.
            r.rechazo = e.text();
            break;
        }
        // Taken after the write, as the number may differ from the one proposed.
        r.facturas.push_back(p->numero);
    }
    return r;
}

} // namespace ventas
