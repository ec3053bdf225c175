// The sales documents' logic: conversion targets by type, what a customer brings into a header
// (shipping address with its fallbacks, terms), and the credit-risk warning at its limit.
#include "sales/ventas.h"

#include "services/globales.h"
#include "support/empresa_prueba.h"

using namespace servicios;
using namespace ventas;

namespace {

TEST(DestinosConversion, EachTypeOffersItsTargetsAndTheNotesWithSeriesB)
{
    EXPECT_EQ(destinos_conversion(Presupuestos, false).size(), 4);
    EXPECT_EQ(destinos_conversion(Presupuestos, true).last(), "Notas de Venta");
    EXPECT_EQ(destinos_conversion(ProForma, false).first(), Pedidos);
    EXPECT_EQ(destinos_conversion(Pedidos, false), (QStringList{Albaranes, "Facturas de Venta"}));
    EXPECT_EQ(destinos_conversion(Albaranes, true), (QStringList{"Facturas de Venta", "Notas de Venta"}));
    EXPECT_TRUE(destinos_conversion("Otra cosa", true).isEmpty());
}

TEST(AvisoRiesgo, ABalanceEqualToTheLimitGivesNoWarningOneCentAboveDoes)
{
    G.MonedaPrincipal = 2;
    EXPECT_TRUE(aviso_riesgo(100, 100).isEmpty());
    EXPECT_EQ(aviso_riesgo(100.01f, 100),
              "Riesgo máximo superado.\nRiesgo máximo del cliente: 100,00\nSaldo actual del cliente: 100,01");
    EXPECT_FALSE(aviso_riesgo(0.5f, 0).isEmpty());
}

class DatosDeCliente : public EmpresaPrueba {};

TEST_F(DatosDeCliente, TheShippingAddressFallsBackBoxByBoxAndTheTermsTakeTheirDefaults)
{
    cliente(25, "Uno", {{"Domicilio", "Principal 1"}, {"Poblacion", "Alzira"}, {"Poblacion Envio", "Xativa"},
                        {"Codigo Postal", 46600}, {"Tarifa", 0}, {"Impuestos", ""}, {"Tabla Descuento", 0}, {"Portes", "P"}});
    const auto d = datos_cliente(*bd, 25);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->domicilio, "Principal 1");
    EXPECT_EQ(d->poblacion, "Xativa");
    EXPECT_EQ(d->codigo_postal, "46600");
    EXPECT_EQ(d->terminos.tarifa, 1);
    EXPECT_EQ(d->terminos.impuestos, "I");
    EXPECT_EQ(d->terminos.tabla_descuento, 0);
    EXPECT_EQ(d->portes, "P");
    cliente(26, "", {});
    EXPECT_FALSE(datos_cliente(*bd, 26));   // no company name counts as no customer
    EXPECT_FALSE(datos_cliente(*bd, 99));
}

} // namespace
