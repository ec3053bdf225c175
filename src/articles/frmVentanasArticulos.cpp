// The article, zone and stock-grid windows in the window registry.
#include "articles/frmVentanasArticulos.h"

#include "articles/frmArticulos.h"
#include "articles/frmArticulosMantenimiento.h"
#include "articles/frmZonas.h"
#include "services/ventanas/ventanas.h"

using namespace servicios;

namespace articulos {

// Hands the window registry a name and a factory for three windows; the registry calls the factory
// to get a new window without a parent, and the first two windows also pass a list of names.
void registra_ventanas_articulos()
{
    registra_ventana(QStringLiteral("frmArticulos"), [] { return new frmArticulos; }, {{QStringLiteral("Articulos")}, {}});
    registra_ventana(QStringLiteral("frmZonas"), [] { return new frmZonas; }, {{QStringLiteral("Zonas")}, {}});
    registra_ventana(QStringLiteral("frmArticulosMantenimiento"), [] { return new frmArticulosMantenimiento; });
}

} // namespace articulos
