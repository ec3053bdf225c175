// Table recordsets: seek, browsing in index order, bookmarks and changes.
#include "db_test_support.h"

using namespace db;

namespace {

// Moves the caller's recordset and leaves it at eof. The bookmarks are compared with rowids read
// by SQL, so these tests rely on a bookmark being the row's rowid.
std::vector<qint64> walkForward(TableRecordset &rs)
{
    std::vector<qint64> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.push_back(rs.bookmark());
    return out;
}

// The result comes out last row first, so a caller must reverse it before comparing it with a
// forward order. The recordset is left at bof.
std::vector<qint64> walkBackward(TableRecordset &rs)
{
    std::vector<qint64> out;
    for (rs.moveLast(); !rs.bof(); rs.movePrevious())
        out.push_back(rs.bookmark());
    return out;
}

// Gives the reference order straight from SQL, without a recordset. Only the first column is read,
// so the query must select the rowid there. The Database must already be owned by a shared_ptr, or
// shared_from_this() throws.
std::vector<qint64> rowids(Database &d, const QString &sql)
{
    std::vector<qint64> out;
    Query q(d.shared_from_this(), sql);
    while (q.next())
        out.push_back(q.value(0).toLongLong());
    return out;
}

} // namespace

// The B group is spelled "b" in one row and "B" in the other, so a search that compared case would
// find only half of it. Rows go in out of index order: (b,2) is inserted before (A,3), so
// insertion order cannot pass for index order.
class SeekTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable({"Lineas",
                         {text("Serie", 10), long_("Numero"), text("Nombre", 20)},
                         {{"PrimaryKey", {"Serie", "Numero"}, true, true}}});
        const char *rows[][3] = {{"A", "1", "uno"}, {"b", "2", "dos"}, {"A", "3", "tres"},
                                 {"B", "4", "cuatro"}, {"C", "1", "c1"}};
        for (auto &r : rows)
            db->execute("INSERT INTO Lineas (Serie, Numero, Nombre) VALUES (?, ?, ?)",
                        {QString(r[0]), QString(r[1]).toInt(), QString(r[2])});
    }
};

TEST_F(SeekTest, EveryOperatorHitAndMissOnACompositeIndex)
{
    // Index order: (A,1) uno, (A,3) tres, (b,2) dos, (B,4) cuatro, (C,1) c1; texts compare without case.
    struct Case {
        const char *op;
        QVariantList key;
        const char *found;   // nullptr: NoMatch
    };
    // A short key stands for its whole group. With {"b"}, "<=" ends on the group's last row, (B,4)
    // cuatro, while "<" stops before its first, (b,2), and so gives (A,3) tres.
    const Case cases[] = {
        {"=", {"A", 3}, "tres"},
        {"=", {"a", 3}, "tres"},
        {"=", {"A", "3"}, "tres"},     // a number given as text
        {"=", {"A", 2}, nullptr},
        {"=", {"B"}, "dos"},           // fewer values than index fields: first of the group
        {"=", {"b", 4}, "cuatro"},
        {"=", {"D"}, nullptr},
        {">=", {"A", 2}, "tres"},
        {">=", {"A", 3}, "tres"},
        {">=", {"c"}, "c1"},
        {">=", {"C", 2}, nullptr},
        {">", {"A", 3}, "dos"},
        {">", {"a"}, "dos"},           // after the whole group
        {">", {"C", 1}, nullptr},
        {"<=", {"B", 3}, "dos"},
        {"<=", {"b"}, "cuatro"},       // last of the group
        {"<=", {"A", 0}, nullptr},
        {"<", {"B", 2}, "tres"},
        {"<", {"b"}, "tres"},
        {"<", {"A", 1}, nullptr},
        {"<", {"Z"}, "c1"},
    };
    // One recordset serves all the cases, so a seek must not depend on where the previous one left
    // it, even after a miss.
    auto rs = db->openTable("Lineas");
    EXPECT_EQ(rs->index(), "PrimaryKey");
    for (const auto &c : cases) {
        const QString label = QString("%1 %2").arg(c.op, QVariant(c.key).toStringList().join(","));
        const bool hit = rs->seek(c.op, c.key);
        EXPECT_EQ(hit, c.found != nullptr) << label.toStdString();
        EXPECT_EQ(rs->noMatch(), c.found == nullptr) << label.toStdString();
        // A miss leaves no current record: reading a field must fail rather than return the row of
        // an earlier hit.
        if (c.found)
            EXPECT_EQ(rs->value("Nombre").toString(), c.found) << label.toStdString();
        else
            EXPECT_EQ(errorOf([&] { rs->value("Nombre"); }), ErrNoCurrentRecord) << label.toStdString();
    }
}

TEST_F(SeekTest, BrowsingGoesOnFromTheRowFound)
{
    auto rs = db->openTable("Lineas");
    ASSERT_TRUE(rs->seek("=", {"B"}));
    rs->moveNext();
    EXPECT_EQ(rs->value("Nombre").toString(), "cuatro");
    rs->moveNext();
    EXPECT_EQ(rs->value("Nombre").toString(), "c1");
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    // There is no (A,9), so the seek lands on (A,3) tres, and one step back is (A,1) uno.
    ASSERT_TRUE(rs->seek("<=", {"A", 9}));
    rs->movePrevious();
    // Fields also answer by position, counted from zero: Serie is 0, Numero 1, Nombre 2.
    EXPECT_EQ(rs->value(2).toString(), "uno");
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    // Three values for an index of two fields is an error, not a miss.
    EXPECT_EQ(errorOf([&] { rs->seek("=", {"A", 1, 2}); }), ErrInvalidOperation);
    // Keys compare without case, so a key differing only in case is a duplicate.
    EXPECT_EQ(errorOf([&] { db->execute("INSERT INTO Lineas (Serie, Numero) VALUES (?, ?)", {"a", 1}); }),
              ErrDuplicateKey);
    // Text is accepted for a number only if it converts: "3" finds a row in the operator test, "x"
    // is a type error.
    EXPECT_EQ(errorOf([&] { rs->seek("=", {"A", "x"}); }), ErrTypeMismatch);
}

TEST_F(DbTest, BrowsingAcrossPageBoundariesBothWays)
{
    // Three of the four indexes allow repeated keys: Grupo has only 7 values for 300 rows.
    // Browsing must neither skip nor repeat rows inside such a run.
    db->createTable({"Articulos",
                     {counter("Id"), integer("Grupo"), text("Nombre", 20)},
                     {{"PrimaryKey", {"Id"}, true, true}, {"Grupo", {"Grupo"}}, {"NombreDesc", {"-Nombre"}},
                      {"Nombre", {"Nombre", "Grupo"}}}});
    {
        Transaction tx(*db);
        for (int i = 0; i < 300; ++i) {
            // Every tenth name is null, so the keyset queries meet nulls in both directions.
            const QVariant name = i % 10 == 3 ? QVariant() : QVariant(QString("n%1").arg(i % 37, 2, 10, QChar('0')));
            // Names repeat every 37 rows and groups every 7, so i = 0 and i = 259 share both "n00"
            // and group 0, and only the rowid tells them apart.
            db->execute("INSERT INTO Articulos (Grupo, Nombre) VALUES (?, ?)", {i % 7, name});
        }
        tx.commit();
    }
    struct Case {
        const char *index;
        const char *order;
    };
    // Each order spells out what its index must give. Ties go by ascending rowid even where the
    // name descends. SQLite sorts nulls lowest, so they come first under Nombre and last under
    // NombreDesc.
    const Case cases[] = {
        {"PrimaryKey", "Id"},
        {"Grupo", "Grupo, rowid"},
        {"NombreDesc", "Nombre DESC, rowid"},
        {"Nombre", "Nombre, Grupo, rowid"},
    };
    auto rs = db->openTable("Articulos");
    for (const auto &c : cases) {
        rs->setIndex(QString(c.index));
        const auto expected = rowids(*db, QString("SELECT rowid FROM Articulos ORDER BY %1").arg(c.order));
        // Stops the test here on a short list, because expected[200] is read further down.
        ASSERT_EQ(expected.size(), 300u);
        EXPECT_EQ(walkForward(*rs), expected) << c.index;
        auto backward = walkBackward(*rs);
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, expected) << c.index;

        // Back and forth over a page boundary.
        rs->moveFirst();
        // Positions count from zero after moveFirst(): 70 steps reach expected[70], 10 back reach
        // expected[60], and 140 more reach expected[200]. Turning round midway must not lose or
        // repeat a row.
        for (int i = 0; i < 70; ++i)
            rs->moveNext();
        EXPECT_EQ(rs->bookmark(), expected[70]) << c.index;
        for (int i = 0; i < 10; ++i)
            rs->movePrevious();
        EXPECT_EQ(rs->bookmark(), expected[60]) << c.index;
        for (int i = 0; i < 140; ++i)
            rs->moveNext();
        EXPECT_EQ(rs->bookmark(), expected[200]) << c.index;
    }
    EXPECT_EQ(rs->recordCount(), 300);
}

TEST_F(DbTest, OpeningStandsOnTheFirstRecord)
{
    db->createTable({"Zonas", {text("Codigo", 5), text("Nombre", 20)}, {{"PrimaryKey", {"Codigo"}, true, true}}});
    auto rs = db->openTable("Zonas");
    // An empty table is at both ends at once, which is how a caller can tell it from a position
    // past the last row.
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(errorOf([&] { rs->value("Codigo"); }), ErrNoCurrentRecord);
    // "02" goes in first, so standing on "01" shows that opening follows the primary key and not
    // the order of insertion.
    db->execute("INSERT INTO Zonas VALUES (?, ?), (?, ?)", {"02", "Norte", "01", "Sur"});
    auto rs2 = db->openTable("Zonas");
    EXPECT_FALSE(rs2->eof());
    EXPECT_EQ(rs2->value("Codigo").toString(), "01");
    EXPECT_EQ(errorOf([&] { rs2->value("NoExiste"); }), ErrNoSuchItem);
    EXPECT_EQ(errorOf([&] { rs2->setIndex("NoExiste"); }), ErrNoSuchItem);
    EXPECT_EQ(errorOf([&] { db->openTable("NoExiste"); }), ErrNoSuchTable);
}

TEST_F(DbTest, AddEditDeleteAndBookmarks)
{
    db->createTable({"Clientes",
                     {counter("Id"), text("Codigo", 6), text("Razon Social", 40), currency("Saldo"),
                      boolean("Activo", true)},
                     {{"PrimaryKey", {"Codigo"}, true, true}}});
    auto rs = db->openTable("Clientes");
    // The codes are added out of key order, and 000030 comes last so that lastModified() must
    // point to it.
    for (const char *code : {"000020", "000010", "000030"}) {
        rs->addNew();
        EXPECT_TRUE(rs->editing());
        EXPECT_EQ(rs->value("Activo"), QVariant(true));   // the default shows in a new record
        rs->setValue("Codigo", code);
        rs->setValue("Razon Social", QString("Cliente %1").arg(code));
        rs->update();
    }
    const Bookmark added = rs->lastModified();
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_TRUE(rs->eof());   // the position stays where it was (the empty table's end)

    rs->setBookmark(added);
    EXPECT_EQ(rs->value("Codigo").toString(), "000030");
    EXPECT_TRUE(rs->value("Id").toInt() > 0);
    EXPECT_EQ(errorOf([&] { rs->setValue("Saldo", 1); }), ErrInvalidOperation);   // without edit()

    ASSERT_TRUE(rs->seek("=", {"000010"}));
    rs->edit();
    // A currency field keeps four decimals, so 12.345678 is read back as 12.3457.
    rs->setValue("Saldo", 12.345678);
    rs->setValue("Codigo", "000040");   // the key changes: the record moves in the order
    rs->update();
    EXPECT_DOUBLE_EQ(rs->value("Saldo").toDouble(), 12.3457);
    EXPECT_EQ(rs->value("Codigo").toString(), "000040");
    // The order is now 000020, 000030, 000040. The recordset followed its record to the new key,
    // so the previous one is 000030; from the old place of 000010 there would be none.
    rs->movePrevious();
    EXPECT_EQ(rs->value("Codigo").toString(), "000030");

    // A duplicate key is refused and the edit stays open.
    rs->edit();
    // 000020 belongs to another record, so the unique key refuses the update.
    rs->setValue("Codigo", "000020");
    EXPECT_EQ(errorOf([&] { rs->update(); }), ErrDuplicateKey);
    EXPECT_TRUE(rs->editing());
    rs->cancelUpdate();
    EXPECT_EQ(rs->value("Codigo").toString(), "000030");

    // Deleting stays on the deleted row until the next move.
    rs->deleteCurrent();
    EXPECT_EQ(errorOf([&] { rs->value("Codigo"); }), ErrNoCurrentRecord);
    // The deleted 000030 still marks the place, so the move goes on to 000040 instead of starting
    // again from the first record.
    rs->moveNext();
    EXPECT_EQ(rs->value("Codigo").toString(), "000040");
    EXPECT_EQ(rs->recordCount(), 2);
    // Asks the database itself, so the row is known to be gone from the table and not just from
    // the recordset.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Clientes WHERE Codigo = ?", {"000030"}).toInt(), 0);
}

TEST_F(DbTest, RowsChangedElsewhereAreReadAgain)
{
    db->createTable({"Articulos", {text("Referencia", 10), double_("Stock")}, {{"PrimaryKey", {"Referencia"}, true, true}}});
    // Stock equals the row's number, so R010 starts at 10 and must read 15 after the update made
    // outside the recordset.
    for (int i = 0; i < 100; ++i)
        db->execute("INSERT INTO Articulos VALUES (?, ?)", {QString("R%1").arg(i, 3, 10, QChar('0')), i});
    auto rs = db->openTable("Articulos");
    ASSERT_TRUE(rs->seek("=", {"R010"}));
    db->execute("UPDATE Articulos SET Stock = Stock + 5 WHERE Referencia = ?", {"R010"});
    EXPECT_EQ(rs->value("Stock").toDouble(), 15.0);
    // R011 is the very next row. If the recordset had already read it ahead, moveNext() must still
    // pass over it to R012.
    db->execute("DELETE FROM Articulos WHERE Referencia = ?", {"R011"});
    rs->moveNext();
    EXPECT_EQ(rs->value("Referencia").toString(), "R012");

    // A rolled-back change does not stay in the recordset's rows.
    db->begin();
    rs->edit();
    rs->setValue("Stock", 99);
    rs->update();
    // Inside the transaction the recordset sees its own change. After the rollback the same row,
    // without being sought again, must read R012's original 12.
    EXPECT_EQ(rs->value("Stock").toDouble(), 99.0);
    db->rollback();
    EXPECT_EQ(rs->value("Stock").toDouble(), 12.0);
}
