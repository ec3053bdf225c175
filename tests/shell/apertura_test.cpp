// Opening a company: its password, the caption, the global state and the day's reminders.
#include "empresas_prueba.h"

#include "services/contrasenas.h"
#include "services/dinero.h"
#include "services/empresa_danada.h"
#include "shell/actualizaciones.h"
#include "services/ventanas/mensajes_cajas.h"
#include "shell/agenda_apertura.h"
#include "shell/frmSeleccionEmpresa.h"
#include "support/fichero_inmutable.h"
#include "support/montaje_fuse.h"
#include "support/otro_proceso.h"
#include "support/pagina_danada.h"
#include "support/vigia_bucle.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <functional>
#include <iomanip>
#include <mutex>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace servicios;
using namespace shell;

using namespace empresas_prueba;

namespace {

class Apertura : public Carpeta {};

QString contrasena_guardada(const QString &ruta)
{
    auto d = db::Database::open(ruta);
    const QString v = d->scalar("SELECT \"Contraseña\" FROM \"Datos Empresa\"").toString();
    d->close();
    return v;
}

TEST_F(Apertura, PasswordRightOpensThroughTheWindow)
{
    empresa("01.MDB", 1, "Taller Uno", "Clave1");
    frmSeleccionEmpresa w(principal.get());
    w.show();
    ASSERT_EQ(w.lvEmpresas->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvEmpresas->currentItem()->text(0), "1");
    EXPECT_EQ(w.lvEmpresas->currentItem()->text(1), "Taller Uno");
    EXPECT_EQ(w.lvEmpresas->currentItem()->text(2), "2024");
    EXPECT_EQ(w.lvEmpresas->currentItem()->text(3), "01.MDB");
    EXPECT_FALSE(G.PrimeraActivacion);

    claves->responde("Clave1");
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);

    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    ASSERT_EQ(claves->vistas().size(), 1);
    EXPECT_EQ(claves->vistas().first().pregunta, "Introduzca la contraseña para la empresa \n1 - Taller Uno");
    EXPECT_EQ(claves->vistas().first().titulo, TituloAplicacion);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(G.FicheroEmpresa, "01.MDB");
    EXPECT_EQ(principal->windowTitle(), "Tarvelis Vantoresca. Empresa: 1 - Taller Uno");
    EXPECT_EQ(G.RazonSocialEmpresa, "Taller Uno S.L.");
    EXPECT_EQ(G.NIFEmpresa, "B12345678");
    EXPECT_EQ(G.DecimalesCantidades, 3);
    EXPECT_EQ(G.DecimalesDescuento, 1);
    EXPECT_EQ(G.ClienteTickets, 7);
    EXPECT_EQ(G.MonedaPrincipal, 2);
    EXPECT_EQ(G.DecimalesTotal, 2);
    EXPECT_FLOAT_EQ(G.RelacionMonedas, 166.386f);
    EXPECT_EQ(QFileInfo(db::sharedFile()), QFileInfo(ruta("01.MDB")));
}

TEST_F(Apertura, WrongPasswordKeepsThePreviousCompanyUntouched)
{
    empresa("01.MDB", 1, "Taller Uno");
    ASSERT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());   // no password: no prompt
    const QString titulo = principal->windowTitle();

    // Company 02 is an older file: refused, it is neither loaded nor upgraded.
    crea_fichero_antiguo(ruta("02.MDB"));
    escribe_datos_empresa(ruta("02.MDB"), 2, "Taller Dos", "Secreta");
    mensajes_prueba::limpia();
    for (const char *respuesta : {"secreta", "Otra", ""}) {
        claves->responde(respuesta, *respuesta != '\0');
        EXPECT_FALSE(abre_empresa("02.MDB", "2", "Taller Dos", "Selección de Empresa")) << respuesta;
        const auto aviso = mensajes_prueba::ultima();
        EXPECT_EQ(aviso.texto, "Contraseña de empresa incorrecta.");
        EXPECT_EQ(aviso.titulo, "Selección de Empresa");
        EXPECT_EQ(G.FicheroEmpresa, "01.MDB");
    }
    EXPECT_EQ(principal->windowTitle(), titulo);
    EXPECT_EQ(G.RazonSocialEmpresa, "Taller Uno S.L.");
    EXPECT_EQ(claves->vistas().size(), 3);
    EXPECT_EQ(cajas_entrada(), 0);   // no country question
    auto d = db::Database::open(ruta("02.MDB"));
    EXPECT_FALSE(d->hasTable("SMS"));
    EXPECT_FALSE(d->hasField("Clientes", "IBAN"));
}

TEST_F(Apertura, RefusedAtStartLeavesNoCompanyOpen)
{
    empresa("03.MDB", 3, "Taller Tres", "abc");
    claves->responde("ABC");
    EXPECT_FALSE(abre_empresa("03.MDB", "3", "Taller Tres", "Selección de Empresa"));
    EXPECT_TRUE(G.FicheroEmpresa.isEmpty());
    EXPECT_EQ(principal->windowTitle(), TituloAplicacion);
    EXPECT_TRUE(G.RazonSocialEmpresa.isEmpty());
}

TEST_F(Apertura, PasswordIsStoredAsAHash)
{
    empresa("01.MDB", 1, "Taller Uno", "Clave1");
    const QString guardada = contrasena_guardada(ruta("01.MDB"));
    EXPECT_TRUE(es_hash_contrasena(guardada));
    EXPECT_FALSE(guardada.contains("Clave1"));
}

TEST_F(Apertura, PasswordLeftInTheClearIsCheckedThenHashed)
{
    empresa("01.MDB", 1, "Taller Uno");
    {
        auto d = db::Database::open(ruta("01.MDB"));
        d->execute("UPDATE \"Datos Empresa\" SET \"Contraseña\" = ?", {"vieja"});
    }
    claves->responde("Vieja");
    EXPECT_FALSE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));
    EXPECT_EQ(contrasena_guardada(ruta("01.MDB")), "vieja");
    claves->responde("vieja");
    EXPECT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));
    const QString guardada = contrasena_guardada(ruta("01.MDB"));
    EXPECT_TRUE(es_hash_contrasena(guardada));
    EXPECT_TRUE(comprueba_contrasena("vieja", guardada));
}

// A check that cannot be made refuses the company, with the reason.
TEST_F(Apertura, UncheckablePasswordRefuses)
{
    struct Caso {
        const char *nombre;
        std::function<void(const QString &)> prepara;
        const char *motivo;
    };
    const Caso casos[] = {
        {"no row", [](const QString &r) { schema::crea_empresa_desde_modelo(QFileInfo(r).path(), QFileInfo(r).fileName()); },
         "no tiene datos de empresa"},
        {"no field",
         [](const QString &r) {
             auto d = db::Database::open(r, db::OpenMode::Create);
             d->createTable({"Datos Empresa", {db::long_("Codigo"), db::text("Nombre", 40)}, {}});
             d->execute("INSERT INTO \"Datos Empresa\" VALUES (5, 'Viejo')");
         },
         "su tabla \"Datos Empresa\" no tiene el campo \"Contraseña\""},
    };
    int n = 4;
    for (const Caso &c : casos) {
        const QString fichero = QStringLiteral("%1.MDB").arg(n++, 2, 10, QLatin1Char('0'));
        c.prepara(ruta(fichero));
        mensajes_prueba::limpia();
        EXPECT_FALSE(abre_empresa(fichero, "5", "Viejo", "Selección de Empresa")) << c.nombre;
        EXPECT_TRUE(G.FicheroEmpresa.isEmpty()) << c.nombre;
        ASSERT_EQ(mensajes_prueba::registro().size(), 1) << c.nombre;
        const QString texto = mensajes_prueba::ultima().texto;
        EXPECT_TRUE(texto.startsWith("No se puede comprobar la contraseña de la empresa " + fichero + ": ")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.motivo))) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith("La empresa no se abre.")) << texto.toStdString();
    }
}

// A damaged file is refused at the choice, with one message that says so, before any password.
TEST_F(Apertura, ADamagedCompanyFileIsRefusedAtTheChoice)
{
    {
        QFile f(ruta("04.MDB"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una base de datos");
    }
    // A company whose customers' page is damaged: the password and the company record read well.
    empresa("05.MDB", 5, "Taller Cinco", "Clave5");
    {
        auto d = db::Database::open(ruta("05.MDB"));
        const qint64 pagina = d->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'Clientes'").toLongLong();
        const qint64 tamano = d->scalar("PRAGMA page_size").toLongLong();
        d->close();
        QFile f(ruta("05.MDB"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((pagina - 1) * tamano));
        f.write(QByteArray(int(tamano), '\x5a'));
    }
    struct Caso {
        const char *fichero, *texto;
    };
    const Caso casos[] = {
        {"04.MDB", "El fichero 04.MDB está dañado o no es un fichero de empresa.\nLa empresa no se abre."},
        {"05.MDB", "El fichero de empresa 05.MDB está dañado (la tabla \"Clientes\" no se puede leer)"},
    };
    for (const Caso &c : casos) {
        mensajes_prueba::limpia();
        claves->responde("Clave5");
        EXPECT_FALSE(abre_empresa(c.fichero, "5", "Taller Cinco", "Selección de Empresa")) << c.fichero;
        EXPECT_TRUE(G.FicheroEmpresa.isEmpty()) << c.fichero;
        EXPECT_TRUE(claves->vistas().isEmpty()) << c.fichero;
        ASSERT_EQ(mensajes_prueba::registro().size(), 1) << c.fichero;
        const QString texto = mensajes_prueba::ultima().texto;
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.texto))) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(". Repárelo o recupere una copia de seguridad.\nLa empresa no se abre.")
                    || texto == QString::fromUtf8(c.texto))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains("contraseña")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("..")) << texto.toStdString();
        // Said in Spanish: none of the engine's own words.
        for (const char *ingles : {"***", "database", "btree", "Page", "error code"})
            EXPECT_FALSE(texto.contains(QString::fromLatin1(ingles))) << texto.toStdString();
    }
}

// A company file nobody may write (the superuser neither) whose header says WAL is refused at the
// choice, and the refusal leaves nothing beside it: neither the engine's log nor its index.
TEST_F(Apertura, AReadOnlyCompanyFileIsRefusedAndLeavesNothingBesideIt)
{
    empresa("01.MDB", 1, "Taller Uno");
    const QString r = ruta("01.MDB");
    {
        auto d = db::Database::open(r);
        d->scalar("PRAGMA journal_mode=WAL");
        d->close();
    }
    ASSERT_FALSE(QFileInfo::exists(r + "-wal"));
    if (!prueba::pon_inmutable(r, true))
        GTEST_SKIP() << "the file system cannot make a file read-only for this user";
    struct Devuelve {
        QString r;
        ~Devuelve() { prueba::pon_inmutable(r, false); }
    } devuelve{r};
    frmSeleccionEmpresa w(principal.get());
    w.show();
    ASSERT_EQ(w.lvEmpresas->topLevelItemCount(), 1);
    mensajes_prueba::limpia();
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    EXPECT_EQ(mensajes_prueba::ultima().texto, "El archivo '" + r + "' es de sólo lectura.\nLa empresa no se abre.");
    EXPECT_NE(w.result(), QDialog::Accepted);
    const QStringList junto = QDir(carpeta.path()).entryList({"01.MDB*"}, QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_EQ(junto, QStringList{"01.MDB"}) << junto.join(' ').toStdString();
}

// Whatever stands where the workstations' marker goes and is not a file (a FIFO, a folder, a link,
// a dangling link) refuses the company by name, as under the lock's name, and is left as it was.
TEST_F(Apertura, SomethingNotAFileWhereTheWorkstationsMarkerGoesIsRefusedByName)
{
    empresa("01.MDB", 1, "Taller Uno");
    const QByteArray marca = QFile::encodeName(ruta("01.MDB-puestos"));
    {
        QFile f(ruta("otro.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("de otro\n");
    }
    struct Caso {
        const char *nombre, *dicho;
        std::function<bool()> crea;
    };
    const Caso casos[] = {
        {"FIFO", "una tubería (FIFO)", [&] { return ::mkfifo(marca.constData(), 0600) == 0; }},
        {"folder", "una carpeta", [&] { return ::mkdir(marca.constData(), 0700) == 0; }},
        {"link", "un enlace simbólico",
         [&] { return ::symlink(QFile::encodeName(ruta("otro.txt")).constData(), marca.constData()) == 0; }},
        {"dangling link", "un enlace simbólico", [&] { return ::symlink("/no/existe", marca.constData()) == 0; }},
    };
    for (const Caso &c : casos) {
        ASSERT_TRUE(::rmdir(marca.constData()) == 0 || ::unlink(marca.constData()) == 0 || errno == ENOENT);
        ASSERT_TRUE(c.crea()) << c.nombre;
        struct stat antes {};
        ASSERT_EQ(::lstat(marca.constData(), &antes), 0);
        mensajes_prueba::limpia();
        EXPECT_FALSE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa")) << c.nombre;
        EXPECT_TRUE(G.FicheroEmpresa.isEmpty()) << c.nombre;
        ASSERT_EQ(mensajes_prueba::registro().size(), 1) << c.nombre;
        EXPECT_EQ(mensajes_prueba::ultima().texto.toStdString(),
                  ("La empresa no se puede abrir: donde va su marca de puestos '" + ruta("01.MDB-puestos")
                   + "' hay " + QString::fromUtf8(c.dicho)
                   + ", no un fichero. Bórrelo y vuelva a elegir la empresa.\nLa empresa no se abre.")
                      .toStdString());
        struct stat despues {};
        ASSERT_EQ(::lstat(marca.constData(), &despues), 0) << c.nombre;
        EXPECT_EQ(despues.st_mode, antes.st_mode) << c.nombre;
        EXPECT_FALSE(QFileInfo::exists(ruta("01.MDB-wal"))) << c.nombre;
        db::closeShared();
    }
    QFile otro(ruta("otro.txt"));
    ASSERT_TRUE(otro.open(QIODevice::ReadOnly));
    EXPECT_EQ(otro.readAll(), "de otro\n");
}

// A company found damaged by one user's backup is told as damaged at another user's (another
// settings folder, as on another computer) next opening, which checks it whole, until it is whole
// again; the mark it leaves beside the company goes then. What is not a file under the mark's name
// refuses the company by name.
TEST_F(Apertura, ACompanyFoundDamagedIsToldAsDamagedAtEveryUsersNextOpeningUntilMended)
{
    empresa("01.MDB", 1, "Taller Uno");
    ASSERT_TRUE(QFile::copy(ruta("01.MDB"), ruta("buena.MDB")));
    ASSERT_NE(prueba::estropea_pagina_central(ruta("01.MDB"), "Clientes", "Razon Social"), 0);
    EXPECT_THROW(comprueba_empresa_entera(ruta("01.MDB"), "No se ha hecho la copia de seguridad.", true), EmpresaDanada);
    const QString marca = ruta("01.MDB-danada");
    EXPECT_TRUE(QFileInfo(marca).isFile());

    const QByteArray ajustes = qgetenv("VANTORESCA_SETTINGS_DIR");
    QTemporaryDir otro_usuario;
    qputenv("VANTORESCA_SETTINGS_DIR", otro_usuario.path().toUtf8());
    for (int vez = 0; vez < 2; ++vez) {
        mensajes_prueba::limpia();
        EXPECT_FALSE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa")) << vez;
        EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith("El fichero de empresa 01.MDB está dañado ("))
            << vez << ": " << mensajes_prueba::ultima().texto.toStdString();
        EXPECT_TRUE(QFileInfo(marca).isFile()) << vez;
    }
    // Whole again (the good copy put back by hand): the next opening checks it whole and opens it.
    ASSERT_TRUE(QFile::remove(ruta("01.MDB")));
    ASSERT_TRUE(QFile::copy(ruta("buena.MDB"), ruta("01.MDB")));
    mensajes_prueba::limpia();
    EXPECT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"))
        << mensajes_prueba::ultima().texto.toStdString();
    EXPECT_FALSE(QFileInfo::exists(marca));
    db::closeShared();

    ASSERT_TRUE(QDir().mkdir(marca));
    mensajes_prueba::limpia();
    EXPECT_FALSE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));
    EXPECT_EQ(mensajes_prueba::ultima().texto.toStdString(),
              ("La empresa no se puede abrir: donde va su marca de empresa dañada '" + marca
               + "' hay una carpeta, no un fichero. Bórrelo y vuelva a elegir la empresa.\nLa empresa no se abre.")
                  .toStdString());
    EXPECT_TRUE(QFileInfo(marca).isDir());
    qputenv("VANTORESCA_SETTINGS_DIR", ajustes);
}

// A share workstation that finds the company held in WAL by the computer that has its disk is
// refused when it chooses it, before anything is read, upgraded or written; the selection stays.
TEST_F(Apertura, AShareWorkstationIsRefusedAtTheChoiceWhileTheCompanyIsHeldLocallyInWal)
{
    empresa("01.MDB", 1, "Taller Uno", "Clave1");
    const QString r = ruta("01.MDB");
    {
        // An older file: an opening would add the table "SMS".
        auto d = db::Database::open(r);
        d->dropTable("SMS");
        d->close();
    }
    {
        OtroProceso local([&](const std::function<void(const QByteArray &)> &envia) {
            db::setFileSystemTypeOverride(0xEF53);
            auto d = db::Database::open(r);
            envia(d->useFolderJournal() && d->journal() == db::Journal::Wal ? "wal" : "no");
            QThread::msleep(60000);
            return 0;
        });
        ASSERT_EQ(local.linea(20000), QByteArray("wal"));
        db::setFileSystemTypeOverride(0x6969);   // this workstation reaches the folder over NFS
        frmSeleccionEmpresa w(principal.get());
        w.show();
        ASSERT_EQ(w.lvEmpresas->topLevelItemCount(), 1);
        mensajes_prueba::limpia();
        claves->responde("Clave1");
        QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
        EXPECT_TRUE(claves->vistas().isEmpty());
        ASSERT_EQ(mensajes_prueba::registro().size(), 1);
        EXPECT_TRUE(mensajes_prueba::ultima().texto.startsWith("La empresa está abierta en modo local en otro equipo."))
            << mensajes_prueba::ultima().texto.toStdString();
        EXPECT_TRUE(mensajes_prueba::ultima().texto.endsWith("\nLa empresa no se abre."));
        EXPECT_TRUE(w.isVisible());
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_TRUE(G.FicheroEmpresa.isEmpty());
        EXPECT_EQ(principal->windowTitle(), TituloAplicacion);
        local.mata();
        local.espera();
    }
    db::setFileSystemTypeOverride(std::nullopt);
    auto d = db::Database::open(r, db::OpenMode::ReadOnly);
    EXPECT_FALSE(d->hasTable("SMS"));
}

// A SQLite file refused as a company keeps every byte: its journal mode changes only once accepted.
TEST_F(Apertura, AFileRefusedAsACompanyIsLeftAsItWas)
{
    struct Caso {
        const char *nombre;
        const char *sql;
    };
    const Caso casos[] = {
        {"no tables", "CREATE TABLE x (a); DROP TABLE x"},
        {"other tables", "CREATE TABLE Otra (a INTEGER)"},
        {"no password field", "CREATE TABLE \"Datos Empresa\" (\"Codigo\" INTEGER, \"Nombre\" TEXT); "
                              "INSERT INTO \"Datos Empresa\" VALUES (5, 'Viejo')"},
    };
    const auto bytes = [](const QString &r) {
        QFile f(r);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    int n = 7;
    for (const Caso &c : casos) {
        const QString fichero = QStringLiteral("%1.MDB").arg(n++, 2, 10, QLatin1Char('0'));
        {
            auto d = db::Database::open(ruta(fichero), db::OpenMode::Create);
            d->execute("PRAGMA journal_mode=DELETE");
            d->execute(c.sql);
            d->close();
        }
        const QByteArray antes = bytes(ruta(fichero));
        ASSERT_EQ(antes.at(18), 1) << c.nombre;   // a rollback-journal file
        mensajes_prueba::limpia();
        EXPECT_FALSE(abre_empresa(fichero, "5", "Viejo", "Selección de Empresa")) << c.nombre;
        EXPECT_EQ(bytes(ruta(fichero)), antes) << c.nombre;
        EXPECT_FALSE(QFileInfo::exists(ruta(fichero) + "-wal")) << c.nombre;
    }

    // An accepted company in the same state goes to WAL.
    const QString fichero = QStringLiteral("10.MDB");
    schema::crea_empresa_desde_modelo(QFileInfo(ruta(fichero)).path(), fichero);
    escribe_datos_empresa(ruta(fichero), 10, "Taller Diez");
    {
        auto d = db::Database::open(ruta(fichero));
        d->execute("PRAGMA journal_mode=DELETE");
        d->close();
    }
    mensajes_prueba::limpia();
    ASSERT_TRUE(abre_empresa(fichero, "10", "Taller Diez", "Selección de Empresa"));
    EXPECT_EQ(db::shared()->scalar("PRAGMA journal_mode").toString(), "wal");
}

TEST_F(Apertura, SettingsLoadedAtOpening)
{
    empresa("01.MDB", 1, "Taller Uno");
    settings::write("Opciones", "DecimalesTotalDocumento", "3");
    settings::write("Opciones", "RelacionPrincipalSecundaria", "200,5");
    ASSERT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));
    EXPECT_EQ(G.DecimalesTotal, 3);
    EXPECT_FLOAT_EQ(G.RelacionMonedas, 200.5f);
}

TEST_F(Apertura, RemindersShownWhenTheOptionsAskForThem)
{
    empresa("01.MDB", 1, "Taller Uno");
    const QDate hoy = QDate::currentDate();
    {
        auto a = db::Database::open(schema::asegura_agenda(carpeta.path()));
        a->execute("INSERT INTO \"Agenda\" (\"Fecha\", \"Linea\", \"Hora\", \"Texto\") VALUES (?, 3, '8:00', 'Llamar')",
                   {hoy});
        a->execute("INSERT INTO \"Agenda\" (\"Fecha\", \"Linea\", \"Hora\", \"Texto\") VALUES (?, 1, '7:00', 'Abrir')",
                   {hoy});
        a->execute("INSERT INTO \"Agenda\" (\"Fecha\", \"Linea\", \"Hora\", \"Texto\") VALUES (?, 2, '7:30', 'Ayer')",
                   {hoy.addDays(-1)});
        auto d = db::Database::open(ruta("01.MDB"));
        d->execute("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Vencimiento\", \"Importe\", \"Moneda\", "
                   "\"Estado\") VALUES (12, ?, 10000, 1, 'Pagado')",
                   {hoy});
    }
    settings::write("OpcionesTPV", "MostrarAgendaInicio", "Si");
    settings::write("OpcionesTPV", "MostrarRecibosPagosInicio", "Si");

    frmSeleccionEmpresa w(principal.get());
    w.show();
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    ASSERT_EQ(mensajes_prueba::registro().size(), 2);
    EXPECT_EQ(mensajes_prueba::registro()[0].texto, "AGENDA DEL DIA:\n\n7:00  Abrir\n8:00  Llamar");
    EXPECT_EQ(mensajes_prueba::registro()[1].texto,
              "RECIBOS DE CLIENTE CON VENCIMIENTO HOY:\n\nRecibo Nº 12  Importe: 10.000\n\n\n"
              "PAGOS A PROVEEDOR CON VENCIMIENTO HOY:\n");
    EXPECT_EQ(mensajes_prueba::registro()[1].titulo, TituloAplicacion);

    // Only "Si" switches them on.
    settings::write("OpcionesTPV", "MostrarAgendaInicio", "si");
    settings::write("OpcionesTPV", "MostrarRecibosPagosInicio", "No");
    mensajes_prueba::limpia();
    frmSeleccionEmpresa otra(principal.get());
    otra.show();
    QTest::mouseClick(otra.btnAceptar, Qt::LeftButton);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
}

TEST_F(Apertura, NothingDueTodayShowsNothing)
{
    empresa("01.MDB", 1, "Taller Uno");
    G.FicheroEmpresa = "01.MDB";
    EXPECT_EQ(texto_agenda_dia(QDate::currentDate()), "");   // no agenda file at all
    EXPECT_EQ(texto_recibospagos_dia(QDate::currentDate()), "");
}

} // namespace

namespace {

// The companies folder reached through a real FUSE mount (bindfs), as another computer reaches a
// shared folder; the companies themselves are made on the disk.
class AperturaMontaje : public Apertura {
protected:
    void SetUp() override
    {
        Apertura::SetUp();
        ASSERT_TRUE(punto.isValid());
        schema::asegura_agenda(carpeta.path());
    }
    void TearDown() override
    {
        db::closeShared();
        Apertura::TearDown();
    }
    // The folder's files, those that start with a dot included.
    QStringList ficheros() const
    {
        return QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    static QByteArray contenido(const QString &fichero)
    {
        QFile f(fichero);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir punto;
};

// Reads of the engine's files that take as long as a slow network share's: the VFS of this
// process alone while it is installed. Each kind of file keeps its own methods (a file read as it
// stands takes no locks, the others do), and files open at once on two threads are both slow.
class DiscoLento {
public:
    explicit DiscoLento(int microsegundos)
    {
        s_espera = microsegundos;
        s_base = sqlite3_vfs_find(nullptr);
        s_vfs = *s_base;
        s_vfs.zName = "lento";
        s_vfs.xOpen = [](sqlite3_vfs *, sqlite3_filename nombre, sqlite3_file *f, int flags, int *salida) {
            const int rc = s_base->xOpen(s_base, nombre, f, flags, salida);
            if (rc == SQLITE_OK && f->pMethods)
                f->pMethods = lentos(f->pMethods);
            return rc;
        };
        sqlite3_vfs_register(&s_vfs, 1);
    }
    ~DiscoLento() { sqlite3_vfs_unregister(&s_vfs); }

private:
    struct Metodos {
        const sqlite3_io_methods *original;
        sqlite3_io_methods lentos;
    };
    static constexpr int kClases = 4;
    template <int N>
    static int lee(sqlite3_file *g, void *b, int n, sqlite3_int64 en)
    {
        std::this_thread::sleep_for(std::chrono::microseconds(s_espera));
        return s_metodos[N].original->xRead(g, b, n, en);
    }
    // The slow copy of a kind of file's methods, made the first time it is met.
    static const sqlite3_io_methods *lentos(const sqlite3_io_methods *original)
    {
        static constexpr int (*lectores[kClases])(sqlite3_file *, void *, int, sqlite3_int64) = {lee<0>, lee<1>, lee<2>,
                                                                                                lee<3>};
        const std::lock_guard<std::mutex> l(s_mutex);
        for (int i = 0; i < kClases; ++i) {
            Metodos &m = s_metodos[i];
            if (!m.original) {
                m.original = original;
                m.lentos = *original;
                m.lentos.xRead = lectores[i];
            }
            if (m.original == original)
                return &m.lentos;
        }
        return original;
    }
    static inline int s_espera = 0;
    static inline sqlite3_vfs *s_base = nullptr;
    static inline sqlite3_vfs s_vfs {};
    static inline Metodos s_metodos[kClases];
    static inline std::mutex s_mutex;
};


// A company with a table that takes a while to read whole, and a table another workstation saves to.
void rellena(const QString &r)
{
    prueba::agranda_empresa(r);
    auto d = db::Database::open(r);
    d->execute("CREATE TABLE Escrituras (n INTEGER)");
    d->close();
}

// Another workstation that saves every few milliseconds, refused once a save has waited 300 ms,
// until told to stop.
class OtroPuestoGuarda {
public:
    OtroPuestoGuarda(const QString &empresa, const QString &alto, int cada_ms)
        : m_alto(alto), m_otro([=](const std::function<void(const QByteArray &)> &envia) {
              db::setBusyWaitLimit(300);
              auto d = db::Database::open(empresa);
              envia("listo");
              int hechas = 0, rechazadas = 0;
              while (!QFileInfo::exists(alto) && hechas + rechazadas < 100000) {
                  try {
                      d->execute("INSERT INTO Escrituras VALUES (?)", {hechas});
                      ++hechas;
                  } catch (const db::Error &) {
                      ++rechazadas;
                  }
                  QThread::msleep(cada_ms);
              }
              envia(QByteArray::number(hechas) + " " + QByteArray::number(rechazadas));
              return 0;
          })
    {
    }
    bool listo() { return m_otro.linea() == "listo"; }
    // The saves made and refused; -1 when it did not say.
    std::pair<int, int> para()
    {
        QFile(m_alto).open(QIODevice::WriteOnly);
        const QList<QByteArray> dicho = m_otro.linea().split(' ');
        m_otro.espera();
        return dicho.size() == 2 ? std::pair{dicho.at(0).toInt(), dicho.at(1).toInt()} : std::pair{-1, -1};
    }

private:
    QString m_alto;
    OtroProceso m_otro;
};

// What the watch saw of an opening of company 01 through the selection window.
struct Vista {
    bool aceptada = false;
    qint64 duracion = 0, hueco_mayor = 0, hueco_con_caja = 0, caja_vista_en = -1;
    int pinturas = 0;
    QStringList dichos;
};

Vista abre_vigilando(QWidget *principal)
{
    // The boxes on screen, as the program installs them at start-up.
    instala_cajas_pantalla();
    frmSeleccionEmpresa w(principal);
    w.show();
    prueba::VigiaBucle vigia(&w);
    QElapsedTimer reloj;
    reloj.start();
    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    return {w.result() == QDialog::Accepted, reloj.elapsed(), vigia.hueco_mayor(), vigia.hueco_con_caja,
            vigia.caja_vista_en, vigia.pinturas, vigia.dichos};
}

} // namespace

// A company whose header says WAL (every company once used on a local disk) that nobody has open:
// listed through the mount without a file made beside it, and opened in the rollback journal.
TEST_F(AperturaMontaje, ACompanyInWalNobodyHasOpenIsListedWithoutAFileAndOpensThroughTheMount)
{
    empresa("01.MDB", 1, "Taller Uno");
    {
        auto d = db::Database::open(ruta("01.MDB"));
        ASSERT_TRUE(d->useFolderJournal());
        ASSERT_EQ(d->journal(), db::Journal::Wal);
        d->close();
    }
    MontajeBindfs montaje(carpeta.path(), punto.path());
    if (!montaje.montado())
        GTEST_SKIP() << montaje.falta().toStdString();
    G.CarpetaPrograma = punto.path();
    const QStringList antes = ficheros();
    frmSeleccionEmpresa w(principal.get());
    w.show();
    ASSERT_EQ(w.lvEmpresas->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvEmpresas->currentItem()->text(1), "Taller Uno");
    EXPECT_EQ(ficheros(), antes);

    QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty()) << mensajes_prueba::ultima().texto.toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(principal->windowTitle(), "Tarvelis Vantoresca. Empresa: 1 - Taller Uno");
    EXPECT_EQ(db::shared()->journal(), db::Journal::Rollback);
    EXPECT_TRUE(QFileInfo::exists(ruta("01.MDB-en-uso")));
    db::closeShared();
    EXPECT_FALSE(QFileInfo::exists(ruta("01.MDB-en-uso")));
}

// A lock its holder cannot free (a computer that is off) is taken over only when the user says
// that computer has not the company open; where it cannot be removed, the user is told which file.
TEST_F(AperturaMontaje, ALockItsHolderCannotFreeIsTakenOverAfterTheQuestion)
{
    empresa("01.MDB", 1, "Taller Uno");
    const QByteArray ajeno = "equipo=MOSTRADOR\nusuario=ana\nfecha=2026-03-02T09:15:00\nproceso=1\n";
    struct Caso {
        const char *nombre;
        int respuesta;
        QStringList opciones;   // of the mount
        bool abierta;
    };
    const Caso casos[] = {
        {"answered No", No, {}, false},
        {"answered Yes", Si, {}, true},
        {"answered Yes, the lock cannot be removed", Si, {"--delete-deny", "--rename-deny"}, false},
    };
    for (const Caso &c : casos) {
        {
            QFile f(ruta("01.MDB-en-uso"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(ajeno);
        }
        MontajeBindfs montaje(carpeta.path(), punto.path(), c.opciones);
        if (!montaje.montado())
            GTEST_SKIP() << montaje.falta().toStdString();
        G.CarpetaPrograma = punto.path();
        G.FicheroEmpresa.clear();
        const QString cerrojo = montaje.ruta("01.MDB-en-uso");
        mensajes_prueba::limpia();
        mensajes_prueba::responde_con([&](mensajes_prueba::Caja &caja) {
            return caja.botones == Botones::SiNo ? c.respuesta : int(Aceptar);
        });
        frmSeleccionEmpresa w(principal.get());
        w.show();
        QTest::mouseClick(w.btnAceptar, Qt::LeftButton);
        mensajes_prueba::responde_con({});

        const auto &cajas = mensajes_prueba::registro();
        ASSERT_GE(cajas.size(), 1) << c.nombre;
        EXPECT_TRUE(cajas.first().texto.startsWith("La empresa está abierta en el equipo MOSTRADOR (usuario ana) desde "
                                                   "el 02/03/2026 a las 09:15. Lo dice el fichero '" + cerrojo + "'."))
            << c.nombre << " " << cajas.first().texto.toStdString();
        EXPECT_TRUE(cajas.first().texto.endsWith("\n¿Está seguro de que el equipo MOSTRADOR no tiene abierta la empresa?"))
            << c.nombre;
        EXPECT_EQ(w.result() == QDialog::Accepted, c.abierta) << c.nombre;
        if (c.abierta) {
            EXPECT_EQ(cajas.size(), 1) << c.nombre;
            EXPECT_TRUE(contenido(ruta("01.MDB-en-uso")).contains("proceso=" + QByteArray::number(::getpid())))
                << c.nombre;
        } else {
            EXPECT_EQ(contenido(ruta("01.MDB-en-uso")), ajeno) << c.nombre;
            EXPECT_FALSE(db::sharedOpen()) << c.nombre;
        }
        if (!c.opciones.isEmpty()) {
            ASSERT_EQ(cajas.size(), 2) << c.nombre;
            EXPECT_EQ(cajas.last().texto, "No se puede quitar la reserva de la empresa desde este equipo. Cuando esté "
                                          "seguro de que ningún equipo la tiene abierta, borre el fichero '"
                                          + cerrojo + "'.\nLa empresa no se abre.");
        }
        db::closeShared();
    }
}

// Another workstation saves while this one opens a large company in the rollback journal of a
// network share: the opening reads a little at a time, so that save never waits long enough to fail.
TEST_F(Apertura, AWriterInAnotherProcessIsNotRefusedWhileTheCompanyOpens)
{
    empresa("01.MDB", 1, "Taller Uno");
    const QString r = ruta("01.MDB");
    rellena(r);
    db::setFileSystemTypeOverride(0x6969);   // NFS: the rollback journal with the engine's locks
    // An opening first, as the company's first day in the folder puts it in that journal.
    ASSERT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));
    db::closeShared();
    OtroPuestoGuarda otro(r, ruta("alto"), 50);
    ASSERT_TRUE(otro.listo());
    {
        const DiscoLento lento(100);
        for (int vez = 0; vez < 2; ++vez) {
            mensajes_prueba::limpia();
            EXPECT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa")) << vez;
            EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
            db::closeShared();
        }
    }
    const auto [hechas, rechazadas] = otro.para();
    EXPECT_GT(hechas, 0);
    EXPECT_EQ(rechazadas, 0);
    db::setFileSystemTypeOverride(std::nullopt);
}

// The first opening of a company made before amounts were doubles widens them under a box that
// says so, at once, while the program's windows repaint; the amounts keep their digits.
TEST_F(Apertura, AnOldCompanyIsWidenedUnderABoxWhileTheWindowsRepaint)
{
    crea_fichero_antiguo(ruta("01.MDB"));
    escribe_datos_empresa(ruta("01.MDB"), 1, "Taller Uno");
    {
        auto d = db::Database::open(ruta("01.MDB"));
        d->execute("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 1000000) "
                   "INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Cantidad\", \"Precio\", \"Coste\") "
                   "SELECT i / 10, i % 10, 1, ?, ? FROM s",
                   {double(12.36f), double(150000.01f)});
    }
    const Vista v = abre_vigilando(principal.get());
    ASSERT_TRUE(v.aceptada);
    EXPECT_GE(v.caja_vista_en, 0);
    EXPECT_LT(v.caja_vista_en, 1000);
    // The loop turns while the box stands; the rest of the opening holds it a moment at most.
    EXPECT_LT(v.hueco_con_caja, 250) << v.duracion;
    EXPECT_LT(v.hueco_mayor, 1000) << v.duracion;
    EXPECT_GT(v.pinturas, v.duracion / 100);
    EXPECT_TRUE(prueba::contiene(v.dichos, "Ampliando los importes de la tabla \"Lineas Facturas de Venta\"")) << v.dichos.join('|').toStdString();
    auto d = db::Database::open(ruta("01.MDB"));
    EXPECT_EQ(d->fields("Lineas Facturas de Venta")[6].type, db::FieldType::Double);
    EXPECT_EQ(d->scalar("SELECT count(*) FROM \"Lineas Facturas de Venta\" WHERE \"Precio\" = 12.36 AND \"Coste\" = 150000.02")
                  .toLongLong(),
              1000000);
}

// After an opening that never closed, the next one checks the whole file under a box that says
// which table it is on, while the windows repaint; on a share in the rollback journal another
// workstation's saves meanwhile wait a moment at most and none is refused.
TEST_F(Apertura, AfterAnUncleanEndTheWholeCheckRunsUnderABoxAndAnotherWorkstationSavesMeanwhile)
{
    empresa("01.MDB", 1, "Taller Uno");
    const QString r = ruta("01.MDB");
    rellena(r);
    db::setFileSystemTypeOverride(0x6969);   // NFS: the rollback journal with the engine's locks
    {
        // An opening whose process dies with the company open.
        OtroProceso muerta([&](const std::function<void(const QByteArray &)> &envia) {
            envia(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa") ? "abierta" : "no");
            QThread::msleep(60000);
            return 0;
        });
        ASSERT_EQ(muerta.linea(), QByteArray("abierta"));
        muerta.mata();
    }
    OtroPuestoGuarda otro(r, ruta("alto"), 20);
    ASSERT_TRUE(otro.listo());
    Vista v;
    {
        const DiscoLento lento(200);
        v = abre_vigilando(principal.get());
        db::closeShared();
    }
    const auto [hechas, rechazadas] = otro.para();
    ASSERT_TRUE(v.aceptada);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    EXPECT_GE(v.caja_vista_en, 0);
    EXPECT_LT(v.caja_vista_en, 1000);
    // The loop turns while the box stands; the rest of the opening holds it a moment at most.
    EXPECT_LT(v.hueco_con_caja, 250) << v.duracion;
    EXPECT_LT(v.hueco_mayor, 1000) << v.duracion;
    EXPECT_GT(v.pinturas, v.duracion / 100);
    EXPECT_TRUE(prueba::contiene(v.dichos, "Comprobando la tabla \"Relleno\"")) << v.dichos.join('|').toStdString();
    EXPECT_GT(hechas, 0);
    EXPECT_EQ(rechazadas, 0) << v.duracion;
    db::setFileSystemTypeOverride(std::nullopt);
}

// The program ended at any moment of the widening (the computer switched off, the program killed)
// loses nothing: every table is widened whole or not at all, and the next opening goes on.
TEST_F(Apertura, KilledWhileWideningTheCompanyLosesNothing)
{
    crea_fichero_antiguo(ruta("01.MDB"));
    escribe_datos_empresa(ruta("01.MDB"), 1, "Taller Uno");
    const qint64 filas = 200000;
    {
        auto d = db::Database::open(ruta("01.MDB"));
        for (const char *tabla : {"Lineas Facturas de Venta", "Lineas Albaranes de Venta"})
            d->execute(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                                      "INSERT INTO \"%2\" (\"Numero\", \"Linea\", \"Cantidad\", \"Precio\", \"Coste\") "
                                      "SELECT i / 10, i % 10, 1, ?, ? FROM s")
                           .arg(filas)
                           .arg(tabla),
                       {double(12.36f), double(150000.01f)});
    }
    // Each line as the single showed it, or as it is held once widened.
    const auto enteras = [&] {
        auto d = db::Database::open(ruta("01.MDB"), db::OpenMode::ReadOnly);
        EXPECT_EQ(d->scalar("PRAGMA integrity_check").toString(), "ok");
        qint64 n = 0;
        for (const char *tabla : {"Lineas Facturas de Venta", "Lineas Albaranes de Venta"})
            n += d->scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"Precio\" IN (?, 12.36) AND \"Coste\" IN (?, 150000.02)")
                               .arg(tabla),
                           {double(12.36f), double(150000.01f)})
                     .toLongLong();
        return n;
    };
    for (int vez = 0; vez < 6; ++vez) {
        OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
            envia("empieza");
            abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa");
            QThread::msleep(60000);
            return 0;
        });
        ASSERT_EQ(otro.linea(), QByteArray("empieza"));
        QThread::msleep(150 + vez * 80);
        otro.mata();
        EXPECT_EQ(enteras(), 2 * filas) << vez;
    }
    ASSERT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));
    db::closeShared();
    EXPECT_EQ(enteras(), 2 * filas);
    auto d = db::Database::open(ruta("01.MDB"));
    EXPECT_EQ(d->scalar("SELECT count(*) FROM \"Lineas Albaranes de Venta\" WHERE \"Precio\" = 12.36").toLongLong(), filas);
    for (const db::FieldDef &f : d->fields("Lineas Albaranes de Venta")) {
        if (f.name == "Precio") {
            EXPECT_EQ(f.type, db::FieldType::Double);
        }
    }
}

namespace {

// Amounts held as singles, as an old file holds them: 50.000 in each range from the limit up to
// 4.194.304, either sign, the shop's usual amounts below the limit and a few of more decimals.
std::vector<float> simples_de_prueba()
{
    std::mt19937_64 azar(78);
    std::vector<float> r;
    for (const auto &[desde, hasta] : {std::pair{131072.0, 262144.0}, {262144.0, 1048576.0}, {1048576.0, 4194304.0}}) {
        std::uniform_real_distribution<double> reparto(desde, hasta);
        for (int i = 0; i < 50000; ++i)
            r.push_back(float(i % 7 == 3 ? -reparto(azar) : reparto(azar)));
    }
    for (int c = 1; c < 3000; c += 7)
        r.push_back(float(c * 37.13));
    for (const float f : {291430.1875f, 150000.01f, 131072.09375f, 12.36f, 1.235f, 0.125f, 16384.0078f, 20000.124f})
        r.push_back(f);
    return r;
}

} // namespace

// An old company's amounts keep, once widened, the figure their single showed (the TOTAL of a line
// of 291.430,19 stays 291.430,19): from the limit of the main currency's decimals on, the single
// rounded to those decimals; below it, as the single-precision core reads it, the single's digits.
// A figure that is no amount (a stock) keeps the single's digits at any size, and a quantity held
// as a single stays one.
TEST_F(Apertura, AnOldCompanysAmountsKeepTheFigureTheirSingleShowed)
{
    const std::vector<float> simples = simples_de_prueba();
    struct Caso {
        const char *fichero;
        int moneda, decimales;
    };
    for (const Caso &c : {Caso{"01.MDB", 2, 2}, Caso{"02.MDB", 2, 3}, Caso{"03.MDB", 1, 0}}) {
        const QString r = ruta(c.fichero);
        crea_fichero_antiguo(r, {}, {"Stock"});
        escribe_datos_empresa(r, 1, "Taller Uno");
        {
            auto d = db::Database::open(r);
            d->execute("UPDATE \"Datos Empresa\" SET \"Moneda Principal\" = ?, \"Decimales Euros\" = ?, "
                       "\"Decimales Pesetas\" = ?",
                       {c.moneda, c.moneda == 2 ? c.decimales : 2, c.moneda == 1 ? c.decimales : 0});
            db::Transaction tx(*d);
            for (size_t i = 0; i < simples.size(); ++i) {
                const double f = double(simples[i]);
                d->execute("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Cantidad\", \"Precio\", "
                           "\"Coste\") VALUES (?, 1, ?, ?, ?)",
                           {qint64(i), double(float(1.5)), f, -f});
                if (i % 50 == 0)
                    d->execute("INSERT INTO \"Articulos\" (\"Referencia\", \"Stock\") VALUES (?, ?)",
                               {QString::number(i), f});
            }
            tx.commit();
        }
        ASSERT_TRUE(abre_empresa(c.fichero, "1", "Taller Uno", "Selección de Empresa")) << c.fichero;
        db::closeShared();
        for (const auto &caja : mensajes_prueba::registro())
            if (!caja.entrada)
                ADD_FAILURE() << c.fichero << " " << caja.texto.toStdString();
        mensajes_prueba::limpia();

        auto d = db::Database::open(r);
        const double escala = std::pow(10.0, c.decimales);
        const double limite = c.decimales <= 2 ? 131072.0 : c.decimales == 3 ? 16384.0 : 1024.0;
        int malos = 0, de_sus_digitos = 0, redondeados = 0;
        db::Query q(d, "SELECT \"Numero\", \"Precio\", \"Coste\", \"Cantidad\" FROM \"Lineas Facturas de Venta\" "
                       "ORDER BY \"Numero\"");
        while (q.next()) {
            const float f = simples[size_t(q.value(0).toLongLong())];
            const double precio = q.value(1).toDouble();
            bool bien = q.value(2).toDouble() == -precio && q.value(3).toDouble() == 1.5;
            if (std::fabs(double(f)) < limite) {
                bien = bien && precio == doble_de_simple(f);
            } else {
                // Whole units of the last decimal, the nearest to the single's exact value (either
                // one on an exact half, as the single's digits decide it).
                const double unidades = std::round(precio * escala);
                const double exacto = double(f) * escala;
                bien = bien && unidades / escala == precio && std::fabs(unidades - exacto) <= 0.5;
                ++redondeados;
                de_sus_digitos += precio == doble_de_simple(f) ? 1 : 0;
            }
            if (!bien && ++malos <= 5)
                ADD_FAILURE() << c.fichero << " " << std::setprecision(17) << double(f) << " -> " << precio;
        }
        EXPECT_EQ(malos, 0) << c.fichero;
        EXPECT_EQ(redondeados, std::count_if(simples.begin(), simples.end(),
                                             [&](float f) { return std::fabs(double(f)) >= limite; }))
            << c.fichero;
        // At two decimals or none, the single's digits would have moved a good share of them.
        if (c.decimales <= 2) {
            EXPECT_LT(de_sus_digitos, redondeados * 9 / 10) << c.fichero;
        }
        if (c.decimales == 2) {
            EXPECT_EQ(d->scalar("SELECT \"Precio\" FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ?",
                                {qint64(simples.size() - 8)})
                          .toDouble(),
                      291430.19);
        }
        for (const db::FieldDef &f : d->fields("Lineas Facturas de Venta")) {
            if (f.name == "Cantidad" || f.name == "Precio") {
                EXPECT_EQ(f.type, f.name == "Precio" ? db::FieldType::Double : db::FieldType::Single);
            }
        }
        db::Query s(d, "SELECT \"Referencia\", \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" <> ''");
        int stocks = 0;
        while (s.next()) {
            const float f = simples[size_t(s.value(0).toLongLong())];
            EXPECT_EQ(s.value(1).toDouble(), doble_de_simple(f)) << c.fichero << " " << double(f);
            ++stocks;
        }
        EXPECT_GT(stocks, 3000);
    }
}

// A company whose main currency is the peseta keeps, at its first opening, each amount in the
// decimals of its own currency: a euro quote's Gastos of 178.754,69 stays 178.754,69 and its lines
// and euro receipts keep their cents, a peseta document's amounts are whole pesetas, a line without
// a header takes the main currency's; every figure below 131.072 is what the widening gave it before.
TEST_F(Apertura, AnOldPesetaCompanysEuroAmountsKeepTheirCents)
{
    const QString r = ruta("04.MDB");
    crea_fichero_antiguo(r);
    escribe_datos_empresa(r, 1, "Taller Uno");
    std::mt19937_64 azar(83);
    std::uniform_real_distribution<double> grande(131072.0, 4194304.0), pequeno(0.0, 131072.0);
    // Quote 1 is in euros, 2 in pesetas; lines of quote 3 have no header. Receipts in either currency.
    struct Fila {
        float simple;
        int moneda;   // 0: none
    };
    std::vector<Fila> lineas, recibos;
    {
        auto d = db::Database::open(r);
        d->execute("UPDATE \"Datos Empresa\" SET \"Moneda Principal\" = 1, \"Decimales Pesetas\" = 0, \"Decimales Euros\" = 2");
        db::Transaction tx(*d);
        for (const int n : {1, 2})
            d->execute("INSERT INTO \"Cabecera Presupuestos de Venta\" (\"Numero\", \"Moneda\", \"Gastos\", \"Portes\") "
                       "VALUES (?, ?, ?, ?)",
                       {n, n == 1 ? 2 : 1, double(178754.69f), double(12.36f)});
        for (int i = 0; i < 6000; ++i) {
            const int numero = i % 3 + 1;
            const double v = i % 4 == 0 ? pequeno(azar) : grande(azar);
            const float f = float(i % 5 == 2 ? -v : v);
            lineas.push_back({f, numero == 1 ? 2 : numero == 2 ? 1 : 0});
            d->execute("INSERT INTO \"Lineas Presupuestos de Venta\" (\"Numero\", \"Linea\", \"Cantidad\", \"Precio\", "
                       "\"Coste\") VALUES (?, ?, 1, ?, ?)",
                       {numero, i, double(f), -double(f)});
            if (i % 3 == 0) {
                recibos.push_back({f, i % 2 == 0 ? 2 : 1});
                d->execute("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Moneda\", \"Importe\") VALUES (?, ?, ?)",
                           {i, recibos.back().moneda, double(f)});
            }
        }
        tx.commit();
    }
    ASSERT_TRUE(abre_empresa("04.MDB", "1", "Taller Uno", "Selección de Empresa"));
    db::closeShared();
    for (const auto &caja : mensajes_prueba::registro())
        if (!caja.entrada)
            ADD_FAILURE() << caja.texto.toStdString();
    mensajes_prueba::limpia();

    auto d = db::Database::open(r);
    EXPECT_EQ(d->scalar("SELECT \"Gastos\" FROM \"Cabecera Presupuestos de Venta\" WHERE \"Numero\" = 1").toDouble(), 178754.69);
    EXPECT_EQ(d->scalar("SELECT \"Gastos\" FROM \"Cabecera Presupuestos de Venta\" WHERE \"Numero\" = 2").toDouble(), 178755.0);
    EXPECT_EQ(d->scalar("SELECT \"Portes\" FROM \"Cabecera Presupuestos de Venta\" WHERE \"Numero\" = 1").toDouble(), 12.36);
    // Beside the reader before: the single's digits below the limit, from it on rounded to the
    // main currency's whole pesetas.
    const auto antes = [](float f) {
        return std::fabs(double(f)) < 131072.0 ? doble_de_simple(f) : std::round(double(f));
    };
    int malos = 0, grandes_euros = 0, movidos = 0;
    const auto mira = [&](const Fila &f, double ahora, const char *que, qint64 n) {
        bool bien;
        if (std::fabs(double(f.simple)) < 131072.0) {
            bien = ahora == antes(f.simple);
        } else {
            // Whole units of the row's currency's last decimal, the nearest to the single's value.
            const double escala = f.moneda == 2 ? 100.0 : 1.0;
            const double unidades = std::round(ahora * escala);
            bien = unidades / escala == ahora && std::fabs(unidades - double(f.simple) * escala) <= 0.5;
            if (f.moneda == 2) {
                ++grandes_euros;
                movidos += ahora != antes(f.simple) ? 1 : 0;
            } else {
                bien = bien && ahora == antes(f.simple);
            }
        }
        if (!bien && ++malos <= 5)
            ADD_FAILURE() << que << " " << n << " " << std::setprecision(17) << double(f.simple) << " -> " << ahora;
    };
    db::Query q(d, "SELECT \"Linea\", \"Precio\", \"Coste\" FROM \"Lineas Presupuestos de Venta\" ORDER BY \"Linea\"");
    while (q.next()) {
        const qint64 i = q.value(0).toLongLong();
        mira(lineas[size_t(i)], q.value(1).toDouble(), "Precio", i);
        EXPECT_EQ(q.value(2).toDouble(), -q.value(1).toDouble()) << i;
    }
    db::Query c(d, "SELECT \"Numero Recibo\", \"Importe\" FROM \"Recibos de Clientes\" ORDER BY \"Numero Recibo\"");
    size_t k = 0;
    while (c.next())
        mira(recibos[k++], c.value(1).toDouble(), "Importe", c.value(0).toLongLong());
    EXPECT_EQ(k, recibos.size());
    EXPECT_EQ(malos, 0);
    // Most euro amounts from the limit on have cents that whole pesetas lost.
    EXPECT_GT(grandes_euros, 1500);
    EXPECT_GT(movidos, grandes_euros * 3 / 4);
}

// A company already widened by the previous version (its amounts declared Double, the singles'
// digits stored) is left as it is: a widened single cannot be told from an amount typed since
// (150.000,1 is both), and what it shows now is what the shop has seen since.
TEST_F(Apertura, ACompanyWidenedByThePreviousVersionIsLeftAsItIs)
{
    empresa("01.MDB", 1, "Taller Uno");
    const QString r = ruta("01.MDB");
    {
        auto d = db::Database::open(r);
        for (const double v : {150000.1, 131072.1, 291430.2, 4000000.25})
            d->execute("INSERT INTO \"Lineas Facturas de Venta\" (\"Numero\", \"Linea\", \"Cantidad\", \"Precio\") "
                       "VALUES (?, 1, 1, ?)",
                       {qint64(v), v});
    }
    ASSERT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));
    db::closeShared();
    auto d = db::Database::open(r);
    EXPECT_EQ(d->scalar("SELECT group_concat(p, ' ') FROM (SELECT \"Precio\" AS p FROM \"Lineas Facturas de Venta\" "
                        "ORDER BY \"Numero\")")
                  .toString(),
              "131072.1 150000.1 291430.2 4000000.25");
}

namespace {

// Another process that holds a write on a company for ms, or until the file suelta exists, and
// then commits, or is killed first.
class OtroProcesoEscribe {
public:
    OtroProcesoEscribe(const QString &empresa, const QString &suelta, int ms)
        : m_otro([=](const std::function<void(const QByteArray &)> &envia) {
              auto d = db::Database::open(empresa);
              d->execute("BEGIN IMMEDIATE");
              d->execute("UPDATE \"Datos Empresa\" SET \"Nombre\" = \"Nombre\"");
              envia("escribe");
              QElapsedTimer reloj;
              reloj.start();
              while (!QFileInfo::exists(suelta) && reloj.elapsed() < ms)
                  QThread::msleep(10);
              d->execute("COMMIT");
              envia("hecho");
              return 0;
          })
    {
    }
    bool escribe() { return m_otro.linea() == "escribe"; }
    OtroProceso &proceso() { return m_otro; }

private:
    OtroProceso m_otro;
};

db::FieldType tipo_campo(const QString &ruta, const QString &tabla, const QString &campo)
{
    auto d = db::Database::open(ruta, db::OpenMode::ReadOnly);
    for (const db::FieldDef &f : d->fields(tabla))
        if (f.name == campo)
            return f.type;
    return db::FieldType::Text;
}

} // namespace

// A widening that another process's write holds up is waited for, the box saying so, and goes on
// once the write ends; held past the waits, the company is not opened, with a box that says why,
// and nothing of it is widened half; the next opening widens it.
TEST_F(Apertura, AWideningHeldUpByAnotherProcessWaitsThenRefusesTheCompany)
{
    db::setBusyWaitLimit(400);
    struct Caso {
        const char *nombre;
        bool suelta;   // the write ends once the box says it waits again
        bool abierta;
    };
    for (const Caso &c : {Caso{"a write that ends meanwhile", true, true}, Caso{"a write of 100 s", false, false}}) {
        const QString suelta = ruta("suelta");
        QFile::remove(suelta);
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *e = w->findChild<QLabel *>("etiTexto");
                    c.suelta && e && w->objectName() == "frmAvance" && e->text().contains("intento 2 de 3"))
                    QFile(suelta).open(QIODevice::WriteOnly);
        });
        vigia.start(10);
        const QString r = ruta("01.MDB");
        QFile::remove(r);
        crea_fichero_antiguo(r);
        escribe_datos_empresa(r, 1, "Taller Uno");
        {
            auto d = db::Database::open(r);
            d->execute("INSERT INTO \"Cajas\" (\"Codigo\", \"Nombre\", \"Saldo Inicial\") VALUES (1, 'Caja', ?)",
                       {double(150000.01f)});
        }
        mensajes_prueba::limpia();
        G.FicheroEmpresa.clear();
        OtroProcesoEscribe otro(r, suelta, 100000);
        ASSERT_TRUE(otro.escribe()) << c.nombre;
        const Vista v = abre_vigilando(principal.get());
        EXPECT_EQ(v.aceptada, c.abierta) << c.nombre;
        EXPECT_TRUE(prueba::contiene(v.dichos, "Otro puesto está escribiendo en la empresa: se espera para ampliar los importes "
                                       "de la tabla \""))
            << c.nombre << " " << v.dichos.join('|').toStdString();
        EXPECT_TRUE(prueba::contiene(v.dichos, "\", intento 2 de 3"))
            << c.nombre << " " << v.dichos.join('|').toStdString();
        if (c.abierta) {
            for (const auto &caja : mensajes_prueba::registro())
                if (!caja.entrada)
                    ADD_FAILURE() << c.nombre << " " << caja.texto.toStdString();
            EXPECT_EQ(otro.proceso().linea(), "hecho");
        } else {
            EXPECT_FALSE(db::sharedOpen()) << c.nombre;
            EXPECT_TRUE(G.FicheroEmpresa.isEmpty()) << c.nombre;
            ASSERT_EQ(mensajes_prueba::registro().size(), 1) << c.nombre;
            const QString texto = mensajes_prueba::registro().first().texto;
            EXPECT_TRUE(texto.startsWith("La empresa 01.MDB no se ha podido actualizar: no se han podido ampliar los "
                                         "importes de la tabla \""))
                << texto.toStdString();
            EXPECT_TRUE(texto.endsWith("). Sin esa actualización, los importes de 131.072 en adelante perderían "
                                       "céntimos. Inténtelo de nuevo cuando ningún otro puesto esté guardando en "
                                       "ella.\nLa empresa no se abre."))
                << texto.toStdString();
            EXPECT_EQ(tipo_campo(r, "Cajas", "Saldo Inicial"), db::FieldType::Single);
            otro.proceso().mata();
            ASSERT_TRUE(abre_empresa("01.MDB", "1", "Taller Uno", "Selección de Empresa"));
        }
        db::closeShared();
        EXPECT_EQ(tipo_campo(r, "Cajas", "Saldo Inicial"), db::FieldType::Double) << c.nombre;
        auto d = db::Database::open(r);
        EXPECT_EQ(d->scalar("SELECT \"Saldo Inicial\" FROM \"Cajas\"").toDouble(), 150000.02) << c.nombre;
        // The amount typed now keeps its cent.
        d->execute("UPDATE \"Cajas\" SET \"Saldo Inicial\" = ?",
                   {db::toStorage(definicion_campo("Cajas", "Saldo Inicial"), 150000.01)});
        EXPECT_EQ(d->scalar("SELECT \"Saldo Inicial\" FROM \"Cajas\"").toDouble(), 150000.01) << c.nombre;
        d->close();
    }
    db::setBusyWaitLimit(db::kDefaultBusyWaitMs);
}
