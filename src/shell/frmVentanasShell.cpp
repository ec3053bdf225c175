// The shell's windows in the window registry.
#include "shell/frmVentanasShell.h"

#include "services/ventanas/ventanas.h"
#include "shell/frmOpcionesGenerales.h"

using namespace servicios;

namespace shell {

void registra_ventanas_shell()
{
    registra_ventana(QStringLiteral("frmOpcionesGenerales"), [] { return new frmOpcionesGenerales; });
}

} // namespace shell
