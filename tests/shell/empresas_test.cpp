// Company files of the program folder: which files count, the first start and deleting a company.
#include "empresas_prueba.h"

#include "platform/db/database.h"
#include "shell/empresas.h"
#include "shell/frmSeleccionEmpresa.h"
#include "support/otro_proceso.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

using namespace servicios;
using namespace shell;

using namespace empresas_prueba;

namespace {

class Empresas : public Carpeta {
protected:
    void toca(const QString &fichero)
    {
        QFile f(ruta(fichero));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList recorrido()
    {
        QStringList r;
        G.IndiceEmpresas = 0;
        for (QString f = siguiente_empresa(); !f.isEmpty(); f = siguiente_empresa())
            r << f;
        return r;
    }
};

TEST_F(Empresas, WhichFilesAreCompanies)
{
    struct Caso {
        const char *nombre;
        bool empresa;
    };
    const Caso casos[] = {{"01.MDB", true},    {"02.mdb", true},      {"AB.Mdb", true},  {"MODELO.MDB", false},
                          {"1.MDB", false},    {"123.MDB", false},    {"01.X.MDB", false}, {"01MDB", false},
                          {"01.MDB.BAK", false}, {"01.ZIP", false}};
    for (const Caso &c : casos)
        EXPECT_EQ(es_fichero_empresa(c.nombre), c.empresa) << c.nombre;

    for (const char *f : {"01.MDB", "02.mdb", "AB.MDB", "MODELO.MDB", "AGENDA.MDB", "REPARA.MDB", "123.MDB", "1.MDB",
                          "01.X.MDB"})
        toca(f);
    EXPECT_EQ(recorrido(), QStringList({"01.MDB", "02.MDB", "AB.MDB"}));
    // A finished walk keeps answering empty until it is started again, which rescans.
    EXPECT_EQ(siguiente_empresa(), "");
    toca("03.MDB");
    EXPECT_EQ(siguiente_empresa(), "");
    EXPECT_EQ(recorrido(), QStringList({"01.MDB", "02.MDB", "03.MDB", "AB.MDB"}));
}

TEST_F(Empresas, IdentityOfACompanyFile)
{
    empresa("02.MDB", 2, "Taller");
    toca("05.MDB");   // not a database: its cells show the file
    EXPECT_EQ(dato_empresa_fichero("", 0, 1), "");
    EXPECT_EQ(dato_empresa_fichero("02.MDB", 0, 1), "2");
    EXPECT_EQ(dato_empresa_fichero("02.MDB  ", 0, 2), "Taller");
    EXPECT_EQ(dato_empresa_fichero("02.MDB", 0, 3), "2024");
    EXPECT_EQ(dato_empresa_fichero("02.MDB", 0, 0), "2 - Taller (02.MDB)");
    EXPECT_EQ(dato_empresa_fichero(" IN 02.MDB ", -1, 0), "2 - Taller (02.MDB)");
    EXPECT_EQ(dato_empresa_fichero("05.MDB", 0, 1), "(05.MDB)");
    EXPECT_EQ(dato_empresa_fichero(" IN ../02.MDB ", -1, 2), "(../02.MDB)");
}

TEST_F(Empresas, FirstStartOffersCompanyOne)
{
    // Declined: nothing is made but the agenda file.
    {
        frmSeleccionEmpresa w(principal.get());
        mensajes_prueba::responde(No);
        w.show();
        ASSERT_EQ(mensajes_prueba::registro().size(), 1);
        EXPECT_EQ(mensajes_prueba::ultima().texto,
                  "No hay ninguna empresa en la carpeta del programa.\n¿Desea crear la empresa 01?");
        EXPECT_EQ(w.lvEmpresas->topLevelItemCount(), 0);
        EXPECT_FALSE(QFile::exists(ruta("01.MDB")));
        EXPECT_TRUE(QFile::exists(ruta("AGENDA.MDB")));
        QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
        EXPECT_EQ(mensajes_prueba::ultima().texto, "Debe seleccionar alguna empresa.");
        EXPECT_EQ(mensajes_prueba::ultima().titulo, "Selección de Empresa");
    }
    // Accepted: company 01 from the template, listed and ready to open.
    mensajes_prueba::limpia();
    frmSeleccionEmpresa w(principal.get());
    mensajes_prueba::responde(Si);
    w.show();
    ASSERT_TRUE(QFile::exists(ruta("01.MDB")));
    EXPECT_TRUE(QFile::exists(ruta("MODELO.MDB")));
    ASSERT_EQ(w.lvEmpresas->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvEmpresas->currentItem()->text(3), "01.MDB");
    EXPECT_EQ(w.lvEmpresas->currentItem()->text(0), "1");
    {
        auto d = db::Database::open(ruta("01.MDB"));
        EXPECT_EQ(d->scalar("SELECT count(*) FROM \"Datos Empresa\"").toInt(), 1);
        EXPECT_EQ(d->scalar("SELECT count(*) FROM \"BIC\"").toInt(), 97);
    }
    mensajes_prueba::limpia();
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    EXPECT_EQ(G.FicheroEmpresa, "01.MDB");
    EXPECT_EQ(principal->windowTitle(), "Tarvelis Vantoresca. Empresa: 1 - ");

    // With a company in the folder there is no offer.
    mensajes_prueba::limpia();
    frmSeleccionEmpresa otra(principal.get());
    otra.show();
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

TEST_F(Empresas, DeletingAsksAndIsRefusedWhileOpen)
{
    empresa("01.MDB", 1, "Taller Uno");
    empresa("02.MDB", 2, "Taller Dos");
    ASSERT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));

    frmSeleccionEmpresa w(principal.get());
    w.modelo = 1;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Eliminar Empresa");
    EXPECT_EQ(w.btnAceptar->text(), "&Eliminar");
    EXPECT_EQ(w.btnCancelar->text(), "&Salir");
    ASSERT_EQ(w.lvEmpresas->topLevelItemCount(), 2);
    EXPECT_EQ(w.lvEmpresas->currentItem()->text(3), "01.MDB");   // the first row

    // The open company.
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Imposible eliminar la empresa activa.");
    EXPECT_EQ(mensajes_prueba::ultima().titulo, "Eliminar Empresa");
    EXPECT_TRUE(QFile::exists(ruta("01.MDB")));

    // Another one: asked first; No keeps it.
    w.lvEmpresas->setCurrentItem(w.lvEmpresas->topLevelItem(1));
    mensajes_prueba::limpia();
    mensajes_prueba::responde(No);
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_EQ(mensajes_prueba::ultima().botones, Botones::SiNo);
    EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith("¿Está seguro de que quiere eliminar la empresa 2 - Taller Dos?"));
    EXPECT_TRUE(QFile::exists(ruta("02.MDB")));
    EXPECT_EQ(w.lvEmpresas->topLevelItemCount(), 2);

    // Yes deletes it and its row.
    mensajes_prueba::limpia();
    mensajes_prueba::responde(Si);
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "Empresa 2 - Taller Dos eliminada correctamente.");
    EXPECT_FALSE(QFile::exists(ruta("02.MDB")));
    EXPECT_EQ(w.lvEmpresas->topLevelItemCount(), 1);
    EXPECT_TRUE(w.isVisible());
}

// Another workstation has the company open: deleting it is refused with a word, and what that
// workstation saves afterwards is in the file.
TEST_F(Empresas, DeletingACompanyOpenOnAnotherWorkstationIsRefused)
{
    empresa("02.MDB", 2, "Taller Dos");
    db::closeShared();
    const QString fichero = ruta("02.MDB");
    const QString marca = ruta("sigue");
    OtroProceso otro([&](const auto &envia) {
        auto d = db::Database::open(fichero);
        d->scalar("SELECT count(*) FROM \"Datos Empresa\"");
        envia("abierta");
        while (!QFileInfo::exists(marca))
            QThread::msleep(10);
        d->execute("UPDATE \"Datos Empresa\" SET \"Nombre\" = ?", {QStringLiteral("Guardado después")});
        d->close();
        return 0;
    });
    ASSERT_EQ(otro.linea(), "abierta");
    mensajes_prueba::limpia();
    int preguntas = 0;
    const auto si = [&](const QString &pregunta) {
        ++preguntas;
        EXPECT_TRUE(pregunta.startsWith("¿Está seguro de que quiere eliminar la empresa 2 - Taller Dos?"));
        return true;
    };
    const EliminacionEmpresa abierta = elimina_empresa("02.MDB", "2", "Taller Dos", si);
    EXPECT_FALSE(abierta.eliminada);
    EXPECT_EQ(abierta.mensaje, "Imposible eliminar la empresa 2 - Taller Dos: está abierta en otro puesto o ventana.");
    EXPECT_EQ(preguntas, 1);
    EXPECT_TRUE(QFile::exists(fichero));
    EXPECT_TRUE(QFile::exists(fichero + "-wal"));
    QFile(marca).open(QIODevice::WriteOnly);
    EXPECT_EQ(otro.espera(), 0);
    {
        auto d = db::Database::open(fichero, db::OpenMode::ReadOnly);
        EXPECT_EQ(d->scalar("SELECT \"Nombre\" FROM \"Datos Empresa\"").toString(), "Guardado después");
    }
    // Closed there, it is deleted, and a damage found in it goes with it.
    QFile(db::damageMarkPath(fichero)).open(QIODevice::WriteOnly);
    const EliminacionEmpresa cerrada = elimina_empresa("02.MDB", "2", "Taller Dos", si);
    EXPECT_TRUE(cerrada.eliminada);
    EXPECT_EQ(cerrada.mensaje, "Empresa 2 - Taller Dos eliminada correctamente.");
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());   // the routine itself shows nothing
    EXPECT_FALSE(QFile::exists(fichero));
    EXPECT_FALSE(QFile::exists(fichero + "-wal"));
    EXPECT_FALSE(QFile::exists(db::damageMarkPath(fichero)));
}

} // namespace
