// The field rules of the master frame as the user types: the bank block whichever box is left last,
// the province from a short postal code, and boxes left unchanged.
#include "maestros_fixture.h"
#include "masters/frmClientes.h"
#include "masters/frmEmpleados.h"
#include "platform/settings/settings.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

using namespace maestros;
using namespace servicios;

namespace {

const char *const kMensajeDc = "Error, el dígito de control no es correcto. Revise todos los campos bancarios.";

class Campos : public Maestros {
protected:
    void TearDown() override
    {
        for (const char *clave : {"ComprobarDC", "ComprobarProvincia"})
            settings::remove(QStringLiteral("Opciones"), QLatin1String(clave));
        Maestros::TearDown();
    }
    static void opcion(const char *clave, const char *valor)
    {
        settings::write(QStringLiteral("Opciones"), QLatin1String(clave), QLatin1String(valor));
    }
    // Types into box i as the user does: the focus into it, the text over what it holds, Enter out.
    static void escribe(frmFichero *v, int i, const QString &t)
    {
        QLineEdit *c = caja(v, i);
        c->setFocus();
        c->selectAll();
        if (t.isEmpty())
            QTest::keyClick(c, Qt::Key_Delete);
        else
            QTest::keyClicks(c, t);
        QTest::keyClick(c, Qt::Key_Return);
    }
    // The whole IBAN as an outside reader judges it.
    static bool iban_valido(const QString &iban)
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QStringLiteral("import sys, stdnum.iban as i; print(i.is_valid(sys.argv[1]))"), iban});
        EXPECT_TRUE(p.waitForFinished(30000));
        const QString salida = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        EXPECT_TRUE(salida == QLatin1String("True") || salida == QLatin1String("False"))
            << "python3-stdnum: " << p.readAllStandardError().toStdString();
        return salida == QLatin1String("True");
    }
};

} // namespace

// Entity 33, branch 34, D.C. 35, account 36, IBAN 48 of the customer window.
TEST_F(Campos, BankControlDigitsWhicheverBoxIsLeftLast)
{
    auto *v = abre<frmClientes>();
    ctrl(caja(v, 1), Qt::Key_D);
    QTest::keyClicks(caja(v, 1), QStringLiteral("Banco"));
    escribe(v, 36, QStringLiteral("0200051332"));
    escribe(v, 33, QStringLiteral("2100"));
    escribe(v, 34, QStringLiteral("0418"));
    EXPECT_EQ(v->texto(35), QStringLiteral("45"));
    m::responde_texto(QStringLiteral("ES"));
    v->cmdCalculoIban->click();
    EXPECT_EQ(v->texto(48), QStringLiteral("ES91"));
    // An IBAN prefix already there follows a changed account.
    escribe(v, 36, QStringLiteral("0200051333"));
    const QString iban = v->texto(48) + v->texto(33) + v->texto(34) + v->texto(35) + v->texto(36);
    EXPECT_NE(v->texto(35), QStringLiteral("45"));
    EXPECT_TRUE(iban_valido(iban)) << iban.toStdString();
    ctrl(caja(v, 1), Qt::Key_G);
    const qint32 codigo = v->texto(0).toInt();
    EXPECT_EQ(campo("Clientes", "DC", codigo).toString(), v->texto(35));
    EXPECT_EQ(campo("Clientes", "IBAN", codigo).toString(), v->texto(48));
    EXPECT_TRUE(iban_valido(QStringLiteral("ES91") + QStringLiteral("2100041845") + QStringLiteral("0200051332")));
}

// Checked, a wrong D.C. typed last is reported when it is left and again at the save, which is
// refused; the right one then saves.
TEST_F(Campos, CheckedWrongControlDigitsTypedLastAreReportedAndNotSaved)
{
    opcion("ComprobarDC", "Si");
    auto *v = abre<frmClientes>();
    ctrl(caja(v, 1), Qt::Key_D);
    QTest::keyClicks(caja(v, 1), QStringLiteral("Banco"));
    // The account left with the D.C. still empty is compared, as ever; the entity and branch left
    // before the D.C. is typed are not.
    escribe(v, 36, QStringLiteral("0200051332"));
    EXPECT_EQ(m::ultima().texto, QString::fromUtf8(kMensajeDc));
    m::limpia();
    escribe(v, 33, QStringLiteral("2100"));
    escribe(v, 34, QStringLiteral("0418"));
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
    escribe(v, 35, QStringLiteral("05"));
    ASSERT_FALSE(m::registro().isEmpty());
    EXPECT_EQ(m::ultima().texto, QString::fromUtf8(kMensajeDc));
    EXPECT_EQ(v->texto(35), QStringLiteral("05"));
    m::limpia();
    const qint32 codigo = v->texto(0).toInt();
    ctrl(caja(v, 1), Qt::Key_G);
    ASSERT_FALSE(m::registro().isEmpty());
    EXPECT_EQ(m::ultima().texto, QString::fromUtf8(kMensajeDc));
    EXPECT_FALSE(campo("Clientes", "Codigo", codigo).isValid());
    EXPECT_TRUE(v->Añadiendo);
    EXPECT_EQ(v->texto(35), QStringLiteral("05"));
    m::limpia();
    escribe(v, 35, QStringLiteral("45"));
    ctrl(caja(v, 1), Qt::Key_G);
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
    EXPECT_EQ(campo("Clientes", "DC", codigo).toString(), QStringLiteral("45"));
}

// A postal code typed without its leading zero gets its own province; one left empty stays empty
// once saved, with a short one shown in its five digits.
TEST_F(Campos, ShortPostalCodeGetsItsProvinceAndAnEmptyOneStaysEmpty)
{
    opcion("ComprobarProvincia", "Si");
    auto *v = abre<frmClientes>();
    ctrl(caja(v, 1), Qt::Key_D);
    QTest::keyClicks(caja(v, 1), QStringLiteral("Postal"));
    const struct { const char *codigo, *provincia; } casos[] = {{"4001", "Almeria"}, {"8001", "Barcelona"}};
    for (const auto &c : casos) {
        escribe(v, 4, QLatin1String(c.codigo));
        EXPECT_EQ(v->texto(6), QLatin1String(c.provincia)) << c.codigo;
    }
    ctrl(caja(v, 1), Qt::Key_G);
    const qint32 codigo = v->texto(0).toInt();
    EXPECT_EQ(campo("Clientes", "Codigo Postal", codigo).toInt(), 8001);
    EXPECT_EQ(v->texto(4), QStringLiteral("08001"));
    EXPECT_EQ(v->texto(29), QString());   // the bank's postal code, never typed
    EXPECT_EQ(v->texto(38), QString());
    escribe(v, 4, QString());
    ctrl(caja(v, 1), Qt::Key_G);
    EXPECT_EQ(campo("Clientes", "Codigo Postal", codigo).toInt(), 0);
    EXPECT_EQ(v->texto(4), QString());
}

// A small card scrolls to every box Enter reaches; the window can be maximised to see it all.
TEST_F(Campos, TheCardFollowsTheFocusAndCanBeMaximised)
{
    maestro(QStringLiteral("Empleados"), 1, QStringLiteral("Ana"));
    auto *v = abre<frmEmpleados>();
    v->resize(v->sizeHint().width(), 260);
    QApplication::processEvents();
    EXPECT_EQ(enter_sin_ver(v, 80), QStringList());
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    QMdiSubWindow *sub = area.addSubWindow(new frmEmpleados);
    sub->show();
    QApplication::processEvents();
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    sub->showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->size(), area.viewport()->size());
}

// Tab leaves a memo that holds text for the control after it, the notes button on its row, and
// goes on to the next tab's first box; Shift+Tab goes back to the picture's button before it.
TEST_F(Campos, TabLeavesAWrittenMemoForTheNextField)
{
    cliente(1, QStringLiteral("Alfa"));
    auto *v = abre<frmClientes>();
    auto *memo = qobject_cast<QPlainTextEdit *>(v->bdCampo(19));
    ASSERT_TRUE(memo);
    v->tabFichero()->setCurrentIndex(0);
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("Llamar antes"));
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), v->btnAnotaciones);
    QTest::keyClick(v->btnAnotaciones, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), v->bdCampo(20));
    EXPECT_EQ(v->tabFichero()->currentIndex(), 1);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Llamar antes"));
    v->tabFichero()->setCurrentIndex(0);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), v->btnEditar(18));
}

// Tab and Shift+Tab cross the data tabs as Enter and Esc do: from a tab's last control to the next
// tab's first and back, its tab brought to the front; the SMS icons and the page itself are no stops.
TEST_F(Campos, TabAndShiftTabCrossTheDataTabs)
{
    cliente(1, QStringLiteral("Alfa"));
    auto *v = abre<frmClientes>();
    struct Caso {
        QWidget *desde;
        bool adelante;
        QWidget *hasta;
        int pestana;
    };
    const Caso casos[] = {
        {v->bdCampo(8), true, v->bdCampo(9), 0},
        {v->bdCampo(10), false, v->bdCampo(9), 0},
        {v->btnAnotaciones, true, v->bdCampo(20), 1},
        {v->bdCampo(20), false, v->btnAnotaciones, 0},
        {v->bdCampo(49), true, v->comPortes, 2},
        {v->comPortes, false, v->bdCampo(49), 1},
        {v->bdCampo(1), true, v->bdCampo(2), 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.desde->objectName().toStdString() + (c.adelante ? " Tab" : " Shift+Tab"));
        for (int t = 0; t < v->tabFichero()->count(); ++t)
            if (v->tabFichero()->widget(t)->isAncestorOf(c.desde))
                v->tabFichero()->setCurrentIndex(t);
        c.desde->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.desde);
        QTest::keyClick(c.desde, c.adelante ? Qt::Key_Tab : Qt::Key_Backtab, c.adelante ? Qt::NoModifier : Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.hasta) << QApplication::focusWidget()->objectName().toStdString();
        EXPECT_EQ(v->tabFichero()->currentIndex(), c.pestana);
    }
}

// A customer without representative (code 0) shows no missing mark, shown or left; a code with
// no record does.
TEST_F(Campos, CodeZeroWithoutRecordShowsNoMissingMark)
{
    cliente(1, QStringLiteral("Alfa"), {{"Representante", 0}});
    cliente(2, QStringLiteral("Beta"), {{"Representante", 9}});
    auto *v = abre<frmClientes>();
    ASSERT_EQ(v->texto(0), QStringLiteral("2"));
    EXPECT_EQ(v->etiNombre(17)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
    v->primero();
    ASSERT_EQ(v->texto(0), QStringLiteral("1"));
    EXPECT_EQ(v->texto(17), QStringLiteral("0"));
    EXPECT_EQ(v->etiNombre(17)->text(), QString());
    escribe(v, 17, QStringLiteral("0"));
    EXPECT_EQ(v->etiNombre(17)->text(), QString());
    EXPECT_TRUE(m::registro().isEmpty()) << m::ultima().texto.toStdString();
}
