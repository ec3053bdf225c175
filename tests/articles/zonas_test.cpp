// The customers list of a zone.
#include "articles/zonas.h"

#include "empresa_articulos.h"

using namespace servicios;
using namespace articulos;

using Zonas = EmpresaArticulos;

// Checks which customers clientes_zona returns for a zone code, in what order and how their fields
// read as text, and which texts codigo_zona accepts as a code. The customers go in as 20, 3 and 4,
// so neither the order of insertion nor text order, which puts "20" before "3", would pass.
TEST_F(Zonas, CustomersOfTheZoneInCodeOrder)
{
    inserta(QStringLiteral("Clientes"), {{"Codigo", 20}, {"Razon Social", QStringLiteral("Beta")}, {"Zona", 1},
                                         {"Codigo Postal", 8001}, {"Poblacion", QStringLiteral("Barcelona")}});
    inserta(QStringLiteral("Clientes"), {{"Codigo", 3}, {"Razon Social", QStringLiteral("Alfa")}, {"Zona", 1},
                                         {"Telefono 1", QStringLiteral("900 100 200")}});
    inserta(QStringLiteral("Clientes"), {{"Codigo", 4}, {"Razon Social", QStringLiteral("Gamma")}, {"Zona", 2}});
    const auto c = clientes_zona(bd, 1);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].codigo, QStringLiteral("3"));
    EXPECT_EQ(c[0].telefono, QStringLiteral("900 100 200"));
    EXPECT_EQ(c[1].razon_social, QStringLiteral("Beta"));
    EXPECT_EQ(c[1].codigo_postal, QStringLiteral("8001"));   // a leading zero is not shown
    // A zone without customers gives an empty list, not an error.
    EXPECT_TRUE(clientes_zona(bd, 9).empty());
}

TEST(CodigoZona, OnlyDigitsMakeACode)
{
    EXPECT_EQ(codigo_zona(QStringLiteral("07")), 7);
    EXPECT_EQ(codigo_zona(QStringLiteral("0")), 0);
    EXPECT_FALSE(codigo_zona(QString()));
    // The text is refused whole: its leading 1 is not taken as the code.
    EXPECT_FALSE(codigo_zona(QStringLiteral("1 OR 1=1")));
    EXPECT_FALSE(codigo_zona(QStringLiteral("-1")));
}
