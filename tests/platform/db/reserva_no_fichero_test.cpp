// Whatever stands under a company's lock name and is not a file (a FIFO, a folder, a link, a
// device) is never read as a lock: every opening, on the disk and through a FUSE mount, is
// refused at once, naming it and saying to remove it, and leaves it as it was. A link under the
// name of the workstations' marker is not followed either.
#include "db_test_support.h"

#include "support/montaje_fuse.h"
#include "support/otro_proceso.h"

#include <QDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace db;

namespace {

struct Rara {
    const char *nombre;
    const char *dicho;   // what the refusal calls it
    std::function<bool(const QByteArray &ruta)> crea;
};

const Rara kRaras[] = {
    {"FIFO", "una tubería (FIFO)", [](const QByteArray &r) { return ::mkfifo(r.constData(), 0600) == 0; }},
    {"folder", "una carpeta", [](const QByteArray &r) { return ::mkdir(r.constData(), 0700) == 0; }},
    // A link to a file that reads as a lock: never followed.
    {"link to a lock", "un enlace simbólico", [](const QByteArray &r) {
         const QByteArray destino = r + ".destino";
         QFile f(QString::fromLocal8Bit(destino));
         return f.open(QIODevice::WriteOnly) && f.write("equipo=OTRO\nusuario=ana\nfecha=2026-03-02T09:15:00\nproceso=1\n") > 0
                && ::symlink(destino.constData(), r.constData()) == 0;
     }},
    {"dangling link", "un enlace simbólico", [](const QByteArray &r) { return ::symlink("/no/existe", r.constData()) == 0; }},
    {"device", "un dispositivo", [](const QByteArray &r) { return ::mknod(r.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
};

class ReservaNoFichero : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->execute("CREATE TABLE t (x)");
        db->close();
        db.reset();
    }
    // Opens ruta in a child, so that an opening that waits for ever fails the test instead of
    // holding it: what it came to, or "colgada" after 10 s.
    static QByteArray abre(const QString &ruta, OpenMode modo)
    {
        OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
            try {
                Database::open(ruta, modo)->close();
                envia("abierta");
            } catch (const Error &e) {
                envia("rechazada " + QByteArray::number(e.number()) + " " + e.text().toUtf8());
            }
            return 0;
        });
        const QByteArray dicho = otro.linea(10000);
        if (dicho.isEmpty()) {
            otro.mata();
            return "colgada";
        }
        otro.espera();
        return dicho;
    }
    void comprueba(const QString &carpeta, const char *donde)
    {
        const QString empresa = QDir(carpeta).filePath("01.MDB");
        const QString cerrojo = workstationLockPath(empresa);
        const QByteArray enDisco = QFile::encodeName(file("01.MDB-en-uso"));
        for (const Rara &r : kRaras) {
            ASSERT_TRUE(::rmdir(enDisco.constData()) == 0 || ::unlink(enDisco.constData()) == 0 || errno == ENOENT);
            if (!r.crea(enDisco)) {
                std::printf("[  SKIPPED ] %s %s: cannot be made here\n", donde, r.nombre);
                continue;
            }
            struct stat antes {};
            ASSERT_EQ(::lstat(enDisco.constData(), &antes), 0);
            for (const OpenMode modo : {OpenMode::ReadWrite, OpenMode::Look}) {
                const QByteArray dicho = abre(empresa, modo);
                const QByteArray esperado = "rechazada 3045 La empresa no se puede abrir: donde va su fichero de reserva '"
                                            + cerrojo.toUtf8() + "' hay " + r.dicho
                                            + ", no un fichero. Bórrelo y vuelva a elegir la empresa.";
                EXPECT_EQ(dicho.toStdString(), esperado.toStdString()) << donde << " " << r.nombre << (modo == OpenMode::Look ? " (look)" : "");
            }
            struct stat despues {};
            ASSERT_EQ(::lstat(enDisco.constData(), &despues), 0) << donde << " " << r.nombre;
            EXPECT_EQ(despues.st_mode, antes.st_mode) << donde << " " << r.nombre;
            EXPECT_FALSE(QFileInfo::exists(file("01.MDB-wal"))) << donde << " " << r.nombre;
        }
    }
};

} // namespace

TEST_F(ReservaNoFichero, OnTheDiskIsRefusedByNameAndNeverRead) { comprueba(dir.path(), "disk"); }

TEST_F(ReservaNoFichero, ThroughAFuseMountIsRefusedByNameAndNeverRead)
{
    MontajeBindfs montaje(dir.path(), dir.filePath("montaje"));
    if (!montaje.montado())
        GTEST_SKIP() << montaje.falta().toStdString();
    comprueba(dir.filePath("montaje"), "mount");
}

TEST_F(ReservaNoFichero, ALinkUnderTheMarkersNameIsNotFollowed)
{
    const QString ajeno = file("ajeno.txt");
    {
        QFile f(ajeno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("de otro\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(ajeno).constData(), 0644), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(ajeno).constData(), QFile::encodeName(shareMarkerPath(file("01.MDB"))).constData()), 0);
    {   // as a workstation through a share leaves it
        auto d = Database::open(file("01.MDB"));
        d->execute("PRAGMA journal_mode=DELETE");
        d->close();
    }
    auto d = Database::open(file("01.MDB"));
    d->useFolderJournal();
    d->execute("INSERT INTO t VALUES (1)");
    d->close();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ajeno).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(contentsOf(ajeno), "de otro\n");
}
