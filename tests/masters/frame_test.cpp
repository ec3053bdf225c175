// The master-record frame: the record controller without a screen, two workstations on one file,
// the keys across tabs and windows, the toolbar built from the command table, and the customer boxes.
#include "maestros_fixture.h"
#include "masters/anotaciones.h"
#include "masters/clientes.h"
#include "masters/codigos.h"
#include "masters/frmClientes.h"
#include "masters/frmTiposImpuestos.h"
#include "masters/registro_fichero.h"
#include "platform/settings/settings.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/ventanas/ventanas.h"
#include "support/ventana_prueba.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace calculos;
using namespace shell;
using namespace maestros;
using namespace servicios;

namespace {

// Another workstation: a separate process that runs one statement on the company file and ends.
bool otro_puesto(const QString &fichero, const char *sql)
{
    // The path is converted before the process splits, which leaves the child with only the
    // database work to do.
    const QByteArray ruta = QFile::encodeName(fichero);
    // A real second process has its own connection and its own file locks, as another computer
    // would. The child opens the file afresh because an SQLite connection must not be carried
    // across a fork.
    const pid_t hijo = fork();
    if (hijo == 0) {
        sqlite3 *d = nullptr;
        int r = sqlite3_open(ruta.constData(), &d);
        if (r == SQLITE_OK) {
            // If the test's own connection holds a lock, the child waits up to five seconds before
            // giving up with a busy error.
            sqlite3_busy_timeout(d, 5000);
            r = sqlite3_exec(d, sql, nullptr, nullptr, nullptr);
        }
        sqlite3_close(d);
        // Leaves without running the exit handlers or flushing the output buffers copied from the
        // parent, which would otherwise act twice. The exit code is the only result passed back.
        _exit(r == SQLITE_OK ? 0 : 1);
    }
    int estado = 0;
    // Waiting makes the change complete before the test goes on, so the order of the two
    // workstations is fixed.
    waitpid(hijo, &estado, 0);
    // A child ended by a signal counts as a failure, just like one whose statement was refused.
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// Helpers for driving a window by keys and for reaching the company file from a second process.
class Marco : public Maestros {
protected:
    QString fichero() const { return carpeta.filePath(G.FicheroEmpresa); }
    // Types at the cursor without clearing the box and without leaving it, so callers that replace
    // a value select it first and callers that need the leaving checks press Enter afterwards.
    static void escribe(QWidget *w, const QString &t)
    {
        w->setFocus();
        QTest::keyClicks(w, t);
    }
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    // Falls back to the window when nothing has the focus, so a key press has a widget to go to.
    static QWidget *foco(QWidget *v) { return QApplication::focusWidget() ? QApplication::focusWidget() : v; }
};

} // namespace

TEST_F(Marco, ControllerWritesAndRefusesWithoutAScreen)
{
    cliente(0, QStringLiteral("Contado"));
    cliente(1, QStringLiteral("Alfa"));
    // Code 0 is given as protected from deletion, and 4 is the number the controller hands to the
    // access check below.
    RegistroFichero r(QStringLiteral("Clientes"), {0}, 4);
    bool acceso = false;
    int preguntas = 0;
    // The answer is captured by reference, so the test can refuse first and grant later by
    // changing one variable.
    r.comprueba_acceso = [&](int n) { ++preguntas; EXPECT_EQ(n, 4); return acceso; };
    r.abre();
    ASSERT_TRUE(r.HayRegistros);
    EXPECT_EQ(r.rs()->value(QStringLiteral("Codigo")).toInt(), 1);   // the last in code order
    r.mostrado();
    // The highest stored code is 1, so the next one offered is 2.
    EXPECT_EQ(r.siguiente_codigo(), QStringLiteral("2"));
    // Builds a writer for changes, which sets the name and leaves the code alone. The one after it
    // is for adds and sets both.
    const auto nombre = [](const char *n) {
        return [n](db::TableRecordset &rs) { rs.setValue(QStringLiteral("Razon Social"), QString::fromUtf8(n)); };
    };
    const auto codigo = [](int c, const char *n) {
        return [c, n](db::TableRecordset &rs) {
            rs.setValue(QStringLiteral("Codigo"), c);
            rs.setValue(QStringLiteral("Razon Social"), QString::fromUtf8(n));
        };
    };
    using R = RegistroFichero::Resultado;
    r.empieza_alta(QStringLiteral("1"));
    // A code already in use is refused with a result, not an exception, and its row keeps its
    // name. The add stays open, which is why the next call can save it under 2 without starting
    // again.
    EXPECT_EQ(r.guarda_nuevo(QStringLiteral("1"), codigo(1, "Otro")), R::CodigoExiste);
    EXPECT_EQ(campo("Clientes", "Razon Social", 1).toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(r.guarda_nuevo(QStringLiteral("2"), codigo(2, "Beta")), R::Hecho);
    EXPECT_EQ(r.rs()->value(QStringLiteral("Razon Social")).toString(), QStringLiteral("Beta"));   // now current
    r.mostrado();
    // Changes and deletion ask the password; refused, nothing is written.
    r.cambia();
    EXPECT_EQ(r.guarda_cambios(nombre("Gamma")), R::AccesoDenegado);
    // A refused password keeps the edit open, so the same change can be saved once access is
    // granted.
    EXPECT_TRUE(r.Modificando);
    EXPECT_EQ(campo("Clientes", "Razon Social", 2).toString(), QStringLiteral("Beta"));
    acceso = true;
    EXPECT_EQ(r.guarda_cambios(nombre("Gamma")), R::Hecho);
    EXPECT_FALSE(r.Modificando);
    EXPECT_EQ(campo("Clientes", "Razon Social", 2).toString(), QStringLiteral("Gamma"));
    // A failing write leaves the row as it was.
    r.cambia();
    // The name is set before the value that makes the write fail. Finding Gamma afterwards shows
    // that the row is written as a whole or not at all.
    EXPECT_THROW(r.guarda_cambios([](db::TableRecordset &rs) {
                     rs.setValue(QStringLiteral("Razon Social"), QStringLiteral("Delta"));
                     rs.setValue(QStringLiteral("Tarifa"), 100000);
                 }),
                 db::Error);
    EXPECT_EQ(campo("Clientes", "Razon Social", 2).toString(), QStringLiteral("Gamma"));
    // Deleting takes the notes along; code 0 is protected.
    guarda_anotaciones(QStringLiteral("Clientes"), QStringLiteral("2"), {{QStringLiteral("01-02"), QStringLiteral("x")}});
    // The failed write left an edit behind, so the record is looked up again before it is deleted.
    ASSERT_TRUE(r.busca_codigo(QStringLiteral("2")));
    EXPECT_EQ(r.elimina(), R::Hecho);
    EXPECT_FALSE(campo("Clientes", "Codigo", 2).isValid());
    // Notes are kept by file and code. If they outlived the customer, a later one given code 2
    // would receive them.
    EXPECT_TRUE(lee_anotaciones(QStringLiteral("Clientes"), QStringLiteral("2")).empty());
    ASSERT_TRUE(r.busca_codigo(QStringLiteral("0")));
    // Access is granted by now, so this refusal can only come from the list of protected codes.
    EXPECT_EQ(r.elimina(), R::Protegido);
    EXPECT_TRUE(campo("Clientes", "Codigo", 0).isValid());
}

TEST_F(Marco, WindowsOwnWriterTakesTheControllersWrites)
{
    cliente(1, QStringLiteral("Alfa"));
    RegistroFichero r(QStringLiteral("Clientes"));
    r.abre();
    r.mostrado();
    QStringList llamadas;
    int error = 0;
    // When this function is set, the controller calls it in place of its recordset writer, passing
    // the code and whether the record is new.
    r.escritura_propia = [&](const QString &codigo, bool nuevo) {
        // The call is logged before an error can be thrown, so refused writes appear in the list
        // too: "5+" is an add of code 5 and "5=" a change to it.
        llamadas << codigo + (nuevo ? QStringLiteral("+") : QStringLiteral("="));
        // A number other than zero makes the next write fail with that error, to see how the
        // controller translates it.
        if (error)
            throw db::Error(error, QStringLiteral("refused"));
        if (nuevo)
            db::shared()->execute(QStringLiteral("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, 'Nuevo')"),
                                  {codigo.toInt()});
        else
            db::shared()->execute(QStringLiteral("UPDATE \"Clientes\" SET \"Razon Social\" = 'Propio' WHERE \"Codigo\" = ?"),
                                  {codigo.toInt()});
    };
    // The writer every save is given here; if the controller ever runs it, the test fails.
    const auto nada = [](db::TableRecordset &) { ADD_FAILURE() << "the recordset wrote"; };
    using R = RegistroFichero::Resultado;
    r.empieza_alta(QStringLiteral("5"));
    EXPECT_EQ(r.guarda_nuevo(QStringLiteral("5"), nada), R::Hecho);
    EXPECT_EQ(r.rs()->value(QStringLiteral("Razon Social")).toString(), QStringLiteral("Nuevo"));   // now current
    r.mostrado();
    r.cambia();
    EXPECT_EQ(r.guarda_cambios(nada), R::Hecho);
    EXPECT_FALSE(r.Modificando);
    EXPECT_EQ(r.rs()->value(QStringLiteral("Razon Social")).toString(), QStringLiteral("Propio"));   // read again
    error = ErrRegistroCambiado;
    r.cambia();
    // The error for a row changed elsewhere becomes a result, and the edit stays open so that what
    // was typed is not lost.
    EXPECT_EQ(r.guarda_cambios(nada), R::Cambiado);
    EXPECT_TRUE(r.Modificando);
    error = db::ErrDuplicateKey;
    // A duplicate key reported by the window's own writer gives the same result as a code found in
    // use by the controller.
    EXPECT_EQ(r.guarda_nuevo(QStringLiteral("1"), nada), R::CodigoExiste);
    // One entry for each save, in order: a refused write is not tried again behind the caller's
    // back.
    EXPECT_EQ(llamadas, (QStringList{"5+", "5=", "5=", "1+"}));
}

TEST_F(Marco, ProposedCodeTakenByAnotherWorkstationIsNeverShownOrOverwritten)
{
    cliente(1, QStringLiteral("Alfa"));
    auto *v = abre<frmClientes>();
    ctrl(v->bdCampo(1), Qt::Key_D);
    // Code 2 is only proposed at this point; nothing is stored under it, so another workstation
    // can still take it.
    ASSERT_EQ(v->texto(0), QStringLiteral("2"));
    ASSERT_TRUE(otro_puesto(fichero(), "INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (2, 'Del otro puesto')"));
    // Enter from the proposed code keeps the add: nothing of the other customer comes on screen.
    caja(v, 0)->setFocus();
    enter(caja(v, 0));
    EXPECT_TRUE(v->Añadiendo);
    EXPECT_EQ(v->texto(0), QStringLiteral("2"));
    EXPECT_EQ(v->texto(1), QString());
    QTest::keyClicks(caja(v, 1), QStringLiteral("Mio"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Este código ya existe."));
    EXPECT_TRUE(v->Añadiendo);
    // The refused save moves the proposal on to the next free code, 3, and keeps the typed name,
    // so a second Ctrl+G is enough to store it.
    EXPECT_EQ(v->texto(0), QStringLiteral("3"));
    EXPECT_EQ(v->texto(1), QStringLiteral("Mio"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_FALSE(v->Añadiendo);
    // Both customers must exist: the other workstation's row untouched under 2, and this one's
    // under 3.
    EXPECT_EQ(campo("Clientes", "Razon Social", 2).toString(), QStringLiteral("Del otro puesto"));
    EXPECT_EQ(campo("Clientes", "Razon Social", 3).toString(), QStringLiteral("Mio"));
    // A stored code the user types still shows that customer, as before.
    ctrl(v->bdCampo(1), Qt::Key_D);
    caja(v, 0)->setFocus();
    caja(v, 0)->selectAll();
    // Typing a code is what separates this from the case above, where Enter was pressed on the
    // proposal itself. Here the add is given up and customer 1 is shown.
    QTest::keyClicks(caja(v, 0), QStringLiteral("1"));
    enter(caja(v, 0));
    EXPECT_FALSE(v->Añadiendo);
    EXPECT_EQ(v->texto(1), QStringLiteral("Alfa"));
}

// Needs the database layer's check of a row changed since it was read (error 3197).
TEST_F(Marco, RecordChangedByAnotherWorkstationKeepsTheEditsAndIsNotOverwritten)
{
    cliente(1, QStringLiteral("Alfa"));
    auto *v = abre<frmClientes>();
    escribe(caja(v, 8), QStringLiteral("600111222"));
    ASSERT_TRUE(v->Modificando);
    // The other workstation changes a different column from the one edited here. It still counts
    // as a conflict, because the check is on the row and not on single fields.
    ASSERT_TRUE(otro_puesto(fichero(), "UPDATE \"Clientes\" SET \"Poblacion\" = 'Lugo' WHERE \"Codigo\" = 1"));
    // The answer has to be waiting before the save, which asks its question while the key is
    // handled.
    m::responde(No);
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_TRUE(ultimo_texto().startsWith(QStringLiteral("Otro puesto de trabajo ha modificado"))) << ultimo_texto().toStdString();
    EXPECT_EQ(campo("Clientes", "Poblacion", 1).toString(), QStringLiteral("Lugo"));
    // Nothing of the refused save is stored, not even the field the other workstation left alone.
    EXPECT_EQ(campo("Clientes", "Telefono 1", 1).toString(), QString());
    EXPECT_TRUE(v->Modificando);
    EXPECT_EQ(v->texto(8), QStringLiteral("600111222"));
    // Yes shows the record as it now stands.
    m::responde(Si);
    ctrl(v->bdCampo(1), Qt::Key_G);
    // Accepting ends the edit and reads the row again, so the other workstation's town appears on
    // screen.
    EXPECT_FALSE(v->Modificando);
    EXPECT_EQ(v->texto(5), QStringLiteral("Lugo"));
}

TEST_F(Marco, RecordDeletedByAnotherWorkstationKeepsTheEditsAndCanBeAddedAgain)
{
    cliente(1, QStringLiteral("Alfa"));
    auto *v = abre<frmClientes>();
    escribe(caja(v, 8), QStringLiteral("600111222"));
    ASSERT_TRUE(v->Modificando);
    ASSERT_TRUE(otro_puesto(fichero(), "DELETE FROM \"Clientes\" WHERE \"Codigo\" = 1"));
    // No: the edits stay on screen and nothing is written.
    m::responde(No);
    ctrl(v->bdCampo(1), Qt::Key_G);
    // A deleted row gets its own question. There is no newer version to show, so the offer is to
    // add the record again.
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Otro puesto de trabajo ha eliminado este registro después de que se "
                                             "mostrara. Sus cambios no se han guardado y siguen en pantalla.\n"
                                             "¿Desea añadirlo de nuevo?"));
    EXPECT_FALSE(campo("Clientes", "Codigo", 1).isValid());
    EXPECT_TRUE(v->Modificando);
    EXPECT_EQ(v->texto(8), QStringLiteral("600111222"));
    // Yes adds it again under its code, with what the screen holds.
    m::responde(Si);
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_FALSE(v->Modificando);
    EXPECT_FALSE(v->Añadiendo);
    // The name was never edited, yet it must come back: the new row is built from all the boxes
    // and not just from the changed ones.
    EXPECT_EQ(campo("Clientes", "Razon Social", 1).toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(campo("Clientes", "Telefono 1", 1).toString(), QStringLiteral("600111222"));
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
}

TEST_F(Marco, EnterWalksIntoTheNextTabAndEscComesBack)
{
    cliente(1, QStringLiteral("Alfa"));
    auto *v = abre<frmClientes>();
    QTabWidget *tab = v->tabFichero();
    // Box 19 ends the first tab and box 20 starts the second, so this pair crosses the border in
    // both directions.
    v->bdCampo(19)->setFocus();
    enter(v->bdCampo(19));   // the empty notes: on to the next tab
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), v->bdCampo(20));
    QTest::keyClick(v->bdCampo(20), Qt::Key_Escape);
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), v->bdCampo(19));
    // Through the commercial tab to the carriage list, first of "Varios", and back to the account.
    v->bdCampo(20)->setFocus();
    // The limit of 40 stops a broken chain of boxes from looping for ever; the check after the
    // loop then fails instead. The focus is asked for again each time because every Enter may move
    // it.
    for (int n = 0; n < 40 && QApplication::focusWidget() != v->comPortes; ++n)
        enter(foco(v));
    EXPECT_EQ(QApplication::focusWidget(), v->comPortes);
    EXPECT_EQ(tab->currentIndex(), 2);
    QTest::keyClick(v->comPortes, Qt::Key_Escape);
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), v->bdCampo(36));
    // Enter in the last field asks the save question only while editing (walking the account's boxes
    // wrote its control digits: cancel them first).
    v->tabFichero()->setCurrentIndex(2);
    v->bdCampo(44)->setFocus();
    ctrl(v->bdCampo(44), Qt::Key_C);
    // The log is emptied after the cancel, so any message found next was caused by Enter.
    m::limpia();
    enter(v->bdCampo(44));
    EXPECT_TRUE(m::registro().isEmpty()) << ultimo_texto().toStdString();
    QTest::keyClicks(caja(v, 44), QStringLiteral("Moroso"));
    m::responde(Si);
    enter(v->bdCampo(44));
    EXPECT_EQ(ultimo_texto(), QStringLiteral("¿Guardar los datos del cliente actual?"));
    EXPECT_EQ(campo("Clientes", "Aviso", 1).toString(), QStringLiteral("Moroso"));
    // After the save the window goes back to the first tab, ready at box 2.
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), v->bdCampo(2));
}

TEST_F(Marco, KeysOfTheDataWindowComeBeforeTheMainWindowsShortcuts)
{
    cliente(1, QStringLiteral("Alfa"));
    QMainWindow principal;
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    // This menu claims Alt+C, the same key as the customer window's commercial tab, which sets up
    // the clash tested below.
    QMenu *menu = principal.menuBar()->addMenu(QStringLiteral("&Clientes"));
    int salidas = 0;
    QAction *salir = menu->addAction(QStringLiteral("Salir"));
    salir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QObject::connect(salir, &QAction::triggered, [&] { ++salidas; });
    // The action is added to the main window as well as to its menu, so its shortcut does not
    // depend on the menu being open.
    principal.addAction(salir);
    establece_area_mdi(area);
    principal.resize(1200, 900);
    principal.show();
    // Qt delivers window shortcuts only in the active window, so without this the later key
    // presses would prove nothing.
    ASSERT_TRUE(prueba::activa_ventana(&principal));
    // Guarded, because closing the window is expected to delete it.
    QPointer<frmClientes> v = new frmClientes;
    muestra_ventana(v);
    QApplication::processEvents();
    v->bdCampo(1)->setFocus();
    // Alt+C: the window's "Datos &Comerciales", not the main menu.
    QTest::keyClick(v->bdCampo(1), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(v->tabFichero()->currentIndex(), 1);
    EXPECT_FALSE(menu->isVisible());
    // Alt+T: the notes button of the shown tab only; Alt+V: "&Varios".
    QTest::keyClick(foco(v), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(v->tabFichero()->currentIndex(), 2);
    // Ctrl+S closes this window with its question; the program is not asked to end.
    QTest::keyClicks(caja(v, 44), QStringLiteral("x"));
    m::responde(No);
    QTest::keyClick(caja(v, 44), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(ultimo_texto(), QStringLiteral("El cliente actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(salidas, 0);
    // With no data window, Ctrl+S is the main window's again.
    QTest::keyClick(&principal, Qt::Key_S, Qt::ControlModifier);
    // The count goes from 0 to 1, which also shows that the main window's shortcut worked all
    // along and was only held back by the data window.
    EXPECT_EQ(salidas, 1);
    // The area belongs to a main window that ends with this test, so the shared pointer to it is
    // cleared before another test can use it.
    establece_area_mdi(nullptr);
}

TEST_F(Marco, ToolbarFromTheCommandTable)
{
    cliente(1, QStringLiteral("Alfa"));
    auto *v = abre<frmClientes>();
    QToolBar *barra = v->toolFichero();
    EXPECT_EQ(barra->toolButtonStyle(), Qt::ToolButtonIconOnly);
    int botones = 0, separadores = 0;
    for (QAction *a : barra->actions()) {
        if (a->isSeparator()) {
            // Separators are counted apart and skipped, as they have no icon or tip to check.
            ++separadores;
            continue;
        }
        ++botones;
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
        EXPECT_FALSE(a->toolTip().isEmpty());
        EXPECT_FALSE(a->property("pista").toString().isEmpty()) << a->objectName().toStdString();
    }
    // Both totals are exact, so adding or removing a command or a group means updating them.
    EXPECT_EQ(botones, 16);
    EXPECT_EQ(separadores, 9);
    EXPECT_EQ(v->boton(QStringLiteral("orden codigo"))->toolTip(), QStringLiteral("Orden por código (Ctrl+O)"));
    EXPECT_EQ(v->boton(QStringLiteral("ultimo"))->property("pista").toString(),
              QStringLiteral("Muestra los datos del ultimo cliente del fichero."));
    // Disabled while browsing, and drawn so.
    QAction *guardar = v->boton(QStringLiteral("guardar"));
    EXPECT_FALSE(guardar->isEnabled());
    // The button is checked as well as its action, since the button is what the user sees greyed
    // out.
    EXPECT_FALSE(barra->widgetForAction(guardar)->isEnabled());
    // Every key of the table runs its command: Ctrl+D adds.
    for (const ComandoFichero &c : comandos_fichero())
        if (QString::fromUtf8(c.consejo).contains(QLatin1String("Ctrl"))) {
            // Checks that a tip naming a Ctrl key has a key set beside it in the table; the key
            // itself is not pressed here.
            EXPECT_NE(c.tecla, 0) << c.clave;
        }
}

TEST_F(Marco, CustomerBoxesAsAUserMeetsThem)
{
    cliente(1, QStringLiteral("Alfa"));
    auto *v = abre<frmClientes>();
    // The code on screen reads as the name beside it does.
    QWidget *codigo = v->bdCampo(0);
    ASSERT_FALSE(codigo->isEnabled());
    // The box is disabled while browsing, and Qt would normally grey its text; the two colours
    // must match for the code to stay readable.
    EXPECT_EQ(codigo->palette().color(QPalette::Disabled, QPalette::Text),
              codigo->palette().color(QPalette::Active, QPalette::Text));
    ctrl(v->bdCampo(1), Qt::Key_D);
    EXPECT_EQ(v->texto(22), QStringLiteral("0"));   // Descuento PP as a new value
    EXPECT_EQ(v->comImpuestos->currentText(), QStringLiteral("Solo I.V.A."));
    EXPECT_EQ(v->comPortes->currentText(), QStringLiteral("Debidos"));
    QTest::keyClicks(caja(v, 1), QStringLiteral("Beta"));
    // Walking through an empty entity marks no BIC; the entity typed later finds its BIC.
    v->tabFichero()->setCurrentIndex(1);
    caja(v, 33)->setFocus();
    enter(caja(v, 33));
    // If leaving the empty entity filled this box, the mark could later be taken for a typed BIC.
    EXPECT_EQ(v->texto(50), QString());
    escribe(caja(v, 33), QStringLiteral("9999"));
    enter(caja(v, 33));
    // An entity with no known BIC is marked with eleven X characters. The mark must give way to
    // the real BIC when a known entity, 0049, replaces it.
    EXPECT_EQ(v->texto(50), QStringLiteral("XXXXXXXXXXX"));
    caja(v, 33)->setFocus();
    caja(v, 33)->selectAll();
    QTest::keyClicks(caja(v, 33), QStringLiteral("0049"));
    enter(caja(v, 33));
    EXPECT_EQ(v->texto(50), QStringLiteral("BSCHESMMXXX"));
    // The blank at the end belongs to the stored bank name and is compared too.
    EXPECT_EQ(v->texto(27), QStringLiteral("BANCO SANTANDER, S.A. "));
    // Fecha Firma takes the date forms of the other date boxes and is checked when left.
    const struct {
        const char *escrito, *queda;
        bool mensaje;
    } fechas[] = {{"010224", "01-02-2024", false}, {"31-02-2024", "31-02-2024", true}, {"", "", false}};
    for (const auto &f : fechas) {
        m::limpia();
        caja(v, 49)->setFocus();
        caja(v, 49)->clear();
        QTest::keyClicks(caja(v, 49), QString::fromUtf8(f.escrito));
        enter(caja(v, 49));
        EXPECT_EQ(v->texto(49), QString::fromUtf8(f.queda)) << f.escrito;
        EXPECT_EQ(!m::registro().isEmpty() && ultimo_texto() == QStringLiteral("Fecha incorrecta."), f.mensaje) << f.escrito;
        // The focus stays in the box exactly when the date is refused, so the user can correct it;
        // otherwise Enter moves on.
        EXPECT_EQ(QApplication::focusWidget() == v->bdCampo(49), f.mensaje) << f.escrito;
    }
    caja(v, 49)->setText(QStringLiteral("15-03-2024"));
    ctrl(v->bdCampo(1), Qt::Key_G);
    // The add was given code 2, the one after Alfa, and the text of the box is stored as a real
    // date.
    EXPECT_EQ(campo("Clientes", "FechaFirma", 2).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(campo("Clientes", "BIC", 2).toString(), QStringLiteral("BSCHESMMXXX"));
    // The list shows "Solo I.V.A." but the table keeps a one-letter code for it.
    EXPECT_EQ(campo("Clientes", "Impuestos", 2).toString(), QStringLiteral("I"));
}
