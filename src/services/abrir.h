// Opening a record or a document in its own editing window by the window's name.
#pragma once

#include <QString>

// Creates a new window of that name, sets its CodigoBusqueda (and NombreDocumento when the type is
// not empty) and shows it; the type "[Ninguno]" opens nothing. Each call opens a new window.
void abre_formulario(const QString &nombre, const QString &clave, const QString &tipo = QString());

// The window that edits a document type ("Albaranes de Venta" gives "frmDocVentas"); "" for others.
QString formulario_documento(const QString &tipo);
