// The sales documents' logic: conversion targets by type, what a customer brings into a header
// (shipping address with its fallbacks, terms, the agent's commission), and the credit-risk warning
// at its limit.
#include "documents/doc_terceros.h"
#include "sales/ventas.h"

#include "services/globales.h"
#include "support/empresa_prueba.h"

using namespace servicios;
using namespace ventas;

namespace {

// Lists are compared in order. The flag adds the notes as the last target, and an unknown type
// gives an empty list even with the flag set.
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
    // A global that this test does not restore, so it stays set for tests run later in the same
    // process.
    G.MonedaPrincipal = 2;
    EXPECT_TRUE(aviso_riesgo(100, 100).isEmpty());
    // No float holds 100.01 exactly, so the text matches only if the amount is rounded to two
    // decimals.
    EXPECT_EQ(aviso_riesgo(100.01f, 100),
              "Riesgo máximo superado.\nRiesgo máximo del cliente: 100,00\nSaldo actual del cliente: 100,01");
    // A limit of 0 is a real limit, not "no limit": a balance of 0.5 already warns.
    EXPECT_FALSE(aviso_riesgo(0.5f, 0).isEmpty());
}

class DatosDeCliente : public EmpresaPrueba {};

TEST_F(DatosDeCliente, TheShippingAddressFallsBackBoxByBoxAndTheTermsTakeTheirDefaults)
{
    const documentos::TipoDocumento albaranes = documentos::tipo_documento("Albaranes de Venta");
    // Only the town has a shipping value of its own, so street and postcode must come from the
    // main address while Xativa wins over Alzira.
    cliente(25, "Uno", {{"Domicilio", "Principal 1"}, {"Poblacion", "Alzira"}, {"Poblacion Envio", "Xativa"},
                        {"Codigo Postal", 46600}, {"Tarifa", 0}, {"Impuestos", ""}, {"Tabla Descuento", 0}, {"Portes", "P"}});
    const auto d = documentos::lee_tercero(*bd, albaranes, 25, true);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->envio.domicilio, "Principal 1");
    EXPECT_EQ(d->envio.poblacion, "Xativa");
    EXPECT_EQ(d->poblacion, "Alzira");
    EXPECT_EQ(d->envio.codigo_postal, "46600");
    EXPECT_EQ(d->terminos.tarifa, 1);
    EXPECT_EQ(d->tarifa_guardada, 0);   // a stored 0 stays readable: the till keeps its tariff then
    EXPECT_EQ(d->terminos.impuestos, "I");
    // Unlike the tariff, a discount table of 0 is kept as it is.
    EXPECT_EQ(d->terminos.tabla_descuento, 0);
    EXPECT_EQ(d->portes, "P");
    // Customer 26 has a row but a blank name, so only the strict read (last argument true) refuses
    // it; 99 has no row at all.
    cliente(26, "", {});
    EXPECT_FALSE(documentos::lee_tercero(*bd, albaranes, 26, true));   // no company name counts as no customer
    EXPECT_TRUE(documentos::lee_tercero(*bd, albaranes, 26));
    EXPECT_FALSE(documentos::lee_tercero(*bd, albaranes, 99));
}

TEST_F(DatosDeCliente, ASuppliersTermsAreReadByTheSameReader)
{
    // The document type picks the table: a purchase type looks the number up among the suppliers.
    inserta("Proveedores", {{"Codigo", 7}, {"Razon Social", "Suministros"}, {"Dia Pago 1", 20}, {"Forma de Pago", 3},
                            {"Banco", "Banco Este"}, {"Aviso", "Llamar antes"}});
    const auto p = documentos::lee_tercero(*bd, documentos::tipo_documento("Facturas de Compra"), 7, true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->razon_social, "Suministros");
    EXPECT_EQ(p->dia_pago1, 20);
    EXPECT_EQ(p->forma_pago, "3");
    EXPECT_EQ(p->banco, "Banco Este");
    EXPECT_EQ(p->aviso, "Llamar antes");
    EXPECT_FALSE(documentos::lee_tercero(*bd, documentos::tipo_documento("Facturas de Compra"), 25));
}

TEST_F(DatosDeCliente, TheAgentsCommissionAndItsBaseAreReadWithTheParty)
{
    // 7.5 is exact in binary, so it survives the step from float to double; 7.1f would fail the
    // comparison below.
    maestro("Representantes", 4, "Ana", {{"Comision", 7.5f}, {"Aplicar Comision", "Base Imponible"}});
    const auto r = documentos::lee_comision(*bd, 4);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->comision, 7.5);
    EXPECT_EQ(r->aplicar, "Base Imponible");
    // An unknown agent gives no result, which callers can tell apart from a commission of zero.
    EXPECT_FALSE(documentos::lee_comision(*bd, 5));
}

} // namespace
