// The employee window: add, save, the checks on leaving a box, the protected code and the menus.
#include "maestros_fixture.h"
#include "masters/frmEmpleados.h"
#include "masters/frmTiposImpuestos.h"
#include "services/ventanas.h"

#include <QAction>
#include <QDate>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace documentos;
using namespace shell;
using namespace maestros;
using namespace servicios;

namespace {

class Empleados : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        bd->execute(QStringLiteral("DELETE FROM \"Empleados\""));
    }
    static void escribe(QLineEdit *c, const QString &t)
    {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
        QTest::keyClick(c, Qt::Key_Tab);
    }
};

} // namespace

TEST_F(Empleados, AddsWithTodayAsSeniorityAndSavesTheBoxes)
{
    auto *v = abre<frmEmpleados>();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Empleados"));
    EXPECT_EQ(v->tabFichero()->tabText(0), QStringLiteral("Datos &Generales"));
    ctrl(v->tabFichero(), Qt::Key_D);
    EXPECT_TRUE(v->Añadiendo);
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    EXPECT_EQ(v->texto(13), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    ctrl(v->bdCampo(0), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Nombre:. Campo a rellenar obligatorio."));
    escribe(caja(v, 1), QStringLiteral("Ana Ruiz"));
    escribe(caja(v, 16), QStringLiteral("12,5"));
    escribe(caja(v, 17), QStringLiteral("280012345678"));
    escribe(caja(v, 29), QStringLiteral("0123456789"));
    static_cast<QPlainTextEdit *>(v->bdCampo(19))->setPlainText(QStringLiteral("Turno de tarde"));
    m::limpia();
    ctrl(v->bdCampo(1), Qt::Key_G);
    EXPECT_EQ(campo("Empleados", "Nombre", 1).toString(), QStringLiteral("Ana Ruiz"));
    EXPECT_FLOAT_EQ(campo("Empleados", "Precio Hora", 1).toFloat(), 12.5f);
    EXPECT_EQ(campo("Empleados", "Afiliacion", 1).toString(), QStringLiteral("280012345678"));
    EXPECT_EQ(campo("Empleados", "Observaciones", 1).toString(), QStringLiteral("Turno de tarde"));
    EXPECT_EQ(campo("Empleados", "Antiguedad", 1).toDate(), QDate::currentDate());
    EXPECT_FALSE(v->Añadiendo);
    EXPECT_FALSE(v->bdCampo(0)->isEnabled());
    // A change is saved without a password; the name is required again.
    escribe(caja(v, 16), QStringLiteral("20"));
    EXPECT_TRUE(v->Modificando);
    ctrl(v->bdCampo(16), Qt::Key_G);
    EXPECT_FLOAT_EQ(campo("Empleados", "Precio Hora", 1).toFloat(), 20);
    EXPECT_EQ(v->texto(16), QStringLiteral("20"));
}

TEST_F(Empleados, CodeZeroIsNotDeletedAndOthersAreAfterTheQuestion)
{
    maestro(QStringLiteral("Empleados"), 0, QStringLiteral("Sin asignar"));
    maestro(QStringLiteral("Empleados"), 4, QStringLiteral("Luis"));
    auto *v = abre<frmEmpleados>();
    EXPECT_EQ(v->texto(1), QStringLiteral("Luis"));
    m::responde(Si);
    v->eliminar();
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Confirma la eliminación del empleado \n4 - Luis"));
    EXPECT_TRUE(campo("Empleados", "Nombre", 4).isNull());
    EXPECT_EQ(v->texto(0), QStringLiteral("0"));
    v->eliminar();
    EXPECT_EQ(ultimo_texto(), QStringLiteral("Imposible eliminar el empleado con este código."));
    EXPECT_EQ(campo("Empleados", "Nombre", 0).toString(), QStringLiteral("Sin asignar"));
}

TEST_F(Empleados, MenusOpenTheEmployeeAndPaymentMethodWindows)
{
    registra_ventanas_maestros();
    for (const char *nombre : {"frmEmpleados", "frmFormasPago"}) {
        Ventana *w = crea_ventana(QString::fromUtf8(nombre));
        ASSERT_NE(w, nullptr) << nombre;
        EXPECT_EQ(w->objectName(), QString::fromUtf8(nombre));
        delete w;
    }
}
