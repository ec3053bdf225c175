// Opening a company with no widgets at all: a GUI application without widgets (the busy pointer
// needs one), the shell's logic, the shared test
// company; the password and the IBAN country answered through the scripted boxes.
#include "support/empresa_prueba.h"

#include "platform/db/database.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "shell/apertura.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace servicios;

namespace {

class AperturaSinVentanas : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        mensajes_prueba::activa();
        mensajes_prueba::limpia();
        escribe_datos(QStringLiteral("01.MDB"));
        // The fixture's own opening is undone: the opening under test starts from no company.
        bd.reset();
        db::closeShared();
        G.FicheroEmpresa.clear();
        G.MonedaPrincipal = 0;
    }
    void TearDown() override
    {
        mensajes_prueba::limpia();
        EmpresaPrueba::TearDown();
    }

    // The company record of a company file of the folder.
    void escribe_datos(const QString &fichero, const QString &clave = {})
    {
        auto d = db::Database::open(carpeta.filePath(fichero));
        inserta(*d, QStringLiteral("Datos Empresa"),
                {{"Codigo", 1}, {"Nombre", QStringLiteral("Taller Uno")}, {"Razon Social", QStringLiteral("Taller Uno S.L.")},
                 {"NIF", QStringLiteral("B12345678")}, {"Decimales Euros", 2}, {"Decimales Cantidades", 3},
                 {"Decimales Descuento", 1}, {"Moneda Principal", 2}, {"Dual", true}, {"Cliente Tickets", 7},
                 {"Caja Recibos", 4}, {"Estado", QStringLiteral("Pendiente")}});
        d->close();
        if (!clave.isEmpty())
            shell::establece_contraseña_empresa(carpeta.filePath(fichero), clave);
    }
};

TEST_F(AperturaSinVentanas, OpensTheCompanyIntoTheGlobalStateAndReturnsTheCaption)
{
    const std::optional<QString> titulo = shell::entra_en_empresa(QStringLiteral("01.mdb"), QStringLiteral("1"),
                                                                  QStringLiteral("Taller Uno"), QStringLiteral("Selección de Empresa"));
    ASSERT_TRUE(titulo.has_value());
    EXPECT_EQ(*titulo, QStringLiteral("Tarvelis Vantoresca. Empresa: 1 - Taller Uno"));
    EXPECT_TRUE(mensajes_prueba::registro().isEmpty());   // no password: nothing asked
    EXPECT_EQ(G.FicheroEmpresa, QStringLiteral("01.MDB"));
    EXPECT_EQ(QFileInfo(db::sharedFile()), QFileInfo(carpeta.filePath(QStringLiteral("01.MDB"))));
    EXPECT_EQ(G.RazonSocialEmpresa, QStringLiteral("Taller Uno S.L."));
    EXPECT_EQ(G.NIFEmpresa, QStringLiteral("B12345678"));
    EXPECT_EQ(G.MonedaPrincipal, 2);
    EXPECT_TRUE(G.MonedaDual);
    EXPECT_EQ(G.DecimalesCantidades, 3);
    EXPECT_EQ(G.DecimalesDescuento, 1);
    EXPECT_EQ(G.ClienteTickets, 7);
    EXPECT_EQ(G.CajaRecibos, 4);
    EXPECT_EQ(G.EstadoRecibos, QStringLiteral("Pendiente"));
    EXPECT_EQ(G.DecimalesTotal, 2);

    // The reload after the company data changed gives the caption with the company's code.
    db::shared()->execute(QStringLiteral("UPDATE \"Datos Empresa\" SET \"Nombre\" = ?, \"Decimales Cantidades\" = 2"),
                          {QStringLiteral("Taller Nuevo")});
    EXPECT_EQ(shell::relee_datos_empresa(), QStringLiteral("Tarvelis Vantoresca. Empresa: 1 - Taller Nuevo"));
    EXPECT_EQ(G.DecimalesCantidades, 2);
}

TEST_F(AperturaSinVentanas, AWrongPasswordKeepsTheOpenCompany)
{
    crea_empresa(QStringLiteral("02.MDB"));
    escribe_datos(QStringLiteral("02.MDB"), QStringLiteral("Clave2"));
    ASSERT_TRUE(shell::entra_en_empresa(QStringLiteral("01.MDB"), QStringLiteral("1"), QStringLiteral("Taller Uno"),
                                        QStringLiteral("Selección de Empresa")));

    mensajes_prueba::responde_contraseña(QStringLiteral("otra"));
    EXPECT_FALSE(shell::entra_en_empresa(QStringLiteral("02.MDB"), QStringLiteral("2"), QStringLiteral("Taller Dos"),
                                         QStringLiteral("Selección de Empresa")));
    EXPECT_EQ(mensajes_prueba::ultima().texto, QStringLiteral("Contraseña de empresa incorrecta."));
    EXPECT_EQ(mensajes_prueba::ultima().titulo, QStringLiteral("Selección de Empresa"));
    EXPECT_EQ(G.FicheroEmpresa, QStringLiteral("01.MDB"));
    EXPECT_EQ(QFileInfo(db::sharedFile()), QFileInfo(carpeta.filePath(QStringLiteral("01.MDB"))));

    mensajes_prueba::responde_contraseña(QStringLiteral("Clave2"));
    EXPECT_EQ(shell::entra_en_empresa(QStringLiteral("02.MDB"), QStringLiteral("2"), QStringLiteral("Taller Dos"),
                                      QStringLiteral("Selección de Empresa")),
              QStringLiteral("Tarvelis Vantoresca. Empresa: 2 - Taller Dos"));
    EXPECT_EQ(G.FicheroEmpresa, QStringLiteral("02.MDB"));
}

} // namespace

int main(int argc, char **argv)
{
    // Settings never touch the user's own store.
    QTemporaryDir ajustes;
    qputenv("VANTORESCA_SETTINGS_DIR", ajustes.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
