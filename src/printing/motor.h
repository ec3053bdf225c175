// The document print engine: lays out the header, detail and footer bands of a print format for
// one stored document (or treasury record) of the open company, as pages of positioned items for
// a page format, or as the sends of a ticket format.
#pragma once

#include "printing/formato.h"
#include "printing/maqueta.h"
#include "printing/ticket.h"
#include "printing/vocabulario.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace impresion {

struct Composicion {
    bool existe = false;        // the format exists
    bool ticket = false;        // a ticket format: the sends below; else the pages of maqueta
    QString fichero;
    Maqueta maqueta;
    std::vector<EnvioTicket> envios;
    std::optional<ElementoMaqueta> logo;   // ticket formats: the logo, for a ticket printer of the system's list
    QString fuera;   // not empty: nothing was laid out; says why (an item outside the paper or ticket, a
                     // "Fichero" that is no type)
};

// Lays out document numero with format codigo_formato (all three flags false for an ordinary
// print). cabecera_hecha: the ticket's header and lines are already out, only the footer goes;
// sin_corte: no paper cut after a ticket's footer; continuacion: this ticket follows another on
// the same strip (its header becomes a number-and-date block). Nothing is reported: a value that
// cannot be read prints empty.
Composicion compone_documento(qint32 codigo_formato, qint32 numero, bool cabecera_hecha = false,
                              bool sin_corte = false, bool continuacion = false);

// The rows of a ticket send as a layout on a page printer (the ticket printer of the system's
// list): each row in its own font, one below the other, from the top of the page.
void filas_en_maqueta(const EnvioTicket &envio, PaginaMaqueta &pagina, double &y);

} // namespace impresion

namespace impresion {

// Prints a page format's document into a PDF file (the paper of the format, or A4 when it keeps
// the printer's own). False when the format does not exist, is a ticket format, or the file fails.
bool imprime_documento_pdf(qint32 codigo_formato, qint32 numero, const QString &ruta);

} // namespace impresion
