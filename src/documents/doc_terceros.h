// The one reader of a document's party, customer or supplier: its names and addresses, pricing
// terms, payment method and days, bank, credit risk and notice, and its commission agent's terms,
// as every document window, run, the point of sale and the schedule writer take them.
#pragma once

#include "documents/doc_precios.h"
#include "documents/doc_tipos.h"
#include "platform/db/database.h"

#include <optional>

namespace documentos {

struct Tercero {
    qint32 codigo = 0;
    QString razon_social;
    // The main address and contacts, the postal code as shown.
    QString domicilio, codigo_postal, poblacion, provincia, pais, telefono1, telefono2, fax, persona_contacto;
    // The shipping address, each box falling back on its own to the main one.
    struct {
        QString domicilio, codigo_postal, poblacion, provincia, pais;
    } envio;
    QString portes;                // "P" or "D"
    TerminosCliente terminos;      // tariff (1 when 0), discount row, tax regime ("I" when empty)
    int tarifa_guardada = 0;       // the stored "Tarifa", 0 included
    QString descuento_pp;          // formatted as a discount
    float valor_descuento_pp = 0;  // as stored
    QString representante;         // plain digits; empty when the field is empty
    QString forma_pago;            // plain digits
    int dia_pago1 = 0, dia_pago2 = 0;
    // The bank, each text as formatea shows it.
    QString banco, domicilio_banco, poblacion_banco, provincia_banco, entidad, sucursal, dc, cuenta, iban;
    qint32 codigo_postal_banco = 0;
    QString aviso;
    double riesgo = 0;             // exact to the cent at any size
};

// The party of a document of that type with that code; nullopt when it does not exist (or, with
// con_nombre, when it has no company name, which the windows take as no party).
std::optional<Tercero> lee_tercero(db::Database &bd, const TipoDocumento &tipo, qint32 codigo, bool con_nombre = false);

// A commission agent's terms as a document's header takes them.
struct Comision {
    double comision = 0;   // per cent
    QString aplicar;       // "Total" or "Base Imponible"
};

// The commission agent with that code; nullopt when it does not exist.
std::optional<Comision> lee_comision(db::Database &bd, qint32 representante);

// The party's "Saldo Actual" in the main currency, as the credit-risk warning compares it: a
// customer's from one grouped query (each document totalled as the totals core does, documents
// including delivery notes by the core itself, less what tickets took and the paid collections),
// a supplier's from its calculated column. Rounded to the main currency, exact to the cent at any size.
double saldo_tercero(db::Database &bd, const TipoDocumento &tipo, qint32 codigo);

// The credit-risk warning for the party's balance against its limit ("del cliente", "del
// proveedor" by the type); empty when within it. Both figures are shown and compared as they are.
QString aviso_riesgo(const TipoDocumento &tipo, double saldo, double riesgo);

} // namespace documentos
