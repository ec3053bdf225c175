// The company data window driven by keyboard: its one record shown and saved with the global state
// reloaded, the password kept as a hash behind the current one, a change made by another
// workstation kept, and the statistics and monthly-totals tabs.
#include "masters/maestros_fixture.h"
#include "masters/pdf_palabras.h"
#include "support/otro_proceso.h"

#include "admin/frmEmpresas.h"
#include "admin/frmVentanasAdmin.h"
#include "masters/ventanas/pestanas.h"
#include "platform/settings/settings.h"
#include "services/ventanas/listas.h"
#include "services/contrasenas.h"
#include "services/formatos.h"
#include "shell/ventanas/despacho.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <sqlite3.h>

using namespace admin;
using namespace servicios;

namespace {

// Seeds a temporary company through the Maestros fixture and then drives frmEmpresas with key
// presses and clicks, as a user would. Each edit goes from the box through Ctrl+G into the one row
// of "Datos Empresa", and tests read it back with dato or from the globals in G. Message and
// password boxes are answered from a queue, so an answer has to be queued before the key that
// brings up its question. Rows and settings a test depends on are written before the window opens,
// since the window shows what it finds then. Two tests set global state, the main window pointer
// and the PDF output, and put it back at their end.
class Empresas : public Maestros {
protected:
    // The base goes first because the rows below need its open database. The row links to records
    // that exist, customer 1 and cash register 1, and to one that does not, customer 9, so both a
    // found name and the missing-name label can be checked. The empty "Contraseña" means a company
    // without a password.
    void SetUp() override
    {
        Maestros::SetUp();
        // Both options are blanked so that each test starts from the same state: with the first
        // one empty box 29 shows 2, and the second is turned on only by the test that needs the
        // province filled in.
        settings::write(QStringLiteral("Opciones"), QStringLiteral("DecimalesTotalDocumento"), QString());
        settings::write(QStringLiteral("Opciones"), QStringLiteral("ComprobarProvincia"), QString());
        cliente(1, QStringLiteral("Contado"));
        maestro(QStringLiteral("Cajas"), 1, QStringLiteral("Mostrador"));
        inserta(QStringLiteral("Datos Empresa"),
                {{"Codigo", 1}, {"Nombre", "Taller Uno"}, {"Razon Social", "Taller Uno S.L."}, {"Año", 2026},
                 {"Codigo Postal", 28001}, {"Decimales Pesetas", 0}, {"Decimales Euros", 2}, {"Decimales Cantidades", 2},
                 {"Decimales Descuento", 2}, {"Moneda Principal", 2}, {"Dual", false}, {"Contraseña", ""},
                 {"Cliente Tickets", 1}, {"Cliente Tarjeta", 9}, {"Caja Recibos", 1}, {"Caja Pagos", 1},
                 {"Estado", "Pagado"}});
    }
    // Reads the field straight from the table, not from the window, so a check on it proves the
    // save. There is no WHERE: it relies on the table holding a single row. The name goes through
    // UTF-8 and quoting because fields such as "Contraseña" or "Codigo Postal" have accents or
    // spaces.
    QVariant dato(const char *campo)
    {
        return bd->scalar(QStringLiteral("SELECT ") + db::quoted(QString::fromUtf8(campo)) + QStringLiteral(" FROM \"Datos Empresa\""));
    }
    // Real key events are sent instead of setText, so that the window sees the edit as typing. In
    // a line edit the old text is selected first and the keys replace it; in another kind of
    // widget the text would be added to what is there.
    static void escribe(QWidget *w, const QString &t)
    {
        w->setFocus();
        if (auto *l = qobject_cast<QLineEdit *>(w))
            l->selectAll();
        QTest::keyClicks(w, t);
    }
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
};

// Object names of the buttons in toolbar order, separators left out, so that one comparison checks
// which commands exist and their order.
QStringList botones(QToolBar *t)
{
    QStringList r;
    for (QAction *a : t->actions())
        if (!a->isSeparator())
            r << a->objectName();
    return r;
}

} // namespace

TEST_F(Empresas, TheCompanyMenuOpensIt)
{
    registra_ventanas_admin();
    EXPECT_TRUE(shell::item_disponible(QStringLiteral("mnuFicEmpresas")));
    EXPECT_EQ(shell::despacho(QStringLiteral("mnuFicEmpresas"))->ventana, QStringLiteral("frmEmpresas"));
}

// The labels come from the seeded row: box 21 points to customer 1 and shows "Contado", box 25 to
// customer 9, which is not there, and shows the missing-record text. Box 0 is disabled because the
// code of an existing company is not edited, so the focus starts on box 1.
TEST_F(Empresas, OpensOnTheOneRecordWithOnlyItsCommands)
{
    auto *v = abre<frmEmpresas>();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Datos de Empresa"));
    EXPECT_EQ(botones(v->toolFichero()),
              (QStringList{"guardar", "cancelar", "actualizar", "ayuda", "salir"}));
    ASSERT_EQ(v->tabFichero()->count(), 4);
    EXPECT_EQ(v->tabFichero()->tabText(2), QStringLiteral("&Estadísticas"));
    EXPECT_EQ(v->tabFichero()->tabText(3), QStringLiteral("&Acumulados"));
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    EXPECT_FALSE(v->bdCampo(0)->isEnabled());
    EXPECT_EQ(v->texto(1), QStringLiteral("Taller Uno"));
    EXPECT_EQ(v->texto(4), QStringLiteral("28001"));
    EXPECT_EQ(v->etiNombre(21)->text(), QStringLiteral("Contado"));
    EXPECT_EQ(v->etiNombre(25)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
    EXPECT_EQ(v->etiNombre(22)->text(), QStringLiteral("Mostrador"));
    EXPECT_EQ(v->texto(29), QStringLiteral("2"));
    EXPECT_EQ(v->comMonedaPrincipal()->currentText(), QStringLiteral("Euros"));
    EXPECT_EQ(v->chkDual()->text(), QStringLiteral("Informacion Dual (Euros y Pesetas)"));
    EXPECT_FALSE(v->chkContraseña()->isChecked());
    EXPECT_FALSE(v->bdCampo(26)->isEnabled());
    EXPECT_FALSE(v->boton(QStringLiteral("guardar"))->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), v->bdCampo(1));
}

// One save that touches each kind of control: typed boxes, an up-down button, a check, a list and
// a linked code. The values are then checked in the row, in the settings and in G, since a save
// that only wrote the row would leave the running program on the old values.
TEST_F(Empresas, SavesWhatIsTypedAndReloadsTheGlobalState)
{
    // With this option on, Enter in the postal code box fills in the province: 08001 gives
    // "Barcelona" in box 6.
    settings::write(QStringLiteral("Opciones"), QStringLiteral("ComprobarProvincia"), QStringLiteral("Si"));
    auto *v = abre<frmEmpresas>();
    escribe(v->bdCampo(1), QStringLiteral("Taller Nuevo"));
    EXPECT_TRUE(v->Modificando);
    EXPECT_TRUE(v->boton(QStringLiteral("guardar"))->isEnabled());
    escribe(v->bdCampo(4), QStringLiteral("08001"));
    enter(v->bdCampo(4));
    EXPECT_EQ(v->texto(6), QStringLiteral("Barcelona"));
    v->tabFichero()->setCurrentIndex(1);
    // The arrow steps the seeded 2 euro decimals up to 3, the value expected later both in the row
    // and in G.DecimalesEuros.
    QTest::mouseClick(v->updownCampo(18)->findChild<QToolButton *>(QStringLiteral("arriba")), Qt::LeftButton);
    EXPECT_EQ(v->texto(18), QStringLiteral("3"));
    // Box 29 is not a field of the row: its 4 ends up in the setting "DecimalesTotalDocumento" and
    // in G.DecimalesTotal.
    escribe(v->bdCampo(29), QStringLiteral("4"));
    v->chkDual()->setFocus();
    QTest::keyClick(v->chkDual(), Qt::Key_Space);
    v->comEstado()->setFocus();
    QTest::keyClick(v->comEstado(), Qt::Key_Down);
    EXPECT_EQ(v->comEstado()->currentText(), QStringLiteral("Pendiente"));
    escribe(v->bdCampo(22), QStringLiteral("7"));   // a register that does not exist is stored all the same
    QTest::keyClick(v->bdCampo(22), Qt::Key_G, Qt::ControlModifier);

    EXPECT_FALSE(v->Modificando);
    EXPECT_EQ(dato("Nombre").toString(), QStringLiteral("Taller Nuevo"));
    // The postal code is stored as a number, so the typed 08001 becomes 8001; the leading zero has
    // to be put back when the record is shown, which is checked below.
    EXPECT_EQ(dato("Codigo Postal").toInt(), 8001);
    EXPECT_EQ(dato("Provincia").toString(), QStringLiteral("Barcelona"));
    EXPECT_EQ(dato("Decimales Euros").toInt(), 3);
    EXPECT_TRUE(dato("Dual").toBool());
    EXPECT_EQ(dato("Estado").toString(), QStringLiteral("Pendiente"));
    EXPECT_EQ(dato("Caja Recibos").toInt(), 7);
    // The password was not touched, so the save must leave it empty and not store a hash of an
    // empty text.
    EXPECT_EQ(dato("Contraseña").toString(), QString());
    EXPECT_EQ(settings::read(QStringLiteral("Opciones"), QStringLiteral("DecimalesTotalDocumento")), QStringLiteral("4"));
    EXPECT_TRUE(G.MonedaDual);
    EXPECT_EQ(G.DecimalesEuros, 3);
    EXPECT_EQ(G.DecimalesTotal, 4);
    EXPECT_EQ(G.EstadoRecibos, QStringLiteral("Pendiente"));
    EXPECT_EQ(G.CajaRecibos, 7);
    // Shown again as stored.
    EXPECT_EQ(v->texto(4), QStringLiteral("08001"));
    EXPECT_EQ(v->etiNombre(22)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
    EXPECT_FALSE(v->boton(QStringLiteral("guardar"))->isEnabled());
}

TEST_F(Empresas, ASavedNameRetitlesTheMainWindowAndCancelBringsTheRowBack)
{
    QMainWindow principal;
    // G keeps a plain pointer to a window that lives on this test's stack, so it has to be cleared
    // before the function ends. The checks in between are all EXPECT, which carry on after a
    // failure and let the last line run.
    G.VentanaPrincipal = &principal;
    auto *v = abre<frmEmpresas>();
    escribe(v->bdCampo(1), QStringLiteral("Taller Nuevo"));
    QTest::keyClick(v->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
    // The caption keeps the company's code.
    EXPECT_EQ(principal.windowTitle(), TituloAplicacion + QStringLiteral(". Empresa: 1 - Taller Nuevo"));
    escribe(v->bdCampo(2), QStringLiteral("Borrador"));
    // Ctrl+C is the window's cancel here, not a copy: "Borrador" is dropped and the stored text
    // returns, while the name saved before it stays saved.
    QTest::keyClick(v->bdCampo(2), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(v->Modificando);
    EXPECT_EQ(v->texto(2), QStringLiteral("Taller Uno S.L."));
    G.VentanaPrincipal = nullptr;
}

// AltaRapida carries the proposed code and turns the window into the entry of a new company. The
// entry must not take anything from the open company, must create a separate file named after the
// code, and must leave the open company's table with its one row.
TEST_F(Empresas, CrearNuevaEmpresaStartsCleanAndMakesItsFileNotASecondRow)
{
    registra_ventanas_admin();
    EXPECT_EQ(shell::despacho(QStringLiteral("mnuEmpCrearNueva"))->ventana, QStringLiteral("frmEmpresas"));
    // Built by hand because AltaRapida has to be set before the window is shown. It deletes itself
    // on closing, so after the save it may only be reached through the QPointer.
    auto *v = new frmEmpresas;
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->AltaRapida = QStringLiteral("5");
    QPointer<frmEmpresas> vigila(v);
    v->show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(v->Añadiendo);
    EXPECT_EQ(v->texto(0), QStringLiteral("5"));
    EXPECT_TRUE(v->bdCampo(0)->isEnabled());
    EXPECT_TRUE(v->texto(1).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), v->bdCampo(1));
    EXPECT_EQ(v->texto(28), QString::number(QDate::currentDate().year()));
    // Nothing of the open company's record: every box, check and list as a new company starts.
    QStringList distintos;
    // Goes through the window's own field description, so a field added there later is checked
    // too. Differences are gathered in a list rather than failing one by one, and a single run
    // names all the wrong boxes.
    for (const maestros::CampoFichero &c : v->descripcion().campos) {
        QWidget *w = v->bdCampo(c.indice);
        QString visto;
        if (auto *l = qobject_cast<QLineEdit *>(w))
            visto = l->text();
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            visto = t->toPlainText();
        else if (auto *k = qobject_cast<QCheckBox *>(w))
            visto = k->isChecked() ? QStringLiteral("marcada") : QStringLiteral("");
        else if (auto *l2 = qobject_cast<QComboBox *>(w))
            visto = l2->currentText();
        else
            continue;
        // By box number, or by name for the checks and lists.
        static const QHash<QString, QString> esperados = {
            {QStringLiteral("0"), QStringLiteral("5")}, {QStringLiteral("28"), QString::number(QDate::currentDate().year())},
            {QStringLiteral("17"), QStringLiteral("0")}, {QStringLiteral("18"), QStringLiteral("2")},
            {QStringLiteral("19"), QStringLiteral("2")}, {QStringLiteral("20"), QStringLiteral("2")},
            {QStringLiteral("29"), QStringLiteral("2")}, {QStringLiteral("chkDual"), QStringLiteral("marcada")},
            {QStringLiteral("comMonedaPrincipal"), QStringLiteral("Euros")}, {QStringLiteral("comEstado"), QStringLiteral("Pagado")}};
        // Checks and lists are looked up by object name, other boxes by their number. A key absent
        // from the table gives an empty string, so any box not listed is required to start empty:
        // box 18 must show "2", while box 2 must show nothing.
        const QString clave = w->objectName().startsWith(QLatin1String("chk")) || w->objectName().startsWith(QLatin1String("com"))
                                  ? w->objectName()
                                  : QString::number(c.indice);
        if (visto != esperados.value(clave))
            distintos << QStringLiteral("%1 %2: \"%3\"").arg(clave, c.etiqueta, visto);
        // The name beside a linked code must be empty as well; a leftover one would mean that a
        // record of the open company had been looked up.
        if (QLabel *nombre = v->etiNombre(c.indice); nombre && !nombre->text().isEmpty())
            distintos << QStringLiteral("%1 name: \"%2\"").arg(c.indice).arg(nombre->text());
    }
    EXPECT_TRUE(distintos.isEmpty()) << distintos.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(v->chkContraseña()->isChecked());
    EXPECT_FALSE(v->bdCampo(26)->isEnabled());
    // Leaving the number box, also on the open company's own number, says nothing.
    v->bdCampo(0)->setFocus();
    // Code 1 belongs to the open company. Leaving the box on it must neither load that record nor
    // show a message; the entry stays a new one with its name still empty.
    QTest::keyClick(v->bdCampo(0), Qt::Key_Backspace);
    QTest::keyClicks(v->bdCampo(0), "1");
    QTest::keyClick(v->bdCampo(0), Qt::Key_Tab);
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
    EXPECT_TRUE(v->Añadiendo);
    EXPECT_EQ(v->texto(1), QString());
    v->bdCampo(0)->setFocus();
    // The code goes back to 5, because the file checked below is named after it.
    QTest::keyClick(v->bdCampo(0), Qt::Key_Backspace);
    QTest::keyClicks(v->bdCampo(0), "5");
    QTest::keyClick(v->bdCampo(0), Qt::Key_Tab);
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
    EXPECT_FALSE(v->tabFichero()->isTabEnabled(2));
    EXPECT_FALSE(v->tabFichero()->isTabEnabled(3));
    EXPECT_TRUE(v->boton(QStringLiteral("guardar"))->isEnabled());
    // A name is required.
    QTest::keyClick(v->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Nombre:. Campo a rellenar obligatorio."));
    escribe(v->bdCampo(1), QStringLiteral("Taller Cinco"));
    QTest::keyClick(v->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Nueva Empresa 5 - Taller Cinco creada correctamente."));
    EXPECT_EQ(m::ultima().titulo, QStringLiteral("Crear Nueva Empresa"));
    QApplication::processEvents();
    // Closing may have deleted the window already or only hidden it, depending on when the
    // deferred deletion runs, so either is accepted.
    EXPECT_TRUE(vigila.isNull() || !vigila->isVisible());
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Datos Empresa\"")).toInt(), 1);
    // Code 5 gives a file name of two digits, 05.MDB, in the program folder.
    const QString cinco = QDir(G.CarpetaPrograma).filePath(QStringLiteral("05.MDB"));
    auto nueva = db::Database::open(cinco, db::OpenMode::ReadOnly);
    // The fields are joined into one text so that a single comparison covers them. In SQL a NULL
    // in any part makes the whole result NULL, so this also proves that the blank "Razon Social"
    // was stored as empty text. The two final figures are the euro decimals and the main currency,
    // 2 for euros.
    EXPECT_EQ(nueva->scalar(QStringLiteral("SELECT \"Codigo\" || ' ' || \"Nombre\" || ' [' || \"Razon Social\" || '] ' || "
                                           "\"Decimales Euros\" || ' ' || \"Moneda Principal\" FROM \"Datos Empresa\"")),
              QStringLiteral("5 Taller Cinco [] 2 2"));
    // The new file comes with its own customer 1, "Contado", without anything having been entered
    // for it here.
    EXPECT_EQ(nueva->scalar(QStringLiteral("SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = 1")), QStringLiteral("Contado"));
    nueva->close();

    // The same code again is refused, and the entry stays.
    auto *w = new frmEmpresas;
    w->AltaRapida = QStringLiteral("5");
    w->show();
    QApplication::processEvents();
    QApplication::processEvents();
    escribe(w->bdCampo(1), QStringLiteral("Otra"));
    QTest::keyClick(w->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(m::ultima().texto, QStringLiteral("Este código ya existe."));
    EXPECT_TRUE(w->Añadiendo);
    // Cancel goes back to the open company's record.
    QTest::keyClick(w->bdCampo(1), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(w->Añadiendo);
    EXPECT_EQ(w->texto(0), QStringLiteral("1"));
    EXPECT_EQ(w->texto(1), QStringLiteral("Taller Uno"));
    // This window was not given the delete-on-close attribute, and cancelling leaves it open, so
    // the test frees it.
    delete w;
}

TEST_F(Empresas, EnterOnTheLastFieldAsksAndSavesThenGoesBackToTheFirstTab)
{
    auto *v = abre<frmEmpresas>();
    v->tabFichero()->setCurrentIndex(1);
    escribe(v->bdCampo(24), QStringLiteral("logo.jpg"));
    // Queued before Enter, since the question is asked and answered inside that key press. After
    // the save the window returns to the first tab, with the focus on box 2 and not on box 1,
    // where it opens.
    m::responde(Si);
    enter(v->bdCampo(24));
    EXPECT_EQ(m::registro().first().texto, QStringLiteral("¿Guardar los datos de la empresa actual?"));
    EXPECT_EQ(dato("Archivo Imagen").toString(), QStringLiteral("logo.jpg"));
    EXPECT_EQ(v->tabFichero()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), v->bdCampo(2));
}

// The row holds the currency's position counted from 1: the seeded 2 is shown as "Euros", and one
// step up selects pesetas and stores 1. The caption of the dual check follows the choice at once,
// before the save.
TEST_F(Empresas, ChoosingTheOtherCurrencyNamesItFirstAndStoresItsPosition)
{
    auto *v = abre<frmEmpresas>();
    v->tabFichero()->setCurrentIndex(1);
    v->comMonedaPrincipal()->setFocus();
    QTest::keyClick(v->comMonedaPrincipal(), Qt::Key_Up);
    EXPECT_EQ(v->chkDual()->text(), QStringLiteral("Información Dual (Pesetas y Euros)"));
    QTest::keyClick(v->comMonedaPrincipal(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(dato("Moneda Principal").toInt(), 1);
    EXPECT_EQ(G.MonedaPrincipal, 1);
}

TEST_F(Empresas, ANewPasswordIsStoredAsAHashAndNeverShownBack)
{
    auto *v = abre<frmEmpresas>();
    v->tabFichero()->setCurrentIndex(1);
    v->chkContraseña()->setFocus();
    QTest::keyClick(v->chkContraseña(), Qt::Key_Space);
    ASSERT_TRUE(v->bdCampo(26)->isEnabled());
    EXPECT_EQ(qobject_cast<QLineEdit *>(v->bdCampo(26))->echoMode(), QLineEdit::Password);
    escribe(v->bdCampo(26), QStringLiteral("abrete"));
    QTest::keyClick(v->bdCampo(26), Qt::Key_G, Qt::ControlModifier);
    // None was set: nothing to ask.
    EXPECT_EQ(m::contraseñas_pendientes(), 0);
    // Only a hash that verifies against the typed text is acceptable in the row. After the save
    // box 26 is blank again, and the ticked check is the only sign that a password exists.
    const QString guardada = dato("Contraseña").toString();
    EXPECT_TRUE(es_hash_contrasena(guardada));
    EXPECT_TRUE(comprueba_contrasena(QStringLiteral("abrete"), guardada));
    EXPECT_TRUE(v->chkContraseña()->isChecked());
    EXPECT_TRUE(v->texto(26).isEmpty());
}

// The current password is asked only when the password itself changes. The test goes through an
// unrelated save, a change with a wrong and then the right answer, and a removal refused and then
// accepted; after each refusal the stored hash must still be there.
TEST_F(Empresas, ChangingOrRemovingThePasswordAsksTheCurrentOne)
{
    bd->execute(QStringLiteral("UPDATE \"Datos Empresa\" SET \"Contraseña\" = ?"), {hash_contrasena(QStringLiteral("vieja"))});
    auto *v = abre<frmEmpresas>();
    EXPECT_TRUE(v->chkContraseña()->isChecked());
    EXPECT_TRUE(v->texto(26).isEmpty());
    // Kept as stored, so that the later comparisons prove that the hash was not even rewritten,
    // which a check of the password alone would not show.
    const QString antes = dato("Contraseña").toString();

    // Other changes with the password untouched ask nothing.
    escribe(v->bdCampo(2), QStringLiteral("Otra Razon"));
    QTest::keyClick(v->bdCampo(2), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(dato("Razon Social").toString(), QStringLiteral("Otra Razon"));
    EXPECT_EQ(dato("Contraseña").toString(), antes);

    // A wrong current password refuses the save and keeps the edits.
    v->tabFichero()->setCurrentIndex(1);
    escribe(v->bdCampo(26), QStringLiteral("nueva"));
    m::responde_contraseña(QStringLiteral("mala"));
    QTest::keyClick(v->bdCampo(26), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Contraseña de empresa incorrecta."));
    EXPECT_TRUE(v->Modificando);
    EXPECT_EQ(v->texto(26), QStringLiteral("nueva"));
    EXPECT_EQ(dato("Contraseña").toString(), antes);

    // Nothing is typed again: the refused save left "nueva" in the box, and the same key now
    // succeeds with the right answer.
    m::responde_contraseña(QStringLiteral("vieja"));
    QTest::keyClick(v->bdCampo(26), Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(v->Modificando);
    EXPECT_TRUE(comprueba_contrasena(QStringLiteral("nueva"), dato("Contraseña").toString()));

    // Unticked: the current one again, then no password.
    v->chkContraseña()->setFocus();
    QTest::keyClick(v->chkContraseña(), Qt::Key_Space);
    EXPECT_FALSE(v->bdCampo(26)->isEnabled());
    // An empty answer given with false is refused in the same words as a wrong password, and the
    // removal does not take place.
    m::responde_contraseña(QString(), false);
    QTest::keyClick(v->chkContraseña(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Contraseña de empresa incorrecta."));
    EXPECT_FALSE(dato("Contraseña").toString().isEmpty());
    m::responde_contraseña(QStringLiteral("nueva"));
    QTest::keyClick(v->chkContraseña(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(dato("Contraseña").toString(), QString());
}

// The window has already read its record when the other side writes a different field, so its copy
// is out of date at the save. Answering No must write nothing at all: the other change stays in
// the row, and the typed name stays in the window as an unsaved edit.
TEST_F(Empresas, AChangeMadeByAnotherWorkstationIsNotOverwritten)
{
    auto *v = abre<frmEmpresas>();
    escribe(v->bdCampo(1), QStringLiteral("Mi Nombre"));
    const QByteArray ruta = QFile::encodeName(carpeta.filePath(G.FicheroEmpresa));
    // The writer opens its own SQLite connection and uses nothing of this test's database object,
    // as another workstation would. The path is captured by value, so it does not depend on a
    // local of the test.
    OtroProceso otro([ruta](const std::function<void(const QByteArray &)> &envia) {
        sqlite3 *d = nullptr;
        int r = sqlite3_open(ruta.constData(), &d);
        if (r == SQLITE_OK) {
            // Waits up to five seconds for a lock held by another connection instead of failing at
            // once.
            sqlite3_busy_timeout(d, 5000);
            r = sqlite3_exec(d, "UPDATE \"Datos Empresa\" SET \"Telefono 1\" = '900100200'", nullptr, nullptr, nullptr);
        }
        // Runs also when the open failed, because SQLite usually hands back a handle that has to
        // be closed even then, and closing a null one does nothing.
        sqlite3_close(d);
        envia(r == SQLITE_OK ? "hecho" : "fallo");
        return 0;
    });
    // The reply is sent after the update has run, so waiting for it here guarantees that the
    // change is in the file before Ctrl+G. Without that order the save could come first and find
    // no conflict.
    ASSERT_EQ(otro.linea(), QByteArray("hecho"));
    otro.espera();
    m::responde(No);
    QTest::keyClick(v->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(ultimo_texto().startsWith(QStringLiteral("Otro puesto de trabajo ha modificado"))) << ultimo_texto().toStdString();
    EXPECT_EQ(dato("Nombre").toString(), QStringLiteral("Taller Uno"));
    EXPECT_EQ(dato("Telefono 1").toString(), QStringLiteral("900100200"));
    EXPECT_TRUE(v->Modificando);
    EXPECT_EQ(v->texto(1), QStringLiteral("Mi Nombre"));
}

TEST_F(Empresas, WithoutARowTheWindowIsEmptyAndOnlyHelpAndCloseWork)
{
    bd->execute(QStringLiteral("DELETE FROM \"Datos Empresa\""));
    auto *v = abre<frmEmpresas>();
    EXPECT_TRUE(v->texto(1).isEmpty());
    EXPECT_FALSE(v->bdCampo(1)->isEnabled());
    for (QAction *a : v->toolFichero()->actions()) {
        if (!a->isSeparator()) {
            // Comparing the state with the name checks both directions: help and close must be
            // enabled, and every other command must be disabled.
            EXPECT_EQ(a->isEnabled(), a->objectName() == QLatin1String("ayuda") || a->objectName() == QLatin1String("salir"))
                << a->objectName().toStdString();
        }
    }
}

// The dates are relative to today, so the test does not age. An invoice of 300 two months back and
// a receipt of 30 due today make the monthly list span three months: the first row holds the
// invoice, the third the receipt.
TEST_F(Empresas, StatisticsAndMonthlyTotalsTabsComputeOnF5)
{
    const QDate hoy = QDate::currentDate();
    documento(QStringLiteral("Facturas de Venta"), 1, hoy.addMonths(-2), QStringLiteral("Cliente"), 1, {{QStringLiteral("A"), 1, 300}});
    tesoreria(QStringLiteral("Recibos de Clientes"), QStringLiteral("Numero Recibo"), 1, QStringLiteral("Cliente"), 1, 30,
              QStringLiteral("Pagado"), {{"Vencimiento", hoy}});
    auto *v = abre<frmEmpresas>();
    v->tabFichero()->setCurrentIndex(2);
    QTreeWidget *e = v->estadisticas->lvEstadisticas;
    EXPECT_EQ(e->headerItem()->text(0), QStringLiteral("Concepto"));
    EXPECT_EQ(e->headerItem()->text(1), QStringLiteral("Importe"));
    QTest::keyClick(e, Qt::Key_F5);
    ASSERT_EQ(e->topLevelItemCount(), 22);
    EXPECT_EQ(e->topLevelItem(0)->text(1), QStringLiteral("300,00"));
    EXPECT_EQ(e->topLevelItem(1)->text(1), QStringLiteral("30,00"));
    EXPECT_EQ(e->topLevelItem(2)->text(1), formatea(QVariant(hoy.addMonths(-2))));

    v->tabFichero()->setCurrentIndex(3);
    QTreeWidget *a = v->acumulados->lvAcumulados;
    ASSERT_EQ(a->columnCount(), 9);
    EXPECT_EQ(a->headerItem()->text(1), QStringLiteral("Facturas de Venta"));
    QTest::keyClick(a, Qt::Key_F5);
    ASSERT_EQ(a->topLevelItemCount(), 5);   // three months, "Suma", "Media Mensual"
    EXPECT_EQ(a->topLevelItem(0)->text(1), QStringLiteral("300,00"));
    EXPECT_EQ(a->topLevelItem(2)->text(3), QStringLiteral("30,00"));
    EXPECT_EQ(a->topLevelItem(3)->text(0), QStringLiteral("Suma"));
    EXPECT_EQ(a->topLevelItem(4)->text(0), QStringLiteral("Media Mensual"));
    // The mean counts the months with no sales too: 300 over three months gives 100,00.
    EXPECT_EQ(a->topLevelItem(4)->text(1), QStringLiteral("100,00"));
    EXPECT_EQ(v->acumulados->comAcumulados1->count(), 8);
    // Showing the record again empties both.
    QTest::keyClick(a, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(a->topLevelItemCount(), 0);
    EXPECT_EQ(e->topLevelItemCount(), 0);
}

TEST_F(Empresas, PrintedListsAreTitledWithTheCompanysName)
{
    const QString pdf = carpeta.filePath(QStringLiteral("lista.pdf"));
    // Printing is sent to a PDF file whose words can be read back. Both lists use the same path,
    // so the words of the first are read before the second is printed and the file is read again
    // afterwards.
    servicios::impresion_prueba::salida_pdf(pdf);
    auto *v = abre<frmEmpresas>();
    v->tabFichero()->setCurrentIndex(2);
    // F5 computes the list and F8 prints it, so F5 has to come first.
    QTest::keyClick(v->estadisticas->lvEstadisticas, Qt::Key_F5);
    QTest::keyClick(v->estadisticas->lvEstadisticas, Qt::Key_F8);
    auto ps = pdf_prueba::palabras(pdf);
    EXPECT_EQ(pdf_prueba::linea(ps, QStringLiteral("Estadísticas")), QStringLiteral("Estadísticas de la empresa : Taller Uno"));
    EXPECT_EQ(pdf_prueba::linea(ps, QStringLiteral("Saldo Actual")), QStringLiteral("Saldo Actual 0,00"));
    v->tabFichero()->setCurrentIndex(3);
    QTest::keyClick(v->acumulados->lvAcumulados, Qt::Key_F5);
    QTest::keyClick(v->acumulados->lvAcumulados, Qt::Key_F8);
    ps = pdf_prueba::palabras(pdf);
    EXPECT_EQ(pdf_prueba::linea(ps, QStringLiteral("Acumulados")), QStringLiteral("Acumulados de la empresa : Taller Uno"));
    // The output path is global and would outlive this test, so it is cleared for the ones that
    // follow.
    servicios::impresion_prueba::salida_pdf(QString());
}

// Each box shows a text as long as its field takes (up to 50 characters) whole, at the window's own
// size: the page has room for it.
TEST_F(Empresas, EveryBoxShowsAFullLengthTextWhole)
{
    auto *v = abre<frmEmpresas>();
    v->resize(v->sizeHint());
    // Lets the layout settle at the new size, and again after each change of tab; widths measured
    // before that could be stale.
    QApplication::processEvents();
    QStringList cortadas;
    for (int pagina = 0; pagina < 2; ++pagina) {
        v->tabFichero()->setCurrentIndex(pagina);
        QApplication::processEvents();
        for (QLineEdit *l : v->findChildren<QLineEdit *>()) {
            // Skips boxes on the tab not shown, the password box, whose characters are not drawn
            // as typed, and boxes without a limit of their own: 32767 is the default maximum
            // length of a QLineEdit.
            if (!l->isVisible() || l->echoMode() != QLineEdit::Normal || l->maxLength() >= 32767)
                continue;
            const int n = std::min(l->maxLength(), 50);
            // Capitals and digits, as names, codes and phone numbers are typed.
            const QString texto = l->validator() || l->maxLength() <= 6 ? QString(n, QLatin1Char('8')) : QString(n, QLatin1Char('N'));
            l->setText(texto);
            QStyleOptionFrame o;
            o.initFrom(l);
            // The style is asked for the area inside the frame, because the width of the widget
            // itself includes borders that text cannot use.
            const QRect sitio = l->style()->subElementRect(QStyle::SE_LineEditContents, &o, l);
            // Four pixels of that area must stay free: in 200 px a text of 196 passes and one of
            // 197 is reported as cut.
            if (l->fontMetrics().horizontalAdvance(texto) > sitio.width() - 4)
                cortadas << QStringLiteral("%1 (%2 px of %3)")
                                .arg(l->objectName())
                                .arg(l->fontMetrics().horizontalAdvance(texto))
                                .arg(sitio.width());
        }
    }
    EXPECT_TRUE(cortadas.isEmpty()) << cortadas.join(QStringLiteral(", ")).toStdString();
    // Drops the filler texts, so that the window is not left with unsaved edits.
    v->cancelar();
}
