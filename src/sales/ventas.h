// The sales documents of the sales window without widgets: the description of the window for a
// type (its boxes, pages and line columns), the types a document can be converted into, and the
// customer's credit-risk warning.
#pragma once

#include "documents/doc_descripcion.h"
#include "documents/generacion.h"
#include "schema/tipos_documento.h"

namespace ventas {

inline const QString Presupuestos = schema::nombre_tipo(schema::Tipo::Presupuestos);
inline const QString ProForma = schema::nombre_tipo(schema::Tipo::ProForma);
inline const QString Pedidos = schema::nombre_tipo(schema::Tipo::PedidosClientes);
inline const QString Albaranes = schema::nombre_tipo(schema::Tipo::AlbaranesVenta);

// The window's description for one of the four types.
documentos::DescripcionDocumento descripcion_venta(const documentos::TipoDocumento &tipo);

// The types a document of this type can become, read from its catalogue entry.
using documentos::destinos_conversion;

// The credit-risk warning for the customer's balance against its limit; empty when within it.
QString aviso_riesgo(double saldo, double riesgo);

} // namespace ventas
