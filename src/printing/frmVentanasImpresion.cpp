// The print-format designer in the window registry.
#include "printing/frmVentanasImpresion.h"

#include "printing/frmFormatosImpresion.h"
#include "services/ventanas/ventanas.h"

using namespace servicios;

namespace impresion {

void registra_ventanas_impresion()
{
    registra_ventana(QStringLiteral("frmFormatosImpresion"), [] { return new frmFormatosImpresion; },
                     {{QStringLiteral("Formatos Impresion Documentos")}, {}});
}

} // namespace impresion
