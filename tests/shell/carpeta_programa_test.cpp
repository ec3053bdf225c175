// The choice of the companies folder at start-up, and its box in the general options.
#include "platform/settings/settings.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/carpeta_programa.h"
#include "shell/frmOpcionesGenerales.h"
#include "support/carpeta_solo_lectura.h"
#include "support/ventana_prueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace shell;

namespace {

// Tests which folder is taken for the companies at start-up, and the options window that stores
// the choice for the next start. The first tests build a small tree with toca() under a temporary
// folder, pass explicit paths to elige_carpeta_programa() or set the environment, and check the
// folder and warning that come back. The window tests type paths into the real options window and
// follow the result through the settings and the recorded messages. Settings, messages and G are
// shared by the whole process, so those tests put them in a known state before opening the window.
void toca(const QString &ruta, const QByteArray &contenido = "x")
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

// googletest builds a new fixture object for each test, so raiz starts empty every time and is
// removed with its contents at the end.
class CarpetaPrograma : public ::testing::Test {
protected:
    QTemporaryDir raiz;
    QString ruta(const QString &r) const { return raiz.filePath(r); }
};

TEST_F(CarpetaPrograma, WhichFolderIsChosen)
{
    toca(ruta("configurada/07.MDB"));
    // The lower-case extension is deliberate: this folder must still count as having companies.
    toca(ruta("con_empresas/02.mdb"));
    // An .MDB file whose name is not a company number must not make the folder count as one with
    // companies.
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
        // An empty name means that nothing is configured. It has to become an empty QString,
        // because ruta("") would give the temporary folder itself, which exists and would be taken
        // as chosen.
        const QString configurada = *c.configurada ? ruta(c.configurada) : QString();
        const CarpetaElegida r = elige_carpeta_programa(configurada, ruta(c.inicial), ruta("datos"), ruta("demo/01.MDB"));
        EXPECT_EQ(r.carpeta.toStdString(), QDir(ruta(c.elegida)).absolutePath().toStdString()) << c.configurada << c.inicial;
        // Only whether there is a warning is compared; its text is printed if the check fails.
        EXPECT_EQ(!r.aviso.isEmpty(), c.aviso) << r.aviso.toStdString();
    }
}

TEST_F(CarpetaPrograma, TheUsersDataFolderTakesOnlyAnAbsoluteXdgDataHome)
{
    const QByteArray casa = qgetenv("HOME"), datos = qgetenv("XDG_DATA_HOME");
    // qgetenv() gives an empty array both for an unset variable and for an empty one, so whether
    // it was set is remembered apart.
    const bool habia_datos = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("HOME", ruta("casa").toUtf8());
    const struct {
        const char *xdg;
        QString carpeta;
    } casos[] = {
        {nullptr, ruta("casa/.local/share/vantoresca")},
        {"", ruta("casa/.local/share/vantoresca")},
        {"datos-relativos", ruta("casa/.local/share/vantoresca")},
        {"./otra", ruta("casa/.local/share/vantoresca")},
    };
    for (const auto &c : casos) {
        // A null pointer stands for an unset variable, which is a different case from the empty
        // string in the next row.
        if (c.xdg)
            qputenv("XDG_DATA_HOME", c.xdg);
        else
            qunsetenv("XDG_DATA_HOME");
        EXPECT_EQ(carpeta_datos_usuario().toStdString(), c.carpeta.toStdString()) << (c.xdg ? c.xdg : "(sin definir)");
    }
    qputenv("XDG_DATA_HOME", ruta("xdg").toUtf8());
    EXPECT_EQ(carpeta_datos_usuario().toStdString(), ruta("xdg/vantoresca").toStdString());
    // The environment belongs to the whole process. The checks above are EXPECT and not ASSERT, so
    // this restoration is reached even when one of them fails.
    qputenv("HOME", casa);
    if (habia_datos)
        qputenv("XDG_DATA_HOME", datos);
    else
        qunsetenv("XDG_DATA_HOME");
}

TEST_F(CarpetaPrograma, FirstStartCopiesTheDemoOnce)
{
    toca(ruta("demo/01.MDB"), "demo");
    // None of these nested folders exists yet, so the call has to create the whole path.
    const QString datos = ruta("usuario/.local/share/vantoresca");
    CarpetaElegida r = elige_carpeta_programa(QString(), ruta("casa"), datos, ruta("demo/01.MDB"));
    ASSERT_EQ(r.carpeta, QDir(datos).absolutePath());
    QFile copia(QDir(datos).filePath("01.MDB"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), QByteArray("demo"));
    copia.close();
    // The copy holds customers' data: the user's alone.
    EXPECT_EQ(copia.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // Nothing beside it: the copy was written under a temporary name and renamed when whole.
    EXPECT_EQ(QDir(datos).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"01.MDB"});
    // A user who deleted every company does not get the demo back.
    ASSERT_TRUE(QFile::remove(QDir(datos).filePath("01.MDB")));
    // The folder is there now, though empty; that is the difference from the first start, and it
    // must be enough to keep the demo from being copied again.
    r = elige_carpeta_programa(QString(), ruta("casa"), datos, ruta("demo/01.MDB"));
    EXPECT_EQ(r.carpeta, QDir(datos).absolutePath());
    EXPECT_FALSE(tiene_empresas(datos));
}

TEST_F(CarpetaPrograma, AFolderThatCannotBeMadeIsSaid)
{
    // A plain file where a parent folder would have to be, so creating "fichero/sub" fails for any
    // user, the superuser included.
    toca(ruta("fichero"));
    const CarpetaElegida r = elige_carpeta_programa(QString(), ruta("casa"), ruta("fichero/sub"), QString());
    // With the user's folder impossible, the start folder is used although it holds no company,
    // and the warning says why.
    EXPECT_EQ(r.carpeta, QDir(ruta("casa")).absolutePath());
    EXPECT_TRUE(r.aviso.contains("No se ha podido crear")) << r.aviso.toStdString();
}

} // namespace

namespace {

// The general options choose the folder of the next start; a folder that is not there is refused.
TEST_F(CarpetaPrograma, TheGeneralOptionsChooseIt)
{
    using namespace servicios;
    mensajes_prueba::activa(true);
    mensajes_prueba::limpia();
    // The box shows the stored folder, so a value left by another test would break the check that
    // it starts empty.
    settings::remove(kSeccionCarpeta, kClaveCarpeta);
    G.CarpetaPrograma = raiz.path();
    QDir().mkpath(ruta("compartida"));
    // Together with WA_DeleteOnClose, the QPointer tells whether the window closed: it turns null
    // once the window has been deleted.
    QPointer<frmOpcionesGenerales> w = new frmOpcionesGenerales;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    EXPECT_TRUE(w->txtCarpetaEmpresas->text().isEmpty());
    w->txtCarpetaEmpresas->setFocus();
    QTest::keyClicks(w->txtCarpetaEmpresas, ruta("no_esta"));
    w->btnAceptar->click();
    // A refused folder must leave the window open. This is an ASSERT because the next lines use
    // the window again.
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(mensajes_prueba::ultima().texto.contains("no existe")) << mensajes_prueba::ultima().texto.toStdString();
    // Selects the refused path so that typing replaces it instead of adding to it.
    w->txtCarpetaEmpresas->selectAll();
    QTest::keyClicks(w->txtCarpetaEmpresas, ruta("compartida"));
    w->btnAceptar->click();
    QTest::qWait(0);
    // Deletion on close is only posted as an event; delivering it here makes the pointer null
    // before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(settings::read(kSeccionCarpeta, kClaveCarpeta).toStdString(), QDir(ruta("compartida")).absolutePath().toStdString());
    settings::remove(kSeccionCarpeta, kClaveCarpeta);
    mensajes_prueba::limpia();
    G.CarpetaPrograma.clear();
}

// A folder that is there and cannot be written is refused as such, not as one that is not there;
// closing the window then keeps the folder chosen before.
TEST_F(CarpetaPrograma, TheGeneralOptionsRefuseAFolderThatCannotBeWritten)
{
    using namespace servicios;
    mensajes_prueba::activa(true);
    mensajes_prueba::limpia();
    // An earlier choice, which must still be there after the refusal and the closing below.
    settings::write(kSeccionCarpeta, kClaveCarpeta, QDir(raiz.path()).absolutePath());
    G.CarpetaPrograma = raiz.path();
    prueba::CarpetaSoloLectura ro(ruta("solo lectura"));
    // Permission bits do not hold back the superuser, so such a folder cannot be made everywhere;
    // the test is then skipped instead of failing.
    if (!ro.hecha())
        GTEST_SKIP() << "no read-only folder can be made here (no bind mount for the superuser)";
    QPointer<frmOpcionesGenerales> w = new frmOpcionesGenerales;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // The focus is checked further down, and focusWidget() only reports a widget of the active
    // window.
    ASSERT_TRUE(prueba::activa_ventana(w));
    w->txtCarpetaEmpresas->setFocus();
    w->txtCarpetaEmpresas->selectAll();
    QTest::keyClicks(w->txtCarpetaEmpresas, ruta("solo lectura"));
    w->btnAceptar->click();
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    const QString texto = mensajes_prueba::ultima().texto;
    // Only the start of the message is fixed; the reason that follows the colon is left out of the
    // comparison.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("No se puede escribir en la carpeta de empresas \"") + ruta("solo lectura") + "\": "))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("no existe"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtCarpetaEmpresas);
    // Closes without accepting, so the refused path must not reach the settings.
    w->close();
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(settings::read(kSeccionCarpeta, kClaveCarpeta).toStdString(), QDir(raiz.path()).absolutePath().toStdString());
    settings::remove(kSeccionCarpeta, kClaveCarpeta);
    mensajes_prueba::limpia();
    G.CarpetaPrograma.clear();
}

} // namespace
