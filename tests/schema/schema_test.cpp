// The structure of a company made from the template, table by table, and the rows it starts with.
#include "schema/schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A company file copied from a template written in a fresh folder.
class Empresa : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so every test gets its own folder and its own
    // 01.MDB and may insert rows without disturbing the others.
    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once, and googletest then skips the test body but
        // still calls TearDown.
        ASSERT_TRUE(carpeta.isValid());
        schema::crea_empresa_desde_modelo(carpeta.path(), "01.MDB");
        d = db::Database::open(carpeta.filePath("01.MDB"));
    }
    void TearDown() override
    {
        // The pointer is still null when SetUp stopped before the open, because TearDown runs even
        // after a failed SetUp.
        if (d)
            d->close();
    }
    // Declared before the database pointer on purpose to keep: members are destroyed in reverse
    // order, so the pointer is released before this object deletes the folder with the file in it.
    QTemporaryDir carpeta;
    std::shared_ptr<db::Database> d;
};

// Type codes: L Long, I Integer, B Byte, S Single, D Double, C Currency, Tn Text(n), M Memo,
// F Date/Time, Y Yes/No, A Counter.
QString codigo_tipo(const db::FieldDef &f)
{
    // There is no default case; a type not listed falls out of the switch to the "?" below. Only
    // Text adds its size, so a text field of size 40 becomes "T40" while a Memo is just "M".
    switch (f.type) {
    case db::FieldType::Byte: return "B";
    case db::FieldType::Integer: return "I";
    case db::FieldType::Long: return "L";
    case db::FieldType::Single: return "S";
    case db::FieldType::Double: return "D";
    case db::FieldType::Currency: return "C";
    case db::FieldType::Text: return QStringLiteral("T%1").arg(f.size);
    case db::FieldType::Memo: return "M";
    case db::FieldType::DateTime: return "F";
    case db::FieldType::Boolean: return "Y";
    case db::FieldType::Counter: return "A";
    }
    // No expected list contains "?", so a field of an unlisted type shows up as a mismatch in the
    // comparison.
    return "?";
}

// "Name type" pairs joined by "|"; the type is what follows the last blank.
QStringList campos(const std::vector<db::FieldDef> &fields)
{
    // Keeps the order of the fields it is given, since the callers compare order as well. Names
    // may hold blanks themselves, as in "Razon Social T40"; the codes hold none, which keeps the
    // pair readable.
    QStringList r;
    for (const auto &f : fields)
        r << f.name + ' ' + codigo_tipo(f);
    return r;
}

// Builds one entry per number, both ends included, by putting the number in the %1 of the
// template: "PVP %1 D" from 1 to 9 gives "PVP 1 D" up to "PVP 9 D". A start above the end gives an
// empty list.
QStringList repite(const char *plantilla, int desde, int hasta)
{
    QStringList r;
    for (int k = desde; k <= hasta; ++k)
        r << QString::fromUtf8(plantilla).arg(k);
    return r;
}

// Ten fields that several tables hold as one unbroken run. The text has no "|" at either end, so
// the list it is inserted into must supply both. Representantes spells out its own bank fields
// because it lacks the province and country ones.
const char *const banco_completo = "Banco T40|Domicilio Banco T40|Codigo Postal Banco L|Poblacion Banco T40|"
                                   "Provincia Banco T25|Pais Banco T25|Entidad T4|Sucursal T4|DC T2|Cuenta T10";

// Field list shared by the six receipt and payment tables, which differ only in three names, all
// of type Long: the key in first place, the other party in sixth and the linked document in
// eleventh. A change here alters what is expected of all six.
QString recibo(const char *clave, const char *parte, const char *enlace)
{
    return QStringLiteral("%1 L|Vencimiento F|Moneda I|Importe D|Maquina T15|%2 L|Caja L|Fecha Libramiento F|"
                          "Estado T10|Lugar Libramiento T40|%3 L|Orden I|Descripcion T40|Clausulas T40|%4|"
                          "Observaciones M|IBAN T4")
        .arg(clave, parte, enlace, banco_completo);
}

// Filled by position with braces, so reordering these members means reordering every row of the
// expected list.
struct Tabla {
    QString nombre;
    QString campos;        // in column order
    QString indice;        // name of the first index (empty: the table has none)
    QString claves;        // its fields, "|"-separated
    // Read only when the table has an index; in a row with an empty index name the value has no
    // effect.
    bool unico;
};

// The reference that the database is compared with, written out by hand instead of taken from the
// schema code, so that a change there does not silently change the expectation too.
std::vector<Tabla> esperadas()
{
    // The nine prices are Double and the nine margins below are Single; in Articulos they stand in
    // two separate runs.
    const QString pvp = repite("PVP %1 D", 1, 9).join('|');
    const QString beneficios = repite("Beneficio PVP %1 S", 1, 9).join('|');
    QStringList plazos;
    // Days and percentage alternate, "Dias Pago 1 I|Porcentaje Pago 1 S|Dias Pago 2 I" and so on
    // for 24 fields. The order matters, and two separate runs from repite would not match it.
    for (int k = 1; k <= 12; ++k)
        plazos << QStringLiteral("Dias Pago %1 I").arg(k) << QStringLiteral("Porcentaje Pago %1 S").arg(k);
    QStringList descuentos;
    // The number is padded with zeros to two digits, so 7 gives "C07 S" and the hundred columns
    // run from C00 to C99.
    for (int i = 0; i < 100; ++i)
        descuentos << QStringLiteral("C%1 S").arg(i, 2, 10, QLatin1Char('0'));

    // Order counts in both lists of a row. The barcode table, for example, has its columns as
    // Articulo then Codigo Barras, but its index keys as "Codigo Barras|Articulo". For BIC and SMS
    // the first index is the primary key.
    return {
        {"Clientes",
         QStringLiteral("Codigo L|Razon Social T40|Titular T40|Domicilio T40|Codigo Postal L|Poblacion T40|"
                        "Provincia T25|Pais T25|Telefono 1 T17|Telefono 2 T17|Fax T17|E-Mail T50|Web T50|NIF T15|"
                        "Zona L|Persona Contacto T40|Telefono Contacto T17|Representante L|Archivo Imagen T100|"
                        "Observaciones M|Tarifa I|Tabla Descuento I|Descuento PP S|Impuestos T1|Copias I|"
                        "Forma de Pago L|Dia Pago 1 I|Dia Pago 2 I|%1|Portes T1|Domicilio Envio T40|"
                        "Codigo Postal Envio L|Poblacion Envio T40|Provincia Envio T25|Pais Envio T25|"
                        "Antiguedad F|Riesgo D|Aviso T40|Publicidad Y|IBAN T4|BIC T11|FechaFirma F")
             .arg(banco_completo),
         "CLI_COD", "Codigo", true},
        {"Proveedores",
         QStringLiteral("Codigo L|Razon Social T40|Tipo Proveedor T40|Titular T40|Domicilio T40|Codigo Postal L|"
                        "Poblacion T40|Provincia T25|Pais T25|Telefono 1 T17|Telefono 2 T17|Fax T17|E-Mail T50|"
                        "Web T50|NIF T15|Codigo Cliente T12|Persona Contacto T40|Telefono Contacto T17|"
                        "Archivo Imagen T100|Observaciones M|Tabla Descuento I|Descuento PP S|Impuestos T1|"
                        "Forma de Pago L|Dia Pago 1 I|Dia Pago 2 I|%1|Portes T1|Domicilio Envio T40|"
                        "Codigo Postal Envio L|Poblacion Envio T40|Provincia Envio T25|Pais Envio T25|"
                        "Antiguedad F|Riesgo D|Aviso T40|IBAN T4")
             .arg(banco_completo),
         "PRO_COD", "Codigo", true},
        {"Representantes",
         "Codigo L|Nombre T40|Domicilio T40|Codigo Postal L|Poblacion T40|Provincia T25|Pais T25|Telefono 1 T17|"
         "Telefono 2 T17|Fax T17|E-Mail T50|NIF T15|Comision S|Aplicar Comision T15|Antiguedad F|"
         "Archivo Imagen T100|Banco T40|Domicilio Banco T40|Codigo Postal Banco L|Poblacion Banco T40|Entidad T4|"
         "Sucursal T4|DC T2|Cuenta T10|Observaciones M|IBAN T4",
         "REP_COD", "Codigo", true},
        {"Empleados",
         QStringLiteral("Codigo L|Nombre T40|Domicilio T40|Codigo Postal L|Poblacion T40|Provincia T25|Pais T25|"
                        "Telefono 1 T17|Telefono 2 T17|Fax T17|E-Mail T50|NIF T15|Antiguedad F|Archivo Imagen T100|"
                        "Precio Hora D|Afiliacion T15|Registro T25|%1|Observaciones M|IBAN T4")
             .arg(banco_completo),
         "EMP_COD", "Codigo", true},
        {"Familias", "Codigo L|Nombre T40|Observaciones M", "FAM_COD", "Codigo", true},
        {"Zonas", "Codigo L|Nombre T40|Observaciones M", "ZON_COD", "Codigo", true},
        {"Tipos de Impuestos", "Codigo L|Nombre T40|IVA S|Recargo S|Observaciones M", "TDI_COD", "Codigo", true},
        {"Cajas", "Codigo L|Nombre T40|Saldo Inicial D|Ubicacion T40|Observaciones M", "CAJ_COD", "Codigo", true},
        {"Formas de Pago", "Codigo L|Numero Pagos I|Nombre T40|" + plazos.join('|'), "FDP_COD", "Codigo", true},
        {"Anotaciones", "Fichero T20|Codigo T20|Linea L|Fecha T20|Descripcion T255", "ANO_FCL",
         "Fichero|Codigo|Linea", false},
        {"Articulos",
         "Referencia T13|Descripcion T250|Familia L|Tipo Impuesto L|Proveedor 1 L|Proveedor 2 L|Proveedor 3 L|"
         "Referencia Proveedor 1 T13|Referencia Proveedor 2 T13|Referencia Proveedor 3 T13|"
         "Precio Compra Proveedor 1 D|Precio Compra Proveedor 2 D|Precio Compra Proveedor 3 D|Tipo Articulo T15|"
         "No Actualizar Stock Y|Ubicacion T40|Stock D|Stock Inicial D|Stock Minimo S|No Avisar Stock Y|"
         "Stock Maximo D|Stock Optimo S|Minimo Vender S|Minimo Comprar S|Descripcion Corta T25|Preguntar Precio Y|"
         "Modificar Descripcion Y|" + pvp + "|Precio Medio Compra D|Ultimo Precio Compra D|Notas T40|"
         "Incluir Observaciones Y|Observaciones M|Archivo Imagen T100|Oferta L|" + beneficios + "|Medida S|"
         "Unidad Medida T15|Peso S|Tabla Descuento I|Fecha Alta F|Fecha Caducidad F|Dias Garantia L|"
         "Unidades Bulto L|Compuesto Y|Articulo Bascula Y|Articulo Descuento T13|Talla T15|Color T25",
         "ART_REF", "Referencia", true},
        {"Articulos Compuestos", "Articulo T13|Linea L|Referencia T13|Descripcion T250|Cantidad S|Precio D",
         "ACO_ART", "Articulo|Linea", true},
        {"Articulos por Codigos de Barras", "Articulo T13|Codigo Barras T50", "ACB_COD", "Codigo Barras|Articulo",
         false},
        {"Ofertas",
         "Codigo L|Nombre T40|Importe D|Descuento S|Cantidad 1 S|Cantidad 2 S|Validez Y|Desde F|Hasta F|"
         "Dia Semana I|Mensaje Oferta Y|Texto Mensaje T40",
         "OFE_COD", "Codigo", true},
        {"Tabla Descuentos", descuentos.join('|'), "", "", false},
        {"Precios Venta", "Articulo T13|Cliente L|Precio D|Descuento S", "PVE_ART", "Articulo|Cliente", false},
        {"Maquinas",
         "Codigo T15|Tipo Maquina L|Marca T30|Modelo T50|Color T25|Cliente L|Numero Serie T50|Fecha Compra F|"
         "Numero Chasis T50|Fecha Fabricacion F|Numero Serie 2 T50|Numero Serie 3 T50|Empleado L|"
         "Numero Garantia T50|Fecha Inicio Garantia F|Fecha Fin Garantia F|Numero Contrato T50|"
         "Fecha Inicio Contrato F|Fecha Fin Contrato F|Archivo Imagen T100|Observaciones M",
         "MAQ_COD", "Codigo", true},
        {"Tipos de Maquinas", "Codigo L|Nombre T40|Observaciones M", "TDM_COD", "Codigo", true},
        {"Datos Empresa",
         "Codigo L|Nombre T40|Razon Social T40|Año L|Actividad T40|Domicilio T40|Codigo Postal L|Poblacion T40|"
         "Provincia T25|Pais T25|Telefono 1 T17|Telefono 2 T17|Fax T17|E-Mail T50|Web T50|NIF T15|Afiliacion T15|"
         "Registro Mercantil T80|Observaciones M|Decimales Pesetas B|Decimales Euros B|Decimales Cantidades B|"
         "Decimales Descuento B|Moneda Principal I|Dual Y|Avisar Riesgo Y|Actualizar PVP Y|Contraseña T128|"
         "Tickets Rapidos Y|Cliente Tickets L|Cliente Tarjeta L|Caja Recibos L|Caja Pagos L|Estado T10|"
         "Archivo Imagen T100",
         "", "", false},
        {"Formatos Impresion Documentos",
         "Codigo L|Descripcion T40|Fichero T30|Ancho S|Alto S|Alto Cabecera S|Alto Pie S|Archivo Imagen T100|"
         "Horizontal Imagen S|Vertical Imagen S|Pagina Predeterminada Y|Ticket Y|Detalle Y|Longitud Descripcion L|"
         "Sin Cabecera Y",
         "FID_COD", "Codigo", true},
        {"Campos Impresion Documentos",
         "Codigo L|Ubicacion T10|Linea L|Campo T25|Texto T40|Horizontal S|Vertical S|Alineacion T10|Fuente T25|"
         "Tamaño B|Negrita Y|Cursiva Y|Subrayado Y|FinHorizontal S|FinVertical S|Color T20",
         "CID_COD", "Codigo|Ubicacion|Linea", true},
        {"BIC", "NRBE T4|Bic T11|Nombre T40", "NRBE", "NRBE", true},
        {"Recibos de Clientes", recibo("Numero Recibo", "Cliente", "Factura"), "RDC_NUM", "Numero Recibo", true},
        {"Cobros de Notas de Venta", recibo("Numero Cobro", "Cliente", "Factura"), "CNV_NUM", "Numero Cobro", true},
        {"Pagos a Proveedores", recibo("Numero Pago", "Proveedor", "Factura"), "PAP_NUM", "Numero Pago", true},
        {"Pagos de Notas de Compra", recibo("Numero Pago", "Proveedor", "Factura"), "PNC_NUM", "Numero Pago", true},
        {"Pagos a Representantes", recibo("Numero Pago", "Representante", "Factura"), "PAR_NUM", "Numero Pago",
         true},
        {"Pagos a Empleados", recibo("Numero Pago", "Empleado", "Parte Trabajo"), "PAE_NUM", "Numero Pago", true},
        {"Ingresos",
         "Numero Ingreso L|Fecha F|Moneda I|Importe D|Maquina T15|Caja L|Causante T40|Descripcion T40|Observaciones M",
         "ING_NUM", "Numero Ingreso", true},
        {"Gastos",
         "Numero Gasto L|Fecha F|Moneda I|Importe D|Maquina T15|Caja L|Causante T40|Descripcion T40|Observaciones M",
         "GAS_NUM", "Numero Gasto", true},
        {"SMS", "Id A|Texto M", "Id", "Id", true},
    };
}

// Returns void because the ASSERT macros need it. A fatal failure leaves only this function, so a
// caller looping over tables still goes on to the next one.
void comprueba(db::Database &d, const Tabla &t)
{
    // Adds the table name to every failure reported until the function returns; without it the
    // messages would not tell which table was wrong.
    SCOPED_TRACE(t.nombre.toStdString());
    ASSERT_TRUE(d.hasTable(t.nombre));
    // One comparison of the joined text covers the number, order, names, types and text sizes of
    // the fields. The conversion to std::string lets googletest print both sides as readable text.
    EXPECT_EQ(campos(d.fields(t.nombre)).join('|').toStdString(), t.campos.toStdString());
    const auto indices = d.indexes(t.nombre);
    // Such a table must have no index at all, and the return keeps the code below from reading a
    // first element that does not exist.
    if (t.indice.isEmpty()) {
        EXPECT_TRUE(indices.empty());
        return;
    }
    ASSERT_FALSE(indices.empty());
    // Only the first index is compared here, so the order in which indexes are listed matters;
    // further ones are covered by the tests that follow.
    EXPECT_EQ(indices[0].name.toStdString(), t.indice.toStdString());
    EXPECT_EQ(indices[0].fields.join('|').toStdString(), t.claves.toStdString());
    EXPECT_EQ(indices[0].unique, t.unico);
}

TEST_F(Empresa, EveryTableHasItsFieldsAndKey)
{
    // Looks up the listed tables only: an additional table in the company file would not be
    // noticed by this test.
    for (const Tabla &t : esperadas())
        comprueba(*d, t);
}

TEST_F(Empresa, SecondIndexes)
{
    struct Caso { const char *tabla; const char *indice; const char *campos; };
    // A selection, not the full set: tables left out of this list may have a second index that is
    // not checked here.
    const Caso casos[] = {
        {"Clientes", "CLI_RAZ", "Razon Social"},
        {"Proveedores", "PRO_RAZ", "Razon Social"},
        {"Representantes", "REP_NOM", "Nombre"},
        {"Empleados", "EMP_NOM", "Nombre"},
        {"Articulos", "ART_DES", "Descripcion"},
        {"Maquinas", "MAQ_CLI", "Cliente"},
        {"Formas de Pago", "FDP_NOM", "Nombre"},
        {"Formatos Impresion Documentos", "FID_DES", "Descripcion"},
        {"Recibos de Clientes", "RDC_VEN", "Vencimiento"},
        {"Pagos a Empleados", "PAE_VEN", "Vencimiento"},
        {"Gastos", "GAS_FEC", "Fecha"},
    };
    for (const auto &c : casos) {
        const auto indices = d->indexes(c.tabla);
        // At least two, not exactly two, because a table may have more: Articulos also has
        // ART_ZRPRO, sought in the next test. The check also protects the access to the second
        // element, and a failure ends the whole test, not just this table.
        ASSERT_GE(indices.size(), 2u) << c.tabla;
        EXPECT_EQ(indices[1].name.toStdString(), c.indice) << c.tabla;
        EXPECT_EQ(indices[1].fields.join('|').toStdString(), c.campos) << c.tabla;
        // Names, descriptions and dates may repeat between rows, so these indexes must accept
        // duplicates.
        EXPECT_FALSE(indices[1].unique) << c.tabla;
    }
}

TEST_F(Empresa, SupplierReferenceIndexIsSoughtByName)
{
    // The two references differ on purpose of the check: a seek that still used the index on
    // Referencia would look for "ZR-77" there and find nothing.
    d->execute("INSERT INTO \"Articulos\" (\"Referencia\", \"Referencia Proveedor 1\") VALUES (?, ?)",
               {"A1", "ZR-77"});
    auto rs = d->openTable("Articulos");
    // Must come before the seek, which looks for its key in the index selected at that moment.
    rs->setIndex("ART_ZRPRO");
    ASSERT_TRUE(rs->seek("=", {"ZR-77"}));
    EXPECT_EQ(rs->value("Referencia").toString(), "A1");
}

TEST_F(Empresa, UpgradeFieldsAreInPlaceAtTheEnd)
{
    // Where the company opening appends them to older files.
    struct Caso { const char *tabla; const char *campo; int desde_el_final; };
    // The last number counts from the end, 1 being the last field. With the 51 fields of Clientes,
    // 4 is position 47 counting from zero, and 1 is position 50.
    const Caso casos[] = {
        {"Clientes", "Publicidad", 4},
        {"Clientes", "IBAN", 3},
        {"Clientes", "BIC", 2},
        {"Clientes", "FechaFirma", 1},
        {"Proveedores", "IBAN", 1},
        {"Representantes", "IBAN", 1},
        {"Empleados", "IBAN", 1},
        {"Recibos de Clientes", "IBAN", 1},
        {"Cobros de Notas de Venta", "IBAN", 1},
        {"Pagos a Empleados", "IBAN", 1},
        {"Pagos a Proveedores", "IBAN", 1},
        {"Pagos a Representantes", "IBAN", 1},
        {"Pagos de Notas de Compra", "IBAN", 1},
    };
    for (const auto &c : casos) {
        const auto f = d->fields(c.tabla);
        // The size is unsigned, so without this check a table with too few fields would make the
        // subtraction below wrap round to a huge position.
        ASSERT_GE(f.size(), size_t(c.desde_el_final)) << c.tabla;
        EXPECT_EQ(f[f.size() - c.desde_el_final].name.toStdString(), c.campo) << c.tabla;
    }
    EXPECT_EQ(d->fields("Clientes").size(), 51u);

    // The new fields take the empty text, as the upgrade defines them.
    d->execute("INSERT INTO \"Clientes\" (\"Codigo\") VALUES (1)");
    EXPECT_EQ(d->scalar("SELECT \"IBAN\" FROM \"Clientes\"").toString(), "");
    EXPECT_EQ(d->scalar("SELECT \"BIC\" FROM \"Clientes\"").toString(), "");

    // The upgrades' existence checks match names exactly.
    EXPECT_TRUE(d->tables().contains("SMS"));
    EXPECT_TRUE(d->tables().contains("BIC"));
    const auto sms = d->indexes("SMS");
    // The primary key must be the only index, and the fatal check protects the read of the first
    // element.
    ASSERT_EQ(sms.size(), 1u);
    EXPECT_TRUE(sms[0].primary);
    const auto bic = d->indexes("BIC");
    ASSERT_EQ(bic.size(), 1u);
    EXPECT_TRUE(bic[0].primary);
}

TEST_F(Empresa, BankDirectoryHasTheBuiltInBanksInOrder)
{
    EXPECT_EQ(d->scalar("SELECT COUNT(*) FROM \"BIC\"").toLongLong(), 97);
    // SQL promises no row order without ORDER BY; by rowid, the first, eighth and last rows
    // checked below are well defined.
    auto s = d->openSnapshot("SELECT \"NRBE\", \"Bic\", \"Nombre\" FROM \"BIC\" ORDER BY rowid");
    s->moveFirst();
    EXPECT_EQ(s->value("NRBE").toString(), "0156");
    EXPECT_EQ(s->value("Bic").toString(), "ABNAESMMXXX");
    // The leading blank and the cut last word belong to the expected data. The text is exactly 40
    // characters long, the full size of Nombre, so trimming it would make this fail.
    EXPECT_EQ(s->value("Nombre").toString(), " THE ROYAL BANK OF SCOTLAND PLC, SUCURSA");
    // Seven rows on from the first, which is the eighth bank.
    s->move(7);
    EXPECT_EQ(s->value("Nombre").toString(), QString::fromUtf8("BANCO BPI, S.A., SUCURSAL EN ESPAÑA "));
    s->moveLast();
    EXPECT_EQ(s->value("NRBE").toString(), "3056");
    EXPECT_EQ(s->value("Bic").toString(), "BCOEESMM056");
    EXPECT_EQ(s->value("Nombre").toString(), "CAJA RURAL DE ALBACETE, SOCIEDAD COO");
    // Codes and BICs are unique.
    EXPECT_EQ(d->scalar("SELECT COUNT(DISTINCT \"Bic\") FROM \"BIC\"").toLongLong(), 97);
}

TEST_F(Empresa, StartingRows)
{
    EXPECT_EQ(d->scalar("SELECT COUNT(*) FROM \"Tabla Descuentos\"").toLongLong(), 1);
    auto rs = d->openTable("Tabla Descuentos");
    rs->moveFirst();
    ASSERT_FALSE(rs->eof());
    // The first, one middle and the last of the hundred columns stand for the whole row.
    for (const char *campo : {"C00", "C37", "C99"}) {
        // Needed beside the comparison with zero, since a null value also converts to 0.
        EXPECT_FALSE(rs->value(campo).isNull()) << campo;
        EXPECT_EQ(rs->value(campo).toFloat(), 0.0f) << campo;
    }
    // The company record is added by the creation, not by the template.
    EXPECT_EQ(d->scalar("SELECT COUNT(*) FROM \"Datos Empresa\"").toLongLong(), 0);
    // Every other table starts empty.
    for (const auto &t : schema::tablas_empresa()) {
        if (t.name == "Tabla Descuentos" || t.name == "BIC")
            continue;
        // Many table names contain blanks, so the name has to be quoted in the SQL.
        EXPECT_EQ(d->scalar("SELECT COUNT(*) FROM " + db::quoted(t.name)).toLongLong(), 0)
            << t.name.toStdString();
    }
}

TEST_F(Empresa, ValuesRoundTripInTheirTypes)
{
    // Far longer than the 255 characters of the largest text field in the lists above, and made of
    // a non-ASCII letter, so both cutting and a wrong encoding would show in the comparison.
    const QString largo = QString(3000, QChar(u'ñ'));
    const QDateTime firma(QDate(2024, 2, 29), QTime(0, 0));
    {
        // The block ends the life of this recordset before another is opened, so the checks below
        // read through a new object and not the one that was written to.
        auto rs = d->openTable("Clientes");
        rs->addNew();
        rs->setValue("Codigo", 7);
        rs->setValue("Descuento PP", 2.1);
        rs->setValue("Publicidad", true);
        rs->setValue("FechaFirma", firma);
        rs->setValue("Observaciones", largo);
        rs->update();
    }
    auto rs = d->openTable("Clientes");
    // No index is chosen first, so this relies on a newly opened recordset seeking by Codigo.
    ASSERT_TRUE(rs->seek("=", {7}));
    // Compared as a float because the field is Single: the double 2.1 and the float 2.1f are
    // different numbers, and a comparison as doubles could fail on the rounding.
    EXPECT_EQ(rs->value("Descuento PP").toFloat(), 2.1f);
    EXPECT_EQ(rs->value("Publicidad").toBool(), true);
    EXPECT_EQ(rs->value("FechaFirma").toDateTime(), firma);
    EXPECT_EQ(rs->value("Observaciones").toString(), largo);
    // Fields left unset take the defaults a new customer starts with.
    EXPECT_EQ(rs->value("Tarifa").toInt(), 1);
    EXPECT_EQ(rs->value("Copias").toInt(), 1);
    EXPECT_EQ(rs->value("Impuestos").toString(), "I");
    EXPECT_EQ(rs->value("Portes").toString(), "D");
    // An unset date is tested with the database layer's own notion of an empty date, not with
    // isNull.
    EXPECT_TRUE(db::isEmptyDate(rs->value("Antiguedad")));
}

// Does without the Empresa fixture because it must watch the template being created in an empty
// folder.
TEST(Modelo, WrittenOnceUnderItsNameAndCopied)
{
    QTemporaryDir carpeta;
    const QString modelo = schema::asegura_modelo(carpeta.path());
    EXPECT_EQ(modelo, carpeta.filePath("MODELO.MDB"));
    // Nothing but the template is left in the folder.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{"MODELO.MDB"});

    // A second call keeps the file that is there.
    {
        auto d = db::Database::open(modelo);
        // This row marks the file. If the second call wrote the template again, the row would be
        // gone and the look-up in the copied company at the end would fail.
        d->execute("INSERT INTO \"Zonas\" (\"Codigo\", \"Nombre\") VALUES (5, 'Norte')");
        // Closed before the file is used again, so the later copy is taken with no connection from
        // this test open on it.
        d->close();
    }
    // Shows only that the path is the same; that the contents were kept is proved by the "Norte"
    // row further down.
    EXPECT_EQ(schema::asegura_modelo(carpeta.path()), modelo);

    // A company starts as a copy of it, template rows included.
    schema::crea_empresa_desde_modelo(carpeta.path(), "02.MDB");
    auto d = db::Database::open(carpeta.filePath("02.MDB"));
    EXPECT_EQ(d->scalar("SELECT \"Nombre\" FROM \"Zonas\" WHERE \"Codigo\" = 5").toString(), "Norte");
    d->close();
}

TEST(Modelo, ExistingCompanyIsNotOverwritten)
{
    QTemporaryDir carpeta;
    QFile f(carpeta.filePath("03.MDB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Five bytes that are not a database, enough to tell whether the file was replaced or altered.
    f.write("datos");
    // Closing writes out the buffered bytes before the creation is tried, and lets the same object
    // be reopened for reading later.
    f.close();
    try {
        schema::crea_empresa_desde_modelo(carpeta.path(), "03.MDB");
        // Reached only when the call above returns without throwing. A try block is used instead
        // of EXPECT_THROW because the message is checked too.
        FAIL() << "an existing file was accepted";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.text().contains("ya existe")) << e.text().toStdString();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The refusal must come before anything is written: an error thrown after emptying the file
    // would pass the check above but fail here.
    EXPECT_EQ(f.readAll(), QByteArray("datos"));
}

TEST(Modelo, FailedWriteLeavesNoFile)
{
    QTemporaryDir carpeta;
    // The parent folder "no" does not exist either, so there is nowhere to write the template.
    const QString falta = carpeta.filePath("no/existe");
    EXPECT_THROW(schema::asegura_modelo(falta), db::Error);
    // Folders are listed as well as files, so a call that created "no" before failing would also
    // be caught.
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(Agenda, FileHasItsTwoTables)
{
    QTemporaryDir carpeta;
    const QString agenda = schema::asegura_agenda(carpeta.path());
    EXPECT_EQ(agenda, carpeta.filePath("AGENDA.MDB"));
    auto d = db::Database::open(agenda);
    // The braces build a Tabla in place, so the diary file goes through the same comparison as the
    // company tables. A date and line may repeat here, while Telefonos requires its letter and
    // line to be unique.
    comprueba(*d, {"Agenda", "Fecha F|Linea I|Hora T5|Texto T255", "AGE_FEC", "Fecha|Linea", false});
    comprueba(*d, {"Telefonos", "Letra T2|Linea I|Nombre T40|Telefono T10|Correo T40", "TEL_LET", "Letra|Linea",
                   true});
    // Compares the complete list, so an additional table or a different order fails, unlike the
    // check of the company file.
    EXPECT_EQ(d->tables(), (QStringList{"Agenda", "Telefonos"}));
    d->close();
}

} // namespace
