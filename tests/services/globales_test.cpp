// Start values of the global state.
#include "services/globales.h"

#include <gtest/gtest.h>

using namespace servicios;

TEST(Globales, StartValues)
{
    // Five fields are moved to other values first, so the checks below prove that
    // restablece_globales() rewrites them. TiposIVA must end at exactly five entries, so the one
    // pushed here may not survive. The other fields are only read after the call.
    G.RelacionMonedas = 1.0f;
    G.DecimalesPesetas = 3;
    G.FicheroEmpresa = QStringLiteral("01.MDB");
    G.TiposIVA.push_back(7.0f);
    G.PrimeraActivacion = false;
    restablece_globales();

    EXPECT_FLOAT_EQ(G.RelacionMonedas, 166.386f);
    EXPECT_EQ(G.DecimalesTotal, 2);
    EXPECT_EQ(G.DecimalesPesetas, 0);
    EXPECT_EQ(G.DecimalesEuros, 2);
    EXPECT_EQ(G.DecimalesCantidades, 2);
    EXPECT_EQ(G.DecimalesDescuento, 2);
    EXPECT_TRUE(G.MonedaDual);
    EXPECT_TRUE(G.PrimeraActivacion);
    EXPECT_FALSE(G.TicketsAbiertos);
    EXPECT_TRUE(G.FicheroEmpresa.isEmpty());   // no company open
    EXPECT_EQ(G.TiposIVA.size(), 5u);
    EXPECT_EQ(G.ImportesRE.size(), 5u);
    EXPECT_EQ(TituloAplicacion.toStdString(), "Tarvelis Vantoresca");
}
