// The article record: field table, display and write conversions, saving with its checks, the
// names beside codes, composition totals and the proposed reference.
#include "articles/articulos.h"

#include "empresa_articulos.h"
#include "services/formatos.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace calculos;
using namespace servicios;

using namespace articulos;

namespace {

// Fixture for the article tests, which work on the company database bd. A record is built in
// memory, saved with guarda_articulo and read back, so that what is checked has been through the
// table. Saving with std::nullopt means a new article; saving with the record that was read means
// an edit, checked against that record.
class Articulos : public EmpresaArticulos {
protected:
    // Gives an unsaved record: the row exists only after guarda_articulo. The fixed date keeps the
    // Fecha Alta checks independent of the day the tests run.
    RegistroArticulo nuevo(const QString &referencia)
    {
        RegistroArticulo r = articulo_nuevo(QDate(2024, 5, 6));
        r[QStringLiteral("Referencia")] = referencia;
        r[QStringLiteral("Descripcion")] = QStringLiteral("Tornillo");
        return r;
    }
    // Runs a statement in another process with its own connection, as another workstation would.
    void otro_puesto(const QString &sql)
    {
        // Worked out before the fork. The child opens this file for itself and leaves the
        // connection it inherited in bd alone.
        const QString fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            // Becomes 0 only once the statement has run and the connection has closed, so an
            // exception at any of the three steps reaches the parent as exit status 1.
            int rc = 1;
            try {
                auto otra = db::Database::open(fichero);
                otra->execute(sql);
                otra->close();
                rc = 0;
            } catch (...) {
            }
            // The child is a copy of the test process: returning from here would run the rest of
            // the tests a second time, and a plain exit would run the parent's exit handlers and
            // flush its copied buffers.
            _exit(rc);
        }
        int estado = 0;
        // Waiting here ends the child and guarantees that its change is finished before the
        // caller's next step.
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    qint64 filas(const QString &tabla)
    {
        return bd->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::quoted(tabla)).toLongLong();
    }
};

} // namespace

TEST(CamposArticulo, SixtyOneFieldsInWritingOrderMatchingTheTable)
{
    const auto &c = campos_articulo();
    // Has to stop the test on failure, since the lines below index the list.
    ASSERT_EQ(c.size(), 61u);
    EXPECT_STREQ(c.front().campo, "Referencia");
    EXPECT_STREQ(c[27].campo, "PVP 1");
    // The position in the list and the number of the box are different things: PVP 1 is entry 27
    // but box 15.
    EXPECT_EQ(c[27].caja, 15);
    EXPECT_STREQ(c.back().campo, "Compuesto");
    EXPECT_EQ(campo_de_caja(60), nullptr);   // the price with VAT is never stored
    EXPECT_STREQ(campo_de_caja(30)->campo, "Ultimo Precio Compra");
    const auto tablas = schema::tablas_empresa();
    const auto t = std::find_if(tablas.begin(), tablas.end(), [](const db::TableDef &d) { return d.name == QLatin1String("Articulos"); });
    ASSERT_NE(t, tablas.end());
    for (const CampoArticulo &f : c) {
        const auto d = std::find_if(t->fields.begin(), t->fields.end(), [&](const db::FieldDef &x) { return x.name == QString::fromUtf8(f.campo); });
        ASSERT_NE(d, t->fields.end()) << f.campo;
        EXPECT_EQ(d->type, f.tipo) << f.campo;
        // The column may be wider than the field's declared width but not narrower, or a text of
        // the full width would not fit. Fields with no width of their own are left out.
        if (f.tipo == db::FieldType::Text && f.ancho > 0) {
            EXPECT_GE(d->size, f.ancho) << f.campo;
        }
    }
}

TEST_F(Articulos, StoredValuesShownInTheirFormats)
{
    RegistroArticulo r = nuevo(QStringLiteral("A1"));
    // 2.4 has no exact float form (it widens to 2.4000000953...), so the text has to be rounded to
    // two decimals to come out as 2,40.
    r[QStringLiteral("PVP 1")] = 2.4f;
    r[QStringLiteral("PVP 2")] = 2.4f;
    r[QStringLiteral("PVP 3")] = 1234.0f;
    r[QStringLiteral("Stock")] = 3.0;
    // A code of 0 means no offer and shows as an empty box, not as "0".
    r[QStringLiteral("Oferta")] = 0;
    guarda_articulo(bd, r, std::nullopt);
    const auto leido = lee_articulo(bd, QStringLiteral("A1"));
    ASSERT_TRUE(leido);
    // Finds the field's definition by name and formats the value read from the row. The name must
    // exist, because the result of campo_articulo is dereferenced unchecked.
    auto texto = [&](const char *campo) { return texto_campo(*campo_articulo(QString::fromUtf8(campo)), leido->value(QString::fromUtf8(campo))).toStdString(); };
    EXPECT_EQ(texto("PVP 1"), "2,40");
    EXPECT_EQ(texto("PVP 2"), "2,40");
    EXPECT_EQ(texto("PVP 3"), "1.234,00");
    EXPECT_EQ(texto("Stock"), "3,00");
    EXPECT_EQ(texto("Oferta"), "");
    EXPECT_EQ(texto("Tipo Impuesto"), "1");
    EXPECT_EQ(texto("Tipo Articulo"), "Material");
    EXPECT_EQ(texto("Fecha Alta"), "06-05-2024");
    EXPECT_EQ(texto("Fecha Caducidad"), "");
    EXPECT_EQ(texto("Compuesto"), "No");
}

TEST_F(Articulos, ControlsConvertToTheFieldsTypes)
{
    struct Caso { const char *campo; QVariant control; QVariant valor; };
    // Text that is no number gives 0, and so does an emptied price; an emptied date gives
    // fecha_cero(). In "1.234,5" the point groups thousands and the comma marks decimals, hence
    // 1234.5.
    const Caso casos[] = {
        {"Familia", QStringLiteral("12"), 12},
        {"Familia", QStringLiteral("abc"), 0},
        {"PVP 2", QStringLiteral("2,5"), 2.5f},
        {"PVP 2", QString(), 0.0f},
        {"Stock", QStringLiteral("1.234,5"), 1234.5},
        {"Tabla Descuento", QStringLiteral("7"), qint16(7)},
        {"Fecha Alta", QStringLiteral("01-02-2015"), QDate(2015, 2, 1)},
        {"Fecha Alta", QString(), fecha_cero()},
        {"Compuesto", true, true},
        {"Compuesto", false, false},
        {"Tipo Articulo", QStringLiteral("Mano de Obra"), QStringLiteral("Mano de Obra")},
    };
    for (const Caso &c : casos) {
        // The result is optional: no value means "leave the field alone", which differs from a
        // value of zero or fecha_cero(). It has to be tested before it is dereferenced.
        const auto v = valor_de_control(*campo_articulo(QString::fromUtf8(c.campo)), c.control);
        ASSERT_TRUE(v) << c.campo;
        EXPECT_EQ(*v, c.valor) << c.campo << " " << c.control.toString().toStdString();
    }
    // A date box that holds no date writes nothing: the field keeps its value.
    EXPECT_FALSE(valor_de_control(*campo_articulo(QStringLiteral("Fecha Caducidad")), QStringLiteral("mañana")));
}

TEST_F(Articulos, ANewArticleWithATakenReferenceIsRefusedAndNothingChanges)
{
    guarda_articulo(bd, nuevo(QStringLiteral("A1")), std::nullopt);
    // Differs from the stored "A1" only in case, and still counts as the same reference.
    RegistroArticulo otro = nuevo(QStringLiteral("a1"));
    otro[QStringLiteral("Descripcion")] = QStringLiteral("Otro");
    try {
        guarda_articulo(bd, otro, std::nullopt);
        // FAIL records the failure and returns; it throws nothing, so the catch below cannot hide
        // it.
        FAIL() << "saved over an existing reference";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrDuplicateKey);
        EXPECT_EQ(e.text(), QStringLiteral("Este código ya existe."));
    }
    // One row with its first description shows that the refused save neither added a row nor
    // replaced the old one.
    EXPECT_EQ(filas(QStringLiteral("Articulos")), 1);
    EXPECT_EQ(lee_articulo(bd, QStringLiteral("A1"))->value(QStringLiteral("Descripcion")).toString(), QStringLiteral("Tornillo"));
}

TEST_F(Articulos, AnEditIsSavedWhileTheRowIsAsItWasRead)
{
    guarda_articulo(bd, nuevo(QStringLiteral("A1")), std::nullopt);
    const auto leido = lee_articulo(bd, QStringLiteral("A1"));
    // A copy, so that leido stays as it was read: the save needs both the old and the new values.
    RegistroArticulo cambios = *leido;
    cambios[QStringLiteral("PVP 1")] = 8.264463f;
    cambios[QStringLiteral("Descripcion")] = QStringLiteral("Tornillo M8");
    guarda_articulo(bd, cambios, leido);
    const auto ahora = lee_articulo(bd, QStringLiteral("A1"));
    EXPECT_EQ(ahora->value(QStringLiteral("Descripcion")).toString(), QStringLiteral("Tornillo M8"));
    // Compared as float because the double nearest to 8.264463 is not equal to the float nearest
    // to it.
    EXPECT_EQ(float(ahora->value(QStringLiteral("PVP 1")).toDouble()), 8.264463f);
}

TEST_F(Articulos, AnEditDoesNotOverwriteAChangeMadeByAnotherWorkstation)
{
    guarda_articulo(bd, nuevo(QStringLiteral("A1")), std::nullopt);
    const auto leido = lee_articulo(bd, QStringLiteral("A1"));
    // Falls between the read and the save, so the row no longer matches leido when the edit
    // arrives.
    otro_puesto(QStringLiteral("UPDATE \"Articulos\" SET \"Descripcion\" = 'Cambiada en otro puesto', \"Stock\" = 5 WHERE \"Referencia\" = 'A1'"));
    // A failed ASSERT inside otro_puesto leaves only that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());

    RegistroArticulo cambios = *leido;
    // A field the other workstation did not touch: the edit is refused even though the two changes
    // do not overlap.
    cambios[QStringLiteral("PVP 2")] = 3.0f;
    try {
        guarda_articulo(bd, cambios, leido);
        FAIL() << "overwrote the other workstation's change";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), ErrArticuloCambiado);
    }
    const auto ahora = lee_articulo(bd, QStringLiteral("A1"));
    EXPECT_EQ(ahora->value(QStringLiteral("Descripcion")).toString(), QStringLiteral("Cambiada en otro puesto"));
    EXPECT_EQ(ahora->value(QStringLiteral("Stock")).toDouble(), 5.0);
    EXPECT_EQ(float(ahora->value(QStringLiteral("PVP 2")).toDouble()), 0.0f);
    // The refusal is thrown out of the save, and a transaction left open by it would take in
    // whatever bd does next.
    EXPECT_FALSE(bd->inTransaction());
}

TEST_F(Articulos, DeletingAnArticleDeletesItsNotes)
{
    guarda_articulo(bd, nuevo(QStringLiteral("A1")), std::nullopt);
    // Notes are tied to their owner by Fichero and Codigo together. The two rows share the code
    // A1, so deleting by code alone would also take the customer's note.
    inserta(QStringLiteral("Anotaciones"), {{"Fichero", QStringLiteral("Articulos")}, {"Codigo", QStringLiteral("A1")}, {"Linea", 1}});
    inserta(QStringLiteral("Anotaciones"), {{"Fichero", QStringLiteral("Clientes")}, {"Codigo", QStringLiteral("A1")}, {"Linea", 1}});
    EXPECT_TRUE(elimina_articulo(bd, QStringLiteral("A1")));
    EXPECT_FALSE(lee_articulo(bd, QStringLiteral("A1")));
    EXPECT_EQ(filas(QStringLiteral("Anotaciones")), 1);
    // Deleting a reference that is no longer there returns false instead of throwing.
    EXPECT_FALSE(elimina_articulo(bd, QStringLiteral("A1")));
}

TEST_F(Articulos, NamesBesideCodesAndTheTaxRate)
{
    inserta(QStringLiteral("Familias"), {{"Codigo", 3}, {"Nombre", QStringLiteral("Tornillería")}});
    inserta(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 1}, {"Nombre", QStringLiteral("General")}, {"IVA", 21.0f}});
    EXPECT_EQ(nombre_relacionado(bd, QStringLiteral("Familias"), QStringLiteral("Nombre"), 3), QStringLiteral("Tornillería"));
    EXPECT_EQ(nombre_relacionado(bd, QStringLiteral("Familias"), QStringLiteral("Nombre"), 4), NoExiste);
    EXPECT_EQ(nombre_relacionado(bd, QStringLiteral("Ofertas"), QStringLiteral("Nombre"), 9), NoExiste);
    EXPECT_EQ(iva_tipo_impuesto(bd, 1), 21.0f);
    // An unknown tax type counts as 0 %, not as an error.
    EXPECT_EQ(iva_tipo_impuesto(bd, 2), 0.0f);
}

TEST_F(Articulos, CompositionTotals)
{
    articulo(QStringLiteral("C1"), 0, 2.0f);
    // Adds a row to the composition of K1. The test creates no article K1: the totals come from
    // the composition rows alone.
    auto fila = [&](int linea, const char *ref, double cantidad, double precio) {
        inserta(QStringLiteral("Articulos Compuestos"), {{"Articulo", QStringLiteral("K1")}, {"Linea", linea},
                                                          {"Referencia", QString::fromUtf8(ref)},
                                                          {"Cantidad", float(cantidad)}, {"Precio", float(precio)}});
    };
    EXPECT_EQ(totales_composicion(bd, QStringLiteral("K1")).pvp, 0.0f);
    fila(1, "C1", 1.333, 3.456);   // 1,33 units at 3,46; cost 2 each
    fila(2, "NO", 2, 5);           // a missing article adds its sale value but no cost
    const TotalesComposicion t = totales_composicion(bd, QStringLiteral("K1"));
    // Quantity and price are each rounded to two decimals before multiplying: 3.46 × 1.33 =
    // 4.6018, plus 2 × 5, gives 14.6018. Unrounded, the first row would give 4.6068.
    EXPECT_FLOAT_EQ(t.pvp, 3.46f * 1.33f + 10.0f);
    EXPECT_FLOAT_EQ(t.coste, 2.0f * 1.33f);
}

TEST_F(Articulos, ProposedReferenceNeverExists)
{
    // With true the number is padded with zeros to five digits; with false it is given plain.
    EXPECT_EQ(propuesta_referencia(bd, true), QStringLiteral("00001"));
    articulo(QStringLiteral("ABC"));
    EXPECT_EQ(propuesta_referencia(bd, true), QStringLiteral("00001"));
    articulo(QStringLiteral("00012"));
    // As text "7" sorts after "00012", but the numbers are compared by value, so the next one is
    // 13 and not 8.
    articulo(QStringLiteral("7"));
    articulo(QStringLiteral("12A"));
    // "ABC" comes last in reference order; the highest number is 12.
    EXPECT_EQ(propuesta_referencia(bd, true), QStringLiteral("00013"));
    EXPECT_EQ(propuesta_referencia(bd, false), QStringLiteral("13"));
    articulo(QStringLiteral("0099"));
    articulo(QStringLiteral("100"));
    // 100 is now the highest value, and 101 is padded to five digits.
    EXPECT_EQ(propuesta_referencia(bd, true), QStringLiteral("00101"));
    EXPECT_FALSE(lee_articulo(bd, propuesta_referencia(bd, true)));
}

TEST_F(Articulos, StockMovesByTheDifferenceKeepingAnotherWorkstationsSale)
{
    RegistroArticulo r = nuevo(QStringLiteral("A1"));
    r[QStringLiteral("Stock")] = 10.0;
    guarda_articulo(bd, r, std::nullopt);
    const auto leido = lee_articulo(bd, QStringLiteral("A1"));
    otro_puesto(QStringLiteral("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" - 2 WHERE \"Referencia\" = 'A1'"));
    ASSERT_FALSE(HasFatalFailure());
    RegistroArticulo cambios = *leido;
    cambios[QStringLiteral("Stock")] = 12.5;   // the user adds 2,5 units
    cambios[QStringLiteral("PVP 2")] = 3.0f;
    // The stock is saved as a movement: 12.5 − 10 = +2.5 is added to the 8 now in the row, giving
    // 10.5. Writing 12.5 would undo the other workstation's sale. A stock changed elsewhere does
    // not make the save refuse, as a changed description does.
    guarda_articulo(bd, cambios, leido);
    const auto ahora = lee_articulo(bd, QStringLiteral("A1"));
    EXPECT_EQ(ahora->value(QStringLiteral("Stock")).toDouble(), 10.5);
    EXPECT_EQ(float(ahora->value(QStringLiteral("PVP 2")).toDouble()), 3.0f);
}

TEST_F(Articulos, TheCardShowsNamesThePriceWithVatAndTheSecondCurrency)
{
    G.MonedaDual = true;
    inserta(QStringLiteral("Familias"), {{"Codigo", 3}, {"Nombre", QStringLiteral("Tornillería")}});
    inserta(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 1}, {"Nombre", QStringLiteral("General")}, {"IVA", 21.0f}});
    RegistroArticulo r = nuevo(QStringLiteral("A1"));
    r[QStringLiteral("Familia")] = 3;
    r[QStringLiteral("Proveedor 1")] = 7;   // no such supplier
    r[QStringLiteral("PVP 1")] = 2.4f;
    r[QStringLiteral("Descripcion Corta")] = QStringLiteral("Corta guardada");
    guarda_articulo(bd, r, std::nullopt);
    VistaArticulo v = vista_articulo(bd, *lee_articulo(bd, QStringLiteral("A1")));
    // The row read by column gives the same card, written over what another view left.
    const std::optional<FilaArticulo> fila = lee_fila_articulo(bd, QStringLiteral("A1"));
    // Made without the second currency, so that the next call has something to fill in as well as
    // something to clear.
    VistaArticulo por_columna = vista_articulo(bd, *lee_articulo(bd, QStringLiteral("A1")), false);
    // Stands for a total left by a compound article. A1 is not compound, so refilling the view
    // must empty it.
    por_columna.total_pvp_composicion = QStringLiteral("de otro");
    vista_articulo(bd, *fila, true, por_columna);
    EXPECT_EQ(por_columna.total_pvp_composicion, QString());
    EXPECT_EQ(por_columna.cajas, v.cajas);
    EXPECT_EQ(por_columna.casillas, v.casillas);
    EXPECT_EQ(por_columna.nombres, v.nombres);
    EXPECT_EQ(por_columna.segunda_moneda, v.segunda_moneda);
    // Asking for no second currency has to remove the amounts of the previous call, not just skip
    // writing them.
    vista_articulo(bd, *fila, false, por_columna);
    EXPECT_TRUE(por_columna.segunda_moneda.empty());
    EXPECT_FALSE(lee_fila_articulo(bd, QStringLiteral("A2")));
    EXPECT_EQ(v.cajas[15], QStringLiteral("2,40"));
    EXPECT_EQ(v.pvp1, 2.4f);
    // 2.40 × 1.21 = 2.904, shown as 2,90. Box 60 is worked out for the view from PVP 1 and the tax
    // rate.
    EXPECT_EQ(v.cajas[60], QStringLiteral("2,90"));
    EXPECT_EQ(v.segunda_moneda[60], QStringLiteral("483"));
    EXPECT_EQ(v.cajas[47], QStringLiteral("Corta guardada"));
    EXPECT_EQ(v.nombres[2], QStringLiteral("Tornillería"));
    EXPECT_EQ(v.nombres[3], QStringLiteral("General"));
    // A code without a row gets the NoExiste mark, while code 0, checked next, leaves the name
    // empty.
    EXPECT_EQ(v.nombres[4], NoExiste);
    EXPECT_EQ(v.nombres[5], QString());   // supplier 0: no code, no mark
    EXPECT_EQ(v.cajas[26], QString());                               // no offer: box and name empty
    EXPECT_EQ(v.nombres[26], QString());
    EXPECT_EQ(v.tipo_articulo, QStringLiteral("Material"));
    EXPECT_FALSE(v.compuesto);
    EXPECT_EQ(v.total_pvp_composicion, QString());

    // A tax type that does not exist: the price with VAT is the tariff; a compound article without rows shows zeros.
    r = *lee_articulo(bd, QStringLiteral("A1"));
    // Changed in memory only: the view is built from the record it is given, not from the stored
    // row.
    r[QStringLiteral("Tipo Impuesto")] = 9;
    r[QStringLiteral("Compuesto")] = true;
    v = vista_articulo(bd, r);
    EXPECT_EQ(v.cajas[60], QStringLiteral("2,40"));
    EXPECT_TRUE(v.compuesto);
    // Zeros here, against the empty text above for an article that is not compound.
    EXPECT_EQ(v.total_pvp_composicion, QStringLiteral("0,00"));
    EXPECT_EQ(v.total_coste_composicion, QStringLiteral("0,00"));
}

TEST(PreciosComposicion, PendingPricesGoToTheirTariffsUnchangedAndAreEmptied)
{
    // One place for each price, empty when nothing is pending. The box is the index plus 15: index
    // 1 goes to box 16 and index 8 to box 23.
    QString pendientes[9];
    pendientes[1] = QStringLiteral("12,345");
    pendientes[8] = QStringLiteral("7");
    const auto r = aplica_precios_composicion(pendientes);
    ASSERT_EQ(r.size(), 2u);
    // The text passes as it was typed: 12,345 keeps its three decimals.
    EXPECT_EQ(r[0], std::pair(16, QStringLiteral("12,345")));
    EXPECT_EQ(r[1], std::pair(23, QStringLiteral("7")));
    for (const QString &p : pendientes)
        EXPECT_TRUE(p.isEmpty());
    // The first call emptied the array, so a second one applies nothing twice.
    EXPECT_TRUE(aplica_precios_composicion(pendientes).empty());
}
