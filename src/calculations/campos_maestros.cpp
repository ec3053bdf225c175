// Calculated columns of families, zones, employees, cash registers, sales representatives,
// suppliers and customers, each from its party in the figures engine.
#include "calculations/campos_internos.h"
#include "calculations/figuras.h"

namespace calculos {

Valores campos_maestros(const QString &tabla, const Claves &k, const QString &c)
{
    static const std::pair<QLatin1String, Parte (*)()> partes[] = {
        {QLatin1String("Clientes"), parte_clientes},
        {QLatin1String("Proveedores"), parte_proveedores},
        {QLatin1String("Representantes"), parte_representantes},
        {QLatin1String("Zonas"), parte_zonas},
        {QLatin1String("Empleados"), parte_empleados},
        {QLatin1String("Cajas"), parte_cajas},
    };
    if (tabla == QLatin1String("Familias"))
        return columna_lineas(parte_familias(), k, c);
    for (const auto &[nombre, parte] : partes)
        if (tabla == nombre)
            return columna_parte(parte(), k, c);
    return std::nullopt;
}

} // namespace calculos
