// Connections, definitions, values, transactions, other files and compacting.
#include "db_test_support.h"
#include "platform/db/statement_counter.h"
#include "support/fichero_inmutable.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace db;

// A definition written with createTable is read back and compared position by position, so the
// order of the fields counts as much as their names and types.
TEST_F(DbTest, FieldListsGiveBackTheirTypes)
{
    const TableDef def{"Tipos de Impuestos",
                       {counter("Id"), byte_("Byte"), integer("Integer"), long_("Long", 7), single("Single"),
                        double_("Double"), currency("Currency"), text("Razon Social", 40), memo("Notas"),
                        dateTime("Fecha"), boolean("Contraseña", true)},
                       {{"PrimaryKey", {"Id"}, true, true}}};
    db->createTable(def);
    const auto fields = db->fields("Tipos de Impuestos");
    // The count has to stop the test when it differs, because the loop runs to the size of one
    // list and indexes the other with it.
    ASSERT_EQ(fields.size(), def.fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, def.fields[i].name);
        EXPECT_EQ(int(fields[i].type), int(def.fields[i].type)) << fields[i].name.toStdString();
    }
    // Positions count from 0 in the definition above: 7 is the text of 40, 3 the long with default
    // 7, 10 the boolean and 4 the single, which was given no default.
    EXPECT_EQ(fields[7].size, 40);
    EXPECT_EQ(fields[3].defaultValue.toInt(), 7);
    EXPECT_EQ(fields[10].defaultValue, QVariant(true));
    EXPECT_TRUE(fields[4].defaultValue.isNull());   // the type's own default
    // Field names are matched whatever their case: "razon social" finds "Razon Social".
    EXPECT_TRUE(db->hasField("Tipos de Impuestos", "razon social"));
    EXPECT_FALSE(db->hasField("Tipos de Impuestos", "Nada"));
    EXPECT_EQ(db->tables(), QStringList{"Tipos de Impuestos"});

    // Stock tools see the Jet type names and SQLite's affinities.
    Query q(db, "SELECT type FROM pragma_table_info('Tipos de Impuestos')");
    QStringList types;
    while (q.next())
        types << q.value(0).toString();
    // SQLite derives the affinity from words inside the type name. "CURRENCY DOUBLE" holds DOUB
    // and so gets REAL, where CURRENCY alone would get NUMERIC; VARCHAR(40) holds CHAR and gets
    // TEXT, and DATETIME and BOOLEAN fall through to NUMERIC.
    EXPECT_EQ(types.join(","), "INTEGER,TINYINT,SMALLINT,INTEGER,FLOAT,DOUBLE,CURRENCY DOUBLE,VARCHAR(40),TEXT,"
                               "DATETIME,BOOLEAN");
}

// Rows that stood before a column was added must read as if it had been there from the start: the
// default given to it, or else the empty value of its type, and no nulls.
TEST_F(DbTest, FieldAddedToATableWithRows)
{
    db->createTable({"Clientes", {text("Codigo", 6)}, {{"PrimaryKey", {"Codigo"}, true, true}}});
    db->execute("INSERT INTO Clientes VALUES ('1'), ('2')");
    db->addField("Clientes", text("Notas", 20));
    db->addField("Clientes", boolean("Activo"));
    db->addField("Clientes", long_("Dias", 30));
    db->addField("Clientes", dateTime("Alta"));
    db->addField("Clientes", single("Descuento", 2.5));
    // "notas" is the name of the existing "Notas" in another case, so it is refused even though
    // its size differs.
    EXPECT_EQ(errorOf([&] { db->addField("Clientes", text("notas", 5)); }), ErrInvalidOperation);

    auto rs = db->openTable("Clientes");
    // Codigo and the five added fields make six; the refused sixth addition left no column behind.
    ASSERT_EQ(rs->fields().size(), 6u);
    EXPECT_EQ(rs->fields()[5].name, "Descuento");
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        EXPECT_EQ(rs->value("Notas"), QVariant(QString("")));
        EXPECT_EQ(rs->value("Activo"), QVariant(false));
        EXPECT_EQ(rs->value("Dias"), QVariant(30));
        EXPECT_TRUE(isEmptyDate(rs->value("Alta")));
        EXPECT_EQ(rs->value("Alta").toDateTime(), emptyDate());
        // 2.5 has an exact binary form, so comparing the floats for equality is sound here.
        EXPECT_EQ(rs->value("Descuento").toFloat(), 2.5f);
    }
}

TEST_F(DbTest, FirstIndexStaysFirstAfterAnotherIsAdded)
{
    db->createTable({"Clientes", {text("Codigo", 6), text("Nombre", 40)},
                     {{"PrimaryKey", {"Codigo"}, true, true}, {"Nombre", {"Nombre"}}}});
    db->createTable({"Proveedores", {text("Codigo", 6)}, {{"PrimaryKey", {"Codigo"}, true, true}}});
    // The minus is a prefix and not part of the field's name: the table has no field "-Codigo",
    // yet the index is accepted, and the list further down gives the prefix back as it was
    // written.
    db->createIndex("Clientes", {"Alfa", {"Nombre", "-Codigo"}});
    db->createIndex("Proveedores", {"Zeta", {"Codigo"}});
    EXPECT_EQ(errorOf([&] { db->createIndex("Clientes", {"alfa", {"Codigo"}}); }), ErrInvalidOperation);
    EXPECT_EQ(errorOf([&] { db->createIndex("Clientes", {"Otro", {"NoExiste"}}); }), ErrNoSuchItem);

    // Indexes come in the order they were made. Sorted by name they would be Alfa, Nombre,
    // PrimaryKey, and the primary key would lose the first place that openTable relies on below.
    const auto idx = db->indexes("Clientes");
    ASSERT_EQ(idx.size(), 3u);
    EXPECT_EQ(idx[0].name, "PrimaryKey");
    EXPECT_TRUE(idx[0].primary);
    EXPECT_TRUE(idx[0].unique);
    EXPECT_EQ(idx[1].name, "Nombre");
    EXPECT_FALSE(idx[1].unique);
    EXPECT_FALSE(idx[1].primary);
    EXPECT_EQ(idx[2].name, "Alfa");
    EXPECT_EQ(idx[2].fields, (QStringList{"Nombre", "-Codigo"}));
    EXPECT_EQ(db->indexes("Proveedores")[0].name, "PrimaryKey");
    EXPECT_EQ(db->indexes("Proveedores")[1].name, "Zeta");
    // The lookup ignores case, but the definition carries the name as it was created.
    EXPECT_EQ(db->tableDef("clientes").name, "Clientes");

    auto rs = db->openTable("Clientes");
    // A table opens on its first index, and setIndex counts from 0 in the order that indexes()
    // gives, so 2 is Alfa.
    EXPECT_EQ(rs->index(), "PrimaryKey");
    rs->setIndex(2);
    EXPECT_EQ(rs->index(), "Alfa");
}

TEST_F(DbTest, RolledBackTransactionLeavesNothing)
{
    db->createTable({"Cabecera", {long_("Numero")}, {{"PrimaryKey", {"Numero"}, true, true}}});
    db->createTable({"Lineas", {long_("Numero"), integer("Linea")}, {{"PrimaryKey", {"Numero", "Linea"}, true, true}}});
    {
        // Without a call to commit(), the end of this block rolls everything back. The recordset
        // is declared after the transaction, so it is destroyed before the rollback runs.
        Transaction tx(*db);
        db->execute("INSERT INTO Cabecera VALUES (?)", {1});
        // Rows written through a recordset belong to the same transaction as those of execute(),
        // so both tables must end up empty.
        auto rs = db->openTable("Lineas");
        for (int i = 1; i <= 3; ++i) {
            rs->addNew();
            rs->setValue("Numero", 1);
            rs->setValue("Linea", i);
            rs->update();
        }
        EXPECT_TRUE(db->inTransaction());
    }   // not committed
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Cabecera").toInt(), 0);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Lineas").toInt(), 0);

    // A nested part rolled back alone; the outer commit writes the rest.
    db->begin();
    // Calls to begin() nest. Row 2 belongs to the outer level and row 3 to the inner one;
    // rollback() undoes row 3 only, and commit() then closes the outer level and writes row 2.
    db->execute("INSERT INTO Cabecera VALUES (?)", {2});
    db->begin();
    db->execute("INSERT INTO Cabecera VALUES (?)", {3});
    db->rollback();
    db->commit();
    EXPECT_EQ(db->scalar("SELECT group_concat(Numero) FROM Cabecera").toString(), "2");
    // Both levels are closed by now, so one more commit() has nothing to end and is an error.
    EXPECT_EQ(errorOf([&] { db->commit(); }), ErrInvalidOperation);

    // A failed statement inside the transaction leaves the transaction usable for rollback.
    db->begin();
    db->execute("INSERT INTO Cabecera VALUES (?)", {4});
    // Row 2 was committed above, so its key is taken. Row 4 had already gone in within this
    // transaction, and the count of 1 at the end shows that the rollback removed it after the
    // failure.
    EXPECT_EQ(errorOf([&] { db->execute("INSERT INTO Cabecera VALUES (?)", {2}); }), ErrDuplicateKey);
    db->rollback();
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Cabecera").toInt(), 1);
}

TEST_F(DbTest, AttachedFileQueriedAndDetached)
{
    {
        // The block closes this connection before the file is attached to the other one.
        auto other = Database::open(file("02.MDB"), OpenMode::Create);
        other->createTable({"Clientes", {text("Codigo", 6), text("Nombre", 40)}, {{"PrimaryKey", {"Codigo"}, true, true}}});
        other->execute("INSERT INTO Clientes VALUES (?, ?)", {"000001", "Otra Empresa"});
    }
    const QString path = file("02.MDB");
    db->attach(path, "otra");
    Snapshot s(db, "SELECT Nombre FROM otra.Clientes WHERE Codigo = ?", {"000001"});
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_EQ(s.value("Nombre").toString(), "Otra Empresa");
    // Attaching is read-only unless the third argument says otherwise; the write further down
    // passes false for it.
    EXPECT_EQ(errorOf([&] { db->execute("DELETE FROM otra.Clientes"); }), ErrReadOnly);
    db->detach("otra");
    EXPECT_NE(errorOf([&] { db->scalar("SELECT count(*) FROM otra.Clientes"); }), 0);

    // The file is a good one that was attached a moment ago, so only the alias can be the cause of
    // this refusal.
    EXPECT_EQ(errorOf([&] { db->attach(path, "x; DROP TABLE y"); }), ErrInvalidOperation);
    // Left to itself, SQLite's ATTACH may create a file that is absent; here an absent file is an
    // error.
    EXPECT_EQ(errorOf([&] { db->attach(file("99.MDB"), "falta"); }), ErrCannotOpen);
    QFile junk(file("junk.MDB"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no soy una base de datos, aunque lo parezca............................................");
    junk.close();
    EXPECT_EQ(errorOf([&] { db->attach(file("junk.MDB"), "basura"); }), ErrNotDatabase);

    // A path with characters that mean something in a URI.
    const QString odd = file("a?b#c%d 'e'.MDB");
    { Database::open(odd, OpenMode::Create)->execute("CREATE TABLE t (x)"); }
    // In a URI the question mark would start the query, the # the fragment and the % an escape, so
    // a path passed on raw would name another file. The insert succeeds only if the file attached
    // is the one that holds table t.
    db->attach(odd, "rara", false);
    db->execute("INSERT INTO rara.t VALUES (1)");
    db->detach("rara");
}

TEST_F(DbTest, QuotesAndBracketsAreStoredAndFound)
{
    db->createTable({"Datos Empresa", {text("Razon Social", 60), text("Contraseña", 60)},
                     {{"PrimaryKey", {"Razon Social"}, true, true}}});
    const QString tricky = QStringLiteral("O'Brien [\"x\"] ]); DROP TABLE t; -- #1/1/2000# *");
    auto rs = db->openTable("Datos Empresa");
    rs->addNew();
    rs->setValue("Razon Social", tricky);
    rs->setValue(QStringLiteral("Contraseña"), QStringLiteral("ñandú"));
    rs->update();
    // The seek runs on the index in use, which is the table's first, the primary key on "Razon
    // Social". The same text is then looked up as a bound parameter, so both ways must treat it as
    // plain data.
    ASSERT_TRUE(rs->seek("=", {tricky}));
    EXPECT_EQ(rs->value(QStringLiteral("Contraseña")).toString(), QStringLiteral("ñandú"));
    Snapshot s(db, "SELECT \"Razon Social\" FROM \"Datos Empresa\" WHERE \"Razon Social\" = ?", {tricky});
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_EQ(s.value(0).toString(), tricky);
}

TEST_F(DbTest, ValuesConvertAsJetDoes)
{
    db->createTable({"Valores",
                     {single("Cantidad"), text("Codigo", 5), integer("Entero"), byte_("Octeto"), long_("Largo"),
                      dateTime("Fecha"), boolean("Si"), double_("Real")},
                     {}});
    auto rs = db->openTable("Valores");
    rs->addNew();
    rs->setValue("Cantidad", 0.1);
    rs->setValue("Codigo", "12345");
    // The field takes 5 characters: "12345" fits and "123456" is refused, not cut. A refused value
    // does not end the record being added, since the calls below go on filling it and update()
    // stores it.
    EXPECT_EQ(errorOf([&] { rs->setValue("Codigo", "123456"); }), ErrFieldTooSmall);
    // 40000 is above 32767, the top of a 16-bit integer; a byte cannot be negative, and 2 to the
    // 40th does not fit in 32 bits.
    EXPECT_EQ(errorOf([&] { rs->setValue("Entero", 40000); }), ErrOverflow);
    EXPECT_EQ(errorOf([&] { rs->setValue("Octeto", -1); }), ErrOverflow);
    EXPECT_EQ(errorOf([&] { rs->setValue("Largo", qlonglong(1) << 40); }), ErrOverflow);
    EXPECT_EQ(errorOf([&] { rs->setValue("Largo", "doce"); }), ErrTypeMismatch);
    EXPECT_EQ(errorOf([&] { rs->setValue("Fecha", "32-13-2020"); }), ErrTypeMismatch);
    rs->setValue("Entero", "12");
    rs->setValue("Largo", 2.5);   // halves go to even
    rs->setValue("Fecha", QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
    rs->setValue("Si", true);
    // Text with a decimal comma is taken as a number: "1,5" is read back as 1.5.
    rs->setValue("Real", "1,5");
    rs->update();
    // The values below are those of the record just added, so the recordset is first moved to it
    // through its bookmark.
    rs->setBookmark(rs->lastModified());

    const QVariant single = rs->value("Cantidad");
    EXPECT_EQ(single.typeId(), QMetaType::Float);
    EXPECT_EQ(single.toFloat(), 0.1f);
    EXPECT_EQ(double(single.toFloat()), double(0.1f));
    EXPECT_EQ(rs->value("Entero"), QVariant(12));
    // 2.5 becomes 2; rounding halves up would have given 3.
    EXPECT_EQ(rs->value("Largo"), QVariant(2));
    EXPECT_EQ(rs->value("Fecha").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
    EXPECT_EQ(rs->value("Si"), QVariant(true));
    EXPECT_EQ(rs->value("Real").toDouble(), 1.5);

    // The stored forms stock tools see.
    Snapshot raw(db, "SELECT Cantidad, Fecha, Si, typeof(Fecha), CAST(Fecha AS TEXT), Si + 0 FROM Valores");
    EXPECT_EQ(raw.value(0).typeId(), QMetaType::Float);   // FLOAT column read back at single precision
    EXPECT_EQ(raw.value(1).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(raw.value(2), QVariant(true));
    EXPECT_EQ(raw.value(3).toString(), "text");
    EXPECT_EQ(raw.value(4).toString(), "2024-03-05 14:30:00");
    // True is stored as -1. The plain column is read back as a boolean through its declared type,
    // but "Si + 0" is an expression with no declared type, so the bare number shows.
    EXPECT_EQ(raw.value(5).toInt(), -1);

    // Dates at midnight keep only the day; parameters follow the same rules.
    db->execute("UPDATE Valores SET Fecha = ?", {QDate(2024, 1, 31)});
    EXPECT_EQ(db->scalar("SELECT CAST(Fecha AS TEXT) FROM Valores").toString(), "2024-01-31");
    // Dates are compared as text, and "2024-01-31 00:00:00" sorts after "2024-01-31". If the
    // parameter kept its midnight, the stored day would not be >= it and the count would be 0. In
    // the same way, true must be bound as -1 to match the column.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Valores WHERE Fecha >= ? AND Si = ?",
                         {QDateTime(QDate(2024, 1, 31), QTime(0, 0)), true})
                  .toInt(),
              1);
    // The float parameter must take the same form as the 0.1 that setValue stored, or this
    // equality would give 0.
    EXPECT_EQ(db->scalar("SELECT Cantidad = ? FROM Valores", {0.1f}).toInt(), 1);
}

TEST_F(DbTest, SnapshotBrowsesBothWays)
{
    db->execute("CREATE TABLE t (n INTEGER, s TEXT)");
    for (int i = 1; i <= 5; ++i)
        db->execute("INSERT INTO t VALUES (?, ?)", {i, QString::number(i)});
    auto s = db->openSnapshot("SELECT n, s AS Texto FROM t WHERE n >= ? ORDER BY n", {2});
    EXPECT_EQ(s->fieldNames(), (QStringList{"n", "Texto"}));
    EXPECT_EQ(s->recordCount(), 4);
    QStringList seen;
    for (s->moveFirst(); !s->eof(); s->moveNext())
        seen << s->value("texto").toString();
    for (s->moveLast(); !s->bof(); s->movePrevious())
        seen << s->value(0).toString();
    // Forward gives 2, 3, 4, 5 and backward 5, 4, 3, 2, so each end is visited once in each
    // direction.
    EXPECT_EQ(seen.join(""), "23455432");
    // The backward loop left the snapshot at BOF, and the move counts from the first record there:
    // from n = 2, two records on is n = 4.
    s->move(2);
    EXPECT_EQ(s->value("n").toInt(), 4);
    EXPECT_EQ(errorOf([&] { s->value("nada"); }), ErrNoSuchItem);
    // A move beyond the last record does not fail by itself; reading a value afterwards does.
    s->move(10);
    EXPECT_EQ(errorOf([&] { s->value(0); }), ErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { db->openSnapshot("SELECT * FROM NoExiste"); }), ErrNoSuchTable);
    // A parameter left without a value is an error; SQLite itself would take it as NULL and return
    // no rows.
    EXPECT_EQ(errorOf([&] { db->openSnapshot("SELECT * FROM t WHERE n = ?"); }), ErrInvalidOperation);

    auto empty = db->openSnapshot("SELECT n FROM t WHERE n > 100");
    EXPECT_TRUE(empty->bof());
    EXPECT_TRUE(empty->eof());
}

TEST_F(DbTest, SpanishCollationAndAccentFreeSearch)
{
    db->execute("CREATE TABLE t (s TEXT)");
    for (const QString &s : {QStringLiteral("Ñu"), QStringLiteral("nube"), QStringLiteral("oca"), QStringLiteral("Camión")})
        db->execute("INSERT INTO t VALUES (?)", {s});
    Query q(db, "SELECT s FROM t ORDER BY s COLLATE ES");
    QStringList order;
    while (q.next())
        order << q.value(0).toString();
    // By bytes "Ñu" would come last, after "oca", because its first letter is not ASCII. The
    // collation places ñ between n and o.
    EXPECT_EQ(order.join(","), QStringLiteral("Camión,nube,Ñu,oca"));
    // Case, acute accents and the diaeresis are folded away, but ñ stays, being a letter of its
    // own in Spanish.
    EXPECT_EQ(db->scalar("SELECT sin_acentos(?)", {QStringLiteral("CAMIÓN Ñandú Pingüino")}).toString(),
              QStringLiteral("camion ñandu pinguino"));
    // Both sides go through the function, so "Camión" and the pattern meet as "camion"; the %
    // signs pass through it and still work as wildcards.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM t WHERE sin_acentos(s) LIKE sin_acentos(?)", {QStringLiteral("%camion%")}).toInt(), 1);
}

TEST_F(DbTest, OpeningANonDatabaseFailsAndLeavesItUnchanged)
{
    const QString path = file("03.MDB");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray junk;
    for (int i = 0; i < 5000; ++i)
        junk += char('A' + i % 26);
    f.write(junk);
    f.close();
    // Create is tried as well: it must not overwrite a file that already exists with other
    // contents.
    for (OpenMode mode : {OpenMode::ReadWrite, OpenMode::ReadOnly, OpenMode::Create}) {
        try {
            Database::open(path, mode);
            ADD_FAILURE() << "opened a file that is not a database";
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrNotDatabase);
            EXPECT_EQ(e.text(), QString("El archivo '%1' no es una base de datos.").arg(path));
        }
        EXPECT_EQ(contentsOf(path), junk);
        EXPECT_FALSE(QFile::exists(path + "-wal"));
        EXPECT_FALSE(QFile::exists(path + "-shm"));
    }

    const QString emptyFile = file("04.MDB");
    QFile e(emptyFile);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    // SQLite takes a file of zero bytes for a new, empty database, so this refusal has to come
    // from the code around it.
    EXPECT_EQ(errorOf([&] { Database::open(emptyFile); }), ErrNotDatabase);
    EXPECT_EQ(QFileInfo(emptyFile).size(), 0);

    // Only Create may make a file: the default mode fails on an absent one and leaves nothing on
    // the disk.
    EXPECT_EQ(errorOf([&] { Database::open(file("05.MDB")); }), ErrCannotOpen);
    EXPECT_FALSE(QFile::exists(file("05.MDB")));
}

TEST_F(DbTest, ReadOnlyModeRefusesWrites)
{
    db->createTable({"Zonas", {text("Codigo", 5)}, {{"PrimaryKey", {"Codigo"}, true, true}}});
    db->execute("INSERT INTO Zonas VALUES ('01')");
    // Closed before its bytes are taken, so that the comparison at the end starts from a file with
    // no writes of this connection pending.
    db->close();
    const QByteArray before = contentsOf(file("01.MDB"));
    auto ro = Database::open(file("01.MDB"), OpenMode::ReadOnly);
    EXPECT_TRUE(ro->readOnly());
    EXPECT_EQ(errorOf([&] { ro->execute("INSERT INTO Zonas VALUES ('02')"); }), ErrReadOnly);
    auto rs = ro->openTable("Zonas");
    // A table is opened standing on its first record, so the value can be read without a
    // moveFirst().
    EXPECT_EQ(rs->value("Codigo").toString(), "01");
    EXPECT_EQ(errorOf([&] { rs->addNew(); }), ErrReadOnly);
    EXPECT_EQ(errorOf([&] { rs->edit(); }), ErrReadOnly);
    ro->close();
    EXPECT_EQ(contentsOf(file("01.MDB")), before);
}

// Gives false where the flag cannot be set, and the test then skips instead of failing.
static bool setImmutable(const QString &path, bool on) { return prueba::pon_inmutable(path, on); }

TEST_F(DbTest, FileTheSystemOpensOnlyForReadingFailsUnchanged)
{
    db->execute("CREATE TABLE t (x)");
    db->close();
    const QString path = file("01.MDB");
    const QByteArray before = contentsOf(path);
    if (!setImmutable(path, true))
        GTEST_SKIP() << "the file system cannot make a file read-only for this user";
    // An immutable file cannot be deleted, so the flag must come off before the temporary folder
    // is removed. The destructor does it on every way out of the test, a failed assertion or an
    // exception included.
    struct Restore {
        QString path;
        ~Restore() { setImmutable(path, false); }
    } restore{path};
    try {
        Database::open(path);
        ADD_FAILURE() << "opened a read-only file for writing";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrReadOnly);
        EXPECT_EQ(e.text(), QString("El archivo '%1' es de sólo lectura.").arg(path));
    }
    EXPECT_EQ(contentsOf(path), before);
    EXPECT_EQ(Database::open(path, OpenMode::ReadOnly)->tables(), QStringList{"t"});
}

TEST_F(DbTest, LockedFileFailsWithItsOwnError)
{
    db->execute("CREATE TABLE t (x)");
    db->close();
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(file("01.MDB").toUtf8().constData(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets readers in; the exclusive locking mode shuts
    // out other connections in that journal too.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    try {
        Database::open(file("01.MDB"));
        ADD_FAILURE() << "opened a locked file";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrLocked);
        EXPECT_EQ(e.text(), QString("El archivo '%1' está en uso.").arg(file("01.MDB")));
    }
    // In exclusive locking mode the commit does not release the lock; closing the connection does,
    // so both come before the file is opened again.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Database::open(file("01.MDB"))->scalar("SELECT count(*) FROM t").toInt(), 1);
}

TEST_F(DbTest, CompactKeepsEveryRow)
{
    db->createTable({"Articulos", {counter("Id"), text("Referencia", 20), memo("Notas")},
                     {{"PrimaryKey", {"Referencia"}, true, true}}});
    {
        // One transaction around the 2000 inserts saves a commit for each of them.
        Transaction tx(*db);
        for (int i = 0; i < 2000; ++i)
            db->execute("INSERT INTO Articulos (Referencia, Notas) VALUES (?, ?)",
                        {QString("R%1").arg(i), QString(200, QChar('x'))});
        tx.commit();
    }
    // Deleting rows only leaves free pages inside the file, whose size stays. That gives the
    // compaction something to recover, which the size comparison below depends on.
    db->execute("DELETE FROM Articulos WHERE Id % 2 = 0");
    // This is no hash but the full list of "Id:Referencia" pairs, sorted by Id so that the
    // physical order of the rows does not matter. Notas is not part of it.
    const auto checksum = [](Database &d) {
        return d.scalar("SELECT group_concat(Id || ':' || Referencia, ',') FROM (SELECT * FROM Articulos ORDER BY Id)")
            .toString();
    };
    const QString before = checksum(*db);
    db->close();
    const qint64 sizeBefore = QFileInfo(file("01.MDB")).size();

    // A file under the work file's stem is nobody's to take: it is left, and the compaction runs
    // in a work file of its own, which goes with it.
    QFile stale(file("REPARA.MDB"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("viejo");
    stale.close();
    compactFile(file("01.MDB"), file("REPARA.MDB"));
    EXPECT_EQ(contentsOf(file("REPARA.MDB")), "viejo");
    QFile::remove(file("REPARA.MDB"));
    // The pattern ends in a wildcard and hidden files are listed, so a work file with a suffix, or
    // its journal, would show up too.
    EXPECT_EQ(QDir(dir.path()).entryList({"REPARA.MDB*"}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_LT(QFileInfo(file("01.MDB")).size(), sizeBefore);
    auto again = Database::open(file("01.MDB"));
    EXPECT_EQ(checksum(*again), before);
    EXPECT_EQ(again->indexes("Articulos")[0].name, "PrimaryKey");
    // The journal mode is kept in the file's header, so the compacted file has to be in WAL like
    // any other that is opened here.
    EXPECT_EQ(again->scalar("PRAGMA journal_mode").toString(), "wal");

    // A file that is not a database is left alone and no work file stays.
    QFile junk(file("06.MDB"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'z'));
    junk.close();
    EXPECT_EQ(errorOf([&] { compactFile(file("06.MDB"), file("REPARA.MDB")); }), ErrNotDatabase);
    EXPECT_EQ(contentsOf(file("06.MDB")), QByteArray(4096, 'z'));
    EXPECT_EQ(QDir(dir.path()).entryList({"REPARA.MDB*"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(DbTest, CompactIntoRefusesAnExistingTarget)
{
    db->execute("CREATE TABLE t (x)");
    db->compactInto(file("copia.MDB"));
    EXPECT_TRUE(QFile::exists(file("copia.MDB")));
    // The first copy is now in the way, and the second call fails rather than replace it.
    EXPECT_EQ(errorOf([&] { db->compactInto(file("copia.MDB")); }), ErrCannotOpen);
}

TEST_F(DbTest, SharedDatabaseOpensLazilyOnTheCompanyFile)
{
    db->execute("CREATE TABLE t (x)");
    { Database::open(file("02.MDB"), OpenMode::Create)->execute("CREATE TABLE u (y)"); }
    // This only notes the path; the connection is made by the first call to shared(), and later
    // calls return that same one.
    setSharedFile(file("01.MDB"));
    EXPECT_FALSE(sharedOpen());
    auto first = shared();
    EXPECT_TRUE(sharedOpen());
    EXPECT_EQ(shared(), first);
    EXPECT_TRUE(first->hasTable("t"));
    // Naming another file closes the open connection at once, even for those who still hold it:
    // "first" remains a valid pointer, but to a closed database.
    setSharedFile(file("02.MDB"));
    EXPECT_FALSE(first->isOpen());
    EXPECT_TRUE(shared()->hasTable("u"));
    closeShared();
    EXPECT_FALSE(sharedOpen());
    // closeShared() drops the connection and keeps the path, so the next shared() opens the same
    // file again.
    EXPECT_EQ(sharedFile(), file("02.MDB"));

    // A separate connection of its own sees what the shared one wrote.
    shared()->execute("INSERT INTO u VALUES (1)");
    auto own = Database::open(file("02.MDB"));
    EXPECT_NE(own, shared());
    EXPECT_EQ(own->scalar("SELECT count(*) FROM u").toInt(), 1);
}

TEST_F(DbTest, ClosingEndsOpenCursors)
{
    db->execute("CREATE TABLE t (x)");
    db->execute("INSERT INTO t VALUES (1), (2)");
    Query q(db, "SELECT x FROM t");
    // The query is left on its first row with another still to come, so the close happens with a
    // statement in the middle of its run.
    ASSERT_TRUE(q.next());
    db->close();
    // The query outlives its connection and must report an error; a plain false would look like
    // the normal end of the rows.
    EXPECT_EQ(errorOf([&] { q.next(); }), ErrInvalidOperation);
    EXPECT_EQ(errorOf([&] { db->execute("SELECT 1"); }), ErrInvalidOperation);
}

TEST_F(DbTest, StatementTextMustHoldOneStatement)
{
    // Every entry point runs one statement from the cache.
    EXPECT_EQ(errorOf([&] { db->scalar("SELECT 1; SELECT 2"); }), ErrInvalidOperation);
    // Text with no statement in it, blank or only a comment, counts as an SQL error, while a
    // second statement is an invalid operation.
    EXPECT_EQ(errorOf([&] { db->scalar("  "); }), ErrSql);
    EXPECT_EQ(errorOf([&] { Query q(db, "-- nada"); }), ErrSql);
    EXPECT_EQ(errorOf([&] { Query q(db, "SELEC 1"); }), ErrSql);
    // A semicolon and blanks after the statement do not make a second one.
    EXPECT_EQ(db->scalar("SELECT 1; ").toInt(), 1);
}

TEST_F(DbTest, QueriesRunAgainFromTheStatementCache)
{
    db->execute("CREATE TABLE t (x)");
    db->execute("INSERT INTO t VALUES (1), (2), (3)");
    const QString sql = "SELECT x FROM t WHERE x >= ? ORDER BY x";
    { Query warm(db, sql, {1}); }
    db->execute("UPDATE t SET x = x");
    // Both texts have run once by now, so they are in the cache before counting starts; the runs
    // that follow must compile nothing.
    StatementCounter counter(*db);
    for (int i = 1; i <= 3; ++i) {
        Query q(db, sql, {i});   // bound afresh: what an earlier run bound is cleared
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), i);
    }
    for (int i = 0; i < 3; ++i)
        db->execute("UPDATE t SET x = x");
    EXPECT_EQ(counter.compiled(), 0);

    // A statement in use is not handed out again: the nested query gets one of its own.
    Query outer(db, sql, {1});
    ASSERT_TRUE(outer.next());
    {
        Query inner(db, sql, {3});
        ASSERT_TRUE(inner.next());
        EXPECT_EQ(inner.value(0).toInt(), 3);
        EXPECT_FALSE(inner.next());
    }
    EXPECT_EQ(outer.value(0).toInt(), 1);
    ASSERT_TRUE(outer.next());
    EXPECT_EQ(outer.value(0).toInt(), 2);
    // The outer query took the cached statement and the nested one, finding it in use, had to
    // compile its own: one in all. The outer one kept its place at rows 1 and 2 meanwhile.
    EXPECT_EQ(counter.compiled(), 1);
    // Reentrant use through the other entry points while the query runs.
    EXPECT_EQ(db->scalar(sql, {3}).toInt(), 3);
    ASSERT_TRUE(outer.next());
    EXPECT_EQ(outer.value(0).toInt(), 3);
    EXPECT_FALSE(outer.next());
    EXPECT_EQ(errorOf([&] { Query q(db, "SELECT 1; SELECT 2"); }), ErrInvalidOperation);
}

TEST(DbError, CarriesNumberAndText)
{
    const Error e(ErrNoSuchTable, QStringLiteral("No se encuentra la tabla o consulta 'Artículos'."));
    // The literal pins the number itself, so a change to the constant's value is noticed.
    EXPECT_EQ(e.number(), 3078);
    EXPECT_EQ(QString::fromUtf8(e.what()), e.text());
    // Each double quote inside a name is doubled and the whole is wrapped in a pair, the way SQL
    // writes identifiers.
    EXPECT_EQ(quoted("Razon \"Social\""), "\"Razon \"\"Social\"\"\"");
    EXPECT_EQ(int(seekOp(">=")), int(SeekOp::GreaterEqual));
    // An operator that is not known is refused instead of falling back to some default.
    EXPECT_EQ(errorOf([] { seekOp("=>"); }), ErrInvalidOperation);
}
