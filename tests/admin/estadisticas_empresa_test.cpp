// The company's statistics and monthly totals over a small company worked out by hand: every
// table summed whole, paid treasury rows only, pesetas converted, the range, series B and a
// second company file.
#include "support/empresa_prueba.h"

#include "admin/estadisticas_empresa.h"
#include "services/globales.h"

using namespace admin;
using namespace servicios;
using namespace calculos;

namespace {

// The year is fixed at 2026, so the tests pass month and day, and the formatted dates they expect
// end in 2026.
QDate dia(int m, int d) { return QDate(2026, m, d); }

class EstadisticasEmpresa : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        // G is shared by the whole test program and two tests below leave series B switched on, so
        // both switches are put back before each test.
        G.SerieBActiva = false;
        G.MonedaDual = false;
        const QString C = QStringLiteral("Cliente"), P = QStringLiteral("Proveedor");
        documento(QStringLiteral("Presupuestos de Venta"), 1, dia(9, 10), C, 1, {{QStringLiteral("A"), 1, 100}});
        // The sale of 200 with a rate of 21 totals 200 x 1.21 = 242, the figure used in the
        // balances and the October row. The purchase below gives no rate and counts as its bare
        // 50.
        documento(QStringLiteral("Facturas de Venta"), 1, dia(10, 5), C, 1, {{QStringLiteral("A"), 1, 200, 0, 21}});
        // 166386 pesetas are 1000 euros.
        documento(QStringLiteral("Facturas de Venta"), 2, dia(11, 20), C, 1, {{QStringLiteral("A"), 1, 166386}}, {}, 1);
        documento(QStringLiteral("Facturas de Compra"), 1, dia(10, 15), P, 1, {{QStringLiteral("A"), 1, 50}});
        // The currency is 2 unless the caller says otherwise; receipt 2 passes 1 and 166386, so it
        // must count as 1000, like the second invoice.
        const auto recibo = [&](qint32 n, double importe, const char *estado, const QDate &v, int moneda = 2) {
            tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), n, C, 1, importe,
                      QString::fromUtf8(estado), {{"Vencimiento", v}, {"Moneda", moneda}});
        };
        recibo(1, 30, "Pagado", dia(10, 31));
        recibo(2, 166386, "Pagado", dia(11, 30), 1);
        // These two unpaid receipts fall due inside October, so a query that forgot the state
        // would show in the whole totals and in the October range: 30 would become 100 or 35.
        recibo(3, 70, "Pendiente", dia(10, 10));
        recibo(4, 5, "Remesa", dia(10, 10));
        inserta(QStringLiteral("Ingresos"), {{"Numero Ingreso", 1}, {"Fecha", dia(11, 2)}, {"Importe", 12.0f}, {"Moneda", 2}});
        inserta(QStringLiteral("Gastos"), {{"Numero Gasto", 1}, {"Fecha", dia(11, 5)}, {"Importe", 4.0f}, {"Moneda", 2}});
        const QString N = QStringLiteral("Numero Pago");
        tesoreria(QStringLiteral("Pagos a Proveedores"), N, 1, P, 1, 20, QStringLiteral("Pagado"), {{"Vencimiento", dia(11, 10)}});
        // Same supplier, same due date as payment 1: only the state tells them apart, so a total
        // of 119 instead of 20 would mean that pending payments are being counted.
        tesoreria(QStringLiteral("Pagos a Proveedores"), N, 2, P, 1, 99, QStringLiteral("Pendiente"), {{"Vencimiento", dia(11, 10)}});
        // This payment falls due before the first sales invoice of 5 October. It counts in the
        // whole totals, while the monthly table without series B starts too late to hold it.
        tesoreria(QStringLiteral("Pagos a Representantes"), N, 1, QStringLiteral("Representante"), 1, 3, QStringLiteral("Pagado"),
                  {{"Vencimiento", dia(9, 1)}});
        tesoreria(QStringLiteral("Pagos a Empleados"), N, 1, QStringLiteral("Empleado"), 1, 7, QStringLiteral("Pagado"),
                  {{"Vencimiento", dia(10, 20)}});
        // Series B.
        documento(QStringLiteral("Notas de Venta"), 1, dia(8, 20), C, 1, {{QStringLiteral("A"), 1, 10}});
        // The series B rows stand in the tables for every test of this class, so the tests that
        // leave the switch off also prove that these figures stay out. The note of 20 August is
        // the earliest sale, which moves the first month when the switch is on.
        documento(QStringLiteral("Notas de Compra"), 1, dia(10, 1), P, 1, {{QStringLiteral("A"), 1, 6}});
        tesoreria(QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Numero Cobro"), 1, C, 1, 9, QStringLiteral("Pagado"),
                  {{"Vencimiento", dia(8, 25)}});
        tesoreria(QStringLiteral("Pagos de Notas de Compra"), N, 1, P, 1, 2, QStringLiteral("Pagado"), {{"Vencimiento", dia(12, 1)}});
    }
};

// The order is part of what is checked: rows are compared by position, and the tests below read
// them by number, for example 10 and 11 for the count and amount of receipts. The quotation of 100
// has its own rows but enters neither balance.
const std::vector<std::pair<const char *, const char *>> kSinSerieB = {
    {"Saldo Actual", "1.192,00"},                 // 242 + 1000 - 50
    {"Saldo Tesoreria", "1.008,00"},              // 30 + 1000 + 12 - 20 - 3 - 7 - 4
    {"Fecha Ultima Factura", "20-11-2026"},
    {"Importe Ultima Factura", "1.000,00"},
    {"Nº Total Presupuestos", "1"},
    {"Importe Total Presupuestos", "100,00"},
    {"Nº Total Facturas Venta", "2"},
    {"Importe Total Facturas Venta", "1.242,00"},
    {"Nº Total Facturas Compra", "1"},
    {"Importe Total Facturas Compra", "50,00"},
    {"Nº Total Recibos", "2"},                    // the pending and remitted ones do not count
    {"Importe Total Recibos", "1.030,00"},
    {"Nº Total Ingresos", "1"},
    {"Importe Total Ingresos", "12,00"},
    {"Nº Total Pagos a Proveedores", "1"},
    {"Importe Total Pagos a Proveedores", "20,00"},
    {"Nº Total Pagos a Representantes", "1"},
    {"Importe Total Pagos a Representantes", "3,00"},
    {"Nº Total Pagos a Empleados", "1"},
    {"Importe Total Pagos a Empleados", "7,00"},
    {"Nº Total Gastos", "1"},
    {"Importe Total Gastos", "4,00"},
};

void compara(const FilasTexto &filas, const std::vector<std::pair<const char *, const char *>> &esperadas)
{
    // A fatal check leaves only this helper, not the test that called it. It has to come before
    // the loop, which indexes both lists with one counter and would read past the end of a shorter
    // expected table.
    ASSERT_EQ(filas.size(), esperadas.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        EXPECT_EQ(filas[i].first, QString::fromUtf8(esperadas[i].first)) << i;
        EXPECT_EQ(filas[i].second, QString::fromUtf8(esperadas[i].second)) << esperadas[i].first;
    }
}

} // namespace

TEST_F(EstadisticasEmpresa, WholeTablesPaidRowsAndConvertedAmounts)
{
    // The default range is inactive and takes every date. The list holds one entry per company
    // file, and a single null entry reads the company of the fixture.
    compara(estadisticas_empresa({}, {QString()}), kSinSerieB);
}

TEST_F(EstadisticasEmpresa, SeriesBAddsTheNotesAndTheirTreasury)
{
    G.SerieBActiva = true;
    // Switching series B on changes just the two balances among the first 22 rows; the invoice,
    // receipt and payment rows keep their figures, and the notes get rows of their own after them.
    auto esperadas = kSinSerieB;
    esperadas[0].second = "1.196,00";   // + 10 - 6
    esperadas[1].second = "1.015,00";   // + 9 - 2
    for (const auto &f : std::vector<std::pair<const char *, const char *>>{
             {"Nº Total Notas Venta", "1"},        {"Importe Total Notas Venta", "10,00"},
             {"Nº Total Notas Compra", "1"},       {"Importe Total Notas Compra", "6,00"},
             {"Nº Total Cobros Notas Venta", "1"}, {"Importe Total Cobros Notas Venta", "9,00"},
             {"Nº Total Pagos Notas Compra", "1"}, {"Importe Total Pagos Notas Compra", "2,00"}})
        esperadas.push_back(f);
    compara(estadisticas_empresa({}, {QString()}), esperadas);
}

TEST_F(EstadisticasEmpresa, RangeTakesDocumentsByDateAndTreasuryByDueDateBothDaysIncluded)
{
    Rango octubre;
    octubre.activo = true;
    octubre.desde = dia(10, 1);
    octubre.hasta = dia(10, 31);
    const FilasTexto f = estadisticas_empresa(octubre, {QString()});
    // A range does not drop rows without data: the September quotation is outside October, yet its
    // two rows stay, with 0 and 0,00.
    ASSERT_EQ(f.size(), 22u);
    EXPECT_EQ(f[0].second, QStringLiteral("192,00"));   // 242 - 50
    // The receipt of 30 due on 31 October less the employee payment of 7 due on the 20th. The
    // income, the expense and the supplier payment belong to November.
    EXPECT_EQ(f[1].second, QStringLiteral("23,00"));    // 30 - 7
    EXPECT_EQ(f[2].second, QStringLiteral("05-10-2026"));
    EXPECT_EQ(f[3].second, QStringLiteral("242,00"));
    EXPECT_EQ(f[4].second, QStringLiteral("0"));
    EXPECT_EQ(f[5].second, QStringLiteral("0,00"));
    EXPECT_EQ(f[10].second, QStringLiteral("1"));       // the receipt due on the range's last day
    EXPECT_EQ(f[11].second, QStringLiteral("30,00"));
}

TEST_F(EstadisticasEmpresa, OtherCompanyFilesAddUpAndTheLatestInvoiceOfAnyStays)
{
    auto otra = db::Database::open(crea_empresa(QStringLiteral("02.MDB")));
    // Dated five days after the last invoice of the first company, so the latest invoice must come
    // from this second file. Only invoice rows are added, which moves the current balance from
    // 1192 to 1242.
    inserta(*otra, QStringLiteral("Cabecera Facturas de Venta"), {{"Numero", 7}, {"Fecha", dia(11, 25)}, {"Moneda", 2}, {"Cliente", 1}});
    inserta(*otra, QStringLiteral("Lineas Facturas de Venta"),
            {{"Numero", 7}, {"Linea", 1}, {"Articulo", "A"}, {"Cantidad", 1.0f}, {"Precio", 50.0f}});
    otra->close();
    const FilasTexto f = estadisticas_empresa({}, {QStringLiteral(" IN 01.MDB "), QStringLiteral(" IN 02.MDB ")});
    EXPECT_EQ(f[0].second, QStringLiteral("1.242,00"));
    EXPECT_EQ(f[2].second, QStringLiteral("25-11-2026"));
    EXPECT_EQ(f[3].second, QStringLiteral("50,00"));
    EXPECT_EQ(f[6].second, QStringLiteral("3"));
    EXPECT_EQ(f[7].second, QStringLiteral("1.292,00"));
}

TEST_F(EstadisticasEmpresa, MonthlyTotalsFromTheFirstInvoiceToThisMonth)
{
    // The order of these series is the order of the amounts in each month: position k here names
    // importes[k] of the monthly rows checked below.
    const auto series = series_empresa();
    ASSERT_EQ(series.size(), 8u);
    const char *titulos[] = {"Facturas de Venta", "Facturas de Compra", "Recibos", "Ingresos", "Pagos a Proveedores",
                             "Pagos a Representantes", "Pagos a Empleados", "Gastos"};
    for (size_t k = 0; k < series.size(); ++k) {
        EXPECT_EQ(series[k].titulo_importe, QString::fromUtf8(titulos[k]));
        EXPECT_EQ(series[k].entrada, QString::fromUtf8(titulos[k]));
        EXPECT_TRUE(series[k].titulo_cantidad.isEmpty());
    }
    // The first month comes from the invoice of 5 October and the last from the date passed in.
    // December has no movement but still gets its row of zeros.
    const auto meses = acumulados_empresa({QString()}, dia(12, 15));
    ASSERT_EQ(meses.size(), 3u);   // October to December; the September payment counts in no month
    EXPECT_EQ(meses[0].mes, 10);
    // One row per month, in series order. October has the sale of 242, the purchase of 50, the
    // receipt of 30 and the employee payment of 7; November has the sale and the receipt of 1000,
    // income 12, supplier payment 20 and expense 4.
    const std::vector<std::vector<double>> importes = {
        {242, 50, 30, 0, 0, 0, 7, 0},
        {1000, 0, 1000, 12, 20, 0, 0, 4},
        {0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (size_t m = 0; m < meses.size(); ++m)
        for (size_t k = 0; k < 8; ++k)
            EXPECT_NEAR(meses[m].importes.at(k), importes[m][k], 1e-6) << m << " " << titulos[k];
}

TEST_F(EstadisticasEmpresa, MonthlyTotalsWithSeriesBStartAtTheFirstNote)
{
    G.SerieBActiva = true;
    ASSERT_EQ(series_empresa().size(), 12u);
    EXPECT_EQ(series_empresa().back().titulo_importe, QStringLiteral("Pagos de Notas Compra"));
    // Series B appends four amounts at positions 8 to 11: sales notes, purchase notes, collections
    // and payments. With August as month 0, September is 1, October 2 and December 4, which are
    // the rows read below.
    const auto meses = acumulados_empresa({QString()}, dia(12, 15));
    ASSERT_EQ(meses.size(), 5u);   // August to December
    EXPECT_EQ(meses[0].mes, 8);
    EXPECT_DOUBLE_EQ(meses[0].importes.at(8), 10);    // the note
    EXPECT_DOUBLE_EQ(meses[0].importes.at(10), 9);    // its collection
    EXPECT_DOUBLE_EQ(meses[1].importes.at(5), 3);     // September's payment to a representative
    EXPECT_DOUBLE_EQ(meses[2].importes.at(9), 6);
    EXPECT_DOUBLE_EQ(meses[4].importes.at(11), 2);
}

TEST_F(EstadisticasEmpresa, NoInvoiceGivesOnlyThisMonth)
{
    // Only the sales invoice headers go. The purchase invoice and the treasury rows of October and
    // November stay, so the single December row shows that they do not set the starting month.
    bd->execute(QStringLiteral("DELETE FROM \"Cabecera Facturas de Venta\""));
    const auto meses = acumulados_empresa({QString()}, dia(12, 15));
    ASSERT_EQ(meses.size(), 1u);
    EXPECT_EQ(meses[0].mes, 12);
    EXPECT_DOUBLE_EQ(meses[0].importes.at(0), 0);
}
