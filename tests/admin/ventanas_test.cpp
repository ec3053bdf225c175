// The administration windows driven as a user would: typed into, clicked, the boxes answered,
// then the files and the screen checked.
#include "admin_prueba.h"

#include "admin/copias.h"
#include "admin/frmCopiaSeguridad.h"
#include "admin/frmImportacionDatos.h"
#include "admin/frmImportacionDocumentos.h"
#include "admin/traspaso.h"
#include "admin/frmModificar.h"
#include "admin/frmVentanasAdmin.h"
#include "platform/settings/settings.h"
#include "services/globales.h"
#include "services/contrasenas.h"
#include "services/mensajes.h"
#include "shell/ventanas/despacho.h"
#include "support/carpeta_solo_lectura.h"
#include "support/ventana_prueba.h"

#include <QApplication>
#include <QLineEdit>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

using namespace admin;
using namespace servicios;
using namespace shell;

namespace {

// The restore tab filled with the folder, its questions answered Yes, and run.
void restaura(frmCopiaSeguridad &w, const QString &carpeta)
{
    w.tabFichero->setCurrentIndex(1);
    w.bdCampo[1]->setText(carpeta);
    // The answers are queued before the click, because the boxes come up while the click is still
    // being handled and there is no later moment to answer them.
    mensajes_prueba::responde(Si);
    mensajes_prueba::responde(Si);
    QTest::mouseClick(w.btnUnZip, Qt::LeftButton);
}

// Searches the whole record since it was last cleared, not just the last message, so a question is
// still found after the closing message has followed it.
bool mostrado(const QString &texto)
{
    for (const auto &c : mensajes_prueba::registro())
        if (c.texto.contains(texto))
            return true;
    return false;
}

// The fixture of these tests: the company files come from AdminPrueba, and message boxes are
// recorded and answered from a queue instead of waiting for a user. The record is cleared on both
// sides of a test so that no text or unused answer passes to the next one.
class Ventanas : public AdminPrueba {
protected:
    void SetUp() override
    {
        AdminPrueba::SetUp();
        mensajes_prueba::activa();
        mensajes_prueba::limpia();
        // The menu test below looks its items up in the dispatch table, so the administration
        // windows are registered before a test body starts.
        registra_ventanas_admin();
    }
    void TearDown() override
    {
        mensajes_prueba::limpia();
        AdminPrueba::TearDown();
    }
};

} // namespace

TEST_F(Ventanas, MenuItemsOfTheWindowsAreAvailable)
{
    for (const char *item : {"mnuEmpCrearNueva", "mnuFicCopiasSeguridad", "mnuUtiImportacionDatos",
                             "mnuUtiImportacionDocumentos", "mnuUtiModClientes", "mnuUtiModCompuestos"})
        EXPECT_TRUE(item_disponible(item)) << item;
    // The menu item and its window have different names, so the entry found for the item is
    // checked as well as its being available.
    EXPECT_EQ(despacho("mnuEmpCrearNueva")->ventana, "frmEmpresas");
}

TEST_F(Ventanas, BackupWindowReportsSuccessOnlyWhenTheArchiveIsWritten)
{
    // Written before the window is built, so that a backup folder saved earlier cannot show up in
    // the two boxes checked below.
    settings::write(QStringLiteral("Gestion"), QStringLiteral("CarpetaSeguridad"), QString());
    frmCopiaSeguridad w;
    w.show();
    EXPECT_EQ(w.etiNombre[0]->text(), "01.MDB");
    EXPECT_EQ(w.etiNombre[1]->text(), "Taller Uno");
    // The companies folder, one archive: nothing of floppy disks.
    EXPECT_EQ(w.bdCampo[0]->text(), carpeta_empresas());
    EXPECT_EQ(w.bdCampo[1]->text(), carpeta_empresas());
    EXPECT_TRUE(w.optUnicoFichero->isChecked());
    EXPECT_FALSE(w.comTamañoMaximo->isEnabled());

    // A folder that does not exist is offered to be made before the question: No, and nothing runs.
    w.bdCampo[0]->setText(ruta("no-existe"));
    // One answer is queued and one message expected: after No the click must end without reaching
    // the backup's own question.
    mensajes_prueba::responde(No);
    QTest::mouseClick(w.btnZip, Qt::LeftButton);
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_EQ(mensajes_prueba::ultima().texto,
              QStringLiteral("La carpeta ") + ruta("no-existe") + QStringLiteral(" no existe. ¿Desea crearla?"));
    EXPECT_FALSE(QFileInfo::exists(ruta("no-existe")));
    EXPECT_FALSE(mostrado("Copia realizada correctamente."));
    // Yes: made, and the backup goes into it.
    mensajes_prueba::limpia();
    // Neither nueva nor copias exists yet, so both levels have to be made. Two answers are needed,
    // the first for making the folder and the second for the backup.
    w.bdCampo[0]->setText(ruta("nueva/copias"));
    mensajes_prueba::responde(Si);
    mensajes_prueba::responde(Si);
    QTest::mouseClick(w.btnZip, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Copia realizada correctamente.");
    EXPECT_TRUE(QFile::exists(ruta("nueva/copias/01.ZIP")));
    mensajes_prueba::limpia();

    QDir(carpeta.path()).mkdir("copias");
    w.bdCampo[0]->setText(ruta("copias"));
    // The folder is already there, so the question about making it does not come up and a single
    // Yes is enough.
    mensajes_prueba::responde(Si);
    QTest::mouseClick(w.btnZip, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Copia realizada correctamente.");
    EXPECT_TRUE(QFile::exists(ruta("copias/01.ZIP")));

    restaura(w, ruta("copias"));
    // The warning that data will be replaced comes before the final message, so it is looked for
    // in the whole record and not in the last entry.
    EXPECT_TRUE(mostrado("se sustituirán por los de la copia"));
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Restauración realizada correctamente.");
}

// A folder that is there and cannot be written is said so before a backup into it; a restore still
// reads from it.
TEST_F(Ventanas, BackupIntoAFolderThatCannotBeWrittenSaysSo)
{
    frmCopiaSeguridad w;
    w.show();
    QDir(carpeta.path()).mkdir("copias");
    w.bdCampo[0]->setText(ruta("copias"));
    // This backup runs while the folder can still be written; it leaves the archive that the
    // restore at the end of the test reads.
    mensajes_prueba::responde(Si);
    QTest::mouseClick(w.btnZip, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(ruta("copias/01.ZIP")));
    prueba::CarpetaSoloLectura ro(ruta("copias"));
    if (!ro.hecha())
        GTEST_SKIP() << "no read-only folder can be made here (no bind mount for the superuser)";
    mensajes_prueba::limpia();
    // No answer is queued: the refusal has to be the one message, shown in place of the backup's
    // question.
    QTest::mouseClick(w.btnZip, Qt::LeftButton);
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith(QStringLiteral("No se puede escribir en la carpeta ") + ruta("copias") + ": "))
        << mensajes_prueba::ultima().texto.toStdString();
    // A folder that is present but read-only must not be taken for a missing one, which would lead
    // to the offer to make it.
    EXPECT_FALSE(mostrado("no existe"));
    restaura(w, ruta("copias"));
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Restauración realizada correctamente.");
}

// Another workstation holding the company: the restore is refused and says that another workstation
// holds it; the company file is left as it was.
TEST_F(Ventanas, RestoreRefusedWhileAnotherWorkstationHoldsTheCompanySaysWhoHoldsIt)
{
    QDir(carpeta.path()).mkdir("copias");
    hace_copia(empresa, ruta("copias"));
    // Added after the backup, so customer 4 is in the live company and not in the archive. A
    // restore that replaced the file would bring the count at the end from 1 to 0.
    inserta(empresa, "Clientes", {{"Codigo", 4}, {"Razon Social", "Nuevo"}});
    frmCopiaSeguridad w;
    w.show();
    QProcess otro;
    ASSERT_TRUE(abre_en_otro_proceso(otro, empresa));
    restaura(w, ruta("copias"));
    EXPECT_TRUE(mostrado("El archivo '01.MDB' está en uso en otro puesto. Ciérrelo allí antes de restaurar la copia."));
    EXPECT_FALSE(mostrado("Restauración realizada correctamente."));
    // Ending the other process's input lets it finish and let go of the company; waiting for its
    // exit comes before the file is read again.
    otro.closeWriteChannel();
    ASSERT_TRUE(otro.waitForFinished(10000));
    EXPECT_EQ(valor(empresa, "SELECT count(*) FROM \"Clientes\" WHERE \"Codigo\" = 4").toInt(), 1);
}

TEST_F(Ventanas, ImportWindowCountsTheCustomersImported)
{
    inserta(otra, "Clientes", {{"Codigo", 4}, {"Razon Social", "De fuera"}});
    frmImportacionDatos w;
    w.show();
    w.bdCampo[0]->setText(otra);
    // Setting the text from code does not emit the signals of a user's edit, such as
    // editingFinished, so the source company's name is refreshed by a direct call.
    w.actualiza_emp_origen();
    EXPECT_EQ(w.etiNombre[1]->text(), "Taller Dos");
    w.comFichero->setCurrentText("Clientes");
    mensajes_prueba::responde(Si);
    QTest::mouseClick(w.btnProcesar, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Importación finalizada correctamente.\nTotal de Clientes importados: 1");
    // The customer arrives under the code it had in the source company, 4, which the fixture's own
    // company does not use before the import.
    EXPECT_EQ(valor(empresa, "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = 4").toString(), "De fuera");
}

TEST_F(Ventanas, BulkModificationWindowRefusesABadValueAndListsAGoodRun)
{
    inserta(empresa, "Clientes", {{"Codigo", 1}, {"Razon Social", "Uno"}, {"Copias", 1}});
    frmModificar w;
    // The table is given before show, since the window takes its title, its options and its list
    // of fields from it.
    w.tabla = "Clientes";
    w.show();
    EXPECT_EQ(w.windowTitle(), "Modificación de Clientes");
    EXPECT_EQ(w.optTodos->text(), "Todos los Clientes");
    w.comCampoModificar->setCurrentText("Copias");
    ASSERT_EQ(w.comCampoModificar->currentText(), "Copias");
    w.bdCampo[4]->setText("99999");
    mensajes_prueba::responde(Si);
    QTest::mouseClick(w.btnComando[0], Qt::LeftButton);
    EXPECT_TRUE(mostrado("Se ha producido el error"));
    // The customer inserted above is the one row of the table, so the query needs no condition;
    // the failed run must have left its value at 1.
    EXPECT_EQ(valor(empresa, "SELECT \"Copias\" FROM \"Clientes\"").toInt(), 1);

    // The same window is used again, so a failed run must leave it fit for another one.
    w.bdCampo[4]->setText("3");
    mensajes_prueba::responde(Si);
    QTest::mouseClick(w.btnComando[0], Qt::LeftButton);
    EXPECT_EQ(valor(empresa, "SELECT \"Copias\" FROM \"Clientes\"").toInt(), 3);
    const QAbstractItemModel *lista = w.lvModificar->model();
    ASSERT_EQ(lista->rowCount(), 1);
    // Column 2 holds the value before the run and column 3 the value after it, here 1 and 3.
    EXPECT_EQ(lista->headerData(2, Qt::Horizontal).toString(), "Copias (Antes)");
    EXPECT_EQ(lista->index(0, 3).data().toString(), "3");
    EXPECT_EQ(w.etiCampo[5]->text(), "Clientes modificados: 1");
}

// The value boxes read what is typed or pasted as every amount box does: an amount of the field
// with the main currency's thousands points, a factor or a quantity with the keypad's comma; what
// the box cannot take is refused in words and the box holds what it held, so the run stores it.
TEST_F(Ventanas, BulkModificationValueBoxesReadFiguresAsTheAmountBoxesDo)
{
    inserta(empresa, "Articulos", {{"Referencia", "A1"}, {"Descripcion", "Motor"}, {"PVP 1", 10.0}, {"Stock", 4.0}});
    struct Caso {
        const char *campo;
        int caja;            // 4: a fixed value, 5: a function's operand
        const char *texto;
        bool pegado;
        bool rechazado;
        double guardado;     // the field after the run
    };
    // A point before three digits groups thousands, so 150.000 is stored as 150000, while 1.5
    // typed with the keypad's point is one and a half. The refused figures all end in 7, the value
    // the box held before. In the last case the operand multiplies the field's 10, giving 15.
    const Caso casos[] = {
        {"PVP 1", 4, "150.000", false, false, 150000},
        {"PVP 1", 4, "1.234.567,89", true, false, 1234567.89},
        {"PVP 1", 4, "1.23,", false, true, 7},
        {"PVP 1", 4, "1,234.", false, true, 7},
        {"PVP 1", 4, "1,5e3", true, true, 7},
        {"PVP 1", 4, "-999.999.999.999", false, true, 7},
        {"Stock", 4, "1.5", false, false, 1.5},
        {"Stock", 4, "1.2.", false, true, 7},
        {"PVP 1", 5, "1.5", false, false, 15},   // PVP 1 * 1,5
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // Each case starts from 10 and 4, since the run of the case before has changed the row;
        // the product of the last case depends on that 10.
        db::Database::open(empresa)->execute(QStringLiteral("UPDATE \"Articulos\" SET \"PVP 1\" = 10, \"Stock\" = 4"));
        frmModificar w;
        w.tabla = "Articulos";
        w.show();
        // Focus changes and typed keys need an active window, and the boxes are tested through
        // both.
        ASSERT_TRUE(prueba::activa_ventana(&w));
        w.comCampoModificar->setCurrentText(QString::fromUtf8(c.campo));
        ASSERT_EQ(w.comCampoModificar->currentText(), QString::fromUtf8(c.campo));
        QLineEdit *caja = w.bdCampo[c.caja];
        if (c.caja == 5) {
            w.optFuncion->setChecked(true);
            w.comFuncion->setCurrentText(QString::fromUtf8(c.campo));
            w.comOperador->setCurrentText("*");
        }
        // What the box held before the figure.
        caja->setFocus();
        QTest::keyClicks(caja, "7");
        // The text is kept as the box shows it after the 7, to be compared after a refusal. Moving
        // the focus away and back makes the figure a new edit of a box already filled, and
        // selecting all makes it replace the 7 instead of following it.
        const QString antes = caja->text();
        w.comCampoModificar->setFocus();
        caja->setFocus();
        caja->selectAll();
        // Cleared just before the figure goes in, so that the count below covers its entry alone:
        // one message if refused, none if taken.
        mensajes_prueba::limpia();
        prueba::teclea_o_pega(caja, QString::fromUtf8(c.texto), c.pegado);
        EXPECT_EQ(mensajes_prueba::registro().size(), c.rechazado ? 1 : 0) << mensajes_prueba::ultima().texto.toStdString();
        if (c.rechazado) {
            EXPECT_EQ(caja->text(), antes);
        }
        // The function's option was already chosen above for box 5; choosing the fixed value there
        // would make the run ignore the operand.
        if (c.caja == 4)
            w.optEstableceFijo->setChecked(true);
        mensajes_prueba::responde(Si);
        QTest::mouseClick(w.btnComando[0], Qt::LeftButton);
        // A refused case must store 7 and not the 10 or 4 of the reset row, which shows that the
        // run used the value the box went back to.
        EXPECT_DOUBLE_EQ(valor(empresa, QStringLiteral("SELECT \"%1\" FROM \"Articulos\"").arg(QString::fromUtf8(c.campo))).toDouble(),
                         c.guardado);
    }
}

// The list of a run sorts by the clicked column's text without regard to case, ascending, then
// descending on the next click.
TEST_F(Ventanas, BulkModificationListSortsByTheClickedColumn)
{
    int codigo = 0;
    // The codes run 1, 2, 3 in the order of insertion and Copias repeats them, so either column
    // tells which customer a row belongs to after sorting.
    for (const char *nombre : {"beta", "Alfa", "gamma"})
        inserta(empresa, "Clientes", {{"Codigo", ++codigo}, {"Razon Social", nombre}, {"Copias", codigo}});
    frmModificar w;
    w.tabla = "Clientes";
    w.show();
    w.comCampoModificar->setCurrentText("Copias");
    w.bdCampo[4]->setText("7");
    mensajes_prueba::responde(Si);
    QTest::mouseClick(w.btnComando[0], Qt::LeftButton);
    const QAbstractItemModel *lista = w.lvModificar->model();
    ASSERT_EQ(lista->rowCount(), 3);
    const auto columna = [&](int c) {
        QStringList t;
        for (int i = 0; i < lista->rowCount(); ++i)
            t << lista->index(i, c).data().toString();
        return t.join(' ');
    };
    EXPECT_EQ(columna(1), "beta Alfa gamma");
    QHeaderView *cabecera = w.lvModificar->header();
    // A point a few pixels inside the second column's header, halfway down. It is in the
    // coordinates of the header's viewport, which is the widget that receives the clicks.
    const QPoint segunda(cabecera->sectionViewportPosition(1) + 4, cabecera->height() / 2);
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, segunda);
    EXPECT_EQ(columna(1), "Alfa beta gamma");
    // Whole rows must move with the names: Alfa has code 2, beta 1 and gamma 3. After the
    // descending click the old Copias values in column 2 read 3 1 2 for the same reason.
    EXPECT_EQ(columna(0), "2 1 3");
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, segunda);
    EXPECT_EQ(columna(1), "gamma beta Alfa");
    EXPECT_EQ(columna(2), "3 1 2");
}

// Opened without one of the tables it modifies, the window says so plainly and closes.
TEST_F(Ventanas, BulkModificationWindowWithoutItsTableSaysSoAndCloses)
{
    const struct { const char *tabla, *texto; } casos[] = {
        {"", "No se ha indicado la tabla que se va a modificar."},
        {"Tarifas", "No se puede modificar la tabla 'Tarifas'."},
    };
    for (const auto &c : casos) {
        mensajes_prueba::limpia();
        QPointer<frmModificar> w = new frmModificar;
        // The window may delete itself on closing; the QPointer then turns null, which the check
        // below accepts as closed and which makes the final delete do nothing.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->tabla = c.tabla;
        w->show();
        // Runs the event loop for a moment, so that a close or deletion left for later by show can
        // take place before the checks.
        QTest::qWait(20);
        ASSERT_EQ(mensajes_prueba::registro().size(), 1) << c.tabla;
        EXPECT_EQ(mensajes_prueba::ultima().texto, c.texto);
        EXPECT_FALSE(mostrado("3078"));
        EXPECT_TRUE(w.isNull() || !w->isVisible()) << c.tabla;
        delete w.data();
    }
}

// A source company with a password is neither named nor read before its password is given; once
// given, no import window of this run asks it again.
TEST_F(Ventanas, ImportWindowsAskTheSourceCompanysPasswordOnce)
{
    // An accepted source company is remembered beyond the window that asked, so it is forgotten
    // here in case an earlier test of the same process gave its password.
    olvida_origenes_aceptados();
    inserta(otra, "Clientes", {{"Codigo", 4}, {"Razon Social", "De fuera"}});
    db::Database::open(otra)->execute("UPDATE \"Datos Empresa\" SET \"Contraseña\" = ?", {hash_contrasena("secreta")});
    // Picks the password questions out of the record. Nothing clears the record during this test,
    // so the count adds up: 1 after leaving the box, 2 after the first import click, 3 once the
    // right password is given.
    const auto preguntas = [] {
        QStringList r;
        for (const auto &c : mensajes_prueba::registro())
            if (c.contraseña)
                r << c.texto;
        return r;
    };
    frmImportacionDatos w;
    w.show();
    ASSERT_TRUE(prueba::activa_ventana(&w));
    w.bdCampo[0]->setFocus();
    QTest::keyClicks(w.bdCampo[0], otra);
    mensajes_prueba::responde_contraseña("mala");
    // Tab leaves the box as a user would, and that alone must ask for the password; the wrong
    // answer was queued beforehand.
    QTest::keyClick(w.bdCampo[0], Qt::Key_Tab);
    ASSERT_EQ(preguntas().size(), 1);
    EXPECT_TRUE(preguntas()[0].contains("02.MDB"));
    // The question may name the file, which the user typed, but not the company, whose name is
    // still behind the password.
    EXPECT_FALSE(preguntas()[0].contains("Taller"));
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Contraseña de empresa incorrecta.");
    for (QLabel *l : w.etiNombre)
        EXPECT_TRUE(l->text().isEmpty());

    w.comFichero->setCurrentText("Clientes");
    mensajes_prueba::responde_contraseña("");
    QTest::mouseClick(w.btnProcesar, Qt::LeftButton);
    EXPECT_EQ(preguntas().size(), 2);
    // Processing has to ask again, as the earlier answer was not accepted, and without the right
    // password customer 4 must not reach the open company.
    EXPECT_TRUE(valor(empresa, "SELECT \"Codigo\" FROM \"Clientes\" WHERE \"Codigo\" = 4").isNull());

    // The answers follow the order of the boxes: the password first, then the confirmation of the
    // import.
    mensajes_prueba::responde_contraseña("secreta");
    mensajes_prueba::responde(Si);
    QTest::mouseClick(w.btnProcesar, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Importación finalizada correctamente.\nTotal de Clientes importados: 1");
    // With the password accepted, the name that was held back can now be shown without another
    // question.
    w.actualiza_emp_origen();
    EXPECT_EQ(w.etiNombre[1]->text(), "Taller Dos");

    frmImportacionDocumentos docs;
    docs.show();
    // The sales types alone: purchase documents are not imported.
    QStringList tipos;
    for (int i = 0; i < docs.comFichero->count(); ++i)
        tipos << docs.comFichero->itemText(i);
    EXPECT_EQ(tipos, (QStringList{"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta"}));
    docs.bdCampo[0]->setText(otra);
    docs.bdCampo[1]->setText("1");
    docs.bdCampo[2]->setText("9");
    mensajes_prueba::responde(Si);
    QTest::mouseClick(docs.btnProcesar, Qt::LeftButton);
    // Still 3: the documents window is a different one, yet it takes the source company as already
    // accepted.
    EXPECT_EQ(preguntas().size(), 3);
    EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith("Importación finalizada correctamente."));
}
