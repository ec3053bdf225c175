// An article's offer as line pricing applies it: the stored offer, when it holds and the price it
// gives. Apart from the offers window's description, so that the document model needs no more.
#pragma once

#include "platform/db/database.h"
#include "services/dinero.h"

#include <QDate>
#include <QString>

#include <optional>

namespace maestros {

// An offer of the table "Ofertas", its figures as stored (read without loss).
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
    // The price after the offer for quantity q, each step on the one before, in the precision of
    // p (see servicios::en_su_precision): the single's steps below the limit, exact from it on.
    template <class P> typename P::Tipo aplica(const P &p, typename P::Tipo precio, float q) const
    {
        typename P::Tipo r = importe != 0 ? p(float(importe), importe) : precio;
        r = por_cantidad(p, r, q).value_or(r);
        if (descuento != 0)
            r = r - p(float(descuento)) * r / 100;
        return r;
    }
    // It has a quantity rule and q units reach it ("Cantidad 1" or more).
    bool rige_cantidad(float q) const { return cantidad1 != 0 && cantidad2 != 0 && q >= float(cantidad1); }
    // The price of its quantity rule for q units, in the precision of p; nullopt when the rule
    // does not hold for q.
    template <class P> std::optional<typename P::Tipo> por_cantidad(const P &p, typename P::Tipo precio, float q) const
    {
        if (!rige_cantidad(q))
            return std::nullopt;
        return p(float(cantidad2)) * precio / p(float(cantidad1));
    }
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
