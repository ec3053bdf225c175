// The invoicing runs on a small company: one customer's notes in a date range invoiced with one
// line per note, the notes marked and the collections adding up to the total; a sales note with a
// note kept in pesetas; the general run over two customers, a skipped one carrying nothing into
// the next; a failing invoice leaving the database as it was and the invoices already written whole.
#include "sales/facturacion_albaranes.h"

#include "calculations/totales.h"
#include "services/globales.h"
#include "support/empresa_prueba.h"
#include "support/otro_proceso.h"

using namespace ventas;

namespace {

// Document type names as the tables carry them: "Cabecera " or "Lineas " in front gives the header
// and line tables.
const QString AV = QStringLiteral("Albaranes de Venta");
const QString FV = QStringLiteral("Facturas de Venta");
const schema::TipoDocumento &Facturas = schema::tipo_documento(schema::Tipo::FacturasVenta);
const schema::TipoDocumento &Notas = schema::tipo_documento(schema::Tipo::NotasVenta);
// Both ends of the range count: the first note is dated on Desde itself. The documents are dated
// Dia, the last day of the range.
const QDate Desde(2026, 3, 1), Hasta(2026, 3, 31), Dia(2026, 3, 31);

// Company shared by all the tests below: two customers with pending delivery notes and a
// representative. SetUp builds it afresh for each test, so the note numbers 2600001 to 2600005 can
// be relied on, and the helpers read back what a run wrote.
class Facturacion : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        // The second figure of each pair is the percentage of the total. They add up to 100, and
        // three terms give three collections per invoice.
        forma_pago(1, "Tres plazos", {{30, 33}, {60, 33}, {90, 34}});
        forma_pago(2, "Contado", {{0, 100}});
        // Commission of 10 % worked on the document's total, taxes and expenses included: 198.60
        // gives 19.86. Only customer 1 has this representative, so customer 2's documents must
        // show 0.
        maestro("Representantes", 4, "Representante", {{"Comision", 10.0f}, {"Aplicar Comision", "Total"}});
        cliente(1, "Cliente Uno", {{"Forma de Pago", 1}, {"Representante", 4}, {"Persona Contacto", "Ana"}});
        cliente(2, "Cliente Dos", {{"Forma de Pago", 2}});
        articulo("A1", "Tornillo", {{"Stock", 10.0}});
        // Customer 1: 121 + 65.50 (5 of expenses) + 12.10 in March, one more in April.
        documento(AV, 2600001, QDate(2026, 3, 1), "Cliente", 1, {{"A1", 10, 10, 0, 21}});
        // Expenses are added untaxed: 5 x 10 x 1.21 = 60.50, plus 5 gives 65.50.
        documento(AV, 2600002, QDate(2026, 3, 5), "Cliente", 1, {{"A1", 5, 10, 0, 21}}, {{"Gastos", 5.0f}});
        documento(AV, 2600003, QDate(2026, 3, 6), "Cliente", 1, {{"A1", 1, 10, 0, 21}});
        // Lies outside Desde to Hasta, so a dated proposal finds three notes of customer 1 and an
        // undated one four.
        documento(AV, 2600004, QDate(2026, 4, 10), "Cliente", 1, {{"A1", 1, 10, 0, 21}});
        // Customer 2: 20 in March.
        documento(AV, 2600005, QDate(2026, 3, 2), "Cliente", 2, {{"A1", 2, 10, 0, 0}}, {{"Maquina", "M-7"}});
    }
    QVariant campo(const QString &sql, qint32 n) const { return bd->scalar(sql, {n}); }
    // Article codes of an invoice joined by commas. The inner SELECT sorts by line first, so the
    // text also checks the order in which the notes were written.
    QString lineas(qint32 n) const
    {
        return campo("SELECT group_concat(\"Articulo\") FROM (SELECT \"Articulo\" FROM \"Lineas Facturas de Venta\" "
                     "WHERE \"Numero\" = ? ORDER BY \"Linea\")", n).toString();
    }
    // The SUM is null when the invoice has no collections, which reads here as 0.
    double cobrado(qint32 n) const
    {
        return campo("SELECT SUM(\"Importe\") FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", n).toDouble();
    }
    // Makes each later insert of a collection for that customer fail, to test what happens when a
    // write breaks off part way. The number is put into the text because SQLite takes no bound
    // parameters inside a trigger.
    void falla_recibos_de(qint32 cliente)
    {
        bd->execute(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON \"Recibos de Clientes\" WHEN NEW.\"Cliente\" = %1 "
                                   "BEGIN SELECT RAISE(ABORT, 'fallo inyectado'); END").arg(cliente));
    }
};

// Follows the whole path: propose, choose, work out the totals, number, write. The totals and the
// write both use the chosen notes held in the proposal, so elige_todos has to come before them.
TEST_F(Facturacion, ACustomersNotesInTheRangeBecomeOneInvoiceWhoseCollectionsAddUpToItsTotal)
{
    std::optional<PropuestaFactura> p = propuesta_cliente(*bd, Facturas, 1, Dia, Desde, Hasta);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->pendientes.size(), 3u);
    EXPECT_EQ(texto_importe(p->pendientes[1]), "65,50");
    EXPECT_EQ(p->cabecera.value("Persona Contacto").toString(), "Ana");
    EXPECT_EQ(p->cabecera.value("Forma de Pago").toInt(), 1);
    EXPECT_FLOAT_EQ(p->cabecera.value("Comision").toFloat(), 10);
    EXPECT_EQ(propuesta_cliente(*bd, Facturas, 1, Dia)->pendientes.size(), 4u);
    // A customer with no record gives an empty optional, unlike one whose notes are all invoiced,
    // who still gets a proposal with an empty list.
    EXPECT_FALSE(propuesta_cliente(*bd, Facturas, 9, Dia));

    elige_todos(*p);
    const TotalesFactura t = totales_factura(*bd, *p);
    EXPECT_FLOAT_EQ(t.suma.total, 198.6f);
    EXPECT_FLOAT_EQ(t.suma.gastos, 5);
    EXPECT_FLOAT_EQ(t.comision, 19.86f);
    ASSERT_EQ(t.cobros.size(), 3u);
    // Each instalment at the currency's decimals, the last taking what rounding left.
    EXPECT_FLOAT_EQ(t.cobros[0].importe, 65.54f);
    EXPECT_FLOAT_EQ(t.cobros[1].importe, 65.54f);
    // 33 % of 198.60 is 65.538, rounded to 65.54. Twice that is 131.08, which leaves 67.52 for the
    // last instalment.
    EXPECT_NEAR(t.cobros[2].importe, 198.6 - 2 * 65.54, 1e-4);

    p->numero = 2600001;
    // The result converts to true when the invoice is refused and carries the reason in mensaje,
    // so false means it was written.
    ASSERT_FALSE(factura_albaranes(*bd, *p));
    // Each note becomes one line whose article code is ALBARA followed by the note's number.
    EXPECT_EQ(lineas(2600001), "ALBARA2600001,ALBARA2600002,ALBARA2600003");
    EXPECT_EQ(campo("SELECT \"Cliente\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", 2600001).toInt(), 1);
    EXPECT_FLOAT_EQ(campo("SELECT \"Comision\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", 2600001).toFloat(), 10);
    EXPECT_EQ(bd->scalar("SELECT group_concat(\"Numero\") FROM (SELECT \"Numero\" FROM \"Cabecera Albaranes de Venta\" "
                         "WHERE \"Facturado\" <> 0 ORDER BY \"Numero\")").toString(),
              "2600001,2600002,2600003");
    EXPECT_EQ(campo("SELECT COUNT(*) FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", 2600001).toInt(), 3);
    EXPECT_NEAR(cobrado(2600001), 198.6, 1e-3);
    // The invoice moves no stock, and its notes are invoiced once.
    EXPECT_DOUBLE_EQ(bd->scalar("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = 'A1'").toDouble(), 10);
    EXPECT_TRUE(propuesta_cliente(*bd, Facturas, 1, Dia, Desde, Hasta)->pendientes.empty());
    const QStringList antes = volcado();
    // The proposal still lists the same chosen notes, now marked as invoiced. A fresh number does
    // not help: the write checks the notes again and refuses without touching a row.
    p->numero = 2600002;
    EXPECT_TRUE(factura_albaranes(*bd, *p));
    EXPECT_EQ(volcado(), antes);
    p->elegidos.clear();
    EXPECT_EQ(factura_albaranes(*bd, *p).mensaje, "No hay ningún albarán seleccionado para facturar.");
}

TEST_F(Facturacion, ASalesNoteAddsANoteInPesetasConvertedToEuros)
{
    // The closing 1 puts the note in pesetas. At 166.386 to the euro, 1664 is 10.0008, shown as
    // 10,00, and customer 2's other note of 20 brings the total to 30.
    documento(AV, 2600006, QDate(2026, 3, 3), "Cliente", 2, {{"A1", 1, 1664, 0, 0}}, {}, 1);
    std::optional<PropuestaFactura> p = propuesta_cliente(*bd, Notas, 2, Dia, Desde, Hasta);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->pendientes.size(), 2u);
    EXPECT_EQ(texto_importe(p->pendientes[1]), "10,00");
    elige_todos(*p);
    const TotalesFactura t = totales_factura(*bd, *p);
    EXPECT_FLOAT_EQ(t.suma.total, 30);
    ASSERT_EQ(t.cobros.size(), 1u);
    EXPECT_FLOAT_EQ(t.cobros[0].importe, 30);
    p->numero = 2600001;
    ASSERT_FALSE(factura_albaranes(*bd, *p));
    EXPECT_EQ(campo("SELECT group_concat(\"Articulo\") FROM \"Lineas Notas de Venta\" WHERE \"Numero\" = ?", 2600001).toString(),
              "ALBARA2600005,ALBARA2600006");
    // A sales note has line and collection tables of its own, so the invoice tables must stay
    // empty while the delivery notes are marked just the same.
    EXPECT_NEAR(campo("SELECT SUM(\"Importe\") FROM \"Cobros de Notas de Venta\" WHERE \"Factura\" = ?", 2600001).toDouble(), 30, 1e-2);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" <> 0").toInt(), 2);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), 0);
}

TEST_F(Facturacion, TheGeneralRunInvoicesEachCustomerInTheRangeAndASkippedOneCarriesNothing)
{
    std::vector<qint32> propuestos;
    // The callback is asked once per customer and gets the proposal by reference, so it can change
    // what is written. The 26 is the series: numbers run from 2600001, the series times 100000
    // plus a counter.
    const ResumenFacturacion r = facturacion_general(*bd, Desde, Hasta, 26, Dia, [&](PropuestaFactura &p, const TotalesFactura &t) {
        const qint32 c = p.cabecera.value("Cliente").toInt();
        propuestos.push_back(c);
        if (c == 1) {
            EXPECT_FLOAT_EQ(t.suma.total, 198.6f);
            // Put on a proposal that is then skipped. The check further down on customer 2's
            // invoice would find the text if the run reused the header from one customer to the
            // next.
            p.cabecera.insert("Observaciones", "Solo para el uno");
            // A note of another customer entered meanwhile is seen by the run.
            cliente(3, "Cliente Tres", {{"Forma de Pago", 2}});
            documento(AV, 2600007, QDate(2026, 3, 9), "Cliente", 3, {{"A1", 1, 10, 0, 0}});
            return Decision::Saltar;
        }
        if (c == 3)
            return Decision::Saltar;
        EXPECT_FLOAT_EQ(t.suma.total, 20);
        EXPECT_FLOAT_EQ(t.comision, 0);
        EXPECT_EQ(p.numero, 2600001);
        // Another workstation takes the proposed number meanwhile: the invoice takes the next.
        cabecera(FV, p.numero);
        return Decision::Facturar;
    });
    // Customer 3 did not exist when the run began, so its presence shows that the run looks for
    // the next customer as it goes instead of fixing the list at the start.
    EXPECT_EQ(propuestos, (std::vector<qint32>{1, 2, 3}));
    EXPECT_EQ(r.facturas, (std::vector<qint32>{2600002}));
    EXPECT_EQ(r.saltados, 2);
    EXPECT_TRUE(r.rechazo.isEmpty());
    EXPECT_EQ(campo("SELECT \"Cliente\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", 2600002).toInt(), 2);
    // Remarks, contact and commission joined into one text. "||0" means that neither the text
    // added above nor customer 1's Ana and 10 % reached customer 2's invoice.
    EXPECT_EQ(campo("SELECT COALESCE(\"Observaciones\", '') || '|' || COALESCE(\"Persona Contacto\", '') || '|' || "
                    "CAST(COALESCE(\"Comision\", 0) AS INTEGER) FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", 2600002).toString(),
              "||0");
    EXPECT_EQ(lineas(2600002), "ALBARA2600005");
    // The machine is set on the delivery note, not on the customer, so the header takes it from
    // there.
    EXPECT_EQ(campo("SELECT \"Maquina\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", 2600002).toString(), "M-7");
    EXPECT_NEAR(cobrado(2600002), 20, 1e-4);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Albaranes de Venta\" WHERE \"Facturado\" <> 0").toInt(), 1);

    // Run again: customer 1's March notes are invoiced next, its April note stays.
    const ResumenFacturacion s = facturacion_general(*bd, Desde, Hasta, 26, Dia, [](PropuestaFactura &, const TotalesFactura &) {
        return Decision::Facturar;
    });
    // Customer 1 takes 2600003 and customer 3 takes 2600004, while customer 2 has nothing left to
    // invoice.
    EXPECT_EQ(s.facturas, (std::vector<qint32>{2600003, 2600004}));
    EXPECT_EQ(lineas(2600003), "ALBARA2600001,ALBARA2600002,ALBARA2600003");
    // Here 2600004 is the April delivery note, not the invoice just written with the same number.
    // The two kinds of document are numbered apart.
    EXPECT_EQ(bd->scalar("SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600004").toInt(), 0);
}

TEST_F(Facturacion, AFailingInvoiceLeavesTheDatabaseAsItWasAndTheRunStopsThere)
{
    // Set before any write: the direct call and the general run below both meet the same failure
    // for customer 2, while customer 1 is unaffected.
    falla_recibos_de(2);
    std::optional<PropuestaFactura> p = propuesta_cliente(*bd, Facturas, 2, Dia, Desde, Hasta);
    ASSERT_TRUE(p);
    elige_todos(*p);
    p->numero = 2600001;
    const QStringList antes = volcado();
    // A database failure comes out as an exception, not as a refusal. The dump compared next shows
    // that the whole write was undone, header, lines and marks included.
    EXPECT_THROW(factura_albaranes(*bd, *p), db::Error);
    EXPECT_EQ(volcado(), antes);

    int propuestos = 0;
    // Null dates set no limits, so customer 1's April note is included and its invoice has four
    // lines. The number 2600001 is free again because the failed write left nothing.
    const ResumenFacturacion r = facturacion_general(*bd, {}, {}, 26, Dia, [&](PropuestaFactura &, const TotalesFactura &) {
        ++propuestos;
        return Decision::Facturar;
    });
    EXPECT_EQ(propuestos, 2);
    EXPECT_EQ(r.facturas, (std::vector<qint32>{2600001}));
    // The general run catches the failure and reports it in rechazo, where the direct call above
    // let it through. That way the caller still learns which invoices were written.
    EXPECT_FALSE(r.rechazo.isEmpty());
    // Customer 1's invoice is whole; customer 2 is untouched.
    EXPECT_EQ(lineas(2600001), "ALBARA2600001,ALBARA2600002,ALBARA2600003,ALBARA2600004");
    EXPECT_EQ(campo("SELECT COUNT(*) FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", 2600001).toInt(), 3);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), 1);
    EXPECT_EQ(bd->scalar("SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600005").toInt(), 0);

    // Abandoning stops before anything is written.
    const ResumenFacturacion a = facturacion_general(*bd, {}, {}, 26, Dia, [](PropuestaFactura &, const TotalesFactura &) {
        return Decision::Abandonar;
    });
    EXPECT_TRUE(a.abandonado);
    EXPECT_TRUE(a.facturas.empty());
}

// One document per article: codes in order (a comment line counting as the empty code), the
// notes' expenses and carriage on the first, their prompt-payment discount kept in the header
// when shared and folded into the lines when not, the totals those of the notes, stock unmoved.
TEST_F(Facturacion, OneDocumentPerArticleKeepsTheNotesFiguresAndMarksThem)
{
    articulo("B01", "Broca", {{"Stock", 5.0}});
    articulo("A07", "Arandela", {{"Stock", 5.0}});
    // In the second case the notes disagree on prompt payment, so the header keeps 0 and the 5 %
    // goes into the line after its own 10 %: 1 - 0.90 x 0.95 = 0.145, or 14.5.
    const struct {
        float pp6, pp7;
        float pp_cabecera, dto_linea;   // the article's document's PP and the discount of its first note's line
    } casos[] = {{5, 5, 5, 10}, {5, 0, 0, 14.5f}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pp7);
        // Clears the previous pass's notes so their numbers can be used again. The invoices of
        // that pass stay, which is why the expected numbers are counted from the highest one.
        bd->execute("DELETE FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" >= 2600006");
        bd->execute("DELETE FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" >= 2600006");
        documento(AV, 2600006, QDate(2026, 3, 7), "Cliente", 2, {{"B01", 2, 10, 0, 21}, {"A07", 1, 20, 10, 21}, {"", 0, 0, 0, 0}},
                  {{"Gastos", 3.0f}, {"Descuento PP", c.pp6}});
        documento(AV, 2600007, QDate(2026, 3, 8), "Cliente", 2, {{"A07", 3, 20, 0, 21}}, {{"Portes", 2.0f}, {"Descuento PP", c.pp7}});
        std::optional<PropuestaFactura> p = propuesta_cliente(*bd, Facturas, 2, Dia);
        ASSERT_TRUE(p);
        // Only the two new notes are chosen. Customer 2's note 2600005 stays in the proposal
        // unchosen and must come out unmarked.
        p->elegidos = {2600006, 2600007};
        const float total = totales_factura(*bd, *p).suma.total;
        // Without a series the documents follow the highest invoice number. The table starts
        // empty, so the first pass expects 1, 2 and 3 and the second 4, 5 and 6.
        const qint32 ultimo = bd->scalar("SELECT COALESCE(MAX(\"Numero\"), 0) FROM \"Cabecera Facturas de Venta\"").toInt();
        std::vector<qint32> n;
        ASSERT_FALSE(factura_por_articulo(*bd, *p, n));
        ASSERT_EQ(n, (std::vector<qint32>{ultimo + 1, ultimo + 2, ultimo + 3}));
        // n follows the code order: n[0] is the empty code, n[1] A07 and n[2] B01. Each article's
        // document opens with a heading line without a code, followed by one line per note.
        EXPECT_EQ(campo("SELECT group_concat(COALESCE(\"Articulo\", '') || '/' || \"Descripcion\", '|') FROM (SELECT * FROM "
                        "\"Lineas Facturas de Venta\" WHERE \"Numero\" = ? ORDER BY \"Linea\")", n[1]).toString().toStdString(),
                  "/Referencia: A07|Alb. 2600006/|Alb. 2600007/");
        EXPECT_EQ(campo("SELECT group_concat(COALESCE(\"Articulo\", ''), '|') FROM (SELECT * FROM \"Lineas Facturas de Venta\" "
                        "WHERE \"Numero\" = ? ORDER BY \"Linea\")", n[0]).toString(),
                  "|Alb. 2600006");
        // The 3 of expenses from one note and the 2 of carriage from the other land together on
        // the first document, even though it holds only the comment line.
        EXPECT_FLOAT_EQ(campo("SELECT \"Gastos\" + \"Portes\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", n[0]).toDouble(), 5);
        EXPECT_FLOAT_EQ(campo("SELECT \"Gastos\" + \"Portes\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", n[2]).toDouble(), 0);
        EXPECT_FLOAT_EQ(campo("SELECT \"Descuento PP\" FROM \"Cabecera Facturas de Venta\" WHERE \"Numero\" = ?", n[1]).toFloat(), c.pp_cabecera);
        EXPECT_FLOAT_EQ(campo("SELECT \"Descuento\" FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ? AND \"Linea\" = 2", n[1]).toFloat(),
                        c.dto_linea);
        const std::vector<calculos::TotalesDocumento> t = calculos::totales_documentos(FV, n);
        // Each document rounds its own total, so the sum of three may differ by a cent from the
        // total worked out in one go.
        EXPECT_NEAR(t[0].total + t[1].total + t[2].total, total, 0.011);
        double cobrados = 0;
        for (qint32 f : n)
            cobrados += cobrado(f);
        EXPECT_NEAR(cobrados, t[0].total + t[1].total + t[2].total, 1e-3);
        EXPECT_EQ(bd->scalar("SELECT group_concat(\"Documento\") FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" >= 2600006 "
                             "AND \"Facturado\" <> 0").toString(),
                  "FACTURADO,FACTURADO");
        EXPECT_EQ(bd->scalar("SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600005").toInt(), 0);
        EXPECT_DOUBLE_EQ(bd->scalar("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = 'A07'").toDouble(), 5);
    }
    // A chosen note invoiced meanwhile refuses the whole run.
    std::optional<PropuestaFactura> p = propuesta_cliente(*bd, Facturas, 1, Dia);
    ASSERT_TRUE(p);
    elige_todos(*p);
    bd->execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = -1 WHERE \"Numero\" = 2600003");
    const QStringList antes = volcado();
    std::vector<qint32> n;
    // Called with a new empty vector to show that a refusal hands back no numbers.
    EXPECT_TRUE(factura_por_articulo(*bd, *p, n));
    EXPECT_TRUE(n.empty());
    EXPECT_EQ(volcado(), antes);

    // After invoice 26/99999 the documents would leave the series: refused with it, nothing written.
    bd->execute("UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = 0 WHERE \"Numero\" = 2600003");
    // Takes the last number of series 26, so the next one up would be 2700000. That case is thrown
    // as SerieCompleta instead of being returned as a refusal.
    cabecera("Facturas de Venta", 2699999, 1);
    const QStringList antes_llena = volcado();
    EXPECT_THROW(factura_por_articulo(*bd, *p, n), servicios::SerieCompleta);
    EXPECT_EQ(volcado(), antes_llena);
    // Given another series, the documents take its next numbers.
    ASSERT_FALSE(factura_por_articulo(*bd, *p, n, 27));
    ASSERT_FALSE(n.empty());
    for (size_t i = 0; i < n.size(); ++i)
        EXPECT_EQ(n[i], qint32(2700001 + i));
}

// Another workstation adds 55 of expenses and 12 of carriage to a listed note before the write:
// each run writes the note as it is then (the invoice and its collections 67 more) and says so;
// the notes are marked with the run's own text.
enum class Run { Cliente, Nota, PorArticulo, General };
// One kind of run and the exact text it must leave in the Documento field of each of customer 1's
// three March notes.
struct CasoCambio {
    Run run;
    const char *marca;
};
class FacturacionCambiada : public Facturacion, public ::testing::WithParamInterface<CasoCambio> {};

// The change is made after the totals were worked out or the proposal listed, and before the
// write. What is written must follow the database, not the proposal, and the notice must say so.
TEST_P(FacturacionCambiada, ANoteChangedElsewhereAfterItWasListedIsInvoicedAsItIsNowAndSaid)
{
    const CasoCambio c = GetParam();
    // The figures are those of the whole document, not of the changed note: expenses 55 + 5 from
    // note 2600002 = 60, and 198.60 + 55 + 12 = 265.60.
    const QString aviso = "El albarán nº 2600001 ha cambiado en otro puesto desde que se mostró. El documento se ha "
                          "guardado con los importes actuales: Gastos 60,00, Portes 12,00, Total 265,60.";
    const char *const cambio = "UPDATE \"Cabecera Albaranes de Venta\" SET \"Gastos\" = 55, \"Portes\" = 12 WHERE \"Numero\" = 2600001";
    const QString tipo = c.run == Run::Nota ? QStringLiteral("Notas de Venta") : FV;
    std::vector<qint32> n;
    QString dicho;
    if (c.run == Run::General) {
        // The general run proposes customer 1's invoice; the note changes before it is written.
        const ResumenFacturacion r = facturacion_general(*bd, Desde, Hasta, 26, Dia, [&](PropuestaFactura &p, const TotalesFactura &t) {
            // Customer 1 comes first, so abandoning at the next customer leaves exactly one
            // invoice and one notice to check.
            if (p.cabecera.value("Cliente").toInt() != 1)
                return Decision::Abandonar;
            EXPECT_FLOAT_EQ(t.suma.total, 198.6f);
            // A connection of its own in the child: the run holds the shared one meanwhile.
            const QString ruta = carpeta.filePath(servicios::G.FicheroEmpresa);
            OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
                db::Database::open(ruta, db::OpenMode::ReadWrite)->execute(QString::fromUtf8(cambio));
                envia("hecho");
                return 0;
            });
            // Waits for the child's word that the change is in the database. Answering Facturar
            // earlier would let the invoice be written before the note changed.
            EXPECT_EQ(otro.linea(), QByteArray("hecho"));
            otro.espera();
            return Decision::Facturar;
        });
        n = r.facturas;
        ASSERT_EQ(r.cambios.size(), 1);
        EXPECT_EQ(r.cambios[0], "Factura nº 2600001: " + aviso);
        dicho = aviso;
    } else {
        std::optional<PropuestaFactura> p = propuesta_cliente(*bd, c.run == Run::Nota ? Notas : Facturas, 1, Dia, Desde, Hasta);
        ASSERT_TRUE(p);
        elige_todos(*p);
        p->numero = 2600001;
        ASSERT_TRUE(en_otro_puesto([&](db::Database &otra) { otra.execute(QString::fromUtf8(cambio)); }));
        if (c.run == Run::PorArticulo) {
            ASSERT_FALSE(factura_por_articulo(*bd, *p, n));
        } else {
            ASSERT_FALSE(factura_albaranes(*bd, *p));
            n = {p->numero};
        }
        // A direct run leaves the bare notice in the proposal. The general run keeps one per
        // invoice in its summary, with the invoice number in front.
        dicho = p->cambios;
    }
    EXPECT_EQ(dicho, aviso);
    ASSERT_FALSE(n.empty());
    const std::vector<calculos::TotalesDocumento> t = calculos::totales_documentos(tipo, n);
    double total = 0, cobrados = 0;
    for (size_t i = 0; i < n.size(); ++i) {
        total += t[i].total;
        cobrados += bd->scalar(QStringLiteral("SELECT SUM(\"Importe\") FROM %1 WHERE \"Factura\" = ?")
                                   .arg(db::quoted(c.run == Run::Nota ? QStringLiteral("Cobros de Notas de Venta")
                                                                      : QStringLiteral("Recibos de Clientes"))),
                               {n[i]})
                        .toDouble();
    }
    EXPECT_NEAR(total, 265.6, 0.011);
    EXPECT_NEAR(cobrados, total, 1e-3);
    // All three notes hold only article A1, so the per-article run also makes a single document
    // and t[0] carries the full 60 + 12 in each run.
    EXPECT_FLOAT_EQ(t[0].gastos + t[0].portes, 72);
    EXPECT_EQ(bd->scalar("SELECT group_concat(\"Documento\", '|') FROM (SELECT \"Documento\" FROM \"Cabecera Albaranes de Venta\" "
                         "WHERE \"Numero\" BETWEEN 2600001 AND 2600003 ORDER BY \"Numero\")").toString(),
              QStringList(3, QString::fromUtf8(c.marca)).join('|'));
}

// The marks differ by run: the general one says Factura where the single invoice says Factura de
// Venta, and the per-article one names no number. A change of wording in any of them fails here.
INSTANTIATE_TEST_SUITE_P(CadaEjecucion, FacturacionCambiada,
                         ::testing::Values(CasoCambio{Run::Cliente, "En Factura de Venta nº 2600001"},
                                           CasoCambio{Run::Nota, "En Nota de Venta nº 2600001"},
                                           CasoCambio{Run::PorArticulo, "FACTURADO"},
                                           CasoCambio{Run::General, "En Factura nº 2600001"}));

// Another workstation invoices or deletes one of the chosen notes between the proposal and the
// write: the invoice is refused with the note named, nothing of it is written (no header, line,
// mark or collection), and the general run stops there.
struct CasoRetirado {
    // Only General is told apart. Any other value goes through factura_albaranes with an invoice
    // proposal.
    Run run;
    // SQL run from the other connection once the proposal exists.
    const char *cambio;
    const char *rechazo;
};
class FacturacionRetirada : public Facturacion, public ::testing::WithParamInterface<CasoRetirado> {};

TEST_P(FacturacionRetirada, ANoteTakenElsewhereAfterTheProposalRefusesTheWholeInvoice)
{
    const CasoRetirado c = GetParam();
    const QString cambio = QString::fromUtf8(c.cambio);
    QStringList antes;
    QString rechazo;
    if (c.run == Run::General) {
        const ResumenFacturacion r = facturacion_general(*bd, Desde, Hasta, 26, Dia, [&](PropuestaFactura &p, const TotalesFactura &) {
            // Also shows that the run stops at the refusal: going on to customer 2 would call this
            // again and fail here.
            EXPECT_EQ(p.cabecera.value("Cliente").toInt(), 1);
            const QString ruta = carpeta.filePath(servicios::G.FicheroEmpresa);
            OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
                db::Database::open(ruta, db::OpenMode::ReadWrite)->execute(cambio);
                envia("hecho");
                return 0;
            });
            EXPECT_EQ(otro.linea(), QByteArray("hecho"));
            otro.espera();
            // Taken after the other workstation's change, so the comparison at the end covers only
            // what the run itself did.
            antes = volcado();
            return Decision::Facturar;
        });
        EXPECT_TRUE(r.facturas.empty());
        rechazo = r.rechazo;
    } else {
        std::optional<PropuestaFactura> p = propuesta_cliente(*bd, Facturas, 1, Dia, Desde, Hasta);
        ASSERT_TRUE(p);
        elige_todos(*p);
        p->numero = 2600001;
        ASSERT_TRUE(en_otro_puesto([&](db::Database &otra) { otra.execute(cambio); }));
        antes = volcado();
        // A note that is gone or already invoiced comes back as a refusal with its text, not as an
        // exception, so the test can compare the message.
        const servicios::Rechazo r = factura_albaranes(*bd, *p);
        EXPECT_TRUE(r);
        rechazo = r.mensaje;
    }
    EXPECT_EQ(rechazo, QString::fromUtf8(c.rechazo));
    EXPECT_EQ(volcado(), antes);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Cabecera Facturas de Venta\"").toInt(), 0);
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Recibos de Clientes\"").toInt(), 0);
}

// The note taken is a different one in each case, second, third and first of the three, and the
// message must name that one. A deleted note gets a message of its own.
INSTANTIATE_TEST_SUITE_P(
    CadaEjecucion, FacturacionRetirada,
    ::testing::Values(
        CasoRetirado{Run::Cliente, "UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = -1, \"Documento\" = 'En Factura nº 2699999' "
                                   "WHERE \"Numero\" = 2600002",
                     "Imposible facturar un albarán ya facturado.\nAlbarán nº 2600002"},
        CasoRetirado{Run::General, "UPDATE \"Cabecera Albaranes de Venta\" SET \"Facturado\" = -1 WHERE \"Numero\" = 2600003",
                     "Imposible facturar un albarán ya facturado.\nAlbarán nº 2600003"},
        CasoRetirado{Run::Cliente, "DELETE FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600001",
                     "No existe el albarán nº 2600001."}));

} // namespace
