// Printed lists and their text export: any list or grid on screen as pages with a heading, or as
// a plain text file in columns. No window lays out a printed list of its own.
#pragma once

#include "services/impresora_aplicacion.h"

#include <QString>

class QAbstractItemView;
class QModelIndex;
class QTableWidget;
class QTreeView;

namespace servicios {

// The role on which a list's model answers, for any cell, whether its row is marked as selected:
// a model that keeps its rows' selection itself. Other lists are asked their selection model.
inline constexpr int RolSeleccionada = Qt::UserRole + 0x5e1;
bool fila_seleccionada(const QAbstractItemView *lista, const QModelIndex &indice);

// A list's model that writes the text of the cell shown at a row and column into a text it is
// given, reusing its room: the text export of a long list then makes no text of its own per cell.
class TextosCeldas {
public:
    virtual void texto_celda(int fila, int columna, QString &texto) const = 0;

protected:
    ~TextosCeldas() = default;
};

// Prints the list (its columns, widths and alignments as on screen) on the application's printer.
// solo_seleccion: only the selected rows. terminar: the document ends with this call; otherwise
// the next call adds to it. cabecera: the first page opens with the page heading. empresa: the
// heading carries the company block of "Datos Empresa". Without a printer only the warning shows.
void imprime_lista(QTreeView *lista, const QString &titulo, bool solo_seleccion, const QString &subtitulo1,
                   const QString &subtitulo2, const QString &pie1, const QString &pie2, bool terminar = true,
                   bool cabecera = true, bool empresa = false);

// The same for a grid whose header row holds the column titles; every row is printed.
void imprime_rejilla(QTableWidget *rejilla, const QString &titulo, bool sin_uso, const QString &subtitulo1,
                     const QString &subtitulo2, const QString &pie1, const QString &pie2, bool terminar = true,
                     bool cabecera = true, bool sin_empresa = false);

// Writes the list as a text file in columns (CR LF lines, Windows-1252), replacing any file there.
// Every field stands apart: a column takes its longest text, and a blank parts it from the next.
void exporta_lista(QTreeView *lista, const QString &ruta, const QString &titulo, bool solo_seleccion,
                   const QString &subtitulo1, const QString &subtitulo2, const QString &pie1,
                   const QString &pie2);

} // namespace servicios
