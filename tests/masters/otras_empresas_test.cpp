// Other companies' figures: a company whose password cannot be checked is left out, not remembered.
#include "maestros_fixture.h"

#include "masters/actividad.h"
#include "services/contrasenas.h"
#include "shell/apertura.h"
#include "support/otro_proceso.h"

#include <QFileInfo>
#include <QThread>

using namespace documentos;
using namespace maestros;
using namespace servicios;
using namespace shell;

namespace {

class OtrasEmpresas : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        olvida_contraseñas_empresas();
        auto d = db::Database::open(carpeta.filePath("02.MDB"), db::OpenMode::Create);
        schema::crea_estructura_empresa(*d);
        d->execute("INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Nombre\") VALUES (2, 'Taller Dos')");
        d->close();
        establece_contraseña_empresa(carpeta.filePath("02.MDB"), "clave2");
    }
    void TearDown() override
    {
        olvida_contraseñas_empresas();
        Maestros::TearDown();
    }
};

TEST_F(OtrasEmpresas, ACompanyHeldElsewhereAtTheCheckIsLeftOutAndAskedForLater)
{
    const QString fichero = carpeta.filePath("02.MDB");
    const QString marca = carpeta.filePath("sigue");
    documentos::libera_otras_empresas();
    bd.reset();
    db::closeShared();
    // Another process holds the file to itself, as a repair does.
    OtroProceso otro([&](const auto &envia) {
        auto d = db::Database::open(fichero);
        d->execute("PRAGMA locking_mode=EXCLUSIVE");
        d->execute("BEGIN EXCLUSIVE");
        d->execute("UPDATE \"Datos Empresa\" SET \"Nombre\" = 'Taller Dos'");
        envia("bloqueada");
        while (!QFileInfo::exists(marca))
            QThread::msleep(10);
        d->execute("COMMIT");
        d->close();
        return 0;
    });
    ASSERT_EQ(otro.linea(), "bloqueada");
    bd = db::shared();
    m::limpia();
    const QStringList sin = clausulas_empresas(true, "Estadísticas");
    EXPECT_EQ(sin, QStringList({" IN 01.MDB "}));
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_TRUE(m::ultima().texto.startsWith("No se puede comprobar la contraseña de la empresa 02.MDB: "))
        << m::ultima().texto.toStdString();
    EXPECT_TRUE(m::ultima().texto.endsWith("Sus datos no se incluyen.")) << m::ultima().texto.toStdString();

    QFile(marca).open(QIODevice::WriteOnly);
    EXPECT_EQ(otro.espera(), 0);
    documentos::libera_otras_empresas();
    // Not remembered: asked now that it can be read; the right password lets it in.
    m::limpia();
    m::responde_contraseña("clave2");
    EXPECT_EQ(clausulas_empresas(true, "Estadísticas"), QStringList({" IN 01.MDB ", " IN 02.MDB "}));
    EXPECT_EQ(m::contraseñas_pendientes(), 0);
}

} // namespace
