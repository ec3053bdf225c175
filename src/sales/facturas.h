// Sales invoices and sales notes without widgets: the invoice window's description for either type
// (its boxes, five pages and line columns) and the rows of its list of tickets.
#pragma once

#include "documents/doc_cobros.h"
#include "documents/doc_descripcion.h"
#include "schema/tipos_documento.h"

#include <QStringList>

namespace ventas {

inline const QString Facturas = schema::nombre_tipo(schema::Tipo::FacturasVenta);
inline const QString Notas = schema::nombre_tipo(schema::Tipo::NotasVenta);

// The index of the closing-invoice check box among the header boxes.
inline constexpr int CajaCierreCaja = 104;

// The window's description for "Facturas de Venta" or "Notas de Venta".
documentos::DescripcionDocumento descripcion_factura(const documentos::TipoDocumento &tipo);

// One row of the tickets list: number, date and amount (what was handed over on a ticket on
// account, otherwise its total), for each ticket in order; a ticket gone shows its number alone.
std::vector<QStringList> filas_tickets(db::Database &bd, const std::vector<qint32> &tickets);

} // namespace ventas
