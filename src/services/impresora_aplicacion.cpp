// The application's printer and its PDF route.
#include "services/impresora_aplicacion.h"

#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "services/errores.h"
#include "services/globales.h"

#include <QFileInfo>
#include <QPrinter>

#include <map>
#include <memory>

namespace servicios {

namespace {

// Path of the tests' PDF route; while it is set, printing counts as possible with no printer
// installed.
QString g_pdf;
int g_paginas_pdf = 0;

// The PDF files being printed, by printer: the file's name and its temporary.
struct PdfEntero {
    QString ruta;
    std::unique_ptr<files::WholeFile> fichero;
    QString nombre;   // the printer's document name before this file named it
};
// Keyed by the printer's address, so the same QPrinter must stay alive from empieza_pdf to
// termina_pdf. An entry means that its document is still being printed.
std::map<const QPrinter *, PdfEntero> &pdfs_enteros()
{
    static std::map<const QPrinter *, PdfEntero> m;
    return m;
}

} // namespace

void empieza_pdf(QPrinter &impresora)
{
    // A second call during the same print does nothing; otherwise the temporary's path would be
    // taken for the final name.
    if (impresora.outputFormat() != QPrinter::PdfFormat || impresora.outputFileName().isEmpty()
        || pdfs_enteros().contains(&impresora))
        return;
    PdfEntero e{impresora.outputFileName(), nullptr, impresora.docName()};
    try {
        // The temporary is made before the printer is changed, so a failure here leaves the
        // printer as it was.
        e.fichero = std::make_unique<files::WholeFile>(e.ruta);
    } catch (const files::Error &error) {
        throw db::Error(75, error.text());
    }
    // The file tells its reader what it is and what made it.
    if (e.nombre.isEmpty())
        impresora.setDocName(QFileInfo(e.ruta).completeBaseName());
    impresora.setCreator(TituloAplicacion);
    impresora.setOutputFileName(e.fichero->temporaryPath());
    pdfs_enteros()[&impresora] = std::move(e);
}

void termina_pdf(QPrinter &impresora)
{
    const auto i = pdfs_enteros().find(&impresora);
    if (i == pdfs_enteros().end())
        return;
    // The entry is removed and the printer gets its own file and document names back before the
    // commit, so a commit that throws still leaves the printer ready for another document.
    PdfEntero e = std::move(i->second);
    pdfs_enteros().erase(i);
    impresora.setOutputFileName(e.ruta);
    impresora.setDocName(e.nombre);
    try {
        e.fichero->commit();
    } catch (const files::Error &error) {
        throw db::Error(75, error.text());
    }
}

QPrinter &impresora_aplicacion()
{
    // Built on the first call, as a QPrinter needs the application object to exist.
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
    // Setting a path only stores it; clearing it also puts the printer back to native output.
    g_pdf = ruta;
    if (ruta.isEmpty())
        impresora_aplicacion().setOutputFormat(QPrinter::NativeFormat);
}

int paginas() { return g_paginas_pdf; }

QString ruta_pdf() { return g_pdf; }

void anota_paginas(int paginas) { g_paginas_pdf = paginas; }

} // namespace impresion_prueba

} // namespace servicios
