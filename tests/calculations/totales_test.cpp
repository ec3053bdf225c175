// Document totals: worked documents of every kind with their components to the cent, the tax
// slots they leave, embedded delivery notes, the other currency and another company's file.
#include "calculations/totales.h"
#include "documents/empresa_prueba.h"
#include "platform/db/database.h"
#include "services/mensajes.h"

#include <functional>
#include <utility>

using namespace servicios;
using namespace calculos;

namespace {

// These names serve both to store a document, through cabecera and linea, and to total it. They
// have to be spelled as the calculation knows them, since a name that is no type throws instead of
// giving zeros.
const QString FV = QStringLiteral("Facturas de Venta");
const QString AV = QStringLiteral("Albaranes de Venta");
const QString TV = QStringLiteral("Tickets de Venta");
const QString FC = QStringLiteral("Facturas de Compra");
const QString AC = QStringLiteral("Albaranes de Compra");

// The expected figure is text, compared character by character, so it pins the decimals and the
// separators as well as the amount: "26,400" and "26,40" are different results.
struct Esperado {
    const char *componente;
    const char *texto;
};

class Totales : public EmpresaPrueba {
protected:
    // Each expected component is a separate calculation of the whole document, and each one leaves
    // its tax slots in G. A test that looks at G after this call sees the slots of the last
    // component in the list, so the order of the list matters there. An empty otra reads the open
    // company.
    void comprueba(qint32 numero, const QString &tipo, std::initializer_list<Esperado> esperados,
                   const QString &otra = {})
    {
        // EXPECT rather than ASSERT, so that one wrong component does not hide the others; the
        // message names the document and the component, as one line of code serves them all.
        for (const auto &e : esperados)
            EXPECT_EQ(componente_total_documento(numero, tipo, otra, QString::fromUtf8(e.componente)).toStdString(),
                      e.texto)
                << tipo.toStdString() << " " << numero << " " << e.componente;
    }
};

TEST_F(Totales, LineDiscountsAndOneRate)
{
    cabecera(FV, 1);
    linea(FV, 1, 1, "A1", 2, 10, 10, 21);   // 20 less 2
    linea(FV, 1, 2, "A2", 3, 5, 0, 21);     // 15
    // Net 20 - 2 + 15 = 33, VAT 6,93, total 39,93. A rate the document does not have gives 0,00,
    // while a component name that is not recognised gives the total, as the last pair fixes.
    comprueba(1, FV,
              {{"Suma Bruto", "35,00"}, {"Dtos. Lineales", "2,00"}, {"Importe Dto. PP", "0,00"},
               {"Suma Neto", "33,00"}, {"Base Imponible", "33,00"}, {"Importe IVA", "6,93"},
               {"Importe RE", "0,00"}, {"Base 21%", "33,00"}, {"IVA 21%", "6,93"}, {"IVA 10%", "0,00"},
               {"Total", "39,93"}, {"Un nombre cualquiera", "39,93"}});
}

TEST_F(Totales, PromptPaymentExpensesAndCarriage)
{
    // The 2 is the currency, euros (1 is pesetas in the tests below); it is written out because
    // the header fields come after it. The sum to reach is 98 + 20,58 + 10 + 5 = 133,58.
    cabecera(FV, 2, 2, {{"Descuento PP", 2.0f}, {"Gastos", 10.0f}, {"Portes", 5.0f}});
    linea(FV, 2, 1, "A1", 1, 100, 0, 21);
    // 2 % of 100 off the net and off the base; expenses and carriage carry no VAT.
    comprueba(2, FV,
              {{"Importe Dto. PP", "2,00"}, {"Suma Neto", "98,00"}, {"Base Imponible", "98,00"},
               {"Importe IVA", "20,58"}, {"Gastos", "10,00"}, {"Portes", "5,00"}, {"Total", "133,58"}});
}

TEST_F(Totales, RoundsPriceQuantityAndDiscountBeforeMultiplying)
{
    cabecera(FV, 3);
    // 2.006 units at 2.346 with 3.333 %: 2.01 x 2.35 less 3.33 % (unrounded it would total 5,51).
    linea(FV, 3, 1, "A1", 2.006, 2.346, 3.333, 21);
    // 2,01 x 2,35 is 4,7235, shown 4,72, and its 3,33 % is shown 0,16. The net is 4,7235 less the
    // unrounded discount, 4,566, shown 4,57; subtracting the two shown figures would give 4,56.
    // VAT is then 0,96 and the total 5,53.
    comprueba(3, FV,
              {{"Suma Bruto", "4,72"}, {"Dtos. Lineales", "0,16"}, {"Suma Neto", "4,57"},
               {"Importe IVA", "0,96"}, {"Total", "5,53"}});
}

TEST_F(Totales, ThreeRatesWithSurchargeAndTheirSlots)
{
    cabecera(FV, 4);
    linea(FV, 4, 1, "A1", 1, 100, 0, 21, 4);
    linea(FV, 4, 2, "A2", 2, 25, 0, 10, 1);
    linea(FV, 4, 3, "A3", 1, 40, 0, 21, 0);   // a 21 % line without surcharge
    linea(FV, 4, 4, "A4", 1, 10, 0, 4, 0.5);
    // The base of the surcharged 21 % line is counted once, in its VAT slot: 140 + 50 + 10.
    comprueba(4, FV,
              {{"Base 21%", "140,00"}, {"Base 10%", "50,00"}, {"Base 4%", "10,00"}, {"IVA 21%", "29,40"},
               {"IVA 10%", "5,00"}, {"IVA 4%", "0,40"}, {"RE 4%", "4,00"}, {"RE 1%", "0,50"},
               {"RE 0.5%", "0,05"}, {"Importe IVA", "34,80"}, {"Importe RE", "4,55"},
               {"Base Imponible", "200,00"}, {"Total", "239,35"}});

    // Asked again on its own so that the slots checked below are plainly those of a "Total"
    // calculation.
    componente_total_documento(4, FV, {}, QStringLiteral("Total"));
    // Rates take slots in the order the lines bring them, and the unused ones up to five stay at
    // 0.
    EXPECT_EQ(G.TiposIVA, (std::vector<float>{21, 10, 4, 0, 0}));
    EXPECT_EQ(G.BasesImponibles, (std::vector<double>{140, 50, 10, 0, 0}));
    EXPECT_EQ(G.TiposRE, (std::vector<float>{4, 1, 0.5f, 0, 0}));
    // Surcharge slots keep their own bases. The first one holds 100, not the 140 of the first VAT
    // slot, so a surcharge amount must be worked out from BasesRE and not from BasesImponibles.
    EXPECT_EQ(G.BasesRE, (std::vector<double>{100, 50, 10, 0, 0}));
    // 29,4 and 0,05 have no exact binary form, hence the tolerant comparison; the whole-number
    // bases above can be compared exactly.
    EXPECT_FLOAT_EQ(G.ImportesIVA[0], 29.4f);
    EXPECT_FLOAT_EQ(G.ImportesRE[2], 0.05f);
}

TEST_F(Totales, LineWithSurchargeAndNoVatHasItsOwnBase)
{
    cabecera(FV, 5);
    linea(FV, 5, 1, "A1", 1, 100, 0, 21, 0);
    linea(FV, 5, 2, "A2", 1, 30, 0, 0, 4);   // no VAT: its base is in the exempt row
    linea(FV, 5, 3, "A3", 1, 20, 0, 0, 0);   // neither: exempt too
    // The surcharge is due even without VAT: 4 % of 30 is 1,20. The total is 150 + 21 + 1,20 =
    // 172,20.
    comprueba(5, FV,
              {{"Base Imponible", "150,00"}, {"Importe IVA", "21,00"}, {"Importe RE", "1,20"},
               {"Suma Neto", "150,00"}, {"Total", "172,20"}});
    // The exempt row follows the rated one, at rate 0.
    EXPECT_EQ(G.TiposIVA[0], 21.0f);
    EXPECT_EQ(G.TiposIVA[1], 0.0f);
    EXPECT_FLOAT_EQ(G.BasesImponibles[1], 50.0f);
    EXPECT_EQ(G.ImportesIVA[1], 0.0f);
}

TEST_F(Totales, SixthRateGetsItsOwnSlot)
{
    cabecera(FV, 6);
    // One rate more than the five slots the vectors have at rest. With 100 on each line the VAT is
    // the sum of the rates, 63, so a rate that was dropped or merged into another would show at
    // once.
    const float tipos[] = {21, 10, 4, 7, 16, 5};
    for (int i = 0; i < 6; ++i)
        linea(FV, 6, i + 1, "A", 1, 100, 0, tipos[i]);
    comprueba(6, FV, {{"Importe IVA", "63,00"}, {"Base Imponible", "600,00"}, {"Total", "663,00"}});
    // The vector grows to six instead of losing the last rate or reusing a slot.
    EXPECT_EQ(G.TiposIVA, (std::vector<float>{21, 10, 4, 7, 16, 5}));
    EXPECT_FLOAT_EQ(G.ImportesIVA[5], 5.0f);
}

TEST_F(Totales, TicketPricesIncludeVat)
{
    cabecera(TV, 1);
    // The VAT is taken out of the price: 12,10 / 1,21 = 10 of base, and the two 10 % lines, 11 +
    // 3,30 = 14,30, give 14,30 / 1,10 = 13. That makes 23 of base and 2,10 + 1,30 = 3,40 of VAT,
    // and the total stays at the 26,40 of the prices.
    linea(TV, 1, 1, "A1", 1, 12.10, 0, 21);
    linea(TV, 1, 2, "A2", 2, 5.50, 0, 10);
    linea(TV, 1, 3, "A3", 1, 3.30, 0, 10);
    G.DecimalesTotal = 3;
    // "Total" takes the decimals of totals; every other component, "Total Destacado" too, the euro's.
    comprueba(1, TV,
              {{"Base Imponible", "23,00"}, {"Importe IVA", "3,40"}, {"Suma Neto", "26,40"}, {"Total", "26,400"},
               {"Total Destacado", "14,30"}});
    EXPECT_EQ(G.TiposIVA, (std::vector<float>{10, 0, 0, 0, 0}));   // the slots of "Total Destacado": line 1 out
}

TEST_F(Totales, TicketWithPromptPaymentDiscount)
{
    cabecera(TV, 2, 2, {{"Descuento PP", 10.0f}});
    // The figures agree from both sides: 12,10 less 10 % is 10,89, and so is 9,00 plus its 21 %,
    // 1,89.
    linea(TV, 2, 1, "A1", 1, 12.10, 0, 21);
    // The base 10 loses 10 % rounded to cents; the total is the rounded net, VAT inside.
    comprueba(2, TV, {{"Base Imponible", "9,00"}, {"Importe IVA", "1,89"}, {"Total", "10,89"}});
}

TEST_F(Totales, InvoiceEmbeddingDeliveryNote)
{
    cabecera(AV, 123, 2, {{"Descuento PP", 3.0f}});
    linea(AV, 123, 1, "A1", 1, 100, 0, 21);
    linea(AV, 123, 2, "A2", 2, 10, 0, 10);
    cabecera(FV, 7, 2, {{"Descuento PP", 5.0f}});   // not used: the note brings its own
    // A line whose code starts with ALBARA stands for a whole delivery note and the rest of the
    // code is its number. Quantity and price are 0 because the amounts come from the note's own
    // lines.
    linea(FV, 7, 1, "ALBARA123", 0, 0);
    linea(FV, 7, 2, "A3", 1, 50, 0, 21);
    // Note: 120 gross, 3.60 off. Invoice: 170 gross, 3.60 off = 2.12 %, applied to both slots.
    comprueba(7, FV,
              {{"Suma Bruto", "170,00"}, {"Importe Dto. PP", "3,60"}, {"Suma Neto", "166,40"},
               {"Base 21%", "146,82"}, {"Base 10%", "19,58"}, {"Base Imponible", "166,40"},
               {"Importe IVA", "32,79"}, {"Total", "199,19"}});
    // The note's 21 % line and the invoice's A3 share one slot, 100 + 50 = 150, which less 2,12 %
    // is 146,82. The 10 % slot comes from the note alone: 20 less 2,12 % is 19,58.
    EXPECT_EQ(G.TiposIVA, (std::vector<float>{21, 10, 0, 0, 0}));

    // A note that no longer exists adds nothing; "Albara" followed by a letter is read too.
    cabecera(FV, 8);
    linea(FV, 8, 1, "ALBARA999", 0, 0);
    linea(FV, 8, 2, "Albaran123", 0, 0);
    // This line adds its own 10, with no VAT, to the 120 of the note. The discount of 3,60 is now
    // 2,77 % of 130, and the net 126,40 plus 22,36 of VAT makes 148,76.
    linea(FV, 8, 3, "albara123", 1, 10);   // lower case: an ordinary code
    comprueba(8, FV, {{"Suma Bruto", "130,00"}, {"Importe Dto. PP", "3,60"}, {"Suma Neto", "126,40"}, {"Total", "148,76"}});
}

TEST_F(Totales, EmbeddedNoteInAnotherCurrencyIsPricedInTheInvoices)
{
    cabecera(AV, 60, 1, {{"Descuento PP", 10.0f}});   // pesetas
    // The unit price is converted and rounded first: 2 x 6,01 = 12,02, plus the 10 of the
    // invoice's own line.
    linea(AV, 60, 1, "A1", 2, 1000, 0, 21);           // 1000 pesetas: 6,01 a unit
    cabecera(FV, 60);
    linea(FV, 60, 1, "ALBARA60", 0, 0);
    linea(FV, 60, 2, "A2", 1, 10, 0, 21);
    // 22,02 gross; the note's 10 % (1,20) is 5,45 % of it; the bases 22,02 less 5,45 %: 20,82.
    comprueba(60, FV,
              {{"Suma Bruto", "22,02"}, {"Importe Dto. PP", "1,20"}, {"Suma Neto", "20,82"},
               {"Base Imponible", "20,82"}, {"Importe IVA", "4,37"}, {"Total", "25,19"}});
}

TEST_F(Totales, DeliveryNoteThatEmbedsItselfCountsOnce)
{
    cabecera(AC, 7);
    linea(AC, 7, 1, "ALBARA7", 0, 0);
    linea(AC, 7, 2, "A1", 1, 10, 0, 21);
    // Notes 8 and 9 embed each other, a longer circle than note 7's. From invoice 2 the path is 8,
    // then 9, then 8 again, which must add nothing: 5 + 5 = 10. Without a stop the reading would
    // never end.
    cabecera(AC, 8);
    linea(AC, 8, 1, "ALBARA9", 0, 0);
    linea(AC, 8, 2, "A1", 1, 5, 0, 21);
    cabecera(AC, 9);
    linea(AC, 9, 1, "ALBARA8", 0, 0);
    linea(AC, 9, 2, "A1", 1, 5, 0, 21);
    cabecera(FC, 1);
    linea(FC, 1, 1, "ALBARA7", 0, 0);
    cabecera(FC, 2);
    linea(FC, 2, 1, "ALBARA8", 0, 0);
    comprueba(1, FC, {{"Suma Bruto", "10,00"}, {"Total", "12,10"}});
    comprueba(2, FC, {{"Suma Bruto", "10,00"}, {"Total", "12,10"}});
    // Note 7 totalled as a document in its own right: the line that points back to it adds nothing
    // there either.
    comprueba(7, AC, {{"Total", "12,10"}});
}

TEST_F(Totales, LabourAndMaterial)
{
    // The article's type decides whether an invoice line is material or labour, so both records
    // must exist before the totals are asked for.
    inserta("Articulos", {{"Referencia", "M1"}, {"Tipo Articulo", "Material"}});
    inserta("Articulos", {{"Referencia", "S1"}, {"Tipo Articulo", "Mano de Obra"}});
    cabecera(FV, 9);
    linea(FV, 9, 1, "m1", 2, 10);    // looked up letter case aside, like the index
    linea(FV, 9, 2, "S1", 1, 30);
    linea(FV, 9, 3, "", 1, 5);       // a comment line counts as labour
    // An article that is not in the table counts as labour, like the empty code: 30 + 5 + 1 = 36,
    // against 2 x 10 of material.
    linea(FV, 9, 4, "NOEXISTE", 1, 1);
    comprueba(9, FV, {{"Suma Materiales", "20,00"}, {"Suma Trabajos", "36,00"}});

    const QString PA = QStringLiteral("Partes de Asistencia");
    cabecera(PA, 1);
    // In these documents the line's own "Tipo" wins over the article's: M1 is material by its
    // record but its 60 go to labour, and S1 the other way round. The total is 75 plus 21 %,
    // 90,75.
    linea(PA, 1, 1, "M1", 2, 30, 0, 21, 0, 0, {{"Tipo", "Trabajo"}});
    linea(PA, 1, 1, "S1", 1, 15, 0, 21, 0, 0, {{"Tipo", "Material"}});
    comprueba(1, PA, {{"Suma Trabajos", "60,00"}, {"Suma Materiales", "15,00"}, {"Total", "90,75"}});
}

TEST_F(Totales, EmptyAndMissingDocuments)
{
    cabecera(FV, 10, 2, {{"Gastos", 10.0f}, {"Portes", 5.0f}, {"Comision", 10.0f}, {"Aplicar Comision", "Total"}});
    // A header without lines is still a document: its expenses and carriage make a total of 15,
    // and the commission below is 10 % of that.
    comprueba(10, FV, {{"Suma Bruto", "0,00"}, {"Base Imponible", "0,00"}, {"Total", "15,00"}});
    EXPECT_EQ(comision_documento(10, FV, {}).toStdString(), "1,50");

    linea(FV, 10, 1, "A1", 1, 100, 0, 21);
    // Fills the slots with a real document first; otherwise finding them at zero after the missing
    // number would prove nothing. The ASSERT stops the test if this preparation fails.
    componente_total_documento(10, FV, {}, QStringLiteral("Total"));
    ASSERT_EQ(G.TiposIVA[0], 21.0f);
    // A number that does not exist: zero, and the slots cleared.
    comprueba(99, FV, {{"Total", "0,00"}, {"Importe IVA", "0,00"}});
    EXPECT_EQ(G.TiposIVA, std::vector<float>(5, 0.0f));
    const TotalesDocumento t = calcula_totales_documento(99, FV);
    EXPECT_FALSE(t.existe);
    EXPECT_EQ(t.moneda, 0);
}

TEST_F(Totales, NameThatIsNoTypeIsRefused)
{
    cabecera(FV, 1);
    linea(FV, 1, 1, "A1", 1, 100, 0, 21);
    const QString ninguno = QStringLiteral("Ninguno");
    const QString total = QStringLiteral("Total");
    // One entry for each way of asking for figures by type name, the lists included, so that none
    // of them answers zero for a misspelled type. The calls are wrapped so that one loop can try
    // them in turn.
    const std::pair<const char *, std::function<void()>> formas[] = {
        {"calcula_totales_documento", [&] { calcula_totales_documento(1, ninguno); }},
        {"componente_total_documento", [&] { componente_total_documento(1, ninguno, {}, total); }},
        {"importe_componente_documento", [&] { importe_componente_documento(1, ninguno, {}, total); }},
        {"comision_documento", [&] { comision_documento(1, ninguno, {}); }},
        {"totales_documentos", [&] { totales_documentos(ninguno, {1}); }},
        {"componentes_documentos", [&] { componentes_documentos(ninguno, {1}, {}, total); }},
    };
    for (const auto &[nombre, forma] : formas) {
        try {
            forma();
            ADD_FAILURE() << nombre << " gave figures for a name that is no type";
        } catch (const db::Error &e) {
            // The whole text is compared, because it has to name the type that was refused.
            EXPECT_EQ(e.text().toStdString(), "Tipo de documento desconocido: «Ninguno».") << nombre;
        }
    }
    // The type's own name still totals the document.
    EXPECT_EQ(componente_total_documento(1, FV, {}, total).toStdString(), "121,00");
}

TEST_F(Totales, Commission)
{
    // "Aplicar Comision" holds the name of the component the percentage is taken from. Invoices 11
    // and 12 have the same lines, so the difference between 3,99 and 3,30 comes from that field
    // alone.
    cabecera(FV, 11, 2, {{"Comision", 10.0f}, {"Aplicar Comision", "Total"}});
    linea(FV, 11, 1, "A1", 2, 10, 10, 21);
    linea(FV, 11, 2, "A2", 3, 5, 0, 21);
    cabecera(FV, 12, 2, {{"Comision", 10.0f}, {"Aplicar Comision", "Base Imponible"}});
    linea(FV, 12, 1, "A1", 2, 10, 10, 21);
    linea(FV, 12, 2, "A2", 3, 5, 0, 21);
    EXPECT_EQ(comision_documento(11, FV, {}).toStdString(), "3,99");   // 10 % of 39.93
    EXPECT_EQ(comision_documento(12, FV, {}).toStdString(), "3,30");   // 10 % of 33
    // Tickets and purchases have no commission fields.
    cabecera(FC, 3);
    linea(FC, 3, 1, "A1", 1, 100, 0, 21);
    EXPECT_EQ(comision_documento(3, FC, {}).toStdString(), "0,00");
}

TEST_F(Totales, OtherCurrency)
{
    // A peseta invoice in a euro company.
    cabecera(FV, 13, 1);
    linea(FV, 13, 1, "A1", 1, 100000, 0, 21);
    // Divided by 166,386 pesetas a euro: 100.000 gives 601,01, the VAT of 21.000 gives 126,21 and
    // 121.000 gives 727,22.
    comprueba(13, FV, {{"Base Imponible", "601,01"}, {"Importe IVA", "126,21"}, {"Total", "727,22"}});
    EXPECT_FLOAT_EQ(G.BasesImponibles[0], 100000.0f);   // the slots stay in the document's currency

    // A euro invoice in a peseta company: "Total" with the decimals of totals, the rest in pesetas.
    G.MonedaPrincipal = 1;
    cabecera(FV, 14, 2);
    // 100 euros are 16.638,6 pesetas, shown as 16.638,60 or as 16.639 depending on the component's
    // decimals. Invoice 13 is already in pesetas, so it needs no conversion.
    linea(FV, 14, 1, "A1", 1, 100);
    comprueba(14, FV, {{"Total", "16.638,60"}, {"Suma Neto", "16.639"}});
    comprueba(13, FV, {{"Total", "121.000,00"}, {"Importe IVA", "21.000"}});

    // With a main currency that is neither pesetas nor euros the result is an empty text, not a
    // zero.
    G.MonedaPrincipal = 3;
    comprueba(14, FV, {{"Total", ""}});
}

TEST_F(Totales, AnotherCompanysFile)
{
    const QString otro = crea_empresa(QStringLiteral("02.MDB"));
    {
        // A connection of its own, which ends with this block, before the totals read the file.
        auto d = db::Database::open(otro);
        // Invoice 1 exists in both companies with different amounts, 242,00 here and 121,00 in the
        // open one, so the total alone tells which file was read.
        inserta(*d, QStringLiteral("Cabecera Facturas de Venta"), {{"Numero", 1}, {"Moneda", 2}});
        inserta(*d, QStringLiteral("Lineas Facturas de Venta"),
                {{"Numero", 1}, {"Linea", 1}, {"Articulo", "ALBARA5"}});
        // The note exists only in this file. Reaching 200 plus 21 % means that embedded notes are
        // looked up in the same file as the invoice.
        inserta(*d, QStringLiteral("Cabecera Albaranes de Venta"), {{"Numero", 5}, {"Moneda", 2}});
        inserta(*d, QStringLiteral("Lineas Albaranes de Venta"),
                {{"Numero", 5}, {"Linea", 1}, {"Cantidad", 1.0f}, {"Precio", 200.0f}, {"IVA", 21.0f}});
    }
    cabecera(FV, 1);
    linea(FV, 1, 1, "A1", 1, 100, 0, 21);

    comprueba(1, FV, {{"Total", "242,00"}}, QStringLiteral(" IN 02.MDB "));
    // Quotes around the name and its letter case make no difference.
    comprueba(1, FV, {{"Total", "242,00"}}, QStringLiteral(" IN '02.mdb' "));
    comprueba(1, FV, {{"Total", "121,00"}}, QStringLiteral(" IN 01.MDB "));   // the open company's own file
    comprueba(1, FV, {{"Total", "121,00"}});
    // Names that are no company file of the program folder are refused: nothing is read.
    for (const char *c : {" IN ../02.MDB ", " IN 03.MDB ", " IN 02.MDB; DROP TABLE x ", " 02.MDB "})
        comprueba(1, FV, {{"Total", "0,00"}}, QString::fromUtf8(c));
    EXPECT_EQ(totales_documentos(FV, {1}, QStringLiteral(" IN 02.MDB ")).at(0).total, 242.0f);
}

TEST_F(Totales, ConstantNumberOfQueries)
{
    cabecera(AV, 1);
    cabecera(AV, 2);
    for (int i = 1; i <= 5; ++i)
        linea(AV, 1, i, "A", 1, 1, 0, 21);
    for (int i = 1; i <= 400; ++i)
        linea(AV, 2, i, "A", 1, 1, 0, 21);
    cabecera(FV, 20);
    cabecera(FV, 21);
    linea(FV, 20, 1, "ALBARA1", 0, 0);
    for (int i = 1; i <= 3; ++i)
        linea(FV, 21, i, "A", 1, 1, 0, 10);
    // 297 lines that point again and again to two notes, one of them of 400 lines. A query for
    // each line, or for each mention of a note, would make the count soar.
    for (int i = 4; i <= 300; ++i)
        linea(FV, 21, i, i % 2 ? "ALBARA1" : "ALBARA2", 0, 0);
    auto sentencias = [&](qint32 n) {
        // The first call may run queries that later ones do not repeat; counting from the second
        // on keeps them out of the comparison.
        componente_total_documento(n, FV, {}, QStringLiteral("Total"));   // warm the definitions
        CuentaSentencias c(*bd);
        componente_total_documento(n, FV, {}, QStringLiteral("Total"));
        return c.total();
    };
    const int pequena = sentencias(20);
    EXPECT_LE(pequena, 4);
    // Equal, not just below a limit: the number of queries must not depend on how many lines or
    // notes there are.
    EXPECT_EQ(sentencias(21), pequena);

    // Many documents at once cost the same few queries.
    std::vector<qint32> numeros{20, 21, 20, 99};
    CuentaSentencias c(*bd);
    const auto t = totales_documentos(FV, numeros);
    EXPECT_LE(c.total(), 4);
    // One result for each number asked, in the same order: the repeated 20 comes twice and the
    // missing 99 keeps its place, marked as not existing.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].total, 6.05);
    EXPECT_FALSE(t[3].existe);
    EXPECT_EQ(componentes_documentos(FV, numeros, {}, QStringLiteral("Total")),
              (QStringList{"6,05", componente_total_documento(21, FV, {}, QStringLiteral("Total")), "6,05", "0,00"}));
}

TEST(LineasAlbaran, CodesAndNumbers)
{
    struct Caso {
        const char *codigo;
        const char *tipo;
        bool albaran;
        qint32 numero;
    };
    // The first six letters decide, and only in the spellings ALBARA and Albara. What follows may
    // begin with a letter or a blank before the digits, and with no digits the number is 0.
    const Caso casos[] = {
        {"ALBARA123", "albaran", true, 123}, {"Albaran123", "albaran", true, 123},
        {"Albara 123", "albaran", true, 123}, {"ALBARA", "albaran", true, 0},
        {"albara123", "normal", false, 123},  {"ALBAR", "normal", false, 0},
        {"", "normal", false, 0},
    };
    for (const auto &c : casos) {
        const QString codigo = QString::fromUtf8(c.codigo);
        EXPECT_EQ(tipo_linea(codigo).toStdString(), c.tipo) << c.codigo;
        EXPECT_EQ(es_linea_albaran(codigo), c.albaran) << c.codigo;
        // The number is asked only of codes that are note lines.
        if (c.albaran) {
            EXPECT_EQ(numero_albaran_linea(codigo), c.numero) << c.codigo;
        }
    }
    // A null field, as an empty column gives it, is an ordinary line.
    EXPECT_FALSE(es_linea_albaran(QVariant()));
}

TEST_F(Totales, DocumentHasDeliveryNotes)
{
    cabecera(FV, 1);
    linea(FV, 1, 1, "A1", 1, 1);
    EXPECT_FALSE(documento_tiene_albaranes(QStringLiteral("Lineas Facturas de Venta"), 1));
    // Note 4 does not exist in this test; the code of the line is enough for the answer.
    linea(FV, 1, 2, "ALBARA4", 0, 0);
    EXPECT_TRUE(documento_tiene_albaranes(QStringLiteral("Lineas Facturas de Venta"), 1));
    EXPECT_FALSE(documento_tiene_albaranes(QStringLiteral("Lineas Facturas de Venta"), 2));
    // A failure reaches the caller; nothing is shown here.
    mensajes_prueba::limpia();
    // This function takes the name of the lines table, not the document type, and a table that is
    // missing throws instead of answering false.
    EXPECT_THROW(documento_tiene_albaranes(QStringLiteral("Lineas Que No Existen"), 1), db::Error);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

TEST_F(Totales, AmountsOfRecords)
{
    tesoreria("Recibos de Clientes", "Numero Recibo", 1, "Cliente", 1, 12.345, "Pendiente");
    tesoreria("Recibos de Clientes", "Numero Recibo", 2, "Cliente", 1, 16638.6, "Pendiente", {{"Moneda", 1}});
    EXPECT_EQ(importe_registro_moneda(1, QStringLiteral("Recibos de Clientes"), {}).toStdString(), "12,35");
    EXPECT_EQ(importe_registro_moneda(2, QStringLiteral("Recibos de Clientes"), {}).toStdString(), "100,00");
    // A missing record gives zero, and so does a table that does not exist on the next line,
    // unlike an unknown document type, which throws.
    EXPECT_EQ(importe_registro_moneda(3, QStringLiteral("Recibos de Clientes"), {}).toStdString(), "0,00");
    EXPECT_EQ(importe_registro_moneda(1, QStringLiteral("No existe"), {}).toStdString(), "0,00");
    EXPECT_EQ(importe_horas_moneda(1, QStringLiteral("Partes de Trabajo"), {}).toStdString(), "0,00");
    G.MonedaPrincipal = 1;
    // The amount is rounded before it is converted: 12,35 x 166,386 = 2.054,87, shown 2.055,
    // whereas 12,345 would have given 2.054.
    EXPECT_EQ(importe_registro_moneda(1, QStringLiteral("Recibos de Clientes"), {}).toStdString(), "2.055");   // 12.35 x 166.386
}

} // namespace
