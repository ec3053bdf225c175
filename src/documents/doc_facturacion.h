// Invoicing delivery notes, shared by the sales runs and the purchase registration, without
// widgets: a party's notes not invoiced yet with their totals, the sums of those chosen, the
// parties with notes pending in a date range, and the invoice written from the notes through the
// one writer (one "ALBARA" line per note, the notes marked, the collections laid out).
#pragma once

#include "documents/doc_modelo.h"
#include "calculations/totales_nucleo.h"

#include <QDate>

#include <optional>
#include <vector>

namespace documentos {

// A delivery note not invoiced yet, as the lists show it.
struct AlbaranPendiente {
    qint32 numero = 0;
    QDate fecha;
    QString su_albaran, maquina;
    calculos::TotalesDocumento totales;
};
// Its date and its total as the lists show them (the total in the main currency, with its own
// currency's decimals); formatted only where shown, as a run over many notes shows none.
QString texto_fecha(const AlbaranPendiente &a);
QString texto_importe(const AlbaranPendiente &a);
// The party's notes of the type the invoice type includes, not invoiced, in number order and
// dated within desde..hasta (an invalid date leaves that end open), totalled together.
std::vector<AlbaranPendiente> albaranes_pendientes(db::Database &bd, const TipoDocumento &factura, qint32 tercero,
                                                   const QDate &desde = {}, const QDate &hasta = {});
// The lowest party code above mayor_que with such notes in the range, read afresh; nullopt when
// none is left.
std::optional<qint32> tercero_con_albaranes(db::Database &bd, const TipoDocumento &factura, qint32 mayor_que,
                                            const QDate &desde = {}, const QDate &hasta = {});

// The chosen notes' sums in the main currency, each added as shown (rounded to its decimals).
struct SumaAlbaranes {
    double suma_neto = 0, base_imponible = 0, iva = 0, re = 0, gastos = 0, portes = 0, total = 0;
};
SumaAlbaranes suma_albaranes(const std::vector<const AlbaranPendiente *> &albaranes);

// The notes numbered so, as they stand now, in that order (a note no longer stored is left out);
// incluidos, when given, receives them as an invoice's save includes them (lee_albaranes).
std::vector<AlbaranPendiente> lee_albaranes_elegidos(db::Database &bd, const TipoDocumento &factura,
                                                     const std::vector<qint32> &numeros,
                                                     std::map<qint32, AlbaranIncluido> *incluidos = nullptr);

// What a note shown earlier holds now, when another workstation changed it meanwhile: the notes
// that changed and the new sums, as the window tells it; empty when none changed.
QString aviso_albaranes_cambiados(const std::vector<AlbaranPendiente> &mostrados,
                                  const std::vector<AlbaranPendiente> &ahora);

// What an invoicing run or a registration writes from the chosen notes.
struct FacturaAlbaranes {
    qint32 numero = 0;
    QVariantMap cabecera;                      // "Gastos" and "Portes" are the notes' own, read at the write
    std::vector<qint32> albaranes;             // in order
    QString sin_albaranes;                     // the refusal when none is chosen
    QString marca;                             // the notes' "Documento": this text and the seven digits of the
                                               // number (series and counter); empty: the writer's
    QString palabra_cobro;                     // the collections' word when not the type's
    bool automatico = false;                   // a number another workstation took meanwhile moves to the next free one
    std::vector<AlbaranPendiente> mostrados;   // the notes as the window showed them; empty: nothing to compare
    std::shared_ptr<const Tercero> tercero;    // the party as the proposal read it; null: read at the write
    std::optional<AjustesGuardado> ajustes;    // the options a run read once; unset: read before the write
};
struct FacturaEscrita {
    qint32 numero = 0;                         // the number written
    QString aviso;                             // a number taken meanwhile (texto_numero_usado) and notes
                                               // changed since they were shown (aviso_albaranes_cambiados)
};

// Writes the invoice with the header fields given, the main currency, no prompt-payment
// discount, the chosen notes' expenses and carriage as they are inside the transaction, and one
// "ALBARA" line per note in order, through the writer, which marks the notes and writes the
// collections of a new invoice from its own total. Refused (nothing written) when no note is
// chosen, the number is taken or a note was invoiced meanwhile. A failure throws, the database
// untouched.
Rechazo guarda_factura_albaranes(db::Database &bd, const TipoDocumento &factura, const FacturaAlbaranes &f,
                                 FacturaEscrita *escrita = nullptr);

} // namespace documentos
