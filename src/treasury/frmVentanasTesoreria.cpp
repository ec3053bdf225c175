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

void registra_ventanas_tesoreria()
{
    QStringList tablas;
    for (const TablaRecibos &t : tablas_recibos())
        tablas << t.tabla;
    registra_ventana(QStringLiteral("frmRecibosPagos"), [] { return new frmRecibosPagos; }, {{}, tablas});
    registra_ventana(QStringLiteral("frmIngresosGastos"), [] { return new frmIngresosGastos; },
                     {{}, {QStringLiteral("Ingresos"), QStringLiteral("Gastos")}});
    registra_ventana(QStringLiteral("frmEmisionRecibos"), [] { return new frmEmisionRecibos; });
    registra_disco_norma19();
}

} // namespace tesoreria
