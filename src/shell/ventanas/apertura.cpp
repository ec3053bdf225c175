// Company opening on screen: the logic's principal on the main window, and what mends a company
// refused as damaged.
#include "shell/ventanas/apertura.h"

#include "platform/db/database.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "shell/ventanas/despacho.h"
#include "shell/ventanas/reparacion.h"

#include <QFileInfo>
#include <QMainWindow>

using namespace servicios;

namespace shell {

namespace {

// The refusal of a damaged company (FicheroEmpresa now) with what mends it, by keys and with no
// company open: the repair of its file, or the backup window on its restore. True once either has
// taken its damage mark away.
bool arregla_danada(const QString &rechazo, const QString &titulo)
{
    const int r = mensaje(rechazo, Icono::Exclamacion, Botones::RepararRecuperarCancelar, titulo, Cancelar);
    if (r == Reparar) {
        repararBD();
    } else if (r == Recuperar) {
        Ventana *copias = crea_ventana(QStringLiteral("frmCopiaSeguridad"));
        if (!copias)
            return false;
        asigna_miembro(copias, QStringLiteral("restaurar"), true);
        muestra_modal(copias);
    } else {
        return false;
    }
    return !QFileInfo::exists(db::damageMarkPath(ruta_empresa()));
}

} // namespace

void pon_titulo_principal(const QString &titulo)
{
    if (G.VentanaPrincipal)
        G.VentanaPrincipal->setWindowTitle(titulo);
}

bool abre_empresa(const QString &fichero, const QString &codigo, const QString &nombre, const QString &titulo)
{
    const std::optional<QString> principal = entra_en_empresa(fichero, codigo, nombre, titulo, arregla_danada);
    if (principal)
        pon_titulo_principal(*principal);
    return principal.has_value();
}

void recarga_datos_empresa()
{
    if (const std::optional<QString> principal = relee_datos_empresa())
        pon_titulo_principal(*principal);
}

} // namespace shell
