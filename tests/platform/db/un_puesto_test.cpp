// A company file on a file system whose locks other computers may not see (FUSE, any type not
// known) is used by one workstation at a time, through the lock file beside it, which every
// workstation honours; and a company file takes the access of the files the program makes.
#include "db_test_support.h"

#include "support/otro_proceso.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

using namespace db;

namespace {

constexpr long kFuse = 0x65735546, kExt4 = 0xEF53, kNfs = 0x6969;

class UnPuesto : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->execute("CREATE TABLE t (x)");
        db->execute("INSERT INTO t VALUES (1)");
        db->close();
        db.reset();
    }
    void TearDown() override
    {
        setFileSystemTypeOverride(std::nullopt);
        DbTest::TearDown();
    }
    // A workstation in a child process: opens the company through a folder of the given type and
    // holds it; it ends without closing it (as a run that dies) unless cierra.
    static int puesto(const QString &ruta, std::optional<long> tipo, bool cierra,
                      const std::function<void(const QByteArray &)> &envia)
    {
        setFileSystemTypeOverride(tipo);
        setSharedFile(ruta);
        try {
            auto d = shared();
            envia(d->journal() == Journal::Rollback ? "rollback" : "wal");
            QThread::msleep(1500);
            if (cierra)
                closeShared();
        } catch (const Error &e) {
            envia("rechazada " + QByteArray::number(e.number()) + " " + e.text().toUtf8());
        }
        return 0;
    }
    static QString rechazo(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const Error &e) {
            return QString::number(e.number()) + " " + e.text();
        }
        return {};
    }
};

} // namespace

TEST(Compartir, OnlyKnownLocalDisksTakeWalAndEveryOtherFileSystemOneWorkstation)
{
    struct Case {
        long type;
        Sharing sharing;
    };
    const Case cases[] = {
        {0xEF53, Sharing::LocalDisk},              // ext4
        {0x58465342, Sharing::LocalDisk},          // XFS
        {long(0x9123683E), Sharing::LocalDisk},    // Btrfs
        {0x01021994, Sharing::LocalDisk},          // tmpfs
        {long(0xF2F52010), Sharing::LocalDisk},    // F2FS
        {0x2FC12FC1, Sharing::LocalDisk},          // ZFS
        {0x6969, Sharing::NetworkLocks},           // NFS
        {long(0xFF534D42), Sharing::NetworkLocks}, // CIFS
        {long(0xFE534D42), Sharing::NetworkLocks}, // SMB2
        {0x65735546, Sharing::OneWorkstation},     // FUSE: sshfs, a desktop's SMB or SFTP mount
        {0x73717368, Sharing::OneWorkstation},     // SquashFS: not known as a disk to share from
        {0, Sharing::OneWorkstation},              // not told
    };
    for (const Case &c : cases) {
        setFileSystemTypeOverride(c.type);
        EXPECT_EQ(sharingFor(QStringLiteral("/tmp/01.MDB")), c.sharing) << std::hex << c.type;
        EXPECT_EQ(journalFor(QStringLiteral("/tmp/01.MDB")) == Journal::Wal, c.sharing == Sharing::LocalDisk)
            << std::hex << c.type;
    }
    setFileSystemTypeOverride(std::nullopt);
}

TEST_F(UnPuesto, ASecondWorkstationIsRefusedNamingWhoHoldsItAndADeadOnesLockIsTakenOver)
{
    const QString ruta = file("01.MDB");
    const QString cerrojo = ruta + "-en-uso";
    {
        OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
            return puesto(ruta, kFuse, false, envia);
        });
        ASSERT_EQ(otro.linea(20000), QByteArray("rollback"));
        EXPECT_TRUE(QFileInfo::exists(cerrojo));
        // Another workstation through the same mount, and the computer that has the disk.
        for (const long tipo : {kFuse, kExt4, kNfs}) {
            setFileSystemTypeOverride(tipo);
            const QString texto = rechazo([&] { Database::open(ruta, OpenMode::ReadOnly); });
            EXPECT_TRUE(texto.startsWith("3045 La empresa está abierta en el equipo " + QSysInfo::machineHostName()
                                         + " (usuario "))
                << std::hex << tipo << " " << texto.toStdString();
            EXPECT_TRUE(texto.contains("comparta la carpeta por NFS o SMB/CIFS")) << texto.toStdString();
        }
        EXPECT_EQ(otro.espera(), 0);
    }
    // The other run died holding it: its lock is taken over, and goes when the company closes.
    ASSERT_TRUE(QFileInfo::exists(cerrojo));
    setFileSystemTypeOverride(kFuse);
    setSharedFile(ruta);
    EXPECT_EQ(shared()->scalar("SELECT count(*) FROM t").toInt(), 1);
    EXPECT_EQ(shared()->journal(), Journal::Rollback);
    EXPECT_TRUE(DbTest::contentsOf(cerrojo).contains("proceso=" + QByteArray::number(::getpid())));
    auto otra = Database::open(ruta);   // a second connection of this run
    otra->close();
    EXPECT_TRUE(QFileInfo::exists(cerrojo));
    closeShared();
    EXPECT_FALSE(QFileInfo::exists(cerrojo));
}

TEST_F(UnPuesto, ALockNamingAnotherComputerIsHonouredWhereverTheFileIsOpenedFrom)
{
    const QString ruta = file("01.MDB");
    {
        QFile f(ruta + "-en-uso");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("equipo=MOSTRADOR\nusuario=ana\nfecha=2026-03-02T09:15:00\nproceso=1\n");
    }
    for (const long tipo : {kFuse, kExt4}) {
        setFileSystemTypeOverride(tipo);
        EXPECT_EQ(rechazo([&] { Database::open(ruta); }).left(
                      QStringLiteral("3045 La empresa está abierta en el equipo MOSTRADOR (usuario ana) desde el "
                                     "02/03/2026 a las 09:15.")
                          .size()),
                  "3045 La empresa está abierta en el equipo MOSTRADOR (usuario ana) desde el 02/03/2026 a las 09:15.")
            << std::hex << tipo;
        // Nor is it compacted or removed under it.
        EXPECT_EQ(errorOf([&] { compactFile(ruta, file("REPARA.MDB")); }), ErrLocked) << std::hex << tipo;
        EXPECT_EQ(errorOf([&] { removeFile(ruta); }), ErrLocked) << std::hex << tipo;
        EXPECT_TRUE(QFileInfo::exists(ruta));
    }
    EXPECT_TRUE(QFileInfo::exists(ruta + "-en-uso"));
}

TEST_F(UnPuesto, AWorkstationThroughTheMountRefusesAFileALocalOpeningHoldsInWal)
{
    const QString ruta = file("01.MDB");
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
        setFileSystemTypeOverride(kFuse);
        QThread::msleep(500);
        try {
            Database::open(ruta)->close();
            envia("abierta");
        } catch (const Error &e) {
            envia("rechazada " + e.text().toUtf8());
        }
        return 0;
    });
    setFileSystemTypeOverride(kExt4);
    setSharedFile(ruta);
    ASSERT_EQ(shared()->journal(), Journal::Wal);
    shared()->execute("INSERT INTO t VALUES (2)");
    const QByteArray dicho = otro.linea(20000);
    EXPECT_TRUE(dicho.startsWith("rechazada La empresa está abierta en modo local en otro equipo.")) << dicho.constData();
    EXPECT_EQ(otro.espera(), 0);
    EXPECT_FALSE(QFileInfo::exists(ruta + "-en-uso"));
    EXPECT_EQ(shared()->scalar("SELECT count(*) FROM t").toInt(), 2);
}

// A real FUSE file system (bindfs) over the test's folder, where the machine allows mounting one.
class MontajeFuse : public UnPuesto {
protected:
    void SetUp() override
    {
        UnPuesto::SetUp();
        if (!QFileInfo::exists("/dev/fuse") || QStandardPaths::findExecutable("bindfs").isEmpty())
            GTEST_SKIP() << "no FUSE here (/dev/fuse or bindfs missing)";
        montaje = dir.filePath("montaje");
        QDir().mkpath(montaje);
        if (QProcess::execute("bindfs", {dir.path(), montaje}) != 0 || fileSystemType(montaje) != kFuse)
            GTEST_SKIP() << "a FUSE file system cannot be mounted here";
        montado = true;
    }
    void TearDown() override
    {
        if (montado)
            QProcess::execute("fusermount", {"-u", montaje});
        UnPuesto::TearDown();
    }
    QString montaje;
    bool montado = false;
};

TEST_F(MontajeFuse, OneWorkstationAtATimeThroughTheMountAndTheDiskHonoursItsLock)
{
    const QString porMontaje = QDir(montaje).filePath("01.MDB");
    {
        OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
            return puesto(porMontaje, std::nullopt, true, envia);
        });
        ASSERT_EQ(otro.linea(20000), QByteArray("rollback"));
        EXPECT_TRUE(QFileInfo::exists(file("01.MDB-en-uso")));
        EXPECT_TRUE(rechazo([&] { Database::open(porMontaje); }).startsWith("3045 La empresa está abierta en el equipo"));
        EXPECT_TRUE(rechazo([&] { Database::open(file("01.MDB")); }).startsWith("3045 La empresa está abierta en el equipo"));
        EXPECT_EQ(otro.espera(), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(file("01.MDB-en-uso")));
    EXPECT_FALSE(QFileInfo::exists(file("01.MDB-wal")));
    // The disk's own computer in WAL: the workstation through the mount is refused.
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
        QThread::msleep(700);
        return puesto(porMontaje, std::nullopt, true, envia);
    });
    setSharedFile(file("01.MDB"));
    ASSERT_EQ(shared()->journal(), Journal::Wal);
    const QByteArray dicho = otro.linea(20000);
    EXPECT_TRUE(dicho.startsWith("rechazada 3045 La empresa está abierta en modo local en otro equipo.")) << dicho.constData();
    EXPECT_EQ(otro.espera(), 0);
    EXPECT_EQ(shared()->scalar("SELECT count(*) FROM t").toInt(), 1);
}

TEST_F(UnPuesto, ACompanyFileCopiedInTakesTheAccessOfTheFilesTheProgramMakes)
{
    const auto modo = [](const QString &f) {
        struct stat st {};
        return ::stat(QFile::encodeName(f).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    const auto grupo = [](const QString &f) {
        struct stat st {};
        return ::stat(QFile::encodeName(f).constData(), &st) == 0 ? long(st.st_gid) : -1L;
    };
    // In a folder of its owner alone: 0600, its log and index too.
    const QString ruta = file("01.MDB");
    ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), 0644), 0);
    setSharedFile(ruta);
    shared()->execute("INSERT INTO t VALUES (2)");
    for (const char *f : {"", "-wal", "-shm"})
        EXPECT_EQ(modo(ruta + f), 0600) << f;
    closeShared();

    // In a shared folder (setgid, its group may write): 0660 with the folder's group, in the
    // rollback journal too.
    const QString carpeta = file("compartida");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const gid_t otroGrupo = ::getgid() == 100 ? 0 : 100;
    if (::chown(QFile::encodeName(carpeta).constData(), uid_t(-1), otroGrupo) != 0)
        GTEST_SKIP() << "the folder's group cannot be changed here";
    ASSERT_EQ(::chmod(QFile::encodeName(carpeta).constData(), 02770), 0);
    const QString otra = QDir(carpeta).filePath("02.MDB");
    ASSERT_TRUE(QFile::copy(ruta, otra));
    ASSERT_EQ(::chmod(QFile::encodeName(otra).constData(), 0644), 0);
    ASSERT_EQ(::chown(QFile::encodeName(otra).constData(), uid_t(-1), ::getgid()), 0);
    setFileSystemTypeOverride(kNfs);
    setSharedFile(otra);
    shared()->begin();
    shared()->execute("INSERT INTO t VALUES (3)");
    EXPECT_EQ(modo(otra + "-journal"), 0660);
    EXPECT_EQ(grupo(otra + "-journal"), long(otroGrupo));
    shared()->commit();
    EXPECT_EQ(modo(otra), 0660);
    EXPECT_EQ(grupo(otra), long(otroGrupo));
}
