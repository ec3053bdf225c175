// The report window's description and the customer's data for a report.
#include "service/partes.h"

#include "platform/db/records.h"
#include "services/formatos.h"

using namespace servicios;

namespace servicio {

using ::documentos::CajaDocumento;
using ::documentos::busqueda;
using ::documentos::caja;
using ::documentos::impuesto;
using ::documentos::CampoLinea;
using ::documentos::ClaseCaja;
using ::documentos::ColumnaLinea;
using ::documentos::LugarPrincipal;
using ::documentos::LugarTotales;

namespace {

// Built during program start-up, so the two functions that use it must not be called from a static
// initialiser in another source file, where it might not exist yet.
const QString PistaF9 = QStringLiteral("  F9 Trabajo/Material  F12 Terminar Introducción de Artículos ");

// Takes the hint before the double-click flag so that the flag can default to false, while
// ColumnaLinea stores them the other way round. The tax columns are written as plain braces
// instead, because their title comes from impuesto and not from a literal.
ColumnaLinea columna(const char *titulo, CampoLinea campo, int ancho, int maximo, const QString &pista,
                     bool solo_doble_clic = false)
{
    return {QString::fromUtf8(titulo), campo, ancho, maximo, solo_doble_clic, pista};
}

} // namespace

documentos::DescripcionDocumento descripcion_partes()
{
    documentos::DescripcionDocumento d;
    // Keeps the address of the schema's entry, not a copy, so that entry must outlive the
    // description. It has to be set before the help text is read through it two lines below.
    d.tipo = &schema::tipo_documento(schema::Tipo::Partes);
    d.singular_propio = QStringLiteral("Parte de Asitencia ");
    d.ayuda = d.tipo->ayuda;
    d.sufijo_anchos = QStringLiteral("ArtAsistencia");
    // The order matters: the last argument of a box in the list below is an index into these tabs.
    // 0 is the assistance address, 1 the shipping address and 2 the commercial data; no box is
    // placed on tab 3.
    d.pestanas = {QStringLiteral("Datos de &Asistencia"), QStringLiteral("Datos de &Envío"),
                  QStringLiteral("Datos &Comerciales"), QStringLiteral("&Utiles")};
    const int P = LugarPrincipal;
    // Prepared outside the list because it needs a flag that caja does not take. It carries the
    // mark of the last box, so it must also stay at the end of the list.
    CajaDocumento portes = caja(22, "Portes:", "Portes", ClaseCaja::Importe, 14, LugarTotales);
    portes.ultimo = true;
    CajaDocumento dto = caja(20, "% Dto. P. Pago:", "Descuento PP", ClaseCaja::Decimal, 6, LugarTotales);
    dto.pista = QStringLiteral("  F4 Descuentos Sucesivos ");
    // The first argument of caja identifies the box and says nothing about its place: box 24 comes
    // first and box 0 second. Those two have an empty column name, unlike the other boxes. Boxes 6
    // to 18 must keep their numbers and meaning, because cajas_cliente_parte returns its values in
    // that sequence.
    d.cajas = {
        caja(24, "Número:", "", ClaseCaja::Entero, 2, P),
        caja(0, "Número:", "", ClaseCaja::Entero, 5, P),
        caja(1, "F. Aviso:", "Fecha Aviso", ClaseCaja::Fecha, 10, P),
        caja(23, "F. Inicio:", "Fecha Inicio", ClaseCaja::Fecha, 10, P),
        caja(27, "Fecha Fin:", "Fecha Fin", ClaseCaja::Fecha, 10, P),
        busqueda(caja(3, "Máquina:", "Maquina", ClaseCaja::Texto, 15, P), "Maquinas", "Marca", "Marca", true,
                 "Busca una máquina", "  F4 Buscar Máquina "),
        busqueda(caja(4, "Cliente:", "Cliente", ClaseCaja::Entero, 6, P), "Clientes", "Razon Social", "Razon Social",
                 false, "Busca un cliente", "  F4 Buscar Cliente "),
        caja(5, "Obser.:", "Observaciones", ClaseCaja::Memo, 0, P),
        caja(6, "Nombre:", "Nombre Asistencia", ClaseCaja::Texto, 50, 0),
        caja(7, "Domicilio:", "Domicilio Asistencia", ClaseCaja::Texto, 50, 0),
        caja(8, "Cod. Postal:", "Codigo Postal Asistencia", ClaseCaja::CodigoPostal, 5, 0),
        caja(9, "Población:", "Poblacion Asistencia", ClaseCaja::Texto, 50, 0),
        caja(10, "Teléfono 1:", "Telefono 1", ClaseCaja::Texto, 17, 0),
        caja(11, "Teléfono 2:", "Telefono 2", ClaseCaja::Texto, 17, 0),
        caja(12, "Fax:", "Fax", ClaseCaja::Texto, 17, 0),
        caja(13, "P. Contacto:", "Persona Contacto", ClaseCaja::Texto, 50, 0),
        caja(CajaGarantia, "Garantía", "Garantia", ClaseCaja::Marca, 0, 0),
        caja(14, "Razón Social:", "Razon Social", ClaseCaja::Texto, 40, 1),
        caja(15, "Domicilio:", "Domicilio", ClaseCaja::Texto, 40, 1),
        caja(16, "Cod. Postal:", "Codigo Postal", ClaseCaja::CodigoPostal, 5, 1),
        caja(17, "Población:", "Poblacion", ClaseCaja::Texto, 40, 1),
        caja(18, "Provincia:", "Provincia", ClaseCaja::Texto, 25, 1),
        busqueda(caja(25, "Responsable:", "Responsable", ClaseCaja::Entero, 6, 2), "Empleados", "Nombre", "Nombre", true,
                 "Busca un empleado responsble", "  F4 Buscar Empleado Responsable "),
        busqueda(caja(19, "Forma de Pago:", "Forma de Pago", ClaseCaja::Entero, 2, 2), "Formas de Pago", "Nombre", "",
                 true, "Busca una forma de pago", "  F4 Buscar Forma de Pago "),
        caja(CajaFacturado, "Facturado", "Facturado", ClaseCaja::Marca, 0, 2),
        caja(26, "Documento:", "Documento", ClaseCaja::Texto, 40, 2),
        dto,
        caja(21, "Gastos:", "Gastos", ClaseCaja::Importe, 14, LugarTotales),
        portes,
    };
    // The materials grid. The three columns with a blank title are only 2 wide: the first carries
    // the cost along with the line, and the two tied to Nada hold no line field but keep their
    // places, so removing them would move quantity and everything after it.
    d.columnas = {
        columna("Artículo", CampoLinea::Articulo, 1300, 13, QStringLiteral("  F4 Buscar Artículo ")),
        columna("Descripción", CampoLinea::Descripcion, 2900, 250, PistaF9),
        columna(" ", CampoLinea::Coste, 2, 0, PistaF9),
        columna(" ", CampoLinea::Nada, 2, 0, PistaF9),
        columna(" ", CampoLinea::Nada, 2, 0, PistaF9),
        columna("Cantidad", CampoLinea::Cantidad, 800, 14, QStringLiteral("  F4 Preguntar Cajas ")),
        columna("Precio", CampoLinea::Precio, 950, 14, QStringLiteral("  F4 Buscar Tarifa ")),
        columna("Dto.", CampoLinea::Descuento, 500, 14, QStringLiteral("  F4 Buscar Descuentos ")),
        columna("Importe", CampoLinea::Importe, 1000, 0, QStringLiteral("  F4 Preguntar Importe ")),
        {impuesto("TextoImpuesto1", "IVA"), CampoLinea::IVA, 400, 14, false, PistaF9},
        {impuesto("TextoImpuesto2", "RE"), CampoLinea::RE, 400, 14, true, PistaF9},
    };
    return d;
}

// The labour grid adds the employee and the working hours before the amounts, so positions differ
// from the materials grid: quantity is the eighth column here and the sixth there. Code that
// serves both grids must look a column up by its CampoLinea and not by a fixed number. The
// description carries the double-click flag here but not among the materials.
std::vector<ColumnaLinea> columnas_trabajo()
{
    return {
        columna("Empleado", CampoLinea::Empleado, 800, 6, QStringLiteral("  F4 Buscar Empleado ")),
        // The name's column holds 40 characters.
        columna("Nombre", CampoLinea::Nombre, 2000, 40, PistaF9),
        columna("Artículo", CampoLinea::Articulo, 900, 13, QStringLiteral("  F4 Buscar Artículo ")),
        columna("Descripción", CampoLinea::Descripcion, 2000, 250, PistaF9, true),
        columna("H. Inicio", CampoLinea::HoraInicio, 700, 8, PistaF9),
        columna("H. Fin", CampoLinea::HoraFin, 700, 8, PistaF9),
        columna(" ", CampoLinea::Coste, 2, 0, PistaF9),
        columna("Cantidad", CampoLinea::Cantidad, 800, 14, PistaF9),
        columna("Precio", CampoLinea::Precio, 800, 14, QStringLiteral("  F4 Buscar Tarifa ")),
        columna("Dto.", CampoLinea::Descuento, 500, 14, QStringLiteral("  F4 Buscar Descuentos ")),
        columna("Importe", CampoLinea::Importe, 800, 0, QStringLiteral("  F4 Preguntar Importe ")),
        {impuesto("TextoImpuesto1", "IVA"), CampoLinea::IVA, 400, 14, false, PistaF9},
        {impuesto("TextoImpuesto2", "RE"), CampoLinea::RE, 400, 14, true, PistaF9},
    };
}

// Returns thirteen values for boxes 6 to 18 in number order, so the value at position i belongs to
// box 6 + i: position 9, the shipping address, goes to box 15. The first eight fill the assistance
// tab from the customer's own data. The trade name appears twice, as the name of the assistance
// place and as the shipping name, with the rest of the shipping data taken from envio. Adding or
// reordering a value shifts all those after it.
QStringList cajas_cliente_parte(const documentos::Tercero &t)
{
    return {t.razon_social, t.domicilio, t.codigo_postal, t.poblacion, t.telefono1, t.telefono2, t.fax,
            t.persona_contacto, t.razon_social, t.envio.domicilio, t.envio.codigo_postal, t.envio.poblacion,
            t.envio.provincia};
}

// Looks the reference up on the connection it is given, not on the shared one. An empty reference
// returns at once without a query. A null value becomes an empty string through toString, so an
// article that has no discount article gives the same answer as an empty reference, and the caller
// has to test for empty before using it.
QString articulo_descuento(db::Database &bd, const QString &articulo)
{
    if (articulo.isEmpty())
        return {};
    return bd.scalar(QStringLiteral("SELECT \"Articulo Descuento\" FROM \"Articulos\" WHERE \"Referencia\" = ?"), {articulo})
        .toString();
}

} // namespace servicio
