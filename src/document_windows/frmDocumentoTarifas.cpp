// The price and discount pickers of the document frame's line grid: F4 on the price or the discount
// column lists the line article's tariffs, or its discounts for the document's party.
#include "document_windows/frmDocumento.h"

#include "document_windows/frmTarifaDescuento.h"
#include "services/errores.h"
#include "services/formatos.h"

using namespace servicios;
using namespace documentos;

namespace ventanas_documento {

EleccionTarifa frmDocumento::elige_tarifa_linea(CampoLinea campo, const QString &referencia)
{
    if (campo == CampoLinea::Precio)
        return elige_precio_articulo(this, *bd(), referencia);
    // A purchase's party is its supplier.
    if (m_doc.tipo().compra)
        return elige_descuento_articulo(this, *bd(), referencia, 0, a_largo(texto_caja(CajaCliente)));
    return elige_descuento_articulo(this, *bd(), referencia, a_largo(texto_caja(CajaCliente)));
}

} // namespace ventanas_documento
