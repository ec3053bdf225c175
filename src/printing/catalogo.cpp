/*
 * Answers which field names a document type can place in a given band of a print layout. The names
 * come from two sources: the columns of the type's table, read from the database at each call, and
 * fixed lists built once and shared by reference. campos_catalogo joins them, choosing the lists
 * by band and by the type's group, which the helpers in the unnamed namespace decide from the
 * schema descriptions. Order matters only as display order here: table columns first, then the
 * band's lists, then the drawing items.
 */
#include "printing/catalogo.h"

#include "printing/formato.h"
#include "schema/tablas_tesoreria.h"
#include "schema/tipos_documento.h"


namespace impresion {

// The list is a function-local static, built at the first call and alive until the program ends,
// so callers may keep the reference. The other Campos functions work the same way.
const QStringList &CamposEmpresa()
{
    static const QStringList l{"Nombre Empresa", "Razon Social Empresa", "Actividad Empresa", "Domicilio Empresa",
                               "Codigo Postal Empresa", "Poblacion Empresa", "Provincia Empresa", "Pais Empresa",
                               "Telefono 1 Empresa", "Telefono 2 Empresa", "Fax Empresa", "E-Mail Empresa",
                               "Web Empresa", "NIF Empresa", "Afiliacion Empresa", "Registro Mercantil Empresa",
                               "Observaciones Empresa"};
    return l;
}

const QStringList &CamposCliente()
{
    static const QStringList l{
        "Razon Social Cliente", "Titular Cliente", "Domicilio Cliente", "Codigo Postal Cliente", "Poblacion Cliente",
        "Provincia Cliente", "Pais Cliente", "Telefono 1 Cliente", "Telefono 2 Cliente", "Fax Cliente",
        "E-Mail Cliente", "Web Cliente", "NIF Cliente", "Zona Cliente", "Persona Contacto Cliente",
        "Telefono Contacto Cliente", "Banco Cliente", "Domicilio Banco Cliente", "Poblacion Banco Cliente",
        "Provincia Banco Cliente", "Entidad Banco Cliente", "Sucursal Banco Cliente", "DC Banco Cliente",
        "Cuenta Banco Cliente", "IBAN Banco Cliente", "CC Para Imprimir Cliente"};
    return l;
}

const QStringList &CamposProveedor()
{
    static const QStringList l{"Razon Social Proveedor", "Domicilio Proveedor", "Codigo Postal Proveedor",
                               "Poblacion Proveedor", "Provincia Proveedor", "Pais Proveedor", "Telefono 1 Proveedor",
                               "Telefono 2 Proveedor", "Fax Proveedor", "E-Mail Proveedor", "Web Proveedor",
                               "NIF Proveedor"};
    return l;
}

const QStringList &CamposArticulo()
{
    static const QStringList l{"Familia Articulo", "Nombre Familia Articulo", "Ubicacion Articulo",
                               "Ref. Proveedor Articulo", "Medida Articulo", "Unidad Medida Articulo", "Peso Articulo",
                               "Fecha Alta Articulo", "Fecha Caducidad Articulo", "Dias Garantia Articulo",
                               "Unidades Bulto Articulo"};
    return l;
}

// All three type cases of band 1 append this list, so a name added here reaches tickets, work
// reports and the remaining types alike.
const QStringList &CamposLinea()
{
    static const QStringList l{"Articulo", "Descripcion", "Talla", "Color", "Cantidad", "Precio", "Descuento", "Importe"};
    return l;
}

const QStringList &CamposTrabajo()
{
    static const QStringList l{"Empleado", "Nombre", "Hora Inicio", "Hora Fin"};
    return l;
}

const QStringList &CamposTotales()
{
    // The lambda runs once, to initialise the static, because the numbered names are generated by
    // loops.
    static const QStringList l = [] {
        QStringList r{"Suma Materiales", "Suma Trabajos", "Suma Bruto", "Dtos. Lineales", "% Dto. PP.",
                      "Importe Dto. PP.", "Suma Neto", "Total IVA", "Total RE", "Gastos", "Portes", "Total"};
        // Five groups of five give 25 names, group by group: "Base Imponible 1" to "Base Imponible
        // 5", then "IVA 1" and so on. A group name must hold no % marker, since the second arg
        // would fill it.
        for (const char *g : {"Base Imponible", "IVA", "Importe IVA", "RE", "Importe RE"})
            for (int n = 1; n <= 5; ++n)
                r << QStringLiteral("%1 %2").arg(QLatin1String(g)).arg(n);
        r << "Total Base Imponible" << "Total Euros" << "Total Cantidad" << "Nombre Forma de Pago" << "Cambio"
          << "Entrega Euros" << "Cambio Euros" << "Numero Lineas";
        return r;
    }();
    return l;
}

const QStringList &CamposMaquina()
{
    static const QStringList l{"Tipo Maquina", "Nombre Tipo Maquina", "Marca Maquina", "Modelo Maquina",
                               "Color Maquina", "Numero Serie Maquina", "Fecha Compra Maquina",
                               "Numero Chasis Maquina", "Fecha Fabricacion Maquina", "Numero Serie 2 Maquina",
                               "Numero Serie 3 Maquina", "Numero Garantia Maquina", "Numero Contrato Maquina"};
    return l;
}

namespace {

using schema::Tipo;

bool es_tipo(const QString &t, Tipo tipo) { return t == schema::nombre_tipo(tipo); }

// The sales documents of the customer's window: neither tickets nor assistance reports.
bool grupo_ventas(const QString &t)
{
    // A null entry answers false, so a treasury type without a document entry belongs to neither
    // group.
    const schema::TipoDocumento *e = schema::tipo_documento_de(t);
    return e && !e->compra && !e->parte && !es_tipo(t, Tipo::Tickets);
}

bool grupo_compras(const QString &t)
{
    const schema::TipoDocumento *e = schema::tipo_documento_de(t);
    return e && e->compra;
}

// The fields of a treasury row's party: a customer's or a supplier's whole, a representative's or
// an employee's name; none for a "Causante".
QStringList campos_tercero(const schema::TablaTesoreria &e)
{
    if (e.tabla_tercero == QLatin1String("Clientes"))
        return CamposCliente();
    if (e.tabla_tercero == QLatin1String("Proveedores"))
        return CamposProveedor();
    if (e.causante())
        return {};
    // With campo_tercero "Empleado" this gives the single name "Nombre Empleado".
    return {QStringLiteral("Nombre ") + e.campo_tercero};
}

// The document groups are tried before the treasury lookup, and the first match wins. A type that
// matches none keeps the company fields alone.
QStringList nombres_cabecera(const QString &t)
{
    const QStringList tesoreria{"Importe en Letra", "Importe en Euros"};
    // This is a copy, so the appends below leave the shared static list untouched.
    QStringList r = CamposEmpresa();
    if (grupo_ventas(t) || es_tipo(t, Tipo::Tickets) || es_tipo(t, Tipo::Partes))
        r << CamposCliente() << CamposMaquina() << "Nombre Representante" << "Nombre Empleado" << "Nombre Forma de Pago"
          << "Numero Pagina";
    else if (grupo_compras(t))
        r << CamposProveedor() << CamposMaquina() << "Nombre Forma de Pago" << "Numero Pagina";
    else if (const schema::TablaTesoreria *e = schema::tabla_tesoreria_de(t))
        r << tesoreria << CamposMaquina() << "Nombre Caja" << campos_tercero(*e);
    return r;
}

} // namespace

// banda is 0 for the header, 1 for the lines and 2 for the totals; another value yields just the
// table columns and the drawing items. Repeated names are kept.
QStringList campos_catalogo(db::Database &base, const QString &tipo, int banda)
{
    const QString tabla = tabla_registro(tipo);
    // Without its table a type gets an empty list, drawing items included.
    if (!base.hasTable(tabla))
        return {};
    QStringList r;
    for (const db::FieldDef &f : base.fields(tabla))
        r << f.name;
    if (banda == 0) {
        r << nombres_cabecera(tipo);
    } else if (banda == 1) {
        // Ticket prices already include VAT, so tickets add the base figures where the other types
        // add those with VAT. Work reports also put the work fields first.
        if (es_tipo(tipo, Tipo::Partes))
            r << CamposTrabajo() << CamposLinea() << "Precio con IVA" << "Importe con IVA" << CamposArticulo();
        else if (es_tipo(tipo, Tipo::Tickets))
            r << CamposLinea() << "Precio Base" << "Importe Base" << CamposArticulo();
        else
            r << CamposLinea() << "Precio con IVA" << "Importe con IVA" << CamposArticulo();
    } else if (banda == 2) {
        r << CamposTotales();
        // Tickets fall outside grupo_ventas, so they get customer fields in the header but not
        // here.
        if (grupo_ventas(tipo) || es_tipo(tipo, Tipo::Partes))
            r << CamposCliente();
    }
    r << TextoFijo << ItemCuadro << ItemCuadroSombreado << ItemLinea;
    return r;
}

} // namespace impresion
