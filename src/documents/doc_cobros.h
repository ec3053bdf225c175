// The collections of a sales invoice or note: the schedule laid out from the payment method, the
// document date and total and the customer's payment days and bank; the stored collections read,
// written with a new document, kept in step with an edited one's total, and deleted with it.
#pragma once

#include "documents/doc_modelo.h"

#include <QDate>

namespace documentos {

struct Cobro {
    qint32 numero = 0;        // the key; on a schedule not yet saved, the number it would take
    QDate vencimiento;
    float importe = 0;
    QString estado;           // "Pendiente", "Pagado" or "Remesa"
    QString banco, domicilio_banco, entidad, sucursal, dc, cuenta, iban;
    int moneda = 0;
    bool operator==(const Cobro &o) const = default;
};

// One collection per instalment of the payment method: due the document date plus its days,
// moved to the customer's payment days; the total's share in the main currency, the last one
// taking what rounding left over; the default state and the customer's bank. Numbered from one
// above the collection table's highest key. None when the method does not exist.
std::vector<Cobro> calcula_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 forma_pago, const QDate &fecha,
                                  qint32 cliente, float total);

// The stored collections of a document, in key order.
std::vector<Cobro> lee_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 numero);

// The collections of a new document written with consecutive keys from one above the table's
// highest, with the document's machine, customer, date and description; run inside the save.
void escribe_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 numero, const QVariantMap &cabecera,
                    const std::vector<Cobro> &cobros);

// After an edit: the document's pending collections share what its total less the others leaves,
// in proportion to their amounts (the last one taking the rounding). False when the collections
// then do not add up to the total (nothing pending to move).
bool ajusta_cobros_pendientes(db::Database &bd, const TipoDocumento &tipo, qint32 numero, float total);

void elimina_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 numero);

// The sum of the amounts (single precision, as the window adds them).
float suma_cobros(const std::vector<Cobro> &cobros);

} // namespace documentos
