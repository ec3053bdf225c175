// Lookups and updates of single values by key.
#include "empresa_servicios.h"

#include "services/busquedas.h"
#include "services/ventanas/busquedas_cajas.h"

#include <QComboBox>
#include <QDate>

using namespace servicios;

namespace {

// Fixture whose rows are shared by the tests below: two clients, one machine type and two
// machines. A test that counts rows relies on exactly these, such as the two clients expected
// after an update that matches nothing.
class Busquedas : public EmpresaServicios {
protected:
    void SetUp() override
    {
        // An override replaces the base setup, so it is called by hand, ahead of the inserts.
        EmpresaServicios::SetUp();
        inserta(QStringLiteral("Clientes"), {{"Codigo", 12}, {"Razon Social", QStringLiteral("Talleres Ruiz")}, {"Antiguedad", QDate(2015, 3, 1)}, {"Publicidad", true}});
        // Antiguedad is left out on purpose for this client: BuscaCampo reads it back as an empty
        // text, not as an error.
        inserta(QStringLiteral("Clientes"), {{"Codigo", 13}, {"Razon Social", QStringLiteral("Muñoz")}, {"Publicidad", false}});
        inserta(QStringLiteral("Tipos de Maquinas"), {{"Codigo", 3}, {"Nombre", QStringLiteral("Caldera")}});
        inserta(QStringLiteral("Maquinas"), {{"Codigo", QStringLiteral("M1")}, {"Tipo Maquina", 3}, {"Marca", QStringLiteral("Roca")}, {"Modelo", QStringLiteral("P30")}});
        // Type 7 has no row in Tipos de Maquinas, which gives the tests a machine whose type name
        // cannot be found.
        inserta(QStringLiteral("Maquinas"), {{"Codigo", QStringLiteral("M2")}, {"Tipo Maquina", 7}, {"Marca", QStringLiteral("Saunier")}, {"Modelo", QStringLiteral("X")}});
    }
    // Reads the stock with plain SQL instead of busca_campo, so a stock check does not lean on
    // another function under test.
    double stock(const QString &referencia)
    {
        return bd->scalar(QStringLiteral("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = ?"), {referencia})
            .toDouble();
    }
    // The compuesto flag decides whether actualiza_stock_compuesto looks at the article's
    // component lines at all; having lines is not enough, as SIMPLE shows further down.
    void articulo(const QString &referencia, double existencias, bool compuesto = false)
    {
        inserta(QStringLiteral("Articulos"), {{"Referencia", referencia}, {"Stock", existencias}, {"Compuesto", compuesto}});
    }
    // One line of a compound: a single unit of compuesto takes cantidad units of referencia.
    // Neither article has to exist, and the tests use that for K, which has no article row, and
    // for the component FALTA.
    void componente(const QString &compuesto, int linea, const QString &referencia, float cantidad)
    {
        inserta(QStringLiteral("Articulos Compuestos"), {{"Articulo", compuesto}, {"Linea", linea}, {"Referencia", referencia}, {"Cantidad", cantidad}});
    }
};

} // namespace

TEST_F(Busquedas, ExisteRegistro)
{
    // No test row goes into Zonas, so this covers an empty table: the answer is false and, as
    // checked below, no message is shown.
    EXPECT_FALSE(existe_registro(QStringLiteral("Zonas"), 1));
    EXPECT_TRUE(existe_registro(QStringLiteral("Clientes"), 12));
    EXPECT_TRUE(existe_registro(QStringLiteral("Clientes"), QStringLiteral("12")));   // typed code, number key
    EXPECT_TRUE(existe_registro(QStringLiteral("Maquinas"), QStringLiteral("m1")));   // texts compare without case
    EXPECT_FALSE(existe_registro(QStringLiteral("Clientes"), 14));
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());

    // A key that cannot be compared with the key's type is reported and answers false.
    EXPECT_FALSE(existe_registro(QStringLiteral("Clientes"), QStringLiteral("abc")));
    // Asserted rather than expected, because the next line reads the last message and needs one to
    // be there.
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith(QStringLiteral("Se ha producido el error nº 13.")));
}

// Runs one table of cases through busca_campo. Booleans come out as Si or No, dates as
// day-month-year, and a missing row as an empty text unless a flag asks for more.
TEST_F(Busquedas, BuscaCampo)
{
    const QString no = MarcaNoExiste;
    struct Caso {
        QString tabla;
        QVariant clave;
        QString campo;
        // In the order of the call's arguments: codigo puts the key in front, marca returns the
        // marker text when the row is missing, and solo_marca limits the Marca of a machine to the
        // brand, without type name and model.
        bool codigo, marca, solo_marca;
        QString esperado;
    };
    // Machine codes are joined with ". " and client codes with " - ". Marca of a machine is built
    // from type name, brand and model, so M1 gives "Caldera Roca P30". For M2 the type name is
    // empty but its joining blank stays, hence the leading blank in " Saunier X".
    const Caso casos[] = {
        {"Clientes", 12, "Razon Social", false, false, false, "Talleres Ruiz"},
        {"Clientes", 12, "Razon Social", true, true, false, "12 - Talleres Ruiz"},
        {"Clientes", 12, "Publicidad", false, false, false, "Si"},
        {"Clientes", 13, "Publicidad", false, false, false, "No"},
        {"Clientes", 12, "Antiguedad", false, false, false, "01-03-2015"},
        {"Clientes", 13, "Antiguedad", false, false, false, ""},          // the empty date
        {"Clientes", 99, "Razon Social", false, false, false, ""},
        {"Clientes", 99, "Razon Social", false, true, false, no},
        {"Clientes", 99, "Razon Social", true, false, false, "99"},
        {"Clientes", 99, "Razon Social", true, true, false, "99 - " + no},   // two blanks between
        {"Maquinas", "M1", "Modelo", false, false, false, "P30"},
        {"Maquinas", "M1", "Modelo", true, false, false, "M1. P30"},
        {"Maquinas", "M1", "Marca", false, false, false, "Caldera Roca P30"},
        {"Maquinas", "M1", "Marca", false, false, true, "Roca"},
        {"Maquinas", "M1", "Marca", true, false, false, "M1. Caldera Roca P30"},
        {"Maquinas", "M1", "Marca", true, false, true, "M1. Roca"},
        {"Maquinas", "M2", "Marca", false, false, false, " Saunier X"},    // its type does not exist
        {"Maquinas", "M9", "Marca", true, true, false, "M9. " + no},
    };
    // A failure prints table, key and field but not the flags, so rows that differ only in their
    // flags are told apart by the expected text.
    for (const Caso &c : casos)
        EXPECT_EQ(busca_campo(c.tabla, c.clave, c.campo, c.codigo, c.marca, c.solo_marca), c.esperado)
            << c.tabla.toStdString() << " " << c.clave.toString().toStdString() << " " << c.campo.toStdString();
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

// The same failure has two outcomes. Outside a transaction it is shown in one box and the answer
// is empty; inside one it is thrown as db::Error, so that the code that opened the transaction can
// roll it back.
TEST_F(Busquedas, FailuresInsideATransactionArePassedOn)
{
    EXPECT_EQ(busca_campo(QStringLiteral("No Existe"), 1, QStringLiteral("Nombre")), "");
    EXPECT_EQ(mensajes_prueba::registro().size(), 1);
    // Empties the log so that the last check counts only what happens between begin and rollback.
    mensajes_prueba::limpia();
    bd->begin();
    EXPECT_THROW(busca_campo(QStringLiteral("No Existe"), 1, QStringLiteral("Nombre")), db::Error);
    // Client 12 exists, so it is the field that makes this fail; writing follows the same rule as
    // reading.
    EXPECT_THROW(actualiza_campo(QStringLiteral("Clientes"), 12, QStringLiteral("Falta"), 1), db::Error);
    bd->rollback();
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());   // no box while the transaction is open
}

// Looks for the text as an article's own reference first, then as a supplier's reference. P-88 is
// both, on two different articles, and so pins down that order.
TEST_F(Busquedas, CodigoArticulo)
{
    inserta(QStringLiteral("Articulos"), {{"Referencia", QStringLiteral("TORN")}, {"Referencia Proveedor 1", QStringLiteral("P-77")}});
    inserta(QStringLiteral("Articulos"), {{"Referencia", QStringLiteral("P-88")}, {"Referencia Proveedor 1", QStringLiteral("X")}});
    inserta(QStringLiteral("Articulos"), {{"Referencia", QStringLiteral("OTRO")}, {"Referencia Proveedor 1", QStringLiteral("P-88")}});
    EXPECT_EQ(codigo_articulo(QStringLiteral("TORN")), "TORN");
    EXPECT_EQ(codigo_articulo(QStringLiteral("P-77")), "TORN");
    EXPECT_EQ(codigo_articulo(QStringLiteral("P-88")), "P-88");   // a reference wins over a supplier's one
    // A text that matches nothing comes back unchanged, so the result alone does not prove that
    // the article exists.
    EXPECT_EQ(codigo_articulo(QStringLiteral("NADA")), "NADA");
}

TEST_F(Busquedas, ActualizaCampo)
{
    actualiza_campo(QStringLiteral("Clientes"), 12, QStringLiteral("Razon Social"), QStringLiteral("Nuevo"));
    EXPECT_EQ(busca_campo(QStringLiteral("Clientes"), 12, QStringLiteral("Razon Social")), "Nuevo");
    // There is no client 99. The count of 2 shows that the update neither adds a row nor reports
    // the missing one.
    actualiza_campo(QStringLiteral("Clientes"), 99, QStringLiteral("Razon Social"), QStringLiteral("X"));
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Clientes\"")).toInt(), 2);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());

    // The value is written as the field's type: a Single keeps single precision.
    inserta(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 1}, {"IVA", 21.0f}});
    // 0.1 has no exact binary form, and the single precision value widened to double is about
    // 0.10000000149. Comparing with double(0.1f) therefore fails if the full double was stored.
    actualiza_campo(QStringLiteral("Tipos de Impuestos"), 1, QStringLiteral("IVA"), 0.1);
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT \"IVA\" FROM \"Tipos de Impuestos\"")).toDouble(), double(0.1f));

    // K has no lines yet, so there is nothing to change; the same call is repeated once two lines
    // exist.
    actualiza_campo(QStringLiteral("Articulos Compuestos"), QStringLiteral("K"), QStringLiteral("Cantidad"), 5, true);
    componente(QStringLiteral("K"), 1, QStringLiteral("A"), 1);
    componente(QStringLiteral("K"), 2, QStringLiteral("B"), 1);
    actualiza_campo(QStringLiteral("Articulos Compuestos"), QStringLiteral("K"), QStringLiteral("Cantidad"), 5, true);
    // Both lines must have been set: 5 + 5 = 10. Had only one been changed, the sum would be 5 + 1
    // = 6.
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT SUM(\"Cantidad\") FROM \"Articulos Compuestos\"")).toDouble(), 10.0);
}

// The movement has to be applied to the stock held in the database at that moment. Here 10 + 5 - 3
// = 12, while writing back a figure worked out from the earlier reading would give 10 - 3 = 7 and
// lose the other movement.
TEST_F(Busquedas, StockMovesInOneStatement)
{
    articulo(QStringLiteral("A"), 10);
    // Another workstation moves the stock after this one has read it.
    const double leido = stock(QStringLiteral("A"));
    // A second connection to the same file plays the other workstation.
    auto otro = db::Database::open(fichero);
    otro->execute(QStringLiteral("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" + 5 WHERE \"Referencia\" = 'A'"));
    actualiza_stock(QStringLiteral("A"), 3, QStringLiteral("menos"));
    EXPECT_EQ(leido, 10.0);
    EXPECT_EQ(stock(QStringLiteral("A")), 12.0);   // neither movement is lost
    actualiza_stock(QStringLiteral("A"), 1, QStringLiteral("mas"));
    // A word other than mas or menos moves nothing, and neither does an unknown reference, so only
    // the single "mas" counts: 12 + 1 = 13.
    actualiza_stock(QStringLiteral("A"), 1, QStringLiteral("otro"));
    actualiza_stock(QStringLiteral("NADA"), 1, QStringLiteral("mas"));
    EXPECT_EQ(stock(QStringLiteral("A")), 13.0);
}

// Moving a compound moves its components by units times the quantity on each line. The articles
// cover a missing component, a compound within a compound, one without lines and a simple article
// that has a line.
TEST_F(Busquedas, ActualizaStockCompuesto)
{
    articulo(QStringLiteral("KIT"), 0, true);
    articulo(QStringLiteral("C1"), 10);
    articulo(QStringLiteral("C2"), 10);
    articulo(QStringLiteral("SUB"), 10, true);
    articulo(QStringLiteral("S1"), 10);
    articulo(QStringLiteral("VACIO"), 0, true);
    articulo(QStringLiteral("SIMPLE"), 0);
    componente(QStringLiteral("KIT"), 1, QStringLiteral("C1"), 3);
    // It stands between two valid lines, so the later changes to C2 and SUB show that the run goes
    // on after a component with no article.
    componente(QStringLiteral("KIT"), 2, QStringLiteral("FALTA"), 1);   // skipped
    // One half is exact in binary, so the stock can be compared for equality without a tolerance.
    componente(QStringLiteral("KIT"), 3, QStringLiteral("C2"), 0.5f);
    componente(QStringLiteral("KIT"), 4, QStringLiteral("SUB"), 1);
    componente(QStringLiteral("SUB"), 1, QStringLiteral("S1"), 1);
    componente(QStringLiteral("SIMPLE"), 1, QStringLiteral("C1"), 1);   // not compound: ignored

    // Two kits out: C1 goes from 10 to 10 - 2 x 3 = 4, C2 to 10 - 2 x 0.5 = 9 and SUB to 10 - 2 x
    // 1 = 8.
    actualiza_stock_compuesto(QStringLiteral("KIT"), 2, QStringLiteral("menos"));
    EXPECT_EQ(stock(QStringLiteral("C1")), 4.0);
    EXPECT_EQ(stock(QStringLiteral("C2")), 9.0);
    EXPECT_EQ(stock(QStringLiteral("SUB")), 8.0);
    EXPECT_EQ(stock(QStringLiteral("S1")), 10.0);    // one level only
    EXPECT_EQ(stock(QStringLiteral("KIT")), 0.0);    // the compound's own stock is the caller's

    // Puts back what the call above took; the four calls after it must leave the stocks alone. If
    // the line of SIMPLE were followed, C1 would end at 8 instead of 10.
    actualiza_stock_compuesto(QStringLiteral("KIT"), 2, QStringLiteral("mas"));
    actualiza_stock_compuesto(QStringLiteral("KIT"), 2, QStringLiteral("otro"));
    actualiza_stock_compuesto(QStringLiteral("SIMPLE"), 2, QStringLiteral("menos"));
    actualiza_stock_compuesto(QStringLiteral("VACIO"), 2, QStringLiteral("menos"));
    actualiza_stock_compuesto(QStringLiteral("NADA"), 2, QStringLiteral("menos"));
    EXPECT_EQ(stock(QStringLiteral("C1")), 10.0);
    EXPECT_EQ(stock(QStringLiteral("C2")), 10.0);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

TEST_F(Busquedas, Combos)
{
    QComboBox combo;
    llena_campos_tabla(&combo, QStringLiteral("Maquinas"));
    // Every field of the table, in its order, the first one chosen.
    const std::vector<db::FieldDef> campos = bd->fields(QStringLiteral("Maquinas"));
    // Must stop the test on a mismatch, since the loop uses the combo's count to index campos.
    ASSERT_EQ(combo.count(), int(campos.size()));
    for (int i = 0; i < combo.count(); ++i)
        EXPECT_EQ(combo.itemText(i), campos[size_t(i)].name) << i;
    EXPECT_EQ(combo.currentText(), "Codigo");

    // Filling replaces what the combo held: the field names from before are gone, and with no rows
    // in Zonas only the fixed entry is left.
    llena_combo(&combo, QStringLiteral("Zonas"), QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("[Todos]"));
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.currentText(), "[Todos]");

    llena_combo(&combo, QStringLiteral("Maquinas"), QStringLiteral("Codigo"), QStringLiteral("Marca"), QStringLiteral("[Todos]"));
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), "M1. Caldera Roca P30");
    // Of the two blanks, one belongs to the ". " after the code and the other is left by the empty
    // type name, as in busca_campo.
    EXPECT_EQ(combo.itemText(2), "M2.  Saunier X");
    EXPECT_EQ(combo.currentText(), "[Todos]");

    // Without the fifth argument there is no fixed entry, so the first row of the table becomes
    // the current one.
    llena_combo(&combo, QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), "12 - Talleres Ruiz");
}
