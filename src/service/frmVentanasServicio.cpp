// The machine, machine-type and assistance-report windows in the window registry.
#include "service/frmVentanasServicio.h"

#include "schema/tipos_documento.h"
#include "service/frmMaquinas.h"
#include "service/frmPartesAsistencia.h"
#include "services/ventanas/ventanas.h"

using namespace servicios;

namespace servicio {

void registra_ventanas_servicio()
{
    registra_ventana(QStringLiteral("frmMaquinas"), [] { return new frmMaquinas; }, {{QStringLiteral("Maquinas")}, {}});
    registra_ventana(QStringLiteral("frmTiposMaquinas"), [] { return new frmTiposMaquinas; },
                     {{QStringLiteral("Tipos de Maquinas")}, {}});
    // The registry name and the argument of tipos_de_ventana must be the same string, so both use
    // this constant. The report fills the second list with document types, while the two machine
    // windows fill the first with a table name.
    const QString nombre = QStringLiteral("frmPartesAsistencia");
    registra_ventana(nombre, [] { return new frmPartesAsistencia; }, {{}, schema::tipos_de_ventana(nombre)});
}

} // namespace servicio
