// The writer of files for other programs: whole or not at all (a real child killed while writing
// leaves nothing under the name, and its temporary goes at the next write or clean-up), readable
// by the owner alone or by a shared folder's group; and the Windows-1252 text rule.
#include "support/otro_proceso.h"

#include "platform/files/whole_file.h"
#include "platform/files/windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <sys/stat.h>

using namespace files;

namespace {

QByteArray contenido(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct stat estado(const QString &ruta)
{
    struct stat st {};
    ::stat(QFile::encodeName(ruta).constData(), &st);
    return st;
}

QStringList temporales(const QString &carpeta)
{
    return QDir(carpeta).entryList({QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden);
}

} // namespace

TEST(WholeFile, WrittenWholeReplacingOrNotAndReadableByTheOwnerAlone)
{
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString ruta = dir.filePath(QStringLiteral("XDIARIO.DBF"));
    writeWhole(ruta, "uno");
    EXPECT_EQ(contenido(ruta), "uno");
    EXPECT_EQ(estado(ruta).st_mode & 0777, 0600u);
    writeWhole(ruta, "dos");
    EXPECT_EQ(contenido(ruta), "dos");
    // Not over a file when told so; the temporary goes with the writer.
    {
        WholeFile f(ruta);
        EXPECT_EQ(f.temporaryPath(), ruta + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()) + ".tmp");
        f.write("tres");
        EXPECT_THROW(f.commit(false), Error);
        try {
            f.commit(false);
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("ya existe"))) << e.text().toStdString();
        }
    }
    EXPECT_EQ(contenido(ruta), "dos");
    EXPECT_TRUE(temporales(dir.path()).isEmpty());
    // Two writers of one name in one run take two temporaries.
    {
        WholeFile a(ruta), b(ruta);
        EXPECT_NE(a.temporaryPath(), b.temporaryPath());
    }
    // A folder that does not exist is said in Spanish.
    try {
        writeWhole(dir.filePath(QStringLiteral("no/hay.txt")), "x");
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("la carpeta no existe"))) << e.text().toStdString();
    }
}

TEST(WholeFile, InASharedFolderTheFileTakesTheFolderGroup)
{
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0770);
    const QString ruta = dir.filePath(QStringLiteral("remesa.txt"));
    writeWhole(ruta, "x");
    EXPECT_EQ(estado(ruta).st_mode & 0777, 0660u);
    EXPECT_EQ(estado(ruta).st_gid, estado(dir.path()).st_gid);
    // A file another layer made gets the same.
    const QString otro = dir.filePath(QStringLiteral("otro"));
    QFile f(otro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QFile::setPermissions(otro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    givePrivateAccess(otro);
    EXPECT_EQ(estado(otro).st_mode & 0777, 0660u);
}

TEST(WholeFile, AChildKilledWhileWritingLeavesNoFileAndItsTemporaryGoesNextRun)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("XSUBCTA.DBF"));
    writeWhole(ruta, "anterior");
    const QString nuevo = dir.filePath(QStringLiteral("nuevo.pdf"));
    for (const QString &destino : {ruta, nuevo}) {
        OtroProceso hijo([&](const std::function<void(const QByteArray &)> &envia) {
            WholeFile f(destino);
            f.write(QByteArray(1 << 20, 'x'));
            envia(QFile::encodeName(f.temporaryPath()));
            for (;;) {
                f.write(QByteArray(4096, 'y'));
                ::usleep(1000);
            }
            return 0;
        });
        const QString temporal = QFile::decodeName(hijo.linea());
        ASSERT_FALSE(temporal.isEmpty());
        EXPECT_TRUE(QFile::exists(temporal));
        // A live run's temporary is nobody's leftover.
        EXPECT_EQ(removeDeadTemporaries(dir.path()), 0);
        hijo.mata();
        EXPECT_TRUE(QFile::exists(temporal));
        // The name holds what it held before, or nothing.
        EXPECT_EQ(contenido(destino), destino == ruta ? QByteArray("anterior") : QByteArray());
        EXPECT_EQ(QFile::exists(destino), destino == ruta);
        if (destino == ruta) {
            // The next write of the name takes it away.
            writeWhole(ruta, "siguiente");
            EXPECT_EQ(contenido(ruta), "siguiente");
        } else {
            // Start-up's clean-up of the folder does.
            EXPECT_EQ(removeDeadTemporaries(dir.path()), 1);
        }
        EXPECT_FALSE(QFile::exists(temporal));
    }
    // The logs and work copies beside a dead temporary go with it; a user's own files stay.
    for (const char *n : {"a.MDB.99999.tmp-journal", "b.ZIP.123.tmp.AbC123", "notas.tmp", "c.txt"})
        QFile(dir.filePath(QString::fromLatin1(n))).open(QIODevice::WriteOnly);
    EXPECT_EQ(removeDeadTemporaries(dir.path()), 2);
    EXPECT_EQ(temporales(dir.path()), QStringList{QStringLiteral("notas.tmp")});
}

TEST(WholeFile, TheNextWriteIntoAFolderRemovesWhatDeadRunsLeftThere)
{
    QTemporaryDir dir;
    // Four runs writing into one folder at once, then killed.
    std::vector<std::unique_ptr<OtroProceso>> hijos;
    QStringList dejados;
    for (const char *n : {"REMESA", "Factura de Venta 12.pdf", "Parte 3.html", "XDIARIO.DBF"}) {
        const QString destino = dir.filePath(QString::fromLatin1(n));
        hijos.push_back(std::make_unique<OtroProceso>([&](const std::function<void(const QByteArray &)> &envia) {
            WholeFile f(destino);
            f.write(QByteArray(64 << 10, 'x'));
            envia(QFile::encodeName(f.temporaryPath()));
            for (;;)
                ::usleep(1000);
            return 0;
        }));
        dejados << QFile::decodeName(hijos.back()->linea());
    }
    for (const auto &h : hijos)
        h->mata();
    for (const QString &t : dejados)
        EXPECT_TRUE(QFile::exists(t)) << t.toStdString();
    EXPECT_EQ(temporales(dir.path()).size(), 4);
    // A live writer's temporary stays.
    WholeFile vivo(dir.filePath(QStringLiteral("otro.pdf")));
    writeWhole(dir.filePath(QStringLiteral("Remesa de hoy")), "x");
    EXPECT_EQ(temporales(dir.path()), QStringList{QFileInfo(vivo.temporaryPath()).fileName()});
    EXPECT_EQ(contenido(dir.filePath(QStringLiteral("Remesa de hoy"))), "x");
}

// A folder that is missing and one that is there but takes no file are told apart.
TEST(WholeFile, AFolderThatTakesNoFileIsNotToldMissing)
{
    QTemporaryDir dir;
    struct Caso {
        QString ruta;
        const char *causa;
    };
    const Caso casos[] = {
        {dir.filePath(QStringLiteral("no/XDIARIO.DBF")), "la carpeta no existe"},
        {QStringLiteral("/proc/XDIARIO.DBF"), "no se puede crear ningún fichero en la carpeta"},
    };
    for (const Caso &c : casos) {
        try {
            WholeFile f(c.ruta);
            ADD_FAILURE() << c.ruta.toStdString();
        } catch (const Error &e) {
            EXPECT_EQ(e.text(), QStringLiteral("No se pudo escribir el fichero %1: %2.").arg(c.ruta, QString::fromUtf8(c.causa)));
        }
    }
}

TEST(Windows1252, EveryCharacterOfTheCodePageAndAStatedRuleForTheRest)
{
    struct Caso { QString texto; QByteArray bytes; };
    const Caso casos[] = {
        {QStringLiteral(u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"), QByteArray("\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F")},
        {QStringLiteral(u"Peña ñÑáéíóúüÜ ¿¡ªº"), QByteArray("Pe\xF1" "a \xF1\xD1\xE1\xE9\xED\xF3\xFA\xFC\xDC \xBF\xA1\xAA\xBA")},
        {QStringView(u"a\u0000b\tc\u007F", 6).toString(), QByteArray("a b c ")},   // control characters: a space each
        {QStringLiteral(u"Łódź ő ﬁ"), QByteArray("?\xF3" "dz o f")},     // a decomposition's first in the page, else "?"
        {QStringLiteral(u"ﬁǅ№㎏½ǈ𝐀"), QByteArray("fDNk\xBD" "LA")},        // never more than one byte a character
        {QStringLiteral(u"😀x"), QByteArray("?x")},                       // one "?" per character, not per unit
    };
    for (const Caso &c : casos)
        EXPECT_EQ(toWindows1252(c.texto), c.bytes) << c.texto.toStdString();
    const QString todos = casos[0].texto + casos[1].texto;
    EXPECT_EQ(fromWindows1252(toWindows1252(todos)), todos);
}
