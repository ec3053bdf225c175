// The article price and discount picker without its widgets: the nine tariffs of an article, or the
// five line discounts of the discount table for the party's class, as the picker lists them.
#pragma once

#include "platform/db/database.h"

#include <QString>

#include <vector>

namespace maestros {

// What the picker lists: the article's tariffs (1) or its discounts for a party (2).
enum class ModeloTarifa { Precios = 1, Descuentos = 2 };

struct PeticionTarifa {
    ModeloTarifa modelo = ModeloTarifa::Precios;
    QString referencia;            // "Referencia" of the line's article
    qint32 cliente = 0;            // discounts: the document's customer
    qint32 proveedor = 0;          // discounts: a purchase document's supplier, used instead when set
    bool precios_tickets = false;  // tariffs with VAT included
};

struct FilaTarifa {
    QString primera;   // "PVP n" or the article's discount class "1" to "5"
    QString segunda;   // the price or the discount, as shown
};
inline const QString NingunaTarifa = QStringLiteral("[Ninguno]");

struct ListaTarifa {
    std::vector<FilaTarifa> filas;   // "[Ninguno]" alone when there is nothing to list
    int seleccionada = -1;           // the row highlighted: the first tariff, "[Ninguno]" or the article's own
                                     // discount class row; -1 none
};

// The picker's caption: "Tarifa del artículo " or "Descuentos del artículo ", the reference, " - "
// and the description (" ¡¡ NO EXISTE !! " for a missing article).
QString titulo_tarifa(db::Database &d, const PeticionTarifa &p);
ListaTarifa carga_tarifa(db::Database &d, const PeticionTarifa &p);

// The column headers and widths (twips) of each list.
struct ColumnasTarifa {
    QString primera, segunda;
    int ancho_primera, ancho_segunda;
};
ColumnasTarifa columnas_tarifa(ModeloTarifa m);

} // namespace maestros
