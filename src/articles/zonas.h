// The zone record's own logic: the customers that carry a zone's code, as the zone card lists them.
#pragma once

#include "platform/db/database.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace articulos {

// One customer of a zone, each column as shown (numbers in plain digits, nulls empty).
struct ClienteZona {
    QString codigo, razon_social, domicilio, telefono, codigo_postal, poblacion;
};

// The zone code in the code box: digits only, nothing for an empty box or any other text.
std::optional<qint32> codigo_zona(const QString &texto);

// The customers whose "Zona" is the zone, in code order.
std::vector<ClienteZona> clientes_zona(const std::shared_ptr<db::Database> &bd, qint32 zona);

} // namespace articulos
