// The representative window: its description on the frame and the activity tabs.
#include "masters/frmRepresentantes.h"

#include "masters/ventanas/pestanas.h"
#include "masters/representantes.h"

#include <QComboBox>
#include <QLabel>

using namespace documentos;
using namespace servicios;

namespace maestros {

frmRepresentantes::frmRepresentantes(QWidget *parent) : frmFichero(descripcion_representantes(), parent)
{
    setObjectName(QStringLiteral("frmRepresentantes"));
    comAplicar = qobject_cast<QComboBox *>(bdCampo(IndiceAplicar));
    ImagenRepresentante = vista_imagen(18);
    ImagenRepresentante->setObjectName(QStringLiteral("ImagenRepresentante"));

    estadisticas = new PestanaEstadisticas(this, estadisticas_representante, QStringLiteral("del representante "));
    añade_pestana(estadisticas, QStringLiteral("&Estadísticas"), estadisticas);
    acumulados = new PestanaAcumulados(
        this, series_representante(),
        [](qint32 codigo, const QStringList &c) { return acumulados_representante(codigo, c, QDate::currentDate()); },
        QStringLiteral("del representante "), std::nullopt);
    añade_pestana(acumulados, QStringLiteral("&Acumulados"), acumulados);
    documentos = new PestanaDocumentos(this, parte_representante(), QStringLiteral("Documentos del representante : "));
    añade_pestana(documentos, QStringLiteral("&Documentos"), documentos);
}

} // namespace maestros
