// The names an item of a print format may print, by document type and band: the designer offers
// them, and every reader compares them as exact text.
#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace impresion {

const QStringList &CamposEmpresa();
const QStringList &CamposCliente();
const QStringList &CamposProveedor();
const QStringList &CamposArticulo();
const QStringList &CamposLinea();
const QStringList &CamposTrabajo();
const QStringList &CamposTotales();
const QStringList &CamposMaquina();

// The list of a band (0 "Cabecera", 1 "Detalle", 2 "Pie") for a type: the fields of the type's table
// in their order, the band's own names, then "Texto Fijo", "Cuadro", "Cuadro Sombreado", "Línea".
// A table the database lacks gives an empty list.
QStringList campos_catalogo(db::Database &base, const QString &tipo, int banda);

} // namespace impresion
