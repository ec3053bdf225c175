// A company file on a file system whose locks other computers may not see (FUSE, any type not
// known) is used by one workstation at a time, through the lock file beside it, which every
// workstation honours; and a company file takes the access of the files the program makes.
#include "db_test_support.h"

#include "support/montaje_fuse.h"
#include "support/otro_proceso.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QTest>
#include <QThread>

#include <cstdlib>
#include <fcntl.h>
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
        montaje = dir.filePath("montaje");
        bindfs = std::make_unique<MontajeBindfs>(dir.path(), montaje, opciones());
        if (!bindfs->montado())
            GTEST_SKIP() << bindfs->falta().toStdString();
    }
    void TearDown() override
    {
        setLockCreateErrorOverride(0);
        bindfs.reset();
        UnPuesto::TearDown();
    }
    virtual QStringList opciones() const { return {}; }
    QString montaje;
    std::unique_ptr<MontajeBindfs> bindfs;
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

// A run that ends holding the company through the mount, its connection left to the program's
// statics: it exits well, and its lock goes with it.
TEST_F(MontajeFuse, ARunEndingWithTheCompanyOpenExitsWellAndRemovesItsLock)
{
    const QString porMontaje = QDir(montaje).filePath("01.MDB");
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
        setSharedFile(porMontaje);
        envia(QByteArray::number(shared()->scalar("SELECT count(*) FROM t").toInt()));
        std::exit(0);
        return 1;
    });
    ASSERT_EQ(otro.linea(20000), QByteArray("1"));
    EXPECT_EQ(otro.espera(), 0);
    EXPECT_FALSE(QFileInfo::exists(file("01.MDB-en-uso")));
}

// A lock that no live run of this computer holds: junk, a file still empty, one of a computer that
// is off or gone. Its refusal names the file and what it says; once the user says nobody has the
// company open it is taken over, and the company is this workstation's.
TEST_F(MontajeFuse, ALockNoRunHereHoldsNamesItsFileAndIsTakenOverWhenTheUserSaysSo)
{
    QByteArray azar(4096, '\0');
    for (char &c : azar)
        c = char(std::rand());
    struct Caso {
        const char *nombre;
        QByteArray contenido;
        QString equipo;   // the computer the refusal names
    };
    const Caso casos[] = {
        {"junk text", "esto no es un cerrojo\n", ""},
        {"4 KB of random bytes", azar, ""},
        {"50 MB", QByteArray(50 << 20, 'x'), ""},
        {"empty, its maker gone at once", "", ""},
        {"a computer that is off", "equipo=PORTATIL-VIEJO\nusuario=luis\nfecha=2025-11-20T18:02:00\nproceso=4242\n",
         "PORTATIL-VIEJO"},
    };
    const QString porMontaje = QDir(montaje).filePath("01.MDB");
    const QString cerrojo = workstationLockPath(porMontaje);
    for (const Caso &c : casos) {
        {
            QFile f(file("01.MDB-en-uso"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contenido);
        }
        std::optional<WorkstationLockHolder> quien;
        try {
            Database::open(porMontaje);
        } catch (const WorkstationLocked &e) {
            quien = e.holder();
            EXPECT_TRUE(e.text().contains("el fichero '" + cerrojo + "'")) << c.nombre << " " << e.text().toStdString();
            EXPECT_EQ(e.text().startsWith("La empresa está abierta en el equipo PORTATIL-VIEJO (usuario luis) desde el "
                                          "20/11/2025 a las 18:02."),
                      !c.equipo.isEmpty())
                << c.nombre << " " << e.text().toStdString();
        }
        ASSERT_TRUE(quien) << c.nombre;
        EXPECT_EQ(quien->lockFile, cerrojo) << c.nombre;
        EXPECT_EQ(quien->computer, c.equipo) << c.nombre;
        EXPECT_FALSE(quien->reachable) << c.nombre;
        ASSERT_TRUE(takeOverWorkstationLock(*quien)) << c.nombre;
        setSharedFile(porMontaje);
        EXPECT_EQ(shared()->scalar("SELECT count(*) FROM t").toInt(), 1) << c.nombre;
        EXPECT_TRUE(DbTest::contentsOf(cerrojo).contains("proceso=" + QByteArray::number(::getpid()))) << c.nombre;
        closeShared();
        EXPECT_FALSE(QFileInfo::exists(cerrojo)) << c.nombre;
    }
}

// A take-over removes only the lock the user was shown: one another workstation made meanwhile stays.
TEST_F(MontajeFuse, ATakeOverLeavesALockMadeSinceTheQuestion)
{
    const QString porMontaje = QDir(montaje).filePath("01.MDB");
    const QString cerrojo = workstationLockPath(porMontaje);
    WorkstationLockHolder visto;
    visto.lockFile = cerrojo;
    visto.seen = "basura";
    QFile f(file("01.MDB-en-uso"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("equipo=MOSTRADOR\nusuario=ana\nfecha=2026-03-02T09:15:00\nproceso=1\n");
    f.close();
    EXPECT_TRUE(takeOverWorkstationLock(visto));
    EXPECT_TRUE(DbTest::contentsOf(cerrojo).startsWith("equipo=MOSTRADOR\n"));
}

// Two workstations starting at the same instant: the one whose lock is still being written when
// the other reads it is named, not taken for a file that names nobody.
TEST_F(MontajeFuse, ALockStillBeingWrittenNamesItsMaker)
{
    const QString enDisco = file("01.MDB-en-uso");
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
        const int fd = ::open(QFile::encodeName(enDisco).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        envia("creado");
        QThread::msleep(400);
        const QByteArray contenido = "equipo=MOSTRADOR\nusuario=ana\nfecha=2026-03-02T09:15:00\nproceso=1\n";
        return ::write(fd, contenido.constData(), size_t(contenido.size())) == contenido.size() ? 0 : 1;
    });
    ASSERT_EQ(otro.linea(20000), QByteArray("creado"));
    EXPECT_TRUE(rechazo([&] { Database::open(QDir(montaje).filePath("01.MDB")); })
                    .startsWith("3045 La empresa está abierta en el equipo MOSTRADOR (usuario ana)"));
    EXPECT_EQ(otro.espera(), 0);
}

// Some mounts (sshfs) answer the exclusive create over a lock that stands with another error than
// "exists": the refusal still names who holds the company.
TEST_F(MontajeFuse, ACreateRefusedWithAnotherErrorNamesTheHolderOfTheLockThatStands)
{
    const QString porMontaje = QDir(montaje).filePath("01.MDB");
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
        return puesto(porMontaje, std::nullopt, true, envia);
    });
    ASSERT_EQ(otro.linea(20000), QByteArray("rollback"));
    setLockCreateErrorOverride(EACCES);
    const QString texto = rechazo([&] { Database::open(porMontaje); });
    EXPECT_TRUE(texto.startsWith("3045 La empresa está abierta en el equipo " + QSysInfo::machineHostName() + " (usuario "))
        << texto.toStdString();
    EXPECT_EQ(otro.espera(), 0);
}

// A workstation on the disk's own computer and one through the mount, started at one instant,
// round after round on a company whose header says WAL: one of them always gets it.
TEST_F(MontajeFuse, TwoWorkstationsStartingTogetherAreNeverBothRefused)
{
    const QString enDisco = file("01.MDB"), porMontaje = QDir(montaje).filePath("01.MDB");
    QStringList ambas;
    for (int ronda = 0; ronda < 4; ++ronda) {
        {   // back into WAL, as a local opening leaves it
            auto d = Database::open(enDisco);
            ASSERT_TRUE(d->useFolderJournal());
            d->close();
        }
        const qint64 inicio = QDateTime::currentMSecsSinceEpoch() + 300;
        const auto arranca = [&](const QString &ruta) {
            return std::make_unique<OtroProceso>([ruta, inicio](const std::function<void(const QByteArray &)> &envia) {
                QThread::msleep(std::max<qint64>(0, inicio - QDateTime::currentMSecsSinceEpoch()));
                return puesto(ruta, std::nullopt, true, envia);
            });
        };
        auto local = arranca(enDisco);
        auto remoto = arranca(porMontaje);
        const QByteArray a = local->linea(20000), b = remoto->linea(20000);
        EXPECT_EQ(local->espera(), 0);
        EXPECT_EQ(remoto->espera(), 0);
        if (a.startsWith("rechazada") && b.startsWith("rechazada"))
            ambas << QString::fromUtf8(a + " / " + b);
        EXPECT_FALSE(QFileInfo::exists(file("01.MDB-en-uso"))) << ronda;
    }
    EXPECT_TRUE(ambas.isEmpty()) << ambas.join('\n').toStdString();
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

namespace {

// A company of its own rows: n rows of the name, some 200 bytes each.
void llena(const QString &ruta, const QString &nombre, int n)
{
    auto d = Database::open(ruta, OpenMode::Create);
    d->execute("CREATE TABLE Clientes (n INTEGER PRIMARY KEY, nombre TEXT)");
    d->execute("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?) "
               "INSERT INTO Clientes SELECT i, ? || printf('%0180d', i) FROM s",
               {n, nombre});
    d->close();
}

QString clientes(const QString &ruta)
{
    auto d = Database::open(ruta, OpenMode::ReadOnly);
    const QString r = d->scalar("SELECT count(*) || ' ' || min(substr(nombre, 1, 3)) || max(substr(nombre, 1, 3)) "
                                "FROM Clientes").toString();
    d->close();
    return r;
}

// The names in a folder that start with prefijo.
QStringList empiezan(const QString &carpeta, const QString &prefijo)
{
    return QDir(carpeta).entryList({prefijo + "*"}, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// Two computers through two mounts of one folder repair two companies a moment apart, both naming
// the same work file: each has a work file of its own, and each company keeps its own customers.
// A work file of this computer whose run is gone goes at the clean-up; a live run's, and another
// computer's, stay.
TEST_F(UnPuesto, TwoCompaniesRepairedAtOnceThroughTwoMountsKeepTheirOwnCustomers)
{
    llena(file("01.MDB"), "uno", 12000);
    llena(file("02.MDB"), "dos", 6000);
    const qint64 tamaño = QFileInfo(file("01.MDB")).size();
    // The first computer's mount writes slowly: its repair takes a couple of seconds.
    QTemporaryDir puntos;
    MontajeBindfs a(dir.path(), QDir(puntos.path()).filePath("a"), {QStringLiteral("--write-rate=%1").arg(tamaño)});
    MontajeBindfs b(dir.path(), QDir(puntos.path()).filePath("b"));
    if (!a.montado() || !b.montado())
        GTEST_SKIP() << a.falta().toStdString() << b.falta().toStdString();
    OtroProceso primero([&](const auto &envia) {
        try {
            compactFile(a.ruta("01.MDB"), a.ruta("REPARA.MDB"));
            envia("hecho");
        } catch (const Error &e) {
            envia("no " + e.text().toUtf8());
        }
        return 0;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !empiezan(dir.path(), "REPARA.MDB").isEmpty(); }, 10000));
    QThread::msleep(300);
    // Meanwhile this computer's start-up clean-up leaves the live run's work file.
    removeDeadWorkFiles(b.ruta(""), "REPARA.MDB");
    const QStringList trabajo = empiezan(dir.path(), "REPARA.MDB");
    compactFile(b.ruta("02.MDB"), b.ruta("REPARA.MDB"));
    EXPECT_EQ(empiezan(dir.path(), "REPARA.MDB"), trabajo);
    EXPECT_EQ(primero.linea(30000), "hecho");
    EXPECT_EQ(primero.espera(), 0);
    EXPECT_EQ(clientes(file("01.MDB")).toStdString(), "12000 unouno");
    EXPECT_EQ(clientes(file("02.MDB")).toStdString(), "6000 dosdos");
    EXPECT_EQ(empiezan(dir.path(), "REPARA.MDB"), QStringList());

    // Left by runs: of this computer, dead and alive; of another computer.
    const QString aqui = QSysInfo::machineHostName();
    const QString vivo = QStringLiteral(".repara-01.MDB~%1~%2~ab").arg(aqui).arg(::getpid());
    const QString otroEquipo = QStringLiteral(".repara-01.MDB~otro-equipo~1~ab");
    const QString muerta = QStringLiteral(".repara-02.MDB~%1~%2~cd").arg(aqui).arg(9999999);   // no such process
    for (const QString &f : {vivo, otroEquipo, muerta, muerta + "-journal"}) {
        QFile h(file(f));
        ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(removeDeadWorkFiles(b.ruta(""), ".repara-*"), 2);
    EXPECT_EQ(empiezan(dir.path(), ".repara-"), (QStringList{otroEquipo, vivo}));
}
