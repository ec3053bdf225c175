// The master windows in the window registry.
#include "masters/frmVentanasMaestros.h"

#include "masters/frmBic.h"
#include "masters/frmClientes.h"
#include "masters/frmEmpleados.h"
#include "masters/frmFormasPago.h"
#include "masters/frmOfertas.h"
#include "masters/frmProveedores.h"
#include "masters/frmRepresentantes.h"
#include "masters/frmTablaDescuentos.h"
#include "masters/frmTiposImpuestos.h"
#include "services/ventanas/ventanas.h"

using namespace servicios;

namespace maestros {

void registra_ventanas_maestros()
{
    registra_ventana(QStringLiteral("frmClientes"), [] { return new frmClientes; }, {{QStringLiteral("Clientes")}, {}});
    registra_ventana(QStringLiteral("frmTiposImpuestos"), [] { return new frmTiposImpuestos; },
                     {{QStringLiteral("Tipos de Impuestos")}, {}});
    registra_ventana(QStringLiteral("frmFamilias"), [] { return new frmFamilias; }, {{QStringLiteral("Familias")}, {}});
    registra_ventana(QStringLiteral("frmProveedores"), [] { return new frmProveedores; }, {{QStringLiteral("Proveedores")}, {}});
    registra_ventana(QStringLiteral("frmRepresentantes"), [] { return new frmRepresentantes; },
                     {{QStringLiteral("Representantes")}, {}});
    registra_ventana(QStringLiteral("frmTablaDescuentos"), [] { return new frmTablaDescuentos; });
    registra_ventana(QStringLiteral("frmEmpleados"), [] { return new frmEmpleados; }, {{QStringLiteral("Empleados")}, {}});
    registra_ventana(QStringLiteral("frmFormasPago"), [] { return new frmFormasPago; }, {{QStringLiteral("Formas de Pago")}, {}});
    registra_ventana(QStringLiteral("frmBic"), [] { return new frmBic; }, {{QStringLiteral("BIC")}, {}});
    registra_ventana(QStringLiteral("frmOfertas"), [] { return new maestros::frmOfertas; }, {{QStringLiteral("Ofertas")}, {}});
}

} // namespace maestros
