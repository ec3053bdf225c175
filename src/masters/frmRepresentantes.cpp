// The representative window: its description on the frame and the activity tabs.
#include "masters/frmRepresentantes.h"

#include "masters/ventanas/pestanas.h"
#include "masters/representantes.h"

#include <QComboBox>

namespace maestros {

frmRepresentantes::frmRepresentantes(QWidget *parent) : frmParte(descripcion_representantes(), parent)
{
    setObjectName(QStringLiteral("frmRepresentantes"));
    comAplicar = qobject_cast<QComboBox *>(bdCampo(IndiceAplicar));

    añade_actividad(estadisticas_representante, series_representante(), acumulados_representante,
                    QStringLiteral("del representante "),
                    new PestanaDocumentos(this, parte_representante(), QStringLiteral("Documentos del representante : ")));
}

} // namespace maestros
