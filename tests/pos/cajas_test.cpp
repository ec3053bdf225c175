// The cash-register window: browsing, the next code, the opening balance in the other currency, and
// the statistics and documents tabs over a register's tickets, collections, payments and expenses.
#include "masters/maestros_fixture.h"
#include "masters/ventanas/pestanas.h"
#include "pos/cajas.h"
#include "pos/frmCajas.h"
#include "services/ventanas/ayudas_ventana.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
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
    // A new register with the opening balance typed, which the box shows as muestra once left, saved:
    // its code.
    qint32 alta(tpv::frmCajas *v, const QString &saldo, const QString &muestra)
    {
        ctrl(v, Qt::Key_D);
        const qint32 n = v->texto(0).toInt();
        teclea(caja(v, 1), QStringLiteral("Mostrador"));
        teclea(caja(v, 4), saldo);
        EXPECT_EQ(v->texto(4), muestra);
        ctrl(v, Qt::Key_G);
        EXPECT_FALSE(v->Añadiendo) << ultimo_texto().toStdString();
        return n;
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

// In a box of two decimals a point that exactly three digits follow is a thousands point; any other
// point is the keypad's comma.
TEST_F(Cajas, ElSaldoInicialTecleadoConPuntosDeMilesEsEseImporte)
{
    auto *v = abre<tpv::frmCajas>();
    const std::tuple<const char *, const char *, double> casos[] = {
        {"150.000", "150.000,00", 150000}, {"12.000", "12.000,00", 12000}, {"1.234.567", "1.234.567,00", 1234567},
        {"1.234.56", "1.234,56", 1234.56}, {"12.5", "12,50", 12.5},       {"1.50", "1,50", 1.5}};
    for (const auto &[tecleado, muestra, valor] : casos) {
        SCOPED_TRACE(tecleado);
        const qint32 n = alta(v, QString::fromUtf8(tecleado), QString::fromUtf8(muestra));
        EXPECT_DOUBLE_EQ(campo(QStringLiteral("Cajas"), QStringLiteral("Saldo Inicial"), n).toDouble(), valor);
    }
}

// A figure the box cannot take, typed (up to the key refused) or pasted by Ctrl+V, is refused once
// in words and the box shows again what it held before; a save then keeps that.
TEST_F(Cajas, UnaCifraRechazadaTecleadaOPegadaDejaElSaldoComoEstaba)
{
    auto *v = abre<tpv::frmCajas>();
    const qint32 n = alta(v, QStringLiteral("100"), QStringLiteral("100,00"));
    struct Caso { const char *texto; bool pegado; QString palabras; };
    const Caso casos[] = {
        {"1,234.", false, TextoSeparadorRechazado},
        {"1.23,", false, TextoSeparadorRechazado},
        {"-999.999.999.999", false, texto_limite_importe(2)},
        {"99999999999", false, texto_limite_importe(2)},
        {"1,5e3", true, TextoSeparadorRechazado},
        {"100-", true, TextoSeparadorRechazado},
        {"1,234.56", true, TextoSeparadorRechazado},
        {"-999.999.999.999,99", true, texto_limite_importe(2)},
        {"0,000000000000000001", true, texto_cifra_larga(LargoImporte)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        QLineEdit *saldo = caja(v, 4);
        saldo->setFocus();
        QApplication::processEvents();
        saldo->selectAll();
        const QString antes = saldo->text();
        m::limpia();
        if (c.pegado) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.texto));
            QTest::keyClick(saldo, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(saldo, QString::fromUtf8(c.texto));
        }
        QApplication::processEvents();
        ASSERT_EQ(m::registro().size(), 1);
        EXPECT_EQ(m::ultima().texto, c.palabras);
        EXPECT_EQ(saldo->text(), antes);
        EXPECT_EQ(saldo->selectedText(), antes);
        QTest::keyClick(saldo, Qt::Key_Tab);
        ctrl(v, Qt::Key_G);
        EXPECT_DOUBLE_EQ(campo(QStringLiteral("Cajas"), QStringLiteral("Saldo Inicial"), n).toDouble(), 100.0);
    }
    // A figure pasted whole goes in as typed.
    caja(v, 4)->setFocus();
    caja(v, 4)->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("1.234.567"));
    QTest::keyClick(caja(v, 4), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(caja(v, 4), Qt::Key_Tab);
    EXPECT_EQ(v->texto(4), QStringLiteral("1.234.567,00"));
    ctrl(v, Qt::Key_G);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("Cajas"), QStringLiteral("Saldo Inicial"), n).toDouble(), 1234567.0);
}

// A balance the box wrote with its thousands points, edited by keys at its end or in its middle,
// is the figure the box then shows: the points it wrote stay thousands points (a zero typed at the
// end of 1.000 makes 10.000, one deleted 100), and that figure is stored.
TEST_F(Cajas, UnSaldoEscritoConPuntosDeMilesEditadoEsLaCifraQueSeVe)
{
    struct Caso { double guardado; int desde_el_final; Qt::Key tecla; const char *queda; double valor; };
    const Caso casos[] = {
        {1000, 0, Qt::Key_0, "10.000", 10000},          {1000, 0, Qt::Key_Backspace, "100", 100},
        {1000, 2, Qt::Key_Delete, "100", 100},         {1000, 2, Qt::Key_5, "10.500", 10500},
        {1000000, 0, Qt::Key_0, "10.000.000", 10000000}, {1000000, 5, Qt::Key_Backspace, "100.000", 100000},
        {1234567, 5, Qt::Key_7, "12.374.567", 12374567},  {1234567, 3, Qt::Key_Delete, "123.467", 123467},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.guardado) + " " + c.queda);
        bd->execute(QStringLiteral("UPDATE \"Cajas\" SET \"Saldo Inicial\" = ? WHERE \"Codigo\" = 7"), {c.guardado});
        auto *v = abre<tpv::frmCajas>();
        QLineEdit *saldo = caja(v, 4);
        saldo->setFocus();
        QApplication::processEvents();
        saldo->setCursorPosition(int(saldo->text().size()) - c.desde_el_final);
        QTest::keyClick(saldo, c.tecla);
        EXPECT_EQ(saldo->text(), QString::fromUtf8(c.queda));
        QTest::keyClick(saldo, Qt::Key_Tab);
        ctrl(v, Qt::Key_G);
        EXPECT_TRUE(m::registro().isEmpty()) << ultimo_texto().toStdString();
        EXPECT_DOUBLE_EQ(campo(QStringLiteral("Cajas"), QStringLiteral("Saldo Inicial"), 7).toDouble(), c.valor);
        delete v;
        m::limpia();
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
