// The document model: line pricing by the customer's terms, saving and deleting with the stock
// moved by difference, the numbering and the lost-update check between two workstations, and
// totals equal to those of the stored document.
#include "documents/doc_modelo.h"
#include "calculations/totales.h"
#include "empresa_prueba.h"
#include "platform/db/transaction.h"
#include "services/globales.h"
#include "support/otro_proceso.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <limits>

using namespace documentos;
using namespace servicios;
using namespace calculos;

namespace {

// The full type name is also part of the table names: the queries below read "Cabecera Albaranes
// de Venta" and "Lineas Albaranes de Venta". Saving this type moves stock, while the quotes type
// below leaves it alone.
const QString AV = QStringLiteral("Albaranes de Venta");
const QString PV = QStringLiteral("Presupuestos de Venta");

// Gives the tests a small company whose figures are chosen so that a wrong tariff, discount cell
// or stock movement shows up as a different number. The expected values in the tests are worked
// from these rows, so a change here must be carried through to them.
class ModeloDocumento : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the inserts below write to the company it prepares.
        EmpresaPrueba::SetUp();
        inserta("Tipos de Impuestos", {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
        // Tariffs 1 and 3 differ (10 and 8) and there is no PVP 10, so the pricing test can tell a
        // tariff that was found from one that falls back to PVP 1. The average purchase cost of 4
        // is what a priced line carries as its cost.
        articulo("A1", "Tornillo", {{"PVP 1", 10.0f}, {"PVP 3", 8.0f}, {"Tipo Impuesto", 1}, {"Stock", 20.0},
                                    {"Tabla Descuento", 7}, {"Precio Medio Compra", 4.0f}});
        articulo("A2", "Tuerca", {{"PVP 1", 9.0f}, {"Tipo Impuesto", 1}, {"Stock", 5.0}, {"Stock Minimo", 3.0f}});
        articulo("K1", "Kit", {{"PVP 1", 50.0f}, {"Tipo Impuesto", 1}, {"Stock", 10.0}, {"Compuesto", true}});
        articulo("NS", "Servicio", {{"PVP 1", 30.0f}, {"No Actualizar Stock", true}, {"Stock", 0.0}});
        // One K1 holds two A2, so selling one kit takes 1 from K1 and 2 from A2.
        inserta("Articulos Compuestos", {{"Articulo", "K1"}, {"Linea", 1}, {"Referencia", "A2"}, {"Cantidad", 2.0f}});
        cliente(1, "Cliente Uno", {{"Tarifa", 3}, {"Tabla Descuento", 3}});
        // The UPDATE below changes existing rows and would do nothing on an empty table, so a row
        // is added when there is none.
        if (bd->scalar("SELECT COUNT(*) FROM \"Tabla Descuentos\"").toInt() == 0)
            inserta("Tabla Descuentos", {});
        // The column joins the customer's class and the article's: customer class 3 with A1's
        // class 7 reads C37, 12 %. The cells with a 0 hold 50 so that a lookup made for a customer
        // or article without a class would show at once.
        bd->execute("UPDATE \"Tabla Descuentos\" SET \"C37\" = 12, \"C07\" = 50, \"C30\" = 50");
    }

    // Reads the stored figure straight from the table, so the checks do not depend on what the
    // model holds in memory.
    double stock(const QString &ref)
    {
        return bd->scalar("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = ?", {ref}).toDouble();
    }

    // Fills the line by hand instead of through precia_linea, so price and VAT are exactly what
    // the test passes. It queries bd, so it cannot be called while the connection is released. The
    // price goes through a float, which matters for large amounts.
    LineaDocumento linea_de(const QString &art, float q, float p, float iva = 21)
    {
        LineaDocumento l;
        l.trabajo = es_trabajo(*bd, art);
        l.articulo = art;
        l.descripcion = art;
        l.cantidad = q;
        l.precio = p;
        l.iva = iva;
        return l;
    }

    // Returns a note that is numbered but not yet saved. Series 15 on an empty table gives
    // 1500001: the series followed by a five-digit counter.
    Documento albaran_nuevo(std::vector<LineaDocumento> lineas, const QString &tipo = AV)
    {
        Documento d(tipo_documento(tipo));
        d.nuevo_documento(*bd, 15);
        d.pon_valor("Fecha", QDate(2024, 3, 4));
        d.pon_valor("Cliente", 1);
        d.pon_valor("Aplicar Comision", "Total");
        d.pon_lineas(std::move(lineas));
        return d;
    }
};

TEST_F(ModeloDocumento, TheSingularNameOfEachType)
{
    // Just the first word changes, and the ending is not cut blindly: "Albaranes" loses "es" but
    // "Partes" loses just the "s", and "Clientes" later in the phrase stays plural.
    EXPECT_EQ(singular_frase("Albaranes de Venta"), "Albaran de Venta");
    EXPECT_EQ(singular_frase("Presupuestos de Venta"), "Presupuesto de Venta");
    EXPECT_EQ(singular_frase("Facturas ProForma"), "Factura ProForma");
    EXPECT_EQ(singular_frase("Pedidos de Clientes"), "Pedido de Clientes");
    EXPECT_EQ(singular_frase("Partes de Asistencia"), "Parte de Asistencia");
}

// A type asked by its name is the catalogue's entry itself; a name that is no type (a letter short,
// the header table's name, a treasury table) is refused by name, never made into a type.
TEST(TipoPorNombre, ANameIsTheCatalogueEntryAndANameThatIsNoTypeIsRefused)
{
    // Compares addresses, not contents: callers may keep a pointer to the result, as generation
    // requests do with their source and target types.
    EXPECT_EQ(&tipo_documento("Facturas de Venta"), &schema::tipo_documento(schema::Tipo::FacturasVenta));
    for (const char *nombre : {"Facturas de Vent", "Cabecera Facturas de Venta", "Recibos de Clientes", ""}) {
        try {
            (void)tipo_documento(QString::fromUtf8(nombre));
            // Reached when the call did not throw. ADD_FAILURE records the name and lets the loop
            // go on to the next one.
            ADD_FAILURE() << nombre;
        } catch (const db::Error &e) {
            EXPECT_EQ(e.text(), QStringLiteral("Tipo de documento desconocido: «%1».").arg(nombre));
        }
    }
}

TEST_F(ModeloDocumento, ALineIsPricedByTheCustomersTariffDiscountClassAndRegime)
{
    struct Caso {
        int tarifa;
        qint32 clase;
        const char *regimen;
        float precio, descuento, iva, re;
    };
    // Tariffs 0 and 10 have no price of their own on A1 and fall back to PVP 1, 10. Regime "I"
    // charges the 21 % of the tax type, "R" adds the 5.2 surcharge, "E" charges nothing and "P"
    // charges 10 %. The row with class 0 expects no discount although cell C07 holds 50.
    const Caso casos[] = {
        {1, 3, "I", 10, 12, 21, 0},   {0, 3, "I", 10, 12, 21, 0},  {10, 3, "I", 10, 12, 21, 0},
        {3, 3, "R", 8, 12, 21, 5.2f}, {3, 0, "E", 8, 0, 0, 0},     {3, 3, "P", 8, 12, 10, 0},
    };
    for (const Caso &c : casos) {
        // The first term is the customer's code. It is left blank here so that no special price
        // can apply; the offers test passes "4" to get one.
        TerminosCliente t{"", c.tarifa, c.clase, c.regimen};
        const LineaPreciada l = precia_linea(*bd, "A1", t, QDate(2024, 3, 4));
        ASSERT_TRUE(l.existe);
        EXPECT_FLOAT_EQ(l.precio, c.precio) << c.tarifa;
        EXPECT_FLOAT_EQ(l.descuento, c.descuento) << c.clase;
        EXPECT_FLOAT_EQ(l.iva, c.iva) << c.regimen;
        EXPECT_FLOAT_EQ(l.re, c.re) << c.regimen;
        EXPECT_FLOAT_EQ(l.coste, 4);
        EXPECT_EQ(l.descripcion, QStringList{"Tornillo"});
    }
    // A tax type that does not exist: no tax whatever the regime.
    articulo("A9", "Sin impuesto", {{"PVP 1", 1.0f}, {"Tipo Impuesto", 77}});
    // Regime "R" is the strictest choice here, since it would add both VAT and surcharge if tax
    // type 77 existed.
    const LineaPreciada l = precia_linea(*bd, "A9", {"", 1, 1, "R"}, QDate(2024, 3, 4));
    EXPECT_FLOAT_EQ(l.iva, 0);
    EXPECT_FLOAT_EQ(l.re, 0);
    // An unknown article is reported through existe, not by an exception, so a caller must look at
    // that flag before using the other fields.
    EXPECT_FALSE(precia_linea(*bd, "ZZ", {}, QDate()).existe);
}

// An offer on an article of 131.072 or more prices the line to the cent; below the limit the
// single's steps stand (the offers above).
TEST_F(ModeloDocumento, AnOfferFromTheLimitOnKeepsTheCents)
{
    // The limit is 2^17: from there a single's neighbouring values are 1/64 apart, about 0.0156,
    // which is wider than a cent. Below it the step is 1/128, narrow enough to tell cents apart.
    inserta("Ofertas", {{"Codigo", 1}, {"Descuento", 10.0f}});
    // Three for the price of two: 300000.01 x 2 / 3 = 200000.0067, which rounds to 20000001 cents.
    inserta("Ofertas", {{"Codigo", 2}, {"Cantidad 1", 3.0f}, {"Cantidad 2", 2.0f}});
    inserta("Ofertas", {{"Codigo", 3}, {"Importe", 250000.01}});
    struct Caso {
        const char *ref;
        double pvp;
        int oferta;
        float cantidad;
        qint64 precio;   // the line's price in cents, from its first pricing or from the quantity typed
    };
    const Caso casos[] = {
        {"D1", 300000.01, 1, 1, 27000001},      // 270.000,009; its single gave 270.000,00
        {"D2", 1234567.89, 1, 1, 111111110},    // 1.111.111,101; single 1.111.111,13
        {"Q1", 300000.01, 2, 3, 20000001},      // 200.000,0067; single 200.000,00
        {"Q2", 1234567.89, 2, 3, 82304526},     // 823.045,26; single 823.045,25
        {"I1", 9.0, 3, 1, 25000001},            // the offer's own price; single 250.000,02
    };
    const TerminosCliente t;
    for (const Caso &c : casos) {
        articulo(c.ref, "Prensa", {{"PVP 1", c.pvp}, {"Oferta", c.oferta}});
        // A quantity of 1 takes the price of the first pricing; the three-for-two rows need the
        // price worked when the quantity is typed. That price is optional, and dereferencing it is
        // valid because 3 units reach the offer.
        const double precio = c.cantidad == 1 ? precia_linea(*bd, c.ref, t, QDate(2024, 3, 4)).precio
                                              : *comprueba_cantidad(*bd, c.ref, c.cantidad, t, QDate(2024, 3, 4)).precio;
        // Compares whole cents as integers, so no floating tolerance can hide a cent of
        // difference.
        EXPECT_EQ(centimos(precio, 2), c.precio) << c.ref;
    }
}

TEST_F(ModeloDocumento, OffersSpecialPricesAndMinimumQuantities)
{
    // The offer starts and ends on the same day, which checks that both limits are inclusive: it
    // holds on 4 March and is over on the 5th.
    inserta("Ofertas", {{"Codigo", 1}, {"Cantidad 1", 3.0f}, {"Cantidad 2", 2.0f}, {"Validez", true},
                        {"Desde", QDate(2024, 3, 4)}, {"Hasta", QDate(2024, 3, 4)}});
    // Importe replaces the price and the discount is then taken from it: 5 less 10 % is 4.5. Day 1
    // is Monday, which 4 March 2024 is, and one for one leaves the price alone.
    inserta("Ofertas", {{"Codigo", 2}, {"Importe", 5.0f}, {"Cantidad 1", 1.0f}, {"Cantidad 2", 1.0f},
                        {"Descuento", 10.0f}, {"Dia Semana", 1}, {"Mensaje Oferta", true}, {"Texto Mensaje", "Lunes"}});
    articulo("O1", "Tres por dos", {{"PVP 1", 9.0f}, {"Oferta", 1}});
    articulo("O2", "Oferta lunes", {{"PVP 1", 9.0f}, {"Oferta", 2}});
    articulo("M6", "Minimo seis", {{"PVP 1", 1.0f}, {"Minimo Vender", 6.0f}});
    const TerminosCliente t;
    const QDate lunes(2024, 3, 4), martes(2024, 3, 5);

    // The first pricing proposes one unit, which does not reach the three of the offer, so the
    // full 9 stands.
    LineaPreciada l = precia_linea(*bd, "O1", t, lunes);
    EXPECT_FLOAT_EQ(l.precio, 9);
    EXPECT_FLOAT_EQ(l.cantidad, 1);
    // Three units are charged as two: 2 x 9 / 3 = 6 per unit.
    EXPECT_FLOAT_EQ(*comprueba_cantidad(*bd, "O1", 3, t, lunes).precio, 6);
    // An empty price means the typed quantity brings no new price, which is different from a price
    // of 0.
    EXPECT_FALSE(comprueba_cantidad(*bd, "O1", 2, t, lunes).precio);
    EXPECT_FALSE(comprueba_cantidad(*bd, "O1", 3, t, martes).precio);   // outside its dates

    l = precia_linea(*bd, "O2", t, lunes);
    EXPECT_FLOAT_EQ(l.precio, 4.5f);
    EXPECT_EQ(l.mensaje_oferta, "Lunes");
    EXPECT_FLOAT_EQ(precia_linea(*bd, "O2", t, martes).precio, 9);

    // The special price replaces offer and tariff; a special discount replaces the table's.
    inserta("Precios Venta", {{"Articulo", "O2"}, {"Cliente", 4}, {"Precio", 7.0f}, {"Descuento", 15.0f}});
    // Customer 4 has a row in the special prices, so 7 wins over the offer's 4.5 and the tariff's
    // 9. The offer's message is still given, even though its price is not used.
    l = precia_linea(*bd, "O2", {"4", 1, 1, "I"}, lunes);
    EXPECT_FLOAT_EQ(l.precio, 7);
    EXPECT_FLOAT_EQ(l.descuento, 15);
    EXPECT_EQ(l.mensaje_oferta, "Lunes");

    // The minimum acts twice: the first pricing already proposes 6, and a typed 4 is raised to 6.
    EXPECT_FLOAT_EQ(precia_linea(*bd, "M6", t, lunes).cantidad, 6);
    EXPECT_FLOAT_EQ(comprueba_cantidad(*bd, "M6", 4, t, lunes).cantidad, 6);
}

TEST_F(ModeloDocumento, LowStockWarnsBelowTheMinimumNotAtIt)
{
    // A2 has 5 in stock and a minimum of 3. Selling 3 leaves 2, which warns; selling 2 leaves
    // exactly 3, which does not.
    EXPECT_TRUE(comprueba_cantidad(*bd, "A2", 3, {}, QDate()).aviso_stock);
    EXPECT_FALSE(comprueba_cantidad(*bd, "A2", 2, {}, QDate()).aviso_stock);
    EXPECT_EQ(comprueba_cantidad(*bd, "A2", 3, {}, QDate()).titulo_aviso, "Artículo A2 - Tuerca");
}

TEST_F(ModeloDocumento, ObservationsAreSplitIntoLinesOfFortyAndALongWordIsCut)
{
    const QString texto = QStringLiteral("Primera parte del texto que ocupa mucho y sigue con mas palabras hasta pasar los noventa y cinco");
    const QStringList t = trozos_texto(texto);
    // The text is longer than 80 characters, so pieces of at most 40 need at least three. ASSERT
    // stops here because t[0] is read below.
    ASSERT_GE(t.size(), 3);
    for (const QString &p : t)
        EXPECT_LE(p.size(), 40);
    // A piece breaks after a space and keeps it at its end, which is why joining the pieces with
    // nothing between them gives back the exact text.
    EXPECT_TRUE(t[0].endsWith(' '));
    EXPECT_EQ(t.join(QString()), texto);
    EXPECT_EQ(trozos_texto(QString(90, 'x')), (QStringList{QString(40, 'x'), QString(40, 'x'), QString(10, 'x')}));
}

TEST_F(ModeloDocumento, ADeliveryNoteMovesStockOnSaveByDifferenceOnEditAndBackOnDelete)
{
    // Four kinds of line: a plain article, a kit, an article that keeps no stock and a blank line.
    // The blank one is stored too, hence the count of 4 below.
    Documento d = albaran_nuevo({linea_de("A1", 2, 10), linea_de("K1", 1, 50), linea_de("NS", 1, 30), linea_de("", 0, 0)});
    // guarda returns a Rechazo that tests true when the save was refused, so ASSERT_FALSE means
    // "saved". Failures of the database itself arrive as db::Error instead.
    ASSERT_FALSE(d.guarda(*bd));
    EXPECT_EQ(d.numero(), 1500001);
    EXPECT_DOUBLE_EQ(stock("A1"), 18);
    EXPECT_DOUBLE_EQ(stock("K1"), 9);
    EXPECT_DOUBLE_EQ(stock("A2"), 3);    // two per kit
    EXPECT_DOUBLE_EQ(stock("NS"), 0);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = 1500001").toInt(), 4);
    // The helper sets no currency, so 2 is what a new document takes by itself.
    EXPECT_EQ(bd->scalar("SELECT \"Moneda\" FROM \"Cabecera Albaranes de Venta\"").toInt(), 2);

    Documento e(tipo_documento(AV));
    ASSERT_TRUE(e.carga(*bd, 1500001));
    LineaDocumento l = e.linea(0);
    // The stored line had 2, so just the difference of 3 leaves the stock: 18 - 3 = 15. Taking the
    // whole 5 again would give 13.
    l.cantidad = 5;
    e.pon_linea(0, l);
    // Removing the kit's line gives back the kit and its components: K1 goes from 9 to 10 and A2
    // from 3 to 5.
    e.elimina_linea(1);   // the kit
    ASSERT_FALSE(e.guarda(*bd));
    EXPECT_DOUBLE_EQ(stock("A1"), 15);
    EXPECT_DOUBLE_EQ(stock("K1"), 10);
    EXPECT_DOUBLE_EQ(stock("A2"), 5);

    // Saved again unchanged: no movement.
    e.pon_valor("Notas", "otra");
    ASSERT_FALSE(e.guarda(*bd));
    EXPECT_DOUBLE_EQ(stock("A1"), 15);

    // Deleting returns the quantity now stored, 5, not the 2 of the first save: 15 + 5 = 20.
    e.elimina(*bd);
    EXPECT_DOUBLE_EQ(stock("A1"), 20);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Lineas Albaranes de Venta\"").toInt(), 0);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\"").toInt(), 0);
}

TEST_F(ModeloDocumento, AQuoteMovesNoStock)
{
    Documento d = albaran_nuevo({linea_de("A1", 2, 10)}, PV);
    ASSERT_FALSE(d.guarda(*bd));
    d.elimina(*bd);
    EXPECT_DOUBLE_EQ(stock("A1"), 20);
}

TEST_F(ModeloDocumento, ADocumentKeepsItsOwnCurrency)
{
    // The header is written directly with currency 1, unlike the 2 of a new document, so a save
    // that applied the default would be noticed.
    cabecera(AV, 1500009, 1, {{"Cliente", 1}});
    Documento d(tipo_documento(AV));
    ASSERT_TRUE(d.carga(*bd, 1500009));
    d.pon_valor("Notas", "x");
    ASSERT_FALSE(d.guarda(*bd));
    EXPECT_EQ(bd->scalar("SELECT \"Moneda\" FROM \"Cabecera Albaranes de Venta\"").toInt(), 1);
}

TEST_F(ModeloDocumento, ATypedNumberAlreadyStoredIsRefusedWithTheNextOneProposed)
{
    cabecera(AV, 1500001, 2, {{"Cliente", 1}});
    Documento d = albaran_nuevo({linea_de("A1", 1, 10)});
    // The helper had already proposed 1500002, because 1500001 is taken; this puts the taken
    // number back as if typed.
    d.pon_numero(1500001, false);
    const Rechazo r = d.guarda(*bd);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.mensaje, "Este número ya existe.");
    // The refused save leaves the next free number in the document, which remains new, so calling
    // guarda again is enough to store it.
    EXPECT_EQ(d.numero(), 1500002);
    EXPECT_TRUE(d.nuevo());
    EXPECT_DOUBLE_EQ(stock("A1"), 20);
    EXPECT_FALSE(d.guarda(*bd));
    EXPECT_EQ(d.numero(), 1500002);
}

TEST_F(ModeloDocumento, TheStoredNumbersOfTheTypeAreAskedOfTheModel)
{
    Documento d(tipo_documento(AV));
    EXPECT_FALSE(d.ultimo_numero(*bd));
    EXPECT_EQ(d.proximo_contador(*bd, 15), 1);
    // Two series on purpose: the last number of the type is 1600002, yet the next counter of
    // series 15 follows 1500007 and is 8.
    for (qint32 n : {1500001, 1500007, 1600002})
        cabecera(AV, n, 2, {{"Cliente", 1}});
    cabecera(PV, 1500009, 2, {{"Cliente", 1}});   // another type's number
    EXPECT_TRUE(d.existe(*bd, 1500007));
    EXPECT_FALSE(d.existe(*bd, 1500009));
    EXPECT_EQ(d.ultimo_numero(*bd), 1600002);
    EXPECT_EQ(d.proximo_contador(*bd, 15), 8);
    using L = Documento::Lado;
    struct Caso { L lado; qint32 desde; std::optional<qint32> esperado; };
    // Anterior and Siguiente leave out the starting number and return nothing at the ends;
    // Siguiente crosses from series 15 to 16. DesdeAqui and HastaAqui accept the starting number
    // itself, or the nearest one in their direction: 1500006 is not stored, so HastaAqui gives
    // 1500001.
    const Caso casos[] = {
        {L::Anterior, 1500007, 1500001}, {L::Anterior, 1500001, std::nullopt},
        {L::Siguiente, 1500007, 1600002}, {L::Siguiente, 1600002, std::nullopt},
        {L::DesdeAqui, 1500007, 1500007}, {L::HastaAqui, 1500006, 1500001},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(d.numero_vecino(*bd, c.lado, c.desde), c.esperado) << int(c.lado) << " " << c.desde;
}

TEST_F(ModeloDocumento, AnInvoicedDeliveryNoteCannotBeChangedOrDeletedWhileTicked)

{
    cabecera(AV, 1500001, 2, {{"Cliente", 1}, {"Facturado", true}});
    Documento d(tipo_documento(AV));
    ASSERT_TRUE(d.carga(*bd, 1500001));
    d.pon_valor("Notas", "x");
    EXPECT_EQ(d.guarda(*bd).mensaje, "Imposible modificar un albarán ya facturado.");
    EXPECT_EQ(d.comprueba_eliminar().mensaje, "Imposible eliminar un albarán ya facturado.");
    // The lock follows the value the document holds, not the stored one: the row still says
    // invoiced when guarda is called, and clearing the tick in the document is what lets the save
    // through.
    d.pon_valor("Facturado", false);
    EXPECT_FALSE(d.guarda(*bd));
    EXPECT_FALSE(bd->scalar("SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\"").toBool());
}

TEST_F(ModeloDocumento, TheModelsTotalsAreTheStoredDocumentsTotals)
{
    // Two VAT rates, prices that do not multiply to whole tens and a blank line, so that rounding
    // and grouping by rate both count in the totals.
    Documento d = albaran_nuevo({linea_de("A1", 3, 10.35f), linea_de("A2", 7, 1.13f, 10), linea_de("", 0, 0)});
    d.pon_valor("Descuento PP", 2.0f);
    d.pon_valor("Gastos", 3.5f);
    d.pon_valor("Portes", 1.25f);
    d.pon_valor("Comision", 5.0f);
    LineaDocumento l = d.linea(0);
    l.descuento = 7.5f;
    l.re = 5.2f;
    // l is a copy, so the discount and surcharge take effect in the document once the line is put
    // back.
    d.pon_linea(0, l);
    // Taken before the save, from memory alone; the loop compares it with figures worked from the
    // stored rows, as text, so the two must agree to the last digit shown.
    const TotalesDocumento antes = d.totales(reglas_de_la_empresa());
    ASSERT_FALSE(d.guarda(*bd));
    for (const char *c : {"Suma Bruto", "Dtos. Lineales", "Importe Dto. PP", "Base Imponible", "Importe IVA",
                          "Importe RE", "Total", "Suma Materiales", "Suma Trabajos"})
        EXPECT_EQ(texto_componente(antes, c), componente_total_documento(d.numero(), AV, {}, c)) << c;
    EXPECT_EQ(texto_comision(antes), comision_documento(d.numero(), AV, {}));
}

TEST_F(ModeloDocumento, AFailedSaveLeavesTheDatabaseAsItWas)
{
    // A second line its fields cannot hold: refused by the field's rule (or, for a discount, by the
    // discount's own words before), nothing written.
    struct Caso {
        const char *que;
        void (*estropea)(LineaDocumento &);
        // The db::Error number expected when the save throws; 0 goes with the row that is refused
        // by a message instead.
        int error;
        const char *rechazo = nullptr;
    };
    const Caso casos[] = {
        {"article longer than its field", [](LineaDocumento &l) { l.articulo = QString(30, 'X'); }, db::ErrFieldTooSmall},
        {"description longer than its field", [](LineaDocumento &l) { l.descripcion = QString(256, 'd'); }, db::ErrFieldTooSmall},
        {"infinite discount", [](LineaDocumento &l) { l.descuento = -std::numeric_limits<float>::infinity(); }, 0,
         "El descuento no puede ser menor del -100 %."},
        {"VAT not a number", [](LineaDocumento &l) { l.iva = std::numeric_limits<float>::quiet_NaN(); }, db::ErrTypeMismatch},
    };
    for (const Caso &c : casos) {
        Documento d = albaran_nuevo({linea_de("A1", 2, 10)});
        // The bad line is the second one, behind a good A1 line, so a save that wrote as it went
        // would leave A1 at 18 or a header behind.
        LineaDocumento l = linea_de("A2", 1, 9);
        c.estropea(l);
        d.inserta_linea(1, l);
        try {
            const Rechazo r = d.guarda(*bd);
            if (!c.rechazo)
                ADD_FAILURE() << c.que << ": saved";
            else
                EXPECT_EQ(r.mensaje.toStdString(), c.rechazo) << c.que;
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), c.error) << c.que;
            EXPECT_FALSE(c.rechazo) << c.que;
        }
        EXPECT_DOUBLE_EQ(stock("A1"), 20) << c.que;
        EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\"").toInt(), 0) << c.que;
        // The document must still count as new, or a later save would look for a stored row that
        // was never written.
        EXPECT_TRUE(d.nuevo()) << c.que;
    }
}

TEST_F(ModeloDocumento, AFigureNoAmountCanHoldIsRefusedAndNothingIsWritten)
{
    Documento d = albaran_nuevo({linea_de("A1", 2, 10)});
    d.inserta_linea(1, linea_de("A1", 1e20f, 1e20f));
    const Rechazo r = d.guarda(*bd);
    EXPECT_TRUE(r);
    EXPECT_EQ(r.mensaje.toStdString(), "La línea 2 tiene una cantidad, un precio o un importe fuera de rango.");
    EXPECT_DOUBLE_EQ(stock("A1"), 20);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\"").toInt(), 0);
    EXPECT_TRUE(d.nuevo());
}

// A header or line discount over 100 % or under -100 % (from a window, a party's card or a run) is
// refused and writes nothing; 100 % and -100 % themselves are saved.
TEST_F(ModeloDocumento, AHeaderOrLineDiscountOver100IsRefusedAndNothingIsWritten)
{
    // 100.01 and -100.01 sit just outside the limits and 100 and -100 on them, for the header and
    // for a line separately, since either one alone must refuse the save.
    const struct {
        float dto, dto_linea;
        bool rechazado;
    } casos[] = {{150.0f, 0, true}, {100.01f, 0, true}, {100.0f, 0, false},
                 {0, 150.0f, true}, {0, 100.01f, true}, {0, 100.0f, false},
                 {-150.0f, 0, true}, {0, -100.01f, true}, {-100.0f, -100.0f, false}};
    for (const auto &c : casos) {
        LineaDocumento segunda = linea_de("A1", 1, 20);
        segunda.descuento = c.dto_linea;
        Documento d = albaran_nuevo({linea_de("A1", 2, 10), segunda});
        d.pon_valor(QStringLiteral("Descuento PP"), c.dto);
        const Rechazo r = d.guarda(*bd);
        EXPECT_EQ(bool(r), c.rechazado) << c.dto << " " << c.dto_linea;
        const bool negativo = c.dto < 0 || c.dto_linea < 0;
        EXPECT_EQ(r.mensaje.toStdString(), !c.rechazado ? ""
                                           : negativo   ? "El descuento no puede ser menor del -100 %."
                                                        : "El descuento no puede ser mayor del 100 %.")
            << c.dto_linea;
        EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\"").toInt(), c.rechazado ? 0 : 1) << c.dto_linea;
        // The rows are cleared by hand so that the next case counts from zero. This puts no stock
        // back, and the stock is not looked at in this test.
        bd->execute("DELETE FROM \"Cabecera Albaranes de Venta\"");
        bd->execute("DELETE FROM \"Lineas Albaranes de Venta\"");
    }
}

TEST_F(ModeloDocumento, LinesChangedSinceReadRefuseTheSave)
{
    // Each statement changes the stored lines behind the document's back: a text, a letter's case,
    // a rate, a missing row and an extra row. All must count as a change since the lines were
    // read.
    const char *const cambios[] = {
        "UPDATE \"Lineas Albaranes de Venta\" SET \"Descripcion\" = 'otra' WHERE \"Linea\" = 2",
        "UPDATE \"Lineas Albaranes de Venta\" SET \"Articulo\" = 'a1' WHERE \"Linea\" = 1",   // the letter case alone
        "UPDATE \"Lineas Albaranes de Venta\" SET \"RE\" = 5.2 WHERE \"Linea\" = 1",
        "DELETE FROM \"Lineas Albaranes de Venta\" WHERE \"Linea\" = 2",
        "INSERT INTO \"Lineas Albaranes de Venta\" (\"Numero\", \"Linea\", \"Articulo\") SELECT \"Numero\", 3, 'A2' "
        "FROM \"Cabecera Albaranes de Venta\"",
    };
    for (const char *cambio : cambios) {
        Documento d = albaran_nuevo({linea_de("A1", 2, 10), linea_de("A2", 1, 9)});
        ASSERT_FALSE(d.guarda(*bd));
        bd->execute(cambio);
        // Just the header is edited here, so this also checks that the lines are compared when the
        // user did not touch them.
        d.pon_valor("Notas", "x");
        try {
            d.guarda(*bd);
            ADD_FAILURE() << cambio << ": saved";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), db::ErrRecordChanged) << cambio;
        }
        EXPECT_EQ(bd->scalar("SELECT \"Notas\" FROM \"Cabecera Albaranes de Venta\"").toString(), "") << cambio;
        EXPECT_DOUBLE_EQ(stock("A1"), 18) << cambio;
        // Deleting the rows directly moves no stock, so both articles are set back by hand to the
        // fixture's 20 and 5.
        bd->execute("DELETE FROM \"Lineas Albaranes de Venta\"");
        bd->execute("DELETE FROM \"Cabecera Albaranes de Venta\"");
        bd->execute("UPDATE \"Articulos\" SET \"Stock\" = 20 WHERE \"Referencia\" = 'A1'");
        bd->execute("UPDATE \"Articulos\" SET \"Stock\" = 5 WHERE \"Referencia\" = 'A2'");
    }
}

// Two workstations on one company file.
class DosPuestos : public ModeloDocumento {
protected:
    QString fichero() const { return carpeta.filePath("01.MDB"); }
    // Lets go of the company file before a test starts the other process: first the fixture's own
    // handle, then the shared connection. Until vuelve is called, bd is empty and helpers such as
    // stock and linea_de cannot be used.
    void suelta()
    {
        bd.reset();
        db::closeShared();
    }
    void vuelve()
    {
        db::setSharedFile(fichero());
        bd = db::shared();
    }
};

TEST_F(DosPuestos, TwoWorkstationsSavingNewNotesNeverShareANumber)
{
    // A marker file lets this process tell the other when to save; messages travel the other way,
    // through envia and linea.
    const QString marca = carpeta.filePath("marca");
    suelta();
    OtroProceso otro([&](const auto &envia) {
        auto b = db::Database::open(fichero());
        Documento d(tipo_documento(AV));
        d.nuevo_documento(*b, 15);
        d.pon_valor("Cliente", 1);
        // Built field by field because linea_de queries bd, which has been released.
        LineaDocumento l;
        l.articulo = "A1";
        l.cantidad = 1;
        l.precio = 10;
        d.pon_lineas({l});
        envia(QByteArray::number(d.numero()));
        // Waits after its number was proposed, so both documents are numbered before either is
        // saved.
        while (!QFileInfo::exists(marca))
            QThread::msleep(10);
        d.guarda(*b);
        envia(QByteArray::number(d.numero()));
        b->close();
        return 0;
    });
    vuelve();
    const QByteArray propuesto = otro.linea();
    Documento d = albaran_nuevo({linea_de("A1", 2, 10)});
    EXPECT_EQ(QByteArray::number(d.numero()), propuesto);   // both were offered the same number
    QFile(marca).open(QIODevice::WriteOnly);
    // This second message is sent after the other's guarda returns, so the other note is already
    // stored when this one is saved below.
    const QByteArray guardado = otro.linea();
    ASSERT_FALSE(guardado.isEmpty());
    // A number that was proposed and then taken is replaced without a refusal, unlike a typed one,
    // which is refused first.
    ASSERT_FALSE(d.guarda(*bd));
    EXPECT_EQ(otro.espera(), 0);
    EXPECT_NE(QByteArray::number(d.numero()), guardado);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\"").toInt(), 2);
    EXPECT_DOUBLE_EQ(stock("A1"), 17);
}

// Two workstations buying and deleting notes of one article at once: each save and delete moves
// stock and cost from what stands when it writes, so that at the end both are as they began.
TEST_F(DosPuestos, NotesBoughtAndDeletedAtOnceLeaveStockAndCostAsTheyWere)
{
    inserta("Proveedores", {{"Codigo", 2}, {"Razon Social", "Proveedor Dos"}});
    // From 20 at 4, buying 10 at 5 gives 130 / 30 = 4.3333, and 10 at 7 gives 200 / 40 = 5.
    // Deleting takes them back last first: (200 - 70) / 30 = 4.3333, then (130 - 50) / 20 = 4.
    // Built before suelta, since linea_de needs bd.
    const std::vector<LineaDocumento> lineas = {linea_de("A1", 10, 5), linea_de("A1", 10, 7)};
    // Run by both processes, each on its own connection. A refused save returns 1, which reaches
    // the test as the other process's exit code.
    const auto compras = [&](db::Database &b) {
        for (int i = 0; i < 15; ++i) {
            Documento d(tipo_documento("Albaranes de Compra"));
            d.nuevo_documento(b, 26);
            d.pon_valor("Proveedor", 2);
            d.pon_lineas(lineas);
            if (d.guarda(b))
                return 1;
            d.elimina(b);
        }
        return 0;
    };
    suelta();
    OtroProceso otro([&](const auto &envia) {
        auto b = db::Database::open(fichero());
        // Sent once the other connection is open, so that the two loops overlap instead of running
        // one after the other.
        envia("listo");
        const int r = compras(*b);
        b->close();
        return r;
    });
    vuelve();
    ASSERT_EQ(otro.linea(), "listo");
    EXPECT_EQ(compras(*bd), 0);
    EXPECT_EQ(otro.espera(), 0);
    EXPECT_DOUBLE_EQ(stock("A1"), 20);
    // The cost is averaged and undone many times in whatever order the two processes meet, so a
    // small rounding drift is allowed; the stock must be exact.
    EXPECT_NEAR(bd->scalar("SELECT \"Precio Medio Compra\" FROM \"Articulos\" WHERE \"Referencia\" = 'A1'").toDouble(), 4, 1e-3);
}

TEST_F(DosPuestos, AnotherWorkstationsChangeToTheLinesIsNotOverwritten)
{
    Documento d = albaran_nuevo({linea_de("A1", 2, 10)});
    ASSERT_FALSE(d.guarda(*bd));
    const qint32 n = d.numero();
    suelta();
    OtroProceso otro([&](const auto &) {
        auto b = db::Database::open(fichero());
        Documento e(tipo_documento(AV));
        e.carga(*b, n);
        LineaDocumento l = e.linea(0);
        l.cantidad = 4;
        e.pon_linea(0, l);
        e.guarda(*b);
        b->close();
        return 0;
    });
    // The other process has to finish first: d then holds a quantity of 2 while the stored line
    // says 4.
    ASSERT_EQ(otro.espera(), 0);
    vuelve();
    EXPECT_DOUBLE_EQ(stock("A1"), 16);
    // This workstation read the note before the other's change.
    LineaDocumento l = d.linea(0);
    // Just the price is changed here, but saving would also write back the old quantity of 2,
    // which is what the check prevents.
    l.precio = 11;
    d.pon_linea(0, l);
    try {
        d.guarda(*bd);
        FAIL() << "saved over the other workstation's change";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrRecordChanged);
    }
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Cantidad\" FROM \"Lineas Albaranes de Venta\"").toFloat(), 4);
    EXPECT_FLOAT_EQ(bd->scalar("SELECT \"Precio\" FROM \"Lineas Albaranes de Venta\"").toDouble(), 10);
    EXPECT_DOUBLE_EQ(stock("A1"), 16);
    // Deleting makes the same comparison: returning the 2 this document knows, instead of the
    // stored 4, would leave the stock wrong.
    EXPECT_THROW(d.elimina(*bd), db::Error);
}

} // namespace

// A line's price and cost are stored as the document holds them, to the cent at any size.
TEST_F(ModeloDocumento, ALargeLinePriceIsStoredToTheCent)
{
    LineaDocumento grande = linea_de("NS", 1, 0);
    // Set directly because linea_de takes a float, which would turn 150000.01 into 150000.015625
    // before the document saw it.
    grande.precio = 150000.01;
    grande.coste = 9999999999.99;
    Documento d = albaran_nuevo({grande});
    ASSERT_FALSE(d.guarda(*bd));
    // An exact comparison on purpose: a tolerance could accept a value that had passed through a
    // single on its way to the table.
    EXPECT_EQ(bd->scalar("SELECT \"Precio\" FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ?", {d.numero()}).toDouble(),
              150000.01);
    EXPECT_EQ(bd->scalar("SELECT \"Coste\" FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ?", {d.numero()}).toDouble(),
              9999999999.99);
}
