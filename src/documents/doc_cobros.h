// The collections or payments of an invoice or note ("Recibos de Clientes", "Cobros de Notas de
// Venta", "Pagos a Proveedores"): the schedule laid out from the payment method, the document date
// and total and the party's payment days and bank; the stored rows read, written with a new
// document, kept in step with an edited one's total, and deleted with it.
#pragma once

#include "documents/doc_tipos.h"
#include "platform/db/database.h"
#include "services/recibos.h"

#include <QDate>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace documentos {

using servicios::Recibo;   // a collection or payment of the schedule

// What a party that does not exist gives: in a window's schedule the rows are due after the
// method's days, without state; in a generated document's they fall due on the date itself, in
// the default state. Both without bank.
enum class SinTercero { Ventana, Generacion };

// One row per instalment of the payment method: due the document date plus its days, moved to
// the party's payment days (for a party that does not exist, as sin_tercero says); the
// total's share rounded on the number to the main currency's decimals, the last one taking what
// rounding, or shares that do not add up to 100, left over, rounded too; the default state and the
// party's bank. An instalment the method has no field for keeps the previous one's days and share.
// Numbered from one above the table's highest key. None when the method does not exist.
std::vector<Recibo> calcula_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 forma_pago, const QDate &fecha,
                                  qint32 tercero, double total, SinTercero sin_tercero = SinTercero::Ventana);
// The same for the party as the caller read it (null: it does not exist), not read again.
struct Tercero;
std::vector<Recibo> calcula_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 forma_pago, const QDate &fecha,
                                  const Tercero *tercero, double total, SinTercero sin_tercero = SinTercero::Ventana);

// The party's bank on a row, as the schedule lays it on each instalment.
void pon_banco(Recibo &r, const Tercero &t);

// The stored collections of a document, in key order.
std::vector<Recibo> lee_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 numero);

// The rows of a new document written with consecutive keys from one above the table's highest,
// with the document's machine (collections), party, date and description ("Cobro Factura nº "
// and the number's seven digits, or its plain digits when sin_ceros); run inside the save.
// numerados: the rows were laid out by calcula_cobros inside this same transaction, so their
// numbers are those keys already.
void escribe_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 numero, const QVariantMap &cabecera,
                    const std::vector<Recibo> &cobros, bool sin_ceros = false, bool numerados = false);

// After an edit: the document's pending collections share what its total less the others leaves,
// in proportion to their amounts (the last one taking the rounding). False when the collections
// then do not add up to the total (nothing pending to move).
bool ajusta_cobros_pendientes(db::Database &bd, const TipoDocumento &tipo, qint32 numero, double total);

void elimina_cobros(db::Database &bd, const TipoDocumento &tipo, qint32 numero);

// One row of a window's list: number, due date, amount (in the row's currency), state and the
// bank's six texts.
QStringList fila_cobro(const Recibo &c);

// The sum of the amounts as shown, exact (added in whole units of the main currency's decimals).
double suma_cobros(const std::vector<Recibo> &cobros);
// An amount rounded on the number to the main currency's decimals, as formatea shows the single.
float importe_cobro(float v);
// The share parte / de of total so rounded: below the limit worked in single precision, from
// it on in double precision, so that it is exact to the cent.
double parte_cobro(double total, float parte, float de);
// The instalments of total at these shares (per cent), each so rounded, the last one the total
// less the others, in whole units.
std::vector<double> reparte_cobros(double total, const std::vector<float> &porcentajes);
// What is left of total once cobrado is taken, in whole units of those decimals.
double resto_cobro(double total, double cobrado);

} // namespace documentos
