// The sales document and invoicing windows in the window registry.
#include "sales/frmVentanasVentas.h"

#include "sales/frmDocVentas.h"
#include "sales/frmFacVentas.h"
#include "sales/frmFacturarCliente.h"
#include "sales/frmFacturarTodo.h"
#include "schema/tipos_documento.h"
#include "services/ventanas/ventanas.h"

using namespace servicios;

namespace ventas {

// Binds each window name to a factory that builds a new window on every call, without a parent, so
// callers need only the name. The two document windows also hand over the types the schema lists
// for them; the two invoicing windows give just name and factory.
void registra_ventanas_ventas()
{
    registra_ventana(QStringLiteral("frmDocVentas"), [] { return new frmDocVentas(QString()); },
                     {{}, schema::tipos_de_ventana(QStringLiteral("frmDocVentas"))});
    registra_ventana(QStringLiteral("frmFacVentas"), [] { return new frmFacVentas(QString()); }, {{}, schema::tipos_de_ventana(QStringLiteral("frmFacVentas"))});
    registra_ventana(QStringLiteral("frmFacturarCliente"), [] { return new frmFacturarCliente; });
    registra_ventana(QStringLiteral("frmFacturarTodo"), [] { return new frmFacturarTodo; });
}

} // namespace ventas
