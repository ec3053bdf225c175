// Texts of the bank remittance files: cleaning a text for a bank, the SEPA creditor identifier and
// padding on the right.
#pragma once

#include <QString>

namespace tesoreria {

// Deletes every character of borrar, replaces the characters of pares two by two (an odd last one
// is deleted), then mayusculas 0 capitals, 1 small letters, other values keep the case; trims.
QString limpia_texto_banco(const QString &texto, int mayusculas, const QString &borrar, const QString &pares);

// The characters a NIF loses for a bank file.
QString caracteres_nif_banco();
// The creditor name's pairs: Ñ, ñ, Ç and ç as N, n, C and c.
QString pares_nombre_banco();

// The SEPA creditor identifier: country, two MOD 97-10 check digits over the cleaned NIF followed by
// the country and "00", the business code and the NIF. con_guiones: "ES97-000-B12345678".
// An empty NIF gives ""; a failure "ZZZZ".
QString identificador_acreedor(const QString &nif, const QString &codigo_comercial, const QString &pais,
                               bool con_guiones);

// The text with relleno appended (longitud - its length) times; never shortened.
QString rellena_derecha(const QString &texto, int longitud, const QString &relleno);

} // namespace tesoreria
