// What the files of the figures engine share: a name quoted for a statement, a type's catalogue
// entry by its name, a row's currency.
#pragma once

#include "calculations/valores.h"
#include "platform/db/database.h"
#include "schema/tipos_documento.h"
#include "services/globales.h"

#include <QString>
#include <QVariant>

namespace calculos {

inline QString q(const QString &n) { return db::quoted(n); }

// The catalogue entry of a type given by its name.
inline const schema::TipoDocumento &entrada_tipo(const QString &tipo) { return schema::tipo_documento(tipo); }

// A row's "Moneda": null is the main currency.
inline int moneda_de(const QVariant &v) { return v.isNull() ? int(servicios::G.MonedaPrincipal) : int(entero_de(v)); }

} // namespace calculos
