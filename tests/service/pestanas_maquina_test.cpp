// The monthly totals and document history of a machine, and the statistics and monthly totals of a
// machine type, on a small company worked out by hand.
#include "masters/maestros_fixture.h"

#include "calculations/figuras.h"
#include "masters/actividad.h"
#include "masters/ventanas/pestanas.h"
#include "service/frmMaquinas.h"
#include "services/formatos.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QTreeWidget>

using namespace servicio;
using namespace maestros;
using namespace servicios;
using namespace shell;

namespace {

using prueba::Campos;

const QString FV = QStringLiteral("Facturas de Venta");

// Every test here reads this one company, so each figure below is an expected total somewhere.
// Changing an amount, date, state or machine means working out again the monthly series, the
// history rows, the balances and the statistics.
class PestanasMaquina : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        cliente(1, QStringLiteral("Talleres Uno"));
        maestro(QStringLiteral("Tipos de Maquinas"), 1, QStringLiteral("Prensas"));
        inserta(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), QStringLiteral("Suministros Uno")}});
        inserta(QStringLiteral("Maquinas"), {{QStringLiteral("Codigo"), QStringLiteral("M1")}, {QStringLiteral("Tipo Maquina"), 1},
                                              {QStringLiteral("Modelo"), QStringLiteral("X2")}, {QStringLiteral("Color"), QStringLiteral("Rojo")}});
        // Machine M2 is of type 2, which has no row of its own in the types table; its documents
        // must stay out of every figure of M1 and of type 1.
        inserta(QStringLiteral("Maquinas"), {{QStringLiteral("Codigo"), QStringLiteral("M2")}, {QStringLiteral("Tipo Maquina"), 2}});
        // Kept as a list so that it can be passed whole as a document's extra fields, or as m1[0]
        // inside a longer list.
        const Campos m1{{QStringLiteral("Maquina"), QStringLiteral("M1")}};
        // Invoices of M1: 100 in February, 36.30 in May; one of M2 of 999; a delivery note of M1 in March.
        documento(FV, 1, QDate(2024, 2, 10), QStringLiteral("Cliente"), 1, {{"A", 2, 50}}, m1);
        // 30 plus 21 % gives the 36.30 expected in May.
        documento(FV, 2, QDate(2024, 5, 1), QStringLiteral("Cliente"), 1, {{"A", 1, 30, 0, 21}}, m1);
        documento(FV, 3, QDate(2024, 6, 1), QStringLiteral("Cliente"), 1, {{"A", 1, 999}},
                  {{QStringLiteral("Maquina"), QStringLiteral("M2")}});
        documento(QStringLiteral("Albaranes de Venta"), 5, QDate(2024, 3, 3), QStringLiteral("Cliente"), 1, {{"A", 1, 20}}, m1);
        // A purchase invoice with one line of M1 (2 x 10 + 21%, less 10% prompt payment: 21.78) and one
        // of no machine, and a purchase delivery note of M1 of 8.22.
        cabecera(QStringLiteral("Facturas de Compra"), 3, 2,
                 {{QStringLiteral("Fecha"), QDate(2024, 2, 1)}, {QStringLiteral("Descuento PP"), 10.0f}, {QStringLiteral("Proveedor"), 1}});
        linea(QStringLiteral("Facturas de Compra"), 3, 1, QStringLiteral("A"), 2, 10, 0, 21, 0, 0, m1);
        // This line adds 5 x 100 less the 10 % prompt payment, 450. It counts when the invoice is
        // taken whole (21.78 + 450 = 471.78) but not when only the lines of M1 are added.
        linea(QStringLiteral("Facturas de Compra"), 3, 2, QStringLiteral("A"), 5, 100);
        cabecera(QStringLiteral("Albaranes de Compra"), 4, 2, {{QStringLiteral("Fecha"), QDate(2024, 2, 2)}, {QStringLiteral("Proveedor"), 1}});
        // 8.22 is chosen to bring the purchases of February to a round 30 with the 21.78 of the
        // invoice line.
        linea(QStringLiteral("Albaranes de Compra"), 4, 1, QStringLiteral("A"), 1, 8.22, 0, 0, 0, 0, m1);
        // An assistance report of 30 in March.
        cabecera(QStringLiteral("Partes de Asistencia"), 7, 2,
                 {{QStringLiteral("Fecha Aviso"), QDate(2024, 3, 1)}, {QStringLiteral("Cliente"), 1}, m1[0]});
        // The machine is named in the report's header and not in this line, unlike the purchases,
        // where the line names it.
        linea(QStringLiteral("Partes de Asistencia"), 7, 1, QStringLiteral("A"), 3, 10);
        // Receipts of M1: 100 paid, due in April; 50 pending; a paid one due in July, after the period.
        tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 1, QStringLiteral("Cliente"), 1, 100,
                  QStringLiteral("Pagado"), {m1[0], {QStringLiteral("Vencimiento"), QDate(2024, 4, 1)}});
        tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 2, QStringLiteral("Cliente"), 1, 50,
                  QStringLiteral("Pendiente"), {m1[0], {QStringLiteral("Vencimiento"), QDate(2024, 4, 1)}});
        tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 3, QStringLiteral("Cliente"), 1, 70,
                  QStringLiteral("Pagado"), {m1[0], {QStringLiteral("Vencimiento"), QDate(2024, 7, 1)}});
        inserta(QStringLiteral("Ingresos"), {{QStringLiteral("Numero Ingreso"), 1}, {QStringLiteral("Fecha"), QDate(2024, 4, 2)},
                                              {QStringLiteral("Moneda"), 2}, {QStringLiteral("Importe"), 10.0f},
                                              {QStringLiteral("Causante"), QStringLiteral("Caja chica")}, m1[0]});
        inserta(QStringLiteral("Gastos"), {{QStringLiteral("Numero Gasto"), 1}, {QStringLiteral("Fecha"), QDate(2024, 4, 4)},
                                            {QStringLiteral("Moneda"), 2}, {QStringLiteral("Importe"), 5.0f}, m1[0]});
    }
    // Takes one series out of the months, in month order. Rounding to cents lets the vectors be
    // compared with EXPECT_EQ, since sums such as 21.78 + 8.22 need not be exact in binary. The
    // series number must exist in each month, as it is not checked.
    static std::vector<double> columna(const std::vector<calculos::Mes> &meses, size_t serie)
    {
        std::vector<double> r;
        for (const calculos::Mes &m : meses)
            r.push_back(std::round(m.importes[serie] * 100) / 100);
        return r;
    }
};

TEST_F(PestanasMaquina, MachineMonthlyTotalsAddEachKindInItsMonth)
{
    // The closing date is passed in, so the result does not depend on the day the test runs. The
    // months go from the first one with a sales document, February, to that of the closing date,
    // June.
    const auto meses = calculos::acumulados_parte(calculos::parte_maquinas(), calculos::claves_texto({QStringLiteral("M1")}),
                                                    {QString()}, QDate(2024, 6, 15));
    // An ASSERT, because front() and the comparisons below need the months to be there.
    ASSERT_EQ(meses.size(), 5u);   // February to June
    EXPECT_EQ(meses.front().mes, 2);
    ASSERT_EQ(calculos::series_parte(calculos::parte_maquinas()).size(), 9u);
    struct Caso {
        size_t serie;
        std::vector<double> importes;   // February to June
    };
    // The number is the position of the series in each month's amounts. The 999 of M2 in June
    // would show in series 0, and the pending 50 would make April 150 in series 3.
    const Caso casos[] = {
        {0, {100, 0, 0, 36.3, 0}},    // sales invoices; the delivery note is not summed
        {1, {30, 0, 0, 0, 0}},        // the invoice's line and the delivery note's line together
        {2, {0, 30, 0, 0, 0}},        // the assistance report
        {3, {0, 0, 100, 0, 0}},       // the paid receipt due in April; July is after the period
        {4, {0, 0, 10, 0, 0}},        // income
        {8, {0, 0, 5, 0, 0}},         // expenses
    };
    for (const Caso &c : casos)
        EXPECT_EQ(columna(meses, c.serie), c.importes) << c.serie;
    // A delivery note dated earlier starts the months; a purchase dated earlier does not.
    documento(QStringLiteral("Albaranes de Venta"), 6, QDate(2023, 12, 20), QStringLiteral("Cliente"), 1, {{"A", 1, 1}},
              {{QStringLiteral("Maquina"), QStringLiteral("M1")}});
    // If this purchase opened the period there would be 18 months, January 2023 to June 2024,
    // instead of the 7 that begin in December 2023.
    cabecera(QStringLiteral("Facturas de Compra"), 8, 2, {{QStringLiteral("Fecha"), QDate(2023, 1, 5)}});
    linea(QStringLiteral("Facturas de Compra"), 8, 1, QStringLiteral("A"), 1, 7, 0, 0, 0, 0, {{QStringLiteral("Maquina"), QStringLiteral("M1")}});
    const auto desde = calculos::acumulados_parte(calculos::parte_maquinas(), calculos::claves_texto({QStringLiteral("M1")}),
                                                    {QString()}, QDate(2024, 6, 15));
    ASSERT_EQ(desde.size(), 7u);
    EXPECT_EQ(desde.front().anio, 2023);
    // The purchase of January 2023 is left out altogether; it is not carried into the first month
    // shown.
    EXPECT_EQ(columna(desde, 1).front(), 0);
}

TEST_F(PestanasMaquina, MachineMonthlyTabShowsAmountColumnsSumAndAverage)
{
    auto *w = abre<frmMaquinas>();
    w->primero();
    ASSERT_EQ(w->texto(0), QStringLiteral("M1"));
    w->tabFichero()->setCurrentIndex(2);
    QTreeWidget *l = w->acumulados->lvAcumulados;
    // The month's name and the nine series.
    ASSERT_EQ(l->columnCount(), 10);
    EXPECT_EQ(l->headerItem()->text(2), QStringLiteral("Facturas de Compra"));
    EXPECT_EQ(w->acumulados->comAcumulados1->count(), 9);
    // F5 on the list is what fills it; choosing the tab is not relied on to do so.
    QTest::keyClick(l, Qt::Key_F5);
    const int n = l->topLevelItemCount();
    // The last two rows are the sum and the average, so n - 2 is the number of months. This check
    // also keeps the division and the row indexes below in range.
    ASSERT_GT(n, 3);
    EXPECT_EQ(l->topLevelItem(0)->text(0), etiqueta_mes(2, 2024));
    EXPECT_EQ(l->topLevelItem(n - 2)->text(0), QStringLiteral("Suma"));
    EXPECT_EQ(l->topLevelItem(n - 2)->text(1), QStringLiteral("136,30"));
    EXPECT_EQ(l->topLevelItem(n - 2)->text(4), QStringLiteral("170,00"));   // both paid receipts by now
    EXPECT_EQ(l->topLevelItem(n - 1)->text(0), QStringLiteral("Media Mensual"));
    // The window counts up to the present month, so the number of months grows with time and the
    // average is worked out from the rows found, not written as a fixed figure.
    EXPECT_EQ(l->topLevelItem(n - 1)->text(1), formatea(QVariant(136.3 / (n - 2)), 2));
    EXPECT_EQ(w->acumulados->puntos().size(), n - 2);
    // Going to a record empties the list, even when it is the same one, so that figures of another
    // machine are never left on view; F5 has to be pressed again.
    w->primero();
    EXPECT_EQ(l->topLevelItemCount(), 0);
}

TEST_F(PestanasMaquina, MachineHistoryListsEveryKindWithItsPartyAndBalance)
{
    auto *w = abre<frmMaquinas>();
    w->primero();
    ASSERT_EQ(w->texto(0), QStringLiteral("M1"));
    w->tabFichero()->setCurrentIndex(3);
    PestanaDocumentos *d = w->documentos;
    QTreeWidget *l = d->lvDocumentos;
    EXPECT_EQ(d->comTipDocumentos->count(), 16);
    EXPECT_EQ(l->headerItem()->text(2), QStringLiteral("Fecha/Vencimiento"));
    EXPECT_EQ(l->headerItem()->text(3), QStringLiteral("Cliente/Proveedor"));
    QTest::keyClick(l, Qt::Key_F5);
    ASSERT_GT(l->topLevelItemCount(), 1) << ultimo_texto().toStdString();
    QStringList filas;
    for (int r = 0; r < l->topLevelItemCount(); ++r)
        filas << l->topLevelItem(r)->text(0) + QLatin1Char(' ') + l->topLevelItem(r)->text(1);
    // The kinds come one after another, and inside a kind the latest document comes first. Sales
    // invoice 3 is missing because it belongs to M2. The checks below pick rows by their position
    // here: 0 the report, 5 the purchase invoice, 8 receipt 1 and 9 the income.
    const QStringList esperadas{"Partes de Asistencia 7", "Albaranes de Venta 5", "Facturas de Venta 2", "Facturas de Venta 1",
                                "Albaranes de Compra 4", "Facturas de Compra 3", "Recibos de Clientes 3", "Recibos de Clientes 2",
                                "Recibos de Clientes 1", "Ingresos 1", "Gastos 1"};
    EXPECT_EQ(filas, esperadas);
    EXPECT_EQ(l->topLevelItem(5)->text(3), QStringLiteral("1 - Suministros Uno"));
    EXPECT_EQ(l->topLevelItem(0)->text(3), QStringLiteral("1 - Talleres Uno"));
    // The income has no customer or supplier, so the column shows its free text instead of a code
    // and a name.
    EXPECT_EQ(l->topLevelItem(9)->text(3), QStringLiteral("Caja chica"));
    // The purchase invoice counts whole, once, although one line names the machine: 471.78.
    EXPECT_EQ(l->topLevelItem(5)->text(4), QStringLiteral("471,78"));
    // Only invoices enter the balance: the delivery notes, the report, the receipts, the income
    // and the expense are listed but leave it alone.
    EXPECT_EQ(d->etiNombre50->text(), QStringLiteral("-335,48"));   // 136.30 - 471.78
    // The selected rows by their kinds: the purchase invoice subtracts, a receipt counts nothing.
    l->clearSelection();
    l->topLevelItem(5)->setSelected(true);
    // The label follows the selection by itself, with no F5 between.
    EXPECT_EQ(d->etiNombre51->text(), QStringLiteral("-471,78"));
    l->topLevelItem(5)->setSelected(false);
    l->topLevelItem(8)->setSelected(true);
    EXPECT_DOUBLE_EQ(d->saldo_seleccionados(), 0);
    // One kind alone adds every row.
    d->comTipDocumentos->setCurrentIndex(d->comTipDocumentos->findText(QStringLiteral("Facturas de Compra")));
    // In Qt, setCurrentIndex does not emit activated, which is sent only when the user picks an
    // entry, so the test emits it to stand for that choice.
    emit d->comTipDocumentos->activated(d->comTipDocumentos->currentIndex());
    EXPECT_EQ(d->Label50->text(), QStringLiteral("Suma:"));
    QTest::keyClick(l, Qt::Key_F5);
    // The same invoice that subtracts in the mixed list is positive here, as the figure is now a
    // plain sum and not a balance.
    EXPECT_EQ(d->etiNombre50->text(), QStringLiteral("471,78"));
}

TEST_F(PestanasMaquina, MachineTypeStatisticsCountItsMachinesDocuments)
{
    // The type is reached through its machines: the documents name M1, and M1 is of type 1. An
    // empty range sets no limit of dates. The pending receipt of 50 enters neither the count, the
    // amount nor the balance.
    const auto f = estadisticas_parte(calculos::parte_tipos_maquinas(), 1, RangoFechas{}, {QString()});
    const FilasEstadisticas esperado{
        {"Saldo Actual", "-33,70"},   // 136.30 - 100 - 70
        {"Nº Total Facturas", "2"},
        {"Importe Total Facturas", "136,30"},
        {"Nº Total Recibos", "2"},
        {"Importe Total Recibos", "170,00"},
        {"Fecha Ultima Factura", "01-05-2024"},
        {"Importe Ultima Factura", "36,30"},
        {"Fecha Primera Factura", "10-02-2024"},
        {"Importe Primera Factura", "100,00"},
    };
    EXPECT_EQ(f, esperado);
    // A range limits invoices by their date and receipts by their due date.
    const auto r = estadisticas_parte(calculos::parte_tipos_maquinas(), 1, RangoFechas{true, QDate(2024, 4, 1), QDate(2024, 5, 1), std::nullopt},
                                      {QString()});
    EXPECT_EQ(r[1].second, QStringLiteral("1"));
    EXPECT_EQ(r[4].second, QStringLiteral("100,00"));
    EXPECT_EQ(estadisticas_parte(calculos::parte_tipos_maquinas(), 2, RangoFechas{}, {QString()})[2].second,
              QStringLiteral("999,00"));
}

TEST_F(PestanasMaquina, MachineTypeMonthlyTotalsAndItsTabs)
{
    const auto meses = calculos::acumulados_parte(calculos::parte_tipos_maquinas(), 1, {QString()}, QDate(2024, 6, 15));
    ASSERT_EQ(meses.size(), 5u);
    // The counts hold invoices first and paid receipts second, so February has one invoice and no
    // receipt.
    EXPECT_EQ(meses[0].cantidades, (std::vector<double>{1, 0}));
    // Two receipts of M1 fall due on that day, but the pending one is not counted.
    EXPECT_EQ(meses[2].cantidades, (std::vector<double>{0, 1}));   // the receipt due in April
    EXPECT_EQ(meses[3].importes[0], 36.3);
    auto *w = abre<frmTiposMaquinas>();
    w->primero();
    ASSERT_EQ(w->texto(0), QStringLiteral("1"));
    ASSERT_EQ(w->tabFichero()->count(), 4);
    EXPECT_EQ(w->tabFichero()->tabText(2), QStringLiteral("&Estadisticas"));
    w->tabFichero()->setCurrentIndex(2);
    QTest::keyClick(w->estadisticas->lvEstadisticas, Qt::Key_F5);
    // The nine rows that the statistics function gives, in the same order, so row 2 is the
    // invoiced amount.
    ASSERT_EQ(w->estadisticas->lvEstadisticas->topLevelItemCount(), 9);
    EXPECT_EQ(w->estadisticas->lvEstadisticas->topLevelItem(2)->text(1), QStringLiteral("136,30"));
    w->tabFichero()->setCurrentIndex(3);
    QTreeWidget *l = w->acumulados->lvAcumulados;
    // The space at the end is part of the expected heading; the comparison fails without it.
    EXPECT_EQ(l->headerItem()->text(4), QStringLiteral("Importe Recibos "));
    QTest::keyClick(l, Qt::Key_F5);
    const int n = l->topLevelItemCount();
    ASSERT_GT(n, 3);
    // Counts and amounts have columns of their own: column 1 adds up the two invoices and column 2
    // their 136,30.
    EXPECT_EQ(l->topLevelItem(n - 2)->text(1), QStringLiteral("2"));
    EXPECT_EQ(l->topLevelItem(n - 2)->text(2), QStringLiteral("136,30"));
}

} // namespace

namespace {

// Pictures of the new tabs for a look by eye: run with VANTORESCA_CAPTURA set to a folder, under a
// real X server; skipped otherwise.
TEST_F(PestanasMaquina, CapturaPestanas)
{
    const QString carpeta = qEnvironmentVariable("VANTORESCA_CAPTURA");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "no VANTORESCA_CAPTURA";
    // Takes one tab of a window. The whole screen is captured, so the window is first moved,
    // activated and raised to be in view.
    const auto foto = [&](QWidget *w, int pestana, const QString &nombre) {
        w->move(10, 10);
        w->activateWindow();
        w->raise();
        // The window must be a frmFichero, or the cast gives null and the call fails.
        qobject_cast<frmFichero *>(w)->tabFichero()->setCurrentIndex(pestana);
        // The key goes to the widget with the focus, so that the tab's list can take it, or to the
        // window when nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F5);
        // About one second of handling events, to let the list fill and the window be painted
        // before the capture.
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QTest::qWait(50);
        }
        // execute waits for the program to end, so the window cannot change or close before its
        // picture is taken.
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), carpeta + QLatin1Char('/') + nombre});
    };
    auto *m = abre<frmMaquinas>();
    m->primero();
    foto(m, 2, QStringLiteral("maquina_acumulados.png"));
    foto(m, 3, QStringLiteral("maquina_documentos.png"));
    // Deleted before the next window opens, so that it does not appear in the later captures of
    // the whole screen.
    delete m;
    auto *t = abre<frmTiposMaquinas>();
    t->primero();
    foto(t, 2, QStringLiteral("tipo_estadisticas.png"));
    foto(t, 3, QStringLiteral("tipo_acumulados.png"));
}

} // namespace
