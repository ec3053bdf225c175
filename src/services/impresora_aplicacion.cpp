// The application's printer and its PDF route.
#include "services/impresora_aplicacion.h"

#include "services/errores.h"

#include <QPrinter>

namespace servicios {

namespace {

QString g_pdf;
int g_paginas_pdf = 0;

} // namespace

QPrinter &impresora_aplicacion()
{
    static QPrinter impresora(QPrinter::HighResolution);
    return impresora;
}

bool hay_salida_impresion()
{
    return !g_pdf.isEmpty() || hay_impresora();
}

bool comprueba_salida_impresion()
{
    if (hay_salida_impresion())
        return true;
    aviso_sin_impresora();
    return false;
}

namespace impresion_prueba {

void salida_pdf(const QString &ruta)
{
    g_pdf = ruta;
    if (ruta.isEmpty())
        impresora_aplicacion().setOutputFormat(QPrinter::NativeFormat);
}

int paginas() { return g_paginas_pdf; }

QString ruta_pdf() { return g_pdf; }

void anota_paginas(int paginas) { g_paginas_pdf = paginas; }

} // namespace impresion_prueba

} // namespace servicios
