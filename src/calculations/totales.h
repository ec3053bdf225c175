// Totals of a stored document: gross, line discounts, prompt-payment discount, VAT and surcharge
// by rate, expenses, carriage, labour and material, with embedded delivery notes ("ALBARA" lines).
// Nothing is stored: every figure is worked out from the header and the lines when it is asked.
#pragma once

#include "calculations/totales_nucleo.h"
#include "schema/tipos_documento.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace calculos {

// The open company's rounding and currencies, for the totals core.
ReglasTotales reglas_de_la_empresa();

// Totals one stored document of a type of the open company, or of the file an other-company
// clause names (" IN 01.MDB "). destacado leaves the first line out. Refills the global tax slots
// with the document's breakdown. A document that does not exist, or cannot be read, gives zeros
// and cleared slots.
TotalesDocumento calcula_totales_documento(qint32 numero, const schema::TipoDocumento &tipo,
                                           const QString &otra_empresa = {}, bool destacado = false);
// One named component ("Suma Bruto", "Base Imponible", "IVA 21%", "Total", "Total Destacado", ...)
// of a stored document, in the main currency, formatted ("Total" with the decimals of document
// totals, every other component with the main currency's). Refills the global tax slots.
QString componente_total_documento(qint32 numero, const schema::TipoDocumento &tipo, const QString &otra_empresa,
                                   const QString &componente);
// componente_total_documento as a number.
double importe_componente_documento(qint32 numero, const schema::TipoDocumento &tipo, const QString &otra_empresa,
                                    const QString &componente);
// The document's commission ("Comision" per cent of the total or of the taxable base), in the
// main currency. Refills the global tax slots.
QString comision_documento(qint32 numero, const schema::TipoDocumento &tipo, const QString &otra_empresa);
// Many documents of one type at once, with a fixed number of queries whatever their count and
// size; one result per number, in order. The global tax slots are not touched.
std::vector<TotalesDocumento> totales_documentos(const schema::TipoDocumento &tipo, const std::vector<qint32> &numeros,
                                                 const QString &otra_empresa = {}, bool destacado = false);
QStringList componentes_documentos(const schema::TipoDocumento &tipo, const std::vector<qint32> &numeros,
                                   const QString &otra_empresa, const QString &componente);

// The same for a type named in a file or a record ("Tickets de Venta", a print format's "Fichero",
// a listing's table): the name is looked up once, and a name that is no type is refused with
// db::Error "Tipo de documento desconocido: «name».".
TotalesDocumento calcula_totales_documento(qint32 numero, const QString &tipo_documento,
                                           const QString &otra_empresa = {}, bool destacado = false);
QString componente_total_documento(qint32 numero, const QString &tipo_documento, const QString &otra_empresa,
                                   const QString &componente);
double importe_componente_documento(qint32 numero, const QString &tipo_documento, const QString &otra_empresa,
                                    const QString &componente);
QString comision_documento(qint32 numero, const QString &tipo_documento, const QString &otra_empresa);
std::vector<TotalesDocumento> totales_documentos(const QString &tipo_documento, const std::vector<qint32> &numeros,
                                                 const QString &otra_empresa = {}, bool destacado = false);
QStringList componentes_documentos(const QString &tipo_documento, const std::vector<qint32> &numeros,
                                   const QString &otra_empresa, const QString &componente);

// "Importe" of one collection, payment, income or expense record, in the main currency.
QString importe_registro_moneda(qint32 numero, const QString &nombre_tabla, const QString &otra_empresa);
// "Precio" x "Horas" of one record, in the main currency.
QString importe_horas_moneda(qint32 numero, const QString &nombre_tabla, const QString &otra_empresa);

// The value of a named component in the document's own currency (0 for a rate no slot holds).
double valor_componente(const TotalesDocumento &t, const QString &componente);
// A component of totals already worked out, converted and formatted as componente_total_documento does.
QString texto_componente(const TotalesDocumento &t, const QString &componente);
// The same as a number, as its text reads back (0 when the main currency is neither).
double importe_componente(const TotalesDocumento &t, const QString &componente);
QString texto_comision(const TotalesDocumento &t);
// The global tax slots from a breakdown (a record without totals of its own: empty slots).
void pon_ranuras_globales(const RanurasImpuestos &r);

// Delivery-note lines: an article code "ALBARA" (or "Albara") followed by the note's number.
QString tipo_linea(const QString &codigo);            // "albaran" or "normal"
bool es_linea_albaran(const QVariant &codigo);
bool es_linea_albaran(const QString &codigo);
qint32 numero_albaran_linea(const QString &codigo);
// True when one of the document's lines is a delivery-note line. Throws db::Error on a failure, for
// the window to report.
bool documento_tiene_albaranes(const QString &tabla_lineas, qint32 numero);
// The delivery-note type that a line of a document of this type embeds.
const schema::TipoDocumento &tipo_albaran_incluido(const schema::TipoDocumento &tipo);

} // namespace calculos
