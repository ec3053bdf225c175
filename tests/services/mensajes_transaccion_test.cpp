// No message or input box is shown while the program's database holds a transaction open.
#include "platform/db/records.h"
#include "platform/db/transaction.h"
#include "services/mensajes.h"
#include "services/rechazo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace servicios;

// Both kinds of box must fail with std::logic_error inside db::inTransaction and work again once
// it has ended, so the test first forces each failure and then shows a box normally.
TEST(MensajesYTransacciones, ABoxInsideATransactionFailsTheTest)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    db::setSharedFile(carpeta.filePath(QStringLiteral("01.MDB")));
    {
        // The creating handle lives only in this block, so it is released before db::shared() is
        // called for the same file.
        auto d = db::Database::open(db::sharedFile(), db::OpenMode::Create);
        d->createTable({"T", {db::long_("N")}, {{"PrimaryKey", {"N"}, true, true}}});
    }
    auto bd = db::shared();
    mensajes_prueba::limpia();

    // The insert comes before the box on purpose: the exception leaves inTransaction with one row
    // written, and the count of 0 further down proves that this row was undone.
    EXPECT_THROW(db::inTransaction(*bd, [&] {
                     db::insertRecord(*bd, "T", {{"N", 1}});
                     mensaje(QStringLiteral("¿Seguro?"), Icono::Pregunta, Botones::SiNo);
                 }),
                 std::logic_error);
    // Nothing is written here; being inside the transaction is enough for the input box to be
    // refused.
    EXPECT_THROW(db::inTransaction(*bd, [&] { pide_texto(QString(), QStringLiteral("Código")); }), std::logic_error);
    // The work was rolled back, nothing was shown.
    EXPECT_EQ(bd->scalar("SELECT count(*) FROM T").toInt(), 0);
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());

    // Once the transaction is over, the box is shown.
    db::inTransaction(*bd, [&] { db::insertRecord(*bd, "T", {{"N", 1}}); });
    // No answer was queued, and the plain message returns Aceptar.
    EXPECT_EQ(mensaje(QStringLiteral("Proceso terminado con éxito.")), Aceptar);
    EXPECT_EQ(mensajes_prueba::registro().size(), 1);
    mensajes_prueba::limpia();
    // The local reference goes before the shared one is closed, and both before carpeta removes
    // its folder at the end of the test.
    bd.reset();
    db::closeShared();
}

TEST(Rechazos, TheWindowShowsARefusalWithItsIconAndNothingWithoutOne)
{
    mensajes_prueba::limpia();
    // A default Rechazo counts as no refusal, so the function returns false and logs no box.
    EXPECT_FALSE(muestra_rechazo(Rechazo{}, QStringLiteral("Clientes")));
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());
    EXPECT_TRUE(muestra_rechazo(rechaza(QStringLiteral("La serie 15 está completa."), Icono::Exclamacion),
                                QStringLiteral("Clientes")));
    ASSERT_EQ(mensajes_prueba::registro().size(), 1);
    const auto caja = mensajes_prueba::ultima();
    EXPECT_EQ(caja.texto, "La serie 15 está completa.");
    EXPECT_EQ(caja.icono, Icono::Exclamacion);
    EXPECT_EQ(caja.botones, Botones::Aceptar);
    EXPECT_EQ(caja.titulo, "Clientes");
    EXPECT_EQ(rechaza(QStringLiteral("No.")).icono, Icono::Informacion);   // the default icon
    mensajes_prueba::limpia();
}
