// A restore killed in the real program while it extracts the company: the company stays as it was,
// and the next start leaves nothing of the restore beside it.
#include "programa_real.h"

#include "admin/copias.h"
#include "platform/db/database.h"
#include "support/vigia_bucle.h"

#include <QFileInfo>
#include <QTest>

namespace {

QStringList restos(const QString &carpeta)
{
    return QDir(carpeta).entryList({QStringLiteral(".restaura-*")}, QDir::Files | QDir::Hidden | QDir::System);
}

bool extrayendo(const QString &carpeta)
{
    for (const QString &f : restos(carpeta))
        if (QFileInfo(QDir(carpeta).filePath(f)).size() > 0)
            return true;
    return false;
}

} // namespace

TEST(RestauracionMuerta, ARestoreKilledWhileItExtractsLeavesNothingBesideTheCompanyAtTheNextStart)
{
    QTemporaryDir empresas;
    const QString empresa = QDir(empresas.path()).filePath(QStringLiteral("01.MDB"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTORESCA_BUILD_DIR "/demo/01.MDB"), empresa));
    QFile::setPermissions(empresa, QFile::ReadOwner | QFile::WriteOwner);
    // Large enough for the extraction to be caught at work; the backup where the window looks first.
    prueba::agranda_empresa(empresa, 100000);
    admin::hace_copia(empresa, empresas.path());
    const qint64 tamaño = QFileInfo(empresa).size();

    Programa p;
    ASSERT_TRUE(hasta_la_seleccion(p, empresas.path()));
    p.pulsa(0xff0d);   // the company, in the selection
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.marcas().isEmpty(); }, 60000));
    QTest::qWait(1500);
    p.pulsa_con(0xffe9, 'e');   // Empresa
    QTest::qWait(700);
    p.pulsa('c');   // Copias de Seguridad
    QTest::qWait(1500);
    inicia_restauracion_por_teclas(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return extrayendo(empresas.path()); }, 30000));
    p.proceso.kill();
    ASSERT_TRUE(p.proceso.waitForFinished(10000));
    ASSERT_FALSE(restos(empresas.path()).isEmpty());
    EXPECT_EQ(QFileInfo(empresa).size(), tamaño);

    // Gone as the next run starts, before its first window.
    Programa otra;
    otra.arranca(puertos_libres(1).front(), empresas.path());
    EXPECT_TRUE(QTest::qWaitFor([&] { return restos(empresas.path()).isEmpty(); }, 15000))
        << restos(empresas.path()).join(' ').toStdString();
    EXPECT_EQ(QFileInfo(empresa).size(), tamaño);
    otra.proceso.kill();
    otra.proceso.waitForFinished(10000);
}
