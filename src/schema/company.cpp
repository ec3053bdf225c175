// The company record "Datos Empresa": one row per company file.
#include "schema/grupos.h"

namespace schema {

using namespace db;

// Appends the company table as one flat field list, joined from several groups: the company's
// identification, the address and contact fields taken from shared helpers, then its settings.
// Fields added inside a helper therefore reach this table too.
void tablas_datos_empresa(Tablas &t)
{
    // The index list at the end is empty, so nothing in the schema holds the table to one row or
    // keeps "Codigo" unique. That rule rests on the code that writes the record: it has to update
    // the existing row and not insert another.
    t.push_back({"Datos Empresa",
                 une({{long_("Codigo"), text("Nombre", 40), text("Razon Social", 40), long_("Año"),
                       text("Actividad", 40)},
                      domicilio(),
                      contacto(true),
                      {
                          text("Afiliacion", 15),
                          text("Registro Mercantil", 80),
                          memo("Observaciones"),
                          byte_("Decimales Pesetas"),
                          byte_("Decimales Euros"),
                          byte_("Decimales Cantidades"),
                          byte_("Decimales Descuento"),
                          integer("Moneda Principal"),
                          boolean("Dual"),
                          boolean("Avisar Riesgo"),
                          boolean("Actualizar PVP"),
                          // A salted hash, never the password itself; empty: no password.
                          text("Contraseña", 128, QString()),
                          boolean("Tickets Rapidos"),
                          long_("Cliente Tickets"),
                          long_("Cliente Tarjeta"),
                          long_("Caja Recibos"),
                          long_("Caja Pagos"),
                          // "Pagado" or "Pendiente".
                          text("Estado", 10),
                          text("Archivo Imagen", 100),
                      }}),
                 {}});
}

} // namespace schema
