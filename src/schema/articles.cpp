// Articles and what prices them: compositions, barcodes, offers, the discount table, special prices.
#include "schema/grupos.h"

namespace schema {

using namespace db;

namespace {

// Builds the field list in three literal blocks, with two loops between them for the numbered
// fields, so the fields keep one fixed order. "Referencia" carries the unique index: two articles
// cannot share a reference, while descriptions and supplier references may repeat.
TableDef articulos()
{
    std::vector<FieldDef> f = {
        text("Referencia", 13),
        text("Descripcion", 250),
        long_("Familia"),
        long_("Tipo Impuesto", 1),
        long_("Proveedor 1"),
        long_("Proveedor 2"),
        long_("Proveedor 3"),
        text("Referencia Proveedor 1", 13),
        text("Referencia Proveedor 2", 13),
        text("Referencia Proveedor 3", 13),
        dinero("Precio Compra Proveedor 1"),
        dinero("Precio Compra Proveedor 2"),
        dinero("Precio Compra Proveedor 3"),
        // "Material" or "Mano de Obra".
        text("Tipo Articulo", 15, QStringLiteral("Material")),
        boolean("No Actualizar Stock"),
        text("Ubicacion", 40),
        double_("Stock"),
        double_("Stock Inicial"),
        single("Stock Minimo"),
        boolean("No Avisar Stock"),
        double_("Stock Maximo"),
        single("Stock Optimo"),
        single("Minimo Vender"),
        single("Minimo Comprar"),
        text("Descripcion Corta", 25),
        boolean("Preguntar Precio"),
        boolean("Modificar Descripcion"),
    };
    // Both bounds are included: "PVP 1" to "PVP 9".
    for (int n = 1; n <= 9; ++n)
        f.push_back(dinero(QStringLiteral("PVP %1").arg(n)));
    const std::vector<FieldDef> medio = {
        dinero("Precio Medio Compra"),
        dinero("Ultimo Precio Compra"),
        text("Notas", 40),
        boolean("Incluir Observaciones"),
        memo("Observaciones"),
        text("Archivo Imagen", 100),
        long_("Oferta"),
    };
    f.insert(f.end(), medio.begin(), medio.end());
    // One "Beneficio PVP n" for each "PVP n" above, so the two loops must keep the same bounds; a
    // tenth price needs both changed.
    for (int n = 1; n <= 9; ++n)
        f.push_back(single(QStringLiteral("Beneficio PVP %1").arg(n)));
    const std::vector<FieldDef> resto = {
        single("Medida"),
        text("Unidad Medida", 15),
        single("Peso"),
        integer("Tabla Descuento"),
        dateTime("Fecha Alta"),
        dateTime("Fecha Caducidad"),
        long_("Dias Garantia"),
        long_("Unidades Bulto"),
        boolean("Compuesto"),
        // Kept up outside the article window.
        boolean("Articulo Bascula"),
        text("Articulo Descuento", 13),
        text("Talla", 15),
        text("Color", 25),
    };
    f.insert(f.end(), resto.begin(), resto.end());
    return {"Articulos", f,
            {{"ART_REF", {"Referencia"}, true},
             {"ART_DES", {"Descripcion"}},
             // Finds an article by its first supplier's reference.
             {"ART_ZRPRO", {"Referencia Proveedor 1"}}}};
}

// The unique key is the article with its line number. "Referencia" is outside it, so one
// composition may name the same reference on two lines.
TableDef articulos_compuestos()
{
    // The description holds an article's description whole.
    return {"Articulos Compuestos",
            {text("Articulo", 13), long_("Linea"), text("Referencia", 13), text("Descripcion", 250),
             single("Cantidad"), dinero("Precio")},
            {{"ACO_ART", {"Articulo", "Linea"}, true}}};
}

TableDef articulos_codigos_barras()
{
    // A barcode may stand for several articles: the index is not unique. An article's barcodes
    // (its labels) are read by the second.
    return {"Articulos por Codigos de Barras",
            {text("Articulo", 13), text("Codigo Barras", 50)},
            {{"ACB_COD", {"Codigo Barras", "Articulo"}}, {"ACB_ART", {"Articulo", "Codigo Barras"}}}};
}

// The index comes from the shared helper and is named from the prefix "OFE", which no other table
// may use because index names must be unique in the whole file.
TableDef ofertas()
{
    return {"Ofertas",
            {long_("Codigo"), text("Nombre", 40), dinero("Importe"), single("Descuento"), single("Cantidad 1"),
             single("Cantidad 2"), boolean("Validez"), dateTime("Desde"), dateTime("Hasta"),
             integer("Dia Semana"), boolean("Mensaje Oferta"), text("Texto Mensaje", 40)},
            indices_codigo("OFE")};
}

// Pads the number with zeros to two digits: 7 gives "C07" and 42 gives "C42", the discount for
// party class 4 and article class 2. The table definition and its first row both take their column
// names from here, so they cannot drift apart. Meant for 0 to 99; 100 would give three digits.
QString campo_descuento(int i)
{
    return QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
}

TableDef tabla_descuentos()
{
    // One row: C + the party's class digit + the article's class digit.
    std::vector<FieldDef> f;
    for (int i = 0; i < 100; ++i)
        f.push_back(single(campo_descuento(i)));
    return {"Tabla Descuentos", f, {}};
}

// The index serves the lookup by article and customer but is not unique, so the schema itself
// accepts several rows for the same pair.
TableDef precios_venta()
{
    return {"Precios Venta",
            {text("Articulo", 13), long_("Cliente"), dinero("Precio"), single("Descuento")},
            {{"PVE_ART", {"Articulo", "Cliente"}}}};
}

} // namespace

// Appends to the end of t and leaves the tables already there alone. The builders above are
// private to this file, so a new one takes effect only once it is added to this list.
void tablas_articulos(Tablas &t)
{
    t.insert(t.end(), {articulos(), articulos_compuestos(), articulos_codigos_barras(), ofertas(), tabla_descuentos(),
                       precios_venta()});
}

// Writes the single row of "Tabla Descuentos" with its hundred discounts at zero. The table must
// already exist. It has no index to refuse a second row, so this must run once per database.
void filas_articulos(Database &d)
{
    QStringList campos;
    QStringList marcas;
    QVariantList valores;
    // The three lists grow together, so each placeholder, column and value share one position. The
    // bounds must match those in tabla_descuentos.
    for (int i = 0; i < 100; ++i) {
        campos << quoted(campo_descuento(i));
        marcas << QStringLiteral("?");
        valores << 0.0f;
    }
    d.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted("Tabla Descuentos"), campos.join(','), marcas.join(',')),
              valores);
}

} // namespace schema
