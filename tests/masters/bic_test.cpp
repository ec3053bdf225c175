// The bank directory window: add, browse, change and delete banks by their text entity code.
#include "maestros_fixture.h"
#include "masters/frmBic.h"

#include <QAction>
#include <QPointer>
#include <QTabWidget>

using namespace maestros;
using namespace servicios;

namespace {

class Bic : public Maestros {
protected:
    void SetUp() override
    {
        Maestros::SetUp();
        bd->execute(QStringLiteral("DELETE FROM \"BIC\""));
        banco("0049", "BSCHESMMXXX", "BANCO SANTANDER");
        banco("2100", "CAIXESBBXXX", "CAIXABANK");
    }
    void banco(const char *nrbe, const char *bic, const char *nombre)
    {
        bd->execute(QStringLiteral("INSERT INTO \"BIC\" (\"NRBE\", \"Bic\", \"Nombre\") VALUES (?, ?, ?)"),
                    {QString::fromUtf8(nrbe), QString::fromUtf8(bic), QString::fromUtf8(nombre)});
    }
    QVariant dato(const QString &campo, const QString &nrbe)
    {
        return bd->scalar(QStringLiteral("SELECT ") + db::quoted(campo) + QStringLiteral(" FROM \"BIC\" WHERE \"NRBE\" = ?"),
                          {nrbe});
    }
    int filas() { return bd->scalar(QStringLiteral("SELECT COUNT(*) FROM \"BIC\"")).toInt(); }
    // Types into box i of the open window and leaves it with Tab.
    void escribe(int i, const QString &t)
    {
        QLineEdit *c = caja(v, i);
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
        QTest::keyClick(c, Qt::Key_Tab);
    }
    QPointer<frmBic> v;
};

} // namespace

TEST_F(Bic, AddBrowseChangeAndDeleteBanks)
{
    v = abre<frmBic>();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Directorio de Bancos (BIC)"));
    EXPECT_EQ(v->boton(QStringLiteral("duplicar")), nullptr);
    // Opens on the highest code; browsing walks the codes in text order, leading zero kept.
    EXPECT_EQ(v->texto(0), QStringLiteral("2100"));
    ctrl(v->tabFichero(), Qt::Key_Left);
    EXPECT_EQ(v->texto(0), QStringLiteral("0049"));
    EXPECT_EQ(v->texto(1), QStringLiteral("BSCHESMMXXX"));
    EXPECT_EQ(v->texto(2), QStringLiteral("BANCO SANTANDER"));

    // A new bank: letters in the code are ignored, the BIC is required, the name may stay empty.
    ctrl(v->tabFichero(), Qt::Key_D);
    ASSERT_TRUE(v->Añadiendo);
    escribe(0, QStringLiteral("3a0x58"));
    EXPECT_EQ(v->texto(0), QStringLiteral("3058"));
    m::limpia();
    ctrl(v->bdCampo(2), Qt::Key_G);
    EXPECT_EQ(ultimo_texto(), QStringLiteral("BIC:. Campo a rellenar obligatorio."));
    EXPECT_EQ(filas(), 2);
    escribe(1, QStringLiteral("CCRIES2AXXX"));
    ctrl(v->bdCampo(2), Qt::Key_G);
    EXPECT_FALSE(v->Añadiendo);
    EXPECT_EQ(filas(), 3);
    EXPECT_EQ(dato(QStringLiteral("Bic"), QStringLiteral("3058")).toString(), QStringLiteral("CCRIES2AXXX"));
    EXPECT_EQ(v->texto(0), QStringLiteral("3058"));

    // A change of the shown bank's name.
    ctrl(v->tabFichero(), Qt::Key_Left);
    EXPECT_EQ(v->texto(0), QStringLiteral("2100"));
    escribe(2, QStringLiteral("CAIXABANK S.A."));
    EXPECT_TRUE(v->Modificando);
    ctrl(v->bdCampo(2), Qt::Key_G);
    EXPECT_FALSE(v->Modificando);
    EXPECT_EQ(dato(QStringLiteral("Nombre"), QStringLiteral("2100")).toString(), QStringLiteral("CAIXABANK S.A."));

    // Deleting it after the confirmation leaves the other rows.
    m::limpia();
    m::responde(Si);
    ctrl(v->tabFichero(), Qt::Key_M);
    EXPECT_EQ(filas(), 2);
    EXPECT_FALSE(dato(QStringLiteral("NRBE"), QStringLiteral("2100")).isValid());
    EXPECT_EQ(dato(QStringLiteral("NRBE"), QStringLiteral("0049")).toString(), QStringLiteral("0049"));
    v->close();
}
