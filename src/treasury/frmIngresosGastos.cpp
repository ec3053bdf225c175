// The income and expenses window: the treasury frame on "Ingresos" or "Gastos", ordered by number
// or by date.
#include "treasury/frmIngresosGastos.h"

#include "treasury/tesoreria.h"

#include <QAction>

using namespace maestros;
using namespace servicios;

namespace tesoreria {

frmIngresosGastos::frmIngresosGastos(QWidget *parent)
    : frmTesoreria(descripcion_ingresos_gastos, QStringLiteral("Ingresos"), parent)
{
    setObjectName(QStringLiteral("frmIngresosGastos"));
    boton(QStringLiteral("orden nombre"))->setToolTip(QStringLiteral("Orden por fecha (Ctrl+R)"));
}

} // namespace tesoreria
