// The representative window: its description on the frame and the activity tabs.
#include "masters/frmRepresentantes.h"

#include "masters/pestanas.h"
#include "masters/representantes.h"

#include <QComboBox>
#include <QLabel>

using namespace documentos;
using namespace servicios;

namespace maestros {

frmRepresentantes::frmRepresentantes(QWidget *parent) : frmParte(descripcion_representantes(), parent)
{
    setObjectName(QStringLiteral("frmRepresentantes"));
    comAplicar = qobject_cast<QComboBox *>(bdCampo(IndiceAplicar));
    ImagenRepresentante = vista_imagen(18);
    ImagenRepresentante->setObjectName(QStringLiteral("ImagenRepresentante"));

    auto *e = new PestanaEstadisticas(this, estadisticas_representante, QStringLiteral("del representante "));
    auto *a = new PestanaAcumulados(
        this, series_representante(),
        [](qint32 codigo, const QStringList &c) { return acumulados_representante(codigo, c, QDate::currentDate()); },
        QStringLiteral("del representante "), std::nullopt);
    añade_actividad(e, a, new PestanaDocumentos(this, parte_representante(),
                                                QStringLiteral("Documentos del representante : ")));
}

} // namespace maestros
