// Other companies' figures: a company whose password cannot be checked is left out, not remembered.
#include "maestros_fixture.h"

#include "masters/ventanas/actividad_cajas.h"
#include "services/contrasenas.h"
#include "shell/ventanas/apertura.h"
#include "support/otro_proceso.h"

#include <QFileInfo>
#include <QThread>

using namespace calculos;
using namespace maestros;
using namespace servicios;
using namespace shell;

namespace {

// Adds a second company, 02.MDB, protected with the password "clave2", beside the company of the
// base fixture.
class OtrasEmpresas : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        // Accepted passwords are remembered beyond a single call, so they are forgotten before and
        // after each test; otherwise one test's answer could let the company in unasked in the
        // next.
        olvida_contraseñas_empresas();
        auto d = db::Database::open(carpeta.filePath("02.MDB"), db::OpenMode::Create);
        schema::crea_estructura_empresa(*d);
        d->execute("INSERT INTO \"Datos Empresa\" (\"Codigo\", \"Nombre\") VALUES (2, 'Taller Dos')");
        // The new file is closed before its password is set, since that call works from the path
        // and not from this connection.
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
    // This process lets go of its database connections before the other one starts, so that none
    // of them stands in the way of the exclusive lock.
    calculos::libera_otras_empresas();
    bd.reset();
    db::closeShared();
    // Another process holds the file to itself, as a repair does.
    OtroProceso otro([&](const auto &envia) {
        auto d = db::Database::open(fichero);
        d->execute("PRAGMA locking_mode=EXCLUSIVE");
        d->execute("BEGIN EXCLUSIVE");
        // Writes the name that is already there: the transaction holds the file without changing
        // its data.
        d->execute("UPDATE \"Datos Empresa\" SET \"Nombre\" = 'Taller Dos'");
        // Sent once the lock is held. The test waits for this line, so the check below cannot run
        // too early.
        envia("bloqueada");
        // The marker file is the signal in the other direction: the lock is kept until the test
        // creates it.
        while (!QFileInfo::exists(marca))
            QThread::msleep(10);
        d->execute("COMMIT");
        d->close();
        return 0;
    });
    ASSERT_EQ(otro.linea(), "bloqueada");
    bd = db::shared();
    m::limpia();
    QStringList preguntas;
    QList<Rechazo> avisos;
    // The callback captures this variable by reference, so changing it later changes the answer
    // given.
    QString respuesta = "clave2";
    const PreguntasEmpresas usuario{[&](const QString &pregunta) {
                                        preguntas << pregunta;
                                        return respuesta;
                                    },
                                    [&](const Rechazo &r) { avisos << r; }};
    const QStringList sin = clausulas_empresas(true, usuario);
    EXPECT_EQ(sin, QStringList({" IN 01.MDB "}));
    // The user is not asked, because no answer could be checked while the file is locked.
    EXPECT_TRUE(preguntas.isEmpty());
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].mensaje.startsWith("No se puede comprobar la contraseña de la empresa 02.MDB: "))
        << avisos[0].mensaje.toStdString();
    EXPECT_TRUE(avisos[0].mensaje.endsWith("Sus datos no se incluyen.")) << avisos[0].mensaje.toStdString();
    EXPECT_EQ(avisos[0].icono, Icono::Exclamacion);
    EXPECT_TRUE(m::registro().isEmpty());   // the routine itself shows nothing

    QFile(marca).open(QIODevice::WriteOnly);
    // Waiting for the process to end ensures that the lock is gone before the second attempt.
    EXPECT_EQ(otro.espera(), 0);
    calculos::libera_otras_empresas();
    // Not remembered: asked now that it can be read; a wrong answer leaves it out with its word.
    avisos.clear();
    respuesta = "mal";
    EXPECT_EQ(clausulas_empresas(true, usuario), QStringList({" IN 01.MDB "}));
    EXPECT_EQ(preguntas, QStringList({"Introduzca la contraseña para la empresa \n02.MDB"}));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].mensaje, "Contraseña de empresa incorrecta.");
    EXPECT_EQ(avisos[0].icono, Icono::Informacion);

    // The window's prompt and boxes, titled with the window: the right password lets it in, once.
    m::limpia();
    m::responde_contraseña("clave2");
    EXPECT_EQ(clausulas_empresas(true, "Estadísticas"), QStringList({" IN 01.MDB ", " IN 02.MDB "}));
    EXPECT_EQ(m::contraseñas_pendientes(), 0);
    ASSERT_EQ(m::registro().size(), 1);
    EXPECT_TRUE(m::ultima().contraseña);
    EXPECT_EQ(m::ultima().titulo, "Estadísticas");
    // The second call gives both companies with no new box: the accepted password is remembered.
    EXPECT_EQ(clausulas_empresas(true, "Estadísticas"), QStringList({" IN 01.MDB ", " IN 02.MDB "}));
    EXPECT_EQ(m::registro().size(), 1);
}

TEST_F(OtrasEmpresas, AWrongPasswordIsToldInTheWindowsBox)
{
    m::limpia();
    m::responde_contraseña("mal");
    EXPECT_EQ(clausulas_empresas(true, "Estadísticas"), QStringList({" IN 01.MDB "}));
    // Two boxes are recorded: the password prompt and then the refusal, which is the one examined
    // below.
    ASSERT_EQ(m::registro().size(), 2);
    EXPECT_EQ(m::ultima().texto, "Contraseña de empresa incorrecta.");
    EXPECT_EQ(m::ultima().titulo, "Estadísticas");
    EXPECT_EQ(m::ultima().icono, Icono::Informacion);
}

} // namespace
