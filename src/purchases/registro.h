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
    float gastos = 0, portes = 0;
    std::vector<qint32> albaranes;
};
// Writes the invoice with one "ALBARA" line per note, the notes marked as registered and one
// payment per instalment of its payment method, in one transaction through the writer. Refused
// (nothing written) when no note is chosen, the number is taken or a note was registered
// meanwhile. A failure throws, the database untouched.
servicios::Rechazo registra_albaranes(db::Database &bd, const Registro &r);

} // namespace compras
