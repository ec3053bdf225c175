// The command rows' words and hints, and the toolbar and keys one routine builds from the rows.
#include "services/comandos.h"
#include "services/ventanas/ventana_registro.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

using namespace servicios;

// The order of the list is a contract, because hint patterns pick words by index: 0 is the table,
// 1 the record's name, 2 to 4 the articles, 5 to 8 the adjectives. The flag chooses masculine or
// feminine, and the key field is added as word 9 only when given.
TEST(PalabrasRegistro, SingularAndGender)
{
    EXPECT_EQ(palabras_registro("Clientes", "cliente ", true, "Codigo"),
              QStringList({"Clientes", "cliente ", "del ", "un ", "el ", "mostrado ", "primer ", "ultimo ", "nuevo ", "Codigo"}));
    EXPECT_EQ(palabras_registro("Cajas", "caja ", false),
              QStringList({"Cajas", "caja ", "de la ", "una ", "la ", "mostrada ", "primera ", "ultima ", "nueva "}));
}

// {n} inserts word n as it is, while {n } makes it end in one blank. So {1 } gives "cliente " and
// "Pedido de Clientes " alike, though only the first word brings its own blank; plain {1} followed
// by a blank leaves two after "cliente".
TEST(PistaComando, WordsAsTheyAreOrEndingInABlank)
{
    const QStringList ficha = palabras_registro("Clientes", "cliente ", true);
    const QStringList documento = palabras_registro("Cabecera Pedidos de Clientes", "Pedido de Clientes", true);
    struct Caso {
        const char *patron;
        // A reference, so the lists above have to outlive the table of cases.
        const QStringList &palabras;
        const char *pista;
    };
    const Caso casos[] = {
        {"Guarda los datos {2}{1 }actual en disco.", ficha, "Guarda los datos del cliente actual en disco."},
        {"Guarda los datos {2}{1 }actual en disco.", documento, "Guarda los datos del Pedido de Clientes actual en disco."},
        {"Muestra los datos {2}siguiente {1}", ficha, "Muestra los datos del siguiente cliente "},
        {"Muestra los datos {2}siguiente {1}", documento, "Muestra los datos del siguiente Pedido de Clientes"},
        {"Guarda los datos {2}{1} actual con otro número.", ficha, "Guarda los datos del cliente  actual con otro número."},
        {"Buscar.", ficha, "Buscar."},
        {"{12}{1", ficha, "{1"},   // a word past the list is empty; an open brace stays
    };
    for (const Caso &c : casos)
        EXPECT_EQ(pista_comando(c.patron, c.palabras).toStdString(), c.pista) << c.patron;
    // A row may have no hint at all, like "quitado" in the toolbar test, so a null pattern has to
    // give an empty text.
    EXPECT_TRUE(pista_comando(nullptr, ficha).isEmpty());
}

namespace {

// A window with just enough to be driven by command rows: its counters show which member a button
// or key has run.
struct VentanaPrueba : QWidget {
    int guardados = 0, salidas = 0;
    void guardar() { ++guardados; }
    void salir() { ++salidas; }
};

} // namespace

TEST(BarraComandos, ButtonsSeparatorsKeysAndHintsFromTheRows)
{
    VentanaPrueba v;
    // The first number is the position on the bar, and gaps in it turn into separators. With 1, 4
    // and 7 unused, one separator comes before guardar, one before the orders and one before
    // salir.
    const std::vector<Comando<VentanaPrueba>> c = {
        {2, "guardar", "document-save", "Gu", "Guardar (Ctrl+G)", "Guarda {2}{1 }actual.", Qt::Key_G, false, &VentanaPrueba::guardar,
         Qt::Key_F9, "F9"},
        {3, "quitado", "edit-copy", "Qu", "Quitado (Ctrl+Q)", nullptr, Qt::Key_Q, false, &VentanaPrueba::guardar},
        {5, "orden codigo", "view-sort-ascending", "12", "Orden por código (Ctrl+O)", "Orden por código.", Qt::Key_O, false, nullptr},
        {6, "orden nombre", "view-sort-descending", "Az", "Orden por nombre (Ctrl+R)", "Orden por nombre.", Qt::Key_R, false, nullptr},
        {8, "salir", "application-exit", "Sa", "Salir (Ctrl+S)", "Cierra.", Qt::Key_S, true, &VentanaPrueba::salir, 0, nullptr,
         "Fuera"},
    };
    FormaBarra forma;
    // Left out by name, the row yields neither a button nor a key: Ctrl+Q is missing from the
    // expected keys below.
    forma.sin_comandos = {"quitado"};
    forma.teclas_funcion = true;
    // These buttons act as a choice that starts with the first one checked.
    forma.ordenes = {"orden codigo", "orden nombre"};
    const std::vector<FilaComando> filas = filas_comandos(&v, c, palabras_registro("Clientes", "cliente ", true));
    QToolBar *barra = barra_comandos(&v, filas, forma);
    QStringList vistos;
    for (QAction *a : barra->actions())
        vistos << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    // The left-out row leaves one separator where two positions are missing.
    EXPECT_EQ(vistos, QStringList({"|", "guardar", "|", "orden codigo", "orden nombre", "|", "salir"}));
    QAction *guardar = boton_comando(barra, "guardar");
    EXPECT_EQ(guardar->text(), "Guardar");
    // With function keys on, F9 is put ahead of the key already in the row's text. The button's
    // caption is that same text without the brackets, unless the row brings its own, as salir does
    // with "Fuera".
    EXPECT_EQ(guardar->toolTip(), "Guardar (F9, Ctrl+G)");
    EXPECT_EQ(guardar->property("pista").toString(), "Guarda del cliente actual.");
    // The hint is kept in the "pista" property; it becomes a status tip only when the form asks
    // for it, as the next test does.
    EXPECT_TRUE(guardar->statusTip().isEmpty());
    EXPECT_EQ(boton_comando(barra, "salir")->text(), "Fuera");
    EXPECT_TRUE(boton_comando(barra, "orden codigo")->isChecked());
    EXPECT_FALSE(boton_comando(barra, "orden nombre")->isChecked());
    EXPECT_EQ(boton_comando(barra, "quitado"), nullptr);
    guardar->trigger();
    EXPECT_EQ(v.guardados, 1);

    const std::vector<TecladoVentana::Atajo> atajos = atajos_comandos(filas, forma);
    std::vector<QKeyCombination> teclas;
    for (const auto &a : atajos)
        teclas.push_back(a.tecla);
    // Control keys come first in row order, then the function keys. The true in the row of salir
    // adds Shift, and the two orders have no member to run and so give no key.
    const std::vector<QKeyCombination> esperadas = {QKeyCombination(Qt::ControlModifier, Qt::Key_G),
                                                    QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S),
                                                    QKeyCombination(Qt::NoModifier, Qt::Key_F9)};
    EXPECT_EQ(teclas, esperadas);
    // Index 1 is Ctrl+Shift+S in the list above, which must run salir on this window.
    atajos[1].accion();
    EXPECT_EQ(v.salidas, 1);
}

// The other way to bind keys: the shortcut sits on the button's action instead of in a separate
// list.
TEST(BarraComandos, KeysAsTheButtonsShortcutsAndHintsAsStatusTips)
{
    VentanaPrueba v;
    const std::vector<Comando<VentanaPrueba>> c = {
        {1, "guardar", "document-save", "guardar", "Guardar (Ctrl+G)", "Guarda.", Qt::Key_G, false, &VentanaPrueba::guardar},
        {2, "ayuda", "help-contents", "ayuda", "Ayuda (F1)", "Ayuda.", 0, false, nullptr},
    };
    FormaBarra forma;
    forma.atajos_en_botones = true;
    forma.pista_de_estado = true;
    // An empty word list is enough here because neither hint has a placeholder.
    QToolBar *barra = barra_comandos(&v, filas_comandos(&v, c, {}), forma);
    QAction *guardar = boton_comando(barra, "guardar");
    EXPECT_EQ(guardar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(guardar->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    EXPECT_EQ(guardar->statusTip(), "Guarda.");
    // With this shortcut context a key works only within the widgets that hold the action, so the
    // window must hold it too for the key to work outside the toolbar.
    EXPECT_TRUE(v.actions().contains(guardar));
    // The F1 in the text is only a label; the shortcut comes from the key field, which is 0 here.
    EXPECT_TRUE(boton_comando(barra, "ayuda")->shortcut().isEmpty());
}
