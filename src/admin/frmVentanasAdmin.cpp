// Registers the company administration windows by name.
#include "admin/frmVentanasAdmin.h"

#include "admin/frmCopiaSeguridad.h"
#include "admin/frmEmpresas.h"
#include "admin/frmImportacionDocumentos.h"
#include "admin/frmModificar.h"

using namespace servicios;

namespace admin {

// Ties each window name to a lambda that builds that window. The lambdas capture nothing and
// create a new window on every call, so one is made when its lambda runs, not by writing the entry
// here.
void registra_ventanas_admin()
{
    registra_ventana(QStringLiteral("frmEmpresas"), [] { return new frmEmpresas; });
    registra_ventana(QStringLiteral("frmCopiaSeguridad"), [] { return new frmCopiaSeguridad; });
    registra_ventana(QStringLiteral("frmImportacionDatos"), [] { return new frmImportacionDatos; });
    registra_ventana(QStringLiteral("frmImportacionDocumentos"), [] { return new frmImportacionDocumentos; });
    registra_ventana(QStringLiteral("frmModificar"), [] { return new frmModificar; });
}

} // namespace admin
