// The article price and discount picker: its lists for an article and a party, the default row, the
// sort by a header, and the value it hands back through the keyboard.
#include "maestros_fixture.h"
#include "document_windows/frmTarifaDescuento.h"
#include "masters/tarifa_descuento.h"
#include "platform/desktop/type_ahead.h"

#include <QHeaderView>
#include <QTreeWidget>

using namespace servicios;

using namespace maestros;
using namespace ventanas_documento;

namespace {

// Checks the price and discount lists twice over one seeded company: first as data from
// carga_tarifa, then through the frmTarifaDescuento dialog and the two modal calls that open it.
// SetUp gives article A1 discount class 2 and article A7 class 7, and gives the customers and the
// supplier classes of their own, so an expected value tells which record it came from. The dialog
// tests send keys and clicks, then read Eleccion, Resultado1 and Resultado2 once the window has
// hidden. That works because abre_dialogo keeps the closed dialog alive.
class Tarifas : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        maestro(QStringLiteral("Tipos de Impuestos"), 3, QStringLiteral("General"), {{"IVA", 21.0f}});
        prueba::Campos precios{{"Tipo Impuesto", 3}, {"Tabla Descuento", 2}};
        // PVP n costs n, except PVP 3, which costs 10 so that tax shows plainly: 12.10 at 21% and
        // 11.60 at 16%.
        for (int n = 1; n <= 9; ++n)
            precios.push_back({QStringLiteral("PVP %1").arg(n), float(n == 3 ? 10 : n)});
        articulo(QStringLiteral("A1"), QStringLiteral("Tornillo"), precios);
        articulo(QStringLiteral("A7"), QStringLiteral("Clase siete"), {{"Tabla Descuento", 7}});
        // Every cell of the discount table holds its own number: C31 is 31.
        QStringList sets;
        QVariantList valores;
        // The tens digit of a column is the party's class and the units digit is the row of the
        // list. Class 3 therefore reads C31 to C35, and its row 2 shows 32,00.
        for (int i = 0; i < 100; ++i) {
            sets << QStringLiteral("\"C%1\" = ?").arg(i, 2, 10, QLatin1Char('0'));
            valores << float(i);
        }
        // The update has no WHERE and relies on a row being in the table already. Names and values
        // are appended in the same pass, so the placeholders bind in column order.
        bd->execute(QStringLiteral("UPDATE \"Tabla Descuentos\" SET ") + sets.join(QLatin1Char(',')), valores);
        cliente(3, QStringLiteral("Clase tres"), {{"Tabla Descuento", 3}});
        cliente(5, QStringLiteral("Clase cero"), {{"Tabla Descuento", 0}});
        bd->execute(QStringLiteral("DELETE FROM \"Proveedores\""));
        // Class 4 differs from the class 3 of the customer with the same code, so a list in the
        // forties proves that the supplier was used.
        inserta(QStringLiteral("Proveedores"), {{"Codigo", 3}, {"Razon Social", QStringLiteral("Prov")}, {"Tabla Descuento", 4}});
    }
    static QStringList columna(const ListaTarifa &l, bool segunda)
    {
        QStringList r;
        for (const FilaTarifa &f : l.filas)
            r << (segunda ? f.segunda : f.primera);
        return r;
    }
    // Fills the dialog's public fields before show(), then runs the pending events so that the
    // window is ready for keys. The caller owns the returned dialog.
    frmTarifaDescuento *abre_dialogo(const char *modelo, const char *ref, qint32 cliente = 0, qint32 proveedor = 0,
                                     bool tickets = false)
    {
        auto *d = new frmTarifaDescuento(*bd);
        // The tests hold the dialog in a unique_ptr and read its results after it closes. Deleting
        // itself on close would leave them a dangling pointer and a second delete.
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        d->modelo = QString::fromUtf8(modelo);
        d->RefArticulo = QString::fromUtf8(ref);
        d->CodCliente = cliente;
        d->CodProveedor = proveedor;
        d->PreciosTickets = tickets;
        d->show();
        QApplication::processEvents();
        return d;
    }
};

} // namespace

TEST_F(Tarifas, TariffsWithAndWithoutVat)
{
    PeticionTarifa p{ModeloTarifa::Precios, QStringLiteral("A1")};
    ListaTarifa l = carga_tarifa(*bd, p);
    ASSERT_EQ(l.filas.size(), 9u);
    EXPECT_EQ(l.filas[2].primera, QStringLiteral("PVP 3"));
    EXPECT_EQ(l.filas[2].segunda, QStringLiteral("10,00"));
    // With precios_tickets the same row carries the article's VAT: 10 x 1.21 = 12.10.
    p.precios_tickets = true;
    l = carga_tarifa(*bd, p);
    EXPECT_EQ(l.filas[2].segunda, QStringLiteral("12,10"));
    // A tax type that does not exist gives 16%.
    bd->execute(QStringLiteral("UPDATE \"Articulos\" SET \"Tipo Impuesto\" = 9 WHERE \"Referencia\" = 'A1'"));
    EXPECT_EQ(carga_tarifa(*bd, p).filas[2].segunda, QStringLiteral("11,60"));
    EXPECT_EQ(titulo_tarifa(*bd, p), QStringLiteral("Tarifa del artículo A1 - Tornillo"));
    // A reference holding a quote and SQL text must be matched as plain data. It finds no article,
    // so the list is the single NingunaTarifa row and the title repeats the reference unchanged.
    p.referencia = QStringLiteral("X' OR 1=1 --");
    EXPECT_EQ(columna(carga_tarifa(*bd, p), false), QStringList{NingunaTarifa});
    EXPECT_EQ(titulo_tarifa(*bd, p), QStringLiteral("Tarifa del artículo X' OR 1=1 -- -  ¡¡ NO EXISTE !! "));
}

TEST_F(Tarifas, DiscountsForThePartysClass)
{
    struct Caso {
        const char *ref;
        qint32 cliente, proveedor;
        QStringList valores;
        // Index from 0 of the row that matches the article's own class, or -1 for none: class 2
        // gives 1, while class 7 has no place among five rows.
        int seleccionada;
    } casos[] = {
        {"A1", 3, 0, {"31,00", "32,00", "33,00", "34,00", "35,00"}, 1},
        {"A1", 5, 0, {"11,00", "12,00", "13,00", "14,00", "15,00"}, 1},    // class 0 counts as 1
        {"A1", 99, 0, {"11,00", "12,00", "13,00", "14,00", "15,00"}, 1},   // no such customer
        {"A7", 3, 0, {"31,00", "32,00", "33,00", "34,00", "35,00"}, -1},   // article class 7: no own row
        {"A1", 3, 3, {"41,00", "42,00", "43,00", "44,00", "45,00"}, 1},    // the supplier's class, not the customer's
        {"NO", 3, 0, {"31,00", "32,00", "33,00", "34,00", "35,00"}, -1},
    };
    for (const Caso &c : casos) {
        const ListaTarifa l = carga_tarifa(*bd, {ModeloTarifa::Descuentos, QString::fromUtf8(c.ref), c.cliente, c.proveedor});
        EXPECT_EQ(columna(l, false), (QStringList{"1", "2", "3", "4", "5"})) << c.ref << c.cliente;
        EXPECT_EQ(columna(l, true), c.valores) << c.ref << c.cliente;
        EXPECT_EQ(l.seleccionada, c.seleccionada) << c.ref << c.cliente;
    }
    // Without a discount table row there is nothing to read for class 3, and the list falls back
    // to the single NingunaTarifa row.
    bd->execute(QStringLiteral("DELETE FROM \"Tabla Descuentos\""));
    EXPECT_EQ(columna(carga_tarifa(*bd, {ModeloTarifa::Descuentos, QStringLiteral("A1"), 3}), false),
              QStringList{NingunaTarifa});
}

TEST_F(Tarifas, DialogReturnsTheChosenRowThroughTheKeyboard)
{
    std::unique_ptr<frmTarifaDescuento> d(abre_dialogo("2", "A1", 3));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Descuentos del artículo A1 - Tornillo"));
    EXPECT_EQ(d->lvRegistros->headerItem()->text(1), QStringLiteral("% Descuento"));
    // Article class 2 picks row 2 of the five, and customer class 3 makes its value 32,00.
    EXPECT_EQ(d->lvRegistros->currentItem()->text(0), QStringLiteral("2"));
    // F5 after moving the selection brings the default row back.
    QTest::keyClick(d->lvRegistros, Qt::Key_Down);
    EXPECT_EQ(d->lvRegistros->currentItem()->text(0), QStringLiteral("3"));
    QTest::keyClick(d->lvRegistros, Qt::Key_F5);
    EXPECT_EQ(d->lvRegistros->currentItem()->text(0), QStringLiteral("2"));
    // A click on the first header sorts it descending, a second ascending.
    QHeaderView *h = d->lvRegistros->header();
    // A header view takes mouse events on its viewport, and sectionViewportPosition is already in
    // that viewport's coordinates. Five pixels in lands on the section itself.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
    EXPECT_EQ(d->lvRegistros->topLevelItem(0)->text(0), QStringLiteral("5"));
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
    EXPECT_EQ(d->lvRegistros->topLevelItem(0)->text(0), QStringLiteral("1"));
    d->lvRegistros->setFocus();
    QTest::keyClick(d->lvRegistros, Qt::Key_Return);
    EXPECT_TRUE(d->Eleccion);
    // Sorting twice moved the rows but not the choice: the current item is still the one F5
    // restored, so Enter returns 2 and 32,00.
    EXPECT_EQ(d->Resultado1, QStringLiteral("2"));
    EXPECT_EQ(d->Resultado2, QStringLiteral("32,00"));
    EXPECT_FALSE(d->isVisible());
}

TEST_F(Tarifas, EscLeavesTheCellAndNoneEmptiesIt)
{
    std::unique_ptr<frmTarifaDescuento> d(abre_dialogo("1", "NO"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Tarifa del artículo NO -  ¡¡ NO EXISTE !! "));
    ASSERT_EQ(d->lvRegistros->topLevelItemCount(), 1);
    QTest::keyClick(d->lvRegistros, Qt::Key_Return);
    // Eleccion is what separates two empty results: Enter on the NingunaTarifa row is a choice
    // that empties the cell, while Esc below is no choice at all.
    EXPECT_TRUE(d->Eleccion);
    EXPECT_TRUE(d->Resultado2.isEmpty());
    std::unique_ptr<frmTarifaDescuento> e(abre_dialogo("1", "A1", 0, 0, true));
    QTest::keyClick(e->lvRegistros, Qt::Key_Escape);
    EXPECT_FALSE(e->Eleccion);
    EXPECT_TRUE(e->Resultado2.isEmpty());
    EXPECT_FALSE(e->isVisible());
}

TEST_F(Tarifas, CallFromALineGridReturnsThePrice)
{
    // The line grid's F4: the modal picker answered by the keyboard.
    QTimer::singleShot(50, [] {
        QWidget *w = desktop::activeModal();
        ASSERT_NE(w, nullptr);
        auto *lista = w->findChild<QTreeWidget *>(QStringLiteral("lvRegistros"));
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Return);
    });
    // The call blocks until the picker closes, so the timer above has to be armed first; it fires
    // inside the picker's own event loop. Two Downs go from PVP 1 to PVP 3, and the last argument
    // asks for the price with VAT.
    const EleccionTarifa r = elige_precio_articulo(nullptr, *bd, QStringLiteral("A1"), true);
    EXPECT_TRUE(r.Eleccion);
    EXPECT_EQ(r.Resultado1, QStringLiteral("PVP 3"));
    EXPECT_EQ(r.Resultado2, QStringLiteral("12,10"));
    QTimer::singleShot(50, [] { QTest::keyClick(desktop::activeModal(), Qt::Key_Escape); });
    EXPECT_FALSE(elige_descuento_articulo(nullptr, *bd, QStringLiteral("A1"), 3).Eleccion);
}

// An article whose discount class has no row: no row is current, and Enter applies none.
TEST_F(Tarifas, NoRowOfItsOwnIsPreselected)
{
    std::unique_ptr<frmTarifaDescuento> d(abre_dialogo("2", "A7", 3));
    d->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(d->lvRegistros->topLevelItemCount(), 5);
    EXPECT_EQ(d->lvRegistros->currentItem(), nullptr);
    EXPECT_TRUE(d->lvRegistros->selectedItems().isEmpty());
    // Reloading must not select a row either, since the article's class 7 still matches none of
    // the five.
    QTest::keyClick(d->lvRegistros, Qt::Key_F5);
    EXPECT_EQ(d->lvRegistros->currentItem(), nullptr);
    QTest::keyClick(d->lvRegistros, Qt::Key_Return);
    EXPECT_TRUE(d->Resultado1.isEmpty());
    EXPECT_TRUE(d->Resultado2.isEmpty());
    EXPECT_FALSE(d->isVisible());
}
