// Due dates moved to the party's payment days.
#include "platform/db/database.h"
#include "services/formatos.h"
#include "services/mensajes.h"
#include "services/vencimientos.h"

#include <gtest/gtest.h>

using namespace servicios;

TEST(CalculaVencimiento, PaymentDaysTable)
{
    // A due date, the two payment days, where 0 means none, and the expected date.
    struct Case { const char *vencimiento; int dia1, dia2; const char *resultado; };
    // A date on or before a payment day moves to it in the same month; one past both days goes to
    // the next month, so 20-03 with day 15 gives 15-04. The first day is tried first: 28-03 gives
    // 05-04 with 5 and 25, but 25-04 with 25 and 5. A day the month lacks becomes the 28th, even
    // in a leap February.
    const Case cases[] = {
        {"10-03-2015", 15, 0, "15-03-2015"},
        {"15-03-2015", 15, 25, "15-03-2015"},
        {"20-03-2015", 15, 0, "15-04-2015"},
        {"20-03-2015", 5, 25, "25-03-2015"},
        {"28-03-2015", 5, 25, "05-04-2015"},
        {"20-12-2015", 15, 0, "15-01-2016"},
        {"28-12-2015", 5, 25, "05-01-2016"},
        {"20-03-2015", 0, 10, "10-04-2015"},
        {"05-03-2015", 0, 10, "10-03-2015"},
        {"10-02-2015", 30, 0, "28-02-2015"},
        {"10-02-2016", 30, 0, "28-02-2016"},
        {"10-02-2016", 29, 0, "29-02-2016"},
        {"31-01-2015", 30, 0, "28-02-2015"},
        {"10-04-2015", 31, 0, "28-04-2015"},
        {"10-03-2015", 25, 5, "25-03-2015"},
        {"28-03-2015", 25, 5, "25-04-2015"},
        {"20-03-2015", 0, 0, "01-03-2015"},
        {"10-03-2015", 40, 0, "28-03-2015"},   // above 31: the 28th
    };
    for (const auto &c : cases) {
        const QDate r = calcula_vencimiento(a_fecha(QString::fromUtf8(c.vencimiento)), c.dia1, c.dia2);
        // The three inputs are printed because all rows share this line.
        EXPECT_EQ(formatea(r).toStdString(), c.resultado) << c.vencimiento << " " << c.dia1 << " " << c.dia2;
    }
}

TEST(CalculaVencimiento, ADueDatePastTheYear9999IsThrown)
{
    mensajes_prueba::limpia();
    try {
        // The 20th is past day 15, so the date would fall in January 10000.
        calcula_vencimiento(QDate(9999, 12, 20), 15, 0);
        ADD_FAILURE() << "no error";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrTypeMismatch);
        EXPECT_EQ(e.text(), QStringLiteral("No coinciden los tipos"));
    }
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    // The 10th still reaches day 15 in the same month.
    EXPECT_EQ(calcula_vencimiento(QDate(9999, 12, 10), 15, 0), QDate(9999, 12, 15));
    mensajes_prueba::limpia();
}
