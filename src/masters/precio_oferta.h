// An article's offer as line pricing applies it: the stored offer, when it holds and the price it
// gives. Apart from the offers window's description, so that the document model needs no more.
#pragma once

#include "platform/db/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace maestros {

// An offer of the table "Ofertas", its figures as stored (singles, read without loss).
struct Oferta {
    qint32 codigo = 0;
    double importe = 0, descuento = 0, cantidad1 = 0, cantidad2 = 0;
    bool validez = false;
    QDate desde, hasta;
    int dia_semana = 0;
    bool mensaje = false;
    QString texto_mensaje;
    // The offer holds on that date: within its dates (an empty one is the zero date), or on its
    // weekday (0 any day, 1 Monday).
    bool vigente(const QDate &fecha) const;
    // The price after the offer for quantity q, in single precision, each step on the one before.
    float aplica(float precio, float q) const;
    // The price of its quantity rule for q units ("Cantidad 1" or more), in single precision;
    // nullopt when it has no quantity rule or q is below it.
    std::optional<float> por_cantidad(float precio, float q) const;
};
std::optional<Oferta> lee_oferta(db::Database &bd, qint32 codigo);

// A line's price with the article's offer.
struct PrecioConOferta {
    double precio = 0;
    bool aplicada = false;
    QString mensaje;   // the line that follows the article's when the offer carries one; "" none
};
// A line's price for the article on that date and quantity, its offer applied when it applies.
PrecioConOferta aplica_oferta(db::Database &d, const QString &referencia, const QDate &fecha, double cantidad,
                              double precio);

} // namespace maestros
