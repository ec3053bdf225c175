// The search dialog's total column on document headers, with the document calculations hooked in as
// the program start does: worked totals in the cells, one batch per page of rows, and sorting by it.
#include "calculations/totales.h"
#include "documents/empresa_prueba.h"

#include "services/columnas_busqueda.h"
#include "services/frmBuscar.h"
#include "services/globales.h"
#include "support/ventana_prueba.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace servicios;
using namespace calculos;

namespace {

// Drives the search dialog over a small company with a hook that works out document totals, and
// checks the cells, the paging, the sorting and the selection. SetUp stores three invoices and
// installs the hook, which notes the size of each batch before handing it to
// componentes_documentos. The tests open a dialog with abre and mostly compare whole columns read
// by columna. The hook is set through a free function and not per dialog, so it must be in place
// before a dialog opens and removed before the fixture goes.
const QString FV = QStringLiteral("Facturas de Venta");

class BuscarTotales : public EmpresaPrueba {
protected:
    std::vector<size_t> lotes;   // numbers passed in each call of the hook

    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        // The lambda captures this to write to lotes, so it may be called only while the fixture
        // lives.
        establece_totales_busqueda([this](const schema::TipoDocumento &tipo, const std::vector<qint32> &numeros,
                                          const QString &componente) {
            lotes.push_back(numeros.size());
            return componentes_documentos(tipo, numeros, QString(), componente);
        });
        inserta(QStringLiteral("Clientes"), {{"Codigo", 12}, {"Razon Social", QStringLiteral("Talleres Pérez")}});
        // 2 x 10 less 10 % and 3 x 5, all at 21 %: base 33, VAT 6.93.
        cabecera(FV, 1, 2, {{"Cliente", 12}});
        linea(FV, 1, 1, "A1", 2, 10, 10, 21);
        linea(FV, 1, 2, "A2", 3, 5, 0, 21);
        // 100 at 21 % less 2 % prompt payment (98 + 20.58), plus 10 expenses and 5 carriage.
        cabecera(FV, 2, 2, {{"Cliente", 12}, {"Descuento PP", 2.0f}, {"Gastos", 10.0f}, {"Portes", 5.0f}});
        linea(FV, 2, 1, "A1", 1, 100, 0, 21);
        // In pesetas: 1,663.86 pesetas without tax are 10 euros.
        cabecera(FV, 3, 1, {{"Cliente", 99}});
        linea(FV, 3, 1, "A1", 1, 1663.86, 0, 0);
    }

    void TearDown() override
    {
        // Goes before the base teardown: a hook left in place would point to a destroyed fixture
        // when the next dialog asks for totals.
        establece_totales_busqueda(nullptr);
        EmpresaPrueba::TearDown();
    }

    // Sets the table, its two fields and the selection mode before show, and hands the dialog over
    // to the caller. The activation is checked with EXPECT because ASSERT cannot be used in a
    // function that returns a value; a failure is recorded and the test goes on.
    std::unique_ptr<frmBuscar> abre(const QString &tabla, bool multiple = false,
                                    const QString &c1 = QStringLiteral("Numero"), const QString &c2 = QStringLiteral("Fecha"))
    {
        auto f = std::make_unique<frmBuscar>();
        f->tabla = tabla;
        f->Campo1 = c1;
        f->Campo2 = c2;
        f->Actualiza = true;
        f->SeleccionMultiple = multiple;
        f->show();
        EXPECT_TRUE(prueba::activa_ventana(f.get()));
        // Runs the events still queued from showing the window before the caller reads the list.
        QCoreApplication::processEvents();
        return f;
    }

    // Covers the rows read so far, not the whole table: filas is 100 after the first page and 200
    // after the second.
    static QStringList columna(const frmBuscar &f, int c)
    {
        QStringList out;
        for (int i = 0; i < f.filas(); ++i)
            out << f.texto(i, c);
        return out;
    }
};

TEST_F(BuscarTotales, SalesInvoicesShowTheirTotalsInTheMainCurrency)
{
    auto f = abre(QStringLiteral("Cabecera Facturas de Venta"));
    ASSERT_EQ(f->filas(), 3);
    QAbstractItemModel *m = f->lvRegistros->model();
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "Total");
    EXPECT_GE(f->lvRegistros->columnWidth(3), 1400 / 15);   // the least width
    EXPECT_TRUE(m->data(m->index(0, 3), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_EQ(columna(*f, 0), QStringList({"1", "2", "3"}));
    // Customer 99 was not inserted, so the cell keeps the code and shows the missing mark in place
    // of a name.
    EXPECT_EQ(columna(*f, 2), QStringList({"12 - Talleres Pérez", "12 - Talleres Pérez", "99 -  ¡¡ NO EXISTE !! "}));
    // Invoice 1 is 33 + 6.93 = 39.93. Invoice 2 is 98 + 20.58 + 10 + 5 = 133.58, so the expenses
    // and the carriage bear no VAT.
    EXPECT_EQ(columna(*f, 3), QStringList({"39,93", "133,58", "10,00"}));
}

TEST_F(BuscarTotales, EveryDocumentHeaderHasTheColumnAndOtherTablesDoNot)
{
    cabecera(QStringLiteral("Facturas de Compra"), 5, 2, {{"Proveedor", 3}});
    linea(QStringLiteral("Facturas de Compra"), 5, 1, "A1", 4, 2.5, 0, 10);   // 10 + 1 VAT
    cabecera(QStringLiteral("Albaranes de Venta"), 7, 2, {{"Cliente", 12}});
    linea(QStringLiteral("Albaranes de Venta"), 7, 1, "A1", 1, 50, 0, 0);
    struct Caso {
        const char *tabla, *campo1, *campo2;
        int columnas;
        const char *total;
    };
    const Caso casos[] = {
        {"Cabecera Facturas de Compra", "Numero", "Fecha", 4, "11,00"},
        {"Cabecera Albaranes de Venta", "Numero", "Fecha", 4, "50,00"},
        {"Recibos de Clientes", "Numero Recibo", "Vencimiento", 4, nullptr},   // its fourth column is the due date
        {"Zonas", "Codigo", "Nombre", 2, nullptr},
    };
    // A null total marks a table that must not get the column; where such a table has four
    // columns, the fourth header must still be its own field.
    for (const Caso &c : casos) {
        auto f = abre(QString::fromUtf8(c.tabla), false, QString::fromUtf8(c.campo1), QString::fromUtf8(c.campo2));
        QAbstractItemModel *m = f->lvRegistros->model();
        EXPECT_EQ(m->columnCount(), c.columnas) << c.tabla;
        if (c.total) {
            EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "Total") << c.tabla;
            EXPECT_EQ(f->texto(0, 3), c.total) << c.tabla;
        } else if (c.columnas == 4) {
            EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "Vencimiento") << c.tabla;
        }
    }
}

TEST_F(BuscarTotales, WithoutTheHookTheColumnIsAbsent)
{
    // SetUp has already installed the hook, so it is taken away before the dialog opens.
    establece_totales_busqueda(nullptr);
    auto f = abre(QStringLiteral("Cabecera Facturas de Venta"));
    EXPECT_EQ(f->lvRegistros->model()->columnCount(), 3);
    EXPECT_EQ(f->texto(0, 2), "12 - Talleres Pérez");
}

TEST_F(BuscarTotales, TotalsAreWorkedOutOnePageAtATime)
{
    {
        // Adds 250 invoices in one transaction, which with the three of SetUp make 253. Invoice n
        // has a single line of n without VAT, so its total can be told from its number.
        db::Transaction t(*bd);
        for (qint32 n = 10; n < 260; ++n) {
            cabecera(FV, n, 2, {{"Cliente", 12}});
            linea(FV, n, 1, "A1", 1, n, 0, 0);
        }
        t.commit();
    }
    auto f = abre(QStringLiteral("Cabecera Facturas de Venta"));
    ASSERT_EQ(f->filas(), 100);   // the first page of 253
    // The list sorts numbers as text: "1", "10", "100", ...; row 2 is invoice 100.
    EXPECT_EQ(f->texto(2, 0), "100");
    EXPECT_EQ(f->texto(2, 3), "100,00");
    EXPECT_EQ(f->texto(99, 3).isEmpty(), false);
    // One batch for the page the list shows, not one per row.
    EXPECT_EQ(lotes, std::vector<size_t>({100}));
    QAbstractItemModel *m = f->lvRegistros->model();
    m->fetchMore({});
    ASSERT_EQ(f->filas(), 200);
    EXPECT_EQ(lotes.size(), 1u);                    // a page read but not shown costs no total
    // Row 150 belongs to the second page. In text order the 111 numbers that begin with 1 come
    // first, and row 150 is invoice 234, with a total of 234,00. Reading this cell is what sets
    // off the second batch.
    EXPECT_EQ(f->texto(150, 3), QString::number(f->texto(150, 0).toInt()) + ",00");
    EXPECT_EQ(lotes, std::vector<size_t>({100, 100}));
}

TEST_F(BuscarTotales, SortingByTheTotalFollowsItsText)
{
    auto f = abre(QStringLiteral("Cabecera Facturas de Venta"), true);
    // The first call sorts upwards and gives the column image 1; the same call again turns the
    // order round and gives image 2. Image 0 is a column that does not sort the list.
    f->ordena_columna(3);
    EXPECT_EQ(f->imagen_columna(3), 1);
    EXPECT_EQ(f->imagen_columna(0), 0);
    // Compared as text: "10,00" < "133,58" < "39,93".
    EXPECT_EQ(columna(*f, 3), QStringList({"10,00", "133,58", "39,93"}));
    EXPECT_EQ(columna(*f, 0), QStringList({"3", "2", "1"}));
    f->ordena_columna(3);
    EXPECT_EQ(f->imagen_columna(3), 2);
    EXPECT_EQ(columna(*f, 0), QStringList({"1", "2", "3"}));

    // Ticked rows come back in the order on screen.
    f->marca_fila(2, true);
    f->marca_fila(0, true);
    // The current row, invoice 2, is not ticked. It gives Resultado1, while the ticked rows go to
    // CodigosSeleccionados; they were ticked as 3 and then 1 but come back as 1 and 3.
    f->lvRegistros->setCurrentIndex(f->lvRegistros->model()->index(1, 0));
    f->selecciona_registro();
    EXPECT_TRUE(f->Eleccion);
    EXPECT_EQ(f->Resultado1, "2");
    EXPECT_EQ(G.CodigosSeleccionados, QStringList({"1", "3"}));
}

TEST_F(BuscarTotales, ASearchThatNarrowsTheListNarrowsTheSortedTotals)
{
    auto f = abre(QStringLiteral("Cabecera Facturas de Venta"));
    // Sorting comes before narrowing so that the refill has to keep the order by total: invoice 3
    // before invoice 2, not number order.
    f->ordena_columna(3);
    f->optSeleccion->click();
    f->comCampoSeleccion->setCurrentIndex(f->comCampoSeleccion->findText(QStringLiteral("Numero")));
    // The two boxes are the ends of a range and both ends count: from 2 to 3 leaves out just
    // invoice 1.
    f->texSeleccion[0]->setText(QStringLiteral("2"));
    f->texSeleccion[1]->setText(QStringLiteral("3"));
    f->llena_lista();
    EXPECT_EQ(columna(*f, 0), QStringList({"3", "2"}));
    EXPECT_EQ(columna(*f, 3), QStringList({"10,00", "133,58"}));
}

} // namespace
