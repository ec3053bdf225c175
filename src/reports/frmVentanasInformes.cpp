// The label, listing and analysis windows in the window registry.
#include "reports/frmVentanasInformes.h"

#include "reports/frmEtiquetas.h"
#include "reports/frmEtiquetasArticulos.h"
#include "reports/frmListados.h"
#include "reports/frmSeleccionVentas.h"
#include "reports/ventanas/informes_numerados.h"
#include "services/ventanas/ventanas.h"

using namespace servicios;

namespace informes {

void registra_ventanas_informes()
{
    registra_ventana(QStringLiteral("frmEtiquetas"), [] { return new frmEtiquetas; });
    registra_ventana(QStringLiteral("frmEtiquetasArticulos"), [] { return new frmEtiquetasArticulos; });
    registra_ventana(QStringLiteral("frmListados"), [] { return new frmListados; });
    // The menus open a numbered report once its definition is registered beside the window.
    for (const Informe &i : informes_definidos())
        registra_ventana(QStringLiteral("frmListados %1").arg(i.numero), [] { return new frmListados; });
    registra_ventana(QStringLiteral("frmSeleccionVentas"), [] { return new frmSeleccionVentas; });
}

} // namespace informes
