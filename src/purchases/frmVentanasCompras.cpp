// The purchase windows in the window registry, each with the document types it shows.
#include "purchases/frmVentanasCompras.h"

#include "purchases/frmDocCompras.h"
#include "purchases/frmFacCompras.h"
#include "purchases/frmFacturarProveedor.h"
#include "schema/tipos_documento.h"
#include "services/ventanas/ventanas.h"

namespace compras {

// Gives the window registry one creation function per window name; no window is built here. The
// two document windows also hand over the document types the schema lists under the same name, so
// both strings of a call must match. The invoicing window passes none.
void registra_ventanas_compras()
{
    using servicios::registra_ventana;
    registra_ventana(QStringLiteral("frmDocCompras"), [] { return new frmDocCompras(QString()); },
                     {{}, schema::tipos_de_ventana(QStringLiteral("frmDocCompras"))});
    registra_ventana(QStringLiteral("frmFacCompras"), [] { return new frmFacCompras(QString()); },
                     {{}, schema::tipos_de_ventana(QStringLiteral("frmFacCompras"))});
    registra_ventana(QStringLiteral("frmFacturarProveedor"), [] { return new frmFacturarProveedor; });
}

} // namespace compras
