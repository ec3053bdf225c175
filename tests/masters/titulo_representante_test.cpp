// The representative's documents print under the window's own title, read back from the PDF.
#include "maestros_fixture.h"
#include "masters/frmRepresentantes.h"
#include "masters/ventanas/pestanas.h"
#include "pdf_palabras.h"
#include "services/impresora_aplicacion.h"

#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace maestros;
using namespace servicios;

// Prints a representative's document list from the window and compares the heading line read back
// from the PDF. The seeded invoice gives the list a row, F5 loads it and F8 prints it to the file
// set just before.
TEST_F(Maestros, RepresentativeDocumentsPrintUnderTheirTitle)
{
    maestro(QStringLiteral("Representantes"), 5, QStringLiteral("Ana"));
    documento(QStringLiteral("Facturas de Venta"), 20, QDate(2024, 1, 10), QStringLiteral("Representante"), 5,
              {{QString(), 1, 100}});
    auto *v = abre<frmRepresentantes>();
    ASSERT_EQ(v->texto(0), QStringLiteral("5"));
    v->tabFichero()->setCurrentIndex(3);
    QTreeWidget *l = v->documentos->lvDocumentos;
    QTest::keyClick(l, Qt::Key_F5);
    ASSERT_GE(l->topLevelItemCount(), 1);
    const QString pdf = carpeta.filePath(QStringLiteral("representante.pdf"));
    // The output path must be set before F8 prints. It is reset straight afterwards, ahead of the
    // check.
    impresion_prueba::salida_pdf(pdf);
    QTest::keyClick(l, Qt::Key_F8);
    impresion_prueba::salida_pdf(QString());
    EXPECT_EQ(pdf_prueba::linea(pdf_prueba::palabras(pdf), QStringLiteral("Documentos")).toStdString(),
              "Documentos del representante : 5 - Ana");
}
