// Print formats and the items placed on them.
#include "schema/grupos.h"

namespace schema {

using namespace db;

void tablas_formatos(Tablas &t)
{
    t.push_back({"Formatos Impresion Documentos",
                 {
                     long_("Codigo"),
                     text("Descripcion", 40),
                     // The document type, e.g. "Cobros de Notas de Venta".
                     text("Fichero", 30),
                     single("Ancho"),
                     single("Alto"),
                     single("Alto Cabecera"),
                     single("Alto Pie"),
                     text("Archivo Imagen", 100),
                     single("Horizontal Imagen"),
                     single("Vertical Imagen"),
                     boolean("Pagina Predeterminada"),
                     boolean("Ticket"),
                     boolean("Detalle"),
                     long_("Longitud Descripcion"),
                     boolean("Sin Cabecera"),
                 },
                 {{"FID_COD", {"Codigo"}, true}, {"FID_DES", {"Descripcion"}}}});

    // Other company files are matched column by column: keep this order.
    t.push_back({"Campos Impresion Documentos",
                 {
                     long_("Codigo"),
                     // "Cabecera", "Detalle" or "Pie".
                     text("Ubicacion", 10),
                     long_("Linea"),
                     text("Campo", 25),
                     text("Texto", 40),
                     single("Horizontal"),
                     single("Vertical"),
                     text("Alineacion", 10),
                     text("Fuente", 25),
                     byte_("Tamaño"),
                     boolean("Negrita"),
                     boolean("Cursiva"),
                     boolean("Subrayado"),
                     single("FinHorizontal"),
                     single("FinVertical"),
                     // A colour name such as "Aguamarina claro", or empty.
                     text("Color", 20),
                 },
                 {{"CID_COD", {"Codigo", "Ubicacion", "Linea"}, true}}});
}

} // namespace schema
