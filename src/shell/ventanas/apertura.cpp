// Company opening on screen: the logic's principal on the main window, and what mends a company
// refused as damaged.
#include "shell/ventanas/apertura.h"

#include "platform/db/database.h"
#include "services/globales.h"
#include "services/mensajes.h"
#include "services/ventanas/ventanas.h"
#include "shell/ventanas/despacho.h"
#include "shell/ventanas/reparacion.h"

#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

#include <sys/stat.h>

using namespace servicios;

namespace shell {

namespace {

// The file's identity, changed once a restore put another in its place.
struct Identidad {
    bool existe = false;
    dev_t disco = 0;
    ino_t nodo = 0;
    qint64 tamaño = 0, cambio = 0;
    bool operator==(const Identidad &) const = default;
};

Identidad identidad(const QString &ruta)
{
    Identidad r;
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) == 0)
        r = {true, st.st_dev, st.st_ino, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    return r;
}

// The refusal of a damaged company (FicheroEmpresa now) with what mends it, by keys and with no
// company open: the repair of its file (when it is a database to repair), or the backup window on
// its restore. True once either has taken its damage mark away, or the restore has put another
// file in place of one that did not open as a company.
bool arregla_danada(const QString &rechazo, const QString &titulo, bool reparable)
{
    const Identidad antes = identidad(ruta_empresa());
    const int r = mensaje(rechazo, Icono::Exclamacion,
                          reparable ? Botones::RepararRecuperarCancelar : Botones::RecuperarCancelar, titulo, Cancelar);
    if (r == Reparar && reparable) {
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
    if (!reparable)
        return !(identidad(ruta_empresa()) == antes);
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
