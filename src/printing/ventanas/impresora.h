// Printing a document as the windows ask for it: on the program's current printer, or on the
// ticket printer that the settings name, with the device checks and their messages; and the print
// dialog that every document and treasury window opens with Ctrl+I.
#pragma once

#include "printing/ticket.h"

#include <QString>

#include <functional>

class QMenu;
class QPrinter;
class QWidget;

namespace impresion {

// The program's current printer; the print dialog's choice stays current after it closes.
QPrinter &impresora_actual();

// One print of one record with one format: one print job. cabecera_hecha, sin_corte and continuacion
// are false for an ordinary print (the ticket window and the cash closing set them). Messages:
// no printer installed; ticket printer not ready; a ticket the port lost on the way.
void imprime_documento(qint32 CodigoFormato, qint32 numero, bool cabecera_hecha = false, bool sin_corte = false,
                       bool continuacion = false);

// Opens the print dialog for document numero of a type ("Facturas de Venta") or for a record of a
// treasury table ("Recibos de Clientes"), with the format codigo_formato of that type, or the
// type's first format when it is 0. Says so when the type has no format yet.
void abre_dialogo_impresion(QWidget *padre, const QString &tipo_documento, qint32 numero, qint32 codigo_formato = 0);

// Fills a window's print menu with the formats of its type ("code - description"), each running
// elegido(code) when picked; an entry "(sin formatos)", disabled, when there are none.
void llena_menu_formatos(QMenu *menu, const QString &tipo_documento, std::function<void(qint32)> elegido);

// Tells why the ticket printer cannot print: each fault of its port, then the refusal. Returns
// whether there was one.
bool muestra_rechazo_impresora(const RechazoImpresora &r);

// Tests: sees every print before it is made; returning true takes it over (nothing is printed).
void observa_impresiones(std::function<bool(qint32 CodigoFormato, qint32 numero)> observador);

} // namespace impresion
