// The listing window: a listing with a range, an order and a calculated column to a text file,
// and calculated columns worked out with the same grouped queries whatever the rows.
#include "reports/frmListados.h"
#include "reports/listado.h"
#include "services/mensajes.h"
#include "support/empresa_prueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

using namespace informes;

namespace {

QPointer<frmListados> abre_listado(const QString &tabla, const QString &tabla2 = QString())
{
    QPointer<frmListados> w = new frmListados;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->tabla = tabla;
    w->tabla2 = tabla2;
    w->show();
    QTest::qWait(20);
    return w;
}

void elige(frmListados &w, const QStringList &campos)
{
    for (const QString &c : campos) {
        const auto items = w.listaCampos->findItems(c, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << c.toStdString();
        items.front()->setSelected(true);
    }
}

} // namespace

class Listados : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        servicios::mensajes_prueba::activa();
    }
    void TearDown() override
    {
        servicios::mensajes_prueba::activa(false);
        EmpresaPrueba::TearDown();
    }
    bool existe(int codigo) { return bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Clientes\" WHERE \"Codigo\" = ?"), {codigo}).toInt() > 0; }
};

TEST_F(Listados, RangoOrdenYCalculadoAFicheroDeTexto)
{
    cliente(1, QStringLiteral("Delta"));
    cliente(2, QStringLiteral("Gamma"));
    cliente(3, QStringLiteral("Alfa"));
    cliente(4, QStringLiteral("Beta"));
    cliente(5, QStringLiteral("Aaron"));
    const QDate dia(2024, 3, 1);
    documento(QStringLiteral("Facturas de Venta"), 1, dia, QStringLiteral("Cliente"), 2, {{QString(), 1, 10}});
    documento(QStringLiteral("Facturas de Venta"), 2, dia, QStringLiteral("Cliente"), 2, {{QString(), 1, 20}});
    documento(QStringLiteral("Facturas de Venta"), 3, dia, QStringLiteral("Cliente"), 4, {{QString(), 1, 5}});
    auto w = abre_listado(QStringLiteral("Clientes"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle().toStdString(), "Listado de Clientes");
    elige(*w, {QStringLiteral("Razon Social"), QString::fromUtf8("Nº Total Facturas")});
    QTest::mouseClick(w->chkSeleccion[0], Qt::LeftButton);
    ASSERT_TRUE(w->txtDesde[0]->isVisible());
    EXPECT_EQ(w->comSeleccion[0]->currentText().toStdString(), "Codigo");
    QTest::keyClicks(w->txtDesde[0], QStringLiteral("2"));
    QTest::keyClicks(w->txtHasta[0], QStringLiteral("4"));
    w->comOrden->setCurrentText(QStringLiteral("Razon Social"));
    QTest::keyClick(w->listaCampos, Qt::Key_F5);
    ASSERT_EQ(w->lvListados->topLevelItemCount(), 3);
    EXPECT_EQ(w->etiCampo[5]->text().toStdString(), "Clientes listados: 3");
    const QString ruta = carpeta.filePath(QStringLiteral("Listado de Clientes.txt"));
    w->exporta_en(ruta);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lineas.size(), 16);
    EXPECT_EQ(lineas.at(1).toStdString(), "    Listado de Clientes");
    // Customers 2 to 4 by name, with their invoices counted; the count as the footer.
    const QStringList esperadas = {QString::fromUtf8("Codigo  Razon Social    Nº Total Facturas"), QString(),
                                   QStringLiteral("3       Alfa                            0"),
                                   QStringLiteral("4       Beta                            1"),
                                   QStringLiteral("2       Gamma                           2"), QString(),
                                   QStringLiteral("Clientes listados: 3"), QString()};
    EXPECT_EQ(lineas.mid(8).join(QLatin1Char('|')).toStdString(), esperadas.join(QLatin1Char('|')).toStdString());
    w->close();
}

// Two calculated columns over 3 or over 30 customers take the same statements: grouped queries.
TEST_F(Listados, CalculadosConConsultasAgrupadas)
{
    auto sentencias = [&](int clientes) {
        for (int i = 1; i <= clientes; ++i)
            if (!existe(i))
                cliente(i, QStringLiteral("C%1").arg(i));
        DefinicionListado d;
        d.tabla = QStringLiteral("Clientes");
        d.elegidos = {QStringLiteral("Razon Social"), QStringLiteral("Saldo Actual"), QString::fromUtf8("Nº Total Facturas")};
        d.rangos.push_back({QStringLiteral("Codigo"), QStringLiteral("1"), QString::number(clientes)});
        d.orden = QStringLiteral("Codigo");
        d.sumas = true;
        prueba::CuentaSentencias cuenta(*bd);
        const ResultadoListado r = ejecuta_listado(d);
        EXPECT_EQ(int(r.filas.size()), clientes);
        return cuenta.total();
    };
    sentencias(1);   // the first run reads what the connection keeps afterwards
    const int pocos = sentencias(3);
    EXPECT_EQ(pocos, sentencias(30));
    EXPECT_LT(pocos, 30);
}

TEST_F(Listados, LimitesYCamposErroneosSonErrores)
{
    cliente(1, QStringLiteral("Alfa"));
    DefinicionListado d;
    d.tabla = QStringLiteral("Clientes");
    d.elegidos = {QStringLiteral("Razon Social")};
    d.orden = QStringLiteral("Codigo");
    d.rangos.push_back({QStringLiteral("Codigo"), QString(), QStringLiteral("5")});
    EXPECT_THROW(ejecuta_listado(d), db::Error);
    d.rangos = {{QStringLiteral("Razon Social"), QStringLiteral("A'"), QStringLiteral("Z")}};
    EXPECT_EQ(ejecuta_listado(d).filas.size(), 1u);   // a quote is a plain character of the bound
    d.orden = QStringLiteral("Codigo\" ; DROP");
    EXPECT_THROW(ejecuta_listado(d), db::Error);
}
