// The invoicing runs without widgets: a customer's invoice proposed from the customer record and
// its pending delivery notes, the chosen notes' totals, commission and collection schedule, the
// invoice (or sales note) written from them through the one writer, and the general run that
// invoices every customer with pending notes in a date range, one transaction per invoice.
#pragma once

#include "documents/doc_cobros.h"
#include "documents/doc_facturacion.h"
#include "documents/doc_terceros.h"
#include "schema/tipos_documento.h"

#include <functional>
#include <memory>
#include <optional>

namespace ventas {

using documentos::AlbaranPendiente;
using documentos::SumaAlbaranes;

// One invoice being prepared: its type's entry (invoices or sales notes), number, the header
// fields as they are stored, the customer's pending notes and those chosen, in order.
struct PropuestaFactura {
    const schema::TipoDocumento *tipo = &schema::tipo_documento(schema::Tipo::FacturasVenta);
    qint32 numero = 0;
    QVariantMap cabecera;
    std::vector<AlbaranPendiente> pendientes;
    std::vector<qint32> elegidos;
    QString aviso;                      // the customer's notice, shown when the customer is entered
    // The customer as it was entered: its payment days and bank lay out the schedule shown and
    // the collections written (the proposal's, as the window shows them).
    std::shared_ptr<const documentos::Tercero> tercero;
    double riesgo = 0;                  // the customer's credit limit, warned of on entering it
    // After a write, what another workstation did meanwhile: the number it took (the invoice took
    // the next), the chosen notes it changed since they were listed with the sums written (the
    // notes' figures at the write); empty when nothing.
    QString cambios;
};

// The invoice of the customer dated fecha: the header filled from the customer (shipping address
// falling back box by box on the main one, carriage, representative with its commission, payment
// method) and the customer's pending notes dated within desde..hasta, none chosen. nullopt when
// the customer does not exist or has no company name.
std::optional<PropuestaFactura> propuesta_cliente(db::Database &bd, const schema::TipoDocumento &tipo, qint32 cliente,
                                                  const QDate &fecha, const QDate &desde = {}, const QDate &hasta = {});

// The chosen notes, each totalled once when the customer was entered.
std::vector<const AlbaranPendiente *> albaranes_elegidos(const PropuestaFactura &p);
void elige_todos(PropuestaFactura &p);

struct TotalesFactura {
    SumaAlbaranes suma;
    double comision = 0;                // the representative's amount on the total or the base
    std::vector<documentos::Recibo> cobros;
};
// The chosen notes' sums, the commission and the schedule from the payment method and date.
TotalesFactura totales_factura(db::Database &bd, const PropuestaFactura &p);
// The representative's amount: porcentaje of base, to the main currency's decimals (in single
// precision below servicios::LimiteSimple).
double comision_albaranes(float porcentaje, double base);

// Writes the invoice in one transaction: one "ALBARA" line per chosen note, the notes' expenses
// and carriage as they are at the write, the notes marked "En Factura de Venta nº …" (or "En
// Nota de Venta nº …"), the collections written. Refused (nothing written) with no note chosen,
// a number taken, or a note invoiced meanwhile. A failure throws, the database untouched.
// automatico: a number another workstation took meanwhile moves to the next free one (p.numero).
// general: the invoice of the general run, its notes marked "En Factura nº …".
// ajustes: the save options a run read once (unset: read before the write).
servicios::Rechazo factura_albaranes(db::Database &bd, PropuestaFactura &p, bool automatico = false, bool general = false,
                                     const std::optional<documentos::AjustesGuardado> &ajustes = {});

// One document per article of the chosen notes, in one transaction: the distinct article codes of
// their lines in code order (the empty code of comment lines counting as one), each document
// numbered on from the last of the whole header table, with a heading line "Referencia: " and the
// code, then every line of that article as "Alb. " and its note's number, prices in the main
// currency. The notes' expenses and carriage go on the first document; their prompt-payment
// discount stays: in the headers when the notes share one, else in each line's discount. The
// writer lays out each document's collections; stock does not move (the notes moved it). The
// chosen notes are marked "FACTURADO". Refused, nothing written, with no note chosen or a note
// invoiced meanwhile. The notes are read inside the transaction: their lines, prompt-payment
// discounts, expenses and carriage as they are then (p.cambios says what changed since they were
// listed). numeros: the documents written, in order. The documents take the numbers after the
// table's highest, or, when that one ends a full series, the next ones of serie (the window asks it).
servicios::Rechazo factura_por_articulo(db::Database &bd, PropuestaFactura &p, std::vector<qint32> &numeros,
                                        std::optional<qint32> serie = std::nullopt);

// The general run over the customers with pending notes in desde..hasta, lowest code first: each
// customer's invoice of all its pending notes in the range, dated fecha, numbered with the next
// free counter of the series, is handed to decide, which may change it, and then written in a
// transaction of its own (committed before the next customer is proposed), skipped or the run ended.
// Its notes are marked "En Factura nº …".
enum class Decision { Facturar, Saltar, Abandonar };
struct ResumenFacturacion {
    std::vector<qint32> facturas;       // the invoices written, in order
    int saltados = 0;
    bool abandonado = false;
    QString rechazo;                    // the refusal or failure that ended the run
    QStringList cambios;                // per invoice whose number or notes changed after it was proposed, what
};
ResumenFacturacion facturacion_general(db::Database &bd, const QDate &desde, const QDate &hasta, qint32 serie,
                                       const QDate &fecha,
                                       const std::function<Decision(PropuestaFactura &, const TotalesFactura &)> &decide);

} // namespace ventas
