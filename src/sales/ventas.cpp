// The sales window's description, conversion targets and the customer's data for a document.
#include "sales/ventas.h"

#include "documents/doc_terceros.h"
#include "documents/generacion.h"
#include "platform/settings/settings.h"
#include "services/formatos.h"
#include "services/globales.h"

using namespace servicios;

namespace ventas {

using documentos::CajaDocumento;
using documentos::caja;
using documentos::busqueda;
using documentos::impuesto;
using documentos::ClaseCaja;
using documentos::ColumnaLinea;
using documentos::CampoLinea;
using documentos::LugarPrincipal;
using documentos::LugarTotales;

// Describes the sales document window as plain data: its tabs, its boxes and the columns of its
// line grid, all returned by value. Boxes that need more than the helper functions set are
// prepared first as local variables and then copied into the box list, so changes to them must
// come before that list. The description keeps a pointer to the type it receives, which therefore
// has to outlive it. The same code serves each type passed in, as only the type and its help
// differ. A separate small function words the credit-risk warning.
documentos::DescripcionDocumento descripcion_venta(const documentos::TipoDocumento &tipo)
{
    documentos::DescripcionDocumento d;
    d.tipo = &tipo;
    d.sufijo_anchos = QStringLiteral("DocVentas");
    d.ayuda = tipo.ayuda;
    // The tab order matters: boxes below name their tab by position, 0 for shipping data, 1 for
    // commercial data and 2 for the various ones. Inserting a tab before these would move their
    // boxes.
    d.pestanas = {QStringLiteral("&1. Datos de Envío"), QStringLiteral("&2. Datos Comerciales"), QStringLiteral("&3. Varios"),
                  QStringLiteral("&4. Utiles")};
    const int P = LugarPrincipal;
    // The arguments are the box number, its label, the record field, the kind of box, its size and
    // its place, which is a tab position or one of the named areas.
    CajaDocumento aplicar = caja(102, "% sobre", "Aplicar Comision", ClaseCaja::Lista, 0, 1);
    aplicar.opciones = {QStringLiteral("Total"), QStringLiteral("Base Imponible")};
    CajaDocumento portes_lista = caja(103, "Portes:", "Tipo Portes", ClaseCaja::Lista, 0, 2);
    portes_lista.opciones = {QStringLiteral("Debidos"), QStringLiteral("Pagados")};
    // Codes pair with the options by position, Debidos with D and Pagados with P, so both lists
    // must keep the same length and order. The commission list above has options only.
    portes_lista.codigos = {QStringLiteral("D"), QStringLiteral("P")};
    CajaDocumento maquina = busqueda(caja(3, "Máquina:", "Maquina", ClaseCaja::Texto, 15, P), "Maquinas", "Marca", "Marca",
                                     true, "Busca una máquina", "  F4 Buscar Máquina  F10 Ver Ficha Máquina");
    // The record card goes with the F10 key announced in the hint. The representative and payment
    // method boxes below offer only F4 and leave this unset; keep hint and flag in step.
    maquina.con_ficha = true;
    maquina.consejo_ficha = QStringLiteral("Muestra la ficha de la máquina");
    CajaDocumento cliente = busqueda(caja(4, "Cliente:", "Cliente", ClaseCaja::Entero, 6, P), "Clientes", "Razon Social",
                                     "Razon Social", false, "Busca un cliente", "  F4 Buscar Cliente  F10 Ver Ficha Cliente");
    cliente.con_ficha = true;
    cliente.consejo_ficha = QStringLiteral("Muestra la ficha del cliente");
    // This box holds the carriage amount, in the field Portes; the list prepared earlier under the
    // same label holds who pays it, in Tipo Portes.
    CajaDocumento portes = caja(22, "Portes:", "Portes", ClaseCaja::Importe, 14, LugarTotales);
    // Portes is the closing entry of the box list and the only one flagged so; a box added after
    // it would call for moving the flag.
    portes.ultimo = true;
    CajaDocumento dto = caja(20, "% Dto. P. Pago:", "Descuento PP", ClaseCaja::Decimal, 6, LugarTotales);
    dto.pista = QStringLiteral("  F4 Descuentos Sucesivos ");
    // The list does not follow the box numbers: 24 stands before 0, and 25 and 100 come between 2
    // and 5. A number identifies a box and says nothing of its position, so a new box needs one
    // not used here.
    d.cajas = {
        caja(24, "Numero:", "", ClaseCaja::Entero, 2, P),
        caja(0, "Numero:", "", ClaseCaja::Entero, 5, P),
        caja(1, "Fecha:", "Fecha", ClaseCaja::Fecha, 10, P),
        maquina,
        cliente,
        caja(2, "Contacto:", "Persona Contacto", ClaseCaja::Texto, 50, P),
        caja(25, "F. Aviso:", "Fecha Aviso", ClaseCaja::Fecha, 10, P),
        caja(100, "Garantía", "Garantia", ClaseCaja::Marca, 0, P),
        caja(5, "Obser.:", "Observaciones", ClaseCaja::Memo, 0, P),
        caja(11, "Razón Social:", "Razon Social", ClaseCaja::Texto, 40, 0),
        caja(17, "Tlf:", "Telefono", ClaseCaja::Texto, 17, 0),
        caja(12, "Domicilio:", "Domicilio", ClaseCaja::Texto, 40, 0),
        caja(13, "Cod. Postal:", "Codigo Postal", ClaseCaja::CodigoPostal, 5, 0),
        caja(14, "Población:", "Poblacion", ClaseCaja::Texto, 40, 0),
        caja(15, "Provincia:", "Provincia", ClaseCaja::Texto, 25, 0),
        caja(16, "Pais:", "Pais", ClaseCaja::Texto, 25, 0),
        busqueda(caja(6, "Representante:", "Representante", ClaseCaja::Entero, 6, 1), "Representantes", "Nombre", "", true,
                 "Busca un representante", "  F4 Buscar Representante "),
        caja(7, "Comisión:", "Comision", ClaseCaja::Decimal, 10, 1),
        aplicar,
        busqueda(caja(8, "Forma de Pago:", "Forma de Pago", ClaseCaja::Entero, 2, 1), "Formas de Pago", "Nombre", "", true,
                 "Busca una forma de pago", "  F4 Buscar Forma de Pago "),
        caja(101, "Facturado", "Facturado", ClaseCaja::Marca, 0, 1),
        caja(27, "Documento:", "Documento", ClaseCaja::Texto, 40, 1),
        caja(9, "F. Caducidad:", "Fecha Caducidad", ClaseCaja::Fecha, 10, 2),
        caja(10, "Realizado por:", "Realizado por", ClaseCaja::Texto, 40, 2),
        caja(18, "Notas:", "Notas", ClaseCaja::Texto, 17, 2),
        caja(19, "Transportista:", "Transportista", ClaseCaja::Texto, 17, 2),
        portes_lista,
        dto,
        caja(21, "Gastos:", "Gastos", ClaseCaja::Importe, 14, LugarTotales),
        portes,
    };
    // Read again on each call, and only the exact text "Si" counts; another value leaves the cost
    // column narrow.
    const bool coste = settings::read(QStringLiteral("Opciones"), QStringLiteral("MostrarPrecioCosteVentas")) == QLatin1String("Si");
    // The cost column stays in the list either way, 700 wide or just 2, so the columns after it
    // keep their positions whatever the setting.
    d.columnas = {
        {QStringLiteral("Artículo"), CampoLinea::Articulo, 1300, 13, false, QStringLiteral("  F4 Buscar Artículo ")},
        {QStringLiteral("Descripción"), CampoLinea::Descripcion, 2900, 40, false, QStringLiteral("  F12 Terminar Introducción de Artículos ")},
        {QStringLiteral(" "), CampoLinea::Coste, coste ? 700 : 2, 0, false, QString()},
        {QStringLiteral("Cantidad"), CampoLinea::Cantidad, 800, 14, false, QStringLiteral("  F4 Preguntar Cajas ")},
        {QStringLiteral("Precio"), CampoLinea::Precio, 950, 14, false, QStringLiteral("  F4 Buscar Tarifa ")},
        {QStringLiteral("Dto."), CampoLinea::Descuento, 500, 14, false, QStringLiteral("  F4 Buscar Descuentos ")},
        {QStringLiteral("Importe"), CampoLinea::Importe, 1000, 0, false, QStringLiteral("  F4 Preguntar Importe ")},
        {impuesto("TextoImpuesto1", "IVA"), CampoLinea::IVA, 400, 14, false, QString()},
        {impuesto("TextoImpuesto2", "RE"), CampoLinea::RE, 400, 14, true, QString()},
    };
    return d;
}

QString aviso_riesgo(double saldo, double riesgo)
{
    // The sales delivery note type is passed whatever document is being edited, and the balance
    // and limit go through unchanged; the comparison and the wording belong to the documents
    // module.
    return documentos::aviso_riesgo(schema::tipo_documento(schema::Tipo::AlbaranesVenta), saldo, riesgo);
}

} // namespace ventas
