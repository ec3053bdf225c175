// The treasury tables of the company file as data: the collections, payments, income and expenses,
// one entry per table with its key, date, state, party, sign, series and wording. A table's name is
// written here once; the treasury windows, the closing, the figures, the printing catalogue, the
// remittances and the upgrades read the entry.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace schema {

struct TablaTesoreria {
    QString nombre;                 // "Recibos de Clientes": the table, the key everywhere
    QString clave;                  // "Numero Recibo"
    QString campo_fecha;            // "Vencimiento"; the income and expenses are dated by "Fecha"
    bool estado = true;             // each row is "Pagado" or "Pendiente"; the income and expenses have no state
    // The party: its table, its field in the row and the field of its name. Empty: the row names
    // its "Causante" as text (income and expenses).
    QString tabla_tercero, campo_tercero, nombre_tercero;
    // The document the row comes from, and its caption ("Factura", "Factura:"); empty: none.
    QString enlace, etiqueta_enlace;
    int signo = 1;                  // +1 money coming in, -1 going out
    bool serie_b = false;           // kept while the second series is on (the notes' collections and payments)
    bool cobro_documento = false;   // the collections or payments of a document type (invoices and notes)
    QString palabra;                // "recibo ", the word of its window's texts
    QString singular;               // "Recibo de Cliente", one row as the closing lists it
    QString ventana;                // "frmRecibosPagos": the window that shows it
    int ayuda = 0;                  // the help context of that window for the table
    bool ayuda_menu = false;        // the menu item that opens the window gives it that context too
    bool banco = false;             // its window sends receipts to the bank (remittances)
    bool causante() const { return tabla_tercero.isEmpty(); }
};

// Every treasury table, in the menus' order.
const std::vector<TablaTesoreria> &tablas_tesoreria();

// The tables as code names them, in the catalogue's order.
enum class Tesoreria {
    Recibos, Ingresos, CobrosNotas, PagosProveedores, PagosRepresentantes, PagosEmpleados, Gastos, PagosNotas
};
inline const TablaTesoreria &tabla_tesoreria(Tesoreria t) { return tablas_tesoreria()[size_t(t)]; }
inline const QString &nombre_tesoreria(Tesoreria t) { return tabla_tesoreria(t).nombre; }
// The table's name quoted for a statement.
QString sql_tesoreria(Tesoreria t);
// The entry of a table; null for a name that is no treasury table.
const TablaTesoreria *tabla_tesoreria_de(const QString &nombre);
// The table of that name as code names it; none for a name that is no treasury table.
std::optional<Tesoreria> tesoreria_de(const QString &nombre);

// The fields of the collection and payment tables as code names them. The key, the party's and
// the document's differ by table: the entry's clave, campo_tercero and enlace.
namespace campos_recibo {
inline const QString Vencimiento = QStringLiteral("Vencimiento");
inline const QString Moneda = QStringLiteral("Moneda");
inline const QString Importe = QStringLiteral("Importe");
inline const QString Maquina = QStringLiteral("Maquina");
inline const QString Caja = QStringLiteral("Caja");
inline const QString FechaLibramiento = QStringLiteral("Fecha Libramiento");
inline const QString Estado = QStringLiteral("Estado");   // "Pendiente", "Pagado" or "Remesa"
inline const QString LugarLibramiento = QStringLiteral("Lugar Libramiento");
inline const QString Orden = QStringLiteral("Orden");
inline const QString Descripcion = QStringLiteral("Descripcion");
inline const QString Clausulas = QStringLiteral("Clausulas");
inline const QString Banco = QStringLiteral("Banco");
inline const QString DomicilioBanco = QStringLiteral("Domicilio Banco");
inline const QString CodigoPostalBanco = QStringLiteral("Codigo Postal Banco");
inline const QString PoblacionBanco = QStringLiteral("Poblacion Banco");
inline const QString ProvinciaBanco = QStringLiteral("Provincia Banco");
inline const QString Entidad = QStringLiteral("Entidad");
inline const QString Sucursal = QStringLiteral("Sucursal");
inline const QString DC = QStringLiteral("DC");
inline const QString Cuenta = QStringLiteral("Cuenta");
inline const QString Observaciones = QStringLiteral("Observaciones");
inline const QString IBAN = QStringLiteral("IBAN");   // the account's first four characters
} // namespace campos_recibo

// The fields of the income and expenses besides those they share with the receipts.
namespace campos_movimiento {
inline const QString Fecha = QStringLiteral("Fecha");
inline const QString Causante = QStringLiteral("Causante");
} // namespace campos_movimiento

// The bank files marked and not yet under their names (the remittance's journal).
inline const QString FicherosBancoPendientes = QStringLiteral("Ficheros Banco Pendientes");

} // namespace schema
