// The employee window: its description on the frame, the price per hour in the other currency and
// the statistics per machine, monthly totals and documents tabs.
#include "masters/frmEmpleados.h"

#include "masters/empleados.h"
#include "masters/ventanas/pestanas.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <QGridLayout>
#include <QLabel>

using namespace servicios;

namespace maestros {

frmEmpleados::frmEmpleados(QWidget *parent) : frmFichero(descripcion_empleados(), parent)
{
    setObjectName(QStringLiteral("frmEmpleados"));
    ImagenEmpleado = vista_imagen(18);
    ImagenEmpleado->setObjectName(QStringLiteral("ImagenEmpleado"));
    etiEuro16 = new QLabel;
    etiEuro16->setObjectName(QStringLiteral("etiEuro16"));
    QGridLayout *general = rejilla_datos(0);
    for (int fila = 0; fila < general->rowCount(); ++fila)
        if (QLayoutItem *it = general->itemAtPosition(fila, 1); it && it->widget() == bdCampo(IndicePrecioHora))
            general->addWidget(etiEuro16, fila, 2);
    etiEuro16->setVisible(G.MonedaDual);

    estadisticas = new PestanaEstadisticas(this, {}, QStringLiteral("del empleado "));
    QStringList maquinas;
    const QStringList titulos = columnas_maquinas(maquinas);
    estadisticas->calcula_por_columnas(titulos, [maquinas](qint32 codigo, const RangoFechas &r, const QStringList &c) {
        return estadisticas_empleado(codigo, maquinas, r, c);
    });
    añade_pestana(estadisticas, QStringLiteral("&Estadísticas"), estadisticas);
    acumulados = new PestanaAcumulados(this, series_empleado(), {}, QStringLiteral("del empleado "), std::nullopt);
    acumulados->calcula_por_maquina([](qint32 codigo, const std::optional<QString> &maquina, const QStringList &c) {
        return acumulados_empleado(codigo, maquina, c, QDate::currentDate());
    });
    añade_pestana(acumulados, QStringLiteral("&Acumulados"), acumulados);
    documentos = new PestanaDocumentos(this, parte_tecnico(), QStringLiteral("Documentos del empleado : "));
    documentos->con_maquinas();
    añade_pestana(documentos, QStringLiteral("&Documentos"), documentos);
}

void frmEmpleados::al_cambiar_campo(int i)
{
    if (i != IndicePrecioHora)
        return;
    const double v = a_simple(texto(i));
    etiEuro16->setText(G.MonedaPrincipal == 1 ? formatea(QVariant(v / G.RelacionMonedas), FormatoEuros)
                                              : formatea(QVariant(v / (1.0 / G.RelacionMonedas)), FormatoPesetas));
}

} // namespace maestros
