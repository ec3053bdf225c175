// The application's printer, where printed lists and text reports go, and its PDF route for tests.
#pragma once

#include <QString>

class QPrinter;

namespace servicios {

// The application's printer: the system's default one unless a window or a test chose another.
QPrinter &impresora_aplicacion();

// A print to a PDF file written whole: from empieza_pdf (before the painter begins) the printer
// writes to a temporary beside the file, which termina_pdf (after the painter ended) gives the
// file's name. Printers that do not print to a file are left alone. Failures throw db::Error.
void empieza_pdf(QPrinter &impresora);
void termina_pdf(QPrinter &impresora);
// Whether a print has somewhere to go: an installed printer, or the tests' PDF route.
bool hay_salida_impresion();
// Before a print: false, with "No existe ninguna impresora instalada en este equipo." shown, when
// it has nowhere to go.
bool comprueba_salida_impresion();

namespace impresion_prueba {
// Tests: every print goes to a PDF file at ruta (empty: back to the printer).
void salida_pdf(const QString &ruta);
// Pages of the last ended document.
int paginas();
// The PDF file prints go to; empty when they go to the printer.
QString ruta_pdf();
// Kept by the printer's users when a document ends: its pages.
void anota_paginas(int paginas);
} // namespace impresion_prueba

} // namespace servicios
