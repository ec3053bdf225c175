// The statistics of a machine on a small company worked out by hand: documents by their header,
// purchases by their lines, reports with their hours, paid collections and payments, both balances.
#include "masters/maestros_fixture.h"

#include "masters/ventanas/pestanas.h"
#include "service/estadisticas_maquina.h"
#include "service/frmMaquinas.h"

#include <QTreeWidget>

using namespace servicios;
using namespace shell;
using namespace maestros;
using namespace servicio;
using namespace calculos;

namespace {

using prueba::Campos;

using calculos::Rango;

// Every test starts from the same small company, since SetUp runs again for each. The expected
// figures below are sums of these rows, so changing an amount or a date here means working them
// out again.
class EstadisticasMaquina : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        // The field that ties a row to the machine. It is passed whole where it is the only extra
        // field, and as m1[0] where it joins others.
        const Campos m1{{QStringLiteral("Maquina"), QStringLiteral("M1")}};
        // Sales: invoices 100 and 36.30 (the second names the machine in lower case), a delivery note 20.
        documento(QStringLiteral("Facturas de Venta"), 1, QDate(2024, 2, 10), QStringLiteral("Cliente"), 1, {{"A", 2, 50}}, m1);
        // 30 plus 21% VAT is 36.30. The code is written "m1" and the sale still has to count for
        // M1, which gives the expected 136,30 and makes this the last invoice.
        documento(QStringLiteral("Facturas de Venta"), 2, QDate(2024, 5, 1), QStringLiteral("Cliente"), 1, {{"A", 1, 30, 0, 21}},
                  {{QStringLiteral("Maquina"), QStringLiteral("m1")}});
        // Another machine's invoice, both larger and later than those of M1: if the filter let it
        // through, the total and the date of the last invoice would both change.
        documento(QStringLiteral("Facturas de Venta"), 3, QDate(2024, 6, 1), QStringLiteral("Cliente"), 1, {{"A", 1, 999}},
                  {{QStringLiteral("Maquina"), QStringLiteral("M2")}});
        documento(QStringLiteral("Albaranes de Venta"), 5, QDate(2024, 3, 3), QStringLiteral("Cliente"), 1, {{"A", 1, 20}}, m1);
        // Purchases by their lines: 2 x 10 + 21% VAT - 10% prompt payment = 21.78, and 8.22; other lines do not count.
        cabecera(QStringLiteral("Facturas de Compra"), 3, 2,
                 {{QStringLiteral("Fecha"), QDate(2024, 2, 1)}, {QStringLiteral("Descuento PP"), 10.0f}});
        // 2 x 10 is 20, less 10% is 18, plus 21% is 21.78.
        linea(QStringLiteral("Facturas de Compra"), 3, 1, QStringLiteral("A"), 2, 10, 0, 21, 0, 0, m1);
        // On the same invoice but without a machine: its 500 must stay out, which shows that
        // purchases are chosen line by line and not by the document's header.
        linea(QStringLiteral("Facturas de Compra"), 3, 2, QStringLiteral("A"), 5, 100);
        cabecera(QStringLiteral("Albaranes de Compra"), 4, 2, {{QStringLiteral("Fecha"), QDate(2024, 2, 2)}});
        // With the 21.78 above this makes the 30,00 expected as "Importe Total Facturas Compra",
        // so that row takes in purchase delivery notes too.
        linea(QStringLiteral("Albaranes de Compra"), 4, 1, QStringLiteral("A"), 1, 8.22, 0, 0, 0, 0, m1);
        // A report: two labour lines of 1.5 and 2 hours at 20 and a material line of 3 at 10: total 100.
        cabecera(QStringLiteral("Partes de Asistencia"), 7, 2, {{QStringLiteral("Fecha Aviso"), QDate(2024, 3, 1)}, m1[0]});
        linea(QStringLiteral("Partes de Asistencia"), 7, 1, QString(), 1.5, 20, 0, 0, 0, 0, {{QStringLiteral("Tipo"), QStringLiteral("Trabajo")}});
        linea(QStringLiteral("Partes de Asistencia"), 7, 2, QString(), 2, 20, 0, 0, 0, 0, {{QStringLiteral("Tipo"), QStringLiteral("Trabajo")}});
        // This line is number 1 again, like the first labour line: the two are told apart by
        // "Tipo".
        linea(QStringLiteral("Partes de Asistencia"), 7, 1, QStringLiteral("A"), 3, 10, 0, 0, 0, 0, {{QStringLiteral("Tipo"), QStringLiteral("Material")}});
        // Treasury: a paid receipt of 100 counts, a pending one does not; income 10, a paid payment 21.78, an expense 5.
        tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 1, QStringLiteral("Cliente"), 1, 100,
                  QStringLiteral("Pagado"), {m1[0], {QStringLiteral("Vencimiento"), QDate(2024, 4, 1)}});
        tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 2, QStringLiteral("Cliente"), 1, 50,
                  QStringLiteral("Pendiente"), {m1[0], {QStringLiteral("Vencimiento"), QDate(2024, 4, 1)}});
        // Written field by field because income has neither a party nor a payment state; it counts
        // by its date alone.
        inserta(QStringLiteral("Ingresos"), {{QStringLiteral("Numero Ingreso"), 1}, {QStringLiteral("Fecha"), QDate(2024, 4, 2)},
                                              {QStringLiteral("Moneda"), 2}, {QStringLiteral("Importe"), 10.0f}, m1[0]});
        tesoreria(QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago"), 1, QStringLiteral("Proveedor"), 1, 21.78,
                  QStringLiteral("Pagado"), {m1[0], {QStringLiteral("Vencimiento"), QDate(2024, 4, 3)}});
        inserta(QStringLiteral("Gastos"), {{QStringLiteral("Numero Gasto"), 1}, {QStringLiteral("Fecha"), QDate(2024, 4, 4)},
                                            {QStringLiteral("Moneda"), 2}, {QStringLiteral("Importe"), 5.0f}, m1[0]});
    }
    // Finds a row by its label, so the tests need not know its position. A label that is not there
    // gives a visible marker instead of an empty text, and a failure then tells a lost row from a
    // blank value.
    static QString valor(const calculos::FilasTexto &f, const char *concepto)
    {
        for (const auto &[c, v] : f)
            if (c == QString::fromUtf8(concepto))
                return v;
        return QStringLiteral("<sin fila>");
    }
};

TEST_F(EstadisticasMaquina, WorkedFiguresOfAMachine)
{
    const auto f = estadisticas_maquina(QStringLiteral("M1"), Rango{}, {QString()});
    // An ASSERT, because the first two rows are read by index below. All 24 rows are counted,
    // though only 19 of them have an expected value in the list.
    ASSERT_EQ(f.size(), 24u);
    const std::pair<const char *, const char *> esperado[] = {
        {"Saldo Actual", "6,30"},                    // 136.30 - 30.00 - 100
        {"Saldo Tesoreria", "83,22"},                // 100 + 10 - 21.78 - 5
        {"Fecha Ultima Factura", "01-05-2024"},
        {"Importe Ultima Factura", "36,30"},
        {"Nº Total Albaranes Venta", "1"},
        {"Importe Total Albaranes Venta", "20,00"},
        {"Nº Total Facturas Venta", "2"},
        {"Importe Total Facturas Venta", "136,30"},
        {"Importe Total Facturas Compra", "30,00"},
        {"Nº Total Partes Asistencia", "3"},
        {"Total Horas Partes Asistencia", "6,5"},
        {"Importe Total Partes Asistencia", "100,00"},
        {"Nº Total Recibos", "1"},
        {"Importe Total Recibos", "100,00"},
        {"Nº Total Ingresos", "1"},
        {"Nº Total Pagos a Proveedores", "1"},
        {"Importe Total Pagos a Proveedores", "21,78"},
        {"Nº Total Gastos", "1"},
        {"Importe Total Gastos", "5,00"},
    };
    // Only the two balances have their position checked; the loop looks the remaining rows up by
    // label, in whatever order they come.
    EXPECT_EQ(f[0].first, QStringLiteral("Saldo Actual"));
    EXPECT_EQ(f[1].first, QStringLiteral("Saldo Tesoreria"));
    for (const auto &[concepto, texto] : esperado)
        EXPECT_EQ(valor(f, concepto).toStdString(), texto) << concepto;
}

TEST_F(EstadisticasMaquina, DateRangeAndSeriesB)
{
    // February only: the first invoice, both purchases; no report, no treasury row.
    const auto f = estadisticas_maquina(QStringLiteral("M1"), Rango{true, QDate(2024, 2, 1), QDate(2024, 2, 29), std::nullopt}, {QString()});
    // The last invoice is the last one inside the range: the one of 1 May falls out and that of 10
    // February takes its place.
    EXPECT_EQ(valor(f, "Fecha Ultima Factura"), QStringLiteral("10-02-2024"));
    // One purchase is dated 1 February, the very first day of the range, so 30,00 also shows that
    // the lower limit is included.
    EXPECT_EQ(valor(f, "Importe Total Facturas Compra"), QStringLiteral("30,00"));
    // Hours are written without fixed decimals, "0" here and "6,5" in the full figures, while
    // amounts keep two, as in "0,00".
    EXPECT_EQ(valor(f, "Total Horas Partes Asistencia"), QStringLiteral("0"));
    EXPECT_EQ(valor(f, "Saldo Tesoreria"), QStringLiteral("0,00"));
    // G is shared by the whole program, so the flag is put back afterwards; left on, it would give
    // later tests 31 rows where they expect 24. The check in between is an EXPECT, which does not
    // leave the test early.
    G.SerieBActiva = true;
    EXPECT_EQ(estadisticas_maquina(QStringLiteral("M1"), Rango{}, {QString()}).size(), 31u);
    G.SerieBActiva = false;
}

TEST_F(EstadisticasMaquina, TheWindowsTabComputesOnF5ForTheShownMachine)
{
    // The calculation takes just a code, but the window needs a record to show, so the machine
    // itself is added here.
    inserta(QStringLiteral("Maquinas"), {{QStringLiteral("Codigo"), QStringLiteral("M1")}});
    auto *w = abre<frmMaquinas>();
    w->tabFichero()->setCurrentIndex(1);
    QTreeWidget *lista = w->estadisticas->lvEstadisticas;
    // Opening the tab computes nothing; the list fills only when F5 is pressed.
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    QTest::keyClick(lista, Qt::Key_F5);
    ASSERT_EQ(lista->topLevelItemCount(), 24);
    EXPECT_EQ(lista->topLevelItem(1)->text(0), QStringLiteral("Saldo Tesoreria"));
    EXPECT_EQ(lista->topLevelItem(1)->text(1), QStringLiteral("83,22"));
    // Showing a record empties the list, even when it is the same one again, so figures worked out
    // for one machine cannot stay beside another.
    w->primero();
    EXPECT_EQ(lista->topLevelItemCount(), 0);
}

} // namespace
