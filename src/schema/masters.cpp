// Master and code tables: customers, suppliers, representatives, employees, families, zones,
// tax types, cash registers, payment methods and record notes.
#include "schema/grupos.h"

namespace schema {

using namespace db;

// Describes the master and code tables as data, without opening a database. Small functions return
// blocks of fields or indexes, une joins the blocks in order, and one builder per table turns them
// into a definition. tablas_maestros calls the builders and appends the results to the caller's
// list. Since blocks are shared, changing one changes the field order of each table built from it.
std::vector<FieldDef> domicilio(const QString &sufijo)
{
    // The suffix is glued on as it comes, so the caller supplies the leading space: " Envio" gives
    // "Codigo Postal Envio". Distinct suffixes let one table hold several addresses without
    // repeating a field name; customers have three.
    return {text("Domicilio" + sufijo, 40), long_("Codigo Postal" + sufijo), text("Poblacion" + sufijo, 40),
            text("Provincia" + sufijo, 25), text("Pais" + sufijo, 25)};
}

std::vector<FieldDef> contacto(bool web)
{
    std::vector<FieldDef> f = {text("Telefono 1", 17), text("Telefono 2", 17), text("Fax", 17), text("E-Mail", 50)};
    // "Web" goes in before "NIF", so "NIF" closes the block in both forms: six fields with web,
    // five without.
    if (web)
        f.push_back(text("Web", 50));
    f.push_back(text("NIF", 15));
    return f;
}

std::vector<FieldDef> banco_completo()
{
    // Ten fields: the name, five of address and four of account number.
    return une({{text("Banco", 40)},
                domicilio(" Banco"),
                {text("Entidad", 4), text("Sucursal", 4), text("DC", 2), text("Cuenta", 10)}});
}

FieldDef dinero(const QString &name, const QVariant &def)
{
    // The default passes through untouched; the flag is all that sets this apart from a plain
    // double_ field, so an amount declared with double_ would go unmarked.
    FieldDef f = double_(name, def);
    f.money = true;
    return f;
}

std::vector<FieldDef> persona()
{
    // Twelve fields in all, so whatever a caller adds after this block starts at the thirteenth.
    return une({{long_("Codigo"), text("Nombre", 40)}, domicilio(), contacto(false)});
}

std::vector<IndexDef> indices_codigo(const QString &prefijo, const QString &nombre, const QString &campo)
{
    // The key must stay first in the list. For "CLI", "RAZ", "Razon Social" the result is CLI_COD
    // on "Codigo" and CLI_RAZ on "Razon Social"; campo has to match a field name of the same
    // table.
    return {{prefijo + "_COD", {"Codigo"}, true}, {prefijo + "_" + nombre, {campo}}};
}

std::vector<FieldDef> une(std::initializer_list<std::vector<FieldDef>> bloques)
{
    std::vector<FieldDef> f;
    // Blocks are copied in argument order and an empty one adds nothing. Repeated names are not
    // detected, so callers must keep them distinct.
    for (const std::vector<FieldDef> &b : bloques)
        f.insert(f.end(), b.begin(), b.end());
    return f;
}

namespace {

// The terms customers and suppliers share, in their tables' order: payment method and days, bank,
// carriage and delivery address, seniority, risk and warning.
std::vector<FieldDef> pago_envio()
{
    // Both callers place this block after their own fields and before the trailing ones, so a
    // field added here lands in the middle of both tables, not at their end.
    return une({{long_("Forma de Pago"), integer("Dia Pago 1"), integer("Dia Pago 2")},
                banco_completo(),
                {text("Portes", 1, QStringLiteral("D"))},
                domicilio(" Envio"),
                {dateTime("Antiguedad"), dinero("Riesgo"), text("Aviso", 40)}});
}

// Code, name and notes: the shape of the small code tables.
TableDef tabla_codigo_nombre(const QString &nombre, const QString &prefijo)
{
    return {nombre,
            {long_("Codigo"), text("Nombre", 40), memo("Observaciones")},
            indices_codigo(prefijo)};
}

TableDef clientes()
{
    // This table has no "Nombre", hence the explicit "RAZ" and "Razon Social" in the index call;
    // the defaults would index a field that does not exist here.
    return {"Clientes",
            une({{long_("Codigo"), text("Razon Social", 40), text("Titular", 40)},
                 domicilio(),
                 contacto(true),
                 {
                     long_("Zona"),
                     text("Persona Contacto", 40),
                     text("Telefono Contacto", 17),
                     long_("Representante"),
                     text("Archivo Imagen", 100),
                     memo("Observaciones"),
                     integer("Tarifa", 1),
                     integer("Tabla Descuento"),
                     single("Descuento PP"),
                     text("Impuestos", 1, QStringLiteral("I")),
                     integer("Copias", 1),
                 },
                 pago_envio(),
                 {
                     // Fields older files receive at company opening, in the order they are appended there.
                     boolean("Publicidad"),
                     text("IBAN", 4, QString()),
                     text("BIC", 11, QString()),
                     dateTime("FechaFirma"),
                 }}),
            indices_codigo("CLI", "RAZ", "Razon Social")};
}

TableDef proveedores()
{
    // The middle block is written out because it differs from the customers' one: it has "Codigo
    // Cliente" but no zone, representative, price tariff or copies.
    return {"Proveedores",
            une({{long_("Codigo"), text("Razon Social", 40), text("Tipo Proveedor", 40), text("Titular", 40)},
                 domicilio(),
                 contacto(true),
                 {
                     text("Codigo Cliente", 12),
                     text("Persona Contacto", 40),
                     text("Telefono Contacto", 17),
                     text("Archivo Imagen", 100),
                     memo("Observaciones"),
                     integer("Tabla Descuento"),
                     single("Descuento PP"),
                     text("Impuestos", 1, QStringLiteral("I")),
                 },
                 pago_envio(),
                 {text("IBAN", 4, QString())}}),
            indices_codigo("PRO", "RAZ", "Razon Social")};
}

TableDef representantes()
{
    return {"Representantes",
            une({persona(),
                 {
                     single("Comision"),
                     // "Total" or "Base Imponible".
                     text("Aplicar Comision", 15, QStringLiteral("Total")),
                     dateTime("Antiguedad"),
                     text("Archivo Imagen", 100),
                     // The bank without its province and country.
                     text("Banco", 40),
                     text("Domicilio Banco", 40),
                     long_("Codigo Postal Banco"),
                     text("Poblacion Banco", 40),
                     text("Entidad", 4),
                     text("Sucursal", 4),
                     text("DC", 2),
                     text("Cuenta", 10),
                     memo("Observaciones"),
                     text("IBAN", 4, QString()),
                 }}),
            indices_codigo("REP")};
}

TableDef empleados()
{
    return {"Empleados",
            une({persona(),
                 {
                     dateTime("Antiguedad"),
                     text("Archivo Imagen", 100),
                     dinero("Precio Hora"),
                     text("Afiliacion", 15),
                     text("Registro", 25),
                 },
                 banco_completo(),
                 {memo("Observaciones"), text("IBAN", 4, QString())}}),
            indices_codigo("EMP")};
}

TableDef tipos_impuestos()
{
    return {"Tipos de Impuestos",
            {long_("Codigo"), text("Nombre", 40), single("IVA"), single("Recargo"), memo("Observaciones")},
            indices_codigo("TDI")};
}

TableDef cajas()
{
    return {"Cajas",
            {long_("Codigo"), text("Nombre", 40), dinero("Saldo Inicial"), text("Ubicacion", 40),
             memo("Observaciones")},
            indices_codigo("CAJ")};
}

TableDef formas_pago()
{
    // Field 2k+1 is the days and field 2k+2 the percentage of instalment k.
    std::vector<FieldDef> f = {long_("Codigo"), integer("Numero Pagos"), text("Nombre", 40)};
    // Three fields come before the loop, so counting from 0, instalment 1 takes positions 3 and 4
    // and instalment 12 takes 25 and 26, 27 fields in total. Another fixed field ahead of the
    // loop, or days and percentage swapped, would break that arithmetic.
    for (int k = 1; k <= 12; ++k) {
        f.push_back(integer(QStringLiteral("Dias Pago %1").arg(k)));
        f.push_back(single(QStringLiteral("Porcentaje Pago %1").arg(k)));
    }
    return {"Formas de Pago", f, indices_codigo("FDP")};
}

TableDef anotaciones()
{
    // Notes are read by owner and listed by line.
    return {"Anotaciones",
            {text("Fichero", 20), text("Codigo", 20), long_("Linea"), text("Fecha", 20),
             text("Descripcion", 255)},
            {{"ANO_FCL", {"Fichero", "Codigo", "Linea"}}}};
}

} // namespace

void tablas_maestros(Tablas &t)
{
    // Appends ten definitions after whatever the list already holds. "Familias" and "Zonas" share
    // one builder and differ just in table name and index prefix.
    t.insert(t.end(), {clientes(), proveedores(), representantes(), empleados(), tabla_codigo_nombre("Familias", "FAM"),
                       tabla_codigo_nombre("Zonas", "ZON"), tipos_impuestos(), cajas(), formas_pago(), anotaciones()});
}

} // namespace schema
