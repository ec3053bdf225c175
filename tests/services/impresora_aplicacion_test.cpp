// Prints to a PDF file: written whole, and telling its reader what it is and what made it.
#include "services/globales.h"
#include "services/impresora_aplicacion.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using namespace servicios;

namespace {

// pdfinfo's field, read back from the file.
QString campo_pdf(const QString &ruta, const QString &campo)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {ruta});
    if (!p.waitForFinished(30000))
        return QStringLiteral("(pdfinfo no responde)");
    for (const QString &linea : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (linea.startsWith(campo + QLatin1Char(':')))
            return linea.mid(campo.size() + 1).trimmed();
    return QString();
}

void imprime(QPrinter &impresora, const QString &ruta)
{
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(ruta);
    empieza_pdf(impresora);
    QPainter p;
    ASSERT_TRUE(p.begin(&impresora));
    p.drawText(100, 100, QStringLiteral("Listado"));
    p.end();
    termina_pdf(impresora);
}

TEST(ImpresoraAplicacion, APdfCarriesItsTitleAndCreator)
{
    QTemporaryDir carpeta;
    QPrinter impresora;
    const QString primero = carpeta.filePath(QStringLiteral("Listado de Clientes.pdf"));
    const QString segundo = carpeta.filePath(QStringLiteral("Factura de Venta 26-00001.pdf"));
    imprime(impresora, primero);
    imprime(impresora, segundo);
    EXPECT_EQ(campo_pdf(primero, "Title").toStdString(), "Listado de Clientes");
    EXPECT_EQ(campo_pdf(primero, "Creator").toStdString(), TituloAplicacion.toStdString());
    // Each file is named by itself, not by the one printed before it.
    EXPECT_EQ(campo_pdf(segundo, "Title").toStdString(), "Factura de Venta 26-00001");
    // A name the caller gave the document stands.
    const QString tercero = carpeta.filePath(QStringLiteral("x.pdf"));
    impresora.setDocName(QStringLiteral("Balance de Caja"));
    imprime(impresora, tercero);
    EXPECT_EQ(campo_pdf(tercero, "Title").toStdString(), "Balance de Caja");
    EXPECT_EQ(impresora.docName().toStdString(), "Balance de Caja");
}

} // namespace
