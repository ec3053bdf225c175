#include "services/globales.h"

#include <QDir>

namespace servicios {

Globales G;

void restablece_globales()
{
    G = Globales();
}

QString carpeta_empresas()
{
    return G.CarpetaPrograma.isEmpty() ? QDir::currentPath() : G.CarpetaPrograma;
}

} // namespace servicios
