// Edge cases of the database layer: seeks and moves around changes, values at their bounds,
// query column types, transactions, definitions and attached files.
#include "db_test_support.h"

#include <QDir>

#include <algorithm>
#include <cfloat>
#include <ctime>
#include <limits>

using namespace db;

namespace {

// Collects one field over the whole recordset in its current index order. It leaves rs past the
// end or before the start, so callers must seek or move before reading again. A null value comes
// out as an empty string.
QStringList walk(TableRecordset &rs, const QString &field, bool forward)
{
    QStringList out;
    if (forward)
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value(field).toString();
    else
        for (rs.moveLast(); !rs.bof(); rs.movePrevious())
            out << rs.value(field).toString();
    return out;
}

} // namespace

// The browsing and editing tests share the five rows of makeNames, and their expected Ids are
// traced from them; changing those rows changes the expected values throughout. The other tests
// create their own tables.
class ReviewTest : public DbTest {
protected:
    // Codes with a nullable descending name: (1,b) (2,NULL) (3,a) (4,c) (5,NULL)
    void makeNames()
    {
        // In an index definition the two flags are unique, then primary. A minus before a field
        // name makes that field descending, which puts the null names after the others.
        db->createTable({"Gente",
                         {long_("Id"), text("Nombre", 10)},
                         {{"PrimaryKey", {"Id"}, true, true}, {"Nombre", {"-Nombre"}, false, false}}});
        const QVariant names[] = {"b", QVariant(), "a", "c", QVariant()};
        for (int i = 0; i < 5; ++i)
            db->execute("INSERT INTO Gente (Id, Nombre) VALUES (?, ?)", {i + 1, names[i]});
    }
};

TEST_F(ReviewTest, SeekOnADescendingIndexWithNulls)
{
    makeNames();
    auto rs = db->openTable("Gente");
    rs->setIndex("Nombre");
    // Order: c(4) b(1) a(3) NULL(2) NULL(5)
    EXPECT_EQ(walk(*rs, "Id", true), QStringList({"4", "1", "3", "2", "5"}));
    EXPECT_EQ(walk(*rs, "Id", false), QStringList({"5", "2", "3", "1", "4"}));
    struct Case {
        const char *op;
        QVariant key;
        int found;   // 0: NoMatch
    };
    const Case cases[] = {
        {"=", "B", 1},          {"=", QVariant(), 2}, {">=", "bb", 1}, {">", "b", 3},  {">", "a", 2},
        {">=", QVariant(), 2},  {">", QVariant(), 0}, {"<=", "a", 3},  {"<", "a", 1},  {"<", "c", 0},
        {"<=", QVariant(), 5},  {"<", QVariant(), 3}, {"=", "z", 0},   {">=", "z", 4},
    };
    // Operators go by place in the index, not by the value itself. "=", ">=" and ">" take the
    // first row that fits, "<=" and "<" the last. So "> b" finds a(3), which comes after b in
    // descending order, "<= NULL" finds 5, the last row, and "< c" finds nothing, as c is first.
    // "B" finding b shows that case doesn't count.
    for (const auto &c : cases) {
        const std::string label = std::string(c.op) + " " + c.key.toString().toStdString();
        const bool hit = rs->seek(c.op, {c.key});
        EXPECT_EQ(hit, c.found != 0) << label;
        // The row is read only when a hit was both expected and found; a disagreement has already
        // been reported by the check above.
        if (hit && c.found) {
            EXPECT_EQ(rs->value("Id").toInt(), c.found) << label;
        }
    }
    // Browsing on from a null key.
    ASSERT_TRUE(rs->seek("=", {QVariant()}));
    // The seek lands on the first of the two nulls, Id 2. The next row has an equal key, so the
    // move must tell the two apart by more than the name.
    rs->moveNext();
    EXPECT_EQ(rs->value("Id").toInt(), 5);
    ASSERT_TRUE(rs->seek("=", {QVariant()}));
    rs->movePrevious();
    EXPECT_EQ(rs->value("Id").toInt(), 3);
}

TEST_F(ReviewTest, DuplicateKeysAcrossPagesBothWays)
{
    db->createTable({"Mov", {counter("Id"), text("Grupo", 4)}, {{"PrimaryKey", {"Id"}, true, true}, {"Grupo", {"Grupo"}, false, false}}});
    // One transaction around all 300 inserts; without the commit they would be undone when tx is
    // destroyed. The Ids run 1 to 10 for A, 11 to 290 for B and 291 to 300 for C.
    Transaction tx(*db);
    for (int i = 0; i < 300; ++i)
        db->execute("INSERT INTO Mov (Grupo) VALUES (?)", {i < 10 ? "A" : i < 290 ? "B" : "C"});
    tx.commit();
    auto rs = db->openTable("Mov");
    rs->setIndex("Grupo");
    const QStringList fwd = walk(*rs, "Id", true);
    ASSERT_EQ(fwd.size(), 300);
    // Rows with equal Grupo follow each other by Id, so the walk gives 1 to 300 with no row
    // skipped or repeated inside the long run of B. Backwards it must be the exact reverse.
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(fwd.at(i).toInt(), i + 1);
    const QStringList bwd = walk(*rs, "Id", false);
    ASSERT_EQ(bwd.size(), 300);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(bwd.at(i).toInt(), 300 - i);
    // With 280 equal keys, "<=" must land on the last B, 290, and ">=" on the first, 11.
    ASSERT_TRUE(rs->seek("<=", {"B"}));
    EXPECT_EQ(rs->value("Id").toInt(), 290);
    ASSERT_TRUE(rs->seek(">=", {"B"}));
    EXPECT_EQ(rs->value("Id").toInt(), 11);
    // Turning round in the middle of a page.
    for (int i = 0; i < 100; ++i)
        rs->moveNext();
    // 11 plus 100 moves is 111; one step back must give 110, not the row before some block of rows
    // read ahead.
    EXPECT_EQ(rs->value("Id").toInt(), 111);
    rs->movePrevious();
    EXPECT_EQ(rs->value("Id").toInt(), 110);
}

TEST_F(ReviewTest, EditingTheKeyMovesTheRowAndBrowsingGoesOnFromItsNewPlace)
{
    makeNames();
    auto rs = db->openTable("Gente");
    // No index has been set, so seeks and moves go by the primary key, Id.
    ASSERT_TRUE(rs->seek("=", {2}));
    rs->edit();
    rs->setValue("Id", 10);
    rs->update();
    // The order is now 1, 3, 4, 5, 10. The recordset stays on the edited row in its new place, so
    // the previous row is 5 and nothing follows it.
    EXPECT_EQ(rs->value("Id").toInt(), 10);
    rs->movePrevious();
    EXPECT_EQ(rs->value("Id").toInt(), 5);
    rs->moveNext();
    EXPECT_EQ(rs->value("Id").toInt(), 10);
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    // Bookmarks survive the edit.
    ASSERT_TRUE(rs->seek("=", {10}));
    // Taken while Id is 10 and used after it has become 0: the bookmark has to lead to the row
    // itself, whatever its key is now. The order is then 0, 1, 3, 4, 5.
    const Bookmark b = rs->bookmark();
    rs->edit();
    rs->setValue("Id", 0);
    rs->update();
    rs->moveLast();
    rs->setBookmark(b);
    EXPECT_EQ(rs->value("Id").toInt(), 0);
    rs->moveNext();
    EXPECT_EQ(rs->value("Id").toInt(), 1);
}

TEST_F(ReviewTest, DeleteThenMoveBothWays)
{
    makeNames();
    auto rs = db->openTable("Gente");
    ASSERT_TRUE(rs->seek("=", {3}));
    // Deleting leaves no current record but keeps the place. From the gap at 3 the next row is 4;
    // once 4 is deleted too, the previous one is 2, since 3 is gone. Rows 1, 2 and 5 remain.
    rs->deleteCurrent();
    EXPECT_EQ(errorOf([&] { rs->value("Id"); }), ErrNoCurrentRecord);
    rs->moveNext();
    EXPECT_EQ(rs->value("Id").toInt(), 4);
    rs->deleteCurrent();
    rs->movePrevious();
    EXPECT_EQ(rs->value("Id").toInt(), 2);
    EXPECT_EQ(rs->recordCount(), 3);
    // Deleting the last one, then moving.
    rs->moveLast();
    rs->deleteCurrent();
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    // Having run off the end from the deleted row 5, a step back finds the last row left, which is
    // now 2.
    rs->movePrevious();
    EXPECT_EQ(rs->value("Id").toInt(), 2);
}

TEST_F(ReviewTest, AddNewKeepsThePositionAndTheNewRowIsInItsPlace)
{
    makeNames();
    auto rs = db->openTable("Gente");
    ASSERT_TRUE(rs->seek("=", {3}));
    rs->addNew();
    rs->setValue("Id", 6);
    rs->update();
    // Adding a row doesn't move the recordset: it returns to 3, where it stood before addNew. The
    // new row is reached through the lastModified bookmark.
    EXPECT_EQ(rs->value("Id").toInt(), 3);
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->value("Id").toInt(), 6);
    rs->movePrevious();
    EXPECT_EQ(rs->value("Id").toInt(), 5);
    EXPECT_EQ(rs->recordCount(), 6);
    // A refused new record keeps its buffer.
    rs->addNew();
    rs->setValue("Id", 1);
    EXPECT_EQ(errorOf([&] { rs->update(); }), ErrDuplicateKey);
    // The failed update leaves the new record open, so correcting Id to 7 and updating again is
    // enough, with no second addNew.
    EXPECT_TRUE(rs->editing());
    rs->setValue("Id", 7);
    rs->update();
    EXPECT_EQ(rs->recordCount(), 7);
}

TEST_F(ReviewTest, BrowsingWhileOthersChangeTheTable)
{
    makeNames();
    auto rs = db->openTable("Gente");
    auto other = db->openTable("Gente");
    rs->moveFirst();   // 1, page 1..5 held
    db->execute("DELETE FROM Gente WHERE Id = ?", {2});
    // Row 2 was deleted by a statement that doesn't go through rs, so rows read ahead may not be
    // served as they were. The next row must be 3.
    rs->moveNext();
    EXPECT_EQ(rs->value("Id").toInt(), 3);
    // The same check with the delete made through a second recordset on the table.
    ASSERT_TRUE(other->seek("=", {4}));
    other->deleteCurrent();
    rs->moveNext();
    EXPECT_EQ(rs->value("Id").toInt(), 5);
    // The current row deleted elsewhere: no current record, moves still work from its place.
    db->execute("DELETE FROM Gente WHERE Id = ?", {5});
    EXPECT_EQ(errorOf([&] { rs->value("Id"); }), ErrNoCurrentRecord);
    rs->movePrevious();
    EXPECT_EQ(rs->value("Id").toInt(), 3);
    db->execute("UPDATE Gente SET Nombre = ? WHERE Id = ?", {"x", 1});
    // From 3 the previous row is 1, as 2 is gone. It must show the name just written, not one read
    // earlier.
    rs->movePrevious();
    EXPECT_EQ(rs->value("Nombre").toString(), "x");
    EXPECT_EQ(rs->recordCount(), 2);
}

TEST_F(ReviewTest, RollbackWhileARecordsetIsOpen)
{
    makeNames();
    auto rs = db->openTable("Gente");
    db->begin();
    rs->addNew();
    rs->setValue("Id", 9);
    rs->update();
    // Stands on the uncommitted row 9 first, then moves to 1 and edits it, so that the rollback
    // has both an insert and a change to undo under the open recordset.
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->recordCount(), 6);
    ASSERT_TRUE(rs->seek("=", {1}));
    rs->edit();
    rs->setValue("Nombre", "zz");
    rs->update();
    EXPECT_EQ(rs->value("Nombre").toString(), "zz");
    db->rollback();
    // rs is still on row 1, which lives on, but its value must be read afresh: "b" again instead
    // of "zz".
    EXPECT_EQ(rs->value("Nombre").toString(), "b");
    EXPECT_EQ(rs->recordCount(), 5);
    rs->moveLast();
    EXPECT_EQ(rs->value("Id").toInt(), 5);
    // Standing on a row whose insert is rolled back.
    {
        // tx is left without a commit, so its destructor rolls back and takes row 8 away while rs
        // stands on it. The place is kept: the step back from 8 gives 5.
        Transaction tx(*db);
        db->execute("INSERT INTO Gente (Id) VALUES (?)", {8});
        ASSERT_TRUE(rs->seek("=", {8}));
    }
    EXPECT_EQ(errorOf([&] { rs->value("Id"); }), ErrNoCurrentRecord);
    rs->movePrevious();
    EXPECT_EQ(rs->value("Id").toInt(), 5);
}

TEST_F(ReviewTest, ValuesAtTheirBounds)
{
    struct Case {
        FieldDef field;
        QVariant in;
        int error;       // 0: accepted
        QVariant back;   // what reads back when accepted (invalid: the same as in)
    };
    // Nine two-byte characters in UTF-8. With one more the text has 10 characters but 20 bytes and
    // must fit a field of 10; with two more, 11 characters, it is refused. The length therefore
    // counts characters, not bytes.
    const QString nine = QString(9, QChar(u'ñ'));
    // Accepted values may read back changed: 2.5 in an Integer gives 2, 1.23456 in a Currency is
    // rounded to 1.2346, and a null date gives emptyDate(), as does "1899-12-30". Dates are
    // accepted from the year 100 to 9999. The text with a zero character gives its length, 3, so
    // that it isn't cut at the zero.
    const Case cases[] = {
        {byte_("B"), 0, 0, 0},
        {byte_("B"), 255, 0, 255},
        {byte_("B"), 256, ErrOverflow, {}},
        {byte_("B"), -1, ErrOverflow, {}},
        {integer("I"), -32768, 0, -32768},
        {integer("I"), 32767, 0, 32767},
        {integer("I"), 32768, ErrOverflow, {}},
        {integer("I"), 2.5, 0, 2},
        {integer("I"), "12", 0, 12},
        {integer("I"), "doce", ErrTypeMismatch, {}},
        {long_("L"), std::numeric_limits<qint32>::min(), 0, std::numeric_limits<qint32>::min()},
        {long_("L"), std::numeric_limits<qint32>::max(), 0, std::numeric_limits<qint32>::max()},
        {long_("L"), qlonglong(std::numeric_limits<qint32>::max()) + 1, ErrOverflow, {}},
        {single("S"), 0.1, 0, 0.1f},
        {single("S"), double(FLT_MAX), 0, FLT_MAX},
        {single("S"), 1e39, ErrOverflow, {}},
        {double_("D"), 1e300, 0, 1e300},
        {double_("D"), -DBL_MAX, 0, -DBL_MAX},
        {double_("D"), "1.5", 0, 1.5},
        {double_("D"), "1,5", 0, 1.5},
        {double_("D"), "1,500", 0, 1.5},          // a Spanish decimal comma, not a thousands group
        {double_("D"), "-2,25", 0, -2.25},
        {currency("C"), "12,3456", 0, 12.3456},
        {single("S"), "0,125", 0, 0.125f},
        {currency("C"), 1.23456, 0, 1.2346},
        {currency("C"), -922337203685477.0, 0, -922337203685477.0},
        {currency("C"), 1e16, ErrOverflow, {}},
        {boolean("Y"), true, 0, true},
        {boolean("Y"), false, 0, false},
        {boolean("Y"), 1, 0, true},
        {dateTime("F"), QDate(2024, 2, 29), 0, QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {dateTime("F"), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), 0,
         QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
        {dateTime("F"), QVariant(), 0, emptyDate()},
        {dateTime("F"), QDate(100, 1, 1), 0, QDateTime(QDate(100, 1, 1), QTime(0, 0))},
        {dateTime("F"), QDate(9999, 12, 31), 0, QDateTime(QDate(9999, 12, 31), QTime(0, 0))},
        {dateTime("F"), QDate(10000, 1, 1), ErrOverflow, {}},
        {dateTime("F"), QDate(99, 12, 31), ErrOverflow, {}},
        {dateTime("F"), "1899-12-30", 0, emptyDate()},
        {dateTime("F"), "31/12/2024", 0, QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
        {dateTime("F"), "32/12/2024", ErrTypeMismatch, {}},
        {text("T", 10), nine + u'ñ', 0, nine + u'ñ'},
        {text("T", 10), nine + QStringLiteral("ññ"), ErrFieldTooSmall, {}},
        {text("T", 10), QString("a'b\"c[d]%_"), 0, QString("a'b\"c[d]%_")},
        {text("T", 10), QString::fromUtf16(u"a\0b", 3), 0, QString::fromUtf16(u"a\0b", 3)},
        {memo("M"), QString(70000, QChar(u'x')), 0, QString(70000, QChar(u'x'))},
    };
    int n = 0;
    for (const auto &c : cases) {
        // Each case gets a table of its own, V0, V1 and so on, because the field type differs; the
        // row is alone there, so moveFirst finds it.
        const QString table = QStringLiteral("V%1").arg(n++);
        db->createTable({table, {counter("Id"), c.field}, {{"PrimaryKey", {"Id"}, true, true}}});
        auto rs = db->openTable(table);
        rs->addNew();
        const std::string label = (c.field.name + " " + c.in.toString()).toStdString();
        // Setting and saving are caught together, as a refusal may come from either step.
        const int err = errorOf([&] {
            rs->setValue(c.field.name, c.in);
            rs->update();
        });
        EXPECT_EQ(err, c.error) << label;
        // Goes on only if the value was expected to be accepted and was; otherwise there is no row
        // to read back.
        if (err || c.error)
            continue;
        rs->moveFirst();
        const QVariant got = rs->value(c.field.name);
        EXPECT_EQ(got, c.back) << label << " got " << got.toString().toStdString();
        // The value read back seeks its own row.
        db->createIndex(table, {"Valor", {c.field.name}, false, false});
        auto rs2 = db->openTable(table);
        // A second recordset is opened after the index has been made. Memo fields are left out of
        // the seek. For the others, a value that changed on its way in, such as 0.1 as a Single,
        // must still match what the index holds.
        if (c.field.type != FieldType::Memo) {
            rs2->setIndex("Valor");
            EXPECT_TRUE(rs2->seek("=", {got})) << label;
        }
    }
}

TEST_F(ReviewTest, QueryColumnsKeepTheirTypesThroughJoinsAndAliases)
{
    db->createTable({"A", {long_("Id"), boolean("Activo"), dateTime("Fecha"), single("Precio")}, {{"PrimaryKey", {"Id"}, true, true}}});
    db->createTable({"B", {long_("Id"), text("Nombre", 10)}, {{"PrimaryKey", {"Id"}, true, true}}});
    db->execute("INSERT INTO A VALUES (?, ?, ?, ?)", {1, true, QDate(2024, 5, 1), 0.1f});
    db->execute("INSERT INTO A VALUES (?, ?, ?, ?)", {2, false, QDateTime(QDate(2024, 5, 2), QTime(10, 0)), 0.2f});
    db->execute("INSERT INTO B VALUES (?, ?)", {1, "uno"});
    Snapshot s(db, "SELECT x.Activo AS Act, x.Fecha AS F, x.Precio AS P, y.Nombre AS N, y.Id AS I "
                   "FROM A AS x LEFT JOIN B AS y ON y.Id = x.Id ORDER BY x.Id");
    ASSERT_EQ(s.recordCount(), 2);
    EXPECT_EQ(s.value("Act"), QVariant(true));
    EXPECT_EQ(s.value("F"), QVariant(QDateTime(QDate(2024, 5, 1), QTime(0, 0))));
    EXPECT_EQ(s.value("P"), QVariant(0.1f));
    EXPECT_EQ(s.value("N"), QVariant(QString("uno")));
    s.moveNext();
    EXPECT_EQ(s.value("Act"), QVariant(false));
    EXPECT_EQ(s.value("F"), QVariant(QDateTime(QDate(2024, 5, 2), QTime(10, 0))));
    EXPECT_TRUE(s.value("N").isNull());
    EXPECT_TRUE(s.value("I").isNull());
    // Here the column comes through a subquery, so its type must be followed one level further
    // down.
    Snapshot sub(db, "SELECT t.Activo FROM (SELECT Activo FROM A WHERE Id = 1) AS t");
    EXPECT_EQ(sub.value(0), QVariant(true));
    // Aggregates: no declared type; the sum of Singles is the sum of the stored values.
    EXPECT_DOUBLE_EQ(db->scalar("SELECT sum(Precio) FROM A").toDouble(), double(0.1f) + double(0.2f));
    // The maximum has no declared type either, so the test converts it to a date and time itself
    // before comparing.
    EXPECT_EQ(db->scalar("SELECT max(Fecha) FROM A").toDateTime(), QDateTime(QDate(2024, 5, 2), QTime(10, 0)));
    // The rows come in the order of the two halves, so the snapshot, which opens on its first row,
    // shows Id 2.
    Snapshot both(db, "SELECT Fecha, Activo FROM A WHERE Id = 2 UNION ALL SELECT Fecha, Activo FROM A WHERE Id = 1");
    EXPECT_EQ(both.value(0), QVariant(QDateTime(QDate(2024, 5, 2), QTime(10, 0))));
    EXPECT_EQ(both.value(1), QVariant(false));
    // Empty results.
    Snapshot none(db, "SELECT Id FROM A WHERE Id > ?", {5});
    EXPECT_EQ(none.recordCount(), 0);
    EXPECT_TRUE(none.bof());
    EXPECT_TRUE(none.eof());
    // Moving in an empty result is no error and changes nothing; reading a value is one.
    none.moveLast();
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(errorOf([&] { none.value(0); }), ErrNoCurrentRecord);
    EXPECT_TRUE(db->scalar("SELECT Id FROM A WHERE Id > ?", {5}).isNull());
    // Unlike a snapshot, a query stands before its first row until next() is called. When next()
    // returns false there is no row to read.
    Query q(db, "SELECT Id FROM A WHERE Id > ?", {5});
    EXPECT_FALSE(q.next());
    EXPECT_EQ(errorOf([&] { q.value(0); }), ErrNoCurrentRecord);
}

TEST_F(ReviewTest, TransactionsNestedThrownAndAroundAnOpenQuery)
{
    db->createTable({"T", {long_("N")}, {{"PrimaryKey", {"N"}, true, true}}});
    db->begin();
    db->execute("INSERT INTO T VALUES (1)");
    db->begin();
    db->execute("INSERT INTO T VALUES (2)");
    db->begin();
    db->execute("INSERT INTO T VALUES (3)");
    // Ends only the innermost level: 3 now belongs to the middle one, so the rollback that follows
    // removes it along with 2. The outer level, with 1, stays open and later takes in 4.
    db->commit();
    db->rollback();   // takes 2 and 3 away
    db->begin();
    db->execute("INSERT INTO T VALUES (4)");
    db->commit();
    db->commit();
    // The last commit closes the outermost level, and only then is the transaction over.
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar("SELECT group_concat(N) FROM (SELECT N FROM T ORDER BY N)").toString(), "1,4");

    // An exception escaping a transaction undoes it, nested or not.
    try {
        Transaction outer(*db);
        db->execute("INSERT INTO T VALUES (5)");
        Transaction inner(*db);
        // 1 is already there, so this throws before either commit. The destructors run inner
        // first, then outer, and 5 is undone as well, which leaves the two rows 1 and 4.
        db->execute("INSERT INTO T VALUES (1)");   // duplicate
        inner.commit();
        outer.commit();
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrDuplicateKey);
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar("SELECT count(*) FROM T").toInt(), 2);

    // Begin, write and commit while a query is being read.
    Query q(db, "SELECT N FROM T ORDER BY N");
    ASSERT_TRUE(q.next());
    {
        // The commit must neither end nor restart the open query, which goes on from 1 to 4
        // afterwards.
        Transaction tx(*db);
        db->execute("INSERT INTO T VALUES (7)");
        tx.commit();
    }
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    {
        Transaction tx(*db);
        db->execute("INSERT INTO T VALUES (8)");
    }   // rolled back under the open query
    EXPECT_EQ(db->scalar("SELECT count(*) FROM T").toInt(), 3);
    // The query sees the 7 committed while it was being read, since it lies ahead in the order,
    // but not the 8 that was rolled back.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_FALSE(q.next());
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(ReviewTest, DefinitionsOnTablesWithRows)
{
    db->createTable({"T", {long_("N"), text("C", 5)}, {{"PrimaryKey", {"N"}, true, true}}});
    db->execute("INSERT INTO T VALUES (1, 'a'), (2, 'A'), (3, 'b')");
    // The third argument is the default, and rows already in the table take it too. The apostrophe
    // checks that the text is quoted properly in the definition.
    db->addField("T", text("Nuevo", 10, "it's"));
    db->addField("T", dateTime("Alta"));
    db->addField("T", boolean("Baja", true));
    db->addField("T", single("Peso", 0.1));
    {
        // The recordset opens on its first row, so no move is needed. Alta was given no default
        // and reads as the empty date, not as null. The block closes the recordset before the
        // indexes are made.
        auto rs = db->openTable("T");
        EXPECT_EQ(rs->value("Nuevo").toString(), "it's");
        EXPECT_EQ(rs->value("Alta"), QVariant(emptyDate()));
        EXPECT_EQ(rs->value("Baja"), QVariant(true));
        EXPECT_EQ(rs->value("Peso"), QVariant(0.1f));
    }
    // A unique index the rows break: a clear error and nothing made.
    const int err = errorOf([&] { db->createIndex("T", {"PorC", {"C"}, true, false}); });
    // 'a' and 'A' count as the same key, as text compares without regard to case. With N added
    // below, the three pairs (a, 1), (A, 2) and (b, 3) are distinct and the index is accepted.
    EXPECT_EQ(err, ErrDuplicateKey);
    EXPECT_EQ(db->indexes("T").size(), 1u);
    db->createIndex("T", {"PorC", {"C", "N"}, true, false});
    db->createIndex("T", {"Otro", {"-N"}, false, false});
    EXPECT_EQ(db->indexes("T").size(), 3u);

    // Index order kept by compacting.
    db->createTable({"U", {long_("N")}, {{"Z", {"N"}, true, true}}});
    // The names Z, A, M are created out of alphabetical order, so a list sorted by name would show
    // up as A, M, Z.
    db->createIndex("U", {"A", {"-N"}, false, false});
    db->createIndex("U", {"M", {"N"}, false, false});
    db->execute("VACUUM");
    auto names = [&](const QString &t) {
        QStringList out;
        for (const auto &i : db->indexes(t))
            out << i.name;
        return out;
    };
    EXPECT_EQ(names("T"), QStringList({"PrimaryKey", "PorC", "Otro"}));
    EXPECT_EQ(names("U"), QStringList({"Z", "A", "M"}));
    // The path is taken before closing. The connection has to be closed, because compactFile
    // refuses a file that is open, and db is opened again on the compacted file.
    const QString path = db->path();
    db->close();
    compactFile(path, file("work.tmp"));
    db = Database::open(path);
    EXPECT_EQ(names("T"), QStringList({"PrimaryKey", "PorC", "Otro"}));
    EXPECT_EQ(names("U"), QStringList({"Z", "A", "M"}));
    EXPECT_TRUE(db->indexes("U").at(0).primary);
    EXPECT_TRUE(db->indexes("U").at(0).unique);
}

TEST_F(ReviewTest, AttachAndDetachOnOddPaths)
{
    const QString folder = file(QStringLiteral("carpeta con año ?#%"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The characters ?, # and % have a meaning in URIs, and "%20" would turn into a space if the
    // name were decoded. The file must be created, attached and compacted under its literal name.
    const QString path = folder + QStringLiteral("/Empresa ñ ?#%20.MDB");
    {
        // The block ends this connection before the file is attached to db.
        auto other = Database::open(path, OpenMode::Create);
        other->createTable({"Clientes", {text("Codigo", 6)}, {{"PrimaryKey", {"Codigo"}, true, true}}});
        other->execute("INSERT INTO Clientes VALUES (?)", {"000001"});
    }
    db->attach(path, "otra");
    EXPECT_EQ(db->scalar("SELECT count(*) FROM otra.Clientes").toInt(), 1);
    {
        Query q(db, "SELECT Codigo FROM otra.Clientes");
        ASSERT_TRUE(q.next());
        try {
            // An open query on the attached file holds it, so detaching is refused with ErrLocked.
            // The query must still be readable after the refusal; once the block has ended it, the
            // same detach succeeds.
            db->detach("otra");
            ADD_FAILURE() << "detached under an open query";
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrLocked) << e.text().toStdString();
        }
        EXPECT_EQ(q.value(0).toString(), "000001");
    }
    db->detach("otra");
    EXPECT_NE(errorOf([&] { db->scalar("SELECT count(*) FROM otra.Clientes"); }), 0);
    // Encoding the % of the name a second time would give %2520; a file of that name would mean
    // that a new database had been made beside the real one.
    EXPECT_FALSE(QFileInfo::exists(folder + "/Empresa ñ ?#%2520.MDB"));
    // Compacting a file on such a path.
    compactFile(path, folder + QStringLiteral("/trabajo ?#%.tmp"));
    EXPECT_EQ(Database::open(path)->scalar("SELECT count(*) FROM Clientes").toInt(), 1);
    // The second path is a working file for the compacting and must be gone when it has finished.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/trabajo ?#%.tmp")));
}

TEST_F(ReviewTest, CompactingAFileSomeoneHasOpenIsRefused)
{
    db->createTable({"T", {long_("N")}, {{"PrimaryKey", {"N"}, true, true}}});
    db->execute("INSERT INTO T VALUES (1)");
    const QString path = db->path();
    // db stays open, idle, as another workstation's connection would.
    EXPECT_EQ(errorOf([&] { compactFile(path, file("work.tmp")); }), ErrLocked);
    // The refusal comes without leaving a working file behind, and the open connection can still
    // write: the second row is inserted after it.
    EXPECT_FALSE(QFileInfo::exists(file("work.tmp")));
    db->execute("INSERT INTO T VALUES (2)");
    db->close();
    auto again = Database::open(path);
    EXPECT_EQ(again->scalar("SELECT count(*) FROM T").toInt(), 2);
    // This connection must be closed too, or the compacting below would be refused like the first
    // one.
    again->close();
    compactFile(path, file("work.tmp"));
    EXPECT_EQ(Database::open(path)->scalar("SELECT count(*) FROM T").toInt(), 2);
}

// Every seek on a two-field index, one field descending, both nullable, against the order worked out here.
TEST_F(ReviewTest, SeeksOnAMixedIndexAgreeWithTheIndexOrder)
{
    db->createTable({"R", {counter("Id"), text("A", 2), long_("B")},
                     {{"PrimaryKey", {"Id"}, true, true}, {"AB", {"A", "-B"}, false, false}}});
    // Four values by four, copied five times, give 80 rows, with every pair present five times.
    // The nulls and the capital "B" bring null order and case into the comparison.
    const QVariant as[] = {QVariant(), "a", "B", "c"};
    const QVariant bs[] = {QVariant(), 1, 2, 3};
    struct R {
        int id;
        QVariant a, b;
    };
    std::vector<R> rows;
    {
        Transaction tx(*db);
        for (int copy = 0; copy < 5; ++copy)
            for (const auto &a : as)
                for (const auto &b : bs) {
                    db->execute("INSERT INTO R (A, B) VALUES (?, ?)", {a, b});
                    // The Id given by the database is kept beside the values, so the expected
                    // order can be compared by Id alone.
                    rows.push_back({int(db->lastInsertId()), a, b});
                }
        tx.commit();
    }
    const auto cmpA = [](const QVariant &x, const QVariant &y) {
        // Nulls come first and equal each other: a null x against "a" gives 0 - 1 = -1.
        if (x.isNull() || y.isNull())
            return int(!x.isNull()) - int(!y.isNull());
        return x.toString().compare(y.toString(), Qt::CaseInsensitive);
    };
    const auto cmpB = [](const QVariant &x, const QVariant &y) {   // descending, nulls last
        if (x.isNull() || y.isNull())
            return int(x.isNull()) - int(y.isNull());
        // Operands are swapped for the descending order: 3 against 1 gives 1 - 3 = -2, so 3 comes
        // first.
        return y.toInt() - x.toInt();
    };
    // Compares a row with a key of one or two values, in index order.
    const auto cmpKey = [&](const R &r, const QVariantList &k) {
        const int c = cmpA(r.a, k.at(0));
        // A key of one value is decided by A alone, so all 20 rows with that A count as equal to
        // it.
        if (c || k.size() < 2)
            return c;
        return cmpB(r.b, k.at(1));
    };
    std::sort(rows.begin(), rows.end(), [&](const R &x, const R &y) {
        const int c = cmpKey(x, {y.a, y.b});
        // Equal pairs are ordered by Id, as in the index. std::sort doesn't keep the order of
        // equal elements, so the tie must be settled here.
        return c ? c < 0 : x.id < y.id;
    });
    auto rs = db->openTable("R");
    rs->setIndex("AB");
    std::vector<int> walked;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        walked.push_back(rs->value("Id").toInt());
    std::vector<int> expected;
    for (const auto &r : rows)
        expected.push_back(r.id);
    // The seeks below take their expected rows from this same order, so it is first checked
    // against a full walk, then backwards.
    EXPECT_EQ(walked, expected);
    walked.clear();
    for (rs->moveLast(); !rs->bof(); rs->movePrevious())
        walked.push_back(rs->value("Id").toInt());
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(walked, expected);

    // Besides stored values there are keys that fall between rows or outside them: "bb" lies
    // between B and c, "z" after everything, and 0 and 4 beyond either end of B. "A" must act like
    // "a". That makes 49 keys, each tried with five operators.
    const QVariant keyAs[] = {QVariant(), "a", "A", "b", "bb", "c", "z"};
    const QVariant keyBs[] = {QVariant(), 0, 1, 2, 3, 4};
    std::vector<QVariantList> keys;
    for (const auto &a : keyAs) {
        keys.push_back({a});
        for (const auto &b : keyBs)
            keys.push_back({a, b});
    }
    const char *ops[] = {"=", ">=", ">", "<=", "<"};
    for (const auto &k : keys)
        for (const char *op : ops) {
            // 0 stands for no match; it can't be confused with a row, as the counter starts at 1.
            int want = 0;
            const std::string o(op);
            if (o == "=" || o == ">=" || o == ">") {
                // The first row that fits, from the front: "=" with {"a"} gives Id 8, the first
                // copy of (a, 3).
                for (const auto &r : rows) {
                    const int c = cmpKey(r, k);
                    if ((o == "=" && c == 0) || (o == ">=" && c >= 0) || (o == ">" && c > 0)) {
                        want = r.id;
                        break;
                    }
                }
            } else {
                // The last row that fits, from the back: "<=" with {"a"} gives Id 69, the fifth
                // copy of (a, NULL), because nulls end the descending B.
                for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
                    const int c = cmpKey(*it, k);
                    if ((o == "<=" && c <= 0) || (o == "<" && c < 0)) {
                        want = it->id;
                        break;
                    }
                }
            }
            const std::string label = o + " " + QVariant(k).toStringList().join("|").toStdString();
            const bool hit = rs->seek(op, k);
            EXPECT_EQ(hit, want != 0) << label;
            if (hit && want) {
                EXPECT_EQ(rs->value("Id").toInt(), want) << label;
            }
        }
}

TEST_F(ReviewTest, DefinitionsReadInARolledBackTransactionDoNotStay)
{
    db->createTable({"T", {long_("N")}, {{"PrimaryKey", {"N"}, true, true}}});
    db->begin();
    db->addField("T", text("A", 5));
    // This reads the definitions while A exists, so anything remembered from here must be dropped
    // with the rollback.
    EXPECT_TRUE(db->hasField("T", "A"));
    db->rollback();
    // The schema's version number is the rolled-back one's again.
    db->execute("ALTER TABLE T ADD COLUMN B INTEGER");
    // A plain statement made this change, not addField. Definitions matched by version number
    // alone could be taken for current and still show A instead of B.
    EXPECT_FALSE(db->hasField("T", "A"));
    EXPECT_TRUE(db->hasField("T", "B"));
    auto rs = db->openTable("T");
    // Writing through a recordset shows that B is usable there as well, not just listed.
    rs->addNew();
    rs->setValue("N", 1);
    rs->setValue("B", 2);
    rs->update();
    rs->moveFirst();
    EXPECT_EQ(rs->value("B").toInt(), 2);
}

// A date given as Jet's day number keeps its time of day on the day clocks change.
TEST_F(ReviewTest, DayNumbersKeepTheirTimeOnADaylightSavingDay)
{
    // The result is null if TZ wasn't set at all, which differs from set but empty; this decides
    // below between removing the variable and restoring it.
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Europe/Madrid");
    // Makes the C library read the changed variable; it is called again after the old value is
    // back.
    tzset();
    db->createTable({"F", {counter("Id"), dateTime("Fecha")}, {{"PrimaryKey", {"Id"}, true, true}}});
    auto rs = db->openTable("F");
    rs->addNew();
    // The day number is 45382, so noon is 45382.5. In Madrid the clocks go from 2:00 to 3:00 that
    // night, and counting twelve elapsed hours from midnight would give 13:00.
    const double day = double(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 31)));
    rs->setValue("Fecha", day + 0.5);   // noon
    rs->update();
    rs->moveFirst();
    // Read while the Madrid zone is still in force, since the conversion to a date is what is
    // being tested.
    const QDateTime got = rs->value("Fecha").toDateTime();
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
    EXPECT_EQ(got, QDateTime(QDate(2024, 3, 31), QTime(12, 0)));
}
