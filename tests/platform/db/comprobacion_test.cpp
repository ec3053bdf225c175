// The damage check of an opening (quick at any size, whole after an opening that died) and the
// access of the files an opening makes beside a company.
#include "db_test_support.h"

#include "support/otro_proceso.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

using namespace db;

namespace {

int modo(const QString &f)
{
    struct stat st {};
    return ::stat(QFile::encodeName(f).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

class Comprobacion : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A table of a few hundred pages and an index on it, beside a small one.
        db->execute("CREATE TABLE \"Datos Empresa\" (\"Codigo\" INTEGER, \"Nombre\" TEXT)");
        db->execute("INSERT INTO \"Datos Empresa\" VALUES (1, 'Taller Uno')");
        db->execute("CREATE TABLE Lineas (n INTEGER PRIMARY KEY, texto TEXT)");
        db->execute("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 20000) "
                    "INSERT INTO Lineas SELECT i, printf('linea %06d de un documento cualquiera', i) FROM s");
        db->execute("CREATE INDEX \"Lineas Texto\" ON Lineas (texto)");
        db->close();
        db.reset();
        marcas = file("marcas");
    }
    // The page numbers of a table's or index's pages of a kind ("leaf", "internal").
    QList<qint64> paginas(const QString &arbol, const QString &tipo)
    {
        auto d = Database::open(file("01.MDB"), OpenMode::ReadOnly);
        QList<qint64> out;
        auto s = d->openSnapshot("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = ? ORDER BY pageno",
                                 {arbol, tipo});
        for (; !s->eof(); s->moveNext())
            out << s->value(0).toLongLong();
        return out;
    }
    void estropea(qint64 pagina)
    {
        QFile f(file("01.MDB"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((pagina - 1) * 4096));
        f.write(QByteArray(4096, '\x5a'));
    }
    // The marks that stand in the folder.
    int marcasEnCarpeta() const { return int(QDir(marcas).entryList(QDir::Files | QDir::Hidden).size()); }

    QString marcas;
};

} // namespace

// The quick check reads what every table and index begins and ends with: a fault there is named.
TEST_F(Comprobacion, TheQuickCheckNamesTheTableOrIndexWhosePagesCannotBeRead)
{
    {
        auto d = Database::open(file("01.MDB"));
        EXPECT_EQ(d->damage(Database::Check::Quick), "");
        EXPECT_EQ(d->damage(Database::Check::Full), "");
    }
    struct Caso {
        const char *arbol, *tipo;
        bool ultima;
        const char *texto;
    };
    const Caso casos[] = {
        {"Lineas", "internal", false, "la tabla \"Lineas\" no se puede leer"},
        {"Lineas", "leaf", true, "la tabla \"Lineas\" no se puede leer"},
        {"Lineas Texto", "internal", false, "el índice \"Lineas Texto\" de la tabla \"Lineas\" no se puede leer"},
    };
    const QByteArray whole = contentsOf(file("01.MDB"));
    for (const Caso &c : casos) {
        const QList<qint64> p = paginas(c.arbol, c.tipo);
        ASSERT_FALSE(p.isEmpty()) << c.arbol;
        estropea(c.ultima ? p.last() : p.first());
        auto d = Database::open(file("01.MDB"));
        EXPECT_EQ(d->damage(Database::Check::Quick), QString::fromUtf8(c.texto)) << c.arbol << " " << c.tipo;
        d->close();
        QFile f(file("01.MDB"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(whole);
    }
}

// An opening that died with the file open has the next one check every page; the mark of a
// clean close goes with it, and a file found whole after a death is quick to open again.
TEST_F(Comprobacion, AnOpeningThatDiedHasTheNextOneCheckTheWholeFile)
{
    const QString ruta = file("01.MDB");
    // A leaf in the middle of the table: neither its first nor its last row.
    const QList<qint64> hojas = paginas("Lineas", "leaf");
    ASSERT_GT(hojas.size(), 10);
    const qint64 medio = hojas.at(hojas.size() / 2);

    // Opened as the choice opens it, in its folder's journal.
    const auto abre = [&] {
        auto d = openForWorkstation(ruta);
        d->useFolderJournal();
        return d;
    };
    const auto muere = [&](long tipo, const std::function<void()> &mientras = {}) {
        OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
            setFileSystemTypeOverride(tipo);
            const auto d = abre();
            envia(d->damageAtOpening(marcas).isEmpty() ? "abierta" : "dañada");
            QThread::msleep(60000);
            return 0;
        });
        EXPECT_EQ(otro.linea(), QByteArray("abierta"));
        if (mientras)
            mientras();
        otro.mata();
    };
    for (const long tipo : {0x6969L, 0xEF53L}) {   // in the rollback journal and in WAL
        SCOPED_TRACE(tipo);
        setFileSystemTypeOverride(tipo);
        {
            auto d = abre();
            EXPECT_EQ(d->damageAtOpening(marcas), "");
            EXPECT_EQ(marcasEnCarpeta(), 1);
        }
        EXPECT_EQ(marcasEnCarpeta(), 0);
        muere(tipo);
        EXPECT_EQ(marcasEnCarpeta(), 1);
        // Whole: the mark of the dead one goes, and the next opening is quick again.
        {
            auto d = abre();
            EXPECT_EQ(d->damageAtOpening(marcas), "");
        }
        EXPECT_EQ(marcasEnCarpeta(), 0);
    }

    // Damaged where the quick check does not read: seen only after a death, at every opening
    // until it is mended, in either journal.
    estropea(medio);
    setFileSystemTypeOverride(0x6969);
    EXPECT_EQ(abre()->damageAtOpening(marcas), "");
    // While that opening lives, its mark is no death.
    muere(0x6969, [&] { EXPECT_EQ(abre()->damageAtOpening(marcas), ""); });
    for (const long tipo : {0x6969L, 0x6969L, 0xEF53L}) {
        setFileSystemTypeOverride(tipo);
        auto d = abre();
        ASSERT_EQ(d->journal() == Journal::Wal, tipo == 0xEF53L);
        EXPECT_NE(d->damageAtOpening(marcas), "") << tipo;
    }
    EXPECT_EQ(marcasEnCarpeta(), 1);
    setFileSystemTypeOverride(std::nullopt);
}

// In the rollback journal a table whose check does not end within a step is read through in
// steps, its indexes in their own order (nulls and descending columns too): a page damaged in the
// middle of any of them is found, and a whole file is found whole.
TEST_F(Comprobacion, TheFullCheckInStepsReadsEveryPageOfATableAndItsIndexes)
{
    {
        auto d = Database::open(file("01.MDB"));
        d->execute("CREATE TABLE Notas (n INTEGER PRIMARY KEY, a TEXT, texto TEXT, b INTEGER)");
        // The first rows hold nulls, more of them than a step reads; some texts take pages of their own.
        d->execute("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 20000) "
                   "INSERT INTO Notas SELECT i, CASE WHEN i < 3000 THEN NULL ELSE printf('nota %d', i % 500) END, "
                   "CASE WHEN i % 400 = 0 THEN printf('%.9000c', 'x') ELSE 'corta' END, "
                   "CASE WHEN i % 7 = 0 THEN NULL ELSE i % 300 END FROM s");
        d->execute("CREATE INDEX \"Notas A\" ON Notas (a DESC, b)");
        d->execute("CREATE INDEX \"Notas B\" ON Notas (b, a COLLATE NOCASE)");
    }
    setFileSystemTypeOverride(0x6969);
    {
        auto d = openForWorkstation(file("01.MDB"));
        d->useFolderJournal();
        ASSERT_EQ(d->journal(), Journal::Rollback);
    }
    setCheckStepLimit(0);
    const QByteArray whole = contentsOf(file("01.MDB"));
    struct Caso {
        const char *arbol, *tipo, *texto;
    };
    const Caso casos[] = {
        {"", "", ""},
        {"Lineas", "leaf", "la tabla \"Lineas\" no se puede leer"},
        {"Lineas Texto", "leaf", "el índice \"Lineas Texto\" de la tabla \"Lineas\" no se puede leer"},
        {"Notas", "leaf", "la tabla \"Notas\" no se puede leer"},
        {"Notas", "overflow", "la tabla \"Notas\" no se puede leer"},
        {"Notas A", "leaf", "el índice \"Notas A\" de la tabla \"Notas\" no se puede leer"},
        {"Notas B", "leaf", "el índice \"Notas B\" de la tabla \"Notas\" no se puede leer"},
    };
    for (const Caso &c : casos) {
        if (*c.arbol) {
            const QList<qint64> hojas = paginas(c.arbol, c.tipo);
            ASSERT_GT(hojas.size(), 10) << c.arbol;
            estropea(hojas.at(hojas.size() / 2));
        }
        QStringList dichas;
        auto d = Database::open(file("01.MDB"), OpenMode::ReadOnly);
        EXPECT_EQ(d->damage(Database::Check::Full, [&](const QString &t, int, int) { dichas << t; }),
                  QString::fromUtf8(c.texto))
            << c.arbol << " " << c.tipo;
        d->close();
        if (!*c.arbol) {
            EXPECT_EQ(dichas, (QStringList{"Datos Empresa", "Lineas", "Notas"}));
        }
        QFile f(file("01.MDB"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(whole);
    }
    setCheckStepLimit(100);
    setFileSystemTypeOverride(std::nullopt);
}

// The engine's files an opening makes beside a company copied in with a wider mode take the mode
// of the files the program makes, as the work files do from the moment they exist, a killed
// run's included; through a FUSE mount too, where the machine allows one.
TEST_F(Comprobacion, FilesMadeBesideACompanyAreAsPrivateAsTheProgramsFiles)
{
    // A company whose header says WAL, copied in as a copy keeps it: 0644.
    {
        auto d = Database::open(file("01.MDB"));
        d->execute("PRAGMA journal_mode=WAL");
        d->close();
    }
    // On a disk of its own beside the mount (a mount inside its own folder would look up itself).
    const QString disco = file("disco");
    ASSERT_TRUE(QDir().mkpath(disco));
    const QString real = QDir(disco).filePath("01.MDB");
    ASSERT_TRUE(QFile::copy(file("01.MDB"), real));
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0644), 0);
    const mode_t antes = ::umask(022);

    const QString montaje = file("montaje");
    bool montado = false;
    QDir().mkpath(montaje);
    if (QFileInfo::exists("/dev/fuse") && !QStandardPaths::findExecutable("bindfs").isEmpty()
        && QProcess::execute("bindfs", {disco, montaje}) == 0 && fileSystemType(montaje) == 0x65735546)
        montado = true;
    else
        std::printf("[  SKIPPED ] through a FUSE mount: /dev/fuse or bindfs missing, or no mount allowed here\n");
    // Unmounted however the test ends.
    const std::unique_ptr<void, std::function<void(void *)>> desmonta(
        &montado, [&](void *) {
            if (montado)
                QProcess::execute("fusermount", {"-u", montaje});
        });

    for (const QString &carpeta : montado ? QStringList{disco, montaje} : QStringList{disco}) {
        SCOPED_TRACE(carpeta.toStdString());
        const QString ruta = QDir(carpeta).filePath("01.MDB");
        // The listing reads it, the choice opens it.
        for (const OpenMode abre : {OpenMode::ReadOnly, OpenMode::ReadWrite}) {
            for (const char *f : {"-wal", "-shm"})
                QFile::remove(ruta + f);   // through the mount, whose cache of names must see it go
            auto d = Database::open(ruta, abre);
            EXPECT_EQ(d->scalar("SELECT count(*) FROM \"Datos Empresa\"").toInt(), 1);
            // Through the mount a held company is read as it stands, without them: none, or private.
            for (const char *f : {"-wal", "-shm"})
                if (const int m = modo(real + f); carpeta == disco || m != -1) {
                    EXPECT_EQ(m, 0600) << f << " " << int(abre);
                }
            d->close();
        }
        // A work file (a backup's copy, a repair's): private while held and once its run is killed.
        const QString trabajo = QDir(carpeta).filePath(".copia-01.MDB");
        const QString trabajoReal = QDir(disco).filePath(".copia-01.MDB");
        {
            OtroProceso muere([&](const std::function<void(const QByteArray &)> &envia) {
                WorkFile w(trabajo);
                envia(QByteArray::number(modo(trabajo), 8));
                QThread::msleep(60000);
                return 0;
            });
            EXPECT_EQ(muere.linea(), "600");
            muere.mata();
        }
        EXPECT_EQ(modo(trabajoReal), 0600);
        {
            WorkFile w(trabajo);
            EXPECT_EQ(modo(trabajoReal), 0600);
        }
        EXPECT_FALSE(QFileInfo::exists(trabajoReal));
    }
    ::umask(antes);

    // In a shared folder (its group may write): the folder's group may read and write them.
    const QString compartida = file("compartida");
    ASSERT_TRUE(QDir().mkpath(compartida));
    const gid_t otroGrupo = ::getgid() == 100 ? 0 : 100;
    if (::chown(QFile::encodeName(compartida).constData(), uid_t(-1), otroGrupo) != 0)
        GTEST_SKIP() << "the folder's group cannot be changed here";
    ASSERT_EQ(::chmod(QFile::encodeName(compartida).constData(), 02770), 0);
    WorkFile w(QDir(compartida).filePath(".copia-01.MDB"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(w.path()).constData(), &st), 0);
    EXPECT_EQ(int(st.st_mode & 07777), 0660);
    EXPECT_EQ(st.st_gid, otroGrupo);
}
