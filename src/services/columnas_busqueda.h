// The columns the record search dialog shows per table: columns 1 and 2 (the fields the opening
// window names) and, for the tables it knows, the extra fields it reads and how each cell is made.
#pragma once

#include "platform/db/database.h"
#include "schema/tipos_documento.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

namespace servicios {

// One row as the search query read it: the values of its fields, in the order of `campos`.
struct FilaBusqueda {
    const QStringList *campos = nullptr;
    QVariantList valores;
    QVariant valor(const QString &campo) const;   // null when the row has no such field
};

struct ColumnaBusqueda {
    QString titulo;
    int ancho = 0;              // twips
    bool derecha = false;       // right-aligned
    // The cell's text. May look other records up on the base given (the company, or the agenda).
    std::function<QString(db::Database &, const FilaBusqueda &)> texto;
    // SQL expression (rows as alias t) whose text order is, near enough, the order of the cells'
    // texts: the list sorts by the text it shows, without regard to case.
    QString orden;
    // Cells worked out for many rows at once, one text per row in the rows' order (a page of the
    // list, or every row when the list is sorted by this column); texto is then unused.
    std::function<QStringList(db::Database &, const std::vector<FilaBusqueda> &)> lote;
};

struct DisposicionBusqueda {
    std::vector<ColumnaBusqueda> columnas;   // column 1, column 2, then the table's extra columns
    QStringList campos;                      // fields the query reads: Campo1, Campo2, then the extras
    int ensanche = 0;                        // twips the window and the list are widened by
    int columna_resultado2 = 1;              // column whose text is Resultado2 (from 0)
};

// One component of the totals of documents of a type (the type whose header table is searched),
// one formatted text per number, in order. The document calculations set it at program start;
// with none set, the document searches show no total column.
using TotalesBusqueda = std::function<QStringList(const schema::TipoDocumento &tipo,
                                                  const std::vector<qint32> &numeros, const QString &componente)>;
void establece_totales_busqueda(TotalesBusqueda f);

// base: the database that holds the table (its field types choose the order expressions).
DisposicionBusqueda disposicion_busqueda(db::Database &base, const QString &tabla, const QString &campo1,
                                         const QString &campo2);

// SQL text of a field's value as formatea writes it (no kind), for ordering and matching.
QString texto_sql(const db::FieldDef &campo, const QString &expresion);

// Twips to pixels at 96 dpi.
inline int pixeles(int twips) { return twips / 15; }

} // namespace servicios
