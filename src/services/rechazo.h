// A refusal as a value: what a routine did not do and why, for the window to say.
#pragma once

#include "services/mensajes.h"

#include <QString>

namespace servicios {

// Why a routine did not do its work. The routine never shows it: the window does, through
// muestra_rechazo, after any transaction is over.
struct Rechazo {
    bool rechazado = false;
    QString mensaje;
    Icono icono = Icono::Informacion;
    explicit operator bool() const { return rechazado; }
};

// A refusal with its text and icon.
inline Rechazo rechaza(const QString &mensaje, Icono icono = Icono::Informacion) { return {true, mensaje, icono}; }

// Shows a refusal in a box with an OK button; nothing when there is none. Returns whether it was one.
bool muestra_rechazo(const Rechazo &r, const QString &titulo = QString());

} // namespace servicios
