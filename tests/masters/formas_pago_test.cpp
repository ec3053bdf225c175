// The payment-methods window: instalment rows, the percentage check of a save, the usage lists
// and the quick add from a customer's payment-method field.
#include "maestros_fixture.h"
#include "masters/formas_pago.h"
#include "masters/frmClientes.h"
#include "masters/frmFormasPago.h"
#include "masters/frmTiposImpuestos.h"
#include "masters/frmVentanasMaestros.h"
#include "masters/ventanas/pestanas.h"
#include "services/ventanas/ventanas.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

using namespace shell;
using namespace maestros;
using namespace servicios;

namespace {

// The save test compares this whole text, so a change to the window's wording has to be made here
// as well.
const QString kSuma = QStringLiteral("Los porcentajes de los pagos han de sumar el 100%. Se asignará al último valor la "
                                     "cantidad tal que sumen 100%.");

// Each test starts with no payment methods, so a first add is offered code 1 and a row count sees
// only what the test itself stored.
class FormasPago : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        // The delete comes after the base set-up, so rows that set-up may have put in this table
        // go too.
        bd->execute(QStringLiteral("DELETE FROM \"Formas de Pago\""));
    }
    // The whole 100% goes to the first instalment whatever the number of payments: a
    // two-instalment method made here is stored as 100 in its first percentage, and the columns
    // not named are left to the table.
    void forma(qint32 codigo, int pagos, const QString &nombre)
    {
        bd->execute(QStringLiteral("INSERT INTO \"Formas de Pago\" (\"Codigo\", \"Numero Pagos\", \"Nombre\", \"Porcentaje Pago 1\") "
                                   "VALUES (?, ?, ?, 100)"),
                    {codigo, pagos, nombre});
    }
    // Reads the stored column rather than the box on screen, so it proves what the save wrote.
    float porcentaje(qint32 codigo, int k)
    {
        return campo(QStringLiteral("Formas de Pago"), QStringLiteral("Porcentaje Pago %1").arg(k), codigo).toFloat();
    }
    // Selecting everything first makes the typed text replace what the box held. The final Tab
    // matters as much: the window reacts when a box is left, for example by enabling the
    // instalment rows or reformatting a percentage.
    static void escribe(QLineEdit *c, const QString &t)
    {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
        QTest::keyClick(c, Qt::Key_Tab);
    }
};

} // namespace

TEST(ComprobacionPorcentajes, LastInstalmentMakesTheTotal100)
{
    // Eleven times 8.33 is 91.63, and the 8.37 added below brings the decimal total to exactly
    // 100.
    const std::vector<float> once(11, 8.33f);
    std::vector<float> doce = once;
    doce.push_back(8.37f);
    struct Caso {
        std::vector<float> porcentajes;
        bool suman_cien;
        // The value the last instalment should have: unchanged when the total is right, otherwise
        // 100 less the others. Three times 33.33 gives 100 - 66.66 = 33.34, and a single 0 becomes
        // 100. An empty list counts as a right total and answers -1, as there is no last
        // instalment.
        float ultimo;
    } casos[] = {
        {{50, 50}, true, 50},
        {{100}, true, 100},
        {{120, -20}, true, -20},
        {{0}, false, 100},
        {{33.33f, 33.33f, 33.33f}, false, 33.34f},
        {{}, true, -1},
    };
    for (const Caso &c : casos) {
        const AjustePorcentajes a = comprueba_porcentajes(c.porcentajes);
        EXPECT_EQ(a.suman_cien, c.suman_cien) << c.porcentajes.size();
        EXPECT_FLOAT_EQ(a.ultimo, c.ultimo) << c.porcentajes.size();
    }
    // Twelve that total 100 in decimals do not in single precision: the last is adjusted just below.
    const AjustePorcentajes a = comprueba_porcentajes(doce);
    // The check compares without any rounding margin, so this list is reported as not totalling
    // 100 even though the correction stays under a hundredth.
    EXPECT_FALSE(a.suman_cien);
    EXPECT_LT(a.ultimo, 8.37f);
    EXPECT_GT(a.ultimo, 8.36f);
    // Percentages are written with a decimal comma, and a whole number carries no decimals.
    EXPECT_EQ(texto_porcentaje(33.34f), QStringLiteral("33,34"));
    EXPECT_EQ(texto_porcentaje(100), QStringLiteral("100"));
}

TEST_F(FormasPago, ThreeInstalmentsAreAdjustedToATotalOf100ThenSaved)
{
    auto *v = abre<frmFormasPago>();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Formas de Pago"));
    // The table is empty, so there is no record to delete.
    EXPECT_FALSE(v->boton(QStringLiteral("eliminar"))->isEnabled());
    ctrl(v->tabFichero(), Qt::Key_D);
    EXPECT_TRUE(v->Añadiendo);
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    escribe(caja(v, 1), QStringLiteral("3"));
    for (int k = 1; k <= MaximoPlazos; ++k) {
        // Rows up to the number of payments are enabled and the rest disabled, both the box and
        // its label. Labels count from 0 and instalments from 1, hence the k - 1.
        EXPECT_EQ(v->bdCampo(caja_dias(k))->isEnabled(), k <= 3) << k;
        EXPECT_EQ(v->Label23[k - 1]->isEnabled(), k <= 3) << k;
    }
    // Without a name nothing is saved.
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Nombre:. Campo a rellenar obligatorio."));
    // The refusal has to come before the write, so the count is still 0.
    EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"Formas de Pago\"")).toInt(), 0);
    escribe(caja(v, 2), QStringLiteral("Tres plazos"));
    for (int k = 1; k <= 3; ++k) {
        escribe(caja(v, caja_dias(k)), QString::number(30 * k));
        // Three times 30 totals only 90, which forces the correction: the last becomes 100 - 60 =
        // 40. The days are 30, 60 and 90.
        escribe(caja(v, caja_porcentaje(k)), QStringLiteral("30"));
    }
    // Clears the earlier refusal from the message log, so the single entry expected next belongs
    // to this save.
    m::limpia();
    ctrl(v->bdCampo(2), Qt::Key_G);
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_EQ(m::ultima().texto, kSuma);
    EXPECT_EQ(m::ultima().icono, Icono::Critico);
    // The message does not stop the save: the corrected 40 reaches the table and the box alike,
    // and the add ends.
    EXPECT_FLOAT_EQ(porcentaje(1, 3), 40);
    EXPECT_EQ(v->texto(caja_porcentaje(3)), QStringLiteral("40"));
    EXPECT_EQ(campo("Formas de Pago", "Dias Pago 3", 1).toInt(), 90);
    EXPECT_FALSE(v->Añadiendo);
    // A total of 100 is saved as typed without a word; lowering the instalments stores the rest as 0.
    escribe(caja(v, 1), QStringLiteral("2"));
    EXPECT_TRUE(v->texto(caja_porcentaje(3)).isEmpty());
    // The first instalment still holds 30, so 70 in the second makes 100 and no correction is due.
    escribe(caja(v, caja_porcentaje(2)), QStringLiteral("70"));
    m::limpia();
    ctrl(v->bdCampo(2), Qt::Key_G);
    EXPECT_TRUE(m::registro().isEmpty());
    EXPECT_FLOAT_EQ(porcentaje(1, 2), 70);
    // The third instalment was stored as 40 at 90 days. Both must be overwritten, or the method
    // would keep values of an instalment it no longer has.
    EXPECT_FLOAT_EQ(porcentaje(1, 3), 0);
    EXPECT_EQ(campo("Formas de Pago", "Dias Pago 3", 1).toInt(), 0);
}

TEST_F(FormasPago, PercentageBoxesAndTheInstalmentLimit)
{
    forma(1, 1, QStringLiteral("Contado"));
    auto *v = abre<frmFormasPago>();
    struct {
        const char *tecleado, *mostrado;
    } casos[] = {{"33,3", "33,3"}, {"50,", "50"}, {"-", "0"}, {"12.5", "12,5"}};
    for (const auto &c : casos) {
        escribe(caja(v, caja_porcentaje(1)), QString::fromUtf8(c.tecleado));
        EXPECT_EQ(v->texto(caja_porcentaje(1)), QString::fromUtf8(c.mostrado)) << c.tecleado;
    }
    // More than twelve instalments: said on leaving the box, refused by the save.
    m::limpia();
    escribe(caja(v, 1), QStringLiteral("13"));
    EXPECT_EQ(ultimo_texto(), QStringLiteral("El número de pagos no puede ser mayor de 12."));
    // Emptying the log proves that the second message comes from the save and is not left over
    // from leaving the box.
    m::limpia();
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("El número de pagos no puede ser mayor de 12."));
    // The stored number stays 1 and the edit stays open, so the user can correct the 13.
    EXPECT_EQ(campo("Formas de Pago", "Numero Pagos", 1).toInt(), 1);
    EXPECT_TRUE(v->Modificando);
}

TEST_F(FormasPago, CustomersOfTheMethodListedOnRequestWithCodesSortedAsText)
{
    forma(3, 2, QStringLiteral("Dos plazos"));
    for (int c : {2, 9, 10})
        cliente(c, QStringLiteral("Cliente %1").arg(c), {{QStringLiteral("Forma de Pago"), 3}});
    // This customer has another payment method and must stay out of the list.
    cliente(4, QStringLiteral("Otro"), {{QStringLiteral("Forma de Pago"), 1}});
    auto *v = abre<frmFormasPago>();
    EXPECT_EQ(v->texto(0), QStringLiteral("3"));
    v->tabFichero()->setCurrentIndex(1);
    QApplication::processEvents();
    // Opening the tab does not run the search; the list stays empty until F5 is pressed in it.
    EXPECT_EQ(v->lvClientes->topLevelItemCount(), 0);
    QTest::keyClick(v->lvClientes, Qt::Key_F5);
    ASSERT_EQ(v->lvClientes->topLevelItemCount(), 3);
    QStringList codigos;
    for (int i = 0; i < 3; ++i)
        codigos << v->lvClientes->topLevelItem(i)->text(0);
    // Codes are compared as text, character by character, so 10 comes before 2.
    EXPECT_EQ(codigos, (QStringList{"10", "2", "9"}));
    EXPECT_EQ(v->lvClientes->topLevelItem(0)->text(1), QStringLiteral("Cliente 10"));
    EXPECT_EQ(v->lvClientes->headerItem()->text(4), QStringLiteral("Cod. Postal"));
    // Showing the method again empties the list.
    v->actualizar();
    EXPECT_EQ(v->lvClientes->topLevelItemCount(), 0);
}

TEST_F(FormasPago, CustomerQuickAddOpensThePaymentMethodWindow)
{
    registra_ventanas_maestros();
    cliente(1, QStringLiteral("Alfa"));
    auto *c = abre<frmClientes>();
    caja(c, 24)->setFocus();
    caja(c, 24)->setText(QStringLiteral("5"));
    // The answer is set before the key press because the question is asked, and must be answered,
    // while that key is being handled.
    m::responde(Si);
    QTest::keyClick(caja(c, 24), Qt::Key_Return);
    // The customer window remembers which box asked for the new record.
    EXPECT_EQ(c->CreandoAlta, 24);
    // A guarded pointer, because the window is expected to be destroyed by the end of the test.
    QPointer<frmFormasPago> v;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<frmFormasPago *>(w))
            v = f;
    ASSERT_NE(v, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(v->Añadiendo);
    EXPECT_EQ(v->texto(0), QStringLiteral("5"));
    // The usage tabs are closed during a quick add.
    EXPECT_FALSE(v->tabFichero()->isTabEnabled(1));
    EXPECT_FALSE(v->tabFichero()->isTabEnabled(2));
    escribe(caja(v, 1), QStringLiteral("1"));
    escribe(caja(v, 2), QStringLiteral("Contado"));
    escribe(caja(v, caja_porcentaje(1)), QStringLiteral("100"));
    ctrl(v->bdCampo(2), Qt::Key_G);
    QApplication::processEvents();
    EXPECT_EQ(campo("Formas de Pago", "Nombre", 5).toString(), QStringLiteral("Contado"));
    // Saving a quick add also closes and destroys its window.
    EXPECT_TRUE(v.isNull());
}

TEST_F(FormasPago, InstalmentRowsSideBySideAndNameOrderKeptByARefresh)
{
    // Code order and name order differ on purpose: by name the codes run 2, 3, 1.
    forma(1, 1, QStringLiteral("Zeta"));
    forma(2, 1, QStringLiteral("Alfa"));
    forma(3, 1, QStringLiteral("Media"));
    auto *v = abre<frmFormasPago>();
    // The days and the percentage of an instalment share a row; the number and the name stand beside the code.
    for (int k : {1, 12})
        EXPECT_EQ(v->bdCampo(caja_dias(k))->y(), v->bdCampo(caja_porcentaje(k))->y()) << k;
    EXPECT_LT(v->bdCampo(caja_dias(1))->y(), v->bdCampo(caja_dias(2))->y());
    EXPECT_EQ(v->bdCampo(0)->y(), v->bdCampo(2)->y());
    v->pulsa_orden_nombre();
    EXPECT_EQ(v->texto(2), QStringLiteral("Alfa"));
    v->siguiente();
    EXPECT_EQ(v->texto(2), QStringLiteral("Media"));
    v->actualizar();
    EXPECT_EQ(v->texto(2), QStringLiteral("Media"));
    // Zeta has code 1, so reaching it after Media, code 3, shows that the refresh kept both the
    // current record and the name order.
    v->siguiente();
    EXPECT_EQ(v->texto(2), QStringLiteral("Zeta"));
}
