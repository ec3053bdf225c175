// Checks of identity and bank data as the user leaves a field: NIF letter, CCC control digits,
// province from the postal code; and whether a run can write into a folder. The same checks on the
// fields themselves: comprobaciones_cajas.h.
#pragma once

#include "services/rechazo.h"

#include <QString>

namespace servicios {

// The NIF letter of a number (remainder by 23).
QChar letra_nif(qint64 numero);
// Upper-cases the text; when it begins with a digit, checks it is eight (or more) digits and the
// right letter, otherwise refuses it with the NIF message.
Rechazo comprueba_nif(QString &nif);

// The two control digits of a CCC: banco_sucursal 8 digits, cuenta 10 digits.
QString digitos_control_ccc(const QString &banco_sucursal, const QString &cuenta);
// With "Opciones"/"ComprobarDC" = "Si" checks dc against the computed digits (refused with the
// control-digit message when they differ); otherwise writes the digits into dc. See also calcula_dc_ccc.
Rechazo comprueba_cuenta_bancaria(QString &dc, const QString &banco_sucursal, const QString &cuenta);

// The province of a postal code's first two digits, a code shorter than five digits read with
// zeros in front ("8001" is 08001); "" when unknown or not a number.
QString provincia_de_codigo(const QString &codigo_postal);

// Whether a run can write into a folder: a folder that is not there (or is no folder) is told
// apart from one that is there and cannot be written, whose cause is the system's, in Spanish
// ("permiso denegado", "la carpeta es de sólo lectura").
enum class EstadoCarpeta { Escribible, NoExiste, NoEscribible };
struct EscrituraCarpeta {
    EstadoCarpeta estado = EstadoCarpeta::Escribible;
    QString causa;
};
EscrituraCarpeta estado_carpeta(const QString &carpeta);

// Asks the country code for an IBAN: "Calculo IBAN", "Codigo Del pais España = ES", "ES".
// Cancel gives the empty text.
QString pide_pais_iban();

// Replaces provincia by the province of the postal code when there is one; leaves it otherwise.
void provincia_codigo_postal(const QString &codigo_postal, QString &provincia);

} // namespace servicios
