// The party figures engine on a small company worked out by hand: a customer's statistics, its
// documents and its calculated columns from the same figures, a supplier on the same engine, a tax
// type's monthly lines, and the rounding that replaces the text round trip.
#include "documents/empresa_prueba.h"

#include "calculations/campos_calculados.h"
#include "calculations/figuras.h"
#include "services/dinero.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <random>

using namespace servicios;

using namespace calculos;

namespace {

// Checks amounts worked out by hand against what the engine reads back from stored records. The
// fixture enters one small set of documents and treasury records before each of its tests, and the
// tests reach it by different routes: statistics rows, calculated columns, document rows and
// monthly line sums. Some tests also compare two routes with each other, so changing one amount in
// the fixture shifts expected values in several tests. The last test uses no company and only sets
// numeric rounding beside rounding through text.
const QString FV = QStringLiteral("Facturas de Venta"), TV = QStringLiteral("Tickets de Venta"),
              NV = QStringLiteral("Notas de Venta"), PV = QStringLiteral("Presupuestos de Venta");

// Customer 1: an invoice of 2 x 50 at 21 % (121) on 15-01-2024 and one of 10 at 0 % on 20-03-2024,
// a ticket of 30 with 50 handed over, a quote of 500, receipts of 60 (paid), 40 (pending) and 25
// (remittance), a sales note of 10 and its paid collection of 4. Customer 2 has one invoice of 7.
class Figuras : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        G.MonedaDual = false;
        G.SerieBActiva = false;
        cliente(1, QStringLiteral("Alfa"));
        cliente(2, QStringLiteral("Beta"));
        // The line's values are article, quantity, price, discount and VAT rate: 2 x 50 = 100,
        // plus 21 % = 121. The shorter lines below stop at the price and count at 0 %.
        documento(FV, 2400001, {2024, 1, 15}, "Cliente", 1, {{"A1", 2, 50, 0, 21}});
        documento(FV, 2400002, {2024, 3, 20}, "Cliente", 1, {{"A1", 1, 10}});
        documento(FV, 2400003, {2024, 2, 1}, "Cliente", 2, {{"A1", 1, 7}});
        documento(TV, 2400001, {2024, 2, 3}, "Cliente", 1, {{"A1", 1, 30}}, {{"Entrega", 50.0f}});
        documento(PV, 2400001, {2024, 1, 10}, "Cliente", 1, {{"A1", 1, 500}});
        documento(NV, 1, {2024, 2, 10}, "Cliente", 1, {{"A1", 1, 10}});
        // Receipts 1 and 2 fall due on the same day, so within a February range only their state
        // tells them apart.
        tesoreria("Recibos de Clientes", "Numero Recibo", 1, "Cliente", 1, 60, "Pagado", {{"Vencimiento", QDate(2024, 2, 20)}});
        tesoreria("Recibos de Clientes", "Numero Recibo", 2, "Cliente", 1, 40, "Pendiente", {{"Vencimiento", QDate(2024, 2, 20)}});
        tesoreria("Recibos de Clientes", "Numero Recibo", 3, "Cliente", 1, 25, "Remesa", {{"Vencimiento", QDate(2024, 3, 1)}});
        tesoreria("Cobros de Notas de Venta", "Numero Cobro", 1, "Cliente", 1, 4, "Pagado", {{"Vencimiento", QDate(2024, 2, 11)}});
    }
    // Asks for a single code, so its figures are the element at 0. The same serie_b goes to the
    // calculation and to the layout, which keeps the two in step.
    static FilasTexto estadisticas(const Parte &p, qint32 codigo, const Rango &r, bool serie_b)
    {
        return filas_estadisticas(p, figuras_parte(p, claves_numericas({codigo}), r, {QString()}, serie_b).at(0), serie_b, false);
    }
};

TEST_F(Figuras, CustomerStatisticsByHand)
{
    const Parte p = parte_clientes();
    // 121 + 10 + 30 - 50 - 60: pending and remitted receipts do not count.
    const FilasTexto sin_b = {
        {"Saldo Actual", "51,00"},            {"Nº Total Tickets", "1"},         {"Importe Total Tickets", "30,00"},
        {"Importe Cobrado en Tickets", "50,00"}, {"Nº Total Facturas", "2"},      {"Importe Total Facturas", "131,00"},
        {"Nº Total Recibos", "1"},            {"Importe Total Recibos", "60,00"}, {"Fecha Ultima Factura", "20-03-2024"},
        {"Importe Ultima Factura", "10,00"},  {"Fecha Primera Factura", "15-01-2024"}, {"Importe Primera Factura", "121,00"},
    };
    EXPECT_EQ(estadisticas(p, 1, {}, false), sin_b);
    const FilasTexto con_b = estadisticas(p, 1, {}, true);
    // Series B adds four rows to the twelve above. The assertion stops the test before the fixed
    // indexes below could run past a shorter list.
    ASSERT_EQ(con_b.size(), 16u);
    EXPECT_EQ(con_b[0].second, QStringLiteral("57,00"));   // + 10 - 4
    EXPECT_EQ(con_b[9].second, QStringLiteral("10,00"));
    EXPECT_EQ(con_b[11].second, QStringLiteral("4,00"));
    // February: the ticket, no invoice, the paid receipt by its due date.
    const FilasTexto febrero = estadisticas(p, 1, {true, {2024, 2, 1}, {2024, 2, 29}, std::nullopt}, false);
    // Customer 1's invoices are of January and March. Customer 2 does have one on 1 February, so a
    // 0 here also shows that the figures keep to the code asked for.
    EXPECT_EQ(febrero[4].second, QStringLiteral("0"));
    EXPECT_EQ(febrero[6].second, QStringLiteral("1"));
    // With no invoice in the range, the date of the last one is empty text.
    EXPECT_EQ(febrero[8].second, QString());
}

TEST_F(Figuras, ColumnsAreTheStatisticsWithoutRangeAndWithEverySeries)
{
    const FilasTexto filas = estadisticas(parte_clientes(), 1, {}, true);
    // Each row's label doubles as the column name, so a label changed in the statistics must
    // change in the calculated columns too.
    for (const auto &[columna, valor] : filas)
        EXPECT_EQ(calcula_campo(QStringLiteral("Clientes"), 1, columna), valor) << columna.toStdString();
    // Results follow the order of the codes requested, not their numeric order, and code 3, for
    // which the fixture enters nothing, still takes its place with 0,00.
    EXPECT_EQ(calcula_campo_lote(QStringLiteral("Clientes"), {2, 1, 3}, QStringLiteral("Saldo Actual")),
              (QStringList{"7,00", "57,00", "0,00"}));
    // One customer's balance, added up from its documents' totals alone, is the batch's, a note in
    // pesetas among them.
    documento(NV, 2, {2024, 4, 1}, "Cliente", 2, {{"A1", 3, 1000}}, {}, 1);
    const QStringList lote = calcula_campo_lote(QStringLiteral("Clientes"), {2, 1, 3}, QStringLiteral("Saldo Actual"));
    // 3,000 pesetas / 166.386 = 18.03 euros, and 7 + 18.03 = 25.03.
    EXPECT_EQ(lote.at(0), QStringLiteral("25,03"));   // 7 + 3,000 pesetas
    // Each pair is a code and its position in the batch requested above.
    for (const auto &[codigo, i] : {std::pair{2, 0}, std::pair{1, 1}, std::pair{3, 2}})
        EXPECT_EQ(calcula_campo(QStringLiteral("Clientes"), codigo, QStringLiteral("Saldo Actual")), lote.at(i)) << codigo;
}

TEST_F(Figuras, RangeTakesTheLastDayWholeWhateverItsTime)
{
    // Written straight to the table to give the invoice a time of day. A comparison with midnight
    // of the range's last day would leave it out.
    bd->execute(QStringLiteral("UPDATE \"Cabecera Facturas de Venta\" SET \"Fecha\" = '2024-01-31 18:30:00' WHERE \"Numero\" = 2400001"));
    const FilasTexto enero = estadisticas(parte_clientes(), 1, {true, {2024, 1, 31}, {2024, 1, 31}, std::nullopt}, false);
    EXPECT_EQ(enero[4].second, QStringLiteral("1"));
    EXPECT_EQ(enero[8].second, QStringLiteral("31-01-2024"));
}

TEST_F(Figuras, DocumentRowsHighestNumberFirstWithEveryState)
{
    const Parte p = parte_clientes();
    const Claves k = claves_numericas({1});
    const Origen o = origen_empresa(QString());
    double saldo = 0;
    QStringList filas;
    for (const TipoParte &t : tipos_visibles(p))
        for (const FilaParte &f : filas_parte(p, t, k, {}, o, false)) {
            filas << t.tipo + QLatin1Char(' ') + QString::number(f.numero) + QLatin1Char(' ') + formatea(QVariant(f.importe), 2);
            // clase is the sign with which a type enters the balance, 0 for a quote. A ticket
            // counts twice: its amount is added and the money handed over is taken off, 30 - 50 =
            // -20.
            saldo += t.clase * f.importe - (t.entrega ? f.entrega_principal : 0);
        }
    const QStringList esperadas{"Tickets de Venta 2400001 30,00", "Presupuestos de Venta 2400001 500,00",
                                  "Facturas de Venta 2400002 10,00", "Facturas de Venta 2400001 121,00",
                                  "Recibos de Clientes 3 25,00", "Recibos de Clientes 2 40,00", "Recibos de Clientes 1 60,00"};
    EXPECT_EQ(filas.join(" | ").toStdString(), esperadas.join(" | ").toStdString());
    // By the types' classes: 121 + 10 + 30 - 50 - 60 - 40 - 25; the quote leaves it alone.
    EXPECT_DOUBLE_EQ(saldo, -14);
}

TEST_F(Figuras, SupplierOnTheSameEngine)
{
    inserta("Proveedores", {{"Codigo", 3}, {"Razon Social", "Gamma"}});
    documento(QStringLiteral("Facturas de Compra"), 7, {2024, 5, 2}, "Proveedor", 3, {{"B1", 4, 25, 0, 21}});
    documento(QStringLiteral("Albaranes de Compra"), 8, {2024, 5, 1}, "Proveedor", 3, {{"B1", 1, 99}});
    tesoreria("Pagos a Proveedores", "Numero Pago", 1, "Proveedor", 3, 21, "Pagado");
    tesoreria("Pagos a Proveedores", "Numero Pago", 2, "Proveedor", 3, 100, "Pendiente");
    const Parte p = parte_proveedores();
    const FilasTexto f = estadisticas(p, 3, {}, false);
    EXPECT_EQ(f.front().second.toStdString(), "100,00");   // 121 - 21
    // The delivery note is dated a day earlier, on 1 May.
    EXPECT_EQ(calcula_campo(QStringLiteral("Proveedores"), 3, QStringLiteral("Fecha Ultima Factura")), QStringLiteral("02-05-2024"));
    double saldo = 0;
    // The pending payment, left out of the statistics above, is listed here: 121 - 21 - 100 = 0.
    for (const TipoParte &t : tipos_visibles(p))
        for (const FilaParte &r : filas_parte(p, t, claves_numericas({3}), {}, origen_empresa(QString()), false))
            saldo += t.clase * r.importe;
    EXPECT_DOUBLE_EQ(saldo, 0);   // every payment listed counts, the delivery note does not
}

TEST_F(Figuras, TaxTypeMonthsByHand)
{
    maestro(QStringLiteral("Tipos de Impuestos"), 1, QStringLiteral("General"));
    // The fixture's lines name article A1, and giving it tax type 1 brings them under that type,
    // those at 0 % included.
    articulo(QStringLiteral("A1"), QStringLiteral("Tornillo"), {{"Tipo Impuesto", 1}});
    // March: a ticket line of 2 x 121 at 21 % is 200 before VAT.
    documento(TV, 2400002, {2024, 3, 5}, "Cliente", 1, {{"A1", 2, 121, 0, 21}});
    // The closing date lies in April, so the months run from January to April, and April is
    // present with zero although nothing was sold in it.
    const auto meses = acumulados_lineas(parte_tipos_impuestos(), 1, {QString()}, QDate(2024, 4, 2));
    ASSERT_EQ(meses.size(), 4u);   // from the first invoice's month
    EXPECT_EQ(meses[0].cantidades[0], 2);
    EXPECT_DOUBLE_EQ(meses[0].importes[0], 100);
    EXPECT_EQ(meses[1].cantidades[0], 2);   // the ticket of 30 and customer 2's invoice of 7
    EXPECT_DOUBLE_EQ(meses[1].importes[0], 37);
    // The invoice of 10 plus the ticket's 242 / 1.21 = 200.
    EXPECT_DOUBLE_EQ(meses[2].importes[0], 210);
    EXPECT_DOUBLE_EQ(meses[3].importes[0], 0);
    const FilasTexto f = filas_estadisticas(parte_tipos_impuestos(),
                                            figuras_lineas(parte_tipos_impuestos(), claves_numericas({1}), {}, {QString()}, false).at(0), false);
    // Units over the months: 2 + 2 + 3 = 7. The amount below is 100 + 37 + 210 = 347.
    EXPECT_EQ(f[1].second.toStdString(), "7,00");
    EXPECT_EQ(f[2].second.toStdString(), "347,00");
    EXPECT_EQ(f[5].second.toStdString(), "20-03-2024");
}

TEST(Redondeo, AgreesWithTheFormattedText)
{
    // There is no fixture here to set the globals, so they are reset before any formatting.
    restablece_globales();
    // Several of these are halves that binary cannot hold: 1.005 is stored slightly below itself,
    // so rounding the stored value and rounding its decimal digits can give different cents.
    const double casos[] = {1.005, 2.675, 0.125, -1.5, -2.345, 1000000.005, 12.1, 0.0, 1e-9, 99.995, 166.386};
    for (double v : casos)
        for (int d : {0, 2, 3})
            for (bool simple : {false, true})
                EXPECT_EQ(simple ? redondea_a_doble(float(v), d) : redondea(v, d), a_doble(formatea_decimales(v, d, simple))) << v << " " << d;
    for (double v : casos)
        for (int d : {0, 2, 3})
            EXPECT_EQ(texto_decimales(v, d).toStdString(), formatea_decimales(v, d).toStdString()) << v;
    // Signs on results that round to zero, thousands separators, and a carry that can lengthen the
    // number.
    for (double v : {-0.001, -1234567.891, 999999.995, -0.0})
        EXPECT_EQ(texto_decimales(v, 2).toStdString(), formatea_decimales(v, 2).toStdString()) << v;
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> valores(-100000, 100000);
    for (int i = 0; i < 20000; ++i) {
        // Keeping three decimals makes about one value in ten end in 5, the tie that two-decimal
        // rounding must settle.
        const double v = std::round(valores(azar) * 1000) / 1000;
        // Odd turns take the single-precision route and even ones the double.
        ASSERT_EQ(i % 2 ? redondea_a_doble(float(v), 2) : redondea(v, 2), a_doble(formatea_decimales(v, 2, i % 2))) << v;
        ASSERT_EQ(texto_decimales(v, 2), formatea_decimales(v, 2)) << v;
    }
}

} // namespace
