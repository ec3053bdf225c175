// The machine and machine-type windows: records with text codes, proposals, protected codes, quick
// add, the owner's lookups, the delivery-note command and the machines of a type.
#include "masters/maestros_fixture.h"

#include "masters/ventanas/pestanas.h"
#include "service/frmMaquinas.h"
#include "schema/tipos_documento.h"
#include "service/maquinas.h"
#include "services/busquedas.h"
#include "shell/ventanas/despacho.h"
#include "services/ventanas/mensajes_cajas.h"
#include "services/ventanas/ventanas.h"
#include "masters/frmClientes.h"
#include "masters/frmVentanasMaestros.h"
#include "platform/desktop/type_ahead.h"
#include "support/cajas_vistas.h"
#include "support/ventana_prueba.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

using namespace calculos;
using namespace shell;
using namespace maestros;
using namespace servicio;
using namespace servicios;

namespace {

using prueba::Campos;

// Starts each test with no machines, types or employees, so the codes a test inserts are the only
// ones that count for proposals and record order. Customers are not cleared here.
class Maquinas : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        bd->execute(QStringLiteral("DELETE FROM \"Maquinas\""));
        bd->execute(QStringLiteral("DELETE FROM \"Tipos de Maquinas\""));
        bd->execute(QStringLiteral("DELETE FROM \"Empleados\""));
    }
    // Inserts a machine straight into the table, without the window's checks. Fields not passed
    // are left to the insert, so a test names only what it depends on.
    void maquina(const QString &codigo, Campos extra = {})
    {
        Campos c{{QStringLiteral("Codigo"), codigo}};
        for (auto &e : extra)
            c.push_back(e);
        inserta(QStringLiteral("Maquinas"), c);
    }
    // Reads one stored field, to check the table and not what the window shows. The field name is
    // quoted because many contain spaces; the code goes in as a parameter.
    QVariant de_maquina(const QString &codigo, const QString &nombre)
    {
        return bd->scalar(QStringLiteral("SELECT ") + db::quoted(nombre) + QStringLiteral(" FROM \"Maquinas\" WHERE \"Codigo\" = ?"),
                          {codigo});
    }
};

TEST_F(Maquinas, MachineSavedWithOnlyItsCodeStoresZerosAndShowsMissingMarks)
{
    auto *w = abre<frmMaquinas>();
    EXPECT_FALSE(w->HayRegistros);
    w->añadir();
    EXPECT_TRUE(w->texto(0).isEmpty());   // the window proposes no code
    // With the code empty the save is refused, and the message names the box by its label, colon
    // included.
    EXPECT_FALSE(w->guardar());
    EXPECT_EQ(ultimo_texto().toStdString(), QStringLiteral("Código:. Campo a rellenar obligatorio.").toStdString());
    QTest::keyClicks(w->bdCampo(0), QStringLiteral("Abc-15"));
    ctrl(w->bdCampo(0), Qt::Key_G);
    EXPECT_TRUE(w->HayRegistros);
    EXPECT_EQ(de_maquina(QStringLiteral("Abc-15"), QStringLiteral("Tipo Maquina")).toInt(), 0);
    EXPECT_EQ(de_maquina(QStringLiteral("Abc-15"), QStringLiteral("Cliente")).toInt(), 0);
    // A date left blank is stored as 30 December 1899, day zero of OLE dates, and not as null.
    EXPECT_EQ(de_maquina(QStringLiteral("Abc-15"), QStringLiteral("Fecha Compra")).toDate(), QDate(1899, 12, 30));
    // These boxes hold the type, the owner and the technician, the three codes with a name label
    // beside them.
    for (int i : {1, 5, 12}) {
        EXPECT_EQ(w->texto(i), QStringLiteral("0")) << i;
        EXPECT_EQ(w->etiNombre(i)->text(), MarcaNoExiste) << i;   // code 0 without a record is missing
    }
    EXPECT_TRUE(w->texto(7).isEmpty());
    // Once the record is saved its code can no longer be edited.
    EXPECT_FALSE(w->bdCampo(0)->isEnabled());
}

// The second order sorts by the owner, and its button says so.
TEST_F(Maquinas, SecondOrderIsNamedForTheCustomer)
{
    auto *w = abre<frmMaquinas>();
    QAction *b = w->boton(QStringLiteral("orden nombre"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->toolTip(), QStringLiteral("Orden por cliente (Ctrl+R)"));
    // The same text is held twice: with the shortcut in the tool tip, and as a sentence with a
    // full stop in the "pista" property.
    EXPECT_EQ(b->property("pista").toString(), QStringLiteral("Orden por cliente."));
    EXPECT_EQ(w->boton(QStringLiteral("orden codigo"))->toolTip(), QStringLiteral("Orden por código (Ctrl+O)"));
}

TEST_F(Maquinas, LookupsShowTheTypeTheOwnersRazonSocialAndTheTechnician)
{
    // The related records are inserted before the window opens, because the first machine is
    // shown, with its names looked up, as soon as it does.
    maestro(QStringLiteral("Tipos de Maquinas"), 3, QStringLiteral("Fotocopiadora"));
    cliente(7, QStringLiteral("Talleres Rubio"));
    maestro(QStringLiteral("Empleados"), 2, QStringLiteral("Ana Gil"));
    maquina(QStringLiteral("M1"), {{QStringLiteral("Tipo Maquina"), 3}, {QStringLiteral("Cliente"), 7},
                                   {QStringLiteral("Empleado"), 2}, {QStringLiteral("Marca"), QStringLiteral("Canon")}});
    auto *w = abre<frmMaquinas>();
    EXPECT_EQ(w->texto(0).toStdString(), QString(QStringLiteral("M1")).toStdString());
    EXPECT_EQ(w->etiNombre(1)->text(), QStringLiteral("Fotocopiadora"));
    EXPECT_EQ(w->etiNombre(5)->text(), QStringLiteral("Talleres Rubio"));
    EXPECT_EQ(w->etiNombre(12)->text(), QStringLiteral("Ana Gil"));
    ASSERT_TRUE(w->btnEditar5());
    EXPECT_TRUE(w->btnEditar5()->isVisible());   // the owner's card beside the lookup
    EXPECT_EQ(w->texto(2).toStdString(), QString(QStringLiteral("Canon")).toStdString());
}

TEST_F(Maquinas, ATakenCodeIsRefusedAndTheProposalIsAFreeCode)
{
    // The codes already stored, the one typed in a new record, and the one the window must put in
    // its place after refusing it.
    struct Caso { QStringList codigos; const char *nuevo; const char *propuesta; };
    // The proposal raises the number at the end of the highest code: B12 gives B13. Numbers go by
    // value, so 9 and 10 give 11; as text, 9 would come last and lead to 10, which is taken. A
    // code without digits gets a 1, so XY gives XY1.
    const Caso casos[] = {
        {{"A7", "B12"}, "A7", "B13"},
        {{"9", "10"}, "9", "11"},
        {{"XY"}, "xy", "XY1"},   // letter case does not count in the key
    };
    for (const Caso &c : casos) {
        bd->execute(QStringLiteral("DELETE FROM \"Maquinas\""));
        for (const QString &k : c.codigos)
            maquina(k);
        auto *w = abre<frmMaquinas>();
        w->añadir();
        w->pon_texto(0, QString::fromUtf8(c.nuevo));
        // Clears the recorded messages so that the text read after the save can only come from
        // that save.
        m::limpia();
        EXPECT_FALSE(w->guardar());
        EXPECT_EQ(ultimo_texto(), QStringLiteral("Esta maquina ya existe.")) << c.nuevo;
        EXPECT_EQ(w->texto(0), QString::fromUtf8(c.propuesta)) << c.nuevo;
        // A refused save leaves the window still adding, with the proposed code ready to be saved.
        EXPECT_TRUE(w->Añadiendo);
        delete w;
    }
}

TEST_F(Maquinas, OnlyACodeThatReadsAsZeroIsProtected)
{
    struct Caso { const char *codigo; bool protegido; };
    // "00" reads as zero and is protected like "0", while the letter O is no number and is not.
    // "ABC" shows that text which merely fails to convert to a number does not count as zero.
    const Caso casos[] = {{"0", true}, {"00", true}, {"ABC", false}, {"O", false}};
    for (const Caso &c : casos) {
        bd->execute(QStringLiteral("DELETE FROM \"Maquinas\""));
        maquina(QString::fromUtf8(c.codigo));
        // A second record, so that the search has to find the right one instead of landing on the
        // only one there is.
        maquina(QStringLiteral("ZZ"));
        auto *w = abre<frmMaquinas>();
        ASSERT_TRUE(w->controlador().busca_codigo(QString::fromUtf8(c.codigo)));
        EXPECT_EQ(w->controlador().protegido(), c.protegido) << c.codigo;
        delete w;
    }
    bd->execute(QStringLiteral("DELETE FROM \"Maquinas\""));
    maquina(QStringLiteral("ABC"));
    auto *w = abre<frmMaquinas>();
    m::limpia();
    // The answer is set beforehand because the question is asked inside eliminar(), which does not
    // return until it has one.
    m::responde(Si);
    w->eliminar();
    EXPECT_EQ(ultimo_texto().toStdString(), QStringLiteral("Confirma la eliminación de la maquina \nABC").toStdString());
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Maquinas\"")).toInt(), 0);
    // Deleting the last machine must also bring the window to its state without records.
    EXPECT_FALSE(w->HayRegistros);
}

TEST_F(Maquinas, DeliveryNoteIsOfferedOnlyOnceItsWindowIsRegisteredAndGetsTheMachineAndOwner)
{
    maquina(QStringLiteral("M9"), {{QStringLiteral("Cliente"), 0}});
    auto *w = abre<frmMaquinas>();
    const QString albaranes = QStringLiteral("Albaranes de Venta");
    // Window registrations belong to the program and not to this test, so the disabled state is
    // checked only when nothing has been registered for delivery notes yet.
    if (ventana_de_documento(albaranes).isEmpty()) {
        EXPECT_FALSE(w->albaranventa->isEnabled());
    }
    delete w;
    // Registered as the program registers it: the window with the types its catalogue entries name.
    QPointer<Ventana> creada;
    const QString ventana = QStringLiteral("frmDocVentas");
    registra_ventana(ventana, [&creada] { return creada = new Ventana; }, {{}, schema::tipos_de_ventana(ventana)});
    ASSERT_EQ(ventana_de_documento(albaranes), ventana);
    // A new window is opened after the registration, and the command's state is read there.
    w = abre<frmMaquinas>();
    ASSERT_TRUE(w->albaranventa->isEnabled());
    ctrl(w->bdCampo(2), Qt::Key_A);
    ASSERT_TRUE(creada);
    EXPECT_EQ(creada->nombre_documento(), albaranes);
    EXPECT_EQ(creada->property(PropiedadContextoAyuda).toInt(), 4004);
    EXPECT_TRUE(creada->property("CrearConMaquina").toBool());
    EXPECT_EQ(creada->property("CodigoMaquina").toString(), QStringLiteral("M9"));
    // An owner of 0 still has to be handed over: a property that was not set would read as an
    // empty text, not as "0".
    EXPECT_EQ(creada->property("ClienteMaquina").toString(), QStringLiteral("0"));
    delete creada.data();
}

// An unknown owner typed with its Enter and the Enter for the next box in one go: the quick-add
// question stands until a key is typed at it, and the Enter typed before it opens no customer card.
TEST_F(Maquinas, TheOwnersQuickAddIsNotAnsweredByTheEnterTypedAhead)
{
    // The customer window must be registered, or no card could open and its absence at the end
    // would prove nothing.
    maestros::registra_ventanas_maestros();
    instala_cajas_pantalla();
    // A guard that turns message recording back on however the test ends, a failed ASSERT
    // included. A shared_ptr runs its deleter even for a null pointer; a unique_ptr would not.
    const std::shared_ptr<void> vuelve(nullptr, [](void *) { m::activa(); });
    QPointer<frmMaquinas> w = abre<frmMaquinas>();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ctrl(w, Qt::Key_D);
    ASSERT_TRUE(w->Añadiendo);
    w->bdCampo(IndiceClienteMaquina)->setFocus();
    QApplication::processEvents();
    // Recording is turned off so that the question comes up as a real box on the screen, where the
    // queued keys could reach it.
    m::activa(false);
    prueba::CajasVistas cajas({Qt::Key_Escape});
    // All the keys are queued at once: the first Enter leaves the owner box and brings up the
    // question, and the second is already waiting when the box appears.
    prueba::encola(w->windowHandle(), QStringLiteral("99\r\r"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !cajas.vistas.isEmpty() && !cajas.abierta() && !desktop::activeModal(); }, 8000));
    // Time for a customer card opened by mistake to show up before the widgets are searched for
    // one.
    QTest::qWait(100);
    m::activa();
    // Exactly one question: a second one, or none, fails as well.
    EXPECT_EQ(cajas.vistas, QStringList{QStringLiteral("El código 99 no existe.\n¿Desea darlo de alta?")});
    for (QWidget *v : QApplication::allWidgets())
        EXPECT_FALSE(qobject_cast<maestros::frmClientes *>(v));
    EXPECT_TRUE(w->Añadiendo);
    m::responde(No);
    delete w.data();
}

TEST_F(Maquinas, TypeQuickAddKeepsTheCodeTyped)
{
    // Built by hand and not with the helper, because the quick-add code has to be set before
    // activa(), which starts the new record with it.
    auto *w = new frmTiposMaquinas;
    w->AltaRapida = QStringLiteral("123");
    w->resize(w->sizeHint());
    w->show();
    QApplication::processEvents();
    w->activa();
    EXPECT_TRUE(w->Añadiendo);
    EXPECT_EQ(w->texto(0).toStdString(), QString(QStringLiteral("123")).toStdString());
    w->pon_texto(1, QStringLiteral("Compresores"));
    EXPECT_TRUE(w->guardar());
    EXPECT_EQ(campo(QStringLiteral("Tipos de Maquinas"), QStringLiteral("Nombre"), 123).toString(), QStringLiteral("Compresores"));
}

TEST_F(Maquinas, TypeProposalTooWideForTheBoxIsTheLowestFreeCode)
{
    // After 99 the next code would be 100, too wide for the box, so the lowest gap is proposed: 0,
    // 1 and 2 are taken and 3 is free.
    for (int k : {0, 1, 2, 99})
        maestro(QStringLiteral("Tipos de Maquinas"), k, QStringLiteral("T%1").arg(k));
    auto *w = abre<frmTiposMaquinas>();
    EXPECT_EQ(w->controlador().siguiente_codigo(), QStringLiteral("3"));
    w->añadir();
    w->pon_texto(0, QStringLiteral("99"));
    w->pon_texto(1, QStringLiteral("Tornos"));
    EXPECT_FALSE(w->guardar());
    // The refused 99 is replaced in the box by that same proposal.
    EXPECT_EQ(w->texto(0).toStdString(), QString(QStringLiteral("3")).toStdString());
}

TEST_F(Maquinas, MachinesOfATypeListOnF5WithTheOwnerAndOpenInTheMachineWindow)
{
    maestro(QStringLiteral("Tipos de Maquinas"), 4, QStringLiteral("Tornos"));
    cliente(7, QStringLiteral("Talleres Rubio"));
    // T2 is inserted before T1, so finding T1 first in the list shows that it is ordered by code
    // and not by insertion.
    maquina(QStringLiteral("T2"), {{QStringLiteral("Tipo Maquina"), 4}, {QStringLiteral("Cliente"), 7},
                                   {QStringLiteral("Marca"), QStringLiteral("Haas")},
                                   {QStringLiteral("Fecha Compra"), QDate(2024, 3, 5)}});
    // Owner 8 has no record: the machine must still be listed, with the missing mark in place of
    // the name.
    maquina(QStringLiteral("T1"), {{QStringLiteral("Tipo Maquina"), 4}, {QStringLiteral("Cliente"), 8}});
    // A machine of another type, which must stay out: the list is expected to hold two rows.
    maquina(QStringLiteral("X1"), {{QStringLiteral("Tipo Maquina"), 5}});
    auto *w = abre<frmTiposMaquinas>();
    QTreeWidget *lista = w->maquinas->lvArticulos;
    EXPECT_EQ(lista->objectName(), QStringLiteral("lvMaquinas"));
    w->tabFichero()->setCurrentIndex(1);
    EXPECT_EQ(lista->topLevelItemCount(), 0);   // nothing until asked
    QTest::keyClick(lista, Qt::Key_F5);
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(lista->topLevelItem(0)->text(0), QStringLiteral("T1"));
    EXPECT_EQ(lista->topLevelItem(0)->text(3), QStringLiteral("8 -  ¡¡ NO EXISTE !! "));
    EXPECT_EQ(lista->topLevelItem(1)->text(3), QStringLiteral("7 - Talleres Rubio"));
    EXPECT_EQ(lista->topLevelItem(1)->text(5), QStringLiteral("05-03-2024"));
    w->primero();
    EXPECT_EQ(lista->topLevelItemCount(), 0);   // every record shown starts empty
}

} // namespace

// Two date boxes with bad dates: leaving one says so once and gives the focus back to it, without the
// other's check taking the focus back in turn; each is said when it is left.
TEST_F(Maquinas, TwoBadDatesAreSaidOneAtATimeAsTheirBoxesAreLeft)
{
    auto *w = abre<frmMaquinas>();
    // The checks run when a box loses the focus, and focus changes only take effect in the active
    // window.
    ASSERT_TRUE(prueba::activa_ventana(w));
    w->añadir();
    QLineEdit *inicio = caja(w, 14), *fin = caja(w, 15);
    ASSERT_TRUE(inicio && fin);
    // Filled by code without ever having the focus, so this impossible date, 31 February, has not
    // been checked yet.
    fin->setText(QStringLiteral("31-02-2015"));
    inicio->setFocus();
    QTest::keyClicks(inicio, QStringLiteral("99-99-99"));
    m::limpia();
    fin->setFocus();
    // Lets the focus settle: leaving the first box has to bring the focus back to it, and that
    // must be finished before the messages are counted.
    QApplication::processEvents();
    // A second message would mean that the other box also ran its check when the focus was taken
    // away from it.
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Fecha incorrecta."));
    EXPECT_EQ(QApplication::focusWidget(), inicio);
    // The bad text stays in the box, so that it can be corrected and not typed again.
    EXPECT_EQ(inicio->text(), QStringLiteral("99-99-99"));
    EXPECT_EQ(fin->text(), QStringLiteral("31-02-2015"));

    // Mended, the first lets the focus go; the second is said when it is left in its turn.
    inicio->setText(QStringLiteral("010315"));
    m::limpia();
    fin->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(m::registro().isEmpty());
    EXPECT_EQ(inicio->text(), QStringLiteral("01-03-2015"));
    // The second date is still bad, yet entering its box says nothing; the message waits until the
    // box is left.
    EXPECT_EQ(QApplication::focusWidget(), fin);
    inicio->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Fecha incorrecta."));
    // Now the focus goes back to the second box, as it did before to the first.
    EXPECT_EQ(QApplication::focusWidget(), fin);
}
