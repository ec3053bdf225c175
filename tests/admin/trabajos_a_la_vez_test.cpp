// Long work on one company from two computers at once (two mounts of one folder): a restore holds
// the company as an opening does, and a second restore or a repair meanwhile is told in words what
// the other one is doing; a repair meanwhile holds it against a restore the same way.
#include "admin_prueba.h"

#include "admin/copias.h"
#include "platform/archive/archive.h"
#include "services/errores.h"
#include "support/montaje_fuse.h"
#include "support/vigia_bucle.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

using namespace admin;

namespace {

QString nombre(const QString &empresa)
{
    auto d = db::Database::open(empresa, db::OpenMode::ReadOnly);
    const QString r = d->scalar(QStringLiteral("SELECT \"Nombre\" FROM \"Datos Empresa\"")).toString();
    d->close();
    return r;
}

// What the user is shown of a refusal, and that it is one in words.
QString rechazo(const std::function<void()> &f)
{
    try {
        f();
    } catch (const db::Error &e) {
        const QString texto = servicios::texto_error_general(e);
        EXPECT_FALSE(texto.startsWith(QStringLiteral("Se ha producido el error"))) << texto.toStdString();
        return texto;
    }
    return QStringLiteral("(nada)");
}

const char *const kPrimerEquipo = "VANTORESCA_PRIMER_EQUIPO";

// The first computer: this test program run again, alone on the test below (a fork would inherit
// the windows' painting threads), doing a restore or a repair of a company; it prints its end.
std::unique_ptr<QProcess> primer_equipo(const QString &que, const QString &empresa, const QString &carpeta)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPrimerEquipo), que + '\n' + empresa + '\n' + carpeta);
    p->setProcessEnvironment(env);
    p->setProgram(QCoreApplication::applicationFilePath());
    p->setArguments({QStringLiteral("--gtest_filter=PrimerEquipo.*")});
    p->start();
    return p;
}

// How the first computer's work ended: "hecho", or "no" and why.
QString fin_de(QProcess &p)
{
    p.waitForFinished(60000);
    const QString salida = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype en = salida.indexOf(QStringLiteral("final: "));
    return en < 0 ? salida : salida.mid(en + 7).section('\n', 0, 0);
}

} // namespace

TEST(PrimerEquipo, RestoresOrRepairsAsTheOtherComputerOfATest)
{
    const QStringList orden = qEnvironmentVariable(kPrimerEquipo).split('\n');
    if (orden.size() != 3)
        GTEST_SKIP() << "run only as the other computer of a test";
    QString dicho = QStringLiteral("hecho");
    try {
        if (orden[0] == u"restaura")
            restaura_copia(orden[1], orden[2]);
        else
            db::compactFile(orden[1], orden[2]);
    } catch (const db::Error &e) {
        dicho = QStringLiteral("no ") + e.text();
    }
    std::printf("final: %s\n", dicho.toUtf8().constData());
    std::fflush(stdout);
}

TEST_F(AdminPrueba, ASecondRestoreOrARepairMeanwhileIsToldInWordsWhatTheOtherComputerDoes)
{
    db::closeShared();
    prueba::agranda_empresa(empresa, 20000);
    // The backup: the company as it was, under another name.
    {
        auto d = db::Database::open(empresa);
        d->execute(QStringLiteral("UPDATE \"Datos Empresa\" SET \"Nombre\" = 'Taller Copia'"));
        d->close();
    }
    QDir(carpeta.path()).mkdir(QStringLiteral("copias"));
    const QString copia = ruta(QStringLiteral("copia"));
    ASSERT_TRUE(QFile::copy(empresa, copia));
    archive::create(ruta(QStringLiteral("copias/01.ZIP")), {{QStringLiteral("01.MDB"), copia}});
    QFile::remove(copia);
    {
        auto d = db::Database::open(empresa);
        d->execute(QStringLiteral("UPDATE \"Datos Empresa\" SET \"Nombre\" = 'Taller Uno'"));
        d->close();
    }
    // The first computer's mount writes slowly: its long work takes a couple of seconds.
    const qint64 tamaño = QFileInfo(empresa).size();
    QTemporaryDir puntos;
    MontajeBindfs a(carpeta.path(), QDir(puntos.path()).filePath(QStringLiteral("a")),
                    {QStringLiteral("--write-rate=%1").arg(tamaño)});
    MontajeBindfs b(carpeta.path(), QDir(puntos.path()).filePath(QStringLiteral("b")));
    if (!a.montado() || !b.montado())
        GTEST_SKIP() << a.falta().toStdString() << b.falta().toStdString();
    const auto trabajando = [&](const char *prefijo) {
        return QTest::qWaitFor(
            [&] {
                return !QDir(carpeta.path())
                            .entryList({QString::fromLatin1(prefijo) + '*'}, QDir::Files | QDir::Hidden)
                            .isEmpty();
            },
            20000);
    };

    // A restore on the first computer: the second one's restore and repair are told so.
    {
        const auto primero =
            primer_equipo(QStringLiteral("restaura"), a.ruta(QStringLiteral("01.MDB")), a.ruta(QStringLiteral("copias")));
        ASSERT_TRUE(trabajando(".restaura-01.MDB"));
        const QString dice = QStringLiteral("La empresa 01.MDB se está recuperando de una copia de seguridad en el equipo ");
        const QString segunda = rechazo([&] { restaura_copia(b.ruta(QStringLiteral("01.MDB")), b.ruta(QStringLiteral("copias"))); });
        EXPECT_TRUE(segunda.startsWith(dice)) << segunda.toStdString();
        const QString reparacion = rechazo([&] {
            db::compactFile(b.ruta(QStringLiteral("01.MDB")), b.ruta(QStringLiteral(".repara-01.MDB")));
        });
        EXPECT_TRUE(reparacion.startsWith(dice)) << reparacion.toStdString();
        EXPECT_EQ(fin_de(*primero).toStdString(), "hecho");
        EXPECT_EQ(nombre(empresa).toStdString(), "Taller Copia");
    }

    // A repair on the first computer: the second one's restore is told so, and changes nothing.
    {
        {
            auto d = db::Database::open(empresa);
            d->execute(QStringLiteral("UPDATE \"Datos Empresa\" SET \"Nombre\" = 'Taller Dos'"));
            d->close();
        }
        const auto primero = primer_equipo(QStringLiteral("repara"), a.ruta(QStringLiteral("01.MDB")),
                                           a.ruta(QStringLiteral(".repara-01.MDB")));
        ASSERT_TRUE(trabajando(".repara-01.MDB"));
        const QString restauracion =
            rechazo([&] { restaura_copia(b.ruta(QStringLiteral("01.MDB")), b.ruta(QStringLiteral("copias"))); });
        EXPECT_TRUE(restauracion.startsWith(QStringLiteral("La empresa 01.MDB se está reparando en el equipo ")))
            << restauracion.toStdString();
        EXPECT_EQ(fin_de(*primero).toStdString(), "hecho");
        EXPECT_EQ(nombre(empresa).toStdString(), "Taller Dos");
    }
    EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral(".re*"), QStringLiteral("01.MDB-*")}, QDir::Files | QDir::Hidden),
              QStringList());
}
