// Calculated columns of families, zones, employees, cash registers, sales representatives,
// suppliers and customers, each from its party in the figures engine.
#include "calculations/campos_internos.h"
#include "calculations/figuras.h"
#include "calculations/saldo_cliente.h"
#include "calculations/valores.h"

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
    // One customer's balance from its one grouped query, the figure the engine adds up.
    if (tabla == QLatin1String("Clientes") && k.size() == 1 && c == QLatin1String("Saldo Actual")) {
        const qint64 codigo = k.valores.front().toLongLong();
        if (codigo == qint32(codigo))
            return QStringList{importe(saldo_cliente(*origen_empresa(QString()).bd, qint32(codigo)))};
    }
    if (tabla == QLatin1String("Familias"))
        return columna_lineas(parte_familias(), k, c);
    for (const auto &[nombre, parte] : partes)
        if (tabla == nombre)
            return columna_parte(parte(), k, c);
    return std::nullopt;
}

} // namespace calculos
