// Invoicing tickets without widgets: the cash closing's two invoices (cash and card tickets, one
// line per VAT rate, a paid receipt, the links and marks of their tickets) and the invoice of one
// ticket for a named customer with its reversing ticket and paid receipt, all written by the
// document writer.
#pragma once

#include "services/numeracion.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tpv {

// The invoice line of one VAT rate of a closing: the bases and cost of the tickets' lines at it.
struct LineaCierre {
    float iva = 0;
    double bruto = 0;   // VAT included, main currency
    double coste = 0;
};

// The pending tickets of one payment form of a register, as one query finds them: the invoice
// is made of the same rows that get linked and marked.
struct TicketsPendientes {
    QString forma_pago;
    std::vector<qint32> tickets;
    std::vector<LineaCierre> lineas;   // by rate, lowest first
    double total = 0;                  // the tickets' totals, main currency
    double cobrado = 0;                // what the closing counts as handed over for them
};
TicketsPendientes tickets_pendientes(qint32 caja, const QString &forma_pago);

// One invoice written by the closing.
struct FacturaCierre {
    QString forma_pago;
    qint32 numero = 0, recibo = 0;
    std::vector<qint32> tickets;
};

// Invoices register caja's pending tickets on fecha: a cash invoice for ClienteTickets and a card
// invoice for ClienteTarjeta (each only when it has something to invoice), each with a paid receipt
// of what was handed over, a link row per ticket and every ticket marked invoiced. One transaction:
// all of it or, on a failure (thrown), nothing. A ticket invoiced meanwhile is not taken again.
// The invoices take the next numbers of their table, or of serie when given (the table's next would
// leave a full series: servicios::SerieCompleta is thrown then).
std::vector<FacturaCierre> factura_cierre(qint32 caja, const QDate &fecha, std::optional<qint32> serie = std::nullopt);
// Whether factura_cierre would write an invoice for caja now.
bool cierre_por_facturar(qint32 caja);

// "Se ha generado correctamente la factura nº ..." for one closing invoice.
QString mensaje_factura_cierre(const FacturaCierre &f);

// The result of invoicing one ticket. rechazo: why nothing was written (shown by the window).
struct FacturaTicket {
    QString rechazo;
    qint32 factura = 0, ticket_inverso = 0, recibo = 0;
};

// Invoices ticket numero (typed as texto_ticket) for customer cliente, now: a reversing ticket
// with every quantity negated, left pending so that the closing takes the sale back out (beside
// the ticket when it is still pending; alone when a closing invoiced it already), and the invoice
// with the ticket's lines at prices without VAT, naming the ticket, charging the ticket's total (and,
// to a customer in the equivalence-surcharge regime, its surcharge beside it), with a paid receipt of
// what the ticket collected and a pending one of the rest, which carries the customer's bank, on the
// ticket's register. The sale reaches the closing through that receipt. A ticket not found, or
// already invoiced to a customer here, writes nothing. No stock moves. One transaction; a failure
// throws, nothing written. Numbered as the closing's invoices are, the reversing ticket in its
// table likewise.
FacturaTicket factura_ticket(const QString &texto_ticket, qint32 cliente, const QDateTime &ahora,
                             std::optional<qint32> serie = std::nullopt);

// The tables whose highest number plus one the till's invoices (and, con_tickets, its reversing
// tickets) take: when one would leave a full series, the run is given another (serie).
QStringList tablas_caja(bool con_tickets);

// The ticket that the number typed names, in four lines (date and time, register, employee,
// amount), or " ¡¡ NO EXISTE !! ".
QString resumen_ticket(const QString &texto_ticket);
// The print formats of sales invoices, lowest code first: "code - description".
QStringList formatos_facturas();
// The copies the customer's record asks for; at least one.
int copias_cliente(qint32 cliente);

} // namespace tpv
