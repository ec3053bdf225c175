// The point of sale's windows in the window registry.
#include "pos/frmVentanasTPV.h"

#include "pos/frmCajas.h"
#include "pos/frmCierreCaja.h"
#include "pos/frmFacturarTicket.h"
#include "pos/frmOpcionesTPV.h"
#include "pos/frmTicketVentas.h"
#include "services/ventanas/ventanas.h"

using namespace servicios;

void registra_ventanas_pos()
{
    registra_ventana(QStringLiteral("frmCajas"), [] { return new frmCajas; }, {{QStringLiteral("Cajas")}, {}});
    registra_ventana(QStringLiteral("frmOpcionesTPV"), [] { return new frmOpcionesTPV; });
    registra_ventana(QStringLiteral("frmCierreCaja"), [] { return new frmCierreCaja; });
    registra_ventana(QStringLiteral("frmFacturarTicket"), [] { return new frmFacturarTicket; });
    tpv::registra_ventanas_tickets();
}
