// The income and expenses window: the treasury frame on the income or the expenses, ordered by number
// or by date.
#include "treasury/frmIngresosGastos.h"

#include "treasury/tesoreria.h"

namespace tesoreria {

frmIngresosGastos::frmIngresosGastos(QWidget *parent)
    : frmTesoreria(descripcion_ingresos_gastos, schema::nombre_tesoreria(schema::Tesoreria::Ingresos), QStringLiteral("fecha"), parent)
{
    setObjectName(QStringLiteral("frmIngresosGastos"));
}

int frmIngresosGastos::contextoAyuda() const
{
    const TablaTesoreria *t = schema::tabla_tesoreria_de(NombreTabla);
    return t ? t->ayuda : schema::tabla_tesoreria(schema::Tesoreria::Ingresos).ayuda;
}

} // namespace tesoreria
