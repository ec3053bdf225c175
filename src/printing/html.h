// The HTML copy of a document or treasury record: its print format written as one page of
// absolutely positioned elements (centimetres from the top of the page), one header band, one
// detail band as long as the document and one footer band, for the browser or an e-mail.
#pragma once

#include <QString>

namespace impresion {

// Writes the page of record numero through format CodigoFormato into carpeta, under the name
// nombre_fichero_htm gives ("factura100007.htm"); *fichero gets its path (empty when the format
// does not exist). The page replaces a file of that name only once it is whole: false when the
// format does not exist or the file could not be written, and an older file is then left as it was.
bool documento_html(qint32 CodigoFormato, qint32 numero, const QString &carpeta, QString *fichero = nullptr);

// A database text made safe inside an HTML element or a quoted attribute: the markup characters
// and every character beyond ASCII as character references, so the page reads the same in any
// code page.
QString escapa_html(const QString &texto);

// The e-mail of the party of document numero of the type named documento ("Facturas de Venta"), as
// its card holds it ("E-Mail"); empty when the type is not a document type or the card has none.
QString correo_tercero(const QString &documento, qint32 numero);

} // namespace impresion
