// The stock and price grid without widgets: which articles a selection lists (all, a range of one
// field, a pattern on one field), read a page at a time by reference, and the write of the cells
// the user changed, stock moved by the difference, in one transaction.
#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace articulos {

enum class ModoSeleccion { Todos, Rango, Busqueda };
enum class TipoBusqueda { Empieza, Contiene, Termina };

struct SeleccionStock {
    ModoSeleccion modo = ModoSeleccion::Todos;
    QString campo;                 // field of "Articulos" for a range or a search
    QString desde, hasta;          // range bounds as typed
    TipoBusqueda busqueda = TipoBusqueda::Contiene;
    QString texto;                 // text searched
};

// The WHERE part of a selection (empty for every article) and its bound values. A field that is
// not in "Articulos" or a bound that is not a value of the field's kind throws db::Error with a
// Spanish message.
struct FiltroStock {
    QString condicion;
    QVariantList valores;
};
FiltroStock filtro_seleccion(db::Database &bd, const SeleccionStock &s);

// A typed pattern in the LIKE form, for "LIKE ? ESCAPE '\'": "*" any sequence, "?" one
// character; "%", "_" and the backslash stand for themselves.
QString patron_like(const QString &texto);

// One listed article.
struct FilaStock {
    QString referencia;
    QString descripcion;          // empty when missing
    std::optional<double> stock;  // none when missing
    std::optional<double> pvp1;   // none when missing
    float iva = 0;                // the rate of its tax type; 0 for a missing type
};

// Up to limite articles of the selection whose reference follows despues (from the first when
// despues is nothing), in reference order.
std::vector<FilaStock> lee_pagina_stock(const std::shared_ptr<db::Database> &bd, const FiltroStock &f,
                                        const std::optional<QString> &despues, int limite);

// What the user changed on one row: the new values of the edited cells, and the stock as read so
// that the stored one moves by the difference.
struct CambioStock {
    QString referencia;
    std::optional<QString> descripcion;
    std::optional<double> stock;          // as typed
    double stock_leido = 0;               // as listed
    std::optional<double> pvp1;
};

// Writes the changes in one transaction: only the fields changed, "Stock" moved by typed - read in
// one statement. A row whose article is gone is not written (never added again); the references
// not found are returned. Any failure rolls everything back and the exception goes on.
std::vector<QString> guarda_cambios_stock(const std::shared_ptr<db::Database> &bd, const std::vector<CambioStock> &cambios);

} // namespace articulos
