// A company listed while another computer held it (its row shows the file's name) takes its own
// code and name in the main window's caption once it is opened: after the take-over question, or
// when the other computer let it go before the choice.
#include "empresas_prueba.h"

#include "shell/frmSeleccionEmpresa.h"
#include "support/montaje_fuse.h"

#include <QFile>
#include <QTest>
#include <QTreeWidget>

using namespace servicios;
using namespace shell;
using namespace empresas_prueba;

namespace {

class TituloReserva : public Carpeta {
protected:
    void TearDown() override
    {
        db::closeShared();
        Carpeta::TearDown();
    }
    QTemporaryDir punto;
};

} // namespace

TEST_F(TituloReserva, ACompanyListedWhileAnotherComputerHeldItIsNamedInTheCaption)
{
    schema::asegura_agenda(carpeta.path());
    empresa("02.MDB", 2, "Talleres Montserrat Puig");
    MontajeBindfs montaje(carpeta.path(), punto.path());
    if (!montaje.montado())
        GTEST_SKIP() << montaje.falta().toStdString();
    G.CarpetaPrograma = punto.path();
    struct Caso {
        const char *nombre;
        bool suelta_antes;   // the other computer closes it between the list and the choice
    };
    const Caso casos[] = {{"taken over after the question", false}, {"let go before the choice", true}};
    for (const Caso &c : casos) {
        {
            QFile f(ruta("02.MDB-en-uso"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("equipo=MOSTRADOR\nusuario=ana\nfecha=2026-03-02T09:15:00\nproceso=1\n");
        }
        G.FicheroEmpresa.clear();
        principal->setWindowTitle(TituloAplicacion);
        mensajes_prueba::limpia();
        mensajes_prueba::responde_con([](mensajes_prueba::Caja &caja) {
            return caja.botones == Botones::SiNo ? int(Si) : int(Aceptar);
        });
        frmSeleccionEmpresa w(principal.get());
        w.show();
        ASSERT_EQ(w.lvEmpresas->topLevelItemCount(), 1) << c.nombre;
        EXPECT_EQ(w.lvEmpresas->currentItem()->text(1), "(02.MDB)") << c.nombre;
        if (c.suelta_antes) {
            ASSERT_TRUE(QFile::remove(ruta("02.MDB-en-uso")));
        }
        QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
        mensajes_prueba::responde_con({});
        EXPECT_EQ(w.result(), QDialog::Accepted) << c.nombre;
        EXPECT_EQ(mensajes_prueba::registro().size(), c.suelta_antes ? 0 : 1) << c.nombre;
        EXPECT_EQ(principal->windowTitle().toStdString(), "Tarvelis Vantoresca. Empresa: 2 - Talleres Montserrat Puig")
            << c.nombre;
        db::closeShared();
    }
}
