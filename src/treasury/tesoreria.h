// The collection, payment, income and expense tables as their windows know them: the catalogue's
// entries (schema/tablas_tesoreria.h), each table's description for the master-record frame, the
// currency words and conversion shown beside an amount, and the print formats of a table.
#pragma once

#include "masters/descripcion_fichero.h"
#include "schema/tablas_tesoreria.h"

#include <QString>
#include <QStringList>

namespace tesoreria {

using schema::TablaTesoreria;
// The entry of a collection or payment table; nullptr for an income, an expense or no table.
const TablaTesoreria *tabla_recibos(const QString &nombre);
// The tables a treasury window shows, in the catalogue's order.
QStringList tablas_de_ventana(const QString &ventana);

// The boxes of the collections and payments window: 0 number, 1 amount, 2 machine, 3 party, 4 cash
// register, 5 issue date, 6 due date, the state list, 7 to 22 place, document, instalment, texts and
// bank data (22 the notes, last), 48 the IBAN prefix. A name that is none of the six keeps the
// first table's boxes with the name as the table.
maestros::DescripcionFichero descripcion_recibos_pagos(const QString &tabla);
// The state list's box.
inline constexpr int CajaEstado = 30;

// The income and expense window: 0 number, 4 date, 1 amount, 2 machine, 3 cash register,
// 5 "Causante", 6 description, 7 notes (last).
maestros::DescripcionFichero descripcion_ingresos_gastos(const QString &tabla);

// The currency's word: the settings "TextoMonedaSecundaria" (1) and "TextoMonedaPrincipal" (2) of
// "Opciones", "Pesetas" and "Euros" when empty.
QString texto_moneda(int moneda);
// An amount typed in currency moneda, in the other currency with that one's decimals.
QString importe_otra_moneda(double importe, int moneda);
// The currency a save stamps on a row: a new row the main currency, a stored row its own, so that
// the worth of its amount never changes.
int moneda_a_guardar(bool nuevo, int moneda_leida);

// The table's print formats, lowest code first: "code - description".
QStringList formatos_impresion(const QString &tabla);

} // namespace tesoreria
