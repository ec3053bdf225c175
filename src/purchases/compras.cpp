// The purchase windows' descriptions and the supplier's credit-risk warning.
#include "purchases/compras.h"

namespace compras {

using documentos::CajaDocumento;
using documentos::CampoLinea;
using documentos::ClaseCaja;
using documentos::LugarPrincipal;
using documentos::LugarTotales;
using documentos::busqueda;
using documentos::caja;
using documentos::impuesto;

namespace {

// The boxes and columns both purchase windows share; an order or a delivery note also holds its
// invoiced mark and what it became, on its commercial page, and its shipping data on a page of
// their own.
documentos::DescripcionDocumento descripcion(const documentos::TipoDocumento &tipo, bool factura)
{
    documentos::DescripcionDocumento d;
    d.tipo = &tipo;
    d.ayuda = tipo.ayuda;
    const int P = LugarPrincipal;
    const int envio = factura ? 0 : 1;
    CajaDocumento portes_lista = caja(103, "Portes:", "Tipo Portes", ClaseCaja::Lista, 0, envio);
    portes_lista.opciones = {QStringLiteral("Debidos"), QStringLiteral("Pagados")};
    portes_lista.codigos = {QStringLiteral("D"), QStringLiteral("P")};
    CajaDocumento proveedor = busqueda(caja(4, "Proveedor:", "Proveedor", ClaseCaja::Entero, 6, P), "Proveedores", "Razon Social",
                                       "Razon Social", false, "Busca un proveedor", "  F4 Buscar Proveedor ");
    // The supplier's own number of the document, as the type names its field.
    CajaDocumento referencia = caja(3, "", "", ClaseCaja::Texto, 25, 0);
    referencia.titulo = tipo.titulo_referencia;
    referencia.campo = tipo.campo_referencia;
    CajaDocumento portes = caja(22, "Portes:", "Portes", ClaseCaja::Importe, 14, LugarTotales);
    portes.ultimo = true;
    CajaDocumento dto = caja(20, "% Dto. P. Pago:", "Descuento PP", ClaseCaja::Decimal, 6, LugarTotales);
    dto.pista = QStringLiteral("  F4 Descuentos Sucesivos ");
    d.busqueda_maquina = false;
    d.etiquetas = true;
    d.cajas = {
        caja(24, "Numero:", "", ClaseCaja::Entero, 2, P),
        caja(0, "Numero:", "", ClaseCaja::Entero, 5, P),
        caja(1, "Fecha:", "Fecha", ClaseCaja::Fecha, 10, P),
        proveedor,
        caja(5, "Obser.:", "Observaciones", ClaseCaja::Memo, 0, P),
        referencia,
        busqueda(caja(8, "Forma Pago:", "Forma de Pago", ClaseCaja::Entero, 2, 0), "Formas de Pago", "Nombre", "", false,
                 "Busca una forma de pago", "  F4 Buscar Forma de Pago "),
        caja(19, "Transportista:", "Transportista", ClaseCaja::Texto, 17, envio),
        portes_lista,
        dto,
        caja(21, "Gastos:", "Gastos", ClaseCaja::Importe, 14, LugarTotales),
        portes,
    };
    if (!factura) {
        d.cajas.push_back(caja(101, "Facturado", "Facturado", ClaseCaja::Marca, 0, 0));
        d.cajas.push_back(caja(23, "Documento:", "Documento", ClaseCaja::Texto, 40, 0));
    }
    // The price column has no hint; those without a key of their own show the F12 one.
    const QString f12 = QStringLiteral("  F12 Terminar Introducción de Artículos ");
    d.columnas = {
        {QStringLiteral("Artículo"), CampoLinea::Articulo, 1300, 13, false, QStringLiteral("  F4 Buscar Artículo ")},
        {QStringLiteral("Descripción"), CampoLinea::Descripcion, 2900, 40, false, f12},
        {QStringLiteral(" "), CampoLinea::Coste, 2, 0, false, f12},
        {QStringLiteral("Cantidad"), CampoLinea::Cantidad, 800, 14, false, f12},
        {QStringLiteral("Precio"), CampoLinea::Precio, 950, 14, false, QString()},
        {QStringLiteral("Dto."), CampoLinea::Descuento, 500, 14, false, QStringLiteral("  F4 Buscar Descuentos ")},
        {QStringLiteral("Importe"), CampoLinea::Importe, 1000, 0, false, f12},
        {impuesto("TextoImpuesto1", "IVA"), CampoLinea::IVA, 400, 14, false, f12},
        {impuesto("TextoImpuesto2", "RE"), CampoLinea::RE, 400, 14, true, f12},
        {QStringLiteral("Maquina"), CampoLinea::Maquina, 1000, 15, false, QStringLiteral("  F4 Buscar Máquina ")},
        {QStringLiteral("Marca/Modelo"), CampoLinea::NombreMaquina, 1700, 0, false, f12},
    };
    return d;
}

} // namespace

documentos::DescripcionDocumento descripcion_compra(const documentos::TipoDocumento &tipo)
{
    documentos::DescripcionDocumento d = descripcion(tipo, false);
    d.sufijo_anchos = QStringLiteral("DocCompras");
    d.pestanas = {QStringLiteral("&1. Datos Comerciales"), QStringLiteral("&2. Datos de Envío"), QStringLiteral("&3. Utiles")};
    return d;
}

documentos::DescripcionDocumento descripcion_factura_compra(const documentos::TipoDocumento &tipo)
{
    documentos::DescripcionDocumento d = descripcion(tipo, true);
    d.sufijo_anchos = QStringLiteral("FacCompras");
    d.pestanas = {QStringLiteral("&1. Datos Comerciales"), QStringLiteral("&2. ") + tipo.nombre_cobros};
    return d;
}

} // namespace compras
