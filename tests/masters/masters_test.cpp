/*
 * Drives the master cards through real key presses and mouse moves, then checks both what the
 * window shows and what the company's tables hold. Tests on Maestros create the few records they
 * need, while those on Actividad start from a fixed set of documents whose totals can be worked
 * out by hand. Message boxes and password prompts are answered by replies prepared beforehand, so
 * a reply has to be set before the key that brings up its question. The activity tabs load on F5,
 * not when they are shown, and their figures are checked against the functions behind them and the
 * text in their lists. Windows opened by a test are left to the fixture, which deletes them before
 * closing the company.
 */
#include "maestros_fixture.h"
#include "masters/ventanas/actividad_cajas.h"
#include "masters/anotaciones.h"
#include "masters/codigos.h"
#include "masters/frmAnotaciones.h"
#include "masters/frmClientes.h"
#include "masters/frmTiposImpuestos.h"
#include "masters/ventanas/pestanas.h"
#include "calculations/otra_empresa.h"
#include "platform/db/database.h"
#include "platform/db/db_internal.h"
#include "platform/settings/settings.h"
#include "schema/schema.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "shell/accesos.h"
#include "services/frmContrasena.h"
#include "support/ventana_prueba.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolBar>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using namespace maestros;
using namespace servicios;
using namespace shell;

// The names are chosen so that the two orders differ: by code Zeta, Alfa, Beta; by name Alfa (2),
// Beta (3), Zeta (1).
TEST_F(Maestros, OpensOnLastAndBrowsesByCodeAndName)
{
    cliente(1, QStringLiteral("Zeta"));
    cliente(2, QStringLiteral("Alfa"));
    cliente(3, QStringLiteral("Beta"));
    auto *v = abre<frmClientes>();
    // The card opens on the highest code, not on the first record, and the code box is locked
    // while a stored record is shown.
    EXPECT_EQ(v->texto(0), QStringLiteral("3"));
    EXPECT_FALSE(v->bdCampo(0)->isEnabled());
    EXPECT_FALSE(v->boton(QStringLiteral("guardar"))->isEnabled());
    ctrl(v->bdCampo(1), Qt::Key_Left);
    EXPECT_EQ(v->texto(1), QStringLiteral("Alfa"));
    // With Shift the arrow jumps to the end of the file instead of moving one record.
    ctrl(v->bdCampo(1), Qt::Key_Left, Qt::ShiftModifier);
    ctrl(v->bdCampo(1), Qt::Key_Left);   // on the first: shown again
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    ctrl(v->bdCampo(1), Qt::Key_R);      // name order: the first by name
    EXPECT_EQ(v->texto(1), QStringLiteral("Alfa"));
    ctrl(v->bdCampo(1), Qt::Key_Right);
    EXPECT_EQ(v->texto(1), QStringLiteral("Beta"));
    // This jump is what tells the orders apart: the step from Alfa gives Beta in both, but the
    // last record is Beta by code and Zeta by name.
    ctrl(v->bdCampo(1), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(v->texto(1), QStringLiteral("Zeta"));
    // The hints are compared whole, including the blank some of them end with.
    EXPECT_EQ(v->pista_boton(3), QStringLiteral("Cancela el proceso de añadir o modificar un cliente "));
    EXPECT_EQ(v->pista_boton(10), QStringLiteral("Muestra los datos del siguiente cliente "));
    EXPECT_TRUE(m::registro().isEmpty());
}

TEST_F(Maestros, AddsWithDefaultsAndRefusesEmptyOrExistingCode)
{
    cliente(1, QStringLiteral("Alfa"));
    auto *v = abre<frmClientes>();
    ctrl(v->bdCampo(1), Qt::Key_D);
    EXPECT_TRUE(v->Añadiendo);
    // The proposed code is the highest stored one plus one.
    EXPECT_EQ(v->texto(0), QStringLiteral("2"));
    EXPECT_EQ(v->texto(42), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    ctrl(v->bdCampo(0), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Razón Social:. Campo a rellenar obligatorio."));
    // Name and code are now both empty and the message is about the code, so the code is checked
    // before the name.
    caja(v, 0)->clear();
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Código:. Campo a rellenar obligatorio."));
    // Enter walks from the code to the name; typing a stored code there shows that customer.
    caja(v, 0)->setFocus();
    QTest::keyClicks(caja(v, 0), QStringLiteral("7"));
    QTest::keyClick(caja(v, 0), Qt::Key_Return);
    EXPECT_TRUE(v->bdCampo(1)->hasFocus());
    QTest::keyClicks(caja(v, 1), QStringLiteral("Gamma"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_FALSE(v->Añadiendo);
    EXPECT_EQ(campo("Clientes", "Razon Social", 7).toString(), QStringLiteral("Gamma"));
    EXPECT_EQ(campo("Clientes", "Tarifa", 7).toInt(), 1);
    EXPECT_EQ(campo("Clientes", "Copias", 7).toInt(), 1);
    EXPECT_EQ(campo("Clientes", "Impuestos", 7).toString(), QStringLiteral("I"));
    EXPECT_EQ(campo("Clientes", "Portes", 7).toString(), QStringLiteral("D"));
    EXPECT_EQ(campo("Clientes", "Antiguedad", 7).toDate(), QDate::currentDate());
    // The signing date was not filled in, and it is stored as 30 December 1899, the day zero of
    // OLE Automation dates, instead of null.
    EXPECT_EQ(campo("Clientes", "FechaFirma", 7).toDate(), QDate(1899, 12, 30));
    EXPECT_EQ(v->texto(4), QString());   // an empty postal code stays empty
    // An existing code on save proposes the next free one.
    ctrl(v->bdCampo(1), Qt::Key_D);
    // No Enter is pressed in the code box, so the duplicate is met by the save and not on the way
    // to the name.
    caja(v, 0)->setText(QStringLiteral("1"));
    QTest::keyClicks(caja(v, 1), QStringLiteral("Otro"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Este código ya existe."));
    // Codes 1 and 7 are stored, and the proposal is 8: it follows the highest code and does not
    // fill the gap from 2 to 6.
    EXPECT_EQ(v->texto(0), QStringLiteral("8"));
    // Esc in the code field abandons the add: back to the record shown before.
    QTest::keyClick(caja(v, 0), Qt::Key_Escape);
    EXPECT_FALSE(v->Añadiendo);
    EXPECT_EQ(v->texto(0), QStringLiteral("7"));
}

TEST_F(Maestros, PasswordFourGuardsSaveDeleteAndDuplicate)
{
    cliente(1, QStringLiteral("Alfa"));
    establece_contraseña_acceso(4, QStringLiteral("clave"));
    auto *v = abre<frmClientes>();
    QTest::keyClicks(caja(v, 1), QStringLiteral("X"));
    EXPECT_TRUE(v->Modificando);
    // The reply is armed before the key because its timer has to be running when the prompt
    // appears; it looks for a visible prompt every 10 ms and stops after answering one.
    responde_clave(QStringLiteral("mala"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Contraseña incorrecta. Acceso denegado."));
    // A wrong password leaves the card in edit mode with the stored row untouched, so the user can
    // try again without retyping.
    EXPECT_TRUE(v->Modificando);
    EXPECT_EQ(campo("Clientes", "Razon Social", 1).toString(), QStringLiteral("Alfa"));
    // Yes to the change question with a refused save keeps the edits and stays.
    m::responde(Si);
    // Two replies for one key: Yes to saving the changes, then an empty password, which cancels
    // the prompt. As the save did not happen, the add must not start, or the edit would be lost.
    responde_clave(QString());
    ctrl(v->bdCampo(1), Qt::Key_D);
    EXPECT_FALSE(v->Añadiendo);
    EXPECT_EQ(v->texto(1), QStringLiteral("AlfaX"));
    responde_clave(QStringLiteral("clave"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(campo("Clientes", "Razon Social", 1).toString(), QStringLiteral("AlfaX"));
    // Remembered for the run: duplicating asks nothing more.
    m::limpia();
    // Replies in the order the dialogs come: a code with a letter, the button that closes the
    // refusal, and a second code. The log was emptied just before, so entries 0 and 1 are the
    // question and that refusal.
    m::responde_texto(QStringLiteral("12a"));
    m::responde(Aceptar);
    m::responde_texto(QStringLiteral("12345678"));
    v->duplicar();
    EXPECT_EQ(m::registro().at(1).texto, QStringLiteral("Solo se permiten códigos numéricos"));
    EXPECT_EQ(m::registro().at(0).texto, QStringLiteral("Introduzca el código del nuevo cliente "));
    // A customer's code keeps six digits: 12345678 typed becomes 123456. The copy carries the
    // edited name and the card moves to it.
    EXPECT_EQ(campo("Clientes", "Razon Social", 123456).toString(), QStringLiteral("AlfaX"));
    EXPECT_EQ(v->texto(0), QStringLiteral("123456"));
    // Code 1 is the customer that was copied, so the duplicate is refused as an existing code.
    m::responde_texto(QStringLiteral("1"));
    v->duplicar();
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Ya existe un cliente con ese código."));
}

TEST_F(Maestros, DeleteAsksAndTakesTheNotesAlong)
{
    cliente(0, QStringLiteral("Contado"));
    cliente(1, QStringLiteral("Alfa"));
    cliente(2, QStringLiteral("Beta"));
    // A note is stored under the customer about to be deleted; were it left behind, a later
    // customer given code 2 would inherit it.
    guarda_anotaciones(QStringLiteral("Clientes"), QStringLiteral("2"), {{QStringLiteral("12-05"), QStringLiteral("llamar")}});
    auto *v = abre<frmClientes>();
    // Answering No has to leave the row in place, which is checked before the same key is answered
    // with Yes.
    m::responde(No);
    ctrl(v->bdCampo(1), Qt::Key_M);
    EXPECT_EQ(ultimo_texto().toStdString(), "Confirma la eliminación del cliente \n2 - Beta");
    EXPECT_TRUE(campo("Clientes", "Codigo", 2).isValid());
    m::responde(Si);
    ctrl(v->bdCampo(1), Qt::Key_M);
    EXPECT_FALSE(campo("Clientes", "Codigo", 2).isValid());
    EXPECT_TRUE(lee_anotaciones(QStringLiteral("Clientes"), QStringLiteral("2")).empty());
    // With the last record gone the card shows the one before it.
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    ctrl(v->bdCampo(1), Qt::Key_Left);
    // Code 0 is refused outright: the last message is the refusal and not the confirmation, and
    // the row is still there.
    ctrl(v->bdCampo(1), Qt::Key_M);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Imposible eliminar el cliente con este código."));
    EXPECT_TRUE(campo("Clientes", "Codigo", 0).isValid());
}

TEST_F(Maestros, NotesToolbarHints)
{
    cliente(1, QStringLiteral("Alfa"));
    QLabel panel;
    // The hints are written to a panel registered for the whole program. Here it is a local label,
    // so it is unregistered at the end of the test, before the label is destroyed.
    establece_panel_mensaje(&panel);
    frmAnotaciones w;
    w.fichero = QStringLiteral("Clientes");
    w.codigo = QStringLiteral("1");
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Anotaciones de Clientes: 1 - Alfa"));
    // Sends a mouse move to the centre of a widget, since the hint depends on which widget the
    // pointer is over.
    auto mueve = [](QWidget *sobre) { QTest::mouseMove(sobre, sobre->rect().center()); };
    const struct {
        const char *clave, *pista;
    } casos[] = {{"guardar", "Guarda los datos de la anotacion  actual en disco."},
                 {"cancelar", "Cancela el proceso de añadir o modificar una anotacion "},
                 {"imprimir", "Imprime las anotaciones de la pantalla."},
                 {"ayuda", "Ayuda."},
                 {"salir", "Cierra esta ventana."}};
    for (const auto &c : casos) {
        QAction *a = w.toolFichero->findChild<QAction *>(QString::fromUtf8(c.clave));
        // An assertion and not an expectation, because the action is used on the next line to find
        // its button.
        ASSERT_TRUE(a) << c.clave;
        mueve(w.toolFichero->widgetForAction(a));
        EXPECT_EQ(texto_mensaje().toStdString(), c.pista) << c.clave;
    }
    // Leaving the toolbar for the grid has to clear the hint, or the last button's text would stay
    // on the panel.
    mueve(w.gridArticulos->viewport());
    EXPECT_EQ(texto_mensaje(), QString());
    w.close();
    establece_panel_mensaje(nullptr);
}

TEST_F(Maestros, FrameToolbarHintsFollowThePointer)
{
    cliente(1, QStringLiteral("Alfa"));
    QLabel panel;
    establece_panel_mensaje(&panel);
    auto *v = abre<frmClientes>();
    QToolBar *barra = nullptr;
    // The window may hold several toolbars; the one wanted is recognised by its save action and
    // not by its position.
    for (QToolBar *t : v->findChildren<QToolBar *>())
        if (t->findChild<QAction *>(QStringLiteral("guardar")))
            barra = t;
    ASSERT_TRUE(barra);
    const struct {
        const char *clave, *pista;
    } casos[] = {{"guardar", "Guarda los datos del cliente actual en disco."},
                 {"cancelar", "Cancela el proceso de añadir o modificar un cliente "},
                 {"eliminar", "Elimina el cliente mostrado actualmente."},
                 {"siguiente", "Muestra los datos del siguiente cliente "},
                 {"ultimo", "Muestra los datos del ultimo cliente del fichero."}};
    for (const auto &c : casos) {
        // The action's name finds the button, so the order of the buttons can change without
        // touching this test.
        QWidget *b = barra->widgetForAction(barra->findChild<QAction *>(QString::fromUtf8(c.clave)));
        ASSERT_TRUE(b) << c.clave;
        QTest::mouseMove(b, b->rect().center());
        EXPECT_EQ(texto_mensaje().toStdString(), c.pista) << c.clave;
    }
    QTabWidget *pestanas = v->findChild<QTabWidget *>();
    // The tab bar has no hint of its own, so moving onto it must empty the panel.
    QTest::mouseMove(pestanas->tabBar(), pestanas->tabBar()->rect().center());
    EXPECT_EQ(texto_mensaje(), QString());
    establece_panel_mensaje(nullptr);
}

TEST_F(Maestros, QuickAddRoundTrip)
{
    // The zone window has to be registered under its name first, because the customer's card opens
    // it through that register.
    registra_ventana(QStringLiteral("frmZonas"), [] { return new frmFichero(descripcion_zonas()); }, {{QStringLiteral("Zonas")}, {}});
    cliente(1, QStringLiteral("Alfa"));
    auto *v = abre<frmClientes>();
    caja(v, 14)->setFocus();
    caja(v, 14)->setText(QStringLiteral("7"));
    // The fixture answers No to questions about codes that do not exist; this queued Yes takes its
    // place for one question.
    m::responde(Si);
    QTest::keyClick(caja(v, 14), Qt::Key_Return);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("El código 7 no existe.\n¿Desea darlo de alta?"));
    EXPECT_EQ(v->etiNombre(14)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
    // Holds the number of the box that is waiting for the new code, here 14, and goes back to 0
    // when the card is active again.
    EXPECT_EQ(v->CreandoAlta, 14);
    // A guarded pointer, because the zone window destroys itself after its save; the pointer then
    // turns null, which is how the test sees it close.
    QPointer<frmFichero> zonas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<frmFichero *>(w); f && f->windowTitle() == QStringLiteral("Zonas"))
            zonas = f;
    ASSERT_NE(zonas, nullptr);
    // Lets the events pending for the new window run before its state is read: by then it is
    // adding, with the missing code 7 already in place.
    QApplication::processEvents();
    EXPECT_TRUE(zonas->Añadiendo);
    EXPECT_EQ(zonas->texto(0), QStringLiteral("7"));
    QTest::keyClicks(caja(zonas, 1), QStringLiteral("Norte"));
    ctrl(zonas->bdCampo(1), Qt::Key_G);
    QApplication::processEvents();
    EXPECT_EQ(campo("Zonas", "Nombre", 7).toString(), QStringLiteral("Norte"));
    EXPECT_TRUE(zonas.isNull());   // closed after the save
    // Coming back to the card is what ends the round trip, so the window is activated and activa()
    // is called directly, without depending on when the desktop delivers the focus.
    ASSERT_TRUE(prueba::activa_ventana(v));
    v->activa();
    EXPECT_EQ(v->CreandoAlta, 0);
    EXPECT_EQ(v->focusWidget(), v->bdCampo(14));
    EXPECT_EQ(v->etiNombre(14)->text(), QStringLiteral("Norte"));   // named at once, before any Enter
    QTest::keyClick(caja(v, 14), Qt::Key_Return);
    EXPECT_EQ(v->etiNombre(14)->text(), QStringLiteral("Norte"));
    m::responde(Si);
    ctrl(v->bdCampo(15), Qt::Key_G);
    // The card's own save writes the zone's code into the customer's row.
    EXPECT_EQ(campo("Clientes", "Zona", 1).toInt(), 7);
}

// One customer's documents, worked out by hand: an invoice of 2 x 50 at 21 % VAT (121), a ticket
// of 30 with 50 delivered, a paid receipt of 60 and a pending one of 40, and a quote of 500.
class Actividad : public Maestros {
protected:
    // The base class goes first: it opens the company and empties the customers and tax types that
    // are filled in here. All the documents use currency 2, so the expected totals are plain sums
    // of the amounts below.
    void SetUp() override
    {
        Maestros::SetUp();
        cliente(1, QStringLiteral("Alfa"));
        auto ins = [&](const QString &sql, const QVariantList &p) { bd->execute(sql, p); };
        ins(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Moneda\") VALUES (?, ?, 1, 2)"),
            {2400001, QDate(2024, 1, 15)});
        ins(QStringLiteral("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\") "
                           "VALUES (2400001, 1, 'A1', 2, 50, 0, 21)"),
            {});
        // More is delivered than the ticket is worth, so it adds 30 - 50 = -20 to a balance. A
        // sign or a missing deduction would show at once.
        ins(QStringLiteral("INSERT INTO \"Cabecera Tickets de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Moneda\", \"Entrega\") VALUES (?, ?, 1, 2, 50)"),
            {2400001, QDate(2024, 2, 3)});
        ins(QStringLiteral("INSERT INTO \"Lineas Tickets de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\") "
                           "VALUES (2400001, 1, 'A1', 1, 30, 0, 0)"),
            {});
        // The quote is large and must stay out of the balances: counted by mistake, it would move
        // them by 500.
        ins(QStringLiteral("INSERT INTO \"Cabecera Presupuestos de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Moneda\") VALUES (2400001, ?, 1, 2)"),
            {QDate(2024, 1, 10)});
        ins(QStringLiteral("INSERT INTO \"Lineas Presupuestos de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\") VALUES (2400001, 1, 'A1', 1, 500)"), {});
        // Same due date, different state: the statistics take only the paid receipt, while the
        // documents tab takes both.
        for (auto [n, imp, estado] : {std::tuple{1, 60.0, "Pagado"}, std::tuple{2, 40.0, "Pendiente"}})
            ins(QStringLiteral("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Cliente\", \"Importe\", \"Moneda\", \"Estado\", \"Vencimiento\") "
                               "VALUES (?, 1, ?, 2, ?, ?)"),
                {n, imp, QString::fromUtf8(estado), QDate(2024, 2, 20)});
        // Article A1 hangs from tax type 1. Type 2 has the higher code, so it is the one the tax
        // window opens on.
        ins(QStringLiteral("INSERT INTO \"Tipos de Impuestos\" (\"Codigo\", \"Nombre\", \"IVA\") VALUES (1, 'General', 21), (2, 'Reducido', 10)"), {});
        ins(QStringLiteral("INSERT INTO \"Articulos\" (\"Referencia\", \"Descripcion\", \"Tipo Impuesto\") VALUES ('A1', 'Tornillo', 1)"), {});
    }
    // 450 invoices more of 1,21 each, a list longer than two pages.
    void facturas_largas()
    {
        // One transaction around the 900 inserts spares a commit, and its disk write, for each of
        // them.
        bd->begin();
        for (int n = 1; n <= 450; ++n) {
            // Numbers 2300001 to 2300450 lie below the fixture's invoice 2400001, so they list
            // after it from the highest down. Each is 1 plus 21 %, and together they add 450 x
            // 1,21 = 544,50.
            bd->execute(QStringLiteral("INSERT INTO \"Cabecera Facturas de Venta\" (\"Numero\", \"Fecha\", \"Cliente\", \"Moneda\") VALUES (?, ?, 1, 2)"),
                        {2300000 + n, QDate(2023, 6, 1)});
            bd->execute(QStringLiteral("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"IVA\") "
                                       "VALUES (?, 1, 'A1', 1, 1, 21)"),
                        {2300000 + n});
        }
        bd->commit();
    }
};

TEST_F(Actividad, CustomerStatisticsRows)
{
    const FilasEstadisticas f = estadisticas_cliente(1, {}, {QString()});
    // The balance is 30 + 121 - 50 - 60 = 41. The pending receipt of 40 and the quote are left
    // out, which is why only one receipt is counted.
    const FilasEstadisticas esperadas = {
        {"Saldo Actual", "41,00"},           {"Nº Total Tickets", "1"},      {"Importe Total Tickets", "30,00"},
        {"Importe Cobrado en Tickets", "50,00"}, {"Nº Total Facturas", "1"}, {"Importe Total Facturas", "121,00"},
        {"Nº Total Recibos", "1"},           {"Importe Total Recibos", "60,00"}, {"Fecha Ultima Factura", "15-01-2024"},
        {"Importe Ultima Factura", "121,00"}, {"Fecha Primera Factura", "15-01-2024"}, {"Importe Primera Factura", "121,00"},
    };
    EXPECT_EQ(f, esperadas);
    // February takes in the ticket and leaves out the invoice of 15 January, so row 4, the number
    // of invoices, drops to 0.
    const RangoFechas febrero{true, QDate(2024, 2, 1), QDate(2024, 2, 29), std::nullopt};
    EXPECT_EQ(estadisticas_cliente(1, febrero, {QString()}).at(4).second, QStringLiteral("0"));
}

namespace {

// The statements paso runs on the company's connection, their values written in.
QStringList sentencias_de(db::Database &d, const std::function<void()> &paso)
{
    // Collects the statements through SQLite's own trace, so they are those that really ran,
    // whichever function issued them. Only this connection is watched, and only while paso runs.
    QStringList r;
    // The callback has to be a plain function pointer, so the lambda captures nothing and receives
    // the list through ctx. For this kind of event p is the statement about to run.
    auto anota = [](unsigned, void *ctx, void *p, void *) -> int {
        // Returns the text with the bound values in it, in memory the caller must release with
        // sqlite3_free. It can be null when memory runs out, hence the check; freeing null does
        // nothing.
        char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p));
        if (sql)
            static_cast<QStringList *>(ctx)->append(QString::fromUtf8(sql));
        sqlite3_free(sql);
        return 0;
    };
    sqlite3 *h = db::DatabaseAccess::handle(d);
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, anota, &r);
    paso();
    // Switched off before returning: the trace holds the address of r, which stops being valid as
    // a place to write once the function ends.
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    return r;
}

// The statements that count rows without a bound on how many.
QStringList cuentas_sin_tope(const QStringList &sentencias)
{
    // A text check that ignores case. SELECT count(*) FROM "Clientes" is reported, while a count
    // over a subquery with LIMIT 201 is not, because the limit bounds the rows it reads.
    QStringList r;
    for (const QString &s : sentencias)
        if (s.contains(QStringLiteral("count("), Qt::CaseInsensitive) && !s.contains(QStringLiteral(" LIMIT "), Qt::CaseInsensitive))
            r << s;
    return r;
}

} // namespace

// Opening the window and the documents tab's first page count no table and no party's rows
// whole: whether there are records is whether the last one is found.
TEST_F(Actividad, OpensAndListsTheFirstDocumentsWithoutCounting)
{
    frmClientes *v = nullptr;
    // The window is opened inside the traced step, so the queries of its constructor and its first
    // record are recorded too.
    const QStringList al_abrir = sentencias_de(*bd, [&] { v = abre<frmClientes>(); });
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    // The list is joined and compared with an empty text so that a failure prints the statements
    // at fault.
    EXPECT_EQ(cuentas_sin_tope(al_abrir).join(QLatin1Char('\n')).toStdString(), "");
    // The tab is changed outside the trace, which leaves only the F5 load in the second list.
    v->tabFichero()->setCurrentIndex(5);
    const QStringList al_listar =
        sentencias_de(*bd, [&] { QTest::keyClick(v->documentos->lvDocumentos, Qt::Key_F5); });
    EXPECT_EQ(v->documentos->lvDocumentos->topLevelItemCount(), 5);
    EXPECT_EQ(cuentas_sin_tope(al_listar).join(QLatin1Char('\n')).toStdString(), "");
    // An empty table opens as one without records.
    delete v;
    bd->execute(QStringLiteral("DELETE FROM \"Clientes\""));
    auto *w = abre<frmClientes>();
    EXPECT_EQ(w->texto(0), QString());
    // The flag must turn false from the failed search for a last record, as no count is made to
    // find it out.
    EXPECT_FALSE(w->HayRegistros);
}

TEST_F(Actividad, StatisticsAndDocumentsTabsThroughTheWindow)
{
    auto *v = abre<frmClientes>();
    v->tabFichero()->setCurrentIndex(3);
    QTest::keyClick(v->estadisticas->lvEstadisticas, Qt::Key_F5);
    ASSERT_EQ(v->estadisticas->lvEstadisticas->topLevelItemCount(), 12);
    EXPECT_EQ(v->estadisticas->lvEstadisticas->topLevelItem(0)->text(1), QStringLiteral("41,00"));
    // A bad date with the range on is refused before any query.
    v->estadisticas->chkFecha->click();
    // A date with the right form but no such day, so a check of the format alone would let it
    // through. The range has to be switched on first, or the dates are not looked at.
    v->estadisticas->texFecha[0]->setText(QStringLiteral("31-02-2024"));
    QTest::keyClick(v->estadisticas->lvEstadisticas, Qt::Key_F5);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Fecha incorrecta."));
    // The refused load leaves the list empty, so the earlier 12 rows cannot be taken for the
    // figures of the new range.
    EXPECT_EQ(v->estadisticas->lvEstadisticas->topLevelItemCount(), 0);

    v->tabFichero()->setCurrentIndex(5);
    QTest::keyClick(v->documentos->lvDocumentos, Qt::Key_F5);
    QTreeWidget *l = v->documentos->lvDocumentos;
    ASSERT_EQ(l->topLevelItemCount(), 5);
    // The newest document comes first. Column 3 holds the amount and column 4 what was delivered,
    // which for this ticket is 50 against an amount of 30.
    EXPECT_EQ(l->topLevelItem(0)->text(0), QStringLiteral("Tickets de Venta"));
    EXPECT_EQ(l->topLevelItem(0)->text(4), QStringLiteral("50,00"));
    EXPECT_EQ(l->topLevelItem(1)->text(3), QStringLiteral("500,00"));
    // Every receipt counts here, whatever its state: 121 + 30 - 50 - 60 - 40.
    EXPECT_EQ(v->documentos->etiNombre50->text(), QStringLiteral("1,00"));
    l->clearSelection();                      // the first row stands selected after a load
    l->topLevelItem(2)->setSelected(true);   // invoice
    l->topLevelItem(3)->setSelected(true);   // receipt 2 (40)
    // The selection uses the balance's signs: the invoice adds 121 and the receipt takes away 40.
    EXPECT_EQ(v->documentos->etiNombre51->text(), QStringLiteral("81,00"));
    // Password 0 guards the tabs.
    establece_contraseña_acceso(0, QStringLiteral("cero"));
    // The password was set with the window already open, so it must be asked for at each load.
    // Refused, the load does not start and the 5 rows stay, unlike the bad date above.
    responde_clave(QStringLiteral("no"));
    QTest::keyClick(l, Qt::Key_F5);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Contraseña incorrecta. Acceso denegado."));
    EXPECT_EQ(l->topLevelItemCount(), 5);
}

TEST_F(Actividad, DocumentRowOpensOnlyWhereItsWindowIsRegistered)
{
    auto *v = abre<frmClientes>();
    v->tabFichero()->setCurrentIndex(5);
    QTreeWidget *l = v->documentos->lvDocumentos;
    QTest::keyClick(l, Qt::Key_F5);
    ASSERT_GT(l->topLevelItemCount(), 0);
    l->setCurrentItem(l->topLevelItem(0));   // a ticket: no ticket window is registered here
    // Clears the log so that a message found later can only come from F6.
    m::limpia();
    // The windows are counted before the key and again after the pending events have run, so one
    // opened late would be noticed as well.
    const int ventanas = QApplication::topLevelWidgets().size();
    QTest::keyClick(l, Qt::Key_F6);
    QApplication::processEvents();
    EXPECT_TRUE(m::registro().isEmpty()) << ultimo_texto().toStdString();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), ventanas);
}

TEST_F(Actividad, MonthlyTotalsFromTheFirstDocument)
{
    // The last argument sets the final month. The list runs from the invoice's January to March
    // 2024, three months, although the last of them has no documents.
    const auto meses = acumulados_cliente(1, {QString()}, QDate(2024, 3, 10));
    ASSERT_EQ(meses.size(), 3u);
    EXPECT_EQ(etiqueta_mes(meses[0].mes, meses[0].anio), QStringLiteral("enero 2024"));
    // The three positions are tickets, invoices and receipts, in that order, for counts and
    // amounts alike.
    EXPECT_EQ(meses[0].cantidades, (std::vector<double>{0, 1, 0}));
    EXPECT_DOUBLE_EQ(meses[0].importes[1], 121);
    EXPECT_EQ(meses[1].cantidades, (std::vector<double>{1, 0, 1}));
    // The month shows the ticket's full 30, without taking off the 50 delivered, and only the paid
    // receipt of 60.
    EXPECT_DOUBLE_EQ(meses[1].importes[0], 30);
    EXPECT_DOUBLE_EQ(meses[1].importes[2], 60);
    // A month without documents keeps its row of zeros; dropping it would shift the averages and
    // the chart.
    EXPECT_EQ(meses[2].cantidades, (std::vector<double>{0, 0, 0}));
}

TEST_F(Actividad, TaxTypeWindowAndFigures)
{
    // A ticket price includes its VAT and an invoice price does not: this line of 121 at 21 %
    // counts as 100 of net sales, while the invoice's 2 x 50 counts as it stands.
    bd->execute(QStringLiteral("INSERT INTO \"Lineas Tickets de Venta\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\") "
                               "VALUES (2400001, 2, 'A1', 1, 121, 0, 21)"));
    const FilasEstadisticas f = estadisticas_tipo_impuesto(1, {}, {QString()});
    EXPECT_EQ(f.at(1).second, QStringLiteral("4,00"));       // 2 + 1 + 1 units sold
    EXPECT_EQ(f.at(2).second, QStringLiteral("230,00"));     // 100 + 30 + 121/1,21
    // The ticket's date, the later of the two documents that sold the article.
    EXPECT_EQ(f.at(5).second, QStringLiteral("03-02-2024"));

    auto *v = abre<frmTiposImpuestos>();
    EXPECT_EQ(v->texto(1), QStringLiteral("Reducido"));
    ctrl(v->bdCampo(1), Qt::Key_D);
    EXPECT_EQ(v->texto(0), QStringLiteral("3"));
    QTest::keyClicks(caja(v, 1), QStringLiteral("Super"));
    QTest::keyClick(caja(v, 1), Qt::Key_Return);
    EXPECT_TRUE(v->bdCampo(2)->hasFocus());
    QTest::keyClicks(caja(v, 2), QStringLiteral("16,50"));
    QTest::keyClick(caja(v, 2), Qt::Key_Return);
    // Leaving the box rewrites the figure in its general form, without the trailing zero.
    EXPECT_EQ(v->texto(2), QStringLiteral("16,5"));
    QTest::keyClick(caja(v, 3), Qt::Key_Return);
    // The answer is queued before the Enter on the last box, because that key asks and saves in
    // one go.
    m::responde(Si);
    QTest::keyClick(v->bdCampo(4), Qt::Key_Return);   // the last field asks to save
    EXPECT_EQ(m::ultima().texto, QStringLiteral("¿Guardar los datos del tipo de impuesto actual?"));
    EXPECT_FLOAT_EQ(campo("Tipos de Impuestos", "IVA", 3).toFloat(), 16.5f);
    // Nothing was typed for this figure, and it is stored as 0.
    EXPECT_FLOAT_EQ(campo("Tipos de Impuestos", "Recargo", 3).toFloat(), 0.0f);
    // Goes to the first type, code 1, whose deletion is refused with a message instead of a
    // question.
    ctrl(v->bdCampo(1), Qt::Key_Left, Qt::ShiftModifier);
    ctrl(v->bdCampo(1), Qt::Key_M);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Imposible eliminar el tipo de impuesto con este código."));
    v->tabFichero()->setCurrentIndex(1);
    QTest::keyClick(v->articulos->lvArticulos, Qt::Key_F5);
    // Only article A1 carries tax type 1, so the tab lists a single row.
    ASSERT_EQ(v->articulos->lvArticulos->topLevelItemCount(), 1);
    EXPECT_EQ(v->articulos->lvArticulos->topLevelItem(0)->text(1), QStringLiteral("Tornillo"));
}

TEST_F(Maestros, FamilyWindowMainPath)
{
    bd->execute(QStringLiteral("DELETE FROM \"Familias\""));
    auto *v = abre<frmFamilias>();
    // On an empty table there is nothing to delete, but adding has to stay possible.
    EXPECT_FALSE(v->boton(QStringLiteral("eliminar"))->isEnabled());
    EXPECT_TRUE(v->boton(QStringLiteral("añadir"))->isEnabled());
    ctrl(v->tabFichero(), Qt::Key_D);
    // With no codes stored the proposal starts at 1.
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    QTest::keyClicks(caja(v, 1), QStringLiteral("Herramientas"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(campo("Familias", "Nombre", 1).toString(), QStringLiteral("Herramientas"));
    EXPECT_TRUE(v->boton(QStringLiteral("eliminar"))->isEnabled());
    m::responde_texto(QStringLiteral("12345"));
    // A family's code keeps four digits where a customer's keeps six: 12345 becomes 1234. The
    // question also agrees in gender with the record, "la nueva familia" against "el nuevo
    // cliente".
    v->duplicar();
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Introduzca el código de la nueva familia "));
    EXPECT_EQ(campo("Familias", "Nombre", 1234).toString(), QStringLiteral("Herramientas"));
}

// ---- the activity tabs on the figures engine ----

TEST_F(Actividad, DocumentsTabAddsSelectedRowsByTheirTypesClass)
{
    auto *v = abre<frmClientes>();
    v->tabFichero()->setCurrentIndex(5);
    PestanaDocumentos *d = v->documentos;
    QTest::keyClick(d->lvDocumentos, Qt::Key_F5);
    QTreeWidget *l = d->lvDocumentos;
    // A load selects its first row, with that row's amount as the selected balance.
    ASSERT_TRUE(l->currentItem());
    EXPECT_EQ(l->selectedItems(), QList<QTreeWidgetItem *>{l->currentItem()});
    EXPECT_EQ(l->currentItem()->text(0), QStringLiteral("Tickets de Venta"));
    EXPECT_EQ(d->etiNombre51->text(), QStringLiteral("30,00"));
    // Replaces the selection with the given rows and returns the tab's figure for it as a number,
    // free of the label's rounding.
    auto selecciona = [&](std::initializer_list<int> filas) {
        l->clearSelection();
        for (int f : filas)
            l->topLevelItem(f)->setSelected(true);
        return d->saldo_seleccionados();
    };
    // Rows: ticket (30, 50 handed over), quote (500), invoice (121), receipts 2 (40) and 1 (60).
    EXPECT_DOUBLE_EQ(selecciona({0}), -20);
    // With all types listed a quote counts as 0, so selecting it alone gives nothing in spite of
    // its 500.
    EXPECT_DOUBLE_EQ(selecciona({1}), 0);
    EXPECT_DOUBLE_EQ(selecciona({2, 3}), 81);
    // All five rows: -20 + 0 + 121 - 40 - 60 = 1, the same as the tab's own balance.
    EXPECT_DOUBLE_EQ(selecciona({0, 1, 2, 3, 4}), d->saldo());
    // Sorting by a column keeps each row's own figures.
    ordena_lista(l, 3);
    EXPECT_DOUBLE_EQ(selecciona({0, 1, 2, 3, 4}), 1);
    // One type alone: the amounts are added, tickets less what was handed over.
    d->comTipDocumentos->setCurrentIndex(1);
    // Qt sends activated only when a user picks an entry, not when the index is set from code, so
    // the signal is sent by hand.
    emit d->comTipDocumentos->activated(1);
    EXPECT_EQ(d->Label50->text(), QStringLiteral("Suma:"));
    QTest::keyClick(l, Qt::Key_F5);
    // Only tickets are listed: 30 less the 50 delivered.
    EXPECT_EQ(d->etiNombre50->text(), QStringLiteral("-20,00"));
    EXPECT_DOUBLE_EQ(selecciona({0}), -20);
}

// A long list comes a page at a time: the first page at once, its first row selected, the rest as
// the list is scrolled or sorted, and the balance of every row once it has been added up.
TEST_F(Actividad, DocumentsTabListsALongListAPageAtATime)
{
    facturas_largas();
    auto *v = abre<frmClientes>();
    v->tabFichero()->setCurrentIndex(5);
    // Guarded because the waits below run the event loop, in which the tab could be destroyed; the
    // loop then stops and the test fails without touching it.
    QPointer<PestanaDocumentos> d = v->documentos;
    QTest::keyClick(d->lvDocumentos, Qt::Key_F5);
    QTreeWidget *l = d->lvDocumentos;
    // Ticket, quote, the 451 invoices from the highest number down, then the two receipts.
    ASSERT_EQ(l->topLevelItemCount(), 200);
    EXPECT_EQ(l->currentItem(), l->topLevelItem(0));
    EXPECT_EQ(l->selectedItems(), QList<QTreeWidgetItem *>{l->topLevelItem(0)});
    EXPECT_EQ(d->etiNombre51->text(), QStringLiteral("30,00"));
    EXPECT_EQ(l->topLevelItem(2)->text(1), QStringLiteral("2400001"));
    EXPECT_EQ(l->topLevelItem(3)->text(1), QStringLiteral("2300450"));
    EXPECT_EQ(l->topLevelItem(3)->text(3), QStringLiteral("1,21"));
    // The balance: 1,00 of the first five rows and 450 x 1,21.
    EXPECT_TRUE(d->sumando());
    // Waits up to 500 turns of 10 ms, about five seconds, for the sum that goes on in the
    // background, and leaves as soon as it is done.
    for (int i = 0; i < 500 && d && d->sumando(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->sumando());
    EXPECT_EQ(d->etiNombre50->text(), QStringLiteral("545,50"));
    // Scrolled to its end, the list takes the next page.
    l->verticalScrollBar()->setValue(l->verticalScrollBar()->maximum());
    EXPECT_EQ(l->topLevelItemCount(), 400);
    // Row 3 holds 2300450 and the numbers go down by one, so row 200 must hold 2300450 - 197 =
    // 2300253. A row repeated or skipped between pages would change it.
    EXPECT_EQ(l->topLevelItem(200)->text(1), QStringLiteral("2300253"));
    // Sorting takes every row first; all of them selected add up to the balance.
    emit l->header()->sectionClicked(1);
    // A sort of part of the list would give a wrong order, so the 55 rows still missing after two
    // pages are brought in first.
    ASSERT_EQ(l->topLevelItemCount(), 455);
    l->selectAll();
    EXPECT_NEAR(d->saldo_seleccionados(), d->saldo(), 0.005);   // the balance is kept to its decimals
    // A load that fits in one page has its balance at once.
    d->comTipDocumentos->setCurrentIndex(2);
    emit d->comTipDocumentos->activated(2);
    QTest::keyClick(l, Qt::Key_F5);
    EXPECT_FALSE(d->sumando());
    EXPECT_EQ(l->topLevelItemCount(), 1);
    // Listed alone, quotes do add up: the same 500 that counts as 0 among all the types.
    EXPECT_EQ(d->etiNombre50->text(), QStringLiteral("500,00"));
}

// Ctrl+A selects every row, listed or not: its balance is the tab's, without reading the rest;
// rows taken out with Ctrl+Space leave it, rows listed later come selected, a plain key ends it.
TEST_F(Actividad, DocumentsTabSelectsEveryRowByCtrlA)
{
    facturas_largas();
    auto *v = abre<frmClientes>();
    v->tabFichero()->setCurrentIndex(5);
    QPointer<PestanaDocumentos> d = v->documentos;
    QTreeWidget *l = d->lvDocumentos;
    QTest::keyClick(l, Qt::Key_F5);
    // The selection has to be made before the sum ends for this case to be tested, so the test
    // stops here if it has already finished.
    ASSERT_TRUE(d->sumando());
    // Chosen while the balance is still being added up, the selection's figure follows it.
    QTest::keyClick(l, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(d->todos_seleccionados());
    // Only listed rows can be marked, so the list reports 200 while the tab remembers that the
    // selection covers all 455.
    EXPECT_EQ(l->selectedItems().size(), 200);
    for (int i = 0; i < 500 && d && d->sumando(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->etiNombre50->text(), QStringLiteral("545,50"));
    EXPECT_EQ(d->etiNombre51->text(), QStringLiteral("545,50"));
    // Still one page: neither the selection nor its figure brought in more rows.
    EXPECT_EQ(l->topLevelItemCount(), 200);
    // The fourth row, an invoice of 1,21, taken out; then put back.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(l, Qt::Key_Down, Qt::ControlModifier);
    // Ctrl+Down moves the current row and leaves the selection alone; three presses from row 0
    // reach row 3.
    ASSERT_EQ(l->currentItem(), l->topLevelItem(3));
    QTest::keyClick(l, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(l->topLevelItem(3)->isSelected());
    // 545,50 - 1,21 = 544,29. The row taken out is subtracted from the whole balance, as the
    // unlisted rows cannot be added one by one.
    EXPECT_EQ(d->etiNombre51->text(), QStringLiteral("544,29"));
    QTest::keyClick(l, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(d->etiNombre51->text(), QStringLiteral("545,50"));
    // Taken out a third time on purpose, so the next page arrives while one row is excluded.
    QTest::keyClick(l, Qt::Key_Space, Qt::ControlModifier);
    // The next page comes selected; the figure stays.
    l->verticalScrollBar()->setValue(l->verticalScrollBar()->maximum());
    ASSERT_EQ(l->topLevelItemCount(), 400);
    EXPECT_TRUE(l->topLevelItem(399)->isSelected());
    EXPECT_EQ(d->etiNombre51->text(), QStringLiteral("544,29"));
    // A plain key selects one row alone.
    QTest::keyClick(l, Qt::Key_Down);
    EXPECT_FALSE(d->todos_seleccionados());
    // The current row was still row 3, so a plain Down lands on row 4, another invoice of 1,21,
    // and the selection of everything ends with it.
    EXPECT_EQ(l->selectedItems(), QList<QTreeWidgetItem *>{l->topLevelItem(4)});
    EXPECT_EQ(d->etiNombre51->text(), QStringLiteral("1,21"));
    // Every row listed and selected by hand adds up to the balance as well.
    QTest::keyClick(l, Qt::Key_A, Qt::ControlModifier);
    // The new Ctrl+A forgets the row excluded before, and the sort then lists everything, so the
    // figure must hold with all 455 rows really selected.
    emit l->header()->sectionClicked(1);
    ASSERT_EQ(l->topLevelItemCount(), 455);
    EXPECT_EQ(l->selectedItems().size(), 455);
    EXPECT_EQ(d->etiNombre51->text(), QStringLiteral("545,50"));
}

// Every row listed at once (to sort or print) fits the columns once, after the last page: the
// same widths as paging to the end, which fits them every page.
TEST_F(Actividad, DocumentsTabFitsEveryRowListedAtOnce)
{
    facturas_largas();
    // The lowest invoice, listed last, with the widest amount.
    bd->execute(QStringLiteral("UPDATE \"Lineas Facturas de Venta\" SET \"Precio\" = 123456789 WHERE \"Numero\" = 2300001"));
    // The widest amount belongs to a row outside the first page, so the widths must differ between
    // one page and the whole list.
    auto *v = abre<frmClientes>();
    v->tabFichero()->setCurrentIndex(5);
    QPointer<PestanaDocumentos> d = v->documentos;
    QTreeWidget *l = d->lvDocumentos;
    // The last column stretches to the list's width.
    const auto anchos = [&] {
        // Reads the widths of all columns but the last, whose width follows the window and not its
        // contents.
        std::vector<int> a;
        for (int c = 0; c + 1 < l->columnCount(); ++c)
            a.push_back(l->columnWidth(c));
        return a;
    };
    QTest::keyClick(l, Qt::Key_F5);
    const std::vector<int> primera = anchos();
    // Two turns are enough, 200 to 400 to 455; the limit of ten keeps a list that stops growing
    // from looping for ever.
    for (int i = 0; i < 10 && l->topLevelItemCount() < 455; ++i) {
        QApplication::processEvents();   // the scroll bar's new range
        l->verticalScrollBar()->setValue(l->verticalScrollBar()->maximum());
    }
    ASSERT_EQ(l->topLevelItemCount(), 455);
    const std::vector<int> por_paginas = anchos();
    EXPECT_GT(por_paginas.at(3), primera.at(3));   // the widest amount came with the last page
    l->scrollToTop();
    QTest::keyClick(l, Qt::Key_F5);
    ASSERT_EQ(l->topLevelItemCount(), 200);
    // A new load fits the columns to its own first page again, so the wide column from the
    // previous listing does not remain.
    EXPECT_EQ(anchos(), primera);
    emit l->header()->sectionClicked(1);
    ASSERT_EQ(l->topLevelItemCount(), 455);
    // Listing everything in one go must end with the widths reached page by page; fitting before
    // the last page came in would leave the amount column too narrow.
    EXPECT_EQ(anchos(), por_paginas);
}

TEST_F(Actividad, DocumentsTabServesASupplier)
{
    // Bought from supplier 1: 4 x 25 plus 21 % makes 121, and the payment of 21 leaves a balance
    // of 100. The payment is pending and counts all the same, as the receipts do on this tab.
    bd->execute(QStringLiteral("INSERT INTO \"Cabecera Facturas de Compra\" (\"Numero\", \"Fecha\", \"Proveedor\", \"Moneda\") VALUES (9, ?, 1, 2)"),
                {QDate(2024, 4, 1)});
    bd->execute(QStringLiteral("INSERT INTO \"Lineas Facturas de Compra\" (\"Numero\", \"Linea\", \"Articulo\", \"Cantidad\", \"Precio\", \"IVA\") "
                               "VALUES (9, 1, 'A1', 4, 25, 21)"));
    bd->execute(QStringLiteral("INSERT INTO \"Pagos a Proveedores\" (\"Numero Pago\", \"Proveedor\", \"Importe\", \"Moneda\", \"Estado\", \"Vencimiento\") "
                               "VALUES (1, 1, 21, 2, 'Pendiente', ?)"),
                {QDate(2024, 5, 1)});
    auto *v = abre<frmClientes>();
    // The same tab class is given the supplier side of the documents. It sits on a customer's card
    // whose record has code 1, the code these purchases carry as their supplier.
    PestanaDocumentos tab(v, calculos::parte_proveedores(), QStringLiteral("Documentos del Proveedor: "));
    tab.carga_documentos();
    ASSERT_EQ(tab.lvDocumentos->topLevelItemCount(), 2);
    EXPECT_EQ(tab.lvDocumentos->topLevelItem(0)->text(0), QStringLiteral("Facturas de Compra"));
    EXPECT_EQ(tab.lvDocumentos->topLevelItem(0)->text(3), QStringLiteral("121,00"));
    EXPECT_EQ(tab.etiNombre50->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(tab.lvDocumentos->topLevelItem(0)->isSelected());   // the first row of the load
    tab.lvDocumentos->clearSelection();
    tab.lvDocumentos->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(tab.etiNombre51->text(), QStringLiteral("-21,00"));
    // A payment loaded as the first row gives its selection the minus sign too.
    bd->execute(QStringLiteral("DELETE FROM \"Cabecera Facturas de Compra\""));
    // The tab is loaded again after the invoice is deleted, which leaves the payment as the first
    // row and the one selected by the load.
    tab.carga_documentos();
    ASSERT_EQ(tab.lvDocumentos->topLevelItemCount(), 1);
    EXPECT_TRUE(tab.lvDocumentos->topLevelItem(0)->isSelected());
    EXPECT_EQ(tab.etiNombre50->text(), QStringLiteral("-21,00"));
    EXPECT_EQ(tab.etiNombre51->text(), QStringLiteral("-21,00"));
}

TEST_F(Actividad, ListsShowTheirFiguresWhole)
{
    auto *v = abre<frmClientes>();
    v->tabFichero()->setCurrentIndex(3);
    QTest::keyClick(v->estadisticas->lvEstadisticas, Qt::Key_F5);
    QTreeWidget *e = v->estadisticas->lvEstadisticas;
    const QFontMetrics fe(e->font());
    // The longest caption of the list. The width must be strictly greater than the text, as a cell
    // also needs room for its margins.
    EXPECT_GT(e->columnWidth(0), fe.horizontalAdvance(QStringLiteral("Importe Cobrado en Tickets")));
    // A floor under the fitted width: the division is between integers and gives 133 pixels.
    EXPECT_GE(e->columnWidth(0), 2000 / 15);
    v->tabFichero()->setCurrentIndex(5);
    QTest::keyClick(v->documentos->lvDocumentos, Qt::Key_F5);
    QTreeWidget *l = v->documentos->lvDocumentos;
    const QFontMetrics fm(l->font());
    // Measures each cell of the first five columns with the list's own font; a failure names the
    // column and the row.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < l->topLevelItemCount(); ++r)
            EXPECT_GT(l->columnWidth(c), fm.horizontalAdvance(l->topLevelItem(r)->text(c))) << c << " " << r;
    v->tabFichero()->setCurrentIndex(4);
    QTest::keyClick(v->acumulados->lvAcumulados, Qt::Key_F5);
    QTreeWidget *a = v->acumulados->lvAcumulados;
    const QFontMetrics fa(a->font());
    for (int r = 0; r < a->topLevelItemCount(); ++r)
        EXPECT_GT(a->columnWidth(0), fa.horizontalAdvance(a->topLevelItem(r)->text(0))) << r;
}

TEST_F(Actividad, MonthlyChartShowsMonthNamesAndFormattedAmounts)
{
    auto *v = abre<frmClientes>();
    v->tabFichero()->setCurrentIndex(4);
    PestanaAcumulados *a = v->acumulados;
    QTest::keyClick(a->lvAcumulados, Qt::Key_F5);
    QTest::keyClick(a->lvAcumulados, Qt::Key_F3);
    a->comAcumulados1->setCurrentIndex(1);
    a->dibuja_grafico();
    auto *x = qobject_cast<QCategoryAxis *>(a->graAcumulados->chart()->axes(Qt::Horizontal).value(0));
    auto *y = qobject_cast<QCategoryAxis *>(a->graAcumulados->chart()->axes(Qt::Vertical).value(0));
    // The casts give null when an axis is missing or of another kind, so both are checked before
    // their labels are read.
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->categoriesLabels().value(0), QStringLiteral("enero 2024"));
    // A round mark above the invoice's 121, written without decimals.
    EXPECT_TRUE(y->categoriesLabels().contains(QStringLiteral("150")));
    // Amounts under one are written with the decimal comma.
    bd->execute(QStringLiteral("UPDATE \"Lineas Facturas de Venta\" SET \"Precio\" = 0.25, \"IVA\" = 0"));
    // The invoice is now 2 x 0,25 without VAT, that is 0,50. The list has to be loaded again
    // before drawing, as the chart takes its figures from that load.
    QTest::keyClick(a->lvAcumulados, Qt::Key_F5);
    a->dibuja_grafico();
    // The axis is looked up again because drawing can put a new chart in the view, and the earlier
    // pointer would belong to the old one.
    y = qobject_cast<QCategoryAxis *>(a->graAcumulados->chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(y);
    EXPECT_TRUE(y->categoriesLabels().contains(QStringLiteral("0,5"))) << y->categoriesLabels().join(' ').toStdString();
}

TEST_F(Actividad, HiddenChartIsNotRebuiltWhenTheRecordChanges)
{
    cliente(2, QStringLiteral("Beta"));
    auto *v = abre<frmClientes>();
    // The card opens on Beta, the highest code; the test needs Alfa first, who has the documents,
    // and Beta next, who has none.
    v->primero();
    v->tabFichero()->setCurrentIndex(4);
    PestanaAcumulados *a = v->acumulados;
    QTest::keyClick(a->lvAcumulados, Qt::Key_F5);
    QChart *antes = a->graAcumulados->chart();
    ASSERT_EQ(antes->series().size(), 1);
    v->tabFichero()->setCurrentIndex(0);
    // The list is emptied at once, so no totals of the previous customer remain, while the chart
    // can wait until it is seen.
    v->siguiente();
    EXPECT_EQ(a->lvAcumulados->topLevelItemCount(), 0);
    EXPECT_EQ(a->graAcumulados->chart(), antes);   // hidden: left alone
    // Beta is the last record, so this step shows it again; even then the hidden chart is not
    // drawn.
    v->siguiente();
    EXPECT_EQ(a->graAcumulados->chart(), antes);
    v->tabFichero()->setCurrentIndex(4);
    QApplication::processEvents();
    // Showing the tab draws the chart that was put off. The old one is compared by address only,
    // since it may have been destroyed by now.
    EXPECT_NE(a->graAcumulados->chart(), antes);
    // The new chart still has its series, but without points, as the list for Beta has not been
    // loaded.
    ASSERT_EQ(a->graAcumulados->chart()->series().size(), 1);
    EXPECT_TRUE(a->puntos().isEmpty());
}

TEST_F(Actividad, OtherCompaniesThatCannotBeCheckedAreLeftOut)
{
    crea_empresa(QStringLiteral("02.MDB"));
    {
        // The inner block closes the file on leaving it, so its text is on disk before the
        // companies are checked.
        QFile roto(carpeta.filePath(QStringLiteral("03.MDB")));
        ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
        roto.write("no es una base de datos");
    }
    // Forgets what was remembered about other companies, so that both files are examined now and
    // not taken from an earlier result.
    olvida_contraseñas_empresas();
    EXPECT_EQ(clausulas_empresas(true, QStringLiteral("Clientes")),
              (QStringList{QStringLiteral(" IN 01.MDB "), QStringLiteral(" IN 02.MDB ")}));
    // Without the other companies there is a single clause, for the open company, and the files
    // beside it make no difference.
    EXPECT_EQ(clausulas_empresas(false, QStringLiteral("Clientes")), QStringList{QString()});
}
