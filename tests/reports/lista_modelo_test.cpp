// A report list on a model of its own beside a report list of items holding the same rows and
// selection: clicked, dragged, typed into and sorted alike, both show the same rows selected in
// the same order, pixel for pixel.
#include "services/ventanas/listas.h"
#include "reports/ventanas/ventana_listados.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace informes;
using namespace servicios;

namespace {

// Names repeat and differ in case, so sorting by name meets ties: "pera" stands at 0, 2 and 10.
// Both lists have to break those ties alike to stay equal.
const QStringList kNombres = {"pera", "Manzana", "pera", "uva",  "manzana", "Pera",  "kiwi",
                              "uva",  "lima",    "Kiwi", "pera", "mango",   "Lima",  "uva"};
// One mark for each entry of kNombres, by index: rows 2, 5, 9 and 12 start selected. The two
// arrays must keep the same length, because both are walked with the size of kNombres.
const std::vector<char> kMarcas = {0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0};

// Row 0 gives R01 and row 13 gives R14. The keys are unique, so they tell apart rows with the same
// name, and the zero padding makes their text order the order of creation.
QString clave(int i) { return QStringLiteral("R%1").arg(i + 1, 2, 10, QLatin1Char('0')); }

class ModeloPrueba : public ModeloInforme {
public:
    ModeloPrueba()
    {
        // Titles and alignments repeat those given to the header of the item list in Par; a
        // difference here would show in the image comparison.
        pon_columnas({{QStringLiteral("Nombre"), Qt::AlignLeft | Qt::AlignVCenter},
                      {QStringLiteral("Clave"), Qt::AlignRight | Qt::AlignVCenter}});
        // The rows and their starting marks go in between the two reset calls, so that an attached
        // view would drop what it knew of the old rows.
        beginResetModel();
        pon_filas(int(kNombres.size()), kMarcas);
        endResetModel();
    }

protected:
    // Answers from the constant arrays and knows nothing of sorting, so fila has to be the row's
    // original number, not its position on screen.
    QString texto(int fila, int columna) const override { return columna == 0 ? kNombres.at(fila) : clave(fila); }
};

// Both lists in one window, so that they are active alike.
struct Par {
    QWidget ventana;
    QTreeWidget *items = nullptr;
    QTreeView *modelo = nullptr;

    Par()
    {
        items = lista_informe(&ventana, QStringLiteral("items"));
        items->setColumnCount(2);
        items->setHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Clave")});
        items->headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        items->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        for (int i = 0; i < int(kNombres.size()); ++i)
            items->addTopLevelItem(new FilaInforme({kNombres.at(i), clave(i)}));
        // Selecting needs the rows to exist already, hence a second loop. select() leaves the
        // current row alone, and Rows extends each selection over both columns, which matches
        // marks held per row.
        for (int i = 0; i < int(kNombres.size()); ++i)
            if (kMarcas[size_t(i)])
                items->selectionModel()->select(items->model()->index(i, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        modelo = vista_informe(&ventana, QStringLiteral("modelo"), new ModeloPrueba);
        // Column widths and, below, the sizes of the two lists are forced equal, since the images
        // are compared whole.
        for (QTreeView *v : {static_cast<QTreeView *>(items), modelo}) {
            v->setColumnWidth(0, 120);
            v->setColumnWidth(1, 80);
        }
        items->setGeometry(0, 0, 260, 300);
        modelo->setGeometry(270, 0, 260, 300);
        ventana.resize(540, 300);
        ventana.show();
        // Lets the show and layout events run, so that row rectangles are real before the first
        // click is aimed at them.
        QTest::qWait(20);
    }
};

// The rows in their order, a selected one starred, and the current row.
std::string estado(QTreeView *v)
{
    QStringList filas;
    const QAbstractItemModel *m = v->model();
    // The key of column 1 names the row and a star follows if it is selected: a marked row 2 reads
    // "R03*". The part after the bar is the key of the current row, or empty when there is none.
    for (int i = 0; i < m->rowCount(); ++i)
        filas << m->index(i, 1).data().toString() + (fila_seleccionada(v, m->index(i, 0)) ? QStringLiteral("*") : QString());
    return (filas.join(QLatin1Char(' ')) + QStringLiteral(" | ") + v->currentIndex().sibling(v->currentIndex().row(), 1).data().toString())
        .toStdString();
}

// fila is a position in the model's present order, so after a sort the same number can be another
// record. The point is in viewport coordinates, which is why raton sends its events to the
// viewport.
QPoint centro(QTreeView *v, int fila) { return v->visualRect(v->model()->index(fila, 0)).center(); }

void raton(QTreeView *v, QEvent::Type tipo, QPoint p, Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    // Buttons held once the event has happened: none after a release, the left one during a press
    // or a move. A move names no button of its own but must report the left one held, or the view
    // would not take it as a drag.
    const Qt::MouseButtons botones = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, p, v->viewport()->mapToGlobal(p), tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  botones, teclas);
    // sendEvent delivers before it returns, so the caller can read the resulting state at once.
    QCoreApplication::sendEvent(v->viewport(), &e);
}

// Press and release are separate helpers because a press on a selected row may leave the change of
// selection to the release; the test compares the lists at both moments.
void pulsa(QTreeView *v, int fila, Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    raton(v, QEvent::MouseButtonPress, centro(v, fila), teclas);
}
void suelta(QTreeView *v, int fila, Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    raton(v, QEvent::MouseButtonRelease, centro(v, fila), teclas);
}
void clic(QTreeView *v, int fila, Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    pulsa(v, fila, teclas);
    suelta(v, fila, teclas);
}
// Drags downwards only, with one move for each row passed: from 2 to 6 it presses on 2, moves over
// 3, 4, 5 and 6, and releases on 6. With hasta not above desde there would be no move at all.
void arrastra(QTreeView *v, int desde, int hasta, Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    pulsa(v, desde, teclas);
    for (int f = desde + 1; f <= hasta; ++f)
        raton(v, QEvent::MouseMove, centro(v, f), teclas);
    suelta(v, hasta, teclas);
}
void cabecera(QTreeView *v, int columna)
{
    QHeaderView *h = v->header();
    // Ten pixels into the section keeps the click off its edge, where a header starts resizing
    // instead of sorting.
    const QPoint p(h->sectionViewportPosition(columna) + 10, h->height() / 2);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, p, h->viewport()->mapToGlobal(p), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(h->viewport(), &e);
    }
}

} // namespace

TEST(ListaModelo, SeleccionaYOrdenaComoLaListaDeElementos)
{
    Par par;
    struct Paso {
        const char *que;
        std::function<void(QTreeView *)> haz;
    };
    // The steps build on each other, since each starts from the selection, current row and order
    // left by the one before. Moving one changes what the later ones test; the release on row 4,
    // for instance, ends the press of the step above it.
    const Paso pasos[] = {
        {"nada", [](QTreeView *) {}},
        {"clic", [](QTreeView *v) { clic(v, 3); }},
        {"ctrl clic", [](QTreeView *v) { clic(v, 5, Qt::ControlModifier); }},
        {"ctrl clic otra vez", [](QTreeView *v) { clic(v, 5, Qt::ControlModifier); }},
        {"mayus clic abajo", [](QTreeView *v) { clic(v, 8, Qt::ShiftModifier); }},
        {"mayus clic arriba", [](QTreeView *v) { clic(v, 1, Qt::ShiftModifier); }},
        {"ctrl clic dentro", [](QTreeView *v) { clic(v, 2, Qt::ControlModifier); }},
        {"mayus abajo", [](QTreeView *v) { QTest::keyClick(v, Qt::Key_Down, Qt::ShiftModifier); }},
        {"abajo", [](QTreeView *v) { QTest::keyClick(v, Qt::Key_Down); }},
        {"ctrl abajo", [](QTreeView *v) { QTest::keyClick(v, Qt::Key_Down, Qt::ControlModifier); }},
        {"ctrl espacio", [](QTreeView *v) { QTest::keyClick(v, Qt::Key_Space, Qt::ControlModifier); }},
        {"ctrl espacio otra vez", [](QTreeView *v) { QTest::keyClick(v, Qt::Key_Space, Qt::ControlModifier); }},
        {"espacio", [](QTreeView *v) { QTest::keyClick(v, Qt::Key_Space); }},
        {"todo", [](QTreeView *v) { QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier); }},
        {"pulsa en seleccionada", [](QTreeView *v) { pulsa(v, 4); }},
        {"suelta en seleccionada", [](QTreeView *v) { suelta(v, 4); }},
        {"arrastra", [](QTreeView *v) { arrastra(v, 2, 6); }},
        {"ctrl arrastra desde seleccionada", [](QTreeView *v) { arrastra(v, 4, 8, Qt::ControlModifier); }},
        {"ctrl arrastra desde libre", [](QTreeView *v) { arrastra(v, 9, 11, Qt::ControlModifier); }},
        {"ordena por nombre", [](QTreeView *v) { cabecera(v, 0); }},
        {"ordena por nombre descendente", [](QTreeView *v) { cabecera(v, 0); }},
        {"mayus clic tras ordenar", [](QTreeView *v) { clic(v, 12, Qt::ShiftModifier); }},
        {"ordena por clave", [](QTreeView *v) { cabecera(v, 1); }},
        {"ordena por nombre de nuevo", [](QTreeView *v) { cabecera(v, 0); }},
        {"ctrl clic", [](QTreeView *v) { clic(v, 0, Qt::ControlModifier); }},
        {"fin con mayus", [](QTreeView *v) { QTest::keyClick(v, Qt::Key_End, Qt::ShiftModifier); }},
        {"inicio", [](QTreeView *v) { QTest::keyClick(v, Qt::Key_Home); }},
    };
    for (const Paso &p : pasos) {
        for (QTreeView *v : {static_cast<QTreeView *>(par.items), par.modelo}) {
            // Each list takes the focus before its turn, so that keys and painting find it as a
            // user would have it.
            v->setFocus();
            p.haz(v);
        }
        EXPECT_EQ(estado(par.modelo), estado(par.items)) << p.que;
        // Only one widget can hold the focus, and a focus frame in just one image would make them
        // differ, so both give it up before being grabbed.
        par.items->clearFocus();
        par.modelo->clearFocus();
        const QImage a = par.items->grab().toImage(), b = par.modelo->grab().toImage();
        EXPECT_TRUE(a == b) << p.que;
        // With this variable set, every pair of images is saved under the index of its step, to
        // look at a difference by eye.
        if (qEnvironmentVariableIsSet("LISTA_MODELO_IMAGENES")) {
            a.save(QStringLiteral("/tmp/lm_items_%1.png").arg(&p - pasos));
            b.save(QStringLiteral("/tmp/lm_modelo_%1.png").arg(&p - pasos));
        }
    }
}

// A click empties a selection of many marked rows at once; the printed selection reads the marks.
TEST(ListaModelo, UnClicVaciaLasMarcas)
{
    QWidget ventana;
    // The model is kept at hand beside the view, so that its marks can be asked directly.
    auto *m = new ModeloPrueba;
    QTreeView *v = vista_informe(&ventana, QStringLiteral("modelo"), m);
    ventana.show();
    QTest::qWait(10);
    EXPECT_TRUE(m->marcada(2));
    // Asked at column 1 although marks belong to rows: any cell of a marked row has to count as
    // selected.
    EXPECT_TRUE(fila_seleccionada(v, m->index(12, 1)));
    clic(v, 0);
    // Row 0 was not marked at the start, so this proves both that the click marked it and that
    // marks 2, 5, 9 and 12 are gone.
    for (int i = 0; i < m->rowCount(); ++i)
        EXPECT_EQ(m->marcada(i), i == 0) << i;
    EXPECT_FALSE(v->selectionModel()->hasSelection());   // nothing kept beside the marks
}
