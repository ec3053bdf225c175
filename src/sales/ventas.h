// The sales documents of the sales window without widgets: the description of the window for a
// type (its boxes, pages and line columns), the types a document can be converted into, and what
// the customer's record brings into a document's header.
#pragma once

#include "documents/doc_descripcion.h"
#include "schema/tipos_documento.h"

#include <optional>

namespace ventas {

inline const QString Presupuestos = schema::nombre_tipo(schema::Tipo::Presupuestos);
inline const QString ProForma = schema::nombre_tipo(schema::Tipo::ProForma);
inline const QString Pedidos = schema::nombre_tipo(schema::Tipo::PedidosClientes);
inline const QString Albaranes = schema::nombre_tipo(schema::Tipo::AlbaranesVenta);

// The window's description for one of the four types.
documentos::DescripcionDocumento descripcion_venta(const QString &tipo);

// The types a document of this type can become, in order ("Notas de Venta" while series B is on).
QStringList destinos_conversion(const QString &tipo, bool serie_b);

// The representative's commission (formatted as a discount) and its base; nullopt when missing.
struct ComisionRepresentante {
    QString comision;
    QString aplicar;
};
std::optional<ComisionRepresentante> comision_representante(db::Database &bd, qint32 codigo);

// The credit-risk warning for the customer's balance against its limit; empty when within it.
QString aviso_riesgo(float saldo, float riesgo);

} // namespace ventas
