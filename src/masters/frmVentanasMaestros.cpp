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

namespace {

// A window that maintains one master table, registered under its name.
template <typename W> void registra_fichero(const char *nombre, const char *tabla)
{
    // The lambda creates a new W without a parent at each call, so W needs a constructor that can
    // be called with no arguments. The braces hold two lists: the first has the table name as its
    // single entry and the second is empty.
    registra_ventana(QString::fromUtf8(nombre), [] { return new W; }, {{QString::fromUtf8(tabla)}, {}});
}

} // namespace

// Pairs each window class with its name and, for the record windows, the table it maintains.
void registra_ventanas_maestros()
{
    registra_fichero<frmClientes>("frmClientes", "Clientes");
    registra_fichero<frmTiposImpuestos>("frmTiposImpuestos", "Tipos de Impuestos");
    registra_fichero<frmFamilias>("frmFamilias", "Familias");
    registra_fichero<frmProveedores>("frmProveedores", "Proveedores");
    registra_fichero<frmRepresentantes>("frmRepresentantes", "Representantes");
    // Goes straight to registra_ventana with no table, as this window saves a whole grid and is
    // not a frmFichero.
    registra_ventana(QStringLiteral("frmTablaDescuentos"), [] { return new frmTablaDescuentos; });
    registra_fichero<frmEmpleados>("frmEmpleados", "Empleados");
    registra_fichero<frmFormasPago>("frmFormasPago", "Formas de Pago");
    registra_fichero<frmBic>("frmBic", "BIC");
    registra_fichero<frmOfertas>("frmOfertas", "Ofertas");
}

} // namespace maestros
