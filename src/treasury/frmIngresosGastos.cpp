// The income and expenses window: the treasury frame on "Ingresos" or "Gastos", ordered by number
// or by date.
#include "treasury/frmIngresosGastos.h"

#include "treasury/tesoreria.h"

namespace tesoreria {

frmIngresosGastos::frmIngresosGastos(QWidget *parent)
    : frmTesoreria(descripcion_ingresos_gastos, QStringLiteral("Ingresos"), QStringLiteral("fecha"), parent)
{
    setObjectName(QStringLiteral("frmIngresosGastos"));
}

} // namespace tesoreria
