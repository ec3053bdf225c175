// A repair killed midway in the real program: its company stays marked open, so the next opening
// checks it whole, and the next start removes the "REPARA.MDB" it left.
#include "programa_real.h"

#include "platform/db/database.h"
#include "support/vigia_bucle.h"

#include <QFileInfo>
#include <QTest>

TEST(ReparacionMuerta, ARepairKilledLeavesTheCompanyMarkedAndTheNextStartRemovesItsWorkFile)
{
    QTemporaryDir empresas;
    const QString empresa = QDir(empresas.path()).filePath(QStringLiteral("01.MDB"));
    const QString trabajo = QDir(empresas.path()).filePath(QStringLiteral("REPARA.MDB"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTORESCA_BUILD_DIR "/demo/01.MDB"), empresa));
    QFile::setPermissions(empresa, QFile::ReadOwner | QFile::WriteOwner);
    // Large enough for the repair to be caught at work.
    prueba::agranda_empresa(empresa, 400000);

    Programa p;
    ASSERT_TRUE(hasta_la_seleccion(p, empresas.path()));
    p.pulsa(0xff0d);   // the company, in the selection
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.marcas().isEmpty(); }, 60000));
    QTest::qWait(1500);
    // "Reparar Base de Datos" in "Utilidades", and Yes to its question once it could be read.
    p.pulsa_con(0xffe9, 'u');
    QTest::qWait(700);
    p.pulsa('r');
    QTest::qWait(1200);
    p.pulsa('s');
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(trabajo).size() > 0; }, 60000));
    p.proceso.kill();
    ASSERT_TRUE(p.proceso.waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(trabajo));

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
    EXPECT_FALSE(QFileInfo::exists(trabajo));
    otra.proceso.kill();
    otra.proceso.waitForFinished(10000);
}
