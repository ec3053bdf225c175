// The customers of a zone.
#include "articles/zonas.h"

#include "services/formatos.h"

using namespace servicios;

namespace articulos {

std::optional<qint32> codigo_zona(const QString &texto)
{
    const QString t = texto.trimmed();
    // Nine digits reach 999999999 at most, which fits a qint32, so the conversion at the end
    // cannot overflow; ten digits could.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    // QChar::isDigit also accepts the digits of other scripts, so the second test keeps 0 to 9
    // alone. A sign is refused too: "-5" gives nothing.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    return t.toInt();
}

std::vector<ClienteZona> clientes_zona(const std::shared_ptr<db::Database> &bd, qint32 zona)
{
    std::vector<ClienteZona> r;
    db::Query c(bd,
                QStringLiteral("SELECT \"Codigo\", \"Razon Social\", \"Domicilio\", \"Telefono 1\", \"Codigo Postal\", \"Poblacion\""
                               " FROM \"Clientes\" WHERE \"Zona\" = ? ORDER BY \"Codigo\""),
                {zona});
    while (c.next())
        r.push_back({formatea(c.value(0)), formatea(c.value(1)), formatea(c.value(2)), formatea(c.value(3)), formatea(c.value(4)),
                     formatea(c.value(5))});
    return r;
}

} // namespace articulos
