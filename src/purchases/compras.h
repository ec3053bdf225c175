// The purchase documents of the purchase windows without widgets: the description of the window
// for a type (its boxes, pages and line columns) and the supplier's terms for a document's header.
#pragma once

#include "documents/doc_descripcion.h"
#include "documents/doc_terceros.h"
#include "schema/tipos_documento.h"

#include <optional>

namespace compras {

inline const QString Pedidos = schema::nombre_tipo(schema::Tipo::PedidosProveedores);
inline const QString Albaranes = schema::nombre_tipo(schema::Tipo::AlbaranesCompra);
inline const QString Facturas = schema::nombre_tipo(schema::Tipo::FacturasCompra);
inline const QString Notas = schema::nombre_tipo(schema::Tipo::NotasCompra);

// The purchase document window's description for an order or a delivery note.
documentos::DescripcionDocumento descripcion_compra(const documentos::TipoDocumento &tipo);
// The purchase invoice window's description for an invoice or a purchase note.
documentos::DescripcionDocumento descripcion_factura_compra(const documentos::TipoDocumento &tipo);

} // namespace compras
