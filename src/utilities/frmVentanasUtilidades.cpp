// The desk-utility windows in the window registry.
#include "utilities/frmVentanasUtilidades.h"

#include "services/ventanas/ventanas.h"
#include "utilities/frmTelefonos.h"
#include "utilities/frmUtiAgenda.h"
#include "utilities/frmUtiCalculadora.h"
#include "utilities/frmUtiSMS.h"

using namespace servicios;

namespace utilidades {

void registra_ventanas_utilidades()
{
    registra_ventana(QStringLiteral("frmUtiAgenda"), [] { return new frmUtiAgenda; });
    registra_ventana(QStringLiteral("frmTelefonos"), [] { return new frmTelefonos; });
    registra_ventana(QStringLiteral("frmUtiSMS"), [] { return new frmUtiSMS; });
    registra_ventana(QStringLiteral("frmUtiCalculadora"), [] { return new frmUtiCalculadora; });
}

} // namespace utilidades
