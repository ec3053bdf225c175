// A repair killed midway in the real program: its company stays marked open, so the next opening
// checks it whole, and the next start removes the work file it left; the start of the program on
// another computer during a repair leaves the repair working.
#include "programa_real.h"

#include "platform/db/database.h"
#include "support/montaje_fuse.h"
#include "support/vigia_bucle.h"

#include <QFileInfo>
#include <QTest>

namespace {

// The program started in carpeta opens its company and starts "Reparar Base de Datos" in
// "Utilidades", Yes to its question once it could be read.
void repara(Programa &p, quint16 puerto, const QString &carpeta)
{
    p.arranca(puerto, carpeta);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.conecta(); }, 30000));
    p.pulsa(0xff0d);   // the splash
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.principal_cargada(); }, 30000));
    QTest::qWait(1500);
    p.pulsa(0xff0d);   // the company, in the selection
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.marcas().isEmpty(); }, 60000));
    QTest::qWait(1500);
    p.pulsa_con(0xffe9, 'u');
    QTest::qWait(700);
    p.pulsa('r');
    QTest::qWait(1200);
    p.pulsa('s');
}

} // namespace

TEST(ReparacionMuerta, ARepairKilledLeavesTheCompanyMarkedAndTheNextStartRemovesItsWorkFile)
{
    QTemporaryDir empresas;
    const QString empresa = QDir(empresas.path()).filePath(QStringLiteral("01.MDB"));
    // The repair's own work file, whatever its name.
    const auto trabajos = [&] {
        return QDir(empresas.path()).entryList({QStringLiteral(".repara-*")}, QDir::Files | QDir::Hidden);
    };
    const auto trabajo_escrito = [&] {
        const QStringList t = trabajos();
        return !t.isEmpty() && QFileInfo(QDir(empresas.path()).filePath(t.front())).size() > 0;
    };
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTORESCA_BUILD_DIR "/demo/01.MDB"), empresa));
    QFile::setPermissions(empresa, QFile::ReadOwner | QFile::WriteOwner);
    // Large enough for the repair to be caught at work.
    prueba::agranda_empresa(empresa, 400000);

    Programa p;
    ASSERT_NO_FATAL_FAILURE(repara(p, puertos_libres(1).front(), empresas.path()));
    ASSERT_TRUE(QTest::qWaitFor(trabajo_escrito, 60000));
    p.proceso.kill();
    ASSERT_TRUE(p.proceso.waitForFinished(10000));
    ASSERT_FALSE(trabajos().isEmpty());

    // The next opening by this user checks the company whole, and finds it whole.
    bool completa = false;
    {
        auto d = db::Database::open(empresa, db::OpenMode::ReadOnly);
        const QString dano =
            d->damageAtOpening(QDir(p.carpeta.path()).filePath(QStringLiteral("Tarvelis Vantoresca.abiertas")), [&] {
                completa = true;
                return d->damage(db::Database::Check::Full);
            });
        EXPECT_EQ(dano, QString());
        d->close();
    }
    EXPECT_TRUE(completa);

    Programa otra;
    otra.arranca(puertos_libres(1).front(), empresas.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return otra.conecta(); }, 30000));
    otra.pulsa(0xff0d);
    ASSERT_TRUE(QTest::qWaitFor([&] { return otra.principal_cargada(); }, 30000));
    EXPECT_EQ(trabajos(), QStringList());
    otra.proceso.kill();
    otra.proceso.waitForFinished(10000);
}

// Two computers through two mounts of one folder: the program started on the second one while the
// first one repairs the company leaves the repair's work file, and the repair ends well (the
// company compacted, its rows all there).
TEST(ReparacionMuerta, AStartOnAnotherComputerDuringARepairLeavesTheRepairWorking)
{
    QTemporaryDir empresas;
    const QString empresa = QDir(empresas.path()).filePath(QStringLiteral("01.MDB"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTORESCA_BUILD_DIR "/demo/01.MDB"), empresa));
    QFile::setPermissions(empresa, QFile::ReadOwner | QFile::WriteOwner);
    // Room for the compaction to take back.
    prueba::agranda_empresa(empresa, 60000);
    {
        auto d = db::Database::open(empresa);
        d->execute(QStringLiteral("DELETE FROM Relleno WHERE n % 2 = 0"));
        d->close();
    }
    const qint64 antes = QFileInfo(empresa).size();
    // The first computer's mount writes slowly: its repair takes some seconds.
    QTemporaryDir puntos;
    MontajeBindfs a(empresas.path(), QDir(puntos.path()).filePath(QStringLiteral("a")),
                    {QStringLiteral("--write-rate=%1").arg(antes / 4)});
    MontajeBindfs b(empresas.path(), QDir(puntos.path()).filePath(QStringLiteral("b")));
    if (!a.montado() || !b.montado())
        GTEST_SKIP() << a.falta().toStdString() << b.falta().toStdString();
    const auto trabajando = [&] {
        return !QDir(empresas.path())
                    .entryList({QStringLiteral(".repara-*"), QStringLiteral("REPARA.MDB*")}, QDir::Files | QDir::Hidden)
                    .isEmpty();
    };

    const auto puertos = puertos_libres(2);
    Programa p;
    ASSERT_NO_FATAL_FAILURE(repara(p, puertos[0], a.ruta(QString())));
    ASSERT_TRUE(QTest::qWaitFor(trabajando, 30000));

    // The second computer starts (its start-up clean-up) while the repair works.
    Programa otra;
    otra.arranca(puertos[1], b.ruta(QString()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return otra.conecta(); }, 30000));
    otra.pulsa(0xff0d);
    ASSERT_TRUE(QTest::qWaitFor([&] { return otra.principal_cargada(); }, 30000));
    EXPECT_TRUE(trabajando());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !trabajando(); }, 60000));
    for (Programa *q : {&otra, &p}) {
        q->senal(SIGTERM);
        if (!q->termina_bien(20000)) {
            q->proceso.kill();
            q->proceso.waitForFinished(5000);
        }
    }
    EXPECT_LT(QFileInfo(empresa).size(), antes * 3 / 4);
    auto d = db::Database::open(empresa, db::OpenMode::ReadOnly);
    EXPECT_EQ(d->damage(db::Database::Check::Full), QString());
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Relleno")).toInt(), 30000);
    d->close();
}
