// The editing of a document's line grid for a window outside the document frame (the order runs):
// a committed cell goes into its line, an article code fills the line through the window's
// pricing, a typed quantity passes the window's checks, F4 searches articles (several at once),
// asks for a number of boxes or opens the price and discount pickers, and lines are inserted and
// removed. The totals and the changed flag follow through the window's hooks.
#pragma once

#include "documents/doc_modelo.h"
#include "document_windows/frmLineasDocumento.h"
#include "document_windows/frmTarifaDescuento.h"

#include <functional>

namespace ventanas_documento {

// The line l filled from its article's pricing p (the code, description, cost, quantity, price,
// discount and taxes; the other fields as they were).
documentos::LineaDocumento linea_de_articulo(documentos::LineaDocumento l, const QString &codigo, const documentos::LineaPreciada &p);
// The grid shown again once row fila took an article priced as p: the cursor on its quantity,
// and the minimum-stock notice when p tells of it, after the totals (when given) are recomputed.
void muestra_articulo_puesto(RejillaLineas *rejilla, int fila, const documentos::LineaPreciada &p,
                             const std::function<void()> &totales = {});

class EdicionLineas {
public:
    EdicionLineas(documentos::Documento &documento, RejillaLineas *rejilla, QWidget *ventana);

    // The line an article code fills (the article may not exist: existe false).
    std::function<documentos::LineaPreciada(const QString &codigo)> precia;
    // The checks of a typed quantity on the line as it now stands.
    std::function<documentos::ComprobacionCantidad(const documentos::LineaDocumento &linea)> comprueba;
    // F4 on the price or discount column: the picker's choice for the line's article.
    std::function<EleccionTarifa(documentos::CampoLinea campo, const QString &referencia)> elige_tarifa;
    std::function<void()> al_totales;      // the lines changed: the totals again
    std::function<void()> al_modificar;    // the user changed a line
    // Optional: the window's own filling of the current line from a code (in place of pon_articulo).
    std::function<bool(const QString &codigo)> rellena;

    // Fills the current line from the article code; false when nothing was filled.
    bool pon_articulo(const QString &codigo);
    // An empty line below the current one, made current.
    void nuevo_articulo();
    // Removes the line (-1: the current one); the only line is emptied instead.
    void eliminar_articulo(int fila = -1);
    // A cell's text into its line, as the grid commits it (confirmada: with Enter).
    void confirma_celda(int fila, int columna, const QString &texto, bool confirmada);
    // F4 on a cell: the pickers, the boxes question, the article search; false when the column has none.
    bool f4_celda(int fila, int columna);
    // An input box that refuses what is not a number; empty when cancelled or left empty.
    QString pide_numero(const QString &pregunta, const QString &defecto) const;

private:
    bool llena(const QString &codigo);
    void elige(int fila, int columna);
    void busca_articulos(int fila);
    void modifica();

    documentos::Documento &m_doc;
    RejillaLineas *m_rejilla;
    ModeloLineas *m_modelo;
    QWidget *m_ventana;
};

} // namespace ventanas_documento
