// The cash-register window: browsing, the next code, the opening balance in the other currency, and
// the statistics and documents tabs over a register's tickets, collections, payments and expenses.
#include "masters/maestros_fixture.h"
#include "masters/ventanas/pestanas.h"
#include "pos/cajas.h"
#include "pos/frmCajas.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

using namespace servicios;
using namespace maestros;

namespace {

class Cajas : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        G.MonedaDual = true;
        for (qint32 c : {1, 2, 7})
            maestro(QStringLiteral("Cajas"), c, QStringLiteral("Caja %1").arg(c));
        const QDate hoy = QDate::currentDate();
        ticket(1, hoy, 7, QStringLiteral("Efectivo"), 10, {{QStringLiteral("A"), 1, 8, 0, 21}});
        ticket(2, hoy, 7, QStringLiteral("Tarjeta"), 5, {{QStringLiteral("A"), 1, 20, 0, 21}}, {{"Cuenta", true}});
        ticket(3, hoy, 2, QStringLiteral("Efectivo"), 50, {{QStringLiteral("A"), 1, 50, 0, 21}});
        tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 1, QStringLiteral("Cliente"), 1, 30,
                  QStringLiteral("Pagado"), {{"Caja", 7}, {"Vencimiento", hoy}});
        tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 2, QStringLiteral("Cliente"), 1, 50,
                  QStringLiteral("Pendiente"), {{"Caja", 7}, {"Vencimiento", hoy}});
        tesoreria(QStringLiteral("Pagos a Proveedores"), QStringLiteral("Numero Pago"), 1, QStringLiteral("Proveedor"), 1, 4,
                  QStringLiteral("Pagado"), {{"Caja", 7}, {"Vencimiento", hoy}});
        inserta(QStringLiteral("Gastos"), {{"Numero Gasto", 1}, {"Fecha", hoy}, {"Importe", 12.0f}, {"Moneda", 2}, {"Caja", 7},
                                           {"Causante", QStringLiteral("Luz")}});
    }
};

QString celda(QTreeWidget *l, int fila, int col) { return l->topLevelItem(fila)->text(col); }

} // namespace

TEST_F(Cajas, AbreEnLaUltimaYProponeElCodigoSiguiente)
{
    auto *v = abre<tpv::frmCajas>();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Cajas"));
    EXPECT_EQ(v->texto(0), QStringLiteral("7"));
    EXPECT_EQ(v->tabFichero()->count(), 4);
    ctrl(v, Qt::Key_D);
    EXPECT_EQ(v->texto(0), QStringLiteral("8"));
    QTest::keyClicks(caja(v, 1), QStringLiteral("Mostrador"));
    QTest::keyClicks(caja(v, 4), QStringLiteral("10"));
    EXPECT_EQ(v->etiEuro4->text(), QStringLiteral("1.664"));
    ctrl(v, Qt::Key_G);
    EXPECT_EQ(campo(QStringLiteral("Cajas"), QStringLiteral("Nombre"), 8).toString(), QStringLiteral("Mostrador"));
    EXPECT_FLOAT_EQ(campo(QStringLiteral("Cajas"), QStringLiteral("Saldo Inicial"), 8).toDouble(), 10.0f);
}

TEST_F(Cajas, AbreSuPaginaDeAyuda)
{
    EXPECT_EQ(abre<tpv::frmCajas>()->contextoAyuda(), 6001);
}

// The opening balance left is shown in the main currency's form, the other currency beside it.
TEST_F(Cajas, ElSaldoInicialSeMuestraEnLaMonedaPrincipalAlSalir)
{
    auto *v = abre<tpv::frmCajas>();
    ctrl(v, Qt::Key_D);
    caja(v, 4)->setFocus();
    QTest::keyClicks(caja(v, 4), QStringLiteral("10"));
    QTest::keyClick(caja(v, 4), Qt::Key_Tab);
    EXPECT_EQ(v->texto(4), QStringLiteral("10,00"));
    EXPECT_EQ(v->etiEuro4->text(), QStringLiteral("1.664"));
}

// The opening balance typed is what the box shows once left and what is stored, at any size.
TEST_F(Cajas, ElSaldoInicialTecleadoSeGuardaAlCentimo)
{
    auto *v = abre<tpv::frmCajas>();
    for (const ImporteTecleado &c : ImportesTecleados) {
        SCOPED_TRACE(c.tecleado);
        G.MonedaPrincipal = c.moneda;
        ctrl(v, Qt::Key_D);
        const qint32 n = v->texto(0).toInt();
        teclea(caja(v, 1), QStringLiteral("Mostrador"));
        teclea(caja(v, 4), QString::fromUtf8(c.tecleado));
        EXPECT_EQ(v->texto(4), QString::fromUtf8(c.importe));
        ctrl(v, Qt::Key_G);
        ASSERT_FALSE(v->Añadiendo) << ultimo_texto().toStdString();
        EXPECT_DOUBLE_EQ(campo(QStringLiteral("Cajas"), QStringLiteral("Saldo Inicial"), n).toDouble(), c.valor);
    }
}

// With three decimals of euro the opening balance keeps its thousandth at any size: below 16.384 as
// its single, from there on exact.
TEST_F(Cajas, ConTresDecimalesElSaldoInicialGuardaLaMilesima)
{
    G.MonedaPrincipal = 2;
    G.DecimalesEuros = 3;
    auto *v = abre<tpv::frmCajas>();
    const std::pair<const char *, double> casos[] = {
        {"20.000,124", 20000.124}, {"16.384,005", 16384.005}, {"99.999,999", 99999.999}, {"12,345", 12.345}};
    for (const auto &[tecleado, valor] : casos) {
        SCOPED_TRACE(tecleado);
        ctrl(v, Qt::Key_D);
        const qint32 n = v->texto(0).toInt();
        teclea(caja(v, 1), QStringLiteral("Mostrador"));
        teclea(caja(v, 4), QString::fromUtf8(tecleado));
        EXPECT_EQ(v->texto(4), QString::fromUtf8(tecleado));
        ctrl(v, Qt::Key_G);
        ASSERT_FALSE(v->Añadiendo) << ultimo_texto().toStdString();
        EXPECT_EQ(campo(QStringLiteral("Cajas"), QStringLiteral("Saldo Inicial"), n).toDouble(),
                  valor);
    }
    G.DecimalesEuros = 2;
}

TEST_F(Cajas, NoSeEliminaLaCajaCero)
{
    maestro(QStringLiteral("Cajas"), 0, QStringLiteral("General"));
    auto *v = abre<tpv::frmCajas>();
    ctrl(v, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(v->texto(0), QStringLiteral("0"));
    ctrl(v, Qt::Key_M);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Imposible eliminar la caja con este código."));
}

TEST_F(Cajas, EstadisticasCuentanLoCobradoEnTicketsYElSaldoDeTesoreria)
{
    auto *v = abre<tpv::frmCajas>();
    v->tabFichero()->setCurrentIndex(1);
    QTest::keyClick(v->estadisticas->lvEstadisticas, Qt::Key_F5);
    QTreeWidget *l = v->estadisticas->lvEstadisticas;
    ASSERT_EQ(l->topLevelItemCount(), 15);
    EXPECT_EQ(celda(l, 0, 0), QStringLiteral("Saldo Actual"));
    EXPECT_TRUE(celda(l, 0, 1).startsWith(QStringLiteral("14,00 ("))) << celda(l, 0, 1).toStdString();
    EXPECT_EQ(celda(l, 1, 0), QStringLiteral("Nº Total Tickets"));
    EXPECT_EQ(celda(l, 1, 1), QStringLiteral("2"));
    // The change given back does not count; an on-account ticket counts what was handed over.
    EXPECT_TRUE(celda(l, 2, 1).startsWith(QStringLiteral("13,00 ("))) << celda(l, 2, 1).toStdString();
    EXPECT_EQ(celda(l, 3, 1), QStringLiteral("1"));
    EXPECT_EQ(celda(l, 14, 0), QStringLiteral("Importe Total Gastos"));
}

TEST_F(Cajas, DocumentosConTodosDanElSaldoDeEntradasMenosSalidas)
{
    G.MonedaDual = false;
    auto *v = abre<tpv::frmCajas>();
    v->tabFichero()->setCurrentIndex(3);
    QTest::keyClick(v->documentos->lvDocumentos, Qt::Key_F5);
    QTreeWidget *l = v->documentos->lvDocumentos;
    ASSERT_EQ(l->topLevelItemCount(), 6);
    // Tickets 8 + 5, receipts 30 + 50 (pending too), less the payment 4 and the expense 12.
    EXPECT_EQ(v->documentos->etiNombre50->text(), QStringLiteral("77,00"));
    v->documentos->comTipDocumentos->setCurrentText(QStringLiteral("Gastos"));
    emit v->documentos->comTipDocumentos->activated(v->documentos->comTipDocumentos->currentIndex());
    QTest::keyClick(l, Qt::Key_F5);
    ASSERT_EQ(l->topLevelItemCount(), 1);
    EXPECT_EQ(v->documentos->etiNombre50->text(), QStringLiteral("12,00"));
}

TEST_F(Cajas, AcumuladosEmpiezanEnElPrimerTicketOReciboDeCualquierEstado)
{
    const QDate antes = QDate::currentDate().addMonths(-2);
    tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 3, QStringLiteral("Cliente"), 1, 9,
              QStringLiteral("Remesa"), {{"Caja", 7}, {"Vencimiento", antes}});
    const auto meses = tpv::acumulados_caja(7, {QString()}, QDate::currentDate());
    ASSERT_EQ(meses.size(), 3u);
    EXPECT_EQ(meses.front().mes, antes.month());
    EXPECT_EQ(meses.front().cantidades.at(1), 0.0);   // the unpaid receipt counts in no row
    EXPECT_EQ(meses.back().cantidades.at(0), 2.0);
    EXPECT_DOUBLE_EQ(meses.back().importes.at(0), 13.0);
}
