// The zone's customers list: its column titles and least widths on screen, and on paper (read
// back from the PDF).
#include "../../masters/maestros_fixture.h"
#include "../../masters/pdf_palabras.h"

#include "articles/frmZonas.h"
#include "services/impresora_aplicacion.h"

#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace maestros;
using namespace articulos;
using namespace servicios;

// Opens the zone window for a zone with one customer and follows its customers list from the
// screen to paper. The titles and widths are read before F5 fills the list, and the widths again
// afterwards, so filling must not shrink a column. F8 then prints the list to a PDF, whose words
// are joined back into lines and compared with the heading and the same titles.
TEST_F(Maestros, ZoneCustomersListHasItsColumnTitlesAndLeastWidths)
{
    maestro(QStringLiteral("Zonas"), 1, QStringLiteral("Norte"));
    cliente(1, QStringLiteral("Ana"), {{"Zona", 1}, {"Poblacion", QStringLiteral("Lugo")}, {"Codigo Postal", 27001}});
    auto *w = abre<frmZonas>();
    QTreeWidget *l = w->clientes->lvClientes;
    QStringList titulos;
    for (int c = 0; c < l->columnCount(); ++c)
        titulos << l->headerItem()->text(c);
    EXPECT_EQ(titulos, (QStringList{"Codigo", "Razon Social", "Domicilio", "Telefono 1", "Cod. Postal", "Poblacion"}));
    // Divided by 15 in whole numbers, 1000 asks for at least 66 pixels and 2000 for 133.
    const int minimos[] = {1000, 2000, 2000, 1200, 1000, 1500};
    for (int c = 0; c < 6; ++c)
        EXPECT_GE(l->columnWidth(c), minimos[c] / 15) << c;
    w->tabFichero()->setCurrentIndex(1);
    QTest::keyClick(l, Qt::Key_F5);
    ASSERT_EQ(l->topLevelItemCount(), 1);
    for (int c = 0; c < 6; ++c)
        EXPECT_GE(l->columnWidth(c), minimos[c] / 15) << c;
    const QString pdf = carpeta.filePath(QStringLiteral("zona.pdf"));
    // The path has to be set before F8 is pressed, so that the print goes to the file read below.
    impresion_prueba::salida_pdf(pdf);
    QTest::keyClick(l, Qt::Key_F8);
    impresion_prueba::salida_pdf(QString());
    const auto ps = pdf_prueba::palabras(pdf);
    EXPECT_EQ(pdf_prueba::linea(ps, QStringLiteral("Clientes")).toStdString(), "Clientes de la Zona: 1 - Norte");
    EXPECT_EQ(pdf_prueba::linea(ps, QStringLiteral("Codigo")).toStdString(),
              "Codigo Razon Social Domicilio Telefono 1 Cod. Postal Poblacion");
}
