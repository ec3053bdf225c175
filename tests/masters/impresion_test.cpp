// Printed lists of a customer's activity tabs, printed to PDF and read back word by word: each
// caption has its value on its line, every figure prints as the screen shows it, no text over another.
#include "maestros_fixture.h"
#include "masters/frmClientes.h"
#include "masters/ventanas/pestanas.h"
#include "pdf_palabras.h"
#include "services/ventanas/listas.h"

#include <QDate>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace servicios;
using namespace shell;
using namespace maestros;

namespace {
using namespace pdf_prueba;

// Fixture for the print tests: customer 1 with one invoice of 2 x 50 at 21 % (121), one ticket of
// 30 with 50 delivered and one paid receipt of 60, its card open in v and printing sent to a PDF
// in the fixture's own folder.
class Impresion : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        cliente(1, QStringLiteral("Alfa"));
        auto ins = [&](const QString &sql, const QVariantList &p = {}) { bd->execute(sql, p); };
        // Dates count back from today, so the expected number of months holds whenever the test
        // runs: from 35 months ago to the current month, both included, there are 36.
        ins(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Moneda\") VALUES (?, ?, 1, 2)"),
            {2400001, QDate::currentDate().addMonths(-35)});
        ins(QStringLiteral("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\") "
                           "VALUES (2400001, 1, 'A1', 2, 50, 0, 21)"));
        ins(QStringLiteral("INSERT INTO \"Cabecera Tickets de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Moneda\", \"Entrega\") VALUES (?, ?, 1, 2, 50)"),
            {2400001, QDate::currentDate().addMonths(-34)});
        ins(QStringLiteral("INSERT INTO \"Lineas Tickets de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\") "
                           "VALUES (2400001, 1, 'A1', 1, 30, 0, 0)"));
        ins(QStringLiteral("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Importe\", \"Moneda\", \"Estado\", \"Vencimiento\") "
                           "VALUES (1, 1, 60, 2, 'Pagado', ?)"),
            {QDate::currentDate().addMonths(-34)});
        v = abre<frmClientes>();
        pdf = carpeta.filePath(QStringLiteral("lista.pdf"));
        impresion_prueba::salida_pdf(pdf);
    }
    void TearDown() override
    {
        // The PDF redirection outlives the test object, so it is undone here, before the base
        // class closes the company and its folder goes.
        impresion_prueba::salida_pdf(QString());
        Maestros::TearDown();
    }
    frmClientes *v = nullptr;
    QString pdf;
};

TEST_F(Impresion, StatisticsPrintEachValueBesideItsCaption)
{
    v->tabFichero()->setCurrentIndex(3);
    QTreeWidget *l = v->estadisticas->lvEstadisticas;
    QTest::keyClick(l, Qt::Key_F5);
    ASSERT_EQ(l->topLevelItemCount(), 12);
    QTest::keyClick(l, Qt::Key_F8);
    // An empty message log means that printing ended without showing a message; otherwise the last
    // one is reported.
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
    const auto ps = palabras(pdf);
    ASSERT_FALSE(ps.empty());
    for (int r = 0; r < l->topLevelItemCount(); ++r) {
        const QString fila = l->topLevelItem(r)->text(0) + QLatin1Char(' ') + l->topLevelItem(r)->text(1);
        // Caption and value must come back as one line, a blank between them; a value printed on
        // another line fails here.
        EXPECT_EQ(pdf_prueba::linea(ps, fila).toStdString(), fila.toStdString());
    }
    EXPECT_EQ(encimadas(ps).join(QStringLiteral(", ")).toStdString(), "");
}

TEST_F(Impresion, MonthlyTotalsPrintEveryFigureAsShownWithoutOverprinting)
{
    v->tabFichero()->setCurrentIndex(4);
    QTreeWidget *l = v->acumulados->lvAcumulados;
    QTest::keyClick(l, Qt::Key_F5);
    // One row for each of the 36 months plus two closing rows, the monthly average being the last,
    // at index 37.
    ASSERT_EQ(l->topLevelItemCount(), 36 + 2);
    QTreeWidgetItem *media = l->topLevelItem(37);
    ASSERT_EQ(media->text(0), QStringLiteral("Media Mensual"));
    // One document in 36 months: 1 / 36, shown with all its digits, which makes this row a hard
    // one to fit without overprinting.
    EXPECT_EQ(media->text(1), QStringLiteral("0,0277777777777778"));
    QTest::keyClick(l, Qt::Key_F8);
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
    const auto ps = palabras(pdf);
    QStringList columnas;
    for (int c = 0; c < l->columnCount(); ++c)
        columnas << media->text(c);
    const QString medias = pdf_prueba::linea(ps, QStringLiteral("Media Mensual"));
    // Every column that fits on the page's width, whole and in order.
    ASSERT_FALSE(medias.isEmpty());
    // The printed line only has to be the beginning of the screen's row, since columns beyond the
    // page's width are missing from it. The caption alone would pass that check, so the next one
    // asks for at least four decimal commas.
    EXPECT_TRUE(columnas.join(QLatin1Char(' ')).startsWith(medias)) << medias.toStdString();
    EXPECT_GE(medias.count(QLatin1Char(',')), 4) << medias.toStdString();
    EXPECT_EQ(encimadas(ps).join(QStringLiteral(", ")).toStdString(), "");
}

} // namespace
