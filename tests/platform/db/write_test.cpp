// Map writes with the field rules, the transaction helper, the forward cursor, and records that
// another workstation changed meanwhile.
#include "db_test_support.h"

#include "platform/db/cursor.h"
#include "platform/db/records.h"
#include "platform/db/statement_counter.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <cstdio>

using namespace db;

namespace {

TableDef customers()
{
    return {"Clientes",
            {long_("Codigo"), text("Nombre", 10), text("Telefono", 15), text("Poblacion", 20), integer("Visitas"),
             single("Descuento"), dateTime("Alta"), boolean("Activo"), long_("Guardados"), counter("Id")},
            {{"PrimaryKey", {"Codigo"}, true, true}}};
}

} // namespace

class WriteTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable(customers());
        insertRecord(*db, "Clientes", {{"Codigo", 1}, {"Nombre", "Ana"}, {"Telefono", "900"}, {"Poblacion", "Vigo"}});
    }
    QVariant stored(const QString &field)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM Clientes WHERE Codigo = 1").arg(quoted(field)));
    }
};

// The map writes and reads keep what they work out of a table's definition only while it stands:
// a field added is read and written at once, one of another name is still refused.
TEST_F(WriteTest, MapWritesFollowAFieldAdded)
{
    EXPECT_EQ(readRecord(*db, "Clientes", {{"Codigo", 1}}).value("Nombre").toString(), "Ana");
    EXPECT_FALSE(readRecord(*db, "Clientes", {{"Codigo", 1}}).contains("Notas"));
    EXPECT_EQ(errorOf([&] { insertRecord(*db, "Clientes", {{"Codigo", 2}, {"Notas", "x"}}); }), ErrNoSuchItem);
    insertRecord(*db, "Clientes", {{"Codigo", 2}});
    db->addField("Clientes", text("Notas", 5, "-"));
    EXPECT_EQ(readRecord(*db, "Clientes", {{"Codigo", 1}}).value("Notas").toString(), "-");
    insertRecord(*db, "Clientes", {{"Codigo", 3}, {"Notas", "abc"}});
    EXPECT_EQ(readRecord(*db, "Clientes", {{"Codigo", 3}}).value("Notas").toString(), "abc");
    EXPECT_EQ(errorOf([&] { insertRecord(*db, "Clientes", {{"Codigo", 4}, {"Notas", "123456"}}); }), ErrFieldTooSmall);
    EXPECT_EQ(errorOf([&] { insertRecord(*db, "Clientes", {{"Codigo", 4}, {"Nota", "x"}}); }), ErrNoSuchItem);
    EXPECT_EQ(errorOf([&] { insertRecord(*db, "Clientes", {{"Codigo", 4}, {"Id", 9}}); }), ErrInvalidOperation);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Clientes").toInt(), 3);
}

TEST_F(WriteTest, MapWritesApplyTheFieldRules)
{
    struct Case {
        const char *field;
        QVariant value;
        int error;        // 0: written
        QVariant stored;  // as the file holds it
    };
    const Case cases[] = {
        {"Nombre", QStringLiteral("Diez letra"), 0, QStringLiteral("Diez letra")},
        {"Nombre", QStringLiteral("Once letras"), ErrFieldTooSmall, {}},
        {"Visitas", 32767, 0, 32767},
        {"Visitas", 32768, ErrOverflow, {}},
        {"Descuento", 0.1, 0, double(0.1f)},
        {"Alta", QDate(2024, 3, 5), 0, QStringLiteral("2024-03-05")},
        {"Alta", QStringLiteral("no es fecha"), ErrTypeMismatch, {}},
        {"Activo", true, 0, -1},
        {"Id", 7, ErrInvalidOperation, {}},
        {"NoExiste", 1, ErrNoSuchItem, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // An insert and an update take the same rules.
        const int inserted = errorOf([&] { insertRecord(*db, "Clientes", {{"Codigo", 2}, {c.field, c.value}}); });
        EXPECT_EQ(inserted, c.error);
        const int updated = errorOf([&] { updateRecords(*db, "Clientes", {{"Codigo", 1}}, {{c.field, c.value}}); });
        EXPECT_EQ(updated, c.error);
        if (!c.error) {
            const QString same = QStringLiteral("SELECT count(*) FROM Clientes WHERE %1 IS ?1").arg(quoted(c.field));
            EXPECT_EQ(db->scalar(same, {c.stored}).toInt(), 2);
        } else {
            EXPECT_EQ(db->scalar("SELECT count(*) FROM Clientes WHERE Codigo = 2").toInt(), 0);
        }
        db->execute("DELETE FROM Clientes WHERE Codigo = 2");
    }
}

TEST_F(WriteTest, ReadRecordGivesEveryFieldInItsType)
{
    updateRecords(*db, "Clientes", {{"codigo", 1}}, {{"Activo", true}, {"Alta", QDate(2020, 1, 2)}});
    const FieldValues r = readRecord(*db, "Clientes", {{"Codigo", 1}});
    EXPECT_EQ(r.value("Nombre").toString(), "Ana");
    EXPECT_EQ(r.value("Activo").typeId(), QMetaType::Bool);
    EXPECT_TRUE(r.value("Activo").toBool());
    EXPECT_EQ(r.value("Alta").toDateTime().date(), QDate(2020, 1, 2));
    EXPECT_TRUE(readRecord(*db, "Clientes", {{"Codigo", 99}}).isEmpty());
}

TEST_F(WriteTest, RecordUpdateAndDeleteRefuseARecordChangedSinceRead)
{
    const FieldValues read = readRecord(*db, "Clientes", {{"Codigo", 1}});
    // Unchanged: the write goes through.
    updateRecord(*db, "Clientes", {{"Codigo", 1}}, read, {{"Telefono", "901"}});
    EXPECT_EQ(stored("Telefono").toString(), "901");

    // The record as first read is stale now: changing only the case of a text counts too.
    updateRecords(*db, "Clientes", {{"Codigo", 1}}, {{"Poblacion", "VIGO"}});
    try {
        updateRecord(*db, "Clientes", {{"Codigo", 1}}, readRecord(*db, "Clientes", {{"Codigo", 1}}), {});
        FieldValues stale = readRecord(*db, "Clientes", {{"Codigo", 1}});
        stale["Poblacion"] = "Vigo";
        updateRecord(*db, "Clientes", {{"Codigo", 1}}, stale, {{"Telefono", "902"}});
        FAIL() << "a stale record was written";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrRecordChanged);
        EXPECT_TRUE(e.text().contains("Otra estación de trabajo ha modificado"));
    }
    EXPECT_EQ(stored("Telefono").toString(), "901");

    EXPECT_EQ(errorOf([&] { deleteRecord(*db, "Clientes", {{"Codigo", 1}}, read); }), ErrRecordChanged);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Clientes").toInt(), 1);
    const FieldValues now = readRecord(*db, "Clientes", {{"Codigo", 1}});
    deleteRecord(*db, "Clientes", {{"Codigo", 1}}, now);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Clientes").toInt(), 0);
    // Deleted meanwhile: an update says so, a delete has nothing left to do.
    try {
        updateRecord(*db, "Clientes", {{"Codigo", 1}}, now, {{"Telefono", "903"}});
        FAIL() << "a deleted record was written";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrRecordChanged);
        EXPECT_TRUE(e.text().contains("eliminado"));
    }
    EXPECT_EQ(errorOf([&] { deleteRecord(*db, "Clientes", {{"Codigo", 1}}, now); }), 0);
}

TEST_F(WriteTest, InTransactionCommitsOnReturnAndRollsBackOnAnyException)
{
    const int n = inTransaction(*db, [&] {
        insertRecord(*db, "Clientes", {{"Codigo", 2}});
        return 2;
    });
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_THROW(inTransaction(*db, [&] {
                     insertRecord(*db, "Clientes", {{"Codigo", 3}});
                     throw 42;
                 }),
                 int);
    EXPECT_THROW(inTransaction(*db, [&] {
                     insertRecord(*db, "Clientes", {{"Codigo", 4}});
                     insertRecord(*db, "Clientes", {{"Codigo", 4}});   // duplicate key
                 }),
                 Error);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar("SELECT group_concat(Codigo) FROM Clientes").toString(), "1,2");
    // Nested: the inner failure undoes only its own part.
    inTransaction(*db, [&] {
        insertRecord(*db, "Clientes", {{"Codigo", 5}});
        EXPECT_ANY_THROW(inTransaction(*db, [&] {
            insertRecord(*db, "Clientes", {{"Codigo", 6}});
            throw std::runtime_error("x");
        }));
    });
    EXPECT_EQ(db->scalar("SELECT group_concat(Codigo) FROM Clientes").toString(), "1,2,5");
}

TEST_F(WriteTest, CursorReadsTypedValuesAndRunsAgainWithoutPreparing)
{
    updateRecords(*db, "Clientes", {{"Codigo", 1}}, {{"Descuento", 2.5}, {"Visitas", 3}});
    insertRecord(*db, "Clientes", {{"Codigo", 2}, {"Nombre", "Luis"}});
    Cursor c(*db, "SELECT Codigo, Nombre, Descuento, Visitas, nullif(Telefono, '') FROM Clientes WHERE Codigo >= ? ORDER BY Codigo",
             {1});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.integer(0), 1);
    EXPECT_EQ(c.text(1), "Ana");
    EXPECT_EQ(c.single(2), 2.5f);
    EXPECT_EQ(c.integer(3), 3);
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.text(1), "Luis");
    EXPECT_TRUE(c.isNull(4));
    EXPECT_EQ(c.text(4), QString());
    EXPECT_EQ(c.real(2), 0.0);
    EXPECT_FALSE(c.next());
    EXPECT_EQ(errorOf([&] { c.integer(0); }), ErrNoCurrentRecord);

    StatementCounter counter(*db);
    c.reset({2});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.text(1), "Luis");
    EXPECT_FALSE(c.next());
    EXPECT_EQ(counter.total(), 1);

    // A write through a cursor, run once per row.
    Cursor insert(*db, "INSERT INTO Clientes (Codigo, Nombre) VALUES (?, ?)");
    for (int k = 10; k < 13; ++k) {
        insert.bind(1, qint64(k));
        insert.bind(2, QStringLiteral("C%1").arg(k));
        EXPECT_EQ(insert.run(), 1);
    }
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Clientes").toInt(), 5);

    // Closing the connection under a live cursor ends it cleanly.
    Cursor open(*db, "SELECT Codigo FROM Clientes");
    ASSERT_TRUE(open.next());
    db->close();
    EXPECT_EQ(errorOf([&] { open.next(); }), ErrInvalidOperation);
}

TEST_F(WriteTest, TextsAreStoredAsUtf8WhateverTheirLengthAndHowTheyAreBound)
{
    db->createTable({"Notas", {long_("Codigo"), memo("Texto")}, {{"PrimaryKey", {"Codigo"}, true, true}}});
    const QString textos[] = {
        QString(), QStringLiteral("Ana"), QStringLiteral("Ñandú a 3 €"),
        QString(300, QChar(0xE9)),                         // longer than a short text once encoded
        QStringLiteral("\U0001F600").repeated(200),         // pairs of surrogates
    };
    Cursor insert(*db, "INSERT INTO Notas (Codigo, Texto) VALUES (?, ?)");
    qint64 codigo = 0;
    for (const QString &t : textos) {
        insert.bind(1, ++codigo);
        insert.bind(2, t);
        insert.run();
        db->execute("INSERT INTO Notas (Codigo, Texto) VALUES (?, ?)", {++codigo, t});
    }
    Cursor c(*db, "SELECT Texto, length(CAST(Texto AS BLOB)), typeof(Texto) FROM Notas ORDER BY Codigo");
    for (const QString &t : textos)
        for (int vez = 0; vez < 2; ++vez) {
            ASSERT_TRUE(c.next());
            EXPECT_EQ(c.text(0), t) << t.size();
            EXPECT_EQ(c.integer(1), t.toUtf8().size()) << t.size();
            EXPECT_EQ(c.text(2), "text") << t.size();
        }
}

// ---- two workstations ----

// The other workstation: a child process of this test program that runs one command on the file.
namespace {

const char *const kChildFile = "VANTORESCA_DB_CHILD_FILE";
const char *const kChildJob = "VANTORESCA_DB_CHILD_JOB";

struct Figures {
    int saves = 0, refused = 0, locked = 0;
};

// One workstation's rounds on customer 1: read it, think a moment, write every field back as the
// form does, with its own field changed and the save count taken one up from what it read. A
// refused save reads the record again and tries again, so every round ends in one save. So does
// a step that found the file locked past its wait (the other side writes back to back; on a
// loaded machine its lock can outlast the wait), as the user would try it again.
Figures editRounds(Database &d, const QString &field, int rounds)
{
    Figures f;
    std::unique_ptr<TableRecordset> rs;
    for (int i = 0; i < rounds; ++i) {
        for (;;) {
            try {
                if (!rs)
                    rs = d.openTable("Clientes");
                rs->seek(SeekOp::Equal, {1});
                const int saves = rs->value("Guardados").toInt();
                QVariantList read;
                for (size_t k = 0; k < rs->fields().size(); ++k)
                    read << rs->value(int(k));
                QThread::usleep(50 + (i * 37) % 200);
                rs->edit();
                for (size_t k = 0; k < rs->fields().size(); ++k)
                    if (rs->fields()[k].type != FieldType::Counter)
                        rs->setValue(int(k), read.at(int(k)));
                rs->setValue(field, QStringLiteral("%1 %2").arg(field.left(1)).arg(i));
                rs->setValue("Guardados", saves + 1);
                rs->update();
                ++f.saves;
                break;
            } catch (const Error &e) {
                if (rs && rs->editing())
                    rs->cancelUpdate();
                if (e.number() == ErrLocked)
                    ++f.locked;
                else if (e.number() == ErrRecordChanged)
                    ++f.refused;
                else
                    throw;
            }
        }
    }
    return f;
}

QProcess *startChild(const QString &path, const QString &job)
{
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildFile, path);
    env.insert(kChildJob, job);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=OtherWorkstation.Run"});
    return p;
}

} // namespace

// Runs only as the child process the tests below start.
TEST(OtherWorkstation, Run)
{
    const QString path = qEnvironmentVariable(kChildFile);
    if (path.isEmpty())
        GTEST_SKIP() << "started only by the two-workstation tests";
    auto d = Database::open(path);
    const QString job = qEnvironmentVariable(kChildJob);
    if (job == "rounds") {
        const Figures f = editRounds(*d, "Poblacion", 300);
        std::printf("FIGURES %d %d %d\n", f.saves, f.refused, f.locked);
    } else if (job == "town") {
        updateRecords(*d, "Clientes", {{"Codigo", 1}}, {{"Poblacion", "Lugo"}});
    }
    std::fflush(stdout);
}

TEST_F(WriteTest, TwoWorkstationsEditingOneRecordLoseNoSave)
{
    std::unique_ptr<QProcess> child(startChild(file("01.MDB"), "rounds"));
    ASSERT_TRUE(child->waitForStarted());
    const Figures mine = editRounds(*db, "Telefono", 300);
    ASSERT_TRUE(child->waitForFinished(240000));
    const QString out = QString::fromUtf8(child->readAllStandardOutput());
    const auto at = out.indexOf("FIGURES ");
    ASSERT_GE(at, 0) << out.toStdString();
    const QStringList theirs = out.mid(at + 8).section('\n', 0, 0).split(' ');
    const int theirSaves = theirs.value(0).toInt(), theirRefused = theirs.value(1).toInt();
    std::printf("two workstations, 300 rounds each: saves %d + %d, refused and retried %d + %d, locked and retried "
                "%d + %d, stored count %d\n",
                mine.saves, theirSaves, mine.refused, theirRefused, mine.locked, theirs.value(2).toInt(),
                stored("Guardados").toInt());
    EXPECT_EQ(mine.saves, 300);
    EXPECT_EQ(theirSaves, 300);
    // Every save took the count one up from what it read: none was overwritten.
    EXPECT_EQ(stored("Guardados").toInt(), 600);
    EXPECT_TRUE(stored("Telefono").toString().startsWith("T "));
    EXPECT_TRUE(stored("Poblacion").toString().startsWith("P "));
}

TEST_F(WriteTest, ARecordChangedByAnotherWorkstationIsNeitherOverwrittenNorDeleted)
{
    auto rs = db->openTable("Clientes");
    ASSERT_TRUE(rs->seek(SeekOp::Equal, {1}));
    EXPECT_EQ(rs->value("Poblacion").toString(), "Vigo");
    std::unique_ptr<QProcess> child(startChild(file("01.MDB"), "town"));
    ASSERT_TRUE(child->waitForFinished(60000));
    ASSERT_EQ(child->exitCode(), 0);

    // A's own writes elsewhere in the file, in the same transaction, are no reason to take B's in.
    {
        Transaction t(*db);
        insertRecord(*db, "Clientes", {{"Codigo", 5}});
        rs->edit();
        rs->setValue("Telefono", "911");
        rs->setValue("Poblacion", "Vigo");
        try {
            rs->update();
            FAIL() << "another workstation's change was overwritten";
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrRecordChanged);
            EXPECT_EQ(e.text(), "Otra estación de trabajo ha modificado este registro desde que se leyó. "
                                "Los cambios no se han guardado.");
        }
        // The edit stays open with its values.
        EXPECT_TRUE(rs->editing());
        EXPECT_EQ(rs->value("Telefono").toString(), "911");
        rs->cancelUpdate();
        EXPECT_EQ(errorOf([&] { rs->deleteCurrent(); }), ErrRecordChanged);
        t.commit();
    }
    EXPECT_EQ(stored("Poblacion").toString(), "Lugo");
    EXPECT_EQ(stored("Telefono").toString(), "900");

    // Read again as it now stands, the record takes the edit; and the recordset's own saves never
    // stand in the way of its next one.
    rs->reload();
    EXPECT_EQ(rs->value("Poblacion").toString(), "Lugo");
    for (const char *phone : {"911", "912"}) {
        rs->edit();
        rs->setValue("Telefono", phone);
        rs->update();
    }
    EXPECT_EQ(stored("Telefono").toString(), "912");
    EXPECT_EQ(stored("Poblacion").toString(), "Lugo");
    rs->deleteCurrent();
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Clientes WHERE Codigo = 1").toInt(), 0);
}

namespace {

bool importes_de_prueba(QStringView tabla, QStringView campo)
{
    return tabla.compare(u"Lineas", Qt::CaseInsensitive) == 0 && campo.compare(u"Importe", Qt::CaseInsensitive) == 0;
}

} // namespace

// A column read from a money field (told by the program's schema) is an amount: read whole, and
// a single read of it is refused however the statement names it; any other column reads as before.
TEST_F(WriteTest, ASingleReadOfAnAmountColumnIsRefused)
{
    db->createTable({"Lineas", {long_("Codigo"), double_("Importe"), single("Cantidad"), double_("Stock")}, {}});
    insertRecord(*db, "Lineas", {{"Codigo", 1}, {"Importe", 150000.01}, {"Cantidad", 2.5}, {"Stock", 7.25}});
    setMoneyFields(&importes_de_prueba);
    struct Restaura {
        ~Restaura() { setMoneyFields(nullptr); }
    } restaura;
    Cursor c(*db, "SELECT Importe, Cantidad, l.\"Importe\" AS otro, Importe * 1, Stock FROM Lineas AS l");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.importe(0).doble(), 150000.01);
    EXPECT_EQ(c.importe(2), Importe(150000.01));
    EXPECT_EQ(errorOf([&] { c.single(0); }), ErrTypeMismatch);
    EXPECT_EQ(errorOf([&] { c.single(2); }), ErrTypeMismatch);
    EXPECT_EQ(c.single(1), 2.5f);
    EXPECT_EQ(c.single(3), float(150000.01));   // a figure worked out in the statement is no field
    EXPECT_EQ(c.single(4), 7.25f);
    EXPECT_EQ(c.real(0), 150000.01);
}
