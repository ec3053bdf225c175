// Workstations of several computers on one company file: a share workstation never uses a file a
// local opening holds in WAL, a local opening never moves into WAL a file share workstations hold,
// one taking the file out of WAL leaves no log or index beside it for another starting meanwhile,
// and a write waits for the other workstation's write as long as it takes, up to the limit.
#include "db_test_support.h"

#include "support/otro_proceso.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

using namespace db;

namespace {

constexpr long kNfs = 0x6969, kExt4 = 0xEF53;

class PuestosRed : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->execute("CREATE TABLE t (x)");
        db->execute("INSERT INTO t VALUES (1)");
        ASSERT_EQ(db->journal(), Journal::Wal);
        db->close();
        db.reset();
    }
    void TearDown() override
    {
        setFileSystemTypeOverride(std::nullopt);
        setBusyWaitLimit(kDefaultBusyWaitMs);
        setBusyWaitHandler(nullptr);
        DbTest::TearDown();
    }
    // A share workstation in a child process: opens the company and says how it went.
    static int puesto_compartido(const QString &ruta, const std::function<void(const QByteArray &)> &envia, int espera_ms)
    {
        setFileSystemTypeOverride(kNfs);
        QThread::msleep(espera_ms);
        setSharedFile(ruta);
        try {
            auto d = shared();
            envia(d->journal() == Journal::Rollback ? "rollback" : "wal");
            QThread::msleep(1500);   // still holding it while the other one starts
            closeShared();
        } catch (const Error &e) {
            envia("rechazada " + QByteArray::number(e.number()) + " " + e.text().toUtf8());
        }
        return 0;
    }
};

// The moment after the engine has removed a file's log on its way out of WAL, made to last: the
// VFS of this process alone while it is installed, which says when the moment begins.
class SalidaDeWalLenta {
public:
    SalidaDeWalLenta(std::function<void()> aviso, int ms)
    {
        s_aviso = std::move(aviso);
        s_espera = ms;
        s_base = sqlite3_vfs_find(nullptr);
        s_vfs = *s_base;
        s_vfs.zName = "salida-wal-lenta";
        s_vfs.xDelete = [](sqlite3_vfs *, const char *nombre, int sync) {
            s_borrado = s_borrado || QByteArray(nombre).endsWith("-wal");
            return s_base->xDelete(s_base, nombre, sync);
        };
        // The engine looks for the log once more before it rewrites the header.
        s_vfs.xAccess = [](sqlite3_vfs *, const char *nombre, int flags, int *sale) {
            if (s_borrado && !s_avisado && QByteArray(nombre).endsWith("-wal")) {
                s_avisado = true;
                s_aviso();
                QThread::msleep(s_espera);
            }
            return s_base->xAccess(s_base, nombre, flags, sale);
        };
        sqlite3_vfs_register(&s_vfs, 1);
    }
    ~SalidaDeWalLenta() { sqlite3_vfs_unregister(&s_vfs); }

private:
    static inline std::function<void()> s_aviso;
    static inline int s_espera = 0;
    static inline bool s_borrado = false, s_avisado = false;
    static inline sqlite3_vfs *s_base = nullptr;
    static inline sqlite3_vfs s_vfs {};
};

} // namespace

TEST_F(PuestosRed, AShareWorkstationRefusesAFileALocalOpeningHoldsInWal)
{
    const QString ruta = file("01.MDB");
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
        return puesto_compartido(ruta, envia, 500);
    });
    setFileSystemTypeOverride(kExt4);
    auto local = Database::open(ruta);
    ASSERT_TRUE(local->useFolderJournal());
    ASSERT_EQ(local->scalar("SELECT count(*) FROM t").toInt(), 1);
    const QByteArray dicho = otro.linea(20000);
    EXPECT_EQ(otro.espera(), 0);
    EXPECT_TRUE(dicho.startsWith("rechazada 3045 La empresa está abierta en modo local en otro equipo."))
        << dicho.constData();
    // Nothing was written: the file is still in WAL with its row.
    EXPECT_EQ(local->journal(), Journal::Wal);
    EXPECT_EQ(local->scalar("SELECT count(*) FROM t").toInt(), 1);
}

TEST_F(PuestosRed, TwoShareWorkstationsStartingTogetherOnAFileLeftInWalBothUseTheRollbackJournal)
{
    const QString ruta = file("01.MDB");
    OtroProceso uno([&](const std::function<void(const QByteArray &)> &envia) { return puesto_compartido(ruta, envia, 200); });
    OtroProceso dos([&](const std::function<void(const QByteArray &)> &envia) { return puesto_compartido(ruta, envia, 200); });
    EXPECT_EQ(uno.linea(20000), QByteArray("rollback"));
    EXPECT_EQ(dos.linea(20000), QByteArray("rollback"));
    uno.espera();
    dos.espera();
    EXPECT_FALSE(QFileInfo::exists(ruta + "-wal"));
    EXPECT_FALSE(QFileInfo::exists(ruta + "-shm"));
    EXPECT_FALSE(QFileInfo::exists(ruta + "-journal"));
}

TEST_F(PuestosRed, AShareWorkstationStartingWhileAnotherTakesTheFileOutOfWalLeavesNoLogOnTheShare)
{
    const QString ruta = file("01.MDB");
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
        SalidaDeWalLenta lenta([&] { envia("fuera de wal"); }, 700);
        return puesto_compartido(ruta, envia, 0);
    });
    ASSERT_EQ(otro.linea(20000), QByteArray("fuera de wal"));
    // Its log is gone, its header not yet rewritten: this workstation starts now.
    setFileSystemTypeOverride(kNfs);
    setSharedFile(ruta);
    EXPECT_EQ(shared()->journal(), Journal::Rollback);
    EXPECT_EQ(shared()->scalar("SELECT count(*) FROM t").toInt(), 1);
    closeShared();
    EXPECT_EQ(otro.linea(20000), QByteArray("rollback"));
    EXPECT_EQ(otro.espera(), 0);
    EXPECT_FALSE(QFileInfo::exists(ruta + "-wal"));
    EXPECT_FALSE(QFileInfo::exists(ruta + "-shm"));
    EXPECT_FALSE(QFileInfo::exists(ruta + "-journal"));
}

TEST_F(PuestosRed, ALocalOpeningKeepsTheRollbackJournalWhileShareWorkstationsHoldTheFile)
{
    const QString ruta = file("01.MDB");
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) { return puesto_compartido(ruta, envia, 0); });
    ASSERT_EQ(otro.linea(20000), QByteArray("rollback"));
    // The computer that holds the folder opens it from its own disk meanwhile.
    setFileSystemTypeOverride(kExt4);
    {
        auto local = Database::open(ruta);
        EXPECT_FALSE(local->useFolderJournal());
        EXPECT_EQ(local->journal(), Journal::Rollback);
        local->execute("INSERT INTO t VALUES (2)");
    }
    otro.espera();
    // Once the share workstation has gone, the local opening takes WAL again.
    auto local = Database::open(ruta);
    EXPECT_TRUE(local->useFolderJournal());
    EXPECT_EQ(local->journal(), Journal::Wal);
    EXPECT_EQ(local->scalar("SELECT count(*) FROM t").toInt(), 2);
}

TEST_F(PuestosRed, AWriteWaitsForTheOtherWorkstationsLongWriteThenIsRefusedOnlyPastTheLimit)
{
    const QString ruta = file("01.MDB");
    // The other workstation holds a write for two and a half seconds.
    const auto larga = [&](const std::function<void(const QByteArray &)> &envia) {
        auto d = Database::open(ruta);
        d->begin();
        d->execute("INSERT INTO t VALUES (10)");
        envia("escribiendo");
        QThread::msleep(2500);
        d->commit();
        return 0;
    };
    int avisos = 0;
    setBusyWaitHandler([&](bool esperando) { avisos += esperando ? 1 : 0; });
    {
        OtroProceso otro(larga);
        ASSERT_EQ(otro.linea(), QByteArray("escribiendo"));
        auto d = Database::open(ruta);
        QElapsedTimer reloj;
        reloj.start();
        d->begin();
        d->execute("INSERT INTO t VALUES (20)");
        d->commit();
        EXPECT_GE(reloj.elapsed(), 1500);
        EXPECT_EQ(avisos, 1);
        EXPECT_EQ(otro.espera(), 0);
        EXPECT_EQ(d->scalar("SELECT count(*) FROM t").toInt(), 3);
    }
    // Past the limit the write is refused and nothing of it stays.
    setBusyWaitLimit(500);
    {
        OtroProceso otro(larga);
        ASSERT_EQ(otro.linea(), QByteArray("escribiendo"));
        auto d = Database::open(ruta);
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EQ(errorOf([&] {
                      d->begin();
                      d->execute("INSERT INTO t VALUES (30)");
                      d->commit();
                  }),
                  ErrLocked);
        EXPECT_LT(reloj.elapsed(), 2000);
        if (d->inTransaction())
            d->rollback();
        EXPECT_EQ(otro.espera(), 0);
        EXPECT_EQ(d->scalar("SELECT count(*) FROM t WHERE x = 30").toInt(), 0);
        EXPECT_EQ(d->scalar("SELECT count(*) FROM t").toInt(), 4);
    }
}
