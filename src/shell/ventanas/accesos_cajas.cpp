// The access check every guarded option runs: the password prompt and its refusal.
#include "shell/ventanas/accesos_cajas.h"

#include "services/mensajes.h"

using namespace servicios;

namespace shell {

bool comprueba_acceso(int numero, const QString &titulo, bool recordar)
{
    switch (estado_acceso(numero, recordar)) {
    case Acceso::Abierto:
        return true;
    case Acceso::Cerrado:
        return false;
    case Acceso::Pregunta:
        break;
    }
    if (acepta_contraseña_acceso(numero, pide_contraseña(pregunta_acceso(numero), titulo), recordar))
        return true;
    mensaje(QStringLiteral("Contraseña incorrecta. Acceso denegado."), Icono::Informacion, Botones::Aceptar, titulo);
    return false;
}

} // namespace shell
