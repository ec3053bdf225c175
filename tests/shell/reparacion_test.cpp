// Database repair, help and remote support.
#include "ventana_principal_prueba.h"

#include "platform/desktop/help.h"
#include "platform/desktop/open.h"
#include "shell/ventanas/arranque.h"
#include "shell/ventanas/barra_herramientas.h"
#include "shell/ventanas/despacho.h"
#include "shell/frmVantoresca.h"
#include "shell/ventanas/menus.h"
#include "shell/ventanas/reparacion.h"
#include "support/disco_pequeno.h"
#include "support/otro_proceso.h"
#include "support/pagina_danada.h"
#include "support/vigia_bucle.h"
#include "services/ventanas/mensajes_cajas.h"
#include "shell/apertura.h"

#include <QAction>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTabWidget>
#include <QThread>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace servicios;
using namespace shell;

using namespace principal_prueba;

namespace {

QByteArray huella(const QString &ruta)
{
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The repairs' work files left in a folder.
QStringList trabajos(const QString &carpeta)
{
    return QDir(carpeta).entryList({".repara-*", "REPARA.MDB*"}, QDir::Files | QDir::Hidden);
}

QString nombre_empresa(const QString &ruta)
{
    auto d = db::Database::open(ruta, db::OpenMode::ReadOnly);
    return d->scalar("SELECT \"Nombre\" FROM \"Datos Empresa\"").toString();
}

struct ConEmpresa : Entorno {
    frmVantoresca v;
    ConEmpresa()
    {
        crea_empresa("01.MDB", 1, "Taller Uno");
        G.FicheroEmpresa = "01.MDB";
        G.PrimeraActivacion = false;
        db::setSharedFile(ruta("01.MDB"));
        // Some dead space for the compaction to take back.
        auto d = db::shared();
        d->execute("CREATE TABLE relleno (x TEXT)");
        for (int i = 0; i < 200; ++i)
            d->execute("INSERT INTO relleno VALUES (?)", {QString(500, QChar('x'))});
        d->execute("DROP TABLE relleno");
        mensajes_prueba::limpia();
    }
};

} // namespace

TEST(Reparacion, RefusedWhileAnotherWindowIsLoaded)
{
    ConEmpresa e;
    auto *cliente = new Ventana(nullptr, QStringLiteral("frmClientes"), QStringLiteral("Clientes"));
    muestra_ventana(cliente);
    const QByteArray antes = huella(e.ruta("01.MDB"));
    elemento_menu("mnuHerReparar")->trigger();
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    const auto caja = mensajes_prueba::ultima();
    // The window that holds it is named.
    EXPECT_EQ(caja.texto.toStdString(), "Debe salir primero de todas las ventanas abiertas.\n\nVentanas abiertas:\n  Clientes");
    EXPECT_EQ(caja.icono, Icono::Informacion);
    EXPECT_EQ(caja.titulo.toStdString(), "Tarvelis Vantoresca");
    EXPECT_EQ(huella(e.ruta("01.MDB")), antes);

    // After "&Cerrar todas" the repair runs.
    elemento_menu("mnuVenOrganizar")->trigger();
    mensajes_prueba::limpia();
    mensajes_prueba::responde(Si);
    elemento_menu("mnuHerReparar")->trigger();
    EXPECT_EQ(mensajes_prueba::ultima().texto.toStdString(), "La base de datos se reparó con éxito.");
}

TEST(Reparacion, CompactsTheFileInPlaceAndLeavesNoWorkFile)
{
    ConEmpresa e;
    e.v.setWindowTitle("Tarvelis Vantoresca. Empresa: 1 - Taller Uno");
    const qint64 antes = QFileInfo(e.ruta("01.MDB")).size();
    mensajes_prueba::responde(Si);
    reparar_base_datos();
    const auto &cajas = mensajes_prueba::registro();
    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas[0].texto.toStdString(),
              "Este proceso puede llevar varios minutos.\n¿Quiere realmente reparar la Base de Datos?");
    EXPECT_EQ(cajas[0].icono, Icono::Pregunta);
    EXPECT_EQ(cajas[0].botones, Botones::SiNoCancelar);
    EXPECT_EQ(cajas[0].titulo.toStdString(), "Tarvelis Vantoresca. Empresa: 1 - Taller Uno");
    EXPECT_EQ(cajas[1].texto.toStdString(), "La base de datos se reparó con éxito.");
    EXPECT_EQ(cajas[1].titulo.toStdString(), "Tarvelis Vantoresca");
    EXPECT_EQ(trabajos(e.ruta("")), QStringList());
    EXPECT_LT(QFileInfo(e.ruta("01.MDB")).size(), antes);
    EXPECT_EQ(nombre_empresa(e.ruta("01.MDB")).toStdString(), "Taller Uno");
    EXPECT_FALSE(db::sharedOpen());
    EXPECT_EQ(mensaje_espera(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The next data window opens the database again on the same file.
    EXPECT_EQ(db::shared()->scalar("SELECT \"Codigo\" FROM \"Datos Empresa\"").toInt(), 1);
}

TEST(Reparacion, AnswersOtherThanYesChangeNothing)
{
    for (int respuesta : {int(No), int(Cancelar)}) {
        ConEmpresa e;
        db::closeShared();
        const QByteArray antes = huella(e.ruta("01.MDB"));
        mensajes_prueba::responde(respuesta);
        reparar_base_datos();
        EXPECT_EQ(mensajes_prueba::registro().size(), 1) << respuesta;
        EXPECT_EQ(huella(e.ruta("01.MDB")), antes) << respuesta;
    }
}

// What a repair of this computer that died left goes at the start; a file nobody can be shown
// to have left stays; the repair runs beside both in a work file of its own.
TEST(Reparacion, AWorkFileLeftBehindIsRemovedAndTheRepairRuns)
{
    ConEmpresa e;
    db::closeShared();
    const QString muerta = QStringLiteral(".repara-01.MDB~%1~9999999~ab").arg(QSysInfo::machineHostName());
    for (const QString &f : {QStringLiteral("REPARA.MDB"), muerta, muerta + "-journal"}) {
        QFile resto(e.ruta(f));
        ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
        resto.write("resto de una reparación anterior");
    }
    limpia_reparacion_muerta(e.ruta(""));
    EXPECT_EQ(trabajos(e.ruta("")), QStringList{"REPARA.MDB"});
    mensajes_prueba::responde(Si);
    reparar_base_datos();
    EXPECT_EQ(mensajes_prueba::ultima().texto.toStdString(), "La base de datos se reparó con éxito.");
    EXPECT_EQ(trabajos(e.ruta("")), QStringList{"REPARA.MDB"});
    EXPECT_EQ(nombre_empresa(e.ruta("01.MDB")).toStdString(), "Taller Uno");
}

// Another workstation has the company open: the repair says so and leaves the file and its logs.
TEST(Reparacion, RefusedWhileAnotherWorkstationHasTheCompanyOpen)
{
    ConEmpresa e;
    db::closeShared();
    const QString ruta = e.ruta("01.MDB");
    const QString marca = e.ruta("sigue");
    OtroProceso otro([&](const auto &envia) {
        auto d = db::Database::open(ruta);
        d->execute("UPDATE \"Datos Empresa\" SET \"Nombre\" = ?", {QStringLiteral("Taller Dos")});
        envia("abierta");
        while (!QFileInfo::exists(marca))
            QThread::msleep(10);
        d->close();
        return 0;
    });
    ASSERT_EQ(otro.linea(), "abierta");
    const QByteArray antes = huella(ruta);
    mensajes_prueba::responde(Si);
    reparar_base_datos();
    const auto caja = mensajes_prueba::ultima();
    // Said in words, without a number.
    EXPECT_EQ(caja.texto, "El archivo '" + ruta + "' está abierto en otro puesto o ventana: ciérrelo allí antes de "
                                                  "repararlo.");
    EXPECT_EQ(huella(ruta), antes);
    EXPECT_TRUE(QFileInfo::exists(ruta + "-wal"));
    EXPECT_EQ(trabajos(e.ruta("")), QStringList());
    EXPECT_EQ(mensaje_espera(), nullptr);
    QFile(marca).open(QIODevice::WriteOnly);
    EXPECT_EQ(otro.espera(), 0);
    EXPECT_EQ(nombre_empresa(ruta).toStdString(), "Taller Dos");
}

// A table damaged in its middle is more than a compaction can mend: the repair says the company is
// damaged, that its last good backup is to be kept and restored, and the next opening checks the
// file whole and says it too.
TEST(Reparacion, ACompanyDamagedInTheMiddleIsSaidToBeDamagedWithWhatToDo)
{
    ConEmpresa e;
    db::closeShared();
    ASSERT_NE(prueba::estropea_pagina_central(e.ruta("01.MDB"), "Clientes", "Razon Social"), 0);
    mensajes_prueba::responde(Si);
    reparar_base_datos();
    const auto caja = mensajes_prueba::ultima();
    const std::string texto = caja.texto.toStdString();
    EXPECT_TRUE(caja.texto.startsWith("La reparación no ha podido recuperar la empresa. La empresa 01.MDB está dañada: "))
        << texto;
    EXPECT_TRUE(caja.texto.contains("Conserve la última copia de seguridad buena de esta empresa")) << texto;
    EXPECT_TRUE(caja.texto.contains("Restaure la última copia buena en \"Copias de Seguridad\"")) << texto;
    EXPECT_FALSE(caja.texto.contains("Repare")) << texto;
    EXPECT_EQ(caja.icono, Icono::Exclamacion);
    EXPECT_EQ(mensaje_espera(), nullptr);

    db::closeShared();
    G.FicheroEmpresa.clear();
    mensajes_prueba::limpia();
    EXPECT_FALSE(entra_en_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));
    EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith("El fichero de empresa 01.MDB está dañado ("))
        << mensajes_prueba::ultima().texto.toStdString();
}

// On a disk with less free than twice the company's size the repair says how much it needs before
// it starts, and changes nothing.
TEST(Reparacion, ADiskWithoutTwiceTheCompanysSizeFreeIsToldBeforeTheRepairStarts)
{
    Entorno e;
    e.crea_empresa("01.MDB", 1, "Taller Uno");
    prueba::agranda_empresa(e.ruta("01.MDB"), 40000);
    const qint64 tamaño = QFileInfo(e.ruta("01.MDB")).size();
    const QString disco = e.ruta("disco");
    prueba::DiscoPequeno pequeno(disco, tamaño * 27 / 10);
    if (!pequeno.montado())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_TRUE(QFile::copy(e.ruta("01.MDB"), QDir(disco).filePath("01.MDB")));
    G.CarpetaPrograma = disco;
    G.FicheroEmpresa = "01.MDB";
    const QString ruta = QDir(disco).filePath("01.MDB");
    const QByteArray antes = huella(ruta);
    const qint64 libre = QStorageInfo(disco).bytesAvailable();
    ASSERT_GT(libre, tamaño);
    ASSERT_LT(libre, 2 * tamaño);
    mensajes_prueba::responde(Si);
    repararBD();
    const auto caja = mensajes_prueba::ultima();
    const QString megas = QString::number((2 * tamaño + (1 << 20) - 1) >> 20);
    EXPECT_TRUE(caja.texto.startsWith("La reparación de la empresa 01.MDB necesita " + megas
                                      + " MB libres en el disco de la carpeta de empresas (el doble de lo que ocupa la "
                                        "empresa) y solo quedan "))
        << caja.texto.toStdString();
    EXPECT_EQ(caja.icono, Icono::Exclamacion);
    EXPECT_EQ(huella(ruta), antes);
    EXPECT_EQ(trabajos(disco), QStringList());
    db::closeShared();
}

// On a large company the repair, and on a damaged one the whole check that tells the damage, run
// under the box of long work, which says what is done, while the windows repaint (the damaged
// one's check may be over too soon for its words to be read).
TEST(Reparacion, ALargeOrDamagedCompanyIsRepairedUnderABoxWhileTheWindowsRepaint)
{
    struct Caso {
        const char *nombre;
        bool danada;
        const char *dicho, *final;
    };
    const Caso casos[] = {
        {"large", false, "Reparando Base de Datos.", "La base de datos se reparó con éxito."},
        {"damaged", true, nullptr, "La reparación no ha podido recuperar la empresa. La empresa 01.MDB está dañada: "},
    };
    for (const Caso &c : casos) {
        ConEmpresa e;
        db::closeShared();
        prueba::agranda_empresa(e.ruta("01.MDB"));
        if (c.danada) {
            ASSERT_NE(prueba::estropea_tras_relleno(e.ruta("01.MDB")), 0);
        }
        instala_cajas_pantalla();
        e.v.show();
        mensajes_prueba::responde(Si);
        prueba::VigiaBucle vigia(&e.v);
        reparar_base_datos();
        EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith(c.final)) << c.nombre << ": "
                                                                          << mensajes_prueba::ultima().texto.toStdString();
        EXPECT_GE(vigia.caja_vista_en, 0) << c.nombre;
        EXPECT_LT(vigia.hueco_con_caja, 250) << c.nombre;
        if (c.dicho) {
            EXPECT_TRUE(prueba::contiene(vigia.dichos, c.dicho)) << c.nombre << ": " << vigia.dichos.join('|').toStdString();
        }
        db::closeShared();
    }
}

TEST(Ayuda, ContentsSearchAndToolbarButton)
{
    Entorno e;
    frmVantoresca v;
    muestra_menus();
    elemento_menu("mnuAyuBuscar")->trigger();
    ASSERT_TRUE(desktop::HelpViewer::exists());
    auto *visor = desktop::HelpViewer::instance();
    EXPECT_EQ(visor->tabs()->currentIndex(), 1);
    EXPECT_EQ(visor->windowTitle().toStdString(), "Ayuda de Tarvelis Vantoresca");
    elemento_menu("mnuAyuContenido")->trigger();
    EXPECT_EQ(visor->tabs()->currentIndex(), 0);
    EXPECT_EQ(visor->currentPage().toStdString(), "index.html");
    visor->showContext(4001);
    v.toolLumbreta->findChild<QAction *>("ayuda")->trigger();
    EXPECT_EQ(visor->currentPage().toStdString(), "index.html");
    // The help viewer is not a window of the program: it blocks nothing.
    EXPECT_EQ(ventanas_cargadas(), 1);
    visor->close();
}

TEST(SoporteRemoto, StartsTheProgramOrOpensThePage)
{
    Entorno e;
    QStringList programas;
    QList<QUrl> direcciones;
    desktop::setProgramHandler([&](const QString &p) { programas << p; return true; });
    desktop::setUrlHandler([&](const QUrl &u) { direcciones << u; return true; });
    frmVantoresca v;

    // Nothing set: the built-in support page.
    elemento_menu("mnuAyuConexion")->trigger();
    ASSERT_EQ(direcciones.size(), 1);
    EXPECT_EQ(direcciones[0].toString(), PaginaSoportePorDefecto);

    // A program in the program folder, named relative to it.
    QFile programa(e.ruta("asistencia"));
    programa.open(QIODevice::WriteOnly);
    programa.write("#!/bin/sh\n");
    programa.close();
    programa.setPermissions(programa.permissions() | QFile::ExeOwner);
    settings::write("Opciones", ClaveProgramaSoporte, "asistencia");
    v.toolLumbreta->findChild<QAction *>("Conexion")->trigger();
    EXPECT_EQ(programas, QStringList{QFileInfo(e.ruta("asistencia")).absoluteFilePath()});
    EXPECT_EQ(direcciones.size(), 1);

    // A program that is not there: the page of the settings.
    settings::write("Opciones", ClaveProgramaSoporte, "falta");
    settings::write("Opciones", ClavePaginaSoporte, "https://soporte.example.com/descarga");
    soporte_remoto();
    ASSERT_EQ(direcciones.size(), 2);
    EXPECT_EQ(direcciones[1].toString().toStdString(), "https://soporte.example.com/descarga");

    // A page setting that is not a web address opens nothing.
    settings::write("Opciones", ClavePaginaSoporte, e.ruta("asistencia"));
    soporte_remoto();
    EXPECT_EQ(direcciones.size(), 2);
    desktop::setProgramHandler({});
    desktop::setUrlHandler({});
}
