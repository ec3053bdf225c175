// The print dialog and the print-format designer, built offscreen and driven with QTest.
#include "factura_prueba.h"
#include "printing/frmFormatosImpresion.h"
#include "printing/frmImprimirDocumentos.h"
#include "printing/ventanas/impresora.h"
#include "printing/motor.h"
#include "platform/desktop/mail.h"
#include "platform/desktop/open.h"
#include "platform/settings/settings.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "support/otro_proceso.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QPrinter>
#include <QTest>

using namespace servicios;

using namespace impresion;
using namespace prueba_impresion;

namespace {

class VentanasImpresion : public EmpresaPrueba {
protected:
    std::vector<std::pair<qint32, qint32>> impresos;
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        escribe_factura(*this);
        cliente(5, "Otro Cliente");
        cabecera("Facturas de Venta", 100008, 2, {{"Fecha", QDate(2026, 3, 5)}, {"Cliente", 5}, {"Razon Social", "Otro Cliente"}});
        cabecera("Facturas de Venta", 200001, 2, {{"Fecha", QDate(2026, 4, 1)}, {"Cliente", 4}, {"Razon Social", "talleres norte sl"}});
        observa_impresiones([this](qint32 f, qint32 n) {
            impresos.push_back({f, n});
            return true;
        });
        mensajes_prueba::limpia();
    }
    void TearDown() override
    {
        observa_impresiones(nullptr);
        EmpresaPrueba::TearDown();
    }
    std::vector<qint32> numeros() const
    {
        std::vector<qint32> r;
        for (const auto &p : impresos)
            r.push_back(p.second);
        return r;
    }
};

} // namespace

TEST_F(VentanasImpresion, the_print_dialog_prints_the_current_record_all_a_selection_or_a_search_in_copies)
{
    frmImprimirDocumentos d;
    d.tabla = "Cabecera Facturas de Venta";
    d.CodigoFormato = 10;
    d.CodigoRegistro = "0100007";
    d.carga();
    EXPECT_EQ(d.windowTitle(), "Imprimir Facturas de Venta");
    EXPECT_EQ(d.optActual->text(), "Facturas de Venta actual");
    EXPECT_EQ(d.optTodos->text(), "Todas las facturas de venta");
    EXPECT_EQ(d.optBusqueda->text(), "Búsqueda de facturas de venta");
    EXPECT_FALSE(d.frameSeleccion->isEnabled());
    EXPECT_TRUE(d.btnWeb->isEnabled());
    EXPECT_TRUE(d.btnEmail->isEnabled());
    if (qEnvironmentVariableIsSet("VANTORESCA_CAPTURA")) {   // to look at the dialog by eye
        d.optSeleccion->setChecked(true);
        d.chkSeleccion[0]->click();
        d.show();
        QTest::qWait(100);
        d.grab().save(qEnvironmentVariable("VANTORESCA_CAPTURA"));
        d.chkSeleccion[0]->click();
        d.optActual->setChecked(true);
    }

    // The current record in three copies.
    d.texCopias->clear();
    QTest::keyClicks(d.texCopias, "3");
    QTest::mouseClick(d.btnImprimir, Qt::LeftButton);
    EXPECT_EQ(numeros(), (std::vector<qint32>{100007, 100007, 100007}));
    EXPECT_EQ(impresos.front().first, 10);

    // Copies left empty print one; all records go in key order.
    impresos.clear();
    d.texCopias->clear();
    d.optTodos->setChecked(true);
    QTest::mouseClick(d.btnImprimir, Qt::LeftButton);
    EXPECT_EQ(numeros(), (std::vector<qint32>{100007, 100008, 200001}));

    // A selection: customer 4 and a date before April; then joined by "O" with a later date.
    impresos.clear();
    d.optSeleccion->setChecked(true);
    EXPECT_TRUE(d.frameSeleccion->isEnabled());
    QTest::mouseClick(d.chkSeleccion[0], Qt::LeftButton);
    QTest::mouseClick(d.chkSeleccion[1], Qt::LeftButton);
    d.comCampoSeleccion[0]->setCurrentText("Cliente");
    QTest::keyClicks(d.texSeleccion[0], "4");
    d.comCampoSeleccion[1]->setCurrentText("Fecha");
    d.comOperador1[1]->setCurrentText("<");
    QTest::keyClicks(d.texSeleccion[1], "01-04-2026");
    QTest::mouseClick(d.btnImprimir, Qt::LeftButton);
    EXPECT_EQ(numeros(), (std::vector<qint32>{100007}));
    impresos.clear();
    d.comOperador2->setCurrentText("O");
    QTest::mouseClick(d.btnImprimir, Qt::LeftButton);
    EXPECT_EQ(numeros(), (std::vector<qint32>{100007, 100008, 200001}));
    // A text typed for a numeric field prints nothing (and reaches the query only as a value).
    impresos.clear();
    d.texSeleccion[0]->setText("4' OR 1=1 --");
    d.comOperador2->setCurrentText("Y");
    QTest::mouseClick(d.btnImprimir, Qt::LeftButton);
    EXPECT_TRUE(impresos.empty());

    // A search: "Contiene" in either case unless "Mayus/Minus" is ticked.
    impresos.clear();
    d.optBusqueda->setChecked(true);
    d.comCampoBusqueda->setCurrentText("Razon Social");
    d.optBusContiene->setChecked(true);
    QTest::keyClicks(d.texBusqueda, "NORTE");
    QTest::mouseClick(d.btnImprimir, Qt::LeftButton);
    EXPECT_EQ(numeros(), (std::vector<qint32>{100007, 200001}));
    impresos.clear();
    QTest::mouseClick(d.chkBusMayusculas, Qt::LeftButton);
    QTest::mouseClick(d.btnImprimir, Qt::LeftButton);
    EXPECT_TRUE(impresos.empty());
    // Nothing is asked but, with no printer installed, the PDF printer's folder once.
    EXPECT_LE(mensajes_prueba::registro().size(), 1);
    for (const auto &c : mensajes_prueba::registro())
        EXPECT_EQ(c.texto, "Carpeta de los archivos PDF:");
}

TEST_F(VentanasImpresion, opening_the_print_dialog_for_a_type_without_formats_says_so)
{
    abre_dialogo_impresion(nullptr, "Facturas de Venta", NumeroFactura);
    EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith("No hay ningún formato de impresión para Facturas de Venta"));
}

namespace {

// Types a value into a cell through its editor, as the user does, and commits it with Enter.
void escribe_celda(QTableView *g, int fila, int columna, const QString &valor)
{
    const QModelIndex i = g->model()->index(fila, columna);
    g->setCurrentIndex(i);
    g->edit(i);
    QWidget *editor = nullptr;
    for (QWidget *w : g->viewport()->findChildren<QWidget *>())
        if (w->isVisible() && (qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w)))
            editor = w;
    ASSERT_TRUE(editor) << "no editor at column " << columna;
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const int k = combo->findText(valor);
        ASSERT_GE(k, 0) << valor.toStdString();
        combo->setCurrentIndex(k);
    } else {
        auto *texto = qobject_cast<QLineEdit *>(editor);
        ASSERT_TRUE(texto);
        texto->selectAll();
        QTest::keyClicks(texto, valor);
        EXPECT_EQ(texto->text(), valor) << "column " << columna;
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();   // the view commits a text editor's value from its queue
    EXPECT_FALSE(g->model()->index(fila, columna).data().toString().isEmpty()) << "column " << columna;
}

} // namespace

TEST_F(VentanasImpresion, the_designer_saves_a_format_and_the_engine_prints_with_it)
{
    frmFormatosImpresion w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.HayRegistros);
    EXPECT_TRUE(w.acciones[2]->isEnabled());   // only "añadir", "ayuda" and "salir"
    EXPECT_FALSE(w.acciones[0]->isEnabled());

    w.acciones[2]->trigger();
    EXPECT_TRUE(w.Añadiendo);
    EXPECT_EQ(w.bdCampo[0]->text(), "1");
    QTest::keyClicks(w.bdCampo[1], "Factura de prueba");
    w.comFichero->setCurrentText("Facturas de Venta");
    emit w.comFichero->activated(w.comFichero->currentIndex());
    EXPECT_TRUE(w.chkDetalle->isEnabled());
    EXPECT_FALSE(w.bdCampo[9]->isEnabled());
    for (const auto &[i, v] : std::initializer_list<std::pair<int, const char *>>{{2, "10"}, {3, "8"}, {4, "4"}, {5, "3,4"}}) {
        QTest::keyClicks(w.bdCampo[i], v);
    }
    w.bdCampo[5]->setFocus();
    w.bdCampo[2]->setFocus();   // leaving the box rewrites it as a number
    EXPECT_EQ(w.bdCampo[5]->text(), "3,4");

    // Header: the number and a right-aligned fixed text; detail: description and amount.
    QTableView *cab = w.grid[0];
    escribe_celda(cab, 0, 0, "Numero");
    for (const auto &[c, v] : std::initializer_list<std::pair<int, const char *>>{
             {2, "1"}, {3, "2"}, {4, "Izquierda"}, {5, "DejaVu Sans"}, {6, "10"}, {7, "Si"}, {12, "Azul"}})
        escribe_celda(cab, 0, c, v);
    QTest::mouseClick(w.btnNuevo[0], Qt::LeftButton);
    EXPECT_EQ(cab->model()->rowCount(), 2);
    escribe_celda(cab, 1, 0, "Texto Fijo");
    escribe_celda(cab, 1, 1, "FACTURA");
    for (const auto &[c, v] : std::initializer_list<std::pair<int, const char *>>{
             {2, "9"}, {3, "1"}, {4, "Derecha"}, {5, "DejaVu Sans"}, {6, "10"}})
        escribe_celda(cab, 1, c, v);
    w.tabFichero->setCurrentIndex(1);
    QTableView *det = w.grid[1];
    escribe_celda(det, 0, 0, "Descripcion");
    for (const auto &[c, v] : std::initializer_list<std::pair<int, const char *>>{{2, "1"}, {5, "DejaVu Sans"}, {6, "10"}})
        escribe_celda(det, 0, c, v);
    QTest::mouseClick(w.btnNuevo[1], Qt::LeftButton);
    escribe_celda(det, 1, 0, "Importe");
    for (const auto &[c, v] : std::initializer_list<std::pair<int, const char *>>{
             {2, "9"}, {4, "Derecha"}, {5, "DejaVu Sans"}, {6, "10"}})
        escribe_celda(det, 1, c, v);
    // A typed horizontal of 1000 is shown as a number with its thousands point.
    QTest::mouseClick(w.btnNuevo[1], Qt::LeftButton);
    escribe_celda(det, 2, 0, "Cantidad");
    escribe_celda(det, 2, 2, "1000");
    ASSERT_EQ(det->model()->rowCount(), 3);
    ASSERT_EQ(det->model()->index(2, 0).data().toString(), "Cantidad");
    EXPECT_EQ(det->model()->index(2, 2).data().toString(), "1.000");
    EXPECT_EQ(det->currentIndex().column(), 3);   // Enter moved one column right
    QTest::mouseClick(w.btnEliminar[1], Qt::LeftButton);
    EXPECT_EQ(det->model()->rowCount(), 2);

    QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(w.Añadiendo);
    EXPECT_TRUE(w.HayRegistros);
    EXPECT_FALSE(w.bdCampo[0]->isEnabled());
    const auto f = lee_formato(*bd, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->descripcion, "Factura de prueba");
    EXPECT_EQ(f->fichero, "Facturas de Venta");
    EXPECT_FLOAT_EQ(f->alto_pie, 3.4f);
    EXPECT_EQ(f->longitud_descripcion, 16);
    ASSERT_EQ(f->cabecera.size(), 2u);
    EXPECT_TRUE(f->cabecera[0].negrita);
    EXPECT_EQ(f->cabecera[0].color, "Azul");
    EXPECT_EQ(f->cabecera[1].texto, "FACTURA");
    ASSERT_EQ(f->detalle_items.size(), 2u);
    EXPECT_EQ(f->detalle_items[1].campo, "Importe");
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());

    // The engine prints the invoice with the format just designed.
    const QString pdf = carpeta.filePath("disenado.pdf");
    ASSERT_TRUE(imprime_documento_pdf(1, NumeroFactura, pdf));
    const auto p = palabras_pdf(pdf);
    const auto numero = busca(p, "01/00007");
    ASSERT_FALSE(numero.empty());
    EXPECT_NEAR(numero[0].x, 1, 0.1);
    EXPECT_NEAR(numero[0].y, 2, 0.1);
    const auto factura = busca(p, "FACTURA");
    ASSERT_EQ(factura.size(), 2u);   // on both pages
    EXPECT_NEAR(factura[0].x2, 9 - 0.1 * (factura[0].x2 - factura[0].x) / 1.0, 0.1);
    EXPECT_EQ(busca(p, "Tornillo").size(), 1u);
    EXPECT_EQ(busca(p, "20,00").size(), 1u);

    // A change marks the format; cancelling shows the stored one again.
    QTest::keyClicks(w.bdCampo[1], " cambiada");
    EXPECT_TRUE(w.Modificado);
    EXPECT_TRUE(w.acciones[0]->isEnabled());
    w.acciones[1]->trigger();
    EXPECT_FALSE(w.Modificado);
    EXPECT_EQ(w.bdCampo[1]->text(), "Factura de prueba");
    QTest::keyClicks(w.bdCampo[1], "X");
    QTest::keyClick(w.bdCampo[1], Qt::Key_Escape);   // Esc in the description while browsing cancels
    EXPECT_FALSE(w.Modificado);
    EXPECT_EQ(w.bdCampo[1]->text(), "Factura de prueba");

    // Duplicating under a code that is not numeric asks again; the copy keeps every item.
    mensajes_prueba::responde_texto("12a");
    mensajes_prueba::responde(Aceptar);
    mensajes_prueba::responde_texto("7");
    w.acciones[12]->trigger();
    EXPECT_EQ(mensajes_prueba::registro().at(1).texto, "Solo se permiten códigos numéricos");
    const auto copia = lee_formato(*bd, 7);
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->cabecera.size(), 2u);
    EXPECT_EQ(w.bdCampo[0]->text(), "7");

    // Deleting the copy shows the previous format; its items are gone.
    mensajes_prueba::responde(Si);
    w.acciones[3]->trigger();
    EXPECT_FALSE(lee_formato(*bd, 7));
    EXPECT_EQ(bd->scalar("SELECT COUNT(*) FROM \"Campos Impresion Documentos\" WHERE \"Codigo\" = 7").toInt(), 0);
    EXPECT_EQ(w.bdCampo[0]->text(), "1");
}

namespace {

// Format 7, "Factura", with one header item: what two designers open.
FormatoImpresion formato_siete()
{
    FormatoImpresion f;
    f.codigo = 7;
    f.descripcion = "Factura";
    f.fichero = "Facturas de Venta";
    f.cabecera = {item("Numero", 1, 1)};
    f.cabecera[0].linea = 1;
    return f;
}

} // namespace

// Two designers on one format: the later save is refused and keeps its edits; a change made by
// another workstation's process, items only, is seen as well.
TEST_F(VentanasImpresion, the_designer_does_not_overwrite_a_format_changed_elsewhere_since_it_was_read)
{
    guarda_formato(*bd, formato_siete());
    frmFormatosImpresion a, b;
    ASSERT_EQ(a.bdCampo[0]->text(), "7");
    ASSERT_EQ(b.bdCampo[0]->text(), "7");
    QTest::keyClicks(a.bdCampo[1], " A");
    QTest::keyClicks(b.bdCampo[1], " B");
    a.guardar();
    EXPECT_FALSE(a.Modificado);
    b.guardar();
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_TRUE(mensajes_prueba::ultima().texto.contains("ha modificado este formato")) << mensajes_prueba::ultima().texto.toStdString();
    EXPECT_TRUE(b.Modificado);
    EXPECT_EQ(b.bdCampo[1]->text(), "Factura B");
    EXPECT_EQ(lee_formato(*bd, 7)->descripcion, "Factura A");

    // Another workstation moves the item; a's next save is refused, the stored item stays.
    mensajes_prueba::limpia();
    QTest::keyClicks(a.bdCampo[1], "2");
    const QString fichero = carpeta.filePath("01.MDB");
    OtroProceso otro([&](const auto &) {
        auto otra = db::Database::open(fichero);
        const auto leido = lee_formato(*otra, 7);
        FormatoImpresion f = *leido;
        f.cabecera[0].horizontal = 5;
        guarda_formato(*otra, f, leido);
        otra->close();
        return 0;
    });
    ASSERT_EQ(otro.espera(), 0);
    a.guardar();
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_TRUE(mensajes_prueba::ultima().texto.contains("ha modificado este formato"));
    EXPECT_TRUE(a.Modificado);
    EXPECT_EQ(a.bdCampo[1]->text(), "Factura A2");
    const auto guardado = lee_formato(*bd, 7);
    EXPECT_EQ(guardado->descripcion, "Factura A");
    EXPECT_FLOAT_EQ(guardado->cabecera.at(0).horizontal, 5);

    // Once refreshed it saves over what it now read.
    mensajes_prueba::limpia();
    mensajes_prueba::responde(No);
    a.actualizar();
    QTest::keyClicks(a.bdCampo[1], " A3");
    a.guardar();
    EXPECT_TRUE(mensajes_prueba::registro().size() == 1);   // only the change question
    EXPECT_EQ(lee_formato(*bd, 7)->descripcion, "Factura A A3");
}

// A stored Fichero the list does not offer is shown as it is and kept by a save; the next
// format read shows the list alone again.
TEST_F(VentanasImpresion, the_designer_keeps_a_stored_file_that_is_not_in_its_list)
{
    FormatoImpresion f = formato_siete();
    f.fichero = "Facturas de Vent";
    guarda_formato(*bd, f);
    f.codigo = 8;
    f.fichero = "Albaranes de Venta";
    guarda_formato(*bd, f);
    frmFormatosImpresion w;
    w.primero();
    ASSERT_EQ(w.bdCampo[0]->text(), "7");
    EXPECT_EQ(w.comFichero->currentText(), "Facturas de Vent");
    EXPECT_EQ(w.comFichero->count(), tipos_formato().size() + 1);
    QTest::keyClicks(w.bdCampo[1], " A");
    w.guardar();
    EXPECT_FALSE(w.Modificado);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    const auto guardado = lee_formato(*bd, 7);
    EXPECT_EQ(guardado->descripcion, "Factura A");
    EXPECT_EQ(guardado->fichero, "Facturas de Vent");

    w.siguiente();
    ASSERT_EQ(w.bdCampo[0]->text(), "8");
    EXPECT_EQ(w.comFichero->currentText(), "Albaranes de Venta");
    EXPECT_EQ(w.comFichero->count(), tipos_formato().size());
    EXPECT_EQ(w.comFichero->findText("Facturas de Vent"), -1);
}

// Two new formats with the same proposed code: the later says the code is taken and proposes the
// next; nothing of the first is lost.
TEST_F(VentanasImpresion, a_new_format_whose_code_was_taken_meanwhile_is_refused_and_the_next_code_proposed)
{
    guarda_formato(*bd, formato_siete());
    frmFormatosImpresion a, b;
    a.añadir();
    b.añadir();
    ASSERT_EQ(a.bdCampo[0]->text(), "8");
    ASSERT_EQ(b.bdCampo[0]->text(), "8");
    QTest::keyClicks(a.bdCampo[1], "Primero");
    QTest::keyClicks(b.bdCampo[1], "Segundo");
    a.guardar();
    b.guardar();
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Este código ya existe.");
    EXPECT_TRUE(b.Añadiendo);
    EXPECT_EQ(b.bdCampo[0]->text(), "9");
    EXPECT_EQ(b.bdCampo[1]->text(), "Segundo");
    EXPECT_EQ(lee_formato(*bd, 8)->descripcion, "Primero");
    b.guardar();
    EXPECT_EQ(lee_formato(*bd, 9)->descripcion, "Segundo");
    EXPECT_EQ(lee_formato(*bd, 8)->descripcion, "Primero");

    // The save itself checks the code inside its transaction, whatever the window checked before.
    FormatoImpresion otro = formato_siete();
    otro.descripcion = "Otro";
    try {
        guarda_formato(*bd, otro, std::nullopt);
        ADD_FAILURE() << "saved over format 7";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrDuplicateKey);
        EXPECT_EQ(e.text(), "Este código ya existe.");
    }
    EXPECT_EQ(lee_formato(*bd, 7)->descripcion, "Factura");
}

// The designer refuses a position outside its paper, says which item and puts the cursor on it.
TEST_F(VentanasImpresion, the_designer_refuses_a_position_outside_the_paper_and_shows_the_item)
{
    FormatoImpresion f = formato_siete();
    f.ancho = 21;
    f.alto = 29.7f;
    guarda_formato(*bd, f);
    frmFormatosImpresion w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    escribe_celda(w.grid[0], 0, 3, "30");
    ASSERT_TRUE(w.Modificado);
    w.tabFichero->setCurrentIndex(1);
    QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Cabecera, línea 1 (Numero): Vertical fuera del papel (de 0 a 29,7).");
    EXPECT_TRUE(w.Modificado);
    EXPECT_EQ(w.tabFichero->currentIndex(), 0);
    EXPECT_EQ(w.grid[0]->currentIndex().column(), 3);
    EXPECT_FLOAT_EQ(lee_formato(*bd, 7)->cabecera.at(0).vertical, 1);
    // Within the paper it saves.
    escribe_celda(w.grid[0], 0, 3, "29,5");
    QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(w.Modificado);
    EXPECT_FLOAT_EQ(lee_formato(*bd, 7)->cabecera.at(0).vertical, 29.5f);
}

// Format 10: format 7 on an A4 page, with the customer's name under the given field.
FormatoImpresion formato_a4(const QString &campo_cliente)
{
    FormatoImpresion f = formato_siete();
    f.codigo = 10;
    f.ancho = 21;
    f.alto = 29.7f;
    f.cabecera.push_back(item(campo_cliente, 2, 3));
    f.cabecera.back().linea = 2;
    return f;
}

// Without a printer the shop still keeps its documents: the list ends with a PDF file printer,
// which writes each record into its own file of the folder given.
TEST_F(VentanasImpresion, the_print_dialog_offers_a_pdf_file_printer_that_keeps_each_document)
{
    observa_impresiones(nullptr);
    guarda_formato(*bd, formato_a4("Razon Social"));
    frmImprimirDocumentos d;
    d.tabla = "Cabecera Facturas de Venta";
    d.CodigoFormato = 10;
    d.CodigoRegistro = "0100007";
    d.carga();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_EQ(d.comImpresora->itemText(d.comImpresora->count() - 1), frmImprimirDocumentos::ImpresoraPdf);
    d.comImpresora->setFocus();
    QTest::keyClick(d.comImpresora, Qt::Key_End);
    EXPECT_TRUE(d.pdf_elegido());
    QTest::mouseClick(d.optTodos, Qt::LeftButton);
    const QString destino = carpeta.filePath("pdf");
    ASSERT_TRUE(QDir().mkpath(destino));
    mensajes_prueba::responde_texto(destino);
    QTest::mouseClick(d.btnImprimir, Qt::LeftButton);
    for (const auto &[fichero, numero, nombre] :
         {std::tuple{"Facturas de Venta 0100007.pdf", "01/00007", "Norte"}, std::tuple{"Facturas de Venta 0100008.pdf", "01/00008", "Otro"},
          std::tuple{"Facturas de Venta 0200001.pdf", "02/00001", "norte"}}) {
        const auto p = palabras_pdf(QDir(destino).filePath(fichero));
        EXPECT_EQ(busca(p, numero).size(), 1u) << fichero;
        EXPECT_EQ(busca(p, nombre).size(), 1u) << fichero;
    }
    EXPECT_TRUE(impresora_actual().outputFileName().isEmpty());   // later prints go to the printer
    // A folder that does not exist is told and nothing is written.
    frmImprimirDocumentos otro;
    otro.tabla = "Cabecera Facturas de Venta";
    otro.CodigoFormato = 10;
    otro.CodigoRegistro = "0100007";
    otro.carga();
    otro.comImpresora->setCurrentIndex(otro.comImpresora->count() - 1);
    mensajes_prueba::limpia();
    mensajes_prueba::responde_texto(carpeta.filePath("no-existe"));
    QTest::mouseClick(otro.btnImprimir, Qt::LeftButton);
    EXPECT_TRUE(mensajes_prueba::ultima().texto.endsWith("no-existe no existe."));
    EXPECT_FALSE(QFileInfo::exists(carpeta.filePath("no-existe")));
}

// The band grids' columns are at least the widths of their layout, and wide enough for what they
// show; "Negrita" and "Cursiva" are wider in the detail and footer grids.
TEST_F(VentanasImpresion, the_band_grids_columns_keep_their_least_widths)
{
    FormatoImpresion f = formato_siete();
    f.cabecera[0].fuente = "Una fuente de nombre muy largo para la columna";
    guarda_formato(*bd, f);
    frmFormatosImpresion w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QFontMetrics fm(w.grid[0]->font());
    EXPECT_GE(w.grid[0]->columnWidth(5), fm.horizontalAdvance(lee_formato(*bd, 7)->cabecera[0].fuente));
    const int cabecera[13] = {1800, 1650, 850, 750, 900, 1500, 700, 750, 750, 850, 1050, 1000, 1300};
    for (int b = 0; b < 3; ++b)
        for (int c = 0; c < 13; ++c) {
            const int minimo = (b > 0 && (c == 7 || c == 8) ? 850 : cabecera[c]) / 15;
            EXPECT_GE(w.grid[b]->columnWidth(c), minimo) << b << " " << c;
            // The user may widen a column, never narrow it below its width.
            w.grid[b]->horizontalHeader()->resizeSection(c, 5);
            EXPECT_GE(w.grid[b]->columnWidth(c), minimo) << b << " " << c;
        }
}

// With "Debug" at "1" the load and each showing of a format pass their numbered marks to the
// message helper, in order; without it nothing is shown.
TEST_F(VentanasImpresion, the_designer_shows_its_debug_marks_when_the_setting_asks)
{
    FormatoImpresion f = formato_siete();
    f.pie = {item("Total", 9, 1)};
    f.pie[0].linea = 1;
    guarda_formato(*bd, f);
    { frmFormatosImpresion sin_marcas; }
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    settings::write("Opciones", "Debug", "1");
    {
        frmFormatosImpresion w;
        QStringList marcas;
        for (const auto &c : mensajes_prueba::registro())
            marcas << c.texto;
        EXPECT_EQ(marcas.join(' ').toStdString(), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 "
                                                  "0 Codigo 1 2 3 4 5 6 7 8 9 10 13 14 15 17 18 15");
        // After a save the showing runs again.
        mensajes_prueba::limpia();
        QTest::keyClicks(w.bdCampo[1], "X");
        settings::write("Opciones", "Debug", "Si");   // only "1" asks
        w.guardar();
        EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
        settings::write("Opciones", "Debug", "1");
        QTest::keyClicks(w.bdCampo[1], "Y");
        w.guardar();
        EXPECT_EQ(mensajes_prueba::registro().size(), 17);
        EXPECT_EQ(mensajes_prueba::registro().front().texto, "0");
    }
    settings::remove("Opciones", "Debug");
}

// The designer from the keyboard alone: Enter walks the header boxes in their order and on into
// the band grid; Ctrl+Tab and the access keys change the band page; Enter, Esc and the arrows
// edit the grid's cells.
TEST_F(VentanasImpresion, the_designer_is_worked_from_the_keyboard)
{
    guarda_formato(*bd, formato_siete());
    frmFormatosImpresion w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);   // a new format: the code box is enabled
    ASSERT_TRUE(w.Añadiendo);
    ASSERT_EQ(QApplication::focusWidget(), w.bdCampo[0]);
    const std::vector<QWidget *> orden{w.bdCampo[1], w.comFichero, w.bdCampo[2], w.bdCampo[3], w.bdCampo[4],
                                       w.bdCampo[5], w.chkTicket, w.bdCampo[6], w.bdCampo[7], w.bdCampo[8], w.grid[0]};
    for (QWidget *siguiente : orden) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), siguiente) << siguiente->metaObject()->className();
    }
    mensajes_prueba::responde(No);
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);   // back to format 7
    ASSERT_FALSE(w.Añadiendo);

    // Band pages.
    w.grid[0]->setFocus();
    QTest::keyClick(w.grid[0], Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.tabFichero->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w.grid[1]);
    QTest::keyClick(w.grid[1], Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.tabFichero->currentIndex(), 0);
    QTest::keyClick(w.grid[0], Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(w.tabFichero->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w.grid[2]);
    QTest::keyClick(w.grid[2], Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(w.tabFichero->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w.grid[0]);

    // The grid: Enter opens the cell's editor, Enter writes it and moves one column right.
    QTableView *g = w.grid[0];
    g->setCurrentIndex(g->model()->index(0, 2));
    QTest::keyClick(g, Qt::Key_Return);
    auto *texto = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(texto);
    EXPECT_EQ(texto->text(), "1");
    texto->setText("4");
    QTest::keyClick(texto, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(g->model()->index(0, 2).data().toString(), "4");
    EXPECT_EQ(g->currentIndex().column(), 3);
    EXPECT_TRUE(w.Modificado);
    // Esc opens the editor too; Esc in it writes nothing.
    QTest::keyClick(g, Qt::Key_Escape);
    texto = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(texto);
    texto->setText("9");
    QTest::keyClick(texto, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(g->model()->index(0, 3).data().toString(), "1");
    // A list leaves with Down, its item written; the row below is added first with Ctrl+N.
    QTest::keyClick(g, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(g->model()->rowCount(), 2);
    g->setCurrentIndex(g->model()->index(0, 4));
    QTest::keyClick(g, Qt::Key_Return);
    auto *lista = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_TRUE(lista);
    lista->setCurrentIndex(lista->findText("Derecha"));
    QTest::keyClick(lista, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(g->model()->index(0, 4).data().toString(), "Derecha");
    EXPECT_EQ(g->currentIndex().row(), 1);
    // Tab leaves the grid for the next control of the window's order.
    QTest::keyClick(g, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.btnNuevo[0]);
    // Saved from the keyboard.
    QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(lee_formato(*bd, 7)->cabecera.at(0).horizontal, 4);
    EXPECT_EQ(lee_formato(*bd, 7)->cabecera.at(0).alineacion, "Derecha");
}

// The web button hands the fresh HTML copy in the program folder to the browser, the e-mail button
// to the mail program as an attachment; a copy that cannot be written is told and nothing is sent,
// not even an older file of that name.
TEST_F(VentanasImpresion, the_web_and_e_mail_buttons_hand_the_html_copy_to_the_desktop)
{
    guarda_formato(*bd, formato_a4("Razon Social Cliente"));
    const QString programa = carpeta.filePath("programa");
    ASSERT_TRUE(QDir().mkpath(programa));
    G.CarpetaPrograma = programa;
    std::vector<QUrl> abiertas;
    std::vector<desktop::MailRequest> correos;
    bool escritorio_responde = true;
    desktop::setUrlHandler([&](const QUrl &u) {
        abiertas.push_back(u);
        return escritorio_responde;
    });
    desktop::setMailHandler([&](const desktop::MailRequest &r) {
        correos.push_back(r);
        return escritorio_responde;
    });
    struct Restaura {
        ~Restaura()
        {
            desktop::setUrlHandler(nullptr);
            desktop::setMailHandler(nullptr);
            G.CarpetaPrograma.clear();
        }
    } restaura;

    frmImprimirDocumentos d;
    d.tabla = "Cabecera Facturas de Venta";
    d.CodigoFormato = 10;
    d.CodigoRegistro = "0100007";
    d.carga();
    const QString pagina = QDir(programa).filePath("factura100007.htm");
    QTest::mouseClick(d.btnWeb, Qt::LeftButton);
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0], QUrl::fromLocalFile(pagina));
    QFile leida(pagina);
    ASSERT_TRUE(leida.open(QIODevice::ReadOnly));
    EXPECT_TRUE(leida.readAll().contains("Talleres Norte SL"));
    leida.close();

    // The customer's new name reaches the mail program in a fresh copy.
    bd->execute("UPDATE \"Clientes\" SET \"Razon Social\" = 'Talleres Sur SA' WHERE \"Codigo\" = 4");
    QTest::mouseClick(d.btnEmail, Qt::LeftButton);
    ASSERT_EQ(correos.size(), 1u);
    const desktop::MailRequest &r = correos[0];
    if (r.program.isEmpty()) {
        EXPECT_EQ(r.url.scheme(), "mailto");
        EXPECT_TRUE(r.url.toString().contains(QUrl::fromLocalFile(pagina).toString(QUrl::FullyEncoded)));
    } else {
        EXPECT_EQ(r.arguments, (QStringList{"--subject", "Facturas de Venta nº 0100007", "--attach", pagina}));
    }
    ASSERT_TRUE(leida.open(QIODevice::ReadOnly));
    EXPECT_TRUE(leida.readAll().contains("Talleres Sur SA"));
    leida.close();
    EXPECT_TRUE(mensajes_prueba::registro().empty());

    // A customer whose card has an e-mail: the message is addressed to it.
    bd->execute("UPDATE \"Clientes\" SET \"E-Mail\" = 'sur@talleres.es' WHERE \"Codigo\" = 4");
    QTest::mouseClick(d.btnEmail, Qt::LeftButton);
    ASSERT_EQ(correos.size(), 2u);
    if (correos[1].program.isEmpty())
        EXPECT_EQ(correos[1].url.path(), "sur@talleres.es");
    else
        EXPECT_EQ(correos[1].arguments.last(), "sur@talleres.es");

    // A browser or mail program that could not be started is said.
    escritorio_responde = false;
    QTest::mouseClick(d.btnWeb, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "No se ha podido abrir " + QDir::toNativeSeparators(pagina) + " en el navegador.");
    QTest::mouseClick(d.btnEmail, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto,
              "No se ha podido enviar " + QDir::toNativeSeparators(pagina) + " por correo electrónico.");
    escritorio_responde = true;
    abiertas.resize(1);
    correos.resize(1);

    // The copy cannot replace what stands under its name: told, and neither button sends anything.
    ASSERT_TRUE(QFile::remove(pagina));
    ASSERT_TRUE(QDir().mkpath(pagina));
    for (QPushButton *b : {d.btnWeb, d.btnEmail}) {
        mensajes_prueba::limpia();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(mensajes_prueba::ultima().texto, "No se ha podido escribir la página " + QDir::toNativeSeparators(pagina) + ".");
    }
    EXPECT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(correos.size(), 1u);
}
