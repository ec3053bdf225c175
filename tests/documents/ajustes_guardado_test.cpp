// The options a save follows are its inputs: given to the document they hold whatever the settings
// file says; not given, the save reads them once before its transaction.
#include "documents/doc_modelo.h"
#include "empresa_prueba.h"
#include "platform/settings/settings.h"
#include "services/globales.h"

using namespace documentos;
using namespace servicios;

namespace {

class AjustesDelGuardado : public EmpresaPrueba {
protected:
    void SetUp() override
    {
        EmpresaPrueba::SetUp();
        articulo("A1", "Tornillo", {{"Stock", 10.0}, {"Peso", 2.0f}});
        inserta("Proveedores", {{"Codigo", 2}, {"Razon Social", "Proveedor Dos"}});
    }
    void TearDown() override
    {
        for (const char *clave : {"ConversionPeso", "NoActualizarPreciosCompra"})
            settings::remove("Opciones", clave);
        EmpresaPrueba::TearDown();
    }

    double campo(const char *nombre)
    {
        return bd->scalar(QStringLiteral("SELECT \"%1\" FROM \"Articulos\" WHERE \"Referencia\" = 'A1'").arg(nombre)).toDouble();
    }
    // A purchase delivery note of 3 units at 7, saved with the options given (none: the settings').
    void guarda_albaran(qint32 numero, std::optional<AjustesGuardado> ajustes)
    {
        Documento d(tipo_documento(QStringLiteral("Albaranes de Compra")));
        if (ajustes)
            d.pon_ajustes(*ajustes);
        d.nuevo_documento(*bd, 24);
        d.pon_numero(2400000 + numero, false);
        d.pon_valor("Proveedor", 2);
        d.pon_valor("Fecha", QDate(2026, 3, 10));
        LineaDocumento l;
        l.articulo = QStringLiteral("A1");
        l.cantidad = 3;
        l.precio = 7;
        d.pon_lineas({l});
        ASSERT_FALSE(d.guarda(*bd).rechazado);
    }
};

TEST_F(AjustesDelGuardado, TheOptionsGivenHoldOverTheSettingsFile)
{
    settings::write("Opciones", "ConversionPeso", "Si");
    settings::write("Opciones", "NoActualizarPreciosCompra", "Si");
    guarda_albaran(1, AjustesGuardado{});   // by quantity, with its last purchase price
    EXPECT_EQ(campo("Stock"), 13.0);
    EXPECT_EQ(campo("Ultimo Precio Compra"), 7.0);

    settings::remove("Opciones", "ConversionPeso");
    settings::remove("Opciones", "NoActualizarPreciosCompra");
    AjustesGuardado peso;
    peso.conversion_peso = true;
    peso.actualiza_precios_compra = false;
    bd->execute(QStringLiteral("UPDATE \"Articulos\" SET \"Ultimo Precio Compra\" = 1"));
    guarda_albaran(2, peso);   // by weight, the purchase price left alone
    EXPECT_EQ(campo("Stock"), 19.0);
    EXPECT_EQ(campo("Ultimo Precio Compra"), 1.0);
}

TEST_F(AjustesDelGuardado, NotGivenTheSaveFollowsTheSettingsFile)
{
    EXPECT_FALSE(lee_ajustes_guardado().conversion_peso);
    EXPECT_TRUE(lee_ajustes_guardado().actualiza_precios_compra);
    settings::write("Opciones", "ConversionPeso", "Si");
    EXPECT_TRUE(lee_ajustes_guardado().conversion_peso);
    guarda_albaran(1, std::nullopt);
    EXPECT_EQ(campo("Stock"), 16.0);
}

} // namespace
