// The treasury windows in the window registry, and the labels window's Norma 19 file.
#include "treasury/frmVentanasTesoreria.h"

#include "services/ventanas/ventanas.h"
#include "treasury/frmEmisionRecibos.h"
#include "treasury/frmIngresosGastos.h"
#include "treasury/frmRecibosPagos.h"
#include "treasury/tesoreria.h"
#include "treasury/ventanas/disco_norma19.h"

using namespace maestros;
using namespace servicios;

namespace tesoreria {

// Registering only stores a way to make each window: the lambdas build one when called. The first
// two names also carry the list of tables they serve, since one class shows several tables; the
// remittance window is registered by name alone.
void registra_ventanas_tesoreria()
{
    registra_ventana(QStringLiteral("frmRecibosPagos"), [] { return new frmRecibosPagos; },
                     {{}, tablas_de_ventana(QStringLiteral("frmRecibosPagos"))});
    registra_ventana(QStringLiteral("frmIngresosGastos"), [] { return new frmIngresosGastos; },
                     {{}, tablas_de_ventana(QStringLiteral("frmIngresosGastos"))});
    registra_ventana(QStringLiteral("frmEmisionRecibos"), [] { return new frmEmisionRecibos; });
    registra_disco_norma19();
}

} // namespace tesoreria
