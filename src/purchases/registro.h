// The registration of a supplier's delivery notes as one purchase invoice, without widgets: the
// notes not registered yet with their totals, the sums of those chosen, and the run that writes
// the invoice, its delivery-note lines, the notes' marks and its payments through the one writer.
#pragma once

#include "documents/doc_facturacion.h"

#include <QDate>

#include <vector>

namespace compras {

// The supplier's unregistered notes and their sums, as the sales runs list them.
using documentos::AlbaranPendiente;
using documentos::SumaAlbaranes;
using documentos::suma_albaranes;
std::vector<AlbaranPendiente> albaranes_pendientes(db::Database &bd, qint32 proveedor);

// What the registration writes: the invoice's header and the notes it includes, in order.
struct Registro {
    qint32 numero = 0;
    QDate fecha;
    qint32 proveedor = 0, forma_pago = 0;
    QString su_factura, observaciones, transportista, tipo_portes = QStringLiteral("D");
    std::vector<qint32> albaranes;
    std::vector<AlbaranPendiente> mostrados;   // the chosen notes as the window showed them
};
// Writes the invoice with one "ALBARA" line per note, the notes' expenses and carriage as they
// are at the write, the notes marked "En Factura Compra nº …" and one payment "Pago Factura Compra
// nº …" per instalment of its payment method, in one transaction through the writer. Refused
// (nothing written) when no note is chosen, the number is taken or a note was registered
// meanwhile. A failure throws, the database untouched. escrita: the number and what changed
// since the notes were shown.
servicios::Rechazo registra_albaranes(db::Database &bd, const Registro &r, documentos::FacturaEscrita *escrita = nullptr);

} // namespace compras
