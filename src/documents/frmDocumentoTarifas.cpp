// The price and discount pickers of the document frame's line grid: F4 on the price or the discount
// column lists the line article's tariffs or discounts, and the chosen value goes into the cell's
// editor, to be confirmed with Enter like a typed one.
#include "documents/frmDocumento.h"

#include "masters/frmTarifaDescuento.h"
#include "services/errores.h"
#include "services/formatos.h"

using namespace servicios;

namespace documentos {

maestros::EleccionTarifa frmDocumento::elige_tarifa_linea(CampoLinea campo, const QString &referencia)
{
    if (campo == CampoLinea::Precio)
        return maestros::elige_precio_articulo(this, *bd(), referencia);
    // A purchase's party is its supplier.
    if (m_doc.tipo().compra)
        return maestros::elige_descuento_articulo(this, *bd(), referencia, 0, a_largo(texto_caja(CajaCliente)));
    return maestros::elige_descuento_articulo(this, *bd(), referencia, a_largo(texto_caja(CajaCliente)));
}

void frmDocumento::f4_tarifa(int f, int c)
{
    try {
        // The line's article is read with the editor's text already in its cell, as leaving the
        // cell would leave it.
        if (gridArticulos->editando())
            confirma_celda(f, c, gridArticulos->cierra_editor(), false);
        gridArticulos->EntradaConfirmada = false;
        const QString referencia = f >= 0 && f < m_doc.cuenta_lineas() ? m_doc.linea(f).articulo : QString();
        const maestros::EleccionTarifa e = elige_tarifa_linea(m_modelo->columna(c).campo, referencia);
        gridArticulos->situa(f, c);
        gridArticulos->setFocus();
        if (!e.Eleccion)
            return;
        gridArticulos->situa_editor(0);
        gridArticulos->txtEdit->setText(e.Resultado2);
        gridArticulos->txtEdit->end(false);
        if (!Añadiendo && !Modificado)
            marca_modificado(false);
    } catch (const std::exception &e) {
        error_general(e);
    }
}

} // namespace documentos
