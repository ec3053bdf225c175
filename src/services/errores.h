// The error routine and the small diagnostics every window uses.
#pragma once

#include "services/rechazo.h"

#include <QString>

#include <exception>

namespace db { class Error; }

class QPrinterInfo;

namespace servicios {

// Restores the normal mouse pointer and shows "Se ha producido el error nº <n>.\n<texto>." in an
// information box titled with the application title (no second stop after a text that has one).
void error_general(int numero, const QString &descripcion);
void error_general(const db::Error &e);
// What error_general shows for e: a full series (SerieCompleta) is its message alone.
QString texto_error_general(const db::Error &e);
// A db::Error gives its number and text; any other exception its what() with number 0.
void error_general(const std::exception &e);

// The text error_general shows.
QString texto_error_general(int numero, const QString &descripcion);

// Shows texto (no icon, OK, application title) only when "Opciones"/"Debug" is exactly "1".
void mensaje_depuracion(const QString &texto);

// True when at least one printer is installed.
bool hay_impresora();
// An installed printer as the printer lists show it: its name, " en " and where it is (its
// location, else its description unless that is only its name again); its name alone when it
// tells neither.
QString impresora_en(const QPrinterInfo &impresora);
QString impresora_en(const QString &nombre, const QString &lugar, const QString &descripcion);
// "No existe ninguna impresora instalada en este equipo.": the refusal, and its box.
Rechazo rechazo_sin_impresora();
void aviso_sin_impresora();

} // namespace servicios
