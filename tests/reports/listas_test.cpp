/*
 * Builds a small two-column list widget and runs it through the text export and the print path,
 * checking what lands on disk. The text tests compare the exported lines or raw bytes, so column
 * padding, alignment and encoding are all pinned. The print tests point the printer at a PDF file,
 * print, and clear that path again before looking at the result. Every test writes into its own
 * temporary directory and owns its list through a unique_ptr, so nothing on disk is shared between
 * them.
 */
#include "services/ventanas/listas.h"
#include "services/mensajes.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace servicios;

namespace {
// The caller owns the returned widget, and the rows belong to it through the parent passed to each
// item. The second row is left selected, which matters only to a test that exports the selection.
QTreeWidget *lista()
{
    auto *l = new QTreeWidget;
    l->setColumnCount(2);
    l->setHeaderLabels({QStringLiteral("Referencia"), QStringLiteral("Importe")});
    l->headerItem()->setTextAlignment(1, Qt::AlignRight);
    QFont f = l->font();
    f.setPointSize(10);
    l->setFont(f);
    // With stretching on, the last column would take whatever width is left in the widget, and its
    // character count in the export would no longer follow from the width set below.
    l->header()->setStretchLastSection(false);
    l->setColumnWidth(0, 1500 / 15);
    l->setColumnWidth(1, 1500 / 15);
    new QTreeWidgetItem(l, {QStringLiteral("A1"), QStringLiteral("12,50")});
    auto *b = new QTreeWidgetItem(l, {QStringLiteral("Año"), QStringLiteral("3,00")});
    b->setSelected(true);
    return l;
}
} // namespace

TEST(Listas, ExportaColumnasYSeleccion)
{
    QTemporaryDir dir;
    std::unique_ptr<QTreeWidget> l(lista());
    const QString ruta = dir.filePath(QStringLiteral("lista.txt"));
    // With the flag true only the selected row goes out, so "A1" is absent from the expected
    // lines.
    exporta_lista(l.get(), ruta, QStringLiteral("Título"), true, QStringLiteral("Desde 01-01-2024"), QString(),
                  QStringLiteral("Total"), QString());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    const QStringList lineas = texto.split(QStringLiteral("\r\n"));
    // 1500 twips at 10 points: 12 characters per column, a blank between two columns.
    const QString fecha = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    // Each line is 12 + 1 + 12 = 25 characters: "Referencia" padded to 12, the blank, then
    // "Importe" right-aligned behind 5 spaces. An empty second condition still leaves its
    // four-space indent.
    const QStringList esperadas = {QString(), QStringLiteral("    Título"), QString(), QStringLiteral("    Desde 01-01-2024"),
                                   QStringLiteral("    "), QString(), QStringLiteral("    Fecha: ") + fecha, QString(),
                                   QStringLiteral("Referencia        Importe"), QString(), QStringLiteral("Año                  3,00"),
                                   QString(), QStringLiteral("Total"), QString()};
    EXPECT_EQ(lineas.join(QLatin1Char('|')).toStdString(), esperadas.join(QLatin1Char('|')).toStdString());
}

// The text file is Windows-1252 whole (the euro sign, curly quotes, dashes), written whole and the
// user's alone.
TEST(Listas, ExportaEnWindows1252)
{
    QTemporaryDir dir;
    std::unique_ptr<QTreeWidget> l(lista());
    // The first cell is exactly 12 characters long as text but longer in UTF-8, so padding counted
    // in bytes would show up as a shifted amount.
    new QTreeWidgetItem(l.get(), {QStringLiteral(u"“Peña” – ok…"), QStringLiteral(u"5 €")});
    const QString ruta = dir.filePath(QStringLiteral("lista.txt"));
    exporta_lista(l.get(), ruta, QStringLiteral("Título"), false, QString(), QString(), QString(), QString());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray datos = f.readAll();
    // The literal is split after \xF1 because the following "a" is a hex digit and would be read
    // as part of the escape.
    EXPECT_TRUE(datos.contains("\x93Pe\xF1" "a\x94 \x96 ok\x85")) << datos.toStdString();
    EXPECT_TRUE(datos.contains("5 \x80"));
    // Each cell padded to its column by its length as text, whatever bytes it becomes.
    EXPECT_TRUE(datos.contains("\r\n\x93Pe\xF1" "a\x94 \x96 ok\x85" "          5 \x80\r\n")) << datos.toStdString();
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // A single entry means no temporary file stays beside the finished one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(Listas, ImprimeAPdf)
{
    QTemporaryDir dir;
    std::unique_ptr<QTreeWidget> l(lista());
    for (int i = 0; i < 200; ++i)
        new QTreeWidgetItem(l.get(), {QStringLiteral("R%1").arg(i), QStringLiteral("1,00")});
    const QString ruta = dir.filePath(QStringLiteral("lista.pdf"));
    impresion_prueba::salida_pdf(ruta);
    imprime_lista(l.get(), QStringLiteral("Estadísticas del cliente : 1 - Alfa"), false, QString(), QString(), QString(), QString());
    // Passed empty straight after the print, before any check, so the path does not outlast the
    // call it was set for.
    impresion_prueba::salida_pdf(QString());
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    EXPECT_GT(QFile(ruta).size(), 1000);
    EXPECT_GE(impresion_prueba::paginas(), 2);   // 202 rows break the page
}

// A title wider than the page keeps its first letters (it starts at the page's left edge).
TEST(Listas, UnTituloMasAnchoQueLaPaginaConservaSusPrimerasLetras)
{
    QTemporaryDir dir;
    std::unique_ptr<QTreeWidget> l(lista());
    const QString ruta = dir.filePath(QStringLiteral("titulo.pdf"));
    const QString titulo = QStringLiteral("Documentos de la Maquina: 7 - ") + QString(20, QLatin1Char('X')) +
                           QStringLiteral(" Compresor de tornillo rotativo con secador frigorifico integrado");
    impresion_prueba::salida_pdf(ruta);
    imprime_lista(l.get(), titulo, false, QString(), QString(), QString(), QString());
    impresion_prueba::salida_pdf(QString());
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    // Also false when pdftotext cannot be started, so the test needs that program on the machine.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Documentos de la Maquina: 7 - XXXX"))) << texto.left(300).toStdString();
}
