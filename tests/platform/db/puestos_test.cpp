// Two workstations on one file: compacting never replaces the file under another connection.
#include "db_test_support.h"

#include "support/otro_proceso.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <iostream>

#include <sys/stat.h>

using namespace db;

namespace {

class Puestos : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable({"T", {long_("N")}, {{"PrimaryKey", {"N"}, true, true}}});
        db->createTable({"Relleno", {memo("X")}, {}});
        for (int i = 0; i < 50; ++i)
            db->execute("INSERT INTO Relleno VALUES (?)", {QString(2000, QChar('x'))});
        db->execute("DELETE FROM Relleno");
        path = db->path();
        db->close();
        db.reset();
    }
    QString path;
};

} // namespace

TEST_F(Puestos, CompactingIsRefusedWhileAnotherProcessHasTheFileOpen)
{
    const QString marca = file("sigue");
    OtroProceso otro([&](const auto &envia) {
        auto d = Database::open(path);
        d->execute("INSERT INTO T VALUES (1)");
        envia("abierto");
        if (!espera_marca(marca))
            return 3;
        d->execute("INSERT INTO T VALUES (2)");
        d->close();
        return 0;
    });
    ASSERT_EQ(otro.linea(), "abierto");
    const QByteArray antes = contentsOf(path);
    EXPECT_EQ(errorOf([&] { compactFile(path, file("REPARA.MDB")); }), ErrLocked);
    EXPECT_EQ(contentsOf(path), antes);
    EXPECT_TRUE(QFileInfo::exists(path + "-wal"));   // the other process's log is left alone
    EXPECT_TRUE(QFileInfo::exists(path + "-shm"));
    EXPECT_FALSE(QFileInfo::exists(file("REPARA.MDB")));
    deja_marca(marca);
    EXPECT_EQ(otro.espera(), 0);
    auto d = Database::open(path);
    EXPECT_EQ(d->scalar("SELECT count(*) FROM T").toInt(), 2);
}

// The other workstation opens, saves and closes over and over while this one repairs over and
// over: every save it was told had succeeded is in the file afterwards.
TEST_F(Puestos, NoSaveIsLostWhileAnotherProcessOpensTheFileDuringRepairs)
{
    constexpr int kRondas = 150;
    OtroProceso otro([&](const auto &envia) {
        for (int i = 1; i <= kRondas; ++i) {
            try {
                auto d = Database::open(path);
                d->execute("INSERT INTO T VALUES (?)", {i});
                d->close();
                envia("ok " + QByteArray::number(i));
            } catch (const Error &e) {
                envia("no " + QByteArray::number(i) + " " + QByteArray::number(e.number()));
            }
        }
        return 0;
    });
    int reparadas = 0, rechazadas = 0;
    while (!otro.terminado()) {
        try {
            compactFile(path, file("REPARA.MDB"));
            ++reparadas;
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrLocked) << e.text().toStdString();
            ++rechazadas;
        }
    }
    EXPECT_EQ(otro.espera(), 0);
    QSet<int> guardadas;
    int fallidas = 0;
    for (QByteArray l = otro.linea(1000); !l.isEmpty(); l = otro.linea(1000)) {
        if (l.startsWith("ok "))
            guardadas.insert(l.mid(3).toInt());
        else
            ++fallidas;
    }
    auto d = Database::open(path);
    QSet<int> enFichero;
    {
        Query q(d, "SELECT N FROM T");
        while (q.next())
            enFichero.insert(q.value(0).toInt());
    }
    const int perdidas = int((guardadas - enFichero).size());
    std::cout << "[ figures  ] rounds " << kRondas << ", saves " << guardadas.size() << ", refused opens "
              << fallidas << ", repairs " << reparadas << ", repairs refused " << rechazadas << ", lost " << perdidas
              << std::endl;
    EXPECT_EQ(perdidas, 0);
    EXPECT_EQ(enFichero, guardadas);
    EXPECT_EQ(guardadas.size() + fallidas, kRondas);
    EXPECT_GT(reparadas, 0);
    EXPECT_EQ(d->scalar("PRAGMA quick_check").toString(), "ok");
}

// A repair still running holds the company: a second one is refused, naming it, and leaves its
// work file. Killed half-way it leaves its work file, which the clean-up of this computer removes,
// and the next repair runs.
TEST_F(Puestos, AWorkFileOfARepairThatDiedIsRemovedAndOneStillRunningIsRespected)
{
    const QString marca = file("sigue");
    OtroProceso otro([&](const auto &envia) {
        CompanyWorkClaim reparando(path, CompanyWork::Repair);
        const auto w = WorkFile::own(file(".repara-01.MDB"));
        envia("trabajando");
        espera_marca(marca);
        return 0;
    });
    ASSERT_EQ(otro.linea(), "trabajando");
    const auto trabajos = [&] { return QDir(dir.path()).entryList({".repara-*"}, QDir::Files | QDir::Hidden); };
    const QStringList suyo = trabajos();
    ASSERT_EQ(suyo.size(), 1);
    const QByteArray antes = contentsOf(path);
    try {
        compactFile(path, file(".repara-01.MDB"));
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrLocked);
        EXPECT_TRUE(e.text().startsWith("La empresa " + QFileInfo(path).fileName() + " se está reparando en el equipo "))
            << e.text().toStdString();
    }
    EXPECT_EQ(removeDeadWorkFiles(dir.path(), ".repara-*"), 0);
    EXPECT_EQ(trabajos(), suyo);
    EXPECT_EQ(contentsOf(path), antes);
    otro.mata();
    EXPECT_EQ(trabajos(), suyo);   // what a killed repair leaves
    EXPECT_EQ(removeDeadWorkFiles(dir.path(), ".repara-*"), 1);
    const qint64 tamaño = QFileInfo(path).size();
    compactFile(path, file(".repara-01.MDB"));
    EXPECT_EQ(trabajos(), QStringList());
    EXPECT_LT(QFileInfo(path).size(), tamaño);
    EXPECT_EQ(Database::open(path)->scalar("PRAGMA quick_check").toString(), "ok");
}

// What the engine reports reaches the user in Spanish with its number, never with the statement.
TEST_F(DbTest, EngineErrorsAreSpanishTextsWithTheirNumberAndNoStatement)
{
    db->createTable({"Clientes", {text("Codigo", 6), memo("Notas")}, {{"PrimaryKey", {"Codigo"}, true, true}}});
    db->execute("INSERT INTO Clientes VALUES ('000001', '')");
    const auto falla = [&](const std::function<void()> &f) {
        try {
            f();
        } catch (const Error &e) {
            return e;
        }
        return Error(0, QString());
    };
    // A full disk: the file may not grow.
    const int paginas = db->scalar("PRAGMA page_count").toInt();
    db->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(paginas));
    const Error lleno = falla([&] {
        db->execute("UPDATE \"Clientes\" SET \"Notas\" = ? WHERE \"Codigo\" = ?", {QString(200000, 'x'), "000001"});
    });
    EXPECT_EQ(lleno.number(), ErrDiskFull);
    EXPECT_EQ(lleno.text(), "No queda espacio en el disco, o la base de datos está llena");
    db->execute("PRAGMA max_page_count = 100000");

    const Error sintaxis = falla([&] { db->execute("SELEC \"Codigo\" FROM \"Clientes\""); });
    EXPECT_EQ(sintaxis.number(), ErrSql);
    EXPECT_FALSE(sintaxis.text().contains("SELEC")) << sintaxis.text().toStdString();
    const Error campo = falla([&] { db->scalar("SELECT C.\"Nada\" FROM \"Clientes\" AS C"); });
    EXPECT_EQ(campo.number(), ErrNoSuchItem);
    EXPECT_EQ(campo.text(), "No se encuentra el campo 'C.Nada'.");
    const Error doble = falla([&] { db->execute("INSERT INTO Clientes VALUES (?, '')", {"000001"}); });
    EXPECT_EQ(doble.number(), ErrDuplicateKey);
    EXPECT_FALSE(doble.text().contains("INSERT"));

    // A damaged file.
    db->createTable({"Grande", {memo("X")}, {}});
    for (int i = 0; i < 20; ++i)
        db->execute("INSERT INTO Grande VALUES (?)", {QString(3000, 'y')});
    const QString path = db->path();
    db->close();
    {
        auto d = Database::open(path);
        d->close();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 tamaño = f.size();
    for (qint64 pos = 4096 * 2; pos < tamaño; pos += 4096) {
        f.seek(pos);
        f.write(QByteArray(64, '\xff'));
    }
    f.close();
    const Error dañado = falla([&] {
        auto d = Database::open(path);
        d->scalar("SELECT count(*) FROM \"Grande\" WHERE length(\"X\") > 0");
        d->scalar("SELECT count(*) FROM \"Clientes\" WHERE \"Notas\" <> ''");
    });
    EXPECT_TRUE(dañado.number() == ErrCorrupt || dañado.number() == ErrNotDatabase) << dañado.number();
    EXPECT_FALSE(dañado.text().contains("malformed")) << dañado.text().toStdString();
    EXPECT_FALSE(dañado.text().contains("SELECT")) << dañado.text().toStdString();
}

// A company file this user may not read is refused with that cause, not a bare "cannot open". As
// the superuser reads every file, the opening runs in a child that has become another user.
TEST_F(Puestos, AFileTheUserMayNotReadSaysThereIsNoPermission)
{
    const QString carpeta = QFileInfo(path).absolutePath();
    // What the opening says in a child that has become another user.
    const auto abre_como_otro = [&] {
        OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return 3;
            try {
                Database::open(path);
                envia("abierto");
            } catch (const Error &e) {
                envia(e.text().toUtf8());
            }
            return 0;
        });
        return QString::fromUtf8(otro.linea());
    };
    const QString sin_permiso = QStringLiteral("No se puede abrir el archivo '%1': no tiene permiso para leerlo.").arg(path);
    ASSERT_EQ(::chmod(QFile::encodeName(carpeta).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    EXPECT_EQ(abre_como_otro(), sin_permiso);
    ::chmod(QFile::encodeName(path).constData(), 0600);
    // Nor in a folder this user may not enter, where the file cannot even be seen.
    ASSERT_EQ(::chmod(QFile::encodeName(carpeta).constData(), 0700), 0);
    EXPECT_EQ(abre_como_otro(), sin_permiso);
    ::chmod(QFile::encodeName(carpeta).constData(), 0755);
}
