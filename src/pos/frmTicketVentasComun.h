// What the parts of the ticket window share: the line grid's columns and the point of sale's
// settings as the window reads them.
#pragma once

#include "documents/doc_modelo.h"
#include "services/dinero.h"
#include "platform/settings/settings.h"
#include "services/formatos.h"

#include <QString>
#include <QVariant>

namespace tpv::ticket_ventas {

using documentos::CampoLinea;
using documentos::LineaDocumento;

// Grid columns (the line's fields in the grid's order).
enum { ColArticulo = 0, ColDescripcion, ColCoste, ColCantidad, ColPrecio, ColDescuento, ColImporte, ColIVA };

inline QString opcion_tpv(const char *clave)
{
    return settings::read(QStringLiteral("OpcionesTPV"), QString::fromLatin1(clave));
}

inline QString con_defecto(const QString &seccion, const char *clave, const char *defecto)
{
    const QString v = settings::read(seccion, QString::fromLatin1(clave));
    return v.isEmpty() ? QString::fromUtf8(defecto) : v;
}

// A single is written with its own digits, as the totals core rounds it.
inline QString fmt(float v, int tipo)
{
    return servicios::formatea(QVariant(v), tipo);
}
// An amount: below servicios::LimiteSimple as its single, from it on the double itself.
inline QString fmt(double v, int tipo)
{
    return servicios::formatea(servicios::como_importe(v), tipo);
}

inline bool vacia(const LineaDocumento &l)
{
    return l.articulo.isEmpty() && l.descripcion.isEmpty();
}

// A code left in its cell without Enter: never looked up, it has no article's data.
inline bool sin_confirmar(const LineaDocumento &l)
{
    return !l.articulo.isEmpty() && l.descripcion.isEmpty() && l.cantidad == 0 && l.precio == 0;
}

} // namespace tpv::ticket_ventas
