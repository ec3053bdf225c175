// The employee window: its description on the frame, the price per hour in the other currency and
// the statistics per machine, monthly totals and documents tabs.
#include "masters/frmEmpleados.h"

#include "masters/empleados.h"
#include "masters/ventanas/pestanas.h"

#include <QGridLayout>

#include <memory>

namespace maestros {

frmEmpleados::frmEmpleados(QWidget *parent) : frmParte(descripcion_empleados(), parent)
{
    setObjectName(QStringLiteral("frmEmpleados"));
    QGridLayout *general = rejilla_datos(0);
    int fila = 0;
    while (fila < general->rowCount() && !(general->itemAtPosition(fila, 1) &&
                                           general->itemAtPosition(fila, 1)->widget() == bdCampo(IndicePrecioHora)))
        ++fila;
    etiqueta_otra_moneda(IndicePrecioHora, "etiEuro16", general, fila, 2);

    auto *e = new PestanaEstadisticas(this, {}, QStringLiteral("del empleado "));
    auto maquinas = std::make_shared<QStringList>();
    e->calcula_por_columnas([maquinas] { return columnas_maquinas(*maquinas); },
                            [maquinas](qint32 codigo, const RangoFechas &r, const QStringList &c) {
                                return estadisticas_empleado(codigo, *maquinas, r, c);
                            });
    auto *a = new PestanaAcumulados(this, series_empleado(), {}, QStringLiteral("del empleado "), std::nullopt);
    a->calcula_por_maquina([](qint32 codigo, const std::optional<QString> &maquina, const QStringList &c) {
        return acumulados_empleado(codigo, maquina, c, QDate::currentDate());
    });
    auto *d = new PestanaDocumentos(this, parte_tecnico(), QStringLiteral("Documentos del empleado : "));
    d->con_maquinas();
    añade_actividad(e, a, d);
}

} // namespace maestros
