// The tables of a company file and of the agenda file, one function per group of tables.
// Each appends its tables, fields in order and indexes in order (the first one is the key).
#pragma once

#include "platform/db/database.h"

#include <initializer_list>
#include <vector>

namespace schema {

using Tablas = std::vector<db::TableDef>;

// Field blocks that several tables carry, in their order.
// "Domicilio", "Codigo Postal", "Poblacion", "Provincia", "Pais", each name followed by sufijo.
std::vector<db::FieldDef> domicilio(const QString &sufijo = {});
// "Telefono 1", "Telefono 2", "Fax", "E-Mail", "Web" when asked, "NIF".
std::vector<db::FieldDef> contacto(bool web);
// "Banco", the bank's address (" Banco") and the Spanish account number.
std::vector<db::FieldDef> banco_completo();
// "Codigo", "Nombre", the address and the contact without web: a person's record.
std::vector<db::FieldDef> persona();
// The key on "Codigo" (prefijo + "_COD") and the index on the name field (prefijo + "_" + nombre).
std::vector<db::IndexDef> indices_codigo(const QString &prefijo, const QString &nombre = QStringLiteral("NOM"),
                                         const QString &campo = QStringLiteral("Nombre"));
// An amount: a Double marked as money, so that its upgrade keeps the cents the shop saw and the
// source check (scripts/dinero-simple) finds its readers.
db::FieldDef dinero(const QString &name, const QVariant &def = {});
// The blocks one after another.
std::vector<db::FieldDef> une(std::initializer_list<std::vector<db::FieldDef>> bloques);

// Company file.
void tablas_maestros(Tablas &t);            // customers, suppliers, representatives, employees, code tables, notes
void tablas_articulos(Tablas &t);           // articles, compositions, barcodes, offers, discount table, special prices
void tablas_maquinas(Tablas &t);            // machines and machine types
void tablas_datos_empresa(Tablas &t);       // "Datos Empresa"
void tablas_formatos(Tablas &t);            // print formats and their items
void tablas_banco(Tablas &t);               // bank directory "BIC"
void tablas_tesoreria(Tablas &t);           // collections, payments, income, expenses
void tablas_utilidades(Tablas &t);          // "SMS"
void tablas_documentos_venta(Tablas &t);    // quotes, pro-formas, customer orders, sales delivery notes
void tablas_facturas_notas(Tablas &t);      // sales invoices and sales notes
void tablas_tickets(Tablas &t);             // tickets and the tickets included in invoices
void tablas_partes(Tablas &t);              // assistance reports
void tablas_compras(Tablas &t);             // supplier orders, purchase delivery notes, invoices, notes

// Agenda file.
void tablas_agenda(Tablas &t);              // "Agenda", "Telefonos"

// Rows a new company file must contain.
void filas_banco(db::Database &d);          // the built-in bank directory
void filas_articulos(db::Database &d);      // the single row of "Tabla Descuentos"

} // namespace schema
