// The employee window: its description on the frame and the price per hour in the other currency.
#include "masters/frmEmpleados.h"

#include "masters/empleados.h"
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
