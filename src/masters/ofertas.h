// The offers without their widgets: the offers window's description, what a stored offer shows in
// its boxes and what those boxes write back; how line pricing applies an offer is precio_oferta.h.
#pragma once

#include "masters/descripcion_fichero.h"
#include "masters/precio_oferta.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace maestros {

// Boxes of the offers window.
inline constexpr int CajaImporte = 2, CajaDescuento = 3, CajaCantidad1 = 4, CajaCantidad2 = 5, CajaDesde = 6,
                     CajaHasta = 7, CajaTextoMensaje = 8, CajaDiaSemana = 9;

DescripcionFichero descripcion_ofertas();
// "Lunes" to "Domingo", Monday first.
QStringList dias_semana();

// The kind of an offer: the option chosen in the window.
enum class TipoOferta { Ninguna, Importe, Descuento, Cantidades };

// An offer as its window shows it.
struct PantallaOferta {
    TipoOferta tipo = TipoOferta::Ninguna;
    QString importe, descuento, cantidad1, cantidad2;
    bool validez = false;
    QString desde, hasta;            // "dd-mm-yyyy"; "" for the zero date
    int dia_semana = 0;              // 0 any day; 1 Monday to 7 Sunday
    bool mensaje = false;
    QString texto_mensaje;
};

// The boxes of a stored row (its fields by name). Of several non-zero kinds the last of "Importe",
// "Descuento", "Cantidad 1" is the one chosen.
PantallaOferta pantalla_oferta(const QVariantMap &fila, int moneda_principal);
// The fields written from the boxes: only the chosen kind keeps its amounts, dates only with the
// validity, the day only when ticked, the message only when ticked. A date box that is no date throws.
QVariantMap valores_oferta(const PantallaOferta &p);
// The fixed price typed in the main currency, in the other one ("" for an empty text).
QString importe_otra_moneda(const QString &texto, int moneda_principal, double relacion);

} // namespace maestros
