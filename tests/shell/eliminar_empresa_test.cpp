// Deleting a company: the open company and files outside the program folder stay, whatever the
// name's letter case or form.
#include "empresas_prueba.h"

#include "shell/empresas.h"

#include <QFile>

using namespace servicios;
using namespace shell;

using namespace empresas_prueba;

namespace {

class Revision : public Carpeta {};

TEST_F(Revision, OpenCompanyIsNotDeletedUnderAnotherCase)
{
    empresa("01.MDB", 1, "Taller Uno");
    ASSERT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));
    const QString compartida = db::sharedFile();

    for (const QString &nombre : {QStringLiteral("01.mdb"), QStringLiteral("01.Mdb")}) {
        const EliminacionEmpresa r = elimina_empresa(nombre, "1", "Taller Uno", [](const QString &) { return true; });
        EXPECT_FALSE(r.eliminada) << nombre.toStdString();
        EXPECT_EQ(r.mensaje, "Imposible eliminar la empresa activa.");
        EXPECT_TRUE(QFile::exists(ruta("01.MDB")));
    }
    EXPECT_EQ(db::sharedFile(), compartida);
    EXPECT_EQ(G.FicheroEmpresa, "01.MDB");
}

TEST_F(Revision, OnlyCompanyFilesOfTheProgramFolderAreDeleted)
{
    ASSERT_TRUE(QDir(carpeta.path()).mkdir("a"));
    {
        QFile f(ruta("a/.MDB"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Two characters before ".MDB", but a folder and a file in it.
    bool preguntado = false;
    const EliminacionEmpresa r = elimina_empresa("a/.MDB", "9", "Ajena", [&](const QString &) { return preguntado = true; });
    EXPECT_FALSE(r.eliminada);
    EXPECT_EQ(r.mensaje, "");
    EXPECT_FALSE(preguntado);
    EXPECT_TRUE(QFile::exists(ruta("a/.MDB")));
}

} // namespace
