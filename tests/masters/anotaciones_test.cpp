// The notes window driven from the keyboard alone: typing starts in the first cell, Enter moves
// cell to cell and on to a new line, and what is typed is stored whole.
#include "maestros_fixture.h"
#include "masters/anotaciones.h"
#include "masters/frmAnotaciones.h"
#include "pdf_palabras.h"
#include "services/ventanas/listas.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QDate>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace calculos;
using namespace servicios;
using namespace shell;
using namespace maestros;

namespace {

class Anotaciones : public Maestros {
protected:
    frmAnotaciones w;

    void abre_notas()
    {
        cliente(1, QStringLiteral("Alfa"));
        w.fichero = QStringLiteral("Clientes");
        w.codigo = QStringLiteral("1");
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Types into whatever has the focus, as the user does; non-ASCII characters one by one.
    static void teclea(const QString &texto)
    {
        for (const QChar c : texto) {
            QWidget *foco = QApplication::focusWidget();
            ASSERT_TRUE(foco);
            if (c.unicode() < 128)
                QTest::keyClick(foco, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, foco, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static void pulsa(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_TRUE(foco);
        QTest::keyClick(foco, k, m);
    }
    std::vector<std::pair<QString, QString>> guardadas()
    {
        std::vector<std::pair<QString, QString>> r;
        db::Query q(bd, QStringLiteral("SELECT \"Fecha\", \"Descripcion\" FROM \"Anotaciones\" WHERE \"Fichero\" = 'Clientes' "
                                       "AND \"Codigo\" = '1' ORDER BY \"Linea\""));
        while (q.next())
            r.emplace_back(q.value(0).toString(), q.value(1).toString());
        return r;
    }
};

TEST_F(Anotaciones, TypedFromTheFirstKeyEnterMovesCellToCellAndToANewLine)
{
    abre_notas();
    EXPECT_EQ(QApplication::focusWidget(), w.gridArticulos);
    const QString larga = QStringLiteral("llamar para la revisión de la caldera del sótano");   // wider than the date
    teclea(QStringLiteral("12-05"));
    EXPECT_EQ(QApplication::focusWidget(), w.txtEdit);
    EXPECT_TRUE(w.Modificando);
    pulsa(Qt::Key_Return);
    EXPECT_EQ(w.gridArticulos->currentColumn(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w.gridArticulos);
    teclea(larga);
    pulsa(Qt::Key_Return);
    EXPECT_EQ(w.gridArticulos->rowCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w.btnArtNuevo);
    pulsa(Qt::Key_Return);
    ASSERT_EQ(w.gridArticulos->rowCount(), 2);
    EXPECT_EQ(w.gridArticulos->currentRow(), 1);
    EXPECT_EQ(w.gridArticulos->currentColumn(), 0);
    teclea(QStringLiteral("mañana"));
    pulsa(Qt::Key_Return);
    teclea(QStringLiteral("Pedir pieza"));
    // Saving with the box still open keeps what it holds.
    pulsa(Qt::Key_G, Qt::ControlModifier);
    const auto filas = guardadas();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].first, QStringLiteral("12-05"));
    EXPECT_EQ(filas[0].second, larga);
    EXPECT_EQ(filas[1].first, QStringLiteral("mañana"));
    EXPECT_EQ(filas[1].second, QStringLiteral("Pedir pieza"));
    EXPECT_FALSE(w.Modificando);
    w.close();
}

TEST_F(Anotaciones, EscKeepsTheCellAndArrowsWriteAndMove)
{
    bd->execute(QStringLiteral("INSERT INTO \"Anotaciones\" (\"Fichero\", \"Codigo\", \"Linea\", \"Fecha\", \"Descripcion\") "
                               "VALUES ('Clientes', '1', 1, 'lunes', 'uno'), ('Clientes', '1', 2, 'martes', 'dos')"));
    abre_notas();
    EXPECT_EQ(w.gridArticulos->currentRow(), 1);   // the last line
    teclea(QStringLiteral("x"));
    pulsa(Qt::Key_Escape);
    EXPECT_EQ(w.gridArticulos->item(1, 0)->text(), QStringLiteral("martes"));
    EXPECT_EQ(QApplication::focusWidget(), w.gridArticulos);
    pulsa(Qt::Key_Return);   // opens the cell with its own text
    teclea(QStringLiteral("!"));
    pulsa(Qt::Key_Up);
    EXPECT_EQ(w.gridArticulos->item(1, 0)->text(), QStringLiteral("martes!"));
    EXPECT_EQ(w.gridArticulos->currentRow(), 0);
    pulsa(Qt::Key_Return);
    pulsa(Qt::Key_Up);   // not above the first line
    EXPECT_EQ(w.gridArticulos->currentRow(), 0);
    // The limits of the two columns.
    pulsa(Qt::Key_Return);
    EXPECT_EQ(w.txtEdit->maxLength(), 20);
    pulsa(Qt::Key_Escape);
    QTest::keyClick(w.gridArticulos, Qt::Key_Right);
    pulsa(Qt::Key_Return);
    EXPECT_EQ(w.txtEdit->maxLength(), 50);
    pulsa(Qt::Key_Escape);
    pulsa(Qt::Key_G, Qt::ControlModifier);
    const auto filas = guardadas();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[1].first, QStringLiteral("martes!"));
    w.close();
}

// The print shows the grid as typed, changes not yet saved included, each note on its date's line.
TEST_F(Anotaciones, PrintShowsEachNoteBesideItsDate)
{
    // Printing is offered once the table holds some note, of any record.
    bd->execute(QStringLiteral("INSERT INTO \"Anotaciones\" (\"Fichero\", \"Codigo\", \"Linea\", \"Fecha\", \"Descripcion\") "
                               "VALUES ('Proveedores', '1', 1, 'x', 'y')"));
    abre_notas();
    const QString larga = QStringLiteral("Cambiar la junta de la bomba y revisar la presión");
    teclea(QStringLiteral("lunes 12-05-2026"));
    pulsa(Qt::Key_Return);
    teclea(larga);
    pulsa(Qt::Key_Return);
    const QString pdf = carpeta.filePath(QStringLiteral("notas.pdf"));
    impresion_prueba::salida_pdf(pdf);
    w.toolFichero->findChild<QAction *>(QStringLiteral("imprimir"))->trigger();
    impresion_prueba::salida_pdf(QString());
    const auto ps = pdf_prueba::palabras(pdf);
    EXPECT_EQ(pdf_prueba::linea(ps, QStringLiteral("Codigo:")).toStdString(), "Codigo: 1 Fecha: " + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")).toStdString());
    EXPECT_EQ(pdf_prueba::linea(ps, QStringLiteral("lunes")).toStdString(), ("lunes 12-05-2026 " + larga).toStdString());
    EXPECT_EQ(pdf_prueba::encimadas(ps).join(QStringLiteral(", ")).toStdString(), "");
    m::responde(No);
    w.close();
}

} // namespace
