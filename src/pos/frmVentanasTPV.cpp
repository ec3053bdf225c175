// The point of sale's windows in the window registry.
#include "pos/frmVentanasTPV.h"

#include "pos/frmCajas.h"
#include "pos/frmCierreCaja.h"
#include "pos/frmFacturarTicket.h"
#include "pos/frmInicioTicket.h"
#include "pos/frmOpcionesTPV.h"
#include "pos/frmTicketVentas.h"
#include "schema/tipos_documento.h"
#include "services/ventanas/ventanas.h"

using namespace servicios;

namespace tpv {

// Enters the point-of-sale windows in the shared registry, each under its class name with a lambda
// that makes a new window when called.
void registra_ventanas_pos()
{
    registra_ventana(QStringLiteral("frmCajas"), [] { return new frmCajas; }, {{QStringLiteral("Cajas")}, {}});
    registra_ventana(QStringLiteral("frmOpcionesTPV"), [] { return new frmOpcionesTPV; });
    registra_ventana(QStringLiteral("frmCierreCaja"), [] { return new frmCierreCaja; });
    registra_ventana(QStringLiteral("frmFacturarTicket"), [] { return new frmFacturarTicket; });
    // The document types come from the schema under the same window name, so the name here and the
    // one in the schema must stay equal.
    registra_ventana(QStringLiteral("frmTicketVentas"), [] { return new frmTicketVentas; },
                     {{}, schema::tipos_de_ventana(QStringLiteral("frmTicketVentas"))});
    registra_ventana(QStringLiteral("frmInicioTicket"), [] { return new frmInicioTicket; });
}

} // namespace tpv
