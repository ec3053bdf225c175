// The journal a company file takes from the file system of its folder: WAL on a local disk, the
// rollback journal on a network file system; and two workstations on one file in either mode.
#include "db_test_support.h"

#include "support/otro_proceso.h"

#include <QFileInfo>
#include <QThread>

#include <cstdio>

using namespace db;

namespace {

class Journals : public DbTest {
protected:
    void TearDown() override
    {
        setFileSystemTypeOverride(std::nullopt);
        DbTest::TearDown();
    }
};

constexpr long kNfs = 0x6969, kExt4 = 0xEF53;

} // namespace

TEST(Journal, NetworkFileSystemsTakeTheRollbackJournal)
{
    struct Case {
        long type;
        bool network;
    };
    const Case cases[] = {
        {0x6969, true},        // NFS
        {0x517B, true},        // SMB
        {long(0xFF534D42), true},   // CIFS
        {long(0xFE534D42), true},   // SMB2
        {0xEF53, false},       // ext4
        {0x58465342, false},   // XFS
        {0x01021994, false},   // tmpfs
        {0, false},            // not told: one workstation at a time, in the rollback journal
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isNetworkFileSystem(c.type), c.network) << std::hex << c.type;
        setFileSystemTypeOverride(c.type);
        EXPECT_EQ(journalFor(QStringLiteral("/tmp/01.MDB")) == Journal::Rollback, c.network || c.type == 0)
            << std::hex << c.type;
    }
    setFileSystemTypeOverride(std::nullopt);
}

TEST_F(Journals, ACompanyFileFollowsItsFolderAndIsNeverLeftInWalOnANetworkFileSystem)
{
    db->execute("CREATE TABLE t (x)");
    ASSERT_EQ(db->journal(), Journal::Wal);
    db->close();
    // The folder turns out to be shared over the network: the file is opened in the rollback
    // journal, and stays so when closed.
    setFileSystemTypeOverride(kNfs);
    setSharedFile(file("01.MDB"));
    EXPECT_EQ(shared()->journal(), Journal::Rollback);
    shared()->execute("INSERT INTO t VALUES (1)");
    closeShared();
    EXPECT_FALSE(QFileInfo::exists(file("01.MDB-wal")));
    EXPECT_EQ(Database::open(file("01.MDB"), OpenMode::ReadOnly)->journal(), Journal::Rollback);
    // A file made there starts in it.
    EXPECT_EQ(Database::open(file("02.MDB"), OpenMode::Create)->journal(), Journal::Rollback);
    // Back on a local disk, WAL again.
    setFileSystemTypeOverride(kExt4);
    setSharedFile(file("01.MDB"));
    EXPECT_EQ(shared()->journal(), Journal::Wal);
    EXPECT_EQ(shared()->scalar("SELECT count(*) FROM t").toInt(), 1);
    closeShared();
}

TEST_F(Journals, TwoWorkstationsTakeEveryNumberOnceAndLoseNoSaveInEitherJournal)
{
    for (const long type : {kExt4, kNfs}) {
        SCOPED_TRACE(type == kNfs ? "rollback journal" : "WAL");
        setFileSystemTypeOverride(type);
        const QString path = file(type == kNfs ? "R.MDB" : "W.MDB");
        {
            auto d = Database::open(path, OpenMode::Create);
            d->createTable({"Numeros", {long_("Numero"), long_("Puesto")}, {{"PrimaryKey", {"Numero"}, true, true}}});
            d->createTable({"Cuenta", {long_("Codigo"), long_("Guardados")}, {{"PrimaryKey", {"Codigo"}, true, true}}});
            d->execute("INSERT INTO \"Cuenta\" VALUES (1, 0)");
            ASSERT_EQ(d->journal(), type == kNfs ? Journal::Rollback : Journal::Wal);
        }
        constexpr int kRondas = 150;
        // Each workstation takes the next number and adds one to the count read from its record,
        // written only while the record is as read.
        const auto trabaja = [&](int puesto) {
            int rechazos = 0;
            // Opening while the other workstation writes may be refused too, and is tried again.
            std::shared_ptr<Database> d;
            std::unique_ptr<TableRecordset> rs;
            for (;;) {
                try {
                    d = Database::open(path);
                    d->useFolderJournal();
                    rs = d->openTable("Cuenta");
                    break;
                } catch (const Error &e) {
                    if (e.number() != ErrLocked)
                        throw;
                    rs.reset();
                    d.reset();
                    ++rechazos;
                }
            }
            for (int i = 0; i < kRondas; ++i) {
                // A write the other workstation's locks refuse (error 3045) is tried again, as a user would.
                for (;;) {
                    try {
                        Transaction tx(*d);
                        const qint64 n = d->scalar("SELECT coalesce(max(\"Numero\"), 0) + 1 FROM \"Numeros\"").toLongLong();
                        d->execute("INSERT INTO \"Numeros\" VALUES (?, ?)", {n, puesto});
                        tx.commit();
                        break;
                    } catch (const Error &e) {
                        if (e.number() != ErrLocked)
                            throw;
                        ++rechazos;
                    }
                }
                for (;;) {
                    try {
                        rs->reload();
                        const int guardados = rs->value("Guardados").toInt();
                        QThread::usleep(100 + (i * 37) % 300);   // the user at the keyboard
                        rs->edit();
                        rs->setValue("Guardados", guardados + 1);
                        rs->update();
                        break;
                    } catch (const Error &e) {
                        rs->cancelUpdate();
                        if (e.number() != ErrRecordChanged && e.number() != ErrLocked)
                            throw;
                        ++rechazos;
                    }
                }
            }
            return rechazos;
        };
        OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
            try {
                envia(QByteArray::number(trabaja(2)));
            } catch (const std::exception &e) {
                envia(QByteArray("error: ") + e.what());
                return 3;
            }
            return 0;
        });
        const int mios = trabaja(1);
        const QByteArray suyos = otro.linea(120000);
        ASSERT_EQ(otro.espera(), 0) << suyos.constData();
        std::printf("%s: %d numbers each, records refused and read again %d + %s\n",
                    type == kNfs ? "rollback journal" : "WAL", kRondas, mios, suyos.constData());
        auto d = Database::open(path, OpenMode::ReadOnly);
        EXPECT_EQ(d->scalar("SELECT count(*) FROM \"Numeros\"").toInt(), 2 * kRondas);
        EXPECT_EQ(d->scalar("SELECT max(\"Numero\") FROM \"Numeros\"").toInt(), 2 * kRondas);
        EXPECT_EQ(d->scalar("SELECT count(*) FROM \"Numeros\" WHERE \"Puesto\" = 2").toInt(), kRondas);
        EXPECT_EQ(d->scalar("SELECT \"Guardados\" FROM \"Cuenta\"").toInt(), 2 * kRondas);
        EXPECT_EQ(d->journal(), type == kNfs ? Journal::Rollback : Journal::Wal);
    }
}

// A company open here is opened again, read only or for a look (its record read at opening, a
// company list): the other workstations still see this one hold the file, so the one that closes
// it last takes no log away from under it, and what this one saves afterwards reaches them.
TEST_F(Journals, AFileOpenedAgainHereKeepsItsLogAndItsLaterSavesReachTheOthers)
{
    setFileSystemTypeOverride(kExt4);
    db->execute("CREATE TABLE t (x)");
    db->close();
    db.reset();
    const QString path = file("01.MDB");
    for (const OpenMode otra : {OpenMode::ReadOnly, OpenMode::Look}) {
        SCOPED_TRACE(otra == OpenMode::Look ? "look" : "read only");
        const QString abierta = file(QStringLiteral("abierta%1").arg(int(otra)));
        const QString guardada = file(QStringLiteral("guardada%1").arg(int(otra)));
        // Started before this process opens anything: no connection crosses the fork.
        OtroProceso otro([&](const auto &envia) {
            if (!espera_marca(abierta))
                return 3;
            Database::open(path)->close();
            envia("cerrada");
            if (!espera_marca(guardada))
                return 3;
            auto d = Database::open(path, OpenMode::ReadOnly);
            envia(d->scalar("SELECT group_concat(x) FROM t").toString().toUtf8());
            d->close();
            return 0;
        });
        auto d = Database::open(path);
        ASSERT_TRUE(d->useFolderJournal());
        d->execute("DELETE FROM t");
        d->execute("INSERT INTO t VALUES (1)");
        Database::open(path, otra)->close();
        deja_marca(abierta);
        ASSERT_EQ(otro.linea(), "cerrada");
        EXPECT_TRUE(QFileInfo::exists(path + "-wal"));
        d->execute("INSERT INTO t VALUES (2)");
        deja_marca(guardada);
        EXPECT_EQ(otro.linea(), "1,2");
        EXPECT_EQ(otro.espera(), 0);
        d->close();
    }
}

TEST_F(Journals, AWorkstationWhoseCompanyIsRestoredUnderItIsToldAndReopensIt)
{
    db->execute("CREATE TABLE t (x)");
    db->execute("INSERT INTO t VALUES ('antes')");
    db->close();
    int avisos = 0;
    setSharedRestoredHandler([&] { ++avisos; });
    setSharedFile(file("01.MDB"));
    auto vieja = shared();
    ASSERT_EQ(vieja->scalar("SELECT count(*) FROM t").toInt(), 1);
    // Another workstation restores a copy: a whole file put in place under the company's name.
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
        {
            auto copia = Database::open(file("copia.MDB"), OpenMode::Create);
            copia->execute("CREATE TABLE t (x)");
            copia->execute("INSERT INTO t VALUES ('copia'), ('copia')");
        }
        envia(::rename(QFile::encodeName(file("copia.MDB")).constData(), QFile::encodeName(file("01.MDB")).constData()) == 0
                  ? "restaurada"
                  : "fallo");
        return 0;
    });
    ASSERT_EQ(otro.linea(), QByteArray("restaurada"));
    otro.espera();
    // A write on the old connection is refused with what happened, not as a read-only file.
    try {
        vieja->execute("INSERT INTO t VALUES ('perdida')");
        ADD_FAILURE() << "the write on the replaced file went through";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrRestored);
        EXPECT_TRUE(e.text().startsWith("La empresa ha sido restaurada desde una copia de seguridad en otro puesto."))
            << e.text().toStdString();
    }
    // The company is opened again on the restored file, and the workstation is told once.
    auto nueva = shared();
    EXPECT_NE(nueva, vieja);
    EXPECT_EQ(nueva->scalar("SELECT count(*) FROM t").toInt(), 2);
    nueva->execute("INSERT INTO t VALUES ('despues')");
    EXPECT_EQ(shared()->scalar("SELECT count(*) FROM t").toInt(), 3);
    EXPECT_EQ(avisos, 1);
    setSharedRestoredHandler(nullptr);
    vieja.reset();
    closeShared();
}
