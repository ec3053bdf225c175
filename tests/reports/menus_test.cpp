// The listings and reports menus: once the output windows are registered, every item of them
// opens its window (the cash closing, a window of its own, aside).
#include "reports/frmEtiquetas.h"
#include "reports/frmListados.h"
#include "reports/frmSeleccionVentas.h"
#include "reports/frmVentanasInformes.h"
#include "shell/ventanas/despacho.h"

#include <gtest/gtest.h>

TEST(MenusListados, NingunElementoQuedaDesactivado)
{
    informes::registra_ventanas_informes();
    int elementos = 0;
    for (const shell::Despacho &d : shell::tabla_despacho()) {
        if (!(d.item.startsWith(QLatin1String("mnuLis")) || d.item.startsWith(QLatin1String("mnuInf"))) ||
            d.item == QLatin1String("mnuInfCierreCaja"))
            continue;
        ++elementos;
        EXPECT_TRUE(shell::item_disponible(d.item)) << d.item.toStdString();
    }
    EXPECT_GE(elementos, 39 + 54);
}
