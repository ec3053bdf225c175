// The money boxes of the master cards typed at sizes a single cannot hold and in pesetas: a
// customer's credit limit, an employee's hourly price and an offer's fixed price, as each box shows
// them once left and as they are stored.
#include "maestros_fixture.h"
#include "masters/frmClientes.h"
#include "masters/frmEmpleados.h"
#include "masters/frmOfertas.h"
#include "masters/ofertas.h"

#include <QTabWidget>

#include <functional>
#include <memory>

using namespace maestros;
using namespace servicios;

namespace {

class Importes : public Maestros {
protected:
    // Types into box i, on the tab that holds it.
    static void teclea_en(frmFichero *v, int i, const QString &t)
    {
        for (int p = 0; p < v->tabFichero()->count(); ++p)
            if (v->tabFichero()->widget(p)->isAncestorOf(v->bdCampo(i)))
                v->tabFichero()->setCurrentIndex(p);
        QApplication::processEvents();
        teclea(caja(v, i), t);
    }
};

} // namespace

TEST_F(Importes, EveryMoneyBoxOfTheCardsKeepsTheCentAtAnySize)
{
    bd->execute(QStringLiteral("DELETE FROM \"Empleados\""));
    struct Caja {
        const char *tabla, *campo;
        std::function<frmFichero *()> crea;
        int caja;
    };
    const Caja cajas[] = {
        {"Clientes", "Riesgo", [] { return new frmClientes; }, 43},
        {"Empleados", "Precio Hora", [] { return new frmEmpleados; }, 16},
        {"Ofertas", "Importe", [] { return new frmOfertas; }, CajaImporte},
    };
    for (const Caja &k : cajas) {
        std::unique_ptr<frmFichero> v(k.crea());
        v->resize(v->sizeHint());
        v->show();
        QApplication::processEvents();
        for (const ImporteTecleado &c : ImportesTecleados) {
            SCOPED_TRACE(std::string(k.campo) + " " + c.tecleado);
            G.MonedaPrincipal = c.moneda;
            ctrl(v->tabFichero(), Qt::Key_D);
            ASSERT_TRUE(v->Añadiendo);
            const qint32 n = v->texto(0).toInt();
            teclea(caja(v.get(), 1), QStringLiteral("Con importe"));
            teclea_en(v.get(), k.caja, QString::fromUtf8(c.tecleado));
            EXPECT_EQ(v->texto(k.caja), QString::fromUtf8(c.general));
            ctrl(v->bdCampo(k.caja), Qt::Key_G);
            ASSERT_FALSE(v->Añadiendo) << ultimo_texto().toStdString();
            EXPECT_DOUBLE_EQ(campo(QString::fromUtf8(k.tabla), QString::fromUtf8(k.campo), n).toDouble(), c.valor);
        }
    }
}
