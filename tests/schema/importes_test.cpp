// The company's amount fields read from the file: each an exact amount, whatever reads it, and
// never a single by itself.
#include "platform/db/amount_value.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "schema/schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Importes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = db::Database::open(dir.filePath("01.MDB"), db::OpenMode::Create);
        schema::crea_estructura_empresa(*base);
        base->execute("INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", \"Importe\", \"Moneda\") VALUES (1, ?, 2)",
                      {150000.01});
        base->execute("INSERT INTO \"Articulos\" (\"Referencia\", \"PVP 3\", \"Stock\") VALUES ('A', ?, 2.5)", {131072.01});
    }

    QTemporaryDir dir;
    std::shared_ptr<db::Database> base;
};

} // namespace

// A cursor's single read of an amount is refused; its exact read, and every other column, read.
TEST_F(Importes, ACursorReadsAnAmountWholeAndRefusesItsSingle)
{
    db::Cursor c(*base, "SELECT \"Importe\", \"Moneda\" FROM \"Recibos de Clientes\"");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.importe(0).doble(), 150000.01);
    EXPECT_THROW(c.single(0), db::Error);
    EXPECT_EQ(c.single(1), 2.0f);
    db::Cursor a(*base, QStringLiteral("SELECT %1, \"Stock\" FROM \"Articulos\"").arg(db::quoted("PVP 3")));
    ASSERT_TRUE(a.next());
    EXPECT_THROW(a.single(0), db::Error);
    EXPECT_EQ(a.single(1), 2.5f);
}

// Through a value (a table recordset, a snapshot, a query, a cursor's value, a scalar) an amount
// is an Importe: exact as a double, 0 as a float.
TEST_F(Importes, EveryValueOfAnAmountIsExactAndNoSingle)
{
    const QString sql = QStringLiteral("SELECT \"Importe\", \"Moneda\" FROM \"Recibos de Clientes\"");
    auto rs = base->openTable("Recibos de Clientes");
    auto snap = base->openSnapshot(sql);
    db::Query q(base, sql);
    ASSERT_TRUE(q.next());
    db::Cursor c(*base, sql);
    ASSERT_TRUE(c.next());
    const QVariant valores[] = {rs->value("Importe"), snap->value("Importe"), q.value(0), c.value(0),
                                base->scalar(sql)};
    for (const QVariant &v : valores) {
        EXPECT_TRUE(db::isAmount(v));
        EXPECT_EQ(v.toDouble(), 150000.01);
        EXPECT_EQ(v.toFloat(), 0.0f);
        EXPECT_EQ(v.toString(), "150000.01");
    }
    EXPECT_FALSE(db::isAmount(rs->value("Moneda")));
    EXPECT_FALSE(db::isAmount(base->scalar("SELECT sum(\"Importe\") FROM \"Recibos de Clientes\"")));
    // Written back as it was read.
    rs->edit();
    rs->setValue("Importe", rs->value("Importe"));
    rs->update();
    EXPECT_EQ(base->scalar("SELECT \"Importe\" FROM \"Recibos de Clientes\"").toDouble(), 150000.01);
    db::Cursor u(*base, "UPDATE \"Recibos de Clientes\" SET \"Importe\" = ?", {rs->value("Importe")});
    u.run();
    EXPECT_EQ(base->scalar("SELECT typeof(\"Importe\") || ' ' || \"Importe\" FROM \"Recibos de Clientes\"").toString(),
              "real 150000.01");
}
