// Document tables of a new company file: every field in order with its type and size, the key,
// and what the key and the defaults let the writers do.
#include "platform/db/database.h"
#include "schema/schema.h"
#include "schema/tipos_documento.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using db::FieldType;

// One expected field. The size counts in the comparison only for Text, because describe() leaves
// it out for the other types.
struct Campo {
    QString nombre;
    FieldType tipo;
    int tamano = 0;   // Text only
};

Campo L(const char *n) { return {n, FieldType::Long}; }
Campo I(const char *n) { return {n, FieldType::Integer}; }
Campo S(const char *n) { return {n, FieldType::Single}; }
Campo D(const char *n) { return {n, FieldType::DateTime}; }
Campo R(const char *n) { return {n, FieldType::Double}; }
Campo B(const char *n) { return {n, FieldType::Boolean}; }
Campo M(const char *n) { return {n, FieldType::Memo}; }
// The one builder that takes a size, which must equal the size the database reports.
Campo T(const char *n, int tamano) { return {n, FieldType::Text, tamano}; }

// What is expected of one table. The order matters in both lists: fields are compared by position,
// and the key fields in the order of the index.
struct Tabla {
    QString nombre;
    std::vector<Campo> campos;
    QStringList clave;   // fields of the first index
};

// Appends the fields of b after those of a. The first list is taken by value, so the shared
// constant lists stay unchanged when a table adds its own last fields.
std::vector<Campo> operator+(std::vector<Campo> a, const std::vector<Campo> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Quotes, pro-formas, orders and delivery notes.
const std::vector<Campo> cabeceraVenta = {
    L("Numero"), D("Fecha"), I("Moneda"), T("Maquina", 15), L("Cliente"),
    T("Persona Contacto", 50), D("Fecha Aviso"), B("Garantia"), M("Observaciones"),
    L("Representante"), S("Comision"), T("Aplicar Comision", 20), L("Forma de Pago"),
    D("Fecha Caducidad"), T("Realizado por", 40), B("Facturado"), T("Documento", 50),
    T("Razon Social", 40), T("Domicilio", 40), L("Codigo Postal"), T("Poblacion", 40),
    T("Provincia", 25), T("Pais", 25), T("Telefono", 17), T("Notas", 17),
    T("Transportista", 17), T("Tipo Portes", 1), S("Descuento PP"), R("Gastos"), R("Portes"),
};

// Invoices and sales notes: "Cierre Caja" after "Observaciones".
const std::vector<Campo> cabeceraFactura = {
    L("Numero"), D("Fecha"), I("Moneda"), T("Maquina", 15), L("Cliente"),
    T("Persona Contacto", 50), D("Fecha Aviso"), B("Garantia"), M("Observaciones"),
    B("Cierre Caja"),
    L("Representante"), S("Comision"), T("Aplicar Comision", 20), L("Forma de Pago"),
    D("Fecha Caducidad"), T("Realizado por", 40), B("Facturado"), T("Documento", 50),
    T("Razon Social", 40), T("Domicilio", 40), L("Codigo Postal"), T("Poblacion", 40),
    T("Provincia", 25), T("Pais", 25), T("Telefono", 17), T("Notas", 17),
    T("Transportista", 17), T("Tipo Portes", 1), S("Descuento PP"), R("Gastos"), R("Portes"),
};

// Shared by the line tables of the sales types, tickets included. The lines of "Partes de
// Asistencia" have a layout of their own.
const std::vector<Campo> lineasVenta = {
    L("Numero"), L("Linea"), T("Articulo", 20), T("Descripcion", 255), R("Coste"),
    S("Cantidad"), R("Precio"), S("Descuento"), S("IVA"), S("RE"),
};

// The purchase headers differ in the name of one field, the fifth, so that name is the parameter.
// Two of them get "Pedido Recibido" added at the end in esperadas().
std::vector<Campo> cabeceraCompra(const char *suReferencia)
{
    return {
        L("Numero"), D("Fecha"), I("Moneda"), L("Proveedor"), T(suReferencia, 25),
        M("Observaciones"), L("Forma de Pago"), T("Transportista", 17), T("Tipo Portes", 1),
        B("Facturado"), T("Documento", 50), S("Descuento PP"), R("Gastos"), R("Portes"),
    };
}

// Must stay below lineasVenta: objects at this level are initialised in the order they are
// written, so placed above it this would copy a list that is still empty.
const std::vector<Campo> lineasCompra = lineasVenta + std::vector<Campo>{T("Maquina", 15)};

const QStringList numero = {"Numero"};
const QStringList numeroLinea = {"Numero", "Linea"};

// The full expected layout, walked by the field test and the key test. A table missing here is
// checked by neither of them, so a new document table needs its row.
const std::vector<Tabla> &esperadas()
{
    // Built on the first call, from inside a test, when the lists above are already initialised.
    // Later calls return the same object.
    static const std::vector<Tabla> tablas = {
        {"Cabecera Presupuestos de Venta", cabeceraVenta, numero},
        {"Lineas Presupuestos de Venta", lineasVenta, numeroLinea},
        {"Cabecera Facturas ProForma", cabeceraVenta, numero},
        {"Lineas Facturas ProForma", lineasVenta, numeroLinea},
        {"Cabecera Pedidos de Clientes", cabeceraVenta, numero},
        {"Lineas Pedidos de Clientes", lineasVenta, numeroLinea},
        {"Cabecera Albaranes de Venta", cabeceraVenta + std::vector<Campo>{L("Pedido Servido")}, numero},
        {"Lineas Albaranes de Venta", lineasVenta, numeroLinea},

        {"Cabecera Facturas de Venta", cabeceraFactura + std::vector<Campo>{L("Pedido Servido")}, numero},
        {"Lineas Facturas de Venta", lineasVenta, numeroLinea},
        {"Cabecera Notas de Venta", cabeceraFactura, numero},
        {"Lineas Notas de Venta", lineasVenta, numeroLinea},

        {"Cabecera Tickets de Venta", {
            L("Numero"), D("Fecha"), D("Hora"), I("Moneda"), L("Cliente"), L("Caja"),
            L("Empleado"), T("Maquina", 15), B("Cuenta"), T("Forma de Pago", 10), R("Entrega"),
            M("Observaciones"), S("Descuento PP"), B("Aplazado"), B("Facturado"),
            T("Documento", 50)}, numero},
        {"Lineas Tickets de Venta", lineasVenta, numeroLinea},
        {"Tickets en Facturas de Venta", {L("Numero Factura"), L("Numero Ticket")},
         {"Numero Factura", "Numero Ticket"}},

        {"Cabecera Partes de Asistencia", {
            L("Numero"), D("Fecha Aviso"), D("Fecha Inicio"), D("Fecha Fin"), I("Moneda"),
            T("Maquina", 15), L("Cliente"), M("Observaciones"), T("Nombre Asistencia", 50),
            T("Domicilio Asistencia", 50), L("Codigo Postal Asistencia"),
            T("Poblacion Asistencia", 50), T("Telefono 1", 17), T("Telefono 2", 17), T("Fax", 17),
            T("Persona Contacto", 50), B("Garantia"), T("Razon Social", 40), T("Domicilio", 40),
            L("Codigo Postal"), T("Poblacion", 40), T("Provincia", 25), L("Responsable"),
            L("Forma de Pago"), B("Facturado"), T("Documento", 50), S("Descuento PP"),
            R("Gastos"), R("Portes")}, numero},
        {"Lineas Partes de Asistencia", {
            L("Numero"), L("Linea"), T("Tipo", 10), L("Empleado"), T("Nombre", 40),
            T("Articulo", 20), T("Descripcion", 255), D("Hora Inicio"), D("Hora Fin"),
            R("Coste"), S("Cantidad"), R("Precio"), S("Descuento"), S("IVA"), S("RE")},
         {"Numero", "Tipo", "Linea"}},

        {"Cabecera Pedidos a Proveedores", cabeceraCompra("Su Pedido"), numero},
        {"Lineas Pedidos a Proveedores", lineasCompra, numeroLinea},
        {"Cabecera Albaranes de Compra",
         cabeceraCompra("Su Albaran") + std::vector<Campo>{L("Pedido Recibido")}, numero},
        {"Lineas Albaranes de Compra", lineasCompra, numeroLinea},
        {"Cabecera Facturas de Compra",
         cabeceraCompra("Su Factura") + std::vector<Campo>{L("Pedido Recibido")}, numero},
        {"Lineas Facturas de Compra", lineasCompra, numeroLinea},
        {"Cabecera Notas de Compra", cabeceraCompra("Su Nota"), numero},
        {"Lineas Notas de Compra", lineasCompra, numeroLinea},
    };
    return tablas;
}

const char *nombreTipo(FieldType t)
{
    // There is no default branch, so a compiler can warn when a new field type is not handled. The
    // "?" below is for a value outside the list.
    switch (t) {
    case FieldType::Byte: return "Byte";
    case FieldType::Integer: return "Integer";
    case FieldType::Long: return "Long";
    case FieldType::Single: return "Single";
    case FieldType::Double: return "Double";
    case FieldType::Currency: return "Currency";
    case FieldType::Text: return "Text";
    case FieldType::Memo: return "Memo";
    case FieldType::DateTime: return "DateTime";
    case FieldType::Boolean: return "Boolean";
    case FieldType::Counter: return "Counter";
    }
    return "?";
}

// Turns a field into text so that a failed comparison prints something readable: "Maquina" of 15
// characters gives "Maquina Text(15)", and "Numero" gives "Numero Long".
std::string describe(const QString &nombre, FieldType tipo, int tamano)
{
    std::string s = nombre.toStdString() + " " + nombreTipo(tipo);
    if (tipo == FieldType::Text)
        s += "(" + std::to_string(tamano) + ")";
    return s;
}

// GoogleTest makes a new fixture object for each test, so each one starts with its own directory
// and a newly created company file, and rows left by one test can't reach another.
class DocumentTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here leaves SetUp at once and the test body is skipped, but TearDown still
        // runs.
        ASSERT_TRUE(dir.isValid());
        base = db::Database::open(dir.filePath("01.MDB"), db::OpenMode::Create);
        schema::crea_estructura_empresa(*base);
    }

    void TearDown() override
    {
        // Null when SetUp stopped before the file was opened. Closing here releases the file
        // before the directory is deleted.
        if (base)
            base->close();
    }

    // Declared before the database on purpose of order: members are destroyed in reverse, so the
    // database handle goes first and the directory is removed after it.
    QTemporaryDir dir;
    std::shared_ptr<db::Database> base;
};

TEST_F(DocumentTables, FieldsInOrderWithTypesAndSizes)
{
    for (const auto &e : esperadas()) {
        // Names the table in each failure message, since the checks are the same for all of them.
        SCOPED_TRACE(e.nombre.toStdString());
        // Ends the whole test, not just this round, so the tables after a missing one are not
        // compared.
        ASSERT_TRUE(base->hasTable(e.nombre));
        std::vector<std::string> esperado, real;
        for (const auto &c : e.campos)
            esperado.push_back(describe(c.nombre, c.tipo, c.tamano));
        for (const auto &f : base->fields(e.nombre))
            real.push_back(describe(f.name, f.type, f.size));
        // Comparing the whole lists catches a missing, extra, renamed or moved field as well as a
        // wrong type or size.
        EXPECT_EQ(real, esperado);
    }
}

TEST_F(DocumentTables, FirstIndexIsTheUniqueKey)
{
    for (const auto &e : esperadas()) {
        SCOPED_TRACE(e.nombre.toStdString());
        const auto indices = base->indexes(e.nombre);
        // Guards the two reads of indices[0] below, which would be out of bounds on a table
        // without indexes.
        ASSERT_FALSE(indices.empty());
        // Joined in index order, so "Numero, Linea" does not match "Linea, Numero".
        EXPECT_EQ(indices[0].fields.join(", ").toStdString(), e.clave.join(", ").toStdString());
        // The link table of closing invoices is read by query only and has no key.
        EXPECT_EQ(indices[0].unique, e.nombre != "Tickets en Facturas de Venta");
    }
}

TEST_F(DocumentTables, KeysRefuseRepeatedDocumentsAndLines)
{
    base->execute("INSERT INTO \"Cabecera Albaranes de Venta\" (\"Numero\") VALUES (?)", {2500001});
    // Written out instead of using EXPECT_THROW because the error number must be checked too:
    // another db::Error, such as one for a wrong field name, must not pass as a duplicate key.
    try {
        base->execute("INSERT INTO \"Cabecera Albaranes de Venta\" (\"Numero\") VALUES (?)", {2500001});
        // Reached only if the second insert goes through; it records the failure and leaves the
        // test.
        FAIL() << "a repeated document number was accepted";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrDuplicateKey);
    }

    const QString linea = "INSERT INTO \"Lineas Facturas de Compra\" (\"Numero\", \"Linea\") VALUES (?, ?)";
    // The key is the pair, so either half may repeat: 2500001/1, 2500001/2 and 2500002/1 all go
    // in, and only a second 2500001/1 is refused.
    base->execute(linea, {2500001, 1});
    base->execute(linea, {2500001, 2});
    base->execute(linea, {2500002, 1});
    EXPECT_THROW(base->execute(linea, {2500001, 1}), db::Error);
}

// The key here is Numero, Tipo, Linea. With the plain Numero, Linea key of the other line tables,
// the first "Material" line would clash with the first "Trabajo" line.
TEST_F(DocumentTables, ReportLinesRestartTheirNumberPerKind)
{
    const QString linea = "INSERT INTO \"Lineas Partes de Asistencia\" (\"Numero\", \"Linea\", \"Tipo\") "
                          "VALUES (?, ?, ?)";
    base->execute(linea, {2500001, 1, "Trabajo"});
    base->execute(linea, {2500001, 2, "Trabajo"});
    base->execute(linea, {2500001, 1, "Material"});
    // Three rows prove that both lines numbered 1 were stored, neither replacing the other.
    EXPECT_EQ(base->scalar("SELECT COUNT(*) FROM \"Lineas Partes de Asistencia\"").toInt(), 3);
    EXPECT_THROW(base->execute(linea, {2500001, 1, "Material"}), db::Error);
}

// Writers that set only some fields (generation, serving, closing, receiving) rely on these.
TEST_F(DocumentTables, NewRowsStartNotInvoicedAndUnlinked)
{
    // The type held in valor picks the comparison further down: QString() compares as text, false
    // as a boolean, and 0 or 0.0 as a number. Write a new case with the type that suits its field.
    struct Caso { const char *tabla; const char *campo; QVariant valor; };
    const Caso casos[] = {
        {"Cabecera Albaranes de Venta", "Facturado", false},
        {"Cabecera Albaranes de Venta", "Documento", QString()},
        {"Cabecera Albaranes de Venta", "Pedido Servido", 0},
        {"Cabecera Facturas de Venta", "Cierre Caja", false},
        {"Cabecera Facturas de Venta", "Pedido Servido", 0},
        {"Cabecera Facturas de Venta", "Descuento PP", 0.0},
        {"Cabecera Notas de Venta", "Cierre Caja", false},
        {"Cabecera Tickets de Venta", "Facturado", false},
        {"Cabecera Tickets de Venta", "Aplazado", false},
        {"Cabecera Partes de Asistencia", "Facturado", false},
        {"Cabecera Albaranes de Compra", "Pedido Recibido", 0},
        {"Cabecera Facturas de Compra", "Pedido Recibido", 0},
        {"Cabecera Facturas de Compra", "Documento", QString()},
        {"Lineas Pedidos a Proveedores", "Maquina", QString()},
        {"Lineas Partes de Asistencia", "Empleado", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " / " + c.campo);
        auto rs = base->openTable(c.tabla);
        rs->addNew();
        // Only the key is filled in, so the value read back is the one the table gives to a field
        // nobody set.
        rs->setValue("Numero", 1);
        // Header tables have no "Linea" and give a negative index; in line tables it belongs to
        // the key.
        if (rs->fieldIndex("Linea") >= 0)
            rs->setValue("Linea", 1);
        rs->update();
        // Needs no WHERE because the table holds just this one row, thanks to the DELETE that ends
        // each round.
        const QVariant v = base->scalar(QString("SELECT %1 FROM %2")
                                            .arg(db::quoted(c.campo), db::quoted(c.tabla)));
        // Needed besides the comparisons below: a null QVariant converts to an empty string or to
        // 0, so a null field would pass them unnoticed.
        EXPECT_FALSE(v.isNull());
        if (c.valor.typeId() == QMetaType::QString)
            EXPECT_EQ(v.toString(), c.valor.toString());
        else if (c.valor.typeId() == QMetaType::Bool)
            EXPECT_EQ(v.toInt() != 0, c.valor.toBool());
        else
            EXPECT_EQ(v.toDouble(), c.valor.toDouble());
        // Several cases use the same table, and each inserts number 1. Without this the second
        // case on "Cabecera Albaranes de Venta" would hit the duplicate key.
        base->execute(QString("DELETE FROM %1").arg(db::quoted(c.tabla)));
    }
}

TEST_F(DocumentTables, EmptyDatesOfANewRowAreDayZero)
{
    auto rs = base->openTable("Cabecera Partes de Asistencia");
    rs->addNew();
    // The date fields are left alone on purpose of the check: they must read as empty dates in a
    // row whose writer gave only the number.
    rs->setValue("Numero", 2500001);
    rs->update();
    // The seek looks through the current index, so the first one, the key on "Numero", has to be
    // chosen before it.
    rs->setIndex(0);
    // Stops here if the row is not found, as the values below would then not belong to it.
    ASSERT_TRUE(rs->seek(db::SeekOp::Equal, {2500001}));
    EXPECT_TRUE(db::isEmptyDate(rs->value("Fecha Inicio")));
    EXPECT_TRUE(db::isEmptyDate(rs->value("Fecha Fin")));
}

// The longest texts the writers put into the link and line fields fit.
TEST_F(DocumentTables, LongestWrittenTextsFit)
{
    // Each text must fit the size given in esperadas(). For example, "En Presupuestos de Venta nº
    // 10000000" takes 36 of the 50 characters of "Documento", and "Albara 10000000" takes 15 of
    // the 20 of "Articulo". "Observaciones" is a Memo, so it has no size to compare.
    struct Caso { const char *tabla; const char *campo; QString texto; };
    const Caso casos[] = {
        {"Cabecera Pedidos a Proveedores", "Documento", "En Albaran de Compra nº 9912345"},
        {"Cabecera Presupuestos de Venta", "Documento", "En Presupuestos de Venta nº 10000000"},
        {"Cabecera Facturas de Venta", "Documento", "En ContaPlus con fecha 03-03-2015"},
        {"Cabecera Facturas de Venta", "Aplicar Comision", "Base Imponible"},
        {"Lineas Facturas de Venta", "Articulo", "Albara 10000000"},
        {"Lineas Facturas de Compra", "Articulo", "ALBARA1500007"},
        {"Lineas Partes de Asistencia", "Descripcion", QString(250, QChar('x'))},
        {"Lineas Presupuestos de Venta", "Descripcion", QString(250, QChar('x'))},
        {"Cabecera Tickets de Venta", "Forma de Pago", "Efectivo"},
        {"Cabecera Albaranes de Venta", "Observaciones", QString(2000, QChar('y'))},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " / " + c.campo);
        auto rs = base->openTable(c.tabla);
        rs->addNew();
        rs->setValue("Numero", 1);
        if (rs->fieldIndex("Linea") >= 0)
            rs->setValue("Linea", 1);
        // Only the lines of "Partes de Asistencia" have this field among these tables, and there
        // it is part of the key.
        if (rs->fieldIndex("Tipo") >= 0)
            rs->setValue("Tipo", "Material");
        // Checked apart from update() so that a failure shows which of the two steps refused the
        // text.
        EXPECT_NO_THROW(rs->setValue(c.campo, c.texto));
        EXPECT_NO_THROW(rs->update());
        // Not throwing is not enough: reading the text back also catches one that was cut short on
        // the way in.
        EXPECT_EQ(base->scalar(QString("SELECT %1 FROM %2")
                                   .arg(db::quoted(c.campo), db::quoted(c.tabla)))
                      .toString(),
                  c.texto);
        // Leaves the table empty for the next case on it, which uses number 1 again and reads
        // without a WHERE.
        base->execute(QString("DELETE FROM %1").arg(db::quoted(c.tabla)));
    }
}

} // namespace

// Code names a type by its place in the catalogue: each name reads its own entry, whose tables
// the company file holds.
TEST_F(DocumentTables, EveryTypeNameReadsItsEntry)
{
    struct Caso { schema::Tipo tipo; const char *nombre; };
    using schema::Tipo;
    const Caso casos[] = {
        {Tipo::Presupuestos, "Presupuestos de Venta"}, {Tipo::ProForma, "Facturas ProForma"},
        {Tipo::PedidosClientes, "Pedidos de Clientes"}, {Tipo::AlbaranesVenta, "Albaranes de Venta"},
        {Tipo::FacturasVenta, "Facturas de Venta"}, {Tipo::NotasVenta, "Notas de Venta"},
        {Tipo::Partes, "Partes de Asistencia"}, {Tipo::Tickets, "Tickets de Venta"},
        {Tipo::PedidosProveedores, "Pedidos a Proveedores"}, {Tipo::AlbaranesCompra, "Albaranes de Compra"},
        {Tipo::FacturasCompra, "Facturas de Compra"}, {Tipo::NotasCompra, "Notas de Compra"},
    };
    // With twelve cases here, a type added to the catalogue fails the test until it gets its own
    // row.
    ASSERT_EQ(std::size(casos), schema::tipos_documento().size());
    for (const Caso &c : casos) {
        EXPECT_EQ(schema::nombre_tipo(c.tipo).toStdString(), c.nombre);
        // Compares addresses, not contents: the look-up by enum value and the look-up by name must
        // return the very same catalogue entry. An enum out of step with the catalogue's order
        // shows up here.
        EXPECT_EQ(&schema::tipo_documento(c.tipo), schema::tipo_documento_de(QString::fromUtf8(c.nombre)));
        EXPECT_TRUE(base->hasTable(schema::cabecera_de(c.tipo))) << c.nombre;
        EXPECT_TRUE(base->hasTable(schema::lineas_de(c.tipo))) << c.nombre;
    }
}

// The supplier's own number of a purchase document lives in the field its entry names, shown
// under its caption; a sales type has none.
TEST_F(DocumentTables, PurchaseTypesNameTheirSupplierReferenceField)
{
    // An empty campo marks a type without a supplier reference; its caption must be empty too.
    struct Caso { schema::Tipo tipo; const char *campo, *titulo; };
    using schema::Tipo;
    const Caso casos[] = {
        {Tipo::PedidosProveedores, "Su Pedido", "Su Nº Pedido:"}, {Tipo::AlbaranesCompra, "Su Albaran", "Su Nº Albarán:"},
        {Tipo::FacturasCompra, "Su Factura", "Su Nº Factura:"}, {Tipo::NotasCompra, "Su Nota", "Su Nº Nota:"},
        {Tipo::AlbaranesVenta, "", ""}, {Tipo::FacturasVenta, "", ""},
    };
    for (const Caso &c : casos) {
        const schema::TipoDocumento &t = schema::tipo_documento(c.tipo);
        EXPECT_EQ(t.campo_referencia.toStdString(), c.campo) << t.nombre.toStdString();
        EXPECT_EQ(t.titulo_referencia.toStdString(), c.titulo) << t.nombre.toStdString();
        // True when the name is not empty. The sales types stop here, as they have no field to
        // look for.
        if (*c.campo) {
            // Kept in a variable so that begin() and end() below belong to the same list.
            const auto campos = base->fields(t.tabla_cabecera());
            EXPECT_TRUE(std::any_of(campos.begin(), campos.end(), [&](const db::FieldDef &f) { return f.name == t.campo_referencia; }))
                << c.campo;
        }
    }
}

// Only the types that list tickets name the table linking them, and the company file holds it.
TEST_F(DocumentTables, TypesListingTicketsNameTheirLinkTable)
{
    for (const schema::TipoDocumento &t : schema::tipos_documento()) {
        // Holds in both directions: a type flagged for tickets without a table name fails, and so
        // does a table name on a type without the flag.
        EXPECT_EQ(t.con_tickets, !t.tabla_tickets.isEmpty()) << t.nombre.toStdString();
        // The other types have an empty name, which is no table to ask for.
        if (t.con_tickets) {
            EXPECT_TRUE(base->hasTable(t.tabla_tickets)) << t.tabla_tickets.toStdString();
        }
    }
}
