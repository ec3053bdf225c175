// The composition of a compound article: its component lines as stored in "Articulos Compuestos",
// read and rewritten whole in one transaction, their amounts and total, and the stock movement of
// the components when a document moves the compound article.
#pragma once

#include "platform/db/database.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace articulos {

// One component line: "Cantidad" units of "Referencia" valued at "Precio" each.
struct LineaComposicion {
    QString referencia;
    QString descripcion;
    float cantidad = 0;
    double precio = 0;   // exact to the cent at any size
};

// The stored lines of the compound article, in ascending "Linea".
std::vector<LineaComposicion> lee_composicion(const std::shared_ptr<db::Database> &bd, const QString &articulo);

// Rewrites the composition in one transaction: every row of the article deleted, the lines written
// again numbered from 1, a line without reference and description left out. A failure rolls the
// whole of it back and the exception goes on.
void guarda_composicion(const std::shared_ptr<db::Database> &bd, const QString &articulo,
                        const std::vector<LineaComposicion> &lineas);

// The article's "Descripcion" and "PVP 1"; false when the reference does not exist.
struct ArticuloComponente {
    QString descripcion;
    double pvp1 = 0;   // below the limit its single's digits, from it on the double
};
bool lee_componente(const std::shared_ptr<db::Database> &bd, const QString &referencia, ArticuloComponente &a);

// Quantity x price in single precision.
inline float importe_linea(float cantidad, float precio) { return cantidad * precio; }

// The components whose stock follows a compound article's, with their units per article, in line
// order (a row without reference left out); none when the article is missing or not compound.
std::vector<std::pair<QString, double>> componentes_stock(db::Database &bd, const QString &articulo);

// Moves the stock of a compound article's components for a document that moves cantidad units of
// it: each component by its "Cantidad" x cantidad, added when sentido is "mas", taken when "menos",
// in one statement per component and all in one transaction. An article that is missing or not
// compound, a line without reference or whose component is missing move nothing; one level only.
// Returns the components moved.
int mueve_stock_compuesto(const std::shared_ptr<db::Database> &bd, const QString &articulo, double cantidad,
                          const QString &sentido);

} // namespace articulos
