// Code validation with quick add, opening windows by name, and the window, list and keyboard helpers.
#include "empresa_servicios.h"

#include "platform/settings/settings.h"
#include "services/ventanas/abrir.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/busquedas.h"
#include "services/globales.h"
#include "services/ventanas/validacion.h"
#include "services/ventanas/teclado_ventana.h"
#include "services/ventanas/ventanas.h"
#include "schema/tipos_documento.h"
#include "support/ventana_prueba.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace servicios;

namespace {

// A master window as the registry creates it.
class VentanaMaestra : public Ventana {
public:
    // Counts constructions and never goes down when a window closes, so a test can tell that no
    // window was opened at all. It is static and outlives a test, hence the reset in SetUp.
    static inline int creadas = 0;
    VentanaMaestra() { ++creadas; }
};

// A calling window whose field 3 points into a master table.
class VentanaLlamante : public Ventana, public AltaPendiente {
public:
    // Index 3 is the number that valida_codigo later leaves in CreandoAlta when a quick add starts
    // from this field. Both widgets are children of the window and are destroyed with it.
    VentanaLlamante()
    {
        codigo = new QLineEdit(this);
        nombre = new QLabel(this);
        pon_indice_campo(codigo, 3);
    }
    QLineEdit *codigo;
    QLabel *nombre;
};

// Gives each test a main window with an MDI area, four registered windows and a few rows, so that
// opening by name and code lookups run against known data.
class Ventanas : public EmpresaServicios {
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the window parts live entirely inside
        // the base's set-up.
        EmpresaServicios::SetUp();
        principal = std::make_unique<QMainWindow>();
        area = new QMdiArea(principal.get());
        principal->setCentralWidget(area);
        establece_area_mdi(area);
        G.VentanaPrincipal = principal.get();
        // The factory runs when the window is opened, not at registration. The first list of the
        // last argument names the master tables the window maintains, the second the document
        // types it shows; ventana_maestra searches the one and formulario_documento the other.
        registra_ventana(QStringLiteral("frmClientes"), [] { return new VentanaMaestra; }, {{QStringLiteral("Clientes")}, {}});
        registra_ventana(QStringLiteral("frmMaquinas"), [] { return new VentanaMaestra; }, {{QStringLiteral("Maquinas")}, {}});
        registra_ventana(QStringLiteral("frmFormasPago"), [] { return new VentanaMaestra; },
                         {{QStringLiteral("Formas de Pago")}, {}});
        registra_ventana(QStringLiteral("frmDocVentas"), [] { return new VentanaMaestra; },
                         {{}, {QStringLiteral("Presupuestos de Venta"), QStringLiteral("Albaranes de Venta")}});
        VentanaMaestra::creadas = 0;
        // These rows are the codes that exist: client 12, machine type 3 and machine M1, which
        // refers to type 3. Codes such as 77 or type 5 are used in the tests because they are
        // missing here.
        inserta(QStringLiteral("Clientes"), {{"Codigo", 12}, {"Razon Social", QStringLiteral("Talleres Ruiz")}});
        inserta(QStringLiteral("Tipos de Maquinas"), {{"Codigo", 3}, {"Nombre", QStringLiteral("Caldera")}});
        inserta(QStringLiteral("Maquinas"), {{"Codigo", QStringLiteral("M1")}, {"Tipo Maquina", 3}, {"Marca", QStringLiteral("Roca")}, {"Modelo", QStringLiteral("P30")}});
    }
    void TearDown() override
    {
        // The area is a child of the main window and dies with it, so the services must let go of
        // it before principal is reset.
        establece_area_mdi(nullptr);
        principal.reset();
        EmpresaServicios::TearDown();
    }
    // Returns the newest subwindow's content, because subWindowList uses creation order by
    // default. The result is null when nothing is open or when the content is not a
    // VentanaMaestra, so check it before use where opening may have failed.
    VentanaMaestra *ultima_ventana()
    {
        const auto subs = area->subWindowList();
        return subs.isEmpty() ? nullptr : dynamic_cast<VentanaMaestra *>(subs.last()->widget());
    }
    std::unique_ptr<QMainWindow> principal;
    QMdiArea *area = nullptr;
};

} // namespace

TEST_F(Ventanas, ValidaCodigoShowsTheName)
{
    VentanaLlamante w;
    // Old text is put in first, so the empty result below proves that the label was cleared and
    // not merely left untouched.
    w.nombre->setText(QStringLiteral("viejo"));
    valida_codigo(w.codigo, w.nombre, QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
    EXPECT_EQ(w.nombre->text(), "");   // an empty code clears the name and asks nothing
    w.codigo->setText(QStringLiteral("12"));
    valida_codigo(w.codigo, w.nombre, QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
    EXPECT_EQ(w.nombre->text(), "Talleres Ruiz");
    w.codigo->setText(QStringLiteral("M1"));
    valida_codigo(w.codigo, w.nombre, QStringLiteral("Maquinas"), QStringLiteral("Marca"));
    // For Maquinas the text is put together from several fields, although only Marca is asked for:
    // Tipo Maquina 3 gives "Caldera", followed by Marca "Roca" and Modelo "P30".
    EXPECT_EQ(w.nombre->text(), "Caldera Roca P30");
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    EXPECT_EQ(w.CreandoAlta, 0);
}

TEST_F(Ventanas, ACodeThatDoesNotExistOffersQuickAdd)
{
    VentanaLlamante w;
    w.codigo->setText(QStringLiteral("77"));
    // The answer has to be set before the call, since valida_codigo puts the question and acts on
    // the reply before it returns.
    mensajes_prueba::responde(No);
    valida_codigo(w.codigo, w.nombre, QStringLiteral("Formas de Pago"), QStringLiteral("Nombre"));
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    const auto caja = mensajes_prueba::ultima();
    EXPECT_EQ(caja.titulo, "Formas de Pago");
    EXPECT_EQ(caja.texto, "El código 77 no existe.\n¿Desea darlo de alta?");
    EXPECT_EQ(caja.botones, Botones::SiNo);
    EXPECT_EQ(caja.icono, Icono::Pregunta);
    // Declining still marks the code as missing, but opens no window and leaves CreandoAlta at 0,
    // so the caller is not waiting for anything.
    EXPECT_EQ(w.nombre->text(), MarcaNoExiste);
    EXPECT_EQ(VentanaMaestra::creadas, 0);
    EXPECT_EQ(w.CreandoAlta, 0);

    mensajes_prueba::responde(Si);
    valida_codigo(w.codigo, w.nombre, QStringLiteral("Formas de Pago"), QStringLiteral("Nombre"));
    // Accepting stores the field's index, 3 from the constructor, which records which field the
    // quick add was started for.
    EXPECT_EQ(w.CreandoAlta, 3);
    ASSERT_NE(ultima_ventana(), nullptr);
    // The new window receives the code as the text that was typed, while the caller keeps both its
    // code and the missing mark until the record exists.
    EXPECT_EQ(ultima_ventana()->AltaRapida, "77");
    EXPECT_EQ(w.nombre->text(), MarcaNoExiste);
    EXPECT_EQ(w.codigo->text(), "77");   // never changed
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Ventanas, QuickAddIsNotOfferedWhereItCannotReturn)
{
    // A window without CreandoAlta (a modal dialog, an invoicing run) only shows the mark.
    QWidget sin_alta;
    auto *codigo = new QLineEdit(QStringLiteral("77"), &sin_alta);
    auto *nombre = new QLabel(&sin_alta);
    // The field has an index and Clientes has a registered window, so the only thing absent is the
    // AltaPendiente base. That isolates it as the reason why no question is asked.
    pon_indice_campo(codigo, 1);
    valida_codigo(codigo, nombre, QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
    EXPECT_EQ(nombre->text(), MarcaNoExiste);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());

    // A code of the wrong type is reported; the name stays empty.
    VentanaLlamante w;
    // Clientes has numeric codes, so "abc" fails as a type mismatch and not as a missing code: the
    // label gets no mark and no quick add is offered.
    w.codigo->setText(QStringLiteral("abc"));
    valida_codigo(w.codigo, w.nombre, QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
    EXPECT_EQ(w.nombre->text(), "");
    EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith(QStringLiteral("Se ha producido el error nº 13.")));
}

TEST_F(Ventanas, AbreFormulario)
{
    // "[Ninguno]" stands for no document: the call returns without creating a window, even though
    // the form name is registered.
    abre_formulario(QStringLiteral("frmDocVentas"), QStringLiteral("1500001"), QStringLiteral("[Ninguno]"));
    EXPECT_EQ(VentanaMaestra::creadas, 0);

    abre_formulario(QStringLiteral("frmDocVentas"), QStringLiteral("1500001"), QStringLiteral("Albaranes de Venta"));
    abre_formulario(QStringLiteral("frmDocVentas"), QStringLiteral("1500001"), QStringLiteral("Albaranes de Venta"));
    EXPECT_EQ(area->subWindowList().size(), 2);   // the same document twice: two windows
    EXPECT_EQ(ultima_ventana()->CodigoBusqueda, "1500001");
    // Compares addresses: the window must point at the registry's own entry for the type, not at a
    // copy with equal contents.
    EXPECT_EQ(ultima_ventana()->NombreDocumento, &schema::tipo_documento(schema::Tipo::AlbaranesVenta));

    abre_formulario(QStringLiteral("frmClientes"), QStringLiteral("12"), QString());
    EXPECT_EQ(ultima_ventana()->CodigoBusqueda, "12");
    // An empty type is valid for a master window and leaves the document pointer null, so code
    // using NombreDocumento has to allow for that.
    EXPECT_EQ(ultima_ventana()->NombreDocumento, nullptr);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // No window is registered for this type, so formulario_documento yields an empty name.
    // abre_formulario then reports an error instead of failing silently, and the count stays at 3:
    // two delivery notes and one client.
    abre_formulario(formulario_documento(QStringLiteral("Partes de Trabajo")), QStringLiteral("1"),
                    QStringLiteral("Partes de Trabajo"));
    EXPECT_EQ(area->subWindowList().size(), 3);
    EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith(QStringLiteral("Se ha producido el error nº")));
    // The wait cursor must be gone on the error path too; a leftover override cursor would stay
    // over the whole application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A row's type that is no type opens no window and says so.
    mensajes_prueba::limpia();
    abre_formulario(QStringLiteral("frmDocVentas"), QStringLiteral("1500001"), QStringLiteral("Albaranes de Vent"));
    EXPECT_EQ(area->subWindowList().size(), 3);
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_TRUE(mensajes_prueba::ultima().texto.contains(QStringLiteral("Tipo de documento desconocido: «Albaranes de Vent».")))
        << mensajes_prueba::ultima().texto.toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(FormularioDocumento, WindowPerDocumentTypeAndTableFromTheRegistry)
{
    // One window registered in both roles: it maintains the table Familias and shows two document
    // types, so both lookups below must lead to the same name.
    registra_ventana(QStringLiteral("frmPruebaFacturas"), [] { return new VentanaMaestra; },
                     {{QStringLiteral("Familias")}, {QStringLiteral("Facturas de Venta"), QStringLiteral("Notas de Venta")}});
    // Each pair is a document type and the window name expected for it. The match is exact,
    // including case: "facturas de venta" finds nothing although "Facturas de Venta" does. An
    // empty name means that there is no window.
    const std::pair<const char *, const char *> casos[] = {
        {"Facturas de Venta", "frmPruebaFacturas"}, {"Notas de Venta", "frmPruebaFacturas"},
        {"Partes de Trabajo", ""},                  {"[Ninguno]", ""},
        {"facturas de venta", ""},
        // Known types whose window is not registered open nothing.
        {"Pagos a Empleados", ""},
    };
    for (const auto &[tipo, ventana] : casos)
        EXPECT_EQ(formulario_documento(QString::fromUtf8(tipo)), QLatin1String(ventana)) << tipo;
    EXPECT_EQ(ventana_maestra(QStringLiteral("Familias")), "frmPruebaFacturas");
    EXPECT_EQ(ventana_maestra(QStringLiteral("Bancos")), "");
    EXPECT_EQ(ventana_maestra(QStringLiteral("Representantes")), "");
}

TEST_F(Ventanas, QuickAddIsOfferedOnlyForARegisteredWindow)
{
    // No window maintains "Tipos de Maquinas" here: the code is marked, nothing is asked, no error.
    VentanaLlamante w;
    // The table holds only type 3, so 5 is missing, and the caller does have AltaPendiente. What
    // prevents the question is the lack of a window for the table.
    w.codigo->setText(QStringLiteral("5"));
    valida_codigo(w.codigo, w.nombre, QStringLiteral("Tipos de Maquinas"), QStringLiteral("Nombre"));
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty()) << mensajes_prueba::ultima().texto.toStdString();
    EXPECT_EQ(w.nombre->text(), MarcaNoExiste);
    EXPECT_EQ(w.CreandoAlta, 0);
}

TEST(AyudasVentana, KeyFilters)
{
    // Without this setting the decimal separator is the comma, which the first group of checks
    // relies on.
    settings::remove(QStringLiteral("OpcionesTPV"), QStringLiteral("NoConfiguracionRegional"));
    QLineEdit campo(QStringLiteral("1,5"));
    campo.show();
    // filtra_decimal takes no field argument and judges the key by the text of the focused field,
    // so the window must be active and the field focused before any check.
    ASSERT_TRUE(prueba::activa_ventana(&campo));
    campo.setFocus();
    // Pairs of key code and what is left of it, where 0 means that the key is swallowed. Control
    // keys such as 8 (backspace) and 13 (Enter) must pass, or the field could not be edited or
    // left.
    const std::pair<int, int> decimales[] = {
        {'.', 0},  // "." becomes "," and the field already has one
        {',', 0}, {'a', 0}, {'/', 0}, {'+', 0}, {' ', 0}, {8, 8}, {'7', '7'}, {'-', '-'}, {13, 13},
    };
    for (const auto &[tecla, queda] : decimales)
        EXPECT_EQ(filtra_decimal(tecla, true), queda) << tecla;
    // The second argument says whether a minus sign is accepted; the same key passed above with
    // true.
    EXPECT_EQ(filtra_decimal('-', false), 0);
    campo.clear();
    EXPECT_EQ(filtra_decimal('.', true), ',');
    // With the setting at "Si" the point is kept as typed instead of becoming a comma, and it
    // passes even though "1.5" already contains one.
    settings::write(QStringLiteral("OpcionesTPV"), QStringLiteral("NoConfiguracionRegional"), QStringLiteral("Si"));
    campo.setText(QStringLiteral("1.5"));
    EXPECT_EQ(filtra_decimal('.', true), '.');
    // Removed again because the typing checks below expect the comma, and a stored setting would
    // outlast this test.
    settings::remove(QStringLiteral("OpcionesTPV"), QStringLiteral("NoConfiguracionRegional"));

    const std::pair<int, int> enteros[] = {{'-', 0}, {',', 0}, {'.', 0}, {'7', '7'}, {13, 13}, {'a', 0}};
    for (const auto &[tecla, queda] : enteros)
        EXPECT_EQ(filtra_entero(tecla), queda) << tecla;

    // Installed on a field: typed "." arrives as ",", letters never arrive; a separator the field
    // cannot take is said once and the field given back selected, so nothing typed on is kept unseen.
    // One typed after a comma that groups three digits makes that comma the thousands point.
    namespace m = servicios::mensajes_prueba;
    m::activa();
    m::limpia();
    campo.clear();
    solo_decimales(&campo);
    // Key by key: "1" stays, "." arrives as ",", "5" stays, "a" is dropped and "2" stays, which
    // gives "1,52".
    QTest::keyClicks(&campo, QStringLiteral("1.5a2"));
    EXPECT_EQ(campo.text(), "1,52");
    EXPECT_TRUE(m::registro().isEmpty());
    // Only two digits follow the comma in "1,52", so it cannot be a thousands separator and the
    // new one is refused with a message.
    QTest::keyClicks(&campo, QStringLiteral("."));
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_EQ(m::ultima().texto, TextoSeparadorRechazado);
    EXPECT_EQ(campo.selectedText(), "1,52");
    // The selection is typed over: a comma first is the decimal comma of what is typed.
    QTest::keyClicks(&campo, QStringLiteral(",5"));
    EXPECT_EQ(campo.text(), ",5");
    const std::pair<const char *, const char *> tecleados[] = {
        {"150.000,01", "150.000,01"}, {"1.000.000.01", "1.000.000,01"}, {"-2.500.5", "-2.500,5"}, {"12.5", "12,5"}};
    for (const auto &[teclas, queda] : tecleados) {
        campo.clear();
        QTest::keyClicks(&campo, QString::fromUtf8(teclas));
        EXPECT_EQ(campo.text(), QString::fromUtf8(queda)) << teclas;
    }
    // Still the single message from "1,52": none of the sequences typed since then had a separator
    // refused.
    EXPECT_EQ(m::registro().size(), 1);
    m::limpia();
    m::activa(false);
}

TEST(AyudasVentana, Grammar)
{
    // Expected results for one text: singular, singular_frase and es_masculino. An empty frase is
    // what singular_frase gives for a text of a single word.
    struct Caso { const char *texto, *singular, *frase; bool masculino; };
    // singular works on the end of the whole text: "es" loses two letters and other endings one,
    // so "Clientes" gives "Client" and "Formas de Pago" gives "Formas de Pag". singular_frase
    // shortens the first word instead, "Formas" to "Forma", and keeps the rest. The texts that
    // count as feminine here are those whose very end is "as", which "Formas de Pago" does not
    // have.
    const Caso casos[] = {
        {"Albaranes de Venta", "Albaranes de Vent", "Albaran de Venta", true},
        {"Pedidos de Clientes", "Pedidos de Client", "Pedido de Clientes", true},
        {"Tickets de Venta", "Tickets de Vent", "Ticket de Venta", true},
        {"Facturas", "Factura", "", false},
        {"Clientes", "Client", "", true},
        {"Partes", "Part", "", true},
        {"Ingresos", "Ingreso", "", true},
        {"Familias", "Familia", "", false},
        {"Zonas", "Zona", "", false},
        {"Formas de Pago", "Formas de Pag", "Forma de Pago", true},
    };
    for (const Caso &c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(singular(t), QString::fromUtf8(c.singular)) << c.texto;
        EXPECT_EQ(singular_frase(t), QString::fromUtf8(c.frase)) << c.texto;
        EXPECT_EQ(es_masculino(t), c.masculino) << c.texto;
    }
}

TEST(AyudasVentana, SortedListColumns)
{
    QTreeWidget lista;
    lista.setColumnCount(3);
    for (const char *t : {"b", "A", "c"}) {
        auto *fila = new FilaLista(&lista);
        fila->setText(0, QString::fromUtf8(t));
        fila->setText(2, QString::fromUtf8(t));
    }
    // The first sort on a column is ascending and sets its header image to 1; repeating it on the
    // same column reverses the order and sets 2. Another column starts again at ascending, and the
    // previous one loses its image.
    ordena_lista(&lista, 2);
    EXPECT_EQ(imagen_columna(&lista, 2), 1);
    EXPECT_EQ(lista.topLevelItem(0)->text(2), "A");   // text order without case
    ordena_lista(&lista, 2);
    EXPECT_EQ(imagen_columna(&lista, 2), 2);
    EXPECT_EQ(lista.topLevelItem(0)->text(2), "c");
    ordena_lista(&lista, 0);
    EXPECT_EQ(imagen_columna(&lista, 0), 1);
    EXPECT_EQ(imagen_columna(&lista, 2), 0);
    EXPECT_EQ(lista.topLevelItem(0)->text(0), "A");
}

TEST(AyudasVentana, ToolbarGroupsAndButtonUnderThePointer)
{
    QToolBar barra;
    QStringList claves = {"añadir", "guardar", "cancelar", "salir"};
    for (const QString &c : claves)
        barra.addAction(c)->setObjectName(c);
    // The bar now holds five actions: añadir, the separator, guardar, cancelar and salir. Indices
    // into actions() therefore count the separator.
    barra.insertSeparator(barra.actions().at(1));
    // The geometry read below comes from the bar's layout, so the bar has to be shown first.
    barra.show();
    activa_botones(&barra, 2, false);
    activa_botones(&barra, 3, false);
    EXPECT_TRUE(barra.actions().at(0)->isEnabled());
    EXPECT_FALSE(barra.actions().at(2)->isEnabled());   // "guardar", after the separator
    EXPECT_FALSE(barra.actions().at(3)->isEnabled());
    EXPECT_TRUE(barra.actions().at(4)->isEnabled());

    const QRect primero = barra.widgetForAction(barra.actions().at(0))->geometry();
    const QRect segundo = barra.widgetForAction(barra.actions().at(1))->geometry();
    // The result counts from 1, and 0 means no button. A button covers the positions after its
    // left edge up to left plus width: with left 10 and width 30 it would answer for 11 to 40, but
    // not for 10.
    EXPECT_EQ(boton_en_posicion(&barra, primero.left()), 0);          // the left edge is not the button's
    EXPECT_EQ(boton_en_posicion(&barra, primero.left() + 1), 1);
    EXPECT_EQ(boton_en_posicion(&barra, primero.left() + primero.width()), 1);   // the right edge is
    EXPECT_EQ(boton_en_posicion(&barra, segundo.left() + 1), 2);      // separators count
    EXPECT_EQ(boton_en_posicion(&barra, 100000), 0);
}

TEST(AyudasVentana, RequiredFieldAndFocusMoves)
{
    mensajes_prueba::activa();
    mensajes_prueba::limpia();
    QWidget w;
    auto *a = new QLineEdit(QStringLiteral(" "), &w);
    auto *b = new QLineEdit(&w);
    auto *etiqueta = new QLabel(QStringLiteral("Nombre:"), &w);
    w.show();
    ASSERT_TRUE(prueba::activa_ventana(&w));
    EXPECT_FALSE(campo_obligatorio(a, etiqueta, QStringLiteral("Clientes")));   // a blank counts
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    // True means that the field is empty and the caller should stop. The call has by then shown
    // the message, built from the label's text with the third argument as title, and moved the
    // focus to the field.
    EXPECT_TRUE(campo_obligatorio(b, etiqueta, QStringLiteral("Clientes")));
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Nombre:. Campo a rellenar obligatorio.");
    EXPECT_EQ(mensajes_prueba::ultima().titulo, "Clientes");
    EXPECT_TRUE(b->hasFocus());

    // Esc moves the focus to the previous field and Enter to the next; any other key, such as 'x'
    // below, leaves it where it is.
    tecla_tabulador(TeclaEsc);
    EXPECT_TRUE(a->hasFocus());
    tecla_tabulador(TeclaEnter);
    EXPECT_TRUE(b->hasFocus());
    tecla_tabulador('x');
    EXPECT_TRUE(b->hasFocus());
    mensajes_prueba::limpia();
}

TEST(AyudasVentana, CentresOnTheMainWindow)
{
    QMainWindow principal;
    auto *centro = new QWidget(&principal);
    principal.setCentralWidget(centro);
    principal.resize(400, 300);
    principal.show();
    // centra_formulario takes no reference window, so it finds the main window through this
    // global.
    G.VentanaPrincipal = &principal;
    QWidget grande;
    grande.resize(1000, 100);
    centra_formulario(&grande, true);
    const QPoint origen = centro->mapToGlobal(QPoint(0, 0));
    EXPECT_LT(grande.x(), origen.x());   // wider than the main window: the left edge goes negative of it
    // Centring is half the difference of the widths and is not limited at the edge. With a 400
    // wide centre and an unframed 1000 wide window that is (400 - 1000) / 2 = -300.
    EXPECT_EQ(grande.x() - origen.x(), (centro->width() - grande.frameGeometry().width()) / 2);
    const QPoint antes = grande.pos();
    centra_formulario(&grande, false);
    EXPECT_EQ(grande.pos(), antes);
    // principal is a local variable, so the global must be cleared before it is destroyed, or
    // later tests would find a dangling pointer.
    G.VentanaPrincipal = nullptr;
}

TEST(AyudasVentana, MessagePanel)
{
    QLabel panel(QStringLiteral("pista"));
    // The panel is shared state: the functions that clear, write and read the message take no
    // label and work on the one set here.
    establece_panel_mensaje(&panel);
    limpia_mensaje();
    EXPECT_EQ(panel.text(), "");
    escribe_mensaje(QStringLiteral("otra"));
    EXPECT_EQ(texto_mensaje(), "otra");
    // The label lives on this test's stack, so it is unregistered before it goes out of scope.
    establece_panel_mensaje(nullptr);
}

TEST(TecladoVentana, EnterEscCtrlTableAndAltLettersOfTheWindow)
{
    QMainWindow principal;
    int menu_salir = 0, guardados = 0, pulsado = 0;
    // The menu title and the push button below share the mnemonic Alt+P, and this action shares
    // Ctrl+S with the window's own shortcut. Both clashes are deliberate: TecladoVentana has to
    // win each of them for the inner window.
    QAction *salir = principal.menuBar()->addMenu(QStringLiteral("&Pulsar"))->addAction(QStringLiteral("Salir"));
    salir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    principal.addAction(salir);
    QObject::connect(salir, &QAction::triggered, [&] { ++menu_salir; });
    auto *ventana = new QWidget;
    principal.setCentralWidget(ventana);
    auto *a = new QLineEdit(ventana);
    auto *b = new QLineEdit(ventana);
    auto *casilla = new QCheckBox(QStringLiteral("Casilla"), ventana);
    auto *boton = new QPushButton(QStringLiteral("&Pulsar"), ventana);
    QObject::connect(boton, &QPushButton::clicked, [&] { ++pulsado; });
    // The explicit chain a, b, casilla, boton is what Enter follows forwards and Esc backwards in
    // the checks below.
    QWidget::setTabOrder(a, b);
    QWidget::setTabOrder(b, casilla);
    QWidget::setTabOrder(casilla, boton);
    auto *teclado = new TecladoVentana(ventana);
    teclado->pon_atajos({{QKeyCombination(Qt::ControlModifier, Qt::Key_S), [&] { ++guardados; }}});
    principal.show();
    // Focus changes and shortcuts need an active window, so the test stops here if activation
    // fails.
    ASSERT_TRUE(prueba::activa_ventana(&principal));
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_TRUE(casilla->hasFocus());   // a check box passes Enter on
    QTest::keyClick(casilla, Qt::Key_Escape);
    EXPECT_TRUE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_S, Qt::ControlModifier);
    // The handler given to pon_atajos ran once and the menu action did not run, so the key was
    // taken before the main window's shortcut could fire.
    EXPECT_EQ(guardados, 1);
    EXPECT_EQ(menu_salir, 0);
    QTest::keyClick(b, Qt::Key_P, Qt::AltModifier);   // the window's "&Pulsar", not the menu's
    EXPECT_EQ(pulsado, 1);
    // Alt with the letter acts like a click that also moves the focus, so the field being edited
    // loses it before the user goes on.
    EXPECT_TRUE(boton->hasFocus());
}
