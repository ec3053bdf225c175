// Company opening on screen: the logic's principal on the main window.
#include "shell/ventanas/apertura.h"

#include "services/globales.h"

#include <QMainWindow>

using namespace servicios;

namespace shell {

void pon_titulo_principal(const QString &titulo)
{
    if (G.VentanaPrincipal)
        G.VentanaPrincipal->setWindowTitle(titulo);
}

bool abre_empresa(const QString &fichero, const QString &codigo, const QString &nombre, const QString &titulo)
{
    const std::optional<QString> principal = entra_en_empresa(fichero, codigo, nombre, titulo);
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
