// Pricing of a document line from its article and the document's customer: tariff, current offer,
// special prices, the discount table and the tax regime; the quantity checks of a line; and the
// splitting of long texts into line-sized pieces. No widgets: the line grids call these.
#pragma once

#include "masters/precio_oferta.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace documentos {

// The pricing terms of the document's customer; 1, 1, "I" when there is no customer.
struct TerminosCliente {
    QString cliente;          // the customer code as typed (special prices)
    int tarifa = 1;           // 1 to 9; any other value prices from "PVP 1"
    qint32 tabla_descuento = 1;
    QString impuestos = QStringLiteral("I");   // "E", "I", "R" or "P"
};

// What an article says about its stock, for the low-stock warning.
struct StockArticulo {
    bool avisar = false;
    float minimo_vender = 0;
    double stock = 0;
    float stock_minimo = 0;
};

// The article's fields that pricing and the quantity checks read, in one query.
struct ArticuloPrecios {
    QString descripcion, descripcion_corta, observaciones;
    bool incluir_observaciones = false, trabajo = false;   // trabajo: not "Material"
    double coste = 0;                                      // amounts exact at any size
    float minimo_vender = 0, stock_minimo = 0;
    double stock = 0;
    bool no_avisar = false, preguntar_precio = false, modificar_descripcion = false;
    double pvp[10] = {};                                   // "PVP 1" to "PVP 9" at 1 to 9
    qint32 oferta = 0, tabla_descuento = 0, tipo_impuesto = 0;
    double precio(int tarifa) const;                       // a tariff outside 2 to 9 is "PVP 1"
    StockArticulo stock_articulo() const;
    QString titulo_aviso(const QString &codigo) const;     // "Artículo " + code + " - " + description
};
// nullopt when the code is empty or no article has it.
std::optional<ArticuloPrecios> lee_articulo_precios(db::Database &bd, const QString &codigo);

// A line filled from its article.
struct LineaPreciada {
    bool existe = false;          // the article exists (else nothing else is filled)
    QStringList descripcion;      // the description, or the observations in pieces of 40 (first on the article's line)
    QString mensaje_oferta;       // the offer's message line, empty when none
    double coste = 0;
    float cantidad = 1;
    double precio = 0;
    float descuento = 0, iva = 0, re = 0;
    bool trabajo = false;         // not "Material"
    StockArticulo stock;
    bool aviso_stock = false;     // the quantity would leave the stock below its minimum
    QString titulo_aviso;         // "Artículo " + code + " - " + description
};

using maestros::Oferta;
using maestros::lee_oferta;

// The article's offer when it holds on that date; nullopt when it has none or it does not hold.
std::optional<Oferta> oferta_vigente(db::Database &bd, const ArticuloPrecios &articulo, const QDate &fecha);

// The pieces of at most ancho characters a text is written in, each cut after its last blank
// within the width (kept at the piece's end); a word longer than the width is cut at the width.
QStringList trozos_texto(const QString &texto, int ancho = 40);

// The customer's special price ("precio") or discount (any other que) of the article; 0 when none.
double precio_cliente(db::Database &bd, const QString &articulo, const QString &cliente, const QString &que);

// The discount of the 10 x 10 table for a customer class and an article class; 0 when either is 0,
// outside 0 to 9, or the table has no row.
float descuento_tabla(db::Database &bd, qint32 clase_cliente, qint32 clase_articulo);

// The line filled from the article code for the customer, on the document's date.
// The observations go in pieces of ancho_observaciones characters.
LineaPreciada precia_linea(db::Database &bd, const QString &codigo, const TerminosCliente &terminos, const QDate &fecha,
                           int ancho_observaciones = 40);

// A purchase line filled from the article code for the supplier's terms (its discount row and tax
// regime): cost and price the article's last purchase price, the quantity its minimum purchase.
LineaPreciada precia_linea_compra(db::Database &bd, const QString &codigo, const TerminosCliente &proveedor);
// A typed purchase quantity raised to the article's minimum purchase quantity.
float minimo_compra(db::Database &bd, const QString &codigo, float cantidad);

// The quantity checks of a line whose quantity was typed: the article's minimum sale quantity,
// the price of a quantity offer (from the tariff price alone) and the low-stock warning.
struct ComprobacionCantidad {
    float cantidad = 0;                  // the quantity, raised to the minimum when below it
    std::optional<double> precio;        // a new price for a quantity offer
    bool existe = false;
    StockArticulo stock;
    bool aviso_stock = false;
    QString titulo_aviso;
};
ComprobacionCantidad comprueba_cantidad(db::Database &bd, const QString &codigo, float cantidad,
                                        const TerminosCliente &terminos, const QDate &fecha);

// Stock - q (q rounded to the quantity decimals, the difference in single precision) below the minimum.
bool stock_bajo(const StockArticulo &s, float cantidad);

// The article's tariff price ("PVP n"), for re-pricing; nullopt when the article does not exist.
std::optional<double> precio_tarifa(db::Database &bd, const QString &codigo, int tarifa);

// "Tipo Articulo" is not "Material" (a missing article counts as labour).
bool es_trabajo(db::Database &bd, const QString &codigo);

} // namespace documentos
