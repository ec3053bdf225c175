#include "shell/accesos.h"

#include "platform/settings/settings.h"
#include "services/contrasenas.h"

using namespace servicios;

namespace shell {

namespace {

constexpr int kContrasenas = 5;

const QString kOpciones = QStringLiteral("Opciones");

// The stored value a correct answer was given for, per password, for this run only: a changed
// password stores a new value, so the next check asks again.
QString g_memoria[kContrasenas];

QString clave_contrasena(int n) { return QStringLiteral("Contraseña") + QString::number(n); }

bool numero_valido(int n) { return n >= 0 && n < kContrasenas; }

} // namespace

bool hay_contraseña_acceso(int numero)
{
    return numero_valido(numero) && !settings::read(kOpciones, clave_contrasena(numero)).isEmpty();
}

void establece_contraseña_acceso(int numero, const QString &clave)
{
    if (!numero_valido(numero))
        return;
    if (clave.isEmpty())
        settings::remove(kOpciones, clave_contrasena(numero));
    else
        settings::write(kOpciones, clave_contrasena(numero), hash_contrasena(clave));
}

Acceso estado_acceso(int numero, bool recordar)
{
    if (!numero_valido(numero))
        return Acceso::Cerrado;
    const QString guardada = settings::read(kOpciones, clave_contrasena(numero));
    if (guardada.isEmpty() || (recordar && g_memoria[numero] == guardada))
        return Acceso::Abierto;
    return Acceso::Pregunta;
}

bool acepta_contraseña_acceso(int numero, const QString &respuesta, bool recordar)
{
    if (!numero_valido(numero))
        return false;
    const QString guardada = settings::read(kOpciones, clave_contrasena(numero));
    // A stored value that is not a hash never matches: it was not written by this program.
    if (respuesta.isEmpty() || !comprueba_contrasena(respuesta, guardada))
        return false;
    if (recordar)
        g_memoria[numero] = guardada;
    return true;
}

QString pregunta_acceso(int numero)
{
    return numero == 3 ? QStringLiteral("Introduzca la contraseña para acceder a esta ventana.")
                       : QStringLiteral("Introduzca la contraseña para esta opción.");
}

void olvida_contraseñas_recordadas()
{
    for (int n = 0; n < kContrasenas; ++n) {
        g_memoria[n].clear();
        const QString clave = QStringLiteral("UltimaPwd") + QString::number(n);
        if (!settings::read(kOpciones, clave).isEmpty())
            settings::remove(kOpciones, clave);
    }
}

} // namespace shell
