// Company administration without windows: a new company, backup and restore, imports and the
// bulk modification, checked in the files they write.
#include "admin_prueba.h"

#include "admin/copias.h"
#include "admin/empresa.h"
#include "admin/modificar.h"
#include "admin/traspaso.h"
#include "platform/archive/archive.h"
#include "services/contrasenas.h"
#include "support/otro_proceso.h"

#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSysInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSysInfo>
#include <QThread>

#include <cmath>

#include <sys/stat.h>

using namespace admin;
using namespace servicios;

namespace {

// Neither the group nor the others may read it (the folders of these tests are not shared).
bool solo_del_dueno(const QString &ruta)
{
    struct stat st {};
    // The mask 077 covers every permission bit of group and others: mode 0600 passes, while 0640
    // leaves 040 and fails. A file that cannot be examined also gives false, so a missing file
    // never counts as private.
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 && (st.st_mode & 077) == 0;
}

// 20,000 customers, so that a backup of the company takes a while.
void llena_clientes(const QString &empresa)
{
    auto d = db::Database::open(empresa);
    // One transaction holds the 20,000 inserts; without it each insert would be a commit of its
    // own and the set-up would take far longer.
    db::Transaction tx(*d);
    for (int i = 1; i <= 20000; ++i)
        d->execute("INSERT INTO \"Clientes\" (\"Codigo\", \"Razon Social\") VALUES (?, ?)",
                   {i, QString::number(QRandomGenerator::global()->generate64(), 36)});
    tx.commit();
}

// A process that backs the company up into carpeta, over and over, from the moment it returns.
std::unique_ptr<OtroProceso> copias_sin_fin(const QString &empresa, const QString &carpeta)
{
    // The lambda captures by value because it is kept by an object that outlives this call and its
    // parameters. Its loop never ends by itself, so the caller has to stop the process with
    // mata().
    auto otro = std::make_unique<OtroProceso>([=](const auto &envia) {
        envia("empieza");
        for (;;)
            hace_copia(empresa, carpeta);
        return 0;
    });
    // Waits for the message sent just before the first backup. A delay counted by the caller
    // therefore starts with the other process already running, and a short one can hit the first
    // backup midway.
    otro->linea();
    return otro;
}

} // namespace

namespace {

// The least a company needs in these tests. Figures are held as text, as a form gives them, which
// is why a test can put "x" in the decimals and expect a refusal.
ValoresEmpresa nueva(const QString &codigo, const QString &nombre)
{
    ValoresEmpresa v;
    v.Codigo = codigo;
    v.Nombre = nombre;
    v.Año = QStringLiteral("2026");
    v.DecimalesEuros = QStringLiteral("2");
    return v;
}

} // namespace

TEST_F(AdminPrueba, NewCompanyTakesTheOpenCompanysMastersByNameAndNoPassword)
{
    {
        auto d = db::Database::open(empresa);
        // The open company gets a password so that the empty one expected in the new company
        // proves that it was not carried over with the rest.
        d->execute(QStringLiteral("UPDATE \"Datos Empresa\" SET \"Contraseña\" = ?"), {hash_contrasena("secreta")});
        inserta(*d, "Clientes", {{"Codigo", 5}, {"Razon Social", "Cliente Cinco"}});
        // The apostrophe in the reference would end a quoted SQL text early, so the kit and its
        // component line arrive only if keys are handled as values or escaped.
        inserta(*d, "Articulos", {{"Referencia", "KIT'1"}, {"Descripcion", "Kit"}, {"PVP 1", 10.0f}, {"Compuesto", true}});
        inserta(*d, "Articulos Compuestos", {{"Articulo", "KIT'1"}, {"Linea", 1}, {"Referencia", "A"}, {"Cantidad", 2.0f}});
        inserta(*d, "Formatos Impresion Documentos", {{"Codigo", 3}, {"Descripcion", "Factura"}});
        inserta(*d, "Campos Impresion Documentos", {{"Codigo", 3}, {"Ubicacion", "Pie"}, {"Linea", 1}, {"Texto", "Gracias"}});
        // An UPDATE is enough because this table already has its single row. The count of 1
        // checked later shows that copying replaced the new company's row instead of adding a
        // second one.
        d->execute(QStringLiteral("UPDATE \"Tabla Descuentos\" SET \"C05\" = 7.5"));
        // The open company's zones stand in another column order: they still copy by name.
        db::TableDef zonas = d->tableDef("Zonas");
        // With the columns reversed, a copy by position would put the remarks where the code
        // belongs. The three values of zone 9 must still land in the columns of the same name.
        std::reverse(zonas.fields.begin(), zonas.fields.end());
        d->dropTable("Zonas");
        d->createTable(zonas);
        inserta(*d, "Zonas", {{"Codigo", 9}, {"Nombre", "Norte"}, {"Observaciones", "frío"}});
    }
    ValoresEmpresa v = nueva("7", "Taller Siete");
    // The code 7 becomes the file name 07.MDB in the given folder. Tables that could not be copied
    // would be reported in fallos, so an empty list means that each copy went through.
    const NuevaEmpresa r = crea_nueva_empresa(carpeta.path(), v, empresa);
    EXPECT_TRUE(r.fallos.isEmpty()) << r.fallos.join('\n').toStdString();
    const QString siete = ruta("07.MDB");
    ASSERT_TRUE(QFile::exists(siete));
    EXPECT_TRUE(solo_del_dueno(siete));
    // The new file must hold one company record, with the code and name given here and not those
    // of the company the masters came from.
    EXPECT_EQ(valor(siete, "SELECT count(*) FROM \"Datos Empresa\"").toInt(), 1);
    EXPECT_EQ(valor(siete, "SELECT \"Codigo\" FROM \"Datos Empresa\"").toInt(), 7);
    EXPECT_EQ(valor(siete, "SELECT \"Nombre\" FROM \"Datos Empresa\"").toString(), "Taller Siete");
    EXPECT_EQ(valor(siete, "SELECT \"Contraseña\" FROM \"Datos Empresa\"").toString(), "");
    EXPECT_EQ(valor(siete, "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = 5").toString(), "Cliente Cinco");
    EXPECT_EQ(valor(siete, "SELECT \"Cantidad\" FROM \"Articulos Compuestos\" WHERE \"Articulo\" = ?", {"KIT'1"}).toDouble(), 2.0);
    EXPECT_EQ(valor(siete, "SELECT \"Texto\" FROM \"Campos Impresion Documentos\" WHERE \"Codigo\" = 3").toString(), "Gracias");
    EXPECT_DOUBLE_EQ(valor(siete, "SELECT \"C05\" FROM \"Tabla Descuentos\"").toDouble(), 7.5);
    EXPECT_EQ(valor(siete, "SELECT count(*) FROM \"Tabla Descuentos\"").toInt(), 1);
    EXPECT_EQ(valor(siete, "SELECT \"Nombre\" FROM \"Zonas\" WHERE \"Codigo\" = 9").toString(), "Norte");
    EXPECT_EQ(valor(siete, "SELECT \"Observaciones\" FROM \"Zonas\" WHERE \"Codigo\" = 9").toString(), "frío");
    // No work file is left beside the companies.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter(".nueva").size(), 0);
}

TEST_F(AdminPrueba, NewCompanyCopiesOnlyFromACompanyFileAndATableThatFailsAlone)
{
    // The contents are those of a real company and only the file name differs, so the refusal
    // rests on the name. The search for "07" includes hidden files, so a half-made work file would
    // be noticed too.
    const QString ajeno = ruta("empresa.db");
    ASSERT_TRUE(QFile::copy(empresa, ajeno));
    EXPECT_THROW(crea_nueva_empresa(carpeta.path(), nueva("7", "Siete"), ajeno), db::Error);
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter("07").size(), 0);

    {
        auto d = db::Database::open(empresa);
        inserta(*d, "Clientes", {{"Codigo", 5}, {"Razon Social", "Cliente Cinco"}});
        // The source now lacks one table. That failure is reported as a single entry starting with
        // the table's name, the customers are still copied, and the new company keeps its own
        // empty Zonas.
        d->dropTable("Zonas");
    }
    const NuevaEmpresa r = crea_nueva_empresa(carpeta.path(), nueva("7", "Siete"), empresa);
    ASSERT_EQ(r.fallos.size(), 1);
    EXPECT_TRUE(r.fallos[0].startsWith("Zonas: ")) << r.fallos[0].toStdString();
    EXPECT_EQ(valor(ruta("07.MDB"), "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = 5").toString(), "Cliente Cinco");
    EXPECT_EQ(valor(ruta("07.MDB"), "SELECT count(*) FROM \"Zonas\"").toInt(), 0);
}

TEST_F(AdminPrueba, TwoWorkstationsCreatingOneCodeMakeOneWholeCompanyAndTellTheOther)
{
    {
        auto d = db::Database::open(empresa);
        inserta(*d, "Clientes", {{"Codigo", 5}, {"Razon Social", "Cliente Cinco"}});
    }
    // A SQLite connection must not be carried into a child process, so the shared one is closed
    // before the second workstation is started.
    db::closeShared();
    schema::asegura_modelo(carpeta.path());   // the folder's template, as a program folder has it
    constexpr int kRondas = 12;
    // The outcome is turned into bytes, "creada" or the text of the error, because the other
    // process can only report through its line of output and both answers are compared in the same
    // form.
    const auto crea = [&](const QString &nombre) -> QByteArray {
        try {
            crea_nueva_empresa(carpeta.path(), nueva("7", nombre), empresa);
            return "creada";
        } catch (const db::Error &e) {
            return e.text().toUtf8();
        }
    };
    // The other workstation creates the same code as soon as each round starts.
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
        for (int ronda = 0; ronda < kRondas; ++ronda) {
            // The file ronda-N is the starting signal of round N. Polling every 100 microseconds
            // makes both sides begin nearly together, which is what brings them to the same code
            // at once.
            while (!QFile::exists(ruta(QStringLiteral("ronda-%1").arg(ronda))))
                ::usleep(100);
            envia(crea(QStringLiteral("Hijo")));
        }
        return 0;
    });
    int mias = 0;
    for (int ronda = 0; ronda < kRondas; ++ronda) {
        // The previous round's company goes before the new signal is given; done afterwards, it
        // could delete the one the other process had just made. The -wal and -shm files are
        // SQLite's companions and must not be left beside a new database of that name.
        for (const char *sufijo : {"", "-wal", "-shm"})
            QFile::remove(ruta("07.MDB") + sufijo);
        // Opening for writing creates the empty signal file, and the temporary object closes it at
        // the end of the statement.
        QFile(ruta(QStringLiteral("ronda-%1").arg(ronda))).open(QIODevice::WriteOnly);
        const QByteArray mia = crea(QStringLiteral("Padre"));
        // Waits up to a minute for the other side's answer. Until it comes the other process may
        // still be working on 07.MDB, so neither the checks nor the next round may start.
        const QByteArray suya = otro.linea(60000);
        // One is told it was created, the other that the code exists; the file is the winner's, whole.
        ASSERT_NE(mia == "creada", suya == "creada") << ronda << ": " << mia.constData() << " / " << suya.constData();
        EXPECT_EQ(mia == "creada" ? suya : mia, QByteArray("Este código ya existe."));
        mias += mia == "creada";
        // Each side creates the company under its own name, so the stored name tells whose file
        // survived. It must be that of the side that was told "creada"; a mixed or overwritten
        // file would fail here or in the two checks below.
        EXPECT_EQ(valor(ruta("07.MDB"), "SELECT \"Nombre\" FROM \"Datos Empresa\"").toString(), mia == "creada" ? "Padre" : "Hijo");
        EXPECT_EQ(valor(ruta("07.MDB"), "SELECT count(*) FROM \"Datos Empresa\"").toInt(), 1);
        EXPECT_EQ(valor(ruta("07.MDB"), "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = 5").toString(), "Cliente Cinco");
    }
    EXPECT_EQ(otro.espera(), 0);
    std::printf("two workstations creating code 7, %d rounds: this one created it %d times\n", kRondas, mias);
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter(".nueva").size(), 0);
}

TEST_F(AdminPrueba, ACreationThatDiedLeavesNoWorkFileAndOneRunningKeepsItsOwn)
{
    // One left by a creation killed long ago, and one that a creation still running holds.
    for (const char *f : {".nueva-08.MDB", ".nueva-08.MDB-journal", ".nueva-09-00ab.MDB-wal"})
        QFile(ruta(f)).open(QIODevice::WriteOnly);
    // Same form of name as the leftovers above, but this one is held by a live process, so the
    // clean-up cannot decide by name alone.
    const QString viva = ruta(".nueva-08-0001.MDB");
    OtroProceso otro([&](const std::function<void(const QByteArray &)> &envia) {
        // The work file is held for as long as this object lives. The message goes out only once
        // it is taken, and pause() then keeps the process, and its hold, until it is killed.
        db::WorkFile trabajo(viva);
        envia("listo");
        ::pause();
        return 0;
    });
    ASSERT_EQ(otro.linea(), QByteArray("listo"));
    // Creating company 7 also clears the leftovers of codes 8 and 9: the sweep covers the folder
    // and not just the code being created.
    crea_nueva_empresa(carpeta.path(), nueva("7", "Siete"), empresa);
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter(".nueva"), QStringList{".nueva-08-0001.MDB"});
    // Once that workstation is switched off, the start-up takes its file away too.
    otro.mata();
    limpia_creaciones_muertas(carpeta.path());
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter(".nueva").isEmpty());
}

TEST_F(AdminPrueba, NewCompanyWithATakenCodeOrABadValueWritesNothing)
{
    // Code 2 is already taken by 02.MDB. Comparing a full dump before and after shows that the
    // refused creation did not touch that company.
    const QStringList antes = volcado(otra);
    EXPECT_THROW(crea_nueva_empresa(carpeta.path(), nueva("2", "Otra"), empresa), db::Error);
    EXPECT_EQ(volcado(otra), antes);
    ValoresEmpresa v = nueva("8", "Mala");
    // The decimals are not a number, so the creation fails on its data and not on its code. No
    // file with 08 in its name may remain, hidden work files included.
    v.DecimalesEuros = QStringLiteral("x");
    EXPECT_THROW(crea_nueva_empresa(carpeta.path(), v, empresa), db::Error);
    EXPECT_FALSE(QFile::exists(ruta("08.MDB")));
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter("08").size(), 0);
}

TEST_F(AdminPrueba, NewCompanyPasswordIsStoredAsAHash)
{
    ValoresEmpresa v = nueva("9", "Con clave");
    v.ConContraseña = true;
    v.Contraseña = QStringLiteral("abc");
    crea_nueva_empresa(carpeta.path(), v, empresa);
    // The stored text must differ from what was typed and still pass the password check, so the
    // test does not depend on the form of the hash.
    const QString guardada = valor(ruta("09.MDB"), "SELECT \"Contraseña\" FROM \"Datos Empresa\"").toString();
    EXPECT_NE(guardada, "abc");
    EXPECT_TRUE(comprueba_contrasena("abc", guardada));
}

TEST_F(AdminPrueba, SavingTheRecordKeepsOrClearsThePassword)
{
    auto d = db::Database::open(empresa);
    d->execute(QStringLiteral("UPDATE \"Datos Empresa\" SET \"Contraseña\" = ?"), {hash_contrasena("vieja")});
    ValoresEmpresa v = lee_valores_empresa(*d);
    // Reading gives back only the fact that there is a password, never the stored text. A record
    // saved with the flag set and the password blank therefore means "leave it as it is", which
    // the save below relies on.
    EXPECT_TRUE(v.ConContraseña);
    EXPECT_TRUE(v.Contraseña.isEmpty());
    v.Nombre = QStringLiteral("Nuevo nombre");
    v.CodigoPostal = QStringLiteral("08001");
    guarda_registro_empresa(*d, v);
    EXPECT_TRUE(comprueba_contrasena("vieja", d->scalar("SELECT \"Contraseña\" FROM \"Datos Empresa\"").toString()));
    // The postal code is stored as a number, so 08001 loses its leading zero in the table and
    // reading has to pad it back to five digits.
    EXPECT_EQ(d->scalar("SELECT \"Codigo Postal\" FROM \"Datos Empresa\"").toInt(), 8001);
    EXPECT_EQ(lee_valores_empresa(*d).CodigoPostal, "08001");
    // Clearing the flag is what removes the password; the blank text alone did not, as the first
    // save showed.
    v.ConContraseña = false;
    guarda_registro_empresa(*d, v);
    EXPECT_EQ(d->scalar("SELECT \"Contraseña\" FROM \"Datos Empresa\"").toString(), "");
    v.DecimalesPesetas = QStringLiteral("abc");
    EXPECT_THROW(guarda_registro_empresa(*d, v), db::Error);
    EXPECT_EQ(d->scalar("SELECT \"Nombre\" FROM \"Datos Empresa\"").toString(), "Nuevo nombre");
}

TEST_F(AdminPrueba, BackupAndRestoreGiveBackEveryTable)
{
    inserta(empresa, "Clientes", {{"Codigo", 1}, {"Razon Social", "Uno"}});
    inserta(empresa, "Clientes", {{"Codigo", 2}, {"Razon Social", "Dos"}});
    const QStringList antes = volcado(empresa);
    QDir(carpeta.path()).mkdir("copias");
    // The shared database stays open and in use during the backup.
    db::shared()->execute(QStringLiteral("UPDATE \"Clientes\" SET \"Titular\" = 'x' WHERE 0"));
    const QString zip = hace_copia(empresa, ruta("copias"));
    EXPECT_EQ(zip, ruta("copias/01.ZIP"));
    EXPECT_EQ(archive::list(zip), QStringList{"01.MDB"});
    EXPECT_TRUE(solo_del_dueno(zip));
    EXPECT_TRUE(QDir(ruta("copias")).entryList({"*.tmp*"}, QDir::Files | QDir::Hidden).isEmpty());
    QProcess unzip;
    // The system's unzip command checks the archive, so a mistake shared by the program's own
    // writing and reading would not pass unseen. The command has to be installed where the tests
    // run.
    unzip.start("unzip", {"-t", zip});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0);

    // One customer is added and another deleted after the backup, through different connections.
    // The restore has to undo both, which merely adding the missing rows would not do.
    inserta(empresa, "Clientes", {{"Codigo", 3}, {"Razon Social", "Tres"}});
    db::shared()->execute(QStringLiteral("DELETE FROM \"Clientes\" WHERE \"Codigo\" = 1"));
    ASSERT_NE(volcado(empresa), antes);
    restaura_copia(empresa, ruta("copias"));
    // Restoring closes the shared connection, since it belonged to the file that was replaced. The
    // next call to shared() opens the restored one and finds its two customers.
    EXPECT_FALSE(db::sharedOpen());
    EXPECT_EQ(volcado(empresa), antes);
    EXPECT_TRUE(solo_del_dueno(empresa));
    // The next data window works on the restored file.
    EXPECT_EQ(db::shared()->scalar("SELECT count(*) FROM \"Clientes\"").toInt(), 2);
}

TEST_F(AdminPrueba, BackupIntoAMissingFolderFails)
{
    // The destination folder has to exist beforehand; a backup does not create it.
    EXPECT_THROW(hace_copia(empresa, ruta("no-existe")), db::Error);
}

TEST_F(AdminPrueba, HostileOrWrongArchiveIsRefusedAndTheCompanyStays)
{
    // The archive lies one folder deeper so that an entry named ../x, if it were extracted beside
    // it, would land in copias, where the test looks for it.
    QDir(carpeta.path()).mkpath("copias/dentro");
    const QString zip = ruta("copias/dentro/01.ZIP");
    QFile x(ruta("x"));
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write("malo");
    x.close();
    // The second entry is a real company under the expected name. The whole archive must still be
    // refused because of the first entry, leaving the open company unchanged.
    archive::create(zip, {{"../x", ruta("x")}, {"01.MDB", ruta("02.MDB")}});
    QFile::remove(ruta("x"));
    const QStringList antes = volcado(empresa);
    EXPECT_THROW(restaura_copia(empresa, ruta("copias/dentro")), db::Error);
    EXPECT_FALSE(QFile::exists(ruta("copias/x")));
    EXPECT_EQ(volcado(empresa), antes);

    // An archive without the company's entry, or whose entry is no database.
    archive::create(zip, {{"02.MDB", ruta("02.MDB")}});
    EXPECT_THROW(restaura_copia(empresa, ruta("copias/dentro")), db::Error);
    QFile basura(ruta("basura"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    // 5000 equal bytes under the company's name: the entry is there, but its contents do not begin
    // as a database does.
    basura.write(QByteArray(5000, 'q'));
    basura.close();
    archive::create(zip, {{"01.mdb", ruta("basura")}});
    EXPECT_THROW(restaura_copia(empresa, ruta("copias/dentro")), db::Error);
    EXPECT_EQ(volcado(empresa), antes);
}

TEST_F(AdminPrueba, RestoreIsRefusedWhileAnotherProcessHoldsTheCompanyOpen)
{
    QDir(carpeta.path()).mkdir("copias");
    hace_copia(empresa, ruta("copias"));
    // Customer 4 is entered after the backup. While it is still there the restore has not
    // happened, and its absence at the end proves that the last one did.
    inserta(empresa, "Clientes", {{"Codigo", 4}, {"Razon Social", "Nuevo"}});
    const QStringList antes = volcado(empresa);

    QProcess otro;
    ASSERT_TRUE(abre_en_otro_proceso(otro, empresa));

    EXPECT_TRUE(empresa_abierta_en_otro_puesto(empresa));
    EXPECT_THROW(restaura_copia(empresa, ruta("copias")), db::Error);
    EXPECT_EQ(volcado(empresa), antes);

    // Closing its input lets the other process end and release the company. The same restore that
    // was refused must then go through, so the refusal was due to the open file and nothing else.
    otro.closeWriteChannel();
    ASSERT_TRUE(otro.waitForFinished(10000));
    EXPECT_FALSE(empresa_abierta_en_otro_puesto(empresa));
    restaura_copia(empresa, ruta("copias"));
    EXPECT_EQ(valor(empresa, "SELECT count(*) FROM \"Clientes\" WHERE \"Codigo\" = 4").toInt(), 0);
}

TEST_F(AdminPrueba, ImportIsRefusedWhileAnotherProcessHoldsTheCompanyOpen)
{
    inserta(otra, "Clientes", {{"Codigo", 1}, {"Razon Social", "Origen Uno"}});
    inserta(otra, "Cabecera Albaranes de Venta", {{"Numero", 2600001}, {"Cliente", 5}});
    const QStringList antes = volcado(empresa);

    QProcess otro;
    ASSERT_TRUE(abre_en_otro_proceso(otro, empresa));

    // Caught by hand instead of with EXPECT_THROW because the error number and the message matter:
    // the user has to learn that the company is open elsewhere, not just that something failed.
    try {
        importa_datos(otra, empresa, "Clientes", {});
        ADD_FAILURE() << "import written into a company open elsewhere";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrLocked);
        EXPECT_TRUE(e.text().contains(QStringLiteral("abierta en otro puesto"))) << e.text().toStdString();
    }
    EXPECT_THROW(importa_documentos(otra, empresa, "Albaranes de Venta", 2600001, 2600001, {}), db::Error);
    EXPECT_EQ(volcado(empresa), antes);

    otro.closeWriteChannel();
    ASSERT_TRUE(otro.waitForFinished(10000));
    // The same two imports now bring one record each. Had the refused attempts written a part, the
    // dump compared above would have differed.
    EXPECT_EQ(importa_datos(otra, empresa, "Clientes", {}), 1);
    EXPECT_EQ(importa_documentos(otra, empresa, "Albaranes de Venta", 2600001, 2600001, {}), 1);
}

TEST_F(AdminPrueba, ImportOfCustomersFollowsTheOverwriteChoice)
{
    inserta(otra, "Clientes", {{"Codigo", 1}, {"Razon Social", "Origen Uno"}});
    inserta(otra, "Clientes", {{"Codigo", 2}, {"Razon Social", "Origen Dos"}, {"Poblacion", "Vigo"}});
    inserta(empresa, "Clientes", {{"Codigo", 1}, {"Razon Social", "Mío Uno"}});
    OpcionesTraspaso no;
    no.sobreescribir = Sobreescribir::No;
    // Customer 1 is already in the target and is left alone, so only customer 2 is written and
    // counted.
    EXPECT_EQ(importa_datos(otra, empresa, "Clientes", no), 1);
    EXPECT_EQ(valor(empresa, "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = 1").toString(), "Mío Uno");
    EXPECT_EQ(valor(empresa, "SELECT \"Poblacion\" FROM \"Clientes\" WHERE \"Codigo\" = 2").toString(), "Vigo");

    OpcionesTraspaso preguntar;
    preguntar.sobreescribir = Sobreescribir::Preguntar;
    QVariantList preguntadas;
    // The question is asked once for each key already in the target. After the first import both
    // customers are there, so 1 and 2 are asked for in order; only 1 is accepted, and the count is
    // 1.
    preguntar.pregunta = [&](const QVariant &k) { preguntadas.append(k); return k.toInt() == 1; };
    EXPECT_EQ(importa_datos(otra, empresa, "Clientes", preguntar), 1);
    EXPECT_EQ(preguntadas, (QVariantList{1, 2}));
    EXPECT_EQ(valor(empresa, "SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Codigo\" = 1").toString(), "Origen Uno");
}

TEST_F(AdminPrueba, ImportOfOneDocumentBringsItsLinesAndSkipsNumbersTaken)
{
    inserta(otra, "Cabecera Albaranes de Venta", {{"Numero", 2600001}, {"Cliente", 5}, {"Facturado", true}});
    inserta(otra, "Lineas Albaranes de Venta", {{"Numero", 2600001}, {"Linea", 1}, {"Articulo", "A"}, {"Cantidad", 3.0f}});
    inserta(otra, "Lineas Albaranes de Venta", {{"Numero", 2600001}, {"Linea", 2}, {"Articulo", "B"}, {"Cantidad", 1.0f}});
    inserta(otra, "Cabecera Albaranes de Venta", {{"Numero", 2600002}, {"Cliente", 6}});
    inserta(otra, "Cabecera Albaranes de Venta", {{"Numero", 2600009}, {"Cliente", 7}});
    inserta(empresa, "Cabecera Albaranes de Venta", {{"Numero", 2600002}, {"Cliente", 99}});
    // The target has 10 units of A, and the imported note has a line with 3 of them. The stock
    // must still be 10 at the end: importing a document copies it without moving stock.
    inserta(empresa, "Articulos", {{"Referencia", "A"}, {"Stock", 10.0f}});

    // The range leaves out 2600009, and 2600002 is skipped because the target already has that
    // number for customer 99. The count of 1 is of documents, not of the two lines that came
    // along.
    EXPECT_EQ(importa_documentos(otra, empresa, "Albaranes de Venta", 2600001, 2600002, {}), 1);
    EXPECT_EQ(valor(empresa, "SELECT \"Cliente\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600001").toInt(), 5);
    EXPECT_EQ(valor(empresa, "SELECT \"Facturado\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600001").toBool(), true);
    EXPECT_EQ(valor(empresa, "SELECT count(*) FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = 2600001").toInt(), 2);
    EXPECT_EQ(valor(empresa, "SELECT \"Cliente\" FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600002").toInt(), 99);
    EXPECT_EQ(valor(empresa, "SELECT count(*) FROM \"Cabecera Albaranes de Venta\" WHERE \"Numero\" = 2600009").toInt(), 0);
    EXPECT_DOUBLE_EQ(valor(empresa, "SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = 'A'").toDouble(), 10.0);
}

TEST_F(AdminPrueba, ImportFromAFileThatIsNoCompanyIsRefused)
{
    EXPECT_THROW(importa_datos(ruta("MODELO.XYZ"), empresa, "Clientes", {}), db::Error);
    // The source is a proper company this time; what is refused is the table, since the company's
    // own record cannot be imported as if it were a list of data.
    EXPECT_THROW(importa_datos(otra, empresa, "Datos Empresa", {}), db::Error);
}

class Modificaciones : public AdminPrueba {
protected:
    void SetUp() override
    {
        AdminPrueba::SetUp();
        auto d = db::shared();
        // The purchase price 10 and the profit of 25 are there for the profit mode: 10 x 1.25
        // gives the 12.5 expected for PVP 2.
        inserta(*d, "Articulos", {{"Referencia", "A1"}, {"Descripcion", "Uno"}, {"PVP 1", 100.0f}, {"PVP 2", 1.0f},
                                  {"Ultimo Precio Compra", 10.0f}, {"Beneficio PVP 2", 25.0f}});
        inserta(*d, "Articulos", {{"Referencia", "A2"}, {"Descripcion", "Dos"}, {"PVP 1", 200.0f}, {"Compuesto", true}});
        // The components of A2 add up to 2 x 1.5 + 1 x 4 = 7, the price the compound mode must
        // find.
        inserta(*d, "Articulos Compuestos", {{"Articulo", "A2"}, {"Linea", 1}, {"Cantidad", 2.0f}, {"Precio", 1.5f}});
        inserta(*d, "Articulos Compuestos", {{"Articulo", "A2"}, {"Linea", 2}, {"Cantidad", 1.0f}, {"Precio", 4.0f}});
        inserta(*d, "Clientes", {{"Codigo", 1}, {"Razon Social", "Uno"}, {"Copias", 1}});
        // The 30000 copies lie close to the 32767 that a signed 16-bit field can hold, so a large
        // percentage overflows here while customer 1 is still within range.
        inserta(*d, "Clientes", {{"Codigo", 2}, {"Razon Social", "Dos"}, {"Copias", 30000}});
        G.DecimalesEuros = 2;
    }
    double pvp(const char *ref, const char *campo = "PVP 1")
    {
        // A column name cannot be bound as a parameter, so it goes into the statement quoted,
        // while the reference is bound as a value.
        return db::shared()->scalar(QStringLiteral("SELECT %1 FROM \"Articulos\" WHERE \"Referencia\" = ?").arg(db::quoted(campo)), {ref}).toDouble();
    }
    // "PVP 1" raised by a fixed amount over the articles of a range.
    static Modificacion sube_pvp(const char *valor, const Rango &rango)
    {
        Modificacion m;
        m.tabla = "Articulos";
        m.campo = "PVP 1";
        m.opcion = NuevoValor::AumentaFijo;
        m.valor = valor;
        m.seleccion = Seleccion::Rangos;
        m.rangos = {rango};
        return m;
    }
};

TEST_F(Modificaciones, OffersNumericFieldsWithoutTheKey)
{
    // Free mode offers neither the key nor text fields. Rate mode below has its own list of nine
    // prices that starts with PVP 1.
    const QStringList c = campos_modificables(*db::shared(), "Clientes", ModoLibre);
    EXPECT_FALSE(c.contains("Codigo"));
    EXPECT_TRUE(c.contains("Copias"));
    EXPECT_FALSE(c.contains("Razon Social"));
    const QStringList t = campos_modificables(*db::shared(), "Articulos", ModoTarifas);
    ASSERT_EQ(t.size(), 9);
    EXPECT_EQ(t.front(), "PVP 1");
}

TEST_F(Modificaciones, NewValuesByOptionAndMode)
{
    struct Caso { NuevoValor opcion; const char *valor; long modelo; const char *campo; const char *ref; double esperado; };
    // The cases share one database and run in this order, each starting from what the one before
    // left: 100, 110, 99, 101.5, 12.345, 11, 1245.5 and 12.345 again. Adding, removing or moving a
    // row changes the figures expected after it.
    const Caso casos[] = {
        {NuevoValor::AumentaPorcentaje, "10", ModoLibre, "PVP 1", "A1", 110},
        {NuevoValor::DisminuyePorcentaje, "10", ModoLibre, "PVP 1", "A1", 99},
        {NuevoValor::AumentaFijo, "2,5", ModoLibre, "PVP 1", "A1", 101.5},
        {NuevoValor::EstableceFijo, "12,345", ModoLibre, "PVP 1", "A1", 12.345},
        // Typed amounts read as every box reads them: the point groups thousands.
        {NuevoValor::EstableceFijo, "1.1", ModoLibre, "PVP 1", "A1", 11},
        {NuevoValor::AumentaFijo, "1.234,5", ModoLibre, "PVP 1", "A1", 1245.5},
        {NuevoValor::EstableceFijo, "12,345", ModoLibre, "PVP 1", "A1", 12.345},
        {NuevoValor::EstableceFijo, "0", ModoBeneficio, "PVP 2", "A1", 12.5},
        {NuevoValor::EstableceFijo, "0", ModoCompuestos, "PVP 1", "A2", 7},
    };
    for (const Caso &c : casos) {
        Modificacion m;
        m.tabla = "Articulos";
        m.modelo = c.modelo;
        m.campo = c.campo;
        m.opcion = c.opcion;
        m.valor = c.valor;
        ListaModificada filas;
        procesa_modificacion(*db::shared(), m, filas);
        // The tolerance allows for prices held in single precision, where 12.345 has no exact
        // value.
        EXPECT_NEAR(pvp(c.ref, c.campo), c.esperado, 1e-4) << c.valor << " " << c.modelo;
    }
}

// A kit's price taken from its components is exact to the cent at any size, rounding on or off.
TEST_F(Modificaciones, AKitsPriceFromItsComponentsIsExactAtAnySize)
{
    auto d = db::shared();
    // From 131072 upwards neighbouring single-precision values are 1/64 apart, more than a cent,
    // so a total passed through a single would miss some of these figures. The last one is an
    // ordinary small price.
    const double precios[] = {131072.01, 150000.01, 573478.18, 1234567.89, 12.36};
    for (const bool redondear : {true, false})
        for (const double precio : precios) {
            d->execute("DELETE FROM \"Articulos Compuestos\" WHERE \"Articulo\" = 'A2'");
            // Two components whose sum is the figure, worked exactly in cents.
            const qint64 cent = qint64(std::llround(precio * 100));
            // For 131072.01 the total is 13107201 cents; a quarter, cut to a whole number, is
            // 3276800, so two units at 32768.00 make 65536.00. The second component takes the
            // remaining 65536.01, and the sum is exact again.
            inserta(*d, "Articulos Compuestos", {{"Articulo", "A2"}, {"Linea", 1}, {"Cantidad", 2.0f},
                                                   {"Precio", double(cent / 4) / 100}});
            inserta(*d, "Articulos Compuestos", {{"Articulo", "A2"}, {"Linea", 2}, {"Cantidad", 1.0f},
                                                   {"Precio", double(cent - 2 * (cent / 4)) / 100}});
            Modificacion m;
            m.tabla = "Articulos";
            m.modelo = ModoCompuestos;
            m.campo = "PVP 1";
            m.opcion = NuevoValor::EstableceFijo;
            m.valor = "0";
            m.redondear = redondear;
            ListaModificada filas;
            procesa_modificacion(*d, m, filas);
            // Both sides are compared as whole cents, so the check demands the exact cent without
            // tripping over the binary form of the decimals.
            EXPECT_EQ(std::llround(pvp("A2") * 100), cent) << precio << (redondear ? " rounded" : "");
        }
}

TEST_F(Modificaciones, RangeSelectsAndListsBeforeAndAfter)
{
    ListaModificada filas;
    // The lower limit A2 is included and A1 falls outside. The list shows the old price as stored,
    // 200, and the new one with its two decimals, 201,00.
    procesa_modificacion(*db::shared(), sube_pvp("1", {"Referencia", "A2", "A9"}), filas);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].primero, "A2");
    EXPECT_EQ(filas[0].antes, "200");
    EXPECT_EQ(filas[0].despues, "201,00");
    EXPECT_DOUBLE_EQ(pvp("A1"), 100);
}

TEST_F(Modificaciones, BadValueOrOverflowChangesNoRecord)
{
    Modificacion m;
    m.tabla = "Clientes";
    m.campo = "Copias";
    m.opcion = NuevoValor::EstableceFijo;
    ListaModificada filas;
    // Letters, a leading line break, a bare decimal point and a blank are refused as values
    // instead of being read as zero or as their valid part.
    for (const char *malo : {"abc", "\n444", ".9", ""}) {
        m.valor = malo;
        EXPECT_THROW(procesa_modificacion(*db::shared(), m, filas), db::Error) << malo;
    }
    // The second customer's value no longer fits a 16-bit field: the first stays as it was.
    m.opcion = NuevoValor::AumentaPorcentaje;
    // Adding 200 percent makes customer 1 go from 1 to 3, which fits, and customer 2 from 30000 to
    // 90000, which does not. The failure comes after the first row was already worked out, so that
    // row must be undone too.
    m.valor = "200";
    EXPECT_THROW(procesa_modificacion(*db::shared(), m, filas), db::Error);
    // The list keeps the row worked out before the failure although the table was put back. After
    // an error it does not tell which records changed.
    EXPECT_EQ(filas.size(), 1u);
    EXPECT_EQ(db::shared()->scalar("SELECT \"Copias\" FROM \"Clientes\" WHERE \"Codigo\" = 1").toInt(), 1);
    EXPECT_EQ(db::shared()->scalar("SELECT \"Copias\" FROM \"Clientes\" WHERE \"Codigo\" = 2").toInt(), 30000);
    m.opcion = NuevoValor::Funcion;
    m.campo_funcion = "Copias";
    m.operador = "/";
    // In function mode the value is combined with a field by the operator, so this is a division
    // by zero and has to end as an error, not as a stored result.
    m.valor = "0";
    EXPECT_THROW(procesa_modificacion(*db::shared(), m, filas), db::Error);
    // The field name carries a quote and further SQL. It matches no column of the table and must
    // be refused, not written into the statement.
    m.campo = "Razon Social\" = 1; --";
    EXPECT_THROW(procesa_modificacion(*db::shared(), m, filas), db::Error);
}

TEST_F(Modificaciones, RangeOnTheModifiedFieldChangesEachRowOnce)
{
    // Many rows inside the range, each one raised out of it and past the next ones' values.
    auto d = db::shared();
    // Prices run from 1 to 300, so they fill the range used below, and each row raised by 1000
    // leaves it. Reading the rows while changing them could skip some or meet some twice.
    for (int i = 0; i < 300; ++i)
        inserta(*d, "Articulos", {{"Referencia", QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'))}, {"PVP 1", float(1 + i)}});
    ListaModificada filas;
    procesa_modificacion(*d, sube_pvp("1000", {"PVP 1", "1", "300"}), filas);
    EXPECT_EQ(filas.size(), 302u);   // with the fixture's two articles
    // A row changed once ends at 1300 at most; a price above 2000 could only come from a second
    // raise.
    EXPECT_EQ(d->scalar("SELECT count(*) FROM \"Articulos\" WHERE \"Referencia\" LIKE 'R%' AND \"PVP 1\" > 2000").toInt(), 0);
    EXPECT_DOUBLE_EQ(pvp("R299"), 1300);
    EXPECT_EQ(filas.back().primero, "R299");
    EXPECT_EQ(filas.back().antes, "300");
    EXPECT_EQ(filas.back().despues, "1.300,00");
}

// The list shows each kind of value as the field shows it (a numeric key, an integer, a single at
// its own precision, a fixed value as typed) and keeps a changed row in a few dozen bytes.
TEST_F(Modificaciones, ListShowsEachKindOfValueAndKeepsRowsCompact)
{
    auto d = db::shared();
    struct Caso { const char *tabla, *campo; NuevoValor opcion; const char *valor; bool redondear; std::vector<FilaModificada> filas; };
    // These cases also build on each other. The second leaves 100,1 unrounded, and the third
    // starts from it: 100,1 x 1.001 = 100.2001, shown as 100,20. A single printed at full double
    // precision would show a tail of digits instead of 100,1. The last case keeps the typed 1,50
    // and shows an unset price as 0.
    const Caso casos[] = {
        {"Clientes", "Copias", NuevoValor::AumentaFijo, "1", false, {{"1", "Uno", "1", "2"}, {"2", "Dos", "30000", "30001"}}},
        {"Articulos", "PVP 1", NuevoValor::AumentaPorcentaje, "0,1", false, {{"A1", "Uno", "100", "100,1"}, {"A2", "Dos", "200", "200,2"}}},
        {"Articulos", "PVP 1", NuevoValor::AumentaPorcentaje, "0,1", true, {{"A1", "Uno", "100,1", "100,20"}, {"A2", "Dos", "200,2", "200,40"}}},
        {"Articulos", "PVP 2", NuevoValor::EstableceFijo, "1,50", true, {{"A1", "Uno", "1", "1,50"}, {"A2", "Dos", "0", "1,50"}}},
    };
    for (const Caso &c : casos) {
        Modificacion m;
        m.tabla = c.tabla;
        m.campo = c.campo;
        m.opcion = c.opcion;
        m.valor = QString::fromUtf8(c.valor);
        m.redondear = c.redondear;
        ListaModificada filas;
        procesa_modificacion(*d, m, filas);
        ASSERT_EQ(filas.size(), c.filas.size()) << c.campo;
        for (size_t i = 0; i < filas.size(); ++i) {
            const FilaModificada f = filas[i];
            const FilaModificada &e = c.filas[i];
            EXPECT_EQ(QStringList({f.primero, f.segundo, f.antes, f.despues}), QStringList({e.primero, e.segundo, e.antes, e.despues}))
                << c.campo << " " << c.redondear << " " << i;
        }
    }

    d->begin();
    for (int i = 0; i < 5000; ++i)
        inserta(*d, "Articulos", {{"Referencia", QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0'))},
                                  {"Descripcion", QStringLiteral("Tornillo de acero inoxidable %1").arg(i)}, {"PVP 1", float(i)}});
    d->commit();
    ListaModificada filas;
    // Text limits compare by spelling: the references from R00000 to R04999 lie between "R" and
    // "S", while A1 and A2 of the fixture come before and stay out.
    procesa_modificacion(*d, sube_pvp("1", {"Referencia", "R", "S"}), filas);
    ASSERT_EQ(filas.size(), 5000u);
    EXPECT_EQ(filas.back().segundo, "Tornillo de acero inoxidable 4999");
    EXPECT_EQ(filas.back().despues, "5.000,00");
    // Four texts a row as the list showed them took some 300 bytes.
    EXPECT_LT(filas.bytes() / filas.size(), 100u);
}

TEST_F(AdminPrueba, ImportMatchesFieldsByNameAcrossStructures)
{
    // An older source: its fields in another order, one of another kind, one the target lacks and
    // without the target's "IBAN".
    {
        auto d = db::Database::open(otra);
        d->dropTable("Clientes");
        // Beside the changed order, the postal code is text here and a number in the target, and
        // Antiguo has no counterpart there. The import has to pair names, convert kinds and drop
        // what does not match.
        d->createTable({"Clientes",
                        {db::text("Razon Social", 40), db::text("Codigo Postal", 10), db::text("Antiguo", 10),
                         db::long_("Codigo"), db::integer("Copias")},
                        {{"CLI_COD", {"Codigo"}, true, false}}});
        for (int i = 1; i <= 3; ++i)
            inserta(*d, "Clientes", {{"Codigo", i}, {"Razon Social", QStringLiteral("Cliente %1").arg(i)},
                                     {"Codigo Postal", QStringLiteral("2800%1").arg(i)}, {"Antiguo", "x"}, {"Copias", i}});
    }
    // Customer 2 already exists with an IBAN the source knows nothing about. Overwriting must
    // update the fields both sides share and leave ES12, which replacing the whole row would lose.
    inserta(*db::shared(), "Clientes", {{"Codigo", 2}, {"Razon Social", "Ya estaba"}, {"IBAN", "ES12"}});
    db::closeShared();
    // The default options overwrite, so the count is 3: two customers added and one updated.
    EXPECT_EQ(importa_datos(otra, empresa, "Clientes", {}), 3);
    EXPECT_EQ(valor(empresa, "SELECT group_concat(\"Codigo\" || ':' || \"Razon Social\" || ':' || \"Codigo Postal\" || ':' || "
                             "\"Copias\" || ':' || COALESCE(\"IBAN\", '-'), '|') FROM (SELECT * FROM \"Clientes\" ORDER BY \"Codigo\")")
                  .toString(),
              "1:Cliente 1:28001:1:|2:Cliente 2:28002:2:ES12|3:Cliente 3:28003:3:");
    // SQLite can keep a text in a numeric column, so the stored type is checked as well as the
    // value: 28001 must arrive as an integer.
    EXPECT_EQ(valor(empresa, "SELECT typeof(\"Codigo Postal\") FROM \"Clientes\" LIMIT 1").toString(), "integer");
}

TEST_F(AdminPrueba, ImportOfArticlesPricesOnlyAndCompositionsByLine)
{
    inserta(otra, "Articulos", {{"Referencia", "K"}, {"Descripcion", "Nueva"}, {"PVP 1", 5.0f}, {"Stock", 99.0f}});
    for (int l = 1; l <= 3; ++l)
        inserta(otra, "Articulos Compuestos", {{"Articulo", "K"}, {"Linea", l}, {"Referencia", "S"}, {"Cantidad", float(l)}});
    inserta(empresa, "Articulos", {{"Referencia", "K"}, {"Descripcion", "Vieja"}, {"PVP 1", 1.0f}, {"Stock", 7.0f}});
    // The target's kit has five lines and the source's three. Lines are matched by number, so 1 to
    // 3 become S and the extra 4 and 5 stay M, which gives SSSMM.
    for (int l = 1; l <= 5; ++l)
        inserta(empresa, "Articulos Compuestos", {{"Articulo", "K"}, {"Linea", l}, {"Referencia", "M"}, {"Cantidad", 10.0f}});
    OpcionesTraspaso op;
    // With this option an existing article still takes the new description and price, but its
    // stock of 7 is kept and the source's 99 is ignored.
    op.solo_precios = true;
    EXPECT_EQ(importa_datos(otra, empresa, "Articulos", op), 1);
    EXPECT_EQ(valor(empresa, "SELECT \"Descripcion\" FROM \"Articulos\"").toString(), "Nueva");
    EXPECT_DOUBLE_EQ(valor(empresa, "SELECT \"PVP 1\" FROM \"Articulos\"").toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(valor(empresa, "SELECT \"Stock\" FROM \"Articulos\"").toDouble(), 7.0);
    EXPECT_EQ(valor(empresa, "SELECT group_concat(\"Referencia\", '') FROM (SELECT \"Referencia\" FROM \"Articulos Compuestos\" "
                             "ORDER BY \"Linea\")").toString(), "SSSMM");
    // The discount table's one row is written over whatever the choice: it counts 1.
    OpcionesTraspaso no;
    no.sobreescribir = Sobreescribir::No;
    EXPECT_EQ(importa_datos(otra, empresa, "Tabla Descuentos", no), 1);
}

TEST_F(Modificaciones, SearchSelectsByPatternAndCompoundModeSkipsPlainArticles)
{
    Modificacion m;
    m.tabla = "Articulos";
    m.campo = "PVP 1";
    m.opcion = NuevoValor::EstableceFijo;
    m.valor = "50";
    m.seleccion = Seleccion::Busqueda;
    m.campo_busqueda = "Descripcion";
    m.texto_busqueda = "Do";
    // The pattern must match from the beginning: "Do" finds "Dos" and leaves out "Uno", so only A2
    // changes.
    m.busqueda = ModoBusqueda::Empieza;
    ListaModificada filas;
    procesa_modificacion(*db::shared(), m, filas);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].primero, "A2");
    EXPECT_DOUBLE_EQ(pvp("A1"), 100);

    // All articles are selected now, yet A1 has no components and is passed over. A2 gets 7 from
    // its components although the value in the request is still 50.
    m.modelo = ModoCompuestos;
    m.seleccion = Seleccion::Todos;
    procesa_modificacion(*db::shared(), m, filas);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].despues, "7,00");
    EXPECT_DOUBLE_EQ(pvp("A1"), 100);
}

// Another workstation raises prices and sells while the modification runs: every change it was told
// was saved is still there afterwards, and every article got the run's change too.
TEST_F(Modificaciones, ChangesOfAnotherWorkstationDuringTheRunAreKept)
{
    const int articulos = 3000, rondas = 4;
    auto d = db::shared();
    d->execute("DELETE FROM \"Articulos\"");
    {
        db::Transaction tx(*d);
        for (int i = 0; i < articulos; ++i)
            d->execute("INSERT INTO \"Articulos\" (\"Referencia\", \"PVP 1\", \"Stock\") VALUES (?, 100, 1000)",
                       {QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0'))});
        tx.commit();
    }
    // The path is noted while the connection is still open; the local handle and then the shared
    // one are released, so that no open connection goes into the process started next.
    const QString fichero = d->path();
    const QString fin = ruta("fin");
    d.reset();
    db::closeShared();
    OtroProceso otro([&](const auto &envia) {
        auto b = db::Database::open(fichero);
        qint64 subidas = 0, ventas = 0;
        bool avisado = false;
        while (!QFileInfo::exists(fin)) {
            const QString ref = QStringLiteral("R%1").arg(QRandomGenerator::global()->bounded(articulos), 5, 10, QLatin1Char('0'));
            try {
                // The kind of change depends on the number already saved, so a failed attempt does
                // not count and the same kind is tried again. The counters go up only after the
                // statement has returned.
                if ((subidas + ventas) % 2 == 0) {
                    // The new price is worked out inside the statement from the value stored at
                    // that moment, so this side cannot overwrite a change made by the
                    // modification.
                    b->execute("UPDATE \"Articulos\" SET \"PVP 1\" = \"PVP 1\" + 1 WHERE \"Referencia\" = ?", {ref});
                    ++subidas;
                } else {
                    b->execute("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" - 1 WHERE \"Referencia\" = ?", {ref});
                    ++ventas;
                }
            } catch (const db::Error &) {
                // Not saved: the workstation was told, nothing to count.
            }
            // The message goes out after the first attempt, so the runs start while the other side
            // is already writing.
            if (!avisado) {
                envia("empieza");
                avisado = true;
            }
            // The short pause leaves gaps in which the modification can obtain the lock.
            QThread::usleep(300);
        }
        envia(QByteArray::number(subidas) + ' ' + QByteArray::number(ventas));
        return 0;
    });
    ASSERT_EQ(otro.linea(), "empieza");
    db::setSharedFile(fichero);
    for (int r = 0; r < rondas; ++r)
        for (const char *campo : {"PVP 1", "Stock"}) {
            Modificacion m;
            m.tabla = "Articulos";
            m.campo = campo;
            m.opcion = NuevoValor::AumentaFijo;
            m.valor = "1000";
            ListaModificada filas;
            // A run that finds the file locked past its wait (the other side writes back to back; on
            // a loaded machine its lock can outlast the wait) changed nothing and is run again, as
            // the user would: the sums below show each round applied once.
            for (int intento = 0;; ++intento) {
                // Only a lock leads to another try, and the twenty-first lock in a row is passed
                // on as a failure. Any other error stops the test at once.
                try {
                    procesa_modificacion(*db::shared(), m, filas);
                    break;
                } catch (const db::Error &e) {
                    if (e.number() != db::ErrLocked || intento == 20)
                        throw;
                }
            }
            ASSERT_EQ(filas.size(), size_t(articulos));
        }
    // The appearance of this file ends the other side's loop. Its totals are read after that, so
    // they include its last saved change.
    QFile(fin).open(QIODevice::WriteOnly);
    const QList<QByteArray> cuentas = otro.linea().split(' ');
    ASSERT_EQ(otro.espera(), 0);
    ASSERT_EQ(cuentas.size(), 2);
    const qint64 subidas = cuentas[0].toLongLong(), ventas = cuentas[1].toLongLong();
    EXPECT_GT(subidas + ventas, 0);
    // Without the other side the prices add up to 3000 x (100 + 4 x 1000) = 12,300,000, and each
    // saved raise must add 1. A lost raise or a skipped article changes the sum. The amounts are
    // whole numbers, so they can be compared exactly.
    EXPECT_DOUBLE_EQ(db::shared()->scalar("SELECT sum(\"PVP 1\") FROM \"Articulos\"").toDouble(),
                     articulos * (100.0 + rondas * 1000.0) + double(subidas));
    EXPECT_DOUBLE_EQ(db::shared()->scalar("SELECT sum(\"Stock\") FROM \"Articulos\"").toDouble(),
                     articulos * (1000.0 + rondas * 1000.0) - double(ventas));
}

// Only "*" and "?" are wildcards of a search: "%" and "_" are looked for as typed.
TEST_F(Modificaciones, SearchTakesPercentAndUnderscoreAsTheyAre)
{
    auto d = db::shared();
    inserta(*d, "Articulos", {{"Referencia", "T1"}, {"Descripcion", "Tornillo 10% inox"}});
    inserta(*d, "Articulos", {{"Referencia", "T2"}, {"Descripcion", "Tornillo 100 inox"}});
    inserta(*d, "Articulos", {{"Referencia", "T3"}, {"Descripcion", "A_B"}});
    inserta(*d, "Articulos", {{"Referencia", "T4"}, {"Descripcion", "AxB"}});
    struct Caso { const char *texto; ModoBusqueda modo; const char *referencias; };
    // If the percent sign were a wildcard, "10%" would also find T2, and a lone "%" would find
    // everything; a wildcard "_" would make "A_B" find T4. Setting the price does not touch the
    // descriptions searched, so these cases do not affect each other.
    const Caso casos[] = {
        {"10%", ModoBusqueda::Contiene, "T1"},
        {"A_B", ModoBusqueda::Contiene, "T3"},
        {"_", ModoBusqueda::Contiene, "T3"},
        {"%", ModoBusqueda::Termina, ""},
        {"Torn*inox", ModoBusqueda::Contiene, "T1 T2"},
        {"A?B", ModoBusqueda::Empieza, "T3 T4"},
    };
    for (const Caso &c : casos) {
        Modificacion m;
        m.tabla = "Articulos";
        m.campo = "PVP 1";
        m.valor = "5";
        m.seleccion = Seleccion::Busqueda;
        m.campo_busqueda = "Descripcion";
        m.texto_busqueda = c.texto;
        m.busqueda = c.modo;
        ListaModificada filas;
        procesa_modificacion(*d, m, filas);
        QStringList refs;
        // The rows listed as changed are the rows the search selected, so their references are
        // enough to check the pattern.
        for (const FilaModificada &f : filas)
            refs << f.primero;
        EXPECT_EQ(refs.join(' ').toStdString(), c.referencias) << c.texto;
    }
}

// A source with a password is read only after its password was given in this run, and only while
// the password it was given for is still its own.
TEST_F(AdminPrueba, ImportsReadASourceWithAPasswordOnlyOnceItIsGiven)
{
    // Accepted sources are remembered for the whole process. They are forgotten here and again at
    // the end, so that neither an earlier test nor this one decides the result of another.
    olvida_origenes_aceptados();
    inserta(otra, "Clientes", {{"Codigo", 4}, {"Razon Social", "De fuera"}});
    const auto pon_contraseña = [this](const char *clave) {
        // The temporary connection closes at the end of the statement, so the source is not left
        // open when the imports read it.
        db::Database::open(otra)->execute("UPDATE \"Datos Empresa\" SET \"Contraseña\" = ?", {hash_contrasena(clave)});
    };
    // A source without a password counts as accepted with nothing asked.
    EXPECT_TRUE(origen_aceptado(otra));
    pon_contraseña("secreta");
    EXPECT_FALSE(origen_aceptado(otra));
    EXPECT_THROW(datos_empresa_origen(otra), db::Error);
    EXPECT_THROW(importa_datos(otra, empresa, "Clientes", {}), db::Error);
    EXPECT_THROW(importa_documentos(otra, empresa, "Albaranes de Venta", 1, 9, {}), db::Error);
    // A query that finds no row gives a null value, so this shows that the refused import did not
    // bring customer 4.
    EXPECT_TRUE(valor(empresa, "SELECT \"Codigo\" FROM \"Clientes\" WHERE \"Codigo\" = 4").isNull());
    EXPECT_FALSE(acepta_origen(otra, "mala"));
    EXPECT_FALSE(acepta_origen(otra, ""));
    EXPECT_TRUE(acepta_origen(otra, "secreta"));
    EXPECT_EQ(datos_empresa_origen(otra).Nombre, "Taller Dos");
    EXPECT_EQ(importa_datos(otra, empresa, "Clientes", {}), 1);
    // Once the password is changed, the acceptance given for the old one no longer holds, although
    // the file is the same.
    pon_contraseña("otra");
    EXPECT_FALSE(origen_aceptado(otra));
    olvida_origenes_aceptados();
}

namespace {

QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    // A file that cannot be opened gives an empty array, with no failure of its own, so a caller
    // that needs the contents has to check their size.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribe(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    // This check leaves only the helper, so a failed write marks the test as failed but does not
    // stop it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

// Texts of the engine and of the zip library that a user must never read.
const char *const kTextosAjenos[] = {"file is not a database", "Not a zip archive", "Zlib error", "data error",
                                     "File already exists", "Zip archive inconsistent", "Unknown error",
                                     "max_size", "No such file", "Read error", "CRC error", "Premature end"};

} // namespace

// An entry is judged from its declared size and its first bytes: exactly a database, as long as
// its header says, and with room for it on the disk.
TEST_F(AdminPrueba, ARestoredEntryMustBeExactlyACompanyThatFitsOnTheDisk)
{
    db::closeShared();
    const QByteArray base = lee(otra);
    ASSERT_GT(base.size(), 100);
    // The header of a SQLite database takes its first 100 bytes and holds the page size and the
    // number of pages, from which the expected length follows.
    const QByteArray cabecera = base.left(100);
    const qint64 n = base.size(), giga = qint64(1) << 30;
    struct Caso { qint64 tamaño; QByteArray cabecera; qint64 libre; const char *motivo; };
    // Each case gives the declared size, the first bytes, the free space and part of the expected
    // reason, where an empty one means that the entry is accepted. Free space of -1 does not block
    // the restore, but one byte less than needed does. A file longer or shorter than its header
    // says is refused either way.
    const Caso casos[] = {
        {n, cabecera, 100 * giga, ""},
        {n, cabecera, -1, ""},
        {2 * giga, QByteArray(100, '\0'), 100 * giga, "no es una base de datos"},
        {n + giga, cabecera, 100 * giga, "no tiene el tamaño"},
        {n - 4096, cabecera, 100 * giga, "no tiene el tamaño"},
        {n, cabecera.left(50), 100 * giga, "no es una base de datos"},
        {n, cabecera, n - 1, "solo quedan"},
    };
    for (const Caso &c : casos) {
        const QString m = motivo_entrada_no_restaurable(c.tamaño, c.cabecera, c.libre);
        if (*c.motivo)
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.motivo))) << m.toStdString() << " " << c.tamaño;
        else
            EXPECT_TRUE(m.isEmpty()) << m.toStdString();
    }

    // A company followed by junk, and zeros, are refused; the company and the folder stay as they were.
    QDir(carpeta.path()).mkdir("copias");
    const QString zip = ruta("copias/01.ZIP");
    const QStringList antes = volcado(empresa);
    // The first file starts with a perfectly good company and has 1 MiB of junk after it, so
    // reading its tables could succeed; only its length gives it away. The second has no header at
    // all.
    escribe(ruta("mas"), base + QByteArray(1 << 20, 'j'));
    escribe(ruta("ceros"), QByteArray(4 << 20, '\0'));
    for (const char *fuente : {"mas", "ceros"}) {
        archive::create(zip, {{"01.MDB", ruta(fuente)}});
        try {
            restaura_copia(empresa, ruta("copias"));
            ADD_FAILURE() << fuente;
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.text().contains("No se restaura nada")) << e.text().toStdString();
        }
        EXPECT_EQ(volcado(empresa), antes);
        // A refusal must not leave the extracted file beside the companies either, hidden or not.
        EXPECT_EQ(QDir(carpeta.path()).entryList({".restaura*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

// Whatever goes wrong in a restore is told in Spanish, never in the engine's or the library's words.
TEST_F(AdminPrueba, RestoreFailuresAreToldInSpanish)
{
    db::closeShared();
    QDir(carpeta.path()).mkdir("copias");
    const QString zip = ruta("copias/01.ZIP");
    const QByteArray base = lee(otra);
    archive::create(zip, {{"01.MDB", otra}});
    // The bytes of a good archive are kept so that each spoilt form is made from them; the cases
    // below overwrite the file itself one after another.
    const QByteArray bueno = lee(zip);
    // The compressed data of the entry, past its local header, spoilt.
    QByteArray dañado = bueno;
    // Starting at 200 leaves the entry's local header readable, and stopping halfway keeps clear
    // of the directory at the end of the file. The archive still opens, and the fault appears only
    // when its data is unpacked.
    for (qsizetype i = 200; i < dañado.size() / 2; i += 7)
        dañado[i] = char(dañado[i] ^ 0x5a);
    // A company whose first page is spoilt past its header.
    QByteArray pagina = base;
    // The first 100 bytes stay as they were, so size and header agree and the entry looks like a
    // company. The damage shows only when the database is read.
    for (qsizetype i = 100; i < 4096; ++i)
        pagina[i] = char(0xff);
    escribe(ruta("pagina"), pagina);
    const QStringList antes = volcado(empresa);
    // They are functions, not ready-made files, because they all write the same archive and each
    // must run just before its own restore. The last one removes the archive, so its absence has
    // to be explained in Spanish as well.
    const std::function<void()> preparaciones[] = {
        [&] { escribe(zip, "esto no es un zip"); },
        [&] { escribe(zip, bueno.left(bueno.size() - 30)); },
        [&] { escribe(zip, bueno + QByteArray(5000, 'x')); },
        [&] { escribe(zip, dañado); },
        [&] { archive::create(zip, {{"01.MDB", ruta("pagina")}}); },
        [&] { QFile::remove(zip); },
    };
    for (size_t i = 0; i < std::size(preparaciones); ++i) {
        preparaciones[i]();
        try {
            restaura_copia(empresa, ruta("copias"));
            ADD_FAILURE() << i;
        } catch (const db::Error &e) {
            // Upper and lower case are ignored, so a foreign text is also found inside a longer
            // message or with another capital.
            for (const char *ajeno : kTextosAjenos)
                EXPECT_FALSE(e.text().contains(QString::fromUtf8(ajeno), Qt::CaseInsensitive)) << i << ": " << e.text().toStdString();
            EXPECT_FALSE(e.text().isEmpty());
        }
        EXPECT_EQ(volcado(empresa), antes) << i;
    }
}

// What a killed backup or restore leaves (work copies, their logs, the zip library's half-written
// archives) goes at the next run of that action; what a live run holds stays, and that run is not
// disturbed: the second one is refused.
TEST_F(AdminPrueba, LeftoversOfKilledBackupsAndRestoresGoAtTheNextRun)
{
    db::closeShared();
    llena_clientes(empresa);
    QDir(carpeta.path()).mkdir("copias");
    const QDir copias(ruta("copias"));
    // Backups killed at points spread over their run.
    for (int ms : {5, 30, 60, 90, 120, 160, 220, 300}) {
        // A new process in each round, killed after a longer delay than the one before, so that
        // the deaths fall in different stages of the copying and compressing.
        const auto otro = copias_sin_fin(empresa, ruta("copias"));
        QThread::msleep(ms);
        otro->mata();
    }
    // Where each kill falls depends on the speed of the machine, so one leftover of each kind is
    // also written by hand to make sure that the clean-up meets them.
    for (const char *resto : {"01.ZIP.Ab12Cd", ".copia-01.MDB", ".copia-01.MDB-journal"})
        escribe(copias.filePath(resto), "resto");
    // The leftover of another company has the same form of name and must survive: a backup of 01
    // clears only what belongs to 01.
    escribe(copias.filePath("02.ZIP.Ab12Cd"), "de otra empresa");
    hace_copia(empresa, ruta("copias"));
    EXPECT_EQ(copias.entryList(QDir::Files | QDir::Hidden), (QStringList{"01.ZIP", "02.ZIP.Ab12Cd"}));

    // A restore of this computer that died left its own work file and its logs.
    const QString muerta = QStringLiteral(".restaura-01.MDB~%1~9999999~ab").arg(QSysInfo::machineHostName());
    for (const QString &resto : {muerta, muerta + "-wal", muerta + "-shm"})
        escribe(ruta(resto), "resto");
    restaura_copia(empresa, ruta("copias"));
    EXPECT_EQ(QDir(carpeta.path()).entryList({".restaura-*"}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(valor(empresa, "SELECT count(*) FROM \"Clientes\"").toInt(), 20000);

    // A run in progress elsewhere keeps its work file and refuses the second one.
    const QString fin = ruta("fin");
    // The first round holds the work file of a backup, the second that of a restore. The word
    // "copia" in the path tells them apart in the process and in the checks.
    for (const QString &trabajo : {copias.filePath(".copia-01.MDB"), ruta(".restaura-01.MDB")}) {
        OtroProceso otro([&](const auto &envia) {
            std::unique_ptr<db::CompanyWorkClaim> restaurando;
            std::unique_ptr<db::WorkFile> w;
            if (trabajo.contains("copia")) {
                w = std::make_unique<db::WorkFile>(trabajo);
            } else {
                // A restore is announced by a claim on the company itself, taken before its work
                // file, and both are held until the process ends.
                restaurando = std::make_unique<db::CompanyWorkClaim>(empresa, db::CompanyWork::Restore);
                w = db::WorkFile::own(trabajo);
            }
            envia("tomado");
            while (!QFileInfo::exists(fin))
                QThread::msleep(10);
            return 0;
        });
        ASSERT_EQ(otro.linea(), "tomado");
        try {
            if (trabajo.contains("copia"))
                hace_copia(empresa, ruta("copias"));
            else
                restaura_copia(empresa, ruta("copias"));
            ADD_FAILURE() << trabajo.toStdString();
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), db::ErrLocked);
            EXPECT_TRUE(e.text().startsWith(trabajo.contains("copia")
                                                ? "Ya se está"
                                                : "La empresa 01.MDB se está recuperando de una copia de seguridad en el "
                                                  "equipo "))
                << e.text().toStdString();
        }
        // Exactly one file with this beginning means that the holder's work file is still there
        // and that the refused run added none of its own.
        EXPECT_EQ(QDir(QFileInfo(trabajo).absolutePath())
                      .entryList({QFileInfo(trabajo).fileName() + "*"}, QDir::Files | QDir::Hidden)
                      .size(),
                  1);
        // Lets the other process end. The signal is deleted after its exit, since otherwise the
        // process of the next round would find it at once and give up its hold too early.
        escribe(fin, "");
        EXPECT_EQ(otro.espera(), 0);
        QFile::remove(fin);
    }
}

// What killed restores left is removed only where its run is provably gone: a claim no process
// holds, an extraction of this computer whose process has ended; an extraction of another
// computer, or of a process still running, stays, and so does what is no plain file.
TEST_F(AdminPrueba, AKilledRestoresLeftoversGoOnlyWhenItsRunIsProvablyGone)
{
    db::closeShared();
    QProcess fin;
    fin.start("true");
    ASSERT_TRUE(fin.waitForFinished(5000));
    // A finished QProcess may no longer report its number, in which case 999999 is used.
    const QString muerto = QString::number(fin.processId() > 0 ? fin.processId() : 999999);
    QProcess vivo;
    // Thirty seconds is far longer than this test needs, so its number belongs to a running
    // process while the clean-up decides; it is killed at the end.
    vivo.start("sleep", {"30"});
    ASSERT_TRUE(vivo.waitForStarted(5000));
    const QString equipo = QSysInfo::machineHostName();
    struct Caso {
        QString nombre;
        bool queda;
    };
    // A restore's extraction is named for its company, computer and process.
    const auto de = [&](const QString &empresa, const QString &en, const QString &proceso) {
        // The parts are separated by "~": company 01.MDB, computer pc and process 1234 give
        // .restaura-01.MDB~pc~1234~k3x9. The clean-up needs the computer and the process to decide
        // whether the run is over.
        return ".restaura-" + empresa + "~" + en + "~" + proceso + "~k3x9";
    };
    // Files go only when the name gives this computer and an ended process, for either company and
    // for their logs too. Another computer's process cannot be looked up from here, and "x" is no
    // process number, so both stay.
    const Caso casos[] = {
        {de("01.MDB", equipo, muerto), false},
        {de("01.MDB", equipo, muerto) + "-journal", false},
        {de("02.MDB", equipo, muerto) + "-wal", false},
        {de("01.MDB", "otro-equipo", muerto), true},
        {de("01.MDB", equipo, QString::number(vivo.processId())), true},
        {de("01.MDB", equipo, "x"), true},
        // An earlier version's name cannot say whose it is: it stays.
        {".restaura-01.MDB", true},
        {"01.MDB", true},
    };
    // The company 01.MDB is among the names and already exists; writing to it here would destroy
    // the fixture's database.
    for (const Caso &c : casos)
        if (!QFileInfo::exists(ruta(c.nombre)))
            escribe(ruta(c.nombre), "resto");
    // The name alone would qualify for removal, but this is a folder, and only plain files may be
    // deleted.
    QDir(carpeta.path()).mkdir(de("03.MDB", equipo, muerto));
    limpia_restauraciones_muertas(carpeta.path());
    for (const Caso &c : casos)
        EXPECT_EQ(QFileInfo::exists(ruta(c.nombre)), c.queda) << c.nombre.toStdString();
    EXPECT_TRUE(QFileInfo(ruta(de("03.MDB", equipo, muerto))).isDir());
    vivo.kill();
    vivo.waitForFinished(5000);
}

// A backup's copy of the company is private from the moment it exists, while the backup runs and
// once a backup killed midway left it; so is every temporary beside it.
TEST_F(AdminPrueba, ABackupsFilesArePrivateFromTheirFirstMomentAndWhenKilled)
{
    llena_clientes(empresa);
    db::closeShared();
    QDir(carpeta.path()).mkdir("copias");
    const QDir copias(ruta("copias"));
    // With this mask a file created in the ordinary way would be 0644 and readable by others, so a
    // private one shows that the program restricts it itself. It is set before the process starts,
    // because a child inherits it.
    const mode_t antes = ::umask(022);
    const auto otro = copias_sin_fin(empresa, ruta("copias"));
    // Every file the running backups make, as soon as it is seen.
    QSet<QString> vistos, abiertos;
    QElapsedTimer reloj;
    reloj.start();
    // For a second and a half the folder is listed without pause, to catch files that exist only
    // briefly and any moment in which one of them is still open to others.
    while (reloj.elapsed() < 1500) {
        for (const QString &f : copias.entryList(QDir::Files | QDir::Hidden)) {
            struct stat st {};
            // A file may be renamed or deleted between the listing and this call; that is normal
            // here and the name is passed over.
            if (::stat(QFile::encodeName(copias.filePath(f)).constData(), &st) != 0)
                continue;
            vistos.insert(f);
            if (st.st_mode & 077)
                abiertos.insert(f);
        }
    }
    otro->mata();
    ::umask(antes);
    // Without this check the test could pass by never having seen the working copy, since an empty
    // set of open files proves nothing by itself.
    EXPECT_TRUE(vistos.contains(".copia-01.MDB"));
    EXPECT_TRUE(abiertos.isEmpty()) << QStringList(abiertos.begin(), abiertos.end()).join(' ').toStdString();
    // The process was killed in the middle of its work, so whatever it left is checked as it
    // stands, with no later step to tighten the permissions.
    for (const QString &f : copias.entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(solo_del_dueno(copias.filePath(f))) << f.toStdString();
}
