// The value types of a document, without the model: its type as the catalogue's entry, a line in
// memory as the model and its helpers hold it, and the kinds of row a grid unfolds.
#pragma once

#include "calculations/totales_nucleo.h"
#include "schema/tipos_documento.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace documentos {

// A document type is its catalogue entry: tipo_documento(Tipo) for code that knows its type,
// tipo_documento(name) for a name read from the company file, refused when it is no type.
using schema::TipoDocumento;
using schema::singular_frase;
using schema::tipo_documento;
// The entry of no type: a model or a window whose type is not known yet (no name, no tables).
const TipoDocumento &sin_tipo();

// The types whose documents include delivery notes of this type.
QStringList tipos_que_incluyen(const QString &tipo);
// The entry of the notes the type includes; a type that includes none is refused.
const TipoDocumento &tipo_incluido(const TipoDocumento &tipo);

// One line in memory: the stored fields, and whether its article counts as labour.
struct LineaDocumento {
    QString articulo, descripcion;
    double coste = 0;        // amounts in double precision, exact to the cent at any size
    float cantidad = 0;
    double precio = 0;
    float descuento = 0, iva = 0, re = 0;
    bool trabajo = true;
    // Lines of a kind of their own (labour): the kind, the employee, the name and the times.
    QString tipo;
    qint32 empleado = 0;
    QString nombre;
    QTime hora_inicio, hora_fin;     // invalid: none (stored as the zero time)
    QDate dia_horas;                 // the day the times are stored on (invalid: the zero date)
    // The stored "Linea" (0: its place among the lines of its kind) and the line's machine, on
    // types whose lines hold one.
    qint32 numero_linea = 0;
    QString maquina;
    // A row of an included delivery note (the stored line is its "ALBARA" line): the note's number
    // and what the row is (FilaPropia for the document's own lines).
    qint32 albaran = 0;
    qint8 fila_albaran = 0;
    bool sin_vacias = false;        // the "ALBARA" line's "Coste" 1: the note's empty lines are left out
    bool operator==(const LineaDocumento &o) const;
    // Gross, discount and amount of the line as the totals core works them, in an amount of these
    // decimals: in single precision below its limit, in double precision from it on.
    double importe(int decimales) const;
};

// A stored line's article, description, cost and figures, from a row's columns desde on, in the
// order the lines queries read them.
template <class Fila>
void lee_linea(LineaDocumento &l, const Fila &f, int desde)
{
    l.articulo = f.text(desde);
    l.descripcion = f.text(desde + 1);
    l.coste = f.real(desde + 2);
    calculos::lee_cifras(l, f, desde + 3);
}

inline constexpr qint8 FilaPropia = 0, FilaTituloAlbaran = 1, FilaLineaAlbaran = 2, FilaDtoAlbaran = 3;


} // namespace documentos
