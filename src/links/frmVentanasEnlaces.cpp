// Registers the accounting link window by name.
#include "links/frmVentanasEnlaces.h"

#include "links/frmEnlaceContaplus.h"

using namespace servicios;

namespace enlaces {

void registra_ventanas_enlaces()
{
    registra_ventana(QStringLiteral("frmEnlaceContaplus"), [] { return new frmEnlaceContaplus; });
}

} // namespace enlaces
