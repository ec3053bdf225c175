// Calculated columns of families, zones, employees, cash registers, sales representatives,
// suppliers and customers.
#include "calculations/campos_internos.h"
#include "calculations/figuras.h"
#include "calculations/valores.h"
#include "platform/db/database.h"
#include "services/formatos.h"
#include "services/globales.h"

#include <cmath>

using namespace servicios;

namespace documentos {


Valores campos_familias(const Claves &k, const QString &c)
{
    return columna_lineas(parte_familias(), k, c);
}

Valores campos_zonas(const Claves &k, const QString &c)
{
    return columna_parte(parte_zonas(), k, c);
}

Valores campos_empleados(const Claves &k, const QString &c)
{
    return columna_parte(parte_empleados(), k, c);
}

Valores campos_cajas(const Claves &k, const QString &c)
{
    return columna_parte(parte_cajas(), k, c);
}

Valores campos_representantes(const Claves &k, const QString &c)
{
    return columna_parte(parte_representantes(), k, c);
}

Valores campos_proveedores(const Claves &k, const QString &c)
{
    return columna_parte(parte_proveedores(), k, c);
}

Valores campos_clientes(const Claves &k, const QString &c)
{
    return columna_parte(parte_clientes(), k, c);
}

} // namespace documentos
