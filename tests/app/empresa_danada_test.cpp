// A company found damaged, in the real program of another user with no company open: its refusal
// in the selection is mended by keys, by "Reparar" and by "Recuperar una copia de seguridad", and the
// company opens.
#include "programa_real.h"

#include "platform/archive/archive.h"
#include "platform/db/database.h"
#include "support/pagina_danada.h"

#include <QFileInfo>
#include <QTest>

#include <functional>

namespace {

// Typed at a refusal, each key once the box before could be read: "Recuperar una copia de
// seguridad", the restore of the archive in the companies folder, and the backup window left.
void recupera_por_teclas(Programa &p, const std::function<bool()> &mendada)
{
    p.pulsa('s');   // "Recuperar una copia de seguridad": the backup window at its restore
    QTest::qWait(3000);
    p.pulsa_con(0xffe9, 't');   // "Iniciar Restauración", the archive in the companies folder
    QTest::qWait(1200);
    p.pulsa('s');   // "¿Desea iniciar el proceso?"
    QTest::qWait(1200);
    p.pulsa('s');   // "Los datos actuales de la empresa 01.MDB se sustituirán …"
    EXPECT_TRUE(mendada());
    QTest::qWait(1200);
    p.pulsa(0xff0d);   // "Restauración realizada correctamente."
    QTest::qWait(1200);
    p.pulsa(0xff1b);   // Esc leaves the backup window
}

// Ended as a shutdown ends it, its company left whole.
void termina_con_la_empresa_entera(Programa &p, const QString &empresa, const char *nombre)
{
    p.senal(SIGTERM);
    EXPECT_TRUE(p.termina_bien(20000)) << nombre;
    if (p.proceso.state() != QProcess::NotRunning) {
        p.proceso.kill();
        p.proceso.waitForFinished(5000);
    }
    auto d = db::Database::open(empresa, db::OpenMode::ReadOnly);
    EXPECT_EQ(d->damage(db::Database::Check::Full), QString()) << nombre;
    d->close();
}

} // namespace

TEST(EmpresaDanada, ItsRefusalIsMendedByKeysByTheRepairAndByTheRestoreAndTheCompanyOpens)
{
    struct Caso {
        const char *nombre;
        // Typed at the refusal, each once the box before could be read; mendada waits for the mark
        // to go, which comes before the success box.
        std::function<void(Programa &, const std::function<bool()> &mendada)> teclas;
        const char *ve;   // a row of the company as mended
    };
    const Caso casos[] = {
        {"Reparar",
         [](Programa &p, const std::function<bool()> &mendada) {
             p.pulsa('r');   // "Reparar"
             QTest::qWait(1200);
             p.pulsa('s');   // "Sí" to "¿Quiere realmente reparar la Base de Datos?"
             EXPECT_TRUE(mendada());
             QTest::qWait(1200);
             p.pulsa(0xff0d);   // "La base de datos se reparó con éxito."
         },
         "Después"},
        {"Recuperar una copia de seguridad", recupera_por_teclas, "Antes"},
    };
    for (const Caso &c : casos) {
        QTemporaryDir empresas;
        const QString empresa = QDir(empresas.path()).filePath(QStringLiteral("01.MDB"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTORESCA_BUILD_DIR "/demo/01.MDB"), empresa));
        QFile::setPermissions(empresa, QFile::ReadOwner | QFile::WriteOwner);
        const auto zona = [&](const char *nombre) {
            auto d = db::Database::open(empresa);
            d->execute(QStringLiteral("DELETE FROM \"Zonas\" WHERE \"Codigo\" = 99"));
            d->execute(QStringLiteral("INSERT INTO \"Zonas\" (\"Codigo\", \"Nombre\") VALUES (99, ?)"),
                       {QString::fromUtf8(nombre)});
            d->close();
        };
        // The backup, in the companies folder (where the backup window looks first), then a change.
        zona("Antes");
        const QString buena = QDir(empresas.path()).filePath(QStringLiteral("buena"));
        ASSERT_TRUE(QFile::copy(empresa, buena));
        archive::create(QDir(empresas.path()).filePath(QStringLiteral("01.ZIP")), {{QStringLiteral("01.MDB"), buena}});
        QFile::remove(buena);
        zona("Después");
        // Damaged where a compaction mends it, and so marked by whoever found it.
        ASSERT_NE(prueba::estropea_paginas_libres(empresa), 0) << c.nombre;
        const QString marca = db::damageMarkPath(empresa);
        QFile(marca).open(QIODevice::WriteOnly);

        Programa p;
        p.arranca(puertos_libres(1).front(), empresas.path());
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.conecta(); }, 30000)) << c.nombre;
        p.pulsa(0xff0d);   // the splash
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.principal_cargada(); }, 30000)) << c.nombre;
        QTest::qWait(1500);
        p.pulsa(0xff0d);   // the company, in the selection: checked whole, refused
        QTest::qWait(4000);
        EXPECT_TRUE(p.marcas().isEmpty()) << c.nombre;
        EXPECT_TRUE(QFileInfo::exists(marca)) << c.nombre;
        c.teclas(p, [&] { return QTest::qWaitFor([&] { return !QFileInfo::exists(marca); }, 60000); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !p.marcas().isEmpty(); }, 30000)) << c.nombre << ": not opened";
        EXPECT_FALSE(QFileInfo::exists(marca)) << c.nombre;
        termina_con_la_empresa_entera(p, empresa, c.nombre);
        auto d = db::Database::open(empresa, db::OpenMode::ReadOnly);
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT \"Nombre\" FROM \"Zonas\" WHERE \"Codigo\" = 99")).toString(),
                  QString::fromUtf8(c.ve))
            << c.nombre;
        d->close();
    }
}

// A company file that does not open at all (zeroed, cut short), in the real program with no company
// open: its refusal offers the restore, by keys, and the restored company opens.
TEST(EmpresaDanada, AFileThatIsNoCompanyIsRestoredByKeysFromItsRefusalAndTheCompanyOpens)
{
    struct Caso {
        const char *nombre;
        std::function<QByteArray(const QByteArray &)> estropea;
    };
    const Caso casos[] = {
        {"64 KB of zeros", [](const QByteArray &) { return QByteArray(65536, '\0'); }},
        {"cut short", [](const QByteArray &entera) { return entera.left(entera.size() / 3); }},
    };
    for (const Caso &c : casos) {
        QTemporaryDir empresas;
        const QString empresa = QDir(empresas.path()).filePath(QStringLiteral("01.MDB"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTORESCA_BUILD_DIR "/demo/01.MDB"), empresa));
        QFile::setPermissions(empresa, QFile::ReadOwner | QFile::WriteOwner);
        archive::create(QDir(empresas.path()).filePath(QStringLiteral("01.ZIP")), {{QStringLiteral("01.MDB"), empresa}});
        QFile f(empresa);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << c.nombre;
        const QByteArray estropeada = c.estropea(f.readAll());
        f.resize(0);
        f.seek(0);
        f.write(estropeada);
        f.close();

        Programa p;
        ASSERT_TRUE(hasta_la_seleccion(p, empresas.path())) << c.nombre;
        p.pulsa(0xff0d);   // the company, in the selection: refused
        QTest::qWait(2000);
        EXPECT_TRUE(p.marcas().isEmpty()) << c.nombre;
        recupera_por_teclas(p, [&] {
            return QTest::qWaitFor([&] { return QFileInfo(empresa).size() != estropeada.size(); }, 60000);
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !p.marcas().isEmpty(); }, 30000)) << c.nombre << ": not opened";
        termina_con_la_empresa_entera(p, empresa, c.nombre);
    }
}
