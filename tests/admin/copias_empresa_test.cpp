// The backup window on the company the selection opened: a file named in small letters, and a
// company damaged where the opening's quick check does not look.
#include "admin_prueba.h"

#include "admin/copias.h"
#include "admin/frmCopiaSeguridad.h"
#include "admin/frmImportacionDatos.h"
#include "platform/archive/archive.h"
#include "services/errores.h"
#include "services/mensajes.h"
#include "shell/apertura.h"
#include "support/disco_pequeno.h"
#include "support/montaje_fuse.h"
#include "support/pagina_danada.h"
#include "support/vigia_bucle.h"
#include "services/ventanas/mensajes_cajas.h"

#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstring>

#include <dlfcn.h>
#include <unistd.h>

using namespace admin;
using namespace servicios;

namespace {

class CopiasEmpresa : public AdminPrueba {
protected:
    void SetUp() override
    {
        AdminPrueba::SetUp();
        mensajes_prueba::activa();
        mensajes_prueba::limpia();
        G.FicheroEmpresa.clear();
        db::setSharedFile(QString());
        QDir(carpeta.path()).mkdir("copias");
    }
    void TearDown() override
    {
        mensajes_prueba::limpia();
        AdminPrueba::TearDown();
    }

    // The company chosen in the selection, as its list names it.
    bool abre(const QString &fichero)
    {
        return shell::entra_en_empresa(fichero, "1", "Taller Uno", "Selección de Empresa").has_value();
    }
    // The backup window's button of a tab pressed, with the folder "copias" and every question
    // answered by its first button, Yes; answers the last box shown.
    mensajes_prueba::Caja pulsa(int pestaña, const QString &carpeta_copias = QString())
    {
        QPointer<frmCopiaSeguridad> w = new frmCopiaSeguridad;
        w->show();
        w->tabFichero->setCurrentIndex(pestaña);
        w->bdCampo[pestaña]->setText(carpeta_copias.isEmpty() ? ruta("copias") : carpeta_copias);
        QTest::mouseClick(pestaña == 0 ? w->btnZip : w->btnUnZip, Qt::LeftButton);
        const auto caja = mensajes_prueba::ultima();
        delete w;
        return caja;
    }
    bool mostrado(const QString &texto) const
    {
        for (const auto &c : mensajes_prueba::registro())
            if (c.texto.contains(texto))
                return true;
        return false;
    }
};

// Removing a backup's work copy made as slow as a company of gigabytes makes it, while set.
std::atomic<bool> g_quita_lenta{false};

QByteArray contenido(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// "01.mdb", as a company copied from another system may be named: the backup archives that file,
// the restore asks before it replaces that same file, and an import writes into it; no second file
// appears beside it.
TEST_F(CopiasEmpresa, ACompanyFileInSmallLettersIsBackedUpRestoredAndImportedIntoInPlace)
{
    ASSERT_TRUE(QFile::rename(empresa, ruta("01.mdb")));
    ASSERT_TRUE(abre("01.MDB"));
    EXPECT_EQ(QFileInfo(db::sharedFile()).fileName(), "01.mdb");
    mensajes_prueba::limpia();
    {
        frmCopiaSeguridad w;
        EXPECT_EQ(w.etiNombre[0]->text(), "01.MDB");
        EXPECT_EQ(w.etiNombre[1]->text(), "Taller Uno");
    }
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty()) << mensajes_prueba::ultima().texto.toStdString();

    EXPECT_EQ(pulsa(0).texto, "Copia realizada correctamente.");
    const QString zip = ruta("copias/01.ZIP");
    ASSERT_EQ(archive::list(zip), QStringList{"01.mdb"});
    archive::extract(zip, "01.mdb", ruta("extraida.MDB"));
    EXPECT_EQ(volcado(ruta("extraida.MDB")), volcado(ruta("01.mdb")));

    // A customer saved after the backup: the restore takes the file back to the backup.
    db::shared()->execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (9, 'Después')");
    mensajes_prueba::limpia();
    EXPECT_EQ(pulsa(1).texto, "Restauración realizada correctamente.");
    EXPECT_TRUE(mostrado("Los datos actuales de la empresa 01.MDB se sustituirán por los de la copia "));
    QDir dir(carpeta.path());
    EXPECT_EQ(dir.entryList({"01.mdb", "01.MDB"}, QDir::Files | QDir::CaseSensitive), QStringList{"01.mdb"});
    EXPECT_EQ(valor(ruta("01.mdb"), "SELECT count(*) FROM \"Clientes\" WHERE \"Codigo\" = 9").toInt(), 0);
    // What is saved next goes into the file every later start opens.
    db::shared()->execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (8, 'Luego')");
    EXPECT_EQ(QFileInfo(db::shared()->path()).fileName(), "01.mdb");
    EXPECT_EQ(valor(ruta("01.mdb"), "SELECT count(*) FROM \"Clientes\" WHERE \"Codigo\" = 8").toInt(), 1);

    // An import goes into that same file.
    inserta(otra, "Clientes", {{"Codigo", 4}, {"Razon Social", "De fuera"}});
    {
        frmImportacionDatos w;
        w.show();
        w.bdCampo[0]->setText(otra);
        w.actualiza_emp_origen();
        w.comFichero->setCurrentText("Clientes");
        mensajes_prueba::limpia();
        QTest::mouseClick(w.btnProcesar, Qt::LeftButton);
        EXPECT_EQ(mensajes_prueba::ultima().texto, "Importación finalizada correctamente.\nTotal de Clientes importados: 1");
    }
    EXPECT_EQ(valor(ruta("01.mdb"), "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = 4").toString(), "De fuera");
    EXPECT_EQ(dir.entryList({"01.mdb", "01.MDB"}, QDir::Files | QDir::CaseSensitive), QStringList{"01.mdb"});
}

// A page in the middle of a table, out of the opening's quick check: the backup says the company is
// damaged, that its last good backup is to be kept and what to do, and leaves that backup as it
// was; the next opening checks the file whole and says it too.
TEST_F(CopiasEmpresa, ABackupOfACompanyDamagedInTheMiddleSaysTheCompanyIsDamaged)
{
    ASSERT_TRUE(abre("01.MDB"));
    EXPECT_EQ(pulsa(0).texto, "Copia realizada correctamente.");
    const QByteArray buena = contenido(ruta("copias/01.ZIP"));
    db::closeShared();

    ASSERT_NE(prueba::estropea_pagina_central(empresa, "Clientes", "Razon Social"), 0);
    {
        auto d = db::Database::open(empresa, db::OpenMode::ReadOnly);
        ASSERT_EQ(d->damage(db::Database::Check::Quick), "");   // out of the quick check's reach
    }

    mensajes_prueba::limpia();
    const auto caja = pulsa(0);
    const std::string texto = caja.texto.toStdString();
    EXPECT_TRUE(caja.texto.startsWith("No se ha hecho la copia de seguridad. La empresa 01.MDB está dañada: ")) << texto;
    EXPECT_TRUE(caja.texto.contains("Conserve la última copia de seguridad buena de esta empresa")) << texto;
    EXPECT_TRUE(caja.texto.contains("\"Reparar Base de Datos\"")) << texto;
    EXPECT_TRUE(caja.texto.contains("restaure la última copia buena")) << texto;
    EXPECT_FALSE(caja.texto.contains("no es un archivo de empresa válido")) << texto;
    EXPECT_FALSE(caja.texto.contains("Se ha producido el error")) << texto;
    EXPECT_EQ(caja.icono, Icono::Exclamacion);
    EXPECT_EQ(contenido(ruta("copias/01.ZIP")), buena);

    // The next opening of the company checks it whole and says it; the company open until then stays.
    db::closeShared();
    mensajes_prueba::limpia();
    EXPECT_FALSE(abre("01.MDB"));
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    const QString apertura = mensajes_prueba::ultima().texto;
    EXPECT_TRUE(apertura.startsWith("El fichero de empresa 01.MDB está dañado (")) << apertura.toStdString();
    EXPECT_EQ(G.FicheroEmpresa, "01.MDB");

    // The last good backup restored mends it: the next opening finds it whole and opens it.
    mensajes_prueba::limpia();
    EXPECT_EQ(pulsa(1).texto, "Restauración realizada correctamente.");
    mensajes_prueba::limpia();
    EXPECT_TRUE(abre("01.MDB")) << mensajes_prueba::ultima().texto.toStdString();
    EXPECT_EQ(valor(empresa, "SELECT count(*) FROM \"Clientes\"").toInt(), 0);
}

// Every removal of a file in this program passes here.
extern "C" int unlink(const char *ruta) noexcept
{
    using Real = int (*)(const char *);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "unlink"));
    if (g_quita_lenta && std::strstr(ruta, "/.copia-") && QByteArrayView(ruta).endsWith(".MDB"))
        QThread::msleep(800);
    return real(ruta);
}

// A backup whose work copy takes a while to remove, and a restore from a folder that reads slowly,
// as a large company's do: the window's thread keeps turning from the first moment to the last.
TEST_F(CopiasEmpresa, ABackupAndARestoreOfALargeCompanyNeverStopTheWindow)
{
    prueba::agranda_empresa(empresa);
    ASSERT_TRUE(abre("01.MDB"));
    instala_cajas_pantalla();
    QWidget otra_ventana;
    otra_ventana.show();
    {
        g_quita_lenta = true;
        const auto fin = qScopeGuard([] { g_quita_lenta = false; });
        prueba::VigiaBucle vigia(&otra_ventana);
        mensajes_prueba::limpia();
        EXPECT_EQ(pulsa(0).texto, "Copia realizada correctamente.");
        EXPECT_GE(vigia.caja_vista_en, 0);
        EXPECT_LT(vigia.hueco_mayor(), 250);
        EXPECT_FALSE(QFileInfo::exists(ruta("copias/.copia-01.MDB")));
    }
    // Some two seconds to read the archive whole.
    const QString lenta = ruta("lenta");
    MontajeBindfs montaje(ruta("copias"), lenta,
                          {QStringLiteral("--read-rate=%1").arg(QFileInfo(ruta("copias/01.ZIP")).size() / 2)});
    if (!montaje.montado())
        GTEST_SKIP() << montaje.falta().toStdString();
    prueba::VigiaBucle vigia(&otra_ventana);
    mensajes_prueba::limpia();
    EXPECT_EQ(pulsa(1, lenta).texto, "Restauración realizada correctamente.");
    EXPECT_GE(vigia.caja_vista_en, 0);
    EXPECT_TRUE(prueba::contiene(vigia.dichos, "Restaurando la empresa 01.MDB")) << vigia.dichos.join('|').toStdString();
    EXPECT_LT(vigia.hueco_mayor(), 250);
    EXPECT_GT(vigia.pinturas, 10);
}

// A backup of a large company, and the whole check that tells a damaged one, run under the box of
// long work, which says what is done, while the windows repaint (the damaged one's is over too
// soon for its words to be read).
TEST_F(CopiasEmpresa, ABackupOfALargeOrDamagedCompanyRunsUnderABoxWhileTheWindowsRepaint)
{
    prueba::agranda_empresa(empresa);
    ASSERT_TRUE(abre("01.MDB"));
    instala_cajas_pantalla();
    struct Caso {
        const char *nombre;
        bool danada;
        const char *dicho, *final;
    };
    const Caso casos[] = {
        {"large", false, "Copiando la empresa 01.MDB", "Copia realizada correctamente."},
        {"damaged", true, nullptr, "No se ha hecho la copia de seguridad. La empresa 01.MDB está dañada: "},
    };
    for (const Caso &c : casos) {
        if (c.danada) {
            db::closeShared();
            ASSERT_NE(prueba::estropea_tras_relleno(empresa), 0);
        }
        QWidget otra_ventana;
        otra_ventana.show();
        prueba::VigiaBucle vigia(&otra_ventana);
        mensajes_prueba::limpia();
        const auto caja = pulsa(0);
        EXPECT_TRUE(caja.texto.startsWith(c.final)) << c.nombre << ": " << caja.texto.toStdString();
        EXPECT_GE(vigia.caja_vista_en, 0) << c.nombre;
        EXPECT_LT(vigia.hueco_con_caja, 250) << c.nombre;
        EXPECT_GT(vigia.pinturas, 1) << c.nombre;
        if (c.dicho) {
            EXPECT_TRUE(prueba::contiene(vigia.dichos, c.dicho)) << c.nombre << ": " << vigia.dichos.join('|').toStdString();
        }
    }
}

// A backup onto a full disk and a restore with no room for the company are told in words, as
// the program's own refusals, never as a numbered error.
TEST_F(CopiasEmpresa, AFullDiskAtABackupAndARestoreWithNoRoomAreToldInWords)
{
    prueba::agranda_empresa(empresa, 20000);
    const qint64 tamaño = QFileInfo(empresa).size();
    prueba::DiscoPequeno lleno(ruta("llena"), tamaño / 2);
    if (!lleno.montado())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_TRUE(abre("01.MDB"));
    const auto copia = pulsa(0, ruta("llena"));
    EXPECT_EQ(copia.texto.toStdString(), "No se puede copiar 01.MDB: no queda espacio en el disco.");
    EXPECT_EQ(copia.icono, Icono::Exclamacion);
    EXPECT_EQ(QDir(ruta("llena")).entryList(QDir::Files | QDir::Hidden), QStringList());
    db::closeShared();

    // The company on a disk with room for itself and a half.
    EXPECT_EQ(pulsa(0).texto.toStdString(), "Copia realizada correctamente.");
    db::closeShared();
    prueba::DiscoPequeno justo(ruta("justo"), tamaño * 3 / 2);
    ASSERT_TRUE(justo.montado());
    const QString alli = QDir(ruta("justo")).filePath("01.MDB");
    ASSERT_TRUE(QFile::copy(empresa, alli));
    try {
        restaura_copia(alli, ruta("copias"));
        ADD_FAILURE();
    } catch (const db::Error &e) {
        const QString texto = texto_error_general(e);
        EXPECT_TRUE(texto.startsWith("La entrada 01.MDB del archivo '")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(" y en el disco solo quedan ")) << texto.toStdString();
    }
    EXPECT_EQ(QDir(ruta("justo")).entryList(QDir::Files | QDir::Hidden), QStringList{"01.MDB"});
}
