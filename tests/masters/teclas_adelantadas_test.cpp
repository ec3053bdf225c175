// The notes window opened by F7 takes every key typed right after F7, before it has the focus.
#include "maestros_fixture.h"
#include "masters/anotaciones.h"
#include "masters/frmAnotaciones.h"
#include "masters/frmClientes.h"
#include "support/teclas_encoladas.h"

#include <QKeyEvent>

using namespace maestros;

namespace {

using prueba::encola;

using TeclasAdelantadas = Maestros;

TEST_F(TeclasAdelantadas, NotesTypedRightAfterF7AreStoredWhole)
{
    cliente(1, QStringLiteral("Alfa"));
    QPointer<frmClientes> v = abre<frmClientes>();
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    QWidget *foco = QApplication::focusWidget();
    ASSERT_TRUE(foco && v->isAncestorOf(foco));
    ASSERT_EQ(v->texto(0), QStringLiteral("1"));
    // A notes window left open by lost keys is closed unsaved, so the test ends.
    QTimer::singleShot(3000, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *n = qobject_cast<frmAnotaciones *>(w); n && n->isVisible()) {
                n->Modificando = false;
                n->salir();
            }
    });
    encola(foco, Qt::Key_F7);
    encola(foco, QStringLiteral("12-05"));
    encola(foco, Qt::Key_Return);
    encola(foco, QStringLiteral("llamar"));
    encola(foco, Qt::Key_Return);
    encola(foco, Qt::Key_G, Qt::ControlModifier);
    encola(foco, Qt::Key_S, Qt::ControlModifier);
    // Until the window has come and gone.
    ASSERT_TRUE(QTest::qWaitFor([] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmAnotaciones *>(w))
                return false;
        return !lee_anotaciones(QStringLiteral("Clientes"), QStringLiteral("1")).empty();
    }, 4000));
    const auto notas = lee_anotaciones(QStringLiteral("Clientes"), QStringLiteral("1"));
    ASSERT_EQ(notas.size(), 1u);
    EXPECT_EQ(notas[0].fecha, QStringLiteral("12-05"));
    EXPECT_EQ(notas[0].descripcion, QStringLiteral("llamar"));
    // Nothing went into the customer window meanwhile.
    ASSERT_TRUE(v);
    EXPECT_EQ(v->texto(0), QStringLiteral("1"));
    EXPECT_FALSE(v->Modificando);
}

} // namespace
