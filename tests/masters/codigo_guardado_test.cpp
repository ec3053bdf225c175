// A stored code typed into the code box of a new record: the window asks its save question before
// it shows that record, in every master window; the answer saves the new record under its own
// code, drops it, or keeps it on screen.
#include "maestros_fixture.h"
#include "masters/frmClientes.h"
#include "masters/frmEmpleados.h"
#include "masters/frmProveedores.h"
#include "masters/frmRepresentantes.h"

#include <functional>

namespace {

using maestros::frmFichero;

// Adds nothing to the shared fixture; it only gives the test a suite name of its own.
class CodigoGuardado : public Maestros {};

TEST_F(CodigoGuardado, AStoredCodeTypedIntoANewRecordAsksFirst)
{
    // One master window under test: its table, the column behind box 1, and how to open it. The
    // opener is a std::function because abre takes the window type as a template argument, so only
    // a lambda per type lets one loop handle them all through frmFichero.
    struct Ventana {
        const char *tabla, *nombre;
        std::function<frmFichero *()> abre;
    };
    const Ventana ventanas[] = {
        {"Clientes", "Razon Social", [this] { return abre<maestros::frmClientes>(); }},
        {"Proveedores", "Razon Social", [this] { return abre<maestros::frmProveedores>(); }},
        {"Representantes", "Nombre", [this] { return abre<maestros::frmRepresentantes>(); }},
        {"Empleados", "Nombre", [this] { return abre<maestros::frmEmpleados>(); }},
    };
    for (const Ventana &v : ventanas)
        for (const int respuesta : {int(servicios::Si), int(servicios::No), int(servicios::Cancelar)}) {
            SCOPED_TRACE(std::string(v.tabla) + " " + std::to_string(respuesta));
            const QString tabla = QString::fromLatin1(v.tabla);
            // The table is emptied on each of the twelve passes, four windows by three answers, so
            // the rows saved by a Si pass cannot upset the counts of the next.
            bd->execute(QStringLiteral("DELETE FROM ") + db::quoted(tabla));
            inserta(tabla, {{"Codigo", 1}, {v.nombre, "Uno"}});
            QPointer<frmFichero> w = v.abre();
            ctrl(w, Qt::Key_D);
            ASSERT_TRUE(w->Añadiendo);
            const QString propuesto = caja(w, 0)->text();
            // The proposed code must differ from the stored 1, or typing 1 further down would
            // change nothing.
            ASSERT_NE(propuesto, QStringLiteral("1"));
            QTest::keyClick(caja(w, 0), Qt::Key_Tab);
            QTest::keyClicks(caja(w, 1), QStringLiteral("Nuevo"));
            QTest::keyClick(caja(w, 1), Qt::Key_Backtab);
            ASSERT_EQ(QApplication::focusWidget(), caja(w, 0));
            caja(w, 0)->selectAll();
            QTest::keyClicks(caja(w, 0), QStringLiteral("1"));
            // Cleared just before the code box is left, so that the count of one below covers the
            // save question and nothing earlier.
            m::limpia();
            m::responde(respuesta);
            QTest::keyClick(caja(w, 0), Qt::Key_Tab);
            QApplication::processEvents();
            ASSERT_EQ(m::registro().size(), 1);
            EXPECT_EQ(m::ultima().botones, servicios::Botones::SiNoCancelar);
            // Looks under the proposed code, not under the typed 1. With no such row the value is
            // invalid and its text is empty, which is what the No answer expects.
            const QVariant guardado = bd->scalar(QStringLiteral("SELECT ") + db::quoted(QString::fromLatin1(v.nombre)) +
                                                     QStringLiteral(" FROM ") + db::quoted(tabla) + QStringLiteral(" WHERE \"Codigo\" = ?"),
                                                 {propuesto.toInt()});
            if (respuesta == servicios::Cancelar) {
                // Still the new record, under its own code, the focus back in the code box.
                EXPECT_TRUE(w->Añadiendo);
                EXPECT_EQ(caja(w, 0)->text(), propuesto);
                EXPECT_EQ(caja(w, 1)->text(), QStringLiteral("Nuevo"));
                EXPECT_EQ(QApplication::focusWidget(), caja(w, 0));
                EXPECT_FALSE(guardado.isValid());
            } else {
                EXPECT_FALSE(w->Añadiendo);
                EXPECT_EQ(caja(w, 0)->text().toInt(), 1);
                EXPECT_EQ(caja(w, 1)->text(), QStringLiteral("Uno"));
                EXPECT_EQ(guardado.toString(), respuesta == servicios::Si ? QStringLiteral("Nuevo") : QString());
            }
            EXPECT_EQ(bd->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::quoted(tabla)).toInt(), respuesta == servicios::Si ? 2 : 1);
            // After Cancelar the window still holds an unsaved new record, so an answer is set
            // before it is destroyed.
            m::responde(servicios::No);
            delete w.data();
            QApplication::processEvents();
        }
}

} // namespace
