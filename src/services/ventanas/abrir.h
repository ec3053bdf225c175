// Opening a record or a document in its own editing window by the window's name, and the warning
// when the desktop has no program for an address or a file.
#pragma once

#include <QString>

namespace servicios {

// Creates a new window of that name, sets its CodigoBusqueda (and NombreDocumento, the type's entry,
// when the type is not empty) and shows it; the type "[Ninguno]" opens nothing, a name that is no
// type is refused. Each call opens a new window.
void abre_formulario(const QString &nombre, const QString &clave, const QString &tipo = QString());

// The registered window that edits a document type ("Albaranes de Venta" gives "frmDocVentas" once that
// window is registered); "" when none is, so that a row of such a type offers no opening.
QString formulario_documento(const QString &tipo);

// "No se ha podido abrir " + que + " en " + programa + "." as an exclamation ("el navegador").
void aviso_sin_programa(const QString &que, const QString &programa);

} // namespace servicios
