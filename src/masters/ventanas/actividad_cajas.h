// The company clauses of a window's computation, asking other companies' passwords in its boxes.
#pragma once

#include "masters/actividad.h"
#include "services/mensajes.h"

namespace maestros {

// clausulas_empresas with the password prompt and the boxes, titled with titulo.
inline QStringList clausulas_empresas(bool otras_empresas, const QString &titulo)
{
    return clausulas_empresas(otras_empresas,
                              PreguntasEmpresas{[titulo](const QString &pregunta) {
                                                    return servicios::pide_contraseña(pregunta, titulo);
                                                },
                                                [titulo](const servicios::Rechazo &r) {
                                                    servicios::muestra_rechazo(r, titulo);
                                                }});
}

} // namespace maestros
