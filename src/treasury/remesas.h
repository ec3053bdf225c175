// The direct-debit remittance files for the bank: the SEPA 19.14 file (600-character records) and
// the Norma 19 file (162-character records), built as lines, written whole under a temporary name
// and moved into place; and the receipts marked once a file is complete.
#pragma once

#include "platform/db/database.h"
#include "services/recibos.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace tesoreria {

// A text in the bank's character set (Windows-1252), one character a byte: control characters
// (NUL included) become blanks; a character the set lacks becomes its base letter when it has one
// in the set ("ő" "o"), else "?" (an emoji is one "?").
QString texto_banco(const QString &texto);
// The bytes of a text already in the bank's character set, one a character.
QByteArray bytes_banco(const QString &texto);
// A text in the bank's character set, cut to ancho characters and padded with blanks on the right.
QString campo_banco(const QString &texto, int ancho);
// A whole number zero-filled to ancho digits (a negative one with its sign, cut to ancho).
QString numero_banco(qint64 valor, int ancho);

// An amount of currency moneda (1 pesetas, 2 euros) in the file's currency moneda_fichero, in its
// units: whole pesetas, or euro cents (never the company's display decimals). Halves away from zero;
// below the limit as its single rounds, from it on exact at any size.
qint64 importe_banco(double importe, int moneda, int moneda_fichero);

// A customer's receipt, as the remittances list it and write it (with its customer for the SEPA
// file and the Norma 19 file).
using servicios::Recibo;

// Why the receipts cannot go to a SEPA file (11 digits a debit, 17 the sum) or to a Norma 19 file
// (10 and 10) in that currency: the receipts whose amount its record cannot hold, each named with
// its amount, or the sum that its totals cannot; "" when every figure fits. The files' lines are
// built only from receipts that fit (else std::runtime_error with these words).
QString importes_fuera_sepa(const std::vector<Recibo> &recibos, int moneda_fichero);
QString importes_fuera_norma19(const std::vector<Recibo> &recibos, bool euros);

// A direct debit is never negative nor zero: true for a receipt whose amount in the file's units
// (moneda_fichero 1 pesetas, 2 euros) is above zero. Any other is not marked for a remittance, nor
// taken by a file.
bool se_puede_cargar(const Recibo &e, int moneda_fichero);
// "" for a receipt the file may charge, else why not, naming the receipt and its amount.
QString sin_cargo(const Recibo &e, int moneda_fichero);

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
    QHash<QString, QString> directorio;          // the bank directory: entity code to BIC
    std::function<void(qint32 recibo)> avance;   // before each debit, its receipt's number
};

// The receipts due from desde to hasta (whole days), of the state (every state for "Todos").
std::vector<Recibo> recibos_remesa(db::Database &bd, const QDate &desde, const QDate &hasta, const QString &estado);
// The same into v (emptied first, its room kept), for a list shown again.
void recibos_remesa(db::Database &bd, const QDate &desde, const QDate &hasta, const QString &estado,
                    std::vector<Recibo> &v);

// The bank directory read once: entity code to BIC (rows without a BIC left out).
QHash<QString, QString> directorio_bic(db::Database &bd);

// The BIC of a debtor: the customer's when the receipt's account is at the customer's bank; else
// (an account corrected on the receipt) the directory's for the receipt's entity; else the
// customer's when it has no bank code; else "XXXXXXXXXXX" with marca, "" without.
QString bic_deudor(const QString &bic_cliente, const QString &entidad_cliente, const QString &entidad_recibo,
                   const QHash<QString, QString> &directorio, bool marca);

// The receipts of those numbers, in that order, with their customers' data (the debtors of a
// SEPA file). A receipt that is gone
// or whose customer is not on file throws std::runtime_error with a Spanish message.
std::vector<Recibo> recibos_sepa(db::Database &bd, const std::vector<qint32> &numeros);

// True for an IBAN whose check digits (ISO 7064 MOD 97-10) are right; a Spanish one has 24 characters.
bool iban_valido(const QString &iban);
// True for a SEPA creditor identifier (file form) whose check digits are right.
bool identificador_acreedor_valido(const QString &identificador);
// True for a Spanish account (entity, branch, control digits, account) of 20 digits whose control
// digits are right.
bool ccc_valida(const QString &entidad, const QString &sucursal, const QString &dc, const QString &cuenta);

// A remittance name the folder can take as a file name: "" when it can, else why not (a separator,
// NUL, "." or ".."); and the folder: "" when the file can be written there, else why not.
QString comprueba_nombre_remesa(const QString &nombre);
QString comprueba_destino_banco(const QString &carpeta, const QString &nombre);

// The outcome of a SEPA remittance run.
struct ResultadoRemesa {
    QString rechazo;                     // not empty: nothing written, the reason
    std::vector<qint32> ya_remesados;    // not empty: nothing written; paid or remitted, asked first
    std::vector<Recibo> escritos;  // the receipts the file holds, as the run left them
    QStringList fuera;                   // the receipts left out, each with its reason
    QStringList avisos;                  // files of earlier runs put in place (or why not), a rename that failed
};

// Writes the file of the marked receipts as they stand now and marks them "Remesa" with the note:
// the file, written whole under a temporary name, is recorded in "Ficheros Banco Pendientes" in the
// transaction of the marks and takes its name once they are committed, so its name never holds a
// file whose receipts are not marked; a run that dies after the commit leaves the record, from
// which completa_ficheros_banco writes the file. A receipt gone, changed since it was listed or no
// longer in the state chosen (estado, "Todos" for any) is left out, as is one without a valid
// account or customer; one already paid or remitted is taken only with repetir. The creditor's identifier and account are checked
// before anything is read.
ResultadoRemesa genera_remesa_sepa(db::Database &bd, RemesaSepa r, const std::vector<Recibo> &marcados,
                                   const QString &estado, const QString &ruta, const QString &nota, bool reemplazar,
                                   bool repetir);

// A file of an earlier remittance, of any workstation, whose receipts were marked but that did not
// reach its name (the run died, or the rename failed).
struct FicheroPendiente {
    qint64 id = 0;
    QString fichero;        // its path, as the workstation that wrote it reaches it
    QString puesto;         // that workstation
    QDateTime fecha;        // when it was written; invalid for one left by an older version
    QDate cargo;            // its charge date
    qint32 recibos = -1;    // its debits; -1 when not known
    double total = 0;       // their sum, in moneda (1 pesetas, 2 euros)
    int moneda = 2;
    QString tomado_por;     // the workstation putting it in place now; "" for none
    QDateTime tomado_hasta; // when that hold lapses
};

// The pending files of every workstation, oldest first; tomado_por is given only for a hold that
// stands (another live run is putting the file in place).
std::vector<FicheroPendiente> ficheros_pendientes(db::Database &bd);

// The file as the user is shown it: its name, date, debits, total and the workstation that wrote it.
QString describe_pendiente(const FicheroPendiente &p);

// True when this workstation reaches the folder the file was written for.
bool carpeta_pendiente_alcanzable(const FicheroPendiente &p);
// Where this workstation puts it: its recorded path when it reaches that folder, else under its name
// in carpeta, this workstation's bank folder.
QString destino_pendiente(const FicheroPendiente &p, const QString &carpeta);

// Puts the pending file at destino (its recorded path, or a path in this workstation's bank folder)
// and drops its record once it stands there. The record is taken for this run in a transaction
// first, so that no two workstations write it; one gone meanwhile or held by another run is left
// as it is. A file already there with the same bytes is taken as written (whoever holds the
// record: the run that put it there died after the rename); one of another content is
// replaced only at the recorded path of a run that was to replace it. The text for the user: what
// was done, or why not.
QString completa_fichero_banco(db::Database &bd, const FicheroPendiente &p, const QString &destino);

// Every pending file whose recorded folder this workstation reaches, put in place as above; those
// it does not reach, and those another run holds (unless found in place), are left for the
// remittance window. One text per file written or that could not be, for the user. Run before
// every remittance.
QStringList completa_ficheros_banco(db::Database &bd);

// Marks as paid the receipts of a remittance that still stand as the run left them, in one
// transaction; the receipts left out, each with its reason.
QStringList marca_pagados_remesa(db::Database &bd, const std::vector<Recibo> &escritos);

// The version of a variant text: "19143", "19154", or "" for any other.
QString version_sepa(const QString &formato);

// The section of the settings store that keeps the creditor's identity and account of the open
// company ("Empresa 01" for "01.MDB"), so that each company sends its receipts to its own account.
QString seccion_acreedor();

// The records "01", "02", one "03" per receipt, "04", "05" and "99", each 600 characters.
QStringList lineas_sepa(const RemesaSepa &r, const std::vector<Recibo> &recibos);

struct RemesaNorma19 {
    bool euros = true;
    QString nif, nombre;   // of the company
    QDate creacion;
    QString entidad, oficina, dc, cuenta;   // the receiving account, as typed
};

// Presenter and ordering-party headers, one record per receipt, the two totals; 162 characters each.
QStringList lineas_norma19(const RemesaNorma19 &r, const std::vector<Recibo> &recibos);

// The receipts numbered desde to hasta, in number order, of the state exactly (every state for
// "Todos"), with their customer's name ("" when there is none); those without a valid account are left out into fuera, each
// named with its reason.
std::vector<Recibo> recibos_norma19(db::Database &bd, qint32 desde, qint32 hasta, const QString &estado,
                                           QStringList *fuera = nullptr);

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

// Receipts' reasons one a line, at most 30 of them named.
QString lista_recibos(const QStringList &fuera);

// The note appended to a remitted receipt.
QString nota_remesa(const QDate &cargo, const QString &nombre_remesa);

// Sets the state of the receipts and appends the note to their notes, all in one transaction.
void marca_recibos_remesa(db::Database &bd, const std::vector<qint32> &numeros, const QString &estado,
                          const QString &nota);

// Called at each named step of a remittance's writing, where a test ends the process as a
// workstation switched off there would; the program sets none.
using ParadaRemesa = void (*)(const char *paso);
void pon_parada_remesa(ParadaRemesa parada);

} // namespace tesoreria
