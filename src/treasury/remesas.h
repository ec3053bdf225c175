// The direct-debit remittance files for the bank: the SEPA 19.14 file (600-character records) and
// the Norma 19 file (162-character records), built as lines, written whole under a temporary name
// and moved into place; and the receipts marked once a file is complete.
#pragma once

#include "platform/db/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace tesoreria {

// A text cut to ancho characters and padded with blanks on the right.
QString campo_banco(const QString &texto, int ancho);
// A whole number zero-filled to ancho digits (a negative one with its sign, cut to ancho).
QString numero_banco(qint64 valor, int ancho);

// An amount of currency moneda (1 pesetas, 2 euros) in the file's currency moneda_fichero, in its
// units: whole pesetas, or euro cents after rounding to the euro decimals. Halves away from zero.
qint64 importe_banco(double importe, int moneda, int moneda_fichero);

// One receipt of a SEPA remittance, with its debtor.
struct ReciboSepa {
    qint32 numero = 0;
    QString entidad, sucursal, dc, cuenta, iban;   // the receipt's account; iban its 4-character prefix
    double importe = 0;
    int moneda = 2;
    qint32 factura = 0;
    QString nombre, domicilio, poblacion, provincia, bic;   // the customer's
    qint32 codigo_postal = 0;
    QDate fecha_firma;   // invalid: none
};

// What a SEPA remittance takes from the window and the company.
struct RemesaSepa {
    QString version = QStringLiteral("19143");   // "19143" for "19-14", "19154" for "19-14 Reducido"
    QDate cargo;                                 // the charge date
    QDateTime ahora;                             // the moment of writing
    QString identificador;                       // the creditor identifier, file form
    QString codigo_comercial, nif_empresa;       // for the file identification
    QString nombre, domicilio, poblacion, provincia;
    qint32 codigo_postal = 0;
    QString iban, entidad, sucursal, dc, cuenta; // the creditor's account, as typed
    int moneda_fichero = 2;
    bool rellenar_bic = false;                   // a BIC not found is written "XXXXXXXXXXX"
    std::function<QString(const QString &entidad, bool marca)> busca_bic;   // the directory
    std::function<void(int recibo)> avance;      // before each debit, its position from 0
};

// The receipts of those numbers, in that order, with their customers' data. A receipt that is gone
// or whose customer is not on file throws std::runtime_error with a Spanish message.
std::vector<ReciboSepa> recibos_sepa(db::Database &bd, const std::vector<qint32> &numeros);

// The version of a variant text: "19143", "19154", or "" for any other.
QString version_sepa(const QString &formato);

// The section of the settings store that keeps the creditor's identity and account of the open
// company ("Empresa 01" for "01.MDB"), so that each company sends its receipts to its own account.
QString seccion_acreedor();

// The records "01", "02", one "03" per receipt, "04", "05" and "99", each 600 characters.
QStringList lineas_sepa(const RemesaSepa &r, const std::vector<ReciboSepa> &recibos);

// One receipt of a Norma 19 file.
struct ReciboNorma19 {
    qint32 numero = 0, cliente = 0, factura = 0;
    QString nombre;   // the customer's name; "" when there is none
    QString entidad, sucursal, dc, cuenta;
    double importe = 0;
    int moneda = 2;
};

struct RemesaNorma19 {
    bool euros = true;
    QString nif, nombre;   // of the company
    QDate creacion;
    QString entidad, oficina, dc, cuenta;   // the receiving account, as typed
};

// Presenter and ordering-party headers, one record per receipt, the two totals; 162 characters each.
QStringList lineas_norma19(const RemesaNorma19 &r, const std::vector<ReciboNorma19> &recibos);

// The receipts numbered desde to hasta, in number order, of the state (every state for "Todos"),
// with their customer's name.
std::vector<ReciboNorma19> recibos_norma19(db::Database &bd, qint32 desde, qint32 hasta, const QString &estado);

// The company record's "Nombre" and "NIF".
struct EmpresaBanco {
    QString nombre, nif, domicilio, poblacion, provincia;
    qint32 codigo_postal = 0;
};
EmpresaBanco empresa_banco(db::Database &bd);

// The path of a file in a folder given as typed: "\" and "/" both end a folder.
QString ruta_fichero_banco(const QString &carpeta, const QString &nombre);

// Writes the lines, each ended by CR LF, in Windows-1252, under a temporary name beside the file and
// then moves it into place; an existing file is replaced only with reemplazar. Throws
// std::runtime_error with a Spanish message on any failure, leaving any file there as it was.
void escribe_fichero_banco(const QString &ruta, const QStringList &lineas, bool reemplazar);

// The note appended to a remitted receipt.
QString nota_remesa(const QDate &cargo, const QString &nombre_remesa);

// Sets the state of the receipts and appends the note to their notes, all in one transaction.
void marca_recibos_remesa(db::Database &bd, const std::vector<qint32> &numeros, const QString &estado,
                          const QString &nota);

} // namespace tesoreria
