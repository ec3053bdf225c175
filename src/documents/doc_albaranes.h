// The delivery notes an invoice or sales note includes through its "ALBARA" lines: the notes read
// at once, their rows unfolded for the grid (heading, the note's lines, its prompt-payment
// discount) and folded back into the one stored line, and the notes marked as invoiced while a
// document includes them.
#pragma once

#include "documents/doc_tipos.h"
#include "platform/db/database.h"

#include <QDate>

#include <map>
#include <vector>

namespace db {
class Cursor;
}

namespace documentos {

struct AlbaranIncluido {
    qint32 numero = 0;
    QDate fecha;
    int moneda = 2;
    float descuento_pp = 0;
    std::vector<LineaDocumento> lineas;
    calculos::DocumentoTotales totales;     // the note as the totals core reads it
    // Its "Suma Bruto" and "Importe Dto. PP" in the main currency.
    double suma_bruto = 0, importe_dto_pp = 0;
};

// The notes of those numbers that exist (of the type tipo includes), with their lines: two queries
// whatever their count. Without con_lineas only what their totals read is kept (nothing shows them).
std::map<qint32, AlbaranIncluido> lee_albaranes(db::Database &bd, const TipoDocumento &tipo, const std::vector<qint32> &numeros,
                                                bool con_lineas = true);

// What lee_albaranes does, for a reader that reads the notes itself: the notes' lines statement
// (bound to a JSON list of numbers; columns: number, then article, description, cost, the five
// figures and whether labour), one of its rows added to its note, and the prompt-payment figures
// of the notes that have that discount, once their lines are in.
// A note from a row of its header: number and date in the first two columns, currency and
// prompt-payment discount in columns moneda and moneda + 1.
AlbaranIncluido incluido_de(const db::Cursor &c, int moneda);
QString consulta_lineas_incluidas(db::Database &bd, const TipoDocumento &incluido);
void anade_linea_incluida(AlbaranIncluido &a, const db::Cursor &c, bool con_lineas);
void completa_incluidos(std::map<qint32, AlbaranIncluido> &albaranes);
// A stored date ("yyyy-mm-dd", a time possibly after it) read without a text in between.
QDate fecha_guardada(QUtf8StringView v);

// The numbers of the notes the stored lines include, in line order, each once.
std::vector<qint32> albaranes_de(const std::vector<LineaDocumento> &lineas);

// The rows shown for stored lines: each "ALBARA" line becomes its note's heading (a blank row
// when the note or its lines are missing), its lines (without those of quantity and price 0 when
// the line's "Coste" is 1) and, when the note has one, its prompt-payment discount row. With
// solo_titulos the headings stand alone, without their texts: all the totals read of a note.
std::vector<LineaDocumento> despliega_albaranes(const std::vector<LineaDocumento> &lineas,
                                                const std::map<qint32, AlbaranIncluido> &albaranes, bool solo_titulos = false);
// Back: every note's rows become its one "ALBARA" line again.
std::vector<LineaDocumento> pliega_albaranes(const std::vector<LineaDocumento> &filas);

// Marks the notes the document now includes as invoiced by it and releases those it no longer
// includes; a note invoiced elsewhere, or that does not exist, is refused with the text returned
// (empty when all is well); the caller then rolls back. Run inside the save. marca: the notes'
// "Documento" when not texto_incluido_en's.
QString marca_albaranes(db::Database &bd, const TipoDocumento &tipo, qint32 numero, const std::vector<qint32> &antes,
                        const std::vector<qint32> &despues, const QString &marca = {});
// Whether a document of a type that includes notes of this type includes the note.
bool albaran_incluido(db::Database &bd, const TipoDocumento &tipo_albaran, qint32 numero);
// The notes tipo includes released ("Facturado" off, "Documento" empty).
void libera_albaranes(db::Database &bd, const TipoDocumento &tipo, const std::vector<qint32> &numeros);
// A document marked with what became of it ("Documento"), and as invoiced when facturado.
void marca_documento(db::Database &bd, const TipoDocumento &tipo, qint32 numero, bool facturado, const QString &documento);

// The tickets an invoice includes (a closing's) or names (a single ticket's), in ticket order.
std::vector<qint32> lee_tickets(db::Database &bd, const TipoDocumento &tipo, qint32 factura);
// The invoice's ticket links rewritten. With marca (a closing's invoice) the tickets it takes are
// marked "En Factura nº ..." and those it no longer holds released; a ticket it takes that is no
// longer pending is refused with the text returned (empty when all is well). Run inside the save.
QString escribe_tickets(db::Database &bd, const TipoDocumento &tipo, qint32 factura, const std::vector<qint32> &antes,
                        const std::vector<qint32> &despues, bool marca);

// The text a document leaves in the "Documento" of what it includes: "En Facturas de Venta nº 2600001".
QString texto_incluido_en(const TipoDocumento &tipo, qint32 numero);

} // namespace documentos
