// The choice of the companies folder at start-up.
#include "shell/carpeta_programa.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace shell;

namespace {

void toca(const QString &ruta, const QByteArray &contenido = "x")
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

class CarpetaPrograma : public ::testing::Test {
protected:
    QTemporaryDir raiz;
    QString ruta(const QString &r) const { return raiz.filePath(r); }
};

TEST_F(CarpetaPrograma, WhichFolderIsChosen)
{
    toca(ruta("configurada/07.MDB"));
    toca(ruta("con_empresas/02.mdb"));
    toca(ruta("sin_empresas/AGENDA.MDB"));
    toca(ruta("sin_empresas/notas.txt"));
    toca(ruta("demo/01.MDB"), "demo");
    struct Caso {
        const char *configurada, *inicial;
        const char *elegida;
        bool aviso;
    };
    const Caso casos[] = {
        {"configurada", "con_empresas", "configurada", false},   // the settings win
        {"", "con_empresas", "con_empresas", false},            // the start folder with companies
        {"", "sin_empresas", "datos", false},                   // no company: the user's folder
        {"no_existe", "con_empresas", "con_empresas", true},    // a chosen folder gone is said
    };
    for (const Caso &c : casos) {
        const QString configurada = *c.configurada ? ruta(c.configurada) : QString();
        const CarpetaElegida r = elige_carpeta_programa(configurada, ruta(c.inicial), ruta("datos"), ruta("demo/01.MDB"));
        EXPECT_EQ(r.carpeta.toStdString(), QDir(ruta(c.elegida)).absolutePath().toStdString()) << c.configurada << c.inicial;
        EXPECT_EQ(!r.aviso.isEmpty(), c.aviso) << r.aviso.toStdString();
    }
}

TEST_F(CarpetaPrograma, FirstStartCopiesTheDemoOnce)
{
    toca(ruta("demo/01.MDB"), "demo");
    const QString datos = ruta("usuario/.local/share/vantoresca");
    CarpetaElegida r = elige_carpeta_programa(QString(), ruta("casa"), datos, ruta("demo/01.MDB"));
    ASSERT_EQ(r.carpeta, QDir(datos).absolutePath());
    QFile copia(QDir(datos).filePath("01.MDB"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), QByteArray("demo"));
    copia.close();
    // The copy holds customers' data: the user's alone.
    EXPECT_EQ(copia.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    EXPECT_FALSE(QFileInfo::exists(QDir(datos).filePath("01.MDB.copia")));
    // A user who deleted every company does not get the demo back.
    ASSERT_TRUE(QFile::remove(QDir(datos).filePath("01.MDB")));
    r = elige_carpeta_programa(QString(), ruta("casa"), datos, ruta("demo/01.MDB"));
    EXPECT_EQ(r.carpeta, QDir(datos).absolutePath());
    EXPECT_FALSE(tiene_empresas(datos));
}

TEST_F(CarpetaPrograma, AFolderThatCannotBeMadeIsSaid)
{
    toca(ruta("fichero"));
    const CarpetaElegida r = elige_carpeta_programa(QString(), ruta("casa"), ruta("fichero/sub"), QString());
    EXPECT_EQ(r.carpeta, QDir(ruta("casa")).absolutePath());
    EXPECT_TRUE(r.aviso.contains("No se ha podido crear")) << r.aviso.toStdString();
}

} // namespace
