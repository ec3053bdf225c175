// The catalogue of treasury tables: each entry as its readers take it, and each entry true to the
// table the schema defines.
#include "schema/schema.h"
#include "schema/tablas_tesoreria.h"
#include "schema/tipos_documento.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <span>

using schema::TablaTesoreria;
using schema::Tesoreria;

namespace {

// Looks a table up by its exact name in the company schema. The tables are built once, on the
// first call, and kept in a static vector, so the returned pointer stays valid for the whole run.
// An unknown name gives null, which callers must rule out before they read fields.
const db::TableDef *definicion(const QString &nombre)
{
    static const std::vector<db::TableDef> tablas = schema::tablas_empresa();
    const auto i = std::ranges::find(tablas, nombre, &db::TableDef::name);
    return i == tablas.end() ? nullptr : &*i;
}

// The comparison is exact, letter case and spaces included: "Numero Recibo" is found, "numero
// recibo" is not.
bool tiene_campo(const db::TableDef &t, const QString &campo)
{
    return std::ranges::any_of(t.fields, [&](const db::FieldDef &f) { return f.name == campo; });
}

} // namespace

TEST(TablasTesoreria, EveryEntryAsItsReadersTakeIt)
{
    // One expected entry, in plain literals so that nothing here is derived from the catalogue
    // being tested. An empty tabla_tercero stands for an entry without a party, and the expected
    // causante() is worked out from it.
    struct Caso {
        Tesoreria tabla;
        const char *nombre, *clave, *fecha;
        bool estado;
        const char *tabla_tercero, *campo_tercero, *nombre_tercero, *enlace;
        int signo;
        bool serie_b;
        const char *palabra, *singular, *ventana;
        int ayuda;
        bool ayuda_menu, banco;
    };
    const Caso casos[] = {
        {Tesoreria::Recibos, "Recibos de Clientes", "Numero Recibo", "Vencimiento", true, "Clientes", "Cliente",
         "Razon Social", "Factura", 1, false, "recibo ", "Recibo de Cliente", "frmRecibosPagos", 6002, true, true},
        {Tesoreria::Ingresos, "Ingresos", "Numero Ingreso", "Fecha", false, "", "", "", "", 1, false, "ingreso ", "Ingreso",
         "frmIngresosGastos", 6003, true, false},
        {Tesoreria::CobrosNotas, "Cobros de Notas de Venta", "Numero Cobro", "Vencimiento", true, "Clientes", "Cliente",
         "Razon Social", "Factura", 1, true, "cobro ", "Cobro Nota de Venta", "frmRecibosPagos", 6002, false, false},
        {Tesoreria::PagosProveedores, "Pagos a Proveedores", "Numero Pago", "Vencimiento", true, "Proveedores", "Proveedor",
         "Razon Social", "Factura", -1, false, "pago ", "Pago a Proveedor", "frmRecibosPagos", 6005, true, false},
        {Tesoreria::PagosRepresentantes, "Pagos a Representantes", "Numero Pago", "Vencimiento", true, "Representantes",
         "Representante", "Nombre", "Factura", -1, false, "pago ", "Pago a Representante", "frmRecibosPagos", 6006, true,
         false},
        {Tesoreria::PagosEmpleados, "Pagos a Empleados", "Numero Pago", "Vencimiento", true, "Empleados", "Empleado", "Nombre",
         "Parte Trabajo", -1, false, "pago ", "Pago a Empleado", "frmRecibosPagos", 6007, true, false},
        {Tesoreria::Gastos, "Gastos", "Numero Gasto", "Fecha", false, "", "", "", "", -1, false, "gasto ", "Gasto",
         "frmIngresosGastos", 6008, true, false},
        {Tesoreria::PagosNotas, "Pagos de Notas de Compra", "Numero Pago", "Vencimiento", true, "Proveedores", "Proveedor",
         "Razon Social", "Factura", -1, true, "pago ", "Pago Nota de Compra", "frmRecibosPagos", 6005, false, false},
    };
    // The count comes first because the loop below starts from the expected cases: an entry added
    // to the catalogue without a case here would otherwise go unnoticed.
    ASSERT_EQ(schema::tablas_tesoreria().size(), std::size(casos));
    for (const Caso &c : casos) {
        // Held by reference, not copied: the lookup by name further down is compared by address,
        // so both ways in must lead to the same object and not just to equal ones.
        const TablaTesoreria &t = schema::tabla_tesoreria(c.tabla);
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(t.nombre, c.nombre);
        EXPECT_EQ(schema::tabla_tesoreria_de(QString::fromUtf8(c.nombre)), &t);
        EXPECT_EQ(t.clave, c.clave);
        EXPECT_EQ(t.campo_fecha, c.fecha);
        EXPECT_EQ(t.estado, c.estado);
        EXPECT_EQ(t.tabla_tercero, c.tabla_tercero);
        EXPECT_EQ(t.campo_tercero, c.campo_tercero);
        EXPECT_EQ(t.nombre_tercero, c.nombre_tercero);
        // The first character of an empty literal is its terminator, so the expected value is true
        // for Ingresos and Gastos and false for the six entries that name a party table.
        EXPECT_EQ(t.causante(), !*c.tabla_tercero);
        EXPECT_EQ(t.enlace, c.enlace);
        EXPECT_EQ(t.signo, c.signo);
        EXPECT_EQ(t.serie_b, c.serie_b);
        EXPECT_EQ(t.palabra, c.palabra);
        EXPECT_EQ(t.singular, c.singular);
        EXPECT_EQ(t.ventana, c.ventana);
        EXPECT_EQ(t.ayuda, c.ayuda);
        // Two pairs of entries share an ayuda value: Recibos with CobrosNotas (6002) and
        // PagosProveedores with PagosNotas (6005). In both pairs the series B entry is the one
        // with ayuda_menu false.
        EXPECT_EQ(t.ayuda_menu, c.ayuda_menu);
        EXPECT_EQ(t.banco, c.banco);
        // The table names contain spaces, so the SQL form is the name between double quotes: Pagos
        // a Empleados becomes "Pagos a Empleados", quotes included.
        EXPECT_EQ(schema::sql_tesoreria(c.tabla), QLatin1Char('"') + t.nombre + QLatin1Char('"'));
    }
    // Names outside the catalogue give null, not a default entry. That holds both for a document
    // table, which is no treasury table, and for a null string.
    EXPECT_EQ(schema::tabla_tesoreria_de(QStringLiteral("Facturas de Venta")), nullptr);
    EXPECT_EQ(schema::tabla_tesoreria_de(QString()), nullptr);
}

// What an entry names is what the company file holds: the key first, then the date, the state,
// the party with its name field, the document link; the income and expenses' "Causante".
TEST(TablasTesoreria, EveryEntryNamesTheFieldsOfItsTable)
{
    // This loop runs over the catalogue itself, so a new entry is checked against the schema
    // without any change here.
    for (const TablaTesoreria &t : schema::tablas_tesoreria()) {
        SCOPED_TRACE(t.nombre.toStdString());
        const db::TableDef *d = definicion(t.nombre);
        // An ASSERT, because the pointer is read right below. It ends the whole test, so the
        // entries after a failing one are not checked in that run.
        ASSERT_NE(d, nullptr);
        ASSERT_GE(d->fields.size(), 2u);
        EXPECT_EQ(d->fields[0].name, t.clave);
        // The first index must consist of the key alone; an index that starts with the key and
        // adds another field fails too.
        EXPECT_EQ(d->indexes.front().fields, QStringList{t.clave});
        EXPECT_TRUE(tiene_campo(*d, t.campo_fecha));
        // Compared as an equality so that it works both ways: an entry with estado false, such as
        // Gastos, must have no "Estado" field in its table.
        EXPECT_EQ(tiene_campo(*d, QStringLiteral("Estado")), t.estado);
        for (const char *campo : {"Importe", "Moneda", "Caja"})
            EXPECT_TRUE(tiene_campo(*d, QString::fromUtf8(campo))) << campo;
        // Entries without a party have no party field or document link to look up, so they end
        // here, after the check of their "Causante" field.
        if (t.causante()) {
            EXPECT_TRUE(tiene_campo(*d, QStringLiteral("Causante")));
            continue;
        }
        EXPECT_TRUE(tiene_campo(*d, t.campo_tercero));
        EXPECT_TRUE(tiene_campo(*d, t.enlace));
        // Two tables are involved: the code of the party is a field of the treasury table, its
        // name a field of the party's own table. For Pagos a Empleados, "Empleado" is looked up in
        // the former and "Nombre" in Empleados.
        const db::TableDef *tercero = definicion(t.tabla_tercero);
        ASSERT_NE(tercero, nullptr);
        EXPECT_TRUE(tiene_campo(*tercero, t.nombre_tercero));
    }
}

// The invoices' and notes' collections and payments are the catalogue's entries: the same key,
// the same series, and the schedule tables are those four.
TEST(TablasTesoreria, TheDocumentTypesCollectionsAreItsEntries)
{
    QStringList de_documentos;
    for (const schema::TipoDocumento &tipo : schema::tipos_documento()) {
        // A document type without a collections table has nothing to match in the catalogue.
        if (tipo.tabla_cobros.isEmpty())
            continue;
        SCOPED_TRACE(tipo.nombre.toStdString());
        const TablaTesoreria *t = schema::tabla_tesoreria_de(tipo.tabla_cobros);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(tipo.clave_cobros, t->clave);
        EXPECT_EQ(tipo.serie_b, t->serie_b);
        EXPECT_EQ(tipo.campo_tercero, t->campo_tercero);
        // The direction of the money is held twice, as a flag in the document type and as a sign
        // in the entry: pagos must be true exactly where signo is -1.
        EXPECT_EQ(tipo.pagos, t->signo < 0);
        de_documentos << t->nombre;
    }
    QStringList marcadas;
    for (const TablaTesoreria &t : schema::tablas_tesoreria())
        if (t.cobro_documento)
            marcadas << t.nombre;
    // The two catalogues may list the tables in different orders, so both lists are sorted first.
    // Repeats are kept: a table named by two document types would appear twice and fail the
    // comparison.
    de_documentos.sort();
    marcadas.sort();
    EXPECT_EQ(de_documentos, marcadas);
}

// The field names code writes are those of every collection and payment table, and of the income
// and expenses where they share them; each name is another field; a table name gives its entry.
TEST(TablasTesoreria, TheFieldConstantsAreTheTablesFields)
{
    namespace R = schema::campos_recibo;
    namespace M = schema::campos_movimiento;
    // Pointers to the constants themselves, so the strings tested are the ones other code uses.
    // These 22 must exist in each table that has a party.
    const QString *recibos[] = {&R::Vencimiento, &R::Moneda, &R::Importe, &R::Maquina, &R::Caja, &R::FechaLibramiento,
                                &R::Estado, &R::LugarLibramiento, &R::Orden, &R::Descripcion, &R::Clausulas, &R::Banco,
                                &R::DomicilioBanco, &R::CodigoPostalBanco, &R::PoblacionBanco, &R::ProvinciaBanco,
                                &R::Entidad, &R::Sucursal, &R::DC, &R::Cuenta, &R::Observaciones, &R::IBAN};
    // Only the date and "Causante" have constants of their own here; the other six are the receipt
    // constants, which is how the shared names are proved to fit Ingresos and Gastos as well.
    const QString *movimientos[] = {&M::Fecha, &R::Moneda, &R::Importe, &R::Maquina, &R::Caja, &M::Causante,
                                    &R::Descripcion, &R::Observaciones};
    QSet<QString> distintos;
    for (const QString *c : recibos)
        distintos.insert(*c);
    // A set drops repeats, so two constants holding the same text would leave fewer than 22
    // elements.
    EXPECT_EQ(distintos.size(), qsizetype(std::size(recibos)));
    for (const TablaTesoreria &t : schema::tablas_tesoreria()) {
        SCOPED_TRACE(t.nombre.toStdString());
        const db::TableDef *d = definicion(t.nombre);
        ASSERT_NE(d, nullptr);
        // The arrays differ in length and therefore in type; wrapping both in a span gives the
        // conditional one common type to loop over.
        for (const QString *c : t.causante() ? std::span<const QString *const>(movimientos) : std::span<const QString *const>(recibos))
            EXPECT_TRUE(tiene_campo(*d, *c)) << c->toStdString();
        EXPECT_EQ(t.campo_fecha, t.causante() ? M::Fecha : R::Vencimiento);
        const std::optional<Tesoreria> e = schema::tesoreria_de(t.nombre);
        ASSERT_TRUE(e);
        // The full round trip: from name to enumerator and back to the entry, compared by address.
        EXPECT_EQ(&schema::tabla_tesoreria(*e), &t);
    }
    // A shortened name must not match, which rules out a lookup by prefix.
    EXPECT_FALSE(schema::tesoreria_de(QStringLiteral("Recibos de Client")));
}
