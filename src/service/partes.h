// The assistance reports without widgets: the report window's description (its header boxes, pages
// and the columns of its labour and materials grids) and what the customer's record brings into a
// report's header (the place of the job, the shipping block and the commercial terms).
#pragma once

#include "documents/doc_terceros.h"

#include "documents/doc_descripcion.h"
#include "schema/tipos_documento.h"

#include <optional>

namespace servicio {

inline const QString Partes = schema::nombre_tipo(schema::Tipo::Partes);
inline const QString LineaTrabajo = QStringLiteral("Trabajo");
inline const QString LineaMaterial = QStringLiteral("Material");

// The report window's description: its boxes and pages, the materials grid as its main grid.
documentos::DescripcionDocumento descripcion_partes();
// The labour grid's columns.
std::vector<documentos::ColumnaLinea> columnas_trabajo();

// The boxes of the header the customer fills.
inline constexpr int CajaMaquina = 3, CajaObservaciones = 5, CajaNombreAsistencia = 6, CajaRazonSocial = 14,
                     CajaFormaPago = 19, CajaFechaInicio = 23, CajaResponsable = 25, CajaEnlace = 26,
                     CajaFechaFin = 27, CajaGarantia = 100, CajaFacturado = 101;

// Boxes 6 to 18 of a report, in order, as the customer fills them: the place of the job and the
// shipping block.
QStringList cajas_cliente_parte(const documentos::Tercero &t);

// The article a discount line takes for this article ("Articulo Descuento"); empty when none.
QString articulo_descuento(db::Database &bd, const QString &articulo);

} // namespace servicio
