// A collection or payment as code takes it (a customer's receipt, a note's collection, a payment),
// and the one reader of the stored rows, chosen by a filter: the document's schedule, the
// remittances' lists and files, the accounting link.
#pragma once

#include "schema/tablas_tesoreria.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace servicios {

struct Recibo {
    qint32 numero = 0;        // the key; on a schedule not yet saved, the number it would take
    qint32 cliente = 0;       // the party: the customer, or the table's own (a supplier, ...)
    qint32 factura = 0;       // the document it comes from
    QDate vencimiento{};
    double importe = 0;
    int moneda = 0;
    QString estado{};         // "Pendiente", "Pagado" or "Remesa"
    QString banco{}, domicilio_banco{}, entidad{}, sucursal{}, dc{}, cuenta{}, iban{};   // iban: its 4-character prefix
    qint32 codigo_postal_banco = 0;
    QString poblacion_banco{}, provincia_banco{};
    QString clausulas{};
    // Set by a till's schedule: its register and description instead of the type's.
    std::optional<qint32> caja{};
    QString descripcion{};
    // The customer's, read with FiltroRecibos::con_cliente; cliente_en_fichero false: not on file.
    bool cliente_en_fichero = false;
    QString nombre{}, domicilio{}, poblacion{}, provincia{}, bic{};
    qint32 codigo_postal = 0;
    QDate fecha_firma{};      // invalid: none
    QString entidad_cliente{};   // the customer's bank, whose BIC the customer's is
    bool operator==(const Recibo &) const = default;
};

// Which rows are read, and how. A table of collections or payments (one with a party and a state).
struct FiltroRecibos {
    schema::Tesoreria tabla = schema::Tesoreria::Recibos;
    std::optional<QDate> vence_desde{}, vence_hasta{};   // whole days, both included
    std::optional<qint32> numero_desde{}, numero_hasta{};
    std::optional<qint32> factura{};
    QString estado{};               // empty or "Todos": any
    bool estado_exacto = false;     // compared with case (the column compares without)
    bool por_numero = false;        // in key order
    bool con_cliente = false;       // with the customer's name, address, BIC and signature date
    bool con_banco = true;          // with the bank's name and address and the clauses (unset: empty)
    std::optional<int> moneda_nula{}; // the currency of a row that has none (unset: 0)
};

// The rows of the filter; a list's repeated texts (the state, the bank) are shared.
std::vector<Recibo> lee_recibos(db::Database &bd, const FiltroRecibos &filtro);
// The same into v, emptied first with its room kept: a list read again takes no new memory.
void lee_recibos(db::Database &bd, const FiltroRecibos &filtro, std::vector<Recibo> &v);

// One row at a time by its key, the statement prepared once: for runs that read again, one by one,
// the rows they listed. The filter's ranges, document and state are not applied.
class LectorRecibos {
public:
    LectorRecibos(db::Database &bd, const FiltroRecibos &filtro);
    ~LectorRecibos();
    std::optional<Recibo> lee(qint32 numero);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace servicios
